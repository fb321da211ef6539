/*
 * Drives the cash report page against a scripted service and checks both directions: the form
 * fields it sends and the balances, rows and error bar it shows. An environment object, rebuilt in
 * init and dropped in cleanup, holds the prepared answers and the record of requests, so the
 * counts start from zero in each test. Answers for the opening requests must be set before the
 * page is created. The filter tests keep the task from filtreAc, act on the open dialog and await
 * the task after closing it.
 */
#include "BaseRepository.h"
#include "KasaRaporlariPage.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "KwDropdownButtonFormField.h"
#include "KwSearchBar.h"
#include "KwTestYardimcisi.h"
#include "RaporTestOrtami.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

const QString bakiyeYolu = QStringLiteral("/api/Tanimlamalar/KasaBakiye");
const QString hareketYolu = QStringLiteral("/api/Raporlar/KasaHareketleri");

// Two cash boxes: the first has both amounts, the second has neither, so the page also meets a row
// without Balance_Type1 and Balance_Type2.
QVariantList bakiyeler()
{
    return { QVariantMap { { "LOGICALREF", 3 }, { "NAME", "Merkez Kasa" }, { "KSCARD_NAME", "Merkez" },
                 { "Balance_Type1", 1250 }, { "Balance_Type2", 0 } },
        QVariantMap { { "LOGICALREF", 8 }, { "NAME", "Şube Kasa" }, { "KSCARD_NAME", "Şube" } } };
}

// The rows sit under RaporListe instead of being the payload itself. The second has no AMOUNT, yet
// it must still count as a row.
QVariantMap hareketCevabi()
{
    return { { "RaporListe",
        QVariantList { QVariantMap { { "KS_CODE", "K1" }, { "AMOUNT", 100.5 } }, QVariantMap { { "KS_CODE", "K2" } } } } };
}

// Reads the entries in display order, so a comparison checks order and duplicates as well as
// content.
QStringList secenekler(KwDropdownButtonFormField *f)
{
    QStringList l;
    for (int i = 0; i < f->kutu()->count(); ++i)
        l << f->kutu()->itemText(i);
    return l;
}

void sec(KwDropdownButtonFormField *alan, const QString &metin)
{
    const int i = alan->kutu()->findText(metin);
    // A failure here returns from sec, not from the test that called it; the test is marked failed
    // but runs on with the old choice.
    QVERIFY2(i >= 0, qPrintable(metin));
    alan->kutu()->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by a user, so the
    // signal is sent by hand for code that listens to it.
    Q_EMIT alan->kutu()->activated(i);
}

// Returns the label texts in the order findChildren walks the tree. Labels repeated per cash box
// share an object name, which is why one call yields both "Merkez" and "Şube".
QStringList metinler(QWidget *w, const char *ad)
{
    QStringList l;
    for (auto *e : w->findChildren<QLabel *>(QLatin1String(ad)))
        l << e->text();
    return l;
}

} // namespace

class KasaRaporlariTest : public QObject
{
    Q_OBJECT
private:
    // Null outside a running test; the two helpers below dereference it, so they need init to have
    // run.
    std::unique_ptr<RaporTestOrtami> m_o;

