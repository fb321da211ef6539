/*
 * Checks the verdict that cariRiskKontrol returns for a document amount, with a fake service
 * standing in for the server. Control runs from init, which seeds the local customer card and
 * turns the check on, through the kontrol helper to the service, and comes back as a map holding
 * SONUC and LIMIT. riskKaydi builds the service's answer, so a data row states just the figures it
 * depends on. The settings sit in the shared Static map, so a slot must place its settings and its
 * scripted answer before it calls kontrol, and cleanup has to switch the settings off again.
 */
#include "BaseRepository.h"
#include "BllCariRiskLimiti.h"
#include "DiyalogKaydi.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {

const QString yol = QStringLiteral("/api/Musteri/CariRiskLimitiGetir");

// Every figure 0 and every kind switched on; a case changes what it needs.
QVariantMap riskKaydi(const QVariantMap &ek)
{
    QVariantMap r;
    for (const char *a : { "ACCRISKLIMIT", "CSTCSRISKLIMIT", "MYCSRISKLIMIT", "DESPRISKLIMIT", "ORDRISKLIMIT",
             "ORDRISKLIMITSUGG", "CSTCSCIRORISKLIMIT", "DESPRISKLIMITSUG", "ACCRSKBLNCED", "CSTCSRSKBLNCED",
             "MYCSRSKBLNCED", "DESPRSKBLNCED", "ORDRSKBLNCED", "ORDRSKBLNCEDSUG", "CSTCSCIRORSKBLNCED",
             "DESPRSKBLNCEDSUG", "ACCRISKTOTAL", "CSTCSOWNRISKTOTAL", "MYCSRISKTOTAL", "DESPRISKTOTAL", "ORDRISKTOTAL",
             "ORDRISKTOTALSUGG", "CSTCSCIRORISKTOTAL", "DESPRISKTOTALSUG" })
        r.insert(QLatin1String(a), 0.0);
    // An invoice is checked while RISKTYPES1 is 1; with 0 an amount far over the room passes, as
    // the "fatura denetlenmiyor" row shows.
    for (const char *a : { "RISKTYPES1", "RISKTYPES4", "RISKTYPES5", "RISKTYPES6", "RISKCTRLTYPE" })
        r.insert(QLatin1String(a), 1);
    r.insert(QStringLiteral("CSDOWNSRISK"), 0);
    r.insert(QStringLiteral("CSCIRODOWNSRISK"), 0);
    // The four codes differ so that SONUC tells which limit was hit: 11 and 12 for the two order
    // limits, 13 for an invoice, 14 for a delivery note.
    r.insert(QStringLiteral("ORDRISKOVERSUGG"), 11);
    r.insert(QStringLiteral("ORDRISKOVER"), 12);
    r.insert(QStringLiteral("ACCRISKOVER"), 13);
    r.insert(QStringLiteral("DESPRISKOVER"), 14);
    // The overrides go in last because insert replaces the value of an existing key; placed
    // earlier they would be lost under the defaults.
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

} // namespace

