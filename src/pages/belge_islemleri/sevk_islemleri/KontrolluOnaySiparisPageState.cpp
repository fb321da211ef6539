/*
 * Scans, edits and the approval all work on two lists held by tarama: the order's open source
 * lines and the rows scanned against them. A scan runs through the callbacks set in the
 * constructor to satirKaydet, which writes the row, and then to eklenenListele, which takes just
 * that row in; edits, deletions and the approval read all rows again through detayListele. List
 * changes raise satirSurumu, and degisti tells the view to redraw. initState has to run first,
 * because the stored rows are looked up by the customer it loads. The work is done in coroutines
 * that can outlast the screen, so a QPointer is tested after an await before members are touched
 * again.
 */
#include "KontrolluOnaySiparisPageState.h"
#include "BekleyenSatirlar.h"

#include "BaseRepository.h"
#include "BllBildirim.h"
#include "BllSevkAdresleri.h"
#include "BllViewStokKarti.h"
#include "KavDeger.h"
#include "KavHttp.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "M_ITEM_PRICE_LIST.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"

#include <algorithm>

using namespace KavDeger;

namespace {

// Tolerance for comparing quantities held as doubles. 0.1 + 0.2 differs from 0.3 by about 5.5e-17,
// far below 1e-9, so such sums count as equal.
constexpr double pay = 1e-9;

// The quantities compared here go through one parser, so ordered, shipped and scanned amounts are
// read from their variants in the same way.
double miktar(const QVariant &v)
{
    return Ortak::inputFormatMoney(v);
}

} // namespace

KontrolluOnaySiparisPageState::KontrolluOnaySiparisPageState(
    QVariantMap siparis_, qint64 mod_, qint64 yon_, QObject *parent)
    : QObject(parent)
    , siparis(std::move(siparis_))
    , mod(mod_)
    , yon(yon_)
{
    // The header keys exist from the start, so a field not filled later still reaches fisOnayla
    // with an empty or default value. The delivery address starts with reference 0 and an empty
    // name.
    baslik = { { L("BELGE_NO"), QString() }, { L("FIS_NO"), QString() }, { L("ACIKLAMA1"), QString() },
        { L("ACIKLAMA2"), QString() }, { L("ACIKLAMA3"), QString() }, { L("OZEL_KOD"), QString() },
        { L("VADE_TARIHI"), QDateTime::currentDateTime() },
        { L("SEVK_ADRESI"), QVariantMap { { L("LOGICALREF"), 0 }, { L("NAME"), QString() } } } };
    // -1 marks a customer that is not loaded. It stays so when cariGetir fails, and onayla refuses
    // to save a document while it is negative.
    cari.setDeger(L("LOGICALREF"), qint64(-1));
    cari.setDeger(L("DEFINITION_"), QString());
    tarama.aramaParametreleri = KavLocalStorage().getAramaParametreleri();

    QPointer<KontrolluOnaySiparisPageState> ben(this);
    tarama.alanMetni = [ben]() { return ben ? ben->aramaMetni : QString(); };
    // The search text is cleared before yenile, so the redraw shows an empty field. odakIstegi is
    // a counter rather than a flag: each raise is a new request for focus, and the view can tell
    // it from one it has already met.
    tarama.aramaBitti = [ben]() {
        if (!ben)
            return;
        ben->aramaMetni.clear();
        ++ben->odakIstegi;
        ben->yenile();
    };
    // In this and the other coroutine lambdas the capture lives in the closure, not in the
    // coroutine frame, so ben is read only before the co_await. What is needed afterwards, such as
    // back and the copied customer card, is a local that the frame keeps alive.
    tarama.ara = [ben](QString metin, qint64 stokID) -> QCoro::Task<QList<QVariantMap>> {
        if (!ben)
            co_return {};
        FaturaFisIslemleriBack back;
        const M_CLCARD c = ben->cari;
        co_return co_await back.stokAra(metin, c, -1, std::nullopt, false, true, false, stokID);
    };
    tarama.seriVaryantAra = [](QString metin) -> QCoro::Task<std::optional<SeriVaryantSonucu>> {
        BllViewStokKarti v;
        co_return co_await v.seriVaryantStokArama(metin);
    };
    // A result other than a map, such as that of a window closed without a choice, becomes
    // nullopt.
    tarama.satisOnayi = [ben](QVariantMap urun, double m) -> QCoro::Task<std::optional<QVariantMap>> {
        Q_UNUSED(m);
        if (!ben)
            co_return std::nullopt;
        const QVariantMap a { { L("urun"), urun }, { L("cariKart"), ben->cari.toJson() }, { L("belgeTipi"), 99 } };
        const QVariant sonuc = co_await SayfaKayitlari::modalAc(ben->baglam, L("SatisOnayPenceresiPage"), a);
        if (sonuc.typeId() != QMetaType::QVariantMap)
            co_return std::nullopt;
        co_return sonuc.toMap();
    };
    tarama.urunSec = [ben](QList<QVariantMap> bulunan) -> QCoro::Task<QList<QVariantMap>> {
        if (!ben)
            co_return {};
        // Nested values of a QVariantMap have to be variants, so the found items are repacked from
        // a list of maps into a QVariantList before they go to the page.
        QVariantList rows;
        for (const QVariantMap &u : bulunan)
            rows << u;
        const QVariantMap a { { L("sayfaModu"), 1 }, { L("cokluUrunSecimi"), true }, { L("onlineArama"), true },
            { L("bulunanUrunler"), rows }, { L("belgeTipi"), ben->mod }, { L("cariKart"), ben->cari.toJson() },
            { L("haricUrunRefleri"), QVariantList() }, { L("tumunuSecGoster"), false } };
        const QVariant sonuc = co_await SayfaKayitlari::ac(ben->baglam, L("StokListePage"), a);
        co_return KaynakliTarama::secilenSatirlar(sonuc);
    };
    // The two members belong together: satirKaydet notes in m_eklenenStok the item it writes, and
    // eklenenListele uses it to find the new row.
    tarama.ekranaBagla(ben, &KontrolluOnaySiparisPageState::satirKaydet, &KontrolluOnaySiparisPageState::eklenenListele);
}

