/*
 * Tests the page on which the variants of one product are narrowed by feature values, given
 * quantities and confirmed. The page loads three lists: features, links between variants and
 * values, and the variants. A tapped value is followed through the links to decide which variants
 * are shown. Quantities stay with the variants, so a hidden one can still hold its number, but
 * confirming returns shown variants alone. init scripts the three answers, and acilmis builds the
 * page and waits for all of them; a test that needs another answer scripts it before the load that
 * should receive it.
 */
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "Static.h"
#include "TestOrtami.h"
#include "urun_ekleme_onay/UrunEklemeOnayPage.h"

#include <QTest>
#include <memory>

namespace {

const QString ozellikYolu = QStringLiteral("/api/Varyant/UrunKategoriOzellikleri");
const QString baglantiYolu = QStringLiteral("/api/Varyant/UrunVaryantKategoriOzellikDetaylari");
const QString varyantYolu = QStringLiteral("/api/Varyant/UrunVaryantlari");

// One feature value, used both in the service's answer and as the argument of a tap. Its
// LOGICALREF is text while the links carry numbers, so the two have to match across types.
QVariantMap deger(int ozellik, int id, const char *ad)
{
    return { { "NAME", ad }, { "LOGICALREF", QString::number(id) }, { "CHARCODEREF", ozellik } };
}

// Colour 1 {Red 11, Blue 12}, Size 2 {S 21, M 22}; variants 101 Red-S, 102 Red-M, 103 Blue-S, 104 Blue-M.
QVariantList ozellikler()
{
    // The service sends the values of a feature as JSON text inside the row and not as a nested
    // list.
    const auto kodJson = [](const QVariantList &l) { return QString::fromUtf8(KavJson::yaz(l)); };
    return { QVariantMap {
                 { "KO_NAME", "Renk" }, { "KOD_JSON", kodJson({ deger(1, 11, "Kırmızı"), deger(1, 12, "Mavi") }) } },
        QVariantMap { { "KO_NAME", "Beden" }, { "KOD_JSON", kodJson({ deger(2, 21, "S"), deger(2, 22, "M") }) } } };
}

// Two links per variant, one for its colour and one for its size: 101 is linked to 11 and 21. Four
// variants make the eight links that acilmis waits for.
QVariantList baglantilar()
{
    QVariantList l;
    const int degerler[][3] = { { 101, 11, 21 }, { 102, 11, 22 }, { 103, 12, 21 }, { 104, 12, 22 } };
    for (const auto &d : degerler) {
        l << QVariantMap { { "VARIANTREF", d[0] }, { "CHARVALREF", d[1] } };
        l << QVariantMap { { "VARIANTREF", d[0] }, { "CHARVALREF", d[2] } };
    }
    return l;
}

// onek marks the names of a second answer, so that a test can tell it from the first. Each variant
// carries two totals, the text "2,5" with a decimal comma and the number 3, which toplamMiktar
// adds up to 5.5.
QVariantList varyantlar(const QString &onek = QString())
{
    QVariantList l;
    const char *adlar[] = { "Kırmızı-S", "Kırmızı-M", "Mavi-S", "Mavi-M" };
    for (int i = 0; i < 4; ++i)
        l << QVariantMap { { "LOGICALREF", 101 + i }, { "CODE", QStringLiteral("V%1").arg(101 + i) },
            { "NAME", QString(onek + QString::fromUtf8(adlar[i])) }, { "GIRILEN_MIKTAR", 0 },
            { "VARYANT_MIKTAR_JSON", QStringLiteral("[{\"TOPLAM_MIKTAR\":\"2,5\"},{\"TOPLAM_MIKTAR\":3}]") } };
    return l;
}

// The shown variants as "name=quantity", in list order, so that one comparison checks both the
// filter and the quantities.
QStringList gosterilen(UrunEklemeOnayPageState &s)
{
    QStringList l;
    for (const QVariantMap &v : s.varyantlar())
        l << QStringLiteral("%1=%2").arg(v.value("NAME").toString()).arg(v.value("GIRILEN_MIKTAR").toDouble());
    return l;
}

} // namespace

class UrunEklemeOnayTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    const QVariantMap m_urun { { "LOGICALREF", 77 }, { "NAME", "Tişört" } };

    // Gives a page whose three lists have arrived, or null if they do not come in time, so callers
    // check the pointer first.
    std::unique_ptr<UrunEklemeOnayPage> acilmis(bool tekli = false)
    {
        auto sayfa = std::make_unique<UrunEklemeOnayPage>(m_urun, tekli);
        UrunEklemeOnayPageState &s = sayfa->state();
        if (!QTest::qWaitFor([&] {
                return s.ozellikler().size() == 2 && s.baglantilar().size() == 8 && s.tumVaryantlar().size() == 4;
            }))
            return nullptr;
        return sayfa;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    void init()
    {
        // The order matters: the service must be running before its address is known, and the
        // address goes into the local storage that the page's requests rely on.
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        m_servis->sonucVer(ozellikYolu, 1, ozellikler());
        m_servis->sonucVer(baglantiYolu, 1, baglantilar());
        m_servis->sonucVer(varyantYolu, 1, varyantlar());
    }

    void cleanup()
    {
        // Taken down in the reverse order of init.
        m_servis.reset();
        m_ortam.reset();
    }

    void acilistaUcCagriVeTumVaryantlar()
    {
        auto sayfa = acilmis();
        QVERIFY(sayfa);
        for (const QString &yol : { ozellikYolu, baglantiYolu, varyantYolu }) {
            // One request per address shows that opening the page loads no list twice.
            QCOMPARE(m_servis->isteklerYolu(yol).size(), 1);
            QCOMPARE(m_servis->isteklerYolu(yol).first().form.value("urunID"), QString("77"));
        }
        QCOMPARE(m_servis->isteklerYolu(varyantYolu).first().form.value("sadeceStoktakiler"), QString("0"));
        QCOMPARE(sayfa->state().varyantlar().size(), 4);
        QCOMPARE(UrunEklemeOnayPageState::toplamMiktar(sayfa->state().varyantlar().first()), 5.5);
    }

    // The answers arrive in any order; each fills only its own list.
    void cevaplarHerSiradaGelebilir_data()
    {
        QTest::addColumn<QStringList>("gecikmeler"); // features, links, variants
        // Delays in milliseconds. Here the links come second and the features last; in the next
        // row the variants arrive between the features and the links.
        QTest::newRow("variants first") << QStringList { "300", "200", "0" };
        QTest::newRow("links last") << QStringList { "0", "300", "100" };
    }

    void cevaplarHerSiradaGelebilir()
    {
        QFETCH(QStringList, gecikmeler);
        const QStringList yollar { ozellikYolu, baglantiYolu, varyantYolu };
        const QList<QVariantList> cevaplar { ozellikler(), baglantilar(), varyantlar() };
        for (int i = 0; i < 3; ++i) {
            const int gecikme = gecikmeler.at(i).toInt();
            const QVariantList cevap = cevaplar.at(i);
            // Takes the place of the answer scripted in init. The captures are copies, because the
            // handler runs after this pass of the loop has ended.
            m_servis->isleyici(yollar.at(i), [gecikme, cevap](const FakeService::Istek &) {
                IslemSonucu s;
                s.Sonuc = 1;
                s.SonucJSON = cevap;
                FakeService::Cevap c = FakeService::json(s.toJsonText());
                c.gecikmeMs = gecikme;
                return c;
            });
        }
        auto sayfa = acilmis();
        QVERIFY(sayfa);
        // Narrowing by Blue needs the links and the variants in place, so the result shows that no
        // late answer spoiled an earlier one.
        sayfa->state().degerTiklandi(deger(1, 12, "Mavi"));
        QCOMPARE(gosterilen(sayfa->state()), (QStringList { "Mavi-S=0", "Mavi-M=0" }));
    }

    // The rows rest on three rules: a second tap on a value clears it, another value of the same
    // feature replaces it, and a variant left alone on screen gets the quantity 1 by itself.
    void renkVeBedenSenaryosu_data()
    {
        QTest::addColumn<QVariantList>("dokunuslar"); // [feature, value] pairs, in order
        QTest::addColumn<QStringList>("sonuc");
        QTest::addColumn<QStringList>("tumu");
        const auto dk = [](int o, int v) { return QVariant(QVariantList { o, v }); };
        QTest::newRow("red") << QVariantList { dk(1, 11) } << QStringList { "Kırmızı-S=0", "Kırmızı-M=0" }
                             << QStringList { "0", "0", "0", "0" };
        QTest::newRow("red and S: the one variant gets 1") << QVariantList { dk(1, 11),
            dk(2, 21) } << QStringList { "Kırmızı-S=1" } << QStringList { "1", "0", "0", "0" };
        // the automatic 1 stays on the hidden Red-S: only shown variants are reset
        QTest::newRow("M instead of S moves the automatic 1") << QVariantList { dk(1, 11), dk(2, 21),
            dk(2, 22) } << QStringList { "Kırmızı-M=1" } << QStringList { "1", "1", "0", "0" };
        // The second tap on M shows both red variants again. Both still hold an automatic 1, so
        // both go back to 0.
        QTest::newRow("clearing size resets both automatic quantities")
            << QVariantList { dk(1, 11), dk(2, 21), dk(2, 22), dk(2, 22) }
            << QStringList { "Kırmızı-S=0", "Kırmızı-M=0" } << QStringList { "0", "0", "0", "0" };
        QTest::newRow("red twice clears colour") << QVariantList { dk(1, 11), dk(1, 11) }
                                                 << QStringList { "Kırmızı-S=0", "Kırmızı-M=0", "Mavi-S=0", "Mavi-M=0" }
                                                 << QStringList { "0", "0", "0", "0" };
    }

    void renkVeBedenSenaryosu()
    {
        QFETCH(QVariantList, dokunuslar);
        QFETCH(QStringList, sonuc);
        QFETCH(QStringList, tumu);
        auto sayfa = acilmis();
        QVERIFY(sayfa);
        UrunEklemeOnayPageState &s = sayfa->state();
        for (const QVariant &d : dokunuslar) {
            const QVariantList od = d.toList();
            // The name is a dummy: the selection goes by the two numbers.
            s.degerTiklandi(deger(od.at(0).toInt(), od.at(1).toInt(), "x"));
        }
        QCOMPARE(gosterilen(s), sonuc);
        QStringList hepsi;
        // Reads the hidden variants too, which the shown list can't reveal.
        for (const QVariantMap &v : s.tumVaryantlar())
            hepsi << QString::number(v.value("GIRILEN_MIKTAR").toDouble());
        QCOMPARE(hepsi, tumu);
        // There are two features and each holds at most one chosen value.
        QVERIFY(s.secimler().size() <= 2);
    }

    void elleGirilenMiktarKalir()
    {
        auto sayfa = acilmis();
        QVERIFY(sayfa);
        UrunEklemeOnayPageState &s = sayfa->state();
        s.degerTiklandi(deger(1, 11, "Kırmızı"));
        // Index 1 is Red-M while the two red variants are shown.
        s.miktarYaz(1, 2.5);
        s.degerTiklandi(deger(2, 21, "S"));
        // The first tap on S left Red-S alone with an automatic 1, and this one clears the size.
        // Red-S returns to 0, while the typed 2.5 on Red-M stays.
        s.degerTiklandi(deger(2, 21, "S"));
        QCOMPARE(gosterilen(s), (QStringList { "Kırmızı-S=0", "Kırmızı-M=2.5" }));
        s.miktarYaz(1, 0);
        QCOMPARE(s.varyantlar().at(1).value("GIRILEN_MIKTAR").toDouble(), 0.0);
    }

    // A variant's quantity field takes a number when it is left: junk, a sign or an
    // emptied field keeps the quantity it had.
    void miktarAlani_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("beklenen");
        // The field starts at 3, so an expected 3 means that the old quantity was kept.
        QTest::newRow("comma decimal") << "2,5" << 2.5;
        // The dot groups thousands and the comma marks the decimals.
        QTest::newRow("grouped") << "1.500,5" << 1500.5;
        QTest::newRow("letters") << "abc" << 3.0;
        // The letter is dropped and the digit before it counts; in the next row the minus sign is
        // dropped the same way, leaving 2.
        QTest::newRow("a letter after digits") << "4x" << 4.0;
        QTest::newRow("a minus sign") << "-2" << 2.0;
        QTest::newRow("emptied") << "" << 3.0;
        // Zero is a quantity, unlike an emptied field.
        QTest::newRow("zero") << "0" << 0.0;
    }
    void miktarAlani()
    {
        QFETCH(QString, yazilan);
        QFETCH(double, beklenen);
        auto sayfa = acilmis();
        QVERIFY(sayfa);
        UrunEklemeOnayPageState &s = sayfa->state();
        s.miktarYaz(0, 3);
        QTest::qWait(10); // the redrawn list's old fields go
        QTRY_VERIFY(sayfa->findChild<QWidget *>("miktar_0"));
        QLineEdit *alan = sayfa->findChild<QWidget *>("miktar_0")->findChild<QLineEdit *>();
        QVERIFY(alan);
        alan->setFocus();
        // Selects the old number so that the typing replaces it and is not added to it.
        alan->selectAll();
        if (yazilan.isEmpty())
            QTest::keyClick(alan, Qt::Key_Backspace);
        else
            QTest::keyClicks(alan, yazilan);
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_COMPARE(s.varyantlar().at(0).value("GIRILEN_MIKTAR").toDouble(), beklenen);
        // Read once more after a short wait, in case a later event writes the quantity again.
        QTest::qWait(20);
        QCOMPARE(s.varyantlar().at(0).value("GIRILEN_MIKTAR").toDouble(), beklenen);
    }

    void onay_data()
    {
        QTest::addColumn<bool>("tekli");
        QTest::addColumn<QList<double>>("miktarlar"); // per shown variant
        QTest::addColumn<QString>("uyari");
        QTest::addColumn<QStringList>("donen");
        // An empty list leaves the quantities at 0. The language texts are already loaded here,
        // since initTestCase runs before the data functions.
        QTest::newRow("nothing entered") << false << QList<double> {} << "showAlert: " + Static::getLangData("uyari")
                                         << QStringList {};
        // Positions 0 and 2 have quantities, which is one too many for a single choice.
        QTest::newRow("single choice, two entered")
            << true << QList<double> { 1, 0, 2 } << "showAlert: Uyarı" << QStringList {};
        // Position 2 is the third variant, 101 + 2, hence V103.
        QTest::newRow("single choice, one entered")
            << true << QList<double> { 0, 0, 3 } << "" << QStringList { "V103" };
        QTest::newRow("several allowed") << false << QList<double> { 1, 0, 2 } << ""
                                         << QStringList { "V101", "V103" };
    }

    void onay()
    {
        QFETCH(bool, tekli);
        QFETCH(QList<double>, miktarlar);
        QFETCH(QString, uyari);
        QFETCH(QStringList, donen);
        auto sayfa = acilmis(tekli);
        QVERIFY(sayfa);
        UrunEklemeOnayPageState &s = sayfa->state();
        for (int i = 0; i < miktarlar.size(); ++i)
            s.miktarYaz(i, miktarlar.at(i));
        // The reply must be ready before onayla runs, because a refusal waits on its alert.
        KwBetik betik;
        betik.onay(true);
        const auto sonuc = bekle(s.onayla(sayfa.get()));
        if (!uyari.isEmpty()) {
            // A refusal returns no value, which differs from an empty list.
            QVERIFY(!sonuc);
            QCOMPARE(betik.sorulanlar, QStringList { uyari });
            return;
        }
        QVERIFY(sonuc);
        QStringList kodlar;
        for (const QVariant &v : *sonuc)
            kodlar << v.toMap().value("CODE").toString();
        QCOMPARE(kodlar, donen);
    }

    void gizlenenVaryantDonmez()
    {
        auto sayfa = acilmis();
        QVERIFY(sayfa);
        UrunEklemeOnayPageState &s = sayfa->state();
        s.miktarYaz(3, 4); // Blue-M
        // Red hides Blue-M together with its 4. Two red variants remain, so neither gets an
        // automatic 1 and nothing shown has a quantity: confirming is refused.
        s.degerTiklandi(deger(1, 11, "Kırmızı"));
        KwBetik betik;
        betik.onay(true);
        QVERIFY(!bekle(s.onayla(sayfa.get())));
        QCOMPARE(betik.sorulanlar.size(), 1);
    }

    void sadeceStoktakilerYenidenYukler()
    {
        auto sayfa = acilmis();
        QVERIFY(sayfa);
        UrunEklemeOnayPageState &s = sayfa->state();
        s.degerTiklandi(deger(1, 12, "Mavi"));
        s.miktarYaz(0, 5);
        // Scripted before the switch, which reloads the variants at once. The prefix shows that
        // the list on screen is the new one.
        m_servis->sonucVer(varyantYolu, 1, varyantlar("Stok "));
        bekle(s.sadeceStoktakileriDegistir());
        const auto istekler = m_servis->isteklerYolu(varyantYolu);
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(istekler.last().form.value("sadeceStoktakiler"), QString("1"));
        // the selection still narrows the new list; typed quantities are gone
        QCOMPARE(gosterilen(s), (QStringList { "Stok Mavi-S=0", "Stok Mavi-M=0" }));
    }

    void listesizCevapBosBirakir()
    {
        // The features are refused with a failure code, and the variants come with a success code
        // but a map in place of a list. The links keep their good answer.
        m_servis->sonucVer(ozellikYolu, 99);
        m_servis->sonucVer(varyantYolu, 1, QVariantMap { { "x", 1 } });
        // Built directly, because acilmis would wait for list sizes that are never reached here.
        UrunEklemeOnayPage sayfa(m_urun, false);
        QTRY_COMPARE(m_servis->isteklerYolu(varyantYolu).size(), 1);
        QTRY_COMPARE(sayfa.state().baglantilar().size(), 8);
        // Lists that stay empty give nothing to wait for, so the event loop gets time to deliver
        // the remaining answers.
        QTest::qWait(50);
        QVERIFY(sayfa.state().ozellikler().isEmpty());
        QVERIFY(sayfa.state().varyantlar().isEmpty());
    }
};

KAV_TEST(UrunEklemeOnayTest)
#include "tst_UrunEklemeOnayTest.moc"
