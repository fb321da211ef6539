#include "BllDinamikSayfa.h"
#include "BllMiktarBirimDetay.h"
#include "BllSevkAdresleri.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {

QVariantMap satir(qint64 ref, const QString &kod)
{
    return { { QStringLiteral("LOGICALREF"), ref }, { QStringLiteral("CODE"), kod }, { QStringLiteral("PAGE_NAME"), kod } };
}

QCoro::Task<bool> hataVerir(BllMiktarBirimDetay &depo)
{
    try {
        co_await depo.miktarBirimDetaylariSunucudanGetir();
    } catch (const KavHata &) {
        co_return true;
    }
    co_return false;
}

} // namespace

class TamIndirmeTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    static QStringList kodlar(const BaseRepository &depo)
    {
        QStringList l;
        for (const QVariantMap &s : depo.getAll({}, std::nullopt, false))
            l << s.value(s.contains(QStringLiteral("CODE")) ? QStringLiteral("CODE") : QStringLiteral("PAGE_NAME")).toString();
        return l;
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
    }

    void cleanup()
    {
        m_servis.reset();
        m_ortam.reset();
    }

    void tabloYenilenir_data()
    {
        QTest::addColumn<QString>("depo");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QStringList>("beklenen");
        const QStringList eski { QStringLiteral("eski") };
        const QStringList yeni { QStringLiteral("a"), QStringLiteral("b") };
        QTest::newRow("birim 1") << "birim" << 1 << yeni;
        QTest::newRow("birim 42") << "birim" << 42 << yeni;
        QTest::newRow("birim 99") << "birim" << 99 << eski;
        QTest::newRow("sevk 1") << "sevk" << 1 << yeni;
        QTest::newRow("sevk 42") << "sevk" << 42 << eski;
        QTest::newRow("sevk 99") << "sevk" << 99 << eski;
        QTest::newRow("dinamik 1") << "dinamik" << 1 << yeni;
        QTest::newRow("dinamik 99") << "dinamik" << 99 << eski;
    }

    void tabloYenilenir()
    {
        QFETCH(QString, depo);
        QFETCH(int, kod);
        QFETCH(QStringList, beklenen);
        const QVariantList cevap { satir(1, QStringLiteral("a")), satir(2, QStringLiteral("b")) };
        BllMiktarBirimDetay birim;
        BllSevkAdresleri sevk;
        BllDinamikSayfa dinamik;
        const BaseRepository &r = depo == QLatin1String("birim") ? static_cast<BaseRepository &>(birim)
            : depo == QLatin1String("sevk")                       ? static_cast<BaseRepository &>(sevk)
                                                                   : static_cast<BaseRepository &>(dinamik);
        r.bulkInsert({ satir(9, QStringLiteral("eski")) });
        QString yol;
        if (depo == QLatin1String("birim")) {
            yol = QStringLiteral("/Tanimlamalar/MiktarBirimDetaylari");
            m_servis->sonucVer(QStringLiteral("/api") + yol, kod, cevap);
            bekle(birim.miktarBirimDetaylariSunucudanGetir());
        } else if (depo == QLatin1String("sevk")) {
            yol = QStringLiteral("/DigerIslemler/SevkAdresleri");
            m_servis->sonucVer(QStringLiteral("/api") + yol, kod, cevap);
            bekle(sevk.sevkAdresleriSync());
        } else {
            yol = QStringLiteral("/DinamikSayfa/DinamikSayfalar");
            m_servis->sonucVer(QStringLiteral("/api") + yol, kod, cevap);
            bekle(dinamik.dinamikSayfalarSync());
        }
        QCOMPARE(m_servis->istekler.size(), 1);
        QCOMPARE(m_servis->istekler.first().method, QByteArray("GET"));
        QCOMPARE(m_servis->istekler.first().path, QStringLiteral("/api") + yol);
        QCOMPARE(kodlar(r), beklenen);
    }

    // A row that cannot be read stops the refill before anything is deleted.
    void bozukSatirEskiyiKorur_data()
    {
        QTest::addColumn<QVariant>("sonucJson");
        QTest::newRow("satir degil") << QVariant(QVariantList { satir(1, QStringLiteral("a")), qint64(5) });
        QTest::newRow("liste degil") << QVariant(QVariantMap { { QStringLiteral("x"), 1 } });
    }

    void bozukSatirEskiyiKorur()
    {
        QFETCH(QVariant, sonucJson);
        BllMiktarBirimDetay depo;
        depo.bulkInsert({ satir(9, QStringLiteral("eski")) });
        m_servis->sonucVer(QStringLiteral("/api/Tanimlamalar/MiktarBirimDetaylari"), 1, sonucJson);
        QVERIFY(bekle(hataVerir(depo)));
        QCOMPARE(kodlar(depo), QStringList { QStringLiteral("eski") });
    }

    void dinamikSayfaHatasiYutulur()
    {
        BllDinamikSayfa depo;
        depo.bulkInsert({ satir(9, QStringLiteral("eski")) });
        m_servis->sonucVer(QStringLiteral("/api/DinamikSayfa/DinamikSayfalar"), 1, QStringLiteral("bozuk"));
        bekle(depo.dinamikSayfalarSync());
        QCOMPARE(kodlar(depo), QStringList { QStringLiteral("eski") });
    }
};

KAV_TEST(TamIndirmeTest)
#include "tst_TamIndirmeTest.moc"
