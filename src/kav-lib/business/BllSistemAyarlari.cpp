#include "BllSistemAyarlari.h"

#include "KavJson.h"
#include "M_SETTINGS_SISTEM.h"
#include "Static.h"

QVariantMap BllSistemAyarlari::ayarSatiri(const QString &jsonValue)
{
    M_SETTINGS_SISTEM satir;
    satir.setDeger(QStringLiteral("JSON_VALUE"), jsonValue);
    satir.setDeger(QStringLiteral("IS_SYNC"), qint64(0));
    const KavTarih simdi = KavTarih::simdi();
    satir.setTarih(QStringLiteral("CREATED_DATE"), simdi);
    satir.setTarih(QStringLiteral("LAST_MODIFIED_DATE"), simdi);
    return satir.toJson();
}

QCoro::Task<int> BllSistemAyarlari::syncSistemAyarlari(bool showLoading)
{
    const IslemSonucu cevap = co_await m_http.httpGet(QStringLiteral("/Sistem/SistemAyarGetir"), showLoading);
    if (cevap.kod() == 99)
        co_return 99;
    // Kept as the service sent it: a text as the text, anything else as its JSON.
    const QString metin = cevap.SonucJSON.typeId() == QMetaType::QString
        ? cevap.SonucJSON.toString()
        : QString::fromUtf8(KavJson::yaz(cevap.SonucJSON));
    bulkReplaceAll({ ayarSatiri(metin) });
    co_return 1;
}

QCoro::Task<IslemSonucu> BllSistemAyarlari::sistemAyarlariKaydet()
{
    const KavHttp::Form form { { QStringLiteral("ayar_json"),
        QString::fromUtf8(KavJson::yaz(Static::ayarlarJsonSistem())) } };
    co_return co_await m_http.httpPost(QStringLiteral("/Sistem/SistemAyarKaydet"), form);
}
