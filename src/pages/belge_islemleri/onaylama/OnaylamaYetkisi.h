#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

// Whether the signed-in user may decide documents of one kind: the right under
// YETKI_ROOT → BELGE_YETKI, or an administrator (AUTH_ID 1).
class OnaylamaYetkisi
{
public:
    OnaylamaYetkisi() = delete;

    static bool var(const QString &yetkiAnahtari);
    // Without the right: the alert, then the screen closes; answers whether it may stay.
    static QCoro::Task<bool> denetle(QWidget *sayfa, QString yetkiAnahtari);
};
