/*
 * Checks that the shared connection state sends its signal only when the value really changes.
 */
#include "KavTestRegistry.h"
#include "Static.h"

#include <QSignalSpy>
#include <QTest>

class BaglantiDurumuTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void yalnizcaDegisinceHaberVerir()
    {
        BaglantiDurumuNotifier &n = Static::baglantiDurumuNotifier();
        // Gives the shared notifier a known value before the spy starts listening.
        n.setValue(true);
        QSignalSpy dinleyici(&n, &BaglantiDurumuNotifier::degisti);
        n.setValue(true);
        QCOMPARE(dinleyici.size(), 0);
        n.setValue(false);
        n.setValue(false);
        QCOMPARE(dinleyici.size(), 1);
        QCOMPARE(dinleyici.at(0).at(0).toBool(), false);
        QVERIFY(!n.value());

        int cagri = 0;
        const auto baglanti = QObject::connect(&n, &BaglantiDurumuNotifier::degisti, [&cagri](bool) { ++cagri; });
        n.setValue(true);
        QObject::disconnect(baglanti);
        n.setValue(false);
        n.setValue(true);
        QCOMPARE(cagri, 1);
        // The spy saw one change to false, then true, false and true: 1 + 3 = 4. The lambda was
        // disconnected after the first of those three.
        QCOMPARE(dinleyici.size(), 4);
    }
};

KAV_TEST(BaglantiDurumuTest)
#include "tst_BaglantiDurumuTest.moc"
