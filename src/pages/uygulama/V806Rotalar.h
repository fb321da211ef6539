#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

// The named routes of the application root: route -> page class and the fixed arguments
// it is built with. A route whose page is not built yet opens HazirDegilPage; hazir says
// which is which, so what is missing shows in one place.
struct RotaTanimi
{
    QString ad; // "/" + PAGE_COMPONENT
    QString sayfaSinifi; // the class the route opens when its page is there
    QVariantMap argumanlar;
    bool hazir = false;
};

class V806Rotalar
{
public:
    V806Rotalar() = delete;

    static const QList<RotaTanimi> &tablo();
    static const RotaTanimi *bul(const QString &ad);
    // The page of a route, built with its arguments; null for a name not in the table.
    static QWidget *sayfaYap(const QString &ad);
};