// Mode 1 gives 1 for a sales order and 2 for a purchase order; the other modes give 8 and 1. With
// mod 3 and yon 2 the result is 1. Stored rows are written and read back with this code, so both
// sides have to take it from here.
qint64 KontrolluOnaySiparisPageState::trCodeGetir() const
{
    if (mod == 1)
        return yon == 2 ? 2 : 1;
    return yon == 2 ? 1 : 8;
}

qint64 KontrolluOnaySiparisPageState::siparisRef() const
{
    return tamsayi(siparis.value(L("LOGICALREF")), -1);
}

// The owner is the kind of waiting row plus the ERP number as text, so rows of another kind with
// the same number have a different owner.
BekleyenSahip KontrolluOnaySiparisPageState::bekleyenSahibi() const
{
    return { BekleyenTur::SiparisKontrol, QString::number(siparisRef()) };
}

// Calls on locally stored rows take this id, while calls to the ERP take siparisRef. The two are
// not interchangeable; onayla hands both to fisOnayla in separate fields.
qint64 KontrolluOnaySiparisPageState::bekleyenRef() const
{
    return BekleyenSatirlar::kimlik(bekleyenSahibi());
}

// The loads run in sequence. The scanned rows are read twice: within detaylariGetir while the
// customer is still -1, and again within cariGetir once it is known. Only then is tarama prepared
// for scanning.
QCoro::Task<void> KontrolluOnaySiparisPageState::initState()
{
    QPointer<KontrolluOnaySiparisPageState> ben(this);
    ++odakIstegi;
    siparisBilgileriniGetir();
    kismiSevkYetkisi = tamsayi(Yetki()
            .kayitliBelge()
            .value(L("YETKI_ROOT"))
            .toMap()
            .value(L("BELGE_YETKI"))
            .toMap()
            .value(L("SIPARISTE_KISMI_SEVKIYAT")));
    co_await sabitleriGetir();
    if (!ben)
        co_return;
    co_await detaylariGetir();
    if (!ben)
        co_return;
    co_await cariGetir();
    if (!ben)
        co_return;
    tarama.hazirla();
    yenile();
}

