/*
 * Turns the screens' requests into form posts and the answers into rows. Each call builds its
 * whole form first, using the stored user data and warehouses where needed, then waits for the
 * service and checks the shape of the payload. An answer of the wrong shape gives nullopt, which
 * callers must tell apart from an empty list, a valid answer without rows. Approval is the
 * exception: it hands back the service's result as it came.
 */
#include "SevkIslemleriBack.h"

#include "BaseRepository.h"
#include "KavDeger.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavTarih.h"

using namespace KavDeger;

namespace {

// Form fields are plain text, so a list of numbers travels as a JSON array; 7 and 8 become an
// array of two numbers, and an empty list an empty array.
QString jsonDizi(const QList<qint64> &l)
{
    QVariantList v;
    for (qint64 n : l)
        v << n;
    return QString::fromUtf8(KavJson::yaz(v));
}

} // namespace

// All or nothing: if the second of three rows is not a map, the first is dropped too, so a caller
// never works on part of a list.
std::optional<QList<QVariantMap>> SevkIslemleriBack::satirlar(const QVariant &sonucJson)
{
    if (sonucJson.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<QVariantMap> l;
    for (const QVariant &v : sonucJson.toList()) {
        if (v.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        l << v.toMap();
    }
    return l;
}

QList<qint64> SevkIslemleriBack::yetkiliDepoNumaralari() const
{
    QList<qint64> l;
    if (tamsayi(m_localStorage.storagePersonelGetirMapped().value(L("AUTH_ID"))) != 3)
        return l;
    for (const QVariantMap &d : m_depo.yetkiliDepolariGetir())
        l << tamsayi(d.value(L("NR")));
    return l;
}

QString SevkIslemleriBack::sonrakiOzelKod(const QString &specode)
{
    if (specode == QLatin1String("WEB"))
        return L("HAZIR");
    if (specode == QLatin1String("HAZIR"))
        return L("OK");
    return specode;
}

// The arguments are taken by value because the coroutine is suspended while it waits, and
// references to the caller's objects could be dead by then. Members are read only while the form
// is built; after the wait the code uses locals alone.
QCoro::Task<std::optional<QList<QVariantMap>>> SevkIslemleriBack::getLogoSiparisleri(
    QDateTime tarih1, QDateTime tarih2, QString aranan)
{
    const KavHttp::Form form { { L("tarih1"), KavTarih::servisMetni(tarih1) },
        { L("tarih2"), KavTarih::servisMetni(tarih2) }, { L("aranan"), aranan }, { L("slsman_ref"), L("-1") },
        { L("status"), L("4") }, { L("specode"), QString() }, { L("cari_id"), L("-1") }, { L("skip"), L("0") },
        { L("take"), L("1000") }, { L("yetkiliDepoIdArray"), jsonDizi(yetkiliDepoNumaralari()) } };
    // the call may outlive the screen's object
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Belge/LogoSiparisListesi"), form);
    co_return satirlar(s.SonucJSON);
}

QCoro::Task<std::optional<QList<QVariantMap>>> SevkIslemleriBack::getLogoFisleri(QDateTime tarih1, QString aranan,
    qint64 belgeTuru, std::optional<QDateTime> tarih2, std::optional<QList<qint64>> trCodeList)
{
    const QDateTime bitis = tarih2.value_or(QDateTime::currentDateTime());
    // The default applies only when no list is given. An empty list passed on purpose is sent as
    // empty, not as 7 and 8.
    const QList<qint64> kodlar = trCodeList ? *trCodeList : QList<qint64> { 7, 8 };
    const KavHttp::Form form { { L("tarih1"), KavTarih::servisMetni(tarih1) },
        { L("tarih2"), KavTarih::servisMetni(bitis) }, { L("aranan"), aranan },
        { L("trCodeArray"), jsonDizi(kodlar) },
        { L("take"), QString::number(BaseRepository(L("M_ORDER_FICHE")).listAmount()) }, { L("skip"), L("0") },
        { L("cari_id"), L("-1") }, { L("slsman_ref"), L("-1") }, { L("specode"), QString() },
        { L("belge_turu"), QString::number(belgeTuru) } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Belge/LogoStokFisListesi"), form);
    co_return satirlar(s.SonucJSON);
}

QCoro::Task<std::optional<QList<QVariantMap>>> SevkIslemleriBack::getSiparisDetaylari(qint64 siparisRef)
{
    const KavHttp::Form form { { L("orfiche_ref"), QString::number(siparisRef) } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Belge/LogoSiparisDetaylari"), form);
    std::optional<QList<QVariantMap>> l = satirlar(s.SonucJSON);
    // Filtering needs a list, so nullopt passes through untouched.
    if (l)
        l->removeIf([](const QVariantMap &m) { return tamsayi(m.value(L("LINETYPE"))) == 2; });
    co_return l;
}

QCoro::Task<std::optional<QVariantMap>> SevkIslemleriBack::getCari(qint64 cariRef)
{
    const KavHttp::Form form { { L("cari_id"), QString::number(cariRef) } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Musteri/CariGetirID"), form);
    // The order of the tests matters: first() may be called only once the payload is known to be a
    // list with something in it. Further entries after the first are ignored.
    if (s.kod() != 1 || s.SonucJSON.typeId() != QMetaType::QVariantList || s.SonucJSON.toList().isEmpty()
        || s.SonucJSON.toList().first().typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return s.SonucJSON.toList().first().toMap();
}

QCoro::Task<IslemSonucu> SevkIslemleriBack::setLogoStokFisOnay(qint64 tur, qint64 fisRef, QString specode,
    QString aciklama1, QString aciklama2, QString aciklama3, qint64 kalemAktarimiYapilacak)
{
    const QString ref = QString::number(fisRef);
    // Only tur 1 converts the slip to an invoice; other values go to the check address. Both get
    // the same fields, with the slip's reference under two names.
    const QString yol = tur == 1 ? L("/Belge/LogoIrsaliyedenFaturayaDonustur") : L("/Belge/StokFisKontrol");
    // Callers pass the slip's present specode, not the one they want: sonrakiOzelKod() moves it on
    // here, so "WEB" is sent as "HAZIR". Passing an already advanced code would skip a step.
    const KavHttp::Form form { { L("stok_fis_id"), ref }, { L("logicalref"), ref },
        { L("islemTuru"), QString::number(tur) }, { L("specode"), sonrakiOzelKod(specode) },
        { L("docode"), m_localStorage.storagePersonelGetirMapped().value(L("SLSMAN_USERNAME")).toString() },
        { L("aciklama"), aciklama1 }, { L("aciklama2"), aciklama2 }, { L("aciklama3"), aciklama3 },
        { L("kalemAktarimiYapilacak"), QString::number(kalemAktarimiYapilacak) } };
    KavHttp http;
    co_return co_await http.httpPost(yol, form);
}
