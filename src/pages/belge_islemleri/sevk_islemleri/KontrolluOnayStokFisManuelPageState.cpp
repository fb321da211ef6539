/*
 * Holds the state and rules of a slip check done by scanning. Slip lines from the ERP are kept in
 * tarama.kaynakSatirlari and scanned lines in tarama.taranan, and the two are compared by item and
 * unit. A search or scan runs through tarama, which calls back into the functions set up in the
 * constructor; satirKaydet() then stores the line and claims the slip for the user. initState()
 * must run after construction to load both lists. kaydet() leads to gonder(), which checks, asks,
 * reports the slip ready, clears the scanned lines and asks the page to close. Most changes reach
 * the page through degisti.
 */
#include "KontrolluOnayStokFisManuelPageState.h"

#include "BllViewStokKarti.h"
#include "KavDeger.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KwKaydedilmemis.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "belge_detay_online/BelgeDetayOnlineBack.h"

using namespace KavDeger;

namespace {

// Amounts are sums of doubles, so they are compared with this tolerance: 0.1 + 0.2 and 0.3 differ
// in the last bits yet count as equal, while a difference of 0.001 does not.
constexpr double pay = 1e-9;

// Slip and scanned amounts both go through this one conversion, so the two sums stay comparable.
double miktar(const QVariant &v)
{
    return Ortak::inputFormatMoney(v);
}

// Reads the value under a, and turns to b only when a is empty. A filled a that is not a number
// gives -1 and does not fall through to b.
qint64 ilkTamsayi(const QVariantMap &m, const char *a, const char *b)
{
    return bos(m.value(L(a))) ? tamsayi(m.value(L(b)), -1) : tamsayi(m.value(L(a)), -1);
}

QString kullanici()
{
    return KavLocalStorage().storagePersonelGetirMapped().value(L("SLSMAN_USERNAME")).toString();
}

} // namespace

