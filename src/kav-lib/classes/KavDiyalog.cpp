/*
 * Answers dialogs with a log line and a dismissal until a drawn implementation is put in the
 * shared slot. Callers go through aktif(), which never returns an empty slot.
 */
#include "KavDiyalog.h"

#include <QDebug>

namespace {
std::unique_ptr<KavDiyalog> &gecerli()
{
    static std::unique_ptr<KavDiyalog> g;
    return g;
}

// Taking the task by value keeps it in this coroutine's frame until the alert ends, even after
// uyar() has returned.
QCoro::Task<void> bekletmeden(QCoro::Task<bool> t)
{
    co_await std::move(t);
}
} // namespace

QCoro::Task<bool> KavDiyalog::showAlert(QString baslik, QString metin, bool soru)
{
    Q_UNUSED(soru)
    qWarning().noquote() << baslik << metin;
    co_return false;
}

QCoro::Task<int> KavDiyalog::showRadioAlert(QString baslik, QVariantList, QString, QString, QVariant)
{
    qWarning().noquote() << baslik;
    co_return -1;
}

QCoro::Task<QString> KavDiyalog::islemSec(QString baslik, QString, QString, QString, QVariantList)
{
    qWarning().noquote() << baslik;
    co_return QString();
}

void KavDiyalog::snackBar(const QString &baslik, const QString &metin, int)
{
    qWarning().noquote() << baslik << metin;
}

KavDiyalog &KavDiyalog::aktif()
{
    auto &g = gecerli();
    if (!g)
        g = std::make_unique<KavDiyalog>();
    return *g;
}

void KavDiyalog::ayarla(std::unique_ptr<KavDiyalog> yeni)
{
    gecerli() = std::move(yeni);
}

// Compares the dynamic type, so the fallback that aktif() may have created does not count as
// installed. Reading the slot directly also avoids creating one.
bool KavDiyalog::kurulu()
{
    return gecerli() && typeid(*gecerli()) != typeid(KavDiyalog);
}

void KavDiyalog::uyar(const QString &baslik, const QString &metin)
{
    bekletmeden(aktif().showAlert(baslik, metin, false));
}
