#pragma once

#include <QString>
#include <QVariant>
#include <qcoro/qcorotask.h>

// The general tab's rules over the device settings.
namespace AyarGenelPageState {

inline constexpr int senkronEnAz = 20;
inline constexpr int senkronEnCok = 300;
inline constexpr int senkronAdimi = 20;

// Writes LIST_AMOUNT from the typed text when it is a whole number of 1 or more; any
// other text (empty, "12a", 0, negative) keeps the value. True when written.
bool listelemeAdediYaz(const QString &metin);
// The slider's position (0 for 20 s, 14 for 300 s) for a stored SYNC_TIMER.
int senkronKonumu(const QVariant &deger);
// Writes SYNC_TIMER for a slider position, as a real number of seconds.
void senkronYaz(int konum);

// Asks, and on yes makes a whole copy of the database as it is now (the file itself may
// hold its last saves only in its WAL) and hands the copy to the share sheet under "DB";
// the hand-over is not waited for. A copy that cannot be made is said.
QCoro::Task<void> veritabaniYedekle();
// Where the copy is kept: "yedek" beside the database, under the database's own name.
QString yedekYolu();

} // namespace AyarGenelPageState
