#include "BllTahsilatOdeme.h"

#include "BllLog.h"
#include "BllSiparisBaslik.h"
#include "KavJson.h"

namespace {
QStringList tahsilatListeAnahtarlari()
{
    return { QStringLiteral("EKLENEN_LISTE"), QStringLiteral("VAR_OLAN_LISTE"), QStringLiteral("EKLENEMEYEN_LISTE") };
}
} // namespace

QCoro::Task<void> BllTahsilatOdeme::tahsilatOdemeGonder()
{
    QVariantList satirlar;
    for (const QVariantMap &s : getAllWithSpecificQuery(QStringLiteral("IS_SYNC = ? order by PK_ID"), { qint64(0) }))
        satirlar << s;

    KavHttp::Form form;
    form.insert(QStringLiteral("eklenecek_tahsilatlar_odemeler"), QString::fromUtf8(KavJson::yaz(satirlar)));
    const IslemSonucu sonuc = co_await m_http.httpPost(QStringLiteral("/belge/TahsilatKaydetOfflineKayitlar"), form);

    if (sonuc.kod() != 1) {
        try {
            BllLog::logError(QString::fromUtf8(sonuc.toJsonText()));
        } catch (...) {
            // the error log must never stop an upload
        }
    }
    if (sonuc.kod() == 99)
        co_return;

    BllSiparisBaslik::durumlariYaz(tabloAdi(), sonuc.SonucJSON2, tahsilatListeAnahtarlari());
}
