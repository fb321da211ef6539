#pragma once

#include <QWidget>

class QVBoxLayout;

// The running downloads, one row each: the module's name, its rows received and written and
// a bar of how much of the answer was read (moving while it is still received). Hidden
// while nothing downloads.
class KwIndirmeIlerlemesi : public QWidget
{
    Q_OBJECT
public:
    explicit KwIndirmeIlerlemesi(QWidget *parent = nullptr);

private:
    void yenile();

    QVBoxLayout *m_satirlar;
};
