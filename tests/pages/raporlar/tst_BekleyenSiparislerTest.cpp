/*
 * Tests the pending orders report on two levels. The state class is used alone, with a fixed
 * clock, for the request form, the cell texts and the filtering of rows; the page is then opened
 * both from the menu and with salesmen given, to check which filters run at once and which wait
 * for the drawer's button. `init` saves and replaces global settings and the page opener, and
 * `cleanup` has to put them back, because they outlive the test object's environment.
 */
#include "BaseRepository.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwDropdownButtonFormField.h"
#include "KwListeCercevesi.h"
#include "RaporCercevesi.h"
#include "RaporPlasiyerBazliBekleyenSiparislerPage.h"
#include "RaporTestOrtami.h"
#include "SayfaKayitlari.h"

#include <QComboBox>
#include <QTest>
#include <QToolButton>

namespace {

using State = RaporPlasiyerBazliBekleyenSiparislerPageState;
using Form = QMap<QString, QString>;

const QString yol = QStringLiteral("/api/Belge/PlasiyerBazliBekleyenSiparisler");
// Handed to the state in place of the real clock, so the default date range can be written out
// literally.
const QDateTime simdi(QDate(2024, 3, 15), QTime(9, 5));

// A complete order line whose figures divide evenly. Entries in `ek` replace the defaults, and an
// empty QVariant there stands for a missing value.
QVariantMap satir(QVariantMap ek = {})
{
    QVariantMap m { { "LINETYPE", 0 }, { "STATUS", 4 }, { "TRCODE", 1 }, { "SIPARIS_FIS_NO", "S-1" },
        { "DATE_", "2024-03-01T10:00:00" }, { "AMOUNT", 10 }, { "SHIPPEDAMOUNT", 4 }, { "BIRIM_ADI", "ADET" },
        { "PRICE", 25 }, { "TRRATE", 2.5 }, { "VATINC", 1 }, { "LINENET", 250 }, { "SALESMANREF", 5 } };
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

// Takes the row by value because `hucreleriDoldur` writes its texts into the map it is given.
QVariantMap hucreler(QVariantMap s)
{
    State::hucreleriDoldur(s);
    return s;
}

} // namespace

class BekleyenSiparislerTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;
    QVariant m_eskiOndalik;
    // Name and arguments of each page that was asked to open, in order.
    QList<QPair<QString, QVariantMap>> m_acilan;

