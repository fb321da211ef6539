/*
 * Edits, sends or deletes one notification template, or sets up the day-end mail when sablonTuru
 * is 2. The state object holds the template as a QVariantMap keyed by column name; the page draws
 * its form from that map, and the controls write back through the state's methods. Most of those
 * emit degisti, which makes ciz rebuild the form. The mail's days and time live apart from the
 * template, in the shared system settings. Loading starts after the page is built, and both save
 * and delete answer true only when the page should close.
 */
#include "BildirimIslemleriPage.h"

#include "BllBildirim.h"
#include "BllKullanici.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTarih.h"
#include "KavVarlik.h"
#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwDialogs.h"
#include "KwDiyalog.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwKaydedilmemis.h"
#include "KwKaydetEylemi.h"
#include "KwListeCercevesi.h"
#include "KwMultipleSelectBox.h"
#include "KwNavigator.h"
#include "KwSelectBox.h"
#include "KwSaatSecici.h"
#include "KwSinyal.h"
#include "KwTema.h"
#include "KwTiklanabilir.h"
#include "YonetimYardim.h"

#include <QCheckBox>
#include <algorithm>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

namespace {

// Keys in the shared system settings map. Readers and writers below both go through these
// constants, so the two sides cannot drift apart.
const QString gunlerAnahtari = QStringLiteral("CRM_GUN_SONU_MAIL_GUNLERI");
const QString saatAnahtari = QStringLiteral("CRM_GUN_SONU_MAIL_SAAT");
const QString dakikaAnahtari = QStringLiteral("CRM_GUN_SONU_MAIL_DAKIKA");

// Integers without blanks, "[3,7]": the local sender searches these texts for ",id,".
QString idMetni(const QVariantList &idler)
{
    // Each id goes in as a 64-bit integer, so ids that arrive as text also come out as bare
    // numbers: "3" and 7 give [3,7]. idler reads the same form back and skips quoted numbers.
    QJsonArray a;
    for (const QVariant &v : idler)
        a.append(QJsonValue(qint64(KavDeger::tamsayi(v))));
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

// The service names kinds and modules in Turkish; each is shown in the chosen language, as
// the template list shows them.
QVariantList secilenDilde(const QVariantList &l)
{
    // Works on copies of the rows, so m_sabitler keeps the service's own names and a redraw
    // translates from the source again, not from a translation. Only ADI changes; ID stays as the
    // value that is stored.
    QVariantList s;
    for (const QVariant &v : l) {
        QVariantMap m = v.toMap();
        m.insert(QStringLiteral("ADI"), Static::getLangData(metin(m.value(QStringLiteral("ADI")))));
        s << m;
    }
    return s;
}

// Reads an integer and falls back to yoksa for a missing value or one that is no number. A plain
// toInt() would give 0 there, which is a valid hour and minute.
int sayi(const QVariant &v, int yoksa)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    return KavDeger::bos(v) || !ok ? yoksa : n;
}

} // namespace

// Without a template a new one is started from simdi. For sablonTuru 2 this is only a placeholder:
// getCRMBildirimSablon replaces it once the list has arrived.
BildirimIslemleriPageState::BildirimIslemleriPageState(
    std::optional<QVariantMap> sablon, bool gonderimModu, int sablonTuru, const QDateTime &simdi, QObject *parent)
    : QObject(parent)
    // A copy: edits that were not saved must not show in the caller's list.
    , m_sablon(sablon ? *sablon : yeniSablon(simdi))
    , m_gonderimModu(gonderimModu)
    , m_sablonTuru(sablonTuru)
{
}

// These names are the stored values of the mail days as well as the language keys and object names
// of the check boxes. Changing one would leave days already stored under the old name unticked.
const QStringList &BildirimIslemleriPageState::gunAdlari()
{
    static const QStringList l { L("Pazartesi"), L("Sali"), L("Carsamba"), L("Persembe"), L("Cuma"),
        L("Cumartesi"), L("Pazar") };
    return l;
}

