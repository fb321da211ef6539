#pragma once

#include "BllRestLog.h"
#include "KwCell.h"

#include <QList>
#include <QVariantMap>

// The ERP's refusals of document pushes as the push stored them; read once, never changed.
class RestLogKayitlariPageState
{
public:
    BllRestLog repo;
    QList<QVariantMap> satirlar;

    // The newest page of rows (LIST_AMOUNT, by key), oldest first; none when the table cannot be read.
    void restKayitlariGetirMetod();

    static KwCells sutunlar();
};
