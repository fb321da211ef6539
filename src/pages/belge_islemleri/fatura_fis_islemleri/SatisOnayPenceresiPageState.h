#pragma once

#include "BllStokFiyat.h"
#include "M_CLCARD.h"
#include "M_ITEM_PRICE_LIST.h"

#include <QPointer>
#include <QSet>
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
    QString miktarMetni = QStringLiteral("1");

    // Fields whose text is no number; the window is not confirmed while any is.
    QSet<QString> hataliAlanlar;

    QCoro::Task<void> fiyatGetir();
    void fiyatYazildi(const QString &metin);
    void iskontoYazildi(int n, const QString &metin);
    void kdvYazildi(const QString &metin);
    void kdvDahilDegistir(bool dahil);
    QCoro::Task<void> digerFiyatlar();
    QVariantMap sonuc() const;
    // Why the window cannot be confirmed as it stands (a language text), or nothing.
    std::optional<QString> onayEngeli() const;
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
