#pragma once

#include "KwDialogs.h"
#include "M_SERILOT_BELGE.h"
#include "SeriLotBack.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The serial/lot definitions of an item. Mode 1 browses, 2 picks one definition, 3 picks
// several with quantities (a purchase line).
class SeriLotTanimlamalariPageState
{
public:
    SeriLotTanimlamalariPageState(int mod, QVariantMap urun, QString aranan, bool girenleriOku);

    int mod() const { return m_mod; }
    const QVariantMap &urun() const { return m_urun; }
    bool lotTakipli() const;
    bool seriTakipli() const;

    // Reads the received lots when asked, then the definitions.
    QCoro::Task<void> ac(QWidget *context);
    // The definitions for the search text; a failed request keeps the rows.
    QCoro::Task<void> tanimlariYukle(QWidget *context);

    bool secili(const QVariantMap &tanim) const;
    // The first chosen quantity of the definition, 0 when it is not chosen.
    double secilenMiktar(const QVariantMap &tanim) const;

    void tumunuSecBasligi() { tumunuSecUygula(!tumunuSec); }
    void tumunuSecUygula(bool deger);
    // The quantity taken from a definition's number field: above 0 chooses it, 0 takes it back.
    void miktarGirildi(int satir, double miktar);
    // Mode 2: the definition row to close with; otherwise nothing.
    std::optional<QVariantMap> satirTiklandi(int satir);
    // Mode 3: the chosen records; nothing (and the alert) when none is chosen.
    std::optional<QList<M_SERILOT_BELGE>> onayla(QWidget *context);

    QString aranan;
    bool tumunuSec = false;
    QVariantList tanimlar;
    QList<M_SERILOT_BELGE> secilenler;
    QList<M_SERILOT_BELGE> girenler;
    bool girenlerOkundu = false;

private:
    void sec(const QVariantMap &tanim);
    void kaldir(qint64 ref);

    int m_mod;
    QVariantMap m_urun;
    bool m_girenleriOku;
    SeriLotBack m_back;
    KwDialogs m_dialogs;
    // Gone with the page: a step resumed after it was closed stops there.
    std::shared_ptr<int> m_canli = std::make_shared<int>(0);
};
