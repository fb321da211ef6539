/*
 * Builds a delivery slip from order lines, lays it out with a stored text design and sends the
 * pages to the printer. mtmYazdir drives the rest: belgeSatirlari reads the stored lines and may
 * replace the slip number in ek, so it has to run before malTeslimFisiOlustur copies that number.
 * The slip is then complete data, with grouped details and sums, and malTeslimFisiTasarimi only
 * formats it. In the layout the heading is filled first, then the line block, and the totals last,
 * because they belong to a single page.
 */
#include "BtYaziciTup.h"

#include "BaskiAlani.h"
#include "BllCariKart.h"
#include "BllSiparisBaslik.h"
#include "BllYaziciTasarimi.h"
#include "KavLocalStorage.h"
#include "Ortak.h"
#include "Static.h"
#include "YaziSablonu.h"

#include <QHash>
#include <QJsonDocument>

namespace {
using B = BaskiAlani;

// Names of the total placeholders without their # marks. The toplamlar lambda fills the same
// names, and sayfaYap blanks them on pages that carry no totals. A total added only to the lambda
// would show up as a raw placeholder on the earlier pages.
const QStringList toplamAlanlari = { QStringLiteral("GirenSeriNolar"), QStringLiteral("GirenSeriNoAdet"),
    QStringLiteral("CikanSeriNolar"), QStringLiteral("CikanSeriNoAdet"), QStringLiteral("DoluCikanSeriNoAdet"),
    QStringLiteral("BosCikanSeriNoAdet"), QStringLiteral("DoluGirenSeriNoAdet"), QStringLiteral("BosGirenSeriNoAdet") };

// A missing group or key converts to an empty map or an invalid value, so an unset option reads as
// false.
bool orviaAyari(const char *k)
{
    return Static::ayarlarJsonSistem().value(QStringLiteral("ORVIA_AYARLARI")).toMap().value(QLatin1String(k)).toBool();
}

// A missing movement type becomes -1, which matches none of the tested types. The line's serial
// can still be listed, but it adds to neither the full nor the empty count.
qint64 hareket(const M_ORDER_LINE &l)
{
    return l.tamsayi(QStringLiteral("TUP_HAREKET_TUR_ID")).value_or(-1);
}

// Code 8 feeds the TE fields and code 1 the TA fields. A missing code becomes -1 and so counts on
// neither side.
qint64 trKodu(const M_ORDER_LINE &l)
{
    return l.tamsayi(QStringLiteral("TRCODE")).value_or(-1);
}

// The cast cuts the fraction instead of rounding, so 3.9 gives "3".
QString tamMetin(double d)
{
    return QString::number(static_cast<qint64>(d));
}

// With tekOndalik the pattern asks for at least one decimal, so a whole 5 keeps a zero after the
// separator; the other pattern shows decimals only when there are some.
QString miktarBicimi(double d, bool tekOndalik)
{
    return Ortak::formatMoney(
        QVariant(d), QString(), tekOndalik ? QStringLiteral(",##0.0#") : QStringLiteral(",##0.#"));
}
} // namespace

// Finds the headers by code and number, then reads the lines of all of them in one query. The
// non-const ek is also an output: on a hit its fisNo is replaced.
QList<M_ORDER_LINE> BtYaziciTup::belgeSatirlari(MalTeslimFisiEkBilgiler &ek) const
{
    const bool kodVar = ek.belgeKodu && !ek.belgeKodu->isEmpty();
    const bool noVar = ek.fisNo && !ek.fisNo->isEmpty();
    // Gives up only when both values are absent or empty. With just one present the search still
    // runs, and an unset optional goes into the filter as a null value rather than as empty text.
    if (!kodVar && !noVar)
        return {};
    const auto deger = [](const std::optional<QString> &s) { return s ? QVariant(*s) : QVariant(); };
    const QList<QVariantMap> basliklar = BllSiparisBaslik().getAll(
        { { QStringLiteral("DOCODE"), deger(ek.belgeKodu) }, { QStringLiteral("FICHENO"), deger(ek.fisNo) } },
        std::nullopt, false);
    // Leaves before ek is touched, so the caller's own slip number survives a failed lookup.
    if (basliklar.isEmpty())
        return {};
    // With several matching headers the first one gives the slip number, although the lines of all
    // of them are read below.
    ek.fisNo = B::metin(basliklar.first().value(QStringLiteral("FICHENO")));
    QStringList yerler;
    QVariantList anahtarlar;
    // Marks and keys grow together, so their counts agree: two headers give "ORDFICHEREF IN (?,?)"
    // with two bound keys. The list can't be empty here, as the check above has already returned.
    for (const QVariantMap &b : basliklar) {
        yerler << QStringLiteral("?");
        anahtarlar << b.value(QStringLiteral("PK_ID"));
    }
    const QList<QVariantMap> satirlar = BaseRepository(QStringLiteral("M_ORDER_LINE"))
                                            .getAllWithSpecificQuery(QStringLiteral("ORDFICHEREF IN (")
                                                    + yerler.join(QLatin1Char(',')) + QLatin1Char(')'),
                                                anahtarlar, false);
    QList<M_ORDER_LINE> sonuc;
    for (const QVariantMap &m : satirlar)
        sonuc << M_ORDER_LINE::fromJson(m);
    return sonuc;
}

