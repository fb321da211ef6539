/*
 * Describes the image table, where a row holds a path, a URL and a SOURCE_REF beside its titles.
 * The description is built once and shared.
 */
#include "M_IMAGE.h"

const KayitTanimi &M_IMAGE::tanim()
{
    // DETAYLAR_JSON is declared through BellekAlani with a value type instead of an SQL column
    // type, which sets it apart from the table's columns. Keep that distinction when adding a
    // field that is not meant to be a column.
    static const KayitTanimi t(QStringLiteral("M_IMAGE"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("ID", "INTEGER"),
            AlanTanimi("IMAGE_TYPE", "smallint"),
            AlanTanimi("IMAGE_PATH", "text"),
            AlanTanimi("IMAGE_URL", "text"),
            AlanTanimi("DEFAULT_IMAGE", "smallint"),
            AlanTanimi("SOURCE_REF", "INTEGER"),
            AlanTanimi("IMAGE_NAME", "text"),
            AlanTanimi("IMAGE_EXT", "text"),
            AlanTanimi("TITLE", "text"),
            AlanTanimi("DESCR", "text"),
            AlanTanimi("IS_SYNC", "smallint").ortak().vars(qint64(0)),
            AlanTanimi("CREATED_DATE", "datetime").ortak().simdi(),
            AlanTanimi("LAST_MODIFIED_DATE", "datetime").ortak().simdi(),
            AlanTanimi("CREATED_USER", "integer").ortak(),
            AlanTanimi("MODIFIED_USER", "integer").ortak(),
            AlanTanimi("SPEC_FIELD1", "text").ortak(),
            AlanTanimi("SPEC_FIELD2", "text").ortak(),
            AlanTanimi("SPEC_FIELD3", "text").ortak(),
            BellekAlani("DETAYLAR_JSON", AlanTuru::Metin),
        });
    return t;
}
