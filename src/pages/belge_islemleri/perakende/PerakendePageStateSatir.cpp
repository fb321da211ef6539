/*
 * Puts products into the current sale and keeps its lines listed, changed and deleted. A search
 * text is resolved to a product row, siparisDetayEkle settles its quantity, price and discount and
 * stores it, and the stored lines are then read back. Each listing ends in listelemeyiGoster,
 * which sorts the lines into satisDetaylari and looks after the parked sale's copy. Edits go to
 * the store first and are shown by a fresh read, so the list on screen is not patched by hand. The
 * screen may go away during a wait, and isModalOpen and islemHazir hold keys back while a step
 * runs.
 */
#include "PerakendePageState.h"
#include "PerakendePageStateYardimci.h"

#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"
#include "BekleyenSatirlar.h"
#include "BllSiparisDetay.h"
#include "KavDeger.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QDateTime>
#include <QDebug>
#include <algorithm>
#include <utility>

namespace {

using PerakendeYardimci::L;
using PerakendeYardimci::ayarAcik;
using PerakendeYardimci::dil;
using PerakendeYardimci::kMType;
using PerakendeYardimci::kTrCode;
using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

} // namespace

// ---- line entry -----------------------------------------------------------------------

QCoro::Task<void> PerakendePageState::stokListesiMetod(
    bool hizliSatis, bool tekSonuc, QString metin, std::optional<QList<qint64>> urunIdList)
{
    // QPointer turns null when the screen is destroyed. A co_await can resume after that, so
    // members may be touched again only once this has been checked.
    QPointer<PerakendePageState> ben(this);
    // The typed text can carry a quantity as well as a search: a.metin is what is looked up,
    // a.miktar becomes the quantity of the line added.
    const AramaMetni a = FaturaFisIslemleriPageState::aramaMetniCoz(metin, aramaParametreleri);
    if (a.hataliBarkod) {
        co_await m_dialogs.showAlert(baglam, dil("Uyarı"), dil("Hatalı barkod"), false);
        if (!ben)
            co_return;
    }
    const QList<QVariantMap> gruplar = co_await m_perakendeBack.stokAra(
        a.metin, *secilenCari, hizliSatis, aramaParametreleri, secilenKategori, urunIdList);
    if (!ben)
        co_return;
    // A line is added unasked only when nothing is left to choose: one product, one unit row, a
    // non-empty text and tekSonuc. A product with two unit rows goes to the list below instead.
    if (gruplar.size() == 1 && tekSonuc && !metin.isEmpty()
        && gruplar.first().value(L("DETAYLAR")).toList().size() == 1) {
        isModalOpen = true;
        co_await siparisDetayEkle(
            gruplar.first().value(L("DETAYLAR")).toList().first().toMap(), a.miktar, std::nullopt, std::nullopt, true);
        if (!ben)
            co_return;
        isModalOpen = false;
        aramaMetni.clear();
    } else if (!gruplar.isEmpty() || !tekSonuc) {
        // With tekSonuc false an empty result is listed too and clears the tiles. With tekSonuc
        // true an empty result leaves the old tiles and goes on to the branches below.
        urunListesi = gruplar;
    } else if (!aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool()) {
        m_ortakNative.sesCal(L("barkod-hata.mp3"));
        const QVariantMap &sistem = Static::ayarlarJsonSistem();
        const bool kisitli = ayarAcik(sistem, "ARAMA_PARAMETRELERINI_KISITLA");
        const QVariant ekle
            = sistem.value(L("ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR")).toMap().value(L("BULUNAMAZSA_URUN_EKLE"));
        aramaMetni.clear();
        yenile();
        // The offer to add the product is dropped only under the restriction, and then unless the
        // setting is a real boolean true; a text or a number in its place counts as no.
        if (kisitli && !(ekle.typeId() == QMetaType::Bool && ekle.toBool())) {
            co_await m_dialogs.showAlert(baglam, dil("Uyarı"), dil("Ürün bulunamadı!"), false);
            if (!ben)
                co_return;
            // Fills the tiles again with an empty search. It cannot come back to this branch,
            // because tekSonuc false always ends in the listing branch.
            co_await stokListesiMetod(hizliSatis, false, QString());
            co_return;
        }
        isModalOpen = true;
        const bool evet
            = co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("urun_bulunamadi_eklemek_ister_misiniz"), true);
        if (!ben)
            co_return;
        isModalOpen = false;
        if (evet)
            co_await hizliStokYonetimModal();
        co_return;
    } else {
        co_await seriVaryantAra(a.metin, a.miktar);
        if (!ben)
            co_return;
        aramaMetni.clear();
    }
    yenile();
}

