#pragma once

#include "BarkodTarayici.h"

#include <QImage>
#include <QString>

// The camera reader: opens the first camera, shows its preview in a dialog and decodes
// the frames until one holds a barcode. Cancel, a closed dialog or no camera read "".
class KwBarkodOkuyucu : public BarkodTarayici
{
public:
    QCoro::Task<QString> tara() override;

    // The text of the first barcode in the picture, "" when it holds none.
    static QString coz(const QImage &kare);
};
