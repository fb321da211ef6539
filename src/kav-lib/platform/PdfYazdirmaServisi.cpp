#include "PdfYazdirmaServisi.h"

#include <QDebug>

namespace {
// The print dialog belongs to the screens, which install the real service at start-up.
class YazdirmayanServis : public PdfYazdirmaServisi
{
public:
    QCoro::Task<void> yazdir(PdfYazdirmaIsi is, BelgeVerici) override
    {
        qWarning().noquote() << "PDF print service not installed; job" << is.ad << "dropped";
        co_return;
    }
};

std::unique_ptr<PdfYazdirmaServisi> &gecerli()
{
    static std::unique_ptr<PdfYazdirmaServisi> p;
    return p;
}
} // namespace

PdfYazdirmaServisi &PdfYazdirmaServisi::aktif()
{
    auto &p = gecerli();
    if (!p)
        p = std::make_unique<YazdirmayanServis>();
    return *p;
}

void PdfYazdirmaServisi::ayarla(std::unique_ptr<PdfYazdirmaServisi> yeni)
{
    gecerli() = std::move(yeni);
}