QCoro::Task<void> KontrolluOnaySiparisPageState::detaylariGetir()
{
    QPointer<KontrolluOnaySiparisPageState> ben(this);
    const std::optional<QList<QVariantMap>> gelen = co_await m_sevk.getSiparisDetaylari(siparisRef());
    if (!ben)
        co_return;
    // No value means the fetch failed; the source lines shown before are then kept instead of
    // being emptied.
    if (gelen) {
        QList<QVariantMap> l;
        for (const QVariantMap &s : *gelen) {
            // Open quantity is ordered minus shipped. With 10 ordered and 4 shipped, 6 is open and
            // the line stays. With 10 shipped it is 0 and the line stays only when completed lines
            // are wanted. With 12 shipped it is -2 and the line is dropped either way.
            const double acik = miktar(s.value(L("AMOUNT"))) - miktar(s.value(L("SHIPPEDAMOUNT")));
            if (acik > pay || (tamamlananlariGoster && acik > -pay))
                l << s;
        }
        // Sorted by description; the stable sort leaves lines with the same text in the order they
        // were received.
        std::stable_sort(l.begin(), l.end(), [](const QVariantMap &a, const QVariantMap &b) {
            return a.value(L("LINEEXP")).toString() < b.value(L("LINEEXP")).toString();
        });
        tarama.kaynakSatirlari = l;
    }
    co_await detayListele();
}

QCoro::Task<void> KontrolluOnaySiparisPageState::cariGetir()
{
    QPointer<KontrolluOnaySiparisPageState> ben(this);
    const std::optional<QVariantMap> satir = co_await m_sevk.getCari(tamsayi(siparis.value(L("CLIENTREF")), -1));
    if (!ben)
        co_return;
    if (satir) {
        try {
            M_CLCARD c = M_CLCARD::fromJson(*satir);
            // The card comes from the server, so the key of the local record with the same
            // LOGICALREF is copied onto it. Without a local record, value(0) gives an empty map
            // and the card keeps what it came with.
            const QVariantMap yerel = BaseRepository(L("M_CLCARD"))
                                          .getAll({ { L("LOGICALREF"), c.tamsayi(L("LOGICALREF")).value_or(-1) } })
                                          .value(0);
            if (!yerel.isEmpty())
                c.setDeger(L("PK_ID"), yerel.value(L("PK_ID")));
            // Assigned last, so a card that throws while being read leaves the earlier customer
            // untouched.
            cari = c;
        } catch (const std::exception &e) {
            qWarning() << "Cari okunamadı:" << e.what();
        }
    }
    // satirKosulu contains the customer's reference, so the rows read before this load were looked
    // up under another condition and have to be read again.
    co_await detayListele();
}

QCoro::Task<void> KontrolluOnaySiparisPageState::sabitleriGetir()
{
    QPointer<KontrolluOnaySiparisPageState> ben(this);
    BllSabit sabit;
    const M_SABIT_MODEL m = co_await sabit.sabitleriGetir();
    if (ben)
        sabitler = m;
}

void KontrolluOnaySiparisPageState::siparisBilgileriniGetir()
{
    // GENEXP1 to GENEXP3 of the order become ACIKLAMA1 to ACIKLAMA3 of the header.
    for (int i = 1; i <= 3; ++i)
        baslik.insert(L("ACIKLAMA") + QString::number(i), siparis.value(L("GENEXP") + QString::number(i)).toString());
    const qint64 sevkRef = tamsayi(siparis.value(L("SHIPINFOREF")), -1);
    const QList<QVariantMap> adresler = BllSevkAdresleri().getAll({ { L("LOGICALREF"), sevkRef } });
    if (!adresler.isEmpty())
        baslik.insert(L("SEVK_ADRESI"), adresler.first());
    // The order's own reference is kept even when the address is not stored locally. For reference
    // 42 with no local record the header holds LOGICALREF 42 and an empty name, so the document
    // still points to the right address.
    if (sevkRef > 0) {
        QVariantMap a = baslik.value(L("SEVK_ADRESI")).toMap();
        a.insert(L("LOGICALREF"), sevkRef);
        baslik.insert(L("SEVK_ADRESI"), a);
    }
}

// Used for both the whole read and the taking in of one row, so the two cannot drift apart in
// which rows they cover.
BekleyenSatirlar::Kosul KontrolluOnaySiparisPageState::satirKosulu() const
{
    return BekleyenSatirlar::belgeKosulu(bekleyenRef(), cari.tamsayi(L("LOGICALREF")).value_or(-1), qint64(-1));
}

// Replaces the scanned list with what is stored. A single-row redraw would not be enough
// afterwards, so tekSatirSurumu goes back to -1 while satirSurumu rises.
QCoro::Task<void> KontrolluOnaySiparisPageState::detayListele()
{
    QPointer<KontrolluOnaySiparisPageState> ben(this);
    LINE_DETAILS l = co_await m_back.detayListele(cari, trCodeGetir(), qint64(-1), bekleyenRef());
    if (!ben)
        co_return;
    // m_taranmis is told the condition and owner this list was read under, as eklenenListele later
    // passes it the same pair with the list to extend.
    m_taranmis.okundu(satirKosulu(), bekleyenRef());
    tarama.taranan = std::move(l);
    tarama.tarananOkundu();
    ++satirSurumu;
    tekSatirSurumu = -1;
    yenile();
}

