/*
 * Tests the item detail page and its backing object: which prices the user's rights let through,
 * how prices, units, stock totals and codes become text, and how pictures are added, deleted and
 * marked as default. Rights come from local storage, prices from rows in the local database and
 * pictures from a fake service. The backing object is made through acik, which waits for
 * initState, so rights and price rows must be in place before it is called. The page tests build
 * the widget itself and press its buttons, with KwBetik answering the dialogs.
 */
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "StokDetayBack.h"
#include "StokDetayPage.h"
#include "StokKatalogu.h"
#include "TestOrtami.h"
#include "Yetki.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace StokKatalogu;

namespace {

const QString listeYolu = QStringLiteral("/api/DigerIslemler/ResimListele");
const QString kaydetYolu = QStringLiteral("/api/DigerIslemler/ResimKaydet");
const QString silYolu = QStringLiteral("/api/DigerIslemler/ResimSil");
const QString varsayilanYolu = QStringLiteral("/api/DigerIslemler/VarsayilanResimAyarla");

// Writes the whole "yetki" entry, so a call replaces the full rights that init gives. Here 1
// allows and 0 denies.
void haklar(int satis, int alis)
{
    KavLocalStorage().setLocalStorageString("yetki",
        QString(R"({"YETKI_ROOT":{"MALZEME_YETKI":{"SATIS_FIYATLARI":%1,"SATIN_ALMA_FIYATLARI":%2}}})")
            .arg(satis)
            .arg(alis));
}

// INCVAT is fixed at 0, so the texts built from these rows read "KDV Hariç"; other VAT cases pass
// their own map to fiyatEki.
void fiyat(int ref, int kart, int tur, int uom, double tutar)
{
    sql("insert into M_ITEM_PRICE_LIST (LOGICALREF, CARDREF, PTYPE, UOMREF, PRICE, CURRENCY, INCVAT) "
        "values (?,?,?,?,?,160,0)",
        { ref, kart, tur, uom, tutar });
}

// kalan and cikis are counted in this row's own unit, and f2 is its factor against the main unit,
// such as 12 for a KOLI of 12 ADET. Without barkod the value is invalid, which must read as no
// barcodes.
QVariantMap birimSatiri(const char *ad, int ana, double kalan, double cikis, double f2, const QVariant &barkod = {})
{
    return { { "UNITLINE_NAME", ad }, { "MAINUNIT", ana }, { "KALAN", kalan }, { "CIKIS", cikis },
        { "ITEMUNIT_CONVFACT2", f2 }, { "UNIT_BARCODE", barkod } };
}

// LOGICALREF is the text "7" here while the price rows hold the number 7, so the price lookup has
// to match across the two types.
QVariantMap urun(QVariantList detaylar)
{
    return { { "LOGICALREF", "7" }, { "NAME", "Vida" }, { "CODE", "V7" }, { "DETAYLAR", detaylar } };
}

// Keeps the order of the rows, so comparing the result also checks how the prices are sorted.
QList<qint64> turler(const QList<QVariantMap> &l)
{
    QList<qint64> t;
    for (const QVariantMap &m : l)
        t << m.value("PTYPE").toLongLong();
    return t;
}

} // namespace

class StokDetayTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    QTemporaryDir m_klasor;

    // bekle runs the event loop until initState has finished, so callers can read prices and
    // picture names at once.
    std::unique_ptr<StokDetayBack> acik(QVariantMap u)
    {
        auto b = std::make_unique<StokDetayBack>(std::move(u));
        bekle(b->initState());
        return b;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle("tr")); }

    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { "Adres", m_servis->adres() } });
        // V.JPG is the picture the tests expect to be the default already, and a.jpg is an
        // ordinary one.
        m_servis->sonucVer(listeYolu, 1, QVariantList { "a.jpg", "V.JPG" });
        m_servis->sonucVer(kaydetYolu, 1);
        m_servis->sonucVer("/api/DigerIslemler/ResimSync", 1);
        m_servis->sonucVer(silYolu, 1);
        m_servis->sonucVer(varsayilanYolu, 1);
        birimler();
        haklar(1, 1);
    }

    void cleanup()
    {
        // The page opener and the add rights are static and outlive the test, so they are emptied
        // by hand. The service goes before the environment, the reverse of their creation in init.
        SayfaKayitlari::acici() = {};
        Yetki::ekleGuncelleYetkiAyarlari().clear();
        m_servis.reset();
        m_ortam.reset();
    }

    void fiyatHaklari_data()
    {
        QTest::addColumn<int>("satis");
        QTest::addColumn<int>("alis");
        QTest::addColumn<QList<qint64>>("gorunen");
        // PTYPE 2 is a sales price and 1 a purchase price; the sales price is expected first.
        QTest::newRow("both") << 1 << 1 << QList<qint64> { 2, 1 };
        QTest::newRow("sales only") << 1 << 0 << QList<qint64> { 2 };
        QTest::newRow("purchase only") << 0 << 1 << QList<qint64> { 1 };
        QTest::newRow("neither") << 0 << 0 << QList<qint64> {};
    }

    void fiyatHaklari()
    {
        QFETCH(int, satis);
        QFETCH(int, alis);
        QFETCH(QList<qint64>, gorunen);
        haklar(satis, alis);
        fiyat(1, 7, 2, 2, 10);
        fiyat(2, 7, 1, 1, 8);
        fiyat(3, 7, 3, 1, 9); // no kind the page knows
        fiyat(4, 8, 2, 1, 5); // another item
        // With sales rights only, four rows shrink to one: row 4 belongs to item 8, row 3 has the
        // unknown kind 3 and row 2 is a purchase price, which leaves the list { 2 }.
        auto b = acik(urun({ birimSatiri("ADET", 1, 1, 0, 1) }));
        QCOMPARE(turler(b->fiyatlar()), gorunen);
    }

    void fiyatMetinleri()
    {
        fiyat(1, 7, 2, 2, 10);
        fiyat(2, 7, 1, 99, 8);
        auto b = acik(urun({ birimSatiri("ADET", 1, 1, 0, 1) }));
        // The item has only an ADET row, so the unit names below cannot come from it. UOMREF 2 is
        // found as KOLI among the local unit lines, while 99 is not there and is shown as a
        // number.
        QCOMPARE(b->birimSatirlari().size(), 1);
        QVERIFY(b->fiyatBasligi(b->fiyatlar().at(0)).endsWith("/KOLI"));
        QVERIFY(b->fiyatBasligi(b->fiyatlar().at(1)).endsWith("/#99")); // the line is not held here
        QCOMPARE(StokDetayBack::fiyatEki(b->fiyatlar().at(0)), QString(" (Satış)  (KDV Hariç)"));
        QCOMPARE(StokDetayBack::fiyatEki({ { "PTYPE", 1 }, { "INCVAT", 1 }, { "CYPHCODE", "Y" } }),
            QString(" (Alış)  (KDV Dahil) (Y)"));
        // No VAT flag reads as the line add reads it: included.
        QCOMPARE(StokDetayBack::fiyatEki({ { "PTYPE", 2 }, { "INCVAT", QVariant() } }), QString(" (Satış)  (KDV Dahil)"));
        // A date that is missing or cannot be read prints as a dash, so "yok" gives one while
        // 2024-12-31 prints as 31.12.2024. The second argument names the column for the date after
        // "FDT :", which both maps lack.
        QCOMPARE(StokDetayBack::fiyatTarihleri({ { "BEGDATE", "2024-03-05 10:00:00.000" } }, "CAPIBLOCK_MODIFIEDDATE"),
            QString("05.03.2024 - –  FDT : –"));
        QCOMPARE(StokDetayBack::fiyatTarihleri({ { "BEGDATE", "yok" }, { "ENDDATE", "2024-12-31" } }, "CAPIBLOCK_MODIFIEDDATE"),
            QString("– - 31.12.2024  FDT : –"));
        QCOMPARE(StokDetayBack::fiyatKodlari({ { "CLIENTCODE", "120" }, { "ODEME_PLANI", 3 } }),
            QString("CK : 120  ÖK :   ÖDP : 3 AÇK : "));
    }

    // Each unit row holds the item's whole stock in its own unit: the total is the main
    // unit's, not the sum of the rows.
    void stokToplami_data()
    {
        QTest::addColumn<QVariantList>("detaylar");
        QTest::addColumn<double>("cikis");
        QTest::addColumn<double>("kalan");
        // The ADET row is marked as the main unit, so the result is 6 out and 12 left although it
        // comes second. Adding up the rows would give 6.5 and 13.
        QTest::newRow("main unit second")
            << QVariantList { birimSatiri("KOLI", 0, 1, 0.5, 12), birimSatiri("ADET", 1, 12, 6, 1) } << 6.0 << 12.0;
        QTest::newRow("no main unit: the first row")
            << QVariantList { birimSatiri("KOLI", 0, 1, 0.5, 12), birimSatiri("ADET", 0, 12, 6, 1) } << 0.5 << 1.0;
        QTest::newRow("no unit rows") << QVariantList {} << 0.0 << 0.0;
    }

    void stokToplami()
    {
        QFETCH(QVariantList, detaylar);
        QFETCH(double, cikis);
        QFETCH(double, kalan);
        auto b = acik(urun(detaylar));
        QCOMPARE(b->stokToplami().first, cikis);
        QCOMPARE(b->stokToplami().second, kalan);
    }

    void birimMetinleri()
    {
        auto b = acik(urun({ birimSatiri("KOLI", 0, 1, 0, 12, "869,870"), birimSatiri("ADET", 1, 12, 0, 1) }));
        QCOMPARE(b->donusumMetni(b->birimler().at(0).toMap()), "* " + Ortak::formatMoney(12) + " ADET");
        QCOMPARE(b->donusumMetni(b->birimler().at(1).toMap()), QString());
        QCOMPARE(StokDetayBack::barkodlar(b->birimler().at(0).toMap()), QStringList({ "1. (869)", "2. (870)" }));
        QCOMPARE(StokDetayBack::barkodlar(b->birimler().at(1).toMap()), QStringList());
        // Empty parts between commas are skipped without using up a number, and spaces are
        // trimmed, so 870 is still number 2.
        QCOMPARE(StokDetayBack::barkodlar({ { "UNIT_BARCODE", "869,, 870," } }), QStringList({ "1. (869)", "2. (870)" }));
        // Without a main unit there is no unit to convert into, so even a factor of 12 gives an
        // empty text.
        auto anasiz = acik(urun({ birimSatiri("KOLI", 0, 1, 0, 12) }));
        QCOMPARE(anasiz->donusumMetni(anasiz->birimler().at(0).toMap()), QString());
    }

    void kodSatiri()
    {
        // The VAT rate and the codes are read from the item's unit row, not from the item itself.
        // Codes that are not set print as "- - -", and the rate 20.0 prints as 20.
        QVariantMap ilk = birimSatiri("ADET", 1, 1, 0, 1);
        ilk.insert("VAT", 20.0);
        ilk.insert("STGRPCODE", "G1");
        ilk.insert("SPECODE3", "S3");
        auto b = acik(urun({ ilk }));
        QCOMPARE(b->kodBasligi(), QString("20  |  - - -  |  G1"));
        const QString ok = Static::getLangData("ozel_kod");
        QCOMPARE(b->ozelKodMetni(),
            ok + " 2 : '- - -'   |   " + ok + " 3 : 'S3'  |  " + ok + " 4 : '- - -'  |  " + ok + " 5 : '- - -'");
    }

    void varsayilanResim_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("istek");
        QTest::newRow("the default") << "V.JPG" << 0;
        QTest::newRow("another") << "a.jpg" << 1;
    }

    void varsayilanResim()
    {
        QFETCH(QString, ad);
        QFETCH(int, istek);
        auto b = acik(urun({}));
        QCOMPARE(b->resimAdlari(), QStringList({ "a.jpg", "V.JPG" }));
        // Opening has already listed the pictures, so requests are counted from here. Marking
        // a.jpg adds one mark request and one new listing; V.JPG is the default already and adds
        // neither.
        const int listeler = int(m_servis->isteklerYolu(listeYolu).size());
        bekle(b->varsayilanResimYap(ad));
        const auto giden = m_servis->isteklerYolu(varsayilanYolu);
        QCOMPARE(int(giden.size()), istek);
        QCOMPARE(int(m_servis->isteklerYolu(listeYolu).size()), listeler + istek);
        if (istek) {
            QCOMPARE(giden.first().form.value("image_type"), QString("1"));
            QCOMPARE(giden.first().form.value("image_name"), ad);
            QCOMPARE(giden.first().form.value("source_ref"), QString("7"));
        }
    }

    // Only a file that decodes as a picture is sent; the service would serve anything.
    void dosyadanResim_data()
    {
        QTest::addColumn<QString>("dosya"); // "" cancels
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<bool>("gonderilir");
        QTest::newRow("cancelled") << "" << QByteArray() << false;
        QTest::newRow("not a picture") << "belge.jpg" << QByteArray("<html>alert(1)</html>") << false;
        QTest::newRow("a picture") << "resim.png" << QByteArray() << true;
    }

    void dosyadanResim()
    {
        QFETCH(QString, dosya);
        QFETCH(QByteArray, icerik);
        QFETCH(bool, gonderilir);
        QString yol;
        if (!dosya.isEmpty()) {
            yol = m_klasor.filePath(dosya);
            // Empty content for a named file means that a real 8 by 8 PNG is written. The other
            // row puts HTML into a file ending in .jpg, so the extension alone must not be enough
            // to send it.
            if (icerik.isEmpty()) {
                QImage r(8, 8, QImage::Format_RGB32);
                r.fill(Qt::red);
                QVERIFY(r.save(yol, "PNG"));
            } else {
                QFile f(yol);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(icerik);
            }
        }
        auto b = acik(urun({}));
        KwBetik betik;
        betik.acilacakDosya(yol);
        if (!dosya.isEmpty() && !gonderilir)
            betik.onay(true); // the warning
        bekle(b->resimEkleGuncelle());
        // An answer left in the script would mean that an expected dialog never came up.
        QCOMPARE(betik.bekleyen(), 0);
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), gonderilir ? 1 : 0);
        if (!dosya.isEmpty() && !gonderilir)
            QVERIFY(betik.sorulanlar.join('|').contains(Static::getLangData("uyari")));
    }

    void resimSil_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void resimSil()
    {
        QFETCH(bool, evet);
        auto b = acik(urun({}));
        KwBetik betik;
        betik.onay(evet);
        bekle(b->resimSil("a.jpg"));
        const auto giden = m_servis->isteklerYolu(silYolu);
        QCOMPARE(giden.size(), evet ? 1 : 0);
    }

    // A second press on a picture's delete, or on another picture action, while the delete
    // travels asks nothing and sends nothing more.
    void ikinciBasisTekKayit_data()
    {
        QTest::addColumn<QString>("ikinci");
        QTest::newRow("delete twice") << "silButonu";
        QTest::newRow("delete, then mark default") << "varsayilanButonu";
    }

    void ikinciBasisTekKayit()
    {
        QFETCH(QString, ikinci);
        Yetki::ekleGuncelleYetkiAyarlari().insert("MalzemeEkle", 1);
        haklar(0, 0);
        StokDetayPage sayfa(urun({ birimSatiri("ADET", 1, 3, 1, 1) }));
        QTRY_COMPARE(sayfa.findChildren<QToolButton *>("silButonu").size(), 2);
        KwBetik betik;
        // Two answers are queued though only one question may be asked. A second press that got
        // through would find its yes and send a request, which the counts below would show.
        betik.onay(true).onay(true);
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        sayfa.findChildren<QToolButton *>("silButonu").first()->click();
        sayfa.findChildren<QToolButton *>(ikinci).first()->click();
        QTRY_COMPARE(m_servis->isteklerYolu(silYolu).size(), 1);
        // The first answer is held back for 300 ms; 700 ms covers that and leaves time for a stray
        // second request to arrive.
        QTest::qWait(700);
        QCOMPARE(m_servis->isteklerYolu(silYolu).size(), 1);
        QVERIFY(m_servis->isteklerYolu(varsayilanYolu).isEmpty());
        QCOMPARE(betik.sorulanlar.size(), 1);
    }

    void kameraBosKapanir()
    {
        auto b = acik(urun({}));
        int acildi = 0;
        // The camera is a replaceable function, and this one acts like a camera closed without a
        // picture. The captures of a coroutine lambda live in the function object, not in the
        // coroutine, so kameraAc must not be replaced while the call runs.
        b->kameraAc = [&acildi](QWidget *) -> QCoro::Task<QStringList> {
            ++acildi;
            co_return QStringList();
        };
        const auto once = m_servis->isteklerYolu(listeYolu).size();
        bekle(b->kameradanEkle());
        QCOMPARE(acildi, 1);
        QVERIFY(m_servis->isteklerYolu(kaydetYolu).isEmpty());
        // The pictures are listed again once the camera closes, even though nothing was saved.
        QCOMPARE(m_servis->isteklerYolu(listeYolu).size(), once + 1);
    }

    // Without the add right the pictures tab has no add, camera or delete button; the
    // default marks are there whatever the rights.
    void resimHaklari_data()
    {
        QTest::addColumn<int>("ekle");
        QTest::newRow("may add") << 1;
        QTest::newRow("may not") << 2;
    }

    void resimHaklari()
    {
        QFETCH(int, ekle);
        // This right uses 1 for allowed and 2 for denied, unlike the 0 that haklar writes.
        Yetki::ekleGuncelleYetkiAyarlari().insert("MalzemeEkle", ekle);
        haklar(0, 0);
        StokDetayPage sayfa(urun({ birimSatiri("ADET", 1, 3, 1, 1) }));
        // The default marks appear with or without the right, so waiting for both shows that the
        // tab is filled. The buttons missing below are then really absent and not just late.
        QTRY_COMPARE(sayfa.findChildren<QToolButton *>("varsayilanButonu").size(), 2);
        QCOMPARE(sayfa.findChild<QToolButton *>("dosyadanEkleButonu") != nullptr, ekle == 1);
        QCOMPARE(sayfa.findChild<QToolButton *>("kameraButonu") != nullptr, ekle == 1);
        QCOMPARE(sayfa.findChildren<QToolButton *>("silButonu").size(), ekle == 1 ? 2 : 0);
        QVERIFY(!sayfa.findChild<QLabel *>("fiyatBasligi"));
        QCOMPARE(sayfa.findChild<QLabel *>("kalanToplami")->text(), Ortak::formatMoney(3));
        QVERIFY(sayfa.findChild<QLabel *>("htmlNotu")->text().startsWith("Bu özelliği kullanabilmek için web"));
    }
};

KAV_TEST(StokDetayTest)
#include "tst_StokDetayTest.moc"
