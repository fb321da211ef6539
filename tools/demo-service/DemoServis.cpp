/*
 * Builds the whole demo service in its constructor: saved documents are loaded first, then
 * handlers are registered group by group, some here and the rest by the setup functions of the
 * other modules. Plain reads answer with data files loaded at startup, while sent orders, invoices
 * and collections go into member lists that kaydet() writes to the record file. Retail receipts
 * are kept whole as well, so they can come back as invoices, movements and details. Portal
 * settings and ADR data live only in memory shared by their handlers. The first setup failure that
 * stops the work leaves its text in m_hata, and m_hazir is set only when there is none.
 */
#include "DemoServis.h"

#include "DemoDepo.h"
#include "DemoKayitlar.h"
#include "DemoPortalIcerik.h"
#include "DemoRaporlar.h"
#include "DemoSayim.h"
#include "DemoSevk.h"
#include "DemoTup.h"
#include "DemoYetkiler.h"
#include "DemoZiyaretler.h"
#include "KavJson.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <memory>

namespace {
// "Kapalı Hesap Ltd.", whose documents the ERP refuses, so that a refusal can be met.
constexpr qint64 reddedilenCari = 105;

// Gives nothing both for a file that cannot be opened and for one that does not parse, so callers
// cannot tell the two apart and treat them the same.
std::optional<QVariant> jsonDosyasi(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QVariant v = KavJson::parse(f.readAll());
    if (!v.isValid())
        return std::nullopt;
    return v;
}

// The successful answer in the service's envelope. Most endpoints fill only the first payload; a
// document save also uses json2 for the lists of stored and refused keys and ex for the ERP's
// results.
FakeService::Cevap basarili(const QVariant &json, const QVariant &json2 = QVariant(), const QVariant &ex = QVariant())
{
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucMesaji = QStringLiteral("İşlem başarılı");
    s.SonucJSON = json;
    s.SonucJSON2 = json2;
    s.SonucEx = ex;
    return FakeService::sonuc(s);
}

// Brings keys to text before they are compared, so a numeric reference in a file matches the same
// reference typed into a form field.
QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Standing in for the maker's central service, the HTML of the two print templates it lists.
void sablonlarKur(FakeService &s, const QString &veri)
{
    s.isleyici(QStringLiteral("/api/Tanimlamalar/TasarimDosyasiGetirID"), [veri](const FakeService::Istek &i) {
        const QString ad = i.form.value(QStringLiteral("dosyaAdi"));
        // The name comes from the request and is joined to a folder, so one holding a slash or two
        // dots is not looked up. It gets the same answer as a missing file: success with an empty
        // payload.
        if (ad.contains(QLatin1Char('/')) || ad.contains(QStringLiteral("..")))
            return basarili(QVariant());
        // Read anew at each request, so an edited template shows without a restart.
        QFile f(QDir(veri).filePath(QStringLiteral("sablonlar/") + ad));
        if (!f.open(QIODevice::ReadOnly))
            return basarili(QVariant());
        return basarili(QString::fromUtf8(f.readAll()));
    });
}

// The B2B portal's settings for "Default" and one firm, its sliders, menus and showcases,
// all kept for the session.
void portalKur(FakeService &s, const QString &veri)
{
    const QString firma = QStringLiteral("DemoBayi");
    // The settings documents are held as raw JSON text by setting name and handed back as they
    // were saved; their content is never parsed here.
    auto belgeler = std::make_shared<QHash<QString, QString>>();
    belgeler->insert(QStringLiteral("Default"), QStringLiteral(R"({"genel":{"firmaAdi":"Demo Portal"}})"));
    belgeler->insert(firma, QStringLiteral(R"({"genel":{"firmaAdi":"Demo Bayi A.Ş."},"footer":{"adres":"Merkez Mah. 1"}})"));
    s.isleyici(QStringLiteral("/api/V604Genel/GetAllSettings"), [firma](const FakeService::Istek &) {
        return basarili(QVariantList { QVariantMap { { QStringLiteral("ID"), 1 }, { QStringLiteral("OZEL_ALAN1"), firma } } });
    });
    s.isleyici(QStringLiteral("/api/V604Genel/V604AyarGetir"), [belgeler](const FakeService::Istek &i) {
        const QString ad = i.form.value(QStringLiteral("settingName"));
        // An unknown name is still a success, but with an empty text instead of a list of one row.
        if (!belgeler->contains(ad))
            return basarili(QString());
        return basarili(QVariantList { QVariantMap { { QStringLiteral("AYAR_JSON"), belgeler->value(ad) } } });
    });
    s.isleyici(QStringLiteral("/api/V604Genel/V604AyarKaydet"), [belgeler](const FakeService::Istek &i) {
        belgeler->insert(i.form.value(QStringLiteral("settingName")), i.form.value(QStringLiteral("ayarJson")));
        return basarili(QVariant());
    });
    auto sliderlar = std::make_shared<QHash<QString, QStringList>>();
    s.isleyici(QStringLiteral("/api/V604Genel/GetSliders"), [sliderlar](const FakeService::Istek &i) {
        return basarili(QVariant(sliderlar->value(i.form.value(QStringLiteral("settingName")))));
    });
    s.isleyici(QStringLiteral("/api/V604Genel/AddSlider"), [sliderlar](const FakeService::Istek &i) {
        (*sliderlar)[i.form.value(QStringLiteral("settingName"))] << i.form.value(QStringLiteral("imageName"));
        return basarili(QVariant());
    });
    // Removes every entry of that image name, whereas adding does not look for duplicates: an
    // image added twice goes with one delete.
    s.isleyici(QStringLiteral("/api/V604Genel/DeleteSlider"), [sliderlar](const FakeService::Istek &i) {
        (*sliderlar)[i.form.value(QStringLiteral("settingName"))].removeAll(i.form.value(QStringLiteral("imageName")));
        return basarili(QVariant());
    });
    // Menus as the bytes to serve, by setting name; the one under the empty name answers the path
    // without a folder.
    auto menuler = std::make_shared<QHash<QString, QByteArray>>();
    menuler->insert(QString(), QByteArrayLiteral(R"([{"id":"1","adi":"Kampanyalar","anasayfadaGoster":1},)"
                                                 R"({"id":"2","adi":"Yeni Ürünler","anasayfadaGoster":0}])"));
    // Makes the handler for one menu name. The handler looks the menu up when asked, not when it
    // is made, so a menu saved later is served at once. Until then a name without a menu answers
    // 404, which is how "Default" and the firm start out.
    const auto menuGonder = [menuler](const QString &ad) {
        return [menuler, ad](const FakeService::Istek &) {
            if (!menuler->contains(ad))
                return FakeService::json("{}", 404);
            return FakeService::json(menuler->value(ad));
        };
    };
    s.isleyici(QStringLiteral("/assets/static/menu.listesi.json"), menuGonder(QString()));
    for (const QString &ad : { QStringLiteral("Default"), firma })
        s.isleyici(QStringLiteral("/assets/static/") + ad + QStringLiteral("/menu.listesi.json"), menuGonder(ad));
    s.isleyici(QStringLiteral("/api/V604Genel/MenuListesiGuncelle"), [menuler](const FakeService::Istek &i) {
        menuler->insert(i.form.value(QStringLiteral("settingName")), i.form.value(QStringLiteral("menuJson")).toUtf8());
        return basarili(i.form.value(QStringLiteral("menuJson")));
    });
    // Showcases: one request adds a product or, when it is there, takes it out.
    QHash<qint64, QVariantMap> urunler;
    // An unreadable card file is no error here: the table stays empty, and the showcases fall back
    // to showing references.
    if (const auto k = jsonDosyasi(QDir(veri).filePath(QStringLiteral("stok_kartlari.json"))))
        for (const QVariant &v : k->toMap().value(QStringLiteral("SP_ITEMS_LIST_UPDATED")).toList()) {
            const QVariantMap m = v.toMap();
            urunler.insert(m.value(QStringLiteral("LOGICALREF")).toLongLong(),
                { { QStringLiteral("LOGICALREF"), m.value(QStringLiteral("LOGICALREF")) },
                    { QStringLiteral("CODE"), m.value(QStringLiteral("CODE")) },
                    { QStringLiteral("NAME"), m.value(QStringLiteral("NAME")) } });
        }
    auto vitrinler = std::make_shared<QHash<QString, QList<qint64>>>();
    s.isleyici(QStringLiteral("/api/V604Malzeme/KatalogUrunleriGetir"), [vitrinler, urunler](const FakeService::Istek &i) {
        QVariantList l;
        // Products come in the order they were added. One that has no card gets its reference as
        // its code and an empty name, so the row can still be told apart and taken out.
        for (qint64 ref : vitrinler->value(i.form.value(QStringLiteral("katalogTur"))))
            l << urunler.value(ref, { { QStringLiteral("LOGICALREF"), ref }, { QStringLiteral("CODE"), QString::number(ref) },
                                         { QStringLiteral("NAME"), QString() } });
        return basarili(l);
    });
    s.isleyici(QStringLiteral("/api/V604Malzeme/KatalogaUrunEkleSil"), [vitrinler](const FakeService::Istek &i) {
        // The reference must be to the stored list, since the toggle changes it in place; a
        // showcase asked for the first time is created empty.
        QList<qint64> &l = (*vitrinler)[i.form.value(QStringLiteral("katalogTur"))];
        const qint64 ref = i.form.value(QStringLiteral("urunID")).toLongLong();
        // removeOne tells whether the product was there. Sending product 12 twice therefore adds
        // it and then takes it out again.
        if (!l.removeOne(ref))
            l << ref;
        return basarili(QVariant());
    });
}
} // namespace

