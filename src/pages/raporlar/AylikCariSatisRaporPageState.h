#pragma once

#include "KavHttp.h"
#include "KwCell.h"
#include "KwDialogs.h"

#include <QList>
#include <QPair>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

// Each customer's sales of one year by month, as the service computes them.
class AylikCariSatisRaporPageState
{
public:
    AylikCariSatisRaporPageState();

    enum class Sonuc { Eskimis, Hata, Tamam };

    int yil;
    // The year of the rows shown: a failed step goes back to it.
    int gosterilenYil;
    QString aranan;
    QString hataNedeni; // the service's text of the last failed run
    QList<QVariantMap> satirlar;
    KwCells sutunlar;

    // Display name (ADI) and row key (KODU) of each month.
    static const QList<QPair<QString, QString>> &aylar();
    void alanDoldur();
    // Only the latest request's answer is applied; an older one ends as Eskimis. A failure
    // warns and puts the year back to the one shown.
    QCoro::Task<Sonuc> raporGetir();
    // The year changes at once; the page redraws it before the answer.
    void yilAdimi(int adim) { yil += adim; }

    KavHttp http;
    KwDialogs dialogs;

private:
    quint64 m_sonIstek = 0;
};
