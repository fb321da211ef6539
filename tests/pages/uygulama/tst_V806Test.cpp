/*
 * Checks the app's route table, the choice of first page, the window size limit, the second-copy
 * warning and the start-up chain. The table tests query V806Rotalar directly, while the page tests
 * build a V806 root or a bare navigator and look at which page class ends up on top. Language data
 * and the first-set-up flag are process-wide, so they are reset around each test run. Dialogs are
 * answered from a script that must be filled before the action that opens them, and requests go to
 * a local fake service whose address has to be stored first.
 */
#include "AnasayfaPage.h"
#include "BaseRepository.h"
#include "Baslangic.h"
#include "DuplicateApp.h"
#include "FakeService.h"
#include "GirisPage.h"
#include "HazirDegilPage.h"
#include "IlkKurlumPage.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSqlite.h"
#include "KavTestRegistry.h"
#include "KavVarlik.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "Static.h"
#include "SyncPage.h"
#include "TestOrtami.h"
#include "V806.h"
#include "V806Rotalar.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <memory>

// dilVerisi() and ilkKurulum() hand out references to global state, which tests here write
// directly or through start-up code. m_dil keeps the language data between init() and cleanup();
// as an optional it can also restore the state where no language was loaded.
class V806Test : public QObject
{
    Q_OBJECT
    std::optional<QVariantMap> m_dil;

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so a row never
    // starts with the flag or language left by the row before it.
    void init()
    {
        m_dil = dilVerisi();
        ilkKurulum() = false;
    }
    // The flag is forced to false, not restored to an earlier value; a test that needs the set-up
    // page must set it itself.
    void cleanup()
    {
        dilVerisi() = m_dil;
        ilkKurulum() = false;
    }

    // Adding or removing a route means changing the count here. The set catches duplicates that
    // the list size hides: with one name used twice the list still has 84 entries but the set has
    // 83.
    void tabloTam()
    {
        const QList<RotaTanimi> &t = V806Rotalar::tablo();
        QCOMPARE(t.size(), 84);
        QSet<QString> adlar;
        for (const RotaTanimi &r : t) {
            QVERIFY2(r.ad.startsWith('/'), qPrintable(r.ad));
            QVERIFY(!r.sayfaSinifi.isEmpty());
            adlar << r.ad;
        }
        QCOMPARE(adlar.size(), 84);
        // The first and last names pin the ends of the table, so a new route put at either end
        // fails here even if the count is adjusted.
        QCOMPARE(t.first().ad, QString("/girisPage"));
        QCOMPARE(t.last().ad, QString("/sozlesmeListesiPage"));
    }

