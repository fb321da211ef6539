/*
 * Runs the sync of printer designs and of contract details against a fake HTTP service and checks
 * what the local tables hold afterwards. init puts two old rows in both tables, so a refused or
 * broken answer shows as those rows still standing. The tests script the service's answer first,
 * run the sync to its end with bekle, then look at the recorded request and the stored rows.
 */
#include "BllSozlesmeDetay.h"
#include "BllYaziciTasarimi.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {
QVariantMap sozlesme(qint64 id)
{
    return { { QStringLiteral("ID"), id }, { QStringLiteral("SOZLESME_OZEL_ALAN1"), QStringLiteral("C*") },
        { QStringLiteral("MAX_MIKTAR"), 5.0 } };
}
} // namespace

class TasarimSozlesmeIndirmeTest : public QObject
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
        // The service has to be running by now, because its address is what the syncs read from
        // local storage.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        BllYaziciTasarimi().bulkInsert({ { { QStringLiteral("DESIGN_JSON"), QStringLiteral("eski1") } },
            { { QStringLiteral("DESIGN_JSON"), QStringLiteral("eski2") } } });
        BllSozlesmeDetay().bulkInsert({ sozlesme(1), sozlesme(2) });
    }

    void cleanup()
    {
        m_servis.reset();
        m_ortam.reset();
    }

    void tasarimlar_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<bool>("kes");
        QTest::addColumn<bool>("yazilir");
        QTest::newRow("basarili") << 1 << false << true;
        // For designs both 1 and 2 count as accepted; only 99 leaves the old rows in place.
        QTest::newRow("kod 2 de yazar") << 2 << false << true;
        QTest::newRow("kod 99") << 99 << false << false;
        // The code is 1, so the lost connection alone makes this fail. It takes two drops: after a
        // single one the repeated GET would get the list and store it.
        QTest::newRow("baglanti koptu") << 1 << true << false;
    }

    // Answered: the designs become one row holding the list as JSON text.
    void tasarimlar()
    {
        QFETCH(int, kod);
        QFETCH(bool, kes);
        QFETCH(bool, yazilir);
        const QVariantList liste { QVariantMap { { QStringLiteral("AD"), QStringLiteral("Fatura") }, { QStringLiteral("N"), 3 } } };
        m_servis->sonucVer(QStringLiteral("/api/Firma/YaziciTasarimlari"), kod, liste);
        // the network layer repeats a GET once on a dropped connection
        if (kes)
            m_servis->arizaEkle(FakeService::Ariza::BaglantiKes, 2);
        bekle(BllYaziciTasarimi().syncYaziciTasarimi());
        QCOMPARE(m_servis->istekler.first().method, QByteArray("GET"));
        QCOMPARE(m_servis->istekler.first().path, QStringLiteral("/api/Firma/YaziciTasarimlari"));
        const auto satirlar = BllYaziciTasarimi().getAll();
        if (!yazilir) {
            QCOMPARE(satirlar.size(), 2);
            return;
        }
        QCOMPARE(satirlar.size(), 1);
        // Comparing parsed values rather than text keeps key order and spacing out of the check.
        QCOMPARE(KavJson::parse(satirlar.first().value(QStringLiteral("DESIGN_JSON")).toString().toUtf8()), QVariant(liste));
        QCOMPARE(satirlar.first().value(QStringLiteral("IS_SYNC")).toLongLong(), qint64(0));
    }

    void sozlesmeler_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<bool>("kes");
        QTest::addColumn<int>("kalan");
        // The new list replaces the table: 7, 8 and 9 take the place of 1 and 2, giving 3 rows and
        // not 5.
        QTest::newRow("basarili") << 1 << false << 3;
        QTest::newRow("kod 99") << 99 << false << 2;
        QTest::newRow("baglanti koptu") << 1 << true << 2;
    }

    void sozlesmeler()
    {
        QFETCH(int, kod);
        QFETCH(bool, kes);
        QFETCH(int, kalan);
        m_servis->sonucVer(QStringLiteral("/api/Sozlesme/SozlesmeDetayListesiSozlesmeID"), kod,
            QVariantList { sozlesme(7), sozlesme(8), sozlesme(9) });
        // One drop is enough here, since this request is a POST, while the GET for designs needs
        // two.
        if (kes)
            m_servis->arizaEkle(FakeService::Ariza::BaglantiKes);
        bekle(BllSozlesmeDetay().syncSozlesmeDetay());
        const auto istek = m_servis->istekler.first();
        QCOMPARE(istek.method, QByteArray("POST"));
        QCOMPARE(istek.form, (QMap<QString, QString> { { QStringLiteral("sozlesmeID"), QStringLiteral("-1") } }));
        const auto satirlar = BllSozlesmeDetay().getAll();
        QCOMPARE(satirlar.size(), kalan);
        // The first ID tells which set survived: 7 from the answer or 1 from init.
        QCOMPARE(satirlar.first().value(QStringLiteral("ID")).toLongLong(), kalan == 3 ? qint64(7) : qint64(1));
    }

    void sozlesmeListeDegilse()
    {
        m_servis->sonucVer(QStringLiteral("/api/Sozlesme/SozlesmeDetayListesiSozlesmeID"), 1, QStringLiteral("yok"));
        // An accepted answer that holds a string instead of a list comes out as a KavHata, while
        // code 99 and a dropped connection end the sync quietly.
        QVERIFY_THROWS_EXCEPTION(KavHata, bekle(BllSozlesmeDetay().syncSozlesmeDetay()));
        QCOMPARE(BllSozlesmeDetay().getAll().size(), 2);
    }
};

KAV_TEST(TasarimSozlesmeIndirmeTest)
#include "tst_TasarimSozlesmeIndirmeTest.moc"
