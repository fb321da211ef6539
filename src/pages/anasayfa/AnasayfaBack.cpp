/*
 * Feeds the home page: builds the menu entries and their tabs, counts unsent records for the
 * badges and drives the automatic synchronisation. One process-wide timer calls gonderAlCallBack
 * on the page constructed last. That runs the synchronisation when its conditions hold, then
 * bekleyenGonderilmeyenFisler recounts and ends in sayfalariAyarla, which rebuilds the menus and
 * emits degisti. sekmeGirisleri and rozetSayisi answer from the lists and counts stored by then.
 * Exceptions from reading the menu records and counts are swallowed, so a failed read does not
 * keep the menus from being rebuilt.
 */
#include "AnasayfaBack.h"

#include "BaseRepository.h"
#include "BekleyenSatirlar.h"
#include "KavTarih.h"
#include "Static.h"
#include "Yetki.h"

#include <QDateTime>
#include <QTimer>
#include <exception>

namespace {

// Points at the page constructed last. QPointer turns null by itself when that page is destroyed,
// so a later tick finds nothing to call instead of a dangling pointer.
QPointer<AnasayfaBack> &gecerliRef()
{
    static QPointer<AnasayfaBack> p;
    return p;
}

// Builds an entry with the same keys that sayfalariAyarla reads from stored menu records. These
// entries do not pass through ikonVar, so they are listed whatever icon name they carry.
QVariantMap giris(qint64 id, const QString &ikon, const QString &ad, const QString &bilesen)
{
    return { { QStringLiteral("PAGE_ID"), id }, { QStringLiteral("PAGE_ION_ICON"), ikon },
        { QStringLiteral("PAGE_FA_ICON"), QVariant() }, { QStringLiteral("PAGE_NAME"), ad },
        { QStringLiteral("PAGE_COMPONENT"), bilesen } };
}

bool ikonVar(const QVariant &anahtar)
{
    return !anahtar.isNull() && Static::myIcons().contains(anahtar.toString());
}

// Membership here decides only which tab an entry belongs to; the display order follows menuler. A
// component missing from both fixed lists appears in neither of those tabs, even when menuler
// holds it.
const QStringList &sekme1()
{
    static const QStringList l { QStringLiteral("MusteriListePage"), QStringLiteral("StokListePage"),
        QStringLiteral("DepoStoklariPage"), QStringLiteral("SyncPage"), QStringLiteral("AyarlarPage"),
        QStringLiteral("RotaPage"), QStringLiteral("SayimIslemleriPage"), QStringLiteral("SiparisOnaylamaPage"),
        QStringLiteral("PerakendeIslemleriPage"), QStringLiteral("UretimAnaSayfaPage"),
        QStringLiteral("ZiyaretAnasayfaPage"), QStringLiteral("SevkIslemleriPage"), QStringLiteral("MarketPage"),
        QStringLiteral("AnaRaporlarPage"), QStringLiteral("GunSonuPage"), QStringLiteral("YonetimKisayollarPage"),
        QStringLiteral("TupGazIslemAnasayfaPage"), QStringLiteral("girisPage"), QStringLiteral("bildirimPage"),
        QStringLiteral("AjandaPage"), QStringLiteral("SevkVeDagitimPage"), QStringLiteral("DigerMalzemeFisleriPage") };
    return l;
}

const QStringList &sekme2()
{
    static const QStringList l { QStringLiteral("SiparislerPage"), QStringLiteral("IrsaliyelerPage"),
        QStringLiteral("FaturalarPage"), QStringLiteral("TahsilatlarPage"), QStringLiteral("TekliflerPage"),
        QStringLiteral("BelgeNumaralandirmaPage"), QStringLiteral("MalzemeYonetimFisleriPage"),
        QStringLiteral("BekleyenFislerPage"), QStringLiteral("TalepFisleriPage"), QStringLiteral("HataliFislerPage"),
        QStringLiteral("RestLogKayitlari") };
    return l;
}

QVariantList listele(const QStringList &l)
{
    QVariantList v;
    for (const QString &s : l)
        v << s;
    return v;
}

} // namespace

AnasayfaBack::AnasayfaBack(QObject *parent)
    : QObject(parent)
{
    gecerliRef() = this;
    zamanlayiciKur();
}

AnasayfaBack::~AnasayfaBack() = default;

AnasayfaBack *AnasayfaBack::gecerli()
{
    return gecerliRef();
}

