/*
 * Exercises the recipe list through its page state, and in three tests through the page widget,
 * against the fake environment in m_o that answers requests, opened pages and rights. A test first
 * plants rights, categories and answers, then runs an action with bekle, then reads the state, the
 * recorded requests and the list of opened pages. Planting has to come first, because the actions
 * read it as they run. Tests that skip initState do so to keep the request count at zero, so that
 * a reload can be counted.
 */
#include "BllKategori.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "Static.h"
#include "UretimTestOrtami.h"
#include "recete_yonetim/UretimReceteYonetimPage.h"
#include "uretim_receteleri/UretimReceteleriPage.h"

#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>

// The recipe list: categories, the rights, copy and delete, and the road from a new recipe
// to the list that shows it.
class ReceteListeTest : public QObject
{
    Q_OBJECT
private:
    // Made anew by init and dropped by cleanup, which Qt Test runs even after a failed check, so
    // no planted answer reaches the next test.
    std::unique_ptr<UretimTestOrtami> m_o;

    // One main product line (LINETYPE 4) and three others. SERVIS is an extra key that must
    // survive a copy.
    static const QVariantList &satirlar()
    {
        // Built on the first call and then shared as a const reference, so a test cannot alter it
        // for the others.
        static const QVariantList l { QVariantMap { { "LINETYPE", 4 }, { "ITEMREF", 5 }, { "AMOUNT", 1 } },
            QVariantMap { { "LINETYPE", 0 }, { "ITEMREF", 7 }, { "AMOUNT", 2 }, { "SERVIS", "a" } },
            QVariantMap { { "LINETYPE", 0 }, { "ITEMREF", 8 }, { "AMOUNT", 3 } },
            QVariantMap { { "LINETYPE", 3 }, { "ITEMREF", 9 }, { "AMOUNT", 1 } } };
        return l;
    }
    // Plants result code 1 with the given rows. The rows take no account of a category, so the
    // narrowing seen in kategoriSecimi is the state's own work.
    void receteler(const QVariantList &l)
    {
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Malzeme/ReceteListesiUrunBazli"), 1, l);
    }
    // URUNLER holds item references as text; they are matched with the third argument of
    // receteYap. Masa has PARENT_ID 1 and so belongs under Mobilya, while the other two stand at
    // the top.
    static void kategoriler()
    {
        BllKategori().bulkInsert({ { { "ID", 1 }, { "ADI", "Mobilya" }, { "URUNLER", "[5]" } },
            { { "ID", 2 }, { "ADI", "Boya" }, { "URUNLER", "[6]" } },
            { { "ID", 3 }, { "ADI", "Masa" }, { "PARENT_ID", 1 }, { "URUNLER", "[7]" } } });
    }

private Q_SLOTS:
    // The tests compare Turkish texts, so the language is loaded once before all of them.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<UretimTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    void acilis()
    {
        kategoriler();
        receteler({ receteYap(1, {}, 5), receteYap(2, {}, 6) });
        UretimReceteleriPageState s;
        s.initState();
        // The answer comes in after initState has returned, hence the polling check.
        QTRY_COMPARE(s.receteler.size(), 2);
        QCOMPARE(s.seciliUstKategori.value("ADI").toString(), QString("Tümü"));
        QCOMPARE(s.seciliAltKategori->value("ID").toInt(), -1);
        QStringList ust;
        for (const QVariantMap &k : s.ustSatir)
            ust << k.value("ADI").toString();
        // "Tümü" is put in front of the stored categories, and Masa is absent because it has a
        // parent.
        QCOMPARE(ust, QStringList({ "Tümü", "Mobilya", "Boya" }));
        QCOMPARE(s.receteler.first().value("ReceteAdi").toString(), QString("Masa"));
        // The shown code joins the recipe's code and the product's code.
        QCOMPARE(s.receteler.first().value("ReceteKodu").toString(), QString("R1 | MSA"));
        const auto i = m_o->istekler("/Malzeme/ReceteListesiUrunBazli").last();
        QCOMPARE(i.form.value("urun_id"), QString("-1"));
    }

