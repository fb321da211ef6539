#pragma once

#include "KavHttp.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

// What the material movements page asks the service for and how it shows a row: kind 5
// the items with their dated movement lines, kind 6 each item's amount per month.
class MusteriMalzemeHareketDokumuBack
{
public:
    MusteriMalzemeHareketDokumuBack(QVariantMap cari, int tur);

    const QVariantMap &cari() const { return m_cari; }
    int tur() const { return m_tur; }
    // The last year up to the page's creation; fixed for the page's life.
    const QDateTime &tarih1() const { return m_tarih1; }
    const QDateTime &tarih2() const { return m_tarih2; }
    const QVariantList &satirlar() const { return m_satirlar; }

    KavHttp::Form istekAlanlari(const QString &aranan) const;
    // Replaces the rows with the answer; an answer without a list keeps them.
    QCoro::Task<bool> malzemeHareketDokumuGetir(QString aranan);

    // Kind 5: "NAME  (quantity - unit)  (value)".
    static QString satirBasligi(const QVariantMap &satir);
    static QStringList detayBasliklari();
    static QStringList detayHucreleri(const QVariantMap &hareket);
    // Kind 6.
    static QStringList aylikBasliklar();
    static QStringList aylikHucreler(const QVariantMap &satir);

private:
    QVariantMap m_cari;
    int m_tur;
    QDateTime m_tarih1;
    QDateTime m_tarih2;
    QVariantList m_satirlar;
    KavHttp m_http;
};
