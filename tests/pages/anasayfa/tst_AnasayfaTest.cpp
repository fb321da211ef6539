/*
 * Exercises the home screen on two levels: AnasayfaBack alone, for its tabs, badge counts,
 * elapsed-time text, sync timer and sign-out, and AnasayfaPage with real widgets, for the drawer,
 * tiles, back question and scrolling. Tests seed page records, local tables and settings first,
 * then call sayfalariAyarla or bekleyenGonderilmeyenFisler, and read the result from the back
 * object or from child widgets found by object name. Much of the input is global (Yetki::sayfalar,
 * the Static maps, navigatorKey, the page opener), so init resets part of it and several tests put
 * back what they replace.
 */
#include "AnasayfaBack.h"
#include "AnasayfaPage.h"
#include "BaseRepository.h"
#include "FakeService.h"
#include "GirisPage.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "Yetki.h"

#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {
// Only the id, the component and the two icons vary; PAGE_NAME repeats the component, and access
// and main-page visibility are on, so a record missing from the tabs was not held back by those
// flags.
QVariantMap sayfa(int id, const QString &bilesen, const QVariant &ikon, const QVariant &faIkon = QVariant())
{
    return { { "PAGE_ID", id }, { "PARENT_PAGE_ID", 0 }, { "PAGE_NAME", bilesen }, { "PAGE_COMPONENT", bilesen },
        { "PAGE_ION_ICON", ikon }, { "PAGE_FA_ICON", faIkon }, { "CULTURE", "tr-TR" }, { "C_ACCESS", true },
        { "IS_SEEN_MAIN_PAGE", true } };
}

// Flattens one tab into its component names in display order, so a single comparison checks
// content and order together. A tab id that is not present gives an empty list.
QStringList bilesenler(const AnasayfaBack &b, int sekmeId)
{
    QStringList l;
    for (const QVariant &s : b.sekmeler) {
        if (s.toMap().value("ID").toInt() != sekmeId)
            continue;
        // Entries of tab 3 share the component DYNAMIC_PAGE, so the page name is appended to tell
        // them apart, as in "DYNAMIC_PAGE:Anket".
        for (const QVariant &g : b.sekmeGirisleri(s.toMap()))
            l << g.toMap().value("PAGE_COMPONENT").toString()
                    + (sekmeId == 3 ? ":" + g.toMap().value("PAGE_NAME").toString() : QString());
    }
    return l;
}

// Adds one document header with the given type and sync state. Only these two values matter to the
// counts checked here.
void baslik(qint64 tip, const QVariant &isSync)
{
    // The counter lives as long as the process, so repeated calls give distinct keys (g-1 with F1,
    // then g-2 with F2) and a later header cannot overwrite an earlier one through a shared GUID.
    static int n = 0;
    BaseRepository("M_ORDER_FICHE")
        .insertOrUpdate({ { "GUID", QString("g-%1").arg(++n) }, { "M_TYPE", tip }, { "IS_SYNC", isSync },
            { "FICHENO", QString("F%1").arg(n) } });
}

// Stores user 7, a service address on the local machine and a token. A test that needs a service
// to answer must store its own address after this call, because this one would replace it.
void girisYap()
{
    KavLocalStorage().storagePersonelEkle({ { "ID", qint64(7) }, { "SLSMAN_USERNAME", "ali" },
        { "SLSMAN_PASSWORD", "x" }, { "DEFINITION_", "Ali" }, { "CLIENT_NAME", "Demo" } });
    KavLocalStorage().storageServisBilgisiEkle({ { "Adres", "http://127.0.0.1:1" }, { "ServisTanimi", "Kurulum" } });
    KavLocalStorage().setLocalStorageString("token", "t-1");
}
} // namespace

class AnasayfaTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;

