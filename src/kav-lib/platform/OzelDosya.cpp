/*
 * Prepares files and folders that their owner alone may use. dosyaHazirla first makes the parent
 * folder through klasorHazirla, then creates the file or passes an existing one to kisitla.
 */
#include "OzelDosya.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

constexpr QFileDevice::Permissions sahipDosya = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions sahipKlasor
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

} // namespace

namespace OzelDosya {

bool klasorHazirla(const QString &yol)
{
    const QString mutlak = QDir::cleanPath(QFileInfo(yol).absoluteFilePath());
    if (QFileInfo(mutlak).isDir())
        return true;
    // The missing part of the path, outermost first; only what we make is restricted.
    QStringList eksik;
    QString p = mutlak;
    // With only /a present, /a/b/c collects /a/b and then /a/b/c. A root is its own parent, which
    // ends the loop.
    while (!QFileInfo::exists(p)) {
        eksik.prepend(p);
        const QString ust = QFileInfo(p).path();
        if (ust == p)
            break;
        p = ust;
    }
    for (const QString &k : eksik) {
        // mkdir also fails when another process has just made the folder; that still counts as
        // success.
        if (!QDir().mkdir(k, sahipKlasor) && !QFileInfo(k).isDir())
            return false;
    }
    return QFileInfo(mutlak).isDir();
}

bool dosyaHazirla(const QString &yol)
{
    if (!klasorHazirla(QFileInfo(yol).absolutePath()))
        return false;
    if (!QFileInfo::exists(yol)) {
        QFile f(yol);
        // The permissions are set at creation rather than afterwards, and NewOnly keeps a file
        // that has just appeared from being emptied.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, sahipDosya) && !QFileInfo::exists(yol))
            return false;
        return true;
    }
    return kisitla(yol);
}

bool kisitla(const QString &yol)
{
    if (QFile::permissions(yol) == sahipDosya)
        return true;
    return QFile::setPermissions(yol, sahipDosya);
}

} // namespace OzelDosya
