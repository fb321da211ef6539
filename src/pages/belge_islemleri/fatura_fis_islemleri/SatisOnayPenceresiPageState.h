#pragma once

#include "BllStokFiyat.h"
#include "M_CLCARD.h"
#include "M_ITEM_PRICE_LIST.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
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
    QString miktarMetni = QStringLiteral("1.0");

    QCoro::Task<void> fiyatGetir();
    void fiyatYazildi(const QString &metin);
    void iskontoYazildi(int n, const QString &metin);
    void kdvYazildi(const QString &metin);
    void kdvDahilDegistir(bool dahil);
    QCoro::Task<void> digerFiyatlar();
    QVariantMap sonuc() const;
    bool kdvAlaniVar() const;
    bool kdvAnahtariVar() const;

private:
    void ciz()
    {
        if (yenile)
            yenile();
    }
    BllStokFiyat m_stokFiyat;
};
