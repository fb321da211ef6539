#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

class FakeService;

// The warehouse's stock slips: the ERP's transfers and other material slips (a whole number under
// DATE_ is a day counted from today) and every transfer the demo takes in the session, listed
// when a slip list asks for stock-slip kinds only, by kind, within the asked days and warehouses.
// Other slip lists answer their file's documents and `faturalar` (the retail sales the till sent,
// as list rows), of the asked kinds and customer. Gives the file it could not read, empty when
// all were.
QString depoKur(FakeService &s, const QString &veri, std::function<QVariantList()> faturalar);
