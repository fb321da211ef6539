/*
 * Loads, holds and edits the data behind a document entry screen: its lines, header texts,
 * currency, shipping address and total weight. The constructor fills defaults, then initState runs
 * the loaders in sequence, and the screen redraws from the fields whenever yenile emits degisti.
 * Line edits that are to be stored go through an update or delete call, while typed quantities and
 * profit rates change only the lines in memory. detayListele replaces those lines as a whole with
 * freshly read and ordered ones. A coroutine that touches members after a co_await first checks a
 * QPointer to itself, because the object may have been destroyed meanwhile.
 */
#include "FaturaFisIslemleriPageState.h"
#include "FaturaFisIslemleriPageStateYardimci.h"

#include "BllDepo.h"
#include "KavDeger.h"
#include "M_CURRENCY_TYPE.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Ortak.h"

#include <QDebug>
#include <algorithm>
#include <numeric>

namespace {

using FaturaFisYardimci::L;
using FaturaFisYardimci::ayarAcik;
using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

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
    // The "Seçiniz" entry with reference 0 must stay first: projeKodlariGetir keeps exactly this
    // one element and appends the loaded codes to it.
    projeKodlari << QVariantMap { { L("LOGICALREF"), 0 }, { L("NAME"), Static::getLangData(L("Seçiniz")) } };
    // KAGIT_FATURA starts true but does not normally stay so: initState calls faturaTuruDegistir,
    // which flips it to false unless ayarAcik reports KAGIT_FATURAYA_IZIN_VERME as on.
    belgeSecenekleri = { { L("IADE"), false }, { L("PESIN"), false }, { L("KAGIT_FATURA"), true } };
    const QVariantMap oz = kullaniciOzelligi();
    const qint64 rezerve = tamsayi(oz.value(L("SIPARIS_REZERVE_DURUMU")));
    // ACTIVE is true only while the user's stored status is 0; any other status is kept in DURUM
    // with ACTIVE false. The approval data below follows the same rule.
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
    // The 1 is the fallback for a rights document that does not hold this setting.
    seriLotDepoKullan = tamsayi(depoKullan, 1);
}

// Call this after the fields are written, not before: directly connected slots run inside the emit
// and read the fields at once.
void FaturaFisIslemleriPageState::yenile()
{
    Q_EMIT degisti();
}

// A missing group gives an empty map and a missing key an invalid value, so an incomplete rights
// document does not interrupt the lookup.
bool FaturaFisIslemleriPageState::yetkiVar(const char *grup, const char *anahtar)
{
    const QVariant v = Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L(grup)).toMap().value(L(anahtar));
    return tamsayi(v) == 1;
}

bool FaturaFisIslemleriPageState::iade() const
{
    return belgeSecenekleri.value(L("IADE")).toBool();
}

// Swaps the two directions: islemYonu 2 gives 1, while 1 or an unset direction gives 2.
qint64 FaturaFisIslemleriPageState::ptype() const
{
    return islemYonu.value_or(1) == 2 ? 1 : 2;
}

