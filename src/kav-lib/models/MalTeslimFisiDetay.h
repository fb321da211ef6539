#pragma once

#include <QStringList>
#include <QVariantMap>

// One row of a printed cylinder goods delivery slip. "TE" is what is delivered to the
// customer, "TA" what is taken back.
struct MalTeslimFisiDetay
{
    QString TupStokAdi;
    QString TupStokKodu;
    QString GazStokAdi;
    QString TEGazBirimAdi;
    QString TAGazBirimAdi;
    QString BirimAdi;
    QString Cins;
    QString TupSahibi;
    QStringList TESeriNoArray;
    QStringList TASeriNoArray;
    double Miktar = 0.0;
    double GazMiktar = 0.0;
    double TEGazMiktar = 0.0;
    double TAGazMiktar = 0.0;
    double TATupMiktar = 0.0;
    double TADTupMiktar = 0.0;
    double TABTupMiktar = 0.0;
    double TETupMiktar = 0.0;
    double TEDTupMiktar = 0.0;
    double TEBTupMiktar = 0.0;

    QVariantMap toJson() const;
};
