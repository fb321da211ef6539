/*
 * Describes the category table and reads the item list a category keeps as JSON text in one
 * column. urunler takes a stored row as a map, so it needs no M_KATEGORI object.
 */
#include "M_KATEGORI.h"

#include "KavJson.h"

const KayitTanimi &M_KATEGORI::tanim()
{
    // URUNLER is plain text to SQLite; its array form matters only to urunler. PK_ID, ID,
    // KATEGORI_ID and PARENT_ID are four separate columns.
    static const KayitTanimi t(QStringLiteral("M_KATEGORI"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("ID", "int"),
            AlanTanimi("KATEGORI_ID", "int"),
            AlanTanimi("PARENT_ID", "int"),
            AlanTanimi("CULTURE", "text"),
            AlanTanimi("ADI", "text"),
            AlanTanimi("KISA_ACIKLAMA", "text"),
            AlanTanimi("CHARSET_REF", "int"),
            AlanTanimi("YETKI_KODU", "text"),
            AlanTanimi("CARI_KOD", "text"),
            AlanTanimi("CARI_SPECODE", "text"),
            AlanTanimi("CARI_YETKI_KODU", "text"),
            AlanTanimi("URUNLER", "text"),
            AlanTanimi("OZEL_KOD1", "text"),
            AlanTanimi("OZEL_KOD2", "text"),
            AlanTanimi("OZEL_KOD3", "text"),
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

QList<qint64> M_KATEGORI::urunler(const QVariantMap &satir)
{
    QList<qint64> l;
    // Entries that are not integers are skipped without an error, while order and duplicates stay:
    // [4, "x", 4, 9] gives 4, 4, 9.
    for (const QVariant &e : KavJson::metindenListe(satir.value(QStringLiteral("URUNLER"))))
        if (KavJson::tamsayiMi(e))
            l << e.toLongLong();
    return l;
}
