/*
 * Runs one asynchronous job at a time and keeps the bound widgets disabled meanwhile. calistir()
 * brackets the job with ayarla(true) and ayarla(false), which share the list of widgets switched
 * off and the remembered focus.
 */
#include "KwKaydetEylemi.h"

#include <QApplication>
#include <exception>

KwKaydetEylemi::KwKaydetEylemi(QObject *parent) : QObject(parent)
{
}

void KwKaydetEylemi::bagla(QWidget *w)
{
    if (!w)
        return;
    m_widgetlar.append(w);
    // A widget bound during a run is switched off at once and joins the list to be restored.
    if (m_mesgul && w->isEnabled()) {
        w->setEnabled(false);
        m_kapatilanlar.append(w);
    }
}

void KwKaydetEylemi::dugme(QAbstractButton *b, Is is)
{
    if (!b)
        return;
    bagla(b);
    connect(b, &QAbstractButton::clicked, this, [this, is = std::move(is)] { calistir(is); });
}

void KwKaydetEylemi::ayarla(bool mesgul)
{
    m_mesgul = mesgul;
    if (mesgul) {
        m_kapatilanlar.clear();
        m_odak = nullptr;
        for (const QPointer<QWidget> &w : std::as_const(m_widgetlar)) {
            if (!w || !w->isEnabled())
                continue;
            // Read before disabling, since a disabled widget loses the focus.
            if (w->hasFocus())
                m_odak = w;
            w->setEnabled(false);
            m_kapatilanlar.append(w);
        }
    } else {
        // only what this action turned off: a widget the page disabled for its own reason stays off
        for (const QPointer<QWidget> &w : std::as_const(m_kapatilanlar))
            if (w)
                w->setEnabled(true);
        m_kapatilanlar.clear();
        // the scanner types into the field that had the focus before the request
        if (m_odak && m_odak->isVisible())
            m_odak->setFocus();
        m_odak = nullptr;
    }
    Q_EMIT mesgulDegisti(mesgul);
}

QCoro::Task<bool> KwKaydetEylemi::calistir(Is is)
{
    if (m_mesgul || !is)
        co_return false;
    // The job may outlive this object, so it is checked before the reset.
    QPointer<KwKaydetEylemi> ben(this);
    ayarla(true);
    std::exception_ptr hata;
    try {
        co_await is();
    } catch (...) {
        // Held back so that the widgets are restored before the caller sees the exception.
        hata = std::current_exception();
    }
    if (ben)
        ben->ayarla(false);
    if (hata)
        std::rethrow_exception(hata);
    co_return true;
}
