#pragma once

#include "DenetimLogRaporuBack.h"
#include "RaporSayfasi.h"

class QVBoxLayout;

// The screen the changed-slips and system-log reports share: the search bar, the grid and the
// "Filtreler" drawer with the dates, the user, the module and three codes.
class DenetimLogRaporuSayfasi : public RaporSayfasi
{
    Q_OBJECT
public:
    DenetimLogRaporuBack &state() { return static_cast<DenetimLogRaporuBack &>(*m_back); }

protected:
    DenetimLogRaporuSayfasi(std::shared_ptr<DenetimLogRaporuBack> back, QWidget *parent);

private:
    void cekmeceAlanlari(QVBoxLayout *k);
};
