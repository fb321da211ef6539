/*
 * Applies the campaign result to a document by rewriting its stored lines. kampanyaUygula is the
 * gate that lets one run through at a time, using m_kampanyaCalisiyor and the kampanyaBitti
 * signal, on which the save in belgeyiKaydet waits too. kampanyaCalistir does the work: it gets
 * the result items, turns them into new lines in memory with help from the stored lines, deletes
 * the old lines and adds the new ones through siparisDetayEkle. The build must be complete before
 * the delete, because the stored lines are its source.
 */
#include "FaturaFisIslemleriPageState.h"
#include "FaturaFisIslemleriPageStateYardimci.h"

#include "BekleyenSatirlar.h"
#include "BllSeriLot.h"
#include "KavDeger.h"
#include "KavHata.h"
#include "Static.h"

#include <QDebug>
#include <qcoro/qcorosignal.h>

namespace {

using FaturaFisYardimci::L;
using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

} // namespace

QCoro::Task<void> FaturaFisIslemleriPageState::kampanyaUygula(bool soruSor)
{
    // The page can be destroyed while the coroutine is suspended. ben turns null then, so it is
    // tested after a co_await before members are touched again.
    QPointer<FaturaFisIslemleriPageState> ben(this);
    // The automatic run of the save action may still be writing when the user starts one.
    while (m_kampanyaCalisiyor) {
        // One signal can wake several waiters. The first to go on sets the flag again, so the
        // others must test it once more instead of passing after a single wait.
        co_await qCoro(this, &FaturaFisIslemleriPageState::kampanyaBitti);
        if (!ben)
            co_return;
    }
    m_kampanyaCalisiyor = true;
    try {
        // Errors stop here so that the flag below is still cleared; left set, it would keep later
        // runs and belgeyiKaydet waiting without end.
        co_await kampanyaCalistir(soruSor);
    } catch (const std::exception &e) {
        qWarning() << "Kampanya uygulanamadı:" << e.what();
    }
    if (!ben)
        co_return;
    // Cleared before the signal, because a waiter that resumes on kampanyaBitti reads the flag at
    // once and would go back to waiting.
    m_kampanyaCalisiyor = false;
    Q_EMIT kampanyaBitti();
}

