#pragma once

#include "BarkodTarayici.h"

#include <QStringList>
#include <memory>

// Answers each scan with the next scripted text ("" = the user cancelled). Installed for
// its own lifetime; whatever was installed before comes back afterwards.
class SahteBarkodTarayici
{
public:
    explicit SahteBarkodTarayici(QStringList okunacaklar = {});
    ~SahteBarkodTarayici();

    void ekle(const QString &kod) { m_durum->kalan << kod; }
    int taramaSayisi() const { return m_durum->sayi; }

    struct Durum
    {
        QStringList kalan;
        int sayi = 0;
    };

private:
    std::shared_ptr<Durum> m_durum;
    std::unique_ptr<BarkodTarayici> m_onceki;
};
