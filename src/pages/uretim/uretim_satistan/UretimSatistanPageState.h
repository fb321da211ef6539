#pragma once

#include "KwListeParcalari.h"
#include "UretimBack.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

// One production order made from a sold product and one of its recipes.
struct SatisUretimEmri
{
    double miktar = 0; // MIKTAR × UINFO2 ÷ UINFO1
    qint64 receteRef = -1; // BOMREF
    QString ad; // the product, and the recipe when it has a name
};

// What was sold on one day, with the recipes of each product: the picked recipes are
// produced one after another with the sold quantity in each recipe's unit. No widget code.
class UretimSatistanPageState : public QObject
{
    Q_OBJECT
public:
    explicit UretimSatistanPageState(QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    // aranan, tarih (the chosen day at midnight)
    QVariantMap filtre;
    // Sold rows with SELECTED on each row and on each recipe of RECETE_BASLIK.
    QList<QVariantMap> satirlar;
    bool tumunuSecili = false;
    // The names of the last run's orders that were not made (refused, or a recipe without
    // a unit factor).
    QStringList yapilamayanlar;

    void initState();
    QCoro::Task<void> satisReceteleriGetir();
    QCoro::Task<void> ara(QString metin);
    QCoro::Task<void> tarihSec();

    void satirSec(int satir, bool secili);
    void receteSec(int satir, int recete, bool secili);
    void tumunuSec();
    // The quantity field's value; the field refuses junk, 0 and negatives.
    void miktarDegistir(int satir, double miktar);

    // The orders of the marked recipes in list order; those that cannot be made (UINFO1 0)
    // go to gecersizler by name.
    static QList<SatisUretimEmri> emirler(const QList<QVariantMap> &satirlar, QStringList *gecersizler = nullptr);
    static QString hataMetni(const QStringList &adlar);

    QCoro::Task<void> kaydet();

Q_SIGNALS:
    void degisti();

private:
    bool m_calisiyor = false;
    UretimBack m_back;
    KwListeParcalari::YuklemeSirasi m_yuklemeler;
};
