#include "KayitBaglantiAcici.h"

namespace {
class Kaydedici : public BaglantiAcici
{
public:
    explicit Kaydedici(std::shared_ptr<QList<QUrl>> l)
        : m_l(std::move(l))
    {
    }
    bool ac(const QUrl &adres) override
    {
        m_l->append(adres);
        return true;
    }

private:
    std::shared_ptr<QList<QUrl>> m_l;
};
} // namespace

KayitBaglantiAcici::KayitBaglantiAcici()
    : m_acilanlar(std::make_shared<QList<QUrl>>())
{
    BaglantiAcici::ayarla(std::make_unique<Kaydedici>(m_acilanlar));
}

KayitBaglantiAcici::~KayitBaglantiAcici()
{
    BaglantiAcici::ayarla(BaglantiAcici::platformVarsayilani());
}