// Looks the text up as a serial lot or a variant once the ordinary search found nothing. Each hit
// is turned into a product row and added through siparisDetayEkle, with the same quantity for
// each.
QCoro::Task<void> PerakendePageState::seriVaryantAra(QString metin, std::optional<double> miktar)
{
    QPointer<PerakendePageState> ben(this);
    const QVariant depo = m_localStorage.storagePersonelGetirMapped().value(L("WAREHOUSE_REF"));
    // Warehouse "0" is used unless seriLotOnTanimliDepo is 1 and the signed-in person has a
    // warehouse of their own.
    QString depoNr = L("0");
    if (seriLotOnTanimliDepo == 1 && !bos(depo))
        depoNr = depo.toString();
    isModalOpen = true;
    // the search goes on after the service answers: it is the wait's own, not the screen's
    BllViewStokKarti arama;
    const std::optional<SeriVaryantBulgusu> bulgu
        = co_await arama.seriVaryantBul(metin, depoNr, baglam, [] { return servisVersiyonu().isEmpty(); });
    if (!ben)
        co_return;
    if (!bulgu) {
        // a search the service did not answer found nothing only as far as the screen knows
        co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("Sunucudan yanıt alınamadı"), false);
        if (!ben)
            co_return;
    } else if (bulgu->seriLotBulundu && servisVersiyonu().isEmpty()) {
        // Serial lots are added only when the service reports a version; an empty one stops here
        // before any line is stored. The variant branch makes no such check.
        co_await m_dialogs.showAlert(
            baglam, dil("Hata"), dil("Bu işlem için servis versiyonunuzun güncel olması gerekmektedir"), false);
        if (!ben)
            co_return;
    } else if (bulgu->seriLotBulundu) {
        // A lot whose product is not found gives a message and the loop goes on, so the remaining
        // lots are still added.
        for (const M_SERILOT_BELGE &k : bulgu->seriLotlar) {
            const QList<QVariantMap> urunler = m_perakendeBack.tempStokGetirUrunID(
                k.tamsayi(L("ITEMREF")).value_or(0), k.tamsayi(L("UOMREF")).value_or(0));
            if (urunler.isEmpty())
                co_await m_dialogs.showAlert(
                    baglam, dil("uyari"), dil("seri_lot_bilgisine_ulasildi_urun_bilgisine_ulasilmadi"), false);
            else
                co_await siparisDetayEkle(urunler.first(), miktar, k, std::nullopt, true);
            if (!ben)
                co_return;
        }
    } else {
        // Variants are looked up by item alone, without a unit as for serial lots, and the first
        // row returned is the one sold.
        for (const QVariant &v : bulgu->varyantlar) {
            const QVariantMap varyant = v.toMap();
            const QList<QVariantMap> urunler = m_perakendeBack.tempStokGetirUrunID(tamsayi(varyant.value(L("ITEMREF"))));
            if (urunler.isEmpty())
                co_await m_dialogs.showAlert(
                    baglam, dil("uyari"), dil("varyant_bilgisine_ulasildi_urun_bilgisine_ulasilmadi"), false);
            else
                co_await siparisDetayEkle(urunler.first(), miktar, std::nullopt, varyant, true);
            if (!ben)
                co_return;
        }
    }
    isModalOpen = false;
}