// Qt Test runs init before and cleanup after each data row, so rows share no service or
// environment. A failed QCOMPARE or QVERIFY leaves the slot at once but cleanup still runs, which
// is why settings are restored there and not at the end of a slot.
class CariRiskLimitiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // Set anew by init and not cleared by cleanup, so read it only inside a test slot.
    DiyalogKaydi *m_diyalog = nullptr;

    // Customer 7 is fixed here and must match the card seeded in init. The temporary
    // BllCariRiskLimiti lives until the end of the full expression, so it outlasts the wait in
    // bekle.
    QVariantMap kontrol(qint64 mType, double tutar, qint64 islem = 1, bool kontrolEt = true, qint64 ek = 0)
    {
        return bekle(BllCariRiskLimiti().cariRiskKontrol(7, mType, tutar, islem, kontrolEt, ek));
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // The check is given no address as an argument; the fake service is reached through this
        // stored record.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        // The local balance is 900 - 100 = 800, a figure the overall-room row below depends on.
        BaseRepository(QStringLiteral("M_CLCARD"))
            .insertOrUpdate({ { "LOGICALREF", 7 }, { "CODE", "C7" }, { "DEBIT", 900.0 }, { "CREDIT", 100.0 } });
        Static::ayarlarJsonSistem().insert(QStringLiteral("RISK_KONTROL_DURUMU"), true);
        m_diyalog = DiyalogKaydi::kur();
    }

    void cleanup()
    {
        KavDiyalog::ayarla(nullptr);
        Static::ayarlarJsonSistem().insert(QStringLiteral("RISK_KONTROL_DURUMU"), false);
        Static::ayarlarJsonSistem().insert(QStringLiteral("RISK_KONTROL_BAKIYE_UZERINDEN"), false);
        // The service goes before the environment, the reverse of the order in init.
        m_servis.reset();
        m_ortam.reset();
    }

    void hukum_data()
    {
        QTest::addColumn<QVariantMap>("risk");
        QTest::addColumn<int>("mType");
        QTest::addColumn<int>("islem");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<bool>("bakiyeUzerinden");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<double>("limit");
        const QVariantMap fatura { { "ACCRISKLIMIT", 5000.0 }, { "ACCRSKBLNCED", 0.0 }, { "ACCRISKTOTAL", 4500.0 } };
        // Room is limit less total, 5000 - 4500 = 500, and 1000 exceeds it, so code 13 comes back
        // with the room as LIMIT. ACCRSKBLNCED stays 0 here, so the expected 500 cannot come from
        // that field.
        QTest::newRow("fatura limiti asar") << fatura << 2 << 1 << 1000.0 << false << 13 << 500.0;
        // The comparison is strict: 500 against a room of 500 passes, and LIMIT is then 0 rather
        // than the room.
        QTest::newRow("alana esit tutar gecer") << fatura << 2 << 1 << 500.0 << false << 0 << 0.0;
        QVariantMap kapali = fatura;
        kapali.insert("RISKTYPES1", 0);
        QTest::newRow("fatura denetlenmiyor") << kapali << 2 << 1 << 1000.0 << false << 0 << 0.0;
        QVariantMap cekler = fatura;
        // With CSDOWNSRISK on, the customer's own cheques count as risk too: 5000 - 4000 - 300 =
        // 700, which 900 exceeds. Without them the room would be 1000 and the same amount would
        // pass.
        cekler.insert("ACCRISKTOTAL", 4000.0);
        cekler.insert("CSTCSOWNRISKTOTAL", 300.0);
        cekler.insert("CSDOWNSRISK", 1);
        QTest::newRow("kendi cekleri duser") << cekler << 2 << 1 << 900.0 << false << 13 << 700.0;
        const QVariantMap oneri { { "ORDRISKLIMITSUGG", 100.0 } };
        // An order with islem 1 is held against the SUGG limit: 100 - 0 leaves 100, and 150 gives
        // code 11.
        QTest::newRow("satis siparisi oneri limiti") << oneri << 1 << 1 << 150.0 << false << 11 << 100.0;
        // The same mType with islem 4 reads ORDRISKLIMIT instead, so 60 against 50 gives 12 and
        // not 11.
        QTest::newRow("sevkedilebilir siparis") << QVariantMap { { "ORDRISKLIMIT", 50.0 } } << 1 << 4 << 60.0 << false
                                                << 12 << 50.0;
        // The 150 that failed above passes with islem 2, and in the next row with mType 4, since
        // no limit applies to either.
        QTest::newRow("alis siparisi satir yok") << oneri << 1 << 2 << 150.0 << false << 0 << 0.0;
        QTest::newRow("teklif satir yok") << oneri << 4 << 1 << 150.0 << false << 0 << 0.0;
        QTest::newRow("irsaliye") << QVariantMap { { "DESPRISKLIMIT", 10.0 } } << 3 << 1 << 11.0 << false << 14 << 10.0;
        // overall room 5000 - local balance 800; the ERP's own total is ignored
        const QVariantMap genel { { "RISKCTRLTYPE", 0 }, { "ACCRISKLIMIT", 5000.0 }, { "ACCRISKTOTAL", 4900.0 } };
        QTest::newRow("genel alan yerel bakiyeden") << genel << 2 << 1 << 4300.0 << true << 13 << 4200.0;
        // With the balance setting off the service's total counts again: 5000 - 4900 = 100, so 150
        // is over.
        QTest::newRow("genel alan erp riskinden") << genel << 2 << 1 << 150.0 << false << 13 << 100.0;
        // RISKCTRLTYPE is 1 in this record, so the balance setting changes nothing and the room is
        // still 500, not 4200.
        QTest::newRow("kendi alaninda ayar etkisiz") << fatura << 2 << 1 << 1000.0 << true << 13 << 500.0;
    }

    void hukum()
    {
        QFETCH(QVariantMap, risk);
        QFETCH(int, mType);
        QFETCH(int, islem);
        QFETCH(double, tutar);
        QFETCH(bool, bakiyeUzerinden);
        QFETCH(int, sonuc);
        QFETCH(double, limit);
        Static::ayarlarJsonSistem().insert(QStringLiteral("RISK_KONTROL_BAKIYE_UZERINDEN"), bakiyeUzerinden);
        m_servis->sonucVer(yol, 1, QVariantList { riskKaydi(risk) });
        const QVariantMap c = kontrol(mType, tutar, islem);
        QCOMPARE(c.value("SONUC").toLongLong(), qint64(sonuc));
        QCOMPARE(c.value("LIMIT").toDouble(), limit);
        // The verdict must cost a single request, and exceeding a limit is reported through the
        // result alone, without a dialog.
        QCOMPARE(m_servis->istekler.size(), 1);
        QCOMPARE(m_servis->istekler.first().form.value("cariID"), QStringLiteral("7"));
        QVERIFY(m_diyalog->kayitlar.isEmpty());
    }

    void istekYapilmaz_data()
    {
        QTest::addColumn<bool>("ayar");
        QTest::addColumn<bool>("kontrolEt");
        QTest::addColumn<int>("ek");
        QTest::newRow("ayar kapali") << false << true << 0;
        QTest::newRow("iade") << true << false << 0;
        QTest::newRow("ek sayi pozitif") << true << true << 1;
    }

    void istekYapilmaz()
    {
        QFETCH(bool, ayar);
        QFETCH(bool, kontrolEt);
        QFETCH(int, ek);
        Static::ayarlarJsonSistem().insert(QStringLiteral("RISK_KONTROL_DURUMU"), ayar);
        // A total of 1e9 against a limit of 0 would fail the check if it were fetched, so a zero
        // verdict here shows that the service was not consulted.
        m_servis->sonucVer(yol, 1, QVariantList { riskKaydi({ { "ACCRISKTOTAL", 1e9 } }) });
        const QVariantMap c = kontrol(2, 1000.0, 1, kontrolEt, ek);
        QCOMPARE(c, (QVariantMap { { "SONUC", 0 }, { "LIMIT", 0.0 } }));
        QVERIFY(m_servis->istekler.isEmpty());
    }

    // Offline work relies on the check letting the document through after its alert.
    void hataUyariVeGecer_data()
    {
        QTest::addColumn<QVariant>("json");
        QTest::addColumn<bool>("kopuk");
        QTest::addColumn<bool>("cariYok");
        QTest::newRow("bos liste") << QVariant(QVariantList {}) << false << false;
        QTest::newRow("liste degil") << QVariant(QVariantMap { { "A", 1 } }) << false << false;
        QTest::newRow("baglanti yok") << QVariant(QVariantList { riskKaydi({}) }) << true << false;
        QTest::newRow("cari yerelde yok") << QVariant(QVariantList { riskKaydi({}) }) << false << true;
        QVariantMap eksik = riskKaydi({});
        // One missing figure spoils the whole record, even a delivery note figure while an invoice
        // is being checked.
        eksik.remove("DESPRISKTOTAL");
        QTest::newRow("rakam eksik") << QVariant(QVariantList { eksik }) << false << false;
    }

    void hataUyariVeGecer()
    {
        QFETCH(QVariant, json);
        QFETCH(bool, kopuk);
        QFETCH(bool, cariYok);
        m_servis->sonucVer(yol, 1, json);
        if (kopuk)
            m_servis->arizaEkle(FakeService::Ariza::BaglantiKes, 5);
        // init has already seeded the card, so this row has to remove it again before the check.
        if (cariYok)
            BaseRepository(QStringLiteral("M_CLCARD")).deleteAll();
        const QVariantMap c = kontrol(2, 1000.0);
        QCOMPARE(c, (QVariantMap { { "SONUC", 0 }, { "LIMIT", 0.0 } }));
        QCOMPARE(m_diyalog->metinler(), QStringList { QStringLiteral("Uyarı|Risk kontrolü için sunucu ile bağlantı sağlanamadı. "
                                                          "Fakat işlem başarılı bir şekilde tamamlandı.") });
    }

    // A record with no fields at all is treated differently from one that lacks a single figure:
    // it passes without the alert.
    void bosKayitSessizceGecer()
    {
        m_servis->sonucVer(yol, 1, QVariantList { QVariantMap {} });
        QCOMPARE(kontrol(2, 1000.0).value("SONUC").toLongLong(), qint64(0));
        QVERIFY(m_diyalog->kayitlar.isEmpty());
    }
};

// The class has Q_OBJECT inside a .cpp file, so the .moc include below has to stay for its
// meta-object code to be built.
KAV_TEST(CariRiskLimitiTest)
#include "tst_CariRiskLimitiTest.moc"
