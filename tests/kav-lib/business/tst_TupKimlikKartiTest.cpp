/*
 * Exercises the cylinder card search and its neighbours: filters, text options, paging, chosen
 * columns, next-stage lookup, the search option menu and two service calls. Before each test init
 * builds a fresh environment with a fake service and stores the same six cards, A1 to A6, so
 * expected lists can be written as bare serials. Table-driven tests take their rows from the
 * matching _data slot and compare the serials in order, so a changed sort order fails as surely as
 * a wrong match. Settings are put in static maps that outlive a test, which is why cleanup takes
 * them out again.
 */
#include "BllSbtTupHareket.h"
#include "BllTupKimlikKarti.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {

// The map is taken by value, so callers can pass a literal and the serial is added to the copy. A
// SERI_NO already in it would be replaced by seri.
QVariantMap kart(const QString &seri, QVariantMap ek = {})
{
    ek.insert(QStringLiteral("SERI_NO"), seri);
    return ek;
}

// Keeps the order of the result, which lets one QCOMPARE check both which cards were found and how
// they are sorted. A card without SERI_NO shows up as an empty string instead of being skipped.
QStringList seriler(const QList<QVariantMap> &l)
{
    QStringList s;
    for (const QVariantMap &m : l)
        s << m.value(QStringLiteral("SERI_NO")).toString();
    return s;
}

// The value has to be a real bool true: the row "dogru olmayan secenek" below shows that the
// number 1 does not switch an option on.
QVariantMap secenek(const QString &ad)
{
    return { { ad, true } };
}

} // namespace

class TupKimlikKartiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