// Wires tarama to this object; the slip lines and scanned lines are loaded later by initState().
// The initialisers move fis_ into fis, so the body has to read fis, as fis_ is moved from by then.
KontrolluOnayStokFisManuelPageState::KontrolluOnayStokFisManuelPageState(
    QVariantMap fis_, qint64 tur_, bool sadeceOku_, QObject *parent)
    : QObject(parent)
    , fis(std::move(fis_))
    , tur(tur_)
    , sadeceOku(sadeceOku_)
{
    // The card carries just the client reference taken from the slip, or -1 when the slip names no
    // client.
    const QVariant c = fis.value(L("CLIENTREF"));
    cari.setDeger(L("LOGICALREF"), bos(c) ? qint64(-1) : tamsayi(c, -1));
    tarama.aramaParametreleri = KavLocalStorage().getAramaParametreleri();

    // The callbacks hold a guarded pointer because the page can be closed while a search or dialog
    // is being awaited; each one tests it before touching the object.
    QPointer<KontrolluOnayStokFisManuelPageState> ben(this);
    // an item on several slip lines of one unit is limited by their sum
    tarama.kurallar.acikMiktar = [ben](const QVariantMap &k) {
        // Two slip lines of 3 and 5 for the same item and unit give a limit of 8. An item that is
        // not on the slip gives 0.
        return ben ? ben->fisMiktari(tamsayi(k.value(L("STOCKREF")), -1), tamsayi(k.value(L("UOMREF")), -1)) : 0.0;
    };
    tarama.kurallar.satirTuruyleEslestir = false;
    tarama.kurallar.ayniSiteId = false;
    tarama.kurallar.uyariBeklenir = true;
    tarama.kurallar.hataliBarkodBeklenir = true;
    tarama.kurallar.bulunamadiSesi = false;
    tarama.kurallar.bulunamadiBasligi = L("Bilgi");
    tarama.kurallar.kameraBeklenir = true;
    tarama.kurallar.satisOnayiHerEklemede = true;

    // Chooses which field a search reads. With the drawer open it is the panel field; otherwise
    // the main field wins and the panel text is used when the main one is empty. This is why
    // callers clear the other field before they start a search.
    tarama.alanMetni = [ben]() -> QString {
        if (!ben)
            return {};
        if (ben->cekmeceAcik)
            return ben->panelMetni;
        return ben->aramaMetni.isEmpty() ? ben->panelMetni : ben->aramaMetni;
    };
    // Clears both texts and drops the exact-match flag. barkodOkut() does not set that flag
    // itself, so a value left over from a panel scan would change how the next camera scan is
    // looked up.
    tarama.aramaBitti = [ben]() {
        if (!ben)
            return;
        ben->aramaMetni.clear();
        ben->panelMetni.clear();
        ben->m_kesinlik = false;
        ben->yenile();
    };
    // Looks up a text in two stages: with m_kesinlik set, the slip's own lines are tried first,
    // and the general product search follows when they give nothing.
    tarama.ara = [ben](QString metin, qint64 stokID) -> QCoro::Task<QList<QVariantMap>> {
        Q_UNUSED(stokID);
        if (!ben)
            co_return {};
        // Copied before the first wait, so the general search below can still use the client if
        // this object is gone by then.
        const M_CLCARD c = ben->cari;
        if (ben->m_kesinlik) {
            const qint64 ref = ben->fisRef();
            QList<QVariantMap> satirlar;
            try {
                BelgeDetayOnlineBack detay;
                satirlar = co_await detay.erpStokFisHareketGetir(ref, false, true);
            } catch (const std::exception &e) {
                // A failed read leaves satirlar empty, so the search carries on with the general
                // lookup.
                qWarning() << "Fiş satırları okunamadı:" << e.what();
            }
            // The text must equal the code or the name in full, including upper and lower case; a
            // part of the name does not match here.
            for (const QVariantMap &s : std::as_const(satirlar))
                if (s.value(L("ITEM_CODE")).toString() == metin || s.value(L("IS_DEFINITION")).toString() == metin) {
                    // The card is fetched with the slip line's own unit, so the line added later
                    // counts towards that same item and unit. If no card is found, the loop stops
                    // and the general search takes over.
                    const QVariantMap u = BllViewStokKarti()
                                              .stokGetirIDBazli(tamsayi(s.value(L("STOCKREF")), -1),
                                                  tamsayi(s.value(L("UOMREF")), -1))
                                              .value(0);
                    if (!u.isEmpty())
                        co_return QList<QVariantMap> { u };
                    break;
                }
        }
        FaturaFisIslemleriBack back;
        co_return co_await back.stokAra(metin, c, 1);
    };
    tarama.satisOnayi = [ben](QVariantMap urun, double m) -> QCoro::Task<std::optional<QVariantMap>> {
        Q_UNUSED(m);
        if (!ben)
            co_return std::nullopt;
        const QVariantMap a { { L("urun"), urun }, { L("cariKart"), QVariant() }, { L("belgeTipi"), ben->tur } };
        // Anything but a map, such as a window closed without an answer, counts as no approval.
        const QVariant sonuc = co_await SayfaKayitlari::modalAc(ben->baglam, L("SatisOnayPenceresiPage"), a);
        if (sonuc.typeId() != QMetaType::QVariantMap)
            co_return std::nullopt;
        co_return sonuc.toMap();
    };
    tarama.urunSec = [ben](QList<QVariantMap> bulunan) -> QCoro::Task<QList<QVariantMap>> {
        if (!ben)
            co_return {};
        QVariantList rows;
        for (const QVariantMap &u : bulunan)
            rows << u;
        const QVariantMap a { { L("sayfaModu"), 1 }, { L("cokluUrunSecimi"), true }, { L("bulunanUrunler"), rows },
            { L("belgeTipi"), 1 }, { L("haricUrunRefleri"), QVariantList() }, { L("tumunuSecGoster"), false } };
        const QVariant sonuc = co_await SayfaKayitlari::ac(ben->baglam, L("StokListePage"), a);
        co_return KaynakliTarama::secilenSatirlar(sonuc);
    };
    tarama.ekranaBagla(ben, &KontrolluOnayStokFisManuelPageState::satirKaydet, &KontrolluOnayStokFisManuelPageState::detayListele);
}

