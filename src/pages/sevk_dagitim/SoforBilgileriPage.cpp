/*
 * Shows the carriers found among the ERP constants as a plain table. The constructor hands the
 * fixed columns to the shared list page and starts the load, which awaits the constants, turns
 * each carrier into a row map and passes the rows to the base list.
 */
#include "SoforBilgileriPage.h"

#include "BllSabit.h"
#include "KavMetin.h"
#include "Static.h"

#include <QPointer>

QCoro::Task<void> SoforBilgileriPageState::soforleriGetir()
{
    // The page may close during the wait, so the object is checked again before its rows are set.
    QPointer<SoforBilgileriPageState> ben(this);
    BllSabit sabit;
    // the repository sorts the carriers by TITLE and shows its own alert when it cannot read
    const M_SABIT_MODEL model = co_await sabit.sabitleriGetir();
    if (!ben)
        co_return;
    QList<QVariantMap> l;
    for (const QVariant &v : model.tasiyicilar)
        l << v.toMap();
    satirlariKoy(l);
}

SoforBilgileriPage::SoforBilgileriPage(QWidget *parent)
    : DagitimListePage(Static::getLangData(L("SoforBilgileriPage")), sutunlar(), EnmSayfaTip::standart,
          new SoforBilgileriPageState, false, parent)
{
    setObjectName(L("soforBilgileriPage"));
    state()->soforleriGetir();
}

KwCells SoforBilgileriPage::sutunlar()
{
    KwCells c;
    const std::pair<const char *, const char *> l[] = { { "Kodu", "CODE" }, { "Açıklama", "TITLE" },
        { "Ünvan", "DEFINITION_" }, { "Adı", "NAME" }, { "Soyadı", "SURNAME" }, { "Adres", "ADDR1" },
        { "Ülke", "COUNTRY" }, { "İl", "CITY" }, { "İlçe", "TOWN" }, { "TC", "TCNO" }, { "Vkn", "TAXNR" } };
    // Each pair gives a heading and the key looked up in a carrier's map.
    for (const auto &[baslik, alan] : l)
        c << std::make_shared<KwCell>(L(baslik), L(alan));
    return c;
}
