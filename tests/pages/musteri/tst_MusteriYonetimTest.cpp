/*
 * Drives the customer card editor page and the static rules of its back class against a local fake
 * service, checking field contents, the requests sent and the value the page hands back to its
 * opener. The data-driven cases call MusteriYonetimBack directly; the others build a page, act on
 * it, then read the card, the widgets or the recorded requests. Each case starts from init, which
 * prepares storage, default replies and a fake page opener, and cleanup takes down what would
 * outlive the case. Rights, settings and replies that differ from init are set before the page or
 * call that uses them.
 */
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwMetinAlani.h"
#include "KwNavigator.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "Pano.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "musteri_yonetim/MusteriYonetimBack.h"
#include "musteri_yonetim/MusteriYonetimPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

const QString kaydetYolu = QStringLiteral("/api/Musteri/CariEkleGuncelle");
const QString kodYolu = QStringLiteral("/api/Musteri/CariSonEklenenKodGetir");
const QString mukellefYolu = QStringLiteral("/eAdisyon/ValidateGibUser");

// Adds LOGICALREF as -1 only when the map lacks it: a map with just a CODE yields reference -1,
// while one that gives 55 keeps 55.
M_CLCARD kart(QVariantMap m)
{
    if (!m.contains("LOGICALREF"))
        m.insert("LOGICALREF", -1);
    return M_CLCARD::fromJson(m);
}

// Finds the field by its object name, which equals the card column, such as TAXNR. The text is
// replaced through the line edit's editing calls, because setText would not emit textEdited.
void yaz(MusteriYonetimPage &sayfa, const char *kolon, const QString &metin)
{
    auto *a = sayfa.findChild<KwMetinAlani *>(QLatin1String(kolon));
    QVERIFY2(a && a->satir(), kolon);
    a->satir()->selectAll();
    a->satir()->del();
    a->satir()->insert(metin);
}

} // namespace

class MusteriYonetimTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    QStringList m_acilanlar;
    QList<QVariantMap> m_argumanlar;
    QVariant m_modalCevabi;

    // The card as the service received it: the cari_json form field of the last save request,
    // parsed back into a map. Without a save request the map is empty, and a missing key also
    // reads as null, so a check for a null value needs contains() first.
    QVariantMap gonderilen() const
    {
        const auto l = m_servis->isteklerYolu(kaydetYolu);
        return l.isEmpty() ? QVariantMap() : KavJson::parse(l.last().form.value("cari_json").toUtf8()).toMap();
    }

    // Replaces the whole stored yetki document, so this right is the only one in it. init stores
    // 0; a case that needs 1 calls this before it builds the page.
    void hakVer(int kayitSecenegi)
    {
        const QVariantMap belge { { "YETKI_ROOT",
            QVariantMap { { "CARI_YETKI", QVariantMap { { "CARI_KAYIT_SECENEGI", kayitSecenegi } } } } } };
        KavLocalStorage().setLocalStorageString("yetki", QString::fromUtf8(KavJson::yaz(belge)));
    }

    // Runs the event loop for up to 5000 ms until the page reports ready. A timeout only logs a
    // warning and the page is still returned. A caller that passes a card keeps its own pointer to
    // it and can watch what the page writes there.
    std::unique_ptr<MusteriYonetimPage> hazirSayfa(std::shared_ptr<M_CLCARD> k = nullptr)
    {
        auto s = std::make_unique<MusteriYonetimPage>(std::move(k));
        if (!QTest::qWaitFor([&] { return s->hazir(); }, 5000))
            qWarning("the editor did not get ready");
        return s;
    }

