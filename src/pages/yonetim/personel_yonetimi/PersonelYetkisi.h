#pragma once

#include <QVariantList>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class QWidget;

// What the signed-in user may do on the personnel screens: an administrator everything, any
// other user what the personnel list's page record grants. The screens ask before they load
// and again before each request that changes a user or his rights.
class PersonelYetkisi
{
public:
    PersonelYetkisi() = delete;

    enum class Islem { Erisim, Ekle, Guncelle, Sil };

    static bool var(Islem islem);
    // Only an administrator changes an administrator's record or makes one.
    static bool kayitDegistirilebilir(const QVariantMap &kayit);
    // The authority kinds the user may give: "Yönetici" only an administrator.
    static QVariantList yetkiTurleri(const QVariantList &hepsi);
    // Without the right: the alert, and with kapat the screen closes. Answers whether the
    // screen may go on.
    static QCoro::Task<bool> denetle(QWidget *sayfa, Islem islem, bool kapat);
    // The alert of a refused action on one record.
    static QCoro::Task<void> reddet(QWidget *sayfa);
};
