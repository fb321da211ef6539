/*
 * Declares the inspection detail screen in two parts: a state that fetches the inspection and
 * announces it with degisti, and a widget that owns this state and draws from it.
 */
#pragma once

#include "TupKimlikKartiBack.h"

#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// What the service keeps of one inspection or test of a cylinder.
class TupKimlikKartiMuayeneDetayState : public QObject
{
    Q_OBJECT
public:
    explicit TupKimlikKartiMuayeneDetayState(QVariantMap satir, QObject *parent = nullptr);

    QCoro::Task<void> muayeneDetayGetir();

    // Has no value until a load has returned a row; ciz draws nothing before that.
    std::optional<QVariantMap> muayene;
    QList<QVariantMap> perakendeSatirlar;

Q_SIGNALS:
    void degisti();

private:
    QVariantMap m_satir;
    TupKimlikKartiBack m_back;
};

class TupKimlikKartiMuayeneDetay : public QWidget
{
    Q_OBJECT
public:
    explicit TupKimlikKartiMuayeneDetay(QVariantMap satir, QWidget *parent = nullptr);
    ~TupKimlikKartiMuayeneDetay() override;

    TupKimlikKartiMuayeneDetayState &state() { return *m_state; }

private:
    void ciz();
    QWidget *getListTile(char16_t ikon, const QString &deger, const QString &etiket);

    std::unique_ptr<TupKimlikKartiMuayeneDetayState> m_state;
    // Layout inside the scroll area, set in the constructor and refilled by ciz.
    QVBoxLayout *m_govde = nullptr;
};
