/*
 * Pushes locally made records to a fake service that fails on demand, then compares the local
 * tables with what the fake ERP holds. One test breaks a chosen page of a paged push and checks
 * which documents are marked as sent. The other runs many random cycles with two pushes started
 * together, then turns the faults off and lets clean pushes finish the work. Both set the service
 * address, the connection state and the version before any push. The request timeout and the page
 * size are shared static values, so they are put back after each test.
 */
#include "BaseRepository.h"
#include "BllSiparisBaslik.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavTestRegistry.h"
#include "M_COLLECTION_PAYMENT.h"
#include "M_ORDER_FICHE.h"
#include "SahteErp.h"
#include "Static.h"
#include "Sync.h"
#include "TestOrtami.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <memory>

// Documents and collections made on the machine reach the ERP exactly once, and nothing made
// here is lost, whatever the network does to the pushes.
class SyncGuvenilirlikTest : public QObject
{
    Q_OBJECT

    int m_eskiZamanAsimi = 0;

    // The number of lines made for the document.
    static int belgeYap(QRandomGenerator &rng, int sira)
    {
        static const int turler[] { 1, 2, 3 };
        M_ORDER_FICHE b;
        // The type and the number of lines both come from the caller's generator, in this order,
        // so changing the draws changes what a given seed produces.
        b.setDeger(QStringLiteral("M_TYPE"), qint64(turler[rng.bounded(3)]));
        b.setDeger(QStringLiteral("TRCODE"), qint64(8));
        b.setDeger(QStringLiteral("FICHENO"), QStringLiteral("B%1").arg(sira));
        b.setDeger(QStringLiteral("REPORTNET"), 10.0);
        // The header is stored first because its key goes into every line. The result is
        // dereferenced unchecked, so the insert has to succeed.
        const qint64 pk = *BaseRepository(QStringLiteral("M_ORDER_FICHE")).insertOrUpdate(b.toJson(), true);
        // Between 1 and 3 lines, never none; the last check of the random test relies on each
        // document having some.
        const int satir = 1 + rng.bounded(3);
        for (int i = 0; i < satir; ++i)
            BaseRepository(QStringLiteral("M_ORDER_LINE"))
                .insertOrUpdate({ { QStringLiteral("ORDFICHEREF"), pk }, { QStringLiteral("CLIENTREF"), qint64(7) },
                                    { QStringLiteral("AMOUNT"), 1.0 + i } },
                    true);
        return satir;
    }

    static void tahsilatYap(int sira)
    {
        M_COLLECTION_PAYMENT t;
        t.setDeger(QStringLiteral("FICHE_NO"), QStringLiteral("T%1").arg(sira));
        t.setDeger(QStringLiteral("M_TYPE"), qint64(1));
        t.setDeger(QStringLiteral("CP_TYPE"), qint64(1));
        t.setDeger(QStringLiteral("TOTAL"), 5.0);
        BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT")).insertOrUpdate(t.toJson(), true);
    }

private Q_SLOTS:
    void init() { m_eskiZamanAsimi = KavHttp::servisZamanAsimiMs; }
    void cleanup()
    {
        // Qt Test calls this even after a failed check has left the test early, so a shortened
        // timeout cannot leak into the next test.
        KavHttp::servisZamanAsimiMs = m_eskiZamanAsimi;
        BllSiparisBaslik::sayfaBelgeSayisi = 200;
    }

    // The backlog goes up in pages; a fault on the middle page of three leaves the first page
    // sent and the rest unsent, and the clean pass after it duplicates nothing.
    void sayfaArizasi_data()
    {
        QTest::addColumn<int>("ariza");
        QTest::newRow("kaydedip koptu") << int(FakeService::Ariza::IsleyipKes);
        QTest::newRow("sunucu hatasi") << int(FakeService::Ariza::Hata500);
        QTest::newRow("bozuk govde") << int(FakeService::Ariza::BozukGovde);
    }

