/*
 * Registers request handlers on a FakeService for order lines, demand slip lines, one customer by
 * id, the item search and the slip status switch. The JSON files are read once during set-up and
 * the handlers keep their own copies, so requests answer from memory. Items, units and prices are
 * joined at that point into one flat list, which the item search then only filters. The slip
 * states alone change between requests, and they start again from the file on the next set-up.
 */
#include "DemoSevk.h"

#include "DemoCariHesap.h"

#include "FakeService.h"
#include "KavJson.h"
#include "KavMetin.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <memory>

namespace {

// An unopened file and unparsable content both end as an invalid QVariant. Only the first failing
// name is kept in eksik, so the caller can read several files in a row and test eksik once
// afterwards.
QVariant oku(const QString &veri, const char *ad, QString *eksik)
{
    QFile f(QDir(veri).filePath(L(ad)));
    const QVariant v = f.open(QIODevice::ReadOnly) ? KavJson::parse(f.readAll()) : QVariant();
    if (!v.isValid() && eksik->isEmpty())
        *eksik = f.fileName();
    return v;
}

// Wraps a payload in the success result. The handlers here use it for empty answers too, so an
// unknown id comes back as a success with an empty list.
FakeService::Cevap basarili(const QVariant &json)
{
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucMesaji = L("İşlem başarılı");
    s.SonucJSON = json;
    return FakeService::sonuc(s);
}

// Ids are compared as text through this, so a number 12 from JSON equals the form value "12". A
// null or absent value becomes the empty string.
QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// The item's price-list rows, and of them the unit's active sales price without a payment
// plan: the price the item sells at, as the ERP keeps it (before VAT when INCVAT is 0).
struct Fiyatlar
{
    // Holds the item's rows for every unit, not just the unit asked for.
    QVariantList liste;
    // Stays invalid when no row qualifies, and goes out in that state as FIYAT_OBJ.
    QVariant birimFiyati;
};

// Walks the whole price list once for each item unit.
Fiyatlar fiyatlar(const QVariantList &tumu, const QString &stok, const QString &birim)
{
    Fiyatlar f;
    for (const QVariant &v : tumu) {
        const QVariantMap p = v.toMap();
        if (metin(p.value(L("CARDREF"))) != stok)
            continue;
        f.liste << p;
        // The first qualifying row wins, later ones are only listed. With rows for unit 5 of PTYPE
        // 1, then PTYPE 2 with PAYPLANREF 3, then PTYPE 2 with PAYPLANREF 0, the third is the
        // price. A missing ACTIVE or PAYPLANREF reads as 0 and so passes.
        if (!f.birimFiyati.isValid() && metin(p.value(L("UOMREF"))) == birim && p.value(L("PTYPE")).toInt() == 2
            && p.value(L("ACTIVE")).toInt() == 0 && p.value(L("PAYPLANREF")).toLongLong() == 0)
            f.birimFiyati = p;
    }
    return f;
}

// One row per item unit, as the item view has it; the product under STOK_KARTI, its price
// under FIYAT_OBJ (null when the unit has none), the item's price list under STOK_FIYAT_JSON and its stock
// as the item card carries it, so that online and local pickers agree.
QVariantList urunSatirlari(const QVariant &stok, const QVariant &birimler)
{
    const QVariantMap s = stok.toMap();
    const QVariantList fiyatSatirlari = s.value(L("SP_PRC_LIST_NON_INTEGRATION")).toList();
    // Units and cards are indexed by their LOGICALREF text, which spares a list scan for each item
    // unit. On a repeated reference the later row replaces the earlier.
    QHash<QString, QVariantMap> birim;
    for (const QVariant &b : birimler.toList())
        birim.insert(metin(b.toMap().value(L("LOGICALREF"))), b.toMap());
    QHash<QString, QVariantMap> kart;
    for (const QVariant &k : s.value(L("SP_ITEMS_LIST_NON_INTEGRATION")).toList())
        kart.insert(metin(k.toMap().value(L("LOGICALREF"))), k.toMap());
    QVariantList l;
    for (const QVariant &v : s.value(L("SP_ITMUNITA_LIST_NON_INTEGRATION")).toList()) {
        const QVariantMap u = v.toMap();
        const QVariantMap k = kart.value(metin(u.value(L("ITEMREF"))));
        const QVariantMap b = birim.value(metin(u.value(L("UNITLINEREF"))));
        // An item unit without a card gives no row. A unit missing from birimler still does, with
        // null unit code, name and MAINUNIT.
        if (k.isEmpty())
            continue;
        QVariantMap r { { L("LOGICALREF"), k.value(L("LOGICALREF")) }, { L("CODE"), k.value(L("CODE")) },
            { L("NAME"), k.value(L("NAME")) }, { L("VAT"), k.value(L("VAT")) },
            { L("UNITSETREF"), k.value(L("UNITSETREF")) }, { L("CARDTYPE"), 1 }, { L("TRACKTYPE"), 0 },
            { L("CANCONFIGURE"), 0 }, { L("GIRIS"), 0 },
            { L("KALAN"), k.value(L("KALAN"), 0) }, { L("CIKIS"), k.value(L("CIKIS"), 0) },
            { L("ITEMUNIT_LOGICALREF"), u.value(L("LOGICALREF")) }, { L("UNITLINEREF"), u.value(L("UNITLINEREF")) },
            { L("ITEMUNIT_CONVFACT1"), u.value(L("CONVFACT1")) }, { L("ITEMUNIT_CONVFACT2"), u.value(L("CONVFACT2")) },
            { L("UNITLINE_CODE"), b.value(L("CODE")) }, { L("UNITLINE_NAME"), b.value(L("NAME")) },
            { L("MAINUNIT"), b.value(L("MAINUNIT")) } };
        const Fiyatlar f = fiyatlar(fiyatSatirlari, metin(k.value(L("LOGICALREF"))), metin(u.value(L("UNITLINEREF"))));
        l << QVariantMap { { L("STOK_KARTI"), r },
            { L("FIYAT_OBJ"), f.birimFiyati },
            { L("STOK_FIYAT_JSON"), QVariantMap { { L("FIYAT_LISTESI"), f.liste } } } };
    }
    return l;
}

} // namespace

