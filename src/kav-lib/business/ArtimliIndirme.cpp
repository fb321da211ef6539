#include "ArtimliIndirme.h"

#include "BaseRepository.h"
#include "KavHata.h"
#include "TamIndirme.h"

#include <QStringList>

namespace ArtimliIndirme {

QList<QVariantMap> liste(const QVariant &sonucJson, const QString &ad)
{
    if (sonucJson.typeId() != QMetaType::QVariantMap)
        throw KayitOkumaHatasi(QStringLiteral("Cevap bir nesne değil: ") + ad);
    const QVariantMap nesne = sonucJson.toMap();
    const auto it = nesne.constFind(ad);
    if (it == nesne.constEnd() || it->typeId() != QMetaType::QVariantList)
        throw KayitOkumaHatasi(QStringLiteral("Cevapta liste yok: ") + ad);
    const QVariantList ham = it->toList();
    QList<QVariantMap> satirlar;
    satirlar.reserve(ham.size());
    for (const QVariant &v : ham) {
        if (v.typeId() != QMetaType::QVariantMap)
            throw KayitOkumaHatasi(QStringLiteral("Listede satır olmayan öğe: ") + ad);
        satirlar.append(v.toMap());
    }
    return satirlar;
}

QList<QVariantMap> liste(const QVariant &sonucJson, const QString &ad, const KayitTanimi &tanim)
{
    QList<QVariantMap> l = liste(sonucJson, ad);
    TamIndirme::okunabilir(l, tanim);
    return l;
}

QList<qint64> anahtarlar(const QList<QVariantMap> &satirlar)
{
    QList<qint64> sonuc;
    sonuc.reserve(satirlar.size());
    for (const QVariantMap &s : satirlar)
        sonuc.append(s.value(QStringLiteral("LOGICALREF")).toLongLong());
    return sonuc;
}

QSet<qint64> tutulanlar(const BaseRepository &depo, const QList<qint64> &anahtarlar)
{
    QSet<qint64> sonuc;
    for (qsizetype bas = 0; bas < anahtarlar.size(); bas += anahtarGrubu) {
        const qsizetype adet = std::min<qsizetype>(anahtarGrubu, anahtarlar.size() - bas);
        QStringList yerler;
        QVariantList degerler;
        yerler.reserve(adet);
        degerler.reserve(adet);
        for (qsizetype i = bas; i < bas + adet; ++i) {
            yerler << QStringLiteral("?");
            degerler << anahtarlar.at(i);
        }
        const QString sql = QStringLiteral("select LOGICALREF from ") + depo.tabloAdi()
            + QStringLiteral(" where LOGICALREF in (") + yerler.join(QLatin1Char(',')) + QStringLiteral(")");
        const auto satirlar = depo.execRawQuerySelect(sql, degerler);
        if (!satirlar)
            continue;
        for (const QVariantMap &s : *satirlar)
            sonuc.insert(s.value(QStringLiteral("LOGICALREF")).toLongLong());
    }
    return sonuc;
}

QList<QVariantMap> tutulmayanlar(const QList<QVariantMap> &satirlar, const QSet<qint64> &tutulan)
{
    QList<QVariantMap> sonuc;
    for (const QVariantMap &s : satirlar) {
        if (!tutulan.contains(s.value(QStringLiteral("LOGICALREF")).toLongLong()))
            sonuc.append(s);
    }
    return sonuc;
}

QString anahtarMetni(const QList<qint64> &anahtarlar)
{
    QString metin = QStringLiteral("[");
    for (qsizetype i = 0; i < anahtarlar.size(); ++i) {
        if (i)
            metin += QLatin1Char(',');
        metin += QString::number(anahtarlar.at(i));
    }
    return metin + QLatin1Char(']');
}

} // namespace ArtimliIndirme
