#include "KavHttp.h"
#include "KurulumAyarlari.h"

#include "DosyaPaylasimi.h"
#include "KavHata.h"
#include "KavHttpAkis.h"
#include "KavJson.h"
#include "Static.h"
#include "YuklemeGostergesi.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTemporaryFile>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <array>
#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>

namespace {

// The request never left: nothing can have been done with it.
class UlasilamadiHata : public KavHata
{
public:
    using KavHata::KavHata;
};

bool hicUlasmadi(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return true;
    default:
        return false;
    }
}

// The service gets only the headers we set: no cookie travels back.
class CerezsizKavanoz : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
};

struct SonrakiDongudeSil
{
    void operator()(QNetworkReply *r) const
    {
        if (r)
            r->deleteLater();
    }
};

// A body that can be read once. Qt sends a request again when its connection drops
// before the answer; a POST the service may already have carried out must not be, so
// its body refuses the second reading and the call ends as a failure instead.
class TekOkunanGovde : public QIODevice
{
public:
    explicit TekOkunanGovde(QByteArray veri)
        : m_veri(std::move(veri))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool seek(qint64) override { return false; }
    qint64 bytesAvailable() const override { return m_veri.size() - m_konum + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return m_konum >= m_veri.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char *data, qint64 enCok) override
    {
        const qint64 n = qMin(enCok, qint64(m_veri.size()) - m_konum);
        memcpy(data, m_veri.constData() + m_konum, size_t(n));
        m_konum += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_veri;
    qint64 m_konum = 0;
};

// Awaited after the command to end the process: the caller never gets an answer.
struct HicBitmez
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept { }
    void await_resume() const noexcept { }
};

const QByteArray formTuru = "application/x-www-form-urlencoded; charset=utf-8";

QString metin(const QVariant &v)
{
    return v.isNull() ? QString("") : v.toString();
}

} // namespace

KavHttp::KavHttp() = default;

QNetworkAccessManager &KavHttp::ag()
{
    static QPointer<QNetworkAccessManager> ag;
    if (!ag) {
        ag = new QNetworkAccessManager(QCoreApplication::instance());
        ag->setCookieJar(new CerezsizKavanoz(ag));
    }
    return *ag;
}

std::function<void(int)> &KavHttp::uygulamaCikisi()
{
    static std::function<void(int)> f = [](int kod) { QCoreApplication::exit(kod); };
    return f;
}

KavHttp::KurulumAdresleri &KavHttp::kurulumAdresleri()
{
    static KurulumAdresleri a;
    return a;
}

KavHttp::KurulumAdresleri KavHttp::gecerliKurulumAdresleri()
{
    // Set values win; what is left empty comes from the installation file.
    KurulumAdresleri a = kurulumAdresleri();
    if (a.smsSunucusu.isEmpty())
        a.smsSunucusu = KurulumAyarlari::deger(QStringLiteral("SMS_SERVIS_HOST"));
    if (a.bildirimSunucusu.isEmpty())
        a.bildirimSunucusu = KurulumAyarlari::deger(QStringLiteral("PUSH_ADRESI"));
    if (a.bildirimApiAnahtari.isEmpty())
        a.bildirimApiAnahtari = KurulumAyarlari::deger(QStringLiteral("PUSH_API_ANAHTARI"));
    return a;
}

