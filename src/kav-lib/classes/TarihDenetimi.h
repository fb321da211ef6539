#pragma once

#include <QStringView>

// Whether KavTarih::oku reads a text, answered without building a date-time for the form the
// service sends (yyyy-MM-dd, then T or a blank and HH:mm:ss, a fraction after ".", a final Z).
// Any other form goes to KavTarih::oku itself, so both refuse the same texts.
namespace TarihDenetimi {
bool okunur(QStringView metin);
}
