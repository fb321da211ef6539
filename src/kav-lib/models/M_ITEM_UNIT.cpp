/*
 * Describes the item unit table: the item and unit line a row refers to, two conversion factors, a
 * barcode, and measures with their own references. The description is built once and shared.
 */
#include "M_ITEM_UNIT.h"

const KayitTanimi &M_ITEM_UNIT::tanim()
{
    // UNIT_BARCODE is text so that leading zeros survive. The conversion factors have no default,
    // so a row without them does not silently count as 1 to 1. Spellings are uneven and must be
    // used exactly: VOLUME_ ends in an underscore but VOLUMEREF has none, and the gross references
    // are shortened to GROSSVOLREF and GROSSWGHTREF.
    static const KayitTanimi t(QStringLiteral("M_ITEM_UNIT"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("LOGICALREF", "INTEGER"),
            AlanTanimi("ITEMREF", "INTEGER"),
            AlanTanimi("UNITLINEREF", "INTEGER"),
            AlanTanimi("CONVFACT1", "double"),
            AlanTanimi("CONVFACT2", "double"),
            AlanTanimi("VARIANTREF", "INTEGER"),
            AlanTanimi("UNIT_BARCODE", "text"),
            AlanTanimi("WIDTH", "double"),
            AlanTanimi("LENGTH", "double"),
            AlanTanimi("HEIGHT", "double"),
            AlanTanimi("AREA", "double"),
            AlanTanimi("VOLUME_", "double"),
            AlanTanimi("WEIGHT", "double"),
            AlanTanimi("WIDTHREF", "INTEGER"),
            AlanTanimi("LENGTHREF", "INTEGER"),
            AlanTanimi("HEIGHTREF", "INTEGER"),
            AlanTanimi("AREAREF", "INTEGER"),
            AlanTanimi("VOLUMEREF", "INTEGER"),
            AlanTanimi("WEIGHTREF", "INTEGER"),
            AlanTanimi("GROSSVOLUME", "double"),
            AlanTanimi("GROSSWEIGHT", "double"),
            AlanTanimi("GROSSVOLREF", "INTEGER"),
            AlanTanimi("GROSSWGHTREF", "INTEGER"),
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
