/*
 * Downloads the user's route customers; rotaSync drops the result that rotaIndir returns,
 * including why nothing was written.
 */
#include "BllCariRota.h"

#include "M_CLCARD_ROUTE.h"
#include "TamIndirme.h"

QCoro::Task<void> BllCariRota::rotaSync()
{
    co_await rotaIndir();
}

QCoro::Task<TamIndirme::Doldurus> BllCariRota::rotaIndir()
{
    co_return co_await TamIndirme::listeIndir(
        m_http, *this, M_CLCARD_ROUTE::tanim(), QStringLiteral("/Kullanici/KullaniciRotaCariListesi"), true);
}
