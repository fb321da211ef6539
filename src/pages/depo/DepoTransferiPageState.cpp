/*
 * Holds a warehouse transfer while it is entered and carries out its steps: choosing warehouses,
 * finding products, changing lines and sending the slip. Searches run through taramaliFis, which
 * is given ara() and detayEkle() as callbacks. Lines live in a pending set marked by bekleyenSet
 * and the line owner; methods that change them call detayListele() afterwards, and that reloads
 * satirlar and has the page redrawn. Most methods are coroutines, and the page may be closed while
 * they wait, so they hold a QPointer to the state and test it before touching a member again.
 */
#include "DepoTransferiPageState.h"
#include "BekleyenSatirlar.h"

#include "BaseRepository.h"
#include "BllDepo.h"
#include "BllViewStokKarti.h"
#include "KavDeger.h"
#include "KavLocalStorage.h"
#include "KavTarih.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageStateYardimci.h"

#include <QDebug>

using namespace KavDeger;
using FaturaFisYardimci::L;

namespace {

// A task that is already finished, for callbacks that must return something to await when the
// state is gone.
QCoro::Task<void> bosIs()
{
    co_return;
}

QString T(const char *s)
{
    return Static::getLangData(L(s));
}

// A customer with LOGICALREF -1 stands for "none chosen"; kaydedilmemisVar() counts a customer
// from 1 upwards.
M_CLCARD bosCari()
{
    M_CLCARD c;
    c.setDeger(L("LOGICALREF"), qint64(-1));
    return c;
}

} // namespace

// Builds the arguments from a page call's map. A missing or empty warehouse leaves its optional
// unset, which depolariGetir() reads as "use the default" and not as a choice of no warehouse.
DepoTransferiArgumanlari DepoTransferiArgumanlari::haritadan(const QVariantMap &a)
{
    DepoTransferiArgumanlari r;
    for (const QVariant &v : a.value(L("satirlar")).toList())
        r.yuklenecekSatirlar << v.toMap();
    if (!bos(a.value(L("kaynakDepo"))))
        r.kaynakDepo = tamsayi(a.value(L("kaynakDepo")));
    if (!bos(a.value(L("hedefDepo"))))
        r.hedefDepo = tamsayi(a.value(L("hedefDepo")));
    r.fisNo = a.value(L("fisNo")).toString();
    return r;
}

// The owner of the pending lines and the customer of the slip both start as the empty card but are
// separate: cariSec() changes cari alone, so the lines are still found under the same owner after
// a customer is picked.
DepoTransferiPageState::DepoTransferiPageState(DepoTransferiArgumanlari a, QObject *parent)
    : QObject(parent)
    , argumanlar(std::move(a))
    , satirSahibi(bosCari())
    , cari(bosCari())
{
    const QDateTime simdi = QDateTime::currentDateTime();
    baslik = { { L("FIS_NO"), QString() }, { L("BELGE_NO"), QString() }, { L("ACIKLAMA1"), QString() },
        { L("ACIKLAMA2"), QString() }, { L("SPECODE"), QString() }, { L("TARIH"), simdi } };
    const QString an = KavTarih::servisMetni(simdi);
    // Both ends of the history range start at the same moment, the opening of the page, and -1
    // stands for no choice of warehouse.
    filtre = { { L("tarih1"), an }, { L("tarih2"), an }, { L("KAYNAK_DEPO"), L("-1") }, { L("HEDEF_DEPO"), L("-1") } };
    aramaParametreleri = KavLocalStorage().getAramaParametreleri();
    QPointer<DepoTransferiPageState> ben(this);
    // taramaliFis keeps these callbacks, so they hold a guarded pointer and fall back to bosIs().
    // A product found by a scan is added with quantity 1.
    taramaliFis.ara = [ben](QString metin) { return ben ? ben->ara(std::move(metin)) : bosIs(); };
    taramaliFis.ekle = [ben](TaramaliFis::Bulunan b) {
        return ben ? ben->detayEkle(std::move(b.urun), 1.0, std::move(b.seriLot), std::move(b.varyant)) : bosIs();
    };
}

// depolariGetir() comes first and finishes before the rest, since lines added by the next call
// take kaynakDepo as their warehouse. The other three are started without being waited for, so the
// page can be drawn while they run.
void DepoTransferiPageState::initState()
{
    depolariGetir();
    uretimKalemleriniEkle();
    detayListele();
    depoTransferFisleri();
}

