#include "TaranmisSatirlar.h"

#include "BllSiparisDetay.h"
#include "KavMetin.h"

#include <algorithm>
#include <utility>

namespace {

// The line's totals in a listing as LINE_DETAILS::satirEkle adds them.
constexpr double LINE_DETAILS::*toplamlar[] = { &LINE_DETAILS::TOPLAM, &LINE_DETAILS::ARA_TOPLAM,
    &LINE_DETAILS::GENEL_TOPLAM, &LINE_DETAILS::TOPLAM_KDV, &LINE_DETAILS::TOPLAM_ISKONTO,
    &LINE_DETAILS::KAMPANYASIZ_TOPLAM_ISKONTO, &LINE_DETAILS::TOPLAM_EK_VERGI };

// The VAT groups of `once` with those of `sonra` added: the rates in the order a listing of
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

qint64 anahtar(const M_ORDER_LINE &s)
{
    return s.tamsayi(L("PK_ID")).value_or(-1);
}

// The reading the whole listing makes, so that a line read here is the one it would give.
QCoro::Task<LINE_DETAILS> oku(BekleyenSatirlar::Kosul kosul, QString ek, QVariantList degerler, qint64 trCode)
{
    BllSiparisDetay b;
    const QString sql = kosul.sql + ek + L(" order by PK_ID desc");
    const QVariantList hepsi = kosul.degerler + degerler;
    co_return co_await b.detayListele(sql, hepsi, trCode);
}

} // namespace

qsizetype TaranmisSatirlar::yeri(const QList<M_ORDER_LINE> &l, qint64 pk)
{
    const auto it = std::lower_bound(
        l.cbegin(), l.cend(), pk, [](const M_ORDER_LINE &s, qint64 k) { return anahtar(s) > k; });
    return it != l.cend() && anahtar(*it) == pk ? it - l.cbegin() : -1;
}

qint64 TaranmisSatirlar::sonAnahtar(qint64 kimlik)
{
    // the newest key under the id is the last entry of its index: no row is gone through
    const BekleyenSatirlar::Kosul k = BekleyenSatirlar::belgeKosulu(kimlik);
    BllSiparisDetay b;
    const auto r = b.execRawQuerySelect(L("select max(PK_ID) as SON from M_ORDER_LINE where ") + k.sql, k.degerler);
    return r && !r->isEmpty() ? r->first().value(L("SON")).toLongLong() : -1;
}

TaranmisSatirlar::Okuma TaranmisSatirlar::ozet(qint64 kimlik)
{
    // the whole id's rows, not the owner's alone: counting those would read every row
    const BekleyenSatirlar::Kosul k = BekleyenSatirlar::belgeKosulu(kimlik);
    Okuma o = BekleyenSatirlar::okumaOzeti(k);
    o.yazim = BekleyenSatirlar::yazimSayisi();
    return o;
}

void TaranmisSatirlar::okundu(const BekleyenSatirlar::Kosul &kosul, qint64 kimlik)
{
    m_okuma = ozet(kimlik);
    m_kimlik = kimlik;
    m_kosul = kosul.sql;
    m_degerler = kosul.degerler;
}

void TaranmisSatirlar::eklemeBasliyor()
{
    m_eklemeOncesi = BekleyenSatirlar::yazimSayisi();
}

