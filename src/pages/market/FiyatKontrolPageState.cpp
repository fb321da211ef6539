/*
 * Holds the product of the price check and runs its searches, price edits and bulk update. Each
 * way of finding a product ends in detayEkle, which replaces urun and signals degisti. The price
 * list is not a separate field: it is read out of the product's STOK_FIYAT_JSON and written back
 * into it, so edits vanish when another product is taken. Work that waits for an answer holds a
 * QPointer to this object and checks it before touching members, as the page may have closed
 * meanwhile.
 */
#include "FiyatKontrolPageState.h"

#include "BllViewStokKarti.h"
#include "KavDeger.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QDebug>

using namespace KavDeger;

namespace {

QString T(const char *s)
{
    return Static::getLangData(L(s));
}

// The price-list object arrives as a map or as its JSON text.
QVariantMap fiyatNesnesi(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return KavJson::parse(v.toString().toUtf8()).toMap();
    return v.toMap();
}

// Takes the first detail row of the first group. An empty input, an empty group or a missing
// DETAYLAR all give an empty map, which callers treat as nothing found.
QVariantMap ilkBirim(const QVariantList &satirlar)
{
    const QList<QVariantMap> gruplar = BllViewStokKarti::onlineGroupItems(satirlar);
    if (gruplar.isEmpty())
        return {};
    return gruplar.first().value(L("DETAYLAR")).toList().value(0).toMap();
}

} // namespace

FiyatKontrolPageState::FiyatKontrolPageState(QObject *parent)
    : QObject(parent)
    , aramaParametreleri(KavLocalStorage().getAramaParametreleri())
{
}

// A missing right counts as 0, so the prices are read-only unless the value is exactly 1.
bool FiyatKontrolPageState::guncelleyebilir()
{
    return tamsayi(Yetki::ekleGuncelleYetkiAyarlari().value(L("MalzemeGuncelle")), 0) == 1;
}

// For example, UNITLINE_NAME "KG" and VAT 20 give "KG  /  %20".
QString FiyatKontrolPageState::birimKdv(const QVariantMap &urun)
{
    return urun.value(L("UNITLINE_NAME")).toString() + L("  /  %") + urun.value(L("VAT")).toString();
}

QVariantList FiyatKontrolPageState::fiyatListesi() const
{
    if (!urun)
        return {};
    return fiyatNesnesi(urun->value(L("STOK_FIYAT_JSON"))).value(L("FIYAT_LISTESI")).toList();
}

// Needs a product: urun is used without a test, and fiyatYazildi gets here only after finding an
// entry in its list. The other keys of the price object are kept. If it arrived as JSON text it is
// stored back as a map, which fiyatNesnesi reads just as well.
void FiyatKontrolPageState::fiyatListesiniYaz(const QVariantList &liste)
{
    QVariantMap nesne = fiyatNesnesi(urun->value(L("STOK_FIYAT_JSON")));
    nesne.insert(L("FIYAT_LISTESI"), liste);
    urun->insert(L("STOK_FIYAT_JSON"), nesne);
}

