#include "M_CLIENT_GEOPOS.h"

const KayitTanimi &M_CLIENT_GEOPOS::tanim()
{
    static const KayitTanimi t(QStringLiteral("M_CLIENT_GEOPOS"), {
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