// The order matters: the saved lists are loaded before the handlers that answer from them are set
// up, and every failure path leaves before m_hazir is set. Callers can tell a usable service from
// a failed one by that flag, with the reason in m_hata.
DemoServis::DemoServis(const QString &veri, const QString &kayit, quint16 port, QObject *parent)
    : FakeService(parent, port)
    , m_veri(veri)
    , m_kayit(kayit)
{
    // The base class has already tried to listen; port 0 after that means it is not listening. The
    // message names the port that was asked for.
    if (this->port() == 0) {
        m_hata = QStringLiteral("127.0.0.1:%1 dinlenemedi").arg(port);
        return;
    }
    // An empty path means nothing is kept between runs. A record file that is missing or
    // unreadable, as on a first run, is not an error: the lists just start empty.
    if (!m_kayit.isEmpty()) {
        const auto k = jsonDosyasi(m_kayit);
        if (k) {
            m_belgeler = k->toMap().value(QStringLiteral("belgeler")).toList();
            m_tahsilatlar = k->toMap().value(QStringLiteral("tahsilatlar")).toList();
            m_perakendeHareketleri = k->toMap().value(QStringLiteral("perakendeHareketleri")).toList();
            m_perakendeBelgeleri = k->toMap().value(QStringLiteral("perakendeBelgeleri")).toList();
        }
    }
    okuyuculariKur();
    if (!m_hata.isEmpty())
        return;
    gonderimleriKur();
    belgeGirisiKur();
    portalKur(*this, m_veri);
    sablonlarKur(*this, m_veri);
    portalIcerikKur(*this, m_veri);
    if (m_hata.isEmpty())
        m_hata = ziyaretlerKur(*this, m_veri);
    if (const QString eksik = sevkKur(*this, m_veri); !eksik.isEmpty())
        m_hata = QStringLiteral("veri dosyası okunamadı: ") + eksik;
    // The receipts are passed as a function, not a list, so that the ones sent after startup can
    // be seen too.
    if (const QString eksik = depoKur(*this, m_veri, [this] { return perakendeFaturalari(); });
        !eksik.isEmpty() && m_hata.isEmpty())
        m_hata = QStringLiteral("veri dosyası okunamadı: ") + eksik;
    // These setup functions share one signature and all run, even after an earlier one failed; the
    // check on m_hata only keeps a later message from replacing the first.
    for (const auto kur : { &kayitlarKur, &sayimKur, &tupKur, &yetkilerKur })
        if (const QString eksik = kur(*this, m_veri); !eksik.isEmpty() && m_hata.isEmpty())
            m_hata = QStringLiteral("veri dosyası okunamadı: ") + eksik;
    if (!m_hata.isEmpty())
        return;
    m_hazir = true;
}

