#include "PerakendePageState.h"

#include "BaglantiAcici.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"
#include "KavDeger.h"
#include "KavJson.h"
#include "KurulumAyarlari.h"
#include "M_ARA_SATIS.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QColor>
#include <QDateTime>
#include <QDebug>
#include <QUrl>
#include <QWebSocket>
#include <algorithm>

namespace {

QString L(const char *s)
{
    return QString::fromUtf8(s);
}

using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

bool ayarAcik(const QVariantMap &ayarlar, const char *ad)
{
    const QVariant v = ayarlar.value(L(ad));
    if (v.typeId() == QMetaType::QString)
        return v.toString() == L("true") || v.toString() == L("1");
    return v.toBool();
}

QString dil(const char *anahtar)
{
    return Static::getLangData(L(anahtar));
}

constexpr qint64 kTrCode = 7;
constexpr qint64 kMType = 2;

} // namespace

PerakendePageState::PerakendePageState(QObject *parent)
    : QObject(parent)
    , secilenCari(std::make_shared<M_CLCARD>())
    , onTanimliCari(std::make_shared<M_CLCARD>())
    , aktifAraSatis { { L("PK_ID"), qint64(-1) } }
    , satisElemani { { L("LOGICALREF"), qint64(1) }, { L("DEFINITION_"), L("KASA") } }
    , odemePlani { { L("LOGICALREF"), qint64(-1) }, { L("DEFINITION_"), L("Ödeme Planı") } }
    , faturaTuru(FaturaFisIslemleriBack::faturaTuru(-1))
    , secilenKategori { { L("ID"), qint64(-1) }, { L("ADI"), L("Tümü") } }
    , teraziOkumasi { { L("VAL"), 0.0 }, { L("SABIT"), L("true") } }
{
    secilenCari->setDeger(L("LOGICALREF"), qint64(-1));
    onTanimliCari->setDeger(L("LOGICALREF"), qint64(-1));
    aramaParametreleri = m_localStorage.getAramaParametreleri();
    seriLotOnTanimliDepo = tamsayi(Yetki()
                                       .kayitliBelge()
                                       .value(L("YETKI_ROOT"))
                                       .toMap()
                                       .value(L("AMBAR_YETKI"))
                                       .toMap()
                                       .value(L("SERI_LOT_ISLEMLERINDE_ON_TANIMLI_DEPO_KULLNILSIN")),
        1);
    focusTimer.setInterval(2000);
    connect(&focusTimer, &QTimer::timeout, this, [this] { Q_EMIT odakIste(!isModalOpen); });
}

PerakendePageState::~PerakendePageState() = default;

void PerakendePageState::yenile()
{
    Q_EMIT degisti();
}

qint64 PerakendePageState::aktifAraSatisId() const
{
    return tamsayi(aktifAraSatis.value(L("PK_ID")), -1);
}

qint64 PerakendePageState::varsayilanCariRef() const
{
    return onTanimliCari->tamsayi(L("LOGICALREF")).value_or(-1);
}

bool PerakendePageState::cariSecili() const
{
    return secilenCari->tamsayi(L("LOGICALREF")).value_or(-1) != varsayilanCariRef();
}

void PerakendePageState::kapan()
{
    if (m_kapandi)
        return;
    m_kapandi = true;
    focusControll(TimerBaslatKapat::timerKapat);
    Q_EMIT kapat(QVariant());
}

// ---- opening and closing --------------------------------------------------------------

void PerakendePageState::initState()
{
    try {
        m_webSocket.wsConnectMusteriEkrani();
        if (QWebSocket *k = yazarkasaKanali()) {
            k->close();
            yazarkasaKanali() = nullptr;
        }
    } catch (const std::exception &e) {
        qWarning() << "Perakende açılışı:" << e.what();
        return;
    }
    init();
}

QCoro::Task<void> PerakendePageState::init()
{
    QPointer<PerakendePageState> ben(this);
    try {
        const QVariantMap personel = m_localStorage.storagePersonelGetirMapped();
        satisElemani.insert(L("LOGICALREF"), tamsayi(personel.value(L("SLSMAN_REF"))));
        satisElemani.insert(L("DEFINITION_"), personel.value(L("CLIENT_NAME")).toString());

        const std::optional<M_CLCARD> varsayilan = m_cariKart.onTanimliCariGetir();
        if (!varsayilan) {
            co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("on_tanimli_cari_3"), false);
            if (ben)
                kapan();
            co_return;
        }
        if (!ben)
            co_return;
        *onTanimliCari = *varsayilan;
        onTanimliCari->setDeger(L("ACCEPTEINV"), qint64(-1));
        if (secilenCari->tamsayi(L("LOGICALREF")).value_or(-1) < 1)
            secilenCari = onTanimliCari;

        co_await araSatisListesiAyarla(false, true);
        if (!ben)
            co_return;

        if (urunAlaniGenisligi) {
            if (const std::optional<double> w = urunAlaniGenisligi()) {
                urunKutusuGenislik = kutuGenisligi(*w);
                dovizKurlari.clear();
                for (const QVariant &v : std::as_const(Static::dovizListesi())) {
                    const QVariantMap d = v.toMap();
                    if (tamsayi(d.value(L("Aktif"))) == 1 && tamsayi(d.value(L("DovizTipi"))) != firmaYerelDovizTuru())
                        dovizKurlari << d;
                }
                yenile();
            }
        }

        co_await m_perakendeBack.tempListKontrol(baglam, onTanimliCari->metin(L("SPECODE")));
        if (!ben)
            co_return;
        co_await stokListesiMetod(true, false, QString());
        if (!ben)
            co_return;
        bankaHesapListesi = co_await m_back.bankaHesaplari();
        if (!ben)
            co_return;
        sabitler = co_await m_sabit.sabitleriGetir();
        if (!ben)
            co_return;
        const QList<QVariantMap> elemanlar
            = m_slsman.getAll({ { L("LOGICALREF"), tamsayi(personel.value(L("SLSMAN_REF"))) } });
        if (!elemanlar.isEmpty())
            satisElemani = elemanlar.first();

        isModalOpen = false;
        focusControll(TimerBaslatKapat::timerBaslat);

        if (tamsayi(Static::ayarlarJsonSistem().value(L("SATIS_ELEMANI_SECIM_TURU")), 1) == 2) {
            co_await satisElemaniSec();
            if (!ben || m_kapandi)
                co_return;
        }
        co_await teraziIslemleri();
        if (!ben)
            co_return;
        aramaParametreleri = m_localStorage.getAramaParametreleri();
        co_await faturaTuruDegistir(false, true);
        if (!ben)
            co_return;
        yenile();
    } catch (const std::exception &e) {
        // A failed step leaves what the earlier ones set up.
        qWarning() << "Perakende başlangıcı:" << e.what();
    }
}

