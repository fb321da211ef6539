/*
 * Defines the notification template table and decides whether a template row concerns a given
 * module and user. The decision is a text search in two array columns, not a JSON parse.
 */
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

namespace {
// Turns "[1, 12]" into ",1,12," and searches for the number with a comma on each side, so 12 is
// found but 2 is not. NULL, "[]" and a bare "5" without brackets match nothing, and neither does a
// quoted number such as ["1"].
bool dizideVar(const QVariant &dizi, qint64 sayi)
{
    QString metin = dizi.toString();
    metin.replace(QLatin1Char('['), QLatin1Char(',')).replace(QLatin1Char(']'), QLatin1Char(','));
    metin.remove(QLatin1Char(' '));
    return metin.contains(QLatin1Char(',') + QString::number(sayi) + QLatin1Char(','));
}
} // namespace

// Both arrays must name their number; an empty or NULL array means the template applies to nobody,
// not to everybody.
bool M_BILDIRIM::uygulanir(const QVariantMap &satir, qint64 modul, qint64 kullaniciId)
{
    return dizideVar(satir.value(QStringLiteral("MODUL_JSON_ARRAY")), modul)
        && dizideVar(satir.value(QStringLiteral("TBX_CLIENT_JSON_ARRAY")), kullaniciId);
}