// A slip row without a reference gives -1, and bekleyenRef() is built from this value too.
qint64 KontrolluOnayStokFisManuelPageState::fisRef() const
{
    return tamsayi(fis.value(L("LOGICALREF")), -1);
}

// Loads the slip lines before the scanned lines, because the limits and the completed marks of
// scanned lines are worked out from the slip. tarama is made ready after both lists are in place.
QCoro::Task<void> KontrolluOnayStokFisManuelPageState::initState()
{
    QPointer<KontrolluOnayStokFisManuelPageState> ben(this);
    co_await fisDetaylariGetir();
    if (!ben)
        co_return;
    co_await detayListele();
    if (!ben)
        co_return;
    tarama.hazirla();
    yenile();
}

// Reads the whole slip again on each call and applies aranan just to the list shown in the panel.
// The check and the limits work on tarama.kaynakSatirlari, so a filter cannot hide a line from
// them.
QCoro::Task<void> KontrolluOnayStokFisManuelPageState::fisDetaylariGetir(QString aranan)
{
    QPointer<KontrolluOnayStokFisManuelPageState> ben(this);
    QList<QVariantMap> gelen;
    bool okundu = true;
    try {
        BelgeDetayOnlineBack detay;
        gelen = co_await detay.erpStokFisHareketGetir(fisRef(), false, true);
    } catch (const std::exception &e) {
        qWarning() << "Fiş satırları okunamadı:" << e.what();
        // After a failed read the lines of the last good read stay in use; replacing them with an
        // empty list would turn every limit into 0.
        okundu = false;
    }
    if (!ben)
        co_return;
    if (okundu) {
        // These lines are dropped before the list is stored, so they are neither shown nor counted
        // in the amounts or the check.
        gelen.removeIf([](const QVariantMap &m) { return tamsayi(m.value(L("LINETYPE")), -1) == 2; });
        tarama.kaynakSatirlari = gelen;
    }
    const QString filtre = aranan.trimmed().toLower();
    if (!filtre.isEmpty()) {
        oncekiListe = panelSatirlari;
        QList<QVariantMap> l;
        // Code and name are joined and searched as one lower-case text, so "vid" finds code "A1"
        // with name "Vida".
        for (const QVariantMap &m : std::as_const(tarama.kaynakSatirlari))
            if ((m.value(L("CODE")).toString() + m.value(L("IS_DEFINITION")).toString()).toLower().contains(filtre))
                l << m;
        panelSatirlari = l;
    } else {
        oncekiListe.clear();
        panelSatirlari = tarama.kaynakSatirlari;
    }
    yenile();
}

// Replaces the scanned list with the pending lines stored under bekleyenRef(). Methods that change
// those lines call this afterwards, since they do not edit the list in memory.
QCoro::Task<void> KontrolluOnayStokFisManuelPageState::detayListele()
{
    QPointer<KontrolluOnayStokFisManuelPageState> ben(this);
    LINE_DETAILS l = co_await m_back.detayListele(cari, 8, std::nullopt, bekleyenRef());
    if (!ben)
        co_return;
    tarama.taranan = std::move(l);
    yenile();
}

QCoro::Task<void> KontrolluOnayStokFisManuelPageState::stokAra(std::optional<QString> aranan, bool kesinlik)
{
    // The ara callback receives no such argument, so the choice is passed to it through this
    // member and must be set before the search starts.
    m_kesinlik = kesinlik;
    co_await tarama.stokAra(aranan);
}

QCoro::Task<void> KontrolluOnayStokFisManuelPageState::barkodOkut()
{
    co_await tarama.barkodOkut();
}

