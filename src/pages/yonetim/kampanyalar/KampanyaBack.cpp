/*
 * Sends the campaign requests to the web service and builds the slide-out actions of a row. Each
 * request method is a coroutine that awaits one HTTP call. The two list fetches pair the rows with
 * the answer they came from, while saves and deletes hand back the bare answer for the caller to
 * judge. Maps to be stored travel as JSON text in one form field, ids as decimal text.
 */
#include "KampanyaBack.h"

#include "KavHttp.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KwIkon.h"
#include "Static.h"

namespace {

// Keeps "no list" apart from "empty list": the first gives nullopt, the second a list without
// rows.
std::optional<QList<QVariantMap>> liste(const IslemSonucu &cevap)
{
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<QVariantMap> satirlar;
    // An element that is not a map becomes an empty map, so the row count stays that of the
    // answer.
    for (const QVariant &v : cevap.SonucJSON.toList())
        satirlar << v.toMap();
    return satirlar;
}

} // namespace

// Each call owns its KavHttp, so a request outlives a screen that closed meanwhile.
QCoro::Task<YonetimListeCevabi> KampanyaBack::kampanyaListesiGetir()
{
    KavHttp http;
    const IslemSonucu cevap = co_await http.httpGet(L("/Kampanya/KampanyaListesi"));
    co_return YonetimListeCevabi { liste(cevap), cevap };
}

QCoro::Task<IslemSonucu> KampanyaBack::kampanyaEkleGuncelle(QVariantMap kart)
{
    KavHttp http;
    const KavHttp::Form form { { L("kampanya_json"), QString::fromUtf8(KavJson::yaz(kart)) } };
    co_return co_await http.httpPost(L("/Kampanya/KampanyaEkleGuncelle"), form);
}

QCoro::Task<IslemSonucu> KampanyaBack::kampanyaSil(qint64 id)
{
    KavHttp http;
    const KavHttp::Form form { { L("kampanya_id"), QString::number(id) } };
    co_return co_await http.httpPost(L("/Kampanya/KampanyaSil"), form);
}

QCoro::Task<YonetimListeCevabi> KampanyaBack::kampanyaDetayListesiGetir(qint64 id)
{
    KavHttp http;
    const KavHttp::Form form { { L("kampanya_id"), QString::number(id) } };
    const IslemSonucu cevap = co_await http.httpPost(L("/Kampanya/KampanyaDetaylari"), form);
    co_return YonetimListeCevabi { liste(cevap), cevap };
}

QCoro::Task<IslemSonucu> KampanyaBack::kampanyaDetayEkleGuncelle(QVariantMap satir)
{
    KavHttp http;
    const KavHttp::Form form { { L("kampanya_detay_json"), QString::fromUtf8(KavJson::yaz(satir)) } };
    co_return co_await http.httpPost(L("/Kampanya/KampanyaDetayEkleGuncelle"), form);
}

QCoro::Task<IslemSonucu> KampanyaBack::kampanyaDetaySil(qint64 id)
{
    KavHttp http;
    const KavHttp::Form form { { L("kampanya_detay_id"), QString::number(id) } };
    co_return co_await http.httpPost(L("/Kampanya/KampanyaDetaySil"), form);
}

// The last text of each entry is the button id handed to the click handler, and
// KampanyaDetaylarPage::kampanyaDetayClick compares against btnDuzenle and btnSil, so both places
// must change together.
QList<KwSlidableListView::Eylem> KampanyaBack::kampanyaActionList(int taraf)
{
    const QColor yesil(0x66, 0xbb, 0x6a), mavi(0x42, 0xa5, 0xf5), kirmizi(0xef, 0x53, 0x50);
    if (taraf == 1)
        return { { yesil, KwIkon::ikon(KwIkon::glifKodu(L("list")), Qt::white), Static::getLangData(L("detaylar")),
            L("btnDetaylar") } };
    return { { mavi, KwIkon::ikon(KwIkon::glifKodu(L("settings")), Qt::white), Static::getLangData(L("duzenle")),
                 L("btnDuzenle") },
        { kirmizi, KwIkon::ikon(KwIkon::sil, Qt::white), Static::getLangData(L("sil")), L("btnSil") } };
}
