#include "StokAramaIndeksi.h"

#include "KavJson.h"
#include "KavSql.h"

#include <QHash>
#include <QMutex>
#include <QSqlQuery>
#include <QVariantList>
#include <algorithm>
#include <cstdlib>

namespace StokAramaIndeksi {

namespace {

// An FTS phrase: the text taken literally, its quotes doubled.
QString ifade(const QString &metin)
{
    QString m = metin;
    m.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + m + QLatin1Char('"');
}

// A three-letter piece of the searched text as the index holds it, where it first starts,
// and how often rows hold it.
struct Parca
{
    QString metin;
    int yer = 0;
    double siklik = 0;
};

QList<Parca> ucluParcalar(const QList<uint> &harfler)
{
    QList<Parca> l;
    QSet<QString> gorulen;
    for (qsizetype i = 0; i + 3 <= harfler.size(); ++i) {
        const QString p = QString::fromUcs4(reinterpret_cast<const char32_t *>(harfler.constData()) + i, 3);
        if (!gorulen.contains(p)) {
            gorulen.insert(p);
            l.append(Parca { p, int(i), 0 });
        }
    }
    return l;
}

// The index's columns in their order, read once per index: asking costs as much as a
// short search. The indexes are made with fixed columns.
QStringList indeksSutunlari(const QSqlDatabase &db, const QString &tablo)
{
    static QMutex kilit;
    static QHash<QString, QStringList> bilinen;
    const QMutexLocker k(&kilit);
    if (const auto it = bilinen.constFind(tablo); it != bilinen.cend())
        return *it;
    QStringList l;
    QSqlQuery q = KavSql::calistir(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), { tablo });
    while (q.next())
        l << q.value(0).toString();
    if (!l.isEmpty())
        bilinen.insert(tablo, l);
    return l;
}

// How many first hits of a piece are read to guess how often rows hold it.
constexpr int yoklamaBoyu = 64;
// A piece held by more rows than this share costs a long read in a phrase and narrows little.
constexpr double yayginSiklik = 0.3;
// A run's end piece held by more than this many times the rows of its rarest piece, and the
// fewest pieces a run keeps.
constexpr double uctakiKat = 4;
constexpr qsizetype kisaKosu = 3;
// A text of at most this many pieces, the rarest held by at least this share of rows.
constexpr int kisaMetin = 6;
constexpr double sikSiklik = 0.02;

} // namespace

