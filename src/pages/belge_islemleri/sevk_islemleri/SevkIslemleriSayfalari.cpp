/*
 * Registers a factory under each page name, so that a screen can be opened by name with a map of
 * arguments and without knowing its class. A factory runs only when its page is asked for, and
 * reads the arguments then. The pages constructed here get no parent, so whoever calls the factory
 * has to take them over. The registration must have run before the first of these pages is opened.
 */
#include "KavDeger.h"
#include "KontrolluOnaySiparisPage.h"
#include "KontrolluOnayStokFisPage.h"
#include "KontrolluSevkSiparisPage.h"
#include "SayfaKayitlari.h"
#include "SevkIslemleriAnasayfaPage.h"
#include "TalepKarsilamaPage.h"

// Declared here rather than through a header, so the signature must match its definition or the
// program won't link.
void talepFisleriSayfalariniKaydet();

// The controlled-dispatch pages, opened by their routes and by the screens of the area.
void sevkIslemleriSayfalariniKaydet()
{
    // A missing tur counts as 1. The factories copy this lambda, because they are called after
    // this function has returned.
    const auto tur = [](const QVariantMap &a) { return KavDeger::tamsayi(a.value(QStringLiteral("tur")), 1); };
    SayfaKayitlari::kaydet(QStringLiteral("SevkIslemleriAnasayfaPage"),
        [](const QVariantMap &) -> QWidget * { return new SevkIslemleriAnasayfaPage; });
    // {tur, rotaAdi}
    SayfaKayitlari::kaydet(QStringLiteral("KontrolluSevkSiparisPage"), [tur](const QVariantMap &a) -> QWidget * {
        return new KontrolluSevkSiparisPage(tur(a), a.value(QStringLiteral("rotaAdi")).toString());
    });
    SayfaKayitlari::kaydet(QStringLiteral("KontrolluSevkStokFisPage"), [tur](const QVariantMap &a) -> QWidget * {
        return new KontrolluSevkStokFisPage(tur(a), a.value(QStringLiteral("rotaAdi")).toString());
    });
    // {tur}
    SayfaKayitlari::kaydet(QStringLiteral("KontrolluSevkStokFisIrsaliyeKontrolPage"),
        [tur](const QVariantMap &a) -> QWidget * { return new KontrolluSevkStokFisIrsaliyeKontrolPage(tur(a)); });
    // {siparis, tur, yon}
    SayfaKayitlari::kaydet(QStringLiteral("KontrolluOnaySiparisPage"),
        [](const QVariantMap &a) -> QWidget * { return KontrolluOnaySiparisPage::argumanlardan(a); });
    // {fis, tur}
    SayfaKayitlari::kaydet(QStringLiteral("KontrolluOnayStokFisPage"), [tur](const QVariantMap &a) -> QWidget * {
        // Without a fis argument the page gets an empty map.
        return new KontrolluOnayStokFisPage(a.value(QStringLiteral("fis")).toMap(), tur(a));
    });
    // {fis, tur, sadeceOku}
    SayfaKayitlari::kaydet(QStringLiteral("KontrolluOnayStokFisManuelPage"), [tur](const QVariantMap &a) -> QWidget * {
        // Editable unless the caller asks for reading only.
        return new KontrolluOnayStokFisManuelPage(a.value(QStringLiteral("fis")).toMap(), tur(a),
            a.value(QStringLiteral("sadeceOku"), false).toBool());
    });
    SayfaKayitlari::kaydet(QStringLiteral("KarislanacakTalepFisleriPage"),
        [](const QVariantMap &) -> QWidget * { return new KarislanacakTalepFisleriPage; });
    // {satirlar: the demand lines of one slip}
    SayfaKayitlari::kaydet(QStringLiteral("TalepKarsilamaPage"), [](const QVariantMap &a) -> QWidget * {
        // Unpacks the generic list into the typed rows the page takes; a missing argument gives an
        // empty list.
        QList<QVariantMap> l;
        for (const QVariant &v : a.value(QStringLiteral("satirlar")).toList())
            l << v.toMap();
        return new TalepKarsilamaPage(l);
    });
    talepFisleriSayfalariniKaydet();
}