private Q_SLOTS:
    // The environment comes first because the address is written into local storage, and the fake
    // service must exist before its address can be asked for. The cards go in last, into the
    // storage of this test.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        // The cards differ just enough to tell the filters apart. A4 names customer 7 but has
        // status 4, so it catches a customer filter that ignores the status. A3 has a null
        // SERI_NO_ENT and A5 an empty SERI_NO_SANBAK, which must not match as if they were real
        // numbers.
        BllTupKimlikKarti().bulkInsert({
            kart(QStringLiteral("A1"), { { "HAREKET_DURUM_ID", 4 }, { "SON_DURUM_DEPO_ID", 0 }, { "TUP_STOK_ADI", QStringLiteral("İZMİR 12 KG") } }),
            kart(QStringLiteral("A2"), { { "HAREKET_DURUM_ID", 5 }, { "SON_DURUM_DEPO_ID", 1 }, { "SERI_NO_ENT", QStringLiteral("12345") } }),
            kart(QStringLiteral("A3"), { { "HAREKET_DURUM_ID", 8 }, { "SON_DURUM_MUSTERI_ID", 7 }, { "SERI_NO_ENT", QString() } }),
            kart(QStringLiteral("A4"), { { "HAREKET_DURUM_ID", 4 }, { "SON_DURUM_MUSTERI_ID", 7 }, { "SERI_NO_URETICI", QStringLiteral("AB12") } }),
            kart(QStringLiteral("A5"), { { "HAREKET_DURUM_ID", 9 }, { "SON_DURUM_MUSTERI_ID", 7 }, { "EK_BARKOD", QStringLiteral("EK5") }, { "SERI_NO_SANBAK", QStringLiteral("") } }),
            kart(QStringLiteral("A6"), { { "HAREKET_DURUM_ID", 201 }, { "TUP_STOK_ID", 33 }, { "TUP_SAHIBI_ID", 2 }, { "SERI_NO_SANBAK", QStringLiteral("SB6") } }),
        });
    }

    void cleanup()
    {
        // Qt Test runs cleanup after a failed test too, so removing the keys here and not at the
        // end of each test keeps one failure from changing the results of the next test.
        Static::ayarlarJsonSistem().remove(QStringLiteral("ORVIA_AYARLARI"));
        Static::ayarlarJson().remove(QStringLiteral("LIST_AMOUNT"));
        // Torn down in the reverse order of init, the service before the environment it was set up
        // in.
        m_servis.reset();
        m_ortam.reset();
    }

    void filtreler_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<int>("depoNr");
        QTest::addColumn<int>("doluluk");
        QTest::addColumn<QList<qint64>>("durumlar");
        QTest::addColumn<int>("musteri");
        QTest::addColumn<int>("stok");
        QTest::addColumn<int>("sahip");
        QTest::addColumn<QStringList>("beklenen");
        const QList<qint64> yok;
        // In the number columns -1 switches a filter off, and an empty status list does the same,
        // so this row returns the whole table in insertion order.
        QTest::newRow("filtresiz") << "" << -1 << -1 << yok << -1 << -1 << -1 << QStringList { "A1", "A2", "A3", "A4", "A5", "A6" };
        // Depot 0 is a real depot and must not be read as "no filter". A3 to A6 have no depot
        // stored, and a missing value must not count as 0 either, which leaves A1.
        QTest::newRow("depo 0") << "" << 0 << -1 << yok << -1 << -1 << -1 << QStringList { "A1" };
        // Occupancy 0 picks the cards with status 4 here. In the next row occupancy 1 picks 5 and
        // 201 but not 8 or 9, although the stage table further down calls 9 full at the customer.
        QTest::newRow("bos") << "" << -1 << 0 << yok << -1 << -1 << -1 << QStringList { "A1", "A4" };
        QTest::newRow("dolu 1") << "" << -1 << 1 << yok << -1 << -1 << -1 << QStringList { "A2", "A6" };
        // Status 8 alone would give A3. Getting A2 and A6 shows that an occupancy filter replaces
        // the status list and is not combined with it.
        QTest::newRow("dolu 2, liste yok sayilir") << "" << -1 << 2 << QList<qint64> { 8 } << -1 << -1 << -1 << QStringList { "A2", "A6" };
        QTest::newRow("durum listesi") << "" << -1 << -1 << QList<qint64> { 8, 9 } << -1 << -1 << -1 << QStringList { "A3", "A5" };
        // Three cards name customer 7. A3 and A5 have statuses 8 and 9 and are found, while A4 has
        // status 4 and is left out.
        QTest::newRow("musteride") << "" << -1 << -1 << yok << 7 << -1 << -1 << QStringList { "A3", "A5" };
        QTest::newRow("stok ve sahip") << "" << -1 << -1 << yok << -1 << 33 << 2 << QStringList { "A6" };
        // The searched text is cut at the !%!%!% separator and the part before it is used, so A2
        // is found and the A1 behind it is ignored.
        QTest::newRow("seri ayraci") << "A2!%!%!%A1" << -1 << -1 << yok << -1 << -1 << -1 << QStringList { "A2" };
        // A serial hit still has to pass the filters: A2 lies in depot 1, so asking for depot 0
        // gives nothing.
        QTest::newRow("seri ve filtre") << "A2" << 0 << -1 << yok << -1 << -1 << -1 << QStringList {};
    }

    void filtreler()
    {
        QFETCH(QString, aranan);
        QFETCH(int, depoNr);
        QFETCH(int, doluluk);
        QFETCH(QList<qint64>, durumlar);
        QFETCH(int, musteri);
        QFETCH(int, stok);
        QFETCH(int, sahip);
        QFETCH(QStringList, beklenen);
        TupAramaFiltresi f;
        f.depoNr = depoNr;
        f.dolulukDurumu = doluluk;
        f.hareketDurumIDList = durumlar;
        f.musteriID = musteri;
        f.stokID = stok;
        f.tupSahibiID = sahip;
        QCOMPARE(seriler(BllTupKimlikKarti().tupKimlikKartiAra(aranan, f)), beklenen);
    }

    void metinSecenekleri_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QVariant>("parametreler");
        QTest::addColumn<QStringList>("beklenen");
        // An invalid QVariant means the filter's parametreler stays as constructed. With no option
        // ticked the name is not searched, so "izmir" finds nothing though A1 carries it.
        QTest::newRow("secenek yok") << "izmir" << QVariant() << QStringList {};
        QTest::newRow("stok adi kucuk") << "izmir" << QVariant(secenek("TUP_STOK_ADI")) << QStringList { "A1" };
        QTest::newRow("stok adi ascii buyuk-kucuk") << "12 kg" << QVariant(secenek("TUP_STOK_ADI")) << QStringList { "A1" };
        // The match is not symmetric for the dotted capital: "izmir" finds the stored "İZMİR 12
        // KG", but typing "İZMİR" is expected to find nothing. A change in case folding will show
        // up in this pair of rows.
        QTest::newRow("stok adi turkce buyuk") << "İZMİR" << QVariant(secenek("TUP_STOK_ADI")) << QStringList {};
        // Here the stored number is looked for at the end of the typed text, not the other way
        // round: "TR0012345" ends in A2's "12345". Any text also ends in an empty string, so A3
        // with its null number must be kept out explicitly.
        QTest::newRow("ent sonu") << "TR0012345" << QVariant(secenek("SERI_NO_ENT")) << QStringList { "A2" };
        // The option is called URETICI_SERI_NO while the card column is SERI_NO_URETICI, so the
        // two names are not interchangeable. Lower case "ab12" finds "AB12".
        QTest::newRow("uretici") << "ab12" << QVariant(secenek("URETICI_SERI_NO")) << QStringList { "A4" };
        QTest::newRow("ek barkod") << "EK5" << QVariant(secenek("EK_BARKOD")) << QStringList { "A5" };
        QTest::newRow("sanbak") << "SB6" << QVariant(secenek("SERI_NO_SANBAK")) << QStringList { "A6" };
        QTest::newRow("dogru olmayan secenek") << "EK5" << QVariant(QVariantMap { { "EK_BARKOD", 1 } }) << QStringList {};
        // As a wildcard the percent sign would match A1, which has a stock name. An empty result
        // shows it is compared as an ordinary character.
        QTest::newRow("yuzde joker degil") << "%" << QVariant(secenek("TUP_STOK_ADI")) << QStringList {};
        QTest::newRow("sql metni baglanir") << "' or 1=1 --" << QVariant(secenek("TUP_STOK_ADI")) << QStringList {};
    }

    void metinSecenekleri()
    {
        QFETCH(QString, aranan);
        QFETCH(QVariant, parametreler);
        QFETCH(QStringList, beklenen);
        TupAramaFiltresi f;
        if (parametreler.isValid())
            f.parametreler = parametreler.toMap();
        QCOMPARE(seriler(BllTupKimlikKarti().tupKimlikKartiAra(aranan, f)), beklenen);
    }

    // Matches of several names and of a serial come back in card order, as a scan of the
    // whole table gives them, whichever index each match is found by.
    void eslesmelerKartSirasinda_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QVariantMap>("parametreler");
        QTest::addColumn<int>("sayfa");
        QTest::addColumn<QStringList>("beklenen");
        const QVariantMap ad = secenek("TUP_STOK_ADI");
        // A copy, so that ad keeps its single option for the other rows.
        QVariantMap adVeBarkod = ad;
        adVeBarkod.insert(QStringLiteral("EK_BARKOD"), true);
        // B2 stands for the card whose serial is "oksijen". It matches by serial while B1, B3 and
        // B4 match by name, and it still has to come between B1 and B3.
        QTest::newRow("ad ve seri") << "oksijen" << ad << 0 << QStringList { "B1", "B2", "B3", "B4" };
        QTest::newRow("ad ve ek barkod") << "10L" << adVeBarkod << 0 << QStringList { "B1", "B4", "B5" };
        // Order is settled before the page is cut. If the page were filled from the name matches
        // first, two cards would be B1 and B3, not B1 and B2.
        QTest::newRow("ilk sayfa") << "oksijen" << ad << 2 << QStringList { "B1", "B2" };
        QTest::newRow("adin ortasi") << "JEN 5" << ad << 0 << QStringList { "B3" };
        QTest::newRow("hic ad yok") << "helyum" << ad << 0 << QStringList {};
    }

    void eslesmelerKartSirasinda()
    {
        QFETCH(QString, aranan);
        QFETCH(QVariantMap, parametreler);
        QFETCH(int, sayfa);
        QFETCH(QStringList, beklenen);
        // These five follow the six cards from init, which are still in the table but contain none
        // of the searched texts. The second card is named AZOT, so "oksijen" can reach it by its
        // serial and not by its name.
        BllTupKimlikKarti().bulkInsert({
            kart(QStringLiteral("B1"), { { "TUP_STOK_ADI", QStringLiteral("OKSİJEN 10L") } }),
            kart(QStringLiteral("oksijen"), { { "TUP_STOK_ADI", QStringLiteral("AZOT") } }),
            kart(QStringLiteral("B3"), { { "TUP_STOK_ADI", QStringLiteral("Oksijen 5L") } }),
            kart(QStringLiteral("B4"), { { "TUP_STOK_ADI", QStringLiteral("OKSİJEN 10L") } }),
            kart(QStringLiteral("B5"), { { "TUP_STOK_ADI", QStringLiteral("ARGON") }, { "EK_BARKOD", QStringLiteral("10L") } }),
        });
        // A page size of 0 in the row means the setting is left alone.
        if (sayfa > 0)
            Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), sayfa);
        TupAramaFiltresi f;
        f.parametreler = parametreler;
        QStringList bulunan = seriler(BllTupKimlikKarti().tupKimlikKartiAra(aranan, f));
        // Gives the card with the serial "oksijen" its short label, so the expected lists show its
        // position in the sequence. None of the other serials contains that word.
        bulunan.replaceInStrings(QStringLiteral("oksijen"), QStringLiteral("B2"));
        QCOMPARE(bulunan, beklenen);
    }

    void bosAramaKisitli()
    {
        // Both flags are set, the general restriction and the one that forbids empty searches.
        // Without them this filter would return A1 and A4, as the row "bos" shows, so the empty
        // result comes from the restriction. A search with text still works.
        Static::ayarlarJsonSistem().insert(QStringLiteral("ORVIA_AYARLARI"),
            QVariantMap { { "ARAMA_PARAMETRELERINI_KISITLA", true },
                { "ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR", QVariantMap { { "BOS_ARAMA_YAPAMASIN", true } } } });
        TupAramaFiltresi f;
        f.dolulukDurumu = 0;
        QVERIFY(BllTupKimlikKarti().tupKimlikKartiAra(QString(), f).isEmpty());
        QCOMPARE(seriler(BllTupKimlikKarti().tupKimlikKartiAra(QStringLiteral("A1"))), QStringList { "A1" });
    }

    void sayfaBoyu()
    {
        Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), 2);
        QCOMPARE(BllTupKimlikKarti().tupKimlikKartiAra(QString()).size(), 2);
        TupAramaFiltresi f;
        // With takeDahil off LIST_AMOUNT is ignored, and all six cards come back instead of two.
        f.takeDahil = false;
        QCOMPARE(BllTupKimlikKarti().tupKimlikKartiAra(QString(), f).size(), 6);
    }

    // Told its columns, a search reads those alone and finds and pages the same cards; a name
    // that is not one of the table's columns never reaches the statement.
    void secilenAlanlar()
    {
        Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), 4);
        TupAramaFiltresi f;
        f.dolulukDurumu = 0;
        f.alanlar = { QStringLiteral("SERI_NO"), QStringLiteral("PK_ID") };
        const QList<QVariantMap> l = BllTupKimlikKarti().tupKimlikKartiAra(QString(), f);
        QCOMPARE(seriler(l), (QStringList { "A1", "A4" }));
        // QVariantMap sorts its keys, so PK_ID comes first although it was asked for second. The
        // comparison also fails if an unrequested column comes along.
        QCOMPARE(l.first().keys(), (QStringList { "PK_ID", "SERI_NO" }));
        // The first search had two matches and never reached the page size. Without the occupancy
        // filter six cards match, and the page of 4 has to cut them after A4.
        f.dolulukDurumu = -1;
        QCOMPARE(seriler(BllTupKimlikKarti().tupKimlikKartiAra(QString(), f)), (QStringList { "A1", "A2", "A3", "A4" }));
        f.alanlar << QStringLiteral("1 as SERI_NO from sqlite_master --");
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, BllTupKimlikKarti().tupKimlikKartiAra(QString(), f));
    }

    // A cylinder that has come back from the customer is not at the customer any more.
    void musteridekiTupler()
    {
        QCOMPARE(seriler(BllTupKimlikKarti().musteridekiTupler(7)), (QStringList { "A3", "A5" }));
        QVERIFY(BllTupKimlikKarti().musteridekiTupler(8).isEmpty());
    }

    void sonrakiAsama_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("modul");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("doluluk");
        QTest::addColumn<int>("girisCikis");
        QTest::newRow("9 DLM") << 9 << "DLM" << 12 << 1 << 0;
        QTest::newRow("8 DLM") << 8 << "DLM" << 12 << 0 << 0;
        QTest::newRow("12 DLM") << 12 << "DLM" << 12 << 1 << 0;
        QTest::newRow("varsayilan MU") << 4 << "MU" << 8 << 0 << 2;
        QTest::newRow("varsayilan DT") << 4 << "DT" << 6 << 0 << 2;
        // The first entry of the status's own list wins, whatever its oncelik says: id 9 stands
        // first with oncelik 2 and is expected over id 8 with oncelik 1.
        QTest::newRow("kendi listesi, ilki") << 5 << "MU" << 9 << 0 << 1;
    }

    void sonrakiAsama()
    {
        QFETCH(int, durum);
        QFETCH(QString, modul);
        QFETCH(int, id);
        QFETCH(int, doluluk);
        QFETCH(int, girisCikis);
        const QString json = QString::fromUtf8(KavJson::yaz(QVariantMap { { "MU",
            QVariantList { QVariantMap { { "oncelik", 2 }, { "id", 9 }, { "doluluk_durumu", 0 }, { "giris_cikis", 1 } },
                QVariantMap { { "oncelik", 1 }, { "id", 8 }, { "doluluk_durumu", 1 }, { "giris_cikis", 2 } } } } }));
        // Stages without SONRAKI_ASAMA_JSON fall back to the defaults, which is how status 4
        // reaches 8 for MU and 6 for DT. The target stages need rows as well, since MODEL is
        // checked to carry the ID of the stage found.
        BllSbtTupHareket().bulkInsert({ { { "ID", 4 }, { "ADI", "Bos" } }, { { "ID", 5 }, { "ADI", "Dolu" }, { "SONRAKI_ASAMA_JSON", json } },
            { { "ID", 6 }, { "ADI", "Transfer" } }, { { "ID", 8 }, { "ADI", "Musteride" } }, { { "ID", 9 }, { "ADI", "Musteride dolu" } },
            { { "ID", 12 }, { "ADI", "Dolum" } } });
        const QVariantMap sonuc = BllTupKimlikKarti().sonrakiAsamaGetir(durum, modul);
        const QVariantMap asama = sonuc.value(QStringLiteral("JSON")).toMap();
        QCOMPARE(asama.value(QStringLiteral("id")).toLongLong(), qint64(id));
        QCOMPARE(asama.value(QStringLiteral("doluluk_durumu")).toLongLong(), qint64(doluluk));
        QCOMPARE(asama.value(QStringLiteral("giris_cikis")).toLongLong(), qint64(girisCikis));
        QCOMPARE(sonuc.value(QStringLiteral("MODEL")).toMap().value(QStringLiteral("ID")).toLongLong(), qint64(id));
    }

    void verilenAsamaAynenDoner()
    {
        // Stage 77 is in no table, and status 4 with MU would normally lead to 8, so equality
        // shows that a given stage skips the lookup.
        const QVariantMap verilen { { "MODEL", QVariantMap { { "ID", 77 } } }, { "JSON", QVariantMap { { "id", 77 } } } };
        QCOMPARE(BllTupKimlikKarti().sonrakiAsamaGetir(4, QStringLiteral("MU"), verilen), verilen);
    }

    // A tick changes the shared map in place and is stored at once; locked options give no menu.
    void aramaMenusu()
    {
        // The menu gets the address of this map, so the map has to outlive the menu.
        QVariantMap secenekler { { "TUP_STOK_ADI", true } };
        auto menu = BllTupKimlikKarti().aramaParametre(&secenekler);
        QVERIFY(menu);
        QStringList anahtarlar;
        for (const AramaSecenegi &g : menu->girdiler())
            anahtarlar << g.anahtar;
        QCOMPARE(anahtarlar, (QStringList { "TUP_STOK_ADI", "SERI_NO_SANBAK", "SERI_NO_ENT", "URETICI_SERI_NO", "EK_BARKOD" }));
        // An option that was never ticked reads as null, not as false.
        QVERIFY(menu->deger(QStringLiteral("EK_BARKOD")).isNull());
        menu->degistir(QStringLiteral("EK_BARKOD"), true);
        QCOMPARE(secenekler.value(QStringLiteral("EK_BARKOD")), QVariant(true));
        QCOMPARE(KavLocalStorage().getOrviaAramaParametreleri().value(QStringLiteral("EK_BARKOD")), QVariant(true));

        Static::ayarlarJsonSistem().insert(QStringLiteral("ORVIA_AYARLARI"), QVariantMap { { "ARAMA_PARAMETRELERINI_KISITLA", true } });
        QVERIFY(!BllTupKimlikKarti().aramaParametre(&secenekler));
    }

    void onlineArama()
    {
        m_servis->sonucVer(QStringLiteral("/api/TupKimlikKarti/TupKimlikKartiAra"), 1, QVariantList { kart(QStringLiteral("O1")) });
        // The arguments are active flag, text, customer and depot, in that order. The form check
        // below ties each one to its field, so swapped numbers would be noticed.
        const auto l = bekle(BllTupKimlikKarti().tupKimlikKartiAraOnline(0, QStringLiteral("O"), 7, 3));
        QCOMPARE(seriler(l), QStringList { "O1" });
        QCOMPARE(m_servis->istekler.first().form,
            (QMap<QString, QString> { { "aranan", "O" }, { "aktif", "0" }, { "cariID", "7" }, { "depoNR", "3" } }));
        // A successful answer whose payload is not a list gives an empty result and no error.
        m_servis->sonucVer(QStringLiteral("/api/TupKimlikKarti/TupKimlikKartiAra"), 1, QStringLiteral("liste degil"));
        QVERIFY(bekle(BllTupKimlikKarti().tupKimlikKartiAraOnline()).isEmpty());
    }

    void aktifYap_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        // The service sends the same message for each row. Code 1 passes it on, while 90 and 99
        // must come back with texts of their own.
        QTest::newRow("basarili") << 1 << "servisin mesaji";
        QTest::newRow("90") << 90
                            << "Bu tüp seri numarasına ait durumu aktif olan başka bir tüp bulunmaktadır. Tüpü aktif yapamazsınız.";
        QTest::newRow("99") << 99 << "İşlem sırasında hata oluştu.";
    }

    void aktifYap()
    {
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        m_servis->sonucVer(QStringLiteral("/api/TupKimlikKarti/TupAktifYap"), kod, QVariant(), QStringLiteral("servisin mesaji"));
        const IslemSonucu s = bekle(BllTupKimlikKarti().tupAktifYap(42));
        QCOMPARE(s.kod(), qint64(kod));
        QCOMPARE(s.mesaj(), mesaj);
        QCOMPARE(m_servis->istekler.first().form, (QMap<QString, QString> { { "tkkID", "42" } }));
    }
};

KAV_TEST(TupKimlikKartiTest)
#include "tst_TupKimlikKartiTest.moc"
