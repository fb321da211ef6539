/*
 * Checks that choosing a service address returns the whole entry behind it. A chooser passed as a
 * coroutine records the entries it was shown and answers with an address or nothing. The test then
 * expects the matching entry, or no result.
 */
#include "BllServisBilgisi.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "TestOrtami.h"

#include <QTest>

class BllServisBilgisiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secim_data()
    {
        QTest::addColumn<QVariant>("secilen");
        QTest::addColumn<int>("beklenen"); // entry index, -1 for nothing
        QTest::newRow("second entry") << QVariant(QString("http://10.0.0.2")) << 1;
        QTest::newRow("closed") << QVariant() << -1;
        QTest::newRow("unknown address") << QVariant(QString("http://x")) << -1;
    }
    void secim()
    {
        QFETCH(QVariant, secilen);
        QFETCH(int, beklenen);
        TestOrtami ortam;
        // The first entry has no Adres. A closed choice or an unknown address must not fall back
        // on it, which is why both rows expect -1.
        const QList<QVariantMap> girdiler{{{"ServisTanimi", "Adressiz"}},
                                         {{"ServisTanimi", "Merkez"}, {"Adres", "http://10.0.0.2"}}};
        QList<QVariantMap> gosterilen;
        auto secici = [&](QList<QVariantMap> l) -> QCoro::Task<std::optional<QString>> {
            gosterilen = l;
            if (secilen.isValid())
                co_return secilen.toString();
            co_return std::nullopt;
        };
        const auto sonuc = bekle(BllServisBilgisi().showServisAdresSecimAlert(girdiler, secici));
        QCOMPARE(gosterilen, girdiler);
        if (beklenen < 0)
            QVERIFY(!sonuc);
        else
            QCOMPARE(*sonuc, girdiler[beklenen]);
    }
};

KAV_TEST(BllServisBilgisiTest)
#include "tst_BllServisBilgisiTest.moc"
