/*
 * Runs the download methods of the individual repositories against a fake service and checks what
 * ends up in their tables, along with the queries that read those tables. A test gives the service
 * an answer for a path, waits on the sync method, then compares the stored rows and sometimes the
 * request that was sent. Across the table syncs, result code 99 ends quietly and keeps the old
 * rows, while a successful code with a payload of the wrong shape raises KavHata and keeps them
 * too. Permissions are read from a JSON document in local storage, and company data and settings
 * from static maps, which have to be emptied between tests.
 */
#include "BllBanka.h"
#include "BllBankaHesap.h"
#include "BllCariRota.h"
#include "BllDepo.h"
#include "BllDinamikSayfa.h"
#include "BllFirma.h"
#include "BllKategori.h"
#include "BllSayfa.h"
#include "BllSevkAdresleri.h"
#include "BllSlsman.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KurulumAyarlari.h"
#include "OrtakNative.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>
#include "TestYollari.h"

namespace {

// The special code is a parameter because it decides which accounts are kept; hesap(10, "POS")
// also gets the code "H10".
QVariantMap hesap(qint64 ref, const QVariant &ozelKod)
{
    return { { QStringLiteral("LOGICALREF"), ref }, { QStringLiteral("CODE"), QStringLiteral("H%1").arg(ref) },
        { QStringLiteral("SPECODE"), ozelKod } };
}

QVariantMap banka(qint64 ref)
{
    return { { QStringLiteral("LOGICALREF"), ref }, { QStringLiteral("CODE"), QStringLiteral("B%1").arg(ref) } };
}

// A null ust makes a top-level category; otherwise it is the ID of the parent.
QVariantMap kategori(qint64 id, const QVariant &ust)
{
    return { { QStringLiteral("ID"), id }, { QStringLiteral("PARENT_ID"), ust }, { QStringLiteral("ADI"), QStringLiteral("K%1").arg(id) } };
}

// Keeps the row order, so comparing the result also checks sorting. A missing or non-numeric value
// becomes 0 instead of being skipped.
QList<qint64> refler(const QList<QVariantMap> &satirlar, const QString &alan = QStringLiteral("LOGICALREF"))
{
    QList<qint64> l;
    for (const QVariantMap &s : satirlar)
        l << s.value(alan).toLongLong();
    return l;
}

// Puts each map into a QVariant of its own, since the answers are built from QVariantList and not
// from a list of maps.
QVariantList liste(const QList<QVariantMap> &satirlar)
{
    QVariantList l;
    for (const QVariantMap &s : satirlar)
        l << s;
    return l;
}

// Takes a callable instead of a finished task, so the call itself also happens inside the try. The
// callable is copied into the coroutine, but whatever it captures by reference must live until the
// wait ends.
template <typename F>
QCoro::Task<bool> hataVerir(F f)
{
    try {
        co_await f();
    } catch (const KavHata &) {
        co_return true;
    }
    co_return false;
}

} // namespace

class TamTabloIndirmeTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    KavLocalStorage m_depo;

    // Writes the whole permission document at once, as JSON text under the "yetki" key, so a test
    // must pass every branch it needs in a single call.
    void yetkiYaz(const QVariantMap &belge)
    {
        m_depo.setLocalStorageString(QStringLiteral("yetki"), QString::fromUtf8(KavJson::yaz(belge)));
    }

    // Banks and accounts travel in one answer as two lists, which is why a single syncBanka call
    // fills two tables.
    void bankaCevabi(int kod, const QList<QVariantMap> &bankalar, const QList<QVariantMap> &hesaplar)
    {
        m_servis->sonucVer(QStringLiteral("/api/Tanimlamalar/Bankalar"), kod,
            QVariantMap { { QStringLiteral("BankaListesi"), liste(bankalar) },
                { QStringLiteral("BankaHesapListesi"), liste(hesaplar) } });
    }

