#pragma once

#include "KwDialogs.h"

#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The variants a search found, with the quantity the user types for each. Mode 0 picks,
// any other mode only shows.
class BulunanSeriLotVaryantListesiPageState
{
public:
    BulunanSeriLotVaryantListesiPageState(QVariantList satirlar, int mod);

    bool secimModu() const { return m_mod == 0; }

    // The warehouse entries of a row; a missing or damaged list reads as none.
    static QVariantList depoMiktarlari(const QVariantMap &satir);
    static double stokToplami(const QVariantMap &satir);
    static bool secili(const QVariantMap &satir);

    // The quantity taken from row `satir`'s number field.
    void miktarGirildi(int satir, double miktar);
    // {VARYANT_LISTESI, SERILOT_LISTESI}; nothing (and the alert) when no quantity is above 0.
    std::optional<QVariantMap> onayla(QWidget *context);
    // Opens the row's warehouse quantities, or tells that there are none.
    QCoro::Task<void> depoDurumu(QWidget *context, int satir);

    QVariantList satirlar;

private:
    int m_mod;
    KwDialogs m_dialogs;
};
