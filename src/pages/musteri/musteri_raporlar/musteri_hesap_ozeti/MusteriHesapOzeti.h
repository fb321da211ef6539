#pragma once

#include "musteri_raporlar/musteri_extre/MusteriExtreVerisi.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QTableWidget;

// How much of a customer's statement falls on each kind of transaction.
class MusteriHesapOzeti : public QWidget
{
    Q_OBJECT
public:
    MusteriHesapOzeti(MusteriExtrePaylasimi extre, QVariantMap cari, QWidget *parent = nullptr);

    struct Ozet
    {
        QList<QVariantMap> satirlar; // TRCODE (text), ISLEM_ADI, BORC_TOPLAM, ALACAK_TOPLAM
        double borc = 0;
        double alacak = 0;
    };
    // Rows with a code above 0, one line per code in the order first met.
    static Ozet ozetHesapla(const QList<QVariantMap> &extreListesi);

    QTableWidget *tablo() const { return m_tablo; }

private:
    QWidget *ekstreListesiGetir();

    MusteriExtrePaylasimi m_extre;
    QVariantMap m_cari;
    QTableWidget *m_tablo = nullptr;
};
