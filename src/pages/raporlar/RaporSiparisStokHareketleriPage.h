#pragma once

#include "RaporSayfasi.h"
#include "RaporSiparisStokHareketleriPageState.h"

// The order stock movements of one salesman or all (-1), per item.
class RaporSiparisStokHareketleriPage : public RaporSayfasi
{
    Q_OBJECT
public:
    explicit RaporSiparisStokHareketleriPage(qint64 salesmanRef, QWidget *parent = nullptr);

    RaporSiparisStokHareketleriPageState &state()
    {
        return static_cast<RaporSiparisStokHareketleriPageState &>(*m_back);
    }
};
