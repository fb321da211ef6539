/*
 * Builds the pending draft table's definition once and shares it; PK_ID is a column but not a
 * record field.
 */
#include "M_BEKLEYEN_TASLAK.h"

const KayitTanimi &M_BEKLEYEN_TASLAK::tanim()
{
    static const KayitTanimi t(QStringLiteral("M_BEKLEYEN_TASLAK"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC").alanDegil(),
            AlanTanimi("TUR", "INTEGER"),
            AlanTanimi("TASLAK", "text"),
            AlanTanimi("EK", "text"),
        });
    return t;
}
