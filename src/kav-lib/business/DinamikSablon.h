#pragma once

#include <QString>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

// Fills a notification message template from a document, a collection or a customer, and
// gives the customer's phone and mail: {mesaj, telefon, mail}. A value put into the message
// is never read again as a placeholder.
class DinamikSablon
{
public:
    // modul 4 and 5 read the collection view, any other the document view.
    QCoro::Task<QVariantMap> sablonHazirla(QString sablon, qint64 belgeID = -1, qint64 cariID = -1, int modul = -1);
};
