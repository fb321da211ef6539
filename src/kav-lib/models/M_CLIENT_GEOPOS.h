#pragma once

#include "KavKayit.h"

#include <optional>

class M_CLIENT_GEOPOS : public KavKayitSablonu<M_CLIENT_GEOPOS>
{
public:
    static const KayitTanimi &tanim();

    // A position stamp: a copy of the newest row with its own kind, time, customer, source
    // and number, not sent yet. Nothing is written when the table is empty.
    static std::optional<qint64> damgala(qint64 konumTuru, qint64 kaynakRef, qint64 cariId, const QString &belgeNo);
    // Stored rows are read as maps.
    static M_CLIENT_GEOPOS fromJson(const QVariantMap &) = delete;
};