QCoro::Task<void> FaturaFisIslemleriPageState::initState()
{
    // the screen may be closed while a step waits (a revised quotation's header texts)
    QPointer<FaturaFisIslemleriPageState> ben(this);
    // -1 stands for a document without a stored id. It must be set before detayListele, which
    // passes it on to read the lines.
    siparisID = fisID.value_or(-1);
    belgeYetki = m_yetki.belgeYetkiAyarlari(int(belgeTipi));
    // This call toggles the paper invoice flag, so running initState a second time would turn the
    // choice back.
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

// Writes back the search parameters the constructor read, so changes made while the screen was
// open are there at the next opening.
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

// Orders use 1 or 2 and ignore the return flag. For the other types a sale is 8 and its return 3,
// a purchase is 1 and its return 6. The result changes when the return flag flips, so a document
// number fetched earlier belongs to the previous code.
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
    // Only a quotation with an ERP reference has header texts to fetch; everything else leaves
    // without a request.
    if (belgeTipi != 4 || !erpReferansi)
        co_return;
    QPointer<FaturaFisIslemleriPageState> ben(this);
    KavHttp::Form form;
    form.insert(L("teklifID"), QString::number(*erpReferansi));
    const IslemSonucu r = co_await m_http.httpPost(L("/Belge/TeklifGetirID"), form);
    // A failed request or an answer that is not a map leaves the header texts as they were.
    if (!ben || !r.basarili() || r.SonucJSON.typeId() != QMetaType::QVariantMap)
        co_return;
    const QVariantMap k = r.SonucJSON.toMap();
    // Each pair is the key in baslikBilgileri followed by the key in the answer.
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
    // The value is the "1" or "0" text written by setKDvDahilGorunum. Empty or non-numeric text
    // keeps the current view.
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
    // The first address flagged as default wins. Without one, the constructor's empty address with
    // reference 0 stays.
    for (const QVariantMap &a : adresler) {
        if (tamsayi(a.value(L("DEFAULTFLG"))) == 1) {
            baslikBilgileri.insert(L("SEVK_ADRESI"), a);
            yenile();
            return;
        }
    }
}

// Settles the document currency in steps, later ones overriding earlier ones: the system setting,
// the local currency if that setting is empty or not in the list, then the customer's own
// currency. With setting 1 and a customer currency of 20 found in the list, 20 is chosen; with a
// customer currency of 0, 1 stays. Both searches run over the full list, so an inactive currency
// can be chosen although dovizListesi leaves it out.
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
            // The -99999 fallback keeps an entry without a type from being taken for a real type
            // such as 0.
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
    // Last resort when no step gave a usable type: a lira entry of type 0 with rate 1, so that
    // secilenDoviz is not left without a type or rate.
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
    // The answer waits in a local variable because assigning straight to the member could write
    // into an object destroyed during the wait.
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
    // Keeping only the first element drops codes from an earlier load, so a repeated call does not
    // list them twice.
    projeKodlari = projeKodlari.mid(0, 1) + s.projeKodlari;
    yenile();
}

void FaturaFisIslemleriPageState::faturaTuruDegistir()
{
    if (!ayarAcik(Static::ayarlarJsonSistem(), "KAGIT_FATURAYA_IZIN_VERME"))
        belgeSecenekleri.insert(L("KAGIT_FATURA"), !belgeSecenekleri.value(L("KAGIT_FATURA")).toBool());
    // Must follow the flip above, since the type is derived from the new flag.
    faturaTuru = FaturaFisIslemleriBack::getFaturaTuru(
        cariKarti, belgeTipi, belgeSecenekleri.value(L("KAGIT_FATURA")).toBool());
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriPageState::fisNumarasiGetir()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    // The number depends on document type, transaction code and invoice type, so it has to be
    // fetched again when one of them changes.
    const QString no
        = co_await m_belgeNumarasi.belgeNumarasiGetir(belgeTipi, trCodeGetir(), tamsayi(faturaTuru.value(L("ID")), -1));
    if (!ben)
        co_return;
    baslikBilgileri.insert(L("FIS_NO"), no);
    yenile();
}

