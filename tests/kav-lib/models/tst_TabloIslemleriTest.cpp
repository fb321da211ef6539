/*
 * Exercises the operations that record classes perform on tables, and the rules they apply to
 * plain row maps. Database tests construct TestOrtami, insert through satirEkle, run one operation
 * and read the row back by its key through satir. hamMetinler goes around the repository to see
 * what is really stored. The encrypter in AlanSifreleme is global state shared by the tests, so
 * cleanup resets it after each one. The remaining tests call static or in-memory functions and
 * need no database.
 */
#include "AlanSifreleme.h"
#include "BaseRepository.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavSql.h"
#include "KavTestRegistry.h"
#include "M_ARA_SATIS.h"
#include "M_BILDIRIM.h"
#include "M_CLCARD.h"
#include "M_CLCARD_ROUTE.h"
#include "M_CLIENT_GEOPOS.h"
#include "M_COLLECTION_PAYMENT.h"
#include "M_DOC_NUMBER.h"
#include "M_KATEGORI.h"
#include "M_ORDER_FICHE.h"
#include "M_ORDER_LINE.h"
#include "M_REMEMBER_ACC.h"
#include "M_USER.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {
// Every text value of every row of a table, as the file holds it.
QStringList hamMetinler(const QString &tablo)
{
    // Plain SQL is used so that nothing the repository does while reading can change the values
    // seen. The table name is joined as text because a placeholder cannot stand for an identifier.
    QSqlQuery q = KavSql::calistir(veritabani(), QStringLiteral("select * from ") + tablo);
    QStringList l;
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            if (!q.value(i).isNull())
                l << q.value(i).toString();
    return l;
}

// Passing true makes insertOrUpdate hand back the row's key. The result is dereferenced unchecked,
// so this is only for inserts expected to succeed.
qint64 satirEkle(const QString &tablo, const QVariantMap &satir)
{
    return *BaseRepository(tablo).insertOrUpdate(satir, true);
}

// If no row has this key, value(0) gives an empty map and not a crash; the comparisons then see 0
// or empty text.
QVariantMap satir(const QString &tablo, qint64 pk)
{
    return BaseRepository(tablo).getAll({ { QStringLiteral("PK_ID"), pk } }).value(0);
}
} // namespace

class TabloIslemleriTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function and data row. Without it, an encrypter
    // installed by one test would still be active in the next, and sifrelerAcikSaklanmaz relies on
    // starting with none.
    void cleanup() { AlanSifreleme::ayarla({}); }

    // The card's record maps no position, yet rewriting its row after a balance change
    // must not erase the stored one.
    void bakiyeGuncellemesiKonumuKorur()
    {
        TestOrtami ortam;
        // LOGICALREF 42 is what bakiyeGuncelle searches by, while pk is the row's own key used to
        // read it back. CREDIT is left out on purpose of the sum: it must start from nothing and
        // end at 30.
        const qint64 pk = satirEkle(QStringLiteral("M_CLCARD"),
            { { QStringLiteral("LOGICALREF"), 42 }, { QStringLiteral("CODE"), QStringLiteral("C42") },
                { QStringLiteral("CLCARD_LOCATION"), QStringLiteral("41.0151#28.9795") },
                { QStringLiteral("DEBIT"), 100.0 }, { QStringLiteral("DOVIZLI_BAKIYE"), 10.0 } });
        // Type 1 adds to CREDIT and lowers DOVIZLI_BAKIYE by the amount divided by the rate. Type
        // 2 adds to DEBIT, 100 + 5 = 105, and its rate of 0 must not lead to a division.
        QVERIFY(M_CLCARD::bakiyeGuncelle(42, 1, 30.0, 3.0));
        QVERIFY(M_CLCARD::bakiyeGuncelle(42, 2, 5.0, 0.0));
        const QVariantMap s = satir(QStringLiteral("M_CLCARD"), pk);
        QCOMPARE(s.value(QStringLiteral("CLCARD_LOCATION")).toString(), QStringLiteral("41.0151#28.9795"));
        QCOMPARE(s.value(QStringLiteral("CREDIT")).toDouble(), 30.0);
        QCOMPARE(s.value(QStringLiteral("DEBIT")).toDouble(), 105.0);
        QCOMPARE(s.value(QStringLiteral("DOVIZLI_BAKIYE")).toDouble(), 0.0); // 10 - 30/3; rate 0 leaves it
        QCOMPARE(s.value(QStringLiteral("CODE")).toString(), QStringLiteral("C42"));
        // Still one row, so both updates rewrote the existing card and did not insert a second
        // one.
        QCOMPARE(BaseRepository(QStringLiteral("M_CLCARD")).getAll().size(), 1);
        // No card has reference 43, which is reported as false.
        QVERIFY(!M_CLCARD::bakiyeGuncelle(43, 1, 1.0, 1.0));
    }

    void konum_data()
    {
        // A QVariant column lets the rows tell a null column value from an empty text; both must
        // give no position.
        QTest::addColumn<QVariant>("metin");
        QTest::addColumn<bool>("var");
        QTest::addColumn<double>("enlem");
        QTest::addColumn<double>("boylam");
        QTest::newRow("position") << QVariant(QStringLiteral("41.0151#28.9795")) << true << 41.0151 << 28.9795;
        QTest::newRow("negative") << QVariant(QStringLiteral("-33.9#-70.6")) << true << -33.9 << -70.6;
        QTest::newRow("empty") << QVariant(QString("")) << false << 0.0 << 0.0;
        QTest::newRow("null") << QVariant() << false << 0.0 << 0.0;
        QTest::newRow("no separator") << QVariant(QStringLiteral("41.0151")) << false << 0.0 << 0.0;
        QTest::newRow("not numbers") << QVariant(QStringLiteral("a#b")) << false << 0.0 << 0.0;
        // Exactly two parts are required. Taking the first two numbers and ignoring the rest would
        // fail this row.
        QTest::newRow("three parts") << QVariant(QStringLiteral("1#2#3")) << false << 0.0 << 0.0;
    }

    void konum()
    {
        QFETCH(QVariant, metin);
        QFETCH(bool, var);
        QFETCH(double, enlem);
        QFETCH(double, boylam);
        // konum takes the raw row and not an M_CLCARD, because the record does not carry
        // CLCARD_LOCATION.
        const auto k = M_CLCARD::konum({ { QStringLiteral("CLCARD_LOCATION"), metin } });
        QCOMPARE(k.has_value(), var);
        // On rejected input there is nothing to dereference, so the coordinates of those rows are
        // placeholders that are never compared.
        if (k) {
            QCOMPARE(k->enlem, enlem);
            QCOMPARE(k->boylam, boylam);
        }
    }

    // Runs in two phases, first without an encrypter and then with one. Each phase covers both
    // ways a password reaches a row: setSifre on a record, and M_USER::saklanacakSatir on a plain
    // map.
    void sifrelerAcikSaklanmaz()
    {
        TestOrtami ortam;
        const QString acik = QStringLiteral("Gizli.Sifre1");
        // No encrypter installed yet: nothing is stored rather than the clear text.
        M_REMEMBER_ACC hesap;
        hesap.setDeger(QStringLiteral("USER_NAME"), QStringLiteral("ali"));
        hesap.setSifre(acik);
        satirEkle(QStringLiteral("M_REMEMBER_ACC"), hesap.toJson());
        satirEkle(QStringLiteral("M_USER"),
            M_USER::saklanacakSatir({ { QStringLiteral("ID"), 7 }, { QStringLiteral("SLSMAN_PASSWORD"), acik } }));
        QVERIFY(!hamMetinler(QStringLiteral("M_REMEMBER_ACC")).contains(acik));
        QVERIFY(!hamMetinler(QStringLiteral("M_USER")).contains(acik));

        // The result must be the same for the same input within the run, because sifreli is
        // computed again below and searched for among the stored values. qHash meets that need,
        // and the prefix makes the text differ from the password.
        AlanSifreleme::ayarla([](const QString &s) -> QString { return QStringLiteral("enc:") + QString::number(qHash(s), 16); });
        // The password has to be set again: the earlier call ran without an encrypter, so the
        // record holds nothing that could be encrypted now.
        hesap.setSifre(acik);
        satirEkle(QStringLiteral("M_REMEMBER_ACC"), hesap.toJson());
        M_USER kullanici;
        kullanici.setSifre(acik);
        satirEkle(QStringLiteral("M_USER"), kullanici.toJson());
        satirEkle(QStringLiteral("M_USER"),
            M_USER::saklanacakSatir({ { QStringLiteral("ID"), 8 }, { QStringLiteral("SLSMAN_PASSWORD"), acik } }));
        const QString sifreli = AlanSifreleme::sifrele(acik);
        for (const QString &tablo : { QStringLiteral("M_REMEMBER_ACC"), QStringLiteral("M_USER") }) {
            const QStringList ham = hamMetinler(tablo);
            // Joining the values turns this into a substring search, which also finds the password
            // inside a longer text. The contains call on the list in the first phase matches whole
            // values only.
            QVERIFY2(!ham.join(QLatin1Char('\n')).contains(acik), qPrintable(tablo));
            // Shows that the encrypted password was really stored; an empty field would pass the
            // previous check as well.
            QVERIFY2(ham.contains(sifreli), qPrintable(tablo));
        }
    }

    // Deleting a document line by its id leaves one log row of it; a pending set deleted
    // by header reference leaves none.
    void satirSilmeLogu()
    {
        TestOrtami ortam;
        M_ORDER_LINE s;
        s.setDeger(QStringLiteral("ORDFICHEREF"), qint64(-1));
        s.setDeger(QStringLiteral("CLIENTREF"), qint64(42));
        s.setDeger(QStringLiteral("STOCKREF"), qint64(9));
        s.setDeger(QStringLiteral("UOMREF"), qint64(3));
        s.setDeger(QStringLiteral("AMOUNT"), 2.5);
        s.setDeger(QStringLiteral("PRICE"), 10.25);
        // Two identical lines are stored: the first is deleted by PK_ID, the second by header
        // reference, so the log can show the difference.
        const qint64 pk1 = satirEkle(QStringLiteral("M_ORDER_LINE"), s.toJson());
        satirEkle(QStringLiteral("M_ORDER_LINE"), s.toJson());
        const BaseRepository satirlar(QStringLiteral("M_ORDER_LINE"));
        const BaseRepository log(QStringLiteral("M_LOG"));

        satirlar.delete_({ { QStringLiteral("PK_ID"), pk1 } });
        auto loglar = log.getAll();
        QCOMPARE(loglar.size(), 1);
        const QVariantMap l = loglar.first();
        QCOMPARE(l.value(QStringLiteral("LOG_TURU")).toLongLong(), 0);
        QCOMPARE(l.value(QStringLiteral("IS_SYNC")).toLongLong(), 0);
        // The log row copies the deleted line under other names: ORDFICHEREF -1 becomes
        // SIPARIS_ID, CLIENTREF 42 CARI_ID, STOCKREF 9 URUN_ID, UOMREF 3 BIRIM_DETAY_ID, AMOUNT
        // 2.5 MIKTAR and PRICE 10.25 FIYAT.
        QCOMPARE(l.value(QStringLiteral("SIPARIS_ID")).toLongLong(), -1);
        QCOMPARE(l.value(QStringLiteral("CARI_ID")).toLongLong(), 42);
        QCOMPARE(l.value(QStringLiteral("URUN_ID")).toLongLong(), 9);
        QCOMPARE(l.value(QStringLiteral("BIRIM_DETAY_ID")).toLongLong(), 3);
        QCOMPARE(l.value(QStringLiteral("MIKTAR")).toDouble(), 2.5);
        QCOMPARE(l.value(QStringLiteral("FIYAT")).toDouble(), 10.25);
        QVERIFY(!l.value(QStringLiteral("ISLEM_TARIHI")).isNull());

        // Removes the remaining line through its header reference. The table is empty afterwards,
        // yet the log must stay at the one row from before.
        satirlar.delete_({ { QStringLiteral("ORDFICHEREF"), -1 } });
        QCOMPARE(satirlar.getAll().size(), 0);
        QCOMPARE(log.getAll().size(), 1);
        BaseRepository(QStringLiteral("M_ORDER_FICHE")).delete_({ { QStringLiteral("PK_ID"), 1 } });
        QCOMPARE(log.getAll().size(), 1);
    }

    // Binding moves pending lines to a saved header. A line qualifies only if its ORDFICHEREF
    // equals the argument, its CLIENTREF equals the header's and its ARA_SATIS_ID is -1.
    void satirlariBagla()
    {
        TestOrtami ortam;
        auto satirYap = [](qint64 bekleyen, qint64 cari, qint64 araSatis) {
            M_ORDER_LINE s;
            s.setDeger(QStringLiteral("ORDFICHEREF"), bekleyen);
            s.setDeger(QStringLiteral("CLIENTREF"), cari);
            s.setDeger(QStringLiteral("ARA_SATIS_ID"), araSatis);
            s.setDeger(QStringLiteral("PAYDEFREF"), qint64(0));
            return satirEkle(QStringLiteral("M_ORDER_LINE"), s.toJson());
        };
        // Only this line meets all three conditions. Each of the next three breaks exactly one:
        // another customer, another pending reference, or a set ARA_SATIS_ID.
        const qint64 bizim = satirYap(-1, 42, -1);
        const qint64 baskaCari = satirYap(-1, 43, -1);
        const qint64 transfer = satirYap(-99, 42, -1);
        const qint64 araSatis = satirYap(-1, 42, 5);

        M_ORDER_FICHE baslik;
        baslik.setDeger(QStringLiteral("CLIENTREF"), qint64(42));
        baslik.setDeger(QStringLiteral("TRCURR"), qint64(1));
        baslik.setDeger(QStringLiteral("TRRATE"), 32.5);
        baslik.setDeger(QStringLiteral("PAYDEFREF"), qint64(7));
        // The header has no PK_ID yet, so the lines would have nothing to point to, and the call
        // must throw. Saving the header and setting its key has to come first.
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, baslik.satirlariBagla(-1));
        baslik.setDeger(QStringLiteral("PK_ID"), satirEkle(QStringLiteral("M_ORDER_FICHE"), baslik.toJson()));
        baslik.satirlariBagla(-1);

        const QVariantMap s = satir(QStringLiteral("M_ORDER_LINE"), bizim);
        // Besides the reference, the line takes over the header's currency, rate and payment plan:
        // PAYDEFREF goes from 0 to 7.
        QCOMPARE(s.value(QStringLiteral("ORDFICHEREF")).toLongLong(), *baslik.tamsayi(QStringLiteral("PK_ID")));
        QCOMPARE(s.value(QStringLiteral("TRCURR")).toLongLong(), 1);
        QCOMPARE(s.value(QStringLiteral("TRRATE")).toDouble(), 32.5);
        QCOMPARE(s.value(QStringLiteral("PAYDEFREF")).toLongLong(), 7);
        for (qint64 pk : { baskaCari, araSatis })
            QCOMPARE(satir(QStringLiteral("M_ORDER_LINE"), pk).value(QStringLiteral("ORDFICHEREF")).toLongLong(), -1);
        QCOMPARE(
            satir(QStringLiteral("M_ORDER_LINE"), transfer).value(QStringLiteral("ORDFICHEREF")).toLongLong(), -99);
    }

    void belgeNumarasi_data()
    {
        QTest::addColumn<QVariant>("seri");
        QTest::addColumn<qint64>("numara");
        QTest::addColumn<qint64>("uzunluk");
        QTest::addColumn<qint64>("opType");
        QTest::addColumn<QString>("beklenen");
        QTest::addColumn<bool>("kabul");
        // The length covers the whole number including the series: AB takes two of the 8 places,
        // so 25 is padded to six digits.
        QTest::newRow("padded") << QVariant(QStringLiteral("AB")) << qint64(25) << qint64(8) << qint64(-1) << "AB000025"
                                << true;
        // With length 3 only one place is left for 25. The number is not cut; it simply gets no
        // padding.
        QTest::newRow("too short to pad")
            << QVariant(QStringLiteral("AB")) << qint64(25) << qint64(3) << qint64(-1) << "AB25" << true;
        QTest::newRow("new row") << QVariant() << qint64(1) << qint64(10) << qint64(-1) << "0000000001" << true;
        // With OP_TYPE 61 a length of 9 is refused, while the next row shows 8 accepted for 62.
        // The text is still formatted, because the length check is separate from numara.
        QTest::newRow("cheque over 8") << QVariant(QStringLiteral("C")) << qint64(1) << qint64(9) << qint64(61)
                                       << "C00000001" << false;
        QTest::newRow("bill at 8") << QVariant(QStringLiteral("S")) << qint64(1) << qint64(8) << qint64(62)
                                   << "S0000001" << true;
        // Without such an OP_TYPE the limit is higher: 16 is refused, and the new row above passes
        // with 10.
        QTest::newRow("over 15") << QVariant(QStringLiteral("X")) << qint64(1) << qint64(16) << qint64(-1)
                                 << "X000000000000001" << false;
    }

    void belgeNumarasi()
    {
        QFETCH(QVariant, seri);
        QFETCH(qint64, numara);
        QFETCH(qint64, uzunluk);
        QFETCH(qint64, opType);
        QFETCH(QString, beklenen);
        QFETCH(bool, kabul);
        M_DOC_NUMBER n;
        n.setDeger(QStringLiteral("DOC_TYPE"), qint64(2));
        n.setDeger(QStringLiteral("DOC_SERI"), seri);
        n.setDeger(QStringLiteral("DOC_NUMBER"), numara);
        n.setDeger(QStringLiteral("NUMBER_OF_CHAR"), uzunluk);
        n.setDeger(QStringLiteral("OP_TYPE"), opType);
        QCOMPARE(n.numara(2), beklenen);
        // The record's DOC_TYPE is 2, so asking for type 3 yields no number at all.
        QCOMPARE(n.numara(3), QString());
        QCOMPARE(n.uzunlukHatasi().isEmpty(), kabul);
    }

    void numaraAlmakSeriyiIlerletir()
    {
        TestOrtami ortam;
        M_DOC_NUMBER n;
        n.setDeger(QStringLiteral("DOC_TYPE"), qint64(3));
        n.setDeger(QStringLiteral("DOC_SERI"), QStringLiteral("IRS"));
        // The key must be set on the record before numbers are taken, so that each one updates
        // this row; the check for a single row depends on it.
        n.setDeger(QStringLiteral("PK_ID"), satirEkle(QStringLiteral("M_DOC_NUMBER"), n.toJson()));
        // The defaults start at 1 with a total length of 10, so IRS leaves seven digits.
        QCOMPARE(n.numaraAl(3), QStringLiteral("IRS0000001"));
        QCOMPARE(n.numaraAl(3), QStringLiteral("IRS0000002"));
        const auto rows = BaseRepository(QStringLiteral("M_DOC_NUMBER")).getAll();
        QCOMPARE(rows.size(), 1);
        // DOC_NUMBER holds the next number to hand out, not the last one used: after 1 and 2 it
        // stands at 3.
        QCOMPARE(rows.first().value(QStringLiteral("DOC_NUMBER")).toLongLong(), 3);
    }

    void tahsilatKurallari()
    {
        // A receipt number already given is kept, and one of blanks counts as missing. For kind 1
        // the reference is then used whole; for kinds 2 and 3 it is reversed and cut to eight
        // characters, so abcdefghij gives jihgfedc and the short abc gives cba.
        QCOMPARE(
            M_COLLECTION_PAYMENT::fisNo(QStringLiteral("T-1"), 2, QStringLiteral("abcdefghij")), QStringLiteral("T-1"));
        QCOMPARE(M_COLLECTION_PAYMENT::fisNo(QStringLiteral("  "), 1, QStringLiteral("abcdefghij")),
            QStringLiteral("abcdefghij"));
        QCOMPARE(M_COLLECTION_PAYMENT::fisNo(QString(), 2, QStringLiteral("abcdefghij")), QStringLiteral("jihgfedc"));
        QCOMPARE(M_COLLECTION_PAYMENT::fisNo(QString(), 3, QStringLiteral("abc")), QStringLiteral("cba"));
        const QString uzun(40, QLatin1Char('x'));
        // 40 characters are cut to 37 plus three dots, which makes 40 again; a title of exactly 37
        // is left alone.
        QCOMPARE(M_COLLECTION_PAYMENT::baslik(uzun), QString(37, QLatin1Char('x')) + QStringLiteral("..."));
        QCOMPARE(M_COLLECTION_PAYMENT::baslik(QString(37, QLatin1Char('y'))), QString(37, QLatin1Char('y')));
        const QVariantMap sekil { { QStringLiteral("NAKIT_ODEME"), 2 }, { QStringLiteral("CEK_TAHSILAT"), 3 } };
        // When the second argument is 2, the first selects the entry: 1 gives NAKIT_ODEME's 2, and
        // 2 gives CEK_TAHSILAT's 3. When the second is 1, the result is 1 despite the map.
        QCOMPARE(M_COLLECTION_PAYMENT::durum(1, 2, sekil), 2);
        QCOMPARE(M_COLLECTION_PAYMENT::durum(1, 1, sekil), 1);
        QCOMPARE(M_COLLECTION_PAYMENT::durum(2, 2, sekil), 3);
        const M_COLLECTION_PAYMENT yeni;
        QCOMPARE(yeni.deger(QStringLiteral("STATUS")), QVariant(qint64(1)));
        QCOMPARE(yeni.metin(QStringLiteral("SPEC_FIELD3")).size(), 36);
    }

    void araSatisSatirlari()
    {
        const M_ARA_SATIS a;
        QCOMPARE(a.deger(QStringLiteral("CARI_ID")), QVariant(qint64(-1)));
        QVERIFY(a.bos(QStringLiteral("GENEL_TOPLAM")));
        QCOMPARE(M_ARA_SATIS::detaylar({}).size(), 0);
        // Broken JSON is treated like a missing column: the caller gets an empty list and no
        // exception.
        QCOMPARE(M_ARA_SATIS::detaylar({ { QStringLiteral("DETAYLAR_JSON"), QStringLiteral("{bozuk") } }).size(), 0);
        const auto l = M_ARA_SATIS::detaylar(
            { { QStringLiteral("DETAYLAR_JSON"), QStringLiteral("[{\"PK_ID\":1},{\"PK_ID\":2}]") } });
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(1).value(QStringLiteral("PK_ID")).toLongLong(), 2);
    }

    void konumDamgasi()
    {
        TestOrtami ortam;
        // With no position stored yet there is nothing to stamp, so no key is returned and no row
        // is left behind.
        QVERIFY(!M_CLIENT_GEOPOS::damgala(3, 10, 42, QStringLiteral("F1")));
        QCOMPARE(BaseRepository(QStringLiteral("M_CLIENT_GEOPOS")).getAll().size(), 0);

        M_CLIENT_GEOPOS ilk;
        ilk.setDeger(QStringLiteral("ENLEM"), 41.5);
        ilk.setDeger(QStringLiteral("BOYLAM"), 29.25);
        // Set to 1 so that the 0 expected after stamping shows that the sync flag is not carried
        // over with the coordinates.
        ilk.setDeger(QStringLiteral("IS_SYNC"), qint64(1));
        satirEkle(QStringLiteral("M_CLIENT_GEOPOS"), ilk.toJson());
        const auto pk = M_CLIENT_GEOPOS::damgala(3, 10, 42, QStringLiteral("F1"));
        QVERIFY(pk);
        const QVariantMap s = satir(QStringLiteral("M_CLIENT_GEOPOS"), *pk);
        QCOMPARE(s.value(QStringLiteral("ENLEM")).toDouble(), 41.5);
        QCOMPARE(s.value(QStringLiteral("BOYLAM")).toDouble(), 29.25);
        QCOMPARE(s.value(QStringLiteral("KONUM_TURU")).toLongLong(), 3);
        QCOMPARE(s.value(QStringLiteral("KAYNAK_REF")).toLongLong(), 10);
        QCOMPARE(s.value(QStringLiteral("CARI_ID")).toLongLong(), 42);
        QCOMPARE(s.value(QStringLiteral("BELGE_NO")).toString(), QStringLiteral("F1"));
        QCOMPARE(s.value(QStringLiteral("IS_SYNC")).toLongLong(), 0);
        // This timestamp has a blank between date and time and always six fractional digits,
        // unlike the T form that the records write.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{6}$"))
                    .match(s.value(QStringLiteral("ISLEM_TARIHI")).toString())
                    .hasMatch());
    }

    void bildirimKullanicisi_data()
    {
        QTest::addColumn<QString>("kullanicilar");
        QTest::addColumn<qint64>("kullanici");
        QTest::addColumn<bool>("uygulanir");
        QTest::newRow("single id") << "[12]" << qint64(12) << true;
        // User 1 and user 123 must not match [12]: ids are compared as whole numbers, not as
        // pieces of the text. The blank in [3, 12,40] must not matter either.
        QTest::newRow("prefix of it") << "[12]" << qint64(1) << false;
        QTest::newRow("longer id") << "[12]" << qint64(123) << false;
        QTest::newRow("among others") << "[3, 12,40]" << qint64(12) << true;
        QTest::newRow("null array") << QString() << qint64(12) << false;
    }

    void bildirimKullanicisi()
    {
        QFETCH(QString, kullanicilar);
        QFETCH(qint64, kullanici);
        QFETCH(bool, uygulanir);
        const QVariantMap satir { { QStringLiteral("MODUL_JSON_ARRAY"), QStringLiteral("[1,5]") },
            { QStringLiteral("TBX_CLIENT_JSON_ARRAY"), kullanicilar.isNull() ? QVariant() : QVariant(kullanicilar) } };
        QCOMPARE(M_BILDIRIM::uygulanir(satir, 5, kullanici), uygulanir);
        // Module 2 is not in [1,5], so the notification does not apply whoever the user is; module
        // and user must both match.
        QVERIFY(!M_BILDIRIM::uygulanir(satir, 2, kullanici));
    }

    void rotaHaritasi()
    {
        const QList<QVariantMap> satirlar {
            { { QStringLiteral("ID"), 1 }, { QStringLiteral("APPOINTMENT_ID"), 7 }, { QStringLiteral("CLCARD_ID"), 42 },
                { QStringLiteral("DEFINITION_"), QStringLiteral("Acme") },
                { QStringLiteral("JsonData"), QStringLiteral("{\"CariID\":99,\"renk\":\"mavi\"}") } },
            { { QStringLiteral("ID"), 2 }, { QStringLiteral("CLCARD_ID"), 43 } },
        };
        const QVariantList l = KavJson::parse(M_CLCARD_ROUTE::haritaListesi(satirlar).toUtf8()).toList();
        QCOMPARE(l.size(), 1);
        const QVariantMap m = l.first().toMap();
        QCOMPARE(m.value(QStringLiteral("CariID")).toLongLong(), 42);
        QCOMPARE(m.value(QStringLiteral("RotaID")).toLongLong(), 7);
        QCOMPARE(m.value(QStringLiteral("CariUnvan")).toString(), QStringLiteral("Acme"));
        QCOMPARE(m.value(QStringLiteral("renk")).toString(), QStringLiteral("mavi"));
    }

    void kategoriUrunleri()
    {
        QCOMPARE(M_KATEGORI::urunler({}), QList<qint64>());
        QCOMPARE(M_KATEGORI::urunler({ { QStringLiteral("URUNLER"), QStringLiteral("[]") } }), QList<qint64>());
        // The extra parentheses are needed because the preprocessor does not group by braces; the
        // comma in { 4, 9 } would otherwise split the macro argument.
        QCOMPARE(
            M_KATEGORI::urunler({ { QStringLiteral("URUNLER"), QStringLiteral("[4,9]") } }), (QList<qint64> { 4, 9 }));
    }
};

KAV_TEST(TabloIslemleriTest)
#include "tst_TabloIslemleriTest.moc"
