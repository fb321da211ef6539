#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "RaporTestOrtami.h"
#include "SayfaKayitlari.h"

#include <QLabel>
#include <QTest>

// A report the service refuses says so once, with the service's text, over nothing that
// reads as an answer: no empty grid saying "no records", no totals of 0,00, no waiting text.
class RaporHatalariTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;

    static QStringList gorunenMetinler(QWidget *sayfa, const QString &ad)
    {
        QStringList l;
        for (QLabel *e : sayfa->findChildren<QLabel *>(ad))
            if (e->isVisibleTo(sayfa))
                l << e->text();
        return l;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<RaporTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    void reddedilenRapor_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QVariantMap>("argumanlar");
        QTest::addColumn<QStringList>("yollar");
        const QVariantMap tumu { { "satisElemani", qint64(-1) } };
        QTest::newRow("account movements") << "CariRaporlariPage" << QVariantMap { { "satisElemani", qint64(-1) } }
                                           << QStringList { "/api/Raporlar/CariHareketRaporlari" };
        QTest::newRow("debtors") << "CariBorcAlacakRaporlariPage" << QVariantMap { { "tur", 0 } }
                                 << QStringList { "/api/Raporlar/CariBorcAlacakRaporlari" };
        QTest::newRow("detailed collections")
            << "AyrintiliTahsilatPage" << QVariantMap { { "satisElemani", qint64(-1) }, { "tur", 0 } }
            << QStringList { "/api/Raporlar/AyrintiliTahsilatRaporu" };
        QTest::newRow("sales turnover") << "CariAlimSatimRaporPage" << QVariantMap { { "tur", 1 } }
                                        << QStringList { "/api/Raporlar/CiroRaporlari" };
        QTest::newRow("monthly customer sales")
            << "AylikCariSatisRaporPage" << QVariantMap() << QStringList { "/api/Raporlar/AylikCariSatisRaporu" };
        QTest::newRow("cash, both parts")
            << "KasaRaporlariPage" << QVariantMap()
            << QStringList { "/api/Tanimlamalar/KasaBakiye", "/api/Raporlar/KasaHareketleri" };
        QTest::newRow("salesman time") << "RaporPlasiyerZamanRaporuV2Page" << tumu
                                       << QStringList { "/api/Raporlar/PlasiyerZamanRaporu" };
        QTest::newRow("deleted lines") << "RaporV806LogPage" << QVariantMap()
                                       << QStringList { "/api/belge/LogKayitGetir" };
        QTest::newRow("purchase and sales")
            << "AlimSatimRaporlariPage" << QVariantMap { { "satisElemani", qint64(-1) } }
            << QStringList { "/api/Raporlar/AlimSatimRaporu" };
        QTest::newRow("cheques") << "CekSenetRaporlariPage" << QVariantMap()
                                 << QStringList { "/api/Raporlar/CekSenetHareketleri" };
        QTest::newRow("cheques, partial") << "CekSenetRaporlariParcaliPage" << QVariantMap { { "cariRef", qint64(-1) } }
                                          << QStringList { "/api/Raporlar/CekSenetHareketleriWithCsPay" };
        QTest::newRow("expense totals") << "HizmetGelirGiderPage" << QVariantMap()
                                        << QStringList { "/api/Raporlar/MalzemeHareketRaporlari" };
        QTest::newRow("expenses by month") << "RaporHizmetGelirGiderV2Page" << QVariantMap { { "tur", 0 } }
                                           << QStringList { "/api/Raporlar/MalzemeHareketRaporlari" };
        QTest::newRow("unsold") << "MalzemeRaporlariPage" << QVariantMap { { "tur", 0 } }
                                << QStringList { "/api/Raporlar/SatilmayanVeCokSatilanUrunler" };
        QTest::newRow("serial/lot") << "SeriLotHareketRaporPage" << QVariantMap { { "id", qint64(-1) } }
                                    << QStringList { "/api/Raporlar/SeriLotHareketRaporu" };
        QTest::newRow("stock movements") << "StokRaporlariPage" << QVariantMap { { "aranan", QString() } }
                                         << QStringList { "/api/Raporlar/DetayliStokHareketleri" };
        QTest::newRow("bank state") << "BankaRaporlari" << QVariantMap { { "tur", 1 } }
                                    << QStringList { "/api/Raporlar/BankaDurumRaporu" };
        QTest::newRow("bank movements") << "BankaRaporlari" << QVariantMap { { "tur", 2 } }
                                        << QStringList { "/api/Raporlar/BankaHareketRaporu" };
        QTest::newRow("profitability") << "KarlilikAnaliziRaporlariPage" << QVariantMap { { "tur", 2 } }
                                       << QStringList { "/api/Raporlar/KarlilikAnalizRaporu" };
        QTest::newRow("general status") << "GenelDurumRaporu" << QVariantMap()
                                        << QStringList { "/api/Raporlar/GenelDurumRaporu" };
        QTest::newRow("system log") << "RaporSistemLogPage" << QVariantMap()
                                    << QStringList { "/api/Raporlar/SistemLogRaporu" };
    }
    void reddedilenRapor()
    {
        QFETCH(QString, sinif);
        QFETCH(QVariantMap, argumanlar);
        QFETCH(QStringList, yollar);
        for (const QString &y : yollar)
            m_o->servis->sonucVer(y, 99, QVariant(), QStringLiteral("Rapor sunucusu meşgul"));
        std::unique_ptr<QWidget> sayfa(SayfaKayitlari::yap(sinif, argumanlar));
        QVERIFY(sayfa);
        sayfa->resize(1000, 800);
        sayfa->show();
        QTRY_VERIFY(sayfa->findChild<QWidget *>("yuklemeHatasi"));
        QTest::qWait(100);
        QCOMPARE(sayfa->findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        QCOMPARE(gorunenMetinler(sayfa.get(), "yuklemeHatasiNedeni"), QStringList { "Rapor sunucusu meşgul" });
        QCOMPARE(gorunenMetinler(sayfa.get(), "yuklemeHatasiKalan"), QStringList { "Hiçbir kayıt yüklenmedi." });
        // nothing besides the bar that a user could take for an answer
        for (KwAdvancedTable *t : sayfa->findChildren<KwAdvancedTable *>())
            QVERIFY2(!t->isVisibleTo(sayfa.get()) || !t->dataSource().isEmpty(), qPrintable(t->objectName()));
        QCOMPARE(gorunenMetinler(sayfa.get(), "listeDurumu"), QStringList());
        QCOMPARE(gorunenMetinler(sayfa.get(), "logBos"), QStringList());
        QCOMPARE(gorunenMetinler(sayfa.get(), "bekleyinMetni"), QStringList());
        QCOMPARE(gorunenMetinler(sayfa.get(), "toplamBorc"), QStringList());
    }

    // An answer with no rows is not a failure: the deleted-line log says it has none.
    void bosSilinenSatirlar()
    {
        m_o->servis->sonucVer("/api/belge/LogKayitGetir", 1, QVariantList());
        std::unique_ptr<QWidget> sayfa(SayfaKayitlari::yap("RaporV806LogPage", {}));
        sayfa->show();
        QTRY_COMPARE(gorunenMetinler(sayfa.get(), "logBos"), QStringList { "Kayıt bulunamadı" });
        QVERIFY(!sayfa->findChild<QWidget *>("yuklemeHatasi"));
    }
};

KAV_TEST(RaporHatalariTest)
#include "tst_RaporHatalariTest.moc"