void DepoTransferiPageState::depolariGetir()
{
    depolar = { QVariantMap { { L("NR"), qint64(-1) }, { L("NAME"), T("seciniz") } } };
    const QVariantMap personel = KavLocalStorage().personel();
    // An administrator is limited by no warehouse list: with none stored, the authorised
    // list would hold only the own warehouse and leave no target.
    const BllDepo depo;
    const bool yonetici = tamsayi(personel.value(L("AUTH_ID")), 0) == 1;
    for (const QVariantMap &d : yonetici ? depo.getAll() : depo.yetkiliDepolariGetir())
        depolar << d;
    const QVariant kendi = personel.value(L("WAREHOUSE_REF"));
    // A source handed in with the arguments wins over the user's own warehouse, and -1 is left
    // when neither is known.
    kaynakDepo = argumanlar.kaynakDepo.value_or(bos(kendi) ? qint64(-1) : tamsayi(kendi, -1));
    hedefDepo = argumanlar.hedefDepo.value_or(-1);
    // Source and target must never be the same. With own warehouse 3 and a target of 3 handed in,
    // the target falls back to -1 and has to be chosen again.
    if (hedefDepo == kaynakDepo)
        hedefDepo = -1;
    yenile();
}

QVariantList DepoTransferiPageState::hedefDepolari() const
{
    QVariantList l;
    for (const QVariant &v : depolar) {
        const qint64 nr = tamsayi(v.toMap().value(L("NR")), -1);
        // Negative numbers are kept even when they equal the source, so the "choose" row remains
        // while no source is set. With source 2 the list -1, 1, 2, 3 becomes -1, 1, 3.
        if (nr < 0 || nr != kaynakDepo)
            l << v;
    }
    return l;
}

// A new source is always accepted and a clashing target gives way: with target 4, choosing source
// 4 sets the target to -1.
void DepoTransferiPageState::kaynakSec(qint64 nr)
{
    kaynakDepo = nr;
    if (hedefDepo == kaynakDepo)
        hedefDepo = -1;
    yenile();
}

// Here the source wins: choosing it as the target leaves the target unset.
void DepoTransferiPageState::hedefSec(qint64 nr)
{
    hedefDepo = nr >= 0 && nr == kaynakDepo ? -1 : nr;
    yenile();
}

// Tells whether closing the page would lose something typed or chosen. Pending lines do not count,
// and neither do the date and the source warehouse.
bool DepoTransferiPageState::kaydedilmemisVar() const
{
    for (const char *k : { "BELGE_NO", "ACIKLAMA1", "ACIKLAMA2", "SPECODE" })
        if (!baslik.value(L(k)).toString().isEmpty())
            return true;
    const QString fisNo = baslik.value(L("FIS_NO")).toString();
    // a slip number handed in with the lines is no typing of the user's
    if (!fisNo.isEmpty() && fisNo != argumanlar.fisNo)
        return true;
    if (cari.tamsayi(L("LOGICALREF")).value_or(-1) > 0)
        return true;
    // A target counts when it is set and differs from the one handed in. Opened with target 5, the
    // page has nothing unsaved until another warehouse is chosen.
    return hedefDepo >= 0 && hedefDepo != argumanlar.hedefDepo.value_or(-1);
}

// Loads lines handed in by the caller. With none, earlier pending lines are left alone; otherwise
// they are deleted first, and that is waited for, or the deletion could take the new lines with
// it.
QCoro::Task<void> DepoTransferiPageState::uretimKalemleriniEkle()
{
    if (argumanlar.yuklenecekSatirlar.isEmpty())
        co_return;
    QPointer<DepoTransferiPageState> ben(this);
    baslik.insert(L("FIS_NO"), argumanlar.fisNo);
    co_await m_back.detaylariSil(bekleyenSet, satirSahibiRef);
    if (!ben)
        co_return;
    for (const QVariantMap &s : argumanlar.yuklenecekSatirlar) {
        // Renames the caller's fields to those of a product row, for instance ITEMREF to
        // LOGICALREF, so that the normal add can be used. No quantity is passed separately:
        // detayEkle() reads it from AMOUNT.
        const QVariantMap urun { { L("TRACKTYPE"), 0 }, { L("CANCONFIGURE"), 0 }, { L("VAT"), 0.0 },
            { L("LOGICALREF"), s.value(L("ITEMREF")) }, { L("UNITLINEREF"), s.value(L("UOMREF")) },
            { L("UNITSETREF"), s.value(L("USREF")) }, { L("ITEMUNIT_CONVFACT1"), s.value(L("UINFO1")) },
            { L("ITEMUNIT_CONVFACT2"), s.value(L("UINFO2")) }, { L("NAME"), s.value(L("ITEM_NAME")) },
            { L("UNITLINE_NAME"), s.value(L("UNITLINE_NAME")) }, { L("CODE"), s.value(L("ITEM_CODE")) },
            { L("AMOUNT"), s.value(L("AMOUNT")) } };
        co_await detayEkle(urun);
        if (!ben)
            co_return;
    }
}

