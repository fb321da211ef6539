/*
 * Holds the state behind the cylinder document screen and runs its scans, edits, transfers and
 * saves as coroutines. A scan goes from tupStokAra through taramaIsle to detayEkle or urunAra; the
 * lines then reach the screen when detayListele or eklenenTupuListele replaces detaylar and
 * satirGruplari and yenile emits degisti. m_back does the reading and writing of the document, and
 * initState builds it again over baglam, so baglam has to be set before that call. After a
 * co_await the coroutines generally test a QPointer to this object, because the page can be closed
 * while they are suspended.
 */
#include "FaturaFisIslemleriTupPageState.h"

#include "BllDepo.h"
#include "BllYazici.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "M_CURRENCY_TYPE.h"
#include "M_ITEM_PRICE_LIST.h"
#include "Ortak.h"
#include "OrtakNative.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QDebug>
#include <qcoro/qcorosignal.h>

namespace {

using KavDeger::sayi;
using KavDeger::tamsayi;

// A missing or non-map ORVIA_AYARLARI reads as an empty map, so callers can look up a setting
// without testing for the section first.
QVariantMap orviaAyarlari()
{
    return Static::ayarlarJsonSistem().value(L("ORVIA_AYARLARI")).toMap();
}

// A right of the stored rights document: YETKI_ROOT -> grup -> anahtar equal to 1.
bool yetki(const char *grup, const char *anahtar)
{
    const QVariant v
        = Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L(grup)).toMap().value(L(anahtar));
    return KavJson::sayiMi(v) && v.toDouble() == 1.0;
}

QVariantList listeye(const QList<M_ORDER_LINE> &l)
{
    QVariantList v;
    for (const M_ORDER_LINE &s : l)
        v << s.toJson();
    return v;
}

// The first line of the group with SPECODE "TUP", empty when it has none.
QVariantMap ilkTup(const QVariantMap &grup)
{
    for (const QVariant &v : grup.value(L("DETAYLAR")).toList())
        if (v.toMap().value(L("SPECODE")).toString() == QLatin1String("TUP"))
            return v.toMap();
    return {};
}

} // namespace

FaturaFisIslemleriTupPageState::FaturaFisIslemleriTupPageState(
    M_CLCARD cariKarti, QString modulKodu, bool vade, QObject *parent)
    : QObject(parent)
    , cari(std::move(cariKarti))
    , modul(std::move(modulKodu))
    , vadeDurumu(vade)
    , m_native(std::make_unique<OrtakNative>())
{
    // The user's own warehouse fills both ends of a transfer, and -1 stands for no choice. With
    // WAREHOUSE_REF 4 both ends start as 4, which depoSecimKontrol refuses until the user changes
    // one of them.
    const QVariant depo = KavLocalStorage().personel().value(L("WAREHOUSE_REF"));
    const qint64 nr = KavJson::sayiMi(depo) ? depo.toLongLong() : -1;
    depoSecimi = { { L("KAYNAK"), nr }, { L("HEDEF"), nr } };
    // TEXT holds the kind's key, as the shared kinds do; the drawer shows it in the language
    faturaTuru = { { L("ID"), qint64(-1) }, { L("TEXT"), L("Kağıt fatura") }, { L("PATH"), QString() } };
    // kaydet copies this whole map into the parameters of the saved document, so a key added here
    // travels with it. The due date starts as the moment the page is opened.
    baslikBilgileri = { { L("BELGE_NO"), QString() }, { L("ACIKLAMA1"), QString() }, { L("FIS_NO"), QString() },
        { L("ACIKLAMA2"), QString() }, { L("ACIKLAMA3"), QString() }, { L("OZEL_KOD"), QString() },
        { L("VADE_TARIHI"), QDateTime::currentDateTime() },
        { L("SEVK_ADRESI"), QVariantMap { { L("LOGICALREF"), 0 }, { L("NAME"), QString() } } } };
    // The other methods use m_back without a null test, so it has to exist from construction on.
    // It has no page yet; initState replaces it with one that has.
    m_back = std::make_unique<FaturaFisIslemleriTupBack>(nullptr, modul, cari);
}

FaturaFisIslemleriTupPageState::~FaturaFisIslemleriTupPageState() = default;

qint64 FaturaFisIslemleriTupPageState::getSiparisId() const
{
    return m_back->getSiparisId();
}

// The signal does more than repaint: scans queued in tupStokAra sleep on degisti and look at their
// turn again each time it is emitted.
void FaturaFisIslemleriTupPageState::yenile()
{
    Q_EMIT degisti();
}

