/*
 * Serves log-in tokens, page permissions and the assignment of customers to salesmen. The token
 * carries the user name itself, so the permission handler recovers the user from the request
 * header and no session table is kept. Permissions are worked out from the loaded files on each
 * request. The customer list is shared by the search, assign and remove handlers, and it is the
 * only data here that changes.
 */
#include "DemoYetkiler.h"

#include "FakeService.h"
#include "KavJson.h"
#include "KavMetin.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <memory>

namespace {

// Marks the call as successful. Outcomes such as a held-back assignment are told by the payload,
// not by Sonuc.
FakeService::Cevap basarili(const QVariant &json)
{
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucMesaji = L("İşlem başarılı");
    s.SonucJSON = json;
    return FakeService::sonuc(s);
}

// Invalid result on a failed open or parse, with the first failing file named in eksik.
QVariant oku(const QString &veri, const char *ad, QString *eksik)
{
    QFile f(QDir(veri).filePath(L(ad)));
    const QVariant v = f.open(QIODevice::ReadOnly) ? KavJson::parse(f.readAll()) : QVariant();
    if (!v.isValid() && eksik->isEmpty())
        *eksik = f.fileName();
    return v;
}

// Written by the token handler and looked for by the permission handler, so both must use the same
// prefix.
const QByteArray tokenOnEki = "demo-token-";

} // namespace

QString yetkilerKur(FakeService &s, const QString &veri)
{
    QString eksik;
    const QVariantList sayfalar = oku(veri, "yetkiler.json", &eksik).toMap().value(L("YetkiliSayfalar")).toList();
    // Maps a user name to the PAGE_COMPONENT values that user may use.
    const QVariantMap kisitli = oku(veri, "kullanici_sayfalari.json", &eksik).toMap();
    const QVariantList personeller = oku(veri, "personeller.json", &eksik).toList();
    if (!eksik.isEmpty())
        return eksik;
    QHash<QString, QString> adlar; // user id -> user name
    for (const QVariant &p : personeller)
        adlar.insert(p.toMap().value(L("ID")).toString(), p.toMap().value(L("SLSMAN_USERNAME")).toString());

    // A user absent from the restriction file gets the page records unchanged, while one listed
    // with an empty list gets every page closed.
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
        // Percent-encoding keeps quotes and backslashes out of the JSON text joined by hand below,
        // and the user name can be decoded again: "ali veli" becomes demo-token-ali%20veli.
        const QByteArray token = tokenOnEki + QUrl::toPercentEncoding(i.form.value(L("username")));
        return FakeService::json("{\"access_token\":\"" + token + "\",\"token_type\":\"bearer\",\"expires_in\":86399}");
    });
    s.isleyici(L("/api/kullanici/Yetkiler"), [kullanicininSayfalari, adlar](const FakeService::Istek &i) {
        QByteArray token = i.header("Authorization");
        // Cuts the scheme word: in "Bearer demo-token-ali" the space is at 6, so 7 characters go.
        // Without a space indexOf gives -1, nothing is removed and a bare token works too.
        token.remove(0, token.indexOf(' ') + 1);
        // The first set-up downloads before any token: the user is the one the query names.
        const QString kullanici = token.startsWith(tokenOnEki) ? QUrl::fromPercentEncoding(token.mid(tokenOnEki.size()))
                                                               : adlar.value(i.queryValue(L("client_id")));
        return basarili(kullanicininSayfalari(kullanici));
    });
    // Here the user is the one named by id in the form, not the one holding the token, so one user
    // can look at another's pages.
    s.isleyici(L("/api/Kullanici/YetkilerYonetim"), [kullanicininSayfalari, adlar](const FakeService::Istek &i) {
        return basarili(kullanicininSayfalari(adlar.value(i.form.value(L("clientID")))));
    });

    // A user's customers are those carrying his special code; an assignment writes the code
    // into the customer, a removal clears it, both kept while the service runs.
    auto cariler = std::make_shared<QVariantList>(oku(veri, "personel_carileri.json", &eksik).toList());
    if (!eksik.isEmpty())
        return eksik;
    s.isleyici(L("/api/Kullanici/PersonelCarileri"), [cariler](const FakeService::Istek &i) {
        const QString kod = i.form.value(L("personelSpecode"));
        // Type 2 asks for the salesman's own customers, any other value for the rest; each has its
        // own search field.
        const bool kendi = i.form.value(L("aramaTuru")) == QLatin1String("2");
        const QString aranan
            = i.form.value(kendi ? L("personelCarileriAranan") : L("atanmayanCarilerAranan")).toLower();
        QVariantList l;
        for (const QVariant &v : *cariler) {
            const QVariantMap c = v.toMap();
            // Comparing the match with kendi serves both lists. For code "A", a customer with "A"
            // passes only when kendi is true, and one with "B" or no code only when it is false.
            // Empty search text lets all names through.
            if ((c.value(L("SPECODE")).toString() == kod) == kendi
                && c.value(L("DEFINITION_")).toString().toLower().contains(aranan))
                l << c;
        }
        return basarili(l);
    });
    // Shared by assignment and removal. The map is a copy, so it has to be written back through
    // the reference to v; an unknown ref changes nothing.
    const auto kodYaz = [cariler](const QString &ref, const QString &kod) {
        for (QVariant &v : *cariler) {
            QVariantMap c = v.toMap();
            if (c.value(L("LOGICALREF")).toString() == ref) {
                c.insert(L("SPECODE"), kod);
                v = c;
            }
        }
    };
    s.isleyici(L("/api/Kullanici/PersonelCariAta"), [cariler, kodYaz](const FakeService::Istek &i) {
        const QString ref = i.form.value(L("cariID")), kod = i.form.value(L("specode"));
        // another salesman's customer moves only when the screen says so
        if (i.form.value(L("guncelle")) != QLatin1String("1"))
            for (const QVariant &v : *cariler) {
                // Only a different, non-empty code holds the assignment back: a customer with "B"
                // requested for "A" answers 2 and stays as it was. A free customer, or one already
                // with "A", goes on to the write and answers 1.
                const QString simdiki = v.toMap().value(L("SPECODE")).toString();
                if (v.toMap().value(L("LOGICALREF")).toString() == ref && !simdiki.isEmpty() && simdiki != kod)
                    return basarili(2);
            }
        kodYaz(ref, kod);
        return basarili(1);
    });
    s.isleyici(L("/api/Kullanici/CariAtamaSil"), [kodYaz](const FakeService::Istek &i) {
        // The empty code makes the customer free, so a later assignment passes without guncelle.
        kodYaz(i.form.value(L("cariID")), QString());
        return basarili(QVariantList());
    });
    return QString();
}
