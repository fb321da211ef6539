// The cylinder document's lines grouped per cylinder, read whole or, after a scan, only the
// scanned cylinder's lines put in front of those read.
#include "FaturaFisIslemleriTupBack.h"

#include "BaseRepository.h"
#include "BekleyenSatirlar.h"
#include "KavMetin.h"

#include <QHash>
#include <algorithm>

namespace {

// The number and the newest key of the lines: the index alone answers it, without reading
// the lines.
// A cylinder's group as the grouped read makes it: its lines in the order they were written.
QVariantMap tupGrubu(const QString &seri, QList<QVariantMap> l)
{
    std::stable_sort(l.begin(), l.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(L("PK_ID")).toLongLong() < b.value(L("PK_ID")).toLongLong();
    });
    QVariantList satirlar;
    for (const QVariantMap &m : std::as_const(l))
        satirlar << m;
    return { { L("SPECODE2"), seri }, { L("DETAYLAR"), satirlar } };
}

// The VAT groups of `once` with those of `sonra` added: the rates in the order one listing of
// the first lines, then the others, meets them.
QVariantList kdvBirlestir(const QVariantList &once, const QVariantList &sonra)
{
    QVariantList g = once;
    for (const QVariant &e : sonra) {
        const QVariantMap m = e.toMap();
        LINE_DETAILS::kdvGrubunaEkle(g, m.value(L("KDV_ORANI")).toDouble(), m.value(L("TOPLAM_KDV")).toDouble());
    }
    return g;
}

// A split listing of newer lines (newest first) taken in front of a split listing: each total
// of either is a sum over its lines (the split ones outgoing minus incoming), so the two add
// up to the listing of all the lines.
void onuneEkle(LINE_DETAILS &d, const LINE_DETAILS &yeni)
{
    d.DETAYLAR = yeni.DETAYLAR + d.DETAYLAR;
    d.GIREN_DETAYLAR = yeni.GIREN_DETAYLAR + d.GIREN_DETAYLAR;
    d.CIKAN_DETAYLAR = yeni.CIKAN_DETAYLAR + d.CIKAN_DETAYLAR;
    for (double LINE_DETAILS::*t : { &LINE_DETAILS::TOPLAM, &LINE_DETAILS::ARA_TOPLAM, &LINE_DETAILS::GENEL_TOPLAM,
             &LINE_DETAILS::TOPLAM_KDV, &LINE_DETAILS::TOPLAM_ISKONTO, &LINE_DETAILS::KAMPANYASIZ_TOPLAM_ISKONTO,
             &LINE_DETAILS::TOPLAM_EK_VERGI, &LINE_DETAILS::DOVIZ_GENEL_TOPLAM, &LINE_DETAILS::TOPLAM_ALIS,
             &LINE_DETAILS::ARA_TOPLAM_ALIS, &LINE_DETAILS::GENEL_TOPLAM_ALIS, &LINE_DETAILS::TOPLAM_KDV_ALIS,
             &LINE_DETAILS::TOPLAM_ISKONTO_ALIS, &LINE_DETAILS::TOPLAM_EK_VERGI_ALIS,
             &LINE_DETAILS::DOVIZ_GENEL_TOPLAM_ALIS, &LINE_DETAILS::TOPLAM_SATIS, &LINE_DETAILS::ARA_TOPLAM_SATIS,
             &LINE_DETAILS::GENEL_TOPLAM_SATIS, &LINE_DETAILS::TOPLAM_KDV_SATIS, &LINE_DETAILS::TOPLAM_ISKONTO_SATIS,
             &LINE_DETAILS::TOPLAM_EK_VERGI_SATIS, &LINE_DETAILS::DOVIZ_GENEL_TOPLAM_SATIS })
        d.*t += yeni.*t;
    d.TOPLAM_KDV_GROUP = kdvBirlestir(yeni.TOPLAM_KDV_GROUP, d.TOPLAM_KDV_GROUP);
    d.TOPLAM_KDV_GROUP_ALIS = kdvBirlestir(yeni.TOPLAM_KDV_GROUP_ALIS, d.TOPLAM_KDV_GROUP_ALIS);
    d.TOPLAM_KDV_GROUP_SATIS = kdvBirlestir(yeni.TOPLAM_KDV_GROUP_SATIS, d.TOPLAM_KDV_GROUP_SATIS);
}

} // namespace

