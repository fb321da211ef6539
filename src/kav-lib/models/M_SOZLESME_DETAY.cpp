/*
 * Defines the table of contract details. Contract and customer data such as SOZLESME_BASLIK and
 * CARI_UNVAN stand in the detail row itself, so a row can be shown without reading another table.
 */
#include "M_SOZLESME_DETAY.h"

const KayitTanimi &M_SOZLESME_DETAY::tanim()
{
    // PK_ID is the only column marked alanDegil(); ID is an ordinary field beside it. The two must
    // not be exchanged when a row is looked up.
    static const KayitTanimi t(QStringLiteral("M_SOZLESME_DETAY"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC").alanDegil(),
            AlanTanimi("ID", "INTEGER"),
            AlanTanimi("SOZLESME_ID", "INTEGER"),
            AlanTanimi("TUR_ID", "INTEGER"),
            AlanTanimi("KAYNAK_REF", "INTEGER"),
            AlanTanimi("MIN_MIKTAR", "double"),
            AlanTanimi("MAX_MIKTAR", "double"),
            AlanTanimi("ISLEM_TARIHI", "datetime"),
            AlanTanimi("OZEL_ALAN1", "text"),
            AlanTanimi("OZEL_ALAN2", "int"),
            AlanTanimi("SOZLESME_OZEL_ALAN1", "text"),
            AlanTanimi("SOZLESME_OZEL_ALAN2", "int"),
            AlanTanimi("SOZLESME_BASLIK", "text"),
            AlanTanimi("CARI_ID", "integer"),
            AlanTanimi("CARI_KOD", "text"),
            AlanTanimi("CARI_UNVAN", "text"),
            AlanTanimi("BASLANGIC_TARIHI", "datetime"),
            AlanTanimi("BITIS_TARIHI", "datetime"),
            AlanTanimi("URUN_HIZMET_ADI", "text"),
        });
    return t;
}
