#pragma once

#include "RaporSayfasiBack.h"

#include <QVariantList>
#include <optional>

// The salesman commission report: one salesman (or all) per request.
class RaporPlasiyerHakedisPageState : public RaporSayfasiBack
{
public:
    RaporPlasiyerHakedisPageState();

    // {LOGICALREF, DEFINITION_}, "Seçiniz" (-1) first.
    QVariantList satisElemanlari;
    std::optional<qint64> secilenSatisElemani;

    void plasiyerListeGetir();
    QCoro::Task<bool> raporListeMetod();
    QCoro::Task<bool> init();
    // The drop-down's value text; "Seçiniz" sends -1.
    void satisElemaniSecildi(const QString &deger);

    KavHttp::Form form() const override;
    static KwCells sutunlar();
    // The salesmen with the "Seçiniz" entry first.
    static QVariantList seciniz(QVariantList satisElemanlari);
    // A drop-down's value as a reference; nothing for a text that is no number.
    static std::optional<qint64> referans(const QString &deger);
};
