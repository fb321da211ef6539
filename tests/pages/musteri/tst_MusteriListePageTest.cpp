/*
 * Drives the customer list page against a temporary environment and a fake service, and checks its
 * rows, sort orders, filters, selection modes and the pages it opens. Before a test runs, init()
 * writes four customers, three in use and one closed, and the expected codes follow from those
 * rows. Pages opened from the list do not appear: a replaced opener records name and arguments and
 * answers with m_sayfaSonucu. Dialog answers are queued in a KwBetik before the call that asks for
 * them, and bekle() waits for the coroutine to end. Permissions and settings live outside the test
 * object, so cleanup() has to take them back.
 */
#include "BaseRepository.h"
#include "BllTahsilatOdeme.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSayiAlani.h"
#include "KwSearchBar.h"
#include "M_CLCARD.h"
#include "SahteBarkodTarayici.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "V806Rotalar.h"
#include "Yetki.h"
#include "musteri_liste/MusteriListePage.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Keeps the row order, so one comparison checks both which customers are listed and how they are
// sorted.
QStringList kodlar(const QList<QVariantMap> &satirlar)
{
    QStringList s;
    for (const QVariantMap &r : satirlar)
        s << r.value("CODE").toString();
    return s;
}

// Replaces the whole stored permission record. An empty map leaves CARI_YETKI without any right,
// while BELGE_YETKI holds OP_TYPE 1 whatever is passed. An open page takes a change over at its
// next load, which is why satirGorunumu() calls getMusteriler() after writing.
void yetkiYaz(const QVariantMap &cariYetki)
{
    const QVariantMap kok { { "CARI_YETKI", cariYetki }, { "BELGE_YETKI", QVariantMap { { "OP_TYPE", 1 } } } };
    KavLocalStorage().setLocalStorageString(
        QStringLiteral("yetki"), QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT", kok } })));
}

} // namespace

