#include "TupIndirme.h"

#include "KavHata.h"
#include "KavJson.h"
#include "KavSql.h"
#include "Static.h"
#include "TamIndirme.h"

#include <QDebug>

#include <QStringList>

namespace TupIndirme {

std::optional<QList<QVariantMap>> satirListesi(const QVariant &deger, const KayitTanimi *tanim)
{
    if (deger.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<QVariantMap> l;
    for (const QVariant &v : deger.toList()) {
        if (v.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        l << v.toMap();
    }
    if (tanim) {
        try {
            TamIndirme::okunabilir(l, *tanim);
        } catch (const KayitOkumaHatasi &e) {
            qWarning().noquote() << e.mesaj();
            return std::nullopt;
        }
    }
    return l;
}

std::optional<Listeler> listeler(const QVariant &sonucJson, const QString &yeniAdi, const QString &guncellenenAdi,
    const KayitTanimi *tanim)
{
    if (sonucJson.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap m = sonucJson.toMap();
    Listeler l;
    for (auto [ad, hedef] : { std::pair { yeniAdi, &l.yeni }, std::pair { guncellenenAdi, &l.guncellenen } }) {
        const QVariant v = m.value(ad);
        if (v.isNull() || !v.isValid())
            continue;
        const auto satirlar = satirListesi(v, tanim);
        if (!satirlar)
            return std::nullopt;
        *hedef = *satirlar;
    }
    return l;
}

QList<QVariantMap> yerelAnahtarsiz(QList<QVariantMap> satirlar)
{
    for (QVariantMap &s : satirlar)
        s.remove(QStringLiteral("PK_ID"));
    return satirlar;
}

void yaz(const BaseRepository &depo, const Listeler &l, const QString &anahtar)
{
    VeritabaniIslemi islem(veritabani());
    constexpr int grup = 500;
    for (int i = 0; i < l.yeni.size(); i += grup) {
        QVariantList degerler;
        QStringList yerler;
        for (int j = i; j < qMin<int>(i + grup, l.yeni.size()); ++j) {
            const QVariant v = l.yeni.at(j).value(anahtar);
            if (v.isNull() || !v.isValid())
                continue;
            degerler << v;
            yerler << QStringLiteral("?");
        }
        if (!yerler.isEmpty())
            depo.execRawQuery(QStringLiteral("delete from ") + depo.tabloAdi() + QStringLiteral(" where ") + anahtar
                    + QStringLiteral(" in (") + yerler.join(QLatin1Char(',')) + QStringLiteral(")"),
                degerler);
    }
    depo.bulkUpdate(yerelAnahtarsiz(l.guncellenen), anahtar);
    depo.bulkInsert(yerelAnahtarsiz(l.yeni));
    islem.commit();
}

QString idMetni(const QList<QVariantMap> &satirlar)
{
    QStringList l;
    for (const QVariantMap &s : satirlar) {
        const QVariant id = s.value(QStringLiteral("ID"));
        l << (KavJson::tamsayiMi(id) ? QString::number(id.toLongLong()) : id.toString());
    }
    return l.join(QLatin1Char(','));
}

} // namespace TupIndirme
