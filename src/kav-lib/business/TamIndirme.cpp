#include "TamIndirme.h"

#include "KavHata.h"
#include "KavKayit.h"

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

QList<QVariantMap> satirlar(const QVariant &sonucJson, const KayitTanimi &tanim)
{
    QList<QVariantMap> l = satirlar(sonucJson);
    okunabilir(l, tanim);
    return l;
}

void okunabilir(const QList<QVariantMap> &satirlar, const KayitTanimi &tanim, qsizetype oncekiSatir)
{
    // PK_ID is this database's own key: the service never sends it, even where a stored
    // row must have one.
    KayitDenetcisi denetci(tanim, QStringLiteral("PK_ID"));
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        try {
            denetci.denetle(satirlar.at(i));
        } catch (const KayitOkumaHatasi &e) {
            throw KayitOkumaHatasi(QStringLiteral("%1 listesinin %2. satırı okunamadı: %3")
                                       .arg(tanim.tabloAdi())
                                       .arg(oncekiSatir + i + 1)
                                       .arg(e.mesaj()));
        }
    }
}

QCoro::Task<void> listeIndir(KavHttp &http, const BaseRepository &depo, const KayitTanimi &tanim, QString path,
    bool showLoading, bool sadeceBasari)
{
    const IslemSonucu cevap = co_await http.httpGet(path, showLoading);
    if (cevap.kod() == 99 || (sadeceBasari && cevap.kod() != 1))
        co_return;
    depo.bulkReplaceAll(satirlar(cevap.SonucJSON, tanim));
}

} // namespace TamIndirme
