/*
 * A widget built from one order row, handing out its state, line model, table and tabs through
 * accessors.
 */
#pragma once

#include "BelgeDetaySistemPageState.h"

#include <QWidget>

class QLabel;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class BelgeDetaySistemModeli;

// One ERP order waiting for a decision, with its lines' cost and profit.
class BelgeDetaySistemPage : public QWidget
{
    Q_OBJECT
public:
    explicit BelgeDetaySistemPage(QVariantMap satir, QWidget *parent = nullptr);

    BelgeDetaySistemPageState &state() { return *m_state; }
    BelgeDetaySistemModeli *model() const { return m_model; }
    QTableView *tablo() const { return m_tablo; }
    QTabWidget *sekmeler() const { return m_sekmeler; }

private:
    QWidget *detaylarSekmesi();
    QWidget *getBelgeBilgileri();
    QWidget *toplamlar();
    void ciz();
    void satirAc(const QModelIndex &index);

    // This pointer, m_model and m_sekmeler have no default value, so the constructor must set
    // them: state() dereferences without a check. The members preset to null may still be null
    // when read.
    BelgeDetaySistemPageState *m_state;
    BelgeDetaySistemModeli *m_model;
    QTableView *m_tablo = nullptr;
    QTabWidget *m_sekmeler;
    QVBoxLayout *m_belge = nullptr;
    QHash<QString, QLabel *> m_tutarlar;
};
