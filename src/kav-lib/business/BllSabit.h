#pragma once

#include "BaseRepository.h"

#include <QVariantList>
#include <functional>
#include <qcoro/qcorotask.h>

// All constant groups at once; a group not present stays empty.
struct M_SABIT_MODEL
{
    QVariantList odemePlanlari;
    QVariantList tasiyicilar;
    QVariantList ticariIslemGruplari;
    QVariantList teslimSekilleri;
    QVariantList ozelKodlar;
    QVariantList bildirimTurleri;
    QVariantList bildirimModulleri;
    QVariantList projeKodlari;
};

// The constants over M_SABIT: one row per group, the group's list in JSON_OBJECT.
class BllSabit : public BaseRepository
{
public:
    BllSabit() : BaseRepository(QStringLiteral("M_SABIT")) { }

    QCoro::Task<void> syncSabitler(bool showLoading = false);
    // Yields the model as far as it could be read; a reading error goes to `uyari`.
    QCoro::Task<M_SABIT_MODEL> sabitleriGetir();

    // Shows "Uyarı" with the message; the dialog service installs it, until then it logs.
    static std::function<QCoro::Task<void>(QString)> &uyari();
};
