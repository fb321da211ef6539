/*
 * Runs the tank editor and the tank list against a fake service, for the most part through their
 * page states, without showing a window. init() gives each test its own environment and script of
 * dialog answers, and cleanup() takes them down. Warehouse and item pickers never open: a function
 * put into SayfaKayitlari::acici() answers in their place, so a test must set it before it calls a
 * picking method. Outcomes are read from the state, from the alerts the script recorded and from
 * the requests the service received.
 */
#include "DolumOrtami.h"
#include "GazTankPage.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwTestYardimcisi.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kayitYolu = QStringLiteral("/api/Tanimlamalar/DepoEkleGuncelle");

// Reads the record from the depoJson form field of the first save request. If nothing was sent,
// value(0) yields an empty request and the map is empty, so the comparisons fail instead of
// crashing. A test that saves twice would still see the first save here.
QVariantMap giden(FakeService &s)
{
    return KavJson::parse(s.isteklerYolu(kayitYolu).value(0).form.value("depoJson").toUtf8()).toMap();
}

} // namespace

// The tank list and the tank editor: its checks, a warehouse turned into a tank and the save.
class GazTankTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<DolumOrtami> m_o;
    std::unique_ptr<KwBetik> m_betik;

    // The pickers answer with a warehouse or the gas item.
    void secimler(const QVariantMap &depo)
    {
        // The warehouse is captured by value because the function stays in acici() after
        // secimler() has returned. It awaits nothing, so a pick gets its answer at once.
        SayfaKayitlari::acici() = [depo](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            if (sinif == QLatin1String("DepoListePage"))
                co_return depo;
            // The gas item is handed out only when the item picker is opened with the OZEL_KOD
            // filter set to GAZ. With another filter the pick comes back empty, so tests that
            // choose a gas check the filter as well.
            if (sinif == QLatin1String("StokListePage")
                && a.value("baslangicFiltresi").toMap().value("OZEL_KOD") == QVariant("GAZ"))
                co_return QVariantMap { { "LOGICALREF", 30 }, { "NAME", "OKSİJEN" } };
            co_return QVariant();
        };
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<DolumOrtami>();
        m_betik = std::make_unique<KwBetik>();
        // Saves are answered with 1, the accepted result, unless a test sets another one.
        m_o->servis->sonucVer(kayitYolu, 1);
    }
    void cleanup()
    {
        // The short wait lets queued work finish while the service still exists. Dialogs still
        // open are then rejected before the script and the environment go, in the reverse order of
        // init().
        QTest::qWait(20);
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        m_betik.reset();
        m_o.reset();
    }

    // Nothing filled in: one alert lists the three, the warehouse first, and nothing is sent.
    void bosKayit()
    {
        GazTankYonetimPageState s(std::nullopt);
        // The text is compared exactly: the third line has a space before its line break, the
        // first two have none.
        QCOMPARE(s.eksikler(),
            Static::getLangData(L("- Lütfen bağlı depo bilgisini seçiniz.")) + L("\r\n")
                + Static::getLangData(L("- Lütfen tanktaki gaz bilgisini giriniz.")) + L("\r\n")
                + Static::getLangData(L("- Lütfen tank adını giriniz.")) + L(" \r\n"));
        // The script answers the alert, which would otherwise wait for a user. It also records the
        // title, so a single entry in sorulanlar shows that the three omissions share one alert.
        m_betik->onay(true);
        bekle(s.islemiTamamla());
        QCOMPARE(m_betik->sorulanlar, QStringList { "showAlert: " + Static::getLangData(L("Uyarı")) });
        QVERIFY(m_o->servis->isteklerYolu(kayitYolu).isEmpty());
    }

    // A warehouse taken over keeps its key and columns; only the name typed and the two tank
    // columns change.
    void depodanTank()
    {
        // DIVISNR is not set anywhere else in this test, so finding 2 in the saved record proves
        // that the columns were carried over. LONGITUDE starts as 4 so that its change can be
        // seen.
        const QVariantMap depo { { "LOGICALREF", 108 }, { "NR", 8 }, { "NAME", "ESKI" }, { "DIVISNR", 2 },
            { "LONGITUDE", "4" }, { "LATITUTE", "30" } };
        secimler(depo);
        GazTankYonetimPageState s(std::nullopt);
        QSignalSpy kapat(&s, &GazTankYonetimPageState::kapat);
        bekle(s.depoSecModal(GazTankYonetimPageState::Secim::Devralinan));
        // Both warehouse picks go through DepoListePage, so the answer has to be swapped between
        // them. LONGITUDE then goes from 4 to 3, the NR of this second warehouse.
        secimler({ { "NR", 3 }, { "NAME", "DOLUM" } });
        bekle(s.depoSecModal(GazTankYonetimPageState::Secim::RampaDeposu));
        bekle(s.gazCinsiSecModal());
        // The name is typed after the takeover, so it replaces ESKI in the record that came from
        // the warehouse.
        s.kayit.insert("NAME", L("YENI AD"));
        bekle(s.islemiTamamla());
        QCOMPARE(kapat.size(), 1);
        const QVariantMap g = giden(*m_o->servis);
        QCOMPARE(g.value("LOGICALREF").toLongLong(), qint64(108));
        QCOMPARE(g.value("NR").toLongLong(), qint64(8));
        QCOMPARE(g.value("DIVISNR").toLongLong(), qint64(2));
        QCOMPARE(g.value("NAME").toString(), L("YENI AD"));
        QCOMPARE(g.value("LONGITUDE").toString(), L("3"));
        QCOMPARE(g.value("LATITUTE").toString(), L("30"));
    }

    // Emptying the warehouse taken over is a new tank again: its number does not travel.
    void devralinanTemizlenir()
    {
        secimler({ { "LOGICALREF", 108 }, { "NR", 8 }, { "NAME", "ESKI" }, { "DIVISNR", 2 } });
        GazTankYonetimPageState s(std::nullopt);
        bekle(s.depoSecModal(GazTankYonetimPageState::Secim::Devralinan));
        s.secimiTemizle(GazTankYonetimPageState::Secim::Devralinan);
        QVERIFY(!s.devralinan);
        // The whole record is compared with a fresh one, so a column left over from warehouse 108
        // would fail here.
        QCOMPARE(s.kayit, GazTankYonetimPageState::yeniTank());
        secimler({ { "NR", 3 }, { "NAME", "DOLUM" } });
        bekle(s.depoSecModal(GazTankYonetimPageState::Secim::RampaDeposu));
        bekle(s.gazCinsiSecModal());
        s.kayit.insert("NAME", L("T2"));
        bekle(s.islemiTamamla());
        const QVariantMap g = giden(*m_o->servis);
        // A key of -1 marks a new record. NR must be absent altogether, since a leftover 8 would
        // point at the warehouse that was given up.
        QCOMPARE(g.value("LOGICALREF").toLongLong(), qint64(-1));
        QVERIFY(!g.contains("NR"));
    }

    // An existing tank opens with its gas, its ramp warehouse and the record of the service;
    // a gas missing from the item view leaves the choice empty.
    void mevcutTank_data()
    {
        QTest::addColumn<qint64>("gaz");
        QTest::addColumn<bool>("gazSecili");
        QTest::newRow("gaz var") << qint64(30) << true;
        QTest::newRow("gaz yok") << qint64(77) << false;
    }
    void mevcutTank()
    {
        QFETCH(qint64, gaz);
        QFETCH(bool, gazSecili);
        // FACTNR is in this answer but not in the list row below, so finding 4 in the record shows
        // that it came from the service.
        m_o->servis->sonucVer("/api/Tanimlamalar/DepoGetirID", 1,
            QVariantMap { { "LOGICALREF", 107 }, { "NR", 7 }, { "NAME", "TANK" }, { "FACTNR", 4 } });
        const QVariantMap satir { { "LOGICALREF", 107 }, { "NR", 7 }, { "NAME", "TANK" }, { "BAGLI_DEPO_NUMARASI", 3 },
            { "GAZ_STOK_LOGICALREF", gaz } };
        GazTankYonetimPageState s(satir);
        bekle(s.alanlariDoldur());
        QCOMPARE(m_o->servis->isteklerYolu("/api/Tanimlamalar/DepoGetirID").value(0).form.value("id"), L("107"));
        QCOMPARE(s.gaz.has_value(), gazSecili);
        QCOMPARE(s.rampaDeposu->value("NAME").toString(), L("DOLUM"));
        QCOMPARE(s.kayit.value("FACTNR").toLongLong(), qint64(4));
        // For gas 77 the choice is empty, so the save stops at an alert, which this answer closes,
        // and sends nothing. For gas 30 one save goes out under the existing key 107.
        m_betik->onay(true);
        bekle(s.islemiTamamla());
        QCOMPARE(m_o->servis->isteklerYolu(kayitYolu).size(), gazSecili ? 1 : 0);
        if (gazSecili)
            QCOMPARE(giden(*m_o->servis).value("LOGICALREF").toLongLong(), qint64(107));
    }

    // A tank whose record did not load is never saved as a new warehouse; a refused save
    // keeps the editor open.
    void kayitHatalari()
    {
        // The fault hits the record request made by alanlariDoldur().
        m_o->servis->arizaEkle(FakeService::Ariza::Hata500);
        const QVariantMap satir { { "LOGICALREF", 107 }, { "BAGLI_DEPO_NUMARASI", 3 }, { "GAZ_STOK_LOGICALREF", 30 } };
        GazTankYonetimPageState s(satir);
        bekle(s.alanlariDoldur());
        // With the name filled in and the row supplying gas and ramp warehouse, the save is not
        // stopped for a missing field. That is why the expected title is Hata and not the Uyarı of
        // an incomplete form.
        s.kayit.insert("NAME", L("TANK"));
        m_betik->onay(true);
        bekle(s.islemiTamamla());
        QVERIFY(m_o->servis->isteklerYolu(kayitYolu).isEmpty());
        QCOMPARE(m_betik->sorulanlar, QStringList { "showAlert: " + Static::getLangData(L("Hata")) });

        // Any result but 1 would do for a refusal; here it is 3. The request is sent once, yet
        // kapat is not emitted, so what the user typed stays on screen.
        m_o->servis->sonucVer(kayitYolu, 3);
        secimler({ { "NR", 3 }, { "NAME", "DOLUM" } });
        GazTankYonetimPageState y(std::nullopt);
        QSignalSpy kapat(&y, &GazTankYonetimPageState::kapat);
        bekle(y.depoSecModal(GazTankYonetimPageState::Secim::RampaDeposu));
        bekle(y.gazCinsiSecModal());
        y.kayit.insert("NAME", L("T"));
        m_betik->onay(true);
        bekle(y.islemiTamamla());
        QCOMPARE(kapat.size(), 0);
        QCOMPARE(m_o->servis->isteklerYolu(kayitYolu).size(), 1);
    }

    // The list: rows of the answer, kept when a load fails; the editor's close reloads.
    void liste()
    {
        m_o->servis->sonucVer("/api/OrviaDolum/GazTankListesi", 1,
            QVariantList { QVariantMap { { "LOGICALREF", 107 }, { "NR", 7 }, { "NAME", "TANK" } } });
        QStringList acilan;
        SayfaKayitlari::acici() = [&acilan](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << sinif + L(":") + a.value("satir").toMap().value("NAME").toString();
            co_return QVariant();
        };
        GazTankListesiPageState s;
        s.aranan = L("T");
        bekle(s.gazTankListesiMetod());
        QCOMPARE(s.satirlar.size(), 1);
        QCOMPARE(m_o->servis->isteklerYolu("/api/OrviaDolum/GazTankListesi").value(0).form.value("aranan"), L("T"));
        // The next load fails with 99. Two requests and still one row together show that the list
        // did reload after the editor closed and that the failure did not empty it.
        m_o->servis->sonucVer("/api/OrviaDolum/GazTankListesi", 99);
        bekle(s.tankEkleGuncelleModal(s.satirlar.first()));
        QCOMPARE(acilan, QStringList { "GazTankYonetimPage:TANK" });
        QCOMPARE(s.satirlar.size(), 1);
        QCOMPARE(m_o->servis->isteklerYolu("/api/OrviaDolum/GazTankListesi").size(), 2);
    }

    // The editor closed while its record loads: the answer lands nowhere.
    void yuklerkenKapandi()
    {
        // The answer takes 150 ms, the page is deleted after about 30 ms, and the 300 ms wait
        // outlasts the answer. The test passes if the late answer does not touch the deleted page;
        // the request count proves that a load was under way.
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 150;
        auto *p = new GazTankYonetimPage(QVariantMap { { "LOGICALREF", 107 } });
        QTest::qWait(30);
        delete p;
        QTest::qWait(300);
        QCOMPARE(m_o->servis->isteklerYolu("/api/Tanimlamalar/DepoGetirID").size(), 1);
    }
};

// The .moc file is included because the Q_OBJECT class is declared in this source file and not in
// a header.
KAV_TEST(GazTankTest)
#include "tst_GazTankTest.moc"
