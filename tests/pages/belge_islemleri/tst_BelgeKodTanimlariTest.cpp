/*
 * Checks the rules behind a code picker and then the picker page itself. Two data-driven tests
 * call the back end directly: one maps a document kind and variant to a code type, the other
 * filters rows built in memory. The last test stores its rows as JSON in M_SABIT, opens the page
 * in a modal and works it with key and mouse events until the modal's task yields the picked code.
 * Results are reduced to their SPECODE values, so one comparison covers both content and order.
 */
#include "BaseRepository.h"
#include "BllSabit.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavTestRegistry.h"
#include "KwDialogs.h"
#include "KwSearchBar.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "belge_kod_tanimlari/BelgeKodTanimlariBack.h"
#include "belge_kod_tanimlari/BelgeKodTanimlariPage.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <memory>

namespace {

// The entries of ek go in last and replace defaults of the same name: passing DEFINITION_ "b" for
// Z1 gives "b" instead of "Tanım Z1".
QVariantMap kod(const QString &specode, int tip, int kodTipi = 1, const QVariantMap &ek = {})
{
    QVariantMap m { { "SPECODE", specode }, { "DEFINITION_", QString("Tanım " + specode) }, { "SPECODETYPE", tip },
        { "CODETYPE", kodTipi } };
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

QStringList kodlar(const QVariantList &l)
{
    QStringList s;
    for (const QVariant &v : l)
        s << v.toMap().value("SPECODE").toString();
    return s;
}

// A value of -1 sets no condition, so a test names just the fields it wants to narrow by.
BelgeKodSecimi secim(int tur, int varyant = -1, int kodTipi = -1, std::array<int, 5> b = { -1, -1, -1, -1, -1 })
{
    BelgeKodSecimi s;
    s.tur = tur;
    s.varyant = varyant;
    s.kodTipi = kodTipi;
    s.bayraklar = b;
    return s;
}

} // namespace

class BelgeKodTanimlariTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void specodeType_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("varyant");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("siparis") << 1 << -1 << 14;
        QTest::newRow("siparis alis") << 1 << 2 << 15;
        // The variant decides here: kind 2 gives 22 with variant 2 but 23 with variant 1.
        QTest::newRow("fatura 2") << 2 << 2 << 22;
        QTest::newRow("fatura 1") << 2 << 1 << 23;
        QTest::newRow("irsaliye") << 3 << -1 << 19;
        QTest::newRow("irsaliye 2") << 3 << 2 << 18;
        QTest::newRow("teklif") << 4 << -1 << 4;
        QTest::newRow("stok 2") << 5 << 2 << 1;
        QTest::newRow("cari 2") << 6 << 2 << 25;
        QTest::newRow("satir") << 7 << -1 << 2;
        QTest::newRow("26") << 26 << -1 << 26;
        QTest::newRow("26 varyant 2") << 26 << 2 << 25;
        QTest::newRow("44") << 44 << -1 << 44;
        // Zero and negative kinds come back unchanged even with variant 2, while 26 with the same
        // variant turns into 25.
        QTest::newRow("sifir") << 0 << 2 << 0;
        QTest::newRow("eksi") << -3 << 2 << -3;
    }

    void specodeType()
    {
        QFETCH(int, tur);
        QFETCH(int, varyant);
        QFETCH(int, beklenen);
        QCOMPARE(BelgeKodTanimlariBack::getSpecodeType(tur, varyant), beklenen);
    }

    void suzme_data()
    {
        QTest::addColumn<int>("kodTipi");
        QTest::addColumn<int>("bayrak3");
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("hepsi") << -1 << -1 << "" << QStringList { "AB1", "AB2", "C3" };
        QTest::newRow("AB") << -1 << -1 << "AB" << QStringList { "AB1", "AB2" };
        QTest::newRow("kucuk harf bulmaz") << -1 << -1 << "ab" << QStringList {};
        QTest::newRow("kod tipi 1") << 1 << -1 << "" << QStringList { "AB1", "C3" };
        // Zero is a real condition for the code type and matches no row, unlike the flag below,
        // where zero filters nothing.
        QTest::newRow("kod tipi 0") << 0 << -1 << "" << QStringList {};
        QTest::newRow("bayrak 3") << -1 << 1 << "" << QStringList { "AB2" };
        QTest::newRow("bayrak 3 sifir kosulsuz") << -1 << 0 << "" << QStringList { "AB1", "AB2", "C3" };
    }

    void suzme()
    {
        QFETCH(int, kodTipi);
        QFETCH(int, bayrak3);
        QFETCH(QString, aranan);
        QFETCH(QStringList, beklenen);
        // SPETYP3 comes as a number, as text and not at all, so the flag test must cope with each.
        // AB9 fits the search "AB" and flag 1, but its type 14 keeps it out of every expected
        // list.
        const QVariantList hepsi { kod("AB1", 26, 1, { { "SPETYP3", 0 } }), kod("AB2", 26, 2, { { "SPETYP3", "1" } }),
            kod("C3", 26, 1), kod("AB9", 14, 1, { { "SPETYP3", 1 } }) };
        BelgeKodTanimlariBack back(secim(26, -1, kodTipi, { -1, -1, bayrak3, -1, -1 }));
        QCOMPARE(kodlar(back.suz(hepsi, aranan)), beklenen);
    }

    // The picker over the stored constants: sorted by description, narrowed on Enter only,
    // the tapped code handed back.
    void sayfaYerelSabitlerdenSecer()
    {
        TestOrtami ortam;
        // The row text checked below contains "Açıklama", so the Turkish texts have to be loaded
        // before the page is built.
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        // Descriptions run against the codes: "a" belongs to Y2 and "b" to Z1, so Y2 must come
        // first. X3 has type 14 and must not show for kind 26.
        const QVariantList sabitler { kod("Z1", 26, 1, { { "DEFINITION_", "b" } }),
            kod("Y2", 26, 1, { { "DEFINITION_", "a" } }), kod("X3", 14, 1) };
        BaseRepository("M_SABIT").insertOrUpdate(
            { { "TYPE", 7 }, { "CODE", "k" }, { "JSON_OBJECT", QString::fromUtf8(KavJson::yaz(sabitler)) } });
        SayfaKayitlari::acici() = {};
        auto *sayfa = qobject_cast<BelgeKodTanimlariPage *>(
            SayfaKayitlari::yap("BelgeKodTanimlariPage", { { "tur", 26 }, { "varyant", -1 }, { "kodTipi", 1 } }));
        QVERIFY(sayfa);
        KwDialogs dialogs;
        // The task is held, not awaited, so the test can work the open page; it is awaited at the
        // end for the picked value.
        auto gorev = dialogs.showPageInModal(nullptr, sayfa);
        // Watches the model from here on, so a wrong change signal during loading or narrowing is
        // reported too.
        QAbstractItemModelTester tester(sayfa->liste()->model());
        QTRY_COMPARE(kodlar(sayfa->kodlar()), (QStringList { "Y2", "Z1" }));
        QCOMPARE(sayfa->liste()->model()->index(0, 0).data().toString(), QString("1 -) Y2\nAçıklama : a"));
        auto *alan = sayfa->findChild<KwSearchBar *>()->alan();
        QTest::keyClicks(alan, "Z");
        // Leaves time for an unwanted reaction to typing; both rows must still be there before
        // Enter is pressed.
        QTest::qWait(50);
        QCOMPARE(sayfa->kodlar().size(), 2);
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_COMPARE(kodlar(sayfa->kodlar()), (QStringList { "Z1" }));
        QListView *gorunum = sayfa->liste();
        // The row's rectangle is needed for the click, so the list must be on screen first.
        QTRY_VERIFY(gorunum->isVisible());
        const QRect r = gorunum->visualRect(gorunum->model()->index(0, 0));
        QTest::mouseClick(gorunum->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(QCoro::waitFor(gorev), QVariant(QStringLiteral("Z1")));
    }
};

KAV_TEST(BelgeKodTanimlariTest)
#include "tst_BelgeKodTanimlariTest.moc"