    // Asks for the record afresh at each call, which lets QTRY_COMPARE see the count grow while it
    // polls.
    QList<FakeService::Istek> bakiyeIstekleri() const { return m_o->istekler(bakiyeYolu); }
    QList<FakeService::Istek> hareketIstekleri() const { return m_o->istekler(hareketYolu); }

private Q_SLOTS:
    // The expected texts in this class are Turkish, so the language has to be loaded before the
    // first page is built.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        // Code 1 is the success answer. A test that needs another result sets the same address
        // again, and the later setting counts.
        m_o->servis->sonucVer(bakiyeYolu, 1, bakiyeler());
        m_o->servis->sonucVer(hareketYolu, 1, hareketCevabi());
        // The users differ in what the salesman list depends on: 77 has a name and a salesman
        // reference, 78 a reference but no name, 79 a name but no reference.
        BaseRepository("M_USER").bulkInsert({ QVariantMap { { "ID", 77 }, { "CLIENT_NAME", "Ayşe" },
                                                   { "CLIENT_SLSMAN_REF", 31 } },
            QVariantMap { { "ID", 78 }, { "CLIENT_SLSMAN_REF", 32 } },
            QVariantMap { { "ID", 79 }, { "CLIENT_NAME", "Veli" } } });
    }
    // Qt Test runs this after a failed test too, so a failure does not leave its requests to the
    // next one.
    void cleanup() { m_o.reset(); }

    // The page is not shown here: creating it and running the event loop is enough to send both
    // requests.
    void acilistaBugunVeTumKasalar()
    {
        KasaRaporlariPage sayfa;
        QTRY_COMPARE(sayfa.findChildren<KwAdvancedTable *>().size(), 1);
        QTRY_COMPARE(metinler(&sayfa, "kasaAdi"), (QStringList { "Merkez", "Şube" }));
        // The first box gives three labels: 1250 becomes "1.250,00" with Turkish separators, then
        // comes the fixed text, then 0 as "0,00". The labels after these are not compared.
        QCOMPARE(metinler(&sayfa, "bakiyeMetni").mid(0, 3), (QStringList { "1.250,00", " - İD:", "0,00" }));
        QCOMPARE(bakiyeIstekleri().size(), 1);
        QCOMPARE(bakiyeIstekleri().first().method, QByteArray("GET"));
        QCOMPARE(hareketIstekleri().size(), 1);
        const auto form = hareketIstekleri().first().form;
        const QString bugun = QDate::currentDate().toString("yyyy-MM-dd");
        QCOMPARE(form.value("tarih1"), bugun);
        QCOMPARE(form.value("tarih2"), bugun);
        // With nothing chosen, the three selections go out as the text "-1", while the search text
        // goes out empty.
        QCOMPARE(form.value("kasa_id"), QString("-1"));
        QCOMPARE(form.value("giris_cikis"), QString("-1"));
        QCOMPARE(form.value("satis_personel_id"), QString("-1"));
        QCOMPARE(form.value("aranan"), QString(""));
        QCOMPARE(sayfa.findChild<KwAdvancedTable *>()->dataSource().size(), 2);
    }

    // Closing the dialog by its check or from outside keeps the choices and fetches both
    // parts again, with or without a change.
    void filtreKapaninca_data()
    {
        // The column name and type must match the QFETCH in the test of the same name.
        QTest::addColumn<bool>("onayla");
        QTest::newRow("check") << true;
        QTest::newRow("outside") << false;
    }
    void filtreKapaninca()
    {
        QFETCH(bool, onayla);
        KasaRaporlariPage sayfa;
        sayfa.show();
        // The balances must have arrived before the dialog opens, since the cash boxes it offers
        // come from them.
        QTRY_COMPARE(sayfa.state().back.kasaBakiyeleri().size(), 2);
        QTRY_COMPARE(hareketIstekleri().size(), 1);

        auto t = sayfa.filtreAc("iconFiltre");
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        auto *kasa = d->findChild<KwDropdownButtonFormField *>("KASA");
        auto *satici = d->findChild<KwDropdownButtonFormField *>("SATIS_PERSONELI");
        QVERIFY(kasa && satici);
        QCOMPARE(secenekler(kasa), (QStringList { "Kasa Seçiniz", "Merkez Kasa", "Şube Kasa" }));
        // a user who is no ERP salesman (Veli) is not offered
        QCOMPARE(secenekler(satici), (QStringList { "Tümü", "Ayşe", "" }));
        // "Merkez Kasa" has LOGICALREF 3 and "Ayşe" has CLIENT_SLSMAN_REF 31, so the next form
        // must carry "3" and "31". The user's own ID, 77, is not what is sent.
        sec(kasa, "Merkez Kasa");
        sec(satici, "Ayşe");
        if (onayla)
            d->findChild<QToolButton *>("filtreTamam")->click();
        else
            d->reject();
        bekle(std::move(t));
        // One request at opening and one at closing make two per address, so index 1 below is the
        // one the closed dialog caused.
        QTRY_COMPARE(hareketIstekleri().size(), 2);
        QTRY_COMPARE(bakiyeIstekleri().size(), 2);
        QCOMPARE(hareketIstekleri().at(1).form.value("kasa_id"), QString("3"));
        QCOMPARE(hareketIstekleri().at(1).form.value("satis_personel_id"), QString("31"));

        // Again without a change: both again, with the same choices; "Tümü" and "Kasa
        // Seçiniz" go back to -1.
        QTRY_COMPARE(sayfa.state().back.kasaBakiyeleri().size(), 2);
        // A new dialog is opened, so d and the fields in it are looked up again instead of reusing
        // pointers into the closed one.
        auto t2 = sayfa.filtreAc("iconFiltre");
        d = KwTest::acikDiyalog();
        QVERIFY(d);
        onayla ? d->findChild<QToolButton *>("filtreTamam")->click() : d->reject();
        bekle(std::move(t2));
        QTRY_COMPARE(hareketIstekleri().size(), 3);
        QTRY_COMPARE(bakiyeIstekleri().size(), 3);
        QCOMPARE(hareketIstekleri().at(2).form.value("kasa_id"), QString("3"));

        QTRY_COMPARE(sayfa.state().back.kasaBakiyeleri().size(), 2);
        auto t3 = sayfa.filtreAc("iconFiltre");
        d = KwTest::acikDiyalog();
        QVERIFY(d);
        sec(d->findChild<KwDropdownButtonFormField *>("KASA"), "Kasa Seçiniz");
        sec(d->findChild<KwDropdownButtonFormField *>("SATIS_PERSONELI"), "Tümü");
        d->reject();
        bekle(std::move(t3));
        QTRY_COMPARE(hareketIstekleri().size(), 4);
        // Choosing the first entries must overwrite the earlier 3 and 31 with an explicit "-1",
        // even though the dialog is rejected and not confirmed.
        QCOMPARE(hareketIstekleri().at(3).form.value("kasa_id"), QString("-1"));
        QCOMPARE(hareketIstekleri().at(3).form.value("satis_personel_id"), QString("-1"));
    }

    void filtreTarihleri()
    {
        KasaRaporlariPage sayfa;
        sayfa.show();
        QTRY_COMPARE(hareketIstekleri().size(), 1);
        KwBetik betik;
        // Queues two picker answers in order: 9 March 2024 for the first click, and an empty
        // value, which acts as a cancel, for the second.
        betik.tarih(QDate(2024, 3, 9)).tarih(QVariant());
        auto t = sayfa.filtreAc("iconFiltre");
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        auto *t1 = d->findChild<QToolButton *>("TARIH1");
        auto *t2 = d->findChild<QToolButton *>("TARIH2");
        QVERIFY(t1 && t2);
        QCOMPARE(t2->text(), QDate::currentDate().toString("dd.MM.yyyy"));
        t1->click();
        QTRY_COMPARE(t1->text(), QString("09.03.2024"));
        t2->click(); // cancelled
        // An empty script shows that the second picker did ask. Without this, an unchanged date
        // could just mean that nothing had opened.
        QTRY_COMPARE(betik.bekleyen(), 0);
        QCOMPARE(t2->text(), QDate::currentDate().toString("dd.MM.yyyy"));
        d->findChild<QToolButton *>("filtreTamam")->click();
        bekle(std::move(t));
        QTRY_COMPARE(hareketIstekleri().size(), 2);
        // The button shows "09.03.2024" while the form carries "2024-03-09".
        QCOMPARE(hareketIstekleri().at(1).form.value("tarih1"), QString("2024-03-09"));
        QCOMPARE(hareketIstekleri().at(1).form.value("tarih2"), QDate::currentDate().toString("yyyy-MM-dd"));
    }

    void baskaIkonDiyalogAcmaz()
    {
        KasaRaporlariPage sayfa;
        QTRY_COMPARE(hareketIstekleri().size(), 1);
        // The task can be awaited at once because no dialog has to be closed first.
        bekle(sayfa.filtreAc("iconAra"));
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
    }

    // A part that fails is said once, in the bar over the page with the service's text; the
    // other part shows as usual. With no balances the filter offers no cash box.
    void basarisizParca_data()
    {
        QTest::addColumn<bool>("bakiyeBozuk");
        QTest::newRow("balances fail") << true;
        QTest::newRow("movements fail") << false;
    }
    void basarisizParca()
    {
        QFETCH(bool, bakiyeBozuk);
        // Code 99 replaces the success that init set for one address; the other keeps its good
        // answer. This has to precede the page, which asks while it opens.
        m_o->servis->sonucVer(bakiyeBozuk ? bakiyeYolu : hareketYolu, 99, QVariant(), "hata");
        KasaRaporlariPage sayfa;
        sayfa.show();
        QTRY_VERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi"));
        // The wait above would also accept several bars, so the count is checked separately.
        QCOMPARE(sayfa.findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        QCOMPARE(sayfa.findChild<QLabel *>("yuklemeHatasiNedeni")->text(), QString("hata"));
        QVERIFY(!sayfa.findChild<QLabel *>("bekleyinMetni"));
        // The area of the failed part must not exist at all; an empty one would not pass.
        QVERIFY(!sayfa.findChild<QWidget *>(bakiyeBozuk ? "bakiyeAlani" : "hareketAlani"));
        QWidget *saglam = sayfa.findChild<QWidget *>(bakiyeBozuk ? "hareketAlani" : "bakiyeAlani");
        QVERIFY(saglam);
        if (bakiyeBozuk) {
            QCOMPARE(saglam->findChild<KwAdvancedTable *>()->dataSource().size(), 2);
            auto t = sayfa.filtreAc("iconFiltre");
            QDialog *d = KwTest::acikDiyalog();
            QVERIFY(d);
            QCOMPARE(secenekler(d->findChild<KwDropdownButtonFormField *>("KASA")), QStringList { "Kasa Seçiniz" });
            d->reject();
            bekle(std::move(t));
        } else {
            QCOMPARE(metinler(saglam, "kasaAdi"), (QStringList { "Merkez", "Şube" }));
        }
    }

    // While the balances are on their way the filter offers only "Kasa Seçiniz", even when an
    // earlier answer had cash boxes.
    void bakiyeBeklenirkenKasaYok()
    {
        KasaRaporlariPage sayfa;
        sayfa.show();
        // Lets the normal answer arrive first, so that there is an old list which could wrongly be
        // offered.
        QTRY_COMPARE(sayfa.state().back.kasaBakiyeleri().size(), 2);
        m_o->servis->isleyici(bakiyeYolu, [](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = bakiyeler();
            FakeService::Cevap c = FakeService::sonuc(s);
            // The delay leaves time to open the filter while the second balance request is still
            // unanswered.
            c.gecikmeMs = 400;
            return c;
        });
        sayfa.arama()->alan()->setText("x");
        QTest::keyClick(sayfa.arama()->alan(), Qt::Key_Return);
        QTRY_COMPARE(bakiyeIstekleri().size(), 2);
        auto t = sayfa.filtreAc("iconFiltre");
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QCOMPARE(secenekler(d->findChild<KwDropdownButtonFormField *>("KASA")), QStringList { "Kasa Seçiniz" });
        d->reject();
        bekle(std::move(t));
        // Outlasts the 400 ms delay, also for the request that closing the dialog sends, so the
        // late answers arrive while the page still exists.
        QTest::qWait(600);
    }

    // Enter keeps the text in ARANAN and fetches both parts with it; the next filter run sends it too.
    void aramaMetniGider()
    {
        KasaRaporlariPage sayfa;
        sayfa.show();
        QTRY_COMPARE(hareketIstekleri().size(), 1);
        // setText alone does not start a search; the Enter key below does.
        sayfa.arama()->alan()->setText("tahsilat");
        QTest::keyClick(sayfa.arama()->alan(), Qt::Key_Return);
        QTRY_COMPARE(hareketIstekleri().size(), 2);
        QTRY_COMPARE(bakiyeIstekleri().size(), 2);
        QCOMPARE(hareketIstekleri().at(1).form.value("aranan"), QString("tahsilat"));
        QCOMPARE(sayfa.state().filtre.value("ARANAN").toString(), QString("tahsilat"));
        QCOMPARE(sayfa.arama()->alan()->text(), QString("tahsilat"));
        auto t = sayfa.filtreAc("iconFiltre");
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        d->reject();
        bekle(std::move(t));
        QTRY_COMPARE(hareketIstekleri().size(), 3);
        QCOMPARE(hareketIstekleri().at(2).form.value("aranan"), QString("tahsilat"));
    }

    // An empty list is a success, so the table must appear with no rows.
    void bosCevapBosTablo()
    {
        m_o->servis->sonucVer(hareketYolu, 1, QVariantMap { { "RaporListe", QVariantList() } });
        KasaRaporlariPage sayfa;
        QTRY_VERIFY(sayfa.findChild<KwAdvancedTable *>());
        QCOMPARE(sayfa.findChild<KwAdvancedTable *>()->dataSource().size(), 0);
    }

    // The page goes while both answers are on their way: nothing they fill is freed early.
    void beklerkenKapanir()
    {
        // The handler copies yol because the loop's list is gone by the time a request comes in.
        for (const QString &yol : { bakiyeYolu, hareketYolu })
            m_o->servis->isleyici(yol, [yol](const FakeService::Istek &) {
                IslemSonucu s;
                s.Sonuc = 1;
                // A list and a map have no common type for the conditional operator, so both
                // branches are wrapped in QVariant.
                s.SonucJSON = yol == bakiyeYolu ? QVariant(bakiyeler()) : QVariant(hareketCevabi());
                FakeService::Cevap c = FakeService::sonuc(s);
                c.gecikmeMs = 300;
                return c;
            });
        auto *sayfa = new KasaRaporlariPage;
        // Deleting the page before a request is out would test nothing, so the test waits for it
        // first.
        QTRY_COMPARE(hareketIstekleri().size(), 1);
        delete sayfa;
        // 600 ms outlasts the 300 ms delay, so the answers fall due after the deletion but still
        // within this test.
        QTest::qWait(600);
    }
};

// Q_OBJECT stands in a .cpp file here, so the generated .moc has to be included after the class.
KAV_TEST(KasaRaporlariTest)
#include "tst_KasaRaporlariTest.moc"
