/*
 * Tests for the controls that carry business data: the category navigator, the customer risk panel
 * and the money text it shares with the table grid. The navigator is fed from a small fixed
 * category tree through two lookup functions. The risk panel asks a local fake service for its
 * report, so each test first sets the permission and the service address in local storage and
 * prepares the answer, and only then creates the panel. Failures are checked twice, on the panel
 * and in the error-log folder, by comparing the folder with a listing taken beforehand. Settings
 * kept in Static are shared by the whole process, so the tests that change them also put them
 * back.
 */
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTableCell.h"
#include "KwCariRiskBilgileri.h"
#include "KwKategori.h"
#include "KwTema.h"
#include "KwTestYardimcisi.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {
// The tree is İçecek (1) > Gazlı (3) > Kola (4), with Gıda (2) as a second root. Gıda has no
// "URUNLER" entry, and the others hold their product numbers as JSON text.
QVariantList kategoriler()
{
    return { QVariantMap { { "ID", 1 }, { "ADI", "İçecek" }, { "PARENT_ID", 0 }, { "URUNLER", "[1]" } },
        QVariantMap { { "ID", 2 }, { "ADI", "Gıda" }, { "PARENT_ID", 0 } },
        QVariantMap { { "ID", 3 }, { "ADI", "Gazlı" }, { "PARENT_ID", 1 }, { "URUNLER", "[5]" } },
        QVariantMap { { "ID", 4 }, { "ADI", "Kola" }, { "PARENT_ID", 3 }, { "URUNLER", "[12,15]" } } };
}

// Both lookups run over the fixed tree above, in the shape the navigator expects: the children of
// a parent, and the path from the root down to a category.
KwKategoriKaynagi kaynak()
{
    KwKategoriKaynagi k;
    k.kategoriGetirParentID = [](qint64 parent) {
        QVariantList l;
        for (const QVariant &v : kategoriler()) {
            const qint64 p = v.toMap().value("PARENT_ID").toLongLong();
            // Any parent of zero or less means the top level, so both 0 and the -1 of the whole
            // catalogue give İçecek and Gıda. A positive parent must match exactly.
            if ((parent <= 0 && p <= 0) || (parent > 0 && p == parent))
                l << v;
        }
        return l;
    };
    k.tersKategoriListesi = [](qint64 id) {
        QVariantList yol;
        // Climbs from the category to its root, putting each step in front: 4, then 3, then 1
        // gives İçecek, Gazlı, Kola. A root's parent is 0, which ends the loop; an unknown id adds
        // one empty map and ends it too, since the missing parent reads as 0.
        while (id > 0) {
            QVariantMap bulunan;
            for (const QVariant &v : kategoriler())
                if (v.toMap().value("ID").toLongLong() == id)
                    bulunan = v.toMap();
            yol.prepend(bulunan);
            id = bulunan.value("PARENT_ID").toLongLong();
        }
        return yol;
    };
    return k;
}

QStringList adlar(const QVariantList &l)
{
    QStringList a;
    for (const QVariant &v : l)
        a << v.toMap().value("ADI").toString();
    return a;
}

// Stores the permission tree as JSON text under "yetki", with just the right to see customer
// balances in it. It must run before the panel is built.
void yetkiVer(const QVariant &deger)
{
    KavLocalStorage().setLocalStorageString("yetki",
        QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT",
            QVariantMap { { "CARI_YETKI", QVariantMap { { "CARI_BAKIYELERINI_GOREBILSIN", deger } } } } } })));
}

// Each figure is a row widget named after its field, with its text in a label called "deger"
// inside. A missing row gives "<yok>", so it cannot be mistaken for a row whose text is empty.
QString deger(QWidget *panel, const QString &alan)
{
    auto *satir = panel->findChild<QWidget *>(alan);
    return satir ? satir->findChild<QLabel *>("deger")->text() : QStringLiteral("<yok>");
}

// The fields shown as money. The date fields are left out because they stay empty, not dashed,
// while there is no report.
const QStringList riskTutarlari { "BAKIYE", "BEKLEYENSIPARIS", "CEKSENET", "TOPLAMRISK", "RISK_LIMITI", "TOPLAMBORC",
    "GUNUGECENBORC", "FATURALANMAMISIRSALIYE" };