// Stores one product row as a sale line. Quantity, price and discount are settled in that order,
// and an exit before detayEkle leaves the sale unchanged.
QCoro::Task<void> PerakendePageState::siparisDetayEkle(QVariantMap urunSatiri, std::optional<double> verilenMiktar,
    std::optional<M_SERILOT_BELGE> seriLot, std::optional<QVariantMap> varyant, bool aramaTemizle,
    PerakendeSatirSecenekleri s)
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    // Lowers the flag and asks for the focus back on the early exits as well as at the end. It
    // uses the screen through this, so call it only after ben was found alive.
    auto bitir = [this]() {
        isModalOpen = false;
        Q_EMIT odakIste(true);
    };
    QVariantMap urun = urunSatiri;
    double miktar = verilenMiktar.value_or(1);
    const QString b2c = urun.value(L("B2CCODE")).toString();
    // For these two codes the scale decides and a quantity passed in is overridden: with 3 passed
    // and a reading of 0.75, the line gets 0.75.
    if (teraziAktif && (b2c == L("2") || b2c == L("3"))) {
        if (sayi(teraziOkumasi.value(L("VAL"))) > 0) {
            miktar = sayi(teraziOkumasi.value(L("VAL")));
        } else {
            // No reading above 0, so the quantity is asked for. An answer of 0 or less is taken as
            // 1, while no answer at all ends the add.
            const QVariant cevap = co_await SayfaKayitlari::modalAc(baglam, L("PerakendeTeraziMiktarPage"));
            if (!ben)
                co_return;
            // The page left without its check adds nothing.
            if (!cevap.isValid() || cevap.isNull()) {
                bitir();
                co_return;
            }
            miktar = sayi(cevap);
            if (miktar <= 0)
                miktar = 1;
        }
    }

    M_ITEM_PRICE_LIST fiyat;
    if (s.kFiyatObje) {
        fiyat = *s.kFiyatObje;
    } else {
        const QVariantMap fo = urun.value(L("FIYAT_OBJ")).toMap();
        // The row's own field wins and FIYAT_OBJ only fills a gap. Two names are needed because
        // the currency is PRICE_CURRTYP in the row but CURRENCY in the object.
        auto oku = [&](const char *satirAdi, const char *objeAdi) -> QVariant {
            const QVariant v = urun.value(L(satirAdi));
            return bos(v) ? fo.value(L(objeAdi)) : v;
        };
        fiyat.setDeger(L("PRICE"), sayi(oku("PRICE", "PRICE")));
        fiyat.setDeger(L("INCVAT"), tamsayi(oku("INCVAT", "INCVAT")));
        fiyat.setDeger(L("CURRENCY"), oku("PRICE_CURRTYP", "CURRENCY"));
        fiyat.setDeger(L("PRICE_TRY"), oku("PRICE_TRY", "PRICE_TRY"));
        // Only a row without a price above 0 costs a look-up. The payment plan goes along, or -1
        // when none is chosen.
        if (fiyat.ondalik(L("PRICE")).value_or(0) <= 0) {
            // the look-up reads the price list after the service answers: its own, not the screen's
            BllStokFiyat fiyatlar;
            fiyat = co_await fiyatlar.stokFiyatGetir(*secilenCari, tamsayi(urun.value(L("LOGICALREF"))), 2,
                tamsayi(urun.value(L("UNITLINEREF"))), std::nullopt, std::nullopt,
                tamsayi(odemePlani.value(L("LOGICALREF")), -1));
            if (!ben)
                co_return;
        }
    }
    // A gift line of a returned invoice goes back free: its 0 is its price, not a missing one.
    const bool iadeHediyesi = s.secilenIade && s.siteID == 1;
    // Tested after the look-up, so it stops only items priced neither in the row nor in the price
    // list. A gift on a return or the user's permission lets them through.
    if (fiyat.ondalik(L("PRICE")).value_or(0) <= 0 && !iadeHediyesi
        && !FaturaFisIslemleriPageState::yetkiVar("BELGE_YETKI", "FIYATI_OLMAYAN_URUNLERI_LISTEYE_EKLEYEBILSIN")) {
        co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("uyari_fiyat_bulunamadi"), false);
        if (ben)
            bitir();
        co_return;
    }
    // The customer's rate replaces the third discount and is not added to it: 5 passed in and 10
    // on the customer gives 10. On a return the rate passed in is kept.
    double iskonto3 = s.iskonto3;
    const double cariIskonto = secilenCari->ondalik(L("DISCRATE")).value_or(0);
    if (cariIskonto > 0 && !s.secilenIade)
        iskonto3 = cariIskonto;

    DetayEkleSecenekleri d;
    d.araSatisID = aktifAraSatisId();
    d.seriLotBilgisi = seriLot;
    d.varyantBilgisi = varyant;
    d.iade = iadeModu;
    d.iskonto1 = s.iskonto1;
    d.iskonto2 = s.iskonto2;
    d.iskonto3 = iskonto3;
    d.siteID = s.siteID;
    d.satirAciklama = s.aciklama;
    d.tarih = QDateTime::currentDateTime();
    int sonuc = 0;
    // Must be read before the line is stored: eklenenSatiriListele uses it to work out how many
    // writes have happened since.
    const qint64 oncekiYazim = BekleyenSatirlar::yazimSayisi();
    // The local shared_ptr keeps the adding object alive through the wait, even if the screen and
    // its member go away meanwhile.
    const std::shared_ptr<FaturaFisIslemleriBack> ekleyen = m_ekleyen;
    // An exception is logged and leaves sonuc at 0: no success sound is played, but the lines are
    // still read again below, so the list shows what is stored.
    try {
        sonuc = co_await ekleyen->detayEkle(
            baglam, urun, *onTanimliCari, miktar, kTrCode, fiyat, kMType, s.iskonto4, s.iskonto5, s.iskonto6, d);
    } catch (const std::exception &e) {
        qWarning() << "Perakende satır ekleme:" << e.what();
    }
    if (!ben)
        co_return;
    if (sonuc == 1 && !sesCaliniyor) {
        sesCaliniyor = true;
        m_ortakNative.sesCal(L("barkod-basarili.mp3"));
        sesCaliniyor = false;
    }
    if (aramaTemizle)
        aramaMetni.clear();
    co_await eklenenSatiriListele(tamsayi(urun.value(L("LOGICALREF"))), oncekiYazim);
    if (ben)
        bitir();
}

