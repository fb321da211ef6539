/*
 * Checks two retail pages, the day-end report and the cost view, against a fake web service and a
 * fake device service that record what they receive. The page tests set the service's answers
 * first and then build the page, because a page starts loading by itself. The yuklendi signal
 * marks the end of a load, failed or not, and the tests then look at the recorded requests, the
 * page's data and child widgets found by object name. Settings, language, page opener and device
 * sockets are global state, so init and cleanup (or a scope guard) have to set and restore them
 * around a test.
 */
#include "FakeDeviceService.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KavTarih.h"
#include "KwBaslikCubugu.h"
#include "KwTable.h"
#include "KwTestYardimcisi.h"
#include "PerakendeOrtami.h"
#include "Static.h"
#include "perakende/PerakendeBack.h"
#include "perakende/PerakendeGunsonuPage.h"
#include "perakende/PerakendeMaliyetPage.h"
#include "perakende/PerakendePageState.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QScopeGuard>
#include <QTest>
#include <QWebSocket>

namespace {
// These paths both choose the answer to give and look up the recorded requests. A path that drifts
// from the one the page calls would let the isEmpty() checks pass without testing anything.
const QString raporYolu = QStringLiteral("/api/Raporlar/SatisElemaniGunSonu");
const QString hareketYolu = QStringLiteral("/api/Raporlar/DetayliStokHareketleri");
const QString maliyetYolu = QStringLiteral("/api/Malzeme/GetStokMaliyet");
// Begins with the "/d" that init puts at the end of the service address, so the ":3010" is part of
// the path and one fake server on one port receives it.
const QString yaziciYolu = QStringLiteral("/d:3010/yazici");

// Text that cannot be read gives an invalid QDateTime instead of dereferencing an empty result;
// yazdirma relies on this with isValid().
QDateTime okunan(const QString &metin)
{
    const auto t = KavTarih::oku(metin);
    return t ? t->zaman : QDateTime();
}
} // namespace

// The retail day-end report with its print, and the cost view of the open sale.
class PerakendeGunsonuTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<PerakendeOrtami> m_o;
    // Listens on a port of its own for the length of one test; init copies that port into the
    // settings, so it must exist before the address is written.
    std::unique_ptr<FakeDeviceService> m_cihaz;
    // Class names of the pages the code asked to open; the entry at the same index of m_argumanlar
    // holds the arguments of that request.
    QStringList m_acilan;
    QList<QVariantMap> m_argumanlar;

