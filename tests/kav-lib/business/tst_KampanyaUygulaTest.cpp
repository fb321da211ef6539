/*
 * Runs the whole campaign application against a fake service and a local order line table, then
 * checks the stored lines, the returned list and the requests sent. A test stores lines with
 * kaydet, and calistir queues the campaign answer, calls kampanyaUygula and waits for it. The
 * results are read back through satirlar, satirPk and bedavalar. Settings written by mod choose
 * between campaigns computed locally and a trial save computed by the ERP. Those settings are
 * static and outlive the environment, so init sets them and cleanup restores them.
 */
#include "BllKampanya.h"
#include "DiyalogKaydi.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QDate>
#include <QTest>
#include <memory>

namespace {

const QString kampanyaYolu = QStringLiteral("/api/Kampanya/UygulanacakKampanyaDetaylari");
const QString siparisYolu = QStringLiteral("/api/Belge/SiparisKaydet");

// Dates are counted from today, so the price record stored by init is valid on whatever day the
// tests run.
QString gun(int fark) { return QDate::currentDate().addDays(fark).toString(QStringLiteral("yyyy-MM-dd")) + "T00:00:00.000"; }

// A pending line of customer 42 on a new document; `ek` overrides.
QVariantMap satir(qint64 pk, const QString &kod, QVariantMap ek = {})
{
    // The gross is 20 x 5 = 100, so a formula's amount equals its percentage in the checks below.
    // STOCKREF repeats the key, which makes each line a different item. CLIENTREF 42 and
    // ARA_SATIS_ID -1 are the values calistir selects by when no document is passed.
    QVariantMap s { { "PK_ID", pk }, { "STOCKREF", pk }, { "UOMREF", 1 }, { "STOCK_CODE", kod },
        { "STOCK_GROUP_CODE", "GRP" }, { "STOCK_SPECODE4", "S4" }, { "PRICE", 20.0 }, { "AMOUNT", 5.0 },
        { "VAT", 20.0 }, { "VATINC", 0 }, { "CLIENTREF", 42 }, { "ORDFICHEREF", -1 }, { "ARA_SATIS_ID", -1 },
        { "SITEID", 0 }, { "TRCODE", 8 }, { "DISCOUNT1", 0.0 }, { "DISCOUNT2", 0.0 }, { "DISCOUNT3", 0.0 },
        { "DISCOUNT4", 0.0 }, { "DISCOUNT5", 0.0 }, { "DISCOUNT6", 0.0 } };
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

// A campaign line; discount lines give 10 % of the gross unless told otherwise.
QVariantMap kampanya(qint64 ref, const QString &kod, QVariantMap ek = {})
{
    QVariantMap k { { "LOGICALREF", ref }, { "CAMPCARDREF", ref * 10 }, { "CONDITEMCODE", kod }, { "APPLYTYPE", 0 },
        { "LINETYPE", 1 }, { "CONDITION", "P4 > 0" }, { "FORMULA", "P1 * 0.10" } };
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        k.insert(it.key(), it.value());
    return k;
}

QVariantMap promosyon(qint64 ref, const QString &kod, const QString &formul, QVariantMap ek = {})
{
    // LINETYPE 3 gives goods instead of a discount. ITEMREF 900 and UOMREF 1 must match the item
    // and unit stored by init, otherwise no free line appears. The caller's ek is laid over these
    // values, and the result over the defaults of kampanya, so the caller has the last word.
    QVariantMap p { { "LINETYPE", 3 }, { "FORMULA", formul }, { "ITEMREF", 900 }, { "USREF", 5 }, { "UOMREF", 1 } };
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        p.insert(it.key(), it.value());
    return kampanya(ref, kod, p);
}

QList<QVariantMap> satirlar()
{
    // The sort order is part of the query text because several tests compare this whole list
    // before and after a run. Without a fixed order, equal contents could still compare as
    // different.
    return BaseRepository(QStringLiteral("M_ORDER_LINE")).getAllWithSpecificQuery(QStringLiteral("1=1 order by PK_ID"), {}, false);
}

// Reads the table anew on each call, so it shows the state after the last run. For an unknown key
// the map is empty, and its numbers then read as 0.
QVariantMap satirPk(qint64 pk)
{
    for (const QVariantMap &s : satirlar())
        if (s.value("PK_ID").toLongLong() == pk)
            return s;
    return {};
}

// Free lines get a key the test can't know, so they are found by the promotion item 900. Ordinary
// lines use their own key as STOCKREF, so test keys have to stay clear of 900.
QList<QVariantMap> bedavalar()
{
    QList<QVariantMap> l;
    for (const QVariantMap &s : satirlar())
        if (s.value("STOCKREF").toLongLong() == 900)
            l << s;
    return l;
}

} // namespace

class KampanyaUygulaTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // The customer's reference matches the CLIENTREF of satir. SPECODE5 is what a campaign's
    // CLSPECODE5 is compared with in a module run, and the unset SPECODE lets istekAlanlari check
    // how a missing code is sent.
    static M_CLCARD cari()
    {
        M_CLCARD c;
        c.setDeger(QStringLiteral("LOGICALREF"), 42);
        c.setDeger(QStringLiteral("CODE"), QStringLiteral("120.01"));
        c.setDeger(QStringLiteral("SPECODE5"), QStringLiteral("BOLGE"));
        return c;
    }

