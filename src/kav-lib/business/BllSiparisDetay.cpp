/*
 * Builds, prices, checks and stores single document lines, and reads stored lines back with their
 * totals. An add waits for its turn on the document, settles quantity and price, looks for a
 * stored line to merge into, and must pass a stock check and a discount check before the line is
 * written. An update of a stored line goes through the same stock check but not through the
 * discount check. Reading turns statement rows directly into line records, and one price function
 * feeds the listings. Running adds share a set of document keys without a lock, so they have to
 * run on one thread.
 */
#include "BllSiparisDetay.h"

#include "BekleyenSatirlar.h"
#include "BllStokKarti.h"
#include "BllViewStokKarti.h"
#include "KavDeger.h"
#include "KavDiyalog.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavSqlOkuyucu.h"
#include "KavTarih.h"
#include "Ortak.h"
#include "Static.h"
#include "Yetki.h"

#include <QSet>
#include <QSqlQuery>
#include <cmath>
#include <qcoro/qcorotimer.h>

namespace {

using KavDeger::bos;
using KavDeger::sayi;

// What counts as empty is decided by bos, so the default can replace a value that is present, not
// only a missing one.
QVariant ya(const QVariant &v, const QVariant &varsayilan)
{
    return bos(v) ? varsayilan : v;
}

// A decimal with at least one digit after the point: 12 shows as 12.0.
QString ondalik(double d)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3. A number in exponent
    // form, such as 1e+20, gets no ".0" appended.
    QString s = QString::number(d, 'g', 15);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
        s += QStringLiteral(".0");
    return s;
}

QVariantMap malzemeYetkisi()
{
    // A missing level gives an empty map, so a permission that is not there reads as 0 in the
    // callers.
    return Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L("MALZEME_YETKI")).toMap();
}

// The documents whose adds are running: the lookup of a mergeable line and its write
// must not interleave with another add to the same document.
QSet<QString> &calisanBelgeler()
{
    static QSet<QString> s;
    return s;
}

// Gives the document's key back when the add ends, by return or by exception, because it lives as
// a local of the coroutine. While tutuyor is false the add is still waiting, and the destructor
// must not remove the key, which belongs to the add that is running.
struct BelgeSirasi
{
    explicit BelgeSirasi(QString a)
        : anahtar(std::move(a))
    {
    }
    ~BelgeSirasi()
    {
        if (tutuyor)
            calisanBelgeler().remove(anahtar);
    }
    QString anahtar;
    bool tutuyor = false;
};

QVariantMap sistem()
{
    return Static::ayarlarJsonSistem();
}

// The setting may arrive as a real list or as JSON text holding one; both are searched alike.
bool listedeVar(const QVariant &liste, qint64 deger)
{
    QVariantList l = liste.toList();
    if (liste.typeId() == QMetaType::QString)
        l = KavJson::metindenListe(liste);
    for (const QVariant &v : std::as_const(l)) {
        // An empty element converts to 0, so without the bos test it would pass for a listed 0.
        if (v.toLongLong() == deger && !bos(v))
            return true;
    }
    return false;
}

QString tarihMetni(const QDateTime &t)
{
    return KavTarih::from(t).yaz();
}

// Values from item rows and callers come in whatever kind the source had (a whole number
// as a real, a code as a number); the line takes them in its own column kinds.
void ata(M_ORDER_LINE &satir, const QString &alan, const QVariant &v)
{
    // An index below 0 means that the record has no such column, and the value is dropped without
    // an error. Of the empty values, a string is stored as it came and any other kind becomes
    // null.
    const int i = satir.tanim().indeks(alan);
    if (i < 0 || bos(v)) {
        if (i >= 0)
            satir.setDeger(alan, v.typeId() == QMetaType::QString ? v : QVariant());
        return;
    }
    switch (satir.tanim().alan(i).tur) {
    case AlanTuru::Tamsayi:
        // Rounds to the nearest whole number, so 2.6 becomes 3 where a plain cast would give 2.
        // The way through double also accepts text such as "12" and is exact for whole numbers up
        // to 2^53.
        satir.setDeger(alan, qint64(std::llround(v.toDouble())));
        break;
    case AlanTuru::Ondalik:
        satir.setDeger(alan, v.toDouble());
        break;
    case AlanTuru::Metin:
        satir.setDeger(alan, v.toString());
        break;
    default:
        satir.setDeger(alan, v);
    }
}

} // namespace

BllSiparisDetay::BllSiparisDetay()
    : BaseRepository(QStringLiteral("M_ORDER_LINE"))
{
    // the merge lookup and the promotion ordering read one customer's lines of one item
    try {
        // This runs for each new object; once the index exists, IF NOT EXISTS turns the statement
        // into a no-op.
        execRawQuery(QStringLiteral(
            "CREATE INDEX IF NOT EXISTS IX_M_ORDER_LINE_CLIENTREF_STOCKREF ON M_ORDER_LINE (CLIENTREF, STOCKREF)"));
    } catch (...) {
        // no database yet: the reads work without it
    }
}

