/*
 * Runs the stock-card download of BllStokKarti against a fake HTTP service and a fresh test
 * environment. Each test registers a canned answer, waits for the download coroutine and then
 * looks at two results: the rows left in the item, unit and price tables, and the acknowledgement
 * posted back to the service. The answer carries two lists per table, one for rows to update and
 * one for rows to add. The loading indicator is swapped for one that counts, so opening and
 * closing can be compared too.
 */
#include "BllStokKarti.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"
#include "YuklemeGostergesi.h"

#include <QTest>
#include <memory>

namespace {

// The counters are static because the instance is handed over to YuklemeGostergesi in a unique_ptr
// and the tests keep no pointer to it. They outlive each instance, so init() has to set them back
// to zero.
struct SayanYukleme : YuklemeGostergesi
{
    static inline int acilan = 0;
    static inline int kapanan = 0;
    void showLoading(const QString &) override { ++acilan; }
    void kapat() override { ++kapanan; }
};

// The code follows from the key, so stok(2, ...) gets CODE "S2"; only the key and the name differ
// between the rows that the tests build.
QVariantMap stok(qint64 ref, const QString &ad)
{
    return { { QStringLiteral("LOGICALREF"), ref }, { QStringLiteral("CODE"), QStringLiteral("S%1").arg(ref) },
        { QStringLiteral("NAME"), ad }, { QStringLiteral("SUNUCUDA_KALAN"), 1 } };
}

QVariantMap birim(qint64 ref, qint64 stokRef, const QString &barkod)
{
    return { { QStringLiteral("LOGICALREF"), ref }, { QStringLiteral("ITEMREF"), stokRef },
        { QStringLiteral("UNITLINEREF"), 1 }, { QStringLiteral("UNIT_BARCODE"), barkod } };
}

QVariantMap fiyat(qint64 ref, qint64 stokRef, double tutar)
{
    return { { QStringLiteral("LOGICALREF"), ref }, { QStringLiteral("CARDREF"), stokRef },
        { QStringLiteral("PRICE"), tutar } };
}

// Wraps every map in a QVariant, since the answer needs a QVariantList. An empty input gives an
// empty list, not a missing one.
QVariantList liste(const QList<QVariantMap> &satirlar)
{
    QVariantList l;
    for (const QVariantMap &s : satirlar)
        l << s;
    return l;
}

// Holds the rows of one server answer. Members ending in G go out under the _UPDATED keys and
// those ending in Y under the _NON_INTEGRATION keys. A default Cevap still yields all six keys
// with empty lists, which the download treats differently from an absent key.
struct Cevap
{
    QList<QVariantMap> stokG, stokY, birimG, birimY, fiyatG, fiyatY;

    QVariantMap json() const
    {
        return { { QStringLiteral("SP_ITEMS_LIST_UPDATED"), liste(stokG) },
            { QStringLiteral("SP_ITEMS_LIST_NON_INTEGRATION"), liste(stokY) },
            { QStringLiteral("SP_ITMUNITA_LIST_UPDATED"), liste(birimG) },
            { QStringLiteral("SP_ITMUNITA_LIST_NON_INTEGRATION"), liste(birimY) },
            { QStringLiteral("SP_PRC_LIST_UPDATED"), liste(fiyatG) },
            { QStringLiteral("SP_PRC_LIST_NON_INTEGRATION"), liste(fiyatY) } };
    }
};

// Gives the column only when exactly one row has the key. Otherwise it returns the row count as
// text, "<0>" for a missing row, so a failed text comparison shows what was found.
QVariant deger(const BaseRepository &depo, qint64 ref, const QString &kolon)
{
    const auto s = depo.getAllWithSpecificQuery(QStringLiteral("LOGICALREF = ?"), { ref }, false);
    return s.size() == 1 ? s.first().value(kolon) : QVariant(QStringLiteral("<%1>").arg(s.size()));
}

int sayi(const BaseRepository &depo) { return depo.getAll({}, std::nullopt, false).size(); }

} // namespace

class StokIndirmeTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // The code applies to the download only; the acknowledgement is always answered with 1. Both
    // answers must be registered before the download starts, as it posts the acknowledgement by
    // itself.
    void cevapVer(const QVariant &json, int kod = 1)
    {
        m_servis->sonucVer(QStringLiteral("/api/malzeme/StokKartlari"), kod, json);
        m_servis->sonucVer(QStringLiteral("/api/Malzeme/StokTbxOperations"), 1);
    }

    QList<FakeService::Istek> onaylar() const
    {
        return m_servis->isteklerYolu(QStringLiteral("/api/Malzeme/StokTbxOperations"));
    }

