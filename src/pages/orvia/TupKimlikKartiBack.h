#pragma once

#include "IslemSonucu.h"
#include "KavHttp.h"

#include <QList>
#include <QVariantMap>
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
    QCoro::Task<qint64> tupGazKullanimEkleGuncelle(QList<QVariantMap> satirlar);

    // The ADR data of a gas item, the answer's SonucJSON as it comes.
    QCoro::Task<QVariant> tupGazAdrBilgileriGetir(qint64 stokId);
    // The result code, 99 when the answer has none.
    QCoro::Task<qint64> tupGazAdrBilgiEkleGuncelle(QVariantMap adr, qint64 stokId);

    // The inspection rows of one lifecycle entry; empty when the call fails.
    QCoro::Task<QList<QVariantMap>> tupMuayeneDegerleriGetir(qint64 tydId);

private:
    KavHttp m_http;
};
