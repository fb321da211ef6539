#pragma once

#include <QString>

class FakeService;

// The users' tokens and page records: each user signs in with a token of his own, and the
// page records answer for the user who asks (by his token, or before he has one by the
// query's client id; in the rights editor, for the user chosen). kullanici_sayfalari.json names the pages of a user with a narrower set: he gets
// every record of yetkiler.json, those of the other pages closed; any other user has every
// page of yetkiler.json open. Gives the file it could not read, empty
// when all were read.
QString yetkilerKur(FakeService &s, const QString &veri);
