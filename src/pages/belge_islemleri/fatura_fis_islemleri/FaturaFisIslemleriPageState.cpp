#include "FaturaFisIslemleriPageState.h"

#include "BllCariKart.h"
#include "BllDepo.h"
#include "BllSeriLot.h"
#include "KavDeger.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KwTema.h"
#include "M_CURRENCY_TYPE.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QDebug>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <qcoro/qcorosignal.h>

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

// A company setting holding a list of parameter codes, as a list or as JSON text.
QList<qint64> kodlar(const char *ad)
{
    QList<qint64> l;
    const QVariant v = Static::ayarlarJsonSistem().value(L(ad));
    const QVariantList liste = v.typeId() == QMetaType::QVariantList ? v.toList() : KavJson::metindenListe(v);
    for (const QVariant &k : liste)
        l << tamsayi(k, -1);
    return l;
}

// A decimal number as the messages write it: 0 reads 0.0.
QString ondalikMetin(double d)
{
    QString s = QString::number(d, 'f', 6);
    while (s.endsWith(QLatin1Char('0')) && !s.endsWith(L(".0")))
        s.chop(1);
    return s;
}

QVariantMap kullaniciOzelligi()
{
    return Yetki().kayitliBelge().value(L("KULLANICI_OZELLIK")).toMap();
}

} // namespace

FaturaFisIslemleriPageState::FaturaFisIslemleriPageState(M_CLCARD cari, qint64 tip, std::optional<qint64> fis,
    std::optional<qint64> yon, std::optional<qint64> erp, QObject *parent)
    : QObject(parent)
    , cariKarti(std::move(cari))
    , belgeTipi(tip)
    , fisID(fis)
    , islemYonu(yon)
    , erpReferansi(erp)
{
    projeKodlari << QVariantMap { { L("LOGICALREF"), 0 }, { L("NAME"), Static::getLangData(L("Seçiniz")) } };
    belgeSecenekleri = { { L("IADE"), false }, { L("PESIN"), false }, { L("KAGIT_FATURA"), true } };
    const QVariantMap oz = kullaniciOzelligi();
    const qint64 rezerve = tamsayi(oz.value(L("SIPARIS_REZERVE_DURUMU")));
    rezerveBilgisi
        = { { L("DURUM"), rezerve }, { L("TARIH"), QDateTime::currentDateTime() }, { L("ACTIVE"), rezerve == 0 } };
    const qint64 onay = tamsayi(oz.value(L("SIPARIS_ONAY_DURUMU")));
    onayBilgisi = { { L("DURUM"), onay }, { L("ACTIVE"), onay == 0 } };
    faturaTuru = { { L("ID"), -1 }, { L("TEXT"), L("Kağıt fatura") }, { L("PATH"), QString() } };
    aramaParametreleri = m_localStorage.getAramaParametreleri();
    baslikBilgileri = { { L("BELGE_NO"), QString() }, { L("ACIKLAMA1"), QString() }, { L("FIS_NO"), QString() },
        { L("ACIKLAMA2"), QString() }, { L("ACIKLAMA3"), QString() }, { L("OZEL_KOD"), QString() },
        { L("VADE_TARIHI"), QDateTime::currentDateTime() },
        { L("SEVK_ADRESI"), QVariantMap { { L("LOGICALREF"), 0 }, { L("NAME"), QString() } } }, { L("UPDCURR"), 0 },
        { L("UPDTRCURR"), 0 } };
    const QVariant depoKullan = Yetki()
                                    .kayitliBelge()
                                    .value(L("YETKI_ROOT"))
                                    .toMap()
                                    .value(L("AMBAR_YETKI"))
                                    .toMap()
                                    .value(L("SERI_LOT_ISLEMLERINDE_ON_TANIMLI_DEPO_KULLNILSIN"));
    seriLotDepoKullan = tamsayi(depoKullan, 1);
}

void FaturaFisIslemleriPageState::yenile()
{
    Q_EMIT degisti();
}

bool FaturaFisIslemleriPageState::yetkiVar(const char *grup, const char *anahtar)
{
    const QVariant v = Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L(grup)).toMap().value(L(anahtar));
    return tamsayi(v) == 1;
}

bool FaturaFisIslemleriPageState::iade() const
{
    return belgeSecenekleri.value(L("IADE")).toBool();
}

qint64 FaturaFisIslemleriPageState::ptype() const
{
    return islemYonu.value_or(1) == 2 ? 1 : 2;
}

QCoro::Task<void> FaturaFisIslemleriPageState::initState()
{
    // the screen may be closed while a step waits (a revised quotation's header texts)
    QPointer<FaturaFisIslemleriPageState> ben(this);
    siparisID = fisID.value_or(-1);
    belgeYetki = m_yetki.belgeYetkiAyarlari(int(belgeTipi));
    faturaTuruDegistir();
    co_await detayListele();
    if (!ben)
        co_return;
    co_await projeKodlariGetir();
    if (!ben)
        co_return;
    co_await sabitleriGetir();
    if (!ben)
        co_return;
    dovizListesiMetod();
    sevkAdresAyarla();
    kayitliParametreleriGetir();
    co_await fisBaslikBilgileriGetir();
    if (!ben)
        co_return;
    depoListesi = BllDepo().yetkiliDepolariGetir();
    yenile();
}

void FaturaFisIslemleriPageState::dispose()
{
    m_localStorage.setAramaParametreleri(aramaParametreleri);
}

QString FaturaFisIslemleriPageState::titleGetir() const
{
    QString tur;
    switch (belgeTipi) {
    case 1:
        tur = L("Sipariş");
        break;
    case 2:
        tur = L("Fatura");
        break;
    case 4:
        tur = L("Teklif");
        break;
    default:
        tur = L("İrsaliye");
    }
    const QString yon = islemYonu == 1 ? Static::getLangData(L("satis")) : Static::getLangData(L("alis"));
    return Static::getLangData(tur) + L(" (") + yon + L(")");
}

qint64 FaturaFisIslemleriPageState::trCodeGetir() const
{
    const bool alis = islemYonu == 2;
    if (belgeTipi == 1)
        return alis ? 2 : 1;
    if (iade())
        return alis ? 6 : 3;
    return alis ? 1 : 8;
}

QCoro::Task<void> FaturaFisIslemleriPageState::fisBaslikBilgileriGetir()
{
    if (belgeTipi != 4 || !erpReferansi)
        co_return;
    QPointer<FaturaFisIslemleriPageState> ben(this);
    KavHttp::Form form;
    form.insert(L("teklifID"), QString::number(*erpReferansi));
    const IslemSonucu r = co_await m_http.httpPost(L("/Belge/TeklifGetirID"), form);
    if (!ben || !r.basarili() || r.SonucJSON.typeId() != QMetaType::QVariantMap)
        co_return;
    const QVariantMap k = r.SonucJSON.toMap();
    const char *const alanlar[][2] = { { "ACIKLAMA1", "GENEXP1" }, { "ACIKLAMA2", "GENEXP2" },
        { "ACIKLAMA3", "GENEXP3" }, { "OZEL_KOD", "SPECODE" } };
    for (const auto &a : alanlar) {
        const QVariant v = k.value(L(a[1]));
        baslikBilgileri.insert(L(a[0]), bos(v) ? QString() : v.toString());
    }
    yenile();
}

void FaturaFisIslemleriPageState::kayitliParametreleriGetir()
{
    const QString v = m_localStorage.getLocalStorage(L("belgeKdvDahilGorunum"));
    if (v.isEmpty())
        return;
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    if (!ok)
        return;
    kdvDahilGorunum = n;
    yenile();
}

void FaturaFisIslemleriPageState::sevkAdresAyarla()
{
    const QList<QVariantMap> adresler
        = m_sevkAdresleri.getSevkAdresleri(cariKarti.tamsayi(L("LOGICALREF")).value_or(-1));
    for (const QVariantMap &a : adresler) {
        if (tamsayi(a.value(L("DEFAULTFLG"))) == 1) {
            baslikBilgileri.insert(L("SEVK_ADRESI"), a);
            yenile();
            return;
        }
    }
}