// Puts the adds of one document in a row, one at a time, and leaves the work itself to ekle. Adds
// to different documents do not wait for each other.
QCoro::Task<IslemSonucu> BllSiparisDetay::siparisDetayEkle(QVariantMap urun, M_CLCARD cari, qint64 siparisId,
    double miktar, std::optional<M_ITEM_PRICE_LIST> fiyat, double iskonto1, double iskonto2, double iskonto3,
    QString aciklama, qint64 status, qint64 trCode, qint64 lineType, std::optional<qint64> araSatisId, qint64 ptype,
    qint64 trackType, QVariantMap varyant, qint64 siteId, double iskonto4, double iskonto5, double iskonto6,
    SiparisDetayEkleSecenekleri secenekler)
{
    // Customer 15, document 7 and no parked sale give the key "15/7/-1". These are the same three
    // values that select the document's own lines in the merge lookup, so adds that could meet in
    // one line also share one key.
    BelgeSirasi sira(QString::number(cari.tamsayi(L("LOGICALREF")).value_or(-1)) + QLatin1Char('/')
        + QString::number(siparisId) + QLatin1Char('/') + QString::number(araSatisId.value_or(-1)));
    // Sleeping gives control back to the event loop, without which the running add could not
    // finish. Nothing suspends between the last failed test and the insert below, so two waiting
    // adds cannot both take the key.
    while (calisanBelgeler().contains(sira.anahtar))
        co_await QCoro::sleepFor(std::chrono::milliseconds(2));
    calisanBelgeler().insert(sira.anahtar);
    sira.tutuyor = true;
    // named: a braced list inside a co_await expression trips GCC 12
    QList<double> iskontolar { iskonto1, iskonto2, iskonto3, iskonto4, iskonto5, iskonto6 };
    // The task is awaited here instead of being handed on, so that sira keeps the key until ekle
    // has finished.
    co_return co_await ekle(std::move(urun), std::move(cari), siparisId, miktar, std::move(fiyat),
        std::move(iskontolar), std::move(aciklama), status, trCode, lineType, araSatisId, ptype, trackType,
        std::move(varyant), siteId, std::move(secenekler));
}

