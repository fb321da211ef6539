#include "IndirmeIlerlemesi.h"
#include "KavTestRegistry.h"
#include "KwIndirmeIlerlemesi.h"
#include "Static.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

// The rows of the running downloads: shown while a module runs, with its rows and a bar
// that moves until the answer is being read, gone when it ends.
class KwIndirmeIlerlemesiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void satirlarVeCubuk()
    {
        QWidget sayfa;
        auto *kolon = new QVBoxLayout(&sayfa);
        auto *ilerleme = new KwIndirmeIlerlemesi;
        kolon->addWidget(ilerleme);
        sayfa.show();
        QVERIFY(!ilerleme->isVisible());

        IndirmeIlerlemesi &d = IndirmeIlerlemesi::ortak();
        const quint64 eski = d.basla(QStringLiteral("urun"), QStringLiteral("Eski"));
        d.bitir(QStringLiteral("urun"));
        const quint64 kosu = d.basla(QStringLiteral("urun"), QStringLiteral("Stoklar"));
        // what an earlier run reports late is not this run's
        d.ilerle(QStringLiteral("urun"), eski, 7, 7, 7);
        QCOMPARE(d.durum(QStringLiteral("urun")).alinan, qint64(0));
        QVERIFY(ilerleme->isVisible());
        auto *cubuk = ilerleme->findChild<QProgressBar *>(QStringLiteral("indirmeCubugu_urun"));
        QVERIFY(cubuk);
        QCOMPARE(cubuk->maximum(), 0); // still received: no end known

        // a worker's report arrives in its order on the screens' thread
        QThread *is = QThread::create([&d, kosu] { d.ilerle(QStringLiteral("urun"), kosu, 2000, 1500, 40); });
        is->start();
        is->wait();
        delete is;
        QTRY_COMPARE(cubuk->value(), 40);
        QCOMPARE(cubuk->maximum(), 100);
        auto *metin = ilerleme->findChild<QLabel *>(QStringLiteral("indirmeMetni_urun"));
        QCOMPARE(metin->text(),
            QStringLiteral("Stoklar: ")
                + Static::getLangData(QStringLiteral("indirme_satirlari")).arg(QStringLiteral("2000"), QStringLiteral("1500")));

        d.basla(QStringLiteral("cari"), QStringLiteral("Cariler"));
        QVERIFY(ilerleme->findChild<QLabel *>(QStringLiteral("indirmeMetni_cari")));
        d.bitir(QStringLiteral("urun"));
        QVERIFY(!ilerleme->findChild<QLabel *>(QStringLiteral("indirmeMetni_urun")));
        // a report after the end changes nothing
        d.ilerle(QStringLiteral("urun"), kosu, 9, 9, 9);
        QVERIFY(!d.durum(QStringLiteral("urun")).suruyor);
        QCOMPARE(d.durum(QStringLiteral("urun")).alinan, qint64(2000));
        d.bitir(QStringLiteral("cari"));
        QVERIFY(!ilerleme->isVisible());
        QVERIFY(!d.suruyor());
    }
};

KAV_TEST(KwIndirmeIlerlemesiTest)
#include "tst_KwIndirmeIlerlemesiTest.moc"
