/*
 * Defines the warehouse table, built once and shared by tanim and TableQuery.
 */
#include "M_WAREHOUSE.h"

const KayitTanimi &M_WAREHOUSE::tanim()
{
    // LONGITUDE and LATITUTE are text, so code that calculates with them must convert them first.
    // The change moment is split into MODDATE, a datetime, and MODTIME, an integer.
    static const KayitTanimi t(QStringLiteral("M_WAREHOUSE"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("LOGICALREF", "INTEGER"),
            AlanTanimi("FIRMNR", "smallint"),
            AlanTanimi("NR", "smallint"),
            AlanTanimi("NAME", "text"),
            AlanTanimi("DIVISNR", "smallint"),
            AlanTanimi("FACTNR", "smallint"),
            AlanTanimi("COSTGRP", "smallint"),
            AlanTanimi("SITEID", "smallint"),
            AlanTanimi("USEREXT", "INTEGER"),
            AlanTanimi("MODDATE", "datetime"),
            AlanTanimi("MODTIME", "INTEGER"),
            AlanTanimi("VIRTUALINVEN", "smallint"),
            AlanTanimi("LONGITUDE", "text"),
            AlanTanimi("LATITUTE", "text"),
        });
    return t;
}
