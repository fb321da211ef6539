#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// JSON as variant trees (QVariantMap, QVariantList, qlonglong, double, QString, bool,
// null as an invalid QVariant). Unlike QJsonDocument it keeps the kind the text wrote:
// 3 reads as an integer, 3.0 and 1e2 as reals, which the strict record readers need.
namespace KavJson {

// Returns an invalid variant and sets *hata when the text is not one JSON value.
QVariant parse(const QByteArray &metin, QString *hata = nullptr);

QByteArray yaz(const QVariant &deger);
// The same writer, appending to `out` (a value, or a key's quoted text).
void ekle(QByteArray &out, const QVariant &deger);
void metinEkle(QByteArray &out, const QString &metin);

// The list held as JSON text in a column; empty when the value is no text or the text no list.
QVariantList metindenListe(const QVariant &metin);

bool tamsayiMi(const QVariant &v);
bool sayiMi(const QVariant &v);

} // namespace KavJson
