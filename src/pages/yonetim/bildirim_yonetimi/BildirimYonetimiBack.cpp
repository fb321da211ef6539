/*
 * Reads, stores and deletes notification templates by posting forms to the web service. Answers
 * become a list of maps or a success flag, which is true only for code 1. Storing and deleting
 * also start a refresh of the local templates, and neither waits for it.
 */
#include "BildirimYonetimiBack.h"

#include "BllBildirim.h"
#include "KavJson.h"

namespace {

QCoro::Task<void> sablonlariIndir()
{
    // The repository lives in this frame, so the download outlives the screen that started it.
    BllBildirim bildirim;
    co_await bildirim.syncBildirimSablonlari(false);
}

} // namespace

QCoro::Task<std::optional<QList<QVariantMap>>> BildirimYonetimiBack::getBildirimSablonlari()
{
    // Owned by this call: it must outlive the request even when the screen has gone.
    KavHttp http;
    const KavHttp::Form form { { QStringLiteral("bildirimID"), QStringLiteral("-1") } };
    const IslemSonucu cevap = co_await http.httpPost(QStringLiteral("/Bildirim/BildirimGetir"), form);
    // An empty list passes this test and gives zero rows, so callers can tell "no templates" from
    // "no list came".
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return std::nullopt;
    QList<QVariantMap> satirlar;
    for (const QVariant &v : cevap.SonucJSON.toList())
        satirlar << v.toMap();
    co_return satirlar;
}

QCoro::Task<bool> BildirimYonetimiBack::bildirimSablonEkleGuncelle(QVariantMap sablon)
{
    KavHttp http;
    const KavHttp::Form form { { QStringLiteral("bildirimJson"), QString::fromUtf8(KavJson::yaz(sablon)) } };
    const IslemSonucu cevap = co_await http.httpPost(QStringLiteral("/Bildirim/BildirimEkleGuncelle"), form);
    yerelSablonlariYenile();
    co_return cevap.kod() == 1;
}

QCoro::Task<bool> BildirimYonetimiBack::bildirimSablonSil(qint64 id)
{
    KavHttp http;
    const KavHttp::Form form { { QStringLiteral("bildirimID"), QString::number(id) } };
    const IslemSonucu cevap = co_await http.httpPost(QStringLiteral("/Bildirim/BildirimSil"), form);
    yerelSablonlariYenile();
    co_return cevap.kod() == 1;
}

bool BildirimYonetimiBack::gunSonuSablonu(const QVariantMap &sablon)
{
    // The whole text is compared: "[11]" matches, while "[11,12]" or "[ 11 ]" does not.
    return sablon.value(QStringLiteral("MODUL_JSON_ARRAY")).toString() == QLatin1String("[11]");
}

void BildirimYonetimiBack::yerelSablonlariYenile()
{
    // The task is deliberately not awaited: a QCoro task starts at once and runs on after its
    // handle is dropped.
    sablonlariIndir();
}
