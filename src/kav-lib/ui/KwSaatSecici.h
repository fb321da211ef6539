#pragma once

#include <QString>
#include <QTime>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The kit's time picker, beside the dialogs of KwDialogs and answered the same way in tests
// (kind "saatSec").
class KwSaatSecici
{
public:
    KwSaatSecici() = delete;

    // A time of day in hours and minutes; none when cancelled. The buttons read "iptal" and
    // "sec" unless the caller names its own texts.
    static QCoro::Task<std::optional<QTime>> saatSec(
        QWidget *context, QTime baslangic, QString yardim, QString iptalMetni = {}, QString secMetni = {});
};
