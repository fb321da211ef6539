// Bulk insert of 100,000 rows of a 240-column table: the repository's bulkInsert against
// the floor, one bare prepared statement in one transaction over the same rows.
#include "BaseRepository.h"
#include "BenchOrtak.h"
#include "DosyaKonumlari.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "Static.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {
// Starting values only: main overwrites both counts from the arguments before kolonlar and the
// loop read them.
int kolonSayisi = 240;
int satirSayisi = 100000;
constexpr int parca = 5000; // rows handed over per call, as a paged download would

// Padding to three digits keeps the names' text order equal to the column order, which the bare
// insert in main depends on: unpadded, K10 would sort before K2. It holds up to 1,000 columns.
QStringList kolonlar()
{
    QStringList l;
    for (int i = 0; i < kolonSayisi; ++i)
        l << QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0'));
    return l;
}

// Column types repeat as integer, double, text by position, the same cycle satirlar fills its
// values by; change one and the other has to follow.
void tabloYap(const QString &ad, const QStringList &kol)
{
    QString sql = QStringLiteral("CREATE TABLE ") + ad + QStringLiteral(" (PK_ID INTEGER PRIMARY KEY ASC");
    for (int i = 0; i < kol.size(); ++i) {
        const char *tur = i % 3 == 0 ? "integer" : i % 3 == 1 ? "double" : "text";
        sql += QStringLiteral(",") + kol.at(i) + QLatin1Char(' ') + QLatin1String(tur);
    }
    KavSql::calistir(veritabani(), sql + QStringLiteral(")"));
}

// Values come from the absolute row number, so consecutive batches continue one series. Row 2 has
// 14 in K000, 1.5 in K001 and "Değer 2/2" in K002.
QList<QVariantMap> satirlar(const QStringList &kol, int bas, int adet)
{
    QList<QVariantMap> l;
    l.reserve(adet);
    for (int r = bas; r < bas + adet; ++r) {
        QVariantMap m;
        for (int i = 0; i < kol.size(); ++i) {
            if (i % 3 == 0)
                m.insert(kol.at(i), qlonglong(r * 7 + i));
            else if (i % 3 == 1)
                m.insert(kol.at(i), r * 0.25 + i);
            else
                m.insert(kol.at(i), QStringLiteral("Değer %1/%2").arg(r).arg(i));
        }
        l.append(std::move(m));
    }
    return l;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    satirSayisi = Bench::sayiArgumani(argc, argv, 1, 100000);
    kolonSayisi = Bench::sayiArgumani(argc, argv, 2, 240);
    Bench::Sonuc sonuc;
    QTemporaryDir dir;
    // The location is set before the database is created, so its file belongs to the temporary
    // directory, which is removed when main returns.
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    const QStringList kol = kolonlar();
    tabloYap(QStringLiteral("B_DEPO"), kol);
    tabloYap(QStringLiteral("B_TABAN"), kol);

    double depoMs = 0, tabanMs = 0;
    const BaseRepository depo(QStringLiteral("B_DEPO"));
    for (int bas = 0; bas < satirSayisi; bas += parca) {
        // Rows are made outside both timings, and each batch goes to both tables in turn, so the
        // two ways write the same data while the database grows.
        const QList<QVariantMap> l = satirlar(kol, bas, parca);
        depoMs += Bench::sure([&] { depo.bulkInsert(l); });
        tabanMs += Bench::sure([&] {
            QSqlDatabase &db = veritabani();
            // A transaction and a freshly prepared statement for each batch of 5,000 rows, so the
            // floor carries these costs 20 times at 100,000 rows.
            VeritabaniIslemi islem(db);
            QStringList yer;
            for (int i = 0; i < kol.size(); ++i)
                yer << QStringLiteral("?");
            QSqlQuery q = KavSql::hazirla(db, QStringLiteral("INSERT INTO B_TABAN (") + kol.join(',')
                                                  + QStringLiteral(") VALUES (") + yer.join(',') + QStringLiteral(")"));
            // The column names sort in column order, so the map's values bind as they come.
            for (const QVariantMap &m : l) {
                int i = 0;
                for (auto it = m.cbegin(); it != m.cend(); ++it)
                    q.bindValue(i++, it.value());
                KavSql::calistir(q);
            }
            // Releases the prepared statement before the commit.
            q = QSqlQuery();
            islem.commit();
        });
    }

    std::printf("rows %d x %d columns\n", satirSayisi, kolonSayisi);
    std::printf("BaseRepository::bulkInsert  %9.1f ms\n", depoMs);
    std::printf("bare prepared statement     %9.1f ms\n", tabanMs);
    // A peak for the whole process: it includes the made rows and both ways of inserting, not
    // bulkInsert alone.
    std::printf("peak memory                 %9.1f MiB\n", Bench::tepeBellekMiB());
    for (const char *t : { "B_DEPO", "B_TABAN" }) {
        QSqlQuery q = KavSql::calistir(veritabani(), QStringLiteral("select count(*), sum(K000), max(K002) from ") + QLatin1String(t));
        q.next();
        // K000 of row r is 7r, so the sum is 7 * n(n-1)/2
        sonuc.denetle(q.value(0).toInt() == satirSayisi && q.value(1).toLongLong() == 7LL * satirSayisi * (satirSayisi - 1) / 2,
            QStringLiteral("rows of %1").arg(QLatin1String(t)));
    }
    sonuc.hedef(depoMs / tabanMs <= 1.5, QStringLiteral("bulkInsert %1x the floor (<= 1.50)").arg(depoMs / tabanMs, 0, 'f', 2));
    return sonuc.cikis();
}
