#pragma once

// The rows of the download benchmark, made the same way by the service and by the bench that
// checks what was written.
#include "FakeService.h"
#include "IslemSonucu.h"
#include "KavJson.h"
#include "KavSql.h"
#include "Static.h"

#include <QSqlQuery>
#include <algorithm>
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

// One list of an answer: all its rows as new, or every second row as changed.
struct Liste
{
    QString on;
    QString tablo;
    int adet;
    Anahtar anahtar;
};

// The answer's body, each list written row by row where its rows stand in the service's own
// envelope: held as one tree, the rows would take many times the body at half a million items.
inline QByteArray govde(const QList<Liste> &listeler, bool degisti)
{
    QVariantMap sonucJson;
    QList<QByteArray> yerler;
    for (const Liste &l : listeler) {
        const QString yer = QStringLiteral("@satirlar-%1@").arg(l.on);
        yerler << KavJson::yaz(yer);
        sonucJson.insert(l.on + QStringLiteral("_UPDATED"), degisti ? QVariantList { yer } : QVariantList());
        sonucJson.insert(l.on + QStringLiteral("_NON_INTEGRATION"), degisti ? QVariantList() : QVariantList { yer });
    }
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucJSON = sonucJson;
    const QByteArray zarf = FakeService::sonuc(s).body;

    const int ilk = degisti ? 1 : 0, adim = degisti ? 2 : 1;
    QList<QList<Kolon>> kolonlari;
    qsizetype boy = zarf.size();
    for (const Liste &l : listeler) {
        kolonlari << kolonlar(l.tablo);
        // the last row has the longest numbers
        boy += (KavJson::yaz(satir(kolonlari.last(), l.adet - 1, degisti, l.anahtar)).size() + 1)
            * ((l.adet - ilk + adim - 1) / adim);
    }
    // the lists in the envelope's order
    QList<std::pair<qsizetype, int>> sira;
    for (int i = 0; i < listeler.size(); ++i)
        sira.append({ zarf.indexOf(yerler.at(i)), i });
    std::sort(sira.begin(), sira.end());
    QByteArray out;
    out.reserve(boy);
    qsizetype bas = 0;
    for (const auto &[yer, i] : sira) {
        out.append(zarf.constData() + bas, yer - bas);
        const Liste &l = listeler.at(i);
        for (int r = ilk; r < l.adet; r += adim) {
            if (r != ilk)
                out += ',';
            KavJson::ekle(out, satir(kolonlari.at(i), r, degisti, l.anahtar));
        }
        bas = yer + yerler.at(i).size();
    }
    out.append(zarf.constData() + bas, zarf.size() - bas);
    return out;
}

inline QByteArray cariGovdesi(int cari, bool degisti)
{
    return govde({ { QStringLiteral("SP_CLCARD_LIST"), QStringLiteral("M_CLCARD"), cari, ref } }, degisti);
}

inline QByteArray stokGovdesi(int stok, bool degisti)
{
    return govde({ { QStringLiteral("SP_ITEMS_LIST"), QStringLiteral("M_ITEMS"), stok, ref },
                     { QStringLiteral("SP_ITMUNITA_LIST"), QStringLiteral("M_ITEM_UNIT"), 2 * stok, birimRef },
                     { QStringLiteral("SP_PRC_LIST"), QStringLiteral("M_ITEM_PRICE_LIST"), 2 * stok, fiyatRef } },
        degisti);
}

} // namespace BenchVeri
