/*
 * These tests drive the signature pad with synthetic mouse events and check what an empty pad
 * refuses, how undo, redo and pause act on the recorded strokes, and where the drawing lands in
 * the exported picture. Strokes go straight to the widget returned by padAlani(), so no real
 * pointer is needed. The export test runs the whole path: the page is pushed on a navigator, the
 * check mark closes it, and its result comes back as a data URL that is decoded and measured pixel
 * by pixel.
 */
#include "KavTestRegistry.h"
#include "KavBekle.h"
#include "KwDigitalSignature.h"
#include "KwNavigator.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {
void fare(QWidget *w, QEvent::Type t, QPointF p)
{
    // The held-buttons argument is empty for a release, because Qt reports there the buttons still
    // down after the event; a press and a move report the left one.
    QMouseEvent e(t, p, w->mapToGlobal(p), Qt::LeftButton,
        t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The list is taken by value because takeFirst() shortens it, and it must hold at least one point.
// For (10,10), (20,20) the pad gets a press at 10,10, a move to 20,20 and a release at 20,20.
void cizgi(QWidget *alan, QList<QPointF> noktalar)
{
    fare(alan, QEvent::MouseButtonPress, noktalar.takeFirst());
    for (const QPointF &p : noktalar)
        fare(alan, QEvent::MouseMove, p);
    fare(alan, QEvent::MouseButtonRelease, noktalar.isEmpty() ? QPointF() : noktalar.last());
}

// Unites a 1x1 box for each pixel that is not fully transparent. A null QRect adds nothing to a
// union, so a blank image gives an empty box. Rows are read as QRgb, so the image must already be
// in a 32-bit ARGB format.
QRect opakKutu(const QImage &img)
{
    QRect kutu;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *s = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(s[x]) > 0)
                kutu |= QRect(x, y, 1, 1);
    }
    return kutu;
}
} // namespace

class KwDigitalSignatureTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bosPadOnaylanmaz()
    {
        KwDigitalSignature s;
        s.show();
        QSignalSpy kapandi(&s, &KwDigitalSignature::kapandi);
        QVERIFY(!s.exportImage());
        QVERIFY(s.findChild<QLabel *>("snackbarPNG")->isVisible());
        QCOMPARE(s.findChild<QLabel *>("snackbarPNG")->text(), QStringLiteral("No content"));

        cizgi(s.padAlani(), { { 10, 10 }, { 20, 20 } });
        s.findChild<QToolButton *>("clear")->click();
        // The stroke was cleared, so the pad counts as empty again and the export is refused a
        // second time.
        QVERIFY(!s.exportImage());
        s.findChild<QToolButton *>("undo")->click(); // a clear cannot be undone
        QVERIFY(s.pad().bos());
        // A refused export must leave the page open: no closing signal, still visible.
        QCOMPARE(kapandi.count(), 0);
        QVERIFY(s.isVisible());
    }

    void geriAlIleriAl()
    {
        KwDigitalSignature s;
        cizgi(s.padAlani(), { { 10, 10 }, { 20, 20 } });
        cizgi(s.padAlani(), { { 30, 30 }, { 40, 40 } });
        QCOMPARE(s.pad().cizgiler().size(), 2);
        s.findChild<QToolButton *>("undo")->click();
        s.findChild<QToolButton *>("undo")->click();
        QVERIFY(s.pad().bos());
        s.findChild<QToolButton *>("redo")->click();
        QCOMPARE(s.pad().cizgiler().size(), 1);
        // One redo after two undos brings back the older stroke, the one ending at 20,20, not the
        // one drawn last.
        QCOMPARE(s.pad().cizgiler().first().last(), QPointF(20, 20));

        // With drawing paused nothing is recorded; undo still works.
        auto *dur = s.findChild<QToolButton *>("stop");
        QCOMPARE(dur->toolTip(), QStringLiteral("Play"));
        dur->click();
        QCOMPARE(dur->toolTip(), QStringLiteral("Pause"));
        cizgi(s.padAlani(), { { 50, 50 }, { 60, 60 } });
        QCOMPARE(s.pad().cizgiler().size(), 1);
        s.findChild<QToolButton *>("undo")->click();
        QVERIFY(s.pad().bos());
    }

    void resimOrtalanir_data()
    {
        QTest::addColumn<QList<QPointF>>("noktalar");
        QTest::newRow("short stroke near a corner") << QList<QPointF> { { 10, 10 }, { 50, 30 } };
        QTest::newRow("stroke far right") << QList<QPointF> { { 400, 250 }, { 420, 290 }, { 460, 260 } };
    }

    void resimOrtalanir()
    {
        QFETCH(QList<QPointF>, noktalar);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto *s = new KwDigitalSignature;
        auto gorev = nav.push(s, "/imza");
        yigin.show();
        cizgi(s->padAlani(), noktalar);
        // The check mark closes the page with the drawing as its result.
        s->findChild<QToolButton *>("onayButonu")->click();
        const QString url = bekle(std::move(gorev)).toString();
        QCOMPARE(nav.derinlik(), 0);
        QVERIFY(url.startsWith("data:image/png;base64,"));
        QImage img;
        // 22 is the length of the prefix checked above; the rest is the base64 text of the PNG.
        QVERIFY(img.loadFromData(QByteArray::fromBase64(url.mid(22).toLatin1()), "PNG"));
        QCOMPARE(img.size(), QSize(1000, 1000));
        img = img.convertToFormat(QImage::Format_ARGB32);

        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (const QPointF &p : noktalar) {
            minX = std::min(minX, p.x()), maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y()), maxY = std::max(maxY, p.y());
        }
        const QRect kutu = opakKutu(img);
        QVERIFY(!kutu.isEmpty());
        // The middle of the 1000 pixel square is 500, with 3 pixels of slack for rounding and pen
        // width. A stroke from 10,10 to 50,30 should therefore cover about 480 to 520 across and
        // 490 to 510 down.
        QVERIFY2(qAbs(kutu.center().x() - 500) <= 3 && qAbs(kutu.center().y() - 500) <= 3,
            qPrintable(
                QStringLiteral("box %1,%2 %3x%4").arg(kutu.x()).arg(kutu.y()).arg(kutu.width()).arg(kutu.height())));
        // The drawing is moved but not scaled: 40 units wide on the pad stays about 40 pixels
        // wide, and the 6 pixels allow for the pen's thickness.
        QVERIFY(qAbs(kutu.width() - (maxX - minX)) <= 6);
        QVERIFY(qAbs(kutu.height() - (maxY - minY)) <= 6);
    }
};

KAV_TEST(KwDigitalSignatureTest)
#include "tst_KwDigitalSignatureTest.moc"
