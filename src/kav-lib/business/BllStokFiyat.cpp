/*
 * Finds the price of an item for a customer, unit and quantity, and converts prices between units,
 * currencies and VAT bases. The main lookup first tries the last sale price from the service when
 * the setting asks for it, then narrows the stored price rows step by step: validity date,
 * condition, customer match, unit, payment plan. Rows stay sorted by priority through all these
 * steps, so "the first row" means the one with the lowest PRIORITY. When nothing fits, the answer
 * is a price of zero rather than an error, so callers must treat zero as "no price".
 */
#include "BllStokFiyat.h"

#include "BllViewStokKarti.h"
#include "IfadeDegerlendirici.h"
#include "KavDiyalog.h"
#include "Static.h"

#include <QDate>
#include <algorithm>

namespace {

const QString fiyatYolu = QStringLiteral("/Malzeme/UrunFiyatGetirSonSatis");

// Only the first ten characters are read, so "2024-03-05T10:30:00" gives 5 March 2024. Empty or
// unreadable text gives the fallback `bos`.
QDate gun(const QVariant &v, const QDate &bos)
{
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return bos;
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : bos;
}

bool bosMetin(const QVariant &v)
{
    return v.isNull() || v.toString().isEmpty();
}

// A decimal with at least one digit after the point: 12 is written 12.0.
QString ondalikMetin(double d)
{
    // Seventeen significant digits let the text read back as the same double, at the cost of forms
    // like 0.10000000000000001 for 0.1. Exponent forms, inf and nan get no ".0", which would spoil
    // them.
    QString s = QString::number(d, 'g', 17);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1String("inf"))
        && !s.contains(QLatin1String("nan")))
        s += QStringLiteral(".0");
    return s;
}

// Rows whose validity dates hold today, by priority (stable for equal ones).
QList<QVariantMap> bugunGecerli(const QList<QVariantMap> &satirlar)
{
    const QDate bugun = QDate::currentDate();
    QList<QVariantMap> gecerli;
    for (const QVariantMap &s : satirlar) {
        // A missing date leaves its side of the range open in practice, and both end days count as
        // valid.
        const QDate bas = gun(s.value(QStringLiteral("BEGDATE")), QDate(1970, 1, 1));
        const QDate son = gun(s.value(QStringLiteral("ENDDATE")), QDate(2100, 1, 1));
        if (bas <= bugun && son >= bugun)
            gecerli << s;
    }
    // A row without PRIORITY reads as 0 and so sorts ahead of positive ones.
    std::stable_sort(gecerli.begin(), gecerli.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(QStringLiteral("PRIORITY")).toLongLong() < b.value(QStringLiteral("PRIORITY")).toLongLong();
    });
    return gecerli;
}

} // namespace

// A missing or blank INCVAT counts as VAT included; otherwise only 1 does. The zero price sets 0
// explicitly and therefore reads as VAT excluded.
bool BllStokFiyat::kdvDahil(const QVariantMap &fiyat)
{
    const QVariant v = fiyat.value(QStringLiteral("INCVAT"));
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return true;
    return v.toInt() == 1;
}

M_ITEM_PRICE_LIST BllStokFiyat::sifirFiyat()
{
    M_ITEM_PRICE_LIST f;
    f.setDeger(QStringLiteral("PRICE"), 0.0);
    f.setDeger(QStringLiteral("CURRENCY"), qint64(160));
    f.setDeger(QStringLiteral("INCVAT"), qint64(0));
    return f;
}

// Rewrites a condition into the form the evaluator is given. With quantity 12, "P2 >= 10 AND P2 <
// 20,5" becomes "12.0>=10&&12.0<20.5". The replacements are case-sensitive, so a lower-case "and"
// stays as it is.
QString BllStokFiyat::kosulMetni(const QString &kosul, double miktar)
{
    QString s = kosul;
    s.replace(QStringLiteral("P2"), ondalikMetin(miktar));
    s.replace(QStringLiteral("AND"), QStringLiteral("&&"));
    s.replace(QStringLiteral("OR"), QStringLiteral("||"));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    s.remove(QLatin1Char(' '));
    return s;
}

