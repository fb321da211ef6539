/*
 * Tests two BllKullanici operations against a fake service: deleting a user and binding this
 * device to the signed-in user. The signed-in user is read from the "personel" entry in local
 * storage, which girisYapan writes. Both operations change the service first and then refresh the
 * local user table from it, and the refresh may arrive after the call has returned. Warnings to
 * the user go through a replaceable static callback, which the fixture redirects into a list so
 * that tests can check for one or for none.
 */
#include "BllKullanici.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Ortak.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <algorithm>
#include <memory>

class KullaniciCihazTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> ortam;
    std::unique_ptr<FakeService> servis;
    // Filled by the callback set in init as "title|message", one entry per warning, and emptied
    // before each test.
    QStringList uyarilar;

    void girisYapan(qint64 id)
    {
        KavLocalStorage().setLocalStorageString("personel", QString(R"({"ID":%1})").arg(id));
    }

private Q_SLOTS:
    void init()
    {
        ortam = std::make_unique<TestOrtami>();
        servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({{"Adres", servis->adres()}});
        // This state is static and outlives a test, so it is set to connected each time rather
        // than relied upon.
        Static::baglantiDurumuNotifier().setValue(true);
        uyarilar.clear();
        BllKullanici::uyari() = [this](QString baslik, QString mesaj) { uyarilar << baslik + "|" + mesaj; };
    }

    void cleanup()
    {
        // The callback from init captures this fixture. It is replaced so that nothing called
        // later reaches an object that may be gone.
        BllKullanici::uyari() = [](QString, QString) {};
        servis.reset();
        ortam.reset();
    }

    void kendiniSilemez()
    {
        girisYapan(7);
        // Deleting oneself gives an empty result, and the refusal comes before any request is
        // sent.
        QVERIFY(!bekle(BllKullanici().personelSil(7)));
        QVERIFY(servis->istekler.isEmpty());
        QCOMPARE(uyarilar, QStringList{"Uyarı|Giriş yaptığınız kullanıcıyı silemezsiniz!"});
    }

    // The answer is read: a deleted user leaves this machine's users at once, even when the
    // refresh after it fails; a refused or lost delete keeps him and says it was no success.
    void baskasiSilinir_data()
    {
        // kod is the service's result code, with -1 meaning that no answer arrives. kalanlar lists
        // the ids expected in the local table afterwards, in ascending order.
        QTest::addColumn<int>("kod");
        QTest::addColumn<bool>("yenilenir");
        QTest::addColumn<QList<qint64>>("kalanlar");
        QTest::newRow("deleted, refreshed") << 1 << true << QList<qint64>{7};
        QTest::newRow("deleted, refresh fails") << 1 << false << QList<qint64>{7};
        QTest::newRow("refused") << 0 << true << QList<qint64>{7, 12};
        QTest::newRow("no answer") << -1 << true << QList<qint64>{7, 12};
    }
    void baskasiSilinir()
    {
        QFETCH(int, kod);
        QFETCH(bool, yenilenir);
        QFETCH(QList<qint64>, kalanlar);
        girisYapan(7);
        BllKullanici kullanicilar;
        for (qint64 id : {7, 12})
            kullanicilar.insertOrUpdate({{"ID", id}, {"SLSMAN_USERNAME", QString("u%1").arg(id)}}, true);
        // A negative kod sets up a fault instead of a result, so the delete request is received
        // but its answer is lost.
        if (kod >= 0)
            servis->sonucVer("/api/Kullanici/PersonelSil", kod);
        else
            servis->arizaEkle(FakeService::Ariza::IsleyipKes, 1);
        // When yenilenir is false no user list is prepared, so user 12 can only have left the
        // table through the delete itself.
        if (yenilenir)
            servis->sonucVer("/api/NoAuth/Personeller", 1,
                QVariantList{QVariantMap{{"ID", 7}, {"SLSMAN_USERNAME", "u7"}, {"SLSMAN_PASSWORD", "x"}}});
        const std::optional<IslemSonucu> cevap = bekle(kullanicilar.personelSil(12));
        // A refused or lost delete still returns a value, with basarili() false. An empty result
        // is kept for the case where nothing was sent.
        QVERIFY(cevap);
        QCOMPARE(cevap->basarili(), kod == 1);
        const auto istekler = servis->isteklerYolu("/api/Kullanici/PersonelSil");
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().method, QByteArray("POST"));
        QCOMPARE(istekler.first().form, (QMap<QString, QString>{{"clientID", "12"}}));
        // Polls because the refresh may still be under way when personelSil returns. It is
        // expected only after a successful delete.
        QTRY_COMPARE(servis->isteklerYolu("/api/NoAuth/Personeller").size(), kod == 1 ? 1 : 0);
        QList<qint64> idler;
        for (const QVariantMap &k : kullanicilar.getAll({}, std::nullopt, false))
            idler << k.value("ID").toLongLong();
        // The query asks for no particular order, so the ids are sorted before they are compared.
        std::sort(idler.begin(), idler.end());
        QCOMPARE(idler, kalanlar);
        QVERIFY(uyarilar.isEmpty());
    }

    // The service's record goes back whole with this device's id, then the table follows it.
    void cihazBaglanir()
    {
        girisYapan(7);
        // AUTH_ID stands for a field the device binding has no use for. It must come back
        // unchanged, which a save of only the changed fields would not do.
        const QVariantMap kayit{{"ID", 7}, {"SLSMAN_USERNAME", "ali"}, {"DEVICE_ID", "ESKI"}, {"AUTH_ID", 3}};
        servis->sonucVer("/api/Kullanici/PersonelGetirByID", 1, kayit);
        servis->sonucVer("/api/Kullanici/PersonelEkleGuncelle", 1);
        servis->sonucVer("/api/NoAuth/Personeller", 1, QVariantList{QVariantMap{{"ID", 7}, {"DEVICE_ID", "X"}}});
        bekle(BllKullanici().deviceIDKaydet());

        const auto getir = servis->isteklerYolu("/api/Kullanici/PersonelGetirByID");
        QCOMPARE(getir.size(), 1);
        QCOMPARE(getir.first().form, (QMap<QString, QString>{{"kullanici_id", "7"}}));
        const auto kaydet = servis->isteklerYolu("/api/Kullanici/PersonelEkleGuncelle");
        QCOMPARE(kaydet.size(), 1);
        QVariantMap beklenen = kayit;
        // Only DEVICE_ID may differ from the fetched record: "ESKI" gives way to this device's id.
        beklenen.insert("DEVICE_ID", Ortak::deviceIDGetir());
        QCOMPARE(KavJson::parse(kaydet.first().form.value("kullanici").toUtf8()).toMap(), beklenen);
        // The save starts the refresh without waiting for it.
        QTRY_COMPARE(BllKullanici().getAll().size(), 1);
    }

    void cihazBaglanamaz_data()
    {
        QTest::addColumn<qint64>("kullanici");
        QTest::addColumn<int>("kod");
        QTest::addColumn<int>("istekSayisi");
        // With nobody signed in, not even the fetch is sent. With code 99 the fetch is the single
        // request and no save follows.
        QTest::newRow("kimse yok") << qint64(-1) << 1 << 0;
        QTest::newRow("kayit gelmedi") << qint64(7) << 99 << 1;
    }

    void cihazBaglanamaz()
    {
        QFETCH(qint64, kullanici);
        QFETCH(int, kod);
        QFETCH(int, istekSayisi);
        if (kullanici > 0)
            girisYapan(kullanici);
        // The answer carries a record even with code 99, so the code must be checked and not just
        // the presence of data.
        servis->sonucVer("/api/Kullanici/PersonelGetirByID", kod, QVariantMap{{"ID", 7}});
        bekle(BllKullanici().deviceIDKaydet());
        QCOMPARE(servis->istekler.size(), istekSayisi);
        QVERIFY(servis->isteklerYolu("/api/Kullanici/PersonelEkleGuncelle").isEmpty());
    }
};

KAV_TEST(KullaniciCihazTest)
#include "tst_KullaniciCihazTest.moc"
