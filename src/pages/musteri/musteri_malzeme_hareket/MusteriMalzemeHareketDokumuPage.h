#pragma once

#include "MusteriMalzemeHareketDokumuBack.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class KwSearchBar;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class QLabel;

// A customer's material movements over the last year, as the report home opens it.
//
// Registry arguments: cari (the customer, M_CLCARD as a map: LOGICALREF is sent,
// DEFINITION_ shown under the title) and tur (5 the movement list, 6 the monthly
// summary; any other value shows only the waiting text). Nothing is handed back.
class MusteriMalzemeHareketDokumuPage : public QWidget
{
    Q_OBJECT
public:
    MusteriMalzemeHareketDokumuPage(QVariantMap cari, int tur, QWidget *parent = nullptr);

    MusteriMalzemeHareketDokumuBack &back() { return m_back; }
    // Asks again with the search bar's text; a failed answer keeps the rows shown.
    QCoro::Task<void> malzemeHareketDokumuGetir();
    void detayGetir();

    KwSearchBar *aramaCubugu() const { return m_arama; }
    QTreeWidget *hareketListesi() const { return m_liste; }
    QTableWidget *aylikTablo() const { return m_tablo; }

Q_SIGNALS:
    void yuklendi();

private:
    MusteriMalzemeHareketDokumuBack m_back;
    KwSearchBar *m_arama;
    QStackedWidget *m_govde;
    QTreeWidget *m_liste;
    QTableWidget *m_tablo;
    QLabel *m_bekle;
};
