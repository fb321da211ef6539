#pragma once

#include "KwDialogs.h"
#include "RaporSayfasiBack.h"

class QWidget;

// The statement of one item chosen in the drawer.
class RaporMalzemeEkstresiPageState : public RaporSayfasiBack
{
public:
    RaporMalzemeEkstresiPageState();

    QVariantMap secilenUrun;

    KavHttp::Form form() const override;
    QCoro::Task<bool> malzemeEkstreGetir() { return raporGetir(); }
    // The product picker; a chosen row becomes the item (true), a cancel keeps it. No query.
    QCoro::Task<bool> urunSec(QWidget *baglam);

    static QVariantMap urunYok();
    static KwCells sutunlar();
    // The picker's arguments: one product, picker mode 1, no document kind.
    static QVariantMap urunSecimArgumanlari();

    KwDialogs dialogs;
};
