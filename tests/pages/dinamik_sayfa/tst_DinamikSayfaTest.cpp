/*
 * Checks how a dynamic page picks its destination: a system page asks the service for a table and
 * shows it in a grid, while another page, or one whose table is refused, is opened in the browser.
 * init() gives each test its own environment, fake service and recording browser opener, and
 * cleanup() takes them down. Some tests drive DinamikSayfaPageState directly and wait on ac();
 * others build the whole DinamikSayfaPage, alone or inside a navigator, and poll until the grid,
 * the request or the closing appears. Answers, delays and local rows have to be set before the
 * page is opened, because opening starts the decision.
 */
#include "BaseRepository.h"
#include "DinamikSayfaPage.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KayitBaglantiAcici.h"
#include "KurulumAyarlari.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwSnackBar.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QUrlQuery>

namespace {

const QString tabloYolu = QStringLiteral("/api/DinamikSonKullanici/GetBaseTableWithDynamicQuery");

// The second row leaves out TUTAR and TARIH, so the tests can see what a missing decimal and a
// missing datetime turn into.
QVariantMap tablo()
{
    return { { "PROPERTIES",
                 QVariantList { QVariantMap { { "Name", "CARI" }, { "TypeName", "string" } },
                     QVariantMap { { "Name", "TUTAR" }, { "TypeName", "decimal" } },
                     QVariantMap { { "Name", "TARIH" }, { "TypeName", "datetime" } } } },
        { "ITEMS",
            QVariantList { QVariantMap { { "CARI", "Ali" }, { "TUTAR", 12.5 }, { "TARIH", "2024-03-15T00:00:00" } },
                QVariantMap { { "CARI", "Veli" } } } } };
}

// The sistem flag steers the page: with 1 the table is requested, with 0 the browser is opened
// without a table request. Tests that don't call this run without a row for the page.
void yerelSayfa(qint64 id, int sistem)
{
    BaseRepository("M_DYN_PAGE").insertOrUpdate({ { "ID", id }, { "PAGE_NAME", "Anket" }, { "SISTEM_SAYFASI", sistem } });
}

} // namespace

class DinamikSayfaTest : public QObject
{
    Q_OBJECT
private:
    // init() fills these three in this order and cleanup() resets them in reverse, so the
    // environment outlives the service and the opener.
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    std::unique_ptr<KayitBaglantiAcici> m_tarayici;

    QList<FakeService::Istek> tabloIstekleri() const { return m_servis->isteklerYolu(tabloYolu); }
    // Read back from the settings at the time of the check, to be compared with the z field of the
    // browser address.
    QString erisimNo() const { return KurulumAyarlari::deger("DINAMIK_SAYFA_ERISIM_NO"); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        m_tarayici = std::make_unique<KayitBaglantiAcici>();
        // The service must exist by now, since its address is stored here and forms the start of
        // the expected browser address. The stored personnel ID 7 comes back there as client_id=7.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        KavLocalStorage().storagePersonelEkle({ { "ID", 7 }, { "AUTH_ID", 3 } });
        // Default answer for every test: status 1 with the sample table. A test that needs
        // something else calls sonucVer() again for the same path before it opens the page.
        m_servis->sonucVer(tabloYolu, 1, tablo());
    }
    void cleanup()
    {
        // The visible snack bar is reached through a static call rather than a member, so it is
        // closed here; otherwise a leftover could fail the check in tarayiciAcilamazsa() that none
        // is showing.
        if (KwSnackBar *s = KwSnackBar::gorunen())
            s->kapat();
        m_tarayici.reset();
        m_servis.reset();
        m_ortam.reset();
    }

    void sayfaId_data()
    {
        QTest::addColumn<QVariantMap>("kayit");
        QTest::addColumn<qint64>("id");
        // With both keys present PAGE_ID wins: the expected id is 5, not 9. ID counts only when
        // PAGE_ID is absent, as in the next row.
        QTest::newRow("PAGE_ID") << QVariantMap { { "PAGE_ID", 5 }, { "ID", 9 } } << qint64(5);
        QTest::newRow("ID alone") << QVariantMap { { "ID", 9 }, { "PAGE_NAME", "Anket" } } << qint64(9);
    }
    // The page id drives the check, the request and the address alike.
    void sayfaId()
    {
        QFETCH(QVariantMap, kayit);
        QFETCH(qint64, id);
        // Status 0 refuses the table, so one run yields both a table request and a browser
        // address, and the id can be checked in each.
        m_servis->sonucVer(tabloYolu, 0);
        DinamikSayfaPageState d(kayit, QString());
        QVERIFY(bekle(d.ac()));
        QCOMPARE(tabloIstekleri().first().form.value("dinamikSayfaId"), QString::number(id));
        QCOMPARE(QUrlQuery(m_tarayici->acilanlar().first()).queryItemValue("sayfa_id"), QString::number(id));
    }

