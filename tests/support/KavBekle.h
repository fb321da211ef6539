#pragma once

#include <QCoreApplication>
#include <QTest>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

// Awaits a task inside a test by running the event loop until it completes. A task that
// throws rethrows here (waiting on it directly would never return).
namespace KavBekleIc {

template <typename T>
QCoro::Task<void> sar(QCoro::Task<T> task, std::optional<T> &sonuc, std::exception_ptr &hata)
{
    try {
        sonuc.emplace(co_await std::move(task));
    } catch (...) {
        hata = std::current_exception();
    }
}

inline QCoro::Task<void> sar(QCoro::Task<void> task, std::exception_ptr &hata)
{
    try {
        co_await std::move(task);
    } catch (...) {
        hata = std::current_exception();
    }
}

} // namespace KavBekleIc

template <typename T>
T bekle(QCoro::Task<T> &&task)
{
    std::optional<T> sonuc;
    std::exception_ptr hata;
    QCoro::waitFor(KavBekleIc::sar(std::move(task), sonuc, hata));
    if (hata)
        std::rethrow_exception(hata);
    return std::move(*sonuc);
}

inline void bekle(QCoro::Task<void> &&task)
{
    std::exception_ptr hata;
    QCoro::waitFor(KavBekleIc::sar(std::move(task), hata));
    if (hata)
        std::rethrow_exception(hata);
}
