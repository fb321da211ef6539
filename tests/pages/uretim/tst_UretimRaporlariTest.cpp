/*
 * Checks how production rows become groups per product and how the report's filter behaves over
 * several reloads. Grouping and the detail text are static functions tested on plain values. The
 * filter tests run a state against the fake service, where search text and date are remembered
 * between calls and each reload sends both. The last test overlaps two searches to check that the
 * order of sending, not the order of arrival, decides which report is shown.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "Ortak.h"
#include "UretimTestOrtami.h"
#include "uretim_raporlari/UretimRaporlariPageState.h"

// The production report: rows grouped by product name, the detail text and the filter
// that every reload sends whole.
class UretimRaporlariTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<UretimTestOrtami> m_o;

    static QVariantMap satir(const char *ad, const char *kod, double miktar, const char *tarih)
    {
        return { { "NAME", ad }, { "CODE", kod }, { "AMOUNT", miktar }, { "DATE_", tarih } };
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<UretimTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    // Groups in the order their names first come, each with the first row's code and every
    // row's amount and time in answer order.
    void gruplama_data()
    {
        QTest::addColumn<QList<QVariantMap>>("satirlar");
        QTest::addColumn<QList<QVariantMap>>("beklenen");
        const auto grup = [](const char *ad, const char *kod, const QVariantList &detaylar) {
            return QVariantMap { { "NAME", ad }, { "CODE", kod }, { "DETAILS", detaylar } };
        };
        const auto detay = [](double miktar, const char *tarih) {
            return QVariantMap { { "AMOUNT", miktar }, { "DATE_", tarih } };
        };
        QTest::newRow("none") << QList<QVariantMap> {} << QList<QVariantMap> {};
        // The second Masa row carries the code M2, yet the group keeps M1 from its first row. The
        // later Sandalye row has an earlier date and still comes second, so details are not sorted
        // by time.
        QTest::newRow("names interleaved")
            << QList<QVariantMap> { satir("Masa", "M1", 2, "2025-03-05T14:07:00"),
                   satir("Sandalye", "S1", 4, "2025-03-05T15:00:00"), satir("Masa", "M2", 1.5, "2025-03-05T16:30:00"),
                   satir("Dolap", "D1", 1, "2025-03-06T08:00:00"), satir("Sandalye", "S2", 3, "2025-03-04T09:00:00") }
            << QList<QVariantMap> { grup("Masa", "M1",
                                        { detay(2, "2025-03-05T14:07:00"), detay(1.5, "2025-03-05T16:30:00") }),
                   grup("Sandalye", "S1", { detay(4, "2025-03-05T15:00:00"), detay(3, "2025-03-04T09:00:00") }),
                   grup("Dolap", "D1", { detay(1, "2025-03-06T08:00:00") }) };
        // Names are compared exactly: "ÇİVİ" and "çivi" form two groups, so folding the case of
        // the names before grouping would break this row.
        QTest::newRow("names differ by case and Turkish letters")
            << QList<QVariantMap> { satir("ÇİVİ", "C1", 5, "2025-03-05T10:00:00"),
                   satir("çivi", "C2", 6, "2025-03-05T11:00:00"), satir("ÇİVİ", "C3", 7, "2025-03-05T12:00:00") }
            << QList<QVariantMap> {
                   grup("ÇİVİ", "C1", { detay(5, "2025-03-05T10:00:00"), detay(7, "2025-03-05T12:00:00") }),
                   grup("çivi", "C2", { detay(6, "2025-03-05T11:00:00") }) };
    }

    void gruplama()
    {
        QFETCH(QList<QVariantMap>, satirlar);
        QFETCH(QList<QVariantMap>, beklenen);
        // what the page shows of each group
        QList<QVariantMap> gosterilen;
        // The groups are rebuilt with just the compared keys, so extra keys that grupla may carry
        // along do not fail the comparison.
        for (const QVariantMap &g : UretimRaporlariPageState::grupla(satirlar)) {
            QVariantList detaylar;
            for (const QVariant &d : g.value("DETAILS").toList())
                detaylar << QVariantMap { { "AMOUNT", d.toMap().value("AMOUNT") }, { "DATE_", d.toMap().value("DATE_") } };
            gosterilen << QVariantMap { { "NAME", g.value("NAME") }, { "CODE", g.value("CODE") }, { "DETAILS", detaylar } };
        }
        QCOMPARE(gosterilen, beklenen);
    }

    void detayMetni()
    {
        // The time is shown to the minute: 14:07:09 becomes 14:07, with the seconds dropped and
        // not rounded. The amount is compared through formatMoney, so the test follows that
        // function's number format.
        const QString t = UretimRaporlariPageState::detayMetni({ { "AMOUNT", 12.5 }, { "DATE_", "2025-03-05T14:07:09" } });
        QCOMPARE(t, QString("(05.03.2025 14:07)   Üretim Miktarı : ") + Ortak::formatMoney(12.5));
    }

    // A new date keeps the search and a new search keeps the date; a failed answer keeps
    // the groups.
    void filtre()
    {
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Raporlar/Uretim_Raporlari"), 1,
            QVariantList { satir("Masa", "M1", 2, "2025-03-05T14:07:00") });
        KwBetik betik;
        betik.tarih(QDate(2025, 3, 5));
        UretimRaporlariPageState s;
        bekle(s.uretimRaporlariGetir());
        QCOMPARE(s.gruplar.size(), 1);
        // Searching and picking a date both reload by themselves. After these two calls the last
        // request must hold the search from the first and the date from the second.
        bekle(s.ara("Ma"));
        bekle(s.tarihSec());
        auto i = m_o->istekler("/Raporlar/Uretim_Raporlari").last();
        QCOMPARE(i.form.value("aranan"), QString("Ma"));
        QCOMPARE(i.form.value("tarih1"), QString("2025-03-05 00:00:00.000"));
        // A single date is picked for the report, and it is sent as both ends of the range.
        QCOMPARE(i.form.value("tarih2"), i.form.value("tarih1"));
        // From here the service fails. The new search text must still go out with the old date,
        // while the group loaded earlier stays on the page.
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Raporlar/Uretim_Raporlari"), 99, "hata");
        bekle(s.ara("Sa"));
        i = m_o->istekler("/Raporlar/Uretim_Raporlari").last();
        QCOMPARE(i.form.value("aranan"), QString("Sa"));
        QCOMPARE(i.form.value("tarih1"), QString("2025-03-05 00:00:00.000"));
        QCOMPARE(s.gruplar.size(), 1);
    }

    // A search sent while the last one still loads: the older, slower answer never replaces
    // the newer report.
    void eskiYanitYeniAramayiEzmez()
    {
        m_o->servis->isleyici(UretimTestOrtami::yol("/Raporlar/Uretim_Raporlari"), [](const FakeService::Istek &i) {
            const bool eski = i.form.value("aranan") == "Ma";
            // The answer to "Ma" is held back for 800 ms and any other is sent at once, so the
            // first search is overtaken by the second.
            return FakeService::sonuc(
                1, QVariantList { satir(eski ? "Masa" : "Sandalye", "K", 1, "2025-03-05T14:07:00") }, eski ? 800 : 0);
        });
        UretimRaporlariPageState s;
        // The task is kept and not awaited, which leaves the first search pending while the second
        // one runs to its end.
        QCoro::Task<void> ilk = s.ara("Ma");
        bekle(s.ara("Sa"));
        // Waiting for the first search afterwards makes sure its late answer has been handled
        // before the groups are checked; without this the test could pass too early. The task can
        // only be moved, not copied.
        bekle(std::move(ilk));
        QCOMPARE(s.gruplar.size(), 1);
        QCOMPARE(s.gruplar.first().value("NAME").toString(), QString("Sandalye"));
    }
};

KAV_TEST(UretimRaporlariTest)
#include "tst_UretimRaporlariTest.moc"
