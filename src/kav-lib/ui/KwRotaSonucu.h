#pragma once

#include <QObject>
#include <QVariant>

// Carries the result of one route to whoever awaits it.
class KwRotaSonucu : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void bitir(const QVariant &sonuc)
    {
        if (m_bitti)
            return;
        m_bitti = true;
        Q_EMIT bitti(sonuc);
    }

Q_SIGNALS:
    void bitti(const QVariant &sonuc);

private:
    bool m_bitti = false;
};
