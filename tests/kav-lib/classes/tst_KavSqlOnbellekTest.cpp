#include "BaseRepository.h"
#include "KavHata.h"
#include "KavSql.h"
#include "KavSqlOnbellek.h"
#include "KavSqlite.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"
#include "VeritabaniBaglantisi.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTest>
#include <sqlite3.h>
#include <thread>

namespace {
const QString okuma = QStringLiteral("select A from T where A>=? order by A");

sqlite3_stmt *deyim(KavSql::KiralikSorgu &k)
{
    const QVariant h = k->result()->handle();
    return *static_cast<sqlite3_stmt *const *>(h.constData());
}

void tabloKur()
{
    KavSql::calistir(veritabani(), QStringLiteral("create table T (A integer unique)"));
    KavSql::calistir(veritabani(), QStringLiteral("insert into T (A) values (1), (2), (3)"));
}

QList<qint64> oku(KavSql::KiralikSorgu &k)
{
    QList<qint64> l;
    while (k->next())
        l << k->value(0).toLongLong();
    return l;
}

QString hataMetni(const std::function<void()> &f)
{
    try {
        f();
    } catch (const VeritabaniHatasi &e) {
        return e.mesaj();
    }
    return QString();
}

void baglantiUyarilariniYasakla()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("still in use|Unable to close|finalize")));
}
} // namespace

