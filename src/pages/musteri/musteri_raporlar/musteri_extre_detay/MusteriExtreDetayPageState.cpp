/*
 * Turns a movement's transaction code into a service request and the answer into a table ready to
 * show. The code selects the kind of document, which fixes the path, the form field and the
 * columns; cheque rolls, orders and stock slips are plain lists, while an invoice is a map with a
 * header and lines that need computed prices and totals. initState has to run before the request,
 * because it builds the firm and period text sent along. An answer of the wrong shape or an amount
 * that does not parse ends in an exception, so the caller never receives a half-filled table.
 */
#include "MusteriExtreDetayPageState.h"

#include "BllDovizCins.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KwKaydedilmemis.h"
#include "Static.h"
#include "musteri_raporlar/MusteriRaporOrtak.h"

namespace {

using R = MusteriRaporOrtak;

// Reads an amount strictly: missing or null counts as 0, a number is taken as it is, and text may
// use a comma or a point as decimal mark. "12,5" gives 12.5, but "1.234,50" becomes "1.234.50",
// which does not parse and throws, as does an empty text.
double tutar(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (KavJson::sayiMi(v))
        return v.toDouble();
    bool ok = false;
    QString s = v.toString().trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    const double d = s.toDouble(&ok);
    if (!ok)
        throw KavHata(QStringLiteral("Tutar okunamadı: ") + v.toString());
    return d;
}

// Looks up the column titles in the order given; that order must match the key list passed to
// metinler for the same table.
QStringList diller(std::initializer_list<const char *> anahtarlar)
{
    QStringList l;
    for (const char *a : anahtarlar)
        l << Static::getLangData(QString::fromUtf8(a));
    return l;
}

QStringList metinler(std::initializer_list<const char *> anahtarlar)
{
    QStringList l;
    for (const char *a : anahtarlar)
        l << QString::fromUtf8(a);
    return l;
}

QString para(double d)
{
    return Ortak::formatMoney(d);
}

} // namespace

MusteriExtreDetayPageState::MusteriExtreDetayPageState(
    qint64 ref, qint64 kod, std::optional<QVariantMap> c, std::optional<QVariantMap> p)
    : kaynakRef(ref)
    , trCode(kod)
    , cari(std::move(c))
    , periyot(std::move(p))
{
}

// FIRMNR 1 and NR 2 give "001_02". The widths are minimums, so longer numbers are not cut, and a
// number that does not read counts as 0. Without a period the text stays empty and is sent that
// way.
void MusteriExtreDetayPageState::initState()
{
    if (!periyot)
        return;
    firmaDonemBilgi
        = QStringLiteral("%1_%2")
              .arg(R::tamsayi(periyot->value(QStringLiteral("FIRMNR"))).value_or(0), 3, 10, QLatin1Char('0'))
              .arg(R::tamsayi(periyot->value(QStringLiteral("NR"))).value_or(0), 2, 10, QLatin1Char('0'));
}

// The ranges do not overlap, so the order of the tests is free. Code 38 asks for an invoice by
// fatura_id, and any negative code is treated as an order. Codes outside the ranges, such as 0 or
// 20, return Tur::bos with an empty path, on which the caller sends no request.
MusteriExtreDetayPageState::Istek MusteriExtreDetayPageState::istekSec(qint64 k)
{
    if (k >= 30 && k <= 40)
        return { Tur::fatura, QStringLiteral("/Malzeme/StokHareket_FaturaID"), QStringLiteral("fatura_id") };
    if (k >= 61 && k <= 64)
        return { Tur::cekSenet, QStringLiteral("/Raporlar/CekSenetHareketleri_ByRollRef"), QStringLiteral("rollref") };
    if (k < 0 || k == 81 || k == 82)
        return { Tur::siparis, QStringLiteral("/Belge/LogoSiparisDetaylari"), QStringLiteral("orfiche_ref") };
    if (k >= 1 && k <= 10)
        return { Tur::stokFis, QStringLiteral("/Belge/LogoStokFisHareketleri"), QStringLiteral("stok_fis_id") };
    return {};
}

// The result is HTML, so the firm's and the customer's values are escaped before they are joined
// in.
QString MusteriExtreDetayPageState::baslikMetni() const
{
    if (!cari)
        return QString();
    return QStringLiteral("<h5 class='text-center'>") + Static::getLangData(QStringLiteral("Islem Detay"))
        + QStringLiteral("</h5><p>") + Static::getLangData(QStringLiteral("Firma")) + QStringLiteral("   : ")
        + R::metin(Static::firma().value(QStringLiteral("NAME"))).toHtmlEscaped() + QStringLiteral("</p>")
        + QStringLiteral("<p>") + Static::getLangData(QStringLiteral("Tarih")) + QStringLiteral("   : ")
        + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")) + QStringLiteral("</p>")
        + QStringLiteral("<p>") + Static::getLangData(QStringLiteral("Müşteri")) + QStringLiteral(" : ")
        + R::metin(cari->value(QStringLiteral("CODE"))).toHtmlEscaped() + QStringLiteral(" - ")
        + R::metin(cari->value(QStringLiteral("DEFINITION_"))).toHtmlEscaped() + QStringLiteral("</p>");
}

