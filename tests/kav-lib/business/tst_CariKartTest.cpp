/*
 * Tests BllCariKart from two sides: the local card table and the requests it sends to a service.
 * Search tests fill the table through bulkInsert and compare the titles cariAra returns; online
 * tests register answers on a FakeService, wait for the call with bekle, then inspect the recorded
 * requests. Statement totals come from a static function and need no service. Settings, currency
 * lists and decrypted cards live in Static and are shared by the whole process, so a test sets
 * what it needs before calling and cleanup() clears the shared entries it lists. init() must run
 * first, because it gives local storage the address of the fresh service.
 */
#include "BllCariKart.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Ortak.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QHostAddress>
#include <QTest>
#include <memory>

namespace {

// CODE is derived from ref, so card 4 has the code "C4"; the search by code in arama_data()
// depends on that.
QVariantMap kart(qint64 ref, const QString &ad, const QVariantMap &ek = {})
{
    QVariantMap m { { QStringLiteral("LOGICALREF"), ref }, { QStringLiteral("CODE"), QStringLiteral("C%1").arg(ref) },
        { QStringLiteral("DEFINITION_"), ad } };
    // QVariantMap::insert replaces the value of an existing key, so ek can override the three
    // basic fields as well as add new ones.
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

// Keeps the order of the rows, so a comparison with its result checks the sorting as well as the
// selection.
QStringList basliklar(const QList<QVariantMap> &satirlar)
{
    QStringList l;
    for (const QVariantMap &s : satirlar)
        l << s.value(QStringLiteral("DEFINITION_")).toString();
    return l;
}

// As the service sends them: the row's ID is not its currency type (TL is ID 1, type 160).
QVariantMap doviz(qint64 id, qint64 tip, const QString &kisa, const QString &simge)
{
    return { { QStringLiteral("ID"), id }, { QStringLiteral("DovizTipi"), tip }, { QStringLiteral("DovizAdi"), kisa },
        { QStringLiteral("DovizKisaltma"), kisa }, { QStringLiteral("DovizSimge"), simge } };
}

// An invalid trcurr leaves the TRCURR key out altogether, which is a different input from currency
// 0; the totals tests use both. DEBIT and CREDIT hold the local amounts, the _CUR pair the amounts
// in the row's own currency.
QVariantMap extreSatiri(const QVariant &trcurr, double borc, double alacak, double borcDoviz = 0, double alacakDoviz = 0)
{
    QVariantMap s { { QStringLiteral("DEBIT"), borc }, { QStringLiteral("CREDIT"), alacak },
        { QStringLiteral("DEBIT_CUR"), borcDoviz }, { QStringLiteral("CREDIT_CUR"), alacakDoviz } };
    if (trcurr.isValid())
        s.insert(QStringLiteral("TRCURR"), trcurr);
    return s;
}

// Shared by the tests that register an answer and those that look up the recorded request, so both
// sides name the same path.
const QString cariYolu = QStringLiteral("/api/Musteri/Cariler");
const QString kaydetYolu = QStringLiteral("/api/Musteri/CariEkleGuncelle");
const QString mukellefYolu = QStringLiteral("/eAdisyon/ValidateGibUser");

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. init() and cleanup() run around each row, not just around each function.
// The helpers in the plain private section are not slots, so they are not run as tests.
class CariKartTest : public QObject
{
    Q_OBJECT
private:
    // Created before the service and released after it, so the service lives entirely within the
    // environment.
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // Lives as long as the test object and so outlasts the service of a single test; init()
    // therefore writes the service address again each time.
    KavLocalStorage m_depo;

    // Answers for the requests that follow a save. Both card lists are empty, so the refresh
    // succeeds without bringing in any card that could affect the test.
    void bosCariCevabi()
    {
        m_servis->sonucVer(cariYolu, 1,
            QVariantMap { { QStringLiteral("SP_CLCARD_LIST_UPDATED"), QVariantList() },
                { QStringLiteral("SP_CLCARD_LIST_NON_INTEGRATION"), QVariantList() } });
        m_servis->sonucVer(QStringLiteral("/api/Musteri/CariTbxOperations"), 1);
    }

    // Reads back the card as it went over the wire: JSON text inside the form field cari_json.
    // Returns an empty map unless exactly one save was recorded.
    QVariantMap gonderilenKart() const
    {
        const auto istekler = m_servis->isteklerYolu(kaydetYolu);
        if (istekler.size() != 1)
            return {};
        return KavJson::parse(istekler.first().form.value(QStringLiteral("cari_json")).toUtf8()).toMap();
    }

private Q_SLOTS:
    // Order matters: the service must exist before its address can be stored, and the address must
    // be stored before a test sends a request.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        m_depo.storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        // This state is shared by the process, so it is set for each test instead of relying on
        // what an earlier one left.
        Static::baglantiDurumuNotifier().setValue(true);
    }

    // Qt Test calls this after a failed test too. A failing QCOMPARE returns from the slot at
    // once, so settings removed here do not leak into the next test even then.
    void cleanup()
    {
        for (const char *k : { "SIFRELEME_KULLAN", "MUSTERI_AKTIFLIK_KAYIT", "E_ADISYON_API_SERVIS_ADRESI" })
            Static::ayarlarJsonSistem().remove(QLatin1String(k));
        Static::ayarlarJson().remove(QStringLiteral("LIST_AMOUNT"));
        Static::sifresiCozulmusMusteriListesi().clear();
        Static::dovizListesi().clear();
        // Released in the reverse order of init().
        m_servis.reset();
        m_ortam.reset();
    }

    void arama_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("noktali i") << "istanbul" << QStringList { "İSTANBUL GIDA" };
        QTest::newRow("noktasiz i") << "ıstanbul" << QStringList { "ISTANBUL" };
        QTest::newRow("buyuk yazilmis") << "İSTANBUL" << QStringList { "İSTANBUL GIDA" };
        QTest::newRow("turkce kucuk harf") << "şeker" << QStringList { "ŞEKER ÇARŞI" };
        QTest::newRow("tirnak") << "o'nun" << QStringList { "O'NUN DÜKKANI" };
        // The text has to be treated as data: written into the query it could match all five
        // cards, whereas as a search text it matches none.
        QTest::newRow("tirnakla sorgu bozulmaz") << "' OR 1=1 --" << QStringList {};
        // No title contains "C4"; the hit comes from the CODE that kart() builds for card 4.
        QTest::newRow("kod") << "C4" << QStringList { "ISTANBUL" };
        // The value sits in SPECODE2 of card 3 and is stored in capitals, so this column is
        // searched too, and with folding.
        QTest::newRow("ikinci ozel kod") << "bolge9" << QStringList { "ŞEKER ÇARŞI" };
    }

