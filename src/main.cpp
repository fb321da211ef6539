/*
 * Starts the application. A second running copy gets only a notice window; otherwise start-up runs
 * as a coroutine inside the event loop and ends either in the main window or in exit code 1. The
 * window lives in one function-local static, which main empties before the closing work runs.
 */
#include "Baslangic.h"
#include "DuplicateApp.h"
#include "KavHata.h"
#include "KwDialogs.h"
#include "Static.h"
#include "KwTema.h"
#include "SurecListesi.h"
#include "V806.h"

#include <QApplication>
#include <cstdio>
#include <memory>

namespace {
std::unique_ptr<QMainWindow> &pencere()
{
    static std::unique_ptr<QMainWindow> p;
    return p;
}

QCoro::Task<void> baslat()
{
    // The message is carried out of the handler because co_await is not allowed inside a catch
    // block.
    QString kullanimda;
    try {
        co_await Baslangic::init(Baslangic::pencereDili());
    } catch (const VeritabaniKullanimdaHatasi &e) {
        kullanimda = e.mesaj();
    } catch (const KavHata &e) {
        std::fprintf(stderr, "V806: %s\n", e.what());
        QCoreApplication::exit(1);
        co_return;
    }
    if (!kullanimda.isEmpty()) {
        // Said on a bare window; the file is left to the program that holds it.
        std::fprintf(stderr, "V806: %s\n", qPrintable(kullanimda));
        pencere() = std::make_unique<QMainWindow>();
        pencere()->setWindowTitle(QStringLiteral("V806"));
        pencere()->show();
        co_await KwDialogs().showAlert(pencere().get(), Static::getLangData(QStringLiteral("Uyarı")), kullanimda, false);
        QCoreApplication::exit(1);
        co_return;
    }
    pencere() = std::make_unique<V806>();
    pencere()->show();
    if (!Baslangic::kenaraAlinanVeritabani().isEmpty())
        co_await KwDialogs().showAlert(pencere().get(), Static::getLangData(QStringLiteral("Uyarı")),
            Baslangic::kenaraAlinmaMesaji(), false);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("V806"));
    QApplication::setApplicationVersion(QStringLiteral(V806_VERSION));
    KwTema::uygula(app);

    // The guard comes before the store or the database is touched.
    if (SurecListesi::isAppAlreadyRunning()) {
        DuplicateApp kopya;
        kopya.show();
        return app.exec();
    }

    // Queued so that baslat runs inside exec; QCoreApplication::exit has no effect before the
    // event loop has started.
    QMetaObject::invokeMethod(
        &app, [] { baslat(); }, Qt::QueuedConnection);
    const int kod = app.exec();
    // The window has to be destroyed while the QApplication still exists; left in its static, it
    // would outlive app.
    pencere().reset();
    Baslangic::kapanis();
    return kod;
}
