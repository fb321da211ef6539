/*
 * Tests the store home page: which tiles a user gets, that a tile opens its route, and the stock
 * reset that one tile starts. kullanici() writes the user and the rights to local storage, and
 * this has to happen before the page is built, since the tiles depend on them. The tests then take
 * a tile from gorunenler() and pass it to getCard(), which does the tile's work. For the reset,
 * scripted dialog answers choose the warehouse and confirm, and the slips are read back from the
 * fake service.
 */
#include "BaseRepository.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavDiyalog.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwKavDiyalog.h"
#include "KwNavigator.h"
#include "MarketAnasayfaPage.h"
#include "MarketAnasayfaPageState.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QStackedWidget>
#include <QTest>

namespace {

const QString sayimYolu = QStringLiteral("/api/Belge/SayimGirisCikisIslemleri");

} // namespace

// The store home's tiles by the user's rights, and the stock reset it starts.
class MarketAnasayfaTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // An invalid sifirlama leaves the right out of the record altogether, which is a different
    // case from storing 0.
    static void kullanici(int auth, const QVariant &sifirlama)
    {
        KavLocalStorage d;
        d.setLocalStorageString(QStringLiteral("personel"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { "ID", 5 }, { "AUTH_ID", auth }, { "WAREHOUSE_REF", 3 } })));
        QVariantMap ambar;
        if (sifirlama.isValid())
            ambar.insert("STOKLARI_SIFIRLAYABILSIN", sifirlama);
        d.setLocalStorageString(QStringLiteral("yetki"),
            QString::fromUtf8(
                KavJson::yaz(QVariantMap { { "YETKI_ROOT", QVariantMap { { "AMBAR_YETKI", ambar } } } })));
    }
    // Keeps the order of the tiles, so comparing two lists checks order as well as content.
    static QStringList bilesenler(const QList<QVariantMap> &l)
    {
        QStringList s;
        for (const QVariantMap &m : l)
            s << m.value("PAGE_COMPONENT").toString();
        return s;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // The dialog object is handed over here and dropped in cleanup() by setting nullptr, so it
        // does not remain for the next case.
        KavDiyalog::ayarla(std::make_unique<KwKavDiyalog>());
    }
    void cleanup()
    {
        KavDiyalog::ayarla(nullptr);
        m_servis.reset();
        m_ortam.reset();
    }

    void kutular_data()
    {
        QTest::addColumn<int>("auth");
        QTest::addColumn<QVariant>("sifirlama");
        QTest::addColumn<QStringList>("gorunen");
        const QStringList ortak { "/SayimPage", "/SayimListesiPage", "/FiyatKontrolPage", "/SayilmayanUrunlerPage" };
        // The stored right alone is not enough: with AUTH_ID 3 the reset tile stays hidden.
        QTest::newRow("kullanici, hak olsa da") << 3 << QVariant(1) << ortak;
        QTest::newRow("kullanici") << 3 << QVariant() << ortak;
        QTest::newRow("yonetici") << 1 << QVariant(0) << ortak + QStringList { "/seriLotSayimPage" };
        // The reset tile comes before the serial-lot tile, at index 4, which stokSifirlama()
        // relies on.
        QTest::newRow("yonetici, sifirlama hakki")
            << 1 << QVariant(1) << ortak + QStringList { "depoStokSifirla", "/seriLotSayimPage" };
    }

    void kutular()
    {
        QFETCH(int, auth);
        QFETCH(QVariant, sifirlama);
        QFETCH(QStringList, gorunen);
        kullanici(auth, sifirlama);
        MarketAnasayfaPage p;
        QCOMPARE(bilesenler(p.state()->gorunenler()), gorunen);
        // The list in the state is not proof of a drawn tile, so each one is also looked up by its
        // object name, "kutu:" and the component.
        for (const QString &b : gorunen)
            QVERIFY2(p.findChild<QWidget *>(L("kutu:") + b), qPrintable(b));
        QCOMPARE(p.state()->sayfalar.last().value("PAGE_NAME").toString(), L("Seri-lot sayım"));
    }

    // A tile with a route opens that route.
    void rota()
    {
        kullanici(3, QVariant());
        // Declared before the navigator that points to it, so it is destroyed after it.
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        QStringList acilan;
        nav.rotaEkle(L("/FiyatKontrolPage"), [&acilan](const QVariant &) {
            acilan << L("/FiyatKontrolPage");
            return new QWidget;
        });
        auto *p = new MarketAnasayfaPage;
        auto ana = nav.push(p, L("/MarketPage"));
        // Index 2 is the price check in the list this user sees.
        bekle(p->state()->getCard(p->state()->gorunenler().at(2)));
        QCOMPARE(acilan, QStringList { "/FiyatKontrolPage" });
        // The home page and the page opened on top of it.
        QCOMPARE(nav.derinlik(), 2);
    }

    // The reset: a dismissed warehouse list or a "no" sends nothing; otherwise the surplus
    // slip (50) goes before the shortage slip (51).
    void stokSifirlama_data()
    {
        QTest::addColumn<int>("depo");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QStringList>("kodlar");
        QTest::newRow("depo secilmedi") << -1 << true << QStringList {};
        QTest::newRow("hayir") << 3 << false << QStringList {};
        QTest::newRow("sifirla") << 3 << true << QStringList { "50", "51" };
    }

    void stokSifirlama()
    {
        QFETCH(int, depo);
        QFETCH(bool, evet);
        QFETCH(QStringList, kodlar);
        // The administrator with the right, since other users have no reset tile to press.
        kullanici(1, 1);
        BaseRepository(L("M_WAREHOUSE")).insertOrUpdate({ { "NR", 3 }, { "NAME", "Merkez" } }, true);
        // The stock quantity travels as text in OZEL_ALAN1.
        const auto satir = [](qint64 ref, const char *miktar) {
            return QVariantMap { { "LOGICALREF", ref }, { "UNITLINEREF", 1 }, { "CONVFACT1", 1 }, { "CONVFACT2", 1 },
                { "NAME", "Ürün" }, { "OZEL_ALAN1", L(miktar) } };
        };
        // One product above zero, one below and one at zero; the last needs no correction and must
        // not appear on a slip.
        m_servis->sonucVer(
            L("/api/Malzeme/StokDepoDurum"), 1, QVariantList { satir(1, "5"), satir(2, "-2"), satir(4, "0") });
        m_servis->sonucVer(sayimYolu, 1);
        KwBetik betik;
        // The replies in the order they are asked for: the warehouse, the confirmation, then the
        // closing message.
        betik.radyo(depo).onay(evet).onay(true);
        MarketAnasayfaPage p;
        const QList<QVariantMap> g = p.state()->gorunenler();
        bekle(p.state()->getCard(g.at(4)));
        QStringList giden;
        QList<double> miktarlar;
        // Collects slip codes and amounts in sending order over all requests, so the result does
        // not depend on how the slips are spread over them.
        for (const FakeService::Istek &i : m_servis->isteklerYolu(sayimYolu)) {
            QCOMPARE(i.form.value("kaynak_depo"), L("3"));
            QCOMPARE(i.form.value("hedef_depo"), L("0"));
            for (const QVariant &f : KavJson::parse(i.form.value("sayim_fisleri").toUtf8()).toList()) {
                const QVariantMap m = f.toMap();
                giden << m.value("ORDER_FICHE").toMap().value("TRCODE").toString();
                for (const QVariant &d : m.value("ORDER_DETAILS").toList())
                    miktarlar << d.toMap().value("AMOUNT").toDouble();
            }
        }
        QCOMPARE(giden, kodlar);
        // When the user backs out, even the stock levels are not asked for, and the checks below
        // have nothing to look at.
        if (kodlar.isEmpty()) {
            QVERIFY(m_servis->isteklerYolu(L("/api/Malzeme/StokDepoDurum")).isEmpty());
            return;
        }
        // Amounts are positive on both slips: the stock of -2 is raised by 2 on slip 50, then the
        // stock of 5 is lowered by 5 on slip 51.
        QCOMPARE(miktarlar, (QList<double> { 2.0, 5.0 }));
        QCOMPARE(betik.sorulanlar.last(), L("showAlert: Bilgi"));
    }
};

// The class has Q_OBJECT in a .cpp file, so its moc output has to be included below, after the
// class is complete.
KAV_TEST(MarketAnasayfaTest)
#include "tst_MarketAnasayfaTest.moc"
