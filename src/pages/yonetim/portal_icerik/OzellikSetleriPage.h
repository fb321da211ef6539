#pragma once

#include "KavHttp.h"

#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The ERP's property sets, to pick one for a category; without widgets.
class OzellikSetleriPageState : public QObject
{
    Q_OBJECT
public:
    explicit OzellikSetleriPageState(QObject *parent = nullptr);

    QCoro::Task<void> ozellikSetleriMetod();
    // What the page closes with: {"ozellikSeti": row}.
    static QVariantMap ozellikSec(const QVariantMap &satir);

    QList<QVariantMap> satirlar;

Q_SIGNALS:
    void degisti();

private:
    KavHttp m_http;
};

class OzellikSetleriPage : public QWidget
{
    Q_OBJECT
public:
    explicit OzellikSetleriPage(QWidget *parent = nullptr);

    OzellikSetleriPageState *durum() const { return m_durum; }

private:
    void ciz();

    OzellikSetleriPageState *m_durum;
    QVBoxLayout *m_liste;
};
