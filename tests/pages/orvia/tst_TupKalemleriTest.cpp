/*
 * Builds line tiles, bottom bars, pick lists and gas pages directly and checks the label texts,
 * child widgets, stored rows and service requests that come out of them. Every test gets its own
 * TupBelgeOrtami from init and loses it in cleanup; its servis member supplies prepared answers
 * and records what was sent. Rights and answers have to be in place before the widget is built,
 * because the expected result is read from the finished widget. Widgets are found by object name,
 * so renaming one in a page breaks the lookups here.
 */
#include "GazCinsleriPage.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "TupBelgeOrtami.h"
#include "TupKalemleriPage.h"
#include "TupSatirGorunumu.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Gives an empty string both for a label that is absent and for one without text, so an isEmpty
// check accepts either. With several labels of the same name the first one found is read.
QString yazi(QWidget *kok, const char *ad)
{
    auto *l = kok->findChild<QLabel *>(L(ad));
    return l ? l->text() : QString();
}

// The base line has an amount of 2, so a price of 5 gives a total of 10. Tests change single
// fields through ek and rely on the rest staying as it is here.
QVariantMap satir(const char *tur, double fiyat, const QVariantMap &ek = {})
{
    QVariantMap s { { "SPECODE", L(tur) }, { "STOCK_NAME", "OKSİJEN 10L" }, { "UNITLINE_NAME", "ADET" },
        { "AMOUNT", 2.0 }, { "PRICE", fiyat }, { "TRCODE", 8 }, { "SPECODE2", "S1" }, { "SERI_NO_URETICI", "U1" },
        { "TH_KISA_KOD", "MDC" }, { "TH_FA_ICON", "fa fa-truck" }, { "TH_CSS_CLASS", "danger-color" } };
    // Merged last so that a key in ek replaces the default: an AMOUNT of 40 takes the place of
    // 2.0.
    s.insert(ek);
    return s;
}

} // namespace

// What the cylinder screens draw of a line, the pickable card lists, the summary of the
// added cylinders and the gas types with their ADR data.
class TupKalemleriTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TupBelgeOrtami> m_o;

