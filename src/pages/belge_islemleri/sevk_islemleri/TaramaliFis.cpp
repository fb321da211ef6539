/*
 * Holds the steps that scanning screens share: running a scan, sending a slip once at a time,
 * copying header fields into save options and finding products by serial, lot or variant. The
 * owning screen supplies the callbacks ara and ekle, and the code here decides when they run.
 * Scans and sends each go through their own action object. The serial search asks the service
 * first for serials and then, if need be, for variants, and hands each product it can resolve to
 * ekle one after another.
 */
#include "TaramaliFis.h"

#include "BllViewStokKarti.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavHttp.h"
#include "KavMetin.h"
#include "KwDialogs.h"
#include "KwKaydedilmemis.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

// Two separate actions, so a running scan does not count as a running send. Both are children of
// this object and go away with it.
TaramaliFis::TaramaliFis(QObject *parent)
    : QObject(parent)
    , m_tarama(new KwKaydetEylemi(this))
    , m_gonderim(new KwKaydetEylemi(this))
{
}

namespace {

// Gives tara() a finished task that holds false. tara() can then stay a plain function and still
// return a task when it has nothing to run.
QCoro::Task<bool> calismadi()
{
    co_return false;
}

} // namespace

// Plain functions, not coroutines: a lambda made inside a co_await is freed twice by GCC 12.
QCoro::Task<bool> TaramaliFis::tara(QString metin)
{
    // Without a search callback there is nothing to run, and the caller gets false.
    if (!ara)
        return calismadi();
    // The job carries its own copies of the callback and the text, so it does not read them from
    // this object when it runs later.
    KwKaydetEylemi::Is is = [ara = ara, metin = std::move(metin)]() { return ara(metin); };
    return m_tarama->calistir(std::move(is));
}

// Does not open the scanner while an earlier scan is still being worked on. An empty code means
// nothing was read, and no search follows.
QCoro::Task<void> TaramaliFis::barkodOkut()
{
    if (m_tarama->mesgul())
        co_return;
    QPointer<TaramaliFis> ben(this);
    const QString kod = co_await Ortak::barcodeScanner();
    if (!ben || kod.isEmpty())
        co_return;
    co_await tara(kod);
}

QCoro::Task<bool> TaramaliFis::gonder(KwKaydetEylemi::Is is)
{
    return m_gonderim->calistir(std::move(is));
}

// Copies the header map into the transfer options. A key missing from the map gives an empty text
// or an invalid date, not an error.
void TaramaliFis::basligiYaz(const QVariantMap &baslik, DepoTransferSecenekleri &s)
{
    s.tarih = baslik.value(L("TARIH")).toDateTime();
    s.aciklama = baslik.value(L("ACIKLAMA1")).toString();
    s.aciklama2 = baslik.value(L("ACIKLAMA2")).toString();
    s.fisNo = baslik.value(L("FIS_NO")).toString();
    s.belgeNo = baslik.value(L("BELGE_NO")).toString();
    s.specode = baslik.value(L("SPECODE")).toString();
}

// The same copy for stock slips, where SPECODE goes into ozelKod. A new header field has to be
// added to both overloads.
void TaramaliFis::basligiYaz(const QVariantMap &baslik, StokFisSecenekleri &s)
{
    s.tarih = baslik.value(L("TARIH")).toDateTime();
    s.aciklama = baslik.value(L("ACIKLAMA1")).toString();
    s.aciklama2 = baslik.value(L("ACIKLAMA2")).toString();
    s.fisNo = baslik.value(L("FIS_NO")).toString();
    s.belgeNo = baslik.value(L("BELGE_NO")).toString();
    s.ozelKod = baslik.value(L("SPECODE")).toString();
}

// Sends the lines as one transfer, shows the outcome in a snack bar and returns whether it
// succeeded. The arguments are taken by value, so they stay alive in the coroutine while the
// answer is awaited.
QCoro::Task<bool> TaramaliFis::transferGonder(
    qint64 kaynakDepo, qint64 hedefDepo, LINE_DETAILS satirlar, DepoTransferSecenekleri s, QString anahtar)
{
    // after a lost answer the same slip goes again, with the lines it carried
    s.bekleyenAnahtari = anahtar;
    BllDepo depo;
    const IslemSonucu cevap = co_await depo.depoTransferiCevabi(kaynakDepo, hedefDepo, satirlar, s);
    if (cevap.basarili())
        KwDialogs::snackBar(::dil("bilgi"), ::dil("islem_basarili"), 2000);
    else
        KwDialogs::snackBar(::dil("uyari"), kwKayitHatasi(::dil("depo_transferi"), cevap), 4000);
    co_return cevap.basarili();
}

