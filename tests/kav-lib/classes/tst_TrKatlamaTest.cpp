/*
 * Compares several ways of folding Turkish text to lower case: the SQL function, the SQL
 * expression of nested replacements, and the C++ functions of Ortak and TrKatlama. Single values
 * are compared first, then the rows that whole searches find in a small table. The nested
 * expression with LIKE serves as the reference for the faster search functions.
 */
#include "BllViewStokKarti.h"
#include "KavSql.h"
#include "KavTestRegistry.h"
#include "Ortak.h"
#include "Static.h"
#include "TestOrtami.h"
#include "TrKatlama.h"

#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {
// Returns the first column of the first row. The marker text keeps a query without rows apart from
// one that returns NULL.
QVariant tek(const QString &sql, const QVariantList &d = {})
{
    QSqlQuery q = KavSql::calistir(veritabani(), sql, d);
    return q.next() ? q.value(0) : QVariant(QStringLiteral("<satır yok>"));
}

// Serves both as single inputs and as table rows, where the position in the list is the ID. It
// mixes dotted and dotless i, other accents, LIKE's special characters, a quote, digits, and a
// character that takes four bytes in UTF-8.
const QStringList ornekler{"ISI", "Isı", "ısı", "İŞ", "is", "IS", "ÇÖĞÜŞİI", "çöğüşiı", "Iİ", "İI", "ÄÖÜ é",
                           "ÇİKOLATALI GOFRET 36 G", "A%B_C", "", "Ünlü Şeker — 1 KG", "𝒳 I", "O'NEIL abc",
                           "AxB", "8690001112223", "ABC"};
} // namespace

// The function must fold exactly as the nested replace() calls: the searches' results
// depend on both giving the same text.
class TrKatlamaTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> ortam;

private Q_SLOTS:
    void init() { ortam = std::make_unique<TestOrtami>(); }
    void cleanup() { ortam.reset(); }

    void ayniMetin_data()
    {
        QTest::addColumn<QString>("metin");
        for (const QString &s : ornekler)
            QTest::newRow(qPrintable(s.isEmpty() ? QStringLiteral("bos") : s)) << s;
    }

    void ayniMetin()
    {
        QFETCH(QString, metin);
        // The builders take a column name; a "?" in its place makes the same expression work on a
        // bound value.
        const QVariant islev = tek(QStringLiteral("select ") + BllViewStokKarti::katlamaIslevi("?"), {metin});
        const QVariant ic = tek(QStringLiteral("select ") + BllViewStokKarti::katlanmisKolon("?"), {metin});
        QCOMPARE(islev.toString(), ic.toString());
        QCOMPARE(islev.toString(), Ortak::trLowerCase(metin));
        QCOMPARE(QString::fromUtf8(TrKatlama::katla(metin.toUtf8())), ic.toString());
    }

    void metinOlmayanDegerler()
    {
        KavSql::calistir(veritabani(), "create table T (V)");
        // V is declared without a type, so SQLite keeps 12 and 2.5 as numbers and the functions
        // get values that are not text.
        KavSql::calistir(veritabani(), "insert into T values (NULL), (12), (2.5), ('I')");
        QSqlQuery q = KavSql::calistir(veritabani(), "select " + BllViewStokKarti::katlamaIslevi("V") + ", "
                                                         + BllViewStokKarti::katlanmisKolon("V") + " from T");
        int n = 0;
        while (q.next()) {
            // toString turns NULL into an empty text, so the null state needs its own comparison.
            QCOMPARE(q.value(0).isNull(), q.value(1).isNull());
            QCOMPARE(q.value(0).toString(), q.value(1).toString());
            ++n;
        }
        // Without this count, a query that returns no rows would pass.
        QCOMPARE(n, 4);
    }

    // The one-pass "contains" gives the rows of LIKE over the nested replacements, for
    // the folded columns and for the barcode as typed.
    void ayniSatirlar_data()
    {
        QTest::addColumn<QString>("aranan");
        // "%", "_" and the backslash have a meaning in LIKE and must be found as plain characters:
        // "a%b" may match "A%B_C" but not "AxB".
        for (const char *s : {"ısı", "is", "iş", "IŞ", "çik", "ÇİK", "i", "ı", "I", "%", "_", "a%b", "1 kg", "o'n",
                              "'", "ABC", "aBc", "8690", "", "𝒳", "é", "ÄÖ", "\\"})
            QTest::newRow(s[0] ? s : "bos") << QString::fromUtf8(s);
    }

    void ayniSatirlar()
    {
        QFETCH(QString, aranan);
        KavSql::calistir(veritabani(), "create table T (ID integer, V)");
        for (int i = 0; i < ornekler.size(); ++i)
            KavSql::calistir(veritabani(), "insert into T values (?, ?)", {i, ornekler.at(i)});
        // The samples take IDs 0 to 19, so 100 and up stay free for NULL and the numbers.
        KavSql::calistir(veritabani(), "insert into T values (100, NULL), (101, 8690123), (102, 1.5)");
        // The condition must hold exactly one "?", for the value. Sorting by ID makes the two
        // lists comparable.
        auto idler = [&](const QString &kosul, const QString &deger) {
            QList<int> l;
            QSqlQuery q = KavSql::calistir(veritabani(), "select ID from T where " + kosul + " order by ID", {deger});
            while (q.next())
                l << q.value(0).toInt();
            return l;
        };
        const QString katli = Ortak::trLowerCase(aranan);
        const QString like = QStringLiteral(" LIKE ? ESCAPE '\\'");
        // The one-pass function takes the folded term as it is, while LIKE needs it turned into a
        // pattern by iceren.
        QCOMPARE(idler(BllViewStokKarti::katliIcerir("V"), katli),
                 idler(BllViewStokKarti::katlanmisKolon("V") + like, BllViewStokKarti::iceren(katli)));
        QCOMPARE(idler(BllViewStokKarti::katlamaIslevi("V") + like, BllViewStokKarti::iceren(katli)),
                 idler(BllViewStokKarti::katlanmisKolon("V") + like, BllViewStokKarti::iceren(katli)));
        // Here the term is not folded. SQLite's LIKE by default ignores case for ASCII letters
        // only, and the function has to do the same: "aBc" finds "ABC".
        QCOMPARE(idler(QLatin1String(TrKatlama::duzIcerirAdi) + QStringLiteral("(V, ?)"), aranan),
                 idler(QStringLiteral("V") + like, BllViewStokKarti::iceren(aranan)));
    }

    void uzunMetin()
    {
        // 400 dotted capital İ take 800 bytes in UTF-8 and fold to i. The first term matches only
        // at the very end, after many starts that fail; the second needs a dotless ı, which the
        // folded text does not contain.
        const QString uzun = QString(400, QChar(0x0130)) + QStringLiteral("SONU");
        QCOMPARE(tek("select " + BllViewStokKarti::katliIcerir("?"), {uzun, QStringLiteral("iiisonu")}).toInt(), 1);
        QCOMPARE(tek("select " + BllViewStokKarti::katliIcerir("?"), {uzun, QStringLiteral("ıi")}).toInt(), 0);
    }
};

KAV_TEST(TrKatlamaTest)
#include "tst_TrKatlamaTest.moc"
