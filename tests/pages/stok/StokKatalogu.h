#pragma once

#include "BllViewStokKarti.h"
#include "KavSql.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// A small local catalogue for the stock page tests: unit lines ADET (1), KOLI (2) and
// items whose columns are given by name.
namespace StokKatalogu {

inline void sql(const QString &metin, const QVariantList &d = {})
{
    KavSql::calistir(veritabani(), metin, d);
}

inline void birimler()
{
    sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'ADET','ADET',1), (2,'KOLI','KOLI',0)");
    BllViewStokKarti().createStokKartiView(false);
}

// The item with one unit row per unit line in `birimSatirlari` (factor 1).
inline void stok(int ref, const QString &kod, QVariantMap kolonlar = {}, QList<int> birimSatirlari = {1},
                 double agirlik = -1)
{
    kolonlar.insert("LOGICALREF", ref);
    kolonlar.insert("CODE", kod);
    if (!kolonlar.contains("NAME"))
        kolonlar.insert("NAME", QString("Urun " + kod));
    QStringList adlar, yerler;
    QVariantList degerler;
    for (auto it = kolonlar.cbegin(); it != kolonlar.cend(); ++it) {
        adlar << it.key();
        yerler << "?";
        degerler << it.value();
    }
    sql("insert into M_ITEMS (" + adlar.join(',') + ") values (" + yerler.join(',') + ")", degerler);
    for (int b : birimSatirlari)
        sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2, UNIT_BARCODE, WEIGHT) "
            "values (?,?,?,1,1,?,?)",
            {ref * 10 + b, ref, b, QString("869%1%2").arg(ref).arg(b), agirlik < 0 ? QVariant() : QVariant(agirlik)});
}

inline QStringList kodlar(const QList<QVariantMap> &urunler)
{
    QStringList l;
    for (const QVariantMap &u : urunler)
        l << u.value("CODE").toString();
    return l;
}

} // namespace StokKatalogu
