#pragma once

#include "BtYaziciArayuzu.h"

// The in-app printer's dialogs drawn with the kit: the "Yazıcılar" choice, the snack bar
// and the alert.
class KwBtYaziciArayuzu : public BtYaziciArayuzu
{
public:
    QCoro::Task<void> yaziciSec(YaziciSecimi &secim) override;
    void bilgi(const QString &baslik, const QString &mesaj, int sureMs, const QColor &renk) override;
    void uyari(const QString &baslik, const QString &mesaj) override;
};
