#pragma once

#include "TransferOnaylamaPageState.h"

#include <QColor>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QFrame;
class QListWidget;
class QVBoxLayout;
class QListWidgetItem;
class QVBoxLayout;
class KwSelectBox;
class KwSearchBar;

// Warehouse transfers with their source and destination; tapping one opens its detail.
class TransferOnaylamaPage : public QWidget
{
    Q_OBJECT
public:
    explicit TransferOnaylamaPage(QWidget *parent = nullptr);

    // The data of a tile beside its title.
    enum Rol { TransferRolu = Qt::UserRole + 1, AltBaslikRolu };

    TransferOnaylamaPageState &state() { return *m_state; }
    QListWidget *liste() const { return m_liste; }
    QFrame *filtreCekmecesi() const { return m_cekmece; }
    KwSearchBar *arama() const { return m_arama; }

    // Grey for a proposal, blue for a real transfer.
    static QColor renk(const QVariantMap &transfer);

private:
    QCoro::Task<void> baslat();
    void cekmeceAlanlari(QVBoxLayout *k);
    void ciz();
    void ac(QListWidgetItem *i);

    TransferOnaylamaPageState *m_state;
    KwSearchBar *m_arama;
    QListWidget *m_liste;
    QVBoxLayout *m_hataYeri;
    QFrame *m_cekmece;
    KwSelectBox *m_statu = nullptr;
};
