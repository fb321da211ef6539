/*
 * Tests BllResim, which builds image addresses and lists, uploads, deletes and refreshes images
 * through the service. Addresses are put together locally from the stored service address, while
 * the other operations are checked by the form fields that reach the fake service. An upload reads
 * the file first, posts it as base64 and then triggers a refresh. The refresh can show a loading
 * indicator, which is installed globally and replaced here by one that counts its calls.
 */
#include "BllResim.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"
#include "YuklemeGostergesi.h"

#include <QFile>
#include <QTest>
#include <memory>

namespace {

// The counters are static because the installed object belongs to YuklemeGostergesi, so the test
// keeps no pointer through which to read them.
struct SayanYukleme : YuklemeGostergesi
{
    static inline int acilan = 0;
    static inline int kapanan = 0;
    void showLoading(const QString &) override { ++acilan; }
    void kapat() override { ++kapanan; }
};

// yol is taken by value so that the coroutine keeps its own copy while suspended; callers pass a
// temporary string. depo is a reference and must outlive the task.
QCoro::Task<bool> yuklemeHataVerir(BllResim &depo, QString yol)
{
    try {
        co_await depo.resimEkleGuncelle(yol, 5, 1);
    } catch (const KavHata &) {
        co_return true;
    }
    co_return false;
}

} // namespace

class ResimTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    KavLocalStorage m_depo;

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        m_depo.storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
    }

    void cleanup()
    {
        // The indicator is global, so the counting one is removed here and does not stay for the
        // next test.
        YuklemeGostergesi::ayarla(nullptr);
        m_servis.reset();
        m_ortam.reset();
    }

    void resimAdresi_data()
    {
        QTest::addColumn<QVariant>("kaynak");
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");
        // tur picks the folder: 1 is stok, 2 is cari and 3 is kategori. Without a name the address
        // ends in v.jpg.
        QTest::newRow("stok ana resim") << QVariant(1234) << 1 << QString() << "/assets/images/stok/1234/v.jpg";
        QTest::newRow("cari adli") << QVariant(8) << 2 << "a1.png" << "/assets/images/cari/8/a1.png";
        QTest::newRow("kategori") << QVariant(3) << 3 << QString() << "/assets/images/kategori/3/v.jpg";
        // A tur without a folder of its own falls back to stok and keeps the key.
        QTest::newRow("bilinmeyen tur stoktan") << QVariant(8) << 7 << QString() << "/assets/images/stok/8/v.jpg";
        QTest::newRow("metin anahtar") << QVariant(QStringLiteral("56")) << 1 << QString() << "/assets/images/stok/56/v.jpg";
        // The key is reduced to a number, and text that is not one becomes -1, so "../x" does not
        // appear in the address.
        QTest::newRow("sayi olmayan") << QVariant(QStringLiteral("../x")) << 1 << QString() << "/assets/images/stok/-1/v.jpg";
        QTest::newRow("anahtar yok") << QVariant() << 1 << QString() << "/assets/images/stok/-1/v.jpg";
        // Slashes in the name become underscores, so "../../web.config" turns into the single path
        // segment ".._.._web.config".
        QTest::newRow("ad klasor disina cikamaz") << QVariant(8) << 1 << "../../web.config"
                                                  << "/assets/images/stok/8/.._.._web.config";
    }

    void resimAdresi()
    {
        QFETCH(QVariant, kaynak);
        QFETCH(int, tur);
        QFETCH(QString, ad);
        QFETCH(QString, beklenen);
        const ResimOgesi oge = BllResim().resimGetirWidget(kaynak, tur, 120, ad);
        QCOMPARE(oge.adres.toString(), m_servis->adres() + beklenen);
        QCOMPARE(oge.genislik, 120);
        QCOMPARE(oge.yedekResim, QStringLiteral("assets/img/stok-yok.png"));
    }

    void servisYoksaYedekResim()
    {
        // Removes the service address that init stored. An image can still be described then: the
        // address is empty, but the width and the fallback picture are set.
        m_depo.clearLocalStorage();
        const ResimOgesi oge = BllResim().resimGetirWidget(5, 1, 80);
        QVERIFY(oge.adres.isEmpty());
        QCOMPARE(oge.yedekResim, QStringLiteral("assets/img/stok-yok.png"));
        QCOMPARE(oge.genislik, 80);
    }

    void resimListesi_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QStringList>("beklenen");
        // The fake returns the same three names with each code, so an empty result shows that the
        // code was looked at and the names were dropped.
        QTest::newRow("basari") << 1 << QStringList { "a.jpg", "b.jpg", "v.jpg" };
        QTest::newRow("hata") << 99 << QStringList {};
        QTest::newRow("baska kod") << 3 << QStringList {};
    }

    void resimListesi()
    {
        QFETCH(int, kod);
        QFETCH(QStringList, beklenen);
        m_servis->sonucVer(QStringLiteral("/api/DigerIslemler/ResimListele"), kod,
            QVariantList { QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("v.jpg") });
        // The key comes before the type: 44 is sent as source_ref and 2 as image_type.
        QCOMPARE(bekle(BllResim().stokCariResimleriGetir(44, 2)), beklenen);
        QCOMPARE(m_servis->istekler.first().form, (QMap<QString, QString> { { "image_type", "2" }, { "source_ref", "44" } }));
    }

    void yukleme()
    {
        const QString yol = m_ortam->kok() + QStringLiteral("/resim.jpg");
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The length is given because the fourth byte is zero. Taken as a C string, the content
        // would end after three bytes and the base64 check below would not cover the rest.
        f.write(QByteArray("\xff\xd8\xff\x00resim", 9));
        f.close();
        BllResim depo;
        bekle(depo.resimEkleGuncelle(yol, 5, 1));
        // The same file is uploaded twice on purpose, to compare the names the two uploads get.
        bekle(depo.resimEkleGuncelle(yol, 5, 1));
        const auto yuklemeler = m_servis->isteklerYolu(QStringLiteral("/api/DigerIslemler/ResimKaydet"));
        QCOMPARE(yuklemeler.size(), 2);
        const auto &form = yuklemeler.first().form;
        QCOMPARE(form.value(QStringLiteral("image_type")), QStringLiteral("1"));
        QCOMPARE(form.value(QStringLiteral("default_image")), QStringLiteral("false"));
        QCOMPARE(form.value(QStringLiteral("source_ref")), QStringLiteral("5"));
        QCOMPARE(form.value(QStringLiteral("title")), QStringLiteral("title"));
        QCOMPARE(form.value(QStringLiteral("descr")), QStringLiteral("desc"));
        QCOMPARE(form.value(QStringLiteral("base64")), QString::fromLatin1(QByteArray("\xff\xd8\xff\x00resim", 9).toBase64()));
        QVERIFY(!form.value(QStringLiteral("image_name")).isEmpty());
        // The name is made anew for each upload and not taken from the file or its key, so a
        // second upload does not reuse the first one's name.
        QVERIFY(form.value(QStringLiteral("image_name")) != yuklemeler.at(1).form.value(QStringLiteral("image_name")));
        // Each upload is followed by the store refresh.
        QCOMPARE(m_servis->istekler.at(1).path, QStringLiteral("/api/DigerIslemler/ResimSync"));
        QCOMPARE(m_servis->isteklerYolu(QStringLiteral("/api/DigerIslemler/ResimSync")).size(), 2);
    }

    void okunamayanDosyaGonderilmez()
    {
        BllResim depo;
        // A file that cannot be read raises KavHata before anything is sent, so no empty image
        // reaches the service.
        QVERIFY(bekle(yuklemeHataVerir(depo, m_ortam->kok() + QStringLiteral("/yok.jpg"))));
        QVERIFY(m_servis->istekler.isEmpty());
    }

    void silmeVeYenileme()
    {
        BllResim depo;
        bekle(depo.resimSil(QStringLiteral("a.jpg"), 2, 9));
        bekle(depo.resimSync(nullptr, true));
        QCOMPARE(m_servis->istekler.size(), 2);
        QCOMPARE(m_servis->istekler.at(0).path, QStringLiteral("/api/DigerIslemler/ResimSil"));
        QCOMPARE(m_servis->istekler.at(0).form,
            (QMap<QString, QString> { { "resim_adi", "a.jpg" }, { "image_type", "2" }, { "source_ref", "9" } }));
        QCOMPARE(m_servis->istekler.at(1).form, (QMap<QString, QString> { { "image_type", "255" }, { "source_ref", "-1" } }));
    }

    void yenilemeGostergesiHerDurumdaKapanir_data()
    {
        QTest::addColumn<bool>("ariza");
        QTest::addColumn<bool>("goster");
        // The columns are whether the connection breaks and whether an indicator is asked for. The
        // broken connection is the case where closing could be skipped if it hung on success.
        QTest::newRow("basari") << false << true;
        QTest::newRow("baglanti koptu") << true << true;
        QTest::newRow("gostergesiz") << false << false;
    }

    void yenilemeGostergesiHerDurumdaKapanir()
    {
        QFETCH(bool, ariza);
        QFETCH(bool, goster);
        // Static counters keep their values between data rows, so they start from zero each time.
        SayanYukleme::acilan = SayanYukleme::kapanan = 0;
        YuklemeGostergesi::ayarla(std::make_unique<SayanYukleme>());
        if (ariza)
            m_servis->arizaEkle(FakeService::Ariza::BaglantiKes);
        bekle(BllResim().resimSync(nullptr, goster));
        QCOMPARE(SayanYukleme::acilan, goster ? 1 : 0);
        // Openings and closings must match in each case. In the last row an indicator is installed
        // but not asked for, so neither call may happen.
        QCOMPARE(SayanYukleme::kapanan, goster ? 1 : 0);
    }
};

KAV_TEST(ResimTest)
#include "tst_ResimTest.moc"
