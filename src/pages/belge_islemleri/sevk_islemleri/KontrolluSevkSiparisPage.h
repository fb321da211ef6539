#pragma once

#include <QWidget>

class KontrolluSevkSiparisPageState;
class KontrolluSevkStokFisPageState;
class KontrolluSevkStokFisIrsaliyeKontrolPageState;
class KwListeCercevesi;
class QListWidget;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

// Orders to prepare, in preparation order, in a sales and a purchase tab.
class KontrolluSevkSiparisPage : public QWidget
{
    Q_OBJECT
public:
    KontrolluSevkSiparisPage(qint64 tur, const QString &menuBileseni, QWidget *parent = nullptr);
    KontrolluSevkSiparisPageState *state() const { return m_state; }

private:
    void yenile();

    KontrolluSevkSiparisPageState *m_state;
    QStackedWidget *m_yigin;
    QTabWidget *m_sekmeler;
    QVBoxLayout *m_satis;
    QVBoxLayout *m_satinalma;
    QListWidget *m_duzenleme;
    QToolButton *m_duzenle = nullptr;
};

// Dispatch notes to turn into invoices, or transfers to control, in preparation order.
class KontrolluSevkStokFisPage : public QWidget
{
    Q_OBJECT
public:
    KontrolluSevkStokFisPage(qint64 tur, const QString &menuBileseni, QWidget *parent = nullptr);
    KontrolluSevkStokFisPageState *state() const { return m_state; }

private:
    void yenile();

    KontrolluSevkStokFisPageState *m_state;
    QListWidget *m_liste;
    QToolButton *m_duzenle = nullptr;
};

// Invoices or dispatch notes to prepare, and those prepared.
class KontrolluSevkStokFisIrsaliyeKontrolPage : public QWidget
{
    Q_OBJECT
public:
    explicit KontrolluSevkStokFisIrsaliyeKontrolPage(qint64 tur, QWidget *parent = nullptr);
    KontrolluSevkStokFisIrsaliyeKontrolPageState *state() const { return m_state; }

private:
    void yenile();

    KontrolluSevkStokFisIrsaliyeKontrolPageState *m_state;
    KwListeCercevesi *m_cerceve;
    QVBoxLayout *m_liste;
    QToolButton *m_hazirlanacak;
    QToolButton *m_hazir;
};
