/*
 * Collects rows in a temp table and then writes them to the table of the same name in the main
 * database, slice by slice. Staged rows are numbered as they come and grouped into parts, runs of
 * one kind with the same columns, so that one statement serves a whole part. The parts are walked
 * twice: the first pass updates rows by LOGICALREF, the second inserts the new ones whose key was
 * not held before. Set up beforehand, an undo store lets slices already written be taken back. A
 * small guard also keeps a transaction open over a scope, unless one is open already.
 */
#include "AraTablo.h"

#include "BaseRepository.h"
#include "KavHata.h"
#include "KavSql.h"
#include "KavSqlOkuyucu.h"
#include "Static.h"

#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <sqlite3.h>

namespace {

QString tirnakli(const QString &ad)
{
    return QLatin1Char('"') + ad + QLatin1Char('"');
}

// SQLite turns autocommit off while a transaction is open, so 0 means one is. A connection without
// an SQLite handle counts as having none.
bool islemAcik(const QSqlDatabase &db)
{
    sqlite3 *sq = kavSqliteTutamagi(db);
    return sq && sqlite3_get_autocommit(sq) == 0;
}

// As KavSql reports a failed statement: a full disk in words, anything else with its text.
[[noreturn]] void sqliteHatasi(int kod, const QString &mesaj, const char *komut)
{
    // An extended code carries its primary code in the low byte, so the mask catches every variant
    // of a full disk.
    if ((kod & 0xff) == SQLITE_FULL)
        throw VeritabaniHatasi(Static::getLangData(QStringLiteral("Disk dolu: kayıt yapılamadı. Yer açıp yeniden deneyin.")));
    throw VeritabaniHatasi(QStringLiteral("%1 [%2]").arg(mesaj, QString::fromUtf8(komut).left(300)));
}

} // namespace

// The temp names depend on the table's name alone and a leftover table is dropped here, so on one
// connection only one of these may live per table: a second would drop the rows the first has
// staged.
AraTablo::AraTablo(const BaseRepository &depo)
    : m_db(veritabani())
    , m_tablo(depo.tabloAdi())
    , m_ara(QStringLiteral("temp.ARA_") + depo.tabloAdi())
    , m_tutulan(QStringLiteral("temp.ARA_TUTULAN_") + depo.tabloAdi())
    , m_kolonlar(depo.getTableColumns())
{
    m_sq = kavSqliteTutamagi(m_db);
    if (!m_sq)
        throw VeritabaniHatasi(QStringLiteral("Veritabanı bağlantısı SQLite değil"));
    if (m_kolonlar.isEmpty())
        throw VeritabaniHatasi(QStringLiteral("%1 tablosu yok").arg(m_tablo));
    for (int i = 0; i < m_kolonlar.size(); ++i)
        m_kolonIndeksi.insert(m_kolonlar.at(i), i);
    // Columns without a type keep every value as it was bound: the table's own columns
    // convert it when the rows are written, as they would have when bound there.
    QStringList kolonlar { QStringLiteral("_SIRA_ INTEGER PRIMARY KEY"), QStringLiteral("_YENI_"),
        QStringLiteral("_ANAHTAR_") };
    for (const QString &k : std::as_const(m_kolonlar))
        kolonlar << tirnakli(k);
    KavSql::geciciCalistir(m_db, QStringLiteral("DROP TABLE IF EXISTS ") + m_ara);
    KavSql::geciciCalistir(
        m_db, QStringLiteral("CREATE TABLE ") + m_ara + QStringLiteral(" (") + kolonlar.join(QLatin1Char(',')) + QLatin1Char(')'));
}

// Statements go before the tables they read, since SQLite refuses to drop a table that a running
// statement still uses. The drops use plain exec, whose failure is a return value, because a
// destructor must not throw.
AraTablo::~AraTablo()
{
    m_dilim.reset();
    m_eskiyiSakla.reset();
    m_eklemeler.clear();
    QSqlQuery q(m_db);
    if (!m_eski.isEmpty())
        q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + m_eski);
    q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + m_ara);
    q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + m_tutulan);
}