    // Several routes open the same page class and differ by their arguments, so a wrong argument
    // would open the right page in the wrong mode. The two report routes are the exception: both
    // carry an empty map.
    void ayniSayfaSinifiFarkliArgumanlar_data()
    {
        QTest::addColumn<QString>("rota");
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QVariantMap>("argumanlar");
        // Module and starting tab vary, the other three arguments are fixed. /SiparislerPage and
        // /OrviaSiparisler are both module 1 and are told apart by the tab alone, 0 against 1.
        auto belge = [](int modul, int sekme) {
            return QVariantMap { { "modul", modul }, { "baslangicSekmesi", sekme }, { "sayfaTipi", "standart" },
                { "tamSayfa", true }, { "musteri", -1 } };
        };
        QTest::newRow("siparisler") << "/SiparislerPage"
                                    << "BelgeListesiPage" << belge(1, 0);
        QTest::newRow("faturalar") << "/FaturalarPage"
                                   << "BelgeListesiPage" << belge(2, 0);
        QTest::newRow("irsaliyeler") << "/IrsaliyelerPage"
                                     << "BelgeListesiPage" << belge(3, 0);
        QTest::newRow("erp siparisleri") << "/OrviaSiparisler"
                                         << "BelgeListesiPage" << belge(1, 1);
        QTest::newRow("raporlar") << "/AnaRaporlarPage"
                                  << "AnaRaporlarPage" << QVariantMap();
        QTest::newRow("tyd raporlar") << "/TydRaporlarAnasayfaPage"
                                      << "AnaRaporlarPage" << QVariantMap();
        QTest::newRow("musteriler") << "/MusteriListePage"
                                    << "MusteriListePage" << QVariantMap { { "mod", 0 } };
        QTest::newRow("tup musterileri") << "/MusteriListeTupPage"
                                         << "MusteriListePage" << QVariantMap { { "mod", 2 } };
        QTest::newRow("sevk irsaliye") << "/KontrolluSevkPageSiparisIrsaliye"
                                       << "KontrolluSevkSiparisPage"
                                       << QVariantMap { { "tur", 3 },
                                              { "rotaAdi", "KontrolluSevkPageSiparisIrsaliye" } };
        QTest::newRow("sevk fatura") << "/KontrolluSevkPageSiparisFatura"
                                     << "KontrolluSevkSiparisPage"
                                     << QVariantMap { { "tur", 2 }, { "rotaAdi", "KontrolluSevkPageSiparisFatura" } };
        QTest::newRow("sevk kontrol") << "/KontrolluSevkPageSiparisKontrol"
                                      << "KontrolluSevkSiparisPage"
                                      << QVariantMap { { "tur", 1 }, { "rotaAdi", "KontrolluSevkPageSiparisKontrol" } };
        QTest::newRow("stok fis fatura") << "/KontrolluSevkStokFisPageIrsaliyeFatura"
                                         << "KontrolluSevkStokFisPage"
                                         << QVariantMap { { "tur", 1 },
                                                { "rotaAdi", "KontrolluSevkStokFisPageIrsaliyeFatura" } };
        QTest::newRow("stok fis transfer")
            << "/KontrolluSevkStokFisPageTransferKontrol"
            << "KontrolluSevkStokFisPage"
            << QVariantMap { { "tur", 4 }, { "rotaAdi", "KontrolluSevkStokFisPageTransferKontrol" } };
        QTest::newRow("irsaliye kontrol") << "/KontrolluSevkStokFisPageIrsaliyeKontrol"
                                          << "KontrolluSevkStokFisIrsaliyeKontrolPage" << QVariantMap { { "tur", 3 } };
        QTest::newRow("fatura kontrol") << "/KontrolluSevkStokFisPageFaturaKontrol"
                                        << "KontrolluSevkStokFisIrsaliyeKontrolPage" << QVariantMap { { "tur", 2 } };
        // onYuklenenler is expected to be present with an invalid QVariant as its value, which is
        // not the same as leaving the key out.
        auto tup = [](const char *liste) {
            return QVariantMap { { "mod", 0 }, { "onYuklenenler", QVariant() }, { "listeTuru", liste },
                { "online", false }, { "aktiflik", -1 } };
        };
        QTest::newRow("tup listesi") << "/TupKimlikKartiListePage"
                                     << "TupKimlikKartlariPage" << tup("tupListesi");
        QTest::newRow("test tarihi") << "/TestTarihiYaklasanTupler"
                                     << "TupKimlikKartlariPage" << tup("testTarihiYaklasanTupListesi");
        QTest::newRow("donusum") << "/TupDonusumPage"
                                 << "TupKimlikKartiDonusumDegisimPage" << QVariantMap { { "islem", "donusum" } };
        QTest::newRow("degisim") << "/TupDegisimPage"
                                 << "TupKimlikKartiDonusumDegisimPage" << QVariantMap { { "islem", "degisim" } };
        QTest::newRow("muayene") << "/TupMuayene"
                                 << "TupMuayenePage" << QVariantMap { { "tur", 1 } };
        QTest::newRow("test") << "/TupTest"
                              << "TupMuayenePage" << QVariantMap { { "tur", 2 } };
    }
    void ayniSayfaSinifiFarkliArgumanlar()
    {
        QFETCH(QString, rota);
        QFETCH(QString, sinif);
        QFETCH(QVariantMap, argumanlar);
        const RotaTanimi *r = V806Rotalar::bul(rota);
        QVERIFY(r);
        QCOMPARE(r->sayfaSinifi, sinif);
        // The key lists are compared before the values because value() gives an invalid QVariant
        // for a missing key: without this, a route lacking onYuklenenler would still match. It
        // also rejects extra arguments. Map keys come sorted, so the order of writing does not
        // matter.
        QCOMPARE(r->argumanlar.keys(), argumanlar.keys());
        for (auto it = argumanlar.constBegin(); it != argumanlar.constEnd(); ++it)
            QVERIFY2(r->argumanlar.value(it.key()) == it.value(), qPrintable(it.key()));
    }

    // Lookup is by exact spelling: a capital S is enough to miss the route. An unknown name yields
    // a null result and no substitute page.
    void adlarHarfDuyarli()
    {
        QVERIFY(V806Rotalar::bul("/seriLotSayimPage"));
        QVERIFY(!V806Rotalar::bul("/SeriLotSayimPage"));
        QVERIFY(!V806Rotalar::sayfaYap("/yokBoyleRota"));
    }

