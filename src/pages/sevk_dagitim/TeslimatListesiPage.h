#pragma once

#include "DagitimListePage.h"

#include <memory>

class KwAppBar;
class KwDialogs;

// The lines still waiting for delivery, of one delivery order or of all (-1).
class TeslimatListesiPageState : public DagitimListeState
{
    Q_OBJECT
public:
    explicit TeslimatListesiPageState(qint64 dagitimEmriID, QObject *parent = nullptr);

    QCoro::Task<void> teslimatListesiGetir(QWidget *context = nullptr) { return yukle(context); }
    // The action menu of a line: the dispatch note, print, the customer's location, delivery.
    QCoro::Task<void> islemMenu(QWidget *context, QVariantMap satir);
    // Opens the line's dispatch note; a refused header shows the alert and opens nothing.
    QCoro::Task<void> belgeDetayMetod(QWidget *context, QVariantMap satir);
    // The line editor; the list reloads when it closes, whatever happened in it.
    QCoro::Task<void> teslimEtMetod(QWidget *context, QVariantMap satir);
    // The maps application at the customer of the line; nothing without a local card.
    QCoro::Task<void> konumaGit(QVariantMap satir);

    // "desc - 15.03.2024 - 12" from the group's first line.
    static QString grupBasligi(const QVariantMap &ilkSatir);

protected:
    QString yol() const override { return QStringLiteral("/Belge/DagitimEmriDetayListesi"); }
    KavHttp::Form form() const override;

private:
    qint64 m_emirID;
};

class TeslimatListesiPage : public DagitimListePage
{
    Q_OBJECT
public:
    TeslimatListesiPage(bool islemMenusu, qint64 dagitimEmriID, QWidget *parent = nullptr);
    TeslimatListesiPageState *state() const { return static_cast<TeslimatListesiPageState *>(m_liste); }

    static KwCells sutunlar(bool grupla);
    void satirAc(const QVariantMap &satir) override;

private:
    bool m_islemMenusu;
};

// The driver's screen for one trip: asks for the delivery order, then lists its waiting lines.
class UrunTeslimatPageState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const QVariantMap &dagitimEmri() const { return m_emir; }
    // Yields the delivery list of the chosen order with the action menu.
    QCoro::Task<QWidget *> dagitimEmriSec(QWidget *context);

private:
    QVariantMap m_emir { { QStringLiteral("ID"), -1 } };
};

class UrunTeslimatPage : public QWidget
{
    Q_OBJECT
public:
    explicit UrunTeslimatPage(QWidget *parent = nullptr);
    UrunTeslimatPageState *state() const { return m_state; }

private:
    QCoro::Task<QWidget *> listeyiGetir();

    UrunTeslimatPageState *m_state;
    KwAppBar *m_bar;
};
