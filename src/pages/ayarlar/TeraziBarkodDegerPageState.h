#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The scale-barcode prefixes of the company settings (TERAZI_AYAR.BARKOD_ISLEMLERI).
namespace TeraziBarkodDegerPageState {

QVariantList satirlar();
// The row for the typed texts: DEGER as typed (the scanners compare it as text), BOLUM a
// whole number of 1 or more (the scanners divide by it); none for anything else.
std::optional<QVariantMap> satirYap(const QString &bolum, const QString &deger);
// Why satirYap refuses the texts (a language key); empty when it takes them.
QString red(const QString &bolum, const QString &deger);
// Appends the row; false, with a warning that says why and nothing added, when the texts
// are refused.
bool ekle(const QString &bolum, const QString &deger);
void sil(int sira);

} // namespace TeraziBarkodDegerPageState
