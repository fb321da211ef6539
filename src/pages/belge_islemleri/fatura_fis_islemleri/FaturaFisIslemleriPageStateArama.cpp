/*
 * Finds items for an invoice or slip and writes them as document lines. A typed text goes through
 * aramaMetniCoz into stokAra, which either hands over to seriVaryantAra or searches the items
 * itself, while sonIslemler gets its rows from a page of past transactions. These paths meet in
 * siparisDetayEkle, which packs the chosen options for m_back.detayEkle and then reloads the list
 * with detayListele. Changing and deleting lines follow the same order of write first, reload
 * after. The page can be destroyed while a coroutine waits, so a coroutine that goes on using it
 * holds a QPointer and tests it after the wait.
 */
#include "FaturaFisIslemleriPageState.h"
#include "FaturaFisIslemleriPageStateYardimci.h"

#include "KavDeger.h"
#include "SayfaKayitlari.h"
#include "Static.h"

namespace {

using FaturaFisYardimci::L;
using FaturaFisYardimci::ayarAcik;
using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

} // namespace

QCoro::Task<void> FaturaFisIslemleriPageState::sonIslemler()
{
    // Taken before the first co_await: a coroutine resumed after the page is gone still has its
    // raw this, and only the QPointer turns null.
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QVariantMap argumanlar { { L("cariRef"), cariKarti.tamsayi(L("LOGICALREF")).value_or(0) } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("MusteriSonIslemlerPage"), argumanlar);
    // Any result that is not a list adds nothing, an invalid QVariant included.
    if (!ben || sonuc.typeId() != QMetaType::QVariantList)
        co_return;
    for (const QVariant &v : sonuc.toList()) {
        const QVariantMap satir = v.toMap();
        SatirEkleSecenekleri s;
        s.miktar = sayi(satir.value(L("EKLENEN_MIKTAR")), 1);
        // The first detail marked SELECTED supplies price and discount, and the break ignores
        // later ones: with an unselected row, then selected rows at 50 and 40, the price is 50.
        // With none selected fiyatObje stays unset, which siparisDetayEkle treats as having no
        // price chosen.
        for (const QVariant &dv : satir.value(L("DETAILS")).toList()) {
            const QVariantMap d = dv.toMap();
            if (!d.value(L("SELECTED")).toBool())
                continue;
            M_ITEM_PRICE_LIST f;
            f.setDeger(L("PRICE"), sayi(d.value(L("PRICE")), 0.0));
            // Set only when present, so a missing currency stays absent from the price object
            // instead of being stored as a number.
            if (!bos(d.value(L("CURRENCY"))))
                f.setDeger(L("CURRENCY"), tamsayi(d.value(L("CURRENCY"))));
            f.setDeger(L("INCVAT"), tamsayi(d.value(L("INCVAT")), 1));
            s.fiyatObje = f;
            s.iskonto1 = sayi(d.value(L("DISCOUNT")));
            break;
        }
        // Awaited row by row, so the lines are written in the order of the list and one reload
        // ends before the next line is added.
        co_await siparisDetayEkle(satir, s);
        if (!ben)
            co_return;
    }
}

// The leading :: is needed: without it the call would find this member again and recurse without
// end.
AramaMetni FaturaFisIslemleriPageState::aramaMetniCoz(const QString &metin, const QVariantMap &p)
{
    return ::aramaMetniCoz(metin, p);
}