QCoro::Task<void> KontrolluOnaySiparisPageState::eklenenListele()
{
    // Reading every line after each scan made a long order's scans slower one by one.
    QPointer<KontrolluOnaySiparisPageState> ben(this);
    // tarama is told first, because the next statement moves its list away. Until the list is put
    // back, here or by detayListele when no single row could be taken in, its contents must not be
    // relied on.
    tarama.tarananDegisecek();
    std::optional<LINE_DETAILS> l
        = co_await m_taranmis.ekleneniAl(
        std::move(tarama.taranan), satirKosulu(), bekleyenRef(), trCodeGetir(), m_eklenenStok);
    if (!ben)
        co_return;
    if (!l) {
        co_await detayListele();
        co_return;
    }
    tarama.taranan = std::move(*l);
    // A negative position means the row is not in the list; the versions then stay as they are and
    // only the signal goes out.
    const qsizetype yer = TaranmisSatirlar::yeri(tarama.taranan.DETAYLAR, m_taranmis.alinan());
    if (yer >= 0) {
        tarama.tarananAlindi(tarama.taranan.DETAYLAR.at(yer), m_taranmis.alinanYeni());
        tekSatir = m_taranmis.alinan();
        // The postfix increment stores the old version. From 7, tekSatirSurumu becomes 7 and
        // satirSurumu 8: a view that last drew 7 needs only this row, while one that drew 6 has
        // missed another change and needs the whole list.
        tekSatirSurumu = satirSurumu++;
    }
    yenile();
}

QCoro::Task<int> KontrolluOnaySiparisPageState::satirKaydet(KaynakliTarama::Ekleme e)
{
    // A reference into e is valid throughout, since e is taken by value and lives in the coroutine
    // frame. The item is copied because its VAT is overwritten.
    const QVariantMap &k = e.kaynak;
    QVariantMap urun = e.urun;
    // VAT, price, currency and discounts come from the order line and not from the item card, so
    // the row carries the terms of the order. An empty VAT becomes 20.
    urun.insert(L("VAT"), bos(k.value(L("VAT"))) ? QVariant(20) : k.value(L("VAT")));
    // Six entries are read from this list, at(0) to at(5), and at() does not tolerate a shorter
    // one. The first three travel in the options, the last three as separate arguments.
    const QList<double> isk = FaturaFisIslemleriPageState::iadeIskontolari(k.value(L("INDIRIM_SATIRLARI_JSON")));
    M_ITEM_PRICE_LIST fiyat;
    fiyat.setDeger(L("PRICE"), k.value(L("PRICE")));
    fiyat.setDeger(L("INCVAT"), k.value(L("VATINC")));
    fiyat.setDeger(L("CURRENCY"), k.value(L("CURRENCY")));
    DetayEkleSecenekleri s;
    s.siparisID = bekleyenRef();
    s.specode5 = e.specode5;
    // Ties the scanned row to its source line; kaynakTaranan later matches on this value together
    // with item and unit.
    s.logicalref = tamsayi(k.value(L("LOGICALREF")));
    s.araSatisID = -1;
    s.depoID = tamsayi(siparis.value(L("SOURCEINDEX")));
    // a promotion line is given away
    s.iskonto1 = e.siteID == 1 ? 100 : isk.at(0);
    s.iskonto2 = isk.at(1);
    s.iskonto3 = isk.at(2);
    s.siteID = e.siteID;
    s.lineType = e.siteID;
    // In mode 1 no document is made from the order, so the row carries no link to the order line
    // and gets 0.
    s.ordTransref = mod == 1 ? 0 : tamsayi(k.value(L("LOGICALREF")));
    s.seriLotBilgisi = e.seriLot;
    s.varyantBilgisi = e.varyant;
    s.satirAciklama = k.value(L("LINEEXP")).toString();
    s.specode = k.value(L("STOCK_SPECODE")).toString();
    // the item the line add writes under
    m_eklenenStok = tamsayi((urun.value(L("STOK_KARTI")).typeId() == QMetaType::QVariantMap
                                    ? urun.value(L("STOK_KARTI")).toMap()
                                    : urun)
            .value(L("LOGICALREF")),
        -1);
    m_taranmis.eklemeBasliyor();
    // The copied pointer sits in the coroutine frame. Member values are handed over before the
    // wait and none is read after it, so the add can finish with the screen gone.
    const std::shared_ptr<FaturaFisIslemleriBack> ekleyen = m_ekleyen;
    try {
        co_return co_await ekleyen->detayEkle(
            baglam, urun, cari, e.miktar, trCodeGetir(), fiyat, mod, isk.at(3), isk.at(4), isk.at(5), s);
    } catch (const std::exception &ex) {
        qWarning() << "Satır eklenemedi:" << ex.what();
    }
    // A failed add is logged and reported as 0, so the exception does not reach the scan that
    // called.
    co_return 0;
}

