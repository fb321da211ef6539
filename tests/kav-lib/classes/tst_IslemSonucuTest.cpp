/*
 * Pins how IslemSonucu is read from parsed JSON and written back to it. The table rows go through
 * KavJson::parse into fromJson and check which fields come out filled and which inputs throw
 * KayitOkumaHatasi. The other tests check that the payload keeps its JSON types, that an unset
 * record is written with defaults, and that a filled one survives a round trip.
 */
#include "IslemSonucu.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavTestRegistry.h"

#include <QTest>

class IslemSonucuTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void okuma_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("basarisiz");
        QTest::addColumn<bool>("kodVar");
        QTest::addColumn<qint64>("kod");
        QTest::addColumn<bool>("mesajVar");

        QTest::newRow("only code and list") << QByteArray(R"({"Sonuc":1,"SonucJSON":[{"A":1}]})") << false << true << qint64(1) << false;
        // A wrong type throws even when the text would convert to a number, while null or a
        // missing key just leaves the field empty.
        QTest::newRow("code as text fails") << QByteArray(R"({"Sonuc":"1"})") << true << false << qint64(0) << false;
        QTest::newRow("code null") << QByteArray(R"({"Sonuc":null,"SonucMesaji":"x"})") << false << false << qint64(0) << true;
        // 1.0 throws although its value is whole, so a code must be written as an integer.
        QTest::newRow("code real fails") << QByteArray(R"({"Sonuc":1.0})") << true << false << qint64(0) << false;
        QTest::newRow("message number fails") << QByteArray(R"({"Sonuc":1,"SonucMesaji":5})") << true << false << qint64(0) << false;
        QTest::newRow("no keys") << QByteArray("{}") << false << false << qint64(0) << false;
    }

    void okuma()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, basarisiz);
        QFETCH(bool, kodVar);
        QFETCH(qint64, kod);
        QFETCH(bool, mesajVar);
        const QVariantMap m = KavJson::parse(json).toMap();
        if (basarisiz) {
            // A failing row ends here, so its kodVar, kod and mesajVar values are not compared.
            QVERIFY_THROWS_EXCEPTION(KayitOkumaHatasi, IslemSonucu::fromJson(m));
            return;
        }
        const IslemSonucu s = IslemSonucu::fromJson(m);
        QCOMPARE(s.Sonuc.has_value(), kodVar);
        // Dereferencing an empty optional is undefined, so the value is compared only when the row
        // expects one.
        if (kodVar)
            QCOMPARE(*s.Sonuc, kod);
        QCOMPARE(s.SonucMesaji.has_value(), mesajVar);
        QVERIFY(s.SonucEx.isNull());
        QVERIFY(s.SonucJSON2.isNull());
    }

    void listeVeSayiYukuKorunur()
    {
        const IslemSonucu liste = IslemSonucu::fromJson(KavJson::parse(R"({"Sonuc":1,"SonucJSON":[{"A":1}]})").toMap());
        QCOMPARE(liste.SonucJSON.toList().size(), 1);
        QCOMPARE(liste.SonucJSON.toList().first().toMap().value("A").typeId(), QMetaType::LongLong);

        const IslemSonucu sayi = IslemSonucu::fromJson(KavJson::parse(R"({"Sonuc":1,"SonucJSON":7})").toMap());
        QCOMPARE(sayi.SonucJSON.typeId(), QMetaType::LongLong);
        QCOMPARE(sayi.SonucJSON.toLongLong(), 7);
    }

    void yeniKayitYazimi()
    {
        const IslemSonucu s;
        QCOMPARE(s.toJsonText(), QByteArray(R"({"Sonuc":0,"SonucMesaji":"","SonucJSON":null,"SonucEx":null,"SonucJSON2":null})"));
        const QVariantMap m = s.toJson();
        // keys() of a QVariantMap comes sorted, so the order here differs from the text above,
        // where SonucMesaji stands second.
        QCOMPARE(m.keys(), (QStringList{"Sonuc", "SonucEx", "SonucJSON", "SonucJSON2", "SonucMesaji"}));
        QCOMPARE(m.value("Sonuc").toLongLong(), 0);
        QCOMPARE(m.value("SonucMesaji").toString(), QString(""));
    }

    void yazilanGeriOkunur()
    {
        IslemSonucu s;
        s.Sonuc = 3;
        s.SonucMesaji = QStringLiteral("Türkçe \"tırnak\"");
        s.SonucJSON = QVariantList{1, 2.5, QStringLiteral("x")};
        const IslemSonucu g = IslemSonucu::fromJson(KavJson::parse(s.toJsonText()).toMap());
        QCOMPARE(*g.Sonuc, 3);
        QCOMPARE(*g.SonucMesaji, *s.SonucMesaji);
        // 2.5 sits at index 1 and must come back as a Double, neither rounded nor turned into
        // text.
        QCOMPARE(g.SonucJSON.toList().at(1).typeId(), QMetaType::Double);
    }
};

KAV_TEST(IslemSonucuTest)
#include "tst_IslemSonucuTest.moc"
