/*
 * Collects lines and their running totals, and writes them out as a map. satirEkle() is called
 * once per line and updates the totals, the per-rate tax groups and DETAYLAR together. For a
 * listing split into incoming and outgoing lines, two further objects are filled the same way
 * first; bolunmus() then copies both into the _ALIS and _SATIS fields and replaces most main
 * totals with their difference. toJson() only reads, so it comes last.
 */
#include "LINE_DETAILS.h"

namespace {
QVariantList satirlar(const QList<M_ORDER_LINE> &l)
{
    QVariantList v;
    v.reserve(l.size());
    for (const M_ORDER_LINE &s : l)
        v << s.toJson();
    return v;
}
} // namespace

// The _ALIS and _SATIS entries are written even when bolunmus() was never called.
QVariantMap LINE_DETAILS::toJson() const
{
    return {
        { QStringLiteral("DETAYLAR"), satirlar(DETAYLAR) },
        { QStringLiteral("TOPLAM"), TOPLAM },
        { QStringLiteral("ARA_TOPLAM"), ARA_TOPLAM },
        { QStringLiteral("GENEL_TOPLAM"), GENEL_TOPLAM },
        { QStringLiteral("TOPLAM_KDV"), TOPLAM_KDV },
        { QStringLiteral("TOPLAM_ISKONTO"), TOPLAM_ISKONTO },
        { QStringLiteral("KAMPANYASIZ_TOPLAM_ISKONTO"), KAMPANYASIZ_TOPLAM_ISKONTO },
        { QStringLiteral("TOPLAM_EK_VERGI"), TOPLAM_EK_VERGI },
        { QStringLiteral("DOVIZ_GENEL_TOPLAM"), DOVIZ_GENEL_TOPLAM },
        { QStringLiteral("TOPLAM_KDV_GROUP"), TOPLAM_KDV_GROUP },
        { QStringLiteral("ORDER_FICHE"), ORDER_FICHE },
        { QStringLiteral("GIREN_DETAYLAR"), satirlar(GIREN_DETAYLAR) },
        { QStringLiteral("TOPLAM_ALIS"), TOPLAM_ALIS },
        { QStringLiteral("ARA_TOPLAM_ALIS"), ARA_TOPLAM_ALIS },
        { QStringLiteral("GENEL_TOPLAM_ALIS"), GENEL_TOPLAM_ALIS },
        { QStringLiteral("TOPLAM_KDV_ALIS"), TOPLAM_KDV_ALIS },
        { QStringLiteral("TOPLAM_ISKONTO_ALIS"), TOPLAM_ISKONTO_ALIS },
        { QStringLiteral("TOPLAM_EK_VERGI_ALIS"), TOPLAM_EK_VERGI_ALIS },
        { QStringLiteral("DOVIZ_GENEL_TOPLAM_ALIS"), DOVIZ_GENEL_TOPLAM_ALIS },
        { QStringLiteral("TOPLAM_KDV_GROUP_ALIS"), TOPLAM_KDV_GROUP_ALIS },
        { QStringLiteral("CIKAN_DETAYLAR"), satirlar(CIKAN_DETAYLAR) },
        { QStringLiteral("TOPLAM_SATIS"), TOPLAM_SATIS },
        { QStringLiteral("ARA_TOPLAM_SATIS"), ARA_TOPLAM_SATIS },
        { QStringLiteral("GENEL_TOPLAM_SATIS"), GENEL_TOPLAM_SATIS },
        { QStringLiteral("TOPLAM_KDV_SATIS"), TOPLAM_KDV_SATIS },
        { QStringLiteral("TOPLAM_ISKONTO_SATIS"), TOPLAM_ISKONTO_SATIS },
        { QStringLiteral("TOPLAM_EK_VERGI_SATIS"), TOPLAM_EK_VERGI_SATIS },
        { QStringLiteral("DOVIZ_GENEL_TOPLAM_SATIS"), DOVIZ_GENEL_TOPLAM_SATIS },
        { QStringLiteral("TOPLAM_KDV_GROUP_SATIS"), TOPLAM_KDV_GROUP_SATIS },
    };
}