void AnasayfaBack::zamanlayiciKur()
{
    // Held by reference so that the assignment below fills the shared pointer. A later page finds
    // it set and returns without reading SYNC_TIMER again.
    QTimer *&t = otomatikSenkronZamanlayici();
    if (t)
        return;
    const QVariant v = Static::ayarlarJson().value(QStringLiteral("SYNC_TIMER"));
    bool sayi = false;
    const double saniye = v.toDouble(&sayi);
    // SYNC_TIMER is in seconds and loses its fraction; a missing, non-numeric or below-one value
    // falls back to 20. So 45.7 gives 45000 ms, while 0.5 gives 20000 ms.
    const int aralik = (sayi && saniye >= 1) ? int(saniye) : 20;
    // One timer for the life of the process; each tick goes to the page shown then.
    t = new QTimer(QCoreApplication::instance());
    t->setInterval(aralik * 1000);
    // The page is looked up at each tick rather than captured, because the timer outlives the page
    // that created it. The returned task is dropped: QCoro starts it at once and it runs on
    // without an owner.
    QObject::connect(t, &QTimer::timeout, [] {
        if (AnasayfaBack *b = gecerliRef())
            b->gonderAlCallBack();
    });
    t->start();
}

bool AnasayfaBack::otoSync()
{
    const QVariant v = Static::ayarlarJson().value(QStringLiteral("OTO_SYNC"));
    // Only a real boolean true switches the automatic pass on; the text "true" or the number 1
    // counts as off.
    return v.typeId() == QMetaType::Bool && v.toBool();
}

// Rebuilds sekmeler and menuler from scratch. If the stored menu or the dynamic pages cannot be
// read, that part counts as empty and the fixed entries are still offered.
void AnasayfaBack::sayfalariAyarla()
{
    sekmeler.clear();
    QVariantList kayitlar;
    try {
        kayitlar = Yetki().anaMenuListesi();
    } catch (const std::exception &) {
    }
    bool rotaVar = false;
    QVariantList yeni;
    for (const QVariant &v : kayitlar) {
        const QVariantMap m = v.toMap();
        // Noted before the icon test, so the AjandaPage entry is added even when the RotaPage
        // record itself is dropped for want of a known icon.
        if (m.value(QStringLiteral("PAGE_COMPONENT")).toString() == QLatin1String("RotaPage"))
            rotaVar = true;
        if (ikonVar(m.value(QStringLiteral("PAGE_ION_ICON"))) || ikonVar(m.value(QStringLiteral("PAGE_FA_ICON"))))
            yeni << m;
    }
    if (rotaVar)
        yeni << giris(-101, QStringLiteral("calendar"), QStringLiteral("Ajanda"), QStringLiteral("AjandaPage"));
    yeni << giris(-103, QStringLiteral("document_scanner"), QStringLiteral("Diğer Malzeme Fişleri"),
        QStringLiteral("MalzemeYonetimFisleriPage"));
    yeni << giris(-100, QStringLiteral("bildirim"), QStringLiteral("Bildirimler"), QStringLiteral("bildirimPage"));
    yeni << giris(-99, QStringLiteral("cikis"), QStringLiteral("Çıkış"), QStringLiteral("girisPage"));
    yeni << giris(
        -98, QStringLiteral("numaralandirma"), QStringLiteral("Numarala"), QStringLiteral("BelgeNumaralandirmaPage"));
    yeni << giris(
        -97, QStringLiteral("fa fa-watch"), QStringLiteral("Bekleyen fişler"), QStringLiteral("BekleyenFislerPage"));
    yeni << giris(-96, QStringLiteral("error"), QStringLiteral("Hatalı Fişler"), QStringLiteral("HataliFislerPage"));
    if (Static::ayarlarJsonSistem().value(QStringLiteral("LOGO_MODEL")).toLongLong() == 2)
        yeni << giris(
            -95, QStringLiteral("error"), QStringLiteral("Rest Log Kayıtları"), QStringLiteral("RestLogKayitlari"));

    sekmeler << QVariantMap { { QStringLiteral("ID"), 1 }, { QStringLiteral("NAME"), QStringLiteral("İşlemler") },
        { QStringLiteral("ITEMS"), listele(sekme1()) } };
    // ROZET is a copy of the total at this moment, so the counts have to be updated before this
    // method runs; a later change does not reach the tab.
    sekmeler << QVariantMap { { QStringLiteral("ID"), 2 }, { QStringLiteral("NAME"), QStringLiteral("Fişler") },
        { QStringLiteral("ROZET"), fislerRozetSayisi }, { QStringLiteral("ITEMS"), listele(sekme2()) } };

    QList<QVariantMap> dinamik;
    try {
        dinamik = BaseRepository(QStringLiteral("M_DYN_PAGE")).getAll({}, std::nullopt, false);
    } catch (const std::exception &) {
    }
    // The third tab exists only when there are dynamic pages. Their entries all share the
    // component DYNAMIC_PAGE, so ITEMS holds their IDs here instead of component names, and
    // sekmeGirisleri relies on that difference.
    if (!dinamik.isEmpty()) {
        QVariantList idler;
        for (const QVariantMap &d : dinamik) {
            idler << d.value(QStringLiteral("ID"));
            yeni << QVariantMap { { QStringLiteral("PAGE_ID"), d.value(QStringLiteral("ID")) },
                { QStringLiteral("PAGE_ION_ICON"), QVariant() }, { QStringLiteral("PAGE_FA_ICON"), QVariant() },
                { QStringLiteral("PAGE_NAME"), d.value(QStringLiteral("PAGE_NAME")) },
                { QStringLiteral("PAGE_COMPONENT"), QStringLiteral("DYNAMIC_PAGE") } };
        }
        sekmeler << QVariantMap { { QStringLiteral("ID"), 3 },
            { QStringLiteral("NAME"), QStringLiteral("DYNAMIC_PAGE") }, { QStringLiteral("ITEMS"), idler } };
    }
    menuler = yeni;
    Q_EMIT degisti();
}