QCoro::Task<void> KontrolluOnaySiparisPageState::stokAra(
    std::optional<QString> aranan, qint64 siteID, bool specode5, qint64 stokID)
{
    co_await tarama.stokAra(aranan, siteID, specode5, stokID);
}

QCoro::Task<QVariantMap> KontrolluOnaySiparisPageState::detayEkleKontrol(QVariantMap urun, bool kontrol, qint64 siteID)
{
    co_return co_await tarama.detayEkleKontrol(urun, kontrol, siteID);
}

void KontrolluOnaySiparisPageState::detayEkle(QVariantMap urun, bool specode5, qint64 siteID)
{
    tarama.detayEkle(urun, specode5, siteID);
}

QCoro::Task<void> KontrolluOnaySiparisPageState::detayEkleClick(QVariantMap kaynak)
{
    co_await tarama.detayEkleClick(kaynak);
}

QCoro::Task<void> KontrolluOnaySiparisPageState::barkodOkut()
{
    co_await tarama.barkodOkut();
}

void KontrolluOnaySiparisPageState::bosListeUrunEkle()
{
    if (tarama.mesgul)
        return;
    // Raised before the search starts, so a second press returns above while the first is still
    // waiting. The returned task can be dropped because a QCoro task starts at once and runs on by
    // itself.
    tarama.mesgul = true;
    tarama.stokAra();
}

// Adds up the rows that agree in source line, item and unit: rows of 4 and 3 give 7, and a row in
// another unit adds nothing. The fallbacks differ, -2 for the source and -1 for the row, so two
// missing keys do not count as a match.
double KontrolluOnaySiparisPageState::kaynakTaranan(const QVariantMap &kaynak) const
{
    const qint64 ref = tamsayi(kaynak.value(L("LOGICALREF")), -2);
    const qint64 stok = tamsayi(kaynak.value(L("STOCKREF")), -2);
    const qint64 birim = tamsayi(kaynak.value(L("UOMREF")), -2);
    double t = 0;
    for (const M_ORDER_LINE &s : tarama.taranan.DETAYLAR)
        if (s.tamsayi(L("LOGICALREF")).value_or(-1) == ref && s.tamsayi(L("STOCKREF")).value_or(-1) == stok
            && s.tamsayi(L("UOMREF")).value_or(-1) == birim)
            t += miktar(s.deger(L("AMOUNT")));
    return t;
}

bool KontrolluOnaySiparisPageState::kalemTamamlandiSiparisDetay(const QVariantMap &kaynak) const
{
    const double t = kaynakTaranan(kaynak);
    // Something has to be scanned, otherwise a line with 0 open would count as done with nothing
    // scanned. With 6 open, a scanned 6 is complete, while 5 and 7 are not.
    return t > pay && std::abs(t - tarama.acikMiktar(kaynak)) < pay;
}

// Goes from a scanned row back to its source line and judges that line's total, so all rows of one
// line get the same answer. A row whose source is not listed is not complete.
bool KontrolluOnaySiparisPageState::kalemTamamlandi(const M_ORDER_LINE &satir) const
{
    const qint64 ref = satir.tamsayi(L("LOGICALREF")).value_or(-1);
    for (const QVariantMap &k : tarama.kaynakSatirlari)
        if (tamsayi(k.value(L("LOGICALREF")), -2) == ref)
            return kalemTamamlandiSiparisDetay(k);
    return false;
}

