/*
 * Tests a Qt data grid at three levels: the column and row state alone, the item models over it,
 * and whole widgets in a shown window. The rows come from small builders, go into a state or a
 * grid, and the tests read back widths, shown row indexes, group trees, stored text or painted
 * pixels. The state keeps the full row list, and search, sort and grouping act on indexes into it.
 * Widget tests expose the window before they measure or click, because geometry is real only then.
 * Background fills deliver through the event loop, so tests that start one must let events run
 * before they look at the result.
 */
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwAdvancedTableCell.h"
#include "KwAdvancedTableModel.h"
#include "KwAdvancedTableState.h"
#include "KwBaslikCubugu.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// The cell is returned by shared pointer so a test can keep its handle after passing it to a state
// or grid. Tests change width, visible or autoWidth through that handle and read computedWidth
// back from the same object.
KwCellPtr hucre(const QString &h, const QString &alan, EnmCellType t = EnmCellType::string)
{
    return std::make_shared<KwCell>(h, alan, t);
}

// A field left out of the list is absent from the row, not present with a null value, and several
// tests depend on that. A repeated field keeps its last value, since insert replaces.
QVariantMap satir(std::initializer_list<std::pair<const char *, QVariant>> l)
{
    QVariantMap m;
    for (const auto &p : l)
        m.insert(QString::fromLatin1(p.first), p.second);
    return m;
}

// ABC is at indexes 0, 2 and 4, Ankara at 0, 3 and 4, İzmir at 1 and 2. Row 3 is the odd one:
// lower case, and with no BAKIYE at all, which exercises case rules and missing values. Tests
// compare against these positions, so reordering the rows breaks them.
QList<QVariantMap> cariler()
{
    return { satir({ { "CARI", "ABC" }, { "SEHIR", "Ankara" }, { "BAKIYE", 10.0 } }),
        satir({ { "CARI", "XYZ" }, { "SEHIR", "İzmir" }, { "BAKIYE", 5.0 } }),
        satir({ { "CARI", "ABC" }, { "SEHIR", "İzmir" }, { "BAKIYE", 7.5 } }),
        satir({ { "CARI", "abd" }, { "SEHIR", "Ankara" } }),
        satir({ { "CARI", "ABC" }, { "SEHIR", "Ankara" }, { "BAKIYE", 1.0 } }) };
}

// Enough rows that the work over them takes a while: cari ..C0 to ..C6 in turn (16
// characters), city by parity, balance the row's number.
QList<QVariantMap> cokSatir(int n, const QString &onek = QStringLiteral("Cari numarası C"))
{
    // With n = 7000 each of the seven names gets 1000 rows. The balances are unique and rise with
    // the index, so the last row of a name holds its largest: 6996 % 7 = 3, so 6996 for C3, and
    // 6998 for C5.
    QList<QVariantMap> l;
    l.reserve(n);
    for (int i = 0; i < n; ++i)
        l << satir({ { "CARI", QString(onek + QString::number(i % 7)) },
            { "SEHIR", QString::fromUtf8(i % 2 ? "İzmir" : "Ankara") }, { "BAKIYE", double(i) } });
    return l;
}

