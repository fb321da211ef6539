/*
 * Edits one contract header: the state holds the record as a map, and the page draws a form from
 * it and writes each change back. A new contract starts from defaults; an existing one is fetched
 * from the event loop and blocks saving until it has arrived. When the state signals a change the
 * whole form is rebuilt, while plain typing changes only the map. Saving checks the required
 * fields, sends the map as JSON and closes the page only on success.
 */
#include "SozlesmeYonetimPage.h"

#include "KavDeger.h"
#include "KavJson.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwInputFieldV2.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "SayfaKayitlari.h"
#include "SozlesmeServisi.h"
#include "Static.h"
#include "YonetimYardim.h"
#include "KwKaydedilmemis.h"
#include "KwKaydetEylemi.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

// The defaults are filled in for an existing contract as well, so the form has something to draw
// before the record comes.
SozlesmeYonetimPageState::SozlesmeYonetimPageState(
    std::optional<qint64> sozlesmeId, const QDateTime &simdi, QObject *parent)
    : QObject(parent)
    , m_id(sozlesmeId)
    , m_kayit(yeniSozlesme(simdi))
    , m_baslik(dil("Yeni"))
{
}

QVariantMap SozlesmeYonetimPageState::yeniSozlesme(const QDateTime &simdi)
{
    // The end depends on the year alone: a contract begun on 5 March 2024 and one begun on 31
    // December 2024 both end on 1 January 2025.
    const QDateTime bitis(QDate(simdi.date().year() + 1, 1, 1), QTime(0, 0));
    return { { L("ID"), -1 }, { L("SOZLESME_BASLIK"), QString() }, { L("SOZLESME_ICERIK"), QString() },
        { L("BASLANGIC_TARIHI"), KavTarih::servisMetni(simdi) }, { L("BITIS_TARIHI"), KavTarih::servisMetni(bitis) },
        { L("OZEL_ALAN1"), QString() }, { L("OZEL_ALAN2"), 0 } };
}

QCoro::Task<void> SozlesmeYonetimPageState::alanlariDoldur()
{
    if (!m_id)
        co_return;
    QPointer<SozlesmeYonetimPageState> ben(this);
    const KavHttp::Form form { { L("sozlesmeID"), QString::number(*m_id) } };
    const IslemSonucu cevap = co_await SozlesmeServisi::cagir(L("/Sozlesme/SozlesmeGetirID"), form, false);
    if (!ben)
        co_return;
    const std::optional<QVariantMap> gelen = SozlesmeServisi::kayit(cevap);
    if (!gelen) {
        // The defaults stay, and no save goes until a record came: it would write a second contract.
        co_await SozlesmeServisi::islemHatasi(baglam);
        co_return;
    }
    m_kayit = *gelen;
    // Ends kayitBekleniyor: saving opens, and the redraw asked for below can take its snapshot of
    // the record as read.
    m_geldi = true;
    // The title is set only here, so typing in the title field doesn't change the bar.
    m_baslik = metin(m_kayit.value(L("SOZLESME_BASLIK")));
    Q_EMIT degisti();
}

QString SozlesmeYonetimPageState::eksikler(const QVariantMap &kayit)
{
    // Only the empty text is missing: blanks or a null pass.
    auto bosMetin = [&kayit](const char *anahtar) {
        const QVariant v = kayit.value(L(anahtar));
        return v.typeId() == QMetaType::QString && v.toString().isEmpty();
    };
    // Both fields are checked before returning, so a single alert names everything missing: with
    // title and condition empty the message has two lines.
    QString mesaj;
    if (bosMetin("SOZLESME_BASLIK"))
        mesaj += dil("-Lütfen sözleşme başlığını giriniz.") + L("\r\n");
    if (bosMetin("OZEL_ALAN1"))
        mesaj += dil("-Lütfen sözleşme koşulunu giriniz.") + L("\r\n");
    return mesaj;
}

QCoro::Task<bool> SozlesmeYonetimPageState::boslukKontrol()
{
    const QString mesaj = eksikler(m_kayit);
    if (mesaj.isEmpty())
        co_return true;
    QPointer<QWidget> b(baglam);
    KwDialogs d;
    co_await d.showAlert(b, dil("Uyarı"), mesaj, false);
    co_return false;
}

