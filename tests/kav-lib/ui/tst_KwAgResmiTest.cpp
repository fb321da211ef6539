#include "KavTestRegistry.h"
#include "KwAgResmi.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// A picture shown in a round frame smaller than the width it is fetched at fits the frame:
// its middle fills the circle, the corners stay clear, nothing is cut off at one side.
class KwAgResmiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void yuvarlakCerceveyeSigar_data()
    {
        QTest::addColumn<bool>("yuklendiktenSonra");
        QTest::newRow("round before the picture came") << false;
        QTest::newRow("round after it came") << true;
    }
    void yuvarlakCerceveyeSigar()
    {
        QFETCH(bool, yuklendiktenSonra);
        // wide, with a green middle third between red sides
        QImage kaynak(300, 100, QImage::Format_RGB32);
        kaynak.fill(Qt::red);
        QPainter(&kaynak).fillRect(100, 0, 100, 100, Qt::green);
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(QStringLiteral("a.png"));
        QVERIFY(kaynak.save(yol));

        KwAgResmi r(QUrl::fromLocalFile(yol), 150, QString());
        if (!yuklendiktenSonra)
            r.yuvarlak(48);
        QTRY_VERIFY(r.yuklendi());
        if (yuklendiktenSonra)
            r.yuvarlak(48);

        QCOMPARE(r.size(), QSize(48, 48));
        const QImage g = r.pixmap().toImage();
        QCOMPARE(g.size(), QSize(48, 48));
        QCOMPARE(qAlpha(g.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(g.pixel(47, 47)), 0);
        for (const QPoint p : { QPoint(24, 24), QPoint(3, 24), QPoint(44, 24) }) {
            const QColor c = g.pixelColor(p);
            QVERIFY2(c.alpha() == 255 && c.green() > 200 && c.red() < 60, qPrintable(c.name()));
        }
    }

    // Without a round frame the picture keeps the width it was asked at.
    void genislikKorunur()
    {
        QImage kaynak(300, 100, QImage::Format_RGB32);
        kaynak.fill(Qt::blue);
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(QStringLiteral("b.png"));
        QVERIFY(kaynak.save(yol));
        KwAgResmi r(QUrl::fromLocalFile(yol), 150, QString());
        QTRY_VERIFY(r.yuklendi());
        QCOMPARE(r.width(), 150);
        QCOMPARE(r.pixmap().width(), 150);
    }
};

KAV_TEST(KwAgResmiTest)
#include "tst_KwAgResmiTest.moc"
