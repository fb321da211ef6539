/*
 * Checks how OrtakNative builds and sends push notifications, plays sounds, reports a location and
 * decrypts the customer list. Requests go to a fake HTTP service and sounds to a recording player,
 * so neither network nor audio device is needed. The installation values, the firm and the
 * decrypted list are static and outlive a test. The sample values are loaded once at the start,
 * and a test that redirects the push address must load them again. Sending and playing are
 * asynchronous, so results are awaited with bekle or the QTRY macros.
 */
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavSql.h"
#include "KavTestRegistry.h"
#include "KayitSesOynatici.h"
#include "KavVarlik.h"
#include "SesOynatici.h"
#include "KurulumAyarlari.h"
#include "OrtakNative.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include "TestYollari.h"

namespace {
// The installation values with the push provider at the given address.
bool pushAdresiyleYukle(const QTemporaryDir &dir, const QString &adres)
{
    QFile f(dir.filePath("kurulum.json"));
    // Starts from the values already loaded, so the application id and key stay and only the
    // address changes. The sample must therefore have been loaded before.
    QVariantMap kurulum = KurulumAyarlari::degerler();
    kurulum.insert("PUSH_ADRESI", adres);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(KavJson::yaz(kurulum));
    // Closing writes out the buffered bytes; dosyadanYukle opens the file by name and could
    // otherwise read it incomplete.
    f.close();
    return KurulumAyarlari::dosyadanYukle(f.fileName());
}
} // namespace

class OrtakNativeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json")))); }
    void cleanup()
    {
        // Runs after each data row too, so a later test does not meet this test's recording
        // player.
        KayitSesOynatici::kaldir();
        // The -2 of the row without a firm depends on this map being empty.
        Static::firma().clear();
    }

    void bildirimGovdesi_data()
    {
        QTest::addColumn<QVariantMap>("firma");
        QTest::addColumn<qint64>("kullanici");
        QTest::addColumn<QByteArray>("etiketler");
        QTest::newRow("user 0: firm filter only, no firm gives -2") << QVariantMap{} << qint64(0)
            << QByteArray(R"([{"field":"tag","key":"firma_id","relation":"=","value":-2}])");
        QTest::newRow("user and firm") << QVariantMap{{"KAVFIRMAID", qlonglong(17)}} << qint64(42)
            << QByteArray(R"([{"field":"tag","key":"firma_id","relation":"=","value":17},{"field":"tag","key":"kullanici_id","relation":"=","value":42}])");
    }

    void bildirimGovdesi()
    {
        QFETCH(QVariantMap, firma);
        QFETCH(qint64, kullanici);
        QFETCH(QByteArray, etiketler);
        Static::firma() = firma;
        // The last argument, 3, must come out as MODUL inside data.
        const QByteArray govde = OrtakNative::bildirimGovdesi(QStringLiteral("Başlık"), QStringLiteral("Mesaj"), kullanici, 3);
        const QVariantMap m = KavJson::parse(govde).toMap();
        QCOMPARE(KavJson::yaz(m.value("tags")), etiketler);
        QCOMPARE(m.value("app_id").toString(), KurulumAyarlari::deger("PUSH_APP_ID"));
        // Without the length check, an empty id on both sides would pass the comparison above.
        QCOMPARE(m.value("app_id").toString().size(), 36);
        QCOMPARE(m.value("data").toMap().value("MODUL").toLongLong(), 3);
        QCOMPARE(m.value("headings").toMap().value("en").toString(), QStringLiteral("Başlık"));
        QCOMPARE(m.value("contents").toMap().value("en").toString(), QStringLiteral("Mesaj"));
        QCOMPARE(m.value("included_segments").toList(), QVariantList{QStringLiteral("All")});
        QCOMPARE(m.value("isAppInFocus").toBool(), false);
        QCOMPARE(m.value("shown").toBool(), true);
        // Members in the provider's documented order.
        QVERIFY(govde.startsWith("{\"app_id\":"));
        // The order has to be read from the raw bytes, because QVariantMap sorts its keys. Sorted
        // keys would also put app_id first, but headings before tags, so this line is the one that
        // proves the order.
        QVERIFY(govde.indexOf("\"tags\"") < govde.indexOf("\"headings\""));
    }

    void bildirimGonderilir()
    {
        FakeService servis;
        servis.isleyici("/api/v1/notifications", [](const FakeService::Istek &) { return FakeService::json("{\"id\":\"x\"}"); });
        QTemporaryDir dir;
        QVERIFY(pushAdresiyleYukle(dir, servis.adres()));

        OrtakNative n;
        const QVariantMap sonuc = bekle(n.oneSignalBildirimGonder(QStringLiteral("B"), QStringLiteral("M"), 5, 1));
        // The sample is loaded again before any check, because a failing QCOMPARE leaves the
        // function at once and would keep the fake address for the following tests.
        QVERIFY(KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json"))));

        QCOMPARE(servis.istekler.size(), 1);
        const auto &istek = servis.istekler.first();
        QCOMPARE(istek.method, QByteArray("POST"));
        QCOMPARE(istek.header("Authorization"), "Basic " + KurulumAyarlari::deger("PUSH_API_ANAHTARI").toUtf8());
        // Keeps the header check from passing with an empty key, where both sides would be just
        // "Basic ".
        QCOMPARE(KurulumAyarlari::deger("PUSH_API_ANAHTARI").size(), 48);
        QCOMPARE(istek.header("Content-Type"), QByteArray("application/json"));
        // The caller gets back the body that was sent, not the service's answer with its id.
        QCOMPARE(KavJson::parse(istek.body).toMap(), sonuc);
        // User 5 adds a kullanici_id tag to the firma_id tag; user 0 in the next test leaves only
        // one.
        QCOMPARE(sonuc.value("tags").toList().size(), 2);
    }

    // A failed request is ignored; the caller still gets the body.
    void bildirimHatasiYokSayilir()
    {
        FakeService servis;
        // The service drops the connection instead of answering, so the request fails without any
        // HTTP status.
        servis.arizaEkle(FakeService::Ariza::BaglantiKes);
        QTemporaryDir dir;
        QVERIFY(pushAdresiyleYukle(dir, servis.adres()));
        OrtakNative n;
        const QVariantMap sonuc = bekle(n.oneSignalBildirimGonder(QStringLiteral("B"), QStringLiteral("M"), 0, 1));
        QVERIFY(KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json"))));
        QCOMPARE(sonuc.value("tags").toList().size(), 1);
    }

    void sesCal()
    {
        auto kayit = KayitSesOynatici::kur();
        OrtakNative n;
        // The spy must exist before sesCal, since it records only signals emitted after its
        // creation.
        QSignalSpy snack(&n, &OrtakNative::snackBar);
        n.sesCal(QStringLiteral("barkod-basarili.mp3"));
        QVERIFY(kayit->calinanlar.isEmpty()); // scheduled, not played yet
        // Runs the event loop until the scheduled sound has started; a plain QCOMPARE would still
        // see an empty list.
        QTRY_COMPARE(kayit->calinanlar.size(), 1);
        QVERIFY(kayit->calinanlar.first().endsWith(QStringLiteral("assets/sounds/barkod-basarili.mp3")));
        QCOMPARE(snack.size(), 0);
    }

    // Every sound the screens play ships as a file the player can open.
    void sesDosyalariVar_data()
    {
        QTest::addColumn<QString>("ad");
        for (const char *ad : { "barkod-basarili.mp3", "barkod-hata.mp3", "dolu_giris.mp3", "bos_giris.mp3",
                 "dolu_cikis.mp3", "bos_cikis.mp3", "tup_listede_mevcut.mp3", "farkli_depo_islemi.mp3", "tup_dolu.mp3",
                 "test_tarihi_bitmis.mp3", "test_sonucu_negatif_tup.mp3" })
            QTest::newRow(ad) << QString::fromLatin1(ad);
    }
    void sesDosyalariVar()
    {
        QFETCH(QString, ad);
        // The names end in .mp3, but the file that calinacakDosya picks for the player must hold
        // WAVE data, as checked below.
        const QString yol = SesOynatici::calinacakDosya(KavVarlik::yol(QStringLiteral("assets/sounds/") + ad));
        QFile f(yol);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(yol));
        const QByteArray bas = f.read(12);
        // A WAVE file has "RIFF" in bytes 0 to 3, a length in bytes 4 to 7 and "WAVE" in bytes 8
        // to 11, so twelve bytes are enough.
        QVERIFY(bas.startsWith("RIFF") && bas.mid(8, 4) == "WAVE");
        // Rules out a file that has little more than its header.
        QVERIFY(f.size() > 1000);
    }

    void ikinciSesIlkiniKeser()
    {
        auto kayit = KayitSesOynatici::kur();
        OrtakNative n;
        n.sesCal(QStringLiteral("dolu_giris.mp3"));
        // Called before the event loop runs, so both sounds are still waiting. Both get played in
        // turn, and starting the second stops the first exactly once.
        n.sesCal(QStringLiteral("bos_giris.mp3"));
        QTRY_COMPARE(kayit->calinanlar.size(), 2);
        QCOMPARE(kayit->durdurulanlar.size(), 1);
        QVERIFY(kayit->durdurulanlar.first().endsWith(QStringLiteral("dolu_giris.mp3")));
    }

    void calinamayanSesBildirilir()
    {
        auto kayit = KayitSesOynatici::kur();
        // Makes the recording player fail for this file name. The failure must come back as a
        // snackBar signal with an empty first argument.
        kayit->bozuklar.insert(QStringLiteral("tup_dolu.mp3"));
        OrtakNative n;
        QSignalSpy snack(&n, &OrtakNative::snackBar);
        n.sesCal(QStringLiteral("tup_dolu.mp3"));
        QTRY_COMPARE(snack.size(), 1);
        QCOMPARE(snack.first().at(0).toString(), QString());
        QCOMPARE(snack.first().at(1).toString(), QStringLiteral("Ses çalınamadı"));
        QCOMPARE(snack.first().at(2).toInt(), 1000);
    }

    void konum()
    {
        const KonumBilgisi k = OrtakNative().onPlanKonumBilgisiGetir();
        QCOMPARE(k.latitude, 0.0);
        QCOMPARE(k.longitude, 0.0);
        QCOMPARE(k.timestamp, QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        // QDateTime compares moments in time, so the check above would also accept the same moment
        // in UTC.
        QCOMPARE(k.timestamp.timeSpec(), Qt::LocalTime);
        QVERIFY(!k.isMocked);
    }

    void musterilerinSifresiniCoz()
    {
        // Must come first: the statements below need the database it sets up.
        TestOrtami ortam;
        KavSql::calistir(veritabani(), QStringLiteral(
            "CREATE TABLE IF NOT EXISTS M_CLCARD (LOGICALREF integer primary key, CODE text, DEFINITION_ text, DEFINITION2 text, "
            "INCHARGE text, TAXNR text, TCKNO text, EMAILADDR text, FAXNR text, TELNRS1 text, TELNRS2 text, ADDR1 text, "
            "ADDR2 text, DELIVERYFIRM text, NAME text, SURNAME text, CLCARD_LOCATION text)"));
        // More rows than one page of the list: every customer must be searchable.
        const int adet = int(Static::ayarlarJson().value("LIST_AMOUNT").toLongLong()) + 5;
        // Each customer covers three cases: an encrypted DEFINITION_, a plain TAXNR and a NAME
        // that is NULL.
        for (int i = 1; i <= adet; ++i)
            KavSql::calistir(veritabani(), QStringLiteral("INSERT INTO M_CLCARD (LOGICALREF, CODE, DEFINITION_, TAXNR, NAME) VALUES (?,?,?,?,?)"),
                             {i, QStringLiteral("C%1").arg(i), OrtakNative::alanSifrele(QStringLiteral("Müşteri %1").arg(i)),
                              QStringLiteral("düz"), QVariant()});
        OrtakNative n;
        n.musterilerinSifresiniCoz();
        const QVariantList l = Static::sifresiCozulmusMusteriListesi();
        QCOMPARE(l.size(), adet);
        const QVariantMap ilk = l.first().toMap();
        QCOMPARE(ilk.value("DEFINITION_").toString(), QStringLiteral("Müşteri 1"));
        QCOMPARE(ilk.value("TAXNR").toString(), QStringLiteral("düz")); // never encrypted, comes back as it was
        // A NULL column must arrive as an empty string, not as an invalid value.
        QCOMPARE(ilk.value("NAME").typeId(), QMetaType::QString);
        QCOMPARE(ilk.value("NAME").toString(), QString());
        QCOMPARE(ilk.value("CODE").toString(), QStringLiteral("C1"));
        // The table keeps the encrypted text.
        QSqlQuery q = KavSql::calistir(veritabani(), QStringLiteral("SELECT DEFINITION_ FROM M_CLCARD WHERE LOGICALREF=1"));
        QVERIFY(q.next());
        // Comparing with a second encryption works only because alanSifrele gives the same result
        // for the same text every time.
        QCOMPARE(q.value(0).toString(), OrtakNative::alanSifrele(QStringLiteral("Müşteri 1")));
        // The list is static, and cleanup does not empty it.
        Static::sifresiCozulmusMusteriListesi().clear();
    }
};

KAV_TEST(OrtakNativeTest)
#include "tst_OrtakNativeTest.moc"
