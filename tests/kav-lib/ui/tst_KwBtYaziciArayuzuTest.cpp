/*
 * Drives the printer selection dialog with two callbacks, one listing the printers and one trying
 * to connect, and checks that the dialog stays open until a connection succeeds or the user
 * presses the done button.
 */
#include "KavTestRegistry.h"
#include "KwBtYaziciArayuzu.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <qcorotask.h>

namespace {
QDialog *acikPencere()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("yaziciSecimi") && w->isVisible())
            return qobject_cast<QDialog *>(w);
    return nullptr;
}

// Sets bitti once yaziciSec has finished, so a test can see whether the dialog's task is still
// waiting. The arguments are references and must outlive the task.
QCoro::Task<void> sec(KwBtYaziciArayuzu &ui, YaziciSecimi &s, bool &bitti)
{
    co_await ui.yaziciSec(s);
    bitti = true;
}
} // namespace

class KwBtYaziciArayuzuTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A failed connection keeps the dialog open; a good one closes it with that printer.
    void secimPenceresi()
    {
        KwBtYaziciArayuzu ui;
        YaziciSecimi s;
        int sorulan = 0;
        QList<BtCihaz> denenen;
        s.cihazlar = [&]() -> QCoro::Task<QList<BtCihaz>> {
            ++sorulan;
            co_return QList<BtCihaz> { { "P1", "AA:1", 1, false }, { "P2", "AA:2", 1, false } };
        };
        // P1 fails and P2 connects; denenen records each attempt.
        s.sec = [&](BtCihaz c) -> QCoro::Task<bool> {
            denenen << c;
            co_return c.name == QLatin1String("P2");
        };
        bool bitti = false;
        auto gorev = sec(ui, s, bitti);
        QTRY_VERIFY(acikPencere());
        auto *liste = acikPencere()->findChild<QListWidget *>(QStringLiteral("yaziciListesi"));
        QTRY_COMPARE(liste->count(), 2);
        QCOMPARE(liste->item(0)->text(), QStringLiteral("P1"));
        // The rows are not widgets, so the click goes to the viewport at the middle of the row's
        // rectangle.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
        QTRY_COMPARE(denenen.size(), 1);
        // Gives a dialog that wrongly closes after the failure time to do so.
        QTest::qWait(50);
        QVERIFY(acikPencere());
        QVERIFY(!bitti);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(1)).center());
        QTRY_VERIFY(bitti);
        QCOMPARE(s.secili.address, QStringLiteral("AA:2"));
        // The list must have been asked for more than once while the dialog was open.
        QVERIFY(sorulan >= 2);
    }

    void tamamKapatir()
    {
        KwBtYaziciArayuzu ui;
        YaziciSecimi s;
        s.cihazlar = []() -> QCoro::Task<QList<BtCihaz>> { co_return QList<BtCihaz> {}; };
        s.sec = [](BtCihaz) -> QCoro::Task<bool> { co_return false; };
        bool bitti = false;
        auto gorev = sec(ui, s, bitti);
        QTRY_VERIFY(acikPencere());
        acikPencere()->findChild<QToolButton *>(QStringLiteral("tamamButonu"))->click();
        QTRY_VERIFY(bitti);
        // Leaving without a choice keeps the selected address empty.
        QVERIFY(s.secili.address.isEmpty());
    }
};

KAV_TEST(KwBtYaziciArayuzuTest)
#include "tst_KwBtYaziciArayuzuTest.moc"
