/*
 * Drives the customer reports page and its neighbours against a fake service and checks what they
 * ask for and what they show. A test registers answers by path, builds a page or calls a static
 * helper, lets the event loop deliver the replies, then reads the recorded requests, the rows, the
 * widgets or the opened pages. The environment is built anew for each test, and page openings are
 * caught by a recording function instead of showing anything. Answers and faults have to be set
 * before the page is constructed, because construction starts the loading.
 */
#include "KavBekle.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "KwTable.h"
#include "KwTableState.h"
#include "KwTiklanabilir.h"
#include "RaporTestVerisi.h"
#include "SayfaKayitlari.h"
#include "musteri_raporlar/MusteriRaporOrtak.h"
#include "musteri_raporlar/musteri_ana_raporlar/MusteriAnaRaporlarPage.h"
#include "musteri_raporlar/musteri_extre/MusteriExtrePageState.h"
#include "musteri_raporlar/musteri_ana_raporlar/MusteriTahsilatlarPage.h"
#include "musteri_raporlar/musteri_hesap_ozeti/MusteriHesapOzeti.h"

#include <QChart>
#include <QLabel>
#include <QPushButton>
#include <QLineSeries>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>

namespace {
const QString extreYolu = QStringLiteral("/api/Musteri/CariExtre");
const QString yillikYolu = QStringLiteral("/api/Musteri/CariYillikRapor");
const QString riskYolu = QStringLiteral("/api/Raporlar/MusteriRiskRaporu");

// Credit comes before debit here, while RaporOrtami::hareket takes debit first. Swapping the two
// flips the sign of each expected balance.
QVariantMap yil(int y, int ay, double alacak, double borc)
{
    return { { "YEAR_", y }, { "MONTH_", ay }, { "CREDIT", alacak }, { "DEBIT", borc } };
}
} // namespace

