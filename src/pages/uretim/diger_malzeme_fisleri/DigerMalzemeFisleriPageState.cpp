/*
 * Carries one stock slip from the choice of its kind to its sending, with the lines kept as
 * pending rows that are read back after each change. The kind comes first, because trCode()
 * filters the listing, goes into each new row and is sent with the slip. A scan passes through
 * taramaliFis to ara(), then duzAra() or the serial search, and ends in detayEkle(), which stores
 * a row and lists again. A save runs gonder() through taramaliFis too. Coroutines that touch
 * members after a co_await first test a QPointer to the object, because the page may close while
 * they wait.
 */
#include "DigerMalzemeFisleriPageState.h"

#include "BaseRepository.h"
#include "BllBelgeNumarasi.h"
#include "BllDepo.h"
#include "BllViewStokKarti.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QTimer>

using namespace KavDeger;

namespace {

// Finishes at once, so that the scan callbacks still have a task to return when the state object
// is gone.
QCoro::Task<void> bosIs()
{
    co_return;
}

// Carries the same reference, -1, as satirSahibiRef, by which detayListele() and detaylariSil()
// select rows. The two must stay equal, or new lines would not be found again.
M_CLCARD bosCari()
{
    M_CLCARD c;
    c.setDeger(L("LOGICALREF"), qint64(-1));
    return c;
}

// Gives -1 when the user's record names no warehouse. The value serves both as the first choice
// for the slip and as the warehouse of the serial search.
qint64 kullaniciDeposu()
{
    const QVariant kendi = KavLocalStorage().personel().value(L("WAREHOUSE_REF"));
    return bos(kendi) ? qint64(-1) : tamsayi(kendi, -1);
}

} // namespace

DigerMalzemeFisleriPageState::DigerMalzemeFisleriPageState(QObject *parent)
    : QObject(parent)
    , cari(bosCari())
{
    fisTuru = { { L("NAME"), dil("Diğer malzeme fişi") }, { L("TRCODE"), qint64(-1) } };
    baslik = { { L("FIS_NO"), QString() }, { L("BELGE_NO"), QString() }, { L("ACIKLAMA1"), QString() },
        { L("ACIKLAMA2"), QString() }, { L("SPECODE"), QString() }, { L("TARIH"), QDateTime::currentDateTime() } };
    depo = { { L("NR"), qint64(-1) }, { L("NAME"), QString() } };
    aramaParametreleri = KavLocalStorage().getAramaParametreleri();
    // toMap() gives an empty map for a missing level, so the chain needs no checks between its
    // steps: an absent setting arrives as an invalid value and the flag falls back to 1.
    const QVariant b = Yetki()
                           .kayitliBelge()
                           .value(L("YETKI_ROOT"))
                           .toMap()
                           .value(L("AMBAR_YETKI"))
                           .toMap()
                           .value(L("SERI_LOT_ISLEMLERINDE_ON_TANIMLI_DEPO_KULLNILSIN"));
    seriLotDepoBayragi = tamsayi(b, 1);
    // The callbacks hold a guarded pointer instead of this, so a call that arrives after the state
    // is destroyed gets the finished task of bosIs().
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    taramaliFis.ara = [ben](QString metin) { return ben ? ben->ara(std::move(metin)) : bosIs(); };
    // A scan that already knows its serial lot or variant hands them on here; duzAra() adds lines
    // with the product alone.
    taramaliFis.ekle = [ben](TaramaliFis::Bulunan b) {
        return ben ? ben->detayEkle(std::move(b.urun), std::move(b.seriLot), std::move(b.varyant)) : bosIs();
    };
}

QVariantList DigerMalzemeFisleriPageState::fisTurleri()
{
    return Static::staticListe().value(L("STOK_FIS_TURLERI"));
}

qint64 DigerMalzemeFisleriPageState::trCode() const
{
    return tamsayi(fisTuru.value(L("TRCODE")), -1);
}

void DigerMalzemeFisleriPageState::initState()
{
    depo.insert(L("NR"), kullaniciDeposu());
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    // The zero timer fires from the event loop, after the caller has finished building the page.
    // With this as its context, the call is dropped if the object dies first.
    QTimer::singleShot(0, this, [ben] {
        if (ben)
            ben->fisTuruSec();
    });
}

