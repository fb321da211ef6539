/*
 * Builds a device address from the settings and the signed-in user, opens a web socket on it and
 * puts the socket in that device's process-wide channel. The connect methods differ in the
 * setting, port and path they use and in whether a bad address is swallowed or thrown. The address
 * is validated before it is built, and the channel is switched without waiting for the connection,
 * so it can hold a socket that is still connecting. The application object owns the sockets; the
 * channels only watch them and turn null when their socket is deleted.
 */
#include "KavWebSocket.h"

#include "KavHata.h"
#include "KavJson.h"
#include "Static.h"

#include <QCoreApplication>
#include <QDate>
#include <QHostAddress>
#include <QRegularExpression>
#include <QWebSocket>

// The static lives for the whole run, which ac relies on: its lambda keeps a reference to the
// channel long after ac has returned.
QPointer<QWebSocket> &yazarkasaKanali()
{
    static QPointer<QWebSocket> k;
    return k;
}

QPointer<QWebSocket> &yaziciKanali()
{
    static QPointer<QWebSocket> k;
    return k;
}

QPointer<QWebSocket> &musteriEkraniKanali()
{
    static QPointer<QWebSocket> k;
    return k;
}

QPointer<QWebSocket> &teraziKanali()
{
    static QPointer<QWebSocket> k;
    return k;
}

QPointer<QWebSocket> &tupBarkodKanali()
{
    static QPointer<QWebSocket> k;
    return k;
}

namespace {
const QString servisAdresi = QStringLiteral("YAZICI_SERVIS_ADRESI");
} // namespace

KavWebSocket::KavWebSocket() = default;

QByteArray KavWebSocket::kullaniciBilgisiGetir() const
{
    const QVariantMap p = m_store.storagePersonelGetirMapped();
    const QVariant kullanici = p.value(QStringLiteral("SLSMAN_USERNAME"));
    // Written by hand: the device service reads the members in this order.
    QByteArray out("{\"ID\":");
    // A missing ID goes out as -1, while one that is present but not numeric becomes 0 through
    // toLongLong.
    out += KavJson::yaz(qint64(p.value(QStringLiteral("ID"), qint64(-1)).toLongLong()));
    out += ",\"KULLANICI_ADI\":" + KavJson::yaz(kullanici);
    out += ",\"SIFRE\":" + KavJson::yaz(p.value(QStringLiteral("SLSMAN_PASSWORD")));
    out += ",\"UNIQ_ID\":" + KavJson::yaz(kullanici);
    out += ",\"GIRIS_TARIHI\":" + KavJson::yaz(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    out += '}';
    return out;
}

bool KavWebSocket::servisAdresiVar()
{
    const QVariant v = Static::ayarlarJson().value(servisAdresi);
    return v.typeId() == QMetaType::QString && !v.toString().trimmed().isEmpty();
}

bool KavWebSocket::adresGecerli(const QString &adres)
{
    // Port and path are accepted only together: "localhost:8080" fails and "localhost:8080/"
    // passes, so the suffix added later falls into the path.
    static const QRegularExpression bicim(QStringLiteral(
        "^([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?)(?::([0-9]{1,5})((?:/[A-Za-z0-9._~-]*)+))?$"));
    const QRegularExpressionMatch m = bicim.match(adres);
    if (!m.hasMatch())
        return false;
    if (!m.hasCaptured(2))
        return true;
    const QString host = m.captured(1);
    const QHostAddress a(host);
    const bool yerel = host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || (!a.isNull() && a.isLoopback());
    const int port = m.captured(2).toInt();
    // Five digits reach 99999, hence the range test.
    return yerel && port > 0 && port <= 65535;
}

QUrl KavWebSocket::adres(const QString &ayarAnahtari, const QString &sonek) const
{
    const QVariant cihaz = Static::ayarlarJson().value(ayarAnahtari);
    if (cihaz.typeId() != QMetaType::QString)
        throw KavHata(QStringLiteral("Cihaz servisi adresi bir metin değil"));
    if (!adresGecerli(cihaz.toString()))
        throw KavHata(QStringLiteral("Cihaz servisi adresi geçersiz"));
    // sonek must end in "?", because kb= is appended directly and has to begin the query.
    const QString metin = QStringLiteral("ws://") + cihaz.toString() + sonek + QStringLiteral("kb=")
        + QString::fromLatin1(kullaniciBilgisiGetir().toBase64());
    return QUrl(metin);
}

QWebSocket *KavWebSocket::ac(const QUrl &url, QPointer<QWebSocket> &kanal)
{
    auto *s = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, QCoreApplication::instance());
    // A link that ends after it was replaced is nobody's any more.
    QObject::connect(s, &QWebSocket::disconnected, s, [s, &kanal] {
        if (kanal != s)
            s->deleteLater();
    });
    // One that had ended before it is replaced (no device service) is freed now.
    if (QWebSocket *eski = kanal; eski && eski->state() == QAbstractSocket::UnconnectedState)
        eski->deleteLater();
    s->open(url);
    // A replaced socket that is still open is not closed here; it stays until its own disconnected
    // signal, when the lambda above finds it replaced and frees it.
    kanal = s;
    return s;
}

void KavWebSocket::wsConnectYazarkasa()
{
    try {
        ac(adres(servisAdresi, QStringLiteral(":3001/yazarkasa?")), yazarkasaKanali());
    } catch (const KavHata &) {
    }
}

void KavWebSocket::wsConnectYazici()
{
    QWebSocket *s = nullptr;
    try {
        s = ac(adres(servisAdresi, QStringLiteral(":3010/yazici?")), yaziciKanali());
    } catch (const KavHata &) {
        // s is still null here, so no signal may be connected.
        return;
    }
    // Only this link is cleared, so that a late close of a replaced link does not drop
    // the one that replaced it; the next print opens a new link.
    const auto birak = [s] {
        // An error and a disconnect can both run this for one socket. The second run finds the
        // channel already cleared or replaced, and a repeated deleteLater does no harm.
        if (yaziciKanali() == s)
            yaziciKanali() = nullptr;
        s->deleteLater();
    };
    QObject::connect(s, &QWebSocket::disconnected, s, birak);
    QObject::connect(s, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), s, birak);
}

void KavWebSocket::wsConnectMusteriEkrani()
{
    ac(adres(servisAdresi, QStringLiteral(":3010/ekran?")), musteriEkraniKanali());
}

QCoro::Task<void> KavWebSocket::wsConnectTerazi()
{
    try {
        ac(adres(servisAdresi, QStringLiteral(":3010/terazi?")), teraziKanali());
    } catch (const KavHata &) {
    }
    co_return;
}

void KavWebSocket::wsConnectTupBarkodu()
{
    // The label printer has a setting of its own, so servisAdresiVar says nothing about it.
    ac(adres(QStringLiteral("ORVIA_BARKOD_YAZICI_ADRESI"), QStringLiteral(":3420/tupBarkod?")), tupBarkodKanali());
}
