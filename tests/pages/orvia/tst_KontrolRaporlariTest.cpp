/*
 * Checks the rule that finds cylinder cards with a wrong last movement, then the report pages
 * built around it and around missing gas, price and rent data. The rule tests call
 * KontrolRaporlariBack directly with hand-made cards and movement types, so they need neither
 * service nor database. The page tests create an OrviaOrtami, set the service's answers before
 * building the page, and wait with QTRY because loading is asynchronous. Editors are replaced
 * through SayfaKayitlari::acici(), which notes what was opened and returns at once, as if the
 * editor had been closed.
 */
#include "BllSbtTupHareket.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KontrolRaporlariBack.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "KwButton.h"
#include "KwTestYardimcisi.h"
#include "OrviaOrtami.h"
#include "TkkKontrolRaporlariAnasayfaPage.h"
#include "TupSonDurumKontrolPage.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

const QString sonDurumYolu = QStringLiteral("/api/TupKimlikKarti/SonHareketleriIleTupKimlikKarti");
const QString gazsizYolu = QStringLiteral("/api/TupKimlikKarti/GazTanimiOlmayanTupCinsleri");
const QString fiyatsizYolu = QStringLiteral("/api/TupKimlikKarti/FiyatiOlmayanGazCinsleri");
const QString kirasizYolu = QStringLiteral("/api/TupKimlikKarti/KiraFiyatiOlmayanCariListesi");

// Movement types: 5 allows 8 then 9 in MU; 14 allows 6 in DT; 12 with no next stages.
QList<QVariantMap> turler()
{
    // The other types cover the ways a next stage can be absent or unreadable: 12 has a null
    // column, 6 the text null, 7 broken JSON and 11 an empty list. They do not all behave alike:
    // 12 and 6 fall back to the defaults, while 7 and 11 give no verdict.
    return { { { "ID", 5 }, { "SONRAKI_ASAMA_JSON", R"({"MU":[{"oncelik":1,"id":8},{"oncelik":2,"id":9}]})" } },
        { { "ID", 14 }, { "SONRAKI_ASAMA_JSON", R"({"DT":[{"oncelik":1,"id":6}]})" } },
        { { "ID", 12 }, { "SONRAKI_ASAMA_JSON", QVariant() } },
        { { "ID", 6 }, { "SONRAKI_ASAMA_JSON", "null" } },
        { { "ID", 7 }, { "SONRAKI_ASAMA_JSON", "{bozuk" } },
        { { "ID", 11 }, { "SONRAKI_ASAMA_JSON", R"({"MU":[]})" } } };
}

QVariantMap hareket(qint64 id, const QVariant &tur)
{
    // The name is built from the ID, so a list of names such as H1, H2 shows the order of the
    // movements. The type is a QVariant so that tests can also pass text, for example "12" or "x".
    return { { "ID", id }, { "TYD_HAREKET_TIPI", tur }, { "HAREKET_ADI", QStringLiteral("H%1").arg(id) } };
}

QVariantMap kart(const char *seri, const QVariant &hareketler)
{
    // A list is written as JSON text, the form in which the column arrives. Any other value goes
    // in unchanged, which lets a test supply text that is not a list.
    return { { "SERI_NO", L(seri) }, { "TUP_STOK_ADI", "OKSİJEN" },
        { "SON_2_HAREKET_JSON",
            hareketler.typeId() == QMetaType::QVariantList ? QString::fromUtf8(KavJson::yaz(hareketler)) : hareketler } };
}

QStringList seriler(const QList<QVariantMap> &l)
{
    QStringList s;
    for (const QVariantMap &m : l)
        s << m.value("SERI_NO").toString();
    return s;
}

} // namespace