// The text is taken by value because the coroutine uses it after suspending, when a reference to
// the caller's string could dangle. One hit is added directly, several open the list page, and
// none shows a snack bar.
QCoro::Task<void> FaturaFisIslemleriPageState::stokAra(QString metin)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const AramaMetni a = aramaMetniCoz(metin, aramaParametreleri);
    if (a.hataliBarkod)
        m_dialogs.showAlert(baglam, Static::getLangData(L("Uyarı")), Static::getLangData(L("Hatalı barkod")), false);
    const qint64 tr = trCodeGetir();
    // Codes 7 and 8 qualify for any belgeTipi, codes 1 and 2 only when belgeTipi is 1. With
    // belgeTipi 2 and code 1, for example, the ordinary item search below runs even if
    // SERI_VARYANT_ARAMA is on.
    const bool seriVaryant = aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool()
        && (tr == 7 || tr == 8 || (belgeTipi == 1 && (tr == 1 || tr == 2)));
    if (seriVaryant) {
        co_await seriVaryantAra(a.metin, a.miktar);
        if (!ben)
            co_return;
        aramaMetni.clear();
        aramaDevamEdiyor = false;
        yenile();
        co_return;
    }
    const bool online = ayarAcik(Static::ayarlarJson(), "ONLINE_STOK_ISLEM");
    // When islemYonu is 2 the search runs as document type 1, whatever belgeTipi holds. The list
    // page opened for several hits gets the same mapping, so keep the two in step.
    const QList<QVariantMap> bulunan = Ortak::makeModifiableResults(co_await m_back.stokAra(
        a.metin, cariKarti, islemYonu == 2 ? 1 : belgeTipi, aramaParametreleri, iade(), online));
    if (!ben)
        co_return;
    if (bulunan.size() == 1) {
        QVariantMap urun = bulunan.first();
        SatirEkleSecenekleri s;
        s.miktar = a.miktar.value_or(1);
        bool ekle = true;
        // With SALE_MODAL on, the confirmation page has the last word. Its quantity replaces the
        // one parsed from the text: 3 typed and 5 confirmed gives a line of 5. A result that is
        // not a map, or one whose ekle is false, adds nothing.
        if (ayarAcik(Static::ayarlarJson(), "SALE_MODAL")) {
            const QVariantMap argumanlar { { L("urun"), urun }, { L("cariKart"), cariKarti.toJson() },
                { L("belgeTipi"), belgeTipi } };
            const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("SatisOnayPenceresiPage"), argumanlar);
            if (!ben)
                co_return;
            if (sonuc.typeId() != QMetaType::QVariantMap) {
                ekle = false;
            } else {
                const QVariantMap r = sonuc.toMap();
                urun.insert(L("VAT"), r.value(L("kdv")));
                ekle = r.value(L("ekle")).toBool();
                s.miktar = sayi(r.value(L("miktar")));
                // Without a map here fiyatObje stays unset, and siparisDetayEkle may then build
                // the price from the item row.
                if (r.value(L("fiyatObje")).typeId() == QMetaType::QVariantMap)
                    s.fiyatObje = M_ITEM_PRICE_LIST::fromJson(r.value(L("fiyatObje")).toMap());
                s.iskonto1 = sayi(r.value(L("iskonto1")));
                s.iskonto2 = sayi(r.value(L("iskonto2")));
                s.iskonto3 = sayi(r.value(L("iskonto3")));
                s.aciklama = r.value(L("aciklama")).toString();
            }
        }
        if (ekle)
            siparisDetayEkle(urun, s);
    } else if (bulunan.size() > 1) {
        QVariantList l;
        for (const QVariantMap &u : bulunan)
            l << u;
        // The list page runs in a coroutine of its own that is not awaited, so stokAra goes on to
        // reset aramaDevamEdiyor while the page may still be open. Everything it needs comes in as
        // parameters, because these are copied into the coroutine frame, while captures would die
        // with the temporary lambda at the first suspension.
        [](FaturaFisIslemleriPageState *st, QVariantList rows, QString aranan) -> QCoro::Task<void> {
            QPointer<FaturaFisIslemleriPageState> ben(st);
            const QVariantMap argumanlar { { L("sayfaModu"), 1 }, { L("cokluUrunSecimi"), true },
                { L("bulunanUrunler"), rows }, { L("aramaMetni"), aranan }, { L("belgeTipi"), st->islemYonu == 2 ? 1 : st->belgeTipi },
                { L("cariKart"), st->cariKarti.toJson() }, { L("haricUrunRefleri"), QVariantList() },
                { L("tumunuSecGoster"), false } };
            const QVariant sonuc = co_await SayfaKayitlari::ac(st->baglam, L("StokListePage"), argumanlar);
            if (!ben || sonuc.typeId() != QMetaType::QVariantList)
                co_return;
            for (const QVariant &v : sonuc.toList()) {
                QVariantMap u = v.toMap();
                // The list page returns the user's choices under EKLENEN_ keys. The VAT is written
                // back into the item itself, since SatirEkleSecenekleri is not used to carry it
                // here.
                u.insert(L("VAT"), u.value(L("EKLENEN_VAT")));
                SatirEkleSecenekleri s;
                if (u.value(L("EKLENEN_FIYAT_OBJE")).typeId() == QMetaType::QVariantMap)
                    s.fiyatObje = M_ITEM_PRICE_LIST::fromJson(u.value(L("EKLENEN_FIYAT_OBJE")).toMap());
                s.aciklama = u.value(L("EKLENEN_ACIKLAMA")).toString();
                s.iskonto1 = sayi(u.value(L("EKLENEN_ISKONTO1")));
                s.iskonto2 = sayi(u.value(L("EKLENEN_ISKONTO2")));
                s.iskonto3 = sayi(u.value(L("EKLENEN_ISKONTO3")));
                st->siparisDetayEkle(u, s);
            }
        }(this, l, metin);
    } else {
        KwDialogs::snackBar(Static::getLangData(L("bilgi")), Static::getLangData(L("urun_bulunamadi")), 2000);
    }
    aramaDevamEdiyor = false;
    yenile();
}