// Two ways to search, chosen by SERI_VARYANT_ARAMA: by serial, lot or variant, which takes the
// first record and then fetches that product by its LOGICALREF, or by plain text. A search without
// a hit leaves the product on screen as it was.
QCoro::Task<void> FiyatKontrolPageState::stokAra(QString metin)
{
    QPointer<FiyatKontrolPageState> ben(this);
    // Each search takes the next number. If search 1 is answered after search 2 has started,
    // guncel() compares 1 with 2 and the late answer is dropped.
    const quint64 no = ++m_aramaNo;
    const auto guncel = [ben, no] { return ben && ben->m_aramaNo == no; };
    BllViewStokKarti view;
    if (aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool()) {
        m_dialogs.showLoading(baglam);
        QVariantMap bulunan;
        try {
            const QVariant depo = KavLocalStorage().personel().value(L("WAREHOUSE_REF"));
            const int depoNo = bos(depo) ? 0 : int(tamsayi(depo));
            const QList<QVariantMap> kayitlar = co_await view.serilotVaryantStokAra(baglam, metin, depoNo);
            if (ben && !kayitlar.isEmpty()) {
                const QVariantList satirlar = co_await view.onlineStokAra(QString(), QString(), QString(), QString(),
                    -1, false, false, tamsayi(kayitlar.first().value(L("LOGICALREF"))));
                bulunan = ilkBirim(satirlar);
            }
        } catch (const std::exception &e) {
            qWarning() << "Fiyat kontrol araması:" << e.what();
        }
        // Object lifetime and search number are tested apart on purpose: an overtaken search must
        // still close the loading box it opened, and only then is its result discarded. A failed
        // call also comes through here, with bulunan empty.
        if (!ben)
            co_return;
        m_dialogs.closeLoading(baglam);
        if (guncel() && !bulunan.isEmpty())
            detayEkle(bulunan);
        co_return;
    }
    const QVariantList satirlar = co_await view.onlineStokAra(metin, QString(), QString(), QString(), -1);
    if (!guncel())
        co_return;
    // One row is taken at once and no row ends the search. With several, the rows already fetched
    // are handed to the list page, and the map it returns becomes the product.
    if (satirlar.size() == 1) {
        const QVariantMap birim = ilkBirim(satirlar);
        if (!birim.isEmpty())
            detayEkle(birim);
        co_return;
    }
    if (satirlar.isEmpty())
        co_return;
    const QVariantMap a { { L("cokluUrunSecimi"), false }, { L("onlineArama"), true }, { L("sayfaModu"), 1 },
        { L("belgeTipi"), 2 }, { L("bulunanUrunler"), satirlar }, { L("haricUrunRefleri"), QVariantList() },
        { L("tumunuSecGoster"), false } };
    const QVariant sonuc = co_await SayfaKayitlari::ac(baglam, L("StokListePage"), a);
    // The user may have started another search while the list was open, so the number is tested
    // again.
    if (!guncel())
        co_return;
    if (sonuc.typeId() == QMetaType::QVariantMap && !sonuc.toMap().isEmpty())
        detayEkle(sonuc.toMap());
}

QCoro::Task<void> FiyatKontrolPageState::barkodOkut()
{
    QPointer<FiyatKontrolPageState> ben(this);
    const QString kod = co_await Ortak::barcodeScanner();
    if (!ben || kod.isEmpty())
        co_return;
    co_await stokAra(kod);
}

void FiyatKontrolPageState::detayEkle(QVariantMap satir)
{
    // The page reads PRICE out of FIYAT_OBJ as a map, so a missing or differently typed value is
    // replaced by an empty map here.
    if (satir.value(L("FIYAT_OBJ")).typeId() != QMetaType::QVariantMap)
        satir.insert(L("FIYAT_OBJ"), QVariantMap());
    urun = std::move(satir);
    Q_EMIT degisti();
}

// Does not signal degisti, because a redraw would delete the number field that is calling. A
// negative price or an index outside the list changes nothing, so the last accepted price stays.
void FiyatKontrolPageState::fiyatYazildi(int i, double fiyat)
{
    QVariantList liste = fiyatListesi();
    if (i < 0 || i >= liste.size() || fiyat < 0)
        return;
    QVariantMap e = liste.at(i).toMap();
    e.insert(L("PRICE"), fiyat);
    liste[i] = e;
    fiyatListesiniYaz(liste);
}

// Sends the complete price list, not just the edited entries. The form is built before the wait,
// so a price typed while the request travels is not part of it. An empty list sends nothing.
QCoro::Task<void> FiyatKontrolPageState::fiyatGuncelle()
{
    const QVariantList liste = fiyatListesi();
    if (liste.isEmpty())
        co_return;
    QPointer<FiyatKontrolPageState> ben(this);
    KavHttp http;
    const KavHttp::Form form { { L("fiyatlar"), QString::fromUtf8(KavJson::yaz(liste)) } };
    const IslemSonucu cevap = co_await http.httpPost(L("/Malzeme/TopluFiyatGuncelle"), form);
    if (!ben)
        co_return;
    if (cevap.basarili())
        KwDialogs::snackBar(T("bilgi"), T("islem_basarili"), 2000);
    else
        co_await m_dialogs.islemdeHataOlustu();
}

QCoro::Task<void> FiyatKontrolPageState::stokDepoDurumu()
{
    if (!urun)
        co_return;
    // The product is copied into the arguments, so a later search does not alter what the opened
    // page was given.
    const QVariantMap a { { L("urun"), *urun } };
    co_await SayfaKayitlari::modalAc(baglam, L("StokDepoDurumPage"), a);
}

void FiyatKontrolPageState::aramaParametreleriniSakla()
{
    KavLocalStorage().setAramaParametreleri(aramaParametreleri);
    Q_EMIT degisti();
}
