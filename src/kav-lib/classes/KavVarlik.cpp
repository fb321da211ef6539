/*
 * Turns an asset's relative path into a file path and reads the whole file. An override root wins
 * outright when set; otherwise the program's folder is tried first and the build-time source root
 * second.
 */
#include "KavVarlik.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString &ozelKok()
{
    static QString k;
    return k;
}
} // namespace

void KavVarlik::kokAyarla(const QString &kok)
{
    ozelKok() = kok;
}

QString KavVarlik::yol(const QString &varlik)
{
    // The override is taken without checking that the file exists there; a missing file shows only
    // when oku fails to open it.
    if (!ozelKok().isEmpty())
        return QDir(ozelKok()).filePath(varlik);
    const QString yaninda = QDir(QCoreApplication::applicationDirPath()).filePath(varlik);
    if (QFileInfo::exists(yaninda))
        return yaninda;
#ifdef V806_KAYNAK_KOKU
    return QDir(QStringLiteral(V806_KAYNAK_KOKU)).filePath(varlik);
#else
    return yaninda;
#endif
}

std::optional<QByteArray> KavVarlik::oku(const QString &varlik)
{
    QFile f(yol(varlik));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}
