#pragma once

#include "CariBorcAlacakRaporlariPageState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class QLabel;
class QVBoxLayout;
class RaporCercevesi;

// Customer debit and credit balances with a grand total; in SMS mode a row sends the
// customer its balance notice.
class CariBorcAlacakRaporlariPage : public QWidget
{
    Q_OBJECT
public:
    CariBorcAlacakRaporlariPage(int tur, std::optional<QVariantMap> satisElemani = std::nullopt, bool smsModu = false,
        QWidget *parent = nullptr);
    ~CariBorcAlacakRaporlariPage() override;

    CariBorcAlacakRaporlariPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const;
    QLabel *toplamEtiketi() const { return m_toplam; }
    QCoro::Task<void> getRaporlar();
    // The salesman box's choice: sets the reference and runs the report.
    QCoro::Task<void> satisElemaniSec(qint64 ref);
    QCoro::Task<void> bildirimGonder(QVariantMap satir);

private:
    void satisElemaniKutusunuCiz();
    void ciz();

    std::shared_ptr<CariBorcAlacakRaporlariPageState> m_state;
    std::unique_ptr<RaporCercevesi> m_cerceve;
    QVBoxLayout *m_kutuYeri;
    QWidget *m_kutu = nullptr;
    QLabel *m_toplam;
    QString m_aranan;
};
