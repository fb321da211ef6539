#pragma once

#include <QLocale>
#include <QString>
#include <cmath>

// A real as the campaign texts, the device service and the messages write it: the
// shortest text that reads back to the same value, a whole number with one decimal zero
// (150 as "150.0"), very large or small ones in exponent form.
inline QString ondalikMetin(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    const double mutlak = std::fabs(d);
    const bool us = mutlak != 0 && (mutlak >= 1e21 || mutlak < 1e-6);
    QString s = QString::number(d, us ? 'e' : 'f', QLocale::FloatingPointShortest);
    if (!us && !s.contains(QLatin1Char('.')))
        s += QStringLiteral(".0");
    return s;
}
