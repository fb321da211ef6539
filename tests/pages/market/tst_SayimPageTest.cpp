/*
 * Checks the counting page: a typed, scanned or scale barcode goes through stokAra(), the item
 * found waits in urun with its quantity, and kaydet() sends it as one count. When several items
 * are found, a selection page opens and the chosen ones are sent together. Most tests drive the
 * state alone with a plain widget as its context; those about fields, keys and going back build
 * the real page. The fake service, the scripted answers and the queued page results must be set
 * before the call that uses them. The scale settings and the language are shared by the process
 * and have to be restored after a test changes them.
 */
#include "DosyaKonumlari.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwTestYardimcisi.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwSearchBar.h"
#include "SayimPage.h"
#include "SayimPageState.h"
#include "SahteBarkodTarayici.h"
#include "SayimTestOrtami.h"

#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QScopeGuard>
#include <QTest>

namespace {

// Makes an item with both unit factors at 1, so its quantity is sent unchanged unless ek says
// otherwise. The keys in ek are inserted last and replace the defaults.
QVariantMap kalem(qint64 ref, const QString &ad, QVariantMap ek = {})
{
    QVariantMap k { { "LOGICALREF", ref }, { "NAME", ad }, { "CODE", QString("K" + QString::number(ref)) },
        { "ITEMUNIT_CONVFACT1", 1 }, { "ITEMUNIT_CONVFACT2", 1 } };
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        k.insert(it.key(), it.value());
    return k;
}

// The search answer holds each item under STOK_KARTI, not as a bare row.
QVariantList bulunan(const QList<QVariantMap> &kalemler)
{
    QVariantList l;
    for (const QVariantMap &k : kalemler)
        l << QVariantMap { { "STOK_KARTI", k } };
    return l;
}

const char *const aramaYolu = "/Malzeme/OnlineStokAra";
const char *const kayitYolu = "/Malzeme/SayimKaydiEkle";

} // namespace

class SayimPageTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<SayimTestOrtami> m_o;
    std::unique_ptr<QWidget> m_baglam;

    // Whatever text is searched, the default answer is the one item 1234 "Vida". Its stock is 4.5
    // in warehouse 1 and 7 in warehouse 2. Tests replace single answers afterwards, so a test that
    // calls this again must do so before setting its own.
    void ortam(const QString &depolar = "[]", qint64 kendiDepo = -1)
    {
        m_o.reset();
        m_o = std::make_unique<SayimTestOrtami>(depolar, kendiDepo);
        m_o->servis->sonucVer(SayimTestOrtami::api(aramaYolu), 1, bulunan({ kalem(1234, "Vida") }));
        m_o->servis->sonucVer(SayimTestOrtami::api(kayitYolu), 1);
        m_o->servis->sonucVer(SayimTestOrtami::api("/Malzeme/StokDepoDurum"), 1,
            QVariantList { QVariantMap { { "WAREHOUSE_NUMBER", 1 }, { "AMOUNT", 4.5 } },
                QVariantMap { { "WAREHOUSE_NUMBER", 2 }, { "AMOUNT", 7.0 } } });
        m_o->servis->sonucVer(SayimTestOrtami::api("/Malzeme/SayimListesiUrunBazli"), 1, QVariantList());
    }
    // Needs at least one recorded search, as last() is not allowed on an empty list.
    QMap<QString, QString> sonArama() const { return m_o->istekler(aramaYolu).last().form; }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        ortam();
        m_baglam = std::make_unique<QWidget>();
        // The settings outlive the test object, so a barcode length left by another test would
        // change how scale codes are read here.
        Static::ayarlarJsonSistem().remove("TERAZI_AYAR");
    }
    void cleanup()
    {
        Static::ayarlarJsonSistem().remove("TERAZI_AYAR");
        m_baglam.reset();
        m_o.reset();
    }

    void teraziBarkodu_data()
    {
        QTest::addColumn<int>("uzunluk");
        QTest::addColumn<QString>("okunan");
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QString>("miktar");
        QTest::addColumn<bool>("hatali");
        // The 13 digits split as 2712345, 01500 and 1: the first seven are searched, the next five
        // are thousandths, 1500 / 1000 = 1.5, and the last digit goes into neither.
        QTest::newRow("weight 1.5 under 27") << 0 << "2712345015001" << "2712345" << "1,5" << false;
        // The weight part is 00000. The item cannot be counted as 0, so the whole code is searched
        // as ordinary text with quantity 1, and an alert tells about it.
        QTest::newRow("weight 0 is a bad barcode") << 0 << "2712345000001" << "2712345000001" << "1" << true;
        // Under 29 the same five digits are whole pieces: 00005 gives 5, not 0.005.
        QTest::newRow("pieces under 29") << 0 << "2912345000051" << "2912345" << "5" << false;
        // One character short of 13, so nothing is split off although the prefix is 27.
        QTest::newRow("12 characters as typed") << 0 << "271234501500" << "271234501500" << "1" << false;
        QTest::newRow("prefix not listed") << 0 << "3012345015001" << "3012345015001" << "1" << false;
        // The code has exactly the configured 10 characters, so a mismatch in length cannot be why
        // it is searched whole; the setting itself is too short for a scale code.
        QTest::newRow("length below 12 reads no scale code") << 10 << "2712345015" << "2712345015" << "1" << false;
    }
    void teraziBarkodu()
    {
        QFETCH(int, uzunluk);
        QFETCH(QString, okunan);
        // A row with 0 leaves the setting out, so the default length is tested there.
        if (uzunluk > 0)
            Static::ayarlarJsonSistem().insert("TERAZI_AYAR", QVariantMap { { "BARKOD_UZUNLUK", uzunluk } });
        SayimPageState s(-1, -1, m_baglam.get());
        bekle(s.stokAra(okunan));
        QTEST(sonArama().value("aranan"), "aranan");
        // The fake finds "Vida" for every text, so an item is expected even after a bad barcode;
        // the rows differ in what was asked and in the quantity.
        QVERIFY(s.urun);
        QTEST(s.miktarMetni, "miktar");
        const QStringList diyaloglar = SayimTestOrtami::diyaloglariKapat();
        QTEST(diyaloglar.contains(Static::getLangData("Hatalı barkod")), "hatali");
    }

    void sayimKaydi_data()
    {
        QTest::addColumn<QVariantMap>("urun");
        QTest::addColumn<QString>("miktar");
        QTest::addColumn<QString>("varyant");
        // 2 boxes with a factor of 12 make 24 pieces. The quantity is sent with a point and at
        // least one decimal, hence "24.0".
        QTest::newRow("2 boxes of 12") << kalem(5, "A", { { "ITEMUNIT_CONVFACT2", 12 }, { "AMOUNT", 2 } }) << "24.0"
                                       << "0";
        QTest::newRow("1.5 at 1/1") << kalem(5, "A", { { "AMOUNT", 1.5 } }) << "1.5" << "0";
        // AMOUNT is absent and counts as 1. VARIANTREF goes out as varyantId, which is "0" when
        // the item has none.
        QTest::newRow("no quantity counts 1") << kalem(5, "A", { { "VARIANTREF", 9 } }) << "1.0" << "9";
        // The 0 is taken as 1, so the result is the same 24.0 as with the factors 1 and 12.
        QTest::newRow("zero first factor read as 1")
            << kalem(5, "A", { { "ITEMUNIT_CONVFACT1", 0 }, { "ITEMUNIT_CONVFACT2", 12 }, { "AMOUNT", 2 } }) << "24.0"
            << "0";
        QTest::newRow("missing factors read as 1")
            << QVariantMap { { "LOGICALREF", 5 }, { "AMOUNT", 3 } } << "3.0" << "0";
        // A count below zero keeps its sign and is neither refused nor cut to 0.
        QTest::newRow("negative count") << kalem(5, "A", { { "AMOUNT", -2.5 } }) << "-2.5" << "0";
    }
    void sayimKaydi()
    {
        QFETCH(QVariantMap, urun);
        // Builds the form only and sends nothing, so the mapping can be checked alone: the
        // warehouse's NR becomes depoNr and the last argument becomes clientId.
        const KavHttp::Form f
            = SayimPageState::sayimKaydi(urun, { { "NR", 2 }, { "NAME", "Şube" } }, "raf 3", QVariant(7));
        QTEST(f.value("miktar"), "miktar");
        QTEST(f.value("varyantId"), "varyant");
        QCOMPARE(f.value("clientId"), QString("7"));
        QCOMPARE(f.value("stockRef"), QString("5"));
        QCOMPARE(f.value("depoNr"), QString("2"));
        QCOMPARE(f.value("aciklama"), QString("raf 3"));
    }

    void acilistakiUrun_data()
    {
        QTest::addColumn<qint64>("ref");
        QTest::addColumn<int>("acilisAramasi");
        QTest::addColumn<QString>("stokId");
        // A real reference makes the page search once on opening, by stok_id with an empty text,
        // and later searches still carry that reference. With 0 or -1 nothing is searched on
        // opening and later searches send -1.
        QTest::newRow("1234") << qint64(1234) << 1 << "1234";
        QTest::newRow("0") << qint64(0) << 0 << "-1";
        QTest::newRow("-1") << qint64(-1) << 0 << "-1";
    }
    void acilistakiUrun()
    {
        QFETCH(qint64, ref);
        SayimPageState s(ref, -1, m_baglam.get());
        // ac() is not awaited, so the result of its search has to be polled for below.
        s.ac();
        if (ref > 0) {
            QTRY_VERIFY(s.urun.has_value());
            // The item can be there before the search has ended, so the test also waits for the
            // busy flag to drop before it searches again.
            QTRY_VERIFY(!s.aramaMesgul);
        }
        // Has to be read before the next search, which adds one more request.
        QTEST(int(m_o->istekler(aramaYolu).size()), "acilisAramasi");
        if (ref > 0)
            QCOMPARE(sonArama().value("aranan"), QString());
        bekle(s.stokAra(QString("V1")));
        QTEST(sonArama().value("stok_id"), "stokId");
    }

    void depoSecimi_data()
    {
        QTest::addColumn<QString>("yetkili");
        QTest::addColumn<qint64>("kendi");
        QTest::addColumn<qint64>("depoNr");
        QTest::addColumn<QVariant>("radyo");
        QTest::addColumn<qint64>("nr");
        QTest::addColumn<QString>("ad");
        // Warehouse 5 is in the authorised list, so its name is known as well.
        QTest::newRow("one warehouse, the argument's") << "[5]" << qint64(-1) << qint64(5) << QVariant() << qint64(5)
                                                       << "Beş";
        // The argument wins even when it is not in the authorised list, but then there is no name
        // to show.
        QTest::newRow("argument outside the authorised") << "[5]" << qint64(-1) << qint64(9) << QVariant()
                                                         << qint64(9) << "";
        QTest::newRow("the user's own with none authorised") << "[]" << qint64(4) << qint64(-1) << QVariant()
                                                             << qint64(4) << "";
        QTest::newRow("three, the second chosen") << "[1,2]" << qint64(3) << qint64(-1) << QVariant(2) << qint64(2)
                                                  << "Şube";
        // The own warehouse 3 is selected before the question, and closing the question leaves it
        // so.
        QTest::newRow("three, dismissed keeps the preset") << "[1,2]" << qint64(3) << qint64(-1) << QVariant(-1)
                                                           << qint64(3) << "Depo Üç";
    }
    void depoSecimi()
    {
        QFETCH(QString, yetkili);
        QFETCH(qint64, kendi);
        QFETCH(qint64, depoNr);
        QFETCH(QVariant, radyo);
        ortam(yetkili, kendi);
        if (radyo.isValid())
            m_o->betik.radyo(radyo.toInt());
        SayimPageState s(-1, depoNr, m_baglam.get());
        bekle(s.depoSec());
        // Only the rows with several candidates script an answer; in the others any question at
        // all is a failure.
        QCOMPARE(m_o->betik.sorulanlar.size(), radyo.isValid() ? 1 : 0);
        QTEST(s.seciliDepo.value("NR").toLongLong(), "nr");
        QTEST(s.seciliDepo.value("NAME").toString(), "ad");
    }

    void bulunanUrunGosterilir_data()
    {
        QTest::addColumn<qint64>("depo");
        QTest::addColumn<double>("depoMiktari");
        // The stock answer lists warehouses 1 and 2, so the row with number 2 gives 7.0. Warehouse
        // 3 has no row and must read as 0, not as another warehouse's stock.
        QTest::newRow("stock of the selected warehouse") << qint64(2) << 7.0;
        QTest::newRow("warehouse without a row") << qint64(3) << 0.0;
    }
    void bulunanUrunGosterilir()
    {
        QFETCH(qint64, depo);
        // The user's own warehouse becomes the selected one here, as no warehouse is given to the
        // state.
        ortam("[]", depo);
        SayimPageState s(-1, -1, m_baglam.get());
        // Called without an argument, stokAra() takes the text from aramaMetni and empties it once
        // the item is found.
        s.aramaMetni = "V1";
        bekle(s.stokAra());
        QVERIFY(s.urun);
        QCOMPARE(s.urun->value("NAME").toString(), QString("Vida"));
        QCOMPARE(s.miktarMetni, QString("1"));
        QVERIFY(s.aramaMetni.isEmpty());
        QTEST(s.urun->value("DEPO_MIKTAR").toDouble(), "depoMiktari");
        QCOMPARE(m_o->istekler("/Malzeme/StokDepoDurum").last().form.value("stok_id"), QString("1234"));
        QVERIFY(m_o->sesler().isEmpty());
    }

    void bulunmayanUrun()
    {
        m_o->servis->sonucVer(SayimTestOrtami::api(aramaYolu), 1, QVariantList());
        SayimPageState s(-1, -1, m_baglam.get());
        s.aramaMetni = "YOK";
        bekle(s.stokAra());
        QVERIFY(!s.urun);
        // The text is cleared after a miss too, so the next code read does not get appended to the
        // failed one.
        QVERIFY(s.aramaMetni.isEmpty());
        QVERIFY(SayimTestOrtami::snack().contains(Static::getLangData("urun_bulunamadi")));
        QTRY_COMPARE(m_o->sesler(), QStringList { "barkod-hata.mp3" });
    }

    // The same item read again while it waits for its quantity adds what was read; another
    // item replaces it only when the user says so.
    void bekleyenUrunIkinciOkuma_data()
    {
        QTest::addColumn<qint64>("ikinciRef");
        QTest::addColumn<QVariant>("cevap");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("miktar");
        // The waiting quantity 2 plus the 1 just read makes 3, and no question is asked.
        QTest::newRow("same item adds 1") << qint64(1234) << QVariant() << "Vida" << "3";
        QTest::newRow("another item, kept") << qint64(55) << QVariant(false) << "Vida" << "2";
        // The new item starts at its own 1; the 2 entered for the old item is not carried over.
        QTest::newRow("another item, replaced") << qint64(55) << QVariant(true) << "Somun" << "1";
    }
    void bekleyenUrunIkinciOkuma()
    {
        QFETCH(qint64, ikinciRef);
        QFETCH(QVariant, cevap);
        SayimPageState s(-1, -1, m_baglam.get());
        bekle(s.stokAra(QString("V1")));
        // Moves the quantity away from the default 1, so adding (3), keeping (2) and replacing (1)
        // give three different results.
        s.miktarDegisti(2);
        m_o->servis->sonucVer(SayimTestOrtami::api(aramaYolu), 1,
            bulunan({ kalem(ikinciRef, ikinciRef == 1234 ? "Vida" : "Somun") }));
        // Created only now, so its list of questions holds those of the second reading alone.
        KwBetik betik;
        if (cevap.isValid())
            betik.onay(cevap.toBool());
        bekle(s.stokAra(QString("V2")));
        QCOMPARE(betik.sorulanlar.size(), cevap.isValid() ? 1 : 0);
        QVERIFY(s.urun);
        QTEST(s.urun->value("NAME").toString(), "ad");
        QTEST(s.miktarMetni, "miktar");
        // However the second reading ends, nothing is saved by it; the item still waits for
        // kaydet().
        QVERIFY(m_o->istekler(kayitYolu).isEmpty());
    }

    void kaydetSonucu_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<bool>("urunKalir");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("uyari");
        QTest::newRow("taken") << 1 << false << "" << "";
        QTest::newRow("refused") << 0 << true << "Depo kapalı"
                                 << "İşlem sırasında bir hata oluştu!\nDepo kapalı\nHiçbir şey kaydedilmedi.";
    }
    // A refused count is one alert with the service's reason, and goes into the error log.
    void kaydetSonucu()
    {
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        QFETCH(QString, uyari);
        ortam("[]", 2);
        m_o->servis->sonucVer(SayimTestOrtami::api(kayitYolu), kod, QVariant(), mesaj);
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // Taken before the save, so that only files written by this refusal count at the end.
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        SayimPageState s(-1, -1, m_baglam.get());
        bekle(s.stokAra(QString("V1")));
        s.miktarDegisti(3);
        s.aciklamaMetni = "raf";
        // The result tells the caller whether the count was taken: true for code 1, false for the
        // refusal.
        const bool tamam = bekle(s.kaydet());
        QCOMPARE(tamam, kod == 1);
        const auto f = m_o->istekler(kayitYolu).last().form;
        QCOMPARE(f.value("miktar"), QString("3.0"));
        QCOMPARE(f.value("stockRef"), QString("1234"));
        QCOMPARE(f.value("depoNr"), QString("2"));
        QCOMPARE(f.value("clientId"), QString("7"));
        QCOMPARE(f.value("aciklama"), QString("raf"));
        // A refused item stays with its note, so the user can send it again without reading it a
        // second time; a taken one is cleared.
        QTEST(s.urun.has_value(), "urunKalir");
        // Has to come before the dialogs are closed on the next line.
        QCOMPARE(KwTest::acikDiyaloglar().size(), kod == 1 ? 0 : 1);
        const QStringList diyaloglar = SayimTestOrtami::diyaloglariKapat();
        QCOMPARE(diyaloglar.contains(uyari), kod != 1);
        QCOMPARE(SayimTestOrtami::snack().contains(Static::getLangData("islem_basarili")), kod == 1);
        QCOMPARE(s.aciklamaMetni.isEmpty(), kod == 1);
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + (kod == 1 ? 0 : 1));
    }

    // Three items found for one text open the selection page; its result is then confirmed once
    // for all of them, not item by item.
    void seciciIleToplu_data()
    {
        QTest::addColumn<QVariant>("onay");
        QTest::addColumn<int>("istek");
        QTest::newRow("no sends nothing") << QVariant(false) << 0;
        QTest::newRow("yes sends each") << QVariant(true) << 3;
    }
    void seciciIleToplu()
    {
        QFETCH(QVariant, onay);
        const QList<QVariantMap> uc { kalem(1, "A"), kalem(2, "B"), kalem(3, "C") };
        m_o->servis->sonucVer(SayimTestOrtami::api(aramaYolu), 1, bulunan(uc));
        QVariantList secilen;
        for (int i = 0; i < 3; ++i) {
            QVariantMap k = uc.at(i);
            // Quantities 1, 2 and 3 under EKLENEN_MIKTAR, the key the selection page uses; they
            // must come out as "1.0", "2.0" and "3.0" in the requests.
            k.insert("EKLENEN_MIKTAR", i + 1);
            secilen << k;
        }
        // Queued before the search because the selection page is opened, and its result taken,
        // inside stokAra().
        m_o->sayfaCevaplari << QVariant(secilen);
        m_o->betik.onay(onay.toBool());
        SayimPageState s(-1, -1, m_baglam.get());
        bekle(s.stokAra(QString("A")));
        QCOMPARE(m_o->acilanlar.size(), 1);
        const QVariantMap a = m_o->acilanlar.first().argumanlar;
        QCOMPARE(m_o->acilanlar.first().sinif, QString("StokListePage"));
        QCOMPARE(a.value("sayfaModu").toInt(), 1);
        QCOMPARE(a.value("belgeTipi").toInt(), 2);
        QCOMPARE(a.value("cokluUrunSecimi").toBool(), true);
        // The page receives all three items already found, so it can list them without searching
        // again.
        QCOMPARE(a.value("bulunanUrunler").toList().size(), 3);
        QTEST(int(m_o->istekler(kayitYolu).size()), "istek");
        if (onay.toBool()) {
            QStringList miktarlar;
            // The pairs are compared as an ordered list, so the counts must also be sent in the
            // order of the selection.
            for (const auto &i : m_o->istekler(kayitYolu))
                miktarlar << i.form.value("stockRef") + "=" + i.form.value("miktar");
            QCOMPARE(miktarlar, (QStringList { "1=1.0", "2=2.0", "3=3.0" }));
            QVERIFY(!s.urun);
        }
        // The busy flag has to be down after No as well as after Yes.
        QVERIFY(!s.aramaMesgul);
    }

    void topluHatalarBirKezSoylenir()
    {
        const QList<QVariantMap> uc { kalem(1, "A"), kalem(2, "B"), kalem(3, "C") };
        m_o->servis->sonucVer(SayimTestOrtami::api(aramaYolu), 1, bulunan(uc));
        // Item 1 is taken while 2 and 3 are refused, each with its own reason, so the test can
        // tell which reason is shown.
        m_o->servis->isleyici(SayimTestOrtami::api(kayitYolu), [](const FakeService::Istek &i) {
            IslemSonucu c;
            c.Sonuc = i.form.value("stockRef") == "1" ? 1 : 0;
            c.SonucMesaji = i.form.value("stockRef") == "2" ? QStringLiteral("B kilitli") : QStringLiteral("C kilitli");
            return FakeService::sonuc(c);
        });
        QVariantList secilen;
        for (const QVariantMap &k : uc)
            secilen << k;
        m_o->sayfaCevaplari << QVariant(secilen);
        m_o->betik.onay(true);
        SayimPageState s(-1, -1, m_baglam.get());
        bekle(s.stokAra(QString("A")));
        // All three were sent, so the refusal of item 2 did not stop item 3.
        QCOMPARE(m_o->istekler(kayitYolu).size(), 3);
        const QStringList diyaloglar = SayimTestOrtami::diyaloglariKapat();
        // the first refused product's reason
        QCOMPARE(diyaloglar.count(Static::getLangData("İşlem sırasında bir hata oluştu!") + "\nB kilitli\n"
                     + Static::getLangData("Hiçbir şey kaydedilmedi.")),
            1);
        // The first refused item is left waiting on the page, here item 2; item 1 was taken and
        // must not come back.
        QVERIFY(s.urun);
        QCOMPARE(s.urun->value("LOGICALREF").toLongLong(), 2);
    }

    void seciciBosDoner()
    {
        m_o->servis->sonucVer(SayimTestOrtami::api(aramaYolu), 1, bulunan({ kalem(1, "A"), kalem(2, "B") }));
        SayimPageState s(-1, -1, m_baglam.get());
        s.aramaMetni = "A";
        // Two items are found but no page result is queued, so the selection page closes with
        // nothing chosen.
        bekle(s.stokAra());
        QVERIFY(!s.urun);
        // Unlike a search that finds nothing, an empty selection keeps the typed text.
        QCOMPARE(s.aramaMetni, QString("A"));
        QVERIFY(SayimTestOrtami::snack().contains(Static::getLangData("urun_bulunamadi")));
        QTRY_COMPARE(m_o->sesler(), QStringList { "barkod-hata.mp3" });
    }

    void seriOkumaModu()
    {
        // Turning the mode on asks for consent, so the answer has to be scripted before
        // seriMode().
        m_o->betik.onay(true);
        SayimPageState s(-1, -1, m_baglam.get());
        bekle(s.seriMode());
        QVERIFY(s.seriOkumaModu);
        // In this mode the reading saves itself without kaydet(): the weight 01500 goes out as
        // "1.5" and no item is left waiting.
        bekle(s.stokAra(QString("2712345015001")));
        QCOMPARE(m_o->istekler(kayitYolu).size(), 1);
        QCOMPARE(m_o->istekler(kayitYolu).last().form.value("miktar"), QString("1.5"));
        QVERIFY(!s.urun);
        QCOMPARE(SayimTestOrtami::snack(),
            (QStringList { Static::getLangData("Bilgi"), "Vida" + Static::getLangData("' (1) sayım listesine eklendi.") }));
        QCOMPARE(KwSnackBar::gorunen()->sureMs(), 1000);
        // pressed again it goes off without a question
        bekle(s.seriMode());
        QVERIFY(!s.seriOkumaModu);
        // Still the one question from switching on, which proves that switching off asked nothing.
        QCOMPARE(m_o->betik.sorulanlar.size(), 1);
    }

    void kameraIleArama_data()
    {
        QTest::addColumn<QString>("okunan");
        QTest::addColumn<int>("arama");
        QTest::newRow("scale barcode") << "2712345015001" << 1;
        QTest::newRow("cancelled") << "" << 0;
    }
    void kameraIleArama()
    {
        QFETCH(QString, okunan);
        // Stands in for the camera and hands back the given text; an empty text means the scan was
        // cancelled.
        SahteBarkodTarayici tarayici({ okunan });
        SayimPageState s(-1, -1, m_baglam.get());
        // Text typed by hand before the scan must not be what is searched: a successful scan sends
        // its own code, and a cancelled one sends nothing.
        s.aramaMetni = "elle";
        bekle(s.barkodOkut());
        QCOMPARE(tarayici.taramaSayisi(), 1);
        QTEST(int(m_o->istekler(aramaYolu).size()), "arama");
        if (!okunan.isEmpty()) {
            QCOMPARE(sonArama().value("aranan"), QString("2712345"));
            // The camera's code passes through the same scale reading as a typed one, so 01500
            // fills in 1,5.
            QCOMPARE(s.miktarMetni, QString("1,5"));
        }
    }

    void isaret_data()
    {
        QTest::addColumn<double>("miktar");
        QTest::addColumn<QString>("sonra");
        QTest::addColumn<bool>("negatif");
        QTest::newRow("2.5") << 2.5 << "-2,5" << true;
        QTest::newRow("back to positive") << -2.5 << "2,5" << false;
        // Zero has no sign to turn, so the text must not become "-0" and the negative mark stays
        // off.
        QTest::newRow("zero stays") << 0.0 << "0" << false;
    }
    void isaret()
    {
        QFETCH(double, miktar);
        SayimPageState s(-1, -1, m_baglam.get());
        bekle(s.stokAra(QString("V1")));
        s.miktarDegisti(miktar);
        s.isaretDegistir();
        QTEST(s.miktarMetni, "sonra");
        QTEST(s.negatif, "negatif");
        // The item's own AMOUNT has to turn with the text, since the count is sent from the item.
        QCOMPARE(s.urun->value("AMOUNT").toDouble(), miktar == 0 ? 0.0 : -miktar);
    }

    // The count's field refuses junk and keeps the last good quantity: "12a", an emptied
    // field or a minus never store 0 or a wrong number; a grouped number reads whole.
    void miktarAlani_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("miktar");
        // The "a" is refused while typing, so the field holds 12 and not an unreadable text.
        QTest::newRow("junk after a number") << "12a" << 12.0;
        QTest::newRow("junk alone") << "abc" << 1.5;
        QTest::newRow("emptied") << "" << 1.5;
        // In this row and the next the last separator is the decimal one, so "1.500,50" and
        // "1,500.50" both give 1500.5.
        QTest::newRow("grouped") << "1.500,50" << 1500.5;
        QTest::newRow("other programs") << "1,500.50" << 1500.5;
    }
    void miktarAlani()
    {
        QFETCH(QString, yazilan);
        QFETCH(double, miktar);
        ortam("[]", 2);
        m_o->servis->sonucVer(SayimTestOrtami::api(kayitYolu), 1);
        SayimPage sayfa;
        sayfa.show();
        QLineEdit *arama = sayfa.findChild<KwSearchBar *>("aramaAlani")->alan();
        // Starts from the weight 1.5 and not the default 1, so a kept quantity can be told from
        // one that was reset.
        QTest::keyClicks(arama, "2712345015001");
        QTest::keyClick(arama, Qt::Key_Return);
        QTRY_VERIFY(sayfa.state()->urun.has_value());
        QLineEdit *alan = sayfa.findChild<KwSayiAlani *>("miktarAlani")->satir();
        QTRY_COMPARE(alan->text(), QString("1,5"));
        // the item's stock is read under the loading overlay, which takes the page's keys
        QTRY_VERIFY_WITH_TIMEOUT(!KwTest::yuklemeOrtusuAcik(&sayfa), 10000);
        // Emptying the field first is part of the test: it passes through an empty text, which
        // must not store 0. In the rows "emptied" and "junk alone" the 1.5 then has to survive.
        alan->selectAll();
        QTest::keyClick(alan, Qt::Key_Delete);
        QTest::keyClicks(alan, yazilan);
        QCOMPARE(sayfa.state()->urun->value("AMOUNT").toDouble(), miktar);
        QVERIFY(bekle(sayfa.state()->kaydet()));
        // Compares what was really sent as well, in case saving reads the field again and gets
        // another number than the item holds.
        QCOMPARE(m_o->istekler(kayitYolu).last().form.value("miktar").toDouble(), miktar);
        SayimTestOrtami::diyaloglariKapat();
    }

    // The count's field says what it takes, in the chosen language.
    void miktarBasligi_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("Turkish") << "tr" << "Miktar";
        QTest::newRow("English") << "en" << "Quantity";
    }
    void miktarBasligi()
    {
        QFETCH(QString, dil);
        // The language is loaded before the page is built, so the label is made in it.
        QVERIFY(Static::dilDosyasiYukle(dil));
        // Restores Turkish even when a check below fails and returns early.
        const auto geri = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        ortam("[]", 2);
        SayimPage sayfa;
        KwSayiAlani *alan = sayfa.findChild<KwSayiAlani *>("miktarAlani");
        QVERIFY(alan && alan->etiket());
        QTEST(alan->etiket()->text(), "baslik");
    }

    // Back with a read item waiting for its quantity asks; No keeps the page and the item.
    void bekleyenUrunleGeriSorar()
    {
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto ana = nav.push(new QWidget, "/");
        auto *sayfa = new SayimPage;
        auto gorev = nav.push(sayfa, "/SayimPage");
        {
            // This script lives in its own block, so the one made later starts with no questions.
            // A page without an item must go back without asking.
            KwBetik betik;
            bekle(nav.geri());
            QVERIFY(betik.sorulanlar.isEmpty());
        }
        QCOMPARE(nav.derinlik(), 1);
        // The first page has left the stack, so its pointer is not used again and a new page is
        // pushed.
        sayfa = new SayimPage;
        auto ikinci = nav.push(sayfa, "/SayimPage");
        bekle(sayfa->state()->stokAra(QString("V1")));
        QVERIFY(sayfa->state()->urun);
        KwBetik betik;
        betik.onay(false);
        bekle(nav.geri());
        // Exactly one question may come from going back; the earlier reading of the item must not
        // have asked anything.
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QCOMPARE(nav.derinlik(), 2);
        QVERIFY(sayfa->state()->urun);
        // The same page is asked about again: Yes now leaves it although the item was never saved,
        // and only the bottom page remains.
        betik.onay(true);
        bekle(nav.geri());
        QCOMPARE(nav.derinlik(), 1);
    }

    // A hand scanner works like a keyboard: it types the code into the search field and ends with
    // Enter, which starts the search.
    void elTarayicisiVeGeriDonus()
    {
        ortam("[]", 2);
        auto *sayfa = new SayimPage;
        sayfa->show();
        QLineEdit *alan = sayfa->findChild<KwSearchBar *>("aramaAlani")->alan();
        QTest::keyClicks(alan, "2712345015001");
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_VERIFY(sayfa->state()->urun.has_value());
        QCOMPARE(sonArama().value("aranan"), QString("2712345"));
        QLineEdit *miktar = sayfa->findChild<KwSayiAlani *>("miktarAlani")->satir();
        QTRY_COMPARE(miktar->text(), QString("1,5"));
        // Enter in the quantity sends nothing
        QTest::keyClick(miktar, Qt::Key_Return);
        // Gives a wrongly sent count time to be recorded before the list of requests is checked.
        // Scanners end with Enter, so Enter in the quantity field must not save.
        QTest::qWait(50);
        QVERIFY(m_o->istekler(kayitYolu).isEmpty());
        // closed while the count is on its way
        m_o->servis->sonucVer(SayimTestOrtami::api(kayitYolu), 1);
        // The delay is switched on only after the item is loaded, as it would slow the search as
        // well.
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        // Becomes null by itself when the page is deleted, so the last check never touches the
        // freed object.
        QPointer<SayimPage> p(sayfa);
        // The task is not awaited, so the page can be deleted while the save is still running.
        sayfa->state()->kaydet();
        delete sayfa;
        // The count must reach the service once even though the page that sent it is gone.
        QTRY_COMPARE(m_o->istekler(kayitYolu).size(), 1);
        // Outlasts the 300 ms delay, so the answer arrives without its page; a crash here would
        // mean that the save still used the deleted page.
        QTest::qWait(400);
        QVERIFY(!p);
    }
};

KAV_TEST(SayimPageTest)
#include "tst_SayimPageTest.moc"
