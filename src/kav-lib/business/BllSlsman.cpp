#include "BllSlsman.h"

#include "M_SLSMAN.h"
#include "OrtakNative.h"
#include "Static.h"
#include "TamIndirme.h"

QCoro::Task<void> BllSlsman::syncSatisElemanlari(bool showLoading)
{
    const IslemSonucu cevap = co_await m_http.httpGet(QStringLiteral("/Kullanici/SatisPersonelleri"), showLoading);
    if (cevap.kod() == 99)
        co_return;
    QList<QVariantMap> satirlar = TamIndirme::satirlar(cevap.SonucJSON, M_SLSMAN::tanim());
    if (Static::ayarlarJsonSistem().value(QStringLiteral("SIFRELEME_KULLAN")).toBool()) {
        for (QVariantMap &s : satirlar) {
            const QVariant ad = s.value(QStringLiteral("DEFINITION_"));
            if (!ad.isNull())
                s.insert(QStringLiteral("DEFINITION_"), OrtakNative::alanSifrele(ad.toString()));
        }
    }
    bulkReplaceAll(satirlar);
}
