/*
 * Defines the salesman table, built once on the first call. None of its columns has a default or
 * the ortak() mark, so this definition supplies no values of its own for a new row.
 */
#include "M_SLSMAN.h"

const KayitTanimi &M_SLSMAN::tanim()
{
    // The created and modified times are each spread over four columns: a datetime for the day and
    // smallints for hour, minute and second. A time of 14:05:09 therefore takes 14, 5 and 9 in
    // separate columns, and code that needs the full moment has to combine them with the date.
    static const KayitTanimi t(QStringLiteral("M_SLSMAN"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("LOGICALREF", "INTEGER"),
            AlanTanimi("CODE", "text"),
            AlanTanimi("DEFINITION_", "text"),
            AlanTanimi("CARDTYPE", "smallint"),
            AlanTanimi("SPECODE", "text"),
            AlanTanimi("CYPHCODE", "text"),
            AlanTanimi("POSITION_", "text"),
            AlanTanimi("ACTIVE", "smallint"),
            AlanTanimi("CAPIBLOCK_CREATEDBY", "smallint"),
            AlanTanimi("CAPIBLOCK_CREADEDDATE", "datetime"),
            AlanTanimi("CAPIBLOCK_CREATEDHOUR", "smallint"),
            AlanTanimi("CAPIBLOCK_CREATEDMIN", "smallint"),
            AlanTanimi("CAPIBLOCK_CREATEDSEC", "smallint"),
            AlanTanimi("CAPIBLOCK_MODIFIEDBY", "smallint"),
            AlanTanimi("CAPIBLOCK_MODIFIEDDATE", "datetime"),
            AlanTanimi("CAPIBLOCK_MODIFIEDHOUR", "smallint"),
            AlanTanimi("CAPIBLOCK_MODIFIEDMIN", "smallint"),
            AlanTanimi("CAPIBLOCK_MODIFIEDSEC", "smallint"),
            AlanTanimi("SITEID", "INTEGER"),
            AlanTanimi("ORGLOGICREF", "INTEGER"),
            AlanTanimi("USERID", "smallint"),
            AlanTanimi("DEPTID", "smallint"),
            AlanTanimi("DIVISID", "smallint"),
            AlanTanimi("FIRMNR", "smallint"),
            AlanTanimi("RECSTATUS", "smallint"),
            AlanTanimi("TYP", "smallint"),
            AlanTanimi("TELNUMBER", "text"),
        });
    return t;
}
