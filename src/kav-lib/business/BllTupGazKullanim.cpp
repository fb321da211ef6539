/*
 * Brings the gas usage rows down through the shared TupIndirme download, then posts back the two
 * lists that the download returned.
 */
#include "BllTupGazKullanim.h"

#include "M_TUP_GAZ_KULLANIM.h"
#include "Static.h"
#include "TupIndirme.h"
#include "YuklemeGostergesi.h"

QCoro::Task<void> BllTupGazKullanim::syncTupGazKullanim(QObject *context, bool showLoading)
{
    Q_UNUSED(context)
    AcikYukleme yukleme(showLoading);
    TupIndirme::Indirme indirme { QStringLiteral("/TupKimlikKarti/TupGazKullanim"),
        QStringLiteral("SP_TGK_LIST_NON_INTEGRATION"), QStringLiteral("SP_TGK_LIST_UPDATED"), tabloAdi(),
        &M_TUP_GAZ_KULLANIM::tanim(), QStringLiteral("ID"),
        { QStringLiteral("tupGazKullanim"), Static::getLangData(QStringLiteral("Gaz Kullanım")) } };
    const std::optional<TupIndirme::Onay> l = co_await TupIndirme::indir(m_http, std::move(indirme));
    if (!l)
        co_return;

    // Reached only when the download returned its lists, so nothing is acknowledged after a failed
    // one. The answer to this post is not looked at.
    KavHttp::Form onay;
    onay.insert(QStringLiteral("tbx_add_Tgk"), l->yeni);
    onay.insert(QStringLiteral("tbx_update_Tgk"), l->guncellenen);
    co_await m_http.httpPost(QStringLiteral("/TupKimlikKarti/TupGazKullanimTbxOperations"), onay);
}