QVariantMap FaturaFisIslemleriTupPageState::aramaSecenekleri()
{
    // Only the first entry of the stored list counts. Without a usable one the search falls back
    // to TUP_STOK_ADI alone.
    const QVariantList l = Static::staticListe().value(L("ORVIA_STOK_ARAMA_KRITERLERI"));
    if (!l.isEmpty() && l.first().typeId() == QMetaType::QVariantMap)
        return l.first().toMap();
    return { { L("TUP_STOK_ADI"), true }, { L("SERI_NO_SANBAK"), false }, { L("SERI_NO_ENT"), false },
        { L("URETICI_SERI_NO"), false }, { L("EK_BARKOD"), false } };
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::initState()
{
    // The coroutine frame can outlive the object. The QPointer turns null when the object is
    // destroyed, so it is tested after a wait and before members are used again.
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    // the companion class opens its pickers over the page
    m_back = std::make_unique<FaturaFisIslemleriTupBack>(baglam, modul, cari);
    ++odakIstegi;
    // This call toggles the paper invoice option and derives faturaTuru from it, so running
    // initState a second time would flip the choice back.
    irsaliyeTuruDegistir();
    dovizGetir();
    if (modul == QLatin1String("DT"))
        depolariGetir();
    co_await sabitleriGetir();
    if (!ben)
        co_return;
    // a transfer whose answer was lost goes again between the warehouses it named
    if (const auto depolar = m_back->bekleyenTransferDepolari())
        depoSecimi = { { L("KAYNAK"), depolar->first }, { L("HEDEF"), depolar->second } };
    co_await detayListele();
}

void FaturaFisIslemleriTupPageState::depolariGetir()
{
    // The -1 row is the placeholder that matches the -1 of depoSecimi, so an end without a choice
    // still has a row to show.
    depoListesi = { QVariantMap { { L("NR"), qint64(-1) }, { L("NAME"), dil("seciniz") } } };
    depoListesi << BllDepo().yetkiliDepolariGetir();
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::sabitleriGetir()
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    const M_SABIT_MODEL s = co_await m_sabit.sabitleriGetir();
    if (!ben)
        co_return;
    sabitler = s;
    hareketler = m_tkk.getSabitTupHareketler({ { L("MODUL_KODU"), modul } });
    // The entry with ID -1 means no pre-selection: hareketSec turns an ID below 1 into an empty
    // secilenHareket.
    hareketOnSecimi = { QVariantMap { { L("ID"), qint64(-1) }, { L("ADI"), dil("Sistem belirlesin") } } };
    // Only these movement IDs are offered for pre-selection. hareketler keeps the full list, which
    // detayClick passes to the line detail page.
    static const QList<qint64> onSecilenler { 6, 7, 8, 9, 10, 11 };
    for (const QVariantMap &h : std::as_const(hareketler))
        if (onSecilenler.contains(tamsayi(h.value(L("ID")), -1)))
            hareketOnSecimi << h;
    yenile();
}

void FaturaFisIslemleriTupPageState::dovizGetir()
{
    dovizListesi.clear();
    for (const QVariant &v : std::as_const(Static::dovizListesi()))
        if (tamsayi(v.toMap().value(L("Aktif"))) == 1)
            dovizListesi << v;
    // Searches the full currency list, not the active ones gathered above, so the default currency
    // may be one that the picker list does not contain.
    auto bul = [](qint64 tip) -> QVariantMap {
        for (const QVariant &v : std::as_const(Static::dovizListesi()))
            if (KavJson::sayiMi(v.toMap().value(L("DovizTipi"))) && v.toMap().value(L("DovizTipi")).toLongLong() == tip)
                return v.toMap();
        return {};
    };
    // The local currency of the firm is the starting point. The customer's own currency replaces
    // it only when its type is above 0 and is found in the list, so an unknown type leaves the
    // local one in place.
    QVariantMap secilen = bul(firmaYerelDovizTuru());
    const qint64 cariDoviz = cari.tamsayi(L("CCURRENCY")).value_or(0);
    if (cariDoviz > 0) {
        const QVariantMap d = bul(cariDoviz);
        if (!d.isEmpty())
            secilen = d;
    }
    // When neither currency is found, a blank one of type 0 is used, so secilenDoviz still has the
    // keys of a currency.
    if (secilen.isEmpty()) {
        M_CURRENCY_TYPE bos;
        bos.setDeger(L("DovizTipi"), qint64(0));
        secilen = bos.toJson();
    }
    secilenDoviz = secilen;
}

void FaturaFisIslemleriTupPageState::dovizSec(const QVariant &dovizTipi)
{
    // The two fallbacks differ on purpose: a row without a readable type becomes -1 and a request
    // without one becomes -2, so the two never match. When nothing matches, the earlier choice
    // stays.
    for (const QVariant &v : std::as_const(dovizListesi))
        if (tamsayi(v.toMap().value(L("DovizTipi")), -1) == tamsayi(dovizTipi, -2)) {
            secilenDoviz = v.toMap();
            break;
        }
    yenile();
}

QList<QVariantMap> FaturaFisIslemleriTupPageState::getDepolar(qint64 nr) const
{
    if (nr == -1)
        return depoListesi;
    // A picker needs a row for its current value. If nr is in the list the whole list is returned;
    // otherwise a single nameless row is made for it. With warehouses 1 and 2 listed, asking for 7
    // gives just the row 7 with an empty name.
    for (const QVariantMap &d : depoListesi)
        if (tamsayi(d.value(L("NR")), -2) == nr)
            return depoListesi;
    return { QVariantMap { { L("NR"), nr }, { L("NAME"), QString() } } };
}

void FaturaFisIslemleriTupPageState::depoSec(const char *taraf, qint64 nr)
{
    // While a transfer is waiting to be sent, its warehouses stay as they are, since a repeat has
    // to go between the same two. The refresh makes the picker show the kept choice again instead
    // of the one just tapped.
    if (m_back->bekleyenTransferDepolari() && m_back->gonderimBekliyor()) {
        yenile();
        return;
    }
    depoSecimi.insert(L(taraf), nr);
    yenile();
}

void FaturaFisIslemleriTupPageState::hareketSec(const QVariantMap &h)
{
    const qint64 id = tamsayi(h.value(L("ID")), -1);
    if (id <= 0) {
        secilenHareket.reset();
    } else {
        QVariantMap m = h;
        // The picked row is carried on with two nested forms of itself, MODEL and JSON. detayEkle
        // reads giris_cikis from JSON to tell whether the stage gives a cylinder out, so that key
        // has to stay there.
        m.insert(L("MODEL"), QVariantMap { { L("PK_ID"), h.value(L("PK_ID")) }, { L("ID"), id },
                                 { L("ADI"), h.value(L("ADI")) }, { L("KISA_KOD"), h.value(L("KISA_KOD")) },
                                 { L("FA_ICON"), h.value(L("FA_ICON")) } });
        m.insert(L("JSON"), QVariantMap { { L("oncelik"), 1 }, { L("id"), id },
                                { L("doluluk_durumu"), h.value(L("DOLULUK_DURUMU")) },
                                { L("giris_cikis"), h.value(L("GIRIS_CIKIS")) } });
        secilenHareket = m;
    }
    yenile();
}

// ---- scanning

QStringList FaturaFisIslemleriTupPageState::parcala(const QString &metin)
{
    // The setting holds the character code of the separator, and 13, a carriage return, is used
    // without it. With 59 the text "A;B;C" gives three parts; a text without the separator comes
    // back whole as one part.
    const qint64 kod = tamsayi(Static::ayarlarJson().value(L("ORVIA_BARKOD_AYRAC")), 13);
    const QChar ayrac = QChar(char16_t(kod));
    if (!metin.contains(ayrac))
        return { metin };
    return metin.split(ayrac);
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::tupStokAra(QString barkod)
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    // Scanned text replaces what is in the field. An empty argument means the search was started
    // from the field, so the typed text is used.
    if (!barkod.isEmpty())
        aramaMetni = barkod;
    const QString metin = aramaMetni;
    // The field is free for the next scan at once: a scanner may send it before this one ends.
    aramaMetni.clear();
    // A scan waits for the earlier ones: two quick scans of one card pass the repeat test
    // one after the other, never side by side.
    const qint64 sira = ++m_taramaSirasi;
    // Each scan holds a ticket and runs only when the one before it has finished: ticket 3 sleeps
    // until m_islenenTarama is 2. Several sleepers may wake on one signal, so each tests its own
    // number again before going on.
    while (m_islenenTarama != sira - 1) {
        co_await qCoro(this, &FaturaFisIslemleriTupPageState::degisti);
        if (!ben)
            co_return;
    }
    // An error must not leave this method, because the ticket would then never be marked as done
    // and the later scans would wait forever.
    try {
        co_await taramaIsle(metin);
    } catch (const std::exception &e) {
        qWarning() << "Tarama işlenemedi:" << e.what();
    }
    if (!ben)
        co_return;
    // The ticket is marked before yenile, since that signal wakes the next scan, which would
    // otherwise find the old number and go back to sleep.
    m_islenenTarama = sira;
    // A counter rather than a flag, so that each finished scan is a new request for the focus,
    // even when an earlier one was not yet acted on.
    ++odakIstegi;
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::taramaIsle(QString metin)
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    // Nothing may be added while a document waits to be sent, so the scan is dropped, not kept for
    // later.
    if (m_back->gonderimBekliyor())
        co_return;
    // A lower-case p at the start marks a product code rather than a cylinder; the test is
    // case-sensitive.
    if (metin.startsWith(QLatin1Char('p'))) {
        co_await urunAra(metin);
        co_return;
    }
    if (metin == QLatin1String("#render#")) {
        SayfaKayitlari::ac(baglam, L("RenderBarcodePage"));
    }
    const QStringList parcalar = parcala(metin);
    QString aranan;
    // The first part that is not blank is the one searched for. Parts "", " 123 " and "9" give
    // "123", so a leading separator does no harm. The full list is still needed below for the
    // exchange cylinder.
    for (const QString &p : parcalar)
        if (!p.trimmed().isEmpty()) {
            aranan = p.trimmed();
            break;
        }
    if (aranan.isEmpty())
        co_return;
    TupAramaFiltresi f;
    f.parametreler = aramaSecenekleri();
    const QList<QVariantMap> kartlar = m_tkkArama.tupKimlikKartiAra(aranan, f);
    // A single match is added without asking. Several matches open the picker with just those
    // cards loaded, and only the first card selected there is added.
    if (kartlar.size() == 1) {
        co_await detayEkle(kartlar.first());
        co_return;
    }
    if (kartlar.size() > 1) {
        QVariantList satirlar;
        for (const QVariantMap &k : kartlar)
            satirlar << k;
        const QVariantMap a { { L("mod"), 1 }, { L("onYuklenenler"), satirlar }, { L("listeTuru"), L("tupListesi") },
            { L("online"), false }, { L("aktiflik"), qint64(-1) } };
        const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("TupKimlikKartlariPage"), a, true);
        if (!ben)
            co_return;
        const QList<QVariantMap> secilen = SayfaKayitlari::secilenler(sonuc);
        if (!secilen.isEmpty())
            co_await detayEkle(secilen.first());
        co_return;
    }
    // Reached only when no card matched. A new card is made from the scanned parts only in
    // exchange mode and with at least seven parts, so a mistyped plain serial does not create a
    // cylinder.
    if (parcalar.size() > 6 && degisimModu) {
        const std::optional<QVariantMap> yeni = co_await m_tkk.degisimTupuEkle(parcalar, cari.toJson());
        if (!ben)
            co_return;
        if (yeni)
            co_await detayEkle(*yeni);
    }
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::urunAra(QString metin)
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    // "p!ABC" searches ABC with transaction code 1, and "pABC" searches the same text with code 8;
    // mid drops two characters or one accordingly.
    const bool giris = metin.startsWith(QLatin1String("p!"));
    const qint64 trCode = giris ? 1 : 8;
    const QString aranan = metin.mid(giris ? 2 : 1);
    const QList<QVariantMap> urunler = co_await m_belge.stokAra(aranan, cari, -1);
    if (!ben)
        co_return;
    if (!vadeDurumu) {
        KwDialogs::snackBar(dil("Uyarı"), dil("Vade kontrolünden dolayı müşteriye tüp çıkışına izin verilmiyor."), 1000);
        co_return;
    }
    auto ekle = [this](QVariantMap urun, std::optional<M_ITEM_PRICE_LIST> fiyat, qint64 tr) -> QCoro::Task<int> {
        DetayEkleSecenekleri d;
        // This code is what later tells a product line from a cylinder or gas line:
        // onSlidableActionTap deletes a line that is neither TUP nor GAZ by its PK_ID.
        d.specode = L("P");
        d.siparisID = getSiparisId();
        return m_belge.detayEkle(baglam, urun, cari, 1, tr, fiyat, 3, 0, 0, 0, d);
    };
    if (urunler.size() == 1) {
        co_await ekle(urunler.first(), std::nullopt, trCode);
    } else if (urunler.isEmpty()) {
        KwDialogs::snackBar(dil("bilgi"), dil("urun_bulunamadi"), 2000);
    } else {
        QVariantList rows;
        for (const QVariantMap &u : urunler)
            rows << u;
        const QVariantMap secim { { L("cokluUrunSecimi"), true }, { L("sayfaModu"), 1 }, { L("belgeTipi"), 3 },
            { L("cari"), cari.toJson() }, { L("bulunanUrunler"), rows }, { L("haricUrunRefleri"), QVariantList() },
            { L("tumunuSecGoster"), false } };
        const QVariant sonuc = co_await SayfaKayitlari::ac(baglam, L("StokListePage"), secim);
        if (!ben)
            co_return;
        for (const QVariantMap &u : SayfaKayitlari::secilenler(sonuc)) {
            // A price picked on the list page comes along as a map in the row. Without one the
            // price stays empty, as it does for a single hit.
            std::optional<M_ITEM_PRICE_LIST> fiyat;
            if (u.value(L("EKLENEN_FIYAT_OBJE")).typeId() == QMetaType::QVariantMap)
                fiyat = M_ITEM_PRICE_LIST::fromJson(u.value(L("EKLENEN_FIYAT_OBJE")).toMap());
            co_await ekle(u, fiyat, trCode);
            if (!ben)
                co_return;
        }
    }
    co_await detayListele();
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::barkod()
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    const QString okunan = co_await Ortak::barcodeScanner();
    // An empty reading has to stop here, since tupStokAra would take it as a request to search the
    // text already in the field.
    if (!ben || okunan.isEmpty())
        co_return;
    co_await tupStokAra(okunan);
}

