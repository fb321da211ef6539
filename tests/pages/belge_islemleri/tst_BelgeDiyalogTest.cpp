/*
 * Runs the stock and document business classes through paths that raise a dialog or a snack bar,
 * and checks the prompts shown, the rows stored and the requests sent. init rebuilds the
 * environment, the fake service and the stored session, then installs KwKavDiyalog. A test that
 * expects questions queues its answers on a KwBetik first, runs the call to its end with bekle,
 * then compares betik.sorulanlar with the expected prompts. The database, local storage and dialog
 * hook are shared with the code under test, so everything has to be prepared before the call.
 */
#include "BllSiparisDetay.h"
#include "BllStokFis.h"
#include "BllStokFiyat.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavDiyalog.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwKavDiyalog.h"
#include "KwTestYardimcisi.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {

// The default CIKIS of 100 suits tests that are not about stock; stokYokSorusu passes 1 so that it
// falls below the 3 it asks for.
QVariantMap urun(qint64 id, double cikis = 100)
{
    return { { L("LOGICALREF"), id }, { L("UNITLINEREF"), 1 }, { L("NAME"), L("Un") }, { L("VAT"), 18.0 },
        { L("CIKIS"), cikis } };
}

M_ITEM_PRICE_LIST fiyat(double p)
{
    M_ITEM_PRICE_LIST f;
    f.setDeger(L("PRICE"), p);
    f.setDeger(L("CURRENCY"), qint64(160));
    return f;
}

// Has both keys, with a zero reference and a null name, so the call receives a filled map and not
// an empty one.
QVariantMap bos()
{
    return { { L("LOGICALREF"), qint64(0) }, { L("NAME"), QString() } };
}

} // namespace

