#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// A Bluetooth device as the printer link reports and takes it.
struct BtCihaz
{
    QString name;
    QString address;
    int type = 0;
    bool connected = false;
    bool operator==(const BtCihaz &o) const { return address == o.address && name == o.name; }
};

// The link to a paired Bluetooth thermal printer. One for the process: the connection
// outlives a printout. Tests install a recording fake.
class BtYaziciBaglantisi
{
public:
    virtual ~BtYaziciBaglantisi() = default;

    virtual QCoro::Task<QList<BtCihaz>> eslesmisCihazlar() = 0;
    // Nothing when the link cannot tell.
    virtual QCoro::Task<std::optional<bool>> bagliMi() = 0;
    virtual QCoro::Task<bool> baglan(BtCihaz cihaz) = 0;
    virtual QCoro::Task<bool> baglantiyiKes() = 0;
    // Completes when the text has been handed to the printer.
    virtual QCoro::Task<void> yazdir(QString mesaj, int boyut, int hizalama) = 0;

    static BtYaziciBaglantisi &aktif();
    static void ayarla(std::unique_ptr<BtYaziciBaglantisi> yeni);
    static std::unique_ptr<BtYaziciBaglantisi> platformVarsayilani();
};