    void sayfaArizasi()
    {
        QFETCH(int, ariza);
        TestOrtami ortam;
        FakeService servis;
        SahteErp erp(servis);
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis.adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        servisVersiyonu() = QStringLiteral("5.1.0");
        // Nine documents in pages of three make exactly three pages: 1 to 3, 4 to 6 and 7 to 9.
        BllSiparisBaslik::sayfaBelgeSayisi = 3;

        QRandomGenerator rng(806);
        QList<qint64> belgeler;
        for (int i = 1; i <= 9; ++i) {
            belgeYap(rng, i);
            // The loop number serves as the primary key, which holds as long as the test's
            // database starts empty and numbers its rows from 1.
            belgeler << i;
        }
        int sayfa = 0;
        // Only order pushes are counted and broken. Other requests pass untouched, otherwise they
        // would shift which page counts as the second.
        servis.arizaSecici = [&sayfa, ariza](const FakeService::Istek &i) {
            if (i.path != QLatin1String("/api/Belge/SiparisKaydet"))
                return FakeService::Ariza::Yok;
            return ++sayfa == 2 ? FakeService::Ariza(ariza) : FakeService::Ariza::Yok;
        };
        Sync sync;
        bekle(sync.sunucuyaGonder());

        QCOMPARE(sayfa, 2); // the third page never went
        // Reads the mark from the table each time. A record that is not found gives an empty map
        // and reads as 0, the same as unsent.
        const auto durum = [](qint64 pk) {
            return BaseRepository(QStringLiteral("M_ORDER_FICHE"))
                .getAll({ { QStringLiteral("PK_ID"), pk } })
                .value(0)
                .value(QStringLiteral("IS_SYNC"))
                .toInt();
        };
        // Documents 1 to 3 went with the good page; 4 to 6 were on the broken one and 7 to 9 were
        // never tried.
        for (int i = 0; i < 9; ++i)
            QCOMPARE(durum(belgeler.at(i)), i < 3 ? 1 : 0);

        servis.arizaSecici = nullptr;
        bekle(sync.sunucuyaGonder());
        for (qint64 pk : std::as_const(belgeler))
            QVERIFY(durum(pk) != 0);
        // The ERP's documents are looked up by GUID, so nine entries together with the check below
        // mean one entry for each local document.
        QCOMPARE(int(erp.belgeler.size()), 9);
        for (const QVariantMap &b : BaseRepository(QStringLiteral("M_ORDER_FICHE")).getAll({}, std::nullopt, false))
            QVERIFY(erp.belgeler.contains(b.value(QStringLiteral("GUID")).toString()));
        // only the page whose answer was lost can come again, and then only as already held
        QVERIFY(erp.tekrarBelge <= 3);
    }

    // Three fixed seeds; V806_GUVENILIRLIK_TOHUM and V806_GUVENILIRLIK_DONGU run one seed
    // and a number of cycles of one's choosing.
    void arizaliAgdaTekKez_data()
    {
        QTest::addColumn<quint32>("tohum");
        QTest::addColumn<int>("dongu");
        bool ok = false;
        int dongu = qEnvironmentVariableIntValue("V806_GUVENILIRLIK_DONGU", &ok);
        // An unset variable, text that is not a number, and zero or less all fall back to 200
        // cycles.
        if (!ok || dongu <= 0)
            dongu = 200;
        const QByteArray tohum = qgetenv("V806_GUVENILIRLIK_TOHUM");
        // A seed from the environment replaces the fixed ones. The row name keeps the text as
        // given, while text that is not a number is run as seed 0.
        if (!tohum.isEmpty()) {
            QTest::addRow("seed %s", tohum.constData()) << quint32(tohum.toUInt()) << dongu;
            return;
        }
        for (quint32 t : { 20261215u, 6u, 777u })
            QTest::addRow("seed %u", t) << t << dongu;
    }

