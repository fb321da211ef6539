#include "M_CLCARD_ROUTE.h"

const KayitTanimi &M_CLCARD_ROUTE::tanim()
{
    static const KayitTanimi t(QStringLiteral("M_CLCARD_ROUTE"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("ID", "INTEGER"),
            AlanTanimi("APPOINTMENT_ID", "INTEGER"),
            AlanTanimi("CLCARD_ID", "INTEGER"),
            AlanTanimi("DEFINITION_", "text"),
            AlanTanimi("SPECODE2", "text"),
            AlanTanimi("Subject", "text"),
            AlanTanimi("ORDER_NR", "INTEGER"),
            AlanTanimi("JsonData", "text"),
            AlanTanimi("ResourceID", "INTEGER"),
        });
    return t;
}
