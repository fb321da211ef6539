/*
 * Checks which questions the sync page asks and which requests reach the fake service when a tile
 * or the reset button is used, along with the menu, the title and the hold on the automatic pass.
 * KwBetik is given its dialog answers before the tap and records the questions in sorulanlar.
 * bekle() waits for the page's asynchronous calls, and the service's request list then serves as
 * evidence, both for what was sent and for its order.
 */
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwAppBar.h"
#include "KwBetik.h"
#include "KwSmallCard.h"
#include "KwTestYardimcisi.h"
#include "Static.h"
#include "Sync.h"
#include "SyncPage.h"
#include "SyncPageBack.h"
#include "TestOrtami.h"

#include <QLabel>
#include <QTest>
#include <memory>

class SyncPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // Paths in order of arrival, repeats included; the query part is left out and has to be read
    // from pathAndQuery.
    QStringList yollar() const
    {
        QStringList l;
        for (const FakeService::Istek &i : m_servis->istekler)
            l << i.path;
        return l;
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        otomatikGonderimDevamEdiyor() = false;
    }

    void cleanup()
    {
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        m_servis.reset();
        m_ortam.reset();
    }

    void menu()
    {
        SyncPageBack back;
        QStringList idler;
        QVariantMap moduller;
        // Order matters for idler but not for moduller, which collects only the entries that carry
        // a MODUL key.
        for (const QVariant &v : back.menuListesi()) {
            const QVariantMap m = v.toMap();
            idler << m.value(QStringLiteral("ID")).toString();
            if (m.contains(QStringLiteral("MODUL")))
                moduller.insert(m.value(QStringLiteral("ID")).toString(), m.value(QStringLiteral("MODUL")));
        }
        QCOMPARE(idler,
            (QStringList { "cari", "malzeme", "tempUrun", "kategori", "dinamikSayfa", "sevkAdresleri", "sozlesme",
                "birim", "dovizCins", "banka", "firma", "depo", "personel", "yetki", "satisPersonel", "resim", "sabit",
                "bildirim", "cache_sil", "tupKimlikKarti", "tupHareketleri" }));
        // The same numbers appear in the reset request: customers send modul=3 and items modul=1.
        QCOMPARE(moduller, (QVariantMap { { "cari", 3 }, { "malzeme", 1 } }));
        QCOMPARE(back.syncMenuDegisken().size(), 7);
        SyncPage sayfa;
        // One card per menu entry, 21 with the list above.
        QCOMPARE(sayfa.findChildren<KwSmallCard *>().size(), idler.size());
    }

    void baslikDilinde_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("tr") << "tr" << "Senkronizasyon";
        QTest::newRow("en") << "en" << "Synchronisation";
    }
    void baslikDilinde()
    {
        QFETCH(QString, dil);
        QVERIFY(Static::dilDosyasiYukle(dil));
        SyncPage sayfa;
        const QString baslik = sayfa.findChild<KwAppBar *>()->baslikEtiketi()->text();
        // Turkish is restored before the comparison, because a failing QTEST returns at once and
        // would leave English loaded for later tests that expect Turkish dialog titles.
        QVERIFY(Static::dilDosyasiYukle("tr"));
        QTEST(baslik, "baslik");
    }

    // While the page is open the automatic pass does not start.
    void otomatikGecisiTutar()
    {
        servisVersiyonu() = QStringLiteral("5.1.0");
        {
            // The inner scope ends the page's life before the last check, which expects its
            // destruction to lower the flag again.
            SyncPage sayfa;
            QVERIFY(otomatikGonderimDevamEdiyor());
            Sync sync;
            bekle(sync.gonderAl());
            // gonderAl() has run to its end here, so an empty list means that neither the pass nor
            // opening the page sent a request.
            QVERIFY(m_servis->istekler.isEmpty());
        }
        QVERIFY(!otomatikGonderimDevamEdiyor());
    }

    // Customers and items ask for changed or all rows; all rows resets the module first.
    void modulSecimi_data()
    {
        QTest::addColumn<QString>("id");
        // The scripted radio answer: 2 asks for all rows, 1 for changed ones, and -1 is a
        // dismissed dialog, which still downloads without a reset, just as 1 does.
        QTest::addColumn<int>("secim");
        QTest::addColumn<QString>("sifirlama"); // the reset request as sent, "" for none
        QTest::addColumn<QString>("indirme");
        QTest::newRow("customers, all") << "cari" << 2 << "/api/sistem/sifirla?modul=3" << "/api/Musteri/Cariler";
        QTest::newRow("customers, changed") << "cari" << 1 << "" << "/api/Musteri/Cariler";
        QTest::newRow("customers, dismissed") << "cari" << -1 << "" << "/api/Musteri/Cariler";
        QTest::newRow("items, all") << "malzeme" << 2 << "/api/sistem/sifirla?modul=1" << "/api/malzeme/StokKartlari";
    }

    void modulSecimi()
    {
        QFETCH(QString, id);
        QFETCH(int, secim);
        QFETCH(QString, sifirlama);
        QFETCH(QString, indirme);
        m_servis->sonucVer(QStringLiteral("/api/sistem/sifirla"), 1);
        KwBetik betik;
        betik.radyo(secim);
        SyncPage sayfa;
        QVariantMap entry;
        for (const QVariant &v : sayfa.back().menuListesi())
            if (v.toMap().value(QStringLiteral("ID")) == id)
                entry = v.toMap();
        bekle(sayfa.itemClick(entry));
        // Polled, since the download request may arrive after itemClick() has finished.
        QTRY_VERIFY(yollar().contains(indirme));
        QCOMPARE(betik.sorulanlar, QStringList { QStringLiteral("showRadioAlert: İşlem") });
        const QList<FakeService::Istek> s = m_servis->isteklerYolu(QStringLiteral("/api/sistem/sifirla"));
        QCOMPARE(s.size(), sifirlama.isEmpty() ? 0 : 1);
        if (!sifirlama.isEmpty()) {
            // Compared by prefix on the full address, because the path alone lacks the module
            // number and further parameters may follow it.
            QVERIFY2(s.first().pathAndQuery.startsWith(sifirlama), qPrintable(s.first().pathAndQuery));
            // With the paths sifirla, Cariler the indexes are 0 and 1; the opposite order would
            // download before the module was reset.
            QVERIFY(yollar().indexOf(QStringLiteral("/api/sistem/sifirla")) < yollar().indexOf(indirme));
        }
    }

    // Any other tile runs its module at once.
    void digerModuller_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("yol");
        QTest::newRow("banks") << "banka" << "/api/Tanimlamalar/Bankalar";
        QTest::newRow("categories") << "kategori" << "/api/Malzeme/KategoriListesi";
        QTest::newRow("salesmen") << "satisPersonel" << "/api/Kullanici/SatisPersonelleri";
        QTest::newRow("constants") << "sabit" << "/api/belge/sabitler";
        QTest::newRow("rights") << "yetki" << "/api/kullanici/Yetkiler";
        QTest::newRow("users") << "personel" << "/api/NoAuth/Personeller";
        QTest::newRow("contracts") << "sozlesme" << "/api/Sozlesme/SozlesmeDetayListesiSozlesmeID";
    }

    void digerModuller()
    {
        QFETCH(QString, id);
        QFETCH(QString, yol);
        KwBetik betik;
        SyncPage sayfa;
        // The entry holds nothing but an ID, which is enough for these modules to start.
        bekle(sayfa.itemClick({ { QStringLiteral("ID"), id } }));
        QTRY_VERIFY(yollar().contains(yol));
        // An empty question list is what sets these tiles apart from customers and items, which
        // show a radio dialog first.
        QVERIFY(betik.sorulanlar.isEmpty());
        QVERIFY(m_servis->isteklerYolu(QStringLiteral("/api/sistem/sifirla")).isEmpty());
    }

    // The reset button always asks the first confirmation; no keeps everything.
    void sifirlaOnayIster()
    {
        KwBetik betik;
        betik.onay(false);
        SyncPage sayfa;
        bekle(sayfa.sifirla());
        // A second confirmation would add another element, so this also shows that the refusal
        // ends the sequence at the first question.
        QCOMPARE(betik.sorulanlar, QStringList { QStringLiteral("showAlert: Uyarı") });
        QVERIFY(m_servis->isteklerYolu(QStringLiteral("/api/sistem/sifirla")).isEmpty());
    }
};

KAV_TEST(SyncPageTest)
#include "tst_SyncPageTest.moc"
