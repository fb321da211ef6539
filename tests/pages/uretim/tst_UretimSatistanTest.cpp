/*
 * Exercises production from one day's sales at two levels: UretimSatistanPageState on its own, and
 * UretimSatistanPage with its widgets. Rows are either built by hand or returned by a fake
 * service, then go through selection and quantity edits into emirler(), which turns ticked recipes
 * into orders. kaydet() asks for confirmation, posts those orders and reloads the sales. The tests
 * read the result from the requests the fake service recorded, the dialogs KwBetik answered and
 * the snack bar text. Service answers and dialog replies have to be set up before the call that
 * consumes them.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSayiAlani.h"
#include "UretimTestOrtami.h"
#include "uretim_satistan/UretimSatistanPage.h"
#include "uretim_satistan/UretimSatistanPageState.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QToolButton>

// Production from what was sold on one day: the orders of the ticked recipes, the run one
// after another, and what is shown afterwards.
class UretimSatistanTest : public QObject
{
    Q_OBJECT
private:
    // Rebuilt by init() and dropped by cleanup() around each test function and each data row, so
    // recorded requests and prepared answers don't carry over and request counts start from zero.
    std::unique_ptr<UretimTestOrtami> m_o;

    // UINFO1 and UINFO2 are the two sides of the unit conversion: order quantity = sold quantity *
    // UINFO2 / UINFO1. They are QVariant so that a row can also carry a missing factor. Recipes
    // start ticked unless secili is false, and the name "R7" for ref 7 is what the lists of failed
    // recipes show.
    static QVariantMap recete(qint64 ref, QVariant uinfo1, QVariant uinfo2, bool secili = true)
    {
        return { { "BOMREF", ref }, { "BOMNAME", QString("R%1").arg(ref) }, { "BOMCODE", "K" }, { "UINFO1", uinfo1 },
            { "UINFO2", uinfo2 }, { "SELECTED", secili } };
    }
    static QVariantMap satir(const char *ad, double miktar, const QVariantList &receteler)
    {
        return { { "NAME", ad }, { "MIKTAR", miktar }, { "RECETE_BASLIK", receteler } };
    }
    QList<FakeService::Istek> uretimler() const { return m_o->istekler("/Belge/UretimFisiOlustur"); }
    // The run answers from the list in turn (1 yes, anything else no).
    void uretimCevaplari(QList<int> kodlar)
    {
        // Held through a shared pointer because the lambda's call operator is const: it can still
        // take answers off the list, and copies of the handler would share one position. Once the
        // list is empty, further orders are accepted with 1.
        auto sira = std::make_shared<QList<int>>(std::move(kodlar));
        m_o->servis->isleyici(UretimTestOrtami::yol("/Belge/UretimFisiOlustur"), [sira](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = sira->isEmpty() ? 1 : sira->takeFirst();
            return FakeService::sonuc(s);
        });
    }

private Q_SLOTS:
    // The expected messages below are Turkish, so that language file has to be loaded first.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<UretimTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    // Each ticked recipe is one order, the sold quantity in the recipe's unit.
    void emirler_data()
    {
        QTest::addColumn<QList<QVariantMap>>("satirlar");
        QTest::addColumn<QList<double>>("miktarlar");
        QTest::addColumn<QList<qint64>>("receteler");
        QTest::addColumn<QStringList>("gecersiz");
        // 10 sold * 12 / 1 = 120.
        QTest::newRow("dozen") << QList<QVariantMap> { satir("A", 10, { recete(7, 1, 12) }) } << QList<double> { 120 }
                               << QList<qint64> { 7 } << QStringList();
        // Both recipes use the row's full sold quantity, which is not split between them: 6 * 1 /
        // 2 = 3 and 6 * 3 / 1 = 18.
        QTest::newRow("two recipes")
            << QList<QVariantMap> { satir("A", 6, { recete(7, 2, 1), recete(8, 1, 3) }) } << QList<double> { 3, 18 }
            << QList<qint64> { 7, 8 } << QStringList();
        QTest::newRow("only marks count")
            << QList<QVariantMap> { satir("A", 4, { recete(7, 1, 1, false) }), satir("B", 5, { recete(9, 1, 1) }) }
            << QList<double> { 5 } << QList<qint64> { 9 } << QStringList();
        QTest::newRow("nothing ticked") << QList<QVariantMap> { satir("A", 4, { recete(7, 1, 1, false) }) }
                                        << QList<double>() << QList<qint64>() << QStringList();
        // A zero or missing UINFO1 would mean dividing by nothing, so those recipes yield no order
        // and are reported as "product - recipe". The sound one in the same row still counts: 4 *
        // 2 / 4 = 2.
        QTest::newRow("no unit factor")
            << QList<QVariantMap> { satir("A", 4, { recete(7, 0, 2), recete(8, QVariant(), 2), recete(9, 4, 2) }) }
            << QList<double> { 2 } << QList<qint64> { 9 } << QStringList { "A - R7", "A - R8" };
    }
    void emirler()
    {
        QFETCH(QList<QVariantMap>, satirlar);
        QStringList gecersiz;
        // The second argument collects the recipes that can't be converted; callers that don't
        // need them leave it out.
        const QList<SatisUretimEmri> l = UretimSatistanPageState::emirler(satirlar, &gecersiz);
        QList<double> miktarlar;
        QList<qint64> receteler;
        for (const SatisUretimEmri &e : l) {
            miktarlar << e.miktar;
            receteler << e.receteRef;
        }
        QTEST(miktarlar, "miktarlar");
        QTEST(receteler, "receteler");
        QTEST(gecersiz, "gecersiz");
    }

    void secim()
    {
        UretimSatistanPageState s;
        s.satirlar = { satir("A", 1, { recete(1, 1, 1, false), recete(2, 1, 1, false) }),
            satir("B", 1, { recete(3, 1, 1, false) }) };
        // Ticking a product ticks both its recipes; unticking one of them afterwards leaves the
        // other alone.
        s.satirSec(0, true);
        QCOMPARE(UretimSatistanPageState::emirler(s.satirlar).size(), 2);
        s.receteSec(0, 1, false);
        QCOMPARE(UretimSatistanPageState::emirler(s.satirlar).size(), 1);
        // The first call ticks all three recipes, including those not yet ticked, and the next
        // call clears them all.
        s.tumunuSec();
        QCOMPARE(UretimSatistanPageState::emirler(s.satirlar).size(), 3);
        s.tumunuSec();
        QVERIFY(UretimSatistanPageState::emirler(s.satirlar).isEmpty());
        s.miktarDegistir(1, 2.5);
        // Zero is ignored rather than stored, so the 2.5 set just before remains.
        s.miktarDegistir(1, 0);
        QCOMPARE(s.satirlar.at(1).value("MIKTAR").toDouble(), 2.5);
    }

    // The day is asked for at midnight; every load clears the marks.
    void yukleme()
    {
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Malzeme/SatisReceteGetir"), 1,
            QVariantList { QVariantMap { { "NAME", "A" }, { "MIKTAR", 3 },
                { "RECETE_BASLIK", QVariantList { QVariantMap { { "BOMREF", 4 }, { "SELECTED", true } } } } } });
        UretimSatistanPageState s;
        bekle(s.satisReceteleriGetir());
        const QString gun = QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00.000";
        const auto i = m_o->istekler("/Malzeme/SatisReceteGetir").last();
        QCOMPARE(i.form.value("tarih1"), gun);
        QCOMPARE(i.form.value("tarih2"), gun);
        QCOMPARE(i.form.value("depoNr"), QString("-1"));
        QCOMPARE(s.satirlar.size(), 1);
        QVERIFY(UretimSatistanPageState::emirler(s.satirlar).isEmpty());
        // a failed load leaves the rows shown
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Malzeme/SatisReceteGetir"), 99, "hata");
        // The search is still sent with its text, but result 99 is a failure, so the row from the
        // first load must survive it.
        bekle(s.ara("x"));
        QCOMPARE(s.satirlar.size(), 1);
        QCOMPARE(m_o->istekler("/Malzeme/SatisReceteGetir").last().form.value("aranan"), QString("x"));
    }

    // The sold quantity is a number field: 0, a minus, junk or an emptied field never reach
    // production; the last good quantity stays and a grouped number reads whole.
    void miktarAlani_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("miktar");
        QTest::newRow("zero") << "0" << 3.0;
        // the minus never gets in: only the digit does
        QTest::newRow("minus") << "-4" << 4.0;
        QTest::newRow("junk") << "abc" << 3.0;
        QTest::newRow("junk after a number") << "12a" << 12.0;
        // Delete has already cleared the field and no key follows, so the state must keep the 3 it
        // was loaded with.
        QTest::newRow("emptied") << "" << 3.0;
        // Turkish notation: the dot groups thousands and the comma starts the decimals.
        QTest::newRow("grouped") << "1.500,5" << 1500.5;
    }
    void miktarAlani()
    {
        QFETCH(QString, yazilan);
        QFETCH(double, miktar);
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Malzeme/SatisReceteGetir"), 1,
            QVariantList { satir("A", 3, { recete(4, 1, 1) }) });
        UretimSatistanPage sayfa;
        KwSayiAlani *alan = nullptr;
        // The rows arrive asynchronously after the page is built, so the field has to be waited
        // for.
        QTRY_VERIFY((alan = sayfa.findChild<KwSayiAlani *>("miktarAlani")));
        QCOMPARE(alan->satir()->text(), QString("3"));
        alan->satir()->selectAll();
        QTest::keyClick(alan->satir(), Qt::Key_Delete);
        QTest::keyClicks(alan->satir(), yazilan);
        QCOMPARE(sayfa.state()->satirlar.first().value("MIKTAR").toDouble(), miktar);
        // Loading cleared the mark, so without this there would be no order to check. The recipe's
        // factors are 1 and 1, which makes the order quantity equal to the field's.
        sayfa.state()->satirSec(0, true);
        const QList<SatisUretimEmri> l = UretimSatistanPageState::emirler(sayfa.state()->satirlar);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().miktar, miktar);
    }

    // Ticking a recipe leaves its product open; a tap on the quantity field takes its text whole.
    void acikUrunKalir()
    {
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Malzeme/SatisReceteGetir"), 1,
            QVariantList { satir("A", 3, { recete(4, 1, 1, false), recete(5, 1, 1, false) }), satir("B", 2, { recete(6, 1, 1, false) }) });
        UretimSatistanPage sayfa;
        // isVisible() is true only when the ancestors are shown too, so the visibility checks
        // below need the page on screen.
        sayfa.show();
        QTRY_COMPARE(sayfa.findChildren<QToolButton *>("acKapa").size(), 2);
        sayfa.findChildren<QToolButton *>("acKapa").first()->click();
        QCheckBox *r = nullptr;
        // value(0) gives null while no checkbox exists, and the && then stops before isVisible()
        // is called.
        QTRY_VERIFY((r = sayfa.findChildren<QCheckBox *>("receteSecimi").value(0)) && r->isVisible());
        r->click();
        QTRY_VERIFY(sayfa.state()->satirlar.first().value("RECETE_BASLIK").toList().first().toMap().value("SELECTED").toBool());
        // the redraw has come and gone: A is still open, B still closed
        QTRY_VERIFY(sayfa.findChildren<QCheckBox *>("receteSecimi").value(0) != r);
        // Fetched again because the redraw replaced the checkboxes; r is only compared by address
        // after that. The first two belong to A, the third to B.
        const QList<QCheckBox *> receteler = sayfa.findChildren<QCheckBox *>("receteSecimi");
        QCOMPARE(receteler.size(), 3);
        QVERIFY(receteler.at(0)->isVisible());
        QVERIFY(receteler.at(0)->isChecked());
        QVERIFY(receteler.at(1)->isVisible());
        QVERIFY(!receteler.at(2)->isVisible());
        KwSayiAlani *alan = sayfa.findChildren<KwSayiAlani *>("miktarAlani").first();
        QTest::mouseClick(alan->satir(), Qt::LeftButton);
        QTRY_COMPARE(alan->satir()->selectedText(), QString("3"));
    }

    // Another day chosen while the first day's sales still load: the older, slower answer
    // never puts that day's quantities under the new day, where they would be produced.
    void eskiGunYeniGunuEzmez()
    {
        const QString dun = QDate::currentDate().addDays(-1).toString("yyyy-MM-dd") + " 00:00:00.000";
        // Yesterday's request is answered at once with 7, and a request for another day only after
        // a delay of 800 with 50, so the request sent first is answered last.
        m_o->servis->isleyici(UretimTestOrtami::yol("/Malzeme/SatisReceteGetir"), [dun](const FakeService::Istek &i) {
            const bool eski = i.form.value("tarih1") != dun;
            return FakeService::sonuc(1, QVariantList { satir(eski ? "Bugun" : "Dun", eski ? 50 : 7, { recete(4, 1, 1) }) },
                eski ? 800 : 0);
        });
        UretimSatistanPageState s;
        // The task starts running when called, so the request for today is already on its way
        // before the filter changes.
        QCoro::Task<void> ilk = s.satisReceteleriGetir();
        s.filtre.insert("tarih", QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
        bekle(s.satisReceteleriGetir());
        // The late answer has to be awaited as well; checking earlier would pass before it had a
        // chance to overwrite the rows.
        bekle(std::move(ilk));
        QCOMPARE(s.satirlar.size(), 1);
        QCOMPARE(s.satirlar.first().value("NAME").toString(), QString("Dun"));
        QCOMPARE(s.satirlar.first().value("MIKTAR").toDouble(), 7.0);
    }

    void reddedilenSoru()
    {
        KwBetik betik;
        betik.onay(false);
        UretimSatistanPageState s;
        s.satirlar = { satir("A", 1, { recete(1, 1, 1), recete(2, 1, 1), recete(3, 1, 1) }) };
        bekle(s.kaydet());
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QVERIFY(uretimler().isEmpty());
        // nothing ticked: no question at all
        s.tumunuSec();
        // Two calls although every recipe starts ticked: as in secim(), the first ticks everything
        // and the second clears it.
        s.tumunuSec();
        bekle(s.kaydet());
        QCOMPARE(betik.sorulanlar.size(), 1);
    }

    // Every order goes one after another with a generated slip number and the company's
    // warehouses; a fully accepted run says so and reloads.
    void calisma()
    {
        UretimTestOrtami::uretimAyari({ { "HAMMADDE_DEPOSU", 4 }, { "URETIMDEN_GIRIS_DEPOSU", 6 } });
        KwBetik betik;
        betik.onay(true);
        UretimSatistanPageState s;
        s.satirlar = { satir("A", 10, { recete(7, 1, 12) }), satir("B", 2, { recete(8, 2, 1), recete(9, 1, 1) }) };
        // One second of slack keeps a timestamp taken right at the start of the run from comparing
        // as earlier.
        const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
        bekle(s.kaydet());
        const auto l = uretimler();
        QCOMPARE(l.size(), 3);
        QStringList refler, miktarlar;
        for (const auto &i : l) {
            refler << i.form.value("master_ref");
            miktarlar << i.form.value("miktar");
            QVERIFY(!i.form.value("belge_no").isEmpty());
            QVERIFY(i.form.value("belge_no").size() <= 15);
            QCOMPARE(i.form.value("kaynakDepo"), QString("4"));
            QCOMPARE(i.form.value("hedefDepo"), QString("6"));
            QCOMPARE(i.form.value("tersIslem"), QString("0"));
            QVERIFY(QDateTime::fromString(i.form.value("tarih"), "yyyy-MM-dd HH:mm:ss.zzz") >= once);
        }
        QCOMPARE(refler, QStringList({ "7", "8", "9" }));
        // Quantities are posted with a decimal comma and eight decimals: 10 * 12 / 1, 2 * 1 / 2
        // and 2 * 1 / 1.
        QCOMPARE(miktarlar, QStringList({ "120,00000000", "1,00000000", "2,00000000" }));
        QCOMPARE(gorunenSnack(), QString("Bilgi|İşlem başarıyla tamamlandı."));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        // The state was filled by hand, so this single request is the reload after the run. No
        // rows were prepared for it, which is why the list ends up empty.
        QCOMPARE(m_o->istekler("/Malzeme/SatisReceteGetir").size(), 1);
        QVERIFY(s.satirlar.isEmpty());
    }

    // A refusal does not stop the run; the refused and the unmakeable are named at the end.
    void reddedilenUretim()
    {
        // Recipe 3 has a zero factor and is never posted, so the answers fall on recipes 1, 2 and
        // 4, and only recipe 2 is refused.
        uretimCevaplari({ 1, 2, 1 });
        KwBetik betik;
        // The first yes starts the run, the second closes the closing message that names the
        // failures.
        betik.onay(true).onay(true);
        UretimSatistanPageState s;
        s.satirlar = { satir("A", 1, { recete(1, 1, 1) }), satir("B", 1, { recete(2, 1, 1), recete(3, 0, 1) }),
            satir("C", 1, { recete(4, 1, 1) }) };
        bekle(s.kaydet());
        QCOMPARE(uretimler().size(), 3);
        // R3 comes first because unconvertible recipes are collected while the orders are built,
        // before a refusal can be added.
        QCOMPARE(s.yapilamayanlar, QStringList({ "B - R3", "B - R2" }));
        QCOMPARE(betik.sorulanlar, QStringList({ "showAlert: Uyarı", "showAlert: Uyarı" }));
        QCOMPARE(gorunenSnack(), QString());
        QVERIFY(UretimSatistanPageState::hataMetni({ "B", "C" })
                    .endsWith(QString("meydana geldi\r\nB\r\nC")));
    }

    void kapatilanSayfa()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 200;
        KwBetik betik;
        betik.onay(true);
        auto *s = new UretimSatistanPageState;
        s->satirlar = { satir("A", 1, { recete(1, 1, 1), recete(2, 1, 1) }) };
        // Not awaited, so the run is still in progress when the state is deleted on the next line.
        // Of the two orders only the first may be posted; the wait of 400 outlasts the 200 ms
        // delay, leaving time for a wrong second request to show up.
        s->kaydet();
        delete s;
        QTRY_COMPARE(uretimler().size(), 1);
        QTest::qWait(400); // the slow answer reaches the freed state
        QCOMPARE(uretimler().size(), 1);
    }
};

// The moc output is included after the class because a Q_OBJECT class declared in a .cpp file
// needs its generated code in the same translation unit.
KAV_TEST(UretimSatistanTest)
#include "tst_UretimSatistanTest.moc"
