#include "BaseRepository.h"
#include "Baslangic.h"
#include "KavBekle.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

void baglantiyiKapat()
{
    QSqlDatabase &db = veritabani();
    if (!db.isValid())
        return;
    const QString ad = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(ad);
}

QByteArray oku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void yaz(const QString &yol, const QByteArray &b)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

// A database of a client in use: a user and a thousand customers, closed.
void doluVeritabani()
{
    KavSqlite().createAndOpenDatabase();
    BaseRepository(QStringLiteral("M_USER")).insertOrUpdate({ { QStringLiteral("LOGICALREF"), 1 } });
    VeritabaniIslemi islem(veritabani());
    for (int i = 1; i <= 1000; ++i)
        KavSql::calistir(veritabani(), QStringLiteral("insert into M_CLCARD (LOGICALREF, CODE, DEFINITION_) values (?,?,?)"),
            { i, QStringLiteral("120.%1").arg(i), QString(40, QLatin1Char('x')) });
    islem.commit();
    baglantiyiKapat();
}

// The customers' pages overwritten in place: the size stays, and the time of change is put
// back as it was, moved by the given milliseconds.
void sayfalariBoz(const QString &yol, qint64 kaydir)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const QDateTime zaman = f.fileTime(QFileDevice::FileModificationTime);
    QVERIFY(f.size() > 16 * 4096);
    QVERIFY(f.seek(f.size() / 2));
    f.write(QByteArray(3 * 4096, '\xa5'));
    f.flush();
    QVERIFY(f.setFileTime(zaman.addMSecs(kaydir), QFileDevice::FileModificationTime));
}

QStringList kenardakiler(const QString &yol)
{
    const QFileInfo f(yol);
    return f.dir().entryList({ f.fileName() + QStringLiteral(".bozuk-*") }, QDir::Files);
}

} // namespace

