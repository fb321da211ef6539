/*
 * Checks how record classes turn JSON maps into fields and back, first purely in memory and then
 * through table rows. In the data-driven part, a class name selects a fromJson/toJson round trip,
 * and one key of the result is compared. Two sources of values are kept apart throughout: what a
 * constructor fills in by default, and what a reader leaves empty when a key is absent. Tests that
 * touch a table construct TestOrtami before their first repository call, and that order has to
 * stay.
 */
#include "BaseRepository.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "M_CLCARD.h"
#include "M_CURRENCY_TYPE.h"
#include "M_DOC_NUMBER.h"
#include "M_ITEMS.h"
#include "M_ITEM_PRICE_LIST.h"
#include "M_ORDER_FICHE.h"
#include "M_ORDER_LINE.h"
#include "M_SERVICE_INFO.h"
#include "M_SHIPINFO.h"
#include "M_TUP_KIMLIK_KARTI.h"
#include "M_USER.h"
#include "TestOrtami.h"

#include <QRegularExpression>
#include <QTest>
#include <functional>

namespace {
using Okuyucu = std::function<QVariantMap(const QVariantMap &)>;

// Maps a class name to a lambda that reads a map into that class and writes it straight out again,
// so one test body can serve unrelated types. A name not listed yields an empty std::function from
// QHash::value, which okuma checks before calling it.
QHash<QString, Okuyucu> okuyucular()
{
    return {
        { QStringLiteral("M_ORDER_FICHE"), [](const QVariantMap &m) { return M_ORDER_FICHE::fromJson(m).toJson(); } },
        { QStringLiteral("M_ORDER_LINE"), [](const QVariantMap &m) { return M_ORDER_LINE::fromJson(m).toJson(); } },
        { QStringLiteral("M_CLCARD"), [](const QVariantMap &m) { return M_CLCARD::fromJson(m).toJson(); } },
        { QStringLiteral("M_ITEMS"), [](const QVariantMap &m) { return M_ITEMS::fromJson(m).toJson(); } },
        { QStringLiteral("M_ITEM_PRICE_LIST"),
            [](const QVariantMap &m) { return M_ITEM_PRICE_LIST::fromJson(m).toJson(); } },
        { QStringLiteral("M_CURRENCY_TYPE"),
            [](const QVariantMap &m) { return M_CURRENCY_TYPE::fromJson(m).toJson(); } },
        { QStringLiteral("M_USER"), [](const QVariantMap &m) { return M_USER::fromJson(m).toJson(); } },
        { QStringLiteral("M_SERVICE_INFO"), [](const QVariantMap &m) { return M_SERVICE_INFO::fromJson(m).toJson(); } },
        { QStringLiteral("M_SHIPINFO"), [](const QVariantMap &m) { return M_SHIPINFO::fromJson(m).toJson(); } },
        { QStringLiteral("M_DOC_NUMBER"), [](const QVariantMap &m) { return M_DOC_NUMBER::fromJson(m).toJson(); } },
        { QStringLiteral("M_TUP_KIMLIK_KARTI"),
            [](const QVariantMap &m) { return M_TUP_KIMLIK_KARTI::fromJson(m).toJson(); } },
    };
}

// Test JSON is written with single quotes.
QVariantMap json(const char *metin)
{
    // Every single quote is replaced, so {'PRICE':12} becomes {"PRICE":12}. A test value therefore
    // cannot contain an apostrophe. toMap gives an empty map when the parsed value is not an
    // object.
    return KavJson::parse(QByteArray(metin).replace('\'', '"')).toMap();
}
} // namespace