void FaturaFisIslemleriPageState::dovizListesiMetod()
{
    dovizListesi.clear();
    const QVariantList &hepsi = Static::dovizListesi();
    for (const QVariant &v : hepsi)
        if (tamsayi(v.toMap().value(L("Aktif"))) == 1)
            dovizListesi << v;
    secilenDoviz.clear();
    const QVariant islemDoviz = Static::ayarlarJsonSistem().value(L("ISLEM_DOVIZ_TURU"));
    bool bulundu = false;
    if (!bos(islemDoviz)) {
        for (const QVariant &v : hepsi) {
            if (tamsayi(v.toMap().value(L("DovizTipi")), -99999) == tamsayi(islemDoviz)) {
                secilenDoviz = v.toMap();
                bulundu = true;
                break;
            }
        }
    }
    if (!bulundu)
        secilenDoviz = Static::yerelParaBirimiDovizObje();
    const qint64 cariDoviz = cariKarti.tamsayi(L("CCURRENCY")).value_or(0);
    if (cariDoviz > 0) {
        for (const QVariant &v : hepsi) {
            if (tamsayi(v.toMap().value(L("DovizTipi")), -99999) == cariDoviz) {
                secilenDoviz = v.toMap();
                break;
            }
        }
    }
    if (secilenDoviz.isEmpty() || bos(secilenDoviz.value(L("DovizTipi")))) {
        M_CURRENCY_TYPE yeni;
        secilenDoviz = yeni.toJson();
        secilenDoviz.insert(L("DovizTipi"), 0);
        secilenDoviz.insert(L("EfektifSatis"), 1.0);
        secilenDoviz.insert(L("DovizSimge"), L("₺"));
    }
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriPageState::sabitleriGetir()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    M_SABIT_MODEL s = co_await m_sabit.sabitleriGetir();
    if (ben)
        sabitler = std::move(s);
}

QCoro::Task<void> FaturaFisIslemleriPageState::projeKodlariGetir()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const M_SABIT_MODEL s = co_await m_sabit.sabitleriGetir();
    if (!ben || s.projeKodlari.isEmpty())
        co_return;
    projeKodlari = projeKodlari.mid(0, 1) + s.projeKodlari;
    yenile();
}

void FaturaFisIslemleriPageState::faturaTuruDegistir()
{
    if (!ayarAcik(Static::ayarlarJsonSistem(), "KAGIT_FATURAYA_IZIN_VERME"))
        belgeSecenekleri.insert(L("KAGIT_FATURA"), !belgeSecenekleri.value(L("KAGIT_FATURA")).toBool());
    faturaTuru = FaturaFisIslemleriBack::getFaturaTuru(
        cariKarti, belgeTipi, belgeSecenekleri.value(L("KAGIT_FATURA")).toBool());
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriPageState::fisNumarasiGetir()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QString no
        = co_await m_belgeNumarasi.belgeNumarasiGetir(belgeTipi, trCodeGetir(), tamsayi(faturaTuru.value(L("ID")), -1));
    if (!ben)
        co_return;
    baslikBilgileri.insert(L("FIS_NO"), no);
    yenile();
}

QList<M_ORDER_LINE> FaturaFisIslemleriPageState::satirlariSirala(QList<M_ORDER_LINE> l)
{
    const QDateTime simdi = QDateTime::currentDateTime();
    auto tarih = [&simdi](const M_ORDER_LINE &s) {
        const QVariant v = s.deger(L("DATE_"));
        if (bos(v))
            return simdi;
        const QDateTime t = v.toDateTime();
        return t.isValid() ? t : simdi;
    };
    std::stable_sort(
        l.begin(), l.end(), [&tarih](const M_ORDER_LINE &a, const M_ORDER_LINE &b) { return tarih(a) > tarih(b); });
    // The gift lines of each item, in list order.
    QHash<qint64, QList<int>> hediyeler;
    for (int i = 0; i < l.size(); ++i)
        if (l.at(i).tamsayi(L("SITEID")) == 1)
            hediyeler[l.at(i).tamsayi(L("STOCKREF")).value_or(0)] << i;
    qint64 sayac = 0;
    for (M_ORDER_LINE &s : l) {
        if (s.tamsayi(L("SITEID")) == 1)
            continue;
        s.setDeger(L("PARENTLNREF"), ++sayac);
        for (int h : hediyeler.value(s.tamsayi(L("STOCKREF")).value_or(0)))
            l[h].setDeger(L("PARENTLNREF"), ++sayac);
    }
    std::stable_sort(l.begin(), l.end(), [](const M_ORDER_LINE &a, const M_ORDER_LINE &b) {
        return a.tamsayi(L("PARENTLNREF")).value_or(0) < b.tamsayi(L("PARENTLNREF")).value_or(0);
    });
    return l;
}

QCoro::Task<void> FaturaFisIslemleriPageState::detayListele(bool setStateEktin)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    LINE_DETAILS d = co_await m_back.detayListele(cariKarti, trCodeGetir(), std::nullopt, siparisID);
    if (!ben)
        co_return;
    d.DETAYLAR = satirlariSirala(d.DETAYLAR);
    satirlar = std::move(d);
    kalemSayisi = int(satirlar.DETAYLAR.size());
    agirlikToplamiMetod();
    if (setStateEktin)
        yenile();
}

QString FaturaFisIslemleriPageState::agirlikMetni(double agirlik)
{
    QString s = QString::number(agirlik, 'f', 6);
    while (s.endsWith(QLatin1Char('0')) && !s.endsWith(L(".0")))
        s.chop(1);
    return s;
}

QList<StokAgirlik> FaturaFisIslemleriPageState::stokAgirliklari() const
{
    QList<StokAgirlik> l;
    for (const M_ORDER_LINE &s : satirlar.DETAYLAR) {
        StokAgirlik a;
        a.stokId = s.tamsayi(L("STOCKREF")).value_or(-1);
        a.stokBirimId = s.tamsayi(L("UOMREF")).value_or(-1);
        a.miktar = s.ondalik(L("AMOUNT")).value_or(-1);
        l << a;
    }
    return l;
}

void FaturaFisIslemleriPageState::agirlikToplamiMetod()
{
    try {
        // The weight of an item's unit does not change while the screen is open: each one is
        // read once, not again for every line at every reload.
        double toplam = 0;
        for (const StokAgirlik &a : stokAgirliklari()) {
            const QPair<qint64, qint64> anahtar(a.stokId, a.stokBirimId);
            auto it = m_birimAgirliklari.constFind(anahtar);
            if (it == m_birimAgirliklari.cend()) {
                StokAgirlik bir = a;
                bir.miktar = 1;
                const QVariantList l
                    = m_viewStokKarti.stokAgirliklariGetir({ bir }).value(L("stokAgirliklari")).toList();
                it = m_birimAgirliklari.insert(
                    anahtar, l.isEmpty() ? std::optional<double>() : sayi(l.first().toMap().value(L("agirlik"))));
            }
            if (*it)
                toplam += **it * a.miktar;
        }
        toplamAgirlik = toplam;
        yenile();
    } catch (const std::exception &e) {
        qWarning() << "Ağırlık toplamı alınamadı:" << e.what();
    }
}

QCoro::Task<void> FaturaFisIslemleriPageState::miktarArttirAzalt(bool arti, M_ORDER_LINE satir)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const double q = satir.ondalik(L("AMOUNT")).value_or(1) + (arti ? 1 : -1);
    if (q > 0) {
        satir.setDeger(L("AMOUNT"), q);
    } else {
        const bool evet = co_await m_dialogs.showAlert(baglam, Static::getLangData(L("Uyarı")),
            Static::getLangData(L("Ürün listeden kaldırılacaktır. Devam etmek istiyor musunuz?")), true);
        if (!ben)
            co_return;
        if (evet) {
            co_await detaySil(satir.tamsayi(L("PK_ID")).value_or(-1), false);
            co_return;
        }
    }
    co_await m_back.detayGuncelle(satir.toJson(), belgeTipi, false, trCodeGetir());
    if (!ben)
        co_return;
    co_await detayListele();
}

void FaturaFisIslemleriPageState::miktarYazildi(int satir, const QString &metin)
{
    if (satir < 0 || satir >= satirlar.DETAYLAR.size())
        return;
    const double q = Ortak::inputFormatMoney(metin);
    if (q > 0)
        satirlar.DETAYLAR[satir].setDeger(L("AMOUNT"), q);
}