private Q_SLOTS:
    void init()
    {
        m_o = std::make_unique<PerakendeOrtami>();
        m_cihaz = std::make_unique<FakeDeviceService>();
        Static::ayarlarJson().insert(L("YAZICI_SERVIS_ADRESI"), L("127.0.0.1:%1/d").arg(m_cihaz->port()));
        m_acilan.clear();
        m_argumanlar.clear();
        // Stands in for the real page opener: it notes the request and returns an empty value at
        // once, so no page is built. The hook is static and captures this object, so init sets it
        // anew before a test.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            m_argumanlar << a;
            co_return QVariant();
        };
    }
    void cleanup()
    {
        // Dialogs go first, while the services and settings they may still use exist.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        // The channels are global and would outlive the test. Aborting closes them without waiting
        // for a closing handshake, and clearing the pointers keeps the next test from reusing a
        // link to the old port.
        for (QPointer<QWebSocket> *k : { &yaziciKanali(), &musteriEkraniKanali() }) {
            if (*k)
                (*k)->abort();
            *k = nullptr;
        }
        // The device goes after its sockets are aborted, and the environment last, the reverse of
        // the order in init.
        m_cihaz.reset();
        m_o.reset();
    }

    // The screen opens the day-end page for its salesman; the page asks for the report itself.
    void sayfaSatisElemaniylaAcilir()
    {
        auto s = std::make_unique<PerakendePageState>();
        bekle(s->init());
        bekle(s->gunSonuRaporu());
        QCOMPARE(m_acilan, QStringList { L("PerakendeGunsonuPage") });
        QCOMPARE(m_argumanlar.first().value(L("satisElemani")).toLongLong(),
            s->satisElemani.value(L("LOGICALREF")).toLongLong());
        // The opener is the recording stub and built no page, so a report request here could only
        // have come from the screen itself.
        QVERIFY(m_o->servis->isteklerYolu(raporYolu).isEmpty());
        // The flag has to drop again even though the opener came back with an empty value.
        QVERIFY(!s->isModalOpen);
    }

    // Never closed: the report covers the last 1999 days, the movements from that day's
    // midnight; two units of one item are two rows.
    void rapor()
    {
        m_o->servis->sonucVer(raporYolu, 1,
            QVariantList { QVariantMap { { L("ISLEM_TIPI"), L("Satış") }, { L("ISLEM_TUTARI"), 30.0 },
                { L("SATIS_ELEMAN_ID"), 9 } } });
        // The two ADET rows are separated by a KOLI row, so the grouping must match rows that are
        // not neighbours. ADET sums to 2 + 1 = 3 and 20 + 10 = 30 and stands first, like its first
        // row; KOLI has no LINENET and totals 0.
        m_o->servis->sonucVer(hareketYolu, 1,
            QVariantList { QVariantMap { { L("ITEM_CODE"), L("C1") }, { L("BIRIM_ADI"), L("ADET") }, { L("AMOUNT"), 2.0 },
                               { L("LINENET"), 20.0 } },
                QVariantMap { { L("ITEM_CODE"), L("C1") }, { L("BIRIM_ADI"), L("KOLI") }, { L("AMOUNT"), 1.0 } },
                QVariantMap { { L("ITEM_CODE"), L("C1") }, { L("BIRIM_ADI"), L("ADET") }, { L("AMOUNT"), 1.0 },
                    { L("LINENET"), 10.0 } } });
        PerakendeGunsonuPage p(9);
        // The spy is attached after the constructor returns, which works because the load ends
        // later, in the event loop that QTRY_COMPARE runs.
        QSignalSpy yuklendi(&p, &PerakendeGunsonuPage::yuklendi);
        QTRY_COMPARE(yuklendi.size(), 1);
        const QDateTime beklenen = QDateTime::currentDateTime().addDays(-1999);
        const auto r = m_o->servis->isteklerYolu(raporYolu);
        QCOMPARE(r.size(), 1);
        // The expected time is taken after the load, so it is a little later than the page's own;
        // the minute of tolerance covers that gap.
        QVERIFY(qAbs(okunan(r.first().form.value(L("tarih1"))).secsTo(beklenen)) < 60);
        QCOMPARE(r.first().form.value(L("satis_elemani_id")), L("9"));
        const auto h = m_o->servis->isteklerYolu(hareketYolu);
        QCOMPARE(okunan(h.first().form.value(L("tarih1"))), QDateTime(beklenen.date(), QTime(0, 0)));
        QCOMPARE(h.first().form.value(L("iptal")), L("0"));
        QCOMPARE(h.first().form.value(L("depoNr")), L("-1"));
        QCOMPARE(h.first().form.value(L("satis_personel_id")), L("9"));
        const QList<QVariantMap> toplamlar = p.stokHareketleri();
        QCOMPARE(toplamlar.size(), 2);
        QCOMPARE(toplamlar.at(0).value(L("TOPLAM_MIKTAR")).toDouble(), 3.0);
        QCOMPARE(toplamlar.at(0).value(L("TOPLAM_TUTAR")).toDouble(), 30.0);
        QCOMPARE(toplamlar.at(1).value(L("BIRIM_ADI")).toString(), L("KOLI"));
        QCOMPARE(toplamlar.at(1).value(L("TOPLAM_TUTAR")).toDouble(), 0.0);
        // The table holds the report's single row, not the two movement totals.
        QCOMPARE(p.findChild<KwTable *>(L("gunSonuTablosu"))->model()->rowCount(), 1);
        QVERIFY(!p.findChild<QWidget *>(L("yuklemeHatasi")));
        // The page is not shown in this test, so isVisible() would be false for any child;
        // isHidden() tells whether the page itself hid the label. The error bar, by contrast, must
        // not exist at all.
        QVERIFY(p.findChild<QWidget *>(L("gunSonuBos"))->isHidden());
    }

    // A failed call is one bar on the page with the service's reason (no alert, no "no
    // records"), and no movements are asked after a report that failed; its retry loads the
    // day and takes the bar away.
    void raporAlinamazsa_data()
    {
        QTest::addColumn<QString>("bozuk");
        QTest::addColumn<bool>("baglantiYok");
        QTest::addColumn<QString>("neden");
        QTest::addColumn<int>("hareketIstegi");
        QTest::newRow("report refused") << raporYolu << false << L("Rapor servisi meşgul") << 0;
        // The report has succeeded here, so one movement call goes out and is the one that fails.
        QTest::newRow("movements refused") << hareketYolu << false << L("Hareketler okunamadı") << 1;
        // A dropped connection brings no text from the service, so the expected reason is empty.
        QTest::newRow("report, connection dropped") << raporYolu << true << QString() << 0;
    }
    void raporAlinamazsa()
    {
        QFETCH(QString, bozuk);
        QFETCH(bool, baglantiYok);
        QFETCH(QString, neden);
        QFETCH(int, hareketIstegi);
        const QVariantList satir { QVariantMap { { L("ISLEM_TIPI"), L("Satış") }, { L("ISLEM_TUTARI"), 30.0 } } };
        // Used twice, for the first load and for the later failure. The inner function takes the
        // path by value because the service keeps it after this call returns.
        const auto bozukCevap = [&] {
            if (baglantiYok)
                m_o->servis->arizaSecici = [bozuk](const FakeService::Istek &i) {
                    return i.path == bozuk ? FakeService::Ariza::BaglantiKes : FakeService::Ariza::Yok;
                };
            else
                m_o->servis->sonucVer(bozuk, 0, QVariant(), neden);
        };
        m_o->servis->sonucVer(raporYolu, 1, satir);
        m_o->servis->sonucVer(hareketYolu, 1, QVariantList());
        // Must come after the two good answers: the last answer set for a path is the one served,
        // so this replaces one of them and leaves the other working.
        bozukCevap();
        auto p = std::make_unique<PerakendeGunsonuPage>(9);
        QSignalSpy yuklendi(p.get(), &PerakendeGunsonuPage::yuklendi);
        QTRY_COMPARE(yuklendi.size(), 1);
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QCOMPARE(p->findChildren<QWidget *>(L("yuklemeHatasi")).size(), 1);
        auto *nedenEtiketi = p->findChild<QLabel *>(L("yuklemeHatasiNedeni"));
        // A missing label counts as empty text, so the row without a reason accepts either an
        // empty label or none.
        QCOMPARE(nedenEtiketi ? nedenEtiketi->text() : QString(), neden);
        QVERIFY(p->findChild<QWidget *>(L("gunSonuBos"))->isHidden());
        // Holds for the refused movements too, although their report arrived: a first load that
        // got halfway leaves no report behind.
        QVERIFY(p->rapor().isEmpty());
        QCOMPARE(int(m_o->servis->isteklerYolu(hareketYolu).size()), hareketIstegi);

        // Setting a good answer does not lift a dropped connection, so the fault selector is
        // cleared separately before the retry.
        m_o->servis->arizaSecici = nullptr;
        m_o->servis->sonucVer(raporYolu, 1, satir);
        m_o->servis->sonucVer(hareketYolu, 1, QVariantList());
        p->findChild<QWidget *>(L("yuklemeHatasi"))->findChild<QPushButton *>(L("tekrarDene"))->click();
        QTRY_COMPARE(yuklendi.size(), 2);
        QVERIFY(!p->findChild<QWidget *>(L("yuklemeHatasi")));
        QCOMPARE(p->rapor().size(), 1);

        // a later failure keeps the day shown under the bar
        bozukCevap();
        // Awaited directly, so the load has ended when the checks below run and the spy is not
        // needed.
        bekle(p->yukle());
        QCOMPARE(p->findChildren<QWidget *>(L("yuklemeHatasi")).size(), 1);
        QCOMPARE(p->findChild<KwTable *>(L("gunSonuTablosu"))->model()->rowCount(), 1);
        QVERIFY(!p->findChild<KwTable *>(L("gunSonuTablosu"))->isHidden());
    }

    // The page closed while its call travels: the answer finds nothing to draw on.
    void kapanirkenCevapGelir()
    {
        m_o->servis->sonucVer(raporYolu, 1, QVariantList());
        m_o->servis->yavasGecikmeMs = 300;
        // Delays every answer, which leaves time to destroy the page while the report call is
        // still open.
        m_o->servis->arizaSecici = [](const FakeService::Istek &) { return FakeService::Ariza::Yavas; };
        auto p = std::make_unique<PerakendeGunsonuPage>(9);
        // Waits until the service has the request; destroying the page earlier would test a call
        // that was never sent.
        QTRY_COMPARE(m_o->servis->isteklerYolu(raporYolu).size(), 1);
        p.reset();
        // Waits 300 + 200 = 500 ms, past the moment the delayed answer is sent, so a load that
        // wrongly went on would have asked for the movements by now.
        QTest::qWait(m_o->servis->yavasGecikmeMs + 200);
        QVERIFY(m_o->servis->isteklerYolu(hareketYolu).isEmpty());
    }

    // A day without sales says "no records" once, with nothing else.
    void bosRapor()
    {
        m_o->servis->sonucVer(raporYolu, 1, QVariantList());
        m_o->servis->sonucVer(hareketYolu, 1, QVariantList());
        PerakendeGunsonuPage p(9);
        QSignalSpy yuklendi(&p, &PerakendeGunsonuPage::yuklendi);
        QTRY_COMPARE(yuklendi.size(), 1);
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QVERIFY(!p.findChild<QWidget *>(L("yuklemeHatasi")));
        auto *bos = p.findChild<QLabel *>(L("gunSonuBos"));
        QVERIFY(!bos->isHidden());
        QCOMPARE(bos->text(), Static::getLangData(L("Kayıt bulunamadı")));
        // Counts the text over the whole page, so a second widget repeating it would fail the
        // test.
        QCOMPARE(KwTest::metinler(&p).count(Static::getLangData(L("Kayıt bulunamadı"))), 1);
    }

    // Each column's title fits the room its header leaves beside the sort arrow, with or
    // without rows, in either language.
    void basliklarSigar_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<bool>("satirli");
        QTest::newRow("Turkish, empty day") << "tr" << false;
        QTest::newRow("English, empty day") << "en" << false;
        QTest::newRow("English, with rows") << "en" << true;
    }
    void basliklarSigar()
    {
        QFETCH(QString, dil);
        QFETCH(bool, satirli);
        QVERIFY(Static::dilDosyasiYukle(dil));
        // The language is global; the guard restores Turkish even when a failed check returns
        // early, so later tests still read the texts they expect.
        auto geri = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        m_o->servis->sonucVer(raporYolu, 1,
            satirli ? QVariantList { QVariantMap { { L("ISLEM_TIPI"), L("Perakende Satış Faturası") },
                          { L("SATIS_ELEMAN_ADI"), L("Demo Kullanıcı") }, { L("ISLEM_TUTARI"), 2380.85 } } }
                    : QVariantList());
        m_o->servis->sonucVer(hareketYolu, 1, QVariantList());
        PerakendeGunsonuPage p(9);
        QSignalSpy yuklendi(&p, &PerakendeGunsonuPage::yuklendi);
        QTRY_COMPARE(yuklendi.size(), 1);
        // A fixed size and a window really on screen give the header its final column widths;
        // before that they say nothing about what the user sees.
        p.resize(1200, 800);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        KwTable *t = p.findChild<KwTable *>(L("gunSonuTablosu"));
        QHeaderView *h = t->gorunum()->header();
        const int kenar = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int c = 0; c < h->count(); ++c) {
            const QString baslik = t->model()->headerData(c, Qt::Horizontal).toString();
            // The text's width plus the style's margin on both sides: a title of 80 px with a
            // margin of 4 needs 88 px, and the column must still have them after the sort arrow's
            // width is taken off.
            const int gereken = h->fontMetrics().horizontalAdvance(baslik) + 2 * kenar;
            QVERIFY2(h->sectionSize(c) - KwBaslikCubugu::okGenisligi >= gereken,
                qPrintable(baslik + L(": ") + QString::number(h->sectionSize(c))));
        }
    }

    // The ERP's Turkish kinds of movement read in the chosen language on the page; what is
    // printed and sent keeps them as the ERP wrote them.
    void satirlarSecilenDilde()
    {
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        auto dil = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        m_o->servis->sonucVer(raporYolu, 1,
            QVariantList { QVariantMap { { L("ISLEM_TIPI"), L("Perakende Satış Faturası") }, { L("SATIS_ELEMAN_ID"), 9 } },
                QVariantMap { { L("ISLEM_TIPI"), L("Perakende Satış İade Faturası") } } });
        m_o->servis->sonucVer(hareketYolu, 1, QVariantList { QVariantMap { { L("ITEM_CODE"), L("C1") } } });
        PerakendeGunsonuPage p(9);
        QSignalSpy yuklendi(&p, &PerakendeGunsonuPage::yuklendi);
        QTRY_COMPARE(yuklendi.size(), 1);
        const QStandardItemModel *m = p.findChild<KwTable *>(L("gunSonuTablosu"))->model();
        QCOMPARE(m->item(0, 0)->text(), L("Retail Sales Invoice"));
        QCOMPARE(m->item(1, 0)->text(), L("Retail Sales Return Invoice"));
        p.yazdir();
        QTRY_VERIFY_WITH_TIMEOUT(!m_cihaz->mesajlarYolu(yaziciYolu).isEmpty(), 30000);
        // The message is JSON, and its GUNSONU_RAPORU value is again JSON written as a string, so
        // it has to be parsed a second time.
        const QVariantMap g = KavJson::parse(m_cihaz->mesajlarYolu(yaziciYolu).first().metin.toUtf8()).toMap();
        const QVariantList gonderilen = KavJson::parse(g.value(L("GUNSONU_RAPORU")).toString().toUtf8()).toList();
        QCOMPARE(gonderilen.first().toMap().value(L("ISLEM_TIPI")).toString(), L("Perakende Satış Faturası"));
    }

    // The print goes to the printer with both lists; without report rows nothing is sent.
    void yazdirma_data()
    {
        QTest::addColumn<QVariantList>("rapor");
        QTest::addColumn<int>("satisElemani"); // 0: nothing sent
        // Two different salesmen, so that 9 in the message proves the first row is used rather
        // than the last.
        QTest::newRow("salesman of the first row")
            << QVariantList { QVariantMap { { L("SATIS_ELEMAN_ID"), 9 } }, QVariantMap { { L("SATIS_ELEMAN_ID"), 4 } } } << 9;
        // With no SATIS_ELEMAN_ID in the first row the message carries -2, not the 9 the page was
        // opened with.
        QTest::newRow("row without salesman") << QVariantList { QVariantMap { { L("ISLEM_TIPI"), L("Satış") } } } << -2;
        QTest::newRow("no rows") << QVariantList() << 0;
    }
    void yazdirma()
    {
        QFETCH(QVariantList, rapor);
        QFETCH(int, satisElemani);
        m_o->servis->sonucVer(raporYolu, 1, rapor);
        m_o->servis->sonucVer(hareketYolu, 1, QVariantList { QVariantMap { { L("ITEM_CODE"), L("C1") } } });
        PerakendeGunsonuPage p(9);
        QSignalSpy yuklendi(&p, &PerakendeGunsonuPage::yuklendi);
        QTRY_COMPARE(yuklendi.size(), 1);
        p.yazdir();
        if (!satisElemani) {
            // That nothing is sent can only be seen by waiting a while; the check would pass
            // trivially right after the call.
            QTest::qWait(200);
            QVERIFY(m_cihaz->mesajlarYolu(yaziciYolu).isEmpty());
            return;
        }
        // Returns as soon as the message arrives; the long limit costs time only when the test
        // fails.
        QTRY_VERIFY_WITH_TIMEOUT(!m_cihaz->mesajlarYolu(yaziciYolu).isEmpty(), 30000);
        const QVariantMap m = KavJson::parse(m_cihaz->mesajlarYolu(yaziciYolu).first().metin.toUtf8()).toMap();
        QCOMPARE(m.value(L("ISLEM")).toInt(), 400);
        QCOMPARE(m.value(L("YETKI_ID")).toInt(), 1);
        QCOMPARE(m.value(L("SATIS_ELEMANI_ID")).toInt(), satisElemani);
        QCOMPARE(KavJson::parse(m.value(L("STOK_HAREKETLERI")).toString().toUtf8()).toList().size(), 1);
        QCOMPARE(KavJson::parse(m.value(L("GUNSONU_RAPORU")).toString().toUtf8()).toList().size(), rapor.size());
        QVERIFY(okunan(m.value(L("GUNSONU_TARIHI")).toString()).isValid());
    }

    // Quantity 3, price 10, last purchase 7: SF 30, SA 21, TF 9, BF 3; a line whose cost
    // cannot be fetched is left out.
    void maliyet()
    {
        m_o->servis->isleyici(maliyetYolu, [](const FakeService::Istek &i) {
            IslemSonucu r;
            r.Sonuc = 1;
            // Stock 8 gets a successful answer without a cost, which drops the line quietly. A
            // call that fails outright takes another way, shown in maliyetAlinamazsa.
            if (i.form.value(L("urunID")) == L("7"))
                r.SonucJSON = QVariantMap { { L("SON_SATIN_ALMA_FIYAT"), 7.0 } };
            return FakeService::sonuc(r);
        });
        M_ORDER_LINE a;
        a.setDeger(L("STOCKREF"), qint64(7));
        a.setDeger(L("UOMREF"), qint64(1));
        a.setDeger(L("STOCK_NAME"), L("Çay"));
        a.setDeger(L("PRICE"), 10.0);
        a.setDeger(L("AMOUNT"), 3.0);
        // Differs from the first line in its stock alone, so the missing cost is the one thing
        // that can leave it out.
        M_ORDER_LINE b = a;
        b.setDeger(L("STOCKREF"), qint64(8));
        PerakendeMaliyetPage p({ a, b });
        QSignalSpy yuklendi(&p, &PerakendeMaliyetPage::yuklendi);
        QTRY_COMPARE(yuklendi.size(), 1);
        QCOMPARE(p.maliyetler.size(), 1);
        const QVariantMap m = p.maliyetler.first();
        // In the result PRICE and SON_SATIN_ALMA_FIYAT are line totals, not unit prices: 10 × 3 =
        // 30 and 7 × 3 = 21. FARK is their difference, 9, and B_FARK the difference for one unit,
        // 10 - 7 = 3.
        QCOMPARE(m.value(L("PRICE")).toDouble(), 30.0);
        QCOMPARE(m.value(L("SON_SATIN_ALMA_FIYAT")).toDouble(), 21.0);
        QCOMPARE(m.value(L("FARK")).toDouble(), 9.0);
        QCOMPARE(m.value(L("B_FARK")).toDouble(), 3.0);
        const auto istekler = m_o->servis->isteklerYolu(maliyetYolu);
        // Both lines were asked for; the answer without a cost did not stop the load.
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(istekler.first().form.value(L("urunBirimId")), L("-1"));
        QCOMPARE(istekler.first().form.value(L("uomref")), L("1"));
        QVERIFY(KwTest::metinler(&p).contains(L("SF : (30,00)  |  SA : (21,00)")));
    }

    // A cost call that gets no answer stops the load with the error bar over the rows of the
    // load before (none at first); its retry loads again and takes the bar away.
    void maliyetAlinamazsa()
    {
        // The handler reads this flag by reference, so changing it switches the answers that
        // follow. The flag is declared before the page and so outlives it, which matters because
        // the service keeps the handler beyond this function.
        bool bozuk = true;
        m_o->servis->isleyici(maliyetYolu, [&bozuk](const FakeService::Istek &) {
            if (bozuk) {
                FakeService::Cevap c;
                // An HTTP error, unlike a normal answer that lacks a cost, ends the whole load.
                c.status = 500;
                return c;
            }
            IslemSonucu r;
            r.Sonuc = 1;
            r.SonucJSON = QVariantMap { { L("SON_SATIN_ALMA_FIYAT"), 7.0 } };
            return FakeService::sonuc(r);
        });
        M_ORDER_LINE a;
        a.setDeger(L("STOCKREF"), qint64(7));
        a.setDeger(L("STOCK_NAME"), L("Çay"));
        a.setDeger(L("PRICE"), 10.0);
        a.setDeger(L("AMOUNT"), 3.0);
        M_ORDER_LINE b = a;
        b.setDeger(L("STOCKREF"), qint64(8));
        b.setDeger(L("STOCK_NAME"), L("Kahve"));
        PerakendeMaliyetPage p({ a, b });
        QSignalSpy yuklendi(&p, &PerakendeMaliyetPage::yuklendi);
        // Looked up anew at each use, since the page removes the bar on a good load and a kept
        // pointer would be left dangling.
        const auto bar = [&p] { return p.findChild<QWidget *>(L("yuklemeHatasi")); };
        const auto satirSayisi = [&p] { return int(p.findChildren<QWidget *>(L("maliyetSatiri")).size()); };
        QTRY_COMPARE(yuklendi.size(), 1);
        // the first line failed: the second is not asked
        QCOMPARE(m_o->servis->isteklerYolu(maliyetYolu).size(), 1);
        QVERIFY(bar());
        QCOMPARE(satirSayisi(), 0);

        bozuk = false;
        bar()->findChild<QPushButton *>(L("tekrarDene"))->click();
        // The signal's second firing ends the retry; the first came from the failed load.
        QTRY_COMPARE(yuklendi.size(), 2);
        QVERIFY(!bar());
        QCOMPARE(satirSayisi(), 2);
        QCOMPARE(p.maliyetler.size(), 2);

        // Fails again with two rows on screen: they must stay under the new bar with their old
        // totals, still 30,00 and 21,00.
        bozuk = true;
        bekle(p.yukle());
        QVERIFY(bar());
        QCOMPARE(satirSayisi(), 2);
        QVERIFY(KwTest::metinler(&p).contains(L("SF : (30,00)  |  SA : (21,00)")));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
KAV_TEST(PerakendeGunsonuTest)
#include "tst_PerakendeGunsonuTest.moc"
