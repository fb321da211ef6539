/*
 * Checks that one base colour carries through to the colour helpers, the application style sheet
 * and a polished button, and that icons really come out of the icon font. The icon tests read
 * rendered pixels instead of settings, and they skip where the font file is not present. The style
 * sheet test changes the one application object that other tests also use, so it clears the sheet
 * at its end. The last test covers the helper that saves a widget as a PNG.
 */
#include "KavTestRegistry.h"
#include "KwButton.h"
#include "KwIkon.h"
#include "KwTema.h"
#include "KwTestYardimcisi.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

class KwTemaTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void temaRengi()
    {
        QCOMPARE(KwTema::renk(), QColor(0x77, 0x88, 0x99));
        // The text is read as hexadecimal: "22" gives an alpha of 0x22, which is 34 of 255, not 22
        // percent.
        QCOMPARE(KwTema::renkOpacity("22").alpha(), 0x22);
        QCOMPARE(KwTema::renkOpacity().alpha(), 0x33);
        // QColor::rgb() reports full opacity whatever the alpha is, so only the red, green and
        // blue channels are compared here.
        QCOMPARE(KwTema::renkOpacity("11").rgb(), KwTema::renk().rgb());
        QVERIFY(KwTema::renk50().lightness() > KwTema::renk().lightness());
    }

    void tekStilSayfasi()
    {
        const QString stil = KwTema::stilSayfasi();
        // 0x77, 0x88 and 0x99 written in decimal.
        QVERIFY(stil.contains("rgba(119,136,153,255)"));
        QVERIFY(stil.contains("QFrame#kwSnackBar"));
        QApplication *app = qApp;
        KwTema::uygula(*app);
        QCOMPARE(app->styleSheet(), stil);
        KwButton dolu({ true, "Kaydet", {}, {}, nullptr, true });
        // The button is never shown, and style sheet colours reach a widget's palette only when it
        // is polished, so polishing is forced before the palette is read.
        dolu.ensurePolished();
        QCOMPARE(dolu.palette().color(QPalette::Button).rgb(), KwTema::renk().rgb());
        app->setStyleSheet(QString());
    }

    void ikonYazitipindenCizilir()
    {
        if (!QFile::exists(KwIkon::fontYolu()))
            QSKIP("the icon font package is not installed here");
        QVERIFY(KwIkon::fontuYukle());
        const QImage ara = KwIkon::pixmap(KwIkon::ara, Qt::black, 32).toImage();
        const QImage bilgi = KwIkon::pixmap(KwIkon::bilgi, Qt::black, 32).toImage();
        QVERIFY(ara != bilgi); // different glyphs, not the same stand-in
        int boyali = 0;
        for (int y = 0; y < ara.height(); ++y)
            for (int x = 0; x < ara.width(); ++x)
                boyali += qAlpha(ara.pixel(x, y)) > 0;
        // The comparison above would also pass if one of the two images were blank; this rules
        // that out for the first.
        QVERIFY(boyali > 20);
    }

    // The icon is the font's glyph where a centred line of the font's text puts it, at
    // each size the screens use.
    void ikonOrtadaDurur_data()
    {
        QTest::addColumn<int>("glif");
        QTest::addColumn<int>("boyut");
        QTest::newRow("ara 20") << int(KwIkon::ara) << 20;
        QTest::newRow("bilgi 24") << int(KwIkon::bilgi) << 24;
        QTest::newRow("sag ok 32") << int(KwIkon::sagOk) << 32;
        QTest::newRow("sayfa 40") << int(KwIkon::sayfa) << 40;
    }
    void ikonOrtadaDurur()
    {
        QFETCH(int, glif);
        QFETCH(int, boyut);
        if (!QFile::exists(KwIkon::fontYolu()))
            QSKIP("the icon font package is not installed here");
        QVERIFY(KwIkon::fontuYukle());
        QImage metin(boyut, boyut, QImage::Format_ARGB32_Premultiplied);
        metin.fill(Qt::transparent);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixels are read.
            QPainter p(&metin);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::black);
            p.setFont(KwIkon::font(boyut));
            p.drawText(QRect(0, 0, boyut, boyut), Qt::AlignCenter, QString(QChar(char16_t(glif))));
        }
        // Bounding box of the pixels with alpha above 64, so faint antialiased edges do not widen
        // it. A blank image gives a null rectangle of width 0.
        const auto kutu = [](const QImage &r) {
            QRect k;
            for (int y = 0; y < r.height(); ++y)
                for (int x = 0; x < r.width(); ++x)
                    if (qAlpha(r.pixel(x, y)) > 64)
                        k |= QRect(x, y, 1, 1);
            return k;
        };
        const QRect beklenen = kutu(metin);
        const QRect cizilen = kutu(KwIkon::pixmap(char16_t(glif), Qt::black, boyut).toImage());
        // Without this, two blank images would agree with each other. At size 20 the glyph must be
        // wider than 6 pixels.
        QVERIFY(beklenen.width() > boyut / 3);
        const QString neden = QStringLiteral("%1,%2 %3x%4 against %5,%6 %7x%8")
                                  .arg(cizilen.x()).arg(cizilen.y()).arg(cizilen.width()).arg(cizilen.height())
                                  .arg(beklenen.x()).arg(beklenen.y()).arg(beklenen.width()).arg(beklenen.height());
        // Each edge may differ by one pixel, which leaves room for rounding but not for an icon
        // that is visibly off centre.
        QVERIFY2(qAbs(cizilen.left() - beklenen.left()) <= 1 && qAbs(cizilen.top() - beklenen.top()) <= 1
                && qAbs(cizilen.right() - beklenen.right()) <= 1 && qAbs(cizilen.bottom() - beklenen.bottom()) <= 1,
            qPrintable(neden));
    }

    void ekranGoruntusuPngYazar()
    {
        QTemporaryDir dizin;
        QLabel etiket("Merhaba");
        etiket.resize(120, 40);
        // The "alt" folder does not exist in the fresh temporary directory, so saving succeeds
        // only if the helper creates it.
        const QString dosya = dizin.filePath("alt/etiket.png");
        QVERIFY(KwTest::ekranGoruntusu(&etiket, dosya));
        QImage resim(dosya);
        QVERIFY(!resim.isNull());
        // The picture is in device pixels: on a screen with ratio 2 the 120x40 label gives 240x80.
        QCOMPARE(resim.size(), etiket.size() * etiket.devicePixelRatioF());
        QVERIFY(!KwTest::ekranGoruntusu(nullptr, dosya));
    }
};

KAV_TEST(KwTemaTest)
#include "tst_KwTemaTest.moc"
