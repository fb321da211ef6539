/*
 * Runs the notification list page against a local fake service and checks the request it sends,
 * the rows it shows, the page a notification or SMS tile leads to, and what happens when loading
 * fails. init() stores the fake service's address, the person and a default answer first, because
 * the page begins loading as soon as it is constructed. A slot that needs another answer or
 * permission must set it before creating the page. Pages that would open are recorded in m_acilan
 * and m_argumanlar instead. Answers come through the event loop, so results are polled with the
 * QTRY macros.
 */
#include "BildirimListesiPage.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "V806Rotalar.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString yol = QStringLiteral("/api/bildirim/bildirimListesi");

// Writes the stored permission record that decides whether the SMS tiles appear. An invalid value
// leaves the key out altogether, so "missing" is a different case from a stored 0.
void smsYetkisi(const QVariant &deger)
{
    QVariantMap cari;
    if (deger.isValid())
        cari.insert("BILGILENDIRME_SMS_GONDEREBILSIN", deger);
    KavLocalStorage().setLocalStorageString(QStringLiteral("yetki"),
        QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT", QVariantMap { { "CARI_YETKI", cari } } } })));
}

} // namespace

class BildirimListesiTest : public QObject
{
    Q_OBJECT
private:
    // Both are renewed for each run; cleanup() releases them in the reverse order of init().
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // Class names and arguments of the opened pages; the same index in both lists belongs to the
    // same opening.
    QStringList m_acilan;
    QList<QVariantMap> m_argumanlar;

