/*
 * Tests the table of a product's past counts, in the widget and in the page around it. The widget
 * asks the service for nothing until it is shown; after that, a changed product number loads
 * again, and yuklendi reports the end of a load. The fake service knows two counts for product 12
 * and none for others, so the row count tells whose answer is on screen. Delayed answers check
 * what happens when the product changes or the widget goes away in the meantime.
 */
#include "GecmisSayimListesiWidget.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "SayimTestOrtami.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

// Written without /api, which SayimTestOrtami::api() and istekler() put in front.
const char *const yol = "/Malzeme/SayimListesiUrunBazli";

// A missing cell gives an empty text, so the list has one entry per column and positions stay
// comparable.
QStringList satir(QTableWidget *t, int r)
{
    QStringList l;
    for (int c = 0; c < t->columnCount(); ++c)
        l << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return l;
}

} // namespace

class GecmisSayimListesiTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<SayimTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<SayimTestOrtami>();
        m_o->servis->isleyici(SayimTestOrtami::api(yol), [](const FakeService::Istek &i) {
            IslemSonucu c;
            c.Sonuc = 1;
            // Any other number gets a successful but empty answer, which is different from a
            // failure.
            if (i.form.value("urunID") == "12")
                c.SonucJSON = QVariantList { QVariantMap { { "DEPO", 2 }, { "IS_SYNC", true }, { "CODE", "V1" },
                                                 { "NAME", "Vida" }, { "BIRIM", "ADET" }, { "AMOUNT", 4.5 },
                                                 { "DATE", "2024-03-05T14:07:00" } },
                    QVariantMap { { "DEPO", 1 }, { "IS_SYNC", false }, { "CODE", "V1" }, { "NAME", "Vida" },
                        { "BIRIM", "ADET" }, { "AMOUNT", 2 }, { "DATE", "2024-03-06T08:00:00" } } };
            else
                c.SonucJSON = QVariantList();
            return FakeService::sonuc(c);
        });
    }
    void cleanup() { m_o.reset(); }

    void tarihMetni_data()
    {
        QTest::addColumn<QVariant>("tarih");
        QTest::addColumn<QString>("metin");
        QTest::newRow("iso") << QVariant("2024-03-05T14:07:00") << "05.03.2024 14:07";
        // Seconds are cut, not rounded: 14:07:59.250 stays 14:07.
        QTest::newRow("service form with milliseconds") << QVariant("2024-03-05 14:07:59.250") << "05.03.2024 14:07";
        QTest::newRow("unreadable kept") << QVariant("dün") << "dün";
    }
    void tarihMetni()
    {
        QFETCH(QVariant, tarih);
        QTEST(GecmisSayimListesiWidget::tarihMetni(tarih), "metin");
    }

    void gosterilinceYuklenir()
    {
        GecmisSayimListesiWidget w(12);
        QCOMPARE(w.tablo()->rowCount(), 0);
        QCOMPARE(w.tablo()->columnCount(), 7);
        QCOMPARE(w.tablo()->horizontalHeaderItem(0)->text(), Static::getLangData("depo"));
        QVERIFY(m_o->istekler(yol).isEmpty());
        // Created before show(), so that the signal of the first load cannot be missed.
        QSignalSpy yuklendi(&w, &GecmisSayimListesiWidget::yuklendi);
        w.show();
        QTRY_COMPARE(yuklendi.size(), 1);
        QCOMPARE(m_o->istekler(yol).last().form.value("urunID"), QString("12"));
        QCOMPARE(w.tablo()->rowCount(), 2);
        // The depot appears as its number and IS_SYNC as a word. The extra parentheses keep the
        // macro from splitting the list at its commas.
        QCOMPARE(satir(w.tablo(), 0),
            (QStringList { "2", Static::getLangData("tamamlandi"), "V1", "Vida", "ADET", "4.5", "05.03.2024 14:07" }));
        QCOMPARE(satir(w.tablo(), 1).at(1), Static::getLangData("bekliyor"));
    }

    void baskaUrunYenidenYukler()
    {
        GecmisSayimListesiWidget w(12);
        QSignalSpy yuklendi(&w, &GecmisSayimListesiWidget::yuklendi);
        w.show();
        QTRY_COMPARE(yuklendi.size(), 1);
        // a product never counted: headers only
        w.setUrunId(13);
        QTRY_COMPARE(yuklendi.size(), 2);
        QCOMPARE(m_o->istekler(yol).last().form.value("urunID"), QString("13"));
        QCOMPARE(w.tablo()->rowCount(), 0);
        // Setting the number it already has must not load again; the short wait gives an unwanted
        // request time to appear.
        w.setUrunId(13);
        QTest::qWait(50);
        QCOMPARE(m_o->istekler(yol).size(), 2);
    }

    void eskiCevapYenisiniEzmez()
    {
        GecmisSayimListesiWidget w(12);
        w.show();
        QTRY_COMPARE(m_o->istekler(yol).size(), 1);
        QTRY_COMPARE(w.tablo()->rowCount(), 2);
        // Added after the first load is on screen, so the delay falls on the switching that
        // follows.
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        // The answer for 14 is empty. Were it applied after the switch back to 12, the table would
        // lose its two rows.
        w.setUrunId(14);
        w.setUrunId(12);
        // Outlasts the 300 ms delay, so the check sees the table after the late answer.
        QTest::qWait(450);
        QCOMPARE(w.tablo()->rowCount(), 2);
    }

    void sayfa()
    {
        GecmisSayimListesiPage p({ { "NAME", "Vida" }, { "STOCKREF", 12 } });
        QCOMPARE(p.panel()->urunId(), 12);
        QVERIFY(KwTest::metinler(&p).contains("Vida"));
        p.show();
        QTRY_COMPARE(p.panel()->tablo()->rowCount(), 2);
    }

    void beklerkenKapanir()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        // A plain pointer, because the widget has to be destroyed while its request is still open.
        auto *w = new GecmisSayimListesiWidget(12);
        w->show();
        QTRY_COMPARE(m_o->istekler(yol).size(), 1);
        delete w;
        // Keeps the event loop running past the 300 ms answer, so that a reply handled on the
        // deleted widget would show up in this case.
        QTest::qWait(400);
    }
};

KAV_TEST(GecmisSayimListesiTest)
#include "tst_GecmisSayimListesiTest.moc"