    // One object inserts and another searches, so the cards must come from the common table and
    // not from state kept in the object.
    void arama()
    {
        QFETCH(QString, aranan);
        QFETCH(QStringList, beklenen);
        BllCariKart().bulkInsert({ kart(1, QStringLiteral("İSTANBUL GIDA")), kart(2, QStringLiteral("ANKARA")),
            kart(3, QStringLiteral("ŞEKER ÇARŞI"), { { QStringLiteral("SPECODE2"), QStringLiteral("BOLGE9") } }),
            kart(4, QStringLiteral("ISTANBUL")), kart(5, QStringLiteral("O'NUN DÜKKANI")) });
        QCOMPARE(basliklar(BllCariKart().cariAra(aranan)), beklenen);
    }

    // Further conditions narrow the text match; their values are bound, never written in.
    void aramaKosullari()
    {
        // Cards 1 and 3 are active 0 and card 2 is 1. The city of card 3 looks like a piece of
        // SQL, so it can only be found by equality if the value is bound.
        BllCariKart().bulkInsert({ kart(1, QStringLiteral("A BİR"), { { QStringLiteral("ACTIVE"), 0 } }),
            kart(2, QStringLiteral("A İKİ"), { { QStringLiteral("ACTIVE"), 1 } }),
            kart(3, QStringLiteral("A ÜÇ"), { { QStringLiteral("ACTIVE"), 0 }, { QStringLiteral("CITY"), QStringLiteral("x' OR '1'='1") } }) });
        BllCariKart depo;
        // All three titles contain "a" after folding, so it is the condition alone that drops card
        // 2.
        QCOMPARE(basliklar(depo.cariAra(QStringLiteral("a"), { { QStringLiteral("ACTIVE = ?"), { 0 } } })),
            (QStringList { "A BİR", "A ÜÇ" }));
        // An empty search text narrows nothing, and several conditions must all hold: ACTIVE
        // leaves cards 1 and 3, CITY then leaves only card 3.
        QCOMPARE(basliklar(depo.cariAra(QString(),
                     { { QStringLiteral("ACTIVE = ?"), { 0 } }, { QStringLiteral("CITY = ?"), { QStringLiteral("x' OR '1'='1") } } })),
            (QStringList { "A ÜÇ" }));
        // A literal inside the condition text is refused even though the SQL itself would be
        // valid; values may only arrive through a placeholder.
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, depo.cariAra(QString(), { { QStringLiteral("CITY = 'x'"), {} } }));
        // One placeholder and one value agree in number here, so the refusal comes from the text:
        // a folded column is allowed, but nothing may be appended to it beyond the comparison.
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi,
            depo.cariAra(QString(), { { BllCariKart::turkceKatla(QStringLiteral("CITY")) + QStringLiteral(" OR 'a'=?"), { 1 } } }));
        // The result of turkceKatla becomes part of the query text, so it refuses a name that
        // carries more than a column.
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, BllCariKart::turkceKatla(QStringLiteral("CITY) OR (1")));
        // A placeholder without a value is refused too; the number of values has to fit the text.
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, depo.cariAra(QString(), { { QStringLiteral("CITY = ?"), {} } }));
    }

    // Both sides of the LIKE are folded, the column in the database by turkceKatla and the search
    // text in C++ by trLowerCase. The two have to agree on the Turkish letters: "İZMİR" must
    // become "izmir" and "ISPARTA" must become "ısparta", or the city is not found.
    void katlanmisIlKosulu()
    {
        BllCariKart().bulkInsert({ kart(1, QStringLiteral("A"), { { QStringLiteral("CITY"), QStringLiteral("İZMİR") } }),
            kart(2, QStringLiteral("B"), { { QStringLiteral("CITY"), QStringLiteral("ISPARTA") } }),
            kart(3, QStringLiteral("C"), { { QStringLiteral("CITY"), QStringLiteral("ÇORUM") } }) });
        // The percent signs go into the bound value and not into the condition, whose text stays a
        // bare placeholder.
        const auto il = [](const QString &aranan) {
            return basliklar(BllCariKart().cariAra(QString(),
                { { BllCariKart::turkceKatla(QStringLiteral("CITY")) + QStringLiteral(" LIKE ?"),
                    { QString(QStringLiteral("%") + Ortak::trLowerCase(aranan) + QStringLiteral("%")) } } }));
        };
        QCOMPARE(il(QStringLiteral("izmir")), QStringList { "A" });
        QCOMPARE(il(QStringLiteral("ısparta")), QStringList { "B" });
        // The capital Ç in the search text shows that this side is folded as well, not only the
        // column.
        QCOMPARE(il(QStringLiteral("Çorum")), QStringList { "C" });
    }

    // All five cards match, so the size of 3 can only come from LIST_AMOUNT.
    void aramaSayfaBoyutu()
    {
        Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), 3);
        QList<QVariantMap> kartlar;
        for (int i = 1; i <= 5; ++i)
            kartlar << kart(i, QStringLiteral("MÜŞTERİ %1").arg(i));
        BllCariKart().bulkInsert(kartlar);
        QCOMPARE(BllCariKart().cariAra(QStringLiteral("müşteri")).size(), 3);
    }

    // With encrypted cards the decrypted list is searched, in its order and without a limit.
    void sifreliAramaBellektenYapilir()
    {
        Static::ayarlarJsonSistem().insert(QStringLiteral("SIFRELEME_KULLAN"), true);
        Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), 1);
        // The table holds only a title that does not match, so hits must come from the decrypted
        // list. LIST_AMOUNT is 1 while two cards are expected, which shows that the limit is not
        // applied.
        BllCariKart().bulkInsert({ kart(1, QStringLiteral("şifreli-metin")) });
        Static::sifresiCozulmusMusteriListesi() = QVariantList { kart(2, QStringLiteral("IŞIK MARKET")),
            kart(3, QStringLiteral("ANKARA")), kart(4, QStringLiteral("ışıl ışık")) };
        QCOMPARE(basliklar(BllCariKart().cariAra(QStringLiteral("IŞIK"))), (QStringList { "IŞIK MARKET", "ışıl ışık" }));
    }

    // The rights conditions hold for the decrypted search too: a card the user may not see
    // stays out of it.
    void sifreliAramaYetkiKosullariniUygular()
    {
        Static::ayarlarJsonSistem().insert(QStringLiteral("SIFRELEME_KULLAN"), true);
        const QVariantMap a = kart(1, QStringLiteral("IŞIK A"), { { QStringLiteral("CYPHCODE"), QStringLiteral("Y1") } });
        const QVariantMap b = kart(2, QStringLiteral("IŞIK B"), { { QStringLiteral("CYPHCODE"), QStringLiteral("Y2") } });
        BllCariKart().bulkInsert({ a, b });
        Static::sifresiCozulmusMusteriListesi() = QVariantList { a, b };
        QCOMPARE(basliklar(BllCariKart().cariAra(QStringLiteral("ışık"), { { QStringLiteral("CYPHCODE = ?"), { QStringLiteral("Y2") } } })),
            QStringList { "IŞIK B" });
        // Without a condition both cards return, which proves that the single hit above was due to
        // the condition and not to the text.
        QCOMPARE(basliklar(BllCariKart().cariAra(QStringLiteral("ışık"))), (QStringList { "IŞIK A", "IŞIK B" }));
        // The encrypted route keeps the rule of the plain one: a value written into the condition
        // text is refused.
        QVERIFY_THROWS_EXCEPTION(
            VeritabaniHatasi, BllCariKart().cariAra(QString(), { { QStringLiteral("CYPHCODE = 'Y2'"), {} } }));
    }

    // An unusable card is treated like an absent one. Card 9 exists, but its ACTIVE is the text
    // "evet" instead of a number; 77 was never inserted. Both give a card equal to a default
    // M_CLCARD in the compared fields, and no exception.
    void kartGetirID()
    {
        BllCariKart().bulkInsert({ kart(8, QStringLiteral("SEKİZ")),
            { { QStringLiteral("LOGICALREF"), 9 }, { QStringLiteral("DEFINITION_"), QStringLiteral("bozuk") },
                { QStringLiteral("ACTIVE"), QStringLiteral("evet") } } });
        BllCariKart depo;
        QCOMPARE(depo.cariKartGetirID(8).metin(QStringLiteral("DEFINITION_")), QStringLiteral("SEKİZ"));
        for (qint64 ref : { 77, 9 }) {
            const M_CLCARD bos = depo.cariKartGetirID(ref);
            QCOMPARE(bos.deger(QStringLiteral("LOGICALREF")), M_CLCARD().deger(QStringLiteral("LOGICALREF")));
            QCOMPARE(bos.metin(QStringLiteral("DEFINITION_")), M_CLCARD().metin(QStringLiteral("DEFINITION_")));
        }
    }

    // The setting may name a card that is not in the table; the result is then empty. The same
    // object finds the card once it is inserted, so a failed lookup must not be remembered.
    void onTanimliCariGetir()
    {
        Static::ayarlarJsonSistem().insert(QStringLiteral("PESIN_SATIS_CARISI"), qint64(8));
        BllCariKart depo;
        QVERIFY(!depo.onTanimliCariGetir());
        depo.bulkInsert({ kart(8, QStringLiteral("PEŞİN")) });
        QCOMPARE(depo.onTanimliCariGetir()->metin(QStringLiteral("DEFINITION_")), QStringLiteral("PEŞİN"));
        Static::ayarlarJsonSistem().remove(QStringLiteral("PESIN_SATIS_CARISI"));
    }

    // The data part of the answer is handed on unchanged, and the card's reference travels as form
    // text: 12 becomes "12".
    void riskBilgisi()
    {
        const QVariantList rapor { QVariantMap { { QStringLiteral("RISK"), 10 } } };
        m_servis->sonucVer(QStringLiteral("/api/Raporlar/MusteriRiskRaporu"), 1, rapor);
        QCOMPARE(bekle(BllCariKart().cariRiskBilgisi(12)), QVariant(rapor));
        QCOMPARE(m_servis->istekler.first().form, (QMap<QString, QString> { { "cari_id", "12" } }));
    }

    // Each expected line sums one currency. In the first row, currency 0 and a missing currency
    // both count as local type 160: credit 100 + 50 = 150, debit 250, balance 100, marked B
    // because debit is larger.
    void extreToplamlari_data()
    {
        QTest::addColumn<QVariantList>("satirlar");
        QTest::addColumn<QStringList>("beklenen"); // currency type:Alacak/Borc=Bakiye(A|B) per totals line

        QTest::newRow("hepsi yerel") << QVariantList { extreSatiri(qint64(0), 250, 100), extreSatiri(QVariant(), 0, 50) }
                                     << QStringList { "160:150/250=100(B)" };
        // With a foreign currency present, a summary line closes the list. Currency 1 is summed
        // from the _CUR amounts: 10 - 2 = 8. The summary uses the local amounts of all three rows:
        // debit 100 + 320 = 420, credit 64, balance 356.
        QTest::newRow("iki doviz ve ozet")
            << QVariantList { extreSatiri(qint64(0), 100, 0), extreSatiri(qint64(1), 320, 0, 10, 0),
                   extreSatiri(qint64(1), 0, 64, 0, 2) }
            << QStringList { "160:0/100=100(B)", "1:2/10=8(B)", "160:64/420=356(B)" };
        QTest::newRow("alacak bakiyesi") << QVariantList { extreSatiri(qint64(160), 0, 30) }
                                         << QStringList { "160:30/0=30(A)" };
        QTest::newRow("sifir bakiye alacak sayilir") << QVariantList { extreSatiri(qint64(160), 5, 5) }
                                                     << QStringList { "160:5/5=0(A)" };
        // Currency 17 is not in the list set by extreToplamlari(), so its 999 enters no total.
        // Only the local currency remains, and no summary line is added either.
        QTest::newRow("listede olmayan doviz toplama girmez")
            << QVariantList { extreSatiri(qint64(0), 10, 0), extreSatiri(qint64(17), 999, 0, 5, 0) }
            << QStringList { "160:0/10=10(B)" };
    }

    void extreToplamlari()
    {
        QFETCH(QVariantList, satirlar);
        QFETCH(QStringList, beklenen);
        // The function returns a reference to shared state. It has to be set before extreHesapla,
        // which takes only the rows as its argument and must learn the local currency from
        // elsewhere.
        firmaYerelDovizTuru() = 160;
        // The dollar has row ID 2 but type 1. The expected totals name it 1, so the ID of a totals
        // line is the currency type and rows are matched by type.
        Static::dovizListesi() = QVariantList { doviz(1, 160, QStringLiteral("TL"), QStringLiteral("₺")),
            doviz(2, 1, QStringLiteral("USD"), QStringLiteral("$")) };
        Static::yerelParaBirimiDovizObje() = doviz(1, 160, QStringLiteral("TL"), QStringLiteral("₺"));
        const QVariantMap sonuc = BllCariKart::extreHesapla(satirlar);
        QStringList gercek;
        for (const QVariant &v : sonuc.value(QStringLiteral("Toplamlar")).toList()) {
            const QVariantMap t = v.toMap();
            gercek << QStringLiteral("%1:%2/%3=%4%5")
                          .arg(t.value(QStringLiteral("ID")).toString(), t.value(QStringLiteral("Alacak")).toString(),
                              t.value(QStringLiteral("Borc")).toString(), t.value(QStringLiteral("ToplamBakiye")).toString(),
                              t.value(QStringLiteral("BorcAlacakBilgi")).toString());
        }
        QCOMPARE(gercek, beklenen);
        // Rows are kept even when their currency is left out of the totals: the case with currency
        // 17 has one total but still two rows.
        QCOMPARE(sonuc.value(QStringLiteral("ExtreListesi")).toList().size(), satirlar.size());
    }

    // Covers the text columns added to each row: one row in local currency, one in a listed
    // foreign currency and one in an unlisted currency.
    void extreSatirlariBicimlenir()
    {
        firmaYerelDovizTuru() = 160;
        Static::dovizListesi() = QVariantList { doviz(1, 160, QStringLiteral("TL"), QStringLiteral("₺")),
            doviz(2, 1, QStringLiteral("USD"), QStringLiteral("$")) };
        const QVariantList satirlar = BllCariKart::extreHesapla({ extreSatiri(qint64(0), 100, 0, 100, 0),
                                                                  extreSatiri(qint64(1), 0, 0, 1234.5, 2),
                                                                  extreSatiri(qint64(17), 0, 0, 5, 5) })
                                          .value(QStringLiteral("ExtreListesi"))
                                          .toList();
        // TRCURR 0 is rewritten to the local type 160. The foreign amount text is "0.0" although
        // DEBIT_CUR is 100, because a local row shows nothing in the foreign columns.
        const QVariantMap yerel = satirlar.at(0).toMap();
        QCOMPARE(yerel.value(QStringLiteral("TRCURR")).toLongLong(), 160);
        QCOMPARE(yerel.value(QStringLiteral("DEBIT_CURSTR")).toString(), QStringLiteral("0.0"));
        QCOMPARE(yerel.value(QStringLiteral("DOVIZ_SIMGE")).toString(), QStringLiteral("₺"));
        const QVariantMap dolar = satirlar.at(1).toMap();
        QCOMPARE(dolar.value(QStringLiteral("DEBIT_CURSTR")).toString(), Ortak::formatMoney(1234.5) + QStringLiteral(" $"));
        QCOMPARE(dolar.value(QStringLiteral("CREDIT_CURSTR")).toString(), Ortak::formatMoney(2.0) + QStringLiteral(" $"));
        // An unlisted currency also gets "0.0" in both columns, despite amounts of 5, and the
        // symbol key is left out instead of being set to an empty text.
        const QVariantMap bilinmeyen = satirlar.at(2).toMap();
        QCOMPARE(bilinmeyen.value(QStringLiteral("DEBIT_CURSTR")).toString(), QStringLiteral("0.0"));
        QCOMPARE(bilinmeyen.value(QStringLiteral("CREDIT_CURSTR")).toString(), QStringLiteral("0.0"));
        QVERIFY(!bilinmeyen.contains(QStringLiteral("DOVIZ_SIMGE")));
    }

    // The firm number is padded to three digits and the period to two, so 1 and 1 give "001_01".
    // Without a period argument the field carries no value.
    void extreIstegi()
    {
        firmaYerelDovizTuru() = 160;
        m_servis->sonucVer(QStringLiteral("/api/Musteri/CariExtre"), 1, QVariantList {});
        BllCariKart depo;
        bekle(depo.cariExtre(7, QVariantMap { { QStringLiteral("FIRMNR"), 1 }, { QStringLiteral("NR"), 1 } }));
        bekle(depo.cariExtre(7));
        const auto istekler = m_servis->isteklerYolu(QStringLiteral("/api/Musteri/CariExtre"));
        // A failing QCOMPARE leaves the slot, so the at() calls below run only when both requests
        // exist.
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(istekler.at(0).form, (QMap<QString, QString> { { "logo_cari_id", "7" }, { "firma_donem", "001_01" } }));
        QCOMPARE(istekler.at(1).form.value(QStringLiteral("firma_donem")), QString());
    }

    // A statement comes only with a code of success; otherwise the answer says why.
    void extreCevabi_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("extreVar");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("ulasilamadi");
        QTest::newRow("good") << "iyi" << true << "" << false;
        QTest::newRow("refused") << "red" << false << "Dönem kapalı" << false;
        QTest::newRow("rows without a code") << "kodsuz" << false << "" << false;
        QTest::newRow("unreachable") << "ulasilamaz" << false << "" << true;
    }
    // The rows are in the answer in every case, even the refused one, so it is the result code and
    // not the presence of data that decides whether a statement is returned.
    void extreCevabi()
    {
        QFETCH(QString, durum);
        QFETCH(bool, extreVar);
        QFETCH(QString, mesaj);
        QFETCH(bool, ulasilamadi);
        firmaYerelDovizTuru() = 160;
        const QString yol = QStringLiteral("/api/Musteri/CariExtre");
        const QVariantList satirlar { extreSatiri(qint64(160), 10, 0) };
        IslemSonucu s;
        s.SonucJSON = satirlar;
        if (durum == QLatin1String("red")) {
            s.Sonuc = 99;
            s.SonucMesaji = mesaj;
        } else if (durum == QLatin1String("kodsuz")) {
            // Clears the optional code, which gives an answer with data but without any code; this
            // must not pass for success.
            s.Sonuc.reset();
        } else {
            s.Sonuc = 1;
        }
        m_servis->sonucVer(yol, s);
        // Replaces the address stored by init() with one that does not answer. init() stores a
        // working address again before the next row.
        if (durum == QLatin1String("ulasilamaz"))
            m_depo.storageServisBilgisiEkle({ { QStringLiteral("Adres"), TestOrtami::kapaliAdres() } });
        BllCariKart depo;
        const BllCariKart::OkunanExtre o = bekle(depo.cariExtre(7));
        QCOMPARE(o.extre.has_value(), extreVar);
        // The optional may only be dereferenced when it is filled; in the other cases has_value()
        // has already been compared.
        if (o.extre)
            QCOMPARE(o.extre->value(QStringLiteral("ExtreListesi")).toList().size(), 1);
        QCOMPARE(o.cevap.mesaj(), mesaj);
        QCOMPARE(o.cevap.ulasilamadi, ulasilamadi);
    }

    // A foreign customer keeps its country; a card without one is taken as Turkish.
    void onlineKayitUlke_data()
    {
        QTest::addColumn<QVariant>("ulke");
        QTest::addColumn<QVariant>("ulkeKodu");
        QTest::addColumn<QString>("beklenenUlke");
        QTest::addColumn<QString>("beklenenKod");
        QTest::newRow("bos") << QVariant() << QVariant() << "Türkiye" << "TR";
        // A country that is present but empty counts as missing, just like an unset one.
        QTest::newRow("bos metin") << QVariant(QString()) << QVariant() << "Türkiye" << "TR";
        QTest::newRow("yabanci") << QVariant(QStringLiteral("Deutschland")) << QVariant(QStringLiteral("DE"))
                                 << "Deutschland" << "DE";
        // TR is filled in only together with the default country. A foreign card without a code is
        // sent with an empty code, not with TR.
        QTest::newRow("yabanci kodsuz") << QVariant(QStringLiteral("France")) << QVariant() << "France" << "";
    }

    // The defaults are checked in the JSON that was sent, since that is what the service stores.
    // The message must be that of the save, although the refresh that follows gets answers of its
    // own.
    void onlineKayitUlke()
    {
        QFETCH(QVariant, ulke);
        QFETCH(QVariant, ulkeKodu);
        QFETCH(QString, beklenenUlke);
        QFETCH(QString, beklenenKod);
        bosCariCevabi();
        m_servis->sonucVer(kaydetYolu, 1, QVariant(), QStringLiteral("Kaydedildi"));
        M_CLCARD k = M_CLCARD::fromJson(kart(5, QStringLiteral("DIŞ MÜŞTERİ")));
        k.setDeger(QStringLiteral("COUNTRY"), ulke);
        k.setDeger(QStringLiteral("COUNTRYCODE"), ulkeKodu);
        const IslemSonucu sonuc = bekle(BllCariKart().cariEkleGuncelleOnline(k));
        QCOMPARE(sonuc.mesaj(), QStringLiteral("Kaydedildi"));
        const QVariantMap gonderilen = gonderilenKart();
        QCOMPARE(gonderilen.value(QStringLiteral("COUNTRY")).toString(), beklenenUlke);
        QCOMPARE(gonderilen.value(QStringLiteral("COUNTRYCODE")).toString(), beklenenKod);
        QCOMPARE(gonderilen.value(QStringLiteral("DEFINITION_")).toString(), QStringLiteral("DIŞ MÜŞTERİ"));
    }

    // The setting is 1 and the card itself says 0, so the value sent shows which one won. The
    // setting applies to reference 0 without a user's choice; with the choice flag set, or for
    // existing card 5, the card's own 0 is kept.
    void onlineKayitAktiflik_data()
    {
        QTest::addColumn<qint64>("ref");
        QTest::addColumn<bool>("kullaniciSecimli");
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("yeni kart ayardan") << qint64(0) << false << qint64(1);
        QTest::newRow("yeni kart kullanici secimi") << qint64(-3) << true << qint64(0);
        QTest::newRow("var olan kart") << qint64(5) << false << qint64(0);
    }

    void onlineKayitAktiflik()
    {
        QFETCH(qint64, ref);
        QFETCH(bool, kullaniciSecimli);
        QFETCH(qint64, beklenen);
        Static::ayarlarJsonSistem().insert(QStringLiteral("MUSTERI_AKTIFLIK_KAYIT"), qint64(1));
        bosCariCevabi();
        m_servis->sonucVer(kaydetYolu, 1);
        M_CLCARD k = M_CLCARD::fromJson(kart(ref, QStringLiteral("X"), { { QStringLiteral("ACTIVE"), 0 } }));
        bekle(BllCariKart().cariEkleGuncelleOnline(k, nullptr, kullaniciSecimli));
        QCOMPARE(gonderilenKart().value(QStringLiteral("ACTIVE")).toLongLong(), beklenen);
    }

    // The refresh runs after a refusal too, so the card as the ERP holds it comes back.
    void onlineKayitSonrasiCarilerAlinir()
    {
        bosCariCevabi();
        m_servis->sonucVer(kaydetYolu, 99, QVariant(), QStringLiteral("reddedildi"));
        // The result must remain that of the save: code 99 and its message, although the later
        // requests are answered with code 1.
        const IslemSonucu sonuc = bekle(BllCariKart().cariEkleGuncelleOnline(M_CLCARD::fromJson(kart(5, "X"))));
        QCOMPARE(sonuc.kod(), 99);
        QCOMPARE(sonuc.mesaj(), QStringLiteral("reddedildi"));
        // Three requests are expected: the save, then the card list, then one more. The list has
        // to come after the save, or it would show the card as it was before.
        QCOMPARE(m_servis->istekler.size(), 3);
        QCOMPARE(m_servis->istekler.at(0).path, kaydetYolu);
        QCOMPARE(m_servis->istekler.at(1).path, cariYolu);
    }

    // The service returns the prefix and the number as separate list entries, which are joined to
    // "M0099" before setStringNumber is applied. The expected value uses the same helper, so this
    // test fixes the joining and not how the helper changes the number.
    void sonEklenenKod()
    {
        m_servis->sonucVer(QStringLiteral("/api/Musteri/CariSonEklenenKodGetir"), 1,
            QVariantList { QStringLiteral("M"), QStringLiteral("0099") });
        BllCariKart depo;
        QCOMPARE(bekle(depo.cariSonEklenenKodGetir(M_CLCARD::fromJson(kart(0, "YENİ")))),
            Ortak::setStringNumber(QStringLiteral("M0099")));
        QVERIFY(m_servis->istekler.first().form.contains(QStringLiteral("cariKart")));
    }

    void mukellef_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QStringList>("beklenen"); // ACCEPTEINV, DEFINITION_, POSTLABELCODE, SENDERLABELCODE
        // The same four values that mukellef() puts on the card, so this list means that nothing
        // was changed.
        const QStringList degismez { "0", "ESKİ ÜNVAN", "eski-pk", "eski-gb" };
        // When both lists carry a title, the one from InvoiceGbList wins; the labels are each
        // taken from their own list.
        QTest::newRow("kayitli, iki liste")
            << QByteArray(R"([{"Invoice":1,"InvoicePkList":[{"Title":"PK ÜNVAN","Alias":"urn:pk"}],)"
                          R"("InvoiceGbList":[{"Title":"GB ÜNVAN","Alias":"urn:gb"}]}])")
            << QStringList { "1", "GB ÜNVAN", "urn:pk", "urn:gb" };
        // An Invoice of 2 is stored as 1. The empty InvoiceGbList also clears the sender label, so
        // the old "eski-gb" does not survive.
        QTest::newRow("kayitli, yalniz posta kutusu")
            << QByteArray(R"([{"Invoice":2,"InvoicePkList":[{"Title":"PK ÜNVAN","Alias":"urn:pk"}],"InvoiceGbList":[]}])")
            << QStringList { "1", "PK ÜNVAN", "urn:pk", "" };
        // Registered, but neither list says a title: the customer keeps its own.
        QTest::newRow("kayitli, bos listeler")
            << QByteArray(R"([{"Invoice":1,"InvoicePkList":[],"InvoiceGbList":[]}])")
            << QStringList { "1", "ESKİ ÜNVAN", "", "" };
        QTest::newRow("kayitli, unvansiz giris")
            << QByteArray(R"([{"Invoice":1,"InvoicePkList":[{"Alias":"urn:pk"}],"InvoiceGbList":[]}])")
            << QStringList { "1", "ESKİ ÜNVAN", "urn:pk", "" };
        // The service does not know the number: the customer's own title stays.
        QTest::newRow("kayitli degil") << QByteArray(R"([{"Invoice":0,"InvoicePkList":[],"InvoiceGbList":[]}])")
                                       << QStringList { "0", "ESKİ ÜNVAN", "", "" };
        // No entry at all is different from an entry with Invoice 0: here the old labels stay,
        // there they are emptied. An error object in place of the array is handled the same way.
        QTest::newRow("bos liste") << QByteArray("[]") << degismez;
        QTest::newRow("hata nesnesi") << QByteArray(R"({"code":"500"})") << degismez;
    }

    void mukellef()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QStringList, beklenen);
        // This call takes its address from a setting of its own, not from local storage, so the
        // fake service has to be entered here too.
        Static::ayarlarJsonSistem().insert(QStringLiteral("E_ADISYON_API_SERVIS_ADRESI"), m_servis->adres());
        m_depo.setLocalStorageString(QStringLiteral("tokenEadisyon"), QStringLiteral("t"));
        // A handler is used because this service answers with a bare JSON array and not with a
        // coded result as sonucVer gives. The lambda copies cevap, since it is stored and called
        // later.
        m_servis->isleyici(mukellefYolu, [cevap](const FakeService::Istek &) { return FakeService::json(cevap); });
        M_CLCARD k = M_CLCARD::fromJson(kart(5, QStringLiteral("ESKİ ÜNVAN"),
            { { QStringLiteral("ACCEPTEINV"), 0 }, { QStringLiteral("POSTLABELCODE"), QStringLiteral("eski-pk") },
                { QStringLiteral("SENDERLABELCODE"), QStringLiteral("eski-gb") } }));
        const M_CLCARD s = bekle(BllCariKart().mukellefKontrol(k));
        // A missing number becomes -1, a value that no row expects, so it cannot be mistaken for a
        // real 0.
        QCOMPARE((QStringList { QString::number(s.tamsayi(QStringLiteral("ACCEPTEINV")).value_or(-1)),
                     s.metin(QStringLiteral("DEFINITION_")), s.metin(QStringLiteral("POSTLABELCODE")),
                     s.metin(QStringLiteral("SENDERLABELCODE")) }),
            beklenen);
    }

    // The card carries both numbers, and ISPERSCOMP chooses: 1 sends TCKNO, 0 sends TAXNR. An
    // unset value is treated as 0.
    void mukellefKimligi_data()
    {
        QTest::addColumn<QVariant>("kisi");
        QTest::addColumn<QString>("kimlik");
        QTest::newRow("sahis") << QVariant(1) << "11111111111";
        QTest::newRow("sirket") << QVariant(0) << "1234567890";
        QTest::newRow("belirsiz") << QVariant() << "1234567890";
    }

    void mukellefKimligi()
    {
        QFETCH(QVariant, kisi);
        QFETCH(QString, kimlik);
        Static::ayarlarJsonSistem().insert(QStringLiteral("E_ADISYON_API_SERVIS_ADRESI"), m_servis->adres());
        m_depo.setLocalStorageString(QStringLiteral("tokenEadisyon"), QStringLiteral("t"));
        // The empty array changes nothing on the card; only the request matters in this test.
        m_servis->isleyici(mukellefYolu, [](const FakeService::Istek &) { return FakeService::json("[]"); });
        M_CLCARD k = M_CLCARD::fromJson(kart(5, QStringLiteral("X"),
            { { QStringLiteral("TCKNO"), QStringLiteral("11111111111") }, { QStringLiteral("TAXNR"), QStringLiteral("1234567890") } }));
        k.setDeger(QStringLiteral("ISPERSCOMP"), kisi);
        bekle(BllCariKart().mukellefKontrol(k));
        // Also guards the next step: first() needs a recorded request, and a failed comparison
        // returns before it is reached.
        QCOMPARE(m_servis->istekler.size(), 1);
        QCOMPARE(KavJson::parse(m_servis->istekler.first().body),
            QVariant(QVariantMap { { QStringLiteral("IdentifierList"), QVariantList { kimlik } } }));
    }
};

// The .moc include has to stay below the class: Q_OBJECT is used in a .cpp file, so the generated
// code is compiled in here and needs the full class definition.
KAV_TEST(CariKartTest)
#include "tst_CariKartTest.moc"
