/*
 * Wraps the web service calls for dynamic pages, their users and their queries, and unpacks the
 * answers. List calls return the rows together with the raw answer, so a caller that gets no list
 * still has the answer to report. Records are sent as JSON text inside form fields. The static
 * helpers split a fetched page into its record and its users, and supply the row actions for the
 * list screens.
 */
#include "DinamikSayfaBack.h"

#include "KavHttp.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KwIkon.h"
#include "Static.h"

namespace {

std::optional<QList<QVariantMap>> liste(const IslemSonucu &cevap)
{
    // No value means the answer held no list; an empty list is a valid result with zero rows.
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<QVariantMap> satirlar;
    for (const QVariant &v : cevap.SonucJSON.toList())
        satirlar << v.toMap();
    return satirlar;
}

QString json(const QVariant &v)
{
    return QString::fromUtf8(KavJson::yaz(v));
}

} // namespace

// Each call owns its KavHttp, so a request outlives a screen that closed meanwhile.
QCoro::Task<YonetimListeCevabi> DinamikSayfaBack::dinamikSayfaListesiGetir()
{
    KavHttp http;
    const IslemSonucu cevap = co_await http.httpGet(L("/DinamikSayfa/DinamikSayfalar"));
    co_return YonetimListeCevabi { liste(cevap), cevap };
}

QCoro::Task<IslemSonucu> DinamikSayfaBack::dinamikSayfaGetirByID(qint64 id)
{
    KavHttp http;
    const KavHttp::Form form { { L("sayfa_id"), QString::number(id) } };
    co_return co_await http.httpPost(L("/DinamikSayfa/DinamikSayfaGetirSayfaID"), form);
}

// Both arguments are taken by value, so the coroutine holds its own copies and does not depend on
// the caller's objects while the request is pending.
QCoro::Task<IslemSonucu> DinamikSayfaBack::dinamikSayfaEkleGuncelle(QVariantMap sayfa, QList<QVariantMap> kullanicilar)
{
    KavHttp http;
    // The maps are copied into a QVariantList because the JSON writer takes a single QVariant, and
    // a QList of maps would be stored in it as a different type.
    QVariantList linkler;
    for (const QVariantMap &k : kullanicilar)
        linkler << k;
    const KavHttp::Form form { { L("dyn_page_json"), json(sayfa) }, { L("dyn_page_clients_json"), json(linkler) } };
    co_return co_await http.httpPost(L("/DinamikSayfa/DinamikSayfaEkleGuncelle"), form);
}

QCoro::Task<IslemSonucu> DinamikSayfaBack::dinamikSayfaSil(qint64 id)
{
    KavHttp http;
    const KavHttp::Form form { { L("sayfa_id"), QString::number(id) } };
    co_return co_await http.httpPost(L("/DinamikSayfa/DinamikSayfaSil"), form);
}

QCoro::Task<qint64> DinamikSayfaBack::dinamikSayfaKullaniciSil(qint64 id)
{
    KavHttp http;
    const KavHttp::Form form { { L("id"), QString::number(id) } };
    const IslemSonucu cevap = co_await http.httpPost(L("/DinamikSayfa/SayfaKullaniciSil"), form);
    // Only the code goes back to the caller; the rest of the answer is dropped here.
    co_return cevap.kod();
}

QCoro::Task<YonetimListeCevabi> DinamikSayfaBack::dinamikSayfaQueryListesiGetir(qint64 sayfaId)
{
    KavHttp http;
    const KavHttp::Form form { { L("sayfa_id"), QString::number(sayfaId) } };
    const IslemSonucu cevap = co_await http.httpPost(L("/DinamikSayfa/SayfaSorguListesi"), form);
    co_return YonetimListeCevabi { liste(cevap), cevap };
}

QCoro::Task<IslemSonucu> DinamikSayfaBack::dinamikSayfaQueryEkleGuncelle(QVariantMap sorgu)
{
    KavHttp http;
    const KavHttp::Form form { { L("dyn_page_query_json"), json(sorgu) } };
    co_return co_await http.httpPost(L("/DinamikSayfa/SayfaSorguEkleGuncelle"), form);
}

QCoro::Task<IslemSonucu> DinamikSayfaBack::dinamikSayfaSorguSil(qint64 id)
{
    KavHttp http;
    const KavHttp::Form form { { L("sorgu_id"), QString::number(id) } };
    co_return co_await http.httpPost(L("/DinamikSayfa/SayfaSorguSil"), form);
}

QList<KwSlidableListView::Eylem> DinamikSayfaBack::dynPageActionList(int tur)
{
    const QColor yesil(0x66, 0xbb, 0x6a), mavi(0x42, 0xa5, 0xf5), kirmizi(0xef, 0x53, 0x50);
    // The last string of an action, such as btnQuery, is a fixed identifier, unlike the label
    // before it, which changes with the language. Keep it in step with the code that handles the
    // action.
    if (tur == 1)
        return { { yesil, KwIkon::ikon(KwIkon::glifKodu(L("view_list")), Qt::white),
            Static::getLangData(L("sorgu_listesi")), L("btnQuery") } };
    return { { mavi, KwIkon::ikon(KwIkon::glifKodu(L("settings")), Qt::white), Static::getLangData(L("duzenle")),
                 L("btnDuzenle") },
        { kirmizi, KwIkon::ikon(KwIkon::glifKodu(L("delete_sweep")), Qt::white), Static::getLangData(L("sil")),
            L("btnSil") } };
}

std::optional<QVariantMap> DinamikSayfaBack::sayfaKaydi(const IslemSonucu &cevap)
{
    // An answer that is no map turns into an empty one, so a missing DYN_PAGE, a null and a wrong
    // type all end in the same empty result.
    const QVariant sayfa = cevap.SonucJSON.toMap().value(L("DYN_PAGE"));
    if (sayfa.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return sayfa.toMap();
}

QList<QVariantMap> DinamikSayfaBack::sayfaKullanicilari(const IslemSonucu &cevap)
{
    QList<QVariantMap> k;
    // A missing DYN_PAGE_CLIENTS gives an empty list, the same as a page without users.
    for (const QVariant &v : cevap.SonucJSON.toMap().value(L("DYN_PAGE_CLIENTS")).toList())
        k << v.toMap();
    return k;
}
