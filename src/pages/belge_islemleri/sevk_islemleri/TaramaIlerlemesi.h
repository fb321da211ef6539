#pragma once

#include "KavMetin.h"
#include "Ortak.h"
#include "Static.h"

#include <QColor>
#include <QString>

// How far the scans of a line have come, drawn alike on every checking screen.
namespace TaramaIlerlemesi {

// A line read to its full quantity is done, not wrong: light green, never the red of a fault.
inline QColor tamamRengi()
{
    return QColor(0xC8, 0xE6, 0xC9);
}

// "Scanned: 2 of 6", from the first read on.
inline QString metin(double okutulan, double toplam)
{
    return Static::getLangData(L("okutulan_miktar")).arg(Ortak::formatMiktar(okutulan), Ortak::formatMiktar(toplam));
}

} // namespace TaramaIlerlemesi
