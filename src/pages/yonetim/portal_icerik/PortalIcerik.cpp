/*
 * Helpers for reading and writing portal records: JSON text with a chosen key order, the stored
 * service address, file downloads and the bar for a failed read. The two JSON functions complement
 * each other, since the order read from a text can be handed to the writer, which QVariantMap
 * alone would lose by sorting its keys. Failures come back as empty values instead of exceptions
 * where an address or a file is fetched.
 */
#include "PortalIcerik.h"

#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTarih.h"
#include "KwListeParcalari.h"
#include "KwTema.h"
#include "YonetimYardim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cstring>
#include <memory>
#include <qcoro/qcoronetworkreply.h>

using namespace YonetimYardim;

namespace PortalIcerik {

// With A, B and C in the map and the order C, X, A, the text holds C, A, B: X is not in the map
// and is left out, and B follows from the sorted rest.
QByteArray siraliYaz(const QVariantMap &m, const QStringList &sira)
{
    QByteArray j = "{";
    bool ilk = true;
    auto ekle = [&](const QString &k) {
        if (!ilk)
            j += ',';
        ilk = false;
        j += KavJson::yaz(k) + ':' + KavJson::yaz(m.value(k));
    };
    for (const QString &k : sira)
        if (m.contains(k))
            ekle(k);
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (!sira.contains(it.key()))
            ekle(it.key());
    return j + '}';
}

// For {"b":1,"a":{"c":2}} the result is b, a; the key c sits at depth two and is passed over.
QStringList anahtarSirasi(const QByteArray &metin)
{
    if (KavJson::parse(metin).typeId() != QMetaType::QVariantMap)
        return {};
    // The text is a valid object: at depth one, a string followed by ':' is a key.
    QStringList l;
    int derinlik = 0;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const char c = metin.at(i);
        if (c == '{' || c == '[') {
            ++derinlik;
        } else if (c == '}' || c == ']') {
            --derinlik;
        } else if (c == '"') {
            const qsizetype bas = i;
            // Consumes the whole string, so brackets inside it don't change the depth. A backslash
            // skips the next character, so an escaped quote doesn't end the string.
            for (++i; i < metin.size() && metin.at(i) != '"'; ++i)
                if (metin.at(i) == '\\')
                    ++i;
            if (derinlik != 1)
                continue;
            qsizetype j = i + 1;
            // strchr also matches the terminating zero, hence the extra test for a zero byte.
            while (j < metin.size() && std::strchr(" \t\r\n", metin.at(j)) && metin.at(j) != 0)
                ++j;
            // A string value is followed by a comma or a closing brace, so only keys pass. Parsing
            // the quoted piece decodes its escapes.
            if (j < metin.size() && metin.at(j) == ':')
                l << KavJson::parse(metin.mid(bas, i - bas + 1)).toString();
        }
    }
    return l;
}

QString servisAdresi()
{
    QString a;
    try {
        a = metin(KavLocalStorage().storageServisBilgisiGetirMapped().value(L("Adres")));
    } catch (const std::exception &) {
        return QString();
    }
    // A loop, so several trailing slashes all go.
    while (a.endsWith(QLatin1Char('/')))
        a.chop(1);
    return a;
}

QCoro::Task<std::optional<QByteArray>> dosyaGetir(QString adres)
{
    const QUrl url(adres);
    // An address without a scheme is refused before any request is made.
    if (!url.isValid() || url.scheme().isEmpty())
        co_return std::nullopt;
    QNetworkRequest istek(url);
    istek.setTransferTimeout(KavHttp::servisZamanAsimiMs);
    // Owned by the coroutine frame, so the reply is freed on each way out.
    std::unique_ptr<QNetworkReply> cevap(KavHttp::ag().get(istek));
    if (!cevap->isFinished())
        co_await cevap.get();
    if (cevap->error() != QNetworkReply::NoError)
        co_return std::nullopt;
    co_return cevap->readAll();
}

QString tarihMetni(const QDateTime &zaman)
{
    return KavTarih::servisMetni(zaman);
}

QWidget *okumaHatasiCubugu(std::function<void()> tekrar, const QString &neden)
{
    auto *cubuk = new QWidget;
    cubuk->setObjectName(L("okumaHatasi"));
    auto *satir = new QHBoxLayout(cubuk);
    auto *yazilar = new QVBoxLayout;
    auto *yazi = new QLabel(dil("Kayıt okunamadı."));
    yazi->setWordWrap(true);
    yazi->setStyleSheet(L("color:") + KwTema::kirmizi().name() + L(";"));
    yazilar->addWidget(yazi);
    // A reason of blanks only adds no second label.
    if (!neden.trimmed().isEmpty()) {
        QLabel *servis = KwListeParcalari::etiket(neden.trimmed(), KwTema::kirmizi());
        servis->setObjectName(L("okumaHatasiNedeni"));
        servis->setWordWrap(true);
        yazilar->addWidget(servis);
    }
    satir->addLayout(yazilar, 1);
    auto *dugme = new QPushButton(dil("Tekrar Dene"));
    dugme->setObjectName(L("tekrarDene"));
    // The handler keeps its own copy of tekrar and tests it, because calling an empty
    // std::function throws.
    QObject::connect(dugme, &QPushButton::clicked, cubuk, [tekrar] {
        if (tekrar)
            tekrar();
    });
    satir->addWidget(dugme);
    return cubuk;
}

} // namespace PortalIcerik
