/*
 * Edits one activity of a visit, new or existing, and stores it. ZiyaretDetayYonetimPageState
 * keeps the record as a map keyed by column name; the controls write each change into it, and
 * ciz() builds the form from it, so a redraw loses no typed text. Saving runs the field check,
 * sends the record and, on success, closes the page with the record as its result. m_hazir is the
 * lock that lets one save run at a time.
 */
#include "ZiyaretDetayYonetimPage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwDialogs.h"
#include "KwKaydedilmemis.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSelectBox.h"
#include "KwTema.h"
#include "Static.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace KavDeger;

namespace {

QString metin(const QVariant &v)
{
    return bos(v) ? QString() : v.toString();
}

} // namespace

ZiyaretDetayYonetimPageState::ZiyaretDetayYonetimPageState(
    qint64 ziyaretID, std::optional<QVariantMap> detay, const QDateTime &simdi, QObject *parent)
    : QObject(parent)
{
    if (detay) {
        // An existing activity is taken over as it is; ziyaretID and simdi are not used then, and
        // no default is filled in.
        m_kayit = *detay;
        return;
    }
    const QVariantMap ben = KavLocalStorage().storagePersonelGetirMapped();
    // A new activity starts with ID -1, state 1 and no template, under the stored user's reference
    // and with simdi as its date.
    m_kayit = { { L("ID"), -1 }, { L("ZIYARET_ID"), ziyaretID }, { L("BASLIK"), QString() }, { L("ICERIK"), QString() },
        { L("SABLON_ID"), 0 }, { L("DURUM_ID"), 1 }, { L("TBX_CLIENT_ID"), tamsayi(ben.value(L("CLIENT_SLSMAN_REF"))) },
        { L("LAT"), 0 }, { L("LNG"), 0 }, { L("TARIH"), KavTarih::servisMetni(simdi) } };
}

QCoro::Task<void> ZiyaretDetayYonetimPageState::ziyaretDetaySablonlariGetir()
{
    QPointer<ZiyaretDetayYonetimPageState> ben(this);
    const QList<QVariantMap> l = co_await m_crm.ziyaretDetaySablonGetir();
    // The form may have been closed during the wait, and the members with it.
    if (!ben)
        co_return;
    m_sablonlar = l;
    Q_EMIT degisti();
}

// Gives the message for the first empty field, title before content, or nullopt when both have
// text. With both empty only the title is reported.
std::optional<QString> ZiyaretDetayYonetimPageState::kontrolMesaji() const
{
    if (metin(m_kayit.value(L("BASLIK"))).isEmpty())
        return dil("lutfen_konu_belirtiniz");
    if (metin(m_kayit.value(L("ICERIK"))).isEmpty())
        return dil("lutfen_icerik_belirtiniz");
    return std::nullopt;
}

QCoro::Task<bool> ZiyaretDetayYonetimPageState::kontrol(QWidget *context)
{
    const std::optional<QString> mesaj = kontrolMesaji();
    if (!mesaj)
        co_return true;
    // Opens the save again before the alert is shown. After the wait no member is touched, so the
    // object may go away while the alert is open.
    m_hazir = true;
    KwDialogs dialogs;
    co_await dialogs.showAlert(context, dil("uyari"), *mesaj, false);
    co_return false;
}

QCoro::Task<bool> ZiyaretDetayYonetimPageState::ziyaretDetayKayit(QWidget *context)
{
    // A second tap during a running save ends here with false and sends nothing.
    if (!m_hazir)
        co_return false;
    m_hazir = false;
    // On this path kontrol() resets m_hazir; on the path with a service call the line after the
    // message does.
    if (kontrolMesaji()) {
        co_await kontrol(context);
        co_return false;
    }
    QPointer<ZiyaretDetayYonetimPageState> ben(this);
    const IslemSonucu cevap = co_await m_crm.ziyaretDetayEkleGuncelle(m_kayit);
    if (!ben)
        co_return false;
    if (cevap.basarili())
        KwDialogs::snackBar(dil("uyari"), dil("islem_basarili"), 1000);
    else
        KwDialogs::snackBar(dil("uyari"), kwIslemHatasi(dil("islem_hata"), cevap), 4000);
    m_hazir = true;
    co_return cevap.basarili();
}

// Emits nothing: a redraw would replace the field while the user is typing in it.
void ZiyaretDetayYonetimPageState::alanDegisti(const QString &alan, const QString &metin)
{
    m_kayit.insert(alan, metin);
}

// Stores the choice as a whole number and asks for a redraw, which shows the selection from the
// record.
void ZiyaretDetayYonetimPageState::secimDegisti(const QString &alan, const QVariant &deger)
{
    m_kayit.insert(alan, tamsayi(deger));
    Q_EMIT degisti();
}

