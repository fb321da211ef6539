#pragma once

#include "UretimSatistanPageState.h"

#include <QList>
#include <QSet>
#include <QVariantMap>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

// What was sold on one day, produced by the picked recipes.
class UretimSatistanPage : public QWidget
{
    Q_OBJECT
public:
    explicit UretimSatistanPage(QWidget *parent = nullptr);

    UretimSatistanPageState *state() const { return m_state; }

private:
    void ciz();

    UretimSatistanPageState *m_state;
    QVBoxLayout *m_liste = nullptr;
    QPushButton *m_tarih = nullptr;
    // the products opened to their recipes, and the rows drawn last
    QSet<QString> m_acik;
    QList<QVariantMap> m_cizilenSatirlar;
};
