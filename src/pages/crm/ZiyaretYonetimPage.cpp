/*
 * Edits a visit, new or existing, together with its customer, and stores it.
 * ZiyaretYonetimPageState holds two maps, the visit record and the chosen customer card; the
 * controls write into them and ciz() draws the form from them. The customer's reference is copied
 * into the record when saving, after the field check and before the service call. A successful
 * save also adds a position entry and then closes the page with the record as its result.
 */
#include "ZiyaretYonetimPage.h"

#include "BllCariKart.h"
#include "BllClientGeoPos.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwSelectBox.h"
#include "KwTema.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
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

ZiyaretYonetimPageState::ZiyaretYonetimPageState(
    std::optional<QVariantMap> ziyaret, std::optional<QVariantMap> cari, const QDateTime &simdi, QObject *parent)
    : QObject(parent)
{
    const QVariantMap ben = KavLocalStorage().storagePersonelGetirMapped();
    // The defaults of a new visit: ID and customer -1, kind 1, and simdi as the date.
    m_kayit = { { L("ID"), -1 }, { L("CARI_ID"), -1 }, { L("TUR_ID"), 1 }, { L("BASLIK"), QString() },
        { L("ICERIK"), QString() }, { L("GORUSULEN_YETKILI"), QString() }, { L("GORUSULEN_YETKILI_GSM"), QString() },
        { L("TBX_CLIENT_ID"), tamsayi(ben.value(L("CLIENT_SLSMAN_REF"))) }, { L("LAT"), 0 }, { L("LNG"), 0 },
        { L("TARIH"), KavTarih::servisMetni(simdi) }, { L("ROTA"), L("false") } };
    // With no customer chosen, the prompt itself stands in the name field, so the title bar and
    // the customer box show it without a special case.
    m_cari = { { L("LOGICALREF"), -1 }, { L("DEFINITION_"), dil("lutfen_cari_seciniz") } };
    if (ziyaret) {
        // The given visit replaces the defaults as a whole, so a key it lacks is missing
        // afterwards. Its customer card is rebuilt from the two columns the visit carries.
        m_kayit = *ziyaret;
        m_cari = { { L("LOGICALREF"), tamsayi(ziyaret->value(L("CARI_ID")), -1) },
            { L("DEFINITION_"), metin(ziyaret->value(L("CARI_UNVAN"))) } };
    }
    // Comes last, so a given card wins over the customer of the visit: with CARI_ID 5 in the visit
    // and LOGICALREF 9 in the card, the record ends up with 9.
    if (cari) {
        m_cari = *cari;
        m_kayit.insert(L("CARI_ID"), tamsayi(cari->value(L("LOGICALREF")), -1));
    }
}

// Checks title, content, contact and phone in this order and gives the message for the first empty
// one, so the user sees one message at a time.
std::optional<QString> ZiyaretYonetimPageState::kontrolMesaji() const
{
    // Blanks are text: only a field with no characters at all fails.
    if (metin(m_kayit.value(L("BASLIK"))).isEmpty())
        return dil("lutfen_konu_belirtiniz");
    if (metin(m_kayit.value(L("ICERIK"))).isEmpty())
        return dil("lutfen_icerik_belirtiniz");
    if (metin(m_kayit.value(L("GORUSULEN_YETKILI"))).isEmpty())
        return dil("lutfen_yetkili_belirtiniz");
    if (metin(m_kayit.value(L("GORUSULEN_YETKILI_GSM"))).isEmpty())
        return dil("Lütfen telefon numarası belirtiniz.");
    return std::nullopt;
}

// Gives true when nothing is missing. Otherwise it frees the save lock before it shows the
// message, and touches no member after the wait.
QCoro::Task<bool> ZiyaretYonetimPageState::kontrol(QWidget *context)
{
    const std::optional<QString> mesaj = kontrolMesaji();
    if (!mesaj)
        co_return true;
    m_hazir = true;
    KwDialogs dialogs;
    co_await dialogs.showAlert(context, dil("uyari"), *mesaj, false);
    co_return false;
}

