#include "BllDinamikSayfa.h"

#include "TamIndirme.h"

#include <QDebug>
#include <exception>

QCoro::Task<void> BllDinamikSayfa::dinamikSayfalarSync()
{
    // The pull goes on without the dynamic pages.
    try {
        co_await TamIndirme::listeIndir(m_http, *this, QStringLiteral("/DinamikSayfa/DinamikSayfalar"), false);
    } catch (const std::exception &e) {
        qWarning() << "Dinamik sayfalar alınamadı:" << e.what();
    }
}
