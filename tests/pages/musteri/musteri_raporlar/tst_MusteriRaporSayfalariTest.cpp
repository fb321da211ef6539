#include "HazirDegilPage.h"
#include "KavTestRegistry.h"
#include "RaporTestVerisi.h"
#include "SayfaKayitlari.h"
#include "musteri_raporlar/musteri_360/Musteri360Page.h"
#include "musteri_raporlar/musteri_extre/MusteriExtrePage.h"

#include <QTest>

// The report pages open by class name with the arguments their openers hand over.
class MusteriRaporSayfalariTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void siniflarKayitli_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QString>("nesneAdi");
        QTest::newRow("home") << "MusteriAnaRaporlarPage"
                              << "musteriAnaRaporlarPage";
        QTest::newRow("statement") << "MusteriExtrePage"
                                   << "musteriExtrePage";
        QTest::newRow("line detail") << "MusteriExtreDetayPage"
                                     << "musteriExtreDetayPage";
        QTest::newRow("summary") << "MusteriHesapOzeti"
                                 << "musteriHesapOzeti";
        QTest::newRow("collections") << "MusteriTahsilatlarPage"
                                     << "musteriTahsilatlarPage";
        QTest::newRow("360") << "Musteri360Page"
                             << "musteri360Page";
        QTest::newRow("part payments") << "CekSenetRaporlariParcaliPage"
                                       << "cekSenetRaporlariParcaliPage";
    }
    void siniflarKayitli()
    {
        QFETCH(QString, sinif);
        QFETCH(QString, nesneAdi);
        RaporOrtami o;
        const QVariantMap extre { { "Toplamlar", QVariantList {} },
            { "ExtreListesi", QVariantList { RaporOrtami::hareket(1, "2024-01-01T00:00:00", 1, 0) } } };
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap(sinif,
            { { "cari", RaporOrtami::cari() }, { "extre", extre }, { "satirlar", QVariantList {} }, { "kaynakRef", 1 },
                { "trCode", 0 } }));
        QCOMPARE(w->objectName(), nesneAdi);
    }

    void argumanlarOkunur()
    {
        RaporOrtami o;
        std::unique_ptr<QWidget> a(SayfaKayitlari::yap("Musteri360Page", { { "cari", RaporOrtami::cari() } }));
        QCOMPARE(static_cast<Musteri360Page *>(a.get())->state().cariRef, 42);
        std::unique_ptr<QWidget> b(SayfaKayitlari::yap("Musteri360Page", { { "musteri", 7 }, { "gorunum", 2 } }));
        QCOMPARE(static_cast<Musteri360Page *>(b.get())->state().cariRef, 7);
        auto paylasilan = std::make_shared<MusteriExtreVerisi>();
        std::unique_ptr<QWidget> c(SayfaKayitlari::yap(
            "MusteriExtrePage", { { "extre", QVariant::fromValue(paylasilan) }, { "cari", RaporOrtami::cari() } }));
        QCOMPARE(static_cast<MusteriExtrePage *>(c.get())->state().extre, paylasilan);
    }
};

KAV_TEST(MusteriRaporSayfalariTest)
#include "tst_MusteriRaporSayfalariTest.moc"
