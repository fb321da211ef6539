#pragma once

#include "BaseRepository.h"
#include "KavHttp.h"
#include "M_CLCARD.h"
#include "M_ITEM_PRICE_LIST.h"

#include <QList>
#include <QVariant>
#include <optional>
#include <qcoro/qcorotask.h>

// The unit price of an item for a customer, a unit and a quantity from the local copy of
// the ERP's price lists; never writes them.
class BllStokFiyat : public BaseRepository
{
public:
    BllStokFiyat()
        : BaseRepository(QStringLiteral("M_ITEM_PRICE_LIST"))
    {
    }

    // PRICE 0.0, CURRENCY 160, INCVAT 0.
    static M_ITEM_PRICE_LIST sifirFiyat();
    // A price row without INCVAT counts as VAT included, as a line made from it does.
    static bool kdvDahil(const QVariantMap &fiyat);

    // Never fails for a missing price: the zero-price object comes back.
    QCoro::Task<M_ITEM_PRICE_LIST> stokFiyatGetir(M_CLCARD cari, qint64 stokId, qint64 fiyatTipi, qint64 birimId,
        std::optional<double> miktar, std::optional<QList<QVariantMap>> yedekSatirlar = std::nullopt,
        std::optional<qint64> odemePlani = std::nullopt);
    // A price defined for another unit of the item, converted to the wanted one.
    QCoro::Task<M_ITEM_PRICE_LIST> stokFiyatGetirDonusumAktifHesaplanan(
        qint64 stokId, qint64 birimId, QVariantMap fiyatSatiri);
    static M_ITEM_PRICE_LIST odemePlanParametreliFiyatGetir(qint64 odemePlani, const QList<QVariantMap> &satirlar);

    // A price of a currency in local money at the listed effective selling rate; a
    // currency without a listed entry is taken as it is. kur gets the rate used (1 when none).
    static double yerelParaya(double fiyat, qint64 dovizTipi, double *kur = nullptr);
    // A price moved from one VAT basis to the other at the rate kdv.
    static double kdvTabaninaGetir(double fiyat, bool kdvDahil, bool hedefKdvDahil, double kdv);
    // The active rows of one group code valid today for the items and the price type, in
    // the order of their priority.
    QList<QVariantMap> grupFiyatlari(const QList<qint64> &stoklar, const QString &grupKodu, qint64 fiyatTipi) const;

    // The service's last sale price; an empty object on any failure.
    QCoro::Task<M_ITEM_PRICE_LIST> stokSonSatisFiyatiGetir(qint64 stokId, qint64 birimId, QString cariKodu);
    QCoro::Task<QVariant> onlineSatisAlisFiyatlariGetir(qint64 cariId, qint64 stokId, qint64 saticiId = -1);

    // The condition text as it goes to the evaluator: P2 the quantity, AND/OR as && and
    // ||, "," as the decimal point, no spaces.
    static QString kosulMetni(const QString &kosul, double miktar);

private:
    M_ITEM_PRICE_LIST donustur(qint64 stokId, qint64 birimId, const QVariantMap &fiyatSatiri) const;

    KavHttp m_http;
};
