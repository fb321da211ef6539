/*
 * Declares the line list of a campaign as a pair: a state that fetches and holds the rows, and a
 * page that draws them and handles the clicks. The campaign id is fixed at construction and goes
 * into each fetch.
 */
#pragma once

#include "KampanyaBack.h"
#include "dinamik_sayfalar/YonetimListeDurumu.h"

#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The lines of one campaign card, without widgets.
class KampanyaDetaylarPageState : public YonetimListeDurumu
{
    Q_OBJECT
public:
    explicit KampanyaDetaylarPageState(qint64 kampanyaId, QObject *parent = nullptr);

    qint64 kampanyaId() const { return m_kampanyaId; }
    // Fetched at every redraw; only the answer of the newest fetch is shown.
    QCoro::Task<void> kampanyaDetaylariGetir();

    QList<QVariantMap> satirlar;

    // Lets the page send a delete itself; it then has to call kampanyaDetaylariGetir to refresh
    // the rows.
    KampanyaBack &back() { return m_back; }

private:
    qint64 m_kampanyaId;
    KampanyaBack m_back;
};

class KampanyaDetaylarPage : public QWidget
{
    Q_OBJECT
public:
    explicit KampanyaDetaylarPage(qint64 kampanyaId, QWidget *parent = nullptr);

    KampanyaDetaylarPageState *durum() const { return m_durum; }
    QCoro::Task<void> kampanyaDetayClick(QVariantMap satir, QString buttonID);
    QCoro::Task<void> kampanyaDetayEkle();

private:
    QCoro::Task<void> duzenle(QVariant satir);
    void ciz();

    KampanyaDetaylarPageState *m_durum;
    QVBoxLayout *m_liste;
};
