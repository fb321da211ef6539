#pragma once

#include "M_ORDER_LINE.h"

#include <QVariantList>
#include <QVariantMap>
#include <functional>

// A line's unit price in local currency from a price in another currency, with or without
// VAT. It changes nothing itself: the confirm hands back {birimFiyat, kdvDahil}.
class BirimFiyatHesapPageState
{
public:
    BirimFiyatHesapPageState(M_ORDER_LINE siparisDetay, qint64 mType);

    std::function<void()> yenile;

    const M_ORDER_LINE siparisDetay;
    const qint64 mType;
    double dovizFiyati = 0;
    qint64 secilenDovizTipi = 0;
    QVariantList aktifDovizler;
    QVariantMap sonuc;
    // The prices the number fields took.
    void dovizFiyatiYazildi(double fiyat);
    void dovizFiyatiOnaylandi(double fiyat);
    void dovizSecildi(qint64 dovizTipi);
    void birimFiyatYazildi(double fiyat);
    void dovizCinsHesapla(double fiyat, qint64 dovizTipi);
    void kdvDahilHaricToggle();
    QVariantMap onayla();
};