// The line is taken by value: the computed fields are set on the copy that goes into DETAYLAR, and
// the caller's line stays unchanged.
void LINE_DETAILS::satirEkle(M_ORDER_LINE satir, double toplam, double araToplam, double genelToplam, double kdv,
    double iskonto, double kdvOrani, double ekVergi)
{
    TOPLAM += toplam;
    // A line of LINETYPE 5 is left out of the subtotal only. Its other amounts still count, and
    // the line keeps its own araToplam below.
    if (satir.tamsayi(QStringLiteral("LINETYPE")) != 5)
        ARA_TOPLAM += araToplam;
    GENEL_TOPLAM += genelToplam;
    TOPLAM_ISKONTO += iskonto;
    TOPLAM_KDV += kdv;
    TOPLAM_EK_VERGI += ekVergi;

    satir.setDeger(QStringLiteral("GENEL_TOPLAM"), genelToplam);
    satir.setDeger(QStringLiteral("SATIR_GENELTOPLAM"), genelToplam);
    satir.setDeger(QStringLiteral("ARA_TOPLAM"), araToplam);
    satir.setDeger(QStringLiteral("SATIR_ARA_TOPLAM"), araToplam);
    satir.setDeger(QStringLiteral("SATIR_TOPLAM"), toplam);
    satir.setDeger(QStringLiteral("SATIR_KDV_TOPLAM"), kdv);
    satir.setDeger(QStringLiteral("SATIR_ISKONTO_TOPLAM"), iskonto);
    satir.setDeger(QStringLiteral("ISKONTO_SATIRI"), iskonto > 0 ? 1.0 : 0.0);

    kdvGrubunaEkle(TOPLAM_KDV_GROUP, kdvOrani, kdv);

    // Discount that the campaigns did not give; campaign lines (SITEID 1) add nothing.
    if (satir.tamsayi(QStringLiteral("SITEID")) != 1) {
        const double d1 = satir.ondalik(QStringLiteral("DISCOUNT1")).value_or(0);
        const double d2 = satir.ondalik(QStringLiteral("DISCOUNT2")).value_or(0);
        const double d3 = satir.ondalik(QStringLiteral("DISCOUNT3")).value_or(0);
        double d = d1 + d2 + d3;
        // At most one discount is taken off, and CAMPAIGNREFS1 has priority. With discounts 10, 5
        // and 0 on a genelToplam of 200, CAMPAIGNREFS1 = 1 leaves 5 percent and adds 10; only
        // CMPGLINEREF set leaves 10 percent and adds 20; neither adds 30.
        if (satir.tamsayi(QStringLiteral("CAMPAIGNREFS1")).value_or(0) >= 1)
            d -= d1;
        else if (satir.tamsayi(QStringLiteral("CMPGLINEREF")).value_or(0) > 0)
            d -= d2;
        KAMPANYASIZ_TOPLAM_ISKONTO += genelToplam * d / 100;
    }

    // Appended after all fields are set, since later changes to satir would not reach the stored
    // copy.
    DETAYLAR.append(satir);
    DOVIZ_GENEL_TOPLAM = GENEL_TOPLAM;
}

// Keeps one entry per tax rate, matched by exact equality. Adding 36 and then 4 at rate 20 gives
// one entry of 40; a first amount at rate 10 opens a second entry.
void LINE_DETAILS::kdvGrubunaEkle(QVariantList &grup, double kdvOrani, double kdv)
{
    for (QVariant &e : grup) {
        QVariantMap m = e.toMap();
        if (m.value(QStringLiteral("KDV_ORANI")).toDouble() == kdvOrani) {
            m.insert(QStringLiteral("TOPLAM_KDV"), m.value(QStringLiteral("TOPLAM_KDV")).toDouble() + kdv);
            // The map was a copy, so the new sum has to be written back into the list.
            e = m;
            return;
        }
    }
    grup << QVariantMap { { QStringLiteral("KDV_ORANI"), kdvOrani }, { QStringLiteral("TOPLAM_KDV"), kdv } };
}

// Call this on the object that holds the whole listing, after giren and cikan are filled. Its
// DETAYLAR is left as it was.
void LINE_DETAILS::bolunmus(const LINE_DETAILS &giren, const LINE_DETAILS &cikan)
{
    GIREN_DETAYLAR = giren.DETAYLAR;
    TOPLAM_ALIS = giren.TOPLAM;
    ARA_TOPLAM_ALIS = giren.ARA_TOPLAM;
    GENEL_TOPLAM_ALIS = giren.GENEL_TOPLAM;
    TOPLAM_KDV_ALIS = giren.TOPLAM_KDV;
    // Each side reports a discount of 0.0, but the real discounts of both sides still enter
    // TOPLAM_ISKONTO at the end.
    TOPLAM_ISKONTO_ALIS = 0.0;
    TOPLAM_EK_VERGI_ALIS = giren.TOPLAM_EK_VERGI;
    DOVIZ_GENEL_TOPLAM_ALIS = giren.DOVIZ_GENEL_TOPLAM;
    TOPLAM_KDV_GROUP_ALIS = giren.TOPLAM_KDV_GROUP;

    CIKAN_DETAYLAR = cikan.DETAYLAR;
    TOPLAM_SATIS = cikan.TOPLAM;
    ARA_TOPLAM_SATIS = cikan.ARA_TOPLAM;
    GENEL_TOPLAM_SATIS = cikan.GENEL_TOPLAM;
    TOPLAM_KDV_SATIS = cikan.TOPLAM_KDV;
    TOPLAM_ISKONTO_SATIS = 0.0;
    TOPLAM_EK_VERGI_SATIS = cikan.TOPLAM_EK_VERGI;
    DOVIZ_GENEL_TOPLAM_SATIS = cikan.DOVIZ_GENEL_TOPLAM;
    TOPLAM_KDV_GROUP_SATIS = cikan.TOPLAM_KDV_GROUP;

    // KAMPANYASIZ_TOPLAM_ISKONTO and TOPLAM_KDV_GROUP stay as the whole listing left them.
    TOPLAM = cikan.TOPLAM - giren.TOPLAM;
    // Outgoing minus incoming: 500 out and 300 in give 200, and the result is negative when more
    // comes in than goes out.
    ARA_TOPLAM = cikan.ARA_TOPLAM - giren.ARA_TOPLAM;
    GENEL_TOPLAM = cikan.GENEL_TOPLAM - giren.GENEL_TOPLAM;
    TOPLAM_KDV = cikan.TOPLAM_KDV - giren.TOPLAM_KDV;
    TOPLAM_EK_VERGI = cikan.TOPLAM_EK_VERGI - giren.TOPLAM_EK_VERGI;
    DOVIZ_GENEL_TOPLAM = cikan.DOVIZ_GENEL_TOPLAM - giren.DOVIZ_GENEL_TOPLAM;
    TOPLAM_ISKONTO = cikan.TOPLAM_ISKONTO - giren.TOPLAM_ISKONTO;
}
