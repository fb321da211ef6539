/*
 * Fills an in-memory store from the data files and a few built-in rows, then registers on the
 * FakeService the paths that read and change it. The handlers that need data share one store
 * through a shared pointer, so what one saves the next one reads; nothing is written back to the
 * files. Products and categories are tied only by link records: a category's product text, the
 * products page and the refusal to delete are worked out from them at each request. Answers go
 * through one helper that sets the result code and message.
 */
#include "DemoPortalIcerik.h"

#include "FakeService.h"
#include "KavJson.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <memory>

namespace {

using L = QLatin1String;

// Code 1 carries the success text and any other code the not-found text, so a save refused with 99
// for empty input carries that text too.
FakeService::Cevap cevap(const QVariant &json, int kod = 1)
{
    IslemSonucu s;
    s.Sonuc = kod;
    s.SonucMesaji = kod == 1 ? QStringLiteral("İşlem başarılı") : QStringLiteral("Kayıt bulunamadı");
    s.SonucJSON = json;
    return FakeService::sonuc(s);
}

QString simdi()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

struct PortalVerisi
{
    QMap<qint64, QVariantMap> yetkiler; // by customer
    QMap<qint64, QVariantMap> duyurular;
    QMap<qint64, QVariantMap> kategoriler;
    // Keyed by the link's own ID, so one product can stand in several categories.
    QMap<qint64, QVariantMap> baglantilar; // URUN_ID, KATEGORI_ID, URUN_ADI
    QMap<qint64, QVariantMap> setler;
    // One counter numbers links, rights, announcements and categories, and it is raised before
    // use: the first number given is 101. The links made at start-up take theirs first, so the IDs
    // of later records depend on how many products the categories file lists.
    qint64 sonId = 100;

    // Gives a copy of the category with URUNLER set to a JSON text of its product numbers, in link
    // ID order. An unknown id would give a map holding URUNLER alone, so callers pass only ids
    // that are in the map.
    QVariantMap kategori(qint64 id) const
    {
        QVariantMap k = kategoriler.value(id);
        QVariantList urunler;
        for (const QVariantMap &b : baglantilar)
            if (b.value(L("KATEGORI_ID")).toLongLong() == id)
                urunler << b.value(L("URUN_ID"));
        k.insert(QStringLiteral("URUNLER"), QString::fromUtf8(KavJson::yaz(urunler)));
        return k;
    }
};

} // namespace

