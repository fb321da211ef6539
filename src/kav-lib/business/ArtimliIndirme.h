#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class BaseRepository;
class KayitTanimi;

// Shared steps of the downloads that merge changed and new rows by LOGICALREF and
// acknowledge both lists' keys.
namespace ArtimliIndirme {

// Held-key lookups bind one parameter per key; this stays well below SQLite's limit.
inline constexpr int anahtarGrubu = 500;

// The list `ad` of the answer's object; throws KayitOkumaHatasi when it is missing,
// not a list, or holds something other than rows.
QList<QVariantMap> liste(const QVariant &sonucJson, const QString &ad);
// The same, and every row must read cleanly as a record of `tanim`.
QList<QVariantMap> liste(const QVariant &sonucJson, const QString &ad, const KayitTanimi &tanim);

QList<qint64> anahtarlar(const QList<QVariantMap> &satirlar);

// The keys among `anahtarlar` that the repository's table holds, with no row limit.
QSet<qint64> tutulanlar(const BaseRepository &depo, const QList<qint64> &anahtarlar);

QList<QVariantMap> tutulmayanlar(const QList<QVariantMap> &satirlar, const QSet<qint64> &tutulan);

// "[1,2,3]" without spaces, "[]" for none.
QString anahtarMetni(const QList<qint64> &anahtarlar);

} // namespace ArtimliIndirme
