#pragma once

#include "BelgeDetayOnlinePageState.h"

#include <QWidget>

class QLabel;
class QTableWidget;
class QVBoxLayout;

// One document as the ERP holds it: header, lines with shipped and remaining quantities,
// totals; print, order edit, transfer approval and delivery record.
class BelgeDetayOnlinePage : public QWidget
{
    Q_OBJECT
public:
    BelgeDetayOnlinePage(int tur, QVariantMap satir, bool onayModu, bool teslimModu, QWidget *parent = nullptr);
    // {belgeTuru, satir, onayModu, teslimModu}
    static QWidget *argumanlardan(const QVariantMap &a);

    BelgeDetayOnlinePageState &state() { return *m_state; }
    QTableWidget *tablo() const { return m_tablo; }

private:
    void ciz();

    BelgeDetayOnlinePageState *m_state;
    QLabel *m_baslik;
    QLabel *m_altBaslik;
    QLabel *m_depolar = nullptr;
    QTableWidget *m_tablo;
    QWidget *m_toplamPaneli;
    QVBoxLayout *m_toplamlar;
};