// Chooses one row by payment plan in three steps: the first row with exactly this plan, then the
// first row without a plan, then simply the first row. An empty list gives the zero price.
M_ITEM_PRICE_LIST BllStokFiyat::odemePlanParametreliFiyatGetir(qint64 odemePlani, const QList<QVariantMap> &satirlar)
{
    const QVariantMap *secilen = nullptr;
    for (const QVariantMap &s : satirlar) {
        // The null test matters for plan 0: a null PAYPLANREF also reads as 0 and would otherwise
        // pass as an exact match.
        if (s.value(QStringLiteral("PAYPLANREF")).toLongLong() == odemePlani
            && !s.value(QStringLiteral("PAYPLANREF")).isNull()) {
            secilen = &s;
            break;
        }
    }
    if (!secilen) {
        for (const QVariantMap &s : satirlar) {
            if (s.value(QStringLiteral("PAYPLANREF")).toLongLong() == 0) {
                secilen = &s;
                break;
            }
        }
    }
    if (!secilen && !satirlar.isEmpty())
        secilen = &satirlar.first();
    return secilen ? M_ITEM_PRICE_LIST::fromJson(*secilen) : sifirFiyat();
}

// Restates a row's price for another unit of the same item. If the row is priced at 10 in a unit
// with factors 1 and 1, and the wanted unit has CONVFACT1 1 and CONVFACT2 12, the result is 10 *
// (12 / 1) = 120. A blank or non-positive price, an unknown unit or a zero factor gives the zero
// price.
M_ITEM_PRICE_LIST BllStokFiyat::donustur(qint64 stokId, qint64 birimId, const QVariantMap &satir) const
{
    M_ITEM_PRICE_LIST sonuc = sifirFiyat();
    const QVariant fiyat = satir.value(QStringLiteral("PRICE"));
    if (bosMetin(fiyat) || fiyat.toDouble() <= 0)
        return sonuc;
    BllViewStokKarti stok;
    const QVariant id(stokId);
    const auto fiyatBirimi = stok.getAll({ { QStringLiteral("UNITLINEREF"), satir.value(QStringLiteral("UOMREF")) },
                                             { QStringLiteral("LOGICALREF"), id } },
        1);
    const auto istenen
        = stok.getAll({ { QStringLiteral("UNITLINEREF"), birimId }, { QStringLiteral("LOGICALREF"), id } }, 1);
    // When the row's own unit is not among the item's units, its price is taken to be per main
    // unit.
    QList<QVariantMap> referans = fiyatBirimi;
    if (referans.isEmpty())
        referans = stok.getAll({ { QStringLiteral("MAINUNIT"), qint64(1) }, { QStringLiteral("LOGICALREF"), id } }, 1);
    // the wanted unit must be one of the item's, with factors that divide
    if (referans.isEmpty() || istenen.isEmpty())
        return sonuc;
    // Zero marks a ratio that cannot be used; the check after it also keeps `ref` from dividing by
    // zero.
    auto oran = [](const QVariantMap &r) {
        const double f1 = r.value(QStringLiteral("ITEMUNIT_CONVFACT1")).toDouble();
        const double f2 = r.value(QStringLiteral("ITEMUNIT_CONVFACT2")).toDouble();
        return f1 == 0 ? 0.0 : f2 / f1;
    };
    const double ref = oran(referans.first());
    const double ist = oran(istenen.first());
    if (ref == 0 || ist == 0)
        return sonuc;
    // Only these three fields are carried over; other columns of the price row do not reach the
    // result.
    sonuc.setDeger(QStringLiteral("PRICE"), fiyat.toDouble() * (ist / ref));
    sonuc.setDeger(QStringLiteral("INCVAT"), satir.value(QStringLiteral("INCVAT")));
    sonuc.setDeger(QStringLiteral("CURRENCY"), satir.value(QStringLiteral("CURRENCY")));
    return sonuc;
}

QCoro::Task<M_ITEM_PRICE_LIST> BllStokFiyat::stokFiyatGetirDonusumAktifHesaplanan(
    qint64 stokId, qint64 birimId, QVariantMap fiyatSatiri)
{
    co_return donustur(stokId, birimId, fiyatSatiri);
}