void KavHttp::alanEkle(QByteArray &out, QByteArrayView adUtf8, QByteArrayView degerUtf8)
{
    static constexpr char onaltilik[] = "0123456789ABCDEF";
    // Unreserved bytes stay as they are, every other byte becomes %XX.
    static const auto serbest = [] {
        std::array<bool, 256> t {};
        for (int c = 0; c < 256; ++c)
            t[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
                || c == '_' || c == '~';
        return t;
    }();
    const auto yaz = [&out](QByteArrayView v) {
        qsizetype gerek = 0;
        for (const char c : v)
            gerek += serbest[uchar(c)] ? 1 : 3;
        const qsizetype bas = out.size();
        out.resize(bas + gerek);
        char *h = out.data() + bas;
        for (const char c : v) {
            const uchar b = uchar(c);
            if (serbest[b]) {
                *h++ = char(b);
            } else {
                *h++ = '%';
                *h++ = onaltilik[b >> 4];
                *h++ = onaltilik[b & 15];
            }
        }
    };
    if (!out.isEmpty())
        out += '&';
    yaz(adUtf8);
    out += '=';
    yaz(degerUtf8);
}

QByteArray KavHttp::formKodla(const Form &form)
{
    QByteArray out;
    for (auto it = form.cbegin(); it != form.cend(); ++it)
        alanEkle(out, it.key().toUtf8(), it.value().toUtf8());
    return out;
}

QByteArray KavHttp::sorguKodla(const Sorgu &sorgu)
{
    QByteArray out;
    for (const auto &alan : sorgu)
        alanEkle(out, alan.first.toUtf8(), alan.second.toUtf8());
    return out;
}

QString KavHttp::servisAdresGetir(const QString &path) const
{
    const QString adres = metin(m_store.storageServisBilgisiGetirMapped().value(QStringLiteral("Adres")));
    // A path with a query of its own (the module reset) takes the client id as one more
    // field; a second '?' would end up inside the module number.
    const QString ayrac = path.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?");
    return adres + QStringLiteral("/api") + path + ayrac + QStringLiteral("client_id=")
        + QString::number(m_store.kullaniciId());
}

QString KavHttp::tokenAdresGetir() const
{
    return metin(m_store.storageServisBilgisiGetirMapped().value(QStringLiteral("Adres"))) + QStringLiteral("/token");
}

QCoro::Task<KavHttp::HamCevap> KavHttp::gonder(QByteArray method, QString adres, Basliklar basliklar, QByteArray govde,
    int zamanAsimiMs, bool toplamSure, QIODevice *hedef, bool yetkisizYazilmaz)
{
    const QUrl url(adres);
    if (!url.isValid() || url.scheme().isEmpty())
        throw KavHata(QStringLiteral("Geçersiz adres"));
    QNetworkRequest istek(url);
    if (!toplamSure)
        istek.setTransferTimeout(zamanAsimiMs);
    for (const auto &b : basliklar)
        istek.setRawHeader(b.first, b.second);

    std::unique_ptr<QNetworkReply, SonrakiDongudeSil> cevap;
    if (method == "POST") {
        auto *govdeAygiti = new TekOkunanGovde(govde);
        istek.setHeader(QNetworkRequest::ContentLengthHeader, govde.size());
        istek.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        cevap.reset(ag().post(istek, govdeAygiti));
        govdeAygiti->setParent(cevap.get());
    } else {
        cevap.reset(ag().get(istek));
    }
    // A body written out as it arrives: the reply holds at most a few buffers of it. A
    // timer drains it too, in case a part came without its readyRead.
    auto yazilamadi = std::make_shared<bool>(false);
    auto sirada = std::make_shared<bool>(false);
    auto yazilanBayt = std::make_shared<qint64>(0);
    auto aktarici = std::make_shared<std::function<void(bool)>>();
    auto *akis = dynamic_cast<AkisBorusu::Yazan *>(hedef);
    *aktarici = [r = cevap.get(), hedef, akis, yetkisizYazilmaz, yazilamadi, sirada, yazilanBayt,
                    kendi = std::weak_ptr(aktarici)](bool hepsi) {
        QElapsedTimer sure;
        sure.start();
        // a reader that has not caught up holds the rest in the reply, and the reply the
        // rest in the network; its bytesWritten says when to go on
        while (r->bytesAvailable() > 0 && !*yazilamadi && (hepsi || hedef->bytesToWrite() < AkisBorusu::sinir)) {
            const QByteArray parca = r->readAll();
            // the body of a refusal that is asked again after a new token
            if (yetkisizYazilmaz && r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 401) {
                *yazilanBayt += parca.size();
                continue;
            }
            if (akis && *yazilanBayt == 0) {
                const QVariant boy = r->header(QNetworkRequest::ContentLengthHeader);
                if (boy.isValid() && r->rawHeader("Content-Encoding").isEmpty())
                    akis->boyutBildir(boy.toLongLong());
            }
            if (hedef->write(parca) != parca.size())
                *yazilamadi = true;
            *yazilanBayt += parca.size();
            // A sender as fast as the disk would keep this loop going for seconds: the
            // screens get their turn, and the rest is written on the next one.
            if (!hepsi && sure.elapsed() >= 5 && r->bytesAvailable() > 0) {
                if (!*sirada) {
                    *sirada = true;
                    QTimer::singleShot(0, r, [kendi, sirada] {
                        *sirada = false;
                        if (const auto f = kendi.lock())
                            (*f)(false);
                    });
                }
                return;
            }
        }
    };
    const auto aktar = [aktarici] { (*aktarici)(false); };
    if (hedef) {
        // Qt hands the limit to its network thread only once the request has started; a POST
        // starts one turn of the event loop after post(), so a limit set only now would be
        // lost and the whole answer would pile up in the reply: set it again once started.
        constexpr qint64 okumaTamponu = 1 << 20;
        cevap->setReadBufferSize(okumaTamponu);
        QMetaObject::invokeMethod(
            cevap.get(), [r = cevap.get()] { r->setReadBufferSize(okumaTamponu); }, Qt::QueuedConnection);
        QObject::connect(cevap.get(), &QIODevice::readyRead, cevap.get(), aktar);
        if (akis)
            QObject::connect(akis, &QIODevice::bytesWritten, cevap.get(), aktar);
        auto *bosalt = new QTimer(cevap.get());
        QObject::connect(bosalt, &QTimer::timeout, cevap.get(), aktar);
        bosalt->start(50);
    }
    if (toplamSure) {
        const bool bitti = co_await qCoro(cevap.get()).waitForFinished(std::chrono::milliseconds(zamanAsimiMs));
        if (!bitti) {
            cevap->abort();
            throw KavHata(QStringLiteral("Zaman aşımı"));
        }
    } else if (!cevap->isFinished()) {
        co_await cevap.get();
    }

    const QVariant status = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        if (cevap->error() == QNetworkReply::OperationCanceledError || cevap->error() == QNetworkReply::TimeoutError)
            throw KavHata(QStringLiteral("Zaman aşımı"));
        if (hicUlasmadi(cevap->error()))
            throw UlasilamadiHata(cevap->errorString());
        throw KavHata(cevap->errorString());
    }
    if (!hedef)
        co_return HamCevap { status.toInt(), cevap->readAll() };
    (*aktarici)(true);
    if (*yazilamadi)
        throw KavHata(QStringLiteral("Cevap geçici dosyaya yazılamadı"));
    // An HTTP status of failure keeps its body as any call's does; a transfer broken
    // after the headers does not pass for a whole answer.
    const int hata = cevap->error();
    if ((hata > 0 && hata < 200) || (hata >= 300 && hata < 400))
        throw KavHata(QStringLiteral("Cevap yarıda kesildi: ") + cevap->errorString());
    // Qt now and then ends a reply whose sender closed early with no error at all: the
    // length the sender announced tells. A compressed body's length is the packed one.
    const QVariant beklenen = cevap->header(QNetworkRequest::ContentLengthHeader);
    if (beklenen.isValid() && cevap->rawHeader("Content-Encoding").isEmpty()
        && beklenen.toLongLong() != *yazilanBayt)
        throw KavHata(QStringLiteral("Cevap yarıda kesildi: %1 / %2 bayt").arg(*yazilanBayt).arg(beklenen.toLongLong()));
    co_return HamCevap { status.toInt(), QByteArray() };
}

