#pragma once

#include "IslemSonucu.h"
#include "KavHttp.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The card service calls the cylinder card screens share.
class TupKimlikKartiBack
{
public:
    // 1 stored (the stored card in SonucJSON), 2 serial number in use, 99 no answer.
    QCoro::Task<IslemSonucu> tupKimlikKartiEkleGuncelle(QVariantMap kart);
    QCoro::Task<IslemSonucu> tupKimlikKartiSil(qint64 tkkId);

    // The usage rows of a cylinder type; empty when the call fails.
    QCoro::Task<QList<QVariantMap>> tupGazKullanimGetir(qint64 tupStokId);
    // The result codes, 99 when the answer has none.
    QCoro::Task<qint64> tupGazKullanimSil(QVariantMap satir);
    QCoro::Task<IslemSonucu> tupGazKullanimEkleGuncelle(QList<QVariantMap> satirlar);

    // The ADR data of a gas item, the answer's SonucJSON as it comes.
    QCoro::Task<QVariant> tupGazAdrBilgileriGetir(qint64 stokId);
    // The result code, 99 when the answer has none.
    QCoro::Task<IslemSonucu> tupGazAdrBilgiEkleGuncelle(QVariantMap adr, qint64 stokId);

    // The inspection rows of one lifecycle entry; empty when the call fails.
    QCoro::Task<QList<QVariantMap>> tupMuayeneDegerleriGetir(qint64 tydId);

    // Conversion ("/TupDonusumIslemi") or owner change ("/TupSahibiDegistir") of the cards;
    // the one id goes under both keys. The result code, 99 when the answer has none.
    QCoro::Task<qint64> tupDonusumDegisimIslemi(
        QList<QVariantMap> kartlar, qint64 id, QString yolEki, bool showLoading = false);
    // The rental rows of the dates, serial by serial; nothing when the answer holds no list.
    QCoro::Task<std::optional<QList<QVariantMap>>> tupKiralariGetir(QDateTime tarih1, QDateTime tarih2);
    // The bundle member cards; nothing when the answer holds no list.
    QCoro::Task<std::optional<QList<QVariantMap>>> mtpListesiGetir(QString aranan);

    // A list answer's rows, or nothing when SonucJSON is no list.
    static std::optional<QList<QVariantMap>> satirlar(const IslemSonucu &c);

private:
    KavHttp m_http;
};
