/*
 * Works out which customers are on a day's route and runs the steps behind a tapped or completed
 * customer. For a route, logoRotaListesi fetches the logs, loglariDizinle reduces them to the last
 * day per customer and weekday, rotaCarileri reads the customer cards, and rotaSuz keeps those
 * passing rotaKurali. A tap runs through cariCrmKontrol, which can record a visit, to cariClick
 * and the customer's menu. Completing sends a log and a position, then adds a closing activity to
 * an open visit. The object may be deleted during a wait, so the longer flows check a weak pointer
 * before they use members again.
 */
#include "RotaBack.h"

#include "CrmBack.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwDialogs.h"
#include "M_CLCARD_ROUTE.h"
#include "M_LOG.h"
#include "musteri_liste/MusteriListeBack.h"
#include "Ortak.h"
#include "Static.h"

#include <QWidget>

namespace {

qint64 tamsayi(const QVariant &v, qint64 yoksa)
{
    return KavDeger::tamsayi(v, yoksa);
}

// Sent on its own: the visit and the activity are not waited for.
QCoro::Task<void> ziyaretGonder(QVariantMap ziyaret)
{
    // Lives in this coroutine's own frame, as does the moved-in map, so both last until the
    // request ends although the caller does not wait.
    CrmBack crm;
    co_await crm.ziyaretEkleGuncelle(std::move(ziyaret));
}

QCoro::Task<void> ziyaretDetayGonder(QVariantMap detay)
{
    CrmBack crm;
    co_await crm.ziyaretDetayEkleGuncelle(std::move(detay));
}

// The last-state list of open visits.
QList<qint64> acikZiyaretler()
{
    return { 1 };
}

QVariant satisElemaniRef()
{
    return KavLocalStorage().storagePersonelGetirMapped().value(QStringLiteral("CLIENT_SLSMAN_REF"));
}

// The title and TARIH come from the same moment, so they cannot disagree.
QVariantMap rotaZiyareti(const QVariant &cariRef, const QString &sebep, const QDateTime &t)
{
    return { { L("ID"), -1 }, { L("CARI_ID"), cariRef }, { L("TUR_ID"), 1 }, { L("BASLIK"), RotaBack::rotaBasligi(t) },
        { L("ICERIK"), sebep }, { L("GORUSULEN_YETKILI"), L("- - - - - -") }, { L("GORUSULEN_YETKILI_GSM"), QString() },
        { L("TBX_CLIENT_ID"), satisElemaniRef() }, { L("TARIH"), KavTarih::servisMetni(t) }, { L("ROTA"), L("true") } };
}

QVariantMap kapanisAktivitesi(const QVariant &ziyaretId, const QDateTime &t)
{
    return { { L("ID"), -1 }, { L("ZIYARET_ID"), ziyaretId }, { L("BASLIK"), RotaBack::rotaBasligi(t) },
        { L("ICERIK"), QStringLiteral("Rota işlemi sonlandırıldı.") }, { L("SABLON_ID"), 0 }, { L("DURUM_ID"), 3 },
        { L("TBX_CLIENT_ID"), satisElemaniRef() } };
}

} // namespace

RotaBack::RotaBack(QWidget *context_, QObject *parent)
    : QObject(parent)
    , context(context_)
    , m_musteriListe(std::make_unique<MusteriListeBack>())
{
}

RotaBack::~RotaBack() = default;

// Maps a customer to seven days, one slot per weekday with Monday at 0, each holding the latest
// log day that fell on that weekday. Logs of Monday 4 and Monday 11 March 2024 leave the 11th in
// slot 0, in whichever order they arrive.
RotaBack::LogDizini RotaBack::loglariDizinle(const QVariantList &loglar)
{
    const QString cariKey = QStringLiteral("CARI_ID");
    const QString tarihKey = QStringLiteral("TARIH");
    LogDizini d;
    for (const QVariant &v : loglar) {
        const QVariantMap m = v.toMap();
        const QVariant cari = m.value(cariKey);
        if (KavDeger::bos(cari))
            continue;
        const auto t = KavTarih::oku(m.value(tarihKey).toString());
        if (!t || !t->gecerli())
            continue; // a row without a readable time completes nothing
        // The weekday must be the local one: a log at 22:30 UTC on Sunday is 01:30 on Monday at
        // UTC+3 and belongs in Monday's slot.
        const QDate gun = t->zaman.toLocalTime().date();
        QDate &son = d[tamsayi(cari, -1)][gun.dayOfWeek() - 1];
        if (!son.isValid() || gun > son)
            son = gun;
    }
    return d;
}

