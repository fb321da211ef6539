/*
 * Supplies the process list on Windows from the output of the tasklist command.
 */
#include "SurecListesi.h"

#include <QProcess>

namespace {
class TasklistSurecListesi : public SurecListesi
{
public:
    std::optional<QString> liste() const override
    {
        QProcess p;
        p.start(QStringLiteral("tasklist"), {});
        // A failed start, a run over 15 seconds, a crash or a non-zero exit code gives no list,
        // which isAppAlreadyRunning answers with false.
        if (!p.waitForFinished(15000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return std::nullopt;
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    QString programAdi() const override { return QStringLiteral("V806.exe"); }
};
} // namespace

std::unique_ptr<SurecListesi> makineSurecListesi()
{
    return std::make_unique<TasklistSurecListesi>();
}
