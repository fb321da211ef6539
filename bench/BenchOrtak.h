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
#include <cstdio>
#include <memory>

namespace Bench {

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
