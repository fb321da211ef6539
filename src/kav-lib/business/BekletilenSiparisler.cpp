/*
 * Stores the whole list as one JSON text under a single local storage key, so a change reads every
 * row, edits the list in memory and writes it back. The set of orders being asked about is
 * separate: it lives in process memory, starts empty after a restart and is not tied to the stored
 * rows.
 */
#include "BekletilenSiparisler.h"

#include "KavJson.h"
#include "KavLocalStorage.h"

namespace {

const QString anahtar = QStringLiteral("bekletilenSiparisler");

QSet<QString> &sorulanlar()
{
    static QSet<QString> s;
    return s;
}

void yaz(const QList<QVariantMap> &l)
{
    QVariantList v;
    for (const QVariantMap &m : l)
        v << m;
    KavLocalStorage().setLocalStorageString(anahtar, QString::fromUtf8(KavJson::yaz(v)));
}

} // namespace

QList<QVariantMap> BekletilenSiparisler::hepsi()
{
    const QString metin = KavLocalStorage().getLocalStorage(anahtar);
    QList<QVariantMap> l;
    if (metin.isEmpty())
        return l;
    const QVariant v = KavJson::parse(metin.toUtf8());
    for (const QVariant &s : v.toList()) {
        const QVariantMap m = s.toMap();
        // An entry that is not an object has no GUID either; both kinds are skipped, and the next
        // write drops them from storage.
        if (!m.value(QStringLiteral("GUID")).toString().isEmpty())
            l << m;
    }
    return l;
}

QSet<QString> BekletilenSiparisler::anahtarlar()
{
    QSet<QString> s;
    for (const QVariantMap &m : hepsi())
        s.insert(m.value(QStringLiteral("GUID")).toString());
    return s;
}

void BekletilenSiparisler::ekle(const QString &guid, const QVariantMap &eskiSiparis, const QString &aciklama)
{
    if (guid.isEmpty())
        return;
    QList<QVariantMap> l = hepsi();
    // Removing the earlier row first keeps one row per GUID and moves a repeated order to the end,
    // as the newest.
    l.removeIf([&guid](const QVariantMap &m) { return m.value(QStringLiteral("GUID")).toString() == guid; });
    l << QVariantMap { { QStringLiteral("GUID"), guid }, { QStringLiteral("SIPARIS"), eskiSiparis },
        { QStringLiteral("ACIKLAMA"), aciklama } };
    yaz(l);
}

void BekletilenSiparisler::cikar(const QString &guid)
{
    QList<QVariantMap> l = hepsi();
    // An unknown GUID leaves storage unwritten.
    if (l.removeIf([&guid](const QVariantMap &m) { return m.value(QStringLiteral("GUID")).toString() == guid; }) > 0)
        yaz(l);
}

void BekletilenSiparisler::soruluyor(const QString &guid, bool evet)
{
    if (evet)
        sorulanlar().insert(guid);
    else
        sorulanlar().remove(guid);
}

bool BekletilenSiparisler::soruluyorMu(const QString &guid)
{
    return sorulanlar().contains(guid);
}