QCoro::Task<void> FaturaFisIslemleriPageState::duzenlemeModuDegistir()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    if (!duzenlemeModu) {
        duzenlemeModu = true;
        yenile();
        co_return;
    }
    const QList<M_ORDER_LINE> l = satirlar.DETAYLAR;
    for (const M_ORDER_LINE &s : l) {
        co_await siparisDetayGuncelle(s.toJson(), false);
        if (!ben)
            co_return;
    }
    duzenlemeModu = false;
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriPageState::setKDvDahilGorunum()
{
    kdvDahilGorunum = kdvDahilGorunum == 1 ? 0 : 1;
    m_localStorage.setLocalStorageString(L("belgeKdvDahilGorunum"), kdvDahilGorunum == 1 ? L("1") : L("0"));
    yenile();
    co_return;
}

QCoro::Task<void> FaturaFisIslemleriPageState::barkodOkut()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QString kod = co_await Ortak::barcodeScanner();
    if (!ben || kod.isEmpty())
        co_return;
    co_await stokAra(kod);
}

QCoro::Task<void> FaturaFisIslemleriPageState::urunDetay(qint64 stokId)
{
    const QList<QVariantMap> satirlarV = m_viewStokKarti.getAll({ { L("LOGICALREF"), stokId } });
    const QList<QVariantMap> gruplar = BllViewStokKarti::groupItems(satirlarV);
    if (gruplar.isEmpty())
        co_return;
    QVariantMap a;
    a.insert(L("urun"), gruplar.first());
    co_await SayfaKayitlari::ac(baglam, L("StokDetayPage"), a);
}

QCoro::Task<void> FaturaFisIslemleriPageState::fiyatlariAc(M_ORDER_LINE satir)
{
    const QVariantMap argumanlar { { L("urunAdi"), satir.metin(L("STOCK_NAME")) },
        { L("stokId"), satir.tamsayi(L("STOCKREF")).value_or(0) },
        { L("cariId"), cariKarti.tamsayi(L("LOGICALREF")).value_or(0) } };
    co_await SayfaKayitlari::modalAc(baglam, L("StokFiyatListesiPage"), argumanlar);
}

QCoro::Task<void> FaturaFisIslemleriPageState::agirliklariAc()
{
    QVariantList l;
    for (const StokAgirlik &a : stokAgirliklari())
        l << QVariantMap { { L("stokId"), a.stokId }, { L("stokBirimId"), a.stokBirimId }, { L("miktar"), a.miktar } };
    QVariantMap a;
    a.insert(L("agirliklar"), l);
    co_await SayfaKayitlari::modalAc(baglam, L("StokAgirliklariPage"), a);
}

QCoro::Task<void> FaturaFisIslemleriPageState::satirDetayAc(M_ORDER_LINE satir)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    // The detail edits its own copy of the line: leaving it unconfirmed changes nothing here.
    const QVariantMap argumanlar { { L("siparisDetay"), satir.toJson() }, { L("mType"), belgeTipi },
        { L("iade"), iade() }, { L("specode"), QString() }, { L("tupHareketTurleri"), QVariantList() },
        { L("tupHareketTurId"), -1 }, { L("cari"), cariKarti.toJson() }, { L("maxMiktar"), -1.0 },
        { L("trCode"), trCodeGetir() } };
    const QVariant sonuc = co_await SayfaKayitlari::ac(baglam, L("FaturaFisKalemDetayPage"), argumanlar);
    if (!ben)
        co_return;
    if (sonuc.typeId() == QMetaType::QVariantMap)
        co_await siparisDetayGuncelle(sonuc.toMap());
    if (ben)
        yenile();
}

QCoro::Task<void> FaturaFisIslemleriPageState::siparisGuncelle()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    // A stored document is held to the same discount limit as a new one.
    if (!iskontoKontrol())
        co_return;
    QString hata;
    try {
        co_await m_back.siparisGuncelle(satirlar, siparisID);
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!ben)
        co_return;
    // The header is gone (deleted by a sync meanwhile): the screen stays with its lines.
    if (!hata.isEmpty()) {
        qWarning() << "Belge başlığı güncellenemedi:" << hata;
        co_await m_dialogs.showAlert(baglam, Static::getLangData(L("Hata")), hata, false);
        co_return;
    }
    Q_EMIT kapat(QVariant());
}

double FaturaFisIslemleriPageState::karOraniOku(const QString &metin)
{
    bool ok = false;
    const double d = metin.trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

void FaturaFisIslemleriPageState::karOraniHepsine(const QString &metin)
{
    const double oran = karOraniOku(metin);
    for (M_ORDER_LINE &s : satirlar.DETAYLAR)
        s.setDeger(L("KAR_ORANI"), oran);
}

void FaturaFisIslemleriPageState::karOraniYaz(int satir, const QString &metin)
{
    if (satir >= 0 && satir < satirlar.DETAYLAR.size())
        satirlar.DETAYLAR[satir].setDeger(L("KAR_ORANI"), karOraniOku(metin));
}

QCoro::Task<void> FaturaFisIslemleriPageState::kaydet()
{
    fisNumarasiGetir();
    if (siparisID < 1) {
        if (ayarAcik(Static::ayarlarJsonSistem(), "OTOMATIK_KAMPANYA_KONTROLU"))
            kampanyaUygula(false);
        co_await baslikCekmecesiAc();
        co_return;
    }
    co_await siparisGuncelle();
}

QCoro::Task<void> FaturaFisIslemleriPageState::topluDuzenleModal()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    QVariantList l;
    for (const M_ORDER_LINE &s : satirlar.DETAYLAR)
        l << s.toJson();
    const QVariantMap argumanlar { { L("cari"), cariKarti.toJson() }, { L("satirlar"), l },
        { L("fiyatTipi"), ptype() } };
    co_await SayfaKayitlari::modalAc(baglam, L("TopluKalemDuzenlePage"), argumanlar);
    if (ben)
        co_await detayListele();
}

QCoro::Task<void> FaturaFisIslemleriPageState::genelIskontoModal()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    QVariantMap a;
    a.insert(L("belgeYetki"), belgeYetki);
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("GenelIskontoModalPage"), a);
    if (ben && sonuc.typeId() == QMetaType::QVariantMap)
        co_await genelIndirimUygula(sonuc.toMap());
}

QCoro::Task<void> FaturaFisIslemleriPageState::genelIndirimUygula(QVariantMap degerler)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    QString hata;
    try {
        co_await m_back.genelIndirimUygula(degerler, satirlar);
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!ben)
        co_return;
    // Nothing of it was written: the user hears why instead of seeing the old figures.
    if (!hata.isEmpty()) {
        qWarning() << "Genel iskonto uygulanamadı:" << hata;
        co_await m_dialogs.showAlert(baglam, Static::getLangData(L("Hata")), hata, false);
        if (!ben)
            co_return;
    }
    co_await detayListele();
}

QCoro::Task<void> FaturaFisIslemleriPageState::sonIslemler()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QVariantMap argumanlar { { L("cariRef"), cariKarti.tamsayi(L("LOGICALREF")).value_or(0) } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("MusteriSonIslemlerPage"), argumanlar);
    if (!ben || sonuc.typeId() != QMetaType::QVariantList)
        co_return;
    for (const QVariant &v : sonuc.toList()) {
        const QVariantMap satir = v.toMap();
        SatirEkleSecenekleri s;
        s.miktar = sayi(satir.value(L("EKLENEN_MIKTAR")), 1);
        for (const QVariant &dv : satir.value(L("DETAILS")).toList()) {
            const QVariantMap d = dv.toMap();
            if (!d.value(L("SELECTED")).toBool())
                continue;
            M_ITEM_PRICE_LIST f;
            f.setDeger(L("PRICE"), sayi(d.value(L("PRICE")), 0.0));
            if (!bos(d.value(L("CURRENCY"))))
                f.setDeger(L("CURRENCY"), tamsayi(d.value(L("CURRENCY"))));
            f.setDeger(L("INCVAT"), tamsayi(d.value(L("INCVAT")), 1));
            s.fiyatObje = f;
            s.iskonto1 = sayi(d.value(L("DISCOUNT")));
            break;
        }
        co_await siparisDetayEkle(satir, s);
        if (!ben)
            co_return;
    }
}