    void hazirOlmayanRotaDuzSayfaAcar()
    {
        TestOrtami ortam;
        // The titles below are compared with getLangData(), so a language has to be loaded before
        // any page is built.
        QVERIFY(Static::dilDosyasiYukle("tr"));
        // The stack is declared before the navigator that works on it, so it is destroyed after
        // it.
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        V806::rotalariEkle(nav);
        for (const RotaTanimi &r : V806Rotalar::tablo())
            QVERIFY(nav.rotaVar(r.ad));
        // Once every route is built none is left to open the plain page: it is checked on its own too.
        for (const RotaTanimi &r : V806Rotalar::tablo()) {
            // Routes marked ready are passed over; the first one that is not is opened and
            // checked, and the break ends the loop there.
            if (r.hazir)
                continue;
            nav.pushNamed(r.ad);
            auto *sayfa = qobject_cast<HazirDegilPage *>(nav.ustSayfa());
            QVERIFY2(sayfa, qPrintable(r.ad));
            // The page's object name and title key are both the route name without its leading
            // slash, so "/X" gives "hazirDegil:X" and the title stored under "X".
            QCOMPARE(sayfa->objectName(), "hazirDegil:" + r.ad.mid(1));
            QCOMPARE(sayfa->findChild<QLabel *>("baslik")->text(), Static::getLangData(r.ad.mid(1)));
            break;
        }
        HazirDegilPage sayfa("MtpListePage");
        QCOMPARE(sayfa.objectName(), QString("hazirDegil:MtpListePage"));
        QCOMPARE(sayfa.findChild<QLabel *>("hazirDegilMetni")->text(), QString("Bu sayfa henüz hazır değil."));
        QCOMPARE(sayfa.findChild<QLabel *>("baslik")->text(), Static::getLangData("MtpListePage"));
        nav.pushNamed("/girisPage");
        QVERIFY(qobject_cast<GirisPage *>(nav.ustSayfa()));
        nav.pushNamed("/anasayfa");
        QVERIFY(qobject_cast<AnasayfaPage *>(nav.ustSayfa()));
        nav.pushNamed("/SyncPage");
        QVERIFY(qobject_cast<SyncPage *>(nav.ustSayfa()));
    }

    void ilkSayfaSecimi_data()
    {
        QTest::addColumn<bool>("kurulum");
        QTest::newRow("kurulum") << true;
        QTest::newRow("giris") << false;
    }
    // Each row demands that one cast succeeds and the other fails, so a root that ignored the flag
    // would fail one of the two rows.
    void ilkSayfaSecimi()
    {
        QFETCH(bool, kurulum);
        TestOrtami ortam;
        // A user row does not matter: the flag decides.
        BaseRepository("M_USER").insertOrUpdate({ { "ID", 1 }, { "SLSMAN_USERNAME", "a" } });
        // The flag must be set before the root is built: the top page is read right after
        // construction, with no event loop run in between.
        ilkKurulum() = kurulum;
        V806 kok;
        QCOMPARE(navigatorKey(), kok.navigator());
        QWidget *ust = kok.navigator()->ustSayfa();
        QCOMPARE(bool(qobject_cast<IlkKurlumPage *>(ust)), kurulum);
        QCOMPARE(bool(qobject_cast<GirisPage *>(ust)), !kurulum);
        QCOMPARE(kok.windowTitle(), QString("V806"));
        // A default-constructed QLocale reports the application-wide default, so this shows that
        // Turkish is in force for the whole program and not just for one widget.
        QCOMPARE(QLocale().language(), QLocale::Turkish);
        // the bottom commands of the pages stay on a screen smaller than the usual size
        const QSize serbest = QGuiApplication::primaryScreen()->availableGeometry().size();
        QVERIFY2(kok.width() <= serbest.width() && kok.height() <= serbest.height(),
            qPrintable(QStringLiteral("%1x%2 on %3x%4")
                           .arg(kok.width())
                           .arg(kok.height())
                           .arg(serbest.width())
                           .arg(serbest.height())));
    }

