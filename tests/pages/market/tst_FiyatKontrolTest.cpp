/*
 * Tests the price check screen: finding a product, showing it, and sending its edited price list
 * back in bulk. The state object is driven directly for searches and results, and through the
 * page's widgets where typing, button presses or rights matter. A search answer with one row
 * becomes the shown product, while several rows open the picker, which is replaced here by a
 * recorder that returns m_secilen. Edits go into the state's price list first, and fiyatGuncelle()
 * then posts that whole list, which gonderilenFiyatlar() reads back from the fake service.
 */
#include "../belge_islemleri/BelgeGirisOrtami.h"
#include "FiyatKontrolPage.h"
#include "FiyatKontrolPageState.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSayiAlani.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "Yetki.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

const QString aramaYolu = QStringLiteral("/api/Malzeme/OnlineStokAra");
const QString guncelleYolu = QStringLiteral("/api/Malzeme/TopluFiyatGuncelle");

// One price list entry. The fields beside PRICE are there to be carried through an update
// unchanged; LOGICALREF 77 is the one checked on arrival.
QVariantMap girdi(double fiyat, int aktif, int tur)
{
    return { { "ACTIVE", aktif }, { "PRICE", fiyat }, { "CYPHCODE", "YK" }, { "PTYPE", tur },
        { "BEGDATE", "2026-01-02T00:00:00" }, { "ENDDATE", "2026-12-31T00:00:00" }, { "LOGICALREF", 77 } };
}

// A row as the search service returns it, with the product nested under STOK_KARTI and the prices
// beside it. The state lifts the product's fields to the top level, which is why the tests read
// NAME straight from s.urun.
QVariantMap onlineSatir(qint64 ref, const QString &ad, const QVariantList &fiyatlar = {})
{
    return { { "STOK_KARTI",
                 QVariantMap { { "LOGICALREF", ref }, { "NAME", ad }, { "CODE", QStringLiteral("K%1").arg(ref) },
                     { "VARIANTREF", 0 }, { "UNITLINE_NAME", "ADET" }, { "VAT", 20 } } },
        { "FIYAT_OBJ", QVariantMap { { "PRICE", 12 } } },
        { "STOK_FIYAT_JSON", QVariantMap { { "FIYAT_LISTESI", fiyatlar } } } };
}

// The flattened form that the state keeps, for tests that hand a product to detayEkle() without a
// search.
QVariantMap urun(const QVariantList &fiyatlar)
{
    return { { "LOGICALREF", 7 }, { "NAME", "Çay" }, { "FIYAT_OBJ", QVariantMap { { "PRICE", 12 } } },
        { "STOK_FIYAT_JSON", QVariantMap { { "FIYAT_LISTESI", fiyatlar } } } };
}

} // namespace

// The price check: the search, the shown product and the bulk price update.
class FiyatKontrolTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;
    std::unique_ptr<KwBetik> m_betik;
    // Class name and arguments of each page asked for, in order.
    QList<QPair<QString, QVariantMap>> m_acilan;
    // What the replaced picker returns; an invalid value unless a case sets it.
    QVariant m_secilen;

    // The form field holds the list as JSON text, so it is parsed back here. Reads the last update
    // request, so at least one must have been made.
    QVariantList gonderilenFiyatlar() const
    {
        return KavJson::parse(m_o->servis->isteklerYolu(guncelleYolu).last().form.value("fiyatlar").toUtf8()).toList();
    }