QCoro::Task<void> FaturaFisIslemleriPageState::baslikCekmecesiAc()
{
    QVariantMap argumanlar;
    argumanlar.insert(L("durum"), QVariant::fromValue<QObject *>(this));
    co_await SayfaKayitlari::modalAc(baglam, L("FaturaFisBaslikCekmecesi"), argumanlar);
}

QList<qint64> FaturaFisIslemleriPageState::secilenParametreler()
{
    return kodlar("SECILEN_BELGE_ISLEMI_PARAMETRELERI");
}

QCoro::Task<void> FaturaFisIslemleriPageState::musteriSecModal()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QVariantMap a { { L("mod"), 1 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("MusteriListePage"), a);
    if (!ben)
        co_return;
    if (sonuc.typeId() == QMetaType::QVariantMap && !sonuc.toMap().isEmpty())
        sevkHesapCarisi = sonuc.toMap();
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriPageState::showDriverListPage()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("DriverListPage"));
    if (!ben)
        co_return;
    if (sonuc.typeId() == QMetaType::QVariantList)
        suruculer = sonuc.toList();
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriPageState::sevkAdresiSec()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QVariantMap a { { L("cari"), cariKarti.toJson() }, { L("mod"), 2 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("MusteriSevkAdresleriPage"), a);
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap || sonuc.toMap().isEmpty())
        co_return;
    baslikBilgileri.insert(L("SEVK_ADRESI"), sonuc.toMap());
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriPageState::ozelKodSec()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QVariantMap a { { L("tur"), belgeTipi }, { L("varyant"), islemYonu.value_or(-1) }, { L("bayrak1"), 0 },
        { L("kodTipi"), -1 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("BelgeKodTanimlariPage"), a);
    if (!ben)
        co_return;
    QString kod;
    if (sonuc.typeId() == QMetaType::QVariantMap)
        kod = sonuc.toMap().value(L("SPECODE")).toString();
    else if (!bos(sonuc))
        kod = sonuc.toString();
    baslikBilgileri.insert(L("OZEL_KOD"), kod);
    yenile();
}

void FaturaFisIslemleriPageState::dovizSec(const QVariant &dovizTipi)
{
    for (const QVariant &v : std::as_const(dovizListesi)) {
        if (tamsayi(v.toMap().value(L("DovizTipi")), -99999) == tamsayi(dovizTipi, -99998)) {
            secilenDoviz = v.toMap();
            yenile();
            return;
        }
    }
}

void FaturaFisIslemleriPageState::odemePlanlariniDaralt()
{
    const QVariantList yetkili = Yetki()
                                     .kayitliBelge()
                                     .value(L("YETKI_ROOT"))
                                     .toMap()
                                     .value(L("BELGE_YETKI"))
                                     .toMap()
                                     .value(L("YETKILI_ODEME_PLANLARI"))
                                     .toList();
    if (yetkili.isEmpty())
        return;
    QList<qint64> refler;
    for (const QVariant &v : yetkili)
        refler << tamsayi(v, -1);
    QVariantList kalan;
    for (const QVariant &p : std::as_const(sabitler.odemePlanlari))
        if (refler.contains(tamsayi(p.toMap().value(L("LOGICALREF")), -1)))
            kalan << p;
    sabitler.odemePlanlari = kalan;
}

QCoro::Task<void> FaturaFisIslemleriPageState::odemePlaniDegistir(QVariant plan)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    cariKarti.setDeger(L("PAYMENTREF"), tamsayi(plan));
    const bool evet = co_await m_dialogs.showAlert(
        baglam, Static::getLangData(L("uyari")), Static::getLangData(L("birim_fiyat_guncellenecektir")), true);
    if (!ben)
        co_return;
    if (evet) {
        co_await m_back.fiyatGuncelleMethod(
            baglam, trCodeGetir(), satirlar.DETAYLAR, cariKarti, tamsayi(plan), cariKarti, belgeTipi);
        if (!ben)
            co_return;
        co_await detayListele();
        co_return;
    }
    yenile();
}

void FaturaFisIslemleriPageState::kaydetmedenYazdir()
{
    YazdirSecenekleri y;
    y.iade = iade();
    y.belgeTur = 1;
    y.islemTuru = int(belgeTipi);
    QList<QVariantMap> l;
    for (const M_ORDER_LINE &s : std::as_const(satirlar.DETAYLAR))
        l << s.toJson();
    y.fisDetaylari = l;
    y.fis = BllYazici::tanimsizFisOlustur(cariKarti);
    if (yazdirici)
        yazdirici(-1, y);
    else
        BllYazici().yazdir(-1, y);
}

AramaMetni FaturaFisIslemleriPageState::aramaMetniCoz(const QString &metin, const QVariantMap &p)
{
    AramaMetni a;
    a.metin = metin;
    if (p.value(L("MIKTAR_KATSAYI")).toBool()) {
        QStringList parcalar = metin.split(QLatin1Char('*'));
        // "3+code" reads as "3*code" when there is no star.
        if (parcalar.size() < 2)
            parcalar = metin.split(QLatin1Char('+'));
        if (parcalar.size() >= 2) {
            const double m = Ortak::inputFormatMoney(parcalar.at(0));
            // "*code" carries no quantity: a zero line would be added otherwise.
            if (m > 0)
                a.miktar = m;
            a.metin = parcalar.at(1);
        }
    }
    const QVariantMap terazi = Static::ayarlarJsonSistem().value(L("TERAZI_AYAR")).toMap();
    const int uzunluk = int(tamsayi(terazi.value(L("BARKOD_UZUNLUK")), 13));
    QVariantList islemler = terazi.value(L("BARKOD_ISLEMLERI")).toList();
    if (!terazi.contains(L("BARKOD_ISLEMLERI")))
        islemler = { QVariantMap { { L("DEGER"), L("27") }, { L("BOLUM"), 1000 } },
            QVariantMap { { L("DEGER"), L("28") }, { L("BOLUM"), 1000 } },
            QVariantMap { { L("DEGER"), L("29") }, { L("BOLUM"), 1 } } };
    // The amount lies in characters 8 to 12; a shorter length has none.
    if (uzunluk >= 12 && a.metin.size() == uzunluk) {
        const QString onEk = a.metin.left(2);
        for (const QVariant &v : std::as_const(islemler)) {
            const QVariantMap e = v.toMap();
            if (e.value(L("DEGER")).toString() != onEk)
                continue;
            const double tutar = Ortak::inputFormatMoney(a.metin.mid(7, 5));
            if (tutar != 0) {
                const double bolum = sayi(e.value(L("BOLUM")).toString(), 0);
                if (bolum != 0) {
                    a.miktar = tutar / bolum;
                    a.metin = a.metin.left(7);
                }
            } else {
                a.hataliBarkod = true;
            }
            break;
        }
    }
    return a;
}

QCoro::Task<void> FaturaFisIslemleriPageState::stokAra(QString metin)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const AramaMetni a = aramaMetniCoz(metin, aramaParametreleri);
    if (a.hataliBarkod)
        m_dialogs.showAlert(baglam, Static::getLangData(L("Uyarı")), Static::getLangData(L("Hatalı barkod")), false);
    const qint64 tr = trCodeGetir();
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
    const QList<QVariantMap> bulunan = Ortak::makeModifiableResults(co_await m_back.stokAra(
        a.metin, cariKarti, islemYonu == 2 ? 1 : belgeTipi, aramaParametreleri, iade(), online));
    if (!ben)
        co_return;
    if (bulunan.size() == 1) {
        QVariantMap urun = bulunan.first();
        SatirEkleSecenekleri s;
        s.miktar = a.miktar.value_or(1);
        bool ekle = true;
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
        [](FaturaFisIslemleriPageState *st, QVariantList rows) -> QCoro::Task<void> {
            QPointer<FaturaFisIslemleriPageState> ben(st);
            const QVariantMap argumanlar { { L("sayfaModu"), 1 }, { L("cokluUrunSecimi"), true },
                { L("bulunanUrunler"), rows }, { L("belgeTipi"), st->islemYonu == 2 ? 1 : st->belgeTipi },
                { L("cariKart"), st->cariKarti.toJson() }, { L("haricUrunRefleri"), QVariantList() },
                { L("tumunuSecGoster"), false } };
            const QVariant sonuc = co_await SayfaKayitlari::ac(st->baglam, L("StokListePage"), argumanlar);
            if (!ben || sonuc.typeId() != QMetaType::QVariantList)
                co_return;
            for (const QVariant &v : sonuc.toList()) {
                QVariantMap u = v.toMap();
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
        }(this, l);
    } else {
        KwDialogs::snackBar(Static::getLangData(L("bilgi")), Static::getLangData(L("urun_bulunamadi")), 2000);
    }
    aramaDevamEdiyor = false;
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriPageState::seriVaryantAra(QString metin, std::optional<double> miktar)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const qint64 tr = trCodeGetir();
    const QVariantMap personel = m_localStorage.storagePersonelGetirMapped();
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
                s.miktar = sayi(vr.value(L("GIRILEN_MIKTAR"))) > 0 ? sayi(vr.value(L("GIRILEN_MIKTAR"))) : adet;
                s.varyant = vr;
                co_await siparisDetayEkle(urunler.first(), s);
            }
            if (!ben)
                co_return;
        }
        co_return;
    }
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
        std::optional<QVariantMap> varyant;
        const qint64 varyantRef = k.tamsayi(L("VARIANTREF")).value_or(0);
        if (varyantRef > 0) {
            form.insert(L("varyantID"), QString::number(varyantRef));
            form.insert(L("aranan"), QString());
            const IslemSonucu r = co_await m_http.httpPost(L("/malzeme/VaryantAra"), form, yukleme);
            if (!ben)
                co_return;
            if (r.basarili() && !r.SonucJSON.toList().isEmpty())
                varyant = r.SonucJSON.toList().first().toMap();
        }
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

