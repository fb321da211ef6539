/*
 * Defines the table of service addresses, each with a description and a flag, followed by the
 * columns marked ortak().
 */
#include "M_SERVICE_INFO.h"

const KayitTanimi &M_SERVICE_INFO::tanim()
{
    // Varsayilan and IS_SYNC both carry 0 through vars(), but only IS_SYNC is also marked ortak().
    // Adres and ServisTanimi have no default here.
    static const KayitTanimi t(QStringLiteral("M_SERVICE_INFO"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("Adres", "text"),
            AlanTanimi("ServisTanimi", "text"),
            AlanTanimi("Varsayilan", "smallint").vars(qint64(0)),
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
