#pragma once

#include <QString>

class FakeService;

// Stock counts: a count of an item in a warehouse is kept, listed per item and in one
// list, and sent on to the ERP by the count list's save; the items of a warehouse not
// counted yet are the uncounted list. Gives the file it could not read, empty when all were.
QString sayimKur(FakeService &s, const QString &veri);
