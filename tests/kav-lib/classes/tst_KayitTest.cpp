/*
 * Tests how records described by a table of field definitions are created, read from JSON, checked
 * and written back. Two small record types stand in for real tables: one covers the field kinds
 * and defaults, the other a required field. JSON text passes through KavJson into a map, and
 * fromJson turns the map into a record or throws KayitOkumaHatasi. KayitDenetcisi applies the same
 * rules to rows without building records, so the main reading test runs both over the same input
 * and expects them to agree.
 */
#include "KavHata.h"
#include "KavJson.h"
#include "KavKayit.h"
#include "KavSqlite.h"
#include "KavTestRegistry.h"

#include <QTest>

namespace {
// A small record with one field of every kind, two defaults and a memory-only field.
class M_DENEME : public KavKayitSablonu<M_DENEME>
{
public:
    static const KayitTanimi &tanim()
    {
        // Built once, on first use, by a lambda called on the spot, and then handed out by
        // reference for the rest of the run.
        static const KayitTanimi t("M_DENEME", [] {
            QVector<AlanTanimi> a{
                AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
                AlanTanimi("LOGICALREF", "integer").vars(-1),
                AlanTanimi("PRICE", "double"),
                AlanTanimi("NAME", "text").vars(QString("")),
                AlanTanimi("Adres", "TEXT"),
                AlanTanimi("DATE_", "datetime"),
                AlanTanimi("ACTIVE", "smallint", AlanTuru::Mantiksal),
                AlanTanimi("TUR", "int").okumaVars(7),
                BellekAlani("GENEL_TOPLAM", AlanTuru::Ondalik),
            };
            // The shared fields go last, after the type's own, and so count among the fields that
            // toJson writes.
            a += KayitTanimi::ortakAlanlar();
            return a;
        }());
        return t;
    }
};

class M_ZORUNLU : public KavKayitSablonu<M_ZORUNLU>
{
public:
    // Leaves out the shared fields, so the required CODE is the one thing that can make reading
    // fail in the tests below.
    static const KayitTanimi &tanim()
    {
        static const KayitTanimi t("M_ZORUNLU", {AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
                                                 AlanTanimi("CODE", "text").gerekli()});
        return t;
    }
};

// A text that isn't a JSON object gives an empty map here, which then reads like a row without
// keys.
QVariantMap json(const char *metin)
{
    return KavJson::parse(metin).toMap();
}
} // namespace

class KayitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void createText()
    {
        // The statement is left open after a comma, and the text from ortakAlanlarGetir completes
        // it with the shared columns and the closing bracket. GENEL_TOPLAM lives in memory only
        // and must not appear among the columns.
        QCOMPARE(M_DENEME::TableQuery(),
                 QStringLiteral("CREATE TABLE IF NOT EXISTS M_DENEME (PK_ID INTEGER PRIMARY KEY ASC,LOGICALREF integer,"
                                "PRICE double,NAME text,Adres TEXT,DATE_ datetime,ACTIVE smallint,TUR int,"));
        QVERIFY(QString(M_DENEME::TableQuery() + KavSqlite::ortakAlanlarGetir()).endsWith("SPEC_FIELD3 text)"));
    }

    void varsayilanlar()
    {
        const M_DENEME k;
        QCOMPARE(*k.tamsayi("LOGICALREF"), -1);
        QCOMPARE(k.metin("NAME"), QString(""));
        QCOMPARE(*k.tamsayi("IS_SYNC"), 0);
        // PRICE has no default, so it starts as null and not as 0.
        QVERIFY(k.bos("PRICE"));
        const auto olusma = k.tarih("CREATED_DATE");
        QVERIFY(olusma && olusma->zaman.secsTo(QDateTime::currentDateTime()) < 5);
        // Both dates must come from one reading of the clock; two readings could differ by a
        // millisecond.
        QCOMPARE(k.deger("CREATED_DATE"), k.deger("LAST_MODIFIED_DATE"));
    }

    // Each row gives a JSON object, whether reading it succeeds, and the field to look at with its
    // expected value. Failing rows leave the last two empty, because the test ends before using
    // them.
    void okumaKurallari_data()
    {
        QTest::addColumn<QByteArray>("girdi");
        QTest::addColumn<bool>("basarili");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QVariant>("beklenen");

        QTest::newRow("integer 3") << QByteArray(R"({"LOGICALREF":3})") << true << "LOGICALREF" << QVariant(qlonglong(3));
        // The parser has to keep 3 and 3.0 apart: a number written with a fraction is refused for
        // an integer field, even when the fraction is zero. The other way round, a real field
        // takes 12 and stores 12.0.
        QTest::newRow("integer given 3.0") << QByteArray(R"({"LOGICALREF":3.0})") << false << "" << QVariant();
        QTest::newRow("integer given 1.5") << QByteArray(R"({"LOGICALREF":1.5})") << false << "" << QVariant();
        QTest::newRow("integer given text") << QByteArray(R"({"LOGICALREF":"1"})") << false << "" << QVariant();
        QTest::newRow("real given integer") << QByteArray(R"({"PRICE":12})") << true << "PRICE" << QVariant(12.0);
        QTest::newRow("real given text") << QByteArray(R"({"PRICE":"12"})") << false << "" << QVariant();
        QTest::newRow("text given number") << QByteArray(R"({"NAME":5})") << false << "" << QVariant();
        QTest::newRow("boolean") << QByteArray(R"({"ACTIVE":true})") << true << "ACTIVE" << QVariant(true);
        QTest::newRow("boolean given text") << QByteArray(R"({"ACTIVE":"true"})") << false << "" << QVariant();
        // Defaults given with vars belong to newly created records only. When reading, an absent
        // or null key leaves the field empty, unless okumaVars supplies a value as it does for
        // TUR.
        QTest::newRow("absent key clears default") << QByteArray("{}") << true << "LOGICALREF" << QVariant();
        QTest::newRow("null clears default") << QByteArray(R"({"NAME":null})") << true << "NAME" << QVariant();
        QTest::newRow("reading default") << QByteArray("{}") << true << "TUR" << QVariant(qlonglong(7));
        QTest::newRow("absent IS_SYNC stays empty") << QByteArray("{}") << true << "IS_SYNC" << QVariant();
        QTest::newRow("other letter case not read") << QByteArray(R"({"adres":"x"})") << true << "Adres" << QVariant();
        QTest::newRow("memory field") << QByteArray(R"({"GENEL_TOPLAM":5})") << true << "GENEL_TOPLAM" << QVariant(5.0);
        QTest::newRow("date with T") << QByteArray(R"({"DATE_":"2024-03-05T14:07:09.123456"})") << true << "DATE_"
                                     << QVariant("2024-03-05T14:07:09.123456");
        QTest::newRow("date with blank") << QByteArray(R"({"DATE_":"2024-03-05 14:07:09.123456"})") << true << "DATE_"
                                         << QVariant("2024-03-05T14:07:09.123456");
        QTest::newRow("date alone") << QByteArray(R"({"DATE_":"2024-03-05"})") << true << "DATE_"
                                    << QVariant("2024-03-05T00:00:00.000");
        // The seventh digit is cut off, not rounded: ,1234567 becomes .123456, where rounding
        // would give .123457.
        QTest::newRow("compact date, comma fraction, 7 digits") << QByteArray(R"({"DATE_":"20240305T140709,1234567"})")
                                                                 << true << "DATE_" << QVariant("2024-03-05T14:07:09.123456");
        // A zone turns the value into UTC, marked by Z: 14:07:09 at +03:00 is 11:07:09. Texts
        // without a zone keep their clock time and get no mark.
        QTest::newRow("date with zone is an instant") << QByteArray(R"({"DATE_":"2024-03-05T14:07:09+03:00"})") << true
                                                      << "DATE_" << QVariant("2024-03-05T11:07:09.000Z");
        QTest::newRow("date dotted fails") << QByteArray(R"({"DATE_":"05.03.2024"})") << false << "" << QVariant();
        QTest::newRow("date not a text fails") << QByteArray(R"({"DATE_":20240305})") << false << "" << QVariant();
        QTest::newRow("impossible date fails") << QByteArray(R"({"DATE_":"2024-02-30"})") << false << "" << QVariant();
        // stored as an instant it would be year 10000, a text no reader takes back
        QTest::newRow("zone past the last year fails") << QByteArray(R"({"DATE_":"9999-12-31T23:59:59-05:00"})") << false
                                                       << "" << QVariant();
        QTest::newRow("last day with a zone") << QByteArray(R"({"DATE_":"9999-12-31T23:59:59+03:00"})") << true
                                              << "DATE_" << QVariant("9999-12-31T20:59:59.000Z");
    }

    void okumaKurallari()
    {
        QFETCH(QByteArray, girdi);
        QFETCH(bool, basarili);
        QFETCH(QString, alan);
        QFETCH(QVariant, beklenen);
        const QVariantMap m = KavJson::parse(girdi).toMap();
        // The checker of many rows agrees, on a row's first reading and on the next row
        // with the same keys (one answer's rows share their keys' texts).
        const QVariantList ikiKez = KavJson::parse("[" + girdi + "," + girdi + "]").toList();
        // One checker serves both rows, so what it remembers of the first row's keys is in use for
        // the second. A failing row must fail again the second time.
        KayitDenetcisi denetci(M_DENEME::tanim());
        for (const QVariant &satir : ikiKez) {
            if (basarili)
                denetci.denetle(satir.toMap());
            else
                QVERIFY_THROWS_EXCEPTION(KayitOkumaHatasi, denetci.denetle(satir.toMap()));
        }
        if (!basarili) {
            QVERIFY_THROWS_EXCEPTION(KayitOkumaHatasi, M_DENEME::fromJson(m));
            return;
        }
        const M_DENEME k = M_DENEME::fromJson(m);
        const QVariant v = k.deger(alan);
        // Null is compared apart from the text, since a null value and an empty string both turn
        // into an empty text.
        QCOMPARE(v.isNull(), beklenen.isNull());
        if (!beklenen.isNull()) {
            QCOMPARE(v.toString(), beklenen.toString());
            // The text alone can't show the type: 12.0 and the integer 12 both print as 12.
            QCOMPARE(v.typeId() == QMetaType::Double, beklenen.typeId() == QMetaType::Double);
        }
    }

    void zorunluAlan()
    {
        // A required field fails in the same way whether its key is absent or its value is null.
        QVERIFY_THROWS_EXCEPTION(KayitOkumaHatasi, M_ZORUNLU::fromJson(json("{}")));
        QVERIFY_THROWS_EXCEPTION(KayitOkumaHatasi, M_ZORUNLU::fromJson(json(R"({"CODE":null})")));
        QCOMPARE(M_ZORUNLU::fromJson(json(R"({"CODE":"A"})")).metin("CODE"), QString("A"));

        // a later row of the same keys that leaves the required one out or empty
        KayitDenetcisi denetci(M_ZORUNLU::tanim());
        const QVariantList l = KavJson::parse(R"([{"CODE":"A","X":1},{"X":1},{"CODE":null,"X":1},{"CODE":"B","X":1}])").toList();
        denetci.denetle(l.at(0).toMap());
        QVERIFY_THROWS_EXCEPTION(KayitOkumaHatasi, denetci.denetle(l.at(1).toMap()));
        QVERIFY_THROWS_EXCEPTION(KayitOkumaHatasi, denetci.denetle(l.at(2).toMap()));
        // The same checker accepts a good row after two refused ones, so a failure must leave
        // nothing behind in it.
        denetci.denetle(l.at(3).toMap());
    }

    void yazim()
    {
        M_DENEME k;
        // An integer is given on purpose: the field is a real one, so the value must come out as a
        // double.
        k.setDeger("PRICE", 2);
        k.setTarih("DATE_", *KavTarih::oku("2024-03-05T14:07:09.123"));
        const QVariantMap j = k.toJson();
        // Every field is written, memory-only and empty ones included, with null for those without
        // a value. A reader can thus rely on each key being there.
        QCOMPARE(j.keys().size(), M_DENEME::tanim().alanlar().size());
        QCOMPARE(j.value("PRICE").typeId(), QMetaType::Double);
        QCOMPARE(j.value("DATE_").toString(), QString("2024-03-05T14:07:09.123"));
        QVERIFY(j.contains("Adres") && j.value("Adres").isNull());

        // Microseconds survive the round trip.
        const M_DENEME g = M_DENEME::fromJson(KavJson::parse(KavJson::yaz(
            M_DENEME::fromJson(json(R"({"DATE_":"2024-03-05T14:07:09.000001"})")).toJson())).toMap());
        QCOMPARE(g.metin("DATE_"), QString("2024-03-05T14:07:09.000001"));
        // QDateTime resolves no finer than a millisecond, so the single microsecond has to be
        // carried beside it in mikro.
        QCOMPARE(g.tarih("DATE_")->mikro, 1);
    }
};

KAV_TEST(KayitTest)
#include "tst_KayitTest.moc"