// Example: PRICE 120 with VAT included, AMOUNT 2, VAT 20 and LINENET 180. The gross is 240 / 1.2 =
// 200, the discount (200 - 180) * 100 / 200 = 10 percent, the discounted price 108, and at a
// TRRATE of 30 the currency price is 3.6.
QVariantMap MusteriExtreDetayPageState::faturaSatiriHazirla(QVariantMap s)
{
    const double fiyat = tutar(s.value(QStringLiteral("PRICE")));
    const double net = tutar(s.value(QStringLiteral("LINENET")));
    const double miktar = tutar(s.value(QStringLiteral("AMOUNT")));
    const double carpan = 1 + tutar(s.value(QStringLiteral("VAT"))) / 100;
    double brut = fiyat * miktar;
    // LINENET is compared with a gross without VAT, so VAT is taken out only where the price
    // contains it. The discounted price further down starts from PRICE again and therefore keeps
    // the price's own VAT basis.
    if (R::sayi(s.value(QStringLiteral("VATINC"))) == 1)
        brut = brut / carpan;
    // A line without a name or unit is labelled as a discount; values that are present stay
    // untouched.
    if (s.value(QStringLiteral("IS_DEFINITION")).isNull())
        s.insert(QStringLiteral("IS_DEFINITION"), QStringLiteral("İndirim"));
    if (s.value(QStringLiteral("UNIT_NAME")).isNull())
        s.insert(QStringLiteral("UNIT_NAME"), QStringLiteral("İndirim"));
    // A zero price or a zero gross gives a discount of 0, which also avoids dividing by zero.
    const double indirim = fiyat > 0 && brut != 0 ? (brut - net) * 100 / brut : 0.0;
    const double indirimli = fiyat * (100 - indirim) / 100;
    // A rate of 0 is read as no rate, like a missing one: never a division by zero.
    double kur = tutar(s.value(QStringLiteral("TRRATE")));
    if (kur == 0)
        kur = 1;
    s.insert(QStringLiteral("INDIRIM"), indirim);
    s.insert(QStringLiteral("INDIRIMLI_FIYAT"), indirimli);
    s.insert(QStringLiteral("DOVIZLI_FIYAT"), indirimli / kur);
    return s;
}

