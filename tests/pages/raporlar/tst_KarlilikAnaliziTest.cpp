/*
 * Runs the profitability report page and its calculation against a fake service with canned
 * answers. Each test gets a fresh environment, builds the page, which sends its first request by
 * itself, waits for the grid and then reads its rows, its columns or the recorded request forms.
 * Expected amounts are worked out by hand, except in the amount-reader test, which compares two
 * readers with each other. The language is process-wide state, loaded once before the tests, so a
 * test that changes it has to put it back.
 */
#include "KarlilikAnaliziRaporlariPage.h"
#include "DosyaKonumlari.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwAdvancedTableModel.h"
#include "KwAppBar.h"
#include "KwBetik.h"
#include "KwSearchBar.h"
#include "Ortak.h"
#include "RaporTestOrtami.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Used both to register the canned answers and to pick out the recorded requests, so the two can't
// drift apart.
const QString yol = QStringLiteral("/api/Raporlar/KarlilikAnalizRaporu");

using Satirlar = QList<QVariantMap>;

// One item in two currencies, amounts as numbers and as texts with a decimal comma.
QVariantList malzemeler()
{
    // The first and last rows share item code and currency and must merge into one, although the
    // last has no name; the merged row is expected to show "Vida". The second row has the same
    // code but another currency and stays apart.
    return { QVariantMap { { "ITMSC_CODE", "M2" }, { "ITMSC_NAME", "Vida" }, { "DOVIZ_ADI", "TL" },
                 { "A_Ocak", "12,5" }, { "A_Subat", 10 } },
        QVariantMap { { "ITMSC_CODE", "M2" }, { "ITMSC_NAME", "Vida $" }, { "DOVIZ_ADI", "USD" }, { "A_Ocak", "abc" },
            { "A_Mart", 3 } },
        QVariantMap { { "ITMSC_CODE", "M1" }, { "ITMSC_NAME", "Somun" }, { "DOVIZ_ADI", "TL" }, { "A_Ocak", 1 } },
        QVariantMap { { "ITMSC_CODE", "M2" }, { "DOVIZ_ADI", "TL" }, { "A_Aralik", "2" } } };
}

// Flattens one field of all rows to text, so that order and content are checked in one comparison.
// A row without the field gives an empty string, and a number its short form, such as 100.1.
QStringList sutun(const Satirlar &l, const QString &alan)
{
    QStringList s;
    for (const QVariantMap &m : l)
        s << m.value(alan).toString();
    return s;
}

} // namespace

class KarlilikAnaliziTest : public QObject
{
    Q_OBJECT
private:
    // Pages are locals of the test functions, so they are gone before cleanup() drops the
    // environment they talk to.
    std::unique_ptr<RaporTestOrtami> m_o;

    QList<FakeService::Istek> istekler() const { return m_o->istekler(yol); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        // The new environment is built before the assignment would drop an old one. It is the
        // reset in cleanup() that keeps two from existing at once. Both run around each data row
        // too, not only around each test function.
        m_o = std::make_unique<RaporTestOrtami>();
        m_o->servis->sonucVer(yol, 1, malzemeler());
    }
    void cleanup() { m_o.reset(); }

    // By hand: M2 in TL 12.5 + 10 + 2 = 24.5, M2 in USD 3 ("abc" counts 0), M1 in TL 1; the
    // grand totals are 25.5 TL (January 13.5) and 3 USD, never one 28.5.
    void malzemeDovizBazinda()
    {
        KarlilikAnaliziRaporlariPage sayfa(1);
        // The request is answered asynchronously, hence the polling: three groups (M1 TL, M2 TL,
        // M2 USD) plus one total per currency make 5 rows.
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 5);
        const auto form = istekler().first().form;
        QCOMPARE(form.value("aranan"), QString(""));
        QCOMPARE(form.value("tarih1"), QString("2000-01-01 00:00:00.000"));
        QCOMPARE(form.value("tarih2"), QString("2100-01-01 00:00:00.000"));
        const Satirlar l = sayfa.tablo()->dataSource();
        // Sorted by item code, the grand total last.
        QCOMPARE(sutun(l, "Malzeme Kodu"), (QStringList { "M1", "M2", "M2", "Toplam", "Toplam" }));
        QCOMPARE(sutun(l, "Doviz"), (QStringList { "TL", "TL", "USD", "TL", "USD" }));
        QCOMPARE(sutun(l, "Malzeme Açıklama"), (QStringList { "Somun", "Vida", "Vida $", "Toplam", "Toplam" }));
        QCOMPARE(l.at(1).value("Ocak").toDouble(), 12.5);
        QCOMPARE(l.at(1).value("Aralik").toDouble(), 2.0);
        QCOMPARE(l.at(1).value("Toplam").toDouble(), 24.5);
        // A month that is no number counts 0.
        QCOMPARE(l.at(2).value("Ocak").toDouble(), 0.0);
        QCOMPARE(l.at(2).value("Toplam").toDouble(), 3.0);
        QCOMPARE(l.at(3).value("Ocak").toDouble(), 13.5);
        // The only March amount is the 3 in USD, so the TL total has to stay 0 there.
        QCOMPARE(l.at(3).value("Mart").toDouble(), 0.0);
        QCOMPARE(l.at(3).value("Toplam").toDouble(), 25.5);
        QCOMPARE(l.at(4).value("Ocak").toDouble(), 0.0);
        QCOMPARE(l.at(4).value("Mart").toDouble(), 3.0);
        QCOMPARE(l.at(4).value("Toplam").toDouble(), 3.0);

