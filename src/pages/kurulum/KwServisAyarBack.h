#pragma once

#include "KavLocalStorage.h"
#include "KwDialogs.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class QWidget;

// The service settings form without its widgets. Saving checks the typed address and user
// against the service first; only a user found there replaces what the client knew.
class KwServisAyarBack
{
public:
    enum class Sonuc {
        Sifirlandi, // user signed in and remembered; the reset and full pull ran
        AdresHatasi, // the service did not answer its address list
        KullaniciYok, // no such user on the service
        Hata // another failure
    };

    KwServisAyarBack();
    ~KwServisAyarBack();
    KwServisAyarBack(const KwServisAyarBack &) = delete;
    KwServisAyarBack &operator=(const KwServisAyarBack &) = delete;

    QString kullaniciAdi;
    QString sifre;
    // "http://" at the first set-up; the address of the service in use once there is one
    QString servisAdresi = QStringLiteral("http://");
    QList<QVariantMap> adresler; // the known service addresses

    QCoro::Task<Sonuc> servisAyarlariKaydet(QWidget *context);
    // The answer of the set-up by phone number: fills the fields and the address list;
    // with exactly one address saves at once. False when the answer cannot be used.
    QCoro::Task<bool> mobilGirisSonucuUygula(QWidget *context, QVariantMap cevap);

private:
    KavLocalStorage m_localStorage;
    KwDialogs m_dialogs;
};
