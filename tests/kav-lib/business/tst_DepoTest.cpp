/*
 * Checks the warehouse code: downloading the list, working out which warehouses a user may use,
 * sending a transfer and listing transfer slips. Transfer lines wait in M_ORDER_LINE under a slip
 * id, are packed with a header into one form post, and are deleted once the service accepts them.
 * The slots therefore look at both ends, the request the fake service recorded and the rows left
 * in the table. User, permissions and service address reach the code through local storage, so
 * they must be written before the call under test.
 */
#include "BllDepo.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "LINE_DETAILS.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {

QVariantMap depoSatiri(qint64 nr)
{
    return { { QStringLiteral("NR"), nr }, { QStringLiteral("NAME"), QStringLiteral("Depo %1").arg(nr) } };
}

// Keeps the order of the rows, so comparisons against it also check sorting.
QList<qint64> numaralar(const QList<QVariantMap> &satirlar)
{
    QList<qint64> l;
    for (const QVariantMap &s : satirlar)
        l << s.value(QStringLiteral("NR")).toLongLong();
    return l;
}

const QString transferYolu = QStringLiteral("/api/Belge/DepoTransferi");

} // namespace

class DepoTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    KavLocalStorage m_depo;

    // Stores the user and the warehouse permissions as the JSON texts that the code under test
    // reads back. The permissions must sit under YETKI_ROOT and AMBAR_YETKI to be found.
    void kullanici(const QVariantMap &personel, const QVariantMap &ambarYetki)
    {
        m_depo.setLocalStorageString(QStringLiteral("personel"), QString::fromUtf8(KavJson::yaz(personel)));
        m_depo.setLocalStorageString(QStringLiteral("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap {
                { QStringLiteral("YETKI_ROOT"), QVariantMap { { QStringLiteral("AMBAR_YETKI"), ambarYetki } } } })));
    }

    // Takes the latest transfer request, so a slot that sends twice sees its second order. The
    // form field holds a list, of which the first order is returned; with no request the map is
    // empty.
    QVariantMap gonderilenSiparis() const
    {
        const auto istekler = m_servis->isteklerYolu(transferYolu);
        if (istekler.isEmpty())
            return {};
        return KavJson::parse(istekler.last().form.value(QStringLiteral("eklenecek_siparisler")).toUtf8()).toList().value(0).toMap();
    }

    // Lines still waiting under a slip id; 0 after a transfer means they were removed.
    static int bekleyenSatir(qint64 fis)
    {
        return BaseRepository(QStringLiteral("M_ORDER_LINE")).getAll({ { QStringLiteral("ORDFICHEREF"), fis } }).size();
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        m_depo.storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        // Marks the connection as up before each case, so the state does not depend on what ran
        // earlier.
        Static::baglantiDurumuNotifier().setValue(true);
    }

    void cleanup()
    {
        m_servis.reset();
        m_ortam.reset();
    }

    void indirme_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariantList>("cevap");
        QTest::addColumn<QList<qint64>>("beklenen");
        QTest::newRow("basari") << 1 << QVariantList { depoSatiri(1), depoSatiri(2) } << QList<qint64> { 1, 2 };
        // An empty list is a valid answer and clears the table, so row 9 goes too.
        QTest::newRow("bos liste tabloyu bosaltir") << 1 << QVariantList {} << QList<qint64> {};
        // Code 5 still replaces the rows when a list comes with it; of the codes tried here, 99 is
        // the one that leaves the old table alone.
        QTest::newRow("baska kod") << 5 << QVariantList { depoSatiri(3) } << QList<qint64> { 3 };
        QTest::newRow("kod 99") << 99 << QVariantList { depoSatiri(3) } << QList<qint64> { 9 };
    }

    void indirme()
    {
        QFETCH(int, kod);
        QFETCH(QVariantList, cevap);
        QFETCH(QList<qint64>, beklenen);
        BllDepo depo;
        // Warehouse 9 is in none of the answers, so its presence afterwards tells whether the
        // table was replaced.
        depo.bulkInsert({ depoSatiri(9) });
        m_servis->sonucVer(QStringLiteral("/api/tanimlamalar/depolar"), kod, cevap);
        bekle(depo.syncDepolar());
        QCOMPARE(m_servis->istekler.first().method, QByteArray("GET"));
        QCOMPARE(numaralar(depo.getAll()), beklenen);
    }

    void yetkiliDepolar_data()
    {
        QTest::addColumn<QVariant>("yetkili");
        QTest::addColumn<QVariant>("kendi");
        QTest::addColumn<QList<qint64>>("beklenen");
        // An empty permission text adds nothing and is no error, so the user's own warehouse is
        // all that remains.
        QTest::newRow("yalniz kendi") << QVariant(QString()) << QVariant(4) << QList<qint64> { 4 };
        // 5 and 3 from the permission plus the user's own 1 come back as 1, 3, 5: the result
        // follows the table, not the order in the permission.
        QTest::newRow("yetki ve kendi, tablo sirasi") << QVariant(QStringLiteral("[5,3]")) << QVariant(1)
                                                     << QList<qint64> { 1, 3, 5 };
        QTest::newRow("hicbiri") << QVariant() << QVariant() << QList<qint64> {};
        // The permission may be a real list as well as a JSON text of one; both forms have to be
        // accepted.
        QTest::newRow("liste olarak") << QVariant(QVariantList { 2 }) << QVariant() << QList<qint64> { 2 };
    }

    void yetkiliDepolar()
    {
        QFETCH(QVariant, yetkili);
        QFETCH(QVariant, kendi);
        QFETCH(QList<qint64>, beklenen);
        QVariantMap personel { { QStringLiteral("ID"), 7 } };
        // An invalid value stands for a missing key, which is not the same as a key with an empty
        // value.
        if (kendi.isValid())
            personel.insert(QStringLiteral("WAREHOUSE_REF"), kendi);
        QVariantMap yetki;
        if (yetkili.isValid())
            yetki.insert(QStringLiteral("YETKILI_DEPOLAR"), yetkili);
        kullanici(personel, yetki);
        BllDepo().bulkInsert({ depoSatiri(1), depoSatiri(2), depoSatiri(3), depoSatiri(4), depoSatiri(5) });
        QCOMPARE(numaralar(BllDepo().yetkiliDepolariGetir()), beklenen);
    }

    void transfer()
    {
        kullanici({ { QStringLiteral("ID"), 7 }, { QStringLiteral("CLIENT_SLSMAN_REF"), 33 } },
            { { QStringLiteral("DEPO_TRANSFER_GIRIS_AMBAR_DURUMU"), 1 } });
        const BaseRepository satirlar(QStringLiteral("M_ORDER_LINE"));
        // Two lines belong to slip -99, which is used when the caller names no slip id. The line
        // under -98 must be neither sent nor deleted.
        satirlar.bulkInsert({ { { QStringLiteral("ORDFICHEREF"), -99 }, { QStringLiteral("AMOUNT"), 2.0 } },
            { { QStringLiteral("ORDFICHEREF"), -99 }, { QStringLiteral("AMOUNT"), 3.0 } },
            { { QStringLiteral("ORDFICHEREF"), -98 }, { QStringLiteral("AMOUNT"), 4.0 } } });
        // The totals are handed in ready made: 100 less 10 discount is 90, and 16.2 tax makes
        // 106.2. No line adds up to them, so the header figures must come from here.
        LINE_DETAILS toplam;
        toplam.TOPLAM = 100;
        toplam.ARA_TOPLAM = 90;
        toplam.GENEL_TOPLAM = 106.2;
        toplam.TOPLAM_KDV = 16.2;
        toplam.TOPLAM_ISKONTO = 10;
        m_servis->sonucVer(transferYolu, 1);

        DepoTransferSecenekleri s;
        s.aciklama = QStringLiteral("not");
        s.fisNo = QStringLiteral("F1");
        s.specode = QStringLiteral("OZ");
        s.tarih = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        QVERIFY(bekle(BllDepo().depoTransferi(1, 2, toplam, s)));

        const FakeService::Istek istek = m_servis->istekler.first();
        QCOMPARE(istek.method, QByteArray("POST"));
        QCOMPARE(istek.form.value(QStringLiteral("kaynak_depo")), QStringLiteral("1"));
        QCOMPARE(istek.form.value(QStringLiteral("hedef_depo")), QStringLiteral("2"));
        const QVariantMap siparis = gonderilenSiparis();
        const QVariantMap baslik = siparis.value(QStringLiteral("ORDER_FICHE")).toMap();
        // SALESMANREF 33 comes from the user's CLIENT_SLSMAN_REF and STATUS 1 from the permission
        // set above. NETTOTAL and TRNET both carry GENEL_TOPLAM, and TOTALDISCOUNTED carries
        // ARA_TOPLAM.
        const QVariantMap beklenen { { "PK_ID", -99 }, { "LOGICALREF", 0 }, { "TRCODE", 25 }, { "FICHENO", "F1" },
            { "GENEXP1", "not" }, { "GENEXP2", "" }, { "SPECODE", "OZ" }, { "CLIENTREF", 0 }, { "STATUS", 1 },
            { "SALESMANREF", 33 }, { "GENEXCTYP", 0 }, { "TOTALDISCOUNTS", 10 }, { "TOTALDISCOUNTED", 90 },
            { "TOTALVAT", 16.2 }, { "GROSSTOTAL", 100 }, { "NETTOTAL", 106.2 }, { "TRNET", 106.2 }, { "REPORTNET", 0 },
            { "IS_SYNC", 1 }, { "M_TYPE", 99 } };
        // Compared as text so that a whole number matches however JSON typed it: 90 and 90.0 both
        // read "90". The key is the failure message, which shows the field that differs.
        for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it)
            QVERIFY2(baslik.value(it.key()).toString() == it.value().toString(), qPrintable(it.key()));
        // Just the start is compared, so a fraction or zone after the seconds does not matter.
        QVERIFY(baslik.value(QStringLiteral("DATE_")).toString().startsWith(QStringLiteral("2024-03-05T14:07:09")));
        QVERIFY(!baslik.value(QStringLiteral("APPROVEDATE")).toString().isEmpty());
        QCOMPARE(siparis.value(QStringLiteral("ORDER_DETAILS")).toList().size(), 2);
        // Both sent lines are gone after the service's yes, while the foreign line survives.
        QCOMPARE(bekleyenSatir(-99), 0);
        QCOMPARE(bekleyenSatir(-98), 1);
    }

    void transferVarsayilanlari()
    {
        m_servis->sonucVer(transferYolu, 1);
        DepoTransferSecenekleri s;
        // A card whose LOGICALREF is 0 gives CLIENTREF 0, the same as passing no card at all.
        s.cariKart = M_CLCARD::fromJson({ { QStringLiteral("LOGICALREF"), 0 } });
        s.siparisID = -98;
        QVERIFY(bekle(BllDepo().depoTransferi(3, 4, LINE_DETAILS(), s)));
        const QVariantMap siparis = gonderilenSiparis();
        const QVariantMap baslik = siparis.value(QStringLiteral("ORDER_FICHE")).toMap();
        // With no fisNo a number is generated, and DOCODE must not simply repeat it.
        QVERIFY(!baslik.value(QStringLiteral("FICHENO")).toString().isEmpty());
        QVERIFY(baslik.value(QStringLiteral("FICHENO")) != baslik.value(QStringLiteral("DOCODE")));
        QCOMPARE(baslik.value(QStringLiteral("CLIENTREF")).toLongLong(), 0);
        // No permission is stored in this slot, so the status is 0, against 1 in the transfer
        // slot.
        QCOMPARE(baslik.value(QStringLiteral("STATUS")).toLongLong(), 0);
        // With no lines under -98 the list must still be present and empty; a missing key would
        // read as an invalid value and fail the comparison.
        QCOMPARE(siparis.value(QStringLiteral("ORDER_DETAILS")), QVariant(QVariantList()));

        // The same options are sent again with a real customer, whose reference now has to reach
        // the header.
        s.cariKart = M_CLCARD::fromJson({ { QStringLiteral("LOGICALREF"), 12 } });
        bekle(BllDepo().depoTransferi(3, 4, LINE_DETAILS(), s));
        QCOMPARE(gonderilenSiparis().value(QStringLiteral("ORDER_FICHE")).toMap().value(QStringLiteral("CLIENTREF")).toLongLong(), 12);
    }

    // Lines of another owner under the same slip id (a cylinder transfer's customer) are
    // neither sent nor removed when the caller names its own owner.
    void satirSahibiniAyirir()
    {
        const BaseRepository satirlar(QStringLiteral("M_ORDER_LINE"));
        satirlar.bulkInsert({ { { QStringLiteral("ORDFICHEREF"), -99 }, { QStringLiteral("CLIENTREF"), -1 },
                                  { QStringLiteral("AMOUNT"), 2.0 } },
            { { QStringLiteral("ORDFICHEREF"), -99 }, { QStringLiteral("CLIENTREF"), 77 }, { QStringLiteral("AMOUNT"), 9.0 } } });
        m_servis->sonucVer(transferYolu, 1);
        DepoTransferSecenekleri s;
        // Narrows the slip to lines whose CLIENTREF is -1. Left unset, as in the transfer slot,
        // the lines are chosen by slip id alone.
        s.satirSahibi = -1;
        QVERIFY(bekle(BllDepo().depoTransferi(1, 2, LINE_DETAILS(), s)));
        const QVariantList giden = gonderilenSiparis().value(QStringLiteral("ORDER_DETAILS")).toList();
        QCOMPARE(giden.size(), 1);
        QCOMPARE(giden.first().toMap().value(QStringLiteral("CLIENTREF")).toLongLong(), -1);
        // The line of customer 77 must still be there, since deleting by slip id alone would lose
        // another owner's work.
        const QList<QVariantMap> kalan = satirlar.getAll({ { QStringLiteral("ORDFICHEREF"), -99 } });
        QCOMPARE(kalan.size(), 1);
        QCOMPARE(kalan.first().value(QStringLiteral("CLIENTREF")).toLongLong(), 77);
    }

    // A refusal and an error end alike: the call returns false and the line stays, so the user can
    // send it again.
    void reddedilenTransferSatirlariKorur_data()
    {
        QTest::addColumn<int>("kod");
        QTest::newRow("ret") << 2;
        QTest::newRow("hata") << 99;
    }

    void reddedilenTransferSatirlariKorur()
    {
        QFETCH(int, kod);
        BaseRepository(QStringLiteral("M_ORDER_LINE")).bulkInsert({ { { QStringLiteral("ORDFICHEREF"), -99 } } });
        m_servis->sonucVer(transferYolu, kod);
        QVERIFY(!bekle(BllDepo().depoTransferi(1, 2, LINE_DETAILS())));
        QCOMPARE(bekleyenSatir(-99), 1);
    }

    void transferFisleri()
    {
        const QVariantList fisler { QVariantMap { { QStringLiteral("FICHENO"), QStringLiteral("X") } } };
        m_servis->sonucVer(QStringLiteral("/api/Belge/LogoStokFisListesi"), 1, fisler);
        BllDepo depo;
        // The service's list is returned as it came.
        QCOMPARE(bekle(depo.depoTransferFisleri({ { "tarih1", "2024-01-01" }, { "tarih2", "2024-01-31" } })), QVariant(fisler));
        // The second call fills the optional filters; the two depot keys change spelling on the
        // way, from KAYNAK_DEPO to kaynakDepo.
        bekle(depo.depoTransferFisleri({ { "tarih1", "a" }, { "tarih2", "b" }, { "aranan", "x" }, { "KAYNAK_DEPO", "3" },
            { "HEDEF_DEPO", "4" } }));
        const auto istekler = m_servis->istekler;
        // The whole form is compared, so an extra or missing field fails as well. The caller gave
        // two dates and the rest are defaults: -1 for no filter on salesman, customer or depot,
        // and 25, the TRCODE a transfer is sent with.
        QCOMPARE(istekler.at(0).form,
            (QMap<QString, QString> { { "tarih1", "2024-01-01" }, { "tarih2", "2024-01-31" }, { "aranan", "" },
                { "slsman_ref", "-1" }, { "belge_turu", "0" }, { "specode", "" }, { "cari_id", "-1" }, { "skip", "0" },
                { "trCodeArray", "[25]" }, { "take", "100" }, { "kaynakDepo", "-1" }, { "hedefDepo", "-1" } }));
        QCOMPARE(istekler.at(1).form.value(QStringLiteral("kaynakDepo")), QStringLiteral("3"));
        QCOMPARE(istekler.at(1).form.value(QStringLiteral("hedefDepo")), QStringLiteral("4"));
        QCOMPARE(istekler.at(1).form.value(QStringLiteral("aranan")), QStringLiteral("x"));
    }
};

KAV_TEST(DepoTest)
#include "tst_DepoTest.moc"
