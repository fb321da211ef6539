/*
 * Keeps the progress of each module's download in one shared object and emits degisti when it
 * changes. IndirmeKosusu ties a run to a scope: its constructor calls basla, the function from
 * ilerleme passes counts to ilerle, and its destructor calls bitir. The run number from basla
 * travels with each report, so that late ones can be told apart.
 */
#include "IndirmeIlerlemesi.h"

#include "Static.h"

#include <QCoreApplication>
#include <QThread>

IndirmeIlerlemesi &IndirmeIlerlemesi::ortak()
{
    static IndirmeIlerlemesi *i = [] {
        auto *yeni = new IndirmeIlerlemesi;
        // lives on the thread of the application's object, whoever asks first
        if (QCoreApplication::instance())
            yeni->moveToThread(QCoreApplication::instance()->thread());
        return yeni;
    }();
    return *i;
}

quint64 IndirmeIlerlemesi::basla(const QString &modul, const QString &ad)
{
    // A fresh Durum replaces that of the last run, so the counts start at 0 and yuzde at -1.
    // Unlike ilerle, basla and bitir work directly on the calling thread, so they belong on the
    // object's own.
    Durum d;
    d.ad = ad;
    d.suruyor = true;
    d.kosu = ++m_sonKosu;
    m_durumlar.insert(modul, d);
    m_sira.removeAll(modul);
    m_basarisiz.removeAll(modul);
    m_sira.append(modul);
    Q_EMIT degisti(modul);
    return d.kosu;
}

void IndirmeIlerlemesi::ilerle(const QString &modul, quint64 kosu, qint64 alinan, qint64 yazilan, int yuzde)
{
    if (QThread::currentThread() == thread()) {
        ilerleBurada(modul, kosu, alinan, yazilan, yuzde);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, modul, kosu, alinan, yazilan, yuzde] { ilerleBurada(modul, kosu, alinan, yazilan, yuzde); },
        Qt::QueuedConnection);
}

void IndirmeIlerlemesi::ilerleBurada(const QString &modul, quint64 kosu, qint64 alinan, qint64 yazilan, int yuzde)
{
    auto it = m_durumlar.find(modul);
    // a report that arrives after the end, or from an earlier run, changes nothing
    if (it == m_durumlar.end() || !it->suruyor || it->kosu != kosu)
        return;
    it->alinan = alinan;
    it->yazilan = yazilan;
    it->yuzde = yuzde;
    Q_EMIT degisti(modul);
}

void IndirmeIlerlemesi::bitir(const QString &modul, bool basarili)
{
    auto it = m_durumlar.find(modul);
    // Ending a run twice changes nothing, so the module is not listed as failed twice.
    if (it == m_durumlar.end() || !it->suruyor)
        return;
    it->suruyor = false;
    it->basarisiz = !basarili;
    // a failed download keeps nothing of its answer, whatever it had read by then
    if (!basarili)
        it->yazilan = 0;
    m_sira.removeAll(modul);
    if (!basarili)
        m_basarisiz.append(modul);
    Q_EMIT degisti(modul);
}

QStringList IndirmeIlerlemesi::surenler() const
{
    return m_sira;
}

QString IndirmeIlerlemesi::satirMetni(const Durum &d)
{
    return Static::getLangData(QStringLiteral("indirme_satirlari"))
        .arg(QString::number(d.alinan), QString::number(d.yazilan));
}

IndirmeKosusu::IndirmeKosusu(const QString &kod, const QString &ad)
    : m_kod(kod)
{
    if (!m_kod.isEmpty())
        m_kosu = IndirmeIlerlemesi::ortak().basla(m_kod, ad);
}

IndirmeKosusu::~IndirmeKosusu()
{
    // This also runs on an early return or an exception, where m_basarili is still false unless
    // basardi was reached.
    if (!m_kod.isEmpty())
        IndirmeIlerlemesi::ortak().bitir(m_kod, m_basarili);
}

std::function<void(qint64, qint64, int)> IndirmeKosusu::ilerleme() const
{
    if (m_kod.isEmpty())
        return {};
    // Holding copies instead of this lets the function outlive the run; ilerleBurada drops what it
    // reports after the end.
    return [kod = m_kod, kosu = m_kosu](qint64 alinan, qint64 yazilan, int yuzde) {
        IndirmeIlerlemesi::ortak().ilerle(kod, kosu, alinan, yazilan, yuzde);
    };
}
