/*
 * Tests the page that puts products into the three showcases "O;", "K;" and "I;", against a fake
 * service. katalogUrunleriniGetir() reads the showcases in that order; katalogaUrunEkleSilMetod()
 * posts to a single add/remove address, with the product it is given or with the ones picked on a
 * product page, and then reads the showcases again. init() sets the answers of both addresses and
 * an opener that records its call and returns m_secim. The tests compare the recorded requests,
 * where order counts: posts first, then one reload.
 */
#include "AyarKatalogaUrunAtamasiPage.h"
#include "AyarKatalogaUrunAtamasiPageState.h"
#include "AyarTestOrtami.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "SayfaKayitlari.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

void ayarlarSayfalariniKaydet();

namespace {

using S = AyarKatalogaUrunAtamasiPageState;

const QString getir = QStringLiteral("/api/V604Malzeme/KatalogUrunleriGetir");
const QString ekleSil = QStringLiteral("/api/V604Malzeme/KatalogaUrunEkleSil");

// One shape serves both as a product the service lists and as a product the picker returns.
// urun(10, "A-10") gets the name "A-10 adı", which sayfa() looks for on the tile.
QVariantMap urun(qint64 ref, const QString &kod)
{
    return { { "LOGICALREF", ref }, { "CODE", kod }, { "NAME", QString(kod + QString::fromUtf8(" adı")) } };
}

// "kind:product" for each add/remove request, in order.
QStringList gonderilenler(const FakeService &s)
{
    QStringList l;
    for (const auto &i : s.isteklerYolu(ekleSil))
        l << i.form.value("katalogTur") + ':' + i.form.value("urunID");
    return l;
}

// The showcases that were read, in request order; three entries make one complete load.
QStringList okunanlar(const FakeService &s)
{
    QStringList l;
    for (const auto &i : s.isteklerYolu(getir))
        l << i.form.value("katalogTur");
    return l;
}

} // namespace

class AyarKatalogTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<AyarTestOrtami> m_ortam;
    std::shared_ptr<S> m_state;
    // The pages asked for through the opener, with their arguments; it stays empty when no picker
    // was opened.
    QList<QPair<QString, QVariantMap>> m_acilan;
    // What the opener hands back as the user's pick; an invalid value stands for a cancelled
    // picker.
    QVariant m_secim;

    FakeService &servis() { return *m_ortam->servis; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        // sayfa() builds the page by its class name, so the pages must be registered first.
        ayarlarSayfalariniKaydet();
    }
    void init()
    {
        m_ortam = std::make_unique<AyarTestOrtami>();
        // The answers differ in size so that mixed-up showcases would show: two products for "O;",
        // one for "I;", and "K;" falls through with an empty list.
        servis().isleyici(getir, [](const FakeService::Istek &i) {
            const QString tur = i.form.value("katalogTur");
            QVariantList l;
            if (tur == "O;")
                l = { urun(10, "A-10"), urun(11, "A-11") };
            else if (tur == "I;")
                l = { urun(30, "C-30") };
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = l;
            return FakeService::sonuc(s);
        });
        servis().sonucVer(ekleSil, 1);
        m_state = std::make_shared<S>();
        m_acilan.clear();
        m_secim = QVariant();
        // The lambda reads m_secim when a page is opened, not now, so ekleme() can still set the
        // pick after init().
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan.append({ sinif, a });
            co_return m_secim;
        };
    }
    void cleanup()
    {
        // The state goes before the environment, whose service its requests use.
        m_state.reset();
        SayfaKayitlari::acici() = {};
        m_ortam.reset();
    }

    void okuma()
    {
        bekle(m_state->katalogUrunleriniGetir());
        QCOMPARE(okunanlar(servis()), QStringList({ "O;", "K;", "I;" }));
        QCOMPARE(m_state->listeler.at(0).size(), 2);
        QCOMPARE(m_state->listeler.at(1).size(), 0);
        QCOMPARE(m_state->listeler.at(2).size(), 1);

        // An answer without a list leaves that showcase as it was.
        servis().arizaEkle(FakeService::Ariza::Hata500);
        bekle(m_state->katalogUrunleriniGetir());
        QCOMPARE(m_state->listeler.at(0).size(), 2);
    }

    void silme()
    {
        bekle(m_state->katalogUrunleriniGetir());
        // Forgets the requests of the first load, so the lists compared below belong to the
        // removal alone.
        servis().temizle();
        bekle(m_state->katalogaUrunEkleSilMetod("O;", true, "11"));
        QCOMPARE(gonderilenler(servis()), QStringList({ "O;:11" }));
        // The reload reads the three showcases again, although the removal changed just one of
        // them.
        QCOMPARE(okunanlar(servis()), QStringList({ "O;", "K;", "I;" }));
        // The remove was sent before the reload.
        QCOMPARE(servis().istekler.first().path, ekleSil);
        // A given product goes straight to the service; leaving that argument out is what opens
        // the picker in ekleme().
        QVERIFY(m_acilan.isEmpty());
    }

    // A second tap on a badge while the first remove travels sends nothing: the service
    // toggles, so it would put the product back.
    void ikinciDokunusGeriKoymaz()
    {
        bekle(m_state->katalogUrunleriniGetir());
        servis().temizle();
        // The delay keeps the first remove on its way for 200 ms, long enough for the second call
        // to meet it.
        servis().yavasGecikmeMs = 200;
        servis().arizaEkle(FakeService::Ariza::Yavas);
        // Started but not awaited: the request is under way while the next line makes the same
        // call and waits for it to end.
        auto ilk = m_state->katalogaUrunEkleSilMetod("O;", true, "11");
        bekle(m_state->katalogaUrunEkleSilMetod("O;", true, "11"));
        bekle(std::move(ilk));
        QCOMPARE(gonderilenler(servis()), QStringList({ "O;:11" }));
        // and the action is back for the next tap
        bekle(m_state->katalogaUrunEkleSilMetod("O;", true, "10"));
        QCOMPARE(gonderilenler(servis()), QStringList({ "O;:11", "O;:10" }));
    }

    void ekleme_data()
    {
        QTest::addColumn<QVariant>("secim");
        QTest::addColumn<QStringList>("beklenen");
        // The references 7, 3 and 12 are out of order on purpose: the posts must follow the order
        // of the picks, not a sorted one.
        QTest::newRow("three picks") << QVariant(QVariantList { urun(7, "x"), urun(3, "y"), urun(12, "z") })
                                     << QStringList({ "O;:7", "O;:3", "O;:12" });
        QTest::newRow("cancelled") << QVariant() << QStringList();
        QTest::newRow("empty list") << QVariant(QVariantList()) << QStringList();
    }
    void ekleme()
    {
        QFETCH(QVariant, secim);
        QFETCH(QStringList, beklenen);
        bekle(m_state->katalogUrunleriniGetir());
        servis().temizle();
        m_secim = secim;
        bekle(m_state->katalogaUrunEkleSilMetod("O;"));
        QCOMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.at(0).first, "StokListePage");
        const QVariantMap a = m_acilan.at(0).second;
        QCOMPARE(a.value("cokluUrunSecimi").toBool(), true);
        QCOMPARE(a.value("sayfaModu").toInt(), 1);
        QCOMPARE(a.value("belgeTipi").toInt(), 1);
        QCOMPARE(a.value("bulunanUrunler").toList(), QVariantList());
        QCOMPARE(a.value("tumunuSecGoster").toBool(), false);
        // The showcase's own products are not offered: the service would take them out.
        QCOMPARE(a.value("haricUrunRefleri").toList(), QVariantList({ qlonglong(10), qlonglong(11) }));
        QCOMPARE(gonderilenler(servis()), beklenen);
        // One reload after the last post.
        QCOMPARE(okunanlar(servis()), QStringList({ "O;", "K;", "I;" }));
        // The posts take the first places in the request list: for three picks they are requests 0
        // to 2 and the reads are 3 to 5.
        for (int i = 0; i < beklenen.size(); ++i)
            QCOMPARE(servis().istekler.at(i).path, ekleSil);
    }

    void haricListesiKendiVitrini()
    {
        bekle(m_state->katalogUrunleriniGetir());
        // The exclusion follows the showcase being filled: "K;" is empty and excludes nothing,
        // although "O;" and "I;" hold products that could be offered there.
        QCOMPARE(m_state->seciciArgumanlari("K;").value("haricUrunRefleri").toList(), QVariantList());
        QCOMPARE(m_state->seciciArgumanlari("I;").value("haricUrunRefleri").toList(), QVariantList({ qlonglong(30) }));
    }

    void sayfa()
    {
        QPointer<QWidget> p = SayfaKayitlari::yap("AyarKatalogaUrunAtamasiPage");
        auto *sayfa = qobject_cast<AyarKatalogaUrunAtamasiPage *>(p.data());
        QVERIFY(sayfa);
        QTRY_COMPARE(okunanlar(servis()).size(), 3);
        // Two tiles for "O;", none for "K;" and one for "I;". They are waited for because the
        // lists arrive after the page is built.
        QTRY_COMPARE(sayfa->findChildren<QWidget *>("urunKarosu").size(), 3);
        QWidget *bos = sayfa->findChild<QWidget *>("katalog_K;");
        QVERIFY(bos);
        // An empty showcase still needs its add button, or nothing could ever be put into it.
        QVERIFY(bos->findChild<QToolButton *>("urunEkleButonu"));
        QVERIFY(bos->findChildren<QWidget *>("urunKarosu").isEmpty());
        QWidget *one = sayfa->findChild<QWidget *>("katalog_O;");
        QCOMPARE(one->findChildren<QLabel *>("urunAdi").value(0)->text(), "A-10 adı");

        // A tap on a delete badge removes that product at once.
        servis().temizle();
        // The badges follow the list order, so index 1 belongs to the second product, 11.
        one->findChildren<QToolButton *>("urunSilButonu").value(1)->click();
        QTRY_COMPARE(okunanlar(servis()).size(), 3);
        QCOMPARE(gonderilenler(servis()), QStringList({ "O;:11" }));

        // Closed while its lists are on the way.
        servis().temizle();
        servis().yavasGecikmeMs = 200;
        servis().arizaEkle(FakeService::Ariza::Yavas);
        auto *ikinci = SayfaKayitlari::yap("AyarKatalogaUrunAtamasiPage");
        // Deleted before the slowed first answer arrives. The reads still go on to three, so the
        // load must finish without the page.
        delete ikinci;
        QTRY_COMPARE(okunanlar(servis()).size(), 3);
        delete sayfa;
    }
};

KAV_TEST(AyarKatalogTest)
#include "tst_AyarKatalogTest.moc"
