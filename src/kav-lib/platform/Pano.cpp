/*
 * Copies and reads clipboard text; without a clipboard, copying does nothing and reading gives an
 * empty string.
 */
#include "Pano.h"

#include <QClipboard>
#include <QGuiApplication>

void Pano::kopyala(const QString &metin)
{
    if (QClipboard *p = QGuiApplication::clipboard())
        p->setText(metin);
}

QString Pano::metin()
{
    const QClipboard *p = QGuiApplication::clipboard();
    return p ? p->text() : QString();
}
