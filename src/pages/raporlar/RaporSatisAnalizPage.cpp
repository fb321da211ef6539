/*
 * Names the page and starts its first load; the base does the rest.
 */
#include "RaporSatisAnalizPage.h"

RaporSatisAnalizPage::RaporSatisAnalizPage(QWidget *parent)
    : RaporSayfasi(std::make_shared<RaporSatisAnalizPageState>(), parent)
{
    setObjectName(QStringLiteral("raporSatisAnalizPage"));
    raporGetir();
}
