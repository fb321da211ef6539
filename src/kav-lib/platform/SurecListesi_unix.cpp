#include "SurecListesi.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

namespace {
// Every process's executable from /proc, one path a line. A copy of the same installed
// program shows with the same path; other builds elsewhere do not count.
class ProcSurecListesi : public SurecListesi
{
public:
    std::optional<QString> liste() const override
    {
        // Read at every start before the window: the names and links straight from the
        // kernel, without a stat and a sort per process.
        DIR *proc = ::opendir("/proc");
        if (!proc)
            return std::nullopt;
        QStringList satirlar;
        char yol[64];
        char hedef[PATH_MAX];
        while (const dirent *g = ::readdir(proc)) {
            const char *ad = g->d_name;
            if (*ad < '1' || *ad > '9' || std::strspn(ad, "0123456789") != std::strlen(ad))
                continue;
            std::snprintf(yol, sizeof yol, "/proc/%s/exe", ad);
            const ssize_t n = ::readlink(yol, hedef, sizeof hedef);
            if (n > 0 && n < ssize_t(sizeof hedef))
                satirlar << QFile::decodeName(QByteArray(hedef, int(n)));
        }
        ::closedir(proc);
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
