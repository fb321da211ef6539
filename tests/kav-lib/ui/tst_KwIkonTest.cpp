#include "KavTestRegistry.h"
#include "KwIkon.h"
#include "Static.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QRawFont>
#include <QTest>
#include "TestYollari.h"

// Every icon the program names must be a glyph of the installed icon font: a missing one
// draws as a blank tile.
class KwIkonTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void herIkonFontta_data()
    {
        QTest::addColumn<QString>("ad");
        QStringList adlar = Static::myIcons().values();
        // The home page's connection flag.
        adlar << "lan"
              << "signal_wifi_off";
        // Names screens ask for themselves (the order approval filter, the entry screen's
        // camera search, the customer reports).
        adlar << "star"
              << "photo_camera"
              << "payments";
        // Every name a page hands the icon table by text.
        static const QRegularExpression adVeren(
            QStringLiteral(R"re((?:aksiyon\(m_bar, |glifKodu\(L\(|odemeButonu\("[a-z_]+", )"([a-z_0-9]+)")re"));
        QDirIterator it(TestYollari::kaynak(QStringLiteral("/src/pages")), { "*.cpp" },
            QDir::Files, QDirIterator::Subdirectories);
        int kaynak = 0;
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            ++kaynak;
            for (const auto &m : adVeren.globalMatch(QString::fromUtf8(f.readAll())))
                adlar << m.captured(1);
        }
        QVERIFY2(kaynak > 0, "the source folder holds no pages");
        adlar.removeDuplicates();
        for (const QString &ad : adlar)
            QTest::newRow(qPrintable(ad)) << ad;
    }
    void herIkonFontta()
    {
        QFETCH(QString, ad);
        QVERIFY2(QFile::exists(KwIkon::fontYolu()), "the icon font package is not installed");
        static const QRawFont font(KwIkon::fontYolu(), 24);
        QVERIFY(font.isValid());
        const char16_t kod = KwIkon::glifKodu(ad);
        QVERIFY2(kod != 0, qPrintable(ad));
        QVERIFY2(font.supportsCharacter(QChar(kod)), qPrintable(QString::number(kod, 16)));
    }

    // Glyphs a screen names by their code, not through the table: the font must hold them
    // too.
    void yazilanGlifFontta_data()
    {
        QTest::addColumn<int>("kod");
        static const QRegularExpression kodlu(
            QStringLiteral(R"re(\bchar16_t\s+(\w+)\s*=\s*(0x[0-9a-fA-F]{4})\b)re"));
        int sayi = 0;
        for (const char *klasor : { "/src/pages", "/src/kav-lib" }) {
            QDirIterator it(TestYollari::kaynak(QString::fromLatin1(klasor)), { "*.cpp", "*.h" }, QDir::Files,
                QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                QVERIFY(f.open(QIODevice::ReadOnly));
                for (const auto &m : kodlu.globalMatch(QString::fromUtf8(f.readAll()))) {
                    const QString yer = f.fileName().mid(f.fileName().indexOf(QLatin1String("/src/")) + 5);
                    QTest::addRow("%s %s", qPrintable(yer), qPrintable(m.captured(1)))
                        << m.captured(2).toInt(nullptr, 16);
                    ++sayi;
                }
            }
        }
        QVERIFY2(sayi > 0, "no glyph is written by its code");
    }
    void yazilanGlifFontta()
    {
        QFETCH(int, kod);
        QVERIFY2(QFile::exists(KwIkon::fontYolu()), "the icon font package is not installed");
        static const QRawFont font(KwIkon::fontYolu(), 24);
        QVERIFY(font.isValid());
        QVERIFY2(font.supportsCharacter(QChar(char16_t(kod))), qPrintable(QString::number(kod, 16)));
    }

    void turevlerDuzGlifeDuser()
    {
        QCOMPARE(KwIkon::glifKodu("watch_later_outlined"), KwIkon::glifKodu("watch_later"));
        QCOMPARE(KwIkon::glifKodu("calendar_month_sharp"), KwIkon::glifKodu("calendar_month"));
        QCOMPARE(KwIkon::glifKodu("yok_boyle_bir_ikon"), char16_t(0));
    }
};

KAV_TEST(KwIkonTest)
#include "tst_KwIkonTest.moc"
