#include "BllMiktarBirimDetay.h"

#include "M_UNITSETL.h"
#include "TamIndirme.h"

QCoro::Task<void> BllMiktarBirimDetay::miktarBirimDetaylariSunucudanGetir(bool showLoading)
{
    co_await TamIndirme::listeIndir(m_http, *this, M_UNITSETL::tanim(), QStringLiteral("/Tanimlamalar/MiktarBirimDetaylari"), showLoading);
}
