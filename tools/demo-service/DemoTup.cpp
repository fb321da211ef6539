/*
 * Keeps cylinder cards, filling batches and rentals in memory and registers the handlers that read
 * and change them. The cards and batches live in one shared Tupler, so a change made by one
 * handler shows in the next answer of the others; rentals have a shared list of their own. The
 * JSON files only give the starting state and nothing is written back to them. Changes therefore
 * last as long as the handlers do.
 */
#include "DemoTup.h"

#include "FakeService.h"
#include "KavJson.h"
#include "KavMetin.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <memory>

namespace {

// Success envelope around the payload; the one refusal in these handlers, a card without a serial
// number, builds its result by itself.
FakeService::Cevap basarili(const QVariant &json)
{
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucMesaji = L("İşlem başarılı");
    s.SonucJSON = json;
    return FakeService::sonuc(s);
}

// Turns ids and serials into text so that JSON numbers and form strings can be compared; null
// gives the empty string.
QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Returns an invalid value when the file can't be opened or parsed, and notes just the first such
// file in eksik.
QVariant oku(const QString &veri, const char *ad, QString *eksik)
{
    QFile f(QDir(veri).filePath(L(ad)));
    const QVariant v = f.open(QIODevice::ReadOnly) ? KavJson::parse(f.readAll()) : QVariant();
    if (!v.isValid() && eksik->isEmpty())
        *eksik = f.fileName();
    return v;
}

const QString kartListesi = QStringLiteral("SP_TKK_LIST_NON_INTEGRATION");

// The state shared by the card and filling handlers. sonKart and sonParti hold the highest id
// given so far and are raised before use, so the id of a deleted card isn't given out again during
// the run.
struct Tupler
{
    QVariantList kartlar;
    QVariantList partiler;
    qint64 sonKart = 0;
    qint64 sonParti = 0;

