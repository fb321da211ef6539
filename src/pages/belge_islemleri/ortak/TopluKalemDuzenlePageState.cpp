/*
 * Applies the prices of one group code, one VAT rate, or both to stored rows of M_ORDER_LINE. The
 * choices gather in grupKodu and degerler; islemiTamamla checks them against the rights, fetches
 * the prices once for all items, lets degisiklik work out the columns of each line and writes them
 * in one transaction. The lines are a constant copy from construction, so the calculation uses
 * those values and not what the table holds by then.
 */
#include "TopluKalemDuzenlePageState.h"

#include "BllLog.h"
#include "KavDeger.h"
#include "KavDiyalog.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "Static.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Yetki.h"

#include <QDebug>
#include <QSet>
#include <QStringList>
#include <QWidget>

namespace {

using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

// A missing level of the nested rights becomes an empty map instead of an error, and only the
// value 1 grants the right.
bool belgeYetkisi(const char *anahtar)
{
    const QVariant v
        = Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L("BELGE_YETKI")).toMap().value(L(anahtar));
    return tamsayi(v) == 1;
}

} // namespace

TopluKalemDuzenlePageState::TopluKalemDuzenlePageState(M_CLCARD c, QVariantList s, qint64 tip, QObject *parent)
    : QObject(parent)
    , cari(std::move(c))
    , satirlar(std::move(s))
    , fiyatTipi(tip)
{
    degerler = { { L("secilenKdvOrani"), 0.0 }, { L("kdvDegistir"), false } };
}

bool TopluKalemDuzenlePageState::fiyatYetkisi()
{
    return belgeYetkisi("TOPLU_FIYAT_GUNCELLEYEBILSIN");
}

bool TopluKalemDuzenlePageState::kdvYetkisi()
{
    return belgeYetkisi("TOPLU_KDV_GUNCELLEYEBILSIN");
}

