/*
 * Checks the screen where scanned cylinders are converted to another type or handed to a new
 * owner; the mode decides which path is posted to and which reference is required. Cylinders enter
 * through detayEkle, which checks warehouse and status and saves the selection, and leave through
 * donusturDegistir, which asks and then posts the list. Success clears the list and its saved copy
 * and downloads the changed cards; failure keeps both. The user and the service's answers are set
 * before the state is used. KwBetik scripts the answers to dialogs, and SayfaKayitlari::acici
 * stands in for opening picker pages.
 */
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwAppBar.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "OrviaOrtami.h"
#include "TupKimlikKartiDonusumDegisimPage.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// One path per mode, so a test can also show that the other mode's path received nothing.
const QString donusumYolu = QStringLiteral("/api/TupKimlikKarti/TupDonusumIslemi");
const QString degisimYolu = QStringLiteral("/api/TupKimlikKarti/TupSahibiDegistir");
const QString anahtar = QStringLiteral("donusumDetayJson");
// Both paths are called after a successful operation, so uygula has to prepare an answer for each.
const QString kartYolu = QStringLiteral("/api/TupKimlikKarti/TupKimlikKartlari");
const QString kartOnayYolu = QStringLiteral("/api/TupKimlikKarti/TkkTbxOperations");

using Mod = TupKimlikKartiDonusumDegisimPageEnum;

// The defaults describe a card that detayEkle accepts for the user of depolu(): warehouse 7 on
// both sides and status 4. Tests override only the value that should cause a refusal.
QVariantMap kart(qint64 id, const char *seri, qint64 depo = 7, qint64 durum = 4)
{
    return { { "ID", id }, { "SERI_NO", L(seri) }, { "TUP_STOK_ADI", "OKSİJEN 10L" }, { "SON_DURUM_DEPO_ID", depo },
        { "HAREKET_DURUM_ID", durum }, { "SON_DURUM_DEPO", "MERKEZ" } };
}

// The signed-in user with warehouse 7, or none.
void depolu(const QVariant &depo = 7)
{
    // An invalid QVariant leaves WAREHOUSE_REF out of the record altogether, which is not the same
    // as storing 0.
    QVariantMap p { { "ID", 5 }, { "AUTH_ID", 1 } };
    if (depo.isValid())
        p.insert("WAREHOUSE_REF", depo);
    // The check in detayEkle depends on this record, so depolu() has to run before the first
    // cylinder is added.
    KavLocalStorage().setLocalStorageString(QStringLiteral("personel"), QString::fromUtf8(KavJson::yaz(p)));
}

QVariantMap kayitli()
{
    return KavLocalStorage().getLocalStorageJson().toMap();
}

QStringList snackMetni()
{
    // With no bar on screen this gives an empty list, so a contains() check fails normally instead
    // of following a null pointer.
    return KwSnackBar::gorunen() ? KwTest::metinler(KwSnackBar::gorunen()) : QStringList();
}

} // namespace

