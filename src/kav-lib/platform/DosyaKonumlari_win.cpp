/*
 * Supplies the platform default layout, with fixed database and log paths on drive C and a
 * documents folder asked from Qt.
 */
#include "DosyaKonumlari.h"

#include <QStandardPaths>

namespace {
class WindowsDosyaKonumlari : public DosyaKonumlari
{
public:
    // Ends in a separator, like the database folder of the other layouts; the log folder has none.
    QString veritabaniKlasoru() const override { return QStringLiteral("c:\\v806\\"); }
    QString hataGunlukleriKlasoru() const override { return QStringLiteral("c:/v806/hatagunlukleri"); }
    QString belgelerKlasoru() const override
    {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
};
} // namespace

std::unique_ptr<DosyaKonumlari> DosyaKonumlari::platformVarsayilani()
{
    return std::make_unique<WindowsDosyaKonumlari>();
}