class MusteriAnaRaporlarTest : public QObject
{
    Q_OBJECT
private:
    // Holds the fake service with its answers, faults and request log. It is replaced in init, so
    // request counts in a test start from zero.
    std::unique_ptr<RaporOrtami> m_o;
    // Page names in the order they were opened. Index n here belongs to index n in m_argumanlar,
    // since the opener appends to both together.
    QStringList m_acilanlar;
    QList<QVariantMap> m_argumanlar;

private Q_SLOTS:
    // The expected texts below, such as "Borç ()" and "Genel Toplam", are Turkish, so the language
    // has to be loaded before the first test runs.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporOrtami>();
        m_acilanlar.clear();
        m_argumanlar.clear();
        // Stands in for the real opener: it notes the name and arguments and finishes at once with
        // an invalid QVariant, so a click can be checked without building the target page. It
        // captures this and writes into the two lists.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilanlar << s;
            m_argumanlar << a;
            co_return QVariant();
        };
        // An empty but successful risk answer, so that the risk panel's request does not add a
        // failure to tests that are about something else.
        m_o->servis->sonucVer("/api/Raporlar/MusteriRiskRaporu", 1, QVariantList {});
    }
    void cleanup()
    {
        // The opener is reached through a static accessor and captures this test object, so it is
        // taken out before the environment goes and cannot be called after the test object is
        // gone.
        SayfaKayitlari::acici() = nullptr;
        m_o.reset();
    }

    // Opening loads the statement, then the year: the chart and grid follow the answer.
    void acilistaYukler()
    {
        // The first movement is a credit of 100, the second a debit of 50 in another currency,
        // which gives the cards two currencies to total.
        m_o->servis->sonucVer(extreYolu, 1,
            QVariantList { RaporOrtami::hareket(1, "2024-01-01T00:00:00", 0, 100),
                RaporOrtami::hareket(20, "2024-01-02T00:00:00", 50, 0, 1, 5, 0) });
        m_o->servis->sonucVer(yillikYolu, 1, QVariantList { yil(2024, 3, 200, 50.555), yil(2024, 11, 0, 40) });
        // The permission is written to local storage as JSON text before the page is constructed,
        // so it is already there when the page starts.
        const QVariantMap yetki { { "YETKI_ROOT",
            QVariantMap { { "CARI_YETKI", QVariantMap { { "CARI_BAKIYELERINI_GOREBILSIN", 1 } } } } } };
        KavLocalStorage().setLocalStorageString("yetki", QString::fromUtf8(KavJson::yaz(yetki)));
        MusteriAnaRaporlarPage p(RaporOrtami::cari());
        // The year is asked for after the statement, so once its two rows are in, the statement
        // request has been made too and the checks on both can be plain comparisons.
        QTRY_COMPARE(p.yillikSatirlar().size(), 2);
        const auto istek = m_o->servis->isteklerYolu(yillikYolu);
        QCOMPARE(istek.size(), 1);
        // Compares the whole form, so an extra field fails as well. specode2 has to be present
        // even though it is empty.
        QCOMPARE(istek.at(0).form, (QMap<QString, QString> { { "cari_id", "42" }, { "specode2", "" } }));
        // value() gives an empty string for a missing key too, so this passes whether firma_donem
        // is sent empty or left out.
        QCOMPARE(m_o->servis->isteklerYolu(extreYolu).at(0).form.value("firma_donem"), QString());
        QCOMPARE(p.yillikSatirlar().at(0).value("DONEM").toString(), QStringLiteral("2024/3"));
        // NET is debit minus credit: 50.555 - 200 = -149.445. The row keeps the full value, and
        // the tolerance covers binary rounding.
        QVERIFY(qAbs(p.yillikSatirlar().at(0).value("NET").toDouble() + 149.445) < 1e-9);
        QVERIFY(p.seri());
        QCOMPARE(p.seri()->count(), 2);
        // The chart point is rounded to two decimals, -149.445 to -149.45, unlike the row above.
        // November has no credit, so its point is 40 - 0 = 40.
        QCOMPARE(p.seri()->at(0).y(), -149.45);
        QCOMPARE(p.seri()->at(1).y(), 40.0);
        // the balance axis reads as the amounts beside it: -1.335,00, never -1335.0
        QCOMPARE(p.seri()->chart()->locale().toString(-1335.0, 'f', 2), QString("-1.335,00"));
        const auto eksenler = p.seri()->chart()->axes(Qt::Vertical);
        QCOMPARE(eksenler.size(), 1);
        QCOMPARE(qobject_cast<QValueAxis *>(eksenler.first())->labelFormat(), QString("%.2f"));
        QVERIFY(p.yillikTablo());
        QCOMPARE(p.yillikTablo()->dataSource().size(), 2);
        // Two currencies: three rows of cards, the last the local total.
        QCOMPARE(p.findChildren<QWidget *>("toplamSatiri").size(), 3);
        // One risk panel across the redraw; its 360 card opens the view 1 of this customer.
        QTRY_COMPARE(m_o->servis->isteklerYolu("/api/Raporlar/MusteriRiskRaporu").size(), 1);
        // The wait above ends at the first request, so it would not notice a second one. This
        // pause gives a repeated request time to arrive before the count is taken again.
        QTest::qWait(50);
        QCOMPARE(m_o->servis->isteklerYolu("/api/Raporlar/MusteriRiskRaporu").size(), 1);
        auto *kart = p.findChild<KwTiklanabilir *>("musteri360");
        QVERIFY(kart);
        // The signal is emitted directly, so the page need not be shown or receive mouse events.
        emit kart->tiklandi();
        QCOMPARE(m_acilanlar, QStringList { "Musteri360Page" });
        QCOMPARE(m_argumanlar.at(0), (QVariantMap { { "musteri", qint64(42) }, { "gorunum", qint64(1) } }));
    }

    // A month's balance reads as the statement's running balance and the card's: what the
    // customer owes is positive, what he has paid over it negative.
    void yillikBakiyeBorcluPozitif_data()
    {
        // Both amounts are QVariant rather than double, so that a row can also carry text or no
        // value at all.
        QTest::addColumn<QVariant>("alacak");
        QTest::addColumn<QVariant>("borc");
        QTest::addColumn<double>("net");
        QTest::newRow("all debit") << QVariant(0) << QVariant(34199.87) << 34199.87;
        QTest::newRow("all credit") << QVariant(1250.5) << QVariant(0) << -1250.5;
        QTest::newRow("mixed, owes") << QVariant(200) << QVariant(350.25) << 150.25;
        QTest::newRow("mixed, paid over") << QVariant(500) << QVariant(120) << -380.0;
        QTest::newRow("even") << QVariant(75.5) << QVariant(75.5) << 0.0;
        // The invalid QVariant makes the test leave CREDIT out of the row. The missing credit
        // counts as 0 and the text "12.40" as a number, so the net is 12.4.
        QTest::newRow("as text, no credit") << QVariant() << QVariant("12.40") << 12.4;
    }
    void yillikBakiyeBorcluPozitif()
    {
        QFETCH(QVariant, alacak);
        QFETCH(QVariant, borc);
        QFETCH(double, net);
        QVariantMap satir { { "YEAR_", 2026 }, { "MONTH_", 12 }, { "DEBIT", borc } };
        if (alacak.isValid())
            satir.insert("CREDIT", alacak);
        // Called without a page or a service, so only the preparation of the rows is under test.
        // For "mixed, owes" it gives 350.25 - 200 = 150.25.
        const auto l = MusteriAnaRaporlarBack::yillikSatirlariHazirla({ satir });
        QCOMPARE(l.size(), 1);
        QVERIFY2(qAbs(l.at(0).value("NET").toDouble() - net) < 1e-9, qPrintable(l.at(0).value("NET").toString()));
        // the statement of the month's movements ends on the same figure
        auto extre = std::make_shared<MusteriExtreVerisi>();
        extre->extreListesi = { RaporOrtami::hareket(1, "2026-12-01T00:00:00", borc.toDouble(), 0),
            RaporOrtami::hareket(20, "2026-12-02T00:00:00", 0, alacak.toDouble()) };
        MusteriExtrePageState ekstre(extre, RaporOrtami::cari());
        ekstre.bakiyeleriHesapla();
        QVERIFY(qAbs(extre->extreListesi.last().value("BAKIYE").toDouble() - net) < 1e-9);
    }

    // A failed load says so once, over the page, with its reason; the page never reads as a
    // customer without movements. "Tekrar Dene" loads both again.
    void yuklenemezseBantla_data()
    {
        // bozuk is the path that fails and neden the reason the bar should show. mesaj is normally
        // the service's text, but "ulasilamaz" and "kes" are switches that choose another kind of
        // failure. yillikIstek and toplamSatiri tell how far loading got.
        QTest::addColumn<QString>("bozuk");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("neden");
        QTest::addColumn<int>("yillikIstek");
        QTest::addColumn<int>("toplamSatiri");
        QTest::newRow("statement refused") << extreYolu << "Dönem kapalı" << "Dönem kapalı" << 0 << 0;
        // the repository's own stand-in is no reason: the bar says enough
        QTest::newRow("statement refused, no text") << extreYolu << "" << "" << 0 << 0;
        QTest::newRow("service unreachable") << extreYolu << "ulasilamaz" << dil("servise_baglanilamadi") << 0 << 0;
        // the request reached the service: not known why, and no "could not be reached"
        QTest::newRow("connection dropped") << extreYolu << "kes" << "" << 0 << 0;
        // The statement has already arrived here, so its single currency has drawn one row of
        // cards and the year was asked for once. In the rows above the statement itself fails, so
        // the year is not requested and no cards appear.
        QTest::newRow("year refused") << yillikYolu << "Rapor hazır değil" << "Rapor hazır değil" << 1 << 1;
    }
    void yuklenemezseBantla()
    {
        QFETCH(QString, bozuk);
        QFETCH(QString, mesaj);
        QFETCH(QString, neden);
        QFETCH(int, yillikIstek);
        QFETCH(int, toplamSatiri);
        m_o->servis->sonucVer(extreYolu, 1, QVariantList { RaporOrtami::hareket(1, "2024-01-01T00:00:00", 0, 100) });
        m_o->servis->sonucVer(yillikYolu, 1, QVariantList { yil(2024, 1, 100, 0) });
        // "kes" drops the connection for the failing path alone and lets the risk request through,
        // while "ulasilamaz" takes the whole service away. Any other text replaces the good answer
        // registered just above with code 99 and that message.
        if (mesaj == "kes")
            m_o->servis->arizaSecici = [bozuk](const FakeService::Istek &i) {
                return i.path == bozuk ? FakeService::Ariza::BaglantiKes : FakeService::Ariza::Yok;
            };
        else if (mesaj == "ulasilamaz")
            m_o->ulasilamaz();
        else
            m_o->servis->sonucVer(bozuk, 99, QVariant(), mesaj);
        MusteriAnaRaporlarPage p(RaporOrtami::cari());
        QTRY_VERIFY(p.yuklemeHatasi().has_value());
        QCOMPARE(p.findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        // The reason label may be absent when there is no reason. That is read as an empty string,
        // so the rows with an empty neden accept a missing label.
        const auto *nedenYazisi = p.findChild<QLabel *>("yuklemeHatasiNedeni");
        QCOMPARE(nedenYazisi ? nedenYazisi->text() : QString(), neden);
        QCOMPARE(m_o->servis->isteklerYolu(yillikYolu).size(), yillikIstek);
        QCOMPARE(p.findChildren<QWidget *>("toplamSatiri").size(), toplamSatiri);
        QVERIFY(p.yillikSatirlar().isEmpty());

        // The service is mended before the retry. Both answers are registered again because the
        // failure may have replaced either of them.
        m_o->servis->arizaSecici = nullptr;
        m_o->servis->sonucVer(extreYolu, 1, QVariantList { RaporOrtami::hareket(1, "2024-01-01T00:00:00", 0, 100) });
        m_o->servis->sonucVer(yillikYolu, 1, QVariantList { yil(2024, 1, 100, 0) });
        if (mesaj == "ulasilamaz")
            m_o->ulasilir(); // the panel's first read never reached the service
        else
            QTRY_COMPARE(m_o->servis->isteklerYolu(riskYolu).size(), 1);
        // The count before the retry: 1 where the panel's first read got through, 0 after an
        // outage. Waiting for that first read beforehand matters, since one arriving after this
        // line would pass for the reload.
        const int riskOkumasi = m_o->servis->isteklerYolu(riskYolu).size();
        p.findChild<QPushButton *>("tekrarDene")->click();
        QTRY_COMPARE(p.yillikSatirlar().size(), 1);
        // the risk panel, read in the same outage, is read again with the rest
        QTRY_COMPARE(m_o->servis->isteklerYolu(riskYolu).size(), riskOkumasi + 1);
        // Loading twice must leave one risk panel, one row of cards and no error bar. Leftovers of
        // the first drawing would show up in these counts.
        QCOMPARE(p.findChildren<QWidget *>("kwCariRiskBilgileri").size(), 1);
        QVERIFY(!p.yuklemeHatasi());
        QVERIFY(p.findChildren<QWidget *>("yuklemeHatasi").isEmpty());
        QCOMPARE(p.findChildren<QWidget *>("toplamSatiri").size(), 1);
    }

    // A page closed while its year is on the way: the late answer, refused, finds nothing of
    // it to write into.
    void kapananSayfayaGecYilCevabi()
    {
        m_o->servis->sonucVer(extreYolu, 1, QVariantList { RaporOrtami::hareket(1, "2024-01-01T00:00:00", 0, 100) });
        m_o->servis->sonucVer(yillikYolu, 99, QVariant(), "Rapor hazır değil");
        // The year's answer is held back for 300 ms, which leaves time to destroy the page after
        // the request has gone out.
        m_o->servis->yavasGecikmeMs = 300;
        m_o->servis->arizaSecici = [](const FakeService::Istek &i) {
            return i.path == yillikYolu ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        // Built on the heap so that it can be deleted in the middle of the test, while its request
        // is still open.
        auto *p = new MusteriAnaRaporlarPage(RaporOrtami::cari());
        QTRY_COMPARE(m_o->servis->isteklerYolu(yillikYolu).size(), 1);
        delete p;
        // Longer than the 300 ms delay, so the refused answer comes in while the test and its
        // service still exist. A write into the deleted page would happen during this wait.
        QTest::qWait(500);
        m_o->servis->arizaSecici = nullptr;
    }

    // The band opens each report with the customer; the statement is the one loaded.
    void bantAcar()
    {
        m_o->servis->sonucVer(extreYolu, 1, QVariantList { RaporOrtami::hareket(1, "2024-01-01T00:00:00", 0, 100) });
        m_o->servis->sonucVer(yillikYolu, 1, QVariantList {});
        MusteriAnaRaporlarPage p(RaporOrtami::cari());
        // The buttons hand the loaded statement on, so the clicks have to wait for its row.
        QTRY_COMPARE(p.extre()->extreListesi.size(), 1);
        KwBetik betik;
        // Queues an empty answer for the customer menu. The last button therefore asks its
        // question and opens nothing, which is why eight clicks give seven pages.
        betik.siradaki("cariClick", ""); // the customer menu, dismissed
        // The click order fixes the indexes used on m_argumanlar below.
        for (const char *ad : { "extreButonu", "tahsilatlarButonu", "musteri360Butonu", "malzemeHareketleriButonu",
                 "aylikSatinalmaButonu", "cekSenetButonu", "hesapOzetiButonu", "cariIslemleriButonu" })
            p.findChild<QToolButton *>(QLatin1String(ad))->click();
        // Two pages appear twice and differ by argument: the material movements page gets tur 5
        // and then 6, the 360 page gorunum 1 and then 2.
        QCOMPARE(m_acilanlar,
            (QStringList { "MusteriExtrePage", "MusteriTahsilatlarPage", "Musteri360Page",
                "MusteriMalzemeHareketDokumuPage", "MusteriMalzemeHareketDokumuPage", "Musteri360Page",
                "MusteriHesapOzeti" }));
        // The customer's name reaches the menu as it is, with & and < not escaped, unlike in the
        // HTML texts.
        QCOMPARE(betik.sorulanlar, QStringList { QStringLiteral("cariClick: Ayşe & <Oğul> Ltd") });
        QCOMPARE(m_argumanlar.at(0).value("extre").value<MusteriExtrePaylasimi>(), p.extre());
        QCOMPARE(m_argumanlar.at(1).value("satirlar").toList().size(), 1);
        QCOMPARE(m_argumanlar.at(2).value("musteri").toLongLong(), 42);
        QCOMPARE(m_argumanlar.at(2).value("gorunum").toInt(), 1);
        QCOMPARE(m_argumanlar.at(3).value("tur").toInt(), 5);
        QCOMPARE(m_argumanlar.at(4).value("tur").toInt(), 6);
        QCOMPARE(m_argumanlar.at(4).value("cari").toMap().value("LOGICALREF").toLongLong(), 42);
        QCOMPARE(m_argumanlar.at(5).value("gorunum").toInt(), 2);
    }

    // Codes 2, 62, 72 and 38 drop out, and the others keep their incoming order, so 70 still
    // stands before 4.
    void tahsilatSuzgeci()
    {
        QList<QVariantMap> satirlar;
        for (int kod : { 1, 2, 61, 62, 72, 70, 4, 5, 20, 38 })
            satirlar << RaporOrtami::hareket(kod, "2024-01-01T00:00:00", 0, 1);
        QStringList kodlar;
        for (const QVariantMap &s : MusteriAnaRaporlarBack::tahsilatSatirlari(satirlar))
            kodlar << s.value("TRCODE").toString();
        QCOMPARE(kodlar, (QStringList { "1", "61", "62", "70", "4", "5", "20" }));
    }

    // The collections list heads debit and credit as the statement does.
    void tahsilatBasliklari()
    {
        // The page gets its movements directly, so no answer has to be registered for it.
        MusteriTahsilatlarPage p({ RaporOrtami::hareket(1, "2024-01-01T00:00:00", 3, 7) }, RaporOrtami::cari());
        const QStringList b = MusteriTahsilatlarPage::basliklar();
        const QStringList a = MusteriTahsilatlarPage::anahtarlar();
        // Headings and keys are parallel lists, so a key's position finds its heading. Moving a
        // column in one list has to be matched in the other.
        QCOMPARE(b.at(a.indexOf("DEBIT")), Static::getLangData("borc"));
        QCOMPARE(b.at(a.indexOf("CREDIT")), Static::getLangData("alacak"));
        QCOMPARE(p.tablo()->state().items.size(), 1);
    }

    // A total without a symbol keeps its labels, with empty parentheses.
    void toplamKartlari()
    {
        // The row is created without a parent, so the test owns it and frees it through the
        // unique_ptr.
        std::unique_ptr<QWidget> w(MusteriRaporOrtak::toplamSatiri(
            { { "Borc", 10 }, { "Alacak", 2.5 }, { "ToplamBakiye", 7.5 }, { "BorcAlacakBilgi", "(B)" } }));
        QStringList metinler;
        for (const char *k : { "borcKarti", "alacakKarti", "bakiyeKarti" }) {
            auto *kart = w->findChild<QWidget *>(QLatin1String(k));
            metinler << kart->findChild<QLabel *>("kwSmallCardBaslik")->text() + "|"
                    + kart->findChild<QLabel *>("kwSmallCardAltBaslik")->text();
        }
        // The direction mark "(B)" follows the balance amount and is not added to debit or credit.
        // The parentheses after the labels stay empty because the map carries no currency symbol.
        QCOMPARE(metinler, (QStringList { "10,00|Borç ()", "2,50|Alacak ()", "7,50 (B)|Bakiye ()" }));
    }

    void ustBilgi_data()
    {
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<QString>("taxnr");
        QTest::addColumn<QString>("beklenen");
        // Only the first marker is replaced; the second stays in the text as written.
        QTest::newRow("tax no twice: first only") << "#CARI_VN#/#CARI_VN#"
                                                  << "111"
                                                  << "111/#CARI_VN#";
        // With TAXNR empty the marker takes the customer's TCKNO, and the markup of the setting
        // itself is kept.
        QTest::newRow("TCKNO when TAXNR empty") << "<i>#CARI_VN#</i>"
                                                << ""
                                                << "<i>12345678901</i>";
        // Values from the customer are escaped before they go into the text: & becomes &amp; and <
        // becomes &lt;.
        QTest::newRow("title escaped") << "#CARI_UNVAN# #CARI_VD#"
                                       << ""
                                       << "Ayşe &amp; &lt;Oğul&gt; Ltd Kadıköy";
    }
    void ustBilgi()
    {
        QFETCH(QString, ayar);
        QFETCH(QString, taxnr);
        QFETCH(QString, beklenen);
        // The template is read from the system settings, so it has to be in place before
        // extreUstBilgi is called.
        Static::ayarlarJsonSistem().insert("EXTRE_UST_BILGI", ayar);
        QVariantMap c = RaporOrtami::cari();
        c.insert("TAXNR", taxnr);
        QCOMPARE(MusteriRaporOrtak::extreUstBilgi(c), beklenen);
    }

    void hesapOzeti_data()
    {
        QTest::addColumn<QVariantList>("satirlar");
        QTest::addColumn<QStringList>("beklenen");
        // Rows are summed by code: for code 1, debit 10 + 2 = 12 and credit 1 + 3 = 4. The
        // differing ISLEM_ADI of the later row neither splits the group nor renames it. Codes 0
        // and -3 are left out of the total as well, which stays at 12 and 5 + 4 = 9.
        QTest::newRow("1, 61, 1") << QVariantList {
            RaporOrtami::hareket(1, "", 10, 1), RaporOrtami::hareket(61, "", 0, 5),
            [] {
                QVariantMap s = RaporOrtami::hareket(1, "", 2, 3);
                s.insert("ISLEM_ADI", "Başka ad");
                return s;
            }(),
            RaporOrtami::hareket(0, "", 100, 100), RaporOrtami::hareket(-3, "", 100, 100)
        } << QStringList { "İşlem 1|12,00|4,00", "İşlem 61|0,00|5,00", "Genel Toplam|12,00|9,00" };
        // Without movements the total row is still drawn, with zeros.
        QTest::newRow("empty") << QVariantList {} << QStringList { "Genel Toplam|0,00|0,00" };
    }
    void hesapOzeti()
    {
        QFETCH(QVariantList, satirlar);
        QFETCH(QStringList, beklenen);
        auto e = std::make_shared<MusteriExtreVerisi>();
        for (const QVariant &v : satirlar)
            e->extreListesi << v.toMap();
        MusteriHesapOzeti p(e, RaporOrtami::cari());
        QStringList gercek;
        // Each table row becomes "name|debit|credit", so one comparison covers the number of rows,
        // their order and their contents.
        for (int r = 0; r < p.tablo()->rowCount(); ++r)
            gercek << p.tablo()->item(r, 0)->text() + "|" + p.tablo()->item(r, 1)->text() + "|"
                    + p.tablo()->item(r, 2)->text();
        QCOMPARE(gercek, beklenen);
    }
};

// The Q_OBJECT class is defined in this source file, so its generated moc code has to be included
// after the class.
KAV_TEST(MusteriAnaRaporlarTest)
#include "tst_MusteriAnaRaporlarTest.moc"
