/*
 * Checks how record types without a database table are read from JSON, what defaults they start
 * with, how many keys they write back, and how LINE_DETAILS adds up document lines. Most cases
 * parse a small JSON text with json(), hand the map to a type's fromJson() and compare single
 * fields or the size of toJson(). A value of the wrong kind must raise KayitOkumaHatasi instead of
 * being converted. The last two cases feed hand-made Tutar amounts into LINE_DETAILS, so the sums
 * can be followed without any real price calculation.
 */
#include "KavHata.h"
#include "KavJson.h"
#include "KavTestRegistry.h"
#include "LINE_DETAILS.h"
#include "L_DRIVERS.h"
#include "M_SERILOT_BELGE.h"
#include "M_TALEP_FIS_HAREKET.h"
#include "MalTeslimFisi.h"
#include "MapObject.h"
#include "OdemeListesi.h"
#include "OrviaGazAnaliz.h"

#include <QDate>
#include <QTest>

namespace {
// Test JSON is written with single quotes.
QVariant json(const char *metin)
{
    // Each single quote becomes a double one before parsing, so a test value cannot itself contain
    // an apostrophe.
    return KavJson::parse(QByteArray(metin).replace('\'', '"'));
}

// Holds 14 keys, the number seriLotOkuma expects back from toJson(). EXPDATE has to stay the last
// key with this very date, because seriLotListesi cuts it out by matching the text up to the
// closing bracket.
const char *tamSeriLot = "{'LOGICALREF':1,'SLREF':2,'AMOUNT':5,'KULLANILACAK_MIKTAR':2,'STTRANSREF':3,'SLTYPE':1,"
                         "'SERI_LOT_CODE':'L-1','NAME':'lot','VARIANTREF':0,'ITEMREF':9,'UOMREF':4,'CIKAN_MIKTAR':3,"
                         "'STOCK_NAME':'Tup','EXPDATE':'2025-01-01'}";

// Amounts of one line, filled by position, so the order of the fields matters. The first line of
// belgeToplamlari shows how they relate: 100 less 14.5 discount gives 85.5, 20 percent of that is
// 17.1, and together they make 102.6. kdvOrani is a percentage, not a fraction.
struct Tutar
{
    double toplam, araToplam, genelToplam, kdvToplam, iskontoToplam, kdvOrani, ekVergiToplam;
};
} // namespace

class TablosuzKayitlarTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row changes one key of tamSeriLot. An invalid yeni removes the key, a nullptr value
    // leaves the key in place with a null, and anything else replaces the value. An empty silinen
    // leaves the record whole.
    void seriLotOkuma_data()
    {
        QTest::addColumn<QString>("silinen");
        QTest::addColumn<QVariant>("yeni");
        QTest::addColumn<bool>("basarili");
        QTest::newRow("whole") << QString() << QVariant() << true;
        QTest::newRow("LOGICALREF may be empty") << "LOGICALREF" << QVariant() << true;
        // SLREF accepts a null while VARIANTREF below refuses it, so being nullable is a property
        // of the single field and not of the record.
        QTest::newRow("SLREF null") << "SLREF" << QVariant::fromValue(nullptr) << true;
        QTest::newRow("ITEMREF required") << "ITEMREF" << QVariant() << false;
        QTest::newRow("VARIANTREF null fails") << "VARIANTREF" << QVariant::fromValue(nullptr) << false;
        QTest::newRow("EXPDATE required") << "EXPDATE" << QVariant() << false;
        QTest::newRow("STOCK_NAME of another kind") << "STOCK_NAME" << QVariant(qint64(5)) << false;
    }

    void seriLotOkuma()
    {
        QFETCH(QString, silinen);
        QFETCH(QVariant, yeni);
        QFETCH(bool, basarili);
        QVariantMap m = json(tamSeriLot).toMap();
        if (!silinen.isEmpty()) {
            // A null cannot be put in the table as QVariant(), since that already stands for
            // removal. It travels as a nullptr variant and is turned into an empty QVariant here.
            if (yeni.isValid())
                m.insert(silinen, yeni.typeId() == QMetaType::Nullptr ? QVariant() : yeni);
            else
                m.remove(silinen);
        }
        // The failing rows end here, because there is no record to compare once fromJson() has
        // thrown.
        if (!basarili) {
            QVERIFY_THROWS_EXCEPTION(KayitOkumaHatasi, M_SERILOT_BELGE::fromJson(m));
            return;
        }
        const M_SERILOT_BELGE k = M_SERILOT_BELGE::fromJson(m);
        // The JSON holds the integer 3, yet the field reads back as the double 3.0: quantities are
        // stored as doubles even when written without a decimal point.
        QCOMPARE(k.deger(QStringLiteral("CIKAN_MIKTAR")), QVariant(3.0));
        QCOMPARE(k.toJson().size(), 14);
    }

    void seriLotListesi()
    {
        // Two records that differ only in SERI_LOT_CODE, L-1 and L-2, so gosterim() can show both
        // the order and the separator.
        const QString iki = QStringLiteral("[")
            + QString::fromLatin1(tamSeriLot).replace(QLatin1Char('\''), QLatin1Char('"')) + QStringLiteral(",")
            + QString::fromLatin1(tamSeriLot)
                  .replace(QLatin1Char('\''), QLatin1Char('"'))
                  .replace(QStringLiteral("L-1"), QStringLiteral("L-2"))
            + QStringLiteral("]");
        const auto liste = M_SERILOT_BELGE::listeOku(iki);
        QCOMPARE(liste.size(), 2);
        QCOMPARE(M_SERILOT_BELGE::gosterim(liste), QStringLiteral("L-1 - L-2"));
        QCOMPARE(M_SERILOT_BELGE::listeOku(M_SERILOT_BELGE::listeYaz(liste)).size(), 2);

        QString eksik = iki;
        // The closing bracket in the pattern limits the cut to the second record. The first one
        // stays complete, yet listeOku() must return an empty list: one unreadable record discards
        // the whole list and does not throw as fromJson() does.
        eksik.replace(QStringLiteral(",\"EXPDATE\":\"2025-01-01\"}]"), QStringLiteral("}]"));
        QVERIFY(eksik != iki);
        QCOMPARE(M_SERILOT_BELGE::listeOku(eksik).size(), 0);
        QCOMPARE(M_SERILOT_BELGE::gosterim(M_SERILOT_BELGE::listeOku(eksik)), QString());
        QCOMPARE(M_SERILOT_BELGE::listeOku(QVariant()).size(), 0);
        // An object in place of an array, and an array whose element is not an object, also end as
        // an empty list.
        QCOMPARE(M_SERILOT_BELGE::listeOku(QStringLiteral("{}")).size(), 0);
        QCOMPARE(M_SERILOT_BELGE::listeOku(QStringLiteral("[1]")).size(), 0);
    }

    // A default-constructed line carries ready values, whereas one read by fromJson() holds just
    // what the JSON gave. The second half guards that difference: a missing MEETTYPE must stay
    // empty and not turn into 2.
    void talepSatiri()
    {
        const M_TALEP_FIS_HAREKET yeni;
        const QVariantMap m = yeni.toJson();
        QCOMPARE(m.size(), 79);
        QCOMPARE(m.value(QStringLiteral("MEETTYPE")), QVariant(qint64(2)));
        QCOMPARE(m.value(QStringLiteral("LOGICALREF")), QVariant(qint64(-1)));
        QCOMPARE(m.value(QStringLiteral("DEMANDFICHEREF")), QVariant(qint64(-1)));
        QCOMPARE(m.value(QStringLiteral("AMOUNT")), QVariant(0.0));
        // 36 characters is a UUID in its text form without braces. A second new line must get a
        // different one, which is checked below.
        QCOMPARE(m.value(QStringLiteral("GUID")).toString().size(), 36);
        QCOMPARE(yeni.tarih(QStringLiteral("PROCUREDATE"))->zaman.date(), QDate::currentDate());
        QCOMPARE(yeni.tarih(QStringLiteral("FICHEDATE"))->zaman.date(), QDate::currentDate());
        QVERIFY(M_TALEP_FIS_HAREKET().metin(QStringLiteral("GUID")) != yeni.metin(QStringLiteral("GUID")));

        const M_TALEP_FIS_HAREKET okunan = M_TALEP_FIS_HAREKET::fromJson({ { QStringLiteral("ITEMREF"), qint64(4) } });
        QVERIFY(okunan.bos(QStringLiteral("MEETTYPE")));
        QVERIFY(okunan.bos(QStringLiteral("GUID")));
        QVERIFY_THROWS_EXCEPTION(KayitOkumaHatasi, M_TALEP_FIS_HAREKET::fromJson(json("{'PRICE':'1'}").toMap()));
    }

    // The key is spelled lOGICALREF, with a small first letter, and matching is case-sensitive.
    // LOGICALREF with the value 7 is therefore ignored and the field keeps its default 0, while
    // lOGICALREF with 7 is read.
    void surucu()
    {
        const QVariantMap bos = L_DRIVERS::fromJson({}).toJson();
        QCOMPARE(bos.value(QStringLiteral("lOGICALREF")), QVariant(qint64(0)));
        for (const char *k : { "TCNO", "NAME", "SURNAME", "PLATENUM", "CHASSISNUM" })
            QCOMPARE(bos.value(QLatin1String(k)), QVariant(QString("")));
        QCOMPARE(L_DRIVERS::fromJson(json("{'LOGICALREF':7}").toMap()).deger(QStringLiteral("lOGICALREF")),
            QVariant(qint64(0)));
        QCOMPARE(L_DRIVERS::fromJson(json("{'lOGICALREF':7,'NAME':null}").toMap())
                     .toJson()
                     .value(QStringLiteral("lOGICALREF")),
            QVariant(qint64(7)));
        QVERIFY_THROWS_EXCEPTION(KayitOkumaHatasi, L_DRIVERS::fromJson(json("{'lOGICALREF':'7'}").toMap()));
    }

    void gazAnalizi()
    {
        // Measurements are texts here: '99.5' in quotes is kept as it is, while the bare number
        // 99.5 is refused. Two keys go in and four come out, in alphabetical order because
        // QVariantMap sorts its keys.
        const QVariantMap m = OrviaGazAnaliz::fromJson(json("{'saflik':'99.5','guid':'g'}").toMap()).toJson();
        QCOMPARE(m.keys(), (QStringList { "dolumBasinci", "guid", "saflik", "sicaklik" }));
        QCOMPARE(m.value(QStringLiteral("saflik")), QVariant(QStringLiteral("99.5")));
        QVERIFY_THROWS_EXCEPTION(KayitOkumaHatasi, OrviaGazAnaliz::fromJson(json("{'saflik':99.5}").toMap()));
    }

    void nakitOdeme()
    {
        const QVariantMap m = OdemeListesi().toJson();
        QCOMPARE(m.value(QStringLiteral("ISLEM_TIPI")), QVariant(qint64(1)));
        QCOMPARE(m.value(QStringLiteral("BANKA_HESAP")).typeId(), QMetaType::QVariantMap);
        QCOMPARE(m.value(QStringLiteral("BANKA_HESAP")).toMap().size(), 62);
        QVERIFY(m.value(QStringLiteral("KASA_ID")).isNull());
        QCOMPARE(m.value(QStringLiteral("VERILEN_TUTAR")).typeId(), QMetaType::Double);
        // A zero amount must be written as 0.0 and not 0, so that it still reads as a decimal
        // number on the other side.
        QCOMPARE(KavJson::yaz(m.value(QStringLiteral("VERILEN_TUTAR"))), QByteArray("0.0"));
    }

    void haritaVeFis()
    {
        MapObject nokta;
        nokta.coords = { 41.0, 29.0 };
        const QVariantMap h = nokta.toJson();
        QCOMPARE(h.size(), 10);
        QCOMPARE(h.value(QStringLiteral("iconPreset")), QVariant(QStringLiteral("islands#dotIcon")));
        // grup is the text "0", not a number; comparing with a numeric variant would miss a change
        // of type.
        QCOMPARE(h.value(QStringLiteral("grup")), QVariant(QStringLiteral("0")));
        QCOMPARE(h.value(QStringLiteral("coords")).toList().size(), 2);

        MalTeslimFisi fis;
        // One default detail is enough to see that nested records are written out as maps of their
        // own, with 20 keys.
        fis.Detaylar = QList<MalTeslimFisiDetay> { MalTeslimFisiDetay() };
        const QVariantMap f = fis.toJson();
        QCOMPARE(f.size(), 16);
        QVERIFY(f.value(QStringLiteral("Tarih")).isNull());
        QVERIFY(f.value(QStringLiteral("TESeriNoArray")).isNull());
        QCOMPARE(f.value(QStringLiteral("CariKart")).toMap().value(QStringLiteral("LOGICALREF")), QVariant(qint64(-1)));
        QCOMPARE(f.value(QStringLiteral("Detaylar")).toList().first().toMap().size(), 20);
    }

    void belgeToplamlari()
    {
        LINE_DETAILS bos;
        const QVariantMap b = bos.toJson();
        QCOMPARE(b.size(), 29);
        // contains() comes first because value() also gives a null for a missing key. The key has
        // to be written even when there is no order.
        QVERIFY(b.contains(QStringLiteral("ORDER_FICHE")) && b.value(QStringLiteral("ORDER_FICHE")).isNull());
        QCOMPARE(b.value(QStringLiteral("TOPLAM")), QVariant(0.0));

        LINE_DETAILS d;
        // Each of the three lines tests one exception: a has a campaign on its first discount,
        // indirim has SITEID 1, and hizmet has LINETYPE 5.
        M_ORDER_LINE a, indirim, hizmet;
        a.setDeger(QStringLiteral("DISCOUNT1"), 10.0);
        a.setDeger(QStringLiteral("DISCOUNT2"), 5.0);
        a.setDeger(QStringLiteral("CAMPAIGNREFS1"), qint64(3));
        indirim.setDeger(QStringLiteral("SITEID"), qint64(1));
        indirim.setDeger(QStringLiteral("DISCOUNT1"), 50.0);
        hizmet.setDeger(QStringLiteral("LINETYPE"), qint64(5));
        d.satirEkle(a, Tutar { 100, 85.5, 102.6, 17.1, 14.5, 20, 0 });
        d.satirEkle(indirim, Tutar { 10, 5, 5.5, 0.5, 5, 10, 0 });
        d.satirEkle(hizmet, Tutar { 50, 50, 60, 10, 0, 20, 1 });
        // 100 + 10 + 50. The LINETYPE 5 line counts here and in GENEL_TOPLAM (102.6 + 5.5 + 60 =
        // 168.1), though ARA_TOPLAM takes just 85.5 + 5.
        QCOMPARE(d.TOPLAM, 160.0);
        QCOMPARE(d.ARA_TOPLAM, 90.5); // the LINETYPE 5 line stays out
        QCOMPARE(d.GENEL_TOPLAM, 168.1);
        QCOMPARE(d.DOVIZ_GENEL_TOPLAM, d.GENEL_TOPLAM);
        QCOMPARE(d.TOPLAM_EK_VERGI, 1.0);
        // Only DISCOUNT2 of the first line counts, 5 percent of 102.6 = 5.13. Its DISCOUNT1
        // belongs to the campaign in CAMPAIGNREFS1, and the 50 percent of the SITEID 1 line adds
        // nothing.
        QCOMPARE(d.KAMPANYASIZ_TOPLAM_ISKONTO, 102.6 * 5 / 100);
        // Lines are grouped by rate: the two at 20 share one group with 17.1 + 10 = 27.1, and the
        // line at 10 has its own.
        QCOMPARE(d.TOPLAM_KDV_GROUP.size(), 2);
        QCOMPARE(d.TOPLAM_KDV_GROUP.at(0).toMap().value(QStringLiteral("KDV_ORANI")).toDouble(), 20.0);
        QCOMPARE(d.TOPLAM_KDV_GROUP.at(0).toMap().value(QStringLiteral("TOPLAM_KDV")).toDouble(), 27.1);
        QCOMPARE(d.DETAYLAR.size(), 3);
        QCOMPARE(d.DETAYLAR.at(0).deger(QStringLiteral("ISKONTO_SATIRI")), QVariant(1.0));
        QCOMPARE(d.DETAYLAR.at(2).deger(QStringLiteral("ISKONTO_SATIRI")), QVariant(0.0));
        QCOMPARE(d.DETAYLAR.at(0).deger(QStringLiteral("SATIR_GENELTOPLAM")), QVariant(102.6));
        QCOMPARE(d.toJson().value(QStringLiteral("DETAYLAR")).toList().first().toMap().size(), 243);
    }

    // Incoming (TRCODE 1) and outgoing (TRCODE 8) lines apart; a TRCODE 3 line is listed but
    // reaches neither side nor the differences.
    void bolunmusToplamlar()
    {
        auto satir = [](qint64 tr, double miktar) {
            return QVariantMap { { QStringLiteral("TRCODE"), tr }, { QStringLiteral("AMOUNT"), miktar } };
        };
        QList<qint64> kodlar;
        // Prices a line at ten times its AMOUNT and notes the code it was called with, so the test
        // sees both the sums and the order of the calls.
        auto fiyat = [&kodlar](const M_ORDER_LINE &s, qint64 trCode) {
            kodlar << trCode;
            const double t = s.ondalik(QStringLiteral("AMOUNT")).value_or(0) * 10;
            return Tutar { t, t, t * 1.2, t * 0.2, 1, 20, 0 };
        };
        const LINE_DETAILS d
            = LINE_DETAILS::bolunmusListele({ satir(1, 1), satir(8, 3), satir(3, 100), satir(7, 1) }, 8, fiyat);
        QCOMPARE(d.DETAYLAR.size(), 4);
        QCOMPARE(d.GIREN_DETAYLAR.size(), 1);
        QCOMPARE(d.CIKAN_DETAYLAR.size(), 2);
        // The incoming line gives 1 x 10. The outgoing side has TRCODE 8 and 7, 30 + 10 = 40.
        // TOPLAM is outgoing less incoming, 30, and GENEL_TOPLAM likewise 48 - 12 = 36.
        QCOMPARE(d.TOPLAM_ALIS, 10.0);
        QCOMPARE(d.TOPLAM_SATIS, 40.0);
        QCOMPARE(d.TOPLAM, 30.0);
        QCOMPARE(d.GENEL_TOPLAM, 36.0);
        QCOMPARE(d.TOPLAM_ISKONTO, 1.0);
        QCOMPARE(d.TOPLAM_ISKONTO_ALIS, 0.0);
        QCOMPARE(d.TOPLAM_ISKONTO_SATIS, 0.0);
        // The tax groups, unlike the differences, cover all four lines, the TRCODE 3 one included:
        // 10 + 30 + 1000 + 10 = 1050.
        QCOMPARE(d.TOPLAM_KDV_GROUP.first().toMap().value(QStringLiteral("TOPLAM_KDV")).toDouble(), 1050 * 0.2);
        // The first four calls price the whole list with the document's code 8. The other three
        // price the lines that belong to a side, with 1 for incoming and 8 for outgoing, so the
        // TRCODE 7 line is also priced with 8.
        QCOMPARE(kodlar, (QList<qint64> { 8, 8, 8, 8, 1, 8, 8 }));
        // A TRCODE with a fraction is refused, not rounded.
        QVERIFY_THROWS_EXCEPTION(
            KayitOkumaHatasi, LINE_DETAILS::listele({ { { QStringLiteral("TRCODE"), 1.5 } } }, 8, fiyat));
    }
};

// The moc output is included below because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same translation unit.
KAV_TEST(TablosuzKayitlarTest)
#include "tst_TablosuzKayitlarTest.moc"
