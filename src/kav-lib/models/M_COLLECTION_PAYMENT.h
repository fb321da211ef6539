#pragma once

#include "KavKayit.h"

class M_COLLECTION_PAYMENT : public KavKayitSablonu<M_COLLECTION_PAYMENT>
{
public:
    static const KayitTanimi &tanim();

    // The slip number: the given one unless blank, else yeniKimlik; for cheques (2) and
    // bills (3) that id written backwards and cut to 8 characters.
    static QString fisNo(const QString &verilen, qint64 mType, const QString &yeniKimlik);
    // The customer's title, cut to 37 characters and "..." when longer.
    static QString baslik(const QString &unvan);
    // STATUS of a row: the key of TAHSILAT_ODEME_GONDERIM_SEKLI for its kind and direction,
    // 1 when the group or the key is missing.
    static qint64 durum(qint64 mType, qint64 cpType, const QVariantMap &gonderimSekli);
    // Stored rows are read as maps.
    static M_COLLECTION_PAYMENT fromJson(const QVariantMap &) = delete;
};
