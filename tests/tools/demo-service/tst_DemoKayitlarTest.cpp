/*
 * Drives the demo service from the client's side: requests go through KavHttp to a DemoServis, and
 * the answers are compared with what was saved before or with the demo company's data. init()
 * builds a new environment and service for every test row and cleanup() drops them, so no record
 * survives into the next row. The helpers iste(), liste() and satir() post, take the answer's list
 * and find a row in it. Tests that change something usually read the list before and after and
 * compare both its size and the row concerned. Tests about users sign in or store a user first,
 * because the answers depend on who asks.
 */
#include "DemoServis.h"
#include "KavBekle.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "TestOrtami.h"
#include "Yetki.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <memory>

namespace {

using Form = QMap<QString, QString>;

// Blocks until the answer is there. An exception from the request is rethrown by bekle() and so
// fails the test, whereas a refusal comes back as an ordinary result whose kod() the caller has to
// look at.
IslemSonucu iste(const QString &yol, const Form &form = {})
{
    return bekle(KavHttp().httpPost(yol, form));
}

// Drops the result code: an answer without a list looks just like an empty list here. Tests to
// which the difference matters call iste() and check kod() first.
QVariantList liste(const QString &yol, const Form &form = {})
{
    return iste(yol, form).SonucJSON.toList();
}

// The row of a list whose field has the value, or nothing.
QVariantMap satir(const QVariantList &l, const QString &alan, const QVariant &deger)
{
    // Values are compared as text, so the number 101 finds a row that holds "101". The first match
    // wins, and a missing row comes back as an empty map, which is why callers test isEmpty().
    for (const QVariant &v : l)
        if (v.toMap().value(alan).toString() == deger.toString())
            return v.toMap();
    return {};
}

QVariantList dosya(const char *ad)
{
    // The same folder that init() hands to the service, so expectations can be taken from the
    // company's files instead of being copied into the test.
    QFile f(QDir(V806_DEMO_VERI).filePath(QString::fromLatin1(ad)));
    f.open(QIODevice::ReadOnly);
    return KavJson::parse(f.readAll()).toList();
}

// The pages the answer opens to the user.
QStringList bilesenler(const QVariant &cevap)
{
    // Keeps the order of the answer. sayfaKayitlariKullaniciyaGore() compares whole lists from
    // here, so there a different order counts as a difference.
    QStringList l;
    for (const QVariant &v : cevap.toMap().value("YetkiliSayfalar").toList())
        if (v.toMap().value("C_ACCESS") == true)
            l << v.toMap().value("PAGE_COMPONENT").toString();
    return l;
}

} // namespace

class DemoKayitlarTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;
    // Declared after m_ortam and therefore destroyed before it, the same order cleanup() uses: the
    // service goes while the data folder still exists.
    std::unique_ptr<DemoServis> m_servis;

    // tokenAl() is given no credentials, so the user has to be stored before it runs. Calling this
    // again switches to another user within the same test.
    void girisYap(const QString &kullanici, const QString &parola)
    {
        KavLocalStorage().storagePersonelEkle({ { "SLSMAN_USERNAME", kullanici }, { "SLSMAN_PASSWORD", parola } });
        bekle(KavHttp().tokenAl());
    }

