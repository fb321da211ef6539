/*
 * Defines the route table and turns its rows into the JSON text that the map page reads. Each
 * row's own JSON object is the base, and the row's columns are laid over it under the page's key
 * names.
 */
#include "M_CLCARD_ROUTE.h"

#include "KavJson.h"

const KayitTanimi &M_CLCARD_ROUTE::tanim()
{
    static const KayitTanimi t(QStringLiteral("M_CLCARD_ROUTE"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("ID", "INTEGER"),
            AlanTanimi("APPOINTMENT_ID", "INTEGER"),
            AlanTanimi("CLCARD_ID", "INTEGER"),
            AlanTanimi("DEFINITION_", "text"),
            AlanTanimi("SPECODE2", "text"),
            AlanTanimi("Subject", "text"),
            AlanTanimi("ORDER_NR", "INTEGER"),
            AlanTanimi("JsonData", "text"),
            AlanTanimi("ResourceID", "INTEGER"),
        });
    return t;
}

QString M_CLCARD_ROUTE::haritaListesi(const QList<QVariantMap> &satirlar)
{
    QVariantList l;
    for (const QVariantMap &s : satirlar) {
        const QVariant veri = s.value(QStringLiteral("JsonData"));
        // Skips rows whose JsonData is missing or not text before any parsing is tried.
        if (veri.typeId() != QMetaType::QString)
            continue;
        QString hata;
        const QVariant kok = KavJson::parse(veri.toString().toUtf8(), &hata);
        if (!hata.isEmpty() || kok.typeId() != QMetaType::QVariantMap)
            continue; // an entry whose data is not an object cannot be placed on the map
        QVariantMap m = kok.toMap();
        // insert replaces a key of the same name, so the row wins: JsonData {"ID":9,"x":1} in a
        // row with ID 4 becomes ID 4 with x still 1. The key names are what the page reads and
        // differ from the column names.
        m.insert(QStringLiteral("ID"), s.value(QStringLiteral("ID")));
        m.insert(QStringLiteral("RotaID"), s.value(QStringLiteral("APPOINTMENT_ID")));
        m.insert(QStringLiteral("CariID"), s.value(QStringLiteral("CLCARD_ID")));
        m.insert(QStringLiteral("CariUnvan"), s.value(QStringLiteral("DEFINITION_")));
        l << m;
    }
    return QString::fromUtf8(KavJson::yaz(l));
}
