/*
 * Checks the delivery address list of a customer and the form that adds or edits an address. Five
 * addresses are written to the local table before a test, and the list reads them from there. The
 * form posts to the fake service, and after an accepted save the table is refilled from the
 * download answer, so tests that save must prepare both answers first. Modal pages are started as
 * a task, driven by clicks, and awaited last.
 */
#include "BaseRepository.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KayitBaglantiAcici.h"
#include "KwBetik.h"
#include "KwMetinAlani.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "musteri_sevk_adresleri/MusteriSevkAdresiEkleGuncellePage.h"
#include "musteri_sevk_adresleri/MusteriSevkAdresleriPage.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <memory>

namespace {

// LOGICALREF is 100 + pk so that the two keys cannot be confused: pk 1 gives 101, the reference
// expected when that address is edited.
QVariantMap adres(
    qint64 pk, qint64 cari, const QString &ad, int aktif = 0, const QString &addr1 = QStringLiteral("Cadde"))
{
    return { { "PK_ID", pk }, { "LOGICALREF", 100 + pk }, { "CLIENTREF", cari }, { "CODE", QString("K%1").arg(pk) },
        { "NAME", ad }, { "ADDR1", addr1 }, { "ACTIVE", aktif } };
}

QStringList adlar(const QList<QVariantMap> &l)
{
    QStringList s;
    for (const QVariantMap &m : l)
        s << m.value("NAME").toString();
    return s;
}

// Types into the field as a user does.
void yaz(MusteriSevkAdresiEkleGuncellePage *form, const char *kolon, const QString &metin)
{
    QLineEdit *satir = form->alan(QLatin1String(kolon))->satir();
    // Deleting the selection first means that an empty text leaves the field empty instead of
    // keeping its old content.
    satir->selectAll();
    satir->del();
    satir->insert(metin);
}

const QString kaydetYolu = QStringLiteral("/api/Musteri/SevkadresiEkleGuncelle");
// Requested after an accepted save. A refused save must not reach it, which
// reddedilenKayitFormuAcikTutar() checks.
const QString indirYolu = QStringLiteral("/api/DigerIslemler/SevkAdresleri");

} // namespace

class MusteriSevkAdresleriTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // ADDR1 differs from the "Cadde" of the addresses, so the map test can tell whose street was
    // used.
    const QVariantMap m_cari { { "LOGICALREF", 7 }, { "CODE", "C7" }, { "DEFINITION_", "YEDİ" },
        { "ADDR1", "Merkez" } };

    // Customer 7 has three addresses in use: 2 has ACTIVE 1 and 3 belongs to customer 8. The
    // apostrophe in 4 tests the search, and the empty ADDR1 of 5 tests the map button.
    void adresleriYaz()
    {
        BaseRepository depo(QStringLiteral("M_SHIPINFO"));
        for (const QVariantMap &a : { adres(1, 7, "Depo"), adres(2, 7, "Eski depo", 1), adres(3, 8, "Başkasının"),
                 adres(4, 7, "O'nun şubesi"), adres(5, 7, "Adressiz", 0, QString()) })
            depo.insertOrUpdate(a);
    }

    // Reads back the last save request. Without a request the map is empty and its LOGICALREF
    // reads as 0, so a check for 0 means something only beside a field that is not zero, such as
    // CLIENTREF.
    QVariantMap gonderilen() const
    {
        const auto l = m_servis->isteklerYolu(kaydetYolu);
        return l.isEmpty() ? QVariantMap() : KavJson::parse(l.last().form.value("adresJson").toUtf8()).toMap();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        adresleriYaz();
    }

    void cleanup()
    {
        SayfaKayitlari::acici() = {};
        m_servis.reset();
        m_ortam.reset();
    }

    void listeYalnizMusterininKullanilanlari_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("hepsi") << "" << QStringList { "Depo", "O'nun şubesi", "Adressiz" };
        QTest::newRow("parca") << "epo" << QStringList { "Depo" };
        QTest::newRow("tirnak") << "O'nun" << QStringList { "O'nun şubesi" };
        // The whole text is looked for as a name and matches none. If its quote ended the string
        // in the query, the OR part would be true for the rows and the list would not be empty.
        QTest::newRow("tirnakla sorgu bozulmaz") << "' OR '1'='1" << QStringList {};
    }

    void listeYalnizMusterininKullanilanlari()
    {
        QFETCH(QString, aranan);
        QFETCH(QStringList, beklenen);
        MusteriSevkAdresleriPage sayfa(m_cari, 1);
        // Checks the model's indexes and signals for consistency while the search below changes
        // its rows.
        QAbstractItemModelTester tester(sayfa.liste()->model());
        auto *alan = sayfa.findChild<KwSearchBar *>()->alan();
        alan->setText(aranan);
        QTest::keyClick(alan, Qt::Key_Return);
        QCOMPARE(adlar(sayfa.satirlar()), beklenen);
        QCOMPARE(sayfa.liste()->model()->rowCount(), beklenen.size());
    }

    void secimModundaSatirGeriVerilir()
    {
        KwBetik betik;
        KwDialogs dialogs;
        auto *sayfa = new MusteriSevkAdresleriPage(m_cari, 2);
        // The modal is started but not awaited yet. Waiting here would block, since the click that
        // closes it comes on the next line.
        auto gorev = dialogs.showPageInModal(nullptr, sayfa);
        sayfa->satirTiklandi(0);
        const QVariantMap donen = QCoro::waitFor(gorev).toMap();
        QCOMPARE(donen.value("NAME").toString(), QString("Depo"));
        QCOMPARE(donen.value("PK_ID").toLongLong(), 1);
        QVERIFY(betik.sorulanlar.isEmpty()); // no form was opened
    }

    void yonetimModundaFormAcilirVeListeTazelenir()
    {
        KwBetik betik;
        // The form is answered by the script with an empty result, as if it had been closed
        // without saving.
        betik.sayfa(QVariant());
        MusteriSevkAdresleriPage sayfa(m_cari, 1);
        // Written after the page has loaded its rows, so the name can appear only if the page
        // reads the table again once the form closes.
        BaseRepository(QStringLiteral("M_SHIPINFO")).insertOrUpdate(adres(6, 7, "Yeni eklenen"));
        bekle(sayfa.sevkAdresiEkleGuncelle(sayfa.satirlar().first()));
        QCOMPARE(betik.sorulanlar, QStringList { "showPageInModal: musteriSevkAdresiEkleGuncellePage" });
        QVERIFY(adlar(sayfa.satirlar()).contains("Yeni eklenen"));
    }

    void haritaDugmesi_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("arama");
        QTest::newRow("adresli") << 0 << "Cadde   "; // the address's own ADDR1, not the customer's
        // Index 2 counts visible rows: addresses 1, 4 and 5 are listed, so this is 5, the one
        // without a street. No link may be opened for it.
        QTest::newRow("adressiz") << 2 << "";
    }

    void haritaDugmesi()
    {
        QFETCH(int, satir);
        QFETCH(QString, arama);
        // Collects the opened links while it lives, so it must exist before haritaAc() is called.
        KayitBaglantiAcici kayit;
        MusteriSevkAdresleriPage sayfa(m_cari, 1);
        bekle(sayfa.haritaAc(satir));
        if (arama.isEmpty()) {
            QVERIFY(kayit.acilanlar().isEmpty());
            return;
        }
        QCOMPARE(kayit.acilanlar().size(), 1);
        // Fully decoded, so the spaces at the end of the expected text are compared as they are.
        QCOMPARE(QUrlQuery(kayit.acilanlar().first()).queryItemValue("query", QUrl::FullyDecoded), arama);
    }

    void eksikAlanlaHicbirSeyGonderilmez_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ad");
        QTest::newRow("aciklama bos") << "K9"
                                      << "";
        QTest::newRow("kod bos") << ""
                                 << "Şube";
    }

    // One missing field, code or description, is enough to stop the save. The user sees a warning
    // for one second and the service receives nothing.
    void eksikAlanlaHicbirSeyGonderilmez()
    {
        QFETCH(QString, kod);
        QFETCH(QString, ad);
        MusteriSevkAdresiEkleGuncellePage form(M_CLCARD::fromJson(m_cari), std::nullopt);
        yaz(&form, "CODE", kod);
        yaz(&form, "NAME", ad);
        QTest::mouseClick(form.findChild<QToolButton *>("kaydetButonu"), Qt::LeftButton);
        QTRY_VERIFY(KwSnackBar::gorunen());
        QCOMPARE(
            KwTest::metinler(KwSnackBar::gorunen()), (QStringList { "Uyarı", "Lütfen Eksik Alanları Doldurunuz." }));
        QCOMPARE(KwSnackBar::gorunen()->sureMs(), 1000);
        // Gives a wrongly sent request time to arrive; without the wait the next check could pass
        // too early.
        QTest::qWait(50);
        QVERIFY(m_servis->istekler.isEmpty());
        // The bar is reached through a static function and not through the form, so it is closed
        // here to keep it out of the next data row.
        KwSnackBar::gorunen()->kapat();
    }

    // Passing no address to the form means a new one: the request carries LOGICALREF 0 and takes
    // CLIENTREF from the customer.
    void yeniAdresSifirReferansla()
    {
        m_servis->sonucVer(kaydetYolu, 1);
        m_servis->sonucVer(indirYolu, 1, QVariantList { adres(9, 7, "Şube") });
        KwDialogs dialogs;
        auto *form = new MusteriSevkAdresiEkleGuncellePage(M_CLCARD::fromJson(m_cari), std::nullopt);
        auto gorev = dialogs.showPageInModal(nullptr, form);
        yaz(form, "CODE", "K9");
        yaz(form, "NAME", "Şube");
        // Enter in a field saves nothing: only the check button does
        QTest::keyClick(form->alan("NAME")->satir(), Qt::Key_Return);
        QTest::qWait(50);
        QVERIFY(m_servis->isteklerYolu(kaydetYolu).isEmpty());
        QTest::mouseClick(form->findChild<QToolButton *>("kaydetButonu"), Qt::LeftButton);
        QCoro::waitFor(gorev);
        const QVariantMap g = gonderilen();
        QCOMPARE(g.value("LOGICALREF").toLongLong(), 0);
        QCOMPARE(g.value("CLIENTREF").toLongLong(), 7);
        QCOMPARE(g.value("CODE").toString(), QString("K9"));
        QVERIFY(g.value("ADDR1").isNull() || g.value("ADDR1").toString().isEmpty());
        // The list shows what the service's download holds.
        MusteriSevkAdresleriPage liste(m_cari, 1);
        // The download held a single address, so the three names from adresleriYaz() must be gone:
        // the local rows are replaced, not added to.
        QCOMPARE(adlar(liste.satirlar()), QStringList { "Şube" });
    }

    void duzenlenenAdresReferansiniKorur()
    {
        m_servis->sonucVer(kaydetYolu, 1);
        // An empty download is enough here, because the test looks only at the request that was
        // sent.
        m_servis->sonucVer(indirYolu, 1, QVariantList {});
        MusteriSevkAdresiEkleGuncellePage form(M_CLCARD::fromJson(m_cari), M_SHIPINFO::fromJson(adres(1, 7, "Depo")));
        bekle(form.sevkAdresiEkleGuncelle());
        QCOMPARE(gonderilen().value("LOGICALREF").toLongLong(), 101);
    }

    void reddedilenKayitFormuAcikTutar()
    {
        m_servis->sonucVer(kaydetYolu, 99, QVariant(), "hata");
        KwDialogs dialogs;
        auto *form = new MusteriSevkAdresiEkleGuncellePage(M_CLCARD::fromJson(m_cari), std::nullopt);
        // Becomes null if the form is deleted, so a form closed by mistake fails the check below
        // before it is used again.
        QPointer<MusteriSevkAdresiEkleGuncellePage> izle(form);
        auto gorev = dialogs.showPageInModal(nullptr, form);
        yaz(form, "CODE", "K9");
        yaz(form, "NAME", "Şube");
        bekle(form->sevkAdresiEkleGuncelle());
        QVERIFY(izle && izle->isVisible());
        QCOMPARE(form->alan("NAME")->metin(), QString("Şube"));
        QVERIFY(m_servis->isteklerYolu(indirYolu).isEmpty());
        // All five rows of adresleriYaz() count here, including the inactive one and the one of
        // the other customer.
        QCOMPARE(BaseRepository(QStringLiteral("M_SHIPINFO")).getAll().size(), 5);
        // Closes the form by hand so that the modal's task can end. Closed this way it gives no
        // result, hence the invalid QVariant.
        kwSayfaKapat(form);
        QVERIFY(!QCoro::waitFor(gorev).isValid());
    }

    // A second press while the address travels sends nothing; a refused save lets the next
    // press go.
    void ikinciBasisTekKayit()
    {
        // A refusal keeps the form open, which lets the test press the button again afterwards.
        m_servis->sonucVer(kaydetYolu, 0);
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        MusteriSevkAdresiEkleGuncellePage form(M_CLCARD::fromJson(m_cari), std::nullopt);
        yaz(&form, "CODE", "K9");
        yaz(&form, "NAME", "Şube");
        auto *buton = form.findChild<QToolButton *>("kaydetButonu");
        buton->click();
        QVERIFY(!buton->isEnabled());
        buton->click();
        // Calls the save directly, past the disabled button, so the save itself must also notice
        // that a request is still under way.
        bekle(form.sevkAdresiEkleGuncelle());
        QTRY_VERIFY(buton->isEnabled());
        // Longer than the 300 ms delay of the service, so a second request would have been
        // recorded by now.
        QTest::qWait(400);
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        buton->click();
        QTRY_COMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 2);
    }

    void kayitliSayfaSecimModunuAcar()
    {
        QWidget *w = SayfaKayitlari::yap("MusteriSevkAdresleriPage", { { "cari", m_cari }, { "mod", 2 } });
        std::unique_ptr<QWidget> sahip(w);
        QVERIFY(qobject_cast<MusteriSevkAdresleriPage *>(w));
    }
};

KAV_TEST(MusteriSevkAdresleriTest)
#include "tst_MusteriSevkAdresleriTest.moc"