private Q_SLOTS:
    // Static state outlives a test object, so what an earlier test left in the page list,
    // LOGO_MODEL or OTO_SYNC is reset here. Automatic sync starts off; tests that need it switch
    // it on themselves.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        Yetki::sayfalar().clear();
        Static::ayarlarJsonSistem().remove("LOGO_MODEL");
        Static::ayarlarJson().insert("OTO_SYNC", false);
    }
    void cleanup() { m_ortam.reset(); }

    // Expected contents of the documents tab for a user without page records: model 2 has the same
    // four entries as model 1, followed by RestLogKayitlari.
    void sayfaKaydiOlmayanKullanici_data()
    {
        QTest::addColumn<int>("logoModel");
        QTest::addColumn<QStringList>("fisler");
        QTest::newRow("logo 1") << 1
                                << QStringList { "MalzemeYonetimFisleriPage", "BelgeNumaralandirmaPage",
                                       "BekleyenFislerPage", "HataliFislerPage" };
        QTest::newRow("logo 2") << 2
                                << QStringList { "MalzemeYonetimFisleriPage", "BelgeNumaralandirmaPage",
                                       "BekleyenFislerPage", "HataliFislerPage", "RestLogKayitlari" };
    }
    void sayfaKaydiOlmayanKullanici()
    {
        QFETCH(int, logoModel);
        QFETCH(QStringList, fisler);
        Static::ayarlarJsonSistem().insert("LOGO_MODEL", qint64(logoModel));
        AnasayfaBack b;
        b.sayfalariAyarla();
        // With an empty page list the first tab still holds the notifications and the exit, so the
        // user can sign out without a single page record.
        QCOMPARE(bilesenler(b, 1), (QStringList { "bildirimPage", "girisPage" }));
        QCOMPARE(bilesenler(b, 2), fisler);
        QCOMPARE(b.sekmeler.size(), 2);
    }

    // Record 1 has a known icon and stays, while record 2 names an unknown one and is dropped.
    // Record 3 has a null PAGE_ION_ICON but is kept through its PAGE_FA_ICON, so a record needs
    // one usable icon of the two.
    void ikonuOlmayanKayitGosterilmezRotaAjandaEkler()
    {
        Yetki::sayfalar() = { sayfa(1, "MusteriListePage", "contacts"), sayfa(2, "StokListePage", "yok-boyle-ikon"),
            sayfa(3, "SiparislerPage", QVariant(), "paper"), sayfa(4, "RotaPage", "yok-boyle-ikon") };
        AnasayfaBack b;
        b.sayfalariAyarla();
        // The route record is dropped for its icon but still brings the agenda.
        QCOMPARE(bilesenler(b, 1), (QStringList { "MusteriListePage", "AjandaPage", "bildirimPage", "girisPage" }));
        QCOMPARE(bilesenler(b, 2).first(), QString("SiparislerPage"));
    }

    void dinamikSayfalarUcuncuSekme()
    {
        AnasayfaBack b;
        b.sayfalariAyarla();
        QCOMPARE(b.sekmeler.size(), 2);
        BaseRepository("M_DYN_PAGE").insertOrUpdate({ { "ID", 41 }, { "PAGE_NAME", "Anket" } });
        BaseRepository("M_DYN_PAGE").insertOrUpdate({ { "ID", 42 }, { "PAGE_NAME", "Kampanya Formu" } });
        // Calling it a second time on the same object must rebuild the list: the tab count goes
        // from 2 to 3, not to 5 as it would if tabs were appended.
        b.sayfalariAyarla();
        QCOMPARE(b.sekmeler.size(), 3);
        QCOMPARE(bilesenler(b, 3), (QStringList { "DYNAMIC_PAGE:Anket", "DYNAMIC_PAGE:Kampanya Formu" }));
        // Dynamic pages are on their tab only.
        QVERIFY(!bilesenler(b, 1).join(",").contains("DYNAMIC_PAGE"));
    }

    // Seeds a mix of sync states and checks how they spread over the badges. State 0 counts as
    // unsent, 1 as sent, and 2, 3 and NULL as failed.
    void sayimlarRozetleri()
    {
        BaseRepository repo("M_ORDER_LINE");
        // The pending-document count reads this view, so the test creates it by hand;
        // gorunumOlmadanDaSayimlarSurer covers the case without it.
        repo.execRawQuery("CREATE VIEW IF NOT EXISTS VW_ORDER_LINE AS SELECT * FROM M_ORDER_LINE");
        for (int i = 0; i < 3; ++i)
            baslik(1, 0);
        baslik(2, 0);
        baslik(4, 0); // an offer: on the tab, on no tile
        baslik(3, 1); // sent
        baslik(1, 2); // failed states
        baslik(2, 3);
        baslik(1, QVariant());
        for (int i = 0; i < 2; ++i)
            BaseRepository("M_COLLECTION_PAYMENT").insertOrUpdate({ { "IS_SYNC", 0 }, { "CLIENTREF", 5 } });
        BaseRepository("M_COLLECTION_PAYMENT").insertOrUpdate({ { "IS_SYNC", 1 }, { "CLIENTREF", 5 } });
        // Two pending lines of one customer, one attached to a saved document.
        repo.insertOrUpdate({ { "ORDFICHEREF", -1 }, { "CLIENTREF", 9 } });
        repo.insertOrUpdate({ { "ORDFICHEREF", -1 }, { "CLIENTREF", 9 } });
        repo.insertOrUpdate({ { "ORDFICHEREF", 12 }, { "CLIENTREF", 10 } });
        // a parked retail sale's line waits under the same id but is no pending document
        repo.insertOrUpdate({ { "ORDFICHEREF", -1 }, { "CLIENTREF", 11 }, { "ARA_SATIS_ID", 3 } });

        // Creating the object counts nothing; the badges stay at 0 until
        // bekleyenGonderilmeyenFisler runs.
        AnasayfaBack b;
        QCOMPARE(b.fislerRozetSayisi, 0);
        b.bekleyenGonderilmeyenFisler();
        QCOMPARE(b.rozetSayisi("SiparislerPage"), 3);
        QCOMPARE(b.rozetSayisi("FaturalarPage"), 1);
        QCOMPARE(b.rozetSayisi("IrsaliyelerPage"), 0);
        QCOMPARE(b.rozetSayisi("TahsilatlarPage"), 2);
        // The two lines of customer 9 make one pending document. The line with ORDFICHEREF 12
        // belongs to a saved document and the one with ARA_SATIS_ID 3 to a parked sale, so neither
        // adds to it.
        QCOMPARE(b.rozetSayisi("BekleyenFislerPage"), 1);
        // The three failed headers are the ones with state 2, 3 and NULL. They show here and stay
        // out of the order and invoice badges above.
        QCOMPARE(b.rozetSayisi("HataliFislerPage"), 3);
        QCOMPARE(b.rozetSayisi("TekliflerPage"), 0);
        // One pending document, two unsent payments and five unsent headers (three orders, one
        // invoice, one offer) make 8. The failed headers are not part of the sum.
        QCOMPARE(b.fislerRozetSayisi, 1 + 2 + 5);
        QCOMPARE(b.sekmeler.at(1).toMap().value("ROZET").toInt(), 8);
    }

    // VW_ORDER_LINE is not created here. The pending count then stays 0, but that must not stop
    // the header counts, so the one unsent order is still found.
    void gorunumOlmadanDaSayimlarSurer()
    {
        baslik(1, 0);
        AnasayfaBack b;
        b.bekleyenGonderilmeyenFisler();
        QCOMPARE(b.gonderilmeyenSiparisSayisi, 1);
        QCOMPARE(b.bekleyenFisSayisi, 0);
    }

    // The switch from seconds to minutes comes after 60, not at it: 60 reads "60 Sn." and 61 reads
    // "1 Dk.". Minutes are whole, so 125 seconds give 2.
    void gecenSure_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<qint64>("saniye");
        QTest::addColumn<QString>("metin");
        QTest::newRow("45") << "tr" << qint64(45) << "45 Sn.";
        QTest::newRow("60") << "tr" << qint64(60) << "60 Sn.";
        QTest::newRow("61") << "tr" << qint64(61) << "1 Dk.";
        QTest::newRow("125") << "tr" << qint64(125) << "2 Dk.";
        QTest::newRow("45 in English") << "en" << qint64(45) << "45 s";
        QTest::newRow("125 in English") << "en" << qint64(125) << "2 min";
    }
    void gecenSure()
    {
        QFETCH(QString, dil);
        QFETCH(qint64, saniye);
        QFETCH(QString, metin);
        QVERIFY(Static::dilDosyasiYukle(dil));
        const QString gorulen = AnasayfaBack::gecenSureMetni(saniye);
        // Turkish is loaded again before the comparison, since a failing QCOMPARE returns at once
        // and would leave later tests in English.
        QVERIFY(Static::dilDosyasiYukle("tr"));
        QCOMPARE(gorulen, metin);
    }

    void sonSenkrondanBeri()
    {
        // With no sync time stored yet the elapsed time is 0, not an error or a huge number.
        QCOMPARE(AnasayfaBack::sonSenkrondanBeri(), qint64(0));
        KavLocalStorage().setLocalStorageString(
            "SonSenkronZamani", KavTarih::servisMetni(QDateTime::currentDateTime().addSecs(-45)));
        // One second of slack covers the clock moving on between storing the time and reading it
        // back.
        QVERIFY(qAbs(AnasayfaBack::sonSenkrondanBeri() - 45) <= 1);
    }

    // Two home pages exist at once but share one timer. The tick must reach the page created last;
    // ilk is kept alive to the end so its untouched count can be checked.
    void tekZamanlayiciSonSayfayaCalisir()
    {
        auto ilk = std::make_unique<AnasayfaBack>();
        QTimer *t = otomatikSenkronZamanlayici();
        QVERIFY(t);
        QVERIFY(t->isActive());
        AnasayfaBack ikinci;
        QCOMPARE(otomatikSenkronZamanlayici(), t);
        QCOMPARE(AnasayfaBack::gecerli(), &ikinci);
        baslik(3, 0);
        // A tick recounts on the page created last, signed in or not.
        const int aralik = t->interval();
        // Shortening the interval of the running timer makes the real tick arrive within the wait
        // of QTRY_COMPARE, without calling its handler directly. The old interval goes back
        // afterwards because the timer is shared beyond this test.
        t->setInterval(10);
        QTRY_COMPARE(ikinci.gonderilmeyenIrsaliyeSayisi, 1);
        t->setInterval(aralik);
        QCOMPARE(ilk->gonderilmeyenIrsaliyeSayisi, 0);
    }

    void cikistanSonraGecisKimseyiBulmaz_data()
    {
        QTest::addColumn<bool>("cikis");
        QTest::newRow("oturum acik") << false;
        QTest::newRow("cikistan sonra") << true;
    }
    // Runs the same send pass with the session open and after sign-out. The requests recorded by
    // the fake service show whether the pass went ahead.
    void cikistanSonraGecisKimseyiBulmaz()
    {
        QFETCH(bool, cikis);
        FakeService servis;
        servis.tokenVer();
        KwBetik betik;
        for (int i = 0; i < 5; ++i)
            betik.onay(true);
        girisYap();
        // Must follow girisYap, which stores an address of its own; otherwise the requests would
        // not reach the fake service.
        KavLocalStorage().storageServisBilgisiEkle({ { "Adres", servis.adres() }, { "ServisTanimi", "Kurulum" } });
        Static::ayarlarJson().insert("OTO_SYNC", true);
        // This flag is reached through a global reference, so it is set to a known value before
        // the pass.
        otomatikGonderimDevamEdiyor() = false;
        baslik(1, 0);
        AnasayfaBack b;
        if (cikis)
            b.cikisYap();
        bekle(b.gonderAlCallBack());
        // Signed in, the pass sends the unsent order; signed out, it asks the service nothing.
        QCOMPARE(servis.isteklerYolu("/api/Belge/SiparisKaydet").isEmpty(), cikis);
        if (cikis)
            QVERIFY(servis.istekler.isEmpty());
        // The order stays unsent in both rows. In the signed-in row the request is made, but the
        // test sets up no successful answer for that path.
        QCOMPARE(b.gonderilmeyenSiparisSayisi, 1);
    }

    // Sign-out clears the user, whose id then reads -1, and the stored permissions. The token is
    // expected to survive it.
    void cikisOturumuKapatir()
    {
        girisYap();
        AnasayfaBack b;
        b.cikisYap();
        KavLocalStorage s;
        QCOMPARE(s.kullaniciId(), qint64(-1));
        QVERIFY(s.personel().isEmpty());
        QVERIFY(s.getLocalStorage("yetki").isEmpty());
        QCOMPARE(s.getLocalStorage("token"), QString("t-1"));
    }

    // An empty company map is a valid input: the line falls back to number 0 and period "0.0", and
    // the name is replaced by a message.
    void cekmeceFirmaVeKullanici_data()
    {
        QTest::addColumn<QVariantMap>("firma");
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("ad");
        QTest::newRow("bilgi yok") << QVariantMap() << "Firma : 0  |  Dönem : 0.0"
                                   << "Firma bilgilerine erişilemedi";
        QTest::newRow("firma") << QVariantMap { { "NR", 3 }, { "PERNR", 2 }, { "NAME", "Demo Gıda" } }
                               << "Firma : 3  |  Dönem : 2"
                               << "Demo Gıda";
    }
    void cekmeceFirmaVeKullanici()
    {
        QFETCH(QVariantMap, firma);
        QFETCH(QString, satir);
        QFETCH(QString, ad);
        girisYap();
        const QVariantMap onceki = Static::firma();
        Static::firma() = firma;
        AnasayfaPage ana;
        ana.findChild<QToolButton *>("cekmeceButonu")->click();
        // The drawer took its text when the click opened it, so the company can be restored now.
        // Doing so before the checks keeps a failing one from leaking the test company into later
        // tests.
        Static::firma() = onceki;
        QCOMPARE(ana.findChild<QLabel *>("kullanici")->text(), QString("Ali  |  Demo"));
        QCOMPARE(ana.findChild<QLabel *>("firma")->text(), satir);
        QVERIFY(KwTest::metinler(ana.findChild<QWidget *>("cekmece")).contains(ad));
        // The drawer lists tabs 1 and 2 with the exit among them.
        QVERIFY(ana.findChild<QPushButton *>("cekmece:girisPage"));
        QVERIFY(ana.findChild<QPushButton *>("cekmece:HataliFislerPage"));
    }

    // In a short window every entry keeps its full height; the drawer scrolls instead.
    void cekmeceGirdileriKesilmez()
    {
        girisYap();
        AnasayfaPage ana;
        ana.resize(800, 300);
        ana.show();
        ana.findChild<QToolButton *>("cekmeceButonu")->click();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        const auto girdiler = ana.findChild<QWidget *>("cekmece")->findChildren<QPushButton *>();
        // Guards the loop below, which would pass without checking a thing if the drawer had no
        // buttons.
        QVERIFY(girdiler.size() > 5);
        // A layout squeezed into 300 pixels would push the buttons below their size hint, so
        // comparing the two heights reveals clipping.
        for (QPushButton *b : girdiler)
            QVERIFY2(b->height() >= b->sizeHint().height(), qPrintable(b->objectName()));
    }

    // The closed drawer is filled when it opens, with the menus of the last redraw; one
    // made while it is open shows at once.
    void cekmeceAcilincaGuncel()
    {
        girisYap();
        const QVariantMap onceki = Static::firma();
        AnasayfaPage ana;
        auto *cekmece = ana.findChild<QWidget *>("cekmece");
        auto *dugme = ana.findChild<QToolButton *>("cekmeceButonu");
        // The page is not shown in this test, so isVisible would be false even for an open drawer.
        // isHidden looks at the widget's own state and works without a window.
        QVERIFY(cekmece->isHidden());
        Static::firma() = QVariantMap { { "NAME", "Kapalıyken Gelen" } };
        ana.back().sayfalariAyarla();
        dugme->click();
        QVERIFY(!cekmece->isHidden());
        QVERIFY(KwTest::metinler(cekmece).contains("Kapalıyken Gelen"));
        QVERIFY(ana.findChild<QPushButton *>("cekmece:girisPage"));
        Static::firma() = QVariantMap { { "NAME", "Açıkken Gelen" } };
        ana.back().sayfalariAyarla();
        QVERIFY(KwTest::metinler(cekmece).contains("Açıkken Gelen"));
        dugme->click();
        QVERIFY(cekmece->isHidden());
        Static::firma() = onceki;
    }

    void senkronGostergesiOtoSyncIle_data()
    {
        QTest::addColumn<bool>("oto");
        QTest::newRow("acik") << true;
        QTest::newRow("kapali") << false;
    }
    void senkronGostergesiOtoSyncIle()
    {
        QFETCH(bool, oto);
        Static::ayarlarJson().insert("OTO_SYNC", oto);
        // 125 seconds lies a little past two minutes, so a slow page start does not change the
        // expected "2 Dk.".
        KavLocalStorage().setLocalStorageString(
            "SonSenkronZamani", KavTarih::servisMetni(QDateTime::currentDateTime().addSecs(-125)));
        AnasayfaPage ana;
        auto *l = ana.findChild<QLabel *>("senkronSure");
        // isVisibleTo asks whether the label would show if the page did, which is needed because
        // the page itself is not shown.
        QCOMPARE(l->isVisibleTo(&ana), oto);
        if (oto)
            QVERIFY2(l->text().contains("2 Dk."), qPrintable(l->text()));
    }

    void geriSorusu_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("evet") << true;
        QTest::newRow("hayir") << false;
    }
    // Answering yes to the back question closes the window and no keeps it open, hence the
    // comparison with !evet. The question must be asked exactly once in both cases.
    void geriSorusu()
    {
        QFETCH(bool, evet);
        KwBetik betik;
        betik.onay(evet);
        QWidget pencere;
        auto *ana = new AnasayfaPage(&pencere);
        pencere.show();
        bekle(ana->geriIstendi());
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: " + Static::getLangData("uyari") });
        QCOMPARE(pencere.isVisible(), !evet);
    }

    // Back with the drawer open closes the drawer and asks nothing; the next back asks.
    void geriOnceCekmeceyiKapatir()
    {
        KwBetik betik;
        // One answer is enough for two back steps, as the first is used up by the drawer and must
        // not reach the question.
        betik.onay(false);
        QStackedWidget pencere;
        KwNavigator nav(&pencere);
        auto *ana = new AnasayfaPage;
        nav.push(ana, "/");
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        ana->findChild<QToolButton *>("cekmeceButonu")->click();
        auto *cekmece = ana->findChild<QWidget *>("cekmece");
        QVERIFY(!cekmece->isHidden());
        bekle(nav.geri());
        QVERIFY(cekmece->isHidden());
        QVERIFY(betik.sorulanlar.isEmpty());
        bekle(nav.geri());
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: " + Static::getLangData("uyari") });
        // The scripted answer was no, so the second back leaves the window open.
        QVERIFY(pencere.isVisible());
    }

    // Follows the badges from the local tables to the tiles and the tab title, then leaves through
    // the exit tile, which must replace the page stack instead of adding to it.
    void sayfaRozetleriVeCikisYiginiDegistirir()
    {
        girisYap();
        Yetki::sayfalar() = { sayfa(1, "SiparislerPage", "paper"), sayfa(2, "FaturalarPage", "card") };
        baslik(1, 0);
        baslik(1, 0);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        KwNavigator *onceki = navigatorKey();
        // The navigator lives on this function's stack, so the global pointer is swapped for the
        // test and put back at the end; left in place it would dangle.
        navigatorKey() = &nav;
        auto *ana = new AnasayfaPage;
        nav.push(ana, "/anasayfa");
        auto *siparis = ana->findChild<QToolButton *>("kutucuk:SiparislerPage");
        QVERIFY(siparis);
        // The tile has its badge label from the start; it is hidden while the count is zero.
        QVERIFY(!siparis->findChild<QLabel *>("rozet")->isVisibleTo(siparis));
        ana->back().bekleyenGonderilmeyenFisler();
        // The tile is looked up again because a recount may rebuild the tiles, and the old pointer
        // would then refer to a deleted button.
        siparis = ana->findChild<QToolButton *>("kutucuk:SiparislerPage");
        QCOMPARE(siparis->findChild<QLabel *>("rozet")->text(), QString("2"));
        QVERIFY(siparis->findChild<QLabel *>("rozet")->isVisibleTo(siparis));
        QVERIFY(
            !ana->findChild<QToolButton *>("kutucuk:FaturalarPage")->findChild<QLabel *>("rozet")->isVisibleTo(ana));
        // Two unsent orders are the only waiting items, so the title of the documents tab carries
        // the same 2 as the tile.
        QVERIFY(ana->findChild<QTabWidget *>("sekmeler")->tabText(1).contains("2"));

        ana->findChild<QToolButton *>("kutucuk:girisPage")->click();
        // A pushed sign-in page would give depth 2. Depth 1 with /girisPage as the sole route
        // shows that back cannot return to the home page.
        QTRY_COMPARE(nav.derinlik(), 1);
        QCOMPARE(nav.rotaAdlari(), QStringList { "/girisPage" });
        QVERIFY(qobject_cast<GirisPage *>(nav.ustSayfa()));
        QCOMPARE(KavLocalStorage().kullaniciId(), qint64(-1));
        navigatorKey() = onceki;
    }

    // A redraw (the automatic sync's) keeps the tab, and the open drawer, scrolled where the
    // user left them.
    void yenidenCizimKaydirmayiKorur_data()
    {
        QTest::addColumn<QString>("alanAdi");
        QTest::newRow("tab") << "sekme:1";
        QTest::newRow("open drawer") << "cekmeceKaydirma";
    }
    // Scrolls one area to 200, forces a redraw and expects 200 again. The redraw deletes the old
    // scroll area, so the position has to be carried over to a new one.
    void yenidenCizimKaydirmayiKorur()
    {
        QFETCH(QString, alanAdi);
        girisYap();
        // Fifteen entries make both lists taller than the window, so there is room to scroll.
        const QStringList adlar { "MusteriListePage", "StokListePage", "DepoStoklariPage", "SyncPage", "AyarlarPage",
            "RotaPage", "SayimIslemleriPage", "SiparisOnaylamaPage", "PerakendeIslemleriPage", "UretimAnaSayfaPage",
            "ZiyaretAnasayfaPage", "SevkIslemleriPage", "MarketPage", "AnaRaporlarPage", "GunSonuPage" };
        QVariantList l;
        for (int i = 0; i < adlar.size(); ++i)
            l << sayfa(i + 1, adlar[i], "paper");
        Yetki::sayfalar() = l;
        AnasayfaPage ana;
        ana.resize(800, 500);
        ana.show();
        if (alanAdi == QLatin1String("cekmeceKaydirma"))
            ana.findChild<QToolButton *>("cekmeceButonu")->click();
        auto *alan = ana.findChild<QScrollArea *>(alanAdi);
        QVERIFY(alan);
        // A scroll bar clamps its value to its maximum, so the range must exceed 200 before that
        // value is set. The range is known once the layout has run, hence the wait.
        QTRY_VERIFY(alan->verticalScrollBar()->maximum() > 200);
        alan->verticalScrollBar()->setValue(200);
        QPointer<QScrollArea> eski(alan);
        ana.back().sayfalariAyarla();
        // Waits until the old area is deleted. Without this, the lookup below could find it under
        // the same name and read its unchanged 200, which would prove nothing.
        QTRY_VERIFY(!eski);
        // found again at each try: the page's own timers may redraw meanwhile
        const auto konum = [&ana, &alanAdi] {
            auto *a = ana.findChild<QScrollArea *>(alanAdi);
            // -1 stands for an area that does not exist at the moment; it cannot equal 200, so
            // QTRY_COMPARE tries again.
            return a ? a->verticalScrollBar()->value() : -1;
        };
        QTRY_COMPARE(konum(), 200);
    }

    // The bell, the user button and a dynamic page's tile open their pages with their arguments.
    void zilKullaniciVeDinamikSayfa()
    {
        girisYap();
        BaseRepository("M_DYN_PAGE").insertOrUpdate({ { "ID", 41 }, { "PAGE_NAME", "Anket" } });
        QStringList acilan;
        QList<QVariantMap> argumanlar;
        // Replaces the global page opener with one that records the name and arguments and opens
        // no page. It captures locals by reference, so it must be removed before this function
        // returns.
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << s;
            argumanlar << a;
            co_return QVariant();
        };
        AnasayfaPage ana;
        ana.findChild<QToolButton *>("duyurular")->click();
        ana.findChild<QToolButton *>("cekmeceButonu")->click();
        ana.findChild<QToolButton *>("kullaniciBilgi")->click();
        QToolButton *dinamik = ana.findChild<QToolButton *>("kutucuk:DYNAMIC_PAGE:41");
        // A missing tile is not checked until the opener has been reset, because a failing QVERIFY
        // would return with the recorder still installed.
        if (dinamik)
            dinamik->click();
        SayfaKayitlari::acici() = {};
        QVERIFY(dinamik);
        // This comes before the indexed reads below: three recorded names mean three argument
        // maps, so indexes 1 and 2 exist.
        QCOMPARE(acilan, (QStringList { "KullaniciDuyurulariPage", "KullaniciBilgiPage", "DinamikSayfaPage" }));
        QCOMPARE(argumanlar[1].value("kullanici").toMap().value("SLSMAN_USERNAME").toString(), QString("ali"));
        // The tile's record carries the table's ID column as PAGE_ID, so 41 shows up both in the
        // tile's object name and in the argument.
        QCOMPARE(argumanlar[2].value("sayfa").toMap().value("PAGE_ID").toInt(), 41);
        QCOMPARE(argumanlar[2].value("sayfa").toMap().value("PAGE_NAME").toString(), QString("Anket"));
        QCOMPARE(argumanlar[2].value("parametre"), QVariant(QString()));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in a source file,
// not in a header.
KAV_TEST(AnasayfaTest)
#include "tst_AnasayfaTest.moc"
