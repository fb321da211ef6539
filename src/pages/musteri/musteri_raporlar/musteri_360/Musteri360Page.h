#pragma once

#include "Musteri360PageState.h"

#include <QWidget>
#include <memory>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class KwAppBar;
class KwAdvancedTable;

// The open business of one customer in tabs, by right, with the weighted average due
// date of the unpaid invoices under them.
class Musteri360Page : public QWidget
{
    Q_OBJECT
public:
    // The view number shows the same page for 1 and 2.
    Musteri360Page(qint64 cariRef, int gorunum = 1, QWidget *parent = nullptr);

    Musteri360PageState &state() { return *m_state; }
    void sekmeSec(int id);
    void build();
    KwAdvancedTable *tablo() const { return m_tablo; }

private:
    QCoro::Task<void> tabloYukle(QPointer<QWidget> alan, int sekme);
    void paneliCiz();

    std::shared_ptr<Musteri360PageState> m_state;
    KwAppBar *m_bar;
    QVBoxLayout *m_govde;
    QWidget *m_icerik = nullptr;
    QWidget *m_panel;
    QLabel *m_vade;
    QLabel *m_fark;
    QLabel *m_kalan;
    KwAdvancedTable *m_tablo = nullptr;
};
