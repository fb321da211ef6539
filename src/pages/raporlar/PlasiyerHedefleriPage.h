#pragma once

#include "PlasiyerHedefleriPageState.h"

#include <QWidget>
#include <memory>

class QVBoxLayout;

// The salesman targets: a row opens its editor, or in single-choice mode is handed back.
class PlasiyerHedefleriPage : public QWidget
{
    Q_OBJECT
public:
    PlasiyerHedefleriPage(EnmSayfaTip tip, QList<qint64> haricler, QWidget *parent = nullptr);

    PlasiyerHedefleriPageState &state() { return *m_state; }

    QCoro::Task<void> veriGetir();
    QCoro::Task<void> satiraDokunuldu(QVariantMap hedef);
    QCoro::Task<void> ekle();

private:
    QCoro::Task<void> editorAc(QVariantMap hedef);
    void ciz();

    std::shared_ptr<PlasiyerHedefleriPageState> m_state;
    QVBoxLayout *m_liste = nullptr;
    bool m_yuklendi = false;
};
