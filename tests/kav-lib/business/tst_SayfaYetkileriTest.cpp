#include "BllSayfa.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"
#include "Yetki.h"

#include <QTest>
#include <memory>

namespace {

QVariantMap kayit(const QString &bilesen, bool ekle)
{
    return { { "PAGE_ID", 1 }, { "PAGE_COMPONENT", bilesen }, { "CULTURE", "tr-TR" }, { "C_ACCESS", true },
        { "C_ADD", ekle }, { "C_UPDATE", true } };
}

} // namespace

// The page rights in force follow the signed-in user and each rights download.
class SayfaYetkileriTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    void girisYapan(qint64 id) { KavLocalStorage().storagePersonelEkle({ { "ID", id }, { "AUTH_ID", 3 } }); }
    void yetkilerVer(const QVariantList &kayitlar)
    {
        m_servis->sonucVer("/api/kullanici/Yetkiler", 1, QVariantMap { { "YetkiliSayfalar", kayitlar } });
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
    }
    void cleanup()
    {
        Yetki::sayfalar().clear();
        Yetki::ekleGuncelleYetkiAyarlari().insert("MusteriEkle", qlonglong(1));
        m_servis.reset();
        m_ortam.reset();
    }

    // A download is in force at once, with the screen rights computed from it.
    void indirilenHemenGecerli()
    {
        girisYapan(7);
        yetkilerVer({ kayit("MusteriListePage", false) });
        bekle(BllSayfa().syncYetki());
        QCOMPARE(Yetki::sayfalar(), (QVariantList { kayit("MusteriListePage", false) }));
        QCOMPARE(Yetki::ekleGuncelleYetkiAyarlari().value("MusteriEkle").toInt(), 2);

        yetkilerVer({ kayit("MusteriListePage", true) });
        bekle(BllSayfa().syncYetki());
        QCOMPARE(Yetki::sayfalar(), (QVariantList { kayit("MusteriListePage", true) }));
        QCOMPARE(Yetki::ekleGuncelleYetkiAyarlari().value("MusteriEkle").toInt(), 1);
    }

    // A failed download leaves the rights in force as they were.
    void basarisizIndirmeDegistirmez()
    {
        girisYapan(7);
        yetkilerVer({ kayit("MusteriListePage", true) });
        bekle(BllSayfa().syncYetki());
        m_servis->sonucVer("/api/kullanici/Yetkiler", 0);
        bekle(BllSayfa().syncYetki());
        QCOMPARE(Yetki::sayfalar(), (QVariantList { kayit("MusteriListePage", true) }));
    }

    // The stored records are the user's who downloaded them; another user gets none of them.
    void baskasininKayitlariGecmez()
    {
        girisYapan(7);
        yetkilerVer({ kayit("MusteriListePage", true) });
        bekle(BllSayfa().syncYetki());
        girisYapan(8);
        QVERIFY(!BllSayfa().yetkileriYukle());
        QVERIFY(Yetki::sayfalar().isEmpty());
        girisYapan(7);
        QVERIFY(BllSayfa().yetkileriYukle());
        QCOMPARE(Yetki::sayfalar().size(), 1);
        // before anyone signs in, the stored records stand as at start
        KavLocalStorage().setLocalStorageString("personel", QString());
        QVERIFY(BllSayfa().yetkileriYukle());
        QCOMPARE(Yetki::sayfalar().size(), 1);
    }
};

KAV_TEST(SayfaYetkileriTest)
#include "tst_SayfaYetkileriTest.moc"
