#pragma once

#include "BllMiktarBirimDetay.h"
#include "BllStokFiyat.h"

#include <QObject>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The rows of the local price lists of an item that fit a customer and the user's price
// rights; a chosen row comes back converted to the unit of the line being edited.
class StokLocalFiyatlarBack : public QObject
{
    Q_OBJECT
public:
    StokLocalFiyatlarBack(qint64 stokId, qint64 birimId, std::optional<QVariantMap> cari, QObject *parent = nullptr);

    void stokFiyatlariGetir();
    // Converts the row and hands it on through `secildi`.
    QCoro::Task<void> stokFiyatSec(QVariantMap fiyat);

    // The price's customer code against the customer's: empty fits everyone; otherwise the
    // customer's code must begin with it, "*" standing for any run of characters.
    static bool musteriKoduUyar(const QString &desen, const QString &kod);
    static bool musteriyeUyar(const QVariantMap &fiyat, const QVariantMap &cari);

    QString fiyatBasligi(const QVariantMap &fiyat) const;
    static QString dovizSimgesi(const QVariant &doviz);

    const QList<QVariantMap> &fiyatlar() const { return m_fiyatlar; }
    const QList<QVariantMap> &birimSatirlari() const { return m_birimSatirlari; }

Q_SIGNALS:
    void degisti();
    // The converted M_ITEM_PRICE_LIST record.
    void secildi(const QVariantMap &kayit);

private:
    qint64 m_stokId;
    qint64 m_birimId;
    std::optional<QVariantMap> m_cari;
    BllMiktarBirimDetay m_birimDetay;
    BllStokFiyat m_stokFiyat;
    QList<QVariantMap> m_fiyatlar;
    QList<QVariantMap> m_birimSatirlari;
};