void FaturaFisIslemleriTupPageState::degisimTupuAktif()
{
    // The mode only matters in taramaIsle, where it allows a card to be made for a scanned
    // cylinder that no search found.
    degisimModu = !degisimModu;
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::detayEkle(QVariantMap kart)
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    // A card with a parent belongs to a manifold and cannot be added on its own; the user is told
    // the number of that parent.
    const QVariant ust = kart.value(L("PARENT_ID"));
    if (!KavDeger::bos(ust) && !ust.toString().isEmpty()) {
        co_await m_dialogs.showAlert(
            baglam, dil("Uyarı"), dil("Tüp ") + ust.toString() + dil(" numaralı manifolda bağlıdır."), false);
        if (!ben)
            co_return;
        co_await detayListele();
        co_return;
    }
    // In a customer dispatch a cylinder in state 200 is refused before m_back is asked. The same
    // number is stored as the reason, and a sound tells the user without a dialog that would stop
    // the scanning.
    if (modul == QLatin1String("MU") && tamsayi(kart.value(L("HAREKET_DURUM_ID")), -1) == 200) {
        eklenemeyenTupListesineKayitEkle(kart, 200);
        m_native->sesCal(L("test_sonucu_negatif_tup.mp3"));
        co_await detayListele();
        co_return;
    }
    // A stage chosen by hand skips the admission checks; an overdue customer still gets
    // nothing given out.
    if (!vadeDurumu && secilenHareket
        && tamsayi(secilenHareket->value(L("JSON")).toMap().value(L("giris_cikis"))) != 1) {
        KwDialogs::snackBar(dil("Uyarı"), dil("Vade kontrolünden dolayı müşteriye tüp çıkışına izin verilmiyor."), 1000);
        co_await detayListele();
        co_return;
    }
    TupGazEkleSecenekleri s;
    s.kaynakDepoNr = tamsayi(depoSecimi.value(L("KAYNAK")), -1);
    // The flag is the reverse of vadeDurumu: a customer whose due dates are in order needs no
    // check, an overdue one does.
    s.vadeKontrolu = !vadeDurumu;
    s.sonrakiAsama = secilenHareket;
    // The count has to be taken before the line is written. grubuEkle receives it as the state
    // before this scan, and a later reading would already include the scan's own writes.
    const qint64 yazim = BekleyenSatirlar::yazimSayisi();
    const int sonuc = co_await m_back->detayEkleTupGaz(kart, false, s);
    if (!ben)
        co_return;
    // 0 means added, and only the new cylinder is read. A positive result is the reason of a
    // refusal and goes to the list of refused cylinders. A negative one is not recorded; the
    // document is just listed again.
    if (sonuc == 0) {
        co_await eklenenTupuListele(kart.value(L("SERI_NO")).toString(), yazim);
        co_return;
    }
    if (sonuc > 0)
        eklenemeyenTupListesineKayitEkle(kart, sonuc);
    co_await detayListele();
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::eklenenTupuListele(QString seri, qint64 oncekiYazim)
{
    // A scan adds one cylinder in front of the document: reading its lines alone keeps a long
    // document's scan as quick as its first.
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    std::optional<FaturaFisIslemleriTupBack::GrupluDetaylar> g;
    try {
        // The current lines and groups are copied in, not moved, so they are still intact on the
        // screen if the short reading fails.
        FaturaFisIslemleriTupBack::GrupluDetaylar okunan { detaylar, satirGruplari, m_okuma };
        g = co_await m_back->grubuEkle(std::move(okunan), seri, 8, oncekiYazim);
    } catch (const std::exception &) {
        // An error here counts like an empty answer: both lead to the full reading below, which
        // also reports an error if it fails as well.
        g.reset();
    }
    if (!ben)
        co_return;
    if (!g) {
        co_await detayListele();
        co_return;
    }
    detaylar = std::move(g->detaylar);
    satirGruplari = std::move(g->gruplar);
    m_okuma = g->okuma;
    // The old version number is kept while the current one goes up: from 5, tekEklenenSurum
    // becomes 5 and grupSurumu 6. A list that shows version 5 can thus tell that a single added
    // group is all it lacks. detayListele sets the field to -1, because after a full reading
    // anything may have changed.
    tekEklenenSurum = grupSurumu++;
    yenile();
}

void FaturaFisIslemleriTupPageState::eklenemeyenTupListesineKayitEkle(QVariantMap kart, qint64 neden)
{
    // Entries in this list block saving: kaydet refuses until they have been removed.
    FaturaFisIslemleriTupBack::eklenemeyenlereYaz(eklenemeyenler, std::move(kart), neden);
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::eklenemeyenlerdenCikar(QList<QVariantMap> kartlar)
{
    FaturaFisIslemleriTupBack::eklenemeyenlerdenSil(eklenemeyenler, kartlar);
    co_await detayListele();
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::detayListele()
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    QString hata;
    try {
        // The members are replaced only once the reading has succeeded, so a failure leaves the
        // earlier lines on the screen.
        const FaturaFisIslemleriTupBack::GrupluDetaylar g = co_await m_back->getGrupluGirisCikisDetaylari(8);
        if (!ben)
            co_return;
        detaylar = g.detaylar;
        satirGruplari = g.gruplar;
        m_okuma = g.okuma;
        ++grupSurumu;
        tekEklenenSurum = -1;
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!ben)
        co_return;
    // The message is shown here and not in the handler, because C++ does not allow co_await inside
    // a catch block. The other methods carry the text out in hata for the same reason.
    if (!hata.isEmpty()) {
        // The reading mark is cleared after a failure, so the next scan does not hand grubuEkle
        // the mark of an older reading.
        m_okuma = {};
        co_await m_dialogs.showAlert(baglam, dil("Uyarı"), hata, false);
        co_return;
    }
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::detayClick(QVariantMap satir, QString specode)
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    // A document that waits to be sent must stay as it is, so its lines cannot be opened for
    // editing.
    if (m_back->gonderimBekliyor())
        co_return;
    QVariantList turler;
    for (const QVariantMap &h : std::as_const(hareketler))
        turler << h;
    const QVariantMap a { { L("siparisDetay"), satir }, { L("mType"), 3 }, { L("iade"), false },
        { L("specode"), specode }, { L("tupHareketTurleri"), turler },
        { L("tupHareketTurId"), tamsayi(satir.value(L("TUP_HAREKET_TUR_ID")), -1) }, { L("cari"), cari.toJson() },
        { L("maxMiktar"), -1.0 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("FaturaFisKalemDetayPage"), a);
    // Anything but a map means the page was closed without a change, and the line is left alone.
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap)
        co_return;
    co_await m_back->detayGuncelleTupGaz(sonuc.toMap());
    if (!ben)
        co_return;
    co_await detayListele();
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::onSlidableActionTap(QVariantMap grup, QString aksiyon)
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    const QVariantList satirlar = grup.value(L("DETAYLAR")).toList();
    const QVariantMap tup = ilkTup(grup);
    // Looking at a cylinder's card changes nothing in the document, so "detay" is the one action
    // allowed while a document waits to be sent.
    if (aksiyon != QLatin1String("detay") && m_back->gonderimBekliyor())
        co_return;
    if (aksiyon == QLatin1String("sil")) {
        const QVariantMap ilk = satirlar.value(0).toMap();
        const QString kod = ilk.value(L("SPECODE")).toString();
        // A product group is keyed by its line's PK_ID: deleting that text as a serial
        // would take a cylinder whose serial reads the same.
        if (!satirlar.isEmpty() && kod != QLatin1String("TUP") && kod != QLatin1String("GAZ"))
            co_await m_belge.detaySil(tamsayi(ilk.value(L("PK_ID")), -1), getSiparisId());
        else
            co_await m_back->detaySilTupGaz(grup.value(L("SPECODE2")).toString());
    } else if (aksiyon == QLatin1String("varsayilan") || aksiyon == QLatin1String("depozito")
        || aksiyon == QLatin1String("satis")) {
        // The action becomes the stored kind: varsayilan is 1, depozito 2 and satis 3. It is
        // written only in a customer dispatch, and only for a cylinder line with TRCODE 8 and a
        // positive PK_ID.
        const qint64 tur = aksiyon == QLatin1String("varsayilan") ? 1 : (aksiyon == QLatin1String("depozito") ? 2 : 3);
        if (modul == QLatin1String("MU") && !tup.isEmpty() && tamsayi(tup.value(L("TRCODE"))) == 8
            && tamsayi(tup.value(L("PK_ID"))) > 0)
            co_await m_back->alisSatisTuruDegistir(tamsayi(tup.value(L("PK_ID"))), tur);
    } else if (aksiyon == QLatin1String("detay") && !tup.isEmpty()) {
        TupAramaFiltresi f;
        f.tkkID = tamsayi(tup.value(L("TKK_ID")), -1);
        // The search text is empty, so the ID is the only thing that names the card. Without a
        // positive ID no search is made and nothing opens.
        const QVariantMap kart = f.tkkID > 0 ? m_tkk.tupKimlikKartiAra(QString(), f).value(0) : QVariantMap();
        if (!kart.isEmpty()) {
            const QVariantMap a { { L("kart"), kart }, { L("ilkSekme"), 0 } };
            co_await SayfaKayitlari::ac(baglam, L("TupKimlikKartiDetayPage"), a);
        }
    }
    if (!ben)
        co_return;
    co_await detayListele();
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::tupKalemleriAc(int mod)
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    // The callback does nothing, because the list is read again below once the page has closed.
    co_await m_back->tupKalemleri(mod, tamsayi(depoSecimi.value(L("KAYNAK")), -1), eklenemeyenler, detaylar,
        [](QList<QVariantMap>) { }, -1, !vadeDurumu);
    if (!ben)
        co_return;
    co_await detayListele();
}

// ---- save

QCoro::Task<void> FaturaFisIslemleriTupPageState::kaydetButonu()
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    // Outside the customer dispatch the button saves at once. A dispatch is not saved here: its
    // number and campaigns are prepared and the header drawer is opened.
    if (modul != QLatin1String("MU")) {
        co_await kaydet();
        co_return;
    }
    // Deliberately not awaited: the drawer can open while the number is still being fetched, and
    // fisNumarasiGetir refreshes the screen when it arrives.
    fisNumarasiGetir();
    if (orviaAyarlari().value(L("OTOMATIK_KAMPANYA_KONTROLU")).toBool()) {
        // The flag flips on each press, so campaigns are applied on every other one: a press that
        // turns it on applies them, the next one skips them.
        kampanyaBayragi = !kampanyaBayragi;
        if (kampanyaBayragi) {
            co_await kampanyaUygula(false);
            if (!ben)
                co_return;
        }
    }
    if (cekmeceAcici)
        co_await cekmeceAcici();
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::kaydet()
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    // kayitBayragi is true while saving is allowed. It guards against a second press during the
    // dialogs and calls below, which all suspend this coroutine.
    if (!kayitBayragi)
        co_return;
    if (!eklenemeyenler.isEmpty()) {
        KwDialogs::snackBar(dil("Uyarı"), dil("Eklenemeyen Tüp Listesinde Tüpler Mevcut"), 2000, QColor(Qt::red));
        co_return;
    }
    // From here on each outcome, refusals and errors included, has to reach the end of the method,
    // where the flag is set again; leaving early is right only when the object is gone.
    kayitBayragi = false;
    yenile();
    bool kapanacak = false;
    if (modul == QLatin1String("MU")) {
        QString hata;
        try {
            const bool gecti = co_await onayKontrol();
            if (!ben)
                co_return;
            QString sozlesme;
            if (gecti) {
                // The returned text is the reason for a refusal; an empty text lets the document
                // through.
                sozlesme = co_await m_sozlesme.sozlesmeKontol(cari, detaylar);
                if (!ben)
                    co_return;
                if (!sozlesme.isEmpty())
                    co_await m_dialogs.showAlert(baglam, dil("Uyarı"), sozlesme, false);
            }
            if (gecti && sozlesme.isEmpty() && ben) {
                // A copy, so that the delivery account is added to what is saved without entering
                // the header fields of the screen.
                QVariantMap parametreler = baslikBilgileri;
                if (sevkHesapCarisi)
                    parametreler.insert(L("sevkHesapCarisi"), *sevkHesapCarisi);
                const QString belgeNo = co_await m_back->tupGazFisKaydet(
                    detaylar, secilenDoviz, tamsayi(faturaTuru.value(L("ID")), -1), parametreler);
                if (!ben)
                    co_return;
                // An empty number means that nothing was saved: there is no question about
                // printing, and the page stays open.
                if (!belgeNo.isEmpty()) {
                    const bool yazdir
                        = co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("yazdirma_sor"), true);
                    if (!ben)
                        co_return;
                    if (yazdir) {
                        MalTeslimFisiEkBilgiler ek;
                        ek.belgeKodu = belgeNo;
                        ek.cariRef = -1;
                        QList<M_ORDER_LINE> satirlar = detaylar.GIREN_DETAYLAR;
                        satirlar << detaylar.CIKAN_DETAYLAR;
                        // The document is already saved at this point. A printing error caught by
                        // the outer handler would be reported as a failed save and would keep the
                        // page open, so it is only logged.
                        try {
                            if (mtmYazdirici)
                                co_await mtmYazdirici(ek, satirlar);
                            else
                                co_await BllYazici().mtmYazdir(ek, satirlar);
                        } catch (const std::exception &e) {
                            qWarning() << "Mal teslim fişi yazdırılamadı:" << e.what();
                        }
                        if (!ben)
                            co_return;
                    }
                    kapanacak = true;
                }
            }
        } catch (const std::exception &e) {
            hata = QString::fromUtf8(e.what());
        }
        if (!ben)
            co_return;
        if (!hata.isEmpty()) {
            qWarning() << "Tüp belgesi kaydedilemedi:" << hata;
            co_await m_dialogs.showAlert(baglam, dil("Uyarı"), hata, false);
            if (!ben)
                co_return;
        }
    } else {
        QString hata;
        try {
            // The checks run from content to warehouses to the user's consent, so nobody is asked
            // to confirm a transfer that would be refused anyway.
            const bool dolu = co_await boslukKontrol();
            if (!ben)
                co_return;
            bool depolar = false;
            if (dolu) {
                depolar = co_await depoSecimKontrol();
                if (!ben)
                    co_return;
            }
            if (dolu && depolar) {
                const bool evet = co_await m_dialogs.showAlert(baglam, dil("Uyarı"),
                    dil("Transfer işlemi gerçkeleşecektir. Devam etmek istiyor musunuz?"), true);
                if (!ben)
                    co_return;
                if (evet) {
                    const bool tamam = co_await m_back->tupGazDepoTransferi(
                        tamsayi(depoSecimi.value(L("KAYNAK")), -1), tamsayi(depoSecimi.value(L("HEDEF")), -1));
                    if (!ben)
                        co_return;
                    if (tamam)
                        co_await m_dialogs.showAlert(
                            baglam, dil("Bilgi"), dil("Transfer işlemi başarıyla gerçekleştirildi!"), false);
                    else
                        co_await m_dialogs.islemdeHataOlustu();
                }
            }
        } catch (const std::exception &e) {
            hata = QString::fromUtf8(e.what());
        }
        if (!ben)
            co_return;
        if (!hata.isEmpty()) {
            co_await m_dialogs.showAlert(baglam, dil("Uyarı"), hata, false);
            if (!ben)
                co_return;
        }
    }
    // The lines are read again before the button is released, so the next save starts from the
    // document as it now stands.
    co_await detayListele();
    if (!ben)
        co_return;
    kayitBayragi = true;
    yenile();
    // Sent last, because a receiver may destroy this object; no member is used afterwards.
    if (kapanacak)
        Q_EMIT kapat();
}

