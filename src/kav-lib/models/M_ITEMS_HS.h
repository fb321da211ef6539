#pragma once

#include "KayitTanimi.h"

class QSqlDatabase;

// Rows of M_VW_ITEMS_HS_TEMP are written and read as maps; the class gives the create text only.
class M_ITEMS_HS
{
public:
    static const KayitTanimi &tanim();
    static QString TableQuery() { return tanim().tableQuery(); }

    // The text index of the retail search (trigram index over the folded name and the code and
    // unit barcode as searched, keyed by PK_ID_TEMP), kept in step by triggers. Built from the
    // table when its triggers are missing: on a database made before it, and after a reset
    // dropped the table; the table must exist.
    static void aramaIndeksiHazirla(const QSqlDatabase &db);
    static bool aramaIndeksiHazir(const QSqlDatabase &db);
    static inline const char *aramaTablosu = "M_VW_ITEMS_HS_TEMP_ARAMA";
};
