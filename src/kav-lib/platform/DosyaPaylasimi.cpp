#include "DosyaPaylasimi.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
// A desktop has no share sheet: the file's folder is shown, and the hand-over is done
// once the file manager has been asked to open it.
class KlasorAcarakPaylasim : public DosyaPaylasimi
{
public:
    QCoro::Task<void> paylas(const QStringList &yollar, const QString &) override
    {
        // One window per folder, not per file.
        QStringList klasorler;
        for (const QString &yol : yollar) {
            const QString klasor = QFileInfo(yol).absolutePath();
            if (!klasorler.contains(klasor))
                klasorler << klasor;
        }
        for (const QString &klasor : klasorler)
            QDesktopServices::openUrl(QUrl::fromLocalFile(klasor));
        co_return;
    }
};

std::unique_ptr<DosyaPaylasimi> &gecerli()
{
    static std::unique_ptr<DosyaPaylasimi> p;
    return p;
}
} // namespace

DosyaPaylasimi &DosyaPaylasimi::aktif()
{
    auto &p = gecerli();
    if (!p)
        p = platformVarsayilani();
    return *p;
}

void DosyaPaylasimi::ayarla(std::unique_ptr<DosyaPaylasimi> yeni)
{
    gecerli() = std::move(yeni);
}

std::unique_ptr<DosyaPaylasimi> DosyaPaylasimi::platformVarsayilani()
{
    return std::make_unique<KlasorAcarakPaylasim>();
}
