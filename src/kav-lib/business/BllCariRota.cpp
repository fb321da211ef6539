#include "BllCariRota.h"

#include "TamIndirme.h"

QCoro::Task<void> BllCariRota::rotaSync()
{
    co_await TamIndirme::listeIndir(m_http, *this, QStringLiteral("/Kullanici/KullaniciRotaCariListesi"), true);
}