// Asks for the kind and starts the rest of the page from it: the warehouse, the lines already
// pending for that kind, and a notice if a slip of that kind is still stored from an earlier send.
QCoro::Task<void> DigerMalzemeFisleriPageState::fisTuruSec()
{
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    const QVariantList turler = fisTurleri();
    const int secilen
        = co_await m_dialogs.showRadioAlert(baglam, dil("fis_turu_seciniz"), turler, 0, L("NAME"), L("TRCODE"));
    if (!ben)
        co_return;
    // Zero and negative answers both count as no choice. The page then closes, as no line can be
    // listed or added properly without a kind.
    if (secilen <= 0) {
        Q_EMIT kapat();
        co_return;
    }
    for (const QVariant &t : turler) {
        if (tamsayi(t.toMap().value(L("TRCODE")), -1) == secilen) {
            fisTuru = t.toMap();
            // Written again as a qint64, whatever type the list held, so later readers of fisTuru
            // find one type.
            fisTuru.insert(L("TRCODE"), qint64(secilen));
        }
    }
    Q_EMIT degisti();
    // Neither task is awaited: the pending lines are listed while depoSec() may still be waiting
    // for an answer to its dialog.
    depoSec();
    detayListele();
    if (m_stokFis->bekleyenFisVar(trCode()))
        bekleyenFisUyarisi();
}

// Settles the slip's warehouse among those the user may use. With several, the dialog decides, and
// a negative answer keeps the number already in depo, which initState() set to the user's own.
// With an empty list depo stays as it was.
QCoro::Task<void> DigerMalzemeFisleriPageState::depoSec()
{
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    depolar = BllDepo().yetkiliDepolariGetir();
    if (depolar.isEmpty())
        co_return;
    qint64 istenen = tamsayi(depo.value(L("NR")), -1);
    if (depolar.size() > 1) {
        QVariantList l;
        for (const QVariantMap &d : std::as_const(depolar))
            l << d;
        const int cevap = co_await m_dialogs.showRadioAlert(baglam, dil("depo_seciniz"), l, 0, L("NAME"), L("NR"));
        if (!ben)
            co_return;
        if (cevap >= 0)
            istenen = cevap;
    }
    // the one warehouse listed is the slip's: the user's own may be none the user may use
    if (depolar.size() == 1)
        istenen = tamsayi(depolar.first().value(L("NR")), -1);
    for (const QVariantMap &d : std::as_const(depolar)) {
        // The fallbacks differ on purpose: istenen is -1 when no warehouse is known, and a record
        // without a number reads as -2, so the two can't match. If no record matches, depo keeps
        // its earlier value.
        if (tamsayi(d.value(L("NR")), -2) == istenen) {
            depo = d;
            break;
        }
    }
    Q_EMIT degisti();
}

QCoro::Task<void> DigerMalzemeFisleriPageState::fisNoGetir(bool zorla)
{
    // a number the user typed is kept; only the search button draws over it
    if (!zorla && !baslik.value(L("FIS_NO")).toString().isEmpty())
        co_return;
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    BllBelgeNumarasi numara;
    // The number is drawn for the current kind, so a kind has to be chosen before this runs.
    const QString no = co_await numara.belgeNumarasiGetir(-99, trCode(), -1);
    if (!ben)
        co_return;
    baslik.insert(L("FIS_NO"), no);
    Q_EMIT degisti();
}

