#pragma once

#include <cmath>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Bench {

// Before the QApplication of a benchmark that draws widgets: the offscreen platform unless
// QT_QPA_PLATFORM names one, so that a machine without a display runs it and the figures do
// not depend on one; and the output goes out line by line, so what was measured is printed
// even when the run is stopped before its end.
inline void ekransizCiz()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

inline double durumDegeri(const char *ad)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &satir : f.readAll().split('\n'))
        if (satir.startsWith(ad))
            return satir.mid(int(qstrlen(ad))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Peak resident memory of the process so far, in MiB (VmHWM).
inline double tepeBellekMiB()
{
    return durumDegeri("VmHWM:");
}

inline double bellekMiB()
{
    return durumDegeri("VmRSS:");
}

// The peak of resident memory starts again from the current use.
inline void tepeSifirla()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

template <typename F>
double sure(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// The calling thread's own processor time for f, in ms: on a machine loaded by other work
// it leaves out the waits for a core that the wall time holds.
template <typename F>
double islemciSuresi(F &&f)
{
    timespec a {}, b {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
    f();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
    return (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6;
}

inline double medyan(QList<double> l)
{
    std::sort(l.begin(), l.end());
    return l.isEmpty() ? 0 : l.at(l.size() / 2);
}

// Nearest rank: the smallest sample that at least 95 % of the samples do not exceed.
inline double p95(QList<double> l)
{
    if (l.isEmpty())
        return 0;
    std::sort(l.begin(), l.end());
    return l.at(std::min<qsizetype>(l.size() - 1, qsizetype(std::ceil(l.size() * 0.95)) - 1));
}

// The n-th argument as a number, or the default.
inline int sayiArgumani(int argc, char **argv, int n, int varsayilan)
{
    bool ok = false;
    const int v = argc > n ? QByteArray(argv[n]).toInt(&ok) : 0;
    return ok && v > 0 ? v : varsayilan;
}

// Whether the word `ad` is among the arguments; it is taken out of them, so the numbers keep
// their places.
inline bool secenek(int &argc, char **argv, const char *ad)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], ad) != 0)
            continue;
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        return true;
    }
    return false;
}

// A machine busy with other work, from construction to destruction: one child process per
// core spinning on that core at nice 0, whatever niceness and cores the benchmark was
// started with.
class MesgulMakine
{
public:
    explicit MesgulMakine(bool ac)
    {
        if (!ac)
            return;
        const long cekirdek = sysconf(_SC_NPROCESSORS_ONLN);
        const pid_t ana = getpid();
        for (long i = 0; i < cekirdek; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                // only system calls here: the parent has threads; and none outlives it
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (getppid() != ana)
                    _exit(0);
                setpriority(PRIO_PROCESS, 0, 0);
                cpu_set_t kume;
                CPU_ZERO(&kume);
                CPU_SET(int(i), &kume);
                sched_setaffinity(0, sizeof kume, &kume);
                volatile unsigned long sayac = 0;
                for (;;)
                    sayac = sayac + 1;
            }
            if (pid > 0)
                m_cocuklar.push_back(pid);
        }
        std::printf("busy machine: %d processes spinning at nice 0, one per core\n", int(m_cocuklar.size()));
    }
    ~MesgulMakine()
    {
        for (const pid_t pid : m_cocuklar)
            kill(pid, SIGKILL);
        for (const pid_t pid : m_cocuklar)
            waitpid(pid, nullptr, 0);
    }
    MesgulMakine(const MesgulMakine &) = delete;
    MesgulMakine &operator=(const MesgulMakine &) = delete;

private:
    std::vector<pid_t> m_cocuklar;
};

// Each goal on its own line, "met" or "missed"; the exit code tells whether every result was right.
struct Sonuc
{
    bool dogru = true;
    void hedef(bool tuttu, const QString &metin) const
    {
        std::printf("goal %-6s %s\n", tuttu ? "met" : "missed", qPrintable(metin));
    }
    void denetle(bool tamam, const QString &metin)
    {
        if (!tamam) {
            dogru = false;
            std::printf("WRONG RESULT: %s\n", qPrintable(metin));
        }
    }
    int cikis() const { return dogru ? 0 : 1; }
};

// The benchmarks' fake service, a process of its own beside this one.
class ServisSureci
{
public:
    explicit ServisSureci(const QStringList &argumanlar)
    {
        m_surec.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/bench-servisi"));
        m_surec.setArguments(argumanlar);
        m_surec.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_surec.start();
        while (m_surec.waitForReadyRead(600000)) {
            while (m_surec.canReadLine()) {
                const QByteArray satir = m_surec.readLine().trimmed();
                if (satir.startsWith("PORT ")) {
                    m_port = satir.mid(5).toInt();
                    return;
                }
            }
        }
    }
    ~ServisSureci()
    {
        m_surec.kill();
        m_surec.waitForFinished();
    }
    bool hazir() const { return m_port > 0; }
    QString adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    // A plain GET of the service, the body as it comes.
    QByteArray al(const QString &yol) const
    {
        QNetworkAccessManager ag;
        std::unique_ptr<QNetworkReply> c(ag.get(QNetworkRequest(QUrl(adres() + yol))));
        QEventLoop dongu;
        QObject::connect(c.get(), &QNetworkReply::finished, &dongu, &QEventLoop::quit);
        dongu.exec();
        return c->readAll();
    }

private:
    QProcess m_surec;
    int m_port = 0;
};

} // namespace Bench
