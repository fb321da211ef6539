// The demo service: the test harness's fake web service on 127.0.0.1 with a small demo
// company, so that the client can be set up, signed in and synchronised without an ERP.
#include "DemoRaporlar.h"
#include "DemoServis.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>
#include <memory>

// Exit code 2 means a bad port argument, 1 a service or gateway that could not start; otherwise
// the event loop's own result is returned.
int main(int argc, char **argv)
{
    // Laying out the PDFs needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set before it.
    // A value already in the environment is kept.
    QGuiApplication app(argc, argv);
    // Must come before the AppDataLocation lookup below, whose path contains this name.
    QCoreApplication::setApplicationName(QStringLiteral("v806-demo-service"));
    QCommandLineParser p;
    p.addHelpOption();
    QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (8806)."), QStringLiteral("port"),
        QStringLiteral("8806"));
    QCommandLineOption veri(QStringLiteral("veri"), QStringLiteral("Folder of the demo company's JSON files."),
        QStringLiteral("klasor"), QStringLiteral(V806_DEMO_VERI));
    QCommandLineOption kayit(
        QStringLiteral("kayit"), QStringLiteral("File that keeps the accepted pushes."), QStringLiteral("dosya"));
    QCommandLineOption smsPort(QStringLiteral("sms-port"),
        QStringLiteral("Also answer as the SMS gateway on this port of 127.0.0.1 (the client uses 9587)."),
        QStringLiteral("port"));
    p.addOptions({ port, veri, kayit, smsPort });
    // Ends the program itself on the help option or an unknown option.
    p.process(app);

    bool sayi = false;
    const uint portNo = p.value(port).toUInt(&sayi);
    // The range is tested before the cast to quint16, which would silently turn 70000 into 4464.
    if (!sayi || portNo == 0 || portNo > 65535) {
        std::fprintf(stderr, "v806-demo-service: geçersiz port\n");
        return 2;
    }
    QString kayitYolu = p.value(kayit);
    if (kayitYolu.isEmpty()) {
        const QString klasor = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // writableLocation only names the folder and does not create it.
        QDir().mkpath(klasor);
        kayitYolu = QDir(klasor).filePath(QStringLiteral("kabul-edilenler.json"));
    }
    DemoServis servis(p.value(veri), kayitYolu, quint16(portNo));
    if (!servis.hazir()) {
        std::fprintf(stderr, "v806-demo-service: %s\n", qPrintable(servis.hata()));
        return 1;
    }
    std::printf("V806 demo servisi: %s\n", qPrintable(servis.adres()));
    // Declared outside the block so that the gateway lives until the event loop ends.
    std::unique_ptr<DemoSmsGecidi> gecit;
    if (p.isSet(smsPort)) {
        const uint smsNo = p.value(smsPort).toUInt(&sayi);
        if (!sayi || smsNo == 0 || smsNo > 65535) {
            std::fprintf(stderr, "v806-demo-service: geçersiz sms portu\n");
            return 2;
        }
        gecit = std::make_unique<DemoSmsGecidi>(quint16(smsNo));
        // Port 0 tells that the gateway is not listening.
        if (gecit->port() == 0) {
            std::fprintf(stderr, "v806-demo-service: sms geçidi %u portunu dinleyemedi\n", smsNo);
            return 1;
        }
        // Number and text only: the account never reaches the console.
        QObject::connect(gecit.get(), &DemoSmsGecidi::gonderildi, [](const QString &gsm, const QString &mesaj) {
            std::printf("SMS %s: %s\n", qPrintable(gsm), qPrintable(mesaj));
            std::fflush(stdout);
        });
        std::printf("SMS geçidi: %s/direct\n", qPrintable(gecit->adres()));
    }
    // Output to a pipe or file is buffered, and exec() blocks; without this the addresses would
    // not show while the service runs.
    std::fflush(stdout);
    return app.exec();
}
