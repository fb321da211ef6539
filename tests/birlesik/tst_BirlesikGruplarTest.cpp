// The unity grouping of the test build: a file-local helper must never share a unit with a
// name it could meet there, or a call may silently pick another file's overload.
#include "KavTestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using Dosyalar = QHash<QString, QString>; // file name -> text

// Drives the grouping tool as a separate process over tiny made-up sources and checks which of
// them end up in one group. The sources are only read as text by the tool, so they need not
// compile.
class BirlesikGruplarTest : public QObject
{
    Q_OBJECT

    // Runs the grouping over the given sources (and headers); answers each grouped source's
    // group, by file name.
    static QHash<QString, QString> grupla(const Dosyalar &kaynaklar, const Dosyalar &basliklar, int enCok = 6)
    {
        // The folder is deleted when this function returns, so the tool has to finish and its
        // output has to be read before then.
        QTemporaryDir dir;
        // Writes each text under its file name, and the full paths one per line into the list file
        // that the tool is given.
        auto yaz = [&](const Dosyalar &d, const QString &liste) {
            QFile l(dir.filePath(liste));
            l.open(QIODevice::WriteOnly);
            // A QHash has no fixed key order; sorting gives the tool the same list in every run,
            // so the groups do not vary with the hash seed.
            QStringList adlar = d.keys();
            adlar.sort();
            for (const QString &ad : std::as_const(adlar)) {
                QFile f(dir.filePath(ad));
                f.open(QIODevice::WriteOnly);
                f.write(d.value(ad).toUtf8());
                // Both files close through their destructors, f after each round and l when the
                // lambda ends, so everything is written out before the tool starts.
                l.write(dir.filePath(ad).toUtf8() + '\n');
            }
        };
        yaz(kaynaklar, QStringLiteral("kaynaklar.txt"));
        yaz(basliklar, QStringLiteral("basliklar.txt"));
        QProcess p;
        p.start(QStringLiteral(V806_BIRLESIK_ARACI),
            { QString::number(enCok), dir.filePath(QStringLiteral("kaynaklar.txt")),
                dir.filePath(QStringLiteral("basliklar.txt")) });
        p.waitForFinished();
        QHash<QString, QString> grup;
        for (const QByteArray &satir : p.readAllStandardOutput().split('\n')) {
            // A line reads group, bar, path: "1|/tmp/x/a.cpp" is kept as a.cpp with group 1.
            // Testing for more than 0 drops the empty piece after the last newline, lines without
            // a bar and lines with an empty group.
            const qsizetype ayrac = satir.indexOf('|');
            if (ayrac > 0)
                grup.insert(QFileInfo(QString::fromUtf8(satir.mid(ayrac + 1))).fileName(),
                    QString::fromUtf8(satir.left(ayrac)));
        }
        return grup;
    }

private Q_SLOTS:
    // A skip in initTestCase() skips the whole class, so the tests below do not fail just because
    // the tool was not built.
    void initTestCase()
    {
        if (!QFile::exists(QStringLiteral(V806_BIRLESIK_ARACI)))
            QSKIP("the grouping tool is built only with V806_UNITY=ON (scripts/test)");
    }

