/*
 * Downloads the service's unit details into M_UNITSETL by handing TamIndirme this repository, the
 * table definition, the path and the module's name.
 */
#include "BllMiktarBirimDetay.h"

#include "M_UNITSETL.h"
#include "Static.h"
#include "TamIndirme.h"

QCoro::Task<void> BllMiktarBirimDetay::miktarBirimDetaylariSunucudanGetir(bool showLoading)
{
    ArtimliIndirme::Modul modul { QStringLiteral("birim"), Static::getLangData(QStringLiteral("birimler")) };
    co_await TamIndirme::listeIndir(m_http, *this, M_UNITSETL::tanim(),
        QStringLiteral("/Tanimlamalar/MiktarBirimDetaylari"), showLoading, false, std::move(modul));
}