// Reads the pending lines back and replaces satirlar as a whole. Callers rely on this to see the
// stored result of a change, so lines are not patched in memory.
QCoro::Task<void> DepoTransferiPageState::detayListele()
{
    QPointer<DepoTransferiPageState> ben(this);
    LINE_DETAILS l = co_await m_back.detayListele(satirSahibi, 8, std::nullopt, bekleyenSet);
    if (!ben)
        co_return;
    satirlar = std::move(l);
    yenile();
}

// No argument means the text typed so far, while an empty text passed in is searched as it is.
QCoro::Task<void> DepoTransferiPageState::stokAra(std::optional<QString> aranan)
{
    co_await taramaliFis.tara(aranan.value_or(aramaMetni));
}

// Runs one search under the loading cover, by serial and variant or plainly, depending on the
// search options. Whatever the outcome, the search text is emptied and the field gets the focus
// back for the next scan.
QCoro::Task<void> DepoTransferiPageState::ara(QString metin)
{
    QPointer<DepoTransferiPageState> ben(this);
    taramaliFis.baglam = baglam;
    m_dialogs.showLoading(baglam);
    bool hata = false;
    try {
        if (aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool())
            co_await taramaliFis.seriVaryantAra(metin, QString::number(kaynakDepo), true, true);
        else
            co_await duzAra(metin);
    } catch (const std::exception &e) {
        qWarning() << "Depo transferi araması:" << e.what();
        // The failure is only noted here. The alert waits until the cover is closed and the state
        // is known to be alive.
        hata = true;
    }
    if (!ben)
        co_return;
    aramaMetni.clear();
    m_dialogs.closeLoading(baglam);
    yenile();
    Q_EMIT aramaOdagi();
    if (hata)
        m_dialogs.showAlert(baglam, T("Uyarı"), T("Servis ile bağlantı sağlanamadı"), false);
}

QCoro::Task<void> DepoTransferiPageState::urunSec()
{
    co_await stokAra();
}

QCoro::Task<void> DepoTransferiPageState::barkodOkut()
{
    co_await taramaliFis.barkodOkut();
}

QCoro::Task<void> DepoTransferiPageState::duzAra(QString metin)
{
    QPointer<DepoTransferiPageState> ben(this);
    // Only the scale rule applies here: an empty option map reads no "3*code".
    const AramaMetni a = FaturaFisIslemleriPageState::aramaMetniCoz(metin, QVariantMap());
    // Not waited for: the whole text is searched meanwhile.
    if (a.hataliBarkod)
        m_dialogs.showAlert(baglam, T("Uyarı"), T("Hatalı barkod"), false);
    const bool online = FaturaFisYardimci::ayarAcik(Static::ayarlarJson(), "ONLINE_STOK_ISLEM");
    const QList<QVariantMap> bulunan
        = Ortak::makeModifiableResults(co_await m_back.stokAra(a.metin, satirSahibi, 1, std::nullopt, false, online));
    if (!ben)
        co_return;
    if (bulunan.isEmpty()) {
        KwDialogs::snackBar(T("Bilgi"), T("urun_bulunamadi"), 2000);
        co_return;
    }
    if (bulunan.size() == 1) {
        // A tracked product goes the same way: the line add asks for its serial/lot.
        QVariantMap urun = bulunan.first();
        // A quantity read from the barcode is the one to add. Without one, AMOUNT has to go, or
        // detayEkle() would take the found row's own figure: a row with AMOUNT 40 would add 40
        // where 1 is meant.
        if (a.miktar)
            urun.insert(L("AMOUNT"), *a.miktar);
        else
            urun.remove(L("AMOUNT"));
        co_await detayEkle(urun);
        co_return;
    }
    QVariantList rows;
    for (const QVariantMap &u : bulunan)
        rows << u;
    const QVariantMap secim { { L("cokluUrunSecimi"), true }, { L("onlineArama"), online }, { L("sayfaModu"), 1 },
        { L("belgeTipi"), 1 }, { L("bulunanUrunler"), rows }, { L("haricUrunRefleri"), QVariantList() },
        { L("tumunuSecGoster"), false } };
    // The picker is a page under the loading cover: the cover goes first, or nothing can be picked.
    m_dialogs.closeLoading(baglam);
    const QVariant sonuc = co_await SayfaKayitlari::ac(baglam, L("StokListePage"), secim);
    if (!ben)
        co_return;
    // The chosen products are added one after another, with a wait for each, because an add may
    // have questions of its own to ask.
    for (const QVariantMap &u : SayfaKayitlari::secilenler(sonuc)) {
        co_await detayEkle(u);
        if (!ben)
            co_return;
    }
}

