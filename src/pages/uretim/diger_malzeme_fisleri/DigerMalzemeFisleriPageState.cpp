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

M_CLCARD bosCari()
{
    M_CLCARD c;
    c.setDeger(L("LOGICALREF"), qint64(-1));
    return c;
}

QList<QVariantMap> secilenler(const QVariant &sonuc)
{
    QList<QVariantMap> l;
    if (sonuc.typeId() == QMetaType::QVariantMap && !sonuc.toMap().isEmpty())
        l << sonuc.toMap();
    for (const QVariant &v : sonuc.toList())
        if (v.typeId() == QMetaType::QVariantMap)
            l << v.toMap();
    return l;
}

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
    const QVariant b = Yetki()
                           .kayitliBelge()
                           .value(L("YETKI_ROOT"))
                           .toMap()
                           .value(L("AMBAR_YETKI"))
                           .toMap()
                           .value(L("SERI_LOT_ISLEMLERINDE_ON_TANIMLI_DEPO_KULLNILSIN"));
    seriLotDepoBayragi = tamsayi(b, 1);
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
    QTimer::singleShot(0, this, [ben] {
        if (ben)
            ben->fisTuruSec();
    });
}

QCoro::Task<void> DigerMalzemeFisleriPageState::fisTuruSec()
{
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    const QVariantList turler = fisTurleri();
    const int secilen
        = co_await m_dialogs.showRadioAlert(baglam, dil("fis_turu_seciniz"), turler, 0, L("NAME"), L("TRCODE"));
    if (!ben)
        co_return;
    if (secilen <= 0) {
        Q_EMIT kapat();
        co_return;
    }
    for (const QVariant &t : turler) {
        if (tamsayi(t.toMap().value(L("TRCODE")), -1) == secilen) {
            fisTuru = t.toMap();
            fisTuru.insert(L("TRCODE"), qint64(secilen));
        }
    }
    Q_EMIT degisti();
    depoSec();
    detayListele();
    if (m_stokFis->bekleyenFisVar(trCode()))
        bekleyenFisUyarisi();
}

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
    for (const QVariantMap &d : std::as_const(depolar)) {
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
    QString kod;
    if (sonuc.typeId() == QMetaType::QVariantMap)
        kod = sonuc.toMap().value(L("SPECODE")).toString();
    else if (!bos(sonuc))
        kod = sonuc.toString();
    baslik.insert(L("SPECODE"), kod);
    Q_EMIT degisti();
}

QCoro::Task<void> DigerMalzemeFisleriPageState::stokAra(std::optional<QString> aranan)
{
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    const QString metin = aranan.value_or(aramaMetni);
    if (aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool()) {
        co_await seriVaryantAra(metin);
    } else {
        co_await duzAra(metin);
    }
    if (!ben)
        co_return;
    aramaMesgul = false;
    Q_EMIT degisti();
}

QCoro::Task<void> DigerMalzemeFisleriPageState::urunEkle()
{
    if (aramaMesgul)
        co_return;
    aramaMesgul = true;
    co_await stokAra();
}

