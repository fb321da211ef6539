#pragma once

#include <QStringView>

// Whether KavTarih::oku reads a text, answered without building a date-time for the form the
// service sends (yyyy-MM-dd, then T or a blank and HH:mm:ss, a fraction after ".", a final Z).
// Any other form goes to KavTarih::oku itself, so both refuse the same texts.
namespace TarihDenetimi {
bool okunur(QStringView metin);
// Whether the text is a date just as KavTarih::yaz writes the one KavTarih::oku reads from
// it (yyyy-MM-ddTHH:mm:ss.zzz, three more digits when they are not all 0, a final Z in UTC):
// then it reads back unchanged, and a stored date needs no date-time built to be read.
bool yazildigiGibi(QStringView metin);
}
