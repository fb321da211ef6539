#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

class KwSearchBar;
class QTreeView;
class SayilmayanUrunlerModeli;
class SayilmayanUrunlerPageState;

// The products not counted in a period, by product with their stock per warehouse; "Say"
// counts one in a warehouse.
class SayilmayanUrunlerPage : public QWidget
{
    Q_OBJECT
public:
    explicit SayilmayanUrunlerPage(QWidget *parent = nullptr);

    SayilmayanUrunlerPageState *state() const { return m_state; }
    SayilmayanUrunlerModeli *model() const { return m_model; }
    QTreeView *agac() const { return m_agac; }

    QCoro::Task<void> filtre();

private:
    SayilmayanUrunlerPageState *m_state;
    SayilmayanUrunlerModeli *m_model;
    KwSearchBar *m_arama;
    QTreeView *m_agac;
};