// Own-warehouse cylinders converted to another type or given a new owner.
class TupKimlikKartiDonusumDegisimTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The expected messages are Turkish literals, so the language must be loaded before any of the
    // tests compares texts.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    // Each row pairs the user's warehouse with a card and gives the number of rows added and the
    // warning expected; an empty warning means no dialog at all.
    void ekleme_data()
    {
        QTest::addColumn<QVariant>("kullaniciDepo");
        QTest::addColumn<QVariantMap>("tup");
        QTest::addColumn<int>("eklenen");
        QTest::addColumn<QString>("uyari");
        QTest::newRow("deposunda") << QVariant(7) << kart(1, "S1") << 1 << QString();
        QTest::newRow("baska depoda") << QVariant(7) << kart(1, "S1", 8) << 0
                                      << L("Sadece deponuzda ki tüplere bu işlemi uygulayabilirsiniz.");
        // Warehouse 7 matches the user here, yet status 9 is refused, and with the customer text
        // rather than the warehouse text. The next row shows the same for status 8.
        QTest::newRow("muste rideki 9 deposunda olsa da") << QVariant(7) << kart(1, "S1", 7, 9) << 0
                                                          << L("Müşterideki tüplere bu işlemi uygulayamazsınız.");
        QTest::newRow("musterideki 8") << QVariant(7) << kart(1, "S1", 7, 8) << 0
                                       << L("Müşterideki tüplere bu işlemi uygulayamazsınız.");
        // A user without a warehouse is treated like warehouse 0: a card in 0 is accepted, while
        // the next row's card in 7 is refused.
        QTest::newRow("deposuz kullanici sifir depo") << QVariant() << kart(1, "S1", 0) << 1 << QString();
        QTest::newRow("deposuz kullanici baska depo") << QVariant() << kart(1, "S1", 7) << 0
                                                      << L("Sadece deponuzda ki tüplere bu işlemi uygulayabilirsiniz.");
    }
    void ekleme()
    {
        QFETCH(QVariant, kullaniciDepo);
        QFETCH(QVariantMap, tup);
        QFETCH(int, eklenen);
        QFETCH(QString, uyari);
        OrviaOrtami o;
        depolu(kullaniciDepo);
        KwBetik betik;
        betik.onay(true);
        TupKimlikKartiDonusumDegisimPageState s(Mod::donusum);
        s.detayEkle(tup);
        QCOMPARE(s.tupler.size(), eklenen);
        // The script records the title of each dialog, so this shows both that a refusal alerts
        // exactly once and that an accepted card raises nothing.
        QCOMPARE(betik.sorulanlar, uyari.isEmpty() ? QStringList() : QStringList { L("showAlert: Uyarı") });
        // every attempt writes the selection
        QCOMPARE(kayitli().value("detaylar").toList().size(), eklenen);
        // No target type was chosen in this test, and the saved selection then carries -1 as its
        // reference.
        QCOMPARE(kayitli().value("tupStok").toMap().value("LOGICALREF").toLongLong(), qint64(-1));
    }

    // The same cylinder scanned twice stays one row, without a word.
    void ikiKezTaranir()
    {
        OrviaOrtami o;
        depolu();
        OrviaOrtami::kartEkle(kart(11, "S11"));
        TupKimlikKartiDonusumDegisimPageState s(Mod::donusum);
        KwBetik betik;
        for (int i = 0; i < 2; ++i) {
            // The search empties its own field, so the serial has to be entered again for the
            // second scan.
            s.aramaMetni = L("S11");
            bekle(s.tupKimlikKartiAra());
        }
        QCOMPARE(s.tupler.size(), 1);
        QCOMPARE(betik.sorulanlar, QStringList());
        QVERIFY(s.aramaMetni.isEmpty());
    }

    // Three cylinders left in one mode come back in the other, with both references.
    void digerModdaGeriGelir()
    {
        OrviaOrtami o;
        depolu();
        {
            // The block destroys the first page before the second is built, so what the second one
            // shows can only come from the saved selection.
            TupKimlikKartiDonusumDegisimPage sayfa(Mod::donusum);
            // Replaces the page opener, so that the picker answers at once with a stock record. It
            // is replaced again below, because the owner picker must return a record with
            // DEFINITION_ instead of NAME.
            SayfaKayitlari::acici() = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
                co_return QVariantMap { { "LOGICALREF", 42 }, { "NAME", "ARGON 20L" } };
            };
            bekle(sayfa.state().referansTupStokSec());
            SayfaKayitlari::acici() = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
                co_return QVariantMap { { "LOGICALREF", 77 }, { "DEFINITION_", "YENİ SAHİP" } };
            };
            bekle(sayfa.state().referansTupSahibiSec());
            for (int i = 1; i <= 3; ++i)
                sayfa.state().detayEkle(kart(i, qPrintable(QStringLiteral("S%1").arg(i))));
        }
        // The page restores the selection while it is being constructed; no call to
        // donusumDetayGetir is needed here, unlike for the bare state further down.
        TupKimlikKartiDonusumDegisimPage sayfa(Mod::degisim);
        QCOMPARE(sayfa.state().tupler.size(), 3);
        QCOMPARE(sayfa.state().hedefTur.value("LOGICALREF").toLongLong(), qint64(42));
        QCOMPARE(sayfa.state().yeniSahip.value("LOGICALREF").toLongLong(), qint64(77));
        // In this mode the label shows the owner's DEFINITION_, although the cylinder type 42 was
        // restored as well.
        QCOMPARE(sayfa.findChild<QLabel *>("referansAdi")->text(), L("YENİ SAHİP"));
        QCOMPARE(sayfa.findChildren<QWidget *>("tupSatiri").size(), 3);
        QCOMPARE(sayfa.findChildren<QLabel *>("tupBasligi").first()->text(), L("(S1)  | OKSİJEN 10L"));

        // a removed cylinder stays removed at the next opening
        sayfa.state().detaySil(1);
        // A state without a page does not load by itself, so donusumDetayGetir is called by hand.
        // Of S1, S2 and S3 two remain, with S3 still last.
        TupKimlikKartiDonusumDegisimPageState yeniden(Mod::donusum);
        yeniden.donusumDetayGetir();
        QCOMPARE(yeniden.tupler.size(), 2);
        QCOMPARE(yeniden.tupler.last().value("SERI_NO").toString(), L("S3"));
    }

    // The title and the reference's hint read in the language of the opening, also over a
    // selection saved in another language.
    void metinlerDilde_data()
    {
        // QTest turns the plain literals in the rows into QString from UTF-8, so they fit these
        // columns.
        QTest::addColumn<QString>("dil");
        QTest::addColumn<int>("mod");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("ipucu");
        QTest::newRow("conversion, Turkish") << "tr" << int(Mod::donusum) << "Tüp Dönüşüm" << "Seçmek için tıklayınız..";
        QTest::newRow("owner change, Turkish") << "tr" << int(Mod::degisim) << "Tüp Değişim" << "Seçmek için tıklayınız..";
        QTest::newRow("conversion, English") << "en" << int(Mod::donusum) << "Cylinder Conversion" << "Click to select..";
    }
    void metinlerDilde()
    {
        QFETCH(QString, dil);
        QFETCH(int, mod);
        OrviaOrtami o;
        depolu();
        // left with a cylinder in the other language
        QVERIFY(Static::dilDosyasiYukle(dil == L("tr") ? L("en") : L("tr")));
        {
            // This first page lives only long enough to save a selection under the other language;
            // the page under test then has to restore it.
            TupKimlikKartiDonusumDegisimPage sayfa { Mod(mod) };
            sayfa.state().detayEkle(kart(1, "S1"));
        }
        QVERIFY(Static::dilDosyasiYukle(dil));
        TupKimlikKartiDonusumDegisimPage sayfa { Mod(mod) };
        // Turkish is put back before the comparisons, because a failing QCOMPARE leaves the
        // function at once and later tests would run in the wrong language. The page keeps the
        // texts it took when it was built.
        Static::dilDosyasiYukle(QStringLiteral("tr"));
        QCOMPARE(sayfa.state().tupler.size(), 1);
        QTEST(sayfa.findChild<KwAppBar *>()->baslikEtiketi()->text(), "baslik");
        QTEST(sayfa.findChild<QLabel *>("referansAdi")->text(), "ipucu");
    }

    // Code 1 is the success answer; 0 and 99 both have to end in the failure branch, whichever
    // mode is used.
    void uygula_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<int>("kod");
        QTest::newRow("donusum basarili") << int(Mod::donusum) << 1;
        QTest::newRow("degisim basarili") << int(Mod::degisim) << 1;
        QTest::newRow("donusum reddedildi") << int(Mod::donusum) << 0;
        QTest::newRow("degisim ulasilamadi") << int(Mod::degisim) << 99;
    }
    void uygula()
    {
        QFETCH(int, mod);
        QFETCH(int, kod);
        OrviaOrtami o;
        depolu();
        const bool donusum = Mod(mod) == Mod::donusum;
        const QString yol = donusum ? donusumYolu : degisimYolu;
        // Only the path of the tested mode gets the prepared result code.
        o.servis->sonucVer(yol, kod);
        // what the card download hands back once the service has changed S1
        OrviaOrtami::kartEkle(kart(1, "S1"));
        QVariantMap degisen = kart(1, "S1");
        // Just the field of the tested mode changes: type 42 for a conversion, owner 77 for a
        // change of owner. The local copy of S1 added above has neither, so finding the value
        // later proves that the download was stored.
        degisen.insert(donusum ? "TUP_STOK_ID" : "TUP_SAHIBI_ID", donusum ? 42 : 77);
        degisen.insert("IS_SYNC", 1);
        o.servis->sonucVer(kartYolu, 1,
            QVariantMap { { "SP_TKK_LIST_NON_INTEGRATION", QVariantList() },
                { "SP_TKK_LIST_UPDATED", QVariantList { degisen } } });
        o.servis->sonucVer(kartOnayYolu, 1);
        TupKimlikKartiDonusumDegisimPageState s { Mod(mod) };
        // Both references are filled in on purpose, so the posted id shows that the mode, and not
        // merely what is present, selects one of them.
        s.hedefTur = { { "LOGICALREF", 42 }, { "NAME", "ARGON" } };
        s.yeniSahip = { { "LOGICALREF", 77 }, { "DEFINITION_", "SAHİP" } };
        s.detayEkle(kart(1, "S1"));
        s.detayEkle(kart(2, "S2"));
        KwBetik betik;
        // The yes answers the question that donusturDegistir asks before it sends anything.
        betik.onay(true);
        bekle(s.donusturDegistir());
        QCOMPARE(o.servis->isteklerYolu(donusum ? degisimYolu : donusumYolu).size(), 0);
        const auto form = o.servis->isteklerYolu(yol).first().form;
        const QString id = donusum ? L("42") : L("77");
        // The service receives the chosen id in both fields, whatever the mode: 42 twice for a
        // conversion, 77 twice for a change of owner.
        QCOMPARE(form.value("tup_stok_id"), id);
        QCOMPARE(form.value("tupSahibiId"), id);
        // The cylinders travel as JSON text inside one form field, in the order in which they were
        // scanned.
        const QVariantList l = KavJson::parse(form.value("tkk_listesi").toUtf8()).toList();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.last().toMap().value("SERI_NO").toString(), L("S2"));
        if (kod == 1) {
            QVERIFY(snackMetni().contains(L("İşlem başarılı")));
            QVERIFY(s.tupler.isEmpty());
            QVERIFY(kayitli().isEmpty());
            // the changed cards are downloaded at once: the local card shows the new type or owner
            const QVariantMap yerel = BllTupKimlikKarti()
                                          .getAllWithSpecificQuery(QStringLiteral("SERI_NO = ?"), { L("S1") }, false)
                                          .value(0);
            // value(0) on an empty result gives an empty map, so a missing card reads as 0 and
            // fails the comparison instead of reading out of range.
            QCOMPARE(yerel.value(donusum ? "TUP_STOK_ID" : "TUP_SAHIBI_ID").toLongLong(), donusum ? 42 : 77);
            QCOMPARE(o.servis->isteklerYolu(kartOnayYolu).size(), 1);
        } else {
            // a failed operation keeps what was scanned, on the screen and in the store
            QVERIFY(snackMetni().contains(L("Bir hata oluştu")));
            QCOMPARE(s.tupler.size(), 2);
            QCOMPARE(kayitli().value("detaylar").toList().size(), 2);
        }
    }

    // Nothing is sent on no, without cylinders, or with only the other mode's reference; a
    // refusal says what is missing, the answer no says nothing.
    void gonderilmez_data()
    {
        // evet is the answer to the question, tupVar adds one cylinder, and digerReferans fills in
        // only the reference that belongs to the other mode.
        QTest::addColumn<int>("mod");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<bool>("tupVar");
        QTest::addColumn<bool>("digerReferans");
        QTest::addColumn<QString>("uyari");
        // Everything needed is present here, so the answer no is the only thing that stops the
        // posting.
        QTest::newRow("hayir") << int(Mod::donusum) << false << true << false << QString();
        QTest::newRow("tup yok") << int(Mod::donusum) << true << false << false << L("İşlem için tüp ekleyiniz.");
        QTest::newRow("yalniz diger modun referansi")
            << int(Mod::donusum) << true << true << true << L("Dönüştürülecek tüp türünü seçiniz.");
        QTest::newRow("degisimde sahip yok")
            << int(Mod::degisim) << true << true << true << L("Yeni tüp sahibini seçiniz.");
    }
    void gonderilmez()
    {
        QFETCH(int, mod);
        QFETCH(bool, evet);
        QFETCH(bool, tupVar);
        QFETCH(bool, digerReferans);
        QFETCH(QString, uyari);
        OrviaOrtami o;
        depolu();
        TupKimlikKartiDonusumDegisimPageState s { Mod(mod) };
        // the reference of this mode, or only the other one's
        const QVariantMap tur { { "LOGICALREF", 42 }, { "NAME", "ARGON" } };
        const QVariantMap sahip { { "LOGICALREF", 77 }, { "DEFINITION_", "SAHİP" } };
        // Works as an exclusive or: conversion with its own reference sets the type, conversion
        // with the other one sets the owner, and for a change of owner it is the reverse.
        if ((Mod(mod) == Mod::donusum) != digerReferans)
            s.hedefTur = tur;
        else
            s.yeniSahip = sahip;
        if (tupVar)
            s.detayEkle(kart(1, "S1"));
        KwBetik betik;
        betik.onay(evet);
        bekle(s.donusturDegistir());
        QCOMPARE(o.servis->isteklerYolu(donusumYolu).size(), 0);
        QCOMPARE(o.servis->isteklerYolu(degisimYolu).size(), 0);
        QCOMPARE(s.tupler.size(), tupVar ? 1 : 0);
        // the scanned list survives the answer no
        QCOMPARE(kayitli().value("detaylar").toList().size(), tupVar ? 1 : 0);
        // The texts are collected first and each dialog is closed as it is read, so that no open
        // dialog carries over into the next data row.
        QStringList acik;
        for (QDialog *d : KwTest::acikDiyaloglar()) {
            acik << KwTest::metinler(d);
            d->done(QDialog::Rejected);
        }
        // The answer no must leave no dialog open; for a refusal the expected text has to be among
        // those found, and a failure prints all of them.
        if (uyari.isEmpty())
            QCOMPARE(acik, QStringList());
        else
            QVERIFY2(acik.contains(uyari), qPrintable(acik.join(L(" | "))));
    }

    // Several matches open the card picker; its choice is added, closing it adds nothing.
    void secici()
    {
        OrviaOrtami o;
        depolu();
        // one serial on two cards: both match
        OrviaOrtami::kartEkle(kart(21, "AB"));
        OrviaOrtami::kartEkle(kart(22, "AB"));
        int acilis = 0;
        // Invalid at first, which stands for a picker closed without a choice; the opener returns
        // whatever this holds at the time of the call.
        QVariant cevap;
        QVariantList sunulan;
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            ++acilis;
            // A wrong page or mode leaves sunulan empty, so the comparison of the offered ids
            // fails.
            if (sinif != L("TupKimlikKartlariPage") || a.value("mod").toInt() != 1)
                co_return QVariant();
            sunulan = a.value("onYuklenenler").toList();
            co_return cevap;
        };
        TupKimlikKartiDonusumDegisimPageState s(Mod::donusum);
        s.aramaMetni = L("AB");
        bekle(s.tupKimlikKartiAra());
        QCOMPARE(acilis, 1);
        // the picker offers the two matches, not an empty list
        QStringList idler;
        for (const QVariant &v : std::as_const(sunulan))
            idler << v.toMap().value("ID").toString();
        QCOMPARE(idler, (QStringList { "21", "22" }));
        QCOMPARE(s.tupler.size(), 0);
        // The second search is answered with card 22, so one row appears where the closed picker
        // had added none.
        cevap = kart(22, "AB");
        s.aramaMetni = L("AB");
        bekle(s.tupKimlikKartiAra());
        QCOMPARE(s.tupler.size(), 1);
        // A serial without a match must not open the picker, so the counter stays at 2.
        s.aramaMetni = L("YOK");
        bekle(s.tupKimlikKartiAra());
        QCOMPARE(acilis, 2);
    }

    void beklerkenKapanir()
    {
        OrviaOrtami o;
        depolu();
        // The delay of 300 ms keeps the answer pending long enough to delete the page in between.
        o.servis->arizaEkle(FakeService::Ariza::Yavas);
        o.servis->yavasGecikmeMs = 300;
        o.servis->sonucVer(donusumYolu, 1);
        auto *sayfa = new TupKimlikKartiDonusumDegisimPage(Mod::donusum);
        sayfa->state().hedefTur = { { "LOGICALREF", 42 } };
        sayfa->state().detayEkle(kart(1, "S1"));
        KwBetik betik;
        betik.onay(true);
        // The returned task is not awaited; QCoro starts it right away, and the event loop in the
        // next line carries it on until the request is out.
        sayfa->state().donusturDegistir();
        QTRY_COMPARE(o.servis->isteklerYolu(donusumYolu).size(), 1);
        // The page and its state go away while the answer is still on its way, so clearing the
        // saved selection must not depend on either of them.
        delete sayfa;
        // done on the service: the list must not come back at the next opening
        QTRY_VERIFY_WITH_TIMEOUT(kayitli().isEmpty(), 10000);
    }
};

// Q_OBJECT in a source file needs its generated moc file included after the class, otherwise the
// meta-object code is missing at link time.
KAV_TEST(TupKimlikKartiDonusumDegisimTest)
#include "tst_TupKimlikKartiDonusumDegisimTest.moc"