// The master data the cylinder module lacks, and the cards whose last movements break the rules.
class KontrolRaporlariTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    void sonDurum_data()
    {
        // Each row holds the movements of one card, whether the card is reported, and the movement
        // names expected in the report. The names stay empty for a card that is not reported.
        QTest::addColumn<QVariant>("hareketler");
        QTest::addColumn<bool>("raporlanir");
        QTest::addColumn<QStringList>("sira");
        // ID 10 is the older movement although it comes second, so the step checked is 5 to 8,
        // which is allowed. Taken in the given order it would be 8 to 5, starting from a type the
        // list does not have.
        QTest::newRow("yeniden eskiye verilen sirayla karsilastirilir")
            << QVariant(QVariantList { hareket(20, 8), hareket(10, 5) }) << false << QStringList();
        QTest::newRow("ilk asama izinli") << QVariant(QVariantList { hareket(1, 5), hareket(2, 8) }) << false
                                          << QStringList();
        // Type 5 lists 9 with priority 2. Only the stage with priority 1 counts, so 5 to 9 is
        // reported although 9 is in the list.
        QTest::newRow("ikinci asama izinli degil")
            << QVariant(QVariantList { hareket(1, 5), hareket(2, 9) }) << true << QStringList { "H1", "H2" };
        // Type 99 is not among the local types, so nothing may follow it, not even 102, which the
        // next row accepts after 14.
        QTest::newRow("yerelde olmayan tur 102 ye bile") << QVariant(QVariantList { hareket(1, 99), hareket(2, 102) })
                                                          << true << QStringList { "H1", "H2" };
        QTest::newRow("14 ten sonra muayene") << QVariant(QVariantList { hareket(1, 14), hareket(2, 102) }) << false
                                              << QStringList();
        // The text "12" counts as 12, and the step 12 to 12 is among the defaults. In the row
        // below, "12.0" is not read as a number, so the card is skipped; had it been read, 12 to 9
        // would have been reported.
        QTest::newRow("metin 12 sayi okunur") << QVariant(QVariantList { hareket(1, "12"), hareket(2, 12) }) << false
                                              << QStringList();
        QTest::newRow("metin 12.0 okunmaz") << QVariant(QVariantList { hareket(1, "12.0"), hareket(2, 9) }) << false
                                            << QStringList();
        // A rule needs a previous and a last movement, so a card with one movement or none has
        // nothing to compare.
        QTest::newRow("tek hareket") << QVariant(QVariantList { hareket(1, 5) }) << false << QStringList();
        QTest::newRow("bos liste") << QVariant(QVariantList {}) << false << QStringList();
        QTest::newRow("liste degil") << QVariant(L("{}")) << false << QStringList();
        // the two newest decide; the movements are listed oldest first
        QTest::newRow("en yeni iki hareket bozuk") << QVariant(QVariantList { hareket(3, 9), hareket(1, 14), hareket(2, 6) })
                                                    << true << QStringList { "H1", "H2", "H3" };
        // By ID the types are 14, 5 and 8. The older step, 14 to 5, is not allowed, but the newest
        // one, 5 to 8, is, so the card is not reported.
        QTest::newRow("en eski iki bozuk en yeni iki uygun")
            << QVariant(QVariantList { hareket(1, 14), hareket(2, 5), hareket(3, 8) }) << false << QStringList();
        // a type without next stages moves by the defaults: 12 to 6 (DT), 8 (MU), 12, 14
        QTest::newRow("bos sonraki asama varsayilan") << QVariant(QVariantList { hareket(1, 12), hareket(2, 8) }) << false
                                                      << QStringList();
        QTest::newRow("null metni varsayilan") << QVariant(QVariantList { hareket(1, 6), hareket(2, 14) }) << false
                                               << QStringList();
        // Type 5 is not one of the defaults 6, 8, 12 and 14, so the fallback does not let
        // everything through.
        QTest::newRow("varsayilanda olmayan") << QVariant(QVariantList { hareket(1, 12), hareket(2, 5) }) << true
                                              << QStringList { "H1", "H2" };
        QTest::newRow("bozuk sonraki asama") << QVariant(QVariantList { hareket(1, 7), hareket(2, 5) }) << false
                                             << QStringList();
        // An empty stage list is not the same as a missing one. With the defaults, 11 to 5 would
        // be reported like 12 to 5 above; here the card is left out.
        QTest::newRow("bos asama listesi") << QVariant(QVariantList { hareket(1, 11), hareket(2, 5) }) << false
                                           << QStringList();
    }
    void sonDurum()
    {
        QFETCH(QVariant, hareketler);
        QFETCH(bool, raporlanir);
        QFETCH(QStringList, sira);
        const QList<QVariantMap> r = KontrolRaporlariBack().sonDurumKontrol({ kart("S1", hareketler) }, turler());
        QCOMPARE(r.size(), raporlanir ? 1 : 0);
        // The list is empty for an unreported card, so first() below must not be reached.
        if (!raporlanir)
            return;
        QStringList adlar;
        for (const QVariant &h : r.first().value("SON_HAREKETLER").toList())
            adlar << h.toMap().value("HAREKET_ADI").toString();
        QCOMPARE(adlar, sira);
    }

    // An unreadable card is skipped; the others keep their order.
    void okunmayanAtlanir()
    {
        // A is reported because 9 is not the first stage after 5, and D because type 99 is
        // unknown. B has text that cannot be parsed and C a type that is not a number, so neither
        // can be judged.
        const QList<QVariantMap> kartlar { kart("A", QVariantList { hareket(1, 5), hareket(2, 9) }),
            kart("B", L("bozuk")), kart("C", QVariantList { hareket(1, "x"), hareket(2, 9) }),
            kart("D", QVariantList { hareket(1, 99), hareket(2, 5) }) };
        // The parentheses around the braced list are needed: without them the macro would split
        // its arguments at the commas.
        QCOMPARE(seriler(KontrolRaporlariBack().sonDurumKontrol(kartlar, turler())), (QStringList { "A", "D" }));
        const auto l = KontrolRaporlariBack().oncekiOlmasiGerekenHareketIDList(14, turler());
        QVERIFY(l);
        // The JSON of type 14 names only 6. The 102 is added to it, which is what makes 14 to 102
        // acceptable in the table above.
        QCOMPARE(*l, (QList<qint64> { 6, 102 }));
        // Broken JSON gives no list at all, not an empty one, so the caller can tell "cannot
        // judge" from "nothing allowed".
        QVERIFY(!KontrolRaporlariBack().oncekiOlmasiGerekenHareketIDList(7, turler()));
    }

    // Every local movement type takes part, not one page of them; a failed answer keeps the grid.
    void sayfaHepsiniOkur()
    {
        OrviaOrtami o;
        // With a page size of 2, a paged read would return two of the six types, and the count of
        // 6 below would fail.
        Static::ayarlarJson().insert("LIST_AMOUNT", 2);
        BllSbtTupHareket b;
        for (const QVariantMap &t : turler())
            b.insertOrUpdate(t, true);
        // A goes from 5 to 8, which is allowed. B goes from 14 to 5, where only 6 or 102 may
        // follow, so one card remains.
        o.servis->sonucVer(sonDurumYolu, 1,
            QVariantList { kart("A", QVariantList { hareket(1, 5), hareket(2, 8) }),
                kart("B", QVariantList { hareket(1, 14), hareket(2, 5) }) });
        TupSonDurumKontrolPage sayfa;
        // The page starts its own load; the macro runs the event loop until the answer has been
        // checked and stored.
        QTRY_COMPARE(sayfa.state().kartlar.size(), 1);
        // The settings are shared by the whole process, so the small page size is taken out again
        // before it can affect other tests.
        Static::ayarlarJson().remove("LIST_AMOUNT");
        QCOMPARE(sayfa.state().hareketTurleri.size(), 6);
        QCOMPARE(sayfa.tablo()->dataSource().first().value("SERI_NO").toString(), L("B"));
        QCOMPARE(TupSonDurumKontrolPage::hareketMetni(sayfa.state().kartlar.first()), L("1.H1\n2.H2"));
        QCOMPARE(o.servis->isteklerYolu(sonDurumYolu).first().form.value("aranan"), QString());
        // The second load fails with 99. The search text B still reaches the service, and the grid
        // keeps the one row it had.
        o.servis->sonucVer(sonDurumYolu, 99);
        sayfa.state().aramaMetni = L("B");
        bekle(sayfa.state().tupListesiMetod());
        QCOMPARE(o.servis->isteklerYolu(sonDurumYolu).last().form.value("aranan"), L("B"));
        QCOMPARE(sayfa.tablo()->dataSource().size(), 1);
    }

    // The menu opens on its first report. Pressing the button of the report already shown neither
    // loads it again nor replaces it, while choosing another report destroys the old page and
    // builds a new one.
    void menu()
    {
        OrviaOrtami o;
        o.servis->sonucVer(gazsizYolu, 1, QVariantList { QVariantMap { { "NAME", "TÜP A" }, { "CODE", "T1" }, { "LOGICALREF", 7 } } });
        TkkKontrolRaporlariAnasayfaPage sayfa;
        QCOMPARE(sayfa.secilen(), 1);
        QTRY_COMPARE(sayfa.gosterilen()->findChildren<QWidget *>("kontrolSatiri").size(), 1);
        QCOMPARE(o.servis->isteklerYolu(gazsizYolu).size(), 1);
        // A QPointer turns null when its widget is destroyed, which lets the test see further down
        // that the first report was really deleted.
        QPointer<QWidget> ilk = sayfa.gosterilen();
        sayfa.findChild<KwButton *>("girdiButonu1")->click();
        // An unwanted second request can't be waited for, so the event loop gets 50 ms in which
        // one could show up before the count is compared.
        QTest::qWait(50);
        QCOMPARE(o.servis->isteklerYolu(gazsizYolu).size(), 1);
        QCOMPARE(sayfa.gosterilen(), ilk.data());
        QCOMPARE(sayfa.findChild<KwButton *>("girdiButonu1")->property("kwTur").toString(), L("dolu"));
        QCOMPARE(sayfa.findChild<KwButton *>("girdiButonu2")->property("kwTur").toString(), L("cizgili"));

        // the gas usage of the row's type, and a fresh load once it closes
        QVariantMap acilan;
        QString sinif;
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            sinif = s;
            acilan = a;
            co_return QVariant();
        };
        auto *liste = qobject_cast<GazTanimiOlmayanTupCinsleriPage *>(sayfa.gosterilen());
        QVERIFY(liste);
        liste->findChild<QPushButton *>("satirButonu")->click();
        // The reload follows the closing of the editor, so once the second request is there, sinif
        // and acilan have been filled.
        QTRY_COMPARE(o.servis->isteklerYolu(gazsizYolu).size(), 2);
        QCOMPARE(sinif, L("TupGazKullanimPage"));
        // The LOGICALREF 7 of the row is passed on as TUP_STOK_ID. The answer had no UNITSETREF,
        // so -1 is passed for it.
        QCOMPARE(acilan.value("satir").toMap().value("TUP_STOK_ID").toLongLong(), qint64(7));
        QCOMPARE(acilan.value("satir").toMap().value("UNITSETREF").toLongLong(), qint64(-1));

        sayfa.sec(3);
        QTRY_VERIFY(qobject_cast<KiraFiyatiOlmayanCariListesiPage *>(sayfa.gosterilen()));
        // The old page may be deleted a little after the switch, hence the wait instead of a
        // direct check.
        QTRY_VERIFY(!ilk);
        QTRY_COMPARE(o.servis->isteklerYolu(kirasizYolu).size(), 1);
        sayfa.sec(4);
        QVERIFY(qobject_cast<TupSonDurumKontrolPage *>(sayfa.gosterilen()));
    }

    // A gas with no price: its row names the gas, "Düzenle" opens that item's editor, and
    // the list loads again once the editor closes.
    void fiyatsizGaz()
    {
        OrviaOrtami o;
        // Two gases are needed to prove that a button opens its own row: pressing the last one
        // must pass 32, not the 31 of the first.
        const QVariantList gazlar { QVariantMap { { "NAME", "AZOT" }, { "CODE", "G2" }, { "LOGICALREF", 31 } },
            QVariantMap { { "NAME", "ARGON" }, { "CODE", "G3" }, { "LOGICALREF", 32 } } };
        o.servis->sonucVer(fiyatsizYolu, 1, gazlar);
        QString sinif;
        QVariantMap acilan;
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            sinif = s;
            acilan = a;
            co_return QVariant();
        };
        TkkKontrolRaporlariAnasayfaPage sayfa;
        sayfa.sec(2);
        auto *liste = qobject_cast<FiyatiOlmayanGazCinsleriPage *>(sayfa.gosterilen());
        QVERIFY(liste);
        QTRY_COMPARE(liste->findChildren<QPushButton *>("satirButonu").size(), 2);
        QCOMPARE(o.servis->isteklerYolu(fiyatsizYolu).size(), 1);
        QCOMPARE(liste->findChildren<QPushButton *>("satirButonu").first()->text(), Static::getLangData(L("Düzenle")));
        QStringList metinler;
        for (QLabel *l : liste->findChildren<QLabel *>())
            metinler << l->text();
        // If a name is missing, the failure message prints the text of every label found on the
        // page.
        QVERIFY2(metinler.contains(L("AZOT")) && metinler.contains(L("ARGON")), qPrintable(metinler.join(L("|"))));
        liste->findChildren<QPushButton *>("satirButonu").last()->click();
        QTRY_COMPARE(o.servis->isteklerYolu(fiyatsizYolu).size(), 2);
        QCOMPARE(sinif, L("StokEkleGuncellePage"));
        QCOMPARE(acilan.value("urun").toMap().value("LOGICALREF").toLongLong(), qint64(32));
    }

    // Every row opens the one rental item: the first local item whose special code is KIRA.
    void kiraKarti_data()
    {
        QTest::addColumn<int>("kiraKartlari");
        // No rental item leads to a warning; two show that a single item is opened and which one
        // is chosen.
        QTest::newRow("yok") << 0;
        QTest::newRow("iki") << 2;
    }
    void kiraKarti()
    {
        QFETCH(int, kiraKartlari);
        OrviaOrtami o;
        const QSqlDatabase &db = veritabani();
        KavSql::calistir(db, L("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'AD','ADET',1)"));
        for (int i = 0; i < kiraKartlari; ++i) {
            KavSql::calistir(db, QStringLiteral("insert into M_ITEMS (LOGICALREF, CODE, NAME, SPECODE, UNITSETREF) "
                                                "values (%1,'K%1','KİRA %1','KIRA',3)")
                                     .arg(40 + i));
            KavSql::calistir(db, QStringLiteral("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, "
                                                "CONVFACT2) values (%1,%2,1,1,1)")
                                     .arg(400 + i)
                                     .arg(40 + i));
        }
        BllViewStokKarti().createStokKartiView(false);
        const QVariantList cariler { QVariantMap { { "DEFINITION_", "CARİ A" }, { "CODE", "C1" } },
            QVariantMap { { "DEFINITION_", "CARİ B" }, { "CODE", "C2" } } };
        o.servis->sonucVer(kirasizYolu, 1, cariler);
        QList<QVariantMap> acilanlar;
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilanlar << a;
            co_return QVariant();
        };
        KiraFiyatiOlmayanCariListesiPage sayfa;
        QTRY_COMPARE(sayfa.findChildren<QPushButton *>("satirButonu").size(), 2);
        KwBetik betik;
        betik.onay(true);
        // The handler is called directly with the second customer. That row has no item key, so
        // the item opened must come from the local records.
        bekle(sayfa.buton(cariler.last().toMap()));
        // Without a rental item the user gets a warning, no editor opens, and the list is not
        // loaded again since nothing can have changed.
        if (kiraKartlari == 0) {
            QCOMPARE(betik.sorulanlar, QStringList { L("showAlert: Uyarı") });
            QCOMPARE(acilanlar.size(), 0);
            QCOMPARE(o.servis->isteklerYolu(kirasizYolu).size(), 1);
            return;
        }
        QCOMPARE(acilanlar.size(), 1);
        // The expected key comes from the same kind of query instead of a fixed 40, so the test
        // does not depend on the order in which the view returns the two items.
        const qint64 ilk = BllViewStokKarti().getAll({ { "SPECODE", "KIRA" } }).first().value("LOGICALREF").toLongLong();
        QCOMPARE(acilanlar.first().value("urun").toMap().value("LOGICALREF").toLongLong(), ilk);
        QCOMPARE(o.servis->isteklerYolu(kirasizYolu).size(), 2);
    }

    // Closed while its list is on the way.
    void beklerkenKapanir()
    {
        OrviaOrtami o;
        // Both pages send one request on opening, so two slow answers are prepared. The sum
        // reaching 2 proves that both loads are under way before the pages are deleted; the
        // answers are due after 300 ms and the final wait of 450 ms outlasts them.
        o.servis->arizaEkle(FakeService::Ariza::Yavas, 2);
        o.servis->yavasGecikmeMs = 300;
        auto *sayfa = new TkkKontrolRaporlariAnasayfaPage;
        auto *son = new TupSonDurumKontrolPage;
        QTRY_COMPARE(o.servis->isteklerYolu(gazsizYolu).size() + o.servis->isteklerYolu(sonDurumYolu).size(), 2);
        delete sayfa;
        delete son;
        QTest::qWait(450);
    }
};

KAV_TEST(KontrolRaporlariTest)
#include "tst_KontrolRaporlariTest.moc"
