#pragma once

#include "UretimIhtiyacPageState.h"

#include <QWidget>

class KwInputFieldV2;
class QVBoxLayout;

// What one run of a recipe needs, and what the warehouses hold; opened in the large modal.
class UretimIhtiyacPage : public QWidget
{
    Q_OBJECT
public:
    explicit UretimIhtiyacPage(const QVariantMap &recete, QWidget *parent = nullptr);
    UretimIhtiyacPageState *state() const { return m_state; }
    QCoro::Task<void> hesapla();

private:
    void tabloCiz();

    UretimIhtiyacPageState *m_state;
    KwInputFieldV2 *m_miktar;
    QVBoxLayout *m_tablo;
};