QCoro::Task<bool> SozlesmeYonetimPageState::sozlesmeKaydet()
{
    QPointer<SozlesmeYonetimPageState> ben(this);
    // The alert is followed by false, which keeps the editor open.
    if (kayitBekleniyor()) {
        co_await SozlesmeServisi::islemHatasi(baglam);
        co_return false;
    }
    if (!co_await boslukKontrol() || !ben)
        co_return false;
    const KavHttp::Form form { { L("sozlesmeJson"), QString::fromUtf8(KavJson::yaz(m_kayit)) } };
    const IslemSonucu cevap = co_await SozlesmeServisi::cagir(L("/Sozlesme/SozlesmeKaydet"), form, false);
    // With the state gone there is no widget left to report on, and baglam may not be read; the
    // result alone goes back.
    if (!ben)
        co_return cevap.kod() == 1;
    co_return co_await SozlesmeServisi::kayitSonucu(baglam, dil("sozlesme"), cevap);
}

QCoro::Task<void> SozlesmeYonetimPageState::cariSecModal()
{
    QPointer<SozlesmeYonetimPageState> ben(this);
    const QVariantMap secim { { L("mod"), 1 } };
    const QVariant cari = co_await SayfaKayitlari::modalAc(baglam, L("MusteriListePage"), secim);
    // A picker closed without a choice gives no filled map, and the condition keeps its text.
    if (!ben || cari.typeId() != QMetaType::QVariantMap || cari.toMap().isEmpty())
        co_return;
    m_kayit.insert(L("OZEL_ALAN1"), cari.toMap().value(L("CODE")));
    Q_EMIT degisti();
}

void SozlesmeYonetimPageState::oncelikDegisti(qint64 oncelik)
{
    // No signal here: a redraw would replace the number field while the user is still typing in
    // it.
    m_kayit.insert(L("OZEL_ALAN2"), oncelik);
}

void SozlesmeYonetimPageState::tarihDegisti(const QString &anahtar, const QDate &gun)
{
    // An invalid date leaves the stored one alone. A valid one is stored at midnight, so a start
    // of 14:30 becomes 00:00 once a day is picked.
    if (!gun.isValid())
        return;
    m_kayit.insert(anahtar, KavTarih::servisMetni(QDateTime(gun, QTime(0, 0))));
    Q_EMIT degisti();
}

QDate SozlesmeYonetimPageState::tarih(const QString &anahtar) const
{
    const std::optional<KavTarih> t = KavTarih::oku(metin(m_kayit.value(anahtar)));
    // Text that can't be read as a date shows today, but the record itself stays unchanged until a
    // day is picked.
    return t && t->gecerli() ? t->zaman.date() : QDate::currentDate();
}

qint64 SozlesmeYonetimPageState::oncelik() const
{
    return KavDeger::tamsayi(m_kayit.value(L("OZEL_ALAN2")));
}

SozlesmeYonetimPage::SozlesmeYonetimPage(std::optional<qint64> sozlesmeId, QWidget *parent)
    : QWidget(parent)
    , m_durum(new SozlesmeYonetimPageState(sozlesmeId, QDateTime::currentDateTime(), this))
{
    setObjectName(L("sozlesmeYonetimPage"));
    m_durum->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, m_durum->baslik());
    m_bar = cerceve->baslikCubugu();
    auto *icerik = new QWidget;
    m_form = new QVBoxLayout(icerik);
    cerceve->govdeEkle(KwListeCercevesi::kaydirmali(icerik));
    QToolButton *kaydetDugmesi = cerceve->altEylemEkle(L("kaydetButonu"), KwIkon::onay);
    (new KwKaydetEylemi(this))->dugme(kaydetDugmesi, [this] { return kaydet(); });
    // Queued because a date field's own callback leads to this signal: a direct call would rebuild
    // the form while the field being replaced is still running its handler.
    connect(m_durum, &SozlesmeYonetimPageState::degisti, this, &SozlesmeYonetimPage::ciz, Qt::QueuedConnection);
    // Until the snapshot exists, as while an existing record is loading, leaving asks nothing.
    kwKaydedilmemisSor(this, [this] { return m_okunan && !kwAyniDeger(m_durum->kayit(), *m_okunan); });
    // Drawn once before loading; for a new contract this also takes the snapshot of the defaults.
    ciz();
    QPointer<SozlesmeYonetimPageState> s(m_durum);
    QTimer::singleShot(0, this, [s] {
        if (s)
            s->alanlariDoldur();
    });
}

