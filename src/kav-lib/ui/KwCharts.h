#pragma once

#include <QStringList>

// The colour palette of the report charts.
class KwCharts
{
public:
    KwCharts();
    QStringList renkler;
    static const QStringList &temelRenkler(); // the 46 colours, once
};
