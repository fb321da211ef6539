#pragma once

#include "TopluKalemDuzenlePageState.h"

#include <QWidget>

class QVBoxLayout;

// Changes every pending line at once: the price from one group code's price list, the
// VAT rate, or both. Gives nothing back; the opener lists its lines again.
class TopluKalemDuzenlePage : public QWidget
{
    Q_OBJECT
public:
    TopluKalemDuzenlePage(M_CLCARD cari, QVariantList satirlar, qint64 fiyatTipi, QWidget *parent = nullptr);
    // {cari, satirlar, fiyatTipi (2 when missing)}
    static QWidget *argumanlardan(const QVariantMap &a);

    TopluKalemDuzenlePageState &state() { return *m_state; }

private:
    void ciz();

    TopluKalemDuzenlePageState *m_state;
    QVBoxLayout *m_icerik;
};
