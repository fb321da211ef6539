/*
 * Tests the detailed stock movement report, both its state object alone and the page built on it.
 * The state turns opening arguments into a filter, the filter into a request form, and the answer
 * into rows with ready-made cell texts and totals; the tests check each step through the fake
 * service's recorded requests. State tests pass in a fixed clock, so default dates are known. The
 * page opener is replaced by a recorder that hands back queued choices, so pickers run without a
 * window. Decimal settings and the opener are global, so init() sets them and cleanup() puts them
 * back.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwSearchBar.h"
#include "RaporCercevesi.h"
#include "RaporTestOrtami.h"
#include "SayfaKayitlari.h"
#include "StokRaporlariPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

namespace {

const QString yol = QStringLiteral("/api/Raporlar/DetayliStokHareketleri");
// The default dates come from this clock, so the expected forms can name 2024-05-20 whatever day
// the tests run.
const QDateTime simdi(QDate(2024, 5, 20), QTime(14, 30));

using Form = QMap<QString, QString>;

QVariantList satirlar(std::initializer_list<QVariantMap> l)
{
    QVariantList v;
    for (const QVariantMap &m : l)
        v << m;
    return v;
}

// An answer whose rows carry the search text they were asked with, late by `gecikme`.
FakeService::Cevap cevap(const QString &aranan, int gecikme)
{
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucJSON = satirlar({ { { "ITEM_CODE", aranan }, { "TOTAL", 10 }, { "AMOUNT", 1 } } });
    FakeService::Cevap c = FakeService::sonuc(s);
    // A delay of 0 answers without added waiting; tests give different delays to make answers
    // overtake each other.
    c.gecikmeMs = gecikme;
    return c;
}

} // namespace

class StokRaporlariTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;
    // Page name and arguments of every page the code under test tried to open, in order.
    QList<QPair<QString, QVariantMap>> m_acilan;
    // Choices the replaced opener returns, first in first out; an empty queue stands for a picker
    // closed without a choice.
    QList<QVariant> m_secimler;
    // Settings as they were before the test, put back by cleanup() because they live in a map
    // shared by the whole program.
    QVariant m_eskiOndalik, m_eskiRapor;

    QList<FakeService::Istek> istekler() const { return m_o->istekler(yol); }
    Form sonForm() const
    {
        const auto l = istekler();
        // Without this check last() would be called on an empty list, which Qt does not allow; an
        // empty form simply fails the compare.
        return l.isEmpty() ? Form() : Form(l.last().form);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        m_o->servis->sonucVer(yol, 1, QVariantList());
        // Both old values must be read before the inserts below overwrite them.
        m_eskiOndalik = Static::ayarlarJsonSistem().value("ONDALIK_HANE_SAYISI");
        m_eskiRapor = Static::ayarlarJsonSistem().value("RAPOR_ONDALIK_HANE_SAYISI");
        // The two settings differ on purpose: 2 and 3 decimals make it visible which one a text
        // was written with.
        Static::ayarlarJsonSistem().insert("ONDALIK_HANE_SAYISI", 2);
        Static::ayarlarJsonSistem().insert("RAPOR_ONDALIK_HANE_SAYISI", 3);
        m_acilan.clear();
        m_secimler.clear();
        // The lambda is a coroutine like the real opener it stands in for, so callers can await
        // it. It captures this, which is why cleanup() has to clear it.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(s, a);
            co_return m_secimler.isEmpty() ? QVariant() : m_secimler.takeFirst();
        };
    }
    void cleanup()
    {
        // Cleared first: the stored lambda points at this object and must not be called once the
        // test is over.
        SayfaKayitlari::acici() = {};
        // If a setting did not exist before, this leaves the key with an invalid value, not
        // absent.
        Static::ayarlarJsonSistem().insert("ONDALIK_HANE_SAYISI", m_eskiOndalik);
        Static::ayarlarJsonSistem().insert("RAPOR_ONDALIK_HANE_SAYISI", m_eskiRapor);
        m_o.reset();
    }

    void acilisFormu_data()
    {
        QTest::addColumn<QVariantMap>("argumanlar");
        QTest::addColumn<Form>("beklenen");
        // The full form for an opening without any narrowing. The other cases copy it and change
        // only the fields their arguments affect, so a field that moves by accident shows up in
        // all of them.
        const Form menu { { "aranan", "" }, { "specode", "" }, { "specode2", "" }, { "specode3", "" },
            { "specode4", "" }, { "specode5", "" }, { "hareketOzelKodu", "" }, { "malzemeGrupKodu", "" },
            { "tarih1", "2024-05-20" }, { "tarih2", "2024-05-20" }, { "tr_code", "-1" }, { "iptal", "0" },
            { "aktiflik", "-1" }, { "depoNr", "0" }, { "cariId", "0" }, { "satis_personel_id", "-1" },
            { "satisElemanIdList", "[]" }, { "stok_id", "-1" } };
        // An empty search text with nothing else limits the report to the clock's own day.
        QTest::newRow("report menu") << QVariantMap { { "aranan", "" } } << menu;
        Form stok = menu;
        stok.insert("aranan", "A1");
        stok.insert("tarih1", "2023-01-01");
        stok.insert("stok_id", "42");
        // Opened for one product, the report starts at 2023-01-01 and still ends today; the text
        // arrives as aramaMetni here, not as aranan.
        QTest::newRow("stock list") << QVariantMap { { "aramaMetni", "A1" }, { "stokId", 42 } } << stok;
        Form gunSonu = menu;
        gunSonu.insert("tarih1", "2024-03-01");
        gunSonu.insert("tarih2", "2024-03-31");
        gunSonu.insert("satis_personel_id", "12");
        gunSonu.insert("satisElemanIdList", "[12, 15]");
        // Given dates win over the defaults and lose their time of day: 31 March 23:59 is sent as
        // 2024-03-31. The salesman goes out twice, alone as 12 and in the list as "[12, 15]".
        QTest::newRow("day-end")
            << QVariantMap { { "aranan", "" }, { "tarih1", QDateTime(QDate(2024, 3, 1), QTime(0, 0)) },
                   { "tarih2", QDateTime(QDate(2024, 3, 31), QTime(23, 59)) }, { "satisElemani", 12 },
                   { "satisElemanlari", QVariantList { 12, 15 } } }
            << gunSonu;
        Form durum = menu;
        durum.insert("aranan", "M-7");
        durum.insert("tarih1", "2023-01-01");
        // The same argument as the report menu's, but not empty: a search text alone is enough to
        // move the start back to 2023-01-01.
        QTest::newRow("material state row") << QVariantMap { { "aranan", "M-7" } } << durum;
    }
    void acilisFormu()
    {
        QFETCH(QVariantMap, argumanlar);
        // haritadan() turns the loose argument map into the typed arguments, as for a page opened
        // by name.
        StokRaporlariPageState s(StokRaporlariPageState::Argumanlar::haritadan(argumanlar), simdi);
        QVERIFY(bekle(s.raporGetir()));
        QCOMPARE(istekler().size(), 1);
        QTEST(sonForm(), "beklenen");
        // One run raises the loading counter by exactly one.
        QCOMPARE(SayanYukleme::acilan, 1);
    }

    void yapilanHucreler_data()
    {
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<QString>("birimFiyat");
        QTest::addColumn<QString>("satirToplam");
        QTest::addColumn<QString>("karTutar");
        // Each amount is divided by TRRATE: 25 / 2.5 = 10, 250 / 2.5 = 100 and 5 / 2.5 = 2.
        QTest::newRow("rate above 1 divides")
            << QVariantMap { { "TRRATE", 2.5 }, { "LINENET", 250 }, { "PRICE", 25 }, { "KAR_TUTARI", 5 } } << "10,00"
            << "100,00" << "2,00";
        // A row without KAR_TUTARI gets "0,00", not an empty text.
        QTest::newRow("rate 1 keeps") << QVariantMap { { "TRRATE", 1 }, { "LINENET", 250 }, { "PRICE", 25 } }
                                      << "25,00" << "250,00" << "0,00";
        // A missing rate must not be taken as 0 and divided by; the amounts stay as they are.
        QTest::newRow("no rate keeps") << QVariantMap { { "LINENET", 250.5 }, { "PRICE", 25 }, { "KAR_TUTARI", 5 } }
                                       << "25,00" << "250,50" << "5,00";
    }
    void yapilanHucreler()
    {
        QFETCH(QVariantMap, satir);
        // Many rows: each one gets its texts, not only those the grid would draw.
        QVariantList rows;
        for (int i = 0; i < 500; ++i)
            rows << satir;
        m_o->servis->sonucVer(yol, 1, rows);
        StokRaporlariPageState s({}, simdi);
        QVERIFY(bekle(s.raporGetir()));
        QCOMPARE(s.satirlar.size(), 500);
        // The last of the 500 rows is the one a shortcut for visible rows would miss.
        const QVariantMap son = s.satirlar.last();
        // Two decimals are expected although the report setting is 3.
        QTEST(son.value("BIRIM_FIYAT_BILGI").toString(), "birimFiyat");
        QTEST(son.value("SATIR_TOPLAM_BILGI").toString(), "satirToplam");
        QTEST(son.value("KAR_TUTAR_BILGI").toString(), "karTutar");
    }

    void toplamlar_data()
    {
        QTest::addColumn<QVariantList>("rows");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("miktar");
        // 1000.5 + 0.25 is 1000.75, written with a dot for thousands and a comma for decimals; 2 +
        // 1.5 is 3.50. Each row lacking a field adds 0 to that sum only.
        QTest::newRow("sums, missing as 0")
            << satirlar({ { { "TOTAL", 1000.5 }, { "AMOUNT", 2 } }, { { "TOTAL", 0.25 } }, { { "AMOUNT", 1.5 } } })
            << "Toplam Tutar: 1.000,75" << "Toplam Miktar: 3,50";
        QTest::newRow("empty answer") << QVariantList() << "Toplam Tutar: 0,00" << "Toplam Miktar: 0,00";
        // When all rows share a unit its name is left out: 2 + 3 gives a plain "5,00".
        QTest::newRow("one unit")
            << satirlar({ { { "TOTAL", 10 }, { "AMOUNT", 2 }, { "BIRIM_ADI", "ADET" } },
                   { { "TOTAL", 5 }, { "AMOUNT", 3 }, { "BIRIM_ADI", "ADET" } } })
            << "Toplam Tutar: 15,00" << "Toplam Miktar: 5,00";
        // five pieces and two boxes are not seven of anything
        QTest::newRow("two units, each its own sum")
            << satirlar({ { { "TOTAL", 10 }, { "AMOUNT", 2 }, { "BIRIM_ADI", "ADET" } },
                   { { "TOTAL", 40 }, { "AMOUNT", 2 }, { "BIRIM_ADI", "KOLI" } },
                   { { "TOTAL", 5 }, { "AMOUNT", 3 }, { "BIRIM_ADI", "ADET" } } })
            << "Toplam Tutar: 55,00" << "Toplam Miktar: 5,00 ADET, 2,00 KOLI";
    }
    void toplamlar()
    {
        QFETCH(QVariantList, rows);
        // The page first takes one row with totals of 7. No data case has exactly one row, so the
        // wait for the new row count below cannot be met by the old answer.
        m_o->servis->sonucVer(yol, 1, satirlar({ { { "TOTAL", 7 }, { "AMOUNT", 7 } } }));
        StokRaporlariPage p(StokRaporlariPageState::Argumanlar::haritadan({ { "aranan", "" } }));
        QTRY_COMPARE(p.tablo()->dataSource().size(), 1);
        m_o->servis->sonucVer(yol, 1, rows);
        // The task is not awaited here; the poll on the row count below runs the event loop until
        // it is done.
        p.raporGetir();
        QTRY_COMPARE(p.tablo()->dataSource().size(), rows.size());
        // The footer uses the company's decimals, not the report's.
        QTEST(p.toplamTutarEtiketi()->text(), "tutar");
        // With mixed units the sums follow the order in which units first appear: ADET 2 + 3 = 5,
        // then KOLI 2.
        QTEST(p.toplamMiktarEtiketi()->text(), "miktar");
    }

    void eskiCevapYeniyiEzmez()
    {
        m_o->servis->isleyici(yol, [](const FakeService::Istek &i) {
            const QString a = i.form.value("aranan");
            // The answer for "eski" takes 600 ms and the other none, so the first request is
            // answered last.
            return cevap(a, a == "eski" ? 600 : 0);
        });
        StokRaporlariPageState s({}, simdi);
        s.filtre.insert("ARANAN", "eski");
        // The task is kept, not awaited, so that the second request can start while this one is
        // still open.
        auto ilk = s.raporGetir();
        s.filtre.insert("ARANAN", "yeni");
        // After this the new rows are in place, well before the old answer arrives.
        QVERIFY(bekle(s.raporGetir()));
        QCOMPARE(s.satirlar.first().value("ITEM_CODE").toString(), QString("yeni"));
        // The overtaken run reports false, and waiting for it makes sure its answer has come in
        // before the rows are checked again. The task is moved because it cannot be copied.
        QVERIFY(!bekle(std::move(ilk)));
        QCOMPARE(s.satirlar.size(), 1);
        QCOMPARE(s.satirlar.first().value("ITEM_CODE").toString(), QString("yeni"));
    }

    void basarisizCevapSatirlariKorur_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("yuk");
        QTest::newRow("service error") << 99 << QVariant();
        // Code 1 alone is not success: a map where a list belongs is treated like a service error.
        QTest::newRow("no list") << 1 << QVariant(QVariantMap { { "x", 1 } });
    }
    void basarisizCevapSatirlariKorur()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, yuk);
        // A good run comes first, so there are rows and totals that a failure could wrongly wipe.
        m_o->servis->sonucVer(yol, 1, satirlar({ { { "TOTAL", 7 }, { "AMOUNT", 2 } } }));
        StokRaporlariPageState s({}, simdi);
        QVERIFY(bekle(s.raporGetir()));
        m_o->servis->sonucVer(yol, kod, yuk, "hata");
        QVERIFY(!bekle(s.raporGetir()));
        QCOMPARE(s.satirlar.size(), 1);
        // Totals must stay with the rows they were summed from; zeroed totals over kept rows would
        // be false.
        QCOMPARE(s.toplamTutar, 7.0);
        QCOMPARE(s.toplamMiktar, 2.0);
    }

    void urunSecimi()
    {
        StokRaporlariPage p(StokRaporlariPageState::Argumanlar::haritadan({ { "aranan", "" } }));
        // The opening request has to be counted before the clicks, since each later count builds
        // on it.
        QTRY_COMPARE(istekler().size(), 1);
        auto *tile = p.findChild<QPushButton *>("urunSecimi");
        QVERIFY(tile);
        QCOMPARE(tile->text(), QString("Seçmek için tıklayınız."));
        // Queued before the click, because the opener takes its answer as soon as it is called.
        m_secimler << QVariantMap { { "LOGICALREF", 42 }, { "CODE", "A1" }, { "NAME", "Civata" }, { "AMOUNT", 1 } };
        tile->click();
        QTRY_COMPARE(istekler().size(), 2);
        // Checks how the picker was opened: the page name and the arguments for picking a single
        // product.
        QCOMPARE(m_acilan.last().first, QString("StokListePage"));
        QCOMPARE(m_acilan.last().second.value("sayfaModu").toInt(), 1);
        QCOMPARE(m_acilan.last().second.value("cokluUrunSecimi").toBool(), false);
        QCOMPARE(m_acilan.last().second.value("belgeTipi").toInt(), -1);
        // The chosen row is split up: CODE becomes the search text, LOGICALREF the stok_id, and
        // NAME the tile's text.
        QCOMPARE(sonForm().value("aranan"), QString("A1"));
        QCOMPARE(sonForm().value("stok_id"), QString("42"));
        QTRY_COMPARE(tile->text(), QString("Civata"));
        // A cancelled pick drops the product from the filter and from the tile.
        tile->click();
        // The queue is empty by now, so the opener returned an invalid value; the report is still
        // run again, without the product.
        QTRY_COMPARE(istekler().size(), 3);
        QCOMPARE(sonForm().value("aranan"), QString(""));
        QCOMPARE(sonForm().value("stok_id"), QString("-1"));
        QTRY_COMPARE(tile->text(), QString("Seçmek için tıklayınız."));
    }

    void aramaVeTarih()
    {
        StokRaporlariPageState s(StokRaporlariPageState::Argumanlar::haritadan({ { "aramaMetni", "A1" }, { "stokId", 42 } }), simdi);
        // Clearing the search text does not clear the product: stok_id remains 42.
        QVERIFY(bekle(s.ara(QString())));
        QCOMPARE(sonForm().value("aranan"), QString(""));
        QCOMPARE(sonForm().value("stok_id"), QString("42"));
        // The setter only changes the filter; no request goes out until raporGetir() below.
        s.tarihDegisti("TARIH1", QDate(2024, 2, 10));
        // Typed text that is no date leaves the date held.
        s.tarihDegisti("TARIH1", QString("31.02.2024"));
        // An empty value is ignored too, so the end date stays on the clock's day, 2024-05-20.
        s.tarihDegisti("TARIH2", QVariant());
        QVERIFY(bekle(s.raporGetir()));
        QCOMPARE(sonForm().value("tarih1"), QString("2024-02-10"));
        QCOMPARE(sonForm().value("tarih2"), QString("2024-05-20"));
    }

    void ozelKodSecimi()
    {
        StokRaporlariPageState s({}, simdi);
        QWidget baglam;
        // Two answers for two calls: a code first, then an invalid value for the picker that is
        // closed.
        m_secimler << QVariantMap { { "SPECODE", "OK1" } } << QVariant();
        QVERIFY(bekle(s.ozelKodSec(&baglam)));
        QCOMPARE(m_acilan.last().first, QString("BelgeKodTanimlariPage"));
        QCOMPARE(m_acilan.last().second.value("tur").toInt(), 5);
        QCOMPARE(m_acilan.last().second.value("varyant").toInt(), 2);
        // The filter calls the first code SPECODE1, while the request sends it as "specode"
        // without a number.
        QCOMPARE(s.filtre.value("SPECODE1").toString(), QString("OK1"));
        // Closing the picker without a choice keeps the code.
        QVERIFY(!bekle(s.ozelKodSec(&baglam)));
        QCOMPARE(s.filtre.value("SPECODE1").toString(), QString("OK1"));
        QVERIFY(bekle(s.raporGetir()));
        QCOMPARE(sonForm().value("specode"), QString("OK1"));
    }

    void satisElemaniGorunumu_data()
    {
        QTest::addColumn<QVariantMap>("argumanlar");
        QTest::addColumn<bool>("cekmece");
        QTest::addColumn<int>("sutun");
        QTest::newRow("report menu") << QVariantMap { { "aranan", "" } } << true << 16;
        // A report opened for one salesman has no filter button and two columns fewer, 14 against
        // 16.
        QTest::newRow("salesman") << QVariantMap { { "aranan", "" }, { "satisElemani", 12 } } << false << 14;
    }
    void satisElemaniGorunumu()
    {
        QFETCH(QVariantMap, argumanlar);
        StokRaporlariPage p(StokRaporlariPageState::Argumanlar::haritadan(argumanlar));
        QTRY_COMPARE(istekler().size(), 1);
        QTEST(p.cerceve()->filtreButonu() != nullptr, "cekmece");
        // The column list is read from the grid's state, so the state is set up first; no window
        // is shown here.
        p.tablo()->initState();
        QTEST(int(p.tablo()->state().columns.size()), "sutun");
        // The search bar queries in either view.
        p.arama()->alan()->setText("x");
        QTest::keyClick(p.arama()->alan(), Qt::Key_Return);
        QTRY_COMPARE(istekler().size(), 2);
        QCOMPARE(sonForm().value("aranan"), QString("x"));
    }

    void kapaninca()
    {
        // The page is deleted during these 300 ms, and the wait of 500 ms at the end lets the
        // answer arrive afterwards. A crash is the only way to fail from there on.
        m_o->servis->isleyici(yol, [](const FakeService::Istek &) { return cevap("a", 300); });
        auto *p = new StokRaporlariPage(StokRaporlariPageState::Argumanlar::haritadan({ { "aranan", "" } }));
        QTRY_COMPARE(istekler().size(), 1);
        delete p;
        QTest::qWait(500);
    }

    // Closed after the answer, while the grid takes its rows off the screen's thread.
    void dolumSurerkenKapaninca()
    {
        QVariantList rows;
        // Enough rows that filling the grid takes noticeable time, so the delete can fall in the
        // middle of it.
        for (int i = 0; i < 10000; ++i)
            rows << QVariantMap { { "ITEM_CODE", QString::number(i) }, { "LINENET", i }, { "TOTAL", i }, { "AMOUNT", 1 } };
        m_o->servis->sonucVer(yol, 1, rows);
        auto *p = new StokRaporlariPage(StokRaporlariPageState::Argumanlar::haritadan({ { "aranan", "" } }));
        // The long limit is for slow machines; the poll ends as soon as all rows are in.
        QTRY_COMPARE_WITH_TIMEOUT(p->tablo()->dataSource().size(), rows.size(), 30000);
        QCOMPARE(p->toplamMiktarEtiketi()->text(), QString("Toplam Miktar: 10.000,00"));
        // The task ends when the answer is taken in, while the grid is still filling.
        bekle(p->raporGetir());
        // Guards the test itself: if the fill were already over, the delete below would prove
        // nothing.
        QVERIFY(p->tablo()->dolduruluyor());
        delete p;
        // The order matters: first the worker threads finish with the page already gone, then the
        // events they posted to this thread are delivered.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        // Deferred deletes are not covered by the plain call above and must be asked for by type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

KAV_TEST(StokRaporlariTest)
#include "tst_StokRaporlariTest.moc"
