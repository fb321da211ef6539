#pragma once

#include <QColor>
#include <QString>

class QApplication;

// The look of the kit: the theme colour, the few fixed colours the screens name and the one
// application style sheet. Widgets carry object names and properties; colours live here.
class KwTema
{
public:
    KwTema() = delete;

    static QColor renk(); // the theme colour, opaque
    static QColor renkOpacity(const QString &alfa = QStringLiteral("33"));
    static QColor renk50(); // lightest shade of the theme colour
    static QString css(const QColor &renk); // rgba() text for style sheets

    // Colours that the screens name by word.
    static QColor yesil();
    static QColor kirmizi();
    static QColor mavi();
    static QColor turuncu();
    static QColor pembe();
    static QColor gri();
    static QColor koyuGri();
    static QColor acikGri();
    static QColor derinMor();
    static QColor acikDerinMor();

    static QString stilSayfasi();
    // Sets the style sheet and loads the icon font; called once at start-up.
    static void uygula(QApplication &uygulama);

    // Style fragments whose numbers come from a control's own parameters.
    static QString cerceveliAlanStili(double radius, int padding, bool filled, const QColor &fill);
    static QString altCizgiliAlanStili();
    static QString renkliCizgiButonStili(const QColor &renk);
};
