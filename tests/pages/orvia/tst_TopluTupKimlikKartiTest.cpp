/*
 * Tests the bulk creation of cylinder cards: generating a run of numbers, filling the card fields,
 * saving card by card and editing the list on the page. uret needs a chosen type and owner and
 * turns the start values and the count into kartlar; kaydet then posts that list and drops what
 * was stored if anything was refused. Most tests work on the page state alone, and the last ones
 * send mouse and key events to the real page. Messages to the user are read from the visible snack
 * bar.
 */
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "KwSayiAlani.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "OrviaOrtami.h"
#include "TopluTupKimlikKartiOlusturPage.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QLineEdit>
#include <QTest>

namespace {

const QString kayitYolu = QStringLiteral("/api/TupKimlikKarti/TupKimlikKartiEkleGuncelle");

// Gives an empty list when no bar is showing, so a check for a text fails cleanly instead of using
// a null bar.
QStringList snackMetni()
{
    return KwSnackBar::gorunen() ? KwTest::metinler(KwSnackBar::gorunen()) : QStringList();
}

// Reads one field from the cards in list order, so a comparison covers the order and the number of
// cards too.
QStringList alan(const QList<M_TUP_KIMLIK_KARTI> &l, const char *ad)
{
    QStringList s;
    for (const M_TUP_KIMLIK_KARTI &k : l)
        s << k.deger(L(ad)).toString();
    return s;
}

// Sets the two choices uret insists on. Their references, 7 for the type and 42 for the owner, are
// what the card tests look for later.
void sec(TopluTupKimlikKartiOlusturPageState &s)
{
    s.secilenTur = { { "LOGICALREF", 7 }, { "NAME", "OKSİJEN 10L" } };
    s.secilenSahip = { { "LOGICALREF", 42 }, { "DEFINITION_", "Sahip AŞ" } };
}

} // namespace

