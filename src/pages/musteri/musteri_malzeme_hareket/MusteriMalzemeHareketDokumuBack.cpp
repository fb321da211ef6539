/*
 * Asks the service for one customer's material movements and turns the returned rows into display
 * texts. The constructor fixes the customer, the kind and a date range, istekAlanlari packs them
 * with the search text into a request, and malzemeHareketDokumuGetir stores the answered list. The
 * static functions keep no state: they build headings, and cells from the row they are given, so a
 * heading list has to match its cell list in order and length.
 */
#include "MusteriMalzemeHareketDokumuBack.h"

#include "KavTarih.h"
#include "Ortak.h"
#include "Static.h"

namespace {
QString metin(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// A missing value counts as 0, so an incomplete row still adds up.
double sayi(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? 0.0 : Ortak::inputFormatMoney(v);
}

// Keys of the month amounts in a kind 6 row, in the same order as the month headings of
// aylikBasliklar.
const char *const aylar[]
    = { "OCAK", "SUBAT", "MART", "NISAN", "MAYIS", "HAZIRAN", "TEMMUZ", "AGUSTOS", "EYLUL", "EKIM", "KASIM", "ARALIK" };
} // namespace

MusteriMalzemeHareketDokumuBack::MusteriMalzemeHareketDokumuBack(QVariantMap cari, int tur)
    : m_cari(std::move(cari))
    , m_tur(tur)
    , m_tarih2(QDateTime::currentDateTime())
{
    // 31536000 s is 365 days of 86400 s, so a range that holds a leap day starts one calendar day
    // later: 2024-03-01 goes back to 2023-03-02. Set in the body because m_tarih1 is declared
    // before m_tarih2 and would be initialised first.
    m_tarih1 = m_tarih2.addSecs(-31536000);
}

KavHttp::Form MusteriMalzemeHareketDokumuBack::istekAlanlari(const QString &aranan) const
{
    return { { QStringLiteral("cari_id"), metin(m_cari.value(QStringLiteral("LOGICALREF"))) },
        { QStringLiteral("satir_sayisi"), QStringLiteral("9999999") },
        { QStringLiteral("islem_turu"), QString::number(m_tur) },
        { QStringLiteral("altGrupTake"), QStringLiteral("9999999") }, { QStringLiteral("aranan"), aranan },
        { QStringLiteral("tarih1"), KavTarih::servisMetni(m_tarih1) }, { QStringLiteral("tarih2"), KavTarih::servisMetni(m_tarih2) } };
}

QCoro::Task<bool> MusteriMalzemeHareketDokumuBack::malzemeHareketDokumuGetir(QString aranan)
{
    const IslemSonucu cevap
        = co_await m_http.httpPost(QStringLiteral("/Musteri/MusteriBazliSonIslemler"), istekAlanlari(aranan));
    // Without a list the old rows stay and the caller gets false. An empty list is a valid answer:
    // it clears the rows and returns true.
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return false;
    m_satirlar = cevap.SonucJSON.toList();
    co_return true;
}

// Sums the DETAILS lines: 2 at 10 and 3 at 20 give quantity 5 and value 2 * 10 + 3 * 20 = 80,
// before any discount. An item without lines shows 0 for both.
QString MusteriMalzemeHareketDokumuBack::satirBasligi(const QVariantMap &satir)
{
    double miktar = 0;
    double deger = 0;
    for (const QVariant &v : satir.value(QStringLiteral("DETAILS")).toList()) {
        const QVariantMap h = v.toMap();
        const double m = sayi(h.value(QStringLiteral("AMOUNT")));
        miktar += m;
        deger += sayi(h.value(QStringLiteral("PRICE"))) * m;
    }
    return metin(satir.value(QStringLiteral("NAME"))) + QStringLiteral("  (") + Ortak::formatMoney(miktar)
        + QStringLiteral(" - ") + metin(satir.value(QStringLiteral("UNITLINE_NAME"))) + QStringLiteral(")  (")
        + Ortak::formatMoney(deger) + QLatin1Char(')');
}

QStringList MusteriMalzemeHareketDokumuBack::detayBasliklari()
{
    return { Static::getLangData(QStringLiteral("tarih")),
        Static::getLangData(QStringLiteral("miktar")) + QStringLiteral("/")
            + Static::getLangData(QStringLiteral("fiyat")),
        Static::getLangData(QStringLiteral("indirim")), Static::getLangData(QStringLiteral("indirimli_fiyat")),
        Static::getLangData(QStringLiteral("genel_toplam")) };
}

// Cells in the order of detayBasliklari. DISCOUNT is a percentage: 4 pieces at 50 with 10 give a
// discounted price of 50 * (1 - 10 / 100) = 45 and a total of 180. A date that does not read
// leaves its cell empty.
QStringList MusteriMalzemeHareketDokumuBack::detayHucreleri(const QVariantMap &h)
{
    const double miktar = sayi(h.value(QStringLiteral("AMOUNT")));
    const double fiyat = sayi(h.value(QStringLiteral("PRICE")));
    const double indirim = sayi(h.value(QStringLiteral("DISCOUNT")));
    const double indirimli = fiyat * (1 - indirim / 100);
    const auto tarih = KavTarih::oku(metin(h.value(QStringLiteral("DATE_"))));
    return { tarih ? Ortak::tarihGoster(tarih->zaman) : QString(),
        Ortak::formatMoney(miktar) + QStringLiteral(" x ") + Ortak::formatMoney(fiyat),
        QStringLiteral("%") + Ortak::formatMoney(indirim), Ortak::formatMoney(indirimli),
        Ortak::formatMoney(indirimli * miktar) };
}

QStringList MusteriMalzemeHareketDokumuBack::aylikBasliklar()
{
    QStringList l { Static::getLangData(QStringLiteral("aciklama")) + QStringLiteral("/")
        + Static::getLangData(QStringLiteral("bitim")) };
    l << Static::getLangData(QStringLiteral("ocak")) << Static::getLangData(QStringLiteral("subat"))
      << Static::getLangData(QStringLiteral("mart")) << Static::getLangData(QStringLiteral("nisan"))
      << Static::getLangData(QStringLiteral("mayis")) << Static::getLangData(QStringLiteral("haziran"))
      << Static::getLangData(QStringLiteral("temmuz")) << Static::getLangData(QStringLiteral("agustos"))
      << Static::getLangData(QStringLiteral("eylul")) << Static::getLangData(QStringLiteral("ekim"))
      << Static::getLangData(QStringLiteral("kasim")) << Static::getLangData(QStringLiteral("aralik"))
      << Static::getLangData(QStringLiteral("toplam"));
    return l;
}

// Gives 14 cells like aylikBasliklar: the item, twelve months and the total. The total is the
// row's own AY_TOPLAMLARI, not a sum made here, and it must stay last because the page highlights
// the last cell.
QStringList MusteriMalzemeHareketDokumuBack::aylikHucreler(const QVariantMap &satir)
{
    QStringList l { metin(satir.value(QStringLiteral("NAME"))) + QStringLiteral(" / ")
        + metin(satir.value(QStringLiteral("UNITLINE_NAME"))) };
    for (const char *ay : aylar)
        l << Ortak::formatMoney(satir.value(QLatin1String(ay)));
    l << Ortak::formatMoney(satir.value(QStringLiteral("AY_TOPLAMLARI")));
    return l;
}
