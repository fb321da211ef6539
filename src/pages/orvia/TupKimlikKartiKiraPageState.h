#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class BllKampanya;

// The rental screen's rules without its widgets: the rows of the service, their campaign
// prices, the days and prices the user sets and the posting.
class TupKimlikKartiKiraPageState : public QObject
{
    Q_OBJECT
public:
    explicit TupKimlikKartiKiraPageState(QObject *parent = nullptr);

    // Rows of the filter's dates, days to charge at 0, priced by the campaigns; ends approval.
    QCoro::Task<void> tupKiraGetir();
    // An accepted answer's rows: every day count to charge at 0.
    void satirlariAl(QList<QVariantMap> l);
    // The rental campaigns of the service over the rows; none when they cannot be fetched.
    QCoro::Task<void> kampanyaUygula();
    // Campaigns with APPLYTYPE 0 and LINETYPE 1, in order, each over every row in turn.
    static void kampanyaFiyatla(
        QList<QVariantMap> &satirlar, const QList<QVariantMap> &kampanyalar, const BllKampanya &bll);
    static bool kiraKampanyasi(const QVariantMap &k);
    // The price one campaign leaves, before rounding; nothing when its condition is not met
    // or the price is not above 0.
    static std::optional<double> kampanyaFiyati(const QVariantMap &satir, const QVariantMap &kampanya,
        const BllKampanya &bll);

    // The days of every row: payable days, or 0 with `bosalt`; after a question.
    QCoro::Task<void> tumunuDoldurBosal(bool bosalt = false);
    // The same for one customer's rows, without a question.
    void alanDoldurBosal(const QString &cariUnvan, bool bosalt = false);
    // The common price over every row, or with `bosalt` the prices before the last one.
    QCoro::Task<void> tumuneFiyatUygula(bool bosalt = false);
    // Editing mode: keeps the rows with days and price and enters approval; approval
    // mode: posts them, or the posting whose answer was lost, as it went.
    QCoro::Task<void> onayla();

    // One row's cells as typed; the value stored, or nothing when the text is no number.
    QVariant gunYaz(const QString &seriNo, const QString &metin);
    QVariant fiyatYaz(const QString &seriNo, const QString &metin);
    // The row's payable days copied into its days to charge.
    void gunIndir(const QString &seriNo);
    int satirNo(const QString &seriNo) const;

    QList<QVariantMap> satirlar;
    bool onayModu = false;
    // A posting travels: approving again does nothing until its answer.
    bool gonderiliyor = false;
    // The newest load failed: the rows are the last good ones.
    bool yuklemeHatasi = false;
    QDateTime tarih1;
    QDateTime tarih2;
    QString fiyatMetni;

Q_SIGNALS:
    void degisti();

private:
    static QVariant sayi(const QString &metin);
    void dizinKur();
    void gunleriYaz(const std::function<bool(const QVariantMap &)> &hangi, bool bosalt);

    QHash<QString, int> m_dizin; // serial -> row
};
