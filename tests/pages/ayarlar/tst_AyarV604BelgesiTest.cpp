/*
 * Checks the static functions that load, read, edit and display the B2B settings document, a
 * nested QVariantMap addressed by dotted paths such as "malzeme.stokGostermeLimit". Each test
 * builds its own document, from the defaults or from JSON laid over them, changes it through the
 * writers and reads it back, so no state passes between tests. The kind of a stored value is
 * checked as well as the value itself, because the document is later saved back whole. The last
 * tests cover the pure helpers that turn constants and print designs into option lists.
 */
#include "AyarV604Belgesi.h"
#include "KavJson.h"
#include "KavTestRegistry.h"

#include <QTest>
#include <QUrl>

namespace {

using B = AyarV604Belgesi;

// The elements go in as qint64, so each QVariant holds a LongLong, the kind that cokluSecim()
// demands of stored lists.
QVariantList sayiListesi(std::initializer_list<qint64> l)
{
    QVariantList s;
    for (qint64 n : l)
        s << n;
    return s;
}

// Text that is no JSON object gives an empty map here, because toMap() on another kind of value
// yields one.
QVariantMap json(const char *metin)
{
    return KavJson::parse(QByteArray(metin)).toMap();
}

} // namespace

// Q_OBJECT inside a .cpp file needs the .moc include at the end; without it the slots are not
// known to the test runner.
class AyarV604BelgesiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void varsayilanlar()
    {
        const QVariantMap b = B::varsayilan();
        // QVariantMap keeps its keys sorted, so the expected names are in alphabetical order and
        // not in the order of the tabs or of the JSON.
        QCOMPARE(b.keys(),
            QStringList(
                { "anasayfa", "footer", "genel", "kullanici", "malzeme", "sanalPos", "siparisIslemleri", "yazdirma" }));
        // The order of this list counts: 10 stands before 8 and 9, and a sorted list would fail
        // the comparison.
        QCOMPARE(B::deger(b, "malzeme.gosterilecekSutunlar").toList(), sayiListesi({ 0, 1, 2, 10, 8, 9 }));
        QCOMPARE(B::deger(b, "genel.gosterilecekBelgeAlanlari").toList(), sayiListesi({ 1, 2, 3 }));
        QCOMPARE(B::deger(b, "genel").toMap().size(), 30);
        QCOMPARE(B::deger(b, "kullanici.sifreAlani").toString(), "SPECODE");
        QCOMPARE(B::deger(b, "sanalPos.netTahsilat.bayiID").toLongLong(), -1);
        QCOMPARE(B::deger(b, "sanalPos.topic1.width").toString(), "max");
        QCOMPARE(B::deger(b, "anasayfa.topic3.content").toString(), B::varsayilanTopicMetni());
        // The provider's account address is the company's: the defaults name no real host.
        for (const char *yol : { "sanalPos.sipay.odemeUrl", "sanalPos.akbank.odemeUrl" }) {
            const QUrl u(B::deger(b, yol).toString());
            // The path is passed as the failure message, so a failing run names which of the two
            // addresses is meant.
            QVERIFY2(u.host().endsWith(".example.com"), yol);
        }
        QCOMPARE(QUrl(B::deger(b, "sanalPos.sipay.odemeUrl").toString()).path(), "/ccpayment/api/paySmart3D");
        QCOMPARE(QUrl(B::deger(b, "sanalPos.akbank.odemeUrl").toString()).path(), "/fim/est3Dgate");
    }

    void cokluSecim_data()
    {
        // kayitli is the list already stored, isaretli what the box reports as ticked, and
        // beklenen the list that must be stored afterwards.
        QTest::addColumn<QVariantList>("kayitli");
        QTest::addColumn<QVariantList>("isaretli");
        QTest::addColumn<QVariantList>("beklenen");
        QTest::newRow("untick Ürün Adı") << sayiListesi({ 0, 1, 2, 10, 8, 9 }) << sayiListesi({ 0, 2, 10, 8, 9 })
                                         << sayiListesi({ 0, 2, 10, 8, 9 });
        QTest::newRow("tick it again") << sayiListesi({ 0, 2, 10, 8, 9 }) << sayiListesi({ 0, 2, 10, 8, 9, 1 })
                                       << sayiListesi({ 0, 2, 10, 8, 9, 1 });
        // The box hands back its values as texts in its own order.
        QTest::newRow("texts, box order")
            << sayiListesi({ 3, 1 }) << QVariantList({ "2", "1", "3" }) << sayiListesi({ 3, 1, 2 });
        // Unticking everything stores an empty list; the default columns do not come back in its
        // place.
        QTest::newRow("all unticked") << sayiListesi({ 1, 2, 3 }) << QVariantList() << QVariantList();
    }
    void cokluSecim()
    {
        QFETCH(QVariantList, kayitli);
        QFETCH(QVariantList, isaretli);
        QFETCH(QVariantList, beklenen);
        QVariantMap b = B::varsayilan();
        B::yaz(b, "malzeme.gosterilecekSutunlar", kayitli);
        // The write merges the two lists: values still ticked keep their stored order and new ones
        // go to the end. With 3, 1 stored and "2", "1", "3" ticked, 3 and 1 stay in front and 2 is
        // appended, giving 3, 1, 2.
        B::cokluSecimYaz(b, "malzeme.gosterilecekSutunlar", isaretli);
        const QVariantList sonuc = B::deger(b, "malzeme.gosterilecekSutunlar").toList();
        QCOMPARE(sonuc, beklenen);
        // The box may deliver texts, as in the third row, yet the stored elements must be numbers;
        // an equal-looking list of texts would change the kind of the saved values.
        for (const QVariant &v : sonuc)
            QCOMPARE(v.typeId(), QMetaType::LongLong);
    }

    void sayiAlani_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("limit 35") << "malzeme.stokGostermeLimit"
                                  << "35" << qint64(35);
        // Digits followed by a letter are refused as a whole: "12a" gives 20, the default, and not
        // 12.
        QTest::newRow("letter after digits") << "malzeme.stokGostermeLimit"
                                             << "12a" << qint64(20);
        QTest::newRow("cleared") << "malzeme.stokGostermeLimit"
                                 << "" << qint64(20);
        QTest::newRow("page size") << "genel.listelemeAdedi"
                                   << "250" << qint64(250);
        // Only whole numbers are taken: "2.5" is neither cut to 2 nor rounded to 3, and the page
        // size ends at its default of 100.
        QTest::newRow("decimal") << "genel.listelemeAdedi"
                                 << "2.5" << qint64(100);
        // For the dealer number an emptied field ends at -1, the default, so the value stays a
        // number even with nothing typed.
        QTest::newRow("empty dealer number") << "sanalPos.netTahsilat.bayiID"
                                             << "" << qint64(-1);
        QTest::newRow("dealer number") << "sanalPos.netTahsilat.bayiID"
                                       << "4411" << qint64(4411);
    }
    void sayiAlani()
    {
        QFETCH(QString, yol);
        QFETCH(QString, metin);
        QFETCH(qint64, beklenen);
        QVariantMap b = B::varsayilan();
        B::sayiYaz(b, yol, metin);
        // The kind is checked first, because toLongLong() would also turn a stored text "35" into
        // 35 and hide a wrong kind.
        QVERIFY(KavJson::tamsayiMi(B::deger(b, yol)));
        QCOMPARE(B::deger(b, yol).toLongLong(), beklenen);
        // Other groups are left alone by a nested write.
        QCOMPARE(B::deger(b, "sanalPos.sipay"), B::deger(B::varsayilan(), "sanalPos.sipay"));
    }

    void metinVeSecim()
    {
        QVariantMap b = B::varsayilan();
        B::metinYaz(b, "footer.adres", "Ankara");
        // An empty text is stored as it is; a text field can be cleared, unlike the number fields,
        // which end at a number.
        B::metinYaz(b, "kullanici.kullaniciAdiAlani", "");
        B::secimYaz(b, "malzeme.urunFiyatGostermeSecenegi", "99");
        B::anahtarYaz(b, "malzeme.anaBirimGelsin", true);
        QCOMPARE(B::deger(b, "footer.adres").toString(), "Ankara");
        QCOMPARE(B::deger(b, "kullanici.kullaniciAdiAlani").toString(), "");
        // secimYaz() receives the text "99" and must store the number 99. Comparing QVariants
        // catches a stored text, which toLongLong() would let through.
        QCOMPARE(B::deger(b, "malzeme.urunFiyatGostermeSecenegi"), QVariant(qint64(99)));
        QCOMPARE(B::deger(b, "malzeme.anaBirimGelsin"), QVariant(true));

        // The order page design: a closed dialog answers -1, which is no option.
        const QVariantList tasarimlar = B::secenekler(B::Liste::SayfaTasarimi);
        // The last argument is the dialog's answer. 2 is stored, and the -1 that follows must
        // leave that 2 in place.
        B::tekSecimYaz(b, "genel.sayfaTasarimi", tasarimlar, 2);
        QCOMPARE(B::deger(b, "genel.sayfaTasarimi").toLongLong(), 2);
        B::tekSecimYaz(b, "genel.sayfaTasarimi", tasarimlar, -1);
        QCOMPARE(B::deger(b, "genel.sayfaTasarimi").toLongLong(), 2);
    }

    void gosterilen()
    {
        QVariantMap b = B::varsayilan();
        QCOMPARE(B::gosterilen(b, "malzeme.stokGostermeLimit"), "20");
        // Whole groups and nested groups are taken out to show that reading an incomplete document
        // still gives a text for each field.
        b.remove("malzeme");
        QVariantMap sanal = b.value("sanalPos").toMap();
        sanal.remove("topic1");
        sanal.remove("netTahsilat");
        b.insert("sanalPos", sanal);
        b.remove("footer");
        QCOMPARE(B::gosterilen(b, "malzeme.stokGostermeLimit"), "20");
        // The fallback for a missing key is not the document default: the display mode shows "0"
        // here, while the defaults hold 2, as birlestirme() checks.
        QCOMPARE(B::gosterilen(b, "malzeme.urunGosterimSekli"), "0");
        QCOMPARE(B::gosterilen(b, "sanalPos.netTahsilat.bayiID"), "-1");
        QCOMPARE(B::gosterilen(b, "sanalPos.topic1.height"), "100");
        QCOMPARE(B::gosterilen(b, "footer.adres"), "");
    }

    void birlestirme()
    {
        // The stored document is laid over the defaults key by key. A list such as [3, 4] replaces
        // the default list as a whole, while a group is merged with its defaults.
        const QVariantMap b = B::yukle(json(R"({
            "sanalPos_yok": 1,
            "malzeme": { "stokGostermeLimit": 35, "gosterilecekSutunlar": [3, 4], "yeniAnahtar": "x" },
            "genel": { "firmaAdi": "B Ltd", "riskLimit": null, "demoMode": "true" },
            "footer": { "adres": "İzmir" },
            "kullanici": { "uyelik": 0 }
        })"));
        // Keys this client does not know stay, at the top and inside a group: the whole
        // document is saved back.
        QCOMPARE(B::deger(b, "sanalPos_yok").toLongLong(), 1);
        QCOMPARE(B::deger(b, "malzeme.yeniAnahtar").toString(), "x");
        QCOMPARE(B::deger(b, "malzeme.stokGostermeLimit").toLongLong(), 35);
        QCOMPARE(B::deger(b, "malzeme.gosterilecekSutunlar").toList(), sayiListesi({ 3, 4 }));
        QCOMPARE(B::deger(b, "genel.firmaAdi").toString(), "B Ltd");
        // A null and a value of another kind stay as stored.
        QVERIFY(B::deger(b, "genel.riskLimit").isNull());
        // The text "true" must not become a boolean on loading, since an untouched value is saved
        // back in the kind it came in.
        QCOMPARE(B::deger(b, "genel.demoMode"), QVariant("true"));
        // Missing keys get their defaults, inside a group and whole groups.
        QCOMPARE(B::deger(b, "malzeme.urunGosterimSekli").toLongLong(), 2);
        QCOMPARE(B::deger(b, "sanalPos"), B::deger(B::varsayilan(), "sanalPos"));

        const QVariantMap metinBayi
            = B::yukle(json(R"({ "sanalPos": { "netTahsilat": { "bayiID": "7", "altBayi": 1 } } })"));
        // A dealer number stored as text stays text in the document, and gosterilen() shows it the
        // same way it would show a number.
        QCOMPARE(B::deger(metinBayi, "sanalPos.netTahsilat.bayiID"), QVariant("7"));
        QCOMPARE(B::gosterilen(metinBayi, "sanalPos.netTahsilat.bayiID"), "7");
        QCOMPARE(B::deger(metinBayi, "sanalPos.netTahsilat.altBayi").toLongLong(), 1);
    }

    // Each name's document lands on the defaults, not on the document shown before.
    void ikinciBelgeIlkindenBirseyAlmaz()
    {
        // a is filled first with values that the second document lacks. Were the defaults shared
        // and changed by yukle(), "A Sokak" and "gizli" would turn up in b.
        QVariantMap a = B::yukle(json(R"({ "footer": { "adres": "A Sokak" }, "genel": { "demoSifre": "gizli" } })"));
        QCOMPARE(B::deger(a, "footer.adres").toString(), "A Sokak");
        const QVariantMap b = B::yukle(json(R"({ "genel": { "firmaAdi": "B" } })"));
        QCOMPARE(B::deger(b, "footer.adres").toString(), "");
        QCOMPARE(B::deger(b, "genel.demoSifre").toString(), "");
    }

    void sabitKutulari()
    {
        const QVariantList sabitler {
            QVariantMap { { "LOGICALREF", 5 }, { "DEFINITION_", "Peşin" }, { "CODE", "P" } },
            QVariantMap { { "LOGICALREF", 9 }, { "DEFINITION_", "30 gün" }, { "CODE", "30" } },
            QVariantMap { { "LOGICALREF", 12 }, { "DEFINITION_", "60 gün" }, { "CODE", "60" } },
        };
        // The saved row carries an outdated name, so the match with the constants has to rest on
        // LOGICALREF alone.
        const QVariantList kayitli { QVariantMap { { "LOGICALREF", 12 }, { "DEFINITION_", "eski ad" } } };
        QCOMPARE(B::sabitIsaretleri(kayitli), sayiListesi({ 12 }));
        // Ticked in another order: the rows come whole in the constants' order.
        const QVariantList sonuc = B::sabitSatirlari(sabitler, QVariantList({ "12", 5 }));
        // "12" is a text and 5 a number; both find their row. The result follows the constants, 5
        // before 12, and takes their current fields, not the saved ones.
        QCOMPARE(sonuc, QVariantList({ sabitler.at(0), sabitler.at(2) }));
    }

    void tasarimSecenekleri()
    {
        // The list gets a leading entry with ID -1 for "nothing chosen", and each design is cut
        // down to ID and NAME, so X is dropped.
        const QVariantList l
            = B::tasarimSecenekleri({ QVariantMap { { "ID", 4 }, { "NAME", "Sipariş A4" }, { "X", 1 } } });
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).toMap().value("ID").toInt(), -1);
        QCOMPARE(l.at(0).toMap().value("NAME").toString(), "Seçiniz");
        QCOMPARE(l.at(1).toMap(), QVariantMap({ { "ID", 4 }, { "NAME", "Sipariş A4" } }));
    }
};

KAV_TEST(AyarV604BelgesiTest)
#include "tst_AyarV604BelgesiTest.moc"