// Adds one product as a pending line and reloads the list. The arguments are taken by value
// because the coroutine goes on after its caller's variables may be gone.
QCoro::Task<void> DepoTransferiPageState::detayEkle(QVariantMap urun, std::optional<double> miktar,
    std::optional<M_SERILOT_BELGE> seriLot, std::optional<QVariantMap> varyantBilgi)
{
    QPointer<DepoTransferiPageState> ben(this);
    // The first quantity found wins: the argument, then AMOUNT, then EKLENEN_MIKTAR, then 1. A row
    // with AMOUNT 2.5 and no argument adds 2.5.
    double adet = 1.0;
    if (miktar)
        adet = *miktar;
    else if (!bos(urun.value(L("AMOUNT"))))
        adet = sayi(urun.value(L("AMOUNT")), 1.0);
    else if (!bos(urun.value(L("EKLENEN_MIKTAR"))))
        adet = sayi(urun.value(L("EKLENEN_MIKTAR")), 1.0);
    DetayEkleSecenekleri s;
    s.siparisID = bekleyenSet;
    s.depoID = kaynakDepo;
    s.varyantBilgisi = varyantBilgi;
    s.seriLotBilgisi = seriLot;
    co_await m_back.detayEkle(baglam, urun, satirSahibi, adet, 25, std::nullopt, 99, 0, 0, 0, s);
    if (!ben)
        co_return;
    co_await detayListele();
}

QCoro::Task<void> DepoTransferiPageState::detayGuncelle(M_ORDER_LINE satir)
{
    QPointer<DepoTransferiPageState> ben(this);
    const QVariantMap a { { L("siparisDetay"), satir.toJson() }, { L("mType"), -99 }, { L("iade"), false },
        { L("specode"), QString() }, { L("tupHareketTurleri"), QVariantList() }, { L("tupHareketTurId"), -1 },
        { L("cari"), QVariant() }, { L("maxMiktar"), -1.0 }, { L("trCode"), 25 } };
    const QVariant sonuc = co_await SayfaKayitlari::ac(baglam, L("FaturaFisKalemDetayPage"), a);
    // Anything but a map means the page was left without a result, and the line stays as it was.
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap)
        co_return;
    co_await m_back.detayGuncelle(sonuc.toMap(), -1, false, 25, kaynakDepo);
    if (!ben)
        co_return;
    co_await detayListele();
}

QCoro::Task<void> DepoTransferiPageState::detaySil(qint64 pkId)
{
    QPointer<DepoTransferiPageState> ben(this);
    co_await m_back.detaySil(pkId, bekleyenSet);
    if (!ben)
        co_return;
    co_await detayListele();
}

QCoro::Task<void> DepoTransferiPageState::detaylariSil()
{
    QPointer<DepoTransferiPageState> ben(this);
    const bool evet = co_await m_dialogs.silmeSor(
        baglam, T("Uyarı"), T("Detaylar silinecektir. Devam etmek istiyor musunuz?"));
    if (!ben || !evet)
        co_return;
    // Reached only after a yes. The deletion goes by the pending owner, and the reload then brings
    // back what is left.
    BekleyenSatirlar::temizle(bekleyenSahibi());
    co_await detayListele();
}

QCoro::Task<void> DepoTransferiPageState::fiyatlariSifirla()
{
    QPointer<DepoTransferiPageState> ben(this);
    const bool evet = co_await m_dialogs.silmeSor(
        baglam, T("Uyarı"), T("Fiyatlar sıfırlanacaktır. Devam etmek istiyor musunuz?"));
    if (!ben || !evet)
        co_return;
    // The condition limits the update to this transfer's pending lines; without it the statement
    // would set the price of every row in M_ORDER_LINE to zero. Its values are bound separately
    // and must be passed together with the text.
    const BekleyenSatirlar::Kosul k = BekleyenSatirlar::kosul(bekleyenSahibi());
    BaseRepository(L("M_ORDER_LINE")).execRawQuery(L("update M_ORDER_LINE set PRICE = 0.0 where ") + k.sql, k.degerler);
    co_await detayListele();
}

