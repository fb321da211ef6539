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

    // Lists line rows: each read as a line (KayitOkumaHatasi on a bad row), priced by
    // fiyat(satir, trCode) and added.
    template <typename F> static LINE_DETAILS listele(const QList<QVariantMap> &satirlar, qint64 trCode, F fiyat)
    {
        LINE_DETAILS d;
        for (const QVariantMap &m : satirlar) {
            M_ORDER_LINE s = M_ORDER_LINE::fromJson(m);
            d.satirEkle(s, fiyat(s, trCode));
        }
        return d;
    }

    // The split form: all lines listed, the incoming ones (TRCODE 1) listed again with trade
    // code 1 and the outgoing ones (TRCODE 7 or 8) with 8; the totals become outgoing minus
    // incoming.
    template <typename F>
    static LINE_DETAILS bolunmusListele(const QList<QVariantMap> &satirlar, qint64 trCode, F fiyat)
    {
        LINE_DETAILS d = listele(satirlar, trCode, fiyat);
        QList<QVariantMap> giren, cikan;
        for (const QVariantMap &m : satirlar) {
            const QVariant tr = m.value(QStringLiteral("TRCODE"));
            if (tr.toLongLong() == 1)
                giren << m;
            else if (tr.toLongLong() == 7 || tr.toLongLong() == 8)
                cikan << m;
        }
        const LINE_DETAILS g = listele(giren, 1, fiyat);
        d.bolunmus(g, listele(cikan, 8, fiyat));
        return d;
    }

    // Adds VAT to the entry of its rate, or appends an entry; rates compare numerically.
    static void kdvGrubunaEkle(QVariantList &grup, double kdvOrani, double kdv);

    // Takes the incoming and outgoing listings into the split totals of this whole listing.
    void bolunmus(const LINE_DETAILS &giren, const LINE_DETAILS &cikan);
};
