/*
 * Tests the error log page on two levels: the state object alone for grouping, naming, search and
 * sharing, and the full widget for its tree, dialogs and clipboard. The tests that need logs write
 * real files into the active log folder first and load afterwards, because the state shows what
 * the folder held when it was read. Group results are flattened to short strings, so a single
 * compare checks keys, members and order together. The environment is rebuilt around every data
 * row, and tests count on finding the log folder without files.
 */
#include "AyarTestOrtami.h"
#include "DosyaKonumlari.h"
#include "ErrorLogScreen.h"
#include "ErrorLogScreenState.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KaydedenPaylasim.h"
#include "KwBetik.h"
#include "KwTestYardimcisi.h"
#include "Pano.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

using Gruplar = ErrorLogScreenState::Gruplar;

namespace {

// Asks for the active locations on each call instead of keeping the path, so the answer follows
// the environment that init has just built.
QString klasor()
{
    return DosyaKonumlari::aktif().hataGunlukleriKlasoru();
}

// Returns the full path, or an empty string when the file can't be opened. An existing file of the
// same name is overwritten. Only the log folder itself is created, so a name such as "alt/C_1.txt"
// needs its subfolder made beforehand. The file is flushed and closed when f goes out of scope, so
// a caller can load it straight away.
QString yaz(const QString &ad, const QByteArray &icerik = "hata")
{
    QDir().mkpath(klasor());
    const QString yol = QDir(klasor()).filePath(ad);
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(icerik);
    return yol;
}

// Gives one string per group, the key and then the displayed file names: a group A holding two
// files becomes "A:A_1.txt,A_2.txt".
QStringList adlar(const Gruplar &g)
{
    QStringList l;
    for (const auto &grup : g) {
        QStringList d;
        for (const QString &y : grup.yollar)
            d << ErrorLogScreenState::gorunenAd(y);
        l << grup.anahtar + QLatin1Char(':') + d.join(QLatin1Char(','));
    }
    return l;
}

} // namespace

class ErrorLogScreenTest : public QObject
{
    Q_OBJECT
private:
    // Lives from init to cleanup, thus for one data row; icerikVeKopyala also reads the recorded
    // notices from it.
    std::unique_ptr<AyarTestOrtami> m_ortam;

private Q_SLOTS:
    // Some tests compare with Turkish literals such as "Kayıt bulunamadı", so the language must be
    // loaded first. If this check fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_ortam = std::make_unique<AyarTestOrtami>(3); }
    // Runs after failed tests too, so the sharing hook set for paylasim can't reach the next test.
    void cleanup()
    {
        DosyaPaylasimi::ayarla(nullptr);
        m_ortam.reset();
    }

    // Each group is shown as "key:path|path".
    void gruplama_data()
    {
        QTest::addColumn<QStringList>("yollar");
        QTest::addColumn<QStringList>("beklenen");
        // The key is the part of the file name before the underscore, without the folder. A name
        // with no underscore forms a group of its own under its full name. ERR stays first
        // although its second file comes after the dated one.
        QTest::newRow("shared prefix")
            << QStringList { "/x/ERR_1.txt", "/x/2024-03-05 14-07-09.120.txt", "/x/ERR_2.txt" }
            << QStringList { "ERR:/x/ERR_1.txt|/x/ERR_2.txt",
                   "2024-03-05 14-07-09.120.txt:/x/2024-03-05 14-07-09.120.txt" };
        // A backslash does not count as a separator, so the folder stays in the key:
        // "C:\V806\h\a_1.txt" gives "C:\V806\h\a".
        QTest::newRow("backslashes only")
            << QStringList { "C:\\V806\\h\\a_1.txt", "C:\\V806\\h\\a_2.txt" }
            << QStringList { "C:\\V806\\h\\a:C:\\V806\\h\\a_1.txt|C:\\V806\\h\\a_2.txt" };
        // An underscore in a folder name must not split the path; the key is still the whole
        // "b.txt".
        QTest::newRow("underscore only in the folder")
            << QStringList { "/v_806/b.txt" } << QStringList { "b.txt:/v_806/b.txt" };
    }
    void gruplama()
    {
        QFETCH(QStringList, yollar);
        QFETCH(QStringList, beklenen);
        QStringList gorulen;
        for (const auto &g : ErrorLogScreenState::gruplandir(yollar))
            gorulen << g.anahtar + QLatin1Char(':') + g.yollar.join(QLatin1Char('|'));
        QCOMPARE(gorulen, beklenen);
    }

    void gorunenAd()
    {
        // Only a forward slash ends the folder part, so a path written with backslashes is shown
        // whole.
        QCOMPARE(ErrorLogScreenState::gorunenAd("C:\\V806\\h\\a_1.txt"), QStringLiteral("C:\\V806\\h\\a_1.txt"));
        QCOMPARE(ErrorLogScreenState::gorunenAd("/x/y/ERR_1.txt"), QStringLiteral("ERR_1.txt"));
    }

