/*
 * Defines the table in which the pages are kept as one JSON text, next to the columns marked
 * ortak().
 */
#include "M_PAGE.h"

const KayitTanimi &M_PAGE::tanim()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const KayitTanimi t(QStringLiteral("M_PAGE"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("PAGES_JSON", "text"),
            AlanTanimi("IS_SYNC", "smallint").ortak().vars(qint64(0)),
            AlanTanimi("CREATED_DATE", "datetime").ortak().simdi(),
            AlanTanimi("LAST_MODIFIED_DATE", "datetime").ortak().simdi(),
            AlanTanimi("CREATED_USER", "integer").ortak(),
            AlanTanimi("MODIFIED_USER", "integer").ortak(),
            AlanTanimi("SPEC_FIELD1", "text").ortak(),
            AlanTanimi("SPEC_FIELD2", "text").ortak(),
            AlanTanimi("SPEC_FIELD3", "text").ortak(),
        });
    return t;
}
