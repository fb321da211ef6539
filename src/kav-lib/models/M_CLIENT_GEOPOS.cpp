/*
 * Defines the position table and stamps an event with the most recently stored position. The stamp
 * is a copy of the newest row with the event's own columns replaced, so it needs at least one
 * stored position to start from.
 */
#include "M_CLIENT_GEOPOS.h"

#include "BaseRepository.h"
#include "KavTarih.h"

const KayitTanimi &M_CLIENT_GEOPOS::tanim()
{
    static const KayitTanimi t(QStringLiteral("M_CLIENT_GEOPOS"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("KULLANICI_ID", "INTEGER"),
            AlanTanimi("CARI_ID", "INTEGER"),
            AlanTanimi("KONUM_TURU", "integer"),
            AlanTanimi("ENLEM", "double"),
            AlanTanimi("BOYLAM", "double"),
            AlanTanimi("RAKIM", "double"),
            AlanTanimi("HIZ", "double"),
            AlanTanimi("DOGRULUK", "double"),
            AlanTanimi("RAKIM_DOGRULUK", "double"),
            AlanTanimi("BASLIK", "double"),
            AlanTanimi("ZAMAN_DAMGASI", "double"),
            AlanTanimi("KAYNAK_REF", "integer"),
            AlanTanimi("BELGE_NO", "text"),
            AlanTanimi("OZEL_ALAN1", "text"),
            AlanTanimi("OZEL_ALAN2", "double"),
            AlanTanimi("ISLEM_TARIHI", "datetime").simdi(),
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

// No new position is measured: ENLEM, BOYLAM, ZAMAN_DAMGASI and KULLANICI_ID stay as copied, while
// ISLEM_TARIHI gets the present time. The newest row may itself be an earlier stamp, in which case
// its position is carried on.
std::optional<qint64> M_CLIENT_GEOPOS::damgala(
    qint64 konumTuru, qint64 kaynakRef, qint64 cariId, const QString &belgeNo)
{
    const BaseRepository repo(QStringLiteral("M_CLIENT_GEOPOS"));
    const auto son = repo.execRawQuery(QStringLiteral("select * from M_CLIENT_GEOPOS order by PK_ID desc limit 1"));
    // A failed query and an empty table end the same way, with no stamp written.
    if (!son || son->isEmpty())
        return std::nullopt;
    QVariantMap satir = son->first();
    // Without its key the copy goes in as a new row; with it, the write would aim at the row it
    // was copied from.
    satir.remove(QStringLiteral("PK_ID"));
    satir.insert(QStringLiteral("KONUM_TURU"), konumTuru);
    const KavTarih simdi = KavTarih::simdi();
    // Milliseconds and microseconds are joined into six decimals. The padding matters: .045 with
    // mikro 7 must become .045007, not .0457.
    satir.insert(QStringLiteral("ISLEM_TARIHI"),
        QString(simdi.zaman.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
            + QStringLiteral("%1").arg(simdi.mikro, 3, 10, QLatin1Char('0'))));
    // The copied row may already be marked as synced, and the new one must not inherit that.
    satir.insert(QStringLiteral("IS_SYNC"), 0);
    satir.insert(QStringLiteral("KAYNAK_REF"), kaynakRef);
    satir.insert(QStringLiteral("CARI_ID"), cariId);
    satir.insert(QStringLiteral("BELGE_NO"), belgeNo);
    return repo.insertOrUpdate(satir, true);
}
