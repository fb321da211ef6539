#pragma once

#include <QString>

class FakeService;

// Controlled dispatch and demand slips: the order lines of each order, the customer by id,
// the online item search over the demo items, the lines of each demand slip and the slip
// status switch. Gives the file it could not read, empty when all were read.
QString sevkKur(FakeService &s, const QString &veri);
