/*
 * A thin page: it hands the shared log report page a fresh state.
 */
#include "RaporDegistirilenFislerPage.h"

RaporDegistirilenFislerPage::RaporDegistirilenFislerPage(QWidget *parent)
    : DenetimLogRaporuSayfasi(std::make_shared<RaporDegistirilenFislerPageState>(), parent)
{
    setObjectName(QStringLiteral("raporDegistirilenFislerPage"));
}
