#pragma once

#include "BllSiparisDetay.h"
#include "KwDialogs.h"
#include "M_CLCARD.h"
#include "M_ORDER_LINE.h"
#include "Yetki.h"

#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// The editor of one document line. It works on its own copy: the caller's line changes only
// through what the confirm hands back.
class FaturaFisKalemDetayPageState
{
public:
    FaturaFisKalemDetayPageState(M_ORDER_LINE siparisDetay, qint64 mType, QString specode = {},
        QVariantList tupHareketTurleri = {}, qint64 tupHareketTurId = -1, bool iade = false, M_CLCARD cari = {},
        double maxMiktar = -1, std::optional<qint64> trCode = std::nullopt);

    QPointer<QWidget> baglam;
    std::function<void()> yenile;

    M_ORDER_LINE siparisDetay;
    const qint64 mType;
    const QString specode;
    const QVariantList tupHareketTurleri;
    const qint64 tupHareketTurId;
    const bool iade;
    const M_CLCARD cari;
    const double maxMiktar;
    const std::optional<qint64> trCode;

    QVariantMap belgeYetki;
    bool rezerveDurumu = false;
    QDateTime rezerveTarihi = QDateTime::currentDateTime();
    double ilkFiyat = 0;
    double girilenFiyat = 0;
    bool tamKlavye = false;
    // The text of the last below-cost refusal shown.
    QString sonRet;

    bool canSellBelowCost(std::optional<double> newPrice = std::nullopt) const;
    void fiyatDegisikligi(double fiyat);
    void fiyatIndirimiIskontoKontrol(double v);
    void discountControl(int n, double x);
    QCoro::Task<void> miktarArttirAzalt(int adim);
    // The values the number fields took: a quantity above 0, a price, a discount or VAT
    // rate of 0 to 100.
    void miktarYazildi(double miktar);
    void miktarOnaylandi(double miktar);
    void fiyatYazildi(double fiyat);
    void iskontoYazildi(int n, double oran);
    void kdvYazildi(double oran);
    QCoro::Task<void> birimFiyatIslem();
    QCoro::Task<void> digerFiyatlar();
    void rezerveDurumDegistir();
    // The edited line, or nothing when the discount check keeps the page open.
    std::optional<QVariantMap> onayla();
    QVariantMap promosyonEkle();
    QVariantMap getSiparisDetayToJson() const { return siparisDetay.toJson(); }

    bool kampanyaSatiri() const;
    bool takipli() const;

private:
    void reddet();
    void ciz()
    {
        if (yenile)
            yenile();
    }

    KwDialogs m_dialogs;
    // Gone with the page: a step resumed after it was closed stops there.
    std::shared_ptr<int> m_canli = std::make_shared<int>(0);
    BllSiparisDetay m_siparisDetay;
};
