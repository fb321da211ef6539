/*
 * Describes the company table: identity, contact and address details, tax data and currency
 * references. The description is built on first use and shared from then on.
 */
#include "M_FIRMA.h"

const KayitTanimi &M_FIRMA::tanim()
{
    // Phone, tax, door and postal numbers are text, because SQLite would drop leading zeros in a
    // numeric column: "01234" would be stored as 1234. The company's own columns have no defaults;
    // only IS_SYNC and the two dates among the ortak columns do. NR and KAVFIRMAID are separate
    // from the local key PK_ID.
    static const KayitTanimi t(QStringLiteral("M_FIRMA"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("LOGICALREF", "INTEGER"),
            AlanTanimi("NR", "smallint"),
            AlanTanimi("PERNR", "smallint"),
            AlanTanimi("TITLE", "text"),
            AlanTanimi("NAME", "text"),
            AlanTanimi("PHONE1", "text"),
            AlanTanimi("PHONE2", "text"),
            AlanTanimi("FAX", "text"),
            AlanTanimi("TAXOFF", "text"),
            AlanTanimi("TAXNR", "text"),
            AlanTanimi("DISTRICT", "text"),
            AlanTanimi("STREET", "text"),
            AlanTanimi("ROAD", "text"),
            AlanTanimi("DOORNR", "text"),
            AlanTanimi("CITY", "text"),
            AlanTanimi("COUNTRY", "text"),
            AlanTanimi("ZIPCODE", "text"),
            AlanTanimi("SECURNR", "text"),
            AlanTanimi("LOCALCTYP", "integer"),
            AlanTanimi("FIRMREPCURR", "integer"),
            AlanTanimi("KAVFIRMAID", "integer"),
            AlanTanimi("ADDRESS", "text"),
            AlanTanimi("ACCEPTEINV", "smallint"),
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