// Does the add in numbered steps whose order matters, as later ones use the values settled by
// earlier ones. Sonuc is 1 when the line was accepted, 2 when quantity, a cylinder duplicate,
// stock or discount refused it, and 99 for a service item on a dispatch note. The line is written
// in the last step, so an early return leaves the stored lines as they were.
QCoro::Task<IslemSonucu> BllSiparisDetay::ekle(QVariantMap urun, M_CLCARD cari, qint64 siparisId, double miktar,
    std::optional<M_ITEM_PRICE_LIST> fiyatVerilen, QList<double> isk, QString aciklama, qint64 status, qint64 trCode,
    qint64 lineType, std::optional<qint64> araSatisId, qint64 ptype, qint64 trackType, QVariantMap varyant,
    qint64 siteId, SiparisDetayEkleSecenekleri s)
{
    IslemSonucu sonuc;
    const qint64 stokId = urun.value(L("LOGICALREF")).toLongLong();

    // 1. a service item cannot go on a dispatch note
    if (s.mtype == 3 && stokId < 0) {
        co_await KavDiyalog::aktif().showAlert(Static::getLangData(L("Uyarı")),
            Static::getLangData(QStringLiteral("Hizmet kalemi irsaliyeye eklenemez")), false);
        sonuc.Sonuc = 99;
        co_return sonuc;
    }

    // 2. quantity
    if (s.ordTransref <= 0) {
        // GIRIS multiplies the quantity only when specode5 is set and no order line is referenced:
        // 2 entered with a GIRIS of 12 becomes 24.
        const QVariant giris = urun.value(L("GIRIS"));
        if (!bos(giris) && s.specode5 && sayi(giris) > 0)
            miktar = miktar * sayi(giris);
    }
    if (!s.seriLotListesi.isEmpty()) {
        // A serial/lot list replaces the quantity, including a GIRIS factor applied above. An
        // entry without an amount counts as one piece, so entries of 2, empty and 3 give 2 + 1 + 3
        // = 6.
        miktar = 0;
        for (const M_SERILOT_BELGE &sl : std::as_const(s.seriLotListesi)) {
            const QVariant k = sl.deger(L("KULLANILACAK_MIKTAR"));
            miktar += bos(k) ? 1.0 : sayi(k);
        }
    }
    // a line of nothing (or less) is never stored, whichever road brought it
    if (!(miktar > 0)) {
        // The negated comparison above also catches NaN, which a test for miktar <= 0 would let
        // through.
        KavDiyalog::aktif().snackBar(
            Static::getLangData(L("uyari")), Static::getLangData(L("miktar_sifirdan_buyuk_olmali")), 1200);
        sonuc.Sonuc = 2;
        co_return sonuc;
    }

    // 3. price type of other slips
    const qint64 digerFiyat = sistem().value(L("DIGER_MALZEME_FISLERI_BIRIM_FIYAT"), qint64(0)).toLongLong();
    // For these slips a setting of 1 or 2 overrides the caller's price type; with 0, step 13 sets
    // the local price to 0 instead.
    if (s.mtype < 1 && (digerFiyat == 1 || digerFiyat == 2))
        ptype = digerFiyat;

    // 4. price object
    const bool fiyatVerildi = fiyatVerilen.has_value();
    M_ITEM_PRICE_LIST fiyat;
    if (fiyatVerildi) {
        fiyat = *fiyatVerilen;
    } else {
        // A PAYMENTREF that is missing or below 1 goes to the lookup as no value, not as 0. The
        // quantity must be final by now, because the lookup receives it too.
        const qint64 odeme = cari.tamsayi(L("PAYMENTREF")).value_or(0);
        fiyat = co_await m_stokFiyat.stokFiyatGetir(cari, stokId, ptype, urun.value(L("UNITLINEREF")).toLongLong(),
            miktar, std::nullopt, odeme >= 1 ? std::optional<qint64>(odeme) : std::nullopt);
    }

    // 5. VAT flag of a price without a row
    if (fiyat.bos(L("LOGICALREF")) && s.mtype == 1 && fiyat.ondalik(L("PRICE")).value_or(0) <= 0)
        fiyat.setDeger(L("INCVAT"), qint64(1));

    // 6. VAT rate
    static const QSet<qint64> kdvsiz { 11, 12, 13, 25, 50, 51 };
    // The kinds in kdvsiz carry no VAT whatever the item says; for the others 20 stands in when
    // the item has no rate.
    const double kdv = kdvsiz.contains(trCode) ? 0.0 : sayi(urun.value(L("VAT")), 20.0);

    // 7. and 9. the price on the line's VAT basis and in local currency
    SatirFiyati sf = satirFiyatinaGetir(fiyat, kdv, s.mtype, trCode);
    const qint64 kdvDahil = sf.kdvDahil;

    // 8. variant, special code, serial/lot and cylinder
    const QVariant varyantId = ya(varyant.value(L("LOGICALREF")), qint64(-1));
    const QString ozelKod = s.specode && !s.specode->isEmpty() ? *s.specode : urun.value(L("SPECODE")).toString();
    const std::optional<M_SERILOT_BELGE> &sl = s.seriLotBilgisi;
    const QVariant slRef = sl ? ya(sl->deger(L("SLREF")), qint64(-1)) : QVariant(qint64(-1));
    const QVariant slKod = sl ? ya(sl->deger(L("SERI_LOT_CODE")), QString()) : QVariant(QString());
    const QVariant slStTrans = sl ? ya(sl->deger(L("STTRANSREF")), qint64(-1)) : QVariant(qint64(-1));
    const QVariant slLogical = sl ? ya(sl->deger(L("LOGICALREF")), qint64(-1)) : QVariant(qint64(-1));
    const QVariant slMiktar = sl ? ya(sl->deger(L("KULLANILACAK_MIKTAR")), 0.0) : QVariant(0.0);
    const std::optional<M_TUP_KIMLIK_KARTI> &tkk = s.tkk;
    // Reads a field of the cylinder card and falls back to the given value when there is no card
    // or the field is empty.
    auto kart = [&](const char *alan, const QVariant &v) { return tkk ? ya(tkk->deger(L(alan)), v) : v; };
    // For GAZ the card's TUP_STOK_ADI replaces the caller's text, and so it also enters the merge
    // key when the settings add LINEEXP to it.
    if (tkk && ozelKod == L("GAZ"))
        aciklama = tkk->metin(L("TUP_STOK_ADI"));
    if (tkk && ozelKod == L("TUP")) {
        // The prices must be cleared before birimFiyat and yerelFiyat are copied from sf, since
        // those copies feed the price columns and the optional price part of the merge key.
        sf.birim = 0;
        sf.yerel = 0;
    }
    const double birimFiyat = sf.birim;
    const QString seriNo = kart("SERI_NO", QString()).toString();
    const QVariantMap asama = s.tkkSonrakiAsamaJson.value_or(QVariantMap());

    // 9. currency
    const qint64 dovizTipi = sf.doviz;
    const double kur = sf.kur;
    double yerelFiyat = sf.yerel;

    // 10. merge lookup; each campaign's free line is its own, so a later run finds and
    // replaces it instead of adding to another campaign's
    const QString kampanyaKodu
        = s.kampanyaBilgisi ? s.kampanyaBilgisi->value(L("CONDITEMCODE")).toString() : QString();
    // the document's own lines (its id, customer and parked sale) and, among them, this item's
    const BekleyenSatirlar::Kosul belge = BekleyenSatirlar::belgeKosulu(
        siparisId, cari.tamsayi(L("LOGICALREF")).value_or(-1), araSatisId.value_or(-1));
    // An add joins a stored line only when all of these values agree, so the same item in another
    // unit, variant, lot or SPECODE gets a line of its own.
    QVariantMap anahtar { { L("STOCKREF"), stokId }, { L("UOMREF"), urun.value(L("UNITLINEREF")) },
        { L("SERI_LOT_ID"), slRef }, { L("VARIANTREF"), varyantId }, { L("SITEID"), siteId }, { L("SPECODE2"), seriNo },
        { L("SPECODE"), ozelKod }, { L("SPEC_FIELD1"), kampanyaKodu } };
    // every unfinished cylinder count waits under one id: a line is a duplicate only within its own count
    if (siparisId == BekleyenSatirlar::sabitKimlik(BekleyenTur::TupSayim)) {
        anahtar.insert(L("TUP_SAYIM_YENI_CARI"), s.tupSayimYeniCari);
        anahtar.insert(L("TUP_SAYIM_YENI_DEPO"), s.tupSayimYeniDepo);
    }
    // Entries 0 and 1 of this setting widen the key by price and by text. With 0 listed, the same
    // item at 100 and at 90 stays on two lines; without it the second add goes into the first
    // line.
    const QVariant ekKolonlar = sistem().value(L("VARMI_FILTRELENECEK_SUTUNLAR"));
    if (listedeVar(ekKolonlar, 0))
        anahtar.insert(L("PRICE"), yerelFiyat);
    if (listedeVar(ekKolonlar, 1))
        anahtar.insert(L("LINEEXP"), aciklama);
    const QVariantMap personel = m_localStorage.personel();
    const qint64 depo = s.depoID.value_or(personel.value(L("WAREHOUSE_REF")).toLongLong());

    // 11. the line to write; texts stored empty read back as null
    QStringList kosul { belge.sql };
    QVariantList degerler = belge.degerler;
    for (auto it = anahtar.cbegin(); it != anahtar.cend(); ++it) {
        // In SQL a comparison with NULL is not true, so text is compared through ifnull on both
        // sides and an empty code also finds a line storing null. Other kinds use a plain =, for
        // which a null on either side matches nothing. Conditions and values are appended
        // together, because the placeholders are filled by position.
        const bool metin = it.value().typeId() == QMetaType::QString;
        kosul << (metin ? QStringLiteral("ifnull(%1,'')=ifnull(?,'')").arg(it.key()) : it.key() + QStringLiteral("=?"));
        degerler << it.value();
    }
    // Most adds find no partner, and a cylinder's partner is refused unread: the key comes
    // first, the whole row (some 230 columns) only when it is merged into.
    const auto eslesen = execRawQuerySelect(QStringLiteral("select PK_ID from M_ORDER_LINE where ")
            + kosul.join(QStringLiteral(" and ")) + QStringLiteral(" order by PK_ID limit 1"),
        degerler);
    M_ORDER_LINE satir;
    // An absent result is treated like an empty one, and the add makes a new line.
    const bool yeni = !eslesen || eslesen->isEmpty();
    if (!yeni) {
        if (tkk) {
            // No message is shown for this refusal; the caller learns of it only from the code.
            sonuc.Sonuc = 2;
            co_return sonuc;
        }
        satir = M_ORDER_LINE::fromJson(getAll({ { L("PK_ID"), eslesen->first().value(L("PK_ID")) } }, 1).value(0));
        // An ordinary add sums up: 3 stored plus 2 new gives 5. With a serial/lot list the
        // quantity is replaced instead, since step 15 also replaces the stored list and the two
        // have to agree.
        ata(satir, L("AMOUNT"), s.seriLotListesi.isEmpty() ? satir.ondalik(L("AMOUNT")).value_or(0) + miktar : miktar);
    } else {
        ata(satir, L("AMOUNT"), miktar);
    }

    // 12. stock check
    const bool alis = (s.mtype == 1 && trCode == 2) || (s.mtype > 1 && trCode == 1);
    // The line already holds the merged quantity here, so 3 stored plus 2 new is checked as 5 and
    // not as 2.
    if (!co_await negatifSeviyeKontrol(urun, depo, trCode, s.mtype, satir.toJson(), s.iade, alis)) {
        sonuc.Sonuc = 2;
        co_return sonuc;
    }

    // 13. other slips without a price type carry no price
    if (digerFiyat == 0 && s.mtype < 1)
        yerelFiyat = 0;

    // 14. price columns
    if (yeni || fiyatVerildi) {
        // A merged line keeps its price, currency and discounts unless the caller gave a price;
        // one that was merely looked up does not overwrite them. PRICE and TPRICE take the local
        // amount, PRPRICE the amount in the price's own currency.
        ata(satir, L("PRICE"), yerelFiyat);
        ata(satir, L("TPRICE"), yerelFiyat);
        ata(satir, L("PRCURR"), dovizTipi);
        ata(satir, L("TRCURR"), dovizTipi);
        ata(satir, L("PRPRICE"), birimFiyat);
        ata(satir, L("TRRATE"), kur);
        ata(satir, L("VATINC"), kdvDahil);
        for (int i = 0; i < 6; ++i)
            ata(satir, QStringLiteral("DISCOUNT%1").arg(i + 1), isk.value(i));
    }

    // 15. columns written on every add
    const QDateTime simdi = QDateTime::currentDateTime();
    auto u = [&](const char *alan) { return urun.value(L(alan)); };
    ata(satir, L("COSTVAL"), fiyat.ondalik(L("PRICE_TRY")).value_or(0));
    ata(satir, L("LOGICALREF"), s.logicalref);
    ata(satir, L("VAT"), kdv);
    ata(satir, L("CLIENTREF"), cari.tamsayi(L("LOGICALREF")).value_or(-1));
    ata(satir, L("ORDFICHEREF"), siparisId);
    ata(satir, L("STOCKREF"), stokId);
    ata(satir, L("UOMREF"), u("UNITLINEREF"));
    ata(satir, L("USREF"), u("UNITSETREF"));
    ata(satir, L("UINFO1"), u("ITEMUNIT_CONVFACT1"));
    ata(satir, L("UINFO2"), u("ITEMUNIT_CONVFACT2"));
    ata(satir, L("STOCK_NAME"), u("NAME"));
    ata(satir, L("SPEC_FIELD2"), u("NAME"));
    ata(satir, L("UNITLINE_NAME"), u("UNITLINE_NAME"));
    ata(satir, L("RESIM_URL"), u("RESIM"));
    ata(satir, L("STOCK_CODE"), u("CODE"));
    ata(satir, L("STOCK_GROUP_CODE"), u("STGRPCODE"));
    ata(satir, L("STOCK_SPECODE"), u("SPECODE"));
    for (int i = 2; i <= 5; ++i)
        ata(satir, QStringLiteral("STOCK_SPECODE%1").arg(i), urun.value(QStringLiteral("SPECODE%1").arg(i)));
    ata(satir, L("UINFO8"), sayi(u("WEIGHT"), 0.0));
    ata(satir, L("VARIANTREF"), varyantId);
    ata(satir, L("VARIANT_KODU"), ya(varyant.value(L("CODE")), QString()));
    ata(satir, L("VARIANT_ACIKLAMA"), ya(varyant.value(L("NAME")), QString()));
    ata(satir, L("LINENO_"), qint64(1));
    ata(satir, L("SITEID"), siteId);
    ata(satir, L("LINEEXP"), aciklama);
    // A merge gives the line a new GUID as well, so PK_ID, not GUID, identifies a line across
    // adds.
    ata(satir, L("GUID"), Ortak::createGuid());
    ata(satir, L("DORESERVE"), qint64(0));
    ata(satir, L("STATUS"), status);
    ata(satir, L("TRCODE"), trCode);
    ata(satir, L("LINETYPE"), lineType);
    ata(satir, L("BRANCH"), ya(personel.value(L("BRANCH_ID")), qint64(0)));
    ata(satir, L("DEPARTMENT"), ya(personel.value(L("DEPARTMENT_ID")), qint64(0)));
    ata(satir, L("SOURCEINDEX"), depo);
    ata(satir, L("SOURCECOSTGRP"), ya(personel.value(L("COSTGRP")), qint64(0)));
    ata(satir, L("DATE_"), tarihMetni(s.tarih.value_or(simdi)));
    for (const char *alan : { "DUEDATE", "ORGDUEDATE", "RESERVEDATE" })
        ata(satir, L(alan), tarihMetni(simdi));
    // This value, like slRef, ozelKod and seriNo below, must be the one the merge key compares;
    // otherwise the next equal add would not find the line.
    ata(satir, L("SPEC_FIELD1"), kampanyaKodu);
    ata(satir, L("ARA_SATIS_ID"), araSatisId.value_or(-1));
    ata(satir, L("SERI_LOT_ID"), slRef);
    ata(satir, L("SERILOT_GIREN_STLINE_ID"), slStTrans);
    ata(satir, L("SERI_LOT_NO"), slKod);
    ata(satir, L("SERILOT_GIREN_LINE_ID"), slLogical);
    ata(satir, L("SERILOT_GIREN_MIKTAR"), slMiktar);
    ata(satir, L("TRACK_TYPE"), trackType);
    ata(satir, L("SPECODE"), ozelKod);
    ata(satir, L("SPECODE2"), seriNo);
    ata(satir, L("TUP_BARKOD"), seriNo);
    ata(satir, L("ORDTRANSREF"), s.ordTransref);
    ata(satir, L("TKK_ID"), kart("ID", qint64(-1)));
    ata(satir, L("TUP_HAREKET_TUR_ID"), ya(asama.value(L("ID")), qint64(-1)));
    ata(satir, L("TH_KISA_KOD"), ya(asama.value(L("KISA_KOD")), QString()));
    ata(satir, L("TH_FA_ICON"), ya(asama.value(L("FA_ICON")), QString()));
    ata(satir, L("TH_CSS_CLASS"), ya(asama.value(L("CSS_CLASS")), QString()));
    ata(satir, L("EK_BARKOD"), kart("EK_BARKOD", QString()));
    ata(satir, L("SON_DURUM_MUSTERI"), kart("SON_DURUM_MUSTERI", QString()));
    ata(satir, L("TUP_SAHIBI"), kart("TUP_SAHIBI", QString()));
    ata(satir, L("SERI_NO_URETICI"), kart("SERI_NO_URETICI", QString()));
    ata(satir, L("PAYDEFREF"), ya(u("PAYMENTREF"), qint64(0)));
    ata(satir, L("DEMAND_LINE_REF"), s.demandLineRef);
    ata(satir, L("DEMPEGGEDAMNT"), s.dempeggetAmnt);
    ata(satir, L("TUP_SAYIM_DURUM"), s.tupSayimDurum);
    ata(satir, L("TUP_SAYIM_YAPILAN_ISLEM"), s.tupSayimYapilanIslem);
    ata(satir, L("TUP_SAYIM_YENI_CARI"), s.tupSayimYeniCari);
    ata(satir, L("TUP_SAYIM_YENI_DEPO"), s.tupSayimYeniDepo);
    // Grows by one with each add that is merged into the line, whatever quantity that add brought.
    ata(satir, L("OKUTMA_MIKTARI"), satir.ondalik(L("OKUTMA_MIKTARI")).value_or(0) + 1);
    ata(satir, L("UNIT_BARCODE"), ya(u("UNIT_BARCODE"), QString()));
    ata(satir, L("PARENTLNREF"), s.parentLineRef);
    ata(satir, L("SERI_LOT_JSON"),
        s.seriLotListesi.isEmpty() ? QStringLiteral("[]") : M_SERILOT_BELGE::listeYaz(s.seriLotListesi));

    // 16. promotion lines show just before their item's line, ordinary ones just after;
    // only this document's lines of this item decide, and only by SITEID and DATE_
    if (siteId == 0 || siteId == 1) {
        // The order follows the placeholders of the statement: those of belge come first, then
        // STOCKREF.
        const QVariantList degerler = belge.degerler + QVariantList { stokId };
        // the first line of the other kind decides; only its date is read ("IS 1" takes the
        // promotion lines' own index)
        const auto ilk = execRawQuerySelect(QStringLiteral("select DATE_ from M_ORDER_LINE where ") + belge.sql
                + QStringLiteral(" and STOCKREF=? and ")
                + (siteId == 1 ? QStringLiteral("ifnull(SITEID,0)<>1") : QStringLiteral("SITEID IS 1"))
                + QStringLiteral(" order by PK_ID limit 1"),
            degerler);
        if (ilk && !ilk->isEmpty()) {
            const auto t = KavTarih::oku(ilk->first().value(L("DATE_")).toString());
            if (siteId == 1) {
                // With the ordinary line at 10:00:00.000 the promotion line gets 09:59:59.980.
                // When that line's date cannot be read, the DATE_ set in step 15 is the base.
                const QDateTime taban = t ? t->zaman : satir.tarih(L("DATE_")).value_or(KavTarih::from(simdi)).zaman;
                ata(satir, L("DATE_"), tarihMetni(taban.addMSecs(-20)));
            } else if (t) {
                // The other way round, a promotion line at 10:00:00.000 moves the ordinary one to
                // 10:00:00.020. An unreadable date leaves DATE_ as step 15 set it.
                ata(satir, L("DATE_"), tarihMetni(t->zaman.addMSecs(20)));
            }
        }
    }

    // 17. discount and below-cost check: a refused line is not stored and says so
    if (!iskontoOranKontrol(satir, s.iade, s.mtype, trCode, siteId)) {
        sonuc.Sonuc = 2;
        // Here the refused line goes back with the code, unlike in the refusals above.
        sonuc.SonucJSON = satir.toJson();
        co_return sonuc;
    }
    // With returnValue set the line is only worked out: it goes back to the caller with result 1,
    // but the table is not touched.
    if (!s.returnValue) {
        const auto id = insertOrUpdate(satir.toJson(), yeni);
        // A merged line already carries its key; a new one gets it from the insert, so that the
        // caller can address the stored row.
        if (yeni && id)
            ata(satir, L("PK_ID"), *id);
    }
    sonuc.Sonuc = 1;
    sonuc.SonucJSON = satir.toJson();
    co_return sonuc;
}

