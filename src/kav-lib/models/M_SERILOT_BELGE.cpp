/*
 * Turns the JSON text of a line's serial and lot numbers into records and back, and makes a short
 * text of their codes. The fields that fromJson and toJson work with come from tanim. Reading is
 * all or nothing, so a caller gets either the full choice or an empty list.
 */
#include "M_SERILOT_BELGE.h"

#include "KavHata.h"
#include "KavJson.h"

const KayitTanimi &M_SERILOT_BELGE::tanim()
{
    static const KayitTanimi t(QString(),
        {
            AlanTanimi("LOGICALREF", "integer"),
            AlanTanimi("SLREF", "integer"),
            AlanTanimi("AMOUNT", "double"),
            AlanTanimi("KULLANILACAK_MIKTAR", "double"),
            AlanTanimi("STTRANSREF", "integer"),
            AlanTanimi("SLTYPE", "integer"),
            AlanTanimi("SERI_LOT_CODE", "text"),
            AlanTanimi("NAME", "text"),
            AlanTanimi("VARIANTREF", "integer").vars(qint64(0)).gerekli(),
            AlanTanimi("ITEMREF", "integer").vars(qint64(0)).gerekli(),
            AlanTanimi("UOMREF", "integer").vars(qint64(0)).gerekli(),
            AlanTanimi("CIKAN_MIKTAR", "double").vars(0.0).gerekli(),
            AlanTanimi("STOCK_NAME", "text").vars(QString("")).gerekli(),
            // The expiry date as the service writes it; not parsed.
            AlanTanimi("EXPDATE", "text").vars(QString("")).gerekli(),
        });
    return t;
}

QList<M_SERILOT_BELGE> M_SERILOT_BELGE::listeOku(const QVariant &seriLotJson)
{
    QList<M_SERILOT_BELGE> l;
    try {
        for (const QVariant &e : KavJson::metindenListe(seriLotJson)) {
            // One element that is no map discards the records already read as well, so a line
            // never shows only part of its numbers.
            if (e.typeId() != QMetaType::QVariantMap)
                return {};
            l << fromJson(e.toMap());
        }
    } catch (const KayitOkumaHatasi &) {
        return {};
    }
    return l;
}

QString M_SERILOT_BELGE::listeYaz(const QList<M_SERILOT_BELGE> &liste)
{
    QVariantList l;
    for (const M_SERILOT_BELGE &k : liste)
        l << k.toJson();
    return QString::fromUtf8(KavJson::yaz(l));
}

// Codes A1 and B2 give "A1 - B2"; a single code has no separator, and an empty list gives an empty
// text.
QString M_SERILOT_BELGE::gosterim(const QList<M_SERILOT_BELGE> &liste)
{
    QStringList kodlar;
    for (const M_SERILOT_BELGE &k : liste)
        kodlar << k.metin(QStringLiteral("SERI_LOT_CODE"));
    return kodlar.join(QStringLiteral(" - "));
}
