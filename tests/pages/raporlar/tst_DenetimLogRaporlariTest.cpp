/*
 * Drives four audit and log report pages against a fake service and local tables, and checks what
 * they request, show and keep when a load fails. Before each test, init() builds a new environment
 * that holds the service and gives each report path a default answer. A test then sets its own
 * answer for a path, opens the page or its state object, waits for the request count to reach the
 * expected number, and compares rows, texts or form fields. The last test builds pages by class
 * name and reduces each to one summary string.
 */
#include "BaseRepository.h"
#include "DenetimRaporOrtak.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KonumRaporlariPage.h"
#include "KwAdvancedTable.h"
#include "KwAdvancedTableCell.h"
#include "KwDropdownButtonFormField.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "RaporCercevesi.h"
#include "RaporDegistirilenFislerPage.h"
#include "RaporPlasiyerHakedisPage.h"
#include "RaporPlasiyerTahsilatAyBazliPage.h"
#include "RaporPlasiyerZamanRaporuV2Page.h"
#include "RaporSistemLogPage.h"
#include "RaporTestOrtami.h"
#include "RaporV806LogPage.h"
#include "RestLogKayitlariPage.h"
#include "SayfaKayitlari.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

const QString fisYolu = QStringLiteral("/api/Raporlar/DegistirilenFislerRaporu");
const QString logYolu = QStringLiteral("/api/Raporlar/SistemLogRaporu");
const QString v806Yolu = QStringLiteral("/api/belge/LogKayitGetir");

// Wraps one map as a one-row list, the shape the service answers use; two calls joined with + give
// a two-row payload.
QVariantList satir(const QVariantMap &m)
{
    return { m };
}

// Ids run from 1 to adet and are repeated in the stored JSON text, quotes included, so a row can
// be recognised from either column: row 150 holds "Ret 150" in quotes. The date is the same for
// every row, so only the id tells their order.
void restLogYaz(int adet)
{
    QList<QVariantMap> l;
    for (int i = 1; i <= adet; ++i)
        l << QVariantMap { { "PK_ID", i }, { "SONUC_JSON", QString("\"Ret %1\"").arg(i) },
            { "TARIH", "2024-03-15 09:05:00.000" } };
    BaseRepository("M_REST_LOG").bulkInsert(l);
}

} // namespace

