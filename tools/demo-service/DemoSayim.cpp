/*
 * Registers the stock count endpoints of the demo service on a FakeService and answers them from
 * memory. The item, warehouse, staff and stock files are read once at setup, and the handlers keep
 * copies of what they need from them. Counts arrive one at a time through SayimKaydiEkle, pile up
 * in one shared Sayimlar object, and are read back grouped, ungrouped, per item, or in reverse as
 * the items still uncounted. SayimListesiKaydet moves counts from waiting to sent by setting
 * IS_SYNC; no handler removes a row. Nothing is written to disk, so the counts last as long as the
 * handlers.
 */
#include "DemoSayim.h"

#include "FakeService.h"
#include "KavJson.h"
#include "KavMetin.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <memory>

namespace {

FakeService::Cevap basarili(const QVariant &json)
{
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucMesaji = L("İşlem başarılı");
    s.SonucJSON = json;
    return FakeService::sonuc(s);
}

// Gives one text form to numbers and strings, so that a reference 12 read from a file equals the
// "12" of a form field. Lookups and comparisons here rely on it.
QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Reads one JSON file of the data folder. A file that cannot be opened and one that does not parse
// to a valid value are treated alike, and only the first such path is kept in eksik, so the caller
// can read several files and check once.
QVariant oku(const QString &veri, const char *ad, QString *eksik)
{
    QFile f(QDir(veri).filePath(L(ad)));
    const QVariant v = f.open(QIODevice::ReadOnly) ? KavJson::parse(f.readAll()) : QVariant();
    if (!v.isValid() && eksik->isEmpty())
        *eksik = f.fileName();
    return v;
}

// The session's counts in the order they came, with the last ID given out. The handlers share one
// instance through a shared_ptr, because they outlive the setup call that creates it.
struct Sayimlar
{
    QVariantList satirlar;
    qint64 sonId = 0;
};

} // namespace

