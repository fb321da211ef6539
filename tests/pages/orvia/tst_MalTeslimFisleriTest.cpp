/*
 * Runs the delivery slip list and its print against a fake service, with twelve warehouses stored
 * locally. The list, request and print tests set the answers or dialog choices first, let a page
 * state's coroutine finish through bekle, then read the state's rows or the requests the service
 * recorded. Printing is watched at two depths: a lambda in the state's printer slot, and a fake
 * device service that receives the real message. init builds the environment and the dialog script
 * anew before a test and cleanup drops them, while the static settings have to be put back by
 * hand.
 */
#include "BaseRepository.h"
#include "FakeDeviceService.h"
#include "KavMetin.h"
#include "KavWebSocket.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "MalTeslimFisleriPage.h"
#include "Ortak.h"
#include "OrviaOrtami.h"
#include "TupBelgeOrtami.h"

#include <QTest>

namespace {

// The list needs this path alone. A print uses the other two: detayYolu for the cylinder rows and
// satirYolu for the stock lines.
const QString listeYolu = QStringLiteral("/api/OrviaBelge/MalTeslimFisleriFisBazli");
const QString detayYolu = QStringLiteral("/api/OrviaBelge/MalTeslimFisDetaylariFisBazliMusteriGirisCikis");
const QString satirYolu = QStringLiteral("/api/OrviaBelge/MalTeslimFisiWithFisDetay");

// The head row holds just DOCODE and TRCODE; the warehouse numbers, creation time and slip number
// sit in the single detail row, so whatever is shown or printed of them has to be taken from
// there.
QVariantMap transfer()
{
    return { { "DOCODE", "A-1" }, { "TRCODE", 25 },
        { "DETAYLAR", QVariantList { QVariantMap { { "SOURCEINDEX", 1 }, { "DESTINDEX", 12 },
                          { "CAPIBLOCK_CREADEDDATE", "2026-03-05 14:07:09.250" }, { "FICHENO", "F-1" } } } } };
}

// With an empty DETAYLAR there is no date, slip number or source warehouse to find, and the
// customer title is what describes the slip.
QVariantMap musteriFisi()
{
    return { { "DOCODE", "B-1" }, { "TRCODE", 8 }, { "CARIUNVAN", "ACME" }, { "DETAYLAR", QVariantList() } };
}

} // namespace