// The dialogs the repositories raise, through the drawn implementation the program installs.
class BelgeDiyalogTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;
    // Declared after m_ortam, so it is also destroyed before it, the same order cleanup uses.
    std::unique_ptr<FakeService> m_servis;

    // Nests the rights under YETKI_ROOT and MALZEME_YETKI and stores them as JSON text.
    // stokYokSorusu calls it before creating the BllSiparisDetay.
    static void yetki(const QVariantMap &malzeme)
    {
        KavLocalStorage().setLocalStorageString(L("yetki"),
            QString::fromUtf8(
                KavJson::yaz(QVariantMap { { L("YETKI_ROOT"), QVariantMap { { L("MALZEME_YETKI"), malzeme } } } })));
    }

    // Counts the whole table without a filter, so comparing with 0 or 1 relies on the table being
    // empty when a test starts.
    static int satirSayisi() { return BaseRepository(L("M_ORDER_LINE")).getAll().size(); }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. The service has to exist
    // before its address can be stored.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage depo;
        depo.storageServisBilgisiEkle({ { L("Adres"), m_servis->adres() } });
        depo.setLocalStorageString(L("personel"), L(R"({"ID":5,"AUTH_ID":1,"WAREHOUSE_REF":3})"));
        Static::baglantiDurumuNotifier().setValue(true);
        KavDiyalog::ayarla(std::make_unique<KwKavDiyalog>());
    }
    void cleanup()
    {
        KavDiyalog::ayarla(nullptr);
        // A test that fails halfway can leave a dialog open; it is rejected here, before the
        // service and the environment go.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        m_servis.reset();
        m_ortam.reset();
    }

    // An item with LOGICALREF -4 under mtype 3 is turned down with code 99 after one alert, and no
    // line is written even though the script answers yes.
    void hizmetKalemiIrsaliyede()
    {
        KwBetik betik;
        betik.onay(true);
        BllSiparisDetay d;
        SiparisDetayEkleSecenekleri s;
        s.mtype = 3;
        const IslemSonucu r = bekle(d.siparisDetayEkle(urun(-4), M_CLCARD(), -1, 1, fiyat(10), 0, 0, 0, QString(), 1, 8,
            0, std::nullopt, 2, 0, bos(), 0, 0, 0, 0, s));
        QCOMPARE(r.kod(), 99);
        QCOMPARE(betik.sorulanlar, QStringList { QStringLiteral("showAlert: Uyarı") });
        QCOMPARE(satirSayisi(), 0);
    }

    // A broken price condition is reported and the next row decides.
    void bozukFiyatKosulu()
    {
        KwBetik betik;
        betik.onay(true);
        const BaseRepository fiyatlar(L("M_ITEM_PRICE_LIST"));
        // Both rows match card 7, type 2 and unit 1. This one has the lower PRIORITY and a
        // CONDITION that cannot be evaluated.
        fiyatlar.insertOrUpdate(
            { { L("CARDREF"), 7 }, { L("PTYPE"), 2 }, { L("ACTIVE"), 0 }, { L("PRIORITY"), 0 }, { L("UOMREF"), 1 },
                { L("PRICE"), 3.0 }, { L("CONDITION"), L("P2 >> 3") }, { L("CLIENTCODE"), QString() },
                { L("BEGDATE"), QString() }, { L("ENDDATE"), QString() } },
            true);
        fiyatlar.insertOrUpdate(
            { { L("CARDREF"), 7 }, { L("PTYPE"), 2 }, { L("ACTIVE"), 0 }, { L("PRIORITY"), 1 }, { L("UOMREF"), 1 },
                { L("PRICE"), 9.0 }, { L("BEGDATE"), QString() }, { L("ENDDATE"), QString() } },
            true);
        BllStokFiyat f;
        // A result of 3.0 would mean the broken row had been taken. Comparing optionals also makes
        // a missing price fail.
        QCOMPARE(bekle(f.stokFiyatGetir(M_CLCARD(), 7, 2, 1, 10.0)).ondalik(L("PRICE")), std::optional<double>(9.0));
        QCOMPARE(betik.sorulanlar, QStringList { QStringLiteral("showAlert: Uyarı") });
    }

    // evet is the scripted answer and kod the result code expected for it: 1 with a line written,
    // 2 without.
    void stokYokSorusu_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::addColumn<int>("kod");
        QTest::newRow("yes adds") << true << 1;
        QTest::newRow("no refuses") << false << 2;
    }
    void stokYokSorusu()
    {
        QFETCH(bool, evet);
        yetki({ { L("SADECE_KENDI_STOKLARINI_GOREBILSIN"), 2 } });
        KwBetik betik;
        betik.onay(evet);
        BllSiparisDetay d;
        SiparisDetayEkleSecenekleri s;
        s.mtype = 2;
        const IslemSonucu r = bekle(d.siparisDetayEkle(urun(7, 1), M_CLCARD(), -1, 3, fiyat(10), 0, 0, 0, QString(), 1,
            8, 0, std::nullopt, 2, 0, bos(), 0, 0, 0, 0, s));
        // QTEST reads the column with the type of its first argument, so the cast has to match
        // addColumn<int>.
        QTEST(int(r.kod()), "kod");
        QCOMPARE(betik.sorulanlar, QStringList { QStringLiteral("showAlert: Uyarı") });
        QCOMPARE(satirSayisi(), evet ? 1 : 0);
    }

    // A refusal of the discount check shows its snack bar without a window to hang on.
    void iskontoSnackBar()
    {
        // Replaces the session from init with one whose AUTH_ID is 2. The argument after the price
        // is 5 here and 0 in the other tests, and the call ends with code 2.
        KavLocalStorage().setLocalStorageString(L("personel"), L(R"({"ID":5,"AUTH_ID":2})"));
        BllSiparisDetay d;
        const IslemSonucu r = bekle(d.siparisDetayEkle(
            urun(7), M_CLCARD(), -1, 1, fiyat(10), 5, 0, 0, QString(), 1, 8, 0, std::nullopt, 2, 0, bos(), 0));
        QCOMPARE(r.kod(), 2);
        QCOMPARE(satirSayisi(), 0);
    }

    void sifirlamaVazgecilir_data()
    {
        QTest::addColumn<int>("depo");
        QTest::addColumn<bool>("onay");
        // A yes is scripted here too, so a flow that ran on past the dismissed list would not be
        // stopped by a no.
        QTest::newRow("warehouse list dismissed") << -1 << true;
        QTest::newRow("answered no") << 2 << false;
    }
    void sifirlamaVazgecilir()
    {
        QFETCH(int, depo);
        QFETCH(bool, onay);
        KwBetik betik;
        betik.radyo(depo).onay(onay);
        BaseRepository(L("M_WAREHOUSE")).insertOrUpdate({ { L("NR"), 2 }, { L("NAME"), L("Merkez") } }, true);
        BllStokFis f;
        bekle(f.stokSifirlamaIslemleri());
        QVERIFY(m_servis->istekler.isEmpty());
        // Only the first prompt is compared, because the two rows end at different points.
        QCOMPARE(betik.sorulanlar.first(), QStringLiteral("showRadioAlert: Lütfen depo seçiniz"));
    }

    void sifirlama()
    {
        KwBetik betik;
        // Three answers in the order they are needed: warehouse 2, then yes twice.
        betik.radyo(2).onay(true).onay(true);
        BaseRepository(L("M_WAREHOUSE")).insertOrUpdate({ { L("NR"), 2 }, { L("NAME"), L("Merkez") } }, true);
        // The quantity travels as text in OZEL_ALAN1. Both conversion factors are 1, so converting
        // units leaves it unchanged.
        auto stok = [](qint64 id, const QString &miktar) {
            return QVariantMap { { L("LOGICALREF"), id }, { L("UNITLINEREF"), 1 },
                { L("NAME"), QStringLiteral("S%1").arg(id) }, { L("OZEL_ALAN1"), miktar }, { L("CONVFACT1"), 1 },
                { L("CONVFACT2"), 1 } };
        };
        // "5,00" with its decimal comma must arrive as 5.0 under TRCODE 51, and "-2" as a positive
        // 2.0 under TRCODE 50.
        m_servis->sonucVer(
            L("/api/Malzeme/StokDepoDurum"), 1, QVariantList { stok(1, L("5,00")), stok(2, L("-2")), stok(3, L("0")) });
        m_servis->sonucVer(L("/api/Belge/SayimGirisCikisIslemleri"), 1);
        BllStokFis f;
        bekle(f.stokSifirlamaIslemleri());

        const auto durum = m_servis->isteklerYolu(L("/api/Malzeme/StokDepoDurum"));
        QCOMPARE(durum.size(), 1);
        QCOMPARE(durum.first().form.value(L("stok_id")), L("-1"));
        QCOMPARE(durum.first().form.value(L("depo_no")), L("2"));
        const auto gonderim = m_servis->isteklerYolu(L("/api/Belge/SayimGirisCikisIslemleri"));
        QCOMPARE(gonderim.size(), 2);
        // The slips are JSON text inside a form field. The size check above ends the test first if
        // a request is missing, so at(i) stays in range.
        auto fisler
            = [&](int i) { return KavJson::parse(gonderim.at(i).form.value(L("sayim_fisleri")).toUtf8()).toList(); };
        // surplus first: B's 2; then shortage: A's 5; C's zero makes no line
        QCOMPARE(fisler(0).size(), 1);
        const QVariantMap artan = fisler(0).first().toMap();
        QCOMPARE(artan.value(L("ORDER_FICHE")).toMap().value(L("TRCODE")).toLongLong(), qint64(50));
        QCOMPARE(artan.value(L("ORDER_DETAILS")).toList().size(), 1);
        QCOMPARE(artan.value(L("ORDER_DETAILS")).toList().first().toMap().value(L("AMOUNT")).toDouble(), 2.0);
        QCOMPARE(artan.value(L("ORDER_DETAILS")).toList().first().toMap().value(L("STOCKREF")).toLongLong(), qint64(2));
        QCOMPARE(fisler(1).size(), 1);
        const QVariantMap eksik = fisler(1).first().toMap();
        QCOMPARE(eksik.value(L("ORDER_FICHE")).toMap().value(L("TRCODE")).toLongLong(), qint64(51));
        QCOMPARE(eksik.value(L("ORDER_DETAILS")).toList().first().toMap().value(L("AMOUNT")).toDouble(), 5.0);
        QCOMPARE(gonderim.first().form.value(L("kaynak_depo")), L("2"));
        QCOMPARE(gonderim.first().form.value(L("hedef_depo")), L("0"));
        // The count slips go to the service only; no header is kept locally.
        QCOMPARE(BaseRepository(L("M_ORDER_FICHE")).getAll().size(), 0);
    }

    // Without the warehouse's stock nothing is sent.
    void sifirlamaStokOkunamazsa()
    {
        KwBetik betik;
        betik.radyo(2).onay(true).onay(true);
        BaseRepository(L("M_WAREHOUSE")).insertOrUpdate({ { L("NR"), 2 }, { L("NAME"), L("Merkez") } }, true);
        // Queued before the call, so the failure meets the stock request and not a later one.
        m_servis->arizaEkle(FakeService::Ariza::Hata500);
        BllStokFis f;
        bekle(f.stokSifirlamaIslemleri());
        QVERIFY(m_servis->isteklerYolu(L("/api/Belge/SayimGirisCikisIslemleri")).isEmpty());
        // Matches the three scripted answers: the warehouse list and two alerts.
        QCOMPARE(betik.sorulanlar.size(), 3);
    }
};

// The .moc include below is needed because a Q_OBJECT class is defined in a .cpp file.
KAV_TEST(BelgeDiyalogTest)
#include "tst_BelgeDiyalogTest.moc"
