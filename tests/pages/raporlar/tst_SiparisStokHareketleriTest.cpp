/*
 * Exercises the order stock movement report on two levels: the static functions that group rows
 * and format cells, called directly with made-up rows, and the whole page, run against a fake
 * service. The page asks once when it opens and again on each search, and the tests count the
 * recorded requests to follow it. init() registers an empty successful answer so that a page
 * always has something to receive; tests that need other rows replace it before building the page
 * or before asking again.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwAdvancedTableCell.h"
#include "KwSearchBar.h"
#include "RaporSiparisStokHareketleriPage.h"
#include "RaporTestOrtami.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

const QString yol = QStringLiteral("/api/Raporlar/SiparisHareketRaporu");

// An invalid QVariant for the code or the waiting amount leaves the key out of the row altogether,
// which is how the missing-field cases are made. AMOUNT 4 and SHIPPEDAMOUNT 1 are fixed, so a
// group's sums tell how many rows went into it.
QVariantMap hareket(const QVariant &kod, const QVariant &bekleyen, int trCode, const QString &tanim = "Çay")
{
    QVariantMap m { { "IS_DEFINITION", tanim }, { "BIRIM_ADI", "ADET" }, { "TRCODE", trCode }, { "SOURCEINDEX", 1 },
        { "AMOUNT", 4 }, { "SHIPPEDAMOUNT", 1 } };
    if (kod.isValid())
        m.insert("IS_CODE", kod);
    if (bekleyen.isValid())
        m.insert("BEKLEYEN_MIKTAR", bekleyen);
    return m;
}

} // namespace

class SiparisStokHareketleriTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        // Set after the environment is made, since the service belongs to it; a later sonucVer for
        // the same path takes its place.
        m_o->servis->sonucVer(yol, 1, QVariantList());
    }
    void cleanup() { m_o.reset(); }

    void acilisIstegi()
    {
        RaporSiparisStokHareketleriPage p(-1);
        QTRY_COMPARE(m_o->istekler(yol).size(), 1);
        // The whole form is compared, so an added or dropped field fails too; the -1 given to the
        // page travels as text.
        QCOMPARE(m_o->istekler(yol).first().form, (QMap<QString, QString> { { "aranan", "" }, { "salesmanRef", "-1" } }));
        QCOMPARE(SayanYukleme::acilan, 0);
        // Enter and the search icon both ask again with the text.
        p.arama()->alan()->setText("çay");
        // The opening request was the first, so Enter makes two and the icon below three; each
        // action must send exactly one.
        QTest::keyClick(p.arama()->alan(), Qt::Key_Return);
        QTRY_COMPARE(m_o->istekler(yol).size(), 2);
        QCOMPARE(m_o->istekler(yol).last().form.value("aranan"), QString("çay"));
        p.arama()->araButonu()->click();
        QTRY_COMPARE(m_o->istekler(yol).size(), 3);
        QCOMPARE(p.tablo()->objectName(), QString("raporTablosu"));
        QVERIFY(!p.tablo()->keepHiddenColumns);
    }

    void gruplama()
    {
        // Rows group by IS_CODE. "A" has three rows: 2.0 + 3.5 + a missing amount is 5.5, 3 x 4 is
        // 12 and 3 x 1 is 3. The two rows without a code form one group, 1 + 2 = 3.
        const auto r = RaporSiparisStokHareketleriPageState::grupla({ hareket("A", 2.0, 2), hareket("B", 12, 1, "Şeker"),
            hareket("A", 3.5, 1), hareket(QVariant(), 1, 1, "Kodsuz"), hareket("A", QVariant(), 1),
            hareket(QVariant(), 2, 1) });
        // Groups keep the order in which their codes first appear: A, B, then the codeless ones.
        QCOMPARE(r.size(), 3);
        QCOMPARE(r.at(0).value("IS_CODE").toString(), QString("A"));
        // sums stay numbers, so the spreadsheet gets numbers
        QCOMPARE(r.at(0).value("BEKLEYEN_MIKTAR").typeId(), QMetaType::Double);
        QCOMPARE(r.at(0).value("BEKLEYEN_MIKTAR").toDouble(), 5.5);
        QCOMPARE(r.at(0).value("AMOUNT").toDouble(), 12.0);
        QCOMPARE(r.at(0).value("SHIPPEDAMOUNT").toDouble(), 3.0);
        // The group's kind is its first row's.
        QCOMPARE(RaporSiparisStokHareketleriPageState::fisTuru(r.at(0).value("TRCODE")), QString("Alış"));
        // The amount of 12 goes in as an int here, while A's went in as doubles.
        QCOMPARE(r.at(1).value("BEKLEYEN_MIKTAR").toDouble(), 12.0);
        QCOMPARE(r.at(1).value("IS_DEFINITION").toString(), QString("Şeker"));
        // The name also comes from the group's first row: the second codeless row is called "Çay".
        QCOMPARE(r.at(2).value("IS_DEFINITION").toString(), QString("Kodsuz"));
        QCOMPARE(r.at(2).value("BEKLEYEN_MIKTAR").toDouble(), 3.0);
        // and the grid shows them in the one quantity form (it showed 5.5 and 12.0)
        const KwCells s = RaporSiparisStokHareketleriPageState::sutunlar();
        // Cells are picked by column position: 3 is the waiting amount, 4 the ordered one, 5 the
        // shipped one. Moving a column in sutunlar() means changing these numbers.
        QCOMPARE(KwAdvancedTableCell::build(*s.at(3), r.at(0)), QString("5,5"));
        QCOMPARE(KwAdvancedTableCell::build(*s.at(4), r.at(0)), QString("12"));
        QCOMPARE(KwAdvancedTableCell::build(*s.at(5), r.at(0)), QString("3"));
    }

    void miktarMetni_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("metin");
        // the program's one quantity form, in either language: a comma, no trailing zeros
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("half") << 5.5 << "5,5";
        // 0.1 + 0.2 is 0.30000000000000004 as a double; the text must round that away.
        QTest::newRow("a sum's float noise") << 0.1 + 0.2 << "0,3";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -2.25 << "-2,25";
    }
    void miktarMetni()
    {
        QFETCH(double, deger);
        QTEST(RaporSiparisStokHareketleriPageState::miktarMetni(deger), "metin");
    }

    void fisTuru_data()
    {
        QTest::addColumn<QVariant>("kod");
        QTest::addColumn<QString>("metin");
        QTest::newRow("purchase") << QVariant(2) << "Alış";
        QTest::newRow("sales") << QVariant(1) << "Satış";
        // Only 2 is tested as a purchase; an unknown code and a missing one both fall to sales.
        QTest::newRow("other") << QVariant(7) << "Satış";
        QTest::newRow("none") << QVariant() << "Satış";
    }
    void fisTuru()
    {
        QFETCH(QVariant, kod);
        QTEST(RaporSiparisStokHareketleriPageState::fisTuru(kod), "metin");
    }

    // Only an answer with code 1 and a list changes the rows; an empty one empties them.
    void cevaplar()
    {
        m_o->servis->sonucVer(yol, 1, QVariantList { hareket("A", 1, 1), hareket("B", 1, 1) });
        RaporSiparisStokHareketleriPage p(42);
        QTRY_COMPARE(p.tablo()->dataSource().size(), 2);
        QCOMPARE(m_o->istekler(yol).first().form.value("salesmanRef"), QString("42"));
        // The refused answer holds one row against the two shown, so a wrongly accepted list would
        // change the count.
        m_o->servis->sonucVer(yol, 2, QVariantList { hareket("C", 1, 1) });
        bekle(p.raporGetir());
        QCOMPARE(p.tablo()->dataSource().size(), 2);
        // The failure without a list must keep the rows as well.
        m_o->servis->sonucVer(yol, 99, QVariant(), "hata");
        bekle(p.raporGetir());
        QCOMPARE(p.tablo()->dataSource().size(), 2);
        // Success with an empty list is a real result, unlike the two answers before it, so the
        // grid is cleared.
        m_o->servis->sonucVer(yol, 1, QVariantList());
        bekle(p.raporGetir());
        QCOMPARE(p.tablo()->dataSource().size(), 0);
    }

    void kapaninca()
    {
        m_o->servis->isleyici(yol, [](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = QVariantList { hareket("A", 1, 1) };
            FakeService::Cevap c = FakeService::sonuc(s);
            // Late enough that the page is deleted while its request is still open.
            c.gecikmeMs = 300;
            return c;
        });
        auto *p = new RaporSiparisStokHareketleriPage(-1);
        // The delete must come after the request has left; otherwise no answer would be on its
        // way.
        QTRY_COMPARE(m_o->istekler(yol).size(), 1);
        delete p;
        // Outlasts the 300 ms delay, so the answer lands with the page gone. There is no compare:
        // the test passes if nothing touches the deleted page and crashes.
        QTest::qWait(500);
    }
};

KAV_TEST(SiparisStokHareketleriTest)
#include "tst_SiparisStokHareketleriTest.moc"
