#include "BllSevkAdresleri.h"

#include "TamIndirme.h"

QCoro::Task<void> BllSevkAdresleri::sevkAdresleriSync(bool showLoading)
{
    // Only a plain success replaces the addresses.
    co_await TamIndirme::listeIndir(m_http, *this, QStringLiteral("/DigerIslemler/SevkAdresleri"), showLoading, true);
}