QCoro::Task<void> KontrolluOnayStokFisManuelPageState::drawerControll(bool acik, int genislik)
{
    QPointer<KontrolluOnayStokFisManuelPageState> ben(this);
    // Nothing moves while the panel flag is on or the window is at least 770 wide, because both
    // fields are then on screen together.
    if (panelAcik || genislik >= cekmeceGenisligi)
        co_return;
    cekmeceAcik = acik;
    if (acik) {
        koken = L("araDetay");
        aramaMetni.clear();
        yenile();
        Q_EMIT odakIste(true);
        co_return;
    }
    koken = L("ara");
    panelMetni.clear();
    yenile();
    Q_EMIT odakIste(false);
    // Closing the drawer also removes a filter, since the slip is read again without a search
    // text.
    co_await fisDetaylariGetir();
}

// Clears the panel text first so that the main field is the one read. The busy flag is set before
// the search starts, so a second press in the meantime returns at once.
void KontrolluOnayStokFisManuelPageState::anaAra()
{
    panelMetni.clear();
    koken = L("ara");
    if (tarama.mesgul)
        return;
    tarama.mesgul = true;
    stokAra();
}

// In scan mode the text is searched as a product, slip lines first; in filter mode it narrows the
// panel list. After filtering the field is emptied but the narrowed list stays.
QCoro::Task<void> KontrolluOnayStokFisManuelPageState::panelAra(QString metin)
{
    QPointer<KontrolluOnayStokFisManuelPageState> ben(this);
    koken = L("araDetay");
    aramaMetni.clear();
    if (taramaModu) {
        panelMetni = metin;
        co_await stokAra(metin, true);
        co_return;
    }
    co_await fisDetaylariGetir(metin);
    if (ben) {
        panelMetni.clear();
        yenile();
    }
}

QCoro::Task<void> KontrolluOnayStokFisManuelPageState::modDegistir()
{
    taramaModu = !taramaModu;
    yenile();
    // Entering scan mode loads the unfiltered list again; entering filter mode leaves the list as
    // it is.
    if (taramaModu)
        co_await fisDetaylariGetir();
}

// A missing reference reads as -2 here while callers pass -1 for theirs, so two unknown items are
// not taken for the same one.
double KontrolluOnayStokFisManuelPageState::fisMiktari(qint64 stok, qint64 birim) const
{
    double t = 0;
    for (const QVariantMap &k : tarama.kaynakSatirlari)
        if (tamsayi(k.value(L("STOCKREF")), -2) == stok && tamsayi(k.value(L("UOMREF")), -2) == birim)
            t += miktar(k.value(L("AMOUNT")));
    return t;
}

double KontrolluOnayStokFisManuelPageState::tarananMiktar(qint64 stok, qint64 birim) const
{
    double t = 0;
    for (const M_ORDER_LINE &s : tarama.taranan.DETAYLAR)
        if (s.tamsayi(L("STOCKREF")).value_or(-1) == stok && s.tamsayi(L("UOMREF")).value_or(-1) == birim)
            t += miktar(s.deger(L("AMOUNT")));
    return t;
}

// True when the scanned sum equals the slip sum and the slip sum is above zero. With slip lines of
// 3 and 5, a scanned total of 8 is complete; 7 and 9 are not. The zero test keeps an item that is
// not on the slip from counting as complete.
bool KontrolluOnayStokFisManuelPageState::kalemTamamlandi(const M_ORDER_LINE &satir) const
{
    const qint64 stok = satir.tamsayi(L("STOCKREF")).value_or(-1);
    const qint64 birim = satir.tamsayi(L("UOMREF")).value_or(-1);
    const double f = fisMiktari(stok, birim);
    return f > pay && std::abs(f - tarananMiktar(stok, birim)) < pay;
}

// The same test starting from a slip line. It compares sums, so two slip lines of one item and
// unit become complete together and not one by one.
bool KontrolluOnayStokFisManuelPageState::kalemTamamlandiSistemStokFis(const QVariantMap &kaynak) const
{
    const qint64 stok = tamsayi(kaynak.value(L("STOCKREF")), -1);
    const qint64 birim = tamsayi(kaynak.value(L("UOMREF")), -1);
    const double f = fisMiktari(stok, birim);
    return f > pay && std::abs(f - tarananMiktar(stok, birim)) < pay;
}

