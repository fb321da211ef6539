#include "KavTestRegistry.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class BaslangicTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void veritabaniAcilamazsaAciklamaVeHataKodu()
    {
        QTemporaryDir dir;
        // The database folder's place is taken by a plain file.
        QFile engel(dir.filePath("v806"));
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", dir.path());
        env.insert("HOME", dir.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(V806_EXECUTABLE, {});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString hata = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(hata.contains("Veritabanı"), qPrintable(hata));
    }
};

KAV_TEST(BaslangicTest)
#include "tst_BaslangicTest.moc"
