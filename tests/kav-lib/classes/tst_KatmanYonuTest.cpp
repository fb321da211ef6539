#include "KavTestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include "TestYollari.h"

// The layers include only downwards: pages -> ui -> business -> models -> classes. A header
// from a layer above, included from below, makes the lower layer depend on it.
class KatmanYonuTest : public QObject
{
    Q_OBJECT

    static QString kok() { return TestYollari::kaynak(QStringLiteral("/src/kav-lib/")); }

    static QStringList dosyalar(const QString &katman)
    {
        QStringList l;
        QDirIterator it(kok() + katman, { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext())
            l << it.next();
        return l;
    }

    static QSet<QString> basliklar(const QStringList &katmanlar)
    {
        QSet<QString> s;
        for (const QString &k : katmanlar)
            for (const QString &d : dosyalar(k))
                if (d.endsWith(QLatin1String(".h")))
                    s.insert(QFileInfo(d).fileName());
        return s;
    }

private Q_SLOTS:
    void altKatmanUstuGormez_data()
    {
        QTest::addColumn<QString>("katman");
        QTest::addColumn<QStringList>("ustler");
        const QStringList ustler { QStringLiteral("business"), QStringLiteral("ui") };
        QTest::newRow("classes") << "classes" << ustler;
        QTest::newRow("models") << "models" << ustler;
        QTest::newRow("business") << "business" << QStringList { QStringLiteral("ui") };
    }
    void altKatmanUstuGormez()
    {
        QFETCH(QString, katman);
        QFETCH(QStringList, ustler);
        const QSet<QString> yasak = basliklar(ustler);
        QVERIFY(!yasak.isEmpty());
        static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
            QRegularExpression::MultilineOption);
        QStringList ihlaller;
        const QStringList l = dosyalar(katman);
        QVERIFY(!l.isEmpty());
        for (const QString &d : l) {
            QFile f(d);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString metin = QString::fromUtf8(f.readAll());
            for (auto it = include.globalMatch(metin); it.hasNext();) {
                const QString baslik = QFileInfo(it.next().captured(1)).fileName();
                if (yasak.contains(baslik))
                    ihlaller << QFileInfo(d).fileName() + QStringLiteral(" -> ") + baslik;
            }
        }
        QCOMPARE(ihlaller, QStringList());
    }
};

KAV_TEST(KatmanYonuTest)
#include "tst_KatmanYonuTest.moc"