private Q_SLOTS:
    void init()
    {
        // Comes first because the address stored at the end of init() must land in this test's own
        // data folder.
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<DemoServis>(V806_DEMO_VERI, QString(), 0);
        // A service that did not start ends init() here with its own error text, and QtTest then
        // skips the test body instead of letting each request fail.
        QVERIFY2(m_servis->hazir(), qPrintable(m_servis->hata()));
        // Requests name only a path such as "/Belge/SiparisKaydet"; the address in front of it
        // comes from this stored record.
        KavLocalStorage().storageServisBilgisiEkle({ { "Adres", m_servis->adres() }, { "ServisTanimi", "Demo" } });
    }
    void cleanup()
    {
        // The reverse of init(): the service is stopped before the environment closes the database
        // and removes the folder.
        m_servis.reset();
        m_ortam.reset();
    }

    // A record saved from an editor is in its list at once, with a key of its own; saved
    // again it is updated, not doubled; deleted it is gone.
    void kaydedilenListedeGorulur_data()
    {
        // A row describes one editor: the save path and the form field its JSON travels in, the
        // list path, the field that holds the key, the delete path with its field, and the record
        // to save. A record counts as new when its key is 0 or -1, whichever its editor sends.
        QTest::addColumn<QString>("kaydet");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("sil");
        QTest::addColumn<QString>("silAlani");
        QTest::addColumn<QVariantMap>("kayit");
        QTest::newRow("vehicle") << "/Tanimlamalar/AracEkleGuncelle" << "aracJSON" << "/Tanimlamalar/AracListesi"
                                 << "LOGICALREF" << "/Tanimlamalar/AracSil" << "id"
                                 << QVariantMap { { "LOGICALREF", 0 }, { "CODE", "ARC09" }, { "PLAQUE", "06 YNI 01" } };
        QTest::newRow("route") << "/Tanimlamalar/RotaEkleGuncelle" << "rotaJSON" << "/Tanimlamalar/RotaListesi" << "ID"
                               << "/Tanimlamalar/RotaSil" << "id"
                               << QVariantMap { { "ID", 0 }, { "KODU", "R-ANK" }, { "ACIKLAMA", "Ankara" } };
        QTest::newRow("delivery order") << "/Belge/DagitimEmriEkleGuncelle" << "dataJSON" << "/Belge/DagitimEmriListesi"
                                        << "ID" << "/Belge/DagitimEmriSil" << "id"
                                        << QVariantMap { { "ID", 0 }, { "FIS_NO", "" }, { "ARAC_ID", 1 }, { "DURUM", 1 } };
        QTest::newRow("personnel") << "/Kullanici/PersonelEkleGuncelle" << "kullanici" << "/Kullanici/PersonelListesi"
                                   << "ID" << "/Kullanici/PersonelSil" << "clientID"
                                   << QVariantMap { { "ID", -1 }, { "SLS_USER_NAME", "depo" }, { "SLS_PASSWORD", "x" },
                                          { "CS_REF", 1 }, { "DEPARTMENT_ID", 0 }, { "WAREHOUSE_REF", 0 } };
        // The key is sent as the text "-1" here, so a new record must be recognised by value and
        // not by the JSON type of its key.
        QTest::newRow("serial count") << "/Malzeme/SeriLotSayimEkleGuncelle" << "sayimJSON"
                                      << "/Malzeme/SayilanSeriNumaralar" << "ID" << "/Malzeme/SeriNoSayimSil" << "id"
                                      << QVariantMap { { "ID", "-1" }, { "SERI_LOT_CODE", "TR0009" }, { "MIKTAR", 1 } };
        QTest::newRow("campaign") << "/Kampanya/KampanyaEkleGuncelle" << "kampanya_json" << "/Kampanya/KampanyaListesi"
                                  << "LOGICALREF" << "/Kampanya/KampanyaSil" << "kampanya_id"
                                  << QVariantMap { { "LOGICALREF", -1 }, { "CODE", "K9" }, { "NAME", "Kış" } };
        QTest::newRow("campaign line") << "/Kampanya/KampanyaDetayEkleGuncelle" << "kampanya_detay_json"
                                       << "/Kampanya/KampanyaDetaylari" << "LOGICALREF" << "/Kampanya/KampanyaDetaySil"
                                       << "kampanya_detay_id"
                                       << QVariantMap { { "LOGICALREF", -1 }, { "CAMPCARDREF", 1 }, { "CONDITION", "P20 > 5" } };
        QTest::newRow("contract") << "/Sozlesme/SozlesmeKaydet" << "sozlesmeJson" << "/Sozlesme/SozlesmeListesi" << "ID"
                                  << "/Sozlesme/SozlesmeSil" << "sozlesmeID"
                                  << QVariantMap { { "ID", -1 }, { "SOZLESME_BASLIK", "Yeni bayi" }, { "OZEL_ALAN1", "120.01" } };
        QTest::newRow("contract line") << "/Sozlesme/SozlesmeDetayKaydet" << "sozlesmeDetayJson"
                                       << "/Sozlesme/SozlesmeDetayListesiSozlesmeID" << "ID" << "/Sozlesme/SozlesmeDetaySil"
                                       << "sozlesmeDetayID"
                                       << QVariantMap { { "ID", -1 }, { "SOZLESME_ID", 1 }, { "OZEL_ALAN1", "TUP45" }, { "MAX_MIKTAR", 5.0 } };
        QTest::newRow("dynamic page query") << "/DinamikSayfa/SayfaSorguEkleGuncelle" << "dyn_page_query_json"
                                            << "/DinamikSayfa/SayfaSorguListesi" << "ID" << "/DinamikSayfa/SayfaSorguSil"
                                            << "sorgu_id"
                                            << QVariantMap { { "ID", -1 }, { "DYN_PAGE_ID", 1 }, { "QUERY_NAME", "Stok" }, { "QUERY_TYPE", "L" } };
        QTest::newRow("print design") << "/Kullanici/TasarimKaydet" << "tasarimJson" << "/Kullanici/YaziciTasarimListesi"
                                      << "ID" << "/Kullanici/YaziciTasarimiSil" << "yaziciTasarimID"
                                      << QVariantMap { { "ID", 0 }, { "NAME", "Fiş 58 mm" }, { "PAPER_WITH", "58" } };
        QTest::newRow("notification template") << "/Bildirim/BildirimEkleGuncelle" << "bildirimJson"
                                               << "/Bildirim/BildirimGetir" << "ID" << "/Bildirim/BildirimSil" << "bildirimID"
                                               << QVariantMap { { "ID", -1 }, { "BASLIK", "İade alındı" }, { "TUR", 1 } };
    }
    // The list's size is followed through the whole life of a record: once before, once + 1 after
    // the first save, still once + 1 after the second, and once again after the deletion. The size
    // shows doubling or loss, and the lookup by key shows that the right row was affected.
    void kaydedilenListedeGorulur()
    {
        QFETCH(QString, kaydet);
        QFETCH(QString, alan);
        QFETCH(QString, liste);
        QFETCH(QString, anahtar);
        QFETCH(QString, sil);
        QFETCH(QString, silAlani);
        QFETCH(QVariantMap, kayit);
        // The fetched variable hides the helper of the same name, hence the :: in front of the
        // function.
        const int once = int(::liste(liste).size());
        const IslemSonucu c = iste(kaydet, { { alan, QString::fromUtf8(KavJson::yaz(kayit)) } });
        QCOMPARE(c.kod(), qint64(1));
        // The key is taken from the answer, as the record was sent with 0 or -1. Being above zero
        // shows that the service gave it one of its own.
        const QVariant yeniAnahtar = c.SonucJSON.toMap().value(anahtar);
        QVERIFY(yeniAnahtar.toLongLong() > 0);
        QVariantList l = ::liste(liste);
        QCOMPARE(l.size(), once + 1);
        QVERIFY(!satir(l, anahtar, yeniAnahtar).isEmpty());
        // saved again under its key, with one field changed
        QVariantMap ikinci = c.SonucJSON.toMap();
        // The second save starts from the answer and so carries the new key. ACIKLAMA is set even
        // on kinds that were saved without it, so the later comparison also shows that an added
        // field is kept.
        ikinci.insert("ACIKLAMA", "değişti");
        QCOMPARE(iste(kaydet, { { alan, QString::fromUtf8(KavJson::yaz(ikinci)) } }).kod(), qint64(1));
        l = ::liste(liste);
        QCOMPARE(l.size(), once + 1);
        QCOMPARE(satir(l, anahtar, yeniAnahtar).value("ACIKLAMA").toString(), QString("değişti"));
        QCOMPARE(iste(sil, { { silAlani, yeniAnahtar.toString() } }).kod(), qint64(1));
        l = ::liste(liste);
        QCOMPARE(l.size(), once);
        // The size alone would also fit if some other row had been removed, so the key itself must
        // be gone.
        QVERIFY(satir(l, anahtar, yeniAnahtar).isEmpty());
    }

    // A contract's lines page lists its own lines, the editor reads one of them by its id, and
    // the download of every line (contract -1) takes them all.
    void sozlesmeSatirlari_data()
    {
        // enAz is the least number of lines expected, and 0 stands for exactly none. Contract 99
        // is answered with success and an empty list, not with an error.
        QTest::addColumn<QString>("sozlesme");
        QTest::addColumn<int>("enAz");
        QTest::newRow("its own") << "1" << 1;
        QTest::newRow("all for the download") << "-1" << 1;
        QTest::newRow("another contract's") << "99" << 0;
    }
    void sozlesmeSatirlari()
    {
        QFETCH(QString, sozlesme);
        QFETCH(int, enAz);
        const IslemSonucu c = iste("/Sozlesme/SozlesmeDetayListesiSozlesmeID", { { "sozlesmeID", sozlesme } });
        QCOMPARE(c.kod(), qint64(1));
        const QVariantList l = c.SonucJSON.toList();
        QVERIFY(l.size() >= enAz);
        // A size is always at least 0, so the row that expects nothing needs this check of its
        // own.
        if (enAz == 0)
            QVERIFY(l.isEmpty());
        for (const QVariant &v : l) {
            // The answer for "-1" may mix the lines of several contracts, so the owner is compared
            // only when one contract was asked for.
            if (sozlesme != "-1")
                QCOMPARE(v.toMap().value("SOZLESME_ID").toString(), sozlesme);
            // Every listed line is fetched again by its ID, and OZEL_ALAN1 must agree. That ties
            // the key in the list to the one the single read understands.
            const QVariant id = v.toMap().value("ID");
            QCOMPARE(iste("/Sozlesme/SozlesmeDetayGetirID", { { "sozlesmeDetayID", id.toString() } })
                         .SonucJSON.toMap().value("OZEL_ALAN1"),
                v.toMap().value("OZEL_ALAN1"));
        }
    }

    // A saved page keeps the authorised users it was saved with; the next save replaces them,
    // and a removal takes one away at once.
    void dinamikSayfaKullanicilariKalir_data()
    {
        // -1 saves a page that does not exist yet, 1 saves over one from the demo data. Both must
        // end with the same users, because a save replaces the links a page had.
        QTest::addColumn<qint64>("sayfa");
        QTest::newRow("new page") << qint64(-1);
        QTest::newRow("stored page") << qint64(1);
    }
    void dinamikSayfaKullanicilariKalir()
    {
        QFETCH(qint64, sayfa);
        // A new link goes out with ID -1 and DYN_PAGE_ID -1. If both are valid when the page is
        // read again, the service must have filled them in.
        const auto link = [sayfa](qint64 id, qint64 kullanici) {
            return QVariantMap { { "ID", id }, { "CLIENT_ID", kullanici },
                { "CLIENT_NAME", QString::number(kullanici) },
                { "DYN_PAGE_ID", id > 0 ? QVariant(sayfa) : QVariant(-1) } };
        };
        const auto kaydet = [](const QVariantMap &kayit, const QVariantList &linkler) {
            return iste("/DinamikSayfa/DinamikSayfaEkleGuncelle",
                { { "dyn_page_json", QString::fromUtf8(KavJson::yaz(kayit)) },
                    { "dyn_page_clients_json", QString::fromUtf8(KavJson::yaz(linkler)) } });
        };
        // Returns the user ids in stored order. The QtTest macros return without a value and
        // cannot be used in a lambda that returns a list, so a link with a wrong key is reported
        // as the text "bad link", which then fails the caller's comparison.
        const auto kullanicilar = [](const QVariant &id) {
            const QVariantMap z
                = iste("/DinamikSayfa/DinamikSayfaGetirSayfaID", { { "sayfa_id", id.toString() } }).SonucJSON.toMap();
            QStringList l;
            for (const QVariant &v : z.value("DYN_PAGE_CLIENTS").toList()) {
                // each link stored under its own id and the page's
                if (v.toMap().value("ID").toLongLong() <= 0
                    || v.toMap().value("DYN_PAGE_ID").toString() != id.toString())
                    return QStringList { "bad link" };
                l << v.toMap().value("CLIENT_ID").toString();
            }
            return l;
        };
        // Users 4 and 5 are sent as new links. For the stored page this also shows that the users
        // it may have had before are gone, as the comparison below allows exactly these two.
        const IslemSonucu c = kaydet({ { "ID", sayfa }, { "PAGE_NAME", "Rapor" } }, { link(-1, 4), link(-1, 5) });
        QCOMPARE(c.kod(), qint64(1));
        const QVariant id = c.SonucJSON.toMap().value("ID");
        QVERIFY(id.toLongLong() > 0);
        QCOMPARE(kullanicilar(id), (QStringList { "4", "5" }));
        // saved again with what was read and one more: three, not five
        QVariantList okunan = iste("/DinamikSayfa/DinamikSayfaGetirSayfaID", { { "sayfa_id", id.toString() } })
                                  .SonucJSON.toMap()
                                  .value("DYN_PAGE_CLIENTS")
                                  .toList();
        // The list now mixes two links that carry the IDs they were read with and one that is new.
        // Users 4 and 5 must be recognised as already there, while 6 gets a key.
        okunan << link(-1, 6);
        QCOMPARE(kaydet({ { "ID", id }, { "PAGE_NAME", "Rapor 2" } }, okunan).kod(), qint64(1));
        QCOMPARE(kullanicilar(id), (QStringList { "4", "5", "6" }));
        // This ID was read before the second save and belongs to user 4. Removing by it works only
        // if that save kept the IDs of links it already knew; what remains is 5 and 6.
        const QString ilk = okunan.first().toMap().value("ID").toString();
        QCOMPARE(iste("/DinamikSayfa/SayfaKullaniciSil", { { "id", ilk } }).kod(), qint64(1));
        QCOMPARE(kullanicilar(id), (QStringList { "5", "6" }));
        // another page's users are its own
        QVERIFY(kullanicilar(id.toLongLong() == 1 ? 2 : 1).isEmpty());
    }

    // A contract's lines are read with the contract as it was last saved, and go with it when
    // it is deleted; the download of every line (contract -1) reads them the same way.
    void sozlesmeSatirlariSozlesmeyle_data()
    {
        // An empty value stands for the contract's own id, which is known only once the test has
        // saved the contract; "-1" reads the lines of all contracts.
        QTest::addColumn<QString>("okunan");
        QTest::newRow("its lines page") << "";
        QTest::newRow("the download") << "-1";
    }
    void sozlesmeSatirlariSozlesmeyle()
    {
        QFETCH(QString, okunan);
        const auto sozlesmeKaydet = [](const QVariantMap &k) {
            return iste("/Sozlesme/SozlesmeKaydet", { { "sozlesmeJson", QString::fromUtf8(KavJson::yaz(k)) } });
        };
        QVariantMap sozlesme { { "ID", -1 }, { "SOZLESME_BASLIK", "Yeni bayi" }, { "OZEL_ALAN1", "120.01" },
            { "OZEL_ALAN2", 3 }, { "BASLANGIC_TARIHI", "2026-12-01 00:00:00.000" },
            { "BITIS_TARIHI", "2027-06-01 00:00:00.000" } };
        // The answer replaces the record that was sent. From here on it carries the real ID, so
        // saving it again changes this contract, where the original -1 would ask for another one.
        sozlesme = sozlesmeKaydet(sozlesme).SonucJSON.toMap();
        const QString id = sozlesme.value("ID").toString();
        QVERIFY(id.toLongLong() > 0);
        // the line editor sends the line's own fields only
        const QVariantMap yeni { { "ID", -1 }, { "SOZLESME_ID", id.toLongLong() }, { "TUR_ID", 1 },
            { "MAX_MIKTAR", 5.0 }, { "OZEL_ALAN1", "TUP45" }, { "OZEL_ALAN2", 0 } };
        // Kept as text, since it serves both as a form value and as the value satir() looks for.
        const QString satirId
            = iste("/Sozlesme/SozlesmeDetayKaydet", { { "sozlesmeDetayJson", QString::fromUtf8(KavJson::yaz(yeni)) } })
                  .SonucJSON.toMap()
                  .value("ID")
                  .toString();
        // Asks the service anew on every call, so the checks after a change or a deletion see the
        // current state through whichever list this row tests.
        const auto satirlar = [&] {
            return ::liste(
                "/Sozlesme/SozlesmeDetayListesiSozlesmeID", { { "sozlesmeID", okunan.isEmpty() ? id : okunan } });
        };
        // The line and its contract both have an OZEL_ALAN1: the line's holds "TUP45", and the
        // contract's "120.01" is expected under SOZLESME_OZEL_ALAN1. The end date comes without a
        // prefix. sozlesme is captured by reference, so after an edit the new date is expected,
        // while the line's own MAX_MIKTAR must stay 5.
        const auto kontrol = [&](const QString &baslik, const QString &kosul, qint64 oncelik) {
            const QVariantMap r = satir(satirlar(), "ID", satirId);
            QCOMPARE(r.value("SOZLESME_BASLIK").toString(), baslik);
            QCOMPARE(r.value("SOZLESME_OZEL_ALAN1").toString(), kosul);
            QCOMPARE(r.value("SOZLESME_OZEL_ALAN2").toLongLong(), oncelik);
            QCOMPARE(r.value("BITIS_TARIHI").toString(), sozlesme.value("BITIS_TARIHI").toString());
            QCOMPARE(r.value("MAX_MIKTAR").toDouble(), 5.0);
        };
        kontrol("Yeni bayi", "120.01", 3);
        // A failed QCOMPARE inside the lambda leaves only the lambda. Without this check the test
        // would go on with a state already known to be wrong.
        if (QTest::currentTestFailed())
            return;
        // Only the contract is edited from here on and the line is not saved again. New values in
        // the line's row therefore have to come from reading the contract along with it.
        sozlesme.insert("SOZLESME_BASLIK", "Bayi 2027");
        sozlesme.insert("OZEL_ALAN1", "120.*");
        sozlesme.insert("OZEL_ALAN2", 1);
        sozlesme.insert("BITIS_TARIHI", "2027-12-31 00:00:00.000");
        QCOMPARE(sozlesmeKaydet(sozlesme).kod(), qint64(1));
        kontrol("Bayi 2027", "120.*", 1);
        if (QTest::currentTestFailed())
            return;
        // the line read alone says the same
        QCOMPARE(iste("/Sozlesme/SozlesmeDetayGetirID", { { "sozlesmeDetayID", satirId } })
                     .SonucJSON.toMap()
                     .value("SOZLESME_OZEL_ALAN1")
                     .toString(),
            QString("120.*"));
        // Counted before the deletion, so that the last comparison can show that contract 1 kept
        // all its lines.
        const int digerleri
            = int(::liste("/Sozlesme/SozlesmeDetayListesiSozlesmeID", { { "sozlesmeID", "1" } }).size());
        QCOMPARE(iste("/Sozlesme/SozlesmeSil", { { "sozlesmeID", id } }).kod(), qint64(1));
        // The first check uses the list this row tests, the next one the download of all lines. An
        // empty page for a deleted contract would not tell whether its lines are still kept
        // somewhere.
        QVERIFY(satir(satirlar(), "ID", satirId).isEmpty());
        QVERIFY(satir(::liste("/Sozlesme/SozlesmeDetayListesiSozlesmeID", { { "sozlesmeID", "-1" } }), "ID", satirId)
                    .isEmpty());
        QCOMPARE(int(::liste("/Sozlesme/SozlesmeDetayListesiSozlesmeID", { { "sozlesmeID", "1" } }).size()), digerleri);
    }

    // A category's product count in the tree is the number of products its page lists, by name.
    void kategoriUrunleriSayisiyla()
    {
        // An empty search text asks for the categories without narrowing them.
        const QVariantList kategoriler = iste("/Malzeme/KategoriListesi", { { "aranan", "" } }).SonucJSON.toList();
        QVERIFY(!kategoriler.isEmpty());
        int toplam = 0;
        for (const QVariant &k : kategoriler) {
            const QVariantMap m = k.toMap();
            // URUNLER is a JSON text inside the JSON answer, so it needs a second parse to become
            // a list of item ids.
            QList<qint64> sayilan;
            for (const QVariant &u : KavJson::parse(m.value("URUNLER").toString().toUtf8()).toList())
                sayilan << u.toLongLong();
            const QVariantList urunler
                = iste("/Malzeme/UrunKategoriGetirKategoriID", { { "kategoriID", m.value("ID").toString() } }).SonucJSON.toList();
            // The equal sizes and the lookup of every listed product below work together: one
            // finds products missing from the page, the other finds products the category does not
            // name.
            QCOMPARE(urunler.size(), sayilan.size());
            for (const QVariant &u : urunler) {
                QVERIFY(sayilan.contains(u.toMap().value("URUN_ID").toLongLong()));
                QVERIFY(!u.toMap().value("URUN_ADI").toString().isEmpty());
            }
            toplam += int(urunler.size());
        }
        // If all categories were empty, the comparisons above would hold with nothing compared; at
        // least one product must have been seen.
        QVERIFY(toplam > 0);
    }

    // A serial count saved shows in the count list with the names of its item and warehouse,
    // as the ERP joins them in; a reference the company does not have names nothing.
    void seriSayimindaAdlar_data()
    {
        // The last row uses an item and a warehouse that do not exist. The count is accepted all
        // the same, and both names are expected to read as empty text.
        QTest::addColumn<int>("urun");
        QTest::addColumn<int>("ambar");
        QTest::addColumn<QString>("urunAdi");
        QTest::addColumn<QString>("depoAdi");
        QTest::newRow("a lot in Merkez Depo") << 1001 << 0 << "Beyaz Peynir 500 g" << "Merkez Depo";
        QTest::newRow("a serial in Araç Deposu") << 1004 << 1 << "OKSİJEN TÜPÜ 10L" << "Araç Deposu";
        QTest::newRow("unknown item and warehouse") << 9999 << 77 << "" << "";
    }
    void seriSayimindaAdlar()
    {
        QFETCH(int, urun);
        QFETCH(int, ambar);
        // The record carries references but no names, so a name found in the list was joined in by
        // the service.
        const QVariantMap kayit { { "ID", -1 }, { "SERI_LOT_CODE", "LOT-T1" }, { "MIKTAR", 1 }, { "URUN_ID", urun },
            { "AMBAR_NO", ambar } };
        QCOMPARE(iste("/Malzeme/SeriLotSayimEkleGuncelle", { { "sayimJSON", QString::fromUtf8(KavJson::yaz(kayit)) } }).kod(),
            qint64(1));
        const QVariantMap r = satir(liste("/Malzeme/SayilanSeriNumaralar", { { "aranan", "LOT-T1" } }), "SERI_LOT_CODE", "LOT-T1");
        // QTEST compares with the data column of the given name, so the expected names stay in the
        // rows above.
        QTEST(r.value("URUN_ADI").toString(), "urunAdi");
        QTEST(r.value("DEPO_ADI").toString(), "depoAdi");
    }

    // A new delivery order gets its slip number as the ERP would give one.
    void yeniDagitimEmrineNumaraVerilir()
    {
        // An empty FIS_NO leaves the number to the service, which gives DE-0003 when this is the
        // first order added after its start. A number that is sent along, here EL-1, must come
        // back unchanged.
        const IslemSonucu c = iste("/Belge/DagitimEmriEkleGuncelle", { { "dataJSON", R"({"ID":0,"FIS_NO":"","DURUM":1})" } });
        QCOMPARE(c.SonucJSON.toMap().value("FIS_NO").toString(), QString("DE-0003"));
        const IslemSonucu elle = iste("/Belge/DagitimEmriEkleGuncelle", { { "dataJSON", R"({"ID":0,"FIS_NO":"EL-1"})" } });
        QCOMPARE(elle.SonucJSON.toMap().value("FIS_NO").toString(), QString("EL-1"));
    }

    // The lines of a delivery order are its own; the delivery list shows only those waiting.
    void dagitimSatirlariEmreGore()
    {
        // durum -1 asks for lines in any state, 1 for those in state 1. Order 1 has two lines of
        // which one is in that state, so the same order answers with 2 and then with 1.
        const QVariantList birinci = liste("/Belge/DagitimEmriDetayListesi", { { "dagitimEmriID", "1" }, { "durum", "-1" } });
        QCOMPARE(birinci.size(), 2);
        const QVariantList bekleyen = liste("/Belge/DagitimEmriDetayListesi", { { "dagitimEmriID", "1" }, { "durum", "1" } });
        QCOMPARE(bekleyen.size(), 1);
        QCOMPARE(bekleyen.first().toMap().value("DURUM").toInt(), 1);
        QCOMPARE(liste("/Belge/DagitimEmriDetayListesi", { { "dagitimEmriID", "2" }, { "durum", "-1" } }).size(), 1);
        const IslemSonucu arac = iste("/Tanimlamalar/AracGetirID", { { "id", "2" } });
        QCOMPARE(arac.SonucJSON.toMap().value("PLAQUE").toString(), QString("35 DMO 807"));
        // An unknown vehicle is answered with null, not with an empty record that could pass for a
        // real one.
        QVERIFY(iste("/Tanimlamalar/AracGetirID", { { "id", "77" } }).SonucJSON.isNull());
    }

    // The sample customer whose documents the ERP refuses: his document comes back among
    // those not added, with the ERP's refusal, and is never kept; the others' go through.
    void kapaliHesabinBelgesiReddedilir()
    {
        // Builds the smallest document the service takes: a header without lines, whose guid also
        // serves as its slip number.
        const auto baslik = [](int pk, const char *guid, qint64 cari) {
            return QVariantMap { { "ORDER_FICHE", QVariantMap { { "PK_ID", pk }, { "GUID", guid }, { "FICHENO", guid },
                                                      { "M_TYPE", 1 }, { "CLIENTREF", cari } } },
                { "ORDER_DETAILS", QVariantList() } };
        };
        // The two documents differ in their customer: 101 is accepted and 105 is refused. Sending
        // both in one request shows that a refusal does not hold up its neighbour.
        const QVariantList belgeler { baslik(1, "acik", 101), baslik(2, "kapali", 105) };
        const IslemSonucu c
            = iste("/Belge/SiparisKaydet", { { "eklenecek_siparisler", QString::fromUtf8(KavJson::yaz(belgeler)) } });
        // The request as a whole succeeds even though one document in it is refused. The fate of
        // each one is read from the lists in SonucJSON2, which name them by PK_ID.
        QCOMPARE(c.kod(), qint64(1));
        QCOMPARE(c.SonucJSON2.toMap().value("EklenenKayitlar").toList(), QVariantList { 1 });
        QCOMPARE(c.SonucJSON2.toMap().value("EklenemeyenKayitlar").toList(), QVariantList { 2 });
        // value(0) gives an empty value when there is no entry, and that would read as Sonuc 0
        // too. The message check after it makes sure that a refusal was really sent.
        const QVariantMap erp
            = c.SonucEx.toMap().value("SiparisIslemleri").toMap().value("RestSonuc").toList().value(0).toMap();
        QCOMPARE(erp.value("Sonuc").toInt(), 0);
        QVERIFY(!erp.value("SonucMesaji").toString().isEmpty());
        QCOMPARE(m_servis->belgeler().size(), 1);
    }

    // A customer card saved (a new one, or a route day changed) comes with the next
    // customer download, beside the demo's own.
    void cariKaydiIndirmedeGorulur()
    {
        // Downloads the customers anew on each call, so the lists before and after the saves are
        // independent copies.
        const auto kartlar = [] {
            return iste("/Musteri/Cariler").SonucJSON.toMap().value("SP_CLCARD_LIST_NON_INTEGRATION").toList();
        };
        const int once = int(kartlar().size());
        QVERIFY(once >= 5);
        // Only the key and the changed day are sent. The card must keep its other fields, and the
        // name "Yıldız Market" checked below shows that the save was merged into the card instead
        // of replacing it.
        QCOMPARE(iste("/Musteri/CariEkleGuncelle", { { "cari_json", R"({"LOGICALREF":101,"ORDDAY":3})" } }).kod(), qint64(1));
        const IslemSonucu yeni = iste("/Musteri/CariEkleGuncelle", { { "cari_json", R"({"LOGICALREF":0,"DEFINITION_":"Yeni Cari"})" } });
        QVariantList l = kartlar();
        // Two saves, but one more card: the first changed card 101, the second had LOGICALREF 0
        // and was added.
        QCOMPARE(l.size(), once + 1);
        QCOMPARE(satir(l, "LOGICALREF", 101).value("ORDDAY").toInt(), 3);
        QCOMPARE(satir(l, "LOGICALREF", 101).value("DEFINITION_").toString(), QString("Yıldız Market"));
        QCOMPARE(satir(l, "LOGICALREF", yeni.SonucJSON.toMap().value("LOGICALREF")).value("DEFINITION_").toString(),
            QString("Yeni Cari"));
        // The client writes only the changed list over the cards it holds: the changed card is
        // there too, the new one is not.
        const QVariantList degisen
            = iste("/Musteri/Cariler").SonucJSON.toMap().value("SP_CLCARD_LIST_UPDATED").toList();
        QCOMPARE(degisen.size(), 1);
        QCOMPARE(degisen.first().toMap().value("ORDDAY").toInt(), 3);
    }

    // A quotation moved to another stage shows it in the list; a deleted one is gone; one
    // the demo does not have is refused.
    void teklifAsamasiVeSilme()
    {
        // Moves quotation 7001 to stage 2. The list below is asked for stages 1 and 2, so the row
        // would be found without the move too, and it is the STATUS value that proves it.
        QCOMPARE(iste("/Belge/TeklifDurumGuncelle", { { "teklifID", "7001" }, { "status", "2" }, { "wfStatus", "-1" } }).kod(),
            qint64(1));
        QVariantList l = liste("/belge/teklifListesi", { { "statusList", "[1,2]" } });
        QCOMPARE(satir(l, "LOGICALREF", 7001).value("STATUS").toInt(), 2);
        // There is no quotation 1, so the answer must carry another code than 1.
        QVERIFY(iste("/Belge/TeklifDurumGuncelle", { { "teklifID", "1" }, { "status", "2" } }).kod() != 1);
        QCOMPARE(iste("/Belge/TeklifSil", { { "teklifID", "7001" } }).kod(), qint64(1));
        QVERIFY(satir(liste("/belge/teklifListesi"), "LOGICALREF", 7001).isEmpty());
    }

    // Variants, their properties and links answer for the item asked; a dynamic page comes
    // in the envelope its editor reads.
    void urunVeSayfaYanitlari()
    {
        // Item 1003 has variants and 1001 has none. Asking for both shows that the answers are
        // filtered by item and are not one fixed list.
        const Form cay { { "urunID", "1003" } };
        QCOMPARE(liste("/Varyant/UrunVaryantlari", cay).size(), 2);
        QVERIFY(liste("/Varyant/UrunVaryantlari", { { "urunID", "1001" } }).isEmpty());
        const QVariantList ozellik = liste("/Varyant/UrunKategoriOzellikleri", cay);
        QCOMPARE(ozellik.size(), 1);
        QCOMPARE(ozellik.first().toMap().value("KOD_JSON").toList().size(), 2);
        // A set, because several links may point to the same variant: what matters is that 3001
        // and 3002 are reached and nothing else.
        QSet<qint64> bagli;
        for (const QVariant &b : liste("/Varyant/UrunVaryantKategoriOzellikDetaylari", cay))
            bagli << b.toMap().value("VARIANTREF").toLongLong();
        QCOMPARE(bagli, (QSet<qint64> { 3001, 3002 }));

        const IslemSonucu sayfa = iste("/DinamikSayfa/DinamikSayfaGetirSayfaID", { { "sayfa_id", "1" } });
        QCOMPARE(sayfa.SonucJSON.toMap().value("DYN_PAGE").toMap().value("PAGE_NAME").toString(), QString("Günlük Satış Özeti"));
        // The type is checked and not the content, because a page without users must still send a
        // list here.
        QCOMPARE(sayfa.SonucJSON.toMap().value("DYN_PAGE_CLIENTS").typeId(), QMetaType::QVariantList);
        const QVariantMap tablo = iste("/DinamikSonKullanici/GetBaseTableWithDynamicQuery", { { "dinamikSayfaId", "1" } })
                                      .SonucJSON.toMap();
        QVERIFY(!tablo.value("PROPERTIES").toList().isEmpty());
        QVERIFY(!tablo.value("ITEMS").toList().isEmpty());
    }

    // A count is in the count list (summed per item and warehouse) until the list is sent on;
    // then it is approved and the item is no longer among the uncounted.
    void sayimListeyeDuserVeGonderilir()
    {
        // The count is sent as form text: 4 pieces of item 1001 in warehouse 0. The later steps
        // copy this form and change one value each.
        const Form sayim { { "miktar", "4" }, { "clientId", "1" }, { "stockRef", "1001" }, { "depoNr", "0" },
            { "aciklama", "" }, { "varyantId", "0" } };
        // The starting point: the item has to be among the uncounted ones now, or its absence
        // after the counts would show nothing.
        QVERIFY(!satir(liste("/Raporlar/SayilmayanUrunlerListesi", { { "depoNr", "0" } }), "LOGICALREF", 1001).isEmpty());
        QCOMPARE(iste("/Malzeme/SayimKaydiEkle", sayim).kod(), qint64(1));
        Form ikinci = sayim;
        ikinci.insert("miktar", "2.5");
        QCOMPARE(iste("/Malzeme/SayimKaydiEkle", ikinci).kod(), qint64(1));
        const QVariantList l = liste("/Malzeme/SayimListesiGetir");
        QCOMPARE(l.size(), 1);
        // The two counts of 4 and 2.5 share item and warehouse, so the list shows one row with
        // 6.5. The list by item asked for below still has both records.
        QCOMPARE(l.first().toMap().value("AMOUNT").toDouble(), 6.5);
        QCOMPARE(l.first().toMap().value("NAME").toString(), QString("Beyaz Peynir 500 g"));
        QCOMPARE(liste("/Malzeme/SayimListesiUrunBazli", { { "urunID", "1001" } }).size(), 2);
        QVERIFY(satir(liste("/Raporlar/SayilmayanUrunlerListesi", { { "depoNr", "0" } }), "LOGICALREF", 1001).isEmpty());
        // an item the demo does not have is refused, never counted
        Form yok = sayim;
        // Item 999 is unknown. The count must be refused by its code and adds nothing to the two
        // records that the last check finds.
        yok.insert("stockRef", "999");
        QVERIFY(iste("/Malzeme/SayimKaydiEkle", yok).kod() != 1);

        QCOMPARE(iste("/Malzeme/SayimListesiKaydet", { { "depoNr", "0" } }).kod(), qint64(1));
        QVERIFY(liste("/Malzeme/SayimListesiGetir").isEmpty());
        // Asks for the records in state 1 of any item. The two single counts appear here instead
        // of their sum, which shows that sending the list on kept them and changed their state.
        const Form onaylanan { { "durum", "1" }, { "malzemeID", "-1" } };
        QCOMPARE(liste("/Malzeme/SayimListesiGrupsuz", onaylanan).size(), 2);
    }

    // The uncounted products carry each item's stock in that warehouse, as the warehouse
    // stock list has it.
    void sayilmayanlarDepoStokuyla()
    {
        // The expected amounts are literals for warehouse 0 of the demo company, 24 for item 1001
        // and 18.5 for 1003, and have to be changed together with its stock.
        const QVariantList l = liste("/Raporlar/SayilmayanUrunlerListesi", { { "depoNr", "0" } });
        QCOMPARE(satir(l, "LOGICALREF", 1001).value("ONHAND").toDouble(), 24.0);
        QCOMPARE(satir(l, "LOGICALREF", 1003).value("ONHAND").toDouble(), 18.5);
    }

    // Looking a serial up among the counted ones finds that serial only: a new code is not
    // taken for one already counted.
    void sayilanSeriAranir()
    {
        // Three searches set the limits: a counted serial gives exactly one row, an unknown one
        // gives none, and an empty text lists what there is. A depoId of -1 leaves the warehouse
        // open.
        QCOMPARE(liste("/Malzeme/SayilanSeriNumaralar", { { "aranan", "TR0001" }, { "depoId", "-1" } }).size(), 1);
        QVERIFY(liste("/Malzeme/SayilanSeriNumaralar", { { "aranan", "YENI-SERI-9" }, { "depoId", "-1" } }).isEmpty());
        QVERIFY(!liste("/Malzeme/SayilanSeriNumaralar", { { "aranan", "" }, { "depoId", "-1" } }).isEmpty());
    }

    // A saved cylinder card comes with the next download and the searches; a filling run
    // becomes a batch of the filling report with the cards it filled.
    void tupKartiVeDolumPartisi()
    {
        const QVariantMap kart { { "ID", 0 }, { "SERI_NO", "TR0100" }, { "SERI_NO_URETICI", "UTR0100" },
            { "TUP_STOK_ID", 1004 }, { "TUP_STOK_ADI", "OKSİJEN TÜPÜ 10L" } };
        const IslemSonucu c = iste("/TupKimlikKarti/TupKimlikKartiEkleGuncelle", { { "tkk", QString::fromUtf8(KavJson::yaz(kart)) } });
        QCOMPARE(c.kod(), qint64(1));
        const qint64 id = c.SonucJSON.toMap().value("ID").toLongLong();
        // The demo company already uses card keys up to 3, so a new card must lie above that; a
        // lower key would mean that an existing card was taken over.
        QVERIFY(id > 3);
        const QVariantList indirilen
            = iste("/TupKimlikKarti/TupKimlikKartlari").SonucJSON.toMap().value("SP_TKK_LIST_NON_INTEGRATION").toList();
        QVERIFY(!satir(indirilen, "ID", id).isEmpty());
        // The search text is in lower case while the card was saved as TR0100, so this also shows
        // that case does not matter.
        QCOMPARE(liste("/TupKimlikKarti/TupKimlikKartiAra", { { "aranan", "tr0100" } }).size(), 1);
        // no serial number: refused
        QVERIFY(iste("/TupKimlikKarti/TupKimlikKartiEkleGuncelle", { { "tkk", "{\"ID\":0}" } }).kod() != 1);

        // tkk_list holds card keys separated by commas: the demo's card 1 and the card just saved.
        // The batch must therefore have two movements, in this order.
        const Form dolum { { "parti_no", "P-1" }, { "tkk_list", QString("1,%1").arg(id) }, { "rampa_id", "1" },
            { "dolum_baslangic", "" }, { "dolum_bitis", "" } };
        QCOMPARE(iste("/OrviaDolum/DolumOperasyonu", dolum).kod(), qint64(1));
        // a try after a lost answer is the same batch
        QCOMPARE(iste("/OrviaDolum/DolumOperasyonu", dolum).kod(), qint64(1));
        const QVariantList partiler = liste("/TupGazRaporlar/DolumIzlenebilirlik", { { "dolumNumarasi", "P-1" } });
        // The same run was posted twice under parti_no P-1, yet the report has one batch for it.
        QCOMPARE(partiler.size(), 1);
        const QVariantList hareketler = partiler.first().toMap().value("DOLUM_HAREKETLERI").toList();
        QCOMPARE(hareketler.size(), 2);
        // The second movement belongs to the second key in tkk_list. Only the key was sent, so the
        // producer's serial must have been looked up on the card.
        QCOMPARE(hareketler.at(1).toMap().value("TUP_SERI_NO_URETICI").toString(), QString("UTR0100"));
        // Without a filter the report holds the batches from the company's file and the one just
        // made. Counting the file keeps this check right when batches are added to it.
        QCOMPARE(liste("/TupGazRaporlar/DolumIzlenebilirlik").size(), dosya("dolum_raporlari.json").size() + 1);

        QCOMPARE(iste("/TupKimlikKarti/TupKimlikKartiSil", { { "tkkID", QString::number(id) } }).kod(), qint64(1));
        QVERIFY(liste("/TupKimlikKarti/TupKimlikKartiAra", { { "aranan", "TR0100" } }).isEmpty());
    }

    // An applied rental pays its days: a part leaves the rest due, the whole takes the
    // cylinder off the list.
    void kiraUygulanir()
    {
        // Gives the current row of a serial, or an empty map once the cylinder is no longer in the
        // list.
        const auto kalan = [](const char *seri) {
            return satir(liste("/TupKimlikKarti/TupKiraListesiSeriBazli"), "SERI_NO", seri);
        };
        // TR0002 starts with 45 days due. Paying 15 of them leaves 30 and the row stays; the 30
        // days paid for TR0003 cover all that it owes, so its row disappears.
        QCOMPARE(kalan("TR0002").value("ODENECEK_GUN_TOPLAMI_SERI_BAZLI").toDouble(), 45.0);
        const QVariantList uygulanan { QVariantMap { { "SERI_NO", "TR0002" }, { "ODENECEK_GUN_SERI_BAZLI", 15 }, { "BIRIM_FIYAT", 12.5 } },
            QVariantMap { { "SERI_NO", "TR0003" }, { "ODENECEK_GUN_SERI_BAZLI", 30 }, { "BIRIM_FIYAT", 20 } } };
        QCOMPARE(iste("/OrviaBelge/TopluTupKiraUygula", { { "tup_kira_liste", QString::fromUtf8(KavJson::yaz(uygulanan)) } })
                     .kod(),
            qint64(1));
        QCOMPARE(kalan("TR0002").value("ODENECEK_GUN_TOPLAMI_SERI_BAZLI").toDouble(), 30.0);
        QVERIFY(kalan("TR0003").isEmpty());
    }

    // Each user gets his own page records: demo every module, the field salesman neither
    // the administration nor the approvals; the rights editor shows the chosen user's.
    void sayfaKayitlariKullaniciyaGore()
    {
        // The records depend on the signed-in user, so each list is fetched right after signing in
        // as the user it belongs to.
        girisYap("demo", "demo806");
        const QStringList demo = bilesenler(iste("/kullanici/Yetkiler").SonucJSON);
        // The page name is the failure message, so a failing check tells which module is closed.
        for (const char *b : { "YonetimKisayollarPage", "SiparisOnaylamaPage", "UretimAnaSayfaPage", "KampanyaListesiPage",
                 "sozlesmeListesiPage", "MaliyetTurYonetimi", "DinamikSayfalarPage", "PersonelKonumPage",
                 "RotaYonetimiPage", "TupGazIslemAnasayfaPage", "SevkVeDagitimPage" })
            QVERIFY2(demo.contains(b), b);

        girisYap("saha", "saha806");
        const QStringList saha = bilesenler(iste("/kullanici/Yetkiler").SonucJSON);
        QVERIFY(saha.contains("MusteriListePage"));
        QVERIFY(saha.contains("ZiyaretAnasayfaPage"));
        QVERIFY(saha.contains("SiparislerPage"));
        for (const char *b : { "YonetimKisayollarPage", "SiparisOnaylamaPage", "KampanyaListesiPage", "PersonelKonumPage" })
            QVERIFY2(!saha.contains(b), b);
        // Together with the closed pages checked above, this shows that the field salesman's
        // rights are narrower as a whole and not just different.
        QVERIFY(saha.size() < demo.size());

        // The administrator has to be signed in again before reading other users' rights. Client 2
        // must give exactly the list the field salesman got for himself, and client 1 the
        // administrator's own.
        girisYap("demo", "demo806");
        QCOMPARE(bilesenler(iste("/Kullanici/YetkilerYonetim", { { "clientID", "2" }, { "yetkiID", "2" } }).SonucJSON), saha);
        QCOMPARE(bilesenler(iste("/Kullanici/YetkilerYonetim", { { "clientID", "1" }, { "yetkiID", "1" } }).SonucJSON), demo);
    }

    // The client refuses only a page whose record is closed: the field salesman's records
    // close the administration home, each of its fixed tiles and each tile of its group,
    // while the administrator's open them all.
    void yonetimSahayaKapali_data()
    {
        // kapali is the state expected for the administration pages, and belirtecli tells whether
        // the user signs in for a token first or is only stored.
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("parola");
        QTest::addColumn<bool>("kapali");
        QTest::addColumn<bool>("belirtecli");
        QTest::newRow("field salesman") << "saha" << "saha806" << true << true;
        QTest::newRow("administrator") << "demo" << "demo806" << false << true;
        // the first set-up downloads the records before it has a token
        QTest::newRow("field salesman at set-up") << "saha" << "saha806" << true << false;
    }
    void yonetimSahayaKapali()
    {
        QFETCH(QString, kullanici);
        QFETCH(QString, parola);
        QFETCH(bool, kapali);
        QFETCH(bool, belirtecli);
        if (belirtecli) {
            girisYap(kullanici, parola);
        } else {
            // This path answers without a signed-in user. The stored row is the service's own
            // record of the user, as the client has it before it has asked for a token.
            const QVariantMap p = satir(liste("/NoAuth/Personeller"), "SLSMAN_USERNAME", kullanici);
            QVERIFY(!p.isEmpty());
            KavLocalStorage().storagePersonelEkle(p);
        }
        const QVariantList kayitlar = iste("/kullanici/Yetkiler").SonucJSON.toMap().value("YetkiliSayfalar").toList();
        // Yetki::sayfalar() hands out a reference to shared state. The list is copied before it is
        // overwritten and put back by the guard, which also runs when a failing check leaves the
        // function early; otherwise later tests would see this user's rights.
        const QVariantList onceki = Yetki::sayfalar();
        Yetki::sayfalar() = kayitlar;
        const auto geriKoy = qScopeGuard([onceki] { Yetki::sayfalar() = onceki; });
        QStringList yollar { "/YonetimKisayollarPage", "/DovizYonetimiPage", "/PersonellerPage", "/YaziciTasarimlariPage",
            "/KategoriYonetimiPage", "/DuyuruHaberYonetimiPage", "/B2bYetkileriPage", "/BildirimYonetimiPage",
            "/SiparisOnaylamaPage" };
        // Adds the pages whose record names 4145 as its parent to the fixed ones, the same group
        // that menuGetirParentID(4145) is asked for below.
        for (const QVariant &v : kayitlar)
            if (v.toMap().value("PARENT_PAGE_ID").toInt() == 4145)
                yollar << "/" + v.toMap().value("PAGE_COMPONENT").toString();
        // Makes sure that the loop above really found the group's pages; with none found, only the
        // fixed paths would be tested.
        QVERIFY(yollar.contains("/KampanyaListesiPage"));
        for (const QString &y : yollar)
            QVERIFY2(Yetki::sayfaKapali(y) == kapali, qPrintable(y));
        // A group whose pages are all closed gives an empty menu, so the menu must be empty for
        // the field salesman and filled for the administrator.
        QVERIFY(Yetki().menuGetirParentID(4145).isEmpty() == kapali);
        // The counter-check for both users: pages of the daily work stay open, so closing
        // everything would not pass.
        for (const char *y : { "/MusteriListePage", "/SiparislerPage", "/ZiyaretAnasayfaPage" })
            QVERIFY2(!Yetki::sayfaKapali(y), y);
    }

    // The lists a newcomer opens first show rows with the fields their screens read.
    void listelerDolu_data()
    {
        // A row names a list path and the fields that must be present in every one of its rows. A
        // screen that starts to read another field needs that field added here.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QStringList>("alanlar");
        QTest::newRow("bank movements") << "/Raporlar/BankaHareketRaporu"
                                        << QStringList { "DATE_", "CODE", "DEFINITION_", "TRANNO", "ISLEM_TURU", "BORC_TL",
                                               "ALACAK_TL", "BORC_USD", "ALACAK_USD", "BORC_EUR", "ALACAK_EUR", "DURUM" };
        QTest::newRow("inventory") << "/Raporlar/MalzemeEnvanterRaporu"
                                   << QStringList { "URUN_KODU", "URUN_ADI", "DEPO_ADI", "KALAN_STOK_MIKTARI",
                                          "ORTALAMA_MALIYET", "ORTALAMA_TUTAR", "SON_SATINALMA_FIYAT", "SATINALMA_TUTAR" };
        QTest::newRow("sales analysis") << "/Raporlar/SatisAnalizRaporu"
                                        << QStringList { "MALZEME_KODU", "MUSTERI", "HAREKET_TARIHI", "MIKTAR", "FIYAT",
                                               "TOPLAM", "KDV_TUTAR", "NET_TOPLAM", "FIS_NO" };
        QTest::newRow("item statement") << "/Raporlar/MalzemeEkstresi"
                                        << QStringList { "ITMSC_NAME", "STRNS_TRCODE", "STRNS_DATE_", "STRNS_AMOUNT",
                                               "CLNTC_DEFINITION_", "USLINE_NAME" };
        QTest::newRow("general status") << "/Raporlar/GenelDurumRaporu"
                                        << QStringList { "ACIKLAMA", "TUTAR", "GIRIS_CIKIS" };
        QTest::newRow("cheques and bills") << "/Raporlar/CekSenetHareketleri"
                                           << QStringList { "TURU", "OWING", "PORTFOYNO", "SETDATE", "DUEDATE", "DURUM",
                                                  "AMOUNT" };
        QTest::newRow("goods delivery slips") << "/OrviaBelge/MalTeslimFisleriFisBazli"
                                              << QStringList { "DOCODE", "TRCODE", "CARIUNVAN", "DETAYLAR" };
        QTest::newRow("goods delivery slip cylinders")
            << "/OrviaBelge/MalTeslimFisDetaylariFisBazliMusteriGirisCikis"
            << QStringList { "TUP_KIMLIK_KART_ID", "TUP_STOK_ADI", "TUP_SERI", "HAREKET_ADI", "GAZ_HAREKET_JSON" };
        QTest::newRow("goods delivery slip lines") << "/OrviaBelge/MalTeslimFisiWithFisDetay"
                                                   << QStringList { "SPECODE", "TRCODE", "STOCKREF", "STOCK_NAME", "AMOUNT" };
        QTest::newRow("collections to approve")
            << "/Belge/TempTahsilatOdemeListesi"
            << QStringList { "ID", "STATUS", "CP_TYPE", "M_TYPE", "TOTAL", "CLCARD_ID", "CARI_DEFINITION", "CREATED_DATE" };
        QTest::newRow("bundles") << "/TupKimlikKarti/MtpListesi"
                                 << QStringList { "ID", "PARENT_ID", "TUP_STOK_ID", "SERI_NO", "TUP_STOK_ADI_MTP" };
        QTest::newRow("serial/lot movements")
            << "/Raporlar/SeriLotHareketRaporu"
            << QStringList { "DATE_", "TRCODE", "SWHOUSE", "DEFINITION_", "CODE", "NAME", "SLNTYPE", "SLNCODE", "EXPDATE",
                   "AMOUNT", "PRICE", "TOTAL", "CURNAME", "SALESMAN" };
        // Both paths share one set of fields, so they are added in a loop and the path itself
        // serves as the row's name.
        for (const char *yol : { "/Raporlar/SeriLotSayimdaOlanUrunler", "/Raporlar/SeriLotSayimdaAtlananUrunler" })
            QTest::newRow(yol) << yol
                               << QStringList { "DURUM", "URUN_KODU", "URUN_ADI", "DEPO_ADI", "SERI_LOT_NO", "TARIH",
                                      "PERSONEL" };
        QTest::newRow("location reports")
            << "/DigerIslemler/KonumRaporlariGetir"
            << QStringList { "ISLEM_TARIHI", "CARI_UNVAN", "ISLEM_KONUM_TURU", "ISLEM_BELGE_NO", "CLIENT_NAME",
                   "ISLEM_ENLEM", "ISLEM_BOYLAM" };
        QTest::newRow("group firms") << "/Musteri/GrupSirketleri"
                                     << QStringList { "LOGICALREF", "CODE", "DEFINITION_" };
        QTest::newRow("last transactions") << "/Musteri/MusteriBazliSonIslemler"
                                           << QStringList { "LOGICALREF", "NAME", "UNITLINE_NAME", "DETAILS" };
        QTest::newRow("shipping addresses") << "/DigerIslemler/SevkAdresleri"
                                            << QStringList { "LOGICALREF", "CLIENTREF", "NAME", "ADDR1", "CITY", "ACTIVE" };
        QTest::newRow("announcements") << "/V604Genel/DuyurulariGetir"
                                       << QStringList { "ID", "BASLIK", "DETAY", "GRUPKODU", "ISLEM_TARIHI", "AKTIF" };
        QTest::newRow("cylinder life cycle") << "/TupGazRaporlar/TupYasamDongusuRaporlar"
                                             << QStringList { "TUP_SERI", "DETAYLAR" };
        QTest::newRow("cylinder checks")
            << "/TupGazRaporlar/TupMuayeneTYDBazli"
            << QStringList { "ISLEM_TARIHI", "TUP_STOK_ADI", "DIS_KONTROL", "IC_KONTROL", "KUNYE_KONTROLU", "OLCUM_CAP1",
                   "MUAYENE_ACIKLAMA", "MUAYANE_PERAKENDE_SATIRLARI_JSON" };
        QTest::newRow("lab analyses") << "/Gaz/GazLabAnalizRaporlari"
                                      << QStringList { "DOLUM_ISLEM_ID", "ISLEM_TARIHI", "DOLUM_PARTI_NO", "TUP_BARKOD",
                                             "TUP_CINSI", "TEST_SONUC_JSON" };
        QTest::newRow("firm matching")
            << "/OrviaFirmaEntegrasyon/EslestirilenKayitlar"
            << QStringList { "ID", "ENTEGRASYON_KOD", "ENT_FIRMA_UNVANI", "URUN_ADI", "URUN_KODU", "KAYNAK_REF" };
    }
    void listelerDolu()
    {
        QFETCH(QString, yol);
        QFETCH(QStringList, alanlar);
        // Posted without a form: the lists must have something to show even when no filter is
        // sent.
        const IslemSonucu c = iste(yol);
        QCOMPARE(c.kod(), qint64(1));
        const QVariantList l = c.SonucJSON.toList();
        // Needed before the loop, which would pass on an empty list without having checked a
        // field.
        QVERIFY(!l.isEmpty());
        // Presence is tested, not content: a field may be empty in a row, but it may not be left
        // out.
        for (const QVariant &v : l)
            for (const QString &a : alanlar)
                QVERIFY2(v.toMap().contains(a), qPrintable(a));
    }

    // An agenda entry carries its title and description where the agenda reads them, as a
    // JSON text in OZEL_ALAN1, so that the day list shows what each entry is about.
    void ajandaBasliklari_data()
    {
        // The service's user ids: 1 is demo and 2 is saha, the same ones the other agenda tests
        // use.
        QTest::addColumn<QString>("kullanici");
        QTest::newRow("demo") << "1";
        QTest::newRow("saha") << "2";
    }
    void ajandaBasliklari()
    {
        QFETCH(QString, kullanici);
        const QVariantList l = liste("/DigerIslemler/AjandaKayitlariGetir", { { "kullaniciID", kullanici } });
        QVERIFY(!l.isEmpty());
        for (const QVariant &v : l) {
            for (const char *a : { "ID", "TARIH", "OZEL_ALAN1", "CARI_UNVAN" })
                QVERIFY2(v.toMap().contains(a), a);
            // OZEL_ALAN1 is itself a JSON text and has to be parsed again to reach the title and
            // the description.
            const QVariantMap icerik = KavJson::parse(v.toMap().value("OZEL_ALAN1").toString().toUtf8()).toMap();
            // The title must have text, while the description only has to exist and may be empty.
            QVERIFY(!icerik.value("BASLIK").toString().isEmpty());
            QVERIFY(icerik.contains("ACIKLAMA"));
        }
        // the entry opens in its editor as listed
        const QVariantMap ilk = l.first().toMap();
        // The single read must give the same OZEL_ALAN1 text as the list, and it must also carry
        // ISLEM_TARIHI, the field under which an entry's date is saved.
        const IslemSonucu c = iste("/DigerIslemler/AjandaKayitGetirIdyeGore", { { "kayitID", ilk.value("ID").toString() } });
        QCOMPARE(c.kod(), qint64(1));
        QCOMPARE(c.SonucJSON.toMap().value("OZEL_ALAN1"), ilk.value("OZEL_ALAN1"));
        QVERIFY(c.SonucJSON.toMap().contains("ISLEM_TARIHI"));
    }

    // Each user's agenda holds his own entries only, whoever else keeps entries on the
    // service; asked for no user it holds none.
    void ajandaKullanicininKendi_data()
    {
        // The expected titles are given in list order. "-1" asks for no user, and the empty value
        // means that the field is not sent at all; both expect a successful answer without
        // entries.
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QStringList>("basliklar");
        QTest::newRow("demo") << "1" << QStringList { "Yıldız Market ziyareti", "Tahsilat", "Depo sayımı" };
        QTest::newRow("saha") << "2" << QStringList { "Deniz Bakkaliye ziyareti", "Çek tahsilatı" };
        QTest::newRow("no user") << "-1" << QStringList {};
        QTest::newRow("not sent") << "" << QStringList {};
    }
    void ajandaKullanicininKendi()
    {
        QFETCH(QString, kullanici);
        QFETCH(QStringList, basliklar);
        // Leaves the field out for the empty value, because sending kullaniciID with an empty text
        // would be a different request.
        const Form form = kullanici.isEmpty() ? Form {} : Form { { "kullaniciID", kullanici } };
        const IslemSonucu c = iste("/DigerIslemler/AjandaKayitlariGetir", form);
        QCOMPARE(c.kod(), qint64(1));
        QStringList l;
        for (const QVariant &v : c.SonucJSON.toList()) {
            // Checks the owner on every entry, so another user's entry is noticed even if it had a
            // matching title.
            QCOMPARE(v.toMap().value("KULLANICI_ID").toString(), kullanici);
            l << KavJson::parse(v.toMap().value("OZEL_ALAN1").toString().toUtf8()).toMap().value("BASLIK").toString();
        }
        // Compares whole lists, so a missing, an additional or a misplaced entry fails alike.
        QCOMPARE(l, basliklar);
    }

    // The agenda's entries stand at days counted from today, so that it always shows
    // current entries: today's for each user, and yesterday's, tomorrow's and next week's.
    void ajandaGunleri_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QStringList>("zamanlar"); // days from today and the time
        // "-1 15:30" is yesterday at half past three, "0 10:00" is today at ten. The values are
        // relative to today, so the test holds on whatever day it runs.
        QTest::newRow("demo") << "1" << QStringList { "0 10:00", "-1 15:30", "1 09:00" };
        QTest::newRow("saha") << "2" << QStringList { "0 11:00", "7 14:00" };
    }
    void ajandaGunleri()
    {
        QFETCH(QString, kullanici);
        QFETCH(QStringList, zamanlar);
        // Turns a date text into the form the rows use: an entry dated tomorrow at nine becomes "1
        // 09:00". A date that cannot be read becomes "?", which matches no expected value.
        const auto zaman = [](const QVariant &v) {
            const auto k = KavTarih::oku(v.toString());
            return k ? QString("%1 %2").arg(QDate::currentDate().daysTo(k->zaman.date())).arg(k->zaman.toString("HH:mm"))
                     : QString("?");
        };
        QStringList bulunan;
        for (const QVariant &v : liste("/DigerIslemler/AjandaKayitlariGetir", { { "kullaniciID", kullanici } })) {
            const QVariantMap m = v.toMap();
            bulunan << zaman(m.value("TARIH"));
            // The list carries the date under both names, and the two must agree.
            QCOMPARE(zaman(m.value("ISLEM_TARIHI")), bulunan.last());
            // and so in the editor
            const IslemSonucu c = iste("/DigerIslemler/AjandaKayitGetirIdyeGore", { { "kayitID", m.value("ID").toString() } });
            QCOMPARE(zaman(c.SonucJSON.toMap().value("TARIH")), bulunan.last());
        }
        QCOMPARE(bulunan, zamanlar);
    }

    // An entry saved in the editor is in its user's list at the date it was saved for, and
    // in no one else's; saved again it changes, not doubles.
    void ajandaKaydiListede()
    {
        const Form demo { { "kullaniciID", "1" } };
        const Form saha { { "kullaniciID", "2" } };
        // The other user's whole list is kept, not only its size, so the later comparison also
        // notices a changed entry.
        const QVariantList sahaninki = liste("/DigerIslemler/AjandaKayitlariGetir", saha);
        const qsizetype once = liste("/DigerIslemler/AjandaKayitlariGetir", demo).size();
        // The date is sent as ISLEM_TARIHI only, yet the list must show it under TARIH, which the
        // service therefore has to fill in.
        const QVariantMap yeni { { "ID", -1 }, { "KULLANICI_ID", 1 }, { "CARI_ID", -1 }, { "LOG_TURU", 8 },
            { "ISLEM_TARIHI", "2026-12-19 09:30:00.000" },
            { "OZEL_ALAN1", R"({"BASLIK":"Yeni","ACIKLAMA":"Deneme"})" } };
        IslemSonucu c = iste("/DigerIslemler/AjandaKayitEkleGuncelle", { { "log", QString::fromUtf8(KavJson::yaz(yeni)) } });
        QCOMPARE(c.kod(), qint64(1));
        QVariantList l = liste("/DigerIslemler/AjandaKayitlariGetir", demo);
        QCOMPARE(l.size(), once + 1);
        QCOMPARE(liste("/DigerIslemler/AjandaKayitlariGetir", saha), sahaninki);
        // The new entry is expected at the end of the list; the one-entry growth checked before
        // makes it the one just added.
        QVariantMap kayit = l.last().toMap();
        QCOMPARE(kayit.value("TARIH").toString(), QString("2026-12-19 09:30:00.000"));
        QVERIFY(kayit.value("ID").toLongLong() > 0);
        // The entry comes from the list and still has the old date under TARIH. Only ISLEM_TARIHI
        // is changed, and as the list must show the new date afterwards, ISLEM_TARIHI has to win
        // over the old TARIH.
        kayit.insert("ISLEM_TARIHI", "2026-12-20 10:00:00.000");
        c = iste("/DigerIslemler/AjandaKayitEkleGuncelle", { { "log", QString::fromUtf8(KavJson::yaz(kayit)) } });
        QCOMPARE(c.kod(), qint64(1));
        l = liste("/DigerIslemler/AjandaKayitlariGetir", demo);
        QCOMPARE(l.size(), once + 1);
        QCOMPARE(l.last().toMap().value("TARIH").toString(), QString("2026-12-20 10:00:00.000"));
    }

    // The announcements are those of the company's file, each under its own key with its
    // own title, and each opens in its detail as listed.
    void duyurularDosyadakiler()
    {
        // Keyed by ID, so the comparison of the two maps does not depend on the order in which the
        // service lists the announcements.
        QMap<qint64, QString> dosyada;
        for (const QVariant &v : dosya("duyurular.json"))
            dosyada.insert(v.toMap().value("ID").toLongLong(), v.toMap().value("BASLIK").toString());
        QVERIFY(!dosyada.isEmpty());
        QMap<qint64, QString> listede;
        for (const QVariant &v : liste("/V604Genel/DuyurulariGetir"))
            listede.insert(v.toMap().value("ID").toLongLong(), v.toMap().value("BASLIK").toString());
        QCOMPARE(listede, dosyada);
        // The file decides what is opened: every ID in it must give a detail with the same title
        // and some text.
        for (auto it = dosyada.cbegin(); it != dosyada.cend(); ++it) {
            const IslemSonucu c = iste("/V604Genel/DuyuruGetirIdyeGore", { { "duyuruID", QString::number(it.key()) } });
            QCOMPARE(c.kod(), qint64(1));
            QCOMPARE(c.SonucJSON.toMap().value("BASLIK").toString(), it.value());
            QVERIFY(!c.SonucJSON.toMap().value("DETAY").toString().isEmpty());
        }
    }

    // A matched row opens in its editor as listed, and saved there it changes, not doubles.
    void eslestirmeDuzenlenir()
    {
        // Taken before the change: its first row is the one to edit, and its size shows afterwards
        // whether the save added a row.
        const QVariantList once = liste("/OrviaFirmaEntegrasyon/EslestirilenKayitlar");
        QVERIFY(!once.isEmpty());
        const QVariantMap ilk = once.first().toMap();
        // The record is read by its ID instead of being taken from the list, so what is saved back
        // is what the editor would hold.
        QVariantMap kayit = iste("/OrviaFirmaEntegrasyon/FirmaEslestirmeGetirID", { { "id", ilk.value("ID").toString() } })
                                .SonucJSON.toMap();
        QCOMPARE(kayit.value("KAYNAK_REF"), ilk.value("KAYNAK_REF"));
        kayit.insert("ENTEGRASYON_KOD", "VM-YENI");
        QCOMPARE(iste("/OrviaFirmaEntegrasyon/EslestirmeEkle", { { "firmaEslestirmeJson", QString::fromUtf8(KavJson::yaz(kayit)) } })
                     .kod(),
            qint64(1));
        const QVariantList sonra = liste("/OrviaFirmaEntegrasyon/EslestirilenKayitlar");
        QCOMPARE(sonra.size(), once.size());
        // The row is looked up by its old ID, so the new code must sit on the same row and not on
        // a copy.
        QCOMPARE(satir(sonra, "ID", ilk.value("ID")).value("ENTEGRASYON_KOD").toString(), QString("VM-YENI"));
    }

    // One path lists both: the best sellers are the items sold, the unsold ones those not.
    void satilanVeSatilmayanlar()
    {
        // tur chooses the half: 1 for items sold, 2 for those not sold.
        const QVariantList satilanlar = liste("/Raporlar/SatilmayanVeCokSatilanUrunler", { { "tur", "1" } });
        const QVariantList satilmayanlar = liste("/Raporlar/SatilmayanVeCokSatilanUrunler", { { "tur", "2" } });
        QVERIFY(!satilanlar.isEmpty());
        QVERIFY(!satilmayanlar.isEmpty());
        for (const QVariant &v : satilanlar) {
            QVERIFY(v.toMap().value("AMOUNT").toDouble() > 0);
            // Compared by item code: an item that appears in both halves would be reported as sold
            // and unsold at once.
            QVERIFY(satir(satilmayanlar, "ITEM_CODE", v.toMap().value("ITEM_CODE")).isEmpty());
        }
    }

    // Stock per warehouse answers for what is asked: one item in every warehouse (the
    // counting screen), or every item of one warehouse (the warehouse stock list).
    void depoStoklari_data()
    {
        // "-1" leaves a side open, so the rows ask for one item everywhere, for everything in one
        // warehouse, and for a single item in a single warehouse.
        QTest::addColumn<QString>("stok");
        QTest::addColumn<QString>("depo");
        QTest::newRow("one item") << "1001" << "-1";
        QTest::newRow("one warehouse") << "-1" << "0";
        QTest::newRow("item in warehouse") << "1003" << "1";
    }
    void depoStoklari()
    {
        QFETCH(QString, stok);
        QFETCH(QString, depo);
        const QVariantList l = liste("/Malzeme/StokDepoDurum", { { "stok_id", stok }, { "depo_no", depo } });
        QVERIFY(!l.isEmpty());
        for (const QVariant &v : l) {
            const QVariantMap m = v.toMap();
            // Only the side that was asked for is compared; with "-1" the rows may differ in that
            // field.
            if (stok != "-1")
                QCOMPARE(m.value("STOCKREF").toString(), stok);
            if (depo != "-1")
                QCOMPARE(m.value("WAREHOUSE_NUMBER").toString(), depo);
            for (const char *alan : { "CODE", "NAME", "WAREHOUSE_NAME", "OZEL_ALAN1" })
                QVERIFY2(!m.value(alan).toString().isEmpty(), alan);
            // A warehouse without stock of an item should give no row, so an amount of zero counts
            // as an error here.
            QVERIFY(m.value("AMOUNT").toDouble() != 0);
        }
    }

    // The income and expense reports of each kind show their own lines only: no income in
    // the expenses, no service line in the monthly sales.
    void gelirGiderTurleri_data()
    {
        // kodlar is a JSON list of the transaction codes wanted, satirTuru is the line type, and
        // "1" in satisElemanli asks only for lines that have a salesman.
        QTest::addColumn<QString>("kodlar");
        QTest::addColumn<QString>("satirTuru");
        QTest::addColumn<QString>("satisElemanli");
        QTest::newRow("expenses") << "[1,4]" << "4" << "0";
        QTest::newRow("income") << "[9]" << "4" << "0";
        QTest::newRow("employee expenses") << "[1,4]" << "4" << "1";
        QTest::newRow("monthly sales") << "[7,8]" << "0" << "0";
        QTest::newRow("monthly purchases") << "[1]" << "0" << "0";
    }
    void gelirGiderTurleri()
    {
        QFETCH(QString, kodlar);
        QFETCH(QString, satirTuru);
        QFETCH(QString, satisElemanli);
        const QVariantList l = liste("/Raporlar/MalzemeHareketRaporlari",
            { { "trCodeArray", kodlar }, { "lineType", satirTuru }, { "sadeceSatisElemanlilar", satisElemanli } });
        QVERIFY(!l.isEmpty());
        // The codes are read from the same text that was sent, so the rows above are the one place
        // that says what is allowed.
        QList<qint64> izinli;
        for (const QVariant &k : KavJson::parse(kodlar.toUtf8()).toList())
            izinli << k.toLongLong();
        for (const QVariant &v : l) {
            const QVariantMap m = v.toMap();
            // On failure the line's own definition is shown, which tells which entry slipped into
            // the wrong report.
            QVERIFY2(izinli.contains(m.value("TRCODE").toLongLong()), qPrintable(m.value("IS_DEFINITION").toString()));
            QCOMPARE(m.value("LINETYPE").toString(), satirTuru);
            if (satisElemanli == "1")
                QVERIFY(m.value("SALESMANREF").toLongLong() > 0);
        }
    }

    // The profitability report shows a year: every month has an amount in each of its two
    // currencies, not only the last few.
    void karlilikHerAyinda()
    {
        // The range from 2000 to 2100 keeps the dates from narrowing the report, so an empty month
        // must come from the data.
        const QVariantList l = liste("/Raporlar/KarlilikAnalizRaporu",
            { { "aranan", "" }, { "tarih1", "2000-01-01 00:00:00.000" }, { "tarih2", "2100-01-01 00:00:00.000" } });
        const QStringList aylar { "A_Ocak", "A_Subat", "A_Mart", "A_Nisan", "A_Mayis", "A_Haziran", "A_Temmuz",
            "A_Agustos", "A_Eylul", "A_Ekim", "A_Kasim", "A_Aralik" };
        QMap<QString, QMap<QString, double>> toplam; // currency -> month -> sum
        // Amounts are summed over all rows of a currency, so a month passes as soon as one row has
        // an amount in it, and rows may have empty months.
        for (const QVariant &v : l)
            for (const QString &ay : aylar)
                toplam[v.toMap().value("DOVIZ_ADI").toString()][ay] += v.toMap().value(ay).toDouble();
        // QMap returns its keys sorted, so the order is fixed. The comparison is exact: a third
        // currency or a missing one fails.
        QCOMPARE(toplam.keys(), QStringList({ "TL", "USD" }));
        // The message joins currency and month, for example "USD A_Mart", as the loop covers 24
        // combinations.
        for (auto it = toplam.cbegin(); it != toplam.cend(); ++it)
            for (const QString &ay : aylar)
                QVERIFY2(it.value().value(ay) > 0, qPrintable(it.key() + ' ' + ay));
    }

    // A collection approved or refused on the approval screen keeps its new state in the
    // list, and its slip's customer is one the demo has.
    void tahsilatOnayiListedeKalir()
    {
        // A status of -1 sets no limit; the list asked for without a status is expected to be just
        // as long further down.
        const QVariantList bekleyen = liste("/Belge/TempTahsilatOdemeListesi", { { "status", "-1" } });
        QVERIFY(!bekleyen.isEmpty());
        QVariantMap kayit = bekleyen.first().toMap();
        const QVariantList cariler
            = iste("/Musteri/Cariler").SonucJSON.toMap().value("SP_CLCARD_LIST_NON_INTEGRATION").toList();
        // Every collection must name a customer from the download, otherwise the approval screen
        // would show a slip without a known customer.
        for (const QVariant &v : bekleyen)
            QVERIFY(!satir(cariler, "LOGICALREF", v.toMap().value("CLCARD_ID")).isEmpty());
        const QString id = kayit.value("ID").toString();
        const IslemSonucu g = iste("/Belge/TempTahsilatOdemeGetirID", { { "tahsilatOdemeID", id } });
        QCOMPARE(g.SonucJSON.toMap().value("TOTAL"), kayit.value("TOTAL"));

        // State 1 is set through the approval path and state 2 further down through the ordinary
        // save path, so both ways of changing a collection are covered.
        kayit.insert("STATUS", 1);
        QCOMPARE(iste("/Belge/TahsilatOdemeOnayla", { { "tahsilatOdemeJson", QString::fromUtf8(KavJson::yaz(kayit)) } }).kod(),
            qint64(1));
        QCOMPARE(satir(liste("/Belge/TempTahsilatOdemeListesi"), "ID", id).value("STATUS").toInt(), 1);
        QCOMPARE(liste("/Belge/TempTahsilatOdemeListesi").size(), bekleyen.size());
        // The collection is in state 1 now, so a list limited to state 2 may not hold it; after
        // the second save the same question must find it.
        QVERIFY(satir(liste("/Belge/TempTahsilatOdemeListesi", { { "status", "2" } }), "ID", id).isEmpty());

        kayit.insert("STATUS", 2);
        QCOMPARE(iste("/Belge/TempTahsilatOdemeEkleGuncelle", { { "tahsilatOdeme", QString::fromUtf8(KavJson::yaz(kayit)) } })
                     .kod(),
            qint64(1));
        QCOMPARE(satir(liste("/Belge/TempTahsilatOdemeListesi", { { "status", "2" } }), "ID", id).value("STATUS").toInt(), 2);
    }

    // A bundle is read from its members' cards: a cylinder bound to a head card joins the
    // list under the head's name, one taken out leaves it.
    void tupDemetiKartlardan()
    {
        // The first row supplies the bundle to join: its PARENT_ID is the key of the head card,
        // and TUP_STOK_ADI_MTP is the name the new member should appear under.
        const QVariantList ilk = liste("/TupKimlikKarti/MtpListesi");
        QVERIFY(!ilk.isEmpty());
        const QVariantMap uye = ilk.first().toMap();
        const QString bas = uye.value("PARENT_ID").toString();
        // Card 3 has to start outside every bundle, or finding it after the save would prove
        // nothing.
        QVERIFY(satir(ilk, "ID", 3).isEmpty());

        const auto kaydet = [](const QVariantMap &kart) {
            return iste("/TupKimlikKarti/TupKimlikKartiEkleGuncelle", { { "tkk", QString::fromUtf8(KavJson::yaz(kart)) } }).kod();
        };
        // Binding is an ordinary card save with PARENT_ID set; no separate request for bundles is
        // involved.
        QCOMPARE(kaydet({ { "ID", 3 }, { "SERI_NO", "TR0003" }, { "PARENT_ID", bas.toLongLong() } }), qint64(1));
        const QVariantMap eklenen = satir(liste("/TupKimlikKarti/MtpListesi"), "ID", 3);
        // The card was sent without this name, so the service must have taken it from the head
        // card.
        QCOMPARE(eklenen.value("TUP_STOK_ADI_MTP"), uye.value("TUP_STOK_ADI_MTP"));

        // An empty PARENT_ID releases the card. The size after it must match the start, which
        // shows that the other members stayed.
        QCOMPARE(kaydet({ { "ID", 3 }, { "SERI_NO", "TR0003" }, { "PARENT_ID", "" } }), qint64(1));
        QVERIFY(satir(liste("/TupKimlikKarti/MtpListesi"), "ID", 3).isEmpty());
        QCOMPARE(liste("/TupKimlikKarti/MtpListesi").size(), ilk.size());
    }

    // The personnel editor can pass its own checks on every demo user: a user name and
    // password, a cash desk, a department and a warehouse that its lists offer.
    void personelKaydiDuzenlenebilir()
    {
        // The keys on offer are kept as text, so they match the person's record whether a key
        // arrives as a number or as a string.
        QSet<QString> kasalar, bolumler;
        for (const QVariant &v : liste("/Tanimlamalar/Kasalar"))
            kasalar << v.toMap().value("LOGICALREF").toString();
        for (const QVariant &v : liste("/Tanimlamalar/Departmanlar"))
            bolumler << v.toMap().value("NR").toString();
        QVERIFY(!liste("/Kullanici/SatisPersonelleriTablo").isEmpty());
        const QVariantList personeller = liste("/Kullanici/PersonelListesi");
        QVERIFY(personeller.size() >= 2);
        for (const QVariant &v : personeller) {
            // Each person is read singly by ID, as the editor would do, so the checks apply to the
            // editor's record and not to the row in the list.
            const IslemSonucu c = iste("/Kullanici/PersonelGetirByID", { { "kullanici_id", v.toMap().value("ID").toString() } });
            const QVariantMap p = c.SonucJSON.toMap();
            QVERIFY(!p.value("SLS_USER_NAME").toString().isEmpty());
            QVERIFY(!p.value("SLS_PASSWORD").toString().isEmpty());
            // Shows the key that failed, because the cash desk must be one of those offered and
            // not merely filled in.
            QVERIFY2(kasalar.contains(p.value("CS_REF").toString()), qPrintable(p.value("CS_REF").toString()));
            QVERIFY(bolumler.contains(p.value("DEPARTMENT_ID").toString()));
            QVERIFY(p.value("WAREHOUSE_REF").toLongLong() >= 0);
        }
    }

    // A salesman's customer links name their customers, only his own, and a deleted one is gone.
    void plasiyerBaglantilari()
    {
        const QString yol = "/Kullanici/PlasiyerCariHesapBaglantilari";
        const QVariantList ilk = liste(yol, { { "salesmanRef", "2" } });
        // At least two links are needed, so that one is left to list after the deletion.
        QVERIFY(ilk.size() >= 2);
        for (const QVariant &v : ilk) {
            QVERIFY(!v.toMap().value("CARI_UNVAN").toString().isEmpty());
            QCOMPARE(v.toMap().value("SALESMAN_REF").toString(), QString("2"));
        }
        const QString silinen = ilk.first().toMap().value("LOGICALREF").toString();
        QCOMPARE(iste("/Kullanici/PlasiyerCariHesapBaglantisiSil", { { "id", silinen } }).Sonuc, 1);
        const QVariantList sonra = liste(yol, { { "salesmanRef", "2" } });
        QCOMPARE(sonra.size(), ilk.size() - 1);
        // The list shrank by one, and this shows that it was the link asked for that went.
        QVERIFY(satir(sonra, "LOGICALREF", ilk.first().toMap().value("LOGICALREF")).isEmpty());
    }

    // A user's customers are those of his special code; assigning moves a customer between
    // the two lists, another salesman's only when the screen insists, and removing moves it back.
    void personelCarileri()
    {
        const QString yol = "/Kullanici/PersonelCarileri";
        // Returns the customers' names for one side of the screen: "2" lists those of the special
        // code S01, "1" those that can still be assigned. Both search texts are empty, so nothing
        // is filtered out.
        const auto tanimlar = [&](const QString &tur) {
            QStringList l;
            for (const QVariant &v : liste(yol,
                     { { "aramaTuru", tur }, { "personelSpecode", "S01" }, { "atanmayanCarilerAranan", "" },
                         { "personelCarileriAranan", "" } }))
                l << v.toMap().value("DEFINITION_").toString();
            return l;
        };
        // An exact comparison: at the start S01 has this one customer only.
        QCOMPARE(tanimlar("2"), QStringList { "Yıldız Market" });
        QVERIFY(tanimlar("1").contains("Kuzey Gıda Toptan"));
        // Customer 103 belongs to nobody yet, so it is assigned even with guncelle 0, and the
        // answer is 1. It must then change sides, which the two checks below confirm.
        QCOMPARE(iste("/Kullanici/PersonelCariAta", { { "cariID", "103" }, { "specode", "S01" }, { "guncelle", "0" } })
                     .SonucJSON.toInt(),
            1);
        QVERIFY(tanimlar("2").contains("Kuzey Gıda Toptan"));
        QVERIFY(!tanimlar("1").contains("Kuzey Gıda Toptan"));
        // Deniz Bakkaliye is S02's
        QCOMPARE(iste("/Kullanici/PersonelCariAta", { { "cariID", "102" }, { "specode", "S01" }, { "guncelle", "0" } })
                     .SonucJSON.toInt(),
            2);
        // The answer 2 means that the customer belongs to another code and nothing was changed, so
        // the caller can ask before it insists.
        QVERIFY(!tanimlar("2").contains("Deniz Bakkaliye"));
        // The same request with guncelle 1 takes the customer over from S02.
        iste("/Kullanici/PersonelCariAta", { { "cariID", "102" }, { "specode", "S01" }, { "guncelle", "1" } });
        QVERIFY(tanimlar("2").contains("Deniz Bakkaliye"));
        // Names only the customer and no code; the customer returns to the list of those that can
        // be assigned.
        iste("/Kullanici/CariAtamaSil", { { "cariID", "101" } });
        QVERIFY(!tanimlar("2").contains("Yıldız Market"));
        QVERIFY(tanimlar("1").contains("Yıldız Market"));
    }

    // Each user is named as himself in the users' table the day-end and the pickers read, as
    // in the personnel list: two users never read alike.
    void kullanicilarKendiAdlariyla()
    {
        // The names in the personnel list by user ID, against which the other table is compared.
        QHash<qint64, QString> listedeki;
        for (const QVariant &v : liste("/Kullanici/PersonelListesi"))
            listedeki.insert(v.toMap().value("ID").toLongLong(), v.toMap().value("CLIENT_NAME").toString());
        // Asked without signing in, as the table is needed before anybody has.
        const QVariantList kullanicilar = liste("/NoAuth/Personeller");
        QVERIFY(kullanicilar.size() >= 2);
        QSet<QString> adlar;
        for (const QVariant &v : kullanicilar) {
            const QVariantMap k = v.toMap();
            const QString ad = k.value("CLIENT_NAME").toString();
            QVERIFY(!ad.isEmpty());
            QCOMPARE(ad, listedeki.value(k.value("ID").toLongLong()));
            adlar << ad;
        }
        // A set drops equal names, so it is smaller than the list as soon as two users share one.
        QCOMPARE(adlar.size(), kullanicilar.size());
    }

    // Monthly collections as the report menu and the day end ask for them: a field salesman
    // sees his own row only, whatever he asks for; the administrator whom he asks for.
    void aylikTahsilatGoreni_data()
    {
        // satisElemani and liste are the two ways a request can name salesmen, a single id and a
        // JSON list; "-1" and "[]" leave them open. satirlar holds the names expected in the
        // answer.
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("parola");
        QTest::addColumn<QString>("satisElemani");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QStringList>("satirlar");
        // Shortens the rows by building the password from the user name, as saha becomes saha806.
        // Inside this function it hides the helper of the same name.
        const auto satir = [](const char *ad, const QString &kim, const QString &ref, const QString &liste,
                               const QStringList &beklenen) {
            QTest::newRow(ad) << kim << kim + QStringLiteral("806") << ref << liste << beklenen;
        };
        satir("saha, from the menu", "saha", "-1", "[]", { "Saha Satış" });
        // Asking for somebody else gives an empty list and not an error: the test still expects
        // code 1 for this row.
        satir("saha asks for demo", "saha", "1", "[1]", {});
        satir("saha, day end", "saha", "2", "[2]", { "Saha Satış" });
        satir("demo, from the menu", "demo", "-1", "[]", { "Demo Kullanıcı", "Saha Satış" });
        satir("demo asks for saha", "demo", "2", "[]", { "Saha Satış" });
        // The single id is open but the list names user 1, so the list alone must narrow the
        // answer.
        satir("demo, a list", "demo", "-1", "[1]", { "Demo Kullanıcı" });
    }
    void aylikTahsilatGoreni()
    {
        QFETCH(QString, kullanici);
        QFETCH(QString, parola);
        QFETCH(QString, satisElemani);
        QFETCH(QString, liste);
        // signed in without a token yet, as after the log-in: the service asks for one first
        KavLocalStorage().storagePersonelEkle({ { "ID", kullanici == "saha" ? 2 : 1 }, { "SLSMAN_USERNAME", kullanici },
            { "SLSMAN_PASSWORD", parola } });
        // The demo's rows are asked for the current year, so the test does not depend on a fixed
        // one.
        const IslemSonucu c = bekle(KavHttp().httpPost("/Raporlar/AylikSatisElemaniBazliTahsilatListesi",
            { { "slsmanRef", satisElemani }, { "satisElemanIdList", liste },
                { "year", QString::number(QDate::currentDate().year()) } }));
        QCOMPARE(c.kod(), 1);
        QStringList adlar;
        for (const QVariant &v : c.SonucJSON.toList())
            adlar << v.toMap().value("DEFINITION_").toString();
        QTEST(adlar, "satirlar");
    }

    // The detailed collections as the report menu asks for them (every salesman): a field
    // salesman gets the open items of his own documents, the administrator everyone's.
    void ayrintiliTahsilatGoreni_data()
    {
        // The field salesman's slips are also part of the administrator's full list, in the same
        // order. What he gets when he asks for everyone is what the administrator gets when he
        // asks for him.
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("satisElemani");
        QTest::addColumn<QStringList>("fisler");
        QTest::newRow("saha, from the menu") << "saha" << "-1" << QStringList { "PRK-0032", "PRK-0027" };
        // As in the monthly list, another salesman's items are withheld by an empty list together
        // with the success code.
        QTest::newRow("saha asks for demo") << "saha" << "1" << QStringList {};
        QTest::newRow("demo, from the menu")
            << "demo" << "-1" << QStringList { "FAT-2026-0141", "FAT-2026-0112", "PRK-0032", "FAT-2026-0138", "PRK-0027" };
        QTest::newRow("demo asks for saha") << "demo" << "2" << QStringList { "PRK-0032", "PRK-0027" };
    }
    void ayrintiliTahsilatGoreni()
    {
        QFETCH(QString, kullanici);
        QFETCH(QString, satisElemani);
        // signed in without a token yet, as after the log-in: the service asks for one first
        KavLocalStorage().storagePersonelEkle({ { "ID", kullanici == "saha" ? 2 : 1 }, { "SLSMAN_USERNAME", kullanici },
            { "SLSMAN_PASSWORD", QString(kullanici + "806") } });
        // All other filters are left open, with no customer, no search text and a range from 2000
        // to 2100, so that the slips missing from the answer are missing because of who asks.
        const IslemSonucu c = iste("/Raporlar/AyrintiliTahsilatRaporu",
            { { "satisElemanID", satisElemani }, { "cariID", "-1" }, { "aranan", "" }, { "sign", "0" },
                { "tarih1", "2000-01-01 00:00:00.000" }, { "tarih2", "2100-01-01 00:00:00.000" },
                { "satisElemanIdList", "[]" } });
        QCOMPARE(c.kod(), qint64(1));
        QStringList fisler;
        for (const QVariant &v : c.SonucJSON.toList())
            fisler << v.toMap().value("FISNO").toString();
        QTEST(fisler, "fisler");
    }
};

// Registers the class before main() runs, under the name the runner takes as its first argument.
// The include after it is needed because the class with Q_OBJECT is declared in a source file, not
// in a header.
KAV_TEST(DemoKayitlarTest)
#include "tst_DemoKayitlarTest.moc"