// Sorts twice: by date, newest first, then by running numbers that place gifts behind their item.
// With B dated 11:00, A dated 10:00 and a gift of A, the numbers become B 1, A 2, gift 3. If an
// item has two ordinary lines, its gifts take their final number from the later one. A gift whose
// item has no ordinary line keeps its stored number, or 0 for sorting if it has none.
QList<M_ORDER_LINE> FaturaFisIslemleriPageState::satirlariSirala(QList<M_ORDER_LINE> l)
{
    // Each line's keys are read once: read again in every comparison they cost more than the
    // sort itself, at every add to a long document.
    const auto sirala = [&l](const auto &once) {
        // Positions are sorted instead of lines, so the key lists must match the order l has when
        // the sort starts. Once l is rebuilt they no longer fit, which is why the gift and number
        // lists are filled only after the date sort.
        QList<int> sira(l.size());
        std::iota(sira.begin(), sira.end(), 0);
        // Stability matters: lines with equal dates keep the order in which they were read.
        std::stable_sort(sira.begin(), sira.end(), once);
        QList<M_ORDER_LINE> sonuc;
        sonuc.reserve(l.size());
        for (int i : sira)
            sonuc << std::move(l[i]);
        l = std::move(sonuc);
    };
    // One shared moment for all undated lines makes them tie, so they stay in order among
    // themselves and come before lines with past dates.
    const QDateTime simdi = QDateTime::currentDateTime();
    QList<QDateTime> tarihler;
    tarihler.reserve(l.size());
    for (const M_ORDER_LINE &s : std::as_const(l)) {
        const QVariant v = s.deger(L("DATE_"));
        const QDateTime t = bos(v) ? QDateTime() : v.toDateTime();
        tarihler << (t.isValid() ? t : simdi);
    }
    sirala([&tarihler](int a, int b) { return tarihler.at(a) > tarihler.at(b); });
    // The gift lines of each item, in list order.
    QHash<qint64, QList<int>> hediyeler;
    QList<bool> hediye(l.size());
    QList<qint64> numara(l.size());
    for (int i = 0; i < l.size(); ++i) {
        hediye[i] = l.at(i).tamsayi(L("SITEID")) == 1;
        numara[i] = l.at(i).tamsayi(L("PARENTLNREF")).value_or(0);
        if (hediye.at(i))
            hediyeler[l.at(i).tamsayi(L("STOCKREF")).value_or(0)] << i;
    }
    qint64 sayac = 0;
    for (int i = 0; i < l.size(); ++i) {
        if (hediye.at(i))
            continue;
        // The number goes into both the line and the key list, because the sort below reads only
        // the key list.
        l[i].setDeger(L("PARENTLNREF"), numara[i] = ++sayac);
        for (int h : hediyeler.value(l.at(i).tamsayi(L("STOCKREF")).value_or(0)))
            l[h].setDeger(L("PARENTLNREF"), numara[h] = ++sayac);
    }
    sirala([&numara](int a, int b) { return numara.at(a) < numara.at(b); });
    return l;
}

QCoro::Task<void> FaturaFisIslemleriPageState::detayListele(bool setStateEktin)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    LINE_DETAILS d = co_await m_back.detayListele(cariKarti, trCodeGetir(), std::nullopt, siparisID);
    if (!ben)
        co_return;
    d.DETAYLAR = satirlariSirala(std::move(d.DETAYLAR));
    // Replaces all lines, so typed quantities and profit rates that were not stored are lost here,
    // and row indexes taken earlier may point to other lines.
    satirlar = std::move(d);
    kalemSayisi = int(satirlar.DETAYLAR.size());
    agirlikToplamiMetod();
    if (setStateEktin)
        yenile();
}

QString FaturaFisIslemleriPageState::agirlikMetni(double agirlik)
{
    return Ortak::formatMiktar(agirlik);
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

// Adds up unit weight times quantity: 2.5 per unit and a quantity of 4 add 10.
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
                // The weight is asked for a quantity of 1, so the cached answer can serve lines
                // with any quantity of the same item and unit.
                bir.miktar = 1;
                const QVariantList l
                    = m_viewStokKarti.stokAgirliklariGetir({ bir }).value(L("stokAgirliklari")).toList();
                // An unknown weight is cached as an empty optional too, so it is not asked for
                // again and adds nothing to the total.
                it = m_birimAgirliklari.insert(
                    anahtar, l.isEmpty() ? std::optional<double>() : sayi(l.first().toMap().value(L("agirlik"))));
            }
            if (*it)
                toplam += **it * a.miktar;
        }
        // Assigned only after the whole loop, so an exception on the way leaves the previous total
        // standing.
        toplamAgirlik = toplam;
        yenile();
    } catch (const std::exception &e) {
        qWarning() << "Ağırlık toplamı alınamadı:" << e.what();
    }
}