// The arguments are taken by value, so they live in the coroutine across the wait for the printer,
// and the slip number written into ek is not seen by the caller.
QCoro::Task<MalTeslimFisi> BtYaziciTup::mtmYazdir(
    MalTeslimFisiEkBilgiler ek, std::optional<QList<M_ORDER_LINE>> detaylar, bool detaylariGetir)
{
    QList<M_ORDER_LINE> satirlar = detaylar.value_or(QList<M_ORDER_LINE>());
    const QList<M_ORDER_LINE> okunan = belgeSatirlari(ek);
    // Stored lines win over the ones passed in. The caller's lines are used only when the lookup
    // finds nothing.
    if (!okunan.isEmpty())
        satirlar = okunan;
    const MalTeslimFisi fis = malTeslimFisiOlustur(ek, satirlar);
    // Returns before any design is read, so a caller that only wants the data can't fail on a
    // broken design.
    if (detaylariGetir)
        co_return fis;
    const QStringList sayfalar = malTeslimFisiTasarimi(fis);
    // No pages means that no design was found. Printing is then skipped and the slip is still
    // returned.
    if (!sayfalar.isEmpty()) {
        FisYazdirmaIstegi istek;
        istek.belgeId = -1;
        istek.islemTuru = -1;
        istek.belgeTur = -1;
        istek.tasarimlar = sayfalar;
        co_await m_yazici.fisYazdir(istek);
    }
    co_return fis;
}

