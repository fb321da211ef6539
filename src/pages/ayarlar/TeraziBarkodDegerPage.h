#pragma once

#include <QWidget>

class QLineEdit;
class QVBoxLayout;

// The scale-barcode prefixes with the divisor of their quantity field.
class TeraziBarkodDegerPage : public QWidget
{
    Q_OBJECT
public:
    explicit TeraziBarkodDegerPage(QWidget *parent = nullptr);

    void ekle();
    void sil(int sira);
    void yenidenCiz();

private:
    QLineEdit *m_bolum = nullptr;
    QLineEdit *m_deger = nullptr;
    QVBoxLayout *m_satirlar = nullptr;
};
