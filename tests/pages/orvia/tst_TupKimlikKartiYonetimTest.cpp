/*
 * Drives the card editor against a fake service and the local tables, some tests through the page
 * widget and others through its state object alone. A test first builds an OrviaOrtami, then
 * scripts the service's answers on o.servis, fills or edits the state and runs kaydet(). The
 * outcome is read from four places: the requests the service recorded, the snack bar text, the
 * kartKaydedildi signal and the pages asked to open. The answers must be scripted before the save,
 * because the request goes out as soon as it runs.
 */
#include "BllCariKart.h"
#include "BllViewStokKarti.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "OrviaOrtami.h"
#include "TupKimlikKartiYonetimPage.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Used both to script the answer of a save and to look up the recorded requests.
const QString kayitYolu = QStringLiteral("/api/TupKimlikKarti/TupKimlikKartiEkleGuncelle");
// A successful save requests this path to start the download; a refused one must leave it
// untouched.
const QString indirmeYolu = QStringLiteral("/api/TupKimlikKarti/TupKimlikKartlari");

// Gives an empty list when no snack bar is showing, so a check fails instead of reading a missing
// widget. contains() on the result matches a whole label text, not a part of one.
QStringList snackMetni()
{
    return KwSnackBar::gorunen() ? KwTest::metinler(KwSnackBar::gorunen()) : QStringList();
}

// The ids 7, 42 and 43 match the item, owner and firm that yerelKayitlar() inserts. A test that
// expects names for them has to call that first.
QVariantMap kart()
{
    return { { "ID", 44 }, { "SERI_NO", "S44" }, { "EK_BARKOD", "EK-1" }, { "TUP_STOK_ID", 7 },
        { "TUP_SAHIBI_ID", 42 }, { "URETICI_FIRMA_ID", 43 }, { "SERI_NO_ENT", "E44" } };
}

// Decodes the card from the JSON in the form field "tkk" of the newest save request. At least one
// save must have been sent, since last() may not be called on an empty list.
QVariantMap gonderilen(const FakeService &s)
{
    return KavJson::parse(s.isteklerYolu(kayitYolu).last().form.value("tkk").toUtf8()).toMap();
}

// The literals hold Turkish letters, so the text is decoded as UTF-8 before it reaches the
// database.
void sql(const char *metin)
{
    KavSql::calistir(veritabani(), QString::fromUtf8(metin));
}

// The item, the owner and the firm of the card in the local tables.
void yerelKayitlar()
{
    sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'AD','ADET',1)");
    sql("insert into M_ITEMS (LOGICALREF, CODE, NAME, SPECODE) values (7,'T1','OKSİJEN 10L','TUP')");
    sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values "
                     "(71,7,1,1,1)");
    BllViewStokKarti().createStokKartiView(false);
    sql("insert into M_CLCARD (LOGICALREF, CODE, DEFINITION_) values (42,'C42','Sahip AŞ'), "
                     "(43,'C43','Üretici AŞ')");
}

} // namespace

