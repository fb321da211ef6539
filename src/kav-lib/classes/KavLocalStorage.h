#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

// The key-value store: one JSON object in the file "V806" of the documents folder, read
// once and then kept in memory. Every instance works on the same object; a write changes
// memory at once and rewrites the whole file before it returns, unless a DepoTekYazim is
// held: then the file is rewritten once, when the last one ends.
class KavLocalStorage
{
public:
    using SifreIslevi = std::function<QString(const QString &)>;
    using OzellikIslevi = std::function<QVariantMap(const QVariantMap &)>;

    // Basic access. A null text stores JSON null, which reads back as the empty text.
    QString getLocalStorage(const QString &key) const;
    void setLocalStorageString(const QString &key, const QString &value);
    void clearLocalStorage();
    // The whole object, and its return after a change that did not go through.
    QVariantMap tumu() const;
    void tumunuYaz(const QVariantMap &nesne);

    // The culture at start-up: an absent "culture" is taken from CULTURE_LIST by the
    // language code ("en" when none matches); returns the culture in use.
    QString culture(const QString &languageCode);
    QString getCulture() const; // "tr" when the stored text is empty
    void setCulture(const QString &culture);

    // Throws KayitOkumaHatasi when no service has been chosen.
    QVariantMap storageServisBilgisiGetirMapped() const;
    void storageServisBilgisiEkle(const QVariantMap &servis);

    // The signed-in user with SLSMAN_PASSWORD in clear; {ID: -1} when nobody is signed in.
    QVariantMap storagePersonelGetirMapped() const;
    // Stores the user (password encrypted) under "personel" and its merged personnel
    // properties under "yetki".
    void storagePersonelEkle(const QVariantMap &personel);

    void setSiralama(const QString &key, qint64 value);
    qint64 getSiralama(const QString &key) const; // -1 when nothing usable is stored

    void setAramaParametreleri(const QVariantMap &parametreler);
    QVariantMap getAramaParametreleri() const;
    void setOrviaAramaParametreleri(const QVariantMap &parametreler);
    QVariantMap getOrviaAramaParametreleri() const;

    void setGunSonuTarihi(const QDateTime &tarih);
    QDateTime getGunSonuTarihi() const; // 1999 days back when none is stored

    QVariant getLocalStorageJson() const; // "donusumDetayJson", {} when absent or null

    // The signed-in user, empty when nobody is signed in; and its ID, -1 when none.
    QVariantMap personel() const;
    qint64 kullaniciId() const;

    static QString dosyaYolu();

    // The stored password goes through these two; the field encryption installs its
    // cipher at start-up. Until then a reversible encoding keeps the clear text out
    // of the file.
    static void alanSifrelemeAyarla(SifreIslevi sifrele, SifreIslevi sifrecoz);
    // Lays a user's stored personnel properties over the built-in ones (an empty map
    // gives the built-in ones); installed by the rights model.
    static void personelOzellikAyarlayiciAyarla(OzellikIslevi ayarlayici);
};
