#pragma once

#include "IslemSonucu.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrlQuery>
#include <functional>

// The company's web service on 127.0.0.1 with a free port, on the test's own event loop.
// Handlers answer per path; every request is recorded; the next requests can be told to
// fail in the ways the network fails.
class FakeService : public QAbstractHttpServer
{
    Q_OBJECT
public:
    struct Istek
    {
        QByteArray method;
        QString path;          // without the query
        QString pathAndQuery;  // as the client sent it
        QUrlQuery query;
        QList<QPair<QByteArray, QByteArray>> headers;
        QMap<QString, QString> form; // form fields, decoded as UTF-8
        QByteArray body;

        QByteArray header(const QByteArray &ad) const;
        QString queryValue(const QString &ad) const;
    };

    struct Cevap
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json; charset=utf-8";
        int gecikmeMs = 0;   // answer after this long
        bool kes = false;    // drop the connection instead of answering
        qsizetype yarimKes = -1; // send the headers and only this many bytes of the body, then drop
        QList<QPair<QByteArray, QByteArray>> basliklar; // further headers of the answer
    };

    enum class Ariza {
        Yok,
        Yetkisiz401,  // status 401, empty body
        Hata500,      // status 500 with an HTML page
        Sayfa404,     // status 404 with an HTML page, as for a path not deployed
        BozukGovde,   // status 200, a body that is not JSON
        Yavas,        // the handler's answer, late by yavasGecikmeMs
        BaglantiKes,  // drop the connection without running the handler
        IsleyipKes    // run the handler (it stores what it got), then drop the connection
    };

    using Isleyici = std::function<Cevap(const Istek &)>;

    // port 0 takes a free one.
    explicit FakeService(QObject *parent = nullptr, quint16 port = 0);

    quint16 port() const { return m_port; }
    QString adres() const; // http://127.0.0.1:port

    // path is matched without its query, letter case included.
    void isleyici(const QString &path, Isleyici f);
    void sonucVer(const QString &path, const IslemSonucu &s);
    void sonucVer(const QString &path, int kod, const QVariant &sonucJson = QVariant(),
                  const QString &mesaj = QString());
    void tokenVer(const QString &token = QStringLiteral("test-token"));

    // The next `adet` requests fail this way (one after another).
    void arizaEkle(Ariza a, int adet = 1);
    // Decides the fault of each request while no queued fault is left; none when empty.
    std::function<Ariza(const Istek &)> arizaSecici;
    int yavasGecikmeMs = 3000;

    QList<Istek> istekler;
    // A service that runs for hours (the soak) keeps no log of what it was asked.
    bool istekleriSakla = true;
    QList<Istek> isteklerYolu(const QString &path) const;
    void temizle() { istekler.clear(); }

    static Cevap json(const QByteArray &govde, int status = 200);
    static Cevap sonuc(const IslemSonucu &s);
    // A result with its code and rows, answered after `gecikmeMs` (a slow answer).
    static Cevap sonuc(int kod, const QVariant &sonucJson, int gecikmeMs = 0);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    void yaz(QTcpSocket *socket, const Cevap &c);

    quint16 m_port = 0;
    QHash<QString, Isleyici> m_isleyiciler;
    QList<Ariza> m_arizalar;
};