class DenetimLogRaporlariTest : public QObject
{
    Q_OBJECT
private:
    // Rebuilt before each test function and each data row, which is why tests can expect request
    // counts to start from nothing.
    std::unique_ptr<RaporTestOrtami> m_o;
    // The settings objects are static and outlive a test, so the values changed here are kept and
    // put back in cleanup().
    QVariant m_eskiOndalik;
    QVariant m_eskiSayfa;

private Q_SLOTS:
    // The expected labels are Turkish, such as "Tümü" and "Toplam Kayıt", so the language file has
    // to be loaded before any page is built.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        // Default answer is success with no rows. A test that wants rows calls sonucVer again for
        // the same path before it builds its page.
        for (const QString &y : { fisYolu, logYolu, v806Yolu })
            m_o->servis->sonucVer(y, 1, QVariantList());
        m_eskiOndalik = Static::ayarlarJsonSistem().value("ONDALIK_HANE_SAYISI");
        // Fixes two decimals for the expected amounts: 3 reads "3,00" and 12.5 reads "12,50".
        Static::ayarlarJsonSistem().insert("ONDALIK_HANE_SAYISI", 2);
        m_eskiSayfa = Static::ayarlarJson().value("LIST_AMOUNT");
    }
    void cleanup()
    {
        Static::ayarlarJsonSistem().insert("ONDALIK_HANE_SAYISI", m_eskiOndalik);
        Static::ayarlarJson().insert("LIST_AMOUNT", m_eskiSayfa);
        // Pages are locals of the test functions, or deleted inside them, so they are gone before
        // the environment they talk to is released.
        m_o.reset();
    }

    // Opening runs once; Enter runs again, with the text only in the system log's request.
    void aramaVeAcilis_data()
    {
        QTest::addColumn<bool>("sistemLogu");
        QTest::newRow("changed slips") << false;
        QTest::newRow("system log") << true;
    }
    void aramaVeAcilis()
    {
        QFETCH(bool, sistemLogu);
        const QString yol = sistemLogu ? logYolu : fisYolu;
        std::unique_ptr<RaporSayfasi> p(sistemLogu ? static_cast<RaporSayfasi *>(new RaporSistemLogPage)
                                                   : static_cast<RaporSayfasi *>(new RaporDegistirilenFislerPage));
        // Requests add up over the whole test: 1 after opening, 2 after Enter, 3 after the
        // drawer's check. Each step waits for its own total, so an extra request anywhere breaks
        // the later counts.
        QTRY_COMPARE(m_o->istekler(yol).size(), 1);
        // The columns are read from the grid's state, and the page is not shown in this test, so
        // the state is initialised by hand first.
        p->tablo()->initState();
        QCOMPARE(int(p->tablo()->state().columns.size()), 12);
        // The search icon does nothing.
        p->arama()->alan()->setText("sil");
        p->arama()->araButonu()->click();
        // A fixed wait is needed to show that nothing happens; QTRY_COMPARE would pass at once,
        // because the count is already 1.
        QTest::qWait(100);
        QCOMPARE(m_o->istekler(yol).size(), 1);
        QTest::keyClick(p->arama()->alan(), Qt::Key_Return);
        QTRY_COMPARE(m_o->istekler(yol).size(), 2);
        const auto form = m_o->istekler(yol).last().form;
        QCOMPARE(form.contains("aranan"), sistemLogu);
        if (sistemLogu)
            QCOMPARE(form.value("aranan"), QString("sil"));
        // Checking the size pins the whole field set, so a field added to or lost from the request
        // fails here even if its name is not tested.
        QCOMPARE(form.size(), sistemLogu ? 5 : 4);

        // The drawer: the user list with "Tümü" first, the module list; the check runs.
        KwListeCercevesi *c = p->cerceve()->cerceve();
        // The lookup goes through the object name of the wrapper widget to the combo box inside
        // it, so these names must stay in step with the page.
        QComboBox *kullanici = c->cekmece()->findChild<QWidget *>("kullaniciSecimi")->findChild<QComboBox *>();
        QCOMPARE(kullanici->itemText(0), QString("Tümü"));
        QCOMPARE(kullanici->currentText(), QString("Tümü"));
        QComboBox *modul = c->cekmece()->findChild<QWidget *>("modulSecimi")->findChild<QComboBox *>();
        QCOMPARE(modul->count(), 6);
        QCOMPARE(modul->itemText(5), QString("Diğer işlemler"));
        QCOMPARE(modul->itemData(5).toString(), QString("-99"));
        c->cekmeceyiAc(true);
        c->cekmece()->findChild<QToolButton *>("filtreTamam")->click();
        // The drawer must be closed as soon as the click returns, while the request it starts is
        // waited for.
        QVERIFY(!c->cekmeceAcik());
        QTRY_COMPARE(m_o->istekler(yol).size(), 3);
    }

    // A list in the payload is the rows whatever the code; anything else keeps them.
    void satirlar_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("yuk");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("refused with rows")
            << 99 << QVariant(satir({ { "ISLEM", "a" } }) + satir({ { "ISLEM", "b" } })) << 2;
        QTest::newRow("empty list") << 1 << QVariant(QVariantList()) << 0;
        QTest::newRow("no payload") << 99 << QVariant() << 1;
        QTest::newRow("a map") << 1 << QVariant(QVariantMap { { "ISLEM", "a" } }) << 1;
    }
    void satirlar()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, yuk);
        // One row is loaded first so that the final count tells the outcomes apart: 1 means the
        // old row was kept, 2 or 0 means the payload replaced it. With code 99 and two rows, the
        // result is 2.
        m_o->servis->sonucVer(logYolu, 1, satir({ { "ISLEM", "x" } }));
        RaporSistemLogPageState s;
        QVERIFY(bekle(s.init()));
        m_o->servis->sonucVer(logYolu, kod, yuk, "hata");
        bekle(s.sistemLogGetir());
        QTEST(int(s.satirlar.size()), "beklenen");
    }

    void kullanicilarOkunamazsa()
    {
        // Dropping the table before the page is built makes its user query fail. The opening run
        // must then not be sent, and the user list stays empty.
        BaseRepository("M_USER").execRawQuery("DROP TABLE M_USER");
        RaporDegistirilenFislerPage p;
        QTest::qWait(200);
        QVERIFY(m_o->istekler(fisYolu).isEmpty());
        QVERIFY(p.state().kullanicilar.isEmpty());
        // The search bar still runs the report.
        QTest::keyClick(p.arama()->alan(), Qt::Key_Return);
        QTRY_COMPARE(m_o->istekler(fisYolu).size(), 1);
    }

    void eksikTarih()
    {
        const KwCells c = RaporDegistirilenFislerPageState::sutunlar();
        QCOMPARE(KwAdvancedTableCell::build(*c.at(0), {}), QString()); // a missing date is none
        // The amount arrives as text and is still formatted as a number, with a point for
        // thousands and a comma for decimals. Columns are addressed by position, so reordering
        // them moves these checks.
        QCOMPARE(KwAdvancedTableCell::build(*c.at(7), { { "TUTAR", "1500.5" } }), QString("1.500,50"));
        QCOMPARE(KwAdvancedTableCell::build(*RaporSistemLogPageState::sutunlar().at(5), {}), QString());
    }

    void silinenSatir_data()
    {
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<QString>("miktar");
        QTest::addColumn<QString>("kisi");
        QTest::addColumn<QString>("zaman");
        QTest::newRow("full") << QVariantMap { { "STOK_ADI", "Vida" }, { "MIKTAR", 3 }, { "BIRIM_ADI", "ADET" },
            { "FIYAT", 12.5 }, { "PERSONEL", "Ahmet" }, { "CARI_UNVAN", "Çiçek Ltd" },
            { "TARIH", "2024-03-15T09:05:00" } }
                              << "3,00 ADET X 12,50"
                              << "Ahmet - Çiçek Ltd"
                              << "15.03.2024 09:05";
        // Missing numbers count as zero and missing texts as empty, but the separators stay: the
        // absent unit leaves two spaces before the X, and the absent names leave " - ". A date
        // that can't be parsed gives an empty time.
        QTest::newRow("missing values") << QVariantMap { { "TARIH", "15 Mart" } } << "0,00  X 0,00"
                                        << " - "
                                        << "";
    }
    void silinenSatir()
    {
        QFETCH(QVariantMap, satir);
        QTEST(RaporV806LogPageState::miktarSatiri(satir), "miktar");
        QTEST(RaporV806LogPageState::kisiSatiri(satir), "kisi");
        QTEST(RaporV806LogPageState::zamanMetni(satir), "zaman");
    }

    // A run of a log report that fails keeps the rows and says so once, with the service's
    // text, in the bar over the grid; the next good run takes it away.
    void basarisizCalismaBantla()
    {
        m_o->servis->sonucVer(logYolu, 1, satir({ { "FIRMA", "A" } }));
        RaporSistemLogPage p;
        QTRY_COMPARE(p.tablo()->dataSource().size(), 1);
        QVERIFY(!p.findChild<QWidget *>("yuklemeHatasi"));
        // Code 0 without a payload is a failed run; the row with "A" from the first load must
        // remain.
        m_o->servis->sonucVer(logYolu, 0, QVariant(), "Tarih aralığı çok geniş");
        bekle(p.raporGetir());
        QCOMPARE(p.tablo()->dataSource().size(), 1);
        // Counts all matches instead of finding one, so a second bar stacked on the first would be
        // noticed.
        QCOMPARE(p.findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        QCOMPARE(p.findChild<QLabel *>("yuklemeHatasiNedeni")->text(), QString("Tarih aralığı çok geniş"));
        QCOMPARE(p.findChild<QLabel *>("yuklemeHatasiKalan")->text(), QString("Gösterilen kayıtlar önceki yüklemeden."));
        m_o->servis->sonucVer(logYolu, 1, satir({ { "FIRMA", "B" } }));
        bekle(p.raporGetir());
        // findChild also finds hidden widgets, so the bar has to be out of the page's child tree
        // by the time the run ends, not merely invisible.
        QVERIFY(!p.findChild<QWidget *>("yuklemeHatasi"));
    }

    void silinenSatirSayfasi()
    {
        m_o->servis->sonucVer(v806Yolu, 1,
            satir({ { "STOK_ADI", "Vida" }, { "MIKTAR", 3 }, { "BIRIM_ADI", "ADET" }, { "FIYAT", 12.5 },
                { "PERSONEL", "Ahmet" }, { "CARI_UNVAN", "Çiçek Ltd" }, { "TARIH", "2024-03-15T09:05:00" } }));
        RaporV806LogPage p;
        QTRY_COMPARE(p.liste()->topLevelItemCount(), 1);
        // The first column joins name, quantity line and person line with newlines, in that order;
        // the time has the second column to itself.
        QCOMPARE(p.liste()->topLevelItem(0)->text(0), QString("Vida\n3,00 ADET X 12,50\nAhmet - Çiçek Ltd"));
        QCOMPARE(p.liste()->topLevelItem(0)->text(1), QString("15.03.2024 09:05"));
        // A failed search keeps the list.
        m_o->servis->sonucVer(v806Yolu, 99, QVariant(), "hata");
        p.arama()->alan()->setText("x");
        QTest::keyClick(p.arama()->alan(), Qt::Key_Return);
        QTRY_COMPARE(m_o->istekler(v806Yolu).size(), 2);
        QCOMPARE(m_o->istekler(v806Yolu).last().form.value("aranan"), QString("x"));
        // The request count can reach 2 before the page has handled the answer, so this gives the
        // failure time to arrive before the list is checked.
        QTest::qWait(100);
        QCOMPARE(p.liste()->topLevelItemCount(), 1);
    }

    // The newest page of refusals, shown in the order they were stored.
    void restLog_data()
    {
        QTest::addColumn<int>("adet");
        QTest::addColumn<int>("sayfa");
        QTest::addColumn<int>("ilk");
        QTest::addColumn<int>("son");
        // With ids 1 to 150 and a page of 100, the newest hundred are 51 to 150, and the lowest id
        // comes first in the grid.
        QTest::newRow("150 rows, pages of 100") << 150 << 100 << 51 << 150;
        QTest::newRow("3 rows") << 3 << 100 << 1 << 3;
        // Zero stands for "no row" in the expected first and last ids.
        QTest::newRow("empty") << 0 << 100 << 0 << 0;
    }
    void restLog()
    {
        QFETCH(int, adet);
        QFETCH(int, sayfa);
        // Has to be set before the page is built, because the rows are compared right after
        // construction without waiting.
        Static::ayarlarJson().insert("LIST_AMOUNT", sayfa);
        restLogYaz(adet);
        RestLogKayitlariPage p;
        const auto &rows = p.tablo()->dataSource();
        QCOMPARE(int(rows.size()), std::min(adet, sayfa));
        QTEST(rows.isEmpty() ? 0 : rows.first().value("PK_ID").toInt(), "ilk");
        QTEST(rows.isEmpty() ? 0 : rows.last().value("PK_ID").toInt(), "son");
        p.tablo()->initState();
        p.show();
        auto *toplam = p.findChild<QLabel *>("toplamKayit");
        QVERIFY(toplam);
        // The total is that of the rows loaded, not of the table: 100 when 150 are stored.
        QTRY_COMPARE(toplam->text(), QString("Toplam Kayıt : %1").arg(rows.size()));
        // The remaining checks use rows.last(), which needs at least one row.
        if (rows.isEmpty())
            return;
        const KwCells &c = p.tablo()->state().columns;
        QCOMPARE(c.size(), 2);
        QCOMPARE(c.at(0)->header, QString("Tarih"));
        QCOMPARE(c.at(0)->width.value_or(0), 200.0);
        // The stored value has a time of 09:05, but this column shows the day only.
        QCOMPARE(KwAdvancedTableCell::build(*c.at(0), rows.last()), QString("15.03.2024"));
        // The newest row is last, so its id equals adet; the JSON text is shown as stored, with
        // its quotes.
        QCOMPARE(KwAdvancedTableCell::build(*c.at(1), rows.last()), QString("\"Ret %1\"").arg(adet));
    }

    void restLogOkunamazsa()
    {
        // An unreadable table must leave an empty grid, with the page still constructed.
        BaseRepository("M_REST_LOG").execRawQuery("DROP TABLE M_REST_LOG");
        RestLogKayitlariPage p;
        QVERIFY(p.tablo()->dataSource().isEmpty());
    }

    void kapaninca_data()
    {
        QTest::addColumn<int>("sayfa");
        QTest::newRow("changed slips") << 0;
        QTest::newRow("system log") << 1;
        QTest::newRow("deleted lines") << 2;
    }
    // Closes a page while its request is still under way. Nothing is compared after the delete:
    // the test passes if the late answer arrives without touching the destroyed page.
    void kapaninca()
    {
        QFETCH(int, sayfa);
        const QString yol = sayfa == 0 ? fisYolu : sayfa == 1 ? logYolu : v806Yolu;
        m_o->servis->isleyici(yol, [](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = satir({ { "ISLEM", "a" } });
            FakeService::Cevap c = FakeService::sonuc(s);
            // The delay of 300 ms keeps the answer outstanding when the page is deleted, and the
            // 500 ms wait at the end is long enough for it to come in.
            c.gecikmeMs = 300;
            return c;
        });
        QWidget *p = sayfa == 0 ? static_cast<QWidget *>(new RaporDegistirilenFislerPage)
            : sayfa == 1        ? static_cast<QWidget *>(new RaporSistemLogPage)
                                : static_cast<QWidget *>(new RaporV806LogPage);
        QTRY_COMPARE(m_o->istekler(yol).size(), 1);
        delete p;
        QTest::qWait(500);
    }

    void kayitliSayfalar_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QVariantMap>("argumanlar");
        QTest::addColumn<QString>("ozet");
        QTest::newRow("time from the menu")
            << "RaporPlasiyerZamanRaporuV2Page" << QVariantMap { { "satisElemani", -1 } } << "zaman -1 []";
        // The first date is given and the second is an invalid QVariant, so this row also covers
        // an open end. The summary shows the date as the page's filter holds it, with slashes.
        QTest::newRow("time from the day-end")
            << "RaporPlasiyerZamanRaporuV2Page"
            << QVariantMap { { "satisElemani", 12 }, { "satisElemanlari", QVariantList { 12, 15 } },
                   { "tarih1", QDateTime(QDate(2024, 3, 1), QTime(0, 0)) }, { "tarih2", QVariant() } }
            << "zaman 12 [12,15] 2024/03/01";
        QTest::newRow("commission") << "RaporPlasiyerHakedisPage" << QVariantMap() << "hakedis";
        QTest::newRow("monthly from the menu")
            << "RaporPlasiyerTahsilatAyBazliPage" << QVariantMap() << "aylik secimli";
        QTest::newRow("monthly from the day-end")
            << "RaporPlasiyerTahsilatAyBazliPage"
            << QVariantMap { { "satisElemani", 12 }, { "satisElemanlari", QVariantList { 12, 15 } } }
            << "aylik 12 [12,15]";
        QTest::newRow("location from the day-end")
            << "KonumRaporlariPage"
            << QVariantMap { { "kullanici", 3 }, { "kullanicilar", QVariantList { 3, 4 } },
                   { "tarih1", QDateTime(QDate(2024, 3, 1), QTime(0, 0)) },
                   { "tarih2", QDateTime(QDate(2024, 3, 31), QTime(0, 0)) } }
            << "konum 3 [3,4] 2024-03-01";
        // These rows expect the object name, which is the class name with a small first letter.
        QTest::newRow("changed slips") << "RaporDegistirilenFislerPage" << QVariantMap()
                                       << "raporDegistirilenFislerPage";
        QTest::newRow("system log") << "RaporSistemLogPage" << QVariantMap() << "raporSistemLogPage";
        QTest::newRow("deleted lines") << "RaporV806LogPage" << QVariantMap() << "raporV806LogPage";
        QTest::newRow("service-call log") << "RestLogKayitlariPage" << QVariantMap() << "restLogKayitlariPage";
    }
    void kayitliSayfalar()
    {
        QFETCH(QString, sinif);
        QFETCH(QVariantMap, argumanlar);
        QVERIFY(SayfaKayitlari::kayitli(sinif));
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap(sinif, argumanlar));
        // The object name is the fallback summary; pages that take arguments, and the commission
        // page, replace it below with text built from their type or state.
        QString ozet = w->objectName();
        // The date is added only when the row passes one, so the menu row expects "zaman -1 []"
        // and the day-end row ends in 2024/03/01.
        if (auto *p = qobject_cast<RaporPlasiyerZamanRaporuV2Page *>(w.get()))
            ozet = QString("zaman %1 %2")
                       .arg(p->state().filtre.value("satisElemaniId").toString(),
                           p->state().filtre.value("satisElemanIdList").toString())
                + (argumanlar.contains("tarih1") ? " " + p->state().filtre.value("tarih1").toString() : QString());
        else if (qobject_cast<RaporPlasiyerHakedisPage *>(w.get()))
            ozet = "hakedis";
        else if (auto *p = qobject_cast<RaporPlasiyerTahsilatAyBazliPage *>(w.get()))
            ozet = p->state().secimVar() ? QString("aylik secimli")
                                         : QString("aylik %1 %2")
                                               .arg(*p->state().secilenSatisElemani)
                                               .arg(p->state().form().value("satisElemanIdList"));
        else if (auto *p = qobject_cast<KonumRaporlariPage *>(w.get()))
            ozet = QString("konum %1 %2 %3")
                       .arg(p->state().filtre.value("clientID").toLongLong())
                       .arg(DenetimRaporOrtak::sikiListe(p->state().satisElemanIdList))
                       .arg(p->state().tarih1.zaman.toString("yyyy-MM-dd"));
        QTEST(ozet, "ozet");
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output is included here, after the class it
// refers to.
KAV_TEST(DenetimLogRaporlariTest)
#include "tst_DenetimLogRaporlariTest.moc"
