/*
 * Turns the theme colour in Static::color into QColor values and style sheet text. stilSayfasi()
 * writes the colours into the sheet as they are at that moment, so a later change of Static::color
 * shows only after uygula() runs again and controls fetch their own fragments anew. Rules find
 * widgets by object name or by a dynamic property, so renaming either in a widget silently loses
 * its look.
 */
#include "KwTema.h"

#include "KwIkon.h"
#include "Static.h"

#include <QApplication>

// Static::color must be hex digits without "#", which is added here; six of them, since
// renkOpacity() puts two more in front.
QColor KwTema::renk()
{
    return QColor(QStringLiteral("#") + Static::color);
}

// Qt reads eight digits as #AARRGGBB, so alfa comes first and must be two hex digits. "33" is 51
// of 255, or 20 % opaque.
QColor KwTema::renkOpacity(const QString &alfa)
{
    return QColor(QStringLiteral("#") + alfa + Static::color);
}

QColor KwTema::renk50()
{
    const QColor r = renk();
    // One part colour to nine parts white, rounded down: a channel of 100 gives (100 + 2295) / 10
    // = 239, and 255 stays 255. The result is opaque, unlike a colour from renkOpacity().
    return QColor((r.red() + 9 * 255) / 10, (r.green() + 9 * 255) / 10, (r.blue() + 9 * 255) / 10);
}

QString KwTema::css(const QColor &r)
{
    // Alpha is written from 0 to 255, which Qt style sheets accept, not from 0 to 1 as on the web.
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(r.red()).arg(r.green()).arg(r.blue()).arg(r.alpha());
}

// This colour and those after it are fixed and do not follow Static::color.
QColor KwTema::yesil()
{
    return QColor(0x4C, 0xAF, 0x50);
}
QColor KwTema::kirmizi()
{
    return QColor(0xF4, 0x43, 0x36);
}
QColor KwTema::mavi()
{
    return QColor(0x21, 0x96, 0xF3);
}
QColor KwTema::turuncu()
{
    return QColor(0xFF, 0x98, 0x00);
}
QColor KwTema::pembe()
{
    return QColor(0xE9, 0x1E, 0x63);
}
QColor KwTema::gri()
{
    return QColor(0x9E, 0x9E, 0x9E);
}
QColor KwTema::koyuGri()
{
    return QColor(0x61, 0x61, 0x61);
}
QColor KwTema::acikGri()
{
    return QColor(0xD3, 0xD3, 0xD3);
}
QColor KwTema::derinMor()
{
    return QColor(0x67, 0x3A, 0xB7);
}
QColor KwTema::acikDerinMor()
{
    return QColor(0xB3, 0x9D, 0xDB);
}

