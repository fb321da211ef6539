/*
 * Drives the customer detail page as a real widget against a fake service. The card in m_cari and
 * a tab index go into the page; what comes out is read in three places: widgets found by object
 * name, requests recorded by FakeService, and page openings recorded by the opener that init()
 * installs. KwBetik answers the dialogs from a queue filled beforehand, so answers must be queued
 * before the action that asks. Object names such as "bilgi_6" or "silButonu" are therefore part of
 * what the page has to keep. Work the page does on its own after construction is awaited with QTRY
 * macros, while actions called directly are run with bekle().
 */
#include "BaseRepository.h"
#include "FakeService.h"
#include "HazirDegilPage.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KayitBaglantiAcici.h"
#include "KwBetik.h"
#include "KwSearchBar.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "TestResimleri.h"
#include "Yetki.h"
#include "musteri_detay/MusteriDetayPage.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Each path is used both to set the fake's answer and to count the requests that arrived, so the
// two cannot drift apart.
const QString listeYolu = QStringLiteral("/api/DigerIslemler/ResimListele");
const QString kaydetYolu = QStringLiteral("/api/DigerIslemler/ResimKaydet");
const QString silYolu = QStringLiteral("/api/DigerIslemler/ResimSil");
const QString varsayilanYolu = QStringLiteral("/api/DigerIslemler/VarsayilanResimAyarla");

// Tiles are numbered from 1 in their object names. A tile that does not exist gives an empty text
// instead of a crash, so QTRY_COMPARE can keep asking until the page has built it.
QString deger(QWidget *sayfa, int sira)
{
    auto *tile = sayfa->findChild<QWidget *>(QStringLiteral("bilgi_%1").arg(sira));
    return tile ? tile->findChild<QLabel *>("deger")->text() : QString();
}

// The camera of the test: it hands back the given files.
QCoro::Task<QStringList> cekilenler(QStringList yollar)
{
    // The list is a by-value parameter, so the coroutine owns its copy and does not depend on the
    // caller's list staying alive.
    co_return yollar;
}

} // namespace

class MusteriDetayTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // Names and arguments of the opened pages, filled side by side: entry i of one list belongs to
    // entry i of the other.
    QStringList m_acilanlar;
    QList<QVariantMap> m_argumanlar;
    // The empty fields are deliberate cases: no TAXNR but a TCKNO, no second phone, no ADDR1.
    // LOGICALREF 12 differs from PK_ID 4, so a test can tell which key was sent. init() does not
    // rebuild this map: bilgiKutulari() leaves PAYMENTREF at 3 for whatever runs later.
    QVariantMap m_cari { { "PK_ID", 4 }, { "LOGICALREF", 12 }, { "CODE", "C12" }, { "DEFINITION_", "ON İKİ" },
        { "TAXNR", "" }, { "TCKNO", "12345678901" }, { "PAYMENTREF", 9 }, { "TELNRS1", "0212 555 12 34" },
        { "TELNRS2", "" }, { "ADDR1", "" }, { "TOWN", "Kadıköy" }, { "CITY", "İstanbul" } };

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        // Answers are set before any page is built, because a page opened on the picture tab asks
        // for the list without being told to.
        m_servis->sonucVer(listeYolu, 1, QVariantList { "a.jpg", "V.JPG" });
        m_servis->sonucVer(kaydetYolu, 1);
        m_servis->sonucVer("/api/DigerIslemler/ResimSync", 1);
        m_servis->sonucVer(silYolu, 1);
        m_servis->sonucVer(varsayilanYolu, 1);
        // Editing is allowed unless a test overwrites this entry, as duzenleButonuHakkaBagli()
        // does.
        Yetki::ekleGuncelleYetkiAyarlari().insert("MusteriGuncelle", 1);
        m_acilanlar.clear();
        m_argumanlar.clear();
        // Records the request instead of opening a page, then returns an empty value, as from a
        // page closed without a result.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilanlar << s;
            m_argumanlar << a;
            co_return QVariant();
        };
    }

    void cleanup()
    {
        // The opener is static and captures this object, so it must not stay installed after the
        // test.
        SayfaKayitlari::acici() = {};
        Yetki::ekleGuncelleYetkiAyarlari().remove("MusteriGuncelle");
        m_servis.reset();
        m_ortam.reset();
    }

    void ilkSekme_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("bilgiler") << 0;
        QTest::newRow("ziyaretler") << 1;
    }

    // The index is the contract between callers and the page. The tests here use 0 for
    // information, 1 for visits, 2 for pictures, 3 for risk and 4 for location.
    void ilkSekme()
    {
        QFETCH(int, tab);
        MusteriDetayPage sayfa(m_cari, tab);
        QCOMPARE(sayfa.sekmeler()->currentIndex(), tab);
        QCOMPARE(sayfa.sekmeler()->count(), 5);
    }

    void bilgiKutulari()
    {
        // The payment plans are stored as JSON text in a M_SABIT row of TYPE 1. The list holds
        // only plan 3 while the card refers to 9, so the first page shows the placeholder; with
        // PAYMENTREF changed to 3 the second page shows the name.
        BaseRepository("M_SABIT").insertOrUpdate({ { "TYPE", 1 }, { "CODE", "k" },
            { "JSON_OBJECT",
                QString::fromUtf8(KavJson::yaz(QVariantList {
                    QVariantMap { { "LOGICALREF", 3 }, { "CODE", "P3" }, { "DEFINITION_", "30 gün" } } })) } });
        MusteriDetayPage sayfa(m_cari, 0);
        QTRY_COMPARE(deger(&sayfa, 9), QString("-- - --"));
        QCOMPARE(deger(&sayfa, 10), QString("- - -12345678901"));
        QCOMPARE(deger(&sayfa, 6), QString("- - -"));
        QCOMPARE(deger(&sayfa, 1), QString("Sevk adresleri"));
        m_cari.insert("PAYMENTREF", 3);
        MusteriDetayPage eslesen(m_cari, 0);
        QTRY_COMPARE(deger(&eslesen, 9), QString("P3 - 30 gün"));
    }

    void telefonVeAdresKutulari()
    {
        KayitBaglantiAcici kayit;
        KwBetik betik;
        MusteriDetayPage sayfa(m_cari, 0);
        sayfa.bilgiTiklandi(6); // empty second number: nothing is asked
        sayfa.bilgiTiklandi(4); // empty ADDR1: the maps stay shut
        QVERIFY(betik.sorulanlar.isEmpty());
        QVERIFY(kayit.acilanlar().isEmpty());
        // The first call is refused and must not dial, the second is approved. That leaves two
        // questions in the record but a single link.
        betik.onay(false);
        bekle(sayfa.telefonAra("0212 555 12 34"));
        QVERIFY(kayit.acilanlar().isEmpty());
        betik.onay(true);
        bekle(sayfa.telefonAra("0212 555 12 34"));
        QCOMPARE(betik.sorulanlar, (QStringList { "showAlert: Ara", "showAlert: Ara" }));
        QCOMPARE(kayit.acilanlar(), QList<QUrl> { QUrl("tel:02125551234") });
    }

    // Right 1 shows the button and 2 does not. Without the right the button is not created at all,
    // which is why the test looks for a null pointer and not for a hidden widget.
    void duzenleButonuHakkaBagli_data()
    {
        QTest::addColumn<int>("hak");
        QTest::addColumn<bool>("var");
        QTest::newRow("izinli") << 1 << true;
        QTest::newRow("izinsiz") << 2 << false;
    }

    void duzenleButonuHakkaBagli()
    {
        QFETCH(int, hak);
        QFETCH(bool, var);
        Yetki::ekleGuncelleYetkiAyarlari().insert("MusteriGuncelle", hak);
        MusteriDetayPage sayfa(m_cari, 0);
        QCOMPARE(sayfa.findChild<QToolButton *>("duzenleButonu") != nullptr, var);
    }

    void duzenleYereldekiKartiAcar()
    {
        MusteriDetayPage sayfa(m_cari, 0);
        bekle(sayfa.duzenle()); // not in the local table yet
        QVERIFY(m_acilanlar.isEmpty());
        // The stored title differs from the one in m_cari, so the argument below proves that the
        // editor receives the row read from the table and not the page's own copy.
        BaseRepository("M_CLCARD")
            .insertOrUpdate(
                { { "PK_ID", 4 }, { "LOGICALREF", 12 }, { "CODE", "C12" }, { "DEFINITION_", "YERELDEKİ" } });
        bekle(sayfa.duzenle());
        QCOMPARE(m_acilanlar, QStringList { "MusteriYonetimPage" });
        QCOMPARE(m_argumanlar.first().value("cari").toMap().value("DEFINITION_").toString(), QString("YERELDEKİ"));
    }

    // The address page is opened with "mod" 1 and gets the complete card, not just its key.
    void sevkAdresleriYonetimModunda()
    {
        MusteriDetayPage sayfa(m_cari, 0);
        bekle(sayfa.sevkAdresleriAc());
        QCOMPARE(m_acilanlar, QStringList { "MusteriSevkAdresleriPage" });
        QCOMPARE(m_argumanlar.first().value("mod").toInt(), 1);
        QCOMPARE(m_argumanlar.first().value("cari").toMap(), m_cari);
    }

    void ziyaretIstegi()
    {
        // Taken before the page is built. The page reads the clock itself, so the end date is
        // compared with a minute of tolerance, while the span between both dates must be exactly
        // 365 x 86400 = 31536000 seconds.
        const QDateTime once = QDateTime::currentDateTime();
        MusteriDetayPage sayfa(m_cari, 1);
        QVariantMap i = sayfa.ziyaretIstegi();
        QCOMPARE(i.value("turler").toList(), (QVariantList { 1, 2, 3 }));
        QCOMPARE(i.value("durumlar").toList(), (QVariantList { 1, 2 }));
        QCOMPARE(i.value("kullaniciID").toInt(), -1);
        // The visits are asked for by LOGICALREF (12), not by PK_ID (4).
        QCOMPARE(i.value("cariID").toLongLong(), 12);
        QCOMPARE(i.value("unvan").toBool(), false);
        QVERIFY(qAbs(i.value("tarih2").toDateTime().secsTo(once)) < 60);
        QCOMPARE(i.value("tarih1").toDateTime().secsTo(i.value("tarih2").toDateTime()), 31536000);
        QVERIFY(!sayfa.findChild<HazirDegilPage *>());
        QVERIFY(sayfa.findChild<QWidget *>("ziyaretListesi"));
        // Text is typed into the inner line edit and confirmed with Return, as a user would do it.
        // The next request must then carry it.
        QLineEdit *alan = sayfa.findChild<KwSearchBar *>("ziyaretArama")->alan();
        alan->insert("toplantı");
        QTest::keyClick(alan, Qt::Key_Return);
        QCOMPARE(sayfa.ziyaretIstegi().value("aranan").toString(), QString("toplantı"));
        bekle(sayfa.ziyaretEkle());
        QCOMPARE(m_acilanlar, QStringList { "ZiyaretYonetimPage" });
    }

    void resimler()
    {
        MusteriDetayPage sayfa(m_cari, 2);
        QTRY_COMPARE(sayfa.resimAdlari(), (QStringList { "a.jpg", "V.JPG" }));
        QCOMPARE(m_servis->isteklerYolu(listeYolu).first().form.value("image_type"), QString("2"));
        QCOMPARE(m_servis->isteklerYolu(listeYolu).first().form.value("source_ref"), QString("12"));
        // The object name carries the file name exactly as the service sent it, capitals included.
        QTRY_VERIFY(sayfa.findChild<QWidget *>("resim:V.JPG"));
        // The default picture's check does nothing; another one is made the default.
        m_servis->temizle();
        // "V.JPG" counts as the default because the name check ignores case. The recorded requests
        // were emptied just before, so even one request would show.
        bekle(sayfa.varsayilanResimYap("V.JPG"));
        QVERIFY(m_servis->istekler.isEmpty());
        bekle(sayfa.varsayilanResimYap("a.jpg"));
        const auto istekler = m_servis->isteklerYolu(varsayilanYolu);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().form,
            (QMap<QString, QString> { { "image_type", "2" }, { "image_name", "a.jpg" }, { "source_ref", "12" } }));
        // One new list request: the pictures are loaded again after the default has changed.
        QCOMPARE(m_servis->isteklerYolu(listeYolu).size(), 1);
        KwBetik betik;
        // Answers are used in the order queued: the first delete is refused and sends nothing, the
        // second goes through.
        betik.onay(false).onay(true);
        bekle(sayfa.resimSil("a.jpg"));
        QVERIFY(m_servis->isteklerYolu(silYolu).isEmpty());
        bekle(sayfa.resimSil("a.jpg"));
        QCOMPARE(m_servis->isteklerYolu(silYolu).first().form.value("resim_adi"), QString("a.jpg"));
        QCOMPARE(betik.sorulanlar, (QStringList { "showAlert: Uyarı", "showAlert: Uyarı" }));
    }

    // A second press on a picture's delete, or on another picture action, while the delete
    // travels asks nothing and sends nothing more.
    void ikinciBasisTekKayit_data()
    {
        QTest::addColumn<QString>("ikinci");
        QTest::newRow("delete twice") << "silButonu";
        QTest::newRow("delete, then mark default") << "varsayilanButonu";
    }

    void ikinciBasisTekKayit()
    {
        QFETCH(QString, ikinci);
        MusteriDetayPage sayfa(m_cari, 2);
        // Both pictures must have their buttons before the clicks. It also means the first list is
        // loaded before the slow answer is armed below.
        QTRY_COMPARE(sayfa.findChildren<QToolButton *>("silButonu").size(), 2);
        KwBetik betik;
        // Two approvals are queued although one should be used. If the second press did ask, it
        // would be answered and show up as a second question or request.
        betik.onay(true).onay(true);
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        sayfa.findChildren<QToolButton *>("silButonu").first()->click();
        sayfa.findChildren<QToolButton *>(ikinci).first()->click();
        QTRY_COMPARE(m_servis->isteklerYolu(silYolu).size(), 1);
        // Longer than the 300 ms delay, so a second request sent only after the first one finished
        // would still be caught.
        QTest::qWait(700);
        QCOMPARE(m_servis->isteklerYolu(silYolu).size(), 1);
        QVERIFY(m_servis->isteklerYolu(varsayilanYolu).isEmpty());
        QCOMPARE(betik.sorulanlar.size(), 1);
    }

    // The picture is encoded in memory. Both rows are saved under the same .png name later, so
    // only the content can tell them apart.
    void dosyadanResim_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<bool>("yuklenir");
        QImage resim(8, 6, QImage::Format_RGB32);
        resim.fill(Qt::blue);
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        resim.save(&b, "PNG");
        QTest::newRow("resim") << png << true;
        QTest::newRow("resim olmayan") << QByteArray("#!/bin/sh\necho merhaba\n") << false;
    }

    void dosyadanResim()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(bool, yuklenir);
        QTemporaryDir d;
        const QString yol = d.filePath("secilen.png");
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(icerik);
        f.close();
        KwBetik betik;
        betik.acilacakDosya(yol).onay(true);
        MusteriDetayPage sayfa(m_cari, 2);
        bekle(sayfa.resimEkleGuncelle());
        const auto yuklenen = m_servis->isteklerYolu(kaydetYolu);
        if (yuklenir) {
            QCOMPARE(yuklenen.size(), 1);
            // The decoded upload equals the file byte for byte: a picked file is sent as it is,
            // without being encoded again.
            QCOMPARE(QByteArray::fromBase64(yuklenen.first().form.value("base64").toLatin1()), icerik);
            QCOMPARE(yuklenen.first().form.value("source_ref"), QString("12"));
            QVERIFY(!betik.sorulanlar.contains("showAlert: Uyarı"));
        } else {
            QVERIFY(yuklenen.isEmpty());
            QVERIFY(betik.sorulanlar.contains("showAlert: Uyarı"));
        }
    }

    void vazgecilenDosyaHicbirSeyYapmaz()
    {
        KwBetik betik;
        // An empty path is what a file dialog returns when the user cancels.
        betik.acilacakDosya(QString());
        MusteriDetayPage sayfa(m_cari, 2);
        // Waits for the page's own first list request, so that any further one counts as an
        // unwanted reload.
        QTRY_COMPARE(m_servis->isteklerYolu(listeYolu).size(), 1);
        bekle(sayfa.resimEkleGuncelle());
        QVERIFY(m_servis->isteklerYolu(kaydetYolu).isEmpty());
        QCOMPARE(m_servis->isteklerYolu(listeYolu).size(), 1);
    }

    void kameraResmiDikYuklenir()
    {
        QTemporaryDir d;
        QStringList yollar;
        // The broken file stands in the middle on purpose: it has to be skipped without ending the
        // loop, so the third file still goes up. Each file is closed when its QFile leaves the
        // scope.
        for (const char *ad : { "resim0.jpg", "bozuk.jpg", "resim1.jpg" }) {
            const QString yol = d.filePath(QLatin1String(ad));
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(ad) == "bozuk.jpg" ? QByteArray("resim değil") : yon6Jpeg(80, 40));
            yollar << yol;
        }
        MusteriDetayPage sayfa(m_cari, 2);
        // Replaces the camera. The lambda keeps its own copy of the paths and passes them on by
        // value.
        sayfa.kameraAc = [yollar](QWidget *) { return cekilenler(yollar); };
        QTRY_COMPARE(m_servis->isteklerYolu(listeYolu).size(), 1);
        bekle(sayfa.kameraIleEkle());
        const auto yuklenen = m_servis->isteklerYolu(kaydetYolu);
        QCOMPARE(yuklenen.size(), 2);
        for (const auto &i : yuklenen) {
            const QImage r = QImage::fromData(QByteArray::fromBase64(i.form.value("base64").toLatin1()));
            QCOMPARE(r.size(), QSize(40, 80));
        }
        // One request when the tab opened and one after the whole batch. Reloading after each
        // upload would make three.
        QCOMPARE(m_servis->isteklerYolu(listeYolu).size(), 2);
    }

    // A missing right means allowed; only a stored 0 removes the button. The note about the map is
    // there in both cases.
    void konumSekmesi_data()
    {
        QTest::addColumn<QVariant>("hak");
        QTest::addColumn<bool>("dugmeler");
        QTest::newRow("varsayilan") << QVariant() << true;
        QTest::newRow("kapali") << QVariant(0) << false;
    }

    void konumSekmesi()
    {
        QFETCH(QVariant, hak);
        QFETCH(bool, dugmeler);
        // The right sits two levels deep in the stored JSON and has to be written before the page
        // is built.
        if (hak.isValid())
            KavLocalStorage().setLocalStorageString("yetki",
                QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT",
                    QVariantMap { { "BELGE_YETKI", QVariantMap { { "CARI_KONUM_KAYIT", hak } } } } } })));
        MusteriDetayPage sayfa(m_cari, 4);
        QCOMPARE(sayfa.findChild<QPushButton *>("konumumButonu") != nullptr, dugmeler);
        QCOMPARE(sayfa.findChild<QLabel *>("haritaNotu")->text(), QString("Harita bu platformda gösterilemiyor."));
    }

    void riskSekmesiGorununceSorar()
    {
        m_servis->sonucVer("/api/Raporlar/MusteriRiskRaporu", 1, QVariantList { QVariantMap { { "BAKIYE", 5 } } });
        MusteriDetayPage sayfa(m_cari, 0);
        // Runs the event loop for a moment, so that a request sent too early would arrive before
        // the check.
        QTest::qWait(50);
        QVERIFY(m_servis->isteklerYolu("/api/Raporlar/MusteriRiskRaporu").isEmpty());
        sayfa.sekmeler()->setCurrentIndex(3);
        QTRY_COMPARE(m_servis->isteklerYolu("/api/Raporlar/MusteriRiskRaporu").size(), 1);
        QCOMPARE(
            m_servis->isteklerYolu("/api/Raporlar/MusteriRiskRaporu").first().form.value("cari_id"), QString("12"));
    }
};

KAV_TEST(MusteriDetayTest)
#include "tst_MusteriDetayTest.moc"
