#pragma once

#include <QObject>

// The state of an administration list fetched again at every redraw, shared by the dynamic
// page and campaign screens: only the answer of the newest fetch is taken, and `durum` says
// whether the list loads, failed or is ready. No widget code.
class YonetimListeDurumu : public QObject
{
    Q_OBJECT
public:
    enum class Durum { Yukleniyor, Hata, Hazir };

    using QObject::QObject;

    Durum durum = Durum::Yukleniyor;

Q_SIGNALS:
    void degisti();

protected:
    // A fetch begins: the list shows it loads. Returns the fetch's number.
    quint64 istekBasla()
    {
        const quint64 istek = ++m_sonIstek;
        durum = Durum::Yukleniyor;
        Q_EMIT degisti();
        return istek;
    }
    // No later fetch has begun since `istek`.
    bool enYeni(quint64 istek) const { return istek == m_sonIstek; }
    // The newest fetch has ended, with a list or without one.
    void istekBitti(bool tamam)
    {
        durum = tamam ? Durum::Hazir : Durum::Hata;
        Q_EMIT degisti();
    }

private:
    quint64 m_sonIstek = 0;
};