QCoro::Task<std::optional<LINE_DETAILS>> TaranmisSatirlar::ekleneniAl(
    LINE_DETAILS d, BekleyenSatirlar::Kosul kosul, qint64 kimlik, qint64 trCode, qint64 stok)
{
    const Okuma once = m_okuma;
    const qint64 eklemeOncesi = std::exchange(m_eklemeOncesi, -1);
    m_okuma = {};
    m_alinan = -1;
    if (once.adet < 0 || once.yazim < 0 || eklemeOncesi != once.yazim || kosul.sql != m_kosul
        || kosul.degerler != m_degerler || kimlik != m_kimlik)
        co_return std::nullopt;
    // Counting the id's rows would go through all of them at every scan. The write count
    // and the newest key tell as much: with no write the rows are as read; with one write
    // and a newer key that write was this row's insert (one more row); with one write and
    // the same key it was an update, which must show as the one changed line of the item
    // (a delete changes no line, so it ends in a whole read).
    Okuma simdi;
    simdi.yazim = BekleyenSatirlar::yazimSayisi();
    simdi.sonAnahtar = sonAnahtar(kimlik);
    simdi.adet = once.adet;
    // one write, the add's, accounts for every change since the read: a second one (another
    // screen's, a serial's line cleared) is not looked for
    const qint64 yazilan = simdi.yazim - once.yazim;
    if (simdi.yazim < 0 || simdi.sonAnahtar < 0)
        co_return std::nullopt;
    if (yazilan == 0 && simdi.sonAnahtar == once.sonAnahtar) {
        m_okuma = simdi;
        co_return std::move(d);
    }
    if (yazilan != 1)
        co_return std::nullopt;
    try {
        if (simdi.sonAnahtar > once.sonAnahtar) {
            simdi.adet = once.adet + 1;
            const QVariantList sonrasi { once.sonAnahtar };
            const LINE_DETAILS yeni = co_await oku(kosul, L(" and PK_ID>?"), sonrasi, trCode);
            if (yeni.DETAYLAR.size() != 1)
                co_return std::nullopt;
            d.DETAYLAR.prepend(yeni.DETAYLAR.first());
            m_alinan = anahtar(yeni.DETAYLAR.first());
            m_alinanYeni = true;
            for (double LINE_DETAILS::*t : toplamlar)
                d.*t += yeni.*t;
            d.DOVIZ_GENEL_TOPLAM = d.GENEL_TOPLAM;
            d.TOPLAM_KDV_GROUP = kdvBirlestir(yeni.TOPLAM_KDV_GROUP, d.TOPLAM_KDV_GROUP);
        } else if (simdi.sonAnahtar == once.sonAnahtar) {
            // a line of the item whose quantity the add raised: the one that differs from its read
            const QVariantList urun { stok };
            const LINE_DETAILS urunun = co_await oku(kosul, L(" and STOCKREF=?"), urun, trCode);
            qsizetype yer = -1;
            M_ORDER_LINE yeniSatir;
            for (const M_ORDER_LINE &s : urunun.DETAYLAR) {
                const qsizetype i = yeri(d.DETAYLAR, anahtar(s));
                if (i < 0)
                    co_return std::nullopt;
                if (d.DETAYLAR.at(i).toJson() == s.toJson())
                    continue;
                if (yer >= 0)
                    co_return std::nullopt;
                yer = i;
                yeniSatir = s;
            }
            if (yer < 0)
                co_return std::nullopt;
            const LINE_DETAILS eski = BllSiparisDetay::satirlariListele({ d.DETAYLAR.at(yer).toJson() }, trCode);
            const LINE_DETAILS yeni = BllSiparisDetay::satirlariListele({ yeniSatir.toJson() }, trCode);
            const QVariantMap ek = eski.TOPLAM_KDV_GROUP.value(0).toMap();
            const QVariantMap yk = yeni.TOPLAM_KDV_GROUP.value(0).toMap();
            // a rate that moved would move its group among the others
            if (ek.value(L("KDV_ORANI")).toDouble() != yk.value(L("KDV_ORANI")).toDouble())
                co_return std::nullopt;
            d.DETAYLAR[yer] = yeniSatir;
            m_alinan = anahtar(yeniSatir);
            m_alinanYeni = false;
            for (double LINE_DETAILS::*t : toplamlar)
                d.*t += yeni.*t - eski.*t;
            d.DOVIZ_GENEL_TOPLAM = d.GENEL_TOPLAM;
            LINE_DETAILS::kdvGrubunaEkle(d.TOPLAM_KDV_GROUP, yk.value(L("KDV_ORANI")).toDouble(),
                yk.value(L("TOPLAM_KDV")).toDouble() - ek.value(L("TOPLAM_KDV")).toDouble());
        } else {
            co_return std::nullopt;
        }
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    m_okuma = simdi;
    co_return std::move(d);
}
