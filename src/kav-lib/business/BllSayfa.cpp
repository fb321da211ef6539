#include "BllSayfa.h"

#include "KavHata.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "M_PAGE.h"
#include "Static.h"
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
    TamIndirme::Cagri cagri;
    cagri.path = QStringLiteral("/kullanici/Yetkiler");
    cagri.showLoading = showLoading;
    TamIndirme::Okuyucu okuyucu = [tablo = tabloAdi()](const QVariant &sonucJson) {
        const QVariant sayfalar = sonucJson.toMap().value(QStringLiteral("YetkiliSayfalar"));
        if (sonucJson.typeId() != QMetaType::QVariantMap || sayfalar.typeId() != QMetaType::QVariantList)
            throw KayitOkumaHatasi(QStringLiteral("Yetkili sayfalar bir liste değil"));
        TamIndirme::satirlar(sayfalar); // every page an object, or nothing is replaced
        M_PAGE satir;
        satir.setDeger(QStringLiteral("PAGES_JSON"), QString::fromUtf8(KavJson::yaz(sayfalar)));
        return QList<TamIndirme::Doldurma> { { tablo, { satir.toJson() } } };
    };
    ArtimliIndirme::Modul modul { QStringLiteral("yetki"), Static::getLangData(QStringLiteral("yetkiler")) };
    co_await TamIndirme::arkadaDoldur(sayfaHttp(), std::move(cagri), std::move(okuyucu), std::move(modul));
}
