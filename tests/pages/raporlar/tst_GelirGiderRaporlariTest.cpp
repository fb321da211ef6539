/*
 * Tests the two income and expense pages, which post to the same service path: the monthly pivot
 * page, whose kind number picks filter and title, and the plain totals page. Each test plants an
 * answer in the fake service, builds a page, which loads on its own, and polls until the request
 * or the rows arrive. The sent form, the grouped rows, the total label and the failure bar are
 * then compared. Local tables supply the warehouse and salesman names, so they have to be filled
 * before the page is built.
 */
#include "BaseRepository.h"
#include "HizmetGelirGiderPage.h"
#include "KavBekle.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "OrtakNative.h"
#include "RaporCercevesi.h"
#include "RaporHizmetGelirGiderV2Page.h"
#include "RaporTestOrtami.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Both pages use this path, so the request list mixes them when a test opens more than one page.
const QString yol = QStringLiteral("/api/Raporlar/MalzemeHareketRaporlari");

// Rows with the pivot's edge cases: the second A row has another name, the third lies in month 13,
// and B points to warehouse 7, which init does not create. Only the first A row carries the code
// K1 and warehouse 2.
QVariantList pivotSatirlari()
{
    return { QVariantMap { { "CODE", "A" }, { "IS_DEFINITION", "Kira" }, { "ITEM_SPECODE", "K1" }, { "SOURCEINDEX", 2 },
                 { "MONTH_", 1 }, { "LINENET", 100 } },
        QVariantMap { { "CODE", "A" }, { "IS_DEFINITION", "Başka" }, { "MONTH_", 1 }, { "LINENET", 50.5 } },
        QVariantMap { { "CODE", "A" }, { "MONTH_", 13 }, { "LINENET", 10 } },
        QVariantMap { { "CODE", "B" }, { "IS_DEFINITION", "Elektrik" }, { "SOURCEINDEX", 7 }, { "MONTH_", 2 },
            { "LINENET", 30 } } };
}

} // namespace

class GelirGiderRaporlariTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;

    QList<FakeService::Istek> istekler() const { return m_o->istekler(yol); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        m_o->servis->sonucVer(yol, 1, QVariantList());
        // Warehouse 2 is the one that the first pivot row names in SOURCEINDEX, so its name can be
        // looked up locally.
        BaseRepository("M_WAREHOUSE").bulkInsert({ { { "NR", 2 }, { "NAME", "Merkez" } } });
    }
    void cleanup()
    {
        // The setting is static and outlives the environment, so it is taken out here and not at
        // the end of the one test that sets it. cleanup also runs after a failed check, which
        // would skip the rest of that test.
        Static::ayarlarJsonSistem().remove("SIFRELEME_KULLAN");
        m_o.reset();
    }

    void turlerinFiltresi_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("trCodeArray");
        QTest::addColumn<QString>("lineType");
        QTest::addColumn<QString>("sadeceSatisElemanlilar");
        QTest::addColumn<QString>("baslik");
        // not "Gider Toplamları": that is the page of the totals without months
        QTest::newRow("expenses") << 0 << "[1,4]" << "4" << "0" << "Aylara Göre Giderler";
        QTest::newRow("income") << 1 << "[9]" << "4" << "0" << "Gelir Toplamları";
        QTest::newRow("employee expenses") << 3 << "[1,4]" << "4" << "1" << "Çalışan Masrafları";
        QTest::newRow("monthly sales") << 4 << "[7,8]" << "0" << "0" << "Aylık Satış Ciroları";
        QTest::newRow("monthly purchases") << 5 << "[1]" << "0" << "0" << "Aylık Satınalmalar";
        // A kind that is not known falls back to the filter and title of kind 0.
        QTest::newRow("unknown kind") << 7 << "[1,4]" << "4" << "0" << "Aylara Göre Giderler";
    }
    void turlerinFiltresi()
    {
        QFETCH(int, tur);
        // The page takes its "now" while it is built, so the two clock readings stand right around
        // the constructor. Time spent polling for the request stays out of the window.
        const QDateTime once = QDateTime::currentDateTime();
        RaporHizmetGelirGiderV2Page sayfa(tur);
        const QDateTime sonra = QDateTime::currentDateTime();
        QTRY_COMPARE(istekler().size(), 1);
        const auto form = istekler().first().form;
        QTEST(form.value("trCodeArray"), "trCodeArray");
        QTEST(form.value("lineType"), "lineType");
        QTEST(form.value("sadeceSatisElemanlilar"), "sadeceSatisElemanlilar");
        QTEST(sayfa.state().getTitle(), "baslik");
        QCOMPARE(form.value("depoNr"), QString("-1"));
        QCOMPARE(form.value("cancelled"), QString("0"));
        QCOMPARE(form.value("aranan"), QString(""));
        // The year before opening.
        const auto t1 = KavTarih::oku(form.value("tarih1"));
        const auto t2 = KavTarih::oku(form.value("tarih2"));
        QVERIFY(t1 && t2);
        QVERIFY(t2->zaman >= once.addMSecs(-1) && t2->zaman <= sonra);
        // 31536000 seconds are 365 days of 86400, not a calendar year. Opened on 2024-03-15, the
        // period starts on 2023-03-16, because a 29 February lies between.
        QCOMPARE(t1->zaman.secsTo(t2->zaman), 31536000);
    }

    void aylaraGorePivot()
    {
        m_o->servis->sonucVer(yol, 1, pivotSatirlari());
        RaporHizmetGelirGiderV2Page sayfa(0);
        // Three A rows and one B row come in and one line for each CODE comes out, A first. The
        // name of A is that of its first row, "Kira", not the later "Başka".
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 2);
        const QVariantMap a = sayfa.tablo()->dataSource().at(0);
        const QVariantMap b = sayfa.tablo()->dataSource().at(1);
        QCOMPARE(a.value("IS_DEFINITION").toString(), QString("Kira"));
        QCOMPARE(a.value("SPECODE").toString(), QString("K1"));
        // 100 + 50.5 + 10: month 13 has no column but still counts in the line's total. January
        // holds just the first two amounts, 150.5.
        QCOMPARE(a.value("LINENET").toDouble(), 160.5);
        QCOMPARE(a.value("OCAK").toDouble(), 150.5);
        for (const auto &[ad, anahtar] : RaporHizmetGelirGiderV2PageState::aylar())
            if (anahtar != "OCAK")
                QCOMPARE(a.value(anahtar).toDouble(), 0.0);
        QCOMPARE(b.value("LINENET").toDouble(), 30.0);
        QCOMPARE(b.value("SUBAT").toDouble(), 30.0);
        // The warehouse name after the run; none for a number with no local warehouse.
        QCOMPARE(a.value("AMBAR").toString(), QString("Merkez"));
        QCOMPARE(b.value("AMBAR").toString(), QString(""));
        // 160.5 of A and 30 of B, written the Turkish way with a decimal comma.
        QCOMPARE(sayfa.toplamEtiketi()->text(), QString("Toplam: 190,50"));
    }

    void bosCevap()
    {
        RaporHizmetGelirGiderV2Page sayfa(1);
        QTRY_COMPARE(istekler().size(), 1);
        // The table is empty before the answer as well as after it, so there is nothing to poll
        // for. The short wait lets the answer be handled before the checks.
        QTest::qWait(30);
        QVERIFY(sayfa.tablo()->dataSource().isEmpty());
        QCOMPARE(sayfa.toplamEtiketi()->text(), QString("Toplam: 0,00"));
    }

    void gruplamaAnahtarlari_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QVariantList>("cevap");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QStringList>("adlar");
        // The kind decides the grouping key. In kind 4 the two "Çiçek" rows become one although
        // "Zeytin" stands between them.
        QTest::newRow("customers of one name form one row")
            << 4
            << QVariantList { QVariantMap { { "CLIENT_DEF", "Çiçek" }, { "LINENET", 5 } },
                   QVariantMap { { "CLIENT_DEF", "Zeytin" }, { "LINENET", 1 } },
                   QVariantMap { { "CLIENT_DEF", "Çiçek" }, { "LINENET", 2 } } }
            << "CARI" << QStringList { "Çiçek", "Zeytin" };
        // The row without a salesman and the one with the unknown number 99 both show an empty
        // name, yet they stay two lines: an empty name does not merge them.
        QTest::newRow("salesman names; none or unknown reads empty")
            << 3
            << QVariantList { QVariantMap { { "SALESMANREF", 5 }, { "LINENET", 5 } },
                   QVariantMap { { "LINENET", 1 } }, QVariantMap { { "SALESMANREF", 99 }, { "LINENET", 1 } } }
            << "SATIS_ELEMANI" << QStringList { "Ali Veli", "", "" };
    }
    void gruplamaAnahtarlari()
    {
        QFETCH(int, tur);
        QFETCH(QVariantList, cevap);
        QFETCH(QString, alan);
        // Has to be in the local table before the page loads, as the answer carries just the
        // number 5 and the name comes from here.
        BaseRepository("M_SLSMAN").bulkInsert({ { { "LOGICALREF", 5 }, { "DEFINITION_", "Ali Veli" } } });
        m_o->servis->sonucVer(yol, 1, cevap);
        RaporHizmetGelirGiderV2Page sayfa(tur);
        QTRY_VERIFY(!sayfa.tablo()->dataSource().isEmpty());
        QStringList adlar;
        for (const QVariantMap &s : sayfa.tablo()->dataSource())
            adlar << s.value(alan).toString();
        QTEST(adlar, "adlar");
    }

    // With encryption switched on, the local table holds the salesman's name encrypted; the grid
    // has to show it in plain text.
    void sifreliSatisElemaniCozulur()
    {
        Static::ayarlarJsonSistem().insert("SIFRELEME_KULLAN", true);
        BaseRepository("M_SLSMAN").bulkInsert(
            { { { "LOGICALREF", 5 }, { "DEFINITION_", OrtakNative::alanSifrele("Ali Veli") } } });
        m_o->servis->sonucVer(yol, 1, QVariantList { QVariantMap { { "SALESMANREF", 5 }, { "LINENET", 5 } } });
        RaporHizmetGelirGiderV2Page sayfa(3);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 1);
        QCOMPARE(sayfa.tablo()->dataSource().first().value("SATIS_ELEMANI").toString(), QString("Ali Veli"));
    }

    // A search text serves one request: Return sends "kira" and empties the field, so the reload
    // that follows goes out with an empty aranan.
    void aramaBirKezGider()
    {
        RaporHizmetGelirGiderV2Page sayfa(0);
        QTRY_COMPARE(istekler().size(), 1);
        sayfa.arama()->alan()->setText("kira");
        QTest::keyClick(sayfa.arama()->alan(), Qt::Key_Return);
        QTRY_COMPARE(istekler().size(), 2);
        QCOMPARE(istekler().at(1).form.value("aranan"), QString("kira"));
        QCOMPARE(sayfa.arama()->alan()->text(), QString(""));
        bekle(sayfa.init());
        QCOMPARE(istekler().at(2).form.value("aranan"), QString(""));
    }

    void cekmeceFiltresi()
    {
        BaseRepository("M_WAREHOUSE").bulkInsert({ { { "NR", 4 }, { "NAME", "Şube" } } });
        RaporHizmetGelirGiderV2Page sayfa(0);
        QTRY_COMPARE(istekler().size(), 1);
        // The two local warehouses plus an entry with number -1 at the head, the same value that
        // the form sends when no warehouse is chosen.
        QCOMPARE(sayfa.state().depolar.size(), 3);
        QCOMPARE(sayfa.state().depolar.first().toMap().value("NR").toInt(), -1);
        sayfa.depoSecildi("4");
        QTest::keyClicks(sayfa.findChild<QWidget *>("malzemeOzelKodu")->findChild<QLineEdit *>(), "MK");
        // The drawer's field and the search bar edit one text.
        QTest::keyClicks(sayfa.findChild<QWidget *>("cekmeceArama")->findChild<QLineEdit *>(), "su");
        QCOMPARE(sayfa.arama()->alan()->text(), QString("su"));
        // Changing the filters must not load anything by itself. The wait gives an unwanted
        // request time to show up before the count is checked.
        QTest::qWait(30);
        QCOMPARE(istekler().size(), 1);

        // "Ara" closes the drawer before the answer comes.
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        // The slow answer keeps the request open, so the closed drawer is seen right after the
        // click and cannot be a result of the answer. The first load is over the line already and
        // is not held up.
        m_o->servis->yavasGecikmeMs = 300;
        sayfa.cerceve().cerceve()->cekmeceyiAc(true);
        sayfa.findChild<QPushButton *>("araButonu")->click();
        QVERIFY(!sayfa.cerceve().cerceve()->cekmeceAcik());
        QTRY_COMPARE(istekler().size(), 2);
        QCOMPARE(istekler().at(1).form.value("depoNr"), QString("4"));
        QCOMPARE(istekler().at(1).form.value("itemSpecode"), QString("MK"));
        QCOMPARE(istekler().at(1).form.value("aranan"), QString("su"));
    }

    void basarisizCagriSatirlariKorur()
    {
        m_o->servis->sonucVer(yol, 1, pivotSatirlari());
        RaporHizmetGelirGiderV2Page sayfa(0);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 2);
        QVERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
        // Result 1 is success; 99 stands for a failed call and brings the text "hata". The old
        // rows and their total have to survive it.
        m_o->servis->sonucVer(yol, 99, QVariant(), "hata");
        bekle(sayfa.init());
        QCOMPARE(sayfa.tablo()->dataSource().size(), 2);
        QCOMPARE(sayfa.toplamEtiketi()->text(), QString("Toplam: 190,50"));
        // the failure is said over the kept rows, with the service's text
        auto *bant = sayfa.findChild<QWidget *>("yuklemeHatasi");
        QVERIFY(bant);
        QCOMPARE(bant->findChild<QLabel *>("yuklemeHatasiNedeni")->text(), QString("hata"));
        QCOMPARE(bant->findChild<QLabel *>("yuklemeHatasiKalan")->text(), QString("Gösterilen kayıtlar önceki yüklemeden."));
        m_o->servis->sonucVer(yol, 1, pivotSatirlari());
        bekle(sayfa.init());
        QVERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
    }

    // Closes the page while its request is still open. The answer takes 300 ms and the wait lasts
    // 500, so it falls due when the page is gone; the test passes if nothing touches the deleted
    // page.
    void yuklemeSirasindaKapanir()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        auto *sayfa = new RaporHizmetGelirGiderV2Page(0);
        QTRY_COMPARE(istekler().size(), 1);
        delete sayfa;
        QTest::qWait(500);
    }

    void giderToplamlari()
    {
        m_o->servis->sonucVer(yol, 1,
            QVariantList { QVariantMap { { "CODE", "H1" }, { "IS_DEFINITION", "Kira" }, { "LINENET", 100 } },
                QVariantMap { { "CODE", "H2" }, { "IS_DEFINITION", "Su" } },
                QVariantMap { { "CODE", "H1" }, { "IS_DEFINITION", "Kira başka" }, { "LINENET", 0.25 } } });
        HizmetGelirGiderPage sayfa;
        // H1 comes twice and is summed, 100 + 0.25, under the name of its first row. H2 has no
        // LINENET and counts as 0 rather than being left out.
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 2);
        const auto form = istekler().first().form;
        // Only its own three keys: the service's defaults fill the rest.
        QCOMPARE(form.value("trCodeArray"), QString("[4]"));
        QCOMPARE(form.value("lineType"), QString("4"));
        QCOMPARE(form.value("depoNr"), QString("0"));
        // QMap::value gives an empty string for a missing key, which is how a field that was not
        // sent reads here.
        QCOMPARE(form.value("tarih1"), QString(""));
        QCOMPARE(form.value("sadeceSatisElemanlilar"), QString("0"));
        const QVariantMap h1 = sayfa.tablo()->dataSource().at(0);
        QCOMPARE(h1.value("CODE").toString(), QString("H1"));
        QCOMPARE(h1.value("IS_DEFINITION").toString(), QString("Kira"));
        QCOMPARE(h1.value("LINENET").toDouble(), 100.25);
        QCOMPARE(sayfa.tablo()->dataSource().at(1).value("LINENET").toDouble(), 0.0);
    }

    void giderToplamlariHatada()
    {
        m_o->servis->sonucVer(yol, 99, QVariant(), "hata");
        HizmetGelirGiderPage sayfa;
        QTRY_COMPARE(istekler().size(), 1);
        QTest::qWait(30);
        // A first load that fails leaves the table empty, with no earlier rows to keep.
        QVERIFY(sayfa.tablo()->dataSource().isEmpty());

        m_o->servis->sonucVer(yol, 1, QVariantList { QVariantMap { { "CODE", "H1" }, { "LINENET", 1 } } });
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        auto *kapanan = new HizmetGelirGiderPage;
        // The failed page above has already made one request on this path, so the closing page's
        // own request is the second.
        QTRY_COMPARE(istekler().size(), 2);
        delete kapanan;
        QTest::qWait(500);
    }
};

KAV_TEST(GelirGiderRaporlariTest)
#include "tst_GelirGiderRaporlariTest.moc"
