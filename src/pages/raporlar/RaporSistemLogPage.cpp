/*
 * Gives the DenetimLogRaporuSayfasi base its system log state and object name.
 */
#include "RaporSistemLogPage.h"

RaporSistemLogPage::RaporSistemLogPage(QWidget *parent)
    : DenetimLogRaporuSayfasi(std::make_shared<RaporSistemLogPageState>(), parent)
{
    setObjectName(QStringLiteral("raporSistemLogPage"));
}
