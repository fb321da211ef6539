/*
 * Drives the online document detail screen against a scripted service and a local database,
 * checking both the state object and the widgets built on it. Small builders supply one default
 * line and one default header, and each case overrides just the keys it cares about. Page tests
 * register the service answer first, build the page, then wait for the table to fill, because
 * loading finishes later on the event loop. State tests skip the page and call the state's methods
 * directly, blocking on those that are coroutines. The environment object and the stored price
 * right are shared fixtures, set up again before each test.
 */
#include "BelgeGirisOrtami.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "Ortak.h"
#include "belge_detay_online/BelgeDetayOnlinePage.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <qcoro/qcorotask.h>

namespace {

// Writes the price-viewing right into local storage as the nested JSON YETKI_ROOT / BELGE_YETKI /
// BELGE_FIYAT_GOR. It replaces the whole "yetki" entry, so other rights stored there are gone
// afterwards. Call it before building the state or page that should see the value.
void fiyatYetkisi(int deger)
{
    KavLocalStorage().setLocalStorageString(L("yetki"),
        QString::fromUtf8(KavJson::yaz(QVariantMap {
            { "YETKI_ROOT", QVariantMap { { "BELGE_YETKI", QVariantMap { { "BELGE_FIYAT_GOR", deger } } } } } })));
}

// Builds the JSON text a line carries in INDIRIM_SATIRLARI_JSON: an array with one object per
// rate, in the given order. The order matters, because the printing test expects the first rate in
// DISCOUNT1, the second in DISCOUNT2 and so on.
QString indirimJson(const QVariantList &oranlar)
{
    QVariantList l;
    for (const QVariant &o : oranlar)
        l << QVariantMap { { "INDIRIM_ORANI", o } };
    return QString::fromUtf8(KavJson::yaz(l));
}

// The default line is 2 x 50.00 = 100.00 gross with 90.00 net, which is where the expected "10%"
// in the cell tests comes from. Changing a number here shifts those expectations.
QVariantMap satir(const QVariantMap &ek)
{
    QVariantMap s { { "LINETYPE", 0 }, { "CODE", "C1" }, { "IS_DEFINITION", "Çay" }, { "BIRIM_ADI", "ADET" },
        { "AMOUNT", 2.0 }, { "KDV_HARIC_PRICE", 50.0 }, { "PRICE", 60.0 }, { "LINENET", 90.0 }, { "STOCKREF", 7 } };
    // Inserting an existing key replaces its value, so an override wins over the default. Passing
    // an empty QVariant keeps the key but makes its value null, which is how the tests imitate an
    // empty column.
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

// The default amounts agree with each other: 200 gross less 20 discount is 180, and 36 VAT brings
// it to 216. The totals test relies on this, and LOGICALREF 61 and CLIENTREF 42 come back in the
// request and customer checks.
QVariantMap baslik(const QVariantMap &ek = {})
{
    QVariantMap b { { "LOGICALREF", 61 }, { "CARIUNVAN", "Kuzey Ltd" }, { "CLIENTREF", 42 }, { "FICHENO", "IRS-1" },
        { "DATE_", "2024-05-17T00:00:00.000" }, { "TRCODE", 8 }, { "GROSSTOTAL", 200.0 }, { "TOTALDISCOUNTS", 20.0 },
        { "NETTOTAL", 216.0 }, { "TOTALVAT", 36.0 }, { "GENEXP1", "Kapıya" } };
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        b.insert(it.key(), it.value());
    return b;
}

// Collects the header texts from left to right. It needs a header item on each column, since the
// item pointer is used without a null check.
QStringList basliklar(QTableWidget *t)
{
    QStringList l;
    for (int c = 0; c < t->columnCount(); ++c)
        l << t->horizontalHeaderItem(c)->text();
    return l;
}

} // namespace

class BelgeDetayOnlineTest : public QObject
{
    Q_OBJECT
private:
    // Holds the scripted service and the test database. Pages and states are locals of the test
    // functions, so they are destroyed before cleanup() releases this object.
    std::unique_ptr<BelgeGirisOrtami> m_o;

