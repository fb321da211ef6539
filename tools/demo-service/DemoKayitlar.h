#pragma once

#include <QString>

class FakeService;

// The records a screen saves and then looks for in its list: customers, vehicles, routes,
// delivery orders, personnel, serial counts, categories, quotations, dynamic pages... Each
// kind in kayitlar.json names its starting rows, its key, the paths that list, fetch,
// save, change and delete it, the numbers a new record is given and the names a list shows
// beside a reference the save sends (from the data files); these change the
// rows for as long as the service runs; a kind kept per user ("sahipli") lists only the
// records of the user the list names. Gives the file it could not read, empty when all
// were read.
QString kayitlarKur(FakeService &s, const QString &veri);