QCoro::Task<void> DigerMalzemeFisleriPageState::duzAra(QString metin)
{
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    const QList<QVariantMap> bulunan = co_await m_back.stokAra(metin, cari, 3, std::nullopt, false, true);
    if (!ben)
        co_return;
    aramaMetni.clear();
    Q_EMIT aramaOdagi();
    if (bulunan.isEmpty()) {
        KwDialogs::snackBar(dil("bilgi"), dil("urun_bulunamadi"), 2000);
        co_return;
    }
    if (bulunan.size() == 1) {
        const QVariantMap r = bulunan.first();
        QVariantMap kart
            = r.value(L("STOK_KARTI")).typeId() == QMetaType::QVariantMap ? r.value(L("STOK_KARTI")).toMap() : r;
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
    for (const QVariantMap &u : secilenler(sonuc))
        detayEkle(u);
}

QCoro::Task<void> DigerMalzemeFisleriPageState::seriVaryantAra(QString metin)
{
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    const QString depoNr = seriLotDepoBayragi == 1 ? QString::number(kullaniciDeposu()) : L("0");
    KavHttp::Form form { { L("aranan"), metin }, { L("depoNr"), depoNr } };
    const IslemSonucu seriCevap = co_await m_http.httpPost(L("/malzeme/SeriLotAra"), form);
    if (!ben)
        co_return;
    QList<M_SERILOT_BELGE> seriler;
    for (const QVariant &v : seriCevap.SonucJSON.toList())
        if (v.typeId() == QMetaType::QVariantMap)
            seriler << M_SERILOT_BELGE::fromJson(v.toMap());
    BllViewStokKarti view;

    if (seriler.isEmpty()) {
        const IslemSonucu varyantCevap = co_await m_http.httpPost(L("/malzeme/VaryantAra"), form);
        if (!ben)
            co_return;
        QVariantList varyantlar = varyantCevap.SonucJSON.toList();
        if (varyantlar.isEmpty())
            co_return;
        if (varyantlar.size() > 1) {
            const QVariantMap a { { L("satirlar"), varyantlar }, { L("mod"), 0 } };
            const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("BulunanSeriLotVaryantListesiPage"), a);
            if (!ben)
                co_return;
            varyantlar = sonuc.toMap().value(L("VARYANT_LISTESI")).toList();
        }
        for (const QVariant &v : std::as_const(varyantlar)) {
            const QVariantMap vr = v.toMap();
            const QList<QVariantMap> urunler = view.stokGetirIDBazli(tamsayi(vr.value(L("ITEMREF"))));
            if (urunler.isEmpty())
                co_await m_dialogs.showAlert(
                    baglam, dil("uyari"), dil("varyant_bilgisine_ulasildi_urun_bilgisine_ulasilmadi"), false);
            else
                co_await detayEkle(urunler.first(), std::nullopt, vr);
            if (!ben)
                co_return;
        }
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
        const QVariantMap a { { L("mod"), 3 }, { L("satirlar"), l }, { L("varyantIDList"), QVariantList() } };
        const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("SeriLotListePage"), a);
        if (!ben)
            co_return;
        for (const QVariantMap &m : secilenler(sonuc))
            secilen << M_SERILOT_BELGE::fromJson(m);
    }
    for (const M_SERILOT_BELGE &k : std::as_const(secilen)) {
        std::optional<QVariantMap> varyant;
        const qint64 varyantRef = k.tamsayi(L("VARIANTREF")).value_or(0);
        if (varyantRef >= 1) {
            form.insert(L("varyantID"), QString::number(varyantRef));
            form.insert(L("aranan"), QString());
            const IslemSonucu r = co_await m_http.httpPost(L("/malzeme/VaryantAra"), form);
            if (!ben)
                co_return;
            if (r.basarili() && !r.SonucJSON.toList().isEmpty())
                varyant = r.SonucJSON.toList().first().toMap();
        }
        const QList<QVariantMap> urunler
            = view.stokGetirIDBazli(k.tamsayi(L("ITEMREF")).value_or(0), k.tamsayi(L("UOMREF")).value_or(0));
        if (urunler.isEmpty())
            co_await m_dialogs.showAlert(
                baglam, dil("uyari"), dil("seri_lot_bilgisine_ulasildi_urun_bilgisine_ulasilmadi"), false);
        else
            co_await detayEkle(urunler.first(), k, varyant);
        if (!ben)
            co_return;
    }
}

QCoro::Task<void> DigerMalzemeFisleriPageState::barkodOkut()
{
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    const QString kod = co_await Ortak::barcodeScanner();
    if (!ben || kod.isEmpty())
        co_return;
    co_await stokAra(kod);
}

