#pragma once

#include "VeritabaniBaglantisi.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Holds the writer lock on a thread of its own until let go (or a minute passed, so that a
// failing test cannot hang): whatever must write meanwhile waits for it.
class KilitTutucu
{
public:
    KilitTutucu()
        : m_is([this] {
            VeritabaniBaglantisi::yazmaKilidiAl();
            std::unique_lock l(m_m);
            m_tutuyor = true;
            m_kosul.notify_all();
            m_kosul.wait_for(l, std::chrono::minutes(1), [this] { return m_birak; });
            VeritabaniBaglantisi::yazmaKilidiBirak();
        })
    {
        std::unique_lock l(m_m);
        m_kosul.wait(l, [this] { return m_tutuyor; });
    }
    ~KilitTutucu() { birak(); }
    KilitTutucu(const KilitTutucu &) = delete;
    KilitTutucu &operator=(const KilitTutucu &) = delete;

    void birak()
    {
        {
            std::lock_guard l(m_m);
            m_birak = true;
        }
        m_kosul.notify_all();
        if (m_is.joinable())
            m_is.join();
    }

private:
    std::mutex m_m;
    std::condition_variable m_kosul;
    bool m_tutuyor = false;
    bool m_birak = false;
    std::thread m_is;
};
