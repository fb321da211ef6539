/*
 * Tests the download of customer cards through BllCariKart against a fake HTTP service. A test
 * queues replies, optionally puts rows in the local table, waits for the coroutine, then checks
 * the stored rows, the requests the service received and, in some tests, the loading indicator
 * counts. A download that succeeds is followed by a second request that acknowledges the received
 * keys, while a failed one must leave both table and acknowledgements empty. Each test gets a new
 * environment and service from init, and replies must be queued before the call under test starts.
 */
#include "BllCariKart.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"
#include "YuklemeGostergesi.h"

#include <QTest>
#include <memory>

namespace {

// Counts are static because init hands the object over in a unique_ptr and keeps no pointer to it.
// They therefore outlive the object, and init must zero them for each test.
struct SayanYukleme : YuklemeGostergesi
{
    static inline int acilan = 0;
    static inline int kapanan = 0;
    void showLoading(const QString &) override { ++acilan; }
    void kapat() override { ++kapanan; }
};

QVariantMap kart(qint64 ref, const QString &ad)
{
    // CODE is derived from the key, so ref 5 gives "C5" and different refs never share a code.
    return { { QStringLiteral("LOGICALREF"), ref }, { QStringLiteral("CODE"), QStringLiteral("C%1").arg(ref) },
        { QStringLiteral("DEFINITION_"), ad } };
}

QVariantList liste(const QList<QVariantMap> &satirlar)
{
    QVariantList l;
    for (const QVariantMap &s : satirlar)
        l << s;
    return l;
}

// Catches inside the coroutine: the test's waiting loop does not carry exceptions.
QCoro::Task<bool> hataVerir(BllCariKart &depo)
{
    try {
        // The co_await has to stay inside the try, because a failure in the awaited task is
        // rethrown at this point. Only KavHata counts as the expected error.
        co_await depo.cariKartSunucudanGetir(nullptr, true);
    } catch (const KavHata &) {
        co_return true;
    }
    co_return false;
}

} // namespace

class CariIndirmeTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    KavLocalStorage m_depo;

    // Queues both replies of a full download: the two lists, then the acknowledgement with code 1.
    // The kod argument affects only the first reply.
    void cevapVer(const QList<QVariantMap> &guncellenen, const QList<QVariantMap> &yeni, int kod = 1)
    {
        m_servis->sonucVer(QStringLiteral("/api/Musteri/Cariler"), kod,
            QVariantMap { { QStringLiteral("SP_CLCARD_LIST_UPDATED"), liste(guncellenen) },
                { QStringLiteral("SP_CLCARD_LIST_NON_INTEGRATION"), liste(yeni) } });
        m_servis->sonucVer(QStringLiteral("/api/Musteri/CariTbxOperations"), 1);
    }

    // Returns the name only when exactly one row has the key. Otherwise it gives the row count in
    // brackets, "<0>" for a missing row or "<2>" for a duplicate, so a failed comparison shows
    // which of the two happened.
    QString ad(qint64 ref) const
    {
        const auto s = BllCariKart().getAllWithSpecificQuery(QStringLiteral("LOGICALREF = ?"), { ref }, false);
        return s.size() == 1 ? s.first().value(QStringLiteral("DEFINITION_")).toString() : QStringLiteral("<%1>").arg(s.size());
    }

    int satirSayisi() const { return BllCariKart().getAll({}, std::nullopt, false).size(); }

    QList<FakeService::Istek> onaylar() const
    {
        return m_servis->isteklerYolu(QStringLiteral("/api/Musteri/CariTbxOperations"));
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // The service must exist before this line, since its address is written to the storage
        // here.
        m_depo.storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        SayanYukleme::acilan = SayanYukleme::kapanan = 0;
        YuklemeGostergesi::ayarla(std::make_unique<SayanYukleme>());
    }

    void cleanup()
    {
        YuklemeGostergesi::ayarla(nullptr);
        // Removes the setting that the default customer tests insert, so the next test does not
        // start with it.
        Static::ayarlarJsonSistem().remove(QStringLiteral("PESIN_SATIS_CARISI"));
        m_servis.reset();
        m_ortam.reset();
    }

    void istekVeBosOnay()
    {
        // Two empty lists are still a successful download, so an acknowledgement with "[]" for
        // both keys is expected.
        cevapVer({}, {});
        bekle(BllCariKart().cariKartSunucudanGetir());
        const auto istekler = m_servis->isteklerYolu(QStringLiteral("/api/Musteri/Cariler"));
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().method, QByteArray("POST"));
        // Comparing the whole map also rejects extra form fields. The outer parentheses keep the
        // commas inside the braces from splitting the macro arguments.
        QCOMPARE(istekler.first().form, (QMap<QString, QString> { { QStringLiteral("specode_2"), QString() } }));
        QCOMPARE(onaylar().size(), 1);
        QCOMPARE(onaylar().first().method, QByteArray("POST"));
        QCOMPARE(onaylar().first().form,
            (QMap<QString, QString> { { QStringLiteral("tbx_add_clcards"), QStringLiteral("[]") },
                { QStringLiteral("tbx_update_clcards"), QStringLiteral("[]") } }));
        QCOMPARE(satirSayisi(), 0);
    }

    // Held new rows stay as they are, unknown changed rows are not inserted, and a key in
    // both lists is overwritten when held and inserted with the new-row values otherwise.
    void birlestirmeVeOnay()
    {
        BllCariKart().bulkInsert({ kart(1, QStringLiteral("eski1")), kart(2, QStringLiteral("eski2")),
            kart(3, QStringLiteral("eski3")) });
        // Keys 1, 2 and 3 are held. Key 9 is only in the changed list and is dropped; 7 is in both
        // but not held, so it is inserted as "yeni7"; 3 is in both and held, so it becomes
        // "degisti3". That leaves 1, 2, 3, 5 and 7. Code 42 must be accepted just like 1.
        cevapVer({ kart(2, QStringLiteral("degisti2")), kart(9, QStringLiteral("yok9")),
                     kart(3, QStringLiteral("degisti3")), kart(7, QStringLiteral("degisti7")) },
            { kart(1, QStringLiteral("yeni1")), kart(5, QStringLiteral("yeni5")), kart(3, QStringLiteral("yeni3")),
                kart(7, QStringLiteral("yeni7")) },
            42);
        bekle(BllCariKart().cariKartSunucudanGetir());

        QCOMPARE(ad(1), QStringLiteral("eski1"));
        QCOMPARE(ad(2), QStringLiteral("degisti2"));
        QCOMPARE(ad(3), QStringLiteral("degisti3"));
        QCOMPARE(ad(5), QStringLiteral("yeni5"));
        QCOMPARE(ad(7), QStringLiteral("yeni7"));
        QCOMPARE(ad(9), QStringLiteral("<0>"));
        QCOMPARE(satirSayisi(), 5);
        QCOMPARE(onaylar().size(), 1);
        // Acknowledgements carry every received key in reply order, including those that changed
        // nothing locally: 1, which was already held, and 9, which was not inserted.
        QCOMPARE(onaylar().first().form.value(QStringLiteral("tbx_add_clcards")), QStringLiteral("[1,5,3,7]"));
        QCOMPARE(onaylar().first().form.value(QStringLiteral("tbx_update_clcards")), QStringLiteral("[2,9,3,7]"));
    }

    void basarisizCevap_data()
    {
        QTest::addColumn<bool>("ariza");
        QTest::newRow("kod 99") << false;
        QTest::newRow("baglanti koptu") << true;
    }

    void basarisizCevap()
    {
        QFETCH(bool, ariza);
        // The dropped connection row uses code 1, so only the broken connection can cause its
        // failure. Both rows carry cards that would be stored if the reply were accepted.
        cevapVer({ kart(2, QStringLiteral("x")) }, { kart(5, QStringLiteral("y")) }, ariza ? 1 : 99);
        if (ariza)
            m_servis->arizaEkle(FakeService::Ariza::BaglantiKes);
        bekle(BllCariKart().cariKartSunucudanGetir(nullptr, true));
        QCOMPARE(satirSayisi(), 0);
        QVERIFY(onaylar().isEmpty());
        // Qt Test runs init again for each data row, so the counts start at zero and must show one
        // opening and one closing per failed download.
        QCOMPARE(SayanYukleme::acilan, 1);
        QCOMPARE(SayanYukleme::kapanan, 1);
    }

    void bozukCevapHicbirSeyYazmaz_data()
    {
        QTest::addColumn<QVariant>("sonucJson");
        // Card 5 is valid here, yet it must not be stored: one missing or malformed list rejects
        // the whole reply.
        QTest::newRow("liste eksik") << QVariant(QVariantMap {
            { QStringLiteral("SP_CLCARD_LIST_NON_INTEGRATION"), liste({ kart(5, QStringLiteral("y")) }) } });
        QTest::newRow("liste degil") << QVariant(
            QVariantMap { { QStringLiteral("SP_CLCARD_LIST_UPDATED"), QStringLiteral("x") },
                { QStringLiteral("SP_CLCARD_LIST_NON_INTEGRATION"), liste({ kart(5, QStringLiteral("y")) }) } });
        QTest::newRow("nesne degil") << QVariant(QStringLiteral("hata"));
    }

    void bozukCevapHicbirSeyYazmaz()
    {
        QFETCH(QVariant, sonucJson);
        m_servis->sonucVer(QStringLiteral("/api/Musteri/Cariler"), 1, sonucJson);
        // The coroutine takes this object by reference, so it has to live until the wait ends.
        BllCariKart depo;
        QVERIFY(bekle(hataVerir(depo)));
        QCOMPARE(satirSayisi(), 0);
        QVERIFY(onaylar().isEmpty());
        // The indicator must be closed even when the download leaves by an exception.
        QCOMPARE(SayanYukleme::kapanan, 1);
    }

    // More keys than one statement may bind.
    void ellibinCari()
    {
        QList<QVariantMap> tutulan;
        QList<QVariantMap> yeni;
        // Even keys are held as "eski" and all 50000 arrive as new, so 25000 are inserted and
        // 25000 stay untouched. Keys 50000 and 49999 check one of each kind.
        for (qint64 i = 1; i <= 50000; ++i) {
            yeni << kart(i, QStringLiteral("y"));
            if (i % 2 == 0)
                tutulan << kart(i, QStringLiteral("eski"));
        }
        BllCariKart().bulkInsert(tutulan);
        cevapVer({}, yeni);
        bekle(BllCariKart().cariKartSunucudanGetir());
        QCOMPARE(satirSayisi(), 50000);
        QCOMPARE(ad(50000), QStringLiteral("eski"));
        QCOMPARE(ad(49999), QStringLiteral("y"));
        QCOMPARE(onaylar().size(), 1);
        QVERIFY(onaylar().first().form.value(QStringLiteral("tbx_add_clcards")).endsWith(QStringLiteral(",49999,50000]")));
    }

    void onTanimliCari_data()
    {
        QTest::addColumn<QVariant>("yetkiRef");
        QTest::addColumn<qint64>("ayarRef");
        QTest::addColumn<qint64>("beklenen");
        // The permission value wins when it is positive, so 12 beats 30. A value of 0 or a missing
        // one falls back to the setting, and -1 means neither gives a customer.
        QTest::newRow("yetkiden") << QVariant(qint64(12)) << qint64(30) << qint64(12);
        QTest::newRow("yetki 0, ayardan") << QVariant(qint64(0)) << qint64(30) << qint64(30);
        QTest::newRow("yetki yok, ayardan") << QVariant() << qint64(30) << qint64(30);
        QTest::newRow("ikisi de yok") << QVariant() << qint64(-1) << qint64(-1);
    }

    void onTanimliCari()
    {
        QFETCH(QVariant, yetkiRef);
        QFETCH(qint64, ayarRef);
        QFETCH(qint64, beklenen);
        QVariantMap cariYetki;
        // An invalid variant leaves the key out altogether, which keeps "missing" distinct from a
        // stored 0.
        if (yetkiRef.isValid())
            cariYetki.insert(QStringLiteral("ON_TANIMLI_CARI_ID"), yetkiRef);
        m_depo.setLocalStorageString(QStringLiteral("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { QStringLiteral("YETKI_ROOT"),
                QVariantMap { { QStringLiteral("CARI_YETKI"), cariYetki } } } })));
        Static::ayarlarJsonSistem().insert(QStringLiteral("PESIN_SATIS_CARISI"), ayarRef);
        m_servis->sonucVer(QStringLiteral("/api/Musteri/Cariler"), 1,
            QVariantMap { { QStringLiteral("SP_CLCARD"), kart(beklenen, QStringLiteral("on")) } });
        m_servis->sonucVer(QStringLiteral("/api/Musteri/CariTbxOperations"), 1);

        BllCariKart depo;
        QCOMPARE(depo.onTanimliCariId(), beklenen);
        bekle(depo.onTanimliCariGetirSync());
        const auto istekler = m_servis->isteklerYolu(QStringLiteral("/api/Musteri/Cariler"));
        // With no usable key, no request of any kind may be sent, so the replies queued above stay
        // unused.
        if (beklenen <= 0) {
            QVERIFY(m_servis->istekler.isEmpty());
            return;
        }
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().form,
            (QMap<QString, QString> { { QStringLiteral("cari_id"), QString::number(beklenen) } }));
        QCOMPARE(ad(beklenen), QStringLiteral("on"));
        QCOMPARE(onaylar().size(), 1);
        QCOMPARE(onaylar().first().form,
            (QMap<QString, QString> { { QStringLiteral("tbx_add_clcards"), QStringLiteral("[%1]").arg(beklenen) },
                { QStringLiteral("tbx_update_clcards"), QStringLiteral("[]") } }));
    }

    void onTanimliCariTutuluyorsaDokunulmaz()
    {
        Static::ayarlarJsonSistem().insert(QStringLiteral("PESIN_SATIS_CARISI"), qint64(30));
        // The held row must survive the single card download as well, yet the received card is
        // still acknowledged.
        BllCariKart().bulkInsert({ kart(30, QStringLiteral("eski")) });
        m_servis->sonucVer(QStringLiteral("/api/Musteri/Cariler"), 1,
            QVariantMap { { QStringLiteral("SP_CLCARD"), kart(30, QStringLiteral("yeni")) } });
        m_servis->sonucVer(QStringLiteral("/api/Musteri/CariTbxOperations"), 1);
        bekle(BllCariKart().onTanimliCariGetirSync());
        QCOMPARE(ad(30), QStringLiteral("eski"));
        QCOMPARE(satirSayisi(), 1);
        QCOMPARE(onaylar().size(), 1);
    }

    void onTanimliCariHatasiYutulur()
    {
        Static::ayarlarJsonSistem().insert(QStringLiteral("PESIN_SATIS_CARISI"), qint64(30));
        // Code 1 with a text in place of a map: the same shape makes the list download throw
        // KavHata, but here the wait must end normally with nothing stored or acknowledged.
        m_servis->sonucVer(QStringLiteral("/api/Musteri/Cariler"), 1, QStringLiteral("satır yok"));
        bekle(BllCariKart().onTanimliCariGetirSync());
        QCOMPARE(satirSayisi(), 0);
        QVERIFY(onaylar().isEmpty());
    }
};

// The generated moc code is included after the class because Q_OBJECT is used in a .cpp file and
// that code needs the full definition.
KAV_TEST(CariIndirmeTest)
#include "tst_CariIndirmeTest.moc"
