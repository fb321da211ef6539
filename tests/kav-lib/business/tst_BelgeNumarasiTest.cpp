/*
 * Checks how BllBelgeNumarasi finds the next document number. The document type, transaction code
 * and e-invoice state select a template code, and the template in the stored "personel" record
 * turns that code into a prefix. With a prefix, the number comes from the service's answer or from
 * the documents already stored, raised by one; a local series can supply it instead. When none of
 * these applies, the result is a purely numeric unique id, which the tests recognise with
 * benzersizId.
 */
#include "BllBelgeNumarasi.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QElapsedTimer>
#include <QTest>
#include <memory>

namespace {

const QString yol = QStringLiteral("/api/Belge/fisNumarasiGetir");

// Stores a document with only a number and a transaction code, which is enough to raise the local
// numbers the next one is derived from.
void fisEkle(const QString &no, qint64 trCode = 1)
{
    BaseRepository(L("M_ORDER_FICHE")).insertOrUpdate({ { L("FICHENO"), no }, { L("TRCODE"), trCode } }, true);
}

// Tells the fallback id from a templated number: SSS000042 fails because it does not parse as an
// integer, while an all-digit text of 8 to uzunluk characters passes.
bool benzersizId(const QString &n, int uzunluk)
{
    bool sayi = false;
    n.toLongLong(&sayi);
    return sayi && n.size() <= uzunluk && n.size() >= 8;
}

} // namespace

