#pragma once

#include "KavTarih.h"
#include "M_CLCARD.h"
#include "MalTeslimFisiDetay.h"

#include <QList>
#include <optional>

// The printed cylinder goods delivery slip: built whole by the print step, written only.
struct MalTeslimFisi
{
    std::optional<KavTarih> Tarih;
    QString FisNo;
    M_CLCARD CariKart;
    double TEGazMiktar = 0.0;
    double TAGazMiktar = 0.0;
    std::optional<QStringList> TASeriNoArray;
    double TATupMiktar = 0.0;
    double TADTupMiktar = 0.0;
    double TABTupMiktar = 0.0;
    std::optional<QStringList> TESeriNoArray;
    double TETupMiktar = 0.0;
    double TEDTupMiktar = 0.0;
    double TEBTupMiktar = 0.0;
    QString CikisAmbari;
    QString GirisAmbari;
    std::optional<QList<MalTeslimFisiDetay>> Detaylar;

    QVariantMap toJson() const;
};