QCoro::Task<bool> ZiyaretYonetimPageState::ziyaretKayit(QWidget *context)
{
    // While a save is running, a further tap returns false and sends nothing.
    if (!m_hazir)
        co_return false;
    m_hazir = false;
    QPointer<ZiyaretYonetimPageState> ben(this);
    if (kontrolMesaji()) {
        co_await kontrol(context);
        co_return false;
    }
    // cariSec() changes only m_cari, so the record takes over the customer here; without this line
    // a visit would be stored under the one it was opened with.
    m_kayit.insert(L("CARI_ID"), tamsayi(m_cari.value(L("LOGICALREF")), -1));
    // An existing visit may come without a date, and then it gets the current time.
    if (metin(m_kayit.value(L("TARIH"))).isEmpty())
        m_kayit.insert(L("TARIH"), KavTarih::servisMetni(QDateTime::currentDateTime()));
    // The position entry below uses the customer and kind that were sent, even if the form was
    // changed during the wait.
    const QVariantMap kayit = m_kayit;
    const IslemSonucu cevap = co_await m_crm.ziyaretEkleGuncelle(kayit);
    if (!ben)
        co_return false;
    // Kept in a local, as the result is still needed after a second wait, when this object may be
    // gone.
    const bool kaydedildi = cevap.basarili();
    if (kaydedildi) {
        BllClientGeoPos konum;
        // Only a stored visit gets a position entry. What this call returns is not looked at, so
        // the save counts as done either way.
        co_await konum.konumEkleBelgeIslemi(tamsayi(kayit.value(L("CARI_ID")), -1), Ortak::createGuid(),
            kayit.value(L("TUR_ID")), -1, -1, 4);
        KwDialogs::snackBar(dil("uyari"), dil("islem_basarili"), 1000);
    } else {
        KwDialogs::snackBar(dil("uyari"), kwIslemHatasi(dil("islem_hata"), cevap), 4000);
    }
    // The wait above uses locals only, so the pointer needs no test until here, where a member is
    // written.
    if (ben)
        m_hazir = true;
    co_return kaydedildi;
}

QCoro::Task<void> ZiyaretYonetimPageState::cariSec()
{
    QPointer<ZiyaretYonetimPageState> ben(this);
    const std::optional<QVariantMap> secilen = co_await BllCariKart().cariSecModal();
    // Closing the choice without a customer keeps the present one.
    if (!ben || !secilen)
        co_return;
    m_cari = *secilen;
    Q_EMIT degisti();
}

// Stores the text without a signal, as a redraw on each letter would replace the field being typed
// in.
void ZiyaretYonetimPageState::alanDegisti(const QString &alan, const QString &metin)
{
    m_kayit.insert(alan, metin);
}

void ZiyaretYonetimPageState::turSecildi(const QVariant &tur)
{
    // A value that is no number falls back to 1, the kind a new visit starts with.
    m_kayit.insert(L("TUR_ID"), tamsayi(tur, 1));
    Q_EMIT degisti();
}

void ZiyaretYonetimPageState::tarihSecildi(const QVariant &deger)
{
    // A value that is not a valid date changes nothing.
    if (deger.typeId() != QMetaType::QDate || !deger.toDate().isValid())
        return;
    // The control gives only a day, so the time of day is set to local midnight and an earlier one
    // is lost.
    m_kayit.insert(L("TARIH"), KavTarih::servisMetni(QDateTime(deger.toDate(), QTime(0, 0))));
    Q_EMIT degisti();
}

