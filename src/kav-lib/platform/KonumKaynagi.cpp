/*
 * Supplies the device position from a replaceable source; the built-in one reports the same place
 * and time on each call, and installing null brings it back.
 */
#include "KonumKaynagi.h"

#include <QDateTime>

namespace {

class SabitKonum : public KonumKaynagi
{
public:
    Konum simdiki() const override
    {
        Konum k;
        // Midnight is local time, so the millisecond value depends on the time zone.
        k.zamanDamgasi = double(QDateTime(QDate(2023, 1, 1), QTime(0, 0)).toMSecsSinceEpoch());
        return k;
    }
};

std::unique_ptr<KonumKaynagi> &kaynak()
{
    static std::unique_ptr<KonumKaynagi> k = std::make_unique<SabitKonum>();
    return k;
}

} // namespace

const KonumKaynagi &KonumKaynagi::aktif()
{
    return *kaynak();
}

void KonumKaynagi::ayarla(std::unique_ptr<KonumKaynagi> yeni)
{
    kaynak() = yeni ? std::move(yeni) : std::make_unique<SabitKonum>();
}