    void arizaliAgdaTekKez()
    {
        QFETCH(quint32, tohum);
        QFETCH(int, dongu);
        TestOrtami ortam;
        // What is checked is the protocol, not the disk: commits need not wait for it.
        KavSql::calistir(veritabani(), QStringLiteral("PRAGMA synchronous=OFF"));
        FakeService servis;
        SahteErp erp(servis);
        int erpSirasi = 0;
        // The service hands out its own numbers, ERP1, ERP2 and so on, unlike the local B1, B2, so
        // the comparison at the end shows that the client took them over.
        erp.numaraVer = [&erpSirasi](const QVariantMap &, const QString &) { return QStringLiteral("ERP%1").arg(++erpSirasi); };
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis.adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        servisVersiyonu() = QStringLiteral("5.1.0");

        QRandomGenerator rng(tohum);
        // The client gives up after 20 ms while a slow answer takes 40, so a slow request looks
        // failed here although the service may still carry it out.
        KavHttp::servisZamanAsimiMs = 20;
        servis.yavasGecikmeMs = 40;
        // Of 100 equally likely values, 50 mean no fault, 12 go to each of the next three faults
        // and the remaining 14 to the slow answer. The draws come from the same generator that
        // makes the documents.
        servis.arizaSecici = [&rng](const FakeService::Istek &) {
            const int r = int(rng.bounded(100));
            if (r < 50)
                return FakeService::Ariza::Yok;
            if (r < 62)
                return FakeService::Ariza::IsleyipKes;
            if (r < 74)
                return FakeService::Ariza::Hata500;
            if (r < 86)
                return FakeService::Ariza::BozukGovde;
            return FakeService::Ariza::Yavas;
        };

        Sync birinci;
        Sync ikinci;
        int belgeSayisi = 0, tahsilatSayisi = 0, satirSayisi = 0;
        for (int d = 0; d < dongu; ++d) {
            // Makes 0, 1 or 2 documents, one per cycle on average.
            for (int i = int(rng.bounded(3)); i > 0; --i)
                satirSayisi += belgeYap(rng, ++belgeSayisi);
            // Allows one or two collections, each made with a chance of two in three, and stops at
            // the first miss. That averages about 0.89 per cycle.
            for (int i = int(rng.bounded(2)); i >= 0 && rng.bounded(3) > 0; --i)
                tahsilatYap(++tahsilatSayisi);
            // Two screens push at once; the second is turned away while the first runs.
            auto a = birinci.sunucuyaGonder();
            auto b = ikinci.sunucuyaGonder();
            // Both pushes are finished before the next cycle adds records.
            bekle(std::move(a));
            bekle(std::move(b));
        }
        // Makes sure the random run produced real work: with 200 cycles, more than 100 of each
        // kind, which is well below the expected numbers.
        QVERIFY(belgeSayisi > dongu / 2 && tahsilatSayisi > dongu / 2);
        servis.arizaSecici = nullptr;
        KavHttp::servisZamanAsimiMs = m_eskiZamanAsimi;
        // Waits twice the slow delay, 80 ms, so that requests the client had given up on are
        // finished before the clean push starts.
        QTest::qWait(2 * servis.yavasGecikmeMs);
        bekle(birinci.sunucuyaGonder());
        // The client learns the service's numbers in the state check before a push: one
        // more check after the last push brings them all.
        bekle(birinci.sunucuyaGonder());

        const QList<QVariantMap> belgeler = BaseRepository(QStringLiteral("M_ORDER_FICHE")).getAll({}, std::nullopt, false);
        const QList<QVariantMap> tahsilatlar
            = BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT")).getAll({}, std::nullopt, false);
        // Equal counts show that no local record was lost or doubled by the pushes.
        QCOMPARE(int(belgeler.size()), belgeSayisi);
        QCOMPARE(int(tahsilatlar.size()), tahsilatSayisi);
        QCOMPARE(int(BaseRepository(QStringLiteral("M_ORDER_LINE")).getAll({}, std::nullopt, false).size()), satirSayisi);

        QSet<QString> yerelBelge;
        for (const QVariantMap &b : belgeler) {
            const QString guid = b.value(QStringLiteral("GUID")).toString();
            yerelBelge.insert(guid);
            QVERIFY2(erp.belgeler.contains(guid), qPrintable(guid));
            QCOMPARE(b.value(QStringLiteral("IS_SYNC")).toInt(), 1);
            QCOMPARE(b.value(QStringLiteral("FICHENO")).toString(), erp.belgeler.value(guid).value(QStringLiteral("FICHENO")).toString());
        }
        // A set drops duplicates, so its full size proves the GUIDs are distinct. As each was
        // found in the ERP and the ERP holds the same number, the two sides match one to one.
        QCOMPARE(int(yerelBelge.size()), belgeSayisi);
        QCOMPARE(int(erp.belgeler.size()), belgeSayisi);

        QSet<QString> yerelTahsilat;
        for (const QVariantMap &t : tahsilatlar) {
            // Collections carry their identity in SPEC_FIELD3, not in a GUID column; the ERP's
            // collections are looked up by it.
            const QString guid = t.value(QStringLiteral("SPEC_FIELD3")).toString();
            yerelTahsilat.insert(guid);
            QVERIFY2(erp.tahsilatlar.contains(guid), qPrintable(guid));
            QCOMPARE(t.value(QStringLiteral("IS_SYNC")).toInt(), 1);
            QCOMPARE(t.value(QStringLiteral("FICHE_NO")).toString(),
                erp.tahsilatlar.value(guid).value(QStringLiteral("FICHE_NO")).toString());
        }
        QCOMPARE(int(yerelTahsilat.size()), tahsilatSayisi);
        QCOMPARE(int(erp.tahsilatlar.size()), tahsilatSayisi);
        // Every held document arrived with all its lines.
        for (const QVariantMap &b : std::as_const(erp.belgeler))
            QVERIFY(!b.value(QStringLiteral("ORDER_DETAILS")).toList().isEmpty());
    }
};

KAV_TEST(SyncGuvenilirlikTest)
#include "tst_SyncGuvenilirlikTest.moc"