// ID -1 marks a template that is not stored yet, which also keeps silinebilir false. Both dates
// start at the same moment, and the two id lists start as "[]" so that idler reads them as empty.
QVariantMap BildirimIslemleriPageState::yeniSablon(const QDateTime &simdi) const
{
    const QString zaman = KavTarih::servisMetni(simdi);
    return { { L("ID"), -1 }, { L("BASLIK"), QString() }, { L("TUR"), 1 }, { L("ICERIK"), QString() },
        { L("BASLANGIC_TARIHI"), zaman }, { L("BITIS_TARIHI"), zaman }, { L("MODUL_JSON_ARRAY"), L("[]") },
        { L("TBX_CLIENT_JSON_ARRAY"), L("[]") },
        { L("ISLEMI_YAPAN_TBX_CLIENT_ID"), KavDeger::tamsayi(KavLocalStorage().storagePersonelGetirMapped().value(L("ID"))) } };
}

// Loads in a fixed order: constants, users, the report text, then the day-end template, which
// needs the report. The page redraws once at the end, not after each step.
QCoro::Task<void> BildirimIslemleriPageState::getTemeller(QWidget *context)
{
    // The state can be destroyed while a request is awaited. The QPointer turns null then, so it
    // is checked after an await before a member is touched.
    QPointer<BildirimIslemleriPageState> ben(this);
    KwDialogs yukleme;
    yukleme.showLoading(context);
    BllSabit sabit;
    co_await sabit.syncSabitler();
    // Held in a local first, because m_sabitler may be written only once the state is known to be
    // still there.
    const M_SABIT_MODEL sabitler = co_await sabit.sabitleriGetir();
    if (!ben) {
        yukleme.closeLoading(context);
        co_return;
    }
    m_sabitler = sabitler;
    m_kullanicilar.clear();
    for (const QVariantMap &k : BllKullanici().okunurKullanicilar(true))
        m_kullanicilar << k;
    // An asset that cannot be read leaves the report empty; kontrol then refuses to save the
    // day-end template, since its ICERIK is empty.
    m_rapor = QString::fromUtf8(KavVarlik::oku(L("assets/static/tasarim_ziyaret_rapor.html")).value_or(QByteArray()));
    if (m_sablonTuru == 2) {
        // The answer is not needed here: if the list fails, m_gunSonuBilinir stays false and
        // kaydet refuses to save.
        co_await getCRMBildirimSablon();
        if (!ben) {
            yukleme.closeLoading(context);
            co_return;
        }
    }
    yukleme.closeLoading(context);
    // Set before the signal, because ciz takes its reference copy of a day-end template only once
    // yuklendi is true.
    m_yuklendi = true;
    Q_EMIT degisti();
}

// Finds the stored day-end template or prepares a new one. False means the list could not be read
// or the state is gone; a list without such a template is a success.
QCoro::Task<bool> BildirimIslemleriPageState::getCRMBildirimSablon()
{
    QPointer<BildirimIslemleriPageState> ben(this);
    const std::optional<QList<QVariantMap>> hepsi = co_await m_back.getBildirimSablonlari();
    if (!ben || !hepsi)
        co_return false;
    // Set as soon as the list is known, whether or not it holds the template, since either answer
    // tells kaydet if it updates or adds.
    m_gunSonuBilinir = true;
    for (const QVariantMap &s : *hepsi) {
        // The first match wins; later ones in the list are not looked at.
        if (BildirimYonetimiBack::gunSonuSablonu(s)) {
            m_sablon = s;
            co_return true;
        }
    }
    // None is stored yet, so one is built with ID -1 and the report text as its content. Saving it
    // adds it.
    const QString zaman = KavTarih::servisMetni(QDateTime::currentDateTime());
    m_sablon = { { L("ID"), -1 }, { L("BASLIK"), L("CRM Gün Sonu") }, { L("TUR"), 2 }, { L("ICERIK"), m_rapor },
        { L("BASLANGIC_TARIHI"), zaman }, { L("BITIS_TARIHI"), zaman }, { L("MODUL_JSON_ARRAY"), L("[11]") },
        { L("TBX_CLIENT_JSON_ARRAY"), L("[]") },
        { L("ISLEMI_YAPAN_TBX_CLIENT_ID"), KavDeger::tamsayi(KavLocalStorage().storagePersonelGetirMapped().value(L("ID"))) } };
    co_return true;
}