double KontrolluOnayStokFisManuelPageState::enFazla(const M_ORDER_LINE &satir) const
{
    // A row without STOCKREF is taken to carry the item reference in LOGICALREF.
    const qint64 stok = satir.bos(L("STOCKREF")) ? satir.tamsayi(L("LOGICALREF")).value_or(-1)
                                                 : satir.tamsayi(L("STOCKREF")).value_or(-1);
    return fisMiktari(stok, satir.tamsayi(L("UOMREF")).value_or(-1));
}

// Stores one scanned line and returns the result of detayEkle(), or 0 when it throws. A result of
// 1 also claims the slip. The result is returned even if this object is gone, because the caller
// still waits for it.
QCoro::Task<int> KontrolluOnayStokFisManuelPageState::satirKaydet(KaynakliTarama::Ekleme e)
{
    QPointer<KontrolluOnayStokFisManuelPageState> ben(this);
    DetayEkleSecenekleri s;
    // The line must be stored under the same reference that detayListele() reads, or it would not
    // appear in the list.
    s.siparisID = bekleyenRef();
    s.specode5 = false;
    int r = 0;
    try {
        r = co_await m_back.detayEkle(baglam, e.urun, cari, e.miktar, 25, std::nullopt, -1, 0, 0, 0, s);
    } catch (const std::exception &ex) {
        qWarning() << "Satır eklenemedi:" << ex.what();
    }
    if (!ben)
        co_return r;
    if (r == 1) {
        co_await sahiplen();
        if (!ben)
            co_return r;
    }
    // An empty koken means the search came from neither field, as with the product button on the
    // empty list, so the focus stays where it is.
    if (!koken.isEmpty() && Static::ayarlarJson().value(L("OTOMATIK_DETAY_SONRASI_FOCUS")).toBool())
        Q_EMIT odakIste(koken == L("araDetay"));
    co_return r;
}

// Writes the user's name to DOCODE once the server accepts the claim. Later lines then find the
// name already there and send nothing.
QCoro::Task<void> KontrolluOnayStokFisManuelPageState::sahiplen()
{
    QPointer<KontrolluOnayStokFisManuelPageState> ben(this);
    const QString ad = kullanici();
    if (fis.value(L("DOCODE")).toString() == ad)
        co_return;
    const IslemSonucu cevap = co_await fisBilgileriKaydet(QString(), 0);
    // a refused claim is sent again with the next line
    if (ben && cevap.basarili())
        fis.insert(L("DOCODE"), ad);
}

// A tap on a slip line adds one piece of it. Further taps are ignored while the lock is on, so
// quick tapping cannot start a second check before the first piece is counted.
QCoro::Task<void> KontrolluOnayStokFisManuelPageState::detayEkleClick(QVariantMap kaynak)
{
    if (dokunmaKilidi)
        co_return;
    QPointer<KontrolluOnayStokFisManuelPageState> ben(this);
    dokunmaKilidi = true;
    yenile();
    QVariantMap bir = kaynak;
    // The slip line carries its full amount; without this a tap on a line of 8 would be checked as
    // 8 more pieces instead of 1.
    bir.insert(L("AMOUNT"), 1.0);
    const QVariantMap k = co_await tarama.detayEkleKontrol(bir, true, 0);
    if (!ben)
        co_return;
    if (k.value(L("STATUS")).toBool() && Static::ayarlarJsonSistem().value(L("SEVKIYATTA_URUN_SECIMI")).toBool()) {
        const qint64 birim = ilkTamsayi(kaynak, "UOMREF", "UNITLINEREF");
        FaturaFisIslemleriBack back;
        const QList<QVariantMap> bulunan = co_await back.stokAra(
            QString(), cari, -1, std::nullopt, false, true, true, tamsayi(kaynak.value(L("STOCKREF")), -1));
        if (!ben)
            co_return;
        for (const QVariantMap &r : bulunan) {
            QVariantMap kart = r.value(L("STOK_KARTI")).toMap();
            // The search can return the item in several units; just the first card in the tapped
            // line's unit is added.
            if (ilkTamsayi(kart, "UOMREF", "UNITLINEREF") != birim)
                continue;
            kart.insert(L("AMOUNT"), 1.0);
            tarama.detayEkle(kart, false);
            // Waits for the add to finish before the lock is released, so that the next tap is
            // checked against the new total.
            co_await tarama.eklemelerBitsin();
            break;
        }
    }
    if (!ben)
        co_return;
    dokunmaKilidi = false;
    yenile();
}

