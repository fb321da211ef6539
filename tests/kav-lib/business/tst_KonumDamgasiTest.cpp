/*
 * Tests how BllClientGeoPos turns documents into position stamps and sends the unsent ones to the
 * service. Each test gets its own TestOrtami and FakeService; the service's address is put into
 * local storage, so the code under test posts to the fake. The helpers add rows, read the table
 * back in key order and decode the ids out of a posted request. IS_SYNC ties the sending tests
 * together: a row at 0 is waiting, and sunucuyaGonder sets it to 1 only for ids that the request
 * carried and a successful answer lists.
 */
#include "BllClientGeoPos.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KonumKaynagi.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {

// Used both to register the fake's answers and to check the request, so it must match the path
// sunucuyaGonder posts to.
const QString yol = QStringLiteral("/api/DigerIslemler/KonumKayit");

// BOYLAM is derived as enlem + 1, so a row added with 41.0 has 42.0 there and both values show
// which row a stamp copied. The default isSync of 1 keeps a row out of the next send. The returned
// key is what kismiVeBasarisizCevap lets the service list as received.
qint64 konumEkle(double enlem, qint64 isSync = 1)
{
    return *BllClientGeoPos().insertOrUpdate({ { QStringLiteral("KULLANICI_ID"), 4 }, { QStringLiteral("ENLEM"), enlem },
                                                 { QStringLiteral("BOYLAM"), enlem + 1 }, { QStringLiteral("HIZ"), 3.5 },
                                                 { QStringLiteral("KONUM_TURU"), 0 }, { QStringLiteral("KAYNAK_REF"), 77 },
                                                 { QStringLiteral("IS_SYNC"), isSync } },
        true);
}

// The ordering rides along in the condition text. Tests index the result by insertion order, so
// without it r.at(2) need not be the first stamp.
QList<QVariantMap> satirlar()
{
    return BllClientGeoPos().getAllWithSpecificQuery(QStringLiteral("1=1 order by PK_ID"), {}, false);
}

// Reads the ids in the order the request carried them. It serves inside the fake's handler, to
// echo a batch back, as well as in the checks afterwards.
QVariantList gonderilenIdler(const FakeService::Istek &istek)
{
    QVariantList l;
    for (const QVariant &r : KavJson::parse(istek.form.value(QStringLiteral("konum_json")).toUtf8()).toList())
        l << r.toMap().value(QStringLiteral("PK_ID"));
    return l;
}

int gonderilmemis()
{
    return BllClientGeoPos().getAllWithSpecificQuery(QStringLiteral("IS_SYNC = 0"), {}, false).size();
}

} // namespace

