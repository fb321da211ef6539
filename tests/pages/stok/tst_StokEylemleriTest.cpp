/*
 * Checks what the actions of a product row do: which ones are offered to which user, which page
 * they open with which arguments, and how scanning, browsing, and leaving or failing to load a
 * page behave. Before a test, init() builds a fresh environment, a fake service and two products,
 * and replaces the page opener with a recorder. Actions run on StokListeBack or StokListePage then
 * add entries to m_acilan instead of showing pages, and the tests compare those entries. cleanup()
 * takes the opener and the rights out again, because both are reached through static functions and
 * would carry over into the next test.
 */
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "SahteBarkodTarayici.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "StokEkleGuncellePage.h"
#include "StokKatalogu.h"
#include "StokListeBack.h"
#include "StokListePage.h"
#include "TestOrtami.h"
#include "Yetki.h"

#include <QStackedWidget>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace StokKatalogu;

namespace {

// Keeps the order of the actions, so comparing the result with an expected list checks the order
// of the buttons as well as which ones are there.
QStringList kimlikler(const QList<QVariantMap> &eylemler)
{
    QStringList l;
    for (const QVariantMap &e : eylemler)
        l << e.value("buttonID").toString();
    return l;
}

// Builds a product row with ilkBirim as the sole entry of DETAYLAR. The reference is text by
// default, so tests that expect the number 12 also cover its conversion. An invalid ref leaves
// LOGICALREF out entirely, which is how the case of a row without a reference is made.
QVariantMap urunSatiri(const QVariantMap &ilkBirim, const QVariant &ref = "12")
{
    QVariantMap u { { "NAME", "Vida" }, { "CODE", "V12" }, { "DETAYLAR", QVariantList { ilkBirim } } };
    if (ref.isValid())
        u.insert("LOGICALREF", ref);
    return u;
}

// One recorded request to open a page: the class name and the arguments passed to the opener.
struct Acilan
{
    QString sinif;
    QVariantMap argumanlar;
};

} // namespace

class StokEylemleriTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // Filled by the opener set in init(), in call order, so an index tells which action opened the
    // page.
    QList<Acilan> m_acilan;

    // Stores the signed-in user as JSON text; kullanici(3) gives {"ID":4,"AUTH_ID":3}. Call it
    // before asking for actions that depend on the authority.
    void kullanici(int authId)
    {
        KavLocalStorage().setLocalStorageString("personel", QString(R"({"ID":4,"AUTH_ID":%1})").arg(authId));
    }