QCoro::Task<void> PerakendePageState::satisElemaniSec()
{
    QPointer<PerakendePageState> ben(this);
    const std::optional<QVariantMap> secilen = co_await m_perakendeBack.satisElemaniModal(baglam);
    if (!ben || !secilen)
        co_return;
    isModalOpen = true;
    if (ayarAcik(Static::ayarlarJsonSistem(), "PERAKENDE_YETKI_PENCERESI")) {
        QString sifre = co_await m_dialogs.sifreSor(baglam, dil("Lütfen şifre giriniz."), QString());
        if (!ben)
            co_return;
        const bool eslesti
            = !m_kullanici.satisElemaniKullanicilari(tamsayi(secilen->value(L("LOGICALREF"))), sifre).isEmpty();
        sifre.fill(QLatin1Char(' '));
        sifre.clear();
        if (!eslesti) {
            kapan();
            co_return;
        }
    }
    satisElemani = *secilen;
    isModalOpen = false;
}

void PerakendePageState::dispose()
{
    focusControll(TimerBaslatKapat::timerKapat);
    m_localStorage.setAramaParametreleri(aramaParametreleri);
}

QCoro::Task<void> PerakendePageState::teraziIslemleri()
{
    try {
        co_await m_webSocket.wsConnectTerazi();
    } catch (const std::exception &e) {
        qWarning() << "Terazi bağlantısı:" << e.what();
    }
    if (QWebSocket *k = teraziKanali()) {
        teraziAktif = true;
        connect(k, &QWebSocket::textMessageReceived, this, &PerakendePageState::teraziMesaji, Qt::UniqueConnection);
    }
}

std::optional<std::pair<double, QString>> PerakendePageState::teraziMesajiCoz(const QString &mesaj)
{
    const QStringList parcalar = mesaj.split(L("|||"));
    if (parcalar.size() < 2)
        return std::nullopt;
    QString agirlik = parcalar.at(0);
    agirlik.replace(QLatin1Char(','), QLatin1Char('.'));
    return std::make_pair(Ortak::inputFormatMoney(agirlik), parcalar.at(1));
}

void PerakendePageState::teraziMesaji(const QString &mesaj)
{
    const auto okuma = teraziMesajiCoz(mesaj);
    if (!okuma)
        return;
    teraziAgirligi = okuma->first;
    teraziOkumasi.insert(L("VAL"), okuma->first);
    teraziOkumasi.insert(L("SABIT"), okuma->second);
    Q_EMIT teraziDegisti(teraziAgirligi);
}

void PerakendePageState::focusControll(TimerBaslatKapat islem)
{
    if (islem == TimerBaslatKapat::timerKapat) {
        focusTimer.stop();
        return;
    }
    Q_EMIT odakIste(true);
    focusTimer.start();
}

// ---- title and tiles ------------------------------------------------------------------

QString PerakendePageState::baslik() const
{
    QString s = QString::number(aktifAraSatisId()) + L(" - ") + satisElemani.value(L("DEFINITION_")).toString()
        + L("   |  ") + m_localStorage.getLocalStorage(L("PerakendeTempTarihi")) + L(" ");
    if (sonFisTutari > 0)
        s += L("| SFT :  ") + Ortak::formatMoney(sonFisTutari);
    return s;
}

QString PerakendePageState::altBaslik() const
{
    return onTanimliCari->metin(L("DEFINITION_"));
}

double PerakendePageState::kutuGenisligi(double alanGenisligi)
{
    const int n = std::max(1, int(alanGenisligi / 130));
    return double(int(alanGenisligi / n));
}

double PerakendePageState::fiyatHesapla(const QVariantMap &satir)
{
    const double p = sayi(satir.value(L("PRICE")));
    if (sayi(satir.value(L("INCVAT")), 1) == 1)
        return p;
    const double v = sayi(satir.value(L("VAT")), 20);
    return p + p * v / 100;
}

