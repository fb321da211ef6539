#pragma once

#include "BtYaziciBaglantisi.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

// The printer choice as the dialog drives it: the rows are asked anew each time they are
// drawn; choosing one connects to it, and a true answer closes the dialog.
struct YaziciSecimi
{
    std::function<QCoro::Task<QList<BtCihaz>>()> cihazlar;
    std::function<QCoro::Task<bool>(BtCihaz)> sec;
    BtCihaz secili;
};

// What the in-app printer shows the user. The widget kit installs the real one at start-up;
// without it the choice closes at once and messages go to the log.
class BtYaziciArayuzu
{
public:
    virtual ~BtYaziciArayuzu() = default;

    // The "Yazıcılar" dialog; completes when it closes.
    virtual QCoro::Task<void> yaziciSec(YaziciSecimi &secim);
    virtual void bilgi(const QString &baslik, const QString &mesaj, int sureMs, const QColor &renk);
    virtual void uyari(const QString &baslik, const QString &mesaj);

    static BtYaziciArayuzu &aktif();
    static void ayarla(std::unique_ptr<BtYaziciArayuzu> yeni);
};