QString sevkKur(FakeService &s, const QString &veri)
{
    QString eksik;
    const QVariantMap siparisSatirlari = oku(veri, "sevk_siparis_satirlari.json", &eksik).toMap();
    const QVariantMap talepSatirlari = oku(veri, "talep_fis_hareketleri.json", &eksik).toMap();
    const QVariantMap cariler = oku(veri, "cariler.json", &eksik).toMap();
    const QVariantList talepler = oku(veri, "talep_fisleri.json", &eksik).toList();
    const QVariantList urunler
        = urunSatirlari(oku(veri, "stok_kartlari.json", &eksik), oku(veri, "miktar_birimleri.json", &eksik));
    // Leaves before any handler is registered when one of the files above failed.
    if (!eksik.isEmpty())
        return eksik;

    // The file is a map from order reference to its lines, so the request is a plain key look-up.
    s.isleyici(L("/api/Belge/LogoSiparisDetaylari"), [siparisSatirlari](const FakeService::Istek &i) {
        return basarili(siparisSatirlari.value(i.form.value(L("orfiche_ref"))).toList());
    });
    s.isleyici(L("/api/Belge/FisbazliTalepHareketleri"), [talepSatirlari](const FakeService::Istek &i) {
        return basarili(talepSatirlari.value(i.form.value(L("fisID"))).toList());
    });
    const CariKaynaklari hesaplar = cariKaynaklariOku(veri, eksik);
    if (!eksik.isEmpty())
        return eksik;
    // The first card with the requested id is passed through hesapliKart together with the account
    // sources, and goes out as a list of one.
    s.isleyici(L("/api/Musteri/CariGetirID"), [cariler, hesaplar](const FakeService::Istek &i) {
        for (const QVariant &v : cariler.value(L("SP_CLCARD_LIST_NON_INTEGRATION")).toList())
            if (metin(v.toMap().value(L("LOGICALREF"))) == i.form.value(L("cari_id")))
                return basarili(QVariantList { hesapliKart(hesaplar, v.toMap()) });
        return basarili(QVariantList());
    });
    // An item by its id; a scanned code is its item's main unit; any other text every unit
    // of the items whose code or name holds it.
    s.isleyici(L("/api/Malzeme/OnlineStokAra"), [urunler](const FakeService::Istek &i) {
        const QString id = i.form.value(L("stok_id"));
        const QString aranan = i.form.value(L("aranan")).trimmed();
        QVariantList l;
        for (const QVariant &v : urunler) {
            const QVariantMap k = v.toMap().value(L("STOK_KARTI")).toMap();
            // A missing or non-numeric stok_id converts to 0 and falls through to the text search;
            // with a positive id the text is ignored.
            if (id.toLongLong() > 0) {
                // The choice is made row by row: "A1" gives the main unit of item A1 and also each
                // unit of an item coded A10. An empty search text is contained in any code or
                // name, so it lists the items with all their units.
                if (metin(k.value(L("LOGICALREF"))) == id)
                    l << v;
            } else if (metin(k.value(L("CODE"))).compare(aranan, Qt::CaseInsensitive) == 0) {
                if (k.value(L("MAINUNIT")).toInt() == 1)
                    l << v;
            } else if (metin(k.value(L("CODE"))).contains(aranan, Qt::CaseInsensitive)
                || metin(k.value(L("NAME"))).contains(aranan, Qt::CaseInsensitive)) {
                l << v;
            }
        }
        return basarili(l);
    });
    // The service moves a slip on: a proposal is approved, an approved slip goes back.
    auto durumlar = std::make_shared<QHash<QString, int>>();
    for (const QVariant &t : talepler)
        durumlar->insert(metin(t.toMap().value(L("LOGICALREF"))), t.toMap().value(L("STATUS")).toInt());
    s.isleyici(L("/api/Belge/TalepFisDurumDegistir"), [durumlar](const FakeService::Istek &i) {
        // A reference into the map, so the assignment below is what stores the new state. An id
        // not seen before is inserted with 0.
        int &d = (*durumlar)[i.form.value(L("fisID"))];
        // 0 becomes 1 and 1 becomes 0; another state, such as 3, stays as it is and is returned
        // unchanged.
        d = d == 0 ? 1 : (d == 1 ? 0 : d);
        return basarili(d);
    });
    return QString();
}
