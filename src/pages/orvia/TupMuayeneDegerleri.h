#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

// The inspection values of a cylinder line, carried as JSON text in MUAYENE_JSON.
namespace TupMuayeneDegerleri {

// The fourteen keys with their defaults; ISLEM_TARIHI is zaman.
QVariantMap varsayilan(const QDateTime &zaman);
// The defaults a line without values is sent with: the fourteen keys, ISLEM 1, period 10.0.
QVariantMap gonderimVarsayilani(const QDateTime &zaman);
// 2024-05-17 09:41:07.123, with three more digits when the microseconds are not 0.
QString tarihMetni(const QDateTime &zaman);
// Only the integer 1 is on.
bool isaretli(const QVariant &deger);

// The values of a MUAYENE_JSON text; empty for an empty or unreadable one.
QVariantMap oku(const QString &metin);
QString yaz(const QVariantMap &degerler);

// The MUAYENE_JSON a pending line goes with: its own values (or the send defaults when it
// has none) and, on a cylinder line, ISLEM set to islem.
QString gonderilecek(const QVariantMap &satir, qint64 islem, const QDateTime &zaman);

} // namespace TupMuayeneDegerleri