QCoro::Task<void> SozlesmeYonetimPage::kaydet()
{
    QPointer<SozlesmeYonetimPage> ben(this);
    // The state is a child of the page, so when the page closes during the save both go, and ben
    // is tested before closing it.
    const bool kapat = co_await m_durum->sozlesmeKaydet();
    if (ben && kapat)
        kwSayfaKapat(ben);
}

void SozlesmeYonetimPage::ciz()
{
    // Taken once, at the first draw with a real record. Later redraws must not renew it, or a
    // picked date would no longer count as an unsaved change.
    if (!m_okunan && !m_durum->kayitBekleniyor())
        m_okunan = m_durum->kayit();
    m_bar->setBaslik(m_durum->baslik());
    KwListeCercevesi::temizle(m_form);
    QPointer<SozlesmeYonetimPageState> s(m_durum);
    const QVariantMap &kayit = m_durum->kayit();
    // The helper borrows ciz's locals and is used only within it; the callbacks stored in the
    // fields copy s and the key, because they outlive this call.
    auto metinAlani = [&](const QString &etiket, const QString &anahtar, int satir, QWidget *son) {
        if (anahtar == L("OZEL_ALAN2")) {
            KwSayiAlani::Ayarlar o;
            o.etiket = etiket;
            // The field works in double, which holds whole numbers up to 999999 exactly, so the
            // way back to qint64 loses nothing.
            o.deger = double(m_durum->oncelik());
            o.tamSayi = true;
            // the largest the service keeps (its "no priority")
            o.enCok = 999999;
            o.degisti = [s](double d) {
                if (s)
                    s->oncelikDegisti(qint64(d));
            };
            auto *alan = new KwSayiAlani(o);
            alan->setObjectName(anahtar);
            m_form->addWidget(alan);
            return;
        }
        KwInputFieldV2::Ayarlar a;
        a.initialValue = metin(kayit.value(anahtar));
        a.labeltext = etiket;
        a.minLines = satir;
        a.maxLines = satir;
        if (satir > 1)
            a.keyboardType = KwKlavye::cokSatir;
        a.suffix = son;
        a.onChanged = [s, anahtar](QString t) {
            if (s)
                s->alanDegisti(anahtar, t);
        };
        auto *alan = new KwInputFieldV2(a);
        alan->setObjectName(anahtar);
        m_form->addWidget(alan);
    };
    auto tarihAlani = [&](const QString &etiket, const QString &anahtar) {
        KwDateTime::Ayarlar a;
        a.value = m_durum->tarih(anahtar);
        auto *baslik = new QLabel(etiket);
        baslik->setStyleSheet(L("font-weight: 600;"));
        a.title = baslik;
        a.onChanged = [s, anahtar](QVariant v) {
            // Any value that isn't a date is ignored, so the record keeps its last one.
            if (s && v.typeId() == QMetaType::QDate)
                s->tarihDegisti(anahtar, v.toDate());
        };
        auto *alan = new KwDateTime(a);
        alan->setObjectName(anahtar);
        m_form->addWidget(alan);
        KwListeCercevesi::ayracEkle(m_form);
    };

    metinAlani(dil("Başlık"), L("SOZLESME_BASLIK"), 1, nullptr);
    metinAlani(dil("İçerik"), L("SOZLESME_ICERIK"), 4, nullptr);
    tarihAlani(dil("Başlangıç Tarihi"), L("BASLANGIC_TARIHI"));
    tarihAlani(dil("Bitiş Tarihi"), L("BITIS_TARIHI"));
    // Made anew on each draw, as it belongs to the condition field, which is rebuilt too.
    QToolButton *cariDugmesi
        = KwListeCercevesi::ikonButonu(L("cariSec"), KwIkon::glifKodu(L("business")), Static::renkGetir());
    connect(cariDugmesi, &QToolButton::clicked, this, [s] {
        if (s)
            s->cariSecModal();
    });
    metinAlani(dil("Koşul"), L("OZEL_ALAN1"), 1, cariDugmesi);
    metinAlani(dil("Öncelik"), L("OZEL_ALAN2"), 1, nullptr);
    m_form->addStretch(1);
}
