#pragma once

#include "BtYaziciBaglantisi.h"

#include <QObject>
#include <QPointer>

class QBluetoothSocket;

// Signals of several sources gathered into one, so a call can await whichever comes first.
class BtOlay : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void oldu();
};

// The printer link over QtBluetooth: paired devices found by a classic inquiry, a serial
// port (RFCOMM) connection, the text written as UTF-8.
class QtBtYaziciBaglantisi : public BtYaziciBaglantisi
{
public:
    ~QtBtYaziciBaglantisi() override;

    QCoro::Task<QList<BtCihaz>> eslesmisCihazlar() override;
    QCoro::Task<std::optional<bool>> bagliMi() override;
    QCoro::Task<bool> baglan(BtCihaz cihaz) override;
    QCoro::Task<bool> baglantiyiKes() override;
    QCoro::Task<void> yazdir(QString mesaj, int boyut, int hizalama) override;

    static inline int aramaSuresiMs = 8000;
    static inline int baglantiSuresiMs = 10000;

private:
    QPointer<QBluetoothSocket> m_soket;
    QString m_adres;
};
