/*
 * Exercises RotaBack: which customers are on the route for a viewed day, and what happens when one
 * of them is tapped or completed. The day rule is checked on plain maps through loglariDizinle(),
 * rotadaMi() and rotaSuz(). The other tests fill local tables, prepare the fake service's answers
 * and the user's replies, and run a RotaBack call to its end with bekle(). They then compare the
 * requests the service recorded, the dialogs that were asked and the rows that were stored.
 * Answers and replies must be in place before the call starts, because it uses them while bekle()
 * waits.
 */
#include "../crm/CrmTestOrtami.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "RotaBack.h"

#include <QTest>

namespace {

// Read address of the completion log; logKaydet below is where a new completion goes. init() gives
// both a successful default answer, so a test sets one again only when the content matters.
const QString logGetir = QStringLiteral("/api/belge/LogKayitGetir");
const QString logKaydet = QStringLiteral("/api/belge/logKaydet");

// An invalid gunler or siklik leaves its key out of the map, so a missing column can be tested
// apart from a 0. ORDDAY is a bit mask with Monday as 1, Tuesday as 2 and Wednesday as 4. The
// values stay QVariant because their type counts as well, as rotaTekGecis() shows.
QVariantMap cari(qint64 ref, const QVariant &gunler, const QVariant &siklik = QVariant(), qint64 aktif = 0)
{
    QVariantMap m { { "LOGICALREF", ref }, { "CODE", QString("C%1").arg(ref) }, { "DEFINITION_", QString("Cari %1").arg(ref) },
        { "ACTIVE", aktif } };
    if (gunler.isValid())
        m.insert("ORDDAY", gunler);
    if (siklik.isValid())
        m.insert("CLORDFREQ", siklik);
    return m;
}

QVariantMap logSatiri(qint64 cariRef, const QString &tarih)
{
    return { { "CARI_ID", cariRef }, { "TARIH", tarih } };
}

} // namespace

// Qt Test runs a function ending in _data first and then its partner once per row, with init() and
// cleanup() around each run.
class RotaBackTest : public QObject
{
    Q_OBJECT
private:
    // Exists only from init() to cleanup(), so requests recorded in one run do not count in the
    // next.
    std::unique_ptr<CrmTestOrtami> m_o;