QVariantList AnasayfaBack::sekmeGirisleri(const QVariantMap &sekme) const
{
    const QVariantList items = sekme.value(QStringLiteral("ITEMS")).toList();
    const bool idIle = sekme.value(QStringLiteral("ID")).toInt() == 3;
    QVariantList sonuc;
    for (const QVariant &v : menuler) {
        const QVariantMap m = v.toMap();
        if (idIle) {
            // PAGE_ID alone is not enough: a stored menu record may carry the same number as a
            // dynamic page, and this test keeps it out of the third tab.
            if (m.value(QStringLiteral("PAGE_COMPONENT")).toString() != QLatin1String("DYNAMIC_PAGE"))
                continue;
            for (const QVariant &id : items) {
                if (id.toLongLong() == m.value(QStringLiteral("PAGE_ID")).toLongLong()) {
                    sonuc << m;
                    // Stops at the first match, so an ID repeated in ITEMS does not list the same
                    // entry twice.
                    break;
                }
            }
        } else if (items.contains(m.value(QStringLiteral("PAGE_COMPONENT")).toString())) {
            sonuc << m;
        }
    }
    return sonuc;
}

int AnasayfaBack::rozetSayisi(const QString &pageComponent) const
{
    if (pageComponent == QLatin1String("BekleyenFislerPage"))
        return bekleyenFisSayisi;
    if (pageComponent == QLatin1String("SiparislerPage"))
        return gonderilmeyenSiparisSayisi;
    if (pageComponent == QLatin1String("IrsaliyelerPage"))
        return gonderilmeyenIrsaliyeSayisi;
    if (pageComponent == QLatin1String("FaturalarPage"))
        return gonderilmeyenFaturaSayisi;
    if (pageComponent == QLatin1String("TahsilatlarPage"))
        return gonderilmeyenTahsilatSayisi;
    if (pageComponent == QLatin1String("HataliFislerPage"))
        return hataliFisSayisi;
    return 0;
}

QCoro::Task<void> AnasayfaBack::gonderAlCallBack()
{
    // The page can be destroyed while the synchronisation is awaited; this guard tells afterwards
    // whether the recount may still touch the object.
    QPointer<AnasayfaBack> ben(this);
    try {
        const QVariantMap personel = m_localStorage.storagePersonelGetirMapped();
        QString adres;
        // A failed read leaves the address empty, which skips the synchronisation but still lets
        // the recount below run.
        try {
            adres = m_localStorage.storageServisBilgisiGetirMapped().value(QStringLiteral("Adres")).toString();
        } catch (const std::exception &) {
        }
        if (personel.value(QStringLiteral("ID")).toLongLong() > 0 && !adres.isEmpty() && otoSync())
            co_await m_sync.gonderAl();
    } catch (const std::exception &) {
    }
    if (ben)
        bekleyenGonderilmeyenFisler();
}