private Q_SLOTS:
    // Runs once before all tests. If the sample setup cannot be loaded, QtTest runs none of the
    // test functions.
    void initTestCase() { QVERIFY(KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json")))); }

    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        m_depo.storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
    }

    // The static maps outlive the test environment. Without this, the encryption switch set by
    // satisElemanlari or the company set by firmaIndirmeVeAyarlama would leak into the next test.
    void cleanup()
    {
        Static::ayarlarJsonSistem().remove(QStringLiteral("SIFRELEME_KULLAN"));
        Static::firma().clear();
        m_servis.reset();
        m_ortam.reset();
    }

    void bankalarVePosHesaplari()
    {
        // Only the exact special code "POS" counts: of the five accounts, 10 and 13 remain, while
        // "pos", the empty code and "POS " with its trailing space are dropped.
        bankaCevabi(1, { banka(1), banka(2) },
            { hesap(10, QStringLiteral("POS")), hesap(11, QStringLiteral("pos")), hesap(12, QString()),
                hesap(13, QStringLiteral("POS")), hesap(14, QStringLiteral("POS ")) });
        bekle(BllBanka().syncBanka());
        // One request has to serve both tables.
        QCOMPARE(m_servis->istekler.size(), 1);
        QCOMPARE(m_servis->istekler.first().method, QByteArray("GET"));
        QCOMPARE(refler(BllBanka().getAll()), (QList<qint64> { 1, 2 }));
        QCOMPARE(refler(BllBankaHesap().getAll()), (QList<qint64> { 10, 13 }));
    }

    void bankaIndirmesiEskiyiKorur_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<bool>("bozukHesap");
        QTest::addColumn<bool>("hata");
        // A refusal by the service is not an exception for the caller; the tables just stay as
        // they were.
        QTest::newRow("kod 99") << 99 << false << false;
        // The accounts fail after the banks were written: both tables stay as they were.
        QTest::newRow("yazilamayan hesap") << 1 << true << true;
    }

    void bankaIndirmesiEskiyiKorur()
    {
        QFETCH(int, kod);
        QFETCH(bool, bozukHesap);
        QFETCH(bool, hata);
        BllBanka().bulkInsert({ banka(7) });
        BllBankaHesap().bulkInsert({ hesap(70, QStringLiteral("POS")) });
        QVariantMap a = hesap(10, QStringLiteral("POS"));
        QVariantMap b = hesap(11, QStringLiteral("POS"));
        // Both accounts claim PK_ID 1, so the second clashes with the first. Both carry "POS", so
        // neither is filtered out before the write is tried.
        if (bozukHesap) {
            a.insert(QStringLiteral("PK_ID"), 1);
            b.insert(QStringLiteral("PK_ID"), 1);
        }
        bankaCevabi(kod, { banka(1) }, { a, b });
        BllBanka depo;
        QCOMPARE(bekle(hataVerir([&depo] { return depo.syncBanka(); })), hata);
        QCOMPARE(refler(BllBanka().getAll()), QList<qint64> { 7 });
        QCOMPARE(refler(BllBankaHesap().getAll()), QList<qint64> { 70 });
    }

    // A plain list arrives where an object holding the two lists is expected. It has to raise an
    // error: taken as an object without lists, it would look like an empty answer and could wipe
    // the banks.
    void bankaCevabiNesneDegilse()
    {
        BllBanka().bulkInsert({ banka(7) });
        m_servis->sonucVer(QStringLiteral("/api/Tanimlamalar/Bankalar"), 1, liste({ banka(1) }));
        BllBanka depo;
        QVERIFY(bekle(hataVerir([&depo] { return depo.syncBanka(); })));
        QCOMPARE(refler(BllBanka().getAll()), QList<qint64> { 7 });
    }

    void yetkiliBankaHesaplari_data()
    {
        QTest::addColumn<QVariant>("yetkili");
        QTest::addColumn<QVariantMap>("filtre");
        QTest::addColumn<QList<qint64>>("beklenen");
        // No permission entry and an empty list both mean no restriction, so all three accounts
        // come back.
        QTest::newRow("yetki yok") << QVariant() << QVariantMap() << QList<qint64> { 1, 2, 3 };
        QTest::newRow("bos liste") << QVariant(QVariantList()) << QVariantMap() << QList<qint64> { 1, 2, 3 };
        QTest::newRow("tek hesap") << QVariant(QVariantList { 2 }) << QVariantMap() << QList<qint64> { 2 };
        // The result follows the table's order, not that of the permission list, and the unknown
        // reference 99 is ignored: { 3, 1, 99 } gives 1, 3.
        QTest::newRow("sirayla") << QVariant(QVariantList { 3, 1, 99 }) << QVariantMap() << QList<qint64> { 1, 3 };
        // Permission and filter must both hold. Accounts 3 and 1 are allowed, but only 3 has
        // CURRENCY 1.
        QTest::newRow("filtreyle") << QVariant(QVariantList { 3, 1 })
                                   << QVariantMap { { QStringLiteral("CURRENCY"), 1 } } << QList<qint64> { 3 };
    }

    void yetkiliBankaHesaplari()
    {
        QFETCH(QVariant, yetkili);
        QFETCH(QVariantMap, filtre);
        QFETCH(QList<qint64>, beklenen);
        QVariantMap belgeYetki;
        // An invalid variant leaves the key out altogether, which keeps the "yetki yok" case
        // distinct from an empty list.
        if (yetkili.isValid())
            belgeYetki.insert(QStringLiteral("YETKILI_BANKA_HESAPLARI"), yetkili);
        yetkiYaz({ { QStringLiteral("YETKI_ROOT"), QVariantMap { { QStringLiteral("BELGE_YETKI"), belgeYetki } } } });
        QVariantMap h1 = hesap(1, "POS"), h2 = hesap(2, "POS"), h3 = hesap(3, "POS");
        h3.insert(QStringLiteral("CURRENCY"), 1);
        BllBankaHesap().bulkInsert({ h1, h2, h3 });
        QCOMPARE(refler(BllBankaHesap().yetkiliBankaHesaplari(filtre)), beklenen);
    }

    void sayfaYetkileri()
    {
        const QVariantList sayfalar { QVariantMap { { QStringLiteral("PAGE_ID"), 1 }, { QStringLiteral("C_ACCESS"), true } } };
        m_servis->sonucVer(QStringLiteral("/api/kullanici/Yetkiler"), 1,
            QVariantMap { { QStringLiteral("YetkiliSayfalar"), sayfalar } });
        BllSayfa depo;
        // Two rows are stored beforehand, so the single row expected later shows that the sync
        // replaces them instead of adding to or updating them.
        depo.bulkInsert({ { { QStringLiteral("PAGES_JSON"), QStringLiteral("[]") } },
            { { QStringLiteral("PAGES_JSON"), QStringLiteral("[]") } } });
        bekle(depo.syncYetki());
        QCOMPARE(m_servis->istekler.first().path, QStringLiteral("/api/kullanici/Yetkiler"));
        const auto satirlar = depo.getAll();
        QCOMPARE(satirlar.size(), 1);
        // The page list is kept as JSON text in one column. It is parsed before comparing, so
        // spacing and key order do not matter.
        QCOMPARE(KavJson::parse(satirlar.first().value(QStringLiteral("PAGES_JSON")).toString().toUtf8()), QVariant(sayfalar));
        QCOMPARE(satirlar.first().value(QStringLiteral("IS_SYNC")).toInt(), 0);
        QVERIFY(!satirlar.first().value(QStringLiteral("CREATED_DATE")).toString().isEmpty());

        // The answer succeeds but has no YetkiliSayfalar. That raises an error and the row stored
        // by the first sync remains, so a malformed answer does not take the user's pages away.
        m_servis->sonucVer(QStringLiteral("/api/kullanici/Yetkiler"), 1, QVariantMap { { QStringLiteral("X"), 1 } });
        QVERIFY(bekle(hataVerir([&depo] { return depo.syncYetki(); })));
        QCOMPARE(depo.getAll().size(), 1);
    }

    void firmaIndirmeVeAyarlama()
    {
        BllFirma depo;
        // No company row has been stored at this point, and Static::firma still has to receive a
        // name.
        depo.firmaBilgileriAyarla();
        QCOMPARE(Static::firma().value(QStringLiteral("NAME")).toString(), QStringLiteral("Marlune Yazılım A.Ş."));

        depo.bulkInsert({ { { QStringLiteral("NAME"), QStringLiteral("ESKİ") } } });
        // The answer is a single object, not a list, and replaces the old row. The extra key
        // YOK_KOLON must not make the write fail.
        m_servis->sonucVer(QStringLiteral("/api/firma/FirmaBilgisi"), 1,
            QVariantMap { { QStringLiteral("NAME"), QStringLiteral("ACME") }, { QStringLiteral("LOCALCTYP"), 160 },
                { QStringLiteral("YOK_KOLON"), 1 } });
        bekle(depo.syncFirma());
        QCOMPARE(depo.getAll().size(), 1);
        // The test refreshes Static::firma by hand after the sync before it reads the new name
        // from there.
        depo.firmaBilgileriAyarla();
        QCOMPARE(Static::firma().value(QStringLiteral("NAME")).toString(), QStringLiteral("ACME"));

        m_servis->sonucVer(QStringLiteral("/api/firma/FirmaBilgisi"), 99);
        bekle(depo.syncFirma());
        QCOMPARE(depo.getAll().first().value(QStringLiteral("NAME")).toString(), QStringLiteral("ACME"));
        // Success with an empty list instead of an object is an error, unlike the 99 before it,
        // which ends quietly. Both leave the stored company in place.
        m_servis->sonucVer(QStringLiteral("/api/firma/FirmaBilgisi"), 1, liste({}));
        QVERIFY(bekle(hataVerir([&depo] { return depo.syncFirma(); })));
        QCOMPARE(depo.getAll().first().value(QStringLiteral("NAME")).toString(), QStringLiteral("ACME"));
    }

    // The version is handed back as the service sent it, in SonucJSON of the result.
    void servisVersiyonu()
    {
        const QVariantMap versiyon { { QStringLiteral("Version"), QStringLiteral("4.3.1") } };
        m_servis->sonucVer(QStringLiteral("/api/Firma/GetServiceVersion"), 1, versiyon);
        QCOMPARE(bekle(BllFirma().getServiceVersion()).SonucJSON, QVariant(versiyon));
        QCOMPARE(m_servis->istekler.first().method, QByteArray("GET"));
    }

    void firmaDonemleri()
    {
        const QVariantMap d1 { { QStringLiteral("LOGICALREF"), 5 }, { QStringLiteral("FIRMNR"), 1 }, { QStringLiteral("NR"), 2 },
            { QStringLiteral("NAME"), QStringLiteral("ACME") }, { QStringLiteral("BEGDATE"), QStringLiteral("2024-01-01T00:00:00") },
            { QStringLiteral("ENDDATE"), QStringLiteral("2024-12-31T00:00:00") } };
        QVariantMap d2 = d1;
        // The second period differs only in its numbers, so any difference between the two titles
        // comes from how the numbers are formatted.
        d2.insert(QStringLiteral("LOGICALREF"), 6);
        d2.insert(QStringLiteral("FIRMNR"), 125);
        d2.insert(QStringLiteral("NR"), 10);
        m_servis->sonucVer(QStringLiteral("/api/Firma/FirmalarDonemler"), 1, QVariantList { d1, d2 });
        BllFirma depo;
        const auto hepsi = bekle(depo.firmalarDonemlerMetod());
        QCOMPARE(m_servis->istekler.first().form, (QMap<QString, QString> { { "aranan", "" } }));
        QCOMPARE(hepsi.size(), 2);
        // The title pads the company number to three digits and the period number to two: 1 and 2
        // become "001 - 02", while 125 and 10 stay as they are. ISO dates turn into
        // day.month.year.
        QCOMPARE(hepsi.at(0).value(QStringLiteral("BASLIK")).toString(),
            QStringLiteral("ACME - (001 - 02) (01.01.2024 - 31.12.2024)"));
        QCOMPARE(hepsi.at(1).value(QStringLiteral("BASLIK")).toString(),
            QStringLiteral("ACME - (125 - 10) (01.01.2024 - 31.12.2024)"));

        // The permitted companies are listed by LOGICALREF, not by FIRMNR: 6 picks the second
        // entry, whose company number is 125. The list takes effect when the method is called with
        // true.
        yetkiYaz({ { QStringLiteral("KULLANICI_OZELLIK"), QVariantMap { { QStringLiteral("YETKILI_FIRMALAR"), QVariantList { 6 } } } } });
        QCOMPARE(refler(bekle(depo.firmalarDonemlerMetod(true))), QList<qint64> { 6 });

        // Here code 99 raises an error, whereas syncFirma ends quietly on the same code.
        m_servis->sonucVer(QStringLiteral("/api/Firma/FirmalarDonemler"), 99);
        QVERIFY(bekle(hataVerir([&depo] { return depo.firmalarDonemlerMetod(); })));
    }

    void satisElemanlari_data()
    {
        QTest::addColumn<bool>("sifreli");
        QTest::newRow("acik") << false;
        QTest::newRow("sifreli") << true;
    }

    void satisElemanlari()
    {
        QFETCH(bool, sifreli);
        Static::ayarlarJsonSistem().insert(QStringLiteral("SIFRELEME_KULLAN"), sifreli);
        m_servis->sonucVer(QStringLiteral("/api/Kullanici/SatisPersonelleri"), 1,
            QVariantList { QVariantMap { { QStringLiteral("LOGICALREF"), 3 }, { QStringLiteral("CODE"), QStringLiteral("S3") },
                { QStringLiteral("DEFINITION_"), QStringLiteral("Ayşe Yılmaz") } } });
        BllSlsman depo;
        bekle(depo.syncSatisElemanlari());
        const auto satirlar = depo.getAll();
        QCOMPARE(satirlar.size(), 1);
        const QString ad = satirlar.first().value(QStringLiteral("DEFINITION_")).toString();
        // The stored name is readable exactly when encryption is off; both directions are checked
        // by comparing two booleans.
        QCOMPARE(ad == QStringLiteral("Ayşe Yılmaz"), !sifreli);
        // Decoding has to give the name back only in the encrypted case; with encryption off the
        // second operand already makes this true.
        QCOMPARE(OrtakNative::alanCoz(ad) == QStringLiteral("Ayşe Yılmaz") || !sifreli, true);
        // Only the name is encrypted. The code stays readable in both cases.
        QCOMPARE(satirlar.first().value(QStringLiteral("CODE")).toString(), QStringLiteral("S3"));
    }

    void kategoriIndirme()
    {
        BllKategori depo;
        depo.bulkInsert({ kategori(9, QVariant()) });
        m_servis->sonucVer(QStringLiteral("/api/Malzeme/KategoriListesi"), 1, liste({ kategori(1, QVariant()), kategori(2, 1) }));
        bekle(depo.syncKategori());
        QCOMPARE(m_servis->istekler.first().method, QByteArray("POST"));
        // The three search fields are sent even though they are empty.
        QCOMPARE(m_servis->istekler.first().form,
            (QMap<QString, QString> { { "aranan", "" }, { "cariOzelKodu", "" }, { "cariYetkiKodu", "" } }));
        QCOMPARE(refler(depo.getAll(), QStringLiteral("ID")), (QList<qint64> { 1, 2 }));
        // Code 99 comes with an empty list, which must not be taken as "no categories": the two
        // rows stay.
        m_servis->sonucVer(QStringLiteral("/api/Malzeme/KategoriListesi"), 99, liste({}));
        bekle(depo.syncKategori());
        QCOMPARE(depo.getAll().size(), 2);
    }

    void kategoriAgaci()
    {
        // 1 > 2 > 3, 4 top; 5 and 6 point at each other.
        BllKategori depo;
        depo.bulkInsert({ kategori(1, QVariant()), kategori(2, 1), kategori(3, 2), kategori(4, QVariant()), kategori(5, 6),
            kategori(6, 5) });
        // Both 0 and -1 ask for the top level, matching the rows whose parent is null.
        QCOMPARE(refler(depo.kategoriGetirParentID(0), QStringLiteral("ID")), (QList<qint64> { 1, 4 }));
        QCOMPARE(refler(depo.kategoriGetirParentID(-1), QStringLiteral("ID")), (QList<qint64> { 1, 4 }));
        // Only direct children are returned. Asking for 1 would give 2, but not 3 below it.
        QCOMPARE(refler(depo.kategoriGetirParentID(2), QStringLiteral("ID")), QList<qint64> { 3 });
        // The path runs from the top down to the requested category, so 3 gives 1, 2, 3. A
        // top-level category gives just itself, and an unknown ID an empty list.
        QCOMPARE(refler(depo.tersKategoriListesi(3), QStringLiteral("ID")), (QList<qint64> { 1, 2, 3 }));
        QCOMPARE(refler(depo.tersKategoriListesi(4), QStringLiteral("ID")), QList<qint64> { 4 });
        QCOMPARE(refler(depo.tersKategoriListesi(77), QStringLiteral("ID")), QList<qint64> {});
        // The walk must end on a loop: from 5 it reaches the parent 6, whose parent is 5 again,
        // and stops. With the topmost first, the result is 6, 5.
        QCOMPARE(refler(depo.tersKategoriListesi(5), QStringLiteral("ID")), (QList<qint64> { 6, 5 }));
    }

    void rotaIndirme()
    {
        BllCariRota depo;
        depo.bulkInsert({ { { QStringLiteral("ID"), 9 } } });
        // The refusal comes first, so the old route is seen to survive it before the second answer
        // replaces it.
        m_servis->sonucVer(QStringLiteral("/api/Kullanici/KullaniciRotaCariListesi"), 99);
        bekle(depo.rotaSync());
        QCOMPARE(refler(depo.getAll(), QStringLiteral("ID")), QList<qint64> { 9 });
        m_servis->sonucVer(QStringLiteral("/api/Kullanici/KullaniciRotaCariListesi"), 1,
            QVariantList { QVariantMap { { QStringLiteral("ID"), 1 }, { QStringLiteral("CLCARD_ID"), 40 } } });
        bekle(depo.rotaSync());
        // Two requests have been recorded by now; the last one belongs to the successful sync.
        QCOMPARE(m_servis->istekler.last().method, QByteArray("GET"));
        QCOMPARE(refler(depo.getAll(), QStringLiteral("CLCARD_ID")), QList<qint64> { 40 });
    }

    // A refill whose answer cannot be written keeps the old rows.
    void yazilamayanCevapEskiyiKorur_data()
    {
        QTest::addColumn<QString>("depo");
        QTest::addColumn<bool>("satirDegil");
        // Four repositories with two kinds of bad answer each make eight data rows, named for
        // example "rota satir degil".
        for (const char *d : { "depo", "kategori", "satis", "rota" }) {
            QTest::addRow("%s ayni anahtar", d) << QString::fromLatin1(d) << false;
            QTest::addRow("%s satir degil", d) << QString::fromLatin1(d) << true;
        }
    }

    void yazilamayanCevapEskiyiKorur()
    {
        QFETCH(QString, depo);
        QFETCH(bool, satirDegil);
        BllDepo depolar;
        BllKategori kategoriler;
        BllSlsman satis;
        BllCariRota rota;
        // Ties each name to its repository and service path. The pointers refer to the locals
        // above, so the map must not outlive them.
        const QMap<QString, std::pair<const BaseRepository *, QString>> yollar {
            { QStringLiteral("depo"), { &depolar, QStringLiteral("/api/tanimlamalar/depolar") } },
            { QStringLiteral("kategori"), { &kategoriler, QStringLiteral("/api/Malzeme/KategoriListesi") } },
            { QStringLiteral("satis"), { &satis, QStringLiteral("/api/Kullanici/SatisPersonelleri") } },
            { QStringLiteral("rota"), { &rota, QStringLiteral("/api/Kullanici/KullaniciRotaCariListesi") } } };
        const BaseRepository &r = *yollar.value(depo).first;
        // The old row gets the explicit key 50, well apart from the 1 in the answer, so the final
        // check can tell which row survived.
        r.bulkInsert({ { { QStringLiteral("PK_ID"), 50 }, { QStringLiteral("ID"), 9 } } });
        const QVariantMap a { { QStringLiteral("PK_ID"), 1 }, { QStringLiteral("ID"), 1 } };
        // Both answers begin with a usable row: { a, a } repeats the key PK_ID 1, and { a, 5 } has
        // a number where a row belongs. That first row must not remain in the table.
        m_servis->sonucVer(yollar.value(depo).second, 1, satirDegil ? QVariantList { a, 5 } : QVariantList { a, a });
        // Not a coroutine itself: it starts the chosen sync and passes its task on, so just one
        // download runs per data row.
        const auto indir = [&]() -> QCoro::Task<void> {
            if (depo == QLatin1String("depo"))
                return depolar.syncDepolar();
            if (depo == QLatin1String("kategori"))
                return kategoriler.syncKategori();
            if (depo == QLatin1String("satis"))
                return satis.syncSatisElemanlari();
            return rota.rotaSync();
        };
        bool atti = false;
        try {
            bekle(indir());
        } catch (const KavHata &) {
            atti = true;
        }
        QVERIFY(atti);
        QCOMPARE(refler(r.getAll(), QStringLiteral("PK_ID")), QList<qint64> { 50 });
    }

    void sevkAdresleri_data()
    {
        QTest::addColumn<qint64>("cari");
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QList<qint64>>("beklenen");
        // Address 3 belongs to the same customer but has ACTIVE 1 and is left out; rows with 0 are
        // the ones returned.
        QTest::newRow("hepsi") << qint64(5) << QString() << QList<qint64> { 1, 2, 4 };
        // The search ignores case and matches inside the name: "depo" finds "Ana Depo" and "O'nun
        // depo".
        QTest::newRow("adla") << qint64(5) << "depo" << QList<qint64> { 2, 4 };
        // The quote in the search text must be matched as a character and not end the SQL string.
        QTest::newRow("tirnak") << qint64(5) << "o'n" << QList<qint64> { 4 };
        QTest::newRow("baska cari") << qint64(6) << QString() << QList<qint64> { 5 };
    }

    void sevkAdresleri()
    {
        QFETCH(qint64, cari);
        QFETCH(QString, aranan);
        QFETCH(QList<qint64>, beklenen);
        const auto adres = [](qint64 ref, qint64 cari, int aktif, const QString &ad) {
            return QVariantMap { { QStringLiteral("LOGICALREF"), ref }, { QStringLiteral("CLIENTREF"), cari },
                { QStringLiteral("ACTIVE"), aktif }, { QStringLiteral("NAME"), ad } };
        };
        BllSevkAdresleri().bulkInsert({ adres(1, 5, 0, QStringLiteral("Merkez")), adres(2, 5, 0, QStringLiteral("Ana Depo")),
            adres(3, 5, 1, QStringLiteral("Eski Depo")), adres(4, 5, 0, QStringLiteral("O'nun depo")),
            adres(5, 6, 0, QStringLiteral("Merkez")) });
        QCOMPARE(refler(BllSevkAdresleri().getSevkAdresleri(cari, aranan)), beklenen);
    }

    // Only code 1 leads to a fresh download of the addresses; 4 and 99 do not.
    void sevkAdresiKaydi_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<bool>("yenilenir");
        QTest::newRow("basari") << 1 << true;
        QTest::newRow("ret") << 4 << false;
        QTest::newRow("hata") << 99 << false;
    }

    void sevkAdresiKaydi()
    {
        QFETCH(int, kod);
        QFETCH(bool, yenilenir);
        m_servis->sonucVer(QStringLiteral("/api/Musteri/SevkadresiEkleGuncelle"), kod);
        // An answer is ready for the refresh in every case, so whether it happens depends on the
        // repository alone.
        m_servis->sonucVer(QStringLiteral("/api/DigerIslemler/SevkAdresleri"), 1, QVariantList {});
        M_SHIPINFO adres = M_SHIPINFO::fromJson({ { QStringLiteral("CLIENTREF"), 5 }, { QStringLiteral("NAME"), QStringLiteral("Yeni") } });
        BllSevkAdresleri depo;
        // The service's code is returned as it is, even 99, so the caller has to look at the value
        // and cannot rely on an exception.
        QCOMPARE(bekle(depo.sevkAdresiEkleGuncelle(adres)), qint64(kod));
        // The save is the first request; a refresh can only follow it, once its code is known.
        const auto istek = m_servis->istekler.first();
        QCOMPARE(istek.method, QByteArray("POST"));
        // The address travels as JSON text inside one form field, so it is parsed before the name
        // is compared.
        QCOMPARE(KavJson::parse(istek.form.value(QStringLiteral("adresJson")).toUtf8()).toMap().value(QStringLiteral("NAME")).toString(),
            QStringLiteral("Yeni"));
        QCOMPARE(m_servis->isteklerYolu(QStringLiteral("/api/DigerIslemler/SevkAdresleri")).size(), yenilenir ? 1 : 0);
    }

    // A stored page becomes a menu entry: its ID turns into PAGE_ID, and the component is the
    // fixed text DYNAMIC_PAGE, which the stored row does not contain.
    void dinamikSayfaMenuleri()
    {
        BllDinamikSayfa().bulkInsert({ { { QStringLiteral("ID"), 4 }, { QStringLiteral("PAGE_NAME"), QStringLiteral("Rapor") } } });
        const QVariantList menuler = BllDinamikSayfa().dinamikSayfalariGetir();
        QCOMPARE(menuler.size(), 1);
        const QVariantMap m = menuler.first().toMap();
        QCOMPARE(m.value(QStringLiteral("PAGE_ID")).toLongLong(), 4);
        QCOMPARE(m.value(QStringLiteral("PAGE_NAME")).toString(), QStringLiteral("Rapor"));
        QCOMPARE(m.value(QStringLiteral("PAGE_COMPONENT")).toString(), QStringLiteral("DYNAMIC_PAGE"));
        // value() gives a null variant for a missing key as well, so contains() is needed to show
        // that the icon key is present and empty.
        QVERIFY(m.contains(QStringLiteral("PAGE_ION_ICON")) && m.value(QStringLiteral("PAGE_ION_ICON")).isNull());
    }
};

KAV_TEST(TamTabloIndirmeTest)
#include "tst_TamTabloIndirmeTest.moc"
