/*
 * Reads the stored rights afresh on each call; a missing level of the nested document ends in an
 * invalid value, which counts as no right.
 */
#include "OrviaYetkileri.h"

#include "KavJson.h"
#include "KavLocalStorage.h"
#include "Yetki.h"

#include <QVariant>

QVariant OrviaYetkileri::deger(const QString &anahtar)
{
    return Yetki()
        .kayitliBelge()
        .value(QStringLiteral("YETKI_ROOT"))
        .toMap()
        .value(QStringLiteral("ORVIA"))
        .toMap()
        .value(anahtar);
}

bool OrviaYetkileri::var(const QString &anahtar)
{
    const QVariant v = deger(anahtar);
    return KavJson::sayiMi(v) && v.toDouble() == 1.0;
}

bool OrviaYetkileri::yonetici()
{
    // A missing AUTH_ID converts to 0 and so gives no manager.
    return KavLocalStorage().personel().value(QStringLiteral("AUTH_ID")).toLongLong() == 1;
}