// Searches in two stages: serial lots first, but only for codes 7 and 8, then variants if no lot
// came back. Other codes start directly with the variants. Each match is resolved to an item of
// m_viewStokKarti and added through siparisDetayEkle.
QCoro::Task<void> FaturaFisIslemleriPageState::seriVaryantAra(QString metin, std::optional<double> miktar)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const qint64 tr = trCodeGetir();
    const QVariantMap personel = m_localStorage.storagePersonelGetirMapped();
    // The form serves both searches and is changed again further down for the variant of a lot.
    // The warehouse of the logged personnel record is sent only when seriLotDepoKullan is 1,
    // otherwise "0".
    KavHttp::Form form { { L("aranan"), metin },
        { L("depoNr"),
            seriLotDepoKullan == 1 ? QString::number(tamsayi(personel.value(L("WAREHOUSE_REF")))) : L("0") } };
    HttpPostSecenekleri yukleme;
    yukleme.showLoading = true;
    QList<M_SERILOT_BELGE> seriler;
    if (tr == 7 || tr == 8) {
        const IslemSonucu r = co_await m_http.httpPost(L("/malzeme/SeriLotAra"), form, yukleme);
        if (!ben)
            co_return;
        for (const QVariant &v : r.SonucJSON.toList())
            if (v.typeId() == QMetaType::QVariantMap)
                seriler << M_SERILOT_BELGE::fromJson(v.toMap());
    }
    const double adet = miktar.value_or(1);
    if (seriler.isEmpty()) {
        const IslemSonucu r = co_await m_http.httpPost(L("/malzeme/VaryantAra"), form, yukleme);
        if (!ben)
            co_return;
        QVariantList varyantlar = r.SonucJSON.toList();
        // A single variant is taken without asking. With several, the answer of the page replaces
        // the list, so a result without VARYANT_LISTESI leaves it empty and the loop below adds
        // nothing.
        if (varyantlar.size() > 1) {
            const QVariantMap argumanlar { { L("satirlar"), varyantlar }, { L("mod"), 0 } };
            const QVariant sonuc
                = co_await SayfaKayitlari::modalAc(baglam, L("BulunanSeriLotVaryantListesiPage"), argumanlar);
            if (!ben)
                co_return;
            varyantlar = sonuc.toMap().value(L("VARYANT_LISTESI")).toList();
        }
        for (const QVariant &v : std::as_const(varyantlar)) {
            const QVariantMap vr = v.toMap();
            const QList<QVariantMap> urunler = m_viewStokKarti.stokGetirIDBazli(tamsayi(vr.value(L("ITEMREF"))));
            if (urunler.isEmpty()) {
                co_await m_dialogs.showAlert(baglam, Static::getLangData(L("uyari")),
                    Static::getLangData(L("varyant_bilgisine_ulasildi_urun_bilgisine_ulasilmadi")), false);
            } else {
                SatirEkleSecenekleri s;
                // A positive quantity entered on the row wins over the one from the search text.
                // With 3 in the search and rows holding 5 and 0, the lines get 5 and 3.
                s.miktar = sayi(vr.value(L("GIRILEN_MIKTAR"))) > 0 ? sayi(vr.value(L("GIRILEN_MIKTAR"))) : adet;
                s.varyant = vr;
                co_await siparisDetayEkle(urunler.first(), s);
            }
            // Stands after both branches because the alert and the add each suspend, and the next
            // round uses members again.
            if (!ben)
                co_return;
        }
        co_return;
    }
    // Checked only once lots were found, so the variant path above works without a service
    // version.
    if (servisVersiyonu().isEmpty()) {
        co_await m_dialogs.showAlert(baglam, Static::getLangData(L("Hata")),
            Static::getLangData(L("Bu işlem için servis versiyonunuzun güncel olması gerekmektedir")), false);
        co_return;
    }
    QList<M_SERILOT_BELGE> secilen;
    if (seriler.size() == 1) {
        M_SERILOT_BELGE k = seriler.first();
        k.setDeger(L("KULLANILACAK_MIKTAR"), 1.0);
        secilen << k;
    } else {
        QVariantList l;
        for (const M_SERILOT_BELGE &k : std::as_const(seriler))
            l << k.toJson();
        const QVariantMap argumanlar { { L("mod"), 3 }, { L("satirlar"), l }, { L("varyantIDList"), QVariantList() } };
        const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("SeriLotListePage"), argumanlar);
        if (!ben)
            co_return;
        for (const QVariant &v : sonuc.toList())
            if (v.typeId() == QMetaType::QVariantMap)
                secilen << M_SERILOT_BELGE::fromJson(v.toMap());
    }
    for (const M_SERILOT_BELGE &k : std::as_const(secilen)) {
        // Declared inside the loop so that a lot without a variant cannot inherit the one of the
        // lot before it.
        std::optional<QVariantMap> varyant;
        const qint64 varyantRef = k.tamsayi(L("VARIANTREF")).value_or(0);
        if (varyantRef > 0) {
            // The variant is now asked for by its id with an empty search text, while depoNr goes
            // along unchanged from the first request.
            form.insert(L("varyantID"), QString::number(varyantRef));
            form.insert(L("aranan"), QString());
            const IslemSonucu r = co_await m_http.httpPost(L("/malzeme/VaryantAra"), form, yukleme);
            if (!ben)
                co_return;
            // A failed or empty answer does not stop the lot: it is added with varyant unset.
            if (r.basarili() && !r.SonucJSON.toList().isEmpty())
                varyant = r.SonucJSON.toList().first().toMap();
        }
        // Looks the item up by unit as well, unlike the variant path, which passes only ITEMREF. A
        // lot whose item is not found raises an alert, and the loop goes on with the next lot.
        const QList<QVariantMap> urunler
            = m_viewStokKarti.stokGetirIDBazli(k.tamsayi(L("ITEMREF")).value_or(0), k.tamsayi(L("UOMREF")).value_or(0));
        if (urunler.isEmpty()) {
            co_await m_dialogs.showAlert(baglam, Static::getLangData(L("uyari")),
                Static::getLangData(L("seri_lot_bilgisine_ulasildi_urun_bilgisine_ulasilmadi")), false);
        } else {
            SatirEkleSecenekleri s;
            s.seriLot = k;
            s.miktar = adet;
            s.varyant = varyant;
            co_await siparisDetayEkle(urunler.first(), s);
        }
        if (!ben)
            co_return;
    }
}