// Splits the lines by SPECODE into three kinds. TUP lines become one detail per stock and LINENO_,
// GAZ lines add their amounts to the TUP details that share their SPECODE2, and the rest become
// one LTUP detail per stock. A GAZ line without a matching TUP line appears nowhere. TUP details
// come before LTUP ones, and the slip sums are taken from the finished details.
MalTeslimFisi BtYaziciTup::malTeslimFisiOlustur(
    const MalTeslimFisiEkBilgiler &ek, const QList<M_ORDER_LINE> &satirlar) const
{
    MalTeslimFisi fis;
    fis.Tarih = KavTarih::simdi();
    fis.FisNo = ek.fisNo.value_or(QString());
    fis.CikisAmbari = ek.cikisAmbari.value_or(QString());
    fis.GirisAmbari = ek.girisAmbari.value_or(QString());
    // A cariRef of 1 or more wins over the lines; otherwise the first line names the customer. The
    // condition guarantees that satirlar.first() is reached only when there is a line. If no card
    // is found, CariKart keeps its default content.
    if (!(satirlar.isEmpty() && ek.cariRef < 1)) {
        const qint64 ref
            = ek.cariRef >= 1 ? ek.cariRef : satirlar.first().tamsayi(QStringLiteral("CLIENTREF")).value_or(-1);
        const QList<QVariantMap> c = BllCariKart().getAll({ { QStringLiteral("LOGICALREF"), ref } }, 1);
        if (!c.isEmpty())
            fis.CariKart = M_CLCARD::fromJson(c.first());
    }

    QList<M_ORDER_LINE> tuplar, gazlar, digerleri;
    for (const M_ORDER_LINE &l : satirlar) {
        const QString k = l.metin(QStringLiteral("SPECODE"));
        (k == QLatin1String("TUP") ? tuplar : k == QLatin1String("GAZ") ? gazlar : digerleri) << l;
    }
    // Both options are read once, so the whole slip is built under the same settings.
    const bool sahibeGore = orviaAyari("MTM_TUP_SAHIBI_GELSIN");
    const bool tupAdi = orviaAyari("MTM_TUP_ADI_GELSIN");

    // QHash has no dependable order, so the keys are also listed as they first appear. This keeps
    // the details in the order of the document lines.
    QStringList tupSirasi;
    QHash<QString, QList<M_ORDER_LINE>> tupGruplari;
    for (const M_ORDER_LINE &l : tuplar) {
        QString anahtar = QString::number(l.tamsayi(QStringLiteral("STOCKREF")).value_or(-1))
            + QString::number(l.tamsayi(QStringLiteral("LINENO_")).value_or(1));
        // With this option the same stock held for two owners gives two details; without it they
        // merge and the first line's owner is shown.
        if (sahibeGore)
            anahtar += l.metin(QStringLiteral("TUP_SAHIBI"));
        if (!tupGruplari.contains(anahtar))
            tupSirasi << anahtar;
        tupGruplari[anahtar] << l;
    }
    QList<MalTeslimFisiDetay> detaylar;
    for (const QString &anahtar : std::as_const(tupSirasi)) {
        // Each key was listed when its first line was stored, so a group is never empty and
        // first() is valid. The hash is not changed in this loop, which keeps the references
        // alive.
        const QList<M_ORDER_LINE> &g = tupGruplari[anahtar];
        const M_ORDER_LINE &ilk = g.first();
        MalTeslimFisiDetay d;
        d.Cins = QStringLiteral("TUP");
        d.BirimAdi = QStringLiteral("Adet");
        d.TupSahibi = ilk.metin(QStringLiteral("TUP_SAHIBI"));
        const auto yoksa = [](const M_ORDER_LINE &l, const char *k) {
            return l.bos(QLatin1String(k)) ? QStringLiteral("Belirsiz") : l.metin(QLatin1String(k));
        };
        d.TupStokAdi = yoksa(ilk, "STOCK_NAME");
        d.TupStokKodu = yoksa(ilk, "STOCK_CODE");
        // bagKodlari holds the link codes of the whole group, while the other two sets hold only
        // those of cylinders that moved full. Those two decide below which gas amounts count.
        QSet<QString> bagKodlari, doluCikan, doluGiren;
        for (const M_ORDER_LINE &l : g) {
            const QString bag = l.metin(QStringLiteral("SPECODE2"));
            bagKodlari << bag;
            const qint64 h = hareket(l);
            const QString seri
                = l.bos(QStringLiteral("TUP_BARKOD")) ? QStringLiteral("NaN") : l.metin(QStringLiteral("TUP_BARKOD"));
            // Each line counts as one cylinder and its AMOUNT is not read. The serial is listed
            // whatever the movement type, with "NaN" when there is no barcode, so a serial list
            // can be longer than the counts beside it. For example, code 8 with movement 7 adds
            // one to TEDTupMiktar and its link code to doluCikan.
            if (trKodu(l) == 8) {
                d.TESeriNoArray << seri;
                if (h == 7 || h == 9) {
                    d.TEDTupMiktar += 1;
                    doluCikan << bag;
                } else if (h == 6 || h == 8) {
                    d.TEBTupMiktar += 1;
                }
            } else if (trKodu(l) == 1) {
                d.TASeriNoArray << seri;
                if (h == 5 || h == 11) {
                    d.TADTupMiktar += 1;
                    doluGiren << bag;
                } else if (h == 4 || h == 10) {
                    d.TABTupMiktar += 1;
                }
            }
        }
        d.TETupMiktar = d.TEDTupMiktar + d.TEBTupMiktar;
        d.TATupMiktar = d.TADTupMiktar + d.TABTupMiktar;
        // Gas lines are picked by link code alone, whatever their direction; the direction is
        // checked when the amounts are added.
        QList<M_ORDER_LINE> bagliGazlar;
        for (const M_ORDER_LINE &gz : gazlar)
            if (bagKodlari.contains(gz.metin(QStringLiteral("SPECODE2"))))
                bagliGazlar << gz;
        // The first linked gas line supplies the name and the unit for both directions. Without
        // one, the cylinder keeps its own stock name.
        if (!bagliGazlar.isEmpty()) {
            const M_ORDER_LINE &gz = bagliGazlar.first();
            d.GazStokAdi = gz.metin(QStringLiteral("STOCK_NAME"));
            d.TEGazBirimAdi = d.TAGazBirimAdi = yoksa(gz, "UNITLINE_NAME");
            // Unless the cylinder name is asked for, the gas name takes its place. LINENO_ 3 keeps
            // both: stock "A" with gas "B" prints as "A - B".
            if (!tupAdi)
                d.TupStokAdi = ilk.tamsayi(QStringLiteral("LINENO_")).value_or(1) == 3
                    ? yoksa(ilk, "STOCK_NAME") + QStringLiteral(" - ") + d.GazStokAdi
                    : d.GazStokAdi;
        }
        // Gas counts only if a cylinder with the same link code moved full in the same direction.
        // An outgoing gas line of 10 adds 10 when its cylinder had movement 7, but nothing when it
        // had movement 6.
        for (const M_ORDER_LINE &gz : bagliGazlar) {
            const QString bag = gz.metin(QStringLiteral("SPECODE2"));
            const double m = gz.ondalik(QStringLiteral("AMOUNT")).value_or(0);
            if (trKodu(gz) == 8 && doluCikan.contains(bag))
                d.TEGazMiktar += m;
            else if (trKodu(gz) == 1 && doluGiren.contains(bag))
                d.TAGazMiktar += m;
        }
        d.GazMiktar = d.TEGazMiktar + d.TAGazMiktar;
        // For these details Miktar is a number of cylinders, while GazMiktar is an amount of gas.
        d.Miktar = d.TETupMiktar + d.TATupMiktar;
        detaylar << d;
    }

    // Same first-seen ordering as for the cylinders, but the key is the stock alone. Lines without
    // a STOCKREF all share the group -1.
    QList<qint64> digerSirasi;
    QHash<qint64, QList<M_ORDER_LINE>> digerGruplari;
    for (const M_ORDER_LINE &l : digerleri) {
        const qint64 ref = l.tamsayi(QStringLiteral("STOCKREF")).value_or(-1);
        if (!digerGruplari.contains(ref))
            digerSirasi << ref;
        digerGruplari[ref] << l;
    }
    for (qint64 ref : std::as_const(digerSirasi)) {
        const QList<M_ORDER_LINE> &g = digerGruplari[ref];
        MalTeslimFisiDetay d;
        d.Cins = QStringLiteral("LTUP");
        d.TupStokAdi = g.first().metin(QStringLiteral("STOCK_NAME"));
        d.TupStokKodu = g.first().metin(QStringLiteral("STOCK_CODE"));
        // These count lines, not amounts. The post-increment makes the first line of each
        // direction set the unit name.
        int giren = 0, cikan = 0;
        for (const M_ORDER_LINE &l : g) {
            const double m = l.ondalik(QStringLiteral("AMOUNT")).value_or(0);
            if (trKodu(l) == 1) {
                if (giren++ == 0)
                    d.TAGazBirimAdi = l.metin(QStringLiteral("UNITLINE_NAME"));
                d.TAGazMiktar += m;
            } else if (trKodu(l) == 8) {
                if (cikan++ == 0)
                    d.TEGazBirimAdi = l.metin(QStringLiteral("UNITLINE_NAME"));
                d.TEGazMiktar += m;
            }
        }
        // The amounts are taken as full cylinders too, so they flow into the slip's cylinder
        // totals. Two lines of code 1 with amounts 5 and 3 give TATupMiktar and TADTupMiktar 8,
        // while Miktar is 2. No serials are listed for this kind.
        d.TATupMiktar = d.TADTupMiktar = d.TAGazMiktar;
        d.TETupMiktar = d.TEDTupMiktar = d.TEGazMiktar;
        d.Miktar = giren + cikan;
        d.GazMiktar = d.TEGazMiktar + d.TAGazMiktar;
        detaylar << d;
    }

    // Needs the finished details of both kinds. The serials are joined in detail order, so they
    // follow the printed lines.
    QStringList te, ta;
    for (const MalTeslimFisiDetay &d : std::as_const(detaylar)) {
        fis.TEGazMiktar += d.TEGazMiktar;
        fis.TAGazMiktar += d.TAGazMiktar;
        fis.TATupMiktar += d.TATupMiktar;
        fis.TADTupMiktar += d.TADTupMiktar;
        fis.TABTupMiktar += d.TABTupMiktar;
        fis.TETupMiktar += d.TETupMiktar;
        fis.TEDTupMiktar += d.TEDTupMiktar;
        fis.TEBTupMiktar += d.TEBTupMiktar;
        te << d.TESeriNoArray;
        ta << d.TASeriNoArray;
    }
    fis.TESeriNoArray = te;
    fis.TASeriNoArray = ta;
    fis.Detaylar = detaylar;
    return fis;
}

