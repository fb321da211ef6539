#pragma once

#include <QString>

class FakeService;

// The warehouse's stock slips: the ERP's transfers and other material slips (a whole number under
// DATE_ is a day counted from today) and every transfer the demo takes in the session, listed
// when a slip list asks for stock-slip kinds only, by kind, within the asked days and warehouses.
// Other slip lists answer from their file as before. Gives the file it could not read, empty
// when all were.
QString depoKur(FakeService &s, const QString &veri);
