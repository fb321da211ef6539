/*
 * Exercises one page that serves two bank reports, chosen by the kind given to its constructor: 1
 * is the status report, and the other kinds tested give movements. The fake service has a standing
 * answer for both paths, so a page loads rows as soon as it opens. Filters changed in the drawer,
 * such as bank and dates, only touch the page's state, and the tests count requests to show that
 * nothing runs until the report is asked for. Dialogs are answered in advance by a `KwBetik`.
 */
#include "BankaRaporlari.h"
#include "BaseRepository.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAppBar.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "KwDateTime.h"
#include "KwListTileSecim.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "RaporCercevesi.h"
#include "RaporTestOrtami.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

const QString durumYolu = QStringLiteral("/api/Raporlar/BankaDurumRaporu");
const QString hareketYolu = QStringLiteral("/api/Raporlar/BankaHareketRaporu");

// Same pattern as the date fields of the form, down to the millisecond, so both can be compared as
// text.
QString servisMetni(const QDateTime &t)
{
    return t.toString("yyyy-MM-dd HH:mm:ss.zzz");
}

// The bank dialog draws on this local table and not on the service, so call this before opening
// the dialog when a choice should succeed.
void bankalariEkle()
{
    BaseRepository("M_BANK").bulkInsert({ QVariantMap { { "LOGICALREF", 4 }, { "DEFINITION_", "Ziraat Merkez" } },
        QVariantMap { { "LOGICALREF", 9 }, { "DEFINITION_", "Vakıf Şube" } } });
}

// Pairs each header with its field in column order, as in "Banka|BANKA", so a swapped, missing or
// wrongly bound column fails the comparison.
QStringList basliklar(KwAdvancedTable *t)
{
    QStringList l;
    for (const KwCellPtr &c : t->state().columns)
        l << c->header + "|" + c->dataField;
    return l;
}

} // namespace

class BankaRaporlariTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        m_o->servis->sonucVer(durumYolu, 1, QVariantList { QVariantMap { { "BANKA", "Ziraat" }, { "BAKIYE", 10 } } });
        m_o->servis->sonucVer(hareketYolu, 1,
            QVariantList { QVariantMap { { "CODE", "B1" } }, QVariantMap { { "CODE", "B2" } } });
    }
    void cleanup() { m_o.reset(); }

    // An empty column list means that the columns are not compared; the row for kind 7 uses it
    // because only its path, title and drawer matter.
    void turunSutunlariVeYolu_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QStringList>("sutunlar");
        QTest::addColumn<bool>("cekmece");
        QTest::newRow("status") << 1 << durumYolu << "Banka Durum Raporu"
                                << QStringList { "Banka|BANKA", "Banka Şube|DEFINITION_", "Kur Kodu|CURCODE",
                                       "Bakiye|BAKIYE" }
                                << false;
        QTest::newRow("movements") << 2 << hareketYolu << "Banka Hareket Raporu"
                                   << QStringList { "Tarih|DATE_", "Kodu|CODE", "Banka|DEFINITION_", "İşlem No|TRANNO",
                                          "Tür|ISLEM_TURU", "Açıklama|LINEEXP", "Borç(TL)|BORC_TL",
                                          "Alacak(TL)|ALACAK_TL", "Borç(USD)|BORC_USD", "Alacak(USD)|ALACAK_USD",
                                          "Borç(EUR)|BORC_EUR", "Alacak(EUR)|ALACAK_EUR", "Durum|DURUM" }
                                   << true;
        QTest::newRow("any other kind is movements") << 7 << hareketYolu << "Banka Hareket Raporu"
                                                     << QStringList {} << true;
    }
    void turunSutunlariVeYolu()
    {
        QFETCH(int, tur);
        QFETCH(QString, yol);
        QFETCH(QStringList, sutunlar);
        // Taken before the page exists, so it is a lower limit for the end date that the page
        // reads from the clock.
        const QDateTime once = QDateTime::currentDateTime();
        BankaRaporlari sayfa(tur);
        QTRY_COMPARE(m_o->istekler(yol).size(), 1);
        // The request is counted before its answer is shown, so the rows need a wait of their own.
        QTRY_VERIFY(!sayfa.tablo()->dataSource().isEmpty());
        QTEST(sayfa.findChild<QLabel *>("baslik")->text(), "baslik");
        if (!sutunlar.isEmpty())
            QCOMPARE(basliklar(sayfa.tablo()), sutunlar);
        // Only the movements report has a filter button, since the status report has no drawer.
        QTEST(sayfa.cerceve()->filtreButonu() != nullptr, "cekmece");
        // From 1 January of this year, midnight, to the opening moment; no bank.
        const auto form = m_o->istekler(yol).first().form;
        QCOMPARE(form.value("tarih1"), servisMetni(QDateTime(QDate(once.date().year(), 1, 1), QTime(0, 0))));
        const QDateTime bitis = QDateTime::fromString(form.value("tarih2"), "yyyy-MM-dd HH:mm:ss.zzz");
        // The exact moment can't be known, so the end date has to fall between the time noted
        // before opening, less a millisecond, and now.
        QVERIFY(bitis >= once.addMSecs(-1) && bitis <= QDateTime::currentDateTime());
        QCOMPARE(form.value("bankaID"), QString("-1"));
        QCOMPARE(form.value("aranan"), QString(""));
    }

    void aramaMetniKalirVeTekrarGider()
    {
        BankaRaporlari sayfa(1);
        QTRY_COMPARE(m_o->istekler(durumYolu).size(), 1);
        sayfa.arama()->alan()->setText("ziraat");
        // Setting the text sends nothing by itself; the Return key starts the second request.
        QTest::keyClick(sayfa.arama()->alan(), Qt::Key_Return);
        QTRY_COMPARE(m_o->istekler(durumYolu).size(), 2);
        QCOMPARE(m_o->istekler(durumYolu).at(1).form.value("aranan"), QString("ziraat"));
        QCOMPARE(sayfa.arama()->alan()->text(), QString("ziraat"));
        // Runs the report without touching the box. The third request must still carry "ziraat",
        // so the text is kept as a filter and not spent by one search.
        bekle(sayfa.getBankaRaporu());
        QCOMPARE(m_o->istekler(durumYolu).at(2).form.value("aranan"), QString("ziraat"));
    }

    // Title bar, then the search bar, then the grid, from the top.
    void aramaCubuguBaslikAltinda()
    {
        BankaRaporlari sayfa(1);
        sayfa.resize(900, 600);
        sayfa.show();
        // Widget positions are only settled once the window has been laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        auto *baslik = sayfa.findChild<KwAppBar *>();
        auto *arama = sayfa.findChild<KwSearchBar *>("raporArama");
        auto *tablo = sayfa.findChild<KwAdvancedTable *>("raporTablosu");
        QVERIFY(baslik && arama && tablo);
        // The widgets may sit in different parents, so both positions are mapped to the page
        // before they are compared.
        QVERIFY2(arama->mapTo(&sayfa, QPoint()).y() >= baslik->mapTo(&sayfa, QPoint()).y() + baslik->height(),
            "the search bar sits above the title bar");
        QVERIFY(tablo->mapTo(&sayfa, QPoint()).y() >= arama->mapTo(&sayfa, QPoint()).y() + arama->height());
    }

    // The chosen bank goes with the drawer's run; dismissing the dialog clears it.
    void bankaSecimi()
    {
        bankalariEkle();
        BankaRaporlari sayfa(2);
        // Lets the opening request through first, so that the counts below start from a known 1.
        QTRY_COMPARE(m_o->istekler(hareketYolu).size(), 1);
        KwBetik betik;
        // Queues the answer for the next radio dialog by bank reference: 9 is "Vakıf Şube" in the
        // local table.
        betik.radyo(9);
        bekle(sayfa.bankaSecModal());
        QCOMPARE(betik.sorulanlar, QStringList { "showRadioAlert: Banka" });
        QVERIFY(sayfa.state().seciliBanka);
        QCOMPARE(sayfa.state().seciliBanka->value("DEFINITION_").toString(), QString("Vakıf Şube"));
        // Choosing alone does not run the report.
        QTest::qWait(50);
        QCOMPARE(m_o->istekler(hareketYolu).size(), 1);
        // The tile is polled for, because it may be put in place a little after the state changes.
        QTRY_VERIFY(sayfa.findChild<KwListTileSecim *>("bankaSecimi"));
        QVERIFY(metinlerVar(&sayfa, "Vakıf Şube"));

        sayfa.cerceve()->cerceve()->cekmeceyiAc(true);
        sayfa.cerceve()->cerceve()->cekmece()->findChild<QToolButton *>("filtreTamam")->click();
        QTRY_COMPARE(m_o->istekler(hareketYolu).size(), 2);
        QCOMPARE(m_o->istekler(hareketYolu).at(1).form.value("bankaID"), QString("9"));
        // A run that succeeds closes the drawer.
        QVERIFY(!sayfa.cerceve()->cerceve()->cekmeceAcik());

        // -1 plays the part of a dismissed dialog. The earlier choice of 9 is dropped, and the
        // next request goes back to "-1", meaning no bank.
        betik.radyo(-1);
        bekle(sayfa.bankaSecModal());
        QVERIFY(!sayfa.state().seciliBanka);
        bekle(sayfa.getBankaRaporu());
        QCOMPARE(m_o->istekler(hareketYolu).at(2).form.value("bankaID"), QString("-1"));
    }

    void silButonuSecimiKaldirir()
    {
        bankalariEkle();
        BankaRaporlari sayfa(2);
        KwBetik betik;
        betik.radyo(4);
        bekle(sayfa.bankaSecModal());
        QVERIFY(sayfa.state().seciliBanka);
        QToolButton *sil = nullptr;
        // The tile is looked up again on each poll, because the one with a delete button may only
        // appear after the choice has been drawn.
        QTRY_VERIFY((sil = sayfa.findChild<KwListTileSecim *>("bankaSecimi")->silButonu()));
        sil->click();
        QVERIFY(!sayfa.state().seciliBanka);
        // Waits until a single tile is left, so the lookup below can't pick up one that is on its
        // way out.
        QTRY_COMPARE(sayfa.findChildren<KwListTileSecim *>("bankaSecimi").size(), 1);
        // With no bank chosen the tile stays but has no delete button.
        QVERIFY(!sayfa.findChild<KwListTileSecim *>("bankaSecimi")->silButonu());
    }

    // The bank table is left empty here. The dialog is still asked once, and the scripted 5
    // matches no bank, so nothing gets selected.
    void yerelBankaYoksaBosDiyalog()
    {
        BankaRaporlari sayfa(2);
        KwBetik betik;
        betik.radyo(5);
        bekle(sayfa.bankaSecModal());
        QCOMPARE(betik.sorulanlar.size(), 1);
        QVERIFY(!sayfa.state().seciliBanka);
    }

    // A date that reads is taken at midnight; one that does not keeps the date before it.
    void cekmeceTarihleri()
    {
        BankaRaporlari sayfa(2);
        QTRY_COMPARE(m_o->istekler(hareketYolu).size(), 1);
        // Kept for comparison, because the bad end date below must leave exactly this value in
        // place.
        const QDateTime eskiBitis = sayfa.state().tarih2;
        auto *bas = sayfa.findChild<KwDateTime *>("baslangicTarihi");
        auto *bit = sayfa.findChild<KwDateTime *>("bitisTarihi");
        QVERIFY(bas && bit);
        bas->setValue(QString("05.02.2024"));
        // February has no 31st, so this text can't be read as a date.
        bit->setValue(QString("31.02.2024"));
        QCOMPARE(sayfa.state().tarih1, QDateTime(QDate(2024, 2, 5), QTime(0, 0)));
        QCOMPARE(sayfa.state().tarih2, eskiBitis);
        // A changed date alone runs nothing.
        QTest::qWait(50);
        QCOMPARE(m_o->istekler(hareketYolu).size(), 1);
        bekle(sayfa.getBankaRaporu());
        QCOMPARE(m_o->istekler(hareketYolu).at(1).form.value("tarih1"), QString("2024-02-05 00:00:00.000"));
    }

    // A failed answer has no rows to offer, and the two from the first load must remain instead of
    // the table being emptied.
    void basarisizCagriSatirlariKorur()
    {
        BankaRaporlari sayfa(2);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 2);
        m_o->servis->sonucVer(hareketYolu, 99, QVariant(), "hata");
        bekle(sayfa.getBankaRaporu());
        QCOMPARE(sayfa.tablo()->dataSource().size(), 2);
    }

    void beklerkenKapanir()
    {
        // Replaces the quick answer from `init` before the page is built, so its first request is
        // the slow one.
        m_o->servis->isleyici(hareketYolu, [](const FakeService::Istek &) {
            FakeService::Cevap c = FakeService::sonuc(IslemSonucu { });
            c.gecikmeMs = 300;
            return c;
        });
        auto *sayfa = new BankaRaporlari(2);
        QTRY_COMPARE(m_o->istekler(hareketYolu).size(), 1);
        delete sayfa;
        // Twice the 300 ms delay, so the answer arrives well after the page is deleted.
        QTest::qWait(600);
    }

private:
    // Looks for an exact match among all labels below the widget, at any depth.
    static bool metinlerVar(QWidget *w, const QString &metin)
    {
        for (auto *l : w->findChildren<QLabel *>())
            if (l->text() == metin)
                return true;
        return false;
    }
};

KAV_TEST(BankaRaporlariTest)
#include "tst_BankaRaporlariTest.moc"
