/*
 * Reads the local accounts and narrows them to the references listed in the user's stored rights,
 * keeping the order of the query. References are compared with LOGICALREF as whole numbers.
 */
#include "BllBankaHesap.h"

#include "Yetki.h"

#include <QSet>

QList<QVariantMap> BllBankaHesap::yetkiliBankaHesaplari(const QVariantMap &entity) const
{
    const QVariantList yetkili = Yetki()
                                     .kayitliBelge()
                                     .value(QStringLiteral("YETKI_ROOT"))
                                     .toMap()
                                     .value(QStringLiteral("BELGE_YETKI"))
                                     .toMap()
                                     .value(QStringLiteral("YETKILI_BANKA_HESAPLARI"))
                                     .toList();
    const QList<QVariantMap> hesaplar = getAll(entity);
    // A rights document lacking any level of this path also ends as an empty list, and so filters
    // nothing.
    if (yetkili.isEmpty())
        return hesaplar;
    QSet<qint64> izinli;
    for (const QVariant &v : yetkili)
        izinli.insert(v.toLongLong());
    QList<QVariantMap> sonuc;
    for (const QVariantMap &h : hesaplar)
        if (izinli.contains(h.value(QStringLiteral("LOGICALREF")).toLongLong()))
            sonuc.append(h);
    return sonuc;
}
