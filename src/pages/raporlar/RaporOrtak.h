#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class QWidget;

// What the report screens share beside the frame: grouping with sums, and the customer SMS.
namespace RaporOrtak {

// An amount of a row; missing or no number counts 0.
double tutar(const QVariant &v);

// Rows grouped by the text of `anahtar`, in the order each value first occurs: each group
// is its first row with the `toplanacaklar` fields replaced by their sums over the group.
QList<QVariantMap> grupla(
    const QList<QVariantMap> &satirlar, const QString &anahtar, const QStringList &toplanacaklar = {});

// A customer name as the SMS carries it: longer than 60 characters, its first 60 and "...".
QString kisaCariAdi(const QString &ad);

// The placeholders filled in one pass over the text: a value is never read again as a
// placeholder, so a customer called "#Tarih# Ltd" stays as it is.
QString yerlestir(const QString &metin, const QList<QPair<QString, QString>> &degerler);

enum class SmsSonucu { Vazgecildi, SablonYok, TelefonYok, Gonderilemedi, Gonderildi };

struct SmsIstegi
{
    // The key under the company's FIRMA_BILGILERI.
    QString sablonAnahtari;
    qint64 cariId = -1;
    // As the row gives it; cut by kisaCariAdi for #CariAdi#.
    QString cariAdi;
    // The row's own placeholders, beside #CariAdi#.
    QList<QPair<QString, QString>> degerler;
};

// Asks, fills the company template for the customer, sends it and tells the outcome. A
// customer without a phone number gets nothing and the user is warned.
QCoro::Task<SmsSonucu> smsGonder(QPointer<QWidget> baglam, SmsIstegi istek);

} // namespace RaporOrtak
