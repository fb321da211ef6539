#pragma once

#include "DinamikSayfaBack.h"
#include "YonetimListeDurumu.h"

#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class KwListeCercevesi;
class KwSearchBar;
class QVBoxLayout;

// The dynamic pages on the service filtered by the search text, without widgets.
class DinamikSayfalarPageState : public YonetimListeDurumu
{
    Q_OBJECT
public:
    explicit DinamikSayfalarPageState(QObject *parent = nullptr);

    // Fetched at every build; only the answer of the newest fetch is shown.
    QCoro::Task<void> dinamikSayfaListesiGetir();
    // Pages whose PAGE_NAME holds the text, both lower-cased by the general Unicode rules.
    static QList<QVariantMap> filtrele(const QList<QVariantMap> &sayfalar, const QString &aranan);

    QString aranan;
    QList<QVariantMap> sayfalar;

    DinamikSayfaBack &back() { return m_back; }

private:
    DinamikSayfaBack m_back;
};

class DinamikSayfalarPage : public QWidget
{
    Q_OBJECT
public:
    explicit DinamikSayfalarPage(QWidget *parent = nullptr);

    DinamikSayfalarPageState *durum() const { return m_durum; }
    QCoro::Task<void> dinamikSayfaClick(QVariantMap satir, QString buttonID);
    // The editor in a modal, a new page with no row; the list is fetched however it closes.
    QCoro::Task<void> duzenle(QVariant satir);

private:
    void yenile();
    void ciz();

    DinamikSayfalarPageState *m_durum;
    KwListeCercevesi *m_cerceve;
    KwSearchBar *m_arama;
    QVBoxLayout *m_liste;
};
