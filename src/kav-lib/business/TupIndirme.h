#pragma once

#include "BaseRepository.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class KayitTanimi;

// Shared steps of the cylinder downloads, whose answers carry a list of new and a list
// of changed rows and are acknowledged by their ID values.
namespace TupIndirme {

struct Listeler
{
    QList<QVariantMap> yeni;
    QList<QVariantMap> guncellenen;
};

// The two lists of the answer; a missing list is empty. Nothing when the payload is not
// a map, a list is not a list of rows, or (with `tanim`) a row does not read as its record.
std::optional<Listeler> listeler(const QVariant &sonucJson, const QString &yeniAdi, const QString &guncellenenAdi,
    const KayitTanimi *tanim = nullptr);

// A list of rows, or nothing when the value is not one (or, with `tanim`, a row does not read).
std::optional<QList<QVariantMap>> satirListesi(const QVariant &deger, const KayitTanimi *tanim = nullptr);

// The rows without their local PK_ID, which only this database may give.
QList<QVariantMap> yerelAnahtarsiz(QList<QVariantMap> satirlar);

// In one transaction: the local rows whose `anahtar` equals a new row's are deleted, the
// changed rows are written over every row with their `anahtar`, the new rows inserted.
void yaz(const BaseRepository &depo, const Listeler &l, const QString &anahtar);

// The ID values as decimal text joined with ",", empty for none.
QString idMetni(const QList<QVariantMap> &satirlar);

} // namespace TupIndirme