namespace {

// The weekday bits of the visiting days as Ortak::orderDays decodes them (bit 0 Monday).
// The customers share a few dozen distinct values, so each is decoded once per route.
class GunCozucu
{
public:
    qint64 bitler(const QVariant &gunler)
    {
        if (!KavJson::tamsayiMi(gunler))
            return coz(gunler); // orderDays reads no other kind of value as days
        // The number itself is the cache key, so equal ORDDAY values share one decoding.
        const qint64 anahtar = gunler.toLongLong();
        const auto it = m_bellek.constFind(anahtar);
        if (it != m_bellek.constEnd())
            return *it;
        return m_bellek[anahtar] = coz(gunler);
    }

private:
    static qint64 coz(const QVariant &gunler)
    {
        qint64 b = 0;
        for (const QVariant &v : Ortak::orderDays(gunler)) {
            const QVariantMap g = v.toMap();
            if (g.value(QStringLiteral("SELECTED")).toBool())
                b |= qint64(1) << (g.value(QStringLiteral("ID")).toInt() - 1);
        }
        return b;
    }

    QHash<qint64, qint64> m_bellek;
};

// A customer is on the route when the viewed weekday is among the visiting days and the last log
// on that same weekday is old enough or absent. Logs of other weekdays play no part: a Tuesday log
// does not take the customer off Wednesday's route.
bool rotaKurali(const QVariantMap &cari, const RotaBack::LogDizini &loglar, const QDateTime &gorulen, GunCozucu &gunler)
{
    const int gun = gorulen.date().dayOfWeek();
    if (!(gunler.bitler(cari.value(QStringLiteral("ORDDAY"))) & (qint64(1) << (gun - 1))))
        return false;
    const auto it = loglar.constFind(tamsayi(cari.value(QStringLiteral("LOGICALREF")), -1));
    if (it == loglar.constEnd())
        return true;
    const QDate sonGun = (*it)[gun - 1];
    if (!sonGun.isValid())
        return true;
    const QDateTime son = sonGun.startOfDay();
    const QVariant f = cari.value(QStringLiteral("CLORDFREQ"));
    // An empty frequency counts as 1 and so takes the weekly branch below.
    const qint64 siklik = KavDeger::bos(f) ? 1 : tamsayi(f, 1);
    // Frequencies above 7 need that many days since the last log. With 14 and a log on 4 March
    // 2024, a view on 11 March at 10:00 asks for a day before 26 February 10:00 and fails; on 18
    // March the limit is 4 March 10:00, and midnight of the 4th passes.
    if (siklik > 7)
        return son < gorulen.addSecs(-siklik * 24 * 3600);
    // Up to 7, a log of the viewed day itself takes the customer off: at 10:00 its midnight is
    // only 10 hours back. One from a week earlier is over 24 hours back and passes. A log later
    // than the viewed moment also keeps the customer off.
    return son < gorulen && son.secsTo(gorulen) > 24 * 3600;
}

} // namespace

// Applies the rule to a single customer with a decoder of its own; for a whole list rotaSuz shares
// one decoder.
bool RotaBack::rotadaMi(const QVariantMap &cari, const LogDizini &loglar, const QDateTime &gorulen)
{
    GunCozucu gunler;
    return rotaKurali(cari, loglar, gorulen, gunler);
}

