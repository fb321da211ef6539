/*
 * Answers scans from a script that the installed scanner shares with its owner, so a text added by
 * ekle() after installation is still served.
 */
#include "SahteBarkodTarayici.h"

namespace {
class Betikli : public BarkodTarayici
{
public:
    explicit Betikli(std::shared_ptr<SahteBarkodTarayici::Durum> d)
        : m_d(std::move(d))
    {
    }
    QCoro::Task<QString> tara() override
    {
        ++m_d->sayi;
        // An exhausted script answers like a cancelled scan, and that scan is counted too.
        co_return m_d->kalan.isEmpty() ? QString() : m_d->kalan.takeFirst();
    }

private:
    std::shared_ptr<SahteBarkodTarayici::Durum> m_d;
};
} // namespace

SahteBarkodTarayici::SahteBarkodTarayici(QStringList okunacaklar)
    : m_durum(std::make_shared<Durum>())
{
    m_durum->kalan = std::move(okunacaklar);
    m_onceki = BarkodTarayici::ayarla(std::make_unique<Betikli>(m_durum));
}

SahteBarkodTarayici::~SahteBarkodTarayici()
{
    BarkodTarayici::ayarla(std::move(m_onceki));
}