// Without a quantity, rows that carry a condition are passed over, since there is nothing to test
// them with. A caller that wants quantity prices must therefore give `miktar`.
QCoro::Task<M_ITEM_PRICE_LIST> BllStokFiyat::stokFiyatGetir(M_CLCARD cari, qint64 stokId, qint64 fiyatTipi,
    qint64 birimId, std::optional<double> miktar, std::optional<QList<QVariantMap>> yedekSatirlar,
    std::optional<qint64> odemePlaniArg)
{
    M_ITEM_PRICE_LIST sonuc;
    const QString cariKodu = cari.metin(QStringLiteral("CODE"));
    if (Static::ayarlarJson().value(QStringLiteral("SON_SATIS_FIYATI_GETIR")).toBool())
        sonuc = co_await stokSonSatisFiyatiGetir(stokId, birimId, cariKodu);
    // A failed or empty last sale lookup has no positive PRICE, so it falls through to the price
    // list.
    if (sonuc.ondalik(QStringLiteral("PRICE")).value_or(0) > 0)
        co_return sonuc;

    sonuc = sifirFiyat();
    // Without a plan argument, -1 is sought, so rows without a plan are normally the next choice.
    const qint64 odemePlani = odemePlaniArg.value_or(-1);

    const QList<QVariantMap> gecerli
        = bugunGecerli(getAll({ { QStringLiteral("CARDREF"), stokId }, { QStringLiteral("PTYPE"), fiyatTipi },
                                  { QStringLiteral("ACTIVE"), qint64(0) } },
            std::nullopt, false));

    // The spare rows serve only when no stored row is valid today. The first of the right type is
    // taken, without testing its dates or condition; if it cannot be read, the zero price stays.
    // The empty `gecen` then returns it below.
    if (gecerli.isEmpty() && yedekSatirlar) {
        for (const QVariantMap &y : *yedekSatirlar) {
            if (y.value(QStringLiteral("PTYPE")).toLongLong() == fiyatTipi) {
                try {
                    sonuc = M_ITEM_PRICE_LIST::fromJson(y);
                } catch (...) {
                }
                break;
            }
        }
    }

    QList<QVariantMap> gecen;
    for (const QVariantMap &s : std::as_const(gecerli)) {
        const QString kosul = s.value(QStringLiteral("CONDITION")).toString();
        // An unconditional row passes in whatever unit it is priced, because it may still be
        // converted later; a conditional row must already be in the wanted unit.
        if (kosul.isEmpty()) {
            gecen << s;
            continue;
        }
        if (!miktar)
            continue;
        // ERP condition texts go to our own evaluator only; nothing in them is run
        const std::optional<bool> dogru = IfadeDegerlendirici::kosul(kosulMetni(kosul, *miktar));
        // No value means the text could not be evaluated: the user is told and the row dropped,
        // while the other rows are still tried.
        if (!dogru) {
            KavDiyalog::uyar(Static::getLangData(QStringLiteral("Uyarı")),
                s.value(QStringLiteral("CLIENTCODE")).toString()
                    + Static::getLangData(QStringLiteral(" kod'lu carinin;")) + QStringLiteral("\r\n") + kosul
                    + Static::getLangData(
                        QStringLiteral(" hatalı fiyat (koşulu) algılandı. Lütfen yöneticinize bildiriniz.")));
            continue;
        }
        if (*dogru && s.value(QStringLiteral("UOMREF")).toLongLong() == birimId)
            gecen << s;
    }
    if (gecen.isEmpty())
        co_return sonuc;

    // A lone row in the wanted unit, with no conversion flag and no customer code, is returned at
    // once, skipping the customer and plan steps.
    if (gecen.size() == 1) {
        const QVariantMap &t = gecen.first();
        if (t.value(QStringLiteral("UNITCONVERT")).toLongLong() == 0
            && t.value(QStringLiteral("UOMREF")).toLongLong() == birimId
            && t.value(QStringLiteral("CLIENTCODE")).toString().trimmed().isEmpty())
            co_return M_ITEM_PRICE_LIST::fromJson(t);
    }

    const QString ozelKod = cari.metin(QStringLiteral("SPECODE"));
    QList<QVariantMap> aday;
    // Goes from the most specific match to the most general and stops at the first level with
    // rows: exact customer code, starred code, special code, then rows with neither. A starred
    // code is a prefix test, so "120.01*" fits "120.01.005" and "*" fits every customer. A
    // customer's own price thus wins over a general one even if its PRIORITY number is higher.
    for (int kat = 0; kat < 4 && aday.isEmpty(); ++kat) {
        for (const QVariantMap &s : std::as_const(gecen)) {
            const QString kod = s.value(QStringLiteral("CLIENTCODE")).toString();
            const QString sk = s.value(QStringLiteral("CLSPECODE")).toString();
            bool uyar = false;
            if (kat == 0)
                // a customer without a code is not every code-less row's customer
                uyar = !cariKodu.isEmpty() && kod == cariKodu;
            else if (kat == 1)
                uyar = kod.contains(QLatin1Char('*')) && cariKodu.startsWith(QString(kod).remove(QLatin1Char('*')));
            else if (kat == 2)
                uyar = !sk.isEmpty() && sk == ozelKod;
            else
                uyar = sk.isEmpty() && kod.isEmpty();
            if (uyar)
                aday << s;
        }
    }
    if (aday.isEmpty())
        co_return sonuc;

    // Rows already in the wanted unit go first, which avoids conversion.
    QList<QVariantMap> birimli;
    for (const QVariantMap &s : std::as_const(aday)) {
        if (s.value(QStringLiteral("UOMREF")).toLongLong() == birimId)
            birimli << s;
    }
    if (!birimli.isEmpty())
        co_return odemePlanParametreliFiyatGetir(odemePlani, birimli);
    // The flag is read from the first candidate; without it, a price in another unit is not used
    // and the zero price is returned.
    if (aday.first().value(QStringLiteral("UNITCONVERT")).toLongLong() == 1)
        co_return donustur(stokId, birimId, odemePlanParametreliFiyatGetir(odemePlani, aday).toJson());
    co_return sonuc;
}

