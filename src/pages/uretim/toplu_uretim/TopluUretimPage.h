#pragma once

#include "TopluUretimPageState.h"

#include <QWidget>

class KwSearchBar;
class QVBoxLayout;

// Products gathered for one bulk run, each shown black with its recipe or red without.
class TopluUretimPage : public QWidget
{
    Q_OBJECT
public:
    explicit TopluUretimPage(QWidget *parent = nullptr);

    TopluUretimPageState *state() const { return m_state; }

private:
    void ciz();

    TopluUretimPageState *m_state;
    KwSearchBar *m_arama = nullptr;
    QVBoxLayout *m_liste = nullptr;
};

// The approval of a bulk run.
class TopluUretimOnayPage : public QWidget
{
    Q_OBJECT
public:
    explicit TopluUretimOnayPage(QList<QVariantMap> satirlar, QWidget *parent = nullptr);

    TopluUretimOnayPageState *state() const { return m_state; }

private:
    TopluUretimOnayPageState *m_state;
};
