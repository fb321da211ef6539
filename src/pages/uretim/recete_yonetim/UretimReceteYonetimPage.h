#pragma once

#include "UretimReceteYonetimPageState.h"

#include <QWidget>

class KwAppBar;
class QVBoxLayout;

// The full-page editor of one recipe: header, lines and the recipe cost in the title.
class UretimReceteYonetimPage : public QWidget
{
    Q_OBJECT
public:
    explicit UretimReceteYonetimPage(UretimReceteYonetimArgumanlari argumanlar, QWidget *parent = nullptr);
    UretimReceteYonetimPageState *state() const { return m_state; }

    QCoro::Task<void> kaydet();

private:
    void ciz();

    UretimReceteYonetimPageState *m_state;
    KwAppBar *m_bar;
    QVBoxLayout *m_satirlar;
};