void portalIcerikKur(FakeService &s, const QString &veri)
{
    auto v = std::make_shared<PortalVerisi>();
    // the announcements start from the sample file; what a screen saves joins them
    QFile duyurular(QDir(veri).filePath(QStringLiteral("duyurular.json")));
    // A file that does not open leaves its part of the store empty and the setup goes on; the
    // caller is not told.
    if (duyurular.open(QIODevice::ReadOnly))
        for (const QVariant &d : KavJson::parse(duyurular.readAll()).toList())
            v->duyurular.insert(d.toMap().value(QStringLiteral("ID")).toLongLong(), d.toMap());
    // The map key is CARI_ID, not the row's own ID: customer 101 holds row 1. YETKI_JSON is itself
    // JSON kept as text. The two samples differ in the flag, on for 101 and off for 102.
    v->yetkiler.insert(101,
        { { "ID", 1 }, { "CARI_ID", 101 },
            { "YETKI_JSON",
                R"({"ID":1,"SADECE_YETKILI_MALZEMELER":true,"MALZEME_YETKI_KODLARI":"A,B","YETKILI_SAYFALAR":["1"]})" } });
    v->yetkiler.insert(102,
        { { "ID", 2 }, { "CARI_ID", 102 },
            { "YETKI_JSON",
                R"({"ID":2,"SADECE_YETKILI_MALZEMELER":false,"MALZEME_YETKI_KODLARI":"","YETKILI_SAYFALAR":["1","2"]})" } });
    // The categories and their products are the company's file, the names those of its items:
    // the tree's count, the products page and a refused delete read the same links.
    QMap<qint64, QString> urunAdlari;
    // Read before the categories, because each link copies its product's name when it is made.
    QFile stoklar(QDir(veri).filePath(QStringLiteral("stok_kartlari.json")));
    if (stoklar.open(QIODevice::ReadOnly))
        for (const QVariant &u : KavJson::parse(stoklar.readAll()).toMap().value(QStringLiteral("SP_ITEMS_LIST_NON_INTEGRATION")).toList())
            urunAdlari.insert(u.toMap().value(QStringLiteral("LOGICALREF")).toLongLong(), u.toMap().value(QStringLiteral("NAME")).toString());
    QFile kategoriler(QDir(veri).filePath(QStringLiteral("kategoriler.json")));
    if (kategoriler.open(QIODevice::ReadOnly))
        for (const QVariant &d : KavJson::parse(kategoriler.readAll()).toList()) {
            // The defaults go in first and the file's fields over them, so a field the file leaves
            // out is still present in the answer.
            QVariantMap k { { "KISA_ACIKLAMA", "" }, { "ACIKLAMA", "" }, { "CHARSET_REF", 0 }, { "YETKI_KODU", "" },
                { "CARI_KOD", "" }, { "CARI_SPECODE", "" }, { "CARI_YETKI_KODU", "" } };
            k.insert(d.toMap());
            const qint64 id = k.value(QStringLiteral("ID")).toLongLong();
            // take() removes URUNLER from the record while reading it, so the stored category
            // keeps no list that could drift from the links. If the first category read has
            // products 5 and 7, they become links 101 and 102.
            for (const QVariant &u : KavJson::parse(k.take(QStringLiteral("URUNLER")).toString().toUtf8()).toList()) {
                const qint64 baglanti = ++v->sonId;
                // A product with no known name shows its number instead.
                v->baglantilar.insert(baglanti, { { "ID", baglanti }, { "URUN_ID", u.toLongLong() }, { "KATEGORI_ID", id },
                    { "URUN_ADI", urunAdlari.value(u.toLongLong(), u.toString()) } });
            }
            v->kategoriler.insert(id, k);
        }
    v->setler.insert(12, { { "LOGICALREF", 12 }, { "CODE", "RNK" }, { "NAME", "Renk" } });
    v->setler.insert(13, { { "LOGICALREF", 13 }, { "CODE", "BDN" }, { "NAME", "Beden" } });

    s.isleyici(QStringLiteral("/api/V604Kullanici/CariYetkiGetirID"), [v](const FakeService::Istek &i) {
        const qint64 cari = i.form.value(QStringLiteral("cariID")).toLongLong();
        // A customer without rights is answered with code 1 and a null value, not with the 99 an
        // unknown announcement or category gets.
        return cevap(v->yetkiler.contains(cari) ? QVariant(v->yetkiler.value(cari)) : QVariant());
    });
    s.isleyici(QStringLiteral("/api/V604Kullanici/CariYetkiKaydet"), [v](const FakeService::Istek &i) {
        QVariantMap kayit = KavJson::parse(i.form.value(QStringLiteral("yetkiJson")).toUtf8()).toMap();
        const qint64 cari = kayit.value(QStringLiteral("CARI_ID")).toLongLong();
        // A missing ID reads as 0, so it counts as a new record just as 0 and -1 do.
        if (kayit.value(QStringLiteral("ID")).toLongLong() < 1)
            kayit.insert(QStringLiteral("ID"), ++v->sonId);
        // Replaces the customer's record whole, so a customer holds one at most.
        v->yetkiler.insert(cari, kayit);
        return cevap(kayit.value(QStringLiteral("ID")));
    });

    s.isleyici(QStringLiteral("/api/V604Genel/DuyurulariGetir"), [v](const FakeService::Istek &) {
        QVariantList l;
        for (const QVariantMap &d : v->duyurular)
            l << d;
        return cevap(l);
    });
    s.isleyici(QStringLiteral("/api/V604Genel/DuyuruGetirIdyeGore"), [v](const FakeService::Istek &i) {
        const qint64 id = i.form.value(QStringLiteral("duyuruID")).toLongLong();
        return v->duyurular.contains(id) ? cevap(v->duyurular.value(id)) : cevap(QVariant(), 99);
    });
    s.isleyici(QStringLiteral("/api/V604Genel/DuyuruEkleGuncelle"), [v](const FakeService::Istek &i) {
        QVariantMap d = KavJson::parse(i.form.value(QStringLiteral("duyuru")).toUtf8()).toMap();
        if (d.isEmpty())
            return cevap(QVariant(), 99);
        if (d.value(QStringLiteral("ID")).toLongLong() < 1) {
            d.insert(QStringLiteral("ID"), ++v->sonId);
            d.insert(QStringLiteral("ISLEM_TARIHI"), simdi());
        } else {
            // The record sent replaces the stored one whole, so ISLEM_TARIHI survives an update
            // only when the sender includes it.
            d.insert(QStringLiteral("SON_GUNCELLEME_TARIHI"), simdi());
        }
        v->duyurular.insert(d.value(QStringLiteral("ID")).toLongLong(), d);
        return cevap(d.value(QStringLiteral("ID")));
    });
    s.isleyici(QStringLiteral("/api/V604Genel/DuyuruSil"), [v](const FakeService::Istek &i) {
        // remove() gives the number of entries taken out, 1 or 0, which picks between success and
        // 99.
        return v->duyurular.remove(i.form.value(QStringLiteral("duyuruId")).toLongLong()) ? cevap(1) : cevap(0, 99);
    });

    s.isleyici(QStringLiteral("/api/Malzeme/KategoriListesi"), [v](const FakeService::Istek &i) {
        const QString aranan = i.form.value(QStringLiteral("aranan")).toLower();
        QVariantList l;
        // An empty search text is contained in every name, so it lists all categories.
        for (auto it = v->kategoriler.cbegin(); it != v->kategoriler.cend(); ++it)
            if (it.value().value(QStringLiteral("ADI")).toString().toLower().contains(aranan))
                l << v->kategori(it.key());
        return cevap(l);
    });
    s.isleyici(QStringLiteral("/api/Malzeme/KategoriGetirID"), [v](const FakeService::Istek &i) {
        const qint64 id = i.form.value(QStringLiteral("id")).toLongLong();
        return v->kategoriler.contains(id) ? cevap(v->kategori(id)) : cevap(QStringLiteral("Kategori bulunamadı"), 99);
    });
    s.isleyici(QStringLiteral("/api/Malzeme/KategoriEkleGuncelle"), [v](const FakeService::Istek &i) {
        QVariantMap k = KavJson::parse(i.form.value(QStringLiteral("kategoriJson")).toUtf8()).toMap();
        if (k.isEmpty())
            return cevap(QVariant(), 99);
        // Products sent with the category are dropped: membership changes only through the link
        // paths below.
        k.remove(QStringLiteral("URUNLER"));
        if (k.value(QStringLiteral("ID")).toLongLong() < 1)
            k.insert(QStringLiteral("ID"), ++v->sonId);
        v->kategoriler.insert(k.value(QStringLiteral("ID")).toLongLong(), k);
        return cevap(k.value(QStringLiteral("ID")));
    });
    // A count of products (positive) or subcategories (negative) refuses; 0 deletes.
    s.isleyici(QStringLiteral("/api/Malzeme/KategoriSil"), [v](const FakeService::Istek &i) {
        const qint64 id = i.form.value(QStringLiteral("id")).toLongLong();
        qint64 urun = 0, alt = 0;
        for (const QVariantMap &b : v->baglantilar)
            urun += b.value(QStringLiteral("KATEGORI_ID")).toLongLong() == id;
        // A null parent would convert to 0, so it is ruled out before the numbers are compared.
        for (const QVariantMap &k : v->kategoriler)
            alt += !k.value(QStringLiteral("PARENT_ID")).isNull()
                && k.value(QStringLiteral("PARENT_ID")).toLongLong() == id;
        // Products are checked first: 3 products and 2 subcategories answer 3, 2 subcategories
        // alone answer -2. The result code is 1 in either case, so the caller must read the value
        // to learn of a refusal.
        if (urun > 0)
            return cevap(urun);
        if (alt > 0)
            return cevap(-alt);
        v->kategoriler.remove(id);
        return cevap(0);
    });
    s.isleyici(QStringLiteral("/api/Malzeme/OzellikSetiListele"), [v](const FakeService::Istek &) {
        QVariantList l;
        for (const QVariantMap &set : v->setler)
            l << set;
        return cevap(l);
    });
    s.isleyici(QStringLiteral("/api/Malzeme/OzellikSetiGetirID"), [v](const FakeService::Istek &i) {
        const qint64 id = i.form.value(QStringLiteral("id")).toLongLong();
        return v->setler.contains(id) ? cevap(v->setler.value(id)) : cevap(QVariant(), 99);
    });
    s.isleyici(QStringLiteral("/api/Malzeme/UrunKategoriGetirKategoriID"), [v](const FakeService::Istek &i) {
        const qint64 id = i.form.value(QStringLiteral("kategoriID")).toLongLong();
        QVariantList l;
        for (const QVariantMap &b : v->baglantilar)
            if (b.value(QStringLiteral("KATEGORI_ID")).toLongLong() == id)
                l << b;
        return cevap(l);
    });
    // The names are captured by value, since the local map is gone by the time a request comes.
    s.isleyici(QStringLiteral("/api/Malzeme/UrunKategoriEkle"), [v, urunAdlari](const FakeService::Istek &i) {
        const QVariantMap b = KavJson::parse(i.form.value(QStringLiteral("urunKategoriJson")).toUtf8()).toMap();
        const qint64 urun = b.value(QStringLiteral("URUN_ID")).toLongLong();
        const qint64 id = ++v->sonId;
        // The pair is not compared with existing links, so adding a product twice makes two links,
        // each counted and listed.
        v->baglantilar.insert(id,
            { { "ID", id }, { "URUN_ID", urun }, { "KATEGORI_ID", b.value(QStringLiteral("KATEGORI_ID")) },
                { "URUN_ADI", urunAdlari.value(urun, QString::number(urun)) } });
        return cevap(id);
    });
    s.isleyici(QStringLiteral("/api/Malzeme/UrunKategoriSil"), [v](const FakeService::Istek &i) {
        // The id is the link's, as UrunKategoriEkle answered it, not the product's. An unknown id
        // also answers 1.
        v->baglantilar.remove(i.form.value(QStringLiteral("id")).toLongLong());
        return cevap(1);
    });
    // The image is acknowledged but not kept, so this handler needs no store.
    s.isleyici(QStringLiteral("/api/DigerIslemler/ResimKaydet"), [](const FakeService::Istek &) { return cevap(1); });
}
