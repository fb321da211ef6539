#include "TamIndirme.h"

#include "KavHata.h"

namespace TamIndirme {

QList<QVariantMap> satirlar(const QVariant &sonucJson)
{
    if (sonucJson.typeId() != QMetaType::QVariantList)
        throw KayitOkumaHatasi(QStringLiteral("Cevap bir liste değil"));
    QList<QVariantMap> sonuc;
    for (const QVariant &v : sonucJson.toList()) {
        if (v.typeId() != QMetaType::QVariantMap)
            throw KayitOkumaHatasi(QStringLiteral("Listede satır olmayan öğe"));
        sonuc.append(v.toMap());
    }
    return sonuc;
}

QCoro::Task<void> listeIndir(KavHttp &http, const BaseRepository &depo, QString path, bool showLoading,
    bool sadeceBasari)
{
    const IslemSonucu cevap = co_await http.httpGet(path, showLoading);
    if (cevap.kod() == 99 || (sadeceBasari && cevap.kod() != 1))
        co_return;
    depo.bulkReplaceAll(satirlar(cevap.SonucJSON));
}

} // namespace TamIndirme
