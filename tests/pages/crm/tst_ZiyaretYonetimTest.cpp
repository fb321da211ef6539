/*
 * Checks how a visit is entered, edited and saved, mostly on the state object without its page
 * and, where clicks, typing or closing matter, on the page itself. doldur() fills the four
 * required fields, ziyaretKayit() validates and sends the record, and the tests then read back
 * what the fake service received. The outcome also shows in the snack bar, in the local position
 * table and in the error log folder. The service environment is built anew for each test, while
 * the snack bar and the customer picker are shared and are reset in cleanup().
 */
#include "BllCariKart.h"
#include "CrmTestOrtami.h"
#include "DosyaKonumlari.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "ZiyaretYonetimPage.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {

QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

void snackKapat()
{
    if (KwSnackBar *s = KwSnackBar::gorunen())
        s->kapat();
}

// Sets exactly the fields that kontrolMesaji() asks for, so a test can save at once or empty some
// again to provoke a message.
void doldur(ZiyaretYonetimPageState *d)
{
    d->alanDegisti("BASLIK", "Konu");
    d->alanDegisti("ICERIK", "İçerik");
    d->alanDegisti("GORUSULEN_YETKILI", "Veli");
    d->alanDegisti("GORUSULEN_YETKILI_GSM", "0555");
}

QList<QVariantMap> konumlar()
{
    // Sorted by key so that last() is the row with the highest PK_ID, which konumDamgasi() takes
    // as the new stamp.
    return BaseRepository("M_CLIENT_GEOPOS").getAllWithSpecificQuery("1 = 1 order by PK_ID", {}, false);
}

} // namespace

class ZiyaretYonetimTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<CrmTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<CrmTestOrtami>(); }
    void cleanup()
    {
        snackKapat();
        // cariSecimi() installs a picker that refers to its own local variables. Emptying it here
        // also covers a test that stops early at a failed check.
        BllCariKart::cariSecici() = {};
        m_o.reset();
    }

    void yeniKayit()
    {
        // A fixed time with 250 ms makes the sent date predictable and shows that the milliseconds
        // survive.
        const QDateTime simdi(QDate(2025, 3, 5), QTime(14, 5, 9, 250));
        ZiyaretYonetimPageState d(std::nullopt, std::nullopt, simdi);
        QCOMPARE(d.secilenCari().value("DEFINITION_").toString(), QString("Lütfen cari seçiniz"));
        doldur(&d);
        KwBetik betik;
        QVERIFY(bekle(d.ziyaretKayit(nullptr)));
        const QVariantMap g = m_o->gonderilen(CrmTestOrtami::ekle, "ziyaret");
        // -1 stands for "none yet": a new visit has no ID, and it may be saved although no
        // customer was chosen.
        QCOMPARE(g.value("ID").toInt(), -1);
        QCOMPARE(g.value("CARI_ID").toInt(), -1);
        QCOMPARE(g.value("TUR_ID").toInt(), 1);
        // A new record sends ROTA as the text "false", whereas an edited row keeps the bool it
        // came with, as duzenleme() checks.
        QCOMPARE(g.value("ROTA"), QVariant("false"));
        QCOMPARE(g.value("LAT").toInt(), 0);
        QCOMPARE(g.value("LNG").toInt(), 0);
        QCOMPARE(g.value("TBX_CLIENT_ID").toInt(), 42);
        QCOMPARE(g.value("TARIH").toString(), QString("2025-03-05 14:05:09.250"));
        QCOMPARE(gorunenSnack(), QString("Uyarı|İşlem başarılı"));
        // Success stays for 1000 ms; the failures in konumDamgasi() stay for 4000 ms.
        QCOMPARE(KwSnackBar::gorunen()->sureMs(), 1000);
    }

    void kontrolSirasi_data()
    {
        QTest::addColumn<QStringList>("bos");
        QTest::addColumn<QString>("mesaj");
        // The rows pin the order of the checks: topic, content, person, phone. With all four empty
        // only the topic is reported, and each following row starts one field later.
        QTest::newRow("all") << QStringList { "BASLIK", "ICERIK", "GORUSULEN_YETKILI", "GORUSULEN_YETKILI_GSM" }
                             << "Lütfen konu belirtiniz.";
        QTest::newRow("content") << QStringList { "ICERIK", "GORUSULEN_YETKILI" } << "Lütfen içerik belirtiniz.";
        QTest::newRow("person") << QStringList { "GORUSULEN_YETKILI", "GORUSULEN_YETKILI_GSM" }
                                << "Lütfen yetkili belirtiniz.";
        QTest::newRow("phone") << QStringList { "GORUSULEN_YETKILI_GSM" } << "Lütfen telefon numarası belirtiniz.";
    }
    void kontrolSirasi()
    {
        QFETCH(QStringList, bos);
        ZiyaretYonetimPageState d(std::nullopt, std::nullopt);
        doldur(&d);
        for (const QString &k : bos)
            d.alanDegisti(k, QString());
        QTEST(d.kontrolMesaji().value_or(QString()), "mesaj");
        KwBetik betik;
        // Even a confirmed warning must not let the save go on: the result is false and nothing is
        // sent.
        betik.onay(true);
        QVERIFY(!bekle(d.ziyaretKayit(nullptr)));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QVERIFY(d.hazir());
        QVERIFY(m_o->istekler(CrmTestOrtami::ekle).isEmpty());
        // A rejected save leaves the input as it was, so the user can go on from there.
        QCOMPARE(d.kayit().value("BASLIK").toString(), bos.contains("BASLIK") ? QString() : QString("Konu"));
    }

    void birBoslukGecer()
    {
        ZiyaretYonetimPageState d(std::nullopt, std::nullopt);
        doldur(&d);
        // Only an empty field is refused; the text is not trimmed before the check, so a single
        // space counts as filled.
        d.alanDegisti("BASLIK", " ");
        QVERIFY(!d.kontrolMesaji());
    }

    // The position stamp only for a stored visit: kind 20, the visit's customer.
    void konumDamgasi_data()
    {
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<int>("sure");
        QTest::addColumn<int>("logda");
        // The table starts with one seeded position. A stored visit adds its stamp and makes 2
        // rows; a refused one leaves 1 and writes one log file instead.
        QTest::newRow("stored") << 1 << 2 << "" << "Uyarı|İşlem başarılı" << 1000 << 0;
        QTest::newRow("refused") << 0 << 1 << "Cari kapalı"
                                 << "Uyarı|İşlem sırasında hata oluştu.\nCari kapalı\nHiçbir şey kaydedilmedi." << 4000 << 1;
        // Without a text from the service its line disappears from the message altogether, with no
        // blank line left behind.
        QTest::newRow("refused, no text") << 0 << 1 << ""
                                          << "Uyarı|İşlem sırasında hata oluştu.\nHiçbir şey kaydedilmedi." << 4000 << 1;
    }
    void konumDamgasi()
    {
        QFETCH(int, sonuc);
        QFETCH(QString, mesaj);
        // The position the stamp is made from: its latitude 38.4 must reappear in the new row.
        BaseRepository("M_CLIENT_GEOPOS").insertOrUpdate({ { "ENLEM", 38.4 }, { "BOYLAM", 27.1 }, { "IS_SYNC", 1 } });
        m_o->servis->sonucVer(CrmTestOrtami::ekle, sonuc, QVariant(), mesaj);
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // Files may already lie in the folder, so only the growth from this count is compared.
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        ZiyaretYonetimPageState d(std::nullopt, QVariantMap { { "LOGICALREF", 12 }, { "DEFINITION_", "On İki" } });
        doldur(&d);
        d.turSecildi(2);
        QCOMPARE(bekle(d.ziyaretKayit(nullptr)), sonuc == 1);
        QTEST(int(konumlar().size()), "satir");
        if (sonuc == 1) {
            const QVariantMap k = konumlar().last();
            QCOMPARE(k.value("KONUM_TURU").toInt(), 20);
            QCOMPARE(k.value("CARI_ID").toInt(), 12);
            QCOMPARE(k.value("KAYNAK_REF").toInt(), 2);
            QCOMPARE(k.value("ENLEM").toDouble(), 38.4);
        }
        QTEST(gorunenSnack(), "snack");
        QTEST(KwSnackBar::gorunen()->sureMs(), "sure");
        // A refusal is reported by the snack bar alone and must not leave a dialog open.
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QFETCH(int, logda);
        // The log file may appear after the save has returned, so the count is awaited.
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + logda);
        QVERIFY(d.hazir());
    }

    void musteriKartindan()
    {
        ZiyaretYonetimPage sayfa(std::nullopt, QVariantMap { { "LOGICALREF", 12 }, { "DEFINITION_", "On İki" } });
        QCOMPARE(sayfa.durum()->kayit().value("CARI_ID").toInt(), 12);
        QCOMPARE(sayfa.findChild<QLabel *>("cariAdi")->text(), QString("On İki"));
        QVERIFY(KwTest::metinler(&sayfa).contains("On İki"));
    }

    // The row as received, the edited keys changed, its ID kept.
    void duzenleme()
    {
        // A row as the service delivers it. The customer shown on the form, 12 and "On İki Ltd",
        // has to be taken from this row, since no customer is passed.
        QVariantMap satir = ziyaretSatiri(31, 2, 2);
        satir.insert("ROTA", true);
        ZiyaretYonetimPageState d(satir, std::nullopt);
        QCOMPARE(d.secilenCari().value("LOGICALREF").toInt(), 12);
        QCOMPARE(d.secilenCari().value("DEFINITION_").toString(), QString("On İki Ltd"));
        d.alanDegisti("BASLIK", "Yeni konu");
        QVERIFY(bekle(d.ziyaretKayit(nullptr)));
        const QVariantMap g = m_o->gonderilen(CrmTestOrtami::ekle, "ziyaret");
        QCOMPARE(g.value("ID").toInt(), 31);
        QCOMPARE(g.value("BASLIK").toString(), QString("Yeni konu"));
        // No form field was changed for this key, so it must pass through the save untouched.
        QCOMPARE(g.value("SON_HAREKET").toString(), QString("Arandı"));
        QCOMPARE(g.value("ROTA"), QVariant(true));
        QCOMPARE(g.value("TARIH").toString(), QString("2025-03-04 09:30:00.000"));
    }

    void tarihSecimi()
    {
        ZiyaretYonetimPageState d(ziyaretSatiri(31, 1, 1), std::nullopt);
        // 31 February does not exist, so the choice is ignored and the earlier date and time stay.
        d.tarihSecildi(QString("31.02.2025"));
        QCOMPARE(d.kayit().value("TARIH").toString(), QString("2025-03-04 09:30:00.000"));
        // A valid day replaces the whole value: the time becomes midnight and the old 09:30 is
        // gone.
        d.tarihSecildi(QDate(2025, 2, 28));
        QCOMPARE(d.kayit().value("TARIH").toString(), QString("2025-02-28 00:00:00.000"));
    }

    void cariSecimi()
    {
        int acilan = 0;
        // Read by reference at each call of the picker, so the test changes the answer between two
        // calls; empty means the user chose nothing.
        std::optional<QVariantMap> cevap;
        BllCariKart::cariSecici() = [&](int) -> QCoro::Task<QVariant> {
            ++acilan;
            co_return cevap ? QVariant(*cevap) : QVariant();
        };
        ZiyaretYonetimPageState d(std::nullopt, std::nullopt);
        bekle(d.cariSec());
        // A cancelled choice keeps the placeholder customer with reference -1.
        QCOMPARE(d.secilenCari().value("LOGICALREF").toInt(), -1);
        cevap = QVariantMap { { "LOGICALREF", 77 }, { "DEFINITION_", "Yetmiş" } };
        bekle(d.cariSec());
        QCOMPARE(acilan, 2);
        doldur(&d);
        QVERIFY(bekle(d.ziyaretKayit(nullptr)));
        QCOMPARE(m_o->gonderilen(CrmTestOrtami::ekle, "ziyaret").value("CARI_ID").toInt(), 77);
    }

    // A second press while the save runs sends nothing.
    void ciftBasma()
    {
        m_o->servis->yavasGecikmeMs = 300;
        // Slows one request by 300 ms, which keeps the first save running while the second click
        // arrives.
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        ZiyaretYonetimPage sayfa(std::nullopt, std::nullopt);
        doldur(sayfa.durum());
        auto *kaydet = sayfa.findChild<QToolButton *>("kaydetButonu");
        kaydet->click();
        kaydet->click();
        QTRY_COMPARE(m_o->istekler(CrmTestOrtami::ekle).size(), 1);
        QTRY_VERIFY(sayfa.durum()->hazir());
        // hazir() is true again after the first save; a second request that was merely queued
        // would show up in this pause.
        QTest::qWait(100);
        QCOMPARE(m_o->istekler(CrmTestOrtami::ekle).size(), 1);
    }

    void alanlarYazildigiGibi()
    {
        ZiyaretYonetimPage sayfa(std::nullopt, std::nullopt);
        auto *baslik = sayfa.findChild<QWidget *>("BASLIK")->findChild<QLineEdit *>();
        QVERIFY(baslik);
        QTest::keyClicks(baslik, "On gorusme");
        QCOMPARE(sayfa.durum()->kayit().value("BASLIK").toString(), QString("On gorusme"));
        // Return in a one-line field must not trigger the save.
        QTest::keyClick(baslik, Qt::Key_Return);
        QTest::qWait(100);
        QVERIFY(m_o->istekler(CrmTestOrtami::ekle).isEmpty());
    }

    void kayitSirasindaKapanma()
    {
        m_o->servis->yavasGecikmeMs = 300;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        auto *sayfa = new ZiyaretYonetimPage(std::nullopt, std::nullopt);
        doldur(sayfa->durum());
        sayfa->kaydet();
        // The request has to be out before the page goes, otherwise no answer would be pending.
        QTRY_COMPARE(m_o->istekler(CrmTestOrtami::ekle).size(), 1);
        delete sayfa;
        QTest::qWait(500);
        // No position was seeded, so any row here would have been written by the save of the
        // deleted page.
        QVERIFY(konumlar().isEmpty());
    }
};

KAV_TEST(ZiyaretYonetimTest)
#include "tst_ZiyaretYonetimTest.moc"
