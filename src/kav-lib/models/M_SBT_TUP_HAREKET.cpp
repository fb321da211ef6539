/*
 * Defines the table of cylinder movement kinds, built once and shared by later calls.
 */
#include "M_SBT_TUP_HAREKET.h"

const KayitTanimi &M_SBT_TUP_HAREKET::tanim()
{
    // PK_ID is the key and ID a separate plain column. OZEL_ALAN holds text but OZEL_ALAN2 a
    // double, so they are not interchangeable.
    static const KayitTanimi t(QStringLiteral("M_SBT_TUP_HAREKET"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("ID", "INTEGER"),
            AlanTanimi("ADI", "text"),
            AlanTanimi("KISA_KOD", "text"),
            AlanTanimi("SONRAKI_ASAMA_JSON", "text"),
            AlanTanimi("MODUL_KODU", "text"),
            AlanTanimi("GIRIS_CIKIS", "INTEGER"),
            AlanTanimi("FA_ICON", "text"),
            AlanTanimi("ION_ICON", "text"),
            AlanTanimi("CSS_CLASS", "text"),
            AlanTanimi("OZEL_ALAN", "text"),
            AlanTanimi("OZEL_ALAN2", "double"),
            AlanTanimi("DOLULUK_DURUMU", "INTEGER"),
        });
    return t;
}