QList<QVariantMap> RotaBack::rotaSuz(const QList<QVariantMap> &cariler, const LogDizini &loglar, const QDateTime &gorulen)
{
    GunCozucu gunler;
    QList<QVariantMap> l;
    for (const QVariantMap &c : cariler) {
        if (rotaKurali(c, loglar, gorulen, gunler))
            l << c;
    }
    return l;
}

QList<QVariantMap> RotaBack::rotaCarileri() const
{
    // The route and its list need a few of the card's columns; reading every wide card row
    // made each day step slow. A tapped customer's whole card is read in cariClick.
    QStringList kolonlar { L("LOGICALREF"), L("CODE"), L("DEFINITION_"), L("DEFINITION2"), L("DEBIT"),
        L("CREDIT"), L("PAYTOTAL"), L("ORDDAY"), L("CLORDFREQ"), L("ACTIVE"), L("CLCARD_LOCATION") };
    // The configured sort column has to be read as well, or LogoRotaPageState::kolonaGoreSirala
    // would find it missing in every row and sort nothing.
    const QString sira = Static::ayarlarJsonSistem().value(L("ROTA_SIRALAMA_TURU")).toString();
    if (!sira.isEmpty() && !kolonlar.contains(sira))
        kolonlar << sira;
    // Only names of the table's own columns reach the statement.
    const QStringList tablo = m_cariKart.getTableColumns();
    QStringList secilen;
    for (const QString &k : kolonlar)
        if (tablo.contains(k))
            secilen << k;
    // With no known column there is no valid select to build.
    if (secilen.isEmpty())
        return {};
    return m_cariKart
        .execRawQuerySelect(L("select ") + secilen.join(QLatin1Char(',')) + L(" from M_CLCARD where ORDDAY > 0 and ACTIVE = 0"))
        .value_or(QList<QVariantMap>());
}

