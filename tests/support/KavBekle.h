#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <qcoro/qcorotask.h>

// Awaits a task inside a test by running the event loop until it completes.
template <typename T>
T bekle(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}

inline void bekle(QCoro::Task<void> &&task)
{
    QCoro::waitFor(std::move(task));
}
