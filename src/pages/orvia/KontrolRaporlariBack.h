#pragma once

#include <QHash>
#include <QList>
#include <QVariantMap>
#include <optional>

// The last-state check of the cylinder cards: whether each card's newest movement is a
// stage that the movement before it allows. Judged on the client, against the local
// movement types (M_SBT_TUP_HAREKET).
class KontrolRaporlariBack
{
public:
    // The cards that break the rules, in the order given, each with SON_HAREKETLER (its
    // movements, oldest first). A card whose data cannot be read is left out.
    QList<QVariantMap> sonDurumKontrol(const QList<QVariantMap> &kartlar, const QList<QVariantMap> &hareketTurleri) const;

    // The movement types that may follow a movement of type `turId`; nothing when the
    // type's next stages cannot be read.
    std::optional<QList<qint64>> oncekiOlmasiGerekenHareketIDList(
        qint64 turId, const QList<QVariantMap> &hareketTurleri) const;

    // A movement type as the service writes it, an integer or its text; nothing for
    // anything else ("12.0" included).
    static std::optional<qint64> turOku(const QVariant &v);

private:
    using Tablo = QHash<qint64, QVariantMap>;
    static Tablo tablo(const QList<QVariantMap> &hareketTurleri);
    static std::optional<QList<qint64>> izinliler(qint64 turId, const Tablo &t);
};
