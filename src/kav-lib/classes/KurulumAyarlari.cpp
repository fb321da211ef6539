/*
 * Keeps one process-wide map of installation values, filled from a JSON file when a value is first
 * asked for. A flag records that a read was tried, even a failed one, so a missing file gives
 * empty values and is not tried again.
 */
#include "KurulumAyarlari.h"

#include "KavJson.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {
QVariantMap &kayitli()
{
    static QVariantMap m;
    return m;
}

bool &yuklendi()
{
    static bool b = false;
    return b;
}

QVariantMap oku(const QString &yol, bool *tamam)
{
    QFile f(yol);
    *tamam = false;
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QVariant v = KavJson::parse(f.readAll());
    if (v.typeId() != QMetaType::QVariantMap)
        return {};
    *tamam = true;
    return v.toMap();
}
} // namespace

QString KurulumAyarlari::dosyaYolu()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kurulum.json"));
}

// The reference is to the live map, so a later dosyadanYukle changes what its holder sees.
const QVariantMap &KurulumAyarlari::degerler()
{
    if (!yuklendi()) {
        bool tamam = false;
        kayitli() = oku(dosyaYolu(), &tamam);
        yuklendi() = true;
    }
    return kayitli();
}

QString KurulumAyarlari::deger(const QString &anahtar)
{
    const QString s = degerler().value(anahtar).toString();
    // An absent key gives a null text, which is turned into an empty one that is not null.
    return s.isNull() ? QStringLiteral("") : s;
}

bool KurulumAyarlari::dosyadanYukle(const QString &yol)
{
    bool tamam = false;
    kayitli() = oku(yol, &tamam);
    yuklendi() = true;
    return tamam;
}