private Q_SLOTS:
    // The texts compared below are Turkish, so the language file is loaded once, before the first
    // case.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    // The service has to exist before its address can be stored, and both must be in place before
    // a page is built. No reply is set for the save path, so each case that saves registers its
    // own.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage ls;
        ls.storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        ls.storagePersonelEkle({ { "ID", 3 }, { "SPECODE", "BOLGE1" }, { "V806_CYPHCODE", "YK1" } });
        hakVer(0);
        m_servis->sonucVer("/api/NoAuth/ServisAdresleri", 1, QVariantList {});
        m_servis->sonucVer("/api/Musteri/Cariler", 1,
            QVariantMap {
                { "SP_CLCARD_LIST_UPDATED", QVariantList() }, { "SP_CLCARD_LIST_NON_INTEGRATION", QVariantList() } });
        m_servis->sonucVer("/api/Musteri/CariTbxOperations", 1);
        // Prefix and last used number: the cases below expect "M" and "0099" to become M0100,
        // counted up by one with the zero padding kept.
        m_servis->sonucVer(kodYolu, 1, QVariantList { "M", "0099" });
        m_acilanlar.clear();
        m_argumanlar.clear();
        m_modalCevabi = QVariant();
        // Records the requested page and its arguments and answers at once. m_modalCevabi is read
        // when the call runs, so a case can change the answer between two calls; an invalid
        // QVariant plays a picker left without a choice.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilanlar << s;
            m_argumanlar << a;
            co_return m_modalCevabi;
        };
    }

    // The opener captures this and the settings are static, so both would leak into later cases if
    // left in place. The service goes before the environment, the reverse of init.
    void cleanup()
    {
        SayfaKayitlari::acici() = {};
        Static::ayarlarJsonSistem().remove("MUSTERI_AKTIFLIK_KAYIT");
        Static::ayarlarJsonSistem().remove("E_ADISYON_API_SERVIS_ADRESI");
        if (KwSnackBar::gorunen())
            KwSnackBar::gorunen()->kapat();
        m_servis.reset();
        m_ortam.reset();
    }

    // The ids add up as bits: Monday (1) is worth 1, Wednesday (3) is worth 4 and Sunday (7) is
    // worth 64, so the first row gives 1 + 4 = 5. A click toggles its day, which is why the same
    // two clicks bring 5 back to 0.
    void ziyaretGunleri_data()
    {
        QTest::addColumn<QVariant>("orday");
        QTest::addColumn<QList<qint64>>("tiklanan");
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("pazartesi ve carsamba") << QVariant() << QList<qint64> { 1, 3 } << qint64(5);
        QTest::newRow("hepsi kalkar") << QVariant(5) << QList<qint64> { 1, 3 } << qint64(0);
        // Clicking day 2 gives 2 and not 202: a value above 127 is dropped, not added to.
        QTest::newRow("127 ustu hic gun gostermez") << QVariant(200) << QList<qint64> { 2 } << qint64(2);
        QTest::newRow("pazar") << QVariant(0) << QList<qint64> { 7 } << qint64(64);
    }

    void ziyaretGunleri()
    {
        QFETCH(QVariant, orday);
        QFETCH(QList<qint64>, tiklanan);
        QFETCH(qint64, beklenen);
        M_CLCARD k;
        if (orday.isValid())
            k.setDeger("ORDDAY", orday.toLongLong());
        QVariantList gunler = MusteriYonetimBack::rotaAyarla(k);
        if (orday.toLongLong() > 127)
            for (const QVariant &g : gunler)
                QVERIFY(!g.toMap().value("SELECTED").toBool());
        // rotaSec changes ORDDAY in the card and returns the updated list, which must be passed to
        // the next click. The -1 fallback below tells an unset column from a real 0.
        for (qint64 id : tiklanan)
            gunler = MusteriYonetimBack::rotaSec(k, gunler, id);
        QCOMPARE(k.tamsayi("ORDDAY").value_or(-1), beklenen);
    }

    // Only a whole number counts. "1.5" becomes 0 like letters or empty text; it is not cut to 1.
    void siparisSikligi_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("sayi") << "14" << qint64(14);
        QTest::newRow("harf") << "abc" << qint64(0);
        QTest::newRow("ondalik") << "1.5" << qint64(0);
        QTest::newRow("bos") << "" << qint64(0);
    }

    void siparisSikligi()
    {
        QFETCH(QString, metin);
        QFETCH(qint64, beklenen);
        QCOMPARE(MusteriYonetimBack::siparisSikligi(metin), beklenen);
    }

    // The length decides: 11 digits go to TCKNO with ISPERSCOMP 1, 10 digits go to TAXNR with
    // ISPERSCOMP 0.
    void mukellefMetni_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<qint64>("sahis");
        QTest::addColumn<QString>("tckno");
        QTest::addColumn<QString>("taxnr");
        QTest::newRow("11 hane kisi") << "12345678901" << qint64(1) << "12345678901"
                                      << "";
        QTest::newRow("10 hane sirket") << "1234567890" << qint64(0) << ""
                                        << "1234567890";
    }

    void mukellefMetni()
    {
        QFETCH(QString, metin);
        QFETCH(qint64, sahis);
        QFETCH(QString, tckno);
        QFETCH(QString, taxnr);
        // Both columns start filled, so an empty result proves that the number not chosen is
        // cleared.
        M_CLCARD k = kart({ { "TCKNO", "eski" }, { "TAXNR", "eski" } });
        MusteriYonetimBack::mukellefMetniUygula(k, metin);
        QCOMPARE(k.tamsayi("ISPERSCOMP").value_or(-1), sahis);
        QCOMPARE(k.metin("TCKNO"), tckno);
        QCOMPARE(k.metin("TAXNR"), taxnr);
    }

    // Messages are joined in a fixed order, title before number, each ending in a line break. A
    // card without ISPERSCOMP is asked for a tax number, 1 for an identity number, and 2 for
    // neither.
    void zorunluAlanlar_data()
    {
        QTest::addColumn<QVariantMap>("kart");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("hepsi eksik")
            << QVariantMap {} << "Lütfen cari unvanını giriniz. \r\nLütfen vergi kimlik numarasını giriniz. \r\n";
        QTest::newRow("kisi kimliksiz") << QVariantMap { { "DEFINITION_", "A" }, { "ISPERSCOMP", 1 }, { "TAXNR", "" } }
                                        << "Lütfen kimlik numarasını giriniz. \r\n";
        QTest::newRow("sirket vergi numarali") << QVariantMap { { "DEFINITION_", "A" }, { "TAXNR", "1" } } << "";
        QTest::newRow("baska tur ikisini de istemez")
            << QVariantMap { { "DEFINITION_", "A" }, { "ISPERSCOMP", 2 } } << "";
    }

    void zorunluAlanlar()
    {
        QFETCH(QVariantMap, kart);
        QFETCH(QString, mesaj);
        // The fetched variable hides the helper of the same name, hence the :: in front of the
        // call.
        QCOMPARE(MusteriYonetimBack::boslukKontrol(::kart(kart)), mesaj);
    }

    void servisYoksaSayfaSonucsuzKapanir()
    {
        m_servis->sonucVer("/api/NoAuth/ServisAdresleri", 99, QVariant());
        m_servis->isleyici(
            "/api/NoAuth/ServisAdresleri", [](const FakeService::Istek &) { return FakeService::json("{}"); });
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto gorev = nav.push(new MusteriYonetimPage);
        QDialog *d = KwTest::acikDiyalog(5000);
        QVERIFY(d);
        QVERIFY(KwTest::metinler(d).contains("Sunucu İle Bağlantı Sağlanamadı."));
        QVERIFY(KwTest::metinler(d).contains("Uyarı"));
        QVERIFY(KwTest::butonaBas("Tamam", d));
        // The task ends when the page leaves the stack. The test never pops it, so the page must
        // close itself once the dialog is answered, and the invalid value tells the opener that
        // nothing was saved.
        QVERIFY(!QCoro::waitFor(gorev).isValid());
        QCOMPARE(nav.derinlik(), 0);
    }

    // A new card without a code gets the proposed one before it is sent, and a user without
    // the activity choice gets the company's default activity.
    void yeniKartKodOnerisiyleKaydedilir()
    {
        Static::ayarlarJsonSistem().insert("MUSTERI_AKTIFLIK_KAYIT", 1);
        m_servis->sonucVer(kaydetYolu, 1);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto *sayfa = new MusteriYonetimPage;
        auto gorev = nav.push(sayfa);
        QTRY_VERIFY(sayfa->hazir());
        yaz(*sayfa, "DEFINITION_", "YENİ MÜŞTERİ");
        yaz(*sayfa, "TAXNR", "1234567890");
        // Enter in a field saves nothing: only the check button does
        QTest::keyClick(sayfa->findChild<KwMetinAlani *>("TAXNR")->satir(), Qt::Key_Return);
        // Gives a request wrongly triggered by the key time to arrive; without the wait the empty
        // check could pass too early.
        QTest::qWait(50);
        QVERIFY(m_servis->isteklerYolu(kaydetYolu).isEmpty());
        QVERIFY(!gorev.isReady());
        QTest::mouseClick(sayfa->findChild<QToolButton *>("kaydetButonu"), Qt::LeftButton);
        const QVariantMap donen = QCoro::waitFor(gorev).toMap();
        // Other requests are recorded too, so only these two paths are kept. The code has to be
        // fetched first because the saved card carries it.
        QStringList sira;
        for (const auto &i : m_servis->istekler)
            if (i.path == kodYolu || i.path == kaydetYolu)
                sira << i.path;
        QCOMPARE(sira, (QStringList { kodYolu, kaydetYolu }));
        const QVariantMap g = gonderilen();
        QCOMPARE(g.value("CODE").toString(), QString("M0100"));
        QCOMPARE(g.value("ACTIVE").toLongLong(), 1);
        QCOMPARE(g.value("CARDTYPE").toLongLong(), 3);
        // SPECODE and CYPHCODE come from the staff record stored in init, the latter from its
        // V806_CYPHCODE field.
        QCOMPARE(g.value("SPECODE").toString(), QString("BOLGE1"));
        QCOMPARE(g.value("CYPHCODE").toString(), QString("YK1"));
        QCOMPARE(donen.value("CODE").toString(), QString("M0100"));
        QCOMPARE(donen.value("DEFINITION_").toString(), QString("YENİ MÜŞTERİ"));
    }

    // A second press while the card travels sends nothing: the customer is created once.
    void ikinciBasisTekKayit()
    {
        m_servis->sonucVer(kaydetYolu, 1);
        auto sayfa = hazirSayfa();
        yaz(*sayfa, "DEFINITION_", "YENİ MÜŞTERİ");
        yaz(*sayfa, "TAXNR", "1234567890");
        // Two replies delayed by 300 ms, enough for the code proposal and the save, keep the first
        // save under way during the further attempts.
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaEkle(FakeService::Ariza::Yavas, 2);
        auto *buton = sayfa->findChild<QToolButton *>("kaydetButonu");
        buton->click();
        QVERIFY(!buton->isEnabled());
        buton->click();
        // A disabled button ignores click(), so this direct call is the one that reaches the
        // page's own guard against a second save.
        bekle(sayfa->kaydet());
        QTRY_COMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        QTRY_VERIFY(buton->isEnabled());
        // Longer than both delays together (2 x 300 ms), so a late second save would be counted
        // below.
        QTest::qWait(700);
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        QCOMPARE(m_servis->isteklerYolu(kodYolu).size(), 1);
    }

    // With the right at 1 the page shows the activity choice. Left untouched, it is sent as a null
    // ACTIVE, and the company default of 1 is not used.
    void aktiflikHakkiylaSecilmeyenAktiflikGonderilmez()
    {
        hakVer(1);
        Static::ayarlarJsonSistem().insert("MUSTERI_AKTIFLIK_KAYIT", 1);
        m_servis->sonucVer(kaydetYolu, 1);
        auto k = std::make_shared<M_CLCARD>(kart({ { "CODE", "C1" }, { "DEFINITION_", "A" }, { "TAXNR", "1" } }));
        auto sayfa = hazirSayfa(k);
        QVERIFY(sayfa->findChild<QWidget *>("cariAktiflik"));
        bekle(sayfa->kaydet());
        QVERIFY(gonderilen().contains("ACTIVE"));
        QVERIFY(gonderilen().value("ACTIVE").isNull());
        QVERIFY(m_servis->isteklerYolu(kodYolu).isEmpty()); // a card with a code keeps it
    }

    void eksikUnvanGonderilmez()
    {
        auto sayfa = hazirSayfa();
        yaz(*sayfa, "TAXNR", "1234567890");
        // Not awaited yet: the save stays suspended until its dialog is answered, so waiting here
        // would never return.
        auto gorev = sayfa->kaydet();
        QDialog *d = KwTest::acikDiyalog(3000);
        QVERIFY(d);
        QVERIFY(KwTest::metinler(d).contains("Lütfen cari unvanını giriniz. \r\n"));
        QVERIFY(KwTest::butonaBas("Tamam", d));
        QCoro::waitFor(gorev);
        QVERIFY(m_servis->isteklerYolu(kaydetYolu).isEmpty());
        // Required fields are checked before a code is asked for, so a refused card costs no
        // proposal request.
        QVERIFY(m_servis->isteklerYolu(kodYolu).isEmpty());
    }

    void reddedilenKayitSayfayiVeYazilanlariKorur()
    {
        m_servis->sonucVer(kaydetYolu, 99, QVariant(), "Logo hatası");
        auto k = std::make_shared<M_CLCARD>();
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto *sayfa = new MusteriYonetimPage(k);
        auto gorev = nav.push(sayfa);
        QTRY_VERIFY(sayfa->hazir());
        yaz(*sayfa, "DEFINITION_", "YAZILAN");
        yaz(*sayfa, "TAXNR", "1234567890");
        yaz(*sayfa, "CLORDFREQ", "abc");
        auto kayit = sayfa->kaydet();
        QDialog *d = KwTest::acikDiyalog(5000);
        QVERIFY(d);
        QVERIFY(KwTest::metinler(d).contains("Hata"));
        QVERIFY(
            KwTest::metinler(d).contains("İşlem sırasında bir hata oluştu. Lütfen yöneticiniz ile irtibata geçiniz."));
        // The service's own error text stays out of the dialog; the user sees the general message
        // instead.
        QVERIFY(!KwTest::metinler(d).contains("Logo hatası"));
        QVERIFY(KwTest::butonaBas("Tamam", d));
        QCoro::waitFor(kayit);
        QCOMPARE(nav.ustSayfa(), sayfa);
        QCOMPARE(sayfa->findChild<KwMetinAlani *>("DEFINITION_")->metin(), QString("YAZILAN"));
        // The opener's card holds what was typed, also after leaving without saving.
        QCOMPARE(k->metin("DEFINITION_"), QString("YAZILAN"));
        QCOMPARE(k->tamsayi("CLORDFREQ").value_or(-1), 0);
        // The proposed code remains in the card after the refusal.
        QCOMPARE(k->metin("CODE"), QString("M0100"));
        nav.pop();
        QVERIFY(!QCoro::waitFor(gorev).isValid());
    }

    // A number the e-invoice register does not know keeps the customer's title, so the
    // save is not blocked by a title the lookup took away.
    void kayitsizMukellefUnvaniKorur()
    {
        // The taxpayer lookup has its own address setting, pointed here at the same fake service.
        Static::ayarlarJsonSistem().insert("E_ADISYON_API_SERVIS_ADRESI", m_servis->adres());
        KavLocalStorage().setLocalStorageString("tokenEadisyon", "t");
        m_servis->isleyici(mukellefYolu, [](const FakeService::Istek &) {
            return FakeService::json(R"([{"Invoice":0,"InvoicePkList":[],"InvoiceGbList":[]}])");
        });
        auto k = std::make_shared<M_CLCARD>(kart({ { "DEFINITION_", "ELLE YAZILAN" }, { "POSTLABELCODE", "x" } }));
        auto sayfa = hazirSayfa(k);
        auto *alan = sayfa->findChild<KwMetinAlani *>("mukellefAramaAlani");
        alan->satir()->insert("1234567890");
        QTest::keyClick(alan->satir(), Qt::Key_Return);
        QTRY_COMPARE(m_servis->isteklerYolu(mukellefYolu).size(), 1);
        // The request is recorded before its reply is applied, so the card needs a second wait.
        // ACCEPTEINV starts unset, read as -1, and becomes 0 from the reply's Invoice 0.
        QTRY_COMPARE(k->tamsayi("ACCEPTEINV").value_or(-1), 0);
        QCOMPARE(k->metin("DEFINITION_"), QString("ELLE YAZILAN"));
        QCOMPARE(k->metin("TAXNR"), QString("1234567890"));
        QCOMPARE(k->tamsayi("ISPERSCOMP").value_or(-1), 0);
        // The old label "x" does not survive the lookup, unlike the title.
        QCOMPARE(k->metin("POSTLABELCODE"), QString());
        QVERIFY(MusteriYonetimBack::boslukKontrol(*k).isEmpty());
    }

    // Ticking the box replaces the tax number field with the identity field and empties TAXNR, so
    // the required-field check now asks for the identity number.
    void sahisSirketiKimlikAlaniniGosterir()
    {
        auto k = std::make_shared<M_CLCARD>(kart({ { "DEFINITION_", "A" }, { "TAXNR", "123" } }));
        auto sayfa = hazirSayfa(k);
        sayfa->findChild<QCheckBox *>("sahisSirketi")->click();
        QTRY_VERIFY(sayfa->findChild<KwMetinAlani *>("TCKNO"));
        QVERIFY(!sayfa->findChild<KwMetinAlani *>("TAXNR"));
        QCOMPARE(k->metin("TAXNR"), QString());
        QCOMPARE(MusteriYonetimBack::boslukKontrol(*k), QString("Lütfen kimlik numarasını giriniz. \r\n"));
    }

    void kayitliKartinKoduKopyalanir()
    {
        auto k = std::make_shared<M_CLCARD>(kart({ { "LOGICALREF", 55 }, { "CODE", "C-55" }, { "DEFINITION_", "A" } }));
        auto sayfa = hazirSayfa(k);
        QCOMPARE(sayfa->findChild<QLabel *>("sayfaBasligi")->text(), QString("Düzenle"));
        QLineEdit *kod = sayfa->findChild<KwMetinAlani *>("CODE")->satir();
        QVERIFY(kod->isReadOnly());
        QVERIFY(!sayfa->findChild<QToolButton *>("kodOnerButonu")->isEnabled());
        // Emptied first, so that the text found after the click can only come from the page.
        Pano::kopyala(QString());
        QTest::mouseClick(kod, Qt::LeftButton);
        QCOMPARE(Pano::metin(), QString("C-55"));
        QTRY_VERIFY(KwSnackBar::gorunen());
        QCOMPARE(KwTest::metinler(KwSnackBar::gorunen()), (QStringList { "Bilgi", "Panoya Kopyalandı" }));
    }

    void ozelKodVeGrupSirketiSecicileri()
    {
        auto k = std::make_shared<M_CLCARD>(kart({ { "DEFINITION_", "A" } }));
        auto sayfa = hazirSayfa(k);
        // Set before the call, since the opener answers at once. The picker returns a plain code
        // here, but a map with CODE and DEFINITION_ for the group company below.
        m_modalCevabi = QStringLiteral("OK26");
        bekle(sayfa->ozelKodSec("CYPHCODE"));
        QCOMPARE(m_acilanlar, QStringList { "BelgeKodTanimlariPage" });
        QCOMPARE(m_argumanlar.first().value("tur").toInt(), 26);
        QCOMPARE(m_argumanlar.first().value("kodTipi").toInt(), 2);
        QCOMPARE(k->metin("CYPHCODE"), QString("OK26"));

        m_modalCevabi = QVariantMap { { "CODE", "G1" }, { "DEFINITION_", "GRUP BİR" } };
        bekle(sayfa->grupSirketiSec());
        QCOMPARE(m_acilanlar.last(), QString("MusteriListeGrupSirketleriPage"));
        QCOMPARE(sayfa->findChild<QLabel *>("grupSirketiAdi")->text(), QString("GRUP BİR"));
        // Shown only: nothing of it goes into the card.
        QVERIFY(!QString::fromUtf8(KavJson::yaz(k->toJson())).contains("GRUP BİR"));
        // A picker closed without a choice must leave the earlier name on the label.
        m_modalCevabi = QVariant();
        bekle(sayfa->grupSirketiSec());
        QCOMPARE(sayfa->findChild<QLabel *>("grupSirketiAdi")->text(), QString("GRUP BİR"));

        // The group company picker depends on CARDTYPE: it is gone once the card holds 4 and ciz()
        // has redrawn the page.
        k->setDeger("CARDTYPE", qint64(4));
        sayfa->ciz();
        QTRY_VERIFY(!sayfa->findChild<QWidget *>("grupSirketiSecimi"));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its moc output has to be included here, after the
// class definition.
KAV_TEST(MusteriYonetimTest)
#include "tst_MusteriYonetimTest.moc"
