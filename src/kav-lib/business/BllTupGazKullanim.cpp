#include "BllTupGazKullanim.h"

#include "M_TUP_GAZ_KULLANIM.h"
#include "TupIndirme.h"
#include "YuklemeGostergesi.h"

QCoro::Task<void> BllTupGazKullanim::syncTupGazKullanim(QObject *context, bool showLoading)
{
    Q_UNUSED(context)
    AcikYukleme yukleme(showLoading);
    const IslemSonucu cevap = co_await m_http.httpGet(QStringLiteral("/TupKimlikKarti/TupGazKullanim"));
    if (!cevap.basarili())
        co_return;
    const auto l = TupIndirme::listeler(
        cevap.SonucJSON, QStringLiteral("SP_TGK_LIST_NON_INTEGRATION"), QStringLiteral("SP_TGK_LIST_UPDATED"),
        &M_TUP_GAZ_KULLANIM::tanim());
    if (!l)
        co_return;
    TupIndirme::yaz(*this, *l, QStringLiteral("ID"));

    KavHttp::Form onay;
    onay.insert(QStringLiteral("tbx_add_Tgk"), TupIndirme::idMetni(l->yeni));
    onay.insert(QStringLiteral("tbx_update_Tgk"), TupIndirme::idMetni(l->guncellenen));
    co_await m_http.httpPost(QStringLiteral("/TupKimlikKarti/TupGazKullanimTbxOperations"), onay);
}
