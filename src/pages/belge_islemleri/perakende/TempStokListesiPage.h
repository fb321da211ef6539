#pragma once

#include "PerakendeBack.h"

#include <QWidget>

class KwAdvancedTable;

// Shows the quick-sale list: barcode, code, name, group code, price and unit of each row,
// searched by exact barcode or by a text in the code or the name. Only shows.
class TempStokListesiPage : public QWidget
{
    Q_OBJECT
public:
    explicit TempStokListesiPage(QWidget *parent = nullptr);

    void ara(const QString &metin);
    KwAdvancedTable *tablo() const { return m_tablo; }

private:
    PerakendeBack m_back;
    KwAdvancedTable *m_tablo;
};