QCoro::Task<bool> FaturaFisIslemleriTupPageState::onayKontrol()
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    // riskKontrol answers the other way round from the other checks: true means refused, hence the
    // negation in the result. The content check runs even after a refusal, so the user may see
    // both messages.
    const bool reddetti = co_await riskKontrol();
    if (!ben)
        co_return false;
    const bool dolu = co_await boslukKontrol();
    co_return !ben.isNull() && !reddetti && dolu;
}

QCoro::Task<bool> FaturaFisIslemleriTupPageState::riskKontrol()
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    const QVariantMap r = co_await m_risk.cariRiskKontrol(
        cari.tamsayi(L("LOGICALREF")).value_or(-1), 2, detaylar.GENEL_TOPLAM, -1, true, -1);
    if (!ben)
        co_return true;
    // 0 passes silently, 1 lets the user decide, and any other value refuses. The result is true
    // for a stop, so a "yes" to the question returns false.
    const qint64 sonuc = tamsayi(r.value(L("SONUC")));
    const double limit = sayi(r.value(L("LIMIT")));
    if (sonuc == 0)
        co_return false;
    if (sonuc == 1) {
        const QString metin = dil("islem_risk_limiti_uzerindedir") + QString::number(limit)
            + dil("islemi_tamamlamak_istiyor_musunuz");
        const bool evet = co_await m_dialogs.showAlert(baglam, dil("uyari"), metin, true);
        co_return !(ben && evet);
    }
    // The amount is shown only to users who hold this right; the others are told to contact the
    // manager.
    const bool gorur = tamsayi(Yetki().kayitliBelge().value(L("CARI_RISK_VADE_TUTARINI_GOREBILSIN"))) == 1;
    const QString ek = gorur ? L(": ") + Ortak::formatMoney(limit) : dil(": Yönetici ile irtibata geçiniz");
    KwDialogs::snackBar(dil("uyari"), dil("risk_asimi_nedeniyle") + L(" ") + ek, 4000);
    co_return true;
}