QVariantMap PerakendePageState::anaSatir(const QVariantMap &grup)
{
    const QVariantList d = grup.value(L("DETAYLAR")).toList();
    QVariantMap r;
    for (const QVariant &v : d)
        if (tamsayi(v.toMap().value(L("MAINUNIT"))) == 1) {
            r = v.toMap();
            break;
        }
    if (r.isEmpty() && !d.isEmpty())
        r = d.first().toMap();
    if (PerakendeBack::onlineStok() && r.value(L("FIYAT_OBJ")).typeId() == QMetaType::QVariantMap) {
        const QVariantMap f = r.value(L("FIYAT_OBJ")).toMap();
        r.insert(L("PRICE"), f.value(L("PRICE")));
        r.insert(L("PRICE_CURRTYP"), f.value(L("CURRENCY")));
        r.insert(L("INCVAT"), f.value(L("INCVAT")));
    }
    return r;
}

bool PerakendePageState::aramaTemizlensin() const
{
    const QVariant v = aramaParametreleri.value(L("URUN_SECILINCE_ARAMA_TEMIZLENSIN"));
    return bos(v) || v.toBool();
}

QCoro::Task<void> PerakendePageState::urunKutusuSecildi(int sira)
{
    if (sira < 0 || sira >= urunListesi.size())
        co_return;
    QPointer<PerakendePageState> ben(this);
    const QVariantMap grup = urunListesi.at(sira);
    if (grup.value(L("DETAYLAR")).toList().size() >= 2) {
        urunListesi[sira].insert(L("SECILI"), true);
        yenile();
        co_return;
    }
    isModalOpen = true;
    co_await siparisDetayEkle(anaSatir(grup), std::nullopt, std::nullopt, std::nullopt, aramaTemizlensin());
    if (ben)
        isModalOpen = false;
}

QCoro::Task<void> PerakendePageState::birimSecildi(int sira, int birim)
{
    if (sira < 0 || sira >= urunListesi.size())
        co_return;
    const QVariantList d = urunListesi.at(sira).value(L("DETAYLAR")).toList();
    if (birim < 0 || birim >= d.size())
        co_return;
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    urunListesi[sira].insert(L("SECILI"), false);
    co_await siparisDetayEkle(d.at(birim).toMap(), std::nullopt, std::nullopt, std::nullopt, aramaTemizlensin());
    if (ben)
        isModalOpen = false;
}

void PerakendePageState::birimSecimIptal(int sira)
{
    if (sira >= 0 && sira < urunListesi.size()) {
        urunListesi[sira].insert(L("SECILI"), false);
        yenile();
    }
}

// ---- keys -----------------------------------------------------------------------------

bool PerakendePageState::tusKabul(int tus) const
{
    const bool fTusu = tus >= Qt::Key_F1 && tus <= Qt::Key_F11;
    return kayitYapilabilir && !isModalOpen && (fTusu || tus == Qt::Key_Delete);
}

QCoro::Task<void> PerakendePageState::tusBasildi(int tus)
{
    if (!tusKabul(tus))
        co_return;
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    if (islemHazir)
        co_await komutCalistir(tus);
    if (ben)
        isModalOpen = false;
}

QCoro::Task<void> PerakendePageState::komutCalistir(int tus)
{
    switch (tus) {
    case Qt::Key_F1:
        co_await kaydet(std::nullopt, 1, std::nullopt);
        break;
    case Qt::Key_F2:
        co_await krediKarti();
        break;
    case Qt::Key_F3:
        co_await cariSecModal();
        break;
    case Qt::Key_F4:
        co_await detayliOdemeModal();
        break;
    case Qt::Key_F5:
        co_await odemeplanModal();
        break;
    case Qt::Key_F6:
        co_await araSatis();
        break;
    case Qt::Key_F7:
        co_await gecmisFislerModal();
        break;
    case Qt::Key_F8:
        co_await kampanyaUygula();
        break;
    case Qt::Key_F9:
        co_await maliyet();
        break;
    case Qt::Key_F10:
        co_await detaylariSil();
        break;
    case Qt::Key_F11:
        co_await yazdirmaKisayol();
        break;
    case Qt::Key_Delete:
        if (!satisDetaylari.DETAYLAR.isEmpty())
            co_await detaySil(satisDetaylari.DETAYLAR.first().tamsayi(L("PK_ID")).value_or(-1));
        break;
    default:
        break;
    }
}

QCoro::Task<void> PerakendePageState::krediKarti()
{
    if (bankaHesapListesi.isEmpty()) {
        co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("uyari_banka_hesabi"), false);
        co_return;
    }
    if (bankaHesapListesi.size() == 1) {
        co_await kaydet(bankaHesapListesi.first(), 1, std::nullopt);
        co_return;
    }
    co_await bankaHesaplariModal();
}

// ---- line entry -----------------------------------------------------------------------

