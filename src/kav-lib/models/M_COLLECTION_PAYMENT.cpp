#include "M_COLLECTION_PAYMENT.h"

const KayitTanimi &M_COLLECTION_PAYMENT::tanim()
{
    static const KayitTanimi t(QStringLiteral("M_COLLECTION_PAYMENT"), {
        AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
        AlanTanimi("PARENT_ID", "INTEGER"),
        AlanTanimi("CP_TYPE", "integer"),
        AlanTanimi("FICHE_NO", "text"),
        AlanTanimi("CLCARD_ID", "integer"),
        AlanTanimi("STATUS", "integer").vars(qint64(1)),
        AlanTanimi("CSCARD_ID", "integer"),
        AlanTanimi("TOTAL", "double"),
        AlanTanimi("M_TYPE", "integer"),
        AlanTanimi("TITLE", "text"),
        AlanTanimi("DESCR", "text"),
        AlanTanimi("BANKACC_REF", "integer"),
        AlanTanimi("BANK_REF", "integer"),
        AlanTanimi("BRANCH", "integer"),
        AlanTanimi("DEPARTMENT", "integer"),
        AlanTanimi("EXPIRY_DATE", "datetime"),
        AlanTanimi("SALESMAN_REF", "integer"),
        AlanTanimi("INVOICE_FICHE_NO", "TEXT"),
        AlanTanimi("CEK_SENET_BILGISI_JSON", "TEXT"),
        AlanTanimi("EK_BILGI_JSON", "TEXT"),
        AlanTanimi("IS_SYNC", "smallint").ortak().vars(qint64(0)),
        AlanTanimi("CREATED_DATE", "datetime").ortak().simdi(),
        AlanTanimi("LAST_MODIFIED_DATE", "datetime").ortak().simdi(),
        AlanTanimi("CREATED_USER", "integer").ortak(),
        AlanTanimi("MODIFIED_USER", "integer").ortak(),
        AlanTanimi("SPEC_FIELD1", "text").ortak(),
        AlanTanimi("SPEC_FIELD2", "text").ortak(),
        AlanTanimi("SPEC_FIELD3", "text").ortak().yeniGuid(),
    });
    return t;
}