QCoro::Task<void> KontrolluOnayStokFisManuelPageState::satirDuzenle(M_ORDER_LINE satir)
{
    QPointer<KontrolluOnayStokFisManuelPageState> ben(this);
    const QVariantMap a { { L("siparisDetay"), satir.toJson() }, { L("mType"), -99 }, { L("iade"), false },
        { L("specode"), QString() }, { L("tupHareketTurleri"), QVariantList() }, { L("tupHareketTurId"), -1 },
        { L("cari"), cari.toJson() }, { L("maxMiktar"), enFazla(satir) }, { L("trCode"), 25 } };
    const QVariant sonuc = co_await SayfaKayitlari::ac(baglam, L("FaturaFisKalemDetayPage"), a);
    if (!ben)
        co_return;
    // Leaving the edit page without a map changes nothing.
    if (sonuc.typeId() == QMetaType::QVariantMap)
        co_await detayGuncelle(sonuc.toMap());
}

// The edited line passes the limit check again before it is written; a refused one leaves the
// stored line as it was.
QCoro::Task<void> KontrolluOnayStokFisManuelPageState::detayGuncelle(QVariantMap satir)
{
    QPointer<KontrolluOnayStokFisManuelPageState> ben(this);
    const QVariantMap k = co_await tarama.detayEkleKontrol(satir, false, 0);
    if (!ben || !k.value(L("STATUS")).toBool())
        co_return;
    co_await m_back.detayGuncelle(satir, -1, false, -1);
    if (!ben)
        co_return;
    co_await detayListele();
}

QCoro::Task<void> KontrolluOnayStokFisManuelPageState::detaySil(qint64 pkId)
{
    QPointer<KontrolluOnayStokFisManuelPageState> ben(this);
    co_await m_back.detaySil(pkId, bekleyenRef());
    if (!ben)
        co_return;
    co_await detayListele();
}

// Removes the pending lines of this slip and client. gonder() also uses it after a successful
// save, without asking.
QCoro::Task<void> KontrolluOnayStokFisManuelPageState::detayTemizle()
{
    QPointer<KontrolluOnayStokFisManuelPageState> ben(this);
    co_await m_back.detaylariSil(bekleyenRef(), cari.tamsayi(L("LOGICALREF")).value_or(-1));
    if (!ben)
        co_return;
    co_await detayListele();
}

// Sends the notes as they stand in fis, so a claim from sahiplen() carries them as well. The claim
// passes an empty durum and 0, the final save "WEB" and 1.
QCoro::Task<IslemSonucu> KontrolluOnayStokFisManuelPageState::fisBilgileriKaydet(QString durum, qint64 kalemAktarimiYapilacak)
{
    co_return co_await m_sevk.setLogoStokFisOnay(tur, fisRef(), durum, fis.value(L("GENEXP1")).toString(),
        fis.value(L("GENEXP2")).toString(), fis.value(L("GENEXP3")).toString(), kalemAktarimiYapilacak);
}

