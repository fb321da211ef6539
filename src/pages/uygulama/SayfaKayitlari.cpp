/*
 * Keeps a table from class name to page builder and opens pages from it, on a navigator or in a
 * modal dialog. The first lookup makes the areas register their builders; ac() and modalAc() check
 * permission, give way to the acici() hook when one is set, and otherwise build the page with
 * yap() and await its result. An invalid QVariant is returned when the page may not be opened.
 */
#include "SayfaKayitlari.h"

#include "HazirDegilPage.h"
#include "KwDialogs.h"
#include "KwNavigator.h"
#include "Yetki.h"

#include <QLabel>
#include <QVBoxLayout>

#include <QHash>

// Each area that has pages for others registers them in its own file.
void belgeIslemleriSayfalariniKaydet();
void musteriSayfalariniKaydet();
void stokSayfalariniKaydet();
void sevkIslemleriSayfalariniKaydet();
void crmSayfalariniKaydet();
void sayimSayfalariniKaydet();
void depoSayfalariniKaydet();
void marketSayfalariniKaydet();
void sevkDagitimSayfalariniKaydet();
void raporlarSayfalariniKaydet();
void bildirimSayfalariniKaydet();
void rotaSayfalariniKaydet();
void gunSonuSayfalariniKaydet();
void ayarlarSayfalariniKaydet();
void yonetimSayfalariniKaydet();
void uretimSayfalariniKaydet();
void orviaSayfalariniKaydet();
void kullaniciIslemleriSayfalariniKaydet();
void dinamikSayfaSayfalariniKaydet();

namespace {

// A function-local static exists from its first use, so registration does not depend on the
// initialisation order of other files.
QHash<QString, SayfaKayitlari::Yapici> &tablo()
{
    static QHash<QString, SayfaKayitlari::Yapici> t;
    return t;
}

void ilkKayit()
{
    static bool yapildi = false;
    if (yapildi)
        return;
    // Set before the calls, so a registration that itself looks up a page does not start the round
    // again.
    yapildi = true;
    belgeIslemleriSayfalariniKaydet();
    musteriSayfalariniKaydet();
    stokSayfalariniKaydet();
    sevkIslemleriSayfalariniKaydet();
    crmSayfalariniKaydet();
    sayimSayfalariniKaydet();
    depoSayfalariniKaydet();
    marketSayfalariniKaydet();
    sevkDagitimSayfalariniKaydet();
    raporlarSayfalariniKaydet();
    bildirimSayfalariniKaydet();
    rotaSayfalariniKaydet();
    gunSonuSayfalariniKaydet();
    ayarlarSayfalariniKaydet();
    yonetimSayfalariniKaydet();
    uretimSayfalariniKaydet();
    orviaSayfalariniKaydet();
    kullaniciIslemleriSayfalariniKaydet();
    dinamikSayfaSayfalariniKaydet();
}

} // namespace

void SayfaKayitlari::kaydet(const QString &sinif, Yapici yapici)
{
    // insert replaces an existing entry: the last registration of a class name wins.
    tablo().insert(sinif, std::move(yapici));
}

bool SayfaKayitlari::kayitli(const QString &sinif)
{
    ilkKayit();
    return tablo().contains(sinif);
}

QWidget *SayfaKayitlari::yap(const QString &sinif, const QVariantMap &argumanlar)
{
    ilkKayit();
    if (Yetki::sayfaKapali(sinif)) {
        // A page built into another (a tab) shows the refusal in its place.
        auto *yetkisiz = new QWidget;
        yetkisiz->setObjectName(QStringLiteral("yetkisizSayfa"));
        auto *l = new QVBoxLayout(yetkisiz);
        auto *mesaj = new QLabel(KwNavigator::yetkisizMesaji());
        mesaj->setWordWrap(true);
        mesaj->setAlignment(Qt::AlignCenter);
        l->addWidget(mesaj);
        return yetkisiz;
    }
    const auto it = tablo().constFind(sinif);
    if (it == tablo().constEnd())
        return new HazirDegilPage(sinif);
    return (*it)(argumanlar);
}

SayfaKayitlari::Acici &SayfaKayitlari::acici()
{
    static Acici a;
    return a;
}

QCoro::Task<QVariant> SayfaKayitlari::ac(QWidget *baglam, QString sinif, QVariantMap argumanlar)
{
    if (!KwNavigator::acilabilir(sinif))
        co_return QVariant();
    // The hook comes after the permission check but before yap(), so no page is built while it is
    // set.
    if (acici())
        co_return co_await acici()(sinif, argumanlar);
    // A given baglam without a navigator does not fall back to the root one; the call ends before
    // a page is built.
    KwNavigator *n = baglam ? KwNavigator::of(baglam) : navigatorKey();
    if (!n)
        co_return QVariant();
    co_return co_await n->push(yap(sinif, argumanlar), sinif);
}

QCoro::Task<QVariant> SayfaKayitlari::modalAc(QWidget *baglam, QString sinif, QVariantMap argumanlar, bool buyuk)
{
    if (!KwNavigator::acilabilir(sinif))
        co_return QVariant();
    if (acici())
        co_return co_await acici()(sinif, argumanlar);
    // Stays in the coroutine frame until the modal page closes.
    KwDialogs dialogs;
    co_return co_await dialogs.showPageInModal(baglam, yap(sinif, argumanlar), true, buyuk);
}

// A non-empty map gives one row. In a list, entries that are not maps are skipped, so a map and a
// number give one row; an invalid result gives none.
QList<QVariantMap> SayfaKayitlari::secilenler(const QVariant &sonuc)
{
    QList<QVariantMap> l;
    if (sonuc.typeId() == QMetaType::QVariantMap && !sonuc.toMap().isEmpty())
        l << sonuc.toMap();
    for (const QVariant &v : sonuc.toList())
        if (v.typeId() == QMetaType::QVariantMap)
            l << v.toMap();
    return l;
}
