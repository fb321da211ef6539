/*
 * Answers what the signed-in user may do with user records and shows the refusal. var() decides by
 * the action and kayitDegistirilebilir() by the record's AUTH_ID; saving and deleting ask both.
 * denetle() joins var() with the alert and, on request, closes the page.
 */
#include "PersonelYetkisi.h"

#include "KavJson.h"
#include "KwDialogs.h"
#include "KwNavigator.h"
#include "Static.h"
#include "Yetki.h"

#include <QPointer>
#include <QWidget>

namespace {

const QString &sayfaAdi()
{
    static const QString ad = QStringLiteral("PersonellerPage");
    return ad;
}

// AUTH_ID may be a number or a text: the number 1 and the text "1" both mean an administrator, a
// missing value does not.
bool yoneticiKaydi(const QVariantMap &kayit)
{
    const QVariant v = kayit.value(QStringLiteral("AUTH_ID"));
    return KavJson::sayiMi(v) ? v.toDouble() == 1 : v.toString() == QLatin1String("1");
}

} // namespace

bool PersonelYetkisi::var(Islem islem)
{
    if (Yetki::yonetici())
        return true;
    // Without C_ACCESS the other rights count for nothing, even if C_ADD is granted.
    if (!Yetki::sayfaHakki(sayfaAdi(), QStringLiteral("C_ACCESS")))
        return false;
    switch (islem) {
    case Islem::Erisim: return true;
    case Islem::Ekle: return Yetki::sayfaHakki(sayfaAdi(), QStringLiteral("C_ADD"));
    case Islem::Guncelle: return Yetki::sayfaHakki(sayfaAdi(), QStringLiteral("C_UPDATE"));
    case Islem::Sil: return Yetki::sayfaHakki(sayfaAdi(), QStringLiteral("C_DELETE"));
    }
    return false;
}

bool PersonelYetkisi::kayitDegistirilebilir(const QVariantMap &kayit)
{
    return Yetki::yonetici() || !yoneticiKaydi(kayit);
}

QVariantList PersonelYetkisi::yetkiTurleri(const QVariantList &hepsi)
{
    if (Yetki::yonetici())
        return hepsi;
    QVariantList l;
    for (const QVariant &v : hepsi)
        if (!yoneticiKaydi({ { QStringLiteral("AUTH_ID"), v.toMap().value(QStringLiteral("ID")) } }))
            l << v;
    return l;
}

QCoro::Task<bool> PersonelYetkisi::denetle(QWidget *sayfa, Islem islem, bool kapat)
{
    if (var(islem))
        co_return true;
    // The page may be deleted while the alert is open; s is null then and the close is skipped.
    QPointer<QWidget> s(sayfa);
    KwDialogs d;
    if (kapat) {
        co_await d.showAlert(s, Static::getLangData(QStringLiteral("Uyarı")), KwNavigator::yetkisizMesaji(), false);
        if (s)
            kwSayfaKapat(s);
    } else {
        co_await reddet(s);
    }
    co_return false;
}

QCoro::Task<void> PersonelYetkisi::reddet(QWidget *sayfa)
{
    KwDialogs d;
    co_await d.showAlert(sayfa, Static::getLangData(QStringLiteral("Uyarı")),
        Static::getLangData(QStringLiteral("Yetkiniz Bulunmamaktadır. Yöneticiniz ile iletişime geçiniz.")), false);
}
