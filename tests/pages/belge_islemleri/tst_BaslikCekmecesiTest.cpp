/*
 * Runs the entry state, header drawer and entry page against a local store, with a fake service in
 * place of the server. Before each test, init builds the environment and installs a page opener
 * that records what was asked for and hands back queued answers, so no picker page has to be
 * worked by hand. Rights and settings sit outside the test object: tests write them before
 * building the state, and cleanup takes back the code list, the rights and the print settings.
 * Checks compare the state with the stored rows, because the two must agree after an edit, a
 * re-pricing or a save.
 */
#include "BelgeGirisOrtami.h"
#include "BllSiparisBaslik.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwDateTime.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "fatura_fis_islemleri/FaturaFisBaslikCekmecesi.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPage.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"
#include "fatura_fis_kalem_detay/FaturaFisKalemDetayPage.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Writes the complete rights entry, not a change to it: rights missing from the map are missing
// from what is stored. A test that needs one more right must therefore repeat the price right that
// init gave, as odemePlani does.
void yetkiYaz(const QVariantMap &belge)
{
    KavLocalStorage().setLocalStorageString(L("yetki"),
        QString::fromUtf8(
            KavJson::yaz(QVariantMap { { L("YETKI_ROOT"), QVariantMap { { L("BELGE_YETKI"), belge } } } })));
}

// Keeps the order and any duplicates of the codes, so a test controls exactly what the settings
// key holds.
QVariantList kodListesi(const QList<int> &l)
{
    QVariantList v;
    for (int k : l)
        v << k;
    return v;
}

// A sales price row of unit 1 for every customer, under a payment plan (0: any plan).
void fiyatYaz(qint64 stok, qint64 plan, double fiyat, qint64 doviz, qint64 kdvDahil)
{
    // The validity runs from 2000 to 2100 so that the result does not depend on the day the test
    // runs. A plan's own price is a second row beside the general one, with the same item and
    // another plan number.
    BaseRepository(L("M_ITEM_PRICE_LIST"))
        .insertOrUpdate({ { L("CARDREF"), stok }, { L("PTYPE"), 2 }, { L("ACTIVE"), 0 },
                            { L("BEGDATE"), L("2000-01-01T00:00:00.000") },
                            { L("ENDDATE"), L("2100-01-01T00:00:00.000") }, { L("PRIORITY"), 1 }, { L("UOMREF"), 1 },
                            { L("UNITCONVERT"), 0 }, { L("PAYPLANREF"), plan }, { L("PRICE"), fiyat },
                            { L("CURRENCY"), doviz }, { L("INCVAT"), kdvDahil } },
            true);
}

// Builds a successful push reply in which the given header keys count as added and the other two
// lists are empty.
IslemSonucu gonderimCevabi(const QVariantList &eklenen)
{
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucJSON2 = QVariantMap { { L("EklenenKayitlar"), eklenen }, { L("VarOlanKayıtlar"), QVariantList() },
        { L("EklenemeyenKayitlar"), QVariantList() } };
    s.SonucEx = QVariantMap();
    return s;
}
} // namespace

// The header drawer of the entry screen: which sections the company's codes show, that
// every field writes the screen's state, the pickers it opens, and the whole road from a
// search to a saved document the push carries away.
class BaslikCekmecesiTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;
    // Holds the answers to questions the screen asks: onay for yes or no, radyo for a choice. They
    // must be set before the call that asks. The questions asked are collected in sorulanlar.
    std::unique_ptr<KwBetik> m_betik;
    // Class names of the opened pages in order; m_argumanlar holds the arguments of the same
    // opening at the same index.
    QStringList m_acilan;
    QList<QVariantMap> m_argumanlar;
    // Answers per page class, used up from the front. A page without an answer left returns an
    // invalid QVariant, which stands for closing it without a choice.
    QHash<QString, QVariantList> m_cevaplar;
    // Runs on each opening before the answer is taken, so it can work a real page and queue that
    // page's result for the very same opening.
    std::function<void(const QString &, const QVariantMap &)> m_acilinca;

    // Returns a state whose initState has finished. Stored lines, rights and settings that the
    // loading should find have to be written before this call; values a test wants to force on the
    // state are set after it.
    std::unique_ptr<FaturaFisIslemleriPageState> durum(qint64 tip = 2, qint64 yon = 1)
    {
        auto s = std::make_unique<FaturaFisIslemleriPageState>(
            BelgeGirisOrtami::cari(), tip, std::nullopt, yon, std::nullopt);
        bekle(s->initState());
        return s;
    }

