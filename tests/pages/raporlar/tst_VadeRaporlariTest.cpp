/*
 * Tests the due-date report: the request it sends, the totals row it adds, the day column it
 * computes, and the text message it sends to a customer. The service's answer may hold a totals
 * row of its own, marked by CARDREF -1; it is summed with the others and then replaced by the
 * page's row, which carries the same mark. Static functions of the state are tested with rows
 * built here, the page with the standard answer set in init(). A scripted dialog, KwBetik, answers
 * the questions the page asks before sending.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwAdvancedTableCell.h"
#include "KwBetik.h"
#include "KwSearchBar.h"
#include "RaporTestOrtami.h"
#include "VadeRaporlariPage.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString yol = QStringLiteral("/api/Raporlar/VadeRaporu");

// The credit amounts are fixed at 1, 2 and 3, so their totals show how many rows were added up.
// The key Alacak_Gunu_gelmeyen has a small g, unlike the debit one, and must be spelt that way
// everywhere.
QVariantMap satir(qint64 ref, const QString &ad, double borc, double gecen = 0, double gelmeyen = 0)
{
    return { { "CARDREF", ref }, { "NAME", ad }, { "Borc_Bakiyesi", borc }, { "Borc_Gunu_Gecen", gecen },
        { "Borc_Gunu_Gelmeyen", gelmeyen }, { "Alacak_Bakiyesi", 1 }, { "Alacak_Gunu_Gecen", 2 },
        { "Alacak_Gunu_gelmeyen", 3 }, { "ORTALAMA_VADETARIHI", "01.01.2000" } };
}

} // namespace

class VadeRaporlariTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;

    QList<FakeService::Istek> istekler() const { return m_o->istekler(yol); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        // Two customers with the service's totals row between them, so that dropping it cannot be
        // mistaken for dropping the last row. Pages show 3 rows from this: two customers and the
        // page's own totals.
        m_o->servis->sonucVer(yol, 1,
            QVariantList { satir(12, "Çiçek Ltd", 100, 40, 60), satir(-1, "servis toplami", 1000), satir(13, "Gül", 50) });
    }
    void cleanup() { m_o.reset(); }

    void sabitAlanlarVeArama()
    {
        VadeRaporlariPage sayfa;
        QTRY_COMPARE(istekler().size(), 1);
        // The full form as sent, down to the leading space in " -1"; the dates are constants here
        // and do not follow the clock.
        const QMap<QString, QString> beklenen { { "aranan", "" }, { "specode", "" }, { "specode2", "" },
            { "tarih1", "2021-12-08" }, { "tarih2", "2021-12-08" }, { "module_nr", " -1" }, { "iptal", "-1" },
            { "aktiflik", "-1" }, { "ulke", "" }, { "sehir", "" }, { "cari_id", "-1" }, { "satis_personel_id", "-1" } };
        QCOMPARE(istekler().first().form, beklenen);
        QCOMPARE(SayanYukleme::acilan, 1);
        QLineEdit *alan = sayfa.findChild<KwSearchBar *>()->alan();
        alan->setText("Çiç");
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_COMPARE(istekler().size(), 2);
        QCOMPARE(istekler().last().form.value("aranan"), QString("Çiç"));
    }

    // A failed run keeps the rows under the error bar; "Tekrar Dene" runs the report again.
    void hataSatirlariKorur_data()
    {
        // The two ways to fail: the transport answers 404, or the service answers normally with a
        // refusing code.
        QTest::addColumn<int>("durum"); // answer's status; 0: Sonuc 99 without a list
        QTest::newRow("path not served") << 404;
        QTest::newRow("refused") << 0;
    }
    void hataSatirlariKorur()
    {
        QFETCH(int, durum);
        VadeRaporlariPage sayfa;
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 3);
        // No error bar after a good run, so the one found later belongs to the failure.
        QVERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
        // A bare status needs a handler; sonucVer gives an ordinary answer with a result code.
        if (durum)
            m_o->servis->isleyici(yol, [durum](const FakeService::Istek &) { return FakeService::Cevap { durum }; });
        else
            m_o->servis->sonucVer(yol, 99, QVariant(), "hata");
        bekle(sayfa.vadeRaporuGetir());
        QCOMPARE(sayfa.tablo()->dataSource().size(), 3);
        QVERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi"));
        // The page is never shown, so isVisible() would be false; isVisibleTo() asks if the bar
        // would appear with the page.
        QVERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi")->isVisibleTo(&sayfa));

        m_o->servis->sonucVer(yol, 1, QVariantList { satir(12, "Çiçek Ltd", 100) });
        // Counted just before the click, so the check below holds however many requests came
        // earlier.
        const auto onceki = istekler().size();
        sayfa.findChild<QPushButton *>("tekrarDene")->click();
        QTRY_COMPARE(istekler().size(), onceki + 1);
        QTRY_VERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
        // One customer plus the totals row; the old three rows are gone.
        QCOMPARE(sayfa.tablo()->dataSource().size(), 2);
    }

    void toplamSatiriSonda()
    {
        VadeRaporlariPage sayfa;
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 3);
        const auto &r = sayfa.tablo()->dataSource();
        // Customers keep the answer's order, and the totals row is put after them.
        QCOMPARE(r.at(0).value("NAME"), QVariant("Çiçek Ltd"));
        QCOMPARE(r.at(1).value("NAME"), QVariant("Gül"));
        QCOMPARE(r.at(2).value("NAME"), QVariant("Toplamlar"));
        // The service's own totals row is counted, then left out.
        QCOMPARE(r.at(2).value("Borc_Bakiyesi").toDouble(), 1150.0);
        // The debt above is 100 + 1000 + 50 = 1150. The overdue sum is 40, as only the first row
        // has any.
        QCOMPARE(r.at(2).value("Borc_Gunu_Gecen").toDouble(), 40.0);
        // 3 x 3 = 9: the service's own row takes part in the sum even though it is not shown.
        QCOMPARE(r.at(2).value("Alacak_Gunu_gelmeyen").toDouble(), 9.0);
        const auto kalin = sayfa.tablo()->rowTextStyle(r.at(2));
        QVERIFY(kalin.has_value());
        QVERIFY(kalin->bold());
        // At the grid's size: a larger face is elided in every cell of the row.
        QCOMPARE(QFontInfo(*kalin).pixelSize(), QFontInfo(sayfa.tablo()->font()).pixelSize());
        // Ordinary rows get no style at all, which leaves them to the grid's font.
        QVERIFY(!sayfa.tablo()->rowTextStyle(r.at(0)).has_value());
        // The footer counts customers, not the totals row.
        auto *sayac = sayfa.tablo()->findChild<QLabel *>("toplamKayit");
        QVERIFY(sayac);
        // Three rows in the grid, but only two are customers.
        QTRY_COMPARE(sayac->text(), QString("Toplam Kayıt : 2"));
    }

    void toplamSatiriDilinde_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("ad");
        QTest::newRow("tr") << "tr" << "Toplamlar";
        QTest::newRow("en") << "en" << "Totals";
    }
    void toplamSatiriDilinde()
    {
        QFETCH(QString, dil);
        // The language is global. It is put back right after the call and before the checks,
        // because a failed check leaves the method at once and would hand English to the next
        // test.
        QVERIFY(Static::dilDosyasiYukle(dil));
        const QList<QVariantMap> l = VadeRaporlariPageState::toplamlarla({ satir(12, "Çiçek Ltd", 100) });
        QVERIFY(Static::dilDosyasiYukle("tr"));
        QTEST(l.last().value("NAME").toString(), "ad");
        // The text is Turkish again by now, so in the "en" case the row is recognised although its
        // name is "Totals": the name is not what marks it.
        QVERIFY(VadeRaporlariPageState::toplamSatiri(l.last()));
    }

    void toplamlar_data()
    {
        QTest::addColumn<QList<QVariantMap>>("cevap");
        QTest::addColumn<double>("borc");
        // An empty answer still gets a totals row, with every sum at 0.
        QTest::newRow("no rows") << QList<QVariantMap> {} << 0.0;
        QVariantMap yaziyla = satir(5, "A", 10);
        // "on" is no number and counts as 0; with the field missing in the second row, only 2.5 is
        // left.
        yaziyla.insert("Borc_Bakiyesi", "on");
        QVariantMap eksik = satir(6, "B", 0);
        eksik.remove("Borc_Bakiyesi");
        QTest::newRow("text and missing amounts count 0")
            << QList<QVariantMap> { yaziyla, eksik, satir(7, "C", 2.5) } << 2.5;
    }
    void toplamlar()
    {
        QFETCH(QList<QVariantMap>, cevap);
        const QList<QVariantMap> l = VadeRaporlariPageState::toplamlarla(cevap);
        QCOMPARE(l.size(), cevap.size() + 1);
        QCOMPARE(l.last().value("NAME"), QVariant("Toplamlar"));
        // -1 marks the totals row; it is the value the sort test uses to skip it.
        QCOMPARE(l.last().value("CARDREF").toLongLong(), -1);
        QTEST(l.last().value("Borc_Bakiyesi").toDouble(), "borc");
        // Each amount key must be present even for an empty answer, so that no cell of the totals
        // row is blank.
        for (const QString &k : VadeRaporlariPageState::tutarAnahtarlari())
            QVERIFY2(l.last().contains(k), qPrintable(k));
    }

    void gecenGun_data()
    {
        QTest::addColumn<QString>("vade");
        QTest::addColumn<qint64>("gun");
        QTest::newRow("today") << "15.03.2024" << qint64(0);
        // Whole days from the clock to midnight of the due date, cut toward zero. From 10:00 on
        // the 15th, the 16th is 14 hours away and gives 0, the 17th 38 hours and gives 1.
        QTest::newRow("tomorrow") << "16.03.2024" << qint64(0);
        QTest::newRow("in two days") << "17.03.2024" << qint64(1);
        // Midnight of the 14th lies 34 hours back, which is one whole day: -1. Past dates are
        // negative.
        QTest::newRow("yesterday") << "14.03.2024" << qint64(-1);
        QTest::newRow("year 2000") << "01.01.2000" << qint64(-8840);
        // Empty and unreadable dates give 0, the same as a date due today.
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("unreadable") << "yarın" << qint64(0);
    }
    void gecenGun()
    {
        QFETCH(QString, vade);
        const QDateTime saat(QDate(2024, 3, 15), QTime(10, 0));
        QTEST(VadeRaporlariPageState::gecenGun(vade, saat), "gun");
    }

    void gunSutunuYazilir()
    {
        VadeRaporlariPage sayfa;
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 3);
        // The page uses the real clock here, so only a bound can be tested; 01.01.2000 was 8840
        // days back in March 2024 and the distance grows.
        QVERIFY(sayfa.tablo()->dataSource().first().value("GECEN_GUN").toLongLong() < -8000);
        QCOMPARE(sayfa.tablo()->dataSource().first().value("ORTALAMA_VADETARIHI"), QVariant("01.01.2000"));
        // The totals row has no due date of its own and gets 0, stored as a number like the other
        // rows' days.
        QCOMPARE(sayfa.tablo()->dataSource().last().value("GECEN_GUN"), QVariant(qint64(0)));
    }

    // The days sort as numbers: due 9, 10 and 100 days ago give -9, -10 and -100; the first
    // tap sorts descending: -9, -10, -100 (as texts "-9", "-100", "-10"). The cell shows the
    // plain number.
    void gunSutunuSayiyaGoreSiralanir()
    {
        const QDate bugun = QDate::currentDate();
        // Builds a row that fell due the given number of days ago, counted from the real date
        // because the page reads the real clock.
        const auto vadeli = [&bugun](qint64 ref, const char *ad, int gun) {
            QVariantMap m = satir(ref, QString::fromUtf8(ad), 1);
            m.insert("ORTALAMA_VADETARIHI", bugun.addDays(-gun).toString("dd.MM.yyyy"));
            return m;
        };
        // Sent in the order 9, 100, 10, which is neither the numeric nor the text order, so the
        // result must come from sorting.
        m_o->servis->sonucVer(yol, 1, QVariantList { vadeli(1, "Dokuz", 9), vadeli(2, "Yüz", 100), vadeli(3, "On", 10) });
        VadeRaporlariPage sayfa;
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 4);
        sayfa.tablo()->setTBSort("GECEN_GUN");
        QStringList adlar;
        // The totals row is skipped by its mark and not by its place, since sorting can move it:
        // its 0 is larger than any of the negative days.
        for (const QVariantMap &m : sayfa.tablo()->dataSource())
            if (m.value("CARDREF").toLongLong() != -1)
                adlar << m.value("NAME").toString();
        QCOMPARE(adlar, (QStringList { "Dokuz", "On", "Yüz" }));
        // The smallest value is last after the descending sort, so the last row is the one with
        // 100 days.
        QCOMPARE(KwAdvancedTableCell::build(KwCell("Geçen Gün", "GECEN_GUN"), sayfa.tablo()->dataSource().last()),
            QString("-100"));
    }

    void basarisizCevapSatirlariKorur()
    {
        VadeRaporlariPage sayfa;
        // The rows have to be in before the failure, or there would be nothing to keep.
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 3);
        m_o->servis->sonucVer(yol, 99, QVariant(), "hata");
        bekle(sayfa.vadeRaporuGetir());
        QCOMPARE(sayfa.tablo()->dataSource().size(), 3);
    }

    void smsModuDisindaSorulmaz()
    {
        VadeRaporlariPage sayfa(false);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 3);
        KwBetik betik;
        // With the message mode off, the call must end without a question and without a message,
        // even for a real customer.
        bekle(sayfa.bildirimGonder(sayfa.tablo()->dataSource().first()));
        QVERIFY(betik.sorulanlar.isEmpty());
        QVERIFY(m_o->smsler().isEmpty());
    }

    void smsBorcTutarlariyla()
    {
        // Number 12 matches the CARDREF of the first row; the customer has to exist, with a phone,
        // before the page looks it up.
        RaporTestOrtami::cariEkle(12, "Çiçek Ltd", "5321112233");
        VadeRaporlariPage sayfa(true);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 3);
        KwBetik betik;
        // The totals row is no customer: nothing is asked or sent.
        bekle(sayfa.bildirimGonder(sayfa.tablo()->dataSource().last()));
        QVERIFY(betik.sorulanlar.isEmpty());
        // The yes is scripted before the call, because the question comes up while bekle() is
        // running.
        betik.onay(true);
        bekle(sayfa.bildirimGonder(sayfa.tablo()->dataSource().first()));
        // Exactly one message after two calls: the totals row above added none.
        QCOMPARE(m_o->smsler().size(), 1);
        // The text is compared with its line breaks and indents. 100, 40 and 60 are the first
        // row's balance, overdue part and part not yet due.
        QCOMPARE(m_o->smsler().first().queryValue("mesaj"),
            QString("      Sayın Çiçek Ltd;\n      Borç bakiyeniz 100,00 TL'dir. Günü geçen tutar 40,00 TL'dir. "
                    "Vadesi gelmeyen tutar 60,00 TL'dir.\n      "));
    }

    void yuklemeSirasindaKapanir()
    {
        // The slowness is set before the page exists, so that its opening request is already held
        // back by 300 ms.
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        auto *sayfa = new VadeRaporlariPage;
        QTRY_COMPARE(istekler().size(), 1);
        delete sayfa;
        // Longer than the delay, so the answer comes in after the page is deleted; the test fails
        // only by crashing.
        QTest::qWait(500);
    }
};

KAV_TEST(VadeRaporlariTest)
#include "tst_VadeRaporlariTest.moc"
