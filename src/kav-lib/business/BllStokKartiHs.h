#pragma once

#include "BaseRepository.h"
#include "BllViewStokKartiHs.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// The quick-sale item list M_VW_ITEMS_HS_TEMP: a copy of VW_ITEMS_HS taken on request,
// which the retail screen searches instead of the slower view.
class BllStokKartiHs : public BaseRepository
{
public:
    BllStokKartiHs() : BaseRepository(QStringLiteral("M_VW_ITEMS_HS_TEMP")) { }

    // Rebuilds the view for the customer's special code and replaces the list by its rows
    // in one transaction, so a failure keeps the old list.
    QCoro::Task<void> tempStokListesiOlustur(QObject *context = nullptr, QString cariSpecode = QString());

private:
    BllViewStokKartiHs m_view;
};
