#include "M_BILDIRIM.h"

const KayitTanimi &M_BILDIRIM::tanim()
{
    static const KayitTanimi t(QStringLiteral("M_BILDIRIM"),
        {
            AlanTanimi("ID", "int"),
            AlanTanimi("TUR", "int"),
            AlanTanimi("BASLIK", "text"),
            AlanTanimi("ICERIK", "text"),
            AlanTanimi("BASLANGIC_TARIHI", "datetime"),
            AlanTanimi("BITIS_TARIHI", "datetime"),
            AlanTanimi("MODUL_JSON_ARRAY", "text"),
            AlanTanimi("TBX_CLIENT_JSON_ARRAY", "text"),
            AlanTanimi("TBX_CLIENT_AUTH_JSON_ARRAY", "text"),
            AlanTanimi("GONDERILECEK_TBX_CLIENT_JSON_ARRAY", "text"),
            AlanTanimi("GONDERILECEK_TBX_CLIENT_AUTH_JSON_ARRAY", "text"),
            AlanTanimi("GONDERILECEK_CARI_GRUP_JSON_ARRAY", "text"),
            AlanTanimi("GONDERILECEK_CARI_ID_JSON_ARRAY", "text"),
            AlanTanimi("ISLEMI_YAPAN_TBX_CLIENT_ID", "int"),
            AlanTanimi("OZEL_ALAN1", "int"),
            AlanTanimi("OZEL_ALAN2", "double"),
        });
    return t;
}
