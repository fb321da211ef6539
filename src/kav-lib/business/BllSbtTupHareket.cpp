#include "BllSbtTupHareket.h"

#include "M_SBT_TUP_HAREKET.h"
#include "TupIndirme.h"

QCoro::Task<void> BllSbtTupHareket::syncTupHareketleri()
{
    const IslemSonucu cevap = co_await m_http.httpGet(QStringLiteral("/TupKimlikKarti/SbtTupHareketleri"));
    if (!cevap.basarili())
        co_return;
    const auto satirlar = TupIndirme::satirListesi(cevap.SonucJSON, &M_SBT_TUP_HAREKET::tanim());
    if (!satirlar)
        co_return;
    bulkReplaceAll(TupIndirme::yerelAnahtarsiz(*satirlar));
}