QCoro::Task<void> TopluKalemDuzenlePageState::belgeKodTanimSecModal()
{
    // The page, and this object with it, may be destroyed while the picker is open; members are
    // touched only after this pointer is checked.
    QPointer<TopluKalemDuzenlePageState> ben(this);
    // The group codes of the price lists: kind 7, code type 10, no flag filter.
    const QVariantMap a { { L("tur"), 7 }, { L("varyant"), -1 }, { L("bayrak1"), 0 }, { L("kodTipi"), 10 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("BelgeKodTanimlariPage"), a);
    if (!ben)
        co_return;
    // An empty result keeps the code chosen before. A map supplies its SPECODE; any other value is
    // taken as the code's text.
    if (!bos(sonuc))
        grupKodu = sonuc.typeId() == QMetaType::QVariantMap ? sonuc.toMap().value(L("SPECODE")).toString()
                                                            : sonuc.toString();
    Q_EMIT degisti();
}

void TopluKalemDuzenlePageState::grupKoduSil()
{
    grupKodu.clear();
    Q_EMIT degisti();
}

void TopluKalemDuzenlePageState::kdvDegistir(bool acik)
{
    degerler.insert(L("kdvDegistir"), acik);
    Q_EMIT degisti();
}

void TopluKalemDuzenlePageState::kdvOraniYazildi(double oran)
{
    degerler.insert(L("secilenKdvOrani"), oran);
}

// Returns column names with their new values, ready for the update. VAT is set without looking at
// the price rows; the price columns need a row matching both item and unit.
QVariantMap TopluKalemDuzenlePageState::degisiklik(
    const QVariantMap &satir, const QList<QVariantMap> &fiyatlar, bool fiyat, bool kdv) const
{
    QVariantMap d;
    // When both changes are made, the price is converted with the new rate: a line at 10 with 20
    // chosen uses 20, so its price and its stored VAT agree.
    const double oran = kdv ? sayi(degerler.value(L("secilenKdvOrani"))) : sayi(satir.value(L("VAT")));
    if (kdv)
        d.insert(L("VAT"), oran);
    if (!fiyat)
        return d;
    // The fallbacks differ on purpose, -1 here and -2 for the price row, so two missing references
    // never count as a match.
    const qint64 stok = tamsayi(satir.value(L("STOCKREF")), -1);
    const qint64 birim = tamsayi(satir.value(L("UOMREF")), -1);
    for (const QVariantMap &f : fiyatlar) {
        if (tamsayi(f.value(L("CARDREF")), -2) != stok || tamsayi(f.value(L("UOMREF")), -2) != birim)
            continue;
        // Priced as a line add prices it: to the line's VAT basis, then into local money.
        const bool satirKdvDahil = tamsayi(satir.value(L("VATINC"))) == 1;
        const double listede = BllStokFiyat::kdvTabaninaGetir(
            sayi(f.value(L("PRICE"))), tamsayi(f.value(L("INCVAT")), 1) == 1, satirKdvDahil, oran);
        const qint64 doviz = tamsayi(f.value(L("CURRENCY")));
        // Passed by address so that yerelParaya can report the rate it used, which is stored as
        // TRRATE; it stays 1 if nothing is written to it.
        double kur = 1;
        const double yerel = BllStokFiyat::yerelParaya(listede, doviz, &kur);
        d.insert(L("PRICE"), yerel);
        d.insert(L("TPRICE"), yerel);
        // PRPRICE keeps the amount in the list's currency, named by PRCURR, while PRICE and TPRICE
        // hold the local one.
        d.insert(L("PRPRICE"), listede);
        d.insert(L("PRCURR"), doviz);
        d.insert(L("TRCURR"), doviz);
        d.insert(L("TRRATE"), kur);
        break;
    }
    // A line whose item has no row of the code for its unit keeps its price.
    return d;
}

bool TopluKalemDuzenlePageState::islemiTamamla()
{
    // A choice the user has no right to is not applied.
    const bool fiyat = !grupKodu.isEmpty() && fiyatYetkisi();
    const bool kdv = degerler.value(L("kdvDegistir")).toBool() && kdvYetkisi();
    if (!fiyat && !kdv)
        return false;
    QList<QVariantMap> fiyatlar;
    if (fiyat) {
        QList<qint64> stoklar;
        // Several lines may hold the same item, and each is asked for once: items 5, 7, 5 give the
        // list 5, 7.
        QSet<qint64> gorulen;
        for (const QVariant &v : satirlar) {
            const qint64 s = tamsayi(v.toMap().value(L("STOCKREF")), -1);
            if (!gorulen.contains(s)) {
                gorulen.insert(s);
                stoklar << s;
            }
        }
        fiyatlar = m_stokFiyat.grupFiyatlari(stoklar, grupKodu, fiyatTipi);
    }
    try {
        // All lines or none: a failure halfway leaves the document as it was.
        VeritabaniIslemi islem(veritabani());
        for (const QVariant &v : satirlar) {
            const QVariantMap satir = v.toMap();
            const QVariantMap d = degisiklik(satir, fiyatlar, fiyat, kdv);
            // Without this skip the statement would have nothing between "set" and "where" and
            // would fail, undoing the whole run.
            if (d.isEmpty())
                continue;
            QStringList kolonlar;
            QVariantList degerListesi;
            // Names and values are collected in the same pass so the placeholders line up, with
            // PK_ID bound last. A VAT change to 20 on row 15 gives "set VAT=? where PK_ID=?" with
            // 20 and 15.
            for (auto it = d.cbegin(); it != d.cend(); ++it) {
                kolonlar << it.key() + L("=?");
                degerListesi << it.value();
            }
            degerListesi << tamsayi(satir.value(L("PK_ID")), -1);
            m_siparisDetay.execRawQuery(
                L("update M_ORDER_LINE set ") + kolonlar.join(L(", ")) + L(" where PK_ID=?"), degerListesi);
        }
        islem.commit();
    } catch (const std::exception &e) {
        // Nothing was changed; the page stays for another try.
        BllLog::logError(L("Toplu kalem güncellemesi yapılamadı: ") + QString::fromUtf8(e.what()));
        KavDiyalog::uyar(Static::getLangData(L("Hata")),
            Static::getLangData(L("Kalemler güncellenemedi; hiçbir kalem değiştirilmedi.")));
        return false;
    }
    // Emitted once islem has left its scope, so the page closes after the transaction has ended.
    Q_EMIT kapat();
    return true;
}
