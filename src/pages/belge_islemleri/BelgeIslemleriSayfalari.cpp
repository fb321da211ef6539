#include "SayfaKayitlari.h"

#include "bekleyen_fisler/BekleyenFislerPage.h"
#include "belge_kod_tanimlari/BelgeKodTanimlariPage.h"
#include "belge_no/BelgeNoPage.h"
#include "urun_ekleme_onay/UrunEklemeOnayPage.h"

// The pages of this area that other screens open by class name.
void belgeIslemleriSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(QStringLiteral("BelgeNoPage"), [](const QVariantMap &) { return new BelgeNoPage; });
    // {tur, varyant, bayrak1 … bayrak5, kodTipi}
    SayfaKayitlari::kaydet(QStringLiteral("BelgeKodTanimlariPage"), [](const QVariantMap &a) -> QWidget * {
        return new BelgeKodTanimlariPage(BelgeKodTanimlariPage::secimArgumanlardan(a));
    });
    SayfaKayitlari::kaydet(
        QStringLiteral("BekleyenFislerPage"), [](const QVariantMap &) -> QWidget * { return new BekleyenFislerPage; });
    // {stokKarti: the product row, tekliSecim: at most one variant}
    SayfaKayitlari::kaydet(QStringLiteral("UrunEklemeOnayPage"), [](const QVariantMap &a) -> QWidget * {
        return new UrunEklemeOnayPage(
            a.value(QStringLiteral("stokKarti")).toMap(), a.value(QStringLiteral("tekliSecim"), false).toBool());
    });
}