QCoro::Task<void> KontrolluOnaySiparisPageState::satirDuzenle(M_ORDER_LINE satir)
{
    QPointer<KontrolluOnaySiparisPageState> ben(this);
    const QVariantMap a { { L("siparisDetay"), satir.toJson() }, { L("mType"), -1 }, { L("iade"), false },
        { L("specode"), QString() }, { L("tupHareketTurleri"), QVariantList() }, { L("tupHareketTurId"), -1 },
        { L("cari"), cari.toJson() }, { L("maxMiktar"), -1.0 }, { L("trCode"), trCodeGetir() } };
    const QVariant sonuc = co_await SayfaKayitlari::ac(baglam, L("FaturaFisKalemDetayPage"), a);
    if (!ben)
        co_return;
    // Leaving the page without a map changes nothing.
    if (sonuc.typeId() == QMetaType::QVariantMap)
        co_await detayGuncelle(sonuc.toMap());
}

// Runs the edited row through the same check as a scan. A refused check ends here with the stored
// row untouched; an accepted one is written and all rows are read again.
QCoro::Task<void> KontrolluOnaySiparisPageState::detayGuncelle(QVariantMap satir)
{
    QPointer<KontrolluOnaySiparisPageState> ben(this);
    // a promotion line is held to the promotion's own open quantity
    const QVariantMap k = co_await tarama.detayEkleKontrol(satir, false, tamsayi(satir.value(L("SITEID")), 0));
    if (!ben || !k.value(L("STATUS")).toBool())
        co_return;
    co_await m_back.detayGuncelle(satir, -1, false, -1, 0, false);
    if (!ben)
        co_return;
    co_await detayListele();
}

// The owner's id goes along with the key, and the whole list is read again, since the single-row
// path handles only additions.
QCoro::Task<void> KontrolluOnaySiparisPageState::detaySil(qint64 pkId)
{
    QPointer<KontrolluOnaySiparisPageState> ben(this);
    co_await m_back.detaySil(pkId, bekleyenRef());
    if (!ben)
        co_return;
    co_await detayListele();
}

void KontrolluOnaySiparisPageState::toggleIcerik()
{
    panelAcik = !panelAcik;
    yenile();
}

QCoro::Task<void> KontrolluOnaySiparisPageState::tamamlananlariDegistir()
{
    tamamlananlariGoster = !tamamlananlariGoster;
    // The version rises and the view is told before the fetch, so the switch shows at once. The
    // lines must be fetched again because detaylariGetir has dropped the ones it did not show.
    ++satirSurumu;
    tekSatirSurumu = -1;
    yenile();
    co_await detaylariGetir();
}

QCoro::Task<void> KontrolluOnaySiparisPageState::fisNumarasiGetir()
{
    QPointer<KontrolluOnaySiparisPageState> ben(this);
    const QString no = co_await m_belgeNumarasi.belgeNumarasiGetir(mod, trCodeGetir(), 0);
    if (!ben)
        co_return;
    // Stored in the header map, which onayla passes on as the document's parameters.
    baslik.insert(L("FIS_NO"), no);
    yenile();
}

QString KontrolluOnaySiparisPageState::boslukMesaji() const
{
    // The first check compares row counts only: 3 source lines against 2 scanned rows give this
    // message, and the loop below then names the lines concerned.
    QString mesaj = tarama.taranan.DETAYLAR.size() == tarama.kaynakSatirlari.size()
        ? QString()
        : Static::getLangData(L("*Satır kalemleri uyuşmuyor")) + L(" \r\n");
    for (const QVariantMap &k : tarama.kaynakSatirlari) {
        const QString ad = k.value(L("LINEEXP")).toString();
        // Presence is tracked apart from the quantity, so a line with no row is reported as
        // missing and not also as a wrong amount. With 6 open and 4 scanned the row is found, the
        // difference is 2, and the quantity message is added.
        bool var = false;
        for (const M_ORDER_LINE &s : tarama.taranan.DETAYLAR)
            if (s.tamsayi(L("LOGICALREF")).value_or(-1) == tamsayi(k.value(L("LOGICALREF")), -2)
                && s.tamsayi(L("STOCKREF")).value_or(-1) == tamsayi(k.value(L("STOCKREF")), -2)
                && s.tamsayi(L("UOMREF")).value_or(-1) == tamsayi(k.value(L("UOMREF")), -2))
                var = true;
        if (!var)
            mesaj += L("-") + Static::getLangData(L("%1 ürünü kontrol listesinde bulunamadı.")).arg(ad) + L(" \r\n");
        else if (std::abs(kaynakTaranan(k) - tarama.acikMiktar(k)) >= pay)
            mesaj += L("-") + Static::getLangData(L("%1 ürün miktarı kontrol listesindeki miktarla uyuşmuyor.")).arg(ad)
                + L(" \r\n");
    }
    return mesaj;
}

