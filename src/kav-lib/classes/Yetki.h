#pragma once

#include "KavLocalStorage.h"
#include "Ortak.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// The signed-in user's rights: the personnel properties document, the page records and
// the screen add/update rights. The document under "yetki" is read at each use; the
// service stays the authority over what a user may really do.
class Yetki
{
public:
    Yetki();

    // The built-in personnel properties document.
    static QVariantMap varsayilanOzellikler();
    // The document that goes under "yetki" for a user row: its OZELLIK_JSON merged onto
    // the defaults, or the defaults when the column is empty or no JSON object.
    static QVariantMap kullaniciOzellikleri(const QVariantMap &kullanici);

    QVariantMap &personelOzellik() { return m_ozellik; }
    QVariantMap &personelOzellikAyarla(const QVariantMap &ozellik);

    static QVariantList &sayfalar();
    // The signed-in user is an administrator (AUTH_ID 1).
    static bool yonetici();
    // The user's page records of a page (PAGE_COMPONENT; a leading "/" of a route ignored).
    static QVariantList sayfaKayitlari(const QString &bilesen);
    // The page stands in the user's records and none of them grants its access: it does
    // not open. A page with no record of its own (a detail, a picker) is not closed.
    static bool sayfaKapali(const QString &bilesen);
    // One of the page's records grants the flag (C_ACCESS, C_ADD, C_UPDATE, C_DELETE).
    static bool sayfaHakki(const QString &bilesen, const QString &bayrak);
    static QVariantMap &ekleGuncelleYetkiAyarlari();

    QVariantList butunMenulerCulture() const;
    QVariantList anaMenuListesi() const;
    QVariant menuGetirPageComponent(const QString &pageComponent) const; // a map, or null
    QVariantList menuGetirParentID(const QVariant &pageId) const;

    void sayfaEkleGuncelleYetkileriniAyarla();
    void ekleGuncelleYetki(const QString &bayrak, const QString &yetki, const QVariantList &kayitlar);

    QVariantMap belgeYetkiAyarlari(int belgeTuru) const;
    QVariantMap tahsilatOdemeYetkiGetir() const;

    // The stored document under "yetki", decoded; empty when none is stored.
    QVariantMap kayitliBelge() const;

private:
    qint64 authId() const;

    KavLocalStorage m_localStorage;
    Ortak m_ortak;
    QVariantMap m_ozellik;
};
