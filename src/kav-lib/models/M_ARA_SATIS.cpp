/*
 * Builds the column list of the parked sales table and reads two things out of its rows, which
 * travel as plain maps. The lines come from the JSON text in DETAYLAR_JSON, and the return mark is
 * written and read through SPEC_FIELD1. iadeYaz and iadeMi share one marker text, so what the
 * first puts into a map the second recognises after the row has been stored and read back.
 */
#include "M_ARA_SATIS.h"

#include "KavJson.h"

const KayitTanimi &M_ARA_SATIS::tanim()
{
    // The table is called M_ARASATIS, without the second underscore of the class name, so queries
    // must use that spelling.
    static const KayitTanimi t(QStringLiteral("M_ARASATIS"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("GENEL_TOPLAM", "double"),
            AlanTanimi("CARI_ID", "INTEGER").vars(qint64(-1)),
            AlanTanimi("DETAYLAR_JSON", "text"),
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

QList<QVariantMap> M_ARA_SATIS::detaylar(const QVariantMap &satir)
{
    QList<QVariantMap> l;
    // Elements that are not objects are dropped, so [{"A":1},5,{"B":2}] gives two lines and
    // positions may differ from those in the text.
    for (const QVariant &e : KavJson::metindenListe(satir.value(QStringLiteral("DETAYLAR_JSON"))))
        if (e.typeId() == QMetaType::QVariantMap)
            l << e.toMap();
    return l;
}

namespace {
// This text is stored data: if it changes, returns parked earlier are read as ordinary sales.
const QString iadeIsareti = QStringLiteral("IADE");
}

bool M_ARA_SATIS::iadeMi(const QVariantMap &satir)
{
    // The match is exact and case-sensitive; a missing, null or different SPEC_FIELD1 means an
    // ordinary sale.
    return satir.value(QStringLiteral("SPEC_FIELD1")).toString() == iadeIsareti;
}

void M_ARA_SATIS::iadeYaz(QVariantMap &satir, bool iade)
{
    // Replaces whatever SPEC_FIELD1 held, so that column cannot carry another note; the change
    // stays in the map until the caller stores it.
    satir.insert(QStringLiteral("SPEC_FIELD1"), iade ? iadeIsareti : QString());
}
