/*
 * Describes the log table, whose rows can point at a user, order, customer, item and unit and
 * carry a quantity and price.
 */
#include "M_LOG.h"

const KayitTanimi &M_LOG::tanim()
{
    // LOG_TURU starts at 0. ISLEM_TARIHI is filled with the current time like CREATED_DATE, but it
    // is a column of its own and not marked ortak, so a caller can set the two apart.
    static const KayitTanimi t(QStringLiteral("M_LOG"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("KULLANICI_ID", "int"),
            AlanTanimi("SIPARIS_ID", "int"),
            AlanTanimi("CARI_ID", "int"),
            AlanTanimi("URUN_ID", "int"),
            AlanTanimi("BIRIM_DETAY_ID", "int"),
            AlanTanimi("LOG_TURU", "int").vars(qint64(0)),
            AlanTanimi("MIKTAR", "double"),
            AlanTanimi("FIYAT", "double"),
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
