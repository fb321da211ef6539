#pragma once

#include <QWidget>

class QVBoxLayout;

// Which fields the item search uses, company-wide.
class AramaParametreleriWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AramaParametreleriWidget(QWidget *parent = nullptr);
    void yenidenCiz();

private:
    QVBoxLayout *m_alanlar = nullptr;
};