// Validates before a save or a send, but also writes: for the day-end kind it overwrites title,
// text, kind and modules. A stored template therefore gets the current report text with each save.
bool BildirimIslemleriPageState::kontrol()
{
    if (m_sablonTuru == 2) {
        m_sablon.insert(L("BASLIK"), L("CRM Gün Sonu"));
        m_sablon.insert(L("ICERIK"), m_rapor);
        m_sablon.insert(L("TUR"), L("2"));
        m_sablon.insert(L("MODUL_JSON_ARRAY"), L("[11]"));
    }
    // Only a text with no characters at all fails; blanks pass.
    if (metin(m_sablon.value(L("BASLIK"))).isEmpty() || metin(m_sablon.value(L("ICERIK"))).isEmpty()) {
        KwDialogs::snackBar(dil("uyari"), dil("bos_birakilan_alanlari_doldurunuz"), 1000);
        return false;
    }
    return true;
}

// Either sends the notification or stores the template. True comes back only for a stored
// template, and the page closes on it.
QCoro::Task<bool> BildirimIslemleriPageState::kaydet()
{
    if (m_sablonTuru == 2 && !m_gunSonuBilinir) {
        // Without the list a stored day-end template is unknown: a save would make a second one.
        KwDialogs::snackBar(dil("uyari"), dil("islem_hata"), 1000);
        co_return false;
    }
    if (!kontrol())
        co_return false;
    QPointer<BildirimIslemleriPageState> ben(this);
    // Sending stores nothing. It uses the recipients, title, text and kind, so dates and modules
    // play no part.
    if (m_gonderimModu && m_sablonTuru == 1) {
        QList<qint64> alicilar;
        for (const QVariant &v : idler(m_sablon.value(L("TBX_CLIENT_JSON_ARRAY"))))
            alicilar << KavDeger::tamsayi(v);
        const QString baslik = metin(m_sablon.value(L("BASLIK")));
        const QString icerik = metin(m_sablon.value(L("ICERIK")));
        // A missing or unreadable kind is sent as -1.
        const int tur = sayi(m_sablon.value(L("TUR")), -1);
        // m_gonderici, when set, replaces the real sender and gets the same recipients, title,
        // text and kind.
        if (m_gonderici) {
            co_await m_gonderici(10, alicilar, baslik, icerik, tur);
        } else {
            BllBildirim gonderici;
            const QList<qint64> saticilar;
            co_await gonderici.bildirimGonder(10, alicilar, baslik, -1, icerik, saticilar, tur);
        }
        if (!ben)
            co_return false;
        KwDialogs::snackBar(dil("bilgi"), dil("bildirim_gonerildi"), 1000);
        // False although the message went out: the page stays open after sending.
        co_return false;
    }
    // A copy for the request, since typing during the await goes on changing m_sablon.
    const QVariantMap gonderilen = m_sablon;
    const bool tamam = co_await m_back.bildirimSablonEkleGuncelle(gonderilen);
    if (!ben)
        co_return false;
    if (tamam)
        KwDialogs::snackBar(dil("bilgi"), dil("islem_basarili"), 1000);
    else
        KwDialogs::snackBar(dil("uyari"), dil("islem_hata"), 1000);
    co_return tamam;
}