// Resolves a scanned text to products. Serials win when there are any; otherwise the variants are
// tried. With several hits the user picks from a list. After each wait the guard is tested,
// because the owner may have closed.
QCoro::Task<void> TaramaliFis::seriVaryantAra(
    QString metin, QString depoNr, bool varyantHerZaman, bool eskiServisSeriOkunmaz)
{
    using namespace KavDeger;
    QPointer<TaramaliFis> ben(this);
    KwDialogs dialogs;
    KavHttp http;
    const KavHttp::Form form { { L("aranan"), metin }, { L("depoNr"), depoNr } };
    const IslemSonucu seriCevap = co_await http.httpPost(L("/malzeme/SeriLotAra"), form);
    if (!ben)
        co_return;
    QList<M_SERILOT_BELGE> seriler;
    // When the caller sets the flag and the service reports no version, its serial answer is
    // ignored and the search goes on as if no serial had been found.
    if (!eskiServisSeriOkunmaz || !servisVersiyonu().isEmpty())
        for (const QVariant &v : seriCevap.SonucJSON.toList())
            if (v.typeId() == QMetaType::QVariantMap)
                seriler << M_SERILOT_BELGE::fromJson(v.toMap());
    QVariantList varyantlar;
    if (seriler.isEmpty() || varyantHerZaman) {
        const IslemSonucu varyantCevap = co_await http.httpPost(L("/malzeme/VaryantAra"), form);
        if (!ben)
            co_return;
        varyantlar = varyantCevap.SonucJSON.toList();
    }
    BllViewStokKarti view;

    if (seriler.isEmpty()) {
        // One variant is used without asking. With several the user chooses, and a page closed
        // without a choice gives an empty list, so the loop below adds nothing.
        if (varyantlar.size() > 1) {
            const QVariantMap a { { L("satirlar"), varyantlar }, { L("mod"), 0 } };
            const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("BulunanSeriLotVaryantListesiPage"), a);
            if (!ben)
                co_return;
            varyantlar = sonuc.toMap().value(L("VARYANT_LISTESI")).toList();
        }
        for (const QVariant &v : std::as_const(varyantlar)) {
            const QVariantMap vr = v.toMap();
            // A variant whose product is not found raises a notice and the loop goes on with the
            // next one.
            const QList<QVariantMap> urunler = view.stokGetirIDBazli(tamsayi(vr.value(L("ITEMREF"))));
            if (urunler.isEmpty())
                co_await dialogs.showAlert(
                    baglam, ::dil("uyari"), ::dil("varyant_bilgisine_ulasildi_urun_bilgisine_ulasilmadi"), false);
            else if (ekle) {
                // a named value: a temporary made inside a co_await is freed twice by GCC 12
                Bulunan b { urunler.first(), std::nullopt, vr };
                co_await ekle(std::move(b));
            }
            // Covers both branches above, since the notice and the callback can each outlast this
            // object.
            if (!ben)
                co_return;
        }
        co_return;
    }

    QList<M_SERILOT_BELGE> secilen;
    // A single serial is taken without asking, with a quantity of 1. With several, the list page
    // returns the chosen ones.
    if (seriler.size() == 1) {
        M_SERILOT_BELGE s = seriler.first();
        s.setDeger(L("KULLANILACAK_MIKTAR"), 1.0);
        secilen << s;
    } else {
        QVariantList l;
        for (const M_SERILOT_BELGE &s : std::as_const(seriler))
            l << s.toJson();
        const QVariantMap a { { L("mod"), 3 }, { L("satirlar"), l }, { L("varyantIDList"), QVariantList() } };
        const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("SeriLotListePage"), a);
        if (!ben)
            co_return;
        for (const QVariantMap &m : SayfaKayitlari::secilenler(sonuc))
            secilen << M_SERILOT_BELGE::fromJson(m);
    }
    for (const M_SERILOT_BELGE &s : std::as_const(secilen)) {
        std::optional<QVariantMap> varyant;
        const qint64 varyantRef = s.tamsayi(L("VARIANTREF")).value_or(0);
        // Only a reference of 1 or more points to a variant; a missing one counts as 0 and skips
        // the call. If the lookup fails or finds nothing, the serial still goes on without variant
        // data.
        if (varyantRef >= 1) {
            const KavHttp::Form vf { { L("aranan"), QString() }, { L("depoNr"), depoNr },
                { L("varyantID"), QString::number(varyantRef) } };
            const IslemSonucu r = co_await http.httpPost(L("/malzeme/VaryantAra"), vf);
            if (!ben)
                co_return;
            if (r.basarili() && !r.SonucJSON.toList().isEmpty())
                varyant = r.SonucJSON.toList().first().toMap();
        }
        // The product is looked up with the serial's own unit as well as its item; missing
        // references count as 0.
        const QList<QVariantMap> urunler
            = view.stokGetirIDBazli(s.tamsayi(L("ITEMREF")).value_or(0), s.tamsayi(L("UOMREF")).value_or(0));
        if (urunler.isEmpty())
            co_await dialogs.showAlert(
                baglam, ::dil("uyari"), ::dil("seri_lot_bilgisine_ulasildi_urun_bilgisine_ulasilmadi"), false);
        else if (ekle) {
            // Here the serial goes along with the product, while the variant branch above leaves
            // that place empty.
            Bulunan b { urunler.first(), s, varyant };
            co_await ekle(std::move(b));
        }
        if (!ben)
            co_return;
    }
}