private Q_SLOTS:
    // The texts expected below are Turkish literals, so nothing can match unless the language file
    // has loaded.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<TupBelgeOrtami>(); }
    void cleanup()
    {
        // The snack bar is dropped after each row, otherwise adrKaydet could read the message of
        // the row before. Deleting a null pointer does nothing, so tests that show no bar need no
        // check.
        delete KwSnackBar::gorunen();
        m_o.reset();
    }

    // ---- the line tile

    // Without the price right no price and no total, on every kind of line.
    void fiyatYetkisi_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("gorur");
        // Crosses three kinds of line with both states of the right, which gives six rows.
        for (const char *t : { "TUP", "GAZ", "P" }) {
            QTest::addRow("%s gorur", t) << L(t) << true;
            QTest::addRow("%s gormez", t) << L(t) << false;
        }
    }
    void fiyatYetkisi()
    {
        QFETCH(QString, tur);
        QFETCH(bool, gorur);
        // The right is stored as nested JSON, YETKI_ROOT, then BELGE_YETKI, then BELGE_FIYAT_GOR.
        // It is written before the tile is built, as the tile decides on its texts while being
        // built.
        KavLocalStorage().setLocalStorageString(QStringLiteral("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT",
                QVariantMap { { "BELGE_YETKI", QVariantMap { { "BELGE_FIYAT_GOR", gorur ? 1 : 0 } } } } } })));
        std::unique_ptr<QWidget> w(TupSatirGorunumu::satir(tur, satir(tur.toUtf8().constData(), 5.0)));
        // The "X " in front of the price is the sign that a price is drawn. Its presence must
        // equal the right, so the check works in both directions.
        QCOMPARE(yazi(w.get(), "satirTutari").contains(L("X ")), gorur);
        QCOMPARE(yazi(w.get(), "satirToplami").isEmpty(), !gorur);
        // 2 pieces at 5.0 make 10.0.
        if (gorur)
            QCOMPARE(yazi(w.get(), "satirToplami"), L("₺") + Ortak::formatMoney(10.0));
    }

    // The line total is the amount times the price, rounded once: 40 x 1.2345 = 49.38 (the
    // price rounded first would give 40 x 1.23 = 49.20).
    void satirToplami_data()
    {
        QTest::addColumn<QVariant>("miktar");
        QTest::addColumn<QVariant>("fiyat");
        QTest::addColumn<QString>("toplam");
        QTest::newRow("price of four decimals") << QVariant(40.0) << QVariant(1.2345) << L("₺49,38");
        // Amount and price may also come as text, with a decimal comma, and must give the same
        // total as the numbers.
        QTest::newRow("price as text") << QVariant(L("40")) << QVariant(L("1,2345")) << L("₺49,38");
        // 2.125 x 10 = 21.25. Cutting the amount to two decimals first would give 21.20 or 21.30.
        QTest::newRow("amount of three decimals") << QVariant(2.125) << QVariant(10.0) << L("₺21,25");
        // 3 x 0.335 = 1.005, which goes up to 1.01. Rounding the price to 0.34 first would give
        // 1.02.
        QTest::newRow("rounded up at the end") << QVariant(3.0) << QVariant(0.335) << L("₺1,01");
    }
    void satirToplami()
    {
        QFETCH(QVariant, miktar);
        QFETCH(QVariant, fiyat);
        KavLocalStorage().setLocalStorageString(QStringLiteral("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT",
                QVariantMap { { "BELGE_YETKI", QVariantMap { { "BELGE_FIYAT_GOR", 1 } } } } } })));
        for (const char *tur : { "TUP", "GAZ", "P" }) {
            // The price of 0 is only a filler: the map passed as ek overrides it together with the
            // amount.
            std::unique_ptr<QWidget> w(
                TupSatirGorunumu::satir(L(tur), satir(tur, 0, { { "AMOUNT", miktar }, { "PRICE", fiyat } })));
            // QTEST compares with the toplam column of the current row, so all three kinds of line
            // must show the same total.
            QTEST(yazi(w.get(), "satirToplami"), "toplam");
        }
    }

    // A gas line priced 0 is drawn as a black tile, and its title turns white to stay readable on
    // it. A price of 3 must not give the black tile.
    void gazFiyatsiz()
    {
        std::unique_ptr<QWidget> w(TupSatirGorunumu::satir("GAZ", satir("GAZ", 0)));
        QVERIFY(w->styleSheet().contains(L("black")));
        QVERIFY(w->findChild<QLabel *>(L("satirBasligi"))->styleSheet().contains(L("white")));
        std::unique_ptr<QWidget> fiyatli(TupSatirGorunumu::satir("GAZ", satir("GAZ", 3)));
        QVERIFY(!fiyatli->styleSheet().contains(L("black")));
    }

    void satisTuru_data()
    {
        QTest::addColumn<QVariant>("tur");
        QTest::addColumn<bool>("ikon");
        QTest::addColumn<QString>("etiket");
        // An invalid QVariant means that the line carries no LINENO_ at all; it must look the same
        // as the value 1, with no label.
        QTest::newRow("yok") << QVariant() << true << QString();
        QTest::newRow("varsayilan") << QVariant(1) << true << QString();
        QTest::newRow("depozito") << QVariant(2) << true << L("  (Depozito)");
        QTest::newRow("satis") << QVariant(3) << true << L("  (Satış)");
        // The value 2 would give "(Depozito)", but with icons switched off the label is dropped
        // too.
        QTest::newRow("dolum ekrani, ikonsuz") << QVariant(2) << false << QString();
    }
    void satisTuru()
    {
        QFETCH(QVariant, tur);
        QFETCH(bool, ikon);
        QFETCH(QString, etiket);
        QVariantMap s = satir("TUP", 0);
        // Inserted only when valid, so the first row tests a missing key and not a key with an
        // empty value.
        if (tur.isValid())
            s.insert("LINENO_", tur);
        TupSatirGorunumu::Secenekler sc;
        sc.ikon = ikon;
        // Icons and totals are switched together here, so no row covers one without the other.
        sc.toplamlar = ikon;
        std::unique_ptr<QWidget> w(TupSatirGorunumu::satir("TUP", s, sc));
        QCOMPARE(yazi(w.get(), "satisTuru"), etiket);
        QCOMPARE(w->findChild<QLabel *>(L("satirIkonu")) != nullptr, ikon);
        // The serial line and the title do not depend on the icon option. The title is the stock
        // name followed by TH_KISA_KOD, "OKSİJEN 10L" and "MDC".
        QVERIFY(!yazi(w.get(), "seriBarkod").isEmpty());
        QCOMPARE(yazi(w.get(), "satirBasligi"), L("OKSİJEN 10L MDC"));
    }

    void ikonVeRenk()
    {
        // An unknown icon name falls back to the glyph of "fa fa-arrow-circle-o-up", and an
        // unknown colour class to Static::renkGetir(). Comparing a known name with itself shows
        // that the lookup gives a stable result, and comparing it with an unknown one that it does
        // not end in the fallback.
        QCOMPARE(TupSatirGorunumu::faIkon("fa fa-truck"), TupSatirGorunumu::faIkon("fa fa-truck"));
        QVERIFY(TupSatirGorunumu::faIkon("fa fa-truck") != TupSatirGorunumu::faIkon("bilinmeyen"));
        QCOMPARE(TupSatirGorunumu::faIkon("bilinmeyen"), TupSatirGorunumu::faIkon("fa fa-arrow-circle-o-up"));
        QCOMPARE(TupSatirGorunumu::cssRengi("bilinmeyen"), Static::renkGetir());
        QCOMPARE(TupSatirGorunumu::cssRengi("dark-color"), QColor(Qt::black));
        QStringList idler;
        for (const QVariantMap &e : TupSatirGorunumu::eylemler(0))
            idler << e.value("buttonID").toString();
        // The order counts as well as the content, because the list is compared element by
        // element.
        QCOMPARE(idler, (QStringList { "varsayilan", "depozito", "satis" }));
        QCOMPARE(TupSatirGorunumu::eylemler(1).size(), 2);
        // A number with no actions of its own gives an empty list, not the default set.
        QVERIFY(TupSatirGorunumu::eylemler(7).isEmpty());
    }

    // The legend lists the module's movement types only.
    void kisaltmalar()
    {
        // Moves two movement types to module DT, and the legend must then have exactly two rows.
        // BDT has to be among the texts and MDC must be missing.
        TupBelgeOrtami::sql("update M_SBT_TUP_HAREKET set MODUL_KODU='DT' where ID in (41, 42)");
        std::unique_ptr<QWidget> w(TupSatirGorunumu::kisaltmaSayfasi("DT"));
        QCOMPARE(w->findChildren<QWidget *>(L("kisaltmaSatiri")).size(), 2);
        const QStringList metinler = KwTest::metinler(w.get());
        QVERIFY(metinler.contains(L("BDT")));
        QVERIFY(!metinler.contains(L("MDC")));
        QVERIFY(metinler.contains(L("Kapat")));
    }

    // ---- the bottom bar

    void altCubukToplami_data()
    {
        QTest::addColumn<QString>("modul");
        QTest::addColumn<int>("fiyatGor");
        QTest::addColumn<bool>("gorunur");
        QTest::newRow("MU fiyat goren") << "MU" << 1 << true;
        QTest::newRow("MU fiyat gormeyen") << "MU" << 0 << false;
        // Module DT shows no document total even to a user who holds the price right.
        QTest::newRow("DT") << "DT" << 1 << false;
    }
    void altCubukToplami()
    {
        QFETCH(QString, modul);
        QFETCH(int, fiyatGor);
        QFETCH(bool, gorunur);
        KavLocalStorage().setLocalStorageString(QStringLiteral("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT",
                QVariantMap { { "BELGE_YETKI", QVariantMap { { "BELGE_FIYAT_GOR", fiyatGor } } } } } })));
        FaturaFisIslemleriTupBack b(nullptr, modul, TupBelgeOrtami::cari());
        LINE_DETAILS d;
        // One cylinder line and one gas line are passed, yet the added count must read 1. The
        // refused count comes from the separate card list, which also holds one entry.
        d.DETAYLAR = { M_ORDER_LINE::fromJson(satir("TUP", 0)), M_ORDER_LINE::fromJson(satir("GAZ", 9)) };
        d.GENEL_TOPLAM = 18;
        std::unique_ptr<QWidget> w(TupSatirGorunumu::altCubuk(&b, -1, { TupBelgeOrtami::kart(5, 4) }, d, {}));
        // The total label is left out of the bar when it may not be seen, not merely hidden, so
        // the check is for its existence.
        QCOMPARE(w->findChild<QLabel *>(L("belgeToplami")) != nullptr, gorunur);
        QCOMPARE(w->findChild<QPushButton *>(L("eklenenButonu"))->text(), L("1"));
        QCOMPARE(w->findChild<QPushButton *>(L("eklenemeyenButonu"))->text(), L("1"));
    }

    // Clearing asks first and takes only this customer's pending lines.
    void temizle_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("evet") << true;
        QTest::newRow("hayir") << false;
    }
    void temizle()
    {
        QFETCH(bool, evet);
        // Two pending lines of different customers: a yes must remove that of 42 and leave that of
        // 43, a no must leave both.
        TupBelgeOrtami::satirYaz({ { "CLIENTREF", 42 }, { "SPECODE", "TUP" } });
        TupBelgeOrtami::satirYaz({ { "CLIENTREF", 43 }, { "SPECODE", "TUP" } });
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        KwBetik betik;
        // The answer is queued before the click, so that it is ready when the question comes up.
        betik.onay(evet);
        int cagri = 0;
        std::unique_ptr<QWidget> w(TupSatirGorunumu::altCubuk(&b, -1, {}, LINE_DETAILS(), [&](QList<QVariantMap> l) {
            ++cagri;
            // After clearing, the callback gets an empty list. A failing QVERIFY here leaves only
            // the lambda, so the call count is checked separately below.
            QVERIFY(l.isEmpty());
        }));
        w->findChild<QPushButton *>(L("temizleButonu"))->click();
        // The count of waiting answers falls to 0 once the question has taken one. The extra 50 ms
        // let the work behind the answer finish, and give an unwanted callback after a no the time
        // to show up.
        QTRY_COMPARE(betik.bekleyen(), 0);
        QTest::qWait(50);
        QCOMPARE(cagri, evet ? 1 : 0);
        QCOMPARE(TupBelgeOrtami::satirlar().size(), evet ? 1 : 2);
        // The line of 43 was written second, so it stands at index 1 while both remain and at
        // index 0 once the first is gone.
        QCOMPARE(TupBelgeOrtami::satirlar().value(evet ? 0 : 1).value("CLIENTREF").toLongLong(), qint64(43));
    }

    // The bar is drawn anew while the question stands: a yes still clears.
    void temizleCizimSonrasi()
    {
        TupBelgeOrtami::satirYaz({ { "CLIENTREF", 42 }, { "SPECODE", "TUP" } });
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        int cagri = 0;
        QWidget sayfa;
        auto *kolon = new QVBoxLayout(&sayfa);
        QWidget *cubuk = TupSatirGorunumu::altCubuk(&b, -1, {}, LINE_DETAILS(), [&](QList<QVariantMap>) { ++cagri; });
        kolon->addWidget(cubuk);
        sayfa.show();
        cubuk->findChild<QPushButton *>(L("temizleButonu"))->click();
        QDialog *d = nullptr;
        // Polled, since the dialog need not be open yet when click returns.
        QTRY_VERIFY((d = KwTest::acikDiyalog()) != nullptr);
        // Deletes the bar whose button opened the question. The dialog and the work waiting on it
        // must not depend on that widget still being there.
        delete cubuk;
        // The new bar gets an empty callback, so the single call counted below can only come from
        // the callback of the deleted bar.
        kolon->addWidget(TupSatirGorunumu::altCubuk(&b, -1, {}, LINE_DETAILS(), {}));
        QVERIFY(KwTest::acikDiyalog());
        KwTest::acikDiyalog()->findChild<QPushButton *>(L("evetButonu"))->click();
        QTRY_COMPARE(cagri, 1);
        QVERIFY(TupBelgeOrtami::satirlar().isEmpty());
    }

    // ---- pickable lists

    // A list the user may not pick from shows no boxes and gives nothing.
    void secimYetkisi_data()
    {
        QTest::addColumn<QVariant>("yetki");
        QTest::addColumn<bool>("secebilir");
        // A missing right counts as permission; a stored 0 takes it away.
        QTest::newRow("yok") << QVariant() << true;
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("0") << QVariant(0) << false;
    }
    void secimYetkisi()
    {
        QFETCH(QVariant, yetki);
        QFETCH(bool, secebilir);
        QVariantMap orvia;
        if (yetki.isValid())
            orvia.insert("MUSTERI_TUPLER_LISTEYE_EKLEYEBILSIN", yetki);
        TupBelgeOrtami::yetkiVer(orvia);
        // All three cards are placed with customer 42, the one the page is opened for, so the
        // total reads 3 whether or not picking is allowed.
        for (qint64 i = 1; i <= 3; ++i)
            BllTupKimlikKarti().insertOrUpdate(TupBelgeOrtami::kart(i, 8, { { "SON_DURUM_MUSTERI_ID", 42 } }), true);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        nav.push(new QWidget);
        auto *sayfa = new TupKalemleriGenelPage(2, 42, {});
        // The task returned by push completes with the page's result once the page closes, so it
        // is kept and read after tamam.
        auto gorev = nav.push(sayfa);
        QCOMPARE(sayfa->findChildren<QCheckBox *>(L("secimKutusu")).size(), secebilir ? 3 : 0);
        QCOMPARE(sayfa->findChild<QCheckBox *>(L("tumunuSec")) != nullptr, secebilir);
        QCOMPARE(yazi(sayfa, "toplamYazisi"), L("Toplam: 3"));
        // Called directly and not through the check box, which does not exist without the right.
        // The page itself must then refuse the selection, so that tamam hands back an empty list.
        sayfa->tumunuSec(true);
        if (secebilir)
            QVERIFY(sayfa->findChild<QCheckBox *>(L("tumunuSec"))->isChecked());
        sayfa->tamam();
        QCOMPARE(QCoro::waitFor(gorev).toList().size(), secebilir ? 3 : 0);
    }

    // Reason 4 is shown as a text in the card title. Picking the same card twice keeps one entry,
    // and a single unpick removes it.
    void reddedilenler()
    {
        QVariantMap k = TupBelgeOrtami::kart(1, 4, { { "EKLENEMEME_NEDEN_ID", 4 }, { "SON_DURUM_MUSTERI", "ACME" } });
        TupKalemleriGenelPage sayfa(1, 42, { k });
        QVERIFY(yazi(&sayfa, "kartBasligi").contains(L("(Farklı bir depodan işlem yapılıyor)")));
        sayfa.sec(0, true);
        sayfa.sec(0, true);
        QCOMPARE(sayfa.secilenler().size(), 1);
        sayfa.sec(0, false);
        QVERIFY(sayfa.secilenler().isEmpty());
    }

    // The three cylinder lines share STOCKREF 20 and form one group; the gas line stays out of the
    // counts. Two lines with MDC count as given and full, one with MBG as taken and empty, so the
    // difference is 2 - 1 = 1. The group total counts cylinders and not amounts: it is 3.0, where
    // three amounts of 2 would make 6.
    void ozetSayfasi()
    {
        const QList<QVariantMap> l { satir("TUP", 0, { { "STOCKREF", 20 }, { "SERI_NO_URETICI", "U1" } }),
            satir("TUP", 0, { { "STOCKREF", 20 }, { "SERI_NO_URETICI", "U2" } }),
            satir("TUP", 0, { { "STOCKREF", 20 }, { "TH_KISA_KOD", "MBG" }, { "SERI_NO_URETICI", "U3" } }),
            satir("GAZ", 9, { { "STOCKREF", 30 } }) };
        TupKalemleriEklenenPage sayfa(l);
        QCOMPARE(yazi(&sayfa, "ozetYazisi"), L("Toplam: 3 - Alınan: 1 Verilen: 2 Fark: 1 - Boş: 1 Dolu: 2"));
        QCOMPARE(yazi(&sayfa, "grupToplami"), L("Toplam: 3.0"));
    }

    // ---- gas types

    // A gas with several units lists once; other items not at all.
    void gazListesi()
    {
        // The unit change has to come first, then the rebuild of the stock view, then the page, so
        // that the list is read from the changed data.
        TupBelgeOrtami::sql("update M_UNITSETL set MAINUNIT=1 where LOGICALREF=2");
        BllViewStokKarti().createStokKartiView(false);
        GazCinsleriPage sayfa(0);
        QStringList adlar;
        for (const QVariantMap &g : sayfa.state().satirlar)
            adlar << g.value("NAME").toString();
        QCOMPARE(adlar, (QStringList { "OKSİJEN", "AZOT" }));
        QCOMPARE(sayfa.findChildren<QPushButton *>(L("gazSatiri")).size(), 2);
    }

    // In picker mode a tap gives the gas row and opens nothing.
    void gazSecici()
    {
        QStringList acilan;
        // Replaces the opener of pages: it notes the class name and completes at once with an
        // empty value, so no real page is created.
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilan << sinif;
            co_return QVariant();
        };
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        nav.push(new QWidget);
        // The argument 1 puts the page in picker mode; 0, used further down, makes it a plain list
        // whose taps open the ADR page.
        auto *sayfa = new GazCinsleriPage(1);
        auto gorev = nav.push(sayfa);
        // Index 1 is the second gas row, whose LOGICALREF is 31. The row comes back as the result
        // of the task from push.
        bekle(sayfa->sec(1));
        QCOMPARE(QCoro::waitFor(gorev).toMap().value("LOGICALREF").toString(), L("31"));
        QVERIFY(acilan.isEmpty());

        GazCinsleriPage liste(0);
        bekle(liste.sec(0));
        QCOMPARE(acilan, QStringList { "AdrYonetimPage" });
    }

    void adrKaydet_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("neden"); // the service's text of a refusal
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("basarili") << 1 << L("Bilgi") << QString() << L("İşlem Başarılı");
        QTest::newRow("hata") << 0 << L("Uyarı") << QString()
                              << L("ADR bilgileri kaydedilemedi.\nHiçbir şey kaydedilmedi.");
        // The reason stands on its own line between the two fixed sentences. In the row above it
        // is empty, and no blank line may be left in its place.
        QTest::newRow("hata, nedenli") << 0 << L("Uyarı") << L("UN numarası geçersiz")
                                       << L("ADR bilgileri kaydedilemedi.\nUN numarası geçersiz\nHiçbir şey kaydedilmedi.");
    }
    void adrKaydet()
    {
        QFETCH(int, kod);
        QFETCH(QString, baslik);
        QFETCH(QString, neden);
        // Answers are set before the page is built, since building it starts the load. EK_ALAN is
        // never edited in this test, so it shows whether untouched data survives a save.
        m_o->servis->sonucVer(L("/api/TupKimlikKarti/AdrBilgileri"), 1,
            QVariantMap { { "UN_NUMARASI", "1072" }, { "SINIFI", "2" }, { "EK_ALAN", "kalir" } });
        m_o->servis->sonucVer(L("/api/TupKimlikKarti/AdrEkleGuncelle"), kod, QVariant(), neden);
        AdrYonetimPage sayfa(QVariantMap { { "LOGICALREF", "30" }, { "NAME", "OKSİJEN" } });
        // The load must have arrived before the edits start; the case where typing comes first is
        // tested separately below.
        QTRY_COMPARE(sayfa.findChild<QLineEdit *>(L("UN_NUMARASI"))->text(), L("1072"));
        auto *sinif = sayfa.findChild<QLineEdit *>(L("SINIFI"));
        sinif->selectAll();
        // Real key events are used so that the change passes through the field as user input
        // would.
        QTest::keyClick(sinif, Qt::Key_Delete);
        QTest::keyClicks(sayfa.findChild<QLineEdit *>(L("ETIKETLER")), "2.2");
        QCOMPARE(bekle(sayfa.state().kaydet()), kod == 1);
        // value(0) gives an empty request when none was sent, so the comparisons fail cleanly and
        // do not read past the end.
        const auto istek = m_o->servis->isteklerYolu(L("/api/TupKimlikKarti/AdrEkleGuncelle")).value(0);
        QCOMPARE(istek.form.value("stok_id"), L("30"));
        const QVariantMap kayit
            = KavJson::parse(istek.form.value("items_content_json").toUtf8()).toMap().value("GAZ_EK_BILGI").toMap();
        // The saved record is the loaded one with the edits laid over it: 1072 was left alone, the
        // class was cleared and goes out empty, the label 2.2 was typed, and EK_ALAN is carried
        // along.
        QCOMPARE(kayit.value("UN_NUMARASI").toString(), L("1072"));
        QCOMPARE(kayit.value("SINIFI").toString(), QString(""));
        QCOMPARE(kayit.value("ETIKETLER").toString(), L("2.2"));
        QCOMPARE(kayit.value("EK_ALAN").toString(), L("kalir"));
        QCOMPARE(m_o->servis->isteklerYolu(L("/api/TupKimlikKarti/AdrBilgileri")).value(0).form.value("stok_id"),
            L("30"));
        QVERIFY(KwSnackBar::gorunen());
        QVERIFY(KwTest::metinler(KwSnackBar::gorunen()).contains(baslik));
        // The message is expected as the second text of the bar, while the title may be at any
        // position.
        QTEST(KwTest::metinler(KwSnackBar::gorunen()).value(1), "mesaj");
    }

    // Typed into while the ADR data is on its way: the late answer fills the other fields and
    // leaves what was typed, which is what is saved.
    void adrGecYuklemeYazilaniEzmez()
    {
        m_o->servis->isleyici(L("/api/TupKimlikKarti/AdrBilgileri"), [](const FakeService::Istek &) {
            // The delay of 600 ms leaves room to type between the request and its answer.
            return FakeService::sonuc(1, QVariantMap { { "UN_NUMARASI", "1072" }, { "SINIFI", "2" } }, 600);
        });
        m_o->servis->sonucVer(L("/api/TupKimlikKarti/AdrEkleGuncelle"), 1);
        AdrYonetimPage sayfa(QVariantMap { { "LOGICALREF", "30" }, { "NAME", "OKSİJEN" } });
        // Typing starts only once the request is out, so the input falls into the waiting time.
        QTRY_COMPARE(m_o->servis->isteklerYolu(L("/api/TupKimlikKarti/AdrBilgileri")).size(), 1);
        QTest::keyClicks(sayfa.findChild<QLineEdit *>(L("SINIFI")), "3");
        // The filled UN_NUMARASI shows that the late answer has been applied. Only then does it
        // mean something that SINIFI still holds the typed 3 and not the 2 from the answer.
        QTRY_COMPARE(sayfa.findChild<QLineEdit *>(L("UN_NUMARASI"))->text(), L("1072"));
        QCOMPARE(sayfa.findChild<QLineEdit *>(L("SINIFI"))->text(), L("3"));
        QVERIFY(bekle(sayfa.state().kaydet()));
        const auto istek = m_o->servis->isteklerYolu(L("/api/TupKimlikKarti/AdrEkleGuncelle")).value(0);
        const QVariantMap kayit
            = KavJson::parse(istek.form.value("items_content_json").toUtf8()).toMap().value("GAZ_EK_BILGI").toMap();
        QCOMPARE(kayit.value("SINIFI").toString(), L("3"));
        QCOMPARE(kayit.value("UN_NUMARASI").toString(), L("1072"));
    }

    // Closed while the ADR data is on its way: the answer reaches nothing.
    void adrKapandi()
    {
        m_o->servis->isleyici(L("/api/TupKimlikKarti/AdrBilgileri"), [](const FakeService::Istek &) {
            FakeService::Cevap c;
            // The answer is held back for 300 ms, so it is still on its way when the page is
            // deleted below.
            c.gecikmeMs = 300;
            c.body = QByteArray(R"({"Sonuc":1,"SonucJSON":{"UN_NUMARASI":"1"}})");
            return c;
        });
        auto *sayfa = new AdrYonetimPage(QVariantMap { { "LOGICALREF", "30" }, { "NAME", "OKSİJEN" } });
        QTRY_COMPARE(m_o->servis->istekler.size(), 1);
        delete sayfa;
        // 500 ms is longer than the delay, so the answer arrives while the test still runs. There
        // is nothing to compare: the test passes if handling that answer touches no deleted
        // object.
        QTest::qWait(500);
    }
};

// The class has Q_OBJECT inside a .cpp file, so its generated moc code has to be included after
// the class.
KAV_TEST(TupKalemleriTest)
#include "tst_TupKalemleriTest.moc"