// The goods delivery slips of a day: what is asked, which rows are kept, how a row reads,
// the detail's cylinder lines and the print.
class MalTeslimFisleriTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<OrviaOrtami> m_o;
    // Answers the dialogs a page state opens. The answer has to be set before the call that asks
    // for it.
    std::unique_ptr<KwBetik> m_betik;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<OrviaOrtami>();
        m_betik = std::make_unique<KwBetik>();
        // a page of five rows: the names must come from every warehouse
        Static::ayarlarJson().insert(L("LIST_AMOUNT"), 5);
        // DEPO 12 lies past the first five rows, and the transfer's DESTINDEX 12 asks for exactly
        // that name.
        for (int nr = 1; nr <= 12; ++nr)
            BaseRepository(L("M_WAREHOUSE"))
                .insertOrUpdate({ { "LOGICALREF", nr }, { "NR", nr }, { "NAME", QStringLiteral("DEPO %1").arg(nr) } }, true);
    }
    void cleanup()
    {
        // The settings map is static and outlives the environment, so the small page size would
        // otherwise leak into later tests.
        Static::ayarlarJson().remove(L("LIST_AMOUNT"));
        m_betik.reset();
        m_o.reset();
    }

    void liste()
    {
        // Four rows go in and two stay: the one with an empty DOCODE and the one lacking the key
        // are dropped. The order of the rest is kept, so index 0 is the transfer and index 1 the
        // customer slip.
        m_o->servis->sonucVer(listeYolu, 1, QVariantList { QVariantMap { { "DOCODE", "" } }, transfer(), musteriFisi(),
                                                QVariantMap { { "TRCODE", 8 } } });
        MalTeslimFisleriPageState s(false);
        // After this both the rows and the warehouse names are loaded; aciklama below needs the
        // two together.
        bekle(s.initState());
        QCOMPARE(s.fisler.size(), 2);
        QCOMPARE(s.aciklama(s.fisler.at(0)), L("DEPO 1 -> DEPO 12"));
        QCOMPARE(s.aciklama(s.fisler.at(1)), L("ACME"));
        // Seconds and milliseconds are cut: 2026-03-05 14:07:09.250 reads 05.03.2026 14:07. The
        // slip without detail rows gives an empty text.
        QCOMPARE(MalTeslimFisleriPageState::tarihMetni(s.fisler.at(0)), L("05.03.2026 14:07"));
        QCOMPARE(MalTeslimFisleriPageState::tarihMetni(s.fisler.at(1)), QString());
        // a warehouse nobody has reads empty
        QCOMPARE(s.getDepoAdi(99), QString());

        // a request that never reached the service keeps the rows
        m_o->servis->arizaEkle(FakeService::Ariza::IsleyipKes);
        bekle(s.malTeslimFisleriMetod());
        QCOMPARE(s.fisler.size(), 2);
        // an answer without rows empties the list
        m_o->servis->sonucVer(listeYolu, 1, QVariant());
        // Code 1 with a null value is a good load of nothing, unlike the cut request above, so the
        // old rows must go.
        bekle(s.malTeslimFisleriMetod());
        QVERIFY(s.fisler.isEmpty());
    }

    void istek_data()
    {
        // The page's flag picks the operation kind: false asks with -1, true with 2. The other
        // checked form fields are the same for both.
        QTest::addColumn<bool>("transferler");
        QTest::addColumn<QString>("islemTuru");
        QTest::newRow("rota") << false << "-1";
        QTest::newRow("gecmis transferler") << true << "2";
    }
    void istek()
    {
        QFETCH(bool, transferler);
        QFETCH(QString, islemTuru);
        MalTeslimFisleriPageState s(transferler);
        // Checked in the second request, so the text has to survive the change of date.
        s.aramaMetni = L("ACME");
        bekle(s.initState());
        // tarihSec takes this date as the user's pick and loads again, which makes two requests
        // together with the one from initState.
        m_betik->tarih(QDate(2026, 3, 5));
        bekle(s.tarihSec());
        const auto istekler = m_o->servis->isteklerYolu(listeYolu);
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(istekler.first().form.value("tarih1"), QDate::currentDate().toString("yyyy-MM-dd"));
        const auto &f = istekler.last().form;
        QCOMPARE(f.value("islemTuru"), islemTuru);
        QCOMPARE(f.value("aranan"), L("ACME"));
        // One picked day fills both ends of the range.
        QCOMPARE(f.value("tarih1"), L("2026-03-05"));
        QCOMPARE(f.value("tarih2"), L("2026-03-05"));
    }

    // "Adr" is the delivery slip's print with operation 103 instead of 102.
    void yazdir_data()
    {
        // secim is the radio dialog's answer and also the operation the printer must get; -1 plays
        // a dialog closed without a choice. fisNo and cikis come from the first detail row, so
        // they are empty for the slip without one.
        QTest::addColumn<QVariantMap>("fis");
        QTest::addColumn<int>("secim");
        QTest::addColumn<QString>("fisNo");
        QTest::addColumn<QString>("cikis");
        QTest::newRow("transfer, mal teslim") << transfer() << 102 << "F-1" << "DEPO 1";
        QTest::newRow("transfer, adr") << transfer() << 103 << "F-1" << "DEPO 1";
        QTest::newRow("satirsiz") << musteriFisi() << 102 << "" << "";
        QTest::newRow("kapatildi") << transfer() << -1 << "" << "";
    }
    void yazdir()
    {
        QFETCH(QVariantMap, fis);
        QFETCH(int, secim);
        QFETCH(QString, fisNo);
        QFETCH(QString, cikis);
        // Both answers must be ready beforehand, because yazdirmaIslemleri fetches the detail rows
        // and the stock lines itself.
        m_o->servis->sonucVer(detayYolu, 1, QVariantList { QVariantMap { { "TUP_KIMLIK_KART_ID", 1 } } });
        m_o->servis->sonucVer(satirYolu, 1,
            QVariantList { QVariantMap { { "SPECODE", "TUP" }, { "TRCODE", 8 }, { "STOCK_NAME", "OKSİJEN" } } });
        MalTeslimFisleriPageState s(false);
        // initState is not run here, so the warehouses are loaded by hand; the name DEPO 1 depends
        // on them.
        s.getDepolar();
        QList<std::tuple<MalTeslimFisiEkBilgiler, QList<M_ORDER_LINE>, QVariantList, int>> baskilar;
        // Records its four arguments and finishes at once, so the test can read what a printer
        // would have been given.
        s.yazdirici = [&](MalTeslimFisiEkBilgiler e, QList<M_ORDER_LINE> d, QVariantList dd, int i) -> QCoro::Task<void> {
            baskilar.append({ e, d, dd, i });
            co_return;
        };
        m_betik->radyo(secim);
        bekle(s.yazdirmaIslemleri(fis));
        // Checked before the early return, so the details are asked for even when the dialog is
        // closed. value(0) gives an empty request if none was made, and the comparison fails
        // instead of reading past the end.
        QCOMPARE(m_o->servis->isteklerYolu(detayYolu).value(0).form.value("docode"), fis.value("DOCODE").toString());
        QCOMPARE(baskilar.size(), secim > 0 ? 1 : 0);
        if (secim < 0)
            return;
        const auto &[ek, satirlar, detaylar, islem] = baskilar.first();
        QCOMPARE(islem, secim);
        // Neither slip carries a customer reference, and -1 says so.
        QCOMPARE(ek.cariRef, qint64(-1));
        QCOMPARE(ek.fisNo.value_or(QString()), fisNo);
        QCOMPARE(ek.cikisAmbari.value_or(QString()), cikis);
        QCOMPARE(satirlar.size(), 1);
        QCOMPARE(satirlar.first().metin(L("STOCK_NAME")), L("OKSİJEN"));
        QCOMPARE(detaylar.size(), 1);
    }

    // With the device service's printer the two choices reach it as 102 and 103, with the
    // slip's detail rows as the data.
    void cihazServisi_data()
    {
        QTest::addColumn<int>("secim");
        QTest::newRow("mal teslim fisi") << 102;
        QTest::newRow("adr") << 103;
    }
    void cihazServisi()
    {
        QFETCH(int, secim);
        FakeDeviceService cihaz;
        Static::ayarlarJson().insert(L("PRINTER_TYPE"), 2);
        // The port is known only at run time. The configured text ends in /d and the message is
        // awaited at /d:3010/yazici, so the port and path are appended to the whole text.
        Static::ayarlarJson().insert(L("YAZICI_SERVIS_ADRESI"), QStringLiteral("127.0.0.1:%1/d").arg(cihaz.port()));
        const QVariantList detaylar { QVariantMap { { "TUP_KIMLIK_KART_ID", 1 }, { "TUP_SERI", "S1" } } };
        m_o->servis->sonucVer(detayYolu, 1, detaylar);
        m_o->servis->sonucVer(satirYolu, 1, QVariantList { QVariantMap { { "SPECODE", "TUP" }, { "TRCODE", 8 } } });
        MalTeslimFisleriPageState s(false);
        s.getDepolar();
        m_betik->radyo(secim);
        bekle(s.yazdirmaIslemleri(transfer()));
        // The message travels over a socket and may arrive after the coroutine has ended, hence
        // the wait.
        QTRY_COMPARE_WITH_TIMEOUT(cihaz.mesajlarYolu(QStringLiteral("/d:3010/yazici")).size(), 1, 5000);
        const QVariantMap j
            = KavJson::parse(cihaz.mesajlarYolu(QStringLiteral("/d:3010/yazici")).first().metin.toUtf8()).toMap();
        QCOMPARE(j.value("ISLEM").toInt(), secim);
        QCOMPARE(j.value("DATA").toMap().value("DETAYLAR"), QVariant(detaylar));
        // These channels are kept outside the test and still point at the fake device, which dies
        // with this function. Aborting and clearing them makes a later print open a new
        // connection.
        for (QPointer<QWebSocket> *k : { &yazarkasaKanali(), &yaziciKanali() }) {
            if (*k)
                (*k)->abort();
            *k = nullptr;
        }
        // cleanup removes only LIST_AMOUNT, so these two keys are set here to stop pointing at the
        // fake device.
        Static::ayarlarJson().insert(L("PRINTER_TYPE"), 1);
        Static::ayarlarJson().insert(L("YAZICI_SERVIS_ADRESI"), QStringLiteral("127.0.0.1"));
    }

    // The detail's cylinders as cylinder lines: a row without a card is no cylinder.
    void tupSatirlari()
    {
        // Stores movement state 8 with the short code MDC8, which the first row's HAREKET_DURUM_ID
        // must be turned into.
        TupBelgeOrtami::hareket(8, "MDC8", 0, 1, {});
        const QVariantList d { QVariantMap { { "TUP_KIMLIK_KART_ID", 4 }, { "TUP_STOK_ADI", "OKSİJEN 10L" },
                                   { "TUP_STOK_ID", 20 }, { "HAREKET_DURUM_ID", 8 } },
            QVariantMap { { "TUP_KIMLIK_KART_ID", 0 }, { "TUP_STOK_ADI", "AZOT" }, { "HAREKET_DURUM_ID", 77 } } };
        const QList<QVariantMap> l = MalTeslimFisDetayPage::tupSatirlari(d);
        // The row without a card is kept with its name but gets no SPECODE, so two rows give two
        // lines.
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).value("SPECODE").toString(), L("TUP"));
        QCOMPARE(l.at(0).value("STOCKREF").toLongLong(), qint64(20));
        QCOMPARE(l.at(0).value("TH_KISA_KOD").toString(), L("MDC8"));
        QVERIFY(l.at(1).value("SPECODE").toString().isEmpty());
        QCOMPARE(l.at(1).value("STOCK_NAME").toString(), L("AZOT"));

        // The gas movements come as JSON text inside a field. One entry makes one line, and the
        // expected amount goes through formatMoney so that it follows the program's own number
        // format.
        const QVariantMap gazli { { "GAZ_HAREKET_JSON",
            L(R"([{"AMOUNT":10.5,"UNIT_NAME":"M3","IS_DEFINITION":"Dolum"}])") } };
        QCOMPARE(MalTeslimFisDetayPage::gazSatirlari(gazli),
            QStringList { L("->  (") + Ortak::formatMoney(10.5) + L("  M3) Dolum") });
        QVERIFY(MalTeslimFisDetayPage::gazSatirlari({ { "GAZ_HAREKET_JSON", "[]" } }).isEmpty());
    }
};

KAV_TEST(MalTeslimFisleriTest)
#include "tst_MalTeslimFisleriTest.moc"
