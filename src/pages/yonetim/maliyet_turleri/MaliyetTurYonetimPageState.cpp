/*
 * Joins the products found by the local search with the cost types fetched from the service, and
 * saves a changed choice. stoklariGetir fills urunler, starts the fetch and builds satirlar at
 * once; the rows are built again when the answer arrives. Until one list of types has been
 * received, turlerAlindi keeps the types blank and stops turSec from sending. A choice is shown
 * before it is saved and put back if the service refuses it.
 */
#include "MaliyetTurYonetimPageState.h"

#include "BllViewStokKarti.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KwDialogs.h"
#include "KwKaydedilmemis.h"
#include "Static.h"
#include "Yetki.h"

#include <QDebug>
#include <QPointer>
#include <exception>

using KavDeger::tamsayi;

namespace {

// A missing level of the record gives an empty map, and the fallback 0 then means the right is not
// granted.
bool receteHakki()
{
    const QVariant v = Yetki()
                           .kayitliBelge()
                           .value(L("YETKI_ROOT"))
                           .toMap()
                           .value(L("URETIM_YETKI"))
                           .toMap()
                           .value(L("RECETE_OLUSTURABILSIN"));
    return tamsayi(v, 0) == 1;
}

} // namespace

MaliyetTurYonetimPageState::MaliyetTurYonetimPageState(QObject *parent)
    : QObject(parent)
{
}

// The ids are the values stored in COSTTYPE; the names go through dil for translation.
QVariantList MaliyetTurYonetimPageState::turler()
{
    QVariantList l;
    const std::pair<qint64, const char *> t[] = { { 1, "Son Satınalma" }, { 2, "Tanımlı Fiyat" },
        { 3, "Ortalama Maliyet" }, { 4, "Cost Çalıştırılacak" } };
    for (const auto &[id, ad] : t)
        l << QVariantMap { { L("ID"), id }, { L("NAME"), dil(ad) } };
    return l;
}

void MaliyetTurYonetimPageState::initState()
{
    stoklariGetir();
}

void MaliyetTurYonetimPageState::stoklariGetir()
{
    try {
        urunler = BllViewStokKarti().stokAra(aramaMetni, QString(), {}, -1);
    } catch (const std::exception &e) {
        // before the first download there is no item view to search
        qWarning() << "Maliyet türleri: ürün araması" << e.what();
        // Emptied so that products of an earlier search do not stay under the new text.
        urunler.clear();
    }
    // Runs only as far as its request and is not awaited, so the rows below are built from the
    // types already held.
    maliyetTurleriniGetir();
    satirlariKur();
    Q_EMIT degisti();
}

// m_istek marks the newest fetch, while m_bekleyenGetirme counts those still travelling, which
// turSec uses to tell waiting from failure.
QCoro::Task<void> MaliyetTurYonetimPageState::maliyetTurleriniGetir()
{
    QPointer<MaliyetTurYonetimPageState> ben(this);
    const quint64 istek = ++m_istek;
    ++m_bekleyenGetirme;
    const IslemSonucu cevap = co_await m_http.httpPost(L("/Malzeme/MaliyetTurleriniGetir"), KavHttp::Form());
    if (!ben)
        co_return;
    --m_bekleyenGetirme;
    if (cevap.kod() == 1 && cevap.SonucJSON.typeId() == QMetaType::QVariantList) {
        maliyetTurleri.clear();
        for (const QVariant &v : cevap.SonucJSON.toList())
            if (v.typeId() == QMetaType::QVariantMap)
                maliyetTurleri << v.toMap();
        turlerAlindi = true;
    } else if (istek == m_istek && !turlerAlindi) {
        m_getirmeCevabi = cevap;
        KwDialogs::snackBar(dil("uyari"), kwOkumaHatasi(dil("Maliyet türleri yüklenemedi."), cevap), 4000);
    }
    satirlariKur();
    Q_EMIT degisti();
}

