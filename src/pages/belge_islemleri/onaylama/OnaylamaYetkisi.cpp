/*
 * Checks a right in locally stored data and, through denetle(), shows a user without it an alert
 * and closes the page.
 */
#include "OnaylamaYetkisi.h"

#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KwDialogs.h"
#include "KwNavigator.h"
#include "Static.h"
#include "Yetki.h"

#include <QPointer>
#include <QWidget>

bool OnaylamaYetkisi::var(const QString &yetkiAnahtari)
{
    const QVariant auth = KavLocalStorage().personel().value(QStringLiteral("AUTH_ID"));
    if (KavJson::sayiMi(auth) && auth.toDouble() == 1)
        return true;
    const QVariant v = Yetki()
                           .kayitliBelge()
                           .value(QStringLiteral("YETKI_ROOT"))
                           .toMap()
                           .value(QStringLiteral("BELGE_YETKI"))
                           .toMap()
                           .value(yetkiAnahtari);
    return KavJson::sayiMi(v) && v.toDouble() == 1;
}

QCoro::Task<bool> OnaylamaYetkisi::denetle(QWidget *sayfa, QString yetkiAnahtari)
{
    if (var(yetkiAnahtari))
        co_return true;
    // The page may be destroyed while the alert is open; the guard is tested before closing it.
    QPointer<QWidget> s(sayfa);
    KwDialogs d;
    co_await d.showAlert(s, Static::getLangData(QStringLiteral("Uyarı")),
        Static::getLangData(QStringLiteral("Bu işlemi yapmaya yetkiniz yoktur. Ekran kapatılacaktır.")), false);
    if (s)
        kwSayfaKapat(s);
    co_return false;
}