// Brings the list up to date after an add by reading as little as it can. If the held lines do not
// match, a read throws or degisenleriAl refuses the result, it falls through to the full read of
// detayListele.
QCoro::Task<void> PerakendePageState::eklenenSatiriListele(qint64 stokRef, qint64 oncekiYazim)
{
    // A scan adds or raises one line: reading that item's lines and the new ones alone keeps
    // a long sale's scan as quick as its first.
    QPointer<PerakendePageState> ben(this);
    const qint64 id = aktifAraSatisId();
    if (m_satirlar.gecerli(id, oncekiYazim)) {
        // the new lines by their keys and the item's lines by the customer's item index: an
        // "or" of the two would read every line of the sale
        const BekleyenSatirlar::Kosul k
            = BekleyenSatirlar::belgeKosulu(BekleyenSatirlar::sabitKimlik(BekleyenTur::Belge),
                onTanimliCari->tamsayi(L("LOGICALREF")).value_or(-1), id);
        const qint64 son = m_satirlar.sonAnahtar();
        const QString yeniKosul = k.sql + L(" and PK_ID>? order by PK_ID desc");
        const QString urunKosulu = k.sql + L(" and STOCKREF=? and PK_ID<=? order by PK_ID desc");
        // Values are bound in the order of the question marks: those of k.sql first, then the ones
        // appended to it.
        QVariantList yeniDegerler = k.degerler;
        yeniDegerler << son;
        QVariantList urunDegerleri = k.degerler;
        urunDegerleri << stokRef << son;
        std::optional<QList<M_ORDER_LINE>> degisenler;
        try {
            BllSiparisDetay siparisDetay;
            const LINE_DETAILS yeni = co_await siparisDetay.detayListele(yeniKosul, yeniDegerler, kTrCode);
            const LINE_DETAILS urunun = co_await siparisDetay.detayListele(urunKosulu, urunDegerleri, kTrCode);
            degisenler = yeni.DETAYLAR + urunun.DETAYLAR;
        } catch (const std::exception &e) {
            qWarning() << "Perakende satır okuma:" << e.what();
        }
        if (!ben)
            co_return;
        // The number of writes since before the add goes along, so that the held lines can be
        // compared with what was really written.
        if (degisenler
            && m_satirlar.degisenleriAl(*degisenler, kTrCode, stokRef, BekleyenSatirlar::yazimSayisi() - oncekiYazim)) {
            // The final true puts the parked copy off; the full read below writes it at once.
            co_await listelemeyiGoster(m_satirlar.listeleme(), m_satirlar.tarihler(), m_satirlar.json(), false, true);
            co_return;
        }
    }
    co_await detayListele(false);
}

