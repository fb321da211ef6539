#include "BllMiktarBirimDetay.h"

#include "TamIndirme.h"

QCoro::Task<void> BllMiktarBirimDetay::miktarBirimDetaylariSunucudanGetir(bool showLoading)
{
    co_await TamIndirme::listeIndir(m_http, *this, QStringLiteral("/Tanimlamalar/MiktarBirimDetaylari"), showLoading);
}
