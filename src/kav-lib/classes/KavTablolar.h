#pragma once

#include <QString>
#include <QVector>

// The tables of the local database in their order of creation. A record class that
// has a table adds one line to the list in KavTablolar.cpp.
struct TabloTanimi
{
    QString ad;
    QString (*createText)(); // the record's TableQuery, up to its last own column's comma
};

const QVector<TabloTanimi> &kavTablolari();
