#pragma once

#include "BllDepo.h"
#include "BllViewStokKarti.h"
#include "KavHttp.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class KwAdvancedTable;
class QVBoxLayout;

// The gas tanks: warehouses tied to the ramp warehouse they feed and the gas they hold.
class GazTankListesiPageState : public QObject
{
    Q_OBJECT
public:
    explicit GazTankListesiPageState(QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    QString aranan;
    QList<QVariantMap> satirlar;
    // The newest load failed: the rows are the last good ones.
    bool yuklemeHatasi = false;

    QCoro::Task<void> gazTankListesiMetod();
    QCoro::Task<void> tankEkleGuncelleModal(std::optional<QVariantMap> satir);

Q_SIGNALS:
    void degisti();
};

class GazTankListesiPage : public QWidget
{
    Q_OBJECT
public:
    explicit GazTankListesiPage(QWidget *parent = nullptr);
    GazTankListesiPageState *state() const { return m_state; }
    KwAdvancedTable *tablo() const { return m_tablo; }

private:
    GazTankListesiPageState *m_state;
    KwAdvancedTable *m_tablo;
    QWidget *m_hataYeri;
};

// One tank being made or changed, as a new warehouse or from an existing one.
class GazTankYonetimPageState : public QObject
{
    Q_OBJECT
public:
    enum class Secim { RampaDeposu, Devralinan };

    explicit GazTankYonetimPageState(std::optional<QVariantMap> satir, QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    const std::optional<QVariantMap> satir;
    QVariantMap kayit;
    std::optional<QVariantMap> devralinan; // new tanks only
    std::optional<QVariantMap> rampaDeposu;
    std::optional<QVariantMap> gaz;
    // An existing tank whose record did not load is not saved: it would become a new warehouse.
    bool kayitHazir = true;

    static QVariantMap yeniTank();
    bool yeni() const { return !satir.has_value(); }
    QCoro::Task<void> alanlariDoldur();
    QCoro::Task<void> depoSecModal(Secim hangisi);
    void secimiTemizle(Secim hangisi);
    QCoro::Task<void> gazCinsiSecModal();
    void gazTemizle();
    // The missing items, each on its own line; empty when complete.
    QString eksikler() const;
    QCoro::Task<bool> boslukKontrol();
    QCoro::Task<void> islemiTamamla();

Q_SIGNALS:
    void degisti();
    void kapat();

private:
    BllViewStokKarti m_viewStok;
    BllDepo m_depo;
};

class GazTankYonetimPage : public QWidget
{
    Q_OBJECT
public:
    explicit GazTankYonetimPage(std::optional<QVariantMap> satir, QWidget *parent = nullptr);
    GazTankYonetimPageState *state() const { return m_state; }

private:
    void ciz();

    GazTankYonetimPageState *m_state;
    QVBoxLayout *m_alanlar = nullptr;
};
