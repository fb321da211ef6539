#pragma once

#include <QThreadPool>

#include <utility>

// Freeing a hundred thousand decoded rows takes the screen's thread a few hundred
// milliseconds; handed here, the last reference is dropped on a pooled thread instead.
// Only plain data (lists and maps of values) may be passed: nothing tied to a thread.
template <typename T> void arkadaBirak(T &&deger)
{
    QThreadPool::globalInstance()->start([d = std::forward<T>(deger)]() mutable {
        [[maybe_unused]] const auto son = std::move(d);
    });
}