std::optional<M_ITEM_PRICE_LIST> DigerMalzemeFisleriPageState::fiyatKaydi(qint64 kural, const QVariant &maliyet)
{
    const QVariantMap m = maliyet.toMap();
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
    f.setDeger(L("PRICE"), sayi(m.value(L(anahtar)), 0.0));
    f.setDeger(L("INCVAT"), qint64(0));
    f.setDeger(L("CURRENCY"), qint64(0));
    return f;
}

QCoro::Task<void> DigerMalzemeFisleriPageState::detayEkle(
    QVariantMap urun, std::optional<M_SERILOT_BELGE> seriLot, std::optional<QVariantMap> varyant)
{
    QPointer<DigerMalzemeFisleriPageState> ben(this);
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
    if (cevap.kod() != 1 && (etkin == 1 || etkin == 3)) {
        KwDialogs::snackBar(dil("uyari"), dil("islem_hata"), 2000);
        co_return;
    }
    const std::optional<M_ITEM_PRICE_LIST> fiyat = fiyatKaydi(kural, cevap.SonucJSON);
    double miktar = 1.0;
    if (!bos(urun.value(L("AMOUNT"))))
        miktar = sayi(urun.value(L("AMOUNT")), 1.0);
    else if (!bos(urun.value(L("EKLENEN_MIKTAR"))))
        miktar = sayi(urun.value(L("EKLENEN_MIKTAR")), 1.0);
    DetayEkleSecenekleri s;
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

bool DigerMalzemeFisleriPageState::kontrol() const
{
    if (!satirlar.DETAYLAR.isEmpty())
        return true;
    KwDialogs::snackBar(dil("Uyarı"), dil("Lütfen ürün ekleyiniz."), 1000);
    return false;
}

QCoro::Task<void> DigerMalzemeFisleriPageState::stokFisKaydet()
{
    if (m_kaydediliyor)
        co_return;
    // a slip kept after a lost answer goes again as it went, even with no new lines
    const std::shared_ptr<BllStokFis> fis = m_stokFis;
    const bool yalnizBekleyen = satirlar.DETAYLAR.isEmpty() && fis->bekleyenFisVar(trCode());
    if (!yalnizBekleyen && !kontrol())
        co_return;
    m_kaydediliyor = true;
    QPointer<DigerMalzemeFisleriPageState> ben(this);
    co_await detayListele();
    if (!ben)
        co_return;
    const qint64 nr = tamsayi(depo.value(L("NR")), -1);
    bool tamam = false;
    if (yalnizBekleyen && satirlar.DETAYLAR.isEmpty()) {
        tamam = co_await fis->bekleyenFisleriGonder(nr, nr);
    } else {
        StokFisSecenekleri s;
        s.tarih = baslik.value(L("TARIH")).toDateTime();
        s.aciklama = baslik.value(L("ACIKLAMA1")).toString();
        s.aciklama2 = baslik.value(L("ACIKLAMA2")).toString();
        s.fisNo = baslik.value(L("FIS_NO")).toString();
        s.belgeNo = baslik.value(L("BELGE_NO")).toString();
        s.ozelKod = baslik.value(L("SPECODE")).toString();
        // a refused slip goes back to pending lines: the page still shows them and a retry
        // sends them again, and no header is left behind for another slip's request
        s.reddedilirseGeriAl = true;
        tamam = co_await fis->syncStokFisIslemleri(nr, nr, trCode(), satirlar, s);
    }
    if (!ben)
        co_return;
    m_kaydediliyor = false;
    if (tamam) {
        KwDialogs::snackBar(dil("Bilgi"), dil("İşlem başarılı."), 1000);
        Q_EMIT kapat();
        co_return;
    }
    if (fis->sonCevap().reddedildi())
        KwDialogs::snackBar(dil("Uyarı"), dil("Bir hata oluştu."), 1000);
    else
        bekleyenFisUyarisi();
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