// Each test gets its own service and an online state, so the requests counted in
// m_servis->istekler come from that test alone.
class BelgeNumarasiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage depo;
        depo.storageServisBilgisiEkle({ { L("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // Maps template codes to prefixes: a sales order (SSS) is numbered with SSS and a
        // wholesale invoice (TSF) with F. A code absent from this map has no prefix.
        const QVariantMap sablon { { L("NUMARA_SABLONU_STRING"),
            QVariantMap { { L("SSS"), L("SSS") }, { L("TSF"), L("F") }, { L("CT"), L("C") } } } };
        // OZELLIK_JSON is stored here as JSON text inside the JSON record; eIrsaliye stores the
        // same property as a nested map, so both forms have to be readable.
        depo.setLocalStorageString(L("personel"),
            QString::fromUtf8(KavJson::yaz(
                QVariantMap { { L("ID"), 5 }, { L("OZELLIK_JSON"), QString::fromUtf8(KavJson::yaz(sablon)) } })));
    }
    void cleanup()
    {
        m_servis.reset();
        m_ortam.reset();
    }

    void servistenNumara()
    {
        // No document is stored yet, so the answer alone decides: 41 from the service becomes 42.
        m_servis->sonucVer(yol, 1, L("SSS000041"));
        BllBelgeNumarasi n;
        QCOMPARE(bekle(n.belgeNumarasiGetir(1, 1, -1)), L("SSS000042"));
        const auto istek = m_servis->isteklerYolu(yol).last();
        QCOMPARE(istek.form.value(L("mType")), L("1"));
        QCOMPARE(istek.form.value(L("trCode")), L("1"));
        QCOMPARE(istek.form.value(L("accepteInv")), L("-1"));
        QVERIFY(istek.form.value(L("kullaniciOzellik")).contains(L("NUMARA_SABLONU_STRING")));
        // a stored number that differs only in case is not ours
        fisEkle(L("sss000070"));
        QCOMPARE(bekle(n.belgeNumarasiGetir(1, 1, -1)), L("SSS000042"));
        // the local documents win, then skip past the used ones
        fisEkle(L("SSS000051"));
        // 50 goes in after 51, so adding one to the latest row would give 51, which is taken. The
        // result must be 52, and the service's lower 41 no longer matters.
        fisEkle(L("SSS000050"));
        QCOMPARE(bekle(n.belgeNumarasiGetir(1, 1, -1)), L("SSS000052"));
    }

    void servisYavas()
    {
        fisEkle(L("SSS000051"));
        m_servis->sonucVer(yol, 1, L("SSS000041"));
        // an answer far later than the wait, so a busy machine cannot blur the two
        m_servis->yavasGecikmeMs = 60000;
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        BllBelgeNumarasi n;
        QElapsedTimer sure;
        sure.start();
        const QString numara = bekle(n.belgeNumarasiGetir(1, 1, -1));
        // The lower bound shows that the call really waited for the service, the upper one that it
        // gave up well before the answer due after 60 seconds.
        QVERIFY2(sure.elapsed() >= 1900 && sure.elapsed() < 50000, qPrintable(QString::number(sure.elapsed())));
        // SSS000051 is stored, yet without the setting switched on below a timeout leads to the
        // unique id and not to the local numbers.
        QVERIFY2(benzersizId(numara, 15), qPrintable(numara));

        // With this setting a silent service falls back to the stored documents, so 51 gives 52.
        Static::ayarlarJsonSistem().insert(L("OTOMATIK_FIS_NO_GETIR_YERELDEN_OKUSUN"), true);
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        QCOMPARE(bekle(n.belgeNumarasiGetir(1, 1, -1)), L("SSS000052"));
        // nothing local with the prefix: the unique id
        m_servis->arizaEkle(FakeService::Ariza::BaglantiKes);
        // A wholesale invoice has the prefix F and only an SSS number is stored, so there is
        // nothing local to count on from.
        QVERIFY(benzersizId(bekle(n.belgeNumarasiGetir(2, 8, -1)), 15));
    }

    void sablonsuzVeKapali()
    {
        m_servis->sonucVer(yol, 1, L("X000041"));
        BllBelgeNumarasi n;
        // A purchase order needs the template code SAS, which the stored template lacks. Without a
        // prefix the service's X000041 is not used either.
        QVERIFY(benzersizId(bekle(n.belgeNumarasiGetir(1, 2, -1)), 15));
        // Type 4 documents get a shorter id. benzersizId demands at least 8 digits, so a limit of
        // 8 pins the length exactly.
        const QString cek = bekle(n.belgeNumarasiGetir(4, 62, -1));
        QVERIFY2(benzersizId(cek, 8) && cek.size() == 8, qPrintable(cek));
        Static::ayarlarJsonSistem().insert(L("OTOMATIK_FIS_NO_GETIR"), false);
        // Counted before the call, because the earlier calls in this test may already have reached
        // the service; an unchanged count proves that the switched-off setting sends nothing.
        const int istek = m_servis->istekler.size();
        QVERIFY(benzersizId(bekle(n.belgeNumarasiGetir(1, 1, -1)), 15));
        QCOMPARE(m_servis->istekler.size(), istek);
    }

    void yerelSeri()
    {
        // Service numbering is off and the local series is on, so every number below comes from
        // the series rows; the request count at the end confirms it.
        Static::ayarlarJsonSistem().insert(L("OTOMATIK_FIS_NO_GETIR"), false);
        Static::ayarlarJsonSistem().insert(L("OTOMATIK_FIS_NO_GETIR_YEREL"), true);
        BllBelgeNumarasi n;
        // The prefix A and nine digits fill the 10 characters, so number 5 is written as
        // A000000005.
        n.insertOrUpdate({ { L("DOC_TYPE"), 1 }, { L("OP_TYPE"), -1 }, { L("DOC_SERI"), L("A") },
                             { L("DOC_NUMBER"), 5 }, { L("NUMBER_OF_CHAR"), 10 } },
            true);
        QCOMPARE(n.onIzlemeOlustur(n.getLocalBelgeNumarasi(1).first(), 1), L("A000000005"));
        // Asking for a number does not use it up: the row still says 5 afterwards.
        // setLocalBelgeNumarasiIT is the step that moves it to 6, after which the next request
        // gives 7.
        QCOMPARE(bekle(n.belgeNumarasiGetir(1, 1, -1)), L("A000000006"));
        n.setLocalBelgeNumarasiIT(1, 1);
        QCOMPARE(n.getLocalBelgeNumarasi(1).first().value(L("DOC_NUMBER")).toLongLong(), qint64(6));
        QCOMPARE(bekle(n.belgeNumarasiGetir(1, 1, -1)), L("A000000007"));
        // a series without a prefix never numbers
        QVERIFY(benzersizId(bekle(n.belgeNumarasiGetir(2, 8, -1)), 15));
        // A series row now exists for type 2, but its prefix is empty, so the result is still the
        // unique id.
        n.insertOrUpdate({ { L("DOC_TYPE"), 2 }, { L("DOC_SERI"), QString() }, { L("DOC_NUMBER"), 5 } }, true);
        QVERIFY(benzersizId(bekle(n.belgeNumarasiGetir(2, 8, -1)), 15));
        QCOMPARE(m_servis->istekler.size(), 0);
    }

    void seriListesi()
    {
        BllBelgeNumarasi n;
        const QList<QVariantMap> bos = n.getLocalBelgeNumarasi(3);
        // A type without a series yields one row with an empty prefix and not an empty list, so
        // first() can be called on the result.
        QCOMPARE(bos.size(), 1);
        QCOMPARE(bos.first(), (QVariantMap { { L("DOC_SERI"), QString() } }));
        QCOMPARE(n.getLocalNumaraOlustur(3, 8), QString());
        // Two series of the same type differ in OP_TYPE. Type 4 alone finds both; adding 61
        // narrows it to the CK row, whose prefix sablonOnEkGetir then returns.
        n.insertOrUpdate({ { L("DOC_TYPE"), 4 }, { L("OP_TYPE"), 61 }, { L("DOC_SERI"), L("CK") } }, true);
        n.insertOrUpdate({ { L("DOC_TYPE"), 4 }, { L("OP_TYPE"), 1 }, { L("DOC_SERI"), L("NK") } }, true);
        QCOMPARE(n.getLocalBelgeNumarasi(4).size(), 2);
        QCOMPARE(n.getLocalBelgeNumarasi(4, 61).size(), 1);
        QCOMPARE(n.sablonOnEkGetir(4, 61, -1, false), L("CK"));
        // a long prefix gets no zeros and runs past the length
        const QVariantMap uzun { { L("DOC_TYPE"), 1 }, { L("DOC_SERI"), L("ABCDEFGHIJ") }, { L("DOC_NUMBER"), 123 },
            { L("NUMBER_OF_CHAR"), 10 } };
        // The prefix already fills all 10 characters, so no zeros are added and the number is
        // appended uncut, which makes 13 characters.
        QCOMPARE(n.onIzlemeOlustur(uzun, 1), L("ABCDEFGHIJ123"));
        // The second argument is the document type: the row is for type 1, so asking for type 2
        // gives an empty text.
        QCOMPARE(n.onIzlemeOlustur(uzun, 2), QString());
        // A negative count of zeros, as a prefix longer than the allowed length would produce,
        // gives an empty text.
        QCOMPARE(n.sifirEkle(-2), QString());
    }

    // For sales invoices the e-invoice state goes before the transaction code: with code 8, state
    // 1 gives EFAT, 0 gives EAF and -1 the plain TSF. A purchase return keeps SAIF with state 0.
    // An empty code means that there is no template for the combination.
    void sablonlar_data()
    {
        QTest::addColumn<qint64>("tur");
        QTest::addColumn<qint64>("trCode");
        QTest::addColumn<qint64>("efatura");
        QTest::addColumn<QString>("kod");
        QTest::newRow("sales order") << qint64(1) << qint64(1) << qint64(0) << "SSS";
        QTest::newRow("purchase order") << qint64(1) << qint64(2) << qint64(0) << "SAS";
        QTest::newRow("order of another code") << qint64(1) << qint64(8) << qint64(0) << "";
        QTest::newRow("wholesale invoice") << qint64(2) << qint64(8) << qint64(-1) << "TSF";
        QTest::newRow("retail invoice") << qint64(2) << qint64(7) << qint64(-1) << "PSF";
        QTest::newRow("e-invoice") << qint64(2) << qint64(8) << qint64(1) << "EFAT";
        QTest::newRow("e-archive") << qint64(2) << qint64(8) << qint64(0) << "EAF";
        QTest::newRow("purchase return invoice") << qint64(2) << qint64(6) << qint64(0) << "SAIF";
        QTest::newRow("wholesale dispatch") << qint64(3) << qint64(8) << qint64(0) << "TSI";
        QTest::newRow("e-dispatch") << qint64(3) << qint64(7) << qint64(1) << "IRS";
        QTest::newRow("dispatch without a code") << qint64(3) << qint64(-1) << qint64(0) << "TSI";
        QTest::newRow("cheque") << qint64(4) << qint64(61) << qint64(0) << "CT";
        QTest::newRow("company card") << qint64(4) << qint64(72) << qint64(0) << "FKKF";
        QTest::newRow("count surplus") << qint64(-99) << qint64(50) << qint64(0) << "SFF";
        QTest::newRow("other kind") << qint64(7) << qint64(1) << qint64(0) << "";
    }
    void sablonlar()
    {
        QFETCH(qint64, tur);
        QFETCH(qint64, trCode);
        QFETCH(qint64, efatura);
        // QTEST compares with the "kod" column of the current row directly, which is why that
        // column is not fetched above.
        QTEST(BllBelgeNumarasi::sablonKodu(tur, trCode, efatura), "kod");
    }

    // With the e-dispatch setting a dispatch note of an e-archive customer takes IRS.
    void eIrsaliye()
    {
        // Replaces the record written by init. Only the two dispatch codes have prefixes, E and T,
        // so the first letter of a result names the template that was chosen.
        KavLocalStorage().setLocalStorageString(L("personel"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { L("ID"), 5 },
                { L("OZELLIK_JSON"),
                    QVariantMap { { L("NUMARA_SABLONU_STRING"),
                        QVariantMap { { L("IRS"), L("E") }, { L("TSI"), L("T") } } } } } })));
        m_servis->sonucVer(yol, 1, L("X0001"));
        // the stored numbers show which template's prefix was taken
        fisEkle(L("T0005"), 8);
        // The counters differ as well, 5 for T and 7 for E. The service's X0001 carries neither
        // prefix, so the stored numbers decide.
        fisEkle(L("E0007"), 8);
        BllBelgeNumarasi n;
        QCOMPARE(bekle(n.belgeNumarasiGetir(3, 8, 0)), L("T0006"));
        Static::ayarlarJsonSistem().insert(L("E_IRSALIYE_TURU"), 1);
        QCOMPARE(bekle(n.belgeNumarasiGetir(3, 8, 0)), L("E0008"));
        // The caller passed 0, but under the setting the request carries 1, so the service is
        // asked for an e-dispatch number too.
        QCOMPARE(m_servis->isteklerYolu(yol).last().form.value(L("accepteInv")), L("1"));
        // State -1 is not an e-archive customer and keeps T even with the setting on. The number
        // is T0006 again because the first request stored nothing.
        QCOMPARE(bekle(n.belgeNumarasiGetir(3, 8, -1)), L("T0006"));
    }
};

KAV_TEST(BelgeNumarasiTest)
#include "tst_BelgeNumarasiTest.moc"
