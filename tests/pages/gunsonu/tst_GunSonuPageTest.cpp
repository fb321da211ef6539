/*
 * Drives the GunSonu page as a user would and checks what it draws: charts per currency, axis
 * range and number format, the table views, the load failure notice, the date buttons and the
 * drawer. The page fetches by itself once created, so the service's answer has to be scripted
 * before the constructor runs; init provides a default one. Fetching and drawing go on in the
 * event loop, which is why most checks first poll with QTRY until the state or a widget has caught
 * up. Widgets are found by object name, so those names are part of what the tests hold fixed. The
 * number of recorded requests tells whether an action fetched again or merely redrew.
 */
#include "FakeService.h"
#include "GunSonuPage.h"
#include "GunSonuPageState.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>

namespace {

const QString gunSonu = QStringLiteral("/api/Raporlar/GunSonu");

// One report row as the service sends it. The kind code is the same for all rows, as these tests
// tell kinds apart by name and currency only.
QVariantMap satir(const QString &islem, const QString &cari, const QVariant &tutar, const QVariant &doviz)
{
    return { { "ISLEM_ADI", islem }, { "CL_DEFINITION", cari }, { "AMOUNT", tutar }, { "TRCURR", doviz },
        { "TRCODE", 8 } };
}

} // namespace