    // No local row: a system page, its table asked for and shown; the browser stays shut.
    void yerelKaydiOlmayanSistemSayfasi()
    {
        DinamikSayfaPageState d({ { "PAGE_ID", 5 }, { "PAGE_NAME", "Satışlar" } }, QString());
        // ac() ends with false when the page stays to show its table and with true when the
        // browser has taken over.
        QVERIFY(!bekle(d.ac()));
        QCOMPARE(tabloIstekleri().size(), 1);
        QVERIFY(d.sistemSayfasi());
        QVERIFY(!d.yukleniyor());
        QVERIFY(m_tarayici->acilanlar().isEmpty());
        QCOMPARE(d.sutunlar().size(), 3);
        const auto satirlar = d.gosterimSatirlari();
        QCOMPARE(satirlar.size(), 2);
        QCOMPARE(satirlar[0].value("TUTAR"), QVariant(12.5));
        QCOMPARE(satirlar[0].value("TARIH"), QVariant(QDate(2024, 3, 15)));
        // The second row has neither value, so the decimal becomes 0.0 and the datetime becomes
        // 1970-01-01 instead of staying empty.
        QCOMPARE(satirlar[1].value("TUTAR"), QVariant(0.0));
        QCOMPARE(satirlar[1].value("TARIH"), QVariant(QDate(1970, 1, 1)));
    }

    // A local row flagged 1 leads to the same outcome as having no row: one table request and no
    // browser.
    void sistemSayfasiOlanYerelKayit()
    {
        yerelSayfa(5, 1);
        DinamikSayfaPageState d({ { "PAGE_ID", 5 } }, QString());
        QVERIFY(!bekle(d.ac()));
        QCOMPARE(tabloIstekleri().size(), 1);
        QVERIFY(m_tarayici->acilanlar().isEmpty());
    }

    // Not a system page: no table request, the browser gets the service's page and the screen
    // closes. From a customer the parameter is its LOGICALREF, from the home page empty.
    void tarayiciAdresi_data()
    {
        QTest::addColumn<QString>("parametre");
        QTest::addColumn<QString>("son");
        QTest::newRow("customer") << "1234" << "&parametre=1234";
        QTest::newRow("home page") << "" << "&parametre=";
    }
    void tarayiciAdresi()
    {
        QFETCH(QString, parametre);
        QFETCH(QString, son);
        yerelSayfa(5, 0);
        // Declared before the navigator, which holds a pointer to it, so it is destroyed after it.
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        // A page underneath lets the closing be measured: the depth is 2 after the second push and
        // returns to 1 once the page has closed itself.
        nav.push(new QWidget, "alt");
        // The page is made by its registered name from a map, so this also covers the keys "sayfa"
        // and "parametre". The cast gives null for a missing or different type, which the next
        // check catches.
        auto *sayfa = qobject_cast<DinamikSayfaPage *>(SayfaKayitlari::yap(
            "DinamikSayfaPage", { { "sayfa", QVariantMap { { "ID", 5 }, { "PAGE_NAME", "Anket" } } }, { "parametre", parametre } }));
        QVERIFY(sayfa);
        nav.push(sayfa, "DinamikSayfaPage");
        QTRY_COMPARE(nav.derinlik(), 1);
        QVERIFY(tabloIstekleri().isEmpty());
        QCOMPARE(m_tarayici->acilanlar().size(), 1);
        const QString adres = m_tarayici->acilanlar().first().toString(QUrl::FullyEncoded);
        // Comparing the whole encoded string fixes the order of the fields too, for example
        // sayfa_id=5, z, client_id=7, parametre=1234.
        QCOMPARE(adres,
            m_servis->adres() + "/Marlune/Dyn?sayfa_id=5&z=" + erisimNo() + "&client_id=7" + son);
        // An empty parameter must still be sent as a field; for the home page row the address ends
        // in "&parametre=" rather than dropping it.
        QVERIFY(QUrlQuery(m_tarayici->acilanlar().first()).hasQueryItem("parametre"));
    }

