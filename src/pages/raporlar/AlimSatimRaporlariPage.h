/*
 * Declares the turnover page, which draws the rows held by its state object and queries them again
 * whenever the salesman choice changes.
 */
#pragma once

#include "AlimSatimRaporlariPageState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class QVBoxLayout;

// Purchase and sales turnover: the sales and the purchases tables, each with its total cards.
class AlimSatimRaporlariPage : public QWidget
{
    Q_OBJECT
public:
    explicit AlimSatimRaporlariPage(qint64 satisElemaniId = -1,
        std::optional<QList<qint64>> satisElemaniListesi = std::nullopt, QWidget *parent = nullptr);
    ~AlimSatimRaporlariPage() override;

    AlimSatimRaporlariPageState &state() { return *m_state; }
    // The table of one kind (0 sales, 1 purchases).
    KwAdvancedTable *tablo(int tur) const { return tur == 0 ? m_satis : m_alis; }

    // Runs the query and redraws; on failure the tables keep their rows.
    QCoro::Task<void> alimSatimRaporlariGetir();
    void satisElemanlariSecildi(const QVariantList &secilen);

private:
    void ciz();
    void satisElemaniKutusunuCiz();
    QWidget *getToplamlar(int tur);
    static QWidget *getCard(const QString &tutar, const QString &etiket);

    // Shared, so that a query still running can outlive the page.
    std::shared_ptr<AlimSatimRaporlariPageState> m_state;
    QVBoxLayout *m_kolon = nullptr;
    // Null unless the user is an administrator; no salesman box is drawn then.
    QVBoxLayout *m_kutuYeri = nullptr;
    QWidget *m_kutu = nullptr;
    KwAdvancedTable *m_satis = nullptr;
    KwAdvancedTable *m_alis = nullptr;
    QVBoxLayout *m_hataYeri = nullptr;
    QWidget *m_bolumler = nullptr;
    QVBoxLayout *m_satisToplamYeri = nullptr;
    QVBoxLayout *m_alisToplamYeri = nullptr;
    // The box's selection in its raw form; the state holds the same choice as integer ids.
    QVariantList m_secili;
};
