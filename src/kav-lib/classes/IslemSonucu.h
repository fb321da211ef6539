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

    // Throws KayitOkumaHatasi when Sonuc is not an integer or null, or SonucMesaji
    // is not a text or null.
    static IslemSonucu fromJson(const QVariantMap &json);
    QVariantMap toJson() const;
    QByteArray toJsonText() const;

    bool basarili() const { return Sonuc == 1; }
    qint64 kod() const { return Sonuc.value_or(99); }
    QString mesaj() const { return SonucMesaji.value_or(QString()); }

    // A failure made by the client: code 99, empty message, the error as payload.
    static IslemSonucu hata(const QString &hataMetni);
};
