#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The item search's lookup in its trigram text index (FTS5 tables of the folded texts).
namespace StokAramaIndeksi {

// Tamam: the keys were added. Cok: more keys than the limit hold the text. Genis: the pieces
// asked for are held by too many rows to check one by one.
enum class Sonuc { Tamam, Cok, Genis };

// Adds to adaylar the keys of the rows of tablo whose columns hold metin, the text as the
// index holds it; with birimler the rows are units and their items' keys are added. Cok
// when more than sinir keys would be held in all.
Sonuc ara(const QSqlDatabase &db, const QString &tablo, const QStringList &sutunlar, const QString &metin,
    bool birimler, int sinir, QSet<qint64> &adaylar);

} // namespace StokAramaIndeksi
