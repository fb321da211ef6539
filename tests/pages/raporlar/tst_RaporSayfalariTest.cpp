#include "AlimSatimRaporlariPage.h"
#include "AylikCariSatisRaporPage.h"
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
    if (auto *p = qobject_cast<RaporHizmetGelirGiderV2Page *>(w))
        return QString("gelirGider %1").arg(p->state().tur);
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
    if (qobject_cast<HizmetGelirGiderPage *>(w))
        return "giderToplamlari";
    if (qobject_cast<GenelDurumRaporu *>(w))
        return "genelDurum";
    if (qobject_cast<AylikCariSatisRaporPage *>(w))
        return "aylikCariSatis";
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
        QTest::newRow("turnover from the day-end")
            << "AlimSatimRaporlariPage"
            << QVariantMap { { "satisElemani", 5 }, { "satisElemanlari", QVariantList { 5, 8 } } } << "alimSatim 5 [5,8]";
        QTest::newRow("turnover from the menu") << "AlimSatimRaporlariPage" << QVariantMap() << "alimSatim -1 []";
        QTest::newRow("purchase turnover") << "CariAlimSatimRaporPage" << QVariantMap { { "tur", 0 } } << "ciro 0";
    }
    void kayitliSayfalar()
    {
        QFETCH(QString, sinif);
        QFETCH(QVariantMap, argumanlar);
        QVERIFY(SayfaKayitlari::kayitli(sinif));
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap(sinif, argumanlar));
        QTEST(ozet(w.get()), "ozet");
    }
};

KAV_TEST(RaporSayfalariTest)
#include "tst_RaporSayfalariTest.moc"
