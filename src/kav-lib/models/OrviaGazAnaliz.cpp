/*
 * Defines the four text fields of a gas analysis, without defaults, units or number conversion.
 */
#include "OrviaGazAnaliz.h"

const KayitTanimi &OrviaGazAnaliz::tanim()
{
    static const KayitTanimi t(QString(),
        {
            AlanTanimi("guid", "text"),
            AlanTanimi("saflik", "text"),
            AlanTanimi("dolumBasinci", "text"),
            AlanTanimi("sicaklik", "text"),
        });
    return t;
}