QCoro::Task<bool> FaturaFisIslemleriTupPageState::boslukKontrol()
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    if (detaylar.GIREN_DETAYLAR.isEmpty() && detaylar.CIKAN_DETAYLAR.isEmpty()) {
        KwDialogs::snackBar(dil("uyari"), dil("uyari_bos_fis_kayit"), 4000);
        co_return false;
    }
    // The price check applies only to a customer dispatch, and only when the setting reads as 0;
    // with another value gases without a price are let through.
    if (modul == QLatin1String("MU")
        && tamsayi(orviaAyarlari().value(L("FIYATSIZ_GAZLAR_VARKEN_ISLEMI_TAMAMLAMA_DURUMU"))) == 0) {
        for (const M_ORDER_LINE &s : std::as_const(detaylar.DETAYLAR)) {
            // The negated comparison catches a missing price, zero and a negative one alike. Only
            // gas lines are tested, so a cylinder without a price does not block the save.
            if (s.metin(L("SPECODE")) == QLatin1String("GAZ") && !(s.ondalik(L("PRICE")).value_or(0) > 0)) {
                co_await m_dialogs.showAlert(baglam, dil("Uyarı"),
                    dil("Fiyatı girilmemiş gazlar mevcut. İşletmeciniz ile iletişime giriniz."), false);
                co_return false;
            }
        }
    }
    co_return !ben.isNull();
}

