#pragma once

#include "BelgeListesiPageState.h"

#include <QWidget>

class QLabel;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class KwSearchBar;

// Orders, invoices or dispatch notes: the local headers and the ERP's list; also the
// picker of ERP documents for other screens.
class BelgeListesiPage : public QWidget
{
    Q_OBJECT
public:
    explicit BelgeListesiPage(BelgeListesiArgumanlari a, QWidget *parent = nullptr);

    BelgeListesiPageState &state() { return *m_state; }
    // The texts a local row shows: title, time line, state, kind, amount, currency line.
    QStringList yerelMetinler(const QVariantMap &satir) const;
    QStringList erpMetinler(const QVariantMap &satir) const;
    QCoro::Task<void> filtre();

private:
    void ciz();
    QWidget *yerelSatir(const QVariantMap &satir);
    QWidget *erpSatir(const QVariantMap &satir);
    KwSearchBar *aramaCubugu(bool erp);

    BelgeListesiPageState *m_state;
    QVBoxLayout *m_yerel = nullptr;
    QVBoxLayout *m_erp = nullptr;
    QTabWidget *m_sekmeler = nullptr;
    QToolButton *m_secimButonu = nullptr;
    bool m_fiyatGor = true;
};
