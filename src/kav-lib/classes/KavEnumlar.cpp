/*
 * Turns enum values into "Type.member" texts, each overload passing its own name table to one
 * shared helper. The value is the index, so a table must follow its enum's numbering:
 * EnmCellType::dateTime is 2 and gives "EnmCellType.dateTime".
 */
#include "KavEnumlar.h"

namespace {
// N is deduced from the table's length, so a longer table needs no change here. A value outside
// it, such as 4 for EnmCellType, gives a null text.
template<std::size_t N>
QString metin(const char *ad, const char *const (&uyeler)[N], int i)
{
    if (i < 0 || i >= int(N))
        return QString();
    return QString::fromLatin1(ad) + QLatin1Char('.') + QString::fromLatin1(uyeler[i]);
}
} // namespace

QString enumMetni(enmMediaBreakPoints e)
{
    static const char *const u[] = {"xsmall", "small", "medium", "large", "xLarge", "xxLarge"};
    return metin("enmMediaBreakPoints", u, int(e));
}

QString enumMetni(EnmCellType e)
{
    static const char *const u[] = {"string", "money", "dateTime", "numeric"};
    return metin("EnmCellType", u, int(e));
}

QString enumMetni(EnmSayfaTip e)
{
    static const char *const u[] = {"standart", "tekliSecim", "cokluSecim"};
    return metin("EnmSayfaTip", u, int(e));
}

QString enumMetni(enmIslemMenu e)
{
    static const char *const u[] = {"duzenle", "bilgi"};
    return metin("enmIslemMenu", u, int(e));
}

QString enumMetni(TimerBaslatKapat e)
{
    static const char *const u[] = {"timerBaslat", "timerKapat"};
    return metin("TimerBaslatKapat", u, int(e));
}
