/*
 * Describes the dynamic page table, from which M_DYN_PAGE::TableQuery takes its create text. No
 * column has a default, so the maps that are written must bring their own values.
 */
#include "M_DYN_PAGE.h"

const KayitTanimi &M_DYN_PAGE::tanim()
{
    static const KayitTanimi t(QStringLiteral("M_DYN_PAGE"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("ID", "INTEGER"),
            AlanTanimi("PARENT_ID", "INTEGER"),
            AlanTanimi("PAGE_NAME", "text"),
            AlanTanimi("PAGE_CODE", "text"),
            AlanTanimi("ICON", "text"),
            AlanTanimi("ICON_TYPE", "text"),
            AlanTanimi("SISTEM_SAYFASI", "INTEGER"),
            AlanTanimi("ITEM_CLASS", "text"),
        });
    return t;
}
