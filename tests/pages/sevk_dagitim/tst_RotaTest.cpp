/*
 * Drives the delivery route pages and their states against a fake service, and checks what gets
 * posted, how often lists are read again and which prompts the user meets. A test sets the
 * service's answers first, since building a page already sends its first requests. KwBetik then
 * stands in for the user: picks and confirmations are queued before the call that needs them, and
 * the prompts shown are read back from it. What was sent is looked up by service path, either as
 * raw form text or as parsed JSON.
 */
#include "AdresListesiPage.h"
#include "DagitimRotasiPage.h"
#include "DagitimTestOrtami.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "Static.h"

// Routes, their vehicle and their neighbourhoods.
class RotaTest : public QObject
{
    Q_OBJECT
private:
    // Made anew for every test and data row, so request counts start at zero and no prepared
    // answer leaks into the next one.
    std::unique_ptr<DagitimTestOrtami> m_o;

private Q_SLOTS:
    // The expected titles, such as "Yeni" and "Uyarı", are Turkish. If the language fails to load
    // here, Qt Test runs none of the tests.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<DagitimTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    // The details page lists the route's neighbourhoods; each add is posted as picked, the
    // same one twice included, and the keys are read again.
    void detaylar()
    {
        // One key is text and the other a number; both must reach the address request as plain
        // numbers, "[12,15]".
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Tanimlamalar/RotaDetayListesi"), 1,
            QVariantList { QVariantMap { { "DAGITIM_KODU", "12" } }, QVariantMap { { "DAGITIM_KODU", 15 } } });
        RotaDetayListesiPage sayfa(QVariantMap { { "ID", 5 }, { "ACIKLAMA", "Merkez" } });
        QTRY_VERIFY(sayfa.adresListesi());
        QCOMPARE(m_o->istekler("/Tanimlamalar/RotaDetayListesi").last().form.value("rotaID"), QString("5"));
        QTRY_COMPARE(m_o->istekler("/Tanimlamalar/AdresListesi").size(), 1);
        QCOMPARE(m_o->istekler("/Tanimlamalar/AdresListesi").last().form.value("mahalleIdleri"), QString("[12,15]"));
        QVERIFY(sayfa.adresListesi()->ekleButonu());

