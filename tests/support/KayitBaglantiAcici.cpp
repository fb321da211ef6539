/*
 * Replaces the link opener with one that only notes addresses; the opener and its owner share the
 * list and the answer through shared pointers, so neither depends on the other's lifetime.
 */
#include "KayitBaglantiAcici.h"

namespace {
class Kaydedici : public BaglantiAcici
{
public:
    explicit Kaydedici(std::shared_ptr<QList<QUrl>> l, std::shared_ptr<bool> acabilir)
        : m_l(std::move(l))
        , m_acabilir(std::move(acabilir))
    {
    }
    bool ac(const QUrl &adres) override
    {
        m_l->append(adres);
        // Read at call time, so acabilir(false) also affects an opener already installed.
        return *m_acabilir;
    }

private:
    std::shared_ptr<QList<QUrl>> m_l;
    std::shared_ptr<bool> m_acabilir;
};
} // namespace

KayitBaglantiAcici::KayitBaglantiAcici()
    : m_acilanlar(std::make_shared<QList<QUrl>>())
{
    BaglantiAcici::ayarla(std::make_unique<Kaydedici>(m_acilanlar, m_acabilir));
}

KayitBaglantiAcici::~KayitBaglantiAcici()
{
    BaglantiAcici::ayarla(BaglantiAcici::platformVarsayilani());
}
