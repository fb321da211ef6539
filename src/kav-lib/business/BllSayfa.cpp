#include "BllSayfa.h"

#include "KavHata.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "M_PAGE.h"
#include "TamIndirme.h"

namespace {

KavHttp &sayfaHttp()
{
    static KavHttp http;
    return http;
}

} // namespace

QCoro::Task<void> BllSayfa::syncYetki(bool showLoading)
{
    const IslemSonucu cevap = co_await sayfaHttp().httpGet(QStringLiteral("/kullanici/Yetkiler"), showLoading);
    if (cevap.kod() == 99)
        co_return;
    const QVariant sayfalar = cevap.SonucJSON.toMap().value(QStringLiteral("YetkiliSayfalar"));
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantMap || sayfalar.typeId() != QMetaType::QVariantList)
        throw KayitOkumaHatasi(QStringLiteral("Yetkili sayfalar bir liste değil"));
    TamIndirme::satirlar(sayfalar); // every page an object, or nothing is replaced
    M_PAGE satir;
    satir.setDeger(QStringLiteral("PAGES_JSON"), QString::fromUtf8(KavJson::yaz(sayfalar)));
    bulkReplaceAll({ satir.toJson() });
}
