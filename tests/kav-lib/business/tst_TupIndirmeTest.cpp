/*
 * Tests the downloads that fill the local card, gas usage and BllSbtTupHareket tables, with a fake
 * service giving the answers. For cards and gas usages the path is a GET, a merge into the stored
 * rows, then a POST that acknowledges the received IDs; cards waiting to be sent go up between the
 * GET and the merge. Failed answers must leave the stored rows alone and send no acknowledgement.
 * The helpers build rows as maps or as raw JSON text, the latter so that a body can be cut or
 * damaged at a chosen place.
 */
#include "ArtimliIndirme.h"
#include "BllSbtTupHareket.h"
#include "BllTupGazKullanim.h"
#include "BllTupKimlikKarti.h"
#include "FakeService.h"
#include "IndirmeIlerlemesi.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSqlite.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"
#include "YuklemeGostergesi.h"

#include <QTest>
#include <QTimer>
#include <memory>

namespace {

const QString kartYolu = QStringLiteral("/api/TupKimlikKarti/TupKimlikKartlari");
const QString kartOnayYolu = QStringLiteral("/api/TupKimlikKarti/TkkTbxOperations");
const QString degisimYolu = QStringLiteral("/api/TupKimlikKarti/DegisimTupKimlikKartiEkle");
const QString gazYolu = QStringLiteral("/api/TupKimlikKarti/TupGazKullanim");
const QString gazOnayYolu = QStringLiteral("/api/TupKimlikKarti/TupGazKullanimTbxOperations");
const QString hareketYolu = QStringLiteral("/api/TupKimlikKarti/SbtTupHareketleri");

// Counts how often the loading indicator is opened and closed. The counters are static because the
// object itself is handed over to YuklemeGostergesi, so the tests keep no pointer to it; init has
// to zero them, or counts would run on from the test before.
struct SayanYukleme : YuklemeGostergesi
{
    static inline int acilan = 0;
    static inline int kapanan = 0;
    void showLoading(const QString &) override { ++acilan; }
    void kapat() override { ++kapanan; }
};

// The defaults describe a card the service already knows. A card still waiting to be sent is built
// with ID -1 and IS_SYNC 0.
QVariantMap kart(const QString &seri, qint64 id, const QString &ad = QStringLiteral("Tup"), qint64 isSync = 1)
{
    return { { QStringLiteral("SERI_NO"), seri }, { QStringLiteral("ID"), id }, { QStringLiteral("TUP_STOK_ADI"), ad },
        { QStringLiteral("IS_SYNC"), isSync } };
}

// Puts each map in a QVariant, so that the rows can stand as a JSON array inside an answer.
QVariantList liste(const QList<QVariantMap> &l)
{
    QVariantList v;
    for (const QVariantMap &m : l)
        v << m;
    return v;
}

// One serial may be held by several cards, so the result is a list, and PK_ID keeps its order
// steady.
QList<QVariantMap> kartlar(const QString &seri)
{
    return BllTupKimlikKarti().getAllWithSpecificQuery(QStringLiteral("SERI_NO = ? order by PK_ID"), { seri }, false);
}

// Enough rows that the answer is read in several groups.
constexpr int cokSatir = ArtimliIndirme::satirGrubu * 2 + 500;

// Cards S1..S<adet> named `ad`, as the items of a JSON list (without the brackets).
QByteArray kartSatirlari(int adet, const char *ad, int ilk = 1)
{
    // The number in the serial is also the ID, and ilk moves the range: 10 rows from cokSatir + 1
    // give S<cokSatir + 1> to S<cokSatir + 10>, which clash with no card from eskiKartlar.
    QByteArray b;
    for (int i = ilk; i < ilk + adet; ++i) {
        if (!b.isEmpty())
            b += ',';
        const QByteArray n = QByteArray::number(i);
        b += "{\"SERI_NO\":\"S" + n + "\",\"ID\":" + n + ",\"TUP_STOK_ADI\":\"" + ad + "\",\"IS_SYNC\":1}";
    }
    return b;
}

// Both arguments are pasted between the brackets unchecked: empty text gives an empty list, and
// broken text gives a broken body, which some tests want. Sonuc stands before the lists here, so
// the code is known before the first row is read.
QByteArray tupCevabi(const QByteArray &yeni, const QByteArray &guncellenen)
{
    return "{\"Sonuc\":1,\"SonucMesaji\":\"\",\"SonucJSON\":{\"SP_TKK_LIST_NON_INTEGRATION\":[" + yeni
        + "],\"SP_TKK_LIST_UPDATED\":[" + guncellenen + "]}}";
}

// Method and path in order of arrival. Comparing the whole list checks the order of the calls and
// also that no further call was made.
QStringList yollar(const FakeService &s)
{
    QStringList l;
    for (const auto &i : s.istekler)
        l << QString::fromLatin1(i.method) + QLatin1Char(' ') + i.path;
    return l;
}

} // namespace

class TupIndirmeTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // An invalid QVariant leaves its key out of the answer altogether, which is a different case
    // from an empty list. The acknowledgement is scripted as accepted too, so a sync that gets
    // that far can finish.
    void kartCevabi(const QVariant &yeni, const QVariant &guncellenen, int kod = 1)
    {
        QVariantMap m;
        if (yeni.isValid())
            m.insert(QStringLiteral("SP_TKK_LIST_NON_INTEGRATION"), yeni);
        if (guncellenen.isValid())
            m.insert(QStringLiteral("SP_TKK_LIST_UPDATED"), guncellenen);
        m_servis->sonucVer(kartYolu, kod, m);
        m_servis->sonucVer(kartOnayYolu, 1);
    }

    // Held cards S1..cokSatir named "eski"; each answer below would rename every one.
    void eskiKartlar()
    {
        QList<QVariantMap> l;
        for (int i = 1; i <= cokSatir; ++i)
            l << kart(QStringLiteral("S%1").arg(i), i, QStringLiteral("eski"));
        BllTupKimlikKarti().bulkInsert(l);
    }

    // The row count alone would prove little, as the updated rows carry the held serials. The
    // names are therefore checked on the first card, on the first one of the second group and on
    // the last, so that a group stored too early would show.
    void eskiKartlarDuruyor()
    {
        QCOMPARE(BllTupKimlikKarti().getAll({}, std::nullopt, false).size(), cokSatir);
        for (int i : { 1, ArtimliIndirme::satirGrubu + 1, cokSatir }) {
            const auto l = kartlar(QStringLiteral("S%1").arg(i));
            QCOMPARE(l.size(), 1);
            QCOMPARE(l.first().value(QStringLiteral("TUP_STOK_ADI")).toString(), QStringLiteral("eski"));
        }
        QVERIFY(m_servis->isteklerYolu(kartOnayYolu).isEmpty());
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        SayanYukleme::acilan = SayanYukleme::kapanan = 0;
        YuklemeGostergesi::ayarla(std::make_unique<SayanYukleme>());
    }

    void cleanup()
    {
        // Takes the counting indicator out again before the next test.
        YuklemeGostergesi::ayarla(nullptr);
        // degisimGonderimi sets this page size. Removing it here, and not at the end of that test,
        // also covers a run that stops early at a failed check.
        Static::ayarlarJson().remove(QStringLiteral("LIST_AMOUNT"));
        m_servis.reset();
        m_ortam.reset();
    }

    // The exchange card goes up before the merge; the service's new row of its serial
    // replaces the local copy; a changed row overwrites both cards of a shared serial.
    void kartIndirme()
    {
        // S2 is held twice, under IDs 2 and 3, and S9 is the only card with IS_SYNC 0, so it alone
        // has to be sent.
        BllTupKimlikKarti().bulkInsert({ kart(QStringLiteral("S1"), 1), kart(QStringLiteral("S2"), 2),
            kart(QStringLiteral("S2"), 3, QStringLiteral("pasif")), kart(QStringLiteral("S9"), -1, QStringLiteral("yerel"), 0) });
        kartCevabi(liste({ kart(QStringLiteral("S9"), 90, QStringLiteral("servis")), kart(QStringLiteral("S5"), 50) }),
            liste({ kart(QStringLiteral("S2"), 2, QStringLiteral("degisti")) }));
        m_servis->sonucVer(degisimYolu, 1, liste({ kart(QStringLiteral("S9"), 90) }));

        bekle(BllTupKimlikKarti().syncTupKimlikKarti(nullptr, true));

        QCOMPARE(yollar(*m_servis), (QStringList { "GET " + kartYolu, "POST " + degisimYolu, "POST " + kartOnayYolu }));
        const auto gonderilen = KavJson::parse(m_servis->istekler.at(1).form.value(QStringLiteral("eklenecek_tkk_list")).toUtf8()).toList();
        QCOMPARE(gonderilen.size(), 1);
        QCOMPARE(gonderilen.first().toMap().value(QStringLiteral("SERI_NO")).toString(), QStringLiteral("S9"));
        // IDs go out in the order of the answer. The updated list names ID 2 once, although that
        // row changes two stored cards.
        QCOMPARE(m_servis->istekler.at(2).form,
            (QMap<QString, QString> { { QStringLiteral("tbx_add_tkk"), QStringLiteral("90,50") },
                { QStringLiteral("tbx_update_tkk"), QStringLiteral("2") } }));

        QCOMPARE(kartlar(QStringLiteral("S9")).size(), 1);
        // The reply to the POST carries S9 under the default name "Tup", so "servis" proves that
        // the row from the GET is the one that stayed.
        QCOMPARE(kartlar(QStringLiteral("S9")).first().value(QStringLiteral("TUP_STOK_ADI")).toString(), QStringLiteral("servis"));
        QCOMPARE(kartlar(QStringLiteral("S9")).first().value(QStringLiteral("ID")).toLongLong(), qint64(90));
        const auto s2 = kartlar(QStringLiteral("S2"));
        QCOMPARE(s2.size(), 2);
        for (const QVariantMap &k : s2)
            QCOMPARE(k.value(QStringLiteral("TUP_STOK_ADI")).toString(), QStringLiteral("degisti"));
        QCOMPARE(kartlar(QStringLiteral("S5")).size(), 1);
        QCOMPARE(kartlar(QStringLiteral("S1")).size(), 1);
        QCOMPARE(SayanYukleme::acilan, 1);
        QCOMPARE(SayanYukleme::kapanan, 1);
    }

    // Answers that go wrong after several groups of rows were read: every stored card stays
    // as it was and nothing is acknowledged; the same answer whole is then taken.
    void sonradanBozulanCevapEskiKartlariKorur_data()
    {
        QTest::addColumn<QByteArray>("govde");
        // Number of body bytes sent before the connection is cut; -1 sends the body whole.
        QTest::addColumn<int>("yarimKes");
        // The ten new cards come first and are few, so a cut at three quarters falls well inside
        // the updated list, after whole groups of rows have been read.
        const QByteArray saglam = tupCevabi(kartSatirlari(10, "yeni", cokSatir + 1), kartSatirlari(cokSatir, "degisti"));
        QTest::newRow("transfer cut short") << saglam << int(saglam.size() * 3 / 4);
        // The three characters dropped are the closing "]}}", so all rows are complete and only
        // the end of the document is lacking.
        QTest::newRow("end of body missing") << saglam.left(saglam.size() - 3) << -1;
        QTest::newRow("not json half way")
            << tupCevabi("", kartSatirlari(cokSatir, "degisti") + ",{\"SERI_NO\":\"S1\",,}") << -1;
        // This is valid JSON, but the ID is text and not a number, so the row fails on its content
        // and not on its syntax.
        QTest::newRow("last row unreadable")
            << tupCevabi("", kartSatirlari(cokSatir, "degisti") + ",{\"SERI_NO\":\"S1\",\"ID\":\"x\"}") << -1;
        QTest::newRow("not a row at the end") << tupCevabi("", kartSatirlari(cokSatir, "degisti") + ",7") << -1;
        // Sonuc follows the lists here, so the refusal is only known once the rows have been read.
        // Rows must not become lasting before the code has been seen.
        QTest::newRow("refused at the end")
            << QByteArray("{\"SonucJSON\":{\"SP_TKK_LIST_UPDATED\":[" + kartSatirlari(cokSatir, "degisti") + "]},\"Sonuc\":99}")
            << -1;
        // Cards need exactly 1. Code 2 is turned down even though it comes first and the rows are
        // good.
        QTest::newRow("accepted, not 1") << QByteArray("{\"Sonuc\":2,\"SonucJSON\":{\"SP_TKK_LIST_UPDATED\":["
                                                + kartSatirlari(cokSatir, "degisti") + "]}}")
                                         << -1;
    }

    void sonradanBozulanCevapEskiKartlariKorur()
    {
        QFETCH(QByteArray, govde);
        QFETCH(int, yarimKes);
        eskiKartlar();
        m_servis->sonucVer(kartOnayYolu, 1);
        // Body and cut are captured by value, as the handler runs later, inside the service. A
        // repeated GET gets the same damaged answer.
        m_servis->isleyici(kartYolu, [govde, yarimKes](const FakeService::Istek &) {
            FakeService::Cevap c = FakeService::json(govde);
            c.yarimKes = yarimKes;
            return c;
        });
        bekle(BllTupKimlikKarti().syncTupKimlikKarti(nullptr, true));
        eskiKartlarDuruyor();
        // The sync does not throw on a bad answer; the failure is seen in the shared progress
        // record, under the download's name.
        QVERIFY(IndirmeIlerlemesi::ortak().basarisizlar().contains(QStringLiteral("tupKimlikKarti")));
        QCOMPARE(SayanYukleme::kapanan, SayanYukleme::acilan);

        m_servis->isleyici(kartYolu, [](const FakeService::Istek &) {
            return FakeService::json(tupCevabi(kartSatirlari(10, "yeni", cokSatir + 1), kartSatirlari(cokSatir, "degisti")));
        });
        bekle(BllTupKimlikKarti().syncTupKimlikKarti());
        // The updated rows overwrite the held cards and only the ten new ones add to the count.
        QCOMPARE(BllTupKimlikKarti().getAll({}, std::nullopt, false).size(), cokSatir + 10);
        QCOMPARE(kartlar(QStringLiteral("S%1").arg(cokSatir)).first().value(QStringLiteral("TUP_STOK_ADI")).toString(),
            QStringLiteral("degisti"));
        QCOMPARE(kartlar(QStringLiteral("S%1").arg(cokSatir + 10)).first().value(QStringLiteral("TUP_STOK_ADI")).toString(),
            QStringLiteral("yeni"));
        // One acknowledgement over both runs: the failed one sent none.
        QCOMPARE(m_servis->isteklerYolu(kartOnayYolu).size(), 1);
        // A later success takes the name off the list of failures again.
        QVERIFY(!IndirmeIlerlemesi::ortak().basarisizlar().contains(QStringLiteral("tupKimlikKarti")));
    }

    // A reset asked while the cards are on their way stops the download: nothing of the
    // answer reaches the fresh tables and nothing is acknowledged; the next one runs whole.
    void sifirlamaIndirmeyiDurdurur_data()
    {
        QTest::addColumn<bool>("gaz");
        QTest::newRow("cards") << false;
        QTest::newRow("gas usages") << true;
    }

    void sifirlamaIndirmeyiDurdurur()
    {
        QFETCH(bool, gaz);
        QVariantList gazlar;
        for (int i = 1; i <= cokSatir; ++i)
            gazlar << QVariantMap { { QStringLiteral("ID"), i }, { QStringLiteral("TUP_STOK_ID"), i } };
        m_servis->sonucVer(gazYolu, 1, QVariantMap { { QStringLiteral("SP_TGK_LIST_NON_INTEGRATION"), gazlar } });
        m_servis->sonucVer(gazOnayYolu, 1);
        m_servis->sonucVer(kartOnayYolu, 1);
        m_servis->isleyici(kartYolu,
            [](const FakeService::Istek &) { return FakeService::json(tupCevabi(kartSatirlari(cokSatir, "yeni"), "")); });
        // A lambda coroutine reads its captures from the lambda object, not from its own frame, so
        // indir has to be a named variable that outlives the tasks it starts.
        const auto indir = [gaz]() -> QCoro::Task<void> {
            if (gaz)
                co_await BllTupGazKullanim().syncTupGazKullanim();
            else
                co_await BllTupKimlikKarti().syncTupKimlikKarti();
        };
        // Choosing the table and the acknowledgement path by gaz lets both downloads share the
        // checks below.
        const BaseRepository depo(gaz ? QStringLiteral("M_TUP_GAZ_KULLANIM") : QStringLiteral("M_TUP_KIMLIK_KARTI"));
        const QString onayYolu = gaz ? gazOnayYolu : kartOnayYolu;
        // A QCoro task starts running when it is called, so the download is already under way
        // before the timer can fire. The zero delay puts the reset at the next turn of the event
        // loop, while the answer is still awaited.
        QCoro::Task<void> indirme = indir();
        QTimer::singleShot(0, this, [] {
            KavSqlite().sifirlanacakTablolariSil();
            KavSqlite().createAndOpenDatabase();
        });
        bekle(std::move(indirme));
        QCOMPARE(depo.getAll({}, std::nullopt, false).size(), 0);
        QVERIFY(m_servis->isteklerYolu(onayYolu).isEmpty());
        // The scripted answers still stand, so the same download now fills the tables the reset
        // created.
        bekle(indir());
        QCOMPARE(depo.getAll({}, std::nullopt, false).size(), cokSatir);
        QCOMPARE(m_servis->isteklerYolu(onayYolu).size(), 1);
    }

    void bosListelerDeOnaylanir()
    {
        // The new list is missing and the updated one is empty. Both count as having no rows, and
        // the acknowledgement still goes out, with its two fields empty.
        kartCevabi(QVariant(), QVariantList {});
        bekle(BllTupKimlikKarti().syncTupKimlikKarti());
        QCOMPARE(yollar(*m_servis), (QStringList { "GET " + kartYolu, "POST " + kartOnayYolu }));
        QCOMPARE(m_servis->istekler.at(1).form,
            (QMap<QString, QString> { { QStringLiteral("tbx_add_tkk"), QString() }, { QStringLiteral("tbx_update_tkk"), QString() } }));
    }

    void kartBasarisiz_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<bool>("kes");
        QTest::addColumn<QVariant>("yeni");
        // The answer's S1 would get ID 7 and the name "Tup", so a merge that should not happen
        // would show against the held name "eski".
        QTest::newRow("kod 99") << 99 << false << QVariant(liste({ kart(QStringLiteral("S1"), 7) }));
        QTest::newRow("kod 2") << 2 << false << QVariant(liste({ kart(QStringLiteral("S1"), 7) }));
        QTest::newRow("baglanti koptu") << 1 << true << QVariant(liste({ kart(QStringLiteral("S1"), 7) }));
        QTest::newRow("liste degil") << 1 << false << QVariant(QStringLiteral("x"));
        // A proper list whose item is a number and not a row; the case before it has no list at
        // all.
        QTest::newRow("satir olmayan") << 1 << false << QVariant(QVariantList { 5 });
    }

    void kartBasarisiz()
    {
        QFETCH(int, kod);
        QFETCH(bool, kes);
        QFETCH(QVariant, yeni);
        BllTupKimlikKarti().bulkInsert({ kart(QStringLiteral("S1"), 1, QStringLiteral("eski")) });
        kartCevabi(yeni, QVariantList {}, kod);
        // Two drops, because the GET is tried a second time after the first.
        if (kes)
            m_servis->arizaEkle(FakeService::Ariza::BaglantiKes, 2);
        bekle(BllTupKimlikKarti().syncTupKimlikKarti(nullptr, true));
        QCOMPARE(kartlar(QStringLiteral("S1")).size(), 1);
        QCOMPARE(kartlar(QStringLiteral("S1")).first().value(QStringLiteral("TUP_STOK_ADI")).toString(), QStringLiteral("eski"));
        QVERIFY(m_servis->isteklerYolu(kartOnayYolu).isEmpty());
        QCOMPARE(SayanYukleme::kapanan, SayanYukleme::acilan);
    }

    // Sent cards are marked whether or not the answer holds their serial; a failed call
    // leaves them unsent; a page at a time.
    void degisimGonderimi()
    {
        // A page of two against three waiting cards leaves D3 for a later call.
        Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), 2);
        BllTupKimlikKarti().bulkInsert({ kart(QStringLiteral("D1"), -1, QStringLiteral("a"), 0),
            kart(QStringLiteral("D2"), -1, QStringLiteral("b"), 0), kart(QStringLiteral("D3"), -1, QStringLiteral("c"), 0) });
        // The list in this refused answer is usable and would give D1 the ID 11, so the check
        // shows that the code decides and not the content.
        m_servis->sonucVer(degisimYolu, 99, liste({ kart(QStringLiteral("D1"), 11) }));
        bekle(BllTupKimlikKarti().syncDegisimTupKimlikKartlari());
        QCOMPARE(kartlar(QStringLiteral("D1")).first().value(QStringLiteral("IS_SYNC")).toLongLong(), qint64(0));

        m_servis->sonucVer(degisimYolu, 1, liste({ kart(QStringLiteral("D1"), 11) }));
        bekle(BllTupKimlikKarti().syncDegisimTupKimlikKartlari());
        QCOMPARE(KavJson::parse(m_servis->istekler.last().form.value(QStringLiteral("eklenecek_tkk_list")).toUtf8()).toList().size(), 2);
        QCOMPARE(kartlar(QStringLiteral("D1")).first().value(QStringLiteral("ID")).toLongLong(), qint64(11));
        QCOMPARE(kartlar(QStringLiteral("D1")).first().value(QStringLiteral("IS_SYNC")).toLongLong(), qint64(1));
        // D2 was sent but the answer does not name it: it keeps ID -1 and is still marked as sent,
        // so it will not go up again.
        QCOMPARE(kartlar(QStringLiteral("D2")).first().value(QStringLiteral("ID")).toLongLong(), qint64(-1));
        QCOMPARE(kartlar(QStringLiteral("D2")).first().value(QStringLiteral("IS_SYNC")).toLongLong(), qint64(1));
        QCOMPARE(kartlar(QStringLiteral("D3")).first().value(QStringLiteral("IS_SYNC")).toLongLong(), qint64(0));

        // Empties the record of requests, so that the count below covers the next two calls only.
        // The first sends D3; the second finds no waiting card and makes no request.
        m_servis->temizle();
        bekle(BllTupKimlikKarti().syncDegisimTupKimlikKartlari());
        bekle(BllTupKimlikKarti().syncDegisimTupKimlikKartlari());
        QCOMPARE(m_servis->istekler.size(), 1); // nothing left after D3
    }

    // A row sent again as new is held once, also with empty columns.
    void gazKullanim()
    {
        BllTupGazKullanim().bulkInsert({ { { QStringLiteral("ID"), 1 }, { QStringLiteral("TUP_STOK_ID"), 10 } },
            { { QStringLiteral("ID"), 2 }, { QStringLiteral("TUP_STOK_ID"), 20 } } });
        // ID 1 comes as new although it is held, ID 2 changes from 20 to 21 and ID 3 is really
        // new, so two held rows and three received ones end as three.
        m_servis->sonucVer(gazYolu, 1,
            QVariantMap { { QStringLiteral("SP_TGK_LIST_NON_INTEGRATION"),
                              QVariantList { QVariantMap { { QStringLiteral("ID"), 1 }, { QStringLiteral("TUP_STOK_ID"), QVariant() } },
                                  QVariantMap { { QStringLiteral("ID"), 3 }, { QStringLiteral("TUP_STOK_ID"), 30 } } } },
                { QStringLiteral("SP_TGK_LIST_UPDATED"),
                    QVariantList { QVariantMap { { QStringLiteral("ID"), 2 }, { QStringLiteral("TUP_STOK_ID"), 21 } } } } });
        m_servis->sonucVer(gazOnayYolu, 1);
        bekle(BllTupGazKullanim().syncTupGazKullanim());

        const auto satirlar = BllTupGazKullanim().getAllWithSpecificQuery(QStringLiteral("1=1 order by ID"), {}, false);
        QCOMPARE(satirlar.size(), 3);
        // The empty column overwrites the held 10; an empty value in the answer is not skipped.
        QVERIFY(satirlar.at(0).value(QStringLiteral("TUP_STOK_ID")).isNull());
        QCOMPARE(satirlar.at(1).value(QStringLiteral("TUP_STOK_ID")).toLongLong(), qint64(21));
        QCOMPARE(satirlar.at(2).value(QStringLiteral("TUP_STOK_ID")).toLongLong(), qint64(30));
        QCOMPARE(yollar(*m_servis), (QStringList { "GET " + gazYolu, "POST " + gazOnayYolu }));
        // ID 1 is acknowledged as added because the service listed it as new, even though it
        // replaced a held row.
        QCOMPARE(m_servis->istekler.at(1).form,
            (QMap<QString, QString> { { QStringLiteral("tbx_add_Tgk"), QStringLiteral("1,3") },
                { QStringLiteral("tbx_update_Tgk"), QStringLiteral("2") } }));
    }

    void gazBasarisiz()
    {
        BllTupGazKullanim().bulkInsert({ { { QStringLiteral("ID"), 1 }, { QStringLiteral("TUP_STOK_ID"), 10 } } });
        // The refused row has ID 1 but no TUP_STOK_ID, so storing it would lose the 10 checked
        // below.
        m_servis->sonucVer(gazYolu, 99,
            QVariantMap { { QStringLiteral("SP_TGK_LIST_NON_INTEGRATION"), QVariantList { QVariantMap { { QStringLiteral("ID"), 1 } } } } });
        bekle(BllTupGazKullanim().syncTupGazKullanim(nullptr, true));
        QCOMPARE(BllTupGazKullanim().getAll().first().value(QStringLiteral("TUP_STOK_ID")).toLongLong(), qint64(10));
        QVERIFY(m_servis->isteklerYolu(gazOnayYolu).isEmpty());
        // The indicator is opened once and also closed once when the download fails.
        QCOMPARE(SayanYukleme::acilan, 1);
        QCOMPARE(SayanYukleme::kapanan, 1);
    }

    void hareketTurleri_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("govde");
        QTest::addColumn<int>("kalan");
        QTest::newRow("basarili") << 1 << QVariant(QVariantList { QVariantMap { { QStringLiteral("ID"), 8 } } }) << 1;
        // An accepted empty list is a real answer and clears the table, while the same list under
        // code 99 or 2 leaves both rows.
        QTest::newRow("bos liste") << 1 << QVariant(QVariantList {}) << 0;
        QTest::newRow("kod 99") << 99 << QVariant(QVariantList {}) << 2;
        QTest::newRow("kod 2") << 2 << QVariant(QVariantList {}) << 2;
        // A map where a list belongs keeps the old rows and lets the sync end without an
        // exception.
        QTest::newRow("liste degil") << 1 << QVariant(QVariantMap {}) << 2;
    }

    void hareketTurleri()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, govde);
        QFETCH(int, kalan);
        BllSbtTupHareket().bulkInsert({ { { QStringLiteral("ID"), 4 } }, { { QStringLiteral("ID"), 5 } } });
        m_servis->sonucVer(hareketYolu, kod, govde);
        bekle(BllSbtTupHareket().syncTupHareketleri());
        QCOMPARE(m_servis->istekler.first().method, QByteArray("GET"));
        // These rows are replaced as a whole, not merged: after the accepted answer ID 8 stands
        // alone, and 4 and 5 are gone.
        QCOMPARE(BllSbtTupHareket().getAll().size(), kalan);
    }
};

KAV_TEST(TupIndirmeTest)
#include "tst_TupIndirmeTest.moc"
