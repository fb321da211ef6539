#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <cstdio>

namespace Bench {

// Peak resident memory of the process so far, in MiB (VmHWM).
inline double tepeBellekMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &satir : f.readAll().split('\n'))
        if (satir.startsWith("VmHWM:"))
            return satir.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

template <typename F>
double sure(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

} // namespace Bench
