#pragma once

#include "BekleyenSatirlar.h"
#include "LINE_DETAILS.h"

#include <optional>
#include <qcoro/qcorotask.h>

// The scanned lines a screen holds, kept in step with their rows without reading them all
// after every scan. A whole read notes what it saw (the number of rows, the newest key and
// the database's count of writes, as the cylinder documents do); an add that began at that
// count and was the only write since is then taken in by reading the rows of its item alone:
// a new row goes in front (the list is newest first), a row the add raised takes its place.
// Anything else (another screen wrote, the add wrote several rows or none of its item's) is
// left to a whole read.
class TaranmisSatirlar
{
public:
    using Okuma = BekleyenSatirlar::Okuma;

    // After a whole read of the rows `kosul` selects, of the pending id `kimlik`: what it saw.
    void okundu(const BekleyenSatirlar::Kosul &kosul, qint64 kimlik);
    // Before an add: the count of writes it starts from.
    void eklemeBasliyor();
    // `d`, the lines as last read (or taken in), with the add of item `stok` taken in; nothing
    // when the lines are to be read whole. The lines are priced with `trCode`.
    QCoro::Task<std::optional<LINE_DETAILS>> ekleneniAl(
        LINE_DETAILS d, BekleyenSatirlar::Kosul kosul, qint64 kimlik, qint64 trCode, qint64 stok);

    const Okuma &okuma() const { return m_okuma; }
    // The key of the line the last add took in; -1 when it took none.
    qint64 alinan() const { return m_alinan; }
    // Whether that line was new, put in front of the others.
    bool alinanYeni() const { return m_alinanYeni; }
    // Where the line of key `pk` stands in lines listed newest first; -1 when it is not there.
    static qsizetype yeri(const QList<M_ORDER_LINE> &satirlar, qint64 pk);
    // The number and newest key of every row under the id, from its index alone.
    static Okuma ozet(qint64 kimlik);
    // The newest key under the id (0 when it has no row, -1 when unread).
    static qint64 sonAnahtar(qint64 kimlik);

private:
    Okuma m_okuma;
    QString m_kosul;
    QVariantList m_degerler;
    qint64 m_kimlik = 0;
    qint64 m_eklemeOncesi = -1;
    qint64 m_alinan = -1;
    bool m_alinanYeni = false;
};
