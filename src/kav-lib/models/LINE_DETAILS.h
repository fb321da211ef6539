#pragma once

#include "M_ORDER_LINE.h"

#include <QList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// A document's lines with its totals, built each time the lines are listed; no table.
// The split form keeps the incoming (_ALIS) and outgoing (_SATIS) lines apart.
class LINE_DETAILS
{
public:
    QList<M_ORDER_LINE> DETAYLAR;
    double TOPLAM = 0.0;
    double ARA_TOPLAM = 0.0;
    double GENEL_TOPLAM = 0.0;
    double TOPLAM_KDV = 0.0;
    double TOPLAM_ISKONTO = 0.0;
    double KAMPANYASIZ_TOPLAM_ISKONTO = 0.0;
    double TOPLAM_EK_VERGI = 0.0;
    double DOVIZ_GENEL_TOPLAM = 0.0;
    QVariantList TOPLAM_KDV_GROUP;
    QVariant ORDER_FICHE;
    QList<M_ORDER_LINE> GIREN_DETAYLAR;
    double TOPLAM_ALIS = 0.0;
    double ARA_TOPLAM_ALIS = 0.0;
    double GENEL_TOPLAM_ALIS = 0.0;
    double TOPLAM_KDV_ALIS = 0.0;
    double TOPLAM_ISKONTO_ALIS = 0.0;
    double TOPLAM_EK_VERGI_ALIS = 0.0;
    double DOVIZ_GENEL_TOPLAM_ALIS = 0.0;
    QVariantList TOPLAM_KDV_GROUP_ALIS;
    QList<M_ORDER_LINE> CIKAN_DETAYLAR;
    double TOPLAM_SATIS = 0.0;
    double ARA_TOPLAM_SATIS = 0.0;
    double GENEL_TOPLAM_SATIS = 0.0;
    double TOPLAM_KDV_SATIS = 0.0;
    double TOPLAM_ISKONTO_SATIS = 0.0;
    double TOPLAM_EK_VERGI_SATIS = 0.0;
    double DOVIZ_GENEL_TOPLAM_SATIS = 0.0;
    QVariantList TOPLAM_KDV_GROUP_SATIS;

    // The 29 keys; the lines as their own maps.
    QVariantMap toJson() const;

    // One listed line with the amounts the line price calculation gave it (any type with
    // the fields toplam, araToplam, genelToplam, kdvToplam, iskontoToplam, kdvOrani,
    // ekVergiToplam): adds them to the totals, fills the line's in-memory totals and
    // appends the line.
    template <typename P> void satirEkle(M_ORDER_LINE satir, const P &fiyat)
    {
        satirEkle(satir, fiyat.toplam, fiyat.araToplam, fiyat.genelToplam, fiyat.kdvToplam, fiyat.iskontoToplam,
            fiyat.kdvOrani, fiyat.ekVergiToplam);
    }
    void satirEkle(M_ORDER_LINE satir, double toplam, double araToplam, double genelToplam, double kdv, double iskonto,
        double kdvOrani, double ekVergi);

    // Adds VAT to the entry of its rate, or appends an entry; rates compare numerically.
    static void kdvGrubunaEkle(QVariantList &grup, double kdvOrani, double kdv);
};
