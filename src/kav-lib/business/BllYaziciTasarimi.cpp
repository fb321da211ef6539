#include "BllYaziciTasarimi.h"

#include "KavJson.h"
#include "KavSql.h"
#include "M_PRINT_DESIGN.h"
#include "Static.h"
#include "TamIndirme.h"

namespace {
// The designs as the one row that holds them all; its empty columns keep their defaults.
QVariantMap tasarimSatiri(const QVariant &tasarimlar)
{
    M_PRINT_DESIGN satir;
    satir.setDeger(QStringLiteral("DESIGN_JSON"), QString::fromUtf8(KavJson::yaz(tasarimlar)));
    QVariantMap m = satir.toJson();
    for (auto it = m.begin(); it != m.end();)
        it = it.value().isNull() ? m.erase(it) : std::next(it);
    return m;
}
} // namespace

QCoro::Task<void> BllYaziciTasarimi::syncYaziciTasarimi(bool showLoading)
{
    TamIndirme::Cagri cagri;
    cagri.path = QStringLiteral("/Firma/YaziciTasarimlari");
    cagri.showLoading = showLoading;
    TamIndirme::Okuyucu okuyucu = [tablo = tabloAdi()](const QVariant &sonucJson) {
        TamIndirme::satirlar(sonucJson); // a list of designs, or the stored ones stay
        return QList<TamIndirme::Doldurma> { { tablo, { tasarimSatiri(sonucJson) } } };
    };
    ArtimliIndirme::Modul modul { QStringLiteral("yazici_tasarimlari"),
        Static::getLangData(QStringLiteral("yazici_tasarimlari")) };
    co_await TamIndirme::arkadaDoldur(m_http, std::move(cagri), std::move(okuyucu), std::move(modul));
}
