#include "BllYaziciTasarimi.h"

#include "KavJson.h"
#include "KavSql.h"
#include "M_PRINT_DESIGN.h"
#include "Static.h"
#include "TamIndirme.h"

namespace {
void tasarimlariYaz(const BaseRepository &depo, const QVariant &tasarimlar)
{
    M_PRINT_DESIGN satir;
    satir.setDeger(QStringLiteral("DESIGN_JSON"), QString::fromUtf8(KavJson::yaz(tasarimlar)));
    VeritabaniIslemi islem(veritabani());
    depo.deleteAll();
    depo.insertOrUpdate(satir.toJson(), true);
    islem.commit();
}
} // namespace

QCoro::Task<void> BllYaziciTasarimi::syncYaziciTasarimi(bool showLoading)
{
    const IslemSonucu cevap = co_await m_http.httpGet(QStringLiteral("/Firma/YaziciTasarimlari"), showLoading);
    if (cevap.kod() == 99)
        co_return;
    TamIndirme::satirlar(cevap.SonucJSON); // a list of designs, or the stored ones stay
    tasarimlariYaz(*this, cevap.SonucJSON);
}
