/*
 * Checks the table's logic and its widget on one small set of rows. KwTableState is tested without
 * a window: rows go in through setItems, the filter, sort and group calls change what getItems and
 * createGroupTItems give, and the exports are built from the same state. The last two tests build
 * a KwTable and look at its model, its header menus and its column widths. Column keys may carry a
 * mark at both ends that makes the column text; the rows themselves use the bare names.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBaslikCubugu.h"
#include "KwTable.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {
// The fourth row has no TUTAR and the fifth no CARI, and the tests count on both gaps. ABC stands
// three times and XYZ once, Fatura three times and İade twice. A change here shifts the expected
// counts and orders below.
QList<QVariantMap> ornek()
{
    return { { { "CARI", "ABC" }, { "TUR", "Fatura" }, { "TUTAR", 10 } },
        { { "CARI", "XYZ" }, { "TUR", "İade" }, { "TUTAR", 5 } },
        { { "CARI", "ABC" }, { "TUR", "İade" }, { "TUTAR", 7 } }, { { "CARI", "ABC" }, { "TUR", "Fatura" } },
        { { "TUR", "Fatura" }, { "TUTAR", 1 } } };
}

// The first two keys are marked and so are text columns; TUTAR is not, so its values are read as
// numbers or dates where they can be.
KwTableState durum(const QList<QVariantMap> &items = ornek())
{
    KwTableState s;
    s.headers = { "Cari", "Tür", "Tutar" };
    s.dataKeys = { "!CARI!", "!TUR!", "TUTAR" };
    s.setItems(items);
    return s;
}

// Reads getItems, the rows left after filter and sort, and not items. The field is the bare name
// without marks, and a missing value gives an empty string.
QStringList sutun(const KwTableState &s, const QString &alan)
{
    QStringList l;
    for (const QVariantMap &r : s.getItems())
        l << r.value(alan).toString();
    return l;
}
} // namespace

class KwTableTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_ortam = std::make_unique<TestOrtami>(false); }
    void cleanup() { m_ortam.reset(); }

    void gosterilenMetin_data()
    {
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<bool>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("text column kept") << QVariant("00123") << true << "00123";
        // The same text as in the row above, but in an unmarked column: the leading zeros go and
        // two decimals come, 123,00.
        QTest::newRow("number text as money") << QVariant("00123") << false << "123,00";
        QTest::newRow("iso date-time") << QVariant("2024-03-01T00:00:00") << false << "01.03.2024";
        // Eight digits are tried as year, month and day first: 2024, 03, 01 is a date. In the next
        // row 1234, 56, 78 has no such month, so the text falls back to a number.
        QTest::newRow("compact date wins over number") << QVariant("20240301") << false << "01.03.2024";
        QTest::newRow("eight digits that are no date") << QVariant("12345678") << false << "12.345.678,00";
        // The point is the decimal sign in incoming text, so 1,5 does not read as a number and is
        // shown as it came, while -1.5e3 does and becomes -1.500,00.
        QTest::newRow("comma is no decimal point") << QVariant("1,5") << false << "1,5";
        QTest::newRow("exponent") << QVariant("-1.5e3") << false << "-1.500,00";
        QTest::newRow("real value") << QVariant(1234.5) << false << "1.234,50";
        QTest::newRow("plain text") << QVariant("abc") << false << "abc";
        QTest::newRow("missing") << QVariant() << false << "";
    }

    void gosterilenMetin()
    {
        QFETCH(QVariant, deger);
        QFETCH(bool, metin);
        QFETCH(QString, beklenen);
        QCOMPARE(KwTableState::typeFC(deger, metin), beklenen);
    }

    // The "!" marks come off the key only: a value keeps its own.
    void unlemAnahtardanSilinir()
    {
        const KwTableState s = durum({ { { "CARI", "A!B" } } });
        QCOMPARE(s.hucreMetni(s.items.first(), 0), QStringLiteral("A!B"));
        QVERIFY(KwTableState::metinSutunu("!CODE!"));
        QVERIFY(!KwTableState::metinSutunu("!CODE"));
        // A lone mark is both the first and the last character, yet it does not count as a pair.
        QVERIFY(!KwTableState::metinSutunu("!"));
    }

    // c counts columns from 0 and j counts data rows from 0. The header takes sheet row 1, so j 0
    // gives row 2 and j 3 gives row 5. The -1 stands for no row, which leaves the letters alone.
    void hucreAdresi_data()
    {
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("j");
        QTest::addColumn<QString>("adres");
        QTest::newRow("header letters") << 0 << -1 << "A";
        QTest::newRow("first data row") << 1 << 0 << "B2";
        QTest::newRow("27th") << 26 << -1 << "AA";
        QTest::newRow("52nd") << 51 << -1 << "AZ";
        QTest::newRow("53rd") << 52 << -1 << "BA";
        // 53 is 2 times 26 plus 1. The 2 gives the first letter, counted from A as 1, and the 1
        // gives the second, counted from A as 0: B and B.
        QTest::newRow("54th") << 53 << 3 << "BB5";
    }

    void hucreAdresi()
    {
        QFETCH(int, c);
        QFETCH(int, j);
        QFETCH(QString, adres);
        QCOMPARE(KwTableState::getKeyValue(c, j < 0 ? std::nullopt : std::optional<int>(j)), adres);
    }

    void filtre()
    {
        KwTableState s = durum();
        // The values of a column come once each, in the order they are first met, with the missing
        // one as an empty string.
        QCOMPARE(s.getTElements(0), (QStringList { "ABC", "XYZ", "" }));
        s.setTBItemsFilter("!CARI!", true, "XYZ");
        QCOMPARE(sutun(s, "CARI"), QStringList { "XYZ" });
        s.setTBItemsFilter("!CARI!", true, "ABC");
        // Ticks in one column add up: XYZ or ABC. The rows keep their original order, not the
        // order of ticking, and the row without CARI stays out.
        QCOMPARE(sutun(s, "CARI"), (QStringList { "ABC", "XYZ", "ABC", "ABC" }));
        // A tick in another column narrows the rows further.
        s.setTBItemsFilter("!TUR!", true, "İade");
        QCOMPARE(sutun(s, "TUTAR"), (QStringList { "5", "7" }));
        // The list of values comes from the rows still shown, so Fatura is gone from it.
        QCOMPARE(s.getTElements(1), QStringList { "İade" });
        // With the last of the three ticks taken back no filter is left and all five rows return.
        s.setTBItemsFilter("!TUR!", false, "İade");
        s.setTBItemsFilter("!CARI!", false, "XYZ");
        s.setTBItemsFilter("!CARI!", false, "ABC");
        QVERIFY(!s.filtreVar());
        QCOMPARE(s.getItems().size(), 5);
        // The empty text of a missing value can be ticked.
        s.setTBItemsFilter("!CARI!", true, "");
        QCOMPARE(sutun(s, "TUTAR"), QStringList { "1" });
    }

    // Each call to setTBSort turns the direction, and the columns share it: TUTAR up, CARI down,
    // TUTAR up again. Amounts compare as numbers, so 10 comes after 7, where text order would put
    // it right after 1.
    void siralama()
    {
        KwTableState s = durum();
        s.setTBSort("TUTAR"); // ascending first; the missing value counts as 0
        QCOMPARE(sutun(s, "TUTAR"), (QStringList { "", "1", "5", "7", "10" }));
        s.setTBSort("!CARI!"); // then descending, whichever column
        QCOMPARE(sutun(s, "CARI"), (QStringList { "XYZ", "ABC", "ABC", "ABC", "" }));
        // The filter leaves the three ABC rows with 10, 7 and no amount, and the third sort orders
        // just these.
        s.setTBItemsFilter("!CARI!", true, "ABC");
        s.setTBSort("TUTAR");
        QCOMPARE(sutun(s, "TUTAR"), (QStringList { "", "7", "10" }));
    }

    void gruplama()
    {
        KwTableState s = durum();
        s.setGroupKey("!CARI!", true);
        auto g = s.createGroupTItems();
        QCOMPARE(g.size(), 3);
        QCOMPARE(g[0].wKey, QStringLiteral("ABC"));
        // A missing value is grouped under the text null, while the filter list shows it as an
        // empty string.
        QCOMPARE(g[2].wKey, QStringLiteral("null"));
        QCOMPARE(s.grupSonu(g[0]), QStringLiteral("(3)"));
        // The last chosen key is the outer level.
        s.setGroupKey("!TUR!", true);
        g = s.createGroupTItems();
        QCOMPARE(g.size(), 2);
        QCOMPARE(g[0].wKey, QStringLiteral("Fatura"));
        QCOMPARE(g[0].wGKey, QStringLiteral("TUR"));
        // Fatura holds rows one, four and five. Under it ABC counts two, and the row without CARI
        // makes the second subgroup.
        QCOMPARE(g[0].altGruplar.size(), 2);
        QCOMPARE(g[0].altGruplar[0].wKey, QStringLiteral("ABC"));
        QCOMPARE(g[0].altGruplar[0].wCount, 2);
        // A builder is tied to the bare field name and its text goes before the count. It is
        // looked up when grupSonu is called, so the groups built earlier serve as they are. The
        // CARI subgroup has no builder and shows the count alone.
        s.trailingBuilders.append(
            { "TUR", [](const QVariantMap &r) -> QString { return r.value("TUR").toString() + "!"; } });
        QCOMPARE(s.grupSonu(g[0]), QStringLiteral("Fatura! (3)"));
        QCOMPARE(s.grupSonu(g[0].altGruplar[0]), QStringLiteral("(2)"));

        // Given keys are in force until a key is chosen; unticking one of them does nothing.
        KwTableState v = durum();
        v.groupKeys = { "!TUR!" };
        QCOMPARE(v.getGroupKeys(), QStringList { "TUR" });
        v.setGroupKey("!TUR!", false);
        QCOMPARE(v.getGroupKeys(), QStringList { "TUR" });
        // The chosen CARI takes the place of the given TUR and is not added to it.
        v.setGroupKey("CARI", true);
        QCOMPARE(v.getGroupKeys(), QStringList { "CARI" });
    }

    void disaAktarim()
    {
        KwTableState s;
        s.headers = { "Başlık", "Değer" };
        s.dataKeys = { "!A!", "B" };
        s.setItems({ { { "A", "Çiğ <b>" }, { "B", 2 } }, { { "A", "y" }, { "B", "x" } } });
        // Row 1 holds the headers, so two data rows give three exported rows. The 2 comes out as
        // the table shows it, 2,00, while x is no number and stays.
        const auto e = s.getERows();
        QStringList refler, metinler;
        for (const auto &satir : e)
            for (const ExcelModel &m : satir)
                refler << m.wKey, metinler << m.wValue;
        QCOMPARE(refler, (QStringList { "A1", "B1", "A2", "B2", "A3", "B3" }));
        // Turkish letters stay in both exports.
        QCOMPARE(metinler, (QStringList { "Başlık", "Değer", "Çiğ <b>", "2,00", "y", "x" }));
        const QString html = s.pdfHtml();
        // One row for the headers and two for the data. The header cells stand in the body with
        // thead left empty, and markup inside a value must arrive escaped.
        QCOMPARE(html.count("<tr>"), 3);
        QVERIFY(html.contains("<thead></thead><tbody><tr><td class='kod'>Başlık</td><td class='kod'>Değer</td></tr>"
                              "<tr><td>Çiğ &lt;b&gt;</td>"));

        // Grouped, the rows are exported group by group.
        s.setGroupKey("B", true);
        // The new row is third in the list but shares the value 2 with the first, so z is expected
        // ahead of y.
        s.items.append({ { "A", "z" }, { "B", 2 } });
        s.setItems(s.items);
        QStringList ilkSutun;
        for (const auto &satir : s.getERows())
            ilkSutun << satir.first().wValue;
        QCOMPARE(ilkSutun, (QStringList { "Başlık", "Çiğ <b>", "z", "y" }));

        KwTableState bos = durum({});
        // Without data the header row is still exported, and a column has no values to offer.
        QCOMPARE(bos.getERows().size(), 1);
        QCOMPARE(bos.getTElements(0), QStringList {});
    }

    // Saves the table and reads the .xlsx back, which is a zip of XML files: texts stand in
    // sharedStrings.xml, numbers and dates in the sheet. The path and the notice go through
    // functions set on back, so no file dialog is needed. The unzip program must be on the
    // machine.
    void excelDosyasi()
    {
        QTemporaryDir dir;
        KwTableState s = durum();
        // This is the sixth data row and so sheet row 7. A date text stands both in a text column
        // and in TUTAR: the first must stay text, the second become a date.
        s.items.append({ { "CARI", "0042" }, { "TUR", "2024-03-05T00:00:00" }, { "TUTAR", "2024-03-05" } });
        s.setItems(s.items);
        s.back.kayitYoluSor = [&]() -> QCoro::Task<QString> { co_return dir.filePath("hareket.xlsx"); };
        QString bilgi;
        s.back.bilgiGoster = [&](QString m) { bilgi = m; };
        const QString dosya = bekle(s.setExcel());
        QCOMPARE(dosya, dir.filePath("hareket.xlsx"));
        QVERIFY(bilgi.contains(dosya));
        // The saved file must be alone in the folder, so a temporary file left behind would fail
        // here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "hareket.xlsx" });
        QProcess p;
        p.start("unzip", { "-p", dosya, "xl/sharedStrings.xml" });
        QVERIFY(p.waitForFinished(10000));
        const QByteArray metinler = p.readAllStandardOutput();
        QVERIFY(metinler.contains("<t>Tür</t>"));
        QVERIFY(metinler.contains("<t>İade</t>"));
        QVERIFY(metinler.contains("<t>0042</t>")); // a text column stays text
        QVERIFY(metinler.contains("<t>2024-03-05T00:00:00</t>"));
        // Amounts must not be stored as the text the table shows.
        QVERIFY(!metinler.contains("10,00"));
        p.start("unzip", { "-p", dosya, "xl/worksheets/sheet1.xml" });
        QVERIFY(p.waitForFinished(10000));
        const QString sayfa = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY(sayfa.contains("r=\"A1\" t=\"s\""));
        // Amounts are numbers with a number format, a date a date.
        static const QRegularExpression tutar(QStringLiteral("<c r=\"C2\" s=\"\\d+\"><v>10</v></c>"));
        QVERIFY2(tutar.match(sayfa).hasMatch(), qPrintable(sayfa));
        // A date is stored as a day number: 1 January 2024 is 45292, and 64 days later, 5 March,
        // is 45356. The pattern accepts any style index, as only its presence matters.
        static const QRegularExpression tarih(QStringLiteral("<c r=\"C7\" s=\"\\d+\"><v>45356</v></c>"));
        QVERIFY2(tarih.match(sayfa).hasMatch(), qPrintable(sayfa));
    }

    // Works the widget through a row click and the header menus. Toggling a check box in a menu
    // changes the table at once, so the model's rows are counted right after each step.
    void tablo()
    {
        QVariantMap dokunulan;
        KwTable t({ "Cari", "Tür", "Tutar" }, { "!CARI!", "!TUR!", "TUTAR" }, ornek());
        t.onTap = [&](const QVariantMap &r) { dokunulan = r; };
        t.show();
        QCOMPARE(t.model()->rowCount(), 5);
        QCOMPARE(t.model()->index(0, 2).data().toString(), QStringLiteral("10,00"));
        // Emits the view's signal directly with a model index, so no mouse position is involved.
        // An index in the second row must lead onTap to the XYZ row.
        Q_EMIT t.gorunum()->clicked(t.model()->index(1, 1));
        QCOMPARE(dokunulan.value("CARI").toString(), QStringLiteral("XYZ"));

        QMenu *m = t.getPopupMenuItems(0);
        // ABC, XYZ and the empty text of the missing value.
        QCOMPARE(m->findChildren<QCheckBox *>("filtreSecimi").size(), 3);
        auto *grup = m->findChild<QCheckBox *>("grupSecimi");
        QVERIFY(!grup->isChecked());
        grup->setChecked(true);
        // The groups are now the top level of the model, so the count falls from 5 rows to 3 and
        // the rows move below their group.
        QCOMPARE(t.model()->rowCount(), 3);
        const QModelIndex abc = t.model()->index(0, 0);
        QCOMPARE(abc.data().toString(), QStringLiteral("ABC  (3)"));
        QCOMPARE(t.model()->rowCount(abc), 3);
        // A menu asked for again must show the grouping that is in force.
        QVERIFY(t.getPopupMenuItems(0)->findChild<QCheckBox *>("grupSecimi")->isChecked());
        m->close();

        m = t.getPopupMenuItems(1);
        m->findChildren<QCheckBox *>("filtreSecimi").at(1)->setChecked(true); // İade
        // Grouping by CARI is still on: İade leaves one XYZ row and one ABC row, hence two groups.
        QCOMPARE(t.model()->rowCount(), 2);

        KwTable bos({ "A" }, { "A" }, {});
        // With no rows there are no values to tick, so one check box is left in the menu.
        QCOMPARE(bos.getPopupMenuItems(0)->findChildren<QCheckBox *>().size(), 1);
    }

    // A column sized to its contents draws its title whole: the sort arrow at the title's
    // end takes room of its own.
    void basliklarKesilmez()
    {
        const QStringList basliklar { "Transaction Type", "Salesman", "Amount" };
        KwTable t(basliklar, { "TUR", "SATICI", "TUTAR" },
            { { { "TUR", "Satış" }, { "SATICI", "Ali" }, { "TUTAR", 5 } } });
        t.resize(1000, 400);
        t.show();
        // The widths are read once the window is on screen, when the header has been laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QHeaderView *h = t.gorunum()->header();
        for (int k = 0; k < basliklar.size(); ++k) {
            // Adds the title's text, the header margin on both sides and the room for the arrow.
            // The values in the row are shorter than the titles, so the title decides the width
            // needed.
            const int gereken = h->fontMetrics().horizontalAdvance(basliklar.at(k))
                + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + KwBaslikCubugu::okGenisligi;
            QVERIFY2(gereken <= h->sectionSize(k),
                qPrintable(QStringLiteral("%1: %2 > %3").arg(basliklar.at(k)).arg(gereken).arg(h->sectionSize(k))));
        }
    }

private:
    // Held by pointer so that init can build a new one before each test or data row and cleanup
    // can end it before the next.
    std::unique_ptr<TestOrtami> m_ortam;
};

KAV_TEST(KwTableTest)
#include "tst_KwTableTest.moc"
