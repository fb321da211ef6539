#include "KwIkon.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

namespace {
QString &aile()
{
    static QString a;
    return a;
}
} // namespace

QString KwIkon::fontYolu()
{
    return QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
}

bool KwIkon::fontuYukle()
{
    static bool denendi = false;
    if (denendi)
        return !aile().isEmpty();
    denendi = true;
    if (QFile::exists(fontYolu())) {
        const int id = QFontDatabase::addApplicationFont(fontYolu());
        const QStringList aileler = QFontDatabase::applicationFontFamilies(id);
        if (!aileler.isEmpty())
            aile() = aileler.first();
    }
    if (aile().isEmpty() && QFontDatabase::families().contains(QStringLiteral("Material Icons")))
        aile() = QStringLiteral("Material Icons");
    return !aile().isEmpty();
}

QFont KwIkon::font(int pikselBoyu)
{
    fontuYukle();
    QFont f(aile().isEmpty() ? QGuiApplication::font().family() : aile());
    f.setPixelSize(pikselBoyu);
    return f;
}

QPixmap KwIkon::pixmap(char16_t glif, const QColor &renk, int boyut)
{
    QPixmap pm(boyut, boyut);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(renk);
    if (fontuYukle()) {
        p.setFont(font(boyut));
        p.drawText(QRect(0, 0, boyut, boyut), Qt::AlignCenter, QString(QChar(glif)));
    } else {
        // No icon font on this machine: a small ring keeps the layout and the colour.
        p.drawEllipse(QRectF(boyut * 0.2, boyut * 0.2, boyut * 0.6, boyut * 0.6));
    }
    return pm;
}

QIcon KwIkon::ikon(char16_t glif, const QColor &renk, int boyut)
{
    return QIcon(pixmap(glif, renk, boyut));
}