QCoro::Task<void> FaturaFisIslemleriPageState::siparisDetayEkle(QVariantMap urun, SatirEkleSecenekleri s)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const double cariIskonto = cariKarti.ondalik(L("DISCRATE")).value_or(0);
    if (cariIskonto > 0 && !s.secilenIade)
        s.iskonto3 = cariIskonto;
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
    co_await m_back.detayEkle(baglam, urun, cariKarti, s.miktar, trCodeGetir(), s.fiyatObje, belgeTipi, s.iskonto4,
        s.iskonto5, s.iskonto6, d);
    if (!ben)
        co_return;
    if (ayarAcik(Static::ayarlarJson(), "OTOMATIK_DETAY_SONRASI_FOCUS"))
        ++odakIstegi;
    aramaMetni.clear();
    co_await detayListele();
}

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
            QVariantMap u = urunler.first();
            u.insert(L("UNITLINEREF"), satir.value(L("UOMREF")));
            u.insert(L("UNITSETREF"), satir.value(L("USREF")));
            u.insert(L("ITEMUNIT_CONVFACT1"), satir.value(L("UINFO1")));
            u.insert(L("ITEMUNIT_CONVFACT2"), satir.value(L("UINFO2")));
            u.insert(L("UNITLINE_NAME"), satir.value(L("UNITLINE_NAME")));
            u.insert(L("PARENTLNREF"), satir.value(L("PARENTLNREF")));
            DetayEkleSecenekleri d;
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
    if (promosyonIstegi && sayi(satir.value(L("DISCOUNT1"))) != 100.0) {
        satir.insert(L("SITEID"), 0);
        satir.insert(L("PARENTLNREF"), 0);
    }
    co_await m_back.detayGuncelle(satir, belgeTipi, false, trCodeGetir());
    if (!ben)
        co_return;
    co_await detayListele(setStateEktin);
}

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
        const bool evet = co_await m_dialogs.showAlert(
            baglam, Static::getLangData(L("uyari")), Static::getLangData(L("detaylar_silinecektir")), true);
        if (!ben || !evet)
            co_return;
    }
    co_await m_back.detaylariSil(siparisID, cariKarti.tamsayi(L("LOGICALREF")).value_or(-1));
    if (ben)
        co_await detayListele();
}

QCoro::Task<void> FaturaFisIslemleriPageState::kampanyaUygula(bool soruSor)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    // The automatic run of the save action may still be writing when the user starts one.
    while (m_kampanyaCalisiyor) {
        co_await qCoro(this, &FaturaFisIslemleriPageState::kampanyaBitti);
        if (!ben)
            co_return;
    }
    m_kampanyaCalisiyor = true;
    try {
        co_await kampanyaCalistir(soruSor);
    } catch (const std::exception &e) {
        qWarning() << "Kampanya uygulanamadı:" << e.what();
    }
    if (!ben)
        co_return;
    m_kampanyaCalisiyor = false;
    Q_EMIT kampanyaBitti();
}

QCoro::Task<void> FaturaFisIslemleriPageState::kampanyaCalistir(bool soruSor)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    if (soruSor) {
        const bool evet = co_await m_dialogs.showAlert(
            baglam, Static::getLangData(L("uyari")), Static::getLangData(L("sor_kampanya_uygulama")), true);
        if (!ben || !evet)
            co_return;
    }
    QVariantList ogeler;
    try {
        ogeler = co_await m_kampanya.kampanyaUygula(cariKarti, satirlar, trCodeGetir(), belgeTipi);
    } catch (const KavHata &e) {
        qWarning() << "Kampanya çalışması başarısız:" << e.what();
        co_return;
    }
    if (!ben)
        co_return;
    if (ogeler.isEmpty()) {
        co_await detayListele();
        co_return;
    }
    const qint64 cariRef = cariKarti.tamsayi(L("LOGICALREF")).value_or(-1);
    QList<M_ORDER_LINE> yeni;
    for (const QVariant &v : std::as_const(ogeler)) {
        const QVariantMap o = v.toMap();
        const qint64 tur = tamsayi(o.value(L("TYPE")), -1);
        const qint64 stok = tamsayi(o.value(L("STOCKREF")));
        const qint64 birim = tamsayi(o.value(L("UOMREF")));
        if (tur == 0) {
            const QList<QVariantMap> kayitli = m_siparisDetay.getAll({ { L("STOCKREF"), stok }, { L("UOMREF"), birim },
                { L("ORDFICHEREF"), -1 }, { L("CLIENTREF"), cariRef } });
            M_ORDER_LINE s;
            if (!kayitli.isEmpty())
                s = M_ORDER_LINE::fromJson(kayitli.first());
            else
                s.setDeger(L("PRICE"), 0.0);
            s.setDeger(L("STOCKREF"), stok);
            s.setDeger(L("UOMREF"), birim);
            for (const char *k : { "DISCOUNT1", "DISCOUNT2", "DISCOUNT3" })
                s.setDeger(L(k), 0.0);
            s.setDeger(L("SITEID"), 0);
            yeni << s;
        } else if (tur == 1) {
            M_ORDER_LINE s;
            s.setDeger(L("STOCKREF"), stok);
            s.setDeger(L("UOMREF"), birim);
            s.setDeger(L("DISCOUNT1"), 100.0);
            s.setDeger(L("DISCOUNT2"), 0.0);
            s.setDeger(L("DISCOUNT3"), 0.0);
            s.setDeger(L("SITEID"), 1);
            s.setDeger(L("PARENTLNREF"), stok);
            yeni << s;
        } else if (tur == 2) {
            if (yeni.isEmpty()) {
                qWarning() << "Kampanya sonucu: mala bağlanmayan iskonto kalemi";
                co_await m_dialogs.showAlert(baglam, Static::getLangData(L("uyari")),
                    Static::getLangData(L("kampanya_sonucu_okunamadi")), false);
                co_return;
            }
            M_ORDER_LINE &son = yeni.last();
            for (const char *k : { "DISCOUNT1", "DISCOUNT2", "DISCOUNT3" }) {
                if (!(son.ondalik(L(k)).value_or(0) > 0)) {
                    son.setDeger(L(k), sayi(o.value(L("DISCOUNT_RATE"))));
                    break;
                }
            }
        }
    }
    co_await detaySil(-1, false, true);
    if (!ben)
        co_return;
    for (const M_ORDER_LINE &s : std::as_const(yeni)) {
        const QList<QVariantMap> urunler = m_viewStokKarti.stokGetirIDBazli(
            s.tamsayi(L("STOCKREF")).value_or(0), s.tamsayi(L("UOMREF")).value_or(0));
        if (urunler.isEmpty())
            continue;
        SatirEkleSecenekleri e;
        // A stored line comes back as it was stored: its PRICE is already local money on
        // its own VAT basis and its AMOUNT already counts the pack size.
        const bool kayitli = !s.bos(L("PK_ID"));
        if (s.ondalik(L("PRICE")).value_or(0) > 0) {
            M_ITEM_PRICE_LIST f;
            f.setDeger(L("PRICE"), s.deger(L("PRICE")));
            f.setDeger(L("INCVAT"), s.deger(L("VATINC")));
            f.setDeger(L("CURRENCY"), firmaYerelDovizTuru());
            if (!s.bos(L("COSTVAL")))
                f.setDeger(L("PRICE_TRY"), s.deger(L("COSTVAL")));
            e.fiyatObje = f;
        }
        e.paketCarpani = !kayitli;
        e.miktar = s.ondalik(L("AMOUNT")).value_or(1);
        e.iskonto1 = s.ondalik(L("DISCOUNT1")).value_or(0);
        e.iskonto2 = s.ondalik(L("DISCOUNT2")).value_or(0);
        e.iskonto3 = s.ondalik(L("DISCOUNT3")).value_or(0);
        e.aciklama = s.metin(L("LINEEXP"));
        e.siteID = s.tamsayi(L("SITEID")).value_or(0);
        // The line comes back with its own variant and serials, so no picker asks again.
        const qint64 varyantRef = s.tamsayi(L("VARIANTREF")).value_or(0);
        if (varyantRef > 0)
            e.varyant = QVariantMap { { L("LOGICALREF"), varyantRef }, { L("CODE"), s.metin(L("VARIANT_KODU")) },
                { L("NAME"), s.metin(L("VARIANT_ACIKLAMA")) } };
        const QList<M_SERILOT_BELGE> seriler = BllSeriLot::belgeIcinSeriLotListesiOlustur(s.deger(L("SERI_LOT_JSON")));
        if (!seriler.isEmpty())
            e.seriLot = seriler.first();
        co_await siparisDetayEkle(urunler.first(), e);
        if (!ben)
            co_return;
        if (seriler.size() > 1 || (kayitli && e.fiyatObje)) {
            const QList<QVariantMap> son = m_siparisDetay.getAllWithSpecificQuery(
                L("CLIENTREF=? and ORDFICHEREF=? and STOCKREF=? and UOMREF=? order by PK_ID desc"),
                { cariRef, siparisID, s.tamsayi(L("STOCKREF")).value_or(0), s.tamsayi(L("UOMREF")).value_or(0) },
                false);
            if (!son.isEmpty()) {
                QVariantMap y = son.first();
                if (seriler.size() > 1) {
                    // One serial travels through the add; the line keeps all of its own, and their quantity.
                    y.insert(L("SERI_LOT_JSON"), s.deger(L("SERI_LOT_JSON")));
                    y.insert(L("AMOUNT"), s.deger(L("AMOUNT")));
                }
                if (kayitli && e.fiyatObje) {
                    // the list price and its currency as the line had them
                    for (const char *k : { "PRPRICE", "PRCURR", "TRCURR", "TRRATE" })
                        y.insert(L(k), s.deger(L(k)));
                }
                m_siparisDetay.insertOrUpdate(y);
            }
        }
    }
    co_await detayListele();
}