QCoro::Task<void> DigerMalzemeFisleriPageState::ozelKodSec()
{
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    const QVariantMap a { { L("tur"), 5 }, { L("varyant"), -1 }, { L("bayrak1"), -1 }, { L("bayrak2"), -1 },
        { L("bayrak3"), -1 }, { L("bayrak4"), -1 }, { L("bayrak5"), -1 }, { L("kodTipi"), -1 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("BelgeKodTanimlariPage"), a);
    if (!ben)
        co_return;
    // The modal may hand back a record, whose SPECODE is taken, or the bare code. An empty result
    // writes an empty SPECODE over the earlier one.
    QString kod;
    if (sonuc.typeId() == QMetaType::QVariantMap)
        kod = sonuc.toMap().value(L("SPECODE")).toString();
    else if (!bos(sonuc))
        kod = sonuc.toString();
    baslik.insert(L("SPECODE"), kod);
    Q_EMIT degisti();
}

// A given text wins over the search field even when it is empty; only a missing argument falls
// back to aramaMetni. The search itself comes back through the ara callback set in the
// constructor.
QCoro::Task<void> DigerMalzemeFisleriPageState::stokAra(std::optional<QString> aranan)
{
    co_await taramaliFis.tara(aranan.value_or(aramaMetni));
}

QCoro::Task<void> DigerMalzemeFisleriPageState::ara(QString metin)
{
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    // baglam is not yet known when the constructor sets up taramaliFis, so it is passed on before
    // each search.
    taramaliFis.baglam = baglam;
    if (aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool()) {
        // With the flag at 1 a user of warehouse 3 searches with "3", and one without a warehouse
        // with "-1". Any other flag value sends "0".
        const QString depoNr = seriLotDepoBayragi == 1 ? QString::number(kullaniciDeposu()) : L("0");
        co_await taramaliFis.seriVaryantAra(metin, depoNr);
    } else {
        co_await duzAra(metin);
    }
    if (!ben)
        co_return;
    Q_EMIT degisti();
}

QCoro::Task<void> DigerMalzemeFisleriPageState::urunEkle()
{
    co_await stokAra();
}

// Looks the text up as a plain product search. No hit gives a message, a single hit becomes a line
// at once, and several open the stock list so that the user can pick from them.
QCoro::Task<void> DigerMalzemeFisleriPageState::duzAra(QString metin)
{
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    const QList<QVariantMap> bulunan = co_await m_back.stokAra(metin, cari, 3, std::nullopt, false, true);
    if (!ben)
        co_return;
    // Cleared whether or not something was found, so the next scan starts in an empty field.
    aramaMetni.clear();
    Q_EMIT aramaOdagi();
    if (bulunan.isEmpty()) {
        KwDialogs::snackBar(dil("bilgi"), dil("urun_bulunamadi"), 2000);
        co_return;
    }
    if (bulunan.size() == 1) {
        const QVariantMap r = bulunan.first();
        // A hit is either a wrapper with the card under STOK_KARTI or the card itself; both end as
        // a plain card here.
        QVariantMap kart
            = r.value(L("STOK_KARTI")).typeId() == QMetaType::QVariantMap ? r.value(L("STOK_KARTI")).toMap() : r;
        // Both values are overwritten even if the card has its own. Products picked from the list
        // below keep theirs, since detayEkle() fills in only empty ones.
        kart.insert(L("TRACKTYPE"), qint64(0));
        kart.insert(L("CANCONFIGURE"), qint64(0));
        co_await detayEkle(kart);
        co_return;
    }
    QVariantList rows;
    for (const QVariantMap &u : bulunan)
        rows << u;
    const QVariantMap secim { { L("cokluUrunSecimi"), true }, { L("onlineArama"), true }, { L("sayfaModu"), 1 },
        { L("belgeTipi"), 2 }, { L("bulunanUrunler"), rows }, { L("haricUrunRefleri"), QVariantList() },
        { L("tumunuSecGoster"), false } };
    const QVariant sonuc = co_await SayfaKayitlari::ac(baglam, L("StokListePage"), secim);
    if (!ben)
        co_return;
    // The picks are started without waiting for one another. Each asks for its own cost and lists
    // the lines again when it is stored.
    for (const QVariantMap &u : SayfaKayitlari::secilenler(sonuc))
        detayEkle(u);
}

QCoro::Task<void> DigerMalzemeFisleriPageState::barkodOkut()
{
    co_await taramaliFis.barkodOkut();
}

// Turns the price rule into a price record. Rule 1 takes the last purchase price, rule 3 the
// average cost, and rule 4 gives an empty record, which is not the same as none. Other rules give
// none.
std::optional<M_ITEM_PRICE_LIST> DigerMalzemeFisleriPageState::fiyatKaydi(qint64 kural, const QVariant &maliyet)
{
    const QVariantMap m = maliyet.toMap();
    // Rule 5 leaves the choice to the cost answer: with COST_TYPE 3 and ORTALAMA_MALIYET 12.5 the
    // record gets PRICE 12.5. Without a COST_TYPE it acts as rule 1.
    if (kural == 5)
        kural = tamsayi(m.value(L("COST_TYPE")), 1);
    const char *anahtar = nullptr;
    if (kural == 1)
        anahtar = "SON_SATIN_ALMA_FIYAT";
    else if (kural == 3)
        anahtar = "ORTALAMA_MALIYET";
    else if (kural == 4)
        return M_ITEM_PRICE_LIST();
    else
        return std::nullopt;
    M_ITEM_PRICE_LIST f;
    // A cost missing from the answer becomes a price of 0. detayEkle() has already turned away
    // failed requests for these rules, so the zero comes only from an answer that succeeded.
    f.setDeger(L("PRICE"), sayi(m.value(L(anahtar)), 0.0));
    f.setDeger(L("INCVAT"), qint64(0));
    f.setDeger(L("CURRENCY"), qint64(0));
    return f;
}

// Stores one product as a pending line, priced by the company's rule. The parameters are taken by
// value because they must outlive the caller's own variables while the coroutine waits for the
// cost.
QCoro::Task<void> DigerMalzemeFisleriPageState::detayEkle(
    QVariantMap urun, std::optional<M_SERILOT_BELGE> seriLot, std::optional<QVariantMap> varyant)
{
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    // Only empty values are filled with 0; what the caller set is kept.
    for (const char *k : { "TRACKTYPE", "CANCONFIGURE" })
        if (bos(urun.value(L(k))))
            urun.insert(L(k), qint64(0));
    const QVariant ayar = Static::ayarlarJsonSistem().value(L("URETIM_AYAR")).toMap().value(L("FIYAT_ATAMASI"));
    const qint64 kural = tamsayi(ayar, -1);
    const KavHttp::Form form { { L("urunBirimId"), urun.value(L("ITEMUNIT_LOGICALREF")).toString() } };
    KavHttp http;
    const IslemSonucu cevap = co_await http.httpPost(L("/Malzeme/GetStokMaliyet"), form);
    if (!ben)
        co_return;
    // a price from a cost that never came would be a wrong price: the line waits for a retry
    const qint64 etkin = kural == 5 ? tamsayi(cevap.SonucJSON.toMap().value(L("COST_TYPE")), 1) : kural;
    // Only rules 1 and 3 read a price from the answer, so the others go on after a failure. Rule 5
    // with a failed answer that has no COST_TYPE counts as 1 and stops here.
    if (cevap.kod() != 1 && (etkin == 1 || etkin == 3)) {
        KwDialogs::snackBar(dil("uyari"), dil("islem_hata"), 2000);
        co_return;
    }
    const std::optional<M_ITEM_PRICE_LIST> fiyat = fiyatKaydi(kural, cevap.SonucJSON);
    // AMOUNT comes first, then EKLENEN_MIKTAR, and a product with neither is added once. A product
    // with AMOUNT 4 and EKLENEN_MIKTAR 2 is added with 4.
    double miktar = 1.0;
    if (!bos(urun.value(L("AMOUNT"))))
        miktar = sayi(urun.value(L("AMOUNT")), 1.0);
    else if (!bos(urun.value(L("EKLENEN_MIKTAR"))))
        miktar = sayi(urun.value(L("EKLENEN_MIKTAR")), 1.0);
    DetayEkleSecenekleri s;
    // Puts the line in the set that detayListele() reads; under another id it would be stored but
    // not shown or sent.
    s.siparisID = bekleyenSet;
    s.seriLotBilgisi = seriLot;
    s.varyantBilgisi = varyant;
    co_await m_back.detayEkle(baglam, urun, cari, miktar, trCode(), fiyat, -1, 0, 0, 0, s);
    if (!ben)
        co_return;
    co_await detayListele();
}

QCoro::Task<void> DigerMalzemeFisleriPageState::detayListele()
{
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    // the other kinds' lines are not this slip's: they are neither shown, counted nor sent
    BekleyenSatirlar::Kosul k = BekleyenSatirlar::belgeKosulu(bekleyenSet, satirSahibiRef);
    // Values are bound by position. The TRCODE placeholder follows those in k.sql, so its value
    // has to be appended last.
    k.degerler << trCode();
    LINE_DETAILS l = co_await m_detay.detayListele(k.sql + L(" and TRCODE=? order by PK_ID desc"), k.degerler, trCode());
    if (!ben)
        co_return;
    satirlar = std::move(l);
    Q_EMIT degisti();
}

QCoro::Task<void> DigerMalzemeFisleriPageState::kalemDetay(M_ORDER_LINE satir)
{
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    const QVariantMap a { { L("siparisDetay"), satir.toJson() }, { L("mType"), -1 }, { L("iade"), false },
        { L("specode"), QString() }, { L("tupHareketTurleri"), QVariantList() }, { L("tupHareketTurId"), -1 },
        { L("cari"), QVariant() }, { L("maxMiktar"), -1.0 }, { L("trCode"), trCode() } };
    const QVariant sonuc = co_await SayfaKayitlari::ac(baglam, L("FaturaFisKalemDetayPage"), a);
    // A result that is not a map means there is no edited line to store, so the pending row stays
    // as it is.
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap)
        co_return;
    co_await m_back.detayGuncelle(sonuc.toMap(), -1, false, -1);
    if (!ben)
        co_return;
    co_await detayListele();
}

