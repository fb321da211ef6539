/*
 * Tests BllLog, which writes error logs to files and posts them, pushes stored log rows to the
 * service page by page, and fetches a log list for a span of days. An error is written to disk
 * first and posted only if that worked, and a failed post does not undo the file. Stored rows
 * leave the table only after a successful push, and only those that were in it. The rows in these
 * tests differ in URUN_ID alone, so comparing lists of that field shows which rows were sent and
 * which remain.
 */
#include "BllLog.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

namespace {

QVariantMap logSatiri(qint64 urun)
{
    return { { QStringLiteral("KULLANICI_ID"), 7 }, { QStringLiteral("URUN_ID"), urun }, { QStringLiteral("MIKTAR"), 1.5 },
        { QStringLiteral("LOG_TURU"), 1 } };
}

QList<qint64> urunler(const QVariant &liste)
{
    QList<qint64> l;
    for (const QVariant &v : liste.toList())
        l << v.toMap().value(QStringLiteral("URUN_ID")).toLongLong();
    return l;
}

// Packs the table rows into a QVariantList so that the other overload can read them like parsed
// JSON.
QList<qint64> urunler(const QList<QVariantMap> &satirlar)
{
    QVariantList l;
    for (const QVariantMap &s : satirlar)
        l << s;
    return urunler(QVariant(l));
}

// Turns the exception into a bool inside the coroutine, so a test can wait for it and check it as
// a value. depo is held by reference and must live until the task has finished.
QCoro::Task<bool> logListesiHataVerir(BllLog &depo)
{
    try {
        co_await depo.getLogs(QDate(2024, 3, 10));
    } catch (const KavHata &) {
        co_return true;
    }
    co_return false;
}

const QString kaydetYolu = QStringLiteral("/api/belge/logKaydet");
const QString hataYolu = QStringLiteral("/api/bildirim/savelog");

} // namespace

class LogTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    KavLocalStorage m_depo;

    // value(sira) gives a default request when fewer pushes were made, so a missing push shows up
    // as a failed comparison and not as a read past the end.
    QList<qint64> gonderilen(int sira) const
    {
        const auto istekler = m_servis->isteklerYolu(kaydetYolu);
        return urunler(KavJson::parse(istekler.value(sira).form.value(QStringLiteral("log")).toUtf8()));
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        m_depo.storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
    }

    void cleanup()
    {
        // The settings are static and survive the environment, so the page size set by
        // sayfaSayfaGonderilir would otherwise carry over into later tests.
        Static::ayarlarJson().remove(QStringLiteral("LIST_AMOUNT"));
        m_servis.reset();
        m_ortam.reset();
    }

    void dosyaAdi_data()
    {
        QTest::addColumn<int>("mikro");
        QTest::addColumn<QString>("beklenen");
        // The microseconds follow the milliseconds as three padded digits: 120 ms and 45 µs give
        // 120045. At zero they are left out and the name ends at 120.
        QTest::newRow("mikrosaniyesiz") << 0 << "2024-03-05 14-07-09.120.txt";
        QTest::newRow("mikrosaniyeli") << 45 << "2024-03-05 14-07-09.120045.txt";
    }

    void dosyaAdi()
    {
        QFETCH(int, mikro);
        QFETCH(QString, beklenen);
        KavTarih t { QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 120)), mikro };
        QCOMPARE(BllLog::hataDosyaAdi(t), beklenen);
    }

    void hataGunluguYazilirVeGonderilir()
    {
        m_depo.setLocalStorageString(QStringLiteral("personel"), QStringLiteral(R"({"ID":7})"));
        m_servis->sonucVer(hataYolu, 1);
        QVERIFY(bekle(BllLog::logErrorGonder(QStringLiteral("Belge gönderilemedi: ş"))));
        const QStringList dosyalar = TestOrtami::hataGunlukleri();
        QCOMPARE(dosyalar.size(), 1);
        // Windows does not allow a colon in file names, which is why the time part is written with
        // hyphens.
        QVERIFY(!dosyalar.first().contains(QLatin1Char(':')));
        QVERIFY(dosyalar.first().endsWith(QStringLiteral(".txt")));
        QVERIFY(dosyalar.first().startsWith(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd "))));
        QFile f(QDir(DosyaKonumlari::aktif().hataGunlukleriKlasoru()).filePath(dosyalar.first()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The text holds letters outside ASCII, so writing it in another encoding than UTF-8 would
        // fail here.
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("Belge gönderilemedi: ş"));
        QCOMPARE(m_servis->istekler.size(), 1);
        QCOMPARE(m_servis->istekler.first().method, QByteArray("POST"));
        QCOMPARE(m_servis->istekler.first().path, hataYolu);
        QCOMPARE(m_servis->istekler.first().form,
            (QMap<QString, QString> { { "logMessage", "Belge gönderilemedi: ş" }, { "logType", "99" }, { "clientId", "7" } }));
    }

    // The static writer returns at once; the post follows on its own.
    void logErrorBeklemedenGonderir()
    {
        m_servis->sonucVer(hataYolu, 1);
        BllLog::logError(QStringLiteral("hata"));
        // The file is already there when logError returns, while the post needs the event loop to
        // run and is therefore polled for.
        QCOMPARE(TestOrtami::hataGunlukleri().size(), 1);
        QTRY_COMPARE(m_servis->istekler.size(), 1);
        // Nobody is signed in during this test, so the client id falls back to -1.
        QCOMPARE(m_servis->istekler.first().form.value(QStringLiteral("clientId")), QStringLiteral("-1"));
    }

    void yazilamayanGunlukGonderilmez()
    {
        const QString klasor = DosyaKonumlari::aktif().hataGunlukleriKlasoru();
        // Puts a plain file where the log folder should be, so no log can be created inside it.
        // The parent folder must exist first, because opening a file does not create folders, and
        // an existing log folder has to go to free the name.
        QDir().mkpath(QFileInfo(klasor).path());
        QDir(klasor).removeRecursively();
        QFile engel(klasor);
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        QVERIFY(!bekle(BllLog::logErrorGonder(QStringLiteral("hata"))));
        QVERIFY(m_servis->istekler.isEmpty());
    }

    void servisHatasiYutulur()
    {
        m_servis->arizaEkle(FakeService::Ariza::BaglantiKes);
        // The result tells whether the file was written, not whether the post arrived, so a broken
        // connection still gives true.
        QVERIFY(bekle(BllLog::logErrorGonder(QStringLiteral("hata"))));
        QCOMPARE(TestOrtami::hataGunlukleri().size(), 1);
    }

    void bosTabloGonderilir()
    {
        m_servis->sonucVer(kaydetYolu, 1);
        // An empty table is no reason to skip the request; it posts an empty array.
        bekle(BllLog().logKayitlariniGonder());
        QCOMPARE(m_servis->istekler.size(), 1);
        QCOMPARE(m_servis->istekler.first().form, (QMap<QString, QString> { { "log", "[]" } }));
    }

    // One push sends and removes the first page; the next push sends the rest.
    void sayfaSayfaGonderilir()
    {
        // LIST_AMOUNT is the page size. With 2 and three rows, the first push takes 1 and 2 and
        // the second takes 3.
        Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), 2);
        BllLog().bulkInsert({ logSatiri(1), logSatiri(2), logSatiri(3) });
        m_servis->sonucVer(kaydetYolu, 1);
        bekle(BllLog().logKayitlariniGonder());
        QCOMPARE(gonderilen(0), (QList<qint64> { 1, 2 }));
        QCOMPARE(urunler(BllLog().getAll()), QList<qint64> { 3 });
        bekle(BllLog().logKayitlariniGonder());
        QCOMPARE(gonderilen(1), QList<qint64> { 3 });
        QVERIFY(BllLog().getAll().isEmpty());
        const QVariantMap satir = KavJson::parse(m_servis->istekler.first().form.value(QStringLiteral("log")).toUtf8())
                                      .toList()
                                      .first()
                                      .toMap();
        // logSatiri sets neither of these fields; both are added when the row is stored, and they
        // are sent with it.
        QVERIFY(satir.contains(QStringLiteral("PK_ID")));
        QVERIFY(satir.contains(QStringLiteral("ISLEM_TARIHI")));
    }

    void basarisizGonderimSatirlariKorur_data()
    {
        // Any rows lost on these codes would be gone for good, since the table holds the only copy
        // on the device.
        QTest::addColumn<int>("kod");
        QTest::newRow("99") << 99;
        QTest::newRow("2") << 2;
    }

    void basarisizGonderimSatirlariKorur()
    {
        QFETCH(int, kod);
        BllLog().bulkInsert({ logSatiri(1), logSatiri(2) });
        m_servis->sonucVer(kaydetYolu, kod);
        bekle(BllLog().logKayitlariniGonder());
        QCOMPARE(urunler(BllLog().getAll()), (QList<qint64> { 1, 2 }));
    }

    // A row stored while the push is under way was not sent and stays.
    void gonderimSirasindaEklenenKalir()
    {
        BllLog().bulkInsert({ logSatiri(1) });
        // The handler runs after the page has been read and before the sent rows are removed.
        // Clearing the whole table on success would take row 9 with it.
        m_servis->isleyici(kaydetYolu, [](const FakeService::Istek &) {
            BllLog().bulkInsert({ logSatiri(9) });
            IslemSonucu s;
            s.Sonuc = 1;
            return FakeService::sonuc(s);
        });
        bekle(BllLog().logKayitlariniGonder());
        QCOMPARE(urunler(BllLog().getAll()), QList<qint64> { 9 });
    }

    void verilenSatirlarTabloyaDokunmaz()
    {
        BllLog().bulkInsert({ logSatiri(1) });
        m_servis->sonucVer(kaydetYolu, 1);
        // Rows passed in are sent in place of the table's rows, and success removes nothing: row 1
        // was neither sent nor deleted.
        bekle(BllLog().logKayitlariniGonder({ logSatiri(5) }));
        QCOMPARE(gonderilen(0), QList<qint64> { 5 });
        QCOMPARE(urunler(BllLog().getAll()), QList<qint64> { 1 });
    }

    void logListesi()
    {
        m_depo.setLocalStorageString(QStringLiteral("personel"), QStringLiteral(R"({"ID":7})"));
        const QVariantList kayitlar { QVariantMap { { QStringLiteral("MESAJ"), QStringLiteral("x") } } };
        m_servis->sonucVer(QStringLiteral("/api/belge/LogKayitGetir"), 1, kayitlar);
        BllLog depo;
        QCOMPARE(bekle(depo.getLogs(QDate(2024, 3, 10))), kayitlar);
        // The span starts 28 days before the given day: 10 March 2024 goes back to 11 February, as
        // that February had 29 days. Both ends are sent as midnight.
        QCOMPARE(m_servis->istekler.first().form,
            (QMap<QString, QString> { { "tarih1", "2024-02-11 00:00:00.000" }, { "tarih2", "2024-03-10 00:00:00.000" },
                { "personelID", "7" }, { "aranan", "" }, { "tur", "2" } }));
        // A failure code raises KavHata and does not pass for an empty list.
        m_servis->sonucVer(QStringLiteral("/api/belge/LogKayitGetir"), 99);
        QVERIFY(bekle(logListesiHataVerir(depo)));
    }

    // Across the spring clock change the 28 days still end on the same calendar day.
    void logListesiSaatDegisimi()
    {
        const QByteArray eskiTz = qgetenv("TZ");
        // Clocks in Berlin went forward on 31 March 2024. Taking 28 times 24 hours from midnight
        // on 10 April would land at 23:00 on 12 March, whereas counting calendar days gives 13
        // March.
        qputenv("TZ", "Europe/Berlin");
        m_servis->sonucVer(QStringLiteral("/api/belge/LogKayitGetir"), 1, QVariantList {});
        BllLog depo;
        bekle(depo.getLogs(QDate(2024, 4, 10)));
        // Restored before the comparison, because a failing QCOMPARE returns from the test at once
        // and would leave the changed zone to the tests after it.
        if (eskiTz.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", eskiTz);
        QCOMPARE(m_servis->istekler.first().form.value(QStringLiteral("tarih1")), QStringLiteral("2024-03-13 00:00:00.000"));
    }
};

KAV_TEST(LogTest)
#include "tst_LogTest.moc"
