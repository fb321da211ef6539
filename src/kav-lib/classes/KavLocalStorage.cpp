#include "KavLocalStorage.h"

#include "DosyaKonumlari.h"
#include "KavJson.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {
QVariantMap okuDosya()
{
    QFile f(KavLocalStorage::dosyaYolu());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return KavJson::parse(f.readAll()).toMap();
}

void yazDosya(const QVariantMap &m)
{
    QDir().mkpath(QFileInfo(KavLocalStorage::dosyaYolu()).absolutePath());
    QSaveFile f(KavLocalStorage::dosyaYolu());
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(KavJson::yaz(m));
    f.commit();
}
} // namespace

QString KavLocalStorage::dosyaYolu()
{
    return QDir(DosyaKonumlari::aktif().belgelerKlasoru()).filePath(QStringLiteral("V806"));
}

QVariant KavLocalStorage::getItem(const QString &anahtar) const
{
    return okuDosya().value(anahtar);
}

void KavLocalStorage::setItem(const QString &anahtar, const QVariant &deger)
{
    QVariantMap m = okuDosya();
    m.insert(anahtar, deger);
    yazDosya(m);
}

QVariantMap KavLocalStorage::personel() const
{
    const QVariant v = getItem(QStringLiteral("personel"));
    if (v.typeId() == QMetaType::QString)
        return KavJson::parse(v.toString().toUtf8()).toMap();
    return v.toMap();
}

qint64 KavLocalStorage::kullaniciId() const
{
    const QVariant id = personel().value(QStringLiteral("ID"));
    return id.isNull() ? -1 : id.toLongLong();
}
