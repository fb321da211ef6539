#include "KavDeger.h"
#include "KontrolluOnaySiparisPage.h"
#include "KontrolluSevkSiparisPage.h"
#include "SayfaKayitlari.h"
#include "SevkIslemleriAnasayfaPage.h"

// The controlled-dispatch pages, opened by their routes and by the screens of the area.
void sevkIslemleriSayfalariniKaydet()
{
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
}
