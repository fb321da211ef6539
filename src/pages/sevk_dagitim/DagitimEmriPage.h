#pragma once

#include "DagitimListePage.h"
#include "DagitimYonetimPage.h"

#include <QDateTime>
#include <optional>

// The delivery orders; in tekliSecim the picker of the picking and delivery pages.
class DagitimEmriPageState : public DagitimListeState
{
    Q_OBJECT
public:
    using DagitimListeState::DagitimListeState;
    QCoro::Task<void> dagitimEmirleriGetir(QWidget *context = nullptr) { return yukle(context); }
    QCoro::Task<void> dagitimEmriYonetimModal(QWidget *context, std::optional<QVariantMap> satir);
    // "Detaylar" opens the order's lines, "Düzenle" the editor.
    QCoro::Task<void> islemMenu(QWidget *context, QVariantMap satir);

protected:
    QString yol() const override { return QStringLiteral("/Belge/DagitimEmriListesi"); }
    KavHttp::Form form() const override { return { { QStringLiteral("aranan"), aranan } }; }
};

class DagitimEmriPage : public DagitimListePage
{
    Q_OBJECT
public:
    explicit DagitimEmriPage(EnmSayfaTip mod, QWidget *parent = nullptr);
    DagitimEmriPageState *state() const { return static_cast<DagitimEmriPageState *>(m_liste); }

    static KwCells sutunlar();
    void satirAc(const QVariantMap &satir) override;
    void ekle() override;
};

class DagitimEmriYonetimPageState : public DagitimYonetimState
{
    Q_OBJECT
public:
    explicit DagitimEmriYonetimPageState(std::optional<QVariantMap> satir,
        const QDateTime &simdi = QDateTime::currentDateTime(), QObject *parent = nullptr);

    const std::optional<QVariantMap> &secilenArac() const { return m_arac; }
    const std::optional<QVariantMap> &secilenRota() const { return m_rota; }
    QVariantList &depolar() { return m_depolar; }
    QVariantList &saticilar() { return m_saticilar; }

    // The local warehouses and salesmen, "Seçiniz" (-1) first among the salesmen.
    void init();
    // The route, then the vehicle of a stored order; a refused one leaves its tile empty.
    QCoro::Task<void> alanlariDoldur();
    QCoro::Task<void> aracSecMetod(QWidget *context);
    QCoro::Task<void> rotaSecMetod(QWidget *context);
    void aracTemizle();
    void rotaTemizle();
    void tarihSecildi(const QVariant &deger);
    // SATICI_ID or AMBAR, from the drop-down's value.
    void secimYaz(const QString &anahtar, const QString &deger);

private:
    std::optional<QVariantMap> m_arac;
    std::optional<QVariantMap> m_rota;
    QVariantList m_depolar;
    QVariantList m_saticilar;
};

class DagitimEmriYonetimPage : public DagitimYonetimPage
{
    Q_OBJECT
public:
    explicit DagitimEmriYonetimPage(std::optional<QVariantMap> satir, QWidget *parent = nullptr);
    DagitimEmriYonetimPageState *state() const { return static_cast<DagitimEmriYonetimPageState *>(m_yonetim); }

protected:
    void formuCiz(QVBoxLayout *form) override;
};