    // Each row gives the sources, the headers they include and the expected answer. The rows that
    // expect false each hold one way in which a name of one file can meet a name of the other.
    void gruplar_data()
    {
        QTest::addColumn<Dosyalar>("kaynaklar");
        QTest::addColumn<Dosyalar>("basliklar");
        QTest::addColumn<bool>("birlikte"); // whether a.cpp and b.cpp may share a unit

        // A file-local helper with a call to it, shared by several rows. In a common unit a second
        // L could take over that call.
        const QString aL = QStringLiteral("namespace {\nQString L(const char *s) { return QString::fromUtf8(s); }\n}\n"
                                          "void A::f() { L(\"x\"); }\n");
        QTest::newRow("nothing in common")
            << Dosyalar { { "a.cpp", aL }, { "b.cpp", "namespace {\nint sayi(int x) { return x; }\n}\n" } }
            << Dosyalar {} << true;
        // The parameter types differ, so in one unit these would compile as overloads instead of
        // stopping the build.
        QTest::newRow("the same helper in both")
            << Dosyalar { { "a.cpp", aL }, { "b.cpp", "namespace {\nQString L(QLatin1String s) { return s; }\n}\n" } }
            << Dosyalar {} << false;
        // static and the unnamed namespace both make a name file-local. Together, a call such as
        // oran(1) would choose the int version over the double one.
        QTest::newRow("a static helper and an unnamed-namespace one")
            << Dosyalar { { "a.cpp", "static double oran(double x) { return x; }\n" },
                   { "b.cpp", "namespace {\nint oran(int x) { return x; }\n}\n" } }
            << Dosyalar {} << false;
        // Here a.cpp does not use the name itself; including the header is enough to bring it into
        // the unit.
        QTest::newRow("a helper named like what the other's header declares")
            << Dosyalar { { "a.cpp", "#include \"OndalikMetin.h\"\nvoid A::f() {}\n" },
                   { "b.cpp", "namespace {\nQString ondalikMetin(double d) { return {}; }\n}\n" } }
            << Dosyalar { { "OndalikMetin.h", "#pragma once\ninline QString ondalikMetin(double d) { return {}; }\n" } }
            << false;
        // a.cpp names only Dis.h, so yuvarla is found only by following includes further. It
        // counts although it sits inside a namespace.
        QTest::newRow("through a header the header includes")
            << Dosyalar { { "a.cpp", "#include \"Dis.h\"\n" }, { "b.cpp", "namespace {\nint yuvarla(int x) { return x; }\n}\n" } }
            << Dosyalar { { "Dis.h", "#include \"Ic.h\"\n" }, { "Ic.h", "namespace KavSayi { int yuvarla(int); }\n" } }
            << false;
        // A shared header is no clash: both files already see the same yuvarla, and neither has a
        // file-local one.
        QTest::newRow("both include the header the name comes from")
            << Dosyalar { { "a.cpp", "#include \"Ic.h\"\nint KavSayi::yuvarla(int x) { return x; }\n" },
                   { "b.cpp", "#include \"Ic.h\"\nvoid B::f() { KavSayi::yuvarla(1); }\n" } }
            << Dosyalar { { "Ic.h", "namespace KavSayi { int yuvarla(int); }\n" } } << true;
        // Type names count like function names: two definitions of Satir in one unit would not
        // compile.
        QTest::newRow("two types of one name")
            << Dosyalar { { "a.cpp", "namespace {\nstruct Satir { int a; };\n}\n" },
                   { "b.cpp", "namespace {\nenum class Satir { Bir };\n}\n" } }
            << Dosyalar {} << false;
        // The enumerators of a plain enum belong to the scope around it, so Tutar is a file-wide
        // name here. With enum class it would stay inside Sutun.
        QTest::newRow("an enumerator and a variable")
            << Dosyalar { { "a.cpp", "namespace {\nenum Sutun { Ad, Tutar };\n}\n" },
                   { "b.cpp", "namespace {\nconst int Tutar = 3;\n}\n" } }
            << Dosyalar {} << false;
        // The attribute stands before the return type, so the name has to be found behind it.
        QTest::newRow("a helper behind an attribute")
            << Dosyalar { { "a.cpp", "namespace {\n[[noreturn]] void hata(const char *n) { throw 1; }\n}\n" },
                   { "b.cpp", "static void hata(int kod) {}\n" } }
            << Dosyalar {} << false;
        // a.cpp defines nothing here, yet the using-declaration makes sayi visible in the rest of
        // the unit.
        QTest::newRow("a name a using-declaration brings in")
            << Dosyalar { { "a.cpp", "using KavDeger::sayi;\n" },
                   { "b.cpp", "namespace {\nint sayi(int x) { return x; }\n}\n" } }
            << Dosyalar {} << false;
        // Q_GLOBAL_STATIC declares its second argument as a file-wide object, though the line
        // looks like a mere call.
        QTest::newRow("a name a macro call declares")
            << Dosyalar { { "a.cpp", "Q_GLOBAL_STATIC(QString, ortakMetin)\n" },
                   { "b.cpp", "namespace {\nQString ortakMetin() { return {}; }\n}\n" } }
            << Dosyalar {} << false;
        QTest::newRow("names in comments and texts count for nothing")
            << Dosyalar { { "a.cpp", "// QString L(const char *s)\nconst char *m = \"int L(int);\";\n" },
                   { "b.cpp", aL } }
            << Dosyalar {} << true;
        // Both files have a metin, but each belongs to its class and is not found by an
        // unqualified call from outside.
        QTest::newRow("members of a class are not file-wide")
            << Dosyalar { { "a.cpp", "QString A::metin() const { return {}; }\nA::~A() {}\n" },
                   { "b.cpp", "namespace {\nstruct Yardimci { QString metin() const; };\n}\n" } }
            << Dosyalar {} << true;
    }

