#include "KavTestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
std::unique_ptr<QProcess> baslat(const QTemporaryDir &ev)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", ev.path());
    env.insert("XDG_DATA_HOME", ev.filePath("veri"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p->setProcessEnvironment(env);
    p->start(V806_EXECUTABLE, {});
    return p;
}
} // namespace

class IkinciKopyaTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ikinciKopyaHicbirSeyeDokunmaz()
    {
        QTemporaryDir ilkEv, ikinciEv;
        auto ilk = baslat(ilkEv);
        QVERIFY(ilk->waitForStarted(10000));
        const QString ilkDepo = QDir(ilkEv.path()).filePath("Documents/V806");
        // A sanitizer build on a loaded machine can take a minute to start.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ilkDepo), 180000);

        auto ikinci = baslat(ikinciEv);
        QVERIFY(ikinci->waitForStarted(10000));
        // It waits on its message; neither its store nor its database appears.
        QVERIFY(!ikinci->waitForFinished(3000));
        QVERIFY(!QFile::exists(QDir(ikinciEv.path()).filePath("Documents/V806")));
        QVERIFY(!QDir(ikinciEv.filePath("veri")).exists());
        ikinci->kill();
        ikinci->waitForFinished(5000);

        // The first copy runs on.
        QCOMPARE(ilk->state(), QProcess::Running);
        ilk->kill();
        ilk->waitForFinished(5000);
    }
};

KAV_TEST(IkinciKopyaTest)
#include "tst_IkinciKopyaTest.moc"