// Turns yollar.json, a map from request path to data file, into handlers, then registers the paths
// whose answer depends on the request or on this instance. It stops at the first file it cannot
// read, leaving that file's name in m_hata.
void DemoServis::okuyuculariKur()
{
    const auto yollar = jsonDosyasi(QDir(m_veri).filePath(QStringLiteral("yollar.json")));
    if (!yollar || yollar->typeId() != QMetaType::QVariantMap) {
        m_hata = QStringLiteral("yollar.json okunamadı: ") + m_veri;
        return;
    }
    const QVariantMap m = yollar->toMap();
    for (auto it = m.constBegin(); it != m.constEnd(); ++it) {
        const QString dosya = QDir(m_veri).filePath(it.value().toString());
        const auto icerik = jsonDosyasi(dosya);
        if (!icerik) {
            m_hata = QStringLiteral("veri dosyası okunamadı: ") + dosya;
            return;
        }
        // The answer is built once and copied into the handler, so a change to the data file is
        // not seen until the service starts again.
        const Cevap c = basarili(*icerik);
        isleyici(it.key(), [c](const Istek &) { return c; });
    }
    // The reports that narrow their file by what the screen sends.
    demoRaporlariKur(*this, m_veri, m, m_hata, [this] { return m_perakendeHareketleri; });
    if (!m_hata.isEmpty())
        return;
    // A receipt of this till answers its own lines; any other invoice the file's.
    const Cevap belgeDetayi = basarili(*jsonDosyasi(
        QDir(m_veri).filePath(m.value(QStringLiteral("/api/Belge/BelgeVeDetaylariGetirID")).toString())));
    isleyici(QStringLiteral("/api/Belge/BelgeVeDetaylariGetirID"), [this, belgeDetayi](const Istek &i) {
        // Undoes the numbering of perakendeFaturalari(): the receipt at index 2 has the reference
        // perakendeRefBasi + 3, and subtracting the base and 1 gives 2 again. A reference outside
        // the list, including a belgeID that is not a number, falls through to the file's invoice.
        const qint64 sira = i.form.value(QStringLiteral("belgeID")).toLongLong() - perakendeRefBasi - 1;
        if (sira >= 0 && sira < m_perakendeBelgeleri.size())
            return basarili(perakendeFaturaDetayi(m_perakendeBelgeleri.at(sira).toMap(), perakendeRefBasi + sira + 1));
        return belgeDetayi;
    });
    // The address list names this service wherever it listens, so that a login keeps using it.
    const Cevap adresler = basarili(QVariantList { QVariantMap {
        { QStringLiteral("ServisTanimi"), QStringLiteral("Demo Servis") }, { QStringLiteral("Adres"), adres() } } });
    isleyici(QStringLiteral("/api/NoAuth/ServisAdresleri"), [adresler](const Istek &) { return adresler; });
}

