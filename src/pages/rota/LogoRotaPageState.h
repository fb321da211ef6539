#pragma once

#include "RotaBack.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QWidget>

// The ERP route page's state: the viewed moment, the sort kind and the route of that day.
class LogoRotaPageState : public QObject
{
    Q_OBJECT
public:
    explicit LogoRotaPageState(QWidget *context, QObject *parent = nullptr);

    RotaBack *rotaBack;
    QDateTime gorulen;
    qint64 siralama;
    QList<QVariantMap> rotaListesi;
    // The day's customers were read once: an empty list is then a day without customers.
    bool okundu = false;

    QCoro::Task<void> rotaGetir();
    void ilkSiralama();
    void setSiralama(std::optional<qint64> value = std::nullopt);
    QCoro::Task<void> tarihArttirAzalt(int gun);

    // Sorts by a kind of the customer list's sort choices; kinds 0 and below leave the order.
    static void turuneGoreSirala(QList<QVariantMap> &l, qint64 tur);
    // Ascending by a column's text in character-code order; a missing value reads "null".
    static void kolonaGoreSirala(QList<QVariantMap> &l, const QString &kolon);

Q_SIGNALS:
    void degisti();

private:
    QPointer<QWidget> m_context;
    int m_istekNo = 0;
};
