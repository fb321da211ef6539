/*
 * Checks the customer distribution list and the picking page, which first lets the user choose a
 * delivery order and then adds up the rows of the same service path. satir() builds input rows and
 * ozet() flattens result rows into strings, so the adding up can be tested as a table of short
 * lists. The other tests drive a page or its state and look at the posted "dagitimEmriID": the
 * chosen order's ID, or -1 when none was chosen. The selection delay is a static shared by all
 * tests, so init() and cleanup() set it around each one.
 */
#include "DagitimTestOrtami.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwAppBar.h"
#include "DagitimEmriPage.h"
#include "KwBetik.h"
#include "KwDiyalog.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "MusteriDagilimiPage.h"
#include "Static.h"

#include <QTest>
#include <QToolButton>

namespace {

// Without a kod the code is derived from the name, so "Çay" gets "Çay-K" and rows of the same name
// share one item. Give a kod to make name and code disagree.
QVariantMap satir(const QString &urun, const QString &satici, const QString &depo, const QVariant &miktar,
    const QString &birim = "ADET", const QString &kod = QString())
{
    QVariantMap m { { "URUN_ADI", urun }, { "URUN_KODU", kod.isEmpty() ? QString(urun + "-K") : kod },
        { "SATIS_ELEMANI", satici }, { "DEPO_ADI", depo },
        { "BIRIM_ADI", birim }, { "BASLIK_ACIKLAMA", QString("Emir " + satici) } };
    // An invalid QVariant leaves the key out altogether, which is the input the "no quantity" row
    // needs; a 0 would be another case.
    if (miktar.isValid())
        m.insert("URUN_MIKTAR", miktar);
    return m;
}

// Writes a row as name/salesman/warehouse/unit=quantity, so satir("Çay", "Ali", "D1", 3) becomes
// "Çay/Ali/D1/ADET=3". A code ending in "-K" is the derived one and is left out; any other follows
// after a space, as in "Çay/Ali/D1/ADET=2 Ç1". A row with no code therefore ends in a bare space.
QStringList ozet(const QList<QVariantMap> &l)
{
    QStringList r;
    for (const QVariantMap &m : l)
        r << QStringLiteral("%1/%2/%3/%4=%5")
                 .arg(m.value("URUN_ADI").toString(), m.value("SATIS_ELEMANI").toString(), m.value("DEPO_ADI").toString(),
                     m.value("BIRIM_ADI").toString())
                 .arg(m.value("URUN_MIKTAR").toDouble())
            + (m.value("URUN_KODU").toString().endsWith("-K") ? QString() : " " + m.value("URUN_KODU").toString());
    return r;
}

} // namespace

