#pragma once

#include "IslemSonucu.h"
#include "KavLocalStorage.h"
#include "KavSqlite.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QTemporaryFile>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QFileDevice;
class QIODevice;
class QNetworkAccessManager;

// The named options of KavHttp::httpPost.
struct HttpPostSecenekleri
{
    QString ozelUrl; // a complete address used unchanged instead of the path's
    bool showLoading = false;
    QString text; // the overlay's text
};

// The client of the company's web service, and of the e-receipt service beside it.
// Every call answers with an IslemSonucu (or the e-receipt's JSON) and never throws.
// Calls use `this` while they run: the object must outlive the calls it started.
class KavHttp
{
public:
    using Form = QMap<QString, QString>;
    // Query fields in the order they are sent.
    using Sorgu = QList<QPair<QString, QString>>;

    // What a worker decoding an answer sends back: the record, or why there is none.
    struct IsoMesaj
    {
        std::optional<IslemSonucu> sonuc;
        QString hata;
    };

    // Hosts and keys of the outside services, supplied with the installation.
    struct KurulumAdresleri
    {
        QString smsSunucusu; // host of the SMS gateway
        int smsPortu = 9587;
        QString bildirimSunucusu; // the push provider, "https://host" (https when no scheme)
        QString bildirimApiAnahtari; // its REST API key
    };

    KavHttp();

    QString servisAdresGetir(const QString &path) const; // throws when no service is stored
    QString tokenAdresGetir() const;
    QCoro::Task<void> tokenAl(); // throws when the token cannot be had

    QCoro::Task<IslemSonucu> httpPost(QString path, Form form = {}, HttpPostSecenekleri secenekler = {});
    // The same call with a form body already encoded by alanEkle, for bodies built off the UI thread.
    QCoro::Task<IslemSonucu> httpPostKodlu(QString path, QByteArray kodluForm, HttpPostSecenekleri secenekler = {});
    QCoro::Task<IslemSonucu> httpGet(QString path, bool showLoading = false);

    // The answer of a call too large to hold and decode whole: its body in a temporary
    // file, read from the start; or no file and the failure as any call answers it.
    struct DosyaCevabi
    {
        std::unique_ptr<QTemporaryFile> govde;
        IslemSonucu hata;
    };
    QCoro::Task<DosyaCevabi> httpPostDosyaya(QString path, Form form = {});
    QCoro::Task<DosyaCevabi> httpGetDosyaya(QString path);
    // The same call with its body written to `hedef` as it arrives (an AkisBorusu's
    // receiving side is read on another thread meanwhile); answers the failure, nothing
    // when the body came whole. A refusal asked again after a new token passes on none of its body.
    QCoro::Task<std::optional<IslemSonucu>> httpAkisa(QByteArray method, QString path, Form form, QIODevice *hedef);
    // The envelope of such an answer, read by the caller, with its code taken as any
    // call's: a code outside 1..90 answers code 99, 99999 resets and ends the program.
    QCoro::Task<IslemSonucu> sonucKodunuDenetle(IslemSonucu zarf);
    static bool kodKabulEdilir(qint64 kod) { return kod >= 1 && kod <= 90; }

    static QCoro::Task<IslemSonucu> isoGetIslemSonucu(QByteArray govde); // throws on a bad body
    static IsoMesaj isoIslemSonucu(const QByteArray &govde);

    static IslemSonucu sendError(std::optional<IslemSonucu> error = std::nullopt, const QString &exception = QString());

    // 1 when the address answers as a service, else 99.
    QCoro::Task<int> servisAktiflikKontrolEt(QString adres, bool showLoading = false);

    // True when the SMS gateway answered with a 2xx status; false when none is installed,
    // it cannot be reached or it refused.
    QCoro::Task<bool> rawHttpGet(Sorgu query, QString authorization);
    QCoro::Task<void> rawHttpPost(QString json);
    QCoro::Task<void> sunucuyaDosyaGonder(QString yol);

    // The e-receipt service.
    QCoro::Task<QVariant> httpPostEAdisyon(QString json, bool showLoading = false);
    QCoro::Task<void> tokenAlEAdisyon(); // throws when the answer is not a JSON object
    QString servisAdresGetirEAdisyon(const QString &path = QString()) const;
    int eAdisyonDenemeSayisi = 0;

    // A service call that has not answered for this long ends as a code-99 failure.
    static inline int servisZamanAsimiMs = 2 * 60 * 1000;
    static inline int servisAktiflikZamanAsimiMs = 5000;
    // Ends the process on the service's command 99999; tests put a recorder here.
    static std::function<void(int)> &uygulamaCikisi();
    static KurulumAdresleri &kurulumAdresleri();
    static KurulumAdresleri gecerliKurulumAdresleri();
    static QNetworkAccessManager &ag();

    static QByteArray formKodla(const Form &form);
    static QByteArray sorguKodla(const Sorgu &sorgu);
    // Appends "ad=deger" (after a '&' when `out` is not empty), both UTF-8 and percent-encoded
    // as QByteArray::toPercentEncoding does, in one pass.
    static void alanEkle(QByteArray &out, QByteArrayView adUtf8, QByteArrayView degerUtf8);

private:
    struct HamCevap
    {
        int status = 0;
        QByteArray govde;
    };
    using Basliklar = QList<QPair<QByteArray, QByteArray>>;

    // Throws when no HTTP answer arrives (refused, broken, timed out).
    // With `hedef` the body is written there as it arrives and HamCevap::govde stays empty;
    // a transfer broken after the headers throws.
    static QCoro::Task<HamCevap> gonder(QByteArray method, QString adres, Basliklar basliklar, QByteArray govde,
        int zamanAsimiMs, bool toplamSure = false, QIODevice *hedef = nullptr, bool yetkisizYazilmaz = false);
    QCoro::Task<IslemSonucu> servisCagrisi(
        QByteArray method, QString path, QString ozelUrl, QByteArray govde, bool showLoading, QString text);
    QCoro::Task<HamCevap> servisIstegi(
        QByteArray method, QString adres, const QByteArray &govde, QIODevice *hedef = nullptr,
        bool yetkisizYazilmaz = false);
    QCoro::Task<DosyaCevabi> dosyayaCagri(QByteArray method, QString path, QByteArray govde);
    QCoro::Task<IslemSonucu> kodNormallestir(IslemSonucu sonuc);

    KavLocalStorage m_store;
    KavSqlite m_sqlite;
};
