/*
 * Answers HTTP requests from a table of handlers keyed by path, and can spoil the answers on
 * purpose. handleRequest() turns the request into an Istek, logs it, chooses a fault, obtains a
 * Cevap from the fault or the handler, and passes it to yaz(), at once or after a delay. yaz()
 * writes the raw HTTP text itself, which lets it cut a connection before or in the middle of an
 * answer. Handlers run on the event loop, so a blocking one stalls the whole service.
 */
#include "FakeService.h"

#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

QByteArray FakeService::Istek::header(const QByteArray &ad) const
{
    // Header names compare without regard to case, as HTTP requires; the first of several equal
    // names wins.
    for (const auto &h : headers)
        if (h.first.compare(ad, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

QString FakeService::Istek::queryValue(const QString &ad) const
{
    return query.queryItemValue(ad, QUrl::FullyDecoded);
}

FakeService::FakeService(QObject *parent, quint16 port) : QAbstractHttpServer(parent)
{
    m_port = listen(QHostAddress::LocalHost, port);
    // Only a request for a free port is asserted. A fixed port that cannot be taken leaves port()
    // at 0, which the caller has to check.
    Q_ASSERT(port != 0 || m_port != 0);
}

QString FakeService::adres() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void FakeService::isleyici(const QString &path, Isleyici f)
{
    m_isleyiciler.insert(path, std::move(f));
}

void FakeService::sonucVer(const QString &path, const IslemSonucu &s)
{
    const Cevap c = sonuc(s);
    // The answer is built once and copied into the handler, so later changes to s have no effect.
    // Registering a path again replaces its handler.
    isleyici(path, [c](const Istek &) { return c; });
}

void FakeService::sonucVer(const QString &path, int kod, const QVariant &sonucJson, const QString &mesaj)
{
    IslemSonucu s;
    s.Sonuc = kod;
    s.SonucMesaji = mesaj;
    s.SonucJSON = sonucJson;
    sonucVer(path, s);
}

void FakeService::tokenVer(const QString &token)
{
    isleyici(QStringLiteral("/token"), [token](const Istek &) {
        return json(QByteArray("{\"access_token\":\"") + token.toUtf8()
                    + "\",\"token_type\":\"bearer\",\"expires_in\":86399}");
    });
}

void FakeService::arizaEkle(Ariza a, int adet)
{
    // Faults join the end of the queue, so calls with different kinds play out in the order they
    // were made.
    for (int i = 0; i < adet; ++i)
        m_arizalar.append(a);
}

QList<FakeService::Istek> FakeService::isteklerYolu(const QString &path) const
{
    QList<Istek> l;
    for (const Istek &i : istekler)
        if (i.path == path)
            l << i;
    return l;
}

FakeService::Cevap FakeService::json(const QByteArray &govde, int status)
{
    Cevap c;
    c.status = status;
    c.body = govde;
    return c;
}

FakeService::Cevap FakeService::sonuc(const IslemSonucu &s)
{
    return json(s.toJsonText());
}

FakeService::Cevap FakeService::sonuc(int kod, const QVariant &sonucJson, int gecikmeMs)
{
    IslemSonucu s;
    s.Sonuc = kod;
    s.SonucJSON = sonucJson;
    Cevap c = sonuc(s);
    c.gecikmeMs = gecikmeMs;
    return c;
}

bool FakeService::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Istek i;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get: i.method = "GET"; break;
    case QHttpServerRequest::Method::Post: i.method = "POST"; break;
    case QHttpServerRequest::Method::Put: i.method = "PUT"; break;
    case QHttpServerRequest::Method::Delete: i.method = "DELETE"; break;
    default: i.method = "OTHER"; break;
    }
    const QUrl url = request.url();
    i.path = url.path();
    // The encoded form is kept here, while path above is decoded for the handler lookup.
    i.pathAndQuery = url.path(QUrl::FullyEncoded)
                     + (url.hasQuery() ? QStringLiteral("?") + url.query(QUrl::FullyEncoded) : QString());
    i.query = QUrlQuery(url.query(QUrl::FullyEncoded));
    i.headers = request.headers();
    i.body = request.body();
    if (i.header("Content-Type").startsWith("application/x-www-form-urlencoded")) {
        QByteArray b = i.body;
        // Forms write a space as '+', which QUrlQuery would leave as a plus. Replacing it before
        // decoding keeps real pluses apart: "a+b%2Bc" becomes "a%20b%2Bc" and then "a b+c".
        b.replace('+', "%20");
        const QUrlQuery form(QString::fromLatin1(b));
        for (const auto &kv : form.queryItems(QUrl::FullyDecoded))
            i.form.insert(kv.first, kv.second);
    }
    // Logged before the fault is chosen, so requests that get dropped or refused appear in
    // istekler too.
    if (istekleriSakla)
        istekler.append(i);

    // Queued faults come first, one per request. A queued Yok also uses up its turn and keeps
    // arizaSecici from being asked.
    const Ariza ariza = !m_arizalar.isEmpty() ? m_arizalar.takeFirst()
                        : arizaSecici           ? arizaSecici(i)
                                                : Ariza::Yok;
    Cevap c;
    switch (ariza) {
    case Ariza::Yetkisiz401:
        c = json(QByteArray(), 401);
        break;
    case Ariza::Hata500:
        c.status = 500;
        c.contentType = "text/html";
        c.body = "<html><body><h1>500 Internal Server Error</h1></body></html>";
        break;
    case Ariza::Sayfa404:
        c.status = 404;
        c.contentType = "text/html";
        c.body = "<html><body><h1>404 Not Found</h1></body></html>";
        break;
    case Ariza::BozukGovde:
        c = json("<html>bu bir JSON değil</html>");
        break;
    case Ariza::BaglantiKes:
        c.kes = true;
        break;
    case Ariza::Yok:
    case Ariza::Yavas:
    case Ariza::IsleyipKes: {
        // These three kinds share the handler run, so its side effects happen even when the client
        // never sees the answer.
        const auto h = m_isleyiciler.constFind(i.path);
        if (h == m_isleyiciler.cend())
            c = json("{\"Message\":\"No HTTP resource was found\"}", 404);
        else
            c = (*h)(i);
        // Replaces any delay the handler set itself.
        if (ariza == Ariza::Yavas)
            c.gecikmeMs = yavasGecikmeMs;
        if (ariza == Ariza::IsleyipKes)
            c.kes = true;
        break;
    }
    }

    if (c.gecikmeMs > 0) {
        // The client may hang up during the delay and the socket be deleted; the QPointer then
        // turns null and nothing is written.
        QPointer<QTcpSocket> s(socket);
        QTimer::singleShot(c.gecikmeMs, this, [this, s, c] {
            if (s)
                yaz(s, c);
        });
    } else {
        yaz(socket, c);
    }
    // Unknown paths were already answered with a 404 above, so every request counts as handled.
    return true;
}

void FakeService::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    yaz(socket, json("{}", 404));
}

void FakeService::yaz(QTcpSocket *socket, const Cevap &c)
{
    if (c.kes) {
        // abort() drops the connection at once, without sending a status line.
        socket->abort();
        return;
    }
    QByteArray r = "HTTP/1.1 " + QByteArray::number(c.status) + " Fake\r\n";
    r += "Content-Type: " + c.contentType + "\r\n";
    // The length is that of the full body even when it will be cut: with 10 bytes and yarimKes 4,
    // the client is promised 10 and gets 4.
    r += "Content-Length: " + QByteArray::number(c.body.size()) + "\r\n";
    for (const auto &b : c.basliklar)
        r += b.first + ": " + b.second + "\r\n";
    r += "Connection: keep-alive\r\n\r\n";
    // 0 is a valid cut that sends the headers alone; the default of -1 sends the whole body.
    if (c.yarimKes >= 0) {
        r += c.body.left(c.yarimKes);
        socket->write(r);
        // Unlike abort(), this sends the bytes already written before closing.
        socket->disconnectFromHost();
        return;
    }
    r += c.body;
    socket->write(r);
}
