/*
 * Checks signing in, from the comparison of name and password to the home page. Users and service
 * addresses are written to the local tables, GirisBack::girisIslemi() is run, and its result is
 * compared with what local storage, the remembered account and the scripted dialogs then hold.
 * FakeService replaces the default address where a test needs answers, and GirisPage is operated
 * as a widget for the language box and the complete path to the home page. Settings, device name,
 * page rights, currencies and language data are reached through static functions and outlast a
 * test, so they are set before use or put back afterwards.
 */
#include "AnasayfaBack.h"
#include "AnasayfaPage.h"
#include "BaseRepository.h"
#include "CihazAdi.h"
#include "FakeService.h"
#include "GirisBack.h"
#include "GirisPage.h"
#include "KavBekle.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KavVarlik.h"
#include "KwBetik.h"
#include "KurulumAyarlari.h"
#include "KwNavigator.h"
#include "OrtakNative.h"
#include "Static.h"
#include "TestOrtami.h"
#include "Yetki.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {
// Stores a user as the login expects to find him, with the password encrypted by alanSifrele(). An
// empty cihaz means that he is bound to no machine.
void kullanici(qint64 id, const QString &ad, const QString &sifre, const QString &cihaz = QString())
{
    BaseRepository("M_USER").insertOrUpdate({ { "ID", id }, { "SLSMAN_USERNAME", ad },
        { "SLSMAN_PASSWORD", OrtakNative::alanSifrele(sifre) }, { "DEVICE_ID", cihaz }, { "DEFINITION_", ad } });
}

// Adds an address beside those already stored; servisAdresiSecimi() relies on that to get two. A
// test that wants its own address alone has to empty M_SERVICE_INFO first.
void servis(const QString &adres)
{
    BaseRepository("M_SERVICE_INFO").insertOrUpdate({ { "Adres", adres }, { "ServisTanimi", adres } });
}

// An address chooser that behaves as if it had been closed without a choice. With a single stored
// address the login succeeds all the same, so most tests can pass it.
BllServisBilgisi::AdresSecici kapatilan()
{
    return [](QList<QVariantMap>) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
}
} // namespace

