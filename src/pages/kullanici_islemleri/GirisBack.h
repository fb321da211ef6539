#pragma once

#include "BllServisBilgisi.h"
#include "KavLocalStorage.h"
#include "KwDialogs.h"
#include "Sync.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

// The login without its widgets: the user is looked up in the local users, bound to this
// machine when the company asks for it, stored as signed in with a service address.
class GirisBack
{
public:
    enum class Sonuc {
        Basarili, // signed in with a service address: the home page opens
        HataliBilgi, // no user of that name and password
        KurulumYok, // no cipher key installed: no stored password can be read
        CihazUyusmuyor, // bound to another machine
        AdresYok, // signed in, but no service address was chosen
        Hata // a step failed; what came before it stays
    };

    // The two fields' texts, once per process: a new login page shows what was left.
    static QString &kullaniciAdiKontroller();
    static QString &sifreKontroller();

    // The remembered account into the two fields; both empty when there is none.
    void beniHatirlaIslemleri();
    QCoro::Task<Sonuc> girisIslemi(
        QWidget *context, QString kullaniciAdi, QString sifre, bool beniHatirla, BllServisBilgisi::AdresSecici secici);
    // After a successful login, before the home page opens.
    void anasayfaYonlendirme();

    // Offers the addresses in a choice dialog.
    static BllServisBilgisi::AdresSecici adresSecimDiyalogu(QWidget *context);

private:
    KwDialogs m_dialogs;
    KavLocalStorage m_localStorage;
    Sync m_sync;
};
