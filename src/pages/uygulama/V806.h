#pragma once

#include <QMainWindow>

class KwNavigator;
class QStackedWidget;

// The application root: the window, its navigator with the named routes, and the first
// page (first set-up or login), chosen once when the root is built.
class V806 : public QMainWindow
{
    Q_OBJECT
public:
    explicit V806(QWidget *parent = nullptr);
    ~V806() override;

    KwNavigator *navigator() const { return m_navigator; }

    static void rotalariEkle(KwNavigator &navigator);

private:
    QStackedWidget *m_sayfalar;
    KwNavigator *m_navigator;
};
