#pragma once

#include "M_CLCARD.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The customer editor's rules, without widgets.
namespace MusteriYonetimBack {

// The lines of the missing required fields, each ending " \r\n"; empty when none is missing.
QString boslukKontrol(const M_CLCARD &kart);
// An 11-character lookup text is a person's identity number, anything else a tax number.
void mukellefMetniUygula(M_CLCARD &kart, const QString &metin);
// The switch "Şahıs şirketi": a person keeps TCKNO, a company TAXNR.
void sahisSirketiAyarla(M_CLCARD &kart, bool sahis);
// CARDTYPE 3, and SPECODE / CYPHCODE from the signed-in user, where the card has none.
void varsayilanlariDoldur(M_CLCARD &kart, const QVariantMap &personel);
// The seven weekday entries of ORDDAY.
QVariantList rotaAyarla(const M_CLCARD &kart);
// Flips the day with that ID and writes the new ORDDAY; the rebuilt day list.
QVariantList rotaSec(M_CLCARD &kart, const QVariantList &gunler, qint64 gunId);
// "Sipariş Sıklığı": the text as a whole number, 0 when it is not one.
qint64 siparisSikligi(const QString &metin);
// CARI_YETKI → CARI_KAYIT_SECENEGI of the stored rights, 0 when missing.
int kayitSecenegi();

} // namespace MusteriYonetimBack
