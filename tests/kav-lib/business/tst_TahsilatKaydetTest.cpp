/*
 * Tests saving a collection or payment on the device through BllTahsilatOdeme. init() stores a
 * staff record and one customer card with known balances; the tests save through kaydet() or call
 * the repository directly, and read the result back from the database. They cover the derived
 * columns of the new row, the customer's balances, the notifications and the position record
 * written along with it. In these tests cpType 1 is a collection and 2 a payment, while mType 1 is
 * cash, 2 a cheque, 3 a bill and 4 a card.
 */
#include "AlanSifreleme.h"
#include "BllBildirim.h"
#include "BllTahsilatOdeme.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QSet>
#include <QTest>
#include <QUuid>
#include <cmath>
#include <memory>

namespace {

// CREDIT 10, DEBIT 20 and DOVIZLI_BAKIYE 100 are the starting balances from which the expected
// values of the balance tests are worked out.
QVariantMap cariKart(qint64 ref, const QString &ad = QStringLiteral("Cari"))
{
    return { { QStringLiteral("LOGICALREF"), ref }, { QStringLiteral("DEFINITION_"), ad },
        { QStringLiteral("TRADINGGRP"), QStringLiteral("TG") }, { QStringLiteral("CREDIT"), 10.0 },
        { QStringLiteral("DEBIT"), 20.0 }, { QStringLiteral("DOVIZLI_BAKIYE"), 100.0 } };
}

QVariantMap satir(qint64 pk)
{
    return BllTahsilatOdeme().getAll({ { QStringLiteral("PK_ID"), pk } }).value(0);
}

// Reads the card as it is stored now, not the map that the caller passed to the save.
QVariantMap cariSatiri(qint64 ref)
{
    return BaseRepository(QStringLiteral("M_CLCARD")).getAll({ { QStringLiteral("LOGICALREF"), ref } }).value(0);
}

// The extra information is kept as JSON text in one column, so it is parsed before single values
// can be compared.
QVariantMap ekBilgi(qint64 pk)
{
    return KavJson::parse(satir(pk).value(QStringLiteral("EK_BILGI_JSON")).toString().toUtf8()).toMap();
}

// Fixes what most tests don't care about: an amount of 100, currency 0, no bank account, no
// conversion and no parent. An empty fisNo lets the repository make up the number.
qint64 kaydet(BllTahsilatOdeme &depo, qint64 cpType, qint64 mType, const QVariantMap &cari,
    TahsilatSecenekleri s = {}, std::optional<qint64> kasa = std::nullopt, const QString &fisNo = QString())
{
    return bekle(depo.tahsilatOdemeKaydet(cpType, mType, 100.0, cari, QStringLiteral("aciklama"), QString(), 0,
        std::nullopt, fisNo, false, kasa, QVariant(), s));
}

} // namespace

class TahsilatKaydetTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        // These numbers come back in the saved rows: ID as CREATED_USER, CS_REF as the default
        // CSCARD_ID, SLSMAN_REF as SALESMAN_REF and BRANCH_ID as BRANCH.
        KavLocalStorage().storagePersonelEkle({ { QStringLiteral("ID"), 9 }, { QStringLiteral("CS_REF"), 44 },
            { QStringLiteral("SLSMAN_REF"), 3 }, { QStringLiteral("BRANCH_ID"), 2 } });
        // Balances are updated on the stored card, so it has to be in the table before a save.
        BaseRepository(QStringLiteral("M_CLCARD")).insertOrUpdate(cariKart(5));
    }

    void cleanup() { m_ortam.reset(); }

    // A saved collection or payment sends its module's notifications, filled from the new row.
    void kayitBildirimGonderir_data()
    {
        QTest::addColumn<qint64>("cpType");
        QTest::addColumn<int>("modul");
        QTest::newRow("collection") << qint64(1) << 4;
        QTest::newRow("payment") << qint64(2) << 5;
    }

    void kayitBildirimGonderir()
    {
        QFETCH(qint64, cpType);
        QFETCH(int, modul);
        // The notification is set up for modules 4 and 5, so one record serves both data rows. Its
        // client 9 matches the M_USER row below and the staff ID from init().
        BllBildirim().bulkInsert({ { { QStringLiteral("ID"), 1 }, { QStringLiteral("TUR"), 2 },
            { QStringLiteral("BASLIK"), QStringLiteral("B") }, { QStringLiteral("ICERIK"), QStringLiteral("I") },
            { QStringLiteral("MODUL_JSON_ARRAY"), QStringLiteral("[4,5]") },
            { QStringLiteral("TBX_CLIENT_JSON_ARRAY"), QStringLiteral("[9]") } } });
        BaseRepository(QStringLiteral("M_USER")).bulkInsert({ { { QStringLiteral("ID"), 9 } } });
        QStringList dolan;
        // A copy of the current filler, as the assignment below replaces the shared one.
        const BllBildirim::SablonDoldurucu eski = BllBildirim::sablonHazirla();
        // Only records which module and document it was called for. It refers to the local list
        // dolan, so the old filler has to be back in place before this method returns.
        BllBildirim::sablonHazirla() = [&dolan](QString icerik, qint64 belge, int m) -> QCoro::Task<QVariantMap> {
            dolan << QStringLiteral("%1/%2").arg(m).arg(belge);
            co_return QVariantMap { { QStringLiteral("mesaj"), icerik } };
        };
        BllTahsilatOdeme depo;
        const qint64 id = kaydet(depo, cpType, 1, cariKart(5));
        // Waits while events are processed, because the notification may be filled after the save
        // has returned. A collection with key 1 is expected as "4/1".
        QTRY_COMPARE(dolan, QStringList { QStringLiteral("%1/%2").arg(modul).arg(id) });
        BllBildirim::sablonHazirla() = eski;
    }

    // Generated cheque and bill numbers never repeat on the device, however fast the rows
    // come: many saved in the same moments each get their own 8 digits.
    void cekSenetNumaralariTekil()
    {
        BllTahsilatOdeme depo;
        QSet<QString> numaralar;
        for (int i = 0; i < 60; ++i) {
            // Alternates between bills and cheques, 30 of each, so the numbers must be unique
            // across both kinds and not only within one.
            const qint64 id = kaydet(depo, 1, i % 2 ? 2 : 3, cariKart(5));
            const QString no = satir(id).value(QStringLiteral("FICHE_NO")).toString();
            QCOMPARE(no.size(), 8);
            numaralar.insert(no);
        }
        // The set drops duplicates, so a single repeated number would make it smaller than 60.
        QCOMPARE(numaralar.size(), 60);
    }

    // A second save through the same repository starts from a clean map: the card data
    // of the first collection does not travel with the second.
    void ekBilgiPaylasilmaz()
    {
        // Both saves go through this one object on purpose; a second object would not show values
        // left over from the first save.
        BllTahsilatOdeme depo;
        TahsilatSecenekleri kartli;
        kartli.ekBilgi = QVariantMap { { QStringLiteral("CREDITCNO"), QStringLiteral("4111") },
            { QStringLiteral("POSTERMINALNUM"), QStringLiteral("T9") }, { QStringLiteral("PROJE_ID"), 12 } };
        const qint64 a = kaydet(depo, 1, 4, cariKart(5), kartli);
        const qint64 b = kaydet(depo, 1, 1, cariKart(5));
        // the card number is stored enciphered
        const QString kart = ekBilgi(a).value(QStringLiteral("CREDITCNO")).toString();
        // The plain digits must not appear anywhere in the stored text, and deciphering has to
        // give them back.
        QVERIFY(!kart.contains(QStringLiteral("4111")));
        QCOMPARE(AlanSifreleme::coz(kart), QStringLiteral("4111"));
        QCOMPARE(ekBilgi(a).value(QStringLiteral("POSTERMINALNUM")).toString(), QStringLiteral("T9"));
        QCOMPARE(ekBilgi(a).value(QStringLiteral("PROJE_ID")).toLongLong(), qint64(12));
        const QVariantMap ikinci = ekBilgi(b);
        // The card number may be present but empty in the second row, whereas the two keys below
        // must be missing altogether.
        QCOMPARE(ikinci.value(QStringLiteral("CREDITCNO")).toString(), QString());
        QVERIFY(!ikinci.contains(QStringLiteral("POSTERMINALNUM")));
        QVERIFY(!ikinci.contains(QStringLiteral("PROJE_ID")));
        // Comes from TRADINGGRP of the customer card and not from the options, so it is filled
        // without any extra information.
        QCOMPARE(ikinci.value(QStringLiteral("TRADING_GRP")).toString(), QStringLiteral("TG"));
    }

    // Every row has its own key from the moment it is saved.
    void anahtarKayitlaBirlikte()
    {
        BllTahsilatOdeme depo;
        const qint64 a = kaydet(depo, 1, 1, cariKart(5));
        const qint64 b = kaydet(depo, 1, 1, cariKart(5));
        const QString ka = satir(a).value(QStringLiteral("SPEC_FIELD3")).toString();
        const QString kb = satir(b).value(QStringLiteral("SPEC_FIELD3")).toString();
        // fromString() gives a null UUID for text it cannot read, so this checks the form of the
        // key as well as its presence.
        QVERIFY(!QUuid::fromString(ka).isNull());
        QVERIFY(!QUuid::fromString(kb).isNull());
        QVERIFY(ka != kb);
        // A new row starts at 0, the state in which it waits for the push.
        QCOMPARE(satir(a).value(QStringLiteral("IS_SYNC")).toLongLong(), qint64(0));
    }

    void bakiye_data()
    {
        QTest::addColumn<int>("cpType");
        QTest::addColumn<double>("kur");
        QTest::addColumn<double>("credit");
        QTest::addColumn<double>("debit");
        QTest::addColumn<double>("dovizli");
        // A collection adds the 100 to CREDIT, 10 + 100 = 110, and a payment adds it to DEBIT, 20
        // + 100 = 120. A rate of 0.0 stands for no rate, and then the foreign balance stays at
        // 100.
        QTest::newRow("tahsilat yerel para") << 1 << 0.0 << 110.0 << 20.0 << 100.0;
        QTest::newRow("odeme yerel para") << 2 << 0.0 << 10.0 << 120.0 << 100.0;
        // With rate 4 the amount is worth 100 / 4 = 25 in foreign currency. A collection lowers
        // that balance to 75 and a payment, in the next row, raises it to 125.
        QTest::newRow("tahsilat kur 4") << 1 << 4.0 << 110.0 << 20.0 << 75.0;
        QTest::newRow("odeme kur 4") << 2 << 4.0 << 10.0 << 120.0 << 125.0;
    }

    // Without a rate the foreign-currency balance keeps its finite value.
    void bakiye()
    {
        QFETCH(int, cpType);
        QFETCH(double, kur);
        QFETCH(double, credit);
        QFETCH(double, debit);
        QFETCH(double, dovizli);
        BllTahsilatOdeme depo;
        TahsilatSecenekleri s;
        // For 0 the option is left unset, which is the case where a division by the rate must not
        // happen.
        if (kur > 0)
            s.dovizKuru = kur;
        kaydet(depo, cpType, 1, cariKart(5), s);
        const QVariantMap c = cariSatiri(5);
        QCOMPARE(c.value(QStringLiteral("CREDIT")).toDouble(), credit);
        QCOMPARE(c.value(QStringLiteral("DEBIT")).toDouble(), debit);
        QVERIFY(std::isfinite(c.value(QStringLiteral("DOVIZLI_BAKIYE")).toDouble()));
        QCOMPARE(c.value(QStringLiteral("DOVIZLI_BAKIYE")).toDouble(), dovizli);
    }

    // Two saves for one customer both count, whatever copy of the card the caller holds.
    void ardisikBakiyeler()
    {
        BllTahsilatOdeme depo;
        const QVariantMap kart = cariKart(5);
        kaydet(depo, 1, 1, kart);
        kaydet(depo, 1, 1, kart);
        // 10 + 100 + 100. The map kart still says 10 at the second save, so a balance computed
        // from it would end at 110.
        QCOMPARE(cariSatiri(5).value(QStringLiteral("CREDIT")).toDouble(), 210.0);
    }

    void fisNoVeKasa_data()
    {
        QTest::addColumn<int>("cpType");
        QTest::addColumn<int>("mType");
        // An invalid QVariant stands for no cash desk and is turned into an empty optional in the
        // test.
        QTest::addColumn<QVariant>("kasa");
        QTest::addColumn<int>("fisNoUzunlugu");
        QTest::addColumn<qint64>("kasaKolonu");
        // Cash desk 0 is replaced by the staff member's CS_REF, 44. Another number is kept, and no
        // desk at all is stored as -1. Generated numbers have 15 characters for cash and 8 for
        // cheques and bills.
        QTest::newRow("nakit odeme kasa 0") << 2 << 1 << QVariant(qint64(0)) << 15 << qint64(44);
        QTest::newRow("nakit tahsilat kasa 7") << 1 << 1 << QVariant(qint64(7)) << 15 << qint64(7);
        QTest::newRow("cek kasa yok") << 1 << 2 << QVariant() << 8 << qint64(-1);
        QTest::newRow("senet kasa 3") << 2 << 3 << QVariant(qint64(3)) << 8 << qint64(3);
    }

    void fisNoVeKasa()
    {
        QFETCH(int, cpType);
        QFETCH(int, mType);
        QFETCH(QVariant, kasa);
        QFETCH(int, fisNoUzunlugu);
        QFETCH(qint64, kasaKolonu);
        BllTahsilatOdeme depo;
        const qint64 id = kaydet(depo, cpType, mType, cariKart(5), {},
            kasa.isValid() ? std::optional<qint64>(kasa.toLongLong()) : std::nullopt);
        const QVariantMap s = satir(id);
        QCOMPARE(s.value(QStringLiteral("FICHE_NO")).toString().size(), fisNoUzunlugu);
        QCOMPARE(s.value(QStringLiteral("CSCARD_ID")).toLongLong(), kasaKolonu);
        QCOMPARE(s.value(QStringLiteral("SALESMAN_REF")).toLongLong(), qint64(3));
        QCOMPARE(s.value(QStringLiteral("CREATED_USER")).toLongLong(), qint64(9));
        QCOMPARE(s.value(QStringLiteral("BRANCH")).toLongLong(), qint64(2));
        // The staff record from init() has no department, and 0 is stored for it.
        QCOMPARE(s.value(QStringLiteral("DEPARTMENT")).toLongLong(), qint64(0));
    }

    // A number given by the caller is stored unchanged, even for a cheque, which would otherwise
    // get 8 generated digits.
    void verilenFisNoKalir()
    {
        BllTahsilatOdeme depo;
        const qint64 id = kaydet(depo, 1, 2, cariKart(5), {}, std::nullopt, QStringLiteral("CEK-77"));
        QCOMPARE(satir(id).value(QStringLiteral("FICHE_NO")).toString(), QStringLiteral("CEK-77"));
    }

    void unvan_data()
    {
        QTest::addColumn<int>("uzunluk");
        QTest::addColumn<QString>("beklenen");
        // The limit is 37 characters: a name of 38 is cut to 37 and gets three dots, so the title
        // is 40 long. A name of exactly 37 stays whole.
        QTest::newRow("38") << 38 << QString(37, QLatin1Char('a')) + QStringLiteral("...");
        QTest::newRow("37") << 37 << QString(37, QLatin1Char('a'));
    }

    void unvan()
    {
        QFETCH(int, uzunluk);
        QFETCH(QString, beklenen);
        BllTahsilatOdeme depo;
        const qint64 id = kaydet(depo, 1, 1, cariKart(5, QString(uzunluk, QLatin1Char('a'))));
        QCOMPARE(satir(id).value(QStringLiteral("TITLE")).toString(), beklenen);
    }

    // A due date that cannot be read stops the save before anything is written.
    void okunamayanVade()
    {
        BllTahsilatOdeme depo;
        TahsilatSecenekleri s;
        s.cekSenetBilgisi = QVariantMap { { QStringLiteral("vadeTarihi"), QStringLiteral("yarin") } };
        QVERIFY_THROWS_EXCEPTION(KavHata, kaydet(depo, 1, 2, cariKart(5), s));
        QVERIFY(BllTahsilatOdeme().getAll().isEmpty());
        // The unchanged balance shows that the customer card was not touched either.
        QCOMPARE(cariSatiri(5).value(QStringLiteral("CREDIT")).toDouble(), 10.0);

        // The same repository is used again with a readable date, so the refused save must not
        // keep it from working.
        s.cekSenetBilgisi = QVariantMap { { QStringLiteral("vadeTarihi"), QStringLiteral("2025-01-31T00:00:00") } };
        const qint64 id = kaydet(depo, 1, 2, cariKart(5), s);
        QCOMPARE(KavJson::parse(satir(id).value(QStringLiteral("CEK_SENET_BILGISI_JSON")).toString().toUtf8()).toMap(),
            *s.cekSenetBilgisi);
    }

    void gonderimSekli_data()
    {
        QTest::addColumn<int>("cpType");
        QTest::addColumn<int>("mType");
        QTest::addColumn<qint64>("durum");
        // Each setting has its own number, so a status taken from the wrong entry is noticed. Cash
        // and card differ by direction.
        QTest::newRow("nakit tahsilat") << 1 << 1 << qint64(11);
        QTest::newRow("nakit odeme") << 2 << 1 << qint64(12);
        QTest::newRow("kredi tahsilat") << 1 << 4 << qint64(13);
        QTest::newRow("kredi odeme") << 2 << 4 << qint64(14);
        // A cheque payment still uses CEK_TAHSILAT, as cheques and bills have one setting for both
        // directions.
        QTest::newRow("cek") << 2 << 2 << qint64(15);
        QTest::newRow("senet") << 1 << 3 << qint64(16);
    }

    void gonderimSekli()
    {
        QFETCH(int, cpType);
        QFETCH(int, mType);
        QFETCH(qint64, durum);
        Static::ayarlarJsonSistem().insert(QStringLiteral("TAHSILAT_ODEME_GONDERIM_SEKLI"),
            QVariantMap { { QStringLiteral("NAKIT_TAHSILAT"), 11 }, { QStringLiteral("NAKIT_ODEME"), 12 },
                { QStringLiteral("KREDI_TAHSILAT"), 13 }, { QStringLiteral("KREDI_ODEME"), 14 },
                { QStringLiteral("CEK_TAHSILAT"), 15 }, { QStringLiteral("SENET_TAHSILAT"), 16 } });
        BllTahsilatOdeme depo;
        const qint64 id = kaydet(depo, cpType, mType, cariKart(5));
        // The settings are shared by all tests, so the entry is removed before the comparison,
        // which may leave the method early.
        Static::ayarlarJsonSistem().remove(QStringLiteral("TAHSILAT_ODEME_GONDERIM_SEKLI"));
        QCOMPARE(satir(id).value(QStringLiteral("STATUS")).toLongLong(), durum);
    }

    // Both saves receive the same bank account, but only the card row stores it; the cash row gets
    // -1 in both bank columns. The last argument ends up in PARENT_ID.
    void kartBankaHesabi()
    {
        BllTahsilatOdeme depo;
        const QVariantMap hesap { { QStringLiteral("LOGICALREF"), 70 }, { QStringLiteral("BANKREF"), 8 } };
        const qint64 kart = bekle(depo.tahsilatOdemeKaydet(1, 4, 50.0, cariKart(5), QString(), QString(), 0, hesap,
            QString(), false, std::nullopt, QVariant(qint64(3))));
        const qint64 nakit = bekle(depo.tahsilatOdemeKaydet(1, 1, 50.0, cariKart(5), QString(), QString(), 0, hesap,
            QString(), false, std::nullopt, QVariant()));
        QCOMPARE(satir(kart).value(QStringLiteral("BANKACC_REF")).toLongLong(), qint64(70));
        QCOMPARE(satir(kart).value(QStringLiteral("BANK_REF")).toLongLong(), qint64(8));
        QCOMPARE(satir(kart).value(QStringLiteral("PARENT_ID")).toLongLong(), qint64(3));
        QCOMPARE(satir(nakit).value(QStringLiteral("BANKACC_REF")).toLongLong(), qint64(-1));
        QCOMPARE(satir(nakit).value(QStringLiteral("BANK_REF")).toLongLong(), qint64(-1));
    }

    void cevrilmisTutar_data()
    {
        QTest::addColumn<bool>("cevrilmis");
        QTest::addColumn<bool>("ters");
        QTest::addColumn<double>("toplam");
        QTest::addColumn<double>("kur");
        // Without conversion the total stays at 100, whatever the rate and the direction say.
        QTest::newRow("cevrilmeden") << false << true << 100.0 << 4.0;
        // With ters set the amount is divided by the rate, 100 / 4 = 25; without it the amount is
        // multiplied, 100 x 4 = 400.
        QTest::newRow("bolerek") << true << true << 25.0 << 4.0;
        QTest::newRow("carparak") << true << false << 400.0 << 4.0;
        // 100 / 3 is 33.333..., stored with two decimals.
        QTest::newRow("yuvarlanir") << true << true << 33.33 << 3.0;
    }

    // The converted amount is rounded; the typed rate becomes the currency's rate.
    void cevrilmisTutar()
    {
        QFETCH(bool, cevrilmis);
        QFETCH(bool, ters);
        QFETCH(double, toplam);
        QFETCH(double, kur);
        const QVariantList eski = Static::dovizListesi();
        // The list rate of 2.0 differs from the typed rates 3 and 4, so CURR_RATE shows which of
        // the two was used.
        Static::dovizListesi() = { QVariantMap { { "DovizTipi", 1 }, { "EfektifSatis", 2.0 } } };
        TahsilatSecenekleri s;
        s.tersIslem = ters;
        s.dovizKuru = kur;
        BllTahsilatOdeme depo;
        const qint64 id = bekle(depo.tahsilatOdemeKaydet(1, 1, 100.0, cariKart(5), QString(), QString(), 1,
            std::nullopt, QString(), cevrilmis, std::nullopt, QVariant(), s));
        // The list is shared, so it is put back before the comparisons can end the method.
        Static::dovizListesi() = eski;
        QCOMPARE(satir(id).value(QStringLiteral("TOTAL")).toDouble(), toplam);
        QCOMPARE(ekBilgi(id).value(QStringLiteral("CURRENCY")).toLongLong(), qint64(1));
        QCOMPARE(ekBilgi(id).value(QStringLiteral("CURR_RATE")).toDouble(), kur);
        QCOMPARE(ekBilgi(id).value(QStringLiteral("LINEEXCTYP")).toLongLong(), qint64(2));
    }

    // The save stamps the newest known position; the first one takes the device's own.
    void konumDamgasi()
    {
        BllTahsilatOdeme depo;
        kaydet(depo, 1, 4, cariKart(5));
        const auto ilk = BaseRepository(QStringLiteral("M_CLIENT_GEOPOS")).getAll();
        QCOMPARE(ilk.size(), 1);
        // No position is known yet, and the latitude is stored as 0.0 in the test environment.
        QCOMPARE(ilk.first().value(QStringLiteral("ENLEM")).toDouble(), 0.0);
        QCOMPARE(ilk.first().value(QStringLiteral("KONUM_TURU")).toLongLong(), qint64(14));
        // Marks the first record as sent, so that the query for IS_SYNC = 0 further down finds
        // only the one written by the second save.
        BaseRepository(QStringLiteral("M_CLIENT_GEOPOS")).execRawQuery(QStringLiteral("update M_CLIENT_GEOPOS set IS_SYNC = 1"));
        // Acts as the newest known position. It is stored as already sent, so it stays out of that
        // query, but the next save has to take over its latitude of 38.4.
        BaseRepository(QStringLiteral("M_CLIENT_GEOPOS")).insertOrUpdate({ { QStringLiteral("ENLEM"), 38.4 }, { QStringLiteral("IS_SYNC"), 1 } });
        const qint64 id = kaydet(depo, 1, 4, cariKart(5));
        const auto konumlar = BaseRepository(QStringLiteral("M_CLIENT_GEOPOS")).getAllWithSpecificQuery(QStringLiteral("IS_SYNC = 0"));
        QCOMPARE(konumlar.size(), 1);
        QCOMPARE(konumlar.first().value(QStringLiteral("KONUM_TURU")).toLongLong(), qint64(14));
        // The record is tied to its document by the number and to the customer by the card's
        // LOGICALREF.
        QCOMPARE(konumlar.first().value(QStringLiteral("BELGE_NO")).toString(), satir(id).value(QStringLiteral("FICHE_NO")).toString());
        QCOMPARE(konumlar.first().value(QStringLiteral("CARI_ID")).toLongLong(), qint64(5));
        QCOMPARE(konumlar.first().value(QStringLiteral("ENLEM")).toDouble(), 38.4);
    }
};

KAV_TEST(TahsilatKaydetTest)
#include "tst_TahsilatKaydetTest.moc"
