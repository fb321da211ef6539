#include "BllSozlesmeDetay.h"

#include "M_SOZLESME_DETAY.h"
#include "TamIndirme.h"

QCoro::Task<void> BllSozlesmeDetay::syncSozlesmeDetay(bool showLoading)
{
    KavHttp::Form form;
    form.insert(QStringLiteral("sozlesmeID"), QStringLiteral("-1"));
    HttpPostSecenekleri secenekler;
    secenekler.showLoading = showLoading;
    const IslemSonucu cevap =
        co_await m_http.httpPost(QStringLiteral("/Sozlesme/SozlesmeDetayListesiSozlesmeID"), form, secenekler);
    if (cevap.kod() == 99)
        co_return;
    bulkReplaceAll(TamIndirme::satirlar(cevap.SonucJSON, M_SOZLESME_DETAY::tanim()));
}
