/*
 * Accepts web-socket clients on the local host, logs their URLs and texts, and replies through the
 * function registered for the path. Open sockets are kept in connection order in m_istemciler,
 * which gonder() and kapat() search by path. Everything runs from signals, so the test's event
 * loop must turn for messages to arrive.
 */
#include "FakeDeviceService.h"

#include <QWebSocket>
#include <QWebSocketServer>

FakeDeviceService::FakeDeviceService(quint16 port, QObject *parent)
    : QObject(parent),
      m_sunucu(new QWebSocketServer(QStringLiteral("FakeDeviceService"), QWebSocketServer::NonSecureMode, this))
{
    m_sunucu->listen(QHostAddress::LocalHost, port);
    connect(m_sunucu, &QWebSocketServer::newConnection, this, [this] {
        // Several clients may be waiting behind one signal, so the queue is emptied.
        while (QWebSocket *s = m_sunucu->nextPendingConnection()) {
            const QUrl url = s->requestUrl();
            baglantilar << url;
            m_istemciler << s;
            connect(s, &QWebSocket::textMessageReceived, this, [this, s, url](const QString &metin) {
                mesajlar.append({url.path(), url, metin});
                // Looked up per message, so cevapla() also affects clients already connected;
                // without a function the text is only logged.
                const auto c = m_cevaplayicilar.constFind(url.path());
                if (c != m_cevaplayicilar.cend())
                    for (const QString &cevap : (*c)(metin))
                        s->sendTextMessage(cevap);
            });
            connect(s, &QWebSocket::disconnected, this, [this, s] {
                m_istemciler.removeAll(s);
                // The socket is still emitting its signal here, so deletion has to wait for the
                // event loop.
                s->deleteLater();
            });
        }
    });
}

FakeDeviceService::~FakeDeviceService()
{
    m_sunucu->close();
}

quint16 FakeDeviceService::port() const
{
    return m_sunucu->serverPort();
}

void FakeDeviceService::cevapla(const QString &path, Cevaplayici f)
{
    m_cevaplayicilar.insert(path, std::move(f));
}

void FakeDeviceService::gonder(const QString &path, const QString &metin)
{
    for (QWebSocket *s : std::as_const(m_istemciler))
        if (s->requestUrl().path() == path)
            s->sendTextMessage(metin);
}

void FakeDeviceService::kapat(const QString &path, int sira)
{
    // sira counts down only on matching paths: with sira 1 the first match is skipped and the
    // second closed.
    for (QWebSocket *s : std::as_const(m_istemciler))
        if (s->requestUrl().path() == path && sira-- == 0) {
            s->close();
            // Leaving at once matters, since the disconnected handler removes entries from the
            // list being walked.
            return;
        }
}

QList<FakeDeviceService::Mesaj> FakeDeviceService::mesajlarYolu(const QString &path) const
{
    QList<Mesaj> l;
    for (const Mesaj &m : mesajlar)
        if (m.path == path)
            l << m;
    return l;
}
