/*
 * Checks that a full-table download either replaces all stored rows or leaves the old ones
 * untouched. The usual path stores one old row, gives the fake service an answer, waits on the
 * repository's coroutine and reads the table back. Some tests call TamIndirme::arkadaDoldur
 * directly instead, so that they can wrap the reader and see or disturb the moment between
 * receiving and writing. Progress and failure marks live in the shared IndirmeIlerlemesi object,
 * which is read alongside the table.
 */
#include "BllDinamikSayfa.h"
#include "BllMiktarBirimDetay.h"
#include "BllSevkAdresleri.h"
#include "FakeService.h"
#include "IndirmeIlerlemesi.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavLocalStorage.h"
#include "KavSqlite.h"
#include "KavTestRegistry.h"
#include "M_UNITSETL.h"
#include "Static.h"
#include "TamIndirme.h"
#include "TestOrtami.h"
#include "VeritabaniBaglantisi.h"

#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {

// The same text goes under CODE and PAGE_NAME, so one row shape serves all three repositories and
// kodlar can read back whichever column the table has.
QVariantMap satir(qint64 ref, const QString &kod)
{
    return { { QStringLiteral("LOGICALREF"), ref }, { QStringLiteral("CODE"), kod }, { QStringLiteral("PAGE_NAME"), kod } };
}

// Enough rows that a refill writes several groups.
constexpr int cokSatir = ArtimliIndirme::satirGrubu * 2 + 500;

// References run from 1 to adet while the code repeats: satirlar(2, "yeni") gives rows 1 and 2,
// both coded "yeni".
QVariantList satirlar(int adet, const QString &kod)
{
    QVariantList l;
    for (int i = 1; i <= adet; ++i)
        l << satir(i, kod);
    return l;
}

// The path as the service sees it. Cagri::path is given without the "/api" prefix, so the two
// forms are not interchangeable.
const QString birimYolu = QStringLiteral("/api/Tanimlamalar/MiktarBirimDetaylari");

// Turns a KavHata into true so that a test can compare it; any other exception passes through. The
// repository is held by reference across the wait and must outlive the task.
QCoro::Task<bool> hataVerir(BllMiktarBirimDetay &depo)
{
    try {
        co_await depo.miktarBirimDetaylariSunucudanGetir();
    } catch (const KavHata &) {
        co_return true;
    }
    co_return false;
}

} // namespace

class TamIndirmeTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // Looks for the column in each row, because the dynamic page table is read by PAGE_NAME and
    // the others by CODE. Order is kept, so comparisons check it too.
    static QStringList kodlar(const BaseRepository &depo)
    {
        QStringList l;
        for (const QVariantMap &s : depo.getAll({}, std::nullopt, false))
            l << s.value(s.contains(QStringLiteral("CODE")) ? QStringLiteral("CODE") : QStringLiteral("PAGE_NAME")).toString();
        return l;
    }

