#pragma once

#include "DagitimListePage.h"

// The products of the dispatch notes of every delivery order, grouped by customer.
class MusteriDagilimiPageState : public DagitimListeState
{
    Q_OBJECT
public:
    using DagitimListeState::DagitimListeState;
    QCoro::Task<void> musteriDagilimiGetir(QWidget *context = nullptr) { return yukle(context); }

protected:
    QString yol() const override { return QStringLiteral("/Belge/MusteriDagilimiListesi"); }
    KavHttp::Form form() const override
    {
        return { { QStringLiteral("aranan"), aranan }, { QStringLiteral("dagitimEmriID"), QStringLiteral("-1") } };
    }
};

class MusteriDagilimiPage : public DagitimListePage
{
    Q_OBJECT
public:
    explicit MusteriDagilimiPage(QWidget *parent = nullptr);
    MusteriDagilimiPageState *state() const { return static_cast<MusteriDagilimiPageState *>(m_liste); }
    static KwCells sutunlar();
};

// The quantity to collect per product, salesman, warehouse and unit for one delivery order.
class UrunToplamaPageState : public DagitimListeState
{
    Q_OBJECT
public:
    using DagitimListeState::DagitimListeState;

    // The wait before the order picker opens over the page already shown.
    static inline int secimGecikmesiMs = 150;

    const QVariantMap &dagitimEmri() const { return m_emir; }
    // Asks once for the delivery order in a modal that a tap outside does not close, then totals.
    QCoro::Task<void> dagitimEmriSec(QWidget *context);
    QCoro::Task<void> raporGetir(QWidget *context = nullptr) { return yukle(context); }

    // One row per product, salesman, warehouse and unit, in the order of their first lines.
    static QList<QVariantMap> topla(const QList<QVariantMap> &satirlar);

protected:
    QString yol() const override { return QStringLiteral("/Belge/MusteriDagilimiListesi"); }
    KavHttp::Form form() const override;
    QList<QVariantMap> satirlaraCevir(QList<QVariantMap> gelen) const override { return topla(gelen); }

private:
    QVariantMap m_emir { { QStringLiteral("ID"), -1 }, { QStringLiteral("ACIKLAMA"), QString() } };
};

class UrunToplamaPage : public DagitimListePage
{
    Q_OBJECT
public:
    explicit UrunToplamaPage(QWidget *parent = nullptr);
    UrunToplamaPageState *state() const { return static_cast<UrunToplamaPageState *>(m_liste); }
    static KwCells sutunlar();
};