QCoro::Task<bool> FaturaFisIslemleriTupPageState::depoSecimKontrol()
{
    const qint64 kaynak = tamsayi(depoSecimi.value(L("KAYNAK")), -1);
    const qint64 hedef = tamsayi(depoSecimi.value(L("HEDEF")), -1);
    // Only negative numbers count as not chosen, so a warehouse numbered 0 is accepted.
    if (kaynak < 0 || hedef < 0) {
        KwDialogs::snackBar(dil("Uyarı"), dil("Depo seçimi yapmadınız."), 1000);
        co_return false;
    }
    if (kaynak == hedef) {
        co_await m_dialogs.showAlert(baglam, dil("Uyarı"), dil("Kaynak depo ve hedef depo aynı olamaz!"), false);
        co_return false;
    }
    co_return true;
}

void FaturaFisIslemleriTupPageState::fisNoYaz(const QString &metin)
{
    // Counts the user's edits, so that fisNumarasiGetir can tell whether the field was touched
    // while it waited.
    ++m_fisNoYazimi;
    baslikBilgileri.insert(L("FIS_NO"), metin);
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::fisNumarasiGetir()
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    // The count is remembered before the wait. If it is 3 here and 4 afterwards, the user has
    // typed meanwhile and the fetched number is thrown away.
    const qint64 yazim = m_fisNoYazimi;
    const QString no = co_await m_belgeNumarasi.belgeNumarasiGetir(3, -1, tamsayi(faturaTuru.value(L("ID")), -1));
    if (!ben)
        co_return;
    // a number the user typed while this one was fetched is theirs
    if (yazim != m_fisNoYazimi)
        co_return;
    baslikBilgileri.insert(L("FIS_NO"), no);
    yenile();
}

