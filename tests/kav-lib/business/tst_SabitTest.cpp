/*
 * Checks how stored lookup groups become the lists of an M_SABIT_MODEL and how a download replaces
 * them. Rows go in through bulkInsert and come back through sabitleriGetir, while unreadable JSON
 * is reported to a handler that collects the messages. The download case runs against a fake
 * service whose next result each step sets beforehand.
 */
#include "BllSabit.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {

QVariantMap grup(int tip, const QVariant &json)
{
    return { { QStringLiteral("TYPE"), tip }, { QStringLiteral("CODE"), QStringLiteral("k") },
        { QStringLiteral("JSON_OBJECT"), json } };
}

QStringList degerler(const QVariantList &l, const QString &anahtar)
{
    QStringList s;
    for (const QVariant &v : l)
        s << v.toMap().value(anahtar).toString();
    return s;
}

} // namespace

class SabitTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    QStringList m_uyarilar;

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_uyarilar.clear();
        // The handler sits behind a static function, so it hears warnings from each temporary
        // BllSabit the tests create.
        BllSabit::uyari() = [this](QString m) -> QCoro::Task<void> {
            m_uyarilar << m;
            co_return;
        };
    }

    void cleanup() { m_ortam.reset(); }

    void bosTablo()
    {
        const M_SABIT_MODEL m = bekle(BllSabit().sabitleriGetir());
        QVERIFY(m.odemePlanlari.isEmpty() && m.ozelKodlar.isEmpty() && m.projeKodlari.isEmpty());
        QVERIFY(m_uyarilar.isEmpty());
    }

    void gruplarSiralanir()
    {
        // Uppercase sorts before lowercase, so b, B, a comes back as B, a, b. The second TYPE 1
        // row with z adds nothing, y stays before x with IDs 2 and 1, and a null JSON_OBJECT gives
        // an empty list without a warning.
        BllSabit().bulkInsert({ grup(1, R"([{"DEFINITION_":"b"},{"DEFINITION_":"B"},{"DEFINITION_":"a"}])"),
            grup(1, R"([{"DEFINITION_":"z"}])"), grup(5, R"([{"ID":2,"ADI":"y"},{"ID":1,"ADI":"x"}])"),
            grup(4, QVariant()), grup(8, R"([{"P":1}])") });
        const M_SABIT_MODEL m = bekle(BllSabit().sabitleriGetir());
        QCOMPARE(degerler(m.odemePlanlari, "DEFINITION_"), (QStringList { "B", "a", "b" }));
        QCOMPARE(degerler(m.bildirimTurleri, "ADI"), (QStringList { "y", "x" }));
        QVERIFY(m.teslimSekilleri.isEmpty());
        QCOMPARE(m.projeKodlari.size(), 1);
        QVERIFY(m_uyarilar.isEmpty());
    }

    void bozukGrupUyarirVeOkunaniVerir()
    {
        // An unreadable group costs its own list and one warning; the TYPE 1 list is still
        // returned.
        BllSabit().bulkInsert({ grup(1, R"([{"DEFINITION_":"a"}])"), grup(2, "{bozuk") });
        const M_SABIT_MODEL m = bekle(BllSabit().sabitleriGetir());
        QCOMPARE(m.odemePlanlari.size(), 1);
        QVERIFY(m.tasiyicilar.isEmpty());
        QCOMPARE(m_uyarilar.size(), 1);
    }

    void indirme()
    {
        FakeService servis;
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis.adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        BllSabit().bulkInsert({ grup(1, "[]") });
        // Result 99 leaves the one stored row in place. Result 1 replaces the table: two groups
        // arrive and two rows remain, not three.
        servis.sonucVer(QStringLiteral("/api/belge/sabitler"), 99);
        bekle(BllSabit().syncSabitler());
        QCOMPARE(BllSabit().getAll().size(), 1);
        servis.sonucVer(QStringLiteral("/api/belge/sabitler"), 1, QVariantList { grup(2, "[]"), grup(3, "[]") });
        bekle(BllSabit().syncSabitler());
        QCOMPARE(BllSabit().getAll().size(), 2);
        QCOMPARE(servis.istekler.last().method, QByteArray("GET"));
    }
};

KAV_TEST(SabitTest)
#include "tst_SabitTest.moc"
