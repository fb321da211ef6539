#pragma once

#include <QByteArray>
#include <QIODevice>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

// A body handed from the thread that receives it to a thread that reads it as it arrives,
// never written to a file nor held whole: the receiver stops taking from the network while
// `sinir` bytes wait to be read, and goes on once reading made room.
class AkisBorusu
{
public:
    static constexpr qint64 sinir = 4 << 20;

    // The receiving side's device; its thread is the one that made the pipe. Writes never
    // block; bytesToWrite() is what waits to be read, and bytesWritten is emitted (from the
    // reading thread) once reading brought it under half the limit.
    class Yazan : public QIODevice
    {
    public:
        explicit Yazan(AkisBorusu &boru);
        bool isSequential() const override { return true; }
        qint64 bytesToWrite() const override;
        // The length the sender announced, for how much was read in percent.
        void boyutBildir(qint64 boyut);
        // Emitted from the reading thread: the receiver's connection is queued to its own.
        void yerAcildi() { Q_EMIT bytesWritten(0); }

    protected:
        qint64 readData(char *, qint64) override { return -1; }
        qint64 writeData(const char *veri, qint64 boy) override;

    private:
        AkisBorusu &m_boru;
    };

    // The reading side's device: read() waits for bytes; at the end it answers 0 for a body
    // that came whole, -1 for one cut short. size() is the announced length, 0 when unknown.
    class Okuyan : public QIODevice
    {
    public:
        explicit Okuyan(AkisBorusu &boru);
        bool isSequential() const override { return true; }
        qint64 size() const override;

    protected:
        qint64 readData(char *veri, qint64 enFazla) override;
        qint64 writeData(const char *, qint64) override { return -1; }

    private:
        AkisBorusu &m_boru;
    };

    AkisBorusu();
    AkisBorusu(const AkisBorusu &) = delete;
    AkisBorusu &operator=(const AkisBorusu &) = delete;

    Yazan &yazan() { return m_yazan; }
    Okuyan &okuyan() { return m_okuyan; }
    // The receiver is done: `tam` when the transfer came whole. Only the first call counts.
    void bitir(bool tam);
    // The reader stops: what arrives from now on is dropped, so the transfer still ends.
    void okumaBitti();

private:
    friend class Yazan;
    friend class Okuyan;

    mutable std::mutex m_kilit;
    std::condition_variable m_geldi;
    std::deque<QByteArray> m_parcalar;
    qint64 m_ilkKonum = 0; // how much of the first part was read
    qint64 m_bekleyen = 0;
    qint64 m_boyut = 0;
    bool m_bitti = false;
    bool m_tam = false;
    bool m_okumaBitti = false;
    bool m_doldu = false; // the receiver was told to wait
    Yazan m_yazan;
    Okuyan m_okuyan;
};
