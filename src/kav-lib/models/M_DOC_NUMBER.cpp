#include "M_DOC_NUMBER.h"

const KayitTanimi &M_DOC_NUMBER::tanim()
{
    static const KayitTanimi t(QStringLiteral("M_DOC_NUMBER"), {
        AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
        AlanTanimi("LOGICALREF", "integer"),
        AlanTanimi("DOC_TYPE", "integer"),
        AlanTanimi("OP_TYPE", "integer").vars(qint64(-1)),
        AlanTanimi("DOC_SERI", "text"),
        AlanTanimi("DOC_NUMBER", "integer").vars(qint64(1)),
        AlanTanimi("NUMBER_OF_CHAR", "integer").vars(qint64(10)),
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
