#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWebSocket;
class QWebSocketServer;

// The local device service: a web-socket server on 127.0.0.1 that records every text
// message per path ("/yazici", "/terazi", ...) and answers as the device would.
class FakeDeviceService : public QObject
{
    Q_OBJECT
public:
    struct Mesaj
    {
        QString path;
        QUrl url;     // as the client connected, query included
        QString metin;
    };
    using Cevaplayici = std::function<QStringList(const QString &metin)>;

    explicit FakeDeviceService(quint16 port = 0, QObject *parent = nullptr);
    ~FakeDeviceService() override;

    quint16 port() const;
    // The answers to each message that arrives on path.
    void cevapla(const QString &path, Cevaplayici f);
    // Send a text to every client connected on path (a scale that pushes a weight).
    void gonder(const QString &path, const QString &metin);
    // Close, from the service's side, the sira-th open client on path (in connection order).
    void kapat(const QString &path, int sira = 0);

    QList<Mesaj> mesajlar;
    QList<Mesaj> mesajlarYolu(const QString &path) const;
    QList<QUrl> baglantilar;

private:
    QWebSocketServer *m_sunucu;
    QHash<QString, Cevaplayici> m_cevaplayicilar;
    QList<QWebSocket *> m_istemciler;
};
