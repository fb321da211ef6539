#pragma once

#include "KavTarih.h"
#include "KwCell.h"
#include "RaporSayfasiBack.h"
#include "RaporlarBack.h"

#include <QString>

// Unsold (tur 0) or best-selling (tur 1) products of a date range.
class MalzemeRaporlariPageState
{
public:
    explicit MalzemeRaporlariPageState(int tur, KavTarih simdi = KavTarih::simdi());

    const int tur;
    QString baslik;
    // tarih1, tarih2 and aranan; aranan is kept but not sent.
    KavTarih tarih1;
    KavTarih tarih2;
    QString aranan;
    bool toplamAlanlariGoster = false;
    QList<QVariantMap> satirlar;

    // The form's dates, in the service's date-time text.
    QVariantMap filtre() const;
    // True when this run's answer was taken: no payload empties the rows, a failed call keeps them.
    QCoro::Task<bool> malzemeRaporuGetir();
    bool hata = false; // the last run that ended was refused
    QString hataNedeni; // and the service's text of it
    // A date field's value; typed text that is no date keeps the date held.
    void tarihDegisti(bool baslangic, const QVariant &deger);

    static KwCells sutunlar(int tur);

    RaporlarBack back;

private:
    RaporSirasi m_sira;
};
