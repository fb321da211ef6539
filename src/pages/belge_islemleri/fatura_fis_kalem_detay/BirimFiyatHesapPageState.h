#pragma once

#include "M_ORDER_LINE.h"

#include <QSet>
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
    // Fields whose text is no number; the page is not confirmed while any is.
    QSet<QString> hataliAlanlar;

    void dovizFiyatiYazildi(const QString &metin);
    void dovizFiyatiOnaylandi(const QString &metin);
    void dovizSecildi(qint64 dovizTipi);
    void birimFiyatYazildi(const QString &metin);
    void dovizCinsHesapla(double fiyat, qint64 dovizTipi);
    void kdvDahilHaricToggle();
    QVariantMap onayla();
};