double FaturaFisIslemleriPageState::bakiye(const M_CLCARD &cari)
{
    return cari.ondalik(L("DEBIT")).value_or(0) - cari.ondalik(L("CREDIT")).value_or(0);
}

QCoro::Task<void> FaturaFisIslemleriPageState::siparisOnayla()
{
    if (!onayButonuAktif)
        co_return;
    onayButonuAktif = false;
    yenile();
    QPointer<FaturaFisIslemleriPageState> ben(this);
    // A campaign run still writing lines would be saved half done.
    while (m_kampanyaCalisiyor) {
        co_await qCoro(this, &FaturaFisIslemleriPageState::kampanyaBitti);
        if (!ben)
            co_return;
    }
    std::optional<double> kaydedilen;
    qint64 kaydedilenID = -1;
    QString hata;
    try {
        const bool gecti = co_await onayKontrol();
        if (!ben)
            co_return;
        if (gecti) {
            const double eskiBakiye = bakiye(cariKarti);
            const qint64 cariRef = cariKarti.tamsayi(L("LOGICALREF")).value_or(-1);
            const double kayitliOnce = bakiye(BllCariKart().cariKartGetirID(cariRef));
            const double toplam = satirlar.GENEL_TOPLAM;
            FisOnaylaSecenekleri f;
            f.parametreler = baslikBilgileri;
            f.status = tamsayi(onayBilgisi.value(L("DURUM")));
            f.accepteInv = tamsayi(faturaTuru.value(L("ID")), -1);
            if (seciliDepo >= 0)
                f.depoID = seciliDepo;
            f.teklifGuncelleme = belgeTipi == 4 && erpReferansi.has_value();
            f.sevkHesapCarisi = sevkHesapCarisi;
            f.projeId = projeKodu;
            f.tarih = belgeTarihi;
            const qint64 tr = trCodeGetir();
            const M_ORDER_FICHE fis = co_await m_back.fisOnayla(satirlar, cariKarti, belgeTipi, tr,
                tamsayi(secilenDoviz.value(L("DovizTipi"))), false, -1, QString(), suruculer, f);
            if (!ben)
                co_return;
            kaydedilen = toplam;
            kaydedilenID = fis.tamsayi(L("PK_ID")).value_or(-1);
            if (ayarAcik(Static::ayarlarJsonSistem(), "OTOMATIK_FIS_NO_GETIR_YEREL"))
                m_belgeNumarasi.setLocalBelgeNumarasiIT(belgeTipi, tr);
            const QVariant sor = Static::ayarlarJson().value(L("BELGE_ISLEM_SONRASI_YAZDIRMA_SOR"));
            if (!sor.isValid() || ayarAcik(Static::ayarlarJson(), "BELGE_ISLEM_SONRASI_YAZDIRMA_SOR")) {
                const bool evet = co_await m_dialogs.showAlert(
                    baglam, Static::getLangData(L("bilgi")), Static::getLangData(L("yazdirma_sor")), true);
                if (!ben)
                    co_return;
                if (evet) {
                    // The balance the save wrote: only invoices move it.
                    const double kayitliSonra = bakiye(BllCariKart().cariKartGetirID(cariRef));
                    YazdirSecenekleri y;
                    y.iade = iade();
                    y.islemTuru = int(belgeTipi);
                    y.belgeTur = 1;
                    y.eskiBakiye = eskiBakiye;
                    y.yeniBakiye = eskiBakiye + (kayitliSonra - kayitliOnce);
                    if (belgeTipi == 4)
                        y.teklifTur = 0;
                    const qint64 id = fis.tamsayi(L("PK_ID")).value_or(0);
                    if (yazdirici)
                        yazdirici(id, y);
                    else
                        BllYazici().yazdir(id, y);
                }
            }
        }
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!ben)
        co_return;
    // A failed save leaves the page with its lines; the button works again.
    if (!hata.isEmpty()) {
        qWarning() << "Belge kaydedilemedi:" << hata;
        co_await m_dialogs.showAlert(baglam, Static::getLangData(L("uyari")), hata, false);
        if (!ben)
            co_return;
    }
    onayButonuAktif = true;
    co_await detayListele();
    if (ben && kaydedilen)
        tahsilat(*kaydedilen, kaydedilenID);
}

