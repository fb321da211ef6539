/*
 * Checks the detail view behind a statement line: which request a transaction code leads to, how
 * the invoice figures are worked out, and what the page shows on success and on failure. Most
 * tests drive the page state directly and wait for its table task; two construct the real page and
 * look for its widgets. The environment is rebuilt before each test and good answers are
 * registered for four paths, which a test then overrides for its own case.
 */
#include "KavBekle.h"
#include "KavHata.h"
#include "KavTestRegistry.h"
#include "KwTable.h"
#include "KwTableState.h"
#include "RaporTestVerisi.h"
#include "Static.h"
#include "musteri_raporlar/musteri_extre_detay/MusteriExtreDetayPage.h"

#include <QLabel>
#include <QTest>

class MusteriExtreDetayTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporOrtami> m_o;

    // Gives each of the four detail paths an answer, so a wrongly chosen path also succeeds and
    // has to be caught by the request check, not by a failed load.
    void hepsiniCevapla()
    {
        for (const char *y : { "/api/Raporlar/CekSenetHareketleri_ByRollRef", "/api/Belge/LogoSiparisDetaylari",
                 "/api/Belge/LogoStokFisHareketleri" })
            m_o->servis->sonucVer(
                QLatin1String(y), 1, QVariantList { QVariantMap { { "CODE", "K1" }, { "AMOUNT", 2 } } });
        // An invoice with three lines. The first has its VAT included and a currency rate of 2,
        // the second a rate of 0, and the third has LINETYPE 2 and no price of its own. TRNET 82.5
        // is NETTOTAL 165 at the rate of 2.
        m_o->servis->sonucVer("/api/Malzeme/StokHareket_FaturaID", 1,
            QVariantMap { { "FATURA",
                              QVariantMap { { "FICHENO", "A<1>" }, { "DATE_", "2024-02-03T10:00:00" }, { "TRCURR", 1 },
                                  { "GROSSTOTAL", 200 }, { "TOTALDISCOUNTS", 50 }, { "NETTOTAL", 165 },
                                  { "TOTALVAT", 15 }, { "TRNET", 82.5 } } },
                { "HAREKETLER",
                    QVariantList { QVariantMap { { "CODE", "K1" }, { "PRICE", 50 }, { "AMOUNT", 4 }, { "VAT", 10 },
                                       { "VATINC", 1 }, { "LINENET", 150 }, { "TRRATE", 2 }, { "LINETYPE", 0 } },
                        QVariantMap { { "CODE", "K2" }, { "PRICE", 10 }, { "AMOUNT", 1 }, { "VAT", 0 },
                            { "LINENET", 10 }, { "TRRATE", 0 }, { "LINETYPE", 0 } },
                        QVariantMap { { "CODE", "IND" }, { "PRICE", 0 }, { "LINETYPE", 2 } } } } });
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporOrtami>();
        // The answers live in the environment, so they are registered again after each rebuild.
        hepsiniCevapla();
    }
    void cleanup() { m_o.reset(); }

    // The transaction code picks the request; codes outside the ranges ask for nothing.
    void istekSecimi_data()
    {
        // An empty yol means that no request is expected. The codes sit at the edges of the
        // ranges: 30 and 40 ask for the invoice while 29 and 41 do not, and 10 asks for the stock
        // slip while 11 does not.
        QTest::addColumn<qint64>("kod");
        QTest::addColumn<bool>("periyotlu");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("alan");
        QTest::newRow("29") << qint64(29) << false << QString() << QString();
        QTest::newRow("30") << qint64(30) << true << "/api/Malzeme/StokHareket_FaturaID"
                            << "fatura_id";
        QTest::newRow("40") << qint64(40) << false << "/api/Malzeme/StokHareket_FaturaID"
                            << "fatura_id";
        QTest::newRow("41") << qint64(41) << false << QString() << QString();
        QTest::newRow("62") << qint64(62) << true << "/api/Raporlar/CekSenetHareketleri_ByRollRef"
                            << "rollref";
        QTest::newRow("-1") << qint64(-1) << false << "/api/Belge/LogoSiparisDetaylari"
                            << "orfiche_ref";
        QTest::newRow("0") << qint64(0) << false << QString() << QString();
        QTest::newRow("65") << qint64(65) << false << QString() << QString();
        QTest::newRow("81") << qint64(81) << false << "/api/Belge/LogoSiparisDetaylari"
                            << "orfiche_ref";
        QTest::newRow("82") << qint64(82) << true << "/api/Belge/LogoSiparisDetaylari"
                            << "orfiche_ref";
        QTest::newRow("1") << qint64(1) << false << "/api/Belge/LogoStokFisHareketleri"
                           << "stok_fis_id";
        QTest::newRow("10") << qint64(10) << true << "/api/Belge/LogoStokFisHareketleri"
                            << "stok_fis_id";
        QTest::newRow("11") << qint64(11) << false << QString() << QString();
    }
    void istekSecimi()
    {
        QFETCH(qint64, kod);
        QFETCH(bool, periyotlu);
        QFETCH(QString, yol);
        QFETCH(QString, alan);
        // Stays unset when the row has no period, which is a different case from an empty map.
        std::optional<QVariantMap> periyot;
        if (periyotlu)
            periyot = QVariantMap { { "FIRMNR", 1 }, { "NR", 1 } };
        auto d = std::make_shared<MusteriExtreDetayPageState>(77, kod, std::nullopt, periyot);
        d->initState();
        const auto t = bekle(d->createTableOrListTile());
        // For a code without a request, the task still completes and gives an empty table.
        if (yol.isEmpty()) {
            QVERIFY(m_o->servis->istekler.isEmpty());
            QVERIFY(t.satirlar.isEmpty());
            return;
        }
        QCOMPARE(m_o->servis->istekler.size(), 1);
        const auto &i = m_o->servis->istekler.first();
        QCOMPARE(i.path, yol);
        // Exactly two fields: the reference under the name that belongs to the path, and
        // firmaDonemBilgi. The second is sent even without a period, then empty.
        QCOMPARE(i.form.size(), 2);
        QCOMPARE(i.form.value(alan), QStringLiteral("77"));
        // Firm 1 and period 1 give "001_01": the firm is padded to three digits and the period to
        // two.
        QCOMPARE(i.form.value("firmaDonemBilgi"), periyotlu ? QStringLiteral("001_01") : QString());
        QVERIFY(!t.satirlar.isEmpty());
        // Headings and keys are read side by side, so their counts have to agree.
        QCOMPARE(t.basliklar.size(), t.anahtarlar.size());
    }

    void faturaSatirlari()
    {
        auto d = std::make_shared<MusteriExtreDetayPageState>(5, 38, std::nullopt, std::nullopt);
        const auto t = bekle(d->createTableOrListTile());
        // Three lines went in and two come out: the one with LINETYPE 2 does not become a row.
        QCOMPARE(t.satirlar.size(), 2);
        const QVariantMap &a = t.satirlar.at(0);
        // The figures of the first line follow from its net of 150. With 10 percent VAT it is 165,
        // and over 4 pieces 41.25 each. Against the price of 50 that is 8.75 less, or 17.5
        // percent, and at the rate of 2 it is 20.625 in the currency.
        QVERIFY(qAbs(a.value("INDIRIM").toDouble() - 17.5) < 1e-9);
        QVERIFY(qAbs(a.value("INDIRIMLI_FIYAT").toDouble() - 41.25) < 1e-9);
        QVERIFY(qAbs(a.value("DOVIZLI_FIYAT").toDouble() - 20.625) < 1e-9);
        // A rate of 0 reads as 1.
        QCOMPARE(t.satirlar.at(1).value("DOVIZLI_FIYAT").toDouble(), 10.0);
        QCOMPARE(t.fatura.value("DOVIZ_KODU").toString(), QStringLiteral("$"));
        // Without a customer the text above starts with the slip; values are escaped.
        QCOMPARE(t.ustMetin, QStringLiteral("<p>Fis No : A&lt;1&gt;  |  Tarih : 03.02.2024</p>"));
        // The subtotal checked below is the gross total less the discounts: 200 - 50 = 150.
        QVERIFY(t.altMetin.startsWith("<p style='text-align:right;'>Toplam : 200,00 </p>"));
        QVERIFY(t.altMetin.contains("Ara Toplam : 150,00 </p>"));
    }

    void musteriliBaslik()
    {
        Static::firma().insert("NAME", "Firma <A>");
        auto d = std::make_shared<MusteriExtreDetayPageState>(5, 1, RaporOrtami::cari(), std::nullopt);
        const QString b = d->baslikMetni();
        // The start and the end are compared separately, which leaves the date between them
        // unchecked.
        QVERIFY(b.startsWith("<h5 class='text-center'>İşlem Detay</h5><p>Firma   : Firma &lt;A&gt;</p><p>Tarih   : "));
        QVERIFY(b.endsWith("<p>Müşteri : C42 - Ayşe &amp; &lt;Oğul&gt; Ltd</p>"));
        // The heading's labels follow the chosen language; the names stay as they are.
        QVERIFY(Static::dilDosyasiYukle("en"));
        const QString e = d->baslikMetni();
        // Turkish is put back before the checks, because a failing QVERIFY2 returns at once and
        // would leave the later tests running in English.
        Static::dilDosyasiYukle("tr");
        QVERIFY2(
            e.startsWith("<h5 class='text-center'>Transaction detail</h5><p>Firm   : Firma &lt;A&gt;</p><p>Date   : "),
            qPrintable(e));
        QVERIFY2(e.endsWith("<p>Customer : C42 - Ayşe &amp; &lt;Oğul&gt; Ltd</p>"), qPrintable(e));
    }

    // A currency the local table lacks: the currency total with no symbol.
    void dovizsizFaturaToplami()
    {
        // Replaces the invoice registered in init with one whose currency code has no symbol and
        // which has no lines.
        m_o->servis->sonucVer("/api/Malzeme/StokHareket_FaturaID", 1,
            QVariantMap { { "FATURA", QVariantMap { { "TRCURR", 99 }, { "NETTOTAL", 10 }, { "TRNET", 4 } } },
                { "HAREKETLER", QVariantList {} } });
        MusteriExtreDetayPage p(5, 33);
        QTRY_VERIFY(p.findChild<QWidget *>("dovizliToplam"));
        // The currency total comes from TRNET, 4, and not from NETTOTAL, 10. With no symbol found,
        // the label next to it holds a single space.
        QCOMPARE(p.findChild<QWidget *>("dovizliToplam")->findChild<QLabel *>("tutar")->text(), QStringLiteral("4,00"));
        QCOMPARE(p.findChild<QLabel *>("dovizKodu")->text(), QStringLiteral(" "));
    }

    // A total that is not a number has to end in a KavHata instead of being counted as 0. The
    // exception comes out of bekle, where the task is waited for.
    void okunamayanTutarHata()
    {
        m_o->servis->sonucVer("/api/Malzeme/StokHareket_FaturaID", 1,
            QVariantMap { { "FATURA", QVariantMap { { "GROSSTOTAL", "yok" } } }, { "HAREKETLER", QVariantList {} } });
        auto d = std::make_shared<MusteriExtreDetayPageState>(5, 31, std::nullopt, std::nullopt);
        QVERIFY_THROWS_EXCEPTION(KavHata, bekle(d->createTableOrListTile()));
    }

    // The page asks once and shows the table, or "islem_hata" with the service's reason (or
    // that it could not be reached) when the call fails; rows under no code are no answer.
    void sayfa_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("beklenen");
        // The text is looked up while the data table is built, which works because initTestCase
        // has loaded the language before that.
        const QString hata = Static::getLangData("islem_hata");
        QTest::newRow("table") << "iyi" << "" << "";
        QTest::newRow("failure") << "red" << "" << hata;
        // The markup in the reason is expected back unchanged, tags included. The label is
        // therefore checked to be plain text, as rich text would interpret the tags.
        QTest::newRow("failure with its reason") << "red" << "Fiş <b>silinmiş</b>" << hata + "\nFiş <b>silinmiş</b>";
        QTest::newRow("rows without a code") << "kodsuz" << "" << hata;
        QTest::newRow("unreachable") << "ulasilamaz" << "" << hata + "\n" + Static::getLangData("servise_baglanilamadi");
    }
    void sayfa()
    {
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        QFETCH(QString, beklenen);
        const QString yol = QStringLiteral("/api/Belge/LogoStokFisHareketleri");
        if (durum == "red") {
            m_o->servis->sonucVer(yol, 99, QString("hata"), mesaj);
        } else if (durum == "kodsuz") {
            // The result code is removed while the rows stay, so a page that looked at the rows
            // alone would wrongly draw a table.
            IslemSonucu c;
            c.Sonuc.reset();
            c.SonucJSON = QVariantList { QVariantMap { { "CODE", "M1" }, { "AMOUNT", 1 } } };
            m_o->servis->sonucVer(yol, c);
        } else if (durum == "ulasilamaz") {
            m_o->ulasilamaz();
        }
        // Code 1 leads to the stock slip path, the one whose answer is changed above.
        MusteriExtreDetayPage p(9, 1);
        p.resize(800, 600);
        p.show();
        if (durum == "iyi") {
            QTRY_VERIFY(p.findChild<KwTable *>("detayTablosu"));
        } else {
            QTRY_VERIFY(p.findChild<QLabel *>("hataMetni"));
            QCOMPARE(p.findChild<QLabel *>("hataMetni")->text(), beklenen);
            QCOMPARE(p.findChild<QLabel *>("hataMetni")->textFormat(), Qt::PlainText);
            QVERIFY(!p.findChild<KwTable *>("detayTablosu"));
        }
        // A resize lays the page out again, which must not start another request. The short wait
        // lets a repeated one arrive before counting. In the unreachable case the count is 0,
        // because the request does not get as far as the fake service.
        p.resize(900, 700);
        QTest::qWait(50);
        // asked once (a failure goes into the error log besides)
        QCOMPARE(m_o->servis->isteklerYolu(yol).size(), durum == "ulasilamaz" ? 0 : 1);
    }
};

KAV_TEST(MusteriExtreDetayTest)
#include "tst_MusteriExtreDetayTest.moc"
