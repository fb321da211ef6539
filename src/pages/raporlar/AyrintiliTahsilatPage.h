#pragma once

#include "AyrintiliTahsilatPageState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class QVBoxLayout;
class RaporCercevesi;

// Detailed collections or payments: the open items with their remainder; in SMS mode a row
// sends the customer its open-invoice notice.
class AyrintiliTahsilatPage : public QWidget
{
    Q_OBJECT
public:
    AyrintiliTahsilatPage(qint64 satisElemaniId = -1, QList<qint64> satisElemaniListesi = {}, int tur = 0,
        bool smsModu = false, QWidget *parent = nullptr);
    ~AyrintiliTahsilatPage() override;

    AyrintiliTahsilatPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const;
    RaporCercevesi &cerceve() { return *m_cerceve; }
    QCoro::Task<void> ayrintiliTahsilatGetir();
    QCoro::Task<void> bildirimGonder(QVariantMap satir);
    void satisElemanlariSecildi(const QVariantList &secilen);

private:
    void satisElemaniKutusunuCiz();

    std::shared_ptr<AyrintiliTahsilatPageState> m_state;
    std::unique_ptr<RaporCercevesi> m_cerceve;
    QVBoxLayout *m_kutuYeri = nullptr;
    QWidget *m_kutu = nullptr;
    QVariantList m_secili;
};
