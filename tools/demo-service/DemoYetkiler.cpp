#include "DemoYetkiler.h"

#include "FakeService.h"
#include "KavJson.h"
#include "KavMetin.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QUrl>

namespace {

FakeService::Cevap basarili(const QVariant &json)
{
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucMesaji = L("İşlem başarılı");
    s.SonucJSON = json;
    return FakeService::sonuc(s);
}

QVariant oku(const QString &veri, const char *ad, QString *eksik)
{
    QFile f(QDir(veri).filePath(L(ad)));
    const QVariant v = f.open(QIODevice::ReadOnly) ? KavJson::parse(f.readAll()) : QVariant();
    if (!v.isValid() && eksik->isEmpty())
        *eksik = f.fileName();
    return v;
}

const QByteArray tokenOnEki = "demo-token-";

} // namespace

QString yetkilerKur(FakeService &s, const QString &veri)
{
    QString eksik;
    const QVariantList sayfalar = oku(veri, "yetkiler.json", &eksik).toMap().value(L("YetkiliSayfalar")).toList();
    const QVariantMap kisitli = oku(veri, "kullanici_sayfalari.json", &eksik).toMap();
    const QVariantList personeller = oku(veri, "personeller.json", &eksik).toList();
    if (!eksik.isEmpty())
        return eksik;
    QHash<QString, QString> adlar; // user id -> user name
    for (const QVariant &p : personeller)
        adlar.insert(p.toMap().value(L("ID")).toString(), p.toMap().value(L("SLSMAN_USERNAME")).toString());

    const auto kullanicininSayfalari = [sayfalar, kisitli](const QString &kullanici) {
        if (!kisitli.contains(kullanici))
            return QVariantMap { { L("YetkiliSayfalar"), sayfalar } };
        QSet<QString> izinli;
        for (const QVariant &v : kisitli.value(kullanici).toList())
            izinli << v.toString();
        // Every page keeps its record: a page the user may not use says so by its flags,
        // as the client refuses only the pages whose record is closed.
        QVariantList l;
        for (const QVariant &v : sayfalar) {
            QVariantMap kayit = v.toMap();
            if (!izinli.contains(kayit.value(L("PAGE_COMPONENT")).toString()))
                for (const char *bayrak : { "C_ACCESS", "C_ADD", "C_UPDATE", "C_DELETE" })
                    kayit.insert(L(bayrak), false);
            l << kayit;
        }
        return QVariantMap { { L("YetkiliSayfalar"), l } };
    };
    s.isleyici(L("/token"), [](const FakeService::Istek &i) {
        const QByteArray token = tokenOnEki + QUrl::toPercentEncoding(i.form.value(L("username")));
        return FakeService::json("{\"access_token\":\"" + token + "\",\"token_type\":\"bearer\",\"expires_in\":86399}");
    });
    s.isleyici(L("/api/kullanici/Yetkiler"), [kullanicininSayfalari, adlar](const FakeService::Istek &i) {
        QByteArray token = i.header("Authorization");
        token.remove(0, token.indexOf(' ') + 1);
        // The first set-up downloads before any token: the user is the one the query names.
        const QString kullanici = token.startsWith(tokenOnEki) ? QUrl::fromPercentEncoding(token.mid(tokenOnEki.size()))
                                                               : adlar.value(i.queryValue(L("client_id")));
        return basarili(kullanicininSayfalari(kullanici));
    });
    s.isleyici(L("/api/Kullanici/YetkilerYonetim"), [kullanicininSayfalari, adlar](const FakeService::Istek &i) {
        return basarili(kullanicininSayfalari(adlar.value(i.form.value(L("clientID")))));
    });
    return QString();
}
