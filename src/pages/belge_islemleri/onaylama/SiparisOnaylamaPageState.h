#pragma once

#include "SiparisOnaylamaBack.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class QWidget;

// The order approval list: its filter, the ERP's orders and the decisions taken from a row.
class SiparisOnaylamaPageState : public QObject
{
    Q_OBJECT
public:
    explicit SiparisOnaylamaPageState(QObject *parent = nullptr);

    SiparisOnaylamaBack::Filtre filtre;
    SiparisOnaylamaBack &back() { return m_back; }
    const QList<QVariantMap> &satirlar() const { return m_satirlar; }
    // The newest load failed: the rows shown are the last ones had.
    bool yuklenemedi() const { return m_yuklenemedi; }
    // The service's text for that failure, when it sent one.
    const QString &hataNedeni() const { return m_hataNedeni; }

    QCoro::Task<void> sistemSiparisListesiMetod();
    QCoro::Task<void> aramaGonder(QString aranan);
    QCoro::Task<void> filtreAc(QWidget *context, QString iconId);
    QCoro::Task<void> onayRetIslemi(QWidget *context, int karar, QVariantMap satir);
    // The order's detail with cost and profit; the list reloads when it closes.
    QCoro::Task<void> sistemSiparisleriPage(QWidget *context, QVariantMap satir);

    // The lines under the customer: salesman and warehouse, number, date and, for an
    // order handed on, who has it.
    static QStringList altSatirlar(const QVariantMap &satir);
    static QColor renk(const QVariantMap &satir);

Q_SIGNALS:
    void degisti();

private:
    SiparisOnaylamaBack m_back;
    QList<QVariantMap> m_satirlar;
    int m_istek = 0;
    bool m_yuklenemedi = false;
    QString m_hataNedeni;
};