// Reads the whole sale again and replaces the held lines. It is the path after edits and
// deletions, and the fallback when a quick update is not possible.
QCoro::Task<void> PerakendePageState::detayListele(bool cariSifirla)
{
    QPointer<PerakendePageState> ben(this);
    const qint64 id = aktifAraSatisId();
    const BekleyenSatirlar::Kosul k = BekleyenSatirlar::belgeKosulu(
        BekleyenSatirlar::sabitKimlik(BekleyenTur::Belge), onTanimliCari->tamsayi(L("LOGICALREF")).value_or(-1), id);
    PerakendeSatirlari::Okuma okuma;
    // Taken before the read: a summary taken after the wait could count a write that the lines
    // read do not contain.
    static_cast<BekleyenSatirlar::Okuma &>(okuma) = BekleyenSatirlar::okumaOzeti(k);
    okuma.araSatis = id;
    LINE_DETAILS l = co_await m_back.detayListele(*onTanimliCari, kTrCode, id);
    if (!ben)
        co_return;
    m_satirlar.al(l, kTrCode, okuma);
    // When the held lines are complete, their dates and JSON are used as they are; otherwise both
    // are built from the lines just read.
    if (m_satirlar.tamam()) {
        co_await listelemeyiGoster(std::move(l), m_satirlar.tarihler(), m_satirlar.json(), cariSifirla);
        co_return;
    }
    QList<std::optional<qint64>> tarihler;
    tarihler.reserve(l.DETAYLAR.size());
    for (const M_ORDER_LINE &s : std::as_const(l.DETAYLAR))
        tarihler.append(PerakendeSatirlari::an(s));
    // Built in its own statement because the next one moves l away, and the order in which
    // arguments are evaluated is not fixed.
    const QString json = satirlarJson(l);
    co_await listelemeyiGoster(std::move(l), std::move(tarihler), json, cariSifirla);
}

QString PerakendePageState::satirlarJson(const LINE_DETAILS &l)
{
    // Written straight from the records: a map per line of every field cost more than the add.
    QByteArray j;
    // The size is only an estimate that saves regrowing the buffer; longer lines still fit. A sale
    // without lines gives "[]".
    j.reserve(l.DETAYLAR.size() * 2048);
    j.append('[');
    for (qsizetype i = 0; i < l.DETAYLAR.size(); ++i) {
        if (i)
            j.append(',');
        l.DETAYLAR.at(i).jsonaEkle(j);
    }
    j.append(']');
    return QString::fromUtf8(j);
}

void PerakendePageState::kopyayiYaz()
{
    if (!m_bekleyenKopya)
        return;
    // Emptying the member before writing makes a second call do nothing.
    const BekleyenKopya k = *std::exchange(m_bekleyenKopya, std::nullopt);
    m_araSatis.kopyaYaz(k.araSatis, k.json, k.toplam);
    // Cleared only after the copy is written: a stop between the two leaves the sale's number
    // behind, and kopyaKurtar then writes the copy again.
    m_localStorage.setLocalStorageString(PerakendeYardimci::kBekleyenKopya, QString());
}

QCoro::Task<void> PerakendePageState::kopyaKurtar()
{
    // The program stopped while a parked sale's copy waited: the lines it stored hold the
    // truth, the copy is written from them.
    QPointer<PerakendePageState> ben(this);
    // An empty or non-numeric entry converts to 0, which means that no copy was waiting.
    const qint64 id = m_localStorage.getLocalStorage(PerakendeYardimci::kBekleyenKopya).toLongLong();
    if (id <= 0)
        co_return;
    // If the sale is gone there is nothing to copy to, but the number is still cleared below, so
    // the next start does not look for it again.
    if (!m_araSatis.getAll({ { L("PK_ID"), id } }, 1).isEmpty()) {
        const LINE_DETAILS l = co_await m_back.detayListele(*onTanimliCari, kTrCode, id);
        if (!ben)
            co_return;
        m_araSatis.kopyaYaz(id, satirlarJson(l), l.GENEL_TOPLAM);
    }
    m_localStorage.setLocalStorageString(PerakendeYardimci::kBekleyenKopya, QString());
}

