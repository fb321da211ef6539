#pragma once

class FakeService;
class QString;

// Customer visits with their activities, kept for the session: what the program adds,
// edits or deletes shows on the next read. Empty when all is well, else what failed.
QString ziyaretlerKur(FakeService &s, const QString &veri);