QCoro::Task<void> DepoTransferiPageState::urunDetay(M_ORDER_LINE satir)
{
    // A line holds just the reference of its product, so the full card is looked up for the detail
    // page. If none is found, nothing opens.
    const QList<QVariantMap> g = BllViewStokKarti::groupItems(
        BllViewStokKarti().getAll({ { L("LOGICALREF"), satir.tamsayi(L("STOCKREF")).value_or(0) } }));
    if (g.isEmpty())
        co_return;
    const QVariantMap a { { L("urun"), g.first() } };
    co_await SayfaKayitlari::ac(baglam, L("StokDetayPage"), a);
}

QCoro::Task<void> DepoTransferiPageState::cariSec()
{
    QPointer<DepoTransferiPageState> ben(this);
    const QVariantMap a { { L("mod"), 1 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("MusteriListePage"), a);
    // Leaving the list without a choice keeps the customer already on the slip; cariKaldir() is
    // the way to remove one.
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap || sonuc.toMap().isEmpty())
        co_return;
    cari = M_CLCARD::fromJson(sonuc.toMap());
    yenile();
}

void DepoTransferiPageState::cariKaldir()
{
    cari = bosCari();
    yenile();
}

QCoro::Task<void> DepoTransferiPageState::ozelKodSec()
{
    QPointer<DepoTransferiPageState> ben(this);
    const QVariantMap a { { L("tur"), 5 }, { L("varyant"), -1 }, { L("bayrak1"), -1 }, { L("bayrak2"), -1 },
        { L("bayrak3"), -1 }, { L("bayrak4"), -1 }, { L("bayrak5"), -1 }, { L("kodTipi"), -1 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("BelgeKodTanimlariPage"), a);
    if (!ben)
        co_return;
    // The page may answer with a whole record or with the bare code, and both end up as plain text
    // in baslik.
    QString kod;
    if (sonuc.typeId() == QMetaType::QVariantMap)
        kod = sonuc.toMap().value(L("SPECODE")).toString();
    else if (!bos(sonuc))
        kod = sonuc.toString();
    baslik.insert(L("SPECODE"), kod);
    yenile();
}

// A slip can be sent with two different chosen warehouses and at least one line. Numbers from 0
// upwards count as chosen, so warehouse 0 is valid and -1 is not.
bool DepoTransferiPageState::boslukKontrol() const
{
    return kaynakDepo >= 0 && hedefDepo >= 0 && kaynakDepo != hedefDepo && !satirlar.DETAYLAR.isEmpty();
}

QCoro::Task<void> DepoTransferiPageState::kaydet()
{
    if (!boslukKontrol()) {
        KwDialogs::snackBar(T("uyari"), T("lutfen_kaynak_depoyu_ve_hedef_depoyu_kontrol_ediniz"), 2000);
        co_return;
    }
    // The sending is wrapped as a job for taramaliFis and not called directly, since the page ties
    // its save button to the same object's gonderimEylemi().
    KwKaydetEylemi::Is is = [this] { return gonder(); };
    co_await taramaliFis.gonder(std::move(is));
}

// Sends the slip and returns whether that worked. The header and the customer go into the options,
// while satirSahibi and siparisID say which pending lines belong to it.
QCoro::Task<void> DepoTransferiPageState::gonder()
{
    QPointer<DepoTransferiPageState> ben(this);
    DepoTransferSecenekleri s;
    TaramaliFis::basligiYaz(baslik, s);
    s.cariKart = cari;
    s.siparisID = bekleyenSet;
    s.satirSahibi = satirSahibiRef;
    const bool tamam = co_await TaramaliFis::transferGonder(kaynakDepo, hedefDepo, satirlar, s, L("depoTransferi"));
    if (!ben)
        co_return;
    // satirlar still holds the lines from before the sending, so it must be reloaded before the
    // test below can tell whether any are left. After a failure the page stays open with its
    // header and the remaining lines.
    co_await detayListele();
    if (!ben)
        co_return;
    // lines added while the slip's answer was unknown wait for the next slip
    if (tamam && satirlar.DETAYLAR.isEmpty())
        Q_EMIT kapat();
}
