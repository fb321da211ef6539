/*
 * Checks how the administration home page builds its list of tiles and what a click on one does.
 * Each case puts page records into the shared list Yetki::sayfalar(), runs yonetimSayfalar() on a
 * fresh state and reads the resulting sayfalar list. Fixed tiles come first and accepted records
 * are appended after them, so the cases look past index 6 to see what a record produced. The
 * record list and the loaded language are global, so both must be put back after a case that
 * changes them.
 */
#include "KavTestRegistry.h"
#include "KwNavigator.h"
#include "KwTiklanabilir.h"
#include "Static.h"
#include "TestOrtami.h"
#include "V806Rotalar.h"
#include "Yetki.h"
#include "yonetim_anasayfa/YonetimAnasayfaPage.h"

#include <QLabel>
#include <QStackedWidget>
#include <QScopeGuard>
#include <QTest>

namespace {

// Builds one permission record whose defaults pass the filter: Turkish culture, access granted and
// parent 4145. A case overrides only the value it is about, such as parent 12 for a record of
// another group.
QVariantMap kayit(const QString &ad, const QString &bilesen, const QVariant &ion, const QVariant &fa,
    const QString &kultur = QStringLiteral("tr-TR"), bool erisim = true, int ust = 4145)
{
    QVariantMap m { { "PAGE_ID", 9000 }, { "PAGE_NAME", ad }, { "PAGE_COMPONENT", bilesen }, { "CULTURE", kultur },
        { "C_ACCESS", erisim }, { "PARENT_PAGE_ID", ust }, { "PAGE_FA_ICON", fa } };
    // An invalid QVariant leaves the key out altogether, while a QVariant holding nullptr is valid
    // and is stored as a null value. The icon cases need both forms.
    if (ion.isValid())
        m.insert("PAGE_ION_ICON", ion);
    return m;
}

// Pulls one column out of the tile list. A tile without the key yields an empty string, so
// positions in the result still match positions in the list.
QStringList alan(const QList<QVariantMap> &l, const char *ad)
{
    QStringList s;
    for (const QVariantMap &m : l)
        s << m.value(QString::fromLatin1(ad)).toString();
    return s;
}

} // namespace

class YonetimAnasayfaTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_ortam = std::make_unique<TestOrtami>(); }
    // Runs after every data row, so records set by one row cannot add tiles to the next.
    void cleanup()
    {
        Yetki::sayfalar().clear();
        m_ortam.reset();
    }

    void sabitKutucuklar()
    {
        // Records of other groups are not the administration pages.
        Yetki::sayfalar() = { kayit("Başka", "BaskaPage", "map", QVariant(), "tr-TR", true, 12) };
        YonetimAnasayfaPageState d;
        d.yonetimSayfalar();
        // Compares the whole list, so order counts too: adding, removing or moving a fixed tile
        // breaks this and also the index 7 and size 7 or 8 used by the other cases.
        QCOMPARE(alan(d.sayfalar, "PAGE"),
            (QStringList { "DovizYonetimiPage", "PersonellerPage", "YaziciTasarimlariPage", "KategoriYonetimiPage",
                "DuyuruHaberYonetimiPage", "B2bYetkileriPage", "BildirimYonetimiPage" }));
        // Index 5 is B2bYetkileriPage, whose title is compared with a literal, while index 0 is
        // compared with the language file entry.
        QCOMPARE(d.sayfalar.at(5).value("TITLE").toString(), QString("B2b Yetkileri"));
        QCOMPARE(d.sayfalar.at(0).value("TITLE").toString(), Static::getLangData("doviz_islemleri"));
        QCOMPARE(d.sayfalar.at(6).value("ICON").toString(), QString("notification_add_rounded"));
    }

    // Covers the choice of icon and the filter. The ion icon is tried first, then the fa icon,
    // then pages_outlined when neither is known; "fa fa-map" has to come out as "map".
    void yetkiKayitlari_data()
    {
        QTest::addColumn<QVariantMap>("kayit");
        QTest::addColumn<QString>("ikon"); // "" for no tile
        QTest::newRow("ion icon") << kayit("Harita", "X", "fa fa-map", QVariant()) << "map";
        QTest::newRow("fa icon when ion missing") << kayit("Harita", "X", QVariant(), "fa fa-map") << "map";
        QTest::newRow("fa icon when ion null") << kayit("Harita", "X", QVariant::fromValue(nullptr), "fa fa-map")
                                               << "map";
        QTest::newRow("both unknown") << kayit("Bilinmez", "X", "yok-boyle", "fa fa-yok") << "pages_outlined";
        // The last two rows differ from an accepted record only in culture or in access, so each
        // shows that this one value is enough to drop the tile.
        QTest::newRow("english") << kayit("Map", "X", "fa fa-map", QVariant(), "en-US") << "";
        QTest::newRow("no access") << kayit("Harita", "X", "fa fa-map", QVariant(), "tr-TR", false) << "";
    }
    void yetkiKayitlari()
    {
        QFETCH(QVariantMap, kayit);
        QFETCH(QString, ikon);
        Yetki::sayfalar() = { kayit };
        YonetimAnasayfaPageState d;
        d.yonetimSayfalar();
        // Seven fixed tiles, plus one if the record is accepted.
        QCOMPARE(d.sayfalar.size(), ikon.isEmpty() ? 7 : 8);
        // Without a record tile, last() would be a fixed tile and the checks below would read the
        // wrong entry.
        if (ikon.isEmpty())
            return;
        QCOMPARE(d.sayfalar.last().value("ICON").toString(), ikon);
        QCOMPARE(d.sayfalar.last().value("TITLE").toString(), kayit.value("PAGE_NAME").toString());
        QCOMPARE(d.sayfalar.last().value("PAGE").toString(), QString("X"));
    }

    // Only the Turkish records are offered; a page the language file knows is named in the
    // chosen language (no Turkish left in English), any other by the record's name.
    void kayitAdiSecilenDilde_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("bilesen");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("en, known page") << "en" << "KampanyaListesiPage" << "Campaigns";
        QTest::newRow("tr, known page") << "tr" << "KampanyaListesiPage" << "Kampanyalar";
        // The component is unknown to the language file, so the title falls back to the name in
        // the Turkish record even though English is loaded.
        QTest::newRow("en, page the file lacks") << "en" << "BilinmeyenSayfa" << "Kampanyalar";
    }
    void kayitAdiSecilenDilde()
    {
        QFETCH(QString, dil);
        QFETCH(QString, bilesen);
        QFETCH(QString, beklenen);
        QVERIFY(Static::dilDosyasiYukle(dil));
        // A failing QCOMPARE returns from the function at once, so the guard is what brings
        // Turkish back for later cases on that path too.
        const auto geri = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        // Both records point to the same component and differ in name and culture. Exactly one
        // title may follow the fixed seven, which proves that the en-US record is dropped even
        // when English is chosen.
        Yetki::sayfalar() = { kayit("Kampanyalar", bilesen, "fa fa-map", QVariant()),
            kayit("Campaigns", bilesen, "fa fa-map", QVariant(), "en-US") };
        YonetimAnasayfaPageState d;
        d.yonetimSayfalar();
        QCOMPARE(alan(d.sayfalar, "TITLE").mid(7), QStringList { beklenen });
        QCOMPARE(alan(d.sayfalar, "PAGE").mid(7), QStringList { bilesen });
        QCOMPARE(d.sayfalar.at(0).value("TITLE").toString(), Static::getLangData("doviz_islemleri"));
    }

    // A record for a route that already has a fixed tile is not merged with it: DovizYonetimiPage
    // then appears at index 0 and again at index 7.
    void sabitRotaIkinciKutucuk()
    {
        Yetki::sayfalar() = { kayit("Döviz", "DovizYonetimiPage", "fa fa-money", QVariant()),
            kayit("Sözleşmeler", "sozlesmeListesiPage", "fa fa-map", QVariant()) };
        YonetimAnasayfaPageState d;
        d.yonetimSayfalar();
        QCOMPARE(alan(d.sayfalar, "PAGE").count("DovizYonetimiPage"), 2);
        QCOMPARE(alan(d.sayfalar, "PAGE").mid(7), (QStringList { "DovizYonetimiPage", "sozlesmeListesiPage" }));
    }

    void kutucukRotasiniAcar()
    {
        Yetki::sayfalar() = { kayit("Sözleşmeler", "sozlesmeListesiPage", "fa fa-map", QVariant()) };
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        QStringList acilan;
        // Both a record route and a fixed route are registered and log their own path, so opening
        // the wrong one would show up in acilan.
        for (const QString &r : { QStringLiteral("/sozlesmeListesiPage"), QStringLiteral("/DovizYonetimiPage") })
            nav.rotaEkle(r, [&acilan, r](const QVariant &) -> QWidget * {
                acilan << r;
                return new QWidget;
            });
        auto *sayfa = new YonetimAnasayfaPage;
        nav.push(sayfa, "/YonetimKisayollarPage");
        const auto kutucuklar = sayfa->findChildren<KwTiklanabilir *>("yonetimKutucugu");
        // The seven fixed tiles and the one record make 8, and the record's tile is the last child
        // found.
        QCOMPARE(kutucuklar.size(), 8);
        QCOMPARE(kutucuklar.last()->findChild<QLabel *>("kutucukBasligi")->text(), QString("Sözleşmeler"));
        QTest::mouseClick(kutucuklar.last(), Qt::LeftButton);
        // The route is the record's component with a slash in front. Polling allows the page to be
        // opened from the event loop after the click has returned.
        QTRY_COMPARE(acilan, QStringList { "/sozlesmeListesiPage" });
        QCOMPARE(nav.derinlik(), 2);
    }

    // The cast gives null both for a missing widget and for one of another type, so either makes
    // the check fail.
    void rotaHazir()
    {
        std::unique_ptr<QWidget> w(V806Rotalar::sayfaYap("/YonetimKisayollarPage"));
        QVERIFY(qobject_cast<YonetimAnasayfaPage *>(w.get()));
    }
};

KAV_TEST(YonetimAnasayfaTest)
#include "tst_YonetimAnasayfaTest.moc"
