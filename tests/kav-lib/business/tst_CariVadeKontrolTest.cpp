/*
 * Checks when cariVadeKontrol lets a sale go on for a customer with overdue debt, and what the
 * user is told or asked. The default card from cari is one that gets blocked, so a data row
 * changes the single thing that should let it through. Alerts and questions go through the uyarici
 * hook, which init points at a recorder that answers with m_cevap. Collections and settings must
 * be written before the kontrol helper runs, because the verdict is worked out during that call.
 */
#include "BllTahsilatOdeme.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "Ortak.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {

// One call of the alert hook; soru is true when the user was asked to decide and false when merely
// informed.
struct Uyari
{
    QString baslik;
    QString metin;
    bool soru = false;
};

// Blocked as it stands: the oldest debt is 30 days old against 10 allowed days, and 1000 is owed
// against a limit of 0. DUEDATETRACK 0 means a refusal without a question.
QVariantMap cari(QVariantMap ek = {})
{
    QVariantMap c { { "LOGICALREF", 5 }, { "DEFINITION_", "Cari" },
        { "ENESKIBORC", KavTarih::from(QDateTime::currentDateTime().addDays(-30)).yaz() }, { "PAYTOTAL", 1000.0 },
        { "DUEDATELIMIT", 0.0 }, { "DUEDATECOUNT", 10 }, { "DUEDATECONTROL2", 1 }, { "DUEDATECONTROL3", 0 },
        { "DUEDATETRACK", 0 } };
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        c.insert(it.key(), it.value());
    return c;
}

// Dated now because what counts is the money collected today. CP_TYPE 1 is a collection; type 2 is
// used below for a payment, which does not reduce the debt.
void bugunTahsilat(double tutar, qint64 cpType = 1)
{
    BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT"))
        .insertOrUpdate({ { "CLCARD_ID", 5 }, { "CP_TYPE", cpType }, { "TOTAL", tutar },
            { "CREATED_DATE", KavTarih::simdi().yaz() } });
}

} // namespace

class CariVadeKontrolTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    QList<Uyari> m_uyarilar;
    // The answer the recorder gives to a question; set it before calling kontrol.
    bool m_cevap = true;

    // The card is both stored and passed in, so the two agree whichever one is read. The table is
    // emptied first, leaving this card as its sole row.
    bool kontrol(const QVariantMap &c, qint64 mType = 2, qint64 islemTuru = 1)
    {
        BaseRepository(QStringLiteral("M_CLCARD")).deleteAll();
        BaseRepository(QStringLiteral("M_CLCARD")).insertOrUpdate(c);
        return bekle(BllTahsilatOdeme().cariVadeKontrol(c, mType, islemTuru));
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_uyarilar.clear();
        m_cevap = true;
        Static::ayarlarJsonSistem().insert(QStringLiteral("VADE_KONTROL_DURUMU"), true);
        // The hook is shared state and captures this, so it must not outlive the test object. The
        // strings are taken by value and so are copied into the coroutine frame, where they stay
        // valid if the task is suspended.
        BllTahsilatOdeme::uyarici() = [this](QString baslik, QString metin, bool soru) -> QCoro::Task<bool> {
            m_uyarilar.append({ baslik, metin, soru });
            co_return m_cevap;
        };
    }

    void cleanup()
    {
        BllTahsilatOdeme::uyarici() = nullptr;
        // TAHSILAT_BORC_KAPAMA_KONTROLU is set by individual slots and not by init, so a leftover
        // value would change the next case.
        for (const char *a : { "VADE_KONTROL_DURUMU", "TAHSILAT_BORC_KAPAMA_KONTROLU" })
            Static::ayarlarJsonSistem().remove(QLatin1String(a));
        m_ortam.reset();
    }

    void gecer_data()
    {
        QTest::addColumn<QVariantMap>("ek");
        QTest::addColumn<int>("mType");
        QTest::addColumn<int>("islemTuru");
        // islemTuru 2 is a purchase, which overdue debt does not hold up.
        QTest::newRow("alis") << QVariantMap {} << 2 << 2;
        // For mType 1 the switch is DUEDATECONTROL3, which is 0 in the default card;
        // DUEDATECONTROL2 being 1 has no effect on an order.
        QTest::newRow("siparis, izlenmiyor") << QVariantMap {} << 1 << 1;
        QTest::newRow("en eski borc yok") << QVariantMap { { "ENESKIBORC", QVariant() } } << 2 << 1;
        // The debt is 30 days old and 31 days are allowed, so it is not yet overdue.
        QTest::newRow("gun dolmadi") << QVariantMap { { "DUEDATECOUNT", 31 } } << 2 << 1;
        // 1000 owed stays under the 1500 limit, although the 10 days have long passed.
        QTest::newRow("limitin altinda") << QVariantMap { { "DUEDATELIMIT", 1500.0 } } << 2 << 1;
        QTest::newRow("kontrol kapali") << QVariantMap { { "DUEDATECONTROL2", 0 } } << 2 << 1;
    }

    void gecer()
    {
        QFETCH(QVariantMap, ek);
        QFETCH(int, mType);
        QFETCH(int, islemTuru);
        QVERIFY(kontrol(cari(ek), mType, islemTuru));
        QVERIFY(m_uyarilar.isEmpty());
    }

    void ayarKapaliysaGecer()
    {
        Static::ayarlarJsonSistem().insert(QStringLiteral("VADE_KONTROL_DURUMU"), false);
        QVERIFY(kontrol(cari()));
        QVERIFY(m_uyarilar.isEmpty());
    }

    void siparisIzleniyorsaKisitlar()
    {
        // The counterpart of the order row above: with DUEDATECONTROL3 at 1 the same order is
        // refused, with one alert.
        QVERIFY(!kontrol(cari({ { "DUEDATECONTROL3", 1 } }), 1));
        QCOMPARE(m_uyarilar.size(), 1);
    }

    // Tracked customers are asked, whatever was collected today.
    void izlenenCariSorulur_data()
    {
        QTest::addColumn<bool>("cevap");
        QTest::newRow("evet") << true;
        QTest::newRow("hayir") << false;
    }

    void izlenenCariSorulur()
    {
        QFETCH(bool, cevap);
        m_cevap = cevap;
        Static::ayarlarJsonSistem().insert(QStringLiteral("TAHSILAT_BORC_KAPAMA_KONTROLU"), true);
        // This would clear the whole 1000 for an untracked customer. The question must still come
        // and still name 1000, so today's collections are not deducted here.
        bugunTahsilat(1000);
        // The user's answer is the verdict, so both rows compare against it.
        QCOMPARE(kontrol(cari({ { "DUEDATETRACK", 1 } })), cevap);
        QCOMPARE(m_uyarilar.size(), 1);
        QCOMPARE(m_uyarilar.first().baslik, QStringLiteral("Uyarı"));
        QVERIFY(m_uyarilar.first().soru);
        QCOMPARE(m_uyarilar.first().metin, QStringLiteral("Vadesi geçmiş ") + Ortak::formatMoney(1000.0)
                + QStringLiteral(" borcu bulunmaktadır. İşleme devam etmek istiyor musunuz?"));
    }

    void bugunkuTahsilatlar_data()
    {
        QTest::addColumn<bool>("ayar");
        QTest::addColumn<double>("tahsilat");
        QTest::addColumn<double>("odeme");
        QTest::addColumn<bool>("gecer");
        // 1000 - 1000 leaves nothing overdue, so the sale passes silently; in the next row 400
        // leaves 600 and blocks it.
        QTest::newRow("borc kapandi") << true << 1000.0 << 0.0 << true;
        QTest::newRow("kismen") << true << 400.0 << 0.0 << false;
        QTest::newRow("odeme sayilmaz") << true << 0.0 << 1000.0 << false;
        // With the setting off the collection is ignored, even though it covers the debt.
        QTest::newRow("ayar kapali") << false << 1000.0 << 0.0 << false;
    }

    void bugunkuTahsilatlar()
    {
        QFETCH(bool, ayar);
        QFETCH(double, tahsilat);
        QFETCH(double, odeme);
        QFETCH(bool, gecer);
        Static::ayarlarJsonSistem().insert(QStringLiteral("TAHSILAT_BORC_KAPAMA_KONTROLU"), ayar);
        if (tahsilat > 0)
            bugunTahsilat(tahsilat);
        if (odeme > 0)
            bugunTahsilat(odeme, 2);
        QCOMPARE(kontrol(cari()), gecer);
        QCOMPARE(m_uyarilar.size(), gecer ? 0 : 1);
    }

    void kisitlamaMetni_data()
    {
        QTest::addColumn<QVariant>("yetki");
        QTest::addColumn<QString>("metin");
        QTest::newRow("tutari gorur") << QVariant(1)
                                      << QStringLiteral("Vadesi geçmiş ") + Ortak::formatMoney(600.0)
                + QStringLiteral(" borç bakiyesi bulunduğundan satış işlemi kısıtlanmıştır.");
        // Without the permission both the amount and the word "borç" drop out, which leaves two
        // spaces in the text. The comparison is exact, so keep them.
        QTest::newRow("tutari gormez") << QVariant()
                                       << QStringLiteral("Vadesi geçmiş  bakiyesi bulunduğundan satış işlemi kısıtlanmıştır.");
    }

    void kisitlamaMetni()
    {
        QFETCH(QVariant, yetki);
        QFETCH(QString, metin);
        QVariantMap cariYetki;
        if (yetki.isValid())
            cariYetki.insert(QStringLiteral("CARI_RISK_VADE_TUTARINI_GOREBILSIN"), yetki);
        // The permission is read from stored JSON, nested as YETKI_ROOT then CARI_YETKI. In the
        // row without it the inner map is still written, just empty.
        KavLocalStorage().setLocalStorageString(QStringLiteral("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT", QVariantMap { { "CARI_YETKI", cariYetki } } } })));
        Static::ayarlarJsonSistem().insert(QStringLiteral("TAHSILAT_BORC_KAPAMA_KONTROLU"), true);
        // 1000 - 400 = 600 is the amount the first row expects in the text.
        bugunTahsilat(400);
        QVERIFY(!kontrol(cari()));
        QCOMPARE(m_uyarilar.size(), 1);
        QVERIFY(!m_uyarilar.first().soru);
        QCOMPARE(m_uyarilar.first().metin, metin);
    }

    void uyariciYoksaSoruHayirdir()
    {
        // With no hook there is nobody to ask, and the question counts as refused rather than
        // accepted.
        BllTahsilatOdeme::uyarici() = nullptr;
        QVERIFY(!kontrol(cari({ { "DUEDATETRACK", 1 } })));
    }
};

KAV_TEST(CariVadeKontrolTest)
#include "tst_CariVadeKontrolTest.moc"
