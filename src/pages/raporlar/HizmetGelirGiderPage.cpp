/*
 * Shows a three-column table of totals per service code. The constructor builds the frame with its
 * table and starts init, which awaits the state's query and hands the rows to the table; the retry
 * action runs init again.
 */
#include "HizmetGelirGiderPage.h"

#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QPointer>

namespace {

KwCells sutunlar()
{
    return { std::make_shared<KwCell>(L("Kodu"), L("CODE")),
        std::make_shared<KwCell>(L("Hizmet / Açıklama"), L("IS_DEFINITION")),
        std::make_shared<KwCell>(L("Tutar"), L("LINENET"), EnmCellType::money) };
}

} // namespace

HizmetGelirGiderPage::HizmetGelirGiderPage(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<HizmetGelirGiderPageState>())
{
    setObjectName(L("hizmetGelirGiderPage"));
    m_cerceve = std::make_unique<RaporCercevesi>(this, Static::getLangData(L("Gider Toplamları")), sutunlar());
    init();
}

HizmetGelirGiderPage::~HizmetGelirGiderPage() = default;

KwAdvancedTable *HizmetGelirGiderPage::tablo() const
{
    return m_cerceve->tablo();
}

QCoro::Task<void> HizmetGelirGiderPage::init()
{
    QPointer<HizmetGelirGiderPage> ben(this);
    const auto durum = m_state;
    const bool oldu = co_await durum->init();
    // The page may have closed during the await, so this test comes before m_cerceve is touched;
    // durum keeps the state alive meanwhile.
    if (!ben)
        co_return;
    m_cerceve->yuklemeSonucu(oldu, [ben] {
        if (ben)
            ben->init();
    }, durum->hataNedeni);
    if (!oldu)
        co_return;
    tablo()->setDataSource(durum->satirlar);
}