// Adds one line and reloads the list. Both arguments are taken by value, as they are changed here
// and have to outlive the suspensions. Callers that add several lines pay one reload for each.
QCoro::Task<void> FaturaFisIslemleriPageState::siparisDetayEkle(QVariantMap urun, SatirEkleSecenekleri s)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const double cariIskonto = cariKarti.ondalik(L("DISCRATE")).value_or(0);
    // The customer's rate replaces the third discount given by the caller and leaves the others
    // alone: DISCRATE 10 turns an iskonto3 of 5 into 10, while DISCRATE 0 keeps the 5. Lines taken
    // over from a returned document keep the discounts of their source.
    if (cariIskonto > 0 && !s.secilenIade)
        s.iskonto3 = cariIskonto;
    // In online mode a price object is built from the item row unless the caller brought one. A
    // filled field of the row wins over FIYAT_OBJ: with PRICE empty in the row and 12.5 in
    // FIYAT_OBJ, the price is 12.5. The helper takes two names because the currency is called
    // PRICE_CURRTYP in one and CURRENCY in the other.
    if (ayarAcik(Static::ayarlarJson(), "ONLINE_STOK_ISLEM") && !s.fiyatObje) {
        const QVariantMap fo = urun.value(L("FIYAT_OBJ")).toMap();
        auto ilk
            = [&](const char *a, const char *b) { return bos(urun.value(L(a))) ? fo.value(L(b)) : urun.value(L(a)); };
        M_ITEM_PRICE_LIST f;
        f.setDeger(L("PRICE"), sayi(ilk("PRICE", "PRICE"), 0.0));
        if (!bos(ilk("INCVAT", "INCVAT")))
            f.setDeger(L("INCVAT"), tamsayi(ilk("INCVAT", "INCVAT")));
        if (!bos(ilk("PRICE_CURRTYP", "CURRENCY")))
            f.setDeger(L("CURRENCY"), tamsayi(ilk("PRICE_CURRTYP", "CURRENCY")));
        s.fiyatObje = f;
    }
    DetayEkleSecenekleri d;
    d.iskonto1 = s.iskonto1;
    d.iskonto2 = s.iskonto2;
    d.iskonto3 = s.iskonto3;
    d.satirAciklama = s.aciklama;
    d.siteID = s.siteID;
    d.siparisID = siparisID;
    d.varyantBilgisi = s.varyant;
    d.seriLotBilgisi = s.seriLot;
    d.ptype = ptype();
    d.iade = iade();
    d.specode5 = s.paketCarpani;
    d.specode = s.specode;
    // Discounts 4 to 6 go as separate arguments, while 1 to 3 travel inside d, so a change to the
    // discounts has to cover both routes.
    co_await m_back.detayEkle(baglam, urun, cariKarti, s.miktar, trCodeGetir(), s.fiyatObje, belgeTipi, s.iskonto4,
        s.iskonto5, s.iskonto6, d);
    if (!ben)
        co_return;
    // A counter, not a flag, so two adds in a row still give two different values.
    if (ayarAcik(Static::ayarlarJson(), "OTOMATIK_DETAY_SONRASI_FOCUS"))
        ++odakIstegi;
    aramaMetni.clear();
    co_await detayListele();
}