QCoro::Task<void> PerakendePageState::stokListesiMetod(
    bool hizliSatis, bool tekSonuc, QString metin, std::optional<QList<qint64>> urunIdList)
{
    QPointer<PerakendePageState> ben(this);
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
        urunListesi = gruplar;
    } else if (!aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool()) {
        m_ortakNative.sesCal(L("barkod-hata.mp3"));
        const QVariantMap &sistem = Static::ayarlarJsonSistem();
        const bool kisitli = ayarAcik(sistem, "ARAMA_PARAMETRELERINI_KISITLA");
        const QVariant ekle
            = sistem.value(L("ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR")).toMap().value(L("BULUNAMAZSA_URUN_EKLE"));
        aramaMetni.clear();
        yenile();
        if (kisitli && !(ekle.typeId() == QMetaType::Bool && ekle.toBool())) {
            co_await m_dialogs.showAlert(baglam, dil("Uyarı"), dil("Ürün bulunamadı!"), false);
            if (!ben)
                co_return;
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

QCoro::Task<void> PerakendePageState::seriVaryantAra(QString metin, std::optional<double> miktar)
{
    QPointer<PerakendePageState> ben(this);
    const QVariant depo = m_localStorage.storagePersonelGetirMapped().value(L("WAREHOUSE_REF"));
    QString depoNr = L("0");
    if (seriLotOnTanimliDepo == 1 && !bos(depo))
        depoNr = depo.toString();
    isModalOpen = true;
    const std::optional<SeriVaryantBulgusu> bulgu
        = co_await m_viewStokKarti.seriVaryantBul(metin, depoNr, baglam, [] { return servisVersiyonu().isEmpty(); });
    if (!ben)
        co_return;
    if (bulgu && bulgu->seriLotBulundu && servisVersiyonu().isEmpty()) {
        co_await m_dialogs.showAlert(
            baglam, dil("Hata"), dil("Bu işlem için servis versiyonunuzun güncel olması gerekmektedir"), false);
    } else if (bulgu && bulgu->seriLotBulundu) {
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
    } else if (bulgu) {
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

QCoro::Task<void> PerakendePageState::siparisDetayEkle(QVariantMap urunSatiri, std::optional<double> verilenMiktar,
    std::optional<M_SERILOT_BELGE> seriLot, std::optional<QVariantMap> varyant, bool aramaTemizle,
    PerakendeSatirSecenekleri s)
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    auto bitir = [this]() {
        isModalOpen = false;
        Q_EMIT odakIste(true);
    };
    QVariantMap urun = urunSatiri;
    double miktar = verilenMiktar.value_or(1);
    const QString b2c = urun.value(L("B2CCODE")).toString();
    if (teraziAktif && (b2c == L("2") || b2c == L("3"))) {
        if (sayi(teraziOkumasi.value(L("VAL"))) > 0) {
            miktar = sayi(teraziOkumasi.value(L("VAL")));
        } else {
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
        auto oku = [&](const char *satirAdi, const char *objeAdi) -> QVariant {
            const QVariant v = urun.value(L(satirAdi));
            return bos(v) ? fo.value(L(objeAdi)) : v;
        };
        fiyat.setDeger(L("PRICE"), sayi(oku("PRICE", "PRICE")));
        fiyat.setDeger(L("INCVAT"), tamsayi(oku("INCVAT", "INCVAT")));
        fiyat.setDeger(L("CURRENCY"), oku("PRICE_CURRTYP", "CURRENCY"));
        fiyat.setDeger(L("PRICE_TRY"), oku("PRICE_TRY", "PRICE_TRY"));
        if (fiyat.ondalik(L("PRICE")).value_or(0) <= 0) {
            fiyat = co_await m_stokFiyat.stokFiyatGetir(*secilenCari, tamsayi(urun.value(L("LOGICALREF"))), 2,
                tamsayi(urun.value(L("UNITLINEREF"))), std::nullopt, std::nullopt,
                tamsayi(odemePlani.value(L("LOGICALREF")), -1));
            if (!ben)
                co_return;
        }
    }
    if (fiyat.ondalik(L("PRICE")).value_or(0) <= 0
        && !FaturaFisIslemleriPageState::yetkiVar("BELGE_YETKI", "FIYATI_OLMAYAN_URUNLERI_LISTEYE_EKLEYEBILSIN")) {
        co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("uyari_fiyat_bulunamadi"), false);
        if (ben)
            bitir();
        co_return;
    }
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
    try {
        sonuc = co_await m_back.detayEkle(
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
    co_await detayListele(false);
    if (ben)
        bitir();
}

QCoro::Task<void> PerakendePageState::detayListele(bool cariSifirla)
{
    QPointer<PerakendePageState> ben(this);
    const qint64 id = aktifAraSatisId();
    LINE_DETAILS l = co_await m_back.detayListele(*onTanimliCari, kTrCode, id);
    if (!ben)
        co_return;
    QList<QVariantMap> kayit = m_araSatis.getAll({ { L("PK_ID"), id } }, 1);
    if (!kayit.isEmpty()) {
        QVariantList satirlar;
        for (const M_ORDER_LINE &s : std::as_const(l.DETAYLAR))
            satirlar << s.toJson();
        QVariantMap r = kayit.first();
        r.insert(L("DETAYLAR_JSON"), QString::fromUtf8(KavJson::yaz(satirlar)));
        r.insert(L("GENEL_TOPLAM"), l.GENEL_TOPLAM);
        m_araSatis.insertOrUpdate(r);
        for (QVariantMap &a : araSatisListesi)
            if (tamsayi(a.value(L("PK_ID"))) == id)
                a = r;
    }
    // Newest first; each line's date is read once, not at every comparison.
    const QDateTime simdi = QDateTime::currentDateTime();
    QList<std::pair<QDateTime, int>> sira;
    sira.reserve(l.DETAYLAR.size());
    for (int i = 0; i < l.DETAYLAR.size(); ++i) {
        const QDateTime t = l.DETAYLAR.at(i).deger(L("DATE_")).toDateTime();
        sira.append({ t.isValid() ? t : simdi, i });
    }
    std::stable_sort(sira.begin(), sira.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<M_ORDER_LINE> sirali;
    sirali.reserve(sira.size());
    for (const auto &[t, i] : std::as_const(sira))
        sirali.append(l.DETAYLAR.at(i));
    l.DETAYLAR = sirali;
    satisDetaylari = l;
    musteriEkraniSend();
    if (cariSifirla) {
        co_await cariTemizle();
        if (!ben)
            co_return;
    }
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
    islemHazir = true;
    isModalOpen = false;
}

QCoro::Task<void> PerakendePageState::detaylariSil(bool soruSorma)
{
    QPointer<PerakendePageState> ben(this);
    islemHazir = false;
    isModalOpen = true;
    if (!soruSorma) {
        const bool evet = co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("detaylar_silinecektir"), true);
        if (!ben)
            co_return;
        if (!evet) {
            islemHazir = true;
            isModalOpen = false;
            co_return;
        }
    }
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
    if (cevap.typeId() == QMetaType::QVariantMap && !cevap.toMap().isEmpty()) {
        co_await m_back.detayGuncelle(cevap.toMap(), kMType, iadeModu, kTrCode);
        co_await detayListele(false);
        if (!ben)
            co_return;
    }
    isModalOpen = false;
}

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
    aramaMetni.clear();
    co_await detayListele(false);
}

void PerakendePageState::aramaDegisti(const QString &metin)
{
    aramaMetni = metin;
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
        co_await detayListele(false);
        if (!ben)
            co_return;
    }
    islemHazir = true;
    isModalOpen = false;
}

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
    const QVariantMap a { { L("urunAdi"), satir.metin(L("STOCK_NAME")) },
        { L("stokId"), satir.tamsayi(L("STOCKREF")).value_or(0) },
        { L("cariId"), secilenCari->tamsayi(L("LOGICALREF")).value_or(-1) } };
    co_await SayfaKayitlari::modalAc(baglam, L("StokFiyatListesiPage"), a);
    if (ben)
        isModalOpen = false;
}

QCoro::Task<void> PerakendePageState::kategoriSec(QVariantMap kategori, std::optional<QList<qint64>> urunler)
{
    secilenKategori = kategori;
    co_await stokListesiMetod(false, false, QString(), urunler);
}

// ---- quick-sale list ------------------------------------------------------------------

QCoro::Task<void> PerakendePageState::tempStokListeOlustur()
{
    QPointer<PerakendePageState> ben(this);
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
    co_await SayfaKayitlari::modalAc(baglam, L("TempStokListesiPage"), a, true);
    if (ben)
        isModalOpen = false;
}

// ---- parked sales ---------------------------------------------------------------------

void PerakendePageState::araSatisOku()
{
    araSatisListesi = m_araSatis.getAll();
}

QCoro::Task<void> PerakendePageState::araSatisListesiAyarla(bool cariSifirla, bool ilkiniAl)
{
    QPointer<PerakendePageState> ben(this);
    const QList<QVariantMap> satirlar = m_araSatis.getAll();
    if (!satirlar.isEmpty()) {
        araSatisListesi = satirlar;
        if (ilkiniAl) {
            aktifAraSatis = satirlar.first();
            const qint64 cariId = tamsayi(aktifAraSatis.value(L("CARI_ID")), -1);
            const qint64 ref = cariId > 0 ? cariId : varsayilanCariRef();
            const M_CLCARD kart = m_cariKart.cariKartGetirID(ref);
            if (kart.tamsayi(L("LOGICALREF")).value_or(-1) == ref)
                secilenCari = std::make_shared<M_CLCARD>(kart);
        }
    } else {
        yeniAraSatis();
    }
    co_await detayListele(cariSifirla);
}

void PerakendePageState::yeniAraSatis()
{
    QVariantMap r = M_ARA_SATIS().toJson();
    r.remove(L("PK_ID"));
    r.insert(L("CARI_ID"), varsayilanCariRef());
    r.insert(L("DETAYLAR_JSON"), L("[]"));
    r.insert(L("GENEL_TOPLAM"), 0.0);
    const std::optional<qint64> id = m_araSatis.insertOrUpdate(r, true);
    r.insert(L("PK_ID"), id.value_or(-1));
    araSatisOku();
    aktifAraSatis = r;
    for (const QVariantMap &a : std::as_const(araSatisListesi))
        if (tamsayi(a.value(L("PK_ID"))) == id.value_or(-1))
            aktifAraSatis = a;
}

QCoro::Task<void> PerakendePageState::araSatis()
{
    QPointer<PerakendePageState> ben(this);
    islemHazir = false;
    isModalOpen = true;
    if (!satisDetaylari.DETAYLAR.isEmpty()) {
        yeniAraSatis();
        co_await detayListele(true);
        if (!ben)
            co_return;
    }
    islemHazir = true;
    isModalOpen = false;
}

QCoro::Task<void> PerakendePageState::araSatisSec(QVariantMap satir)
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    aktifAraSatis = satir;
    const qint64 cariId = tamsayi(satir.value(L("CARI_ID")), -1);
    if (cariId == varsayilanCariRef()) {
        secilenCari = onTanimliCari;
    } else {
        const M_CLCARD kart = m_cariKart.cariKartGetirID(cariId);
        if (kart.tamsayi(L("LOGICALREF")).value_or(-1) == cariId && cariId > 0)
            secilenCari = std::make_shared<M_CLCARD>(kart);
        else
            secilenCari = onTanimliCari;
    }
    co_await detayListele(false);
    if (ben)
        isModalOpen = false;
}

QList<QVariantMap> PerakendePageState::araSatisDetaylarAyarla(const QVariantMap &satir)
{
    return M_ARA_SATIS::detaylar(satir);
}

QCoro::Task<void> PerakendePageState::iadeDugmesi()
{
    QPointer<PerakendePageState> ben(this);
    if (iadeModu) {
        iadeModu = false;
        yenile();
        co_return;
    }
    isModalOpen = true;
    const bool evet = co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("iade_islemi_aktif_edilecektir"), true);
    if (!ben)
        co_return;
    isModalOpen = false;
    if (evet) {
        iadeModu = true;
        yenile();
    }
}

