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
    // What the opener answers from now on: false stands for a desktop with no program for
    // the link (the link is still recorded).
    void acabilir(bool evet) { *m_acabilir = evet; }

private:
    std::shared_ptr<QList<QUrl>> m_acilanlar;
    std::shared_ptr<bool> m_acabilir = std::make_shared<bool>(true);
};
