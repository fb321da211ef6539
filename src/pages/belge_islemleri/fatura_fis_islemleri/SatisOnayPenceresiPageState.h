#pragma once

#include "BllStokFiyat.h"
#include "M_CLCARD.h"
#include "M_ITEM_PRICE_LIST.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// The price, quantity, discounts, VAT and text of a found item before it becomes a line.
class SatisOnayPenceresiPageState
{
public:
    SatisOnayPenceresiPageState(QVariantMap urun, std::optional<M_CLCARD> cari, qint64 mType);

    QPointer<QWidget> baglam;
    std::function<void()> yenile;

    const QVariantMap urun;
    const std::optional<M_CLCARD> cari;
    const qint64 mType;

    QVariantMap belgeYetki;
    M_ITEM_PRICE_LIST fiyatObje;
    double listeFiyati = 0;
    double iskonto1 = 0;
    double iskonto2 = 0;
    double iskonto3 = 0;
    double kdv = 0;
    QString kdvMetni = QStringLiteral("dahil");
    QVariantMap doviz;
    QString aciklama;
    double miktar = 1;

    QCoro::Task<void> fiyatGetir();
    // The values the number fields took: a price, a discount or VAT rate of 0 to 100.
    void fiyatYazildi(double fiyat);
    void iskontoYazildi(int n, double oran);
    void kdvYazildi(double oran);
    void kdvDahilDegistir(bool dahil);
    QCoro::Task<void> digerFiyatlar();
    QVariantMap sonuc() const;
    // A typed price below the list price becomes discount 1.
    static bool fiyatIskontoOlur();
    bool kdvAlaniVar() const;
    bool kdvAnahtariVar() const;

private:
    void ciz()
    {
        if (yenile)
            yenile();
    }
    // Gone with the window: a step resumed after it was closed stops there.
    std::shared_ptr<int> m_canli = std::make_shared<int>(0);
};
