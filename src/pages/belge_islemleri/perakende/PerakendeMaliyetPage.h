#pragma once

#include "KavHttp.h"
#include "M_ORDER_LINE.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The cost view of the open sale: each line's sales amount against the item's last
// purchase price, fetched once when the view opens.
class PerakendeMaliyetPage : public QWidget
{
    Q_OBJECT
public:
    explicit PerakendeMaliyetPage(QList<M_ORDER_LINE> satirlar, QWidget *parent = nullptr);
    // {satirlar}: M_ORDER_LINE maps.
    static QWidget *argumanlardan(const QVariantMap &a);

    // The cost row of a line and its last purchase price.
    static QVariantMap maliyetSatiri(const M_ORDER_LINE &satir, double sonAlisFiyati);
    QList<QVariantMap> maliyetler;
    // The newest load stopped at a call that failed; the rows of the one before are kept.
    bool yuklemeHatasi = false;
    QCoro::Task<void> yukle();

Q_SIGNALS:
    void yuklendi();

private:
    void ciz();

    QList<M_ORDER_LINE> m_satirlar;
    QVBoxLayout *m_liste = nullptr;
    KavHttp m_http;
};