// Shows a listing and makes it the current one. tarihler must hold one entry for each line of l,
// in the same order, since both are read by one index; json keeps the order of reading, not the
// sorted one.
QCoro::Task<void> PerakendePageState::listelemeyiGoster(
    LINE_DETAILS l, QList<std::optional<qint64>> tarihler, QString json, bool cariSifirla, bool kopyaSonra)
{
    QPointer<PerakendePageState> ben(this);
    const qint64 id = aktifAraSatisId();
    {
        // Only one copy can wait, so one belonging to another sale is written out before its place
        // is taken.
        if (m_bekleyenKopya && m_bekleyenKopya->araSatis != id)
            kopyayiYaz();
        if (kopyaSonra) {
            // A scan's lines are stored and hold the truth. Their copy for the list of parked
            // sales is one text rewritten whole, which grows with the sale: it waits until the
            // list is read, another sale is listed or the screen goes. The sale's number stays
            // behind meanwhile, so that a start after a crash writes the copy from the lines.
            if (!m_bekleyenKopya)
                m_localStorage.setLocalStorageString(PerakendeYardimci::kBekleyenKopya, QString::number(id));
            // Replaces the waiting copy of the same sale, so ten scans in a row end in a single
            // write.
            m_bekleyenKopya = BekleyenKopya { id, json, l.GENEL_TOPLAM };
        } else {
            m_araSatis.kopyaYaz(id, json, l.GENEL_TOPLAM);
            // The copy just written is newer than a waiting one, which is dropped; written later,
            // it would put old lines back.
            if (std::exchange(m_bekleyenKopya, std::nullopt))
                m_localStorage.setLocalStorageString(PerakendeYardimci::kBekleyenKopya, QString());
        }
        m_satirlar.yazimAl(BekleyenSatirlar::yazimSayisi());
        // The list in memory gets the new lines and total at once, even while the stored copy
        // still waits.
        for (QVariantMap &a : araSatisListesi)
            if (tamsayi(a.value(L("PK_ID"))) == id) {
                a.insert(L("DETAYLAR_JSON"), json);
                a.insert(L("GENEL_TOPLAM"), l.GENEL_TOPLAM);
            }
    }
    // Newest first; each line's date is taken as an instant once, not at every comparison:
    // two dates of local time compare through a conversion each time.
    const qint64 simdi = QDateTime::currentDateTime().toMSecsSinceEpoch();
    QList<std::pair<qint64, int>> sira;
    // A line without a date counts as made now and so sorts to the top, unless another line is
    // dated later.
    sira.reserve(l.DETAYLAR.size());
    for (int i = 0; i < l.DETAYLAR.size(); ++i)
        sira.append({ tarihler.at(i).value_or(simdi), i });
    // Equal times keep the order they were read in: times 100, 300, 300 at indexes 0, 1, 2 come
    // out as 1, 2, 0.
    std::stable_sort(sira.begin(), sira.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<M_ORDER_LINE> sirali;
    sirali.reserve(sira.size());
    for (const auto &[t, i] : std::as_const(sira))
        sirali.append(l.DETAYLAR.at(i));
    l.DETAYLAR = sirali;
    // From here on the first entry is the newest line; miktarArttirAzalt and the Delete key act on
    // it by that rule.
    satisDetaylari = l;
    musteriEkraniSend();
    if (cariSifirla) {
        co_await cariTemizle();
        if (!ben)
            co_return;
    }
    // A throw while refreshing the view must not skip the lines below: with islemHazir left false,
    // tusBasildi would run no command.
    try {
        detayListesiYenile();
    } catch (...) {
    }
    islemHazir = true;
    yenile();
}

QCoro::Task<void> PerakendePageState::detaySil(qint64 pkId)
{
    QPointer<PerakendePageState> ben(this);
    islemHazir = false;
    isModalOpen = true;
    co_await m_back.detaySil(pkId);
    co_await detayListele(false);
    if (!ben)
        co_return;
    // The listing has already set islemHazir; it is isModalOpen, lowered last, that keeps keys
    // refused until the deletion is finished.
    islemHazir = true;
    isModalOpen = false;
}

// soruSorma true skips the question; with false, a refusal deletes nothing and puts both flags
// back.
QCoro::Task<void> PerakendePageState::detaylariSil(bool soruSorma)
{
    QPointer<PerakendePageState> ben(this);
    islemHazir = false;
    isModalOpen = true;
    if (!soruSorma) {
        const bool evet = co_await m_dialogs.silmeSor(baglam, dil("uyari"), dil("detaylar_silinecektir"));
        if (!ben)
            co_return;
        if (!evet) {
            islemHazir = true;
            isModalOpen = false;
            co_return;
        }
    }
    // Read once so that the lines and then the sale's own record are deleted under the same
    // number, before the list of parked sales is set up again.
    const qint64 id = aktifAraSatisId();
    co_await m_back.detaylariSil(-1, varsayilanCariRef(), id);
    m_araSatis.delete_({ { L("PK_ID"), id } });
    co_await araSatisListesiAyarla(false, true);
    if (!ben)
        co_return;
    islemHazir = true;
    isModalOpen = false;
}

QCoro::Task<void> PerakendePageState::kalemDetayModal(M_ORDER_LINE satir)
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    const QVariantMap a { { L("siparisDetay"), satir.toJson() }, { L("mType"), kMType }, { L("iade"), false },
        { L("specode"), QString() }, { L("tupHareketTurleri"), QVariantList() }, { L("tupHareketTurId"), -1 },
        { L("maxMiktar"), -1 }, { L("trCode"), kTrCode } };
    const QVariant cevap = co_await SayfaKayitlari::modalAc(baglam, L("FaturaFisKalemDetayPage"), a);
    if (!ben)
        co_return;
    // The page works on a JSON copy of the line. Closed with no map or an empty one, it leaves the
    // stored line alone and saves a read.
    if (cevap.typeId() == QMetaType::QVariantMap && !cevap.toMap().isEmpty()) {
        co_await m_back.detayGuncelle(cevap.toMap(), kMType, iadeModu, kTrCode);
        if (!ben)
            co_return;
        co_await detayListele(false);
        if (!ben)
            co_return;
    }
    isModalOpen = false;
}