    QList<FakeService::Istek> istekler() const { return m_servis->isteklerYolu(yol); }

private Q_SLOTS:
    // Needed once for all slots, since the tile titles are compared as Turkish texts.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // The ID 7 is what listeYuklenir() expects back as client_id in the request.
        KavLocalStorage().storagePersonelEkle({ { "ID", 7 }, { "AUTH_ID", 3 } });
        // The second row has no ADI, so the page also has to cope with a notification without a
        // name.
        m_servis->sonucVer(yol, 1,
            QVariantList { QVariantMap { { "BASLIK", "Yeni sipariş" }, { "ADI", "Ali" }, { "MODUL_ID", 1 } },
                QVariantMap { { "BASLIK", "Onay bekliyor" }, { "MODUL_ID", 6 } } });
        m_acilan.clear();
        m_argumanlar.clear();
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << s;
            m_argumanlar << a;
            co_return QVariant();
        };
    }
    void cleanup()
    {
        // The opener holds this and writes into the members, so it is removed once the slot is
        // over.
        SayfaKayitlari::acici() = {};
        m_servis.reset();
        m_ortam.reset();
    }

    void yediGunOncesi()
    {
        // The time is passed in, which makes the result fixed: 15 March 10:00 less seven days is 8
        // March 10:00, written with milliseconds.
        const auto f = BildirimListesiPageState::istek(7, QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        QCOMPARE(f.value("tarih1"), QString("2024-03-08 10:00:00.000"));
        QCOMPARE(f.value("client_id"), QString("7"));
    }

    void listeYuklenir()
    {
        BildirimListesiPage sayfa;
        QTRY_COMPARE(istekler().size(), 1);
        QCOMPARE(istekler().first().form.value("client_id"), QString("7"));
        QTRY_COMPARE(sayfa.findChildren<QPushButton *>("bildirimSatiri").size(), 2);
        QStringList basliklar;
        // Labels are found in the order they were added, so this also checks that rows keep the
        // order of the answer.
        for (auto *l : sayfa.findChildren<QLabel *>("bildirimBasligi"))
            basliklar << l->text();
        QCOMPARE(basliklar, (QStringList { "Yeni sipariş", "Onay bekliyor" }));
        // Tapping the first opens the order list.
        sayfa.findChildren<QPushButton *>("bildirimSatiri").first()->click();
        QTRY_COMPARE(m_acilan, QStringList { "BelgeListesiPage" });
        QCOMPARE(m_argumanlar.first().value("modul").toLongLong(), 1);
    }

    // A failed load is not an empty list: the error bar says so, and its retry loads.
    void basarisizCevapHataGosterir_data()
    {
        QTest::addColumn<int>("durum"); // answer's status; 0: Sonuc 99 without a list
        QTest::addColumn<QString>("neden");
        QTest::newRow("refused") << 0 << "Bildirim servisi kapalı";
        // A bare 404 brings no text from the service, so no reason is expected in the bar.
        QTest::newRow("path not served") << 404 << "";
    }
    // The bar is the one message, with the service's text; the failure goes into the error log.
    void basarisizCevapHataGosterir()
    {
        QFETCH(int, durum);
        QFETCH(QString, neden);
        if (durum)
            m_servis->isleyici(yol, [durum](const FakeService::Istek &) { return FakeService::Cevap { durum }; });
        else
            m_servis->sonucVer(yol, 99, QVariant(), neden);
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // Counted before the page exists, so that the file written for this failure shows up as
        // exactly one more.
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        BildirimListesiPage sayfa;
        QTRY_VERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi"));
        // The page must not repeat a failed request by itself; the second one comes from the retry
        // button.
        QCOMPARE(istekler().size(), 1);
        QLabel *nedenYazisi = sayfa.findChild<QWidget *>("yuklemeHatasi")->findChild<QLabel *>("yuklemeHatasiNedeni");
        // A bar without a reason label counts the same as an empty reason.
        QCOMPARE(nedenYazisi ? nedenYazisi->text() : QString(), neden);
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + 1);
        QVERIFY(sayfa.findChildren<QPushButton *>("bildirimSatiri").isEmpty());
        QVERIFY(sayfa.state().satirlar.isEmpty());

        // From here on the address answers normally; in the 404 case this also has to take the
        // place of the handler set above.
        m_servis->sonucVer(yol, 1, QVariantList { QVariantMap { { "BASLIK", "Yeni sipariş" }, { "MODUL_ID", 1 } } });
        sayfa.findChild<QPushButton *>("tekrarDene")->click();
        QTRY_COMPARE(sayfa.findChildren<QPushButton *>("bildirimSatiri").size(), 1);
        QVERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
        QCOMPARE(istekler().size(), 2);
    }

    void hedef_data()
    {
        QTest::addColumn<QVariant>("modul");
        QTest::addColumn<QString>("sinif");
        QTest::newRow("orders") << QVariant(1) << "BelgeListesiPage";
        QTest::newRow("invoices") << QVariant(2) << "BelgeListesiPage";
        // A number can reach the page as a double, so 3.0 must lead to the same page as an integer
        // 3 would.
        QTest::newRow("dispatch notes") << QVariant(3.0) << "BelgeListesiPage";
        // Modules 4 and 5 have no page to go to; the empty class name tells hedef() to expect no
        // target.
        QTest::newRow("4") << QVariant(4) << "";
        QTest::newRow("5") << QVariant(5) << "";
        QTest::newRow("approvals") << QVariant(6) << "SiparisOnaylamaPage";
        QTest::newRow("missing") << QVariant() << "";
    }
    void hedef()
    {
        QFETCH(QVariant, modul);
        QFETCH(QString, sinif);
        // In the "missing" case the key is there but holds an invalid value.
        const auto h = BildirimListesiPageState::hedef({ { "MODUL_ID", modul } });
        QCOMPARE(h.has_value(), !sinif.isEmpty());
        if (!h)
            return;
        QCOMPARE(h->sinif, sinif);
        if (sinif == "BelgeListesiPage") {
            const QVariantMap a = h->argumanlar;
            // Modules 1, 2 and 3 share one page, and this argument is what tells them apart there.
            QCOMPARE(a.value("modul").toLongLong(), modul.toLongLong());
            QCOMPARE(a.value("baslangicSekmesi").toLongLong(), 0);
            QCOMPARE(a.value("sayfaTipi"), QVariant("standart"));
            QCOMPARE(a.value("tamSayfa"), QVariant(true));
            QCOMPARE(a.value("musteri").toLongLong(), -1);
        }
    }

    void smsKutucuklari_data()
    {
        QTest::addColumn<QVariant>("yetki");
        QTest::addColumn<bool>("gorunur");
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("0") << QVariant(0) << false;
        // The permission has to be exactly 1; another non-zero number does not grant it.
        QTest::newRow("2") << QVariant(2) << false;
        QTest::newRow("1") << QVariant(1) << true;
    }
    void smsKutucuklari()
    {
        QFETCH(QVariant, yetki);
        QFETCH(bool, gorunur);
        smsYetkisi(yetki);
        BildirimListesiPage sayfa;
        const auto kutucuklar = sayfa.findChildren<QPushButton *>("smsKutucugu");
        // The tiles appear all together or not at all.
        QCOMPARE(kutucuklar.size(), gorunur ? 5 : 0);
        if (!gorunur)
            return;
        QStringList basliklar;
        for (auto *l : sayfa.findChildren<QLabel *>("kutucukBasligi"))
            basliklar << l->text();
        QCOMPARE(basliklar,
            (QStringList { "Borç Bakiye Bildirimi", "Alacak Bakiye Bildirimi", "Vade Bildirimi", "Cari Hareket Bildirimi",
                "Kapanmayan Fatura Bildirimi" }));
        for (auto *k : kutucuklar)
            k->click();
        QTRY_COMPARE(m_acilan,
            (QStringList { "CariBorcAlacakRaporlariPage", "CariBorcAlacakRaporlariPage", "VadeRaporlariPage",
                "CariRaporlariPage", "AyrintiliTahsilatPage" }));
        // The first two tiles open the same page, and tur separates them: 0 for debit balances, 1
        // for credit balances.
        QCOMPARE(m_argumanlar.at(0).value("tur").toInt(), 0);
        QCOMPARE(m_argumanlar.at(1).value("tur").toInt(), 1);
        QCOMPARE(m_argumanlar.at(3).value("satisElemani").toLongLong(), -1);
        QCOMPARE(m_argumanlar.at(4).value("tur").toInt(), 0);
        for (const QVariantMap &a : m_argumanlar)
            QCOMPARE(a.value("sms"), QVariant(true));
        // Each tile's page is built by the registry from these arguments.
        for (int i = 0; i < m_acilan.size(); ++i) {
            // The recording opener takes any name and any arguments, so the real pages are built
            // here to show that both are usable.
            QVERIFY2(SayfaKayitlari::kayitli(m_acilan.at(i)), qPrintable(m_acilan.at(i)));
            std::unique_ptr<QWidget> w(SayfaKayitlari::yap(m_acilan.at(i), m_argumanlar.at(i)));
            QVERIFY(w);
        }
    }

    void yeniBildirimModalda()
    {
        BildirimListesiPage sayfa;
        sayfa.yeniBildirimButonu()->click();
        QTRY_COMPARE(m_acilan, QStringList { "BildirimIslemleriPage" });
        // A new notification goes through the same opener as the rows, with arguments that put the
        // page into sending mode.
        QCOMPARE(m_argumanlar.first().value("gonderimModu"), QVariant(true));
        QCOMPARE(m_argumanlar.first().value("tur").toInt(), 1);
    }

    void rotaHazir()
    {
        std::unique_ptr<QWidget> w(V806Rotalar::sayfaYap("/bildirimPage"));
        // The cast gives null for a page of another class, so this checks the route's target and
        // not merely that it yields a widget.
        QVERIFY(qobject_cast<BildirimListesiPage *>(w.get()));
    }

    void yuklemeSirasindaKapanir()
    {
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        // The answer is held back for 300 ms, which leaves time to delete the page after its
        // request has arrived.
        m_servis->yavasGecikmeMs = 300;
        auto *sayfa = new BildirimListesiPage;
        QTRY_COMPARE(istekler().size(), 1);
        delete sayfa;
        // Waits beyond the 300 ms so that the late answer comes in while the page is gone. There
        // is nothing to compare; the slot passes if this does no harm.
        QTest::qWait(500);
    }
};

KAV_TEST(BildirimListesiTest)
#include "tst_BildirimListesiTest.moc"