void ZiyaretDetayYonetimPageState::tarihSecildi(const QVariant &deger)
{
    // Anything but a valid date leaves the record unchanged and causes no redraw.
    if (deger.typeId() != QMetaType::QDate || !deger.toDate().isValid())
        return;
    // Only the day is chosen, so the time becomes local midnight: an activity of 14:30 moved to
    // another day is stored with 00:00.
    m_kayit.insert(L("TARIH"), KavTarih::servisMetni(QDateTime(deger.toDate(), QTime(0, 0))));
    Q_EMIT degisti();
}

ZiyaretDetayYonetimPage::ZiyaretDetayYonetimPage(qint64 ziyaretID, std::optional<QVariantMap> detay, QWidget *parent)
    : QWidget(parent)
    , m_durum(new ZiyaretDetayYonetimPageState(ziyaretID, std::move(detay), QDateTime::currentDateTime(), this))
{
    setObjectName(L("ziyaretDetayYonetimPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, dil("ziyaret_detay"));
    QToolButton *kaydet = bar->ikonAksiyonu(KwIkon::onay, L("kaydetButonu"));
    connect(kaydet, &QToolButton::clicked, this, [this] { this->kaydet(); });
    kolon->addWidget(bar);
    auto *form = new QWidget;
    m_form = new QVBoxLayout(form);
    m_form->setContentsMargins(12, 12, 12, 12);
    kolon->addWidget(KwListeCercevesi::kaydirmali(form), 1);
    // Queued: a choice redraws the form after the control that made it has returned.
    connect(m_durum, &ZiyaretDetayYonetimPageState::degisti, this, &ZiyaretDetayYonetimPage::ciz, Qt::QueuedConnection);
    ciz();
    // The form is already usable with an empty template list; the redraw after this read fills it
    // and keeps what was typed meanwhile.
    m_durum->ziyaretDetaySablonlariGetir();
}

QCoro::Task<void> ZiyaretDetayYonetimPage::kaydet()
{
    QPointer<ZiyaretDetayYonetimPage> ben(this);
    const bool kaydedildi = co_await m_durum->ziyaretDetayKayit(this);
    // The page may be gone after the wait. A failed check or save keeps it open with the input in
    // place.
    if (ben && kaydedildi)
        kwSayfaKapat(this, m_durum->kayit());
}

void ZiyaretDetayYonetimPage::ciz()
{
    KwListeCercevesi::temizle(m_form);
    const QVariantMap &k = m_durum->kayit();
    QVariantList sablonlar;
    for (const QVariantMap &s : m_durum->sablonlar())
        sablonlar << s;
    auto *sablon = new KwSelectBox(dil("sablon_secimi"), sablonlar, k.value(L("SABLON_ID")), L("ID"), L("ADI"),
        [this](const QVariant &v) { m_durum->secimDegisti(L("SABLON_ID"), v); });
    sablon->setObjectName(L("SABLON_ID"));
    m_form->addWidget(sablon);
    KwListeCercevesi::ayracEkle(m_form);
    auto *durum = new KwSelectBox(dil("ziyaret_durumu"), Static::staticListe().value(L("ZIYARET_DURUM_TURLERI")),
        k.value(L("DURUM_ID")), L("ID"), L("NAME"), [this](const QVariant &v) { m_durum->secimDegisti(L("DURUM_ID"), v); });
    durum->setObjectName(L("DURUM_ID"));
    m_form->addWidget(durum);

    const auto alan = [this, &k](const char *kolon, const char *etiket, int satir) {
        KwInputField::Ayarlar a;
        a.value = metin(k.value(QLatin1String(kolon)));
        a.labeltext = dil(etiket);
        a.maxLength = KwInputField::sinirsiz;
        // Equal minimum and maximum fix the height of the field, one line for the title and six
        // for the content.
        a.minLines = satir;
        a.maxLines = satir;
        // onChange runs after ciz() has returned, so it keeps its own copy of the column name.
        const QString ad = QLatin1String(kolon);
        a.onChange = [this, ad](const QString &t) { m_durum->alanDegisti(ad, t); };
        auto *f = new KwInputField(a);
        f->setObjectName(ad);
        m_form->addWidget(f);
    };
    alan("BASLIK", "Konu", 1);
    alan("ICERIK", "İçerik", 6);

    KwDateTime::Ayarlar t;
    const auto okunan = KavTarih::oku(metin(k.value(L("TARIH"))));
    // The day is taken in local time: 22:30 UTC on the 3rd shows as the 4th at UTC+3. An
    // unreadable date shows today, but the record keeps its value until a date is chosen.
    t.value = okunan ? okunan->zaman.toLocalTime().date() : QDate::currentDate();
    t.title = new QLabel(dil("tarih"));
    t.icon = KwIkon::ikon(KwIkon::takvim, KwTema::renk());
    t.onChanged = [this](const QVariant &v) { m_durum->tarihSecildi(v); };
    auto *tarih = new KwDateTime(t);
    tarih->setObjectName(L("TARIH"));
    m_form->addWidget(tarih);
    m_form->addStretch(1);
}