QCoro::Task<std::optional<FaturaFisIslemleriTupBack::GrupluDetaylar>> FaturaFisIslemleriTupBack::grubuEkle(
    GrupluDetaylar g, QString seri, qint64 trCode, qint64 oncekiYazim)
{
    if (g.okuma.adet < 0 || g.okuma.yazim < 0 || oncekiYazim != g.okuma.yazim || seri.isEmpty())
        co_return std::nullopt;
    const std::shared_ptr<Ortaklar> o = m_o;
    const BekleyenSatirlar::Kosul k = BekleyenSatirlar::kosul(bekleyenSahibi());
    const Okuma simdi = BekleyenSatirlar::okumaOzeti(k);
    // the lines newer than the read's, as many as the lines now beyond the read's number:
    // none of those read went away meanwhile
    QVariantList degerler = k.degerler;
    degerler << g.okuma.sonAnahtar;
    const LINE_DETAILS yeni = co_await o->siparisDetay.detayListeleGirisCikis(
        k.sql + L(" and PK_ID>? order by PK_ID desc"), degerler, trCode);
    if (yeni.DETAYLAR.isEmpty() || simdi.adet != g.okuma.adet + yeni.DETAYLAR.size())
        co_return std::nullopt;
    QList<QVariantMap> satirlar;
    for (const M_ORDER_LINE &s : yeni.DETAYLAR) {
        const QString kod = s.metin(L("SPECODE"));
        if ((kod != QLatin1String("TUP") && kod != QLatin1String("GAZ")) || s.metin(L("SPECODE2")) != seri)
            co_return std::nullopt;
        satirlar << s.toJson();
    }
    // a cylinder already listed keeps its place among the others: the whole list is read
    for (const QVariantMap &grup : std::as_const(g.gruplar))
        if (grup.value(L("SPECODE2")).toString() == seri)
            co_return std::nullopt;
    onuneEkle(g.detaylar, yeni);
    g.gruplar.prepend(tupGrubu(seri, satirlar));
    g.okuma = { simdi.adet, simdi.sonAnahtar, BekleyenSatirlar::yazimSayisi() };
    co_return g;
}

QCoro::Task<FaturaFisIslemleriTupBack::GrupluDetaylar> FaturaFisIslemleriTupBack::getGrupluGirisCikisDetaylari(
    qint64 trCode)
{
    const std::shared_ptr<Ortaklar> o = m_o;
    GrupluDetaylar g;
    const BekleyenSatirlar::Kosul k = BekleyenSatirlar::kosul(bekleyenSahibi());
    g.okuma = BekleyenSatirlar::okumaOzeti(k);
    g.detaylar = co_await o->siparisDetay.detayListeleGirisCikis(k.sql + L(" order by PK_ID desc"), k.degerler, trCode);
    g.okuma.yazim = BekleyenSatirlar::yazimSayisi();

    QStringList seriSirasi;
    QHash<QString, QList<QVariantMap>> tupGruplari;
    QList<QVariantMap> digerleri;
    for (const M_ORDER_LINE &s : std::as_const(g.detaylar.DETAYLAR)) {
        const QVariantMap m = s.toJson();
        const QString kod = s.metin(L("SPECODE"));
        if (kod == QLatin1String("TUP") || kod == QLatin1String("GAZ")) {
            const QString seri = s.metin(L("SPECODE2"));
            if (!tupGruplari.contains(seri))
                seriSirasi << seri;
            tupGruplari[seri] << m;
        } else {
            digerleri << m;
        }
    }
    for (const QString &seri : std::as_const(seriSirasi))
        g.gruplar << tupGrubu(seri, tupGruplari.value(seri));
    for (const QVariantMap &m : std::as_const(digerleri))
        g.gruplar << QVariantMap { { L("SPECODE2"), m.value(L("PK_ID")).toString() },
            { L("DETAYLAR"), QVariantList { m } } };
    co_return g;
}