// Q_OBJECT stands in a .cpp, so the .moc include at the end is needed for QTest to find the slots.
// A slot ending in _data feeds the test of the same name, and init and cleanup run around each
// data row.
class KonumDamgasiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // The fake has to exist before this line, because its address is known only from the
        // running object.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
    }

    void cleanup()
    {
        // Torn down in reverse order of init, so the service goes while the environment it was
        // started in still exists.
        m_servis.reset();
        m_ortam.reset();
    }

    void konumTuru_data()
    {
        // tur is the expected KONUM_TURU. With yon -1 the pair of trCode and mType decides it,
        // while with yon 1 or 2 trCode is -1 and mType decides. The same mType therefore means
        // different things: 2 gives 8 for an "alis faturasi" but 16 for a "cek tahsilat".
        QTest::addColumn<int>("trCode");
        QTest::addColumn<int>("mType");
        QTest::addColumn<int>("yon");
        QTest::addColumn<int>("tur");
        QTest::newRow("satis siparisi") << 1 << 1 << -1 << 4;
        QTest::newRow("alis siparisi") << 2 << 1 << -1 << 7;
        QTest::newRow("alis faturasi") << 1 << 2 << -1 << 8;
        QTest::newRow("satis iade faturasi") << 3 << 2 << -1 << 10;
        QTest::newRow("alis iade faturasi") << 6 << 2 << -1 << 12;
        // Two trCodes share one result here: 7 and 8 both give 5 when mType is 2.
        QTest::newRow("perakende fatura") << 7 << 2 << -1 << 5;
        QTest::newRow("toptan fatura") << 8 << 2 << -1 << 5;
        QTest::newRow("alis irsaliyesi") << 1 << 3 << -1 << 9;
        QTest::newRow("satis iade irsaliyesi") << 3 << 3 << -1 << 11;
        QTest::newRow("alis iade irsaliyesi") << 6 << 3 << -1 << 13;
        QTest::newRow("satis irsaliyesi") << 8 << 3 << -1 << 6;
        QTest::newRow("ziyaret") << -1 << 4 << -1 << 20;
        QTest::newRow("rota") << -2 << 4 << -1 << 21;
        QTest::newRow("nakit tahsilat") << -1 << 1 << 1 << 2;
        QTest::newRow("cek tahsilat") << -1 << 2 << 1 << 16;
        QTest::newRow("senet tahsilat") << -1 << 3 << 1 << 18;
        QTest::newRow("kredi karti tahsilat") << -1 << 4 << 1 << 14;
        QTest::newRow("nakit odeme") << -1 << 1 << 2 << 3;
        QTest::newRow("cek odeme") << -1 << 2 << 2 << 17;
        QTest::newRow("senet odeme") << -1 << 3 << 2 << 19;
        QTest::newRow("kredi karti odeme") << -1 << 4 << 2 << 15;
        // The last four rows expect 1, the result for combinations without a type of their own. An
        // unknown yon wins over a valid pair: 8 and 2 give 5 with yon -1, but 1 with yon 3.
        QTest::newRow("teklif") << 8 << 4 << -1 << 1;
        QTest::newRow("perakende iade") << 2 << 2 << -1 << 1;
        QTest::newRow("tahsilat bilinmeyen tur") << -1 << 5 << 1 << 1;
        QTest::newRow("bilinmeyen yon") << 8 << 2 << 3 << 1;
    }

    void konumTuru()
    {
        QFETCH(int, trCode);
        QFETCH(int, mType);
        QFETCH(int, yon);
        QFETCH(int, tur);
        // The expected value is widened because QCOMPARE needs the same type on both sides.
        QCOMPARE(BllClientGeoPos::belgeKonumturuGetir(trCode, mType, yon), qint64(tur));
    }

    // Nothing else writes positions: the first stamp takes the device's, as the platform
    // layer gives it.
    void ilkDamgaCihazKonumunuAlir()
    {
        struct Sahte : KonumKaynagi
        {
            Konum simdiki() const override
            {
                Konum k;
                k.enlem = 37.5;
                k.boylam = 30.25;
                k.zamanDamgasi = 1000;
                return k;
            }
        };
        // The source is installed for the whole program and owned by KonumKaynagi from here on, so
        // it must be taken out again before the second stamp.
        KonumKaynagi::ayarla(std::make_unique<Sahte>());
        // The last three arguments are trCode, yon and mType, an order that differs from
        // belgeKonumturuGetir. Here 8, -1, 2 is a "toptan fatura" and gives type 5.
        bekle(BllClientGeoPos().konumEkleBelgeIslemi(5, QStringLiteral("F1"), qint64(3), 8, -1, 2));
        KonumKaynagi::ayarla(nullptr);
        const auto r = satirlar();
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.first().value(QStringLiteral("ENLEM")).toDouble(), 37.5);
        QCOMPARE(r.first().value(QStringLiteral("BOYLAM")).toDouble(), 30.25);
        QCOMPARE(r.first().value(QStringLiteral("ZAMAN_DAMGASI")).toDouble(), 1000.0);
        QCOMPARE(r.first().value(QStringLiteral("KONUM_TURU")).toLongLong(), qint64(5));
        QCOMPARE(r.first().value(QStringLiteral("BELGE_NO")).toString(), QStringLiteral("F1"));
        QCOMPARE(r.first().value(QStringLiteral("IS_SYNC")).toLongLong(), qint64(0));
        // Without a layer of its own the program stamps the fixed position.
        bekle(BllClientGeoPos().konumEkleBelgeIslemi(5, QStringLiteral("F2"), qint64(3), 8, -1, 2));
        QCOMPARE(satirlar().size(), 2);
    }

    // A stamp copies the position of the newest row, which may itself be a stamp; a stamp
    // without a source does not carry the copied row's source.
    void damgaEnYeniKonumuKopyalar()
    {
        // Two different positions are needed: a stamp that took the oldest row instead of the
        // newest would show 40.0 rather than 41.0.
        konumEkle(40.0);
        konumEkle(41.0);
        bekle(BllClientGeoPos().konumEkleBelgeIslemi(5, QStringLiteral("F1"), qint64(33), 8, -1, 2));
        // Here -1, 2, 2 is a "cek odeme", hence type 17 below. The newest row is now the F1 stamp
        // with source 33, so a plain copy of it would bring 33 along.
        bekle(BllClientGeoPos().konumEkleBelgeIslemi(6, QStringLiteral("T1"), QVariant(), -1, 2, 2));
        const auto r = satirlar();
        QCOMPARE(r.size(), 4);
        const QVariantMap ilk = r.at(2);
        QCOMPARE(ilk.value(QStringLiteral("ENLEM")).toDouble(), 41.0);
        QCOMPARE(ilk.value(QStringLiteral("BOYLAM")).toDouble(), 42.0);
        QCOMPARE(ilk.value(QStringLiteral("HIZ")).toDouble(), 3.5);
        QCOMPARE(ilk.value(QStringLiteral("KULLANICI_ID")).toLongLong(), qint64(4));
        QCOMPARE(ilk.value(QStringLiteral("KONUM_TURU")).toLongLong(), qint64(5));
        QCOMPARE(ilk.value(QStringLiteral("CARI_ID")).toLongLong(), qint64(5));
        QCOMPARE(ilk.value(QStringLiteral("BELGE_NO")).toString(), QStringLiteral("F1"));
        QCOMPARE(ilk.value(QStringLiteral("KAYNAK_REF")).toLongLong(), qint64(33));
        // The copied row had IS_SYNC 1. The stamp must start at 0, or it would never be picked up
        // for sending.
        QCOMPARE(ilk.value(QStringLiteral("IS_SYNC")).toLongLong(), qint64(0));
        QVERIFY(!ilk.value(QStringLiteral("ISLEM_TARIHI")).toString().isEmpty());
        const QVariantMap ikinci = r.at(3);
        QCOMPARE(ikinci.value(QStringLiteral("ENLEM")).toDouble(), 41.0);
        QCOMPARE(ikinci.value(QStringLiteral("KONUM_TURU")).toLongLong(), qint64(17));
        QCOMPARE(ikinci.value(QStringLiteral("CARI_ID")).toLongLong(), qint64(6));
        QVERIFY(ikinci.value(QStringLiteral("KAYNAK_REF")).isNull());
        // the copied rows are untouched
        QCOMPARE(r.at(1).value(QStringLiteral("BELGE_NO")), QVariant());
        QCOMPARE(r.at(1).value(QStringLiteral("IS_SYNC")).toLongLong(), qint64(1));
    }

    void gonderilecekYoksaIstekYok()
    {
        // The table is not empty, but its only row is already marked as sent, so the flag and not
        // the row count decides whether a request is made.
        konumEkle(40.0, 1);
        bekle(BllClientGeoPos().sunucuyaGonder());
        QVERIFY(m_servis->istekler.isEmpty());
    }

    // 50 a time, in order; only what the service lists is marked.
    void elliserGonderilir()
    {
        // 120 rows make two full batches of 50 and a last one of 20. The table starts empty, so
        // the keys run from 1 to 120.
        for (int i = 0; i < 120; ++i)
            konumEkle(i, 0);
        // The handler confirms exactly the ids it received, so each batch is marked in full.
        m_servis->isleyici(yol, [](const FakeService::Istek &istek) {
            return FakeService::sonuc([&] {
                IslemSonucu s;
                s.Sonuc = 1;
                s.SonucJSON = gonderilenIdler(istek);
                return s;
            }());
        });
        bekle(BllClientGeoPos().sunucuyaGonder());
        // One call sends one batch and stops, even though 70 rows are still waiting.
        QCOMPARE(m_servis->istekler.size(), 1);
        const FakeService::Istek istek = m_servis->istekler.first();
        QCOMPARE(istek.method, QByteArray("POST"));
        QCOMPARE(istek.path, yol);
        QCOMPARE(istek.form.keys(), QStringList { QStringLiteral("konum_json") });
        const QVariantList ilk = gonderilenIdler(istek);
        QCOMPARE(ilk.size(), 50);
        QCOMPARE(ilk.first().toLongLong(), qint64(1));
        QCOMPARE(ilk.last().toLongLong(), qint64(50));
        QCOMPARE(gonderilmemis(), 70);
        bekle(BllClientGeoPos().sunucuyaGonder());
        // Starts at 51 because the first batch is now marked. If marking failed, the same 50 rows
        // would be sent again.
        QCOMPARE(gonderilenIdler(m_servis->istekler.at(1)).first().toLongLong(), qint64(51));
        bekle(BllClientGeoPos().sunucuyaGonder());
        QCOMPARE(gonderilenIdler(m_servis->istekler.at(2)).size(), 20);
        QCOMPARE(gonderilmemis(), 0);
    }

    void kismiVeBasarisizCevap_data()
    {
        // kalan is how many of the three rows still have IS_SYNC 0 after the send.
        QTest::addColumn<int>("kod");
        QTest::addColumn<bool>("kes");
        QTest::addColumn<int>("kalan");
        // The service lists one id in each row of this table. With code 1 that leaves 3 - 1 = 2
        // unsent; with another code or a broken connection the list must not count and all 3 stay.
        QTest::newRow("biri listelendi") << 1 << false << 2;
        QTest::newRow("kod 99") << 99 << false << 3;
        QTest::newRow("kod 2") << 2 << false << 3;
        QTest::newRow("baglanti koptu") << 1 << true << 3;
    }

    // An id the request did not carry is not marked, even when the service lists it.
    void gonderilmeyenIsaretlenmez()
    {
        // One row more than a batch holds, so row 51 is in the table but not in the request.
        for (int i = 0; i < 51; ++i)
            konumEkle(i, 0);
        m_servis->sonucVer(yol, 1, QVariantList { qint64(1), qint64(51) });
        bekle(BllClientGeoPos().sunucuyaGonder());
        // Of the two listed ids only 1 was sent, so 51 - 1 = 50 rows are left.
        QCOMPARE(gonderilmemis(), 50);
        QCOMPARE(BllClientGeoPos().getAll({ { QStringLiteral("PK_ID"), 51 } }).first().value(QStringLiteral("IS_SYNC")).toLongLong(), qint64(0));
    }

    void kismiVeBasarisizCevap()
    {
        QFETCH(int, kod);
        QFETCH(bool, kes);
        QFETCH(int, kalan);
        konumEkle(1, 0);
        const qint64 ikinci = konumEkle(2, 0);
        konumEkle(3, 0);
        // The middle row is the one confirmed, so marking by position or marking the whole batch
        // would not give the expected count.
        m_servis->sonucVer(yol, kod, QVariantList { ikinci });
        if (kes)
            m_servis->arizaEkle(FakeService::Ariza::BaglantiKes);
        bekle(BllClientGeoPos().sunucuyaGonder());
        QCOMPARE(gonderilmemis(), kalan);
        // Sending changes the flag only; the rows stay in the table whatever the answer was.
        QCOMPARE(satirlar().size(), 3);
    }
};

KAV_TEST(KonumDamgasiTest)
#include "tst_KonumDamgasiTest.moc"