    static void kaydet(const QList<QVariantMap> &l)
    {
        for (const QVariantMap &s : l)
            BaseRepository(QStringLiteral("M_ORDER_LINE")).insertOrUpdate(s);
    }

    static void mod(int logoModel, int tur)
    {
        QVariantMap &s = Static::ayarlarJsonSistem();
        s.insert(QStringLiteral("LOGO_MODEL"), logoModel);
        // toMap returns a copy, so changing it alone would leave the settings as they were. It has
        // to be put back under its key, while s is a reference to the shared map itself.
        QVariantMap rest = s.value(QStringLiteral("REST_SERVIS_AYARLARI")).toMap();
        rest.insert(QStringLiteral("KAMPANYA_UYGULAMA_TURU"), tur);
        s.insert(QStringLiteral("REST_SERVIS_AYARLARI"), rest);
    }

    // Runs over the pending lines of customer 42 as stored; the totals as the screen lists them.
    QVariantList calistir(const QVariantList &kampanyalar, qint64 trCode = 8, bool modulBazli = false,
        QList<QVariantMap> belge = {})
    {
        // The answer is queued before the call, since the run asks for it at once. On the ERP path
        // this answer stays unused, and there the test queues one for siparisYolu itself.
        m_servis->sonucVer(kampanyaYolu, 1, kampanyalar);
        // Without a given document, the stored open lines of customer 42 are taken, including free
        // lines from an earlier run. That is what lets a test call this twice and see how a
        // repeated run behaves.
        if (belge.isEmpty())
            for (const QVariantMap &s : satirlar())
                if (s.value("CLIENTREF").toLongLong() == 42 && s.value("ARA_SATIS_ID").toLongLong() == -1)
                    belge << s;
        BllKampanya k;
        // The lines pass through satirlariListele first, because the run takes the listed totals
        // along with the lines. Waiting here also keeps the local k alive until the result has
        // arrived.
        return bekle(k.kampanyaUygula(cari(), BllSiparisDetay::satirlariListele(belge, trCode), trCode, 2, modulBazli));
    }

private Q_SLOTS:
    void init()
    {
        // The environment comes first, because the service address and the staff record are then
        // written to its storage. The address sends all requests to the fake service, and
        // SLSMAN_REF 77 comes back as SALESMANREF in denemeKaydi.
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage depo;
        depo.storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        depo.setLocalStorageString(QStringLiteral("personel"),
            QStringLiteral(R"({"ID":5,"AUTH_ID":1,"WAREHOUSE_REF":1,"SLSMAN_REF":77})"));
        mod(1, 2);
        DiyalogKaydi::kur();
        BllViewStokKarti().createStokKartiView(false);
        // the promotion item 900 in unit 1 of set 5, sold at 8.0
        BaseRepository repo(QStringLiteral("M_ITEMS"));
        // The special code given here must not reach the free line; promosyonSatiri expects it to
        // be empty there.
        repo.execRawQuery(QStringLiteral("insert into M_ITEMS (LOGICALREF, CODE, NAME, UNITSETREF, VAT, SPECODE, CIKIS) "
                                         "values (900, 'HEDIYE', 'Hediye', 5, 20, 'TUP', 1000)"));
        // Ties item 900 to unit 1 at a factor of 1 to 1, so the quantity from a formula is stored
        // unchanged. Unit 2 has no such record, which promosyonOlmaz relies on.
        repo.execRawQuery(QStringLiteral("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) "
                                         "values (9001, 900, 1, 1, 1)"));
        repo.execRawQuery(QStringLiteral("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1, 'AD', 'Adet', 1)"));
        // The price of 8.0 shows up on a free line when the promotion gives less than 100 percent;
        // a fully free line has price 0 instead.
        BaseRepository(QStringLiteral("M_ITEM_PRICE_LIST"))
            .insertOrUpdate({ { "CARDREF", 900 }, { "PTYPE", 2 }, { "ACTIVE", 0 }, { "BEGDATE", gun(-10) },
                { "ENDDATE", gun(10) }, { "PRIORITY", 1 }, { "UOMREF", 1 }, { "UNITCONVERT", 0 },
                { "CLIENTCODE", QString() }, { "CLSPECODE", QString() }, { "PAYPLANREF", 0 }, { "PRICE", 8.0 },
                { "CURRENCY", 160 }, { "INCVAT", 0 } });
    }