// True lets the approval go on. False is returned only after the user has closed the message
// listing the differences. Mode 1 is checked whatever the partial-shipment right says.
QCoro::Task<bool> KontrolluOnaySiparisPageState::onaylaBoslukKontrol()
{
    // the partial-shipment right lets an invoice or dispatch note leave lines open
    if (kismiSevkYetkisi != 0 && mod != 1)
        co_return true;
    const QString mesaj = boslukMesaji();
    if (mesaj.isEmpty())
        co_return true;
    co_await m_dialogs.showAlert(baglam, Static::getLangData(L("Uyarı")), mesaj, false);
    co_return false;
}

// Waits for running scans, reads the rows again, checks them against the order and then takes one
// of two ways: mode 1 reports to the ERP and deletes the local rows, the other modes save a
// document. A second call during this returns at once.
QCoro::Task<void> KontrolluOnaySiparisPageState::onayla()
{
    if (m_onaylaniyor)
        co_return;
    m_onaylaniyor = true;
    QPointer<KontrolluOnaySiparisPageState> ben(this);
    // Called on the ways out that leave the screen open, so the user can try again. After success
    // the flag stays up, so another press before the screen closes does not approve twice.
    const auto bitti = [ben]() {
        if (ben)
            ben->m_onaylaniyor = false;
    };
    // a scan still on its way would be left out; what is approved is the lines as stored
    co_await tarama.eklemelerBitsin();
    if (!ben)
        co_return;
    co_await detayListele();
    if (!ben)
        co_return;
    const bool gecti = co_await onaylaBoslukKontrol();
    if (!ben)
        co_return;
    if (!gecti) {
        bitti();
        co_return;
    }

    if (mod == 1) {
        const KavHttp::Form form { { L("logicalref"), QString::number(siparisRef()) } };
        KavHttp http;
        const IslemSonucu s = co_await http.httpPost(L("/Belge/SiparisKontrol"), form);
        if (!ben)
            co_return;
        // The local rows are deleted only after the ERP has answered 1; on any other answer they
        // stay and the approval can be repeated.
        if (s.kod() != 1) {
            co_await m_dialogs.showAlert(
                baglam, Static::getLangData(L("Uyarı")), Static::getLangData(L("İşlem sırasında hata oluştu.")), false);
            bitti();
            co_return;
        }
        // only the lines this screen lists
        try {
            // One transaction covers all the deletes. If it fails this is only logged, because the
            // ERP has already accepted the control and the approval stands.
            VeritabaniIslemi islem(veritabani());
            for (const M_ORDER_LINE &l : tarama.taranan.DETAYLAR)
                BekleyenSatirlar::sil(bekleyenSahibi(), l.tamsayi(L("PK_ID")).value_or(0));
            islem.commit();
        } catch (const std::exception &e) {
            qWarning() << "Kontrol satırları silinemedi:" << e.what();
        }
        // the order is controlled on the ERP: a screen that just closed would not say so
        KwDialogs::snackBar(Static::getLangData(L("bilgi")), Static::getLangData(L("islem_basarili")),
            SevkIslemleriBack::kapanisMesajiMs);
        Q_EMIT kapat();
        co_return;
    }

    // Only the ways that save a document need the customer; mode 1 has already returned above.
    if (cari.tamsayi(L("LOGICALREF")).value_or(-1) < 0) {
        co_await m_dialogs.showAlert(
            baglam, Static::getLangData(L("Uyarı")), Static::getLangData(L("Cari bilgisi alınamadı.")), false);
        bitti();
        co_return;
    }
    FisOnaylaSecenekleri f;
    f.parametreler = baslik;
    f.accepteInv = tamsayi(siparis.value(L("EINVOICE"))) == 1 ? 1 : -1;
    // siparisID is the local owner of the scanned rows, while logicalref is the order's number on
    // the ERP.
    f.siparisID = bekleyenRef();
    f.logicalref = siparisRef();
    f.status = 4;
    f.bildirim = false;
    f.depoID = tamsayi(siparis.value(L("SOURCEINDEX")));
    f.slsmanRef = tamsayi(siparis.value(L("SALESMANREF")));
    // The message is carried out of the catch block because C++ does not allow co_await inside a
    // handler, and the alert has to be awaited.
    QString hata;
    qint64 belgeId = 0;
    try {
        const M_ORDER_FICHE fis = co_await m_back.fisOnayla(
            tarama.taranan, cari, mod, trCodeGetir(), 0, false, -1, Ortak::createGuid(), QVariantMap(), f);
        belgeId = fis.tamsayi(L("PK_ID")).value_or(0);
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!ben)
        co_return;
    if (!hata.isEmpty()) {
        qWarning() << "Belge kaydedilemedi:" << hata;
        co_await m_dialogs.showAlert(baglam, Static::getLangData(L("uyari")), hata, false);
        bitti();
        co_return;
    }
    const qint64 temsilci = tamsayi(siparis.value(L("SALESMANREF")));
    // Started without being awaited, so the notification does not hold up the closing. Its values
    // are parameters, which are copied into the coroutine frame; captures would be lost with the
    // temporary lambda.
    [](qint64 id, qint64 t) -> QCoro::Task<void> {
        BllBildirim b;
        const QList<qint64> kimse;
        const QList<qint64> temsilciler { t };
        co_await b.bildirimGonder(11, kimse, QString(), id, QString(), temsilciler);
    }(belgeId, temsilci);
    KwDialogs::snackBar(Static::getLangData(L("bilgi")), Static::getLangData(L("islem_basarili")),
        SevkIslemleriBack::kapanisMesajiMs);
    if (Static::ayarlarJson().value(L("BELGE_ISLEM_SONRASI_YAZDIRMA_SOR")).toBool()) {
        const bool evet = co_await m_dialogs.showAlert(
            baglam, Static::getLangData(L("bilgi")), Static::getLangData(L("yazdirma_sor")), true);
        if (!ben)
            co_return;
        if (evet) {
            YazdirSecenekleri y;
            y.islemTuru = int(mod);
            y.belgeTur = 1;
            if (yazdirici)
                yazdirici(belgeId, y);
            else
                [](qint64 id, YazdirSecenekleri ys) -> QCoro::Task<void> {
                    BllYazici yz;
                    co_await yz.yazdir(id, ys);
                }(belgeId, y);
        }
    }
    // Emitted last: no member is read after it, so a receiver may close and delete the screen.
    Q_EMIT kapat();
}