    void gruplar()
    {
        QFETCH(Dosyalar, kaynaklar);
        QFETCH(Dosyalar, basliklar);
        QFETCH(bool, birlikte);
        const QHash<QString, QString> g = grupla(kaynaklar, basliklar);
        // Without the contains() check, two files missing from the output would both give an empty
        // group and pass as being together.
        const bool ayni = g.contains(QStringLiteral("a.cpp")) && g.value(QStringLiteral("a.cpp")) == g.value(QStringLiteral("b.cpp"));
        QCOMPARE(ayni, birlikte);
    }

    // A macro or a file-wide using-directive would change every file after it in the unit.
    void yalnizKalanlar_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("#define") << "#define KISA(x) x\nint f() { return KISA(1); }\n";
        QTest::newRow("#undef") << "#undef QT_NO_CAST_FROM_ASCII\n";
        QTest::newRow("using namespace") << "using namespace std::chrono_literals;\nint g() { return 1; }\n";
    }

    // b.cpp and c.cpp have nothing in common and must still be grouped, which shows that a.cpp is
    // left out for its own text and not because the tool printed nothing.
    void yalnizKalanlar()
    {
        QFETCH(QString, metin);
        const QHash<QString, QString> g = grupla(
            { { "a.cpp", metin }, { "b.cpp", "void B::f() {}\n" }, { "c.cpp", "void C::f() {}\n" } }, {});
        QVERIFY(!g.contains(QStringLiteral("a.cpp")));
        QCOMPARE(g.value(QStringLiteral("b.cpp")), g.value(QStringLiteral("c.cpp")));
        // Two missing files would compare equal above, so the group must also exist.
        QVERIFY(!g.value(QStringLiteral("b.cpp")).isEmpty());
    }

    // Seven sources without any clash and a limit of 3, so that the size alone decides the groups.
    void grupBoyu()
    {
        Dosyalar d;
        for (int i = 0; i < 7; ++i)
            d.insert(QStringLiteral("d%1.cpp").arg(i), QStringLiteral("void D%1::f() {}\n").arg(i));
        const QHash<QString, QString> g = grupla(d, {}, 3);
        QHash<QString, int> boy;
        for (const QString &grup : g)
            ++boy[grup];
        // 3 + 3, and the seventh alone is compiled by itself (not printed)
        QCOMPARE(g.size(), 6);
        // With six grouped files, three in every group means exactly two groups.
        for (int n : std::as_const(boy))
            QCOMPARE(n, 3);
    }
};

KAV_TEST(BirlesikGruplarTest)
#include "tst_BirlesikGruplarTest.moc"
