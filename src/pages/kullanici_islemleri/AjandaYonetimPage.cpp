/*
 * Edits a single agenda entry: a state object keeps the record, its title and description, the due
 * moment and the customer card, while a widget draws them and passes the user's changes back.
 * Loading fills the state, the setters alter it, and saving folds the texts and the moment into
 * the record before posting it. Changes of date, time or customer announce themselves through
 * degisti(), and the page answers by rebuilding its form; typed text is stored silently. A
 * snapshot of the edited values, taken at construction, after loading and after a successful save,
 * decides whether leaving the page asks about unsaved changes.
 */
#include "AjandaYonetimPage.h"

#include "BllCariKart.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwInputFieldV2.h"
#include "KwListTileSecim.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSaatSecici.h"
#include "KwTema.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace KavDeger;

namespace {

// A value that bos() counts as empty becomes an empty string, so the form shows a blank field for
// it.
QString metin(const QVariant &v)
{
    return bos(v) ? QString() : v.toString();
}

// Takes either a map that is already parsed or JSON text. Anything else, a JSON array for example,
// gives an empty map, so later lookups find nothing instead of failing.
QVariantMap jsonNesnesi(const QVariant &v)
{
    if (v.typeId() == QMetaType::QVariantMap)
        return v.toMap();
    if (v.typeId() != QMetaType::QString)
        return {};
    const QVariant okunan = KavJson::parse(v.toString().toUtf8());
    return okunan.typeId() == QMetaType::QVariantMap ? okunan.toMap() : QVariantMap();
}

} // namespace

// Starts out as a new entry even when dataId names an existing one; init() replaces the record
// later. An invalid tarih falls back to simdi.
AjandaYonetimPageState::AjandaYonetimPageState(
    qint64 dataId, const QDateTime &tarih, const QDateTime &simdi, QObject *parent)
    : QObject(parent)
    , m_dataId(dataId)
    , m_icerik { { L("BASLIK"), QString() }, { L("ACIKLAMA"), QString() } }
    , m_tarih(tarih.isValid() ? tarih : simdi)
{
    const QVariantMap ben = KavLocalStorage().storagePersonelGetirMapped();
    // In a new record -1 stands for "none" in the reference fields, and the later test for CARI_ID
    // > 0 relies on that. OZEL_ALAN1 stays empty here because kaydet() writes it.
    m_kayit = { { L("ID"), -1 }, { L("KULLANICI_ID"), tamsayi(ben.value(L("ID")), -1) }, { L("SIPARIS_ID"), -1 },
        { L("CARI_ID"), -1 }, { L("URUN_ID"), -1 }, { L("BIRIM_DETAY_ID"), -1 }, { L("MIKTAR"), -1 },
        { L("FIYAT"), -1 }, { L("LOG_TURU"), 8 }, { L("ISLEM_TARIHI"), KavTarih::servisMetni(simdi) },
        { L("OZEL_ALAN1"), QString() }, { L("OZEL_ALAN2"), -1 } };
    // Must come after m_kayit is filled: the snapshot reads CARI_ID from it, and a missing value
    // would differ from the -1 that cariTemizle() writes.
    m_okunan = duzenlenen();
}

// Holds just what the user can edit. The customer counts by its CARI_ID, not by its card, so a
// card that could not be found locally does not look like a change.
QVariantList AjandaYonetimPageState::duzenlenen() const
{
    return { m_icerik, m_tarih, m_kayit.value(L("CARI_ID")) };
}

// Compares values, not whether something was touched: a title altered and typed back as it was
// counts as saved.
bool AjandaYonetimPageState::kaydedilmemisVar() const
{
    return !kwAyniDeger(duzenlenen(), m_okunan);
}

