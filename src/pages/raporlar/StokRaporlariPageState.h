#pragma once

#include "KwCell.h"
#include "RaporSayfasiBack.h"
#include "RaporlarBack.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <optional>

class QWidget;

// The detailed stock movement lines of a filter, with their amount and quantity totals. Given a
// salesman it is that salesman's view: no drawer and no profit columns.
class StokRaporlariPageState
{
public:
    struct Argumanlar
    {
        QString aranan;
        std::optional<QDateTime> tarih1;
        std::optional<QDateTime> tarih2;
        std::optional<qint64> satisElemani;
        QList<qint64> satisElemanlari;
        std::optional<qint64> stokId;

        // {aranan, tarih1, tarih2, satisElemani, satisElemanlari, stokId}; the stock list's
        // {aramaMetni, stokId} read the same.
        static Argumanlar haritadan(const QVariantMap &a);
    };

    explicit StokRaporlariPageState(Argumanlar a, QDateTime simdi = QDateTime::currentDateTime());

    QVariantMap filtre;
    QVariantMap secilenUrun;
    QVariantList personeller;
    QList<QVariantMap> satirlar;
    double toplamTutar = 0;
    double toplamMiktar = 0;
    // The quantity summed per unit, in the order the units first appear: boxes and pieces
    // are never added into one figure.
    QList<QPair<QString, double>> birimMiktarlari;
    const bool satisElemaniGorunumu;

    // True when this run's rows were taken; a failed run or one overtaken by a newer run
    // changes nothing.
    QCoro::Task<bool> raporGetir();
    bool hata = false; // the last run that ended was refused
    QString hataNedeni; // the service's text of the last refused run
    void toplamBilgisiGetir();
    // The product picker, then the query whatever it gave.
    QCoro::Task<bool> stokKartiSec(QWidget *baglam);
    void personelleriGetir();
    // The search bar's Enter: the text, then the query.
    QCoro::Task<bool> ara(QString metin);
    // A date field's value; typed text that is no date keeps the date held.
    void tarihDegisti(const QString &anahtar, const QVariant &deger);
    // The special-code picker; a chosen code goes into SPECODE1 (true).
    QCoro::Task<bool> ozelKodSec(QWidget *baglam);

    static QVariantMap urunYok();
    static KwCells sutunlar(bool karSutunlari);
    // A built cell's value: divided by TRRATE when the rate is above 1.
    static double kurluDeger(const QVariantMap &satir, const QString &kaynak);
    // Writes the three built texts into every row, so search, sort and export see them all.
    static void hucreleriDoldur(QList<QVariantMap> &satirlar);
    struct Islenmis
    {
        QList<QVariantMap> satirlar;
        double toplamTutar = 0;
        double toplamMiktar = 0;
        QList<QPair<QString, double>> birimMiktarlari;
    };
    static QList<QPair<QString, double>> birimlereGore(const QList<QVariantMap> &satirlar);
    // The footer's quantity: the plain sum for one unit, else each unit's sum with its name.
    static QString miktarMetni(const QList<QPair<QString, double>> &birimler);
    // The rows of an answer with their built texts and totals; runs off the UI thread.
    static Islenmis cevapIsle(QList<QVariantMap> satirlar);
    // The same from the answer's payload, none when it holds no row list. Runs off the UI
    // thread, where the payload's copy of the rows ends too.
    static std::optional<Islenmis> yukuIsle(QVariant yuk);

    RaporlarBack back;

private:
    RaporSirasi m_sira;
};
