#pragma once

#include "KavHttp.h"

#include <QDateTime>
#include <QList>
#include <QUrl>
#include <QVariantMap>
#include <qcoro/qcorotask.h>
#include <utility>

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

    // The detail page's information tiles, in order: {deger, aciklama}; an empty value is
    // shown as "- - -". `odemePlani` holds CODE and DEFINITION_.
    static QList<std::pair<QString, QString>> bilgiSatirlari(const QVariantMap &cari, const QVariantMap &odemePlani);
    // The payment plan of PAYMENTREF among the plans; "--" and "--" when none matches.
    static QVariantMap odemePlaniBul(const QVariantList &planlar, const QVariant &paymentRef);
    // A customer's default picture is named "v.jpg", in any letter case.
    static bool varsayilanResimMi(const QString &ad);
    // The visit filter of the detail page: the last 365 days, all kinds, open and pending.
    static QVariantMap ziyaretFiltresi(const QDateTime &simdi);
    // True when the file decodes as a picture.
    static bool resimDosyasiMi(const QString &yol);
    // Turns a camera picture upright by its orientation record and writes it back as JPEG
    // at quality 100; false when it does not decode or cannot be written.
    static bool kameraResminiDuzelt(const QString &yol);

private:
    KavHttp m_http;
};
