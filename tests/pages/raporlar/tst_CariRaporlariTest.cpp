/*
 * Exercises CariRaporlariPage from the form fields it sends to the rows, totals, filters and row
 * taps it offers. init() gives the service a default answer of one row with credit 100 and debit
 * 150, stores one salesman, and redirects SayfaKayitlari::acici() to a recorder, so a page that
 * would be opened lands in m_acilan with its arguments in m_argumanlar. Tests override the answer
 * with sonucVer() before the action that triggers the next query. The opener is shared state
 * outside the test object, which is why cleanup() clears it.
 */
#include "CariRaporlariPage.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "KwSearchBar.h"
#include "RaporTestOrtami.h"
#include "SayfaKayitlari.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString yol = QStringLiteral("/api/Raporlar/CariHareketRaporlari");

// Builds the map the page expects, with the rows and both totals side by side. An empty satirlar
// is replaced by one default row, so this helper cannot produce an answer without rows.
QVariantMap cevap(double alacak, double borc, QVariantList satirlar = {})
{
    if (satirlar.isEmpty())
        satirlar = { QVariantMap { { "MUSTERI_ADI", "Çiçek Ltd" }, { "TUTAR", 150 }, { "TR_CODE", 38 },
            { "KAYNAK_REF", 1234 }, { "SEHIR", "İzmir" } } };
    return { { "CariHareketleri", satirlar }, { "ToplamAlacak", alacak }, { "ToplamBorc", borc } };
}

QStringList kutuMetinleri(QComboBox *k)
{
    QStringList l;
    for (int i = 0; i < k->count(); ++i)
        l << k->itemText(i);
    return l;
}

} // namespace

class CariRaporlariTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;
    // Page names and arguments are appended together, so equal positions in the two lists belong
    // to the same opening.
    QStringList m_acilan;
    QList<QVariantMap> m_argumanlar;

    QList<FakeService::Istek> istekler() const { return m_o->istekler(yol); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        m_o->servis->sonucVer(yol, 1, cevap(100, 150));
        BaseRepository("M_SLSMAN").bulkInsert({ { { "LOGICALREF", 5 }, { "DEFINITION_", "Ali" } } });
        m_acilan.clear();
        m_argumanlar.clear();
        // The lambda captures this, so it must not stay installed after the test object is gone.
        // It records and returns at once instead of building a page.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << s;
            m_argumanlar << a;
            co_return QVariant();
        };
    }
    void cleanup()
    {
        SayfaKayitlari::acici() = {};
        m_o.reset();
    }

    void satisElemaniSabit()
    {
        CariRaporlariPage sayfa(5, { 5, 8 });
        QTRY_COMPARE(istekler().size(), 1);
        QCOMPARE(istekler().first().form.value("satis_personel_id"), QString("5"));
        QCOMPARE(istekler().first().form.value("satis_personel_id_list"), QString("[5,8]"));
        // The box for choosing a salesman can appear later than the constructor, as
        // tumSatisElemanlari() waits for it, so its absence means something only after a pause.
        QTest::qWait(20);
        QVERIFY(!sayfa.findChild<QComboBox *>("satisElemaniSecimi"));
        // Every load keeps the salesman.
        sayfa.findChild<KwSearchBar *>()->alan()->setText("x");
        QTest::keyClick(sayfa.findChild<KwSearchBar *>()->alan(), Qt::Key_Return);
        QTRY_COMPARE(istekler().size(), 2);
        QCOMPARE(istekler().last().form.value("satis_personel_id"), QString("5"));
        QCOMPARE(istekler().last().form.value("aranan"), QString("x"));
    }

    void tumSatisElemanlari()
    {
        // -1 stands for no particular salesman; the list given here is then not passed on and goes
        // out as [].
        CariRaporlariPage sayfa(-1, { 5, 8 });
        QTRY_COMPARE(istekler().size(), 1);
        QCOMPARE(istekler().first().form.value("satis_personel_id"), QString("-1"));
        QCOMPARE(istekler().first().form.value("satis_personel_id_list"), QString("[]"));
        QComboBox *k = nullptr;
        // The extra parentheses hold an assignment: the lookup is repeated until the box exists,
        // and k keeps the pointer found.
        QTRY_VERIFY((k = sayfa.findChild<QComboBox *>("satisElemaniSecimi")));
        QCOMPARE(kutuMetinleri(k), (QStringList { "Tümü", "Ali" }));
    }

    // "All" is the chosen language's; a salesman keeps his own name even where it reads
    // like a key of the language files.
    void satisElemanlariDilinde_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QStringList>("metinler");
        QTest::newRow("tr") << "tr" << QStringList { "Tümü", "Ali", "Toplam" };
        QTest::newRow("en") << "en" << QStringList { "All", "Ali", "Toplam" };
    }
    void satisElemanlariDilinde()
    {
        QFETCH(QString, dil);
        BaseRepository("M_SLSMAN").bulkInsert({ { { "LOGICALREF", 6 }, { "DEFINITION_", "Toplam" } } });
        QVERIFY(Static::dilDosyasiYukle(dil));
        CariRaporlariPage sayfa(-1, {});
        QComboBox *k = nullptr;
        QTRY_VERIFY((k = sayfa.findChild<QComboBox *>("satisElemaniSecimi")));
        const QStringList bulunan = kutuMetinleri(k);
        // Turkish is loaded again before the comparison, because QTEST leaves the function on a
        // mismatch and later tests would otherwise run in the other language.
        QVERIFY(Static::dilDosyasiYukle("tr"));
        QTEST(bulunan, "metinler");
    }

    void toplamlar_data()
    {
        QTest::addColumn<double>("alacak");
        QTest::addColumn<double>("borc");
        QTest::addColumn<QString>("bakiye");
        QTest::newRow("debtor") << 100.0 << 150.0 << "-50,00 (B)";
        QTest::newRow("zero") << 150.0 << 150.0 << "0,00 (B)";
        QTest::newRow("creditor") << 150.0 << 100.0 << "50,00 (A)";
        // The balance is rounded before the side is picked: 0.004 is above zero, yet it shows as
        // 0,00 with (B) like the exact zero.
        QTest::newRow("rounds to zero") << 100.004 << 100.0 << "0,00 (B)";
    }
    void toplamlar()
    {
        QFETCH(double, alacak);
        QFETCH(double, borc);
        m_o->servis->sonucVer(yol, 1, cevap(alacak, borc));
        CariRaporlariPage sayfa(-1);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 1);
        QTEST(sayfa.findChild<QLabel *>("toplamBakiye")->text(), "bakiye");
        // Expects the output of para() itself, so this checks which amount is shown and not how it
        // is formatted.
        QCOMPARE(sayfa.findChild<QLabel *>("toplamBorc")->text(), CariRaporlariPageState::para(borc));
    }

    void tutarBilgi_data()
    {
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<QString>("metin");
        // The foreign part appears for a rate other than 1: 150 at a rate of 1.5 matches the 100
        // in DOVIZLI_TOPLAM. In the next row a rate of 1 hides the currency although a name is
        // present.
        QTest::newRow("foreign currency")
            << QVariantMap { { "TUTAR", 150 }, { "DOVIZ_KURU", 1.5 }, { "DOVIZ_ADI", "USD" }, { "DOVIZLI_TOPLAM", 100 } }
            << "150,00 - USD 100,00";
        QTest::newRow("rate 1") << QVariantMap { { "TUTAR", 150 }, { "DOVIZ_KURU", 1 }, { "DOVIZ_ADI", "TL" } } << "150,00";
        QTest::newRow("no rate") << QVariantMap { { "TUTAR", 150 } } << "150,00";
    }
    void tutarBilgi()
    {
        QFETCH(QVariantMap, satir);
        QTEST(CariRaporlariPageState::tutarBilgi(satir), "metin");
    }

    void satirlarGosterimAnahtarlariyla()
    {
        CariRaporlariPage sayfa(-1);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 1);
        const QVariantMap s = sayfa.tablo()->dataSource().first();
        QCOMPARE(s.value("TUTAR_BILGI"), QVariant("150,00"));
        QCOMPARE(s.value("BOLGE_BILGI"), QVariant("İzmir/"));
        QCOMPARE(s.value("KONUM_BILGI"), QVariant("*"));
    }

    void detay_data()
    {
        QTest::addColumn<QVariant>("trCode");
        QTest::addColumn<QVariant>("kaynak");
        QTest::addColumn<bool>("acilir");
        // A tap opens the detail only when both the code and the source allow it. Code 20 fails
        // with the same source 1234 that opens for 38, and 38 fails with a source of 0 or none.
        QTest::newRow("wholesale invoice") << QVariant(38) << QVariant(1234) << true;
        QTest::newRow("cheque") << QVariant(61) << QVariant(7) << true;
        QTest::newRow("negative code") << QVariant(-3) << QVariant(7) << true;
        QTest::newRow("code 82") << QVariant(82) << QVariant(7) << true;
        QTest::newRow("code 20") << QVariant(20) << QVariant(1234) << false;
        QTest::newRow("no source") << QVariant(38) << QVariant(0) << false;
        QTest::newRow("source missing") << QVariant(38) << QVariant() << false;
    }
    void detay()
    {
        QFETCH(QVariant, trCode);
        QFETCH(QVariant, kaynak);
        QFETCH(bool, acilir);
        CariRaporlariPage sayfa(-1);
        QTRY_COMPARE(istekler().size(), 1);
        KwBetik betik;
        bekle(sayfa.satiraDokunuldu({ { "TR_CODE", trCode }, { "KAYNAK_REF", kaynak } }));
        QVERIFY(betik.sorulanlar.isEmpty());
        // The arguments list is empty in this case, so first() below must not be reached.
        if (!acilir) {
            QVERIFY(m_acilan.isEmpty());
            return;
        }
        QCOMPARE(m_acilan, QStringList { "MusteriExtreDetayPage" });
        QCOMPARE(m_argumanlar.first().value("kaynakRef").toLongLong(), kaynak.toLongLong());
        QCOMPARE(m_argumanlar.first().value("trCode").toLongLong(), trCode.toLongLong());
    }

    void smsModundaSatirSmsGonderir()
    {
        RaporTestOrtami::cariEkle(12, "Çiçek Ltd", "5321112233");
        CariRaporlariPage sayfa(-1, {}, std::nullopt, std::nullopt, true);
        QTRY_COMPARE(istekler().size(), 1);
        KwBetik betik;
        betik.onay(true);
        // TR_CODE 38 with source 1234 would open the detail page in the normal mode; with the last
        // constructor argument set, the same tap sends an SMS.
        bekle(sayfa.satiraDokunuldu(
            { { "TR_CODE", 38 }, { "KAYNAK_REF", 1234 }, { "MUSTERI_ID", 12 }, { "MUSTERI_ADI", "Çiçek Ltd" } }));
        QVERIFY(m_acilan.isEmpty());
        QCOMPARE(m_o->smsler().size(), 1);
    }

    void basarisizCevapSatirlariKorur()
    {
        CariRaporlariPage sayfa(-1);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 1);
        QVERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
        m_o->servis->sonucVer(yol, 99, QVariant(), "hata");
        bekle(sayfa.yukle());
        QCOMPARE(sayfa.tablo()->dataSource().size(), 1);
        QCOMPARE(sayfa.findChild<QLabel *>("toplamBakiye")->text(), QString("-50,00 (B)"));
        // a failed run is not an empty report: the error bar stands over the kept rows
        QVERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi"));
        QVERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi")->isVisibleTo(&sayfa));
        QCOMPARE(sayfa.findChild<QLabel *>("yuklemeHatasiMetni")->text(), QString("Liste yüklenemedi."));
        // The code says success, but the body is a plain list and not the map with
        // CariHareketleri. It counts as a failed load: the old row stays and so does the error
        // bar.
        m_o->servis->sonucVer(yol, 1, QVariantList());
        bekle(sayfa.yukle());
        QCOMPARE(sayfa.tablo()->dataSource().size(), 1);
        QVERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi"));

        m_o->servis->sonucVer(yol, 1, cevap(10, 5));
        // Earlier loads are already in the record, so the retry is measured from the present
        // count.
        const auto onceki = istekler().size();
        sayfa.findChild<QPushButton *>("tekrarDene")->click();
        QTRY_COMPARE(istekler().size(), onceki + 1);
        // Waits, as the request being recorded does not mean its answer has been handled.
        QTRY_VERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
        QCOMPARE(sayfa.findChild<QLabel *>("toplamBakiye")->text(), QString("5,00 (A)"));
    }

    void cekmeceVeTarihler()
    {
        CariRaporlariPage sayfa(-1, {}, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDateTime(QDate(2024, 3, 9), QTime(0, 0)));
        QTRY_COMPARE(istekler().size(), 1);
        QCOMPARE(istekler().first().form.value("tarih1"), QString("2024-03-01"));
        QCOMPARE(istekler().first().form.value("tarih2"), QString("2024-03-09"));
        // A field alone runs nothing; the check does.
        sayfa.findChild<QLineEdit *>("ozelKod1")->setText("OK1");
        auto *modul = sayfa.findChild<QComboBox *>("modulSecimi");
        // Chooses by the module number stored with the entry, not by position, so the order of the
        // box does not matter here.
        modul->setCurrentIndex(modul->findData(4));
        QTest::qWait(30);
        QCOMPARE(istekler().size(), 1);
        auto *tamam = sayfa.findChild<QToolButton *>("filtreTamam");
        QVERIFY(tamam);
        tamam->click();
        QTRY_COMPARE(istekler().size(), 2);
        QCOMPARE(istekler().last().form.value("specode"), QString("OK1"));
        QCOMPARE(istekler().last().form.value("module_nr"), QString("4"));
    }

    void modulDegisinceIslemTuru()
    {
        CariRaporlariPage sayfa(-1);
        QTRY_COMPARE(istekler().size(), 1);
        // The kind box is absent until a module is chosen and goes again when -99 is set below.
        QVERIFY(!sayfa.findChild<QComboBox *>("islemTuruSecimi"));
        auto *modul = sayfa.findChild<QComboBox *>("modulSecimi");
        modul->setCurrentIndex(modul->findData(4));
        QComboBox *tur = sayfa.findChild<QComboBox *>("islemTuruSecimi");
        QVERIFY(tur);
        QCOMPARE(kutuMetinleri(tur),
            (QStringList { "Tümü", "Toptan satış faturası", "Perakende satış faturası", "Satınalma faturası" }));
        tur->setCurrentIndex(tur->findData(38));
        QCOMPARE(sayfa.state().filtre.value("TRCODE").toLongLong(), 38);

        // Cash offers only "Tümü"; the invoice kind no longer shown is not sent.
        modul->setCurrentIndex(modul->findData(10));
        // Looks the box up by name on each try, so it does not matter whether the module change
        // refilled the widget or replaced it.
        QTRY_COMPARE(kutuMetinleri(sayfa.findChild<QComboBox *>("islemTuruSecimi")), QStringList { "Tümü" });
        QCOMPARE(sayfa.state().filtre.value("TRCODE").toLongLong(), -1);

        modul->setCurrentIndex(modul->findData(-99));
        QTRY_VERIFY(!sayfa.findChild<QComboBox *>("islemTuruSecimi"));
        sayfa.findChild<QToolButton *>("filtreTamam")->click();
        // Opening sent the first request and the check the second; the module and kind changes in
        // between sent none.
        QTRY_COMPARE(istekler().size(), 2);
        QCOMPARE(istekler().last().form.value("tr_code"), QString("-1"));
        QCOMPARE(istekler().last().form.value("module_nr"), QString("-99"));
    }

    void yuklemeSirasindaKapanir()
    {
        // The page goes away with its query open; the 500 ms wait keeps the event loop running
        // past the 300 ms answer.
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        auto *sayfa = new CariRaporlariPage(-1);
        QTRY_COMPARE(istekler().size(), 1);
        delete sayfa;
        QTest::qWait(500);
    }
};

KAV_TEST(CariRaporlariTest)
#include "tst_CariRaporlariTest.moc"