// Customer distribution and the picking totals.
class DagilimTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<DagitimTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<DagitimTestOrtami>();
        // No wait between the selection and what follows it, so the tests need not sit through the
        // delay.
        UrunToplamaPageState::secimGecikmesiMs = 0;
    }
    void cleanup()
    {
        // The static outlives the test, so the 0 must not be left behind for whatever runs next in
        // the process.
        UrunToplamaPageState::secimGecikmesiMs = 150;
        m_o.reset();
    }

    // Every search asks for all delivery orders; the grid groups by customer.
    void musteriDagilimi()
    {
        MusteriDagilimiPage sayfa;
        // The page's own first request has to arrive before the search, or the count of 2 below
        // would not prove that the search sent one.
        QTRY_COMPARE(m_o->istekler("/Belge/MusteriDagilimiListesi").size(), 1);
        sayfa.arama()->alan()->setText("çay");
        // Emitted by hand, so the field needs neither focus nor a shown window.
        Q_EMIT sayfa.arama()->alan()->returnPressed();
        QTRY_COMPARE(m_o->istekler("/Belge/MusteriDagilimiListesi").size(), 2);
        for (const auto &i : m_o->istekler("/Belge/MusteriDagilimiListesi"))
            QCOMPARE(i.form.value("dagitimEmriID"), QString("-1"));
        QCOMPARE(m_o->istekler("/Belge/MusteriDagilimiListesi").last().form.value("aranan"), QString("çay"));
        // The columns are scanned by field name, so their order may change without breaking this
        // test.
        bool cariGrubu = false;
        for (const KwCellPtr &c : MusteriDagilimiPage::sutunlar())
            cariGrubu |= c->dataField == "CARI_ADI" && c->groupBy;
        QVERIFY(cariGrubu);
    }

    // Rows are added up when item, salesman, warehouse and unit agree. The sums stand in the order
    // in which each group first appears, and a group keeps the name of its first row: "Çay"
    // followed by "Çay 500 g" under the code Ç1 comes out as "Çay".
    void toplama_data()
    {
        QTest::addColumn<QList<QVariantMap>>("satirlar");
        QTest::addColumn<QStringList>("toplam");
        QTest::newRow("one product") << QList<QVariantMap> { satir("Çay", "Ali", "D1", 1.5), satir("Çay", "Ali", "D1", 2),
            satir("Çay", "Ali", "D1", 3) } << QStringList { "Çay/Ali/D1/ADET=6.5" };
        // The third row joins the first although another salesman stands between them: 1 + 4 = 5
        // for Ali, who stays ahead of Veli.
        QTest::newRow("two salesmen") << QList<QVariantMap> { satir("Çay", "Ali", "D1", 1), satir("Çay", "Veli", "D1", 2),
            satir("Çay", "Ali", "D1", 4) } << QStringList { "Çay/Ali/D1/ADET=5", "Çay/Veli/D1/ADET=2" };
        // A missing quantity counts as nothing: the group is still formed and the sum is 0 + 2 =
        // 2.
        QTest::newRow("no quantity") << QList<QVariantMap> { satir("Çay", "Ali", "D1", QVariant()),
            satir("Çay", "Ali", "D1", 2) } << QStringList { "Çay/Ali/D1/ADET=2" };
        // joined without a separator "AB"+"C" and "A"+"BC" would meet
        QTest::newRow("separator") << QList<QVariantMap> { satir("AB", "C", "D1", 1, "ADET", "AB"),
            satir("A", "BC", "D1", 2, "ADET", "A") } << QStringList { "AB/C/D1/ADET=1 AB", "A/BC/D1/ADET=2 A" };
        // Boxes and pieces of one item cannot be added, so 3 KOLİ and 5 ADET stay apart rather
        // than becoming 8.
        QTest::newRow("units") << QList<QVariantMap> { satir("Çay", "Ali", "D1", 3, "KOLİ"), satir("Çay", "Ali", "D1", 5) }
                               << QStringList { "Çay/Ali/D1/KOLİ=3", "Çay/Ali/D1/ADET=5" };
        // two items named alike stay two rows: 2 of Ç1 and 4 of Ç2, not 6 of "Çay"
        QTest::newRow("two items, one name")
            << QList<QVariantMap> { satir("Çay", "Ali", "D1", 2, "ADET", "Ç1"), satir("Çay", "Ali", "D1", 4, "ADET", "Ç2") }
            << QStringList { "Çay/Ali/D1/ADET=2 Ç1", "Çay/Ali/D1/ADET=4 Ç2" };
        // one item whose name was changed between two notes is still one: 1 + 2 of Ç1
        QTest::newRow("one item, two names")
            << QList<QVariantMap> { satir("Çay", "Ali", "D1", 1, "ADET", "Ç1"),
                   satir("Çay 500 g", "Ali", "D1", 2, "ADET", "Ç1") }
            << QStringList { "Çay/Ali/D1/ADET=3 Ç1" };
        // lines that come without a code are told apart by their names
        const auto kodsuz = [](QVariantMap m) {
            // Removes the code that satir() derived, so the key is absent and not merely empty.
            m.remove("URUN_KODU");
            return m;
        };
        // The two "Çay" rows meet by name, 1 + 4 = 5, and "Peynir" stays alone. The trailing space
        // in the expected strings is ozet() adding an empty code.
        QTest::newRow("no code")
            << QList<QVariantMap> { kodsuz(satir("Çay", "Ali", "D1", 1)), kodsuz(satir("Peynir", "Ali", "D1", 2)),
                   kodsuz(satir("Çay", "Ali", "D1", 4)) }
            << QStringList { "Çay/Ali/D1/ADET=5 ", "Peynir/Ali/D1/ADET=2 " };
    }
    void toplama()
    {
        QFETCH(QList<QVariantMap>, satirlar);
        // topla() is static and works on plain lists, so neither a page nor a request is involved.
        QTEST(ozet(UrunToplamaPageState::topla(satirlar)), "toplam");
    }

    // The order picker opens over the page in a modal that a tap outside does not close; the
    // chosen order is asked for, and a search keeps it.
    void urunToplama()
    {
        // Set before the page exists, because the page asks for its rows without further action
        // once an order is chosen. The two rows share a group and give 1 + 2 = 3.
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Belge/MusteriDagilimiListesi"), 1,
            QVariantList { satir("Çay", "Ali", "D1", 1), satir("Çay", "Ali", "D1", 2) });
        KwBetik betik;
        // Queued before the page is built: it opens the picker by itself, and this answer takes
        // the place of the user's choice.
        betik.sayfa(QVariantMap { { "ID", 8 }, { "ACIKLAMA", "Sabah" } });
        UrunToplamaPage sayfa;
        QTRY_COMPARE(m_o->istekler("/Belge/MusteriDagilimiListesi").size(), 1);
        QCOMPARE(betik.sorulanlar, QStringList { "showPageInModal: dagitimEmriPage" });
        QCOMPARE(m_o->istekler("/Belge/MusteriDagilimiListesi").last().form.value("dagitimEmriID"), QString("8"));
        QTRY_COMPARE(ozet(sayfa.tablo()->dataSource()), QStringList { "Çay/Ali/D1/ADET=3" });
        sayfa.arama()->alan()->setText("x");
        Q_EMIT sayfa.arama()->alan()->returnPressed();
        // The second request belongs to the search; it must carry the 8 again, so the chosen order
        // has to be kept in the state and not just used once.
        QTRY_COMPARE(m_o->istekler("/Belge/MusteriDagilimiListesi").size(), 2);
        QCOMPARE(m_o->istekler("/Belge/MusteriDagilimiListesi").last().form.value("dagitimEmriID"), QString("8"));
    }

    // An invalid QVariant is what a picker left without a choice hands back. The request is still
    // sent, with -1 in place of an order. No parent widget is needed, as KwBetik answers instead
    // of a real modal.
    void secimYapilmadi()
    {
        KwBetik betik;
        betik.sayfa(QVariant());
        UrunToplamaPageState s;
        bekle(s.dagitimEmriSec(nullptr));
        QCOMPARE(m_o->istekler("/Belge/MusteriDagilimiListesi").last().form.value("dagitimEmriID"), QString("-1"));
    }

    // The picker is not dismissed by a tap outside and shows no arrow, yet Escape and Alt+Left
    // leave it with no choice: all orders are then asked for.
    void seciciGeriDoner_data()
    {
        QTest::addColumn<bool>("escape"); // else Alt+Left
        QTest::newRow("Escape") << true;
        QTest::newRow("Alt+Left") << false;
    }
    // No KwBetik here: the real modal has to open, because the keys must travel through the picker
    // and its dialog.
    void seciciGeriDoner()
    {
        QFETCH(bool, escape);
        QWidget kok;
        kok.resize(800, 600);
        kok.show();
        UrunToplamaPageState s;
        // Held and not waited for: the task stays suspended until the picker closes, and the key
        // that closes it is sent further down. Waiting here would block the test.
        auto bekleyen = s.dagitimEmriSec(&kok);
        QTRY_VERIFY(KwTest::acikDiyalog());
        auto *d = qobject_cast<KwDiyalog *>(KwTest::acikDiyalog());
        QVERIFY(d);
        QVERIFY(!d->kapatilabilir());
        auto *secici = d->findChild<DagitimEmriPage *>();
        QVERIFY(secici);
        // A child of a hidden page is never visible, so the back button check below means
        // something only once the picker itself is shown.
        QTRY_VERIFY(secici->isVisible());
        QVERIFY(!secici->cerceve()->baslikCubugu()->geriButonu()->isVisible());
        if (escape)
            QTest::keyClick(secici, Qt::Key_Escape);
        else
            QTest::keyClick(secici, Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(m_o->istekler("/Belge/MusteriDagilimiListesi").size(), 1);
        QCOMPARE(m_o->istekler("/Belge/MusteriDagilimiListesi").last().form.value("dagitimEmriID"), QString("-1"));
        // The task must have ended before s and kok leave scope, since it works with both.
        QTRY_VERIFY(bekleyen.isReady());
    }
};

KAV_TEST(DagilimTest)
#include "tst_DagilimTest.moc"