    // A page that wants more room than the screen has does not grow the window past it.
    void genisSayfaPencereyiBuyutmez()
    {
        TestOrtami ortam;
        ilkKurulum() = false;
        V806 kok;
        kok.show();
        const QSize serbest = QGuiApplication::primaryScreen()->availableGeometry().size();
        auto *genis = new QWidget;
        // On a free area of 1920x1040 this page asks for at least 2320x1340, more than the screen
        // in both directions.
        genis->setMinimumSize(serbest.width() + 400, serbest.height() + 300);
        kok.navigator()->push(genis);
        // Qt delivers layout requests as posted events, so the window could not react to the new
        // minimum size without a turn of the event loop.
        QTest::qWait(50);
        kok.navigator()->pop();
        QTest::qWait(50);
        // Measured after the wide page is gone: Qt does not shrink a top-level window by itself
        // when its minimum size falls, so any growth would still show here.
        QVERIFY2(kok.width() <= serbest.width() && kok.height() <= serbest.height(),
            qPrintable(QStringLiteral("%1x%2 on %3x%4")
                           .arg(kok.width())
                           .arg(kok.height())
                           .arg(serbest.width())
                           .arg(serbest.height())));
    }

    // Starts on the login page because init() left the flag false. The stored address leads the
    // reset call to the fake service, and the user row is there to prove that the local tables are
    // emptied.
    void verileriTemizleKurulumSayfasinaGider()
    {
        TestOrtami ortam;
        FakeService servis;
        servis.tokenVer();
        servis.sonucVer("/api/sistem/sifirla", 1, QVariant());
        KavLocalStorage().storageServisBilgisiEkle({ { "Adres", servis.adres() }, { "ServisTanimi", "Kurulum" } });
        BaseRepository("M_USER").insertOrUpdate({ { "ID", 1 }, { "SLSMAN_USERNAME", "a" } });
        KwBetik betik;
        // The yes is queued before the click, since the confirmation asks for its answer while the
        // click is being handled.
        betik.onay(true);
        V806 kok;
        auto *giris = qobject_cast<GirisPage *>(kok.navigator()->ustSayfa());
        QVERIFY(giris);
        giris->findChild<QPushButton *>("verileri_temizle")->click();
        // The page change follows a network request, so it is polled for; the checks below rely on
        // the clear having got this far.
        QTRY_VERIFY(qobject_cast<IlkKurlumPage *>(kok.navigator()->ustSayfa()));
        QCOMPARE(betik.sorulanlar.size(), 1);
        QCOMPARE(servis.isteklerYolu("/api/sistem/sifirla").size(), 1);
        QVERIFY(BaseRepository("M_USER").getAll().isEmpty());
    }

    void ikinciKopyaUyarirVeKapanir()
    {
        KwBetik betik;
        betik.onay(true);
        QList<int> kodlar;
        auto onceki = DuplicateApp::cikis();
        // The exit function is swapped for one that records the code, otherwise closing the second
        // copy would end the test process. It captures a local list by reference, so the old
        // function has to be back before that list goes away.
        DuplicateApp::cikis() = [&](int kod) { kodlar << kod; };
        {
            DuplicateApp kopya;
            kopya.show();
            QTRY_COMPARE(kodlar, QList<int> { 0 });
            QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        }
        DuplicateApp::cikis() = onceki;
    }

    // The second copy's warning speaks the language chosen in an earlier run; its store
    // file is only read.
    void ikinciKopyaSecilenDilde_data()
    {
        QTest::addColumn<QVariantMap>("depo");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("english chosen") << QVariantMap { { "culture", "en" } } << "showAlert: Warning";
        QTest::newRow("turkish chosen") << QVariantMap { { "culture", "tr" } } << "showAlert: Uyarı";
        QTest::newRow("nothing chosen") << QVariantMap {} << "showAlert: Uyarı";
    }
    // Turkish is loaded first on purpose: the English row can then pass only if the second copy
    // takes its language from the store and not from what is already in memory.
    void ikinciKopyaSecilenDilde()
    {
        QFETCH(QVariantMap, depo);
        QFETCH(QString, baslik);
        const QString onceki = Static::yukluCulture();
        const QVariantMap oncekiDepo = KavLocalStorage().tumu();
        QVERIFY(Static::dilDosyasiYukle("tr"));
        KavLocalStorage().tumunuYaz(depo);
        QFile dosya(KavLocalStorage::dosyaYolu());
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        // The file's bytes are kept and compared after the run, so even a rewrite with equal
        // values in another layout would count as a change.
        const QByteArray icerik = dosya.readAll();
        dosya.close();

        KwBetik betik;
        betik.onay(true);
        QList<int> kodlar;
        auto cikis = DuplicateApp::cikis();
        DuplicateApp::cikis() = [&](int kod) { kodlar << kod; };
        {
            DuplicateApp kopya;
            kopya.show();
            QTRY_COMPARE(kodlar, QList<int> { 0 });
        }
        DuplicateApp::cikis() = cikis;
        QCOMPARE(betik.sorulanlar, QStringList { baslik });
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        QCOMPARE(dosya.readAll(), icerik);
        dosya.close();
        KavLocalStorage().tumunuYaz(oncekiDepo);
        // An empty culture means none had been loaded before this test; there is no file to go
        // back to, so Turkish is loaded in its place.
        QVERIFY(Static::dilDosyasiYukle(onceki.isEmpty() ? QStringLiteral("tr") : onceki));
    }