// What start-up does with the database file it finds: a damaged one is moved aside whole
// and the client starts as a new device; one held by another program is left alone.
class BozukVeritabaniTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        baglantiyiKapat();
        Baslangic::kenaraAlinanVeritabani().clear();
    }

    void bozukDosyaKenaraAlinir_data()
    {
        QTest::addColumn<QString>("bozulma");
        QTest::newRow("kesik dosya") << QStringLiteral("kesik");
        QTest::newRow("bozuk baslik") << QStringLiteral("baslik");
        QTest::newRow("veritabani degil") << QStringLiteral("cop");
        QTest::newRow("bozuk sayfa") << QStringLiteral("sayfa");
    }

    void bozukDosyaKenaraAlinir()
    {
        QFETCH(QString, bozulma);
        TestOrtami ortam(false);
        const QString yol = KavSqlite::veritabaniYolu();
        doluVeritabani();
        QByteArray b = oku(yol);
        QVERIFY(b.size() > 16 * 4096);
        if (bozulma == QLatin1String("kesik"))
            b.truncate(b.size() / 2);
        else if (bozulma == QLatin1String("baslik"))
            b.replace(0, 100, QByteArray(100, '\x5a'));
        else if (bozulma == QLatin1String("cop"))
            b = QByteArray("this is no database at all, only text\n").repeated(50);
        else // the pages of the customers' table, past the schema
            b.replace(b.size() / 2, 3 * 4096, QByteArray(3 * 4096, '\xa5'));
        yaz(yol, b);

        bekle(Baslangic::init(QStringLiteral("tr")));

        // The damaged file is beside the new one, byte for byte.
        const QString kenar = Baslangic::kenaraAlinanVeritabani();
        QVERIFY(!kenar.isEmpty());
        QCOMPARE(kenardakiler(yol), QStringList { QFileInfo(kenar).fileName() });
        QCOMPARE(oku(kenar), b);
        QVERIFY(!(QFile::permissions(kenar) & (QFile::ReadGroup | QFile::ReadOther)));
        // A sound, empty database in its place: the set-up comes next.
        QVERIFY(ilkKurulum());
        QSqlQuery q = KavSql::calistir(veritabani(), QStringLiteral("PRAGMA integrity_check"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
        QVERIFY(BaseRepository(QStringLiteral("M_CLCARD")).getAll({}, 1).isEmpty());
        // One message, from the language file, naming where the file went.
        QVERIFY(Baslangic::kenaraAlinmaMesaji().startsWith(Static::getLangData(QStringLiteral(
            "Veritabanı dosyası bozuk olduğu için kenara alındı. Uygulama yeni bir cihaz gibi kuruluma başlıyor."))));
        QVERIFY(Baslangic::kenaraAlinmaMesaji().contains(kenar));
    }

    // A sound file is opened as it is, however many starts.
    void saglamDosyaKalir()
    {
        TestOrtami ortam(false);
        const QString yol = KavSqlite::veritabaniYolu();
        doluVeritabani();
        for (int i = 0; i < 2; ++i) {
            bekle(Baslangic::init(QStringLiteral("tr")));
            QVERIFY(Baslangic::kenaraAlinanVeritabani().isEmpty());
            QCOMPARE(BaseRepository(QStringLiteral("M_CLCARD")).getAll({}, std::nullopt, false).size(), 1000);
            baglantiyiKapat();
        }
        QVERIFY(kenardakiler(yol).isEmpty());
    }

    // After the program's own clean end a file left untouched is not read whole again; one
    // changed since, or one without that record (a crash), is. Damage that keeps the file's
    // size and time shows which start read it.
    void temizKapanistanSonraOkunmaz_data()
    {
        QTest::addColumn<bool>("kayit");
        QTest::addColumn<bool>("sonraDegisti");
        QTest::addColumn<bool>("kenaraAlinir");
        QTest::newRow("temiz kapanis, dokunulmamis") << true << false << false;
        QTest::newRow("temiz kapanis, sonra degismis") << true << true << true;
        QTest::newRow("temiz kapanis yok") << false << false << true;
    }
    void temizKapanistanSonraOkunmaz()
    {
        QFETCH(bool, kayit);
        QFETCH(bool, sonraDegisti);
        QFETCH(bool, kenaraAlinir);
        TestOrtami ortam(false);
        const QString yol = KavSqlite::veritabaniYolu();
        doluVeritabani();
        bekle(Baslangic::init(QStringLiteral("tr")));
        if (kayit)
            Baslangic::kapanis();
        else
            baglantiyiKapat();
        QVERIFY(!QFileInfo::exists(yol + QStringLiteral("-wal")));
        sayfalariBoz(yol, sonraDegisti ? 2000 : 0);

        bekle(Baslangic::init(QStringLiteral("tr")));
        QCOMPARE(!Baslangic::kenaraAlinanVeritabani().isEmpty(), kenaraAlinir);
        QCOMPARE(kenardakiler(yol).size(), kenaraAlinir ? 1 : 0);
    }

    // The record of a clean end serves one start: a session that ends without one (a crash)
    // has the next start read the file whole.
    void temizKapanisKaydiBirKezGecer()
    {
        TestOrtami ortam(false);
        const QString yol = KavSqlite::veritabaniYolu();
        doluVeritabani();
        bekle(Baslangic::init(QStringLiteral("tr")));
        Baslangic::kapanis();
        const QDateTime zaman = QFileInfo(yol).fileTime(QFileDevice::FileModificationTime);
        bekle(Baslangic::init(QStringLiteral("tr")));
        QVERIFY(Baslangic::kenaraAlinanVeritabani().isEmpty());
        baglantiyiKapat();
        {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(zaman, QFileDevice::FileModificationTime));
        }
        sayfalariBoz(yol, 0);

        bekle(Baslangic::init(QStringLiteral("tr")));
        QVERIFY(!Baslangic::kenaraAlinanVeritabani().isEmpty());
    }

    // Another program in the middle of writing: said so, and the file is neither moved nor
    // opened, whether or not the last session ended cleanly.
    void kullanimdakiDosyayaDokunulmaz_data()
    {
        QTest::addColumn<bool>("temiz");
        QTest::newRow("temiz kapanis yok") << false;
        QTest::newRow("temiz kapanistan sonra") << true;
    }
    void kullanimdakiDosyayaDokunulmaz()
    {
        QFETCH(bool, temiz);
        TestOrtami ortam(false);
        const QString yol = KavSqlite::veritabaniYolu();
        doluVeritabani();
        if (temiz) {
            bekle(Baslangic::init(QStringLiteral("tr")));
            Baslangic::kapanis();
            QVERIFY(QFileInfo::exists(yol + QStringLiteral("-kapanis")));
        }
        const QByteArray once = oku(yol);
        {
            QSqlDatabase diger = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("diger"));
            diger.setDatabaseName(yol);
            QVERIFY(diger.open());
            QSqlQuery q(diger);
            QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QVERIFY(q.exec(QStringLiteral("update M_CLCARD set CODE='y' where LOGICALREF=1")));

            QString mesaj;
            try {
                bekle(Baslangic::init(QStringLiteral("tr")));
            } catch (const VeritabaniKullanimdaHatasi &e) {
                mesaj = e.mesaj();
            }
            QCOMPARE(mesaj,
                Static::getLangData(QStringLiteral(
                    "Veritabanı dosyası başka bir program tarafından kullanılıyor. O programı kapatıp yeniden deneyin.")));
            QVERIFY(!veritabani().isValid() || !veritabani().isOpen());
            QVERIFY(kenardakiler(yol).isEmpty());
            QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
            diger.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("diger"));
        QCOMPARE(oku(yol), once);
    }
};

KAV_TEST(BozukVeritabaniTest)
#include "tst_BozukVeritabaniTest.moc"
