/*
 * Supplies the platform default layout: database and error logs under the user's generic data
 * location, documents in the user's documents location.
 */
#include "DosyaKonumlari.h"

#include <QDir>
#include <QStandardPaths>

namespace {
class UnixDosyaKonumlari : public DosyaKonumlari
{
public:
    QString veritabaniKlasoru() const override
    {
        return QDir(veri()).filePath(QStringLiteral("v806")) + QLatin1Char('/');
    }
    QString hataGunlukleriKlasoru() const override
    {
        return QDir(veri()).filePath(QStringLiteral("v806/hatagunlukleri"));
    }
    QString belgelerKlasoru() const override
    {
        const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return d.isEmpty() ? QDir::homePath() : d;
    }

private:
    static QString veri()
    {
        const QString d = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // Qt gives an empty string when it cannot determine the location. The home folder then
        // takes its place, so a home of "/home/u" yields "/home/u/v806/" for the database.
        return d.isEmpty() ? QDir::homePath() : d;
    }
};
} // namespace

std::unique_ptr<DosyaKonumlari> DosyaKonumlari::platformVarsayilani()
{
    return std::make_unique<UnixDosyaKonumlari>();
}