QCoro::Task<void> FaturaFisIslemleriPageState::miktarArttirAzalt(bool arti, M_ORDER_LINE satir)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    // A line without a quantity counts as 1. Decreasing 1.5 stores 0.5, while decreasing 1 reaches
    // 0 and leads to the removal question.
    const double q = satir.ondalik(L("AMOUNT")).value_or(1) + (arti ? 1 : -1);
    if (q > 0) {
        satir.setDeger(L("AMOUNT"), q);
    } else {
        const bool evet = co_await m_dialogs.silmeSor(baglam, Static::getLangData(L("Uyarı")),
            Static::getLangData(L("Ürün listeden kaldırılacaktır. Devam etmek istiyor musunuz?")));
        if (!ben)
            co_return;
        if (evet) {
            // The user has just agreed, so detaySil is told not to ask again.
            co_await detaySil(satir.tamsayi(L("PK_ID")).value_or(-1), false);
            co_return;
        }
    }
    // Also reached when the removal is refused: satir then still has its old quantity, and that is
    // what gets written.
    co_await m_back.detayGuncelle(satir.toJson(), belgeTipi, false, trCodeGetir());
    if (!ben)
        co_return;
    co_await detayListele();
}

// Changes only the line in memory; duzenlemeModuDegistir stores it when edit mode is left. An
// index outside the list is ignored.
void FaturaFisIslemleriPageState::miktarYazildi(int satir, double miktar)
{
    if (satir >= 0 && satir < satirlar.DETAYLAR.size() && miktar > 0)
        satirlar.DETAYLAR[satir].setDeger(L("AMOUNT"), miktar);
}

QCoro::Task<void> FaturaFisIslemleriPageState::duzenlemeModuDegistir()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    if (!duzenlemeModu) {
        duzenlemeModu = true;
        yenile();
        co_return;
    }
    // The loop needs its own copy: satirlar may be replaced while an update is awaited, which
    // would invalidate iterators into the member list.
    const QList<M_ORDER_LINE> l = satirlar.DETAYLAR;
    for (const M_ORDER_LINE &s : l) {
        // False asks for no redraw per line; the screen is refreshed once after the loop. Edit
        // mode ends only when every line has been through its update.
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
    // Nothing is awaited here, but co_return is what makes the function a coroutine and lets it
    // return a Task.
    co_return;
}

QCoro::Task<void> FaturaFisIslemleriPageState::barkodOkut()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QString kod = co_await Ortak::barcodeScanner();
    // An empty code means there is nothing to look up, so no search starts.
    if (!ben || kod.isEmpty())
        co_return;
    co_await stokAra(kod);
}

QCoro::Task<void> FaturaFisIslemleriPageState::urunDetay(qint64 stokId)
{
    const QList<QVariantMap> satirlarV = m_viewStokKarti.getAll({ { L("LOGICALREF"), stokId } });
    // The rows read for the item are grouped, and only the first group is opened. If nothing was
    // found, no page opens.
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
    // One entry per document line, repeats included, turned into plain maps so that the list can
    // travel in the page arguments.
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
    // Only a map counts as a confirmed line; any other result means there is nothing to store.
    if (sonuc.typeId() == QMetaType::QVariantMap)
        co_await siparisDetayGuncelle(sonuc.toMap());
    // The update above is another wait, so the object has to be checked once more.
    if (ben)
        yenile();
}

void FaturaFisIslemleriPageState::karOraniHepsine(double oran)
{
    for (M_ORDER_LINE &s : satirlar.DETAYLAR)
        s.setDeger(L("KAR_ORANI"), oran);
}

// The rate lives only in the current lines, and a row outside the list is ignored.
void FaturaFisIslemleriPageState::karOraniYaz(int satir, double oran)
{
    if (satir >= 0 && satir < satirlar.DETAYLAR.size())
        satirlar.DETAYLAR[satir].setDeger(L("KAR_ORANI"), oran);
}