namespace {
const QString servisTokenAnahtari = QStringLiteral("token");
const QString servisTokenSahibiAnahtari = QStringLiteral("tokenKullanici");

// The token is kept with the user it was issued to: a user who signs in after another never
// sends the other's (none until his own is fetched). With nobody signed in the last one goes,
// as the clear-data reset of the login page needs it.
QString servisTokeni(const KavLocalStorage &store)
{
    const qint64 kullanici = store.kullaniciId();
    if (kullanici != -1 && store.getLocalStorage(servisTokenSahibiAnahtari) != QString::number(kullanici))
        return QString();
    return store.getLocalStorage(servisTokenAnahtari);
}
} // namespace

QCoro::Task<KavHttp::HamCevap> KavHttp::servisIstegi(
    QByteArray method, QString adres, const QByteArray &govde, QIODevice *hedef, bool yetkisizYazilmaz)
{
    // The token is read when each request is sent: a repeat uses the renewed one.
    Basliklar basliklar { { "Authorization", "Bearer " + servisTokeni(m_store).toUtf8() } };
    QByteArray gidecek;
    if (method == "POST") {
        basliklar.append({ "Content-Type", formTuru });
        gidecek = govde;
    }
    auto *dosya = qobject_cast<QFileDevice *>(hedef);
    if (dosya && !(dosya->resize(0) && dosya->seek(0)))
        throw KavHata(QStringLiteral("Geçici dosya hazırlanamadı"));
    // named arguments only: GCC 12 mishandles temporaries inside a co_await expression
    co_return co_await gonder(method, adres, basliklar, gidecek, servisZamanAsimiMs, false, hedef, yetkisizYazilmaz);
}

