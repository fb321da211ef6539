/*
 * Passes received bytes from a writing device to a reading device through a queue of chunks
 * guarded by one mutex. Writing queues a chunk and wakes the reader, which copies bytes out and
 * remembers its place in the front chunk. Ending the stream lets queued chunks be read before the
 * end is reported, while stopping the reader empties the queue and releases a writer told to wait.
 */
#include "KavHttpAkis.h"

#include <algorithm>
#include <cstring>

AkisBorusu::Yazan::Yazan(AkisBorusu &boru)
    : m_boru(boru)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 AkisBorusu::Yazan::bytesToWrite() const
{
    const std::lock_guard kilit(m_boru.m_kilit);
    return m_boru.m_bekleyen;
}

void AkisBorusu::Yazan::boyutBildir(qint64 boyut)
{
    const std::lock_guard kilit(m_boru.m_kilit);
    m_boru.m_boyut = boyut;
}

qint64 AkisBorusu::Yazan::writeData(const char *veri, qint64 boy)
{
    {
        const std::lock_guard kilit(m_boru.m_kilit);
        if (m_boru.m_bitti)
            return -1;
        if (m_boru.m_okumaBitti || boy <= 0)
            return boy;
        m_boru.m_parcalar.emplace_back(veri, boy);
        m_boru.m_bekleyen += boy;
        // The chunk is queued whole even when it crosses the limit, so the backlog can exceed
        // `sinir`: it is a mark, not a cap.
        if (m_boru.m_bekleyen >= sinir)
            m_boru.m_doldu = true;
    }
    m_boru.m_geldi.notify_one();
    return boy;
}

AkisBorusu::Okuyan::Okuyan(AkisBorusu &boru)
    : m_boru(boru)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 AkisBorusu::Okuyan::size() const
{
    const std::lock_guard kilit(m_boru.m_kilit);
    return m_boru.m_boyut;
}

qint64 AkisBorusu::Okuyan::readData(char *veri, qint64 enFazla)
{
    bool yerAc = false;
    qint64 alinan = 0;
    {
        std::unique_lock kilit(m_boru.m_kilit);
        m_boru.m_geldi.wait(kilit, [this] { return !m_boru.m_parcalar.empty() || m_boru.m_bitti; });
        // Tested before the end is reported, so chunks queued ahead of bitir() are still
        // delivered.
        if (m_boru.m_parcalar.empty())
            return m_boru.m_tam ? 0 : -1;
        while (alinan < enFazla && !m_boru.m_parcalar.empty()) {
            const QByteArray &ilk = m_boru.m_parcalar.front();
            const qint64 n = std::min(enFazla - alinan, qint64(ilk.size()) - m_boru.m_ilkKonum);
            std::memcpy(veri + alinan, ilk.constData() + m_boru.m_ilkKonum, size_t(n));
            alinan += n;
            m_boru.m_ilkKonum += n;
            if (m_boru.m_ilkKonum == ilk.size()) {
                m_boru.m_parcalar.pop_front();
                m_boru.m_ilkKonum = 0;
            }
        }
        m_boru.m_bekleyen -= alinan;
        // The gap between the marks keeps signals rare: set at 4 MiB, cleared once under 2 MiB,
        // one signal per fill.
        if (m_boru.m_doldu && m_boru.m_bekleyen < sinir / 2) {
            m_boru.m_doldu = false;
            yerAc = true;
        }
    }
    // Emitted after the lock is released: a directly connected slot calling bytesToWrite() would
    // otherwise lock the same non-recursive mutex again.
    if (yerAc)
        m_boru.m_yazan.yerAcildi();
    return alinan;
}

AkisBorusu::AkisBorusu()
    : m_yazan(*this)
    , m_okuyan(*this)
{
}

void AkisBorusu::bitir(bool tam)
{
    {
        const std::lock_guard kilit(m_kilit);
        if (m_bitti)
            return;
        m_bitti = true;
        m_tam = tam;
    }
    m_geldi.notify_all();
}

void AkisBorusu::okumaBitti()
{
    bool yerAc = false;
    {
        const std::lock_guard kilit(m_kilit);
        m_okumaBitti = true;
        m_parcalar.clear();
        m_bekleyen = 0;
        yerAc = std::exchange(m_doldu, false);
    }
    if (yerAc)
        m_yazan.yerAcildi();
}
