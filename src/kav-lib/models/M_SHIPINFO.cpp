/*
 * Defines the table of shipping addresses, with the customer reference, address parts, contact
 * data and tax data in one row. The definition is built on the first call and then shared, so it
 * must not depend on anything that changes while the program runs.
 */
#include "M_SHIPINFO.h"

const KayitTanimi &M_SHIPINFO::tanim()
{
    // PK_ID is the only key declared; LOGICALREF and CLIENTREF are plain integers with no
    // uniqueness rule in this list. Postcode, telephone and tax numbers are text, so a postcode
    // such as 06100 keeps its leading zero.
    static const KayitTanimi t(QStringLiteral("M_SHIPINFO"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("LOGICALREF", "INTEGER"),
            AlanTanimi("DEFAULTFLG", "INTEGER"),
            AlanTanimi("CLIENTREF", "INTEGER"),
            AlanTanimi("CODE", "text"),
            AlanTanimi("POSTCODE", "text"),
            AlanTanimi("NAME", "text"),
            AlanTanimi("ADDR1", "text"),
            AlanTanimi("ADDR2", "text"),
            AlanTanimi("CITY", "text"),
            AlanTanimi("COUNTRY", "text"),
            AlanTanimi("TELNRS1", "text"),
            AlanTanimi("TELNRS2", "text"),
            AlanTanimi("FAXNR", "text"),
            AlanTanimi("TRADINGGRP", "text"),
            AlanTanimi("TAXOFFICE", "text"),
            AlanTanimi("TAXNR", "text"),
            AlanTanimi("TOWN", "text"),
            AlanTanimi("DISTRICT", "text"),
            AlanTanimi("ACTIVE", "smallint"),
            AlanTanimi("TITLE", "text"),
            AlanTanimi("EMAILADDR", "text"),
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