QCoro::Task<void> FaturaFisIslemleriPageState::kampanyaCalistir(bool soruSor)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    if (soruSor) {
        const bool evet = co_await m_dialogs.showAlert(
            baglam, Static::getLangData(L("uyari")), Static::getLangData(L("sor_kampanya_uygulama")), true);
        if (!ben || !evet)
            co_return;
    }
    QVariantList ogeler;
    try {
        ogeler = co_await m_kampanya.kampanyaUygula(cariKarti, satirlar, trCodeGetir(), belgeTipi);
    } catch (const KavHata &e) {
        // Nothing has been deleted at this point, so a failed calculation leaves the document's
        // lines as they were.
        qWarning() << "Kampanya çalışması başarısız:" << e.what();
        co_return;
    }
    if (!ben)
        co_return;
    if (ogeler.isEmpty()) {
        co_await detayListele();
        co_return;
    }
    const qint64 cariRef = cariKarti.tamsayi(L("LOGICALREF")).value_or(-1);
    // The document's own stored lines (an edited one's too), each standing for one goods
    // item only; a free line never stands for its item's paid line.
    QList<QVariantMap> saklanan;
    const BekleyenSatirlar::Kosul belge = BekleyenSatirlar::belgeKosulu(siparisID, cariRef);
    for (const QVariantMap &m :
        m_siparisDetay.getAllWithSpecificQuery(belge.sql + L(" order by PK_ID"), belge.degerler, false)) {
        // Free means SITEID 1 together with either a first discount of 100 or LINETYPE 1. A line
        // with SITEID 1, DISCOUNT1 50 and LINETYPE 0 still counts as a paid one.
        const bool bedava = tamsayi(m.value(L("SITEID"))) == 1
            && (sayi(m.value(L("DISCOUNT1"))) >= 100 || tamsayi(m.value(L("LINETYPE"))) == 1);
        if (!bedava)
            saklanan << m;
    }
    QList<M_ORDER_LINE> yeni;
    for (const QVariant &v : std::as_const(ogeler)) {
        const QVariantMap o = v.toMap();
        // The default -1 keeps an item without a TYPE from passing for a goods item, which is 0;
        // it matches no branch below.
        const qint64 tur = tamsayi(o.value(L("TYPE")), -1);
        const qint64 stok = tamsayi(o.value(L("STOCKREF")));
        const qint64 birim = tamsayi(o.value(L("UOMREF")));
        if (tur == 0) {
            M_ORDER_LINE s;
            s.setDeger(L("PRICE"), 0.0);
            for (int i = 0; i < saklanan.size(); ++i) {
                if (tamsayi(saklanan.at(i).value(L("STOCKREF"))) == stok
                    && tamsayi(saklanan.at(i).value(L("UOMREF"))) == birim) {
                    // Taken out of the list, not just read: two result items of one stock and unit
                    // use up two stored lines, lowest PK_ID first.
                    s = M_ORDER_LINE::fromJson(saklanan.takeAt(i));
                    break;
                }
            }
            s.setDeger(L("STOCKREF"), stok);
            s.setDeger(L("UOMREF"), birim);
            // The result brings its own rates as TYPE 2 items. Old rates left here would occupy
            // the slots that those items look for.
            for (const char *k : { "DISCOUNT1", "DISCOUNT2", "DISCOUNT3" })
                s.setDeger(L(k), 0.0);
            s.setDeger(L("SITEID"), 0);
            yeni << s;
        } else if (tur == 1) {
            M_ORDER_LINE s;
            s.setDeger(L("STOCKREF"), stok);
            s.setDeger(L("UOMREF"), birim);
            s.setDeger(L("DISCOUNT1"), 100.0);
            s.setDeger(L("DISCOUNT2"), 0.0);
            s.setDeger(L("DISCOUNT3"), 0.0);
            s.setDeger(L("SITEID"), 1);
            s.setDeger(L("PARENTLNREF"), stok);
            yeni << s;
        } else if (tur == 2) {
            // A discount item belongs to the line built just before it, so the order of the result
            // matters. Without such a line the run is given up while the stored lines are still
            // untouched.
            if (yeni.isEmpty()) {
                qWarning() << "Kampanya sonucu: mala bağlanmayan iskonto kalemi";
                co_await m_dialogs.showAlert(baglam, Static::getLangData(L("uyari")),
                    Static::getLangData(L("kampanya_sonucu_okunamadi")), false);
                co_return;
            }
            M_ORDER_LINE &son = yeni.last();
            for (const char *k : { "DISCOUNT1", "DISCOUNT2", "DISCOUNT3" }) {
                // The rate goes into the first slot not above zero: items of 10 and then 5 after
                // one goods item give DISCOUNT1 10 and DISCOUNT2 5.
                if (!(son.ondalik(L(k)).value_or(0) > 0)) {
                    son.setDeger(L(k), sayi(o.value(L("DISCOUNT_RATE"))));
                    break;
                }
            }
        }
    }
    // The early returns above all come before this delete. From here on the lines exist only in
    // yeni until they are added back.
    co_await detaySil(-1, false, true);
    if (!ben)
        co_return;
    for (const M_ORDER_LINE &s : std::as_const(yeni)) {
        const QList<QVariantMap> urunler = m_viewStokKarti.stokGetirIDBazli(
            s.tamsayi(L("STOCKREF")).value_or(0), s.tamsayi(L("UOMREF")).value_or(0));
        if (urunler.isEmpty())
            continue;
        SatirEkleSecenekleri e;
        // A stored line comes back as it was stored: its PRICE is already local money on
        // its own VAT basis and its AMOUNT already counts the pack size.
        const bool kayitli = !s.bos(L("PK_ID"));
        // Lines without a stored match carry PRICE 0, so fiyatObje stays unset for them and no
        // price is imposed on the add.
        if (s.ondalik(L("PRICE")).value_or(0) > 0) {
            M_ITEM_PRICE_LIST f;
            f.setDeger(L("PRICE"), s.deger(L("PRICE")));
            f.setDeger(L("INCVAT"), s.deger(L("VATINC")));
            f.setDeger(L("CURRENCY"), firmaYerelDovizTuru());
            if (!s.bos(L("COSTVAL")))
                f.setDeger(L("PRICE_TRY"), s.deger(L("COSTVAL")));
            e.fiyatObje = f;
        }
        e.paketCarpani = !kayitli;
        e.miktar = s.ondalik(L("AMOUNT")).value_or(1);
        e.iskonto1 = s.ondalik(L("DISCOUNT1")).value_or(0);
        e.iskonto2 = s.ondalik(L("DISCOUNT2")).value_or(0);
        e.iskonto3 = s.ondalik(L("DISCOUNT3")).value_or(0);
        e.aciklama = s.metin(L("LINEEXP"));
        e.siteID = s.tamsayi(L("SITEID")).value_or(0);
        // its own special code, so two lines of one item that differ by it stay two
        if (kayitli)
            e.specode = s.metin(L("SPECODE"));
        // The line comes back with its own variant and serials, so no picker asks again.
        const qint64 varyantRef = s.tamsayi(L("VARIANTREF")).value_or(0);
        if (varyantRef > 0)
            e.varyant = QVariantMap { { L("LOGICALREF"), varyantRef }, { L("CODE"), s.metin(L("VARIANT_KODU")) },
                { L("NAME"), s.metin(L("VARIANT_ACIKLAMA")) } };
        const QList<M_SERILOT_BELGE> seriler = BllSeriLot::belgeIcinSeriLotListesiOlustur(s.deger(L("SERI_LOT_JSON")));
        if (!seriler.isEmpty())
            e.seriLot = seriler.first();
        co_await siparisDetayEkle(urunler.first(), e);
        if (!ben)
            co_return;
        if (seriler.size() > 1 || (kayitli && e.fiyatObje)) {
            BekleyenSatirlar::Kosul k = BekleyenSatirlar::belgeKosulu(siparisID, cariRef);
            k.degerler << s.tamsayi(L("STOCKREF")).value_or(0) << s.tamsayi(L("UOMREF")).value_or(0);
            // The add hands back no row here, so the new one is looked up as the highest PK_ID of
            // this stock and unit within the document. The whole row is read, and only the fields
            // the add could not carry are replaced.
            const QList<QVariantMap> son = m_siparisDetay.getAllWithSpecificQuery(
                k.sql + L(" and STOCKREF=? and UOMREF=? order by PK_ID desc"), k.degerler, false);
            if (!son.isEmpty()) {
                QVariantMap y = son.first();
                if (seriler.size() > 1) {
                    // One serial travels through the add; the line keeps all of its own, and their quantity.
                    y.insert(L("SERI_LOT_JSON"), s.deger(L("SERI_LOT_JSON")));
                    y.insert(L("AMOUNT"), s.deger(L("AMOUNT")));
                }
                if (kayitli && e.fiyatObje) {
                    // the list price and its currency as the line had them
                    for (const char *k : { "PRPRICE", "PRCURR", "TRCURR", "TRRATE" })
                        y.insert(L(k), s.deger(L(k)));
                }
                m_siparisDetay.insertOrUpdate(y);
            }
        }
    }
    co_await detayListele();
}
