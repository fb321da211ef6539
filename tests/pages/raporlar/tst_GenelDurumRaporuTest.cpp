/*
 * Tests the general status page, which splits the service's accounts into assets and liabilities,
 * sums each side and shows the balance in green or red. Each test plants an answer, builds the
 * page and reads the labels by object name through metin. The page loads itself when built, and
 * raporGetir loads it again, which the failure test uses to go from no figures to figures and on
 * to kept figures.
 */
#include "GenelDurumRaporu.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwTestYardimcisi.h"
#include "RaporTestOrtami.h"

#include <QLabel>
#include <QTest>

namespace {

const QString yol = QStringLiteral("/api/Raporlar/GenelDurumRaporu");

// An invalid tutar leaves the TUTAR key out altogether, which gives an account without an amount.
QVariantMap kalem(const QString &aciklama, const QVariant &tutar, const QVariant &giris)
{
    QVariantMap m { { "ACIKLAMA", aciklama }, { "GIRIS_CIKIS", giris } };
    if (tutar.isValid())
        m.insert("TUTAR", tutar);
    return m;
}

// A missing label answers "(yok)", so that it can be told from a label that is there but empty.
QString metin(const QWidget &w, const char *ad)
{
    auto *l = w.findChild<QLabel *>(QLatin1String(ad));
    return l ? l->text() : QStringLiteral("(yok)");
}

} // namespace

class GenelDurumRaporuTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<RaporTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    void aktifVePasif_data()
    {
        QTest::addColumn<QVariantList>("cevap");
        QTest::addColumn<int>("aktif");
        QTest::addColumn<int>("pasif");
        QTest::addColumn<QString>("aktifToplam");
        QTest::addColumn<QString>("pasifToplam");
        QTest::addColumn<QString>("genel");
        QTest::addColumn<bool>("yesil");
        // GIRIS_CIKIS picks the side, not the sign of the amount: 1 is an asset, also as the text
        // "1", and 0 a liability. The 999 with sign 2 is in neither. So 100 + 50.25 + 5 = 155.25,
        // less 30 gives 125.25. "Boş" has no amount but still gets its row, hence 2 liabilities.
        QTest::newRow("the service's signs decide")
            << QVariantList { kalem("Kasa", 100, 1), kalem("Banka", 50.25, 1), kalem("Borçlar", -30, 0),
                   kalem("Not", 999, 2), kalem("Boş", QVariant(), 0), kalem("Yazı", 5, "1") }
            << 3 << 2 << "155,25" << "-30,00" << "125,25" << true;
        QTest::newRow("a balance of exactly 0 is red")
            << QVariantList { kalem("Kasa", 40, 1), kalem("Borç", -40, 0) } << 1 << 1 << "40,00" << "-40,00"
            << "0,00" << false;
        QTest::newRow("empty answer") << QVariantList() << 0 << 0 << "0,00" << "0,00" << "0,00" << false;
    }
    void aktifVePasif()
    {
        QFETCH(QVariantList, cevap);
        QFETCH(bool, yesil);
        m_o->servis->sonucVer(yol, 1, cevap);
        GenelDurumRaporu sayfa;
        QTRY_COMPARE(m_o->istekler(yol).size(), 1);
        QCOMPARE(m_o->istekler(yol).first().method, QByteArray("GET"));
        QFETCH(QString, genel);
        // The balance label is polled for because the request is recorded before its answer has
        // been drawn.
        QTRY_COMPARE(metin(sayfa, "genelDurum"), "Genel Durum : " + genel);
        QTest::qWait(50);
        QCOMPARE(metin(sayfa, "aktiflerBasligi"), QString("Aktifler"));
        QTEST(int(sayfa.findChildren<QWidget *>("aktifSatiri").size()), "aktif");
        QTEST(int(sayfa.findChildren<QWidget *>("pasifSatiri").size()), "pasif");
        QCOMPARE(metin(sayfa, "pasiflerBasligi"), QString("Pasifler"));
        QFETCH(QString, aktifToplam);
        QFETCH(QString, pasifToplam);
        QCOMPARE(metin(sayfa, "aktifToplam"), "Toplam : " + aktifToplam);
        QCOMPARE(metin(sayfa, "pasifToplam"), "Toplam : " + pasifToplam);
        const QString stil = sayfa.findChild<QLabel *>("genelDurum")->styleSheet();
        // Colours are compared by their hex names in the style sheet, so the label has to spell
        // its colour in that form.
        QVERIFY2(stil.contains(yesil ? QColor(Qt::darkGreen).name() : QColor(Qt::red).name()), qPrintable(stil));
    }

    // An account's description is the service's text: markup in it is shown as it is.
    void aciklamaDuzMetin()
    {
        m_o->servis->sonucVer(yol, 1, QVariantList { kalem("<b>Kasa</b><img src='x'>", 100, 1) });
        GenelDurumRaporu sayfa;
        QTRY_COMPARE(int(sayfa.findChildren<QWidget *>("aktifSatiri").size()), 1);
        // QLabel::text() gives back the source string even when the label draws it as rich text,
        // so the text check below would not be enough alone.
        QCOMPARE(KwTest::zenginEtiketler(&sayfa), QStringList());
        QCOMPARE(metin(sayfa, "aciklama"), QString("<b>Kasa</b><img src='x'>"));
    }

    // A failed call draws no figures (no red "0,00" that no answer gave), only the bar with
    // the service's text; a retry that succeeds takes it away and draws the figures. A later
    // failure keeps the figures and says so.
    void basarisizCagri()
    {
        m_o->servis->sonucVer(yol, 99, QVariant(), "Servis bakımda");
        GenelDurumRaporu sayfa;
        QTRY_VERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi"));
        // Before the first success the state is empty and the labels do not exist at all, which
        // "(yok)" shows.
        QCOMPARE(sayfa.state().aktifler.size(), 0);
        QCOMPARE(metin(sayfa, "genelDurum"), QString("(yok)"));
        QCOMPARE(metin(sayfa, "aktifToplam"), QString("(yok)"));
        QCOMPARE(metin(sayfa, "yuklemeHatasiNedeni"), QString("Servis bakımda"));
        QCOMPARE(metin(sayfa, "yuklemeHatasiKalan"), QString("Hiçbir kayıt yüklenmedi."));

        m_o->servis->sonucVer(yol, 1, QVariantList { kalem("Kasa", 100, 1) });
        bekle(sayfa.raporGetir());
        QVERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
        QCOMPARE(metin(sayfa, "genelDurum"), QString("Genel Durum : 100,00"));

        // A failure without a text gets the bar but no reason label. The second line now speaks of
        // earlier rows, since a load has succeeded in between.
        m_o->servis->sonucVer(yol, 99, QVariant(), "");
        bekle(sayfa.raporGetir());
        QVERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi"));
        QVERIFY(!sayfa.findChild<QLabel *>("yuklemeHatasiNedeni"));
        QCOMPARE(metin(sayfa, "yuklemeHatasiKalan"), QString("Gösterilen kayıtlar önceki yüklemeden."));
        QCOMPARE(metin(sayfa, "genelDurum"), QString("Genel Durum : 100,00"));
    }

    // The answer comes after 300 ms, when the page has been deleted; the 500 ms wait lets it fall
    // due.
    void yuklemeSirasindaKapanir()
    {
        m_o->servis->sonucVer(yol, 1, QVariantList { kalem("Kasa", 100, 1) });
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        auto *sayfa = new GenelDurumRaporu;
        QTRY_COMPARE(m_o->istekler(yol).size(), 1);
        delete sayfa;
        QTest::qWait(500);
    }
};

KAV_TEST(GenelDurumRaporuTest)
#include "tst_GenelDurumRaporuTest.moc"
