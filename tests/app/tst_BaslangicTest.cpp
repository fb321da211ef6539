#include "KavTestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
        // A sanitizer build on a loaded machine can take a minute to start.
        QVERIFY(p.waitForFinished(180000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString hata = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(hata.contains("Veritabanı"), qPrintable(hata));
    }

    // A database file that is no database: the program keeps running towards the set-up,
    // with the file kept beside the new one.
    void bozukVeritabaniIleCokmez()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("v806"));
        const QByteArray cop = QByteArray("SQLite format 3").append('\0').append(QByteArray(4000, '\x7f'));
        {
            QFile f(dir.filePath("v806/V806_V5.db"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(cop);
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", dir.path());
        env.insert("HOME", dir.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(V806_EXECUTABLE, {});
        QVERIFY(p.waitForStarted());
        QStringList kenar;
        for (int i = 0; i < 1800 && kenar.isEmpty() && p.state() == QProcess::Running; ++i) {
            QTest::qWait(100);
            kenar = QDir(dir.filePath("v806")).entryList({ "V806_V5.db.bozuk-*" }, QDir::Files);
        }
        // the set-up is on screen with its message, waiting for the user
        p.waitForFinished(2000);
        QVERIFY2(p.state() == QProcess::Running, qPrintable(QString::fromUtf8(p.readAllStandardError())));
        p.kill();
        p.waitForFinished();
        QCOMPARE(kenar.size(), 1);
        QFile k(dir.filePath("v806/" + kenar.first()));
        QVERIFY(k.open(QIODevice::ReadOnly));
        QCOMPARE(k.readAll(), cop);
        QVERIFY(QFileInfo(dir.filePath("v806/V806_V5.db")).size() > 0);
    }
};

KAV_TEST(BaslangicTest)
#include "tst_BaslangicTest.moc"
