#include "Baslangic.h"
#include "BllYazici.h"
#include "DuplicateApp.h"
#include "KavHata.h"
#include "KwDialogs.h"
#include "KwDigitalSignature.h"
#include "KwKavDiyalog.h"
#include "KwNavigator.h"
#include "KwTema.h"
#include "KwYuklemeGostergesi.h"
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
    try {
        co_await Baslangic::init(Baslangic::pencereDili());
    } catch (const KavHata &e) {
        std::fprintf(stderr, "V806: %s\n", e.what());
        QCoreApplication::exit(1);
        co_return;
    }
    pencere() = std::make_unique<V806>();
    pencere()->show();
}

// The signature a print asks for before it starts; nothing when the pad is dismissed.
QCoro::Task<std::optional<QString>> imzaAl()
{
    auto *pad = new KwDigitalSignature;
    QObject::connect(pad, &KwDigitalSignature::kapandi, pad, [pad](const QVariant &v) { kwSayfaKapat(pad, v); });
    KwDialogs d;
    const QVariant imza = co_await d.showPageInModal(nullptr, pad);
    if (imza.typeId() != QMetaType::QString || imza.toString().isEmpty())
        co_return std::nullopt;
    co_return imza.toString();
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

    YuklemeGostergesi::ayarla(std::make_unique<KwYuklemeGostergesi>());
    KavDiyalog::ayarla(std::make_unique<KwKavDiyalog>());
    BllYazici::imzaAlici() = imzaAl;
    QMetaObject::invokeMethod(
        &app, [] { baslat(); }, Qt::QueuedConnection);
    const int kod = app.exec();
    pencere().reset();
    return kod;
}
