#pragma once

#include <QObject>
#include <QPointer>
#include <coroutine>
#include <optional>
#include <type_traits>

// Awaits one emission of a signal. Unlike a queued wait it resumes at the emission itself,
// so a sender that deletes itself right after emitting (a dialog closing) cannot strand the
// waiting coroutine; a sender destroyed first resumes it with an empty result.
namespace KwSinyal {

template <typename O, typename B, typename A> auto bekle(O *nesne, void (B::*sinyal)(A))
{
    using T = std::decay_t<A>;
    struct Bekleyici
    {
        QPointer<O> nesne;
        void (B::*sinyal)(A);
        std::optional<T> sonuc;
        QMetaObject::Connection c1, c2;

        bool await_ready() const noexcept { return !nesne; }
        void await_suspend(std::coroutine_handle<> h)
        {
            c1 = QObject::connect(nesne.data(), sinyal, [this, h](A a) {
                QObject::disconnect(c1);
                QObject::disconnect(c2);
                sonuc = a;
                h.resume();
            });
            c2 = QObject::connect(nesne.data(), &QObject::destroyed, [this, h] {
                QObject::disconnect(c1);
                QObject::disconnect(c2);
                h.resume();
            });
        }
        std::optional<T> await_resume() { return std::move(sonuc); }
    };
    return Bekleyici { nesne, sinyal, std::nullopt, {}, {} };
}

template <typename O, typename B> auto bekle(O *nesne, void (B::*sinyal)())
{
    struct Bekleyici
    {
        QPointer<O> nesne;
        void (B::*sinyal)();
        bool geldi = false;
        QMetaObject::Connection c1, c2;

        bool await_ready() const noexcept { return !nesne; }
        void await_suspend(std::coroutine_handle<> h)
        {
            c1 = QObject::connect(nesne.data(), sinyal, [this, h] {
                QObject::disconnect(c1);
                QObject::disconnect(c2);
                geldi = true;
                h.resume();
            });
            c2 = QObject::connect(nesne.data(), &QObject::destroyed, [this, h] {
                QObject::disconnect(c1);
                QObject::disconnect(c2);
                h.resume();
            });
        }
        bool await_resume() const { return geldi; }
    };
    return Bekleyici { nesne, sinyal, false, {}, {} };
}

} // namespace KwSinyal