// Brings the unit price to the line's VAT basis first and converts it to local currency
// afterwards, so yerel follows from the adjusted birim. Up to mtype 1 the price and its VAT flag
// are taken over unchanged.
BllSiparisDetay::SatirFiyati BllSiparisDetay::satirFiyatinaGetir(
    const M_ITEM_PRICE_LIST &fiyat, double kdv, qint64 mtype, qint64 trCode)
{
    SatirFiyati f;
    // A price that does not say counts as including VAT.
    const qint64 nesneKdvDahil = fiyat.tamsayi(L("INCVAT")).value_or(1);
    f.kdvDahil = nesneKdvDahil;
    f.birim = fiyat.ondalik(L("PRICE")).value_or(0);
    // invoices, dispatch notes and quotations: retail keeps VAT in the price, every other
    // kind leaves it out
    if (mtype > 1) {
        f.kdvDahil = trCode == 7 ? 1 : 0;
        // The two tests differ for an INCVAT other than 0 and 1: a 2 counts as included for trCode
        // 7 and as not included for the rest. With INCVAT 1 and trCode 8, dahil is true and
        // kdvDahil is 0, so VAT has to come out of the price.
        const bool dahil = trCode == 7 ? nesneKdvDahil != 0 : nesneKdvDahil == 1;
        f.birim = BllStokFiyat::kdvTabaninaGetir(f.birim, dahil, f.kdvDahil == 1, kdv);
    }
    f.doviz = fiyat.tamsayi(L("CURRENCY")).value_or(0);
    f.yerel = BllStokFiyat::yerelParaya(f.birim, f.doviz, &f.kur);
    return f;
}

