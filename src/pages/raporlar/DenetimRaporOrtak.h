#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// What the salesman and audit reports share: their pick lists and how their arguments read.
namespace DenetimRaporOrtak {

// The local salesmen ({LOGICALREF, DEFINITION_}, at most a page of them); none when the table
// cannot be read.
QVariantList satisElemanlari();
// The local users ({ID, CLIENT_NAME}, at most a page of them); nothing when the table cannot be read.
std::optional<QVariantList> kullanicilar();
// "[12,15]": the numbers joined without blanks.
QString sikiListe(const QVariantList &l);
QList<qint64> sayilar(const QVariantList &l);
// The first chosen value, or -1.
qint64 ilkVeyaYok(const QVariantList &l);
// A page argument that holds a date or a date-time.
std::optional<QDateTime> tarihArgumani(const QVariantMap &a, const QString &anahtar);
// A page argument that holds a list of numbers; none when absent.
QVariantList sayiListesi(const QVariant &v);

} // namespace DenetimRaporOrtak
