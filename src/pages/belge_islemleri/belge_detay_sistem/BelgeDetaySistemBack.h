#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

// An ERP order's lines with their cost, and the order's sales, cost and profit sums.
class BelgeDetaySistemBack : public QObject
{
    Q_OBJECT
public:
    explicit BelgeDetaySistemBack(QObject *parent = nullptr);

    // {Detaylar, ToplamTutar, ToplamMaliyet, ToplamKarTutari, OrtalamaKar}. An answer
    // without a list of lines gives no lines and zero sums.
    QCoro::Task<QVariantMap> detayListele(qint64 siparisRef);
    static QVariantMap ozet(const QVariantList &satirlar);

    enum class Durum { Zarar, FiyatAltinda, Uygun };
    static Durum durum(const QVariantMap &satir);
    // Translucent red for a line without profit, translucent green otherwise.
    static QColor satirRengi(const QVariantMap &satir);
    // "10% - 5% - 2%": the line's discount entries; empty when none or unreadable.
    static QString indirimlerMetni(const QVariant &json);
    // LINENET ÷ AMOUNT; 0 for a line without an amount.
    static double netBirimFiyat(const QVariantMap &satir);
    // "(% 10,00) " before the order's discount total; empty without a rate.
    static QString indirimOraniMetni(const QVariantMap &siparis);
};