private Q_SLOTS:
    // Runs before every data row as well as every plain test. The service must exist before its
    // address can be stored, and the connection state is static, so it is set afresh each time.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
    }

    // Takes things down in the reverse order of init, the service first and the environment under
    // it last.
    void cleanup()
    {
        m_servis.reset();
        m_ortam.reset();
    }

    // Code 1 refills all three tables and 99 none. Code 42 is where they differ: the units accept
    // it as a full answer, the shipping addresses keep their old row.
    void tabloYenilenir_data()
    {
        QTest::addColumn<QString>("depo");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QStringList>("beklenen");
        const QStringList eski { QStringLiteral("eski") };
        const QStringList yeni { QStringLiteral("a"), QStringLiteral("b") };
        QTest::newRow("birim 1") << "birim" << 1 << yeni;
        QTest::newRow("birim 42") << "birim" << 42 << yeni;
        QTest::newRow("birim 99") << "birim" << 99 << eski;
        QTest::newRow("sevk 1") << "sevk" << 1 << yeni;
        QTest::newRow("sevk 42") << "sevk" << 42 << eski;
        QTest::newRow("sevk 99") << "sevk" << 99 << eski;
        QTest::newRow("dinamik 1") << "dinamik" << 1 << yeni;
        QTest::newRow("dinamik 99") << "dinamik" << 99 << eski;
    }

    void tabloYenilenir()
    {
        QFETCH(QString, depo);
        QFETCH(int, kod);
        QFETCH(QStringList, beklenen);
        const QVariantList cevap { satir(1, QStringLiteral("a")), satir(2, QStringLiteral("b")) };
        BllMiktarBirimDetay birim;
        BllSevkAdresleri sevk;
        BllDinamikSayfa dinamik;
        // The three repositories are unrelated types to the conditional operator, so each branch
        // is cast to the common base.
        const BaseRepository &r = depo == QLatin1String("birim") ? static_cast<BaseRepository &>(birim)
            : depo == QLatin1String("sevk")                       ? static_cast<BaseRepository &>(sevk)
                                                                   : static_cast<BaseRepository &>(dinamik);
        // Reference 9 is absent from the answer, so a refill that merged instead of replacing
        // would show "eski" next to "a" and "b".
        r.bulkInsert({ satir(9, QStringLiteral("eski")) });
        QString yol;
        if (depo == QLatin1String("birim")) {
            yol = QStringLiteral("/Tanimlamalar/MiktarBirimDetaylari");
            m_servis->sonucVer(QStringLiteral("/api") + yol, kod, cevap);
            bekle(birim.miktarBirimDetaylariSunucudanGetir());
        } else if (depo == QLatin1String("sevk")) {
            yol = QStringLiteral("/DigerIslemler/SevkAdresleri");
            m_servis->sonucVer(QStringLiteral("/api") + yol, kod, cevap);
            bekle(sevk.sevkAdresleriSync());
        } else {
            yol = QStringLiteral("/DinamikSayfa/DinamikSayfalar");
            m_servis->sonucVer(QStringLiteral("/api") + yol, kod, cevap);
            bekle(dinamik.dinamikSayfalarSync());
        }
        QCOMPARE(m_servis->istekler.size(), 1);
        QCOMPARE(m_servis->istekler.first().method, QByteArray("GET"));
        QCOMPARE(m_servis->istekler.first().path, QStringLiteral("/api") + yol);
        QCOMPARE(kodlar(r), beklenen);
    }

    // A row that cannot be read stops the refill before anything is deleted.
    void bozukSatirEskiyiKorur_data()
    {
        QTest::addColumn<QVariant>("sonucJson");
        // The good row comes first on purpose: it must not reach the table either when the number
        // after it turns out not to be a row.
        QTest::newRow("satir degil") << QVariant(QVariantList { satir(1, QStringLiteral("a")), qint64(5) });
        QTest::newRow("liste degil") << QVariant(QVariantMap { { QStringLiteral("x"), 1 } });
    }

    void bozukSatirEskiyiKorur()
    {
        QFETCH(QVariant, sonucJson);
        BllMiktarBirimDetay depo;
        depo.bulkInsert({ satir(9, QStringLiteral("eski")) });
        m_servis->sonucVer(QStringLiteral("/api/Tanimlamalar/MiktarBirimDetaylari"), 1, sonucJson);
        // The service reports success here, so the exception can only come from reading the
        // payload.
        QVERIFY(bekle(hataVerir(depo)));
        QCOMPARE(kodlar(depo), QStringList { QStringLiteral("eski") });
    }

    // The payload is read and the table written on a worker, the progress reaching the
    // screens' thread under the module: rows received, then rows written group by group.
    void doldurmaArkadaIlerler()
    {
        BllMiktarBirimDetay depo;
        depo.bulkInsert({ satir(9, QStringLiteral("eski")) });
        m_servis->sonucVer(birimYolu, 1, satirlar(cokSatir, QStringLiteral("yeni")));
        IndirmeIlerlemesi &ilerleme = IndirmeIlerlemesi::ortak();
        QList<IndirmeIlerlemesi::Durum> gorulen;
        // Each signal stores a copy of the state, giving the whole sequence to check afterwards
        // instead of just the final value.
        const QMetaObject::Connection baglanti
            = connect(&ilerleme, &IndirmeIlerlemesi::degisti, this, [&](const QString &modul) {
                  QCOMPARE(modul, QStringLiteral("birim"));
                  QCOMPARE(QThread::currentThread(), thread());
                  gorulen << ilerleme.durum(modul);
              });
        QThread *okuyan = nullptr;
        TamIndirme::Cagri cagri;
        cagri.path = QStringLiteral("/Tanimlamalar/MiktarBirimDetaylari");
        // Wraps the ordinary single-table reader to note which thread calls it. The pointer is
        // captured by reference and is read only after the wait has ended.
        TamIndirme::Okuyucu okuyucu = [&okuyan, oku = TamIndirme::tekTablo(depo.tabloAdi(), M_UNITSETL::tanim())](
                                          const QVariant &sonucJson) {
            okuyan = QThread::currentThread();
            return oku(sonucJson);
        };
        KavHttp http;
        const bool yazildi = bekle(TamIndirme::arkadaDoldur(http, cagri, okuyucu,
            { QStringLiteral("birim"), Static::getLangData(QStringLiteral("birimler")) }));
        // The progress object is shared and outlives this test, while the lambda refers to locals,
        // so the connection must not survive the function.
        disconnect(baglanti);
        QVERIFY(yazildi);
        QVERIFY(okuyan && okuyan != thread());
        QCOMPARE(depo.getAll({}, std::nullopt, false).size(), cokSatir);

        // Start, rows received, at least two writes and the end make five states.
        QVERIFY(gorulen.size() >= 5);
        QVERIFY(gorulen.first().suruyor);
        QCOMPARE(gorulen.first().ad, Static::getLangData(QStringLiteral("birimler")));
        QCOMPARE(gorulen.at(1).alinan, qint64(cokSatir));
        QCOMPARE(gorulen.at(1).yazilan, qint64(0));
        // Skips the first two states and the last. With six states i runs over 2, 3 and 4; the
        // written count must grow each time, while the rounded percentage may repeat.
        for (qsizetype i = 2; i + 1 < gorulen.size(); ++i) {
            QVERIFY(gorulen.at(i).yazilan > gorulen.at(i - 1).yazilan);
            QVERIFY(gorulen.at(i).yuzde >= gorulen.at(i - 1).yuzde);
        }
        // The last state only reports the end, so the final write is the one before it.
        const IndirmeIlerlemesi::Durum son = gorulen.at(gorulen.size() - 2);
        QCOMPARE(son.yazilan, qint64(cokSatir));
        QCOMPARE(son.yuzde, 100);
        QVERIFY(!gorulen.last().suruyor);
        QVERIFY(!ilerleme.suruyor());
        QVERIFY(!ilerleme.basarisizlar().contains(QStringLiteral("birim")));
    }

    // A failed refill keeps every stored row, says which module failed, and a later whole
    // answer clears that.
    void basarisizDoldurmaEskiyiKorur_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("yarimKes");
        QTest::addColumn<bool>("atar");
        // This body is 53 bytes long, so the cut-short row passes 26, which falls inside the first
        // row's key.
        const QByteArray saglam = "{\"Sonuc\":1,\"SonucJSON\":[{\"LOGICALREF\":1,\"CODE\":\"a\"}]}";
        QTest::newRow("not json") << QByteArray("{\"Sonuc\":1,\"SonucJSON\":[{\"LOGICALREF\":1,,}]}") << -1 << false;
        QTest::newRow("transfer cut short") << saglam << int(saglam.size() / 2) << false;
        QTest::newRow("refused") << QByteArray("{\"Sonuc\":99,\"SonucJSON\":[{\"LOGICALREF\":1}]}") << -1 << false;
        // The only case that throws. The other three end quietly, so the failure mark is the only
        // sign the caller has of them.
        QTest::newRow("row of the wrong kind")
            << QByteArray("{\"Sonuc\":1,\"SonucJSON\":[{\"LOGICALREF\":1},{\"LOGICALREF\":\"x\"}]}") << -1 << true;
    }

    void basarisizDoldurmaEskiyiKorur()
    {
        QFETCH(QByteArray, govde);
        QFETCH(int, yarimKes);
        QFETCH(bool, atar);
        BllMiktarBirimDetay depo;
        depo.bulkInsert({ satir(9, QStringLiteral("eski")) });
        // The handler runs later, when the request arrives, so it keeps its own copies of the body
        // and the cut.
        m_servis->isleyici(birimYolu, [govde, yarimKes](const FakeService::Istek &) {
            FakeService::Cevap c = FakeService::json(govde);
            c.yarimKes = yarimKes;
            return c;
        });
        QCOMPARE(bekle(hataVerir(depo)), atar);
        QCOMPARE(kodlar(depo), QStringList { QStringLiteral("eski") });
        QVERIFY(!IndirmeIlerlemesi::ortak().suruyor());
        QVERIFY(IndirmeIlerlemesi::ortak().basarisizlar().contains(QStringLiteral("birim")));

        // A new answer for the same path takes over from the failing handler, and the same
        // repository object is used again.
        m_servis->sonucVer(birimYolu, 1, satirlar(2, QStringLiteral("yeni")));
        bekle(depo.miktarBirimDetaylariSunucudanGetir());
        QCOMPARE(kodlar(depo), (QStringList { QStringLiteral("yeni"), QStringLiteral("yeni") }));
        QVERIFY(!IndirmeIlerlemesi::ortak().basarisizlar().contains(QStringLiteral("birim")));
    }

    // A reset asked while the answer is on its way stops the refill: nothing of the answer
    // reaches the fresh tables; the next refill is not stopped.
    void sifirlamaDoldurmayiDurdurur()
    {
        m_servis->sonucVer(birimYolu, 1, satirlar(cokSatir, QStringLiteral("yeni")));
        BllMiktarBirimDetay depo;
        // A QCoro task runs at once up to its first suspension, so the download is already under
        // way. The zero timer can fire only when control is back in the event loop.
        QCoro::Task<void> indirme = depo.miktarBirimDetaylariSunucudanGetir();
        QTimer::singleShot(0, this, [] {
            // The tables are dropped and then created again, so the count below reads an empty
            // table and the second refill has somewhere to write.
            KavSqlite().sifirlanacakTablolariSil();
            KavSqlite().createAndOpenDatabase();
        });
        bekle(std::move(indirme));
        QCOMPARE(depo.getAll({}, std::nullopt, false).size(), 0);
        QVERIFY(IndirmeIlerlemesi::ortak().basarisizlar().contains(QStringLiteral("birim")));
        bekle(depo.miktarBirimDetaylariSunucudanGetir());
        QCOMPARE(depo.getAll({}, std::nullopt, false).size(), cokSatir);
    }

    // A generation of writes that ends while the payload is read stops the refill before
    // it deletes anything.
    void bitenNesilSilmedenDurur()
    {
        BllMiktarBirimDetay depo;
        depo.bulkInsert({ satir(9, QStringLiteral("eski")) });
        m_servis->sonucVer(birimYolu, 1, satirlar(3, QStringLiteral("yeni")));
        TamIndirme::Cagri cagri;
        cagri.path = QStringLiteral("/Tanimlamalar/MiktarBirimDetaylari");
        // Ending the generation inside the reader places it exactly between the answer's arrival
        // and the first delete.
        TamIndirme::Okuyucu okuyucu = [oku = TamIndirme::tekTablo(depo.tabloAdi(), M_UNITSETL::tanim())](
                                          const QVariant &sonucJson) {
            VeritabaniBaglantisi::nesliBitir();
            return oku(sonucJson);
        };
        KavHttp http;
        // Being stopped is reported as false, not as an exception.
        QVERIFY(!bekle(TamIndirme::arkadaDoldur(http, cagri, okuyucu)));
        QCOMPARE(kodlar(depo), QStringList { QStringLiteral("eski") });
    }

    // Unlike the unit download, this sync does not pass the error on: a text in place of the list
    // would otherwise make bekle throw and fail the test. The old row still stays.
    void dinamikSayfaHatasiYutulur()
    {
        BllDinamikSayfa depo;
        depo.bulkInsert({ satir(9, QStringLiteral("eski")) });
        m_servis->sonucVer(QStringLiteral("/api/DinamikSayfa/DinamikSayfalar"), 1, QStringLiteral("bozuk"));
        bekle(depo.dinamikSayfalarSync());
        QCOMPARE(kodlar(depo), QStringList { QStringLiteral("eski") });
    }
};

KAV_TEST(TamIndirmeTest)
#include "tst_TamIndirmeTest.moc"