// Deletes the stored template after a confirmation. False covers a template without an ID, a
// declined question and a failed request, and in each case the page stays open.
QCoro::Task<bool> BildirimIslemleriPageState::sil(QWidget *context)
{
    if (!silinebilir())
        co_return false;
    QPointer<BildirimIslemleriPageState> ben(this);
    KwDialogs soru;
    const bool evet = co_await soru.silmeSor(context, dil("uyari"), dil("kayit_silinecek"));
    if (!ben)
        co_return false;
    if (!evet)
        co_return false;
    const bool tamam = co_await m_back.bildirimSablonSil(KavDeger::tamsayi(m_sablon.value(L("ID"))));
    if (!ben)
        co_return false;
    if (tamam)
        KwDialogs::snackBar(dil("bilgi"), dil("islem_basarili"), 1000);
    else
        KwDialogs::snackBar(dil("uyari"), dil("islem_hata"), 1000);
    co_return tamam;
}

// Writes the chosen hour and minute straight into the shared settings, with no wait for the save
// button. Cancelling the picker changes nothing.
QCoro::Task<void> BildirimIslemleriPageState::selectTime(QWidget *context)
{
    QPointer<BildirimIslemleriPageState> ben(this);
    const std::optional<QTime> secilen = co_await KwSaatSecici::saatSec(context, mailSaati(), dil("Saat Seç"));
    if (!ben || !secilen)
        co_return;
    Static::ayarlarJsonSistem().insert(saatAnahtari, secilen->hour());
    Static::ayarlarJsonSistem().insert(dakikaAnahtari, secilen->minute());
    Q_EMIT degisti();
}

// Emits no degisti on purpose of typing: a redraw would replace the input field at each letter.
void BildirimIslemleriPageState::alanDegisti(const QString &alan, const QString &metin)
{
    m_sablon.insert(alan, metin);
}

// An id of 0 or below is not stored, but the signal still goes out, so the redrawn box shows the
// kind that is really set.
void BildirimIslemleriPageState::turSecildi(const QVariant &tur)
{
    if (KavDeger::tamsayi(tur) > 0)
        m_sablon.insert(L("TUR"), KavDeger::tamsayi(tur));
    Q_EMIT degisti();
}

void BildirimIslemleriPageState::tarihSecildi(const QString &alan, const QVariant &tarih)
{
    // Anything but a valid QDate, such as a cleared field, keeps the old date. A chosen day is
    // stored as its midnight in local time.
    if (tarih.typeId() != QMetaType::QDate || !tarih.toDate().isValid())
        return;
    m_sablon.insert(alan, KavTarih::servisMetni(QDateTime(tarih.toDate(), QTime(0, 0))));
    Q_EMIT degisti();
}

void BildirimIslemleriPageState::modullerSecildi(const QVariantList &idler)
{
    // Stored as JSON text, not as a list, because that is how the template carries its ids; ciz
    // turns it back with idler.
    m_sablon.insert(L("MODUL_JSON_ARRAY"), idMetni(idler));
    Q_EMIT degisti();
}

void BildirimIslemleriPageState::kullanicilarSecildi(const QVariantList &idler)
{
    m_sablon.insert(L("TBX_CLIENT_JSON_ARRAY"), idMetni(idler));
    Q_EMIT degisti();
}

QStringList BildirimIslemleriPageState::mailGunleri()
{
    return Static::ayarlarJsonSistem().value(gunlerAnahtari).toStringList();
}

void BildirimIslemleriPageState::mailGunleriYaz(const QStringList &gunler)
{
    Static::ayarlarJsonSistem().insert(gunlerAnahtari, gunler);
}

// Removes the day before adding it, so a day never appears twice. A ticked day goes to the end:
// [Pazar] with Sali ticked gives [Pazar, Sali], the order of ticking and not of the week.
QStringList BildirimIslemleriPageState::gunIsaretle(QStringList gunler, const QString &gun, bool isaretli)
{
    gunler.removeAll(gun);
    if (isaretli)
        gunler << gun;
    return gunler;
}