// Each test starts with the user ali, id 5, password Parola1, bound to no machine, and with one
// service address. A kullaniciId() of -1 in local storage means that nobody is signed in.
class GirisTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;
    // Answers the dialogs and notes them in sorulanlar, for example as "showAlert: Uyarı", so a
    // test can check which messages appeared and that there were no others.
    std::unique_ptr<KwBetik> m_betik;

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_betik = std::make_unique<KwBetik>();
        // Alerts the code does not wait for are answered too, so that they are counted.
        for (int i = 0; i < 4; ++i)
            m_betik->onay(true);
        // The system settings outlast a test and cihazDenetimi() writes this key, so it is removed
        // to give each test the same start.
        Static::ayarlarJsonSistem().remove("KULLANICI_CIHAZ_KONTROLU");
        Static::ayarlarJsonSistem().insert("SIFRELEME_KULLAN", false);
        // A fixed machine name keeps the device check independent of the computer the tests run
        // on.
        CihazAdi::ayarla(std::make_unique<SabitCihazAdi>("PC1"));
        kullanici(5, "ali", "Parola1");
        servis("http://127.0.0.1:1");
    }
    void cleanup()
    {
        // Takes back the fixed machine name before the environment goes.
        CihazAdi::ayarla(nullptr);
        m_betik.reset();
        m_ortam.reset();
    }

    // Apart from the empty row, each row differs from ali and Parola1 in one detail: the case of
    // the password, a space after the name, or the case of the name. The login must neither trim
    // nor ignore case.
    void hataliBilgiHicbirSeyYazmaz_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        QTest::newRow("yanlis sifre") << "ali"
                                      << "parola1";
        QTest::newRow("sonda bosluk") << "ali "
                                      << "Parola1";
        QTest::newRow("harf farki") << "Ali"
                                    << "Parola1";
        QTest::newRow("bos") << ""
                             << "";
    }
    void hataliBilgiHicbirSeyYazmaz()
    {
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        GirisBack b;
        // The remember box is on, so a remembered account written before the password was checked
        // would show up below.
        QCOMPARE(bekle(b.girisIslemi(nullptr, ad, sifre, true, kapatilan())), GirisBack::Sonuc::HataliBilgi);
        QCOMPARE(m_betik->sorulanlar, QStringList { "showAlert: " + Static::getLangData("uyari") });
        QCOMPARE(KavLocalStorage().kullaniciId(), qint64(-1));
        QVERIFY(BaseRepository("M_REMEMBER_ACC").getAll().isEmpty());
    }

    // Without the installation file no stored password can be read: the user is told so,
    // not that the password was wrong, and nothing is written.
    void kurulumDosyasiYoksaSoylenir()
    {
        // The path does not exist. Name and password are right, so the result has to be
        // KurulumYok; HataliBilgi would blame the user for something he cannot correct.
        KurulumAyarlari::dosyadanYukle(QStringLiteral("/yok/kurulum.json"));
        GirisBack b;
        QCOMPARE(bekle(b.girisIslemi(nullptr, "ali", "Parola1", true, kapatilan())), GirisBack::Sonuc::KurulumYok);
        QCOMPARE(m_betik->sorulanlar, QStringList { "showAlert: " + Static::getLangData("uyari") });
        QCOMPARE(KavLocalStorage().kullaniciId(), qint64(-1));
        QVERIFY(BaseRepository("M_REMEMBER_ACC").getAll().isEmpty());
    }

    // With the check on, a user bound to PC2 is refused on PC1, but let in when the machine's name
    // cannot be read. With the check off he gets in, and a move to this machine is requested if he
    // was bound to another one. A user bound to none is let in either way and causes no such
    // request.
    void cihazDenetimi_data()
    {
        QTest::addColumn<bool>("denetim");
        QTest::addColumn<QString>("kullaniciCihazi");
        QTest::addColumn<QString>("makine");
        QTest::addColumn<bool>("girer");
        QTest::addColumn<bool>("makineyeTasinir");
        QTest::newRow("bagsiz kullanici") << true << ""
                                          << "PC1" << true << false;
        QTest::newRow("ayni makine") << true << "PC1"
                                     << "PC1" << true << false;
        QTest::newRow("baska makine") << true << "PC2"
                                      << "PC1" << false << false;
        QTest::newRow("makine adi okunamaz") << true << "PC2"
                                             << "" << true << false;
        QTest::newRow("denetim kapali") << false << "PC2"
                                        << "PC1" << true << true;
        QTest::newRow("denetim kapali, bagsiz") << false << ""
                                                << "PC1" << true << false;
    }
    void cihazDenetimi()
    {
        QFETCH(bool, denetim);
        QFETCH(QString, kullaniciCihazi);
        QFETCH(QString, makine);
        QFETCH(bool, girer);
        QFETCH(bool, makineyeTasinir);
        FakeService sunucu;
        // Only the fake service may remain: a second address would bring up the address choice,
        // which kapatilan() closes.
        BaseRepository("M_SERVICE_INFO").deleteAll();
        servis(sunucu.adres());
        Static::ayarlarJsonSistem().insert("KULLANICI_CIHAZ_KONTROLU", denetim);
        CihazAdi::ayarla(std::make_unique<SabitCihazAdi>(makine));
        kullanici(6, "veli", "v", kullaniciCihazi);
        GirisBack b;
        const GirisBack::Sonuc s = bekle(b.girisIslemi(nullptr, "veli", "v", false, kapatilan()));
        // The move to this machine is not awaited by the login.
        const auto kayitIstendi = [&sunucu] {
            // Looks for the request that asks for user 6, by the start of its path and its form
            // value, among all the service has received.
            for (const FakeService::Istek &i : sunucu.istekler)
                if (i.pathAndQuery.startsWith("/api/Kullanici/PersonelGetirByID")
                    && i.form.value("kullanici_id") == "6")
                    return true;
            return false;
        };
        if (makineyeTasinir)
            QTRY_VERIFY(kayitIstendi());
        else {
            // That no request is sent can only be seen after some time, hence the fixed wait.
            QTest::qWait(100);
            QVERIFY(!kayitIstendi());
        }
        QCOMPARE(s, girer ? GirisBack::Sonuc::Basarili : GirisBack::Sonuc::CihazUyusmuyor);
        QCOMPARE(KavLocalStorage().kullaniciId(), girer ? qint64(6) : qint64(-1));
        // The stored user keeps the device he had, even when the move is requested: for PC2 with
        // the check off, DEVICE_ID still reads PC2 right after the login.
        if (girer)
            QCOMPARE(KavLocalStorage().personel().value("DEVICE_ID").toString(), kullaniciCihazi);
        else
            QCOMPARE(m_betik->sorulanlar, QStringList { "showAlert: Uyarı" });
    }

    void basariliGirisYazdiklari()
    {
        // Known values, so that the check further down can tell whether a login with an empty firm
        // table changed them.
        firmaYerelDovizTuru() = 1;
        firmaRaporlamaDovizi() = 20;
        GirisBack b;
        QCOMPARE(bekle(b.girisIslemi(nullptr, "ali", "Parola1", true, kapatilan())), GirisBack::Sonuc::Basarili);
        KavLocalStorage s;
        QCOMPARE(s.kullaniciId(), qint64(5));
        // The password is stored once encrypted and reads back in clear.
        QCOMPARE(s.storagePersonelGetirMapped().value("SLSMAN_PASSWORD").toString(), QString("Parola1"));
        // The raw storage text must not contain the password, while the mapped reading above
        // returns it in clear.
        QVERIFY(!s.getLocalStorage("personel").contains("Parola1"));
        QVERIFY(!s.getLocalStorage("yetki").isEmpty());
        QCOMPARE(s.storageServisBilgisiGetirMapped().value("Adres").toString(), QString("http://127.0.0.1:1"));
        // An empty firm table keeps the currencies.
        QCOMPARE(firmaYerelDovizTuru(), qint64(1));
        QCOMPARE(firmaRaporlamaDovizi(), qint64(20));
        const QList<QVariantMap> hatirla = BaseRepository("M_REMEMBER_ACC").getAll();
        QCOMPARE(hatirla.size(), 1);
        QCOMPARE(hatirla.first().value("USER_NAME").toString(), QString("ali"));
        // The remembered password is kept encrypted as well, so it is decoded before the
        // comparison.
        QCOMPARE(OrtakNative::alanCoz(hatirla.first().value("PASSWORD").toString()), QString("Parola1"));
        QVERIFY(m_betik->sorulanlar.isEmpty());
        // The file, not only memory, holds the user, his rights and the service.
        QFile dosya(KavLocalStorage::dosyaYolu());
        // Reads the storage file anew and compares it with the values in memory; a login that
        // updated only the memory would be lost at the next start.
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        const QVariantMap dosyada = KavJson::parse(dosya.readAll()).toMap();
        for (const char *anahtar : { "personel", "yetki", "servisBilgisi" })
            QCOMPARE(dosyada.value(anahtar), s.tumu().value(anahtar));

        // Without the box the remembered account goes.
        QCOMPARE(bekle(b.girisIslemi(nullptr, "ali", "Parola1", false, kapatilan())), GirisBack::Sonuc::Basarili);
        // The removal may end after girisIslemi() has returned, so it is waited for.
        QTRY_VERIFY(BaseRepository("M_REMEMBER_ACC").getAll().isEmpty());
    }

    // The page rights in force after a sign-in are the user's own: records another user
    // downloaded on this machine do not stay in force, his own stored ones are put in force.
    void girisYetkileriKendisinin()
    {
        // Goes through three cases: records of another user stored and no service running, the
        // user's own records stored, and another user's records stored with a service that can
        // supply his own.
        const QVariantList kayitlar { QVariantMap { { "PAGE_ID", 1 }, { "PAGE_COMPONENT", "PersonellerPage" },
            { "CULTURE", "tr-TR" }, { "C_ACCESS", true } } };
        BaseRepository sayfa("M_PAGE");
        // CREATED_USER tells whose records these are. User 9 is not ali, whose id is 5.
        sayfa.insertOrUpdate({ { "PAGES_JSON", QString::fromUtf8(KavJson::yaz(kayitlar)) }, { "CREATED_USER", 9 } });
        Yetki::sayfalar() = kayitlar; // as loaded at start
        GirisBack b;
        QCOMPARE(bekle(b.girisIslemi(nullptr, "ali", "Parola1", false, kapatilan())), GirisBack::Sonuc::Basarili);
        // No fake service runs yet, so ali's own rights cannot be fetched. They must then be
        // empty: keeping those of user 9 would open pages to ali that were granted to someone
        // else.
        QVERIFY(Yetki::sayfalar().isEmpty());

        // The same records, now under ali's id 5, must be put in force from the table without a
        // service.
        sayfa.deleteAll();
        sayfa.insertOrUpdate({ { "PAGES_JSON", QString::fromUtf8(KavJson::yaz(kayitlar)) }, { "CREATED_USER", 5 } });
        QCOMPARE(bekle(b.girisIslemi(nullptr, "ali", "Parola1", false, kapatilan())), GirisBack::Sonuc::Basarili);
        QCOMPARE(Yetki::sayfalar(), kayitlar);

        // Another user's records stored: his own are fetched before the home page opens.
        FakeService servis;
        const QVariantList kendisinin { QVariantMap { { "PAGE_ID", 2 }, { "PAGE_COMPONENT", "StokListePage" },
            { "CULTURE", "tr-TR" }, { "C_ACCESS", true } } };
        // The service offers a different page from the stored one, so the rights in force show
        // which source was used. The local variable servis hides the helper of that name, which is
        // why the helper is called with a leading ::.
        servis.sonucVer("/api/kullanici/Yetkiler", 1, QVariantMap { { "YetkiliSayfalar", kendisinin } });
        BaseRepository("M_SERVICE_INFO").deleteAll();
        ::servis(servis.adres());
        sayfa.deleteAll();
        sayfa.insertOrUpdate({ { "PAGES_JSON", QString::fromUtf8(KavJson::yaz(kayitlar)) }, { "CREATED_USER", 9 } });
        QCOMPARE(bekle(b.girisIslemi(nullptr, "ali", "Parola1", false, kapatilan())), GirisBack::Sonuc::Basarili);
        // Exactly one fetch, already complete when girisIslemi() returns, so the home page does
        // not open with old rights.
        QCOMPARE(servis.isteklerYolu("/api/kullanici/Yetkiler").size(), 1);
        QCOMPARE(Yetki::sayfalar(), kendisinin);
        // The rights are static and would otherwise still be in force in the next test.
        Yetki::sayfalar().clear();
    }

    // A user who signs in after another acts under his own id and token: the token issued
    // to the one who signed out is never sent for him.
    void sonrakiKullaniciKendiKimligiyle()
    {
        kullanici(7, "veli", "Parola2");
        FakeService servis;
        // The tokens issued so far. The two handlers and the test all use this set, so they share
        // its ownership through copies of the pointer.
        auto verilen = std::make_shared<QSet<QByteArray>>();
        // The token is built from the user's name, so ali gets tok-ali, and a later request shows
        // whose token it carries.
        servis.isleyici("/token", [verilen](const FakeService::Istek &i) {
            const QByteArray t = "tok-" + i.form.value("username").toUtf8();
            verilen->insert(t);
            return FakeService::json(R"({"access_token":")" + t + R"("})");
        });
        // As the company's service: a call without a token it issued is refused.
        servis.arizaSecici = [verilen](const FakeService::Istek &i) {
            // Cuts off "Bearer ", seven characters, and leaves the token. Without a header the
            // rest is empty, which was never issued, so the call is answered with 401.
            const QByteArray t = i.header("Authorization").mid(7);
            // The token request itself has to pass without a token, or no token could ever be
            // obtained.
            return i.path != "/token" && !verilen->contains(t) ? FakeService::Ariza::Yetkisiz401
                                                                : FakeService::Ariza::Yok;
        };
        const QVariantList kayitlar { QVariantMap { { "PAGE_ID", 2 }, { "PAGE_COMPONENT", "StokListePage" },
            { "CULTURE", "tr-TR" }, { "C_ACCESS", true } } };
        servis.sonucVer("/api/kullanici/Yetkiler", 1, QVariantMap { { "YetkiliSayfalar", kayitlar } });
        servis.sonucVer("/api/Belge/SiparisKaydet", 1);
        BaseRepository("M_SERVICE_INFO").deleteAll();
        ::servis(servis.adres());
        // Records of somebody else stored: each sign-in fetches the user's own.
        BaseRepository("M_PAGE").insertOrUpdate({ { "PAGES_JSON", "[]" }, { "CREATED_USER", 9 } });

        GirisBack b;
        QCOMPARE(bekle(b.girisIslemi(nullptr, "ali", "Parola1", false, kapatilan())), GirisBack::Sonuc::Basarili);
        // This ordinary call must succeed, so ali's token is fetched and in use before he signs
        // out; otherwise there would be no old token to leak.
        QCOMPARE(bekle(KavHttp().httpPost("/Belge/SiparisKaydet", {})).Sonuc, std::optional<qint64>(1));
        QVERIFY(verilen->contains("tok-ali"));
        // From here on ali's token must no longer be used.
        AnasayfaBack().cikisYap();

        // Marks where veli's requests begin; those before it rightly carry ali's token.
        const qsizetype once = servis.istekler.size();
        QCOMPARE(bekle(b.girisIslemi(nullptr, "veli", "Parola2", false, kapatilan())), GirisBack::Sonuc::Basarili);
        QCOMPARE(bekle(KavHttp().httpPost("/Belge/SiparisKaydet", {})).Sonuc, std::optional<qint64>(1));
        bool kendiTokeni = false;
        QStringList yollar;
        for (qsizetype n = once; n < servis.istekler.size(); ++n) {
            const FakeService::Istek &i = servis.istekler.at(n);
            yollar << i.path;
            // A request without a token passes this check, since the first call may go out before
            // veli has one. That his own token is used is covered by kendiTokeni, which needs at
            // least one request with tok-veli.
            QVERIFY2(i.header("Authorization") != "Bearer tok-ali", qPrintable(i.pathAndQuery));
            if (i.path == "/token") {
                // The token request names the user in its form, so it is checked there and skips
                // the client_id check below.
                QCOMPARE(i.form.value("username"), QString("veli"));
                continue;
            }
            // The id has to change together with the token: veli is 7, and a 5 here would mean
            // that ali's id was kept.
            QCOMPARE(i.queryValue("client_id"), QString("7"));
            kendiTokeni = kendiTokeni || i.header("Authorization") == "Bearer tok-veli";
        }
        QVERIFY(kendiTokeni);
        // Records of user 9 are stored, so veli's sign-in has to fetch his own; on failure the
        // paths that were called are printed.
        QVERIFY2(yollar.contains("/api/kullanici/Yetkiler"), qPrintable(yollar.join(' ')));
        QCOMPARE(Yetki::sayfalar(), kayitlar);
        Yetki::sayfalar().clear();
    }

    // The firm row carries 20 in FIRMREPCURR, which firmaRaporlamaDovizi() must return. None of
    // its fields holds 160, the value expected of firmaYerelDovizTuru() once a firm is stored.
    void firmaDovizleri()
    {
        BaseRepository("M_FIRMA").insertOrUpdate({ { "NR", 1 }, { "NAME", "Demo" }, { "FIRMREPCURR", 20 } });
        GirisBack b;
        bekle(b.girisIslemi(nullptr, "ali", "Parola1", false, kapatilan()));
        QCOMPARE(firmaYerelDovizTuru(), qint64(160));
        QCOMPARE(firmaRaporlamaDovizi(), qint64(20));
    }

    // An ekAdres of 1 adds a second address to the one from init(), and -1 removes them all.
    // secilen counts the choices from 1, so 2 picks the address with port 2, and 0 closes the
    // dialog.
    void servisAdresiSecimi_data()
    {
        QTest::addColumn<int>("ekAdres");
        QTest::addColumn<int>("secilen"); // 0 closed
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("adres");
        QTest::newRow("iki adres, kapatildi") << 1 << 0 << int(GirisBack::Sonuc::AdresYok) << "";
        QTest::newRow("iki adres, ikincisi") << 1 << 2 << int(GirisBack::Sonuc::Basarili) << "http://127.0.0.1:2";
        QTest::newRow("adres yok") << -1 << 0 << int(GirisBack::Sonuc::AdresYok) << "";
    }
    void servisAdresiSecimi()
    {
        QFETCH(int, ekAdres);
        QFETCH(int, secilen);
        QFETCH(int, sonuc);
        QFETCH(QString, adres);
        if (ekAdres < 0)
            BaseRepository("M_SERVICE_INFO").deleteAll();
        else
            servis("http://127.0.0.1:2");
        // The answer is scripted before the login, which here gets the real chooser from
        // adresSecimDiyalogu() instead of kapatilan().
        m_betik->radyo(secilen);
        GirisBack b;
        QCOMPARE(
            int(bekle(b.girisIslemi(nullptr, "ali", "Parola1", true, GirisBack::adresSecimDiyalogu(nullptr)))), sonuc);
        // With no address at all the user is told why the login stops.
        QCOMPARE(m_betik->sorulanlar.contains("showAlert: " + Static::getLangData("uyari")), ekAdres < 0);
        // The user is stored either way; the address only with a choice.
        QCOMPARE(KavLocalStorage().kullaniciId(), qint64(5));
        // While no service is stored, storageServisBilgisiGetirMapped() throws and does not return
        // an empty map, so code that may run before an address is chosen has to expect the
        // exception.
        if (adres.isEmpty())
            QVERIFY_THROWS_EXCEPTION(std::exception, KavLocalStorage().storageServisBilgisiGetirMapped());
        else
            QCOMPARE(KavLocalStorage().storageServisBilgisiGetirMapped().value("Adres").toString(), adres);
    }

    void hatirlananHesap_data()
    {
        QTest::addColumn<QVariant>("kayit");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        QTest::newRow("yok") << QVariant() << ""
                             << "";
        QTest::newRow("sifreli") << QVariant(QStringList { "ali", OrtakNative::alanSifrele("Parola1") }) << "ali"
                                 << "Parola1";
        // A password not in the encrypted form comes through unchanged.
        QTest::newRow("duz metin") << QVariant(QStringList { "ali", "duz" }) << "ali"
                                   << "duz";
    }
    void hatirlananHesap()
    {
        QFETCH(QVariant, kayit);
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        if (kayit.isValid())
            BaseRepository("M_REMEMBER_ACC")
                .insertOrUpdate(
                    { { "USER_NAME", kayit.toStringList().at(0) }, { "PASSWORD", kayit.toStringList().at(1) } });
        // Both fields start with leftover text. With no remembered account they must end up empty,
        // so beniHatirlaIslemleri() has to clear them and not merely skip filling them.
        GirisBack::kullaniciAdiKontroller() = "kalan";
        GirisBack::sifreKontroller() = "kalan";
        GirisBack().beniHatirlaIslemleri();
        QCOMPARE(GirisBack::kullaniciAdiKontroller(), ad);
        QCOMPARE(GirisBack::sifreKontroller(), sifre);
    }

    // The remembered account is written again only when it would change: another user,
    // another password, or a password kept in clear from before.
    void hatirlananHesapGuncellenir_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("sifreli");
        QTest::addColumn<bool>("yenidenYazilir");
        QTest::newRow("ayni") << "ali" << "Parola1" << true << false;
        QTest::newRow("baska sifre") << "ali" << "Eski1" << true << true;
        QTest::newRow("baska kullanici") << "veli" << "Parola1" << true << true;
        QTest::newRow("acik sifre") << "ali" << "Parola1" << false << true;
    }
    void hatirlananHesapGuncellenir()
    {
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        QFETCH(bool, sifreli);
        QFETCH(bool, yenidenYazilir);
        // For the row with a clear password the text is stored as it is, the state that a login
        // must replace with an encrypted one.
        const QString saklanan = sifreli ? OrtakNative::yerelAlanSifrele(sifre) : sifre;
        BaseRepository("M_REMEMBER_ACC").insertOrUpdate({ { "USER_NAME", ad }, { "PASSWORD", saklanan } });
        // Keeps the whole row for the comparison at the end, not just name and password.
        const QVariantMap once = BaseRepository("M_REMEMBER_ACC").getAll().value(0);

        QCOMPARE(bekle(GirisBack().girisIslemi(nullptr, "ali", "Parola1", true, kapatilan())),
            GirisBack::Sonuc::Basarili);
        const QList<QVariantMap> sonra = BaseRepository("M_REMEMBER_ACC").getAll();
        // Another user's remembered account is replaced and not joined by a second one.
        QCOMPARE(sonra.size(), 1);
        QCOMPARE(sonra.first().value("USER_NAME").toString(), QString("ali"));
        // The prefix shows that the stored text is in encrypted form, also when it was in clear
        // before the login.
        QVERIFY(sonra.first().value("PASSWORD").toString().startsWith("r1:"));
        QCOMPARE(OrtakNative::alanCoz(sonra.first().value("PASSWORD").toString()), QString("Parola1"));
        // Since whole rows are compared, the unchanged case fails even if the same password was
        // merely encrypted again to a different text.
        QCOMPARE(sonra.first() != once, yenidenYazilir);
    }

    void dilSecimi()
    {
        // The language data is shared by the whole program; it is kept here and put back at the
        // end, so that later tests see the texts they expect.
        const std::optional<QVariantMap> onceki = dilVerisi();
        // Set before the page is built, because the page selects the stored language in its box
        // when it is created.
        KavLocalStorage().setCulture("tr");
        GirisPage sayfa;
        auto *dil = sayfa.findChild<QComboBox *>("dil");
        QVERIFY(dil);
        QCOMPARE(dil->currentData().toString(), QString("tr"));
        // The logo is found wherever the program was started from.
        QVERIFY(!sayfa.findChild<QLabel *>("logo")->pixmap().isNull());
        // Each language is offered under its own name.
        QCOMPARE(dil->itemText(dil->findData("zh")), QString("中文"));
        const int en = dil->findData("en");
        QVERIFY(en >= 0);
        dil->setCurrentIndex(en);
        // setCurrentIndex() does not emit activated(), which Qt sends only for a choice made by
        // the user, so the signal is emitted by hand.
        Q_EMIT dil->activated(en);
        QCOMPARE(KavLocalStorage().getCulture(), QString("en"));
        // The texts in use must equal the whole asset file, which also supplies the expected
        // button text, so a changed translation does not break the test.
        const QVariantMap dosya = KavJson::parse(*KavVarlik::oku("assets/i18n/en.json")).toMap();
        QCOMPARE(dilVerisi(), std::optional<QVariantMap>(dosya));
        // The page is drawn again in the new language.
        QTRY_COMPARE(sayfa.findChild<QPushButton *>("girisButonu")->text(), dosya.value("giris").toString());
        // The box is looked up again because drawing the page anew may have replaced it, and the
        // earlier pointer could then be dangling.
        QCOMPARE(sayfa.findChild<QComboBox *>("dil")->currentData().toString(), QString("en"));
        dilVerisi() = onceki;
    }

    // A language offered under a name no installed font can draw shows as empty boxes, and
    // its speakers cannot find it.
    void dilAdlariCizilebilir()
    {
        GirisPage sayfa;
        auto *dil = sayfa.findChild<QComboBox *>("dil");
        QVERIFY(dil);
        // Loads one raw font per installed family. A name counts as drawable if each of its
        // characters is found in some font, not necessarily the same one.
        QList<QRawFont> yaziTipleri;
        for (const QString &aile : QFontDatabase::families())
            yaziTipleri << QRawFont::fromFont(QFont(aile));
        QStringList cizilemeyen;
        for (int i = 0; i < dil->count(); ++i) {
            const QString ad = dil->itemText(i);
            // Goes by full code points, so a character that takes two QChar units is looked up as
            // one.
            for (const char32_t c : ad.toStdU32String()) {
                const bool var = std::any_of(yaziTipleri.cbegin(), yaziTipleri.cend(),
                    [c](const QRawFont &f) { return f.isValid() && f.supportsCharacter(c); });
                if (!var) {
                    cizilemeyen << ad;
                    // One undrawable character is enough, so the name is listed once.
                    break;
                }
            }
        }
        QVERIFY2(cizilemeyen.isEmpty(), qPrintable(cizilemeyen.join(QStringLiteral(", "))));
    }

    // The box is sized without measuring the names, yet each chosen one shows in full.
    void dilKutusuAdiTamGosterir()
    {
        GirisPage sayfa;
        sayfa.resize(900, 700);
        sayfa.show();
        // The box gets its final size when the window is laid out and shown, so measuring has to
        // wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        auto *dil = sayfa.findChild<QComboBox *>("dil");
        QVERIFY(dil);
        // Asks the style for the part of the box that holds the text, without arrow and frame. The
        // box's full width would be too generous a limit.
        QStyleOptionComboBox o;
        o.initFrom(dil);
        o.editable = false;
        const QRect yazi = dil->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, dil);
        for (int i = 0; i < dil->count(); ++i)
            QVERIFY2(dil->fontMetrics().horizontalAdvance(dil->itemText(i)) <= yazi.width(),
                qPrintable(QStringLiteral("%1: %2 px in %3").arg(dil->itemText(i)).arg(dil->fontMetrics().horizontalAdvance(dil->itemText(i))).arg(yazi.width())));
    }

    // Signs in through the page's own fields and button, and checks that the home page replaces
    // all that was on the navigator, so that going back cannot lead to the sign-in page.
    void sayfadanGirisAnasayfayiTekSayfaYapar()
    {
        // The delay is static and is set back to 500 at the end. With 0, the short wait below lets
        // the page's delayed work run before the fields are filled; beniHatirlaIslemleri() empties
        // them when no account is remembered and could otherwise wipe the typed text.
        GirisPage::hatirlamaGecikmesiMs = 0;
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        nav.push(new QWidget, "/");
        auto *giris = new GirisPage;
        nav.push(giris, "/girisPage");
        QTest::qWait(10);
        giris->findChild<QLineEdit *>("kullaniciAdi")->setText("ali");
        auto *sifre = giris->findChild<QLineEdit *>("sifre");
        QCOMPARE(sifre->echoMode(), QLineEdit::Password);
        sifre->setText("Parola1");
        // The remember box is ticked from the start, without the user's doing.
        QVERIFY(giris->findChild<QCheckBox *>("beniHatirla")->isChecked());
        giris->findChild<QPushButton *>("girisButonu")->click();
        // Both earlier routes, "/" and "/girisPage", must be gone. The sign-in page has left the
        // navigator by then, so giris and sifre are not used any more.
        QTRY_COMPARE(nav.rotaAdlari(), QStringList { "/anasayfa" });
        QVERIFY(qobject_cast<AnasayfaPage *>(nav.ustSayfa()));
        GirisPage::hatirlamaGecikmesiMs = 500;
    }
};

KAV_TEST(GirisTest)
#include "tst_GirisTest.moc"