// Changes the newest line by one. Any text but "+" counts as minus, and a line at 1 or less is
// deleted: 3 becomes 2, while 1 or 0.5 goes. A missing amount is taken as 1.
QCoro::Task<void> PerakendePageState::miktarArttirAzalt(QString islem)
{
    QPointer<PerakendePageState> ben(this);
    if (satisDetaylari.DETAYLAR.isEmpty())
        co_return;
    const M_ORDER_LINE satir = satisDetaylari.DETAYLAR.first();
    const double miktar = satir.ondalik(L("AMOUNT")).value_or(1);
    QVariantMap m = satir.toJson();
    if (islem == L("+")) {
        m.insert(L("AMOUNT"), miktar + 1);
        co_await m_back.detayGuncelle(m, kMType, iadeModu, kTrCode);
    } else if (miktar > 1) {
        m.insert(L("AMOUNT"), miktar - 1);
        co_await m_back.detayGuncelle(m, kMType, iadeModu, kTrCode);
    } else {
        co_await m_back.detaySil(satir.tamsayi(L("PK_ID")).value_or(-1));
    }
    if (!ben)
        co_return;
    // Takes the typed sign out of the search box so that the next scan starts empty.
    aramaMetni.clear();
    co_await detayListele(false);
}

void PerakendePageState::aramaDegisti(const QString &metin)
{
    aramaMetni = metin;
    // Only a lone sign acts; "-5" stays an ordinary search text. The task is not awaited, as QCoro
    // starts it at once and it runs on by itself.
    if (metin == L("+") || metin == L("-"))
        miktarArttirAzalt(metin);
}

QCoro::Task<void> PerakendePageState::kampanyaUygula()
{
    QPointer<PerakendePageState> ben(this);
    islemHazir = false;
    isModalOpen = true;
    const bool evet = co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("sor_kampanya_uygulama"), true);
    if (!ben)
        co_return;
    if (evet) {
        try {
            co_await m_kampanya.kampanyaUygula(*secilenCari, satisDetaylari, kTrCode, kMType);
        } catch (const std::exception &e) {
            qWarning() << "Perakende kampanya:" << e.what();
        }
        if (!ben)
            co_return;
        // Read again even after a logged failure, because the stored lines may have changed before
        // it.
        co_await detayListele(false);
        if (!ben)
            co_return;
    }
    islemHazir = true;
    isModalOpen = false;
}

