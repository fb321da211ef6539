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
    // A good amount of the field, which refuses junk and a negative amount.
    void tutarDegisti(double tutar);
    double tutar() const;

    QCoro::Task<bool> kaydet(QPointer<QWidget> editor);

    HedefAnalizBack back;
};