    // The page of the kind with the service answering the given lines.
    std::unique_ptr<BelgeDetayOnlinePage> sayfa(
        int tur, const QVariantMap &b, const QVariantList &satirlar, bool onay = false, bool teslim = false)
    {
        // The answer has to be registered before the page exists, because the page requests its
        // lines without being told to. Kind 1 is served from the order path and the other kinds
        // from the stock slip path, so an answer on the wrong path would leave the table empty.
        // The 1 is the result code of a successful reply.
        m_o->servis->sonucVer(
            tur == 1 ? L("/api/Belge/LogoSiparisDetaylari") : L("/api/Belge/LogoStokFisHareketleri"), 1, satirlar);
        auto p = std::make_unique<BelgeDetayOnlinePage>(tur, b, onay, teslim);
        return p;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        // Prices are visible by default; a test that needs them hidden overrides this before it
        // builds its page or state.
        fiyatYetkisi(1);
    }
    void cleanup()
    {
        m_o.reset();
        // Checked after the environment is gone, so a dialog left open by one test is reported
        // there instead of disturbing the next.
        QVERIFY(KwTest::diyalogKalmadi());
    }

    void hucreler_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QVariantMap>("ek");
        QTest::addColumn<int>("fiyat");
        // The order of this list must match the order in which hucreler() gathers the cell fields.
        QTest::addColumn<QStringList>("beklenen"); // miktar, sevkedilen, kalan, birimFiyat, indirim, tutar
        const QString p50 = Ortak::formatMoney(50.0), p90 = Ortak::formatMoney(90.0), p0 = Ortak::formatMoney(0.0);
        // Quantities go through the same money formatter as prices, followed by two spaces and the
        // unit. Building the expected text with that formatter keeps the cases independent of its
        // digit and separator settings.
        const auto m = [](double v) -> QString { return Ortak::formatMoney(v) + L("  ADET"); };
        // Remaining is ordered less shipped, 10 - 4 = 6. The rate is 0% because 10 x 50 equals the
        // 500 net.
        QTest::newRow("ten ordered, four shipped")
            << 1 << QVariantMap { { "AMOUNT", 10.0 }, { "SHIPPEDAMOUNT", 4.0 }, { "LINENET", 500.0 } } << 1
            << QStringList { m(10), m(4), m(6), p50, "0%", Ortak::formatMoney(500.0) };
        QTest::newRow("nothing shipped yet")
            << 1 << QVariantMap {} << 1 << QStringList { m(2), m(0), m(2), p50, "10%", p90 };
        // With quantity 0 the gross is 0, so a rate would mean dividing by zero; 0% is expected,
        // while the net amount of the line still shows.
        QTest::newRow("no quantity: no rate")
            << 2 << QVariantMap { { "AMOUNT", 0.0 } } << 1 << QStringList { m(0), m(0), m(0), p50, "0%", p90 };
        // With KDV_HARIC_PRICE null the unit price falls back to PRICE. Gross is then 2 x 60 = 120
        // and the net 100, a discount of 16.67%, and the expected "16%" shows that the fraction is
        // cut off, not rounded.
        QTest::newRow("price with VAT when none without")
            << 2 << QVariantMap { { "KDV_HARIC_PRICE", QVariant() }, { "PRICE", 60.0 }, { "LINENET", 100.0 } } << 1
            << QStringList { m(2), m(0), m(2), Ortak::formatMoney(60.0), "16%", Ortak::formatMoney(100.0) };
        // UNIT_NAME stands in when BIRIM_ADI is null, and the unit has to appear in all three
        // quantity cells.
        QTest::newRow("unit from UNIT_NAME")
            << 3 << QVariantMap { { "BIRIM_ADI", QVariant() }, { "UNIT_NAME", "KOLİ" } } << 1
            << QStringList { Ortak::formatMoney(2.0) + L("  KOLİ"), Ortak::formatMoney(0.0) + L("  KOLİ"),
                   Ortak::formatMoney(2.0) + L("  KOLİ"), p50, "10%", p90 };
        // Without the right, price and amount are shown as a formatted zero, but quantities and
        // the discount rate stay as they were.
        QTest::newRow("no price right: no price, no amount")
            << 2 << QVariantMap {} << 0 << QStringList { m(2), m(0), m(2), p0, "10%", p0 };
    }
    void hucreler()
    {
        QFETCH(int, tur);
        QFETCH(QVariantMap, ek);
        QFETCH(int, fiyat);
        QFETCH(QStringList, beklenen);
        // Replaces the right set by init() before the state is built, so the state cannot pick up
        // the old value.
        fiyatYetkisi(fiyat);
        BelgeDetayOnlinePageState s(tur, baslik(), false, false);
        const auto h = s.hucreler(satir(ek));
        QCOMPARE((QStringList { h.miktar, h.sevkedilen, h.kalan, h.birimFiyat, h.indirim, h.tutar }), beklenen);
        QCOMPARE(h.stokRef, 7);
    }

