#include "KavTestRegistry.h"
#include "KwButton.h"
#include "KwIkon.h"
#include "KwTema.h"
#include "KwTestYardimcisi.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

class KwTemaTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void temaRengi()
    {
        QCOMPARE(KwTema::renk(), QColor(0x77, 0x88, 0x99));
        QCOMPARE(KwTema::renkOpacity("22").alpha(), 0x22);
        QCOMPARE(KwTema::renkOpacity().alpha(), 0x33);
        QCOMPARE(KwTema::renkOpacity("11").rgb(), KwTema::renk().rgb());
        QVERIFY(KwTema::renk50().lightness() > KwTema::renk().lightness());
    }

    void tekStilSayfasi()
    {
        const QString stil = KwTema::stilSayfasi();
        QVERIFY(stil.contains("rgba(119,136,153,255)"));
        QVERIFY(stil.contains("QFrame#kwSnackBar"));
        QApplication *app = qApp;
        KwTema::uygula(*app);
        QCOMPARE(app->styleSheet(), stil);
        KwButton dolu({ true, "Kaydet", {}, {}, nullptr, true });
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
        QVERIFY(boyali > 20);
    }

    void ekranGoruntusuPngYazar()
    {
        QTemporaryDir dizin;
        QLabel etiket("Merhaba");
        etiket.resize(120, 40);
        const QString dosya = dizin.filePath("alt/etiket.png");
        QVERIFY(KwTest::ekranGoruntusu(&etiket, dosya));
        QImage resim(dosya);
        QVERIFY(!resim.isNull());
        QCOMPARE(resim.size(), etiket.size() * etiket.devicePixelRatioF());
        QVERIFY(!KwTest::ekranGoruntusu(nullptr, dosya));
    }
};

KAV_TEST(KwTemaTest)
#include "tst_KwTemaTest.moc"