QCoro::Task<bool> FaturaFisIslemleriPageState::onayKontrol()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    bool sonuc = co_await riskKontrol();
    if (!ben)
        co_return false;
    sonuc = sonuc && boslukKontrol() && parametreKontrol();
    if (sonuc) {
        sonuc = co_await rezerveKontrol();
        if (!ben)
            co_return false;
    }
    sonuc = sonuc && iskontoKontrol();
    if (sonuc) {
        sonuc = co_await teslimTarihiKontrol();
        if (!ben)
            co_return false;
    }
    sonuc = sonuc && fisNumarasiKontrol();

    if (yetkiVar("BELGE_YETKI", "BELGE_ACIKLAMA_ZORUNLU")
        && baslikBilgileri.value(L("ACIKLAMA1")).toString().isEmpty()) {
        co_await m_dialogs.showAlert(
            baglam, Static::getLangData(L("Uyarı")), Static::getLangData(L("Açıklama alanı boş geçilemez")), false);
        if (!ben)
            co_return false;
        sonuc = false;
    }

    // Every missing field is told; the last one stays on screen.
    const QList<qint64> zorunlu = kodlar("ZORUNLU_BELGE_ISLEMI_PARAMETRELERI");
    auto metinBos = [this](const char *a) {
        const QVariant v = baslikBilgileri.value(L(a));
        return bos(v) || v.toString().isEmpty();
    };
    const std::pair<qint64, const char *> sira[] = { { 2, "uyari_zorunlu_depo_secimi" },
        { 7, "uyari_zorunlu_odeme_plani" }, { 8, "uyari_zorunlu_tasiyici_kodu" },
        { 5, "uyari_zorunlu_tic_islem_grubu" }, { 6, "uyari_zorunlu_teslim_sekli" }, { 11, "uyari_zorunlu_proje_kodu" },
        { 13, "uyari_zorunlu_belge_no" }, { 15, "uyari_zorunlu_aciklama1" }, { 16, "uyari_zorunlu_aciklama2" },
        { 17, "uyari_zorunlu_aciklama3" }, { 18, "uyari_zorunlu_ozel_kod" }, { 20, "uyari_zorunlu_surucu" } };
    for (const auto &[kod, anahtar] : sira) {
        if (!zorunlu.contains(kod))
            continue;
        bool eksik = false;
        switch (kod) {
        case 2:
            eksik = seciliDepo < 0;
            break;
        case 7:
            eksik = cariKarti.tamsayi(L("PAYMENTREF")).value_or(0) < 1;
            break;
        case 8:
            eksik = cariKarti.metin(L("DELIVERYFIRM")).isEmpty();
            break;
        case 5:
            eksik = cariKarti.metin(L("TRADINGGRP")).isEmpty();
            break;
        case 6:
            eksik = cariKarti.metin(L("DELIVERYMETHOD")).isEmpty();
            break;
        case 11:
            eksik = projeKodu < 1;
            break;
        case 13:
            eksik = metinBos("BELGE_NO");
            break;
        case 15:
            eksik = metinBos("ACIKLAMA1");
            break;
        case 16:
            eksik = metinBos("ACIKLAMA2");
            break;
        case 17:
            eksik = metinBos("ACIKLAMA3");
            break;
        case 18:
            eksik = metinBos("OZEL_KOD");
            break;
        case 20:
            eksik = suruculer.isEmpty();
            break;
        }
        if (eksik) {
            KwDialogs::snackBar(Static::getLangData(L("uyari")), Static::getLangData(L(anahtar)), 1000);
            sonuc = false;
        }
    }
    co_return sonuc;
}

QCoro::Task<bool> FaturaFisIslemleriPageState::riskKontrol()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QVariantMap r = co_await m_riskLimiti.cariRiskKontrol(cariKarti.tamsayi(L("LOGICALREF")).value_or(-1),
        belgeTipi, satirlar.GENEL_TOPLAM, islemYonu.value_or(1), !iade(), 0);
    if (!ben)
        co_return false;
    const qint64 durum = tamsayi(r.value(L("SONUC")));
    const QString limit = ondalikMetin(sayi(r.value(L("LIMIT"))));
    if (durum == 0)
        co_return true;
    if (durum == 1) {
        const bool evet = co_await m_dialogs.showAlert(baglam, Static::getLangData(L("uyari")),
            Static::getLangData(L("islem_risk_limiti_uzerindedir")) + limit
                + Static::getLangData(L("islemi_tamamlamak_istiyor_musunuz")),
            true);
        co_return ben &&evet;
    }
    co_await m_dialogs.showAlert(baglam, Static::getLangData(L("uyari")),
        Static::getLangData(L("risk_asimi_nedeniyle")) + L(" : ") + limit, false);
    co_return false;
}

bool FaturaFisIslemleriPageState::boslukKontrol()
{
    if (!satirlar.DETAYLAR.isEmpty())
        return true;
    KwDialogs::snackBar(Static::getLangData(L("uyari")), Static::getLangData(L("uyari_bos_fis_kayit")), 4000);
    return false;
}

bool FaturaFisIslemleriPageState::parametreKontrol()
{
    if (!kodlar("ZORUNLU_BELGE_ISLEMI_PARAMETRELERI").contains(3)
        || tamsayi(baslikBilgileri.value(L("SEVK_ADRESI")).toMap().value(L("LOGICALREF"))) > 0)
        return true;
    KwDialogs::snackBar(Static::getLangData(L("uyari")), Static::getLangData(L("uyari_zorunlu_sevk_adresi")), 1000);
    return false;
}

QCoro::Task<bool> FaturaFisIslemleriPageState::rezerveKontrol()
{
    if (tamsayi(rezerveBilgisi.value(L("DURUM"))) == 1 && belgeTipi == 1)
        co_await m_back.rezerveIslemi(
            cariKarti.tamsayi(L("LOGICALREF")).value_or(-1), siparisID, rezerveBilgisi.value(L("TARIH")).toDateTime());
    co_return true;
}

bool FaturaFisIslemleriPageState::iskontoKontrol()
{
    // Discounts beyond the whole: no document, a return included, is saved below zero.
    if (satirlar.GENEL_TOPLAM < 0) {
        KwDialogs::snackBar(
            Static::getLangData(L("uyari")), Static::getLangData(L("genel_iskonto_toplami_asamaz")), 1200);
        return false;
    }
    if (iade())
        return true;
    const double iskonto = satirlar.KAMPANYASIZ_TOPLAM_ISKONTO;
    // A document of no total: any discount on it is above every limit, none is below all.
    if (iskonto == 0)
        return true;
    const double oran = satirlar.GENEL_TOPLAM == 0 ? std::numeric_limits<double>::infinity()
                                                   : iskonto * 100.0 / satirlar.GENEL_TOPLAM;
    if (!(oran > sayi(belgeYetki.value(L("MAX_ISKONTO_ORAN")))))
        return true;
    KwDialogs::snackBar(Static::getLangData(L("uyari")), Static::getLangData(L("max_iskonto_oranini_gectiniz")), 1200);
    return false;
}

QCoro::Task<bool> FaturaFisIslemleriPageState::teslimTarihiKontrol()
{
    if (belgeTipi == 1 && kodlar("SECILEN_BELGE_ISLEMI_PARAMETRELERI").contains(10))
        co_await m_back.teslimTarihiIslemi(cariKarti.tamsayi(L("LOGICALREF")).value_or(-1), siparisID, teslimTarihi);
    co_return true;
}

bool FaturaFisIslemleriPageState::fisNumarasiKontrol()
{
    if (!ayarAcik(Static::ayarlarJsonSistem(), "ZORUNLU_FIS_NUMARASI")
        || !baslikBilgileri.value(L("FIS_NO")).toString().isEmpty())
        return true;
    KwDialogs::snackBar(Static::getLangData(L("uyari")), L("Fiş Numarası girilmeniz zorunlu kılınmıştır."), 2000);
    return false;
}

void FaturaFisIslemleriPageState::tahsilat(double tutar, qint64 fisID)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const bool pesin = belgeSecenekleri.value(L("PESIN")).toBool() && belgeTipi != 1;
    // After the save's own step has finished.
    QTimer::singleShot(0, this, [ben, pesin, tutar, fisID]() {
        if (!ben)
            return;
        if (!pesin) {
            // the header's id lets the opener act on the saved document (an ERP order edit)
            Q_EMIT ben->kapat(QVariantMap { { L("islem"), 1 }, { L("PK_ID"), fisID } });
            return;
        }
        const QVariantMap a { { L("cari"), ben->cariKarti.toJson() }, { L("cpType"), ben->islemYonu.value_or(1) },
            { L("tutar"), tutar }, { L("fisNo"), QString() }, { L("aciklama"), QString() }, { L("islemTuru"), 0 },
            { L("duzenleme"), 0 } };
        SayfaKayitlari::ac(ben->baglam, L("MusteriTahsilatOdemePage"), a);
    });
}

