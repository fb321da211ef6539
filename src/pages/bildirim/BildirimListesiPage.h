#pragma once

#include "BildirimListesiPageState.h"

#include <QWidget>
#include <memory>

class QToolButton;
class QVBoxLayout;

// The notifications of the last seven days; with the SMS right, the tiles that open the
// customer reports in SMS mode.
class BildirimListesiPage : public QWidget
{
    Q_OBJECT
public:
    explicit BildirimListesiPage(QWidget *parent = nullptr);
    ~BildirimListesiPage() override;

    BildirimListesiPageState &state() { return *m_state; }
    QToolButton *yeniBildirimButonu() const { return m_yeni; }
    QCoro::Task<void> yukle();
    QCoro::Task<void> bildirimeDokunuldu(QVariantMap bildirim);

private:
    void ciz(bool yuklenemedi = false);

    std::shared_ptr<BildirimListesiPageState> m_state;
    QVBoxLayout *m_liste;
    QToolButton *m_yeni;
};