    // A refused table sends the user to the browser page.
    void tabloHatasiTarayiciya()
    {
        m_servis->sonucVer(tabloYolu, 0);
        // There is no local row, so the page starts out as a system page; the refusal is what
        // turns sistemSayfasi() to false.
        DinamikSayfaPageState d({ { "PAGE_ID", 5 } }, QString());
        QVERIFY(bekle(d.ac()));
        QCOMPARE(tabloIstekleri().size(), 1);
        QVERIFY(!d.sistemSayfasi());
        QCOMPARE(m_tarayici->acilanlar().size(), 1);
    }

    // A browser that cannot open keeps the screen, with no message and no spinner left.
    void tarayiciAcilamazsa()
    {
        yerelSayfa(5, 0);
        // The failed attempt is still recorded in acilanlar(), which is what the test waits for
        // below.
        m_tarayici->acabilir(false);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        nav.push(new QWidget, "alt");
        KwBetik betik;
        auto *sayfa = new DinamikSayfaPage({ { "PAGE_ID", 5 } }, QString());
        // Becomes null if the page is deleted, so it is checked before the raw pointer is used
        // again.
        QPointer<DinamikSayfaPage> izle(sayfa);
        nav.push(sayfa, "DinamikSayfaPage");
        QTRY_COMPARE(m_tarayici->acilanlar().size(), 1);
        // Gives a wrong closing or a late message time to happen before its absence is checked.
        QTest::qWait(100);
        QVERIFY(izle);
        QCOMPARE(nav.derinlik(), 2);
        QVERIFY(!sayfa->findChild<QWidget *>("yukleniyor"));
        QVERIFY(!sayfa->findChild<KwAdvancedTable *>());
        QVERIFY(betik.sorulanlar.isEmpty());
        QVERIFY(!KwSnackBar::gorunen());
    }

    // The parameter is one encoded field: it cannot add or replace a field of the address.
    void parametreAlanEklemez_data()
    {
        QTest::addColumn<QString>("parametre");
        // Joined in unencoded, this value would bring a second z and a second client_id.
        QTest::newRow("fields") << "1&z=999999999&client_id=1";
        // The percent signs have to be encoded themselves; passed through as they are, the text
        // would decode to "&z=1" and not match the input.
        QTest::newRow("percent") << "%26z%3D1";
        QTest::newRow("fragment") << "12#x";
        QTest::newRow("plus and blank") << "a+b c";
    }
    void parametreAlanEklemez()
    {
        QFETCH(QString, parametre);
        const QUrl u = DinamikSayfaPageState::tarayiciAdresi("http://servis:8080", 5, "123456789", 7, parametre);
        QVERIFY(u.isValid());
        QCOMPARE(u.fragment(), QString());
        const QUrlQuery q(u);
        // Asks for all values of the field, because a lookup of a single value would hide a
        // duplicate.
        QCOMPARE(q.allQueryItemValues("z"), QStringList { "123456789" });
        QCOMPARE(q.allQueryItemValues("client_id"), QStringList { "7" });
        // Full decoding is needed to compare with the raw input, since the default form can leave
        // characters such as the percent sign encoded.
        QCOMPARE(q.allQueryItemValues("parametre", QUrl::FullyDecoded), QStringList { parametre });
        QCOMPARE(u.path(), QString("/Marlune/Dyn"));
    }

