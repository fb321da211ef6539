#include "BllSistemAyarlari.h"

#include "AyarBelgeleri.h"
#include "KavHata.h"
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
    // The stored copy keeps the account passwords encrypted. A payload that is no settings
    // object is refused: stored, it would stop every later start.
    QVariant belge = cevap.SonucJSON;
    if (belge.typeId() == QMetaType::QString)
        belge = KavJson::parse(belge.toString().toUtf8());
    if (belge.typeId() != QMetaType::QVariantMap || belge.toMap().isEmpty())
        throw KayitOkumaHatasi(QStringLiteral("Sistem ayarları bir JSON nesnesi değil"));
    bulkReplaceAll({ ayarSatiri(QString::fromUtf8(AyarBelgeleri::sistemAyarlariSaklamaMetni(belge.toMap()))) });
    co_return 1;
}

QCoro::Task<IslemSonucu> BllSistemAyarlari::sistemAyarlariKaydet()
{
    const KavHttp::Form form { { QStringLiteral("ayar_json"),
        QString::fromUtf8(KavJson::yaz(Static::ayarlarJsonSistem())) } };
    co_return co_await m_http.httpPost(QStringLiteral("/Sistem/SistemAyarKaydet"), form);
}
