/*
 * Carries a document from its first line to its stored header. Lines wait in M_ORDER_LINE, picked
 * out by a condition from BekleyenSatirlar built on document id and customer, and the add, list,
 * delete and stamping methods must pass the same ids to reach the same lines. detayEkle gathers
 * variants and serials before it writes; fisOnayla then builds an M_ORDER_FICHE from the
 * calculated totals, and fisYaz stores it, moves balance and stock and ties the lines to it.
 * siparisGuncelle later rewrites the totals of a stored header and moves the balance by the
 * difference. Methods that write several records open a VeritabaniIslemi around them and commit
 * last.
 */
#include "FaturaFisIslemleriBack.h"
#include "BekleyenSatirlar.h"

#include "KavHata.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QDebug>
#include <cmath>
#include <functional>
#include <qcoro/qcorotimer.h>

namespace {

// Only an absent or null value counts as empty here. A text without characters is still a value,
// so yoksa passes it on unchanged, while sayi and tamsayi reach their default for it because it
// does not convert.
bool bos(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

double sayi(const QVariant &v, double varsayilan = 0)
{
    if (bos(v))
        return varsayilan;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : varsayilan;
}

// Gives the default both for an empty value and for one that does not convert, such as the text
// "abc", so a caller cannot tell the two apart. Where a bad text must stop the work, tamsayiMetni
// is used instead.
qint64 tamsayi(const QVariant &v, qint64 varsayilan = 0)
{
    if (bos(v))
        return varsayilan;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : varsayilan;
}

QVariant yoksa(const QVariant &v, const QVariant &varsayilan)
{
    return bos(v) ? varsayilan : v;
}

// Text is compared exactly with "true" and "1", since QVariant's own conversion would take nearly
// any other text, "no" for instance, as true. A missing setting reads as off.
bool ayar(const char *ad)
{
    const QVariant v = Static::ayarlarJsonSistem().value(L(ad));
    if (v.typeId() == QMetaType::QString)
        return v.toString() == L("true") || v.toString() == L("1");
    return v.toBool();
}

// The integer of a text such as "2"; a value that is not one fails the save before
// anything is written.
qint64 tamsayiMetni(const QVariant &v, const char *ad)
{
    // A missing value is a valid 0, but a text that is present must be a whole number: " 2 " gives
    // 2, while "2.5" or a blank text throws.
    if (bos(v))
        return 0;
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (!ok)
        throw KavHata(QStringLiteral("%1 bir tamsayı değil: %2").arg(L(ad), v.toString()));
    return n;
}

// Entries that are not maps are dropped, and a result that is no list at all gives an empty list.
// A dialog closed without a choice therefore looks the same as one where nothing was picked.
QList<M_SERILOT_BELGE> kayitlaraCevir(const QVariant &sonuc)
{
    QList<M_SERILOT_BELGE> l;
    for (const QVariant &v : sonuc.toList()) {
        if (v.typeId() == QMetaType::QVariantMap)
            l << M_SERILOT_BELGE::fromJson(v.toMap());
    }
    return l;
}

// The variant dialog may answer with the list itself or with a map that holds it. Any other answer
// becomes an empty list, which detayEkle takes as no variant chosen.
QVariantList varyantListesi(const QVariant &sonuc)
{
    if (sonuc.typeId() == QMetaType::QVariantMap)
        return sonuc.toMap().value(L("VARYANT_LISTESI")).toList();
    return sonuc.toList();
}

void uyariGoster(QWidget *context)
{
    KwDialogs d;
    d.showAlert(context, Static::getLangData(L("uyari")), Static::getLangData(L("urun_takip_turu_sec")), false);
}

// Meant to be started without being awaited. The sender lives in the coroutine's own frame, so it
// lasts until the request ends, even when the screen that started it is gone.
QCoro::Task<void> bildirimBaslat(int modul, qint64 belgeId)
{
    BllBildirim b;
    co_await b.bildirimGonder(modul, {}, QString(), belgeId);
}

// Started like bildirimBaslat, without a wait. The document number is taken by value because the
// caller's header may be destroyed before the request is finished.
QCoro::Task<void> konumBaslat(qint64 cariRef, QString fisNo, qint64 pkId, qint64 trCode, qint64 mType)
{
    BllClientGeoPos k;
    co_await k.konumEkleBelgeIslemi(cariRef, fisNo, pkId, trCode, -1, mType);
}

} // namespace

// 1 and 0 have their own entries; any other id falls to the paper entry, whose ID is -1.
// getFaturaTuru relies on that for its starting value.
QVariantMap FaturaFisIslemleriBack::faturaTuru(int id)
{
    if (id == 1)
        return { { L("ID"), 1 }, { L("TEXT"), L("E-Fatura") }, { L("PATH"), L("e-fatura.png") } };
    if (id == 0)
        return { { L("ID"), 0 }, { L("TEXT"), L("E-Arşiv") }, { L("PATH"), L("e-arsiv.png") } };
    return { { L("ID"), -1 }, { L("TEXT"), L("Kağıt fatura") }, { L("PATH"), L("kagit-fatura.png") } };
}

// Electronic kinds need three things together: the system setting for this document type is 1, the
// customer's ACCEPTEINV is known, and paper was not asked for. A dispatch note (mType 3) looks at
// E_IRSALIYE_TURU, the others at E_FATURA_TURU.
QVariantMap FaturaFisIslemleriBack::getFaturaTuru(const M_CLCARD &cari, qint64 mType, bool kagitFatura)
{
    const QVariantMap &sistem = Static::ayarlarJsonSistem();
    const bool irsaliye = mType == 3;
    const bool e = (!irsaliye && tamsayi(sistem.value(L("E_FATURA_TURU"))) == 1)
        || (irsaliye && tamsayi(sistem.value(L("E_IRSALIYE_TURU"))) == 1);
    const std::optional<qint64> a = cari.tamsayi(L("ACCEPTEINV"));
    int id = -1;
    if (a && *a == 1 && e && !kagitFatura)
        id = 1;
    else if (a && *a == 0 && e && !kagitFatura)
        id = 0;
    // Runs last so that it overrides every way of ending at paper, including the caller's own
    // kagitFatura. With the setting on, a customer without ACCEPTEINV moves from -1 to 0, never to
    // 1.
    if (id == -1 && ayar("KAGIT_FATURAYA_IZIN_VERME"))
        id = 0;
    return faturaTuru(id);
}

// The two searches use different arguments. The online one goes by the customer's codes and stokID
// and can show a loading sign; trCode, aramaParametreleri and iade count only in the local search,
// which returns without waiting.
QCoro::Task<QList<QVariantMap>> FaturaFisIslemleriBack::stokAra(QString aranan, M_CLCARD cari, qint64 trCode,
    std::optional<QVariantMap> aramaParametreleri, bool iade, bool online, bool showLoading, qint64 stokID)
{
    if (online) {
        const QVariantList satirlar = co_await m_viewStokKarti.onlineStokAra(
            aranan, cari.metin(L("CODE")), cari.metin(L("SPECODE")), QString(), -1, false, showLoading, stokID);
        QList<QVariantMap> l;
        for (const QVariant &v : satirlar)
            l << v.toMap();
        co_return l;
    }
    co_return m_viewStokKarti.stokAra(aranan, QString(), {}, int(trCode), aramaParametreleri, iade);
}

// Clears the way for detayEkle: pending lines of the same document that already hold one of these
// serials are removed, so that adding a serial again replaces its line instead of entering it
// twice. The list must not be empty, because it becomes the SQL "in" list; detayEkle checks this
// before the call.
void FaturaFisIslemleriBack::ayniSeriliSatirlariSil(
    const QList<M_SERILOT_BELGE> &seriler, qint64 cariRef, qint64 siparisID, std::optional<qint64> araSatisID) const
{
    BekleyenSatirlar::Kosul k = BekleyenSatirlar::belgeKosulu(siparisID, cariRef, araSatisID.value_or(-1));
    QStringList yer;
    for (const M_SERILOT_BELGE &s : seriler) {
        // One placeholder goes in for each value. The values are appended after those of the
        // document condition, and the "in" clause is likewise added at the end of the SQL, so the
        // two orders match. Three serials give "in (?,?,?)".
        yer << L("?");
        k.degerler << s.tamsayi(L("SLREF")).value_or(0);
    }
    k.sql += L(" and SERI_LOT_ID in (") + yer.join(L(",")) + L(")");
    const BaseRepository satirlar(L("M_ORDER_LINE"));
    for (const QVariantMap &s : satirlar.getAllWithSpecificQuery(k.sql, k.degerler, false))
        satirlar.delete_({ { L("PK_ID"), s.value(L("PK_ID")) } });
}

// Works in two stages: first every dialog is answered and its result kept in girisler, then the
// lines are written one by one. Returns 2 when the user left a needed variant or serial unchosen,
// 0 when no case fits the item, and otherwise the result code of siparisDetayEkle. A choice
// already present in the options suppresses its dialog.
QCoro::Task<int> FaturaFisIslemleriBack::detayEkle(QWidget *context, QVariantMap urunSatiri, M_CLCARD cari,
    double miktar, qint64 trCode, std::optional<M_ITEM_PRICE_LIST> fiyat, qint64 mType, double iskonto4,
    double iskonto5, double iskonto6, DetayEkleSecenekleri s)
{
    // The row may wrap the stock card under STOK_KARTI or be the card itself. Once unwrapped, only
    // the card's fields are read, so EKLENEN_MIKTAR has to be on the card to replace the given
    // quantity.
    QVariantMap urun = urunSatiri.value(L("STOK_KARTI")).typeId() == QMetaType::QVariantMap
        ? urunSatiri.value(L("STOK_KARTI")).toMap()
        : urunSatiri;
    if (sayi(urun.value(L("EKLENEN_MIKTAR"))) > 0)
        miktar = sayi(urun.value(L("EKLENEN_MIKTAR")));
    // Orders never ask for serials or lots.
    if (mType == 1)
        urun.insert(L("TRACKTYPE"), qint64(0));
    const QVariantMap varyant
        = s.varyantBilgisi.value_or(QVariantMap { { L("LOGICALREF"), qint64(0) }, { L("NAME"), QString() } });
    // Read after the order case above has set TRACKTYPE to 0. Read earlier, an order would still
    // open the serial dialog.
    const qint64 takip = tamsayi(urun.value(L("TRACKTYPE")));
    const qint64 varyantli = tamsayi(urun.value(L("CANCONFIGURE")));

    // One line to be written: its variant and the serials that belong to it. An item with three
    // chosen variants gives three of these.
    struct Giris
    {
        QVariantMap varyant;
        QList<M_SERILOT_BELGE> seriler;
    };
    QList<Giris> girisler;
    // An item with variants and none given yet. Each chosen variant that is also tracked gets its
    // own serial dialog, limited to that variant's LOGICALREF.
    if (varyantli == 1 && !s.varyantBilgisi) {
        QVariantMap argumanlar;
        argumanlar.insert(L("stokKarti"), urun);
        const QVariant sonuc = co_await SayfaKayitlari::modalAc(context, L("UrunEklemeOnayPage"), argumanlar);
        const QVariantList secilen = varyantListesi(sonuc);
        if (secilen.isEmpty()) {
            uyariGoster(context);
            co_return 2;
        }
        bool eksik = false;
        for (const QVariant &v : secilen) {
            const QVariantMap vr = v.toMap();
            if (takip > 0 && !s.seriLotBilgisi) {
                QList<qint64> idler;
                idler << tamsayi(vr.value(L("LOGICALREF")));
                const auto secim = co_await seriLotListesiSecModal(context, trCode, urun, idler);
                if (!secim || secim->isEmpty())
                    eksik = true;
                else
                    girisler << Giris { vr, *secim };
            } else {
                girisler << Giris { vr, {} };
            }
        }
        // One variant without its serials stops the whole add: nothing half-entered.
        if (eksik) {
            uyariGoster(context);
            co_return 2;
        }
    } else if (takip > 0 && !s.seriLotBilgisi && varyantli == 0) {
        // A tracked item without variants needs one serial dialog, and its entry carries the
        // neutral variant with LOGICALREF 0.
        const auto secim = co_await seriLotListesiSecModal(context, trCode, urun);
        if (!secim || secim->isEmpty()) {
            uyariGoster(context);
            co_return 2;
        }
        girisler << Giris { varyant, *secim };
    } else if (s.varyantBilgisi || s.seriLotBilgisi || (takip == 0 && varyantli == 0)) {
        girisler << Giris { varyant,
            s.seriLotBilgisi ? QList<M_SERILOT_BELGE> { *s.seriLotBilgisi } : QList<M_SERILOT_BELGE>() };
    } else {
        // Reached by combinations none of the cases covers, such as a CANCONFIGURE of 2 with no
        // variant or serial given. Nothing is written and no warning is shown.
        co_return 0;
    }

    int sonuc = 0;
    const qint64 cariRef = cari.tamsayi(L("LOGICALREF")).value_or(-1);
    for (const Giris &g : std::as_const(girisler)) {
        // A quantity typed for the variant in the dialog takes precedence over the one for the
        // whole item.
        if (sayi(g.varyant.value(L("GIRILEN_MIKTAR"))) > 0)
            miktar = sayi(g.varyant.value(L("GIRILEN_MIKTAR")));
        if (!g.seriler.isEmpty())
            ayniSeriliSatirlariSil(g.seriler, cariRef, s.siparisID, s.araSatisID);
        // An explicit line type wins. Otherwise it follows the card: CARDTYPE 3 gives 5 and every
        // other value gives 0, as does a missing one, which is read as 1.
        const qint64 lineType = s.lineType ? *s.lineType : (tamsayi(urun.value(L("CARDTYPE")), 1) == 3 ? 5 : 0);
        SiparisDetayEkleSecenekleri se;
        se.seriLotListesi = g.seriler;
        se.logicalref = s.logicalref;
        se.specode5 = s.specode5;
        se.tkk = s.tkk;
        se.tkkSonrakiAsamaJson = s.sonrakiAsama;
        se.specode = s.specode;
        se.mtype = mType;
        se.depoID = s.depoID;
        se.iade = s.iade;
        se.ordTransref = s.ordTransref;
        se.demandLineRef = s.demandLineRef;
        se.dempeggetAmnt = s.dempeggetAmnt;
        se.tarih = s.tarih;
        se.seriLotBilgisi = s.seriLotBilgisi;
        se.parentLineRef = s.parentLineRef.value_or(0);
        const IslemSonucu r = co_await m_siparisDetay.siparisDetayEkle(urun, cari, s.siparisID, miktar, fiyat,
            s.iskonto1, s.iskonto2, s.iskonto3, s.satirAciklama, 1, trCode, lineType, s.araSatisID, s.ptype.value_or(2),
            takip, g.varyant, s.siteID, iskonto4, iskonto5, iskonto6, se);
        sonuc = int(r.kod());
    }
    co_return sonuc;
}

// The row is a copy, so setting VAT to 0 here changes what is stored but not the caller's own row.
// It happens only when mType is below 1 and the caller asked for it.
QCoro::Task<void> FaturaFisIslemleriBack::detayGuncelle(QVariantMap satir, qint64 mType, bool iade, qint64 trCode,
    qint64 depoID, bool mtypeSifirdanKucukseKdvSifiraCekilecek)
{
    if (mType < 1 && mtypeSifirdanKucukseKdvSifiraCekilecek)
        satir.insert(L("VAT"), 0.0);
    co_await m_siparisDetay.siparisDetayGuncelle(satir, mType, iade, trCode, std::nullopt, depoID);
}

// Without a document id the line is looked for under the fixed id of the document entry, the same
// fallback as in detayListele, so a line listed without an id is also deleted without one.
QCoro::Task<void> FaturaFisIslemleriBack::detaySil(qint64 pkId, std::optional<qint64> siparisID)
{
    BekleyenSatirlar::belgeSatiriSil(siparisID.value_or(BekleyenSatirlar::sabitKimlik(BekleyenTur::Belge)), pkId);
    co_return;
}

// Deletes in one statement whatever the condition covers, without reading the lines first. The ids
// must therefore be those of the document to be emptied.
QCoro::Task<void> FaturaFisIslemleriBack::detaylariSil(
    qint64 belgeRef, qint64 cariRef, std::optional<qint64> araSatisID)
{
    const BekleyenSatirlar::Kosul k = BekleyenSatirlar::belgeKosulu(belgeRef, cariRef, araSatisID);
    m_siparisDetay.execRawQuery(L("delete from M_ORDER_LINE where ") + k.sql, k.degerler);
    co_return;
}

QCoro::Task<LINE_DETAILS> FaturaFisIslemleriBack::detayListele(
    M_CLCARD cari, qint64 trCode, std::optional<qint64> araSatisID, std::optional<qint64> siparisID)
{
    // document entry's when no id is given
    const BekleyenSatirlar::Kosul k = BekleyenSatirlar::belgeKosulu(
        siparisID.value_or(BekleyenSatirlar::sabitKimlik(BekleyenTur::Belge)), cari.tamsayi(L("LOGICALREF")).value_or(-1),
        araSatisID);
    co_return co_await m_siparisDetay.detayListele(k.sql + L(" order by PK_ID desc"), k.degerler, trCode);
}

// The counterpart of detayListele for callers that know their document: belgeRef is required,
// there is no fallback id, and araSatisID plays no part in the condition. Newest lines come first
// here too.
QCoro::Task<LINE_DETAILS> FaturaFisIslemleriBack::detayListeleGirisCikis(M_CLCARD cari, qint64 trCode, qint64 belgeRef)
{
    const BekleyenSatirlar::Kosul k = BekleyenSatirlar::belgeKosulu(belgeRef, cari.tamsayi(L("LOGICALREF")).value_or(-1));
    co_return co_await m_siparisDetay.detayListeleGirisCikis(k.sql + L(" order by PK_ID desc"), k.degerler, trCode);
}

// Asks a price for each stored line with the new customer or payment plan, and collects the
// changed lines before writing them together. Lines are skipped, not failed, when they are gone,
// free, without a price, without a stock card or over the limits, so a run may change only some of
// them.
QCoro::Task<void> FaturaFisIslemleriBack::fiyatGuncelleMethod(QWidget *context, qint64 trCode,
    QList<M_ORDER_LINE> satirlar, M_CLCARD fiyatCarisi, qint64 odemePlani, M_CLCARD satirCarisi, qint64 mType)
{
    Q_UNUSED(context);
    Q_UNUSED(satirCarisi);
    const bool indirimOlarak = ayar("FIYAT_INDIRIMI_YUZDE_OLARAK_YANSIT");
    // The prices may come from the service: the screen can close meanwhile and take this
    // object with it, so the repositories live in the call itself.
    BllSiparisDetay siparisDetay;
    BllStokFiyat stokFiyat;
    BllViewStokKarti viewStokKarti;
    QList<QVariantMap> yazilacak;
    for (const M_ORDER_LINE &verilen : std::as_const(satirlar)) {
        // the stored line, not the screen's copy with its totals
        const QVariantMap kayit
            = siparisDetay.getAll({ { L("PK_ID"), verilen.deger(L("PK_ID")) } }, 1).value(0);
        // The line was deleted since the screen loaded it. Writing the screen's copy would bring
        // it back.
        if (kayit.isEmpty())
            continue;
        M_ORDER_LINE satir = M_ORDER_LINE::fromJson(kayit);
        // A free line stays free: its price is the campaign's, not the customer's.
        if (satir.tamsayi(L("SITEID")).value_or(0) == 1
            && (satir.ondalik(L("DISCOUNT1")).value_or(0) >= 100 || satir.tamsayi(L("LINETYPE")).value_or(0) == 1))
            continue;
        // The price is asked for one of the line's own unit, so the result can be compared with
        // its stored unit price.
        const M_ITEM_PRICE_LIST fiyat
            = co_await stokFiyat.stokFiyatGetir(fiyatCarisi, satir.tamsayi(L("STOCKREF")).value_or(0), 2,
                satir.tamsayi(L("UOMREF")).value_or(0), 1.0, std::nullopt, odemePlani);
        // No price for the new customer or plan: the line keeps the one it has, rather than
        // dropping to 0 or to a 100 % discount.
        if (!(fiyat.ondalik(L("PRICE")).value_or(0) > 0))
            continue;
        if (viewStokKarti
                .stokGetirIDBazli(satir.tamsayi(L("STOCKREF")).value_or(0), satir.tamsayi(L("UOMREF")).value_or(0))
                .isEmpty())
            continue;
        // The new price on the line's own footing (local currency, its VAT basis), so that
        // it compares with TPRICE and is stored as the add would store it.
        const BllSiparisDetay::SatirFiyati yeni = BllSiparisDetay::satirFiyatinaGetir(
            fiyat, satir.ondalik(L("VAT")).value_or(0), mType, trCode);
        const double eskiFiyat = satir.ondalik(L("TPRICE")).value_or(0);
        // Only a drop can be carried as a discount; a dearer price is written as the price,
        // as the sale window does, never as a negative discount.
        if (indirimOlarak && eskiFiyat > 0 && yeni.yerel < eskiFiyat) {
            // The stored price stays and only the discount changes. With TPRICE 200 and a new
            // price of 150 it is (200 - 150) * 100 / 200 = 25. Since TPRICE is still 200
            // afterwards, a later price of 180 gives 10 and does not build on the 25.
            satir.setDeger(L("DISCOUNT1"), (eskiFiyat - yeni.yerel) * 100 / eskiFiyat);
        } else {
            // In this mode DISCOUNT1 may hold an earlier price drop. Left in place, it would be
            // taken off the new price as well. Outside this mode the line's first discount is
            // kept.
            if (indirimOlarak && eskiFiyat > 0)
                satir.setDeger(L("DISCOUNT1"), 0.0);
            satir.setDeger(L("PRICE"), yeni.yerel);
            satir.setDeger(L("TPRICE"), yeni.yerel);
            satir.setDeger(L("PRPRICE"), yeni.birim);
            satir.setDeger(L("PRCURR"), yeni.doviz);
            satir.setDeger(L("TRCURR"), yeni.doviz);
            satir.setDeger(L("TRRATE"), yeni.kur);
            satir.setDeger(L("VATINC"), yeni.kdvDahil);
        }
        satir.setDeger(L("COSTVAL"), fiyat.ondalik(L("PRICE_TRY")).value_or(0));
        const double iskonto = fiyatCarisi.ondalik(L("DISCRATE")).value_or(0);
        // Only a positive customer rate replaces the third discount; a customer without one leaves
        // the line's value alone.
        if (iskonto > 0)
            satir.setDeger(L("DISCOUNT3"), iskonto);
        // Held to the same discount and cost limits as an add; a refused line keeps its price.
        if (!siparisDetay.iskontoOranKontrol(
                satir, false, mType, trCode, satir.tamsayi(L("SITEID")).value_or(0)))
            continue;
        // Only collected here. The loop waits for prices, so the transaction is opened after the
        // last wait and is not held open during a service call.
        yazilacak << satir.toJson();
    }
    // Each line is written in place: its merge key (site, special code, serial/lot,
    // variant) stays its own, so no line runs into another.
    VeritabaniIslemi islem(veritabani());
    for (const QVariantMap &m : std::as_const(yazilacak))
        siparisDetay.insertOrUpdate(m);
    islem.commit();
}

// Brings a stored header in line with recalculated totals. The header is read first because its
// old total, rates and type decide the converted amounts and the balance change; an unknown id
// throws before anything is written.
QCoro::Task<void> FaturaFisIslemleriBack::siparisGuncelle(LINE_DETAILS toplamlar, qint64 pkId)
{
    const QList<QVariantMap> basliklar = m_siparisBaslik.getAll({ { L("PK_ID"), pkId } }, 1);
    if (basliklar.isEmpty())
        throw KavHata(QStringLiteral("Belge bulunamadı: %1").arg(pkId));
    QVariantMap b = basliklar.first();
    // Must be taken before NETTOTAL is overwritten below, as the balance moves by the difference
    // between the two.
    const double eskiToplam = sayi(b.value(L("NETTOTAL")));
    const double toplam = toplamlar.GENEL_TOPLAM;
    b.insert(L("TOTALDISCOUNTS"), toplamlar.TOPLAM_ISKONTO);
    b.insert(L("TOTALDISCOUNTED"), toplamlar.ARA_TOPLAM);
    b.insert(L("TOTALVAT"), toplamlar.TOPLAM_KDV);
    b.insert(L("GROSSTOTAL"), toplamlar.TOPLAM);
    b.insert(L("TOTALADDTAX"), toplamlar.TOPLAM_EK_VERGI);
    b.insert(L("NETTOTAL"), toplam);
    // The converted totals follow the header's own rates, as at the first save.
    const double kur = sayi(b.value(L("TRRATE")));
    // The same test as in fisOnayla, where type 2 is the case that stores a rate. With a total of
    // 3000 and a rate of 30, TRNET becomes 100; without a usable rate it is 0, and nothing is
    // divided by zero.
    const bool dovizli = tamsayi(b.value(L("LINEEXCTYP"))) == 2 && kur > 0;
    b.insert(L("TRNET"), dovizli ? toplam / kur : 0.0);
    const double raporKuru = sayi(b.value(L("REPORTRATE")), 1.0);
    // A missing report rate counts as 1 and a stored 0 leaves the total unconverted.
    const double rapor = raporKuru != 0 ? toplam / raporKuru : toplam;
    b.insert(L("REPORTNET"), std::isfinite(rapor) ? rapor : 0.0);
    const int yon = BllSiparisBaslik::bakiyeYonu(tamsayi(b.value(L("M_TYPE"))), tamsayi(b.value(L("TRCODE"))));
    VeritabaniIslemi islem(veritabani());
    m_siparisBaslik.insertOrUpdate(b);
    // The first save already moved the balance by the old total, so only the change is added: from
    // 1000 to 1200 it moves by 200 in the document's direction. A direction of 0 means this kind
    // of document does not touch the balance.
    if (yon != 0 && toplam != eskiToplam)
        M_CLCARD::bakiyeGuncelle(tamsayi(b.value(L("CLIENTREF"))), yon, toplam - eskiToplam, kur);
    islem.commit();
    co_return;
}

// Fixed-width text from year down to millisecond, so comparing two of these as text also orders
// them by time. The reservation and delivery stamps both use it.
QString FaturaFisIslemleriBack::satirTarihi(const QDateTime &tarih)
{
    return tarih.toString(L("yyyy-MM-dd HH:mm:ss.zzz"));
}

namespace {

// The money of a document's header.
struct BaslikTutarlari
{
    double brut = 0;
    double indirim = 0;
    double araToplam = 0;
    double kdv = 0;
    double net = 0;
    double ekVergi = 0;
};

// Wholesale totals pass through unrounded. For retail the amounts are rounded one by one, and the
// discount is derived from two rounded figures instead of being rounded itself.
BaslikTutarlari baslikTutarlari(const LINE_DETAILS &t, bool perakende)
{
    if (!perakende)
        return { t.TOPLAM, t.TOPLAM_ISKONTO, t.ARA_TOPLAM, t.TOPLAM_KDV, t.GENEL_TOPLAM, t.TOPLAM_EK_VERGI };
    // A retail sale is paid to the cent its screen shows, so its header carries those
    // amounts. Its lines show their discounts with VAT; the header's is on the gross's
    // basis, so that gross less discount is the discounted total.
    const auto yuvarla = [](double v) { return Ortak::inputFormatMoney(v); };
    double indirim = 0;
    for (const M_ORDER_LINE &s : t.DETAYLAR)
        indirim += s.ondalik(L("SATIR_TOPLAM")).value_or(0) - s.ondalik(L("SATIR_ARA_TOPLAM")).value_or(0);
    BaslikTutarlari b;
    b.brut = yuvarla(t.TOPLAM);
    // Keeps gross less discount equal to the rounded discounted total. With a gross of 10.006 and
    // discounts of 1.002, the gross is 10.01 and the rest 9.00, so the discount is 1.01; rounding
    // 1.002 alone would give 1.00 and leave a cent over.
    b.indirim = yuvarla(b.brut - yuvarla(t.TOPLAM - indirim));
    b.araToplam = yuvarla(t.ARA_TOPLAM);
    b.kdv = yuvarla(t.TOPLAM_KDV);
    b.net = yuvarla(t.GENEL_TOPLAM);
    b.ekVergi = yuvarla(t.TOPLAM_EK_VERGI);
    return b;
}

// Every pending line of the document, each changed and written back in order; a failed
// write ends it.
void satirlariDamgala(
    const BllSiparisDetay &detay, qint64 cariRef, qint64 belgeRef, const std::function<void(QVariantMap &)> &degistir)
{
    try {
        const BekleyenSatirlar::Kosul k = BekleyenSatirlar::belgeKosulu(belgeRef, cariRef);
        const QList<QVariantMap> l = detay.getAllWithSpecificQuery(k.sql, k.degerler);
        for (QVariantMap s : l) {
            degistir(s);
            detay.insertOrUpdate(s);
        }
    } catch (const std::exception &e) {
        // The error is logged and not passed on, so the callers finish normally even when some
        // lines were left unstamped.
        qWarning() << "Sipariş satırları damgalanamadı:" << e.what();
    }
}

} // namespace

// Reserves the full quantity of every pending line for one date. The amount is copied at this
// moment, so a quantity changed later does not change RESERVEAMOUNT by itself.
QCoro::Task<void> FaturaFisIslemleriBack::rezerveIslemi(qint64 cariRef, qint64 belgeRef, QDateTime tarih)
{
    const QString metin = satirTarihi(tarih);
    satirlariDamgala(m_siparisDetay, cariRef, belgeRef, [&metin](QVariantMap &s) {
        s.insert(L("DORESERVE"), 1);
        s.insert(L("RESERVEDATE"), metin);
        s.insert(L("RESERVEAMOUNT"), s.value(L("AMOUNT")));
    });
    co_return;
}

QCoro::Task<void> FaturaFisIslemleriBack::teslimTarihiIslemi(qint64 cariRef, qint64 belgeRef, QDateTime tarih)
{
    const QString metin = satirTarihi(tarih);
    satirlariDamgala(m_siparisDetay, cariRef, belgeRef, [&metin](QVariantMap &s) { s.insert(L("DUEDATE"), metin); });
    co_return;
}

// Spreads a document discount over its lines, either as an amount (tutarsalIndirim) or as up to
// six percentages. All checks come before the transaction, so a refused value changes nothing.
// Lines with SITEID 1 neither receive a share nor count in the base the amount is divided by.
QCoro::Task<void> FaturaFisIslemleriBack::genelIndirimUygula(QVariantMap d, LINE_DETAILS satirlar)
{
    QList<M_ORDER_LINE> alan;
    double alanToplam = 0;
    for (const M_ORDER_LINE &s : std::as_const(satirlar.DETAYLAR)) {
        if (s.tamsayi(L("SITEID")).value_or(0) == 1)
            continue;
        alan << s;
        alanToplam += s.ondalik(L("SATIR_GENELTOPLAM")).value_or(0);
    }
    const bool tutarsal = d.value(L("tutarsalIndirim")).toBool();
    const double deger = sayi(d.value(L("indirimDegeri")));
    // An amount is spread over what the receiving lines still cost, on top of their own
    // first discount: a rate put in its place would take the old discount away.
    // A negative discount would raise the prices.
    bool eksi = deger < 0;
    for (int i = 2; !tutarsal && i <= 6; ++i)
        eksi = eksi || sayi(d.value(L("indirim") + QString::number(i))) < 0;
    if (eksi)
        throw KavHata(Static::getLangData(L("gecerli_sayi_giriniz")));
    double oran = 0;
    if (tutarsal) {
        // A zero amount has nothing to spread. Zero percentages do go on, since writing them is
        // how earlier discounts are cleared.
        if (deger == 0)
            co_return;
        if (!(alanToplam > 0))
            throw KavHata(Static::getLangData(L("genel_iskonto_satir_yok")));
        // Turns the amount into one rate for all receiving lines: 50 over lines worth 400 is 12.5
        // %. The check above keeps the divisor positive.
        oran = 100.0 * deger / alanToplam;
    }
    // More than the whole would make the document's total negative.
    bool fazla = (tutarsal ? oran : deger) > 100;
    for (int i = 2; !tutarsal && i <= 6; ++i)
        fazla = fazla || sayi(d.value(L("indirim") + QString::number(i))) > 100;
    if (fazla)
        throw KavHata(Static::getLangData(L("genel_iskonto_toplami_asamaz")));
    const qint64 globTrans = ayar("GENEL_ISKONTO_SATIR_BAZLI_YANSIT") ? 0 : 1;
    // One unit of work: a failed write leaves every line as it was.
    VeritabaniIslemi islem(veritabani());
    for (const M_ORDER_LINE &s : std::as_const(alan)) {
        // Read afresh by key, because the listed line also carries calculated columns. A line
        // deleted meanwhile is passed over.
        QVariantMap kayit = m_siparisDetay.getAll({ { L("PK_ID"), s.tamsayi(L("PK_ID")).value_or(-1) } }).value(0);
        if (kayit.isEmpty())
            continue;
        if (tutarsal) {
            const double d1 = sayi(kayit.value(L("DISCOUNT1")));
            // Applies the rate to what the old discount leaves. With a first discount of 10 and a
            // rate of 20, 90 * 80 / 100 = 72 remains, so the new one is 28, not 30.
            kayit.insert(L("DISCOUNT1"), 100.0 - (100.0 - d1) * (100.0 - oran) / 100.0);
        } else {
            // Percentages replace all six discounts. One that was not given is written as 0, so no
            // older value stays behind in DISCOUNT2 to DISCOUNT6.
            kayit.insert(L("DISCOUNT1"), deger);
            for (int i = 2; i <= 6; ++i)
                kayit.insert(L("DISCOUNT") + QString::number(i), sayi(d.value(L("indirim") + QString::number(i))));
        }
        kayit.insert(L("GLOBTRANS"), globTrans);
        m_siparisDetay.insertOrUpdate(kayit);
    }
    islem.commit();
}

QCoro::Task<QList<M_BANK_ACC>> FaturaFisIslemleriBack::bankaHesaplari()
{
    QList<M_BANK_ACC> l;
    for (const QVariantMap &m : m_bankaHesap.yetkiliBankaHesaplari({ { L("SPECODE"), L("POS") } }))
        l << M_BANK_ACC::fromJson(m);
    co_return l;
}

// Writes the header, then balance, stock and lines. It opens no transaction itself, so the caller
// must hold one. The header is changed in place: after the call it carries its PK_ID.
void FaturaFisIslemleriBack::fisYaz(M_ORDER_FICHE &f, const LINE_DETAILS &toplamlar, const M_CLCARD &cari,
    qint64 mType, qint64 trCode, bool perakende, qint64 araSatisID, const FisOnaylaSecenekleri &s)
{
    const std::optional<qint64> pk = m_siparisBaslik.insertOrUpdate(f.toJson(), true);
    if (!pk)
        throw VeritabaniHatasi(QStringLiteral("Belge başlığı yazılamadı"));
    // Has to come before satirlariBagla, which ties the lines to this header.
    f.setDeger(L("PK_ID"), *pk);

    const int yon = BllSiparisBaslik::bakiyeYonu(mType, trCode);
    if (yon != 0) {
        // Only the stored card's balance moves; the screen's per-document choices on the
        // card in memory stay off the stored card.
        M_CLCARD::bakiyeGuncelle(cari.tamsayi(L("LOGICALREF")).value_or(-1), yon, f.ondalik(L("NETTOTAL")).value_or(0),
            f.ondalik(L("TRRATE")).value_or(0));
    }

    // A sales return (retail 2, wholesale 3) brings its goods back as a purchase does.
    if ((mType == 2 || mType == 3) && (trCode == 1 || trCode == 2 || trCode == 3 || trCode == 7 || trCode == 8)
        && ayar("SATISTA_STOK_GUNCELLENSIN")) {
        const double isaret = trCode == 7 || trCode == 8 ? -1.0 : 1.0;
        // With no warehouse given, or -1, both KALAN and CIKIS move; with a chosen warehouse only
        // KALAN does.
        const bool cikisDa = !s.depoID || *s.depoID == -1;
        for (const M_ORDER_LINE &satir : std::as_const(toplamlar.DETAYLAR)) {
            // Codes 7 and 8 take goods out, the other listed codes bring them in. A type 8 line of
            // 5 turns a KALAN of 20 into 15. The ifnull in the SQL is needed because adding to a
            // null column would leave it null.
            const double miktar = isaret * satir.ondalik(L("AMOUNT")).value_or(0);
            const QVariant ref = satir.deger(L("STOCKREF"));
            if (cikisDa)
                KavSql::calistir(veritabani(),
                    L("update M_ITEMS set KALAN=ifnull(KALAN,0)+?, CIKIS=ifnull(CIKIS,0)+? where LOGICALREF=?"),
                    { miktar, miktar, ref });
            else
                KavSql::calistir(veritabani(), L("update M_ITEMS set KALAN=ifnull(KALAN,0)+? where LOGICALREF=?"),
                    { miktar, ref });
        }
    }

    // Retail lines are looked up under the default customer, although the header itself names the
    // customer passed in. Using that customer here would miss lines stored under the default one.
    const std::optional<qint64> satirCarisi
        = perakende ? std::optional<qint64>(m_cariKart.onTanimliCariId()) : cari.tamsayi(L("LOGICALREF"));
    // Lines handed over by the caller are tied as they are; otherwise the pending ones are found
    // through the document and sale ids.
    if (s.satirlar)
        f.satirlariBagla(*s.satirlar, s.siparisID, satirCarisi);
    else
        f.satirlariBagla(s.siparisID, araSatisID, satirCarisi);
}

// Builds the header field by field and then either returns it unsaved (returnValue) or stores it
// with its lines in one transaction. Values typed on the screen come from parametreler, defaults
// from the logged-in person's record and the customer card. Every field has to be set before
// fisYaz, which writes the header as it stands.
QCoro::Task<M_ORDER_FICHE> FaturaFisIslemleriBack::fisOnayla(LINE_DETAILS toplamlar, M_CLCARD cari, qint64 mType,
    qint64 trCode, qint64 doviz, bool perakende, qint64 araSatisID, QString belgeNo, QVariant suruculer,
    FisOnaylaSecenekleri s)
{
    const QVariantMap p = s.parametreler.value_or(QVariantMap());
    const QVariantMap personel = m_localStorage.storagePersonelGetirMapped();
    auto kisi
        = [&personel](const char *ad, const QVariant &varsayilan) { return yoksa(personel.value(L(ad)), varsayilan); };

    // 1.
    M_ORDER_FICHE f;
    f.setDeger(L("M_TYPE"), mType);
    // A generated id stands in until a number is typed: step 3 replaces it only when FIS_NO has
    // more than spaces in it.
    f.setDeger(L("FICHENO"), Ortak::createGuid());
    f.setDeger(L("CUSTORDNO"), yoksa(p.value(L("MUSTERI_SIP_NO")), QString()).toString());

    // 2. Every kind but a dispatch note takes a dispatch-note number, orders included.
    QString irsaliyeNo;
    const qint64 irsTr = perakende ? (s.iade ? 2 : 7) : 8;
    const bool seriIlerler = mType != 3 && ayar("OTOMATIK_FIS_NO_GETIR_YEREL");
    if (mType != 3) {
        // A number is first sought for the exact kind, then for any kind with -1. If both are
        // empty, FICHENO_IRS stays unset and GENEXP4 is blank.
        irsaliyeNo = co_await m_belgeNumarasi.belgeNumarasiGetir(3, irsTr, -1, true);
        if (irsaliyeNo.isEmpty())
            irsaliyeNo = co_await m_belgeNumarasi.belgeNumarasiGetir(3, -1, -1, true);
    }
    if (!irsaliyeNo.isEmpty())
        f.setDeger(L("FICHENO_IRS"), irsaliyeNo);
    f.setDeger(L("GENEXP4"), irsaliyeNo);

    // 3.
    const QString fisNo = yoksa(p.value(L("FIS_NO")), QString()).toString();
    if (!fisNo.trimmed().isEmpty())
        f.setDeger(L("FICHENO"), fisNo);
    f.setDeger(L("DATE_"), s.tarih.value_or(QDateTime::currentDateTime()));
    f.setDeger(L("TRCODE"), trCode);
    // Presence decides, not content: a BELGE_NO the user emptied is stored empty and does not
    // bring back the belgeNo argument.
    f.setDeger(L("DOCODE"), p.contains(L("BELGE_NO")) ? yoksa(p.value(L("BELGE_NO")), QString()).toString() : belgeNo);
    f.setDeger(L("CLIENTREF"), cari.deger(L("LOGICALREF")));
    const BaslikTutarlari tutar = baslikTutarlari(toplamlar, perakende);
    f.setDeger(L("TOTALDISCOUNTS"), tutar.indirim);
    f.setDeger(L("TOTALDISCOUNTED"), tutar.araToplam);
    f.setDeger(L("TOTALVAT"), tutar.kdv);
    f.setDeger(L("GROSSTOTAL"), tutar.brut);
    f.setDeger(L("NETTOTAL"), tutar.net);
    f.setDeger(L("TOTALADDTAX"), tutar.ekVergi);

    // 4. Currency.
    const DovizIslem belgeDoviz = BllDovizCins::dovizHesapla(doviz, tutar.net, true);
    const DovizIslem raporDoviz = BllDovizCins::dovizHesapla(firmaRaporlamaDovizi(), tutar.net, true);
    const int tur = belgeDoviz.lineExcTyp;
    f.setDeger(L("TRCURR"), tamsayi(belgeDoviz.doviz.value(L("DovizTipi"))));
    f.setDeger(L("LINEEXCTYP"), qint64(tur));
    f.setDeger(L("GENEXCTYP"), qint64(tur));
    // Rate and converted total are filled only for type 2 and are 0 otherwise. siparisGuncelle
    // tests the same type and rate when it recalculates TRNET, so the two must stay in step.
    f.setDeger(L("TRRATE"), tur == 2 ? sayi(belgeDoviz.doviz.value(L("EfektifSatis")), 1.0) : 0.0);
    f.setDeger(L("TRNET"), tur == 2 ? belgeDoviz.tutar : 0.0);
    f.setDeger(L("REPORTRATE"), sayi(raporDoviz.doviz.value(L("EfektifSatis")), 1.0));
    f.setDeger(L("REPORTNET"), std::isfinite(raporDoviz.tutar) ? raporDoviz.tutar : 0.0);

    // 5.
    f.setDeger(L("UPDCURR"), tamsayiMetni(p.value(L("UPDCURR")), "UPDCURR"));
    f.setDeger(L("UPDTRCURR"), tamsayiMetni(p.value(L("UPDTRCURR")), "UPDTRCURR"));
    f.setDeger(L("LOGICALREF"), s.logicalref);
    // Codes chosen in a workflow result win together: when it is present, a code missing from it
    // becomes blank and is not taken from the screen or the person.
    if (s.islemSonucJson) {
        f.setDeger(L("SPECODE"), yoksa(s.islemSonucJson->value(L("OZEL_KOD")), QString()).toString());
        f.setDeger(L("CYPHCODE"), yoksa(s.islemSonucJson->value(L("YETKI_KOD")), QString()).toString());
    } else {
        f.setDeger(L("SPECODE"), yoksa(p.value(L("OZEL_KOD")), QString()).toString());
        f.setDeger(L("CYPHCODE"),
            personel.value(L("CYPHCODE")).isNull() ? QVariant() : personel.value(L("CYPHCODE")).toString());
    }
    f.setDeger(L("CLIENT_CODE"), cari.metin(L("CODE")));
    f.setDeger(L("RECVREF"), s.sevkHesapCarisi ? tamsayi(s.sevkHesapCarisi->value(L("LOGICALREF"))) : qint64(0));
    // A negative warehouse counts as none chosen and gives way to the person's own, while 0 is a
    // real choice.
    f.setDeger(L("SOURCEINDEX"), s.depoID && *s.depoID >= 0 ? *s.depoID : tamsayi(personel.value(L("WAREHOUSE_REF"))));
    f.setDeger(L("SOURCECOSTGRP"), tamsayi(kisi("COSTGRP", qint64(0))));
    f.setDeger(L("ADDDISCOUNTS"), 0.0);
    f.setDeger(L("GENEXP1"), yoksa(p.value(L("ACIKLAMA1")), QString()).toString());
    f.setDeger(L("GENEXP2"), yoksa(p.value(L("ACIKLAMA2")), QString()).toString());
    f.setDeger(L("GENEXP3"), yoksa(p.value(L("ACIKLAMA3")), QString()).toString());
    if (s.odemePlani) {
        // A chosen plan below 1 means no plan and is stored as 0. The customer's own plan is used
        // only when no choice was passed at all.
        const qint64 plan = tamsayi(s.odemePlani->value(L("LOGICALREF")));
        f.setDeger(L("PAYDEFREF"), plan < 1 ? qint64(0) : plan);
    } else {
        f.setDeger(L("PAYDEFREF"), cari.tamsayi(L("PAYMENTREF")).value_or(0));
    }
    f.setDeger(L("DEPARTMENT"), tamsayi(kisi("DEPARTMENT_ID", qint64(0))));
    f.setDeger(L("STATUS"), s.status);
    f.setDeger(L("BRANCH"), tamsayi(kisi("BRANCH_ID", qint64(0))));
    const qint64 satici = tamsayi(personel.value(L("SLSMAN_REF")));
    f.setDeger(L("SALESMANREF"), s.slsmanRef ? *s.slsmanRef : (satici > 0 ? satici : qint64(0)));
    f.setDeger(L("SHPTYPCOD"), cari.deger(L("DELIVERYMETHOD")));
    f.setDeger(L("SHPAGNCOD"), cari.deger(L("DELIVERYFIRM")));
    f.setDeger(L("TRADINGGRP"), cari.deger(L("TRADINGGRP")));
    f.setDeger(L("FACTORYNR"), tamsayi(kisi("FACTNR", qint64(0))));
    if (s.teklifGuncelleme)
        f.setDeger(L("WFSTATUS"), qint64(1));
    f.setDeger(L("SHIPINFOREF"), tamsayi(p.value(L("SEVK_ADRESI")).toMap().value(L("LOGICALREF"))));
    f.setDeger(L("PAYMENTTYPE"), cari.tamsayi(L("PAYMENTTYPE")).value_or(0));
    f.setDeger(L("PROJECTREF"), s.projeId);
    const QVariant vade = p.value(L("VADE_TARIHI"));
    f.setDeger(L("POFFERBEGDT"), bos(vade) ? QVariant(QDateTime::currentDateTime()) : vade);
    f.setDeger(L("POFFERENDDT"), QDateTime::currentDateTime());
    f.setDeger(L("APPROVEDATE"), QDateTime::currentDateTime());
    for (const char *ad : { "EINVOICEID", "PROFILEID", "EINVOICETYP", "SENDMOD" })
        f.setDeger(L(ad), cari.deger(L(ad)));
    // A negative value means the caller has no say in it, and the field stays unset.
    if (s.accepteInv >= 0)
        f.setDeger(L("ACCEPTEINV"), s.accepteInv);
    f.setDeger(L("INSTEADOFDESP"), mType == 1 || mType == 2 ? cari.tamsayi(L("INSTEADOFDESP")).value_or(0) : 0);
    f.setDeger(L("IS_SYNC"), qint64(0));
    f.setDeger(L("TORBA_CARI_JSON"), QString::fromUtf8(KavJson::yaz(s.torbaCari.value_or(QVariantMap()))));
    f.setDeger(L("DRIVERS_JSON"), QString::fromUtf8(KavJson::yaz(suruculer)));

    // 6. A header built for the caller takes its number now: the caller stores or sends it.
    if (s.returnValue) {
        // No transaction exists on this path, so the series has to advance here. Otherwise the
        // next document would be given the same number.
        if (seriIlerler)
            m_belgeNumarasi.setLocalBelgeNumarasiIT(3, irsTr);
        co_return f;
    }

    // 7–10 as one unit of work, with nothing awaited inside it: a failure leaves no header
    // without its lines and no balance or stock moved, and an upload started meanwhile
    // never sees half a document.
    {
        VeritabaniIslemi islem(veritabani());
        fisYaz(f, toplamlar, cari, mType, trCode, perakende, araSatisID, s);
        // the series moves with the document it numbered, never for one that was lost
        if (seriIlerler)
            m_belgeNumarasi.setLocalBelgeNumarasiIT(3, irsTr);
        // Runs after fisYaz, so the header it receives already has its PK_ID, and before the
        // commit, so an exception from it keeps the document from being committed.
        if (s.birlikteYaz)
            co_await s.birlikteYaz(f);
        islem.commit();
    }

    // 11.
    co_await QCoro::sleepFor(std::chrono::milliseconds(200));

    // 12., 13. Started, not awaited.
    const qint64 pk = f.tamsayi(L("PK_ID")).value_or(0);
    // From here on only local values are used, not the object's members. Type 4 is announced under
    // module 12, the others under their own number; retail sales are not announced.
    if (!perakende && s.bildirim)
        bildirimBaslat(mType == 4 ? 12 : int(mType), pk);
    konumBaslat(cari.tamsayi(L("LOGICALREF")).value_or(0), f.metin(L("FICHENO")), pk, trCode, mType);
    co_return f;
}

// Opens the serial or lot dialog that suits the transaction. No value means the dialog could not
// run or gave no list; an empty list means nothing was picked. detayEkle treats both as not
// chosen.
QCoro::Task<std::optional<QList<M_SERILOT_BELGE>>> FaturaFisIslemleriBack::seriLotListesiSecModal(
    QWidget *context, qint64 trCode, QVariantMap urun, std::optional<QList<qint64>> varyantIDList)
{
    // Without a known service version the dialogs are not opened at all, and the user sees an
    // error first.
    if (servisVersiyonu().isEmpty()) {
        co_await m_dialogs.showAlert(context, Static::getLangData(L("Hata")),
            Static::getLangData(L("İşlem sırasında bir hata ile karşılaşıldı")), false);
        co_return std::nullopt;
    }
    // For code 1 the serials are entered as new ones on the definition page. The other codes
    // choose from the existing list, narrowed by variant ids when those are given.
    if (trCode == 1) {
        QVariantMap argumanlar;
        argumanlar.insert(L("mod"), 3);
        argumanlar.insert(L("urun"), urun);
        argumanlar.insert(L("aranan"), QString());
        argumanlar.insert(L("girenSeriLotlar"), true);
        const QVariant sonuc = co_await SayfaKayitlari::modalAc(context, L("SeriLotTanimlamalariPage"), argumanlar);
        if (sonuc.typeId() != QMetaType::QVariantList)
            co_return std::nullopt;
        co_return kayitlaraCevir(sonuc);
    }
    QVariantList idler;
    for (qint64 id : varyantIDList.value_or(QList<qint64>()))
        idler << id;
    QVariantMap argumanlar;
    argumanlar.insert(L("mod"), 1);
    argumanlar.insert(L("urun"), urun);
    argumanlar.insert(L("varyantIDList"), idler);
    argumanlar.insert(L("satirlar"), QVariantList());
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(context, L("SeriLotListePage"), argumanlar);
    co_return kayitlaraCevir(sonuc);
}

// Fetches the document to be returned, with its lines, from the service. The JSON is handed on as
// it arrived, so the caller has to check its shape before reading lines from it.
QCoro::Task<QVariant> FaturaFisIslemleriBack::iadeFisDetaylariGetir(QString belgeID, QString belgeTuru)
{
    KavHttp::Form form { { QStringLiteral("belgeID"), belgeID }, { QStringLiteral("belgeTuru"), belgeTuru } };
    const IslemSonucu r = co_await m_http.httpPost(QStringLiteral("/Belge/BelgeVeDetaylariGetirID"), form);
    co_return r.SonucJSON;
}
