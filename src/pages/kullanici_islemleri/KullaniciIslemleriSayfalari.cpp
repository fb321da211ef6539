#include "AjandaPage.h"
#include "AjandaYonetimPage.h"
#include "KullaniciBilgiPage.h"
#include "SayfaKayitlari.h"

// The user's own pages that other screens open by class name.
void kullaniciIslemleriSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(QStringLiteral("AjandaPage"), [](const QVariantMap &) -> QWidget * { return new AjandaPage; });
    // {dataId: the entry's key, -1 for a new one; tarih: the agenda's selected day}
    SayfaKayitlari::kaydet(QStringLiteral("AjandaYonetimPage"), [](const QVariantMap &a) -> QWidget * {
        return new AjandaYonetimPage(
            a.value(QStringLiteral("dataId"), -1).toLongLong(), a.value(QStringLiteral("tarih")).toDateTime());
    });
    // {kullanici: the M_USER record}
    SayfaKayitlari::kaydet(QStringLiteral("KullaniciBilgiPage"), [](const QVariantMap &a) -> QWidget * {
        return new KullaniciBilgiPage(a.value(QStringLiteral("kullanici")).toMap());
    });
}
