#pragma once

#include "KwCell.h"
#include "UretimReceteleriPageState.h"

#include <QWidget>

class KwListeCercevesi;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

// The recipe list: search, categories, list rows or a grid, and the add button.
class UretimReceteleriPage : public QWidget
{
    Q_OBJECT
public:
    explicit UretimReceteleriPage(QWidget *parent = nullptr);
    UretimReceteleriPageState *state() const { return m_state; }

    // The grid's columns; the two cost columns only for a user who may see costs.
    static KwCells tabloSutunlari(bool maliyet, std::function<void(const QVariantMap &)> uret);

private:
    void ciz();

    UretimReceteleriPageState *m_state;
    KwListeCercevesi *m_cerceve;
    QToolButton *m_tabloDugmesi;
    QHBoxLayout *m_ust;
    QHBoxLayout *m_alt;
    QVBoxLayout *m_govde;
    QToolButton *m_ekle = nullptr;
};
