/*
 * Fetches a customer's yearly summary, adds a period label and a net balance to its rows, and
 * picks the collection rows out of a statement. Request and shaping are separate steps:
 * cariYillikRaporlar() hands back the rows as they came, and the caller passes them through
 * yillikSatirlariHazirla() to get DONEM and NET.
 */
#include "MusteriAnaRaporlarBack.h"

#include "KwKaydedilmemis.h"
#include "musteri_raporlar/MusteriRaporOrtak.h"

using R = MusteriRaporOrtak;

QCoro::Task<MusteriAnaRaporlarBack::YillikCevap> MusteriAnaRaporlarBack::cariYillikRaporlar(QVariantMap cari)
{
    HttpPostSecenekleri secenek;
    secenek.showLoading = true;
    // A customer map without a readable LOGICALREF is sent as -1.
    const KavHttp::Form form { { QStringLiteral("cari_id"),
                                   QString::number(R::tamsayi(cari.value(QStringLiteral("LOGICALREF"))).value_or(-1)) },
        { QStringLiteral("specode2"), QString() } };
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Musteri/CariYillikRapor"), form, secenek);
    // rows under no code are no answer of the service's
    if (cevap.kod() == 99 || cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return YillikCevap { std::nullopt, kwHataNedeni(cevap) };
    QList<QVariantMap> l;
    for (const QVariant &v : cevap.SonucJSON.toList())
        l << v.toMap();
    // An empty list is a success without months, distinct from the nullopt of a failure.
    co_return YillikCevap { l, QString() };
}

// Works on its own copy, so the caller's rows stay unchanged. A row with DEBIT 500 and CREDIT 800
// gets NET -300.
QList<QVariantMap> MusteriAnaRaporlarBack::yillikSatirlariHazirla(QList<QVariantMap> satirlar)
{
    for (QVariantMap &s : satirlar) {
        const auto metin = [&s](const char *alan) {
            const QVariant v = s.value(QLatin1String(alan));
            if (const auto n = R::tamsayi(v))
                return QString::number(*n);
            return R::metin(v);
        };
        s.insert(QStringLiteral("DONEM"), QString(metin("YEAR_") + QLatin1Char('/') + metin("MONTH_")));
        // signed as the statement's running balance and the card's: what the customer owes is positive
        s.insert(QStringLiteral("NET"),
            R::sayi(s.value(QStringLiteral("DEBIT"))) - R::sayi(s.value(QStringLiteral("CREDIT"))));
    }
    return satirlar;
}

bool MusteriAnaRaporlarBack::tahsilatKodu(const QVariant &trCode)
{
    // A row whose TRCODE cannot be read as a number is not counted as a collection.
    const auto k = R::tamsayi(trCode);
    if (!k)
        return false;
    switch (*k) {
    case 1:
    case 61:
    case 62:
    case 70:
    case 4:
    case 5:
    case 20:
        return true;
    default:
        return false;
    }
}

QList<QVariantMap> MusteriAnaRaporlarBack::tahsilatSatirlari(const QList<QVariantMap> &extre)
{
    QList<QVariantMap> l;
    for (const QVariantMap &s : extre)
        if (tahsilatKodu(s.value(QStringLiteral("TRCODE"))))
            l << s;
    return l;
}
