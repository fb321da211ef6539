#pragma once

#include "UretimParametrePageState.h"

#include <QWidget>

class QVBoxLayout;

// The parameters of one production run of a recipe, opened in a modal from the recipe list.
class UretimParametrePage : public QWidget
{
    Q_OBJECT
public:
    explicit UretimParametrePage(QVariantMap recete, QWidget *parent = nullptr);
    UretimParametrePageState *state() const { return m_state; }

private:
    void ciz();

    UretimParametrePageState *m_state;
    QVBoxLayout *m_form;
};