        // Only the grand totals are bold (the style is taken when the grid is first shown).
        sayfa.tablo()->initState();
        KwAdvancedTableModel *m = sayfa.tablo()->model();
        QVERIFY(m->data(m->index(3, 0), Qt::FontRole).value<QFont>().bold());
        QVERIFY(m->data(m->index(4, 0), Qt::FontRole).value<QFont>().bold());
        QVERIFY(!m->data(m->index(2, 0), Qt::FontRole).value<QFont>().bold());
        QVERIFY(!m->data(m->index(0, 0), Qt::FontRole).value<QFont>().bold());
        QStringList basliklar;
        for (const KwCellPtr &c : sayfa.tablo()->state().columns)
            basliklar << c->dataField;
        QCOMPARE(basliklar.mid(0, 4), (QStringList { "Malzeme Kodu", "Doviz", "Malzeme Açıklama", "Ocak" }));
        QCOMPARE(basliklar.last(), QString("Toplam"));
        // Three descriptive columns, twelve months and the total. The sample fills only January,
        // February, March and December, so months without amounts keep their column.
        QCOMPARE(basliklar.size(), 16);
    }

    // Each row gives a report definition, the service's answer, the field to read and that field's
    // expected texts from top to bottom, total rows included.
    void hesap_data()
    {
        QTest::addColumn<int>("tanim");
        QTest::addColumn<QVariantList>("cevap");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QStringList>("degerler");
        // Ç is U+00C7 and comes after Z (U+005A) by code point, so Çiçek follows Zeytin; Turkish
        // alphabetical order would put it first.
        QTest::newRow("customers sorted by code point")
            << 2
            << QVariantList { QVariantMap { { "CLNTC_CODE", "C1" }, { "CLNTC_DEFINITION_", "Zeytin" }, { "A_Ocak", 1 } },
                   QVariantMap { { "CLNTC_CODE", "C2" }, { "CLNTC_DEFINITION_", "Çiçek" }, { "A_Ocak", 1 } },
                   QVariantMap { { "CLNTC_CODE", "C3" }, { "CLNTC_DEFINITION_", "Ali" }, { "A_Ocak", 1 } } }
            << "Cari Ünvan" << QStringList { "Ali", "Zeytin", "Çiçek", "Toplam" };
        QTest::newRow("salesmen keep the answer's order")
            << 4
            << QVariantList { QVariantMap { { "SLSMC_CODE", "P2" }, { "A_Ocak", 1 } },
                   QVariantMap { { "SLSMC_CODE", "P1" }, { "A_Ocak", 1 } } }
            << "Plasiyer Kodu" << QStringList { "P2", "P1", "Toplam" };
        // a name that is a number is no amount: 7 and 5 do not make 12
        QTest::newRow("a numeric descriptive column is not summed")
            << 1
            << QVariantList { QVariantMap { { "ITMSC_CODE", "M1" }, { "ITMSC_NAME", 7 }, { "A_Ocak", 1 } },
                   QVariantMap { { "ITMSC_CODE", "M2" }, { "ITMSC_NAME", "5" }, { "A_Ocak", 1 } } }
            << "Malzeme Açıklama" << QStringList { "7", "5", "Toplam" };
        QTest::newRow("a numeric group column is not summed")
            << 4
            << QVariantList { QVariantMap { { "SLSMC_CODE", 10 }, { "A_Ocak", 1 } },
                   QVariantMap { { "SLSMC_CODE", 20 }, { "A_Ocak", 2 } } }
            << "Plasiyer Kodu" << QStringList { "10", "20", "Toplam" };
        // 100 TL + 10 USD is no 110: a total per currency, in the order they first come
        QTest::newRow("a total per currency")
            << 4
            << QVariantList { QVariantMap { { "SLSMC_CODE", "P1" }, { "DOVIZ_ADI", "TL" }, { "A_Ocak", 100 } },
                   QVariantMap { { "SLSMC_CODE", "P1" }, { "DOVIZ_ADI", "USD" }, { "A_Ocak", 10 } },
                   QVariantMap { { "SLSMC_CODE", "P2" }, { "DOVIZ_ADI", "TL" }, { "A_Ocak", "0,1" } } }
            << "Toplam" << QStringList { "100", "10", "0.1", "100.1", "10" };
        // Both lines carry the same invoice number and become one row: 1 + 2.25 + 4 = 7.25, and
        // the grand total repeats it.
        QTest::newRow("invoices: all months in the total")
            << 3
            << QVariantList { QVariantMap { { "INVFC_FICHENO", "F1" }, { "A_Ocak", 1 }, { "A_Aralik", "2,25" } },
                   QVariantMap { { "INVFC_FICHENO", "F1" }, { "A_Haziran", 4 } } }
            << "Toplam" << QStringList { "7.25", "7.25" };
    }
    void hesap()
    {
        QFETCH(int, tanim);
        QFETCH(QVariantList, cevap);
        QFETCH(QString, alan);
        // Replaces the answer set in init(). It has to come before the page is built, because the
        // constructor already starts the request.
        m_o->servis->sonucVer(yol, 1, cevap);
        KarlilikAnaliziRaporlariPage sayfa(tanim);
        QTRY_VERIFY(!sayfa.tablo()->dataSource().isEmpty());
        QTEST(sutun(sayfa.tablo()->dataSource(), alan), "degerler");
        // The invoice definition has no month columns: the months go into "Toplam" but neither the
        // rows nor the grid show them.
        if (tanim == 3) {
            QVERIFY(!sayfa.tablo()->dataSource().first().contains("Ocak"));
            QCOMPARE(sayfa.tablo()->state().columns.size(), 7);
        }
    }

    // The grand total's label is a language text: "Total" in English.
    void toplamDilinde()
    {
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        // The calculation is called directly, without page or service. Only the label is
        // translated; the field names used as keys stay Turkish under the English language too.
        const Satirlar l = KarlilikAnaliziRaporlariPageState::hesapla(
            KarlilikAnaliziRaporlariPageState::varsayilanTanimlar().at(1),
            { { { "CLNTC_CODE", "C1" }, { "CLNTC_DEFINITION_", "Ali" }, { "DOVIZ_ADI", "TL" }, { "A_Ocak", 1 } } });
        // Turkish is put back before the comparisons, because a failing QCOMPARE leaves the
        // function at once and later tests would then run in English.
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.last().value("Cari Kodu").toString(), QString("Total"));
        QCOMPARE(l.last().value("Cari Ünvan").toString(), QString("Total"));
        QCOMPARE(l.last().value("Doviz").toString(), QString("TL"));
        QCOMPARE(l.last().value("Toplam").toDouble(), 1.0);
    }

    // The month reader is the amount reader of the settings, only quicker on plain forms.
    void ayDegeriTutarOkuyucusuyla_data()
    {
        QTest::addColumn<QVariant>("deger");
        // The tag joins text and type name, so a text and a number that look the same stay
        // distinguishable, and the invalid value gets the tag "none".
        for (const QVariant &v : QVariantList { "12,5", "12.345", "12.355", "-0,004", "1.500,50", "1,500.5", "abc", "",
                 "-", ".", "-.5", "5.", "1,2,3", "+3", " 4 ", 7, 2.675, -1.005, QVariant() })
            QTest::addRow("%s", qPrintable(v.isValid() ? v.toString() + "|" + v.typeName() : QString("none"))) << v;
    }
    void ayDegeriTutarOkuyucusuyla()
    {
        QFETCH(QVariant, deger);
        // The expected value comes from the settings' own reader rather than a literal, so a
        // change in that reader's rounding or separator handling has to be followed by ayDegeri().
        // An invalid value stands for "0.0".
        const double beklenen = Ortak::inputFormatMoney(deger.isValid() ? deger.toString() : QString("0.0"));
        QCOMPARE(KarlilikAnaliziRaporlariPageState::ayDegeri(deger), beklenen);
    }

    // Of two overlapping requests the later one must win, even when the earlier one is answered
    // last.
    void sonIstekGecerli()
    {
        // The handler echoes the searched text as the item code, so the grid itself tells which
        // request filled it. Only "eski" is held back.
        m_o->servis->isleyici(yol, [](const FakeService::Istek &i) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = QVariantList { QVariantMap { { "ITMSC_CODE", i.form.value("aranan") }, { "A_Ocak", 1 } } };
            FakeService::Cevap c = FakeService::sonuc(s);
            c.gecikmeMs = i.form.value("aranan") == "eski" ? 300 : 0;
            return c;
        });
        KarlilikAnaliziRaporlariPage sayfa(1);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 2);
        // Neither run is awaited: the second has to start while the first is still pending,
        // otherwise the answers could not overtake each other.
        sayfa.state().aranan = "eski";
        sayfa.karlilikRaporuGetir();
        sayfa.state().aranan = "yeni";
        sayfa.karlilikRaporuGetir();
        // The page's own first request plus the two started here.
        QTRY_COMPARE(istekler().size(), 3);
        QTRY_COMPARE(sutun(sayfa.tablo()->dataSource(), "Malzeme Kodu"), (QStringList { "yeni", "Toplam" }));
        QTest::qWait(500); // the older answer, held back 300 ms, arrives and changes nothing
        QCOMPARE(sutun(sayfa.tablo()->dataSource(), "Malzeme Kodu"), (QStringList { "yeni", "Toplam" }));
    }

    // Enter in the search field and a picked date each start a new request, and the date request
    // still carries the search text.
    void aramaVeTarih()
    {
        KarlilikAnaliziRaporlariPage sayfa(1);
        QTRY_COMPARE(istekler().size(), 1);
        sayfa.arama()->alan()->setText("vida");
        QTest::keyClick(sayfa.arama()->alan(), Qt::Key_Return);
        QTRY_COMPARE(istekler().size(), 2);
        QCOMPARE(istekler().at(1).form.value("aranan"), QString("vida"));
        QCOMPARE(sayfa.arama()->alan()->text(), QString("vida"));

        KwBetik betik;
        betik.tarih(QDate(2024, 3, 1));
        bekle(sayfa.tarihSec(true));
        // The button shows the date day first, while the form sends it year first with a zero
        // time.
        QCOMPARE(istekler().size(), 3);
        QCOMPARE(istekler().at(2).form.value("tarih1"), QString("2024-03-01 00:00:00.000"));
        QCOMPARE(istekler().at(2).form.value("aranan"), QString("vida"));
        QCOMPARE(sayfa.findChild<QPushButton *>("baslangicTarihi")->text(), QString("01.03.2024"));
        // An invalid value plays a picker closed without a choice: no request may follow, so the
        // count stays at 3.
        betik.tarih(QVariant());
        bekle(sayfa.tarihSec(false));
        QCOMPARE(istekler().size(), 3);
    }

    // A failed run shows no grid, and one bar that says so with the service's text, under the
    // title bar and the search bar at the top; it goes into the error log. An answer with no
    // rows shows no grid and no bar.
    void basarisizCagriTabloyuGizler()
    {
        KarlilikAnaliziRaporlariPage sayfa(1);
        sayfa.resize(800, 600);
        sayfa.show();
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 5);
        QVERIFY(!sayfa.tablo()->isHidden());
        QVERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // The log folder may already hold files, so only the growth by one is checked.
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        m_o->servis->sonucVer(yol, 99, QVariant(), "Rapor yetkiniz yok");
        bekle(sayfa.karlilikRaporuGetir());
        QVERIFY(sayfa.tablo()->isHidden());
        QWidget *bant = sayfa.findChild<QWidget *>("yuklemeHatasi");
        QVERIFY(bant && bant->isVisible());
        QCOMPARE(bant->findChild<QLabel *>("yuklemeHatasiNedeni")->text(), QString("Rapor yetkiniz yok"));
        QCOMPARE(bant->findChild<QLabel *>("yuklemeHatasiKalan")->text(), Static::getLangData("Hiçbir kayıt yüklenmedi."));
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + 1);
        // Positions are mapped to page coordinates, because the widgets may sit in different
        // parents and their own y() values would not be comparable.
        const int baslikY = sayfa.findChild<KwAppBar *>()->mapTo(&sayfa, QPoint()).y();
        const int aramaY = sayfa.arama()->mapTo(&sayfa, QPoint()).y();
        QTRY_VERIFY(bant->mapTo(&sayfa, QPoint()).y() < 200);
        QVERIFY(baslikY < aramaY);
        QVERIFY(aramaY < bant->mapTo(&sayfa, QPoint()).y());

        // Success with an empty list. The bar of the failed run must be gone from the page by the
        // time this run ends, and the search bar must be back at, or still at, the same height.
        m_o->servis->sonucVer(yol, 1, QVariantList());
        bekle(sayfa.karlilikRaporuGetir());
        QVERIFY(sayfa.tablo()->isHidden());
        QVERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
        QCOMPARE(sayfa.arama()->mapTo(&sayfa, QPoint()).y(), aramaY);
    }

    // Deletes the page while its answer is still 300 ms away, then keeps the event loop running
    // past that moment. There is no comparison at the end: the test passes if the late answer does
    // not touch the deleted page in a way that brings the process down.
    void yuklemeSirasindaKapanir()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        auto *sayfa = new KarlilikAnaliziRaporlariPage(2);
        QTRY_COMPARE(istekler().size(), 1);
        delete sayfa;
        QTest::qWait(500);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included
// here, after the class; without it the meta-object code would be missing at link time.
KAV_TEST(KarlilikAnaliziTest)
#include "tst_KarlilikAnaliziTest.moc"
