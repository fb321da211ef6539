#include "KavTablolar.h"

namespace {
// The parked sale's record has no create text of its own.
QString araSatisTablosu()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS M_ARASATIS (PK_ID INTEGER PRIMARY KEY ASC,"
                          "GENEL_TOPLAM double,CARI_ID INTEGER,DETAYLAR_JSON text,");
}
} // namespace

const QVector<TabloTanimi> &kavTablolari()
{
    static const QVector<TabloTanimi> liste{
        {QStringLiteral("M_ARASATIS"), &araSatisTablosu},
    };
    return liste;
}