// The statements the line engine runs again and again are compiled once per connection; a
// statement out of the cache answers as a freshly prepared one would.
class KavSqlOnbellekTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void verilenDeyimSifirlanipYenidenKullanilir()
    {
        TestOrtami ortam;
        tabloKur();
        sqlite3_stmt *ilk = nullptr;
        {
            KavSql::KiralikSorgu k = KavSql::onbellekliCalistir(veritabani(), okuma, { 2 });
            QVERIFY(!k.onbellektenMi());
            QVERIFY(k->next());
            ilk = deyim(k);
            // given back mid-read
        }
        // reset (no read left open on the connection) and its value unbound
        QVERIFY(!sqlite3_stmt_busy(ilk));
        char *acik = sqlite3_expanded_sql(ilk);
        QCOMPARE(QString::fromUtf8(acik), QStringLiteral("select A from T where A>=NULL order by A"));
        sqlite3_free(acik);

        KavSql::KiralikSorgu k = KavSql::onbellekliCalistir(veritabani(), okuma, { 1 });
        QVERIFY(k.onbellektenMi());
        QCOMPARE(deyim(k), ilk);
        QCOMPARE(oku(k), (QList<qint64> { 1, 2, 3 }));
    }

    // A nested caller of the same text, while the first still reads, gets a statement of its
    // own; neither disturbs the other's rows.
    void kiradakiDeyimIkinciKezVerilmez()
    {
        TestOrtami ortam;
        tabloKur();
        { KavSql::onbellekliCalistir(veritabani(), okuma, { 1 }); }
        const int bostaIken = KavSql::onbellektekiSayisi(veritabani());
        KavSql::KiralikSorgu dis = KavSql::onbellekliCalistir(veritabani(), okuma, { 1 });
        QVERIFY(dis.onbellektenMi());
        QCOMPARE(KavSql::onbellektekiSayisi(veritabani()), bostaIken - 1);
        QVERIFY(dis->next());
        QCOMPARE(dis->value(0).toLongLong(), 1);
        {
            KavSql::KiralikSorgu ic = KavSql::onbellekliCalistir(veritabani(), okuma, { 3 });
            QVERIFY(!ic.onbellektenMi());
            QVERIFY(deyim(ic) != deyim(dis));
            QCOMPARE(oku(ic), (QList<qint64> { 3 }));
            // and the repository's reads between the two
            QCOMPARE(BaseRepository(QStringLiteral("T")).getAllWithSpecificQuery(QStringLiteral("A>=?"), { 2 }).size(), 2);
        }
        QCOMPARE(oku(dis), (QList<qint64> { 2, 3 }));
    }

    // A statement whose run failed is not kept: its error would come back at the next reset.
    void basarisizDeyimSaklanmaz()
    {
        TestOrtami ortam;
        tabloKur();
        const QString ekle = QStringLiteral("insert into T (A) values (?)");
        { KavSql::onbellekliCalistir(veritabani(), ekle, { 4 }); }
        QVERIFY(!hataMetni([&] { KavSql::onbellekliCalistir(veritabani(), ekle, { 4 }); }).isEmpty());
        QCOMPARE(hataMetni([&] { KavSql::onbellekliCalistir(veritabani(), ekle, { 5 }); }), QString());
        KavSql::KiralikSorgu k = KavSql::onbellekliCalistir(veritabani(), okuma, { 4 });
        QCOMPARE(oku(k), (QList<qint64> { 4, 5 }));
    }

    // A kept statement bound again with another count of values fails as a fresh one does,
    // never with the values of its last run.
    void eksikDegerTazeDeyimGibiHataVerir()
    {
        TestOrtami ortam;
        tabloKur();
        { KavSql::onbellekliCalistir(veritabani(), okuma, { 1 }); }
        const QString taze = hataMetni([&] { KavSql::calistir(veritabani(), okuma); });
        QVERIFY(!taze.isEmpty());
        QCOMPARE(hataMetni([&] { KavSql::onbellekliCalistir(veritabani(), okuma); }), taze);
    }

    void semaDegisinceYenidenHazirlanir_data()
    {
        QTest::addColumn<bool>("baskaBaglanti");
        QTest::newRow("ayni baglanti") << false;
        QTest::newRow("baska baglanti") << true;
    }
    void semaDegisinceYenidenHazirlanir()
    {
        QFETCH(bool, baskaBaglanti);
        TestOrtami ortam;
        tabloKur();
        const QString hepsi = QStringLiteral("select * from T order by 1");
        { KavSql::onbellekliCalistir(veritabani(), hepsi); }
        QSqlDatabase baska;
        if (baskaBaglanti) {
            baska = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("onbellek_baska"));
            baska.setDatabaseName(ortam.veritabaniYolu());
            QVERIFY(baska.open());
        }
        const QSqlDatabase &degistiren = baskaBaglanti ? baska : veritabani();
        auto degistir = [&](const char *sql) { KavSql::calistir(degistiren, QString::fromUtf8(sql)); };

        degistir("alter table T add column B text default 'b'");
        {
            KavSql::KiralikSorgu k = KavSql::onbellekliCalistir(veritabani(), hepsi);
            QCOMPARE(k->record().count(), 2);
            QVERIFY(k->next());
            QCOMPARE(k->value(1).toString(), QStringLiteral("b"));
        }
        degistir("drop table T");
        degistir("create table T (X, Y, Z)");
        degistir("insert into T values (7, 8, 9)");
        {
            KavSql::KiralikSorgu k = KavSql::onbellekliCalistir(veritabani(), hepsi);
            QCOMPARE(k->record().fieldName(2), QStringLiteral("Z"));
            QVERIFY(k->next());
            QCOMPARE(k->value(2).toInt(), 9);
        }
        // gone: the failure a fresh statement gives, not a stale statement's
        degistir("drop table T");
        const QString hata = hataMetni([&] { KavSql::onbellekliCalistir(veritabani(), hepsi); });
        QVERIFY(hata.contains(QStringLiteral("no such table")));
        QCOMPARE(hataMetni([&] { KavSql::calistir(veritabani(), hepsi); }), hata);

        if (baskaBaglanti) {
            baska.close();
            baska = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("onbellek_baska"));
        }
    }

    void sinirliKalir()
    {
        TestOrtami ortam;
        for (int i = 0; i < 3 * KavSql::onbellekSiniri; ++i)
            KavSql::onbellekliCalistir(veritabani(), QStringLiteral("select %1").arg(i));
        QCOMPARE(KavSql::onbellektekiSayisi(veritabani()), KavSql::onbellekSiniri);
        // the least recently used went first
        QVERIFY(KavSql::onbellekliCalistir(veritabani(), QStringLiteral("select %1").arg(3 * KavSql::onbellekSiniri - 1))
                    .onbellektenMi());
        QVERIFY(!KavSql::onbellekliCalistir(veritabani(), QStringLiteral("select 0")).onbellektenMi());
    }

    // Closing empties the cache first: Qt neither warns of a connection in use nor finalizes
    // statements after the close, and the reopened file starts with none.
    void kapatmaOnbellegiBosaltir()
    {
        baglantiUyarilariniYasakla();
        TestOrtami ortam;
        tabloKur();
        { KavSql::onbellekliCalistir(veritabani(), okuma, { 1 }); }
        BaseRepository(QStringLiteral("T")).getAll();
        QVERIFY(KavSql::onbellektekiSayisi(veritabani()) > 0);
        KavSql::KiralikSorgu kirada = KavSql::onbellekliCalistir(veritabani(), okuma, { 1 });
        QVERIFY(kirada->next());

        KavSqlite().createAndOpenDatabase(); // same file: kept open
        QVERIFY(KavSql::onbellektekiSayisi(veritabani()) > 0);
        QSqlDatabase &db = veritabani();
        KavSql::baglantiyiKapat(db);
        QVERIFY(!db.isValid());
        QCOMPARE(KavSql::onbellektekiSayisi(), 0);
        // a lease that outlived its connection is dropped when given back
        { KavSql::KiralikSorgu biten = std::move(kirada); }

        KavSqlite().createAndOpenDatabase();
        KavSql::KiralikSorgu k = KavSql::onbellekliCalistir(veritabani(), okuma, { 2 });
        QVERIFY(!k.onbellektenMi());
        QCOMPARE(oku(k), (QList<qint64> { 2, 3 }));
    }

    // A worker's connection takes its statements with it.
    void isParcacigiBaglantisiKendiniBosaltir()
    {
        baglantiUyarilariniYasakla();
        TestOrtami ortam;
        tabloKur();
        int acikken = -1, kalan = -1;
        qsizetype okunan = -1;
        std::thread is([&] {
            {
                IsParcacigiBaglantisi b;
                okunan = BaseRepository(QStringLiteral("T")).getAll().size();
                acikken = KavSql::onbellektekiSayisi(veritabani());
            }
            kalan = KavSql::onbellektekiSayisi();
        });
        is.join();
        QCOMPARE(okunan, 3);
        QVERIFY(acikken > 0);
        QCOMPARE(kalan, 0);
        // the main connection's are its own
        QVERIFY(KavSql::onbellektekiSayisi(veritabani()) > 0);
    }
};

KAV_TEST(KavSqlOnbellekTest)
#include "tst_KavSqlOnbellekTest.moc"
