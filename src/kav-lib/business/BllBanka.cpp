#include "BllBanka.h"

#include "BllBankaHesap.h"
#include "KavHata.h"
#include "KavHttp.h"
#include "KavSql.h"
#include "M_BANK.h"
#include "M_BANK_ACC.h"
#include "Static.h"
#include "TamIndirme.h"

namespace {

KavHttp &bankaHttp()
{
    static KavHttp http;
    return http;
}

const BllBankaHesap &bankaHesapDeposu()
{
    static const BllBankaHesap depo;
    return depo;
}

} // namespace

QCoro::Task<void> BllBanka::syncBanka(bool showLoading)
{
    const IslemSonucu cevap = co_await bankaHttp().httpGet(QStringLiteral("/Tanimlamalar/Bankalar"), showLoading);
    if (cevap.kod() == 99)
        co_return;
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantMap)
        throw KayitOkumaHatasi(QStringLiteral("Banka cevabı bir nesne değil"));
    const QVariantMap govde = cevap.SonucJSON.toMap();
    const QList<QVariantMap> bankalar = TamIndirme::satirlar(govde.value(QStringLiteral("BankaListesi")), M_BANK::tanim());
    QList<QVariantMap> posHesaplari;
    for (const QVariantMap &h : TamIndirme::satirlar(govde.value(QStringLiteral("BankaHesapListesi")), M_BANK_ACC::tanim())) {
        const QVariant ozelKod = h.value(QStringLiteral("SPECODE"));
        if (ozelKod.typeId() == QMetaType::QString && ozelKod.toString() == QLatin1String("POS"))
            posHesaplari.append(h);
    }
    VeritabaniIslemi islem(veritabani());
    bulkReplaceAll(bankalar);
    bankaHesapDeposu().bulkReplaceAll(posHesaplari);
    islem.commit();
}