    // A top category with children chooses its first child; one without has no lower one.
    void kategoriSecimi()
    {
        kategoriler();
        receteler({ receteYap(1, {}, 5), receteYap(2, {}, 6), receteYap(3, {}, 7) });
        UretimReceteleriPageState s;
        s.initState();
        // Index 0 is "Tümü", so 1 is Mobilya and 2 is Boya.
        bekle(s.ustKategoriSec(s.ustSatir.at(1)));
        QCOMPARE(s.altSatir.size(), 1);
        QCOMPARE(s.seciliAltKategori->value("ID").toInt(), 3);
        QList<qint64> refler;
        for (const QVariantMap &r : s.receteler)
            refler << r.value("BOMASTER").toMap().value("ITEMREF").toLongLong();
        // Item 5 comes from Mobilya's own list and item 7 from its child Masa; recipe 2, for item
        // 6, drops out.
        QCOMPARE(refler, QList<qint64>({ 5, 7 }));
        // Moving from a category with a child to one without must also clear the earlier lower
        // choice, or item 6 would not be the one left.
        bekle(s.ustKategoriSec(s.ustSatir.at(2)));
        QVERIFY(s.altSatir.isEmpty());
        QVERIFY(!s.seciliAltKategori);
        QCOMPARE(s.receteler.size(), 1);
        QCOMPARE(s.receteler.first().value("BOMASTER").toMap().value("ITEMREF").toInt(), 6);
    }

    // The first, unfiltered answer arriving after a category's answer does not replace it.
    void gecGelenCevap()
    {
        kategoriler();
        receteler({ receteYap(1, {}, 5), receteYap(2, {}, 6), receteYap(3, {}, 7) });
        // The delay and the fault are in place before initState, so they meet the request it
        // sends.
        m_o->servis->yavasGecikmeMs = 400;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        UretimReceteleriPageState s;
        s.initState();
        bekle(s.ustKategoriSec(s.ustSatir.at(2)));
        QCOMPARE(s.receteler.size(), 1);
        // Waits well past the 400 ms delay with the event loop running, so the late answer has
        // been delivered. Had it been applied, three recipes would show instead of one.
        QTest::qWait(700);
        QCOMPARE(s.receteler.size(), 1);
        QCOMPARE(s.receteler.first().value("BOMASTER").toMap().value("ITEMREF").toInt(), 6);
    }

    // A failed load keeps what was shown.
    void basarisizYukleme()
    {
        receteler({ receteYap(1, {}) });
        UretimReceteleriPageState s;
        bekle(s.receteleriGetir());
        // Replaces the good answer with result code 99 and no data for the second load.
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Malzeme/ReceteListesiUrunBazli"), 99, QVariant(), "yok");
        bekle(s.ara("x"));
        QCOMPARE(s.receteler.size(), 1);
        // Proves that the search was really sent; otherwise the kept row would show nothing about
        // failure.
        QCOMPARE(m_o->istekler("/Malzeme/ReceteListesiUrunBazli").last().form.value("aranan"), QString("x"));
    }

    // The copy takes every line but the main product's, with every key it came with.
    void kopyala()
    {
        UretimTestOrtami::yetki({ { "RECETE_OLUSTURABILSIN", 1 } });
        // The product picker's answer, looked up by page class name. Without an entry the picker
        // counts as cancelled, as in seciciIptal.
        m_o->cevaplar.insert(
            "StokListePage", QVariantMap { { "LOGICALREF", 12 }, { "NAME", "Sehpa" }, { "CODE", "SHP" } });
        UretimReceteleriPageState s;
        bekle(s.uretimActionClick(receteYap(1, satirlar()), "btnKopyala"));
        QCOMPARE(m_o->acilanSiniflar(), QStringList({ "StokListePage", "UretimReceteYonetimPage" }));
        // A copy is made for one product, so the picker must not allow several.
        QCOMPARE(m_o->acilanlar.first().second.value("cokluUrunSecimi").toBool(), false);
        const QVariantMap a = m_o->acilanlar.at(1).second;
        QCOMPARE(a.value("urun").toMap().value("LOGICALREF").toInt(), 12);
        // No recipe is passed, only its lines, so the editor starts a new record instead of
        // changing the one copied.
        QVERIFY(a.value("recete").isNull());
        const QVariantList l = a.value("receteDetaylari").toList();
        // Four lines less the main product leave three; the new product gets a main line of its
        // own in the editor.
        QCOMPARE(l.size(), 3);
        QCOMPARE(l.first().toMap().value("SERVIS").toString(), QString("a"));
        QCOMPARE(l.last().toMap().value("LINETYPE").toInt(), 3);
        QCOMPARE(a.value("kaydetmedenDondur").toBool(), false);
        QCOMPARE(a.value("miktar").toDouble(), 1.0);
        // the list loads again when the editor closes
        QCOMPARE(m_o->istekler("/Malzeme/ReceteListesiUrunBazli").size(), 1);
    }

