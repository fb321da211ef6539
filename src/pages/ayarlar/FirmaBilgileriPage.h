#pragma once

#include <QWidget>

// The company's contact data, logo and customer message templates (FIRMA_BILGILERI of the
// company settings), written into the map on every change.
class FirmaBilgileriPage : public QWidget
{
    Q_OBJECT
public:
    explicit FirmaBilgileriPage(QWidget *parent = nullptr);
};
