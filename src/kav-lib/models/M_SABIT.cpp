/*
 * Defines a table of typed codes with a JSON text, without declaring a primary key.
 */
#include "M_SABIT.h"

const KayitTanimi &M_SABIT::tanim()
{
    static const KayitTanimi t(QStringLiteral("M_SABIT"),
        {
            AlanTanimi("TYPE", "int"),
            AlanTanimi("CODE", "text"),
            AlanTanimi("JSON_OBJECT", "text"),
        });
    return t;
}
