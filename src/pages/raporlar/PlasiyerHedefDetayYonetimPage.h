#pragma once

#include "PlasiyerHedefDetayYonetimPageState.h"

#include <QWidget>
#include <memory>

// The editor of one target line, shown in a modal page; it closes itself once saved.
class PlasiyerHedefDetayYonetimPage : public QWidget
{
    Q_OBJECT
public:
    PlasiyerHedefDetayYonetimPage(std::optional<QVariantMap> detay, QVariantMap hedef, QWidget *parent = nullptr);

    PlasiyerHedefDetayYonetimPageState &state() { return *m_state; }
    QCoro::Task<void> kaydet();

private:
    std::shared_ptr<PlasiyerHedefDetayYonetimPageState> m_state;
    QVariantList m_moduller;
};
