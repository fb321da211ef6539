#pragma once

#include "RaporMalzemeDurumPageState.h"
#include "RaporSayfasi.h"

// The material state report; a row opens the stock movements of its item.
class RaporMalzemeDurumPage : public RaporSayfasi
{
    Q_OBJECT
public:
    explicit RaporMalzemeDurumPage(QWidget *parent = nullptr);

    RaporMalzemeDurumPageState &state() { return static_cast<RaporMalzemeDurumPageState &>(*m_back); }
    QCoro::Task<void> satiraDokunuldu(QVariantMap satir);
};
