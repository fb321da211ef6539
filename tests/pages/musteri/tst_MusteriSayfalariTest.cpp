/*
 * Asks the page registry for a widget by each listed name and checks the object name of what comes
 * back, which tells whether the name leads to the expected page. The rows share one set of
 * arguments, so a page that needs more than cari and mod would show it here.
 */
#include "FakeService.h"
#include "HazirDegilPage.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "SayfaKayitlari.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

class MusteriSayfalariTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void siniflarKayitli_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QString>("nesneAdi");
        QTest::newRow("detay") << "MusteriDetayPage" << "musteriDetayPage";
        QTest::newRow("sevk adresleri") << "MusteriSevkAdresleriPage" << "musteriSevkAdresleriPage";
        QTest::newRow("yonetim") << "MusteriYonetimPage" << "musteriYonetimPage";
        QTest::newRow("grup sirketleri") << "MusteriListeGrupSirketleriPage" << "musteriListeGrupSirketleriPage";
        QTest::newRow("ozel kod") << "BelgeKodTanimlariPage" << "belgeKodTanimlariPage";
        QTest::newRow("liste") << "MusteriListePage" << "musteriListePage";
        QTest::newRow("son islemler") << "MusteriSonIslemlerPage" << "musteriSonIslemlerPage";
        QTest::newRow("bekleyen fisler") << "BekleyenFislerPage" << "bekleyenFislerPage";
        QTest::newRow("varyant") << "UrunEklemeOnayPage" << "urunEklemeOnayPage";
        QTest::newRow("ziyaret") << "ZiyaretYonetimPage" << "ziyaretYonetimPage";
        // The key need not be a page class: this one has the form of a scoped function name, and
        // the object name cannot be derived from it.
        QTest::newRow("ziyaret listesi") << "CrmBack::crmKayitlari" << "ziyaretListesi";
    }

    void siniflarKayitli()
    {
        QFETCH(QString, sinif);
        QFETCH(QString, nesneAdi);
        // Built anew for each data row. Being declared first, the environment is destroyed last,
        // after the page and the service.
        TestOrtami ortam;
        FakeService servis;
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis.adres() } });
        const QVariantMap cari { { "LOGICALREF", 3 }, { "DEFINITION_", "ÜÇ" } };
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap(sinif, { { "cari", cari }, { "mod", 1 } }));
        QCOMPARE(w->objectName(), nesneAdi);
    }
};

KAV_TEST(MusteriSayfalariTest)
#include "tst_MusteriSayfalariTest.moc"