private Q_SLOTS:
    // Labels and alert titles are compared with Static::getLangData(), so the Turkish texts are
    // loaded once before the first test.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle("tr")); }

    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // The fake service has to exist by now, since its own address is what gets registered for
        // the requests.
        KavLocalStorage().storageServisBilgisiEkle({ { "Adres", m_servis->adres() } });
        Static::ayarlarJson().insert("ONLINE_STOK_ISLEM", false);
        // The two products are the whole catalogue: "A1" is found by the text "elm", "869777" by
        // its code, and gezinmeModu() waits for exactly two rows.
        birimler();
        stok(1, "A1", { { "NAME", "elma" } });
        stok(2, "869777", { { "NAME", "Armut" } });
        m_acilan.clear();
        // Records the request and finishes at once with an invalid QVariant, so an action that
        // awaits the opened page goes on without any page being shown.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << Acilan { s, a };
            co_return QVariant();
        };
        // Authority 3 is the ordinary user; kaydirmaEylemleri() replaces it with the authority of
        // its data row.
        kullanici(3);
    }

    void cleanup()
    {
        // The recorder captures this and writes to m_acilan, so it must not stay installed beyond
        // the test object's life.
        SayfaKayitlari::acici() = {};
        // A right inserted by one data row would otherwise still apply in the next.
        Yetki::ekleGuncelleYetkiAyarlari().clear();
        // The service goes before the environment, the reverse of the order in init().
        m_servis.reset();
        m_ortam.reset();
    }

    // bas is the list expected for side 1, son the one for side 2. Authority 1 adds movements and
    // stock status, the update right 1 adds the edit button while 2 does not, a TRACKTYPE other
    // than 0 adds the lot button, and CANCONFIGURE adds the variant button. The value -1 still
    // shows the lot button, although seriLot() expects a click on it to open nothing.
    void kaydirmaEylemleri_data()
    {
        QTest::addColumn<int>("authId");
        QTest::addColumn<QVariantMap>("ilkBirim");
        QTest::addColumn<int>("guncelle");
        QTest::addColumn<QStringList>("bas");
        QTest::addColumn<QStringList>("son");
        const QStringList temel { "btnFiyatlar", "btnDetay" };
        const QStringList yonetici { "btnFiyatlar", "btnDetay", "btnHareketler", "btnMalzemeDurum" };
        QTest::newRow("user") << 3 << QVariantMap {} << 2 << temel << QStringList {};
        QTest::newRow("user, update right") << 3 << QVariantMap {} << 1 << temel << QStringList { "btnDuzenle" };
        QTest::newRow("administrator") << 1 << QVariantMap { { "TRACKTYPE", 0 } } << 1 << yonetici
                                       << QStringList { "btnDuzenle" };
        QTest::newRow("lot tracked") << 3 << QVariantMap { { "TRACKTYPE", 2 } } << 2
                                     << temel + QStringList { "btnSeriLot" } << QStringList {};
        QTest::newRow("tracking below 0")
            << 3 << QVariantMap { { "TRACKTYPE", -1 } } << 2 << temel + QStringList { "btnSeriLot" } << QStringList {};
        QTest::newRow("variants") << 1 << QVariantMap { { "TRACKTYPE", 1 }, { "CANCONFIGURE", 1 } } << 2
                                  << yonetici + QStringList { "btnSeriLot", "btnVaryant" } << QStringList {};
    }

    void kaydirmaEylemleri()
    {
        QFETCH(int, authId);
        QFETCH(QVariantMap, ilkBirim);
        QFETCH(int, guncelle);
        QFETCH(QStringList, bas);
        QFETCH(QStringList, son);
        kullanici(authId);
        Yetki::ekleGuncelleYetkiAyarlari().insert("MalzemeGuncelle", guncelle);
        StokListeBack b;
        const QVariantMap u = urunSatiri(ilkBirim);
        QCOMPARE(kimlikler(b.slidableListAction(1, u)), bas);
        QCOMPARE(kimlikler(b.slidableListAction(2, u)), son);
        // A side number other than 1 and 2 is expected to give the same list as side 2.
        QCOMPARE(kimlikler(b.slidableListAction(7, u)), son);
        const QVariantMap ilk = b.slidableListAction(1, u).first();
        QCOMPARE(ilk.value("label").toString(), Static::getLangData("fiyatlar"));
        QVERIFY(!ilk.value("icon").toString().isEmpty());
    }

    // An empty class name marks a row where no page may open. Without a reference the movements
    // page is still opened, with stokId -1.
    void eylem_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QVariant>("ref");
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QVariantMap>("argumanlar");
        QTest::newRow("prices") << "btnFiyatlar" << QVariant("12") << "StokFiyatListesiPage"
                                << QVariantMap { { "urunAdi", "Vida" }, { "stokId", 12 }, { "cariId", -1 } };
        QTest::newRow("movements") << "btnHareketler" << QVariant(12) << "StokRaporlariPage"
                                   << QVariantMap { { "aramaMetni", "V12" }, { "stokId", 12 } };
        QTest::newRow("movements without a reference") << "btnHareketler" << QVariant() << "StokRaporlariPage"
                                                       << QVariantMap { { "aramaMetni", "V12" }, { "stokId", -1 } };
        QTest::newRow("unknown id") << "btnYok" << QVariant("12") << "" << QVariantMap {};
    }

    void eylem()
    {
        QFETCH(QString, id);
        QFETCH(QVariant, ref);
        QFETCH(QString, sinif);
        QFETCH(QVariantMap, argumanlar);
        StokListeBack b;
        bekle(b.stokActionClick(id, urunSatiri({}, ref)));
        if (sinif.isEmpty()) {
            QVERIFY(m_acilan.isEmpty());
            return;
        }
        QCOMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first().sinif, sinif);
        // Looks up just the expected keys, so additional arguments do not fail the test. Both
        // sides are compared as text, which makes "12" and 12 equal.
        for (auto it = argumanlar.cbegin(); it != argumanlar.cend(); ++it)
            QCOMPARE(m_acilan.first().argumanlar.value(it.key()).toString(), it.value().toString());
    }

    // The row has to reach the detail page and the editor unchanged. The same edit action without
    // a row opens the editor with no "urun" key at all, rather than with an empty one.
    void urunSayfalari()
    {
        StokListeBack b;
        const QVariantMap u = urunSatiri({ { "TRACKTYPE", 0 } });
        bekle(b.stokActionClick("btnDetay", u));
        bekle(b.stokActionClick("btnMalzemeDurum", u));
        bekle(b.stokActionClick("btnDuzenle", u));
        bekle(b.stokActionClick("btnDuzenle", std::nullopt));
        QCOMPARE(m_acilan.size(), 4);
        QCOMPARE(m_acilan.at(0).sinif, QString("StokDetayPage"));
        QCOMPARE(m_acilan.at(0).argumanlar.value("urun").toMap(), u);
        QCOMPARE(m_acilan.at(1).sinif, QString("MalzemeDurumPage"));
        QCOMPARE(m_acilan.at(2).sinif, QString("StokEkleGuncellePage"));
        QCOMPARE(m_acilan.at(2).argumanlar.value("urun").toMap(), u);
        QCOMPARE(m_acilan.at(3).sinif, QString("StokEkleGuncellePage"));
        QVERIFY(!m_acilan.at(3).argumanlar.contains("urun")); // a new card
    }

    // Tracking types 1 and 2 open the list page; -1 leads to an alert instead.
    void seriLot_data()
    {
        QTest::addColumn<int>("takip");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("lot") << 2 << true;
        QTest::newRow("serial") << 1 << true;
        QTest::newRow("below 0") << -1 << false;
    }

    void seriLot()
    {
        QFETCH(int, takip);
        QFETCH(bool, acilir);
        StokListeBack b;
        KwBetik betik;
        // The answer is prepared just for the row that expects an alert. The check that bekleyen()
        // is 0 then shows that it was used up, and in the other rows that nothing was left
        // waiting.
        if (!acilir)
            betik.onay(true);
        const QVariantMap ilk { { "TRACKTYPE", takip }, { "ITEMREF", 12 } };
        bekle(b.stokActionClick("btnSeriLot", urunSatiri(ilk)));
        QCOMPARE(betik.bekleyen(), 0);
        if (!acilir) {
            QVERIFY(m_acilan.isEmpty());
            QCOMPARE(betik.sorulanlar, QStringList({ "showAlert: " + Static::getLangData("bilgi") }));
            return;
        }
        QCOMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first().sinif, QString("SeriLotListePage"));
        QCOMPARE(m_acilan.first().argumanlar.value("mod").toInt(), 2);
        // The page receives the first unit from DETAYLAR, not the whole product row; ilk is that
        // unit.
        QCOMPARE(m_acilan.first().argumanlar.value("urun").toMap(), ilk);
        QVERIFY(m_acilan.first().argumanlar.value("varyantIDList").toList().isEmpty());
        QVERIFY(m_acilan.first().argumanlar.value("satirlar").toList().isEmpty());
    }

    // The page opens for a successful reply holding at least one variant. An empty list and a
    // failed reply, whose data is a text instead of a list, both open nothing.
    void varyant_data()
    {
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QVariant>("liste");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("variants") << 1 << QVariant(QVariantList { QVariantMap { { "VARIANTREF", 3 } } }) << true;
        QTest::newRow("none") << 1 << QVariant(QVariantList {}) << false;
        QTest::newRow("failed") << 0 << QVariant("hata") << false;
    }

    void varyant()
    {
        QFETCH(int, sonuc);
        QFETCH(QVariant, liste);
        QFETCH(bool, acilir);
        m_servis->sonucVer("/api/Varyant/UrunVaryantlari", sonuc, liste);
        StokListeBack b;
        bekle(b.stokActionClick("btnVaryant", urunSatiri({ { "CANCONFIGURE", 1 } })));
        // The request goes out once in all three rows, since the reply decides whether a page
        // opens. Its urunID comes from the row's LOGICALREF, "12".
        const auto istek = m_servis->isteklerYolu("/api/Varyant/UrunVaryantlari");
        QCOMPARE(istek.size(), 1);
        QCOMPARE(istek.first().form.value("urunID"), QString("12"));
        QCOMPARE(m_acilan.size(), acilir ? 1 : 0);
        if (acilir) {
            QCOMPARE(m_acilan.first().sinif, QString("BulunanSeriLotVaryantListesiPage"));
            QCOMPARE(m_acilan.first().argumanlar.value("satirlar"), liste);
            QCOMPARE(m_acilan.first().argumanlar.value("mod").toInt(), 1);
        }
    }

    // A scan searches with the code and then empties the search text; a cancelled scan
    // leaves text and list as they were.
    void barkodOkut()
    {
        StokListeBack b;
        bekle(b.initState());
        b.aramaMetni = "elm";
        bekle(b.stokAra());
        QCOMPARE(kodlar(b.urunler()), QStringList({ "A1" }));
        // Created after the search for "elm", so the spy counts changes made by the scans alone.
        QSignalSpy metin(&b, &StokListeBack::aramaMetniDegisti);
        // Answers two scans in order: the first is the cancelled one, the second delivers the code
        // of the second product.
        SahteBarkodTarayici tarayici({ "", "869777" });
        bekle(b.barkodOkut());
        QCOMPARE(b.aramaMetni, QString("elm"));
        QCOMPARE(kodlar(b.urunler()), QStringList({ "A1" }));
        QCOMPARE(metin.size(), 0);
        bekle(b.barkodOkut());
        QCOMPARE(tarayici.taramaSayisi(), 2);
        // The scanned product is still listed although the text is already empty, so clearing the
        // text must not start another search.
        QCOMPARE(kodlar(b.urunler()), QStringList({ "869777" }));
        QCOMPARE(b.aramaMetni, QString(""));
        // Two changes from the second scan: the code is set for the search, then removed. The
        // first scan added none.
        QCOMPARE(metin.size(), 2);
        QCOMPARE(metin.at(0).first().toString(), QString("869777"));
        QCOMPARE(metin.at(1).first().toString(), QString(""));
    }

    // Browse mode: the add button only with the add right; a one-unit row opens the detail.
    void gezinmeModu_data()
    {
        QTest::addColumn<int>("ekle");
        QTest::addColumn<int>("mod");
        QTest::addColumn<bool>("buton");
        QTest::newRow("browse, may add") << 1 << 0 << true;
        QTest::newRow("browse, may not") << 2 << 0 << false;
        QTest::newRow("picker") << 1 << 1 << false;
    }

    void gezinmeModu()
    {
        QFETCH(int, ekle);
        QFETCH(int, mod);
        QFETCH(bool, buton);
        Yetki::ekleGuncelleYetkiAyarlari().insert("MalzemeEkle", ekle);
        StokListeArgumanlari a;
        a.sayfaModu = mod;
        a.onlineArama = false;
        StokListePage sayfa(a);
        // The list fills after the constructor returns, so the test waits for both products before
        // it looks at buttons or picks a row.
        QTRY_COMPARE(sayfa.back().urunler().size(), 2);
        auto *tus = sayfa.findChild<QToolButton *>("ekleButonu");
        // The add button is missing from the page when not allowed, not merely disabled. The
        // camera button below is expected in all three cases.
        QCOMPARE(tus != nullptr, buton);
        QVERIFY(sayfa.findChild<QToolButton *>("kameraButonu"));
        if (!buton)
            return;
        tus->click();
        QTRY_COMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first().sinif, QString("StokEkleGuncellePage"));
        // The first argument is the row: 0 must open the detail of the first listed product, as
        // the CODE comparison confirms.
        sayfa.cipSecildi(0, 0);
        QTRY_COMPARE(m_acilan.size(), 2);
        QCOMPARE(m_acilan.at(1).sinif, QString("StokDetayPage"));
        QCOMPARE(m_acilan.at(1).argumanlar.value("urun").toMap().value("CODE").toString(),
            sayfa.back().urunler().first().value("CODE").toString());
        // the grid's chips lead to the detail too
        if (sayfa.back().gorunumTipi() != 2)
            sayfa.back().gorunumDegistir();
        // The page may start in either view, so the view is switched just when it is not yet 2;
        // one switch must be enough to get there.
        QCOMPARE(sayfa.back().gorunumTipi(), 2);
        sayfa.cipSecildi(1, 0);
        QTRY_COMPARE(m_acilan.size(), 3);
        QCOMPARE(m_acilan.at(2).sinif, QString("StokDetayPage"));
    }

    // The pages the product list opens are found by class name, and each leaves with Escape.
    void kayitliSayfalar_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QVariantMap>("argumanlar");
        QTest::addColumn<QString>("ad");
        const QVariantMap u = urunSatiri({ { "UNITLINE_NAME", "ADET" }, { "MAINUNIT", 1 } });
        QTest::newRow("detail") << "StokDetayPage" << QVariantMap { { "urun", u } } << "stokDetayPage";
        QTest::newRow("editor") << "StokEkleGuncellePage" << QVariantMap {} << "stokEkleGuncellePage";
        QTest::newRow("price") << "StokEkleGuncelleFiyatPage" << QVariantMap {} << "stokEkleGuncelleFiyatPage";
        QTest::newRow("last prices") << "StokFiyatListesiPage"
                                     << QVariantMap { { "urunAdi", "Vida" }, { "stokId", 12 }, { "cariId", -1 } }
                                     << "stokFiyatListesiPage";
        QTest::newRow("local prices") << "StokLocalFiyatlar" << QVariantMap { { "stokId", 12 }, { "birimId", 1 } }
                                      << "stokLocalFiyatlar";
    }

    void kayitliSayfalar()
    {
        QFETCH(QString, sinif);
        QFETCH(QVariantMap, argumanlar);
        QFETCH(QString, ad);
        // Removes the recorder from init(), because this test works with the real pages built from
        // the registry.
        SayfaKayitlari::acici() = {};
        QVERIFY(SayfaKayitlari::kayitli(sinif));
        QStackedWidget yigin;
        yigin.resize(800, 600);
        KwNavigator nav(&yigin);
        // A plain page goes underneath first, so that leaving the tested page has somewhere to
        // return to.
        nav.push(new QWidget);
        QWidget *sayfa = SayfaKayitlari::yap(sinif, argumanlar);
        QCOMPARE(sayfa->objectName(), ad);
        // The task ends when the page is left. It is kept so that the last line can wait for it
        // and check that Escape yields an invalid QVariant.
        auto gorev = nav.push(sayfa);
        yigin.show();
        // The page must be on screen before the key is sent, so that Escape reaches a shown
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(&yigin));
        QVERIFY(sayfa->findChild<QToolButton *>("geriButonu"));
        QTest::keyClick(sayfa, Qt::Key_Escape);
        QCOMPARE(QCoro::waitFor(gorev), QVariant());
    }

    // A card that could not be read offers no save.
    void okunamayanKartKaydetmez()
    {
        // Set before the page is built, so the failing reply is ready whenever the page asks for
        // the card.
        m_servis->sonucVer("/api/Malzeme/StokGetirByID", 0);
        StokEkleGuncellePage sayfa(urunSatiri({}));
        auto *kaydet = sayfa.findChild<QToolButton *>("kaydetButonu");
        // Directly after construction the save button may be disabled only while the card is not
        // loaded.
        QVERIFY(kaydet->isEnabled() || !sayfa.back().yuklendi());
        QTRY_VERIFY(sayfa.back().okunamadi());
        // Waits separately from okunamadi(), so the button may follow the failure state a little
        // later.
        QTRY_VERIFY(!kaydet->isEnabled());
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
KAV_TEST(StokEylemleriTest)
#include "tst_StokEylemleriTest.moc"
