/*
 * Lists, deletes and saves print designs through a shared client, and starts the download of the
 * local copy. Each request copies the client pointer into its own coroutine frame before it waits,
 * so it needs nothing of this object afterwards.
 */
#include "YaziciTasarimlariBack.h"

#include "BllYaziciTasarimi.h"
#include "KavJson.h"
#include "KavMetin.h"

namespace {

QCoro::Task<void> tasarimlariIndir()
{
    // The repository lives in this frame, so the download outlives the editor that started it.
    BllYaziciTasarimi depo;
    co_await depo.syncYaziciTasarimi(false);
}

} // namespace

YaziciTasarimlariBack::YaziciTasarimlariBack(std::shared_ptr<KavHttp> http)
    : m_http(std::move(http))
{
}

QCoro::Task<std::optional<QList<QVariantMap>>> YaziciTasarimlariBack::yaziciTasarimlariGetir()
{
    const std::shared_ptr<KavHttp> http = m_http;
    const IslemSonucu cevap = co_await http->httpGet(L("/Kullanici/YaziciTasarimListesi"), true);
    // A failure carries its message where the list would be: the rows stay as they were.
    if (cevap.kod() == 99 || cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return std::nullopt;
    QList<QVariantMap> satirlar;
    // An entry that is no map becomes an empty map, so the row count matches the answer.
    for (const QVariant &v : cevap.SonucJSON.toList())
        satirlar << v.toMap();
    co_return satirlar;
}

QCoro::Task<IslemSonucu> YaziciTasarimlariBack::yaziciTasarimSil(qint64 id)
{
    const std::shared_ptr<KavHttp> http = m_http;
    HttpPostSecenekleri s;
    s.showLoading = true;
    const KavHttp::Form form { { L("yaziciTasarimID"), QString::number(id) } };
    co_return co_await http->httpPost(L("/Kullanici/YaziciTasarimiSil"), form, s);
}

QCoro::Task<IslemSonucu> YaziciTasarimlariBack::yaziciTasarimiEkleGuncelle(QVariantMap tasarim)
{
    const std::shared_ptr<KavHttp> http = m_http;
    HttpPostSecenekleri s;
    s.showLoading = true;
    // The whole map travels as one JSON text, so keys the editor does not show go back to the
    // service too.
    const KavHttp::Form form { { L("tasarimJson"), QString::fromUtf8(KavJson::yaz(tasarim)) } };
    co_return co_await http->httpPost(L("/Kullanici/TasarimKaydet"), form, s);
}

void YaziciTasarimlariBack::yerelKopyayiYenile()
{
    // The task is not awaited: dropping it does not stop the coroutine, which runs on while the
    // caller continues.
    tasarimlariIndir();
}
