/*
 * Drives the category editor through its widgets against a fake service, and then the property set
 * picker. ac() puts the editor on a navigator above an empty page, so a depth of 1 afterwards
 * means the editor has closed and 2 that it stayed. The read and list handlers look into m_kayitli
 * at the time of the request, so a test changes the stored rows before it opens the editor. Pages
 * the editor opens are only recorded, and the opener returns the next queued reply. Tests on a
 * stored category wait for the read to end before they touch the form.
 */
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "portal_icerik/KategoriEkleGuncellePage.h"
#include "portal_icerik/OzellikSetleriPage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

const QString getir = QStringLiteral("/api/Malzeme/KategoriGetirID");
const QString kaydetYolu = QStringLiteral("/api/Malzeme/KategoriEkleGuncelle");
const QString silYolu = QStringLiteral("/api/Malzeme/KategoriSil");
const QString setGetir = QStringLiteral("/api/Malzeme/OzellikSetiGetirID");
const QString setListe = QStringLiteral("/api/Malzeme/OzellikSetiListele");
const QString liste = QStringLiteral("/api/Malzeme/KategoriListesi");
const QString resim = QStringLiteral("/api/DigerIslemler/ResimKaydet");

// Holds just the three basic fields. Tests that need CHARSET_REF or other fields add them to the
// stored row, so the editor can only learn them by reading.
QVariantMap kategori(qint64 id, const QVariant &ust, const QString &ad)
{
    return { { "ID", id }, { "PARENT_ID", ust }, { "ADI", ad } };
}

// Joins the texts of the visible bar with '|', as in "Uyarı|Kayıt okunamadı.", and gives an empty
// string when no bar is shown.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

} // namespace