    void siparisSutunlari_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<bool>("sevk");
        QTest::newRow("order") << 1 << true;
        QTest::newRow("invoice") << 2 << false;
        QTest::newRow("dispatch note") << 3 << false;
    }
    void siparisSutunlari()
    {
        QFETCH(int, tur);
        QFETCH(bool, sevk);
        // The columns and the update button are checked straight after construction, without
        // waiting for lines, so they must depend on the document kind and not on the loaded data.
        auto p = sayfa(tur, baslik(), { satir({}) });
        const QStringList b = basliklar(p->tablo());
        QCOMPARE(b.contains(L("Sevkedilen Miktar")), sevk);
        QCOMPARE(b.contains(L("Kalan Miktar")), sevk);
        QCOMPARE(p->findChild<QToolButton *>(L("siparisGuncelleButonu")) != nullptr, tur == 1);
    }

    // Loading: discount lines never show; the local customer's tax and address data and the
    // invoice number join the header.
    void yukleme()
    {
        // Customer 42 is the CLIENTREF of the default header; the values written here are what the
        // page must find and merge into its own header.
        BelgeGirisOrtami::sql("update M_CLCARD set TAXNR = '123', CITY = 'Bursa' where LOGICALREF = 42");
        auto p = sayfa(3, baslik({ { "INVOICEREF", 5 }, { "INVNO", "FAT-9" } }),
            { satir({}), satir({ { "LINETYPE", 2 }, { "CODE", "IND" } }), satir({ { "CODE", "C2" } }) });
        // Three lines are answered and the LINETYPE 2 one is dropped, leaving two rows. The wait
        // also covers the header merge that the following checks read.
        QTRY_COMPARE(p->tablo()->rowCount(), 2);
        const QVariantMap &b = p->state().satir();
        QCOMPARE(b.value("TAXNR").toString(), L("123"));
        QCOMPARE(b.value("CITY").toString(), L("Bursa"));
        QCOMPARE(b.value("FICHENO").toString(), L("FAT-9"));
        QCOMPARE(p->findChild<QLabel *>(L("belgeAltBasligi"))->text(), L("17.05.2024  |  FAT-9"));
        QCOMPARE(p->findChild<QLabel *>(L("belgeBasligi"))->text(), L("Kuzey Ltd"));
        // Row 1 is C2, so the remaining lines close up in their original order once the discount
        // line between them is gone.
        QVERIFY(p->tablo()->item(1, 0)->text().startsWith(L("C2")));
        QVERIFY(p->findChild<QWidget *>(L("toplamPaneli"))->isVisibleTo(p.get()));
    }

    void faturaNumarasi_data()
    {
        QTest::addColumn<QVariant>("fatura");
        QTest::addColumn<QString>("numara");
        // INVNO is present in all three cases; only the invoice key decides. A key of 5 swaps the
        // slip number for FAT-9, while 0 or a missing key keeps IRS-1.
        QTest::newRow("invoiced") << QVariant(5) << L("FAT-9");
        QTest::newRow("not invoiced") << QVariant(0) << L("IRS-1");
        QTest::newRow("no invoice key") << QVariant() << L("IRS-1");
    }
    void faturaNumarasi()
    {
        QFETCH(QVariant, fatura);
        QFETCH(QString, numara);
        QVariantMap b = baslik({ { "INVNO", "FAT-9" } });
        // An invalid QVariant in the data row means the key is left out altogether, which is a
        // different input from a key holding 0.
        if (fatura.isValid())
            b.insert("INVOICEREF", fatura);
        BelgeDetayOnlinePageState s(3, b, false, false);
        s.faturaBilgileriGetir();
        QCOMPARE(s.satir().value("FICHENO").toString(), numara);
    }

    void satirlarGelmedi()
    {
        // Any header change would show here, since this header has an invoice key and number that
        // a successful load would apply. After a failed reply the header has to stay as it was
        // passed in, with no customer data merged.
        m_o->servis->sonucVer(L("/api/Belge/LogoStokFisHareketleri"), 99, QVariant("hata"));
        BelgeDetayOnlinePage p(2, baslik({ { "INVOICEREF", 5 }, { "INVNO", "FAT-9" } }), false, false);
        QTRY_VERIFY(!m_o->servis->isteklerYolu(L("/api/Belge/LogoStokFisHareketleri")).isEmpty());
        // Seeing the request only proves that it was sent. The pause lets the reply be handled, as
        // otherwise the checks for "nothing changed" could pass too early.
        QTest::qWait(50);
        QCOMPARE(p.tablo()->rowCount(), 0);
        QCOMPARE(p.state().satir().value("FICHENO").toString(), L("IRS-1"));
        QVERIFY(!p.state().satir().contains("TAXNR"));
    }

    void fiyatYetkisiYok()
    {
        fiyatYetkisi(0);
        auto p = sayfa(2, baslik(), { satir({}) });
        // Waiting for the row first proves that loading finished, so the missing totals come from
        // the right and not from an unfinished load.
        QTRY_COMPARE(p->tablo()->rowCount(), 1);
        QVERIFY(p->state().toplamSatirlari().isEmpty());
        // isVisibleTo() tells whether the panel would show if the page were shown, so the test
        // needs no window on screen.
        QVERIFY(!p->findChild<QWidget *>(L("toplamPaneli"))->isVisibleTo(p.get()));
    }

    void toplamlar()
    {
        BelgeDetayOnlinePageState s(2, baslik(), false, false);
        const auto t = s.toplamSatirlari();
        QCOMPARE(t.size(), 5);
        QCOMPARE(t.at(2).first, Static::getLangData("ara_toplam"));
        // Subtotal is gross less discounts, 200 - 20 = 180, and the last row is the net total of
        // 216 taken from the header.
        QCOMPARE(t.at(2).second, Ortak::formatMoney(180.0));
        QCOMPARE(t.at(4).second, Ortak::formatMoney(216.0));
        QCOMPARE(s.aciklamaSatirlari().first(), L("Açıklama 1 : Kapıya"));
        // The third explanation has no value in the header, yet its row is still listed with an
        // empty text after the colon.
        QCOMPARE(s.aciklamaSatirlari().last(), L("Açıklama 3 : "));
    }

    // A transfer shows only its incoming lines, its two warehouses, and "Onayla" only in
    // approval mode; a TRCODE 25 slip opened under another kind is cut the same way.
    void transfer_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<bool>("onay");
        QTest::newRow("transfer, approval") << 4 << true;
        QTest::newRow("transfer, view") << 4 << false;
        // Kind 0 with TRCODE 25 proves that the line filter looks at the slip's code as well as at
        // the kind the page was opened with.
        QTest::newRow("TRCODE 25 as a material slip") << 0 << false;
    }
    void transfer()
    {
        QFETCH(int, tur);
        QFETCH(bool, onay);
        // Warehouses 1 and 2 exist, while the header below points to 9 as destination. This covers
        // a known and an unknown warehouse in one page.
        BaseRepository(L("M_WAREHOUSE"))
            .bulkInsert(
                { QVariantMap { { "NR", 1 }, { "NAME", "Merkez" } }, QVariantMap { { "NR", 2 }, { "NAME", "Şube" } } });
        auto p = sayfa(tur, baslik({ { "TRCODE", 25 }, { "SOURCEINDEX", 1 }, { "DESTINDEX", 9 } }),
            { satir({ { "IOCODE", 3 } }), satir({ { "IOCODE", 2 }, { "CODE", "OUT" } }) }, onay);
        // The IOCODE 3 line stays and the IOCODE 2 line is dropped, so one row of the two remains.
        QTRY_COMPARE(p->tablo()->rowCount(), 1);
        QVERIFY(!p->tablo()->item(0, 0)->text().startsWith(L("OUT")));
        QCOMPARE(p->findChild<QToolButton *>(L("onaylaButonu")) != nullptr, onay);
        // The title, the warehouse label and the missing totals are checked for kind 4 only; the
        // kind 0 case ends after the filter and button checks.
        if (tur != 4)
            return;
        QCOMPARE(p->findChild<QLabel *>(L("belgeBasligi"))->text(), L("Fiş No"));
        const QString depolar = p->findChild<QLabel *>(L("depolar"))->text();
        QVERIFY2(depolar.contains(L("Merkez")), qPrintable(depolar));
        // An unknown warehouse number gives an empty name, not an error or the bare number.
        QCOMPARE(p->state().depoAdiGetir(9), QString());
        QVERIFY(p->state().toplamSatirlari().isEmpty());
    }

    void transferOnayi_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<bool>("kapandi");
        QTest::newRow("approved") << 1 << true;
        QTest::newRow("refused") << 0 << false;
    }
    void transferOnayi()
    {
        QFETCH(int, kod);
        QFETCH(bool, kapandi);
        m_o->servis->sonucVer(L("/api/Belge/DepoTransferFisiOnayla"), kod, QVariant());
        BelgeDetayOnlinePageState s(4, baslik({ { "LOGICALREF", 70 } }), true, false);
        QSignalSpy kapat(&s, &BelgeDetayOnlinePageState::kapat);
        // Runs the approval coroutine to its end, so the signal count and the snack bar can be
        // checked directly afterwards.
        QCoro::waitFor(s.depoTransferiOnayla());
        QCOMPARE(kapat.size(), kapandi ? 1 : 0);
        QCOMPARE(m_o->servis->isteklerYolu(L("/api/Belge/DepoTransferFisiOnayla")).first().form.value("stficheRef"),
            L("70"));
        KwSnackBar *bar = KwSnackBar::gorunen();
        // Exactly one outcome is expected: code 1 closes the page without a message, any failure
        // keeps it open and shows the error bar.
        QCOMPARE(bar != nullptr, !kapandi);
        if (bar)
            QVERIFY(KwTest::metinler(bar).contains(L("Bir hata oluştu")));
    }

    void teslim_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<int>("istek");
        QTest::addColumn<bool>("kapandi");
        QTest::newRow("delivered") << L("Ahmet Bey") << 1 << 1 << true;
        QTest::newRow("refused") << L("Ahmet Bey") << 0 << 1 << false;
        // The service would accept these two cases, as its code is 1, so only the check on the
        // typed name can stop them. A name of blanks counts as empty, and no request may go out.
        QTest::newRow("empty") << QString() << 1 << 0 << false;
        QTest::newRow("blanks") << L("   ") << 1 << 0 << false;
    }
    void teslim()
    {
        QFETCH(QString, yazilan);
        QFETCH(int, sonuc);
        QFETCH(int, istek);
        QFETCH(bool, kapandi);
        const QString yol = L("/api/Belge/IrsaliyeTeslimEt");
        m_o->servis->sonucVer(yol, sonuc, QVariant());
        KwBetik betik;
        betik.metin(yazilan);
        // Answers are queued in the order the dialogs appear: first the name, then, where the page
        // stays open, the closing of the warning. An answer too many would be caught by the check
        // that none is left waiting.
        if (!kapandi)
            betik.onay(true);
        BelgeDetayOnlinePageState s(3, baslik(), false, true);
        QSignalSpy kapat(&s, &BelgeDetayOnlinePageState::kapat);
        QCoro::waitFor(s.teslimEt(nullptr));
        QCOMPARE(betik.bekleyen(), 0);
        QCOMPARE(kapat.size(), kapandi ? 1 : 0);
        const auto istekler = m_o->servis->isteklerYolu(yol);
        QCOMPARE(istekler.size(), istek);
        // Compares the whole form, so an extra field fails the test just as a missing one does.
        if (istek)
            QCOMPARE(istekler.first().form,
                (QMap<QString, QString> { { "logicalref", "61" }, { "teslimEdilen", yazilan } }));
        QCOMPARE(betik.sorulanlar.first(), L("metinSor: Teslim edilen"));
        if (!kapandi)
            QCOMPARE(betik.sorulanlar.last(), L("showAlert: Uyarı"));
    }

    void teslimButonu()
    {
        auto p = sayfa(3, baslik(), {}, false, true);
        QVERIFY(p->findChild<QPushButton *>(L("teslimEtButonu")));
        auto q = sayfa(3, baslik(), {}, false, false);
        QVERIFY(!q->findChild<QPushButton *>(L("teslimEtButonu")));
    }

    // Printing sends the shown lines with their discount entries as DISCOUNT1…, never a
    // discount line, and the customer's title as CLCARD_DEFINITION.
    void yazdir()
    {
        // The header brings an old CLCARD_DEFINITION and the first line a DISCOUNT3 of 99. Both
        // must be overwritten, by the customer title and by the third rate, 2.
        auto p = sayfa(3, baslik({ { "INVOICEREF", 5 }, { "INVNO", "FAT-9" }, { "CLCARD_DEFINITION", "eski" } }),
            { satir({ { "INDIRIM_SATIRLARI_JSON", indirimJson({ 10, 5, 2 }) }, { "DISCOUNT3", 99.0 } }),
                satir({ { "LINETYPE", 2 } }), satir({ { "IS_DEFINITION", QVariant() }, { "LINEEXP", "Not" } }) });
        QTRY_COMPARE(p->tablo()->rowCount(), 2);
        QList<std::pair<qint64, YazdirSecenekleri>> baskilar;
        // Replacing the printer hook captures the job instead of printing it. The print button is
        // clicked only after the rows have arrived, since the job is built from the shown lines.
        p->state().yazici = [&baskilar](qint64 id, YazdirSecenekleri y) { baskilar.append({ id, y }); };
        p->findChild<QToolButton *>(L("yazdirButonu"))->click();
        QCOMPARE(baskilar.size(), 1);
        // The document has no local record, so -1 is passed as id and the content travels in the
        // options instead.
        QCOMPARE(baskilar.first().first, -1);
        const YazdirSecenekleri &y = baskilar.first().second;
        QCOMPARE(y.belgeTur, 1);
        QCOMPARE(y.islemTuru, 3);
        QCOMPARE(y.fis->value("CLCARD_DEFINITION").toString(), L("Kuzey Ltd"));
        QCOMPARE(y.fis->value("FICHENO").toString(), L("FAT-9"));
        QCOMPARE(y.fisDetaylari->size(), 2);
        const QVariantMap ilk = y.fisDetaylari->first();
        QCOMPARE(ilk.value("DISCOUNT1").toDouble(), 10.0);
        QCOMPARE(ilk.value("DISCOUNT2").toDouble(), 5.0);
        QCOMPARE(ilk.value("DISCOUNT3").toDouble(), 2.0);
        QCOMPARE(ilk.value("STOCK_NAME").toString(), L("Çay"));
        QCOMPARE(ilk.value("STOCK_CODE").toString(), L("C1"));
        const QVariantMap ikinci = y.fisDetaylari->last();
        QCOMPARE(ikinci.value("DISCOUNT1").toDouble(), 0.0);
        // With IS_DEFINITION null the name falls back to LINEEXP. This line also has no discount
        // entries, so its DISCOUNT1 reads as 0.
        QCOMPARE(ikinci.value("STOCK_NAME").toString(), L("Not"));
    }

    void stokDepoDurumu()
    {
        QVariantMap acilan;
        QString sinif;
        // Replaces the page opener, so the test sees which page would open and with which
        // arguments, without creating it.
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            sinif = s;
            acilan = a;
            co_return QVariant();
        };
        auto p = sayfa(2, baslik(), { satir({ { "STOCKREF", QVariant() } }) });
        QTRY_COMPARE(p->tablo()->rowCount(), 1);
        // The stock button sits in the last column, whatever the number of columns for this kind.
        auto *b = qobject_cast<QPushButton *>(p->tablo()->cellWidget(0, p->tablo()->columnCount() - 1));
        QVERIFY(b);
        b->click();
        QTRY_COMPARE(sinif, L("StokDepoDurumPage"));
        // A line without a stock key opens the page with LOGICALREF -1, so the missing key is
        // passed on as an explicit "no item" value and not as 0.
        QCOMPARE(acilan.value("urun").toMap().value("LOGICALREF").toLongLong(), -1);
    }

    void kayit()
    {
        // Builds the page by its registered name from a plain argument map, so the key names used
        // here are the ones callers must pass. The returned widget has no owner, hence the delete
        // at the end.
        QWidget *w = SayfaKayitlari::yap(L("BelgeDetayOnlinePage"),
            { { "belgeTuru", 4 }, { "satir", baslik() }, { "onayModu", true }, { "teslimModu", false } });
        auto *p = qobject_cast<BelgeDetayOnlinePage *>(w);
        QVERIFY(p);
        QCOMPARE(p->state().tur(), 4);
        QVERIFY(p->state().onayModu());
        QVERIFY(!p->state().teslimModu());
        QCOMPARE(p->state().satir().value("FICHENO").toString(), L("IRS-1"));
        QVERIFY(p->findChild<QToolButton *>(L("geriButonu")));
        delete w;
    }
};

#include "tst_BelgeDetayOnlineTest.moc"
KAV_TEST(BelgeDetayOnlineTest)
