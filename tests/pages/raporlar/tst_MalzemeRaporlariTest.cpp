/*
 * Checks the item reports, which have their own addresses and pages, by one pattern: prepare an
 * answer, open the page or its state, wait for the rows, then compare the last form sent. Pages
 * opened from a report go to a hook that notes name and arguments and returns the next prepared
 * choice. A failed or outdated answer must leave the rows alone, while a successful one replaces
 * them. init prepares no service answer, so each test sets its own before the first fetch.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwSearchBar.h"
#include "MalzemeRaporlariPage.h"
#include "RaporCercevesi.h"
#include "RaporMalzemeDurumPage.h"
#include "RaporMalzemeEkstresiPage.h"
#include "RaporMalzemeEnvanterPage.h"
#include "RaporSatisAnalizPage.h"
#include "RaporTestOrtami.h"
#include "SayfaKayitlari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString durumYolu = QStringLiteral("/api/Raporlar/MalzemeDurumRaporu");
const QString envanterYolu = QStringLiteral("/api/Raporlar/MalzemeEnvanterRaporu");
const QString analizYolu = QStringLiteral("/api/Raporlar/SatisAnalizRaporu");
const QString ekstreYolu = QStringLiteral("/api/Raporlar/MalzemeEkstresi");
const QString urunYolu = QStringLiteral("/api/Raporlar/SatilmayanVeCokSatilanUrunler");

QVariantList satirlar(std::initializer_list<QVariantMap> l)
{
    QVariantList v;
    for (const QVariantMap &m : l)
        v << m;
    return v;
}

// Takes the entries in display order, so a comparison also fixes their order.
QStringList kutuMetinleri(QComboBox *k)
{
    QStringList l;
    for (int i = 0; i < k->count(); ++i)
        l << k->itemText(i);
    return l;
}

} // namespace

class MalzemeRaporlariTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;
    // Page name and arguments of each opening, in call order.
    QList<QPair<QString, QVariantMap>> m_acilan;
    // Results the opener hands back, first in, first out; when it is empty, the opened page counts
    // as closed without a choice.
    QList<QVariant> m_secimler;

    // Returns the whole form of the newest request, so a comparison with a full map also catches
    // extra fields. Without a request the map is empty.
    QMap<QString, QString> sonForm(const QString &yol) const
    {
        const auto l = m_o->istekler(yol);
        return l.isEmpty() ? QMap<QString, QString>() : l.last().form;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        m_acilan.clear();
        m_secimler.clear();
        // The opening is noted before the result is taken, so one that ends without a choice is
        // recorded too.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(s, a);
            co_return m_secimler.isEmpty() ? QVariant() : m_secimler.takeFirst();
        };
    }
    void cleanup()
    {
        // The hook captures this object, so it must not stay set after the test.
        SayfaKayitlari::acici() = {};
        m_o.reset();
    }

    void malzemeDurumu()
    {
        // The total adds 10,5 and 4,5, and the row without an amount counts as zero, which gives
        // 15,00.
        m_o->servis->sonucVer(durumYolu, 1,
            satirlar({ { { "MALZEME_KODU", "M-7" }, { "ENVANTER_TUTARI", 10.5 } }, { { "ENVANTER_TUTARI", 4.5 } },
                { { "MALZEME_KODU", "M-8" } } }));
        RaporMalzemeDurumPage p;
        QTRY_COMPARE(p.tablo()->dataSource().size(), 3);
        QCOMPARE(sonForm(durumYolu), (QMap<QString, QString> { { "aranan", "" } }));
        QCOMPARE(SayanYukleme::acilan, 0);
        QCOMPARE(p.toplamEtiketi()->text(), QString("Toplam: 15,00"));
        // A row opens the movements of its item; one without a code opens nothing.
        p.tablo()->onRowTap(p.tablo()->dataSource().at(1));
        // The row without a code was tapped first, so a wrong opening would stand first in
        // m_acilan and fail the checks below.
        p.tablo()->onRowTap(p.tablo()->dataSource().at(0));
        QTRY_COMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first().first, QString("StokRaporlariPage"));
        QCOMPARE(m_acilan.first().second, (QVariantMap { { "aranan", "M-7" } }));
        // A refused query keeps the rows and the total.
        m_o->servis->sonucVer(durumYolu, 0, satirlar({}));
        p.arama()->alan()->setText("x");
        p.arama()->araButonu()->click();
        // Counting the request proves just that it arrived; the pause further down lets its answer
        // be handled before the rows are checked.
        QTRY_COMPARE(m_o->istekler(durumYolu).size(), 2);
        QCOMPARE(sonForm(durumYolu).value("aranan"), QString("x"));
        QTest::qWait(100);
        QCOMPARE(p.tablo()->dataSource().size(), 3);
        QCOMPARE(p.toplamEtiketi()->text(), QString("Toplam: 15,00"));
    }

    // Two fetches overlap on one state, and the older one is answered last.
    void eskiCevapYeniyiEzmez()
    {
        m_o->servis->isleyici(analizYolu, [](const FakeService::Istek &i) {
            const QString a = i.form.value("aranan");
            IslemSonucu s;
            s.Sonuc = 1;
            // The answer carries the search text back as the item code, so the rows tell which
            // request they came from.
            s.SonucJSON = satirlar({ { { "MALZEME_KODU", a } } });
            FakeService::Cevap c = FakeService::sonuc(s);
            // "eski" is held for 600 ms and "yeni" is answered at once, so the answers arrive in
            // reverse order.
            c.gecikmeMs = a == "eski" ? 600 : 0;
            return c;
        });
        RaporSatisAnalizPageState s;
        s.aranan = "eski";
        // The task is kept without waiting, which leaves the first request open while the second
        // is sent.
        auto ilk = s.raporGetir();
        s.aranan = "yeni";
        QVERIFY(bekle(s.raporGetir()));
        // Waits until the late answer is in. It must report false and leave the row of the newer
        // request in place.
        QVERIFY(!bekle(std::move(ilk)));
        QCOMPARE(s.satirlar.size(), 1);
        QCOMPARE(s.satirlar.first().value("MALZEME_KODU").toString(), QString("yeni"));
    }

    void satisAnalizi()
    {
        m_o->servis->sonucVer(analizYolu, 1, satirlar({ { { "MALZEME_KODU", "A" } } }));
        RaporSatisAnalizPage p;
        QTRY_COMPARE(p.tablo()->dataSource().size(), 1);
        QCOMPARE(sonForm(analizYolu), (QMap<QString, QString> { { "aranan", "" } }));
        // This report raises the loading counter once on opening, whereas malzemeDurumu expects it
        // to stay at 0.
        QCOMPARE(SayanYukleme::acilan, 1);
        m_o->servis->sonucVer(analizYolu, 1, satirlar({ { { "MALZEME_KODU", "B" } }, { { "MALZEME_KODU", "C" } } }));
        p.arama()->alan()->setText("enter");
        // Enter and the search icon, used further down, must lead to the same kind of request.
        QTest::keyClick(p.arama()->alan(), Qt::Key_Return);
        QTRY_COMPARE(p.tablo()->dataSource().size(), 2);
        QCOMPARE(sonForm(analizYolu).value("aranan"), QString("enter"));
        p.arama()->alan()->setText("ikon");
        p.arama()->araButonu()->click();
        QTRY_COMPARE(m_o->istekler(analizYolu).size(), 3);
        QCOMPARE(sonForm(analizYolu).value("aranan"), QString("ikon"));
    }

    void envanter()
    {
        // NR differs from LOGICALREF in both rows, so the test can tell which of them is sent:
        // "Şube" has LOGICALREF 2 but NR 5.
        BaseRepository("M_WAREHOUSE").bulkInsert(
            { { { "LOGICALREF", 1 }, { "NR", 3 }, { "NAME", "Merkez" } }, { { "LOGICALREF", 2 }, { "NR", 5 }, { "NAME", "Şube" } } });
        // The first query is refused, to see the page before it has had a success.
        m_o->servis->sonucVer(envanterYolu, 0, QVariant());
        RaporMalzemeEnvanterPage p;
        QTRY_COMPARE(m_o->istekler(envanterYolu).size(), 1);
        QCOMPARE(sonForm(envanterYolu), (QMap<QString, QString> { { "aranan", "" }, { "depoNR", "-1" } }));
        // Lets the refusal be handled; the count above is reached as soon as the request arrives.
        QTest::qWait(50);
        // Until a query succeeds only "all" is offered.
        QCOMPARE(kutuMetinleri(p.depoKutusu()), QStringList { "Tümü" });
        m_o->servis->sonucVer(envanterYolu, 1,
            satirlar({ { { "SATINALMA_TUTAR", 10.5 } }, { { "SATINALMA_TUTAR", 4.5 } }, { { "URUN_KODU", "X" } } }));
        p.raporGetir();
        QTRY_COMPARE(p.tablo()->dataSource().size(), 3);
        QCOMPARE(p.toplamEtiketi()->text(), QString("Toplam S.A.: 15,00 "));
        QCOMPARE(kutuMetinleri(p.depoKutusu()), (QStringList { "Tümü", "Merkez", "Şube" }));
        // Index 2 is "Şube", after "Tümü" and "Merkez". The choice is sent when the drawer's check
        // is clicked.
        p.depoKutusu()->setCurrentIndex(2);
        p.cerceve()->cerceve()->cekmece()->findChild<QToolButton *>("filtreTamam")->click();
        QTRY_COMPARE(m_o->istekler(envanterYolu).size(), 3);
        QCOMPARE(sonForm(envanterYolu).value("depoNR"), QString("5"));
        // The choice outlives the reload of the list.
        QTRY_COMPARE(p.depoKutusu()->currentText(), QString("Şube"));
        // Going back to the first entry must send "-1" again and not the earlier 5.
        p.depoKutusu()->setCurrentIndex(0);
        p.raporGetir();
        QTRY_COMPARE(m_o->istekler(envanterYolu).size(), 4);
        QCOMPARE(sonForm(envanterYolu).value("depoNR"), QString("-1"));
    }

    void ekstre()
    {
        m_o->servis->sonucVer(ekstreYolu, 1, satirlar({ { { "ITMSC_NAME", "ilk" } } }));
        RaporMalzemeEkstresiPage p;
        QTRY_COMPARE(p.tablo()->dataSource().size(), 1);
        // With no item chosen the form still goes out, with "-1" as the code.
        QCOMPARE(sonForm(ekstreYolu), (QMap<QString, QString> { { "itemCode", "-1" } }));
        QCOMPARE(p.urunSatiri()->text(), QString("Ürün Seçilmemiş"));
        // One choice is queued for two clicks: the first takes it, and the second finds the list
        // empty and so acts as a cancel.
        m_secimler << QVariantMap { { "LOGICALREF", 9 }, { "CODE", "C9" }, { "NAME", "Vida" } };
        p.urunKutusu()->click();
        QTRY_COMPARE(p.urunSatiri()->text(), QString("Vida"));
        QCOMPARE(p.urunKutusu()->text(), QString("Vida"));
        QCOMPARE(m_acilan.last().first, QString("StokListePage"));
        QCOMPARE(m_acilan.last().second.value("sayfaModu").toInt(), 1);
        // A pick alone does not query; a cancelled one keeps the item.
        QTest::qWait(50);
        QCOMPARE(m_o->istekler(ekstreYolu).size(), 1);
        p.urunKutusu()->click();
        QTRY_COMPARE(m_acilan.size(), 2);
        // The opening is noted before its empty result returns to the page, so a short pause
        // precedes the check that the name is unchanged.
        QTest::qWait(20);
        QCOMPARE(p.urunSatiri()->text(), QString("Vida"));
        m_o->servis->sonucVer(ekstreYolu, 1, satirlar({ { { "ITMSC_NAME", "a" } }, { { "ITMSC_NAME", "b" } } }));
        p.cerceve()->cerceve()->cekmece()->findChild<QToolButton *>("filtreTamam")->click();
        QTRY_COMPARE(p.tablo()->dataSource().size(), 2);
        // The item is sent by its CODE, "C9", not by its LOGICALREF, 9.
        QCOMPARE(sonForm(ekstreYolu).value("itemCode"), QString("C9"));
    }

    void urunRaporuAcilisi_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<int>("sutun");
        QTest::addColumn<bool>("tik");
        // Report 0 has six columns and a box for the totals; report 1 has eight columns and no
        // such box, because its total fields are on from the start.
        QTest::newRow("unsold") << 0 << "Satılmayan Ürünler" << 6 << true;
        QTest::newRow("best-selling") << 1 << "En Çok Satan Ürünler" << 8 << false;
    }
    void urunRaporuAcilisi()
    {
        QFETCH(int, tur);
        m_o->servis->sonucVer(urunYolu, 1, satirlar({ { { "ITEM_CODE", "A" } } }));
        MalzemeRaporlariPage p(tur);
        QTRY_COMPARE(p.tablo()->dataSource().size(), 1);
        const auto f = sonForm(urunYolu);
        // keys() of a QMap is sorted, so the order here is alphabetical. It also shows that no
        // search text is sent.
        QCOMPARE(f.keys(), (QStringList { "tarih1", "tarih2", "tur" }));
        QCOMPARE(f.value("tur"), QString::number(tur));
        QTEST(p.state().baslik, "baslik");
        // The columns are read from the table's state, so it is initialised here before they are
        // counted.
        p.tablo()->initState();
        QTEST(int(p.tablo()->state().columns.size()), "sutun");
        QTEST(p.toplamKutusu() != nullptr, "tik");
        QCOMPARE(p.state().toplamAlanlariGoster, tur == 1);
    }

    void urunRaporuTarihleri()
    {
        const QDateTime simdi(QDate(2024, 4, 14), QTime(10, 20, 30, 456));
        KavTarih t = KavTarih::from(simdi);
        // The microseconds are set apart from the QDateTime, which stops at milliseconds: 456 and
        // 789 together give .456789.
        t.mikro = 789;
        m_o->servis->sonucVer(urunYolu, 1, satirlar({}));
        MalzemeRaporlariPageState s(0, t);
        QVERIFY(bekle(s.malzemeRaporuGetir()));
        // The range starts 30 days back, not one month: 14 April less 30 days is 15 March, where a
        // month would give 14 March.
        QCOMPARE(sonForm(urunYolu).value("tarih1"), QString("2024-03-15 10:20:30.456789"));
        QCOMPARE(sonForm(urunYolu).value("tarih2"), QString("2024-04-14 10:20:30.456789"));
        // true changes the start and false the end. A picked date has no time of day, so it goes
        // out as midnight with three decimals.
        s.tarihDegisti(true, QDate(2024, 3, 15));
        // Day 32 of month 13 cannot be read, so the end keeps its earlier value.
        s.tarihDegisti(false, QString("32.13.2024"));
        s.aranan = "vida";
        QVERIFY(bekle(s.malzemeRaporuGetir()));
        // The search text set above does not appear in the form; the full map would fail if it
        // did.
        QCOMPARE(sonForm(urunYolu),
            (QMap<QString, QString> { { "tarih1", "2024-03-15 00:00:00.000" }, { "tarih2", "2024-04-14 10:20:30.456789" },
                { "tur", "0" } }));
    }

    void urunRaporuCevaplari()
    {
        m_o->servis->sonucVer(urunYolu, 1, satirlar({ { { "ITEM_CODE", "A" } }, { { "ITEM_CODE", "B" } } }));
        MalzemeRaporlariPageState s(1);
        QVERIFY(bekle(s.malzemeRaporuGetir()));
        QCOMPARE(s.satirlar.size(), 2);
        // A dropped connection keeps the rows.
        m_o->servis->arizaEkle(FakeService::Ariza::BaglantiKes);
        QVERIFY(!bekle(s.malzemeRaporuGetir()));
        QCOMPARE(s.satirlar.size(), 2);
        // An answer without a payload empties them.
        m_o->servis->sonucVer(urunYolu, 1, QVariant());
        // Code 1 with no payload still counts as a success, so the fetch returns true.
        QVERIFY(bekle(s.malzemeRaporuGetir()));
        QVERIFY(s.satirlar.isEmpty());
    }

    void kapaninca()
    {
        m_o->servis->isleyici(ekstreYolu, [](const FakeService::Istek &) {
            // The answer is given as raw JSON with an empty list, held back for 300 ms.
            FakeService::Cevap c = FakeService::json("{\"Sonuc\":1,\"SonucJSON\":[]}");
            c.gecikmeMs = 300;
            return c;
        });
        auto *p = new RaporMalzemeEkstresiPage;
        // The request must be out before the page is deleted, or no answer would be pending.
        QTRY_COMPARE(m_o->istekler(ekstreYolu).size(), 1);
        delete p;
        // Waits past the 300 ms delay, so the answer falls due after the deletion but before
        // cleanup drops the service.
        QTest::qWait(500);
    }
};

KAV_TEST(MalzemeRaporlariTest)
#include "tst_MalzemeRaporlariTest.moc"
