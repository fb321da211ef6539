/*
 * Falls back to the log when no printer dialogs are installed: aktif() fills an empty slot with
 * this base class, and ayarla() replaces whatever the slot holds.
 */
#include "BtYaziciArayuzu.h"

#include <QDebug>

QCoro::Task<void> BtYaziciArayuzu::yaziciSec(YaziciSecimi &)
{
    co_return;
}

void BtYaziciArayuzu::bilgi(const QString &baslik, const QString &mesaj, int, const QColor &)
{
    qInfo().noquote() << baslik << mesaj;
}

void BtYaziciArayuzu::uyari(const QString &baslik, const QString &mesaj)
{
    qWarning().noquote() << baslik << mesaj;
}

namespace {
std::unique_ptr<BtYaziciArayuzu> &gecerli()
{
    static std::unique_ptr<BtYaziciArayuzu> p;
    return p;
}
} // namespace

BtYaziciArayuzu &BtYaziciArayuzu::aktif()
{
    auto &p = gecerli();
    if (!p)
        p = std::make_unique<BtYaziciArayuzu>();
    return *p;
}

// The previous object is destroyed here, so a reference from aktif() must not be kept across this
// call. A null empties the slot, and the next aktif() builds the fallback again.
void BtYaziciArayuzu::ayarla(std::unique_ptr<BtYaziciArayuzu> yeni)
{
    gecerli() = std::move(yeni);
}
