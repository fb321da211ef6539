#pragma once

#include "KavEnumlar.h"

#include <QList>
#include <QString>

// A named display pattern of one cell type.
struct CellFormat
{
    QString name;
    QString format;
    EnmCellType type = EnmCellType::string;
};

// The patterns offered in the column menus, made at first use; a type's first entry is
// its default.
const QList<CellFormat> &cellFormats();