QCoro::Task<void> KavHttp::tokenAl()
{
    const QVariantMap personel = m_store.storagePersonelGetirMapped();
    const QString kullanici = metin(personel.value(QStringLiteral("SLSMAN_USERNAME")));
    const QString parola = metin(personel.value(QStringLiteral("SLSMAN_PASSWORD")));
    // Nobody signed in: asking with empty credentials only earns a refusal from the service.
    if (kullanici.isEmpty() || parola.isEmpty())
        throw KavHata(Static::getLangData(QStringLiteral("hatali_kullanici_bilgi")));
    const Form form { { QStringLiteral("grant_type"), QStringLiteral("password") },
        { QStringLiteral("username"), kullanici }, { QStringLiteral("password"), parola } };
    const Basliklar basliklar { { "Content-Type", formTuru } };
    const HamCevap c
        = co_await gonder(QByteArray("POST"), tokenAdresGetir(), basliklar, formKodla(form), servisZamanAsimiMs);
    const QVariant json = KavJson::parse(c.govde);
    if (json.typeId() != QMetaType::QVariantMap)
        throw KavHata(QStringLiteral("Token cevabı bir JSON nesnesi değil"));
    const QVariant token = json.toMap().value(QStringLiteral("access_token"));
    m_store.setLocalStorageString(servisTokenAnahtari, token.isNull() ? QString() : token.toString());
    m_store.setLocalStorageString(servisTokenSahibiAnahtari, QString::number(m_store.kullaniciId()));
}

QCoro::Task<IslemSonucu> KavHttp::httpPost(QString path, Form form, HttpPostSecenekleri secenekler)
{
    qsizetype boyut = 0;
    for (const QString &v : std::as_const(form))
        boyut += v.size();
    QByteArray govde;
    // A large form encoded here would freeze the screens.
    if (boyut > 256 * 1024) {
        // a named future: GCC 12 mishandles temporaries inside a co_await expression
        QFuture<QByteArray> kodlama = QtConcurrent::run(&KavHttp::formKodla, std::move(form));
        govde = co_await kodlama;
    } else {
        govde = formKodla(form);
    }
    co_return co_await servisCagrisi(QByteArray("POST"), std::move(path), std::move(secenekler.ozelUrl),
        std::move(govde), secenekler.showLoading, std::move(secenekler.text));
}

QCoro::Task<IslemSonucu> KavHttp::httpPostKodlu(QString path, QByteArray kodluForm, HttpPostSecenekleri secenekler)
{
    co_return co_await servisCagrisi(QByteArray("POST"), std::move(path), std::move(secenekler.ozelUrl),
        std::move(kodluForm), secenekler.showLoading, std::move(secenekler.text));
}

QCoro::Task<IslemSonucu> KavHttp::httpGet(QString path, bool showLoading)
{
    co_return co_await servisCagrisi(
        QByteArray("GET"), std::move(path), QString(), QByteArray(), showLoading, QString());
}