// Hour and minute fall back separately, to 23 and 10, and are then clamped so that QTime is valid.
// A stored hour of 25 with no minute gives 23:10.
QTime BildirimIslemleriPageState::mailSaati()
{
    const QVariantMap &a = Static::ayarlarJsonSistem();
    const int saat = std::clamp(sayi(a.value(saatAnahtari), 23), 0, 23);
    const int dakika = std::clamp(sayi(a.value(dakikaAnahtari), 10), 0, 59);
    return QTime(saat, dakika);
}

// Reads an id list out of its JSON text. Empty or broken text, or JSON that is no array, gives an
// empty list, and entries that are not numbers are skipped: [3,"7",9] gives 3 and 9.
QVariantList BildirimIslemleriPageState::idler(const QVariant &jsonMetni)
{
    const QJsonDocument d = QJsonDocument::fromJson(metin(jsonMetni).toUtf8());
    QVariantList l;
    if (!d.isArray())
        return l;
    for (const QJsonValue &v : d.array())
        if (v.isDouble())
            l << qint64(v.toDouble());
    return l;
}

// Only a template with a positive ID exists in the store. The page hides its delete button by the
// same test that sil makes.
bool BildirimIslemleriPageState::silinebilir() const
{
    return KavDeger::tamsayi(m_sablon.value(L("ID"))) > 0;
}

