#pragma once

#include "ImzaPedi.h"

#include <QVariant>
#include <QWidget>

class QLabel;
class QToolButton;

// The signature page: confirming returns the drawing as a PNG data URL.
class KwDigitalSignature : public QWidget
{
    Q_OBJECT
public:
    explicit KwDigitalSignature(QWidget *parent = nullptr);

    ImzaPedi &pad() { return m_pad; }
    QWidget *padAlani() const { return m_alan; }

    // False (and "No content" shown) when the pad holds no point.
    bool exportImage();
    void yenile();

Q_SIGNALS:
    // The page's result: the data URL, or nothing when closed another way.
    void kapandi(const QVariant &sonuc);

private:
    ImzaPedi m_pad;
    QWidget *m_alan;
    QLabel *m_bildirim;
    QToolButton *m_durdur;
};
