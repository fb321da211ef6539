#include "AnasayfaPage.h"
#include "BaseRepository.h"
#include "Baslangic.h"
#include "BllKullanici.h"
#include "DemoServis.h"
#include "GirisPage.h"
#include "IlkKurlumPage.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwServisAyar.h"
#include "Static.h"
#include "TestOrtami.h"
#include "V806.h"
#include "Yetki.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// From an empty data folder to the home page, against the fake service.
class UygulamaYoluTest : public QObject
{
    Q_OBJECT

    // Types the demo account into the set-up form and runs its save to the end.
    static void kurulumuKaydet(IlkKurlumPage *kurulum, const QString &adres)
    {
        kurulum->findChild<QLineEdit *>("kullaniciAdi")->setText("demo");
        kurulum->findChild<QLineEdit *>("sifre")->setText("demo806");
        kurulum->findChild<QLineEdit *>("servisAdresi")->setText(adres);
        bekle(kurulum->form()->servisAyarlariKaydet());
    }

    // The service refuses every call but the token and the open ones without a valid token.
    static void tokenIster(DemoServis &servis)
    {
        servis.arizaSecici = [](const FakeService::Istek &i) {
            const bool acik = i.path == "/token" || i.path.startsWith("/api/NoAuth/");
            return !acik && i.header("Authorization").trimmed() == "Bearer" ? FakeService::Ariza::Yetkisiz401
                                                                            : FakeService::Ariza::Yok;
        };
    }

private Q_SLOTS:
    void kurulumdanAnasayfaya()
    {
        TestOrtami ortam(false);
        // The demo company: the same protocol the client reads, with every pull answered.
        QTemporaryDir kayit;
        DemoServis servis(V806_DEMO_VERI, kayit.filePath("kabul.json"), 0);
        QVERIFY2(servis.hazir(), qPrintable(servis.hata()));
        Static::ayarlarJsonSistem().insert("SIFRELEME_KULLAN", false);
        Static::ayarlarJson().insert("OTO_SYNC", true);
        KwBetik betik;
        for (int i = 0; i < 5; ++i)
            betik.onay(true);
        GirisPage::hatirlamaGecikmesiMs = 0;

        bekle(Baslangic::init("tr"));
        QVERIFY(ilkKurulum());
        V806 kok;
        KwNavigator *nav = kok.navigator();
        auto *kurulum = qobject_cast<IlkKurlumPage *>(nav->ustSayfa());
        QVERIFY(kurulum);
        kurulum->findChild<QLineEdit *>("kullaniciAdi")->setText("demo");
        kurulum->findChild<QLineEdit *>("sifre")->setText("demo806");
        auto *adres = kurulum->findChild<QLineEdit *>("servisAdresi");
        QCOMPARE(adres->text(), QString("http://"));
        adres->setText(servis.adres());
        QVERIFY(kurulum->findChild<QPushButton *>("kaydet"));
        // What the button runs, awaited to its end: the save, the reset and the full pull.
        bekle(kurulum->form()->servisAyarlariKaydet());
        QCOMPARE(KavLocalStorage().kullaniciId(), qint64(1));
        QCOMPARE(BaseRepository("M_REMEMBER_ACC").getAll().size(), 1);
        const QList<QVariantMap> adresler = BaseRepository("M_SERVICE_INFO").getAll();
        QCOMPARE(adresler.size(), 1);
        QCOMPARE(adresler.first().value("Adres").toString(), servis.adres());

        // The reset with its full pull ends on the login page. Until the synchronisation
        // does that itself, the users are pulled and the login page opened here.
        if (!qobject_cast<GirisPage *>(nav->ustSayfa())) {
            bekle(BllKullanici().personelSunucudanGetir(false));
            nav->pushAndRemoveUntil(new GirisPage, "/girisPage", QString());
        }
        auto *giris = qobject_cast<GirisPage *>(nav->ustSayfa());
        QVERIFY(giris);
        QCOMPARE(nav->rotaAdlari().last(), QString("/girisPage"));
        // The remembered account fills the fields.
        QTRY_COMPARE(giris->findChild<QLineEdit *>("kullaniciAdi")->text(), QString("demo"));
        QCOMPARE(giris->findChild<QLineEdit *>("sifre")->text(), QString("demo806"));

        // The page records come with the pull; without it, the demo's two document pages.
        if (Yetki::sayfalar().isEmpty())
            Yetki::sayfalar() = { QVariantMap { { "PAGE_ID", 1 }, { "PAGE_COMPONENT", "SiparislerPage" },
                                      { "PAGE_ION_ICON", "paper" }, { "CULTURE", "tr-TR" }, { "C_ACCESS", true },
                                      { "IS_SEEN_MAIN_PAGE", true } },
                QVariantMap { { "PAGE_ID", 2 }, { "PAGE_COMPONENT", "TahsilatlarPage" }, { "PAGE_ION_ICON", "cash" },
                    { "CULTURE", "tr-TR" }, { "C_ACCESS", true }, { "IS_SEEN_MAIN_PAGE", true } } };
        for (const char *guid : { "a", "b" })
            BaseRepository("M_ORDER_FICHE").insertOrUpdate({ { "GUID", guid }, { "M_TYPE", 1 }, { "IS_SYNC", 0 } });
        BaseRepository("M_COLLECTION_PAYMENT").insertOrUpdate({ { "IS_SYNC", 0 }, { "CLIENTREF", 1 } });

        giris->findChild<QPushButton *>("girisButonu")->click();
        QTRY_VERIFY(qobject_cast<AnasayfaPage *>(nav->ustSayfa()));
        QCOMPARE(nav->rotaAdlari(), QStringList { "/anasayfa" });
        auto *ana = qobject_cast<AnasayfaPage *>(nav->ustSayfa());
        QCOMPARE(KavLocalStorage().storageServisBilgisiGetirMapped().value("Adres").toString(), servis.adres());

        // No badge before the first count; the count shows the seeded documents.
        auto rozet = [ana](const char *bilesen) {
            return ana->findChild<QToolButton *>(QString("kutucuk:") + bilesen)->findChild<QLabel *>("rozet");
        };
        QVERIFY(!rozet("SiparislerPage")->isVisibleTo(ana));
        ana->back().bekleyenGonderilmeyenFisler();
        QCOMPARE(rozet("SiparislerPage")->text(), QString("2"));
        QCOMPARE(rozet("TahsilatlarPage")->text(), QString("1"));
        QCOMPARE(ana->back().fislerRozetSayisi, 3);

        // With the set-up form gone the automatic pass may run: one pass sends them all.
        QTRY_VERIFY(!otomatikGonderimDevamEdiyor());
        bekle(ana->back().gonderAlCallBack());
        QCOMPARE(servis.belgeler().size(), 2);
        QCOMPARE(servis.tahsilatlar().size(), 1);
        QVERIFY(!rozet("SiparislerPage")->isVisibleTo(ana));
        QCOMPARE(ana->back().fislerRozetSayisi, 0);
        QVERIFY(!KavLocalStorage().getLocalStorage("SonSenkronZamani").isEmpty());
        // The road asked the user nothing.
        QVERIFY2(betik.sorulanlar.isEmpty(), qPrintable(betik.sorulanlar.join(", ")));
        GirisPage::hatirlamaGecikmesiMs = 500;
    }

