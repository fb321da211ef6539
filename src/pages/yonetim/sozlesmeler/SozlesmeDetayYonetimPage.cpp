/*
 * Edits one contract line, new or existing, and sends it to the service. The form is drawn at once
 * from a default record; for an existing line alanlariDoldur then fetches the stored one and
 * degisti has the form rebuilt from it. Fields write straight into m_kayit, which is both what is
 * saved and what is compared with m_okunan to detect unsaved changes. Until the requested record
 * has arrived, saving is refused.
 */
#include "SozlesmeDetayYonetimPage.h"

#include "KavDeger.h"
#include "KavJson.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwInputFieldV2.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwLtBaslik.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "Ortak.h"
#include "SozlesmeServisi.h"
#include "YonetimYardim.h"
#include "KwKaydetEylemi.h"

#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

// Without an id the line is new, and the default record is what gets edited. With an id the same
// default merely fills the form until the stored record replaces it.
SozlesmeDetayYonetimPageState::SozlesmeDetayYonetimPageState(
    std::optional<qint64> sozlesmeDetayId, QVariantMap sozlesme, QObject *parent)
    : QObject(parent)
    , m_id(sozlesmeDetayId)
    , m_sozlesme(std::move(sozlesme))
    , m_kayit(yeniDetay())
    , m_baslik(dil("Yeni"))
{
}

QVariantMap SozlesmeDetayYonetimPageState::yeniDetay()
{
    return { { L("ID"), -1 }, { L("SOZLESME_ID"), -1 }, { L("TUR_ID"), 1 }, { L("MAX_MIKTAR"), 0.0 },
        { L("OZEL_ALAN1"), QString() }, { L("OZEL_ALAN2"), 0 } };
}

QCoro::Task<void> SozlesmeDetayYonetimPageState::alanlariDoldur()
{
    if (!m_id)
        co_return;
    QPointer<SozlesmeDetayYonetimPageState> ben(this);
    const KavHttp::Form form { { L("sozlesmeDetayID"), QString::number(*m_id) } };
    const IslemSonucu cevap = co_await SozlesmeServisi::cagir(L("/Sozlesme/SozlesmeDetayGetirID"), form, false);
    if (!ben)
        co_return;
    const std::optional<QVariantMap> gelen = SozlesmeServisi::kayit(cevap);
    if (!gelen) {
        // A save now would write a second line: nothing goes until a record came.
        co_await SozlesmeServisi::islemHatasi(baglam);
        co_return;
    }
    // The whole map is taken over, so fields the form does not show survive until the save.
    m_kayit = *gelen;
    m_geldi = true;
    m_baslik = metin(m_kayit.value(L("OZEL_ALAN1")));
    Q_EMIT degisti();
}

// Refuses an empty string only; a value of another type passes, and spaces count as text. After
// the alert no member is used, so the caller is the one to test whether the state still exists.
QCoro::Task<bool> SozlesmeDetayYonetimPageState::boslukKontrol()
{
    const QVariant kosul = m_kayit.value(L("OZEL_ALAN1"));
    if (kosul.typeId() != QMetaType::QString || !kosul.toString().isEmpty())
        co_return true;
    QPointer<QWidget> b(baglam);
    KwDialogs d;
    co_await d.showAlert(b, dil("Uyarı"), dil("-Lütfen sözleşme koşulunu giriniz.") + L("\r\n"), false);
    co_return false;
}

QCoro::Task<bool> SozlesmeDetayYonetimPageState::sozlesmeDetayKaydet()
{
    QPointer<SozlesmeDetayYonetimPageState> ben(this);
    if (kayitBekleniyor()) {
        co_await SozlesmeServisi::islemHatasi(baglam);
        co_return false;
    }
    // The order counts: the check may wait on an alert, and the state is tested only once that has
    // closed.
    if (!co_await boslukKontrol() || !ben)
        co_return false;
    // The line is tied to the contract the page was opened with, replacing the -1 of a new record.
    m_kayit.insert(L("SOZLESME_ID"), KavDeger::tamsayi(m_sozlesme.value(L("ID")), -1));
    const KavHttp::Form form { { L("sozlesmeDetayJson"), QString::fromUtf8(KavJson::yaz(m_kayit)) } };
    const IslemSonucu cevap = co_await SozlesmeServisi::cagir(L("/Sozlesme/SozlesmeDetayKaydet"), form, false);
    // With the state gone, baglam must not be read, so the result is taken from the code alone and
    // no message is shown.
    if (!ben)
        co_return cevap.kod() == 1;
    co_return co_await SozlesmeServisi::kayitSonucu(baglam, dil("sozlesme"), cevap);
}