// Registers the endpoints that receive data. Saved orders, invoices and dispatch notes all enter
// through SiparisKaydet, collections through their own path, and BelgeKontrol lets a client ask
// afterwards which of them arrived.
void DemoServis::gonderimleriKur()
{
    isleyici(QStringLiteral("/api/Belge/SiparisKaydet"), [this](const Istek &i) {
        // A trial save (the campaign run) is computed, never stored: no campaigns here,
        // so the ERP's result names no items.
        if (i.form.value(QStringLiteral("kayitKontrol")) == QLatin1String("true")) {
            const QVariantMap deneme { { QStringLiteral("RestSonuc"),
                QVariantList { QVariantMap {
                    { QStringLiteral("Sonuc"), 1 }, { QStringLiteral("SonucMesaji"), QStringLiteral("[]") } } } } };
            return basarili(QVariantList(), QVariant(), QVariantMap { { QStringLiteral("SiparisIslemleri"), deneme } });
        }
        const QVariant liste = KavJson::parse(i.form.value(QStringLiteral("eklenecek_siparisler")).toUtf8());
        QVariantList eklenen;
        QVariantList reddedilen;
        // Each document is taken or refused by itself, so one refusal does not hold back the
        // others of the same send.
        for (const QVariant &v : liste.toList()) {
            QVariantMap baslik = v.toMap().value(QStringLiteral("ORDER_FICHE")).toMap();
            // The sample of a refusal: the ERP takes nothing of this customer's.
            if (baslik.value(QStringLiteral("CLIENTREF")).toLongLong() == reddedilenCari) {
                // Skips all storing below, so a refused document is not found by BelgeKontrol
                // later and can be sent again.
                reddedilen << baslik.value(QStringLiteral("PK_ID"));
                continue;
            }
            // The GUID is the document's identity in all three lists; a new send with a known GUID
            // replaces the earlier one instead of adding to it.
            const QString guid = metin(baslik.value(QStringLiteral("GUID")));
            bool varMi = false;
            for (QVariant &b : m_belgeler) {
                if (metin(b.toMap().value(QStringLiteral("GUID"))) == guid) {
                    // Only the header is kept in this list, which is all that belgeKontrol() looks
                    // at.
                    b = baslik;
                    varMi = true;
                }
            }
            if (!varMi)
                m_belgeler << baslik;
            // a document sent again stands once in the movements, as it does in the list
            m_perakendeHareketleri.removeIf(
                [&guid](const QVariant &h) { return metin(h.toMap().value(QStringLiteral("GUID"))) == guid; });
            // Must follow the removal above, which would otherwise take out the new movements
            // along with the old ones.
            m_perakendeHareketleri << perakendeHareketleri(v.toMap(), m_veri);
            // Retail documents are also kept with their lines, because the invoice list and detail
            // are built from them.
            if (perakendeBelgesi(v.toMap())) {
                bool tutulan = false;
                for (QVariant &b : m_perakendeBelgeleri)
                    if (metin(b.toMap().value(QStringLiteral("ORDER_FICHE")).toMap().value(QStringLiteral("GUID"))) == guid) {
                        // Replaced in place, not removed and appended: the receipt's reference is
                        // made from its index, so moving it would change its own number and those
                        // after it.
                        b = v;
                        tutulan = true;
                    }
                if (!tutulan)
                    m_perakendeBelgeleri << v;
            }
            eklenen << baslik.value(QStringLiteral("PK_ID"));
        }
        // Written once for the whole send, after the loop, and before the answer goes out.
        kaydet();
        // As the service does: each kind's ERP result, all accepted but the refused customer's.
        const QVariantMap kabul { { QStringLiteral("RestSonuc"),
            QVariantList { QVariantMap { { QStringLiteral("Sonuc"), 1 }, { QStringLiteral("SonucMesaji"), QString() } } } } };
        const QVariantMap red { { QStringLiteral("RestSonuc"),
            QVariantList { QVariantMap { { QStringLiteral("Sonuc"), 0 },
                { QStringLiteral("SonucMesaji"), QStringLiteral("Cari hesap kapalı: belge kabul edilmedi") } } } } };
        // A single refusal turns the ERP result of the whole send into a failure, the same one for
        // all three kinds. With two documents, one of them for the refused customer, the result is
        // 0 while one key stands in EklenenKayitlar and the other in EklenemeyenKayitlar; those
        // lists tell what became of each.
        const QVariantMap erp = reddedilen.isEmpty() ? kabul : red;
        return basarili(QVariantList(),
            QVariantMap { { QStringLiteral("EklenenKayitlar"), eklenen },
                { QStringLiteral("VarOlanKayıtlar"), QVariantList() },
                { QStringLiteral("EklenemeyenKayitlar"), reddedilen } },
            QVariantMap { { QStringLiteral("SiparisIslemleri"), erp }, { QStringLiteral("FaturaIslemleri"), erp },
                { QStringLiteral("IrsaliyeIslemleri"), erp } });
    });
    // The collection push and the approval screen write the path in two letter cases.
    const auto tahsilatlar = [this](const Istek &i) {
        const QVariant liste = KavJson::parse(i.form.value(QStringLiteral("eklenecek_tahsilatlar_odemeler")).toUtf8());
        QVariantList eklenen;
        for (const QVariant &v : liste.toList()) {
            // Kept whole, since belgeKontrol() later needs both SPEC_FIELD3 and FICHE_NO.
            // Collections are appended as they come, without the GUID matching done for documents.
            m_tahsilatlar << v;
            eklenen << v.toMap().value(QStringLiteral("PK_ID"));
        }
        kaydet();
        return basarili(QVariantList(),
            QVariantMap { { QStringLiteral("EKLENEN_LISTE"), eklenen },
                { QStringLiteral("VAR_OLAN_LISTE"), QVariantList() },
                { QStringLiteral("EKLENEMEYEN_LISTE"), QVariantList() } });
    };
    isleyici(QStringLiteral("/api/belge/TahsilatKaydetOfflineKayitlar"), tahsilatlar);
    isleyici(QStringLiteral("/api/Belge/TahsilatKaydetOfflineKayitlar"), tahsilatlar);
    // Paths that are only acknowledged: each answers success with an empty list and keeps nothing
    // of what was sent.
    for (const char *yol : { "/api/DigerIslemler/KonumKayit", "/api/belge/logKaydet", "/api/sistem/sifirla",
             "/api/Sistem/SistemAyarKaydet", "/api/Kullanici/KullanicilariBulutaGonder",
             "/api/Musteri/CariTbxOperations", "/api/Malzeme/StokTbxOperations",
             "/api/Belge/SayimGirisCikisIslemleri" })
        isleyici(QString::fromLatin1(yol), [](const Istek &) { return basarili(QVariantList()); });
    isleyici(QStringLiteral("/api/Belge/BelgeKontrol"), [this](const Istek &i) {
        // The keys come as a JSON array in one form field; when it does not parse, the list is
        // empty and so is the answer.
        const QVariant anahtarlar = KavJson::parse(i.form.value(QStringLiteral("guidArray")).toUtf8());
        return basarili(belgeKontrol(i.form.value(QStringLiteral("type")).toInt(),
            i.form.value(QStringLiteral("mType")).toInt(), anahtarlar.toList()));
    });
}