QCoro::Task<void> PerakendePageState::iadeSatiriAl(QVariantMap kaynak)
{
    const QList<QVariantMap> urunler = m_viewStokKarti.stokGetirIDBazli(
        tamsayi(kaynak.value(L("STOCKREF")), -1), tamsayi(kaynak.value(L("UOMREF")), -1));
    if (urunler.isEmpty())
        co_return;
    QVariantMap urun = urunler.first();
    const bool promosyon = tamsayi(kaynak.value(L("LINETYPE"))) == 1;
    M_ITEM_PRICE_LIST f;
    f.setDeger(L("PRICE"), promosyon ? QVariant(0.0) : QVariant(sayi(kaynak.value(L("PRICE")))));
    f.setDeger(L("UOMREF"), tamsayi(kaynak.value(L("UOMREF"))));
    const QString aciklama = kaynak.value(L("LINEEXP")).toString();
    QString metin;
    if (!aciklama.isEmpty() && !aciklama.trimmed().contains(L("Isk")))
        metin = aciklama;
    urun.insert(L("SPECODE"), metin);
    const QList<double> isk = FaturaFisIslemleriPageState::iadeIskontolari(kaynak.value(L("INDIRIM_SATIRLARI_JSON")));
    PerakendeSatirSecenekleri s;
    s.kFiyatObje = f;
    s.iskonto1 = isk.at(0);
    s.iskonto2 = isk.at(1);
    s.iskonto3 = isk.at(2);
    s.iskonto4 = isk.at(3);
    s.iskonto5 = isk.at(4);
    s.iskonto6 = isk.at(5);
    s.secilenIade = true;
    s.siteID = promosyon ? 1 : 0;
    s.aciklama = metin;
    const double miktar = bos(kaynak.value(L("AMOUNT"))) ? 1.0 : sayi(kaynak.value(L("AMOUNT")), 1);
    co_await siparisDetayEkle(urun, miktar, std::nullopt, std::nullopt, aramaTemizlensin(), s);
}