// Gives the boxes in the order of the table below, limited to the kinds found in the selected
// parameters. Each list is copied into its map, so later changes to sabitler do not reach items
// already handed out.
QList<QVariantMap> KontrolluOnaySiparisPageState::drawerSabitItems() const
{
    struct Kutu
    {
        qint64 tur;
        const char *baslik;
        const QVariantList *liste;
        const char *deger;
        const char *metin;
        const char *alan;
    };
    // deger names the field that identifies an entry, metin the one that describes it, and alan
    // the customer field it belongs in. A carrier, for instance, is identified by CODE, described
    // by TITLE and goes into DELIVERYFIRM.
    const Kutu kutular[] = {
        { 7, "odeme_plani", &sabitler.odemePlanlari, "LOGICALREF", "DEFINITION_", "PAYMENTREF" },
        { 8, "tasiyici_kodu", &sabitler.tasiyicilar, "CODE", "TITLE", "DELIVERYFIRM" },
        { 6, "teslim_sekli", &sabitler.teslimSekilleri, "SCODE", "SDEF", "DELIVERYMETHOD" },
        { 5, "ticari_islem_grubu", &sabitler.ticariIslemGruplari, "GCODE", "GDEF", "TRADINGGRP" },
    };
    const QList<qint64> secilen = FaturaFisIslemleriPageState::secilenParametreler();
    QList<QVariantMap> l;
    for (const Kutu &k : kutular)
        if (secilen.contains(k.tur))
            l << QVariantMap { { L("tur"), k.tur }, { L("baslik"), L(k.baslik) }, { L("liste"), *k.liste },
                { L("deger"), L(k.deger) }, { L("metin"), L(k.metin) }, { L("alan"), L(k.alan) } };
    return l;
}

// Changes only the card in memory. fisOnayla receives that card, so the choice counts for the
// saved document, but a new cariGetir replaces it.
void KontrolluOnaySiparisPageState::drawerSelectItem(const QString &alan, const QVariant &deger)
{
    cari.setDeger(alan, deger);
    yenile();
}

bool KontrolluOnaySiparisPageState::sevkAdresiGoster() const
{
    return FaturaFisIslemleriPageState::secilenParametreler().contains(3);
}