// The run of cards a bulk creation generates, and what its save tells.
class TopluTupKimlikKartiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    void uretim_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QString>("seri");
        QTest::addColumn<int>("adet");
        QTest::addColumn<QStringList>("barkodlar");
        QTest::addColumn<QStringList>("seriler");
        // Leading zeros keep the width: TR0099 is followed by TR0100, not TR100.
        QTest::newRow("harfli") << "TR0099" << "5" << 3 << QStringList { "TR0099", "TR0100", "TR0101" }
                                << QStringList { "5", "6", "7" };
        // the shared increment grows an all-nines number rather than wrap to numbers already given
        QTest::newRow("tasma") << "99" << "A9" << 2 << QStringList { "99", "100" } << QStringList { "A9", "A10" };
        // Without a digit there is nothing to count up, so the barcode repeats. In 1A9 the carry
        // jumps over the letter: 9 becomes 0, A stays and 1 becomes 2, which gives 2A0.
        QTest::newRow("rakamsiz") << "ABC" << "1A9" << 3 << QStringList { "ABC", "ABC", "ABC" }
                                  << QStringList { "1A9", "2A0", "2A1" };
        // An empty start takes its first number from the random source, and the following cards
        // count up from it.
        QTest::newRow("bos baslangic") << "" << "5" << 3 << QStringList { "12345678", "12345679", "12345680" }
                                       << QStringList { "5", "6", "7" };
        // A count of zero is no error: uret still returns true and leaves an empty list.
        QTest::newRow("sifir adet") << "TR1" << "1" << 0 << QStringList() << QStringList();
    }
    void uretim()
    {
        QFETCH(QString, barkod);
        QFETCH(QString, seri);
        QFETCH(int, adet);
        QFETCH(QStringList, barkodlar);
        QFETCH(QStringList, seriler);
        OrviaOrtami o;
        TopluTupKimlikKartiOlusturPageState s;
        int cekilis = 0;
        // A fixed number in place of the random one makes the expected barcodes known, and the
        // counter shows how often it is drawn.
        s.rastgele = [&cekilis] {
            ++cekilis;
            return qint64(12345678);
        };
        sec(s);
        s.barkodBaslangic = barkod;
        s.seriBaslangic = seri;
        // A first run of five cards comes before the real one. The second must replace them and
        // begin again at the start values; otherwise the lists would be five cards too long.
        s.adet = 5;
        QVERIFY(s.uret());
        s.adet = adet;
        QVERIFY(s.uret());
        QCOMPARE(alan(s.kartlar, "SERI_NO"), barkodlar);
        QCOMPARE(alan(s.kartlar, "SERI_NO_URETICI"), seriler);
        // One draw per run and not per card: two runs with an empty start make 2, though eight
        // cards are generated. A given start draws none.
        QCOMPARE(cekilis, barkod.isEmpty() ? 2 : 0);
    }

    void rastgeleAralik()
    {
        // The lower end guarantees at least eight digits. The draws are random, so many are taken
        // to try the bounds.
        for (int i = 0; i < 2000; ++i) {
            const qint64 n = TopluTupKimlikKartiOlusturPageState::rastgeleSayi();
            QVERIFY(n >= 10000000 && n <= 1009999998);
        }
    }

    // State 9 is at the customer: the cards stand at the chosen owner, not at customer 1.
    void kartAlanlari()
    {
        OrviaOrtami o;
        TopluTupKimlikKartiOlusturPageState s;
        sec(s);
        s.barkodBaslangic = L("B1");
        s.seriBaslangic = L("1");
        s.adet = 1;
        // A fixed time is handed to uret so that the dates can be compared exactly, without the
        // clock.
        const QDateTime simdi(QDate(2026, 5, 4), QTime(10, 0));
        QVERIFY(s.uret(simdi));
        const QVariantMap k = s.kartlar.first().toJson();
        QCOMPARE(k.value("ID").toLongLong(), qint64(-1));
        QCOMPARE(k.value("HAREKET_DURUM_ID").toLongLong(), qint64(9));
        QCOMPARE(k.value("HAREKET_MODUL_KODU").toString(), QString("MU"));
        // The chosen owner's 42 goes into the last customer, the owner and the exchange company
        // alike, and its DEFINITION_ supplies the customer name.
        QCOMPARE(k.value("SON_DURUM_MUSTERI_ID").toLongLong(), qint64(42));
        QCOMPARE(k.value("SON_DURUM_MUSTERI").toString(), L("Sahip AŞ"));
        QCOMPARE(k.value("TUP_SAHIBI_ID").toLongLong(), qint64(42));
        QCOMPARE(k.value("DEGISIM_FIRMA_ID").toLongLong(), qint64(42));
        QCOMPARE(k.value("DEGISIM_TUPU").toLongLong(), qint64(1));
        QCOMPARE(k.value("TUP_STOK_ID").toLongLong(), qint64(7));
        QCOMPARE(k.value("SON_DURUM_DEPO_ID").toLongLong(), qint64(-99));
        QCOMPARE(KavTarih::oku(k.value("URETIM_TARIHI").toString())->zaman, simdi);
        // 315360000 seconds are 3650 days, ten years of 365 days. Leap days are not added, so from
        // 4 May 2026 the next test falls on 1 May 2036.
        QCOMPARE(KavTarih::oku(k.value("GELECEK_TEST_TARIHI").toString())->zaman, simdi.addSecs(315360000));
    }

    void zorunlular_data()
    {
        QTest::addColumn<bool>("tur");
        QTest::addColumn<bool>("sahip");
        QTest::newRow("tur yok") << false << true;
        QTest::newRow("sahip yok") << true << false;
    }
    void zorunlular()
    {
        QFETCH(bool, tur);
        QFETCH(bool, sahip);
        OrviaOrtami o;
        TopluTupKimlikKartiOlusturPageState s;
        sec(s);
        // A good run first, so that there are two cards the refused run could wrongly clear.
        s.adet = 2;
        QVERIFY(s.uret());
        // Only the reference is changed and the name stays, so -1 by itself has to count as not
        // chosen.
        if (!tur)
            s.secilenTur.insert("LOGICALREF", -1);
        if (!sahip)
            s.secilenSahip.insert("LOGICALREF", -1);
        QVERIFY(!s.uret());
        QCOMPARE(s.kartlar.size(), 2);
        QVERIFY(snackMetni().contains(L("Tüp Sahibi ve Tüp Cinsi zorunlu kılınmıştır.")));
    }

    // Refusals are counted and their cards stay listed; all stored is a plain success.
    void kayit_data()
    {
        QTest::addColumn<QStringList>("reddedilen");
        QTest::addColumn<bool>("hepsi");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("hepsi") << QStringList() << true << L("İşlem Başarılı");
        QTest::newRow("biri reddedildi") << QStringList { "TR2" } << false
                                         << L("Kaydedilen tüp: 2, reddedilen tüp: 1. Reddedilenler listede kaldı.");
    }
    void kayit()
    {
        QFETCH(QStringList, reddedilen);
        QFETCH(bool, hepsi);
        QFETCH(QString, mesaj);
        OrviaOrtami o;
        // Plays the service card by card: the serial number in the posted JSON decides between
        // code 2, a refusal, and code 1. The list is captured by value, so the handler holds its
        // own copy.
        o.servis->isleyici(kayitYolu, [reddedilen](const FakeService::Istek &i) {
            const QVariantMap k = KavJson::parse(i.form.value("tkk").toUtf8()).toMap();
            IslemSonucu c;
            c.Sonuc = reddedilen.contains(k.value("SERI_NO").toString()) ? 2 : 1;
            c.SonucJSON = QVariantMap { { "ID", 100 } };
            FakeService::Cevap cevap;
            cevap.body = c.toJsonText();
            return cevap;
        });
        TopluTupKimlikKartiOlusturPageState s;
        sec(s);
        s.barkodBaslangic = L("TR1");
        s.seriBaslangic = L("1");
        s.adet = 3;
        QVERIFY(s.uret());
        // True only when no card was refused.
        QCOMPARE(bekle(s.kaydet()), hepsi);
        const auto istekler = o.servis->isteklerYolu(kayitYolu);
        // One request per card, and the refusal of TR2 does not keep TR3 from being sent.
        QCOMPARE(istekler.size(), 3);
        QStringList sira;
        for (const auto &i : istekler) {
            const QVariantMap k = KavJson::parse(i.form.value("tkk").toUtf8()).toMap();
            sira << k.value("SERI_NO").toString();
            QCOMPARE(k.value("SON_DURUM_MUSTERI_ID").toLongLong(), qint64(42));
            // PK_ID must not be part of what is posted.
            QVERIFY(!k.contains("PK_ID"));
        }
        QCOMPARE(sira, (QStringList { "TR1", "TR2", "TR3" }));
        QVERIFY2(snackMetni().join('|').contains(mesaj), qPrintable(snackMetni().join('|')));
        // With TR2 refused, TR1 and TR3 leave the list and TR2 stays for another try. When
        // everything is stored, the three cards remain listed.
        QCOMPARE(alan(s.kartlar, "SERI_NO"), (hepsi ? QStringList { "TR1", "TR2", "TR3" } : reddedilen));
    }

    void bosListe()
    {
        OrviaOrtami o;
        TopluTupKimlikKartiOlusturPageState s;
        // Nothing to save counts as success: the usual message appears and no request goes out.
        QVERIFY(bekle(s.kaydet()));
        QCOMPARE(o.servis->isteklerYolu(kayitYolu).size(), 0);
        QVERIFY(snackMetni().contains(L("İşlem Başarılı")));
    }

    // The page lists the cards as model rows; the mark at a row's right end removes that card.
    void sayfaListesi()
    {
        OrviaOrtami o;
        TopluTupKimlikKartiOlusturPage sayfa;
        sayfa.resize(600, 400);
        sayfa.show();
        // Attached before the first change, so it follows the model through filling and removal
        // and reports a broken row signal as a test failure.
        QAbstractItemModelTester tester(sayfa.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        sec(sayfa.state());
        sayfa.state().barkodBaslangic = L("TR1");
        sayfa.state().seriBaslangic = L("7");
        sayfa.state().adet = 3;
        QVERIFY(sayfa.state().uret());
        QCOMPARE(sayfa.model()->rowCount(), 3);
        // Row 1 is the second card, so the barcode is TR2 and the serial number 7 + 1 = 8.
        QCOMPARE(sayfa.model()->index(1).data().toString(),
            L("OKSİJEN 10L\nBarkod : TR2     |    Seri No : 8"));
        auto *liste = sayfa.findChild<QListView *>("uretilenKartlar");
        const QRect r = liste->visualRect(sayfa.model()->index(1));
        // A click near the left end of the row must leave the list alone.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
        QCOMPARE(sayfa.model()->rowCount(), 3);
        // Same height, but ten pixels from the viewport's right edge, where the mark is. TR2 goes
        // and its neighbours keep their numbers.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, QPoint(liste->viewport()->width() - 10, r.center().y()));
        QCOMPARE(alan(sayfa.state().kartlar, "SERI_NO"), (QStringList { "TR1", "TR3" }));
        QCOMPARE(sayfa.model()->rowCount(), 2);
    }

    // The count is a whole-number field with an upper end: a million never reaches the
    // screen's thread, junk or a fraction keep the last good count.
    void adetAlani_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<int>("adet");
        QTest::newRow("a count") << "25" << 25;
        // Cut to the upper end of 1000 and not refused.
        QTest::newRow("a million") << "1000000" << 1000;
        // The letter is ignored and the 12 typed before it stands.
        QTest::newRow("junk after a number") << "12a" << 12;
        QTest::newRow("letters") << "abc" << 0;
        // The count stays 2; simply dropping the comma would have made it 25.
        QTest::newRow("a fraction") << "2,5" << 2;
        // the minus never gets in: only the digit does
        QTest::newRow("minus") << "-4" << 4;
    }
    void adetAlani()
    {
        QFETCH(QString, yazilan);
        OrviaOrtami o;
        TopluTupKimlikKartiOlusturPage sayfa;
        QLineEdit *alan = sayfa.findChild<KwSayiAlani *>("adet")->satir();
        // The field is emptied first, otherwise the typed keys would join the number already
        // there.
        alan->selectAll();
        QTest::keyClick(alan, Qt::Key_Delete);
        QTest::keyClicks(alan, yazilan);
        QTEST(sayfa.state().adet, "adet");
    }

    void kaldir()
    {
        OrviaOrtami o;
        TopluTupKimlikKartiOlusturPageState s;
        sec(s);
        s.barkodBaslangic = L("K1");
        s.seriBaslangic = L("1");
        s.adet = 3;
        QVERIFY(s.uret());
        // The index counts from 0, so 1 takes out K2. The remaining cards are not numbered again.
        s.kaldir(1);
        QCOMPARE(alan(s.kartlar, "SERI_NO"), (QStringList { "K1", "K3" }));
    }
};

KAV_TEST(TopluTupKimlikKartiTest)
#include "tst_TopluTupKimlikKartiTest.moc"