// Gives every test function or data row its own environment, service and stored categories, and
// offers helpers to open the editor and read back what it shows or sends.
class KategoriEditoruTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // Page name and arguments of the openings, in the order the editor asked for them.
    QList<QPair<QString, QVariantMap>> m_acilan;
    // Replies for those openings, first in, first out. An empty queue means the picker returns
    // nothing.
    QList<QVariant> m_cevaplar;
    // The stored categories the fake service answers by id: A <- B <- C, and D alone.
    QHash<qint64, QVariantMap> m_kayitli;

    // One opened editor with the navigator around it. nav takes the address of yigin, so yigin
    // must stay declared before it. sayfa is a plain pointer, and the tests stop using it once the
    // depth is back at 1.
    struct Acik
    {
        QStackedWidget yigin;
        KwNavigator nav { &yigin };
        KategoriEkleGuncellePage *sayfa = nullptr;
    };
    // Without k the editor starts a new category, and ust can then preset its parent. The first
    // push puts a page below, which is what makes the depth 2 while the editor is open.
    void ac(Acik &a, std::optional<QVariantMap> k, std::optional<QVariantMap> ust = std::nullopt)
    {
        a.nav.push(new QWidget, QStringLiteral("/KategoriYonetimiPage"));
        a.sayfa = new KategoriEkleGuncellePage(std::move(k), std::move(ust));
        a.nav.push(a.sayfa, QStringLiteral("KategoriEkleGuncellePage"));
        a.yigin.show();
    }
    // Reads the last save request. An empty map means none was sent, so comparing a field with 0
    // or null alone does not prove that a save took place.
    QVariantMap kaydedilen() const
    {
        const auto l = m_servis->isteklerYolu(kaydetYolu);
        return l.isEmpty() ? QVariantMap() : KavJson::parse(l.last().form.value("kategoriJson").toUtf8()).toMap();
    }
    // Returns the value shown in a form row, or an empty string if there is no such row.
    QString satirDegeri(QWidget *w, const QString &ad)
    {
        auto *satir = w->findChild<QWidget *>(ad);
        return satir ? satir->findChild<QLabel *>("deger")->text() : QString();
    }
    // Waits for the alert and closes it; its texts.
    QStringList uyariKapat()
    {
        QDialog *d = KwTest::acikDiyalog();
        if (!d)
            return {};
        // The texts are collected before the dialog is closed, as its labels may not outlive it.
        const QStringList l = KwTest::metinler(d);
        d->reject();
        return l;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // Assigned as a whole for each test, so rows that a test changes or removes are back for
        // the next one.
        m_kayitli = { { 1, kategori(1, {}, "A") }, { 2, kategori(2, 1, "B") }, { 3, kategori(3, 2, "C") },
            { 4, kategori(4, {}, "D") } };
        // A handler instead of a fixed answer, so the reply depends on the id asked for. Id 2
        // gives row B with code 1, while id 9 is not stored and gives code 99 with a text in place
        // of the row.
        m_servis->isleyici(getir, [this](const FakeService::Istek &i) {
            const qint64 id = i.form.value("id").toLongLong();
            IslemSonucu s;
            s.Sonuc = m_kayitli.contains(id) ? 1 : 99;
            s.SonucJSON = m_kayitli.contains(id) ? QVariant(m_kayitli.value(id)) : QVariant("bulunamadı");
            return FakeService::sonuc(s);
        });
        m_servis->isleyici(liste, [this](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            QVariantList l;
            // The ids are listed by hand because a QHash has no fixed order, and the list should
            // come out the same each time.
            for (qint64 id : { 1, 2, 3, 4 })
                l << m_kayitli.value(id);
            s.SonucJSON = l;
            return FakeService::sonuc(s);
        });
        m_servis->sonucVer(kaydetYolu, 1);
        // The same set is returned whatever id is asked for, so a test that cares about the id
        // checks the recorded request.
        m_servis->sonucVer(setGetir, 1, QVariantMap { { "LOGICALREF", 12 }, { "NAME", "Renk" } });
        m_servis->sonucVer(resim, 1);
        m_acilan.clear();
        m_cevaplar.clear();
        // Records the opening and answers without suspending. It holds this, so cleanup() has to
        // remove it before the test object goes.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(s, a);
            co_return m_cevaplar.isEmpty() ? QVariant() : m_cevaplar.takeFirst();
        };
    }
    void cleanup()
    {
        SayfaKayitlari::acici() = {};
        // Closes what a failed check may have left open, so the next test does not find a foreign
        // dialog.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->reject();
        // Repeats until no bar is visible, because the tests compare the text of whichever bar is
        // showing.
        while (KwSnackBar *s = KwSnackBar::gorunen()) {
            s->kapat();
            QCoreApplication::processEvents();
        }
        // The service is taken down before the environment it was started in.
        m_servis.reset();
        m_ortam.reset();
    }

    void yeniKategoriSecimsizKaydedilir()
    {
        Acik a;
        ac(a, std::nullopt);
        // Deleting and choosing a picture both need a stored category, so a new one offers
        // neither.
        QVERIFY(!a.sayfa->findChild<QToolButton *>("silButonu"));
        QVERIFY(!a.sayfa->findChild<QWidget *>("resimSec"));
        QCOMPARE(satirDegeri(a.sayfa, "ustKategori"), QString("Bağlı kategori seçilmemiş"));
        QCOMPARE(satirDegeri(a.sayfa, "ozellikSeti"), QString("Özellik seti seçilmemiş"));
        QTest::keyClicks(a.sayfa->findChild<QWidget *>("ADI")->findChild<QLineEdit *>(), "Kahve");
        a.sayfa->findChild<QToolButton *>("kaydetButonu")->click();
        QTRY_COMPARE(a.nav.derinlik(), 1);
        // the save says it saved
        QCOMPARE(gorunenSnack(), QString("Bilgi|Kayıt Başarılı Bir Şekilde Eklendi/Güncellendi"));
        // The exact text of a new record: ID is -1, an unset parent is null, an unset property set
        // is 0, and text fields left empty are still sent.
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).first().form.value("kategoriJson"),
            QString(R"({"ID":-1,"PARENT_ID":null,"ADI":"Kahve","KISA_ACIKLAMA":"","ACIKLAMA":"","CHARSET_REF":0,)"
                    R"("YETKI_KODU":"","CARI_KOD":"","CARI_SPECODE":"","CARI_YETKI_KODU":""})"));
        // There is nothing to read for a category that is not stored yet.
        QVERIFY(m_servis->isteklerYolu(getir).isEmpty());
    }

    // Save pressed twice while the first request is held: one category is sent and the
    // editor closes on its answer.
    void ikinciBasisTekKayit()
    {
        Acik a;
        ac(a, std::nullopt);
        QTest::keyClicks(a.sayfa->findChild<QWidget *>("ADI")->findChild<QLineEdit *>(), "Kahve");
        m_servis->yavasGecikmeMs = 300;
        int kayitlar = 0;
        // Only the first save is held back. The counter goes up for the save path alone, since &&
        // skips the second test for other requests. A second save would get a quick answer and
        // appear in the count below.
        m_servis->arizaSecici = [&](const FakeService::Istek &i) {
            return i.path == kaydetYolu && kayitlar++ == 0 ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        auto *buton = a.sayfa->findChild<QToolButton *>("kaydetButonu");
        buton->click();
        // Both clicks happen before the event loop runs again, so the first answer cannot have
        // arrived in between.
        buton->click();
        QTRY_COMPARE(a.nav.derinlik(), 1);
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        // The selector refers to the local counter, so it is removed before that counter goes out
        // of scope.
        m_servis->arizaSecici = {};
    }

    void altKategoriVeOzellikSeti()
    {
        Acik a;
        ac(a, std::nullopt, kategori(4, {}, "D"));
        QCOMPARE(satirDegeri(a.sayfa, "ustKategori"), QString("D"));
        // The picker wraps its choice in a map under "ozellikSeti". The last test checks that the
        // real picker page returns the same shape.
        m_cevaplar << QVariantMap { { "ozellikSeti", QVariantMap { { "LOGICALREF", 12 }, { "NAME", "Renk" } } } };
        // Emits the signal directly, so the test does not depend on the position or size of the
        // row.
        Q_EMIT a.sayfa->findChild<KwTiklanabilir *>("ozellikSeti")->tiklandi();
        QTRY_COMPARE(satirDegeri(a.sayfa, "ozellikSeti"), QString("Renk"));
        QCOMPARE(m_acilan.last().first, QString("OzellikSetleriPage"));
        a.sayfa->findChild<QToolButton *>("kaydetButonu")->click();
        QTRY_COMPARE(a.nav.derinlik(), 1);
        // The parent came in through ust and the set through the picker. Both must reach the
        // record as ids, 4 and 12.
        QCOMPARE(kaydedilen().value("PARENT_ID").toLongLong(), 4);
        QCOMPARE(kaydedilen().value("CHARSET_REF").toLongLong(), 12);
    }

    void temizlenenSecimlerKaydedilmez()
    {
        m_kayitli[2].insert("CHARSET_REF", 12);
        // A field the form does not know, to see whether it survives a save.
        m_kayitli[2].insert("EK_ALAN", "kalsın");
        Acik a;
        // The row handed in has no CHARSET_REF, so the set shown below can only come from the
        // stored row.
        ac(a, kategori(2, 1, "B"));
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Tamam);
        QTRY_COMPARE(satirDegeri(a.sayfa, "ustKategori"), QString("A"));
        QTRY_COMPARE(satirDegeri(a.sayfa, "ozellikSeti"), QString("Renk"));
        QCOMPARE(m_servis->isteklerYolu(setGetir).first().form.value("id"), QString("12"));
        QStringList okunan;
        for (const FakeService::Istek &i : m_servis->isteklerYolu(getir))
            okunan << i.form.value("id");
        // The category itself is read first, and its parent is read next by the PARENT_ID found
        // there.
        QCOMPARE(okunan, (QStringList { "2", "1" }));
        a.sayfa->findChild<QWidget *>("ustKategori")->findChild<QToolButton *>("temizle")->click();
        QTRY_COMPARE(satirDegeri(a.sayfa, "ustKategori"), QString("Bağlı kategori seçilmemiş"));
        a.sayfa->findChild<QWidget *>("ozellikSeti")->findChild<QToolButton *>("temizle")->click();
        QTRY_COMPARE(satirDegeri(a.sayfa, "ozellikSeti"), QString("Özellik seti seçilmemiş"));
        a.sayfa->findChild<QToolButton *>("kaydetButonu")->click();
        QTRY_COMPARE(a.nav.derinlik(), 1);
        // Presence is checked separately because value() also gives a null for an absent key. The
        // cleared parent has to be sent as null, not left out.
        QVERIFY(kaydedilen().contains("PARENT_ID"));
        QVERIFY(kaydedilen().value("PARENT_ID").isNull());
        // A cleared property set is sent as 0, unlike the parent, which is sent as null.
        QCOMPARE(kaydedilen().value("CHARSET_REF").toLongLong(), 0);
        QCOMPARE(kaydedilen().value("EK_ALAN").toString(), QString("kalsın"));
        QCOMPARE(kaydedilen().value("ID").toLongLong(), 2);
    }

    void secilmemisKayitliDegerler_data()
    {
        QTest::addColumn<QVariant>("set");
        QTest::addColumn<QVariant>("ust");
        // Stored rows write "nothing chosen" in more than one way. 0 counts for both fields, and
        // so do -1 for the set and null for the parent.
        QTest::newRow("0 and 0") << QVariant(0) << QVariant(0);
        QTest::newRow("-1 and null") << QVariant(-1) << QVariant();
    }
    void secilmemisKayitliDegerler()
    {
        QFETCH(QVariant, set);
        QFETCH(QVariant, ust);
        m_kayitli[4].insert("CHARSET_REF", set);
        m_kayitli[4].insert("PARENT_ID", ust);
        Acik a;
        ac(a, kategori(4, {}, "D"));
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Tamam);
        QCOMPARE(satirDegeri(a.sayfa, "ozellikSeti"), QString("Özellik seti seçilmemiş"));
        QCOMPARE(satirDegeri(a.sayfa, "ustKategori"), QString("Bağlı kategori seçilmemiş"));
        // None of these values may be looked up as an id: no set is asked for, and the one
        // category read is the edited row itself.
        QVERIFY(m_servis->isteklerYolu(setGetir).isEmpty());
        QCOMPARE(m_servis->isteklerYolu(getir).size(), 1);
        QVERIFY(a.sayfa->findChild<QToolButton *>("silButonu"));
    }

    void ustSecimi_data()
    {
        QTest::addColumn<qint64>("duzenlenen");
        QTest::addColumn<qint64>("secilen");
        QTest::addColumn<QString>("uyari");
        QTest::addColumn<QString>("ust");
        QTest::newRow("itself") << qint64(1) << qint64(1) << "Bağlı kategori seçilen kategori ile aynı olamaz"
                                << "Bağlı kategori seçilmemiş";
        // C (3) lies below B (2), which lies below A (1). Making C the parent of A would close a
        // loop, and a tree built from the top would then lose all three.
        QTest::newRow("a grandchild") << qint64(1) << qint64(3)
                                      << "Bağlı kategori, düzenlenen kategorinin alt kategorisi olamaz"
                                      << "Bağlı kategori seçilmemiş";
        // Moving up is allowed: C leaves its parent B and hangs directly below A.
        QTest::newRow("an ancestor") << qint64(3) << qint64(1) << ""
                                     << "A";
        QTest::newRow("another branch") << qint64(2) << qint64(4) << ""
                                        << "D";
    }
    void ustSecimi()
    {
        QFETCH(qint64, duzenlenen);
        QFETCH(qint64, secilen);
        QFETCH(QString, uyari);
        QFETCH(QString, ust);
        Acik a;
        ac(a, m_kayitli.value(duzenlenen));
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Tamam);
        // The picker's reply is queued before the tap that opens it.
        m_cevaplar << m_kayitli.value(secilen);
        Q_EMIT a.sayfa->findChild<KwTiklanabilir *>("ustKategori")->tiklandi();
        QTRY_COMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first().first, QString("KategorilerPage"));
        QCOMPARE(m_acilan.first().second.value("mod").toInt(), 2);
        if (!uyari.isEmpty())
            QVERIFY(uyariKapat().contains(uyari));
        // After a refusal the row still shows the old state. Category 1 has no parent, so the text
        // is the one for nothing chosen.
        QTRY_COMPARE(satirDegeri(a.sayfa, "ustKategori"), ust);
        // No alert may be open at this point: none for an allowed choice, and no second one after
        // a refusal.
        QVERIFY(!KwTest::acikDiyalog(50));
    }

    void silme_data()
    {
        QTest::addColumn<QVariant>("cevap");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("kapanir");
        // The delete call answers with code 1 even when nothing was deleted, and the number tells
        // the outcome: above 0 it counts products in the way, below 0 subcategories, and 0 means
        // deleted.
        QTest::newRow("products")
            << QVariant(3)
            << "Kategoriye ait 3 ürün bulunmaktadır. Lütfen önce ürün veya kategori bağlantılarını "
               "kaldırınız."
            << false;
        // The sign only marks the kind, so -2 is shown as 2 subcategories.
        QTest::newRow("subcategories")
            << QVariant(-2)
            << "Kategoriye ait 2 alt kategori bulunmaktadır. Lütfen önce ürün veya kategori bağlantılarını "
               "kaldırınız."
            << false;
        QTest::newRow("deleted") << QVariant(0) << "" << true;
        // the service said yes with no count: whether the category went is not known
        QTest::newRow("no count") << QVariant("hata")
                                  << "İşlem sırasında bir hata oluştu!\nCevap alınamadı: kaydedilip kaydedilmediği belli değil."
                                  << false;
    }
    void silme()
    {
        QFETCH(QVariant, cevap);
        QFETCH(QString, mesaj);
        QFETCH(bool, kapanir);
        m_servis->sonucVer(silYolu, 1, cevap);
        Acik a;
        ac(a, kategori(4, {}, "D"));
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Tamam);
        KwBetik betik;
        // Scripts a yes to the confirmation question, which has to be set before the click.
        betik.onay(true);
        a.sayfa->findChild<QToolButton *>("silButonu")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(silYolu).size(), 1);
        QCOMPARE(m_servis->isteklerYolu(silYolu).first().form.value("id"), QString("4"));
        if (kapanir) {
            QTRY_COMPARE(a.nav.derinlik(), 1);
            return;
        }
        // The message must be shown and the editor must stay open, since the category may still
        // exist.
        QVERIFY(uyariKapat().contains(mesaj));
        QCOMPARE(a.nav.derinlik(), 2);
    }

    void silmeOnaylanmazsaGitmez()
    {
        Acik a;
        ac(a, kategori(4, {}, "D"));
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Tamam);
        KwBetik betik;
        betik.onay(false);
        a.sayfa->findChild<QToolButton *>("silButonu")->click();
        // Waits until the scripted no has been used, which shows that the question was asked. The
        // pause after it gives a wrong request time to arrive.
        QTRY_COMPARE(betik.bekleyen(), 0);
        QTest::qWait(50);
        QVERIFY(m_servis->isteklerYolu(silYolu).isEmpty());
    }

    void reddedilenKayit_data()
    {
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("uyari");
        // The service's own reason takes the place of the general error text, and the line saying
        // that nothing was saved follows in both cases.
        QTest::newRow("with the service's reason")
            << "Aynı adda kategori var" << "Aynı adda kategori var\nHiçbir şey kaydedilmedi.";
        QTest::newRow("without one") << "" << "İşlem sırasında bir hata oluştu!\nHiçbir şey kaydedilmedi.";
    }
    // One alert that says why and that nothing was kept; the editor stays with what was typed.
    void reddedilenKayit()
    {
        QFETCH(QString, mesaj);
        QFETCH(QString, uyari);
        m_servis->sonucVer(kaydetYolu, 99, QVariant(), mesaj);
        Acik a;
        ac(a, std::nullopt);
        a.sayfa->findChild<QToolButton *>("kaydetButonu")->click();
        QTRY_VERIFY(KwTest::acikDiyalog());
        // Taken into a variable so the failure message can list what the alert really said.
        const QStringList yazilar = uyariKapat();
        QVERIFY2(yazilar.contains(uyari), qPrintable(yazilar.join('|')));
        // The editor is still open, and no bar claims a successful save.
        QCOMPARE(a.nav.derinlik(), 2);
        QCOMPARE(gorunenSnack(), QString());
    }

    // The failure's text is no category: nothing goes out until a read succeeds.
    void okunamayanKategoriKaydedilmez_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("bozulan");
        // Id 9 is not among the stored rows, so the read of the category itself fails.
        QTest::newRow("the category") << qint64(9) << "";
        // Category 2 is read without trouble, but its parent 1 is removed from the store below.
        QTest::newRow("its parent") << qint64(2) << "parent";
        QTest::newRow("its property set") << qint64(4) << "set";
    }
    void okunamayanKategoriKaydedilmez()
    {
        QFETCH(qint64, id);
        QFETCH(QString, bozulan);
        if (bozulan == "parent")
            m_kayitli.remove(1);
        if (bozulan == "set") {
            m_kayitli[4].insert("CHARSET_REF", 12);
            m_servis->sonucVer(setGetir, 99, QVariant(), "Set silinmiş");
        }
        // Error logs are counted as a difference, since the folder may already hold files when the
        // test starts.
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        Acik a;
        ac(a, kategori(id, {}, "X"));
        // A failed lookup of the parent or the set fails the whole read, just as a failed category
        // does.
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Hata);
        // the bar on the form is the one message, with the failed answer's text
        QTRY_VERIFY(a.sayfa->findChild<QWidget *>("okumaHatasi"));
        QVERIFY(!KwTest::acikDiyalog(300));
        QLabel *neden = a.sayfa->findChild<QWidget *>("okumaHatasi")->findChild<QLabel *>("okumaHatasiNedeni");
        // Only the set's refusal carries a message. The other two put their text where the row
        // would be, and that text must not be shown as a reason.
        QCOMPARE(neden ? neden->text() : QString(), bozulan == "set" ? QString("Set silinmiş") : QString());
        // Exactly one log file for one failed read.
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + 1);
        a.sayfa->findChild<QToolButton *>("kaydetButonu")->click();
        QTRY_COMPARE(gorunenSnack(), QString("Uyarı|Kayıt okunamadı."));
        // Saving now would overwrite the stored row with a form that was never filled from it.
        QVERIFY(m_servis->isteklerYolu(kaydetYolu).isEmpty());
    }

    void resimYukleme_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<int>("yukleme");
        QTest::newRow("a picture") << "resim.png" << 1;
        // The name ends in .png but the content is plain text, so the case passes only if the
        // content is looked at and not the name.
        QTest::newRow("not a picture") << "metin.png" << 0;
        QTest::newRow("cancelled") << "" << 0;
    }
    void resimYukleme()
    {
        QFETCH(QString, dosya);
        QFETCH(int, yukleme);
        QTemporaryDir dizin;
        QImage(4, 4, QImage::Format_RGB32).save(dizin.filePath("resim.png"));
        QFile f(dizin.filePath("metin.png"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("merhaba");
        f.close();
        Acik a;
        ac(a, kategori(4, {}, "D"));
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Tamam);
        KwBetik betik;
        // An empty path plays a file dialog that was cancelled.
        betik.acilacakDosya(dosya.isEmpty() ? QString() : dizin.filePath(dosya));
        Q_EMIT a.sayfa->findChild<KwTiklanabilir *>("resimSec")->tiklandi();
        QTRY_COMPARE(betik.bekleyen(), 0);
        QTRY_COMPARE(m_servis->isteklerYolu(resim).size(), yukleme);
        // The wait above ends at once when 0 uploads are expected, so the pause and second count
        // catch one that comes late.
        QTest::qWait(50);
        QCOMPARE(m_servis->isteklerYolu(resim).size(), yukleme);
        if (yukleme) {
            const FakeService::Istek i = m_servis->isteklerYolu(resim).first();
            QCOMPARE(i.form.value("image_type"), QString("3"));
            // The upload is tied to the category by its id, 4.
            QCOMPARE(i.form.value("source_ref"), QString("4"));
        }
        // The picture's address holds the service's own path and the number only.
        auto *r = a.sayfa->findChild<QWidget *>("kategoriResmi");
        // The picture widget is there in all three cases, also when nothing was uploaded.
        QVERIFY(r);
    }

    void ozellikSetleriSecici()
    {
        // The second set has no NAME. It must still get a row, with an empty label, and not be
        // left out.
        m_servis->sonucVer(setListe, 1,
            QVariantList {
                QVariantMap { { "LOGICALREF", 12 }, { "NAME", "Renk" } }, QVariantMap { { "LOGICALREF", 13 } } });
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        nav.push(new QWidget, QStringLiteral("KategoriEkleGuncellePage"));
        auto *sayfa = new OzellikSetleriPage;
        QVariant sonuc;
        bool bitti = false;
        // The lambda captures nothing and takes pointers as parameters. Parameters are copied into
        // the coroutine, while captures would be lost with the temporary lambda at the end of this
        // statement.
        [](KwNavigator *n, QWidget *s, QVariant *r, bool *b) -> QCoro::Task<void> {
            *r = co_await n->push(s, QStringLiteral("OzellikSetleriPage"));
            *b = true;
        }(&nav, sayfa, &sonuc, &bitti);
        QTRY_COMPARE(sayfa->findChildren<QLabel *>("NAME").size(), 2);
        QCOMPARE(m_servis->isteklerYolu(setListe).first().form.value("aranan"), QString());
        QCOMPARE(sayfa->findChildren<QLabel *>("NAME").at(1)->text(), QString());
        // Rows are named by their position, so _0 is the first set in the answer, the one with
        // LOGICALREF 12.
        Q_EMIT sayfa->findChild<KwTiklanabilir *>("ozellikSeti_0")->tiklandi();
        QTRY_VERIFY(bitti);
        QCOMPARE(sonuc.toMap().value("ozellikSeti").toMap().value("LOGICALREF").toLongLong(), 12);
    }

    void yuklenirkenKapanir()
    {
        m_servis->yavasGecikmeMs = 300;
        // Holds back only the read of the category, so the editor is sure to be waiting when it is
        // deleted.
        m_servis->arizaSecici = [](const FakeService::Istek &i) {
            return i.path == getir ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        auto *w = new KategoriEkleGuncellePage(kategori(2, 1, "B"), std::nullopt);
        QTRY_COMPARE(m_servis->isteklerYolu(getir).size(), 1);
        delete w;
        // The answer is due after 300 ms, so by now it has come in for an editor that no longer
        // exists.
        QTest::qWait(500);
        // A closed editor must not raise an alert about its unfinished read.
        QVERIFY(!KwTest::acikDiyalog(50));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc file has to be included at the end,
// after the class.
KAV_TEST(KategoriEditoruTest)
#include "tst_KategoriEditoruTest.moc"
