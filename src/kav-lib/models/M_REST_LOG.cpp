/*
 * Defines a plain log table of key, result text and date, with no defaults set.
 */
#include "M_REST_LOG.h"

const KayitTanimi &M_REST_LOG::tanim()
{
    static const KayitTanimi t(QStringLiteral("M_REST_LOG"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("SONUC_JSON", "text"),
            AlanTanimi("TARIH", "datetime"),
        });
    return t;
}
