/*
 * Checks one production run from the form to the request and on to what follows it. A test builds
 * a recipe, fills the state's form through durum and calls uret, which validates, may open the
 * recipe editor, sends the slip and then alerts, closes or opens the warehouse transfer. Pages
 * opened on the way are recorded by the environment and can be played by a driver, and dialogs are
 * answered by KwBetik. The last tests build the real page and check its toggles, captions and
 * quantity field.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSayiAlani.h"
#include "KwTestYardimcisi.h"
#include "UretimTestOrtami.h"
#include "recete_yonetim/UretimReceteYonetimPageState.h"
#include "uretim_parametre/UretimParametrePage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>

// One production run: its kinds, the quantity in batches, the manual lines, the checks and
// the shipping of what was made.
class UretimParametreTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<UretimTestOrtami> m_o;

    // The main product is LINETYPE 4 and comes first, so the input line is at index 1 in the tests
    // that read LINES. An invalid amount leaves the main line out, which moves the input to index
    // 0.
    static QVariantMap recete(QVariant anaMiktar = 2)
    {
        QVariantList l;
        if (anaMiktar.isValid())
            l << QVariantMap { { "LINETYPE", 4 }, { "ITEMREF", 5 }, { "AMOUNT", anaMiktar }, { "ITEM_CODE", "MSA" } };
        l << QVariantMap { { "LINETYPE", 0 }, { "ITEMREF", 9 }, { "AMOUNT", 2 } };
        return receteYap(42, l);
    }
    // The form is filled after initState, so the test's quantity and kind have the last word over
    // anything set up there. Fields a test needs beyond these are inserted on the returned state
    // before uret is called.
    static std::unique_ptr<UretimParametrePageState> durum(const QVariantMap &r, double miktar, qint64 tur = 1)
    {
        auto s = std::make_unique<UretimParametrePageState>(r);
        s->initState();
        s->form.insert("MIKTAR", miktar);
        s->form.insert("URETIM_TURU", tur);
        return s;
    }
    QList<FakeService::Istek> uretimler() const { return m_o->istekler("/Belge/UretimFisiOlustur"); }
    // The editor as the manual run opens it: the real rules, closed with its check mark.
    void editorSurucusu()
    {
        // The key is the class name of the page being opened. The editor state lives inside the
        // coroutine until kaydet has finished, and a save that yields nothing is passed back as an
        // empty QVariant.
        m_o->suruculer.insert("UretimReceteYonetimPage", [](const QVariantMap &a) -> QCoro::Task<QVariant> {
            UretimReceteYonetimPageState e(UretimReceteYonetimArgumanlari::haritadan(a));
            e.initState();
            const std::optional<QVariant> r = co_await e.kaydet();
            co_return r.value_or(QVariant());
        });
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<UretimTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    // Without the right, the kinds 2 and 4 disappear. These are the manual ones that open the
    // recipe editor, as the tests below show; 1 and 3 send the recipe as it is.
    void turler_data()
    {
        QTest::addColumn<int>("hak");
        QTest::addColumn<QList<qint64>>("idler");
        QTest::newRow("without") << 0 << QList<qint64> { 1, 3 };
        QTest::newRow("with") << 1 << QList<qint64> { 1, 2, 3, 4 };
    }
    void turler()
    {
        QFETCH(int, hak);
        UretimTestOrtami::yetki({ { "RECETE_GOREBILSIN", hak } });
        UretimParametrePageState s(recete());
        QList<qint64> idler;
        for (const QVariant &v : s.turler)
            idler << v.toMap().value("ID").toLongLong();
        QTEST(idler, "idler");
    }

    // Product-based counting needs a main amount above 0 other than 1; shipping needs a main line.
    void secenekler_data()
    {
        QTest::addColumn<QVariant>("anaMiktar");
        QTest::addColumn<bool>("birim");
        QTest::addColumn<bool>("sevk");
        QTest::newRow("four") << QVariant(4) << true << true;
        QTest::newRow("one") << QVariant(1) << false << true;
        QTest::newRow("zero") << QVariant(0) << false << true;
        QTest::newRow("no main line") << QVariant() << false << false;
    }
    void secenekler()
    {
        QFETCH(QVariant, anaMiktar);
        // The transfer permission is granted in every row, so whether shipping is offered depends
        // on the main line alone.
        UretimTestOrtami::yetki({}, { { "DEPO_TRANSFERI", 1 } });
        auto s = durum(recete(anaMiktar), 10);
        QTEST(s->birimSecimiGoster(), "birim");
        QTEST(s->sevkGoster(), "sevk");
        // The flag is set even where the choice is not offered. The multiplier must ignore it
        // there, or a main amount of 0 would be used as a divisor.
        s->urunBazli = true;
        QFETCH(bool, birim);
        // Counting by product, 10 pieces from a recipe that makes 4 are 10 / 4 = 2.5 batches;
        // otherwise the quantity already is the number of batches.
        QCOMPARE(s->carpan(), birim ? 2.5 : 10.0);
    }

    void urunBazliMiktar()
    {
        KwBetik betik;
        betik.onay(true);
        auto s = durum(recete(4), 10);
        s->urunBazli = true;
        QSignalSpy kapat(s.get(), &UretimParametrePageState::kapat);
        bekle(s->uret());
        // The request carries batches, not pieces, written with a decimal comma and eight
        // decimals.
        QCOMPARE(uretimler().last().form.value("miktar"), QString("2,50000000"));
        QCOMPARE(uretimler().last().form.value("master_ref"), QString("42"));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Bilgi" });
        QCOMPARE(kapat.size(), 1);
    }

    // Kind 3 takes a product apart: the request is marked with tersIslem 1, carries no manual
    // lines and opens no editor.
    void takimBoz()
    {
        KwBetik betik;
        betik.onay(true);
        auto s = durum(recete(), 3, 3);
        s->form.insert("HAMMADDE_DEPOSU", 7);
        s->form.insert("URETIMDEN_GIRIS_DEPOSU", 8);
        bekle(s->uret());
        const auto i = uretimler().last();
        QCOMPARE(i.form.value("tersIslem"), QString("1"));
        QVERIFY(!i.form.contains("manuel_uretim_detaylari"));
        // The source warehouse still comes from the raw material field and the target from the
        // entry field; the form values are not swapped for the reversed run.
        QCOMPARE(i.form.value("kaynakDepo"), QString("7"));
        QCOMPARE(i.form.value("hedefDepo"), QString("8"));
        QVERIFY(m_o->acilanlar.isEmpty());
    }

    // The manual disassembly sends the edited lines for the whole run as one batch.
    void manuelTakimBoz()
    {
        KwBetik betik;
        betik.onay(true);
        editorSurucusu();
        auto s = durum(recete(), 3, 4);
        bekle(s->uret());
        QCOMPARE(m_o->acilanSiniflar(), QStringList { "UretimReceteYonetimPage" });
        const QVariantMap a = m_o->acilanlar.first().second;
        QCOMPARE(a.value("kaydetmedenDondur").toBool(), true);
        // The editor gets the run's quantity, so it is the editor that scales the lines.
        QCOMPARE(a.value("miktar").toDouble(), 3.0);
        const auto i = uretimler().last();
        QCOMPARE(i.form.value("tersIslem"), QString("1"));
        // The lines already hold amounts for the whole run: 2 * 3 = 6 for the input. The quantity
        // therefore goes out as 1; sending 3 as well would count the run twice.
        QCOMPARE(i.form.value("miktar"), QString("1,00000000"));
        const QVariantList l = KavJson::parse(i.form.value("manuel_uretim_detaylari").toUtf8()).toList();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(1).toMap().value("AMOUNT").toDouble(), 6.0);
    }

    // A refused manual run tried again scales the recipe's lines once, not twice.
    void reddedilenManuelTekrar()
    {
        KwBetik betik;
        betik.onay(true).onay(true);
        editorSurucusu();
        // Result code 2 makes the service refuse the slip. The state must stay open and usable,
        // because the same object is run again below.
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Belge/UretimFisiOlustur"), 2);
        auto s = durum(recete(), 3, 2);
        QSignalSpy kapat(s.get(), &UretimParametrePageState::kapat);
        bekle(s->uret());
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QCOMPARE(kapat.size(), 0);
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Belge/UretimFisiOlustur"), 1);
        bekle(s->uret());
        QCOMPARE(uretimler().size(), 2);
        for (const auto &i : uretimler()) {
            const QVariantList l = KavJson::parse(i.form.value("manuel_uretim_detaylari").toUtf8()).toList();
            // Both attempts must send 2 * 3 = 6. Had the first attempt written its scaled lines
            // back into the recipe, the second would send 6 * 3 = 18.
            QCOMPARE(l.at(1).toMap().value("AMOUNT").toDouble(), 6.0);
            QCOMPARE(i.form.value("tersIslem"), QString("0"));
        }
        // The state's own recipe still holds the unscaled amount, which is what makes repeating
        // the run possible.
        QCOMPARE(s->recete.value("LINES").toList().at(1).toMap().value("AMOUNT").toInt(), 2);
        QCOMPARE(kapat.size(), 1);
    }

    // The editor left by its back button: nothing is sent and this page closes too.
    void editorGeri()
    {
        // No driver is registered for the editor in this test, so opening it brings back no edited
        // recipe.
        auto s = durum(recete(), 3, 2);
        QSignalSpy kapat(s.get(), &UretimParametrePageState::kapat);
        bekle(s->uret());
        QVERIFY(uretimler().isEmpty());
        QCOMPARE(kapat.size(), 1);
    }

    void sifirMiktar()
    {
        KwBetik betik;
        betik.onay(true);
        auto s = durum(recete(), 0);
        bekle(s->uret());
        // The alert is polled for, so it may also appear shortly after uret has returned.
        QTRY_COMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QVERIFY(uretimler().isEmpty());
    }

    void zorunluFisNo()
    {
        // The setting makes the slip number mandatory. It has to be in place before uret is
        // called, as the check belongs to the run.
        Static::ayarlarJsonSistem().insert("ZORUNLU_FIS_NUMARASI", true);
        auto s = durum(recete(), 1);
        bekle(s->uret());
        QVERIFY(uretimler().isEmpty());
        QCOMPARE(gorunenSnack(), QString("Uyarı|Fiş / Belge Numarası girilmeniz zorunlu kılınmıştır."));
        // The refusal above is a snack that needs no answer; dialogs are scripted from here on for
        // the successful run.
        KwBetik betik;
        betik.onay(true);
        s->form.insert("BELGE_NO", "F-9");
        bekle(s->uret());
        QCOMPARE(uretimler().last().form.value("belge_no"), QString("F-9"));
    }

    void uretVeSevket_data()
    {
        QTest::addColumn<qint64>("depo");
        QTest::newRow("chosen") << qint64(6);
        // With -1 no target warehouse was chosen; the value is handed to the transfer page
        // unchanged and does not stop the shipping.
        QTest::newRow("none") << qint64(-1);
    }
    void uretVeSevket()
    {
        QFETCH(qint64, depo);
        UretimTestOrtami::yetki({}, { { "DEPO_TRANSFERI", 1 } });
        KwBetik betik;
        betik.onay(true);
        auto s = durum(recete(2), 3);
        s->form.insert("URET_SEVKET", true);
        s->form.insert("DEPO", depo);
        s->form.insert("URETIMDEN_GIRIS_DEPOSU", 4);
        s->form.insert("BELGE_NO", "F-3");
        QSignalSpy kapat(s.get(), &UretimParametrePageState::kapat);
        bekle(s->uret());
        QCOMPARE(kapat.size(), 1);
        QCOMPARE(m_o->acilanSiniflar(), QStringList { "DepoTransferiPage" });
        const QVariantMap a = m_o->acilanlar.first().second;
        const QVariantList l = a.value("satirlar").toList();
        // What is shipped is the product made, so the input line is left out. Its amount is the
        // recipe's 2 per batch times 3 batches, which is 6.
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().toMap().value("ITEM_CODE").toString(), QString("MSA"));
        QCOMPARE(l.first().toMap().value("AMOUNT").toDouble(), 6.0);
        // The goods were entered into warehouse 4 by the run, so the transfer has to start from
        // there.
        QCOMPARE(a.value("kaynakDepo").toLongLong(), 4);
        QCOMPARE(a.value("hedefDepo").toLongLong(), depo);
        QCOMPARE(a.value("fisNo").toString(), QString("F-3"));
    }

    // Closed while the run is on its way: no alert and no transfer afterwards.
    void kapatilanSayfa()
    {
        UretimTestOrtami::yetki({}, { { "DEPO_TRANSFERI", 1 } });
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 200;
        KwBetik betik;
        auto s = durum(recete(), 3);
        s->form.insert("URET_SEVKET", true);
        // The run is not awaited, so the reset on the next line frees the state in the middle of
        // it. Shipping is switched on to prove that the late answer does not open a transfer.
        s->uret();
        s.reset();
        QTRY_COMPARE(uretimler().size(), 1);
        QTest::qWait(400); // the slow answer reaches the freed state
        QCOMPARE(uretimler().size(), 1);
        QVERIFY(betik.sorulanlar.isEmpty());
        QVERIFY(m_o->acilanlar.isEmpty());
    }

    // The page builds its controls from the state: toggles only where they count.
    void sayfa()
    {
        UretimParametrePage p(recete(4));
        QCoreApplication::processEvents();
        QVERIFY(p.findChild<QWidget *>("urunBazli"));
        // The shipping toggle is missing because this test grants no transfer permission, although
        // the recipe has a main line.
        QVERIFY(!p.findChild<QWidget *>("uretVeSevket"));
        UretimParametrePage bir(recete(1));
        QVERIFY(!bir.findChild<QWidget *>("urunBazli"));
    }

    // The recipe/product choice reads in the chosen language.
    void birimSecimiDili()
    {
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        UretimParametrePage p(recete(4));
        const QString receteMetni = p.findChild<QPushButton *>("receteBazli")->text();
        const QString urun = p.findChild<QPushButton *>("urunBazli")->text();
        // Turkish is restored before the comparisons: a failing QCOMPARE returns at once and would
        // leave later tests running in English.
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        QCOMPARE(receteMetni, QString("By recipe"));
        QCOMPARE(urun, QString("By product"));
    }

    // In English every field of the produce dialog says what it holds, above its value.
    void alanBasliklari_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("quantity") << "MIKTAR"
                                  << "Quantity";
        QTest::newRow("slip number") << "BELGE_NO"
                                     << "Slip No";
        QTest::newRow("kind") << "uretimTuru"
                              << "Production Kind";
        QTest::newRow("entry warehouse") << "uretimdenGirisDeposu"
                                         << "Production Entry Warehouse";
        QTest::newRow("raw material warehouse") << "hammaddeDeposu"
                                                << "Raw Material Warehouse";
    }
    void alanBasliklari()
    {
        QFETCH(QString, alan);
        QFETCH(QString, baslik);
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        // The guard restores Turkish on every way out, including the early return of a failed
        // check.
        const auto geri = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        UretimParametrePage p(recete(4));
        p.state()->form.insert("BELGE_NO", "UR-0001");
        p.state()->form.insert("MIKTAR", 3);
        // The form was changed directly, which the page cannot notice; the signal makes it redraw.
        // The quantity field is then polled before the captions are read.
        Q_EMIT p.state()->degisti();
        QTRY_COMPARE(p.findChild<KwSayiAlani *>("MIKTAR")->satir()->text(), QString("3"));
        QWidget *w = p.findChild<QWidget *>(alan);
        QVERIFY(w);
        const QStringList yazilar = KwTest::metinler(w);
        QVERIFY2(yazilar.contains(baslik), qPrintable(yazilar.join('|')));
    }

    // The quantity is shown in full after a redraw (not cut to one decimal) and the field
    // refuses junk, 0 and a minus, keeping the last good quantity.
    void miktarAlani_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("miktar");
        QTest::newRow("junk") << "abc" << 2.125;
        QTest::newRow("zero") << "0" << 2.125;
        // the minus never gets in: only the digit does
        QTest::newRow("minus") << "-3" << 3.0;
        QTest::newRow("junk after a number") << "4a" << 4.0;
        QTest::newRow("grouped") << "1.500,25" << 1500.25;
    }
    void miktarAlani()
    {
        QFETCH(QString, yazilan);
        QFETCH(double, miktar);
        UretimParametrePage p(recete(4));
        p.state()->form.insert("MIKTAR", 2.125);
        Q_EMIT p.state()->degisti();
        QTRY_COMPARE(p.findChild<KwSayiAlani *>("MIKTAR")->satir()->text(), QString("2,125"));
        QLineEdit *alan = p.findChild<KwSayiAlani *>("MIKTAR")->satir();
        alan->selectAll();
        // Clearing the field must not change the stored quantity; the junk and zero rows still
        // expect 2.125 after this deletion.
        QTest::keyClick(alan, Qt::Key_Delete);
        QTest::keyClicks(alan, yazilan);
        QCOMPARE(p.state()->form.value("MIKTAR").toDouble(), miktar);
    }
};

KAV_TEST(UretimParametreTest)
#include "tst_UretimParametreTest.moc"