QString sayimKur(FakeService &s, const QString &veri)
{
    QString eksik;
    const QVariantList urunler
        = oku(veri, "stok_kartlari.json", &eksik).toMap().value(L("SP_ITEMS_LIST_NON_INTEGRATION")).toList();
    const QVariantList depoListesi = oku(veri, "depolar.json", &eksik).toList();
    const QVariantList personeller = oku(veri, "personeller.json", &eksik).toList();
    const QVariantList stoklar = oku(veri, "depo_stoklari.json", &eksik).toList();
    // Leaves before any handler is registered, so a missing file never gives a half-working set of
    // count endpoints.
    if (!eksik.isEmpty())
        return eksik;
    // Lookup tables from reference to record or name, keyed by text because the form fields they
    // are searched with are text. When a key repeats in a file, the later record wins.
    QHash<QString, QVariantMap> urun;
    for (const QVariant &v : urunler)
        urun.insert(metin(v.toMap().value(L("LOGICALREF"))), v.toMap());
    QHash<QString, QString> depo;
    for (const QVariant &v : depoListesi)
        depo.insert(metin(v.toMap().value(L("NR"))), metin(v.toMap().value(L("NAME"))));
    QHash<QString, QString> kullanici;
    for (const QVariant &v : personeller)
        kullanici.insert(metin(v.toMap().value(L("ID"))), metin(v.toMap().value(L("DEFINITION_"))));

    auto sayimlar = std::make_shared<Sayimlar>();
    s.isleyici(L("/api/Malzeme/SayimKaydiEkle"), [sayimlar, urun, depo, kullanici](const FakeService::Istek &i) {
        // The count is accepted only for a known item; otherwise the answer carries result 99 and
        // nothing is stored or numbered.
        const QVariantMap u = urun.value(i.form.value(L("stockRef")));
        if (u.isEmpty()) {
            IslemSonucu r;
            r.Sonuc = 99;
            r.SonucMesaji = L("Malzeme bulunamadı");
            return FakeService::sonuc(r);
        }
        const QString nr = i.form.value(L("depoNr"));
        // The ID is raised before use, so the first count gets 1. The warehouse goes in as a
        // number, which turns "01" into 1. An amount that is not a number becomes 0, and an
        // unknown warehouse or user leaves its name empty rather than refusing the count.
        const QVariantMap satir { { L("ID"), ++sayimlar->sonId }, { L("STOCKREF"), u.value(L("LOGICALREF")) },
            { L("CODE"), u.value(L("CODE")) }, { L("NAME"), u.value(L("NAME")) }, { L("BIRIM"), L("ADET") },
            { L("AMOUNT"), i.form.value(L("miktar")).toDouble() }, { L("WAREHOUSE_NR"), nr.toLongLong() },
            { L("DEPO"), depo.value(nr) }, { L("DATE"), QDateTime::currentDateTime().toString(Qt::ISODate) },
            { L("CLIENT_ID"), i.form.value(L("clientId")).toLongLong() },
            { L("CLIENT_NAME"), kullanici.value(i.form.value(L("clientId"))) }, { L("IS_SYNC"), false },
            { L("ACIKLAMA"), i.form.value(L("aciklama")) } };
        sayimlar->satirlar << satir;
        return basarili(satir);
    });
    // The count list: what waits to go to the ERP, one row per item and warehouse.
    s.isleyici(L("/api/Malzeme/SayimListesiGetir"), [sayimlar](const FakeService::Istek &) {
        QVariantList l;
        // Maps "item/warehouse" to the row's position in l, so a later count of the same pair is
        // added to the row already there. Counts of 3 and 4 for item 12 in warehouse 1 meet under
        // "12/1" and give one row of 7. The other fields, such as ID and DATE, stay those of the
        // first count.
        QHash<QString, int> yer;
        for (const QVariant &v : std::as_const(sayimlar->satirlar)) {
            const QVariantMap m = v.toMap();
            if (m.value(L("IS_SYNC")).toBool())
                continue;
            const QString k = metin(m.value(L("STOCKREF"))) + QLatin1Char('/') + metin(m.value(L("WAREHOUSE_NR")));
            if (!yer.contains(k)) {
                yer.insert(k, int(l.size()));
                l << m;
                continue;
            }
            QVariantMap t = l.at(yer.value(k)).toMap();
            t.insert(L("AMOUNT"), t.value(L("AMOUNT")).toDouble() + m.value(L("AMOUNT")).toDouble());
            l[yer.value(k)] = t;
        }
        return basarili(l);
    });
    s.isleyici(L("/api/Malzeme/SayimListesiKaydet"), [sayimlar](const FakeService::Istek &i) {
        const QString nr = i.form.value(L("depoNr"));
        // The map taken from v is a copy, so it has to be written back for the flag to stick. An
        // empty depoNr marks the counts of every warehouse. Marked rows leave the grouped list but
        // still show in the ungrouped and per-item ones.
        for (QVariant &v : sayimlar->satirlar) {
            QVariantMap m = v.toMap();
            if (nr.isEmpty() || metin(m.value(L("WAREHOUSE_NR"))) == nr)
                m.insert(L("IS_SYNC"), true);
            v = m;
        }
        return basarili(QVariantList());
    });
    s.isleyici(L("/api/Malzeme/SayimListesiGrupsuz"), [sayimlar](const FakeService::Istek &i) {
        // "0" keeps the counts still waiting and "1" those already sent; another value, or none,
        // keeps both. The item filter is off when malzemeID is empty or -1.
        const QString durum = i.form.value(L("durum"));
        const QString malzeme = i.form.value(L("malzemeID"));
        QVariantList l;
        for (const QVariant &v : std::as_const(sayimlar->satirlar)) {
            const QVariantMap m = v.toMap();
            if (durum == QLatin1String("0") && m.value(L("IS_SYNC")).toBool())
                continue;
            if (durum == QLatin1String("1") && !m.value(L("IS_SYNC")).toBool())
                continue;
            if (!malzeme.isEmpty() && malzeme != QLatin1String("-1") && metin(m.value(L("STOCKREF"))) != malzeme)
                continue;
            l << m;
        }
        return basarili(l);
    });
    s.isleyici(L("/api/Malzeme/SayimListesiUrunBazli"), [sayimlar](const FakeService::Istek &i) {
        QVariantList l;
        for (const QVariant &v : std::as_const(sayimlar->satirlar))
            if (metin(v.toMap().value(L("STOCKREF"))) == i.form.value(L("urunID")))
                l << v;
        return basarili(l);
    });
    // The items of the chosen warehouse (every warehouse for -1) with no count in it.
    // Each with its stock in that warehouse, as the warehouse stock list has it.
    s.isleyici(L("/api/Raporlar/SayilmayanUrunlerListesi"), [sayimlar, urunler, depoListesi, stoklar](const FakeService::Istek &i) {
        const QString nr = i.form.value(L("depoNr"));
        // Stock is summed per "item/warehouse", since the stock file may hold several rows for one
        // pair. A pair without a row reads as 0 below.
        QHash<QString, double> eldeki;
        for (const QVariant &v : stoklar)
            eldeki[metin(v.toMap().value(L("STOCKREF"))) + QLatin1Char('/') + metin(v.toMap().value(L("WAREHOUSE_NUMBER")))]
                += v.toMap().value(L("AMOUNT")).toDouble();
        // Sent counts are included too, so an item does not return to the uncounted list once its
        // count has been saved.
        QSet<QString> sayilan;
        for (const QVariant &v : std::as_const(sayimlar->satirlar))
            sayilan << metin(v.toMap().value(L("STOCKREF"))) + QLatin1Char('/') + metin(v.toMap().value(L("WAREHOUSE_NR")));
        QVariantList l;
        for (const QVariant &d : depoListesi) {
            const QString dnr = metin(d.toMap().value(L("NR")));
            if (!nr.isEmpty() && nr != QLatin1String("-1") && nr != dnr)
                continue;
            // Every chosen warehouse is crossed with every item, less the counted pairs: 2
            // warehouses and 3 items with one pair counted give 5 rows.
            for (const QVariant &u : urunler) {
                const QVariantMap m = u.toMap();
                if (sayilan.contains(metin(m.value(L("LOGICALREF"))) + QLatin1Char('/') + dnr))
                    continue;
                l << QVariantMap { { L("LOGICALREF"), m.value(L("LOGICALREF")) }, { L("CODE"), m.value(L("CODE")) },
                    { L("NAME"), m.value(L("NAME")) }, { L("WAREHOUSE_NR"), dnr.toLongLong() },
                    { L("WAREHOUSE_NAME"), d.toMap().value(L("NAME")) },
                    { L("ONHAND"), eldeki.value(metin(m.value(L("LOGICALREF"))) + QLatin1Char('/') + dnr) },
                    { L("AMOUNT"), 0 } };
            }
        }
        return basarili(l);
    });
    // Stock per item and warehouse: one item (stok_id) or all (-1), one warehouse (depo_no)
    // or all (-1), with the names the screens show.
    s.isleyici(L("/api/Malzeme/StokDepoDurum"), [stoklar, urun, depo](const FakeService::Istek &i) {
        const QString stokId = i.form.value(L("stok_id"));
        const QString depoNo = i.form.value(L("depo_no"));
        const auto hepsi = [](const QString &v) { return v.isEmpty() || v == QLatin1String("-1"); };
        QVariantList l;
        for (const QVariant &v : stoklar) {
            const QVariantMap st = v.toMap();
            const QString ref = metin(st.value(L("STOCKREF")));
            const QString nr = metin(st.value(L("WAREHOUSE_NUMBER")));
            if ((!hepsi(stokId) && stokId != ref) || (!hepsi(depoNo) && depoNo != nr))
                continue;
            // A stock row whose item is not among the cards is still listed, with empty reference,
            // code and name.
            const QVariantMap u = urun.value(ref);
            QVariantMap r = st;
            r.insert(L("LOGICALREF"), u.value(L("LOGICALREF")));
            r.insert(L("CODE"), u.value(L("CODE")));
            r.insert(L("NAME"), u.value(L("NAME")));
            r.insert(L("WAREHOUSE_NAME"), depo.value(nr));
            r.insert(L("UNITSETLINE_NAME"), L("ADET"));
            r.insert(L("OZEL_ALAN1"), metin(st.value(L("AMOUNT"))));
            r.insert(L("CONVFACT1"), 1);
            r.insert(L("CONVFACT2"), 1);
            l << r;
        }
        return basarili(l);
    });
    return QString();
}
