/*
 * Checks how users are downloaded, stored, signed in and listed, with a fake service standing for
 * the server. A download fills M_USER, with passwords encoded in both settings and names just when
 * field encryption is on. Sign-in then works from a decoded list held in static memory, so
 * kullanicilarinSifresiniCoz has to run between the download and giris when encryption is on. The
 * tests read the table with plain SQL to see what is really stored, and compare that with what the
 * business class hands out. A last test covers the remembered account.
 */
#include "BllKullanici.h"
#include "BllRememberAcc.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavTestRegistry.h"
#include "OrtakNative.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {
// Builds one user as the server would send it. A null password gives "Şifre-" and the number,
// while an empty but non-null one is kept as it is.
QVariantMap personel(int i, const QString &sifre = QString())
{
    return {{"ID", i},
            {"CLIENT_NAME", QString("Çalışan %1").arg(i)},
            {"SLSMAN_USERNAME", QString("user%1").arg(i)},
            {"DEFINITION_", QString("Tanım %1").arg(i)},
            {"SLSMAN_PASSWORD", sifre.isNull() ? QString("Şifre-%1").arg(i) : sifre},
            {"FAZLA_ALAN", "dropped"}};
}

QVariantList personeller(int adet)
{
    QVariantList l;
    for (int i = 1; i <= adet; ++i)
        l << personel(i);
    return l;
}

// Reads one column straight from the table, past the repository, so stored values show as they
// are. The text goes into the statement unchanged, so an expression such as count(*) works too and
// gives a single entry.
QStringList tablodakiDegerler(const QString &kolon)
{
    QSqlQuery q = KavSql::calistir(veritabani(), "select " + kolon + " from M_USER order by PK_ID");
    QStringList l;
    while (q.next())
        l << q.value(0).toString();
    return l;
}
} // namespace

class BllKullaniciTest : public QObject
{
    Q_OBJECT
private:
    // Made before the service and released after it, in init and cleanup.
    std::unique_ptr<TestOrtami> ortam;
    std::unique_ptr<FakeService> servis;

private Q_SLOTS:
    void init()
    {
        ortam = std::make_unique<TestOrtami>();
        servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({{"Adres", servis->adres()}});
        Static::baglantiDurumuNotifier().setValue(true);
        // The decoded user list is static. It is emptied both before and after a test so that no
        // sign-in succeeds on users left by another.
        Static::sifresiCozulmusKullaniciListesi().clear();
    }
    void cleanup()
    {
        servis.reset();
        ortam.reset();
        Static::sifresiCozulmusKullaniciListesi().clear();
    }

    void indirmeVeGiris_data()
    {
        QTest::addColumn<bool>("sifreleme");
        QTest::newRow("field encryption on") << true;
        QTest::newRow("field encryption off") << false;
    }
    // Follows one download through to sign-in, once with field encryption and once without.
    void indirmeVeGiris()
    {
        QFETCH(bool, sifreleme);
        // Set before the download, because the setting decides how the rows are written.
        Static::ayarlarJsonSistem().insert("SIFRELEME_KULLAN", sifreleme);
        servis->sonucVer("/api/NoAuth/Personeller", 1, personeller(150));
        BllKullanici k;
        bekle(k.personelSunucudanGetir(false));
        QCOMPARE(tablodakiDegerler("count(*)"), QStringList{"150"});

        // No password is held in clear, whatever the setting.
        const QStringList sifreler = tablodakiDegerler("SLSMAN_PASSWORD");
        QVERIFY(!sifreler.contains("Şifre-1"));
        // The first stored value has to decode back to the first user's password, which also shows
        // that it was not merely dropped.
        QCOMPARE(OrtakNative::alanCoz(sifreler.first()), QString("Şifre-1"));
        QCOMPARE(tablodakiDegerler("CLIENT_NAME").contains("Çalışan 1"), !sifreleme);

        // With encryption on, sign-in finds nobody until the decoded list exists, even with the
        // right password.
        if (sifreleme)
            QVERIFY(k.giris("user101", "Şifre-101").isEmpty()); // list not built yet
        k.kullanicilarinSifresiniCoz();
        QCOMPARE(Static::sifresiCozulmusKullaniciListesi().size(), 150);

        // Row 101 and the last row are past the page size and can still sign in.
        for (int i : {1, 101, 150}) {
            const auto l = k.giris(QString("user%1").arg(i), QString("Şifre-%1").arg(i));
            QCOMPARE(l.size(), 1);
            QCOMPARE(l[0].value("ID").toInt(), i);
        }
        // User name and password both compare with case: "USER101" and "şifre-101" each fail
        // against a user who exists.
        QVERIFY(k.giris("USER101", "Şifre-101").isEmpty());
        QVERIFY(k.giris("user101", "şifre-101").isEmpty());
        QVERIFY(k.giris("user101", "Şifre-102").isEmpty());
        // Quotes and OR in the input have to count as plain text; no user has such a name, so the
        // result is empty.
        QVERIFY(k.giris("user101' OR '1'='1", "x' OR '1'='1").isEmpty());
        // The row that sign-in returns has a readable name, although the table holds it encoded.
        if (sifreleme)
            QCOMPARE(k.giris("user7", "Şifre-7")[0].value("CLIENT_NAME").toString(), QString("Çalışan 7"));
    }

