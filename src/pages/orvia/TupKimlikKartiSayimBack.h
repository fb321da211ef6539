#pragma once

#include "KavHttp.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The rules of a cylinder count that the counting screen and its approval share.
class TupKimlikKartiSayimBack
{
public:
    struct Bilgi
    {
        QColor color;
        char16_t icon = 0; // a Material Icons glyph
    };
    // The three groups of a finished count.
    struct Ayrim
    {
        QList<QVariantMap> yeniSatirlar;  // scanned, not recorded at the place
        QList<QVariantMap> stabilSatirlar; // scanned and recorded there
        QList<QVariantMap> eskiTupler;     // recorded there, not scanned
    };

    // {durum: 1 when the card's serial is among the expected rows, else 2; yapilanIslem: 1}.
    static QVariantMap kontrolSonuc(const QVariantMap &kart, const QList<QVariantMap> &beklenenler);
    // The same over a set of the expected serials, for a scan loop.
    static QVariantMap kontrolSonuc(const QVariantMap &kart, const QSet<QString> &beklenenSeriler);
    static QSet<QString> seriler(const QList<QVariantMap> &beklenenler);
    static Bilgi kontrolBilgi(const QVariantMap &satir);
    // Lines by TUP_SAYIM_DURUM (1 stable); expected rows whose SERI_NO no stable line carries.
    static Ayrim ayir(const QList<QVariantMap> &satirlar, const QList<QVariantMap> &beklenenler);

    // A scanned text up to the device's separator character (a carriage return by default).
    static QString taramaMetni(const QString &metin);

    // The cylinders the service records at the place (-1 / -99 for the side not counted);
    // nothing when the call fails, so a failure is never read as an empty place.
    QCoro::Task<std::optional<QList<QVariantMap>>> beklenenTupleriGetir(qint64 musteriId, qint64 depoNr);

private:
    KavHttp m_http;
};
