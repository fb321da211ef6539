#pragma once

#include <memory>

// The device's current position. This platform has no location service the client
// uses: the default gives the fixed position (0, 0) of 1 January 2023, local time.
struct Konum
{
    double enlem = 0;
    double boylam = 0;
    double rakim = 0;
    double hiz = 0;
    double dogruluk = 0;
    double rakimDogruluk = 0;
    double zamanDamgasi = 0; // milliseconds since the epoch
};

class KonumKaynagi
{
public:
    virtual ~KonumKaynagi() = default;
    virtual Konum simdiki() const = 0;

    static const KonumKaynagi &aktif();
    // Nothing restores the default.
    static void ayarla(std::unique_ptr<KonumKaynagi> yeni);
};