QCoro::Task<MusteriExtreDetayPageState::Tablo> MusteriExtreDetayPageState::createTableOrListTile()
{
    // Holds the state alive across the wait, since members are written after it.
    auto ben = shared_from_this();
    const Istek istek = istekSec(trCode);
    Tablo t;
    t.tur = istek.tur;
    t.ustMetin = baslikMetni();
    // No request goes out for an unknown code; the table returns with only its heading text, and
    // hataNedeni is left as it was.
    if (istek.tur == Tur::bos)
        co_return t;
    const KavHttp::Form form { { istek.alan, QString::number(kaynakRef) },
        { QStringLiteral("firmaDonemBilgi"), firmaDonemBilgi } };
    const IslemSonucu cevap = co_await m_http.httpPost(istek.yol, form);
    // an answer of the right shape with a refusal's code is still no reason to show
    hataNedeni = cevap.basarili() ? QString() : kwHataNedeni(cevap);
    // rows under no code are no answer of the service's
    if (cevap.kod() == 99)
        throw KavHata(QStringLiteral("Detay alınamadı"));
    // These kinds must answer with a list. An empty list is accepted and gives a table with
    // headers and no rows.
    if (istek.tur != Tur::fatura) {
        if (cevap.SonucJSON.typeId() != QMetaType::QVariantList)
            throw KavHata(QStringLiteral("Detay alınamadı"));
        for (const QVariant &v : cevap.SonucJSON.toList())
            t.satirlar << v.toMap();
    }
    // The three list kinds return from here; the invoice leaves through default and continues
    // below.
    switch (istek.tur) {
    case Tur::cekSenet:
        t.basliklar = diller({ "tur", "durum", "vade_tarihi", "portfoy_no", "seri_no", "Sahibi", "tutar" });
        t.anahtarlar = metinler({ "TURU", "DURUM", "DUEDATE", "!PORTFOYNO!", "!NEWSERINO!", "OWING", "AMOUNT" });
        co_return t;
    case Tur::siparis:
        t.basliklar = diller({ "kodu", "malzeme", "miktar", "t_satis", "b_fiyat", "toplam_indirim", "indirim",
            "s_toplam", "m_toplam", "kar", "kar_t", "aciklama" });
        t.anahtarlar = metinler({ "!CODE!", "!IS_DEFINITION!", "AMOUNT", "TANIMLI_SATIS", "PRICE", "DISTCOST",
            "TOPLAM_INDIRIM_ORANI", "LINENET", "SON_ALIS", "KAR_ORANI", "KAR_TUTARI", "LINEEXP" });
        co_return t;
    case Tur::stokFis:
        t.basliklar = diller({ "kodu", "malzeme", "miktar", "b_fiyat", "indirim", "genel_toplam" });
        t.anahtarlar = metinler({ "!CODE!", "!IS_DEFINITION!", "AMOUNT", "PRICE", "DISTCOST", "LINENET" });
        co_return t;
    default:
        break;
    }
    // The invoice: its header and lines.
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantMap)
        throw KavHata(QStringLiteral("Fatura alınamadı"));
    const QVariantMap cevapMap = cevap.SonucJSON.toMap();
    if (cevapMap.value(QStringLiteral("FATURA")).typeId() != QMetaType::QVariantMap
        || cevapMap.value(QStringLiteral("HAREKETLER")).typeId() != QMetaType::QVariantList)
        throw KavHata(QStringLiteral("Fatura alınamadı"));
    QVariantMap fatura = cevapMap.value(QStringLiteral("FATURA")).toMap();
    QString simge;
    // The first currency record matching the invoice's TRCURR supplies the symbol; with no match
    // it stays empty.
    const QList<QVariantMap> dovizler = BllDovizCins().getAll(
        { { QStringLiteral("DovizTipi"), R::tamsayi(fatura.value(QStringLiteral("TRCURR"))).value_or(-999) } });
    if (!dovizler.isEmpty())
        simge = R::metin(dovizler.first().value(QStringLiteral("DovizSimge")));
    fatura.insert(QStringLiteral("DOVIZ_KODU"), simge);
    // Each line is prepared before the filter looks at it, so an unreadable amount fails the load
    // even on a line that would be dropped. LINETYPE 2 is left out; a line with no LINETYPE is
    // kept.
    for (const QVariant &v : cevapMap.value(QStringLiteral("HAREKETLER")).toList()) {
        const QVariantMap s = faturaSatiriHazirla(v.toMap());
        if (R::sayi(s.value(QStringLiteral("LINETYPE"))) != 2 || s.value(QStringLiteral("LINETYPE")).isNull())
            t.satirlar << s;
    }
    const double brut = tutar(fatura.value(QStringLiteral("GROSSTOTAL")));
    const double indirim = tutar(fatura.value(QStringLiteral("TOTALDISCOUNTS")));
    const double net = tutar(fatura.value(QStringLiteral("NETTOTAL")));
    const double kdv = tutar(fatura.value(QStringLiteral("TOTALVAT")));
    // The value is not used here; the call makes an unreadable TRNET throw now, before the page
    // displays that total.
    tutar(fatura.value(QStringLiteral("TRNET")));
    const QDateTime tarih = R::tarih(fatura.value(QStringLiteral("DATE_")));
    // This is appended to the heading, so an invoice has heading text even without a customer. An
    // invalid date prints as nothing.
    t.ustMetin += QStringLiteral("<p>Fis No : ") + R::metin(fatura.value(QStringLiteral("FICHENO"))).toHtmlEscaped()
        + QStringLiteral("  |  Tarih : ") + (tarih.isValid() ? Ortak::formatDatetime(tarih) : QString())
        + QStringLiteral("</p>");
    // The same five totals, in the same order, that the page shows under the table, here as text
    // for the PDF footer.
    const QList<std::pair<QString, double>> toplamlar { { Static::getLangData(QStringLiteral("toplam")), brut },
        { Static::getLangData(QStringLiteral("toplam_indirim")), indirim },
        { Static::getLangData(QStringLiteral("ara_toplam")), net - kdv },
        { Static::getLangData(QStringLiteral("kdv_toplami")), kdv },
        { Static::getLangData(QStringLiteral("genel_toplam")), net } };
    for (const auto &[etiket, deger] : toplamlar)
        t.altMetin += QStringLiteral("<p style='text-align:right;'>") + etiket.toHtmlEscaped() + QStringLiteral(" : ")
            + para(deger) + QStringLiteral(" </p>");
    t.basliklar = diller({ "kodu", "malzeme", "miktar", "birim", "birim_fiyat", "indirim", "indirimli_fiyat", "toplam",
        "Dövizli Fiyat", "doviz", "doviz_kuru" });
    t.anahtarlar = metinler({ "!CODE!", "!IS_DEFINITION!", "AMOUNT", "UNIT_NAME", "PRICE", "INDIRIM", "INDIRIMLI_FIYAT",
        "LINENET", "DOVIZLI_FIYAT", "DOVIZ", "TRRATE" });
    // The header goes along with DOVIZ_KODU added, because the page draws its totals from this
    // map.
    t.fatura = fatura;
    co_return t;
}
