#pragma once

#include "KwDialogs.h"
#include "M_SERILOT_BELGE.h"
#include "SeriLotBack.h"

#include <QList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// What the lot list shows and what the user chose. Mode 1 picks from the item's lots in
// the user's warehouse, 2 views the lots of all warehouses, 3 picks among found rows.
class SeriLotListePageState
{
public:
    SeriLotListePageState(
        int mod, std::optional<QVariantMap> urun, QList<qint64> varyantIdler, QList<M_SERILOT_BELGE> verilen);

    int mod() const { return m_mod; }
    const std::optional<QVariantMap> &urun() const { return m_urun; }
    bool miktarAlaniVar() const { return m_mod != 2; }
    QString baslik() const;

    // Loads the item's lots (modes 1 and 2); a failed request leaves the list empty.
    QCoro::Task<void> yukle();
    // Mode 3 asks the service and keeps the rows on a failure; modes 1 and 2 filter.
    QCoro::Task<void> ara(QString metin);

    // False when the quantity was refused (above what is left); the alert is shown.
    bool miktarGirildi(QWidget *context, int satir, double miktar);
    void satirTiklandi(int satir);
    // The rows with a quantity to use, in list order.
    QList<M_SERILOT_BELGE> secilenler() const;

    static double kullanilacak(const M_SERILOT_BELGE &k);
    static QString maxMetni(const M_SERILOT_BELGE &k);
    // The row's expiry line, its day in the one date form.
    static QString sktMetni(const M_SERILOT_BELGE &k);

    QList<M_SERILOT_BELGE> gosterilen;
    QList<M_SERILOT_BELGE> tum;
    // SERI_LOT_ISLEMLERINDE_ON_TANIMLI_DEPO_KULLNILSIN: search only the user's warehouse.
    bool depoYetkisi = true;

private:
    M_SERILOT_BELGE *tumdeki(int satir);

    int m_mod;
    std::optional<QVariantMap> m_urun;
    QList<qint64> m_varyantIdler;
    SeriLotBack m_back;
    // Gone with the page: a step resumed after it was closed stops there.
    std::shared_ptr<int> m_canli = std::make_shared<int>(0);
};
