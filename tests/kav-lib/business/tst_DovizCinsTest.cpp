/*
 * Exercises the currency table end to end: rows go into the table, dovizListesiDoldurStatic()
 * turns them into the static currency list, and lookups, conversions and price texts are checked
 * after that step. The list gains two entries the table does not hold, a local currency in front
 * and a reporting currency at the end, so expected sizes are the row count plus two. The company's
 * local and reporting currency types are process-wide values, set again before each test. A
 * download test covers the other way in, where the service replaces the table's rows.
 */
#include "BllDovizCins.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <cmath>
#include <memory>

namespace {

// ID is the type plus 1000, so type 1 is stored under ID 1001 and a mix-up of the two fields
// cannot pass unnoticed.
QVariantMap doviz(qint64 tip, const QString &kisa, const QString &simge, double satis)
{
    return { { QStringLiteral("ID"), tip + 1000 }, { QStringLiteral("DovizTipi"), tip }, { QStringLiteral("DovizKisaltma"), kisa },
        { QStringLiteral("DovizKodu"), kisa }, { QStringLiteral("DovizSimge"), simge },
        { QStringLiteral("EfektifSatis"), satis } };
}

} // namespace

class DovizCinsTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        firmaYerelDovizTuru() = 160;
        firmaRaporlamaDovizi() = 1;
    }

    void cleanup()
    {
        // The list and the local currency object are static and outlive the test environment, so
        // entries left here would be visible to the next test.
        Static::dovizListesi().clear();
        Static::yerelParaBirimiDovizObje().clear();
        m_ortam.reset();
    }

    void bosTabloIkiGiris()
    {
        BllDovizCins().dovizListesiDoldurStatic();
        const QVariantList l = Static::dovizListesi();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).toMap().value("DovizAdi").toString(), QStringLiteral("Yerel Para Birimi"));
        QCOMPARE(l.at(0).toMap().value("DovizKodu").toString(), QStringLiteral("TRY"));
        QCOMPARE(l.at(0).toMap().value("DovizSimge").toString(), QStringLiteral("₺"));
        QCOMPARE(l.at(1).toMap().value("DovizKisaltma").toString(), QStringLiteral("RDP(TL)"));
        QCOMPARE(l.at(1).toMap().value("DovizSimge").toString(), QStringLiteral("TL"));
        QCOMPARE(l.at(1).toMap().value("DovizTipi").toLongLong(), qint64(-1));
    }

    void liraSembolVeRapor()
    {
        // The second row has the local type 160 and an empty symbol, so the lira sign expected for
        // it at index 2 must be filled in while the list is built.
        BllDovizCins().bulkInsert({ doviz(1, "USD", "$", 25), doviz(160, "TL", "", 1) });
        BllDovizCins().dovizListesiDoldurStatic();
        const QVariantList l = Static::dovizListesi();
        QCOMPARE(l.size(), 4);
        QCOMPARE(l.at(0).toMap().value("DovizSimge").toString(), QStringLiteral("₺"));
        QCOMPARE(l.at(2).toMap().value("DovizSimge").toString(), QStringLiteral("₺"));
        QCOMPARE(l.at(2).toMap().value("Aktif").toInt(), 0);
        // The reporting currency was set to 1 in init(), so the last entry takes its short name
        // and, in the lookup of -1 below, its symbol from the USD row.
        QCOMPARE(l.at(3).toMap().value("DovizKisaltma").toString(), QStringLiteral("RDP(USD)"));
        QCOMPARE(BllDovizCins::dovizBilgiGetirDovizCins(-1).value("DovizSimge").toString(), QStringLiteral("$"));
        // Type 77 is in no row; the lookup falls back to the local currency instead of an empty
        // map.
        QCOMPARE(BllDovizCins::dovizBilgiGetirDovizCins(77).value("DovizAdi").toString(), QStringLiteral("Yerel Para Birimi"));
    }

    void hesapla_data()
    {
        QTest::addColumn<qint64>("tip");
        QTest::addColumn<bool>("bol");
        QTest::addColumn<double>("kur");
        QTest::addColumn<double>("beklenen");
        QTest::addColumn<int>("exc");
        // A kur of -1 means that no rate is passed. With the stored rate 25, dividing 100 gives 4
        // and multiplying gives 2500; the local currency leaves 100 as it is.
        QTest::newRow("yerel bol") << qint64(0) << true << -1.0 << 100.0 << 0;
        QTest::newRow("yerel carp") << qint64(0) << false << -1.0 << 100.0 << 0;
        QTest::newRow("usd bol") << qint64(1) << true << -1.0 << 4.0 << 2;
        QTest::newRow("usd carp") << qint64(1) << false << -1.0 << 2500.0 << 2;
        QTest::newRow("rapor") << qint64(-1) << true << -1.0 << 4.0 << 1;
        QTest::newRow("rapor kur 0 yok sayilir") << qint64(-1) << true << 0.0 << 4.0 << 1;
        QTest::newRow("verilen kur") << qint64(1) << true << 50.0 << 2.0 << 2;
        QTest::newRow("listede yok") << qint64(9) << true << -1.0 << 100.0 << 0;
        // A stored rate of 0 leaves the amount at 100 but still reports 2, unlike an unlisted
        // type, which reports 0.
        QTest::newRow("kayitli kur 0") << qint64(2) << true << -1.0 << 100.0 << 2;
    }

    void hesapla()
    {
        QFETCH(qint64, tip);
        QFETCH(bool, bol);
        QFETCH(double, kur);
        QFETCH(double, beklenen);
        QFETCH(int, exc);
        BllDovizCins().bulkInsert({ doviz(1, "USD", "$", 25), doviz(2, "EUR", "€", 0) });
        BllDovizCins().dovizListesiDoldurStatic();
        const DovizIslem d = BllDovizCins::dovizHesapla(tip, 100, bol, kur < 0 ? std::nullopt : std::optional<double>(kur));
        // Guards the zero-rate rows, where a plain division would give infinity.
        QVERIFY(std::isfinite(d.tutar));
        QCOMPARE(d.tutar, beklenen);
        QCOMPARE(d.lineExcTyp, exc);
    }

    void fiyatMetni()
    {
        BllDovizCins().bulkInsert({ doviz(1, "USD", "$", 25) });
        BllDovizCins().dovizListesiDoldurStatic();
        // 100 at rate 25 is 4; only the start is compared, which leaves the decimals open.
        QVERIFY(BllDovizCins::dovizFiyatHesaplaStr(doviz(1, "USD", "$", 25), 100).startsWith(QStringLiteral(" / $4")));
        QCOMPARE(BllDovizCins::dovizFiyatHesaplaStr(doviz(1, "USD", "$", 25), 0), QString());
    }

    void indirmeTabloyuYeniler()
    {
        FakeService servis;
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis.adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        BllDovizCins().bulkInsert({ doviz(7, "ESKI", "", 1) });
        QVariantMap usd = doviz(1, "USD", "$", 25);
        usd.insert(QStringLiteral("Aktif"), false);
        // With the field left out of the answer, the stored rate is expected to be 1, not 0.
        usd.remove(QStringLiteral("EfektifSatis"));
        servis.sonucVer(QStringLiteral("/api/tanimlamalar/DovizCinsleri"), 1, QVariantList { usd });
        bekle(BllDovizCins().syncDovizCinsi());
        const auto satirlar = BllDovizCins().getAll({}, std::nullopt, false);
        QCOMPARE(satirlar.size(), 1);
        QCOMPARE(satirlar.first().value("Aktif").toInt(), 0);
        QCOMPARE(satirlar.first().value("EfektifSatis").toDouble(), 1.0);
        QCOMPARE(Static::dovizListesi().size(), 3);

        // An answer with 99 in place of 1 must leave the row from the first download in place.
        servis.sonucVer(QStringLiteral("/api/tanimlamalar/DovizCinsleri"), 99);
        bekle(BllDovizCins().syncDovizCinsi());
        QCOMPARE(BllDovizCins().getAll({}, std::nullopt, false).size(), 1);
    }
};

KAV_TEST(DovizCinsTest)
#include "tst_DovizCinsTest.moc"
