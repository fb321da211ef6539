#include "GecmisSayimListesiWidget.h"
#include "SayfaKayitlari.h"
#include "SayilmayanUrunlerPage.h"
#include "SayimListesiPage.h"
#include "SayimPage.h"
#include "SeriLotSayimPage.h"

// The counting pages that other screens open by class name.
void sayimSayfalariniKaydet()
{
    // {urun: LOGICALREF to look up, depo: warehouse NR to preselect}; -1 for none.
    SayfaKayitlari::kaydet(QStringLiteral("SayimPage"), [](const QVariantMap &a) -> QWidget * {
        return new SayimPage(
            a.value(QStringLiteral("urun"), -1).toLongLong(), a.value(QStringLiteral("depo"), -1).toLongLong());
    });
    // {sayimKaydi: a row of the counting list}
    SayfaKayitlari::kaydet(QStringLiteral("GecmisSayimListesiPage"), [](const QVariantMap &a) -> QWidget * {
        return new GecmisSayimListesiPage(a.value(QStringLiteral("sayimKaydi")).toMap());
    });
    SayfaKayitlari::kaydet(
        QStringLiteral("SeriLotSayimPage"), [](const QVariantMap &) -> QWidget * { return new SeriLotSayimPage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("SayimListesiPage"), [](const QVariantMap &) -> QWidget * { return new SayimListesiPage; });
    SayfaKayitlari::kaydet(QStringLiteral("SayimListesiGrupsuzPage"),
        [](const QVariantMap &) -> QWidget * { return new SayimListesiGrupsuzPage; });
    SayfaKayitlari::kaydet(QStringLiteral("SayilmayanUrunlerPage"),
        [](const QVariantMap &) -> QWidget * { return new SayilmayanUrunlerPage; });
}
