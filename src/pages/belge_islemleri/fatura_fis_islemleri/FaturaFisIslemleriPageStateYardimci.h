#pragma once

// Small readers that the entry screen state's files share.

#include "KavDeger.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "Static.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace FaturaFisYardimci {

using ::L;

inline bool ayarAcik(const QVariantMap &ayarlar, const char *ad)
{
    const QVariant v = ayarlar.value(L(ad));
    if (v.typeId() == QMetaType::QString)
        return v.toString() == L("true") || v.toString() == L("1");
    return v.toBool();
}

// A company setting holding a list of parameter codes, as a list or as JSON text.
inline QList<qint64> kodlar(const char *ad)
{
    QList<qint64> l;
    const QVariant v = Static::ayarlarJsonSistem().value(L(ad));
    const QVariantList liste = v.typeId() == QMetaType::QVariantList ? v.toList() : KavJson::metindenListe(v);
    for (const QVariant &k : liste)
        l << KavDeger::tamsayi(k, -1);
    return l;
}

} // namespace FaturaFisYardimci
