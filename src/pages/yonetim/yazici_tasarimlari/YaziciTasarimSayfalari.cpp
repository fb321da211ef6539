#include "SayfaKayitlari.h"
#include "TasarimSablonSecPage.h"
#include "YaziciTasarimiEkleGuncellePage.h"
#include "YaziciTasarimlariPage.h"

// The print-design pages, opened by class name.
void yaziciTasarimSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(QStringLiteral("YaziciTasarimlariPage"),
        [](const QVariantMap &) -> QWidget * { return new YaziciTasarimlariPage; });
    // tasarim: the list row to change; none writes a new design.
    SayfaKayitlari::kaydet(QStringLiteral("YaziciTasarimiEkleGuncellePage"), [](const QVariantMap &a) -> QWidget * {
        const QVariant t = a.value(QStringLiteral("tasarim"));
        return new YaziciTasarimiEkleGuncellePage(
            t.typeId() == QMetaType::QVariantMap ? std::optional<QVariantMap>(t.toMap()) : std::nullopt);
    });
    SayfaKayitlari::kaydet(QStringLiteral("TasarimSablonSecPage"),
        [](const QVariantMap &) -> QWidget * { return new TasarimSablonSecPage; });
}
