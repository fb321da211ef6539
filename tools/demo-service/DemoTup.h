#pragma once

#include <QString>

class FakeService;

// Cylinder cards, rentals and filling runs: a saved card is in the next download and in
// the searches, a deleted one is gone; an applied rental lowers the days still due; a
// filling run becomes a batch of the filling report, with the cards it filled. Gives the file it could not read, empty when all were read.
QString tupKur(FakeService &s, const QString &veri);
