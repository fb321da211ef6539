#include "KavHata.h"
#include "KavSqlite.h"
#include "KwNavigator.h"
#include "KwTema.h"
#include "KwYuklemeGostergesi.h"

#include <QApplication>
#include <QMainWindow>
#include <QStackedWidget>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("V806"));
    QApplication::setApplicationVersion(QStringLiteral(V806_VERSION));
    KwTema::uygula(app);

    try {
        KavSqlite().createAndOpenDatabase();
    } catch (const KavHata &e) {
        std::fprintf(stderr, "V806: %s\n", e.what());
        return 1;
    }

    QMainWindow pencere;
    pencere.setWindowTitle(QStringLiteral("V806"));
    pencere.resize(1200, 900);
    auto *sayfalar = new QStackedWidget;
    pencere.setCentralWidget(sayfalar);
    KwNavigator navigator(sayfalar);
    navigatorKey() = &navigator;
    YuklemeGostergesi::ayarla(std::make_unique<KwYuklemeGostergesi>());
    pencere.show();
    return app.exec();
}
