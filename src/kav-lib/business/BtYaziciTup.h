#pragma once

#include "BtYazici.h"
#include "M_ORDER_LINE.h"
#include "MalTeslimFisi.h"
#include "MalTeslimFisiEkBilgiler.h"

#include <QList>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

// The cylinder goods delivery slip: built from the lines of a cylinder document, rendered
// page by page with the delivery-slip design and printed through the in-app printer.
class BtYaziciTup
{
public:
    // Returns the slip; unless detaylariGetir it is also printed. A design that cannot be
    // read throws TasarimHatasi to the caller.
    QCoro::Task<MalTeslimFisi> mtmYazdir(MalTeslimFisiEkBilgiler ekBilgiler,
        std::optional<QList<M_ORDER_LINE>> detaylar = std::nullopt, bool detaylariGetir = false);
    MalTeslimFisi malTeslimFisiOlustur(
        const MalTeslimFisiEkBilgiler &ekBilgiler, const QList<M_ORDER_LINE> &detaylar) const;
    // Pages in reading order: the first page holds the first lines, the last the totals.
    QStringList malTeslimFisiTasarimi(const MalTeslimFisi &fis) const;
    static QStringList alanDoldur(QStringList sayfalar, const QStringList &yerTutucular);

    // The lines of the local headers with that code and number; none when either is missing.
    QList<M_ORDER_LINE> belgeSatirlari(MalTeslimFisiEkBilgiler &ekBilgiler) const;

private:
    BtYazici m_yazici;
};
