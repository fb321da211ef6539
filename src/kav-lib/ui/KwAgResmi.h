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

Q_SIGNALS:
    void bitti();

private:
    void goster(const QImage &resim);

    int m_genislik;
    QString m_yedek;
    bool m_yuklendi = false;
};
