#pragma once

#include "HedefAnalizBack.h"

#include <QPointer>
#include <QVariantMap>
#include <optional>

class QWidget;

// One line of a salesman target being edited: its module and its target amount.
class PlasiyerHedefDetayYonetimPageState
{
public:
    PlasiyerHedefDetayYonetimPageState(std::optional<QVariantMap> detay, QVariantMap hedef);

    QString baslik;
    QVariantMap kayit;

    // The drop-down's value; -1 when it is no whole number.
    void modulSecildi(const QString &deger);
    // The amount as typed: a decimal comma or point ("12,5", "12.5"); a text that is no
    // number keeps the amount.
    void tutarDegisti(const QString &metin);
    // The amount as the field shows it, and reads it back.
    QString tutarMetni() const;

    QCoro::Task<bool> kaydet(QPointer<QWidget> editor);

    HedefAnalizBack back;
};