// Builds the invoice rows anew at each call, so they reflect the receipts held at that moment. The
// reference is the base plus the position counted from 1, which the detail handler turns back into
// an index; the two must change together.
QVariantList DemoServis::perakendeFaturalari() const
{
    QVariantList l;
    for (qsizetype i = 0; i < m_perakendeBelgeleri.size(); ++i)
        l << perakendeFaturaSatiri(m_perakendeBelgeleri.at(i).toMap(), perakendeRefBasi + i + 1, m_veri);
    return l;
}

// Answers with the GUID and slip number of those asked-for records that are held. A key that is
// not found is simply left out, so the caller learns what is missing by comparing with what it
// asked.
QVariantList DemoServis::belgeKontrol(int type, int mType, const QVariantList &anahtarlar) const
{
    QStringList istenen;
    for (const QVariant &a : anahtarlar)
        istenen << metin(a);
    QVariantList sonuc;
    // Collections have their own list and carry their key in SPEC_FIELD3, not GUID; it is still
    // returned under GUID, so both kinds of answer have the same shape.
    if (type == 2) {
        for (const QVariant &v : m_tahsilatlar) {
            const QVariantMap t = v.toMap();
            const QString uuid = metin(t.value(QStringLiteral("SPEC_FIELD3")));
            if (istenen.contains(uuid))
                sonuc << QVariantMap { { QStringLiteral("GUID"), uuid },
                    { QStringLiteral("FICHENO"), t.value(QStringLiteral("FICHE_NO")) } };
        }
        return sonuc;
    }
    // type 1 / mType 2 invoices, 3 / 1 dispatch notes, 1 / 1 orders.
    const int tur = type == 3 ? 3 : (mType == 2 ? 2 : 1);
    // The kind has to match as well as the GUID. Type 3 means kind 3 whatever mType says, type 1
    // with mType 2 gives 2, and other pairs fall to 1, so an invoice asked for as an order is not
    // found.
    for (const QVariant &v : m_belgeler) {
        const QVariantMap b = v.toMap();
        const QString guid = metin(b.value(QStringLiteral("GUID")));
        if (b.value(QStringLiteral("M_TYPE")).toInt() == tur && istenen.contains(guid))
            sonuc << QVariantMap { { QStringLiteral("GUID"), guid },
                { QStringLiteral("FICHENO"), b.value(QStringLiteral("FICHENO")) } };
    }
    return sonuc;
}

