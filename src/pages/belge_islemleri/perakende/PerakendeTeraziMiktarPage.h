#pragma once

#include <QWidget>
#include <optional>

class QLineEdit;

// Asks the weight of a weighed product when the scale gives none. The check answers the
// typed number; leaving the page any other way answers nothing.
class PerakendeTeraziMiktarPage : public QWidget
{
    Q_OBJECT
public:
    explicit PerakendeTeraziMiktarPage(QWidget *parent = nullptr);

    QString miktar = QStringLiteral("1");
    // The quantity text read as a number ("1,5", "1.500,5"), 0 when empty; none for a text
    // that is no number.
    static std::optional<double> oku(const QString &metin);
    // Answers the typed number; a text that is no number is refused and the page stays.
    void onayla();

private:
    QLineEdit *m_alan;
};
