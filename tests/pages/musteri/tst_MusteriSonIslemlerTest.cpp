/*
 * Checks the page with a customer's latest item movements: the request it sends, the order and
 * fields of its rows, quantity entry, price details and the result it gives back. Its constructor
 * sends the request and the rows arrive later, so most tests get their page from acilmis(), which
 * waits for them. Permissions, settings and the service's answer must be in place before that
 * call. Rows are addressed by their sorted position, not by the order in which the service sends
 * them.
 */
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"
#include "musteri_son_islemler/MusteriSonIslemlerPage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

const QString yol = QStringLiteral("/api/Musteri/MusteriBazliSonIslemler");

// Builds one row of the service's answer. Detail i costs 10 + i and is dated i days after 1
// January 2024, so a higher price also means a newer detail and tests can read the date order from
// the prices. VARIANTREF is left out when no variant is given, which keeps a missing variant
// distinct from 0.
QVariantMap satir(const char *ad, const QVariant &varyant = QVariant(), int detaySayisi = 2)
{
    QVariantList detaylar;
    for (int i = 0; i < detaySayisi; ++i)
        detaylar << QVariantMap { { "AMOUNT", 1 }, { "PRICE", 10.0 + i }, { "DOVIZ", "TL" }, { "DISCOUNT", 0 },
            { "DATE_", QString(QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate) + "T00:00:00") },
            { "SELECTED", false } };
    QVariantMap m { { "NAME", ad }, { "UNITLINE_NAME", "Adet" }, { "DETAILS", detaylar }, { "ITEMREF", 5 } };
    if (varyant.isValid())
        m.insert("VARIANTREF", varyant);
    return m;
}

// Replaces the stored permission record. init() grants the price right, so a test without it must
// write again before opening the page.
void yetkiYaz(bool fiyatlar)
{
    const QVariantMap kok { { "MALZEME_YETKI", QVariantMap { { "SON_SATIS_FIYATLARI", fiyatlar ? 1 : 0 } } } };
    KavLocalStorage().setLocalStorageString(
        QStringLiteral("yetki"), QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT", kok } })));
}

QStringList adlar(const QList<QVariantMap> &l)
{
    QStringList s;
    for (const QVariantMap &m : l)
        s << m.value("NAME").toString();
    return s;
}

} // namespace

class MusteriSonIslemlerTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // Waits until the first answer has filled the rows. If none come before the wait runs out, the
    // result is nullptr, so callers check it first. An answer without rows would look like a
    // timeout here.
    std::unique_ptr<MusteriSonIslemlerPage> acilmis()
    {
        auto s = std::make_unique<MusteriSonIslemlerPage>(42);
        if (!QTest::qWaitFor([&] { return !s->satirlar().isEmpty(); }))
            return nullptr;
        return s;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        // The three rows have no variant, variant 7 and variant 0, and they are sent out of order.
        // After sorting, Armut is row 0, elma row 1 and Çilek row 2.
        m_servis->sonucVer(yol, 1, QVariantList { satir("elma"), satir("Armut", 7), satir("Çilek", 0) });
        yetkiYaz(true);
    }

    void cleanup()
    {
        Static::ayarlarJsonSistem().remove("ALIS_SATIS_FIYAT_LIMIT");
        m_servis.reset();
        m_ortam.reset();
    }

    void acilistakiIstekVeSatirlar()
    {
        const QDateTime once = QDateTime::currentDateTime();
        auto sayfa = acilmis();
        QVERIFY(sayfa);
        const auto istekler = m_servis->isteklerYolu(yol);
        QCOMPARE(istekler.size(), 1);
        const auto &f = istekler.first().form;
        QCOMPARE(f.value("islem_turu"), QString("5"));
        QCOMPARE(f.value("aranan"), QString(""));
        QCOMPARE(f.value("cari_id"), QString("42"));
        QCOMPARE(f.value("satir_sayisi"), QString("100"));
        QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$")
                    .match(f.value("tarih1"))
                    .hasMatch());
        const QDateTime t1 = QDateTime::fromString(f.value("tarih1"), "yyyy-MM-dd HH:mm:ss.zzz");
        const QDateTime t2 = QDateTime::fromString(f.value("tarih2"), "yyyy-MM-dd HH:mm:ss.zzz");
        // 90 days of 86400 seconds make 7776000.
        QCOMPARE(t1.secsTo(t2), qint64(7776000));
        // The end of the period is the time of loading; two seconds are allowed between taking the
        // time and building the request.
        QVERIFY(qAbs(once.secsTo(t2)) <= 2);
        // code-unit order: capitals first, Turkish letters last
        QCOMPARE(adlar(sayfa->satirlar()), (QStringList { "Armut", "elma", "Çilek" }));
        // Only a variant other than 0 makes a row configurable: Armut has 7, elma has none and
        // Çilek has 0.
        QCOMPARE(sayfa->satirlar().at(0).value("CANCONFIGURE").toInt(), 1);
        QCOMPARE(sayfa->satirlar().at(1).value("CANCONFIGURE").toInt(), 0);
        QCOMPARE(sayfa->satirlar().at(2).value("CANCONFIGURE").toInt(), 0);
        for (const QVariantMap &s : sayfa->satirlar()) {
            QCOMPARE(s.value("TRACKTYPE").toInt(), 0);
            QCOMPARE(s.value("EKLENEN_MIKTAR").toDouble(), 0.0);
        }
    }

    // A row's quantity is typed in its field: junk and a minus are refused and the last
    // good quantity stays; it is shown in full, not cut to one decimal.
    void miktarYazimi_data()
    {
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<double>("miktar");
        QTest::newRow("comma") << "2,5" << 2.5;
        // 9 is the quantity typed before, so here and in the next two rows it means that the new
        // entry was not taken.
        QTest::newRow("emptied") << "" << 9.0;
        QTest::newRow("no number") << "abc" << 9.0;
        QTest::newRow("a minus") << "-" << 9.0;
    }

    void miktarYazimi()
    {
        QFETCH(QString, yazi);
        QFETCH(double, miktar);
        auto sayfa = acilmis();
        QVERIFY(sayfa);
        const QList<QWidget *> alanlar = sayfa->findChildren<QWidget *>("miktarAlani");
        QCOMPARE(alanlar.size(), 3);
        // Field 1 belongs to elma. Row 0 is checked at the end to show that the entry did not land
        // in another row.
        QLineEdit *e = alanlar.at(1)->findChild<QLineEdit *>();
        QVERIFY(e);
        e->selectAll();
        // No Return follows the 9, yet it is the quantity that refused input falls back to, so a
        // valid number counts as soon as it is typed.
        QTest::keyClicks(e, "9");
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, yazi);
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(sayfa->satirlar().at(1).value("EKLENEN_MIKTAR").toDouble(), miktar);
        QCOMPARE(sayfa->satirlar().at(0).value("EKLENEN_MIKTAR").toDouble(), 0.0);
    }

    void fiyatCipi_data()
    {
        QTest::addColumn<double>("onceki");
        QTest::addColumn<double>("sonra");
        QTest::newRow("quantity 0 becomes 1") << 0.0 << 1.0;
        QTest::newRow("quantity 3 stays") << 3.0 << 3.0;
    }

    void fiyatCipi()
    {
        QFETCH(double, onceki);
        QFETCH(double, sonra);
        auto sayfa = acilmis();
        QVERIFY(sayfa);
        sayfa->miktarYaz(0, onceki);
        sayfa->getDetaylar(0);
        // The details are shown newest first. The row has two, priced 10 and 11, so index 0 is the
        // one with 11.
        sayfa->detayTiklandi(0, 0);
        QCOMPARE(sayfa->satirlar().at(0).value("EKLENEN_MIKTAR").toDouble(), sonra);
        const QVariantMap secilen = sayfa->satirlar().at(0).value("DETAILS").toList().first().toMap();
        QVERIFY(secilen.value("SELECTED").toBool());
        QCOMPARE(secilen.value("PRICE").toDouble(), 11.0); // newest first
        // A second tap on the same price must not raise the quantity again.
        sayfa->detayTiklandi(0, 0);
        QCOMPARE(sayfa->satirlar().at(0).value("EKLENEN_MIKTAR").toDouble(), sonra);
        const QVariantList sonuc = MusteriSonIslemlerBack::sonuc(sayfa->satirlar());
        // Only the row with a quantity is handed back; the other two still have 0.
        QCOMPARE(sonuc.size(), 1);
        QCOMPARE(sonuc.first().toMap().value("CANCONFIGURE").toInt(), 1);
    }

    // Without the price right no details are offered, and a tap that arrives anyway changes
    // nothing: the quantity stays 0 and no detail gets selected.
    void yetkisizFiyatGormez()
    {
        yetkiYaz(false);
        auto sayfa = acilmis();
        QVERIFY(sayfa);
        QVERIFY(sayfa->getDetaylar(0).isEmpty());
        sayfa->detayTiklandi(0, 0);
        QCOMPARE(sayfa->satirlar().at(0).value("EKLENEN_MIKTAR").toDouble(), 0.0);
        for (const QVariant &d : sayfa->satirlar().at(0).value("DETAILS").toList())
            QVERIFY(!d.toMap().value("SELECTED").toBool());
    }

    void enYeniYirmiDetay()
    {
        m_servis->sonucVer(yol, 1, QVariantList { satir("Uzun", QVariant(), 25) });
        // Has to be set before the page opens. The 25 details cost 10 to 34; the newest 20 run
        // from 34 down to 34 - 19 = 15.
        Static::ayarlarJsonSistem().insert("ALIS_SATIS_FIYAT_LIMIT", 20);
        auto sayfa = acilmis();
        QVERIFY(sayfa);
        const QVariantList d = sayfa->getDetaylar(0);
        QCOMPARE(d.size(), 20);
        QCOMPARE(d.first().toMap().value("PRICE").toDouble(), 34.0);
        QCOMPARE(d.last().toMap().value("PRICE").toDouble(), 15.0);
    }

    // The rows are loaded but have no quantity, so the result is an empty list and not three rows
    // with 0.
    void tikBosListeDondurur()
    {
        auto sayfa = acilmis();
        QVERIFY(sayfa);
        QCOMPARE(MusteriSonIslemlerBack::sonuc(sayfa->satirlar()), QVariantList {});
    }

    // Tapping the tabs quickly: the answer of the older load, slower to come, is not shown
    // under the tab chosen last.
    void sonYuklemeninCevabiGosterilir()
    {
        m_servis->isleyici(yol, [](const FakeService::Istek &i) {
            IslemSonucu s;
            s.Sonuc = 1;
            const bool hareket = i.form.value("islem_turu") == QLatin1String("5");
            s.SonucJSON = QVariantList { satir(hareket ? "Hareket" : "Sipariş") };
            FakeService::Cevap c = FakeService::json(s.toJsonText());
            // The first load, type 5, is answered after 400 ms and the other one at once, so the
            // older answer arrives last.
            c.gecikmeMs = hareket ? 400 : 0;
            return c;
        });
        MusteriSonIslemlerPage sayfa(42);
        // Called right after the constructor, while the first load is still unanswered.
        sayfa.fisTuruDegistir(7);
        QTRY_COMPARE(adlar(sayfa.satirlar()), QStringList { "Sipariş" });
        QTRY_COMPARE(m_servis->isteklerYolu(yol).size(), 2);
        // Longer than the 400 ms delay, so the late answer has come in before the rows are checked
        // again.
        QTest::qWait(700);
        QCOMPARE(adlar(sayfa.satirlar()), QStringList { "Sipariş" });
        QCOMPARE(sayfa.fisTuru(), 7);
    }

    void basarisizYuklemeSatirlariKorur()
    {
        auto sayfa = acilmis();
        QVERIFY(sayfa);
        // Replaces the good answer from init() once the page has its rows. The request for "x"
        // does go out, but its failure must leave the three rows in place.
        m_servis->sonucVer(yol, 99);
        bekle(sayfa->sonIslemleriGetir("x"));
        QCOMPARE(sayfa->satirlar().size(), 3);
        QCOMPARE(m_servis->isteklerYolu(yol).last().form.value("aranan"), QString("x"));
    }
};

KAV_TEST(MusteriSonIslemlerTest)
#include "tst_MusteriSonIslemlerTest.moc"
