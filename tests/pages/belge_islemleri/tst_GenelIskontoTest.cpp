/*
 * Tests the document-wide discount from both ends: applying it to stored lines through
 * FaturaFisIslemleriPageState, and typing it into GenelIskontoModalPage. The state tests write
 * lines first, load them with initState(), apply a map of values with genelIndirimUygula() and
 * compare the stored rows, the total or both. The dialog tests work on the same kind of map,
 * degerler, which the fields fill in. KwBetik answers and records the alerts, so a refusal can be
 * checked without anyone at the screen.
 */
#include "BelgeGirisOrtami.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSayiAlani.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"
#include "fatura_fis_islemleri/GenelIskontoModalPage.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

// One discount for the whole document: an amount spread on top of the lines' own first
// discount, or up to six rates; free and campaign lines keep theirs.
class GenelIskontoTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;

private Q_SLOTS:
    void init() { m_o = std::make_unique<BelgeGirisOrtami>(); }
    // The setting that globTrans() switches on lives in static storage, outside the environment
    // object. Removing it here works even when that test fails halfway, so it cannot leak into the
    // next one.
    void cleanup()
    {
        Static::ayarlarJsonSistem().remove(L("GENEL_ISKONTO_SATIR_BAZLI_YANSIT"));
        m_o.reset();
    }

    void uygula_data()
    {
        QTest::addColumn<double>("d1");
        QTest::addColumn<QVariantMap>("degerler");
        QTest::addColumn<QList<double>>("beklenen"); // DISCOUNT1..6 of the sold line
        QTest::addColumn<double>("genelToplam");
        // The amount becomes a share of the gross: 50 of 1000 is 5 points on DISCOUNT1, leaving
        // 950. In the next row 90 of 1000 is 9 points on top of 10, so 19 and a total of 810.
        const QVariantMap tutar50 { { L("tutarsalIndirim"), true }, { L("indirimDegeri"), 50.0 } };
        QTest::newRow("amount 50 on 1000") << 0.0 << tutar50 << QList<double> { 5, 2, 0, 0, 0, 0 } << 950.0;
        QTest::newRow("amount on top of a discount")
            << 10.0 << QVariantMap { { L("tutarsalIndirim"), true }, { L("indirimDegeri"), 90.0 } }
            << QList<double> { 19, 2, 0, 0, 0, 0 } << 810.0;
        QTest::newRow("amount 0 changes nothing")
            << 10.0 << QVariantMap { { L("tutarsalIndirim"), true }, { L("indirimDegeri"), 0.0 } }
            << QList<double> { 10, 2, 0, 0, 0, 0 } << 900.0;
        // Rates replace instead of adding up: 10 overwrites the 3, and 5 overwrites the 2 that
        // uygula() puts in DISCOUNT2. The amount rows keep that 2.
        QTest::newRow("rates 10 and 5") << 3.0 << QVariantMap { { L("indirimDegeri"), 10.0 }, { L("indirim2"), 5.0 } }
                                        << QList<double> { 10, 5, 0, 0, 0, 0 } << 900.0;
    }
    void uygula()
    {
        QFETCH(double, d1);
        QFETCH(QVariantMap, degerler);
        QFETCH(QList<double>, beklenen);
        QFETCH(double, genelToplam);
        // one sold line of 1000 gross (its second discount only on the row: counted in
        // through the first) and one free line
        const qint64 satis
            = BelgeGirisOrtami::satirYaz({ { L("PRICE"), 1000.0 }, { L("VAT"), 0.0 }, { L("DISCOUNT1"), d1 } });
        // At 100 percent discount this line adds nothing to the total, so genelToplam comes from
        // the sold line alone, and any change to it would show in the checks below.
        const qint64 bedava = BelgeGirisOrtami::satirYaz({ { L("STOCKREF"), 8 }, { L("PRICE"), 5.0 }, { L("VAT"), 0.0 },
            { L("DISCOUNT1"), 100.0 }, { L("SITEID"), 1 } });
        auto s
            = std::make_unique<FaturaFisIslemleriPageState>(BelgeGirisOrtami::cari(), 2, std::nullopt, 1, std::nullopt);
        bekle(s->initState());
        // DISCOUNT2 is written after listing so the totals stay those of DISCOUNT1 alone
        BelgeGirisOrtami::sql("update M_ORDER_LINE set DISCOUNT2=2 where PK_ID=?", { satis });
        bekle(s->genelIndirimUygula(degerler));
        const QVariantMap r = BelgeGirisOrtami::satirlar(L("PK_ID=%1").arg(satis)).value(0);
        // qFuzzyCompare is relative and hardly usable against 0, which most of these columns are
        // expected to hold, so both sides are moved up by 1.
        for (int i = 0; i < 6; ++i)
            QVERIFY2(qFuzzyCompare(1 + r.value(L("DISCOUNT%1").arg(i + 1)).toDouble(), 1 + beklenen.at(i)),
                qPrintable(L("DISCOUNT%1 = ").arg(i + 1) + r.value(L("DISCOUNT%1").arg(i + 1)).toString()));
        // GLOBTRANS may be set only on a line the discount has changed. The amount of 0 is the one
        // row with the same first rate and no second rate, so there it must stay null.
        const bool degisti = beklenen.first() != d1 || degerler.contains(L("indirim2"));
        QCOMPARE(r.value(L("GLOBTRANS")).isNull(), !degisti);
        const QVariantMap b = BelgeGirisOrtami::satirlar(L("PK_ID=%1").arg(bedava)).value(0);
        QCOMPARE(b.value(L("DISCOUNT1")).toDouble(), 100.0);
        QVERIFY(b.value(L("GLOBTRANS")).isNull());
        // Clears the second discount before listing again, so that the total reflects DISCOUNT1
        // alone: for the rates 10 and 5 that is 1000 less 10 percent, 900.
        BelgeGirisOrtami::sql("update M_ORDER_LINE set DISCOUNT2=0");
        bekle(s->detayListele());
        QVERIFY2(qFuzzyCompare(s->satirlar.GENEL_TOPLAM, genelToplam),
            qPrintable(QString::number(s->satirlar.GENEL_TOPLAM)));
    }

    // Beyond the whole, or a write that fails halfway: nothing changes and the user hears
    // why; the document's total never goes below zero.
    void reddedilir_data()
    {
        QTest::addColumn<QVariantMap>("degerler");
        QTest::addColumn<bool>("yazimHatasi");
        // The two lines in reddedilir() come to 950 + 1000 = 1950, so 2500 would push the document
        // below zero.
        QTest::newRow("amount above the total")
            << QVariantMap { { L("tutarsalIndirim"), true }, { L("indirimDegeri"), 2500.0 } } << false;
        QTest::newRow("rate above 100") << QVariantMap { { L("indirimDegeri"), 150.0 } } << false;
        QTest::newRow("second rate above 100")
            << QVariantMap { { L("indirimDegeri"), 10.0 }, { L("indirim2"), 101.0 } } << false;
        QTest::newRow("negative amount")
            << QVariantMap { { L("tutarsalIndirim"), true }, { L("indirimDegeri"), -100.0 } } << false;
        QTest::newRow("negative rate") << QVariantMap { { L("indirimDegeri"), -10.0 } } << false;
        QTest::newRow("second rate negative")
            << QVariantMap { { L("indirimDegeri"), 10.0 }, { L("indirim2"), -5.0 } } << false;
        QTest::newRow("second line cannot be written") << QVariantMap { { L("indirimDegeri"), 10.0 } } << true;
    }
    void reddedilir()
    {
        QFETCH(QVariantMap, degerler);
        QFETCH(bool, yazimHatasi);
        BelgeGirisOrtami::satirYaz({ { L("PRICE"), 1000.0 }, { L("VAT"), 0.0 }, { L("DISCOUNT1"), 5.0 } });
        const qint64 ikinci
            = BelgeGirisOrtami::satirYaz({ { L("STOCKREF"), 8 }, { L("PRICE"), 1000.0 }, { L("VAT"), 0.0 } });
        // Made after both lines are stored, since it blocks inserts and needs the second line's
        // key. It refuses that one line only, so a change already made to the first has to be
        // undone as well.
        if (yazimHatasi)
            BelgeGirisOrtami::sql(qPrintable(L("create trigger yazilamaz before insert on M_ORDER_LINE when new.PK_ID=%1 "
                                               "begin select raise(abort, 'disk dolu'); end")
                                                 .arg(ikinci)));
        // A snapshot of whole rows: the comparison at the end also catches a changed column that
        // has nothing to do with discounts.
        const auto once = BelgeGirisOrtami::satirlar();
        auto s
            = std::make_unique<FaturaFisIslemleriPageState>(BelgeGirisOrtami::cari(), 2, std::nullopt, 1, std::nullopt);
        bekle(s->initState());
        const double toplam = s->satirlar.GENEL_TOPLAM;
        KwBetik betik;
        betik.onay(true);
        bekle(s->genelIndirimUygula(degerler));
        // The list must hold exactly this entry, so a second alert or a different title fails too.
        QCOMPARE(betik.sorulanlar, QStringList { L("showAlert: ") + Static::getLangData(L("Hata")) });
        QCOMPARE(BelgeGirisOrtami::satirlar(), once);
        // The total in memory has to stay as well; the screen would otherwise show a discount the
        // database does not have.
        QCOMPARE(s->satirlar.GENEL_TOPLAM, toplam);
    }

    // An amount with only free lines to take it is said, and nothing is written.
    void tutarBedavaSatirlaraGitmez()
    {
        // The only line is free and has price 0, so there is no gross of which 50 could be a
        // share.
        BelgeGirisOrtami::satirYaz({ { L("PRICE"), 0.0 }, { L("SITEID"), 1 }, { L("DISCOUNT1"), 100.0 } });
        const auto once = BelgeGirisOrtami::satirlar();
        auto s
            = std::make_unique<FaturaFisIslemleriPageState>(BelgeGirisOrtami::cari(), 2, std::nullopt, 1, std::nullopt);
        bekle(s->initState());
        KwBetik betik;
        betik.onay(true);
        bekle(s->genelIndirimUygula({ { L("tutarsalIndirim"), true }, { L("indirimDegeri"), 50.0 } }));
        QCOMPARE(betik.sorulanlar, QStringList { L("showAlert: ") + Static::getLangData(L("Hata")) });
        QCOMPARE(BelgeGirisOrtami::satirlar(), once);
    }

    // A negative document, a return included, is not saved.
    void eksiToplamKaydedilmez()
    {
        // A discount of 200 percent on 100 gives a total of -100, which is below zero without any
        // document-wide discount.
        BelgeGirisOrtami::satirYaz({ { L("PRICE"), 100.0 }, { L("VAT"), 0.0 }, { L("DISCOUNT1"), 200.0 } });
        auto s
            = std::make_unique<FaturaFisIslemleriPageState>(BelgeGirisOrtami::cari(), 2, std::nullopt, 1, std::nullopt);
        bekle(s->initState());
        QVERIFY(s->satirlar.GENEL_TOPLAM < 0);
        QVERIFY(!s->iskontoKontrol());
        // Marking the document as a return must not lift the refusal, even though the same state
        // has just been checked without the mark.
        s->belgeSecenekleri.insert(L("IADE"), true);
        QVERIFY(!s->iskontoKontrol());
    }

    void globTrans()
    {
        // With this setting on, GLOBTRANS must read as 0 after a rate is applied to the line.
        Static::ayarlarJsonSistem().insert(L("GENEL_ISKONTO_SATIR_BAZLI_YANSIT"), true);
        const qint64 pk = BelgeGirisOrtami::satirYaz({ { L("PRICE"), 100.0 } });
        auto s
            = std::make_unique<FaturaFisIslemleriPageState>(BelgeGirisOrtami::cari(), 2, std::nullopt, 1, std::nullopt);
        bekle(s->initState());
        bekle(s->genelIndirimUygula({ { L("indirimDegeri"), 10.0 } }));
        QCOMPARE(
            BelgeGirisOrtami::satirlar(L("PK_ID=%1").arg(pk)).value(0).value(L("GLOBTRANS")).toLongLong(), qint64(0));
    }

    // The fields follow the mode and the rights; a typed comma is a decimal point.
    void pencere()
    {
        // A second rate that may be changed gets a field, and one that may not gets none at all,
        // not a disabled one.
        GenelIskontoModalPage p({ { L("ISKONTO2_DEGISTIR"), true }, { L("ISKONTO3_DEGISTIR"), false } });
        QVERIFY(p.findChild<QLineEdit *>(L("indirim2")));
        QVERIFY(!p.findChild<QLineEdit *>(L("indirim3")));
        QLineEdit *e = p.findChild<QLineEdit *>(L("indirimDegeri"));
        // Selecting first makes the typed text replace what the field shows instead of being added
        // to it.
        e->selectAll();
        QTest::keyClicks(e, L("12,5"));
        QCOMPARE(p.degerler.value(L("indirimDegeri")).toDouble(), 12.5);
        p.degerler.insert(L("tutarsalIndirim"), true);
        // Changing degerler does not redraw anything here; ciz() does. The short wait afterwards
        // lets the event loop finish what the redraw left to it before fields are looked up.
        p.ciz();
        QTest::qWait(0);
        QVERIFY(p.findChildren<QLineEdit *>(L("indirim2")).isEmpty()
            || p.findChildren<QLineEdit *>(L("indirim2")).first()->parent() == nullptr);
    }

    // What the dialog hands back is what its fields show: a rate is 0 to 100, an amount any
    // sum above 0; junk, a sign or an emptied field keeps the last good value.
    void alanlar_data()
    {
        QTest::addColumn<bool>("tutarsal");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("beklenen");
        QTest::addColumn<bool>("reddedildi");
        // Each field starts at 7 and is emptied before typing. Emptying on the way to a new value
        // is therefore no refusal, as this row shows, while an empty field at confirmation is, and
        // brings back the 7.
        QTest::newRow("rate as shown") << false << L("indirimDegeri") << L("12,5") << 12.5 << false;
        QTest::newRow("rate emptied") << false << L("indirimDegeri") << QString() << 7.0 << true;
        // Keys are judged one at a time: 1 and 15 are fine, the 0 that would make 150 is refused,
        // and 15 remains. In the same way "-5" loses its sign and "12a" its letter.
        QTest::newRow("rate over 100") << false << L("indirimDegeri") << L("150") << 15.0 << true;
        QTest::newRow("rate below 0") << false << L("indirim2") << L("-5") << 5.0 << true;
        QTest::newRow("rate with letters") << false << L("indirim2") << L("12a") << 12.0 << true;
        // The point groups thousands and the comma marks decimals, giving 1500.5. The limit of 100
        // does not apply to amounts.
        QTest::newRow("amount over 100") << true << L("indirimDegeri") << L("1.500,50") << 1500.5 << false;
        QTest::newRow("amount emptied") << true << L("indirimDegeri") << QString() << 7.0 << true;
    }
    void alanlar()
    {
        QFETCH(bool, tutarsal);
        QFETCH(QString, alan);
        QFETCH(QString, metin);
        QFETCH(double, beklenen);
        QFETCH(bool, reddedildi);
        GenelIskontoModalPage p({ { L("ISKONTO2_DEGISTIR"), true } });
        // Mode and starting value go in before ciz(), so the redrawn field opens with 7 as its
        // last good value.
        p.degerler.insert(L("tutarsalIndirim"), tutarsal);
        p.degerler.insert(alan, 7.0);
        p.ciz();
        QTest::qWait(0);
        // The window has to be shown and active: the search below relies on isVisible(), and a
        // field in an inactive window does not really receive focus.
        p.show();
        p.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        QLineEdit *e = nullptr;
        // After the redraw a field of the same name may still exist from before, so the visible
        // one is picked instead of the first one found.
        for (QLineEdit *l : p.findChildren<QLineEdit *>(alan))
            if (l->isVisible())
                e = l;
        QVERIFY(e);
        // The line edit sits inside the KwSayiAlani that sends the signal, hence the parent. The
        // spy is set up before the first key so that no refusal is missed.
        QSignalSpy red(qobject_cast<KwSayiAlani *>(e->parentWidget()), &KwSayiAlani::reddedildi);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, metin);
        p.onayla();
        QCOMPARE(p.degerler.value(alan).toDouble(), beklenen);
        QCOMPARE(!red.isEmpty(), reddedildi);
        // Reads the remaining text back as a number, so that the field and the returned value
        // agree; an emptied field must show its 7 again.
        QCOMPARE(KwSayiAlani::oku(e->text(), {}), std::optional<double>(beklenen));
    }
};

KAV_TEST(GenelIskontoTest)
#include "tst_GenelIskontoTest.moc"