ZiyaretYonetimPage::ZiyaretYonetimPage(
    std::optional<QVariantMap> ziyaret, std::optional<QVariantMap> cari, QWidget *parent)
    : QWidget(parent)
    , m_durum(new ZiyaretYonetimPageState(std::move(ziyaret), std::move(cari), QDateTime::currentDateTime(), this))
{
    setObjectName(L("ziyaretYonetimPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    m_bar = new KwAppBar(this, QString());
    QToolButton *kaydet = m_bar->ikonAksiyonu(KwIkon::onay, L("kaydetButonu"));
    connect(kaydet, &QToolButton::clicked, this, [this] { this->kaydet(); });
    kolon->addWidget(m_bar);
    auto *form = new QWidget;
    m_form = new QVBoxLayout(form);
    m_form->setContentsMargins(12, 12, 12, 12);
    kolon->addWidget(KwListeCercevesi::kaydirmali(form), 1);
    // Queued: a choice redraws the form after the control that made it has returned.
    connect(m_durum, &ZiyaretYonetimPageState::degisti, this, &ZiyaretYonetimPage::ciz, Qt::QueuedConnection);
    ciz();
}

QCoro::Task<void> ZiyaretYonetimPage::kaydet()
{
    QPointer<ZiyaretYonetimPage> ben(this);
    const bool kaydedildi = co_await m_durum->ziyaretKayit(this);
    // The visit's detail page takes this result over as the visit it shows, so it is handed out
    // only after a successful save.
    if (ben && kaydedildi)
        kwSayfaKapat(this, m_durum->kayit());
}

void ZiyaretYonetimPage::ciz()
{
    // The title is the customer's name and is set on each redraw, so it follows a new choice.
    m_bar->setBaslik(metin(m_durum->secilenCari().value(L("DEFINITION_"))));
    KwListeCercevesi::temizle(m_form);
    const QVariantMap &k = m_durum->kayit();

    auto *cari = new KwTiklanabilir;
    cari->setObjectName(L("cariSecimi"));
    auto *cariKolon = new QVBoxLayout(cari);
    auto *cariBaslik = new QLabel(dil("musteri"));
    cariBaslik->setStyleSheet(QStringLiteral("color:%1;").arg(KwTema::renk().name()));
    cariKolon->addWidget(cariBaslik);
    auto *cariAdi = KwListeParcalari::etiket(metin(m_durum->secilenCari().value(L("DEFINITION_"))));
    cariAdi->setObjectName(L("cariAdi"));
    cariKolon->addWidget(cariAdi);
    // The choice is stored in the state, whose signal then redraws both the title and this box.
    connect(cari, &KwTiklanabilir::tiklandi, this, [this] { m_durum->cariSec(); });
    m_form->addWidget(cari);
    KwListeCercevesi::ayracEkle(m_form);

    auto *tur = new KwSelectBox(dil("ziyaret_turu"), Static::staticListe().value(L("ZIYARET_TURLERI")),
        k.value(L("TUR_ID")), L("ID"), L("NAME"), [this](const QVariant &v) { m_durum->turSecildi(v); });
    tur->setObjectName(L("TUR_ID"));
    m_form->addWidget(tur);

    // Builds a text field bound to one column: the column name selects the value, names the widget
    // and tells alanDegisti() where to store the text.
    const auto alan = [this, &k](const char *kolon, const char *etiket, int satir) {
        KwInputField::Ayarlar a;
        a.value = metin(k.value(QLatin1String(kolon)));
        a.labeltext = dil(etiket);
        a.maxLength = KwInputField::sinirsiz;
        a.minLines = satir;
        a.maxLines = satir;
        // An own copy for onChange, which is called long after this function has ended.
        const QString ad = QLatin1String(kolon);
        a.onChange = [this, ad](const QString &t) { m_durum->alanDegisti(ad, t); };
        auto *f = new KwInputField(a);
        f->setObjectName(ad);
        m_form->addWidget(f);
    };
    alan("BASLIK", "konu", 1);
    alan("ICERIK", "icerik", 5);
    alan("GORUSULEN_YETKILI", "yetkili", 1);
    alan("GORUSULEN_YETKILI_GSM", "yetkili_gsm", 1);

    KwDateTime::Ayarlar t;
    const auto okunan = KavTarih::oku(metin(k.value(L("TARIH"))));
    // The date is turned into local time before its day is taken. One that cannot be read shows
    // today and leaves the record as it is until the user picks a day.
    t.value = okunan ? okunan->zaman.toLocalTime().date() : QDate::currentDate();
    t.title = new QLabel(dil("tarih"));
    t.icon = KwIkon::ikon(KwIkon::takvim, KwTema::renk());
    t.onChanged = [this](const QVariant &v) { m_durum->tarihSecildi(v); };
    auto *tarih = new KwDateTime(t);
    tarih->setObjectName(L("TARIH"));
    m_form->addWidget(tarih);
    m_form->addStretch(1);
}