// Qt Test finds the tests through the private slots and runs okuma once for each row that
// okuma_data adds. The slots share no members, so each one can be run alone.
class KayitOkumaTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // What a reader makes of one key; "!" as the expected value means the read fails.
    void okuma_data()
    {
        // The values streamed into each row must follow this column order and these types, and
        // QFETCH in okuma looks the columns up by the same names. The expected value is a QVariant
        // because it may be an integer, a real, text, a boolean or nothing at all.
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QByteArray>("girdi");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QVariant>("beklenen");

        // Declared as QVariant rather than QString because the streamed type has to match the
        // column type. The other expected values are wrapped in QVariant for the same reason.
        const QVariant hata = QStringLiteral("!");
        QTest::newRow("integer 3") << "M_ORDER_FICHE" << QByteArray("{'LOGICALREF':3}") << "LOGICALREF"
                                   << QVariant(qint64(3));
        // The written form decides, not the value: 3.0 is whole but is still refused for an
        // integer field, so the parser has to keep 3 and 3.0 apart.
        QTest::newRow("integer 3.0 fails")
            << "M_ORDER_FICHE" << QByteArray("{'LOGICALREF':3.0}") << "LOGICALREF" << hata;
        QTest::newRow("integer 1.5 fails") << "M_ORDER_LINE" << QByteArray("{'STOCKREF':1.5}") << "STOCKREF" << hata;
        QTest::newRow("integer text fails") << "M_ITEMS" << QByteArray("{'LOGICALREF':'15'}") << "LOGICALREF" << hata;
        // The opposite direction is allowed: an integer 12 widens to 12.0 in a real field.
        QTest::newRow("real from integer")
            << "M_ITEM_PRICE_LIST" << QByteArray("{'PRICE':12}") << "PRICE" << QVariant(12.0);
        QTest::newRow("real text fails") << "M_ITEM_PRICE_LIST" << QByteArray("{'PRICE':'12'}") << "PRICE" << hata;
        QTest::newRow("smallint is integer")
            << "M_ITEM_PRICE_LIST" << QByteArray("{'INCVAT':1}") << "INCVAT" << QVariant(qint64(1));
        QTest::newRow("text number fails") << "M_SHIPINFO" << QByteArray("{'NAME':5}") << "NAME" << hata;
        QTest::newRow("date with T") << "M_ORDER_FICHE" << QByteArray("{'DATE_':'2024-03-05T14:07:09.123456'}")
                                     << "DATE_" << QVariant(QStringLiteral("2024-03-05T14:07:09.123456"));
        // A blank between date and time is accepted on input but comes out as T, so both spellings
        // end in the same text.
        QTest::newRow("date with blank") << "M_ORDER_FICHE" << QByteArray("{'DATE_':'2024-03-05 14:07:09.123456'}")
                                         << "DATE_" << QVariant(QStringLiteral("2024-03-05T14:07:09.123456"));
        QTest::newRow("date with dots fails")
            << "M_ORDER_FICHE" << QByteArray("{'DATE_':'05.03.2024'}") << "DATE_" << hata;
        // The key must still appear in the output, holding an invalid QVariant. A reader that
        // filled in the constructor's default for a missing key would fail here.
        QTest::newRow("absent leaves empty, not default")
            << "M_ITEM_PRICE_LIST" << QByteArray("{}") << "BEGDATE" << QVariant();
        QTest::newRow("absent IS_SYNC empty") << "M_SHIPINFO" << QByteArray("{}") << "IS_SYNC" << QVariant();
        QTest::newRow("item LOGICALREF optional")
            << "M_ITEMS" << QByteArray("{'LOGICALREF':null}") << "LOGICALREF" << QVariant();
        QTest::newRow("brand key mixed case")
            << "M_ITEMS" << QByteArray("{'MarkaID':4}") << "MarkaID" << QVariant(qint64(4));
        // Key names are compared with their case. A key that differs only in case does not make
        // the read fail; it is ignored and the real field stays empty.
        QTest::newRow("brand key upper case ignored")
            << "M_ITEMS" << QByteArray("{'MARKAID':4}") << "MarkaID" << QVariant();
        QTest::newRow("address key lower case ignored")
            << "M_SERVICE_INFO" << QByteArray("{'adres':'http://x'}") << "Adres" << QVariant();
        // One missing required key fails the whole read, even though CODE itself is present and
        // valid. This is why the other M_CLCARD rows here carry LOGICALREF as well.
        QTest::newRow("customer without LOGICALREF fails")
            << "M_CLCARD" << QByteArray("{'CODE':'C1'}") << "CODE" << hata;
        QTest::newRow("customer PAYTOTAL real")
            << "M_CLCARD" << QByteArray("{'LOGICALREF':1,'PAYTOTAL':12}") << "PAYTOTAL" << QVariant(12.0);
        // Without microseconds the time is written with three fractional digits, so 00:00:00
        // becomes 00:00:00.000; the earlier .123456 keeps all six.
        QTest::newRow("customer ENESKIBORC")
            << "M_CLCARD" << QByteArray("{'LOGICALREF':1,'ENESKIBORC':'2024-01-31T00:00:00'}") << "ENESKIBORC"
            << QVariant(QStringLiteral("2024-01-31T00:00:00.000"));
        QTest::newRow("customer INSTEADOFDESP integer")
            << "M_CLCARD" << QByteArray("{'LOGICALREF':1,'INSTEADOFDESP':1.0}") << "INSTEADOFDESP" << hata;
        QTest::newRow("currency without ID fails") << "M_CURRENCY_TYPE" << QByteArray("{'PK_ID':1}") << "PK_ID" << hata;
        // Null counts as missing for a required key: ID is given, yet the null PK_ID alone makes
        // the read throw.
        QTest::newRow("currency PK_ID null fails")
            << "M_CURRENCY_TYPE" << QByteArray("{'PK_ID':null,'ID':2}") << "ID" << hata;
        QTest::newRow("currency forex real") << "M_CURRENCY_TYPE" << QByteArray("{'PK_ID':1,'ID':2,'DovizAlisForex':2}")
                                             << "DovizAlisForex" << QVariant(2.0);
        // An exception to the rule that absent keys stay empty: a missing ID reads as -1, while
        // CLIENT_NAME in the next row stays empty.
        QTest::newRow("user ID reads -1") << "M_USER" << QByteArray("{}") << "ID" << QVariant(qint64(-1));
        QTest::newRow("user name empty, not default") << "M_USER" << QByteArray("{}") << "CLIENT_NAME" << QVariant();
        QTest::newRow("number series all empty")
            << "M_DOC_NUMBER" << QByteArray("{'PK_ID':null}") << "NUMBER_OF_CHAR" << QVariant();
        QTest::newRow("line EFFECTKDV real")
            << "M_ORDER_LINE" << QByteArray("{'EFFECTKDV':1}") << "EFFECTKDV" << QVariant(1.0);
        QTest::newRow("card selection boolean")
            << "M_TUP_KIMLIK_KARTI" << QByteArray("{'SECILME_DURUMU':true}") << "SECILME_DURUMU" << QVariant(true);
        QTest::newRow("card selection absent")
            << "M_TUP_KIMLIK_KARTI" << QByteArray("{}") << "SECILME_DURUMU" << QVariant();
        // The value is the text "1". Text is not converted to a boolean, so the read throws.
        QTest::newRow("card selection number fails")
            << "M_TUP_KIMLIK_KARTI" << QByteArray("{'SECILME_DURUMU':'1'}") << "SECILME_DURUMU" << hata;
    }

    void okuma()
    {
        QFETCH(QString, kayit);
        QFETCH(QByteArray, girdi);
        QFETCH(QString, anahtar);
        QFETCH(QVariant, beklenen);
        const Okuyucu oku = okuyucular().value(kayit);
        // A misspelt class name in a data row stops here; calling the empty function instead would
        // throw std::bad_function_call.
        QVERIFY(oku);
        const QVariantMap m = json(girdi.constData());
        // Failing rows must branch off before the normal read below, which would let the exception
        // escape. Only KayitOkumaHatasi, or a type derived from it, satisfies the check.
        if (beklenen == QVariant(QStringLiteral("!"))) {
            QVERIFY_THROWS_EXCEPTION(KayitOkumaHatasi, oku(m));
            return;
        }
        const QVariantMap sonuc = oku(m);
        // Checked separately because value() on a missing key also returns an invalid QVariant,
        // which would wrongly match the rows that expect an empty field.
        QVERIFY(sonuc.contains(anahtar));
        QCOMPARE(sonuc.value(anahtar), beklenen);
    }

    // QTime resolves only milliseconds, so the six fractional digits are split: .123456 gives 123
    // in zaman and the remaining 456 in mikro.
    void okunanTarihYerelZaman()
    {
        const M_ORDER_FICHE a = M_ORDER_FICHE::fromJson(json("{'DATE_':'2024-03-05T14:07:09.123456'}"));
        const auto t = a.tarih(QStringLiteral("DATE_"));
        QVERIFY(t);
        QCOMPARE(t->zaman.timeSpec(), Qt::LocalTime);
        QCOMPARE(t->zaman.time(), QTime(14, 7, 9, 123));
        QCOMPARE(t->mikro, 456);
    }

    // Covers values set by the default constructors, which differ from what fromJson leaves behind
    // when given an empty map.
    void varsayilanlar()
    {
        const QVariantMap baslik = M_ORDER_FICHE().toJson();
        // Accepts a lower-case version 4 UUID without braces: the third group starts with 4 and
        // the fourth with 8, 9, a or b.
        static const QRegularExpression uuid(
            QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        QVERIFY(uuid.match(baslik.value(QStringLiteral("GUID")).toString()).hasMatch());
        // A second default object must get a different GUID, so the value has to be generated per
        // object and not once per process.
        QVERIFY(M_ORDER_FICHE().metin(QStringLiteral("GUID")) != baslik.value(QStringLiteral("GUID")).toString());
        QCOMPARE(baslik.value(QStringLiteral("IS_SYNC")), QVariant(qint64(0)));
        QVERIFY(baslik.value(QStringLiteral("GENEL_TOPLAM")).isNull());

        const QVariantMap kart = M_CLCARD().toJson();
        QCOMPARE(kart.value(QStringLiteral("LOGICALREF")), QVariant(qint64(-1)));
        QCOMPARE(kart.value(QStringLiteral("DEFINITION_")), QVariant(QString("")));
        QVERIFY(!kart.contains(QStringLiteral("CLCARD_LOCATION")));

        const M_TUP_KIMLIK_KARTI tup;
        QCOMPARE(tup.deger(QStringLiteral("ISLEM_TARIHI")), QVariant(QStringLiteral("1970-01-01T00:00:00.000")));
        QCOMPARE(tup.deger(QStringLiteral("IS_SYNC")), QVariant(qint64(1)));
        QCOMPARE(tup.deger(QStringLiteral("SECILME_DURUMU")), QVariant(false));
        QVERIFY(tup.bos(QStringLiteral("PK_ID")));

        const M_USER kullanici;
        QCOMPARE(kullanici.deger(QStringLiteral("ID")), QVariant(qint64(-1)));
        QCOMPARE(kullanici.deger(QStringLiteral("SLSMAN_REF")), QVariant(qint64(-1)));
        // Here the key must be missing from the map altogether, which is stricter than being
        // present with an empty value.
        QVERIFY(kullanici.bos(QStringLiteral("PK_ID")) && !kullanici.toJson().contains(QStringLiteral("PK_ID")));
    }

    // The stored row keeps only the columns; in-memory fields and unmapped columns stay out.
    void saklananSatir()
    {
        TestOrtami ortam;
        const BaseRepository satirlar(QStringLiteral("M_ORDER_LINE"));
        M_ORDER_LINE satir;
        // The two fields test opposite outcomes: SATIR_GENELTOPLAM has no column and must vanish
        // on storing, while EFFECTKDV has one and must come back as 1.0.
        satir.setDeger(QStringLiteral("SATIR_GENELTOPLAM"), 118.0);
        satir.setDeger(QStringLiteral("EFFECTKDV"), 1.0);
        const qint64 pk = *satirlar.insertOrUpdate(satir.toJson(), true);
        const QVariantMap row = satirlar.getAll({ { QStringLiteral("PK_ID"), pk } }).first();
        QVERIFY(!row.contains(QStringLiteral("SATIR_GENELTOPLAM")));
        QVERIFY(row.value(QStringLiteral("FACTORYNR")).isNull());
        QCOMPARE(row.value(QStringLiteral("ARA_SATIS_ID")).toLongLong(), -1);
        QCOMPARE(row.value(QStringLiteral("SERI_LOT_ID")).toLongLong(), -1);
        QCOMPARE(row.value(QStringLiteral("TUP_SAYIM_DURUM")).toLongLong(), 1);
        QCOMPARE(row.value(QStringLiteral("DISCOUNT1")).toDouble(), 0.0);
        QCOMPARE(row.value(QStringLiteral("SERILOT_GIREN_MIKTAR")).toDouble(), -1.0);

        const M_ORDER_LINE geri = M_ORDER_LINE::fromJson(row);
        QVERIFY(geri.bos(QStringLiteral("SATIR_GENELTOPLAM")));
        QCOMPARE(geri.deger(QStringLiteral("EFFECTKDV")), QVariant(1.0));
        // toJson also lists empty fields, so 243 counts the fields of the record and not just the
        // filled ones. Adding or removing a field means changing this number.
        QCOMPARE(geri.toJson().size(), 243);

        const BaseRepository kartlar(QStringLiteral("M_TUP_KIMLIK_KARTI"));
        M_TUP_KIMLIK_KARTI kart;
        kart.setDeger(QStringLiteral("SECILME_DURUMU"), true);
        kartlar.insertOrUpdate(kart.toJson());
        // The first insert cannot put a key into kart, because toJson hands over a separate map.
        // The second call therefore adds another row instead of updating the first.
        kartlar.insertOrUpdate(kart.toJson());
        const auto kartSatirlari = kartlar.getAll();
        QCOMPARE(kartSatirlari.size(), 2);
        QVERIFY(kartSatirlari.first().value(QStringLiteral("DETAYLARI_GOSTER")).isNull());
        QVERIFY(!kartSatirlari.first().contains(QStringLiteral("SECILME_DURUMU")));
        // SECILME_DURUMU is among the 64 although the row lacks it, since the reader emits absent
        // fields as empty.
        QCOMPARE(M_TUP_KIMLIK_KARTI::fromJson(kartSatirlari.first()).toJson().size(), 64);
    }

    // The text writer leaves out empty fields only; read back, the record is the same.
    void jsonaEkleGeriOkunur()
    {
        M_ORDER_LINE satir;
        // The quotes, line break and backslash need escaping in JSON, and Ç needs correct
        // encoding; the text must survive all of it unchanged.
        satir.setDeger(QStringLiteral("STOCK_NAME"), QStringLiteral("Çay \"Rize\"\n\\ 1/2"));
        // A field set to a null QString still counts as filled, so its key has to be written.
        // FACTORYNR, which is never set, has to be left out.
        satir.setDeger(QStringLiteral("SPEC_FIELD1"), QString());
        satir.setDeger(QStringLiteral("AMOUNT"), 2.0);
        satir.setDeger(QStringLiteral("PRICE"), 1500.5);
        satir.setDeger(QStringLiteral("STOCKREF"), qint64(8));
        // Zero is a value too: a writer that skipped it would fail the key comparison below.
        satir.setDeger(QStringLiteral("DISCOUNT1"), 0.0);
        satir.setTarih(QStringLiteral("DATE_"), KavTarih::oku(QStringLiteral("2026-12-17T10:20:30.456")).value());
        // The leading x shows that jsonaEkle appends to the buffer and does not overwrite it;
        // mid(1) removes it again before parsing.
        QByteArray metin("x");
        satir.jsonaEkle(metin);
        QVERIFY(metin.startsWith("x{"));
        QString hata;
        const QVariantMap okunan = KavJson::parse(metin.mid(1), &hata).toMap();
        QVERIFY2(hata.isEmpty(), qPrintable(hata));

        QVariantMap dolu;
        const QVariantMap tam = satir.toJson();
        for (auto it = tam.cbegin(); it != tam.cend(); ++it)
            if (!it.value().isNull())
                dolu.insert(it.key(), it.value());
        // Both maps are sorted by key, so comparing the key lists shows in one step that no filled
        // field is lost and no empty one is written.
        QCOMPARE(okunan.keys(), dolu.keys());
        QVERIFY(okunan.contains(QStringLiteral("SPEC_FIELD1")));
        QVERIFY(!okunan.contains(QStringLiteral("FACTORYNR")));
        // The right-hand side takes the full map through KavJson::yaz and the same reader, so both
        // sides have passed through JSON text before being compared. Leaving out empty fields must
        // make no difference to the record.
        QCOMPARE(M_ORDER_LINE::fromJson(okunan).toJson(), M_ORDER_LINE::fromJson(KavJson::parse(
            KavJson::yaz(tam)).toMap()).toJson());
        QCOMPARE(okunan.value(QStringLiteral("STOCK_NAME")).toString(), satir.metin(QStringLiteral("STOCK_NAME")));
        QCOMPARE(okunan.value(QStringLiteral("PRICE")).toDouble(), 1500.5);

        QByteArray bos;
        M_CURRENCY_TYPE().jsonaEkle(bos);
        QVERIFY(KavJson::parse(bos).typeId() == QMetaType::QVariantMap);
    }

    // A location in the input is dropped without an error, because M_CLCARD does not map that key.
    // Code that needs the position must take it from the row itself.
    void kartKonumuKaydaGirmez()
    {
        QVariantMap row { { QStringLiteral("LOGICALREF"), qint64(5) },
            { QStringLiteral("CLCARD_LOCATION"), QStringLiteral("41.0151#28.9795") } };
        const QVariantMap m = M_CLCARD::fromJson(row).toJson();
        QCOMPARE(m.size(), 245);
        QVERIFY(!m.contains(QStringLiteral("CLCARD_LOCATION")));
    }

    // Two untouched headers must become two rows with different GUIDs. GENEL_TOPLAM is no column,
    // so the row lacks the key, and the record read from it reports the field as empty.
    void ikiBaslikIkiSatir()
    {
        TestOrtami ortam;
        const BaseRepository r(QStringLiteral("M_ORDER_FICHE"));
        r.insertOrUpdate(M_ORDER_FICHE().toJson());
        r.insertOrUpdate(M_ORDER_FICHE().toJson());
        const auto rows = r.getAll();
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows[0].value(QStringLiteral("GUID")) != rows[1].value(QStringLiteral("GUID")));
        QVERIFY(!rows[0].contains(QStringLiteral("GENEL_TOPLAM")));
        QVERIFY(M_ORDER_FICHE::fromJson(rows[0]).bos(QStringLiteral("GENEL_TOPLAM")));
    }
};

// The moc include after this is required because a Q_OBJECT class is defined in a .cpp file; its
// meta-object code has to be compiled in the same unit.
KAV_TEST(KayitOkumaTest)
#include "tst_KayitOkumaTest.moc"
