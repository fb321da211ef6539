#pragma once

#include "KwDialogs.h"
#include "SevkIslemleriBack.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

// One ERP stock slip shown as the ERP holds it, approved with one action: the slip's state
// moves one step (kind 1 converts the dispatch note into an invoice). Nothing is stored.
class KontrolluOnayStokFisPageState : public QObject
{
    Q_OBJECT
public:
    // tur: 1 dispatch note to invoice, 4 transfer check.
    KontrolluOnayStokFisPageState(QVariantMap fis, qint64 tur, QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    const QVariantMap fis;
    const qint64 tur;
    QList<QVariantMap> satirlar;
    // The lines could not be read.
    bool hata = false;

    QCoro::Task<void> fisDetaylariGetir();
    // (AMOUNT × PRICE − LINENET) × 100 ÷ (AMOUNT × PRICE); 0 when AMOUNT × PRICE is 0.
    static double indirimYuzdesi(const QVariantMap &satir);
    // The label keys with their amounts, from the slip row.
    QList<QPair<QString, double>> toplamlar() const;
    // The approval; a second start while one runs does nothing.
    QCoro::Task<void> kaydet();
    bool kaydediliyor() const { return m_kaydediliyor; }

Q_SIGNALS:
    void degisti();
    void kapat();

private:
    SevkIslemleriBack m_sevk;
    KwDialogs m_dialogs;
    bool m_kaydediliyor = false;
};