// Stores a changed line and, if the promotion button asked for it, adds a free line first.
// PROMOSYON_EKLE is taken out of the map while being read, so it does not reach detayGuncelle. The
// reload comes last and therefore covers both writes.
QCoro::Task<void> FaturaFisIslemleriPageState::siparisDetayGuncelle(QVariantMap satir, bool setStateEktin)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    // Only the line detail's promotion button asks for a free line; an existing free line
    // stored again (finishing edit mode, a return's lines) is just stored.
    const bool promosyonIstegi = satir.take(L("PROMOSYON_EKLE")).toBool() && tamsayi(satir.value(L("SITEID"))) == 1;
    if (promosyonIstegi) {
        const QList<QVariantMap> urunler
            = m_viewStokKarti.getAll({ { L("LOGICALREF"), tamsayi(satir.value(L("STOCKREF"))) } });
        if (!urunler.isEmpty()) {
            // The item record is given the unit, conversion factors and parent of the edited line,
            // so the free line is added in that line's unit and not in the one the record came
            // with.
            QVariantMap u = urunler.first();
            u.insert(L("UNITLINEREF"), satir.value(L("UOMREF")));
            u.insert(L("UNITSETREF"), satir.value(L("USREF")));
            u.insert(L("ITEMUNIT_CONVFACT1"), satir.value(L("UINFO1")));
            u.insert(L("ITEMUNIT_CONVFACT2"), satir.value(L("UINFO2")));
            u.insert(L("UNITLINE_NAME"), satir.value(L("UNITLINE_NAME")));
            u.insert(L("PARENTLNREF"), satir.value(L("PARENTLNREF")));
            DetayEkleSecenekleri d;
            // A line is made free by a first discount of 100 together with siteID 1. It is added
            // with quantity 1 and no price object.
            d.iskonto1 = 100.0;
            d.siteID = 1;
            d.parentLineRef = tamsayi(satir.value(L("PARENTLNREF")));
            d.siparisID = siparisID;
            d.ptype = ptype();
            co_await m_back.detayEkle(baglam, u, cariKarti, 1, trCodeGetir(), std::nullopt, belgeTipi,
                sayi(satir.value(L("DISCOUNT4"))), sayi(satir.value(L("DISCOUNT5"))), sayi(satir.value(L("DISCOUNT6"))),
                d);
            if (!ben)
                co_return;
        }
    }
    // The free line now exists on its own, so the edited line goes back to being an ordinary one.
    // With DISCOUNT1 at 20 its SITEID and PARENTLNREF become 0, while a line at exactly 100 is
    // itself free and keeps both.
    if (promosyonIstegi && sayi(satir.value(L("DISCOUNT1"))) != 100.0) {
        satir.insert(L("SITEID"), 0);
        satir.insert(L("PARENTLNREF"), 0);
    }
    co_await m_back.detayGuncelle(satir, belgeTipi, false, trCodeGetir());
    if (!ben)
        co_return;
    co_await detayListele(setStateEktin);
}

