#include "SayfaKayitlari.h"
#include "recete_kalem_detay/UretimReceteKalemDetayPage.h"
#include "recete_kullanici_degiskenleri/ReceteKullaniciDegiskenleriPage.h"
#include "recete_yonetim/UretimReceteYonetimPage.h"
#include "uretim_anasayfa/UretimAnasayfaPage.h"
#include "uretim_ihtiyac/UretimIhtiyacPage.h"
#include "uretim_parametre/UretimParametrePage.h"
#include "uretim_receteleri/UretimReceteleriPage.h"

// The production pages, opened by the home, by one another and by the bulk run.
void uretimSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(
        QStringLiteral("UretimAnasayfaPage"), [](const QVariantMap &) -> QWidget * { return new UretimAnasayfaPage; });
    SayfaKayitlari::kaydet(QStringLiteral("UretimReceteleriPage"),
        [](const QVariantMap &) -> QWidget * { return new UretimReceteleriPage; });
    // {recete, urun, receteDetaylari, kaydetmedenDondur, miktar}
    SayfaKayitlari::kaydet(QStringLiteral("UretimReceteYonetimPage"), [](const QVariantMap &a) -> QWidget * {
        return new UretimReceteYonetimPage(UretimReceteYonetimArgumanlari::haritadan(a));
    });
    // {detay: one recipe line}
    SayfaKayitlari::kaydet(QStringLiteral("UretimReceteKalemDetayPage"), [](const QVariantMap &a) -> QWidget * {
        return new UretimReceteKalemDetayPage(a.value(QStringLiteral("detay")).toMap());
    });
    // {masterJson: the recipe header}
    SayfaKayitlari::kaydet(QStringLiteral("ReceteKullaniciDegiskenleriPage"), [](const QVariantMap &a) -> QWidget * {
        return new ReceteKullaniciDegiskenleriPage(a.value(QStringLiteral("masterJson")).toMap());
    });
    // {recete}
    SayfaKayitlari::kaydet(QStringLiteral("UretimIhtiyacPage"), [](const QVariantMap &a) -> QWidget * {
        return new UretimIhtiyacPage(a.value(QStringLiteral("recete")).toMap());
    });
    // {recete}
    SayfaKayitlari::kaydet(QStringLiteral("UretimParametrePage"), [](const QVariantMap &a) -> QWidget * {
        return new UretimParametrePage(a.value(QStringLiteral("recete")).toMap());
    });
}