// The whole text as one phrase reads every piece's list of rows, and a piece such as
// "869" of the barcodes is in nearly every row. The rows are asked for with a few rare
// pieces first; when they are few, those whose indexed text holds the whole text are
// kept, so the keys are those the phrase gives.
Sonuc ara(const QSqlDatabase &db, const QString &tablo, const QStringList &sutunlar, const QString &metin,
    bool birimler, int sinir, QSet<qint64> &adaylar)
{
    const QString filtre = QLatin1Char('{') + sutunlar.join(QLatin1Char(' ')) + QStringLiteral("} : ");
    const QString sorgu = QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ?").arg(tablo);
    const QStringList tumSutunlar = indeksSutunlari(db, tablo);
    // tam: every row the expression gives holds the text
    const auto topla = [&](const QString &eslesme, bool tam) {
        QVariantList idler;
        {
            QSqlQuery q
                = KavSql::calistir(db, sorgu + QStringLiteral(" LIMIT ?"), { QString(filtre + eslesme), sinir + 1 });
            while (q.next())
                idler.append(q.value(0));
        }
        if (idler.size() > sinir)
            return tam ? Sonuc::Cok : Sonuc::Genis;
        if (!tam && !idler.isEmpty()) {
            // The hits' texts are read by key from the index's own table of texts (columns c0,
            // c1, ... in the index's order): asking the index again with the check would read
            // its lists of rows once more, and a lookup by key through the index costs twice
            // a plain read.
            QStringList icerir;
            QVariantList d { QString::fromUtf8(KavJson::yaz(idler)) };
            for (const QString &s : sutunlar) {
                icerir << QStringLiteral("instr(T.c%1, ?) > 0").arg(tumSutunlar.indexOf(s));
                d << metin;
            }
            QSqlQuery q = KavSql::calistir(db,
                QStringLiteral("SELECT T.id FROM json_each(?) J CROSS JOIN %1_content T ON T.id = J.value WHERE ")
                        .arg(tablo)
                    + icerir.join(QStringLiteral(" OR ")),
                d);
            idler.clear();
            while (q.next())
                idler.append(q.value(0));
        }
        if (idler.isEmpty())
            return Sonuc::Tamam;
        QSet<qint64> bulunan = adaylar;
        if (birimler) {
            QSqlQuery b = KavSql::calistir(db,
                QStringLiteral("SELECT I.PK_ID FROM M_ITEM_UNIT U JOIN M_ITEMS I ON I.LOGICALREF = U.ITEMREF "
                               "WHERE U.PK_ID IN (SELECT value FROM json_each(?))"),
                { QString::fromUtf8(KavJson::yaz(idler)) });
            while (b.next())
                bulunan.insert(b.value(0).toLongLong());
        } else {
            for (const QVariant &v : std::as_const(idler))
                bulunan.insert(v.toLongLong());
        }
        if (bulunan.size() > sinir)
            return Sonuc::Cok;
        adaylar = std::move(bulunan);
        return Sonuc::Tamam;
    };
    const QList<uint> harfler = metin.toUcs4();
    const auto dilim = [&](qsizetype bas, qsizetype n) {
        return QString::fromUcs4(reinterpret_cast<const char32_t *>(harfler.constData()) + bas, n);
    };
    // How often a piece is held, from the span of keys its first hits cover.
    QSqlQuery yoklama = KavSql::hazirla(db,
        QStringLiteral("SELECT count(*), min(rowid), max(rowid) FROM (SELECT rowid FROM %1 WHERE %1 MATCH ? "
                       "LIMIT %2)")
            .arg(tablo)
            .arg(yoklamaBoyu));
    QList<Parca> parcalar = ucluParcalar(harfler);
    QHash<QString, double> siklik;
    for (Parca &p : parcalar) {
        KavSql::bagla(yoklama, 0, QString(filtre + ifade(p.metin)));
        KavSql::calistir(yoklama);
        yoklama.next();
        const qint64 n = yoklama.value(0).toLongLong();
        if (n == 0)
            return Sonuc::Tamam; // no row holds this piece, so none holds the text
        p.siklik = n < yoklamaBoyu
            ? n * 1e-9
            : double(n) / double(yoklama.value(2).toLongLong() - yoklama.value(1).toLongLong() + 1);
        siklik.insert(p.metin, p.siklik);
    }
    yoklama = QSqlQuery();
    std::stable_sort(
        parcalar.begin(), parcalar.end(), [](const Parca &a, const Parca &b) { return a.siklik < b.siklik; });
    const auto ve = [](const QStringList &l) {
        return l.size() == 1 ? l.first() : QLatin1Char('(') + l.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    };

    // A text with pieces nearly every row holds: first the runs of the text between them,
    // each as a phrase, which read little and narrow much. A run's end piece held by many
    // more rows than its rarest piece is left out, down to a run of five letters, which is
    // rare by itself: its list costs more to read than it narrows (the "690" of "8690000"
    // among barcodes that all begin with 869). A shorter run narrows too little without it.
    const auto parcaSikligi = [&](qsizetype i) { return siklik.value(dilim(i, 3)); };
    QList<std::pair<qsizetype, qsizetype>> kosular; // first and last piece of each run
    qsizetype bas = -1;
    for (qsizetype i = 0; i + 3 <= harfler.size() + 1; ++i) {
        const bool yaygin = i + 3 > harfler.size() || parcaSikligi(i) > yayginSiklik;
        if (!yaygin && bas < 0)
            bas = i;
        if (yaygin && bas >= 0) {
            kosular.append({ bas, i - 1 });
            bas = -1;
        }
    }
    const bool butunMetin
        = kosular.size() == 1 && kosular.first() == std::pair<qsizetype, qsizetype>(0, harfler.size() - 3);
    if (!kosular.isEmpty() && !butunMetin) {
        QStringList ifadeler;
        for (auto [ilk, son] : std::as_const(kosular)) {
            double enSeyrek = parcaSikligi(ilk);
            for (qsizetype i = ilk + 1; i <= son; ++i)
                enSeyrek = std::min(enSeyrek, parcaSikligi(i));
            while (son - ilk + 1 > kisaKosu && parcaSikligi(ilk) > uctakiKat * enSeyrek)
                ++ilk;
            while (son - ilk + 1 > kisaKosu && parcaSikligi(son) > uctakiKat * enSeyrek)
                --son;
            ifadeler << ifade(dilim(ilk, son - ilk + 3));
        }
        if (const Sonuc s = topla(ve(ifadeler), false); s != Sonuc::Genis)
            return s;
    }

    // A short text whose every piece many rows hold is itself held by many, most likely: its
    // phrase knows that after a short read, where the rare pieces would be read in vain first.
    const bool kisaVeSik = parcalar.size() <= kisaMetin && parcalar.first().siklik >= sikSiklik
        && parcalar.last().siklik <= yayginSiklik;
    if (!kisaVeSik) {
        // The rarest piece and up to two more rare ones, apart from it where they can be.
        QList<Parca> secilen { parcalar.first() };
        for (qsizetype i = 1; i < parcalar.size() && secilen.size() < 3; ++i) {
            const Parca &p = parcalar.at(i);
            if (p.siklik > yayginSiklik)
                break;
            if (std::all_of(
                    secilen.cbegin(), secilen.cend(), [&](const Parca &s) { return std::abs(s.yer - p.yer) >= 3; }))
                secilen.append(p);
        }
        if (secilen.size() == 1 && parcalar.size() > 1 && parcalar.at(1).siklik <= yayginSiklik)
            secilen.append(parcalar.at(1));
        QStringList seyrekler;
        for (const Parca &p : std::as_const(secilen))
            seyrekler << ifade(p.metin);
        if (const Sonuc s = topla(ve(seyrekler), harfler.size() == 3); s != Sonuc::Genis)
            return s;
    }

    // last the whole text
    return topla(ifade(metin), true);
}

} // namespace StokAramaIndeksi