void FaturaFisIslemleriTupPageState::irsaliyeTuruDegistir()
{
    // A missing key reads as false, so the first toggle turns the paper invoice on. faturaTuru has
    // to be derived again each time, since the document number and the save both use its ID.
    secenekler.insert(L("KAGIT_FATURA"), !secenekler.value(L("KAGIT_FATURA")).toBool());
    faturaTuru = FaturaFisIslemleriBack::getFaturaTuru(cari, 3, secenekler.value(L("KAGIT_FATURA")).toBool());
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::kampanyaUygula(bool soruSor)
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    if (soruSor) {
        const bool evet = co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("sor_kampanya_uygulama"), true);
        if (!ben || !evet)
            co_return;
    }
    // the campaigns look at the outgoing lines only; the screen's totals keep every line
    LINE_DETAILS cikan = detaylar;
    // Only the copy is narrowed to the outgoing lines; detaylar itself stays complete. With
    // nothing going out there is nothing to apply, and the method ends without reading the list
    // again.
    cikan.DETAYLAR = detaylar.CIKAN_DETAYLAR;
    if (cikan.DETAYLAR.isEmpty())
        co_return;
    QString hata;
    try {
        co_await m_kampanya.kampanyaUygula(cari, cikan, 8, 3);
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!ben)
        co_return;
    if (!hata.isEmpty())
        co_await m_dialogs.showAlert(baglam, dil("Uyarı"), hata, false);
    if (!ben)
        co_return;
    // The list is read again after an error too, so the screen shows whatever the campaign call
    // left behind.
    co_await detayListele();
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::gecmisTransferler()
{
    const QVariantMap a { { L("sadeceTransferler"), true } };
    co_await SayfaKayitlari::ac(baglam, L("MalTeslimFisleriPage"), a);
}

