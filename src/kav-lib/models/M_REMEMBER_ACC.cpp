/*
 * Defines the table of remembered logins and fills its password field. All records share one
 * definition, built on first use, while setSifre works on a single record.
 */
#include "M_REMEMBER_ACC.h"

#include "AlanSifreleme.h"

const KayitTanimi &M_REMEMBER_ACC::tanim()
{
    static const KayitTanimi t(QStringLiteral("M_REMEMBER_ACC"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("USER_NAME", "text"),
            AlanTanimi("PASSWORD", "text"),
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

// Encryption happens here, before setDeger is called, so the clear text is never handed to the
// record's field.
void M_REMEMBER_ACC::setSifre(const QString &acik)
{
    setDeger(QStringLiteral("PASSWORD"), AlanSifreleme::sifrele(acik));
}