private Q_SLOTS:
    // Loaded once for all cases, since the expected success text is looked up with getLangData().
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_betik = std::make_unique<KwBetik>();
        m_acilan.clear();
        m_secilen = QVariant();
        // A shared setting that outlives the case, so cleanup() takes it out again. The value 1
        // allows updating; yetki() overwrites it before it builds its page.
        Yetki::ekleGuncelleYetkiAyarlari().insert("MalzemeGuncelle", 1);
        // Answers at once without building a page, so a search that opens the picker runs to its
        // end unattended.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(sinif, a);
            co_return m_secilen;
        };
    }
    void cleanup()
    {
        // A bar left open would satisfy the success check of the next case even if that case
        // showed none.
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        Yetki::ekleGuncelleYetkiAyarlari().remove("MalzemeGuncelle");
        m_betik.reset();
        m_o.reset();
    }

    void birimKdv_data()
    {
        QTest::addColumn<QVariantMap>("urun");
        QTest::addColumn<QString>("metin");
        // With no unit the separator stays, leading spaces included.
        QTest::newRow("birimsiz") << QVariantMap { { "VAT", 20 } } << L("  /  %20");
        // A whole rate is written without decimals, a broken one with a point.
        QTest::newRow("birimli") << QVariantMap { { "UNITLINE_NAME", "KG" }, { "VAT", 1.5 } } << L("KG  /  %1.5");
    }

    void birimKdv()
    {
        QFETCH(QVariantMap, urun);
        QFETCH(QString, metin);
        QCOMPARE(FiyatKontrolPageState::birimKdv(urun), metin);
    }

    void tekSonuc()
    {
        // Exactly one row, so the product is taken directly and no page is opened.
        m_o->servis->sonucVer(aramaYolu, 1, QVariantList { onlineSatir(7, "Çay", { girdi(10, 0, 2) }) });
        FiyatKontrolPageState s;
        bekle(s.stokAra(L("çay")));
        QVERIFY(s.urun);
        QCOMPARE(s.urun->value("NAME").toString(), L("Çay"));
        QCOMPARE(s.urun->value("FIYAT_OBJ").toMap().value("PRICE").toDouble(), 12.0);
        QCOMPARE(s.fiyatListesi().size(), 1);
        QVERIFY(m_acilan.isEmpty());
        // nothing found leaves the product on the screen
        m_o->servis->sonucVer(aramaYolu, 1, QVariantList());
        // Here the service succeeds with an empty list, which must not clear what is shown.
        bekle(s.stokAra(L("yok")));
        QCOMPARE(s.urun->value("NAME").toString(), L("Çay"));
    }

    void cokSonucSecici()
    {
        m_o->servis->sonucVer(aramaYolu, 1, QVariantList { onlineSatir(7, "Çay"), onlineSatir(8, "Kahve") });
        // Deliberately has no FIYAT_OBJ, although the search row for Kahve has one with price 12.
        // The empty object checked at the end therefore shows that the product comes from the
        // picker's return value and not from the search row.
        m_secilen = QVariantMap { { "LOGICALREF", 8 }, { "NAME", "Kahve" } };
        FiyatKontrolPageState s;
        bekle(s.stokAra(L("a")));
        QCOMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first().first, L("StokListePage"));
        QCOMPARE(m_acilan.first().second.value("belgeTipi").toInt(), 2);
        QVERIFY(!m_acilan.first().second.value("cokluUrunSecimi").toBool());
        QCOMPARE(s.urun->value("NAME").toString(), L("Kahve"));
        // a product without a price object shows 0
        QCOMPARE(s.urun->value("FIYAT_OBJ"), QVariant(QVariantMap()));
    }

    // A scan answered late does not replace the product of the scan after it.
    void sonAramaKazanir()
    {
        m_o->servis->isleyici(aramaYolu, [](const FakeService::Istek &i) {
            // The text is trimmed before comparing, so spaces around the sent search text do not
            // matter.
            const bool eski = i.form.value("aranan").trimmed() == QLatin1String("eski");
            IslemSonucu r;
            r.Sonuc = 1;
            r.SonucJSON = QVariantList { onlineSatir(eski ? 1 : 2, eski ? "ESKI" : "YENI") };
            FakeService::Cevap c = FakeService::sonuc(r);
            // The first search is answered 400 ms late and the second at once, so the answers
            // arrive in the opposite order of the requests.
            c.gecikmeMs = eski ? 400 : 0;
            return c;
        });
        FiyatKontrolPageState s;
        // Neither task is awaited here: a QCoro task runs up to its first suspension when called,
        // so both requests are under way together.
        auto eski = s.stokAra(L("eski"));
        auto yeni = s.stokAra(L("yeni"));
        QCoro::waitFor(yeni);
        // The late answer must be in before the product is checked; otherwise the test would pass
        // without ever meeting it.
        QCoro::waitFor(eski);
        QCOMPARE(m_o->servis->isteklerYolu(aramaYolu).size(), 2);
        QCOMPARE(s.urun->value("NAME").toString(), L("YENI"));
    }

    // What is typed into an entry's price is what goes; the three ways of writing a number
    // read alike, and junk, an emptied field or a negative price keep the last good one.
    void fiyatYazma_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("fiyat");
        QTest::newRow("virgullu") << L("12,5") << 12.5;
        QTest::newRow("binlik nokta") << L("1.500,50") << 1500.5;
        QTest::newRow("binliksiz") << L("1500,5") << 1500.5;
        QTest::newRow("binlik virgul") << L("1,500.50") << 1500.5;
        // The expected 10 in this and the following rows is the price the entry started with.
        QTest::newRow("bos eskiyi korur") << QString() << 10.0;
        QTest::newRow("sayi degil") << L("on iki") << 10.0;
        QTest::newRow("sayidan sonra harf") << L("12a") << 10.0;
        QTest::newRow("eksi") << L("-5") << 10.0;
    }

    void fiyatYazma()
    {
        QFETCH(QString, metin);
        QFETCH(double, fiyat);
        FiyatKontrolPage p;
        // Two entries: the first is edited, the second shows that an untouched price goes out as
        // it was.
        p.state()->detayEkle(urun({ girdi(10, 0, 2), girdi(8, 1, 1) }));
        // The fields appear some time after the product is set, so they are polled for.
        QTRY_COMPARE(p.findChildren<KwSayiAlani *>(L("fiyatAlani")).size(), 2);
        QLineEdit *alan = p.findChildren<KwSayiAlani *>(L("fiyatAlani")).first()->satir();
        // Emptying the field first matters for the empty row, where the insert below adds nothing
        // and Return commits a blank field.
        alan->selectAll();
        QTest::keyClick(alan, Qt::Key_Delete);
        alan->insert(metin);
        QTest::keyClick(alan, Qt::Key_Return);
        // The state has the price already on Return, before the update button is pressed.
        QCOMPARE(p.state()->fiyatListesi().at(0).toMap().value("PRICE").toDouble(), fiyat);
        m_o->servis->sonucVer(guncelleYolu, 1);
        p.findChild<QPushButton *>(L("guncelleButonu"))->click();
        QTRY_COMPARE(m_o->servis->isteklerYolu(guncelleYolu).size(), 1);
        // the whole list goes, the other fields as they came
        const QVariantList giden = gonderilenFiyatlar();
        QCOMPARE(giden.size(), 2);
        QCOMPARE(giden.at(0).toMap().value("PRICE").toDouble(), fiyat);
        QCOMPARE(giden.at(0).toMap().value("LOGICALREF").toInt(), 77);
        QCOMPARE(giden.at(1).toMap().value("PRICE").toDouble(), 8.0);
    }

    // A second press while the update travels sends nothing; the button comes back on the
    // answer.
    void ikinciBasisTekKayit()
    {
        FiyatKontrolPage p;
        p.state()->detayEkle(urun({ girdi(10, 0, 2) }));
        QPushButton *buton = nullptr;
        // The assignment inside the condition keeps the pointer once the button has been created.
        QTRY_VERIFY((buton = p.findChild<QPushButton *>(L("guncelleButonu"))));
        // A refusal is used because its alert marks the moment when the answer has been handled.
        m_o->servis->sonucVer(guncelleYolu, 2);
        m_o->servis->yavasGecikmeMs = 300;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        // Queued before the clicks, so that the alert finds its reply waiting.
        m_betik->onay(false);
        buton->click();
        buton->click();
        QTRY_COMPARE(m_betik->sorulanlar, QStringList { "showAlert: Uyarı" });
        QTRY_VERIFY(buton->isEnabled());
        // Longer than the 300 ms delay, so a second request would have had time to show up in the
        // count.
        QTest::qWait(400);
        QCOMPARE(m_o->servis->isteklerYolu(guncelleYolu).size(), 1);
    }

    void guncellemeSonucu_data()
    {
        QTest::addColumn<int>("kod");
        QTest::newRow("kabul") << 1;
        QTest::newRow("ret") << 2;
    }

    void guncellemeSonucu()
    {
        QFETCH(int, kod);
        m_o->servis->sonucVer(guncelleYolu, kod);
        FiyatKontrolPageState s;
        s.detayEkle(urun({ girdi(10, 0, 2) }));
        // Changes entry 0 from 10 to 11 in the state, as the page does after typing.
        s.fiyatYazildi(0, 11);
        // Only a refusal asks something, so only then is a reply queued.
        if (kod != 1)
            m_betik->onay(false);
        bekle(s.fiyatGuncelle());
        QCOMPARE(m_o->servis->isteklerYolu(guncelleYolu).size(), 1);
        if (kod == 1) {
            QVERIFY(KwSnackBar::gorunen());
            QVERIFY(KwTest::metinler(KwSnackBar::gorunen()).contains(Static::getLangData(L("islem_basarili"))));
        } else {
            QCOMPARE(m_betik->sorulanlar, QStringList { "showAlert: Uyarı" });
        }
        // The typed price stays after a refusal too, so the user need not enter it again.
        QCOMPARE(s.fiyatListesi().at(0).toMap().value("PRICE").toDouble(), 11.0);
    }

    void bosListeGondermez()
    {
        FiyatKontrolPageState s;
        // Two ways of having nothing to send: no product at all, then a product whose list is
        // empty. Both end without a request or an alert.
        bekle(s.fiyatGuncelle());
        s.detayEkle(urun({}));
        bekle(s.fiyatGuncelle());
        QVERIFY(m_o->servis->isteklerYolu(guncelleYolu).isEmpty());
        QVERIFY(m_betik->sorulanlar.isEmpty());
    }

    void yetki_data()
    {
        QTest::addColumn<int>("hak");
        QTest::newRow("guncelleyebilir") << 1;
        QTest::newRow("guncelleyemez") << 2;
    }

    void yetki()
    {
        QFETCH(int, hak);
        Yetki::ekleGuncelleYetkiAyarlari().insert("MalzemeGuncelle", hak);
        FiyatKontrolPage p;
        QVERIFY(p.findChild<QPushButton *>(L("urunSecButonu")));
        p.state()->detayEkle(urun({ girdi(10, 0, 2) }));
        QTRY_VERIFY(p.findChild<KwSayiAlani *>(L("fiyatAlani")));
        // Without the right the prices can still be read but not edited, and the update button is
        // absent rather than disabled.
        QCOMPARE(p.findChild<KwSayiAlani *>(L("fiyatAlani"))->satir()->isReadOnly(), hak != 1);
        QCOMPARE(p.findChild<QPushButton *>(L("guncelleButonu")) != nullptr, hak == 1);
    }
};

KAV_TEST(FiyatKontrolTest)
#include "tst_FiyatKontrolTest.moc"
