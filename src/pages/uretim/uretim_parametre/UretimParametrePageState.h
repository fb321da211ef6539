#pragma once

#include "UretimBack.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

// One production run of one recipe: its kind, quantity, date, slip number and warehouses.
// The recipe is never changed here; a manual run takes the lines the editor hands back.
class UretimParametrePageState : public QObject
{
    Q_OBJECT
public:
    explicit UretimParametrePageState(QVariantMap recete, QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    const QVariantMap recete;
    // MIKTAR, TARIH, BELGE_NO, URET_SEVKET, DEPO, URETIM_TURU, HAMMADDE_DEPOSU, URETIMDEN_GIRIS_DEPOSU
    QVariantMap form;
    QVariantList depolar;
    // {ID, NAME} of the kinds this user may run.
    QVariantList turler;
    bool urunBazli = false;
    bool altUretim = false;

    void initState();
    void depolariGetir();
    const std::optional<QVariantMap> &anaUrun() const { return m_anaUrun; }

    // Product-based counting divides by the main product's amount: offered only above 0.
    bool birimSecimiGoster() const;
    // Shipping needs the main product's line to know what was made.
    bool sevkGoster() const;
    // The quantity in recipe batches.
    double carpan() const;
    bool kontrol() const;
    QCoro::Task<void> uret();
    QCoro::Task<void> depoTransferi(QList<QVariantMap> satirlar, double carpan);

Q_SIGNALS:
    void degisti();
    // The page closes; nothing is handed back.
    void kapat();

private:
    std::optional<QVariantMap> m_anaUrun;
    bool m_calisiyor = false;
    UretimBack m_back;
};
