#pragma once

#include "CrmBack.h"

#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QTabWidget;
class QVBoxLayout;
class KwSearchBar;

// The filters of the visit list, the users offered, and the rows that an export takes.
class ZiyaretlerPageState : public QObject
{
    Q_OBJECT
public:
    explicit ZiyaretlerPageState(const QDateTime &simdi = QDateTime::currentDateTime(), QObject *parent = nullptr);

    // An administrator is offered every user; anyone else himself and his subordinates.
    void kullanicilariGetir();
    // What the list view of a tab shows; the tab's types are [tur].
    CrmBack::ListeIstegi listeIstegi(qint64 tur) const;
    // Refreshes the export rows with the visits of the type; a failed read keeps them.
    QCoro::Task<void> crmKayitlariGetirMetod(qint64 tur);
    QCoro::Task<QString> exceleAktar();
    QCoro::Task<void> pdfYazdir();

    // A text that is not a date leaves the filter as it was.
    void tarihSecildi(const QString &alan, const QVariant &deger);
    void durumlarSecildi(const QVariantList &durumlar);
    void kullanicilarSecildi(const QVariantList &kullanicilar);

    QVariantMap filtre;
    QVariantList secilenKullanicilar;
    QVariantList kullanicilar;
    QString aranan;
    QList<QVariantMap> disaAktarim;

    static QList<qint64> sayilar(const QVariant &liste);

Q_SIGNALS:
    void degisti();

private:
    CrmBack m_crm;
    int m_okuma = 0;
};

// The visits in three tabs, one per visit type, with search, filters and exports.
class ZiyaretlerPage : public QWidget
{
    Q_OBJECT
public:
    explicit ZiyaretlerPage(QWidget *parent = nullptr);

    ZiyaretlerPageState *durum() const { return m_durum; }
    QTabWidget *sekmeler() const { return m_sekmeler; }
    // The type of the tab shown: 1, 2 or 3.
    qint64 gecerliTur() const;
    QCoro::Task<void> filtreAc();
    QCoro::Task<void> yeniZiyaret();

    // Reads the shown tab's visits again.
    void yenile();

private:
    ZiyaretlerPageState *m_durum;
    QTabWidget *m_sekmeler;
    QList<KwSearchBar *> m_aramalar;
    QList<QVBoxLayout *> m_icerikler;
};