QCoro::Task<void> PerakendePageState::iadeSec()
{
    QPointer<PerakendePageState> ben(this);
    bool hata = false;
    bool yukleniyor = false;
    // The lines on screen before the return, when the cashier kept them.
    std::optional<QList<qint64>> tutulan;
    try {
        const QVariantMap a { { L("modul"), qint64(2) }, { L("baslangicSekmesi"), qint64(1) },
            { L("sayfaTipi"), L("tekliSecim") }, { L("tamSayfa"), false },
            { L("musteri"), secilenCari->tamsayi(L("LOGICALREF")).value_or(-1) },
            { L("trKodlari"), QVariantList { qint64(7) } } };
        isModalOpen = true;
        const QVariant secilen = co_await SayfaKayitlari::modalAc(baglam, L("BelgeListesiPage"), a, true);
        if (!ben)
            co_return;
        isModalOpen = false;
        if (secilen.typeId() != QMetaType::QVariantMap || secilen.toMap().isEmpty())
            co_return;
        const QVariantMap satir = secilen.toMap();
        iadeModu = true;
        yenile();
        m_dialogs.showLoading(baglam);
        yukleniyor = true;

        islemHazir = false;
        isModalOpen = true;
        const bool sil = co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("detaylar_silinecektir"), true);
        if (!ben)
            co_return;
        if (sil) {
            const qint64 id = aktifAraSatisId();
            co_await m_back.detaylariSil(-1, varsayilanCariRef(), id);
            m_araSatis.delete_({ { L("PK_ID"), id } });
            co_await araSatisListesiAyarla(false, true);
            if (!ben)
                co_return;
        } else {
            QList<qint64> l;
            for (const M_ORDER_LINE &s : std::as_const(satisDetaylari.DETAYLAR))
                l << s.tamsayi(L("PK_ID")).value_or(-1);
            tutulan = l;
        }
        islemHazir = true;
        isModalOpen = false;

        const qint64 fatura = tamsayi(satir.value(L("INVOICEREF")), -1);
        const QVariant kaynak = co_await m_back.iadeFisDetaylariGetir(QString::number(fatura), L("2"));
        if (!ben)
            co_return;
        // A failed call leaves its error text here, not a document.
        if (kaynak.typeId() != QMetaType::QVariantMap)
            throw std::runtime_error("return source unreadable");
        const QVariant detaylar = kaynak.toMap().value(L("Detaylar"));
        if (!bos(detaylar) && detaylar.typeId() != QMetaType::QVariantList)
            throw std::runtime_error("return lines unreadable");
        for (const QVariant &v : detaylar.toList()) {
            if (v.typeId() != QMetaType::QVariantMap)
                throw std::runtime_error("return line unreadable");
            co_await iadeSatiriAl(v.toMap());
            if (!ben)
                co_return;
        }
    } catch (const std::exception &e) {
        qWarning() << "Perakende iade:" << e.what();
        hata = true;
    }
    if (!ben)
        co_return;
    if (hata) {
        if (tutulan) {
            // Only what the return brought goes: the lines kept by answering no stay.
            for (const M_ORDER_LINE &s : std::as_const(satisDetaylari.DETAYLAR)) {
                const qint64 pk = s.tamsayi(L("PK_ID")).value_or(-1);
                if (!tutulan->contains(pk))
                    co_await m_back.detaySil(pk);
            }
            co_await detayListele(false);
        } else {
            co_await detaylariSil(true);
        }
        if (!ben)
            co_return;
        iadeModu = false;
        islemHazir = true;
        isModalOpen = false;
        if (yukleniyor)
            m_dialogs.closeLoading(baglam);
        KwDialogs::snackBar(dil("Uyarı"), dil("Bir hata ile karşılaşıldı"), 1500, QColor(Qt::red));
        yenile();
        co_return;
    }
    if (yukleniyor)
        m_dialogs.closeLoading(baglam);
    yenile();
}

