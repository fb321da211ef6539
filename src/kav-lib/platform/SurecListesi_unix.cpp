#include "SurecListesi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Every process's executable from /proc, one path a line. A copy of the same installed
// program shows with the same path; other builds elsewhere do not count.
class ProcSurecListesi : public SurecListesi
{
public:
    std::optional<QString> liste() const override
    {
        QDir proc(QStringLiteral("/proc"));
        if (!proc.exists())
            return std::nullopt;
        QStringList satirlar;
        for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool sayi = false;
            pid.toLongLong(&sayi);
            if (!sayi)
                continue;
            const QString hedef = QFileInfo(proc.filePath(pid + QStringLiteral("/exe"))).symLinkTarget();
            if (!hedef.isEmpty())
                satirlar << hedef;
        }
        if (satirlar.isEmpty())
            return std::nullopt;
        return satirlar.join(QLatin1Char('\n'));
    }

    QString programAdi() const override
    {
        return QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    }
};
} // namespace

std::unique_ptr<SurecListesi> makineSurecListesi()
{
    return std::make_unique<ProcSurecListesi>();
}
