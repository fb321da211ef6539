#pragma once

#include "BllLog.h"
#include "IslemSonucu.h"
#include "Static.h"

#include <QList>
#include <QObject>
#include <QVariantMap>
#include <optional>

// A fetched list, or none; the answer tells why there is none.
struct YonetimListeCevabi
{
    std::optional<QList<QVariantMap>> satirlar;
    IslemSonucu cevap;
};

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
    // The service's text of the newest failed fetch ("" when it sent none).
    QString hataNedeni;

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
    // The newest fetch has ended, with a list or without one; a failure of the list `ne` is
    // written into the error log once, with its reason.
    void istekBitti(const YonetimListeCevabi &c, const QString &ne)
    {
        durum = c.satirlar ? Durum::Hazir : Durum::Hata;
        hataNedeni.clear();
        if (!c.satirlar) {
            hataNedeni = c.cevap.mesaj().trimmed();
            if (hataNedeni.isEmpty() && c.cevap.ulasilamadi)
                hataNedeni = Static::getLangData(QStringLiteral("servise_baglanilamadi"));
            BllLog::logError(ne + QStringLiteral(": ") + Static::getLangData(QStringLiteral("Liste yüklenemedi."))
                + (hataNedeni.isEmpty() ? QString() : QLatin1Char(' ') + hataNedeni));
        }
        Q_EMIT degisti();
    }

private:
    quint64 m_sonIstek = 0;
};