QCoro::Task<void> FaturaFisIslemleriPageState::teklifYazdir()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QVariantList secenekler { QVariantMap {
                                        { L("ID"), 1 }, { L("NAME"), Static::getLangData(L("kendim_icin")) } },
        QVariantMap { { L("ID"), 2 }, { L("NAME"), Static::getLangData(L("musteri_icin")) } } };
    const int secim = co_await m_dialogs.showRadioAlert(baglam, Static::getLangData(L("yazdirma_turu")), secenekler, 1);
    if (!ben)
        co_return;
    const bool musteriIcin = secim == 2;
    if (musteriIcin && karOraniSayfasi) {
        co_await m_dialogs.showPageInModal(baglam, karOraniSayfasi());
        if (!ben)
            co_return;
    }
    // The raised prices go only to the print: the lines held here keep theirs, so a later
    // edit stores no profit in them.
    QList<QVariantMap> l;
    for (M_ORDER_LINE &s : satirlar.DETAYLAR) {
        M_ORDER_LINE kopya = s;
        if (musteriIcin) {
            const double fiyat = s.ondalik(L("PRICE")).value_or(0);
            kopya.setDeger(L("PRICE"), fiyat + fiyat * s.ondalik(L("KAR_ORANI")).value_or(0) / 100.0);
            s.setDeger(L("KAR_ORANI"), 0.0);
        }
        l << kopya.toJson();
    }
    YazdirSecenekleri y;
    y.iade = false;
    y.fisDetaylari = l;
    y.fis = BllYazici::tanimsizFisOlustur(cariKarti);
    y.islemTuru = 4;
    y.teklifTur = musteriIcin ? 1 : 0;
    if (yazdirici)
        yazdirici(siparisID, y);
    else
        BllYazici().yazdir(siparisID, y);
    yenile();
}

bool FaturaFisIslemleriPageState::iadeYetkiKontrol() const
{
    const QVariantMap personel = m_localStorage.storagePersonelGetirMapped();
    if (tamsayi(personel.value(L("AUTH_ID"))) != 3)
        return true;
    return yetkiVar("BELGE_YETKI", islemYonu == 1 ? "SATIS_IADE" : "SATIN_ALMA_IADE");
}

QCoro::Task<void> FaturaFisIslemleriPageState::iadeIsaretle()
{
    belgeSecenekleri.insert(L("IADE"), !iade());
    yenile();
    co_await fisNumarasiGetir();
}

QCoro::Task<void> FaturaFisIslemleriPageState::iadeSecVeNumaraGetir()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    co_await iadeSec();
    if (ben)
        co_await fisNumarasiGetir();
}

QList<double> FaturaFisIslemleriPageState::iadeIskontolari(const QVariant &indirimSatirlari)
{
    QList<double> l(6, 0.0);
    if (bos(indirimSatirlari))
        return l;
    QVariantList liste;
    if (indirimSatirlari.typeId() == QMetaType::QVariantList) {
        liste = indirimSatirlari.toList();
    } else {
        const QVariant v = KavJson::parse(indirimSatirlari.toString().toUtf8());
        if (v.typeId() != QMetaType::QVariantList)
            return l;
        liste = v.toList();
    }
    for (int i = 0; i < 6 && i < liste.size(); ++i) {
        if (liste.at(i).typeId() != QMetaType::QVariantMap)
            break;
        bool ok = false;
        const double oran = liste.at(i).toMap().value(L("INDIRIM_ORANI")).toString().trimmed().toDouble(&ok);
        if (!ok)
            break;
        l[i] = oran;
    }
    return l;
}

QCoro::Task<void> FaturaFisIslemleriPageState::iadeSatiriAl(QVariantMap kaynak)
{
    const QList<QVariantMap> urunler = m_viewStokKarti.stokGetirIDBazli(
        tamsayi(kaynak.value(L("STOCKREF")), -1), tamsayi(kaynak.value(L("UOMREF")), -1));
    // An item or unit this machine does not hold is left out.
    if (urunler.isEmpty())
        co_return;
    QVariantMap urun = urunler.first();
    const QString aciklama = kaynak.value(L("LINEEXP")).toString();
    // A discount text of the ERP is not a special code.
    const QString ozelKod = !aciklama.isEmpty() && !aciklama.trimmed().contains(L("Isk")) ? aciklama : QString();
    urun.insert(L("SPECODE"), ozelKod);
    const bool promosyon = tamsayi(kaynak.value(L("LINETYPE"))) == 1;
    const QList<double> isk = iadeIskontolari(kaynak.value(L("INDIRIM_SATIRLARI_JSON")));
    M_ITEM_PRICE_LIST f;
    f.setDeger(L("PRICE"), promosyon ? QVariant(0.0) : QVariant(sayi(kaynak.value(L("PRICE")))));
    f.setDeger(L("UOMREF"), tamsayi(kaynak.value(L("UOMREF"))));
    // The ERP line says which VAT basis its price is on; the line add would take it as
    // including VAT otherwise.
    if (!bos(kaynak.value(L("VATINC"))))
        f.setDeger(L("INCVAT"), tamsayi(kaynak.value(L("VATINC"))));
    SatirEkleSecenekleri e;
    e.iskonto1 = isk.at(0);
    e.iskonto2 = isk.at(1);
    e.iskonto3 = isk.at(2);
    e.iskonto4 = isk.at(3);
    e.iskonto5 = isk.at(4);
    e.iskonto6 = isk.at(5);
    e.miktar = sayi(kaynak.value(L("AMOUNT")));
    e.fiyatObje = f;
    e.secilenIade = true;
    e.siteID = promosyon ? 1 : 0;
    e.aciklama = ozelKod;
    co_await siparisDetayEkle(urun, e);
}

QCoro::Task<void> FaturaFisIslemleriPageState::iadeSec()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    bool yukleniyor = false;
    bool satirlarSilinsin = true;
    try {
        // A purchase return rests on the customer's purchase documents, a sales return on
        // the wholesale sales.
        const QVariantList trKodlari { islemYonu == 2 ? 1 : 8 };
        const QVariantMap a { { L("modul"), belgeTipi }, { L("baslangicSekmesi"), 1 },
            { L("sayfaTipi"), L("tekliSecim") }, { L("tamSayfa"), false },
            { L("musteri"), cariKarti.tamsayi(L("LOGICALREF")).value_or(-1) }, { L("trKodlari"), trKodlari } };
        const QVariant secilen = co_await SayfaKayitlari::modalAc(baglam, L("BelgeListesiPage"), a, true);
        if (!ben)
            co_return;
        if (secilen.typeId() != QMetaType::QVariantMap || secilen.toMap().isEmpty())
            co_return;
        const QVariantMap satir = secilen.toMap();
        belgeSecenekleri.insert(L("IADE"), true);
        yenile();
        m_dialogs.showLoading(baglam);
        yukleniyor = true;
        const qint64 id = tamsayi(satir.value(belgeTipi == 2 ? L("INVOICEREF") : L("LOGICALREF")), -1);
        const QVariant kaynak = co_await m_back.iadeFisDetaylariGetir(QString::number(id), QString::number(belgeTipi));
        if (!ben)
            co_return;
        // A refused or damaged answer replaces nothing: the lines typed so far stay.
        const QVariant detaylar = kaynak.toMap().value(L("Detaylar"));
        if (kaynak.typeId() != QMetaType::QVariantMap || detaylar.typeId() != QMetaType::QVariantList) {
            satirlarSilinsin = false;
            throw KavHata(L("İade kaynağı okunamadı: ") + QString::fromUtf8(KavJson::yaz(kaynak)).left(200));
        }
        co_await detaySil(-1, false, true);
        if (!ben)
            co_return;
        for (const QVariant &d : detaylar.toList()) {
            if (d.typeId() != QMetaType::QVariantMap)
                continue;
            co_await iadeSatiriAl(d.toMap());
            if (!ben)
                co_return;
        }
        m_dialogs.closeLoading(baglam);
        co_return;
    } catch (const std::exception &e) {
        qWarning() << "İade belgesi alınamadı:" << e.what();
    }
    if (!ben)
        co_return;
    // No half takeover is left behind.
    if (satirlarSilinsin) {
        try {
            co_await detaySil(-1, false, true);
        } catch (const std::exception &e) {
            qWarning() << "İade satırları silinemedi:" << e.what();
        }
        if (!ben)
            co_return;
    }
    belgeSecenekleri.insert(L("IADE"), false);
    yenile();
    if (yukleniyor)
        m_dialogs.closeLoading(baglam);
    KwDialogs::snackBar(
        Static::getLangData(L("Uyarı")), Static::getLangData(L("Bir hata ile karşılaşı")), 1500, KwTema::kirmizi());
}
