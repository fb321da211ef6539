/*
 * Covers the product catalogue: filling the HTML template, escaping item data, fetching pictures,
 * handing the page to the print hook and saving a PDF the service returns. The static functions
 * are tested directly with small inputs, and urunKataloguOlustur is run as a whole against a fake
 * service. Two replaceable globals are swapped in init and restored in cleanup: the print hook,
 * which collects pages in m_basilan, and the loading indicator, which counts how often it opens
 * and closes.
 */
#include "BllStokKarti.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"
#include "YuklemeGostergesi.h"

#include <QFile>
#include <QTest>
#include <memory>

namespace {

// The object is handed over to YuklemeGostergesi, so the counts are static to let tests read them
// without a pointer. They survive from test to test, and init sets them back to zero.
struct SayanYukleme : YuklemeGostergesi
{
    static inline int acilan = 0;
    static inline int kapanan = 0;
    void showLoading(const QString &) override { ++acilan; }
    void kapat() override { ++kapanan; }
};

// The *-* marks split a template into the page frame, the row repeated for each item and a
// remainder. The rows replace #kalemler#, and "kalan" does not appear in the finished page.
const QString sablon = QStringLiteral("<table>#kalemler#</table>*-*<tr><td>#UrunKodu#</td><td>#UrunAdi#</td>"
                                      "<td>#Fiyat#</td><td>#Miktar#</td><td>#Resim#|#UrunResimBase64#</td></tr>*-*kalan");

QVariantMap girdi(qint64 ref, const QString &kod, const QString &ad, const QVariantMap &birim)
{
    return { { QStringLiteral("LOGICALREF"), ref }, { QStringLiteral("CODE"), kod }, { QStringLiteral("NAME"), ad },
        { QStringLiteral("DETAYLAR"), QVariantList { birim } } };
}

} // namespace

class UrunKataloguTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    QStringList m_basilan;

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        SayanYukleme::acilan = SayanYukleme::kapanan = 0;
        YuklemeGostergesi::ayarla(std::make_unique<SayanYukleme>());
        m_basilan.clear();
        // The html parameter is taken by value, so it lives in the coroutine's own frame. The
        // lambda captures this test object, and cleanup clears the hook so that it is not called
        // later.
        BllStokKarti::pdfYazdir() = [this](QString html) -> QCoro::Task<void> {
            m_basilan << html;
            co_return;
        };
    }

    void cleanup()
    {
        BllStokKarti::pdfYazdir() = nullptr;
        YuklemeGostergesi::ayarla(nullptr);
        Static::ayarlarJsonSistem().remove(QStringLiteral("KATALOG_TASARIM"));
        Static::ayarlarJsonSistem().remove(QStringLiteral("URUN_KATALOG_UST_BILGI"));
        m_servis.reset();
        m_ortam.reset();
    }

    // The PDF the service makes is kept in the documents folder, not thrown away; a failed
    // or unreadable answer saves nothing.
    void pdfBelgelereKaydedilir_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("yuk");
        QTest::addColumn<bool>("kaydedilir");
        // The service answers with base64 text, and the file must hold the decoded bytes. The
        // other rows fail in different places: the call itself, the decoding and the payload's
        // type.
        QTest::newRow("pdf") << 1 << QVariant(QString::fromLatin1(QByteArray("%PDF-1.4 katalog").toBase64())) << true;
        QTest::newRow("failed call") << 99 << QVariant() << false;
        QTest::newRow("not base64") << 1 << QVariant(QStringLiteral("***")) << false;
        QTest::newRow("not a text") << 1 << QVariant(QVariantMap()) << false;
    }

    void pdfBelgelereKaydedilir()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, yuk);
        QFETCH(bool, kaydedilir);
        m_servis->sonucVer(QStringLiteral("/api/Belge/PdfOlustur"), kod, yuk);
        const std::optional<QString> yol = bekle(BllStokKarti::katalogPdfKaydet(QStringLiteral("<p>x</p>")));
        // Checked before the early return below, so the failing rows also prove that the page was
        // really sent.
        QCOMPARE(m_servis->isteklerYolu(QStringLiteral("/api/Belge/PdfOlustur")).first().form.value(QStringLiteral("html")),
            QStringLiteral("<p>x</p>"));
        QCOMPARE(bool(yol), kaydedilir);
        if (!yol)
            return;
        QVERIFY(yol->startsWith(DosyaKonumlari::aktif().belgelerKlasoru()));
        QFile f(*yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("%PDF-1.4 katalog"));
    }

    // Data from the items never becomes markup; the company's own template and header do.
    void verilerKacirilir()
    {
        const QVariantMap birim { { QStringLiteral("NAME3"), QStringLiteral("12,50 <b>") },
            { QStringLiteral("KALAN"), 3 }, { QStringLiteral("UNITLINE_NAME"), QStringLiteral("\"KG\"") } };
        // The last argument pairs a picture address with its base64 data, which fill #Resim# and
        // #UrunResimBase64#. The header and the template go in raw, so their tags must survive
        // while those in the item's name and price turn into entities.
        const auto html = BllStokKarti::katalogHtml(sablon, QStringLiteral("<h1>Ust</h1>"),
            { girdi(7, QStringLiteral("A&B"), QStringLiteral("<script>x</script> 'Tırnak'"), birim) },
            { { QStringLiteral("http://h/s?a=1&b=\"2\""), QStringLiteral("QUJD") } });
        QVERIFY(html);
        QVERIFY2(html->startsWith(QStringLiteral("<h1>Ust</h1><table><tr><td>A&amp;B</td>")), qPrintable(*html));
        QVERIFY(html->contains(QStringLiteral("<td>&lt;script&gt;x&lt;/script&gt; &#39;Tırnak&#39;</td>")));
        QVERIFY(html->contains(QStringLiteral("<td>12,50 &lt;b&gt;</td>")));
        QVERIFY(html->contains(QStringLiteral("&quot;KG&quot;</td>")));
        QVERIFY(html->contains(QStringLiteral("<td>http://h/s?a=1&amp;b=&quot;2&quot;|QUJD</td>")));
        QVERIFY(!html->contains(QStringLiteral("<script>")));
        QVERIFY(html->endsWith(QStringLiteral("</tr></table>")));
    }

    void eksikDegerler()
    {
        const auto html = BllStokKarti::katalogHtml(sablon, QString(),
            { { { QStringLiteral("LOGICALREF"), 1 }, { QStringLiteral("DETAYLAR"), QVariantList() } } }, {});
        QVERIFY(html);
        // With no unit row the price becomes "0.00" with a point and the amount "0,00" with a
        // comma. The space after the amount separates it from the unit name, which is empty here.
        QVERIFY2(html->contains(QStringLiteral("<td></td><td></td><td>0.00</td><td>0,00 </td>")), qPrintable(*html));
    }

    void bosKatalog()
    {
        const auto html = BllStokKarti::katalogHtml(sablon, QStringLiteral("U"), {}, {});
        QCOMPARE(*html, QStringLiteral("U<table></table>"));
    }

    void satirParcasiOlmayanSablon()
    {
        // One separator gives a frame and a row but no third part, and that is refused with an
        // empty optional even when there are no items to print.
        QVERIFY(!BllStokKarti::katalogHtml(QStringLiteral("<p>#kalemler#</p>*-*<tr/>"), QString(), {}, {}));
        Static::ayarlarJsonSistem().insert(QStringLiteral("KATALOG_TASARIM"), QStringLiteral("<p>#kalemler#</p>"));
        bekle(BllStokKarti().urunKataloguOlustur({}));
        QVERIFY(m_basilan.isEmpty());
        // Giving up on the template must still close the indicator once for the one time it was
        // opened, or the loading screen would stay.
        QCOMPARE(SayanYukleme::acilan, 1);
        QCOMPARE(SayanYukleme::kapanan, 1);
    }

    // The picture comes from the stored service's address; an unknown picture leaves its
    // place empty and the catalogue is printed all the same.
    void resimliBaski()
    {
        Static::ayarlarJsonSistem().insert(QStringLiteral("KATALOG_TASARIM"), sablon);
        // Only item 5 gets a picture. Its three bytes "JPG" are "SlBH" in base64, the text
        // expected after the bar. Item 6 keeps its address in the page, with nothing after the
        // bar.
        m_servis->isleyici(QStringLiteral("/assets/images/stok/5/v.jpg"), [](const FakeService::Istek &) {
            FakeService::Cevap c;
            c.body = "JPG";
            c.contentType = "image/jpeg";
            return c;
        });
        bekle(BllStokKarti().urunKataloguOlustur({ girdi(5, QStringLiteral("K5"), QStringLiteral("Bes"), {}),
            girdi(6, QStringLiteral("K6"), QStringLiteral("Alti"), {}) }));
        QCOMPARE(m_basilan.size(), 1);
        QVERIFY(m_basilan.first().contains(m_servis->adres() + QStringLiteral("/assets/images/stok/5/v.jpg|SlBH</td>")));
        QVERIFY(m_basilan.first().contains(m_servis->adres() + QStringLiteral("/assets/images/stok/6/v.jpg|</td>")));
        QCOMPARE(SayanYukleme::kapanan, 1);
    }

    void sablonAyarBossaVarliktan()
    {
        // KATALOG_TASARIM is not set in this test, so the template comes from the fallback. Two
        // separators are the least that yield the three parts katalogHtml asks for.
        const QString s = BllStokKarti::katalogSablonu();
        QVERIFY(s.contains(QStringLiteral("#kalemler#")));
        QVERIFY(s.count(QStringLiteral("*-*")) >= 2);
        bekle(BllStokKarti().urunKataloguOlustur({ girdi(5, QStringLiteral("K5"), QStringLiteral("Bes"), {}) }));
        QCOMPARE(m_basilan.size(), 1);
        QVERIFY(m_basilan.first().contains(QStringLiteral("<td>K5</td>")));
    }
};

KAV_TEST(UrunKataloguTest)
#include "tst_UrunKataloguTest.moc"
