#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// The result of every call to the web service. Payloads keep whatever JSON value the
// service sent, as a variant tree read by KavJson (integers and reals kept apart).
class IslemSonucu
{
public:
    IslemSonucu() = default;

    std::optional<qint64> Sonuc = 0;                  // absent when the answer had no code
    std::optional<QString> SonucMesaji = QString(""); // absent when the answer had none
    QVariant SonucJSON;
    QVariant SonucEx;
    QVariant SonucJSON2;
    // Set by the service client when the answer carried a result code, before a code it does
    // not take becomes 99; a failure made by the client (no answer, an unreadable one) has none.
    bool servisKodu = false;
    // The HTTP status of the service's answer when one arrived whole, read or not; 0 when none.
    int httpDurumu = 0;
    // The request never reached the service (connection refused, no such host): nothing was done.
    bool ulasilamadi = false;

    // Throws KayitOkumaHatasi when Sonuc is not an integer or null, or SonucMesaji
    // is not a text or null.
    static IslemSonucu fromJson(const QVariantMap &json);
    QVariantMap toJson() const;
    QByteArray toJsonText() const;

    bool basarili() const { return Sonuc == 1; }
    qint64 kod() const { return Sonuc.value_or(99); }
    QString mesaj() const { return SonucMesaji.value_or(QString()); }
    // The service answered and did not say yes. A lost or unreadable answer is no refusal:
    // the service may have done the work.
    bool reddedildi() const { return servisKodu && !basarili(); }
    // The service answered that it did not take the request (a missing path, a bad request)
    // without a code of its own: nothing was done, yet it is no answer of the work either.
    bool alinmadi() const { return !servisKodu && httpDurumu >= 400 && httpDurumu < 500; }

    // A failure made by the client: code 99, empty message, the error as payload.
    static IslemSonucu hata(const QString &hataMetni);
};
