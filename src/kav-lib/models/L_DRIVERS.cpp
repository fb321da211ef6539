#include "L_DRIVERS.h"

// Every key missing or null reads as its default. The first key is spelled lOGICALREF.
const KayitTanimi &L_DRIVERS::tanim()
{
    static const KayitTanimi t(QString(),
        {
            AlanTanimi("lOGICALREF", "integer").vars(qint64(0)).okumaVars(qint64(0)),
            AlanTanimi("TCNO", "text").vars(QString("")).okumaVars(QString("")),
            AlanTanimi("NAME", "text").vars(QString("")).okumaVars(QString("")),
            AlanTanimi("SURNAME", "text").vars(QString("")).okumaVars(QString("")),
            AlanTanimi("PLATENUM", "text").vars(QString("")).okumaVars(QString("")),
            AlanTanimi("CHASSISNUM", "text").vars(QString("")).okumaVars(QString("")),
        });
    return t;
}
