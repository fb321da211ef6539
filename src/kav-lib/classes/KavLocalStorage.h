#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The key-value store: one JSON object in the file "V806" of the documents folder.
class KavLocalStorage
{
public:
    QVariant getItem(const QString &anahtar) const;
    void setItem(const QString &anahtar, const QVariant &deger);

    // The signed-in user ("personel"); empty when nobody is signed in.
    QVariantMap personel() const;
    // The signed-in user's ID, -1 when none.
    qint64 kullaniciId() const;

    static QString dosyaYolu();
};
