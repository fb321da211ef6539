/*
 * Puts six list screens through the same failure and recovery. A table describes each screen by
 * its service path, one sample row and three functions that build it, count its rows and reload
 * it; the single test body works through these alone. The service answers well, then with a 404,
 * then well again, while the test watches the row count and the error bar. Loads run in the
 * background, so results are waited for and not read at once.
 */
#include "DolumGazAnalizPage.h"
#include "GazTankPage.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "MalTeslimFisleriPage.h"
#include "OrviaOrtami.h"
#include "TupKimlikKartiKiraPage.h"
#include "TupKimlikKartiMtpPage.h"
#include "VemuEslestirmePage.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// One list screen of the module: its path, one row the service answers, how many rows the
// screen shows and its own reload.
struct Liste
{
    // Also the name of the test row, so it should be unique in the table.
    const char *ad;
    // Used both to install the handler and to count the requests, so it must be the exact path the
    // screen asks.
    const char *yol;
    QVariantMap satir;
    // Returns a widget without a parent; the caller owns it.
    std::function<QWidget *()> yap;
    // Counts what the screen itself holds, be it a table's data source, table rows or row widgets,
    // and not what the service sent.
    std::function<int(QWidget *)> satirSayisi;
    // Starts a load without waiting for it, so the caller has to wait for the effect.
    std::function<void(QWidget *)> yenile;
};

// An unchecked cast: T must be the class that the same entry's yap creates. A mismatch would
// compile and be undefined behaviour.
template <typename T>
T *sayfa(QWidget *w)
{
    return static_cast<T *>(w);
}

// Built once at the first call and kept to the end of the run, so references to an entry and its
// name pointer stay valid. A new screen is covered by adding an entry here.
const QList<Liste> &listeler()
{
    static const QList<Liste> l {
        { "tanks", "/api/OrviaDolum/GazTankListesi", { { "LOGICALREF", 107 }, { "NR", 7 }, { "NAME", "TANK" } },
            [] { return new GazTankListesiPage; },
            [](QWidget *w) { return int(sayfa<GazTankListesiPage>(w)->tablo()->dataSource().size()); },
            [](QWidget *w) { sayfa<GazTankListesiPage>(w)->state()->gazTankListesiMetod(); } },
        { "lab report", "/api/Gaz/GazLabAnalizRaporlari", { { "DOLUM_ISLEM_ID", 5 }, { "TUP_BARKOD", "S1" } },
            [] { return new RaporGazLabAnalizPage; },
            [](QWidget *w) { return int(sayfa<RaporGazLabAnalizPage>(w)->tablo()->dataSource().size()); },
            [](QWidget *w) { sayfa<RaporGazLabAnalizPage>(w)->state()->raporListeMetod(); } },
        { "delivery slips", "/api/OrviaBelge/MalTeslimFisleriFisBazli",
            { { "DOCODE", "MT-1" }, { "TRCODE", 8 }, { "CARIUNVAN", "ACME" }, { "DETAYLAR", QVariantList() } },
            [] { return new MalTeslimFisleriPage(false); },
            [](QWidget *w) { return int(w->findChildren<QWidget *>(L("fisSatiri")).size()); },
            [](QWidget *w) { sayfa<MalTeslimFisleriPage>(w)->state()->malTeslimFisleriMetod(); } },
        { "matching", "/api/OrviaFirmaEntegrasyon/EslestirilenKayitlar", { { "ID", 1 }, { "ENTEGRASYON_KOD", "E1" } },
            [] { return new VemuEslestirilenKayitlarPage; },
            [](QWidget *w) { return w->findChild<QTableWidget *>(L("kayitTablosu"))->rowCount(); },
            [](QWidget *w) { sayfa<VemuEslestirilenKayitlarPage>(w)->state()->eslestirilenKayitlarMetod(); } },
        { "bundles", "/api/TupKimlikKarti/MtpListesi",
            { { "ID", 2 }, { "PARENT_ID", 1 }, { "SERI_NO", "S2" }, { "TUP_STOK_ADI_MTP", "DEMET" } },
            [] { return new TupKimlikKartiMtpPage; },
            [](QWidget *w) { return int(sayfa<TupKimlikKartiMtpPage>(w)->tablo()->dataSource().size()); },
            [](QWidget *w) { sayfa<TupKimlikKartiMtpPage>(w)->state().mtpListesiGetir(); } },
        { "rentals", "/api/TupKimlikKarti/TupKiraListesiSeriBazli",
            { { "SERI_NO", "S1" }, { "CARI_UNVAN", "ACME" }, { "BIRIM_FIYAT", 10.0 } },
            [] { return new TupKimlikKartiKiraPage; },
            [](QWidget *w) { return int(sayfa<TupKimlikKartiKiraPage>(w)->tablo()->dataSource().size()); },
            [](QWidget *w) { sayfa<TupKimlikKartiKiraPage>(w)->state().tupKiraGetir(); } },
    };
    return l;
}

} // namespace