// Multiplies by the EfektifSatis rate of the first entry for the currency: 10 at 32.5 gives 325.
// The firm's own currency leaves the price as it is, and so does a currency not in the list, with
// rate 1. `kur` may be null; otherwise it receives the rate found, even where the price was not
// multiplied.
double BllStokFiyat::yerelParaya(double fiyat, qint64 dovizTipi, double *kur)
{
    double oran = 1;
    double yerel = fiyat;
    for (const QVariant &d : std::as_const(Static::dovizListesi())) {
        const QVariantMap m = d.toMap();
        if (m.value(QStringLiteral("DovizTipi")).toLongLong() == dovizTipi
            && !bosMetin(m.value(QStringLiteral("DovizTipi")))) {
            const QVariant e = m.value(QStringLiteral("EfektifSatis"));
            bool ok = false;
            const double d = e.toDouble(&ok);
            // A missing or unreadable rate counts as 1, so the price passes unchanged.
            oran = bosMetin(e) || !ok ? 1.0 : d;
            yerel = dovizTipi == firmaYerelDovizTuru() ? fiyat : fiyat * oran;
            break;
        }
    }
    if (kur)
        *kur = oran;
    return yerel;
}

// `kdv` is a percentage: at 20, a price of 100 without VAT becomes 120 with it, and 120 with VAT
// becomes 100 without.
double BllStokFiyat::kdvTabaninaGetir(double fiyat, bool kdvDahil, bool hedefKdvDahil, double kdv)
{
    if (kdvDahil == hedefKdvDahil)
        return fiyat;
    return hedefKdvDahil ? fiyat * (1 + kdv / 100) : fiyat / (1 + kdv / 100);
}

QList<QVariantMap> BllStokFiyat::grupFiyatlari(
    const QList<qint64> &stoklar, const QString &grupKodu, qint64 fiyatTipi) const
{
    // Returning early avoids building an empty "in ()" list.
    if (stoklar.isEmpty())
        return {};
    QStringList yerler;
    // Values must follow the order of the question marks: group, type, then one per item, so two
    // items give "in (?,?)".
    QVariantList degerler { grupKodu, fiyatTipi };
    for (qint64 s : stoklar) {
        yerler << QStringLiteral("?");
        degerler << s;
    }
    return bugunGecerli(getAllWithSpecificQuery(QStringLiteral("GRPCODE=? and PTYPE=? and ACTIVE=0 and CARDREF in (")
            + yerler.join(QLatin1Char(',')) + QStringLiteral(")"),
        degerler, false));
}

QCoro::Task<M_ITEM_PRICE_LIST> BllStokFiyat::stokSonSatisFiyatiGetir(qint64 stokId, qint64 birimId, QString cariKodu)
{
    KavHttp::Form form { { QStringLiteral("urunID"), QString::number(stokId) },
        { QStringLiteral("uomref"), QString::number(birimId) }, { QStringLiteral("cariKodu"), cariKodu } };
    const IslemSonucu cevap = co_await m_http.httpPost(fiyatYolu, form);
    // Any answer other than a success holding a single object gives a blank price, as does an
    // object that cannot be read. The caller then goes on to the stored list.
    if (cevap.kod() != 1 || cevap.SonucJSON.typeId() != QMetaType::QVariantMap)
        co_return M_ITEM_PRICE_LIST();
    try {
        co_return M_ITEM_PRICE_LIST::fromJson(cevap.SonucJSON.toMap());
    } catch (...) {
        co_return M_ITEM_PRICE_LIST();
    }
}

QCoro::Task<QVariant> BllStokFiyat::onlineSatisAlisFiyatlariGetir(qint64 cariId, qint64 stokId, qint64 saticiId)
{
    KavHttp::Form form { { QStringLiteral("stok_id"), QString::number(stokId) },
        { QStringLiteral("cari_id"), QString::number(cariId) },
        { QStringLiteral("satici_id"), QString::number(saticiId) } };
    // The payload is handed on as it came, so its shape is for the caller to check.
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Malzeme/StokSonAlisSatisFiyatGetir"), form);
    co_return cevap.SonucJSON;
}
