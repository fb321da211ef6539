#pragma once

#include "KavHttp.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The portal's announcements on the service, without widgets.
class DuyuruHaberYonetimPageState : public QObject
{
    Q_OBJECT
public:
    enum class Durum { Yukleniyor, Hazir, Hata };

    explicit DuyuruHaberYonetimPageState(QObject *parent = nullptr);

    // The fixed filter of the list, its 18 keys in the service's order.
    static QByteArray listeFiltresi(const QDateTime &simdi);

    QCoro::Task<void> duyurulariGetirMetod();
    // Reports the outcome; reloads the list after a delete the service took.
    QCoro::Task<void> duyuruSilMetod(qint64 id);

    Durum durum = Durum::Yukleniyor;
    QList<QVariantMap> satirlar;
    // The service's text of the last failed load; "" when it sent none.
    QString hataNedeni;

Q_SIGNALS:
    void degisti();

private:
    KavHttp m_http;
    quint64 m_sonIstek = 0;
};

class DuyuruHaberYonetimPage : public QWidget
{
    Q_OBJECT
public:
    explicit DuyuruHaberYonetimPage(QWidget *parent = nullptr);

    DuyuruHaberYonetimPageState *durum() const { return m_durum; }
    // Opens the editor for the id (-1 a new one) and reloads the list however it closed.
    QCoro::Task<void> duyuruEkleMetod(qint64 duyuruId = -1);

private:
    void ciz();

    DuyuruHaberYonetimPageState *m_durum;
    QVBoxLayout *m_liste;
};