class MusteriListePageTest : public QObject
{
    Q_OBJECT
private:
    // Created before m_servis and released after it in cleanup(). The declaration order gives the
    // same sequence if the object is destroyed without cleanup().
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // Filled by the opener set in init(). Entry i here and entry i of m_argumanlar belong to the
    // same opening.
    QStringList m_acilanlar;
    QList<QVariantMap> m_argumanlar;
    // The result handed back by an opened page. An invalid QVariant stands for a page that was
    // closed without giving anything.
    QVariant m_sayfaSonucu;
    bool m_vadeCevabi = true;

private Q_SLOTS:
    // Runs once before the tests. Labels and menu entries are compared by their visible text, so a
    // missing language file has to stop the class here instead of failing many tests for the same
    // reason.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    // QtTest calls this for each data row as well, so the rows of a table do not see each other's
    // sort choice, filters or recorded openings.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // The fake has to exist first, because its address is known only from the running object.
        // Pages must be built after this line to find it.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        m_acilanlar.clear();
        m_argumanlar.clear();
        m_sayfaSonucu = QVariant();
        m_vadeCevabi = true;
        // The opener is kept outside this object and captures this, so cleanup() must empty it.
        // m_sayfaSonucu is read at the time of the opening, which lets a test change the answer
        // between two openings.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilanlar << s;
            m_argumanlar << a;
            co_return m_sayfaSonucu;
        };
        yetkiYaz({});
        // The balance is DEBIT minus CREDIT: 50 for K2, 10 - 30 = -20 for K10 and 0.5 for K1. The
        // sort tests need three different balances, and the money button test needs one just below
        // 1.0. Changing a number here changes expectations in several tests.
        const BaseRepository cariler(QStringLiteral("M_CLCARD"));
        // table order: b, C, a (by LOGICALREF insertion)
        cariler.insertOrUpdate({ { "LOGICALREF", 1 }, { "CODE", "K2" }, { "DEFINITION_", "beta" }, { "ACTIVE", 0 },
                                   { "DEBIT", 50.0 }, { "CREDIT", 0.0 }, { "CITY", "Bursa" } },
            true);
        // This customer alone has a town, a location and an overdue total, which satirGorunumu()
        // looks for in its row.
        cariler.insertOrUpdate({ { "LOGICALREF", 2 }, { "CODE", "K10" }, { "DEFINITION_", "Çınar" }, { "ACTIVE", 0 },
                                   { "DEBIT", 10.0 }, { "CREDIT", 30.0 }, { "TOWN", "Nilüfer" }, { "CITY", "Bursa" },
                                   { "CLCARD_LOCATION", "40.2#29.0" }, { "PAYTOTAL", 7.5 } },
            true);
        cariler.insertOrUpdate({ { "LOGICALREF", 3 }, { "CODE", "K1" }, { "DEFINITION_", "Alfa" }, { "ACTIVE", 0 },
                                   { "DEBIT", 0.5 }, { "CARDTYPE", 1 } },
            true);
        // ACTIVE 1 marks a card out of use, so K9 must not be listed. A full list therefore has
        // three rows, not four.
        cariler.insertOrUpdate(
            { { "LOGICALREF", 4 }, { "CODE", "K9" }, { "DEFINITION_", "Kapalı" }, { "ACTIVE", 1 } }, true);
    }

    // QtTest also calls this after a failed check, so the tests need no restoring code of their
    // own. Whatever a test puts into a static setting must be removed here, or it leaks into the
    // next test.
    void cleanup()
    {
        SayfaKayitlari::acici() = {};
        BllTahsilatOdeme::uyarici() = nullptr;
        Yetki::ekleGuncelleYetkiAyarlari().clear();
        Static::ayarlarJsonSistem().remove("VADE_KONTROL_DURUMU");
        Static::ayarlarJsonSistem().remove("MUSTERI_EKRANINDA_VADE_GECEN_BAKIYE_GOSTER");
        m_servis.reset();
        m_ortam.reset();
    }

    // A fresh environment holds no saved sort choice, so the rows come in LOGICALREF order and the
    // label names the default sort.
    void acilistaKullanilanlarTabloSirasiyla()
    {
        MusteriListePage sayfa(0);
        QCOMPARE(kodlar(sayfa.state().satirlar()), (QStringList { "K2", "K10", "K1" }));
        QCOMPARE(sayfa.findChild<QLabel *>("siralamaAdi")->text(), Static::getLangData("varsayilan_siralama"));
    }

    // secim is the number the radio dialog answers with, sira the codes expected in that order.
    void siralamaSaklanir_data()
    {
        QTest::addColumn<int>("secim");
        QTest::addColumn<QStringList>("sira");
        // Balances -20, 0.5 and 50 belong to K10, K1 and K2.
        QTest::newRow("balance ascending") << 1 << QStringList { "K10", "K1", "K2" };
        QTest::newRow("balance descending") << 2 << QStringList { "K2", "K1", "K10" };
        // code units: capitals before small letters, Turkish letters after ASCII
        QTest::newRow("title a-z") << 3 << QStringList { "K1", "K2", "K10" };
        // The first letters are A (U+0041), b (U+0062) and Ç (U+00C7), so a to z gives Alfa, beta,
        // Çınar and the reverse starts with K10.
        QTest::newRow("title z-a") << 4 << QStringList { "K10", "K2", "K1" };
        // As text K1 is the beginning of K10 and comes before it, and both come before K2 because
        // 1 is below 2. Compared as numbers, K10 would be last.
        QTest::newRow("code 0-9 as text") << 5 << QStringList { "K1", "K10", "K2" };
        QTest::newRow("code 9-0 as text") << 6 << QStringList { "K2", "K10", "K1" };
    }

    // The choice is made on a page that is destroyed at the end of the inner block, so the second
    // page can know it only from storage. The search for "K" leaves all three rows in and must not
    // fall back to table order.
    void siralamaSaklanir()
    {
        QFETCH(int, secim);
        QFETCH(QStringList, sira);
        {
            MusteriListePage sayfa(0);
            KwBetik betik;
            // The answer has to be queued before siralamaSec() asks, since the dialog is answered
            // from the script and not by a user.
            betik.radyo(secim);
            bekle(sayfa.state().siralamaSec(&sayfa));
            QCOMPARE(kodlar(sayfa.state().satirlar()), sira);
        }
        MusteriListePage yeniden(0);
        QCOMPARE(kodlar(yeniden.state().satirlar()), sira);
        yeniden.state().getMusteriler("K");
        QCOMPARE(kodlar(yeniden.state().satirlar()), sira);
    }

    void varsayilanVeBosSiralamaSirayiBozmaz_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::newRow("default") << -1;
        QTest::newRow("no choice") << 0;
    }

    // Choice 4 is set directly, then the dialog answers -1 or 0. Neither may replace the earlier
    // choice: the stored number stays 4 and the rows stay in z to a order by title.
    void varsayilanVeBosSiralamaSirayiBozmaz()
    {
        QFETCH(int, cevap);
        MusteriListePage sayfa(0);
        sayfa.state().setSiralama(4);
        KwBetik betik;
        betik.radyo(cevap);
        bekle(sayfa.state().siralamaSec(&sayfa));
        QCOMPARE(sayfa.state().siralama(), 4);
        QCOMPARE(kodlar(sayfa.state().satirlar()), (QStringList { "K10", "K2", "K1" }));
    }

    void secimModlarininSonucu_data()
    {
        QTest::addColumn<int>("mod");
        QTest::newRow("pick one") << 1;
        QTest::newRow("retail") << 5;
    }

    // Both modes close the page on a tap but differ in the type of the result: mode 1 gives the
    // row as a map, mode 5 gives an M_CLCARD. Callers depend on that type, so a change here
    // reaches them too.
    void secimModlarininSonucu()
    {
        QFETCH(int, mod);
        MusteriListePage sayfa(mod);
        QSignalSpy kapandi(&sayfa.state(), &MusteriListePageState::kapat);
        // Index 1 is K10 in table order.
        const QVariantMap satir = sayfa.state().satirlar().at(1);
        bekle(sayfa.state().satirTiklandi(&sayfa, satir));
        QCOMPARE(kapandi.size(), 1);
        const QVariant sonuc = kapandi.first().first();
        if (mod == 1) {
            QCOMPARE(sonuc.toMap().value("CODE").toString(), QString("K10"));
        } else {
            // The type is checked before the content, because value<M_CLCARD>() on another type
            // would give a default object and the failure would look like a wrong code.
            QCOMPARE(sonuc.metaType(), QMetaType::fromType<M_CLCARD>());
            QCOMPARE(sonuc.value<M_CLCARD>().toJson().value("CODE").toString(), QString("K10"));
        }
    }

    // Sends a real mouse click, while the other selection tests call satirTiklandi() directly. The
    // page is resized and shown first so that the rows are laid out and the click position, half
    // the row's width, means something. Row 2 in table order is K1.
    void satiraTiklamakSecer()
    {
        MusteriListePage sayfa(1);
        sayfa.resize(400, 600);
        sayfa.show();
        QSignalSpy kapandi(&sayfa.state(), &MusteriListePageState::kapat);
        QWidget *satir = sayfa.findChildren<QWidget *>("musteriSatiri").at(2);
        QTest::mouseClick(satir, Qt::LeftButton, {}, QPoint(satir->width() / 2, 5));
        QCOMPARE(kapandi.size(), 1);
        QCOMPARE(kapandi.first().first().toMap().value("CODE").toString(), QString("K1"));
    }

    void kopyaSeciciMenununTurunuVerir_data()
    {
        QTest::addColumn<QString>("dokunus");
        QTest::addColumn<QVariant>("islem");
        // The menu is answered by its visible text. Asking for the text in a data function works
        // because initTestCase() has loaded the language by then.
        QTest::newRow("invoice") << Static::getLangData("fatura") << QVariant(2);
        // An empty touch stands for a menu closed without a choice. The page still closes and
        // gives the customer, with an invalid islem beside it.
        QTest::newRow("dismissed") << "" << QVariant();
    }

    void kopyaSeciciMenununTurunuVerir()
    {
        QFETCH(QString, dokunus);
        QFETCH(QVariant, islem);
        MusteriListePage sayfa(3);
        QSignalSpy kapandi(&sayfa.state(), &MusteriListePageState::kapat);
        KwBetik betik;
        betik.siradaki("cariClick", dokunus);
        const QVariantMap satir = sayfa.state().satirlar().first();
        bekle(sayfa.state().satirTiklandi(&sayfa, satir));
        QCOMPARE(kapandi.size(), 1);
        const QVariantMap sonuc = kapandi.first().first().toMap();
        QCOMPARE(sonuc.value("cari").toMap().value("CODE").toString(), QString("K2"));
        QCOMPARE(sonuc.value("islem"), islem);
        // value() returns an invalid QVariant for a missing key too, so the dismissed case passes
        // the line above even without the key. Only contains() proves that it is there.
        QVERIFY(sonuc.contains("islem"));
    }

    // In mode 4 a tap collects the row instead of closing the page. The chosen rows are kept apart
    // from the visible ones: K2 is picked from the full list, K1 after a search that hides K2, and
    // both come out in the order of picking.
    void cokluSecimAramalarArasindaKalir()
    {
        MusteriListePage sayfa(4);
        QSignalSpy kapandi(&sayfa.state(), &MusteriListePageState::kapat);
        MusteriListePageState &s = sayfa.state();
        bekle(s.satirTiklandi(&sayfa, s.satirlar().at(0)));
        s.getMusteriler("Alfa");
        QCOMPARE(kodlar(s.satirlar()), QStringList { "K1" });
        bekle(s.satirTiklandi(&sayfa, s.satirlar().at(0)));
        QCOMPARE(kodlar(s.secimler()), (QStringList { "K2", "K1" }));
        // 1 is the LOGICALREF of K2, which the search for "Alfa" is hiding at this point.
        QVERIFY(s.cokluSecimListesindeVarmi(1));
        QCOMPARE(sayfa.findChild<QToolButton *>("secimiBitirButonu")->text(), QString("2"));
        // tapping a chosen row again drops it
        bekle(s.satirTiklandi(&sayfa, s.satirlar().at(0)));
        QCOMPARE(kodlar(s.secimler()), QStringList { "K2" });
        s.secimiBitir();
        QCOMPARE(kapandi.first().first().toList().size(), 1);
        // Passing true for a row that is already chosen takes it out, which leaves nothing
        // selected. Finishing must still emit kapat, this time with an empty list.
        s.cokluSecimListesiAyarla(true, s.secimler().first());
        s.secimiBitir();
        QCOMPARE(kapandi.at(1).first().toList(), QVariantList {});
    }

    // The scanner gives its codes in turn. The empty first one must leave both the rows and the
    // search text alone; the second becomes the search text and narrows the list. The scan count
    // shows that both calls really asked the scanner.
    void barkodlaArama()
    {
        MusteriListePage sayfa(0);
        SahteBarkodTarayici tarayici({ "", "K10" });
        bekle(sayfa.state().barkodOkut());
        QCOMPARE(sayfa.state().satirlar().size(), 3);
        QCOMPARE(sayfa.state().aranan, QString());
        bekle(sayfa.state().barkodOkut());
        QCOMPARE(kodlar(sayfa.state().satirlar()), QStringList { "K10" });
        QCOMPARE(sayfa.state().aranan, QString("K10"));
        QCOMPARE(tarayici.taramaSayisi(), 2);
    }

    // The amount and operator entered in the drawer give way to the button's own. The first press
    // sets operator 1 with 1.0, which leaves K2 with 50 and drops K1 with 0.5 and K10 with -20.
    // The second press sets the operator to 0 and the three rows return.
    void paraDugmesiCekmeceDegeriniEzer()
    {
        MusteriListePage sayfa(0);
        MusteriListePageState &s = sayfa.state();
        s.filtre.insert("BAKIYE", 5000.0);
        s.filtre.insert("OPERATOR", 3);
        s.bakiyeDegistir();
        QCOMPARE(kodlar(s.satirlar()), QStringList { "K2" });
        QCOMPARE(s.filtre.value("OPERATOR").toInt(), 1);
        QCOMPARE(s.filtre.value("BAKIYE").toDouble(), 1.0);
        s.bakiyeDegistir();
        QCOMPARE(s.satirlar().size(), 3);
        QCOMPARE(s.filtre.value("OPERATOR").toInt(), 0);
    }

    // The drawer's balance: the three ways of writing a number read alike; junk, an emptied
    // field or a negative amount keep the last good one. The money button's amount shows.
    void bakiyeAlani_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("bakiye");
        QTest::newRow("whole") << "40" << 40.0;
        QTest::newRow("grouped, comma decimal") << "1.500,50" << 1500.5;
        QTest::newRow("comma decimal") << "1500,5" << 1500.5;
        QTest::newRow("grouped, point decimal") << "1,500.50" << 1500.5;
        // 20 is the amount that bakiyeAlani() enters just before, so in this and the next two rows
        // it means that the entry was refused.
        QTest::newRow("junk") << "12a" << 20.0;
        QTest::newRow("emptied") << "" << 20.0;
        QTest::newRow("negative") << "-5" << 20.0;
    }

    void bakiyeAlani()
    {
        QFETCH(QString, metin);
        QFETCH(double, bakiye);
        MusteriListePage sayfa(0);
        auto *alan = sayfa.findChild<KwSayiAlani *>("bakiyeAlani");
        QVERIFY(alan);
        // Empties the field by key, inserts the text in one go as a paste would, and commits with
        // Return. With an empty text the field is committed while cleared, which is the emptied
        // case.
        const auto yapistir = [alan](const QString &t) {
            alan->satir()->selectAll();
            QTest::keyClick(alan->satir(), Qt::Key_Delete);
            alan->satir()->insert(t);
            QTest::keyClick(alan->satir(), Qt::Key_Return);
        };
        yapistir("20");
        yapistir(metin);
        QCOMPARE(sayfa.state().filtre.value("BAKIYE").toDouble(), bakiye);
        QCOMPARE(alan->deger(), bakiye);
        sayfa.state().bakiyeDegistir();
        // The button changes the filter from outside the field, so the check allows the event loop
        // some time to bring the new amount into it.
        QTRY_COMPARE(alan->deger(), 1.0);
        QCOMPARE(alan->satir()->text(), QString("1"));
    }

    void cekmeceFiltresiSonrakiYuklemedeGecerli()
    {
        MusteriListePage sayfa(0);
        auto *sehir = sayfa.findChild<QLineEdit *>("SEHIR");
        QVERIFY(sehir);
        QTest::keyClicks(sehir, "bursa");
        QCOMPARE(sayfa.state().satirlar().size(), 3); // not reloaded by typing
        sayfa.findChild<QToolButton *>("filtreUygulaButonu")->click();
        // The small-letter "bursa" still finds the CITY "Bursa" of K2 and K10. K1 has no city and
        // drops out.
        QCOMPARE(kodlar(sayfa.state().satirlar()), (QStringList { "K2", "K10" }));
    }

    void satirGorunumu()
    {
        // Has to come before the page is built, because the constructor already loads and draws
        // the rows.
        yetkiYaz({ { "CARI_BAKIYELERINI_GOREBILSIN", 1 } });
        MusteriListePage sayfa(0);
        const auto satirlar = sayfa.findChildren<QWidget *>("musteriSatiri");
        QCOMPARE(satirlar.size(), 3);
        QWidget *cinar = satirlar.at(1);
        // Town and city are joined by a bar when both are present; the row of K2 below has a city
        // alone and shows no bar.
        QCOMPARE(cinar->findChild<QLabel *>("cariYeri")->text(), QString("Nilüfer | Bursa"));
        QVERIFY(cinar->findChild<QLabel *>("konumVar"));
        // 10 - 30 gives -20, and the minus sign stands after the currency sign. The overdue amount
        // on the next line is PAYTOTAL, 7.5.
        QCOMPARE(cinar->findChild<QLabel *>("cariBakiyesi")->text(), QString("₺ -20,00"));
        QCOMPARE(cinar->findChild<QLabel *>("vadesiGecenBakiye")->text(), QString("₺ 7,50"));
        QWidget *beta = satirlar.at(0);
        QCOMPARE(beta->findChild<QLabel *>("cariYeri")->text(), QString("Bursa"));
        QVERIFY(beta->findChild<QLabel *>("konumYok"));

        Static::ayarlarJsonSistem().insert("MUSTERI_EKRANINDA_VADE_GECEN_BAKIYE_GOSTER", false);
        sayfa.state().getMusteriler();
        QVERIFY(sayfa.findChild<QLabel *>("cariBakiyesi"));
        // findChild() also finds widgets that are waiting for deleteLater(), and no event loop
        // runs here after the reload. The old rows must therefore have left the page by the time
        // getMusteriler() returns.
        QVERIFY(!sayfa.findChild<QLabel *>("vadesiGecenBakiye"));

        yetkiYaz({});
        sayfa.state().getMusteriler();
        QVERIFY(!sayfa.findChild<QLabel *>("cariBakiyesi"));
    }

    void kaydirmaEylemleri()
    {
        MusteriListePage sayfa(0);
        const QVariantMap alfa = sayfa.state().satirlar().at(2);
        // An action written as a number is passed on as belgeTipi, so "4" opens the document page
        // with 4. The named actions below open pages of their own.
        bekle(sayfa.state().eylem(&sayfa, alfa, "4"));
        bekle(sayfa.state().eylem(&sayfa, alfa, "btnTahsilat"));
        bekle(sayfa.state().eylem(&sayfa, alfa, "btnRapor"));
        QCOMPARE(m_acilanlar,
            (QStringList { "FaturaFisIslemleriPage", "MusteriTahsilatOdemePage", "MusteriAnaRaporlarPage" }));
        QCOMPARE(m_argumanlar.first().value("belgeTipi").toInt(), 4);
    }

    void tupSevkiyati_data()
    {
        QTest::addColumn<bool>("vadeUygun");
        QTest::addColumn<bool>("devam");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("no overdue debt") << true << false << true;
        QTest::newRow("overdue, go on") << false << true << true;
        QTest::newRow("overdue, stop") << false << false << false;
    }

    // Mode 2 looks at the customer's debt before it opens the dispatch page. The debt is either
    // 0.0 or 900.0, the latter above the DUEDATELIMIT of 100.0 and with an oldest debt from 2020.
    // Only an overdue customer leads to a question, which devam answers.
    void tupSevkiyati()
    {
        QFETCH(bool, vadeUygun);
        QFETCH(bool, devam);
        QFETCH(bool, acilir);
        // Switches the due date check on for this test; cleanup() removes the setting again.
        Static::ayarlarJsonSistem().insert("VADE_KONTROL_DURUMU", true);
        BaseRepository(QStringLiteral("M_CLCARD"))
            .insertOrUpdate(
                { { "LOGICALREF", 8 }, { "CODE", "T8" }, { "DEFINITION_", "Tüpçü" }, { "ACTIVE", 0 },
                    { "PAYTOTAL", vadeUygun ? 0.0 : 900.0 }, { "ENESKIBORC", "2020-01-01T00:00:00" },
                    { "DUEDATELIMIT", 100.0 }, { "DUEDATECOUNT", 0 }, { "DUEDATECONTROL2", 1 }, { "DUEDATETRACK", 0 } },
                true);
        BllTahsilatOdeme::uyarici() = [](QString, QString, bool) -> QCoro::Task<bool> { co_return false; };
        MusteriListePage sayfa(2);
        KwBetik betik;
        if (!vadeUygun)
            betik.onay(devam);
        // The tapped row holds nothing but the reference. The opened page still receives the code
        // T8, so the full card must be read from the table on the way.
        bekle(sayfa.state().satirTiklandi(&sayfa, { { "LOGICALREF", 8 } }));
        // An empty queue proves that the overdue customer was really asked about and that the page
        // did not open or stop without the question.
        QCOMPARE(betik.bekleyen(), 0);
        QCOMPARE(m_acilanlar.size(), acilir ? 1 : 0);
        if (acilir) {
            QCOMPARE(m_acilanlar.first(), QString("FaturaFisIslemleriTupPage"));
            const QVariantMap a = m_argumanlar.first();
            QCOMPARE(a.value("modul").toString(), QString("MU"));
            // Going on despite the debt opens the same page, but vadeDurumu tells it that the
            // check failed.
            QCOMPARE(a.value("vadeDurumu").toBool(), vadeUygun);
            QCOMPARE(a.value("cari").toMap().value("CODE").toString(), QString("T8"));
        }
    }

    void perakendeModundaEklenenCariDoner()
    {
        // Must be set before the page is built: without this permission there is no add button, as
        // ekleYetkisiYoksaDugmeYok() checks.
        Yetki::ekleGuncelleYetkiAyarlari().insert("MusteriEkle", 1);
        MusteriListePage sayfa(5);
        QVERIFY(sayfa.findChild<QToolButton *>("musteriEkleButonu"));
        QSignalSpy kapandi(&sayfa.state(), &MusteriListePageState::kapat);
        bekle(sayfa.state().musteriEkle(&sayfa));
        QCOMPARE(kapandi.size(), 0); // the editor handed back nothing: the list stays
        // The editor answers with a plain map, yet the page must close with an M_CLCARD, the type
        // a tapped row gives in mode 5.
        m_sayfaSonucu = QVariantMap { { "LOGICALREF", 55 }, { "CODE", "YENI" }, { "DEFINITION_", "Yeni" } };
        bekle(sayfa.state().musteriEkle(&sayfa));
        QCOMPARE(kapandi.size(), 1);
        QCOMPARE(kapandi.first().first().value<M_CLCARD>().toJson().value("CODE").toString(), QString("YENI"));
        QCOMPARE(m_acilanlar, (QStringList { "MusteriYonetimPage", "MusteriYonetimPage" }));
    }

    void rotalarGercekSayfayiAcar_data()
    {
        QTest::addColumn<QString>("rota");
        QTest::addColumn<int>("mod");
        QTest::newRow("customer menu") << "/MusteriListePage" << 0;
        QTest::newRow("cylinder dispatch") << "/MusteriListeTupPage" << 2;
    }

    // One page class serves both routes and they differ only in the mode, so a wrong mode would
    // still open a page that looks right.
    void rotalarGercekSayfayiAcar()
    {
        QFETCH(QString, rota);
        QFETCH(int, mod);
        std::unique_ptr<QWidget> w(V806Rotalar::sayfaYap(rota));
        auto *sayfa = qobject_cast<MusteriListePage *>(w.get());
        QVERIFY(sayfa);
        QCOMPARE(sayfa->state().mod(), mod);
        std::unique_ptr<QWidget> bekleyen(V806Rotalar::sayfaYap("/BekleyenFislerPage"));
        QCOMPARE(bekleyen->objectName(), QString("bekleyenFislerPage"));
    }

    void ekleYetkisiYoksaDugmeYok()
    {
        MusteriListePage sayfa(0);
        QVERIFY(!sayfa.findChild<QToolButton *>("musteriEkleButonu"));
    }

    // bayraklar lists the values expected in bayrak1 to bayrak5. The third special code moves the
    // 1 to the third flag and has kodTipi -1, while the authorisation code puts 0 in the first
    // flag and has kodTipi 2.
    void ozelKodSecimi_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QVariantList>("bayraklar");
        QTest::addColumn<int>("kodTipi");
        QTest::newRow("special code 1") << "OZEL_KOD" << QVariantList { 1, -1, -1, -1, -1 } << 1;
        QTest::newRow("special code 3") << "OZEL_KOD3" << QVariantList { -1, -1, 1, -1, -1 } << -1;
        QTest::newRow("authorisation code") << "YETKI_KOD" << QVariantList { 0, -1, -1, -1, -1 } << 2;
    }

    void ozelKodSecimi()
    {
        QFETCH(QString, anahtar);
        QFETCH(QVariantList, bayraklar);
        QFETCH(int, kodTipi);
        MusteriListePage sayfa(0);
        m_sayfaSonucu = QStringLiteral("KOD9");
        bekle(sayfa.state().kodSec(&sayfa, anahtar));
        QCOMPARE(m_acilanlar, QStringList { "BelgeKodTanimlariPage" });
        const QVariantMap a = m_argumanlar.first();
        QCOMPARE(a.value("tur").toInt(), 6);
        QCOMPARE(a.value("varyant").toInt(), -1);
        // The argument names count from 1 and the list from 0, so bayrak3 is compared with
        // bayraklar.at(2).
        for (int i = 0; i < 5; ++i)
            QCOMPARE(a.value(QStringLiteral("bayrak%1").arg(i + 1)).toInt(), bayraklar.at(i).toInt());
        QCOMPARE(a.value("kodTipi").toInt(), kodTipi);
        QCOMPARE(sayfa.state().filtre.value(anahtar).toString(), QString("KOD9"));
        // The drawer field has the filter key as its object name, so the same string finds both
        // the filter value and the field.
        QCOMPARE(sayfa.findChild<QLineEdit *>(anahtar)->text(), QString("KOD9"));
    }
};

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included after
// it.
KAV_TEST(MusteriListePageTest)
#include "tst_MusteriListePageTest.moc"