// Writes an edited line back, after giving it a fresh price when fiyatGuncelle is set. If the
// stock check refuses, the method ends without writing; it has no result, so the caller cannot
// tell the two endings apart by it.
QCoro::Task<void> BllSiparisDetay::siparisDetayGuncelle(QVariantMap girilen, qint64 mType, bool iade, qint64 trCode,
    std::optional<M_CLCARD> cari, std::optional<qint64> depoID, bool fiyatGuncelle)
{
    QVariantMap satir = girilen;
    const qint64 depo = depoID.value_or(m_localStorage.personel().value(L("WAREHOUSE_REF")).toLongLong());
    if (fiyatGuncelle) {
        // The price type is fixed at 2 here, and the lookup gets no quantity. Without a customer
        // it receives an empty card.
        const M_ITEM_PRICE_LIST f = co_await m_stokFiyat.stokFiyatGetir(cari.value_or(M_CLCARD()),
            satir.value(L("STOCKREF")).toLongLong(), 2, satir.value(L("UOMREF")).toLongLong(), std::nullopt);
        double fiyat = f.ondalik(L("PRICE")).value_or(0);
        // A price without a CURRENCY is stored under 160 and skips the search for a rate, so its
        // kur stays 1.
        const qint64 doviz = f.tamsayi(L("CURRENCY")).value_or(160);
        double kur = 1;
        bool gecerli = true;
        if (!f.bos(L("CURRENCY"))) {
            for (const QVariant &d : std::as_const(Static::dovizListesi())) {
                const QVariantMap m = d.toMap();
                // An entry without a DovizTipi would read as 0 and could pass for currency 0,
                // hence the second test.
                if (m.value(L("DovizTipi")).toLongLong() != doviz || bos(m.value(L("DovizTipi"))))
                    continue;
                // a rate that cannot be read keeps the old price
                if (bos(m.value(L("EfektifSatis"))))
                    gecerli = false;
                // A foreign price of 10 at a rate of 30 becomes 300 with TRRATE 30. In the firm's
                // own currency the price is not multiplied.
                kur = sayi(m.value(L("EfektifSatis")), 1.0);
                if (doviz != firmaYerelDovizTuru())
                    fiyat *= kur;
                break;
            }
        }
        // All price columns change together or not at all, so that price, currency and rate keep
        // belonging to each other.
        if (gecerli) {
            satir.insert(L("TPRICE"), fiyat);
            satir.insert(L("PRICE"), fiyat);
            satir.insert(L("PRPRICE"), fiyat);
            satir.insert(L("VATINC"), f.tamsayi(L("INCVAT")).value_or(1));
            satir.insert(L("PRCURR"), doviz);
            satir.insert(L("TRCURR"), doviz);
            satir.insert(L("TRRATE"), kur);
        }
    }
    // With a negative mType the TRCODE stored in the line decides instead of the parameter.
    const bool alis = (mType == 1 && trCode == 2) || (mType >= 2 && trCode == 1)
        || (mType < 0 && satir.value(L("TRCODE")).toLongLong() == 1);
    std::optional<QVariantMap> urun;
    try {
        const BllViewStokKarti stok;
        const auto urunler = stok.getAll(
            { { L("LOGICALREF"), satir.value(L("STOCKREF")) }, { L("UNITLINEREF"), satir.value(L("UOMREF")) },
                { L("UNITSETREF"), satir.value(L("USREF")) } },
            1);
        if (!urunler.isEmpty())
            urun = urunler.first();
    } catch (...) {
        // no item row: the stock check lets the line through
    }
    if (!co_await negatifSeviyeKontrol(urun, depo, trCode, mType, satir, iade, alis))
        co_return;
    // For a line with a demand reference DEMPEGGEDAMNT follows the quantity: an edit from 5 to 3
    // makes it 3 as well.
    if (satir.value(L("DEMAND_LINE_REF")).toLongLong() > 0)
        satir.insert(L("DEMPEGGEDAMNT"), satir.value(L("AMOUNT")));
    insertOrUpdate(satir);
}