private Q_SLOTS:
    void init()
    {
        // Comes first because the next line already needs its fake service.
        m_o = std::make_unique<BelgeGirisOrtami>();
        // Gives the slip number request an answer, F-1 with result code 1.
        m_o->servis->sonucVer(L("/api/Belge/fisNumarasiGetir"), 1, L("F-1"));
        m_betik = std::make_unique<KwBetik>();
        m_acilan.clear();
        m_argumanlar.clear();
        m_cevaplar.clear();
        m_acilinca = nullptr;
        // The body never suspends before its co_return, so the reference parameters stay valid
        // throughout. The captured this is the test object, which lives longer than a single test
        // function.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            m_argumanlar << a;
            if (m_acilinca)
                m_acilinca(sinif, a);
            // Taken only after the hook has run: the hook may insert into m_cevaplar, and an
            // insertion can invalidate a reference into the hash. For a page without answers the
            // lookup creates an empty list.
            QVariantList &l = m_cevaplar[sinif];
            co_return l.isEmpty() ? QVariant() : l.takeFirst();
        };
        Static::ayarlarJson().insert(L("BELGE_ISLEM_SONRASI_YAZDIRMA_SOR"), false);
        // The default for the tests, because the totals section depends on this right. A test that
        // calls yetkiYaz again replaces it.
        yetkiYaz({ { L("BELGE_FIYAT_GOR"), 1 } });
    }
    void cleanup()
    {
        // Lets the event loop turn, so that timers and deferred deletions still pending run while
        // the environment exists.
        QTest::qWait(30);
        // A dialog left open by a failed test would otherwise still be there for the next one.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_betik.reset();
        // These keys live outside the test object. A code list left behind would add sections to
        // the drawer of the next test.
        for (const char *k : { "SECILEN_BELGE_ISLEMI_PARAMETRELERI", "BELGE_KAYDETMEDEN_YAZDIRMA" })
            Static::ayarlarJsonSistem().remove(L(k));
        Static::ayarlarJson().remove(L("BELGE_ISLEM_SONRASI_YAZDIRMA_SOR"));
        KavLocalStorage().setLocalStorageString(L("yetki"), QString());
        // Goes last, in the reverse of init, so that everything above is taken down while the
        // environment still stands.
        m_o.reset();
    }

    void bolumler_data()
    {
        // The type numbers follow from the row names: 1 order, 2 invoice, 3 dispatch note, 4
        // quotation. The expected list is compared with its order, so a section in the wrong place
        // fails as much as a missing one.
        QTest::addColumn<qint64>("tip");
        QTest::addColumn<QVariantList>("kodlar");
        QTest::addColumn<QStringList>("beklenen");
        // The end of every expected list. The totals are in it because init grants the price
        // right.
        const QStringList son { L("ayrac"), L("toplamlar") };
        // What an order shows without codes. Rows whose extra section falls after these append to
        // it; the last row spells the list out because the delivery date comes between the
        // document date and the reservation state.
        const QStringList siparis { L("yazdir"), L("siparisDurumu"), L("belgeTarihi"), L("rezerveDurumu") };
        QTest::newRow("invoice, no codes")
            << qint64(2) << QVariantList() << QStringList { L("yazdir"), L("iade"), L("vadeTarihi"), L("pesin") } + son;
        QTest::newRow("order, no codes") << qint64(1) << QVariantList() << siparis + son;
        QTest::newRow("dispatch note, no codes")
            << qint64(3) << QVariantList() << QStringList { L("yazdir"), L("iade") } + son;
        // The codes 5 and 7 add two sections to a dispatch note further down, but nothing to a
        // quotation.
        QTest::newRow("quotation, constants not offered")
            << qint64(4) << kodListesi({ 5, 7 }) << QStringList { L("yazdir") } + son;
        QTest::newRow("currency alone") << qint64(3) << kodListesi({ 4 })
                                        << QStringList { L("yazdir"), L("iade"), L("doviz") } + son;
        // Code 14 puts its section before the return switch, not at the end, so the row cannot be
        // built by appending.
        QTest::newRow("slip number alone")
            << qint64(3) << kodListesi({ 14 }) << QStringList { L("yazdir"), L("fisNo"), L("iade") } + son;
        QTest::newRow("payment plan before trading group")
            << qint64(3) << kodListesi({ 5, 7 })
            << QStringList { L("yazdir"), L("iade"), L("odemePlani"), L("ticariIslemGrubu") } + son;
        // Expects the same list as the invoice without codes: code 19 is ignored here and counts
        // on the order in the next row.
        QTest::newRow("customer order number: orders only") << qint64(
            2) << kodListesi({ 19 }) << QStringList { L("yazdir"), L("iade"), L("vadeTarihi"), L("pesin") } + son;
        QTest::newRow("customer order number on an order")
            << qint64(1) << kodListesi({ 19 }) << siparis + QStringList { L("musteriSipNo") } + son;
        // Code 20 leaves the order's list as it is without codes, while the dispatch note below
        // gains a section from it.
        QTest::newRow("drivers: not on orders") << qint64(1) << kodListesi({ 20 }) << siparis + son;
        QTest::newRow("drivers on a dispatch note")
            << qint64(3) << kodListesi({ 20 }) << QStringList { L("yazdir"), L("iade"), L("suruculer") } + son;
        QTest::newRow("delivery date and notes")
            << qint64(1) << kodListesi({ 10, 16, 2 })
            << QStringList { L("yazdir"), L("siparisDurumu"), L("belgeTarihi"), L("teslimTarihi"), L("rezerveDurumu"),
                   L("aciklama2"), L("depo") }
                + son;
    }
    void bolumler()
    {
        QFETCH(qint64, tip);
        QFETCH(QVariantList, kodlar);
        QFETCH(QStringList, beklenen);
        // Written before the state is built, so that both the loading and the section list can
        // find it.
        Static::ayarlarJsonSistem().insert(L("SECILEN_BELGE_ISLEMI_PARAMETRELERI"), kodlar);
        auto s = durum(tip);
        // The list comes from a static function that needs only the state, so no widget is created
        // for these rows.
        QCOMPARE(FaturaFisBaslikCekmecesi::bolumler(*s), beklenen);
    }

    // Without the price right no totals; without the print setting no print button.
    void fiyatYetkisiVeYazdirma()
    {
        // Replaces the right given by init. It has to come before durum, like the print setting
        // below.
        yetkiYaz({ { L("BELGE_FIYAT_GOR"), 0 } });
        Static::ayarlarJsonSistem().insert(L("BELGE_KAYDETMEDEN_YAZDIRMA"), false);
        auto s = durum(3);
        // Against the dispatch note without codes, the first and the last section are gone, while
        // the separator stays although nothing follows it.
        QCOMPARE(FaturaFisBaslikCekmecesi::bolumler(*s), (QStringList { L("iade"), L("ayrac") }));
    }

    // The drawer keeps nothing: a number typed, closed and reopened is still there.
    void yazilanKalir()
    {
        // Type 1 is needed as well as the code: the customer order number shows on orders only.
        Static::ayarlarJsonSistem().insert(L("SECILEN_BELGE_ISLEMI_PARAMETRELERI"), kodListesi({ 19, 15 }));
        auto s = durum(1);
        {
            // Lives only within this block. It is destroyed before the checks, so the values found
            // afterwards can only come from the state.
            FaturaFisBaslikCekmecesi c(s.get());
            QLineEdit *e = c.findChild<QLineEdit *>(L("musteriSipNo"));
            QVERIFY(e);
            QTest::keyClicks(e, L("MS-12"));
            QTest::keyClicks(c.findChild<QLineEdit *>(L("aciklama1")), L("not"));
        }
        QCOMPARE(s->baslikBilgileri.value(L("MUSTERI_SIP_NO")).toString(), L("MS-12"));
        QCOMPARE(s->baslikBilgileri.value(L("ACIKLAMA1")).toString(), L("not"));
        // A second drawer on the same state must fill its fields from there.
        FaturaFisBaslikCekmecesi yeniden(s.get());
        QCOMPARE(yeniden.findChild<QLineEdit *>(L("musteriSipNo"))->text(), L("MS-12"));
    }

    // Enter in a field of the drawer saves nothing: only the confirm button does. A picked
    // document date keeps the time the document had.
    void enterKaydetmez()
    {
        Static::ayarlarJsonSistem().insert(L("SECILEN_BELGE_ISLEMI_PARAMETRELERI"), kodListesi({ 15 }));
        auto s = durum(1);
        s->belgeTarihi = QDateTime(QDate(2026, 3, 4), QTime(15, 30));
        // A real dialog is needed here: in a QDialog, Return can press a push button even when the
        // focus is in a line edit. A drawer without a dialog around it would not show this. The
        // dialog is declared after the state and so is destroyed first, together with the drawer
        // it owns.
        QDialog d;
        auto *c = new FaturaFisBaslikCekmecesi(s.get(), &d);
        (new QVBoxLayout(&d))->addWidget(c);
        d.show();
        QLineEdit *e = c->findChild<QLineEdit *>(L("aciklama1"));
        QVERIFY(e);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Return);
        // Gives a save set off by the key time to show itself; without the wait the three checks
        // below could pass too early.
        QTest::qWait(50);
        QVERIFY(!s->kaydediliyor());
        QVERIFY(c->findChild<QPushButton *>(L("onayla"))->isEnabled());
        QVERIFY(d.isVisible());
        // value(0) yields a null pointer when the drawer has no date field, which the next line
        // turns into a test failure.
        KwDateTime *t = c->findChildren<KwDateTime *>().value(0);
        QVERIFY(t);
        // The text carries a date only. 04.03.2026 15:30 has to become 05.03.2026 15:30, not
        // midnight.
        t->setValue(L("05.03.2026"));
        QCOMPARE(s->belgeTarihi, QDateTime(QDate(2026, 3, 5), QTime(15, 30)));
    }

    // The special-code picker closed without a choice empties the code; the address picker
    // closed without one keeps the address.
    void seciciler()
    {
        auto s = durum(2, 2);
        s->baslikBilgileri.insert(L("OZEL_KOD"), L("ESKI"));
        // One answer for two openings: the first call gets YENI, the second finds the queue empty
        // and so acts as closed without a choice. The other pickers below are tested with the same
        // pattern.
        m_cevaplar[L("BelgeKodTanimlariPage")] << QVariant(L("YENI"));
        bekle(s->ozelKodSec());
        QCOMPARE(s->baslikBilgileri.value(L("OZEL_KOD")).toString(), L("YENI"));
        QCOMPARE(m_argumanlar.last().value(L("tur")).toLongLong(), qint64(2));
        QCOMPARE(m_argumanlar.last().value(L("varyant")).toLongLong(), qint64(2));
        QCOMPARE(m_argumanlar.last().value(L("kodTipi")).toLongLong(), qint64(-1));
        // The code goes from ESKI to YENI and now to empty, so here a missing answer is itself a
        // value.
        bekle(s->ozelKodSec());
        QCOMPARE(s->baslikBilgileri.value(L("OZEL_KOD")).toString(), QString());

        const QVariantMap adres { { L("LOGICALREF"), 5 }, { L("NAME"), L("Depo kapısı") } };
        m_cevaplar[L("MusteriSevkAdresleriPage")] << QVariant(adres);
        bekle(s->sevkAdresiSec());
        QCOMPARE(m_argumanlar.last().value(L("mod")).toInt(), 2);
        // Opened again without an answer; unlike the special code, the address must survive.
        bekle(s->sevkAdresiSec());
        QCOMPARE(s->baslikBilgileri.value(L("SEVK_ADRESI")).toMap(), adres);

        const QVariantMap musteri { { L("LOGICALREF"), 43 }, { L("DEFINITION_"), L("Sevk Ltd") } };
        m_cevaplar[L("MusteriListePage")] << QVariant(musteri);
        bekle(s->musteriSecModal());
        QCOMPARE(m_argumanlar.last().value(L("mod")).toInt(), 1);
        // The second opening has no answer, and the shipping customer stays the one picked before.
        bekle(s->musteriSecModal());
        QCOMPARE(s->sevkHesapCarisi.value_or(QVariantMap()), musteri);

        const QVariantList suruculer { QVariantMap { { L("NAME"), L("Ali") }, { L("SURNAME"), L("Kaya") } } };
        m_cevaplar[L("DriverListPage")] << QVariant(suruculer);
        bekle(s->showDriverListPage());
        // The drivers, too, are kept when the list closes without a choice.
        bekle(s->showDriverListPage());
        QCOMPARE(s->suruculer, suruculer);
    }

    // Only the plans the user may give are offered; a new plan asks before re-pricing.
    void odemePlani()
    {
        // The price right is repeated because this call replaces the rights init wrote.
        yetkiYaz({ { L("BELGE_FIYAT_GOR"), 1 }, { L("YETKILI_ODEME_PLANLARI"), QVariantList { 12, 15 } } });
        Static::ayarlarJsonSistem().insert(L("SECILEN_BELGE_ISLEMI_PARAMETRELERI"), kodListesi({ 7 }));
        // a line as the line add writes it, so the re-pricing adds over it
        const qint64 pk = BelgeGirisOrtami::satirYaz(
            { { L("PRICE"), 10.0 }, { L("SITEID"), 0 }, { L("VARIANTREF"), -1 }, { L("VATINC"), 0 } });
        auto s = durum(2);
        // Put in after initState, so the list holds exactly these four. Plans 11 and 16 lie
        // outside the user's rights.
        for (int ref : { 11, 12, 15, 16 })
            s->sabitler.odemePlanlari << QVariantMap { { L("LOGICALREF"), ref },
                { L("DEFINITION_"), L("P%1").arg(ref) } };
        // Building the drawer is what narrows the list, and it does so in the state itself: the
        // check below reads s->sabitler, not a widget.
        FaturaFisBaslikCekmecesi c(s.get());
        QList<qint64> kalan;
        for (const QVariant &p : std::as_const(s->sabitler.odemePlanlari))
            kalan << p.toMap().value(L("LOGICALREF")).toLongLong();
        QCOMPARE(kalan, (QList<qint64> { 12, 15 }));

        // the plan's own price row and the general one
        for (const auto &[plan, fiyat] : { std::pair { 0, 20.0 }, std::pair { 12, 30.0 } })
            BaseRepository(L("M_ITEM_PRICE_LIST"))
                .insertOrUpdate(
                    { { L("CARDREF"), 7 }, { L("PTYPE"), 2 }, { L("ACTIVE"), 0 },
                        { L("BEGDATE"), L("2000-01-01T00:00:00.000") }, { L("ENDDATE"), L("2100-01-01T00:00:00.000") },
                        { L("PRIORITY"), 1 }, { L("UOMREF"), 1 }, { L("UNITCONVERT"), 0 }, { L("PAYPLANREF"), plan },
                        { L("PRICE"), fiyat }, { L("CURRENCY"), 160 }, { L("INCVAT"), 0 } },
                    true);
        // Set before the call because the question comes up while it runs.
        m_betik->onay(false);
        bekle(s->odemePlaniDegistir(15));
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: ") + Static::getLangData(L("uyari")) });
        // Answering no refuses only the re-pricing: the new plan 15 is taken all the same, and the
        // stored line keeps its price of 10.
        QCOMPARE(s->cariKarti.tamsayi(L("PAYMENTREF")).value_or(0), qint64(15));
        QCOMPARE(BelgeGirisOrtami::satirlar(L("PK_ID=%1").arg(pk)).value(0).value(L("PRICE")).toDouble(), 10.0);

        // yes: every line is priced again for the new plan and listed again
        m_betik->onay(true);
        bekle(s->odemePlaniDegistir(12));
        const auto l = BelgeGirisOrtami::satirlar();
        // Still one row: the re-pricing writes over the line and does not add another.
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value(L("PRICE")).toDouble(), 30.0);
        // The list in memory must show the new price as well as the store.
        QCOMPARE(s->satirlar.DETAYLAR.first().ondalik(L("PRICE")).value_or(0), 30.0);
    }

    // An invoice worked by hand, entered, re-priced for a new payment plan and saved. Items
    // at 20 % VAT: Çay in packs of 12 at 5 (new plan 4.5), Kahve at 10 in currency 1 at
    // rate 40 (new plan 9), Şeker at 120 with VAT (new plan 108 with VAT), and one Kahve
    // given free from its line detail. Before: 24 × 5 + 400 + 100 = 620 net, 744 with VAT.
    // After, either way: 108 + 360 + 90 = 558 net, 111.6 VAT, 669.6; the free line stays
    // at 400 with 100 % and stays its own line.
    void elIleHesaplananFatura_data()
    {
        QTest::addColumn<bool>("yuzde");
        QTest::addColumn<QVariantList>("beklenen");
        QTest::addColumn<double>("brut");
        QTest::addColumn<double>("iskonto");
        auto satir = [](qint64 stok, qint64 site, double miktar, double fiyat, double birim, qint64 doviz, double kur,
                         double iskonto1) {
            // PRICE is in local currency and without VAT, PRPRICE in the currency of the price
            // row: Kahve at 9 and rate 40 gives 360. SITEID keeps the free line (1) apart from the
            // paid line of the same item (0).
            return QVariant(QVariantMap { { L("STOCKREF"), stok }, { L("SITEID"), site }, { L("AMOUNT"), miktar },
                { L("PRICE"), fiyat }, { L("TPRICE"), fiyat }, { L("PRPRICE"), birim }, { L("PRCURR"), doviz },
                { L("TRRATE"), kur }, { L("VATINC"), 0 }, { L("VAT"), 20.0 }, { L("DISCOUNT1"), iskonto1 } });
        };
        const qint64 tl = 160;
        // Kahve is 9 × 40 = 360. Şeker is 108 with 20 % VAT, so 108 / 1.2 = 90 is stored. The paid
        // lines carry no discount.
        QTest::newRow("the plan's prices become the prices")
            << false
            << QVariantList { satir(7, 0, 24, 4.5, 4.5, tl, 1, 0), satir(8, 0, 1, 360, 9, 1, 40, 0),
                   satir(8, 1, 1, 400, 10, 1, 40, 100), satir(9, 0, 1, 90, 90, tl, 1, 0) }
            // 108 + 360 + 400 + 90; the free line's 400 is the only discount
            << 958.0 << 400.0;
        // The old prices stay and the difference becomes a rate: 4.5 for 5, 9 for 10 and 108 for
        // 120 are each 10 % off. The net is 1020 − 462 = 558, the same as 958 − 400 in the row
        // above.
        QTest::newRow("the plan's prices become discounts")
            << true
            << QVariantList { satir(7, 0, 24, 5, 5, tl, 1, 10), satir(8, 0, 1, 400, 10, 1, 40, 10),
                   satir(8, 1, 1, 400, 10, 1, 40, 100), satir(9, 0, 1, 100, 100, tl, 1, 10) }
            // 120 + 400 + 400 + 100; 12 + 40 + 400 + 10 off
            << 1020.0 << 462.0;
    }
    void elIleHesaplananFatura()
    {
        QFETCH(bool, yuzde);
        QFETCH(QVariantList, beklenen);
        QFETCH(double, brut);
        QFETCH(double, iskonto);
        // Decides which of the two rows applies; set before the page is built.
        Static::ayarlarJsonSistem().insert(L("FIYAT_INDIRIMI_YUZDE_OLARAK_YANSIT"), yuzde);
        BelgeGirisOrtami::sql("insert into M_ITEMS (LOGICALREF, CODE, NAME, KALAN, CIKIS) values (9,'S1','Şeker',10,10)");
        BelgeGirisOrtami::sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values "
                              "(91,9,1,1,1)");
        BelgeGirisOrtami::sql("update M_ITEMS set VAT=20");
        // Makes the pack of item 7 hold 12, so two packs come to 24.
        BelgeGirisOrtami::sql("update M_ITEMS set GIRIS=12 where LOGICALREF=7");
        // Has to follow the direct changes to the item tables and precede the urun calls, so that
        // the items are read with the new VAT and pack size.
        BllViewStokKarti().createStokKartiView(false);
        // the customer's own plan (11) has no rows of its own: the general ones price the entry
        fiyatYaz(7, 0, 5, 160, 0);
        fiyatYaz(7, 12, 4.5, 160, 0);
        fiyatYaz(8, 0, 10, 1, 0);
        fiyatYaz(8, 12, 9, 1, 0);
        fiyatYaz(9, 0, 120, 160, 1);
        fiyatYaz(9, 12, 108, 160, 1);

        // Owns the state that s refers to and kapandi watches. Both are declared after it and so
        // are gone before it is destroyed.
        const auto p = std::make_unique<FaturaFisIslemleriPage>(
            BelgeGirisOrtami::cari(), 2, std::nullopt, 1, std::nullopt);
        p->resize(480, 800);
        p->show();
        FaturaFisIslemleriPageState &s = p->state();
        QSignalSpy kapandi(&s, &FaturaFisIslemleriPageState::kapat);
        SatirEkleSecenekleri paket;
        // Counted in packs: 2 × 12 gives the 24 of the expected line.
        paket.miktar = 2;
        bekle(s.siparisDetayEkle(BelgeGirisOrtami::urun(7), paket));
        bekle(s.siparisDetayEkle(BelgeGirisOrtami::urun(8)));
        bekle(s.siparisDetayEkle(BelgeGirisOrtami::urun(9)));
        QCOMPARE(s.satirlar.DETAYLAR.size(), 3);
        // A copy, not a reference, because adding the free line changes the list it comes from.
        M_ORDER_LINE kahve;
        for (const M_ORDER_LINE &l : std::as_const(s.satirlar.DETAYLAR))
            if (l.tamsayi(L("STOCKREF")) == 8)
                kahve = l;
        // Stands in for the user in the line detail: builds the real page from the passed
        // arguments, adds the free item and queues the result. The opener takes the answer after
        // this hook, so satirDetayAc receives it from this same opening.
        m_acilinca = [this](const QString &sinif, const QVariantMap &a) {
            if (sinif == L("FaturaFisKalemDetayPage")) {
                std::unique_ptr<QWidget> w(SayfaKayitlari::yap(sinif, a));
                auto *d = qobject_cast<FaturaFisKalemDetayPage *>(w.get());
                QVERIFY(d);
                m_cevaplar[sinif] << QVariant(d->state().promosyonEkle());
            }
        };
        bekle(s.satirDetayAc(kahve));
        QCOMPARE(s.satirlar.DETAYLAR.size(), 4);
        // There are four lines now, yet the total is the one of three: the free line cancels
        // itself with its 100 % discount.
        QCOMPARE(s.satirlar.GENEL_TOPLAM, 744.0);

        m_betik->onay(true);
        bekle(s.odemePlaniDegistir(12));
        QCOMPARE(s.satirlar.DETAYLAR.size(), 4);
        QCOMPARE(s.satirlar.GENEL_TOPLAM, 669.6);
        // the stored lines against the table; the save then gives them the document's own
        // currency and rate, the rest stays
        auto karsilastir = [&beklenen](const QList<QVariantMap> &l, const QStringList &haric) {
            // A failing check leaves only this lambda, not the test function around it.
            QCOMPARE(l.size(), beklenen.size());
            for (const QVariant &v : std::as_const(beklenen)) {
                const QVariantMap e = v.toMap();
                QVariantMap kayitli;
                // The item number alone would not do, since item 8 has both a paid and a free
                // line.
                for (const QVariantMap &m : l)
                    if (m.value(L("STOCKREF")).toLongLong() == e.value(L("STOCKREF")).toLongLong()
                        && m.value(L("SITEID")).toLongLong() == e.value(L("SITEID")).toLongLong())
                        kayitli = m;
                QVERIFY2(!kayitli.isEmpty(), qPrintable(L("no line of %1").arg(e.value(L("STOCKREF")).toString())));
                // The 1 is added on both sides because qFuzzyCompare compares relatively and is of
                // no use against zero, and several expected discounts are 0. Columns named in
                // haric are passed over.
                for (auto it = e.cbegin(); it != e.cend(); ++it)
                    QVERIFY2(haric.contains(it.key())
                            || qFuzzyCompare(1 + kayitli.value(it.key()).toDouble(), 1 + it.value().toDouble()),
                        qPrintable(L("%1/%2 %3: %4, by hand %5")
                                .arg(e.value(L("STOCKREF")).toString(), e.value(L("SITEID")).toString(), it.key(),
                                    kayitli.value(it.key()).toString(), it.value().toString())));
            }
        };
        karsilastir(BelgeGirisOrtami::satirlar(), {});
        // Needed because the checks above return only from the lambda. Without this the test would
        // go on to save lines already known to be wrong.
        if (QTest::currentTestFailed())
            return;

        // Replaces the hook for the line detail. The second click on the confirm button must not
        // lead to a second document, which the counts of close signals and headers below check.
        m_acilinca = [](const QString &sinif, const QVariantMap &a) {
            if (sinif != L("FaturaFisBaslikCekmecesi"))
                return;
            std::unique_ptr<QWidget> c(SayfaKayitlari::yap(sinif, a));
            auto *cekmece = qobject_cast<FaturaFisBaslikCekmecesi *>(c.get());
            QVERIFY(cekmece);
            cekmece->onayButonu()->click();
            cekmece->onayButonu()->click();
        };
        bekle(s.kaydet());
        // Waited for, since the closing may come after kaydet has returned.
        QTRY_COMPARE(kapandi.size(), 1);
        const QList<QVariantMap> basliklar = BaseRepository(L("M_ORDER_FICHE")).getAll();
        QCOMPARE(basliklar.size(), 1);
        const QVariantMap &b = basliklar.first();
        QCOMPARE(b.value(L("PAYDEFREF")).toLongLong(), qint64(12));
        // Gross and discount depend on how the plan's prices were applied; the net, VAT and total
        // below must be the same in both rows.
        QCOMPARE(b.value(L("GROSSTOTAL")).toDouble(), brut);
        QCOMPARE(b.value(L("TOTALDISCOUNTS")).toDouble(), iskonto);
        QCOMPARE(b.value(L("TOTALDISCOUNTED")).toDouble(), 558.0);
        QCOMPARE(b.value(L("TOTALVAT")).toDouble(), 111.6);
        QCOMPARE(b.value(L("NETTOTAL")).toDouble(), 669.6);
        // The customer starts with a balance of 50, and the invoice adds its total with VAT.
        QCOMPARE(FaturaFisIslemleriPageState::bakiye(M_CLCARD::fromJson(BelgeGirisOrtami::kayitliCari())), 50 + 669.6);
        // Searches by the new header's key, so the lines must also have been moved to it. The rate
        // is left out of the comparison because the save rewrites it.
        karsilastir(BelgeGirisOrtami::satirlar(L("ORDFICHEREF=%1").arg(b.value(L("PK_ID")).toLongLong())),
            { L("TRRATE") });
    }

    // The print for the customer raises the printed prices by the profit rates; the lines
    // the screen holds keep their own, so a later edit stores no profit.
    void teklifYazdirma_data()
    {
        QTest::addColumn<int>("secim");
        QTest::addColumn<double>("basilan");
        QTest::addColumn<int>("teklifTur");
        // With the 25 % that the test sets, the price of 100 is printed as 125.
        QTest::newRow("for the customer") << 2 << 125.0 << 1;
        QTest::newRow("for myself") << 1 << 100.0 << 0;
    }
    void teklifYazdirma()
    {
        QFETCH(int, secim);
        QFETCH(double, basilan);
        QFETCH(int, teklifTur);
        // Stored before the state is built, so that initState loads it.
        BelgeGirisOrtami::satirYaz({ { L("PRICE"), 100.0 } });
        auto s = durum(4);
        s->karOraniHepsine(25);
        QList<YazdirSecenekleri> baskilar;
        // Takes the place of the printing and keeps what would have been printed.
        s->yazdirici = [&baskilar](qint64, YazdirSecenekleri y) { baskilar << y; };
        m_betik->radyo(secim);
        bekle(s->teklifYazdir());
        QCOMPARE(baskilar.size(), 1);
        // The fallback of -1 matches neither row, so a print without an offer type fails.
        QCOMPARE(baskilar.first().teklifTur.value_or(-1), teklifTur);
        QCOMPARE(baskilar.first().fisDetaylari.value_or(QList<QVariantMap>()).value(0).value(L("PRICE")).toDouble(),
            basilan);
        // The rise may exist only in the printed copy. Both the line in memory here and the stored
        // row below must still say 100.
        QCOMPARE(s->satirlar.DETAYLAR.first().ondalik(L("PRICE")).value_or(0), 100.0);
        QCOMPARE(BelgeGirisOrtami::satirlar().first().value(L("PRICE")).toDouble(), 100.0);
    }

    void dovizBasligi_data()
    {
        QTest::addColumn<double>("kur");
        QTest::addColumn<QString>("baslik");
        // A rate of 1 shows neither symbol nor rate. The space at the end belongs to the caption
        // and is compared too.
        QTest::newRow("local rate") << 1.0 << L("Döviz cinsi ");
        QTest::newRow("foreign rate") << 40.0 << L("Döviz cinsi ($ 40)");
    }
    void dovizBasligi()
    {
        QFETCH(double, kur);
        QFETCH(QString, baslik);
        Static::ayarlarJsonSistem().insert(L("SECILEN_BELGE_ISLEMI_PARAMETRELERI"), kodListesi({ 4 }));
        auto s = durum(3);
        // Set after initState, so that loading cannot replace it, and before the drawer is built,
        // whose labels are read right after.
        s->secilenDoviz = { { L("DovizTipi"), 1 }, { L("EfektifSatis"), kur }, { L("DovizSimge"), L("$") } };
        s->dovizListesi = { s->secilenDoviz, QVariantMap { { L("DovizTipi"), 20 }, { L("EfektifSatis"), 45.0 } } };
        FaturaFisBaslikCekmecesi c(s.get());
        QWidget *b = c.findChild<QWidget *>(L("doviz"));
        QVERIFY(b);
        QStringList metinler;
        // Collects the text of every label in the section, so the check does not depend on their
        // order and a failure can list them all.
        for (QLabel *l : b->findChildren<QLabel *>())
            metinler << l->text();
        QVERIFY2(metinler.contains(baslik), qPrintable(metinler.join(L("|"))));
        // a choice takes the listed row; an unknown one changes nothing
        s->dovizSec(20);
        QCOMPARE(s->secilenDoviz.value(L("DovizTipi")).toLongLong(), qint64(20));
        // 999 is not in dovizListesi, so the earlier choice of 20 has to remain.
        s->dovizSec(999);
        QCOMPARE(s->secilenDoviz.value(L("DovizTipi")).toLongLong(), qint64(20));
    }

    // The entry page leaves by the keys as by its arrow, wherever the focus stands in the
    // window: in its search field, or outside the pages, as after the customer list's
    // action sheet that opened it closed.
    void tuslaGeriDonulur_data()
    {
        // Key and modifier travel as plain numbers and are cast back when the key is sent.
        QTest::addColumn<int>("tus");
        QTest::addColumn<int>("degistirici");
        QTest::addColumn<bool>("aramada");
        QTest::newRow("Escape in the search field") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
        QTest::newRow("Alt+Left in the search field") << int(Qt::Key_Left) << int(Qt::AltModifier) << true;
        QTest::newRow("Escape, focus outside the pages") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
        QTest::newRow("Alt+Left, focus outside the pages") << int(Qt::Key_Left) << int(Qt::AltModifier) << false;
    }
    void tuslaGeriDonulur()
    {
        QFETCH(int, tus);
        QFETCH(int, degistirici);
        QFETCH(bool, aramada);
        QMainWindow pencere;
        auto *yigin = new QStackedWidget;
        pencere.setCentralWidget(yigin);
        // Sits in the menu area of the window, outside the page stack, so a key pressed here does
        // not pass through the entry page on its way up.
        auto *disarida = new QLineEdit;
        pencere.setMenuWidget(disarida);
        KwNavigator nav(yigin);
        // The page to return to; with it the depth is 2 while the entry page is open and 1 after
        // going back.
        auto altGorev = nav.push(new QLabel(L("alt")), L("/alt"));
        auto *p = new FaturaFisIslemleriPage(BelgeGirisOrtami::cari(), 2, std::nullopt, 1, std::nullopt);
        auto gorev = nav.push(p, L("/FaturaFisIslemleriPage"));
        pencere.resize(480, 800);
        pencere.show();
        // A widget has the focus only in an active window, so the window has to be shown and
        // activated before the focus is set.
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        pencere.activateWindow();
        QLineEdit *odak = aramada ? p->findChild<KwSearchBar *>(L("aramaAlani"))->alan() : disarida;
        odak->setFocus();
        QTRY_VERIFY(odak->hasFocus());
        // Sent to whichever widget has the focus, as the window system would do, and not to the
        // page itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tus), Qt::KeyboardModifiers(degistirici));
        QTRY_COMPARE(nav.derinlik(), 1);
        // The task of the push is finished only once the page has left, so whoever opened it can
        // go on.
        QVERIFY(gorev.isReady());
    }

    // A sales invoice from search to push: the confirm saves one header, re-points the
    // lines, moves the balance and closes the page; the next push carries it once.
    void aramadanGonderime()
    {
        auto *p = new FaturaFisIslemleriPage(BelgeGirisOrtami::cari(), 2, std::nullopt, 1, std::nullopt);
        p->resize(480, 800);
        p->show();
        FaturaFisIslemleriPageState &s = p->state();
        QSignalSpy kapandi(&s, &FaturaFisIslemleriPageState::kapat);
        bekle(s.stokAra(L("C1")));
        // Each search has to leave exactly one more stored line. The wait is there because the
        // line may still be on its way when stokAra returns.
        QTRY_COMPARE(BelgeGirisOrtami::satirlar().size(), 1);
        bekle(s.stokAra(L("K1")));
        QTRY_COMPARE(BelgeGirisOrtami::satirlar().size(), 2);
        QTRY_COMPARE(s.satirlar.DETAYLAR.size(), 2);
        // Fixes the figures regardless of any price list: two lines at 10 without VAT make 20. The
        // change bypasses the state, so detayListele has to read the lines again.
        BelgeGirisOrtami::sql("update M_ORDER_LINE set PRICE=10, VAT=0");
        bekle(s.detayListele());
        QCOMPARE(s.satirlar.GENEL_TOPLAM, 20.0);
        // Taken before the save, so the later check measures the increase and not a fixed balance.
        const double bakiyeOnce
            = FaturaFisIslemleriPageState::bakiye(M_CLCARD::fromJson(BelgeGirisOrtami::kayitliCari()));

        // the drawer as the save action opens it; "onayla" twice
        m_acilinca = [](const QString &sinif, const QVariantMap &a) {
            if (sinif != L("FaturaFisBaslikCekmecesi"))
                return;
            std::unique_ptr<QWidget> c(SayfaKayitlari::yap(sinif, a));
            auto *cekmece = qobject_cast<FaturaFisBaslikCekmecesi *>(c.get());
            QVERIFY(cekmece);
            cekmece->onayButonu()->click();
            cekmece->onayButonu()->click();
        };
        bekle(s.kaydet());
        // Counts openings of the drawer by the save, apart from the two clicks made inside it.
        QCOMPARE(m_acilan.count(L("FaturaFisBaslikCekmecesi")), 1);
        QTRY_COMPARE(kapandi.size(), 1);
        const QList<QVariantMap> basliklar = BaseRepository(L("M_ORDER_FICHE")).getAll();
        QCOMPARE(basliklar.size(), 1);
        // Whoever opened the page learns from the signal which document was saved; its key must be
        // that of the stored header.
        QCOMPARE(kapandi.first().first().toMap(),
            (QVariantMap { { L("islem"), 1 }, { L("PK_ID"), basliklar.first().value(L("PK_ID")).toLongLong() } }));
        const qint64 pk = basliklar.first().value(L("PK_ID")).toLongLong();
        // The new header is marked as not yet sent, and the push below has it still to carry.
        QCOMPARE(basliklar.first().value(L("IS_SYNC")).toLongLong(), qint64(0));
        QCOMPARE(basliklar.first().value(L("NETTOTAL")).toDouble(), 20.0);
        QCOMPARE(BelgeGirisOrtami::satirlar(L("ORDFICHEREF=%1").arg(pk)).size(), 2);
        // Lines without a header stand under -1. One left there would not belong to the saved
        // document.
        QVERIFY(BelgeGirisOrtami::satirlar(L("ORDFICHEREF=-1")).isEmpty());
        QCOMPARE(FaturaFisIslemleriPageState::bakiye(M_CLCARD::fromJson(BelgeGirisOrtami::kayitliCari())),
            bakiyeOnce + 20.0);

        const QString yol = L("/api/Belge/SiparisKaydet");
        // Names the header as added, so the first push succeeds and the second has no reason to
        // send it again.
        m_o->servis->sonucVer(yol, gonderimCevabi({ pk }));
        bekle(BllSiparisBaslik().siparisGonder());
        bekle(BllSiparisBaslik().siparisGonder());
        int tasiyan = 0;
        // Looks through the requests of both pushes and counts how often this header appears,
        // because a second request alone would not be wrong, only a second copy of the document.
        for (const FakeService::Istek &i : m_o->servis->isteklerYolu(yol)) {
            // The documents travel as JSON text in a form field and have to be parsed before they
            // can be searched.
            const QVariantList belgeler = KavJson::parse(i.form.value(L("eklenecek_siparisler")).toUtf8()).toList();
            for (const QVariant &b : belgeler)
                if (b.toMap().value(L("ORDER_FICHE")).toMap().value(L("PK_ID")).toLongLong() == pk) {
                    ++tasiyan;
                    QCOMPARE(b.toMap().value(L("ORDER_DETAILS")).toList().size(), 2);
                }
        }
        QCOMPARE(tasiyan, 1);
        // Deleted only here because s refers into the page up to this point.
        delete p;
    }
};

// Registers the class with the test runner. The moc include after it is required because a class
// with Q_OBJECT is defined in this source file and not in a header.
KAV_TEST(BaslikCekmecesiTest)
#include "tst_BaslikCekmecesiTest.moc"