// Goes through kayitEylemi, whereas detaySil itself does not: iadeSec calls that one directly.
QCoro::Task<void> FaturaFisIslemleriPageState::satirSil(qint64 pkId)
{
    co_await kayitEylemi->calistir([this, pkId] { return detaySil(pkId, false); });
}

QCoro::Task<void> FaturaFisIslemleriPageState::tumSatirlariSil()
{
    // The -1 is only a filler, as detaySil does not read pkId when all lines are to go.
    co_await kayitEylemi->calistir([this] { return detaySil(-1, true, true); });
}

// soruSor counts only together with tumunuSil; a single line is deleted without a question. Both
// ways reload the list after the deletion.
QCoro::Task<void> FaturaFisIslemleriPageState::detaySil(qint64 pkId, bool soruSor, bool tumunuSil)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    if (!tumunuSil) {
        co_await m_back.detaySil(pkId, siparisID);
        if (ben)
            co_await detayListele();
        co_return;
    }
    if (soruSor) {
        const bool evet = co_await m_dialogs.silmeSor(
            baglam, Static::getLangData(L("uyari")), Static::getLangData(L("detaylar_silinecektir")));
        if (!ben || !evet)
            co_return;
    }
    co_await m_back.detaylariSil(siparisID, cariKarti.tamsayi(L("LOGICALREF")).value_or(-1));
    if (ben)
        co_await detayListele();
}
