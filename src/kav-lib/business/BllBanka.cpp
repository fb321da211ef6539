/*
 * Fetches banks and bank accounts in one answer and turns it into two table refills that are
 * handed over as one list. The reader holds copies of the table names instead of the repository,
 * so it does not depend on the BllBanka object that started the download.
 */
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

// Static, so that the client outlives a suspended download even when the object that began it is
// gone.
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
    TamIndirme::Cagri cagri;
    cagri.path = QStringLiteral("/Tanimlamalar/Bankalar");
    cagri.showLoading = showLoading;
    // banks and their POS accounts are refilled together or not at all
    TamIndirme::Okuyucu okuyucu = [banka = tabloAdi(), hesap = bankaHesapDeposu().tabloAdi()](
                                      const QVariant &sonucJson) {
        // Without this throw, toMap() would turn an answer of another shape into an empty map and
        // it would pass for empty lists.
        if (sonucJson.typeId() != QMetaType::QVariantMap)
            throw KayitOkumaHatasi(QStringLiteral("Banka cevabı bir nesne değil"));
        const QVariantMap govde = sonucJson.toMap();
        QList<QVariantMap> bankalar
            = TamIndirme::satirlar(govde.value(QStringLiteral("BankaListesi")), M_BANK::tanim());
        QList<QVariantMap> posHesaplari;
        for (const QVariantMap &h :
            TamIndirme::satirlar(govde.value(QStringLiteral("BankaHesapListesi")), M_BANK_ACC::tanim())) {
            // Type and text must both match: "POS" is kept, "pos" or a null is not.
            const QVariant ozelKod = h.value(QStringLiteral("SPECODE"));
            if (ozelKod.typeId() == QMetaType::QString && ozelKod.toString() == QLatin1String("POS"))
                posHesaplari.append(h);
        }
        return QList<TamIndirme::Doldurma> { { banka, std::move(bankalar) }, { hesap, std::move(posHesaplari) } };
    };
    ArtimliIndirme::Modul modul { QStringLiteral("banka"), Static::getLangData(QStringLiteral("bankalar")) };
    co_await TamIndirme::arkadaDoldur(bankaHttp(), std::move(cagri), std::move(okuyucu), std::move(modul));
}
