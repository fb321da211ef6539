#pragma once

#include "BllCariKart.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class CariIslemMenusu;
class QWidget;

// The filter values of the customer search, as the list's drawer holds them.
struct MusteriAramaFiltresi
{
    QString sehir;
    QString ozelKod;
    QString yetkiKod;
    QString ozelKod2;
    QString ozelKod3;
    QString ozelKod4;
    QString ozelKod5;
    qint64 operatorId = 0; // ID of an ESITLIK_TURLERI entry
    std::optional<qint64> statu;
    std::optional<double> bakiye;
    QString ilce;
};

// The customer list's logic: the search, the row actions, the customer action menu and the
// document, collection and payment flows with their card-type, overdue-debt and location
// checks. Other screens make their own instance to show the same menu.
class MusteriListeBack : public QObject
{
    Q_OBJECT
public:
    explicit MusteriListeBack(QObject *parent = nullptr);

    QList<QVariantMap> musteriAra(const QString &aranan, const MusteriAramaFiltresi &filtre) const;
    // The filter part of the search, in the order the conditions are joined.
    static QList<CariAramaKosulu> aramaKosullari(const MusteriAramaFiltresi &filtre);

    // Action entries {color, icon, label, text, buttonID[, dynPageID]}.
    QVariantList endActionListAyarla() const; // quotation, order, dispatch note, invoice
    QVariantList startActionListAyarla() const; // report, collection, payment
    // Every line of the action menu, in order; dynamic pages read afresh.
    QVariantList menuGirdileri() const;

    // Shows the action menu and carries out the choice. With sayfa 3 (the document-copy
    // picker) it completes with the chosen document kind instead of opening anything.
    QCoro::Task<QVariant> cariClick(QWidget *context, QVariantMap cari, int sayfa = 0);

    // True when document entry was opened (and closed again), false when a check stopped it.
    QCoro::Task<bool> faturaSiparisIrsaliyePage(QWidget *context, QVariantMap cari, int belgeTuru);
    // The checks every road into document entry runs: card type against the direction
    // (yon 1 sales, 2 purchase), overdue debt, location. The card as stored now when the
    // entry may open; none after the refusal was shown.
    QCoro::Task<std::optional<QVariantMap>> belgeGirisKontrol(
        QWidget *context, QVariantMap cari, int belgeTuru, qint64 yon);
    // yon: 1 collection, 2 payment.
    QCoro::Task<void> tahsilatOdemePage(QWidget *context, int yon, QVariantMap cari);
    // Empty when the operation may go on, otherwise the refusal to show.
    QString cariKonumyetkiKontrol(int modul, const QVariantMap &cari) const;

    QCoro::Task<void> musteriDetayPage(QVariantMap cari, QWidget *context, int tab = 0);
    QCoro::Task<void> musteriRaporlarPage(QWidget *context, QVariantMap cari);

    // The card-type refusal shown before anything is read.
    static QString kartTipiUyarisi();

private:
    QCoro::Task<bool> girdiCalistir(QWidget *context, CariIslemMenusu *menu, QVariantMap cari, QVariantMap girdi);
    void dinamikSayfaAc(QWidget *context, const QVariantMap &cari, const QVariant &dynPageID) const;

    BllCariKart m_cariKart;
};
