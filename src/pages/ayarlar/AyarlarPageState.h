#pragma once

#include "BllAyarlar.h"
#include "BllKullanici.h"
#include "BllSistemAyarlari.h"
#include "KavLocalStorage.h"
#include "personel_yonetimi/PersonelBack.h"

#include <QStringList>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

// The settings home's storing and sending: the device settings are stored by every save,
// the company settings sent only when the system tab was the last one tapped and its
// download has answered.
class AyarlarPageState
{
public:
    static constexpr int sistemSekmesi = 2;

    AyarlarPageState() { durumuAl(); }

    // The tab titles (language keys) for an administrator or anyone else; the service
    // form is always the last one.
    static QStringList sekmeAnahtarlari(bool yonetici);
    // The user stored under "personel" has AUTH_ID 1.
    bool yonetici() const;

    // Set by a tap on a tab, never by anything else.
    int sonDokunulanSekme = 0;
    // Set once the system tab's download has answered with the company settings: before
    // that, memory holds this machine's old copy, which must not go over the service's.
    bool sistemAyarlariIndirildi = false;
    bool kaydediliyor() const { return m_kaydediliyor; }

    // Downloads the company settings; 1 when they were stored and loaded, 99 when the
    // download failed and the maps were left as they were.
    QCoro::Task<int> sistemAyarlariSync();
    QCoro::Task<void> ayarlariKaydet();

    // What the maps held when the page opened, after its last save or download: leaving
    // with other values loses edits that were never stored or sent.
    void durumuAl();
    bool kaydedilmemisVar() const;
    // Whether two copies of a settings map hold the same settings. A key that is absent or
    // null reads as its value in `varsayilan`, the built-in document, as every reader of the
    // maps takes it: a default filled in, or a field set back to the default it showed, is
    // no change; emptying a key whose default is not empty is one.
    static bool ayniAyarlar(const QVariantMap &a, const QVariantMap &b, const QVariantMap &varsayilan);
    // Leaving without saving puts the maps back, so nothing unsaved stays in force.
    void kaydedilmemisleriBirak();

private:
    // 1 when the service took the company settings and they were downloaded again.
    QCoro::Task<bool> sistemAyarlariniGonder();
    // True when the service took the user's own record.
    QCoro::Task<bool> kisiselAyarlariGonder();

    BllSistemAyarlari m_sistemAyarlari;
    BllAyarlar m_ayarlar;
    BllKullanici m_kullanici;
    KavLocalStorage m_store;
    PersonelBack m_personel;
    bool m_kaydediliyor = false;
    // the service took the last company settings sent
    bool m_sonGonderimKabul = false;
    QVariantMap m_cihazOnce;
    QVariantMap m_sistemOnce;
};