// Makes two separate tests, the discount total against the limit of the document kind and then the
// price against the cost, and shows a message for the one that fails. Returns and lines of type 1
// skip both; ekle passes its siteId as lineType, so promotion lines are exempt.
bool BllSiparisDetay::iskontoOranKontrol(
    const M_ORDER_LINE &satir, bool iade, qint64 mType, qint64 trCode, qint64 lineType)
{
    if (iade || lineType == 1)
        return true;
    // A limit that is not set reads as 0, and then any positive discount total is refused. A total
    // equal to the limit passes.
    const double enFazla = Yetki().belgeYetkiAyarlari(int(mType)).value(L("MAX_ISKONTO_SATIR")).toDouble();
    if (getKampanyaSatirToplamIskontoOrani(satir) > enFazla) {
        KavDiyalog::aktif().snackBar(Static::getLangData(L("uyari")),
            Static::getLangData(QStringLiteral("%1 ürününde;")).arg(satir.metin(L("STOCK_NAME")))
                + QStringLiteral("\r\n") + Static::getLangData(L("max_iskonto_oranini_gectiniz")),
            1200);
        return false;
    }
    // A cost that is missing or not positive cannot be compared, so the line passes.
    const double maliyet = satir.ondalik(L("COSTVAL")).value_or(0);
    if (maliyet <= 0)
        return true;
    static const QSet<qint64> serbest { 11, 12, 13, 25, 50, 51, -1 };
    if (maliyet > satir.ondalik(L("PRICE")).value_or(0)
        && malzemeYetkisi().value(L("MALIYET_ALTINDA_SATAMASIN")).toLongLong() == 1 && !serbest.contains(trCode)) {
        // A price equal to the cost is accepted; the refusal needs a lower price, the permission
        // set to 1 and a trCode outside serbest.
        KavDiyalog::aktif().snackBar(Static::getLangData(L("uyari")),
            Static::getLangData(QStringLiteral("%1 ürününü %2 fiyatından düşük bir fiyata satamazsınız."))
                .arg(satir.metin(L("STOCK_NAME")), ondalik(maliyet)),
            1200);
        return false;
    }
    return true;
}