QCoro::Task<void> DigerMalzemeFisleriPageState::detaySil(qint64 pkId)
{
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    co_await m_back.detaySil(pkId, bekleyenSet);
    if (!ben)
        co_return;
    co_await detayListele();
}

// Judges by the lines of the last listing and does not read the store; gonder() lists again before
// it sends.
bool DigerMalzemeFisleriPageState::kontrol() const
{
    if (!satirlar.DETAYLAR.isEmpty())
        return true;
    KwDialogs::snackBar(dil("Uyarı"), dil("Lütfen ürün ekleyiniz."), 1000);
    return false;
}

QCoro::Task<void> DigerMalzemeFisleriPageState::stokFisKaydet()
{
    // a slip kept after a lost answer goes again as it went, even with no new lines
    const bool yalnizBekleyen = satirlar.DETAYLAR.isEmpty() && m_stokFis->bekleyenFisVar(trCode());
    // The order matters: a send in progress ends the call before kontrol() can show its message,
    // and kontrol() is skipped when only a stored slip is to go.
    if (taramaliFis.gonderimEylemi()->mesgul() || (!yalnizBekleyen && !kontrol()))
        co_return;
    KwKaydetEylemi::Is is = [this, yalnizBekleyen] { return gonder(yalnizBekleyen); };
    co_await taramaliFis.gonder(std::move(is));
}