QCoro::Task<void> PerakendePageState::gecmisFislerModal()
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    islemHazir = false;
    const QVariantMap a { { L("mod"), qint64(1) } };
    co_await SayfaKayitlari::modalAc(baglam, L("BelgeDetayPage"), a, true);
    if (!ben)
        co_return;
    isModalOpen = false;
    islemHazir = true;
}

// ---- customer and invoice type --------------------------------------------------------

QCoro::Task<void> PerakendePageState::cariSecModal()
{
    QPointer<PerakendePageState> ben(this);
    islemHazir = false;
    isModalOpen = true;
    const std::optional<M_CLCARD> secilen = co_await m_cariKart.cariSecModalPerakende();
    if (!ben)
        co_return;
    if (secilen) {
        const bool devam = co_await m_tahsilatOdeme.cariVadeKontrol(secilen->toJson(), kMType, 1);
        if (!ben)
            co_return;
        if (devam) {
            secilenCari = std::make_shared<M_CLCARD>(*secilen);
            faturaTuruDegistir(false);
            QVariantMap r = aktifAraSatis;
            r.insert(L("CARI_ID"), secilenCari->tamsayi(L("LOGICALREF")).value_or(-1));
            m_araSatis.insertOrUpdate(r);
            aktifAraSatis = r;
            araSatisListesiAyarla(false, false);
            const bool guncelle
                = co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("birim_fiyat_guncellenecektir"), true);
            if (!ben)
                co_return;
            if (guncelle) {
                co_await m_back.fiyatGuncelleMethod(baglam, kTrCode, satisDetaylari.DETAYLAR, *secilenCari,
                    tamsayi(odemePlani.value(L("LOGICALREF")), -1), *onTanimliCari, kMType);
                co_await detayListele(false);
                if (!ben)
                    co_return;
            } else {
                yenile();
            }
        }
    }
    islemHazir = true;
}

QCoro::Task<void> PerakendePageState::cariTemizle()
{
    QPointer<PerakendePageState> ben(this);
    secilenCari = onTanimliCari;
    co_await faturaTuruDegistir(false);
    if (!ben)
        co_return;
    QVariantMap r = aktifAraSatis;
    r.insert(L("CARI_ID"), varsayilanCariRef());
    if (tamsayi(r.value(L("PK_ID")), -1) > 0)
        m_araSatis.insertOrUpdate(r);
    aktifAraSatis = r;
    co_await araSatisListesiAyarla(false, false);
}

QCoro::Task<void> PerakendePageState::cariTemizleSor()
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    const bool evet = co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("cari_temizlenecektir"), true);
    if (!ben)
        co_return;
    isModalOpen = false;
    if (evet)
        co_await cariTemizle();
}

QCoro::Task<void> PerakendePageState::faturaTuruDegistir(bool degistir, bool load)
{
    const QVariantMap &sistem = Static::ayarlarJsonSistem();
    if (ayarAcik(sistem, "KAGIT_FATURAYA_IZIN_VERME")) {
        // Paper barred: the paper toggle is off, so each customer gets its e-document type.
        kagitFatura = false;
    } else {
        if (degistir) {
            kagitFatura = !kagitFatura;
            onTanimliCari->setDeger(L("ACCEPTEINV"), qint64(0));
        } else {
            onTanimliCari->setDeger(L("ACCEPTEINV"), qint64(-1));
            kagitFatura = false;
        }
        if (load && secilenCari->tamsayi(L("LOGICALREF")) == onTanimliCari->tamsayi(L("LOGICALREF")))
            kagitFatura = true;
    }
    if (m_kapandi)
        co_return;
    faturaTuru = FaturaFisIslemleriBack::getFaturaTuru(*secilenCari, 3, kagitFatura);
    yenile();
    co_return;
}

QCoro::Task<void> PerakendePageState::cariHesabaAktar()
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    const bool evet = co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("cari_hesaba_aktar"), true);
    if (!ben)
        co_return;
    if (evet)
        co_await kaydet(std::nullopt, 2, std::nullopt);
    if (ben)
        isModalOpen = false;
}