    // No picker answer is planted, so the choice is cancelled: the editor stays closed and the
    // list is not loaded again.
    void seciciIptal()
    {
        UretimTestOrtami::yetki({ { "RECETE_OLUSTURABILSIN", 1 } });
        UretimReceteleriPageState s;
        bekle(s.yeniRecete());
        QCOMPARE(m_o->acilanSiniflar(), QStringList { "StokListePage" });
        QVERIFY(m_o->istekler("/Malzeme/ReceteListesiUrunBazli").isEmpty());
    }

    // yukleme is the number of list requests expected afterwards: one reload after a successful
    // delete, none after a refused one.
    void sil_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<int>("yukleme");
        QTest::newRow("done") << 1 << "Bilgi|İşlem başarıyla tamamlandı." << 1;
        QTest::newRow("refused") << 2 << "Uyarı|İşlem sırasında hata oluştu." << 0;
    }
    void sil()
    {
        QFETCH(int, kod);
        UretimTestOrtami::yetki({ { "RECETE_OLUSTURABILSIN", 1 } });
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Malzeme/ReceteSil"), kod);
        // Scripts the answer to the confirmation; it has to exist before the action asks.
        KwBetik betik;
        betik.onay(true);
        UretimReceteleriPageState s;
        bekle(s.uretimActionClick(receteYap(14, {}), "btnSil"));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        // The id sent is the recipe's own reference, the first argument of receteYap.
        QCOMPARE(m_o->istekler("/Malzeme/ReceteSil").last().form.value("recete_id"), QString("14"));
        QTEST(gorunenSnack(), "snack");
        // initState was not called, so any list request counted here is the reload.
        QTEST(int(m_o->istekler("/Malzeme/ReceteListesiUrunBazli").size()), "yukleme");
    }

    // A "no" to the question must stop the action before anything is sent.
    void silmeHayir()
    {
        UretimTestOrtami::yetki({ { "RECETE_OLUSTURABILSIN", 1 } });
        KwBetik betik;
        betik.onay(false);
        UretimReceteleriPageState s;
        bekle(s.uretimActionClick(receteYap(14, {}), "btnSil"));
        QVERIFY(m_o->istekler("/Malzeme/ReceteSil").isEmpty());
    }

    // Without the rights: no add, copy or delete, no editor on a tap, no costs in either mode;
    // the material needs stay.
    void haklarYok()
    {
        // No rights are granted here; the test relies on a fresh environment having none.
        UretimReceteleriPageState s;
        bekle(s.uretimActionClick(receteYap(14, satirlar()), "btnSil"));
        bekle(s.uretimActionClick(receteYap(14, satirlar()), "btnKopyala"));
        bekle(s.receteAc(receteYap(14, satirlar())));
        QVERIFY(m_o->acilanlar.isEmpty());
        bekle(s.uretimActionClick(receteYap(14, satirlar()), "btnHesapla"));
        QCOMPARE(m_o->acilanSiniflar(), QStringList { "UretimIhtiyacPage" });
        // All four lines are passed on, main product included, unlike in a copy.
        QCOMPARE(m_o->acilanlar.first().second.value("recete").toMap().value("LINES").toList().size(), 4);
        QCOMPARE(UretimReceteleriPage::tabloSutunlari(false, {}).size(), 3);
        QCOMPARE(UretimReceteleriPage::tabloSutunlari(true, {}).size(), 5);
        receteler({ receteYap(1, {}) });
        UretimReceteleriPage p;
        // Waits for the row first. On a page still empty, the missing cost label below would prove
        // nothing.
        QTRY_VERIFY(p.findChild<QWidget *>("recete_0"));
        QVERIFY(!p.findChild<QToolButton *>("ekleButonu"));
        QVERIFY(!p.findChild<QWidget *>("toplamMaliyet"));
    }

    // The counterpart of haklarYok: with the rights granted, the add button and the cost appear
    // and a tap opens the editor.
    void haklarVar()
    {
        UretimTestOrtami::yetki(
            { { "RECETE_OLUSTURABILSIN", 1 }, { "MALIYET_GOREBILSIN", 1 }, { "RECETE_GOREBILSIN", 1 } });
        receteler({ receteYap(1, {}) });
        UretimReceteleriPage p;
        QTRY_VERIFY(p.findChild<QWidget *>("toplamMaliyet"));
        QVERIFY(p.findChild<QToolButton *>("ekleButonu"));
        // The awaited cost label belongs to a loaded row, so the list has a first recipe to open.
        bekle(p.state()->receteAc(p.state()->receteler.first()));
        QCOMPARE(m_o->acilanSiniflar(), QStringList { "UretimReceteYonetimPage" });
        QCOMPARE(
            m_o->acilanlar.first().second.value("recete").toMap().value("BOMASTER").toMap().value("LOGICALREF").toInt(),
            1);
    }

    // The cost lines of a row read in the chosen language, not as Turkish abbreviations.
    void maliyetSatirlariSecilenDilde()
    {
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        // The language is shared by the whole program. The guard puts Turkish back even when a
        // check returns early, so later tests still read the texts they expect.
        const auto geri = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        UretimTestOrtami::yetki({ { "MALIYET_GOREBILSIN", 1 } });
        receteler({ receteYap(1, {}) });
        UretimReceteleriPage p;
        QTRY_VERIFY(p.findChild<QLabel *>("toplamMaliyet"));
        // Only the ending is compared, since the amount stands before it.
        QVERIFY2(p.findChild<QLabel *>("toplamMaliyet")->text().endsWith(" total cost</b>"),
            qPrintable(p.findChild<QLabel *>("toplamMaliyet")->text()));
        QVERIFY(p.findChild<QLabel *>("birimMaliyet")->text().endsWith(" unit cost</b>"));
        // and so does a line's cost in the recipe editor
        QVERIFY(UretimReceteYonetimPageState::satirMaliyetMetni({ { "AMOUNT", 2 } }).startsWith("Cost: "));
    }

    // List → new recipe for a picked product → two lines → save → the list loads again.
    void yeniReceteSenaryosu()
    {
        UretimTestOrtami::yetki({ { "RECETE_OLUSTURABILSIN", 1 } });
        m_o->cevaplar.insert(
            "StokListePage", QVariantMap { { "LOGICALREF", 12 }, { "NAME", "Sehpa" }, { "CODE", "SHP-01" } });
        // Runs in place of a fixed answer when the editor opens: it builds a real editor from the
        // passed map, so the list's arguments are tested as the editor reads them.
        m_o->suruculer.insert("UretimReceteYonetimPage", [this](const QVariantMap &a) -> QCoro::Task<QVariant> {
            UretimReceteYonetimPage editor(UretimReceteYonetimArgumanlari::haritadan(a));
            // The picker is used twice under one name. By now the first use has returned product
            // 12, so the entry can be replaced with the two input lines.
            m_o->cevaplar.insert("StokListePage",
                QVariantList { QVariantMap { { "LOGICALREF", 21 }, { "CODE", "VD" }, { "AMOUNT", 8 } },
                    QVariantMap { { "LOGICALREF", 22 }, { "CODE", "TK" }, { "AMOUNT", 1.5 } } });
            co_await editor.state()->detayEkle();
            // The main line is added half a second after opening. Saving sooner would send the
            // recipe without it.
            QTest::qWait(600);
            // An empty result means the save did not go through; it is handed back as a null
            // value.
            const std::optional<QVariant> r = co_await editor.state()->kaydet();
            co_return r.value_or(QVariant());
        });
        receteler({});
        UretimReceteleriPageState s;
        bekle(s.yeniRecete());
        const auto k = m_o->istekler("/Malzeme/ReceteEkleGuncelle");
        QCOMPARE(k.size(), 1);
        const QVariantMap m = KavJson::parse(k.first().form.value("master_json").toUtf8()).toMap();
        QCOMPARE(m.value("NAME").toString(), QString("REC-[Sehpa]"));
        QCOMPARE(m.value("MAINPRODREF").toInt(), 12);
        const QVariantList d = KavJson::parse(k.first().form.value("detaylar_json").toUtf8()).toList();
        // Two picked lines and the main line. The main one is last because its delay ran out after
        // the picking.
        QCOMPARE(d.size(), 3);
        QCOMPARE(d.at(0).toMap().value("ITEMREF").toInt(), 21);
        QCOMPARE(d.at(1).toMap().value("AMOUNT").toDouble(), 1.5);
        QCOMPARE(d.at(2).toMap().value("LINETYPE").toInt(), 4);
        QCOMPARE(d.at(2).toMap().value("ITEMREF").toInt(), 12);
        // a new recipe has no lines to cost at opening; the list loaded again after the save
        QCOMPARE(m_o->istekler("/Malzeme/ReceteListesiUrunBazli").size(), 1);
        // The reload asks for the whole list with -1, not for product 12.
        QCOMPARE(m_o->istekler("/Malzeme/ReceteListesiUrunBazli").last().form.value("urun_id"), QString("-1"));
    }
};

// Q_OBJECT is used in a source file, so the moc output has to be included after the class.
KAV_TEST(ReceteListeTest)
#include "tst_ReceteListeTest.moc"
