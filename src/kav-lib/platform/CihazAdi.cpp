/*
 * Supplies the machine's name through a replaceable object, which starts as a reader of the host
 * and domain names and is never null.
 */
#include "CihazAdi.h"

#include <QHostInfo>

namespace {
class MakineAdi : public CihazAdi
{
public:
    QString tamAd() const override
    {
        const QString ad = QHostInfo::localHostName();
        if (ad.isEmpty())
            return QString();
        const QString alan = QHostInfo::localDomainName();
        // Host "kasa" in domain "ofis.local" gives "kasa.ofis.local"; without a domain the bare
        // host name is returned.
        return alan.isEmpty() ? ad : ad + QLatin1Char('.') + alan;
    }
};

std::unique_ptr<CihazAdi> &kurulu()
{
    static std::unique_ptr<CihazAdi> c = std::make_unique<MakineAdi>();
    return c;
}
} // namespace

const CihazAdi &CihazAdi::aktif()
{
    return *kurulu();
}

void CihazAdi::ayarla(std::unique_ptr<CihazAdi> yeni)
{
    kurulu() = yeni ? std::move(yeni) : std::make_unique<MakineAdi>();
}
