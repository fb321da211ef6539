/*
 * Drives a Bluetooth serial printer over one socket that stays open between calls. baglan replaces
 * the socket and records its address, yazdir writes to it and baglantiyiKes closes it. Waits
 * gather their signals into a BtOlay and have a time limit, after which the actual state is
 * examined rather than the signal.
 */
#include "QtBtYaziciBaglantisi.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <chrono>
#include <qcorosignal.h>

namespace {
std::unique_ptr<BtYaziciBaglantisi> &gecerli()
{
    static std::unique_ptr<BtYaziciBaglantisi> p;
    return p;
}
} // namespace

BtYaziciBaglantisi &BtYaziciBaglantisi::aktif()
{
    auto &p = gecerli();
    if (!p)
        p = platformVarsayilani();
    return *p;
}

void BtYaziciBaglantisi::ayarla(std::unique_ptr<BtYaziciBaglantisi> yeni)
{
    gecerli() = std::move(yeni);
}

std::unique_ptr<BtYaziciBaglantisi> BtYaziciBaglantisi::platformVarsayilani()
{
    return std::make_unique<QtBtYaziciBaglantisi>();
}

QtBtYaziciBaglantisi::~QtBtYaziciBaglantisi()
{
    // QPointer does not own its object, so the socket must be deleted here; deleting null does
    // nothing.
    delete m_soket.data();
}

QCoro::Task<QList<BtCihaz>> QtBtYaziciBaglantisi::eslesmisCihazlar()
{
    QBluetoothLocalDevice yerel;
    // Without a usable adapter there is nothing to search, and the list is empty.
    if (!yerel.isValid())
        co_return {};
    QBluetoothDeviceDiscoveryAgent ajan;
    ajan.setLowEnergyDiscoveryTimeout(aramaSuresiMs);
    BtOlay olay;
    QObject::connect(&ajan, &QBluetoothDeviceDiscoveryAgent::finished, &olay, &BtOlay::oldu);
    QObject::connect(&ajan, &QBluetoothDeviceDiscoveryAgent::canceled, &olay, &BtOlay::oldu);
    QObject::connect(&ajan, &QBluetoothDeviceDiscoveryAgent::errorOccurred, &olay, &BtOlay::oldu);
    ajan.start(QBluetoothDeviceDiscoveryAgent::ClassicMethod);
    // A search that fails at once has already sent its signal, so waiting for it would last the
    // full time limit.
    if (ajan.isActive())
        co_await qCoro(&olay, &BtOlay::oldu, std::chrono::milliseconds(aramaSuresiMs));
    // After a timeout the search is still running. It is stopped, and the devices found so far are
    // used.
    ajan.stop();
    QList<BtCihaz> sonuc;
    for (const QBluetoothDeviceInfo &b : ajan.discoveredDevices()) {
        if (yerel.pairingStatus(b.address()) == QBluetoothLocalDevice::Unpaired)
            continue;
        BtCihaz c;
        c.name = b.name();
        c.address = b.address().toString();
        c.type = static_cast<int>(b.coreConfigurations());
        // Tells whether this link's own socket is connected to the device; connections made by
        // other programs do not show here.
        c.connected = m_soket && m_soket->state() == QBluetoothSocket::SocketState::ConnectedState
            && m_adres == c.address;
        sonuc.append(c);
    }
    co_return sonuc;
}

QCoro::Task<std::optional<bool>> QtBtYaziciBaglantisi::bagliMi()
{
    // This link can always tell, so the optional is never empty.
    co_return m_soket && m_soket->state() == QBluetoothSocket::SocketState::ConnectedState;
}

QCoro::Task<bool> QtBtYaziciBaglantisi::baglan(BtCihaz cihaz)
{
    // The old connection is dropped even if the new one then fails. Deleting the socket also sets
    // the QPointer to null.
    delete m_soket.data();
    auto *soket = new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol);
    m_soket = soket;
    m_adres = cihaz.address;
    BtOlay olay;
    QObject::connect(soket, &QBluetoothSocket::connected, &olay, &BtOlay::oldu);
    QObject::connect(soket, &QBluetoothSocket::errorOccurred, &olay, &BtOlay::oldu);
    soket->connectToService(QBluetoothAddress(cihaz.address), QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
    co_await qCoro(&olay, &BtOlay::oldu, std::chrono::milliseconds(baglantiSuresiMs));
    // The wait ends on success, error or timeout alike, so the socket's state decides the result.
    co_return m_soket && m_soket->state() == QBluetoothSocket::SocketState::ConnectedState;
}

QCoro::Task<bool> QtBtYaziciBaglantisi::baglantiyiKes()
{
    if (!m_soket)
        co_return true;
    // A guarded copy: if the socket is deleted while this call is suspended, it reads as null
    // instead of dangling.
    QPointer<QBluetoothSocket> soket = m_soket;
    if (soket->state() != QBluetoothSocket::SocketState::UnconnectedState) {
        BtOlay olay;
        QObject::connect(soket, &QBluetoothSocket::disconnected, &olay, &BtOlay::oldu);
        soket->disconnectFromService();
        // The socket may close within the call above, and its signal would then be past before the
        // wait began.
        if (soket && soket->state() != QBluetoothSocket::SocketState::UnconnectedState)
            co_await qCoro(&olay, &BtOlay::oldu, std::chrono::milliseconds(baglantiSuresiMs));
    }
    const bool kesildi = !soket || soket->state() == QBluetoothSocket::SocketState::UnconnectedState;
    // If the time limit passes first, socket and address are kept, so a later call can try again.
    if (kesildi) {
        delete soket.data();
        m_adres.clear();
    }
    co_return kesildi;
}

// Size and alignment are ignored here, and without a socket the call returns with nothing written.
QCoro::Task<void> QtBtYaziciBaglantisi::yazdir(QString mesaj, int, int)
{
    if (!m_soket)
        co_return;
    m_soket->write(mesaj.toUtf8());
    co_return;
}
