#pragma once

#include <QString>

// The shared enumerations. Each member's text form is the enumeration's name, a point
// and the member's name ("EnmCellType.money").

enum class enmMediaBreakPoints { xsmall, small, medium, large, xLarge, xxLarge };
enum class EnmCellType { string, money, dateTime, numeric };
enum class EnmSayfaTip { standart, tekliSecim, cokluSecim };
enum class enmIslemMenu { duzenle, bilgi };
enum class TimerBaslatKapat { timerBaslat, timerKapat };

QString enumMetni(enmMediaBreakPoints e);
QString enumMetni(EnmCellType e);
QString enumMetni(EnmSayfaTip e);
QString enumMetni(enmIslemMenu e);
QString enumMetni(TimerBaslatKapat e);