// Works on its own copy of the pages, so the caller's list is unchanged. Every occurrence of each
// given text is removed.
QStringList BtYaziciTup::alanDoldur(QStringList sayfalar, const QStringList &yerTutucular)
{
    for (QString &s : sayfalar)
        for (const QString &y : yerTutucular)
            s.remove(y);
    return sayfalar;
}

// Returns no pages when there is no design record or none has the chosen ID. A chosen design that
// lacks a needed part throws instead, so a broken design is told apart from an absent one.
QStringList BtYaziciTup::malTeslimFisiTasarimi(const MalTeslimFisi &fis) const
{
    const QList<QVariantMap> satirlar = BllYaziciTasarimi().getAll();
    if (satirlar.isEmpty())
        return {};
    // Only the first record is used. Text that isn't valid JSON gives an empty array here, which
    // ends in the "not found" return below.
    const QJsonDocument belge
        = QJsonDocument::fromJson(B::metin(satirlar.first().value(QStringLiteral("DESIGN_JSON"))).toUtf8());
    const QVariant ayar = Static::ayarlarJson().value(QStringLiteral("PRINT_DESIGN_MTM"), -1);
    QVariantMap tasarimMap;
    bool bulundu = false;
    for (const QVariant &t : belge.array().toVariantList()) {
        const QVariantMap m = t.toMap();
        // The ID is tested for presence before conversion, because a missing one would convert to
        // 0 and match a setting of 0.
        if (!m.isEmpty() && !B::yok(m.value(QStringLiteral("ID")))
            && m.value(QStringLiteral("ID")).toLongLong() == ayar.toLongLong()) {
            tasarimMap = m;
            bulundu = true;
            break;
        }
    }
    if (!bulundu)
        return {};
    const BaskiTasarimi tasarim = BaskiTasarimi::coz(tasarimMap, 3, 2);
    const QVariantMap tum
        = BaskiTasarimi::jsonNesne(tasarim.bolumler.at(1)).value(QStringLiteral("TUM_TASARIM")).toMap();
    if (tum.isEmpty())
        throw TasarimHatasi("the slip design has no TUM_TASARIM");
    const QList<MalTeslimFisiDetay> detaylar = fis.Detaylar.value_or(QList<MalTeslimFisiDetay>());
    // The line template is required only when there are details; a slip without any can be printed
    // from a design that has none.
    const QVariant satirSablonu = tum.value(QStringLiteral("TASARIM"));
    if (!detaylar.isEmpty() && satirSablonu.typeId() != QMetaType::QString)
        throw TasarimHatasi("the slip design has no line template");
    // Page height in text lines. A missing value reads as 0, which turns off both paging and
    // padding.
    const int H = tum.value(QStringLiteral("CONTENT_YUKSEKLIK")).toInt();

    const BaskiAlani f(tasarim.nitelikler, tasarim.genislik, BtYazici::yaziciTuru() != 0);
    // The printed date and time are the moment of layout, not fis.Tarih. Both fields use this one
    // reading, so they can't disagree around midnight.
    const QDateTime an = QDateTime::currentDateTime();
    const M_CLCARD &c = fis.CariKart;
    const QVariantMap personel = KavLocalStorage().storagePersonelGetirMapped();
    // Filled once here and then copied for each page, so all pages carry the same heading values.
    YaziSablonu baslik(tasarim.bolumler.at(0));
    f(baslik, QStringLiteral("CikisAmbari"), fis.CikisAmbari, B::Harf);
    f(baslik, QStringLiteral("GirisAmbari"), fis.GirisAmbari, B::Harf);
    f(baslik, QStringLiteral("Tarih"), Ortak::formatDatetime(an));
    f(baslik, QStringLiteral("Saat"), Ortak::formatDatetime(an, QStringLiteral("HH:mm")));
    f(baslik, QStringLiteral("FisNo"), fis.FisNo);
    f(baslik, QStringLiteral("PersonelBilgisi"), B::metin(personel.value(QStringLiteral("DEFINITION_"))), B::Harf);
    f(baslik, QStringLiteral("CariBaslik"), c.metin(QStringLiteral("DEFINITION_")), B::Harf);
    f(baslik, QStringLiteral("CariBaslik2"), c.metin(QStringLiteral("DEFINITION2")), B::Harf);
    f(baslik, QStringLiteral("CariKodu"), c.metin(QStringLiteral("CODE")));
    f(baslik, QStringLiteral("Adres1"), c.metin(QStringLiteral("ADDR1")), B::Harf);
    f(baslik, QStringLiteral("Adres2"), c.metin(QStringLiteral("ADDR2")), B::Harf);
    f(baslik, QStringLiteral("Tel1"), c.metin(QStringLiteral("TELNRS1")));
    f(baslik, QStringLiteral("Tel2"), c.metin(QStringLiteral("TELNRS2")));
    f(baslik, QStringLiteral("Fax"), c.metin(QStringLiteral("FAXNR")));
    f(baslik, QStringLiteral("VergiDairesi"), c.metin(QStringLiteral("TAXOFFICE")), B::Harf);
    f(baslik, QStringLiteral("VergiNumarasi"), c.metin(QStringLiteral("TAXNR")));
    f(baslik, QStringLiteral("Tckimlik"), c.metin(QStringLiteral("TCKNO")));
    f(baslik, QStringLiteral("Eposta"), c.metin(QStringLiteral("EMAILADDR")));
    f(baslik, QStringLiteral("Sehir"), c.metin(QStringLiteral("CITY")));

    // The block is filled line by line and then cut into pages at its line ends.
    QString blok;
    // Each detail starts from a fresh copy of the line template. Nothing is put between details,
    // so the line breaks have to come from the template itself.
    for (const MalTeslimFisiDetay &d : detaylar) {
        const bool ltup = d.Cins == QLatin1String("LTUP");
        YaziSablonu s(satirSablonu.toString());
        f(s, QStringLiteral("StokKodu"), d.TupStokKodu, B::Harf);
        f(s, QStringLiteral("StokBaslik"), d.TupStokAdi, B::Harf);
        f(s, QStringLiteral("StokBirimAdi"), d.BirimAdi, B::Harf);
        f(s, QStringLiteral("TupSahibi"), d.TupSahibi, B::Harf);
        f(s, QStringLiteral("Miktar"), miktarBicimi(d.Miktar, true));
        // For LTUP this field shows both directions together, with "Tüp" as the unit: 5 out and 3
        // in print as 8. TAGazMiktar below still shows the 3 alone.
        f(s, QStringLiteral("TEGazMiktar"), miktarBicimi(ltup ? d.TEGazMiktar + d.TAGazMiktar : d.TEGazMiktar, true));
        f(s, QStringLiteral("TEGazBirimAdi"), ltup ? QStringLiteral("Tüp") : d.TEGazBirimAdi, B::Harf);
        f(s, QStringLiteral("TAGazMiktar"), miktarBicimi(d.TAGazMiktar, true));
        f(s, QStringLiteral("TAGazBirimAdi"), d.TAGazBirimAdi, B::Harf);
        f(s, QStringLiteral("GazStokAdi"), d.GazStokAdi, B::Harf);
        f(s, QStringLiteral("GazMiktar"), miktarBicimi(d.GazMiktar, true));
        f(s, QStringLiteral("TEBTupMiktar"), miktarBicimi(d.TEBTupMiktar, false));
        f(s, QStringLiteral("TEDTupMiktar"), miktarBicimi(d.TEDTupMiktar, false));
        f(s, QStringLiteral("TETupMiktar"), miktarBicimi(d.TETupMiktar, false));
        f(s, QStringLiteral("TABTupMiktar"), miktarBicimi(d.TABTupMiktar, false));
        f(s, QStringLiteral("TADTupMiktar"), miktarBicimi(d.TADTupMiktar, false));
        f(s, QStringLiteral("TATupMiktar"), miktarBicimi(d.TATupMiktar, false));
        f(s, QStringLiteral("GazMiktarCikan"), miktarBicimi(d.TEGazMiktar, true));
        f(s, QStringLiteral("GazBirim"), d.GazStokAdi, B::Harf);
        f(s, QStringLiteral("TaAdet"), miktarBicimi(d.TATupMiktar, false));
        f(s, QStringLiteral("TeAdet"), miktarBicimi(d.TETupMiktar, false));
        blok += s.metin();
    }
    // N counts text lines, not details, so a template with two line breaks uses up two lines per
    // detail. A block that ends with a break gives a last empty entry, and an empty block still
    // gives one.
    QStringList bloklar = blok.split(QStringLiteral("\r\n"));
    const qsizetype N = bloklar.size();

    // Uses the sums of the whole slip, not those of the page it is placed on.
    const auto toplamlar = [&](YaziSablonu &sayfa) {
        f(sayfa, QStringLiteral("GirenSeriNolar"), fis.TASeriNoArray.value_or(QStringList()).join(QLatin1Char(',')));
        f(sayfa, QStringLiteral("GirenSeriNoAdet"), tamMetin(fis.TATupMiktar));
        f(sayfa, QStringLiteral("CikanSeriNolar"), fis.TESeriNoArray.value_or(QStringList()).join(QLatin1Char(',')));
        f(sayfa, QStringLiteral("CikanSeriNoAdet"), tamMetin(fis.TETupMiktar));
        f(sayfa, QStringLiteral("DoluCikanSeriNoAdet"), tamMetin(fis.TEDTupMiktar));
        f(sayfa, QStringLiteral("BosCikanSeriNoAdet"), tamMetin(fis.TEBTupMiktar));
        f(sayfa, QStringLiteral("DoluGirenSeriNoAdet"), tamMetin(fis.TADTupMiktar));
        f(sayfa, QStringLiteral("BosGirenSeriNoAdet"), tamMetin(fis.TABTupMiktar));
    };
    // Builds one page from a copy of the heading, which leaves #kalemler# and the totals open in
    // baslik for the next page.
    const auto sayfaYap = [&](const QString &icerik, bool sonSayfa) {
        YaziSablonu sayfa = baslik;
        // The block is filled text: no placeholder in it is read again.
        sayfa.doldur(QStringLiteral("#kalemler#"), icerik);
        // The totals have to go in before the clearing loop, which would otherwise blank their
        // placeholders first. On the other pages the loop removes them unprinted.
        if (sonSayfa)
            toplamlar(sayfa);
        for (const QString &a : toplamAlanlari)
            sayfa.doldur(QLatin1Char('#') + a + QLatin1Char('#'), QString());
        return sayfa.metin();
    };

    QStringList sayfalar;
    // The test for H above 0 also keeps the loop moving forward. With N = 25 and H = 10 the pages
    // start at 0, 10 and 20 and hold 10, 10 and 5 lines; only the third has son equal to N and
    // gets the totals.
    if (H > 0 && H < N && tasarim.statik) {
        // Pages in reading order; the totals go on the last one.
        for (qsizetype bas = 0; bas < N; bas += H) {
            const qsizetype son = qMin(bas + H, N);
            sayfalar << sayfaYap(bloklar.mid(bas, son - bas).join(QStringLiteral("\r\n")), son >= N);
        }
    } else {
        QString icerik = bloklar.join(QStringLiteral("\r\n"));
        // A short static page is padded to its full height: N = 7 and H = 10 add three line
        // breaks. Exactly H lines need no padding, and a design that isn't static keeps its
        // natural length.
        if (N < H && tasarim.statik)
            icerik += QString(QStringLiteral("\r\n")).repeated(H - N);
        sayfalar << sayfaYap(icerik, true);
    }
    return sayfalar;
}
