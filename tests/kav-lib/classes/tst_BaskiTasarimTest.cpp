/*
 * Exercises the printing code: filling placeholders in a design text, wording document kinds and
 * amounts in Turkish, choosing a design, and parsing its sections. Most tests are table driven,
 * with a _data method supplying the rows that the method of the same name fetches. Printer kind
 * and chosen design ids come from the shared map behind Static::ayarlarJson(), so tests write
 * there before they call BtYazici. init() copies that map and cleanup() puts it back, which keeps
 * one row's settings out of the next.
 */
#include "BaskiTestYardimcisi.h"
#include "BtYazici.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"
#include "YaziSablonu.h"

#include <QTest>
#include <memory>

namespace {
// Builds the attributes of one placeholder. A MaxUzunluk of -1 stands for no maximum, and an empty
// etiket for no label.
QVariantMap nitelik(const QString &etiket, int etiketKonum, int maxUzunluk, int konum)
{
    return { { QStringLiteral("Etiket"), etiket }, { QStringLiteral("EtiketKonum"), etiketKonum },
             { QStringLiteral("MaxUzunluk"), maxUzunluk }, { QStringLiteral("Konum"), konum } };
}
} // namespace

class BaskiTasarimTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    // The settings as they were before the test; cleanup() writes them back, so a test may change
    // the shared map freely.
    QVariantMap m_ayar;

    // Changes the shared settings and leaves the undoing to cleanup(). A second call in the same
    // test replaces the first kind.
    void yaziciTuru(int t) { Static::ayarlarJson().insert(QStringLiteral("PRINTER_TYPE"), t); }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        // Copied by value after the environment is built, so whatever its constructor put into the
        // settings belongs to the restored state.
        m_ayar = Static::ayarlarJson();
    }
    void cleanup()
    {
        Static::ayarlarJson() = m_ayar;
        m_ortam.reset();
    }

    // The square brackets in the texts make padding visible and show that it goes inside the
    // surrounding text. Kind 0 pads with spaces, while kinds 1 and 3 leave the value at its own
    // length.
    void getValue_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QVariantMap>("nitelik");
        QTest::addColumn<int>("genislik");
        QTest::addColumn<QString>("beklenen");

        // Seven characters against a maximum of 5 leave "abcde". The next row expects the same on
        // kind 1, so cutting does not depend on the printer.
        QTest::newRow("cut on thermal") << 0 << "[#A#]" << QVariant("abcdefg") << nitelik({}, 0, 5, 0) << 50 << "[abcde]";
        QTest::newRow("cut on pdf") << 1 << "[#A#]" << QVariant("abcdefg") << nitelik({}, 0, 5, 0) << 50 << "[abcde]";
        // Konum 0 puts the spaces on the right: 8 - 2 = 6 of them.
        QTest::newRow("right pad to max") << 0 << "[#A#]" << QVariant("ab") << nitelik({}, 0, 8, 0) << 50 << "[ab      ]";
        QTest::newRow("no pad on pdf") << 1 << "[#A#]" << QVariant("ab") << nitelik({}, 0, 8, 0) << 50 << "[ab]";
        QTest::newRow("no pad on pdf print") << 3 << "[#A#]" << QVariant("ab") << nitelik({}, 0, 8, 2) << 50 << "[ab]";
        // Without a maximum the paper width is the target: 10 - 4 = 6 spaces on the left. The
        // brackets are not counted, so the whole line becomes 12 characters long.
        QTest::newRow("left pad to paper, Konum 2") << 0 << "[#A#]" << QVariant("abcd") << nitelik({}, 0, -1, 2) << 10
                                                    << "[      abcd]";
        QTest::newRow("left pad to paper, Konum 1") << 0 << "[#A#]" << QVariant("abcd") << nitelik({}, 0, -1, 1) << 10
                                                    << "[      abcd]";
        // A maximum takes the place of the paper width: 5 - 3 = 2 spaces, not 47.
        QTest::newRow("left pad to max") << 0 << "[#A#]" << QVariant("2.0") << nitelik({}, 0, 5, 1) << 50 << "[  2.0]";
        QTest::newRow("no max, Konum 0: as is") << 0 << "[#A#]" << QVariant("ab") << nitelik({}, 0, -1, 0) << 10 << "[ab]";
        QTest::newRow("label after") << 1 << "#A#" << QVariant("5") << nitelik("adt", 2, -1, 0) << 50 << "5adt";
        QTest::newRow("label before, 0") << 1 << "#A#" << QVariant("5") << nitelik("No:", 0, -1, 0) << 50 << "No:5";
        QTest::newRow("label before, 1") << 1 << "#A#" << QVariant("5") << nitelik("No:", 1, -1, 0) << 50 << "No:5";
        // A null value still prints its label.
        QTest::newRow("label with empty value") << 1 << "#A#" << QVariant() << nitelik("No:", 0, -1, 0) << 50 << "No:";
        // The label is joined before the cut: "No:12345" has 8 characters, and the first 5 are
        // "No:12".
        QTest::newRow("label counts to max") << 1 << "#A#" << QVariant("12345") << nitelik("No:", 0, 5, 0) << 50 << "No:12";
        QTest::newRow("twice filled, other case kept")
            << 1 << "#A# #A# #a#" << QVariant("x") << QVariantMap() << 50 << "x x #a#";
        QTest::newRow("no entry: defaults") << 0 << "#A#" << QVariant("x") << QVariantMap() << 50 << "x";
        // The paper width is a target for padding and not a limit: 6 characters on a width of 4
        // come back whole.
        QTest::newRow("reaching width unchanged")
            << 0 << "#A#" << QVariant("abcdef") << nitelik({}, 0, -1, 2) << 4 << "abcdef";
        // Keys left out fall back one by one. With no Konum the two missing spaces go to the
        // right, as with Konum 0.
        QTest::newRow("partial entry") << 0 << "#A#" << QVariant("ab")
                                       << QVariantMap { { "MaxUzunluk", 4 } } << 50 << "ab  ";
    }
    void getValue()
    {
        QFETCH(int, tur);
        QFETCH(QString, metin);
        QFETCH(QVariant, deger);
        // This local hides the helper function of the same name for the rest of the body.
        QFETCH(QVariantMap, nitelik);
        QFETCH(int, genislik);
        QFETCH(QString, beklenen);
        // The kind has to be set before the call, because getValue() takes no printer argument and
        // its padding depends on it.
        yaziciTuru(tur);
        QCOMPARE(BtYazici::getValue(metin, QStringLiteral("A"), deger, { { QStringLiteral("A"), nitelik } }, genislik),
                 beklenen);
    }

    // Letters are folded to ASCII for kind 0 and left as they are for kind 3, so the same text is
    // tried under both.
    void turkishToEnglish()
    {
        const QString t = QStringLiteral("İstanbul ılık Şişli Çağ Ğ Ü Ö ü ö ç ş ğ");
        yaziciTuru(0);
        QCOMPARE(BtYazici::turkishToEnglish(t), QStringLiteral("Istanbul ilik Sisli Cag G U O u o c s g"));
        QCOMPARE(BtYazici::turkishToEnglish(QVariant()), QString());
        yaziciTuru(3);
        QCOMPARE(BtYazici::turkishToEnglish(t), t);
    }

    // "~" is the expected answer for a code that has no name under its kind.
    void getBelgeTurAdi_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("trCode");
        QTest::addColumn<QString>("ad");
        QTest::newRow("sales order") << 1 << 1 << "Satış Siparişi";
        QTest::newRow("purchase order") << 1 << 2 << "SatınAlma Siparişi";
        QTest::newRow("order 8") << 1 << 8 << "~";
        // Code 1 is a purchase here but a sale among the orders above: a code means something only
        // together with its kind.
        QTest::newRow("purchase invoice") << 2 << 1 << "SatınAlma Faturası";
        QTest::newRow("sales return note") << 3 << 3 << "Satış Iade Irsaliyesi";
        QTest::newRow("purchase return invoice") << 2 << 6 << "SatınAlma Iade Faturası";
        QTest::newRow("sales invoice") << 2 << 8 << "Satış Faturası";
        QTest::newRow("sales note") << 3 << 8 << "Satış Irsaliyesi";
        QTest::newRow("invoice 7") << 2 << 7 << "~";
        // Kind 4 ignores the code, hence the arbitrary 99.
        QTest::newRow("transfer any code") << 4 << 99 << "Ambar Transferi";
        QTest::newRow("kind 5") << 5 << 8 << "~";
    }
    void getBelgeTurAdi()
    {
        QFETCH(int, tur);
        QFETCH(int, trCode);
        QFETCH(QString, ad);
        // The call takes the code first, the reverse of the column order. Both are int, so a swap
        // would compile.
        QCOMPARE(BtYazici::getBelgeTurAdi(trCode, tur), ad);
    }

    void getGenelToplamYazi_data()
    {
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QString>("yazi");
        // Zero lira gives no words at all, while zero kuruş is spelled out as "Sıfır".
        QTest::newRow("0") << 0.0 << "# TL Sıfır KR#";
        QTest::newRow("1000") << 1000.0 << "#Bin TL Sıfır KR#";
        QTest::newRow("3000") << 3000.0 << "#Ücbin TL Sıfır KR#";
        // Tens and units of the thousands each carry their own "bin": 12000 is "Onbin" followed by
        // "Ikibin".
        QTest::newRow("12000") << 12000.0 << "#OnbinIkibin TL Sıfır KR#";
        QTest::newRow("25000") << 25000.0 << "#YirmibinBeşbin TL Sıfır KR#";
        QTest::newRow("110") << 110.0 << "#YüzOn TL Sıfır KR#";
        QTest::newRow("1234.25") << 1234.25 << "#BinIkiyüzOtuzDört TL YirmiBeş KR#";
        QTest::newRow("17.75") << 17.75 << "#OnYedi TL YetmişBeş KR#";
        QTest::newRow("0.5") << 0.5 << "# TL Elli KR#";
        QTest::newRow("one million") << 1000000.0 << "#~ TL Sıfır KR#";
        // The millions digit has no word and becomes "~", while the rest is still written: 500000
        // gives "Beşyüzbin".
        QTest::newRow("two and a half million") << 2500000.0 << "#~Beşyüzbin TL Sıfır KR#";
        QTest::newRow("negative") << -5.0 << "# TL Sıfır KR#";
        // A negative part yields no words, so both places stay empty here. In the row above the
        // kuruş part is zero and reads "Sıfır".
        QTest::newRow("negative with kurus") << -5.5 << "# TL  KR#";
        // Rounded to whole kuruş, as the figures print.
        QTest::newRow("1234.56") << 1234.56 << "#BinIkiyüzOtuzDört TL ElliAltı KR#";
        // Rounding has to come before the split into lira and kuruş: 11799.99999 kuruş becomes
        // 11800, which carries into the lira and gives 118.
        QTest::newRow("just below 118") << 117.9999999 << "#YüzOnSekiz TL Sıfır KR#";
        QTest::newRow("below a kurus") << 3.004 << "#Üç TL Sıfır KR#";
    }
    void getGenelToplamYazi()
    {
        QFETCH(double, tutar);
        QFETCH(QString, yazi);
        QCOMPARE(BtYazici::getGenelToplamYazi(tutar), yazi);
    }

    // An inserted value is never read again as a placeholder.
    void degerYenidenTaranmaz()
    {
        YaziSablonu s(QStringLiteral("#CariBaslik# #Tutar#"));
        // The inserted value is spelled like the second placeholder. The next fill must reach the
        // template's own #Tutar# and leave this one as text.
        s.doldur(QStringLiteral("#CariBaslik#"), QStringLiteral("#Tutar#"));
        s.doldur(QStringLiteral("#Tutar#"), QStringLiteral("5,00"));
        QCOMPARE(s.metin(), QStringLiteral("#Tutar# 5,00"));

        YaziSablonu blok(QStringLiteral("[#Doviz#]"));
        blok.doldur(QStringLiteral("#X#"), QString());
        YaziSablonu sayfa(QStringLiteral("#kalemler##Doviz#"));
        // A placed block, unlike a filled value, keeps its open placeholders. The later fill
        // therefore reaches #Doviz# in the block as well as the one in the page.
        sayfa.yerlestir(QStringLiteral("#kalemler#"), blok);
        sayfa.doldur(QStringLiteral("#Doviz#"), QStringLiteral("TL"));
        QCOMPARE(sayfa.metin(), QStringLiteral("[TL]TL"));
    }

    void tasarimSecimi_data()
    {
        QTest::addColumn<bool>("kayitli");
        QTest::addColumn<int>("belgeTur");
        QTest::addColumn<int>("islemTuru");
        QTest::addColumn<int>("trCode");
        QTest::addColumn<int>("tasarimId");
        QTest::addColumn<int>("teklifTur");
        QTest::addColumn<QString>("beklenen"); // ID, or the asset's first line

        QTest::newRow("id given") << true << 1 << 2 << 8 << 3 << 0 << "3";
        // Id 5 is not among the saved rows. An explicit id that is missing leads to the built-in
        // design and not to id 2 from the invoice setting.
        QTest::newRow("id 5 absent: built-in even with a setting") << true << 1 << 2 << 8 << 5 << 0 << "#FirmaBaslik#";
        // A tasarimId of -1 asks for no particular design, so the setting for the kind decides.
        QTest::newRow("invoice setting") << true << 1 << 2 << 8 << -1 << 0 << "2";
        QTest::newRow("order setting") << true << 1 << 1 << 1 << -1 << 0 << "1";
        QTest::newRow("receipt setting") << true << 2 << -1 << -1 << -1 << 0 << "4";
        QTest::newRow("transfer setting") << true << 1 << 4 << 25 << -1 << 0 << "6";
        QTest::newRow("quotation for customer") << true << 1 << 4 << 1 << -1 << 1 << "7";
        // teklifTur 0 reads PRINT_DESIGN_TTB, which the test sets to -1, so the built-in design
        // comes back although rows are saved.
        QTest::newRow("quotation for oneself") << true << 1 << 4 << 1 << -1 << 0 << "#FirmaBaslik#";
        QTest::newRow("other kind: first of list") << true << 1 << 9 << 1 << -1 << 0 << "1";
        // The settings still name ids in these rows, but with nothing saved the built-in text is
        // used.
        QTest::newRow("no rows: transfer asset") << false << 1 << 4 << 25 << -1 << 0 << "Ambar Transferi";
        QTest::newRow("no rows: quotation document asset") << false << 1 << 4 << 1 << -1 << 1 << "#FirmaBaslik#";
        QTest::newRow("no rows: receipt asset") << false << 2 << -1 << -1 << -1 << 0 << "#UstBilgi#";
    }
    void tasarimSecimi()
    {
        QFETCH(bool, kayitli);
        QFETCH(int, belgeTur);
        QFETCH(int, islemTuru);
        QFETCH(int, trCode);
        QFETCH(int, tasarimId);
        QFETCH(int, teklifTur);
        QFETCH(QString, beklenen);
        if (kayitli) {
            QVariantList liste;
            // Id 5 is left out for the row that asks for a missing design.
            for (int id : { 1, 2, 3, 4, 6, 7 })
                liste << tasarim(id, QStringLiteral("x"));
            tasarimlariKaydet(liste);
        }
        // A reference, so the inserts below change the settings that tasarimGetir() reads.
        QVariantMap &a = Static::ayarlarJson();
        a.insert(QStringLiteral("PRINT_DESIGN_SFT"), 1);
        a.insert(QStringLiteral("PRINT_DESIGN_FT"), 2);
        a.insert(QStringLiteral("PRINT_DESIGN_TMT"), 4);
        a.insert(QStringLiteral("PRINT_DESIGN_DT"), 6);
        a.insert(QStringLiteral("PRINT_DESIGN_TTM"), 7);
        a.insert(QStringLiteral("PRINT_DESIGN_TTB"), -1);
        const QVariantMap t = bekle(BtYazici().tasarimGetir(belgeTur, islemTuru, trCode, tasarimId, teklifTur));
        // A saved design carries its ID. A built-in one has none and is recognised by how its text
        // begins, with a paper width that must read as 50.
        if (t.contains(QStringLiteral("ID"))) {
            QCOMPARE(t.value(QStringLiteral("ID")).toString(), beklenen);
        } else {
            QVERIFY2(t.value(QStringLiteral("CUSTOM_DESIGN")).toString().startsWith(beklenen),
                     qPrintable(t.value(QStringLiteral("CUSTOM_DESIGN")).toString().left(40)));
            QCOMPARE(*BaskiTasarimi::kagitGenisligi(t.value(QStringLiteral("PAPER_WITH"))), 50);
        }
    }

    // The built-in designs follow the design format.
    void yerlesikTasarimlarOkunur()
    {
        // Each tuple holds the asset name, the number of sections and the zero-based index of the
        // attribute section, which is the last one in all three.
        for (const auto &[ad, bolum, nitelik] : { std::tuple { "tasarim.belge", 3, 2 },
                                                  std::tuple { "tasarim.depo-transfer", 3, 2 },
                                                  std::tuple { "tasarim.tahsilat", 2, 1 } }) {
            const QString metin = bekle(BtYazici::defaultTasarimlar(QLatin1String(ad)));
            const BaskiTasarimi t = BaskiTasarimi::coz({ { QStringLiteral("CUSTOM_DESIGN"), metin } }, bolum, nitelik);
            // The map passed in has no paper width, so 50 is the default here.
            QCOMPARE(t.genislik, 50);
            QVERIFY(!t.nitelikler.isEmpty());
            if (bolum == 3)
                QVERIFY(t.bolumler.at(0).contains(QStringLiteral("#kalemler#")));
        }
        QVERIFY(!bekle(BtYazici::defaultTasarimlar(QStringLiteral("bootstrap"))).isEmpty());
    }

    // Sections are separated by "*-*", and the rows are parsed as three sections with the
    // attributes in the last. Each row breaks one rule of that format.
    void bozukTasarim_data()
    {
        QTest::addColumn<QVariantMap>("tasarim");
        QTest::newRow("too few sections") << tasarim(1, QStringLiteral("#A#*-*{}"));
        // "[1]" is valid JSON but an array, while the attributes must form an object.
        QTest::newRow("map not an object") << tasarim(1, QStringLiteral("#A#*-*x*-*[1]"));
        QTest::newRow("map not JSON") << tasarim(1, QStringLiteral("#A#*-*x*-*{a"));
        QTest::newRow("width not a number") << tasarim(1, QStringLiteral("#A#*-*x*-*{}"), QStringLiteral("x"));
    }
    void bozukTasarim()
    {
        QFETCH(QVariantMap, tasarim);
        QVERIFY_THROWS_EXCEPTION(TasarimHatasi, BaskiTasarimi::coz(tasarim, 3, 2));
    }
};

KAV_TEST(BaskiTasarimTest)
#include "tst_BaskiTasarimTest.moc"
