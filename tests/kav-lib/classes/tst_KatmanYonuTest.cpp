#include "KavTestRegistry.h"

#include <algorithm>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include "TestYollari.h"

// The house rules of the source tree that no compiler checks. The layers include only
// downwards: pages -> ui -> business -> models -> classes -> platform. A header from a layer
// above, included from below, makes the lower layer depend on it. The few files allowed
// otherwise are the exceptions that docs/ARCHITECTURE.md names with their reasons.
class KatmanYonuTest : public QObject
{
    Q_OBJECT

    static QString kok() { return TestYollari::kaynak(QStringLiteral("/src/")); }

    static QStringList dosyalar(const QString &klasor)
    {
        QStringList l;
        QDirIterator it(kok() + klasor, { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext())
            l << it.next();
        return l;
    }

    static QString goreli(const QString &yol) { return QDir(kok()).relativeFilePath(yol); }

    static QSet<QString> basliklar(const QStringList &klasorler)
    {
        QSet<QString> s;
        for (const QString &k : klasorler)
            for (const QString &d : dosyalar(k))
                if (d.endsWith(QLatin1String(".h")))
                    s.insert(QFileInfo(d).fileName());
        return s;
    }

    static QString oku(const QString &yol)
    {
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("%s okunamadı", qPrintable(yol));
        return QString::fromUtf8(f.readAll());
    }

private Q_SLOTS:
    void altKatmanUstuGormez_data()
    {
        QTest::addColumn<QString>("katman");
        QTest::addColumn<QStringList>("ustler");
        // Paths under src/ that the scan skips, each documented in ARCHITECTURE.md.
        QTest::addColumn<QStringList>("istisnalar");
        const QString pages = QStringLiteral("pages");
        const QString ui = QStringLiteral("kav-lib/ui");
        const QString business = QStringLiteral("kav-lib/business");
        const QString models = QStringLiteral("kav-lib/models");
        const QString classes = QStringLiteral("kav-lib/classes");
        // All of kav-lib: ui, and the screen-side platform parts built with it, too.
        QTest::newRow("kav-lib") << "kav-lib" << QStringList { pages } << QStringList {};
        QTest::newRow("business") << business << QStringList { ui, pages } << QStringList {};
        QTest::newRow("models") << models << QStringList { business, ui, pages } << QStringList {};
        QTest::newRow("classes") << classes << QStringList { models, business, ui, pages }
                                 << QStringList { QStringLiteral("kav-lib/classes/KavTablolar.cpp") };
        QTest::newRow("platform") << "kav-lib/platform" << QStringList { classes, models, business, ui, pages }
                                  << QStringList { QStringLiteral("kav-lib/platform/ekran/") };
    }
    void altKatmanUstuGormez()
    {
        QFETCH(QString, katman);
        QFETCH(QStringList, ustler);
        QFETCH(QStringList, istisnalar);
        const QSet<QString> yasak = basliklar(ustler);
        QVERIFY(!yasak.isEmpty());
        const QString mimari = oku(TestYollari::kaynak(QStringLiteral("/docs/ARCHITECTURE.md")));
        for (const QString &i : istisnalar) // named as the document names it, under kav-lib
            QVERIFY2(mimari.contains(i.section(QLatin1Char('/'), 1)), qPrintable(i + QStringLiteral(" is not documented")));
        static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
            QRegularExpression::MultilineOption);
        QStringList ihlaller;
        const QStringList l = dosyalar(katman);
        QVERIFY(!l.isEmpty());
        for (const QString &d : l) {
            const QString yol = goreli(d);
            if (std::any_of(istisnalar.begin(), istisnalar.end(), [&](const QString &i) { return yol.startsWith(i); }))
                continue;
            const QString metin = oku(d);
            for (auto it = include.globalMatch(metin); it.hasNext();) {
                const QString baslik = QFileInfo(it.next().captured(1)).fileName();
                if (yasak.contains(baslik))
                    ihlaller << yol + QStringLiteral(" -> ") + baslik;
            }
        }
        QVERIFY2(ihlaller.isEmpty(), qPrintable(ihlaller.join(QStringLiteral(", "))));
    }

    // A file past the limit holds more than one concern: split it before it grows further.
    void dosyalarKisaKalir()
    {
        constexpr int sinir = 900;
        QStringList uzunlar;
        QDirIterator it(kok(), QDir::Files, QDirIterator::Subdirectories);
        int sayi = 0;
        while (it.hasNext()) {
            const QString d = it.next();
            ++sayi;
            const qsizetype satir = oku(d).count(QLatin1Char('\n'));
            if (satir > sinir)
                uzunlar << goreli(d) + QLatin1Char(' ') + QString::number(satir);
        }
        QVERIFY(sayi > 100);
        QVERIFY2(uzunlar.isEmpty(), qPrintable(uzunlar.join(QStringLiteral(", "))));
    }

    // One title bar (KwAppBar) and one list frame: a page builds neither by hand.
    void sayfaBaslikCubugunuKendiKurmaz()
    {
        // The names of the bar's parts: a page's own widget under one of them is a hand-made bar.
        static const QRegularExpression elYapimi(QStringLiteral(
            "\\bKwSayfaBasligi\\b|\\bsetObjectName\\s*\\(\\s*(?:QStringLiteral|L|QLatin1String)\\(\"geriButonu\"\\)"));
        QStringList ihlaller;
        for (const QString &d : dosyalar(QStringLiteral("pages")))
            if (oku(d).contains(elYapimi))
                ihlaller << goreli(d);
        QVERIFY2(ihlaller.isEmpty(), qPrintable(ihlaller.join(QStringLiteral(", "))));
    }

    void listeSayfalariCerceveyeKurulur_data()
    {
        QTest::addColumn<QString>("dosya");
        for (const char *d : { "yonetim/rota_duzenle/RotaDuzenlePage.cpp", "yonetim/doviz_yonetimi/DovizYonetimiPage.cpp",
                 "belge_islemleri/perakende/torba_cari/TorbaCariListesiPage.cpp", "ayarlar/ErrorLogScreen.cpp",
                 "stok/StokKategorilerPage.cpp", "stok/StokAgirliklariPage.cpp", "stok/StokDepoDurumPage.cpp" })
            QTest::newRow(d) << QString::fromLatin1(d);
    }
    void listeSayfalariCerceveyeKurulur()
    {
        QFETCH(QString, dosya);
        const QString metin = oku(kok() + QStringLiteral("pages/") + dosya);
        QVERIFY(metin.contains(QStringLiteral("new KwListeCercevesi(")));
        // The frame gives the bar and the search bar: neither by hand.
        QVERIFY(!metin.contains(QStringLiteral("new KwAppBar(")));
        QVERIFY(!metin.contains(QStringLiteral("new KwSearchBar(")));
    }

    // A page may name a shorthand for its icon buttons, but the button is the kit's.
    void ikonButonuKittenGelir()
    {
        static const QRegularExpression tanim(QStringLiteral("QToolButton\\s*\\*\\s*ikonButonu\\s*\\("));
        QStringList kopyalar;
        for (const QString &d : dosyalar(QStringLiteral("pages"))) {
            const QString metin = oku(d);
            if (metin.contains(tanim) && !metin.contains(QStringLiteral("KwListeCercevesi::ikonButonu(")))
                kopyalar << goreli(d);
        }
        QVERIFY2(kopyalar.isEmpty(), qPrintable(kopyalar.join(QStringLiteral(", "))));
    }
};

KAV_TEST(KatmanYonuTest)
#include "tst_KatmanYonuTest.moc"
