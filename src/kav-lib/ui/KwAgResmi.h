#pragma once

#include <QLabel>
#include <QUrl>

// A picture from the service, scaled to a width; the stand-in file while it loads and when
// it cannot be had.
class KwAgResmi : public QLabel
{
    Q_OBJECT
public:
    KwAgResmi(const QUrl &adres, int genislik, const QString &yedekResim, QWidget *parent = nullptr);

    bool yuklendi() const { return m_yuklendi; }
    // Shown as a round picture of this side, the middle of the picture filling it; the
    // picture is still fetched at its own width.
    void yuvarlak(int kenar);

Q_SIGNALS:
    void bitti();

private:
    void goster(const QImage &resim);

    int m_genislik;
    int m_kenar = 0;
    QString m_yedek;
    QImage m_resim;
    bool m_yuklendi = false;
};