QCoro::Task<IslemSonucu> KavHttp::servisCagrisi(
    QByteArray method, QString path, QString ozelUrl, QByteArray govde, bool showLoading, QString text)
{
    AcikYukleme yukleme(showLoading, text);
    QString hata;
    int durum = 0;
    bool ulasilamadi = false;
    try {
        const QString adres = ozelUrl.isEmpty() ? servisAdresGetir(path) : ozelUrl;
        HamCevap c = co_await servisIstegi(method, adres, govde);
        yukleme.kapat();
        if (c.status == 401) {
            co_await tokenAl();
            c = co_await servisIstegi(method, adres, govde);
        }
        Static::baglantiDurumuNotifier().setValue(true);
        durum = c.status;
        IslemSonucu s = co_await isoGetIslemSonucu(c.govde);
        s.servisKodu = s.Sonuc.has_value();
        s.httpDurumu = durum;
        co_return co_await kodNormallestir(std::move(s));
    } catch (const UlasilamadiHata &e) {
        hata = e.mesaj();
        ulasilamadi = true;
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    Static::baglantiDurumuNotifier().setValue(false);
    yukleme.kapat();
    IslemSonucu s = sendError(std::nullopt, hata);
    s.httpDurumu = durum;
    s.ulasilamadi = ulasilamadi;
    co_return s;
}

QCoro::Task<KavHttp::DosyaCevabi> KavHttp::httpPostDosyaya(QString path, Form form)
{
    QByteArray method("POST");
    QByteArray govde = formKodla(form);
    co_return co_await dosyayaCagri(std::move(method), std::move(path), std::move(govde));
}

QCoro::Task<KavHttp::DosyaCevabi> KavHttp::httpGetDosyaya(QString path)
{
    QByteArray method("GET");
    QByteArray govde;
    co_return co_await dosyayaCagri(std::move(method), std::move(path), std::move(govde));
}

QCoro::Task<KavHttp::DosyaCevabi> KavHttp::dosyayaCagri(QByteArray method, QString path, QByteArray govde)
{
    QString hata;
    try {
        const QString adres = servisAdresGetir(path);
        // Owner-only, and removed with the answer.
        auto dosya = std::make_unique<QTemporaryFile>();
        if (!dosya->open())
            throw KavHata(QStringLiteral("Geçici dosya açılamadı: ") + dosya->errorString());
        HamCevap c = co_await servisIstegi(method, adres, govde, dosya.get());
        if (c.status == 401) {
            co_await tokenAl();
            c = co_await servisIstegi(method, adres, govde, dosya.get());
        }
        if (!dosya->flush() || !dosya->seek(0))
            throw KavHata(QStringLiteral("Geçici dosya okunamadı: ") + dosya->errorString());
        Static::baglantiDurumuNotifier().setValue(true);
        co_return DosyaCevabi { std::move(dosya), IslemSonucu() };
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    Static::baglantiDurumuNotifier().setValue(false);
    co_return DosyaCevabi { nullptr, sendError(std::nullopt, hata) };
}

QCoro::Task<std::optional<IslemSonucu>> KavHttp::httpAkisa(QByteArray method, QString path, Form form, QIODevice *hedef)
{
    QString hata;
    try {
        const QString adres = servisAdresGetir(path);
        const QByteArray govde = method == "POST" ? formKodla(form) : QByteArray();
        // what reached the reader cannot be taken back: a first refusal's body is not passed on
        HamCevap c = co_await servisIstegi(method, adres, govde, hedef, true);
        if (c.status == 401) {
            co_await tokenAl();
            c = co_await servisIstegi(method, adres, govde, hedef);
        }
        Static::baglantiDurumuNotifier().setValue(true);
        co_return std::nullopt;
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    Static::baglantiDurumuNotifier().setValue(false);
    co_return sendError(std::nullopt, hata);
}

QCoro::Task<IslemSonucu> KavHttp::sonucKodunuDenetle(IslemSonucu zarf)
{
    co_return co_await kodNormallestir(std::move(zarf));
}

QCoro::Task<IslemSonucu> KavHttp::kodNormallestir(IslemSonucu sonuc)
{
    const std::optional<qint64> kod = sonuc.Sonuc;
    if (kod && kodKabulEdilir(*kod))
        co_return sonuc;
    if (kod && *kod == 99999) {
        m_sqlite.sifirlanacakTablolariSil();
        uygulamaCikisi()(0);
        co_await HicBitmez {};
    }
    co_return sendError(std::move(sonuc));
}

KavHttp::IsoMesaj KavHttp::isoIslemSonucu(const QByteArray &govde)
{
    QString hata;
    const QVariant json = KavJson::parse(govde, &hata);
    if (json.typeId() != QMetaType::QVariantMap)
        return { std::nullopt, hata.isEmpty() ? QStringLiteral("Cevap bir JSON nesnesi değil") : hata };
    try {
        return { IslemSonucu::fromJson(json.toMap()), QString() };
    } catch (const std::exception &e) {
        return { std::nullopt, QString::fromUtf8(e.what()) };
    }
}

QCoro::Task<IslemSonucu> KavHttp::isoGetIslemSonucu(QByteArray govde)
{
    const IsoMesaj m = co_await QtConcurrent::run(&KavHttp::isoIslemSonucu, govde);
    if (!m.sonuc)
        throw KavHata(m.hata);
    co_return *m.sonuc;
}

IslemSonucu KavHttp::sendError(std::optional<IslemSonucu> error, const QString &exception)
{
    if (error) {
        error->Sonuc = 99;
        return *error;
    }
    return IslemSonucu::hata(exception);
}

QCoro::Task<int> KavHttp::servisAktiflikKontrolEt(QString adres, bool showLoading)
{
    AcikYukleme yukleme(showLoading);
    try {
        const HamCevap c = co_await gonder(QByteArray("GET"), adres + QStringLiteral("/api/NoAuth/ServisAdresleri"),
            Basliklar(), QByteArray(), servisAktiflikZamanAsimiMs, true);
        const QVariant json = KavJson::parse(c.govde);
        if (json.typeId() != QMetaType::QVariantMap)
            throw KavHata(QStringLiteral("Cevap bir JSON nesnesi değil"));
        yukleme.kapat();
        co_return json.toMap().value(QStringLiteral("SonucJSON")).isNull() ? 99 : 1;
    } catch (const std::exception &) {
    }
    Static::baglantiDurumuNotifier().setValue(false);
    yukleme.kapat();
    co_return 99;
}

QCoro::Task<bool> KavHttp::rawHttpGet(Sorgu query, QString authorization)
{
    const KurulumAdresleri a = gecerliKurulumAdresleri();
    if (a.smsSunucusu.isEmpty())
        co_return false;
    QByteArray sorgu = sorguKodla(query);
    const QString adres = QStringLiteral("http://%1:%2/direct").arg(a.smsSunucusu).arg(a.smsPortu)
        + (sorgu.isEmpty() ? QString() : QStringLiteral("?") + QString::fromLatin1(sorgu));
    try {
        const Basliklar basliklar { { "Authorization", authorization.toUtf8() },
            { "Content-Type", "application/json" } };
        const HamCevap c = co_await gonder(QByteArray("GET"), adres, basliklar, QByteArray(), servisZamanAsimiMs);
        co_return c.status >= 200 && c.status < 300;
    } catch (const std::exception &) {
        // Never logged: the address holds the gateway's account.
    }
    co_return false;
}

QCoro::Task<void> KavHttp::rawHttpPost(QString json)
{
    const KurulumAdresleri a = gecerliKurulumAdresleri();
    if (a.bildirimSunucusu.isEmpty())
        co_return;
    QString kok = a.bildirimSunucusu;
    if (!kok.contains(QStringLiteral("://")))
        kok = QStringLiteral("https://") + kok;
    try {
        const Basliklar basliklar { { "Authorization", "Basic " + a.bildirimApiAnahtari.toUtf8() },
            { "Content-Type", "application/json" } };
        co_await gonder(QByteArray("POST"), kok + QStringLiteral("/api/v1/notifications"), basliklar, json.toUtf8(),
            servisZamanAsimiMs);
    } catch (const std::exception &) {
        // The provider's failures are not reported.
    }
}

QCoro::Task<void> KavHttp::sunucuyaDosyaGonder(QString yol)
{
    // The only file handed over this way is the database backup.
    const QStringList yollar { yol };
    co_await DosyaPaylasimi::aktif().paylas(yollar, QStringLiteral("DB"));
}
