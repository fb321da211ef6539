/*
 * Tests the salesman target analysis, first its state and then the page on top of it. The state
 * loads a tree of targets, and selecting one asks for the day-end rows of its period and then, one
 * by one, for the materials of its lines. From these come realised amounts, percentages, chart
 * points and the rows of the drill-down. The fixture plants one tree and one set of day-end rows
 * for all tests, and their numbers are chosen so that a row counted wrongly changes the sum. Tests
 * that need delays put their own handler in place.
 */
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwButton.h"
#include "RaporPlasiyerHedefAnalizPage.h"
#include "RaporTestOrtami.h"
#include "SayfaKayitlari.h"

#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>

namespace {

using State = RaporPlasiyerHedefAnalizPageState;

const QString hedefYolu = QStringLiteral("/api/PlasiyerHedef/PlasiyerHedef");
const QString gunSonuYolu = QStringLiteral("/api/Raporlar/GunSonu");
const QString malzemeYolu = QStringLiteral("/api/PlasiyerHedef/MalzemeBazliRapor");

// One target as the service sends it: the record under "Hedef" and its lines under "Detaylar". An
// invalid ust makes it a top-level target.
QVariantMap giris(qint64 id, const QVariant &ust, const QString &ad, const QVariantList &detaylar,
    const QString &bas = "2024-01-01T00:00:00", const QString &bit = "2025-01-01T00:00:00")
{
    return { { "Hedef",
                 QVariantMap { { "HEDEF_ID", id }, { "PARENT_ID", ust }, { "ADI", ad }, { "BASLANGIC_TARIHI", bas },
                     { "BITIS_TARIHI", bit } } },
        { "Detaylar", detaylar } };
}

// The line has its own period, apart from that of its target. Left empty, as in the yearly lines,
// it has none.
QVariantMap satir(qint64 hedef, int modul, const QString &ad, double tutar, const QString &bas = {},
    const QString &bit = {}, const QVariant &malzemeler = QVariant())
{
    return { { "HEDEF_ID", hedef }, { "MODUL", modul }, { "MODUL_ADI", modul == 2 ? "Fatura" : "Tahsilat" },
        { "ADI", ad }, { "HEDEFLENEN_TUTAR", tutar }, { "BASLANGIC_TARIHI", bas }, { "BITIS_TARIHI", bit },
        { "MalzemeListesi", malzemeler } };
}

// A year's target with an invoice line (two materials) and a collection line; two monthly
// sub-targets with invoice lines; a weekly target under January.
QVariantList agac()
{
    const QVariantList malzemeler { QVariantMap { { "ADI", "Çay" }, { "MALZEME_BILGISI", "M1" }, { "BIRIM_ID", 3 },
                                        { "HEDEFLENEN_MIKTAR", 10 } },
        QVariantMap { { "ADI", "Şeker" }, { "MALZEME_BILGISI", "M2" }, { "BIRIM_ID", 4 }, { "HEDEFLENEN_MIKTAR", 5 } } };
    return { giris(1, QVariant(), "Yıllık",
                 { satir(1, 2, "Yıllık fatura", 1000, {}, {}, malzemeler), satir(1, 4, "Yıllık tahsilat", 500) }),
        giris(11, 1, "Ocak",
            { satir(11, 2, "Ocak fatura", 100, "2024-01-10T00:00:00", "2024-01-20T00:00:00") },
            "2024-01-10T00:00:00", "2024-01-20T00:00:00"),
        giris(12, 1, "Şubat", { satir(12, 2, "Şubat fatura", 200, "2024-02-01T00:00:00", "2024-02-10T00:00:00") }),
        giris(111, 11, "Ocak 1", {}) };
}

// modulNr and trCode together decide to which kind of target line the amount belongs; modulTablosu
// checks the pairs.
QVariantMap gunSonu(int modulNr, int trCode, const QString &tarih, const QVariant &tutar)
{
    return { { "MODULENR", modulNr }, { "TRCODE", trCode }, { "DATE_", tarih }, { "AMOUNT", tutar } };
}

// Invoice rows add up to 10 + 20 + 30.5 + 50 = 110.5 and the one collection row is 40. The times
// around January's line, which runs from the 10th to the 20th, probe the edges of its period, and
// one amount is text with a decimal comma.
QVariantList gunSonuSatirlari()
{
    return { gunSonu(4, 37, "2024-01-09T01:00:00", 10), // 23 hours before January's start
        gunSonu(4, 38, "2024-01-08T23:00:00", 20), // 25 hours before it
        gunSonu(4, 37, "2024-01-20T23:00:00", "30,5"), // 23 hours after its end
        gunSonu(4, 1, "2024-01-15T12:00:00", 40), gunSonu(4, 37, "2024-02-05T12:00:00", 50) };
}

// Reduces targets to their numbers, so that a failed comparison of the tree can be read.
QList<qint64> idler(const QList<QVariantMap> &l)
{
    QList<qint64> r;
    for (const QVariantMap &g : l)
        r << State::hedefId(g);
    return r;
}

// The open rows from the top down, each as the target's number and its children's numbers. The
// order counts in comparisons.
QList<QPair<qint64, QList<qint64>>> seviyeler(const State &s)
{
    QList<QPair<qint64, QList<qint64>>> r;
    for (const auto &[k, l] : s.seviyeler)
        r << qMakePair(k, idler(l));
    return r;
}

// A service answer with its own result code and delay, for handlers that treat one request
// differently from another.
FakeService::Cevap cevap(const QVariant &yuk, int kod = 1, int gecikme = 0)
{
    IslemSonucu s;
    s.Sonuc = kod;
    s.SonucJSON = yuk;
    FakeService::Cevap c = FakeService::sonuc(s);
    c.gecikmeMs = gecikme;
    return c;
}

} // namespace

class HedefAnalizTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;
    // The decimal places setting as it was before the test, put back by cleanup because the
    // setting is static.
    QVariant m_eskiOndalik;
    // Pages asked for through the page opener, as name and arguments; nothing is really opened.
    QList<QPair<QString, QVariantMap>> m_acilan;

    QList<FakeService::Istek> istekler(const QString &yol) const { return m_o->istekler(yol); }

    // The state with the tree loaded and the year's figures in.
    std::shared_ptr<State> yuklu()
    {
        // The one top-level target is selected as the targets come in.
        auto s = std::make_shared<State>();
        bool geldi = false;
        // Set before the load begins, so that the signal cannot be missed. The load of the targets
        // returns before the figures of the selected one are in, which is why there are two waits.
        s->yenilendi = [&geldi] { geldi = true; };
        if (!bekle(s->plasiyerHedefleriMetod()) || !QTest::qWaitFor([&geldi] { return geldi; }, 5000))
            return nullptr;
        // The callback refers to the local geldi, so it must not stay in the state that is handed
        // out.
        s->yenilendi = {};
        return s;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        // SLSMAN_REF is the salesman number that the requests are expected to send as plasiyerID
        // and satisElemanID.
        m_o = std::make_unique<RaporTestOrtami>(QVariantMap { { "SLSMAN_REF", 12 } });
        m_eskiOndalik = Static::ayarlarJsonSistem().value("ONDALIK_HANE_SAYISI");
        // The expected texts, such as "110,50" and "% 11,05", need two decimal places.
        Static::ayarlarJsonSistem().insert("ONDALIK_HANE_SAYISI", 2);
        m_o->servis->sonucVer(hedefYolu, 1, agac());
        m_o->servis->sonucVer(gunSonuYolu, 1, gunSonuSatirlari());
        // M1 has a quantity of 12; any other material gets an answer without ToplamMiktar, to
        // cover the missing value.
        m_o->servis->isleyici(malzemeYolu, [](const FakeService::Istek &i) {
            return cevap(i.form.value("malzemeBilgisi") == "M1" ? QVariantMap { { "ToplamMiktar", 12 } } : QVariantMap());
        });
        m_acilan.clear();
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(s, a);
            co_return QVariant();
        };
    }
    void cleanup()
    {
        // The opener holds this test object and is static, so it is emptied before the object can
        // go away.
        SayfaKayitlari::acici() = {};
        Static::ayarlarJsonSistem().insert("ONDALIK_HANE_SAYISI", m_eskiOndalik);
        m_o.reset();
    }

    void modulTablosu_data()
    {
        QTest::addColumn<int>("modul");
        QTest::addColumn<double>("toplam");
        QTest::newRow("orders") << 1 << 100.0;
        QTest::newRow("invoices") << 2 << 3.0;
        QTest::newRow("dispatch notes") << 3 << 12.0;
        QTest::newRow("collections") << 4 << 16.0;
        QTest::newRow("other") << 9 << 0.0;
        QTest::newRow("none") << 0 << 0.0;
    }
    void modulTablosu()
    {
        State s;
        // Each row's amount is distinct and the small ones are powers of two, so a sum tells which
        // rows went in. Invoices take 1 + 2 = 3 and dispatch notes 4 + 8 = 12. The 32 and 64
        // belong to pairs that no module counts: an order is 1 with -1, not 1 with 5, and a
        // collection is 4 with 1, not 4 with 2.
        s.gunSonuSatirlari = State::satirlariOku({ gunSonu(1, -1, "2024-01-01", 100), gunSonu(4, 37, "2024-01-01", 1),
            gunSonu(4, 38, "2024-01-01", 2), gunSonu(3, 7, "2024-01-01", 4), gunSonu(3, 8, "2024-01-01", 8),
            gunSonu(4, 1, "2024-01-01", 16), gunSonu(1, 5, "2024-01-01", 32), gunSonu(4, 2, "2024-01-01", 64) });
        QFETCH(int, modul);
        QTEST(s.modulBazliToplamGetir(modul), "toplam");
    }

    // The titles name a known module in the chosen language, whatever text the service sent
    // with it ("Fatura target figures" was read in English); an unknown one as it came.
    void modulAdi_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<int>("modul");
        QTest::addColumn<QString>("servisAdi");
        QTest::addColumn<QString>("ad");
        QTest::newRow("invoices, English") << "en" << 2 << "Fatura"
                                           << "Invoice";
        QTest::newRow("collections, English") << "en" << 4 << "Tahsilat"
                                              << "Collection";
        QTest::newRow("orders, Turkish") << "tr" << 1 << "SIPARIS"
                                         << "Sipariş";
        QTest::newRow("dispatch notes, Turkish") << "tr" << 3 << ""
                                                 << "İrsaliye";
        QTest::newRow("unknown, as sent") << "en" << 9 << "Özel Modül"
                                          << "Özel Modül";
    }
    void modulAdi()
    {
        QFETCH(QString, dil);
        QFETCH(int, modul);
        QFETCH(QString, servisAdi);
        QVERIFY(Static::dilDosyasiYukle(dil));
        const QString ad = State::modulAdi({ { "MODUL", modul }, { "MODUL_ADI", servisAdi } });
        // The language goes back to Turkish before the comparison, because a failed QTEST returns
        // at once and would leave English to the tests that follow.
        QVERIFY(Static::dilDosyasiYukle("tr"));
        QTEST(ad, "ad");
    }

    void yuzdeler_data()
    {
        QTest::addColumn<double>("gerceklesen");
        QTest::addColumn<double>("hedef");
        QTest::addColumn<double>("yuzde");
        // The result stays within 0 and 100: 150 of 100 gives 100, and -5 gives 0. A target of 0
        // is not divided by; it counts as reached as soon as something is realised.
        QTest::newRow("part") << 25.0 << 100.0 << 25.0;
        QTest::newRow("over the target") << 150.0 << 100.0 << 100.0;
        QTest::newRow("returns above sales") << -5.0 << 100.0 << 0.0;
        QTest::newRow("no target, nothing realised") << 0.0 << 0.0 << 0.0;
        QTest::newRow("no target, something realised") << 5.0 << 0.0 << 100.0;
    }
    void yuzdeler()
    {
        QFETCH(double, gerceklesen);
        QFETCH(double, hedef);
        QTEST(State::yuzde(gerceklesen, hedef), "yuzde");
    }

    void istekler_()
    {
        auto s = yuklu();
        QVERIFY(s);
        QCOMPARE(istekler(hedefYolu).first().form.value("plasiyerID"), QString("12"));
        const auto g = istekler(gunSonuYolu);
        QCOMPARE(g.size(), 1);
        QCOMPARE(g.first().form.value("satisElemanID"), QString("12"));
        // The period asked for is that of the selected target, here the whole year of target 1.
        QCOMPARE(g.first().form.value("tarih"), QString("2024-01-01 00:00:00.000"));
        QCOMPARE(g.first().form.value("tarih2"), QString("2025-01-01 00:00:00.000"));
        const auto m = istekler(malzemeYolu);
        // Two requests for the two materials of the invoice line; the collection line has none.
        // yuklu has waited for the figures, so both are recorded by now.
        QCOMPARE(m.size(), 2);
        QCOMPARE(m.at(0).form,
            (QMap<QString, QString> { { "malzemeBilgisi", "M1" }, { "tarih1", "2024-01-01 00:00:00.000" },
                { "tarih2", "2025-01-01 00:00:00.000" }, { "miktarBirimDetayID", "3" }, { "modul", "2" } }));
        QCOMPARE(m.at(1).form.value("malzemeBilgisi"), QString("M2"));
        // None of these requests opens the loading overlay.
        QCOMPARE(SayanYukleme::acilan, 0);
    }

    void plasiyerYoksaSifir()
    {
        // This personnel record has no SLSMAN_REF. The requests still go out, with 0 as the
        // salesman.
        KavLocalStorage().storagePersonelEkle({ { "ID", 7 }, { "AUTH_ID", 3 } });
        auto s = std::make_shared<State>();
        QVERIFY(bekle(s->plasiyerHedefleriMetod()));
        QTRY_COMPARE(istekler(gunSonuYolu).size(), 1);
        QCOMPARE(istekler(hedefYolu).first().form.value("plasiyerID"), QString("0"));
        QCOMPARE(istekler(gunSonuYolu).first().form.value("satisElemanID"), QString("0"));
    }

    void gerceklesenVeGrafik()
    {
        auto s = yuklu();
        QVERIFY(s);
        const QList<QVariantMap> d = s->detaylar();
        QCOMPARE(d.size(), 2);
        // AMOUNT "30,5" reads as money does.
        QCOMPARE(s->gerceklesen(d.at(0)), 110.5);
        QCOMPARE(s->gerceklesen(d.at(1)), 40.0);
        // 110.5 of 1000 is 11.05 percent, which leaves 88.95 for the second slice.
        QCOMPARE(s->hedeflenenYuzdeAyarla(d.at(0)), 11.05);
        const auto dilimler = s->pastaDilimleri(d.at(0));
        QCOMPARE(dilimler.size(), 2);
        QCOMPARE(dilimler.at(0).etiket, QString("Gerç."));
        QCOMPARE(dilimler.at(0).degerMetni, QString("% 11,05"));
        QCOMPARE(dilimler.at(1).etiket, QString("Kalan"));
        QCOMPARE(dilimler.at(1).degerMetni, QString("% 88,95"));
        // The sub-targets' invoice lines, each over its own period: a row 23 hours before the
        // start or after the end counts, one 25 hours before does not.
        const auto noktalar = s->grafikNoktalari(d.at(0));
        // Two points for the two monthly targets; the yearly line itself is not among them.
        // January counts 10 + 30.5 = 40.5 and leaves out the 20 that lies 25 hours before its
        // start.
        QCOMPARE(noktalar.size(), 2);
        QCOMPARE(noktalar.at(0).ad, QString("Ocak fatura"));
        QCOMPARE(noktalar.at(0).hedef, 100.0);
        QCOMPARE(noktalar.at(0).gerceklesen, 40.5);
        QCOMPARE(noktalar.at(1).ad, QString("Şubat fatura"));
        QCOMPARE(noktalar.at(1).gerceklesen, 50.0);
        // No sub-target has a collection line: the line itself is the point.
        const auto tek = s->grafikNoktalari(d.at(1));
        QCOMPARE(tek.size(), 1);
        QCOMPARE(tek.at(0).ad, QString("Yıllık tahsilat"));
        QCOMPARE(tek.at(0).hedef, 500.0);
        QCOMPARE(tek.at(0).gerceklesen, 40.0);
        // Materials: over the target caps at 100; a missing ToplamMiktar counts 0.
        QCOMPARE(s->malzemeGerceklesenMiktar(0, 0), 12.0);
        QCOMPARE(s->malzemeYuzde(0, 0), 100.0);
        QCOMPARE(s->malzemeGerceklesenMiktar(0, 1), 0.0);
        QCOMPARE(s->malzemeYuzde(0, 1), 0.0);
    }

    void gerceklesenHedefiAsar()
    {
        auto s = yuklu();
        QVERIFY(s);
        QVariantMap l = s->detaylar().at(0);
        // The line is a copy with a lower target: 110.5 of 50 would be 221 percent. The first
        // slice stops at 100 and the rest at 0, so the pie never gets a negative slice.
        l.insert("HEDEFLENEN_TUTAR", 50);
        const auto dilimler = s->pastaDilimleri(l);
        QCOMPARE(dilimler.at(0).deger, 100.0);
        QCOMPARE(dilimler.at(1).deger, 0.0);
        // A module outside the table realises nothing, even though day-end rows are loaded.
        l.insert("MODUL", 7);
        QCOMPARE(s->gerceklesen(l), 0.0);
        QCOMPARE(s->hedeflenenYuzdeAyarla(l), 0.0);
        // Without a selection every percentage is 0.
        State bos;
        bos.gunSonuSatirlari = s->gunSonuSatirlari;
        QCOMPARE(bos.hedeflenenYuzdeAyarla(s->detaylar().at(0)), 0.0);
    }

    // Drill-down: one top-level target is selected at once; pressing a target whose child row
    // is open empties its row, a second press shows its children again; a tab starts over.
    void seviyeHaritasi()
    {
        auto s = std::make_shared<State>();
        QVERIFY(bekle(s->plasiyerHedefleriMetod()));
        QCOMPARE(idler(s->ustHedefler), QList<qint64> { 1 });
        QVERIFY(s->secilenHedef);
        using Seviye = QList<QPair<qint64, QList<qint64>>>;
        QCOMPARE(seviyeler(*s), (Seviye { { 1, { 11, 12 } } }));
        QVERIFY(s->sekmeVurgulu(1));
        // The map of levels is up to date as soon as the call returns, ahead of the figures, so
        // the checks do not wait for the load. January's child 111 gets a row of its own below the
        // row of target 1, whose tab stays lit.
        s->getirParentID(11);
        QCOMPARE(State::hedefId(*s->secilenHedef), 11);
        QCOMPARE(seviyeler(*s), (Seviye { { 1, { 11, 12 } }, { 11, { 111 } } }));
        QVERIFY(s->seviyedeAcik(11));
        QVERIFY(!s->seviyedeAcik(12));
        QVERIFY(s->sekmeVurgulu(1));
        // A sibling takes January's place.
        s->getirParentID(12);
        QCOMPARE(seviyeler(*s), (Seviye { { 1, { 11, 12 } }, { 12, {} } }));
        s->getirParentID(11);
        // Target 1 is pressed while its children's row is open: that row is emptied and January's
        // row below it disappears.
        s->getirParentID(1);
        QCOMPARE(seviyeler(*s), (Seviye { { 1, {} } }));
        s->getirParentID(1);
        QCOMPARE(seviyeler(*s), (Seviye { { 1, { 11, 12 } } }));
        s->getirParentID(11);
        // Unlike a press on target 1, choosing its tab does not close an open row: the map starts
        // again with the children of target 1.
        s->sekmeSecildi(1);
        QCOMPARE(seviyeler(*s), (Seviye { { 1, { 11, 12 } } }));
        QVERIFY(bekle(s->getirParentID(1)));
    }

    // With two top-level targets neither is chosen for the user. Nothing is selected, no tab is
    // lit and, after a short wait, no day-end request has gone out.
    void ikiUstHedefdeSecimYok()
    {
        QVariantList l = agac();
        l << giris(2, QVariant(), "Bölge", {});
        m_o->servis->sonucVer(hedefYolu, 1, l);
        auto s = std::make_shared<State>();
        QVERIFY(bekle(s->plasiyerHedefleriMetod()));
        QCOMPARE(idler(s->ustHedefler), (QList<qint64> { 1, 2 }));
        QVERIFY(!s->secilenHedef);
        QVERIFY(!s->sekmeVurgulu(1) && !s->sekmeVurgulu(2));
        QTest::qWait(50);
        QVERIFY(istekler(gunSonuYolu).isEmpty());
    }

    void hedefIstegiBasarisiz()
    {
        m_o->servis->sonucVer(hedefYolu, 99, QVariant(), "hata");
        auto s = std::make_shared<State>();
        // A failed target request answers false and leaves both lists empty and nothing selected.
        QVERIFY(!bekle(s->plasiyerHedefleriMetod()));
        QVERIFY(s->hedefler.isEmpty() && s->ustHedefler.isEmpty() && !s->secilenHedef);
    }

    // Material requests go one after another, in order.
    void malzemelerSirayla()
    {
        QList<qint64> gelis;
        QStringList sira;
        QElapsedTimer saat;
        saat.start();
        m_o->servis->isleyici(malzemeYolu, [&](const FakeService::Istek &i) {
            gelis << saat.elapsed();
            sira << i.form.value("malzemeBilgisi");
            // Each answer is held for 150 ms. Were the requests sent together, they would arrive
            // almost at once; one after another they lie at least that far apart. The check below
            // asks for 140 to leave the timers some slack.
            return cevap(QVariantMap { { "ToplamMiktar", 1 } }, 1, 150);
        });
        auto s = yuklu();
        QVERIFY(s);
        QCOMPARE(sira, (QStringList { "M1", "M2" }));
        QVERIFY2(gelis.at(1) - gelis.at(0) >= 140, qPrintable(QString::number(gelis.at(1) - gelis.at(0))));
    }

    // A failed day-end answer realises nothing; it never keeps another target's rows.
    void gunSonuBasarisiz()
    {
        auto s = yuklu();
        QVERIFY(s);
        QCOMPARE(s->gerceklesen(s->detaylar().at(0)), 110.5);
        m_o->servis->sonucVer(gunSonuYolu, 99, QVariant(), "hata");
        // The call still answers true when the day-end request fails; the loss shows only in the
        // emptied rows. Selecting February replaces the year's 110.5 with 0.
        QVERIFY(bekle(s->getirParentID(12)));
        QCOMPARE(s->gunSonuSatirlari.size(), 0);
        QCOMPARE(s->gerceklesen(s->detaylar().at(0)), 0.0);
    }

    // The figures of a selection overtaken by a later one are dropped, its materials not asked.
    void sonSecimKazanir()
    {
        m_o->servis->isleyici(gunSonuYolu, [](const FakeService::Istek &i) {
            // The requests are told apart by their start: the year begins on 2024-01-01, January's
            // target on 2024-01-10. The year's answer, asked for first, comes 400 ms late with
            // 1000, while January's 7 comes at once.
            const bool yil = i.form.value("tarih").startsWith("2024-01-01");
            return cevap(QVariantList { gunSonu(4, 37, "2024-01-12T00:00:00", yil ? 1000 : 7) }, 1, yil ? 400 : 0);
        });
        auto s = std::make_shared<State>();
        QVERIFY(bekle(s->plasiyerHedefleriMetod()));
        auto ocak = s->getirParentID(11);
        QVERIFY(bekle(std::move(ocak)));
        // Outlasts the year's 400 ms, so that its late answer has come in before the checks. If it
        // were taken over, the sum would be 1000 and the materials M1 and M2 would be asked for.
        QTest::qWait(500);
        QCOMPARE(s->modulBazliToplamGetir(2), 7.0);
        QCOMPARE(State::hedefId(*s->secilenHedef), 11);
        QVERIFY(istekler(malzemeYolu).isEmpty());
    }

    void sayfa()
    {
        RaporPlasiyerHedefAnalizPage p;
        // The page loads itself when built, so tabs and figures are polled for. Four targets came
        // in, but only the top-level one gets a tab.
        QTRY_COMPARE(p.findChildren<QToolButton *>("hedefSekmesi").size(), 1);
        QToolButton *sekme = p.findChild<QToolButton *>("hedefSekmesi");
        QCOMPARE(sekme->text(), QString("Yıllık"));
        QVERIFY(sekme->property("vurgulu").toBool());
        QTRY_COMPARE(p.findChildren<QLabel *>("gerceklesenTutar").size(), 2);
        QTRY_COMPARE(p.findChildren<QLabel *>("gerceklesenTutar").first()->text(), QString("Gerçekleştirilen: 110,50"));
        QCOMPARE(p.findChildren<QLabel *>("hedefTutari").first()->text(), QString("Hedef: 1.000,00"));
        QCOMPARE(p.findChildren<QLabel *>("detayBaslikMetni").first()->text(), QString("Fatura hedef verileri"));
        // the line chart's axis and labels read 1.150,00, as the amounts beside it, not 1150.0
        QChartView *cizgi = p.findChild<QChartView *>("cizgiGrafigi");
        QVERIFY(cizgi);
        // A number format on the axis alone would use a decimal point; the chart must also
        // localise numbers, and do so with a locale that writes 1.150,00.
        QVERIFY(cizgi->chart()->localizeNumbers());
        QCOMPARE(cizgi->chart()->locale().toString(1150.0, 'f', 2), QString("1.150,00"));
        const auto eksenler = cizgi->chart()->axes(Qt::Vertical);
        QCOMPARE(eksenler.size(), 1);
        QCOMPARE(qobject_cast<QValueAxis *>(eksenler.first())->labelFormat(), QString("%.2f"));
        QCOMPARE(p.findChildren<QLabel *>("detayHedefMetni").first()->text(), QString("Yıllık verileri"));
        QCOMPARE(p.findChildren<QWidget *>("malzemeSatiri").size(), 2);
        QCOMPARE(p.findChildren<QLabel *>("malzemeGerceklesen").first()->text(), QString("Gerç.: 12,00 (% 100,00)"));
        // The level buttons are the children of target 1. Neither is filled yet, since no row is
        // open below them.
        const auto butonlar = p.findChildren<KwButton *>("seviyeButonu");
        QCOMPARE(butonlar.size(), 2);
        QCOMPARE(butonlar.at(0)->text(), QString("Ocak"));
        QVERIFY(!butonlar.at(0)->property("dolu").toBool());
        butonlar.at(0)->click();
        // Pressing January adds its one child, which makes three buttons. They are looked up again
        // for each check and the pointers in butonlar are not used after the press.
        QTRY_COMPARE(p.findChildren<KwButton *>("seviyeButonu").size(), 3);
        QVERIFY(p.findChildren<KwButton *>("seviyeButonu").at(0)->property("dolu").toBool());
        QTRY_COMPARE(p.findChildren<QLabel *>("detayHedefMetni").first()->text(), QString("Ocak verileri"));
        // The tab starts the rows again from the top-level target.
        p.findChild<QToolButton *>("hedefSekmesi")->click();
        QTRY_COMPARE(p.findChildren<KwButton *>("seviyeButonu").size(), 2);
        p.findChild<QToolButton *>("hedeflerButonu")->click();
        QTRY_COMPARE(m_acilan.size(), 1);
        // The opener set in init has recorded the call, so the page name and its argument can be
        // read without opening that page.
        QCOMPARE(m_acilan.first().first, QString("PlasiyerHedefleriPage"));
        QCOMPARE(m_acilan.first().second.value("sayfaTipi").toString(), QString("standart"));
    }

    void kapanincaDokunmaz()
    {
        // Holds the day-end answer for 300 ms, so the page is deleted between that request and the
        // material requests that would follow it.
        m_o->servis->isleyici(gunSonuYolu, [](const FakeService::Istek &) { return cevap(gunSonuSatirlari(), 1, 300); });
        auto *p = new RaporPlasiyerHedefAnalizPage;
        QTRY_COMPARE(istekler(gunSonuYolu).size(), 1);
        delete p;
        QTest::qWait(500);
        // The load stopped with the page: no material was asked for.
        QVERIFY(istekler(malzemeYolu).isEmpty());
    }
};

KAV_TEST(HedefAnalizTest)
#include "tst_HedefAnalizTest.moc"