// True lets the line go on. An mType of 1 has its own rule and does not reach the later ones. For
// the other kinds, returns, purchases and the codes in stoksuz pass first; after that rule 1
// refuses a shortage, rule 2 asks the user, and any other value allows it.
QCoro::Task<bool> BllSiparisDetay::negatifSeviyeKontrol(
    std::optional<QVariantMap> urun, qint64 depo, qint64 trCode, qint64 mType, QVariantMap satir, bool iade, bool alis)
{
    // a failure inside lets the line through
    try {
        if (!urun)
            co_return true;
        double mevcut = sayi(urun->value(L("CIKIS")));
        // For this code the amount in the given warehouse is fetched and replaces the CIKIS of the
        // item row.
        if (trCode == 25)
            mevcut = co_await stokMiktariGetir(urun->value(L("LOGICALREF")).toLongLong(), depo);
        const double miktar = sayi(satir.value(L("AMOUNT")));
        static const QSet<qint64> stoksuz { 11, 12, 13, 50, 51, -1 };
        const QVariantMap yetki = malzemeYetkisi();
        const QString ad = urun->value(L("NAME")).toString();
        const QString sinir
            = Static::getLangData(QStringLiteral("%1 ürünüden Max. (%2) kadar ekleme işlemi yapabilirsiniz."))
                  .arg(ad, ondalik(mevcut));
        // This card type is exempt from rules 1 and 2 below, but not from the check for mType 1.
        const bool depozito = urun->value(L("CARDTYPE")).toLongLong() == 3;
        if (mType == 1) {
            if (yetki.value(L("SIPARISTE_NEGATIF_SEVIYE_KONTROLU")).toLongLong() == 1 && !alis
                && miktar > sayi(urun->value(L("CIKIS")))) {
                co_await KavDiyalog::aktif().showAlert(Static::getLangData(L("Uyarı")), sinir, false);
                co_return false;
            }
            co_return true;
        }
        if (iade || alis || stoksuz.contains(trCode))
            co_return true;
        const qint64 kural = yetki.value(L("SADECE_KENDI_STOKLARINI_GOREBILSIN")).toLongLong();
        // Rule 1 blocks only when CIKIS is filled; rule 2 has no such condition.
        if (kural == 1 && !bos(urun->value(L("CIKIS"))) && miktar > mevcut) {
            if (depozito)
                co_return true;
            co_await KavDiyalog::aktif().showAlert(Static::getLangData(L("Uyarı")), sinir, false);
            co_return false;
        }
        if (kural == 2 && miktar > mevcut) {
            if (depozito)
                co_return true;
            // The answer to the question is the result, so the line goes on only if the user
            // agrees.
            co_return co_await KavDiyalog::aktif().showAlert(Static::getLangData(L("Uyarı")),
                Static::getLangData(QStringLiteral("%1 Ürünü stokta bulunmamaktadır. Eklemek istediğinize emin misiniz?"))
                    .arg(ad),
                true);
        }
        co_return true;
    } catch (...) {
        co_return true;
    }
}

// Gives the amount of the first row for the warehouse. A warehouse that is not listed gives 0,
// against which any positive quantity is a shortage.
QCoro::Task<double> BllSiparisDetay::stokMiktariGetir(qint64 stokId, qint64 depo)
{
    BllStokKarti stok;
    const QVariant satirlar = co_await stok.stokDepoDurumlariGetir(stokId);
    for (const QVariant &v : satirlar.toList()) {
        const QVariantMap m = v.toMap();
        // A row without a warehouse number would read as 0 and pass for warehouse 0.
        if (m.value(L("WAREHOUSE_NUMBER")).toLongLong() == depo && !bos(m.value(L("WAREHOUSE_NUMBER"))))
            co_return sayi(m.value(L("AMOUNT")));
    }
    co_return 0.0;
}

// Adds the first three discounts and takes off the one a campaign reference accounts for.
// Discounts of 10, 5 and 3 give 18; with CAMPAIGNREFS1 set the result is 8, with only CMPGLINEREF
// set it is 13. When both are set, only DISCOUNT1 is taken off.
double BllSiparisDetay::getKampanyaSatirToplamIskontoOrani(const M_ORDER_LINE &satir)
{
    const double d1 = satir.ondalik(L("DISCOUNT1")).value_or(0);
    const double d2 = satir.ondalik(L("DISCOUNT2")).value_or(0);
    const double d3 = satir.ondalik(L("DISCOUNT3")).value_or(0);
    double d = d1 + d2 + d3;
    if (satir.tamsayi(L("CAMPAIGNREFS1")).value_or(0) > 0)
        d -= d1;
    else if (satir.tamsayi(L("CMPGLINEREF")).value_or(0) > 0)
        d -= d2;
    return d;
}

