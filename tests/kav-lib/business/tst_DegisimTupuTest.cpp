/*
 * Checks how degisimTupuEkle turns a scanned cylinder label into an identity card. A serial
 * already held is returned straight away; otherwise the label is parsed, its product code is
 * matched by the service or by the user's pick, and the new card is stored and uploaded. init
 * prepares what that path reads: stock items and their view, movement states, the filling
 * customers and a service that hands out ids. The picker is a shared hook that counts its calls,
 * so slots can tell whether the user was asked.
 */
#include "BllSbtTupHareket.h"
#include "BllTupKimlikKarti.h"
#include "BllViewStokKarti.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {

const QString kontrolYolu = QStringLiteral("/api/OrviaFirmaEntegrasyon/EslestirmeKontrol");
const QString ekleYolu = QStringLiteral("/api/OrviaFirmaEntegrasyon/EslestirmeEkle");
const QString degisimYolu = QStringLiteral("/api/TupKimlikKarti/DegisimTupKimlikKartiEkle");

// Read by position: 0 is the serial, 1 the extra barcode, 3 the product code sent for matching, 5
// the last test month and 6 the production date. The other two values are not checked by any slot.
const QStringList etiket { "SN100", "EK100", "x", "ENT-12", "y", "2015.03", "2012/07/15" };

void urunEkle(qint64 ref, const QString &ad)
{
    BaseRepository(QStringLiteral("M_ITEMS")).insertOrUpdate({ { "LOGICALREF", ref }, { "NAME", ad },
        { "NAME2", QString(ad + QStringLiteral("2")) }, { "UNITSETREF", 4 }, { "SPECODE", "TUP" }, { "SPECODE3", "S3" } });
    BaseRepository(QStringLiteral("M_ITEM_UNIT")).insertOrUpdate({ { "ITEMREF", ref }, { "UNITLINEREF", 1 } });
}

// The matching record travels as JSON text inside a form field, so it is decoded before being
// compared.
QVariantMap eslestirme(const FakeService::Istek &i)
{
    return KavJson::parse(i.form.value(QStringLiteral("firmaEslestirmeJson")).toUtf8()).toMap();
}

// LOGICALREF decides the branch taken: 3 is listed as a filling customer in init, 4 is not.
QVariantMap cari(qint64 ref)
{
    return { { QStringLiteral("LOGICALREF"), ref }, { QStringLiteral("DEFINITION_"), QStringLiteral("Bayi %1").arg(ref) } };
}

} // namespace

class DegisimTupuTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    int m_secimSayisi = 0;
    // What the picker returns; empty stands for a user who chose nothing.
    std::optional<QVariantMap> m_secilecek;

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        KavLocalStorage().storagePersonelEkle({ { QStringLiteral("ID"), 9 }, { QStringLiteral("WAREHOUSE_REF"), 6 } });
        BaseRepository(QStringLiteral("M_UNITSETL")).insertOrUpdate({ { "LOGICALREF", 1 } });
        urunEkle(500, QStringLiteral("Tup 12"));
        urunEkle(600, QStringLiteral("Tup 45"));
        // Created after the items, units and unit set are stored; the types are looked up by way
        // of this view.
        BllViewStokKarti().createStokKartiView(true);
        // The next-step data of state 11, naming state 9 under module MU. State 10 is stored
        // without such data.
        const QString json11 = QString::fromUtf8(KavJson::yaz(QVariantMap { { "MU",
            QVariantList { QVariantMap { { "oncelik", 1 }, { "id", 9 }, { "doluluk_durumu", 1 }, { "giris_cikis", 1 } } } } }));
        BllSbtTupHareket().bulkInsert({ { { "ID", 8 }, { "ADI", "Musteride bos" }, { "GIRIS_CIKIS", 2 } },
            { { "ID", 9 }, { "ADI", "Musteride dolu" }, { "GIRIS_CIKIS", 1 } }, { { "ID", 10 } },
            { { "ID", 11 }, { "SONRAKI_ASAMA_JSON", json11 } } });
        Static::ayarlarJsonSistem().insert(QStringLiteral("ORVIA_AYARLARI"),
            QVariantMap { { "DOLUM_CARILERI", QVariantList { QVariantMap { { "LOGICALREF", 3 } } } } });
        m_secimSayisi = 0;
        m_secilecek.reset();
        // The lambda captures this, so cleanup clears the hook before the test object can go away.
        // m_secilecek is read when the picker is called, so a slot may fill it after init.
        BllTupKimlikKarti::urunSecici() = [this]() -> QCoro::Task<std::optional<QVariantMap>> {
            ++m_secimSayisi;
            co_return m_secilecek;
        };
        // Echoes each uploaded serial with ID 77, so a card that ends up with 77 has been sent and
        // its answer written back. A slot that needs a failed upload scripts this path again.
        m_servis->isleyici(degisimYolu, [](const FakeService::Istek &i) {
            QVariantList geri;
            for (const QVariant &k : KavJson::parse(i.form.value(QStringLiteral("eklenecek_tkk_list")).toUtf8()).toList())
                geri << QVariantMap { { "SERI_NO", k.toMap().value("SERI_NO") }, { "ID", 77 } };
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = geri;
            return FakeService::sonuc(s);
        });
    }

    void cleanup()
    {
        BllTupKimlikKarti::urunSecici() = nullptr;
        Static::ayarlarJsonSistem().remove(QStringLiteral("ORVIA_AYARLARI"));
        m_servis.reset();
        m_ortam.reset();
    }

    void tutulanSeriDoner()
    {
        // The card is stored with the serial at position 0 of the label, so the lookup finds it.
        // No request is made and no second card appears.
        BllTupKimlikKarti().insertOrUpdate({ { "SERI_NO", "SN100" }, { "ID", 5 } });
        const auto k = bekle(BllTupKimlikKarti().degisimTupuEkle(etiket, cari(3)));
        QVERIFY(k);
        QCOMPARE(k->value(QStringLiteral("ID")).toLongLong(), qint64(5));
        QVERIFY(m_servis->istekler.isEmpty());
        QCOMPARE(BllTupKimlikKarti().getAll().size(), 1);
    }

    void eslesenTurle_data()
    {
        QTest::addColumn<qint64>("cariRef");
        QTest::addColumn<qint64>("durum");
        // Customer 3 is in DOLUM_CARILERI, so the card starts from state 10 and ends at 8;
        // customer 4 starts from 11 and ends at 9.
        QTest::newRow("dolum carisi: 10'un sonraki asamasi") << qint64(3) << qint64(8);
        QTest::newRow("baska cari: 11'in sonraki asamasi") << qint64(4) << qint64(9);
    }

    // The label is read into a new card, matched by the service, sent up and read back.
    void eslesenTurle()
    {
        QFETCH(qint64, cariRef);
        QFETCH(qint64, durum);
        m_servis->sonucVer(kontrolYolu, 1, QVariantMap { { "KAYNAK_REF", 500 } });
        const auto k = bekle(BllTupKimlikKarti().degisimTupuEkle(etiket, cari(cariRef)));
        QVERIFY(k);
        // The service knew item 500, so the user must not be asked.
        QCOMPARE(m_secimSayisi, 0);
        // KAYNAK_REF is -1 because the item is not known yet when the question is put; the
        // service's reply supplies it.
        QCOMPARE(eslestirme(m_servis->isteklerYolu(kontrolYolu).first()),
            (QVariantMap { { "ENTEGRASYON_KOD", "ENT-12" }, { "ENTEGRASYON_TUR", 1 }, { "ENTEGRASYON_FIRMA_ID", -1 }, { "KAYNAK_REF", -1 } }));
        QCOMPARE(k->value("SERI_NO").toString(), QStringLiteral("SN100"));
        QCOMPARE(k->value("SERI_NO_ENT").toString(), QStringLiteral("SN100"));
        QCOMPARE(k->value("EK_BARKOD").toString(), QStringLiteral("EK100"));
        QCOMPARE(k->value("SERI_NO_URETICI").toString(), QStringLiteral("EK100"));
        // "2015.03" has no day, so the first of the month is taken, and the next test falls ten
        // years later, in March 2025.
        QVERIFY(k->value("SON_TEST_TARIHI").toString().startsWith(QStringLiteral("2015-03-01T00:00:00")));
        QVERIFY(k->value("GELECEK_TEST_TARIHI").toString().startsWith(QStringLiteral("2025-03-01T00:00:00")));
        // The day in "2012/07/15" is dropped, so the 15th becomes the 1st.
        QVERIFY(k->value("URETIM_TARIHI").toString().startsWith(QStringLiteral("2012-07-01T00:00:00")));
        QCOMPARE(k->value("HAREKET_DURUM_ID").toLongLong(), durum);
        QCOMPARE(k->value("HAREKET_MODUL_KODU").toString(), QStringLiteral("MU"));
        QCOMPARE(k->value("TUP_STOK_ID").toLongLong(), qint64(500));
        QCOMPARE(k->value("TUP_STOK_ADI").toString(), QStringLiteral("Tup 12"));
        QCOMPARE(k->value("TUP_STOK_SPECODE3").toString(), QStringLiteral("S3"));
        QCOMPARE(k->value("SON_DURUM_DEPO_ID").toLongLong(), qint64(6));
        QCOMPARE(k->value("TUP_SAHIBI_ID").toLongLong(), cariRef);
        QCOMPARE(k->value("SON_DURUM_MUSTERI").toString(), QStringLiteral("Bayi %1").arg(cariRef));
        // A new card has no service id until the upload's reply is stored; 77 together with
        // IS_SYNC 1 shows that this round trip was completed.
        QCOMPARE(k->value("ID").toLongLong(), qint64(77));
        QCOMPARE(k->value("IS_SYNC").toLongLong(), qint64(1));
    }

    // Unmatched: the picked item is registered with the service and becomes the type.
    void secilenTurEklenir()
    {
        m_servis->sonucVer(kontrolYolu, 2);
        m_servis->sonucVer(ekleYolu, 1);
        BllViewStokKarti v;
        // The picked row is taken from the stock view, so it carries the same columns as a real
        // choice.
        m_secilecek = v.getAll({ { "LOGICALREF", 600 } }).value(0);
        const auto k = bekle(BllTupKimlikKarti().degisimTupuEkle(etiket, cari(4)));
        QVERIFY(k);
        QCOMPARE(m_secimSayisi, 1);
        // The registration carries the picked item's reference, where the earlier match request
        // carried -1.
        QCOMPARE(eslestirme(m_servis->isteklerYolu(ekleYolu).first()).value("KAYNAK_REF").toLongLong(), qint64(600));
        QCOMPARE(k->value("TUP_STOK_ID").toLongLong(), qint64(600));
    }

    void turYoksaKartYok_data()
    {
        QTest::addColumn<bool>("secer");
        QTest::addColumn<int>("ekleKodu");
        QTest::newRow("secilmedi") << false << 1;
        QTest::newRow("eklenemedi") << true << 99;
    }

    void turYoksaKartYok()
    {
        QFETCH(bool, secer);
        QFETCH(int, ekleKodu);
        // The service reports a match, but item 12345 is not in the local stock, so the user is
        // asked as if there were none.
        m_servis->sonucVer(kontrolYolu, 1, QVariantMap { { "KAYNAK_REF", 12345 } }); // no such item
        m_servis->sonucVer(ekleYolu, ekleKodu);
        if (secer)
            m_secilecek = QVariantMap { { "LOGICALREF", 600 } };
        // Without a type nothing may be left behind: no card in the table and no upload, whether
        // the pick or its registration failed.
        QVERIFY(!bekle(BllTupKimlikKarti().degisimTupuEkle(etiket, cari(4))));
        QCOMPARE(m_secimSayisi, 1);
        QVERIFY(BllTupKimlikKarti().getAll().isEmpty());
        QVERIFY(m_servis->isteklerYolu(degisimYolu).isEmpty());
    }

    void okunamayanTarih()
    {
        QStringList bozuk = etiket;
        // Dashes are not accepted between year and month. The label is rejected before any request
        // goes out.
        bozuk[5] = QStringLiteral("2015-03");
        QVERIFY(!bekle(BllTupKimlikKarti().degisimTupuEkle(bozuk, cari(4))));
        QVERIFY(m_servis->istekler.isEmpty());
    }

    // A card whose upload failed is kept and answered; it goes up with the next upload.
    void gonderilemezseYereldeKalir()
    {
        m_servis->sonucVer(kontrolYolu, 1, QVariantMap { { "KAYNAK_REF", 500 } });
        // Replaces the echoing reply from init. ID stays -1 and IS_SYNC 0, which marks the card as
        // still to be sent.
        m_servis->sonucVer(degisimYolu, 99);
        const auto k = bekle(BllTupKimlikKarti().degisimTupuEkle(etiket, cari(4)));
        QVERIFY(k);
        QCOMPARE(k->value("ID").toLongLong(), qint64(-1));
        QCOMPARE(k->value("IS_SYNC").toLongLong(), qint64(0));
    }
};

KAV_TEST(DegisimTupuTest)
#include "tst_DegisimTupuTest.moc"
