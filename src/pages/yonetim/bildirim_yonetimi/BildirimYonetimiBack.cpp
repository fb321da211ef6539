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
    const IslemSonucu cevap = co_await m_http.httpPost(
        QStringLiteral("/Bildirim/BildirimGetir"), { { QStringLiteral("bildirimID"), QStringLiteral("-1") } });
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return std::nullopt;
    QList<QVariantMap> satirlar;
    for (const QVariant &v : cevap.SonucJSON.toList())
        satirlar << v.toMap();
    co_return satirlar;
}

QCoro::Task<bool> BildirimYonetimiBack::bildirimSablonEkleGuncelle(QVariantMap sablon)
{
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Bildirim/BildirimEkleGuncelle"),
        { { QStringLiteral("bildirimJson"), QString::fromUtf8(KavJson::yaz(sablon)) } });
    yerelSablonlariYenile();
    co_return cevap.kod() == 1;
}

QCoro::Task<bool> BildirimYonetimiBack::bildirimSablonSil(qint64 id)
{
    const IslemSonucu cevap = co_await m_http.httpPost(
        QStringLiteral("/Bildirim/BildirimSil"), { { QStringLiteral("bildirimID"), QString::number(id) } });
    yerelSablonlariYenile();
    co_return cevap.kod() == 1;
}

bool BildirimYonetimiBack::gunSonuSablonu(const QVariantMap &sablon)
{
    return sablon.value(QStringLiteral("MODUL_JSON_ARRAY")).toString() == QLatin1String("[11]");
}

void BildirimYonetimiBack::yerelSablonlariYenile()
{
    sablonlariIndir();
}