QCoro::Task<void> AjandaYonetimPageState::init()
{
    // The page may close while the request runs, and the state is deleted with it. After each wait
    // ben is checked before a member is used.
    QPointer<AjandaYonetimPageState> ben(this);
    // A new entry has nothing to fetch but still passes through the end of the method, which takes
    // the snapshot and redraws.
    if (m_dataId > 0) {
        KavHttp http;
        const KavHttp::Form form { { L("kayitID"), QString::number(m_dataId) } };
        const IslemSonucu s = co_await http.httpPost(L("/DigerIslemler/AjandaKayitGetirIdyeGore"), form);
        if (!ben)
            co_return;
        // A failed load leaves the form as for a new entry, and says so.
        if (s.kod() != 1 || s.SonucJSON.typeId() != QMetaType::QVariantMap) {
            KwDialogs::snackBar(dil("Uyarı"), kwOkumaHatasi(dil("İşlem sırasında bir hata ile karşılaşıldı!"), s), 4000);
        } else {
            // The whole record is taken over, so fields this page does not edit go back to the
            // service as they came.
            m_kayit = s.SonucJSON.toMap();
            const QVariantMap okunan = jsonNesnesi(m_kayit.value(L("OZEL_ALAN1")));
            m_icerik = { { L("BASLIK"), metin(okunan.value(L("BASLIK"))) },
                { L("ACIKLAMA"), metin(okunan.value(L("ACIKLAMA"))) } };
            // A moment that does not read becomes the current time, not the date the page was
            // opened with.
            const auto t = KavTarih::oku(metin(m_kayit.value(L("ISLEM_TARIHI"))));
            m_tarih = t && t->gecerli() ? t->zaman : QDateTime::currentDateTime();
        }
    }
    // After a failed load CARI_ID is still -1, so no customer is looked up.
    const qint64 cariId = tamsayi(m_kayit.value(L("CARI_ID")), -1);
    if (cariId > 0) {
        QList<QVariantMap> kartlar;
        // An error in the local read is only logged. The list then stays empty and the customer is
        // treated like one not held here.
        try {
            kartlar = BllCariKart().getAllWithSpecificQuery(L("LOGICALREF = ?"), { cariId });
        } catch (const std::exception &e) {
            qWarning() << "Ajanda kaydının carisi okunamadı:" << e.what();
        }
        // A customer not held here shows no name; the record keeps its CARI_ID.
        m_cari = kartlar.isEmpty() ? QVariantMap { { L("LOGICALREF"), -1 }, { L("DEFINITION_"), QString() } }
                                   : kartlar.first();
    }
    // Taken after loading, otherwise the loaded texts would count as the user's unsaved changes.
    m_okunan = duzenlenen();
    Q_EMIT degisti();
}

QCoro::Task<bool> AjandaYonetimPageState::kaydet()
{
    // A second press while the first save runs sends nothing.
    if (m_kaydediliyor)
        co_return false;
    // Set before the first wait, so a second call made during the request already sees it.
    m_kaydediliyor = true;
    // The texts and the moment enter the record only here; CARI_ID is already in it, written by
    // cariSec() or cariTemizle().
    m_kayit.insert(L("OZEL_ALAN1"), QString::fromUtf8(KavJson::yaz(m_icerik)));
    m_kayit.insert(L("ISLEM_TARIHI"), KavTarih::servisMetni(m_tarih));
    QPointer<AjandaYonetimPageState> ben(this);
    KavHttp http;
    // The title and description end up as JSON text inside the record's own JSON. That is why
    // init() has to parse OZEL_ALAN1 once more after the answer itself was read.
    const KavHttp::Form form { { L("log"), QString::fromUtf8(KavJson::yaz(m_kayit)) } };
    const IslemSonucu s = co_await http.httpPost(L("/DigerIslemler/AjandaKayitEkleGuncelle"), form);
    if (!ben)
        co_return false;
    // Released on success and failure alike, so a failed save can be tried again.
    m_kaydediliyor = false;
    if (s.kod() == 1) {
        // What was just stored becomes the new comparison base, so nothing counts as unsaved when
        // the page closes after it.
        m_okunan = duzenlenen();
        KwDialogs::snackBar(dil("Bilgi"), dil("İşlem Başarılı!"), 2000);
        co_return true;
    }
    KwDialogs::snackBar(dil("Uyarı"), kwIslemHatasi(dil("İşlem sırasında bir hata ile karşılaşıldı!"), s), 4000);
    co_return false;
}

// No member is used after the wait, so the state needs no guard here; the page checks its own life
// before closing.
QCoro::Task<void> AjandaYonetimPageState::sil()
{
    KavHttp http;
    const KavHttp::Form form { { L("kayitID"), QString::number(m_dataId) } };
    const IslemSonucu s = co_await http.httpPost(L("/DigerIslemler/AjandaKayitSil"), form);
    // the page closes all the same; the agenda lists an entry that stayed
    if (s.kod() != 1)
        KwDialogs::snackBar(dil("Uyarı"), kwIslemHatasi(dil("İşlem sırasında bir hata ile karşılaşıldı!"), s), 4000);
}

