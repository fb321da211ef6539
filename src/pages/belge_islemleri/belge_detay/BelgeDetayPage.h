#pragma once

#include "BelgeDetayPageState.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class QVBoxLayout;

// A column header of the document line tables: bold deep-purple 12-point text.
QTableWidgetItem *colonGetir(const QObject *state, const QString &baslik);

// One local document with its lines and totals; edit, delete, renumber and print.
class BelgeDetayPage : public QWidget
{
    Q_OBJECT
public:
    BelgeDetayPage(int mod, std::optional<QVariantMap> satir, QWidget *parent = nullptr);

    BelgeDetayPageState &state() { return *m_state; }
    // {label, value} rows of the totals block; empty without the right to see prices.
    QList<QPair<QString, QString>> toplamSatirlari() const;
    QTableWidget *tablo() const { return m_tablo; }

private:
    void ciz();

    BelgeDetayPageState *m_state;
    bool m_fiyatGor;
    QLabel *m_cari;
    QLineEdit *m_numara = nullptr;
    QTableWidget *m_tablo;
    QVBoxLayout *m_toplamlar;
    QLabel *m_tur;
    QLabel *m_adet;
};