// Builds the bar and an empty scrolling form, draws once with what is known, then starts loading.
// The state is a child of the page and is destroyed with it.
BildirimIslemleriPage::BildirimIslemleriPage(
    std::optional<QVariantMap> sablon, bool gonderimModu, int sablonTuru, QWidget *parent)
    : QWidget(parent)
    , m_durum(new BildirimIslemleriPageState(std::move(sablon), gonderimModu, sablonTuru, QDateTime::currentDateTime(), this))
{
    setObjectName(L("bildirimIslemleriPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    m_bar = new KwAppBar(this, dil("bildirim_islemleri"));
    m_sil = m_bar->ikonAksiyonu(KwIkon::sil, L("silButonu"));
    QToolButton *kaydetButonu = m_bar->ikonAksiyonu(KwIkon::onay, L("kaydetButonu"));
    // one action for both: no second save, and no delete, while a request travels
    auto *eylem = new KwKaydetEylemi(this);
    eylem->dugme(m_sil, [this] { return sil(); });
    eylem->dugme(kaydetButonu, [this] { return kaydet(); });
    kolon->addWidget(m_bar);
    auto *form = new QWidget;
    m_form = new QVBoxLayout(form);
    m_form->setContentsMargins(12, 12, 12, 12);
    kolon->addWidget(KwListeCercevesi::kaydirmali(form), 1);
    // Queued because degisti is often emitted from inside a control's own callback. A direct call
    // would let ciz remove that control while its code is still running.
    connect(m_durum, &BildirimIslemleriPageState::degisti, this, &BildirimIslemleriPage::ciz, Qt::QueuedConnection);
    // Asks about unsaved edits by comparing the template with m_okunan. Until ciz has taken that
    // copy there is nothing to compare, so nothing counts as changed.
    kwKaydedilmemisSor(this, [this] { return m_okunan && !kwAyniDeger(m_durum->sablon(), *m_okunan); });
    ciz();
    // Runs from the event loop, after the constructor has returned, so the loading dialog gets a
    // finished page. The QCoro task starts at once and runs on although its result is dropped.
    QTimer::singleShot(0, this, [this] { m_durum->getTemeller(this); });
}

QCoro::Task<void> BildirimIslemleriPage::kaydet()
{
    // The page may be gone by the time the state answers, so it is closed only if it still exists.
    QPointer<BildirimIslemleriPage> ben(this);
    const bool kapat = co_await m_durum->kaydet();
    if (ben && kapat)
        kwSayfaKapat(this);
}

QCoro::Task<void> BildirimIslemleriPage::sil()
{
    QPointer<BildirimIslemleriPage> ben(this);
    const bool kapat = co_await m_durum->sil(this);
    if (ben && kapat)
        kwSayfaKapat(this);
}

// Lets the user tick the mail days on a working copy and writes them to the settings only when
// accepted; cancelling drops the copy.
QCoro::Task<void> BildirimIslemleriPage::showDaysSelectionDialog()
{
    QPointer<BildirimIslemleriPage> ben(this);
    // Shared ownership: the check box handlers hold the list too, so it lives as long as either
    // they or this coroutine need it.
    auto calisma = std::make_shared<QStringList>(BildirimIslemleriPageState::mailGunleri());
    QPointer<KwDiyalog> d = new KwDiyalog(this, true);
    d->cerceveli();
    d->setObjectName(L("gunSecimi"));
    auto *kok = new QVBoxLayout(d);
    auto *baslik = new QLabel(dil("Gün Seç"));
    baslik->setObjectName(L("kwDiyalogBaslik"));
    kok->addWidget(baslik);
    for (const QString &gun : BildirimIslemleriPageState::gunAdlari()) {
        auto *kutu = new QCheckBox(Static::getLangData(gun));
        kutu->setObjectName(gun);
        kutu->setChecked(calisma->contains(gun));
        connect(kutu, &QCheckBox::toggled, d, [calisma, gun](bool isaretli) {
            *calisma = BildirimIslemleriPageState::gunIsaretle(*calisma, gun, isaretli);
        });
        kok->addWidget(kutu);
    }
    auto *satir = new QHBoxLayout;
    satir->addStretch();
    auto *iptal = new QPushButton(dil("iptal"));
    iptal->setObjectName(L("iptalButonu"));
    auto *tamam = new QPushButton(dil("Tamam"));
    tamam->setObjectName(L("tamamButonu"));
    connect(iptal, &QPushButton::clicked, d, &QDialog::reject);
    connect(tamam, &QPushButton::clicked, d, &QDialog::accept);
    satir->addWidget(iptal);
    satir->addWidget(tamam);
    kok->addLayout(satir);
    d->open();
    const std::optional<int> sonuc = co_await KwSinyal::bekle(d.data(), &QDialog::finished);
    // The dialog is released before the page is checked, so the early return below does not skip
    // it.
    if (d)
        d->deleteLater();
    if (!ben)
        co_return;
    if (sonuc && *sonuc == QDialog::Accepted)
        BildirimIslemleriPageState::mailGunleriYaz(*calisma);
    ciz();
}

// Rebuilds the whole form from the state, so a control keeps nothing of its own between two draws;
// whatever must survive has to be in the state or in a member.
void BildirimIslemleriPage::ciz()
{
    // only the day-end mail's template comes with the loading; the others come with the page
    if (!m_okunan && (m_durum->yuklendi() || m_durum->sablonTuru() != 2))
        m_okunan = m_durum->sablon();
    KwListeCercevesi::temizle(m_form);
    m_sil->setVisible(m_durum->silinebilir());
    const QVariantMap &s = m_durum->sablon();
    if (m_durum->sablonTuru() == 2) {
        // Builds one tappable row and returns it, so that each caller connects its own action.
        const auto giris = [this](const char *ad, const char *baslik, const char *ikon) {
            auto *t = new KwTiklanabilir;
            t->setObjectName(L(ad));
            auto *yatay = new QHBoxLayout(t);
            auto *i = new QLabel;
            i->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L(ikon)), KwTema::renk(), 24));
            yatay->addWidget(i);
            yatay->addWidget(new QLabel(dil(baslik)), 1);
            m_form->addWidget(t);
            return t;
        };
        connect(giris("gunSec", "Gün Seç", "calendar_today"), &KwTiklanabilir::tiklandi, this,
            [this] { showDaysSelectionDialog(); });
        connect(giris("saatSec", "Saat Seç", "schedule"), &KwTiklanabilir::tiklandi, this,
            [this] { m_durum->selectTime(this); });
    } else {
        const auto alan = [this, &s](const char *kolon, const char *ipucu, int satir) {
            KwInputField::Ayarlar a;
            a.value = metin(s.value(L(kolon)));
            // the caption stays when the field is filled; the hint alone goes with the first letter
            a.labeltext = dil(ipucu);
            a.hintText = dil(ipucu);
            a.minLines = satir;
            a.maxLines = satir;
            const QString ad = L(kolon);
            // The column name is captured by value, since the handler runs long after this lambda
            // has returned.
            a.onChange = [this, ad](const QString &t) { m_durum->alanDegisti(ad, t); };
            auto *f = new KwInputField(a);
            f->setObjectName(ad);
            m_form->addWidget(f);
        };
        alan("BASLIK", "baslik", 1);
        alan("ICERIK", "icerik", 5);
        // Dates and modules belong to a stored template only, so both are left out when sending.
        if (!m_durum->gonderimModu()) {
            // one above the other: side by side they are wider than the editor's window
            auto *tarihler = new QVBoxLayout;
            for (const auto &[kolon, baslik] : { std::pair { "BASLANGIC_TARIHI", "baslangic_tarihi" },
                     std::pair { "BITIS_TARIHI", "bitis_tarihi" } }) {
                KwDateTime::Ayarlar t;
                const auto okunan = KavTarih::oku(metin(s.value(L(kolon))));
                // The stored time is turned into local time before its day is taken, as the day
                // can differ near midnight. A date that cannot be read shows today, and the
                // template itself stays unchanged until a day is picked.
                t.value = okunan ? okunan->zaman.toLocalTime().date() : QDate::currentDate();
                t.title = new QLabel(dil(baslik));
                const QString ad = L(kolon);
                t.onChanged = [this, ad](const QVariant &v) { m_durum->tarihSecildi(ad, v); };
                auto *tarih = new KwDateTime(t);
                tarih->setObjectName(ad);
                tarihler->addWidget(tarih);
            }
            m_form->addLayout(tarihler);
        }
        auto *tur = new KwSelectBox(dil("tur"), secilenDilde(m_durum->sabitler().bildirimTurleri), s.value(L("TUR")), L("ID"),
            L("ADI"), [this](const QVariant &v) { m_durum->turSecildi(v); });
        tur->setObjectName(L("TUR"));
        m_form->addWidget(tur);
        if (!m_durum->gonderimModu()) {
            // A member, not a local, because the box is given a pointer to the list and outlives
            // this call.
            m_moduller = BildirimIslemleriPageState::idler(s.value(L("MODUL_JSON_ARRAY")));
            auto *moduller = new KwMultipleSelectBox(dil("moduller"), L("ID"), L("ADI"), nullptr,
                secilenDilde(m_durum->sabitler().bildirimModulleri), &m_moduller,
                [this](const QVariantList &l) { m_durum->modullerSecildi(l); });
            moduller->setObjectName(L("MODUL_JSON_ARRAY"));
            m_form->addWidget(moduller);
        }
    }
    // Both kinds of template have recipients, so this part stands outside the branch. Like
    // m_moduller, the list is a member because the box points to it.
    m_alicilar = BildirimIslemleriPageState::idler(s.value(L("TBX_CLIENT_JSON_ARRAY")));
    auto *alicilar = new KwMultipleSelectBox(dil("bildirim_kullanicilari"), L("ID"), L("CLIENT_NAME"), nullptr,
        m_durum->kullanicilar(), &m_alicilar, [this](const QVariantList &l) { m_durum->kullanicilarSecildi(l); });
    alicilar->setObjectName(L("TBX_CLIENT_JSON_ARRAY"));
    m_form->addWidget(alicilar);
    m_form->addStretch(1);
}