// Gives nullopt when the logs cannot be read, as opposed to an empty list for a day without
// customers. Going on without logs would put customers already completed back on the route.
QCoro::Task<std::optional<QList<QVariantMap>>> RotaBack::logoRotaListesi(QDateTime gorulen)
{
    QPointer<RotaBack> ben(this);
    QVariantList loglar;
    try {
        BllLog log;
        loglar = co_await log.getLogs(gorulen.date());
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    if (!ben)
        co_return std::nullopt;
    co_return rotaSuz(rotaCarileri(), loglariDizinle(loglar), gorulen);
}

// For 5 March 2024 at 14:07 this gives "Rota (05-03-24 14:07)".
QString RotaBack::rotaBasligi(const QDateTime &zaman)
{
    return L("Rota (") + zaman.toString(L("dd-MM-yy HH:mm")) + L(")");
}

// Looks for an open visit of this customer in the last 24 hours and offers to record one if there
// is none. Saying no still leads to the menu; a failed check does not.
QCoro::Task<void> RotaBack::cariCrmKontrol(QVariantMap cari)
{
    QPointer<RotaBack> ben(this);
    const QDateTime simdi = saat();
    const qint64 cariRef = tamsayi(cari.value(L("LOGICALREF")), -1);
    CrmBack crm;
    const auto acik = co_await crm.crmKayitlariGetir(simdi.addSecs(-24 * 3600), simdi, acikZiyaretler(), cariRef);
    if (!ben || !acik)
        co_return; // the check failed: no menu for this tap
    if (acik->isEmpty()) {
        KwDialogs d;
        const bool evet
            = co_await d.showAlert(context, dil("bilgi"), dil("ziyaret_kaydi_olusturmak_istiyor_musunuz"), true);
        if (!ben)
            co_return;
        if (evet) {
            const QString sebep = co_await d.metinSor(context, dil("bilgi"), dil("Ziyaret sebebi"), 123);
            if (!ben)
                co_return;
            // The clock is read again because the dialogs may have stayed open for a while.
            const QDateTime t = saat();
            // Not awaited, so the menu opens without waiting for the visit to be saved.
            ziyaretGonder(rotaZiyareti(cari.value(L("LOGICALREF")), sebep, t));
        }
    }
    co_await cariClick(cari);
}

QCoro::Task<void> RotaBack::cariClick(QVariantMap cari)
{
    // The route's rows are cut down; the customer's menu works on the whole card.
    const QList<QVariantMap> kart
        = m_cariKart.getAllWithSpecificQuery(L("LOGICALREF = ?"), { cari.value(L("LOGICALREF")) }, false);
    // If the card is not found, the menu gets the short route row instead.
    if (!kart.isEmpty())
        cari = kart.first();
    co_await m_musteriListe->cariClick(context, std::move(cari));
}

QCoro::Task<void> RotaBack::cariRotaTamamla(QVariantMap cari)
{
    QPointer<RotaBack> ben(this);
    KwDialogs d;
    const bool evet = co_await d.showAlert(context, dil("Uyarı"),
        cari.value(L("DEFINITION_")).toString() + QLatin1Char(' ')
            + dil("' carisinin rotası tamamlanacaktır. Onaylıyor musunuz?"),
        true);
    if (!ben || !evet)
        co_return;
    // The log goes out before the visit is looked up, so completing the route does not depend on
    // there being an open visit.
    co_await rotaTamamla(cari);
    if (!ben)
        co_return;
    const QDateTime simdi = saat();
    CrmBack crm;
    const auto acik
        = co_await crm.crmKayitlariGetir(simdi.addSecs(-24 * 3600), simdi, acikZiyaretler(), tamsayi(cari.value(L("LOGICALREF")), -1));
    // A failed look-up or no open visit ends here, with the completion already sent.
    if (!ben || !acik || acik->isEmpty())
        co_return;
    ziyaretDetayGonder(kapanisAktivitesi(acik->first().value(L("ID")), saat()));
}

// Builds the log row of a completed route. It carries the user and the customer; the order,
// product, unit, amount and price fields are set to -1, as a route has none.
QVariantMap RotaBack::rotaLogu(qint64 kullaniciId, const QVariant &cariRef)
{
    M_LOG log;
    log.setDeger(L("PK_ID"), -1);
    log.setDeger(L("KULLANICI_ID"), kullaniciId);
    log.setDeger(L("SIPARIS_ID"), -1);
    log.setDeger(L("CARI_ID"), cariRef);
    log.setDeger(L("URUN_ID"), -1);
    log.setDeger(L("BIRIM_DETAY_ID"), -1);
    log.setDeger(L("MIKTAR"), -1.0);
    log.setDeger(L("FIYAT"), -1.0);
    log.setDeger(L("IS_SYNC"), 0);
    log.setDeger(L("LOG_TURU"), 2);
    return log.toJson();
}

QCoro::Task<void> RotaBack::rotaTamamla(QVariantMap cari)
{
    QPointer<RotaBack> ben(this);
    const QVariant cariRef = cari.value(L("LOGICALREF"));
    {
        BllLog log;
        QList<QVariantMap> loglar;
        loglar << rotaLogu(KavLocalStorage().kullaniciId(), cariRef);
        // Awaited before the position is recorded, so the two are sent in that order.
        co_await log.logKayitlariniGonder(loglar);
    }
    if (!ben)
        co_return;
    BllClientGeoPos konum;
    // The new GUID gives each completion a document name of its own.
    co_await konum.konumEkleBelgeIslemi(tamsayi(cariRef, -1), L("Rota-") + Ortak::createGuid(), 3, -2, -1, 4);
}

QCoro::Task<QVariantList> RotaBack::rotaListesiOlustur()
{
    // Goes through JSON text and back to get plain variants; text that does not parse to a list
    // gives an empty one.
    co_return KavJson::parse(M_CLCARD_ROUTE::haritaListesi(m_cariRota.getAll()).toUtf8()).toList();
}

QCoro::Task<void> RotaBack::gecmisRotalariTemizle()
{
    m_tamamlanan.deleteAll();
    // The delete has already run by now; co_return makes the function a coroutine, so callers can
    // await it like the others.
    co_return;
}