// The card editor: which fields an existing card offers, the next test date, the checks
// and answers of a save, and the card the caller gets back.
class TupKimlikKartiYonetimTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    void alanYetkileri_data()
    {
        // The permission value counts only when it is a string holding a JSON array of field
        // names. A missing key, broken JSON, a JSON object and a real list instead of a string all
        // end like an empty permission list.
        QTest::addColumn<QVariant>("liste");
        QTest::addColumn<QStringList>("gorunen");
        QTest::addColumn<QStringList>("gizli");
        const QStringList hepGizli { "SERI_NO", "SERI_NO_URETICI", "tupCinsi", "tupSahibi", "URETIM_TARIHI",
            "SON_TEST_TARIHI", "GELECEK_TEST_TARIHI", "EK_BARKOD" };
        // These three stay on the page whatever the permission list says.
        const QStringList yalniz { "SERI_NO_ENT", "ureticiFirma", "ISLETME_BASINCI" };
        QTest::newRow("yok") << QVariant() << yalniz << hepGizli;
        QTest::newRow("json degil") << QVariant("SERI_NO,") << yalniz << hepGizli;
        QTest::newRow("liste degil") << QVariant("{\"SERI_NO\":1}") << yalniz << hepGizli;
        QTest::newRow("metin degil") << QVariant(QVariantList { "SERI_NO" }) << yalniz << hepGizli;
        // Granted fields are added to the three that always show. URETIM_TARIHI and
        // GELECEK_TEST_TARIHI are in neither list, so this row makes no claim about them.
        QTest::newRow("iki alan") << QVariant("[\"SERI_NO\",\"SON_TEST_TARIHI\"]")
                                  << (yalniz + QStringList { "SERI_NO", "SON_TEST_TARIHI" })
                                  << QStringList { "SERI_NO_URETICI", "tupCinsi", "tupSahibi", "EK_BARKOD" };
    }
    void alanYetkileri()
    {
        QFETCH(QVariant, liste);
        QFETCH(QStringList, gorunen);
        QFETCH(QStringList, gizli);
        QVariantMap orvia;
        // An invalid variant leaves the key out of the settings altogether, which is the case the
        // first row wants.
        if (liste.isValid())
            orvia.insert("TKK_ALAN_YETKI_LIST", liste);
        // Auth id 1 is the administrator in the card list's tests, so the permission list binds
        // that user too.
        OrviaOrtami o(1, orvia);
        TupKimlikKartiYonetimPage sayfa(kart());
        // Waits for SERI_NO to disappear. The text check is already met by the row that grants
        // SERI_NO and by the JSON object row, so for those the short wait below is what gives the
        // page time to settle.
        QTRY_VERIFY(!sayfa.findChild<QWidget *>("SERI_NO") || liste.toString().contains("SERI_NO\""));
        QTest::qWait(20);
        for (const QString &a : gorunen)
            QVERIFY2(sayfa.findChild<QWidget *>(a), qPrintable(a));
        for (const QString &a : gizli)
            QVERIFY2(!sayfa.findChild<QWidget *>(a), qPrintable(a));
    }

    void yeniKartHepsiniGosterir()
    {
        // No permission list is set here, yet the fields an existing card would hide are present,
        // because a page built without a card is a new one.
        OrviaOrtami o;
        TupKimlikKartiYonetimPage sayfa;
        for (const char *a : { "SERI_NO", "SERI_NO_ENT", "tupCinsi", "tupSahibi", "ureticiFirma", "EK_BARKOD",
                 "GELECEK_TEST_TARIHI" })
            QVERIFY2(sayfa.findChild<QWidget *>(a), a);
        const auto &k = sayfa.state().kart;
        const auto son = KavTarih::oku(k.value("SON_TEST_TARIHI").toString());
        const auto gelecek = KavTarih::oku(k.value("GELECEK_TEST_TARIHI").toString());
        QVERIFY(son && gelecek);
        // The default next test is 3650 days after the last one: 3650 * 86400 = 315360000 seconds.
        // Leap days are not counted here, unlike in a picked date, which moves by calendar years.
        QCOMPARE(son->zaman.secsTo(gelecek->zaman), qint64(315360000));
    }

    void gelecekTest_data()
    {
        QTest::addColumn<QDate>("son");
        QTest::addColumn<QDate>("gelecek");
        // Ten years are added to the year and the day is kept where it exists. 2034 has no 29
        // February, so the date rolls on to 1 March, 3653 days later and not 3650.
        QTest::newRow("29 subat") << QDate(2024, 2, 29) << QDate(2034, 3, 1);
        // The day stays 28 although February 2028 has a 29th, so the end of the month is not
        // followed.
        QTest::newRow("artik yila") << QDate(2018, 2, 28) << QDate(2028, 2, 28);
        QTest::newRow("29 subat artik yila") << QDate(2020, 2, 29) << QDate(2030, 3, 1);
        QTest::newRow("yil sonu") << QDate(2025, 12, 31) << QDate(2035, 12, 31);
    }
    void gelecekTest()
    {
        QFETCH(QDate, son);
        QFETCH(QDate, gelecek);
        OrviaOrtami o;
        TupKimlikKartiYonetimPageState s(std::nullopt);
        // Picking the last test date must also rewrite the next one; the test never sets
        // GELECEK_TEST_TARIHI itself.
        s.tarihSec(L("SON_TEST_TARIHI"), son);
        // The date is stored as text at midnight, with milliseconds, so the comparison pins the
        // format as well as the day.
        QCOMPARE(s.kart.value("GELECEK_TEST_TARIHI").toString(),
            QDateTime(gelecek, QTime(0, 0)).toString("yyyy-MM-dd HH:mm:ss.zzz"));
        QCOMPARE(KavTarih::oku(s.kart.value("SON_TEST_TARIHI").toString())->zaman.date(), son);
    }

    void eksikAlan_data()
    {
        // A LOGICALREF of -1 means nothing was chosen. Each row leaves out one of the two required
        // choices, so neither check can hide behind the other.
        QTest::addColumn<qint64>("tur");
        QTest::addColumn<qint64>("sahip");
        QTest::newRow("turu yok") << qint64(-1) << qint64(42);
        QTest::newRow("sahibi yok") << qint64(7) << qint64(-1);
    }
    void eksikAlan()
    {
        QFETCH(qint64, tur);
        QFETCH(qint64, sahip);
        OrviaOrtami o;
        TupKimlikKartiYonetimPageState s(std::nullopt);
        s.secilenTur.insert("LOGICALREF", tur);
        s.secilenSahip.insert("LOGICALREF", sahip);
        bekle(s.kaydet());
        QVERIFY(snackMetni().contains(L("Lütfen eksik alanları kontrol ediniz.")));
        // The refusal has to come before the network; an incomplete card must not reach the
        // service.
        QCOMPARE(o.servis->isteklerYolu(kayitYolu).size(), 0);
    }

    void cevaplar_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        // Code 2 has a fixed text of its own, so the service sends no message with it.
        QTest::newRow("kullanimda") << 2 << L("Seri Numarası Kullanımda");
        // the service's own reason, and that nothing was kept
        QTest::newRow("hata") << 99 << L("Kart kilitli\nHiçbir şey kaydedilmedi.");
    }
    // A refused save leaves the caller's card as it was and keeps what was typed.
    void cevaplar()
    {
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        OrviaOrtami o;
        yerelKayitlar();
        // Only code 99 carries a message from the service, which the snack bar shows followed by a
        // second line.
        o.servis->sonucVer(kayitYolu, kod, QVariant(), kod == 99 ? L("Kart kilitli") : QString());
        TupKimlikKartiYonetimPageState s(kart());
        // There is no page here, so the test loads the state itself. The save has to pass the
        // missing field check before it can meet the scripted answer, which is why the local rows
        // are inserted first.
        s.yukle();
        QSignalSpy kaydedildi(&s, &TupKimlikKartiYonetimPageState::kartKaydedildi);
        // Stands for a value typed by the user; it must still be in the state after the refusal.
        s.kart.insert("SERI_NO_ENT", "YENI");
        bekle(s.kaydet());
        QVERIFY(snackMetni().contains(mesaj));
        QCOMPARE(kaydedildi.size(), 0);
        QCOMPARE(s.kart.value("SERI_NO_ENT").toString(), QString("YENI"));
        QCOMPARE(o.servis->isteklerYolu(indirmeYolu).size(), 0);
    }

    // An existing card keeps its extra barcode even for a user who cannot see the field;
    // a stored card starts the download, comes back to the caller and may print its label.
    void kayitBasarili()
    {
        OrviaOrtami o;
        yerelKayitlar();
        o.servis->sonucVer(kayitYolu, 1, QVariantMap { { "ID", 44 }, { "SERI_NO", "S44" } });
        TupKimlikKartiYonetimPage sayfa(kart());
        auto &s = sayfa.state();
        // The page loads by itself and may finish later, so the test waits until the card's ids
        // have become whole records before it reads their names or saves.
        QTRY_COMPARE(s.secilenTur.value("LOGICALREF").toLongLong(), qint64(7));
        QCOMPARE(s.secilenSahip.value("DEFINITION_").toString(), L("Sahip AŞ"));
        QCOMPARE(s.secilenFirma.value("DEFINITION_").toString(), L("Üretici AŞ"));
        // The field is hidden because no permission was granted. The sent card must still hold
        // EK-1, otherwise a save by this user would wipe the barcode.
        QVERIFY(!sayfa.findChild<QWidget *>("EK_BARKOD"));
        QList<QPair<QString, QVariantMap>> acilan;
        // Swaps the page opener for a recorder, so no real page is built. It holds acilan by
        // reference, so no page may be opened through it once this test has returned.
        SayfaKayitlari::acici() = [&acilan](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << qMakePair(sinif, a);
            co_return QVariant();
        };
        QSignalSpy kaydedildi(&sayfa, &TupKimlikKartiYonetimPage::kartKaydedildi);
        KwBetik betik;
        // The answer is set before the save, because kaydet() waits for the print question before
        // it finishes.
        betik.onay(true);
        bekle(s.kaydet());
        const QVariantMap g = gonderilen(*o.servis);
        QCOMPARE(g.value("EK_BARKOD").toString(), QString("EK-1"));
        QCOMPARE(g.value("TUP_STOK_ID").toLongLong(), qint64(7));
        QCOMPARE(g.value("TUP_SAHIBI_ID").toLongLong(), qint64(42));
        QCOMPARE(g.value("URETICI_FIRMA_ID").toLongLong(), qint64(43));
        // The time stamp is sent with a new card only; yeniKartKaydi() checks the other side.
        QVERIFY(!g.contains("ISLEM_TARIHI"));
        QCOMPARE(kaydedildi.size(), 1);
        QCOMPARE(kaydedildi.first().first().toMap().value("EK_BARKOD").toString(), QString("EK-1"));
        QCOMPARE(betik.sorulanlar, QStringList { L("showAlert: İşlem başarılı.") });
        QCOMPARE(acilan.size(), 1);
        QCOMPARE(acilan.first().first, QString("BarkodYazdirPage"));
        QCOMPARE(acilan.first().second.value("kart").toMap().value("ID").toLongLong(), qint64(44));
        // The download is started by the save but not awaited by it, so its request may show up a
        // little later.
        QTRY_COMPARE(o.servis->isteklerYolu(indirmeYolu).size(), 1);
    }

    // A new card carries who made it and when; saved again it is sent as new again.
    void yeniKartKaydi()
    {
        OrviaOrtami o;
        o.servis->sonucVer(kayitYolu, 1, QVariantMap { { "ID", 90 } });
        TupKimlikKartiYonetimPageState s(std::nullopt);
        s.secilenTur = { { "LOGICALREF", 7 }, { "NAME", "OKSİJEN" } };
        s.secilenSahip = { { "LOGICALREF", 42 }, { "DEFINITION_", "Sahip" } };
        bekle(s.kaydet());
        // The first answer returned ID 90, yet this second save must again send -1 and not 90.
        bekle(s.kaydet());
        const auto istekler = o.servis->isteklerYolu(kayitYolu);
        QCOMPARE(istekler.size(), 2);
        for (const auto &i : istekler) {
            const QVariantMap g = KavJson::parse(i.form.value("tkk").toUtf8()).toMap();
            QCOMPARE(g.value("ID").toLongLong(), qint64(-1));
            QCOMPARE(g.value("ISLEMI_YAPAN_KULLANICI_ID").toLongLong(), qint64(5));
            // The firm is optional: left unchosen, it goes out as -1 and does not stop the save.
            QCOMPARE(g.value("URETICI_FIRMA_ID").toLongLong(), qint64(-1));
            QVERIFY(KavTarih::oku(g.value("ISLEM_TARIHI").toString()));
        }
    }

    // Save pressed twice while the first request is held: one card is sent, and the
    // button is back after the refusal.
    void ikinciBasisTekKayit()
    {
        OrviaOrtami o;
        o.servis->sonucVer(kayitYolu, 0);
        o.servis->yavasGecikmeMs = 300;
        int kayitlar = 0;
        // The counter moves only for requests to the save path, since && stops early for others.
        // The first save finds 0 and is held for 300 ms; a second would find 1 and be answered at
        // once.
        o.servis->arizaSecici = [&](const FakeService::Istek &i) {
            return i.path == kayitYolu && kayitlar++ == 0 ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        TupKimlikKartiYonetimPage sayfa;
        sayfa.state().secilenTur = { { "LOGICALREF", 7 } };
        sayfa.state().secilenSahip = { { "LOGICALREF", 42 } };
        auto *buton = sayfa.findChild<QToolButton *>("kaydetButonu");
        QVERIFY(buton);
        buton->click();
        // No event loop runs between the two clicks, so this one lands while the first save is
        // still waiting.
        buton->click();
        QTRY_VERIFY(snackMetni().join('|').startsWith(L("Uyarı|İşlem sırasında bir hata oluştu!\n")));
        QTRY_VERIFY(buton->isEnabled());
        // a second request, had it gone, would be answered by now
        QTest::qWait(450);
        QCOMPARE(o.servis->isteklerYolu(kayitYolu).size(), 1);
        // The selector refers to the local counter, which is destroyed before the service, so it
        // is removed while both still exist.
        o.servis->arizaSecici = {};
    }

    // A page closed during the save takes no answer and asks nothing.
    // Back from a card with something typed or chosen asks first; an untouched card, or one
    // just saved, leaves at once.
    void kaydedilmemisSorulur()
    {
        OrviaOrtami o;
        yerelKayitlar();
        o.servis->sonucVer(kayitYolu, 1, QVariantMap { { "ID", 44 } });
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        nav.push(new QWidget, "/");
        yigin.show();
        KwBetik betik;
        {
            auto *p = new TupKimlikKartiYonetimPage(kart());
            nav.push(p, "/TupKimlikKartiYonetimPage");
            // Lets the page finish loading, so that going back is tested on a fully loaded and
            // untouched card.
            QTest::qWait(50);
            bekle(nav.geri());
            QVERIFY(betik.sorulanlar.isEmpty());
            QCOMPARE(nav.derinlik(), 1);
        }
        // The navigator takes the page over and may delete it on the way back; a QPointer turns
        // null then instead of dangling.
        QPointer<TupKimlikKartiYonetimPage> p = new TupKimlikKartiYonetimPage(kart());
        nav.push(p, "/TupKimlikKartiYonetimPage");
        QTest::qWait(50);
        // Changes the owner from 42 to 43 without any typing, so a choice alone must count as
        // unsaved.
        p->state().secilenSahip = { { "LOGICALREF", 43 } };
        // The refusal keeps the page open: the depth stays 2 where the untouched card fell back to
        // 1.
        betik.onay(false);
        bekle(nav.geri());
        QCOMPARE(betik.sorulanlar.size(), 1);
        QCOMPARE(nav.derinlik(), 2);
        // saved: nothing is left to lose
        p->state().yazdirSor = []() -> QCoro::Task<bool> { co_return false; };
        bekle(p->state().kaydet());
        QVERIFY(!p->state().kaydedilmemisVar());
        // Drops the earlier question, so that the list shows only what the second way back asks.
        betik.sorulanlar.clear();
        bekle(nav.geri());
        QVERIFY(betik.sorulanlar.isEmpty());
        QCOMPARE(nav.derinlik(), 1);
    }

    void kayittaKapanir()
    {
        OrviaOrtami o;
        o.servis->sonucVer(kayitYolu, 1, QVariantMap { { "ID", 90 } });
        o.servis->yavasGecikmeMs = 300;
        // Holds the next request for the 300 ms set above, which leaves time to delete the state
        // in between.
        o.servis->arizaEkle(FakeService::Ariza::Yavas);
        auto *s = new TupKimlikKartiYonetimPageState(std::nullopt);
        s->secilenTur = { { "LOGICALREF", 7 } };
        s->secilenSahip = { { "LOGICALREF", 42 } };
        bool soruldu = false;
        s->yazdirSor = [&soruldu]() -> QCoro::Task<bool> {
            soruldu = true;
            co_return false;
        };
        // Not awaited on purpose: the test has to go on and delete the state while the save is
        // still running.
        s->kaydet();
        QTRY_COMPARE(o.servis->isteklerYolu(kayitYolu).size(), 1);
        delete s;
        // 600 ms is well past the 300 ms delay, so the answer arrives after the state is gone. The
        // print question would be the next step of a successful save, so it must not be asked.
        QTest::qWait(600);
        QVERIFY(!soruldu);
    }
};

// Puts the class in the test registry. The moc include after it is needed because a class with
// Q_OBJECT is declared in a .cpp file.
KAV_TEST(TupKimlikKartiYonetimTest)
#include "tst_TupKimlikKartiYonetimTest.moc"
