// Runs the test class named by the first argument (every registered class when none is
// named); the remaining arguments go to QTest as usual.
#include "KavTestRegistry.h"

#include <QTest>
#include <QStringList>
#include <cstring>
#include <memory>

#ifdef KAV_TEST_WIDGETS
#include <QApplication>
using KavTestApp = QApplication;
#else
#include <QGuiApplication>
using KavTestApp = QGuiApplication;
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KavTestApp app(argc, argv);

    QString secilen;
    QStringList qtestArgs{QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i) {
        if (i == 1 && argv[i][0] != '-')
            secilen = QString::fromLocal8Bit(argv[i]);
        else
            qtestArgs << QString::fromLocal8Bit(argv[i]);
    }

    int hata = 0;
    bool bulundu = false;
    for (const auto &k : KavTest::kayitlar()) {
        if (!secilen.isEmpty() && secilen != QLatin1String(k.ad))
            continue;
        bulundu = true;
        std::unique_ptr<QObject> test(k.yap());
        hata += QTest::qExec(test.get(), qtestArgs);
    }
    if (!bulundu) {
        qCritical("No test class named %s", qPrintable(secilen));
        return 2;
    }
    return hata == 0 ? 0 : 1;
}
