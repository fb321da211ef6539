#pragma once

#include <QWidget>

class KwSayiAlani;

// Asks the weight of a weighed product when the scale gives none. The check answers the
// weight in the field; leaving the page any other way answers nothing.
class PerakendeTeraziMiktarPage : public QWidget
{
    Q_OBJECT
public:
    explicit PerakendeTeraziMiktarPage(QWidget *parent = nullptr);

    // Answers the weight the field holds: a text it refused (junk, an emptied field, 0)
    // leaves the last good one.
    void onayla();

private:
    KwSayiAlani *m_alan;
};
