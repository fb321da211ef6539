/*
 * Checks how threads share one database file. A worker opens IsParcacigiBaglantisi and then uses
 * the same repositories as the main thread through a connection of its own. Units of work are
 * VeritabaniIslemi objects, kept by commit and undone when they go out of scope without it.
 * Workers put errors into a text that the main thread compares after join, because an exception
 * leaving a thread function would end the program.
 */
#include "BaseRepository.h"
#include "KavHata.h"
#include "KavSql.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"
#include "VeritabaniBaglantisi.h"

#include <QSqlQuery>
#include <QTest>
#include <atomic>
#include <thread>

namespace {
// Runs on the connection of the calling thread; without a row the result is an invalid QVariant.
QVariant tek(const QString &sql)
{
    QSqlQuery q = KavSql::calistir(veritabani(), sql);
    return q.next() ? q.value(0) : QVariant();
}

int satirSayisi()
{
    return tek(QStringLiteral("select count(*) from M_ARASATIS")).toInt();
}
} // namespace

// A worker writes beside the screens on a connection of its own; writers wait for each
// other, never fail on a busy file.
class VeritabaniBaglantisiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dosyaWalKipinde()
    {
        TestOrtami ortam;
        // Write-ahead logging lets readers go on while one connection writes; the busy timeout
        // makes a second writer wait instead of failing at once. The tests below rest on both.
        QCOMPARE(tek(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(tek(QStringLiteral("PRAGMA busy_timeout")).toInt(), VeritabaniBaglantisi::mesgulBeklemeMs);
        QVERIFY(VeritabaniBaglantisi::walAcik());
    }

    // A thread without a connection of its own gets none: the main one is the opener's.
    void kendiBaglantisiOlmayanIsParcacigi()
    {
        TestOrtami ortam;
        QString hata;
        std::thread is([&hata] {
            try {
                BaseRepository(QStringLiteral("M_ARASATIS")).getAll();
            } catch (const VeritabaniHatasi &e) {
                hata = e.mesaj();
            }
        });
        is.join();
        // The repository throws instead of falling back to the main connection, which Qt allows
        // only in the thread that opened it.
        QCOMPARE(hata, QStringLiteral("Veritabanı açık değil"));
    }

    void isParcacigiAyniDosyayiGorur()
    {
        TestOrtami ortam;
        BaseRepository(QStringLiteral("M_ARASATIS")).insertOrUpdate({ { QStringLiteral("CARI_ID"), 1 } });
        // -1 shows that the worker never got as far as reading, unlike 0 for an empty table.
        int gorulen = -1;
        QString hata;
        std::thread is([&] {
            try {
                // Has to come before the first repository call of the thread and live as long as
                // the thread uses the database.
                IsParcacigiBaglantisi baglanti;
                gorulen = BaseRepository(QStringLiteral("M_ARASATIS")).getAll().size();
                BaseRepository(QStringLiteral("M_ARASATIS")).insertOrUpdate({ { QStringLiteral("CARI_ID"), 2 } });
                // the search functions are on its connection too
                QSqlQuery q = KavSql::calistir(veritabani(), QStringLiteral("select TR_KATLA('İ')"));
                if (!q.next() || q.value(0).toString() != QStringLiteral("i"))
                    hata = QStringLiteral("katlama yok");
            } catch (const KavHata &e) {
                hata = e.mesaj();
            }
        });
        is.join();
        QCOMPARE(hata, QString());
        // The worker saw the one row the main thread had written; afterwards the main thread sees
        // the worker's row too.
        QCOMPARE(gorulen, 1);
        QCOMPARE(satirSayisi(), 2);
    }

    // The worker's units of work wait for the one the main thread holds, nest on their own
    // connection, and go through once it ends; the main thread reads meanwhile.
    void yazanlarBirbiriniBekler()
    {
        TestOrtami ortam;
        const BaseRepository depo(QStringLiteral("M_ARASATIS"));
        std::atomic<bool> bitti { false };
        QString hata;
        std::thread is;
        {
            // Opened, and written in, before the worker starts, so the worker is certain to meet a
            // unit already under way. The block ends the unit before join; joining inside it would
            // leave the worker waiting for a commit that could not come.
            VeritabaniIslemi islem(veritabani());
            depo.insertOrUpdate({ { QStringLiteral("CARI_ID"), 1 } });
            is = std::thread([&] {
                try {
                    IsParcacigiBaglantisi baglanti;
                    const BaseRepository kendi(QStringLiteral("M_ARASATIS"));
                    VeritabaniIslemi dis(veritabani());
                    kendi.insertOrUpdate({ { QStringLiteral("CARI_ID"), 2 } });
                    {
                        // A nested commit is final only once the outer unit commits.
                        VeritabaniIslemi ic(veritabani());
                        kendi.insertOrUpdate({ { QStringLiteral("CARI_ID"), 3 } });
                        ic.commit();
                    }
                    {
                        // Left without commit, so row 4 is undone, while rows 2 and 3 of the outer
                        // unit remain.
                        VeritabaniIslemi geriAlinan(veritabani());
                        kendi.insertOrUpdate({ { QStringLiteral("CARI_ID"), 4 } });
                    }
                    dis.commit();
                } catch (const KavHata &e) {
                    hata = e.mesaj();
                }
                bitti = true;
            });
            // Gives the worker time to reach its wait. It must stay shorter than the busy timeout,
            // or the worker would give up with an error.
            QTest::qWait(300);
            QVERIFY(!bitti);
            islem.commit();
        }
        is.join();
        QCOMPARE(hata, QString());
        QVERIFY(bitti);
        // The inner select sorts the rows before they are joined. 4 is missing because its unit
        // was rolled back.
        QCOMPARE(tek(QStringLiteral("select group_concat(CARI_ID) from (select CARI_ID from M_ARASATIS order by CARI_ID)"))
                     .toString(),
            QStringLiteral("1,2,3"));
    }

    // A statement outside a unit of work waits for the worker's unit too.
    void tekYazmaBekler()
    {
        TestOrtami ortam;
        // Two signals in opposite directions: basladi tells the main thread that the worker has
        // written, bitir lets the worker commit.
        std::atomic<bool> basladi { false };
        std::atomic<bool> bitir { false };
        QString hata;
        std::thread is([&] {
            try {
                IsParcacigiBaglantisi baglanti;
                VeritabaniIslemi islem(veritabani());
                BaseRepository(QStringLiteral("M_ARASATIS")).insertOrUpdate({ { QStringLiteral("CARI_ID"), 1 } });
                basladi = true;
                while (!bitir)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                islem.commit();
            } catch (const KavHata &e) {
                hata = e.mesaj();
                // Also set on failure, or the main thread would loop forever below.
                basladi = true;
            }
        });
        while (!basladi)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // readers do not wait, and see the state before the worker's unit
        QCOMPARE(satirSayisi(), 0);
        // The main thread is about to block in its own insert and cannot release the worker
        // itself, so a third thread does it after 200 ms.
        std::thread birakan([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            bitir = true;
        });
        BaseRepository(QStringLiteral("M_ARASATIS")).insertOrUpdate({ { QStringLiteral("CARI_ID"), 2 } });
        // The insert can only return after the worker's commit, which needs this flag; a false
        // here would mean the insert did not wait.
        QVERIFY(bitir);
        birakan.join();
        is.join();
        QCOMPARE(hata, QString());
        QCOMPARE(satirSayisi(), 2);
    }
};

KAV_TEST(VeritabaniBaglantisiTest)
#include "tst_VeritabaniBaglantisiTest.moc"
