/*
 * Evaluates script text in an engine kept for the life of the KavJs object and turns the outcome
 * into a KavJsSonuc. During each evaluation a Bekci thread waits beside it and interrupts the
 * engine at the time limit. Interruption is checked first, then script errors, then the value's
 * type.
 */
#include "KavJs.h"

#include <QJSEngine>
#include <QJSValue>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

KavJsSonuc KavJsSonuc::deger(QVariant v, QString metin)
{
    KavJsSonuc s;
    s.m_deger = std::move(v);
    s.m_metin = std::move(metin);
    return s;
}

KavJsSonuc KavJsSonuc::hata(QString metin)
{
    KavJsSonuc s;
    s.m_metin = std::move(metin);
    s.m_hata = true;
    return s;
}

std::optional<double> KavJsSonuc::sayi() const
{
    if (m_hata)
        return std::nullopt;
    bool ok = false;
    // The text decides, not the type: a script string "12" gives 12, while true gives nothing.
    const double d = m_metin.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

KavJs::KavJs(std::chrono::milliseconds sinir) : m_motor(std::make_unique<QJSEngine>()), m_sinir(sinir)
{
    // No installExtensions: no console, no timers, no Qt object in the script's reach.
}

KavJs::~KavJs() = default;

namespace {
// Interrupts the engine when the evaluation outlives the limit.
class Bekci
{
public:
    Bekci(QJSEngine *motor, std::chrono::milliseconds sinir)
        : m_is([this, motor, sinir] {
              std::unique_lock kilit(m_kilit);
              if (!m_kosul.wait_for(kilit, sinir, [this] { return m_bitti; }))
                  motor->setInterrupted(true);
          })
    {
    }
    ~Bekci()
    {
        {
            std::lock_guard kilit(m_kilit);
            // Set under the lock, so the waiting thread can't miss it between its check and its
            // sleep.
            m_bitti = true;
        }
        m_kosul.notify_one();
        m_is.join();
    }

private:
    std::mutex m_kilit;
    std::condition_variable m_kosul;
    bool m_bitti = false;
    // Declared last so that the lock, condition and flag exist before the thread starts using
    // them.
    std::thread m_is;
};
} // namespace

KavJsSonuc KavJs::evalJS(const QString &metin)
{
    QJSValue sonuc;
    bool kesildi = false;
    {
        // The inner scope joins the watcher before the flag is read, so a late interrupt can't hit
        // the next evaluation.
        Bekci bekci(m_motor.get(), m_sinir);
        sonuc = m_motor->evaluate(metin);
    }
    if (m_motor->isInterrupted()) {
        kesildi = true;
        m_motor->setInterrupted(false);
    }
    if (kesildi)
        return KavJsSonuc::hata(QStringLiteral("Error: evaluation interrupted after %1 ms").arg(m_sinir.count()));
    if (sonuc.isError()) {
        QString mesaj = sonuc.toString();
        const QJSValue yigin = sonuc.property(QStringLiteral("stack"));
        if (yigin.isString() && !yigin.toString().isEmpty())
            mesaj += QLatin1Char('\n') + yigin.toString();
        return KavJsSonuc::hata(mesaj);
    }
    if (sonuc.isNumber()) {
        const double d = sonuc.toNumber();
        // Whole values within the 32-bit range become integers: 3.0 gives 3, while 2.5 and
        // 3000000000 stay real.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= 2147483647.0)
            return KavJsSonuc::deger(qlonglong(d), sonuc.toString());
        return KavJsSonuc::deger(d, sonuc.toString());
    }
    if (sonuc.isBool())
        return KavJsSonuc::deger(sonuc.toBool(), sonuc.toString());
    if (sonuc.isString())
        return KavJsSonuc::deger(sonuc.toString(), sonuc.toString());
    return KavJsSonuc::deger(sonuc.toVariant(), sonuc.toString());
}
