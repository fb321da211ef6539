/*
 * Checks the back end of the customer detail page without building the page itself. Slots come in
 * pairs: a _data slot fills a table and the slot of the same name runs once per row. Around each
 * run, init() starts a fresh TestOrtami and FakeService and stores the fake's address, so the risk
 * report request lands there, and cleanup() takes both down. Asynchronous calls are run to their
 * end with bekle(), and links that would open are caught by a KayitBaglantiAcici, which must exist
 * before the call. The remaining slots call static functions with plain maps or files and compare
 * what comes back.
 */
#include "BaglantiAcici.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KayitBaglantiAcici.h"
#include "KurulumAyarlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "TestResimleri.h"
#include "musteri_detay/MusteriDetayBack.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <memory>
#include "TestYollari.h"

namespace {

// FullyDecoded turns percent escapes back into characters, so expected values can be written as
// plain text. QUrlQuery does not read a plus sign as a space, so a "+" in an address survives the
// round trip.
QString sorguDegeri(const QUrl &u, const QString &ad)
{
    return QUrlQuery(u).queryItemValue(ad, QUrl::FullyDecoded);
}

} // namespace

class MusteriDetayBackTest : public QObject
{
    Q_OBJECT
private:
    // Both are empty outside a running test: init() fills them for every data row and cleanup()
    // empties them again.
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

private Q_SLOTS:
    // Runs once before the others. If the language file cannot be loaded, Qt Test runs none of the
    // class's other tests.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    // The address is taken from the running fake, so it has to be stored anew after each start.
    // This also undoes the dead address that riskServisYoksaBos() writes.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
    }

    // Reverse order of init(): the service goes before the environment it was started in.
    void cleanup()
    {
        m_servis.reset();
        m_ortam.reset();
    }

    // The text is two numbers with "#" between them. Unless both halves are numbers the result is
    // an empty list, not half a position: "41.01#" gives nothing although its first half is valid.
    void koordinatlar_data()
    {
        QTest::addColumn<QVariant>("konum");
        QTest::addColumn<QList<double>>("beklenen");
        QTest::newRow("iki sayi") << QVariant("41.01#28.97") << QList<double> { 41.01, 28.97 };
        QTest::newRow("eksi") << QVariant("-12.5#-0.25") << QList<double> { -12.5, -0.25 };
        QTest::newRow("bos") << QVariant("") << QList<double> {};
        QTest::newRow("yok") << QVariant() << QList<double> {};
        QTest::newRow("diyezsiz") << QVariant("41.01") << QList<double> {};
        QTest::newRow("sayi degil") << QVariant("a#b") << QList<double> {};
        QTest::newRow("yalniz biri sayi") << QVariant("41.01#") << QList<double> {};
    }

    void koordinatlar()
    {
        QFETCH(QVariant, konum);
        QFETCH(QList<double>, beklenen);
        QVariantMap cari { { QStringLiteral("LOGICALREF"), 5 } };
        // An invalid variant stands for a card without the column, which is a different case from
        // a column holding empty text.
        if (konum.isValid())
            cari.insert(QStringLiteral("CLCARD_LOCATION"), konum);
        QCOMPARE(MusteriDetayBack::cariKoordinatGetir(cari), beklenen);
    }

    // The card has a usable ADDR1 as well, so the result shows that coordinates win over the
    // address. The host is compared with the configured setting, not with a literal, so another
    // map address in the settings does not break the test.
    void konumaGitKoordinatOnce()
    {
        KayitBaglantiAcici kayit;
        const QVariantMap cari { { QStringLiteral("ADDR1"), QStringLiteral("Cadde 1") } };
        MusteriDetayBack back;
        const QUrl u = bekle(back.konumaGit({ 41.01, 28.97 }, cari));
        QCOMPARE(kayit.acilanlar(), QList<QUrl> { u });
        QCOMPARE(sorguDegeri(u, QStringLiteral("query")), QString("41.01,28.97"));
        QCOMPARE(u.host(), QUrl(KurulumAyarlari::deger(QStringLiteral("HARITA_ADRESI"))).host());
    }

    // ADDR1 decides whether anything opens. The four parts are joined by single spaces and empty
    // ones keep their place: without ADDR2, "A", "T" and "C" give "A  T C" with two spaces, and
    // ADDR1 alone ends in three spaces.
    void konumaGitAdres_data()
    {
        QTest::addColumn<QVariantMap>("cari");
        QTest::addColumn<QString>("arama"); // "" = nothing opens
        QTest::newRow("tam adres") << QVariantMap { { "ADDR1", "Atatürk Cd. 5" }, { "ADDR2", "Kat 2" },
            { "TOWN", "Kadıköy" }, { "CITY", "İstanbul" } }
                                   << "Atatürk Cd. 5 Kat 2 Kadıköy İstanbul";
        QTest::newRow("ADDR2 yok") << QVariantMap { { "ADDR1", "A" }, { "TOWN", "T" }, { "CITY", "C" } } << "A  T C";
        QTest::newRow("ADDR1 bos") << QVariantMap { { "ADDR1", "" }, { "ADDR2", "B" }, { "TOWN", "T" },
            { "CITY", "C" } } << "";
        QTest::newRow("ADDR1 yok") << QVariantMap { { "TOWN", "T" }, { "CITY", "C" } } << "";
        // The text stays one value of the one parameter whatever it holds.
        QTest::newRow("baglanti karakterleri")
            << QVariantMap { { "ADDR1", "x&api=2#y?z=%41+b" } } << "x&api=2#y?z=%41+b   ";
    }

    void konumaGitAdres()
    {
        QFETCH(QVariantMap, cari);
        QFETCH(QString, arama);
        KayitBaglantiAcici kayit;
        MusteriDetayBack back;
        // The empty coordinate list is what sends the call down the address path.
        bekle(back.konumaGit({}, cari));
        if (arama.isEmpty()) {
            QVERIFY(kayit.acilanlar().isEmpty());
            return;
        }
        QCOMPARE(kayit.acilanlar().size(), 1);
        const QUrl u = kayit.acilanlar().first();
        QCOMPARE(sorguDegeri(u, QStringLiteral("query")), arama);
        // Exactly "api" and "query". Had the "&api=2" of the last row escaped from its value there
        // would be a third parameter, and its "#y" would show up as a fragment.
        QCOMPARE(QUrlQuery(u).queryItems().size(), 2);
        QCOMPARE(sorguDegeri(u, QStringLiteral("api")), QString("1"));
        QVERIFY(u.fragment().isEmpty());
    }

    // Coordinates are given, so the empty HARITA_ADRESI is the only reason left for nothing to
    // open. The returned address must be empty too.
    void haritaAdresiYoksaHicbirSeyAcilmaz()
    {
        KayitBaglantiAcici kayit;
        QTemporaryDir d;
        QFile f(d.filePath(QStringLiteral("kurulum.json")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"HARITA_ADRESI": ""})");
        // Closing writes out the buffered text. It has to happen before the file is loaded by
        // name.
        f.close();
        QVERIFY(KurulumAyarlari::dosyadanYukle(f.fileName()));
        MusteriDetayBack back;
        QVERIFY(bekle(back.konumaGit({ 1, 2 }, {})).isEmpty());
        QVERIFY(kayit.acilanlar().isEmpty());
        // The settings are reached through static calls and outlive this test, so the sample file
        // is loaded again for the tests that need a map address.
        KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json")));
    }

    // Digits and a leading plus are kept and the rest is dropped, so nothing can add a query or
    // fragment to the link: "0532?x=1&y#2" leaves 0532, 1 and 2, that is "tel:053212". Without a
    // digit the address is empty.
    void telefonAdresi_data()
    {
        QTest::addColumn<QString>("numara");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("bosluklu") << "0212 555 12 34"
                                  << "tel:02125551234";
        QTest::newRow("ulke kodu") << "+90 532 000 00 00"
                                   << "tel:+905320000000";
        QTest::newRow("yabanci karakter") << "0532?x=1&y#2"
                                          << "tel:053212";
        QTest::newRow("rakamsiz") << "yok"
                                  << "";
    }

    void telefonAdresi()
    {
        QFETCH(QString, numara);
        QFETCH(QString, beklenen);
        QCOMPARE(BaglantiAcici::telefonAdresi(numara).toString(), beklenen);
    }

    // Result 1 is success. Of several rows only the first is handed on, so the BAKIYE of 99 must
    // not appear. An empty list and an error both end as an empty map.
    void risk_data()
    {
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QVariant>("sonucJson");
        QTest::addColumn<QVariantMap>("beklenen");
        const QVariantMap ilk { { "BAKIYE", 10.5 }, { "RISK_LIMITI", 100 } };
        QTest::newRow("iki satir") << 1 << QVariant(QVariantList { ilk, QVariantMap { { "BAKIYE", 99 } } }) << ilk;
        QTest::newRow("satir yok") << 1 << QVariant(QVariantList {}) << QVariantMap {};
        QTest::newRow("hata") << 99 << QVariant("Sunucu hatası") << QVariantMap {};
    }

    void risk()
    {
        QFETCH(int, sonuc);
        QFETCH(QVariant, sonucJson);
        QFETCH(QVariantMap, beklenen);
        // The answer has to be in place before the call, because bekle() returns only when the
        // request is over.
        m_servis->sonucVer(QStringLiteral("/api/Raporlar/MusteriRiskRaporu"), sonuc, sonucJson);
        MusteriDetayBack back;
        QCOMPARE(bekle(back.riskBilgileriGetir(42)), beklenen);
        QCOMPARE(m_servis->istekler.last().form.value(QStringLiteral("cari_id")), QString("42"));
    }

    // Points the storage at a local port where no service is expected, so the request itself
    // fails. The caller still gets an empty map.
    void riskServisYoksaBos()
    {
        KavLocalStorage().storageServisBilgisiEkle(
            { { QStringLiteral("Adres"), QStringLiteral("http://127.0.0.1:1") } });
        MusteriDetayBack back;
        QVERIFY(bekle(back.riskBilgileriGetir(42)).isEmpty());
    }

    // The column "sira" counts rows from 1. An empty value shows as "- - -", and in row 10 the
    // TCKNO is appended to that placeholder when TAXNR is empty. Row 4 keeps the separators of
    // empty parts: "Cd" and "İzmir" give "Cd |  |  | İzmir".
    void bilgiSatirlari_data()
    {
        QTest::addColumn<QVariantMap>("cari");
        QTest::addColumn<int>("sira");
        QTest::addColumn<QString>("deger");
        QTest::newRow("TCKNO vergi numarasi yokken")
            << QVariantMap { { "TAXNR", "" }, { "TCKNO", "12345678901" } } << 10 << "- - -12345678901";
        QTest::newRow("ikisi de bos") << QVariantMap { { "TAXNR", "" }, { "TCKNO", "" } } << 10 << "- - -";
        QTest::newRow("vergi numarasi") << QVariantMap { { "TAXNR", "1234567890" } } << 10 << "1234567890";
        QTest::newRow("ikinci telefon bos") << QVariantMap { { "TELNRS2", "" } } << 6 << "- - -";
        QTest::newRow("ozel kodlar") << QVariantMap { { "SPECODE", "A" } } << 11 << "A  |  - - -";
        QTest::newRow("adres") << QVariantMap { { "ADDR1", "Cd" }, { "CITY", "İzmir" } } << 4 << "Cd |  |  | İzmir";
        QTest::newRow("unvan yok") << QVariantMap { { "DEFINITION2", "B" } } << 2 << "Belirtilmemiş B";
    }

    void bilgiSatirlari()
    {
        QFETCH(QVariantMap, cari);
        QFETCH(int, sira);
        QFETCH(QString, deger);
        // The plan comes from an empty list, since the payment row has its own test in
        // odemePlani().
        const auto satirlar = MusteriDetayBack::bilgiSatirlari(cari, MusteriDetayBack::odemePlaniBul({}, QVariant()));
        QCOMPARE(satirlar.size(), 11);
        QCOMPARE(satirlar.at(sira - 1).first, deger);
    }

    void odemePlani()
    {
        const QVariantList planlar { QVariantMap {
            { "LOGICALREF", 3 }, { "CODE", "P3" }, { "DEFINITION_", "30 gün" } } };
        // Index 8 is row 9, the payment plan. The number 3 and the text "3" must find the same
        // plan; an unknown or missing reference shows "--" for both code and name.
        const auto plan = [&](const QVariant &ref) {
            return MusteriDetayBack::bilgiSatirlari({}, MusteriDetayBack::odemePlaniBul(planlar, ref)).at(8).first;
        };
        QCOMPARE(plan(3), QString("P3 - 30 gün"));
        QCOMPARE(plan(QStringLiteral("3")), QString("P3 - 30 gün"));
        QCOMPARE(plan(7), QString("-- - --"));
        QCOMPARE(plan(QVariant()), QString("-- - --"));
    }

    // The whole name counts, extension included, and only its case is ignored.
    void varsayilanResim_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("varsayilan");
        QTest::newRow("kucuk") << "v.jpg" << true;
        QTest::newRow("buyuk") << "V.JPG" << true;
        QTest::newRow("baska") << "v2.jpg" << false;
        QTest::newRow("png") << "v.png" << false;
    }

    void varsayilanResim()
    {
        QFETCH(QString, ad);
        QFETCH(bool, varsayilan);
        QCOMPARE(MusteriDetayBack::varsayilanResimMi(ad), varsayilan);
    }

    // The current time is passed in, which makes the dates exact: 365 days before 1 March 2025
    // 10:00 is 1 March 2024 10:00.
    void ziyaretFiltresiSonYilAcikVeBekleyen()
    {
        const QDateTime simdi(QDate(2025, 3, 1), QTime(10, 0));
        const QVariantMap f = MusteriDetayBack::ziyaretFiltresi(simdi);
        QCOMPARE(f.value("TARIH1").toDateTime(), simdi.addDays(-365));
        QCOMPARE(f.value("TARIH2").toDateTime(), simdi);
        QCOMPARE(f.value("TUR").toList(), (QVariantList { 1, 2, 3 }));
        QCOMPARE(f.value("DURUM").toList(), (QVariantList { 1, 2 }));
    }

    void kameraResmiDikDurur()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("resim0.jpg"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(yon6Jpeg(80, 40));
        f.close();
        QVERIFY(MusteriDetayBack::kameraResminiDuzelt(yol));
        QImageReader okuyucu(yol);
        // Without this the reader could apply a leftover turn by itself, and a file still lying on
        // its side would look upright here.
        okuyucu.setAutoTransform(false);
        QCOMPARE(okuyucu.format(), QByteArray("jpeg"));
        const QImage duz = okuyucu.read();
        // Written upright: the pixels are turned and no turn is left to apply.
        QCOMPARE(duz.size(), QSize(40, 80));
        QCOMPARE(okuyucu.transformation(), QImageIOHandler::TransformationNone);
        // A point in the middle of the width and close to the top of the 40x80 picture. JPEG is
        // lossy, so the colour is checked with wide limits instead of an exact value.
        const QColor ust = duz.pixelColor(20, 5);
        QVERIFY2(ust.red() > 200 && ust.green() < 80, "the red band is on top after the turn");
    }

    // The .jpg name is not enough: content that cannot be decoded makes kameraResminiDuzelt()
    // return false.
    void cozulemeyenKameraResmiAtlanir()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("bozuk.jpg"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("bu bir resim değil");
        f.close();
        QVERIFY(!MusteriDetayBack::kameraResminiDuzelt(yol));
        QVERIFY(!MusteriDetayBack::resimDosyasiMi(yol));
    }
};

KAV_TEST(MusteriDetayBackTest)
#include "tst_MusteriDetayBackTest.moc"