    // A moment in March 2024. Fixed dates keep the weekday arithmetic independent of the day the
    // tests run.
    static QDateTime an(int gun, int saat, int dakika = 0) { return QDateTime(QDate(2024, 3, gun), QTime(saat, dakika)); }

private Q_SLOTS:
    // Expected texts such as the alert title "Uyarı" are Turkish, so the language must be loaded
    // first. If this check fails, Qt Test skips the test functions.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<CrmTestOrtami>();
        m_o->servis->sonucVer(logGetir, 1, QVariantList());
        m_o->servis->sonucVer(logKaydet, 1);
    }
    void cleanup()
    {
        // The settings are global and outlive m_o, so a page limit left here would cut the lists
        // of later tests. Qt Test calls cleanup() after a failed check too.
        Static::ayarlarJson().remove("LIST_AMOUNT");
        m_o.reset();
    }

    // Visiting weekdays and the interval against the logged completions. 13 March 2024 is a
    // Wednesday, 11 March a Monday.
    void rotaKurali_data()
    {
        // Qt Test wants a streamed value to have exactly the column's type, hence QVariant(5) and
        // not a bare 5 in the rows.
        QTest::addColumn<QVariant>("gunler");
        QTest::addColumn<QVariant>("siklik");
        QTest::addColumn<QStringList>("loglar");
        QTest::addColumn<QDateTime>("gorulen");
        QTest::addColumn<bool>("rotada");
        // 5 is 1 + 4: Monday's and Wednesday's bits are set, Tuesday's 2 and Sunday's 64 are not,
        // which gives the results of the first four rows.
        QTest::newRow("Mon+Wed on Wednesday") << QVariant(5) << QVariant() << QStringList() << an(13, 10) << true;
        QTest::newRow("Mon+Wed on Monday") << QVariant(5) << QVariant() << QStringList() << an(11, 10) << true;
        QTest::newRow("Mon+Wed on Tuesday") << QVariant(5) << QVariant() << QStringList() << an(12, 10) << false;
        QTest::newRow("Mon+Wed on Sunday") << QVariant(5) << QVariant() << QStringList() << an(17, 10) << false;
        QTest::newRow("no days") << QVariant(0) << QVariant() << QStringList() << an(13, 10) << false;
        QTest::newRow("missing days") << QVariant() << QVariant() << QStringList() << an(13, 10) << false;
        // In two's complement -1 has all bits set, so a bare mask test would accept Wednesday. The
        // range has to be checked as well.
        QTest::newRow("negative days") << QVariant(-1) << QVariant() << QStringList() << an(13, 10) << false;
        // 128 lacks Wednesday's bit anyway. rotaTekGecis() uses 132, which is 128 + 4, where the
        // upper limit alone keeps the customer out.
        QTest::newRow("above 127") << QVariant(128) << QVariant() << QStringList() << an(13, 10) << false;
        QTest::newRow("F7 logged today") << QVariant(4) << QVariant(7) << QStringList { "2024-03-13 09:00:00.000" }
                                         << an(13, 10) << false;
        // 6 March 16:00 to 13 March 10:00 is 6 days and 18 hours, short of seven full days, yet
        // the visit is due. A late completion must not cancel an earlier hour a week on.
        QTest::newRow("F7 last Wednesday only") << QVariant(4) << QVariant(7)
                                                << QStringList { "2024-03-06 16:00:00.000" } << an(13, 10) << true;
        // The log is one day old, well inside the interval of 7, but it was made on a Tuesday. A
        // completion on another weekday does not hold back the Wednesday visit.
        QTest::newRow("F7 yesterday only") << QVariant(4) << QVariant(7) << QStringList { "2024-03-12 11:00:00.000" }
                                           << an(13, 10) << true;
        // Without an interval, a completion two hours earlier on the same day still takes the
        // customer off the route.
        QTest::newRow("missing F logged today") << QVariant(4) << QVariant() << QStringList { "2024-03-13 08:00:00.000" }
                                                << an(13, 10) << false;
        QTest::newRow("F14 Monday before") << QVariant(1) << QVariant(14) << QStringList { "2024-03-04 12:00:00.000" }
                                           << an(11, 10) << false;
        // 26 February 12:00 to 11 March 10:00 is 13 days and 22 hours, as February 2024 has 29
        // days. That is close enough to count as 14.
        QTest::newRow("F14 two Mondays before") << QVariant(1) << QVariant(14)
                                                << QStringList { "2024-02-26 12:00:00.000" } << an(11, 10) << true;
        // The same log seen ten hours earlier: 13 days and 12 hours do not count as 14. The time
        // of day in gorulen therefore matters, not the calendar dates alone.
        QTest::newRow("F14 two Mondays before at 00:00")
            << QVariant(1) << QVariant(14) << QStringList { "2024-02-26 12:00:00.000" } << an(11, 0) << false;
        // The February row alone would make the visit due, as two rows above; the one from 4 March
        // has to decide.
        QTest::newRow("F14 latest row counts") << QVariant(1) << QVariant(14)
                                               << QStringList { "2024-02-26 12:00:00.000", "2024-03-04 08:00:00.000" }
                                               << an(11, 10) << false;
        // With no log there is nothing to count 28 days from, so the day mask alone decides, and
        // 127 has all seven days set.
        QTest::newRow("never logged") << QVariant(127) << QVariant(28) << QStringList() << an(14, 10) << true;
    }
    void rotaKurali()
    {
        QFETCH(QVariant, gunler);
        QFETCH(QVariant, siklik);
        QFETCH(QStringList, loglar);
        QFETCH(QDateTime, gorulen);
        QVariantList satirlar;
        for (const QString &t : loglar)
            satirlar << logSatiri(5, t);
        // Dated on the viewed day, so an index that mixed customers up would take customer 5 off
        // the route in the rows that expect true.
        satirlar << logSatiri(6, gorulen.toString("yyyy-MM-dd 08:00:00.000")); // someone else's completion
        QTEST(RotaBack::rotadaMi(cari(5, gunler, siklik), RotaBack::loglariDizinle(satirlar), gorulen), "rotada");
    }

    // One pass over many customers: several share a visiting-day value, some hold it in a
    // kind that selects no day, and one customer's logs come newest first over two weekdays.
    // Each customer is judged on its own, as one at a time.
    void rotaTekGecis()
    {
        // Seen on Wednesday 13 March. Customers 4 and 5 hold the right number as a double and as
        // text, and neither is selected. Customer 6 belongs to Tuesday, 3 was completed an hour
        // before, and 9 has Wednesday's bit but exceeds 127.
        const QList<QVariantMap> cariler { cari(1, 4), cari(2, 5), cari(3, 4, 7), cari(4, 4.0), cari(5, QString("4")),
            cari(6, 2), cari(7, qint64(4), 14), cari(8, 5), cari(9, 132) };
        // Customer 7 has an interval of 14. Its newest row, 6 March, is a week old, so it is not
        // due; letting the last row read win would give 28 February 09:00, 14 days and 1 hour
        // back, and wrongly select it. Customer 8's log is from a Tuesday and does not block
        // Wednesday.
        const QVariantList loglar { logSatiri(3, "2024-03-13 09:00:00.000"), logSatiri(8, "2024-03-12 09:00:00.000"),
            logSatiri(7, "2024-03-06 09:00:00.000"), logSatiri(7, "2024-02-28 09:00:00.000"),
            logSatiri(2, "2024-03-06 15:00:00.000"), logSatiri(2, "2024-03-11 15:00:00.000") };
        const RotaBack::LogDizini dizin = RotaBack::loglariDizinle(loglar);
        const QDateTime gorulen = an(13, 10);
        QStringList tekTek, birlikte;
        for (const QVariantMap &c : cariler)
            if (RotaBack::rotadaMi(c, dizin, gorulen))
                tekTek << c.value("LOGICALREF").toString();
        for (const QVariantMap &c : RotaBack::rotaSuz(cariler, dizin, gorulen))
            birlikte << c.value("LOGICALREF").toString();
        // The result is compared with a written-out list first, since two ways that were wrong
        // alike would still equal each other. The input order is kept.
        QCOMPARE(birlikte, (QStringList { "1", "2", "8" }));
        QCOMPARE(tekTek, birlikte);
    }

    // Active customers with visiting days, read without a page limit; the log request asks
    // for the 28 days up to the viewed day.
    void logoRotaListesi()
    {
        // The limit of 2 is below the three customers expected, so a read that applied it could
        // not pass.
        Static::ayarlarJson().insert("LIST_AMOUNT", 2);
        // Customer 3 drops out for ACTIVE 1, 4 for having no day and 6 for being a Tuesday
        // customer. Customer 2 fits the day but is completed in the log answer below.
        BaseRepository("M_CLCARD").bulkInsert({ cari(1, 4), cari(2, 4, 7), cari(3, 4, QVariant(), 1), cari(4, 0), cari(5, 4),
            cari(6, 2), cari(7, 4) });
        m_o->servis->sonucVer(logGetir, 1, QVariantList { logSatiri(2, "2024-03-13 09:00:00.000") });
        RotaBack back(nullptr);
        const auto l = bekle(back.logoRotaListesi(an(13, 10)));
        QVERIFY(l);
        QStringList refler;
        for (const QVariantMap &m : *l)
            refler << m.value("LOGICALREF").toString();
        QCOMPARE(refler, (QStringList { "1", "5", "7" }));
        const auto istek = m_o->istekler(logGetir);
        // One log request serves all customers of the list.
        QCOMPARE(istek.size(), 1);
        // 13 March minus 28 days is 14 February in a leap year. Both bounds are sent at midnight
        // although the day is viewed at 10:00.
        QCOMPARE(istek.first().form.value("tarih1"), QString("2024-02-14 00:00:00.000"));
        QCOMPARE(istek.first().form.value("tarih2"), QString("2024-03-13 00:00:00.000"));
        QCOMPARE(istek.first().form.value("tur"), QString("2"));

        // A map where a list belongs gives an empty result, which a caller can tell apart from a
        // route that has no customers.
        m_o->servis->sonucVer(logGetir, 1, QVariantMap());
        QVERIFY(!bekle(back.logoRotaListesi(an(13, 10))));
    }

    // The route reads the columns it and its list use (the configured sort column too, a
    // name that is no column left out); a tap opens the menu on the whole stored card.
    void rotaKolonlariVeTamKart()
    {
        QVariantMap tam = cari(12, 4);
        tam.insert("DEFINITION_", "Tam Kart");
        tam.insert("SPECODE", "B");
        tam.insert("ADDR1", "Cadde 1");
        BaseRepository("M_CLCARD").bulkInsert({ tam });
        // The setting adds its column to the read, so SPECODE comes back while ADDR1, stored on
        // the same row, does not.
        Static::ayarlarJsonSistem().insert("ROTA_SIRALAMA_TURU", "SPECODE");
        RotaBack back(nullptr);
        QList<QVariantMap> l = back.rotaCarileri();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value("ORDDAY").toInt(), 4);
        QCOMPARE(l.first().value("SPECODE").toString(), QString("B"));
        QVERIFY(!l.first().contains("ADDR1"));
        Static::ayarlarJsonSistem().insert("ROTA_SIRALAMA_TURU", "1; drop table M_CLCARD");
        l = back.rotaCarileri();
        // cleanup() in this class removes only LIST_AMOUNT, so this key is taken out here.
        Static::ayarlarJsonSistem().remove("ROTA_SIRALAMA_TURU");
        QCOMPARE(l.size(), 1);
        QVERIFY(!l.first().contains("SPECODE"));

        // An open visit lets the check go on to the menu without a question.
        m_o->servis->sonucVer(CrmTestOrtami::getir, 1, QVariantList { ziyaretSatiri(9, 1, 1) });
        KwBetik betik;
        betik.siradaki("cariClick", "");
        // The row passed in carries another name than the stored one, so the menu title can read
        // "Tam Kart" only if the card is taken from the table again.
        QVariantMap kesik = l.first();
        kesik.insert("DEFINITION_", "Kesik");
        bekle(back.cariCrmKontrol(kesik));
        QVERIFY(betik.sorulanlar.contains("cariClick: Tam Kart"));
    }

    // No open visit: the question, then the typed reason goes out as a route visit; the menu
    // opens whatever the answers.
    void ziyaretKontrolu_data()
    {
        QTest::addColumn<QVariantList>("acikZiyaretler");
        QTest::addColumn<QVariantList>("cevaplar"); // yes/no, then the reason when yes
        QTest::addColumn<int>("ziyaretler");
        QTest::newRow("open visit") << QVariantList { ziyaretSatiri(9, 1, 1) } << QVariantList() << 0;
        QTest::newRow("none, no") << QVariantList() << QVariantList { false } << 0;
        QTest::newRow("none, yes") << QVariantList() << QVariantList { true, "Kapalıydı" } << 1;
    }
    void ziyaretKontrolu()
    {
        QFETCH(QVariantList, acikZiyaretler);
        QFETCH(QVariantList, cevaplar);
        QFETCH(int, ziyaretler);
        m_o->servis->sonucVer(CrmTestOrtami::getir, 1, acikZiyaretler);
        KwBetik betik;
        // Replies are queued in the order the dialogs come: yes or no, the reason, then the menu.
        // The open visit row queues the menu reply alone.
        if (!cevaplar.isEmpty())
            betik.onay(cevaplar.at(0).toBool());
        if (cevaplar.size() > 1)
            betik.metin(cevaplar.at(1).toString());
        betik.siradaki("cariClick", "");
        RotaBack back(nullptr);
        // A fixed clock makes the title, the visit date and the start of the visit query
        // predictable.
        back.saat = [] { return QDateTime(QDate(2024, 3, 13), QTime(10, 0)); };
        bekle(back.cariCrmKontrol(cari(12, 4)));
        QVERIFY(betik.sorulanlar.contains("cariClick: Cari 12"));
        QCOMPARE(betik.bekleyen(), 0);
        const auto getir = m_o->istekler(CrmTestOrtami::getir);
        QCOMPARE(getir.size(), 1);
        QCOMPARE(getir.first().form.value("cariID"), QString("12"));
        // One day before the fixed clock with the time kept, unlike the midnight bounds of the log
        // request.
        QCOMPARE(getir.first().form.value("tarih1"), QString("2024-03-12 10:00:00.000"));
        if (ziyaretler == 0) {
            // A visit may still be on its way when cariCrmKontrol() has finished, so a wrong one
            // gets time to arrive before the count of 0 is checked.
            QTest::qWait(50);
            QCOMPARE(m_o->istekler(CrmTestOrtami::ekle).size(), 0);
            return;
        }
        QTRY_COMPARE(m_o->istekler(CrmTestOrtami::ekle).size(), 1);
        const QVariantMap z = m_o->gonderilen(CrmTestOrtami::ekle, "ziyaret");
        QCOMPARE(z.value("BASLIK").toString(), QString("Rota (13-03-24 10:00)"));
        QCOMPARE(z.value("ICERIK").toString(), QString("Kapalıydı"));
        QCOMPARE(z.value("GORUSULEN_YETKILI").toString(), QString("- - - - - -"));
        QCOMPARE(z.value("ROTA").toString(), QString("true"));
        QCOMPARE(z.value("CARI_ID").toInt(), 12);
        QCOMPARE(z.value("TUR_ID").toInt(), 1);
        QCOMPARE(z.value("ID").toInt(), -1);
        QCOMPARE(z.value("TBX_CLIENT_ID").toInt(), 42);
        QCOMPARE(z.value("TARIH").toString(), QString("2024-03-13 10:00:00.000"));
    }

    // A visit answer that is no list ends the check: no question and no menu.
    void ziyaretKontroluHatasi()
    {
        m_o->servis->sonucVer(CrmTestOrtami::getir, 1, QVariantMap { { "x", 1 } });
        KwBetik betik;
        // The reply is queued although no menu may open; one opened by mistake would appear in
        // sorulanlar.
        betik.siradaki("cariClick", "");
        RotaBack back(nullptr);
        bekle(back.cariCrmKontrol(cari(12, 4)));
        QVERIFY(betik.sorulanlar.isEmpty());
    }

    // Answering no must leave no trace. Yes writes the log and a position, and adds a closing
    // detail if a visit is open.
    void tamamlama_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QVariantList>("acikZiyaretler");
        QTest::newRow("no") << false << QVariantList { ziyaretSatiri(9, 1, 1) };
        // Of two open visits the first in the service's answer, 9, receives the closing detail.
        QTest::newRow("yes, open visit") << true << QVariantList { ziyaretSatiri(9, 1, 1), ziyaretSatiri(8, 1, 1) };
        QTest::newRow("yes, no open visit") << true << QVariantList();
    }
    void tamamlama()
    {
        QFETCH(bool, evet);
        QFETCH(QVariantList, acikZiyaretler);
        m_o->servis->sonucVer(CrmTestOrtami::getir, 1, acikZiyaretler);
        KwBetik betik;
        betik.onay(evet);
        RotaBack back(nullptr);
        back.saat = [] { return QDateTime(QDate(2024, 3, 13), QTime(10, 0)); };
        bekle(back.cariRotaTamamla(cari(12, 4)));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        // Read right after the awaited call: log and position are expected to be finished by then,
        // whereas the visit detail further down is waited for.
        const auto konumlar = BaseRepository("M_CLIENT_GEOPOS").getAll();
        if (!evet) {
            QCOMPARE(m_o->istekler(logKaydet).size(), 0);
            QCOMPARE(m_o->istekler(CrmTestOrtami::getir).size(), 0);
            QVERIFY(konumlar.isEmpty());
            return;
        }
        const auto log = m_o->istekler(logKaydet);
        QCOMPARE(log.size(), 1);
        const QVariantList gonderilen = KavJson::parse(log.first().form.value("log").toUtf8()).toList();
        QCOMPARE(gonderilen.size(), 1);
        const QVariantMap m = gonderilen.first().toMap();
        // The same kind that logoRotaListesi() asks for as "tur", so a completion has to carry it
        // to be found by the route read.
        QCOMPARE(m.value("LOG_TURU").toInt(), 2);
        QCOMPARE(m.value("CARI_ID").toInt(), 12);
        QCOMPARE(m.value("KULLANICI_ID").toInt(), 7);
        QCOMPARE(m.value("PK_ID").toInt(), -1);
        QCOMPARE(m.value("SIPARIS_ID").toInt(), -1);
        QCOMPARE(m.value("URUN_ID").toInt(), -1);
        QCOMPARE(m.value("BIRIM_DETAY_ID").toInt(), -1);
        QCOMPARE(m.value("MIKTAR").toDouble(), -1.0);
        QCOMPARE(m.value("FIYAT").toDouble(), -1.0);
        QCOMPARE(m.value("IS_SYNC").toInt(), 0);
        QVERIFY(!m.value("ISLEM_TARIHI").toString().isEmpty());

        QCOMPARE(konumlar.size(), 1);
        QCOMPARE(konumlar.first().value("KONUM_TURU").toInt(), 21);
        QCOMPARE(konumlar.first().value("KAYNAK_REF").toInt(), 3);
        QVERIFY(konumlar.first().value("BELGE_NO").toString().startsWith("Rota-"));
        // "Rota-" has 5 characters, so a size above 10 asks for at least six more behind it.
        QVERIFY(konumlar.first().value("BELGE_NO").toString().size() > 10);

        if (acikZiyaretler.isEmpty()) {
            QTest::qWait(50);
            QCOMPARE(m_o->istekler(CrmTestOrtami::detayEkle).size(), 0);
            return;
        }
        QTRY_COMPARE(m_o->istekler(CrmTestOrtami::detayEkle).size(), 1);
        const QVariantMap d = KavJson::parse(m_o->istekler(CrmTestOrtami::detayEkle).first().form.value("ziyaretDetay").toUtf8()).toMap();
        QCOMPARE(d.value("ZIYARET_ID").toInt(), 9);
        QCOMPARE(d.value("DURUM_ID").toInt(), 3);
        QCOMPARE(d.value("ICERIK").toString(), QString("Rota işlemi sonlandırıldı."));
        QCOMPARE(d.value("BASLIK").toString(), QString("Rota (13-03-24 10:00)"));
        QCOMPARE(d.value("SABLON_ID").toInt(), 0);
        QCOMPARE(d.value("ID").toInt(), -1);
    }

    // The service closing the page mid-wait: the check and the completion stop quietly.
    void kapanirkenBekleme()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        KwBetik betik;
        // Created on the heap so it can be deleted while the answer is still 300 ms away. The task
        // outlives it and must run to its end without asking anything.
        auto *back = new RotaBack(nullptr);
        auto t = back->cariCrmKontrol(cari(12, 4));
        delete back;
        bekle(std::move(t));
        QVERIFY(betik.sorulanlar.isEmpty());
    }

    // Rows without JsonData are left out; the row's own values win over the data's keys.
    void isaretler()
    {
        RotaBack back(nullptr);
        QCOMPARE(bekle(back.rotaListesiOlustur()), QVariantList());
        // In row 1 the data's ID 99 and "eski" lose to the row's 1 and "Bir", while lat, which the
        // row lacks, comes through. Row 3 shows that an empty object still counts as data.
        BaseRepository("M_CLCARD_ROUTE").bulkInsert({
            { { "ID", 1 }, { "APPOINTMENT_ID", 10 }, { "CLCARD_ID", 100 }, { "DEFINITION_", "Bir" },
                { "JsonData", "{\"ID\":99,\"lat\":40.5,\"CariUnvan\":\"eski\"}" } },
            { { "ID", 2 }, { "APPOINTMENT_ID", 20 }, { "CLCARD_ID", 200 }, { "DEFINITION_", "İki" } },
            { { "ID", 3 }, { "APPOINTMENT_ID", 30 }, { "CLCARD_ID", 300 }, { "DEFINITION_", "Üç" }, { "JsonData", "{}" } },
        });
        const QVariantList l = bekle(back.rotaListesiOlustur());
        QCOMPARE(l.size(), 2);
        const QVariantMap ilk = l.first().toMap();
        QCOMPARE(ilk.value("ID").toInt(), 1);
        QCOMPARE(ilk.value("RotaID").toInt(), 10);
        QCOMPARE(ilk.value("CariID").toInt(), 100);
        QCOMPARE(ilk.value("CariUnvan").toString(), QString("Bir"));
        QCOMPARE(ilk.value("lat").toDouble(), 40.5);
        QCOMPARE(l.at(1).toMap().value("CariUnvan").toString(), QString("Üç"));

        // Here the page limit does apply, unlike in logoRotaListesi(). It is set before the new
        // object is built.
        Static::ayarlarJson().insert("LIST_AMOUNT", 1);
        RotaBack kisa(nullptr);
        QCOMPARE(bekle(kisa.rotaListesiOlustur()).size(), 1);
    }

    // The second call works on an already empty table and has to finish as well.
    void gecmisTemizle()
    {
        BaseRepository("M_CLCARD_ROUTE_COMPLETE").bulkInsert({ { { "CLCARD_ID", 1 } }, { { "CLCARD_ID", 2 } } });
        RotaBack back(nullptr);
        bekle(back.gecmisRotalariTemizle());
        QVERIFY(BaseRepository("M_CLCARD_ROUTE_COMPLETE").getAll().isEmpty());
        bekle(back.gecmisRotalariTemizle());
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc file is included below; without it the
// slots would have no meta-object and the program would not link.
KAV_TEST(RotaBackTest)
#include "tst_RotaBackTest.moc"
