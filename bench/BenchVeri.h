#pragma once

// The rows of the download benchmark, made the same way by the service and by the bench that
// checks what was written.
#include "FakeService.h"
#include "IslemSonucu.h"
#include "KavSql.h"
#include "Static.h"

#include <QSqlQuery>
#include <functional>

namespace BenchVeri {

struct Kolon
{
    QString ad;
    QString tur;
};

inline QList<Kolon> kolonlar(const QString &tablo)
{
    QList<Kolon> l;
    QSqlQuery q = KavSql::calistir(veritabani(), QStringLiteral("PRAGMA table_info(") + tablo + QLatin1Char(')'));
    while (q.next()) {
        const QString ad = q.value(1).toString();
        if (ad != QLatin1String("PK_ID"))
            l.append({ ad, q.value(2).toString().toLower() });
    }
    return l;
}

// Every column filled by its type; `degisti` marks the values of the changed rows.
inline QVariant deger(const Kolon &k, int i, int r, bool degisti)
{
    if (k.tur.contains(QLatin1String("int")))
        return qlonglong(r % 97 + i + (degisti ? 1000 : 0));
    if (k.tur.contains(QLatin1String("double")) || k.tur.contains(QLatin1String("real"))
        || k.tur.contains(QLatin1String("float")) || k.tur.contains(QLatin1String("numeric")))
        return r * 0.25 + i + (degisti ? 0.5 : 0.0);
    if (k.tur.contains(QLatin1String("date")))
        return QStringLiteral("2026-03-%1T10:15:30.125").arg(r % 28 + 1, 2, 10, QLatin1Char('0'));
    return (degisti ? QStringLiteral("Değişti %1/%2") : QStringLiteral("Değer %1/%2")).arg(r).arg(i);
}

using Anahtar = std::function<void(QVariantMap &, int)>;

inline QVariantMap satir(const QList<Kolon> &kol, int r, bool degisti, const Anahtar &anahtar)
{
    QVariantMap m;
    for (int i = 0; i < kol.size(); ++i)
        m.insert(kol.at(i).ad, deger(kol.at(i), i, r, degisti));
    anahtar(m, r);
    return m;
}

// All rows as new, or every second row as changed.
inline QVariantList liste(const QString &tablo, int adet, bool degisti, const Anahtar &anahtar)
{
    const QList<Kolon> kol = kolonlar(tablo);
    QVariantList l;
    for (int r = degisti ? 1 : 0; r < adet; r += degisti ? 2 : 1)
        l.append(satir(kol, r, degisti, anahtar));
    return l;
}

inline void ref(QVariantMap &m, int r)
{
    m.insert(QStringLiteral("LOGICALREF"), qlonglong(r + 1));
}
inline void birimRef(QVariantMap &m, int r)
{
    ref(m, r);
    m.insert(QStringLiteral("ITEMREF"), qlonglong(r / 2 + 1));
    m.insert(QStringLiteral("UNITLINEREF"), qlonglong(r % 2 + 1));
}
inline void fiyatRef(QVariantMap &m, int r)
{
    ref(m, r);
    m.insert(QStringLiteral("CARDREF"), qlonglong(r / 2 + 1));
}

inline QByteArray govde(const QVariantMap &sonucJson)
{
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucJSON = sonucJson;
    return FakeService::sonuc(s).body;
}

inline QVariantMap iki(const QString &on, const QString &tablo, int adet, bool degisti, const Anahtar &a)
{
    const QVariantList l = liste(tablo, adet, degisti, a);
    return { { on + QStringLiteral("_UPDATED"), degisti ? l : QVariantList() },
        { on + QStringLiteral("_NON_INTEGRATION"), degisti ? QVariantList() : l } };
}

inline QByteArray cariGovdesi(int cari, bool degisti)
{
    return govde(iki(QStringLiteral("SP_CLCARD_LIST"), QStringLiteral("M_CLCARD"), cari, degisti, ref));
}

inline QByteArray stokGovdesi(int stok, bool degisti)
{
    QVariantMap m = iki(QStringLiteral("SP_ITEMS_LIST"), QStringLiteral("M_ITEMS"), stok, degisti, ref);
    m.insert(iki(QStringLiteral("SP_ITMUNITA_LIST"), QStringLiteral("M_ITEM_UNIT"), 2 * stok, degisti, birimRef));
    m.insert(iki(QStringLiteral("SP_PRC_LIST"), QStringLiteral("M_ITEM_PRICE_LIST"), 2 * stok, degisti, fiyatRef));
    return govde(m);
}

} // namespace BenchVeri
