/*
 * Runs the bulk production list, its recipe lookup, its page and its approval state against a fake
 * service. Rows travel as QVariantMap values: they are merged in a list, tied to a recipe through
 * BOMMASTERREF and sent as production slips, whose recorded requests the tests read back. The test
 * environment also stands in for opened pages, with either a canned answer or a driver that runs
 * the real state. KwBetik answers the message boxes, so its answers must be queued before the call
 * that asks.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSayiAlani.h"
#include "UretimTestOrtami.h"
#include "toplu_uretim/TopluUretimPage.h"
#include "toplu_uretim/TopluUretimPageState.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

// Bulk production: gathering with the recipe match by product, variant and unit, editing
// the list, and the approval run with its refusals.
class TopluUretimTest : public QObject
{
    Q_OBJECT
private:
    // Built anew by init and dropped by cleanup, so the answers, page drivers and recorded
    // requests it holds belong to one test.
    std::unique_ptr<UretimTestOrtami> m_o;

    // An invalid varyant or recete leaves its key out of the map, so a missing value stays
    // distinct from 0: urun(5, 1) has no VARIANTREF, while urun(5, 1, 0, 2.5) has VARIANTREF 0.
    static QVariantMap urun(qint64 ref, qint64 birim, QVariant varyant = QVariant(), double miktar = 1.0,
        QVariant recete = QVariant())
    {
        // The name is made from ref, which lets satirCizimi look for the labels U5 and U6.
        QVariantMap u { { "LOGICALREF", ref }, { "NAME", QString("U%1").arg(ref) }, { "CODE", "C" },
            { "UNITLINEREF", birim }, { "EKLENEN_MIKTAR", miktar } };
        if (varyant.isValid())
            u.insert("VARIANTREF", varyant);
        if (recete.isValid())
            u.insert("BOMMASTERREF", recete);
        return u;
    }
    // The recipe side calls the product ITEMREF and the unit UOMREF, where a product row has
    // LOGICALREF and UNITLINEREF; a match has to cross these names.
    static QVariantMap receteSatiri(qint64 recete, qint64 urun, qint64 birim, QVariant varyant = QVariant())
    {
        QVariantMap r { { "BOMMASTERREF", recete }, { "ITEMREF", urun }, { "UOMREF", birim } };
        if (varyant.isValid())
            r.insert("VARIANTREF", varyant);
        return r;
    }
    QList<FakeService::Istek> uretimler() const { return m_o->istekler("/Belge/UretimFisiOlustur"); }
    // Gives each production request the next code in kodlar, and 1 once they run out. With { 1, 2,
    // 1 } the second slip gets 2 and a fourth would get 1.
    void uretimCevaplari(QList<int> kodlar)
    {
        // The handler outlives this call and its captures are const, so the queue sits behind a
        // shared pointer: takeFirst shortens the one list that every copy of the handler sees.
        auto sira = std::make_shared<QList<int>>(std::move(kodlar));
        m_o->servis->isleyici(UretimTestOrtami::yol("/Belge/UretimFisiOlustur"), [sira](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = sira->isEmpty() ? 1 : sira->takeFirst();
            return FakeService::sonuc(s);
        });
    }
    // The approval as the bulk page opens it: the real run, answered yes.
    void onaySurucusu()
    {
        m_o->suruculer.insert("TopluUretimOnayPage", [](const QVariantMap &a) -> QCoro::Task<QVariant> {
            // The argument is a reference that need not outlive a suspension, so the rows are
            // copied into l before the first co_await.
            QList<QVariantMap> l;
            for (const QVariant &v : a.value("satirlar").toList())
                l << v.toMap();
            TopluUretimOnayPageState s(l);
            QVariantMap sonuc;
            // Connected before uret starts, since kapat is emitted during the run. If it is not
            // emitted, sonuc stays an empty map and that is what the page returns.
            QObject::connect(&s, &TopluUretimOnayPageState::kapat, [&sonuc](const QVariantMap &m) { sonuc = m; });
            co_await s.uret();
            co_return sonuc;
        });
    }

private Q_SLOTS:
    // The tests compare Turkish texts such as Uyarı. If the language file does not load, Qt Test
    // runs none of the test methods.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<UretimTestOrtami>();
        // By default the lookup succeeds with no recipes; a test that needs some sets its own
        // answer for the same path.
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Malzeme/ReceteDetayGetirAnaUrunIDList"), 1, QVariantList());
    }
    void cleanup() { m_o.reset(); }

    // The same product, variant and unit is one entry; a missing variant is variant 0.
    void birlestirme()
    {
        TopluUretimListesi l;
        l.ekle(urun(5, 1));
        // Variant 0 meets the row without a variant, so 1 + 2.5 gives the 3.5 checked below. The
        // next three calls differ in unit, variant or product and each add a row.
        l.ekle(urun(5, 1, 0, 2.5));
        l.ekle(urun(5, 2));
        l.ekle(urun(5, 1, 3));
        l.ekle(urun(6, 1));
        QCOMPARE(l.size(), 4);
        QCOMPARE(l.satirlar().at(0).value("EKLENEN_MIKTAR").toDouble(), 3.5);
        QCOMPARE(l.bul(urun(5, 1, 3)), 2);
        // Removing index 1 moves the later rows up, so product 6 goes from index 3 to 2. An index
        // from bul is good only until the next removal.
        l.sil(urun(5, 2));
        QCOMPARE(l.size(), 3);
        QCOMPARE(l.bul(urun(6, 1)), 2);
        QCOMPARE(l.bul(urun(5, 2)), -1);
    }

    // The expected numbers refer to the recipe lines built in eslestirme; an invalid QVariant
    // means the row must end without a recipe.
    void eslestirme_data()
    {
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<QVariant>("recete");
        // Recipes 31 and 32 both fit product 5, unit 1 and no variant; the earlier line wins.
        QTest::newRow("first match of the unit") << urun(5, 1) << QVariant(31);
        QTest::newRow("other unit") << urun(5, 2) << QVariant(30);
        QTest::newRow("variant") << urun(5, 1, 9) << QVariant(33);
        // Variant 8 must not fall back to recipe 31, which has the same product and unit but no
        // variant.
        QTest::newRow("variant without recipe") << urun(5, 1, 8) << QVariant();
        QTest::newRow("zero and missing variant agree") << urun(6, 1) << QVariant(34);
        QTest::newRow("recipe only for another unit") << urun(6, 2) << QVariant();
    }
    void eslestirme()
    {
        QFETCH(QVariantMap, satir);
        QFETCH(QVariant, recete);
        // Recipe 30, for unit 2, stands first on purpose: a match by product alone would give 30
        // where unit 1 needs 31.
        const QVariantList lines { receteSatiri(30, 5, 2), receteSatiri(31, 5, 1), receteSatiri(32, 5, 1),
            receteSatiri(33, 5, 1, 9), receteSatiri(34, 6, 1, 0) };
        const QVariantMap r = TopluUretimBack::receteEslestir({ satir }, lines).first();
        QCOMPARE(r.value("BOMMASTERREF").isValid(), recete.isValid());
        if (recete.isValid())
            QCOMPARE(r.value("BOMMASTERREF").toLongLong(), recete.toLongLong());
    }

    // One request with the products as an integer array; two variants chosen give two rows.
    void receteKontrol()
    {
        // Recipe 40 fits only variant 2 of product 5, so variant 3, chosen in the same picker, has
        // to come out without a recipe.
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Malzeme/ReceteDetayGetirAnaUrunIDList"), 1,
            QVariantList { receteSatiri(40, 5, 1, 2), receteSatiri(41, 7, 1) });
        // Only the first variant carries an entered quantity. Its row takes the 4, and the row of
        // the second is expected at 1.
        m_o->cevaplar.insert("UrunEklemeOnayPage",
            QVariantMap { { "VARYANT_LISTESI",
                QVariantList { QVariantMap { { "LOGICALREF", 2 }, { "NAME", "Kırmızı" }, { "GIRILEN_MIKTAR", 4 } },
                    QVariantMap { { "LOGICALREF", 3 }, { "NAME", "Mavi" } } } } });
        QVariantMap varyantli = urun(5, 1);
        // CANCONFIGURE sends product 5 through the variant picker. Product 7 lacks it, which is
        // why just one page is opened below.
        varyantli.insert("CANCONFIGURE", 1);
        TopluUretimBack b;
        const QList<QVariantMap> l = bekle(b.urunReceteKontrol({ varyantli, urun(7, 1) }));
        QCOMPARE(m_o->istekler("/Malzeme/ReceteDetayGetirAnaUrunIDList").last().form.value("anaUrunIDList"),
            QString("[5,7]"));
        QCOMPARE(m_o->acilanSiniflar(), QStringList { "UrunEklemeOnayPage" });
        QCOMPARE(l.size(), 3);
        QCOMPARE(l.at(0).value("VARIANT_NAME").toString(), QString("Kırmızı"));
        QCOMPARE(l.at(0).value("EKLENEN_MIKTAR").toDouble(), 4.0);
        QCOMPARE(l.at(0).value("BOMMASTERREF").toLongLong(), 40);
        QCOMPARE(l.at(1).value("EKLENEN_MIKTAR").toDouble(), 1.0);
        // The key itself must be absent, not merely hold an invalid value.
        QVERIFY(!l.at(1).contains("BOMMASTERREF"));
        QCOMPARE(l.at(2).value("BOMMASTERREF").toLongLong(), 41);
        // a picker left without a choice gives no row; a failed lookup adds nothing
        m_o->cevaplar.insert("UrunEklemeOnayPage", QVariant());
        QVERIFY(bekle(b.urunReceteKontrol({ varyantli })).isEmpty());
        // Product 7 needs no picker, so the failed lookup alone is what keeps its row out. It is
        // not treated like a lookup that found no recipe.
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Malzeme/ReceteDetayGetirAnaUrunIDList"), 99, "hata");
        QVERIFY(bekle(b.urunReceteKontrol({ urun(7, 1) })).isEmpty());
    }

    // Takes one row from 2 up to 3, writes 1 and lowers it again, at which point the row leaves
    // the list instead of staying at 0. The edits find the row by product, variant and unit, so
    // the quantity inside the urun(5, 1) passed in does not matter.
    void miktarDuzenleme()
    {
        TopluUretimPageState s;
        s.detayEkle(urun(5, 1, QVariant(), 2));
        s.miktarArttirAzalt(true, urun(5, 1));
        QCOMPARE(s.liste.satirlar().first().value("EKLENEN_MIKTAR").toDouble(), 3.0);
        s.miktarYaz(urun(5, 1), 1);
        s.miktarArttirAzalt(false, urun(5, 1));
        QVERIFY(s.liste.isEmpty());
        s.detayEkle(urun(5, 1));
        KwBetik betik;
        // Clearing asks each time: the first answer, no, keeps the row and the second, yes,
        // empties the list.
        betik.onay(false).onay(true);
        bekle(s.listeyiTemizle());
        QCOMPARE(s.liste.size(), 1);
        bekle(s.listeyiTemizle());
        QVERIFY(s.liste.isEmpty());
    }

    // The bulk quantity is a number field: 0, a minus, junk or an emptied field are refused
    // and the last good quantity is what goes to production.
    void miktarAlani_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("miktar");
        QTest::newRow("zero") << "0" << 2.0;
        // the minus never gets in: only the digit does
        QTest::newRow("minus") << "-3" << 3.0;
        QTest::newRow("junk") << "abc" << 2.0;
        // Keys arrive one at a time, so the 5 is already taken when the letter is refused.
        QTest::newRow("junk after a number") << "5a" << 5.0;
        QTest::newRow("emptied") << "" << 2.0;
        // Here the comma groups thousands and the dot marks the decimals, the reverse of the form
        // the production request uses.
        QTest::newRow("other programs") << "1,500.25" << 1500.25;
    }
    void miktarAlani()
    {
        QFETCH(QString, yazilan);
        QFETCH(double, miktar);
        TopluUretimPage p;
        p.state()->detayEkle(urun(5, 1, QVariant(), 2, 50));
        KwSayiAlani *alan = nullptr;
        // The field may appear only after events have run, so the search and its assignment are
        // repeated until it is found or the time is up.
        QTRY_VERIFY((alan = p.findChild<KwSayiAlani *>("miktarAlani")));
        QCOMPARE(alan->satir()->text(), QString("2"));
        // Deleting the old text must not touch the row: its 2 holds until a good number is typed,
        // which is why the zero and junk cases still end at 2.
        alan->satir()->selectAll();
        QTest::keyClick(alan->satir(), Qt::Key_Delete);
        QTest::keyClicks(alan->satir(), yazilan);
        QCOMPARE(p.state()->liste.satirlar().first().value("EKLENEN_MIKTAR").toDouble(), miktar);
    }

    // The only row has no recipe, so the run ends with one warning and the approval page is not
    // opened.
    void uretilecekYok()
    {
        KwBetik betik;
        betik.onay(true);
        TopluUretimPageState s;
        s.detayEkle(urun(5, 1));
        bekle(s.topluUretimOnaySayfasi());
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QVERIFY(m_o->acilanlar.isEmpty());
    }

    // Three approved, the second refused: all three go in order, each with its own slip
    // number; the refused one stays in the list, the produced and the red ones go.
    void onayCalismasi()
    {
        // The two depots get different numbers so that a swap of kaynakDepo and hedefDepo would
        // show in the requests.
        UretimTestOrtami::uretimAyari({ { "HAMMADDE_DEPOSU", 2 }, { "URETIMDEN_GIRIS_DEPOSU", 3 } });
        uretimCevaplari({ 1, 2, 1 });
        // Registered before the page is asked for; from then on the approval runs the real state
        // and its slips reach the fake service.
        onaySurucusu();
        KwBetik betik;
        betik.onay(true).onay(true);
        TopluUretimPageState s;
        s.detayEkle(urun(5, 1, QVariant(), 2, 50));
        s.detayEkle(urun(6, 1, QVariant(), 1, 60));
        // Product 9 has no recipe and stands between the others, so the run must skip it and still
        // go on to product 7.
        s.detayEkle(urun(9, 1));
        s.detayEkle(urun(7, 1, QVariant(), 3, 70));
        bekle(s.topluUretimOnaySayfasi());
        const auto l = uretimler();
        QCOMPARE(l.size(), 3);
        QStringList refler, belgeler;
        for (const auto &i : l) {
            refler << i.form.value("master_ref");
            belgeler << i.form.value("belge_no");
            QCOMPARE(i.form.value("kaynakDepo"), QString("2"));
            QCOMPARE(i.form.value("hedefDepo"), QString("3"));
            QCOMPARE(i.form.value("altUretim"), QString("false"));
        }
        QCOMPARE(refler, QStringList({ "50", "60", "70" }));
        // Quantities go out as text with a decimal comma and eight decimals.
        QCOMPARE(l.first().form.value("miktar"), QString("2,00000000"));
        // A set drops duplicates, so a size of 3 proves that the three slip numbers differ.
        QCOMPARE(QSet<QString>(belgeler.begin(), belgeler.end()).size(), 3);
        QCOMPARE(betik.sorulanlar, QStringList({ "showAlert: Uyarı", "showAlert: Uyarı" }));
        QCOMPARE(s.liste.size(), 1);
        QCOMPARE(s.liste.satirlar().first().value("LOGICALREF").toLongLong(), 6);
    }

    // Runs one state twice. A no sends nothing and leaves the page open, so uret can be called
    // again; a yes sends the slip and emits kapat once, with islem 1 and an empty hatalilar.
    void onayKapanisi()
    {
        KwBetik betik;
        betik.onay(false).onay(true);
        TopluUretimOnayPageState s({ urun(5, 1, QVariant(), 1, 50) });
        QSignalSpy kapat(&s, &TopluUretimOnayPageState::kapat);
        bekle(s.uret());
        QVERIFY(uretimler().isEmpty());
        QCOMPARE(kapat.size(), 0);
        // Set between the runs, and the second request must carry it.
        s.altUretim = true;
        bekle(s.uret());
        QCOMPARE(uretimler().last().form.value("altUretim"), QString("true"));
        QCOMPARE(kapat.size(), 1);
        QCOMPARE(kapat.first().first().toMap().value("islem").toInt(), 1);
        QVERIFY(kapat.first().first().toMap().value("hatalilar").toList().isEmpty());
        QCOMPARE(betik.sorulanlar.size(), 2);
    }

    // A red row whose new recipe is saved turns black; a row with recipes only opens the first.
    void hizliRecete()
    {
        TopluUretimPageState s;
        s.detayEkle(urun(5, 1));
        // The page's answer is the saved recipe; its LOGICALREF, 81, becomes the row's
        // BOMMASTERREF.
        m_o->cevaplar.insert("UretimReceteYonetimPage", QVariantMap { { "LOGICALREF", 81 } });
        bekle(s.receteYonetmiPage(urun(5, 1)));
        QCOMPARE(m_o->acilanlar.last().second.value("urun").toMap().value("LOGICALREF").toLongLong(), 5);
        QCOMPARE(s.liste.satirlar().first().value("BOMMASTERREF").toLongLong(), 81);
        QVERIFY(TopluUretimPageState::receteli(s.liste.satirlar().first()));

        m_o->servis->sonucVer(UretimTestOrtami::yol("/Malzeme/ReceteListesiUrunBazli"), 1,
            QVariantList { receteYap(90, {}), receteYap(91, {}) });
        // The canned answer 81 still stands for the page, yet this row must stay without a recipe:
        // opening one that already exists does not write into the list.
        s.detayEkle(urun(6, 1));
        bekle(s.receteYonetmiPage(urun(6, 1)));
        QCOMPARE(m_o->acilanlar.last().second.value("recete").toMap().value("BOMASTER").toMap().value("LOGICALREF")
                     .toLongLong(),
            90);
        QVERIFY(!TopluUretimPageState::receteli(s.liste.satirlar().at(1)));
    }

    // A row without a recipe is drawn red with the hint; one with a recipe in black.
    void satirCizimi()
    {
        TopluUretimPage p;
        p.state()->detayEkle(urun(5, 1));
        p.state()->detayEkle(urun(6, 1, QVariant(), 1, 60));
        const QString ipucu = "Reçete bulunamadı. Ürün üretime sokulmayacak. İşlemler menüsünden ürüne hızlı reçete "
                              "tanımı yapabilirsiniz.";
        // Compares the whole text and returns null when no label has it, so the styles are read
        // only after the wait below has succeeded.
        const auto etiket = [&p](const QString &metin) -> QLabel * {
            for (QLabel *l : p.findChildren<QLabel *>())
                if (l->text() == metin)
                    return l;
            return nullptr;
        };
        QTRY_VERIFY(etiket(ipucu) && etiket("U6"));
        QVERIFY(etiket("U5")->styleSheet().contains("#ff0000"));
        QVERIFY(etiket("U6")->styleSheet().contains("#000000"));
    }

    // Deletes the approval state in the middle of its run. The answer takes 200 ms and the wait is
    // 400 ms, so it arrives after the delete; the second row must then not be sent and the count
    // stays at 1.
    void kapatilanOnay()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 200;
        KwBetik betik;
        betik.onay(true);
        auto *s = new TopluUretimOnayPageState({ urun(5, 1, QVariant(), 1, 50), urun(6, 1, QVariant(), 1, 60) });
        // The task is not awaited, so control returns at the first suspension. Dropping a QCoro
        // task does not cancel its coroutine, which is why the answer still comes back to it.
        s->uret();
        delete s;
        QTRY_COMPARE(uretimler().size(), 1);
        QTest::qWait(400); // the slow answer reaches the freed state
        QCOMPARE(uretimler().size(), 1);
    }
};

KAV_TEST(TopluUretimTest)
#include "tst_TopluUretimTest.moc"
