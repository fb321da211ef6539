#pragma once

#include <QWidget>

class QLineEdit;

// Asks the weight of a weighed product when the scale gives none. The check answers the
// typed number; leaving the page any other way answers nothing.
class PerakendeTeraziMiktarPage : public QWidget
{
    Q_OBJECT
public:
    explicit PerakendeTeraziMiktarPage(QWidget *parent = nullptr);

    QString miktar = QStringLiteral("1");
    // The quantity text read as a number (comma as decimal point); 0 when none.
    static double oku(const QString &metin);
    void onayla();

private:
    QLineEdit *m_alan;
};