namespace {
// Lines listed from maps and lines read from the table are both priced here, so the same line gets
// the same figures on either way. A missing field counts as 0.
Price satirFiyati(const M_ORDER_LINE &s, qint64 trCode)
{
    auto o = [&](const char *a) { return s.ondalik(L(a)).value_or(0); };
    return Ortak::fiyatHesapla(o("PRICE"), o("AMOUNT"), o("VAT"), o("DISCOUNT1"), o("DISCOUNT2"), o("DISCOUNT3"),
        o("DISCOUNT4"), o("DISCOUNT5"), o("DISCOUNT6"), int(s.tamsayi(L("VATINC")).value_or(0)), int(trCode),
        o("ADDTAXCONVFACT"), o("ADDTAXRATE"), o("EFFECTKDV"));
}
} // namespace

LINE_DETAILS BllSiparisDetay::satirlariListele(const QList<QVariantMap> &satirlar, qint64 trCode)
{
    return LINE_DETAILS::listele(satirlar, trCode, &satirFiyati);
}

namespace {
// The rows of the condition as line records, without their totals.
QList<M_ORDER_LINE> satirlariOku(const QString &kosul, const QVariantList &degerler)
{
    // Read straight off the statement into the line records: a map per row of some 230
    // columns, read back key by key, cost more than the totals themselves.
    KavSqlOkuyucu q(veritabani(), QStringLiteral("select * from M_ORDER_LINE where ") + kosul, degerler);
    const KayitTanimi &t = M_ORDER_LINE::tanim();
    struct Kolon
    {
        QString ad;
        const AlanTanimi *alan;
        bool bosAtla; // an empty value leaves what a new record holds, as a read would
    };
    QList<Kolon> kolonlar;
    // Marks the record fields that a result column fills; the others keep what a new record holds.
    QList<bool> okunan(t.alanlar().size(), false);
    for (int i = 0; i < q.kolonSayisi(); ++i) {
        const int j = t.indeks(q.kolonAdi(i));
        if (j < 0 || !t.alan(j).alanMi()) {
            // Columns unknown to the record get an entry too, so that one index serves both this
            // list and the statement's columns.
            kolonlar.append({ QString(), nullptr, true });
            continue;
        }
        const AlanTanimi &a = t.alan(j);
        okunan[j] = true;
        // An empty value may be skipped only if the field has no default of any kind. Otherwise
        // the new record already holds something there, and the row would show a default in place
        // of its own empty value.
        kolonlar.append({ a.ad, &a,
            !a.varsayilanSimdi && !a.varsayilanGuid && a.varsayilan.isNull() && a.okumaVarsayilani.isNull() });
    }
    // Every row starts as a copy of one new record, unless a field the read leaves alone
    // takes a time or an id of its own per record.
    bool kalipOlur = true;
    // With a shared copy, a time or GUID default that no column overwrites would be the same in
    // each row.
    for (int j = 0; j < t.alanlar().size(); ++j)
        if (!okunan.at(j) && (t.alan(j).varsayilanSimdi || t.alan(j).varsayilanGuid))
            kalipOlur = false;
    const M_ORDER_LINE kalip;
    QList<M_ORDER_LINE> satirlar;
    while (q.sonraki()) {
        M_ORDER_LINE s = kalipOlur ? kalip : M_ORDER_LINE();
        for (int i = 0; i < kolonlar.size(); ++i) {
            const Kolon &k = kolonlar.at(i);
            if (!k.alan)
                continue;
            if (q.bos(i)) {
                // The field has a default, so it is set explicitly to the value meant for an empty
                // column.
                if (!k.bosAtla)
                    s.setDeger(k.ad, k.alan->okumaVarsayilani);
                continue;
            }
            s.setDeger(k.ad, q.deger(i));
        }
        satirlar.append(std::move(s));
    }
    return satirlar;
}

// The given trCode prices every line, whatever TRCODE the line itself holds.
LINE_DETAILS kayitlariListele(const QList<M_ORDER_LINE> &satirlar, qint64 trCode)
{
    LINE_DETAILS d;
    for (const M_ORDER_LINE &s : satirlar)
        d.satirEkle(s, satirFiyati(s, trCode));
    return d;
}
} // namespace

// When fisDetaylari is given, even as an empty list, the condition is ignored and the table is not
// read.
QCoro::Task<LINE_DETAILS> BllSiparisDetay::detayListele(
    QString kosul, QVariantList degerler, qint64 trCode, std::optional<QList<QVariantMap>> fisDetaylari)
{
    if (fisDetaylari)
        co_return satirlariListele(*fisDetaylari, trCode);
    co_return kayitlariListele(satirlariOku(kosul, degerler), trCode);
}

// Reads the rows once and totals them three times: all of them with the caller's trCode, then the
// incoming and the outgoing ones separately.
QCoro::Task<LINE_DETAILS> BllSiparisDetay::detayListeleGirisCikis(QString kosul, QVariantList degerler, qint64 trCode)
{
    // LINE_DETAILS::bolunmusListele over records read straight from the rows
    const QList<M_ORDER_LINE> satirlar = satirlariOku(kosul, degerler);
    LINE_DETAILS d = kayitlariListele(satirlar, trCode);
    QList<M_ORDER_LINE> giren, cikan;
    for (const M_ORDER_LINE &s : satirlar) {
        // A line with another TRCODE or none counts in the whole but in neither part, so the two
        // parts need not add up to it.
        const qint64 tr = s.tamsayi(L("TRCODE")).value_or(0);
        if (tr == 1)
            giren << s;
        else if (tr == 7 || tr == 8)
            cikan << s;
    }
    // The outgoing part is priced as trCode 8 throughout, including its lines of TRCODE 7.
    d.bolunmus(kayitlariListele(giren, 1), kayitlariListele(cikan, 8));
    co_return d;
}