    // Two rules are covered: the old language codes iw and in become he and id, and a region
    // suffix is dropped, so "de-DE" gives "de".
    void pencereDilKodu_data()
    {
        QTest::addColumn<QString>("gelen");
        QTest::addColumn<QString>("kod");
        QTest::newRow("iw") << "iw"
                            << "he";
        QTest::newRow("in") << "in"
                            << "id";
        QTest::newRow("tr-TR") << "tr-TR"
                               << "tr";
        QTest::newRow("de-DE") << "de-DE"
                               << "de";
    }
    void pencereDilKodu()
    {
        QFETCH(QString, gelen);
        QFETCH(QString, kod);
        QCOMPARE(Baslangic::dilKodu(gelen), kod);
    }

    // A stored culture wins over the window's: "de" stays although the window says "tr". With
    // nothing stored and the unlisted "he", the result is "en". Set-up is expected whenever a row
    // leaves out one of the listed tables, and is skipped when all three have data.
    void hazirlikZinciri_data()
    {
        QTest::addColumn<QString>("kayitliKultur");
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QString>("kultur");
        QTest::addColumn<QStringList>("dolular");
        QTest::addColumn<bool>("kurulum");
        const QStringList hepsi { "M_SERVICE_INFO", "M_USER", "M_PAGE" };
        QTest::newRow("ilk calisma, listede olmayan dil") << ""
                                                          << "he"
                                                          << "en" << QStringList() << true;
        QTest::newRow("kayitli kultur") << "de"
                                        << "tr"
                                        << "de" << hepsi << false;
        QTest::newRow("sayfa kaydi yok") << "tr"
                                         << "tr"
                                         << "tr" << QStringList { "M_SERVICE_INFO", "M_USER" } << true;
        QTest::newRow("kullanici yok") << "tr"
                                       << "tr"
                                       << "tr" << QStringList { "M_SERVICE_INFO", "M_PAGE" } << true;
    }
    void hazirlikZinciri()
    {
        QFETCH(QString, kayitliKultur);
        QFETCH(QString, pencere);
        QFETCH(QString, kultur);
        QFETCH(QStringList, dolular);
        QFETCH(bool, kurulum);
        TestOrtami ortam(false);
        if (!kayitliKultur.isEmpty())
            KavLocalStorage().setCulture(kayitliKultur);
        // The database is opened here just for the rows that need earlier data. In the first-run
        // row this test opens none, so the table check at the end relies on what the start-up
        // chain created.
        if (!dolular.isEmpty()) {
            // Rows from an earlier run.
            KavSqlite().createAndOpenDatabase();
            const QMap<QString, QString> kolon { { "M_SERVICE_INFO", "Adres" }, { "M_USER", "SLSMAN_USERNAME" },
                { "M_PAGE", "PAGES_JSON" } };
            // One row per table with "x" in a single column is enough: the chain is expected to go
            // by the presence of rows, as even "x" in PAGES_JSON counts.
            for (const QString &t : dolular)
                BaseRepository(t).insertOrUpdate({ { kolon.value(t), "x" } });
        }
        bekle(Baslangic::init(pencere));
        // The chosen culture must also be written to the store: the first-run row begins with no
        // entry and ends with "en".
        QCOMPARE(KavLocalStorage().getLocalStorage("culture"), kultur);
        const QVariantMap dosya = KavJson::parse(*KavVarlik::oku("assets/i18n/" + kultur + ".json")).toMap();
        // Guards the next comparison, which would prove nothing if the language file parsed to an
        // empty map and the loaded data were empty too.
        QVERIFY(!dosya.isEmpty());
        QCOMPARE(dilVerisi(), std::optional<QVariantMap>(dosya));
        // init() set the flag to false, so the rows expecting true show that the chain itself
        // raised it.
        QCOMPARE(ilkKurulum(), kurulum);
        QVERIFY(BaseRepository("M_ORDER_FICHE").getTableCheck());
    }
};

// Q_OBJECT is used inside a .cpp, so the generated moc source has to be included after the class
// is complete.
KAV_TEST(V806Test)
#include "tst_V806Test.moc"
