#pragma once

#include "KavHttp.h"

#include <QList>
#include <QUrl>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

// What the customer pages share: a customer's stored location, the maps application at a
// customer, and the customer's row of the risk report. Each page makes its own.
class MusteriDetayBack
{
public:
    // [latitude, longitude] of CLCARD_LOCATION ("lat#lon"); empty when there is none.
    static QList<double> cariKoordinatGetir(const QVariantMap &cari);
    // ADDR1, ADDR2, TOWN and CITY joined by single spaces, a missing one as "".
    static QString adresMetni(const QVariantMap &cari);
    // The maps link for the coordinates or, without them, for the address; empty when the
    // customer has neither or the installation names no maps service.
    static QUrl haritaBaglantisi(const QList<double> &koordinatlar, const QVariantMap &cari);

    // Opens the maps application; the link that was handed over, empty when none was.
    QCoro::Task<QUrl> konumaGit(QList<double> koordinatlar, QVariantMap cari);

    // The first row of the customer's risk report; empty when there is none or the call failed.
    QCoro::Task<QVariantMap> riskBilgileriGetir(qint64 cariRef);

private:
    KavHttp m_http;
};