    void cleanup()
    {
        // Qt Test calls cleanup after a failed check too, so a test that changed the mode can't
        // pass it on to the next one.
        mod(1, 2);
        KavDiyalog::ayarla(nullptr);
        m_servis.reset();
        m_ortam.reset();
    }

    void calismaSekli_data()
    {
        QTest::addColumn<int>("logoModel");
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("yol");
        // Model 1 computes campaigns locally whatever the second setting says. Model 2 does so for
        // 2, asks the ERP for a trial save for 1, and sends nothing for the other values listed.
        // An unknown model sends nothing either.
        QTest::newRow("kobi, logo kosullari") << 1 << 1 << kampanyaYolu;
        QTest::newRow("kobi, rest") << 1 << 3 << kampanyaYolu;
        QTest::newRow("tiger, kendi kosullari") << 2 << 2 << kampanyaYolu;
        QTest::newRow("tiger, logo kosullari deneme") << 2 << 1 << siparisYolu;
        QTest::newRow("tiger, rest servis") << 2 << 3 << "";
        QTest::newRow("tiger, bilinmeyen") << 2 << 7 << "";
        QTest::newRow("bilinmeyen model") << 3 << 2 << "";
    }

    void calismaSekli()
    {
        QFETCH(int, logoModel);
        QFETCH(int, tur);
        QFETCH(QString, yol);
        mod(logoModel, tur);
        kaydet({ satir(1, "ABC") });
        m_servis->sonucVer(siparisYolu, 1, QVariant());
        const QList<QVariantMap> once = satirlar();
        try {
            calistir({ kampanya(1, "*") });
        } catch (const KavHata &) {
            // the dry run's answer above is empty; only the path matters here
        }
        // The number of requests is checked before the first one is read, since the rows with an
        // empty path have none to look at.
        QCOMPARE(m_servis->istekler.size(), yol.isEmpty() ? 0 : 1);
        if (!yol.isEmpty())
            QCOMPARE(m_servis->istekler.first().path, yol);
        // Outside the local path, the stored lines must be exactly what they were before the run,
        // even though the queued campaign would fit any item.
        if (yol != kampanyaYolu)
            QCOMPARE(satirlar(), once);
    }

    void istekAlanlari()
    {
        kaydet({ satir(1, "ABC", { { "STOCK_SPECODE", "X" } }), satir(2, "DEF", { { "STOCK_GROUP_CODE", QVariant() } }) });
        calistir({});
        const FakeService::Istek &i = m_servis->istekler.first();
        QCOMPARE(i.form.value("cari_kodu"), QStringLiteral("120.01"));
        QCOMPARE(i.form.value("cari_specode"), QStringLiteral("null"));
        QCOMPARE(i.form.value("cari_specode5"), QStringLiteral("BOLGE"));
        // Values are grouped by field, not by line: both item codes, then both group codes, then
        // special codes 1 to 5. With two lines this gives seven pairs, and a missing value is sent
        // as the word null so that the positions hold.
        QCOMPARE(i.form.value("malzeme_kodu_array"),
            QStringLiteral("ABC,DEF,GRP,null,X,null,null,null,null,null,S4,S4,null,null"));
    }

