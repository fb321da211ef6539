#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <qcoro/qcorotask.h>

// Handing a local file to the operating system's share sheet. Nothing is uploaded.
class DosyaPaylasimi
{
public:
    virtual ~DosyaPaylasimi() = default;

    // Completes when the share sheet is closed. The subject goes with the files where the
    // share sheet has a place for it.
    virtual QCoro::Task<void> paylas(const QStringList &yollar, const QString &konu) = 0;

    static DosyaPaylasimi &aktif();
    static void ayarla(std::unique_ptr<DosyaPaylasimi> yeni);
    static std::unique_ptr<DosyaPaylasimi> platformVarsayilani();
};