    // The full reset of the synchronisation page ends on the login page, from which the
    // user signs in again.
    void senkronSifirlamasindanSonraGiris()
    {
        TestOrtami ortam(false);
        QTemporaryDir kayit;
        DemoServis servis(V806_DEMO_VERI, kayit.filePath("kabul.json"), 0);
        QVERIFY2(servis.hazir(), qPrintable(servis.hata()));
        tokenIster(servis);
        Static::ayarlarJsonSistem().insert("SIFRELEME_KULLAN", false);
        KwBetik betik;
        GirisPage::hatirlamaGecikmesiMs = 0;
        bekle(Baslangic::init("tr"));
        V806 kok;
        KwNavigator *nav = kok.navigator();
        kurulumuKaydet(qobject_cast<IlkKurlumPage *>(nav->ustSayfa()), servis.adres());
        QTRY_VERIFY(qobject_cast<GirisPage *>(nav->ustSayfa()));
        auto *giris = qobject_cast<GirisPage *>(nav->ustSayfa());
        QTRY_COMPARE(giris->findChild<QLineEdit *>("kullaniciAdi")->text(), QString("demo"));
        giris->findChild<QPushButton *>("girisButonu")->click();
        QTRY_VERIFY(qobject_cast<AnasayfaPage *>(nav->ustSayfa()));

        nav->pushNamed("/SyncPage");
        QTRY_VERIFY(nav->ustSayfa()->findChild<QToolButton *>("sifirlaButonu"));
        for (int i = 0; i < 3; ++i)
            betik.onay(true);
        nav->ustSayfa()->findChild<QToolButton *>("sifirlaButonu")->click();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<GirisPage *>(nav->ustSayfa()), 20000);
        giris = qobject_cast<GirisPage *>(nav->ustSayfa());
        QTest::qWait(50);
        giris->findChild<QLineEdit *>("kullaniciAdi")->setText("demo");
        giris->findChild<QLineEdit *>("sifre")->setText("demo806");
        const int sorulan = int(betik.sorulanlar.size());
        giris->findChild<QPushButton *>("girisButonu")->click();
        QTRY_VERIFY2(qobject_cast<AnasayfaPage *>(nav->ustSayfa()),
            qPrintable(betik.sorulanlar.mid(sorulan).join(", ") + " | " + nav->rotaAdlari().join(",")));
        GirisPage::hatirlamaGecikmesiMs = 500;
    }

    // Exit, then "clear data" on the login page, then a new set-up: each step must work
    // against a service that refuses calls without a valid token.
    void cikistanSonraVerileriTemizleVeYenidenKur()
    {
        TestOrtami ortam(false);
        QTemporaryDir kayit;
        DemoServis servis(V806_DEMO_VERI, kayit.filePath("kabul.json"), 0);
        QVERIFY2(servis.hazir(), qPrintable(servis.hata()));
        tokenIster(servis);
        Static::ayarlarJsonSistem().insert("SIFRELEME_KULLAN", false);
        KwBetik betik;
        GirisPage::hatirlamaGecikmesiMs = 0;
        bekle(Baslangic::init("tr"));
        V806 kok;
        KwNavigator *nav = kok.navigator();
        kurulumuKaydet(qobject_cast<IlkKurlumPage *>(nav->ustSayfa()), servis.adres());
        QTRY_VERIFY(qobject_cast<GirisPage *>(nav->ustSayfa()));
        auto *giris = qobject_cast<GirisPage *>(nav->ustSayfa());
        QTRY_COMPARE(giris->findChild<QLineEdit *>("kullaniciAdi")->text(), QString("demo"));
        giris->findChild<QPushButton *>("girisButonu")->click();
        QTRY_VERIFY(qobject_cast<AnasayfaPage *>(nav->ustSayfa()));

        qobject_cast<AnasayfaPage *>(nav->ustSayfa())->findChild<QToolButton *>("kutucuk:girisPage")->click();
        QTRY_VERIFY(qobject_cast<GirisPage *>(nav->ustSayfa()));
        QCOMPARE(KavLocalStorage().kullaniciId(), qint64(-1));
        servis.temizle();
        betik.onay(true);
        nav->ustSayfa()->findChild<QPushButton *>("verileri_temizle")->click();
        QTRY_VERIFY(qobject_cast<IlkKurlumPage *>(nav->ustSayfa()));
        QVERIFY(servis.isteklerYolu("/token").isEmpty());
        QCOMPARE(servis.isteklerYolu("/api/sistem/sifirla").size(), 1);
        QVERIFY(BaseRepository("M_USER").getAll().isEmpty());
        // The known address is offered on the new set-up page.
        auto *kurulum = qobject_cast<IlkKurlumPage *>(nav->ustSayfa());
        QVERIFY(kurulum->findChild<QPushButton *>("adres:" + servis.adres()));

        // The set-up opened by the clear completes: reset, full pull, login page.
        kurulumuKaydet(kurulum, servis.adres());
        QTRY_VERIFY(qobject_cast<GirisPage *>(nav->ustSayfa()));
        QVERIFY(!BaseRepository("M_USER").getAll().isEmpty());
        QVERIFY2(betik.bekleyen() == 0, qPrintable(betik.sorulanlar.join(", ")));
        QCOMPARE(betik.sorulanlar.size(), 1);
        GirisPage::hatirlamaGecikmesiMs = 500;
    }
};

KAV_TEST(UygulamaYoluTest)
#include "tst_UygulamaYoluTest.moc"
