/*
 * Builds report pages by class name through SayfaKayitlari and checks that each takes its
 * arguments from the map it was given. A data row names the class, the arguments and a short text;
 * ozet() reads that text back from the built widget's state, so a row fails when an argument is
 * lost or the wrong page is built. A RaporTestOrtami is set up before each row and dropped after
 * it.
 */
#include "AlimSatimRaporlariPage.h"
#include "AylikCariSatisRaporPage.h"
#include "BankaRaporlari.h"
#include "CekSenetRaporlariParcaliPage.h"
#include "CariAlimSatimRaporPage.h"
#include "GenelDurumRaporu.h"
#include "HizmetGelirGiderPage.h"
#include "KarlilikAnaliziRaporlariPage.h"
#include "KavTestRegistry.h"
#include "RaporHizmetGelirGiderV2Page.h"
#include "RaporTestOrtami.h"
#include "SayfaKayitlari.h"

#include <QTest>

namespace {

// What a built page took from its arguments.
QString ozet(QWidget *w)
{
    // qobject_cast also accepts subclasses, so a page deriving from another one tested here would
    // have to come before its base.
    if (auto *p = qobject_cast<RaporHizmetGelirGiderV2Page *>(w))
        return QString("gelirGider %1").arg(p->state().tur);
    // This page keeps a definition map rather than a bare number: "tur" 2 must end up as the
    // definition whose id is 2. A missing id would read as 0.
    if (auto *p = qobject_cast<KarlilikAnaliziRaporlariPage *>(w))
        return QString("karlilik %1").arg(p->state().tanim.value("id").toInt());
    if (auto *p = qobject_cast<CariAlimSatimRaporPage *>(w))
        return QString("ciro %1").arg(p->state().tur);
    if (auto *p = qobject_cast<AlimSatimRaporlariPage *>(w)) {
        QStringList l;
        for (qint64 n : p->state().secilenler)
            l << QString::number(n);
        return QString("alimSatim %1 [%2]").arg(p->state().satisElemaniId).arg(l.join(","));
    }
    if (auto *p = qobject_cast<BankaRaporlari *>(w))
        return QString("banka %1").arg(p->state().tur);
    if (auto *p = qobject_cast<CekSenetRaporlariParcaliPage *>(w))
        return QString("parcali %1 %2").arg(p->state().cariId).arg(p->arama() ? "arama" : "yalniz tablo");
    if (qobject_cast<HizmetGelirGiderPage *>(w))
        return "giderToplamlari";
    if (qobject_cast<GenelDurumRaporu *>(w))
        return "genelDurum";
    if (qobject_cast<AylikCariSatisRaporPage *>(w))
        return "aylikCariSatis";
    // Pages without a branch above answer with their own class name, as the "cash" and "menu" rows
    // expect. A null widget gives "yok", which fails the comparison instead of crashing.
    return w ? w->metaObject()->className() : "yok";
}

} // namespace

class RaporSayfalariTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<RaporTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    void kayitliSayfalar_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QVariantMap>("argumanlar");
        QTest::addColumn<QString>("ozet");
        QTest::newRow("employee expenses") << "RaporHizmetGelirGiderV2Page" << QVariantMap { { "tur", 3 } }
                                           << "gelirGider 3";
        QTest::newRow("service expense totals") << "HizmetGelirGiderPage" << QVariantMap() << "giderToplamlari";
        QTest::newRow("customer profitability") << "KarlilikAnaliziRaporlariPage" << QVariantMap { { "tur", 2 } }
                                                << "karlilik 2";
        QTest::newRow("general status") << "GenelDurumRaporu" << QVariantMap() << "genelDurum";
        QTest::newRow("monthly customer sales") << "AylikCariSatisRaporPage" << QVariantMap() << "aylikCariSatis";
        // The single id and the list are separate arguments: 5 goes to satisElemaniId, and 5 and 8
        // to secilenler. The next row shows their defaults, -1 and an empty list.
        QTest::newRow("turnover from the day-end")
            << "AlimSatimRaporlariPage"
            << QVariantMap { { "satisElemani", 5 }, { "satisElemanlari", QVariantList { 5, 8 } } } << "alimSatim 5 [5,8]";
        QTest::newRow("turnover from the menu") << "AlimSatimRaporlariPage" << QVariantMap() << "alimSatim -1 []";
        QTest::newRow("purchase turnover") << "CariAlimSatimRaporPage" << QVariantMap { { "tur", 0 } } << "ciro 0";
        QTest::newRow("bank movements") << "BankaRaporlari" << QVariantMap { { "tur", 2 } } << "banka 2";
        QTest::newRow("cheques of the customer 360 view")
            << "CekSenetRaporlariParcaliPage" << QVariantMap { { "cariRef", 42 } } << "parcali 42 yalniz tablo";
        QTest::newRow("cheques of every customer")
            << "CekSenetRaporlariParcaliPage" << QVariantMap { { "cariRef", -1 } } << "parcali -1 arama";
        QTest::newRow("cash") << "KasaRaporlariPage" << QVariantMap() << "KasaRaporlariPage";
        QTest::newRow("menu") << "AnaRaporlarPage" << QVariantMap() << "AnaRaporlarPage";
    }
    void kayitliSayfalar()
    {
        QFETCH(QString, sinif);
        QFETCH(QVariantMap, argumanlar);
        // Checked before building, so a missing registration is reported as such and not as a
        // wrong page.
        QVERIFY(SayfaKayitlari::kayitli(sinif));
        // The widget belongs to the test and is destroyed at the end of the row, before cleanup()
        // drops the environment.
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap(sinif, argumanlar));
        QTEST(ozet(w.get()), "ozet");
    }
};

KAV_TEST(RaporSayfalariTest)
#include "tst_RaporSayfalariTest.moc"