// Qt does not look at property selectors again when a property changes on a widget already styled;
// after switching kwSecili or kwTur, the widget must be unpolished and polished to take the new
// rule.
QString KwTema::stilSayfasi()
{
    const QString t = css(renk());
    // Hex 22 is 34 of 255, about 13 % opaque, and 11 is half that; what lies behind shows through.
    const QString t22 = css(renkOpacity(QStringLiteral("22")));
    const QString t11 = css(renkOpacity(QStringLiteral("11")));
    QString s;
    // the framed boxes: an edge all round, a darker one under and right of it as a shadow
    s += QStringLiteral("QDialog[kwCerceveli=\"true\"] { border: 1px solid %1;"
                        " border-right: 3px solid %2; border-bottom: 3px solid %2; }\n")
             .arg(css(gri()), css(koyuGri()));
    s += QStringLiteral("QDialog#kwYukleme { background: rgba(255,255,255,138); }\n");
    s += QStringLiteral("QLabel#kwYuklemeMetin { color: black; font-size: 16pt; }\n");
    s += QStringLiteral("QFrame#kwSnackBar { background: %1; border-radius: 10px; }\n").arg(t);
    s += QStringLiteral("QFrame#kwSnackBar QLabel { color: white; }\n");
    s += QStringLiteral("QLabel#kwSnackBaslik { font-weight: bold; }\n");
    // Equal minimum and maximum heights pin the line at one pixel whatever the layout offers.
    s += QStringLiteral("QFrame#kwSnackCizgi { background: white; min-height: 1px; max-height: 1px; }\n");
    s += QStringLiteral("QPushButton[kwTur=\"dolu\"] { background: %1; color: white; border: none;"
                        " border-radius: 4px; padding: 6px 14px; }\n")
             .arg(t);
    s += QStringLiteral("QPushButton[kwTur=\"cizgili\"] { background: transparent; color: %1;"
                        " border: 1px solid %1; border-radius: 4px; padding: 6px 14px; }\n")
             .arg(t);
    s += QStringLiteral("QPushButton[kwTur=\"metin\"] { background: transparent; border: none; color: %1; }\n").arg(t);
    s += QStringLiteral("QPushButton#kwDuzenle { color: %1; }\n").arg(css(mavi()));
    s += QStringLiteral("QLabel[kwRol=\"temaKalin\"] { color: %1; font-weight: bold; }\n").arg(t);
    s += QStringLiteral("QLabel[kwRol=\"temaYariKalin\"] { color: %1; font-weight: 600; }\n").arg(t);
    s += QStringLiteral("QLabel[kwSecili=\"true\"] { color: %1; }\n").arg(t);
    s += QStringLiteral("QLabel[kwSecili=\"false\"] { color: %1; }\n").arg(css(koyuGri()));
    s += QStringLiteral("QWidget#kwDrawerAppBar { background: %1; }\n").arg(t);
    s += QStringLiteral("QWidget#kwDrawerAppBar QLabel { color: white; }\n");
    s += QStringLiteral("QWidget#kwLtBaslik { background: %1; }\n").arg(t22);
    s += QStringLiteral("QLabel#kwListTileBaslik { color: %1; font-size: 13pt; }\n").arg(css(gri()));
    s += QStringLiteral("QLabel#kwListTileDeger { color: black; }\n");
    s += QStringLiteral("QWidget#kwSelectBox:hover, QWidget#kwMultipleSelectBox:hover { background: %1; }\n")
             .arg(css(renk50()));
    s += QStringLiteral("QLabel#kwSelectBoxAltBaslik { color: %1; }\n").arg(css(koyuGri()));
    // The two-argument arg() fills both places in one pass: %1 the edge, %2 the faint background.
    s += QStringLiteral("QFrame#kwKategoriYol { border: 1px solid %1; border-radius: 5px; background: %2; }\n")
             .arg(t, t11);
    s += QStringLiteral("QFrame#musteri360 { background: %1; }\n").arg(t);
    s += QStringLiteral("QFrame#musteri360 QLabel { color: white; font-weight: bold; }\n");
    s += QStringLiteral("QLabel#kwSmallCardBaslik { font-weight: 600; }\n");
    s += QStringLiteral("QLabel#kwSmallCardAltBaslik { color: %1; }\n").arg(css(gri()));
    s += QStringLiteral("QFrame#kwSearchBarKart { background: white; border-radius: 4px; }\n");
    s += QStringLiteral("QFrame#kwSearchBarSerit { background: white; }\n");
    s += QStringLiteral("QLineEdit#aramaAlani { border: none; background: transparent; }\n");
    s += QStringLiteral("QTabBar#kavTabBar::tab { height: 48px; color: %1; background: transparent; border: none; }\n")
             .arg(css(derinMor()));
    s += QStringLiteral("QTabBar#kavTabBar::tab:selected { color: white; background: %1; border-radius: 16px; }\n")
             .arg(css(acikDerinMor()));
    s += QStringLiteral("QFrame#kwSifirlaKart { background: white; border-radius: 4px; }\n");
    // 8226 is the Unicode number of the bullet, U+2022. The fragments below name it as well.
    s += QStringLiteral("QLineEdit { lineedit-password-character: 8226; }\n");
    return s;
}

// setStyleSheet() replaces the application's whole sheet, so application-wide rules belong in
// stilSayfasi().
void KwTema::uygula(QApplication &uygulama)
{
    KwIkon::fontuYukle();
    uygulama.setStyleSheet(stilSayfasi());
}

// The fill colour counts only when filled is true. On focus the edge takes the theme colour and a
// radius of 8px, whatever radius was passed; its width stays 1px, so the text does not shift.
QString KwTema::cerceveliAlanStili(double radius, int padding, bool filled, const QColor &fill)
{
    const QString bg = filled ? css(fill) : QStringLiteral("transparent");
    return QStringLiteral("QLineEdit, QPlainTextEdit { border: 1px solid %1; border-radius: %2px; padding: %3px;"
                          " background: %4; lineedit-password-character: 8226; }"
                          " QLineEdit:focus, QPlainTextEdit:focus { border: 1px solid %5; border-radius: 8px; }")
        .arg(css(acikGri()))
        .arg(radius)
        .arg(padding)
        .arg(bg, css(renk()));
}

QString KwTema::altCizgiliAlanStili()
{
    // "border: none" has to come before border-bottom, as a later one would wipe the line out
    // again. No focus rule follows, so the line looks the same while typing.
    return QStringLiteral("QLineEdit, QPlainTextEdit { border: none; border-bottom: 1px solid %1;"
                          " border-top-left-radius: 4px; border-top-right-radius: 4px; background: transparent;"
                          " lineedit-password-character: 8226; }")
        .arg(css(acikGri()));
}

QString KwTema::renkliCizgiButonStili(const QColor &r)
{
    // %1 occurs twice, so text and edge share the one colour, its alpha included.
    return QStringLiteral("QPushButton { color: %1; border: 1px solid %1; background: transparent;"
                          " padding: 24px 16px; border-radius: 4px; }")
        .arg(css(r));
}
