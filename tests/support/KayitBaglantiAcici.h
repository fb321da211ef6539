#pragma once

#include "BaglantiAcici.h"

#include <QList>
#include <QUrl>
#include <memory>

// Records the links that would be opened instead of opening them. Installed for its own
// lifetime; the desktop's opener comes back afterwards.
class KayitBaglantiAcici
{
public:
    KayitBaglantiAcici();
    ~KayitBaglantiAcici();

    const QList<QUrl> &acilanlar() const { return *m_acilanlar; }

private:
    std::shared_ptr<QList<QUrl>> m_acilanlar;
};
