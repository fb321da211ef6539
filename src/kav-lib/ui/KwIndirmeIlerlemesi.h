#pragma once

#include <QWidget>

class QVBoxLayout;

// The running downloads, one row each: the module's name, its rows received and written and
// a bar of how much of the answer was read (moving while it is still received); a module
// whose last run failed says so until it runs again. Hidden while there is neither.
class KwIndirmeIlerlemesi : public QWidget
{
    Q_OBJECT
public:
    explicit KwIndirmeIlerlemesi(QWidget *parent = nullptr);

private:
    void yenile();

    QVBoxLayout *m_satirlar;
};
