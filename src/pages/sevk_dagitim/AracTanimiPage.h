#pragma once

#include "DagitimListePage.h"
#include "DagitimYonetimPage.h"

#include <optional>

// The vehicle cards of the ERP.
class AracTanimiPageState : public DagitimListeState
{
    Q_OBJECT
public:
    using DagitimListeState::DagitimListeState;
    QCoro::Task<void> araclariGetir(QWidget *context = nullptr) { return yukle(context); }
    // The editor for a row or a new vehicle; the list reloads when it closes.
    QCoro::Task<void> aracYonetimModal(QWidget *context, std::optional<QVariantMap> satir);

protected:
    QString yol() const override { return QStringLiteral("/Tanimlamalar/AracListesi"); }
    KavHttp::Form form() const override { return { { QStringLiteral("aranan"), aranan } }; }
};

class AracTanimiPage : public DagitimListePage
{
    Q_OBJECT
public:
    explicit AracTanimiPage(EnmSayfaTip mod, QWidget *parent = nullptr);
    AracTanimiPageState *state() const { return static_cast<AracTanimiPageState *>(m_liste); }

    static KwCells sutunlar();
    void satirAc(const QVariantMap &satir) override;
    void ekle() override;
};

class AracYonetimPageState : public DagitimYonetimState
{
    Q_OBJECT
public:
    explicit AracYonetimPageState(std::optional<QVariantMap> satir, QObject *parent = nullptr);
    // The card of a new vehicle, in the ERP's own key order and spelling.
    static QVariantMap yeniArac();
};

class AracYonetimPage : public DagitimYonetimPage
{
    Q_OBJECT
public:
    explicit AracYonetimPage(std::optional<QVariantMap> satir, QWidget *parent = nullptr);
    AracYonetimPageState *state() const { return static_cast<AracYonetimPageState *>(m_yonetim); }

protected:
    void formuCiz(QVBoxLayout *form) override;
};
