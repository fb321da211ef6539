#pragma once

#include "VadeRaporlariPageState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class RaporCercevesi;

// The due-date report; in SMS mode a row sends the customer its due-date notice.
class VadeRaporlariPage : public QWidget
{
    Q_OBJECT
public:
    explicit VadeRaporlariPage(bool smsModu = false, QWidget *parent = nullptr);
    ~VadeRaporlariPage() override;

    VadeRaporlariPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const;
    QCoro::Task<void> vadeRaporuGetir();
    QCoro::Task<void> bildirimGonder(QVariantMap satir);

private:
    std::shared_ptr<VadeRaporlariPageState> m_state;
    std::unique_ptr<RaporCercevesi> m_cerceve;
    QString m_aranan;
};
