#pragma once

#include "RaporSayfasiBack.h"

// The inventory per item and warehouse, for one warehouse or all, with the purchase amounts' total.
class RaporMalzemeEnvanterPageState : public RaporSayfasiBack
{
public:
    RaporMalzemeEnvanterPageState();

    // "Tümü" (NR -1) first, then the local warehouses once a run succeeded.
    QList<QVariantMap> depolar;
    QVariantMap secilenDepo;

    KavHttp::Form form() const override;
    // The first warehouse whose number reads `nr`; nothing changes when none does.
    void depoSec(const QString &nr);
    void depolariGetir();

    static QVariantMap tumu();
    static KwCells sutunlar();

protected:
    void satirlarAlindi() override { depolariGetir(); }
};