// Writes a line's sum as text, with the discount added back: a line total of 90 and a discount of
// 10 show 100 after the equals sign, and the discounted total follows on a second row.
QString PerakendePageState::satirTutarMetni(const M_ORDER_LINE &s)
{
    auto deger = [&s](const char *ad) { return s.ondalik(L(ad)).value_or(0); };
    // Every figure is shown in the money form; a price converted from a foreign one keeps
    // its exact value underneath, and the amount is worked out from that, not from the text.
    QString metin = Ortak::formatMoney(deger("AMOUNT")) + L(" ") + s.metin(L("UNITLINE_NAME")) + L(" X ")
        + Ortak::formatMoney(deger("PRICE")) + L(" = ₺")
        + Ortak::formatMoney(deger("SATIR_GENELTOPLAM") + deger("SATIR_ISKONTO_TOPLAM"));
    // The foreign price is worked back from the rate: 350 at a rate of 35 shows 10 in brackets.
    if (deger("TRRATE") > 1)
        metin += L(" (") + Ortak::formatMoney(deger("PRICE") / deger("TRRATE")) + L(")");
    if (deger("SATIR_ISKONTO_TOPLAM") > 0) {
        QStringList oranlar;
        // Rates of 0 are left out, so 10, 0 and 5 read as %10 + %5.
        for (const char *k : { "DISCOUNT1", "DISCOUNT2", "DISCOUNT3" })
            if (deger(k) > 0)
                oranlar << L("%") + Ortak::formatMoney(deger(k));
        metin += L("\n( ") + oranlar.join(L(" + ")) + L(" ) ₺ ") + Ortak::formatMoney(deger("GENEL_TOPLAM"));
    }
    return metin;
}

// Adds the amounts whatever their units, so 2 pieces and 0.5 kilo give 2.5. A line without an
// amount counts as 1, as in miktarArttirAzalt.
QString PerakendePageState::urunMiktarBilgiGetir() const
{
    double t = 0;
    for (const M_ORDER_LINE &s : satisDetaylari.DETAYLAR)
        t += s.ondalik(L("AMOUNT")).value_or(1);
    return Ortak::formatMoney(t);
}

QCoro::Task<void> PerakendePageState::urunDetay(qint64 stokId)
{
    QPointer<PerakendePageState> ben(this);
    // The rows of one item are grouped as the detail page expects them. An unknown item returns
    // before isModalOpen is raised, so there is no flag to put back.
    const QList<QVariantMap> gruplar = BllViewStokKarti::groupItems(m_viewStokKarti.stokGetirIDBazli(stokId));
    if (gruplar.isEmpty())
        co_return;
    isModalOpen = true;
    const QVariantMap a { { L("urun"), gruplar.first() } };
    co_await SayfaKayitlari::ac(baglam, L("StokDetayPage"), a);
    if (ben)
        isModalOpen = false;
}

QCoro::Task<void> PerakendePageState::hizliStokYonetimModal()
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    const QVariantMap a { { L("barkod"), aramaMetni } };
    co_await SayfaKayitlari::modalAc(baglam, L("HizliStokYonetimPage"), a);
    if (ben)
        isModalOpen = false;
}

QCoro::Task<void> PerakendePageState::fiyatlarModal(M_ORDER_LINE satir)
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    // The prices shown are those for the chosen customer, or -1 if it has no number. The page's
    // answer is not used, so the sale is not read again.
    const QVariantMap a { { L("urunAdi"), satir.metin(L("STOCK_NAME")) },
        { L("stokId"), satir.tamsayi(L("STOCKREF")).value_or(0) },
        { L("cariId"), secilenCari->tamsayi(L("LOGICALREF")).value_or(-1) } };
    co_await SayfaKayitlari::modalAc(baglam, L("StokFiyatListesiPage"), a);
    if (ben)
        isModalOpen = false;
}

QCoro::Task<void> PerakendePageState::kategoriSec(QVariantMap kategori, std::optional<QList<qint64>> urunler)
{
    // Set before the call because stokListesiMetod hands it to stokAra. With tekSonuc false, a
    // category holding a single product is listed and not sold at once.
    secilenKategori = kategori;
    co_await stokListesiMetod(false, false, QString(), urunler);
}

// ---- quick-sale list ------------------------------------------------------------------

QCoro::Task<void> PerakendePageState::tempStokListeOlustur()
{
    QPointer<PerakendePageState> ben(this);
    // The temporary list must be finished before the quick-sale search below is run to fill the
    // tiles.
    co_await m_stokKartiHs.tempStokListesiOlustur(nullptr, onTanimliCari->metin(L("SPECODE")));
    if (!ben)
        co_return;
    KwDialogs::snackBar(dil("Bilgi"), dil("Temp listesi oluşturuldu. İşleme devam edebilirsiniz."), 2000);
    co_await stokListesiMetod(true, false, QString());
}

QCoro::Task<void> PerakendePageState::tempStokListesiMetod()
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    const QVariantMap a;
    // The answer is not used, and urunListesi stays as it was when the page closes.
    co_await SayfaKayitlari::modalAc(baglam, L("TempStokListesiPage"), a, true);
    if (ben)
        isModalOpen = false;
}