QCoro::Task<void> AjandaYonetimPageState::cariSec()
{
    QPointer<AjandaYonetimPageState> ben(this);
    // The temporary BllCariKart lives until the awaited choice has arrived, because it is kept to
    // the end of the full expression. Closing the dialog without a choice keeps the former
    // customer.
    const std::optional<QVariantMap> secilen = co_await BllCariKart().cariSecModal();
    if (!ben || !secilen)
        co_return;
    m_cari = *secilen;
    // The card is for display and CARI_ID is what gets saved; the two must change together.
    m_kayit.insert(L("CARI_ID"), tamsayi(secilen->value(L("LOGICALREF")), -1));
    Q_EMIT degisti();
}

QCoro::Task<void> AjandaYonetimPageState::saatSec(QWidget *context)
{
    QPointer<AjandaYonetimPageState> ben(this);
    // The picker opens at the entry's present hour and minute.
    const std::optional<QTime> secilen = co_await KwSaatSecici::saatSec(context,
        QTime(m_tarih.time().hour(), m_tarih.time().minute()), dil("Saat"), dil("İptal Et"), dil("Onayla"));
    if (!ben || !secilen)
        co_return;
    saatSecildi(*secilen);
}

void AjandaYonetimPageState::tarihSecildi(const QVariant &deger)
{
    // A typed date that does not read leaves the date as it was.
    if (deger.typeId() != QMetaType::QDate || !deger.toDate().isValid())
        return;
    // Seconds are dropped: 09:05:42 moved to another day becomes 09:05:00 there.
    const QTime t = m_tarih.time();
    m_tarih = QDateTime(deger.toDate(), QTime(t.hour(), t.minute()));
    Q_EMIT degisti();
}

void AjandaYonetimPageState::saatSecildi(const QTime &saat)
{
    if (!saat.isValid())
        return;
    // Only the time changes, the day stays; as with a new date, the seconds become zero.
    m_tarih = QDateTime(m_tarih.date(), QTime(saat.hour(), saat.minute()));
    Q_EMIT degisti();
}

// Clears both sides of the choice: without a card the row shows its placeholder, and -1 makes the
// next save store no customer.
void AjandaYonetimPageState::cariTemizle()
{
    m_cari.reset();
    m_kayit.insert(L("CARI_ID"), -1);
    Q_EMIT degisti();
}

// Does not emit degisti(): a redraw would replace the input field while the user is typing in it.
void AjandaYonetimPageState::baslikDegisti(const QString &metin)
{
    m_icerik.insert(L("BASLIK"), metin);
}

// Silent for the same reason as the title.
void AjandaYonetimPageState::aciklamaDegisti(const QString &metin)
{
    m_icerik.insert(L("ACIKLAMA"), metin);
}

QString AjandaYonetimPageState::saatMetni() const
{
    // the one time form of every list, 09:05 as the agenda shows it
    return QLocale::c().toString(m_tarih.time(), L("HH:mm"));
}