    // The logger names a file after its time: the user reads that time in the one date
    // form; other names stay as they are.
    void gosterim_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("the logger's name") << "2026-12-18 09-05-01.007.txt" << "18.12.2026 09:05:01";
        QTest::newRow("with microseconds") << "2026-12-18 23-59-59.123456.txt" << "18.12.2026 23:59:59";
        QTest::newRow("another name") << "ERR_1.txt" << "ERR_1.txt";
        // The name has the logger's shape, but 31 February doesn't exist, so it comes back
        // unchanged instead of as a shifted date.
        QTest::newRow("no such day") << "2026-02-31 10-00-00.000.txt" << "2026-02-31 10-00-00.000.txt";
        QTest::newRow("a group key") << "ERR" << "ERR";
    }
    void gosterim()
    {
        QFETCH(QString, ad);
        QTEST(ErrorLogScreenState::gosterim(ad), "beklenen");
    }

    // On screen the dated file reads as its date, and a search finds it by that or by its
    // path; the file keeps its name.
    void tarihliAdEkranda_data()
    {
        QTest::addColumn<QString>("arama");
        QTest::addColumn<int>("grup");
        QTest::newRow("nothing typed") << "" << 2;
        QTest::newRow("the date as shown") << "18.12.2026 09:05" << 1;
        // The row shows "18.12.2026", so this text can only match through the file's path.
        QTest::newRow("the file's name") << "2026-12-18" << 1;
        QTest::newRow("neither") << "17.12.2026" << 0;
    }
    void tarihliAdEkranda()
    {
        QFETCH(QString, arama);
        QFETCH(int, grup);
        const QString yol = yaz("2026-12-18 09-05-01.007.txt");
        yaz("ERR_1.txt");
        ErrorLogScreen ekran;
        // The object name may belong to the line edit itself or to a wrapper widget around it; the
        // fallback looks inside the wrapper.
        auto *alan = ekran.findChild<QLineEdit *>("aramaAlani");
        if (!alan)
            alan = ekran.findChild<QWidget *>("aramaAlani")->findChild<QLineEdit *>();
        QVERIFY(alan);
        alan->setText(arama);
        auto *liste = ekran.findChild<QTreeWidget *>("logListesi");
        // Counts only real groups. The "nothing found" line is a top-level item as well, but it
        // has no flags, so an empty result counts as 0 rather than 1.
        const auto gruplar = [liste] {
            int n = 0;
            for (int i = 0; i < liste->topLevelItemCount(); ++i)
                n += liste->topLevelItem(i)->flags() != Qt::NoItemFlags;
            return n;
        };
        // Retries while events are processed, so the test also holds if the list is refreshed some
        // time after the text changes.
        QTRY_COMPARE(gruplar(), grup);
        if (grup == 0)
            return;
        QTreeWidgetItem *ilk = liste->topLevelItem(0);
        QCOMPARE(ilk->text(0), QStringLiteral("18.12.2026 09:05:01"));
        QCOMPARE(ilk->child(0)->text(0), QStringLiteral("18.12.2026 09:05:01"));
        // The full path is kept in the child's data under UserRole + 1, apart from the displayed
        // date.
        QCOMPARE(ilk->child(0)->data(0, Qt::UserRole + 1).toString(), yol);
    }

    void arama_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("empty") << "" << QStringList { "A:A_1.txt,A_2.txt", "B:B_1.txt" };
        // A group stays when at least one of its files matches, but lists only the matching ones:
        // A_1.txt drops out of A.
        QTest::newRow("one file of a group") << "_2" << QStringList { "A:A_2.txt" };
        QTest::newRow("case-sensitive") << "a_1" << QStringList();
        // The search covers the whole path, so part of the folder's name matches every file.
        // Renaming that folder would break this row.
        QTest::newRow("the folder") << "hatagunlukleri" << QStringList { "A:A_1.txt,A_2.txt", "B:B_1.txt" };
    }
    void arama()
    {
        QFETCH(QString, metin);
        QFETCH(QStringList, beklenen);
        yaz("A_1.txt");
        yaz("A_2.txt");
        yaz("B_1.txt");
        ErrorLogScreenState s;
        s.loadErrorLogs();
        s.filterLogs(metin);
        QCOMPARE(adlar(s.gosterilen()), beklenen);
    }

    // Only the folder's own .txt files are listed; a missing folder lists nothing.
    void klasorOkuma()
    {
        // This must come before the first yaz call, which creates the folder.
        ErrorLogScreenState bos;
        bos.loadErrorLogs();
        QVERIFY(bos.tumListe().isEmpty());
        yaz("A_1.txt");
        yaz("A_1.log");
        QDir(klasor()).mkpath("alt");
        yaz("alt/C_1.txt");
        // A directory with ".txt" inside its name must not be listed as a log.
        QDir(klasor()).mkpath("D_1.txt.d");
        ErrorLogScreenState s;
        s.loadErrorLogs();
        QCOMPARE(adlar(s.tumListe()), QStringList { "A:A_1.txt" });
    }

    // After a delete the list is what the folder holds, the search applied again.
    void silme()
    {
        yaz("A_1.txt");
        yaz("A_2.txt");
        yaz("B_1.txt");
        ErrorLogScreen sayfa;
        KwBetik betik;
        // The answer is scripted before the call, since deleteLog asks its question while bekle is
        // waiting.
        betik.onay(true);
        bekle(sayfa.deleteLog(QDir(klasor()).filePath("A_1.txt")));
        QCOMPARE(adlar(sayfa.state().tumListe()), (QStringList { "A:A_2.txt", "B:B_1.txt" }));
        QCOMPARE(sayfa.findChild<QTreeWidget *>("logListesi")->topLevelItemCount(), 2);

        betik.onay(false);
        bekle(sayfa.deleteLog(QDir(klasor()).filePath("A_2.txt")));
        QVERIFY(QFile::exists(QDir(klasor()).filePath("A_2.txt")));

        // Deleting all covers only what the search shows: with "B_" typed, B_1.txt goes and
        // A_2.txt stays. The search remains in force afterwards, so the full list holds A_2.txt
        // while the shown list is empty.
        sayfa.state().filterLogs("B_");
        betik.onay(true);
        bekle(sayfa.deleteAllLogs());
        QCOMPARE(adlar(sayfa.state().tumListe()), QStringList { "A:A_2.txt" });
        QVERIFY(sayfa.state().gosterilen().isEmpty());
        // nothing left to show is said, and the line opens nothing
        auto *liste = sayfa.findChild<QTreeWidget *>("logListesi");
        QCOMPARE(liste->topLevelItemCount(), 1);
        QCOMPARE(liste->topLevelItem(0)->text(0), QStringLiteral("Kayıt bulunamadı"));
        QCOMPARE(liste->topLevelItem(0)->flags(), Qt::NoItemFlags);
        sayfa.state().filterLogs("");
        QCOMPARE(adlar(sayfa.state().gosterilen()), QStringList { "A:A_2.txt" });
    }

    // A page closed while its delete question is open deletes nothing when yes comes.
    void soruAcikkenKapanan()
    {
        const QString yol = yaz("A_1.txt");
        QWidget pencere; // the program's window, which keeps the question when the page goes
        auto *sayfa = new ErrorLogScreen(&pencere);
        pencere.show();
        // Not waited for, because the question has to be still open when the page is deleted.
        sayfa->deleteLog(yol);
        // A QPointer turns null if the dialog is destroyed along with the page, so both outcomes
        // can be handled below.
        QPointer<QDialog> d = KwTest::acikDiyalog();
        QVERIFY(d);
        delete sayfa;
        if (d)
            d->accept();
        // Lets the event loop run, so that a deletion triggered late by the yes would show up in
        // the check.
        QTest::qWait(20);
        QVERIFY(QFile::exists(yol));
    }

    void paylasim()
    {
        const QString a = yaz("A_1.txt");
        const QString b = yaz("B_1.txt");
        KaydedenPaylasim *p = KaydedenPaylasim::kur();
        ErrorLogScreenState s;
        s.loadErrorLogs();
        bekle(s.shareLog(a));
        bekle(s.shareAllLogs());
        // One share per call: sharing all logs passes both paths together, not one share for each
        // file.
        QCOMPARE(p->paylasimlar.size(), 2);
        QCOMPARE(p->paylasimlar.at(0).yollar, QStringList { a });
        QCOMPARE(p->paylasimlar.at(0).konu, Static::getLangData("Hata Günlüğü Paylaşımı"));
        QCOMPARE(p->paylasimlar.at(1).yollar, (QStringList { a, b }));
        QCOMPARE(p->paylasimlar.at(1).konu, Static::getLangData("Tüm Hata Günlükleri Paylaşımı"));
    }

    void icerikVeKopyala()
    {
        // The dotless ı takes two bytes in UTF-8, so the compares below also check how the file is
        // decoded.
        const QString yol = yaz("A_1.txt", "satır 1\nsatır 2");
        ErrorLogScreen sayfa;
        sayfa.show();
        sayfa.showLogContent(yol);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QCOMPARE(d->findChild<QPlainTextEdit *>("logMetni")->toPlainText(), QStringLiteral("satır 1\nsatır 2"));
        QVERIFY(KwTest::butonaBas(Static::getLangData("Kopyala"), d));
        // Copying closes the dialog as well; the single notice is then read from the environment.
        QVERIFY(KwTest::diyalogKalmadi());
        QCOMPARE(Pano::metin(), QStringLiteral("satır 1\nsatır 2"));
        QCOMPARE(m_ortam->diyalog->snackler, QStringList { "Bilgi|" + Static::getLangData("Log metni panoya kopyalandı") });
    }
};

// The class is handed to KAV_TEST, with no main here. The moc include below is needed because a
// Q_OBJECT class is defined in a .cpp file.
KAV_TEST(ErrorLogScreenTest)
#include "tst_ErrorLogScreenTest.moc"