const QString riskYolu = QStringLiteral("/api/Raporlar/MusteriRiskRaporu");

// The error-log files written since `once` was listed.
QStringList yeniGunlukler(const QStringList &once)
{
    const QDir klasor(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
    QStringList icerikler;
    for (const QString &ad : klasor.entryList(QDir::Files)) {
        if (once.contains(ad))
            continue;
        QFile f(klasor.filePath(ad));
        if (f.open(QIODevice::ReadOnly))
            icerikler << QString::fromUtf8(f.readAll());
    }
    return icerikler;
}
} // namespace

// Several tests share Static, local storage and the application's style sheet, so a test that
// changes one of these affects the tests after it unless it restores the old state.
class KwIsVerisiTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The path box is as high as the category buttons, and each of its names has room
    // inside it, with the program's style sheet in force.
    void kategoriYoluSigar()
    {
        const QString eski = qApp->styleSheet();
        qApp->setStyleSheet(KwTema::stilSayfasi());
        KwKategori gezgin([](const QVariantMap &, std::optional<QList<qint64>>) {}, kaynak());
        gezgin.resize(800, 60);
        gezgin.show();
        // Heights and positions are final only once the window is exposed and its layout has run.
        QVERIFY(QTest::qWaitForWindowExposed(&gezgin));
        auto *kutu = gezgin.findChild<QFrame *>("kwKategoriYol");
        auto *tumu = gezgin.findChild<QPushButton *>("yol_-1");
        auto *gida = gezgin.findChild<QPushButton *>("kategori_2");
        QVERIFY(kutu && tumu && gida);
        QCOMPARE(kutu->height(), gida->height());
        // The two widgets may have different parents, so both tops are mapped into the navigator's
        // widget before they are compared.
        QCOMPARE(kutu->mapTo(gezgin.widget(), QPoint()).y(), gida->mapTo(gezgin.widget(), QPoint()).y());
        const int metin = tumu->fontMetrics().horizontalAdvance(tumu->text());
        // The button must be at least 16 pixels wider than its text, so that the name does not
        // touch or lose its edges.
        QVERIFY2(tumu->width() >= metin + 16, qPrintable(QString::number(tumu->width())));
        QVERIFY(kutu->contentsRect().contains(tumu->geometry()));
        qApp->setStyleSheet(eski);
    }

    void kategoriGezgini()
    {
        // Records each report as the chosen category with its product list, so both the order and
        // the number of reports can be checked.
        QList<QPair<QVariantMap, std::optional<QList<qint64>>>> secimler;
        KwKategori gezgin(
            [&](const QVariantMap &k, std::optional<QList<qint64>> u) {
                secimler.append({ k, u });
            },
            kaynak());
        gezgin.show();
        QVERIFY(secimler.isEmpty()); // the first load reports nothing
        QCOMPARE(adlar(gezgin.cocuklar()), (QStringList { "İçecek", "Gıda" }));
        // Each click replaces the child buttons with those of the next level, so a button can be
        // looked up only after its parent has been clicked.
        QTest::mouseClick(gezgin.findChild<QPushButton *>("kategori_1"), Qt::LeftButton);
        QTest::mouseClick(gezgin.findChild<QPushButton *>("kategori_3"), Qt::LeftButton);
        QTest::mouseClick(gezgin.findChild<QPushButton *>("kategori_4"), Qt::LeftButton);
        QCOMPARE(secimler.size(), 3);
        QCOMPARE(secimler.last().first.value("ADI").toString(), QString("Kola"));
        // Kola's text "[12,15]" arrives parsed as two numbers.
        QCOMPARE(secimler.last().second, std::optional<QList<qint64>>(QList<qint64> { 12, 15 }));
        QCOMPARE(adlar(gezgin.yol()), (QStringList { "Tümü", "İçecek", "Gazlı", "Kola" }));
        // Kola is a leaf: the path grows to four names and no child buttons are left.
        QVERIFY(gezgin.cocuklar().isEmpty());
        QVERIFY(KwTest::metinler(&gezgin).contains(" > "));

        QTest::mouseClick(gezgin.findChild<QPushButton *>("yol_-1"), Qt::LeftButton);
        QCOMPARE(secimler.last().first.value("ID").toInt(), -1);
        // The whole catalogue reports no list at all, which differs from an empty list: the first
        // means no filter, the second a category without products.
        QVERIFY(!secimler.last().second.has_value());
        QCOMPARE(adlar(gezgin.cocuklar()), (QStringList { "İçecek", "Gıda" }));
        QCOMPARE(adlar(gezgin.yol()), QStringList { "Tümü" });
    }

    void tumuEtiketiDildenGelir()
    {
        // the whole catalogue keeps its stored name, which searches compare with; its button reads in the language
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        KwKategori gezgin([](const QVariantMap &, std::optional<QList<qint64>>) {}, kaynak());
        gezgin.show();
        QCOMPARE(gezgin.findChild<QPushButton *>("yol_-1")->text(), QString("All"));
        QCOMPARE(adlar(gezgin.yol()), QStringList { "Tümü" });
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        // A second navigator is built after the language is switched, and Turkish stays loaded for
        // the tests that follow.
        KwKategori tr([](const QVariantMap &, std::optional<QList<qint64>>) {}, kaynak());
        tr.show();
        QCOMPARE(tr.findChild<QPushButton *>("yol_-1")->text(), QString("Tümü"));
    }

    void urunListesi_data()
    {
        QTest::addColumn<QVariant>("urunler");
        QTest::addColumn<QList<qint64>>("liste");
        QTest::newRow("list") << QVariant("[12,15]") << QList<qint64> { 12, 15 };
        QTest::newRow("missing") << QVariant() << QList<qint64> {};
        QTest::newRow("not a list") << QVariant("{\"a\":1}") << QList<qint64> {};
        // One entry that is not an integer voids the whole list; the 1 before it is not kept.
        QTest::newRow("not integers") << QVariant("[1,\"x\"]") << QList<qint64> {};
    }

    void urunListesi()
    {
        QFETCH(QVariant, urunler);
        QFETCH(QList<qint64>, liste);
        QVariantMap k { { "ID", 3 } };
        // The "missing" case leaves the key out altogether instead of storing an invalid value.
        if (urunler.isValid())
            k.insert("URUNLER", urunler);
        QCOMPARE(KwKategori::urunler(k), liste);
    }

    // Without the right to see balances the panel hides itself although its page is shown, and it
    // does not even create its rows or the button to the customer's page.
    void riskPaneliYetkisizGorunmez()
    {
        TestOrtami ortam(false);
        yetkiVer(0);
        bool acildi = false;
        QWidget sayfa;
        auto *panel = new KwCariRiskBilgileri(5, { nullptr, [&](qint64) { acildi = true; } }, &sayfa);
        sayfa.show();
        QVERIFY(!panel->isVisible());
        QVERIFY(!panel->findChild<QWidget *>("musteri360"));
        QVERIFY(!panel->findChild<QWidget *>("BAKIYE"));
        QVERIFY(!acildi);
    }

    void riskPaneliRaporGelinceDolar()
    {
        TestOrtami ortam(false);
        yetkiVer(1);
        Static::ayarlarJsonSistem().insert("RAPOR_ONDALIK_HANE_SAYISI", 2);
        FakeService servis;
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis.adres() } });
        servis.sonucVer(riskYolu, 1,
            QVariantList {
                QVariantMap { { "BAKIYE", 1234.5 }, { "RISK_LIMITI", "1000" }, { "ENESKIBORC", "01.02.2024" } } });
        // The answer is held back for 300 ms, which leaves time to look at the panel before the
        // report arrives.
        servis.yavasGecikmeMs = 300;
        servis.arizaEkle(FakeService::Ariza::Yavas);
        QList<qint64> acilan;
        KwRiskKaynagi k;
        // The panel does not open the customer's page itself; it hands the customer number to this
        // function.
        k.musteri360Ac = [&](qint64 ref) { acilan << ref; };
        KwCariRiskBilgileri panel(5, k);
        panel.show();
        // not known yet: no zero balance in the meantime
        QCOMPARE(deger(&panel, "BAKIYE"), QString("—"));
        // Until the report is here an amount shows a dash and a date shows nothing.
        QCOMPARE(deger(&panel, "ENESKIBORC"), QString());
        QTRY_COMPARE(deger(&panel, "BAKIYE"), QString("₺ 1.234,50"));
        QCOMPARE(deger(&panel, "RISK_LIMITI"), QString("₺ 1.000,00"));
        // The row came without this field. Once a report has been read, a missing amount counts as
        // zero, while a missing date stays empty.
        QCOMPARE(deger(&panel, "TOPLAMBORC"), QString("₺ 0,00"));
        QCOMPARE(deger(&panel, "ENESKIBORC"), QString("01.02.2024"));
        QCOMPARE(deger(&panel, "ORTALAMA_VADETARIHI"), QString());
        // The button must use the customer set last, not the one the panel was built with: the
        // click reports 9, while the first request was sent for 5.
        panel.setCustomerRef(9);
        QTest::mouseClick(panel.findChild<QWidget *>("musteri360"), Qt::LeftButton);
        QCOMPARE(acilan, QList<qint64> { 9 });
        QCOMPARE(servis.isteklerYolu(riskYolu).first().form.value("cari_id"), QString("5"));
        Static::ayarlarJsonSistem().remove("RAPOR_ONDALIK_HANE_SAYISI");
    }

    // A risk report that cannot be read shows no amount at all, never a zero balance, and
    // says so once, with the service's reason when it gave one; the failure is logged.
    void riskPaneliOkunamayinca_data()
    {
        // The first column is a key that the test turns into a service set-up. The second is the
        // reason expected on the panel; for the unreachable service it is a language key,
        // translated later.
        QTest::addColumn<QString>("ariza");
        QTest::addColumn<QString>("neden");
        QTest::newRow("refused with the service's text") << "ret" << "Cari hesap kilitli";
        QTest::newRow("refused without a text") << "retMetinsiz" << "";
        QTest::newRow("rows without a result code") << "kodsuz" << "";
        QTest::newRow("payload not a list of rows") << "listeDegil" << "";
        QTest::newRow("server error page") << "500" << "";
        QTest::newRow("unreadable body") << "bozuk" << "";
        QTest::newRow("service not reachable") << "ulasilamaz" << "servise_baglanilamadi";
    }

    void riskPaneliOkunamayinca()
    {
        QFETCH(QString, ariza);
        QFETCH(QString, neden);
        TestOrtami ortam(false);
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        yetkiVer(1);
        FakeService servis;
        // For the unreachable case the stored address points at a local port where no service is
        // expected to listen, so the connection itself fails.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"),
            ariza == "ulasilamaz" ? QStringLiteral("http://127.0.0.1:1") : servis.adres() } });
        const QVariantList satirlar { QVariantMap { { "BAKIYE", 500 }, { "ENESKIBORC", "01.02.2024" } } };
        if (ariza == "ret")
            servis.sonucVer(riskYolu, 99, QVariant(), neden);
        else if (ariza == "retMetinsiz")
            servis.sonucVer(riskYolu, 99);
        else if (ariza == "kodsuz")
            servis.isleyici(riskYolu, [satirlar](const FakeService::Istek &) {
                return FakeService::json(KavJson::yaz(QVariantMap { { "SonucJSON", satirlar } }));
            });
        else if (ariza == "listeDegil")
            servis.sonucVer(riskYolu, 1, QVariantMap { { "BAKIYE", 500 } });
        else {
            // A good answer is prepared first and the fault laid over it, so the failure comes
            // from the transport alone and not from the rows.
            servis.sonucVer(riskYolu, 1, satirlar);
            servis.arizaEkle(ariza == "500" ? FakeService::Ariza::Hata500 : FakeService::Ariza::BozukGovde);
        }
        // Translated here because it needs the language file loaded above; from now on it is the
        // text the panel should show.
        if (ariza == "ulasilamaz")
            neden = Static::getLangData(neden);
        // Listed before the panel exists, so that any file found later belongs to this report.
        const QStringList once = QDir(DosyaKonumlari::aktif().hataGunlukleriKlasoru()).entryList(QDir::Files);

        QWidget sayfa;
        auto *panel = new KwCariRiskBilgileri(42, {}, &sayfa);
        sayfa.show();
        QTRY_VERIFY(panel->findChild<QLabel *>("riskHatasi"));
        // An unreachable service gets no request, so there is none to inspect in that case.
        if (ariza != "ulasilamaz")
            QCOMPARE(servis.isteklerYolu(riskYolu).first().form.value("cari_id"), QString("42"));
        for (const QString &alan : riskTutarlari)
            QCOMPARE(deger(panel, alan), QString("—"));
        QCOMPARE(deger(panel, "ENESKIBORC"), QString());
        // The prepared rows hold a balance of 500. Neither that figure nor a formatted zero may
        // appear anywhere on the panel, not only in the amount rows.
        for (const QString &metin : KwTest::metinler(panel))
            QVERIFY2(!metin.contains("0,00") && !metin.contains("500"), qPrintable(metin));

        const QList<QLabel *> mesajlar = panel->findChildren<QLabel *>("riskHatasi");
        QCOMPARE(mesajlar.size(), 1);
        // The message is the fixed sentence, followed by the reason on a second line when there is
        // one. Without a reason no empty line is added.
        const QString beklenen = Static::getLangData("Risk bilgileri okunamadı.")
            + (neden.isEmpty() ? QString() : QLatin1Char('\n') + neden);
        QCOMPARE(mesajlar.first()->text(), beklenen);
        // Part of the text comes from the service, so it must be shown literally and not read as
        // rich text.
        QCOMPARE(mesajlar.first()->textFormat(), Qt::PlainText);
        // The failure is told inside the panel; no dialog may open over the page.
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QStringList gunluk;
        // The log may be written a little after the message is drawn, so the folder is read again
        // until a file turns up. The assignment keeps the last reading for the checks below.
        QTRY_VERIFY(!(gunluk = yeniGunlukler(once)).isEmpty());
        QCOMPARE(gunluk.size(), 1);
        QVERIFY2(gunluk.first().contains(beklenen), qPrintable(gunluk.first()));
        // a redraw keeps the one message and logs nothing more
        panel->ciz();
        QTest::qWait(50); // the rows drawn before go at the next turn of the loop
        QCOMPARE(panel->findChildren<QLabel *>("riskHatasi").size(), 1);
        QCOMPARE(yeniGunlukler(once).size(), 1);
    }

    // A panel closed while its report is on the way is left alone by the answer: nothing
    // drawn into it, and its failure not logged for a page no one sees.
    void riskPaneliKapanincaBeklemez()
    {
        TestOrtami ortam(false);
        yetkiVer(1);
        FakeService servis;
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis.adres() } });
        servis.sonucVer(riskYolu, 99, QVariant(), "Cari hesap kilitli");
        servis.yavasGecikmeMs = 300;
        servis.arizaEkle(FakeService::Ariza::Yavas);
        // The folder may already hold files from before, so the whole listing is compared at the
        // end.
        const QStringList once = TestOrtami::hataGunlukleri();
        auto sayfa = std::make_unique<QWidget>();
        // The page owns the panel, so destroying the page destroys the panel with it.
        new KwCariRiskBilgileri(42, {}, sayfa.get());
        sayfa->show();
        // The page may go only after the service has the request; closed earlier, the test would
        // not cover an answer still on its way.
        QTRY_VERIFY(!servis.isteklerYolu(riskYolu).isEmpty());
        sayfa.reset();
        // Twice the 300 ms delay, so the refusal has had time to arrive. It would have been logged
        // had the panel still been there.
        QTest::qWait(600);
        QCOMPARE(TestOrtami::hataGunlukleri(), once);
    }

    // The figures read as the customer list writes money: the local currency's sign, a
    // space, then the amount; a customer without a risk row is at zero, with no message.
    void riskPaneliListeGibiYazar_data()
    {
        QTest::addColumn<QVariant>("simge");
        QTest::addColumn<QVariantList>("satirlar");
        QTest::addColumn<QString>("bakiye");
        QTest::addColumn<QString>("limit");
        // Both rows give the balance as a number and the limit as text, and either form has to
        // come out in the same style.
        const QVariantList satir { QVariantMap { { "BAKIYE", 33549.5 }, { "RISK_LIMITI", "1000" } } };
        // An invalid sign stands for an ERP that sent none; the lira sign is then used.
        QTest::newRow("no sign from the ERP") << QVariant() << satir << "₺ 33.549,50" << "₺ 1.000,00";
        QTest::newRow("the ERP's sign") << QVariant("TL") << satir << "TL 33.549,50" << "TL 1.000,00";
        // An empty list is a valid report: the amounts are zero, unlike a failed report, which
        // leaves dashes.
        QTest::newRow("no risk row") << QVariant() << QVariantList {} << "₺ 0,00" << "₺ 0,00";
    }

    void riskPaneliListeGibiYazar()
    {
        QFETCH(QVariant, simge);
        QFETCH(QVariantList, satirlar);
        QFETCH(QString, bakiye);
        QFETCH(QString, limit);
        TestOrtami ortam(false);
        yetkiVer(1);
        Static::ayarlarJsonSistem().insert("RAPOR_ONDALIK_HANE_SAYISI", 2);
        // A copy of the shared currency record, taken before its sign is replaced.
        const QVariantMap eskiDoviz = Static::yerelParaBirimiDovizObje();
        Static::yerelParaBirimiDovizObje().insert("DovizSimge", simge);
        // A failed check returns from the test at once, so the restoring is tied to the scope and
        // runs on that path too. Otherwise later tests would see this row's sign.
        const auto geriAl = qScopeGuard([&] {
            Static::yerelParaBirimiDovizObje() = eskiDoviz;
            Static::ayarlarJsonSistem().remove("RAPOR_ONDALIK_HANE_SAYISI");
        });
        FakeService servis;
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis.adres() } });
        servis.sonucVer(riskYolu, 1, satirlar);
        QWidget sayfa;
        auto *panel = new KwCariRiskBilgileri(42, {}, &sayfa);
        sayfa.show();
        QTRY_COMPARE(deger(panel, "BAKIYE"), bakiye);
        QCOMPARE(deger(panel, "RISK_LIMITI"), limit);
        // This field is in none of the rows, so it must be zero, written with the same sign as the
        // others.
        QCOMPARE(deger(panel, "TOPLAMBORC"), simge.toString().isEmpty() ? QString("₺ 0,00") : simge.toString() + " 0,00");
        QVERIFY(!panel->findChild<QLabel *>("riskHatasi"));
    }

    void raporTutari_data()
    {
        QTest::addColumn<QVariant>("hane");
        QTest::addColumn<QVariant>("tutar");
        QTest::addColumn<QString>("metin");
        QTest::newRow("missing amount") << QVariant(2) << QVariant() << "0,00";
        QTest::newRow("three places") << QVariant(3) << QVariant(1.5) << "1,500";
        // A setting that is not an integer falls back to two decimal places.
        QTest::newRow("setting not an integer") << QVariant("x") << QVariant(1000000) << "1.000.000,00";
        // -0.125 lies exactly between two results at two places and must go to -0,13, away from
        // zero. The value is exact in binary, so the tie is a real one.
        QTest::newRow("half away from zero") << QVariant(2) << QVariant(-0.125) << "-0,13";
        // Text with a decimal comma is understood as a number: "12,5" becomes 12.5 and is written
        // with two places.
        QTest::newRow("decimal comma text") << QVariant(2) << QVariant("12,5") << "12,50";
    }

    void raporTutari()
    {
        QFETCH(QVariant, hane);
        QFETCH(QVariant, tutar);
        QFETCH(QString, metin);
        // The number of places is read from this shared setting when the amount is formatted, so
        // it has to be in place before the call.
        Static::ayarlarJsonSistem().insert("RAPOR_ONDALIK_HANE_SAYISI", hane);
        QCOMPARE(KwCariRiskBilgileri::raporTutari(tutar), metin);
        // The grid writes money the same way.
        if (tutar.typeId() != QMetaType::QString) {
            // A money cell whose value is looked up under "T" in the row map passed to build().
            const KwCell para("T", "T", EnmCellType::money);
            QCOMPARE(KwAdvancedTableCell::build(para, { { "T", tutar } }), metin);
        }
        // Removed again so that later tests start without the setting.
        Static::ayarlarJsonSistem().remove("RAPOR_ONDALIK_HANE_SAYISI");
    }
};

KAV_TEST(KwIsVerisiTest)
#include "tst_KwIsVerisiTest.moc"