    // The list a choice shows: every user, names readable whatever the setting, and no
    // password in it.
    void okunurKullanicilar()
    {
        QFETCH(bool, sifreleme);
        Static::ayarlarJsonSistem().insert("SIFRELEME_KULLAN", sifreleme);
        servis->sonucVer("/api/NoAuth/Personeller", 1, personeller(150));
        BllKullanici k;
        bekle(k.personelSunucudanGetir(false));
        const QList<QVariantMap> l = k.okunurKullanicilar();
        QCOMPARE(l.size(), 150);
        QCOMPARE(l.first().value("CLIENT_NAME").toString(), QString("Çalışan 1"));
        QCOMPARE(l.last().value("SLSMAN_USERNAME").toString(), QString("user150"));
        for (const QVariantMap &m : l)
            QVERIFY(!m.contains("SLSMAN_PASSWORD"));
        // Unlike the list above, this one holds a page of users, led by an entry for all of them;
        // hence the size is compared with getAll and not with 150.
        const QList<QVariantMap> secim = k.personellerDDDynamicList();
        // "Tümü" and the first page, as before
        QCOMPARE(secim.size(), 1 + k.getAll().size());
        QCOMPARE(secim.at(1).value("CLIENT_NAME").toString(), QString("Çalışan 1"));
    }
    // Qt Test pairs a test with its table by the _data suffix, so this forwards to the two
    // encryption settings above.
    void okunurKullanicilar_data() { indirmeVeGiris_data(); }

    // Three downloads that must leave the two stored users alone: an error code, a row that cannot
    // be read, and a call that does not ask the server.
    void basarisizIndirmeTabloyuKorur()
    {
        BllKullanici k;
        servis->sonucVer("/api/NoAuth/Personeller", 1, personeller(2));
        bekle(k.personelSunucudanGetir(false));
        servis->sonucVer("/api/NoAuth/Personeller", 99, QVariant());
        bekle(k.personelSunucudanGetir(false));
        QCOMPARE(tablodakiDegerler("count(*)"), QStringList{"2"});

        // A row that lacks an encrypted field fails the download before the table is touched.
        Static::ayarlarJsonSistem().insert("SIFRELEME_KULLAN", true);
        QVariantList eksik = personeller(3);
        // toMap returns a copy, so the shortened map has to be put back into the list.
        QVariantMap m = eksik[2].toMap();
        m.remove("DEFINITION_");
        eksik[2] = m;
        servis->sonucVer("/api/NoAuth/Personeller", 1, eksik);
        // A coroutine lambda reads its captures from the lambda object, not from its own frame, so
        // it is kept in a named variable while it runs.
        auto hataVerdi = [&k]() -> QCoro::Task<bool> {
            try {
                co_await k.personelSunucudanGetir(false);
            } catch (const KayitOkumaHatasi &) {
                co_return true;
            }
            co_return false;
        };
        QVERIFY(bekle(hataVerdi()));
        // Two rows and not three: the good rows before the faulty one were not written either.
        QCOMPARE(tablodakiDegerler("count(*)"), QStringList{"2"});

        servis->temizle();
        // Passing true must send no request here, unlike the calls with false above.
        bekle(k.personelSunucudanGetir(true));
        QVERIFY(servis->istekler.isEmpty());
    }

    // Finds a user in the downloaded list and puts him in local storage, without filling M_USER. A
    // wrong password gives nothing, and so does result code 99, even though its list holds the
    // matching user.
    void ilkKurulumKontrolu()
    {
        servis->sonucVer("/api/NoAuth/Personeller", 1, personeller(3));
        BllKullanici k;
        const auto bulunan = bekle(k.ilkKulumPersonelKontrol("user2", "Şifre-2"));
        QVERIFY(bulunan);
        QCOMPARE(bulunan->value("ID").toInt(), 2);
        QCOMPARE(KavLocalStorage().storagePersonelGetirMapped().value("ID").toInt(), 2);
        QVERIFY(!bekle(k.ilkKulumPersonelKontrol("user2", "yanlış")));
        servis->sonucVer("/api/NoAuth/Personeller", 99, personeller(3));
        QVERIFY(!bekle(k.ilkKulumPersonelKontrol("user2", "Şifre-2")));
        QCOMPARE(tablodakiDegerler("count(*)"), QStringList{"0"});
    }

    void acilirListeler()
    {
        BllKullanici k;
        auto l = k.personellerDDDynamicList();
        // With an empty table the list still has its one entry for all users, with ID -1, an empty
        // password and the other user columns present.
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].value("CLIENT_NAME").toString(), QString("Tümü"));
        QCOMPARE(l[0].value("ID").toInt(), -1);
        QCOMPARE(l[0].value("SLSMAN_PASSWORD"), QVariant(QString("")));
        QVERIFY(l[0].contains("WAREHOUSE_REF"));
        servis->sonucVer("/api/NoAuth/Personeller", 1, personeller(2));
        bekle(k.personelSunucudanGetir(false));
        const auto kayitlar = k.personellerDDList();
        QCOMPARE(kayitlar.size(), 3);
        QCOMPARE(kayitlar[0].toJson().value("CLIENT_NAME").toString(), QString("Tümü"));
        // Index 0 is the entry for all, so user 2 sits at index 2.
        QCOMPARE(kayitlar[2].toJson().value("ID").toInt(), 2);
    }

    // Saving a second account replaces the first, and the password is kept encoded so that alanCoz
    // can give it back.
    void beniHatirla()
    {
        BllRememberAcc r;
        r.beniHatirlaKullaniciEkle({{"SLSMAN_USERNAME", "ali"}, {"SLSMAN_PASSWORD", "gizli1"}});
        r.beniHatirlaKullaniciEkle({{"SLSMAN_USERNAME", "veli"}, {"SLSMAN_PASSWORD", "gizli2"}});
        const auto l = r.getAll();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].value("USER_NAME").toString(), QString("veli"));
        QVERIFY(l[0].value("PASSWORD").toString() != "gizli2");
        QCOMPARE(OrtakNative::alanCoz(l[0].value("PASSWORD").toString()), QString("gizli2"));
    }
};

KAV_TEST(BllKullaniciTest)
#include "tst_BllKullaniciTest.moc"
