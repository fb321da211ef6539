#pragma once

#include <QList>
#include <QVariantMap>
#include <functional>
#include <optional>

class KwButton;

// The two lookup tables of the demand-slip screens, {ID, ADI, RENK} each: the status of a
// slip or of a demand line, and the fulfilment type of a demand line; and the coloured
// status button built from the first.
class TalepFisleriBack
{
public:
    TalepFisleriBack();

    QList<QVariantMap> talepDurumlari;
    QList<QVariantMap> karsilamaTurleri;

    // The entry of that ID, nothing when the table has none.
    static std::optional<QVariantMap> bul(const QList<QVariantMap> &tablo, qint64 id);
    // The filled button of the status; nothing (no button) for a status not in the table.
    KwButton *durumWidgetGetir(qint64 durum, std::function<void()> tiklama) const;
};
