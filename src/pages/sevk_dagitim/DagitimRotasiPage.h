#pragma once

#include "DagitimListePage.h"
#include "DagitimYonetimPage.h"

#include <optional>

// The distribution routes.
class DagitimRotasiPageState : public DagitimListeState
{
    Q_OBJECT
public:
    using DagitimListeState::DagitimListeState;
    QCoro::Task<void> rotaListesiGetir(QWidget *context = nullptr) { return yukle(context); }
    QCoro::Task<void> rotaYonetimModal(QWidget *context, std::optional<QVariantMap> satir);
    // "Detaylar" opens the route's neighbourhoods, "Düzenle" the editor.
    QCoro::Task<void> islemMenu(QWidget *context, QVariantMap satir);

protected:
    QString yol() const override { return QStringLiteral("/Tanimlamalar/RotaListesi"); }
    KavHttp::Form form() const override { return { { QStringLiteral("aranan"), aranan } }; }
};

class DagitimRotasiPage : public DagitimListePage
{
    Q_OBJECT
public:
    explicit DagitimRotasiPage(EnmSayfaTip mod, QWidget *parent = nullptr);
    DagitimRotasiPageState *state() const { return static_cast<DagitimRotasiPageState *>(m_liste); }

    static KwCells sutunlar();
    void satirAc(const QVariantMap &satir) override;
    void ekle() override;
};

// A route's code, description and default vehicle.
class DagitimRotaYonetimPageState : public DagitimYonetimState
{
    Q_OBJECT
public:
    explicit DagitimRotaYonetimPageState(std::optional<QVariantMap> satir, QObject *parent = nullptr);

    const std::optional<QVariantMap> &secilenArac() const { return m_arac; }
    // Reads the vehicle of a stored route; a refusal shows the alert and leaves ARAC_ID as it is.
    QCoro::Task<void> alanlariDoldur(QWidget *context);
    // The vehicle list as a picker; no choice keeps the earlier vehicle.
    QCoro::Task<void> aracSecMetod(QWidget *context);
    void aracTemizle();

protected:
    void kayitOncesi() override;

private:
    std::optional<QVariantMap> m_arac;
};

class DagitimRotaYonetimPage : public DagitimYonetimPage
{
    Q_OBJECT
public:
    explicit DagitimRotaYonetimPage(std::optional<QVariantMap> satir, QWidget *parent = nullptr);
    DagitimRotaYonetimPageState *state() const { return static_cast<DagitimRotaYonetimPageState *>(m_yonetim); }

protected:
    void formuCiz(QVBoxLayout *form) override;
};