QList<qint64> FaturaFisIslemleriTupPageState::secilenParametreler()
{
    QList<qint64> l;
    // Entries that are not numbers are skipped, and a missing setting gives an empty list.
    for (const QVariant &v : Static::ayarlarJsonSistem().value(L("SECILEN_BELGE_ISLEMI_PARAMETRELERI")).toList())
        if (KavJson::sayiMi(v))
            l << v.toLongLong();
    return l;
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::sevkAdresiSec()
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    const QVariantMap a { { L("cari"), cari.toJson() }, { L("mod"), 2 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("MusteriSevkAdresleriPage"), a);
    // Closing the page or returning an empty map keeps the address chosen before.
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap || sonuc.toMap().isEmpty())
        co_return;
    baslikBilgileri.insert(L("SEVK_ADRESI"), sonuc.toMap());
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriTupPageState::musteriSecModal()
{
    QPointer<FaturaFisIslemleriTupPageState> ben(this);
    const QVariantMap a { { L("mod"), 1 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("MusteriListePage"), a, true);
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap || sonuc.toMap().isEmpty())
        co_return;
    // This account is optional. Once chosen, it is added by kaydet to the parameters of the
    // customer document; the customer in cari does not change.
    sevkHesapCarisi = sonuc.toMap();
    yenile();
}

void FaturaFisIslemleriTupPageState::sabitSec(const QString &alan, const QVariant &deger)
{
    cari.setDeger(alan, deger);
    // m_back was built with the card as it stood before, so it is built again to start from the
    // changed one.
    m_back = std::make_unique<FaturaFisIslemleriTupBack>(baglam, modul, cari);
    yenile();
}
