/*
 * Tests pushing saved order headers with their lines to the service, and deleting them locally,
 * against a fake HTTP service. The helpers write rows, build the service's answer and decode what
 * was sent. A push test stores rows, sets an answer for the shared path, waits for siparisGonder
 * and then compares the recorded requests with the IS_SYNC values left in the table. The deletion
 * tests call siparisVeDetaylariSil and read the remaining rows. Page limits, the timeout and the
 * settings are static state, so they must be put back before the next test runs.
 */
#include "BllSiparisBaslik.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "M_ORDER_FICHE.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Answers are registered and requests are looked up under this same path, so a push sent anywhere
// else would not meet the prepared answer.
const QString yol = QStringLiteral("/api/Belge/SiparisKaydet");

// Saves one header and returns its PK_ID. The row goes through M_ORDER_FICHE and toJson first, and
// IS_SYNC is put into the resulting map afterwards, so the state passed in wins over whatever the
// object carried. The result of the save is dereferenced unchecked, so the insert has to succeed.
qint64 baslikEkle(const QVariant &isSync, const QString &fisNo, const QVariant &reportNet = 10.5)
{
    M_ORDER_FICHE b;
    b.setDeger(QStringLiteral("FICHENO"), fisNo);
    b.setDeger(QStringLiteral("M_TYPE"), qint64(2));
    b.setDeger(QStringLiteral("TRCODE"), qint64(8));
    b.setDeger(QStringLiteral("REPORTNET"), reportNet);
    QVariantMap satir = b.toJson();
    satir.insert(QStringLiteral("IS_SYNC"), isSync);
    // A null state is written by a separate update after the save, so the column ends up null
    // whatever the save itself stores for it.
    if (isSync.isNull()) {
        const qint64 id = *BllSiparisBaslik().insertOrUpdate(satir, true);
        BaseRepository(QStringLiteral("M_ORDER_FICHE"))
            .execRawQuery(QStringLiteral("update M_ORDER_FICHE set IS_SYNC=null where PK_ID=?"), { id });
        return id;
    }
    return *BllSiparisBaslik().insertOrUpdate(satir, true);
}

// Saves one line under the given header id and returns its PK_ID. Passing -1 gives a line that
// belongs to no saved header. Without a logicalRef the key is left out of the map altogether,
// which is how istekGovdesi gets lines whose LOGICALREF is still null.
qint64 satirEkle(qint64 fisRef, const QVariant &logicalRef = QVariant())
{
    QVariantMap s { { QStringLiteral("ORDFICHEREF"), fisRef }, { QStringLiteral("CLIENTREF"), qint64(7) },
        { QStringLiteral("AMOUNT"), 2.0 } };
    if (logicalRef.isValid())
        s.insert(QStringLiteral("LOGICALREF"), logicalRef);
    return *BaseRepository(QStringLiteral("M_ORDER_LINE")).insertOrUpdate(s, true);
}

// Reads the state back from the table, not from an object in memory. When the id does not give
// exactly one row the result is the text "silindi", so a test for deletion has to compare it as
// text.
QVariant durum(qint64 pk)
{
    const auto r = BllSiparisBaslik().getAll({ { QStringLiteral("PK_ID"), pk } });
    return r.size() == 1 ? r.first().value(QStringLiteral("IS_SYNC")) : QVariant(QStringLiteral("silindi"));
}

// value(0) on an empty list yields an empty map, so an unknown id gives an empty string instead of
// an out of range access.
QString guid(qint64 pk)
{
    return BllSiparisBaslik().getAll({ { QStringLiteral("PK_ID"), pk } }).value(0).value(QStringLiteral("GUID")).toString();
}

QVariantList idler(std::initializer_list<qint64> l)
{
    QVariantList v;
    for (qint64 i : l)
        v << i;
    return v;
}

// Builds a successful answer, Sonuc 1, from the three id lists; a test that wants a failure
// changes Sonuc afterwards. The second key is spelled with a dotless ı, unlike the other two, and
// must stay so. The default sonucEx is an empty map, which differs from passing QVariant() for no
// block at all.
IslemSonucu cevap(const QVariantList &eklenen, const QVariantList &varOlan, const QVariantList &eklenemeyen,
    const QVariant &sonucEx = QVariantMap())
{
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucJSON2 = QVariantMap { { QStringLiteral("EklenenKayitlar"), eklenen },
        { QStringLiteral("VarOlanKayıtlar"), varOlan }, { QStringLiteral("EklenemeyenKayitlar"), eklenemeyen } };
    s.SonucEx = sonucEx;
    return s;
}