    void hucreler_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QString>("metin");
        QTest::newRow("datetime") << "datetime" << QVariant("2024-03-15T13:45:00") << "15.03.2024";
        QTest::newRow("datetime missing") << "datetime" << QVariant() << "01.01.1970";
        // Expected money texts come from Ortak::formatMoney, so the rows check that the cell uses
        // that format without fixing the format here. A missing decimal is written as zero,
        // whereas a missing string stays empty.
        QTest::newRow("decimal missing") << "decimal" << QVariant() << Ortak::formatMoney(0);
        QTest::newRow("float") << "float" << QVariant(1234.5) << Ortak::formatMoney(1234.5);
        QTest::newRow("other") << "int" << QVariant(42) << "42";
        QTest::newRow("other missing") << "string" << QVariant() << "";
    }
    void hucreler()
    {
        QFETCH(QString, tip);
        QFETCH(QVariant, deger);
        QTEST(DinamikSayfaPageState::hucreMetni(tip, deger), "metin");
    }

    // The grid: one column per property, its name as the header even when it is a language key.
    void sayfaTablosu()
    {
        // insert() replaces the sample's columns and rows under the same keys, leaving a table of
        // one column and one row.
        QVariantMap t = tablo();
        t.insert("PROPERTIES", QVariantList { QVariantMap { { "Name", "AjandaPage" }, { "TypeName", "string" } } });
        t.insert("ITEMS", QVariantList { QVariantMap { { "AjandaPage", "x" } } });
        m_servis->sonucVer(tabloYolu, 1, t);
        DinamikSayfaPage sayfa({ { "PAGE_ID", 5 }, { "PAGE_NAME", "Satışlar" } }, QString());
        // The grid is created only after the answer has arrived, so the test polls for it.
        QTRY_VERIFY(sayfa.findChild<KwAdvancedTable *>("tablo"));
        auto *grid = sayfa.findChild<KwAdvancedTable *>("tablo");
        QCOMPARE(grid->dataSource().size(), 1);
        grid->initState();
        QCOMPARE(grid->state().columns.size(), 1);
        QCOMPARE(grid->state().columns[0]->header, QString("AjandaPage"));
        QCOMPARE(grid->state().columns[0]->dataField, QString("AjandaPage"));
        QVERIFY(!sayfa.findChild<QWidget *>("yukleniyor"));
    }

    // The grid shows money and days as their types write them, and sorts by the number and
    // the day: 9,50 before 20,00 before 100,00; 31.12.2023 before 10.02.2024.
    void siralama_data()
    {
        QTest::addColumn<QString>("sutun");
        QTest::addColumn<QStringList>("sira");
        // The expected lists are in ascending order. As plain text the dates below would sort
        // 02.11.2024, 10.02.2024, 31.12.2023, exactly the reverse, so sorting by the displayed
        // text fails the test.
        QTest::newRow("amount") << "TUTAR"
                                << QStringList { Ortak::formatMoney(9.5), Ortak::formatMoney(20), Ortak::formatMoney(100) };
        QTest::newRow("date") << "TARIH" << QStringList { "31.12.2023", "10.02.2024", "02.11.2024" };
    }
    void siralama()
    {
        QFETCH(QString, sutun);
        QFETCH(QStringList, sira);
        QVariantMap t = tablo();
        // One amount arrives as the text "20" among numbers and must still sort between 9.5 and
        // 100.
        t.insert("ITEMS",
            QVariantList { QVariantMap { { "CARI", "A" }, { "TUTAR", 100 }, { "TARIH", "2024-11-02T00:00:00" } },
                QVariantMap { { "CARI", "B" }, { "TUTAR", 9.5 }, { "TARIH", "2024-02-10T00:00:00" } },
                QVariantMap { { "CARI", "C" }, { "TUTAR", "20" }, { "TARIH", "2023-12-31T00:00:00" } } });
        m_servis->sonucVer(tabloYolu, 1, t);
        DinamikSayfaPage sayfa({ { "PAGE_ID", 5 }, { "PAGE_NAME", "Satışlar" } }, QString());
        QTRY_VERIFY(sayfa.findChild<KwAdvancedTable *>("tablo"));
        auto *grid = sayfa.findChild<KwAdvancedTable *>("tablo");
        grid->initState();
        // The column is looked up by its field rather than by a fixed position; -1 remains if it
        // isn't there and stops the test before the model is read.
        int kolon = -1;
        for (int i = 0; i < grid->state().columns.size(); ++i)
            if (grid->state().columns[i]->dataField == sutun)
                kolon = i;
        QVERIFY(kolon >= 0);
        // Reads the displayed texts from the model from top to bottom on each call, so it reflects
        // the latest sort.
        const auto gorunen = [&] {
            QStringList l;
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                l << grid->model()->index(r, kolon).data(Qt::DisplayRole).toString();
            return l;
        };
        // the first tap sorts downwards, the second upwards
        grid->setTBSort(sutun);
        QStringList ters = sira;
        std::reverse(ters.begin(), ters.end());
        QCOMPARE(gorunen(), ters);
        grid->setTBSort(sutun);
        QCOMPARE(gorunen(), sira);
    }

    // Deletes the page while its table request is still running; the late answer must not open the
    // browser.
    void isteklerkenKapanma()
    {
        // The answer is held back for 300 ms, and the 500 ms wait after the deletion outlasts it,
        // so the answer falls due while the test is still watching.
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        auto *sayfa = new DinamikSayfaPage({ { "PAGE_ID", 5 } }, QString());
        // Waits until the request has reached the service; deleting earlier would not test a
        // request under way.
        QTRY_COMPARE(tabloIstekleri().size(), 1);
        QVERIFY(sayfa->findChild<QWidget *>("yukleniyor"));
        delete sayfa;
        QTest::qWait(500);
        QVERIFY(m_tarayici->acilanlar().isEmpty());
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the moc output has to be included after
// it.
KAV_TEST(DinamikSayfaTest)
#include "tst_DinamikSayfaTest.moc"
