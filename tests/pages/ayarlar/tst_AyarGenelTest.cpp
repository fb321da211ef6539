#include "AyarGenelPage.h"
#include "AyarGenelPageState.h"
#include "AyarTestOrtami.h"
#include "KavBekle.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "KavTestRegistry.h"
#include "KaydedenPaylasim.h"
#include "KwBetik.h"
#include "SayfaKayitlari.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

class AyarGenelTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<AyarTestOrtami> m_ortam;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_ortam = std::make_unique<AyarTestOrtami>(3); }
    void cleanup()
    {
        // The opener is shared by the whole program, and baglantilar() stores a lambda that refers
        // to its locals, so it must not outlive that test.
        SayfaKayitlari::acici() = {};
        DosyaPaylasimi::ayarla(nullptr);
        m_ortam.reset();
    }

    // A page size below 1 would empty every list (0) or lift the limit (negative).
    void listelemeAdedi_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("whole number") << "250" << qint64(250);
        QTest::newRow("empty") << "" << qint64(100);
        QTest::newRow("not a number") << "12a" << qint64(100);
        QTest::newRow("zero") << "0" << qint64(100);
        QTest::newRow("negative") << "-5" << qint64(100);
        QTest::newRow("one") << "1" << qint64(1);
    }
    void listelemeAdedi()
    {
        QFETCH(QString, metin);
        QFETCH(qint64, beklenen);
        // A known size to start from: "250" replaces it, while refused texts such as "12a" or "0"
        // must leave 100.
        Static::ayarlarJson().insert("LIST_AMOUNT", qint64(100));
        AyarGenelPage sayfa({});
        auto *alan = sayfa.findChild<QLineEdit *>("listelemeAdedi");
        QCOMPARE(alan->text(), QStringLiteral("100"));
        alan->setText(metin);
        // Read straight after setText(): the page stores on the text change, without waiting for
        // the field to be left.
        const QVariant deger = Static::ayarlarJson().value("LIST_AMOUNT");
        QCOMPARE(deger.toLongLong(), beklenen);
        // toLongLong() would read a stored text "250" as 250 too, so the type is checked
        // separately.
        QCOMPARE(deger.typeId(), QMetaType::LongLong);
    }

    // The position is the interval divided by 20, less 1: 20 gives 0, 40 gives 1 and "60,0", read
    // with its decimal comma, gives 2. 900 would give 44 and is held at the last position, 14. A
    // text that is no number falls to 0.
    void senkronAraligi_data()
    {
        QTest::addColumn<QVariant>("kayitli");
        QTest::addColumn<int>("konum");
        QTest::newRow("default") << QVariant(20.0) << 0;
        QTest::newRow("40") << QVariant(40.0) << 1;
        QTest::newRow("text with comma") << QVariant("60,0") << 2;
        QTest::newRow("above the range") << QVariant(900) << 14;
        QTest::newRow("not a number") << QVariant("x") << 0;
    }
    void senkronAraligi()
    {
        QFETCH(QVariant, kayitli);
        QFETCH(int, konum);
        QCOMPARE(AyarGenelPageState::senkronKonumu(kayitli), konum);
    }

    // The slider writes reals from 20 to 300 in steps of 20.
    void senkronYazilir()
    {
        AyarGenelPage sayfa({});
        auto *kaydirici = sayfa.findChild<QSlider *>("senkronAraligi");
        QCOMPARE(kaydirici->minimum(), 0);
        QCOMPARE(kaydirici->maximum(), 14);
        // The way back is 20 * (position + 1): position 1 writes 40 and position 14 writes 300.
        kaydirici->setValue(1);
        QCOMPARE(Static::ayarlarJson().value("SYNC_TIMER"), QVariant(40.0));
        kaydirici->setValue(14);
        QCOMPARE(Static::ayarlarJson().value("SYNC_TIMER"), QVariant(300.0));
    }

    void anahtarlarYazilir()
    {
        Static::ayarlarJson().insert("OTO_SYNC", true);
        AyarGenelPage sayfa({});
        auto *k = sayfa.findChild<QCheckBox *>("OTO_SYNC");
        // click() toggles, so the box has to start on for the click to store false.
        QVERIFY(k->isChecked());
        k->click();
        QCOMPARE(Static::ayarlarJson().value("OTO_SYNC"), QVariant(false));
    }

    // A field whose key is absent or null shows the default that is in force, so setting it
    // back to what it showed changes nothing.
    void yokAnahtarVarsayilaniGosterir_data()
    {
        QTest::addColumn<bool>("bos"); // null, else absent
        QTest::newRow("absent") << false;
        QTest::newRow("null") << true;
    }
    void yokAnahtarVarsayilaniGosterir()
    {
        QFETCH(bool, bos);
        for (const char *k : { "LIST_AMOUNT", "OTO_SYNC", "SYNC_TIMER" }) {
            // The two cases differ in the map: a null leaves the key present with nothing in it,
            // while remove() takes the key away. The page must treat them alike.
            if (bos)
                Static::ayarlarJson().insert(k, QVariant::fromValue(nullptr));
            else
                Static::ayarlarJson().remove(k);
        }
        AyarGenelPage sayfa({});
        QCOMPARE(sayfa.findChild<QLineEdit *>("listelemeAdedi")->text(), QStringLiteral("100"));
        QVERIFY(sayfa.findChild<QCheckBox *>("OTO_SYNC")->isChecked());
        QCOMPARE(sayfa.findChild<QLabel *>("senkronDegeri")->text(), QStringLiteral("20"));
    }

    // The backup is a whole copy made at that moment, owner-only: the database file alone
    // may lack the last saves, which are still in its WAL.
    void yedekleme_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::addColumn<bool>("kopyaOlmaz");
        QTest::newRow("yes") << true << false;
        QTest::newRow("no") << false << false;
        QTest::newRow("the copy cannot be made") << true << true;
    }
    void yedekleme()
    {
        QFETCH(bool, evet);
        QFETCH(bool, kopyaOlmaz);
        QSqlDatabase &db = veritabani();
        // With automatic checkpoints off, the table and row written next stay in the WAL. The last
        // check of this test depends on that.
        KavSql::calistir(db, "PRAGMA wal_autocheckpoint=0");
        KavSql::calistir(db, "create table if not exists YEDEK_DENEME (AD text)");
        KavSql::calistir(db, "insert into YEDEK_DENEME values ('son kayit')");
        const QString yedek = AyarGenelPageState::yedekYolu();
        // The path must be free at the start, or a file found later would not prove that this
        // click made it.
        QVERIFY(!QFileInfo::exists(yedek));
        if (kopyaOlmaz) {
            // A plain file now sits where the backup's folder has to be, so the folder cannot be
            // made and the copy fails.
            QFile engel(QFileInfo(yedek).absolutePath());
            QVERIFY(engel.open(QIODevice::WriteOnly));
        }
        KaydedenPaylasim *paylasim = KaydedenPaylasim::kur();
        KwBetik betik;
        // Answers are queued before the click: the first is for the backup question, the second
        // for the warning that follows a failed copy.
        betik.onay(evet);
        if (kopyaOlmaz)
            betik.onay(true);
        AyarGenelPage sayfa({});
        sayfa.findChild<QPushButton *>("dbYedekle")->click();
        // No queued answer left means the dialogs have been shown; the short wait after it gives a
        // share that must not come the time to show up.
        QTRY_COMPARE(betik.bekleyen(), 0);
        QTest::qWait(20);
        if (!evet || kopyaOlmaz) {
            QVERIFY(paylasim->paylasimlar.isEmpty());
            // A failed copy shows two dialogs, the question and the warning; a plain refusal shows
            // the question alone.
            QCOMPARE(betik.sorulanlar.size(), kopyaOlmaz ? 2 : 1);
            if (kopyaOlmaz)
                QCOMPARE(betik.sorulanlar.last(), QStringLiteral("showAlert: Uyarı"));
            return;
        }
        QTRY_COMPARE(paylasim->paylasimlar.size(), 1);
        QCOMPARE(paylasim->paylasimlar.first().yollar, QStringList { yedek });
        QCOMPARE(paylasim->paylasimlar.first().konu, QStringLiteral("DB"));
        // The permission bits of group and others: neither the backup nor its folder may have one
        // of them set.
        const QFileDevice::Permissions baskasi = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QVERIFY(!(QFile::permissions(yedek) & baskasi));
        QVERIFY(!(QFile::permissions(QFileInfo(yedek).absolutePath()) & baskasi));
        QVERIFY(!QFileInfo::exists(yedek + ".yeni"));

        // each file read alone, as the one who receives it does
        QTemporaryDir tmp;
        // Copies one file without its WAL to a temporary folder, opens it under its own connection
        // name and returns the stored texts. A file that lacks the table makes exec() fail and
        // gives an empty list.
        const auto oku = [&](const QString &kaynak, const QString &ad) {
            const QString kopya = tmp.filePath(ad);
            QFile::copy(kaynak, kopya);
            QStringList adlar;
            {
                // The connection and its query live in an inner block because removeDatabase()
                // needs them gone; Qt warns about a connection still in use otherwise.
                QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", ad);
                d.setDatabaseName(kopya);
                d.open();
                QSqlQuery q(d);
                if (q.exec("select AD from YEDEK_DENEME"))
                    while (q.next())
                        adlar << q.value(0).toString();
            }
            QSqlDatabase::removeDatabase(ad);
            return adlar;
        };
        QCOMPARE(oku(yedek, "yedek.db"), QStringList { "son kayit" });
        // what the old hand-over of the file itself gave
        QVERIFY(oku(KavSqlite::veritabaniYolu(), "ana.db").isEmpty());
    }

    void baglantilar()
    {
        int senkron = 0;
        QStringList acilan;
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilan << s;
            co_return QVariant();
        };
        // The page gets its sync action through the constructor; the tests that do not press the
        // sync button pass an empty one.
        AyarGenelPage sayfa([&]() -> QCoro::Task<void> {
            ++senkron;
            co_return;
        });
        sayfa.findChild<QToolButton *>("sistemAyarlariSync")->click();
        // Compared without a wait: the action has already run when click() returns.
        QCOMPARE(senkron, 1);
        sayfa.findChild<QPushButton *>("hataGunlugu")->click();
        QCOMPARE(acilan, QStringList { QStringLiteral("ErrorLogScreen") });
    }
};

KAV_TEST(AyarGenelTest)
#include "tst_AyarGenelTest.moc"