    // Linear search by id text, -1 when absent. The index holds only until the card list is next
    // changed, so callers use it at once.
    int kartYeri(const QString &id) const
    {
        for (int i = 0; i < kartlar.size(); ++i)
            if (metin(kartlar.at(i).toMap().value(L("ID"))) == id)
                return i;
        return -1;
    }
};

// One field containing the text is enough, whatever its case. Blank text matches each card, which
// makes an empty search a full list.
bool eslesir(const QVariantMap &kart, const QString &aranan)
{
    if (aranan.trimmed().isEmpty())
        return true;
    for (const char *k : { "SERI_NO", "SERI_NO_URETICI", "SERI_NO_ENT", "TUP_STOK_ADI", "TUP_SAHIBI" })
        if (metin(kart.value(L(k))).contains(aranan.trimmed(), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

QString tupKur(FakeService &s, const QString &veri)
{
    QString eksik;
    const QVariantMap indirme = oku(veri, "tup_kartlari.json", &eksik).toMap();
    const QVariantList partiler = oku(veri, "dolum_raporlari.json", &eksik).toList();
    const QVariantList kiralar = oku(veri, "tup_kiralari.json", &eksik).toList();
    if (!eksik.isEmpty())
        return eksik;
    auto t = std::make_shared<Tupler>();
    t->kartlar = indirme.value(kartListesi).toList();
    t->partiler = partiler;
    // New ids continue after the highest one in the files: cards 3 and 7 make the next card 8, and
    // an empty list starts at 1. The batches below follow the same rule.
    for (const QVariant &v : std::as_const(t->kartlar))
        t->sonKart = qMax(t->sonKart, v.toMap().value(L("ID")).toLongLong());
    for (const QVariant &v : std::as_const(t->partiler))
        t->sonParti = qMax(t->sonParti, v.toMap().value(L("DOLUM_ISLEM")).toMap().value(L("ID")).toLongLong());

    // The download's other entries go out as read; only the card list is replaced by the current
    // one.
    s.isleyici(L("/api/TupKimlikKarti/TupKimlikKartlari"), [t, indirme](const FakeService::Istek &) {
        QVariantMap m = indirme;
        m.insert(kartListesi, t->kartlar);
        return basarili(m);
    });
    s.isleyici(L("/api/TupKimlikKarti/TupKimlikKartiEkleGuncelle"), [t](const FakeService::Istek &i) {
        QVariantMap kart = KavJson::parse(i.form.value(L("tkk")).toUtf8()).toMap();
        // A missing or unparsable tkk field gives an empty map, so it is refused here like a blank
        // serial number, before the list is touched.
        if (kart.isEmpty() || metin(kart.value(L("SERI_NO"))).trimmed().isEmpty()) {
            IslemSonucu r;
            r.Sonuc = 99;
            r.SonucMesaji = L("Seri numarası boş olamaz");
            return FakeService::sonuc(r);
        }
        // Only a positive id that is found counts as an update. A card with an unknown id is added
        // as new and its id is replaced by the next free one.
        const int y = kart.value(L("ID")).toLongLong() > 0 ? t->kartYeri(metin(kart.value(L("ID")))) : -1;
        if (y < 0) {
            kart.insert(L("ID"), ++t->sonKart);
            t->kartlar << kart;
        } else {
            // Fields sent overwrite the stored ones and the rest stay: a stored TUP_SAHIBI
            // survives an update that carries only ID and SERI_NO.
            QVariantMap eski = t->kartlar.at(y).toMap();
            eski.insert(kart);
            // The merged card is assigned to kart as well, so the reply shows the full stored card
            // and not just the fields sent.
            t->kartlar[y] = kart = eski;
        }
        return basarili(kart);
    });
    // Deleting an unknown id changes nothing and still answers success. Cards whose PARENT_ID
    // named the deleted card drop out of the bundle list, as their head is no longer found.
    s.isleyici(L("/api/TupKimlikKarti/TupKimlikKartiSil"), [t](const FakeService::Istek &i) {
        if (const int y = t->kartYeri(i.form.value(L("tkkID"))); y >= 0)
            t->kartlar.removeAt(y);
        return basarili(QVariantList());
    });
    // One search serves the three paths registered below. A non-empty serial list takes precedence
    // and needs exact, case-sensitive matches; otherwise the free text in aranan decides.
    const auto ara = [t](const FakeService::Istek &i) {
        QVariantList l;
        const QStringList seriler = KavJson::parse(i.form.value(L("seriNoListesi")).toUtf8()).toStringList();
        for (const QVariant &v : std::as_const(t->kartlar)) {
            const QVariantMap k = v.toMap();
            if (seriler.isEmpty() ? eslesir(k, i.form.value(L("aranan"))) : seriler.contains(metin(k.value(L("SERI_NO")))))
                l << k;
        }
        return basarili(l);
    };
    // A bundle lives on its members' cards: each names its head card in PARENT_ID, so a
    // cylinder added to or taken out of a bundle shows so in the list at once.
    s.isleyici(L("/api/TupKimlikKarti/MtpListesi"), [t](const FakeService::Istek &) {
        QVariantList l;
        for (const QVariant &v : std::as_const(t->kartlar)) {
            QVariantMap k = v.toMap();
            const int bas = t->kartYeri(metin(k.value(L("PARENT_ID"))));
            // A card with no PARENT_ID, or with 0, belongs to no bundle. The head is listed only
            // if it names a parent itself.
            if (bas < 0 || metin(k.value(L("PARENT_ID"))).toLongLong() <= 0)
                continue;
            const QVariantMap basKart = t->kartlar.at(bas).toMap();
            k.insert(L("TUP_STOK_ADI_MTP"), basKart.value(L("TUP_STOK_ADI")));
            l << k;
        }
        return basarili(l);
    });
    for (const char *yol : { "/api/TupKimlikKarti/TupKimlikKartiAra", "/api/TupKimlikKarti/TupKimlikKartiListesiSeriNoBazli",
             "/api/TupKimlikKarti/SonHareketleriIleTupKimlikKarti" })
        s.isleyici(L(yol), ara);

    // Rentals due per cylinder: the days a rental is applied for are paid, and a cylinder
    // with no day left to pay is no longer due.
    auto kira = std::make_shared<QVariantList>(kiralar);
    s.isleyici(L("/api/TupKimlikKarti/TupKiraListesiSeriBazli"), [kira](const FakeService::Istek &) {
        return basarili(*kira);
    });
    s.isleyici(L("/api/OrviaBelge/TopluTupKiraUygula"), [kira](const FakeService::Istek &i) {
        const QVariantList gelen = KavJson::parse(i.form.value(L("tup_kira_liste")).toUtf8()).toList();
        for (const QVariant &g : gelen) {
            const QVariantMap u = g.toMap();
            for (int y = 0; y < kira->size(); ++y) {
                QVariantMap r = kira->at(y).toMap();
                // Rentals are matched by serial number, and an entry whose serial isn't found is
                // passed over.
                if (metin(r.value(L("SERI_NO"))) != metin(u.value(L("SERI_NO"))))
                    continue;
                const double kalan = r.value(L("ODENECEK_GUN_TOPLAMI_SERI_BAZLI")).toDouble()
                    - u.value(L("ODENECEK_GUN_SERI_BAZLI")).toDouble();
                // With 30 days due, paying 10 leaves 20 in the row, and paying 30 or more removes
                // it.
                if (kalan <= 0) {
                    kira->removeAt(y);
                } else {
                    r.insert(L("ODENECEK_GUN_TOPLAMI_SERI_BAZLI"), kalan);
                    (*kira)[y] = r;
                }
                // Each payment entry is set against one row only. Stopping here also means the
                // loop doesn't go on with an index that removeAt has shifted.
                break;
            }
        }
        return basarili(QVariantList());
    });

    // A filling run: the batch with the cards of its ramp, newest first in the report.
    s.isleyici(L("/api/OrviaDolum/DolumOperasyonu"), [t](const FakeService::Istek &i) {
        const QString simdi = QDateTime::currentDateTime().toString(Qt::ISODate);
        QString parti = i.form.value(L("parti_no"));
        // Sending a known batch number again returns the stored batch, with no second batch and no
        // change to its cards.
        for (const QVariant &p : std::as_const(t->partiler))
            if (metin(p.toMap().value(L("DOLUM_ISLEM")).toMap().value(L("PARTI_NO"))) == parti)
                return basarili(p.toMap().value(L("DOLUM_ISLEM")));
        const QVariantMap islem { { L("ID"), ++t->sonParti }, { L("PARTI_NO"), parti }, { L("ISLEM_TARIHI"), simdi },
            { L("RAMPA_ID"), i.form.value(L("rampa_id")).toLongLong() },
            { L("DOLUM_BASLANGIC"), i.form.value(L("dolum_baslangic")) },
            { L("DOLUM_BITIS"), i.form.value(L("dolum_bitis")) } };
        QVariantList hareketler;
        // Blank parts and unknown ids are skipped: "4, 9,,x" yields cards 4 and 9 if both exist
        // and no card has the id x.
        for (const QString &id : i.form.value(L("tkk_list")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int y = t->kartYeri(id.trimmed());
            if (y < 0)
                continue;
            const QVariantMap k = t->kartlar.at(y).toMap();
            hareketler << QVariantMap { { L("TUP_KIMLIK_KART_ID"), k.value(L("ID")) },
                { L("TUP_SERI_NO_URETICI"), k.value(L("SERI_NO_URETICI")) },
                { L("TUP_STOK_ADI"), k.value(L("TUP_STOK_ADI")) }, { L("ISLEM_TARIHI"), simdi },
                { L("DOLUM_PARTI_NO"), parti }, { L("TUP_SAHIBI_UNVAN"), k.value(L("TUP_SAHIBI")) } };
        }
        // Prepending is what keeps the report newest first, as the report handler doesn't sort.
        // The card details are copied in, so later edits to a card don't alter the batch.
        t->partiler.prepend(QVariantMap { { L("DOLUM_ISLEM"), islem }, { L("DOLUM_HAREKETLERI"), hareketler },
            { L("DOLUM_ANALIZ_DEGERLERI"), QVariantList() } });
        return basarili(islem);
    });
    // Without a number the report gives all batches; with one it needs the exact number, not a
    // part of it.
    s.isleyici(L("/api/TupGazRaporlar/DolumIzlenebilirlik"), [t](const FakeService::Istek &i) {
        const QString parti = i.form.value(L("dolumNumarasi")).trimmed();
        QVariantList l;
        for (const QVariant &p : std::as_const(t->partiler))
            if (parti.isEmpty() || metin(p.toMap().value(L("DOLUM_ISLEM")).toMap().value(L("PARTI_NO"))) == parti)
                l << p;
        return basarili(l);
    });
    return QString();
}