// Does not emit degisti: that would rebuild the form and remove the field the user is typing in.
// The same holds for kosulDegisti.
void SozlesmeDetayYonetimPageState::miktarDegisti(double miktar)
{
    m_kayit.insert(L("MAX_MIKTAR"), miktar);
}

void SozlesmeDetayYonetimPageState::kosulDegisti(const QString &deger)
{
    m_kayit.insert(L("OZEL_ALAN1"), deger);
}

SozlesmeDetayYonetimPage::SozlesmeDetayYonetimPage(
    std::optional<qint64> sozlesmeDetayId, QVariantMap sozlesme, QWidget *parent)
    : QWidget(parent)
    , m_durum(new SozlesmeDetayYonetimPageState(sozlesmeDetayId, std::move(sozlesme), this))
{
    setObjectName(L("sozlesmeDetayYonetimPage"));
    m_durum->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, m_durum->baslik());
    m_bar = cerceve->baslikCubugu();
    auto *icerik = new QWidget;
    m_form = new QVBoxLayout(icerik);
    cerceve->govdeEkle(KwListeCercevesi::kaydirmali(icerik));
    QToolButton *kaydetDugmesi = cerceve->altEylemEkle(L("kaydetButonu"), KwIkon::onay);
    (new KwKaydetEylemi(this))->dugme(kaydetDugmesi, [this] { return kaydet(); });
    connect(
        m_durum, &SozlesmeDetayYonetimPageState::degisti, this, &SozlesmeDetayYonetimPage::ciz, Qt::QueuedConnection);
    // While m_okunan is unset there is nothing to compare with, and leaving does not ask.
    kwKaydedilmemisSor(this, [this] { return m_okunan && !kwAyniDeger(m_durum->kayit(), *m_okunan); });
    ciz();
    QPointer<SozlesmeDetayYonetimPageState> s(m_durum);
    QTimer::singleShot(0, this, [s] {
        if (s)
            s->alanlariDoldur();
    });
}

QCoro::Task<void> SozlesmeDetayYonetimPage::kaydet()
{
    QPointer<SozlesmeDetayYonetimPage> ben(this);
    const bool kapat = co_await m_durum->sozlesmeDetayKaydet();
    // A refused or failed save leaves the page open with its input; the pointer is tested because
    // the page may have been closed during the request.
    if (ben && kapat)
        kwSayfaKapat(ben);
}

void SozlesmeDetayYonetimPage::ciz()
{
    // The baseline is taken once: at the first drawing for a new line, or at the first drawing
    // after the record came for an existing one. Later drawings must not move it, or edits would
    // no longer count as unsaved.
    if (!m_okunan && !m_durum->kayitBekleniyor())
        m_okunan = m_durum->kayit();
    m_bar->setBaslik(m_durum->baslik());
    KwListeCercevesi::temizle(m_form);
    QPointer<SozlesmeDetayYonetimPageState> s(m_durum);
    m_form->addWidget(
        new KwLtBaslik(metin(m_durum->sozlesme().value(L("SOZLESME_BASLIK"))), nullptr, KwIkon::bilgi, {}, true));
    KwSayiAlani::Ayarlar m;
    m.etiket = dil("Max. Miktar");
    // A stored value that cannot be read as a number is shown as 0.
    m.deger = Ortak::sayiGirdisi(m_durum->kayit().value(L("MAX_MIKTAR"))).value_or(0);
    m.degisti = [s](double d) {
        if (s)
            s->miktarDegisti(d);
    };
    auto *miktar = new KwSayiAlani(m);
    miktar->setObjectName(L("MAX_MIKTAR"));
    m_form->addWidget(miktar);
    KwInputFieldV2::Ayarlar k;
    k.labeltext = dil("Koşul");
    k.initialValue = metin(m_durum->kayit().value(L("OZEL_ALAN1")));
    k.onChanged = [s](QString t) {
        if (s)
            s->kosulDegisti(t);
    };
    auto *kosul = new KwInputFieldV2(k);
    kosul->setObjectName(L("OZEL_ALAN1"));
    m_form->addWidget(kosul);
    m_form->addStretch(1);
}