    QList<FakeService::Istek> istekler() const { return m_o->istekler(yol); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        m_o->servis->sonucVer(yol, 1, QVariantList());
        // Must be read before the next line overwrites it. The tests expect two decimals, as in
        // "10,00", whatever the setting was.
        m_eskiOndalik = Static::ayarlarJsonSistem().value("ONDALIK_HANE_SAYISI");
        Static::ayarlarJsonSistem().insert("ONDALIK_HANE_SAYISI", 2);
        BaseRepository("M_SLSMAN").bulkInsert({ { { "LOGICALREF", 5 }, { "DEFINITION_", "Ali" } },
            { { "LOGICALREF", 6 }, { "DEFINITION_", "Veli" } } });
        BaseRepository("M_WAREHOUSE").bulkInsert({ { { "NR", 3 }, { "NAME", "Merkez" } } });
        m_acilan.clear();
        // Records the request instead of opening a page, so the tests can inspect the arguments
        // without building the target.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(s, a);
            co_return QVariant();
        };
    }
    void cleanup()
    {
        // The recorder captures this object, so it must not stay installed after the test.
        SayfaKayitlari::acici() = {};
        Static::ayarlarJsonSistem().insert("ONDALIK_HANE_SAYISI", m_eskiOndalik);
        m_o.reset();
    }

    // The default range reaches back 365 days from the given moment and keeps its time: 15 March
    // 2024 09:05 gives 16 March 2023 09:05, as 29 February 2024 lies between them.
    void istekFormu_data()
    {
        QTest::addColumn<bool>("gunSonu");
        QTest::addColumn<Form>("beklenen");
        QTest::newRow("report menu") << false
                                     << Form { { "salesmanRef", "-1" }, { "satisElemanIdList", "[]" }, { "depoNR", "-1" },
                                            { "tarih1", "2023-03-16 09:05:00.000" }, { "tarih2", "2024-03-15 09:05:00.000" } };
        QTest::newRow("day-end") << true
                                 << Form { { "salesmanRef", "12" }, { "satisElemanIdList", "[12, 15]" }, { "depoNR", "-1" },
                                        { "tarih1", "2023-03-16 09:05:00.000" }, { "tarih2", "2024-03-15 09:05:00.000" } };
    }
    void istekFormu()
    {
        QFETCH(bool, gunSonu);
        State s(gunSonu ? std::optional<qint64>(12) : std::nullopt,
            gunSonu ? std::optional<QList<qint64>>(QList<qint64> { 12, 15 }) : std::nullopt, simdi);
        QVERIFY(bekle(s.raporGetir()));
        // Compares the whole form, so an extra field fails as surely as a wrong one.
        QTEST(Form(istekler().last().form), "beklenen");
        QCOMPARE(SayanYukleme::acilan, 1);
    }

    void hucreMetinleri()
    {
        // The rate of 2.5 divides every price: 25 / 2.5 = 10,00 for the unit, 250 / 10 / 2.5 =
        // 10,00 net, and 250 / 2.5 = 100,00 for the line.
        const QVariantMap s = hucreler(satir({ { "INDIRIM_SATIRLARI_JSON", R"([{"INDIRIM_ORANI":10},{"INDIRIM_ORANI":5}])" } }));
        QCOMPARE(s.value("BIRIM_FIYAT_BILGI").toString(), QString("10,00 (kdv dahil) "));
        QCOMPARE(s.value("NET_FIYAT_BILGI").toString(), QString("10,00"));
        QCOMPARE(s.value("SATIR_TOPLAM_BILGI").toString(), QString("100,00"));
        // Quantities are never divided by the rate.
        QCOMPARE(s.value("MIKTAR_BILGI").toString(), QString("10,00 ADET"));
        // What is still to be delivered is the ordered amount less the shipped one: 10 - 4 = 6.
        QCOMPARE(s.value("BEK_MIKTAR").toString(), QString("6,00 ADET"));
        QCOMPARE(s.value("INDIRIM_BILGI").toString(), QString("%10 + %5"));
        QCOMPARE(s.value("FIS_TURU").toString(), QString("Satış"));
        QCOMPARE(s.value("SEVKEDILEBILIRLIK").toString(), QString("Sevkedilebilir"));
    }

    // Each row changes one or two fields of the standard line and names the single cell text that
    // should show the effect.
    void hucreKenarlari_data()
    {
        QTest::addColumn<QVariantMap>("ek");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("metin");
        QTest::newRow("rate 1 keeps") << QVariantMap { { "TRRATE", 1 } } << "SATIR_TOPLAM_BILGI" << "250,00";
        // The net price divides by the quantity, so zero must be caught first and gives "0,00"; a
        // missing quantity does the same.
        QTest::newRow("no quantity: no division") << QVariantMap { { "AMOUNT", 0 } } << "NET_FIYAT_BILGI" << "0,00";
        QTest::newRow("missing quantity") << QVariantMap { { "AMOUNT", QVariant() } } << "NET_FIYAT_BILGI" << "0,00";
        QTest::newRow("VAT excluded") << QVariantMap { { "VATINC", 0 } } << "BIRIM_FIYAT_BILGI" << "10,00 (kdv hariç) ";
        QTest::newRow("no price") << QVariantMap { { "PRICE", QVariant() }, { "TRRATE", QVariant() } }
                                  << "BIRIM_FIYAT_BILGI" << "0,00 (kdv dahil) ";
        QTest::newRow("empty discounts") << QVariantMap { { "INDIRIM_SATIRLARI_JSON", "[]" } } << "INDIRIM_BILGI" << "";
        QTest::newRow("no discounts") << QVariantMap() << "INDIRIM_BILGI" << "";
        QTest::newRow("purchase") << QVariantMap { { "TRCODE", 2 } } << "FIS_TURU" << "Satınalma";
        QTest::newRow("suggestion") << QVariantMap { { "STATUS", 1 } } << "SEVKEDILEBILIRLIK" << "Öneri";
        QTest::newRow("cannot ship") << QVariantMap { { "STATUS", 7 } } << "SEVKEDILEBILIRLIK" << "Sevkedilemez";
        // The space between amount and unit stays even when there is no unit to follow it.
        QTest::newRow("no unit") << QVariantMap { { "BIRIM_ADI", QVariant() } } << "BEK_MIKTAR" << "6,00 ";
    }
    void hucreKenarlari()
    {
        QFETCH(QVariantMap, ek);
        QFETCH(QString, anahtar);
        QTEST(hucreler(satir(ek)).value(anahtar).toString(), "metin");
    }

    void agirlikVePlasiyer()
    {
        // The unit weight is multiplied by the amount: 1.5 * 10 = 15,00. Without an amount the
        // weight counts once, so 2 stays 2,00, and without a weight the result is 0,00.
        QCOMPARE(State::agirlik(satir({ { "UINFO8", 1.5 } })), QString("15,00"));
        QCOMPARE(State::agirlik({ { "UINFO8", 2 } }), QString("2,00"));
        QCOMPARE(State::agirlik({}), QString("0,00"));
        State s(std::nullopt, std::nullopt, simdi);
        // Fills the list that `plasiyerAdi` searches, so it has to come before the name lookups. A
        // "Seçiniz" entry is put ahead of the real salesmen.
        s.plasiyerListeGetir();
        QCOMPARE(s.plasiyerler.first().value("DEFINITION_").toString(), QString("Seçiniz"));
        QCOMPARE(s.plasiyerAdi(6), QString("Veli"));
        QCOMPARE(s.plasiyerAdi(99), QString());
        QCOMPARE(s.plasiyerAdi(QVariant()), QString());
    }

    // Discount lines never show; a payload that is no list keeps the rows, whatever the code.
    void satirlar()
    {
        // Three lines go in and two come out: LINETYPE 2 is dropped, so the suggestion moves up to
        // index 1.
        m_o->servis->sonucVer(yol, 1, QVariantList { satir(), satir({ { "LINETYPE", 2 } }), satir({ { "STATUS", 1 } }) });
        State s(std::nullopt, std::nullopt, simdi);
        QVERIFY(bekle(s.raporGetir()));
        QCOMPARE(s.satirlar.size(), 2);
        QCOMPARE(s.satirlar.at(1).value("SEVKEDILEBILIRLIK").toString(), QString("Öneri"));
        // This answer carries no list, so the fetch reports false and the two earlier rows stay.
        m_o->servis->sonucVer(yol, 99, QVariant(), "hata");
        QVERIFY(!bekle(s.raporGetir()));
        QCOMPARE(s.satirlar.size(), 2);
        // The code is not looked at.
        m_o->servis->sonucVer(yol, 5, QVariantList { satir() });
        QVERIFY(bekle(s.raporGetir()));
        QCOMPARE(s.satirlar.size(), 1);
    }

    void sayfaMenudenAcilir()
    {
        RaporPlasiyerBazliBekleyenSiparislerPage p;
        QTRY_COMPARE(istekler().size(), 1);
        QCOMPARE(p.tablo()->reportKey, QString("plasiyerBazliBekleyenSiparisler"));
        QVERIFY(p.tablo()->keepHiddenColumns);
        auto *plasiyer = p.findChild<KwDropdownButtonFormField *>("plasiyerSecimi");
        QVERIFY(plasiyer);
        QCOMPARE(plasiyer->kutu()->currentText(), QString("Seçiniz"));
        // A salesman is asked for at once.
        plasiyer->kutu()->setCurrentIndex(plasiyer->kutu()->findData("6"));
        // Setting the index in code does not emit `activated`, which Qt keeps for a choice made by
        // the user, so the test emits it by hand.
        emit plasiyer->kutu()->activated(plasiyer->kutu()->currentIndex());
        QTRY_COMPARE(istekler().size(), 2);
        QCOMPARE(istekler().last().form.value("salesmanRef"), QString("6"));
        // Warehouse and date changes wait for the check.
        auto *depo = p.findChild<KwDropdownButtonFormField *>("depoSecimi");
        QVERIFY(depo);
        depo->kutu()->setCurrentIndex(depo->kutu()->findData("3"));
        emit depo->kutu()->activated(depo->kutu()->currentIndex());
        // Changes the start date through the state, as the drawer would; the date is stored but no
        // request follows.
        p.state().tarihDegisti(p.state().tarih1, QDate(2024, 1, 2));
        QTest::qWait(100);
        // Still the two earlier requests, after a pause long enough for a wrongly sent one to show
        // up.
        QCOMPARE(istekler().size(), 2);
        p.cerceve()->cerceve()->cekmeceyiAc(true);
        p.cerceve()->cerceve()->cekmece()->findChild<QToolButton *>("filtreTamam")->click();
        QTRY_COMPARE(istekler().size(), 3);
        // One click sends all the waiting changes together, and the salesman chosen earlier is
        // still among them.
        QCOMPARE(istekler().last().form.value("depoNR"), QString("3"));
        QVERIFY(istekler().last().form.value("tarih1").startsWith("2024-01-02 "));
        QCOMPARE(istekler().last().form.value("salesmanRef"), QString("6"));
    }

    void gunSonundanAcilir()
    {
        // Builds the page by name from a map of arguments, which also tests that the registered
        // factory passes both salesman values on.
        auto *w = SayfaKayitlari::yap("RaporPlasiyerBazliBekleyenSiparislerPage",
            { { "satisElemani", 12 }, { "satisElemanlari", QVariantList { 12, 15 } } });
        auto *p = qobject_cast<RaporPlasiyerBazliBekleyenSiparislerPage *>(w);
        QVERIFY(p);
        QTRY_COMPARE(istekler().size(), 1);
        // With the salesmen fixed by the caller there is nothing to choose, so the selection box
        // is not created.
        QVERIFY(!p->findChild<KwDropdownButtonFormField *>("plasiyerSecimi"));
        QCOMPARE(istekler().first().form.value("salesmanRef"), QString("12"));
        QCOMPARE(istekler().first().form.value("satisElemanIdList"), QString("[12, 15]"));
        p->findChild<QToolButton *>("bilgiButonu")->click();
        QTRY_COMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first().second.value("salesmanRef").toLongLong(), 12);
        // The page was created without a parent, so the test has to delete it.
        delete p;
    }

    void bilgiSecimOncesiEksiBir()
    {
        RaporPlasiyerBazliBekleyenSiparislerPage p;
        p.findChild<QToolButton *>("bilgiButonu")->click();
        QTRY_COMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first().first, QString("RaporSiparisStokHareketleriPage"));
        // With no salesman chosen yet, the opened page still gets a number: -1, the same value the
        // request form uses for all of them.
        QCOMPARE(m_acilan.first().second.value("salesmanRef").toLongLong(), -1);
    }

    // A failed fetch from the drawer leaves it open and keeps the rows.
    void cekmeceBasarisizlikta()
    {
        m_o->servis->sonucVer(yol, 1, QVariantList { satir() });
        RaporPlasiyerBazliBekleyenSiparislerPage p;
        // The rows must be in place before the service is made to fail, or there would be nothing
        // to keep.
        QTRY_COMPARE(p.tablo()->dataSource().size(), 1);
        m_o->servis->sonucVer(yol, 99, QVariant(), "hata");
        p.cerceve()->cerceve()->cekmeceyiAc(true);
        p.cerceve()->cerceve()->cekmece()->findChild<QToolButton *>("filtreTamam")->click();
        // Makes sure the failing request has really gone out; the drawer was already open, so
        // checking it alone would prove little.
        QTRY_COMPARE(istekler().size(), 2);
        QTRY_VERIFY(p.cerceve()->cerceve()->cekmeceAcik());
        QCOMPARE(p.tablo()->dataSource().size(), 1);
    }

    void kapaninca()
    {
        // A good answer with a row, but 300 ms late, so there is real data to deliver when the
        // page is already gone.
        m_o->servis->isleyici(yol, [](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = QVariantList { satir() };
            FakeService::Cevap c = FakeService::sonuc(s);
            c.gecikmeMs = 300;
            return c;
        });
        auto *p = new RaporPlasiyerBazliBekleyenSiparislerPage;
        QTRY_COMPARE(istekler().size(), 1);
        delete p;
        // Keeps the event loop running past the delay; reaching the end without a crash is the
        // whole check.
        QTest::qWait(500);
    }
};

KAV_TEST(BekleyenSiparislerTest)
#include "tst_BekleyenSiparislerTest.moc"
