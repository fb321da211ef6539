#pragma once

#include <QWidget>

class QVBoxLayout;

// The route entry: the system's own route table when the company uses it, else the ERP
// route. Decided each time the page is shown.
class RotaPage : public QWidget
{
    Q_OBJECT
public:
    explicit RotaPage(QWidget *parent = nullptr);

    QWidget *icerik() const { return m_icerik; }
    static bool gelismisRota();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void sec();

    QVBoxLayout *m_kok;
    QWidget *m_icerik = nullptr;
    bool m_gelismis = false;
};
