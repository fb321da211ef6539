#pragma once

#include <QLabel>

// A label that keeps its whole text but draws at most a given number of lines, the last
// one cut with an ellipsis.
class KwEtiket : public QLabel
{
    Q_OBJECT
public:
    explicit KwEtiket(const QString &metin = {}, int enFazlaSatir = 1, QWidget *parent = nullptr);

    int enFazlaSatir() const { return m_satir; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int m_satir;
};
