#pragma once

#include "KavHttp.h"
#include "RaporOrtak.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>

// Debit and credit per customer, split into amounts past due and not yet due, with a
// totals row; the page asks the web service itself.
class VadeRaporlariPageState
{
public:
    explicit VadeRaporlariPageState(bool smsModu) : smsModu(smsModu) { }

    static const QStringList &tutarAnahtarlari();

    bool smsModu;
    QList<QVariantMap> satirlar;

    // Replaces the rows (the service's totals rows summed and left out, "Toplamlar" last);
    // false, with nothing changed, when the answer carries no list.
    QCoro::Task<bool> vadeRaporuGetir(QString aranan);
    QString hataNedeni; // the service's text of the last refused run
    static KavHttp::Form istek(const QString &aranan);
    static QList<QVariantMap> toplamlarla(const QList<QVariantMap> &cevap);
    // Whole days, cut toward zero, from `simdi` to the dd.MM.yyyy date at 00:00; 0 when it
    // does not read.
    static qint64 gecenGun(const QString &ortalamaVade, const QDateTime &simdi);
    static bool toplamSatiri(const QVariantMap &satir);
    static RaporOrtak::SmsIstegi smsIstegi(const QVariantMap &satir);

private:
    KavHttp m_http;
};