    void indirimYeri_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("stokKodu");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<bool>("kartRefi");
        // The code that matches decides the discount column. Here ABC is both item code and
        // special code 4, and the special code wins, so the rate lands in DISCOUNT4. A group match
        // goes to DISCOUNT2, and an item code or a pattern to DISCOUNT1.
        QTest::newRow("kod ve ozel kod 4 ayni") << "ABC" << "ABC" << "DISCOUNT4" << false;
        QTest::newRow("grup kodu") << "GRP" << "ABC" << "DISCOUNT2" << false;
        QTest::newRow("malzeme kodu") << "ABC" << "ABC" << "DISCOUNT1" << true;
        QTest::newRow("desen hep birinci") << "AB*" << "ABC" << "DISCOUNT1" << true;
        QTest::newRow("yildiz her satir") << "*" << "ZZZ" << "DISCOUNT1" << true;
    }

    void indirimYeri()
    {
        QFETCH(QString, kod);
        QFETCH(QString, stokKodu);
        QFETCH(QString, alan);
        QFETCH(bool, kartRefi);
        QVariantMap ek;
        // The row is recognised by its name, so renaming it in the table also means changing it
        // here. Otherwise the line keeps special code S4 and the rate goes to DISCOUNT1.
        if (QTest::currentDataTag() == QByteArray("kod ve ozel kod 4 ayni"))
            ek.insert("STOCK_SPECODE4", "ABC");
        kaydet({ satir(1, stokKodu, ek) });
        QCOMPARE(calistir({ kampanya(3, kod) }), QVariantList());
        const QVariantMap s = satirPk(1);
        // Checking all three columns proves that the rate was written once and not also to a
        // neighbour: 10 in the expected column, 0 in the others.
        for (const char *a : { "DISCOUNT1", "DISCOUNT2", "DISCOUNT4" })
            QCOMPARE(s.value(a).toDouble(), alan == QLatin1String(a) ? 10.0 : 0.0);
        QCOMPARE(s.value("CMPGLINEREF").toLongLong(), qint64(3));
        // The card reference 30 is kept just for a rate in DISCOUNT1; the other columns leave this
        // field at 0.
        QCOMPARE(s.value("CAMPAIGNREFS1").toLongLong(), kartRefi ? qint64(30) : qint64(0));
    }

    // A rate past 100 % raises the price; the raised line is left to itself afterwards.
    void yuzunUstuFiyatiArtirir()
    {
        kaydet({ satir(1, "ABC") });
        // The first formula gives 100 * 1.5 = 150 percent, so the price rises from 20 to 30 and no
        // discount is written. SITEID 1 marks the line, and because of it the second campaign,
        // which fits any item, leaves the line alone.
        calistir({ kampanya(1, "ABC", { { "FORMULA", "P3 * 1.5" } }), kampanya(2, "*", { { "CLAPPLYCOUNT", 5 } }) });
        const QVariantMap s = satirPk(1);
        QCOMPARE(s.value("PRICE").toDouble(), 30.0);
        QCOMPARE(s.value("SITEID").toLongLong(), qint64(1));
        QCOMPARE(s.value("DISCOUNT1").toDouble(), 0.0);
    }

    void kosulTutmazsaDokunmaz()
    {
        kaydet({ satir(1, "ABC"), satir(2, "ABD", { { "AMOUNT", 1.0 } }) });
        // Both lines match AB*, but KG is judged line by line: 5 pieces pass the condition and 1
        // piece does not. The sum of 6 would have let both through.
        calistir({ kampanya(1, "AB*", { { "CONDITION", "KG > 2" } }) });
        QCOMPARE(satirPk(1).value("DISCOUNT1").toDouble(), 10.0);
        QCOMPARE(satirPk(2).value("DISCOUNT1").toDouble(), 0.0);
    }

    void uygulamaSayisi_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QVariant>("sayi");
        QTest::addColumn<QVariantMap>("beklenen");
        // applied once, the code is then left out for the later campaign line
        QTest::newRow("sayi yok") << "ABC" << QVariant() << QVariantMap { { "DISCOUNT1", 10.0 }, { "CMPGLINEREF", 1 } };
        QTest::newRow("sayi 1") << "ABC" << QVariant(1) << QVariantMap { { "DISCOUNT1", 10.0 }, { "CMPGLINEREF", 1 } };
        // A count of 3 leaves the item open for the second campaign. Its 20 percent replaces the
        // first rate instead of adding up to 30, and CMPGLINEREF names the campaign that wrote
        // last.
        QTest::newRow("sayi 3") << "ABC" << QVariant(3) << QVariantMap { { "DISCOUNT1", 20.0 }, { "CMPGLINEREF", 2 } };
        // the exclusion looks at item codes only; the line taken by the first campaign
        // then gets the second one's rate in DISCOUNT1
        QTest::newRow("grup kodu") << "GRP" << QVariant()
                                   << QVariantMap { { "DISCOUNT1", 20.0 }, { "DISCOUNT2", 10.0 }, { "CMPGLINEREF", 2 } };
    }

    void uygulamaSayisi()
    {
        QFETCH(QString, kod);
        QFETCH(QVariant, sayi);
        QFETCH(QVariantMap, beklenen);
        kaydet({ satir(1, "ABC") });
        QVariantMap ilk = kampanya(1, kod);
        // A null count leaves the field out altogether, so the first row tests a missing
        // CLAPPLYCOUNT and not one of zero.
        if (!sayi.isNull())
            ilk.insert("CLAPPLYCOUNT", sayi);
        calistir({ ilk, kampanya(2, kod, { { "FORMULA", "P1 * 0.20" } }) });
        const QVariantMap s = satirPk(1);
        for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it)
            QCOMPARE(s.value(it.key()).toDouble(), it.value().toDouble());
    }

    void promosyonSatiri_data()
    {
        QTest::addColumn<QString>("formul");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("indirim");
        QTest::addColumn<double>("fiyat");
        // Two pieces at half price keep the list price of 8.0 and carry a 50 percent discount.
        // Without the # part, the line is free, with a discount of 100 and a price of 0.
        QTest::newRow("yuzde elli") << "2#50" << 2.0 << 50.0 << 8.0;
        QTest::newRow("bedava") << "2" << 2.0 << 100.0 << 0.0;
        QTest::newRow("besde bir") << "parseInt(P4/5)" << 2.0 << 100.0 << 0.0;
    }

    void promosyonSatiri()
    {
        QFETCH(QString, formul);
        QFETCH(double, miktar);
        QFETCH(double, indirim);
        QFETCH(double, fiyat);
        // With 12 pieces, parseInt(P4/5) cuts 2.4 to 2, so all rows expect the same quantity by
        // different routes.
        kaydet({ satir(1, "ABC", { { "AMOUNT", 12.0 } }) });
        const QVariantList k { promosyon(4, "ABC", formul) };
        calistir(k);
        // The second run must replace the free line of the first one; if it added another, the
        // size check below would find 2.
        calistir(k);
        const QList<QVariantMap> b = bedavalar();
        QCOMPARE(b.size(), 1);
        QCOMPARE(b.first().value("AMOUNT").toDouble(), miktar);
        QCOMPARE(b.first().value("DISCOUNT1").toDouble(), indirim);
        QCOMPARE(b.first().value("PRICE").toDouble(), fiyat);
        QCOMPARE(b.first().value("SITEID").toLongLong(), qint64(1));
        QCOMPARE(b.first().value("LINETYPE").toLongLong(), qint64(1));
        // SPEC_FIELD1 keeps the campaign's item code and PARENTLNREF points to the line that
        // earned the gift. ikiPromosyonAyniUrun uses the first to tell apart two gifts of the same
        // item.
        QCOMPARE(b.first().value("SPEC_FIELD1").toString(), QStringLiteral("ABC"));
        QCOMPARE(b.first().value("PARENTLNREF").toLongLong(), qint64(1));
        // a cylinder given free is an ordinary item
        QCOMPARE(b.first().value("SPECODE").toString(), QString());
    }

    // Two campaigns giving the same item: each run replaces each campaign's own free line,
    // so three runs leave what one run leaves.
    void ikiPromosyonAyniUrun()
    {
        kaydet({ satir(1, "ABC"), satir(2, "DEF") });
        const QVariantList k { promosyon(4, "ABC", "1"), promosyon(5, "DEF", "1") };
        for (int i = 0; i < 3; ++i)
            calistir(k);
        const QList<QVariantMap> b = bedavalar();
        QCOMPARE(b.size(), 2);
        QStringList kodlar;
        for (const QVariantMap &s : b) {
            QCOMPARE(s.value("AMOUNT").toDouble(), 1.0);
            kodlar << s.value("SPEC_FIELD1").toString();
        }
        // Sorted before comparing, because the order in which the two free lines are stored is not
        // part of the rule.
        kodlar.sort();
        QCOMPARE(kodlar, (QStringList { "ABC", "DEF" }));
    }

    void promosyonOlmaz_data()
    {
        QTest::addColumn<QVariantMap>("ek");
        // 5 / 50 - 1 is -0.9, and a quantity that is not above zero gives no line. In each of the
        // other rows one single thing prevents the gift: an unknown item or unit, a condition that
        // fails, a campaign already applied, or an empty formula.
        QTest::newRow("miktar sifir") << QVariantMap { { "FORMULA", "P4/50-1" } };
        QTest::newRow("urun yok") << QVariantMap { { "ITEMREF", 901 } };
        QTest::newRow("birim yok") << QVariantMap { { "UOMREF", 2 } };
        QTest::newRow("kosul tutmaz") << QVariantMap { { "CONDITION", "P4 > 100" } };
        QTest::newRow("kampanya uygulanmis") << QVariantMap { { "UYG_SAYISI", 1 } };
        QTest::newRow("formul yok") << QVariantMap { { "FORMULA", "" } };
    }

    void promosyonOlmaz()
    {
        QFETCH(QVariantMap, ek);
        kaydet({ satir(1, "ABC") });
        calistir({ promosyon(4, "ABC", "1", ek) });
        QVERIFY(bedavalar().isEmpty());
    }

    void genelPromosyon()
    {
        kaydet({ satir(1, "ABC") });
        // A document promotion is judged on the total, here past 50, so its code GENEL needs no
        // matching line. As no single line earned the gift, PARENTLNREF is 0, and the second run
        // again replaces the first gift.
        const QVariantList k { promosyon(6, "GENEL", "3", { { "APPLYTYPE", 1 }, { "CONDITION", "P20 > 50" } }) };
        calistir(k);
        calistir(k);
        QCOMPARE(bedavalar().size(), 1);
        QCOMPARE(bedavalar().first().value("AMOUNT").toDouble(), 3.0);
        QCOMPARE(bedavalar().first().value("PARENTLNREF").toLongLong(), qint64(0));
    }

    // Free and raised lines keep what the run gave them; a rate never goes past 100.
    void genelIndirim()
    {
        kaydet({ satir(1, "ABC", { { "CMPGLINEREF", 8 } }), satir(2, "HEDIYE", { { "SITEID", 1 }, { "DISCOUNT1", 100.0 } }),
            satir(3, "DEF", { { "PRICE", 1.0 }, { "AMOUNT", 1.0 } }) });
        // P25 counts 5 + 5 + 1 = 11 pieces, the marked line included. The amount 5 is 5 percent of
        // the first line's 100, but 500 percent of the third line's 1, which is capped at 100. A
        // line campaign would have raised the price instead.
        calistir({ kampanya(7, "", { { "APPLYTYPE", 1 }, { "CONDITION", "P25 == 11" }, { "FORMULA", "5" } }) });
        QCOMPARE(satirPk(1).value("DISCOUNT1").toDouble(), 5.0);
        QCOMPARE(satirPk(1).value("CMPGLINEREF").toLongLong(), qint64(8));
        QCOMPARE(satirPk(2).value("DISCOUNT1").toDouble(), 100.0);
        QCOMPARE(satirPk(3).value("DISCOUNT1").toDouble(), 100.0);
    }

    void genelKosulHatasiKosuyuBitirir()
    {
        kaydet({ satir(1, "ABC") });
        // The single equals sign in the second campaign throws and ends the run. The third would
        // have written 50 percent, so the 10 found afterwards shows that it was not reached.
        QVERIFY_THROWS_EXCEPTION(KavHata,
            calistir({ kampanya(1, "ABC"), kampanya(2, "", { { "APPLYTYPE", 1 }, { "CONDITION", "P20 = 100" } }),
                kampanya(3, "", { { "APPLYTYPE", 1 }, { "CONDITION", "P20 > 0" }, { "FORMULA", "50" } }) }));
        // what earlier campaign lines wrote stays; the later one never ran
        QCOMPARE(satirPk(1).value("DISCOUNT1").toDouble(), 10.0);
    }

    // Only the document's own lines: not another customer's, not another parked sale's.
    void yalnizBelgeninSatirlari_data()
    {
        QTest::addColumn<int>("trCode");
        QTest::addColumn<bool>("modulBazli");
        QTest::newRow("toptan") << 8 << false;
        QTest::newRow("perakende") << 7 << false;
        QTest::newRow("modul") << 8 << true;
    }

    void yalnizBelgeninSatirlari()
    {
        QFETCH(int, trCode);
        QFETCH(bool, modulBazli);
        // Four lines of the same item cover both customers, each with an open and a parked sale.
        // The item code fits them all, so the document's limits are the one thing that can keep a
        // line out.
        kaydet({ satir(1, "ABC", { { "CLIENTREF", 43 } }), satir(2, "ABC", { { "CLIENTREF", 43 }, { "ARA_SATIS_ID", 5 } }),
            satir(3, "ABC"), satir(4, "ABC", { { "ARA_SATIS_ID", 5 } }) });
        const QList<QVariantMap> belge { satirPk(1) };
        // A matching CLSPECODE5 is needed for the module row, where campaigns of another region
        // are dropped; see modulBazliBolgeSuzer.
        QVariantMap k = kampanya(1, "ABC", { { "CLAPPLYCOUNT", 9 }, { "CLSPECODE5", "BOLGE" } });
        const QVariantMap g = kampanya(2, "", { { "APPLYTYPE", 1 }, { "CONDITION", "P20 > 0" }, { "FORMULA", "P1 * 0.3" },
            { "CLSPECODE5", "BOLGE" } });
        // a retail run judges the document of its first line (customer 43 here); other runs the customer's
        const bool musteriSatirlari = trCode == 8 && !modulBazli;
        calistir({ k, g }, trCode, modulBazli, musteriSatirlari ? QList<QVariantMap> { satirPk(3) } : belge);
        const qint64 secilen = musteriSatirlari ? 3 : 1;
        for (qint64 pk = 1; pk <= 4; ++pk) {
            const double d = satirPk(pk).value("DISCOUNT1").toDouble();
            // The line campaign writes 10 and the document campaign then replaces it with 30. One
            // check thus shows that the second campaign kept to the document, and the 0 on the
            // other lines holds for both.
            QCOMPARE(d, pk == secilen ? 30.0 : 0.0);
        }
    }

    void modulBazliBolgeSuzer()
    {
        kaydet({ satir(1, "ABC") });
        // The customer's region is BOLGE, so a campaign for BASKA is skipped in a module run
        // although its item code and condition fit.
        calistir({ kampanya(1, "ABC", { { "CLSPECODE5", "BASKA" } }) }, 8, true);
        QCOMPARE(satirPk(1).value("DISCOUNT1").toDouble(), 0.0);
    }

    void bozukCevapSatiraDokunmaz_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("json");
        QTest::addColumn<bool>("kes");
        // The queued answer is a valid empty list, so the cut connection alone can cause the error
        // expected here.
        QTest::newRow("baglanti yok") << 1 << QVariant(QVariantList {}) << true;
        QTest::newRow("kod 99") << 99 << QVariant(QVariantList { kampanya(1, "*") }) << false;
        QTest::newRow("liste degil") << 1 << QVariant(kampanya(1, "*")) << false;
        // A usable campaign stands before the broken entry. The answer must be refused as a whole,
        // before that first campaign changes a line.
        QTest::newRow("satir kayit degil") << 1 << QVariant(QVariantList { kampanya(1, "*"), 5 }) << false;
    }

    void bozukCevapSatiraDokunmaz()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, json);
        QFETCH(bool, kes);
        kaydet({ satir(1, "ABC") });
        const QList<QVariantMap> once = satirlar();
        m_servis->sonucVer(kampanyaYolu, kod, json);
        if (kes)
            m_servis->arizaEkle(FakeService::Ariza::BaglantiKes, 5);
        BllKampanya k;
        // Calls the run directly, because calistir would queue its own well-formed answer for the
        // same path.
        QVERIFY_THROWS_EXCEPTION(
            KavHata, bekle(k.kampanyaUygula(cari(), BllSiparisDetay::satirlariListele(once, 8), 8, 2)));
        QCOMPARE(satirlar(), once);
    }

    // The ERP computes on a trial save; nothing is stored or marked locally.
    void denemeKaydi()
    {
        mod(2, 1);
        // The first line already carries a discount and the second is marked as given by a
        // campaign. Both matter below: the details sent to the ERP drop the mark's line and the
        // old discount.
        kaydet({ satir(1, "ABC", { { "DISCOUNT1", 15.0 }, { "IS_SYNC", 0 } }), satir(2, "HEDIYE", { { "SITEID", 1 } }) });
        const QVariantList kalemler { QVariantMap { { "TYPE", 0 }, { "STOCKREF", 1 } },
            QVariantMap { { "TYPE", 2 }, { "DISCOUNT_RATE", 5.0 } } };
        const QVariantList ciftler { QVariantMap { { "Name", "Bilgi" }, { "Value", 1 } },
            QVariantMap { { "Name", "Result" },
                { "Value", QVariantMap { { "TRANSACTIONS", QVariantMap { { "items", kalemler } } } } } } };
        IslemSonucu cevap;
        cevap.Sonuc = 1;
        // The message is JSON text inside the JSON answer, so it has to be parsed a second time.
        // Its list of name and value pairs holds the computed lines under the name Result, and
        // calistir returns them as they are.
        cevap.SonucEx = QVariantMap { { "SiparisIslemleri",
            QVariantMap { { "RestSonuc",
                QVariantList { QVariantMap { { "SonucMesaji", QString::fromUtf8(KavJson::yaz(ciftler)) } } } } } } };
        m_servis->sonucVer(siparisYolu, cevap);
        const QList<QVariantMap> once = satirlar();
        QCOMPARE(calistir({}), kalemler);
        QCOMPARE(satirlar(), once);

        const FakeService::Istek &i = m_servis->istekler.first();
        // a trial: the ERP is asked to compute, never to store
        QCOMPARE(i.form.keys(), (QStringList { QStringLiteral("eklenecek_siparisler"), QStringLiteral("kayitKontrol") }));
        QCOMPARE(i.form.value("kayitKontrol"), QStringLiteral("true"));
        const QVariantList govde = KavJson::parse(i.form.value("eklenecek_siparisler").toUtf8()).toList();
        QCOMPARE(govde.size(), 1);
        const QVariantMap fis = govde.first().toMap().value("ORDER_FICHE").toMap();
        QCOMPARE(fis.value("M_TYPE").toLongLong(), qint64(1));
        QCOMPARE(fis.value("TRCODE").toLongLong(), qint64(8));
        QCOMPARE(fis.value("PK_ID").toLongLong(), qint64(-1));
        QCOMPARE(fis.value("CLIENTREF").toLongLong(), qint64(42));
        QCOMPARE(fis.value("CLIENT_CODE").toString(), QStringLiteral("120.01"));
        QCOMPARE(fis.value("SALESMANREF").toLongLong(), qint64(77));
        QCOMPARE(fis.value("IS_SYNC").toLongLong(), qint64(0));
        const QVariantList detaylar = govde.first().toMap().value("ORDER_DETAILS").toList();
        // The line with SITEID 1 is not sent, and the other goes without its 15 percent, so the
        // ERP computes from the bare order instead of adding to an earlier result.
        QCOMPARE(detaylar.size(), 1);
        QCOMPARE(detaylar.first().toMap().value("LOGICALREF").toLongLong(), qint64(1));
        QCOMPARE(detaylar.first().toMap().value("DISCOUNT1").toDouble(), 0.0);
        // the totals as passed: 20 x 5 less 15 % and 20 x 5, each with VAT 20 %
        QCOMPARE(fis.value("NETTOTAL").toDouble(), 222.0);
    }

    void denemeKaydiCevabi_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("ex");
        QTest::addColumn<bool>("hata");
        // Wraps a message in the levels the answer needs, so that a row can vary the message
        // alone.
        const auto rest = [](const QVariant &mesaj) {
            return QVariant(QVariantMap { { "SiparisIslemleri",
                QVariantMap { { "RestSonuc", QVariantList { QVariantMap { { "SonucMesaji", mesaj } } } } } } });
        };
        QTest::newRow("kod 99") << 99 << rest("[]") << true;
        QTest::newRow("SonucEx yok") << 1 << QVariant() << true;
        QTest::newRow("RestSonuc bos") << 1
                                       << QVariant(QVariantMap { { "SiparisIslemleri",
                                              QVariantMap { { "RestSonuc", QVariantList {} } } } })
                                       << true;
        QTest::newRow("mesaj liste degil") << 1 << rest("{bozuk") << true;
        // A readable list without a Result entry means that there is nothing to apply and gives an
        // empty list, and so does a missing message. A Result without its items, two rows further
        // down, is an error instead.
        QTest::newRow("Result yok") << 1 << rest("[{\"Name\":\"X\"}]") << false;
        QTest::newRow("mesaj yok") << 1 << rest(QVariant()) << false;
        QTest::newRow("kalemler yok") << 1 << rest("[{\"Name\":\"Result\",\"Value\":{}}]") << true;
    }

    void denemeKaydiCevabi()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, ex);
        QFETCH(bool, hata);
        mod(2, 1);
        kaydet({ satir(1, "ABC") });
        IslemSonucu cevap;
        cevap.Sonuc = kod;
        cevap.SonucEx = ex;
        m_servis->sonucVer(siparisYolu, cevap);
        if (hata)
            QVERIFY_THROWS_EXCEPTION(KavHata, calistir({}));
        else
            QCOMPARE(calistir({}), QVariantList());
    }

    void satirsizBelgeIstekYapmaz()
    {
        // No line is stored, so the document is empty and the run ends with an empty list before
        // any request, even with a campaign that fits every item.
        QCOMPARE(calistir({ kampanya(1, "*") }), QVariantList());
        QVERIFY(m_servis->istekler.isEmpty());
    }
};

KAV_TEST(KampanyaUygulaTest)
#include "tst_KampanyaUygulaTest.moc"