private Q_SLOTS:
    // The environment comes first, because the service address is then written to local storage,
    // where the code under test looks it up. The connection state is set to true before any
    // download runs.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        SayanYukleme::acilan = SayanYukleme::kapanan = 0;
        YuklemeGostergesi::ayarla(std::make_unique<SayanYukleme>());
    }

    // Takes things down in the reverse order of init(): the indicator is released first, the
    // environment last.
    void cleanup()
    {
        YuklemeGostergesi::ayarla(nullptr);
        m_servis.reset();
        m_ortam.reset();
    }

    // Six empty lists still lead to an acknowledgement, with "[]" in each of its fields.
    void bosCevapHerAlandaBosListeOnaylar()
    {
        cevapVer(Cevap().json());
        bekle(BllStokKarti().stoKartiSunucudanGetir());
        const auto istekler = m_servis->isteklerYolu(QStringLiteral("/api/malzeme/StokKartlari"));
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().method, QByteArray("GET"));
        QCOMPARE(onaylar().size(), 1);
        QCOMPARE(onaylar().first().method, QByteArray("POST"));
        // The whole form is compared, so an extra field would fail the test as well as a missing
        // one. The loop builds the six names, for example tbx_add_items and tbx_update_items.
        QMap<QString, QString> bos;
        for (const char *t : { "items", "itemunita", "prclist" }) {
            bos.insert(QStringLiteral("tbx_add_") + QLatin1String(t), QStringLiteral("[]"));
            bos.insert(QStringLiteral("tbx_update_") + QLatin1String(t), QStringLiteral("[]"));
        }
        QCOMPARE(onaylar().first().form, bos);
    }

    // Each of the three tables merges on its own and all keys go in one acknowledgement.
    void ucTabloBirlesirTekOnay()
    {
        BllStokKarti depo;
        depo.bulkInsert({ stok(1, QStringLiteral("eski1")), stok(2, QStringLiteral("eski2")) });
        depo.birimler().bulkInsert({ birim(10, 1, QStringLiteral("B-eski")) });
        depo.fiyatlar().bulkInsert({ fiyat(100, 1, 5) });

        Cevap c;
        // Item 9 is not stored locally. An update for it inserts nothing, yet its key is
        // acknowledged along with that of item 2.
        c.stokG = { stok(2, QStringLiteral("degisti2")), stok(9, QStringLiteral("yok9")) };
        // Item 1 is already stored, so the add list leaves its name at "eski1"; only item 3 is
        // inserted. Both keys are acknowledged.
        c.stokY = { stok(1, QStringLiteral("yeni1")), stok(3, QStringLiteral("yeni3")) };
        c.birimG = { birim(10, 1, QStringLiteral("B-yeni")) };
        // Unit 10 stands in both lists. The update gives it "B-yeni" and the later add does not
        // overwrite that with "B-tekrar", but its key appears in both acknowledgement fields.
        c.birimY = { birim(30, 3, QStringLiteral("B3")), birim(10, 1, QStringLiteral("B-tekrar")) };
        c.fiyatG = { fiyat(100, 1, 6.5) };
        c.fiyatY = { fiyat(300, 3, 9), fiyat(301, 3, 10) };
        // Code 7 shows that success is not limited to 1; the test below uses 99 as the failing
        // code.
        cevapVer(c.json(), 7);
        bekle(depo.stoKartiSunucudanGetir(nullptr, true));

        QCOMPARE(deger(depo, 1, QStringLiteral("NAME")).toString(), QStringLiteral("eski1"));
        QCOMPARE(deger(depo, 2, QStringLiteral("NAME")).toString(), QStringLiteral("degisti2"));
        QCOMPARE(deger(depo, 3, QStringLiteral("NAME")).toString(), QStringLiteral("yeni3"));
        // Items 1, 2 and 3 remain: two from before and one added, without the unknown 9.
        QCOMPARE(sayi(depo), 3);
        QCOMPARE(deger(depo.birimler(), 10, QStringLiteral("UNIT_BARCODE")).toString(), QStringLiteral("B-yeni"));
        QCOMPARE(deger(depo.birimler(), 30, QStringLiteral("ITEMREF")).toLongLong(), 3);
        QCOMPARE(sayi(depo.birimler()), 2);
        QCOMPARE(deger(depo.fiyatlar(), 100, QStringLiteral("PRICE")).toDouble(), 6.5);
        QCOMPARE(sayi(depo.fiyatlar()), 3);

        QCOMPARE(onaylar().size(), 1);
        const auto form = onaylar().first().form;
        // Keys are compared as text in the order of the answer, which is why the units below read
        // [30,10] and not [10,30].
        QCOMPARE(form.value(QStringLiteral("tbx_add_items")), QStringLiteral("[1,3]"));
        QCOMPARE(form.value(QStringLiteral("tbx_update_items")), QStringLiteral("[2,9]"));
        QCOMPARE(form.value(QStringLiteral("tbx_add_itemunita")), QStringLiteral("[30,10]"));
        QCOMPARE(form.value(QStringLiteral("tbx_update_itemunita")), QStringLiteral("[10]"));
        QCOMPARE(form.value(QStringLiteral("tbx_add_prclist")), QStringLiteral("[300,301]"));
        QCOMPARE(form.value(QStringLiteral("tbx_update_prclist")), QStringLiteral("[100]"));
        QCOMPARE(SayanYukleme::acilan, 1);
        QCOMPARE(SayanYukleme::kapanan, 1);
    }

    // With code 99 the lists are ignored even though they are complete: no row, no
    // acknowledgement, but the indicator is closed.
    void basarisizCevapHicbirSeyYazmaz()
    {
        Cevap c;
        c.stokY = { stok(1, QStringLiteral("y")) };
        cevapVer(c.json(), 99);
        bekle(BllStokKarti().stoKartiSunucudanGetir(nullptr, true));
        QCOMPARE(sayi(BllStokKarti()), 0);
        QVERIFY(onaylar().isEmpty());
        QCOMPARE(SayanYukleme::kapanan, 1);
    }

    // A later table's missing list stops the download before the first table is written.
    void eksikListeYazmadanDurur_data()
    {
        QTest::addColumn<QString>("eksik");
        QTest::newRow("birim") << QStringLiteral("SP_ITMUNITA_LIST_UPDATED");
        QTest::newRow("fiyat") << QStringLiteral("SP_PRC_LIST_NON_INTEGRATION");
    }

    // The answer has a success code and holds both an add and an update for the items, so a write
    // made before the check would show up as a second row or as the name "g".
    void eksikListeYazmadanDurur()
    {
        QFETCH(QString, eksik);
        Cevap c;
        c.stokY = { stok(1, QStringLiteral("y")) };
        c.stokG = { stok(2, QStringLiteral("g")) };
        QVariantMap json = c.json();
        json.remove(eksik);
        BllStokKarti().bulkInsert({ stok(2, QStringLiteral("eski")) });
        cevapVer(json);
        QVERIFY_THROWS_EXCEPTION(KavHata, bekle(BllStokKarti().stoKartiSunucudanGetir(nullptr, true)));
        QCOMPARE(sayi(BllStokKarti()), 1);
        QCOMPARE(deger(BllStokKarti(), 2, QStringLiteral("NAME")).toString(), QStringLiteral("eski"));
        QVERIFY(onaylar().isEmpty());
        // The indicator has to be closed on the exception path too.
        QCOMPARE(SayanYukleme::kapanan, 1);
    }

    // A write that fails on the last table undoes the items and prices written before it.
    void sonTablodaHataHicbirSeyYazmaz()
    {
        BllStokKarti depo;
        depo.bulkInsert({ stok(1, QStringLiteral("eski1")) });
        depo.fiyatlar().bulkInsert({ fiyat(100, 1, 5) });
        Cevap c;
        c.stokG = { stok(1, QStringLiteral("degisti1")) };
        c.stokY = { stok(2, QStringLiteral("yeni2")) };
        c.fiyatY = { fiyat(200, 2, 7) };
        c.birimY = { birim(20, 2, QStringLiteral("B2")) };
        cevapVer(c.json());
        // The trigger makes every insert into M_ITEM_UNIT fail. The answer has one new unit, so
        // the failure comes after the items and prices have been written.
        KavSql::calistir(veritabani(), QStringLiteral("CREATE TRIGGER T_BOZ BEFORE INSERT ON M_ITEM_UNIT "
                                                      "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
        // The failure starts in the database, so the test accepts any std::exception and does not
        // ask for KavHata.
        QVERIFY_THROWS_EXCEPTION(std::exception, bekle(depo.stoKartiSunucudanGetir()));
        // Dropped ahead of the comparisons, because a failing QCOMPARE returns from the method at
        // once.
        KavSql::calistir(veritabani(), QStringLiteral("DROP TRIGGER T_BOZ"));
        // One row means that the insert of item 2 was undone; the name "eski1" below means that
        // the update of item 1 was undone too.
        QCOMPARE(sayi(depo), 1);
        QCOMPARE(deger(depo, 1, QStringLiteral("NAME")).toString(), QStringLiteral("eski1"));
        QCOMPARE(sayi(depo.fiyatlar()), 1);
        QCOMPARE(sayi(depo.birimler()), 0);
        QVERIFY(onaylar().isEmpty());
    }

    // The rows of the answer come back to the caller unchanged. When only the item key is given,
    // the request carries "-1" as depo_no.
    void depoDurumlari()
    {
        const QVariantList satirlar { QVariantMap { { QStringLiteral("DEPO"), 1 }, { QStringLiteral("KALAN"), 4 } } };
        m_servis->sonucVer(QStringLiteral("/api/Malzeme/StokDepoDurum"), 1, satirlar);
        QCOMPARE(bekle(BllStokKarti().stokDepoDurumlariGetir(812)), QVariant(satirlar));
        const auto istekler = m_servis->isteklerYolu(QStringLiteral("/api/Malzeme/StokDepoDurum"));
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().method, QByteArray("POST"));
        QCOMPARE(istekler.first().form, (QMap<QString, QString> { { QStringLiteral("stok_id"), QStringLiteral("812") },
                                            { QStringLiteral("depo_no"), QStringLiteral("-1") } }));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after the class
// definition.
KAV_TEST(StokIndirmeTest)
#include "tst_StokIndirmeTest.moc"
