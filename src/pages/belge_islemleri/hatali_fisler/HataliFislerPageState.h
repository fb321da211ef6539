/*
 * Declares the model for two row lists, documents and collections: each has its own search text
 * and listing method, a page reads the rows through const references, and degisti() is the signal
 * to listen to.
 */
#pragma once

#include "BllViewSiparisBaslik.h"
#include "BllViewTahsilat.h"
#include "belge_listesi_tahsilat/BelgeListesiTahsilatBack.h"

#include <QObject>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class QWidget;

// The documents and collections the ERP did not take (send state set, neither 0 nor 1).
class HataliFislerPageState : public QObject
{
    Q_OBJECT
public:
    explicit HataliFislerPageState(QObject *parent = nullptr);

    QString belgeArama;
    QString tahsilatArama;
    // Hands out the member itself, so a caller that keeps rows across a change of the list needs
    // its own copy.
    const QList<QVariantMap> &belgeler() const { return m_belgeler; }
    const QList<QVariantMap> &tahsilatlar() const { return m_tahsilatlar; }

    void hataliFisListesi();
    void hataliTahsilatListesi();
    static QString belgeKosulu(const QString &aranan, QVariantList &degerler);
    static QString tahsilatKosulu(const QString &aranan, QVariantList &degerler);

    // The row comes by value because the coroutine may outlive the caller's map.
    QCoro::Task<void> belgeAc(QWidget *context, QVariantMap satir);
    QCoro::Task<void> tahsilatGuncelle(QWidget *context, QVariantMap duzenlenen);
    QCoro::Task<void> tahsilatSil(QWidget *context, QVariantMap satir);
    QCoro::Task<void> yeniNumara(QWidget *context, QVariantMap satir);

Q_SIGNALS:
    void degisti();

private:
    BllViewSiparisBaslik m_view;
    BllViewTahsilat m_tahsilatView;
    BelgeListesiTahsilatBack m_tahsilat;
    QList<QVariantMap> m_belgeler;
    QList<QVariantMap> m_tahsilatlar;
};
