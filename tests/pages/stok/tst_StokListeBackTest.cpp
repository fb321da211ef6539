/*
 * Exercises the stock list's page logic without its screen: searching locally and online, sorting,
 * picking items with quantities, and handing the result back to the opener. A test fills the
 * catalogue and settings, opens the page through acik, which runs initState to its end, then
 * drives the page object and reads its product and pick lists or the closing signal. Online
 * answers come from FakeService, dialogs are answered by KwBetik, and opened pages by a function
 * put into SayfaKayitlari. Sort choice, view kind and settings are stored outside the page, so
 * they must be set before opening. StokListeModeli is checked as a view onto the same page object.
 */
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "StokKatalogu.h"
#include "StokListeBack.h"
#include "StokListeModeli.h"
#include "TestOrtami.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace StokKatalogu;

namespace {

// Finds the n-th unit row of a listed product, the form in which picks are made. An unknown code
// or an n past the end gives an empty map, so the product has to be in the current search result.
QVariantMap birimi(const StokListeBack &b, const QString &kod, int n = 0)
{
    for (const QVariantMap &u : b.urunler())
        if (u.value("CODE").toString() == kod)
            return u.value("DETAYLAR").toList().value(n).toMap();
    return {};
}

// One row as the online search returns it: item card, price and price list are separate members,
// unlike the flat rows of the local catalogue.
QVariantMap onlineSatir(qint64 ref, const QString &kod)
{
    return {{"STOK_KARTI", QVariantMap{{"LOGICALREF", ref}, {"NAME", QString("Ad " + kod)}, {"CODE", kod}, {"UNITLINEREF", 1},
                                       {"VARIANTREF", 0}}},
            {"FIYAT_OBJ", QVariantMap{{"PRICE", 5}, {"CURRENCY", "160"}}},
            {"STOK_FIYAT_JSON", QVariantList{}}};
}

// Gives an empty text when no snack bar is showing, so a contains check then fails normally
// instead of reading a null pointer.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

} // namespace

class StokListeBackTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_ortam;
    // Declared after the environment, so it is also destroyed before it if cleanup does not run.
    std::unique_ptr<FakeService> m_servis;

    // Five items: codes A1..A5, stock 1..5 (A5 has no group), two units on A2.
    void katalog()
    {
        // The units come first because the items below refer to them by number.
        birimler();
        // Names mix capitals, small letters and ç, and some codes are left out on purpose: the
        // sorting tests depend on both. Changing a value here shifts expected lists in many tests.
        stok(1, "A1", {{"NAME", "elma"}, {"KALAN", 1}, {"STGRPCODE", "GIDA"}, {"SPECODE", "x' OR '1'='1"}});
        stok(2, "A2", {{"NAME", "Armut"}, {"KALAN", 2}, {"STGRPCODE", "GIDA"}, {"SPECODE3", "S3"}}, {1, 2});
        stok(3, "A3", {{"NAME", "çilek"}, {"KALAN", 3}, {"STGRPCODE", "TEMIZLIK"}, {"CYPHCODE", "Y1"}});
        stok(4, "A4", {{"NAME", "Zeytin"}, {"KALAN", 4}, {"STGRPCODE", "TEMIZLIK"}, {"SPECODE", "m"}});
        stok(5, "A5", {{"NAME", "ayva"}, {"KALAN", 5}, {"SPECODE", "o"}});
    }

    // Returns the page after its first search has finished, or after it has taken over the
    // opener's rows. Items and stored settings must be in place before this call, since the
    // opening reads them.
    std::unique_ptr<StokListeBack> acik(StokListeArgumanlari a = {})
    {
        auto b = std::make_unique<StokListeBack>(std::move(a));
        bekle(b->initState());
        return b;
    }

    // Arguments for picking from the local catalogue. The online search is switched off here, so a
    // test that wants it turns it on again in its copy.
    static StokListeArgumanlari secici(bool coklu, int belgeTipi = -1)
    {
        StokListeArgumanlari a;
        a.sayfaModu = 1;
        a.cokluUrunSecimi = coklu;
        a.belgeTipi = belgeTipi;
        a.onlineArama = false;
        return a;
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({{"Adres", m_servis->adres()}});
        // With the sale dialog off, a pick goes straight into the list; tests that need the dialog
        // switch it on before picking.
        Static::ayarlarJson().insert("SALE_MODAL", false);
        Static::ayarlarJson().insert("ONLINE_STOK_ISLEM", false);
        // Comes last, because the rows need the environment created above.
        katalog();
    }

    void cleanup()
    {
        SayfaKayitlari::acici() = {};
        // kdvOrani and satisPenceresi turn this on, and the setting outlives the page.
        Static::ayarlarJson().insert("SALE_MODAL", false);
        // A message left on screen would otherwise be found by gorunenSnack in a later test.
        if (KwSnackBar *s = KwSnackBar::gorunen())
            s->kapat();
        m_servis.reset();
        m_ortam.reset();
    }

    // Each filter value is bound; only the fixed list gives the comparison sign.
    void yerelFiltre_data()
    {
        QTest::addColumn<QVariantMap>("filtre");
        QTest::addColumn<QStringList>("kodlar");
        const QStringList hepsi{"A1", "A2", "A3", "A4", "A5"};
        QTest::newRow("start filter") << StokListeBack::baslangicFiltre() << hepsi;
        // Quantity 0 switches the stock comparison off, as operator 0 does in the next row; read
        // literally, "above 0" would need the filter but gives the same five items.
        QTest::newRow("quantity 0 with an operator") << QVariantMap{{"MIKTAR", 0}, {"OPERATOR", 1}} << hepsi;
        QTest::newRow("operator 0 with a quantity") << QVariantMap{{"MIKTAR", 3}, {"OPERATOR", 0}} << hepsi;
        QTest::newRow("above 3") << QVariantMap{{"MIKTAR", 3}, {"OPERATOR", 1}} << QStringList{"A4", "A5"};
        // The operator is a number from a fixed list: 1 is above, 4 is at most and 5 is equal. A
        // number outside it, such as 42, drops the comparison instead of failing the search.
        QTest::newRow("at most 2") << QVariantMap{{"MIKTAR", 2}, {"OPERATOR", 4}} << QStringList{"A1", "A2"};
        QTest::newRow("equal 3") << QVariantMap{{"MIKTAR", 3}, {"OPERATOR", 5}} << QStringList{"A3"};
        QTest::newRow("operator not in the list") << QVariantMap{{"MIKTAR", 3}, {"OPERATOR", 42}} << hepsi;
        // The word for all groups is treated as no group filter, not as a group of that name.
        QTest::newRow("all groups") << QVariantMap{{"KATEGORI", "Tümü"}} << hepsi;
        QTest::newRow("one group") << QVariantMap{{"KATEGORI", "TEMIZLIK"}} << QStringList{"A3", "A4"};
        // Bound as a value, the text matches A1's code alone. Pasted into the statement, its
        // quotes would end the literal and the condition would hold for every row.
        QTest::newRow("special code taken literally")
            << QVariantMap{{"OZEL_KOD", "x' OR '1'='1"}} << QStringList{"A1"};
        QTest::newRow("special code 3") << QVariantMap{{"OZEL_KOD3", "S3"}} << QStringList{"A2"};
        QTest::newRow("authorization code") << QVariantMap{{"YETKI_KOD", "Y1"}} << QStringList{"A3"};
        // Filters are joined with "and": GIDA gives A1 and A2, and stock above 1 leaves A2.
        QTest::newRow("group and stock") << QVariantMap{{"KATEGORI", "GIDA"}, {"MIKTAR", 1}, {"OPERATOR", 1}}
                                         << QStringList{"A2"};
        // An opener may pass a filter with only some keys; the missing ones put no restriction on
        // the search.
        QTest::newRow("opener's filter without code keys") << QVariantMap{{"MIKTAR", 0}} << hepsi;
    }

    void yerelFiltre()
    {
        QFETCH(QVariantMap, filtre);
        QFETCH(QStringList, kodlar);
        auto a = secici(true);
        // The filter is given as the opener's starting filter, so the first search already has to
        // apply it.
        a.baslangicFiltresi = filtre;
        auto b = acik(a);
        QCOMPARE(StokKatalogu::kodlar(b->urunler()), kodlar);
    }

    // Exclusions hold for every search; a category's items restrict only that one search.
    void haricVeKategori()
    {
        auto a = secici(true);
        a.haricUrunRefleri = {2, 4};
        auto b = acik(a);
        QCOMPARE(kodlar(b->urunler()), (QStringList{"A1", "A3", "A5"}));
        // The category asks for 1, 2 and 3; item 2 is still excluded, which leaves A1 and A3.
        bekle(b->stokAra(QList<qint64>{1, 2, 3}));
        QCOMPARE(kodlar(b->urunler()), (QStringList{"A1", "A3"}));
        // An empty category list means a category without items and finds nothing, unlike a call
        // without a list, which searches everything.
        bekle(b->stokAra(QList<qint64>{}));
        QVERIFY(b->urunler().isEmpty());
        b->aramaMetni = "a";
        // The text "a" finds A1, A3 and A5 again, so neither the earlier category nor its empty
        // result has stuck to the page.
        bekle(b->stokAra());
        QCOMPARE(kodlar(b->urunler()), (QStringList{"A1", "A3", "A5"}));
    }

    // A2 has two unit rows, which must appear as one product with both rows under DETAYLAR. The
    // product's own reference is expected as text.
    void birimlerGruplanir()
    {
        auto b = acik(secici(true));
        QCOMPARE(b->urunler().at(1).value("DETAYLAR").toList().size(), 2);
        QCOMPARE(b->urunler().at(1).value("LOGICALREF"), QVariant("2"));
    }

    // The text with one leading space, "Tümü" sent empty; the local filters stay out.
    void onlineArama()
    {
        m_servis->sonucVer("/api/Malzeme/OnlineStokAra", 1, QVariantList{onlineSatir(7, "K7"), onlineSatir(8, "K8")});
        auto a = secici(true);
        a.onlineArama = true;
        a.cariKart = QVariantMap{{"CODE", "C1"}, {"SPECODE", "BAYI"}};
        // Apart from the group, these filters would empty the result if they were applied to the
        // answer; the two rows that remain show that they are not.
        a.baslangicFiltresi = QVariantMap{{"KATEGORI", "Tümü"}, {"OZEL_KOD", "X"}, {"MIKTAR", 5}, {"OPERATOR", 1}};
        // Exclusions belong to the local search as well: K7 has reference 7 and still appears.
        a.haricUrunRefleri = {7};
        auto b = acik(a);
        QCOMPARE(kodlar(b->urunler()), (QStringList{"K7", "K8"}));
        auto istekler = m_servis->isteklerYolu("/api/Malzeme/OnlineStokAra");
        QCOMPARE(istekler.size(), 1);
        // With no search text the field is sent empty, without the leading space that a real text
        // gets.
        QCOMPARE(istekler.first().form.value("aranan"), QString());
        QCOMPARE(istekler.first().form.value("kategori"), QString());
        QCOMPARE(istekler.first().form.value("cari_kod"), QString("C1"));
        // The customer's SPECODE travels as the customer group.
        QCOMPARE(istekler.first().form.value("cari_grup_kod"), QString("BAYI"));
        QCOMPARE(istekler.first().form.value("kategoriID"), QString("-1"));

        b->aramaMetni = "süt";
        b->stokFiltresi().insert("KATEGORI", "GIDA");
        // The list of category items does not narrow an online search either; with 99 applied,
        // both rows would be gone.
        bekle(b->stokAra(QList<qint64>{99}));
        istekler = m_servis->isteklerYolu("/api/Malzeme/OnlineStokAra");
        QCOMPARE(istekler.last().form.value("aranan"), QString(" süt"));
        QCOMPARE(istekler.last().form.value("kategori"), QString("GIDA"));
        QCOMPARE(kodlar(b->urunler()), (QStringList{"K7", "K8"}));
    }

    // Three ways an answer can be unusable: a result code other than success, a successful answer
    // of the wrong type, and a body that cannot be parsed.
    void onlineBasarisizListeyiKorur_data()
    {
        QTest::addColumn<int>("tur");
        QTest::newRow("code 99") << 0;
        QTest::newRow("payload not a list") << 1;
        QTest::newRow("broken body") << 2;
    }

    void onlineBasarisizListeyiKorur()
    {
        QFETCH(int, tur);
        m_servis->sonucVer("/api/Malzeme/OnlineStokAra", 1, QVariantList{onlineSatir(7, "K7")});
        auto a = secici(true);
        a.onlineArama = true;
        // The page has to hold K7 before the failing answer is set up; otherwise the opening
        // search would meet the failure and there would be no earlier rows to keep.
        auto b = acik(a);
        QCOMPARE(kodlar(b->urunler()), QStringList{"K7"});
        if (tur == 0)
            m_servis->sonucVer("/api/Malzeme/OnlineStokAra", 99, QString("hata"));
        else if (tur == 1)
            m_servis->sonucVer("/api/Malzeme/OnlineStokAra", 1, QVariantMap{{"x", 1}});
        else
            m_servis->arizaEkle(FakeService::Ariza::BozukGovde);
        bekle(b->stokAra());
        QCOMPARE(kodlar(b->urunler()), QStringList{"K7"});
    }

    // An older text's answer that arrives last does not replace the newer one's rows.
    void sonAramaKazanir()
    {
        m_servis->isleyici("/api/Malzeme/OnlineStokAra", [](const FakeService::Istek &i) {
            // The page puts one space before the text, so the handler compares with " eski".
            const bool eski = i.form.value("aranan") == " eski";
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = QVariantList{onlineSatir(eski ? 1 : 2, eski ? "ESKI" : "YENI")};
            FakeService::Cevap c = FakeService::sonuc(s);
            // The delay turns the order around: the first request is answered about 400 ms after
            // the second.
            c.gecikmeMs = eski ? 400 : 0;
            return c;
        });
        auto a = secici(true);
        a.onlineArama = true;
        // Rows brought by the opener replace the first search, so the request count below comes to
        // exactly the two searches made here.
        a.bulunanUrunler = {onlineSatir(3, "ILK")};
        auto b = acik(a);
        QCOMPARE(kodlar(b->urunler()), QStringList{"ILK"});
        b->aramaMetni = "eski";
        // A QCoro task starts running when it is called, so this search takes the text "eski"
        // before the next line changes it.
        auto eski = b->stokAra();
        b->aramaMetni = "yeni";
        auto yeni = b->stokAra();
        QCoro::waitFor(yeni);
        // The older search must be finished too before the rows are checked; otherwise its late
        // answer could not have done any harm yet and the test would prove nothing.
        QCoro::waitFor(eski);
        QCOMPARE(m_servis->isteklerYolu("/api/Malzeme/OnlineStokAra").size(), 2);
        QCOMPARE(kodlar(b->urunler()), QStringList{"YENI"});
    }

    // Choices 1 to 10 name a column and a direction. The expected order of equal values comes from
    // choice 4, which siralama applies first.
    void siralama_data()
    {
        QTest::addColumn<int>("secim");
        QTest::addColumn<QStringList>("kodlar");
        QTest::newRow("stock ascending") << 1 << QStringList{"A1", "A2", "A3", "A4", "A5"};
        QTest::newRow("stock descending") << 2 << QStringList{"A5", "A4", "A3", "A2", "A1"};
        // Character codes: capitals before small letters, ç after z.
        QTest::newRow("name a-z") << 3 << QStringList{"A2", "A4", "A5", "A1", "A3"};
        QTest::newRow("name z-a") << 4 << QStringList{"A3", "A1", "A5", "A4", "A2"};
        QTest::newRow("code 9-0") << 6 << QStringList{"A5", "A4", "A3", "A2", "A1"};
        // A5 has no group code, read as "null", which comes after capitals.
        QTest::newRow("group code") << 7 << QStringList{"A1", "A2", "A3", "A4", "A5"};
        // Missing special codes read as "null": m < null < o < x'...
        QTest::newRow("special code") << 8 << QStringList{"A4", "A3", "A2", "A5", "A1"};
        // Only A2 has this code. The other four all read as "null" and keep the order left by
        // choice 4, which is A3, A1, A5, A4.
        QTest::newRow("special code 3") << 10 << QStringList{"A2", "A3", "A1", "A5", "A4"};
        QTest::newRow("above 12 by reference") << 40 << QStringList{"A1", "A2", "A3", "A4", "A5"};
    }

    void siralama()
    {
        QFETCH(int, secim);
        QFETCH(QStringList, kodlar);
        auto b = acik(secici(true));
        b->setSiralama(4); // a different order first, so that each case really sorts
        b->setSiralama(secim);
        QCOMPARE(StokKatalogu::kodlar(b->urunler()), kodlar);
        // Choosing an order also stores it under "stok", which is how the next opening finds it.
        QCOMPARE(KavLocalStorage().getSiralama("stok"), qint64(secim));
    }

    // Ties keep the order they came in; a missing value or a product without units reads
    // as "null" for a text and as 0 for the stock and the reference; a number stored
    // against texts compares by its text, against another number by value.
    void siralamaEsitVeEksik_data()
    {
        QTest::addColumn<int>("secim");
        QTest::addColumn<QStringList>("kodlar");
        // R2 and R3 both count as 0: -1, 0, 0, 0.5, 2, 2.
        QTest::newRow("stock ascending") << 1 << QStringList{"R6", "R2", "R3", "R5", "R1", "R4"};
        // Descending is not the ascending list reversed: R1 still stands before R4 and R2 before
        // R3, because equal rows keep their input order in both directions.
        QTest::newRow("stock descending") << 2 << QStringList{"R1", "R4", "R5", "R2", "R3", "R6"};
        // R6 is 9.0 and R4 is 10, so by value R6 comes first; as texts "10" would come before "9".
        // R5 has no name and sorts as "null", after a and b.
        QTest::newRow("name a-z") << 3 << QStringList{"R6", "R4", "R2", "R1", "R3", "R5"};
        QTest::newRow("name z-a") << 4 << QStringList{"R5", "R1", "R3", "R2", "R4", "R6"};
        // 9 before 10 by value, then "m", two missing codes as "null" in input order, and "x".
        QTest::newRow("special code") << 8 << QStringList{"R4", "R6", "R5", "R2", "R3", "R1"};
        // R3 has no units and reads as reference 0, so it leads: 0, 5, 10, 10, 20, 30.
        QTest::newRow("by reference") << 40 << QStringList{"R3", "R6", "R2", "R5", "R4", "R1"};
        // Choice 0 leaves the rows untouched.
        QTest::newRow("none") << 0 << QStringList{"R1", "R2", "R3", "R4", "R5", "R6"};
    }

    void siralamaEsitVeEksik()
    {
        QFETCH(int, secim);
        QFETCH(QStringList, kodlar);
        // An invalid name is left out of the map altogether, so R5 has no NAME key at all.
        const auto urun = [](const char *kod, const QVariant &ad, const QVariantList &birimler) {
            QVariantMap u{{"CODE", kod}, {"DETAYLAR", birimler}};
            if (ad.isValid())
                u.insert("NAME", ad);
            return u;
        };
        // Here the keys are present even when the value is invalid, so R2 covers an empty value
        // and R5 above a missing key.
        const auto birim = [](const QVariant &kalan, const QVariant &ozel, qint64 ref) {
            return QVariantMap{{"KALAN", kalan}, {"SPECODE", ozel}, {"LOGICALREF", ref}};
        };
        QList<QVariantMap> l{urun("R1", "b", {birim(2, "x", 30)}),
                             urun("R2", "a", {birim(QVariant(), QVariant(), 10)}),
                             urun("R3", "b", {}),
                             urun("R4", 10, {birim(2, 9, 20)}),
                             urun("R5", QVariant(), {birim(0.5, "m", 10)}),
                             urun("R6", 9.0, {birim(-1, 10, 5)})};
        // Called directly on hand-made rows, because the catalogue cannot hold names or codes of
        // mixed types.
        StokListeBack::sirala(l, secim);
        QCOMPARE(StokKatalogu::kodlar(l), kodlar);
    }

    // The next opening, in any mode, reads the choice and sorts its first search by it.
    void kayitliSiralamaIlkAramada()
    {
        // This page is gone at the end of the statement, so only the stored choice can carry the
        // order over to the next one.
        acik(secici(true))->setSiralama(2);
        // Default arguments, so this is not the picking mode used above: the stored order is
        // shared between modes.
        StokListeArgumanlari gezinti;
        gezinti.onlineArama = false;
        auto b = acik(gezinti);
        QCOMPARE(kodlar(b->urunler()), (QStringList{"A5", "A4", "A3", "A2", "A1"}));
    }

    // The default entry or a dismissed dialog changes neither the order nor the stored choice.
    void siralamaVazgecme_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::newRow("default entry or dismissed") << -1;
        QTest::newRow("zero") << 0;
    }

    void siralamaVazgecme()
    {
        QFETCH(int, cevap);
        auto b = acik(secici(true));
        // Gives the list an order and a stored value that differ from the catalogue's, so that a
        // reset would be noticed.
        b->setSiralama(4);
        const QStringList once = kodlar(b->urunler());
        KwBetik betik;
        // The answer must be queued before siralamaSec opens its dialog.
        betik.radyo(cevap);
        bekle(b->siralamaSec());
        QCOMPARE(kodlar(b->urunler()), once);
        QCOMPARE(KavLocalStorage().getSiralama("stok"), qint64(4));
        // Nothing left in the queue proves that the dialog was really shown and took the answer;
        // without this check, a call that does nothing would pass.
        QCOMPARE(betik.bekleyen(), 0);
    }

    // The opener's rows keep their order whatever is stored; the next search sorts.
    void acaninSatirlariSirasiniKorur()
    {
        KavLocalStorage().setSiralama("stok", 5);
        auto a = secici(true);
        // The references 4, 1, 3 are in neither ascending nor descending order, so sorting in
        // either direction would show.
        for (int ref : {4, 1, 3})
            a.bulunanUrunler << BllViewStokKarti().stokGetirIDBazli(ref);
        auto b = acik(a);
        QCOMPARE(kodlar(b->urunler()), (QStringList{"A4", "A1", "A3"}));
        // No request went out: the opener's rows were used as they came.
        QVERIFY(m_servis->istekler.isEmpty());
        bekle(b->stokAra());
        // The new search replaces the three rows with the whole catalogue, now in the stored order
        // 5, by code ascending.
        QCOMPARE(kodlar(b->urunler()), (QStringList{"A1", "A2", "A3", "A4", "A5"}));
    }

    // The view kind is stored as text. Whatever is not a usable whole number falls back to 1.
    void gorunum_data()
    {
        QTest::addColumn<QString>("kayitli");
        QTest::addColumn<int>("gorunum");
        QTest::newRow("nothing stored") << QString() << 1;
        QTest::newRow("grid") << "2" << 2;
        QTest::newRow("not a whole number") << "2.5" << 1;
        QTest::newRow("text") << "grid" << 1;
    }

    void gorunum()
    {
        QFETCH(QString, kayitli);
        QFETCH(int, gorunum);
        // A null text means that nothing is written at all, which tests the missing entry rather
        // than an empty one.
        if (!kayitli.isNull())
            KavLocalStorage().setLocalStorageString("stok_liste_gorunum", kayitli);
        auto b = acik(secici(true));
        QCOMPARE(b->gorunumTipi(), gorunum);
        b->gorunumDegistir();
        // Switching goes between 1 and 2 and is stored at once, so a broken stored value is
        // replaced by a good one here.
        QCOMPARE(KavLocalStorage().getLocalStorage("stok_liste_gorunum"), QString::number(gorunum == 2 ? 1 : 2));
    }

    void tekrarDokunmaBirEkler()
    {
        auto b = acik(secici(true));
        const QVariantMap birim = birimi(*b, "A1");
        // Without a quantity a pick adds 1 to the entry, so two taps give 2 in a single entry.
        bekle(b->secilenUrunEkle(birim));
        bekle(b->secilenUrunEkle(birim));
        QCOMPARE(b->secilenUrunler().size(), 1);
        QCOMPARE(b->secilenUrunler().first().value("EKLENEN_MIKTAR").toDouble(), 2.0);
        // A given quantity replaces the old one: the result is 5, not 2 + 5.
        bekle(b->secilenUrunEkle(birim, 5.0));
        QCOMPARE(b->secilenUrunler().first().value("EKLENEN_MIKTAR").toDouble(), 5.0);
        // Submitting 0 removes it; 0 for something not picked changes nothing.
        bekle(b->miktarGirildi(b->urunler().first(), 0, true));
        QVERIFY(b->secilenUrunler().isEmpty());
        bekle(b->secilenUrunEkle(birim, 0.0));
        QVERIFY(b->secilenUrunler().isEmpty());
    }

    void ikiBirimIkiGirdi()
    {
        auto b = acik(secici(true));
        // The second unit is picked first, so the order of the entries shows picking order and not
        // unit order.
        bekle(b->secilenUrunEkle(birimi(*b, "A2", 1), 3.0));
        bekle(b->secilenUrunEkle(birimi(*b, "A2", 0), 2.5));
        // An entry belongs to a product and unit together; two units of A2 are not merged into
        // one.
        QCOMPARE(b->secilenUrunler().size(), 2);
        QCOMPARE(b->secilenUrunler().at(0).value("UNITLINEREF").toInt(), 2);
        // The badge and the field show the first entry; the badge its whole part.
        QCOMPARE(b->secilenMiktar("A2"), std::optional<double>(3.0));
        // The model works on the page through a plain pointer, so the page must outlive it; b is
        // declared earlier and is therefore destroyed later.
        StokListeModeli m(b.get());
        // Changes the first entry from 3 to 2.5 in place. It stays first, and the badge cuts 2.5
        // down to 2; an unpicked product has no badge value at all.
        bekle(b->secilenUrunEkle(birimi(*b, "A2", 1), 2.5));
        QCOMPARE(m.data(m.index(1), StokListeModeli::RozetRol), QVariant(2));
        QCOMPARE(m.data(m.index(0), StokListeModeli::RozetRol), QVariant());
    }

    // A quantity below zero is accepted only for card type 3; for others nothing is picked and a
    // message says why.
    void eksiMiktar_data()
    {
        QTest::addColumn<int>("kartTipi");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("ordinary card") << 1 << false;
        QTest::newRow("deposit card") << 3 << true;
    }

    void eksiMiktar()
    {
        QFETCH(int, kartTipi);
        QFETCH(bool, kabul);
        // The item must be written before the page opens, because birimi looks it up in the result
        // of the first search.
        stok(9, "D9", {{"CARDTYPE", kartTipi}});
        auto b = acik(secici(true));
        bekle(b->secilenUrunEkle(birimi(*b, "D9"), -2.0));
        QCOMPARE(b->secilenUrunler().size(), kabul ? 1 : 0);
        if (kabul)
            QCOMPARE(b->secilenUrunler().first().value("EKLENEN_MIKTAR").toDouble(), -2.0);
        else
            QVERIFY2(gorunenSnack().contains(Static::getLangData("kart_tipi_depozito_olmayan")), qPrintable(gorunenSnack()));
    }

    // Above document kind 1 a tracked or variant item goes in with 1 and stays 1.
    void takipliUrun_data()
    {
        QTest::addColumn<QVariantMap>("kolonlar");
        QTest::addColumn<int>("belgeTipi");
        QTest::addColumn<double>("ilk");
        QTest::addColumn<double>("sonra");
        // 4 is asked for and 1 is stored; the later 6 leaves it at 1.
        QTest::newRow("serial, invoice") << QVariantMap{{"TRACKTYPE", 1}} << 2 << 1.0 << 1.0;
        QTest::newRow("lot, dispatch") << QVariantMap{{"TRACKTYPE", 2}} << 3 << 1.0 << 1.0;
        QTest::newRow("variant, invoice") << QVariantMap{{"CANCONFIGURE", 1}} << 2 << 1.0 << 1.0;
        // Document kind 1 is at the limit, not above it, so the same serial item takes 4 and then
        // 6.
        QTest::newRow("serial, order") << QVariantMap{{"TRACKTYPE", 1}} << 1 << 4.0 << 6.0;
        // The document kind alone does not hold the quantity at 1; an ordinary item on an invoice
        // takes what is given.
        QTest::newRow("plain, invoice") << QVariantMap{} << 2 << 4.0 << 6.0;
    }

    void takipliUrun()
    {
        QFETCH(QVariantMap, kolonlar);
        QFETCH(int, belgeTipi);
        QFETCH(double, ilk);
        QFETCH(double, sonra);
        stok(9, "T9", kolonlar);
        auto b = acik(secici(true, belgeTipi));
        bekle(b->secilenUrunEkle(birimi(*b, "T9"), 4.0));
        QCOMPARE(b->secilenUrunler().first().value("EKLENEN_MIKTAR").toDouble(), ilk);
        bekle(b->secilenUrunEkle(birimi(*b, "T9"), 6.0));
        // The second pick must not get round the limit by adding another entry either.
        QCOMPARE(b->secilenUrunler().size(), 1);
        QCOMPARE(b->secilenUrunler().first().value("EKLENEN_MIKTAR").toDouble(), sonra);
    }

    void kdvOrani_data()
    {
        QTest::addColumn<QVariant>("vat");
        QTest::addColumn<QVariant>("pencereKdv"); // invalid: no sale dialog
        QTest::addColumn<double>("beklenen");
        QTest::newRow("item's VAT") << QVariant(8) << QVariant() << 8.0;
        // An item without a VAT value is picked with 18.
        QTest::newRow("no VAT") << QVariant() << QVariant() << 18.0;
        // The dialog's rate wins over the item's own 8.
        QTest::newRow("from the dialog") << QVariant(8) << QVariant(1) << 1.0;
    }

    void kdvOrani()
    {
        QFETCH(QVariant, vat);
        QFETCH(QVariant, pencereKdv);
        QFETCH(double, beklenen);
        // When the rate is invalid the column is left out of the row, so the page meets a missing
        // value and not a 0.
        stok(9, "V9", vat.isValid() ? QVariantMap{{"VAT", vat}} : QVariantMap{});
        if (pencereKdv.isValid()) {
            Static::ayarlarJson().insert("SALE_MODAL", true);
            SayfaKayitlari::acici() = [pencereKdv](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
                co_return QVariantMap{{"ekle", true}, {"kdv", pencereKdv}};
            };
        }
        auto b = acik(secici(true));
        bekle(b->secilenUrunEkle(birimi(*b, "V9")));
        QCOMPARE(b->secilenUrunler().first().value("EKLENEN_VAT").toDouble(), beklenen);
    }

    // With the sale dialog on, a pick goes through it; dismissed or not confirmed picks nothing.
    void satisPenceresi_data()
    {
        QTest::addColumn<QVariant>("cevap");
        QTest::addColumn<bool>("eklendi");
        QTest::newRow("dismissed") << QVariant() << false;
        // The quantity 3 is there on purpose: only the "ekle" flag decides, not the presence of a
        // quantity.
        QTest::newRow("ekle false") << QVariant(QVariantMap{{"ekle", false}, {"miktar", 3}}) << false;
        QTest::newRow("confirmed")
            << QVariant(QVariantMap{{"ekle", true}, {"miktar", 3.0}, {"iskonto1", 10.0}, {"aciklama", "not"},
                                    {"fiyatObje", QVariantMap{{"PRICE", 7}}}})
            << true;
    }

    void satisPenceresi()
    {
        QFETCH(QVariant, cevap);
        QFETCH(bool, eklendi);
        Static::ayarlarJson().insert("SALE_MODAL", true);
        QString sinif;
        QVariantMap argumanlar;
        // The class name and arguments are captured by reference, so this opener may only be
        // called while the method runs; the answer is copied into the function itself.
        SayfaKayitlari::acici() = [&, cevap](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            sinif = s;
            argumanlar = a;
            co_return cevap;
        };
        auto a = secici(true, 2);
        a.cariKart = QVariantMap{{"CODE", "C1"}};
        auto b = acik(a);
        bekle(b->secilenUrunEkle(birimi(*b, "A1")));
        // Checked before the outcome, so the dismissed and unconfirmed rows also prove that the
        // dialog was opened with the item, customer and document kind.
        QCOMPARE(sinif, QString("SatisOnayPenceresiPage"));
        QCOMPARE(argumanlar.value("urun").toMap().value("CODE"), QVariant("A1"));
        QCOMPARE(argumanlar.value("cariKart").toMap().value("CODE"), QVariant("C1"));
        QCOMPARE(argumanlar.value("belgeTipi").toInt(), 2);
        QCOMPARE(b->secilenUrunler().size(), eklendi ? 1 : 0);
        if (!eklendi)
            return;
        const QVariantMap g = b->secilenUrunler().first();
        QCOMPARE(g.value("EKLENEN_MIKTAR").toDouble(), 3.0);
        QCOMPARE(g.value("EKLENEN_ISKONTO1").toDouble(), 10.0);
        // The dialog sent no second discount, which is stored as 0.
        QCOMPARE(g.value("EKLENEN_ISKONTO2").toDouble(), 0.0);
        QCOMPARE(g.value("EKLENEN_ACIKLAMA").toString(), QString("not"));
        QCOMPARE(g.value("EKLENEN_FIYAT_OBJE").toMap().value("PRICE").toInt(), 7);
        // Picking it again through the dialog changes only the quantity.
        SayfaKayitlari::acici() = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            co_return QVariantMap{{"ekle", true}, {"miktar", 9.0}, {"iskonto1", 50.0}};
        };
        bekle(b->secilenUrunEkle(birimi(*b, "A1")));
        // The new quantity 9 replaces the 3, but the first discount stays 10 although the dialog
        // now says 50.
        QCOMPARE(b->secilenUrunler().first().value("EKLENEN_MIKTAR").toDouble(), 9.0);
        QCOMPARE(b->secilenUrunler().first().value("EKLENEN_ISKONTO1").toDouble(), 10.0);
    }

    // A single pick closes with the unit row and AMOUNT, checked as a multiple pick is.
    void tekSecim_data()
    {
        QTest::addColumn<int>("kartTipi");
        QTest::addColumn<QVariant>("miktar");
        QTest::addColumn<QVariant>("amount"); // invalid: the page stays
        // As in a multiple pick, a missing quantity means 1.
        QTest::newRow("no quantity") << 1 << QVariant() << QVariant(1.0);
        QTest::newRow("typed") << 1 << QVariant(2.5) << QVariant(2.5);
        // In a single pick there is no entry that 0 could remove, so it does nothing and the page
        // stays open.
        QTest::newRow("zero") << 1 << QVariant(0.0) << QVariant();
        QTest::newRow("negative") << 1 << QVariant(-1.0) << QVariant();
        QTest::newRow("negative, deposit card") << 3 << QVariant(-1.0) << QVariant(-1.0);
    }

    void tekSecim()
    {
        QFETCH(int, kartTipi);
        QFETCH(QVariant, miktar);
        QFETCH(QVariant, amount);
        // The same card types as in eksiMiktar: -1 passes for type 3 and keeps the page open for
        // type 1.
        stok(9, "S9", {{"CARDTYPE", kartTipi}});
        auto b = acik(secici(false));
        QSignalSpy kapat(b.get(), &StokListeBack::kapat);
        // An invalid table value becomes "no quantity given", which is not the same as a quantity
        // of 0.
        bekle(b->secilenUrunEkle(birimi(*b, "S9"),
                                 miktar.isValid() ? std::optional<double>(miktar.toDouble()) : std::nullopt));
        QCOMPARE(kapat.size(), amount.isValid() ? 1 : 0);
        if (amount.isValid()) {
            const QVariantMap sonuc = kapat.first().first().toMap();
            QCOMPARE(sonuc.value("AMOUNT").toDouble(), amount.toDouble());
            QCOMPARE(sonuc.value("CODE"), QVariant("S9"));
        }
        // A single pick goes out with the signal and never enters the pick list, whether the page
        // closes or not.
        QVERIFY(b->secilenUrunler().isEmpty());
    }

    void onayBosListe_data()
    {
        QTest::addColumn<bool>("coklu");
        QTest::newRow("multiple") << true;
        QTest::newRow("single") << false;
    }

    // Confirming with nothing picked closes the page with an empty list in both modes, even though
    // a single pick closes with a map.
    void onayBosListe()
    {
        QFETCH(bool, coklu);
        auto b = acik(secici(coklu));
        QSignalSpy kapat(b.get(), &StokListeBack::kapat);
        b->onayla();
        QCOMPARE(kapat.size(), 1);
        // The type is checked as well, because an invalid value would also turn into an empty list
        // in the next check.
        QCOMPARE(kapat.first().first().typeId(), QMetaType::QVariantList);
        QVERIFY(kapat.first().first().toList().isEmpty());
    }

    void onayGirdileriSirayla()
    {
        auto b = acik(secici(true));
        // A3 is picked before A1 against the order on screen, so the result has to follow the
        // picks.
        bekle(b->secilenUrunEkle(birimi(*b, "A3"), 2.0));
        bekle(b->secilenUrunEkle(birimi(*b, "A1")));
        // The pages in this mode stay open while picking, so the spy is only needed from the
        // confirmation on.
        QSignalSpy kapat(b.get(), &StokListeBack::kapat);
        b->onayla();
        const QVariantList l = kapat.first().first().toList();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).toMap().value("CODE"), QVariant("A3"));
        QCOMPARE(l.at(1).toMap().value("EKLENEN_MIKTAR").toDouble(), 1.0);
    }

    // Submitting the field marks it; the focus leaving afterwards picks nothing more.
    void miktarAlani()
    {
        auto b = acik(secici(true));
        const QVariantMap urun = b->urunler().first();
        // The last argument tells a submitted field (true) from one that merely lost the focus
        // (false).
        bekle(b->miktarGirildi(urun, 2.5, true));
        QCOMPARE(b->secilenMiktar("A1"), std::optional<double>(2.5));
        QVERIFY(b->miktarOnaylandi());
        // The 7 is ignored because the submission just before already settled this field; without
        // the mark, one entry would be handled twice.
        bekle(b->miktarGirildi(urun, 7, false));
        QCOMPARE(b->secilenMiktar("A1"), std::optional<double>(2.5));
        // A tap on another product clears the mark; the focus leaving then picks.
        bekle(b->secilenUrunEkle(birimi(*b, "A3")));
        // The same call as before now counts, as the tap on A3 has cleared the mark: 2.5 is
        // replaced by 7.
        bekle(b->miktarGirildi(urun, 7, false));
        QCOMPARE(b->secilenMiktar("A1"), std::optional<double>(7.0));
        bekle(b->miktarGirildi(urun, 0, true));
        QCOMPARE(b->secilenMiktar("A1"), std::nullopt);
    }

    void tumunuSec()
    {
        auto a = secici(true);
        a.tumunuSecGoster = true;
        auto b = acik(a);
        // A unit that is not the first of its product, picked by hand beforehand; selecting all
        // must neither drop it nor take it for A2's first unit.
        bekle(b->secilenUrunEkle(birimi(*b, "A2", 1)));
        bekle(b->tumunuSecMetod(true));
        QVERIFY(b->tumunuSecili());
        QCOMPARE(b->secilenUrunler().size(), 6); // A2's second unit and the first unit of each
        // Clearing removes everything, including the entry that was picked by hand before.
        bekle(b->tumunuSecMetod(false));
        QVERIFY(b->secilenUrunler().isEmpty());
    }

    // Going back asks only when there are picks to lose, and the answer then decides whether the
    // page may close.
    void geriDonus_data()
    {
        QTest::addColumn<bool>("secili");
        QTest::addColumn<QVariant>("onay"); // invalid: nothing is asked
        QTest::addColumn<bool>("cikar");
        QTest::newRow("nothing picked") << false << QVariant() << true;
        QTest::newRow("picked, yes") << true << QVariant(true) << true;
        QTest::newRow("picked, no") << true << QVariant(false) << false;
    }

    void geriDonus()
    {
        QFETCH(bool, secili);
        QFETCH(QVariant, onay);
        QFETCH(bool, cikar);
        auto b = acik(secici(true));
        if (secili)
            bekle(b->secilenUrunEkle(birimi(*b, "A1")));
        KwBetik betik;
        // An answer is queued only where a question is expected; the count of questions asked
        // below confirms it in both directions.
        if (onay.isValid())
            betik.onay(onay.toBool());
        QCOMPARE(bekle(b->backControl()), cikar);
        QCOMPARE(betik.sorulanlar.size(), onay.isValid() ? 1 : 0);
    }

    void model()
    {
        auto b = acik(secici(true));
        StokListeModeli m(b.get());
        // Watches the model during the searches below and fails the test when the row signals and
        // the row count do not agree.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m.rowCount(), 5);
        QCOMPARE(m.data(m.index(1), Qt::DisplayRole).toString(), QString("Armut"));
        QCOMPARE(m.data(m.index(1), StokListeModeli::BirimSayisiRol).toInt(), 2);
        // The quantity can be typed into the row only when the product has one unit. A2 has two,
        // so its row is not editable.
        QVERIFY(m.flags(m.index(0)) & Qt::ItemIsEditable);
        QVERIFY(!(m.flags(m.index(1)) & Qt::ItemIsEditable));
        // The small z finds "Zeytin", so the search ignores case; the model shrinks from five rows
        // to one.
        b->aramaMetni = "zeytin";
        bekle(b->stokAra());
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.data(m.index(0), StokListeModeli::KodRol).toString(), QString("A4"));
        // Set while one row is listed; the next full search has to apply it, which puts A5 with
        // the highest stock first.
        b->setSiralama(2);
        b->aramaMetni.clear();
        bekle(b->stokAra());
        QCOMPARE(m.data(m.index(0), StokListeModeli::KodRol).toString(), QString("A5"));
    }

    // CIKIS always shows; KALAN not for users who may not see warehouse stock.
    void kalanGizlenir_data()
    {
        QTest::addColumn<int>("yetki");
        QTest::addColumn<bool>("gorunur");
        QTest::newRow("may see") << 0 << true;
        // The value 1 is the one that hides the remaining stock, whatever the key's wording
        // suggests.
        QTest::newRow("may not see") << 1 << false;
    }

    void kalanGizlenir()
    {
        QFETCH(int, yetki);
        QFETCH(bool, gorunur);
        KavLocalStorage().setLocalStorageString(
            "yetki", QString(R"({"YETKI_ROOT":{"AMBAR_YETKI":{"YETKILI_DEPO_STOKLARINI_GOREBILSIN":%1}}})").arg(yetki));
        // The rights must be stored before this, so that the page opens with them.
        auto b = acik(secici(true));
        StokListeModeli m(b.get());
        QCOMPARE(m.data(m.index(0), StokListeModeli::KalanRol).isValid(), gorunur);
        QVERIFY(!m.data(m.index(0), StokListeModeli::CikisRol).toString().isEmpty());
    }

    // Chip colours repeat in a cycle of three: 3 equals 0 and 4 equals 1. The first of them is the
    // application's own colour, and the three differ from each other.
    void cipRengi()
    {
        const QList<QColor> l{StokListeBack::renkGetir(0), StokListeBack::renkGetir(1), StokListeBack::renkGetir(2),
                              StokListeBack::renkGetir(3), StokListeBack::renkGetir(4)};
        QCOMPARE(l.at(0), Static::renkGetir());
        QCOMPARE(l.at(3), Static::renkGetir());
        QCOMPARE(l.at(1), l.at(4));
        QVERIFY(l.at(1) != l.at(0) && l.at(2) != l.at(1) && l.at(2) != l.at(0));
    }

    void dovizSimgesi_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("simge");
        QTest::newRow("dollar") << "1" << "$";
        // Text that is not a number falls back to 160, the local currency, and so gives its sign.
        QTest::newRow("not a number: local") << "x" << "₺";
        // A valid number that is not in the list gives an empty text instead of the local sign.
        QTest::newRow("unknown") << "77" << "";
    }

    void dovizSimgesi()
    {
        QFETCH(QString, tip);
        QFETCH(QString, simge);
        // The currency list is static and not filled by init, so the test brings the two rows it
        // needs and empties the list afterwards.
        Static::dovizListesi() = {QVariantMap{{"DovizTipi", 160}, {"DovizSimge", "₺"}},
                                  QVariantMap{{"DovizTipi", 1}, {"DovizSimge", "$"}}};
        QCOMPARE(StokListeBack::dovizSimgeGetir(tip), simge);
        Static::dovizListesi().clear();
    }
};

KAV_TEST(StokListeBackTest)
#include "tst_StokListeBackTest.moc"
