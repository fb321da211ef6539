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
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

using Gruplar = ErrorLogScreenState::Gruplar;

namespace {

QString klasor()
{
    return DosyaKonumlari::aktif().hataGunlukleriKlasoru();
}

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
    std::unique_ptr<AyarTestOrtami> m_ortam;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_ortam = std::make_unique<AyarTestOrtami>(3); }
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
        QTest::newRow("shared prefix")
            << QStringList { "/x/ERR_1.txt", "/x/2024-03-05 14-07-09.120.txt", "/x/ERR_2.txt" }
            << QStringList { "ERR:/x/ERR_1.txt|/x/ERR_2.txt",
                   "2024-03-05 14-07-09.120.txt:/x/2024-03-05 14-07-09.120.txt" };
        QTest::newRow("backslashes only")
            << QStringList { "C:\\V806\\h\\a_1.txt", "C:\\V806\\h\\a_2.txt" }
            << QStringList { "C:\\V806\\h\\a:C:\\V806\\h\\a_1.txt|C:\\V806\\h\\a_2.txt" };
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
        QCOMPARE(ErrorLogScreenState::gorunenAd("C:\\V806\\h\\a_1.txt"), QStringLiteral("C:\\V806\\h\\a_1.txt"));
        QCOMPARE(ErrorLogScreenState::gorunenAd("/x/y/ERR_1.txt"), QStringLiteral("ERR_1.txt"));
    }

    void arama_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("empty") << "" << QStringList { "A:A_1.txt,A_2.txt", "B:B_1.txt" };
        QTest::newRow("one file of a group") << "_2" << QStringList { "A:A_2.txt" };
        QTest::newRow("case-sensitive") << "a_1" << QStringList();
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
        ErrorLogScreenState bos;
        bos.loadErrorLogs();
        QVERIFY(bos.tumListe().isEmpty());
        yaz("A_1.txt");
        yaz("A_1.log");
        QDir(klasor()).mkpath("alt");
        yaz("alt/C_1.txt");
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
        betik.onay(true);
        bekle(sayfa.deleteLog(QDir(klasor()).filePath("A_1.txt")));
        QCOMPARE(adlar(sayfa.state().tumListe()), (QStringList { "A:A_2.txt", "B:B_1.txt" }));
        QCOMPARE(sayfa.findChild<QTreeWidget *>("logListesi")->topLevelItemCount(), 2);

        betik.onay(false);
        bekle(sayfa.deleteLog(QDir(klasor()).filePath("A_2.txt")));
        QVERIFY(QFile::exists(QDir(klasor()).filePath("A_2.txt")));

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
        sayfa->deleteLog(yol);
        QPointer<QDialog> d = KwTest::acikDiyalog();
        QVERIFY(d);
        delete sayfa;
        if (d)
            d->accept();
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
        QCOMPARE(p->paylasimlar.size(), 2);
        QCOMPARE(p->paylasimlar.at(0).yollar, QStringList { a });
        QCOMPARE(p->paylasimlar.at(0).konu, Static::getLangData("Hata Günlüğü Paylaşımı"));
        QCOMPARE(p->paylasimlar.at(1).yollar, (QStringList { a, b }));
        QCOMPARE(p->paylasimlar.at(1).konu, Static::getLangData("Tüm Hata Günlükleri Paylaşımı"));
    }

    void icerikVeKopyala()
    {
        const QString yol = yaz("A_1.txt", "satır 1\nsatır 2");
        ErrorLogScreen sayfa;
        sayfa.show();
        sayfa.showLogContent(yol);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QCOMPARE(d->findChild<QPlainTextEdit *>("logMetni")->toPlainText(), QStringLiteral("satır 1\nsatır 2"));
        QVERIFY(KwTest::butonaBas(Static::getLangData("Kopyala"), d));
        QVERIFY(KwTest::diyalogKalmadi());
        QCOMPARE(Pano::metin(), QStringLiteral("satır 1\nsatır 2"));
        QCOMPARE(m_ortam->diyalog->snackler, QStringList { "Bilgi|" + Static::getLangData("Log metni panoya kopyalandı") });
    }
};

KAV_TEST(ErrorLogScreenTest)
#include "tst_ErrorLogScreenTest.moc"
