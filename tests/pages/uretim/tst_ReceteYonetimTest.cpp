/*
 * Exercises the recipe editor's state, and where fields or rows matter its pages, against the fake
 * environment in m_o. A test fills the arguments, with urun for a new recipe or recete for an
 * existing one, builds the state and calls initState, then edits and saves. The outcome is read
 * from master, detaylar, the recorded requests and the shown snack. kaydet gives an empty optional
 * when the save is refused, so the value itself tells whether the editor may close. A new recipe's
 * main line comes later by a timer, so tests that need it have to wait.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwInputFieldV2.h"
#include "KwSlidableListView.h"
#include "Ortak.h"
#include "UretimTestOrtami.h"
#include "recete_kalem_detay/UretimReceteKalemDetayPage.h"
#include "recete_kullanici_degiskenleri/ReceteKullaniciDegiskenleriPage.h"
#include "recete_yonetim/UretimReceteYonetimPage.h"

#include <QLineEdit>

#include <QRegularExpression>

// The recipe editor: a new recipe's header and main line, the scaled amounts, saving and
// handing back, and the two small editors that work on copies.
class ReceteYonetimTest : public QObject
{
    Q_OBJECT
private:
    // States and pages are locals or owned by locals, so they are gone before cleanup drops the
    // environment they use.
    std::unique_ptr<UretimTestOrtami> m_o;
    using S = UretimReceteYonetimPageState;

    // A product as the picker hands it over. EKLENEN_MIKTAR gives the line's amount, 2, unless the
    // map also has AMOUNT. A nonzero varyantli makes the product configurable, which brings in the
    // variant choice.
    static QVariantMap urun(const QString &ad, const QString &kod, int varyantli = 0)
    {
        return { { "LOGICALREF", 5 }, { "NAME", ad }, { "CODE", kod }, { "CANCONFIGURE", varyantli },
            { "ITEMUNIT_CONVFACT1", 1 }, { "ITEMUNIT_CONVFACT2", 1 }, { "UNITLINEREF", 11 }, { "UNITSETREF", 12 },
            { "UNITLINE_NAME", "Adet" }, { "EKLENEN_MIKTAR", 2 } };
    }
    // The header is ready on return but the lines are still empty, since the main line's half
    // second starts with initState. The caller owns the state and can close it early with reset.
    static std::unique_ptr<S> yeni(const QVariantMap &u)
    {
        UretimReceteYonetimArgumanlari a;
        a.urun = u;
        auto s = std::make_unique<S>(a);
        s->initState();
        return s;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<UretimTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    void yeniBaslik_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("receteAdi");
        QTest::addColumn<QString>("kodBasi");
        // The code takes the later half of the product code: of the 10 characters in MSA-000123,
        // the last 5.
        QTest::newRow("even code") << "Ahşap Masa"
                                   << "MSA-000123"
                                   << "REC-[Ahşap Masa]"
                                   << "REC-[00123]-";
        // An odd length gives the larger half: 5 / 2 is 2, so two characters are dropped and CDE
        // stays.
        QTest::newRow("odd code") << "Masa"
                                  << "ABCDE"
                                  << "REC-[Masa]"
                                  << "REC-[CDE]-";
        // The name is cut to 43 characters: 5 for "REC-[", 43 and 1 for "]" make 49. A code of one
        // character is kept whole.
        QTest::newRow("long name") << QString(60, 'a') << "X"
                                   << "REC-[" + QString(43, 'a') + "]"
                                   << "REC-[X]-";
    }
    void yeniBaslik()
    {
        QFETCH(QString, ad);
        QFETCH(QString, kod);
        auto s = yeni(urun(ad, kod));
        const QVariantMap m = s->master();
        QTEST(m.value("NAME").toString(), "receteAdi");
        QVERIFY(m.value("NAME").toString().size() <= 49);
        QFETCH(QString, kodBasi);
        // The prefix is escaped because its brackets mean something in a pattern. The four digits
        // come from the clock, so only their form can be checked.
        QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(kodBasi) + "\\d{4}$")
                     .match(m.value("CODE").toString())
                     .hasMatch(),
            qPrintable(m.value("CODE").toString()));
        QCOMPARE(m.value("MAINPRODREF").toInt(), 5);
        // The header carries -1 because the recipe has no record yet.
        QCOMPARE(m.value("LOGICALREF").toInt(), -1);
        // An exact count, so a key added to or lost from the new header fails here.
        QCOMPARE(m.size(), 16);
        // The unused variable fields are present as empty strings, not missing; a missing key
        // would give an invalid value and fail.
        QCOMPARE(m.value("VARIABLEDEFS10"), QVariant(QString()));
    }

    // The clock's last four digits change every millisecond; its first four for 11.6 days.
    void kodEki()
    {
        // The ending is text, so its leading zero is kept and the length stays four.
        QCOMPARE(S::kodEki(1734355200123), QString("0123"));
        QVERIFY(S::kodEki(1734355200123) != S::kodEki(1734355200124));
    }

    // A 30-character product code gives a 26-character recipe code: refused until shortened.
    void uzunKod()
    {
        auto s = yeni(urun("Masa", QString(30, 'K')));
        // Half of 30 is 15, and 5 + 15 + 2 + 4 makes 26, one over the limit of 25.
        QCOMPARE(s->master().value("CODE").toString().size(), 26);
        QCOMPARE(bekle(s->kaydet()), std::optional<QVariant>());
        QCOMPARE(gorunenSnack(), QString("Uyarı|Reçete kodu max 25 karakter olmalıdır."));
        QVERIFY(m_o->istekler("/Malzeme/ReceteEkleGuncelle").isEmpty());
        // Exactly 25 characters pass, so the next refusal is about the name, at 52. Exactly 51
        // then passes too: both limits are inclusive.
        s->alanYaz("CODE", QString(25, 'K'));
        s->alanYaz("NAME", QString(52, 'n'));
        QCOMPARE(bekle(s->kaydet()), std::optional<QVariant>());
        QCOMPARE(gorunenSnack(), QString("Uyarı|Reçete adı max 51 karakter olmalıdır."));
        s->alanYaz("NAME", QString(51, 'n'));
        QVERIFY(bekle(s->kaydet()).has_value());
        // Of three attempts only the last was sent; the refusals happen before any request.
        QCOMPARE(m_o->istekler("/Malzeme/ReceteEkleGuncelle").size(), 1);
    }

    // The product is added as the main line half a second after opening.
    void anaUrunSatiri()
    {
        auto s = yeni(urun("Masa", "MSA"));
        // Nothing is there straight after opening; the next check polls until the delay has
        // passed.
        QVERIFY(s->detaylar().isEmpty());
        QTRY_COMPARE(s->detaylar().size(), 1);
        const QVariantMap d = s->detaylar().first();
        QCOMPARE(d.value("LINETYPE").toInt(), 4);
        // Taken from EKLENEN_MIKTAR, as the product map has no AMOUNT.
        QCOMPARE(d.value("AMOUNT").toDouble(), 2.0);
        // A product without variants gets reference 0 and an empty explanation, not missing keys.
        QCOMPARE(d.value("VARIANTREF").toInt(), 0);
        QCOMPARE(d.value("BOMLINEEXP"), QVariant(QString()));
        QCOMPARE(d.value("ITEM_CODE").toString(), QString("MSA"));
        QCOMPARE(d.value("UOMREF").toInt(), 11);
        QCOMPARE(d.size(), 13);
        // The product is not configurable, so no variant page was opened.
        QVERIFY(m_o->acilanlar.isEmpty());
    }

    // Closing within the half second must cancel the pending main line. The product is
    // configurable on purpose: a delay that outlived the state would show itself by a question or
    // an opened page.
    void kapatilincaAnaUrunYok()
    {
        KwBetik betik;
        auto s = yeni(urun("Masa", "MSA", 1));
        s.reset();
        // Longer than the half second, so the delay would have run out by now.
        QTest::qWait(700);
        QVERIFY(m_o->acilanlar.isEmpty());
        QVERIFY(betik.sorulanlar.isEmpty());
    }

    // A configurable main product whose variant choice is cancelled gets no main line.
    void varyantIptal()
    {
        KwBetik betik;
        // The question is answered with yes so that the variant page opens. No answer is planted
        // for that page, which makes it a cancelled choice.
        betik.onay(true);
        auto s = yeni(urun("Masa", "MSA", 1));
        QTRY_COMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QCOMPARE(m_o->acilanSiniflar(), QStringList { "UrunEklemeOnayPage" });
        // A recipe has one main product, so only one variant may be picked.
        QCOMPARE(m_o->acilanlar.first().second.value("tekliSecim").toBool(), true);
        QVERIFY(s->detaylar().isEmpty());
    }

    // Picked products become input lines, one per chosen variant.
    void detayEkle()
    {
        // Neither a product nor a recipe is given, so no main line joins the picked ones and the
        // counts below stay plain.
        UretimReceteYonetimArgumanlari a;
        S s(a);
        s.initState();
        QVariantMap ikinci = urun("Sandalye", "SND", 1);
        ikinci.insert("LOGICALREF", 6);
        ikinci.insert("AMOUNT", 4);
        m_o->cevaplar.insert("StokListePage", QVariantList { urun("Vida", "VD"), ikinci });
        // Two chosen variants for the second product, which must turn into two lines.
        m_o->cevaplar.insert("UrunEklemeOnayPage",
            QVariantMap { { "VARYANT_LISTESI",
                QVariantList { QVariantMap { { "LOGICALREF", 31 }, { "NAME", "Kırmızı" } },
                    QVariantMap { { "LOGICALREF", 32 }, { "NAME", "Mavi" } } } } });
        bekle(s.detayEkle());
        QCOMPARE(m_o->acilanSiniflar(), QStringList({ "StokListePage", "UrunEklemeOnayPage" }));
        const QVariantMap secici = m_o->acilanlar.first().second;
        QCOMPARE(secici.value("cokluUrunSecimi").toBool(), true);
        QCOMPARE(secici.value("sayfaModu").toInt(), 1);
        QCOMPARE(secici.value("belgeTipi").toInt(), 2);
        // Input lines may take several variants at once, unlike the main product.
        QCOMPARE(m_o->acilanlar.at(1).second.value("tekliSecim").toBool(), false);
        // One line for the plain product and two for the variants of the other.
        QCOMPARE(s.detaylar().size(), 3);
        QCOMPARE(s.detaylar().at(0).value("AMOUNT").toDouble(), 2.0);
        // AMOUNT, 4, wins over the EKLENEN_MIKTAR of 2 that the same map holds.
        QCOMPARE(s.detaylar().at(1).value("AMOUNT").toDouble(), 4.0);
        QCOMPARE(s.detaylar().at(2).value("VARIANTREF").toInt(), 32);
        // The variant's name becomes the line's explanation.
        QCOMPARE(s.detaylar().at(2).value("BOMLINEEXP").toString(), QString("Mavi"));
        for (const QVariantMap &d : s.detaylar())
            QCOMPARE(d.value("LINETYPE").toInt(), 0);
        QVERIFY(S::varyantli(s.detaylar().at(1)));
        QVERIFY(!S::varyantli(s.detaylar().at(0)));
    }

    // With a miktar of 3, an amount of 2 becomes 6. A line without an amount counts as 1 and
    // becomes 3.
    void olcek_data()
    {
        QTest::addColumn<QVariant>("miktar");
        QTest::addColumn<double>("sonuc");
        QTest::newRow("amount") << QVariant(2) << 6.0;
        QTest::newRow("missing") << QVariant() << 3.0;
    }
    void olcek()
    {
        QFETCH(QVariant, miktar);
        QVariantMap satir { { "LINETYPE", 0 }, { "ITEMREF", 9 } };
        // The key is left out altogether in the "missing" row, not set to null.
        if (miktar.isValid())
            satir.insert("AMOUNT", miktar);
        QVariantMap recete = receteYap(3, { satir });
        UretimReceteYonetimArgumanlari a;
        a.recete = recete;
        a.miktar = 3;
        S s(a);
        s.initState();
        QTEST(s.detaylar().first().value("AMOUNT").toDouble(), "sonuc");
    }

    // Handed back as it is, unchecked and unsent.
    void kaydetmedenDondur()
    {
        QVariantMap recete = receteYap(3, { QVariantMap { { "LINETYPE", 0 }, { "AMOUNT", 2 } } });
        UretimReceteYonetimArgumanlari a;
        a.recete = recete;
        a.kaydetmedenDondur = true;
        a.miktar = 3;
        S s(a);
        s.initState();
        // Well over the limit of 25, so a length check would refuse it if this mode made one.
        s.alanYaz("CODE", QString(40, 'c'));
        const auto sonuc = bekle(s.kaydet());
        QVERIFY(sonuc.has_value());
        const QVariantMap m = sonuc->toMap();
        QCOMPARE(m.value("master_json").toMap().value("CODE").toString().size(), 40);
        // The scaled amount goes back, 2 x 3 = 6. Both parts are plain maps and lists here, not
        // JSON text as in a request.
        QCOMPARE(m.value("detaylar_json").toList().first().toMap().value("AMOUNT").toDouble(), 6.0);
        QVERIFY(m_o->istekler("/Malzeme/ReceteEkleGuncelle").isEmpty());
        QCOMPARE(gorunenSnack(), QString());
    }

    // A save sends the header and every line with all their keys; the answer's record comes back.
    void kaydet()
    {
        // SERVIS stands for a key the editor does not use; it has to reach the request untouched.
        QVariantMap recete = receteYap(3, { QVariantMap { { "LINETYPE", 0 }, { "AMOUNT", 2 }, { "SERVIS", "x" } } });
        UretimReceteYonetimArgumanlari a;
        a.recete = recete;
        S s(a);
        s.initState();
        s.alanYaz("CYPHCODE", "Y1");
        const auto sonuc = bekle(s.kaydet());
        QVERIFY(sonuc.has_value());
        // The reference comes from the answer, not from the recipe with reference 3 that was sent.
        QCOMPARE(sonuc->toMap().value("LOGICALREF").toInt(), 81);
        QCOMPARE(gorunenSnack(), QString("Bilgi|İşlem başarıyla tamamlandı."));
        const auto i = m_o->istekler("/Malzeme/ReceteEkleGuncelle").last();
        // The order of the form fields is checked too, which the lookup by name would not show.
        QCOMPARE(UretimTestOrtami::alanSirasi(i), QStringList({ "master_json", "detaylar_json" }));
        const QVariantMap m = KavJson::parse(i.form.value("master_json").toUtf8()).toMap();
        QCOMPARE(m.value("CYPHCODE").toString(), QString("Y1"));
        QCOMPARE(m.value("ITEM_CODE").toString(), QString("MSA"));
        const QVariantList d = KavJson::parse(i.form.value("detaylar_json").toUtf8()).toList();
        QCOMPARE(d.first().toMap().value("SERVIS").toString(), QString("x"));
    }

    // On a refusal the result is empty, so the editor stays open, and the edited name is still in
    // the header for another try. The user sees the general error text, not the server's message.
    void reddedilenKayit()
    {
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Malzeme/ReceteEkleGuncelle"), 0, QVariant(), "hayır");
        UretimReceteYonetimArgumanlari a;
        a.recete = receteYap(3, {});
        S s(a);
        s.initState();
        s.alanYaz("NAME", "Yeni ad");
        QCOMPARE(bekle(s.kaydet()), std::optional<QVariant>());
        QCOMPARE(gorunenSnack(), QString("Bilgi|İşlem sırasında hata oluştu."));
        QCOMPARE(s.master().value("NAME").toString(), QString("Yeni ad"));
    }

    // Without the cost right neither the title, the price nor "T.M:" shows a cost.
    void maliyetHakki()
    {
        UretimTestOrtami::uretimAyari({ { "FIYAT_HESAPLAMA_TURU", 1 } });
        const QVariantMap d { { "LINETYPE", 0 }, { "AMOUNT", 2 }, { "SON_SATIN_ALMA_FIYATI", 10 },
            { "UNITLINE_NAME", "Adet" } };
        UretimReceteYonetimArgumanlari a;
        a.recete = receteYap(3, { d });
        S s(a);
        s.initState();
        // The cost is worked out even without the right, so the bare title below is due to the
        // right and not to a cost still pending.
        QTRY_VERIFY(s.maliyetHesaplandi());
        QCOMPARE(s.baslik(), QString("Reçete Yönetimi"));
        QCOMPARE(S::satirMaliyetMetni(d), QString());
        QCOMPARE(S::satirMiktarMetni(d), Ortak::formatMoney(2) + " Adet");
        UretimTestOrtami::yetki({ { "MALIYET_GOREBILSIN", 1 } });
        // The right is read each time the title is built, so granting it shows 2 x 10 = 20 without
        // a reload.
        QCOMPARE(s.baslik(), QString("Reçete Yönetimi   20.0"));
        QCOMPARE(S::satirMiktarMetni(d), Ortak::formatMoney(2) + " Adet x " + Ortak::formatMoney(10));
        // A whole number keeps one decimal.
        QCOMPARE(S::maliyetMetni(0), QString("0.0"));
        QCOMPARE(S::maliyetMetni(21.3), QString("21.3"));
    }

    // The amount is never negative and the scrap is a percentage: a refused key leaves the
    // value as it stood, junk and an emptied field keep the last good value.
    void kalemDetayAlanlari_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("comma") << "AMOUNT" << "12,5" << 12.5;
        QTest::newRow("no number") << "AMOUNT" << "abc" << 2.0;
        // The refused letter leaves the digit typed before it standing.
        QTest::newRow("a letter after") << "AMOUNT" << "3x" << 3.0;
        QTest::newRow("negative") << "AMOUNT" << "-" << 2.0;
        QTest::newRow("cleared") << "AMOUNT" << "" << 2.0;
        QTest::newRow("scrap") << "SCRAPFACT" << "7,5" << 7.5;
        // 1 and 15 are accepted; the last 0 would make 150 and is refused, so 15 stays.
        QTest::newRow("scrap past a hundred") << "SCRAPFACT" << "150" << 15.0;
        QTest::newRow("scrap letters") << "SCRAPFACT" << "ab" << 4.0;
    }
    void kalemDetayAlanlari()
    {
        QFETCH(QString, alan);
        QFETCH(QString, yazilan);
        UretimReceteKalemDetayPage sayfa({ { "AMOUNT", 2.0 }, { "SCRAPFACT", 4 }, { "BOMLINEEXP", "eski" } });
        QLineEdit *e = sayfa.findChild<QWidget *>(alan)->findChild<QLineEdit *>();
        QVERIFY(e);
        // Emptied and typed key by key, as each key is judged by itself. Setting the text in one
        // go would pass by that.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, yazilan);
        QTest::keyClick(e, Qt::Key_Return);
        QTEST(sayfa.state().detay().value(alan).toDouble(), "beklenen");
        // After Return the field must show the same value as the line. -1 is not expected in any
        // row, so unreadable text fails too.
        QTEST(Ortak::sayiGirdisi(e->text()).value_or(-1), "beklenen");
        UretimReceteKalemDetayPageState &s = sayfa.state();
        s.aciklamaYaz(QString());
        // A cleared explanation is stored as an empty string; the key is not dropped.
        QCOMPARE(s.detay().value("BOMLINEEXP"), QVariant(QString()));
        s.satirTuruSec(4);
        QCOMPARE(s.detay().value("LINETYPE").toInt(), 4);
    }

    // A dismissed detail leaves the line; one handed back takes its row. The page itself edits a copy.
    void kalemDetayKopyasi()
    {
        UretimReceteYonetimArgumanlari a;
        a.recete = receteYap(3, { QVariantMap { { "LINETYPE", 0 }, { "AMOUNT", 2 } } });
        S s(a);
        s.initState();
        const QVariantMap once = s.detaylar().first();
        UretimReceteKalemDetayPage sayfa(once);
        sayfa.state().miktarYaz(9);
        // The page was given the map and changed its own copy, so the snapshot keeps 2 while the
        // page holds 9.
        QCOMPARE(once.value("AMOUNT").toDouble(), 2.0);
        // No answer is planted yet, so this opening counts as dismissed.
        bekle(s.satirDuzenle(0));
        QCOMPARE(m_o->acilanSiniflar(), QStringList { "UretimReceteKalemDetayPage" });
        QCOMPARE(m_o->acilanlar.first().second.value("detay").toMap(), once);
        QCOMPARE(s.detaylar().first(), once);
        // The same call now gets the edited copy back and puts it in row 0.
        m_o->cevaplar.insert("UretimReceteKalemDetayPage", sayfa.state().detay());
        bekle(s.satirDuzenle(0));
        QCOMPARE(s.detaylar().first().value("AMOUNT").toDouble(), 9.0);
    }

    // The page edits a copy of the header, and degiskenYaz(3, ...) writes the key VARIABLEDEFS3.
    // The state takes the copy over only when the page hands it back.
    void kullaniciDegiskenleri()
    {
        UretimReceteYonetimArgumanlari a;
        a.recete = receteYap(3, {});
        S s(a);
        s.initState();
        ReceteKullaniciDegiskenleriPage sayfa(s.master());
        sayfa.degiskenYaz(3, "Renk");
        QCOMPARE(sayfa.masterJson().value("VARIABLEDEFS3").toString(), QString("Renk"));
        // dismissed: the header stays
        bekle(s.kullaniciDegiskenleriModal());
        QVERIFY(!s.master().contains("VARIABLEDEFS3"));
        m_o->cevaplar.insert("ReceteKullaniciDegiskenleriPage", sayfa.masterJson());
        bekle(s.kullaniciDegiskenleriModal());
        QCOMPARE(s.master().value("VARIABLEDEFS3").toString(), QString("Renk"));
        // Taking over the page's map must not cost the header its other keys.
        QCOMPARE(s.master().value("CODE").toString(), QString("R3"));
    }

    // The page: the check mark closes with the saved record; the code field has no limit.
    void sayfa()
    {
        UretimReceteYonetimArgumanlari a;
        a.recete = receteYap(3, { QVariantMap { { "LINETYPE", 0 }, { "AMOUNT", 2 }, { "ITEM_CODE", "VD" } } });
        UretimReceteYonetimPage p(a);
        auto *kod = p.findChild<KwInputFieldV2 *>("CODE");
        QVERIFY(kod);
        kod->satir()->setText(QString(30, 'k'));
        // setText does not emit textEdited, which Qt keeps for typing by the user, so the test
        // sends it itself.
        Q_EMIT kod->satir()->textEdited(QString(30, 'k'));
        // All 30 characters are stored; the limit of 25 is applied at saving, not while typing.
        QCOMPARE(p.state()->master().value("CODE").toString().size(), 30);
        QVERIFY(p.findChild<KwSlidableListView *>("satir_0"));
        p.state()->satirSil(0);
        // Polls because the row's widget may go only once the event loop runs.
        QTRY_VERIFY(!p.findChild<KwSlidableListView *>("satir_0"));
    }
};

// As the class uses Q_OBJECT in a source file, its moc output is included after it.
KAV_TEST(ReceteYonetimTest)
#include "tst_ReceteYonetimTest.moc"
