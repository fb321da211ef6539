/*
 * Runs the service set-up against a fake service and checks what ends up in local storage and in
 * the tables behind BaseRepository. Before each test init() builds a fresh environment, a fake
 * service with good answers and a script that answers dialogs. Most tests drive KwServisAyarBack
 * directly; the last two click through the form's widgets. A successful save replaces the earlier
 * state, while a failed one must leave it untouched. The settings map and the automatic sending
 * flag live outside the fixtures, so tests that depend on them set them first.
 */
#include "BaseRepository.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwCheckBoxFormField.h"
#include "KwServisAyar.h"
#include "KwServisAyarBack.h"
#include "Ortak.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// The two accounts have different passwords, so a test can pair a valid name with the other
// account's password. The ids 3 and 4 differ from the id 1 of oncekiDurum(), which shows whose
// record is stored.
QVariantList personeller()
{
    return { QVariantMap { { "ID", 3 }, { "SLSMAN_USERNAME", "ayse" }, { "SLSMAN_PASSWORD", "gizli1" },
                 { "DEFINITION_", "Ayşe" }, { "CLIENT_NAME", "Demo" } },
        QVariantMap { { "ID", 4 }, { "SLSMAN_USERNAME", "veli" }, { "SLSMAN_PASSWORD", "gizli2" } } };
}

QVariantList servisListesi(const QString &adres)
{
    return { QVariantMap { { "ServisTanimi", "Merkez" }, { "Adres", adres } },
        QVariantMap { { "ServisTanimi", "Yedek" }, { "Adres", "http://127.0.0.1:9" } } };
}

// Callers compare the whole list, so a leftover row fails a test just as a missing one does, and
// the order counts too.
QStringList adresler()
{
    QStringList l;
    for (const QVariantMap &m : BaseRepository("M_SERVICE_INFO").getAll())
        l << m.value("Adres").toString();
    return l;
}
} // namespace

class KwServisAyarTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    std::unique_ptr<KwBetik> m_betik;

    // What the client knew before the save.
    void oncekiDurum()
    {
        // The old address goes into local storage and into M_SERVICE_INFO, because the tests check
        // the two places separately.
        KavLocalStorage s;
        s.storagePersonelEkle({ { "ID", qint64(1) }, { "SLSMAN_USERNAME", "eski" }, { "SLSMAN_PASSWORD", "e" } });
        s.storageServisBilgisiEkle({ { "Adres", "http://127.0.0.1:7" }, { "ServisTanimi", "Eski" } });
        // Differs from the "tr" expected after a successful save, so a culture that survived the
        // save would show.
        s.setCulture("de");
        s.setLocalStorageString("token", "eski-token");
        BaseRepository("M_SERVICE_INFO")
            .insertOrUpdate({ { "Adres", "http://127.0.0.1:7" }, { "ServisTanimi", "Eski" } });
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        m_servis->tokenVer();
        // The fake service must exist first, since the list it serves contains its own address.
        m_servis->sonucVer("/api/NoAuth/ServisAdresleri", 1, servisListesi(m_servis->adres()));
        m_servis->sonucVer("/api/NoAuth/Personeller", 1, personeller());
        m_betik = std::make_unique<KwBetik>();
        // Alerts the code does not wait for are answered too, so that they are counted.
        for (int i = 0; i < 4; ++i)
            m_betik->onay(true);
        // The function returns a reference to shared state; clearing it here keeps one test from
        // inheriting the value left by another.
        otomatikGonderimDevamEdiyor() = false;
    }
    void cleanup()
    {
        // Torn down in the reverse order of init(), so the environment outlives the service and
        // the script created in it.
        m_betik.reset();
        m_servis.reset();
        m_ortam.reset();
    }

    // The flag follows the lifetime of the back object: set once it is constructed and cleared
    // once it is destroyed, hence the inner scope.
    void formAcikkenOtomatikGonderimBekler()
    {
        {
            KwServisAyarBack b;
            QVERIFY(otomatikGonderimDevamEdiyor());
        }
        QVERIFY(!otomatikGonderimDevamEdiyor());
    }

    // The form starts with "http://" at the first set-up and with the service in use after it.
    void adresKullanilanServisle()
    {
        {
            KwServisAyarBack b;
            QCOMPARE(b.servisAdresi, QString("http://"));
        }
        KavLocalStorage().storageServisBilgisiEkle({ { "Adres", "http://10.0.0.5:8080" }, { "ServisTanimi", "Kurulum" } });
        // A second object is needed because the starting address is checked right after
        // construction, now with a stored service to take it from.
        KwServisAyarBack b;
        QCOMPARE(b.servisAdresi, QString("http://10.0.0.5:8080"));
    }

    void basariliKayit()
    {
        oncekiDurum();
        Static::ayarlarJson().insert("ONLINE_STOK_ISLEM", true);
        KwServisAyarBack b;
        QCOMPARE(b.adresler.size(), 1);
        b.kullaniciAdi = "ayse";
        b.sifre = "gizli1";
        b.servisAdresi = m_servis->adres();
        // bekle() waits for the asynchronous save and hands back its result, so the checks below
        // see the finished state.
        QCOMPARE(bekle(b.servisAyarlariKaydet(nullptr)), KwServisAyarBack::Sonuc::Sifirlandi);

        KavLocalStorage s;
        QCOMPARE(s.kullaniciId(), qint64(3));
        QCOMPARE(s.storageServisBilgisiGetirMapped().value("Adres").toString(), m_servis->adres());
        // The service's own list calls this address "Merkez", yet the stored record is named
        // "Kurulum": the name is not taken from that list.
        QCOMPARE(s.storageServisBilgisiGetirMapped().value("ServisTanimi").toString(), QString("Kurulum"));
        // The store was emptied: the old token and culture are gone.
        QVERIFY(s.getLocalStorage("token").isEmpty());
        QCOMPARE(s.getCulture(), QString("tr"));
        // Both served addresses replace the old one on port 7, although only the first was used
        // for the save.
        QCOMPARE(adresler(), (QStringList { m_servis->adres(), "http://127.0.0.1:9" }));
        const QList<QVariantMap> hatirla = BaseRepository("M_REMEMBER_ACC").getAll();
        QCOMPARE(hatirla.size(), 1);
        QCOMPARE(hatirla.first().value("USER_NAME").toString(), QString("ayse"));
        // Fixes only that the password is not stored as typed; the stored form itself is left
        // open.
        QVERIFY(hatirla.first().value("PASSWORD").toString() != "gizli1");
        const QList<QVariantMap> ayar = BaseRepository("M_SETTINGS").getAll();
        QCOMPARE(ayar.size(), 1);
        // The settings are kept as JSON text in a single row, and the boolean must come back from
        // it as a boolean.
        QCOMPARE(KavJson::parse(ayar.first().value("JSON_VALUE").toByteArray()).toMap().value("ONLINE_STOK_ISLEM"),
            QVariant(true));
        // The save ends with the reset of this client on the service.
        QCOMPARE(m_servis->isteklerYolu("/api/sistem/sifirla").size(), 1);
    }

    // Qt Test calls this before init(), so m_servis does not exist yet; the rows therefore carry
    // only a fault number, and the test body sets the fault up.
    void basarisizKayitOncekiDurumuBozmaz_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<int>("ariza"); // 0 none, 1 address list fails, 2 personnel list fails
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("uyari");
        const int yok = int(KwServisAyarBack::Sonuc::KullaniciYok);
        const QString uyari = "showAlert: " + Static::getLangData("uyari");
        // "gizli2" is a valid password, but it belongs to "veli"; name and password must match
        // within the same record.
        QTest::newRow("yanlis sifre") << "ayse"
                                      << "gizli2" << 0 << yok << uyari;
        QTest::newRow("harf farki") << "Ayse"
                                    << "gizli1" << 0 << yok << uyari;
        // The name is compared exactly: neither case nor a trailing space is forgiven.
        QTest::newRow("sonda bosluk") << "ayse "
                                      << "gizli1" << 0 << yok << uyari;
        // A failed personnel list ends with the same result and alert as a wrong password.
        QTest::newRow("personel listesi gelmez") << "ayse"
                                                 << "gizli1" << 2 << yok << uyari;
        // A failed address list has a result of its own, and its expected alert title is written
        // out here instead of being looked up.
        QTest::newRow("adres listesi gelmez")
            << "ayse"
            << "gizli1" << 1 << int(KwServisAyarBack::Sonuc::AdresHatasi) << "showAlert: Uyarı";
    }
    void basarisizKayitOncekiDurumuBozmaz()
    {
        QFETCH(QString, kullanici);
        QFETCH(QString, sifre);
        QFETCH(int, ariza);
        QFETCH(int, sonuc);
        QFETCH(QString, uyari);
        oncekiDurum();
        // The snapshot is taken before the back object exists, so a change made by its constructor
        // would be caught as well.
        const QVariantMap once = KavLocalStorage().tumu();
        const QStringList gunlukOnce = TestOrtami::hataGunlukleri();
        if (ariza == 1)
            m_servis->sonucVer("/api/NoAuth/ServisAdresleri", 99, QVariant(), "Adres listesi kapalı");
        // Code 99 takes the place of the successful 1 that init() set for this path.
        if (ariza == 2)
            m_servis->sonucVer("/api/NoAuth/Personeller", 99, QVariant(), "hata");
        KwServisAyarBack b;
        b.kullaniciAdi = kullanici;
        b.sifre = sifre;
        b.servisAdresi = m_servis->adres();
        QCOMPARE(int(bekle(b.servisAyarlariKaydet(nullptr))), sonuc);
        QCOMPARE(KavLocalStorage().tumu(), once);
        QCOMPARE(KavLocalStorage().kullaniciId(), qint64(1));
        QCOMPARE(adresler(), QStringList { "http://127.0.0.1:7" });
        QVERIFY(BaseRepository("M_REMEMBER_ACC").getAll().isEmpty());
        // Comparing the whole list also proves that the failure raised exactly one alert.
        QCOMPARE(m_betik->sorulanlar, QStringList { uyari });
        // the service's text of a failed address list is kept in the error log
        if (ariza == 1)
            QTRY_VERIFY2(TestOrtami::yeniHataGunlukleri(gunlukOnce).contains("Adres listesi kapalı"), qPrintable(TestOrtami::yeniHataGunlukleri(gunlukOnce)));
    }

    // The trailing slash is neither removed nor an obstacle: the save succeeds and the stored
    // address still ends in "/".
    void adresYazildigiGibiKullanilir()
    {
        KwServisAyarBack b;
        b.kullaniciAdi = "ayse";
        b.sifre = "gizli1";
        b.servisAdresi = m_servis->adres() + "/";
        QCOMPARE(bekle(b.servisAyarlariKaydet(nullptr)), KwServisAyarBack::Sonuc::Sifirlandi);
        QCOMPARE(
            KavLocalStorage().storageServisBilgisiGetirMapped().value("Adres").toString(), m_servis->adres() + "/");
    }

    // The address list is turned into JSON text and then enciphered, like the name and password.
    // With two addresses the credentials are filled in, but the address stays at its starting
    // value.
    void telefonSonucuIkiAdres()
    {
        Ortak o;
        const QString liste = QString::fromUtf8(KavJson::yaz(servisListesi(m_servis->adres())));
        KwServisAyarBack b;
        QVERIFY(bekle(b.mobilGirisSonucuUygula(nullptr,
            { { "KullaniciAdi", o.sifrele("ayse") }, { "Sifre", o.sifrele("gizli1") },
                { "ServisAdresleri", o.sifrele(liste) } })));
        QCOMPARE(b.kullaniciAdi, QString("ayse"));
        QCOMPARE(b.sifre, QString("gizli1"));
        QCOMPARE(b.adresler.size(), 2);
        QCOMPARE(b.servisAdresi, QString("http://"));
        // Nothing is saved until the user picks an address.
        QVERIFY(m_servis->istekler.isEmpty());
        // With no user stored the id reads as -1.
        QCOMPARE(KavLocalStorage().kullaniciId(), qint64(-1));
    }

    // A single address leaves nothing to choose, so applying the phone result also runs the save;
    // user 3 is already stored when the awaited call returns.
    void telefonSonucuTekAdresHemenKaydeder()
    {
        Ortak o;
        const QString liste = QString::fromUtf8(KavJson::yaz(
            QVariantList { QVariantMap { { "ServisTanimi", "Merkez" }, { "Adres", m_servis->adres() } } }));
        KwServisAyarBack b;
        QVERIFY(bekle(b.mobilGirisSonucuUygula(nullptr,
            { { "KullaniciAdi", o.sifrele("ayse") }, { "Sifre", o.sifrele("gizli1") },
                { "ServisAdresleri", o.sifrele(liste) } })));
        QCOMPARE(b.servisAdresi, m_servis->adres());
        QCOMPARE(KavLocalStorage().kullaniciId(), qint64(3));
    }

    void telefonSonucuKullanilamaz()
    {
        Ortak o;
        KwServisAyarBack b;
        b.kullaniciAdi = "once";
        // The list deciphers to valid JSON, but to an object instead of an array. The result is
        // refused as a whole, so the name entered earlier stays "once".
        QVERIFY(!bekle(b.mobilGirisSonucuUygula(nullptr,
            { { "KullaniciAdi", o.sifrele("ayse") }, { "Sifre", o.sifrele("gizli1") },
                { "ServisAdresleri", o.sifrele("{\"bir\":\"nesne\"}") } })));
        QCOMPARE(b.kullaniciAdi, QString("once"));
    }

    void cevrimiciStokAnahtari()
    {
        // Set before the form is built, so that one click has a known outcome, false to true,
        // whatever the shared map held before.
        Static::ayarlarJson().insert("ONLINE_STOK_ISLEM", false);
        KwServisAyar form;
        auto *alan = form.findChild<KwCheckBoxFormField *>("onlineStok");
        QVERIFY(alan);
        alan->anahtar()->click();
        // The map changes at once; the save stores it.
        QCOMPARE(Static::ayarlarJson().value("ONLINE_STOK_ISLEM"), QVariant(true));
        QVERIFY(alan->anahtar()->isChecked());
        QVERIFY(BaseRepository("M_SETTINGS").getAll().isEmpty());
    }

    void formTelefonSonucunuGosterir()
    {
        Ortak o;
        const QString liste = QString::fromUtf8(KavJson::yaz(servisListesi(m_servis->adres())));
        // The phone result must be queued before the click, because the script supplies it when
        // the button opens the page.
        m_betik->sayfa(QVariantMap { { "KullaniciAdi", o.sifrele("ayse") }, { "Sifre", o.sifrele("gizli1") },
            { "ServisAdresleri", o.sifrele(liste) } });
        KwServisAyar form;
        form.findChild<QPushButton *>("smsGiris")->click();
        // The result arrives after click() returns, so the first field is polled; once it is
        // filled, the others can be compared directly.
        QTRY_COMPARE(form.findChild<QLineEdit *>("kullaniciAdi")->text(), QString("ayse"));
        QCOMPARE(form.findChild<QLineEdit *>("sifre")->text(), QString("gizli1"));
        QCOMPARE(form.findChild<QLineEdit *>("sifre")->echoMode(), QLineEdit::Password);
        // Each address row is a button named after its address, so it can be looked up only once
        // the list has been applied. Clicking it must update both the input and the back object.
        auto *satir = form.findChild<QPushButton *>("adres:" + m_servis->adres());
        QVERIFY(satir);
        satir->click();
        QCOMPARE(form.findChild<QLineEdit *>("servisAdresi")->text(), m_servis->adres());
        QCOMPARE(form.back().servisAdresi, m_servis->adres());
    }
};

KAV_TEST(KwServisAyarTest)
#include "tst_KwServisAyarTest.moc"