        const QVariantMap adres { { "MAHALLE_ID", 12 }, { "MAHALLE_ADI", "Alsancak" } };
        KwBetik betik;
        // One pick is queued for each of the two adds below.
        betik.sayfa(adres).sayfa(adres);
        bekle(sayfa.state()->rotaDetayEkle(&sayfa));
        bekle(sayfa.state()->rotaDetayEkle(&sayfa));
        const auto eklenen = m_o->istekler("/Tanimlamalar/RotaDetayEkleGuncelle");
        QCOMPARE(eklenen.size(), 2);
        // Compared as text, so key order and types count: the numbers 5 and 12 go out as "5" and
        // "12", and ID stays 0 for both adds.
        for (const auto &i : eklenen)
            QCOMPARE(i.form.value("rotaDetayJSON"), QString(R"({"ID":0,"ROTA_ID":"5","DAGITIM_KODU":"12"})"));
        QCOMPARE(betik.sorulanlar,
            QStringList({ "showPageInModal: adresListesiPage", "showPageInModal: adresListesiPage" }));
        // One read on opening and one after each add: 1 + 2 = 3.
        QCOMPARE(m_o->istekler("/Tanimlamalar/RotaDetayListesi").size(), 3);
    }

    // The neighbourhood picker shows every address; no choice asks for one and adds nothing.
    void adresSecilmedi()
    {
        AdresListesiPage secici(EnmSayfaTip::tekliSecim);
        QTRY_COMPARE(m_o->istekler("/Tanimlamalar/AdresListesi").size(), 1);
        QCOMPARE(m_o->istekler("/Tanimlamalar/AdresListesi").last().form.value("mahalleIdleri"), QString("[]"));
        QVERIFY(!secici.ekleButonu());
        RotaDetayListesiPageState s(QVariantMap { { "ID", 5 } });
        KwBetik betik;
        // The empty QVariant is a picker closed without a choice; the confirmation answers the
        // alert that follows.
        betik.sayfa(QVariant()).onay(true);
        bekle(s.rotaDetayEkle(nullptr));
        QCOMPARE(betik.sorulanlar, QStringList({ "showPageInModal: adresListesiPage", "showAlert: Uyarı" }));
        QVERIFY(m_o->istekler("/Tanimlamalar/RotaDetayEkleGuncelle").isEmpty());
    }

    // The vehicle of a stored route: cleared → 0, picker closed without a choice → kept,
    // another chosen → its LOGICALREF.
    void arac_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<int>("aracId");
        QTest::newRow("cleared") << "clear" << 0;
        // 3 is the ARAC_ID the route starts with below.
        QTest::newRow("no choice") << "none" << 3;
        QTest::newRow("other") << "other" << 8;
    }
    void arac()
    {
        QFETCH(QString, islem);
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Tanimlamalar/AracGetirID"), 1,
            QVariantMap { { "LOGICALREF", 3 }, { "DEFINITION", "Kamyon" } });
        DagitimRotaYonetimPageState s(QVariantMap { { "ID", 5 }, { "KODU", "R1" }, { "ARAC_ID", 3 } });
        // Must run before secilenArac() is dereferenced: it fetches the vehicle that ARAC_ID
        // points to.
        bekle(s.alanlariDoldur(nullptr));
        QCOMPARE(m_o->istekler("/Tanimlamalar/AracGetirID").last().form.value("id"), QString("3"));
        QCOMPARE(s.secilenArac()->value("DEFINITION").toString(), QString("Kamyon"));
        KwBetik betik;
        // Clearing opens no picker, so only the other two cases queue an answer for aracSecMetod.
        if (islem == "clear")
            s.aracTemizle();
        else
            betik.sayfa(islem == "none" ? QVariant() : QVariant(QVariantMap { { "LOGICALREF", 8 } }));
        if (islem != "clear")
            bekle(s.aracSecMetod(nullptr));
        betik.onay(true);
        QVERIFY(bekle(s.ekleGuncelle(nullptr)));
        const QVariantMap g = m_o->gonderilen("/Tanimlamalar/RotaEkleGuncelle", "rotaJSON");
        QTEST(g.value("ARAC_ID").toInt(), "aracId");
        QCOMPARE(g.value("KODU").toString(), QString("R1"));
    }

    // A vehicle that cannot be read alerts; the route keeps its ARAC_ID.
    void aracOkunamadi()
    {
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Tanimlamalar/AracGetirID"), 0);
        DagitimRotaYonetimPageState s(QVariantMap { { "ID", 5 }, { "ARAC_ID", 3 } });
        KwBetik betik;
        // The first confirmation closes the alert about the vehicle, leaving the second for the
        // save.
        betik.onay(true).onay(true);
        bekle(s.alanlariDoldur(nullptr));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        // No vehicle here means unread, not cleared. A save that treated the two alike would post
        // 0 and lose the route's vehicle.
        QVERIFY(!s.secilenArac());
        QVERIFY(bekle(s.ekleGuncelle(nullptr)));
        QCOMPARE(m_o->gonderilen("/Tanimlamalar/RotaEkleGuncelle", "rotaJSON").value("ARAC_ID").toInt(), 3);
    }

    // A route made from nothing is posted with ID 0 and empty fields, and no vehicle is looked up
    // for it.
    void yeniRota()
    {
        DagitimRotaYonetimPage sayfa(std::nullopt);
        QCOMPARE(sayfa.state()->baslik(), QString("Yeni"));
        KwBetik betik;
        betik.onay(true);
        bekle(sayfa.kaydet());
        const QVariantMap g = m_o->gonderilen("/Tanimlamalar/RotaEkleGuncelle", "rotaJSON");
        // The whole map is compared, so a missing or additional key fails as well.
        QCOMPARE(g, (QVariantMap { { "ID", 0 }, { "KODU", "" }, { "ACIKLAMA", "" }, { "ARAC_ID", 0 } }));
        QVERIFY(m_o->istekler("/Tanimlamalar/AracGetirID").isEmpty());
    }
};

KAV_TEST(RotaTest)
#include "tst_RotaTest.moc"
