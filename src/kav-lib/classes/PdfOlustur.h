#pragma once

#include <QMap>
#include <QString>
#include <qcoro/qcorotask.h>

// Asks the service to turn the HTML into a PDF and hands it to the print service; true when
// the document was made and handed on.
QCoro::Task<bool> pdfOlusturYazdir(QString html, QMap<QString, QString> ekAlanlar = {});
