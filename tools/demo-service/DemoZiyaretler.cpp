/*
 * Loads visits, their activities, customers and staff from JSON files into one in-memory store,
 * then registers five handlers that list, save and delete visits and list and save activities. The
 * handlers share the store through a shared pointer, so it outlives the setup call, and no change
 * is written back to the files. Stored rows stay bare: customer name, user name and latest state
 * are joined onto copies at each read. A failed load of a required file returns before any handler
 * is registered.
 */
#include "DemoZiyaretler.h"

#include "FakeService.h"
#include "KavJson.h"
#include "KavTarih.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <algorithm>
#include <memory>

namespace {

using L = QLatin1String;

// Code 1 marks success and is the default; hata sends 99 with a null payload, so a caller tells
// failure by the code and not by the data.
FakeService::Cevap cevap(const QVariant &json, int kod = 1, const QString &mesaj = QStringLiteral("İşlem başarılı"))
{
    IslemSonucu s;
    s.Sonuc = kod;
    s.SonucMesaji = mesaj;
    s.SonucJSON = json;
    return FakeService::sonuc(s);
}

FakeService::Cevap hata(const QString &mesaj)
{
    return cevap(QVariant(), 99, mesaj);
}

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A file that cannot be opened and one whose top level is no array both set hataMetni and give an
// empty list. Success leaves hataMetni as it was, so one string can pass through several calls and
// be tested once at the end; of several failures the last is kept.
QVariantList liste(const QString &yol, QString &hataMetni)
{
    QFile f(yol);
    const QVariant v = f.open(QIODevice::ReadOnly) ? KavJson::parse(f.readAll()) : QVariant();
    if (v.typeId() != QMetaType::QVariantList)
        hataMetni = QStringLiteral("veri dosyası okunamadı: ") + yol;
    return v.toList();
}

// Text that is no date gives an invalid QDateTime; getir and kayit test for that before they use
// the result.
QDateTime zaman(const QVariant &v)
{
    const auto t = KavTarih::oku(metin(v));
    return t ? t->zaman : QDateTime();
}

// The service writes its dates as ISO text whatever form they came in.
QString servisTarihi(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// The files date their rows by days before today, so that the demo's visits always fall
// in the visit list's default range.
void tarihVer(QVariantMap &m)
{
    // A row without GUN_ONCE keeps the TARIH it has.
    if (!m.contains(L("GUN_ONCE")))
        return;
    // take() also removes the two helper keys, so they never reach a reply. With GUN_ONCE 2 and
    // SAAT 14:30, a start on 10 May gives 8 May 14:30; a missing or unreadable SAAT gives 09:00.
    const QTime saat = QTime::fromString(metin(m.take(L("SAAT"))), QStringLiteral("HH:mm"));
    const QDate gun = QDate::currentDate().addDays(-m.take(L("GUN_ONCE")).toInt());
    m.insert(QStringLiteral("TARIH"), servisTarihi(QDateTime(gun, saat.isValid() ? saat : QTime(9, 0))));
}

struct Ziyaretler
{
    QList<QVariantMap> ziyaretler;
    QList<QVariantMap> aktiviteler;
    QHash<qint64, QVariantMap> cariler; // by LOGICALREF
    QHash<qint64, QString> kullanicilar; // CLIENT_SLSMAN_REF -> name
    // Highest visit ID loaded or given out so far. It is never lowered on a delete, so an ID is
    // not used twice in a session.
    qint64 sonZiyaret = 0;
    qint64 sonAktivite = 0;

    // Gives copies with the user's name added, oldest first. satir relies on that order to take
    // the last one as the latest; the sort is stable, so of two activities at the same time the
    // one stored later counts as the latest.
    QList<QVariantMap> aktiviteleri(qint64 ziyaretID) const
    {
        QList<QVariantMap> l;
        for (const QVariantMap &a : aktiviteler)
            if (a.value(L("ZIYARET_ID")).toLongLong() == ziyaretID) {
                QVariantMap r = a;
                r.insert(QStringLiteral("CLIENT_NAME"), kullanicilar.value(a.value(L("TBX_CLIENT_ID")).toLongLong()));
                l << r;
            }
        std::stable_sort(l.begin(), l.end(), [](const QVariantMap &a, const QVariantMap &b) {
            return zaman(a.value(L("TARIH"))) < zaman(b.value(L("TARIH")));
        });
        return l;
    }

    // A row as the list gives it: the customer and user names, and the state and movement
    // of the latest activity (an open visit while it has none).
    QVariantMap satir(const QVariantMap &z) const
    {
        // Works on a copy, so the joined fields never enter the store. An unknown customer or user
        // leaves the names empty and the row is still listed.
        QVariantMap r = z;
        const QVariantMap cari = cariler.value(z.value(L("CARI_ID")).toLongLong());
        r.insert(QStringLiteral("CARI_KODU"), cari.value(L("CODE")));
        r.insert(QStringLiteral("CARI_UNVAN"), cari.value(L("DEFINITION_")));
        r.insert(QStringLiteral("CLIENT_NAME"), kullanicilar.value(z.value(L("TBX_CLIENT_ID")).toLongLong()));
        const QList<QVariantMap> a = aktiviteleri(z.value(L("ID")).toLongLong());
        r.insert(QStringLiteral("SON_DURUM"), a.isEmpty() ? 1 : a.last().value(L("DURUM_ID")).toInt());
        r.insert(QStringLiteral("SON_HAREKET"), a.isEmpty() ? QString() : metin(a.last().value(L("BASLIK"))));
        return r;
    }

    // A visit must pass every filter that is set. An unreadable date leaves its side of the range
    // open, and both end days belong to the range.
    QVariantList getir(const QMap<QString, QString> &f) const
    {
        // Dates compare by day: a visit made after the list was opened still falls in it.
        const QDate ilk = zaman(f.value(L("tarih1"))).date();
        const QDate son = zaman(f.value(L("tarih2"))).date();
        // For customer and user, -1 turns the filter off, and so does leaving the field out.
        const qint64 cari = f.value(L("cariID"), QStringLiteral("-1")).toLongLong();
        const qint64 kullanici = f.value(L("kullaniciID"), QStringLiteral("-1")).toLongLong();
        QList<qint64> secilen;
        // A JSON array of user IDs, which narrows the list in addition to kullaniciID. An empty
        // array, or one that holds -1, lets every user through.
        for (const QVariant &v : KavJson::parse(f.value(L("secilenKullaniciIdList")).toUtf8()).toList())
            secilen << v.toLongLong();
        const QString aranan = f.value(L("aranan")).trimmed();

        QList<QVariantMap> l;
        for (const QVariantMap &z : ziyaretler) {
            const QDate gun = zaman(z.value(L("TARIH"))).date();
            const qint64 yapan = z.value(L("TBX_CLIENT_ID")).toLongLong();
            if ((ilk.isValid() && gun < ilk) || (son.isValid() && gun > son))
                continue;
            if (cari != -1 && z.value(L("CARI_ID")).toLongLong() != cari)
                continue;
            if (kullanici != -1 && yapan != kullanici)
                continue;
            if (!secilen.isEmpty() && !secilen.contains(-1) && !secilen.contains(yapan))
                continue;
            // Built before the text search because CARI_KODU and CARI_UNVAN exist only on the
            // joined row, and after the other filters so that rejected visits cost no join.
            const QVariantMap r = satir(z);
            if (!aranan.isEmpty()) {
                bool var = false;
                // A match in one of these fields is enough, whatever its case.
                for (const char *k : { "BASLIK", "ICERIK", "CARI_KODU", "CARI_UNVAN", "GORUSULEN_YETKILI" })
                    var = var || metin(r.value(QLatin1String(k))).contains(aranan, Qt::CaseInsensitive);
                if (!var)
                    continue;
            }
            l << r;
        }
        // Newest first, the reverse of the order within a visit's activities.
        std::stable_sort(l.begin(), l.end(), [](const QVariantMap &a, const QVariantMap &b) {
            return zaman(a.value(L("TARIH"))) > zaman(b.value(L("TARIH")));
        });
        QVariantList v;
        for (const QVariantMap &r : l)
            v << r;
        return v;
    }
};

// The record sent as JSON text; none when it is no object.
std::optional<QVariantMap> kayit(const QMap<QString, QString> &f, const char *alan)
{
    const QVariant v = KavJson::parse(f.value(QLatin1String(alan)).toUtf8());
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    QVariantMap m = v.toMap();
    // Only a readable date is rewritten; anything else stays as it was sent.
    if (const QDateTime t = zaman(m.value(L("TARIH"))); t.isValid())
        m.insert(QStringLiteral("TARIH"), servisTarihi(t));
    return m;
}

// Adds the record when its ID is -1 (or missing), else updates the stored one key by key.
qint64 ekleGuncelle(QList<QVariantMap> &l, QVariantMap m, qint64 &sonId)
{
    const qint64 id = m.value(L("ID"), -1).toLongLong();
    if (id == -1) {
        // With sonId at 12 the new row is stored as 13 and sonId becomes 13. The number is raised
        // before use, so with no rows loaded the first ID is 1.
        m.insert(QStringLiteral("ID"), ++sonId);
        l << m;
        return sonId;
    }
    for (QVariantMap &k : l)
        if (k.value(L("ID")).toLongLong() == id) {
            // Overwrites the keys that were sent and leaves the others, so a partial record does
            // not wipe the rest of the row.
            k.insert(m);
            return id;
        }
    // No row has this ID and nothing was stored; the handlers turn 0 into an error reply.
    return 0;
}

} // namespace

QString ziyaretlerKur(FakeService &s, const QString &veri)
{
    const QDir d(veri);
    QString hataMetni;
    auto v = std::make_shared<Ziyaretler>();
    for (const QVariant &z : liste(d.filePath(QStringLiteral("ziyaretler.json")), hataMetni)) {
        QVariantMap m = z.toMap();
        tarihVer(m);
        // The highest ID is sought because the file's rows need not be in order of ID; a new visit
        // must not take one already in use.
        v->sonZiyaret = std::max(v->sonZiyaret, m.value(L("ID")).toLongLong());
        v->ziyaretler << m;
    }
    for (const QVariant &a : liste(d.filePath(QStringLiteral("ziyaret_aktiviteleri.json")), hataMetni)) {
        QVariantMap m = a.toMap();
        tarihVer(m);
        v->sonAktivite = std::max(v->sonAktivite, m.value(L("ID")).toLongLong());
        v->aktiviteler << m;
    }
    // Unlike the other files this one may be missing: no error is set, and visits are then listed
    // without customer code and title.
    QFile cariDosyasi(d.filePath(QStringLiteral("cariler.json")));
    if (cariDosyasi.open(QIODevice::ReadOnly)) {
        const QVariantMap c = KavJson::parse(cariDosyasi.readAll()).toMap();
        // Both lists go into one hash; a LOGICALREF found in both keeps the record of the second.
        for (const char *k : { "SP_CLCARD_LIST_UPDATED", "SP_CLCARD_LIST_NON_INTEGRATION" })
            for (const QVariant &x : c.value(QLatin1String(k)).toList())
                v->cariler.insert(x.toMap().value(L("LOGICALREF")).toLongLong(), x.toMap());
    }
    for (const QVariant &p : liste(d.filePath(QStringLiteral("personeller.json")), hataMetni))
        v->kullanicilar.insert(
            p.toMap().value(L("CLIENT_SLSMAN_REF")).toLongLong(), metin(p.toMap().value(L("DEFINITION_"))));
    if (!hataMetni.isEmpty())
        return hataMetni;

    s.isleyici(QStringLiteral("/api/Musteri/ZiyaretGetir"),
        [v](const FakeService::Istek &i) { return cevap(v->getir(i.form)); });
    s.isleyici(QStringLiteral("/api/Musteri/ZiyaretEkle"), [v](const FakeService::Istek &i) {
        auto m = kayit(i.form, "ziyaret");
        if (!m)
            return hata(QStringLiteral("Ziyaret okunamadı"));
        // The client sends the route flag as text; the list gives it as a boolean.
        const QVariant rota = m->value(L("ROTA"));
        // A boolean is kept; otherwise only the text "true" counts as true, so a record without
        // ROTA is stored with false.
        m->insert(QStringLiteral("ROTA"), rota.typeId() == QMetaType::Bool ? rota.toBool() : metin(rota) == L("true"));
        // Names and states are the service's own, never stored from what came back.
        for (const char *k : { "CARI_KODU", "CARI_UNVAN", "CLIENT_NAME", "SON_DURUM", "SON_HAREKET" })
            m->remove(QLatin1String(k));
        const qint64 id = ekleGuncelle(v->ziyaretler, *m, v->sonZiyaret);
        // The ID goes back in the reply, which is how the client learns the number of a new visit.
        return id ? cevap(id) : hata(QStringLiteral("Ziyaret bulunamadı"));
    });
    s.isleyici(QStringLiteral("/api/Musteri/ZiyaretSil"), [v](const FakeService::Istek &i) {
        const qint64 id = i.form.value(L("ziyaretID")).toLongLong();
        const auto ayni = [id](const QVariantMap &m) { return m.value(L("ID")).toLongLong() == id; };
        if (v->ziyaretler.removeIf(ayni) == 0)
            return hata(QStringLiteral("Ziyaret bulunamadı"));
        // The activities go with their visit; left behind, they would still be returned for the
        // deleted ID.
        v->aktiviteler.removeIf([id](const QVariantMap &m) { return m.value(L("ZIYARET_ID")).toLongLong() == id; });
        return cevap(QVariant());
    });
    s.isleyici(QStringLiteral("/api/Musteri/ZiyaretDetayGetir"), [v](const FakeService::Istek &i) {
        QVariantList l;
        // A visit without activities, or an unknown ID, gives a successful reply with an empty
        // list.
        for (const QVariantMap &a : v->aktiviteleri(i.form.value(L("ziyaretID")).toLongLong()))
            l << a;
        return cevap(l);
    });
    s.isleyici(QStringLiteral("/api/Musteri/ZiyaretDetayEkle"), [v](const FakeService::Istek &i) {
        auto m = kayit(i.form, "ziyaretDetay");
        if (!m)
            return hata(QStringLiteral("Aktivite okunamadı"));
        const qint64 ziyaret = m->value(L("ZIYARET_ID")).toLongLong();
        // Checked before storing, so no activity is saved under a visit that does not exist. This
        // holds for updates too: they must carry ZIYARET_ID even when it has not changed.
        if (std::none_of(v->ziyaretler.cbegin(), v->ziyaretler.cend(),
                [ziyaret](const QVariantMap &z) { return z.value(L("ID")).toLongLong() == ziyaret; }))
            return hata(QStringLiteral("Ziyaret bulunamadı"));
        // The name is looked up from TBX_CLIENT_ID at each read, so it is not stored.
        m->remove(QStringLiteral("CLIENT_NAME"));
        const qint64 id = ekleGuncelle(v->aktiviteler, *m, v->sonAktivite);
        return id ? cevap(id) : hata(QStringLiteral("Aktivite bulunamadı"));
    });
    return QString();
}