// Builds the fixed frame, meaning the bar, the scroll area and the buttons, once; ciz() refills
// only the form inside it.
AjandaYonetimPage::AjandaYonetimPage(qint64 dataId, const QDateTime &tarih, QWidget *parent)
    : QWidget(parent)
    , m_durum(new AjandaYonetimPageState(dataId, tarih, QDateTime::currentDateTime(), this))
{
    setObjectName(L("AjandaYonetimPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(new KwAppBar(this, dil("Ajanda Yönetim")));
    auto *form = new QWidget;
    m_form = new QVBoxLayout(form);
    m_form->setContentsMargins(12, 12, 12, 12);
    kolon->addWidget(KwListeCercevesi::kaydirmali(form), 1);

    auto *altSatir = new QHBoxLayout;
    altSatir->setContentsMargins(12, 6, 12, 12);
    // Whether an entry exists depends on the dataId given at construction, so this button never
    // has to be added or removed later.
    if (m_durum->mevcut()) {
        QToolButton *sil = KwListeCercevesi::ikonButonu(L("silButonu"), KwIkon::sil, KwTema::kirmizi());
        // The explicit this-> is needed because the local button variable hides the method of the
        // same name; the save button below has the same case.
        connect(sil, &QToolButton::clicked, this, [this] { this->sil(); });
        altSatir->addWidget(sil);
    }
    altSatir->addStretch(1);
    QToolButton *kaydet = KwListeCercevesi::ikonButonu(L("kaydetButonu"), KwIkon::onay, KwTema::renk());
    connect(kaydet, &QToolButton::clicked, this, [this] { this->kaydet(); });
    altSatir->addWidget(kaydet);
    kolon->addLayout(altSatir);

    // Queued: a choice redraws the form after the control that made it has returned.
    connect(m_durum, &AjandaYonetimPageState::degisti, this, &AjandaYonetimPage::ciz, Qt::QueuedConnection);
    // Escape or the back arrow: what was typed is not lost unasked
    kwKaydedilmemisSor(this, [this] { return m_durum->kaydedilmemisVar(); });
    // Drawn before loading, so a form is visible during the request. The task of init() is not
    // awaited; its final degisti() brings the loaded values in.
    ciz();
    m_durum->init();
}

QCoro::Task<void> AjandaYonetimPage::kaydet()
{
    QPointer<AjandaYonetimPage> ben(this);
    // A failed save returns false and leaves the page open with the input intact.
    const bool kaydedildi = co_await m_durum->kaydet();
    if (ben && kaydedildi)
        kwSayfaKapat(this, true);
}

QCoro::Task<void> AjandaYonetimPage::sil()
{
    QPointer<AjandaYonetimPage> ben(this);
    co_await m_durum->sil();
    if (ben)
        kwSayfaKapat(this, true);
}

// Rebuilds every control from the state. Anything kept only in a control would be lost, which is
// why each onChanged writes straight into the state.
void AjandaYonetimPage::ciz()
{
    KwListeCercevesi::temizle(m_form);
    KwInputFieldV2::Ayarlar b;
    b.initialValue = metin(m_durum->icerik().value(L("BASLIK")));
    b.labeltext = dil("Başlık");
    b.maxLength = 150;
    b.onChanged = [this](const QString &t) { m_durum->baslikDegisti(t); };
    auto *baslik = new KwInputFieldV2(b);
    baslik->setObjectName(L("BASLIK"));
    m_form->addWidget(baslik);

    KwInputFieldV2::Ayarlar a;
    a.initialValue = metin(m_durum->icerik().value(L("ACIKLAMA")));
    a.labeltext = dil("Açıklama");
    a.minLines = 3;
    a.maxLines = 8;
    a.maxLength = 1500;
    a.onChanged = [this](const QString &t) { m_durum->aciklamaDegisti(t); };
    auto *aciklama = new KwInputFieldV2(a);
    aciklama->setObjectName(L("ACIKLAMA"));
    m_form->addWidget(aciklama);

    auto *zamanSatiri = new QHBoxLayout;
    KwDateTime::Ayarlar t;
    // The field handles the day alone; tarihSecildi() joins the chosen day with the hour and
    // minute already held.
    t.value = m_durum->tarih().date();
    t.onChanged = [this](const QVariant &v) { m_durum->tarihSecildi(v); };
    auto *tarih = new KwDateTime(t);
    tarih->setObjectName(L("tarih"));
    zamanSatiri->addWidget(tarih, 1);
    auto *saatKutusu = new QWidget;
    auto *saatL = new QVBoxLayout(saatKutusu);
    saatL->setContentsMargins(0, 0, 0, 0);
    auto *saatBasligi = new QLabel(L("<b>") + dil("Saat").toHtmlEscaped() + L("</b>"));
    auto *saatSatiri = new QHBoxLayout;
    auto *saatMetni = new QLabel(m_durum->saatMetni());
    saatMetni->setObjectName(L("saatMetni"));
    QToolButton *saatButonu
        = KwListeCercevesi::ikonButonu(L("saatButonu"), KwIkon::glifKodu(L("timer")), KwTema::mavi());
    // Not awaited: the chosen time comes back through saatSecildi() and the redraw it causes.
    connect(saatButonu, &QToolButton::clicked, this, [this] { m_durum->saatSec(this); });
    saatSatiri->addWidget(saatMetni, 1);
    saatSatiri->addWidget(saatButonu);
    saatL->addWidget(saatBasligi);
    saatL->addLayout(saatSatiri);
    zamanSatiri->addWidget(saatKutusu);
    m_form->addLayout(zamanSatiri);
    KwListeCercevesi::ayracEkle(m_form);

    KwListTileSecim::Ayarlar c;
    c.title = dil("Müşteri");
    c.icon = KwIkon::ikon(KwIkon::glifKodu(L("person")), KwTema::renk());
    c.key = L("DEFINITION_");
    c.placeholder = dil("Cari seçmek için tıklayın.");
    // Without a card the record stays unset. A customer not held locally does have a card, but one
    // with an empty name.
    if (m_durum->secilenCari())
        c.record = *m_durum->secilenCari();
    c.onTap = [this] { m_durum->cariSec(); };
    c.onClear = [this] { m_durum->cariTemizle(); };
    auto *cari = new KwListTileSecim(c);
    cari->setObjectName(L("cariSecimi"));
    m_form->addWidget(cari);
    m_form->addStretch(1);
}
