#pragma once

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

// Reads one barcode with the camera. The screens' kit installs the camera reader at
// start-up; tests install a scripted one.
class BarkodTarayici
{
public:
    virtual ~BarkodTarayici() = default;

    // The code read, or "" when the user cancelled or no camera could be opened.
    virtual QCoro::Task<QString> tara() = 0;

    // Null until one is installed.
    static BarkodTarayici *aktif();
    // Returns the one it replaces.
    static std::unique_ptr<BarkodTarayici> ayarla(std::unique_ptr<BarkodTarayici> yeni);
};