QCoro::Task<void> DigerMalzemeFisleriPageState::gonder(bool yalnizBekleyen)
{
    // This copy lives in the coroutine's frame, so the object that is sending survives even when
    // the page and m_stokFis are gone before the answer.
    const std::shared_ptr<BllStokFis> stokFis = m_stokFis;
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    // Read again so that what is sent matches the pending rows at this moment and not an older
    // listing.
    co_await detayListele();
    if (!ben)
        co_return;
    const qint64 nr = tamsayi(depo.value(L("NR")), -1);
    bool tamam = false;
    // Tested again after the fresh listing: if lines have turned up since the button was pressed,
    // the ordinary send below takes them.
    if (yalnizBekleyen && satirlar.DETAYLAR.isEmpty()) {
        tamam = co_await stokFis->bekleyenFisleriGonder(nr, nr);
    } else {
        StokFisSecenekleri s;
        TaramaliFis::basligiYaz(baslik, s);
        // a refused slip goes back to pending lines: the page still shows them and a retry
        // sends them again, and no header is left behind for another slip's request
        s.reddedilirseGeriAl = true;
        tamam = co_await stokFis->syncStokFisIslemleri(nr, nr, trCode(), satirlar, s);
    }
    if (!ben)
        co_return;
    if (tamam) {
        KwDialogs::snackBar(dil("Bilgi"), dil("İşlem başarılı."), 1000);
        Q_EMIT kapat();
        co_return;
    }
    // These two outcomes get the plain error message. Any other failure is announced as a stored
    // slip that the next save repeats.
    if (stokFis->sonCevap().reddedildi() || stokFis->sonCevap().alinmadi())
        KwDialogs::snackBar(dil("Uyarı"), dil("Bir hata oluştu."), 1000);
    else
        bekleyenFisUyarisi();
    // A refused slip has its lines put back as pending rows, so the listing is read again to show
    // what the store now holds.
    co_await detayListele();
}

void DigerMalzemeFisleriPageState::bekleyenFisUyarisi() const
{
    KwDialogs::snackBar(dil("Uyarı"), dil(bekleyenFisMetni), 3000);
}

QCoro::Task<void> DigerMalzemeFisleriPageState::detaylariSil()
{
    // every kind's pending lines of this screen, never another screen's -98 lines
    co_await m_back.detaylariSil(bekleyenSet, satirSahibiRef);
}