QCoro::Task<void> PerakendePageState::tahsilatAl()
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    const QVariantMap a { { L("cari"), secilenCari->toJson() }, { L("cpType"), qint64(1) }, { L("tutar"), 0.0 },
        { L("fisNo"), QString() }, { L("aciklama"), QString() }, { L("islemTuru"), qint64(0) },
        { L("duzenleme"), qint64(0) }, { L("bordroKaydi"), false } };
    co_await SayfaKayitlari::modalAc(baglam, L("MusteriTahsilatOdemePage"), a);
    if (ben)
        isModalOpen = false;
}

QCoro::Task<void> PerakendePageState::musteriRaporlari()
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    const QVariantMap a { { L("cari"), secilenCari->toJson() } };
    co_await SayfaKayitlari::modalAc(baglam, L("MusteriAnaRaporlarPage"), a);
    if (ben)
        isModalOpen = false;
}

// ---- app bar and line card ------------------------------------------------------------

QCoro::Task<void> PerakendePageState::gunSonuYap()
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    const QString baslik
        = dil("Uyarı") + L("     |     ") + m_localStorage.getGunSonuTarihi().toString(L("dd/MM/yy HH:mm"));
    const bool evet = co_await m_dialogs.showAlert(baglam, baslik, dil("gun_sonu_tarihi_degisecektir"), true);
    if (!ben)
        co_return;
    isModalOpen = false;
    if (evet)
        m_localStorage.setGunSonuTarihi(QDateTime::currentDateTime());
}

bool PerakendePageState::slvGoster() const
{
    const QVariantMap &sistem = Static::ayarlarJsonSistem();
    const QVariantMap alanlar = sistem.value(L("ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR")).toMap();
    return aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool() || ayarAcik(sistem, "ARAMA_PARAMETRELERINI_KISITLA")
        || alanlar.value(L("SERILOT_ARAMA_AKTIFLIK")).toBool() || alanlar.value(L("SERI_VARYANT_ARAMA")).toBool();
}

QCoro::Task<void> PerakendePageState::slvDegistir()
{
    const QVariantMap &sistem = Static::ayarlarJsonSistem();
    const QVariantMap alanlar = sistem.value(L("ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR")).toMap();
    if (ayarAcik(sistem, "ARAMA_PARAMETRELERINI_KISITLA") && alanlar.value(L("SERILOT_ARAMA_AKTIFLIK")).toBool()) {
        aramaParametreleri.insert(L("SERI_VARYANT_ARAMA"), !aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool());
        m_localStorage.setAramaParametreleri(aramaParametreleri);
        yenile();
        co_return;
    }
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    co_await m_dialogs.showAlert(baglam, dil("Bilgi"),
        dil("S.L.V: Seri-lot ve varyant aramasının aktif olduğunu belirtmektedir. Eğer aradığınız ürünü "
            "bulamıyorsanız, bu parametreyi kapatıp tekrar deneyiniz."),
        false);
    if (ben)
        isModalOpen = false;
}

void PerakendePageState::yazdirmaTuruSec(qint64 id)
{
    Static::ayarlarJsonSistem().insert(L("PERAKENDE_VARSAYILAN_ISLEM"), id);
    yenile();
}

qint64 PerakendePageState::yazdirmaTuru()
{
    return tamsayi(Static::ayarlarJsonSistem().value(L("PERAKENDE_VARSAYILAN_ISLEM")), 1);
}

void PerakendePageState::egitimVideolari()
{
    const QString adres = KurulumAyarlari::deger(L("EGITIM_VIDEOLARI_ADRESI"));
    if (!adres.isEmpty())
        BaglantiAcici::aktif().ac(QUrl(adres));
}

// ---- filled in by the save, payment and register work ---------------------------------

QCoro::Task<void> PerakendePageState::hazirDegil(QString komut)
{
    QPointer<PerakendePageState> ben(this);
    Q_EMIT hazirOlmayanIstendi(komut);
    const bool onceki = isModalOpen;
    isModalOpen = true;
    co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("perakende_islem_hazir_degil"), false);
    if (ben)
        isModalOpen = onceki;
}

QCoro::Task<void> PerakendePageState::kaydet(
    std::optional<M_BANK_ACC> bankaHesabi, int tur, std::optional<QVariantList> odemeListesi)
{
    Q_UNUSED(odemeListesi);
    Q_EMIT kaydetIstendi(bankaHesabi ? QVariant(bankaHesabi->toJson()) : QVariant(), tur);
    co_await hazirDegil(L("kaydet"));
}

QCoro::Task<void> PerakendePageState::bankaHesaplariModal()
{
    co_await hazirDegil(L("bankaHesaplariModal"));
}

QCoro::Task<void> PerakendePageState::detayliOdemeModal()
{
    co_await hazirDegil(L("detayliOdemeModal"));
}

QCoro::Task<void> PerakendePageState::odemeplanModal()
{
    co_await hazirDegil(L("odemeplanModal"));
}

QCoro::Task<void> PerakendePageState::maliyet()
{
    co_await hazirDegil(L("maliyet"));
}

QCoro::Task<void> PerakendePageState::yazdirmaKisayol()
{
    co_await hazirDegil(L("yazdirmaKisayol"));
}

QCoro::Task<void> PerakendePageState::yazarkasaIptalIslemleri(int tur)
{
    co_await hazirDegil(L("yazarkasaIptalIslemleri") + QString::number(tur));
}

void PerakendePageState::musteriEkraniSend()
{
    // The customer display gets the lines with the save work.
}

QCoro::Task<void> PerakendePageState::gunSonuRaporu()
{
    co_await hazirDegil(L("gunSonuRaporu"));
}
