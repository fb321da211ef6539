/*
 * Opens report pages on a fake service that refuses, cannot be reached or has no rows, and checks
 * which message the user sees. Most pages are made by class name from a data row, then shown and
 * searched by object name: "yuklemeHatasi" is the error bar, "yuklemeHatasiNedeni" its reason and
 * "yuklemeHatasiKalan" its note on the rows still shown. The answer or address must be set before
 * the page is made, as the page loads by itself. A refusal must give one bar, while an empty list
 * must give the "no records" text or an empty grid without a bar.
 */
#include "CekSenetRaporlariParcaliPage.h"
#include "KavTestRegistry.h"
#include "KonumRaporlariPage.h"
#include "KwAdvancedTable.h"
#include "RaporTestOrtami.h"
#include "SayfaKayitlari.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// A report the service refuses says so once, with the service's text, over nothing that
// reads as an answer: no empty grid saying "no records", no totals of 0,00, no waiting text.
class RaporHatalariTest : public QObject
{
    Q_OBJECT
private:
    // Holds the fake service the pages talk to. Pages are locals of the tests, so they are
    // destroyed before cleanup() takes the service away.
    std::unique_ptr<RaporTestOrtami> m_o;

    // Texts of the labels with this object name that show when the page does. A label that is
    // hidden, or sits in a hidden parent, is left out, so an empty list means "the user does not
    // see it", whether or not the label exists.
    static QStringList gorunenMetinler(QWidget *sayfa, const QString &ad)
    {
        QStringList l;
        for (QLabel *e : sayfa->findChildren<QLabel *>(ad))
            if (e->isVisibleTo(sayfa))
                l << e->text();
        return l;
    }

private Q_SLOTS:
    // The expected texts of the bar and of the empty lists are Turkish, so the language is loaded
    // once for the whole class.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<RaporTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    // One row per way of opening a report: the page's class name, its arguments, and the service
    // paths it asks, which the test makes refuse. A wrong path would leave the refusal unused and
    // the wait for the bar would run out.
    void reddedilenRapor_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QVariantMap>("argumanlar");
        QTest::addColumn<QStringList>("yollar");
        // The number is given as qint64 so that the variant holds a 64-bit integer; a bare -1
        // would make it an int.
        const QVariantMap tumu { { "satisElemani", qint64(-1) } };
        QTest::newRow("account movements") << "CariRaporlariPage" << QVariantMap { { "satisElemani", qint64(-1) } }
                                           << QStringList { "/api/Raporlar/CariHareketRaporlari" };
        QTest::newRow("debtors") << "CariBorcAlacakRaporlariPage" << QVariantMap { { "tur", 0 } }
                                 << QStringList { "/api/Raporlar/CariBorcAlacakRaporlari" };
        QTest::newRow("detailed collections")
            << "AyrintiliTahsilatPage" << QVariantMap { { "satisElemani", qint64(-1) }, { "tur", 0 } }
            << QStringList { "/api/Raporlar/AyrintiliTahsilatRaporu" };
        QTest::newRow("sales turnover") << "CariAlimSatimRaporPage" << QVariantMap { { "tur", 1 } }
                                        << QStringList { "/api/Raporlar/CiroRaporlari" };
        QTest::newRow("monthly customer sales")
            << "AylikCariSatisRaporPage" << QVariantMap() << QStringList { "/api/Raporlar/AylikCariSatisRaporu" };
        // This page loads from two paths. Both refuse, yet the test still expects a single bar
        // with the text once, not one bar for each part.
        QTest::newRow("cash, both parts")
            << "KasaRaporlariPage" << QVariantMap()
            << QStringList { "/api/Tanimlamalar/KasaBakiye", "/api/Raporlar/KasaHareketleri" };
        QTest::newRow("salesman time") << "RaporPlasiyerZamanRaporuV2Page" << tumu
                                       << QStringList { "/api/Raporlar/PlasiyerZamanRaporu" };
        QTest::newRow("deleted lines") << "RaporV806LogPage" << QVariantMap()
                                       << QStringList { "/api/belge/LogKayitGetir" };
        QTest::newRow("purchase and sales")
            << "AlimSatimRaporlariPage" << QVariantMap { { "satisElemani", qint64(-1) } }
            << QStringList { "/api/Raporlar/AlimSatimRaporu" };
        QTest::newRow("cheques") << "CekSenetRaporlariPage" << QVariantMap()
                                 << QStringList { "/api/Raporlar/CekSenetHareketleri" };
        QTest::newRow("cheques, partial") << "CekSenetRaporlariParcaliPage" << QVariantMap { { "cariRef", qint64(-1) } }
                                          << QStringList { "/api/Raporlar/CekSenetHareketleriWithCsPay" };
        // Same page and path as the row above, but opened for customer 5 in place of -1; both ways
        // must report the refusal alike.
        QTest::newRow("cheques, partial, one customer")
            << "CekSenetRaporlariParcaliPage" << QVariantMap { { "cariRef", qint64(5) } }
            << QStringList { "/api/Raporlar/CekSenetHareketleriWithCsPay" };
        QTest::newRow("location") << "KonumRaporlariPage" << QVariantMap { { "kullanici", qint64(-1) } }
                                  << QStringList { "/api/DigerIslemler/KonumRaporlariGetir" };
        QTest::newRow("expense totals") << "HizmetGelirGiderPage" << QVariantMap()
                                        << QStringList { "/api/Raporlar/MalzemeHareketRaporlari" };
        // Shares its path with the expense totals above. The pages differ, so each needs its own
        // row although the service sees the same address.
        QTest::newRow("expenses by month") << "RaporHizmetGelirGiderV2Page" << QVariantMap { { "tur", 0 } }
                                           << QStringList { "/api/Raporlar/MalzemeHareketRaporlari" };
        QTest::newRow("unsold") << "MalzemeRaporlariPage" << QVariantMap { { "tur", 0 } }
                                << QStringList { "/api/Raporlar/SatilmayanVeCokSatilanUrunler" };
        QTest::newRow("serial/lot") << "SeriLotHareketRaporPage" << QVariantMap { { "id", qint64(-1) } }
                                    << QStringList { "/api/Raporlar/SeriLotHareketRaporu" };
        QTest::newRow("stock movements") << "StokRaporlariPage" << QVariantMap { { "aranan", QString() } }
                                         << QStringList { "/api/Raporlar/DetayliStokHareketleri" };
        QTest::newRow("bank state") << "BankaRaporlari" << QVariantMap { { "tur", 1 } }
                                    << QStringList { "/api/Raporlar/BankaDurumRaporu" };
        // One class serves both bank reports; the argument `tur` picks the path, 1 for the state
        // and 2 for the movements.
        QTest::newRow("bank movements") << "BankaRaporlari" << QVariantMap { { "tur", 2 } }
                                        << QStringList { "/api/Raporlar/BankaHareketRaporu" };
        QTest::newRow("profitability") << "KarlilikAnaliziRaporlariPage" << QVariantMap { { "tur", 2 } }
                                       << QStringList { "/api/Raporlar/KarlilikAnalizRaporu" };
        QTest::newRow("general status") << "GenelDurumRaporu" << QVariantMap()
                                        << QStringList { "/api/Raporlar/GenelDurumRaporu" };
        QTest::newRow("changed slips") << "RaporDegistirilenFislerPage" << QVariantMap()
                                       << QStringList { "/api/Raporlar/DegistirilenFislerRaporu" };
        QTest::newRow("commission") << "RaporPlasiyerHakedisPage" << QVariantMap()
                                    << QStringList { "/api/Raporlar/PlasiyerHakedisRaporu" };
        QTest::newRow("monthly collections") << "RaporPlasiyerTahsilatAyBazliPage" << QVariantMap()
                                             << QStringList { "/api/Raporlar/AylikSatisElemaniBazliTahsilatListesi" };
        QTest::newRow("pending orders") << "RaporPlasiyerBazliBekleyenSiparislerPage" << QVariantMap()
                                        << QStringList { "/api/Belge/PlasiyerBazliBekleyenSiparisler" };
        QTest::newRow("order stock movements")
            << "RaporSiparisStokHareketleriPage" << QVariantMap { { "salesmanRef", qint64(-1) } }
            << QStringList { "/api/Raporlar/SiparisHareketRaporu" };
        QTest::newRow("inventory") << "RaporMalzemeEnvanterPage" << QVariantMap()
                                   << QStringList { "/api/Raporlar/MalzemeEnvanterRaporu" };
        QTest::newRow("item state") << "RaporMalzemeDurumPage" << QVariantMap()
                                    << QStringList { "/api/Raporlar/MalzemeDurumRaporu" };
        QTest::newRow("sales analysis") << "RaporSatisAnalizPage" << QVariantMap()
                                        << QStringList { "/api/Raporlar/SatisAnalizRaporu" };
        QTest::newRow("due dates") << "VadeRaporlariPage" << QVariantMap()
                                   << QStringList { "/api/Raporlar/VadeRaporu" };
        QTest::newRow("system log") << "RaporSistemLogPage" << QVariantMap()
                                    << QStringList { "/api/Raporlar/SistemLogRaporu" };
    }
    void reddedilenRapor()
    {
        QFETCH(QString, sinif);
        QFETCH(QVariantMap, argumanlar);
        QFETCH(QStringList, yollar);
        // All paths of the page refuse with the same code and text. If only one did, the other
        // part's rows could fill the page.
        for (const QString &y : yollar)
            m_o->servis->sonucVer(y, 99, QVariant(), QStringLiteral("Rapor sunucusu meşgul"));
        std::unique_ptr<QWidget> sayfa(SayfaKayitlari::yap(sinif, argumanlar));
        // Stops here when the class name yields no page, before the pointer is used.
        QVERIFY(sayfa);
        // The page is given a size and shown, so that its layout and any loading done on show run
        // as they would for a user.
        sayfa->resize(1000, 800);
        sayfa->show();
        QTRY_VERIFY(sayfa->findChild<QWidget *>("yuklemeHatasi"));
        // A second bar, or texts drawn a little later than the bar, would appear in this pause;
        // the exact counts below rely on it.
        QTest::qWait(100);
        QCOMPARE(sayfa->findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        // Comparing whole lists checks three things at once: the label is visible, there is one of
        // it, and it carries the service's own text.
        QCOMPARE(gorunenMetinler(sayfa.get(), "yuklemeHatasiNedeni"), QStringList { "Rapor sunucusu meşgul" });
        // Nothing had been loaded before the refusal, so the note says that no record was loaded.
        // After an earlier good run it reads differently, see konumRaporuTekrarDener().
        QCOMPARE(gorunenMetinler(sayfa.get(), "yuklemeHatasiKalan"), QStringList { "Hiçbir kayıt yüklenmedi." });
        // nothing besides the bar that a user could take for an answer
        for (KwAdvancedTable *t : sayfa->findChildren<KwAdvancedTable *>())
            QVERIFY2(!t->isVisibleTo(sayfa.get()) || !t->dataSource().isEmpty(), qPrintable(t->objectName()));
        // The labels may exist but must be hidden: the empty-list text, the log's empty text, the
        // waiting text and the debit total would each pass for an answer. Above, a grid is
        // accepted when it is hidden or has rows.
        QCOMPARE(gorunenMetinler(sayfa.get(), "listeDurumu"), QStringList());
        QCOMPARE(gorunenMetinler(sayfa.get(), "logBos"), QStringList());
        QCOMPARE(gorunenMetinler(sayfa.get(), "bekleyinMetni"), QStringList());
        QCOMPARE(gorunenMetinler(sayfa.get(), "toplamBorc"), QStringList());
    }

    // A service that cannot be reached is named as the reason, on every road a report takes
    // to the service (it showed a bare "the list could not be loaded").
    void baglantiYok_data()
    {
        // No paths are needed here, as the whole address is dead and any request fails. The rows
        // pick pages of different kinds, since the reason must come through whichever way the page
        // asks.
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QVariantMap>("argumanlar");
        QTest::newRow("cheques") << "CekSenetRaporlariPage" << QVariantMap();
        QTest::newRow("cheques, one customer") << "CekSenetRaporlariParcaliPage" << QVariantMap { { "cariRef", qint64(5) } };
        QTest::newRow("location") << "KonumRaporlariPage" << QVariantMap { { "kullanici", qint64(-1) } };
        QTest::newRow("order stock movements") << "RaporSiparisStokHareketleriPage"
                                               << QVariantMap { { "salesmanRef", qint64(-1) } };
        QTest::newRow("due dates") << "VadeRaporlariPage" << QVariantMap();
        QTest::newRow("monthly customer sales") << "AylikCariSatisRaporPage" << QVariantMap();
        QTest::newRow("unsold") << "MalzemeRaporlariPage" << QVariantMap { { "tur", 0 } };
    }
    void baglantiYok()
    {
        QFETCH(QString, sinif);
        QFETCH(QVariantMap, argumanlar);
        // a port nobody listens on any more
        QString adres;
        {
            // A real service is started to get a free port and is destroyed at the end of the
            // block. Its address stays well formed, but connecting to it fails.
            FakeService kapanan;
            adres = kapanan.adres();
        }
        // Replaces the address of the running fake service in the local storage. It has to happen
        // before the page is made, or the first load could still reach the live one.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), adres } });
        std::unique_ptr<QWidget> sayfa(SayfaKayitlari::yap(sinif, argumanlar));
        QVERIFY(sayfa);
        sayfa->resize(1000, 800);
        sayfa->show();
        QTRY_VERIFY(sayfa->findChild<QWidget *>("yuklemeHatasi"));
        QTest::qWait(100);
        QCOMPARE(sayfa->findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        // The reason is the program's own text here, as no answer came that could carry one.
        QCOMPARE(gorunenMetinler(sayfa.get(), "yuklemeHatasiNedeni"), QStringList { "Servise bağlanılamadı." });
    }

    // An answer with no rows is not a failure: a report drawn as a list says it has none.
    void bosCevap_data()
    {
        // `etiket` is the object name of the label that says the list is empty; the log page uses
        // "logBos", the other two "listeDurumu".
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QVariantMap>("argumanlar");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("etiket");
        QTest::newRow("deleted lines") << "RaporV806LogPage" << QVariantMap() << "/api/belge/LogKayitGetir"
                                       << "logBos";
        QTest::newRow("location") << "KonumRaporlariPage" << QVariantMap { { "kullanici", qint64(-1) } }
                                  << "/api/DigerIslemler/KonumRaporlariGetir"
                                  << "listeDurumu";
        QTest::newRow("targets") << "PlasiyerHedefleriPage" << QVariantMap { { "sayfaTipi", "standart" } }
                                 << "/api/Raporlar/PlasiyerHedefleri"
                                 << "listeDurumu";
    }
    void bosCevap()
    {
        QFETCH(QString, sinif);
        QFETCH(QVariantMap, argumanlar);
        QFETCH(QString, yol);
        QFETCH(QString, etiket);
        // Code 1 with an empty list is a good answer, unlike the code 99 with no payload used for
        // refusals.
        m_o->servis->sonucVer(yol, 1, QVariantList());
        std::unique_ptr<QWidget> sayfa(SayfaKayitlari::yap(sinif, argumanlar));
        sayfa->show();
        // Waits for the text itself, as the label may show something else or nothing until the
        // answer is in.
        QTRY_COMPARE(gorunenMetinler(sayfa.get(), etiket), QStringList { "Kayıt bulunamadı" });
        // Read after the empty text has appeared, so the answer has been handled and a bar would
        // have had its chance.
        QVERIFY(!sayfa->findChild<QWidget *>("yuklemeHatasi"));
    }

    // A refused run after a good one keeps the rows under the bar and says so; the next good
    // run takes the bar away.
    void konumRaporuTekrarDener()
    {
        const QString yol = "/api/DigerIslemler/KonumRaporlariGetir";
        // The first run must bring a row, otherwise there would be nothing to keep when the second
        // one is refused.
        m_o->servis->sonucVer(yol, 1, QVariantList { QVariantMap { { "ISLEM_BELGE_NO", "A-1" } } });
        // Made by its own type rather than by class name, because the test calls
        // konumRaporlariGetir() on it below.
        auto sayfa = std::make_unique<KonumRaporlariPage>();
        sayfa->show();
        QTRY_COMPARE(sayfa->findChildren<QWidget *>("konumSatiri").size(), 1);
        // Only the next answer changes; the row already drawn stays until the page is told to load
        // again.
        m_o->servis->sonucVer(yol, 99, QVariant(), QStringLiteral("Konum servisi kapalı"));
        sayfa->konumRaporlariGetir();
        // the bar is drawn on a queued redraw: its texts show a moment after it exists
        QTRY_VERIFY(sayfa->findChild<QWidget *>("yuklemeHatasi"));
        QTRY_COMPARE(gorunenMetinler(sayfa.get(), "yuklemeHatasiNedeni"), QStringList { "Konum servisi kapalı" });
        // The note now says that the records shown are from the previous load. It is the
        // counterpart of "Hiçbir kayıt yüklenmedi." for a first run that fails.
        QTRY_COMPARE(gorunenMetinler(sayfa.get(), "yuklemeHatasiKalan"),
            QStringList { "Gösterilen kayıtlar önceki yüklemeden." });
        // The old row is still drawn, once: the refused run neither removed nor doubled it.
        QCOMPARE(sayfa->findChildren<QWidget *>("konumSatiri").size(), 1);
        // The answer is switched before the click, as the retry button asks the service again.
        m_o->servis->sonucVer(yol, 1, QVariantList());
        sayfa->findChild<QPushButton *>("tekrarDene")->click();
        // The good run brings no rows, so the kept row no longer counts and the empty text takes
        // over. It also proves that an empty answer is enough to clear the bar.
        QTRY_COMPARE(gorunenMetinler(sayfa.get(), "listeDurumu"), QStringList { "Kayıt bulunamadı" });
        QTRY_VERIFY(sayfa->findChildren<QWidget *>("yuklemeHatasi").isEmpty());
    }

    // The part payments of a cheque: a refusal is one bar with the service's text, not an
    // empty grid that reads as "no payments".
    void parcaliOdemeler_data()
    {
        // `neden` lists the reason texts expected in the bar, and is empty when no reason may be
        // shown. `tabloGorunur` also decides about the bar: the test expects either the grid or
        // the bar, not both.
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("yuk");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QStringList>("neden");
        QTest::addColumn<bool>("tabloGorunur");
        QTest::newRow("refused with a reason")
            << 99 << QVariant() << "Çek bulunamadı" << QStringList { "Çek bulunamadı" } << false;
        // Without a message from the service the bar still appears, but with no visible reason
        // label.
        QTest::newRow("refused without one") << 99 << QVariant() << "" << QStringList() << false;
        // Code 1 does not make it a success: the payload is a map, not a list, so it is treated as
        // a failed load.
        QTest::newRow("coded but no list") << 1 << QVariant(QVariantMap()) << "" << QStringList() << false;
        // The only case where the grid stays visible: an empty list truly means that there are no
        // payments.
        QTest::newRow("no payments") << 1 << QVariant(QVariantList()) << "" << QStringList() << true;
    }
    void parcaliOdemeler()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, yuk);
        QFETCH(QString, mesaj);
        QFETCH(QStringList, neden);
        QFETCH(bool, tabloGorunur);
        m_o->servis->sonucVer("/api/Raporlar/CeksenetParcaliOdemeHareketleri", kod, yuk, mesaj);
        // The page is opened with the cheque's own row, as a list would hand it over; it sends its
        // request without further calls.
        CekSenetParcaliOdemeHareketleriPage sayfa({ { "LOGICALREF", 9 }, { "NUMARA", "CS-9" }, { "PARTIAL_", 1 } });
        sayfa.resize(800, 600);
        sayfa.show();
        QTRY_COMPARE(m_o->istekler("/api/Raporlar/CeksenetParcaliOdemeHareketleri").size(), 1);
        // The request has been counted but its answer may still be on the way. In the "no
        // payments" case the checks would otherwise pass too early, before a wrong bar could
        // appear.
        QTest::qWait(100);
        // Both sides are checked: no bar when the grid shows, exactly one when it does not.
        QCOMPARE(sayfa.findChildren<QWidget *>("yuklemeHatasi").size(), tabloGorunur ? 0 : 1);
        QCOMPARE(gorunenMetinler(&sayfa, "yuklemeHatasiNedeni"), neden);
        // Asks whether the grid is visible relative to the page, so only hiding inside the page
        // counts, not the state of the window.
        QCOMPARE(sayfa.tablo()->isVisibleTo(&sayfa), tabloGorunur);
    }
};

KAV_TEST(RaporHatalariTest)
#include "tst_RaporHatalariTest.moc"