// The documents travel as JSON text inside one form field, so they have to be parsed a second time
// after the form itself has been decoded.
QVariantList gonderilen(const FakeService::Istek &istek)
{
    return KavJson::parse(istek.form.value(QStringLiteral("eklenecek_siparisler")).toUtf8()).toList();
}

// Shapes one area of SonucEx: a RestSonuc list with a single result. In
// reddedilenAlanlarKaydedilir a sonuc of 1 leaves no log row, while 0 produces one.
QVariantMap alan(const QVariant &sonuc, const QString &mesaj)
{
    return { { QStringLiteral("RestSonuc"),
        QVariantList { QVariantMap { { QStringLiteral("Sonuc"), sonuc }, { QStringLiteral("SonucMesaji"), mesaj } } } } };
}

} // namespace

class SiparisGonderTest : public QObject
{
    Q_OBJECT
private:
    // Declared before the service, so that implicit destruction, which runs in reverse order, also
    // takes the service down first, as cleanup does.
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // The timeout found at the start of the test; cleanup and basarisizGonderim both restore from
    // it.
    int m_eskiZamanAsimi = 0;

private Q_SLOTS:
    // QTest runs this before each test function and each data row, so every case starts with a new
    // environment and a service without recorded requests. The service must exist before its
    // address can be stored as the one to call.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        m_eskiZamanAsimi = KavHttp::servisZamanAsimiMs;
        // A slow answer takes 1500 ms, well above the 300 ms limit that basarisizGonderim sets for
        // its timeout row, so that call gives up before the answer arrives.
        m_servis->yavasGecikmeMs = 1500;
    }

    // QTest calls this even when a check failed and left the test early, so the static limits are
    // reset here and not at the end of the tests that change them. Without it a page size of 2
    // would carry over into the next test.
    void cleanup()
    {
        BllSiparisBaslik::sayfaBelgeSayisi = 200;
        BllSiparisBaslik::sayfaMetinSiniri = 20 * 1024 * 1024;
        KavHttp::servisZamanAsimiMs = m_eskiZamanAsimi;
        // The service goes before the environment it was set up on, the reverse of the order in
        // init.
        m_servis.reset();
        m_ortam.reset();
    }

    // Only unsent headers go, each with its own lines and its key; lines without
    // LOGICALREF get 0 first; the check flag travels as text.
    void istekGovdesi()
    {
        // The five headers cover the states 0, 0, 1, 2 and null. Only the two with 0 may appear in
        // the request.
        const qint64 a = baslikEkle(qint64(0), QStringLiteral("A"));
        const qint64 b = baslikEkle(qint64(0), QStringLiteral("B"));
        const qint64 gitmis = baslikEkle(qint64(1), QStringLiteral("C"));
        baslikEkle(qint64(2), QStringLiteral("D"));
        baslikEkle(QVariant(), QStringLiteral("E"));
        satirEkle(a);
        satirEkle(a, qint64(55));
        // Neither this line, whose header is already sent, nor the next one, which has no header,
        // may travel. Both still need their LOGICALREF set to 0, which the query at the end
        // checks.
        satirEkle(gitmis);
        satirEkle(-1);
        // Three empty lists are a valid answer that settles no document, so this test looks at the
        // request alone.
        m_servis->sonucVer(yol, cevap({}, {}, {}));

        bekle(BllSiparisBaslik().siparisGonder());

        QCOMPARE(m_servis->istekler.size(), 1);
        const FakeService::Istek istek = m_servis->istekler.first();
        QCOMPARE(istek.method, QByteArray("POST"));
        QCOMPARE(istek.path, yol);
        QCOMPARE(istek.form.keys(), (QStringList { QStringLiteral("eklenecek_siparisler"), QStringLiteral("kontrol") }));
        QCOMPARE(istek.form.value(QStringLiteral("kontrol")), QStringLiteral("false"));
        const QVariantList belgeler = gonderilen(istek);
        QCOMPARE(belgeler.size(), 2);
        const QVariantMap ilk = belgeler.at(0).toMap();
        const QVariantMap fis = ilk.value(QStringLiteral("ORDER_FICHE")).toMap();
        QCOMPARE(fis.value(QStringLiteral("PK_ID")).toLongLong(), a);
        QCOMPARE(fis.value(QStringLiteral("FICHENO")).toString(), QStringLiteral("A"));
        // Checked first because the comparison that follows would also succeed for two empty
        // strings.
        QVERIFY(!guid(a).isEmpty());
        QCOMPARE(fis.value(QStringLiteral("GUID")).toString(), guid(a));
        QVERIFY(fis.contains(QStringLiteral("DOCODE"))); // every column, empty ones as null
        const QVariantList satirlar = ilk.value(QStringLiteral("ORDER_DETAILS")).toList();
        QCOMPARE(satirlar.size(), 2);
        QCOMPARE(satirlar.at(0).toMap().value(QStringLiteral("LOGICALREF")).toLongLong(), qint64(0));
        QCOMPARE(satirlar.at(1).toMap().value(QStringLiteral("LOGICALREF")).toLongLong(), qint64(55));
        QCOMPARE(belgeler.at(1).toMap().value(QStringLiteral("ORDER_FICHE")).toMap().value(QStringLiteral("PK_ID")).toLongLong(), b);
        // A header without lines is still sent, with an empty list of details.
        QVERIFY(belgeler.at(1).toMap().value(QStringLiteral("ORDER_DETAILS")).toList().isEmpty());
        // the lines of every document got their 0, not only of the ones sent
        QCOMPARE(BaseRepository(QStringLiteral("M_ORDER_LINE"))
                     .getAllWithSpecificQuery(QStringLiteral("LOGICALREF is null"), {}, false).size(),
            0);
    }

    // Lines are read for groups of documents; every document still gets exactly its own.
    void cokBelgeKendiSatirlariyla()
    {
        // This local list hides the helper of the same name for the rest of the function.
        QList<qint64> idler;
        for (int i = 0; i < 25; ++i) {
            idler << baslikEkle(qint64(0), QStringLiteral("B%1").arg(i));
            // Header i gets i % 4 lines, so the counts run 0, 1, 2, 3, 0 and so on, 36 lines in
            // total for 25 headers. Neighbours never have the same count, so lines shifted by one
            // document would show up.
            for (int j = 0; j < i % 4; ++j)
                satirEkle(idler.last());
        }
        m_servis->sonucVer(yol, cevap({}, {}, {}));
        bekle(BllSiparisBaslik().siparisGonder());
        const QVariantList belgeler = gonderilen(m_servis->istekler.first());
        QCOMPARE(belgeler.size(), 25);
        for (int i = 0; i < 25; ++i) {
            const QVariantMap b = belgeler.at(i).toMap();
            // Documents are expected in the order they were saved, which lets position i stand for
            // header i.
            QCOMPARE(b.value(QStringLiteral("ORDER_FICHE")).toMap().value(QStringLiteral("PK_ID")).toLongLong(), idler.at(i));
            const QVariantList satirlar = b.value(QStringLiteral("ORDER_DETAILS")).toList();
            QCOMPARE(satirlar.size(), i % 4);
            for (const QVariant &sat : satirlar)
                QCOMPARE(sat.toMap().value(QStringLiteral("ORDFICHEREF")).toLongLong(), idler.at(i));
        }
    }

    // Pages close at the document count or the text size, whichever comes first; each page's
    // answer is written before the next page goes; every document goes exactly once.
    void sayfalar_data()
    {
        QTest::addColumn<int>("belgeSiniri");
        QTest::addColumn<int>("metinSiniri");
        QTest::addColumn<QList<int>>("sayfaBoylari");
        // Five documents at two per page give pages of 2, 2 and 1; the text limit of 20 MiB is far
        // out of reach.
        QTest::newRow("belge sayisi") << 2 << 20 * 1024 * 1024 << QList<int> { 2, 2, 1 };
        // When the limit divides the count exactly there must be one page of 5 and no empty page
        // after it.
        QTest::newRow("tam bolunen") << 5 << 20 * 1024 * 1024 << QList<int> { 5 };
        // Each document is longer than one character, so none fits the limit. It must still go,
        // alone on its page, which gives five pages of 1 instead of an endless or empty push.
        QTest::newRow("metin boyu") << 200 << 1 << QList<int> { 1, 1, 1, 1, 1 };
    }

    // Runs the push against a handler that looks at the table while a page is being answered,
    // which is the only moment the order of writing and sending can be observed.
    void sayfalar()
    {
        QFETCH(int, belgeSiniri);
        QFETCH(int, metinSiniri);
        QFETCH(QList<int>, sayfaBoylari);
        BllSiparisBaslik::sayfaBelgeSayisi = belgeSiniri;
        BllSiparisBaslik::sayfaMetinSiniri = metinSiniri;
        QList<qint64> hepsi;
        for (int i = 0; i < 5; ++i) {
            hepsi << baslikEkle(qint64(0), QStringLiteral("S%1").arg(i));
            satirEkle(hepsi.last());
        }
        QList<qint64> gidenler;
        // The handler collects its findings in flags because QCOMPARE and QVERIFY leave with a
        // plain return, which does not fit a lambda that has to return an answer. The flags are
        // checked after the push.
        bool oncekilerYazilmisti = true;
        bool satirlarTam = true;
        m_servis->isleyici(yol, [&](const FakeService::Istek &istek) -> FakeService::Cevap {
            // Runs before the ids of this page are added, so it covers earlier pages only. On the
            // second page of the first row, for example, the two documents of page one must
            // already have state 1. On the first page the loop is empty.
            for (qint64 pk : std::as_const(gidenler))
                oncekilerYazilmisti = oncekilerYazilmisti && durum(pk).toLongLong() == 1;
            QVariantList bu;
            for (const QVariant &b : gonderilen(istek)) {
                const QVariantMap fis = b.toMap().value(QStringLiteral("ORDER_FICHE")).toMap();
                gidenler << fis.value(QStringLiteral("PK_ID")).toLongLong();
                bu << fis.value(QStringLiteral("PK_ID"));
                satirlarTam = satirlarTam && b.toMap().value(QStringLiteral("ORDER_DETAILS")).toList().size() == 1;
            }
            // Every document of the page is reported as added, so its state becomes 1 and the push
            // can go on.
            return FakeService::sonuc(cevap(bu, {}, {}));
        });
        bekle(BllSiparisBaslik().siparisGonder());
        QList<int> boylar;
        for (const FakeService::Istek &i : m_servis->isteklerYolu(yol)) {
            boylar << int(gonderilen(i).size());
            QCOMPARE(i.form.value(QStringLiteral("kontrol")), QStringLiteral("false"));
        }
        QCOMPARE(boylar, sayfaBoylari);
        // Comparing the whole list shows at once that no document was lost, sent twice or sent out
        // of order.
        QCOMPARE(gidenler, hepsi);
        QVERIFY(oncekilerYazilmisti);
        QVERIFY(satirlarTam);
        for (qint64 pk : std::as_const(hepsi))
            QCOMPARE(durum(pk).toLongLong(), qint64(1));
    }

    // A failed page stops the push: the pages after it are not even sent.
    void basarisizSayfaSonrakileriGondermez()
    {
        // Six headers at two per page make three pages, of which only two may be sent.
        BllSiparisBaslik::sayfaBelgeSayisi = 2;
        QList<qint64> hepsi;
        for (int i = 0; i < 6; ++i)
            hepsi << baslikEkle(qint64(0), QStringLiteral("S%1").arg(i));
        int sayfa = 0;
        m_servis->isleyici(yol, [&](const FakeService::Istek &istek) {
            QVariantList bu;
            for (const QVariant &b : gonderilen(istek))
                bu << b.toMap().value(QStringLiteral("ORDER_FICHE")).toMap().value(QStringLiteral("PK_ID"));
            IslemSonucu s = cevap(bu, {}, {});
            // The second answer still lists its documents as added; only the code 99 marks it as
            // failed. Documents 0 and 1 therefore end with state 1, while 2 to 5 stay at 0,
            // including the two that were listed.
            if (++sayfa == 2)
                s.Sonuc = 99;
            return FakeService::sonuc(s);
        });
        bekle(BllSiparisBaslik().siparisGonder());
        QCOMPARE(m_servis->isteklerYolu(yol).size(), 2);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(durum(hepsi.at(i)).toLongLong(), qint64(i < 2 ? 1 : 0));
    }

    // With the argument true the selection changes: the headers with state 1 and 3 travel, the
    // unsent one and the one with a null state do not, and the flag is sent as the text "true".
    void kontrolIleGonderilmisler()
    {
        baslikEkle(qint64(0), QStringLiteral("A"));
        const qint64 b = baslikEkle(qint64(1), QStringLiteral("B"));
        const qint64 c = baslikEkle(qint64(3), QStringLiteral("C"));
        baslikEkle(QVariant(), QStringLiteral("E"));
        m_servis->sonucVer(yol, cevap({}, {}, {}));
        bekle(BllSiparisBaslik().siparisGonder(true));
        const FakeService::Istek istek = m_servis->istekler.first();
        QCOMPARE(istek.form.value(QStringLiteral("kontrol")), QStringLiteral("true"));
        const QVariantList belgeler = gonderilen(istek);
        QCOMPARE(belgeler.size(), 2);
        QCOMPARE(belgeler.at(0).toMap().value(QStringLiteral("ORDER_FICHE")).toMap().value(QStringLiteral("PK_ID")).toLongLong(), b);
        QCOMPARE(belgeler.at(1).toMap().value(QStringLiteral("ORDER_FICHE")).toMap().value(QStringLiteral("PK_ID")).toLongLong(), c);
    }

    // With nothing to send, one request still goes out and its document field is an empty JSON
    // array, not a missing or empty field.
    void bosListeDeGider()
    {
        baslikEkle(qint64(1), QStringLiteral("A"));
        m_servis->sonucVer(yol, cevap({}, {}, {}));
        bekle(BllSiparisBaslik().siparisGonder());
        QCOMPARE(m_servis->istekler.size(), 1);
        QCOMPARE(m_servis->istekler.first().form.value(QStringLiteral("eklenecek_siparisler")), QStringLiteral("[]"));
    }

    // A document listed as added and refused ends refused; one not listed goes again; one
    // the request did not carry keeps its state whatever the answer lists.
    void cevapDurumlari()
    {
        const qint64 a = baslikEkle(qint64(0), QStringLiteral("A"));
        const qint64 b = baslikEkle(qint64(0), QStringLiteral("B"));
        const qint64 c = baslikEkle(qint64(0), QStringLiteral("C"));
        const qint64 d = baslikEkle(qint64(0), QStringLiteral("D"));
        // This header has state 3 and is not part of a plain push, yet the answer lists it as
        // added. It must stay at 3.
        const qint64 reddedilmis = baslikEkle(qint64(3), QStringLiteral("E"));
        // The id 999 belongs to no header here and must not disturb the rest. Of the sent ones a
        // is added and becomes 1, b already exists and becomes 2, c is in two lists and ends at 3,
        // and d is in none and stays at 0.
        m_servis->sonucVer(yol, cevap(idler({ a, c, reddedilmis, 999 }), idler({ b }), idler({ c })));
        bekle(BllSiparisBaslik().siparisGonder());
        QCOMPARE(durum(reddedilmis).toLongLong(), qint64(3));
        QCOMPARE(durum(a).toLongLong(), qint64(1));
        QCOMPARE(durum(b).toLongLong(), qint64(2));
        QCOMPARE(durum(c).toLongLong(), qint64(3));
        QCOMPARE(durum(d).toLongLong(), qint64(0));

        // Drops the requests recorded so far, so that first() below is the request of the second
        // push, which may carry d alone.
        m_servis->temizle();
        bekle(BllSiparisBaslik().siparisGonder());
        const QVariantList ikinci = gonderilen(m_servis->istekler.first());
        QCOMPARE(ikinci.size(), 1);
        QCOMPARE(ikinci.first().toMap().value(QStringLiteral("ORDER_FICHE")).toMap().value(QStringLiteral("PK_ID")).toLongLong(), d);
    }

    // The fault is carried as an int and cast back in the test. The first row has a working
    // connection and a refusing code; the others keep the good code 1, so that only the fault can
    // make them fail.
    void basarisizGonderim_data()
    {
        QTest::addColumn<int>("ariza");
        QTest::addColumn<int>("kod");
        QTest::newRow("kod 99") << int(FakeService::Ariza::Yok) << 99;
        QTest::newRow("baglanti koptu") << int(FakeService::Ariza::BaglantiKes) << 1;
        QTest::newRow("kaydedip koptu") << int(FakeService::Ariza::IsleyipKes) << 1;
        QTest::newRow("json olmayan govde") << int(FakeService::Ariza::BozukGovde) << 1;
        QTest::newRow("sunucu hatasi") << int(FakeService::Ariza::Hata500) << 1;
        QTest::newRow("zaman asimi") << int(FakeService::Ariza::Yavas) << 1;
    }

    // Nothing the service did not answer for is marked; nothing is deleted; the retry
    // carries the same keys so the service can recognise what it already holds.
    void basarisizGonderim()
    {
        QFETCH(int, ariza);
        QFETCH(int, kod);
        const qint64 a = baslikEkle(qint64(0), QStringLiteral("A"));
        satirEkle(a);
        // Read before the first push, so the comparisons at the end show that neither the failed
        // attempt nor the retry gave the header a new key.
        const QString anahtar = guid(a);
        // The answer claims the document was added even in the failing rows. A push that read the
        // lists without looking at the code would set the state to 1 and be caught.
        IslemSonucu s = cevap(idler({ a }), {}, {});
        s.Sonuc = kod;
        m_servis->sonucVer(yol, s);
        if (ariza != int(FakeService::Ariza::Yok))
            m_servis->arizaEkle(FakeService::Ariza(ariza));
        // Only the late answer needs a short limit: no other call may time out on a loaded machine.
        if (ariza == int(FakeService::Ariza::Yavas))
            KavHttp::servisZamanAsimiMs = 300;
        // A failed transfer is not thrown to the caller: the wait returns normally and the
        // unchanged state 0 is the sign of failure. listesizCevap shows the opposite case, where
        // an exception is expected.
        bekle(BllSiparisBaslik().siparisGonder());
        QCOMPARE(durum(a).toLongLong(), qint64(0));
        // Put back before the retry, which must not run under the 300 ms limit.
        KavHttp::servisZamanAsimiMs = m_eskiZamanAsimi;
        QCOMPARE(BaseRepository(QStringLiteral("M_ORDER_LINE")).getAll({}, std::nullopt, false).size(), 1);

        m_servis->sonucVer(yol, cevap(idler({ a }), {}, {}));
        bekle(BllSiparisBaslik().siparisGonder());
        QCOMPARE(durum(a).toLongLong(), qint64(1));
        const auto istekler = m_servis->isteklerYolu(yol);
        // Only a lower bound is required, so extra attempts in between do not fail the test; the
        // first and the last request are the ones compared.
        QVERIFY(istekler.size() >= 2);
        const auto ilkFis = gonderilen(istekler.first()).value(0).toMap().value(QStringLiteral("ORDER_FICHE")).toMap();
        const auto sonFis = gonderilen(istekler.last()).value(0).toMap().value(QStringLiteral("ORDER_FICHE")).toMap();
        QCOMPARE(ilkFis.value(QStringLiteral("GUID")).toString(), anahtar);
        QCOMPARE(sonFis.value(QStringLiteral("GUID")).toString(), anahtar);
        QCOMPARE(guid(a), anahtar);
    }

    void listesizCevap_data()
    {
        QTest::addColumn<QVariant>("sonucJson2");
        // All these answers come with the success code, so it is the shape of the lists alone that
        // has to be rejected. The rows cover no lists at all, one list missing and an entry that
        // is not a number.
        QTest::newRow("hic yok") << QVariant();
        QTest::newRow("bir liste eksik") << QVariant(QVariantMap { { QStringLiteral("EklenenKayitlar"), QVariantList { 1 } },
                                             { QStringLiteral("EklenemeyenKayitlar"), QVariantList {} } });
        // The first entry is a usable id. It must not be applied before the second one has been
        // found to be bad, so the lists have to be checked in full before any state is written.
        QTest::newRow("sayi olmayan") << QVariant(QVariantMap { { QStringLiteral("EklenenKayitlar"), QVariantList { 1, QStringLiteral("x") } },
                                           { QStringLiteral("VarOlanKayıtlar"), QVariantList {} },
                                           { QStringLiteral("EklenemeyenKayitlar"), QVariantList {} } });
    }

    // A malformed answer reaches the caller and changes no state, not even the listed ones.
    void listesizCevap()
    {
        QFETCH(QVariant, sonucJson2);
        const qint64 a = baslikEkle(qint64(0), QStringLiteral("A"));
        // The data rows name the id 1 literally. Were the header saved under another id, the
        // unchanged state at the end would prove nothing.
        QCOMPARE(a, qint64(1));
        IslemSonucu s;
        s.Sonuc = 1;
        s.SonucJSON2 = sonucJson2;
        m_servis->sonucVer(yol, s);
        QVERIFY_THROWS_EXCEPTION(KavHata, bekle(BllSiparisBaslik().siparisGonder()));
        QCOMPARE(durum(a).toLongLong(), qint64(0));
    }

    void reportNetSonsuz_data()
    {
        QTest::addColumn<QVariant>("saklanan");
        QTest::addColumn<QVariant>("giden");
        // JSON has no way to write infinity, so it is sent as 0.0. A null and an ordinary number
        // such as 12.25 go out unchanged.
        QTest::newRow("sonsuz") << QVariant(std::numeric_limits<double>::infinity()) << QVariant(0.0);
        QTest::newRow("bos") << QVariant() << QVariant();
        QTest::newRow("sayi") << QVariant(12.25) << QVariant(12.25);
    }

    // Compares the value twice: what went out with giden, and what is left in the table with
    // saklanan. The replacement of infinity may affect the request only.
    void reportNetSonsuz()
    {
        QFETCH(QVariant, saklanan);
        QFETCH(QVariant, giden);
        const qint64 a = baslikEkle(qint64(0), QStringLiteral("A"), saklanan);
        m_servis->sonucVer(yol, cevap({}, {}, {}));
        bekle(BllSiparisBaslik().siparisGonder());
        const QVariant net = gonderilen(m_servis->istekler.first())
                                 .value(0).toMap().value(QStringLiteral("ORDER_FICHE")).toMap().value(QStringLiteral("REPORTNET"));
        // Null is compared on its own first, because a null converted to double is 0.0 and could
        // not be told from the replaced infinity.
        QCOMPARE(net.isNull(), giden.isNull());
        if (!giden.isNull())
            QCOMPARE(net.toDouble(), giden.toDouble());
        const QVariant kalan = BllSiparisBaslik().getAll({ { QStringLiteral("PK_ID"), a } }).first().value(QStringLiteral("REPORTNET"));
        QCOMPARE(kalan.isNull(), saklanan.isNull());
        if (!saklanan.isNull())
            QCOMPARE(kalan.toDouble(), saklanan.toDouble());
    }

    // One log row per refusing area, holding the first result's message as JSON text.
    void reddedilenAlanlarKaydedilir()
    {
        const qint64 a = baslikEkle(qint64(0), QStringLiteral("A"));
        // Three areas, one log row: the first reports 1, the second reports 0 and is logged, and
        // the third has an empty result list, so there is no first result to read and nothing is
        // logged.
        const QVariantMap ex { { QStringLiteral("SiparisIslemleri"), alan(1, QStringLiteral("tamam")) },
            { QStringLiteral("FaturaIslemleri"), alan(0, QStringLiteral("fatura red")) },
            { QStringLiteral("IrsaliyeIslemleri"), QVariantMap { { QStringLiteral("RestSonuc"), QVariantList {} } } } };
        m_servis->sonucVer(yol, cevap({}, {}, idler({ a }), ex));
        bekle(BllSiparisBaslik().siparisGonder());
        const auto loglar = BaseRepository(QStringLiteral("M_REST_LOG")).getAll();
        QCOMPARE(loglar.size(), 1);
        // The quotation marks are part of the stored value, since the message is saved as a JSON
        // string and not as bare text.
        QCOMPARE(loglar.first().value(QStringLiteral("SONUC_JSON")).toString(), QStringLiteral("\"fatura red\""));
        const QString tarih = loglar.first().value(QStringLiteral("TARIH")).toString();
        // The pattern is 23 characters long, so whatever follows the milliseconds is left out of
        // the check.
        QVERIFY2(QDateTime::fromString(tarih.left(23), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).isValid(), qPrintable(tarih));
        QCOMPARE(durum(a).toLongLong(), qint64(3));
    }

    // A missing area block is logged, not thrown: the states are already written.
    void sonucExYoksaDurumlarKalir()
    {
        const qint64 a = baslikEkle(qint64(0), QStringLiteral("A"));
        // An invalid QVariant replaces the default empty map, so the answer has no area block at
        // all.
        m_servis->sonucVer(yol, cevap(idler({ a }), {}, {}, QVariant()));
        bekle(BllSiparisBaslik().siparisGonder());
        QCOMPARE(durum(a).toLongLong(), qint64(1));
        QVERIFY(BaseRepository(QStringLiteral("M_REST_LOG")).getAll().isEmpty());
    }

    void silmeSatirlariyla()
    {
        const qint64 a = baslikEkle(qint64(1), QStringLiteral("A"));
        const qint64 b = baslikEkle(qint64(0), QStringLiteral("B"));
        satirEkle(a);
        satirEkle(a);
        // A line with the header reference -1 and one of another header must both survive; the
        // deletion may take only the two lines that refer to a.
        const qint64 bekleyen = satirEkle(-1);
        const qint64 baskasi = satirEkle(b);
        bekle(BllSiparisBaslik().siparisVeDetaylariSil(a));
        QCOMPARE(durum(a).toString(), QStringLiteral("silindi"));
        QCOMPARE(durum(b).toLongLong(), qint64(0));
        const auto kalan = BaseRepository(QStringLiteral("M_ORDER_LINE")).getAll({}, std::nullopt, false);
        QCOMPARE(kalan.size(), 2);
        QCOMPARE(kalan.at(0).value(QStringLiteral("PK_ID")).toLongLong(), bekleyen);
        QCOMPARE(kalan.at(1).value(QStringLiteral("PK_ID")).toLongLong(), baskasi);
    }

    // Deleting a document the ERP never received gives back the balance and the stock its
    // save moved; a sent one leaves them to the ERP.
    void silmeBakiyeVeStoguGeriVerir_data()
    {
        QTest::addColumn<int>("mType");
        QTest::addColumn<int>("trCode");
        QTest::addColumn<int>("isSync");
        QTest::addColumn<double>("kur");
        QTest::addColumn<double>("debit");
        QTest::addColumn<double>("credit");
        QTest::addColumn<double>("dovizli");
        QTest::addColumn<double>("kalan");
        // Each row starts from debit 500, credit 50, currency balance 0 and stock 10, with a
        // document of 120 and a line of 4. Undoing this sales invoice gives 500 - 120 = 380 and 10
        // + 4 = 14.
        QTest::newRow("unsent sales invoice") << 2 << 8 << 0 << 0.0 << 380.0 << 50.0 << 0.0 << 14.0;
        // With a rate of 4 the currency balance moves as well, by 120 / 4 = 30, here down to -30.
        // State 3, refused, is given back just like state 0.
        QTest::newRow("refused retail invoice, dollars") << 2 << 7 << 3 << 4.0 << 380.0 << 50.0 << -30.0 << 14.0;
        // A purchase works on the other side: credit 50 - 120 = -70 and stock 10 - 4 = 6.
        QTest::newRow("unsent purchase invoice") << 2 << 1 << 0 << 0.0 << 500.0 << -70.0 << 0.0 << 6.0;
        // The return lowers the credit to -70 and raises the currency balance by 30, while the
        // stock is expected to stay at 10.
        QTest::newRow("unsent retail return, dollars") << 2 << 2 << 0 << 4.0 << 500.0 << -70.0 << 30.0 << 10.0;
        QTest::newRow("sent sales invoice") << 2 << 8 << 1 << 0.0 << 500.0 << 50.0 << 0.0 << 10.0;
        QTest::newRow("unsent order") << 1 << 1 << 0 << 0.0 << 500.0 << 50.0 << 0.0 << 10.0;
        // A dispatch moves goods but no money, so only the stock changes, to 14. The order in the
        // row above changes nothing.
        QTest::newRow("unsent sales dispatch") << 3 << 8 << 0 << 0.0 << 500.0 << 50.0 << 0.0 << 14.0;
    }

    void silmeBakiyeVeStoguGeriVerir()
    {
        QFETCH(int, mType);
        QFETCH(int, trCode);
        QFETCH(int, isSync);
        QFETCH(double, kur);
        // The settings map is static and outlives the test, so the entry is removed right after
        // the deletion and before the checks, which may leave the function early.
        Static::ayarlarJsonSistem().insert(QStringLiteral("SATISTA_STOK_GUNCELLENSIN"), true);
        BaseRepository(QStringLiteral("M_CLCARD")).insertOrUpdate({ { QStringLiteral("LOGICALREF"), 42 },
            { QStringLiteral("DEBIT"), 500.0 }, { QStringLiteral("CREDIT"), 50.0 },
            { QStringLiteral("DOVIZLI_BAKIYE"), 0.0 } });
        BaseRepository(QStringLiteral("M_ITEMS")).insertOrUpdate(
            { { QStringLiteral("LOGICALREF"), 7 }, { QStringLiteral("KALAN"), 10.0 } });
        // Written directly through the table's repository, with CLIENTREF 42 pointing at the
        // customer card above; the line below points at item 7 in the same way.
        const qint64 a = *BaseRepository(QStringLiteral("M_ORDER_FICHE"))
                              .insertOrUpdate({ { QStringLiteral("M_TYPE"), mType }, { QStringLiteral("TRCODE"), trCode },
                                                  { QStringLiteral("IS_SYNC"), isSync }, { QStringLiteral("CLIENTREF"), 42 },
                                                  { QStringLiteral("NETTOTAL"), 120.0 }, { QStringLiteral("TRRATE"), kur } },
                                  true);
        BaseRepository(QStringLiteral("M_ORDER_LINE")).insertOrUpdate(
            { { QStringLiteral("ORDFICHEREF"), a }, { QStringLiteral("STOCKREF"), 7 }, { QStringLiteral("AMOUNT"), 4.0 } }, true);
        bekle(BllSiparisBaslik().siparisVeDetaylariSil(a));
        Static::ayarlarJsonSistem().remove(QStringLiteral("SATISTA_STOK_GUNCELLENSIN"));
        const QVariantMap kart
            = BaseRepository(QStringLiteral("M_CLCARD")).getAll({ { QStringLiteral("LOGICALREF"), 42 } }).value(0);
        // QTEST fetches the expected value by column name itself, which is why these four columns
        // have no QFETCH above.
        QTEST(kart.value(QStringLiteral("DEBIT")).toDouble(), "debit");
        QTEST(kart.value(QStringLiteral("CREDIT")).toDouble(), "credit");
        QTEST(kart.value(QStringLiteral("DOVIZLI_BAKIYE")).toDouble(), "dovizli");
        QTEST(BaseRepository(QStringLiteral("M_ITEMS")).getAll({ { QStringLiteral("LOGICALREF"), 7 } }).value(0)
                  .value(QStringLiteral("KALAN")).toDouble(),
            "kalan");
    }
};

// The generated moc source is included below because the Q_OBJECT class is declared in this source
// file and not in a header.
KAV_TEST(SiparisGonderTest)
#include "tst_SiparisGonderTest.moc"
