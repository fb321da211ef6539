/*
 * Builds the definition of the table that holds a CLCARD_ID with a TARIH, once, for all callers.
 */
#include "M_CLCARD_ROUTE_COMPLETE.h"

const KayitTanimi &M_CLCARD_ROUTE_COMPLETE::tanim()
{
    static const KayitTanimi t(QStringLiteral("M_CLCARD_ROUTE_COMPLETE"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("CLCARD_ID", "INTEGER"),
            AlanTanimi("TARIH", "datetime"),
        });
    return t;
}
