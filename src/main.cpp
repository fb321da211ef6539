#include "KavHata.h"
#include "KavSqlite.h"

#include <QApplication>
#include <QMainWindow>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("V806"));
    QApplication::setApplicationVersion(QStringLiteral(V806_VERSION));

    try {
        KavSqlite().createAndOpenDatabase();
    } catch (const KavHata &e) {
        std::fprintf(stderr, "V806: %s\n", e.what());
        return 1;
    }

    QMainWindow pencere;
    pencere.setWindowTitle(QStringLiteral("V806"));
    pencere.resize(1200, 900);
    pencere.show();
    return app.exec();
}