// Writes all four lists at once, replacing the previous record. A failure is not reported: the
// lists in memory stay valid and the next save writes them again in full.
void DemoServis::kaydet() const
{
    if (m_kayit.isEmpty())
        return;
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a write that
    // breaks off leaves the earlier record whole.
    QSaveFile f(m_kayit);
    if (!f.open(QIODevice::WriteOnly))
        return;
    // The keys are those the constructor reads back; one renamed here alone would start out empty
    // at the next run.
    f.write(KavJson::yaz(
        QVariantMap { { QStringLiteral("belgeler"), m_belgeler }, { QStringLiteral("tahsilatlar"), m_tahsilatlar },
            { QStringLiteral("perakendeHareketleri"), m_perakendeHareketleri },
            { QStringLiteral("perakendeBelgeleri"), m_perakendeBelgeleri } }));
    f.commit();
}

void DemoServis::belgeGirisiKur()
{
    // Reads a data file that must hold a JSON array. On failure it sets m_hata and returns an
    // empty list, so the setup goes on and the constructor finds the error afterwards. It captures
    // this and is used only during setup.
    auto liste = [this](const char *ad) {
        const QString dosya = QDir(m_veri).filePath(QString::fromLatin1(ad));
        const auto v = jsonDosyasi(dosya);
        if (!v || v->typeId() != QMetaType::QVariantList)
            m_hata = QStringLiteral("veri dosyası okunamadı: ") + dosya;
        return v ? v->toList() : QVariantList();
    };
    const QVariantList varyantlar = liste("varyantlar.json");
    const QVariantList teklifler = liste("teklifler.json");

    // Padded to six digits, so 42 gives DMO000042. The counter is not part of what kaydet()
    // writes, so the numbering starts over with each run.
    isleyici(QStringLiteral("/api/Belge/fisNumarasiGetir"), [this](const Istek &) {
        return basarili(QStringLiteral("DMO%1").arg(++m_sonFisNo, 6, 10, QLatin1Char('0')));
    });
    isleyici(QStringLiteral("/api/malzeme/VaryantAra"), [varyantlar](const Istek &i) {
        const QString id = i.form.value(QStringLiteral("varyantID"));
        const QString aranan = i.form.value(QStringLiteral("aranan")).trimmed();
        QVariantList bulunan;
        for (const QVariant &v : varyantlar) {
            const QVariantMap m = v.toMap();
            // An id decides alone: the code is compared only when no id was sent. The code must
            // match in full, though not in letter case, so "ab1" finds "AB1" but not "AB10". With
            // both fields empty nothing matches and the list is empty.
            const bool idIle = !id.isEmpty() && metin(m.value(QStringLiteral("LOGICALREF"))) == id;
            const bool kodla = id.isEmpty() && !aranan.isEmpty()
                && metin(m.value(QStringLiteral("CODE"))).compare(aranan, Qt::CaseInsensitive) == 0;
            if (idIle || kodla)
                bulunan << m;
        }
        return basarili(bulunan);
    });
    // The ERP renders the print designs; the demo lays the same HTML out on A4 itself.
    isleyici(QStringLiteral("/api/Belge/PdfOlustur"), [](const Istek &i) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        {
            // The writer lives in its own block so that it is finished with the buffer before the
            // bytes are read for the answer.
            QPdfWriter yazici(&pdf);
            yazici.setPageSize(QPageSize(QPageSize::A4));
            QTextDocument belge;
            belge.setHtml(i.form.value(QStringLiteral("html")));
            belge.print(&yazici);
        }
        // The PDF is binary and the answer is JSON, so it travels as Base64 text.
        return basarili(QString::fromLatin1(pdf.data().toBase64()));
    });
    // One path keeps two logs: the deleted document lines (kind 0) and the route's visits (2).
    const QVariantList silinenSatirlar = liste("silinen_satir_loglari.json");
    isleyici(QStringLiteral("/api/belge/LogKayitGetir"), [silinenSatirlar](const Istek &i) {
        return basarili(i.form.value(QStringLiteral("tur")) == QLatin1String("0") ? silinenSatirlar : QVariantList());
    });
    isleyici(QStringLiteral("/api/Belge/TeklifGetirID"), [teklifler](const Istek &i) {
        const QString id = i.form.value(QStringLiteral("teklifID"));
        // The first offer with the reference is returned whole; when none has it, the answer
        // carries result 99 and a message rather than an empty success.
        for (const QVariant &t : teklifler)
            if (metin(t.toMap().value(QStringLiteral("LOGICALREF"))) == id)
                return basarili(t);
        IslemSonucu s;
        s.Sonuc = 99;
        s.SonucMesaji = QStringLiteral("Teklif bulunamadı");
        return FakeService::sonuc(s);
    });
    // The ADR data of the gases, kept for the session.
    auto adrler = std::make_shared<QHash<QString, QVariant>>();
    // A gas with nothing saved gets a success with an empty payload, not an error.
    isleyici(QStringLiteral("/api/TupKimlikKarti/AdrBilgileri"), [adrler](const Istek &i) {
        return basarili(adrler->value(i.form.value(QStringLiteral("stok_id"))));
    });
    isleyici(QStringLiteral("/api/TupKimlikKarti/AdrEkleGuncelle"), [adrler](const Istek &i) {
        // Only GAZ_EK_BILGI is kept of the content sent, replacing what the gas had. Content that
        // lacks it, or does not parse, stores an empty value, which then reads back like a gas
        // that was never saved.
        const QVariantMap icerik = KavJson::parse(i.form.value(QStringLiteral("items_content_json")).toUtf8()).toMap();
        adrler->insert(i.form.value(QStringLiteral("stok_id")), icerik.value(QStringLiteral("GAZ_EK_BILGI")));
        return basarili(QVariant());
    });
}
