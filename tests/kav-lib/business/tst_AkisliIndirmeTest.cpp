#include "AkisliOkuyucu.h"
#include "ArtimliIndirme.h"
#include "BllCariKart.h"
#include "BllStokKarti.h"
#include "FakeService.h"
#include "IndirmeIlerlemesi.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KilitTutucu.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "KavTestRegistry.h"
#include "M_CLCARD.h"
#include "Static.h"
#include "TestOrtami.h"
#include "VeritabaniBaglantisi.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <thread>

// The customer and item downloads read their answer as it streams: rows are kept group by
// group beside the tables until the answer was read whole, so what goes wrong after the first
// groups must still leave every stored row as it was.
namespace {

// Enough rows that several groups are written before the end of the body.
constexpr int cokSatir = ArtimliIndirme::satirGrubu * 2 + 500;

QByteArray kart(qint64 ref, const char *ad)
{
    return "{\"LOGICALREF\":" + QByteArray::number(ref) + ",\"CODE\":\"C" + QByteArray::number(ref)
        + "\",\"DEFINITION_\":\"" + ad + "\"}";
}

// Rows 1..adet named `ad`, as the items of a JSON list (without the brackets).
QByteArray kartlar(int adet, const char *ad, qint64 ilk = 1)
{
    QByteArray b;
    for (qint64 i = ilk; i < ilk + adet; ++i) {
        if (!b.isEmpty())
            b += ',';
        b += kart(i, ad);
    }
    return b;
}

QByteArray zarf(const QByteArray &sonucJson, const QByteArray &sonuc = "1")
{
    return "{\"Sonuc\":" + sonuc + ",\"SonucMesaji\":\"\",\"SonucJSON\":" + sonucJson + "}";
}

QByteArray cariListeleri(const QByteArray &guncellenen, const QByteArray &yeni)
{
    return "{\"SP_CLCARD_LIST_UPDATED\":[" + guncellenen + "],\"SP_CLCARD_LIST_NON_INTEGRATION\":[" + yeni + "]}";
}

QString ad(qint64 ref)
{
    const auto s = BllCariKart().getAllWithSpecificQuery(QStringLiteral("LOGICALREF = ?"), { ref }, false);
    return s.size() == 1 ? s.first().value(QStringLiteral("DEFINITION_")).toString()
                         : QStringLiteral("<%1>").arg(s.size());
}

int satirSayisi(const BaseRepository &depo)
{
    return depo.getAll({}, std::nullopt, false).size();
}

// Catches inside the coroutine: the test's waiting loop does not carry exceptions.
QCoro::Task<QString> hatasi(std::function<QCoro::Task<void>()> f)
{
    try {
        co_await f();
    } catch (const KayitOkumaHatasi &e) {
        co_return QStringLiteral("okuma: ") + e.mesaj();
    } catch (const std::exception &e) {
        co_return QStringLiteral("diger: ") + QString::fromUtf8(e.what());
    }
    co_return QString();
}

} // namespace

class AkisliIndirmeTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    void govdeVer(const QString &yol, const QByteArray &govde, qsizetype yarimKes = -1)
    {
        m_servis->isleyici(yol, [govde, yarimKes](const FakeService::Istek &) {
            FakeService::Cevap c = FakeService::json(govde);
            c.yarimKes = yarimKes;
            return c;
        });
    }

    QList<FakeService::Istek> onaylar(const QString &yol) const { return m_servis->isteklerYolu(yol); }

    // Held customers 1..cokSatir named "eski"; the answer would rename every one of them.
    void eskiCariler()
    {
        QList<QVariantMap> l;
        for (qint64 i = 1; i <= cokSatir; ++i)
            l << QVariantMap { { QStringLiteral("LOGICALREF"), i },
                { QStringLiteral("CODE"), QStringLiteral("C%1").arg(i) },
                { QStringLiteral("DEFINITION_"), QStringLiteral("eski") } };
        BllCariKart().bulkInsert(l);
    }

    void eskiCarilerDuruyor()
    {
        QCOMPARE(satirSayisi(BllCariKart()), cokSatir);
        for (qint64 r : { qint64(1), qint64(ArtimliIndirme::satirGrubu + 1), qint64(cokSatir) })
            QCOMPARE(ad(r), QStringLiteral("eski"));
        QVERIFY(onaylar(QStringLiteral("/api/Musteri/CariTbxOperations")).isEmpty());
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        m_servis->sonucVer(QStringLiteral("/api/Musteri/CariTbxOperations"), 1);
        m_servis->sonucVer(QStringLiteral("/api/Malzeme/StokTbxOperations"), 1);
    }

    void cleanup()
    {
        m_servis.reset();
        m_ortam.reset();
    }

    // Answers that go wrong after several groups of rows were written. A body that is no
    // JSON, or a transfer cut short, is a failed call (nothing thrown, as any failed call);
    // an accepted body of the wrong shape throws. Every case keeps the stored rows and
    // sends no acknowledgement.
    void sonradanBozulanCevapEskiSatirlariKorur_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("yarimKes");
        QTest::addColumn<QString>("hata"); // the start of what is thrown, empty for nothing

        const QByteArray saglam = zarf(cariListeleri(kartlar(cokSatir, "degisti"), kartlar(10, "yeni", cokSatir + 1)));
        QTest::newRow("aktarim yarida kesildi") << saglam << int(saglam.size() * 3 / 4) << QString();
        QTest::newRow("bozuk json ortada")
            << zarf(cariListeleri(kartlar(cokSatir, "degisti") + ",{\"LOGICALREF\":5,,}", "")) << -1 << QString();
        QTest::newRow("govde sonu eksik") << saglam.left(saglam.size() - 3) << -1 << QString();
        QTest::newRow("sondan sonra fazlalik") << saglam + "{}" << -1 << QString();
        QTest::newRow("son satir okunamaz")
            << zarf(cariListeleri(kartlar(cokSatir, "degisti") + ",{\"LOGICALREF\":\"x\"}", "")) << -1
            << QStringLiteral("okuma: M_CLCARD listesinin %1. satırı").arg(cokSatir + 1);
        // integers and reals stay apart: 3.0 is no key
        QTest::newRow("anahtar ondalik") << zarf(cariListeleri(kartlar(cokSatir, "degisti") + ",{\"LOGICALREF\":3.0}",
            "")) << -1 << QStringLiteral("okuma: M_CLCARD listesinin");
        QTest::newRow("satir olmayan oge") << zarf(cariListeleri(kartlar(cokSatir, "degisti") + ",7", "")) << -1
                                           << QStringLiteral("okuma: Listede satır olmayan öğe");
        QTest::newRow("ikinci liste yok")
            << zarf("{\"SP_CLCARD_LIST_UPDATED\":[" + kartlar(cokSatir, "degisti") + "]}") << -1
            << QStringLiteral("okuma: Cevapta liste yok: SP_CLCARD_LIST_NON_INTEGRATION");
        QTest::newRow("ikinci liste liste degil") << zarf(
            "{\"SP_CLCARD_LIST_UPDATED\":[" + kartlar(cokSatir, "degisti") + "],\"SP_CLCARD_LIST_NON_INTEGRATION\":{}}")
                                                  << -1 << QStringLiteral("okuma: Cevapta liste yok");
        QTest::newRow("liste iki kez") << zarf("{\"SP_CLCARD_LIST_UPDATED\":[" + kartlar(cokSatir, "degisti")
            + "],\"SP_CLCARD_LIST_NON_INTEGRATION\":[],\"SP_CLCARD_LIST_UPDATED\":[]}")
                                       << -1 << QStringLiteral("okuma: Cevapta iki kez");
        // the code comes after the rows: a refusal found at the end undoes them quietly
        QTest::newRow("kod sonda, 99") << "{\"SonucJSON\":" + cariListeleri(kartlar(cokSatir, "degisti"), "")
                + ",\"Sonuc\":99}" << -1
                                       << QString();
        QTest::newRow("kod sonda, yok") << "{\"SonucJSON\":" + cariListeleri(kartlar(cokSatir, "degisti"), "") + "}"
                                        << -1 << QString();
        QTest::newRow("kod sonda, ondalik") << "{\"SonucJSON\":" + cariListeleri(kartlar(cokSatir, "degisti"), "")
                + ",\"Sonuc\":1.0}" << -1 << QString();
        QTest::newRow("kod sonda, 99, bicim de yanlis")
            << "{\"SonucJSON\":" + cariListeleri(kartlar(cokSatir, "degisti") + ",7", "") + ",\"Sonuc\":99}" << -1
            << QString();
    }

    void sonradanBozulanCevapEskiSatirlariKorur()
    {
        QFETCH(QByteArray, govde);
        QFETCH(int, yarimKes);
        QFETCH(QString, hata);
        eskiCariler();
        govdeVer(QStringLiteral("/api/Musteri/Cariler"), govde, yarimKes);

        const QString atilan
            = bekle(hatasi([]() -> QCoro::Task<void> { co_await BllCariKart().cariKartSunucudanGetir(); }));
        if (hata.isEmpty())
            QCOMPARE(atilan, QString());
        else
            QVERIFY2(atilan.startsWith(hata), qPrintable(atilan));
        eskiCarilerDuruyor();
    }

    // The same answer, once whole: the rows the failures above kept are then written.
    void saglamCevapHepsiniYazar()
    {
        eskiCariler();
        govdeVer(QStringLiteral("/api/Musteri/Cariler"),
            zarf(cariListeleri(kartlar(cokSatir, "degisti"), kartlar(10, "yeni", cokSatir + 1))));
        bekle(BllCariKart().cariKartSunucudanGetir());
        QCOMPARE(satirSayisi(BllCariKart()), cokSatir + 10);
        QCOMPARE(ad(1), QStringLiteral("degisti"));
        QCOMPARE(ad(cokSatir), QStringLiteral("degisti"));
        QCOMPARE(ad(cokSatir + 10), QStringLiteral("yeni"));
        QCOMPARE(onaylar(QStringLiteral("/api/Musteri/CariTbxOperations")).size(), 1);
    }

    // The body reaches the merge as it arrives: a refusal for an old token, whose body
    // would read as rows, is asked again with a new one, and only the second answer counts.
    void yenidenSorulanReddinGovdesiOkunmaz()
    {
        KavLocalStorage().storagePersonelEkle({ { QStringLiteral("ID"), qint64(42) },
            { QStringLiteral("SLSMAN_USERNAME"), QStringLiteral("ali") },
            { QStringLiteral("SLSMAN_PASSWORD"), QStringLiteral("p") } });
        m_servis->tokenVer();
        int cagri = 0;
        m_servis->isleyici(QStringLiteral("/api/Musteri/Cariler"), [&cagri](const FakeService::Istek &) {
            return ++cagri == 1 ? FakeService::json(zarf(cariListeleri(QByteArray(), kartlar(cokSatir, "reddedilen"))), 401)
                                : FakeService::json(zarf(cariListeleri(QByteArray(), kartlar(10, "yeni"))));
        });
        BllCariKart depo;
        bekle(depo.cariKartSunucudanGetir());
        QCOMPARE(cagri, 2);
        QCOMPARE(satirSayisi(depo), 10);
        QCOMPARE(ad(1), QStringLiteral("yeni"));
        QCOMPARE(onaylar(QStringLiteral("/api/Musteri/CariTbxOperations")).size(), 1);
    }

    // While it runs the download is shown under its module with the rows it read and wrote
    // and how much of the answer was read; whichever way it ends, it is no longer shown.
    void ilerlemeGosterilir_data()
    {
        QTest::addColumn<bool>("kesik");
        QTest::newRow("whole answer") << false;
        QTest::newRow("transfer cut short") << true;
    }

    void ilerlemeGosterilir()
    {
        QFETCH(bool, kesik);
        eskiCariler();
        const QByteArray govde = zarf(cariListeleri(kartlar(cokSatir, "degisti"), kartlar(10, "yeni", cokSatir + 1)));
        govdeVer(QStringLiteral("/api/Musteri/Cariler"), govde, kesik ? govde.size() / 2 : -1);
        IndirmeIlerlemesi &ilerleme = IndirmeIlerlemesi::ortak();
        QList<IndirmeIlerlemesi::Durum> gorulen;
        const QMetaObject::Connection baglanti
            = connect(&ilerleme, &IndirmeIlerlemesi::degisti, this, [&](const QString &modul) {
                  QCOMPARE(modul, QStringLiteral("cari"));
                  gorulen << ilerleme.durum(modul);
              });
        bekle(BllCariKart().cariKartSunucudanGetir());
        disconnect(baglanti);
        QVERIFY(!ilerleme.suruyor());
        QVERIFY(gorulen.size() >= 2);
        QVERIFY(gorulen.first().suruyor);
        QCOMPARE(gorulen.first().yuzde, -1);
        QVERIFY(!gorulen.last().suruyor);
        QCOMPARE(gorulen.first().ad, Static::getLangData(QStringLiteral("cariler")));
        if (kesik) {
            QCOMPARE(gorulen.last().yazilan, qint64(0));
            eskiCarilerDuruyor();
            return;
        }
        // one report per group written, each further on than the one before
        QVERIFY(gorulen.size() >= 4);
        for (qsizetype i = 2; i + 1 < gorulen.size(); ++i) {
            QVERIFY(gorulen.at(i).alinan > gorulen.at(i - 1).alinan);
            QVERIFY(gorulen.at(i).yuzde >= gorulen.at(i - 1).yuzde);
        }
        const IndirmeIlerlemesi::Durum son = gorulen.at(gorulen.size() - 2);
        QCOMPARE(son.alinan, qint64(cokSatir + 10));
        QCOMPARE(son.yazilan, qint64(cokSatir + 10));
        QVERIFY(son.yuzde > 90 && son.yuzde <= 100);
        QVERIFY(gorulen.at(1).yazilan > 0 && gorulen.at(1).yazilan < cokSatir);
        QCOMPARE(IndirmeIlerlemesi::satirMetni(son),
            Static::getLangData(QStringLiteral("indirme_satirlari"))
                .arg(QString::number(cokSatir + 10), QString::number(cokSatir + 10)));
    }

    // The lists may come in either order and the code before or after them; "held" always
    // means held before the answer: a key in both lists that was not held gets the new
    // row's values, a held one the changed row's; held new rows and unknown changed rows
    // stay as they are.
    void listeSirasiSonucuDegistirmez_data()
    {
        QTest::addColumn<QByteArray>("govde");
        const QByteArray guncellenen = "\"SP_CLCARD_LIST_UPDATED\":[" + kart(2, "degisti2") + "," + kart(7, "degisti7")
            + "," + kart(9, "yok9") + "]";
        const QByteArray yeni = "\"SP_CLCARD_LIST_NON_INTEGRATION\":[" + kart(1, "yeni1") + "," + kart(7, "yeni7") + ","
            + kart(2, "yeni2") + "]";
        QTest::newRow("degisenler once") << "{\"Sonuc\":1,\"SonucJSON\":{" + guncellenen + "," + yeni + "}}";
        QTest::newRow("yeniler once") << "{\"Sonuc\":1,\"SonucJSON\":{" + yeni + "," + guncellenen + "}}";
        QTest::newRow("kod sonda, baska alanlarla") << "{\"SonucJSON\":{\"X\":[{\"a\":[1,{\"b\":null}]}]," + yeni + ","
                + guncellenen + "},\"SonucEx\":{\"z\":[1,2]},\"Sonuc\":1,\"SonucMesaji\":null}";
    }

    void listeSirasiSonucuDegistirmez()
    {
        QFETCH(QByteArray, govde);
        BllCariKart().bulkInsert(
            { { { QStringLiteral("LOGICALREF"), 1 }, { QStringLiteral("DEFINITION_"), QStringLiteral("eski1") } },
                { { QStringLiteral("LOGICALREF"), 2 }, { QStringLiteral("DEFINITION_"), QStringLiteral("eski2") } } });
        govdeVer(QStringLiteral("/api/Musteri/Cariler"), govde);
        bekle(BllCariKart().cariKartSunucudanGetir());
        QCOMPARE(ad(1), QStringLiteral("eski1"));
        QCOMPARE(ad(2), QStringLiteral("degisti2"));
        QCOMPARE(ad(7), QStringLiteral("yeni7"));
        QCOMPARE(ad(9), QStringLiteral("<0>"));
        QCOMPARE(satirSayisi(BllCariKart()), 3);
        const auto onay = onaylar(QStringLiteral("/api/Musteri/CariTbxOperations"));
        QCOMPARE(onay.size(), 1);
        QCOMPARE(onay.first().form.value(QStringLiteral("tbx_add_clcards")), QStringLiteral("[1,7,2]"));
        QCOMPARE(onay.first().form.value(QStringLiteral("tbx_update_clcards")), QStringLiteral("[2,7,9]"));
    }

    // Rows of one list that differ from the rows before them in their keys (fewer, more,
    // another order, a key twice) are each written with their own keys and values only,
    // also when several rows with the same keys came first.
    // Rows read after a group was handed over are read into the maps of its rows again: a row
    // of other keys near the end of the first group, then a group of rows of the usual keys,
    // then the rows of other keys.
    void satirlarKendiAnahtarlariylaYazilir_data()
    {
        QTest::addColumn<int>("dolgu");
        QTest::newRow("in one group") << 0;
        QTest::newRow("across groups") << AkisliOkuyucu::satirGrubu;
    }

    void satirlarKendiAnahtarlariylaYazilir()
    {
        QFETCH(int, dolgu);
        // what a row that does not bring a column leaves in it, under a key past the answer's
        BllCariKart().bulkInsert({ { { QStringLiteral("LOGICALREF"), 1000000 } } });
        const QVariantMap bos
            = BllCariKart().getAllWithSpecificQuery(QStringLiteral("LOGICALREF = 1000000"), {}, false).first();
        const QByteArray ayni = "{\"LOGICALREF\":%1,\"CODE\":\"C%1\",\"DEFINITION_\":\"a%1\",\"SPECODE\":null}";
        // each with the columns it brings
        const QList<std::pair<QByteArray, QList<QByteArray>>> farkli {
            { "{\"LOGICALREF\":%1,\"DEFINITION_\":\"a%1\"}", { "DEFINITION_" } },
            { "{\"LOGICALREF\":%1,\"CODE\":\"C%1\"}", { "CODE" } },
            { "{\"LOGICALREF\":%1,\"CODE\":\"C%1\",\"DEFINITION_\":\"a%1\",\"SPECODE\":\"s%1\",\"X\":1}",
                { "CODE", "DEFINITION_", "SPECODE" } },
            { "{\"DEFINITION_\":\"a%1\",\"LOGICALREF\":%1,\"CODE\":\"C%1\"}", { "CODE", "DEFINITION_" } },
            { "{\"LOGICALREF\":%1,\"CODE\":\"X%1\",\"CODE\":\"C%1\",\"DEFINITION_\":\"a%1\"}",
                { "CODE", "DEFINITION_" } },
        };
        QByteArray satirlar;
        QHash<qint64, QList<QByteArray>> getirdigi;
        qint64 ref = 0;
        const auto ekle = [&](const QByteArray &kalip, const QList<QByteArray> &kolonlar) {
            if (!satirlar.isEmpty())
                satirlar += ',';
            satirlar += QByteArray(kalip).replace("%1", QByteArray::number(++ref));
            getirdigi.insert(ref, kolonlar);
        };
        const auto doldur = [&](qsizetype adet) {
            for (qsizetype i = 0; i < adet; ++i)
                ekle(ayni, { "CODE", "DEFINITION_" });
        };
        if (dolgu) {
            doldur(dolgu - 3);
            ekle(farkli.first().first, farkli.first().second);
            doldur(dolgu + 2);
        }
        for (const auto &[satir, kolonlar] : farkli) {
            for (int i = 0; i < 3; ++i)
                ekle(ayni, { "CODE", "DEFINITION_" });
            ekle(satir, kolonlar);
        }
        ekle(ayni, { "CODE", "DEFINITION_" });
        govdeVer(QStringLiteral("/api/Musteri/Cariler"), zarf(cariListeleri("", satirlar)));
        bekle(BllCariKart().cariKartSunucudanGetir());

        QCOMPARE(satirSayisi(BllCariKart()), ref + 1);
        const std::pair<const char *, const char *> alanlar[]
            = { { "CODE", "C" }, { "DEFINITION_", "a" }, { "SPECODE", "s" } };
        for (qint64 r = 1; r <= ref; ++r) {
            const QVariantMap s
                = BllCariKart().getAllWithSpecificQuery(QStringLiteral("LOGICALREF = ?"), { r }, false).first();
            for (const auto &[k, on] : alanlar) {
                const QString ad = QLatin1String(k);
                const QVariant beklenen
                    = getirdigi.value(r).contains(k) ? QVariant(QLatin1String(on) + QString::number(r)) : bos.value(ad);
                QVERIFY2(s.value(ad).isNull() == beklenen.isNull() && s.value(ad).toString() == beklenen.toString(),
                    qPrintable(QStringLiteral("row %1 %2: %3").arg(r).arg(ad, s.value(ad).toString())));
            }
        }
    }

    // A downloaded value is kept exactly as the repository's own bound write keeps it: its
    // stored type and value, null apart from an empty text.
    void degerBagliYazimdakiGibiSaklanir_data()
    {
        QTest::addColumn<QString>("kolon");
        QTest::addColumn<QByteArray>("deger");
        QTest::newRow("text null") << "SPECODE" << QByteArray("null");
        QTest::newRow("text empty") << "SPECODE" << QByteArray("\"\"");
        QTest::newRow("text letters") << "SPECODE" << QByteArray("\"\u00e7\u011f\u0131\u015f \u20ac \\\" x\"");
        QTest::newRow("text of digits") << "SPECODE" << QByteArray("\"012\"");
        QTest::newRow("integer") << "ACTIVE" << QByteArray("-5");
        QTest::newRow("integer past 2^53") << "ACTIVE" << QByteArray("9007199254740993");
        QTest::newRow("integer null") << "ACTIVE" << QByteArray("null");
        QTest::newRow("real") << "DEBIT" << QByteArray("0.1");
        QTest::newRow("real large") << "DEBIT" << QByteArray("1e300");
        QTest::newRow("real given whole") << "DEBIT" << QByteArray("7");
    }

    void degerBagliYazimdakiGibiSaklanir()
    {
        QFETCH(QString, kolon);
        QFETCH(QByteArray, deger);
        const QVariant okunan = KavJson::parse("[" + deger + "]").toList().value(0);
        BllCariKart().bulkInsert({ { { QStringLiteral("LOGICALREF"), 1 }, { kolon, okunan } } });
        govdeVer(QStringLiteral("/api/Musteri/Cariler"),
            zarf(cariListeleri("", "{\"LOGICALREF\":2,\"" + kolon.toUtf8() + "\":" + deger + "}")));
        bekle(BllCariKart().cariKartSunucudanGetir());
        QSqlQuery q = KavSql::calistir(veritabani(),
            QStringLiteral("select typeof(%1), quote(%1) from M_CLCARD where LOGICALREF in (1, 2) order by LOGICALREF")
                .arg(kolon));
        QVERIFY(q.next());
        const QString tur = q.value(0).toString(), metin = q.value(1).toString();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), tur);
        QCOMPARE(q.value(1).toString(), metin);
    }

    // Items, units and prices are taken together: a cut in the last list keeps the items
    // and prices read before it out of their tables too.
    void stokAktarimiKesilinceUcTabloKorunur()
    {
        BllStokKarti depo;
        depo.bulkInsert(
            { { { QStringLiteral("LOGICALREF"), 1 }, { QStringLiteral("NAME"), QStringLiteral("eski") } } });
        QByteArray stoklar, fiyatlar, birimler;
        for (int i = 1; i <= cokSatir; ++i) {
            const QByteArray n = QByteArray::number(i);
            const QByteArray ayrac = i > 1 ? "," : "";
            stoklar += ayrac + "{\"LOGICALREF\":" + n + ",\"CODE\":\"S" + n + "\",\"NAME\":\"yeni\"}";
            fiyatlar += ayrac + "{\"LOGICALREF\":" + n + ",\"CARDREF\":" + n + ",\"PRICE\":" + n + ".5}";
            birimler += ayrac + "{\"LOGICALREF\":" + n + ",\"ITEMREF\":" + n + ",\"UNIT_BARCODE\":\"B" + n + "\"}";
        }
        const QByteArray govde = zarf("{\"SP_ITEMS_LIST_UPDATED\":[" + stoklar + "],\"SP_ITEMS_LIST_NON_INTEGRATION\":["
            + stoklar + "],\"SP_PRC_LIST_UPDATED\":[],\"SP_PRC_LIST_NON_INTEGRATION\":[" + fiyatlar
            + "],\"SP_ITMUNITA_LIST_UPDATED\":[],\"SP_ITMUNITA_LIST_NON_INTEGRATION\":[" + birimler + "]}");
        govdeVer(QStringLiteral("/api/malzeme/StokKartlari"), govde, govde.size() - 1000);

        bekle(depo.stoKartiSunucudanGetir());
        QCOMPARE(satirSayisi(depo), 1);
        QCOMPARE(depo.getAll({}, std::nullopt, false).first().value(QStringLiteral("NAME")).toString(),
            QStringLiteral("eski"));
        QCOMPARE(satirSayisi(depo.fiyatlar()), 0);
        QCOMPARE(satirSayisi(depo.birimler()), 0);
        QVERIFY(onaylar(QStringLiteral("/api/Malzeme/StokTbxOperations")).isEmpty());

        // whole, the same answer is taken
        govdeVer(QStringLiteral("/api/malzeme/StokKartlari"), govde);
        bekle(depo.stoKartiSunucudanGetir());
        QCOMPARE(satirSayisi(depo), cokSatir);
        QCOMPARE(depo.getAllWithSpecificQuery(QStringLiteral("LOGICALREF = 1"), {}, false)
                     .first()
                     .value(QStringLiteral("NAME"))
                     .toString(),
            QStringLiteral("yeni"));
        QCOMPARE(satirSayisi(depo.fiyatlar()), cokSatir);
        QCOMPARE(satirSayisi(depo.birimler()), cokSatir);
        QCOMPARE(onaylar(QStringLiteral("/api/Malzeme/StokTbxOperations")).size(), 1);
    }
    // The merge runs beside the screens: a save made while the answer is written waits for
    // its writes, never fails, and both the save and the answer are kept.
    void ekranKaydiIndirmeyiBekler()
    {
        eskiCariler();
        govdeVer(QStringLiteral("/api/Musteri/Cariler"),
            zarf(cariListeleri(kartlar(cokSatir, "degisti"), kartlar(10, "yeni", cokSatir + 1))));
        int kayitlar = 0;
        QString hata;
        QTimer kaydeden;
        kaydeden.setInterval(1);
        connect(&kaydeden, &QTimer::timeout, this, [&] {
            try {
                BaseRepository(QStringLiteral("M_ARASATIS")).insertOrUpdate({ { QStringLiteral("CARI_ID"), kayitlar + 1 } });
                ++kayitlar;
            } catch (const std::exception &e) {
                hata = QString::fromUtf8(e.what());
            }
        });
        kaydeden.start();
        BllCariKart depo;
        bekle(depo.cariKartSunucudanGetir());
        kaydeden.stop();
        QCOMPARE(hata, QString());
        QVERIFY(kayitlar > 0);
        QCOMPARE(satirSayisi(BaseRepository(QStringLiteral("M_ARASATIS"))), kayitlar);
        QCOMPARE(satirSayisi(depo), cokSatir + 10);
        QCOMPARE(ad(1), QStringLiteral("degisti"));
        QCOMPARE(ad(cokSatir + 10), QStringLiteral("yeni"));
        QCOMPARE(onaylar(QStringLiteral("/api/Musteri/CariTbxOperations")).size(), 1);
    }

    // A long answer is written in slices: a save made meanwhile gets in between two of them
    // and finds part of the answer in; the service hears of the rows only once all are in.
    void kayitDilimlerArasindaGirer()
    {
        constexpr int adet = 30000;
        govdeVer(QStringLiteral("/api/Musteri/Cariler"), zarf(cariListeleri(QByteArray(), kartlar(adet, "yeni"))));
        int onaydaTutulan = -1;
        m_servis->isleyici(QStringLiteral("/api/Musteri/CariTbxOperations"), [&](const FakeService::Istek &) {
            onaydaTutulan = satirSayisi(BllCariKart());
            return FakeService::json(zarf("null"));
        });
        QList<int> gorulen; // the customers held when each save went in
        QString hata;
        QTimer kaydeden;
        kaydeden.setInterval(1);
        connect(&kaydeden, &QTimer::timeout, this, [&] {
            try {
                VeritabaniIslemi islem(veritabani());
                BaseRepository(QStringLiteral("M_ARASATIS")).insertOrUpdate({ { QStringLiteral("CARI_ID"), 1 } });
                QSqlQuery q = KavSql::calistir(veritabani(), QStringLiteral("select count(*) from M_CLCARD"));
                q.next();
                gorulen << q.value(0).toInt();
                islem.commit();
            } catch (const std::exception &e) {
                hata = QString::fromUtf8(e.what());
            }
        });
        kaydeden.start();
        BllCariKart depo;
        bekle(depo.cariKartSunucudanGetir());
        kaydeden.stop();
        QCOMPARE(hata, QString());
        QVERIFY2(std::any_of(gorulen.cbegin(), gorulen.cend(), [](int n) { return n > 0 && n < adet; }),
            qPrintable(QStringLiteral("%1 saves, none between two slices").arg(gorulen.size())));
        QCOMPARE(satirSayisi(depo), adet);
        QCOMPARE(onaydaTutulan, adet);
        QCOMPARE(onaylar(QStringLiteral("/api/Musteri/CariTbxOperations")).size(), 1);
    }

    // While the slices' frames are copied into the file by the download, between its slices,
    // a save made in between leaves them in the log: copying them, and syncing the file,
    // the save would wait for every slice written since the download's last copy. With the
    // download done, a save copies the log again as SQLite would.
    void kayitDilimleriDosyayaKopyalamaz()
    {
        const auto dosyaBoyu = [] { return QFileInfo(KavSqlite::veritabaniYolu()).size(); };
        const auto kaydet = [] {
            BaseRepository(QStringLiteral("M_ARASATIS")).insertOrUpdate({ { QStringLiteral("CARI_ID"), 1 } });
        };
        const qint64 once = dosyaBoyu();
        {
            const VeritabaniBaglantisi::LogKopyasiBende kopya;
            QString hata;
            // a page a row: more frames than a commit leaves in the log before it copies them
            std::thread yazan([&hata] {
                try {
                    IsParcacigiBaglantisi baglanti;
                    KavSql::calistir(veritabani(), QStringLiteral("PRAGMA wal_autocheckpoint=0"));
                    QList<QVariantMap> l;
                    for (qint64 i = 1; i <= 1500; ++i)
                        l << QVariantMap { { QStringLiteral("LOGICALREF"), i },
                            { QStringLiteral("DEFINITION_"), QString(3000, QLatin1Char('x')) } };
                    BllCariKart().bulkInsert(l);
                } catch (const KavHata &e) {
                    hata = e.mesaj();
                }
            });
            yazan.join();
            QCOMPARE(hata, QString());
            kaydet();
            QCOMPARE(dosyaBoyu(), once);
        }
        kaydet();
        QVERIFY(dosyaBoyu() > once + 1500 * 3000);
    }

    // The answer is read and checked while another thread holds the writer lock: only the
    // write of the whole answer waits for it, and until then the table shows none of it.
    void yalnizYazmaKilidiBekler()
    {
        eskiCariler();
        govdeVer(QStringLiteral("/api/Musteri/Cariler"),
            zarf(cariListeleri(kartlar(cokSatir, "degisti"), kartlar(10, "yeni", cokSatir + 1))));
        auto kilit = std::make_unique<KilitTutucu>();
        BllCariKart depo;
        QCoro::Task<void> indirme = depo.cariKartSunucudanGetir();
        QTRY_COMPARE(IndirmeIlerlemesi::ortak().durum(QStringLiteral("cari")).alinan, qint64(cokSatir + 10));
        QCOMPARE(IndirmeIlerlemesi::ortak().durum(QStringLiteral("cari")).yazilan, qint64(cokSatir + 10));
        QVERIFY(IndirmeIlerlemesi::ortak().suruyor());
        eskiCarilerDuruyor();

        kilit->birak();
        bekle(std::move(indirme));
        QCOMPARE(satirSayisi(depo), cokSatir + 10);
        QCOMPARE(ad(ArtimliIndirme::satirGrubu + 1), QStringLiteral("degisti"));
        QCOMPARE(ad(cokSatir + 10), QStringLiteral("yeni"));
        QCOMPARE(onaylar(QStringLiteral("/api/Musteri/CariTbxOperations")).size(), 1);
    }

    // A reset asked while a download runs stops it: nothing of the answer is kept and
    // nothing acknowledged; the next download is not stopped.
    void sifirlamaIndirmeyiDurdurur()
    {
        govdeVer(QStringLiteral("/api/Musteri/Cariler"), zarf(cariListeleri(QByteArray(), kartlar(cokSatir, "yeni"))));
        BllCariKart depo;
        QCoro::Task<void> indirme = depo.cariKartSunucudanGetir();
        QTimer::singleShot(0, this, [] {
            KavSqlite().sifirlanacakTablolariSil();
            KavSqlite().createAndOpenDatabase();
        });
        bekle(std::move(indirme));
        QTest::qWait(10);
        QCOMPARE(satirSayisi(depo), 0);
        QVERIFY(onaylar(QStringLiteral("/api/Musteri/CariTbxOperations")).isEmpty());
        bekle(depo.cariKartSunucudanGetir());
        QCOMPARE(satirSayisi(depo), cokSatir);
    }

    // A merge whose generation of writes ended stops at its next group, before writing it,
    // and reads as a failed call.
    void bitenNesilSonrakiGruptaDurur()
    {
        eskiCariler();
        QBuffer govde;
        govde.setData(zarf(cariListeleri(kartlar(cokSatir, "degisti"), kartlar(10, "yeni", cokSatir + 1))));
        govde.open(QIODevice::ReadOnly);
        BllCariKart depo;
        QList<ArtimliIndirme::Tablo> tablolar { { QStringLiteral("SP_CLCARD_LIST_UPDATED"),
            QStringLiteral("SP_CLCARD_LIST_NON_INTEGRATION"), &depo, &M_CLCARD::tanim(), {}, {} } };
        const quint64 nesil = VeritabaniBaglantisi::nesil();
        VeritabaniBaglantisi::nesliBitir();
        const ArtimliIndirme::AkisSonucu s = ArtimliIndirme::birlestir(govde, tablolar, nesil);
        QVERIFY(!s.bozuk.isEmpty());
        QVERIFY(!s.yazmaHatasi);
        QVERIFY(tablolar.first().guncellenenAnahtarlar.isEmpty());
        eskiCarilerDuruyor();
    }

    // Called inside a unit of work of its caller, the merge joins it on the caller's thread
    // rather than wait for a lock the caller holds.
    void acikIslemIcindeIndirme()
    {
        govdeVer(QStringLiteral("/api/Musteri/Cariler"), zarf(cariListeleri(QByteArray(), kartlar(10, "yeni"))));
        {
            VeritabaniIslemi islem(veritabani());
            BaseRepository(QStringLiteral("M_ARASATIS")).insertOrUpdate({ { QStringLiteral("CARI_ID"), 1 } });
            BllCariKart depo;
            bekle(depo.cariKartSunucudanGetir());
            islem.commit();
        }
        QCOMPARE(satirSayisi(BllCariKart()), 10);
        QCOMPARE(satirSayisi(BaseRepository(QStringLiteral("M_ARASATIS"))), 1);
    }
};

KAV_TEST(AkisliIndirmeTest)
#include "tst_AkisliIndirmeTest.moc"
