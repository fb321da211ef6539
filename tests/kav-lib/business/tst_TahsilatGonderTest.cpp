/*
 * Tests how BllTahsilatOdeme pushes waiting collections and payments to the service. Rows are
 * stored with a chosen IS_SYNC, the fake service gets an answer or a fault, and the push is
 * awaited. The tests then compare the form that was sent and the IS_SYNC value each row ends up
 * with. The answer sorts row keys into three lists, and a row moves from 0 to 1, 2 or 3 according
 * to its list. A failed push leaves the row at 0, so the next push sends it again.
 */
#include "AlanSifreleme.h"
#include "BllTahsilatOdeme.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "M_COLLECTION_PAYMENT.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {

const QString yol = QStringLiteral("/api/belge/TahsilatKaydetOfflineKayitlar");

// Stores a cash row that differs only in its sync state and number, and returns the primary key.
// State 0 is the one that waits to be pushed.
qint64 tahsilatEkle(qint64 isSync, const QString &fisNo)
{
    M_COLLECTION_PAYMENT t;
    t.setDeger(QStringLiteral("FICHE_NO"), fisNo);
    t.setDeger(QStringLiteral("CP_TYPE"), qint64(1));
    t.setDeger(QStringLiteral("M_TYPE"), qint64(1));
    t.setDeger(QStringLiteral("TOTAL"), 100.0);
    t.setDeger(QStringLiteral("IS_SYNC"), isSync);
    return *BllTahsilatOdeme().insertOrUpdate(t.toJson(), true);
}

// For an unknown key, value(0) on the empty result gives an empty map, which durum() relies on.
QVariantMap satir(qint64 pk)
{
    return BllTahsilatOdeme().getAll({ { QStringLiteral("PK_ID"), pk } }).value(0);
}

// A missing row gives -100. Without that, the absent column would convert to 0 and look like a row
// that is still waiting.
qint64 durum(qint64 pk)
{
    const QVariantMap s = satir(pk);
    return s.isEmpty() ? -100 : s.value(QStringLiteral("IS_SYNC")).toLongLong();
}

QVariantList idler(std::initializer_list<qint64> l)
{
    QVariantList v;
    for (qint64 i : l)
        v << i;
    return v;
}

// Puts the three key lists where the push looks for them. A listed row that was part of the
// request goes to 1 for EKLENEN_LISTE, 2 for VAR_OLAN_LISTE and 3 for EKLENEMEYEN_LISTE.
IslemSonucu cevap(const QVariantList &eklenen, const QVariantList &varOlan, const QVariantList &eklenemeyen, int kod = 1)
{
    IslemSonucu s;
    s.Sonuc = kod;
    s.SonucJSON2 = QVariantMap { { QStringLiteral("EKLENEN_LISTE"), eklenen },
        { QStringLiteral("VAR_OLAN_LISTE"), varOlan }, { QStringLiteral("EKLENEMEYEN_LISTE"), eklenemeyen } };
    return s;
}

// The rows travel as a JSON array inside a single form field, so the text has to be parsed again.
QVariantList gonderilen(const FakeService::Istek &istek)
{
    return KavJson::parse(istek.form.value(QStringLiteral("eklenecek_tahsilatlar_odemeler")).toUtf8()).toList();
}

} // namespace

class TahsilatGonderTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    int m_eskiZamanAsimi = 0;

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        // The limit is a static shared with the other tests of the process, so its value is kept
        // here for cleanup() to put back.
        m_eskiZamanAsimi = KavHttp::servisZamanAsimiMs;
        // Longer than the 300 ms limit that basarisizGonderim() sets for its slow case, so that
        // answer arrives too late.
        m_servis->yavasGecikmeMs = 1500;
    }

    // Shared settings are restored here and not only in the tests, because a failing QCOMPARE
    // leaves the test method early.
    void cleanup()
    {
        Static::ayarlarJson().remove(QStringLiteral("LIST_AMOUNT"));
        KavHttp::servisZamanAsimiMs = m_eskiZamanAsimi;
        m_servis.reset();
        m_ortam.reset();
    }

    // Of three rows with states 0, 1 and 3, only the first is sent.
    void istekGovdesi()
    {
        const qint64 a = tahsilatEkle(0, QStringLiteral("T1"));
        tahsilatEkle(1, QStringLiteral("T2"));
        tahsilatEkle(3, QStringLiteral("T3"));
        m_servis->sonucVer(yol, cevap({}, {}, {}));
        bekle(BllTahsilatOdeme().tahsilatOdemeGonder());

        QCOMPARE(m_servis->istekler.size(), 1);
        const FakeService::Istek istek = m_servis->istekler.first();
        QCOMPARE(istek.method, QByteArray("POST"));
        QCOMPARE(istek.path, yol);
        QCOMPARE(istek.form.keys(), QStringList { QStringLiteral("eklenecek_tahsilatlar_odemeler") });
        const QVariantList rows = gonderilen(istek);
        QCOMPARE(rows.size(), 1);
        const QVariantMap giden = rows.first().toMap();
        QCOMPARE(giden.value(QStringLiteral("PK_ID")).toLongLong(), a);
        QCOMPARE(giden.value(QStringLiteral("FICHE_NO")).toString(), QStringLiteral("T1"));
        // Checked first, since two empty texts would also pass the comparison on the next line.
        QVERIFY(!satir(a).value(QStringLiteral("SPEC_FIELD3")).toString().isEmpty());
        QCOMPARE(giden.value(QStringLiteral("SPEC_FIELD3")).toString(), satir(a).value(QStringLiteral("SPEC_FIELD3")).toString());
        // tahsilatEkle() never sets DESCR, yet the field has to be present in the sent row.
        QVERIFY(giden.contains(QStringLiteral("DESCR")));
    }

    // The card number goes out as typed, whether the row keeps it enciphered or in clear
    // from before; the rest of the extra information is sent as stored.
    void kartNumarasiYazildigiGibiGider_data()
    {
        QTest::addColumn<QString>("saklanan");
        QTest::newRow("enciphered") << AlanSifreleme::sifrele(QStringLiteral("4539148803436467"));
        QTest::newRow("clear, stored before") << QStringLiteral("4539148803436467");
    }

    void kartNumarasiYazildigiGibiGider()
    {
        QFETCH(QString, saklanan);
        // Ensures that the enciphered case really has something to store; an empty text would make
        // the test meaningless.
        QVERIFY(!saklanan.isEmpty());
        M_COLLECTION_PAYMENT t;
        t.setDeger(QStringLiteral("FICHE_NO"), QStringLiteral("K1"));
        t.setDeger(QStringLiteral("CP_TYPE"), qint64(1));
        t.setDeger(QStringLiteral("M_TYPE"), qint64(4));
        t.setDeger(QStringLiteral("TOTAL"), 12.5);
        t.setDeger(QStringLiteral("IS_SYNC"), qint64(0));
        // The extra information is a JSON text inside one column. That is why the sent rows are
        // parsed once as a list and this field once more as a map.
        t.setDeger(QStringLiteral("EK_BILGI_JSON"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { QStringLiteral("CREDITCNO"), saklanan },
                { QStringLiteral("BATCHNUM"), QStringLiteral("B7") }, { QStringLiteral("CURR_RATE"), 1.5 } })));
        const qint64 pk = *BllTahsilatOdeme().insertOrUpdate(t.toJson(), true);
        m_servis->sonucVer(yol, cevap(idler({ pk }), {}, {}));
        QVERIFY(bekle(BllTahsilatOdeme().tahsilatOdemeGonder()));
        const QVariantList rows = gonderilen(m_servis->istekler.first());
        QCOMPARE(rows.size(), 1);
        const QVariantMap ek
            = KavJson::parse(rows.first().toMap().value(QStringLiteral("EK_BILGI_JSON")).toString().toUtf8()).toMap();
        QCOMPARE(ek.value(QStringLiteral("CREDITCNO")).toString(), QStringLiteral("4539148803436467"));
        QCOMPARE(ek.value(QStringLiteral("BATCHNUM")).toString(), QStringLiteral("B7"));
        QCOMPARE(ek.value(QStringLiteral("CURR_RATE")).toDouble(), 1.5);
        // the stored row is left as it was
        QCOMPARE(KavJson::parse(satir(pk).value(QStringLiteral("EK_BILGI_JSON")).toString().toUtf8())
                     .toMap()
                     .value(QStringLiteral("CREDITCNO"))
                     .toString(),
            saklanan);
    }

    // With nothing waiting, the push still makes its request, with "[]" as the rows.
    void bosListeDeGider()
    {
        m_servis->sonucVer(yol, cevap({}, {}, {}));
        bekle(BllTahsilatOdeme().tahsilatOdemeGonder());
        QCOMPARE(m_servis->istekler.size(), 1);
        QCOMPARE(m_servis->istekler.first().form.value(QStringLiteral("eklenecek_tahsilatlar_odemeler")), QStringLiteral("[]"));
    }

    // A page at a time: the rest wait for the next push.
    void sayfaBoyu()
    {
        Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), 2);
        const qint64 a = tahsilatEkle(0, QStringLiteral("T1"));
        const qint64 b = tahsilatEkle(0, QStringLiteral("T2"));
        const qint64 c = tahsilatEkle(0, QStringLiteral("T3"));
        // The handler confirms exactly the rows it received, so a row's state shows whether it was
        // in the page.
        m_servis->isleyici(yol, [](const FakeService::Istek &istek) {
            QVariantList hepsi;
            for (const QVariant &r : gonderilen(istek))
                hepsi << r.toMap().value(QStringLiteral("PK_ID"));
            return FakeService::sonuc(cevap(hepsi, {}, {}));
        });
        bekle(BllTahsilatOdeme().tahsilatOdemeGonder());
        // Three rows wait and the page size is 2: the first push takes T1 and T2 and leaves T3 at
        // 0, the second push sends T3 alone.
        QCOMPARE(gonderilen(m_servis->istekler.at(0)).size(), 2);
        QCOMPARE(durum(a), qint64(1));
        QCOMPARE(durum(b), qint64(1));
        QCOMPARE(durum(c), qint64(0));
        bekle(BllTahsilatOdeme().tahsilatOdemeGonder());
        QCOMPARE(gonderilen(m_servis->istekler.at(1)).size(), 1);
        QCOMPARE(durum(c), qint64(1));
    }

    void cevapDurumlari_data()
    {
        QTest::addColumn<int>("kod");
        QTest::newRow("basarili") << 1;
        QTest::newRow("kismen, kod 2") << 2;
    }

    // Any answer that is not a failed call moves the listed rows; unlisted ones stay.
    void cevapDurumlari()
    {
        QFETCH(int, kod);
        const qint64 a = tahsilatEkle(0, QStringLiteral("T1"));
        const qint64 b = tahsilatEkle(0, QStringLiteral("T2"));
        const qint64 c = tahsilatEkle(0, QStringLiteral("T3"));
        const qint64 d = tahsilatEkle(0, QStringLiteral("T4"));
        const qint64 gitmis = tahsilatEkle(2, QStringLiteral("T5"));
        // c is listed as added and as refused, and ends at 3, so the refusal wins. d is in no list
        // and stays at 0. gitmis is listed as refused but was not in the request, so it keeps its
        // 2.
        m_servis->sonucVer(yol, cevap(idler({ a, c }), idler({ b }), idler({ c, gitmis }), kod));
        bekle(BllTahsilatOdeme().tahsilatOdemeGonder());
        QCOMPARE(durum(gitmis), qint64(2)); // not carried by this request
        QCOMPARE(durum(a), qint64(1));
        QCOMPARE(durum(b), qint64(2));
        QCOMPARE(durum(c), qint64(3));
        QCOMPARE(durum(d), qint64(0));
    }

    void basarisizGonderim_data()
    {
        QTest::addColumn<int>("ariza");
        QTest::addColumn<int>("kod");
        // In this row the answer arrives intact and its code makes the push fail. The others keep
        // code 1, so only the fault can be the cause.
        QTest::newRow("kod 99") << int(FakeService::Ariza::Yok) << 99;
        QTest::newRow("baglanti koptu") << int(FakeService::Ariza::BaglantiKes) << 1;
        QTest::newRow("kaydedip koptu") << int(FakeService::Ariza::IsleyipKes) << 1;
        QTest::newRow("json olmayan govde") << int(FakeService::Ariza::BozukGovde) << 1;
        QTest::newRow("sunucu hatasi") << int(FakeService::Ariza::Hata500) << 1;
        QTest::newRow("zaman asimi") << int(FakeService::Ariza::Yavas) << 1;
    }

    // Sends the same row twice, first with a failure and then with success. The row must stay at 0
    // in between and carry the same SPEC_FIELD3 both times, so that a repeat can be recognised as
    // the same record.
    void basarisizGonderim()
    {
        QFETCH(int, ariza);
        QFETCH(int, kod);
        const qint64 a = tahsilatEkle(0, QStringLiteral("T1"));
        // Read before the first push, so that a key replaced by the failure or by the repeat would
        // be noticed.
        const QString anahtar = satir(a).value(QStringLiteral("SPEC_FIELD3")).toString();
        m_servis->sonucVer(yol, cevap(idler({ a }), {}, {}, kod));
        if (ariza != int(FakeService::Ariza::Yok))
            m_servis->arizaEkle(FakeService::Ariza(ariza));
        // Only the late answer needs a short limit: no other call may time out on a loaded machine.
        if (ariza == int(FakeService::Ariza::Yavas))
            KavHttp::servisZamanAsimiMs = 300;
        // These failures end the push without an exception; one escaping from bekle() would fail
        // the test.
        bekle(BllTahsilatOdeme().tahsilatOdemeGonder());
        QCOMPARE(durum(a), qint64(0));
        // The normal limit is needed again for the second push. That push also relies on the added
        // fault having been used up by the first one.
        KavHttp::servisZamanAsimiMs = m_eskiZamanAsimi;

        m_servis->sonucVer(yol, cevap(idler({ a }), {}, {}));
        bekle(BllTahsilatOdeme().tahsilatOdemeGonder());
        QCOMPARE(durum(a), qint64(1));
        const auto istekler = m_servis->isteklerYolu(yol);
        // The last request is taken, because the number recorded before it may depend on the kind
        // of fault.
        QCOMPARE(gonderilen(istekler.last()).value(0).toMap().value(QStringLiteral("SPEC_FIELD3")).toString(), anahtar);
        QCOMPARE(satir(a).value(QStringLiteral("SPEC_FIELD3")).toString(), anahtar);
    }

    // Two of the three lists are absent. The push throws KavHata and does not apply the list that
    // is there, so the row stays at 0.
    void listesizCevap()
    {
        const qint64 a = tahsilatEkle(0, QStringLiteral("T1"));
        IslemSonucu s;
        s.Sonuc = 1;
        s.SonucJSON2 = QVariantMap { { QStringLiteral("EKLENEN_LISTE"), idler({ a }) } };
        m_servis->sonucVer(yol, s);
        QVERIFY_THROWS_EXCEPTION(KavHata, bekle(BllTahsilatOdeme().tahsilatOdemeGonder()));
        QCOMPARE(durum(a), qint64(0));
    }
};

KAV_TEST(TahsilatGonderTest)
#include "tst_TahsilatGonderTest.moc"