class GunSonuPageTest : public QObject
{
    Q_OBJECT
private:
    // A new environment and service per test keep the request counts exact: the first fetch of a
    // page is always request number one.
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        KavLocalStorage().storagePersonelEkle({ { "ID", 7 }, { "AUTH_ID", 3 }, { "SLSMAN_REF", 70 } });
        // The default report gives three totals in this order: sales in currency 0 of 100 + 12.50
        // = 112.50, sales in currency 1 of 50, and collections of 20. Several tests wait for that
        // count of three as the sign that the first fetch is done.
        m_servis->sonucVer(gunSonu, 1,
            QVariantList { satir("Satış", "Ali", 100, 0), satir("Satış", "Ali", "12,50", 0), satir("Satış", "Ali", 50, 1),
                satir("Tahsilat", "Veli", 20, 0) });
    }
    // The opener is emptied because tests set it to functions that refer to their own local
    // variables.
    void cleanup()
    {
        SayfaKayitlari::acici() = {};
        m_servis.reset();
        m_ortam.reset();
    }

    // One chart per currency, each a series of horizontal bars named "Toplam" with one bar
    // per kind, named with its symbol, on a scale of its own: 100 + 12.50 TL of sales and 20 TL
    // collected on the lira chart, the 50 USD of sales on the dollar chart (never one bar of
    // 162.50, never dollars measured on the lira scale); the switches redraw without a request.
    void grafikVeGorunumler()
    {
        const QVariantList eski = Static::dovizListesi();
        Static::dovizListesi() = { QVariantMap { { "DovizTipi", 0 }, { "DovizSimge", "₺" } },
            QVariantMap { { "DovizTipi", 1 }, { "DovizSimge", "$" } } };
        // Puts the currency list back when the test function is left, also by a failed check. It
        // is declared before the page, so the page is destroyed first and never sees the list
        // change.
        struct Geri
        {
            QVariantList l;
            ~Geri() { Static::dovizListesi() = l; }
        } geri { eski };
        GunSonuPage p;
        p.resize(600, 900);
        // Polls twice, first for the data and then for the charts, since drawing may follow the
        // data later. Three totals in two currencies make two charts.
        QTRY_COMPARE(p.state()->turToplamlari.size(), 3);
        QTRY_COMPARE(p.findChildren<QChartView *>("turToplamlariGrafigi").size(), 2);
        struct Beklenen
        {
            QStringList kategoriler;
            QList<double> degerler;
            double enCok;
        };
        // Expected charts in the order in which the currencies first appear in the rows: the lira
        // chart with two bars, then the dollar chart with one. The scale ends exactly at the
        // largest total of its own chart.
        const QList<Beklenen> grafikler { { { "Satış (₺)", "Tahsilat (₺)" }, { 112.5, 20.0 }, 112.5 },
            { { "Satış ($)" }, { 50.0 }, 50.0 } };
        // The charts share one object name, so they are matched with the expected ones by position
        // alone.
        const QList<QChartView *> gorunenler = p.findChildren<QChartView *>("turToplamlariGrafigi");
        for (int g = 0; g < grafikler.size(); ++g) {
            QChartView *grafik = gorunenler.at(g);
            const auto seriler = grafik->chart()->series();
            QCOMPARE(seriler.size(), 1);
            auto *seri = qobject_cast<QHorizontalBarSeries *>(seriler.first());
            QVERIFY(seri);
            QCOMPARE(seri->barSets().size(), 1);
            QBarSet *set = seri->barSets().first();
            QCOMPARE(set->label(), QString("Toplam"));
            QList<double> degerler;
            for (int i = 0; i < set->count(); ++i)
                degerler << set->at(i);
            QCOMPARE(degerler, grafikler.at(g).degerler);
            // The bars lie horizontally, so the categories are on the vertical axis and the
            // amounts on the horizontal one.
            auto *eksen = qobject_cast<QBarCategoryAxis *>(grafik->chart()->axes(Qt::Vertical).first());
            QVERIFY(eksen);
            QCOMPARE(eksen->categories(), grafikler.at(g).kategoriler);
            auto *olcek = qobject_cast<QValueAxis *>(grafik->chart()->axes(Qt::Horizontal).first());
            QVERIFY(olcek);
            QCOMPARE(olcek->max(), grafikler.at(g).enCok);
        }
        // Customer lines follow the order of the rows: Ali's two currencies come first, each with
        // its own symbol, then Veli's collection.
        QStringList tutarlar;
        for (QLabel *l : p.findChildren<QLabel *>("cariSatirTutari"))
            tutarlar << l->text();
        QCOMPARE(tutarlar, (QStringList { "₺ 112,50", "$ 50,00", "₺ 20,00" }));
        QCOMPARE(p.findChildren<QLabel *>("cariSatirTutari").size(), 3);
        QCOMPARE(m_servis->isteklerYolu(gunSonu).size(), 1);
        QCOMPARE(m_servis->isteklerYolu(gunSonu).first().form.value("satisElemanID"), QString("70"));

        // The view is exchanged after the click, so the table is polled for. Its second row is the
        // dollar sales, because the rows keep the order of the totals.
        p.findChild<QToolButton *>("toplamGorunumButonu")->click();
        QTRY_VERIFY(p.findChild<KwAdvancedTable *>("turToplamlariTablosu"));
        QCOMPARE(p.findChild<KwAdvancedTable *>("turToplamlariTablosu")->dataSource().at(1).value("DOVIZ"),
            QVariant("$"));
        p.findChild<QToolButton *>("listeGorunumButonu")->click();
        QTRY_VERIFY(p.findChild<KwAdvancedTable *>("cariToplamlariTablosu"));
        QCOMPARE(p.findChild<KwAdvancedTable *>("cariToplamlariTablosu")->dataSource().size(), 3);
        // An unwanted request would need a moment to reach the service; checking the count at once
        // could pass before it arrived.
        QTest::qWait(50);
        QCOMPARE(m_servis->isteklerYolu(gunSonu).size(), 1);
    }

    // The amount axis reaches the lowest total as well as the highest, so a negative kind's
    // bar shows below zero.
    void eksiToplamCizilir_data()
    {
        // Zero always belongs to the axis. With both signs it runs from -40 to 100. Two negative
        // rows of one kind add up to -10 - 40 = -50 and the top stays at 0; two positive ones give
        // 100 + 20 = 120 and the bottom stays at 0.
        QTest::addColumn<QVariantList>("satirlar");
        QTest::addColumn<double>("enAz");
        QTest::addColumn<double>("enCok");
        QTest::newRow("both signs") << QVariantList { satir("Satış", "Ali", 100, 0), satir("İade", "Veli", -40, 0) }
                                    << -40.0 << 100.0;
        QTest::newRow("only negative") << QVariantList { satir("İade", "Ali", -10, 0), satir("İade", "Veli", -40, 0) }
                                       << -50.0 << 0.0;
        QTest::newRow("only positive") << QVariantList { satir("Satış", "Ali", 100, 0), satir("Satış", "Veli", 20, 0) }
                                       << 0.0 << 120.0;
    }
    void eksiToplamCizilir()
    {
        QFETCH(QVariantList, satirlar);
        // Replaces init's answer before the page exists, since the page sends its first request on
        // its own.
        m_servis->sonucVer(gunSonu, 1, satirlar);
        QFETCH(double, enAz);
        QFETCH(double, enCok);
        GunSonuPage p;
        // Gives the ends of the amount axis, or zeros while there is no chart or no axis yet. That
        // lets the polling below go on instead of stopping at a null pointer.
        const auto aralik = [&p]() -> QPair<double, double> {
            // the newest drawing: an older one may still wait for its deletion
            const QList<QChartView *> l = p.findChildren<QChartView *>("turToplamlariGrafigi");
            if (l.isEmpty())
                return { 0, 0 };
            // Asking for value 0 yields null on an empty list, where taking the first element
            // would not be allowed.
            auto *eksen = qobject_cast<QValueAxis *>(l.last()->chart()->axes(Qt::Horizontal).value(0));
            return eksen ? qMakePair(eksen->min(), eksen->max()) : qMakePair(0.0, 0.0);
        };
        QTRY_VERIFY(!p.state()->turToplamlari.isEmpty());
        QTRY_COMPARE(aralik(), qMakePair(enAz, enCok));
    }

    // The ERP's kinds read in the chosen language on the chart and in the list; a kind the
    // language files do not know stays as the ERP sent it.
    void turAdlariSecilenDilde_data()
    {
        // Only the known kind changes with the language; "Özel Tür 7" is expected unchanged in
        // both rows.
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("fatura");
        QTest::newRow("tr") << "tr" << "Satış Faturası";
        QTest::newRow("en") << "en" << "Sales Invoice";
    }
    void turAdlariSecilenDilde()
    {
        QFETCH(QString, dil);
        QFETCH(QString, fatura);
        QVERIFY(Static::dilDosyasiYukle(dil));
        // The language is shared by all tests and loaded only once for the class, so it is set
        // back on every way out of the function.
        const auto geri = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        m_servis->sonucVer(gunSonu, 1,
            QVariantList { satir("Satış Faturası", "Ali", 100, 0), satir("Özel Tür 7", "Veli", 20, 0) });
        GunSonuPage p;
        p.resize(900, 900);
        QTRY_COMPARE(p.state()->turToplamlari.size(), 2);
        QTRY_VERIFY(p.findChild<QChartView *>("turToplamlariGrafigi"));
        auto *eksen = qobject_cast<QBarCategoryAxis *>(
            p.findChild<QChartView *>("turToplamlariGrafigi")->chart()->axes(Qt::Vertical).first());
        QVERIFY(eksen);
        // Sets are compared here, so the test doesn't depend on the order of the bars.
        QSet<QString> kategoriler;
        // Cuts the currency part off the category: a name such as "Satış ($)" becomes "Satış", and
        // one without such a part stays whole.
        for (const QString &k : eksen->categories())
            kategoriler << k.section(QStringLiteral(" ("), 0, 0);
        QCOMPARE(kategoriler, (QSet<QString> { fatura, "Özel Tür 7" }));
        // the state keeps the ERP's words for the printout
        QSet<QString> adlar;
        for (const auto &r : p.state()->turToplamlari)
            adlar << r.value("NAME").toString();
        QCOMPARE(adlar, (QSet<QString> { "Satış Faturası", "Özel Tür 7" }));
    }

    // The amount axis reads as the amounts listed beside it, in either language.
    void eksenParaBicimi_data()
    {
        // Both languages expect the same text: amounts keep the dot for thousands and the comma
        // for decimals even when the words are English.
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("enBuyuk");
        QTest::newRow("tr") << "tr" << "1.562,75";
        QTest::newRow("en") << "en" << "1.562,75";
    }
    void eksenParaBicimi()
    {
        QFETCH(QString, dil);
        QFETCH(QString, enBuyuk);
        QVERIFY(Static::dilDosyasiYukle(dil));
        // 1562.75 is the larger total and so the upper end of the axis, which makes it one of the
        // labels; the lower end is 0.
        m_servis->sonucVer(gunSonu, 1, QVariantList { satir("Satış", "Ali", 1562.75, 0), satir("Tahsilat", "Veli", 20, 0) });
        GunSonuPage p;
        p.resize(900, 900);
        p.show();
        QTRY_COMPARE(p.state()->turToplamlari.size(), 2);
        QStringList yazilar;
        // Collects the texts in the chart's scene and also leaves them in the outer list, so the
        // checks after the polling look at the last collection without gathering it again.
        const auto eksenYazilari = [&p, &yazilar] {
            yazilar.clear();
            if (auto *grafik = p.findChild<QChartView *>("turToplamlariGrafigi"))
                for (QGraphicsItem *o : grafik->scene()->items()) {
                    // The labels may be either kind of text item. A plain dynamic cast is used
                    // because graphics items in general are not QObjects, so qobject_cast can't be
                    // applied to them.
                    if (auto *t = dynamic_cast<QGraphicsTextItem *>(o))
                        yazilar << t->toPlainText();
                    else if (auto *st = dynamic_cast<QGraphicsSimpleTextItem *>(o))
                        yazilar << st->text();
                }
            return yazilar;
        };
        QTRY_VERIFY(eksenYazilari().contains(enBuyuk));
        QVERIFY(Static::dilDosyasiYukle("tr"));
        // The lower end is checked both ways: the comma form has to be there and the dot form must
        // not be.
        QVERIFY2(yazilar.contains("0,00"), qPrintable(yazilar.join("|")));
        QVERIFY2(!yazilar.contains("0.00"), qPrintable(yazilar.join("|")));
    }

    // A chosen date is that day at 00:00 and fetches again; a dismissed picker changes nothing.
    // A fetch that brings no rows says so once, with the service's text when it sent one, and
    // whether the figures under it are the last fetch's; the next good answer takes it away.
    void getirmeHatasi_data()
    {
        // Code 2 is a refusal. The last row shows that code 1, otherwise a good answer, also
        // counts as a failure when it brings no rows.
        QTest::addColumn<bool>("oncedenVar");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("kalan");
        QTest::newRow("refused, earlier figures kept") << true << 2 << "Rapor kapalı" << "Gösterilen kayıtlar önceki yüklemeden.";
        QTest::newRow("refused at the first fetch") << false << 2 << "Rapor kapalı" << "Hiçbir kayıt yüklenmedi.";
        QTest::newRow("no rows, no text") << false << 1 << "" << "Hiçbir kayıt yüklenmedi.";
    }
    void getirmeHatasi()
    {
        QFETCH(bool, oncedenVar);
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        QFETCH(QString, kalan);
        // For a failure at the very first fetch the bad answer must be in place before the page is
        // created; otherwise init's good rows would arrive first.
        if (!oncedenVar)
            m_servis->sonucVer(gunSonu, kod, QVariant(), mesaj);
        GunSonuPage p;
        QTRY_COMPARE(m_servis->isteklerYolu(gunSonu).size(), 1);
        // Here the page first loads init's rows without a notice, and only then is the answer
        // spoiled and fetched again, so there are earlier figures to keep.
        if (oncedenVar) {
            QTRY_COMPARE(p.state()->turToplamlari.size(), 3);
            QVERIFY(!p.findChild<QWidget *>("yuklemeHatasi"));
            m_servis->sonucVer(gunSonu, kod, QVariant(), mesaj);
            bekle(p.state()->gunSonuGetir());
        }
        QTRY_COMPARE(p.findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        auto *neden = p.findChild<QLabel *>("yuklemeHatasiNedeni");
        // Without a text from the service the page need not create this label, so an absent label
        // is compared as an empty text.
        QCOMPARE(neden ? neden->text() : QString(), mesaj);
        QCOMPARE(p.findChild<QLabel *>("yuklemeHatasiKalan")->text(), kalan);
        m_servis->sonucVer(gunSonu, 1, QVariantList { satir("Satış", "Ali", 100, 0) });
        // The good answer both removes the notice and replaces the three totals, or none, with its
        // single one.
        bekle(p.state()->gunSonuGetir());
        QTRY_VERIFY(!p.findChild<QWidget *>("yuklemeHatasi"));
        QCOMPARE(p.state()->turToplamlari.size(), 1);
    }

    // Each click on a date button asks for a date, and KwBetik supplies the answer, so the answer
    // has to be given before the click.
    void tarihSecimi()
    {
        GunSonuPage p;
        // The page's own first fetch has to be counted before the click; after that, a second
        // request can only come from the chosen date.
        QTRY_COMPARE(m_servis->isteklerYolu(gunSonu).size(), 1);
        KwBetik betik;
        betik.tarih(QDate(2024, 3, 1));
        p.findChild<QPushButton *>("baslangicTarihiButonu")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(gunSonu).size(), 2);
        QCOMPARE(m_servis->isteklerYolu(gunSonu).last().form.value("tarih"), QString("2024-03-01 00:00:00.000"));
        QTRY_COMPARE(p.findChild<QPushButton *>("baslangicTarihiButonu")->text(), QString("01.03.2024"));
        // An invalid value plays the dismissed picker. The wait afterwards gives a wrongly sent
        // request the time to show up in the count.
        betik.tarih(QVariant());
        p.findChild<QPushButton *>("bitisTarihiButonu")->click();
        QTest::qWait(100);
        QCOMPARE(m_servis->isteklerYolu(gunSonu).size(), 2);
    }

    // Goes the whole way from the drawer button to the page opener. The opener only records the
    // class, so no other page is built. Drawer buttons are named "cekmece_" followed by the page
    // class.
    void cekmeceGirdisiAcar()
    {
        QStringList acilanlar;
        SayfaKayitlari::acici() = [&acilanlar](const QString &sinif, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilanlar << sinif;
            co_return QVariant();
        };
        GunSonuPage p;
        p.resize(600, 900);
        QTRY_COMPARE(p.state()->turToplamlari.size(), 3);
        p.findChild<QToolButton *>("cekmeceButonu")->click();
        auto *b = p.findChild<QToolButton *>("cekmece_CariRaporlariPage");
        QVERIFY(b);
        QCOMPARE(b->text(), QString("Cari Hareket raporu"));
        b->click();
        QTRY_COMPARE(acilanlar, QStringList { "CariRaporlariPage" });
        // init stores no rights, so the entry that needs one must not have a button.
        QVERIFY(!p.findChild<QToolButton *>("cekmece_KonumRaporlariPage"));
    }

    // Closes the page while its first fetch is still on the way. The answer takes 300 ms, the page
    // is deleted after about 50 and the loop runs 400 more, so the answer comes due with the page
    // gone. There is no check; the test passes if nothing crashes.
    void kapanirkenBekleme()
    {
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        m_servis->yavasGecikmeMs = 300;
        auto *p = new GunSonuPage;
        QTest::qWait(50);
        delete p;
        QTest::qWait(400);
    }
};

KAV_TEST(GunSonuPageTest)
#include "tst_GunSonuPageTest.moc"