// The module's list screens after a failed load: the rows of the last good one stay under
// the list frame's error bar, whose retry loads again; never an empty list without a word.
class OrviaListeHatasiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    void hataCubuguSatirlarinUstunde_data()
    {
        QTest::addColumn<int>("sira");
        // Only the index goes into the data table; the test body looks the entry up again.
        for (int i = 0; i < listeler().size(); ++i)
            QTest::newRow(listeler().at(i).ad) << i;
    }
    void hataCubuguSatirlarinUstunde()
    {
        QFETCH(int, sira);
        const Liste &l = listeler().at(sira);
        // the path the service lacks answers as the demo's does
        bool bozuk = false;
        OrviaOrtami o;
        // The handler reads bozuk anew at each request, so flipping it changes the next answer.
        // The flag is declared before the environment and so outlives the handler that refers to
        // it.
        o.servis->isleyici(L(l.yol), [&bozuk, &l](const FakeService::Istek &) {
            // The body is well-formed JSON, so a screen cannot take a successful parse for a
            // successful load.
            if (bozuk)
                return FakeService::json(R"({"Message":"No HTTP resource was found"})", 404);
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = QVariantList { l.satir };
            return FakeService::sonuc(s);
        });
        // Declared after the environment, so the page is destroyed while the service still exists.
        std::unique_ptr<QWidget> w(l.yap());
        w->resize(1000, 600);
        w->show();
        // No reload is called here: the screen loads by itself, and its one row shows that the
        // good answer arrived.
        QTRY_COMPARE(l.satirSayisi(w.get()), 1);
        QVERIFY(!w->findChild<QWidget *>(L("yuklemeHatasi")));

        bozuk = true;
        l.yenile(w.get());
        // Waiting for the bar to exist comes first, because the next line uses the found pointer
        // without a check.
        QTRY_VERIFY(w->findChild<QWidget *>(L("yuklemeHatasi")));
        // Visibility is asked relative to the page, so it does not depend on the state of the
        // window itself.
        QTRY_VERIFY(w->findChild<QWidget *>(L("yuklemeHatasi"))->isVisibleTo(w.get()));
        QCOMPARE(w->findChild<QLabel *>(L("yuklemeHatasiMetni"))->text(), L("Liste yüklenemedi."));
        QCOMPARE(l.satirSayisi(w.get()), 1);
        QCOMPARE(w->findChildren<QWidget *>(L("yuklemeHatasi")).size(), 1);

        bozuk = false;
        // Taken just before the click, so the earlier loads do not count and the retry must add
        // exactly one request.
        const qsizetype once = o.servis->isteklerYolu(L(l.yol)).size();
        w->findChild<QPushButton *>(L("tekrarDene"))->click();
        QTRY_COMPARE(o.servis->isteklerYolu(L(l.yol)).size(), once + 1);
        // findChild finds hidden widgets too, so the bar has to be removed and not merely hidden.
        QTRY_VERIFY(!w->findChild<QWidget *>(L("yuklemeHatasi")));
        // Still one row: the new load replaces the old rows and does not add to them.
        QCOMPARE(l.satirSayisi(w.get()), 1);
    }
};

KAV_TEST(OrviaListeHatasiTest)
#include "tst_OrviaListeHatasiTest.moc"