// Lets the fills' threads end and delivers what they posted.
void dolumlarBitsin()
{
    // The order matters: the threads must have ended before the posted events are sent, or a late
    // result would stay queued. Deferred deletes get a call of their own, because the plain call
    // does not deliver them in every case outside a running event loop.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads one field in shown order: gosterilenler() gives indexes into dataSource(), already
// filtered and sorted. A row without the field gives an empty string, which is how the missing
// balance appears in the sort tests.
QStringList deger(const KwAdvancedTableState &s, const QString &alan)
{
    QStringList l;
    for (int i : s.gosterilenler())
        l << s.dataSource().at(i).value(alan).toString();
    return l;
}
} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name. Tests share nothing but the environment object, which is replaced each
// time.
class KwAdvancedTableTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and again for each of its data rows, so one row's environment
    // is not carried into the next.
    void init() { m_ortam = std::make_unique<TestOrtami>(false); }
    // Runs after a failed test as well. The test's local grids and windows are destroyed by then,
    // so they never outlive the environment.
    void cleanup() { m_ortam.reset(); }

    // Column D is fixed at 200 in a grid of 800, so A, B and C have 600 between them. The window's
    // width, not the grid's, picks the rule: 1200 takes the wide branch and 700 the narrow one.
    void genislikler_data()
    {
        QTest::addColumn<double>("pencere");
        QTest::addColumn<int>("satirSayisi");
        QTest::addColumn<int>("aUzunlugu"); // characters of column A's value
        QTest::addColumn<int>("aBasligi"); // characters of column A's title
        // the grid measures drawn texts: 12 pixels a character, 22 of margins in a cell and
        // 40 in a title
        QTest::addColumn<bool>("olcer");
        // Expected computedWidth values for A, B, C and D in that order; the test reads exactly
        // four.
        QTest::addColumn<QList<double>>("beklenen");
        // Expected sum of the columns. It is 800 when they fit the grid and more when the content
        // pushes past it.
        QTest::addColumn<double>("tablo");
        // three share columns and one fixed at 200, grid 800
        QTest::newRow("wide window shares") << 1200.0 << 3 << 30 << 1 << false << QList<double> { 200, 200, 200, 200 }
                                            << 800.0;
        // 240, 100 and 100 by content, then the 160 left over shared
        QTest::newRow("narrow window sizes by content and shares the rest")
            << 700.0 << 3 << 30 << 1 << false << QList<double> { 240 + 160 / 3.0, 100 + 160 / 3.0, 100 + 160 / 3.0, 200 }
            << 800.0;
        // Without rows no column has content to put it ahead, so the three come out alike at 600 /
        // 3 = 200.
        QTest::newRow("narrow window, no rows") << 700.0 << 0 << 30 << 1 << false
                                                << QList<double> { 200, 200, 200, 200 } << 800.0;
        // Without a measuring function a character counts as 8 pixels, so A needs 90 * 8 = 720. B
        // and C stay at the minimum of 100, nothing is left to share, and the table grows to 720 +
        // 100 + 100 + 200 = 1120.
        QTest::newRow("narrow window, wider than the grid") << 700.0 << 3 << 90 << 1 << false
                                                            << QList<double> { 720, 100, 100, 200 } << 1120.0;
        // A's text drawn needs 382, above its 240 by characters
        QTest::newRow("narrow window, drawn width") << 700.0 << 3 << 30 << 1 << true
                                                    << QList<double> { 388, 106, 106, 200 } << 800.0;
        // Wide, the three share 600: A's text needs 382 of it, B and C share what is left.
        QTest::newRow("wide window, a long value is drawn whole")
            << 1200.0 << 3 << 30 << 1 << true << QList<double> { 382, 109, 109, 200 } << 800.0;
        // A's title needs 400, its value 82
        QTest::newRow("wide window, a long title is drawn whole")
            << 1200.0 << 3 << 5 << 30 << true << QList<double> { 400, 100, 100, 200 } << 800.0;
        // title 400 and value 502 with B's 70 and C's 52 need more than 600: the titles do not
        QTest::newRow("wide window, the titles whole when the values cannot be")
            << 1200.0 << 3 << 40 << 30 << true << QList<double> { 400, 100, 100, 200 } << 800.0;
        // A's value needs 742 of 600: B and C take their 100, A what is left, cut less
        QTest::newRow("wide window, a long value takes what the others leave")
            << 1200.0 << 3 << 60 << 10 << true << QList<double> { 400, 100, 100, 200 } << 800.0;
        // a title of 640 cannot be drawn whole in 600: equal shares, the title cut
        QTest::newRow("wide window, a title wider than the grid is cut")
            << 1200.0 << 3 << 5 << 50 << true << QList<double> { 200, 200, 200, 200 } << 800.0;
        // 460 for A's title leaves B and C less than their minimum of 100
        QTest::newRow("wide window, a title that fits only below the minimums is cut")
            << 1200.0 << 3 << 5 << 35 << true << QList<double> { 200, 200, 200, 200 } << 800.0;
        // A's value needs 10 * 12 + 22 = 142 and its title 10 * 12 + 40 = 160. Both are under the
        // equal share of 200, so measuring changes nothing.
        QTest::newRow("wide window, every share above the needs stays equal")
            << 1200.0 << 3 << 10 << 10 << true << QList<double> { 200, 200, 200, 200 } << 800.0;
    }

    // Works on the state alone, with no widget: the window's width, the grid's width and the text
    // measures are all handed in, so the results do not depend on fonts or style.
    void genislikler()
    {
        QFETCH(double, pencere);
        QFETCH(int, satirSayisi);
        QFETCH(int, aUzunlugu);
        QFETCH(int, aBasligi);
        QFETCH(bool, olcer);
        QFETCH(QList<double>, beklenen);
        QFETCH(double, tablo);
        KwAdvancedTableState s;
        // Left unset, the two functions make the state fall back to counting characters, which is
        // what the rows with olcer false expect.
        if (olcer) {
            // A value of 30 characters gives 30 * 12 + 22 = 382. In the narrow case that leaves
            // 600 - 382 - 100 - 100 = 18 pixels, 6 for each column, hence the expected 388, 106
            // and 106.
            s.metinGenisligi = [](const QString &m, const QVariantMap &) { return m.size() * 12.0 + 22; };
            // A title of 30 characters gives 400 and one of a single character 52, so titles can
            // need more room than the values below them.
            s.baslikGenisligi = [](const KwCell &c) { return c.header.size() * 12.0 + 40; };
        }
        KwCells c { hucre(QString(aBasligi, QLatin1Char('A')), "A"), hucre("B", "B"), hucre("C", "C"), hucre("D", "D") };
        c[3]->width = 200;
        s.initState(c);
        QList<QVariantMap> rows;
        // C and D get no value in any row. With satirSayisi 0 the list stays empty, which is the
        // case without content.
        for (int i = 0; i < satirSayisi; ++i)
            rows << satir({ { "A", QString(aUzunlugu, QLatin1Char('x')) }, { "B", "kısa" } });
        s.setDataSource(rows);
        // The room the grid has, separate from the window width passed next. It must be set first,
        // because setCellsWidth works the widths out from it.
        s.maxWidth = 800;
        s.setCellsWidth(pencere);
        // QCOMPARE compares doubles with a relative tolerance, so thirds such as 240 + 160 / 3.0
        // need not match to the last bit.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(c[i]->computedWidth, beklenen[i]);
        QCOMPARE(s.getTableWidth(), tablo);
    }

    // A wide window's grid with more columns than their titles fit in equal shares: every
    // title is drawn whole, as the header measures it, and nothing scrolls sideways.
    void genisPenceredeBasliklarKesilmez()
    {
        QWidget pencere;
        pencere.resize(1100, 500);
        const QStringList basliklar { "Transaction Type", "Salesman", "Amount", "Document Number", "Customer",
            "Warehouse", "Payment Type", "No" };
        KwCells c;
        QVariantMap r;
        for (const QString &b : basliklar) {
            c << hucre(b, b.toUpper());
            r.insert(b.toUpper(), QStringLiteral("x"));
        }
        auto *g = new KwAdvancedTable(c, { r }, &pencere);
        auto *satir = new QHBoxLayout(&pencere);
        // The window stays 1100 wide while at most 1000 pixels reach the grid. Eight equal shares
        // would then be at most 125 each, which is tight for the longer titles.
        satir->addSpacing(100); // the grid beside a panel
        satir->addWidget(g);
        pencere.show();
        // Layout and header sizes are settled only once the window is up, so the measuring below
        // has to wait for it.
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QHeaderView *h = g->tablo()->horizontalHeader();
        // Waits until the header has its sections, since the loop below asks for the size of every
        // one of them.
        QTRY_COMPARE(h->count(), int(basliklar.size()));
        for (int k = 0; k < basliklar.size(); ++k) {
            // the title's text inside the style's margins, beside the sort arrow
            const int gereken = h->fontMetrics().horizontalAdvance(basliklar.at(k))
                + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + KwBaslikCubugu::okGenisligi;
            // The message names the title and both widths, because the need depends on the font
            // and style of the machine running the test.
            QVERIFY2(gereken <= h->sectionSize(k),
                qPrintable(QStringLiteral("%1: %2 > %3").arg(basliklar.at(k)).arg(gereken).arg(h->sectionSize(k))));
        }
        // A scroll bar maximum of 0 means the columns together are no wider than the viewport. It
        // is polled because the bar's range follows the layout.
        QTRY_COMPARE(g->tablo()->horizontalScrollBar()->maximum(), 0);
    }

    // A long list is measured by its fill, off the screen's thread: once the fill is in, a
    // wide grid still gives a long value its room.
    void genisBuyukListeDolumdanSonraOlculur()
    {
        QWidget pencere;
        pencere.resize(1100, 500);
        const QStringList alanlar { "A", "B", "C", "D", "E", "F", "G", "H" };
        KwCells c;
        for (const QString &a : alanlar)
            c << hucre(a, a);
        const QString uzun = QStringLiteral("Çok uzun bir müşteri unvanı Gıda Sanayi ve Ticaret A.Ş.");
        QList<QVariantMap> rows;
        // The only long value sits in row 1700 of 2500, far below the first screen, so measuring
        // just the top rows would miss it.
        for (int i = 0; i < 2500; ++i) {
            QVariantMap r;
            for (const QString &a : alanlar)
                r.insert(a, QStringLiteral("x"));
            if (i == 1700)
                r.insert("B", uzun);
            rows << r;
        }
        auto *g = new KwAdvancedTable(c, {}, &pencere);
        auto *satir = new QHBoxLayout(&pencere);
        satir->addWidget(g);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        // The spy is connected before the fill starts, so its signal cannot be missed.
        QSignalSpy doldu(g, &KwAdvancedTable::doldu);
        g->arkaPlandaDoldur(rows);
        QTRY_COMPARE(doldu.size(), 1);
        QHeaderView *h = g->tablo()->horizontalHeader();
        // Compares with the bare text width, without margins, so this is a lower bound. It is
        // polled because the resize may come after the signal.
        QTRY_VERIFY2(h->sectionSize(1) >= h->fontMetrics().horizontalAdvance(uzun),
            qPrintable(QString::number(h->sectionSize(1))));
        // Column A holds nothing but "x". It must stay narrower than B, which shows that the extra
        // room went to the column that needed it.
        QVERIFY(h->sectionSize(0) < h->sectionSize(1));
    }

    // A report in a window under 770 pixels (a modal) draws every cell's text whole when the
    // columns can hold them all, and its columns fill the grid: nothing to scroll sideways.
    void darPenceredeMetinlerKesilmez()
    {
        // 720 pixels puts the window on the narrow side of the limit, so widths go by content,
        // with the remainder shared out.
        QWidget pencere;
        pencere.resize(720, 500);
        const KwCells c { hucre("Tür", "TUR"), hucre("Cari", "CARI"), hucre("Banka", "BANKA"), hucre("Numara", "NO"),
            hucre("Vade", "VADE", EnmCellType::dateTime), hucre("Tutar", "TUTAR", EnmCellType::money) };
        const QList<QVariantMap> rows {
            satir({ { "TUR", "Müşteri Çeki" }, { "CARI", "DEMO GIDA A.Ş." }, { "BANKA", "Demo Bankası" },
                { "NO", "CEK-000123" }, { "VADE", "2027-01-15T00:00:00" }, { "TUTAR", 12500.0 } }),
            satir({ { "TUR", "Senet" }, { "CARI", "Yıldız Market" }, { "BANKA", "DEMO BANKASI" },
                { "NO", "SNT-000045" }, { "VADE", "2027-02-28T00:00:00" }, { "TUTAR", 1250000.5 } }),
        };
        auto *g = new KwAdvancedTable(c, rows, &pencere);
        (new QVBoxLayout(&pencere))->addWidget(g);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QTableView *t = g->tablo();
        QCOMPARE(t->model()->rowCount(), rows.size());
        // Every cell is checked and not just one row, because the widest text of a column may be
        // in either row: the longer customer is in the first, the longer amount in the second.
        for (int r = 0; r < rows.size(); ++r) {
            for (int k = 0; k < c.size(); ++k) {
                const QModelIndex i = t->model()->index(r, k);
                // the cell draws inside 8 pixels on each side
                const int gereken = t->sizeHintForIndex(i).width() + 16;
                QVERIFY2(gereken <= t->columnWidth(k),
                    qPrintable(QStringLiteral("%1: %2 > %3").arg(i.data().toString()).arg(gereken).arg(t->columnWidth(k))));
            }
        }
        QTRY_COMPARE(t->horizontalScrollBar()->maximum(), 0);
        // The other half of the rule: the columns must also use the grid up. One pixel of slack
        // allows for fractional widths.
        QVERIFY(g->state().getTableWidth() >= g->state().maxWidth - 1);
    }

    // Shows which limit wins when a fixed width, a minimum and an equal share disagree, in a grid
    // too small for all three.
    void genislikSinirlari()
    {
        KwAdvancedTableState s;
        KwCells c { hucre("A", "A"), hucre("B", "B"), hucre("C", "C") };
        c[0]->width = 80; // below the default minimum
        c[1]->minWidth = 400; // above its share
        c[2]->autoWidth = true; // no rows: 10 characters, raised to 100
        s.initState(c);
        s.maxWidth = 380;
        s.setCellsWidth(1200);
        QCOMPARE(c[0]->computedWidth, 80.0);
        // A fixed width below the default minimum pulls the column's own minimum down with it;
        // otherwise the 80 would be raised to 100.
        QCOMPARE(c[0]->minWidth, 80.0);
        QCOMPARE(c[1]->computedWidth, 400.0); // share is 300 / 2 = 150
        QCOMPARE(c[2]->computedWidth, 100.0);
        // 80 + 400 + 100 = 580, well over the 380 available: minimums are kept and the table
        // overflows instead of squeezing them.
        QCOMPARE(s.getTableWidth(), 580.0);

        // Hidden columns add nothing to the total, and the fixed column left alone stays at 80
        // without stretching to fill the 380.
        c[1]->visible = c[2]->visible = false;
        s.setCellsWidth(1200);
        QCOMPARE(s.getTableWidth(), 80.0);
    }

    // The word of a tapped cell is its shown text; it must find the row it came from.
    void dokunulanHucreKendiSatiriniBulur_data()
    {
        // The cell type travels through the data table as an int and is turned back into the enum
        // when the cell is made.
        QTest::addColumn<int>("tur");
        QTest::addColumn<QVariant>("deger");
        QTest::newRow("money") << int(EnmCellType::money) << QVariant(1234.5);
        QTest::newRow("date") << int(EnmCellType::dateTime) << QVariant("2024-03-05T10:20:00");
        QTest::newRow("numeric") << int(EnmCellType::numeric) << QVariant(12.5);
    }
    void dokunulanHucreKendiSatiriniBulur()
    {
        QFETCH(int, tur);
        QFETCH(QVariant, deger);
        KwCellPtr c = hucre("X", "X", EnmCellType(tur));
        KwAdvancedTableState s;
        s.initState({ c });
        // The second row holds a null value, whose shown text differs from the first row's, so a
        // search that matched too widely would return both indexes.
        s.setDataSource({ satir({ { "X", deger } }), satir({ { "X", QVariant() } }) });
        // The word is the formatted text, not the stored value: 1234.5 becomes "1.234,50" and the
        // ISO date becomes "05.03.2024". The search must therefore compare with what the cell
        // shows.
        const QString kelime = KwAdvancedTableCell::build(*c, s.dataSource().first());
        s.aramaKelimesiEkle({ "X", kelime, "X" });
        QCOMPARE(s.gosterilenler(), QList<int> { 0 });
    }

    // An invalid QVariant stands for a missing field. A missing date or string shows as empty
    // text, while missing money shows as zero.
    void hucreMetni_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("desen");
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QString>("metin");
        QTest::newRow("missing date is empty") << int(EnmCellType::dateTime) << QString() << QVariant() << "";
        QTest::newRow("date in the one form") << int(EnmCellType::dateTime) << QString()
                                              << QVariant("2024-03-05T10:20:00") << "05.03.2024";
        QTest::newRow("date with pattern") << int(EnmCellType::dateTime) << "dd/MM/yyyy HH:mm"
                                           << QVariant("2024-03-05T10:20:00") << "05/03/2024 10:20";
        QTest::newRow("missing money") << int(EnmCellType::money) << QString() << QVariant() << "0,00";
        // The pattern asks for at most one decimal, yet the expected text has two: money takes its
        // decimals from elsewhere and not from the cell's format.
        QTest::newRow("money ignores pattern on screen")
            << int(EnmCellType::money) << ",##0.#" << QVariant(1234567.5) << "1.234.567,50";
        // The third decimal is rounded, not cut: -1234.567 shows as -1.234,57, with the sign ahead
        // of the grouped digits.
        QTest::newRow("negative money") << int(EnmCellType::money) << QString() << QVariant(-1234.567) << "-1.234,57";
        // Unlike money, a plain number gets no grouping, no fixed decimals and keeps its decimal
        // point.
        QTest::newRow("numeric as it is") << int(EnmCellType::numeric) << QString() << QVariant(12.5) << "12.5";
        QTest::newRow("missing string") << int(EnmCellType::string) << QString() << QVariant() << "";
    }

    void hucreMetni()
    {
        QFETCH(int, tur);
        QFETCH(QString, desen);
        QFETCH(QVariant, deger);
        QFETCH(QString, metin);
        KwCell c("H", "V", EnmCellType(tur));
        c.format = desen;
        QVariantMap row;
        // For an invalid value the field is left out entirely, so the "missing" cases test an
        // absent key and not a stored null.
        if (deger.isValid())
            row.insert(QStringLiteral("V"), deger);
        QCOMPARE(KwAdvancedTableCell::build(c, row), metin);
    }

    void raporOndalikHane()
    {
        // Raises the number of decimals from the two seen in the other money cases to three, so
        // 2.5 reads "2,500". It must be set before build() is called, which formats the text there
        // and then.
        Static::ayarlarJsonSistem().insert(QStringLiteral("RAPOR_ONDALIK_HANE_SAYISI"), 3);
        QCOMPARE(KwAdvancedTableCell::build(KwCell("H", "V", EnmCellType::money), { { "V", 2.5 } }),
            QStringLiteral("2,500"));
    }

    // Words on the same column widen the result and words on different columns narrow it; case is
    // ignored throughout. Words are paired with columns by position in the two lists.
    void arama_data()
    {
        QTest::addColumn<QStringList>("sutunlar");
        QTest::addColumn<QStringList>("kelimeler");
        QTest::addColumn<QStringList>("cariler");
        QTest::newRow("two words of one column, any case") << QStringList { "CARI",
            "CARI" } << QStringList { "ab", "XY" } << QStringList { "ABC", "XYZ", "ABC", "abd", "ABC" };
        // "abc" alone keeps rows 0, 2 and 4 and "zmir" alone keeps 1 and 2, so only row 2 passes
        // both.
        QTest::newRow("words of two columns must both match")
            << QStringList { "CARI", "SEHIR" } << QStringList { "abc", "zmir" } << QStringList { "ABC" };
        QTest::newRow("a word matching nothing shows nothing")
            << QStringList { "CARI" } << QStringList { "qqq" } << QStringList {};
        // "ankara" by itself would match three rows. They must not come back once the first column
        // has ruled everything out.
        QTest::newRow("first column empty stays empty")
            << QStringList { "CARI", "SEHIR" } << QStringList { "qqq", "ankara" } << QStringList {};
        // Row 3 has no BAKIYE, and for the search its value reads as the text null, so "nul" finds
        // it and no other row.
        QTest::newRow("missing value reads null")
            << QStringList { "BAKIYE" } << QStringList { "nul" } << QStringList { "abd" };
    }

    void arama()
    {
        QFETCH(QStringList, sutunlar);
        QFETCH(QStringList, kelimeler);
        QFETCH(QStringList, cariler);
        KwAdvancedTableState s;
        // BAKIYE is searched in one of the cases without having a column here, so a word's field
        // need not be among the columns.
        s.initState({ hucre("Cari", "CARI"), hucre("Şehir", "SEHIR") });
        // The leading :: is needed because QFETCH has just declared a local named cariler, which
        // hides the helper function.
        s.setDataSource(::cariler());
        for (int i = 0; i < sutunlar.size(); ++i)
            s.aramaKelimesiEkle({ sutunlar[i], kelimeler[i], sutunlar[i] });
        QCOMPARE(deger(s, QStringLiteral("CARI")), cariler);
        // getDataSource() returns the rows that pass the search, whereas dataSource() keeps the
        // whole list. The two are easy to mix up.
        QCOMPARE(s.getDataSource().size(), cariler.size());
    }

    // A word's identity is its field and text. The title that comes along is for display, so a
    // different title does not make a second word, and the return value tells whether anything was
    // added.
    void ayniKelimeBirKez()
    {
        KwAdvancedTableState s;
        s.setDataSource(cariler());
        QVERIFY(s.aramaKelimesiEkle({ "CARI", "ab", "Cari" }));
        QVERIFY(!s.aramaKelimesiEkle({ "CARI", "ab", "başka başlık" }));
        QCOMPARE(s.searchWords.size(), 1);
        s.aramaKelimesiSil({ "CARI", "ab", "" });
        QVERIFY(s.searchWords.isEmpty());
        // With the last word gone all five rows are shown again; the search never removed any from
        // the list.
        QCOMPARE(s.gosterilenler().size(), 5);
    }

    void siralama()
    {
        KwAdvancedTableState s;
        s.setDataSource(cariler());
        s.setTBSort(QStringLiteral("BAKIYE")); // first sort is descending; missing counts as 0
        // The row without a balance sorts as 0, below 1, but its value stays missing and is not
        // replaced by a zero.
        QCOMPARE(deger(s, "BAKIYE"), (QStringList { "10", "7.5", "5", "1", "" }));
        // sortAscending holds the direction the next sort will take, not the one just done: it is
        // already true after a descending sort.
        QVERIFY(s.sortAscending);
        QCOMPARE(s.sortField, QStringLiteral("BAKIYE"));
        s.setTBSort(QStringLiteral("CARI")); // the direction is shared by all columns
        // Text compares by character code, so "XYZ" comes before the lower-case "abd". The three
        // ABC rows keep the order the balance sort left them in: 10, 7.5, 1.
        QCOMPARE(deger(s, "CARI"), (QStringList { "ABC", "ABC", "ABC", "XYZ", "abd" }));
        QCOMPARE(s.dataSource().first().value("BAKIYE").toDouble(), 10.0); // stable, and the list itself reordered
    }

    // Sorting keeps the search in force: "abc" leaves balances 10, 7.5 and 1, and the second sort
    // of the same column merely turns them round.
    void aramaylaSiralama()
    {
        KwAdvancedTableState s;
        s.setDataSource(cariler());
        s.aramaKelimesiEkle({ "CARI", "abc", "Cari" });
        s.setTBSort(QStringLiteral("BAKIYE"));
        QCOMPARE(deger(s, "BAKIYE"), (QStringList { "10", "7.5", "1" }));
        s.setTBSort(QStringLiteral("BAKIYE"));
        QCOMPARE(deger(s, "BAKIYE"), (QStringList { "1", "7.5", "10" }));
    }

    void gruplar()
    {
        KwAdvancedTableState s;
        const KwCells c { hucre("Cari", "CARI"), hucre("Şehir", "SEHIR") };
        s.initState(c);
        s.setDataSource(cariler());
        QVERIFY(s.grubaBirak(c[0]));
        // A column already used for grouping is refused, so it cannot appear as two levels.
        QVERIFY(!s.grubaBirak(c[0]));
        QVERIFY(s.grubaBirak(c[1]));
        const auto g = s.createGroupTItems();
        // ABC, XYZ and abd. Group keys are case sensitive, although the search is not.
        QCOMPARE(g.size(), 3);
        QCOMPARE(g[0].key, QStringLiteral("ABC"));
        // The count covers the rows of all levels below: two in Ankara and one in İzmir.
        QCOMPARE(g[0].count, 3);
        QCOMPARE(g[0].children.size(), 2);
        QCOMPARE(g[0].children[0].key, QStringLiteral("Ankara"));
        // The deepest groups hold row indexes into dataSource(), not copies of rows, so a group
        // tree is valid only for the list it was built from.
        QCOMPARE(g[0].children[0].rows, (QList<int> { 0, 4 }));
        QCOMPARE(g[0].children[1].rows, (QList<int> { 2 }));
        QCOMPARE(KwGroupModel::grupBasligi(g[0]), QStringLiteral("Cari : ABC"));

        // Removing the outer level moves the inner one up: cities become the top groups, now
        // across all customers, and Ankara counts rows 0, 3 and 4.
        s.grubuKaldir(QStringLiteral("CARI"));
        const auto b = s.createGroupTItems();
        QCOMPARE(b.size(), 2);
        QCOMPARE(b[0].key, QStringLiteral("Ankara"));
        QCOMPARE(b[0].count, 3);
        QVERIFY(b[0].children.isEmpty());
    }

    void ozelGrupBasligi()
    {
        KwCellPtr c = hucre("Cari", "CARI");
        // A title function on the column replaces the usual "title : key" text. It receives the
        // finished group, so it can use the key.
        c->customGroupWidget = CustomGroupWidget { [](const GroupItemModel &g) -> QString {
            return g.key + QStringLiteral(" toplam");
        } };
        KwAdvancedTableState s;
        s.initState({ c });
        s.setDataSource(cariler());
        s.grubaBirak(c);
        QCOMPARE(KwGroupModel::grupBasligi(s.createGroupTItems().first()), QStringLiteral("ABC toplam"));
    }

    // Group rows gain their buttons as they come into view; a button scrolled to acts on
    // its own group.
    void grupEylemleriGorundukce()
    {
        QWidget pencere;
        pencere.resize(800, 400);
        KwCellPtr cari = hucre("Cari", "CARI");
        QStringList basilan;
        // The first two members are left unset, so the title keeps its default; the third lists
        // the actions. The action records the key of the group it is given, which shows whether a
        // button is bound to the right one.
        cari->customGroupWidget = CustomGroupWidget { {}, {},
            { GroupAction { QStringLiteral("Doldur"), [&basilan](const GroupItemModel &g) { basilan << g.key; } } } };
        auto *g = new KwAdvancedTable({ cari, hucre("Bakiye", "BAKIYE", EnmCellType::money) }, {}, &pencere);
        (new QVBoxLayout(&pencere))->addWidget(g);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QList<QVariantMap> l;
        // The number is padded to three digits, C000 to C299, which gives 300 groups of one row
        // each, far more than fit in a window 400 pixels high.
        for (int i = 0; i < 300; ++i)
            l << satir({ { "CARI", QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')) }, { "BAKIYE", 1.0 } });
        g->setDataSource(l);
        g->grubaBirakildi(QStringLiteral("CARI"));
        // Clicks every action button that exists at the moment and returns the groups reached. It
        // clears the list first, because QTRY_VERIFY evaluates its expression again on each poll
        // and would otherwise add to earlier rounds.
        auto basilanlar = [&] {
            basilan.clear();
            for (QToolButton *b : g->findChildren<QToolButton *>("grupEylemi"))
                b->click();
            return basilan;
        };
        QTRY_VERIFY(basilanlar().contains(QStringLiteral("C000")));
        // Fewer than 100 buttons for 300 groups shows that they are made for the rows in view and
        // not for the whole tree.
        QVERIFY(basilan.size() < 100);
        QVERIFY(!basilan.contains(QStringLiteral("C299")));
        QScrollBar *kaydirma = g->grupAgaci()->verticalScrollBar();
        // Jumps straight to the end, so the last group must gain its button from scrolling alone.
        kaydirma->setValue(kaydirma->maximum());
        QTRY_VERIFY(basilanlar().contains(QStringLiteral("C299")));
    }

    void gizliSutunlarSaklanir()
    {
        // Makes new cells on each call. Cells are shared pointers, so reusing one list would carry
        // the visible flags over, and the test could not tell whether the stored text had brought
        // them back. The second B is an equal twin of the first.
        const auto sutunlar = [] {
            KwCells c { hucre("A", "A"), hucre("B", "B"), hucre("C", "C"), hucre("B", "B") };
            return c;
        };
        {
            KwAdvancedTableState s;
            s.keepHiddenColumns = true;
            s.reportKey = QStringLiteral("plasiyerBazliBekleyenSiparisler");
            s.initState(sutunlar());
            s.sutunuGizle(s.columns[0]);
            s.sutunuGizle(s.columns[2]);
        }
        KavLocalStorage depo;
        // The storage key is the reportKey followed by "gizlenenRapor", and the text lists the
        // hidden columns by field and title.
        QCOMPARE(depo.getLocalStorage("plasiyerBazliBekleyenSiparislergizlenenRapor"),
            QStringLiteral(R"([{"dataField":"A","header":"A"},{"dataField":"C","header":"C"}])"));
        {
            KwAdvancedTableState s;
            s.keepHiddenColumns = true;
            s.reportKey = QStringLiteral("plasiyerBazliBekleyenSiparisler");
            s.initState(sutunlar());
            QCOMPARE(s.aktifSutunlar().size(), 2);
            QVERIFY(!s.columns[0]->visible && !s.columns[2]->visible);
            // Showing a column writes the list again. After the last one the entry holds an empty
            // list and is not removed.
            s.sutunuGoster(s.columns[0]);
            s.sutunuGoster(s.columns[2]);
        }
        QCOMPARE(depo.getLocalStorage("plasiyerBazliBekleyenSiparislergizlenenRapor"), QStringLiteral("[]"));

        // A column hidden in one language stays hidden in another: the title shown changes,
        // the saved choice does not.
        {
            KwAdvancedTableState s;
            s.keepHiddenColumns = true;
            s.reportKey = QStringLiteral("dil");
            s.initState(sutunlar());
            s.sutunuGizle(s.columns[0]);
        }
        // From here "A" is shown as "Alfa"; the next state picks that up in initState.
        dilVerisi() = QVariantMap { { "A", "Alfa" } };
        {
            KwAdvancedTableState s;
            s.keepHiddenColumns = true;
            s.reportKey = QStringLiteral("dil");
            s.initState(sutunlar());
            // Reset straight after initState and ahead of the checks, because a failing QCOMPARE
            // returns at once and would leave the translation in force for later tests.
            dilVerisi() = std::nullopt;
            QCOMPARE(s.columns[0]->header, QStringLiteral("Alfa"));
            // Column A is still found by the stored title "A" although it now shows "Alfa", so
            // matching does not go by the translated title.
            QCOMPARE(s.pasifSutunlar(), KwCells { s.columns[0] });
        }
        QCOMPARE(depo.getLocalStorage("dilgizlenenRapor"), QStringLiteral(R"([{"dataField":"A","header":"A"}])"));

        // Unknown columns are skipped; of two equal columns only the first hides; other
        // texts than a list are ignored.
        depo.setLocalStorageString(
            "rgizlenenRapor", R"([{"header":"Yok","dataField":"YOK"},{"header":"B","dataField":"B"}])");
        // The text breaks off in the middle of an object, so it cannot be parsed. The state must
        // then start with every column visible.
        depo.setLocalStorageString("bozukgizlenenRapor", "{\"a\":");
        KwAdvancedTableState s;
        s.keepHiddenColumns = true;
        s.reportKey = QStringLiteral("r");
        s.initState(sutunlar());
        QCOMPARE(s.pasifSutunlar(), KwCells { s.columns[1] });
        KwAdvancedTableState bozuk;
        bozuk.keepHiddenColumns = true;
        bozuk.reportKey = QStringLiteral("bozuk");
        bozuk.initState(sutunlar());
        QCOMPARE(bozuk.pasifSutunlar().size(), 0);
        // Without keepHiddenColumns nothing is read or written.
        KwAdvancedTableState serbest;
        // Uses the same key whose stored list hides B, so reading it by mistake would show up as a
        // hidden column.
        serbest.reportKey = QStringLiteral("r");
        serbest.initState(sutunlar());
        QCOMPARE(serbest.pasifSutunlar().size(), 0);
        serbest.sutunuGizle(serbest.columns[0]);
        QVERIFY(!depo.getLocalStorage("rgizlenenRapor").contains("\"A\""));
    }

    // Chains the models as the grid does: a flat model over the state, a proxy that applies search
    // and order, and a group tree over the same flat model.
    void modeller()
    {
        KwAdvancedTableState s;
        const KwCells c { hucre("Cari", "CARI"), hucre("Bakiye", "BAKIYE", EnmCellType::money),
            hucre("Şehir", "SEHIR") };
        s.initState(c);
        s.setDataSource(cariler());
        KwAdvancedTableModel model(&s);
        KwAdvancedTableProxy proxy(&s);
        proxy.setSourceModel(&model);
        KwGroupModel grup(&model);
        // The testers are attached before any change, so they check every signal the models send
        // during the updates below and not just their first condition.
        QAbstractItemModelTester t1(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t2(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t3(&grup, QAbstractItemModelTester::FailureReportingMode::QtTest);

        s.aramaKelimesiEkle({ "SEHIR", "zmir", "Şehir" });
        // The state was changed directly, not through the grid, so the model has to be told to
        // refresh before the proxy is read.
        model.yenile();
        QCOMPARE(proxy.rowCount(), 2);
        // Rows 1 and 2 pass the search, so proxy row 1 is source row 2, whose 7.5 shows as "7,50".
        QCOMPARE(proxy.index(1, 1).data().toString(), QStringLiteral("7,50"));
        QCOMPARE(proxy.mapFromSource(model.index(2, 0)).row(), 1);
        QVERIFY(!proxy.mapFromSource(model.index(0, 0)).isValid());
        // Shown rows alternate in colour, starting with grey.
        QCOMPARE(proxy.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xEE, 0xEE, 0xEE));
        QCOMPARE(proxy.index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));

        s.grubaBirak(c[0]);
        grup.setGroups(s.createGroupTItems());
        QCOMPARE(grup.rowCount(), 2);
        // Groups stand in the order their first shown row appears: row 1 is XYZ and row 2 ABC, so
        // ABC is second although it would sort first.
        const QModelIndex abc = grup.index(1, 0);
        // The number after # counts shown rows: ABC has three rows, but one of them is in İzmir.
        QCOMPARE(abc.data().toString(), QStringLiteral("Cari : ABC    # 1"));
        QCOMPARE(grup.index(0, 1, abc).data().toString(), QStringLiteral("7,50"));

        c[1]->visible = false;
        model.yenile();
        // Hidden columns take no position in the model, so the city moves from column 2 to column
        // 1.
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Şehir"));
    }


    // A fill off the screen's thread leaves the grid as it was until done, then every row is
    // in for search, groups, sort and export, under the rules in force when it ends.
    void arkaPlandaDolum_data()
    {
        // Each customer has 7000 / 7 = 1000 rows, which gives the expected counts: one word shows
        // 1000 rows and two words on the same column 2000. The largest balance is that of the last
        // matching row.
        QTest::addColumn<QString>("onceKelime"); // search word on CARI before the fill
        QTest::addColumn<QString>("sonraKelime"); // added while it runs
        QTest::addColumn<bool>("grupla");
        QTest::addColumn<int>("gorunen");
        QTest::addColumn<int>("grupSayisi");
        QTest::addColumn<double>("enBuyuk"); // first balance after a descending sort
        QTest::newRow("every row") << "" << "" << false << 7000 << 0 << 6999.0;
        QTest::newRow("word set before") << "c3" << "" << false << 1000 << 0 << 6996.0;
        QTest::newRow("grouped") << "" << "" << true << 7000 << 7 << 6999.0;
        QTest::newRow("grouped and searched") << "c3" << "" << true << 1000 << 1 << 6996.0;
        QTest::newRow("word added while it runs") << "" << "c5" << true << 1000 << 1 << 6998.0;
        // Words on one column add up, so C3 and C5 are both shown. The largest balance then comes
        // from C5, 6998, and not from C3, 6996.
        QTest::newRow("second word while it runs") << "c3" << "c5" << false << 2000 << 0 << 6998.0;
    }

    void arkaPlandaDolum()
    {
        QFETCH(QString, onceKelime);
        QFETCH(QString, sonraKelime);
        QFETCH(bool, grupla);
        QFETCH(int, gorunen);
        QFETCH(int, grupSayisi);
        QFETCH(double, enBuyuk);
        const KwCells c { hucre("Cari", "CARI"), hucre("Şehir", "SEHIR"), hucre("Bakiye", "BAKIYE", EnmCellType::money) };
        // Makes the column follow its content, so its width later tells which rows were measured.
        c[0]->autoWidth = true;
        KwAdvancedTable g(c, cariler());
        g.initState();
        if (!onceKelime.isEmpty())
            g.aramaKelimesiEkle({ "CARI", onceKelime, "Cari" });
        if (grupla)
            g.grubaBirakildi("CARI");
        QSignalSpy doldu(&g, &KwAdvancedTable::doldu);

        g.arkaPlandaDoldur(cokSatir(7000));
        QVERIFY(g.dolduruluyor());
        // The old five rows must still be there. The result arrives through the event loop, which
        // has not run since the fill started, so this holds even if the thread is already done.
        QCOMPARE(g.dataSource().size(), 5);
        if (!sonraKelime.isEmpty())
            g.aramaKelimesiEkle({ "CARI", sonraKelime, "Cari" });
        // Polling runs the event loop, which the end of the fill needs in order to reach the grid.
        QTRY_COMPARE(doldu.size(), 1);
        QVERIFY(!g.dolduruluyor());

        QCOMPARE(g.dataSource().size(), 7000);
        QCOMPARE(g.state().gosterilenler().size(), gorunen);
        QCOMPARE(g.proxy()->rowCount(), gorunen);
        QCOMPARE(g.findChild<QLabel *>("toplamKayit")->text(), QStringLiteral("Toplam Kayıt : %1").arg(gorunen));
        QCOMPARE(g.grupModeli()->rowCount(), grupSayisi);
        // Adds up the rows of the top groups. The sum must equal the shown rows, so none is lost
        // or counted twice; with no grouping the group model is empty and the sum is 0.
        int gruptaki = 0;
        for (int i = 0; i < g.grupModeli()->rowCount(); ++i)
            gruptaki += g.grupModeli()->rowCount(g.grupModeli()->index(i, 0));
        QCOMPARE(gruptaki, grupSayisi ? gorunen : 0);
        // The content width counts the new rows, not the five it replaced.
        g.state().setCellsWidth(1200);
        // 16 characters at 8 pixels make 128. The three-letter names of the old rows would have
        // given the minimum of 100.
        QCOMPARE(c[0]->computedWidth, 128.0);

        // The first sort is descending, so the first shown row holds the largest balance.
        g.setTBSort("BAKIYE");
        const auto &s = g.state();
        QCOMPARE(s.dataSource().at(s.gosterilenler().first()).value("BAKIYE").toDouble(), enBuyuk);
        // What the export takes: the rows shown, in shown order.
        const QList<QVariantMap> disa = g.state().getDataSource();
        QCOMPARE(disa.size(), gorunen);
        // A strict comparison is right here because the balances are the row numbers and never
        // repeat.
        for (int i = 1; i < disa.size(); ++i)
            QVERIFY(disa[i - 1].value("BAKIYE").toDouble() > disa[i].value("BAKIYE").toDouble());
        // Lets anything still queued arrive, so that the count below would catch a second doldu.
        dolumlarBitsin();
        QCOMPARE(doldu.size(), 1);
    }


    // The latest rows handed over win, whichever fill's thread ends first.
    void sonDolumKazanir_data()
    {
        // The older fill has 6000 rows. The newer one is far smaller or larger, so either thread
        // may end first.
        QTest::addColumn<bool>("arkaPlanda"); // the newer rows by a fill, else by setDataSource
        QTest::addColumn<int>("yeniSayi");
        QTest::newRow("newer fill, fewer rows") << true << 3;
        QTest::newRow("newer fill, more rows") << true << 9000;
        QTest::newRow("newer rows set at once") << false << 3;
    }

    void sonDolumKazanir()
    {
        QFETCH(bool, arkaPlanda);
        QFETCH(int, yeniSayi);
        KwAdvancedTable g({ hucre("Cari", "CARI"), hucre("Şehir", "SEHIR") }, cariler());
        g.initState();
        QSignalSpy doldu(&g, &KwAdvancedTable::doldu);
        // The prefixes "eski " and "yeni " mark which hand-over a row came from, so the final
        // check does not rest on the row count alone.
        g.arkaPlandaDoldur(cokSatir(6000, "eski "));
        if (arkaPlanda)
            g.arkaPlandaDoldur(cokSatir(yeniSayi, "yeni "));
        else
            g.setDataSource(cokSatir(yeniSayi, "yeni "));
        // Rows set directly end the filling state at once, even though the thread of the older
        // fill may still be working.
        QCOMPARE(g.dolduruluyor(), arkaPlanda);
        // Waits for both threads, so the replaced fill gets its chance to deliver and must be
        // ignored.
        dolumlarBitsin();
        QTRY_VERIFY(!g.dolduruluyor());
        // Only the winning fill reports its end: the replaced one stays silent, and setDataSource
        // sends no doldu.
        QCOMPARE(doldu.size(), arkaPlanda ? 1 : 0);
        QCOMPARE(g.dataSource().size(), yeniSayi);
        QCOMPARE(g.proxy()->rowCount(), yeniSayi);
        QVERIFY(g.dataSource().first().value("CARI").toString().startsWith("yeni "));
        QCOMPARE(g.findChild<QLabel *>("toplamKayit")->text(), QStringLiteral("Toplam Kayıt : %1").arg(yeniSayi));
    }

    // A grid closed while its fill runs is never touched by the fill's end.
    void dolumSurerkenKapanir()
    {
        // On the heap, so that it can be deleted in the middle of the test; the grid is its child
        // and goes with it.
        auto *pencere = new QWidget;
        auto *g = new KwAdvancedTable({ hucre("Cari", "CARI") }, cariler(), pencere);
        g->initState();
        g->grubaBirakildi("CARI");
        bool doldu = false;
        connect(g, &KwAdvancedTable::doldu, this, [&] { doldu = true; });
        // 20000 rows keep the thread busy for a while, so the grid is likely to be deleted before
        // the work ends.
        g->arkaPlandaDoldur(cokSatir(20000));
        QVERIFY(g->dolduruluyor());
        delete pencere;
        // The thread must finish and its posted result be processed after the grid is gone, as
        // that is the moment when a stale pointer would be used.
        dolumlarBitsin();
        QTest::qWait(0);
        QVERIFY(!doldu);
    }

    // One long session on a single grid: each step starts from what the step before it left, so
    // the order of the blocks matters.
    void izgara()
    {
        QWidget pencere;
        pencere.resize(1000, 600);
        const KwCells c { hucre("Cari", "CARI"), hucre("Bakiye", "BAKIYE", EnmCellType::money) };
        auto *g = new KwAdvancedTable(c, {}, &pencere);
        (new QVBoxLayout(&pencere))->addWidget(g);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        auto *toplam = g->findChild<QLabel *>("toplamKayit");
        QCOMPARE(toplam->text(), QStringLiteral("Toplam Kayıt : 0"));
        QCOMPARE(g->tablo()->model()->columnCount(), 2);
        QVERIFY(g->findChild<QLabel *>("yapimci")->isVisible());

        g->setDataSource(cariler());
        QCOMPARE(toplam->text(), QStringLiteral("Toplam Kayıt : 5"));
        // The total shows whole at the row's right end, with no bar over it.
        QTRY_VERIFY(toplam->visibleRegion().boundingRect().width() >= toplam->sizeHint().width());
        QVERIFY(!g->findChild<QScrollArea *>("altToplamlar")->horizontalScrollBar()->isVisible());
        QVERIFY(toplam->mapTo(g, QPoint(toplam->width(), 0)).x() > g->width() - 30);
        // The columns share the width inside the frame: nothing to scroll sideways.
        QTRY_COMPARE(g->tablo()->horizontalScrollBar()->maximum(), 0);
        // A tap on a money cell searches by the text shown, and finds its own row.
        g->hucreyeDokunuldu(2, 1);
        QCOMPARE(g->state().searchWords.size(), 1);
        QCOMPARE(g->state().searchWords.first().kelime, QStringLiteral("7,50"));
        QCOMPARE(toplam->text(), QStringLiteral("Toplam Kayıt : 1"));
        QCOMPARE(g->state().dataSource().at(g->state().gosterilenler().first()).value("BAKIYE").toDouble(), 7.5);
        // A tap on the chip's text keeps it; its cancel mark removes it.
        auto *aramaCipi = g->findChild<QFrame *>("aramaCipi");
        QVERIFY(aramaCipi);
        QTest::mouseClick(aramaCipi->findChild<QLabel *>("cipMetni"), Qt::LeftButton);
        QCOMPARE(g->state().searchWords.size(), 1);
        aramaCipi->findChild<QToolButton *>("cipSil")->click();
        QVERIFY(g->state().searchWords.isEmpty());
        QCOMPARE(toplam->text(), QStringLiteral("Toplam Kayıt : 5"));

        // Grouping from the column menu goes through the drop handler.
        QMenu *menu = g->headerPopupMenu(0);
        QVERIFY(menu);
        // Looks the action up by object name, so the test does not depend on the menu's wording or
        // order.
        menu->findChild<QAction *>("gruplaEylemi")->trigger();
        QCOMPARE(g->state().groupColumns.size(), 1);
        QVERIFY(g->grupAgaci()->isVisible());
        QCOMPARE(g->grupAgaci()->model()->rowCount(), 3);
        QCOMPARE(g->findChildren<QFrame *>("grupCipi").size(), 1);
        g->findChild<QFrame *>("grupCipi")->findChild<QToolButton *>("cipSil")->click();
        QVERIFY(g->state().groupColumns.isEmpty());
        // Removing the last group column brings the flat table back in place of the tree.
        QVERIFY(g->tablo()->isVisible());

        // A search word typed in the column menu; the money column offers its formats.
        menu = g->headerPopupMenu(1);
        QVERIFY(menu->findChild<QToolButton *>("formatButonu"));
        auto *alan = menu->findChild<QLineEdit *>("sutunAramaAlani");
        // The cell shows "7,50", yet a word typed with a decimal point must find the row too.
        alan->setText(QStringLiteral("7.5"));
        QTest::keyClick(alan, Qt::Key_Return);
        QCOMPARE(toplam->text(), QStringLiteral("Toplam Kayıt : 1"));
        // The chip of the new word also appears inside the open menu, not just above the grid.
        QCOMPARE(menu->findChildren<QFrame *>("aramaCipi").size(), 1);
        menu->close();
        QVERIFY(!g->headerPopupMenu(0)->findChild<QToolButton *>("formatButonu"));

        // The hidden-columns panel takes titles only while shown.
        g->gizlilereBirakildi(QStringLiteral("CARI"));
        QVERIFY(c[0]->visible);
        g->findChild<QToolButton *>("sutunlarButonu")->click();
        g->gizlilereBirakildi(QStringLiteral("CARI"));
        QVERIFY(!c[0]->visible);
        QCOMPARE(g->tablo()->model()->columnCount(), 1);
        g->findChild<QToolButton *>("sutunuGosterButonu")->click();
        QVERIFY(c[0]->visible);

        // The label seen at 1000 pixels gives way in a narrower window. It is polled because the
        // change follows the resize.
        pencere.resize(700, 600);
        QTRY_VERIFY(!g->findChild<QLabel *>("yapimci")->isVisible());
    }

    // A grid given rows that shows none says so; one still waiting for rows says nothing.
    void bosIzgaraSoyler()
    {
        QWidget pencere;
        pencere.resize(1000, 600);
        auto *g = new KwAdvancedTable({ hucre("Cari", "CARI") }, {}, &pencere);
        (new QVBoxLayout(&pencere))->addWidget(g);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        // Gives the message only when the label exists and is visible. The label is looked up each
        // time, since it may not have been made yet.
        const auto bos = [g] {
            auto *l = g->tablo()->viewport()->findChild<QLabel *>("bosMetin");
            return l && l->isVisible() ? l->text() : QString();
        };
        // The constructor got an empty list, which counts as still waiting. An empty list passed
        // to setDataSource further down counts as an answer and does bring the message.
        QVERIFY(bos().isEmpty());
        g->setDataSource(cariler());
        QVERIFY(bos().isEmpty());
        QMenu *menu = g->headerPopupMenu(0);
        auto *alan = menu->findChild<QLineEdit *>("sutunAramaAlani");
        alan->setText(QStringLiteral("hiçbiri"));
        QTest::keyClick(alan, Qt::Key_Return);
        menu->close();
        QCOMPARE(bos(), QStringLiteral("Kayıt bulunamadı"));
        auto *l = g->tablo()->viewport()->findChild<QLabel *>("bosMetin");
        // The message covers the whole viewport and must follow it when the window is resized.
        QCOMPARE(l->geometry(), g->tablo()->viewport()->rect());
        pencere.resize(800, 400);
        QTRY_COMPARE(l->geometry(), g->tablo()->viewport()->rect());
        g->findChild<QFrame *>("aramaCipi")->findChild<QToolButton *>("cipSil")->click();
        QVERIFY(bos().isEmpty());
        g->setDataSource({});
        QCOMPARE(bos(), QStringLiteral("Kayıt bulunamadı"));
        // grouped, the tree says it
        g->setDataSource(cariler());
        g->headerPopupMenu(0)->findChild<QAction *>("gruplaEylemi")->trigger();
        g->setDataSource({});
        // While grouped, the message belongs to the tree's viewport, and the one over the hidden
        // table must not count as shown.
        auto *agacta = g->grupAgaci()->viewport()->findChild<QLabel *>("bosMetin");
        QVERIFY(agacta && agacta->isVisible());
        QVERIFY(bos().isEmpty());

        // rows given to the constructor count as given
        auto *ikinci = new KwAdvancedTable({ hucre("Cari", "CARI") }, cariler(), &pencere);
        pencere.layout()->addWidget(ikinci);
        // The window is already up, so a child added now is shown explicitly; the isVisible()
        // check below needs it visible at once.
        ikinci->show();
        QMenu *m2 = ikinci->headerPopupMenu(0);
        auto *alan2 = m2->findChild<QLineEdit *>("sutunAramaAlani");
        alan2->setText(QStringLiteral("hiçbiri"));
        QTest::keyClick(alan2, Qt::Key_Return);
        m2->close();
        auto *l2 = ikinci->tablo()->viewport()->findChild<QLabel *>("bosMetin");
        QVERIFY(l2 && l2->isVisible());
    }

    void kendiHucresiniKuranSutun()
    {
        // The built cell is drawn in place of the text; its value adds no search word.
        KwCellPtr renk = hucre("Renk", "CARI");
        // Counts the calls, to prove that painting went through the builder.
        int kurulan = 0;
        renk->cellBuilder = [&](const QVariantMap &r) -> QWidget * {
            ++kurulan;
            // The leading star appears in no other label, so widgets left behind can be recognised
            // by it below.
            auto *w = new QLabel(QStringLiteral("*") + r.value("CARI").toString());
            w->setStyleSheet(QStringLiteral("background: rgb(0, 200, 0);"));
            return w;
        };
        QWidget pencere;
        pencere.resize(900, 500);
        auto *g = new KwAdvancedTable({ renk, hucre("Şehir", "SEHIR") }, cariler(), &pencere);
        (new QVBoxLayout(&pencere))->addWidget(g);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        // Grabbing the viewport renders it, which makes the cells paint themselves now.
        const QImage resim = g->tablo()->viewport()->grab().toImage();
        QVERIFY(kurulan > 0);
        const QRect ilk = g->tablo()->visualRect(g->tablo()->model()->index(0, 0));
        // The centre of the cell must have the label's green background, so the widget's picture
        // was drawn and not the plain value.
        QCOMPARE(QColor(resim.pixel(ilk.center())), QColor(0, 200, 0));
        for (QLabel *l : g->findChildren<QLabel *>())
            QVERIFY(!l->text().startsWith('*')); // no widget kept per cell
        // On a text column this tap would add the cell's text as a search word; a built column
        // must add none.
        g->hucreyeDokunuldu(0, 0);
        QVERIFY(g->state().searchWords.isEmpty());
    }

    // A group's rows are a line of text high: the built element gives up its margins there
    // before its own height, so a button still shows its icon.
    void kurulanHucreGrupSatirinda()
    {
        // A single flat colour makes the icon easy to find in the grabbed picture by exact
        // comparison.
        QPixmap kare(16, 16);
        kare.fill(QColor(0, 200, 0));
        KwCellPtr dugme = hucre("Barkod", "SEHIR");
        dugme->cellBuilder = [&kare](const QVariantMap &) -> QWidget * {
            auto *b = new QToolButton;
            b->setIcon(QIcon(kare));
            return b;
        };
        QWidget pencere;
        pencere.resize(900, 500);
        auto *g = new KwAdvancedTable({ hucre("Cari", "CARI"), dugme }, cariler(), &pencere);
        (new QVBoxLayout(&pencere))->addWidget(g);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        g->grubaBirakildi(QStringLiteral("CARI"));
        QTreeView *agac = g->grupAgaci();
        QTRY_VERIFY(agac->isVisible());
        agac->expandAll();
        // The column is found by its title in the tree's own header, because grouping may change
        // the positions; -1 means it was not found.
        int sutun = -1;
        for (int i = 0; i < agac->model()->columnCount(); ++i)
            if (agac->model()->headerData(i, Qt::Horizontal).toString() == QStringLiteral("Barkod"))
                sutun = i;
        QVERIFY(sutun >= 0);
        // The first data row under the first group, not the group row itself.
        const QModelIndex ilk = agac->model()->index(0, sutun, agac->model()->index(0, 0));
        QTRY_VERIFY(agac->visualRect(ilk).height() > 0);
        const QRect alan = agac->visualRect(ilk);
        // Checks the premise: a row of 32 pixels or more would hold the 16-pixel icon with 8
        // pixels of margin on both sides, and the test would then show nothing.
        QVERIFY2(alan.height() < 16 + 16, "the group row has room for the margins");
        const QImage resim = agac->viewport()->grab().toImage();
        // Counts picture lines with at least one green pixel; the break keeps a line from counting
        // more than once.
        int satirlar = 0;
        for (int y = alan.top(); y <= alan.bottom(); ++y)
            for (int x = alan.left(); x <= alan.right(); ++x)
                if (QColor(resim.pixel(x, y)) == QColor(0, 200, 0)) {
                    ++satirlar;
                    break;
                }
        // At least 12 of the icon's 16 lines must appear in the exact colour, so an icon squeezed
        // between the margins fails.
        QVERIFY2(satirlar >= 12, qPrintable(QStringLiteral("icon rows drawn: %1").arg(satirlar)));
    }

    // A cell built by its column is only drawn: a click on a box in it still reaches the
    // box (its own signal, the row it was built for, no row tap), in plain rows and in a
    // group; a click on an element that takes no clicks is the row's tap.
    void kurulanHucreyeTiklama_data()
    {
        QTest::addColumn<bool>("gruplu");
        QTest::newRow("plain rows") << false;
        QTest::newRow("grouped") << true;
    }

    void kurulanHucreyeTiklama()
    {
        QFETCH(bool, gruplu);
        QStringList isaretlenen;
        KwCellPtr kutuSutunu = hucre("Aktif", "BAKIYE");
        // May be called several times for the same row, with a new unchecked box each time. The
        // city is copied into the handler because the row reference is gone by the time the box is
        // toggled.
        kutuSutunu->cellBuilder = [&isaretlenen](const QVariantMap &r) -> QWidget * {
            auto *k = new QCheckBox;
            const QString sehir = r.value("SEHIR").toString();
            QObject::connect(k, &QCheckBox::toggled, k, [&isaretlenen, sehir](bool b) {
                isaretlenen << sehir + (b ? QStringLiteral(" +") : QStringLiteral(" -"));
            });
            return k;
        };
        KwCellPtr etiket = hucre("Şehir", "SEHIR");
        etiket->cellBuilder = [](const QVariantMap &r) -> QWidget * { return new QLabel(r.value("SEHIR").toString()); };
        QWidget pencere;
        pencere.resize(900, 500);
        auto *g = new KwAdvancedTable({ hucre("Cari", "CARI"), kutuSutunu, etiket }, cariler(), &pencere);
        QList<QVariantMap> dokunulan;
        // Records row taps, so that a click on the box and a click on the label can be told apart.
        g->onRowTap = [&dokunulan](const QVariantMap &r) { dokunulan << r; };
        (new QVBoxLayout(&pencere))->addWidget(g);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QAbstractItemView *gorunum = g->tablo();
        // Stays invalid for the flat table, where it means the root, and becomes the first group
        // in the tree. The rest of the test can then address both views in the same way.
        QModelIndex ust;
        if (gruplu) {
            g->grubaBirakildi(QStringLiteral("CARI"));
            QTRY_VERIFY(g->grupAgaci()->isVisible());
            g->grupAgaci()->expandAll();
            gorunum = g->grupAgaci();
            ust = gorunum->model()->index(0, 0);
        }
        // Finds a column by title in whichever view is under test, as the tree and the table may
        // place it differently.
        auto sutunu = [&](const QString &baslik) {
            for (int i = 0; i < gorunum->model()->columnCount(); ++i)
                if (gorunum->model()->headerData(i, Qt::Horizontal).toString() == baslik)
                    return i;
            return -1;
        };
        // The second row under the parent: row 1 of the list when flat, and ABC's second row,
        // index 2, when grouped. The expected city is read from the view itself.
        const QModelIndex kutu = gorunum->model()->index(1, sutunu(QStringLiteral("Aktif")), ust);
        QTRY_VERIFY(gorunum->visualRect(kutu).height() > 0);
        const QString beklenen = kutu.siblingAtColumn(sutunu(QStringLiteral("Şehir"))).data().toString();
        QVERIFY(!beklenen.isEmpty());
        const QRect alan = gorunum->visualRect(kutu);
        // 14 pixels from the left edge passes the cell's 8-pixel margin and lands inside the box's
        // indicator.
        QTest::mouseClick(gorunum->viewport(), Qt::LeftButton, {}, QPoint(alan.left() + 14, alan.center().y()));
        // Exactly one entry, ending in " +": the box was toggled once, and it was the one built
        // for the clicked row.
        QCOMPARE(isaretlenen, QStringList { beklenen + QStringLiteral(" +") });
        QVERIFY(dokunulan.isEmpty());

        const QRect yazi = gorunum->visualRect(kutu.siblingAtColumn(sutunu(QStringLiteral("Şehir"))));
        // The label takes no clicks, so the same kind of click here has to become a tap on the
        // row.
        QTest::mouseClick(gorunum->viewport(), Qt::LeftButton, {}, yazi.center());
        QCOMPARE(dokunulan.size(), 1);
        QCOMPARE(dokunulan.first().value("SEHIR").toString(), beklenen);
        // The second click must not have reached a box.
        QCOMPARE(isaretlenen.size(), 1);
    }

    // With onRowTap set, a tap hands the whole row to the handler and adds no search word, unlike
    // a tap in a grid without a handler.
    void satiraDokunma()
    {
        QVariantMap dokunulan;
        KwAdvancedTable g({ hucre("Cari", "CARI") }, cariler());
        g.onRowTap = [&](const QVariantMap &r) { dokunulan = r; };
        g.initState();
        g.hucreyeDokunuldu(1, 0);
        QCOMPARE(dokunulan.value("CARI").toString(), QStringLiteral("XYZ"));
        QVERIFY(g.state().searchWords.isEmpty());
    }

private:
    // Held by pointer so that init() and cleanup() can create and destroy it around each run.
    std::unique_ptr<TestOrtami> m_ortam;
};

// The moc output is included after this because the Q_OBJECT class is defined in a source file and
// not in a header; it must come after the class definition.
KAV_TEST(KwAdvancedTableTest)
#include "tst_KwAdvancedTableTest.moc"