// A failed prepare leaves a null statement, and finalizing null does nothing.
AraTablo::Ekleme::~Ekleme()
{
    sqlite3_finalize(komut);
}

// Keeps one prepared INSERT per column list, keyed by the raw bytes of the indexes: {2,5} and
// {2,5,7} get a statement each. A row map iterates in key order, so rows with the same keys always
// find the same one. The cache owns the statement; callers only reset it.
sqlite3_stmt *AraTablo::ekleme(const std::vector<int> &kolonlar)
{
    const QByteArray imza(reinterpret_cast<const char *>(kolonlar.data()), qsizetype(kolonlar.size() * sizeof(int)));
    auto it = m_eklemeler.find(imza);
    if (it == m_eklemeler.end()) {
        QStringList adlar { QStringLiteral("_SIRA_"), QStringLiteral("_YENI_"), QStringLiteral("_ANAHTAR_") };
        QStringList yerler { QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?") };
        for (int k : kolonlar) {
            adlar << tirnakli(m_kolonlar.at(k));
            yerler << QStringLiteral("?");
        }
        const QString sql = QStringLiteral("INSERT INTO ") + m_ara + QStringLiteral(" (") + adlar.join(QLatin1Char(','))
            + QStringLiteral(") VALUES (") + yerler.join(QLatin1Char(',')) + QLatin1Char(')');
        auto e = std::make_shared<Ekleme>();
        const QByteArray metin = sql.toUtf8();
        // Throws before the entry is put in the cache, so a statement that failed to prepare is
        // never found later.
        if (sqlite3_prepare_v2(m_sq, metin.constData(), int(metin.size()), &e->komut, nullptr) != SQLITE_OK)
            sqliteHatasi(sqlite3_extended_errcode(m_sq), QString::fromUtf8(sqlite3_errmsg(m_sq)), metin.constData());
        it = m_eklemeler.insert(imza, std::move(e));
    }
    return it.value()->komut;
}

// Stages rows under rising _SIRA_ numbers and extends or opens the part they belong to; the main
// table is not touched. A row lacking LOGICALREF is staged with key 0.
void AraTablo::ekle(const QList<QVariantMap> &satirlar, bool yeni)
{
    const QString anahtarAdi = QStringLiteral("LOGICALREF");
    std::vector<int> kolonlar;
    std::vector<const QVariant *> degerler;
    for (const QVariantMap &satir : satirlar) {
        kolonlar.clear();
        degerler.clear();
        size_t sira = 0;
        for (auto it = satir.cbegin(); it != satir.cend(); ++it, ++sira) {
            // Rows of one answer share their keys' texts: a key at the place of the last
            // row's key there is the same column.
            const QString &anahtar = it.key();
            int k;
            // Comparing addresses is enough, and cheaper than hashing: the stored QString shares
            // the text's buffer and keeps it alive, so the address cannot be reused for another
            // key. Names that are no column are remembered too, as -1.
            if (sira < m_konumlar.size() && m_konumlar[sira].first.constData() == anahtar.constData()
                && m_konumlar[sira].first.size() == anahtar.size()) {
                k = m_konumlar[sira].second;
            } else {
                k = m_kolonIndeksi.value(anahtar, -1);
                if (sira < m_konumlar.size())
                    m_konumlar[sira] = { anahtar, k };
                else if (m_konumlar.size() < 4096)
                    m_konumlar.emplace_back(anahtar, k);
            }
            if (k < 0)
                continue;
            kolonlar.push_back(k);
            degerler.push_back(&it.value());
        }
        const qint64 anahtar = satir.value(anahtarAdi).toLongLong();
        sqlite3_stmt *q = ekleme(kolonlar);
        const qint64 no = ++m_sira;
        int rc = sqlite3_bind_int64(q, 1, no);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_int(q, 2, yeni ? 1 : 0);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_int64(q, 3, anahtar);
        // Parameters 1 to 3 are the number, the kind and the key, so the columns {2,5} bind at 4
        // and 5.
        int konum = 4;
        for (auto v = degerler.cbegin(); rc == SQLITE_OK && v != degerler.cend(); ++v)
            rc = kavSqliteBagla(q, konum++, **v, true);
        if (rc == SQLITE_OK && sqlite3_step(q) != SQLITE_DONE)
            rc = SQLITE_ERROR;
        if (rc != SQLITE_OK) {
            // read before the reset
            const int kod = sqlite3_extended_errcode(m_sq);
            const QString mesaj = QString::fromUtf8(sqlite3_errmsg(m_sq));
            sqlite3_reset(q);
            sqlite3_clear_bindings(q);
            sqliteHatasi(kod, mesaj, sqlite3_sql(q));
        }
        sqlite3_reset(q);
        // the texts were bound in place: no binding may outlive the row it points into
        sqlite3_clear_bindings(q);

        // A part is an unbroken _SIRA_ range. Rows 1-3 changed, 4 new and 5-6 changed, all with
        // the same columns, make the parts 1-3, 4-4 and 5-6. Keys are tracked for the last part
        // only, as a repeat in a later part is simply written later.
        if (m_parcalar.empty() || m_parcalar.back().yeni != yeni || m_parcalar.back().kolonlar != kolonlar) {
            m_parcalar.push_back({ no, no, yeni, kolonlar });
            m_parcaAnahtarlari.clear();
        }
        Parca &p = m_parcalar.back();
        p.son = no;
        if (!yeni && !p.anahtarTekrar) {
            // A set that did not grow already held the key. Once a repeat is known, tracking stops
            // for this part.
            const qsizetype once = m_parcaAnahtarlari.size();
            m_parcaAnahtarlari.insert(anahtar);
            p.anahtarTekrar = m_parcaAnahtarlari.size() == once;
        }
    }
}

// With no limit each slice is a whole part.
void AraTablo::uygula()
{
    while (!bitti())
        dilimYaz(std::numeric_limits<qint64>::max());
}

// Notes which keys of the new rows the table already holds; those rows are then skipped. It runs
// once, before the first insert: taken again later, it would count keys that earlier slices had
// just inserted.
void AraTablo::tutulanlariBelirle()
{
    m_tutulanHazir = true;
    bool yeniVar = false;
    for (const Parca &p : m_parcalar)
        yeniVar = yeniVar || p.yeni;
    if (!yeniVar)
        return;
    // a key that came twice among the new rows is written twice, as row by row
    KavSql::geciciCalistir(m_db, QStringLiteral("DROP TABLE IF EXISTS ") + m_tutulan);
    // keyed, so that each slice's look-up uses it rather than build it again
    KavSql::geciciCalistir(m_db, QStringLiteral("CREATE TABLE ") + m_tutulan + QStringLiteral(" (K INTEGER PRIMARY KEY)"));
    KavSql::geciciCalistir(m_db,
        QStringLiteral("INSERT OR IGNORE INTO %1 (K) SELECT LOGICALREF FROM main.%2 WHERE LOGICALREF IN "
                       "(SELECT _ANAHTAR_ FROM %3 WHERE _YENI_ = 1)")
            .arg(m_tutulan, m_tablo, m_ara));
}

// An empty table gives a null maximum, which reads as 0.
qint64 AraTablo::enBuyukRowid() const
{
    QSqlQuery q = KavSql::calistir(m_db, QStringLiteral("select max(rowid) from main.") + m_tablo);
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Naming the store is what makes dilimYaz keep undo data, so this must run before the first slice
// that may have to be taken back.
void AraTablo::geriAlmayiKur()
{
    m_eski = QStringLiteral("temp.ARA_ESKI_") + m_tablo;
    QStringList kolonlar { QStringLiteral("_R_ INTEGER PRIMARY KEY") };
    QStringList adlar;
    for (const QString &k : std::as_const(m_kolonlar)) {
        kolonlar << tirnakli(k);
        adlar << tirnakli(k);
    }
    KavSql::geciciCalistir(m_db, QStringLiteral("DROP TABLE IF EXISTS ") + m_eski);
    KavSql::geciciCalistir(
        m_db, QStringLiteral("CREATE TABLE ") + m_eski + QStringLiteral(" (") + kolonlar.join(QLatin1Char(',')) + QLatin1Char(')'));
    // a row written over twice keeps the values it had before the first
    m_eskiyiSakla = std::make_unique<QSqlQuery>(KavSql::hazirla(m_db,
        QStringLiteral("INSERT OR IGNORE INTO %1 (_R_,%2) SELECT rowid,%2 FROM main.%3 WHERE LOGICALREF IN "
                       "(SELECT LOGICALREF FROM %4 WHERE _SIRA_ BETWEEN ? AND ?)")
            .arg(m_eski, adlar.join(QLatin1Char(',')), m_tablo, m_ara)));
}

// Takes back written slices, even ones already committed. Inserted rows go first, so that a unique
// value one of them took cannot block an old value's return. A range of 40 and 45 removes rowids
// 41 to 45. The write position is not moved back.
void AraTablo::geriAl()
{
    if (m_eski.isEmpty())
        return;
    const QString hedef = QStringLiteral("main.") + m_tablo;
    for (const auto &[once, son] : m_eklenenler)
        KavSql::calistir(m_db, QStringLiteral("DELETE FROM %1 WHERE rowid > %2 AND rowid <= %3").arg(hedef).arg(once).arg(son));
    m_eklenenler.clear();
    QStringList atamalar;
    for (const QString &k : std::as_const(m_kolonlar))
        atamalar << tirnakli(k) + QStringLiteral(" = e.") + tirnakli(k);
    KavSql::calistir(m_db, QStringLiteral("UPDATE ") + hedef + QStringLiteral(" AS h SET ") + atamalar.join(QLatin1Char(','))
            + QStringLiteral(" FROM ") + m_eski + QStringLiteral(" AS e WHERE h.rowid = e._R_"));
    KavSql::geciciCalistir(m_db, QStringLiteral("DELETE FROM ") + m_eski);
}

// Counts staged rows still ahead in both passes, including new ones that will be skipped as held.
// With changed rows 1-10, new rows 11-15 and position 5 in the first part, 6 + 5 = 11 remain.
qint64 AraTablo::kalan() const
{
    const size_t adet = m_parcalar.size();
    qint64 n = 0;
    for (size_t i = m_parca; i < adet * 2; ++i) {
        const Parca &p = m_parcalar[i % adet];
        if (p.yeni != (i >= adet) || (i < adet && p.kolonlar.empty()))
            continue;
        n += p.son - (i == m_parca ? std::max(p.ilk, m_konum) : p.ilk) + 1;
    }
    return n;
}

// Writes the next slice, which never crosses a part, and returns how many staged rows it covered,
// not how many the table gained; 0 means nothing was left. enFazla must be at least 1.
qint64 AraTablo::dilimYaz(qint64 enFazla)
{
    // m_parca counts through both passes: with 3 parts, 4 is part 1 in the insert pass. Staging a
    // further part during that pass would make the same 4 mean part 0.
    const size_t adet = m_parcalar.size();
    while (!bitti()) {
        const bool yeniler = m_parca >= adet;
        const Parca &p = m_parcalar[m_parca % adet];
        // Changed rows first: no new row is written yet, so they meet only the rows held before.
        if (p.yeni != yeniler || (!yeniler && p.kolonlar.empty())) {
            ++m_parca;
            m_konum = 0;
            continue;
        }
        if (yeniler && !m_tutulanHazir)
            tutulanlariBelirle();
        if (!m_dilim || m_dilimParcasi != m_parca) {
            m_dilim.reset();
            m_dilim = std::make_unique<QSqlQuery>(KavSql::hazirla(m_db, dilimMetni(p)));
            m_dilimParcasi = m_parca;
        }
        const qint64 ilk = std::max(p.ilk, m_konum);
        // Compares before adding, so the largest qint64 cannot overflow. A part 1-2500 with a
        // limit of 1000 gives 1-1000, 1001-2000 and 2001-2500.
        const qint64 son = enFazla >= p.son - ilk + 1 ? p.son : ilk + enFazla - 1;
        qint64 sonRowid = 0;
        // Old values must be copied before the UPDATE overwrites them; for inserts the highest
        // rowid beforehand is enough.
        if (!m_eski.isEmpty() && !yeniler) {
            m_eskiyiSakla->bindValue(0, ilk);
            m_eskiyiSakla->bindValue(1, son);
            KavSql::geciciCalistir(*m_eskiyiSakla);
            m_eskiyiSakla->finish();
        } else if (!m_eski.isEmpty()) {
            sonRowid = enBuyukRowid();
        }
        m_dilim->bindValue(0, ilk);
        m_dilim->bindValue(1, son);
        KavSql::calistir(*m_dilim);
        m_dilim->finish();
        // the slice holds the writer lock: the rows it inserted are the rowids past the last
        if (!m_eski.isEmpty() && yeniler) {
            const qint64 yeniSon = enBuyukRowid();
            if (yeniSon > sonRowid)
                m_eklenenler.emplace_back(sonRowid, yeniSon);
        }
        if (son == p.son) {
            ++m_parca;
            // 0 lies below every _SIRA_, so the next part starts at its own first row.
            m_konum = 0;
        } else {
            m_konum = son + 1;
        }
        return son - ilk + 1;
    }
    return 0;
}

QString AraTablo::dilimMetni(const Parca &p) const
{
    const QString hedef = QStringLiteral("main.") + m_tablo;
    const QString aralik = QStringLiteral("_SIRA_ BETWEEN ? AND ?");
    QStringList adlar;
    for (int k : p.kolonlar)
        adlar << tirnakli(m_kolonlar.at(k));
    if (!p.yeni) {
        QStringList atamalar;
        // UPDATE FROM picks an arbitrary row when several match one target, hence the reduction to
        // the highest _SIRA_ per key: of rows 7 and 9 with one key, only 9 is joined. Parts
        // without repeats skip the grouping.
        for (const QString &ad : std::as_const(adlar))
            atamalar << ad + QStringLiteral(" = s.") + ad;
        // of a key that came twice in the part the last row counts; a slice ends with the
        // last row of its keys in it, and a later slice writes over it
        const QString kaynak = p.anahtarTekrar
            ? QStringLiteral(
                  "(SELECT * FROM %1 WHERE _SIRA_ IN (SELECT max(_SIRA_) FROM %1 WHERE %2 GROUP BY LOGICALREF))")
                  .arg(m_ara, aralik)
            : QStringLiteral("(SELECT * FROM %1 WHERE %2)").arg(m_ara, aralik);
        return QStringLiteral("UPDATE ") + hedef + QStringLiteral(" AS hedef SET ") + atamalar.join(QLatin1Char(','))
            + QStringLiteral(" FROM ") + kaynak + QStringLiteral(" AS s WHERE hedef.LOGICALREF = s.LOGICALREF");
    }
    // a row that brings no column is a row of defaults
    const QString hedefKolonlar = adlar.isEmpty() ? QStringLiteral("rowid") : adlar.join(QLatin1Char(','));
    const QString degerler = adlar.isEmpty() ? QStringLiteral("NULL") : adlar.join(QLatin1Char(','));
    // K is a primary key and so never null; a null in the list would make NOT IN reject every row.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5 AND _ANAHTAR_ NOT IN (SELECT K FROM %6) "
                          "ORDER BY _SIRA_")
        .arg(hedef, hedefKolonlar, degerler, m_ara, aralik, m_tutulan);
}

// SQLite does not nest BEGIN, so inside an open transaction this object stays passive and the
// outer one decides the outcome.
GeciciIslem::GeciciIslem(const QSqlDatabase &db)
    : m_db(db)
{
    if (islemAcik(m_db))
        return;
    KavSql::geciciCalistir(m_db, QStringLiteral("BEGIN"));
    m_acik = true;
}

// Leaving the scope without bitir, as on an exception, rolls back.
GeciciIslem::~GeciciIslem()
{
    if (!m_acik)
        return;
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("ROLLBACK"));
}

void GeciciIslem::bitir()
{
    if (!m_acik)
        return;
    KavSql::geciciCalistir(m_db, QStringLiteral("COMMIT"));
    // Cleared only after COMMIT succeeded: if that throws, the destructor still rolls back.
    m_acik = false;
}