void AnasayfaBack::bekleyenGonderilmeyenFisler()
{
    // A failing step keeps the counts reached so far; the menus are rebuilt all the same.
    try {
        // The view comes with the synchronisation's preparation; without it the other
        // counts still go on.
        try {
            // the customers of document entry's drafts, as the pending list groups them
            const BekleyenSatirlar::Kosul k
                = BekleyenSatirlar::belgeKosulu(BekleyenSatirlar::sabitKimlik(BekleyenTur::Belge), std::nullopt);
            // Counts customers, not lines: five draft lines spread over two customers give 2. The
            // condition's SQL and its bound values come as a pair from BekleyenSatirlar and must
            // be passed together.
            const auto gruplar = BaseRepository(QStringLiteral("VW_ORDER_LINE"))
                                     .execRawQuerySelect(QStringLiteral("SELECT COUNT(DISTINCT CLIENTREF) AS SAYI FROM "
                                                                        "VW_ORDER_LINE WHERE PK_ID IN (SELECT PK_ID FROM "
                                                                        "M_ORDER_LINE WHERE ")
                                             + k.sql + QLatin1Char(')'),
                                         k.degerler);
            if (gruplar && !gruplar->isEmpty())
                bekleyenFisSayisi = gruplar->first().value(QStringLiteral("SAYI")).toInt();
        } catch (const std::exception &) {
        }

        const int tahsilat = int(BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT"))
                                     .getAll({ { QStringLiteral("IS_SYNC"), qint64(0) } })
                                     .size());
        const QList<QVariantMap> basliklar
            = BaseRepository(QStringLiteral("M_ORDER_FICHE")).getAll({ { QStringLiteral("IS_SYNC"), qint64(0) } });
        int siparis = 0, fatura = 0, irsaliye = 0;
        for (const QVariantMap &b : basliklar) {
            // Other M_TYPE values get no counter of their own, yet they stay in basliklar.size()
            // and so in the total badge.
            switch (b.value(QStringLiteral("M_TYPE")).toInt()) {
            case 1:
                ++siparis;
                break;
            case 2:
                ++fatura;
                break;
            case 3:
                ++irsaliye;
                break;
            default:
                break;
            }
        }
        // NULL needs its own test, because in SQL NULL NOT IN (0, 1) is not true and such rows
        // would go uncounted.
        const auto hatali = BaseRepository(QStringLiteral("M_ORDER_FICHE"))
                                .execRawQuerySelect(QStringLiteral("SELECT COUNT(*) AS SAYI FROM M_ORDER_FICHE WHERE "
                                                                   "IS_SYNC IS NULL OR IS_SYNC NOT IN (0, 1)"));
        // Assigned only after the queries above have succeeded, so a failure leaves these counts
        // at their previous values together. bekleyenFisSayisi is stored earlier and may already
        // be newer.
        gonderilmeyenTahsilatSayisi = tahsilat;
        gonderilmeyenSiparisSayisi = siparis;
        gonderilmeyenIrsaliyeSayisi = irsaliye;
        gonderilmeyenFaturaSayisi = fatura;
        hataliFisSayisi = (hatali && !hatali->isEmpty()) ? hatali->first().value(QStringLiteral("SAYI")).toInt() : 0;
        // With 2 pending customers, 3 unsent collections and 4 unsent headers the badge shows 9.
        // The failed documents in hataliFisSayisi are not part of it.
        fislerRozetSayisi = bekleyenFisSayisi + tahsilat + int(basliklar.size());
    } catch (const std::exception &) {
    }
    sayfalariAyarla();
}

void AnasayfaBack::cikisYap()
{
    // The bearer token stays: it belongs to the installation's service account, which the
    // login page's "clear data" still needs with nobody signed in.
    for (const char *anahtar : { "personel", "yetki" })
        m_localStorage.setLocalStorageString(QString::fromLatin1(anahtar), QString());
}

// Exactly 60 is still shown in seconds; above that, minutes are rounded down and there is no hour
// unit. So 61 and 119 both give 1 minute, and 7200 gives 120.
QString AnasayfaBack::gecenSureMetni(qint64 saniye)
{
    if (saniye <= 60)
        return QString::number(saniye) + QLatin1Char(' ') + Static::getLangData(QStringLiteral("saniye_kisa"));
    return QString::number(saniye / 60) + QLatin1Char(' ') + Static::getLangData(QStringLiteral("dakika_kisa"));
}

// Returns seconds. Zero also stands for a missing or unreadable stamp, and a stamp later than the
// current clock is raised to 0 instead of giving a negative age.
qint64 AnasayfaBack::sonSenkrondanBeri()
{
    const auto t = KavTarih::oku(KavLocalStorage().getLocalStorage(QStringLiteral("SonSenkronZamani")));
    if (!t || !t->gecerli())
        return 0;
    return qMax<qint64>(0, t->zaman.secsTo(QDateTime::currentDateTime()));
}
