#pragma once

#include "KavLocalStorage.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

class QWebSocket;

// The process-wide links to the local device service, one per device; null when the
// device is not connected. An opening replaces what the channel held.
QPointer<QWebSocket> &yazarkasaKanali();
QPointer<QWebSocket> &yaziciKanali();
QPointer<QWebSocket> &musteriEkraniKanali();
QPointer<QWebSocket> &teraziKanali();
QPointer<QWebSocket> &tupBarkodKanali();

// Opens the web-socket links to the device service. The service identifies the user by
// the query of the address, which carries the user's password: never log the address.
class KavWebSocket
{
public:
    KavWebSocket();

    // The signed-in user as the device service expects it, as JSON text with the members
    // ID, KULLANICI_ADI, SIFRE, UNIQ_ID, GIRIS_TARIHI in this order.
    QByteArray kullaniciBilgisiGetir() const;

    // The device service's address is set: a text that is not blank.
    static bool servisAdresiVar();

    // A device address the links may use: a host name or address; only a loopback host
    // may add a port and a plain path (the path keeps the link's own port out of the
    // host), so the user's name and password never leave this machine for an address the
    // text smuggled in (a user part, another port, a query).
    static bool adresGecerli(const QString &adres);

    // Each returns at once; the connection is made in the background. A device address
    // that is not a text, or not valid, leaves the channel as it was; the customer display
    // and the label printer throw KavHata for it instead.
    void wsConnectYazarkasa();
    void wsConnectYazici();
    void wsConnectMusteriEkrani();
    QCoro::Task<void> wsConnectTerazi();
    void wsConnectTupBarkodu();

private:
    // Throws KavHata when the device address setting is not a text or not a valid address.
    QUrl adres(const QString &ayarAnahtari, const QString &sonek) const;
    static QWebSocket *ac(const QUrl &url, QPointer<QWebSocket> &kanal);

    KavLocalStorage m_store;
};