// Compares in two steps: the number of scanned lines with the number of groups, then each group's
// amount. Slip lines A 3, A 5 and B 2 make two groups; scanned lines A 8 and B 1 pass the count,
// and B is reported for its amount.
QString KontrolluOnayStokFisManuelPageState::boslukMesaji() const
{
    // one entry per item and unit of the whole slip, in slip order
    QList<QVariantMap> gruplar;
    for (const QVariantMap &k : tarama.kaynakSatirlari) {
        bool var = false;
        for (const QVariantMap &g : std::as_const(gruplar))
            var = var
                || (tamsayi(g.value(L("STOCKREF")), -2) == tamsayi(k.value(L("STOCKREF")), -2)
                    && tamsayi(g.value(L("UOMREF")), -2) == tamsayi(k.value(L("UOMREF")), -2));
        if (!var)
            gruplar << k;
    }
    // An extra scanned item shows up through this count alone, as the loop below walks just the
    // slip's groups. An item scanned into two separate lines also breaks the count, even if its
    // sum is right.
    QString mesaj = tarama.taranan.DETAYLAR.size() == gruplar.size() ? QString() : Static::getLangData(L("*Satır kalemleri uyuşmuyor")) + L(" \r\n");
    for (const QVariantMap &g : std::as_const(gruplar)) {
        const qint64 stok = tamsayi(g.value(L("STOCKREF")), -2);
        const qint64 birim = tamsayi(g.value(L("UOMREF")), -2);
        bool var = false;
        for (const M_ORDER_LINE &s : tarama.taranan.DETAYLAR)
            var = var || (s.tamsayi(L("STOCKREF")).value_or(-1) == stok && s.tamsayi(L("UOMREF")).value_or(-1) == birim);
        const QString ad = g.value(L("IS_DEFINITION")).toString();
        if (!var)
            mesaj += L("-") + Static::getLangData(L("%1 ürünü kontrol listesinde bulunamadı.")).arg(ad) + L(" \r\n");
        else if (std::abs(fisMiktari(stok, birim) - tarananMiktar(stok, birim)) >= pay)
            mesaj += L("-") + Static::getLangData(L("%1 ürün miktarı kontrol listesindeki miktarla uyuşmuyor.")).arg(ad)
                + L(" \r\n");
    }
    return mesaj;
}

QCoro::Task<bool> KontrolluOnayStokFisManuelPageState::onaylaBoslukKontrol()
{
    const QString mesaj = boslukMesaji();
    if (mesaj.isEmpty())
        co_return true;
    co_await m_dialogs.showAlert(baglam, Static::getLangData(L("Uyarı")), mesaj, false);
    co_return false;
}

// The send is handed over as a function, so taramaliFis decides whether it starts; a read-only
// slip does not get that far.
QCoro::Task<void> KontrolluOnayStokFisManuelPageState::kaydet()
{
    if (sadeceOku)
        co_return;
    KwKaydetEylemi::Is is = [this] { return gonder(); };
    co_await taramaliFis.gonder(std::move(is));
}

// The order matters: wait for open adds, check, ask, save, clear, close. Each wait is followed by
// a test that the object still exists.
QCoro::Task<void> KontrolluOnayStokFisManuelPageState::gonder()
{
    QPointer<KontrolluOnayStokFisManuelPageState> ben(this);
    // a scan still on its way would be left out of the check
    co_await tarama.eklemelerBitsin();
    if (!ben)
        co_return;
    const bool gecti = co_await onaylaBoslukKontrol();
    if (!ben || !gecti)
        co_return;
    const bool evet = co_await m_dialogs.showAlert(
        baglam, Static::getLangData(L("uyari")), Static::getLangData(L("islem_tamamlanacaktir")), true);
    if (!ben || !evet)
        co_return;
    const IslemSonucu cevap = co_await fisBilgileriKaydet(L("WEB"), 1);
    if (!ben)
        co_return;
    // On failure the scanned lines are kept and the page stays open, so the save can be tried
    // again.
    if (!cevap.basarili()) {
        KwDialogs::snackBar(Static::getLangData(L("uyari")),
            kwIslemHatasi(Static::getLangData(L("islem_hata")), cevap), 4000);
        co_return;
    }
    KwDialogs::snackBar(Static::getLangData(L("bilgi")), Static::getLangData(L("islem_basariyla_tamamlandi")),
        SevkIslemleriBack::kapanisMesajiMs);
    // The check list is deleted only after the slip was accepted, and before the page closes.
    co_await detayTemizle();
    if (!ben)
        co_return;
    Q_EMIT kapat();
}
