/*
 * Fills the dynamic page table from the service and turns its stored rows into home-page menu
 * entries. The two halves meet in the local table: dinamikSayfalariGetir makes no call and shows
 * what the table holds at that moment.
 */
#include "BllDinamikSayfa.h"

#include "M_DYN_PAGE.h"
#include "Static.h"
#include "TamIndirme.h"

#include <QDebug>
#include <exception>

QCoro::Task<void> BllDinamikSayfa::dinamikSayfalarSync()
{
    // The pull goes on without the dynamic pages.
    try {
        ArtimliIndirme::Modul modul { QStringLiteral("dinamik_sayfalar"),
            Static::getLangData(QStringLiteral("DinamikSayfalarPage")) };
        co_await TamIndirme::listeIndir(m_http, *this, M_DYN_PAGE::tanim(),
            QStringLiteral("/DinamikSayfa/DinamikSayfalar"), false, false, std::move(modul));
    } catch (const std::exception &e) {
        qWarning() << "Dinamik sayfalar alınamadı:" << e.what();
    }
}

QVariantList BllDinamikSayfa::dinamikSayfalariGetir() const
{
    QVariantList menuler;
    // Just the id and the name come from the row; the component is the same for all entries, so
    // PAGE_ID tells the pages apart.
    for (const QVariantMap &s : getAll())
        menuler << QVariantMap { { QStringLiteral("PAGE_ID"), s.value(QStringLiteral("ID")) },
            { QStringLiteral("PAGE_ION_ICON"), QVariant() }, { QStringLiteral("PAGE_FA_ICON"), QVariant() },
            { QStringLiteral("PAGE_NAME"), s.value(QStringLiteral("PAGE_NAME")) },
            { QStringLiteral("PAGE_COMPONENT"), QStringLiteral("DYNAMIC_PAGE") } };
    return menuler;
}
