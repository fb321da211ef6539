/*
 * Checks how SurecListesi decides from a process listing whether a second copy of the program is
 * running. The table-driven case installs a SabitSurecListesi with a fixed text and program name,
 * then asks isAppAlreadyRunning(). Outside Windows one more case uses the machine's real list.
 */
#include "KavTestRegistry.h"
#include "SurecListesi.h"

#include <QTest>

class SurecListesiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each row, so a fixed list never reaches the next case. The last test depends on
    // this, since it installs no list of its own.
    void cleanup() { SurecListesi::ayarla(nullptr); }

    void ikinciKopyaGorulur_data()
    {
        QTest::addColumn<QVariant>("liste");
        QTest::addColumn<bool>("calisiyor");
        const QString baslik
            = QStringLiteral("Image Name                     PID Session Name        Session#    Mem Usage\n"
                             "========================= ======== ================ =========== ============\n");
        // The asking program is itself in the listing, so one match means no other copy; it takes
        // two to answer true.
        QTest::newRow("yalniz kendisi") << QVariant(
            baslik + "V806.exe                      4120 Console                    1     80.000 K\n")
                                        << false;
        QTest::newRow("iki kopya") << QVariant(baslik
            + "V806.exe                      4120 Console                    1     80.000 K\n"
              "explorer.exe                  1000 Console                    1     90.000 K\n"
              "V806.exe                      5230 Console                    1     70.000 K\n")
                                   << true;
        // The name is compared with its letter case.
        QTest::newRow("harf farki") << QVariant("V806.exe 1\nv806.exe 2\n") << false;
        // An invalid variant stands for a command that gave no listing at all, as opposed to an
        // empty one below. Neither may report a second copy.
        QTest::newRow("komut calismadi") << QVariant() << false;
        QTest::newRow("bos cikti") << QVariant(QString()) << false;
    }
    void ikinciKopyaGorulur()
    {
        QFETCH(QVariant, liste);
        QFETCH(bool, calisiyor);
        const std::optional<QString> metin = liste.isValid() ? std::optional<QString>(liste.toString()) : std::nullopt;
        // Ownership of the list moves to SurecListesi, which keeps it until cleanup() replaces it.
        SurecListesi::ayarla(std::make_unique<SabitSurecListesi>(metin, QStringLiteral("V806.exe")));
        QCOMPARE(SurecListesi::isAppAlreadyRunning(), calisiyor);
    }

#ifndef Q_OS_WIN
    void makineninListesindeKendisiBirKez()
    {
        // This test program runs once: its own path shows on exactly one line.
        const auto l = makineSurecListesi();
        const std::optional<QString> metin = l->liste();
        QVERIFY(metin.has_value());
        // Counts occurrences of the name in the whole text, so it has to be specific enough not to
        // turn up inside another entry.
        QCOMPARE(metin->count(l->programAdi()), 1);
        QVERIFY(!SurecListesi::isAppAlreadyRunning());
    }
#endif
};

KAV_TEST(SurecListesiTest)
#include "tst_SurecListesiTest.moc"
