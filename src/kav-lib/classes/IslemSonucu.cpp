/*
 * Carries a service result between its JSON record and the object. Reading is strict about the
 * code and the message but takes the three payloads as they come; writing turns an absent code or
 * message into null, so absence survives a round trip.
 */
#include "IslemSonucu.h"

#include "KavHata.h"
#include "KavJson.h"

// Only the five JSON fields are filled. servisKodu, httpDurumu and ulasilamadi keep their
// defaults, so reddedildi() stays false until a caller sets servisKodu.
IslemSonucu IslemSonucu::fromJson(const QVariantMap &json)
{
    IslemSonucu s;
    const QVariant sonuc = json.value(QStringLiteral("Sonuc"));
    // A missing key and a JSON null both land here. The reset matters because the member starts at
    // 0: once absent, kod() gives 99 instead of 0.
    if (sonuc.isNull())
        s.Sonuc.reset();
    else if (KavJson::tamsayiMi(sonuc))
        s.Sonuc = sonuc.toLongLong();
    else
        throw KayitOkumaHatasi(QStringLiteral("Sonuc bir tamsayı değil"));

    const QVariant mesaj = json.value(QStringLiteral("SonucMesaji"));
    if (mesaj.isNull())
        s.SonucMesaji.reset();
    else if (mesaj.typeId() == QMetaType::QString)
        s.SonucMesaji = mesaj.toString();
    else
        throw KayitOkumaHatasi(QStringLiteral("SonucMesaji bir metin değil"));

    s.SonucJSON = json.value(QStringLiteral("SonucJSON"));
    s.SonucEx = json.value(QStringLiteral("SonucEx"));
    s.SonucJSON2 = json.value(QStringLiteral("SonucJSON2"));
    return s;
}

QVariantMap IslemSonucu::toJson() const
{
    QVariantMap o;
    o.insert(QStringLiteral("Sonuc"), Sonuc ? QVariant(*Sonuc) : QVariant());
    o.insert(QStringLiteral("SonucMesaji"), SonucMesaji ? QVariant(*SonucMesaji) : QVariant());
    o.insert(QStringLiteral("SonucJSON"), SonucJSON);
    o.insert(QStringLiteral("SonucEx"), SonucEx);
    o.insert(QStringLiteral("SonucJSON2"), SonucJSON2);
    return o;
}

// A QVariantMap would sort the keys and put SonucMesaji last, after SonucJSON2.
QByteArray IslemSonucu::toJsonText() const
{
    // Written by hand to keep the five keys in their documented order.
    QByteArray out("{\"Sonuc\":");
    out += KavJson::yaz(Sonuc ? QVariant(*Sonuc) : QVariant());
    out += ",\"SonucMesaji\":" + KavJson::yaz(SonucMesaji ? QVariant(*SonucMesaji) : QVariant());
    out += ",\"SonucJSON\":" + KavJson::yaz(SonucJSON);
    out += ",\"SonucEx\":" + KavJson::yaz(SonucEx);
    out += ",\"SonucJSON2\":" + KavJson::yaz(SonucJSON2);
    out += '}';
    return out;
}

// The error text travels in SonucJSON, not in the message, so mesaj() is empty. servisKodu stays
// false, which keeps a client failure from counting as a refusal.
IslemSonucu IslemSonucu::hata(const QString &hataMetni)
{
    IslemSonucu s;
    s.Sonuc = 99;
    s.SonucMesaji = QString("");
    s.SonucJSON = hataMetni;
    return s;
}
