/*
 * Pairs a report's shared state with the frame and checkbox it hands out.
 */
#pragma once

#include "MalzemeRaporlariPageState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class QCheckBox;
class RaporCercevesi;

// Unsold or best-selling products; the drawer holds the search text and the dates.
class MalzemeRaporlariPage : public QWidget
{
    Q_OBJECT
public:
    explicit MalzemeRaporlariPage(int tur, QWidget *parent = nullptr);
    // Defined out of line, since deleting m_cerceve needs the complete RaporCercevesi type, which
    // is only forward-declared here.
    ~MalzemeRaporlariPage() override;

    MalzemeRaporlariPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const;
    RaporCercevesi *cerceve() const { return m_cerceve.get(); }
    QCheckBox *toplamKutusu() const { return m_toplam; }

    QCoro::Task<void> malzemeRaporuGetir();

private:
    std::shared_ptr<MalzemeRaporlariPageState> m_state;
    std::unique_ptr<RaporCercevesi> m_cerceve;
    QCheckBox *m_toplam = nullptr;
};
