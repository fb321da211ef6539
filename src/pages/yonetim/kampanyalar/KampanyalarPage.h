#pragma once

#include "KampanyaBack.h"
#include "dinamik_sayfalar/YonetimListeDurumu.h"

#include <QList>
#include <functional>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class KwSearchBar;
class QHBoxLayout;
class QVBoxLayout;

// The campaign cards on the service filtered by the search text, without widgets.
class KampanyalarPageState : public YonetimListeDurumu
{
    Q_OBJECT
public:
    explicit KampanyalarPageState(QObject *parent = nullptr);

    // Fetched at every redraw; only the answer of the newest fetch is shown.
    QCoro::Task<void> kampanyaListesiGetir();
    // Cards whose lower-cased NAME, else CODE, holds the text, in the service's order.
    static QList<QVariantMap> filtrele(const QList<QVariantMap> &kartlar, const QString &aranan);
    // "dd.MM.yyyy - dd.MM.yyyy" of BEGDATE and ENDDATE.
    static QString altBaslik(const QVariantMap &kart);
    // The text of the search field: lower-cased when a search is submitted.
    void aramaGonder(const QString &metin);

    QString aranan;
    QList<QVariantMap> kartlar;

    KampanyaBack &back() { return m_back; }

private:
    KampanyaBack m_back;
};

class KampanyalarPage : public QWidget
{
    Q_OBJECT
public:
    explicit KampanyalarPage(QWidget *parent = nullptr);

    KampanyalarPageState *durum() const { return m_durum; }
    QCoro::Task<void> kampanyaClick(QVariantMap satir, QString buttonID);
    QCoro::Task<void> kampanyaOlustur();
    // A mouse does not slide: a row's actions stand on it as well, each named by its buttonID.
    static void eylemDugmeleri(QHBoxLayout *satir, const QList<KwSlidableListView::Eylem> &eylemler,
        QObject *baglam, std::function<void(QString)> tiklandi);

private:
    void yenile();
    void ciz();
    QCoro::Task<void> duzenle(QVariant satir);

    KampanyalarPageState *m_durum;
    KwSearchBar *m_arama;
    QVBoxLayout *m_liste;
};