// Returns the service's record with the product's code and name added, keeping its other keys for
// the save. A product without a record gets a new one with ID 0 and COSTTYPE 1.
QVariantMap MaliyetTurYonetimPageState::maliyetTuruGetir(const QVariantMap &urun) const
{
    const QVariant ref = urun.value(L("LOGICALREF"));
    for (const QVariantMap &t : maliyetTurleri) {
        // The fallbacks differ on purpose: with -1 against -2, two unreadable references do not
        // count as a match.
        if (tamsayi(t.value(L("ITEMREF")), -1) != tamsayi(ref, -2))
            continue;
        QVariantMap r = t;
        r.insert(L("KODU"), urun.value(L("CODE")).toString());
        r.insert(L("ADI"), urun.value(L("NAME")).toString());
        return r;
    }
    return { { L("ID"), 0 }, { L("ITEMREF"), tamsayi(ref) }, { L("KODU"), urun.value(L("CODE")).toString() },
        { L("ADI"), urun.value(L("NAME")).toString() }, { L("COSTTYPE"), 1 } };
}

void MaliyetTurYonetimPageState::satirlariKur()
{
    satirlar.clear();
    for (const QVariantMap &u : std::as_const(urunler)) {
        QVariantMap r = maliyetTuruGetir(u);
        // Before the types arrive, the default 1 would look like the service's own choice; 0 ticks
        // no box.
        if (!turlerAlindi)
            r.insert(L("COSTTYPE"), 0);
        satirlar << r;
    }
}

QCoro::Task<void> MaliyetTurYonetimPageState::turSec(int satir, qint64 tur)
{
    // Also catches the -1 the page passes when it no longer finds the row.
    if (satir < 0 || satir >= satirlar.size())
        co_return;
    // the page's own record is asked again at each choice, not only on the way in
    if (!receteHakki() || Yetki::sayfaKapali(L("MaliyetTurYonetimi"))) {
        KwDialogs::snackBar(dil("uyari"), dil("Yetkiniz Bulunmamaktadır. Yöneticiniz ile iletişime geçiniz."), 2000);
        co_return;
    }
    if (!turlerAlindi) {
        // Nothing is sent: the row would go without the service's own record of the product.
        // While the fetch travels there is no failure to log, only its wait.
        const QString ne = dil("Maliyet türleri henüz yüklenmedi; seçim gönderilmedi.");
        KwDialogs::snackBar(dil("uyari"), m_bekleyenGetirme > 0 ? ne : kwOkumaHatasi(ne, m_getirmeCevabi), 4000);
        co_return;
    }
    QPointer<MaliyetTurYonetimPageState> ben(this);
    // The old row is kept for undoing the choice.
    const QVariantMap once = satirlar.at(satir);
    QVariantMap yeni = once;
    yeni.insert(L("COSTTYPE"), tur);
    satirlar[satir] = yeni;
    Q_EMIT degisti();
    const IslemSonucu cevap = co_await maliyetTuruKaydet(yeni);
    if (!ben || cevap.basarili())
        co_return;
    // A refused choice is not left on the screen as made.
    const int i = int(satirlar.indexOf(yeni));
    if (i >= 0)
        satirlar[i] = once;
    Q_EMIT degisti();
    // the reason, and whether the choice reached the service, long enough to be read
    KwDialogs::snackBar(dil("uyari"), kwIslemHatasi(dil("Maliyet türü kaydedilemedi."), cevap), 4000);
}

// The row is a by-value parameter, so the coroutine keeps its own copy. It is sent whole, as JSON
// text in the single field dataJSON.
QCoro::Task<IslemSonucu> MaliyetTurYonetimPageState::maliyetTuruKaydet(QVariantMap satir)
{
    const KavHttp::Form form { { L("dataJSON"), QString::fromUtf8(KavJson::yaz(satir)) } };
    co_return co_await m_kayit.httpPost(L("/Malzeme/MalzemeMaliyetTuruBelirle"), form);
}
