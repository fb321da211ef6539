#pragma once

#include "KwCell.h"
#include "TupKimlikKartiKiraPageState.h"

#include <QModelIndex>
#include <QPointer>
#include <QWidget>
#include <memory>

class KwAdvancedTable;
#include <QLineEdit>
class QPushButton;

// Rent for the company's cylinders at customers: days and prices per cylinder, posted at once.
class TupKimlikKartiKiraPage : public QWidget
{
    Q_OBJECT
public:
    explicit TupKimlikKartiKiraPage(QWidget *parent = nullptr);
    ~TupKimlikKartiKiraPage() override;

    TupKimlikKartiKiraPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const { return m_tablo; }
    const KwCells &sutunlar() const { return m_sutunlar; }

    // A tap on a row: the local card of its serial, when there is one.
    QCoro::Task<void> tupDetayMetod(QVariantMap satir);
    // Opens the one editor of the grid over the row's day or price cell; every change of
    // its text goes to the row, and the grid shows it once the editor closes.
    QLineEdit *duzenle(const QVariantMap &satir, const QString &alan);
    QLineEdit *duzenleyici() const { return m_duzenleyici; }

private:
    void yenile();
    void duzenleyiciKapat();
    QModelIndex hucreBul(const QString &seriNo, const QString &alan) const;

    std::unique_ptr<TupKimlikKartiKiraPageState> m_state;
    KwCells m_sutunlar;
    KwCellPtr m_cariSutunu;
    KwAdvancedTable *m_tablo = nullptr;
    QWidget *m_hataYeri = nullptr;
    QPushButton *m_onay = nullptr;
    QPushButton *m_iptal = nullptr;
    QPointer<QLineEdit> m_duzenleyici;
};
