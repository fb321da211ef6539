/*
 * Tests how Yetki works out a user's rights from two inputs: the "personel" and "yetki" entries in
 * local storage, and the static page list behind Yetki::sayfalar(). The helpers build page records
 * and write the store, so each case first sets its user and pages, then calls Yetki and compares
 * maps, counts or JSON text. The page list and the table of add and update rights are static, so
 * they outlive a single Yetki object. Functions ending in _data supply rows to the test of the
 * same name.
 */
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KurulumAyarlari.h"
#include "TestOrtami.h"
#include "Yetki.h"

#include <QTest>
#include "TestYollari.h"

namespace {
// Builds one page record. Passing an invalid QVariant() for a flag leaves its key out altogether,
// which the tests treat as a different case from a flag stored as false.
QVariantMap sayfa(const QString &pc, QVariant add = true, QVariant update = true, QVariant access = true,
                  const QString &culture = QStringLiteral("tr-TR"))
{
    QVariantMap m{{"PAGE_COMPONENT", pc}, {"CULTURE", culture}};
    if (add.isValid())
        m.insert("C_ADD", add);
    if (update.isValid())
        m.insert("C_UPDATE", update);
    if (access.isValid())
        m.insert("C_ACCESS", access);
    return m;
}

// Makes the given AUTH_ID the current user by overwriting both store entries, so a second call in
// one test acts as a new login. Callers create their TestOrtami before calling it.
void kullaniciAyarla(int authId, const QVariantMap &ozellikFarki = {})
{
    KavLocalStorage ls;
    ls.setLocalStorageString("personel", QString::fromUtf8(KavJson::yaz(QVariantMap{{"ID", qlonglong(7)}, {"AUTH_ID", qlonglong(authId)}})));
    // Starts from the complete default document and lays the difference over it, so a test names
    // only the rights it changes.
    QVariantMap belge = Yetki::varsayilanOzellikler();
    Ortak::propertyAta(belge, ozellikFarki);
    ls.setLocalStorageString("yetki", QString::fromUtf8(KavJson::yaz(belge)));
}

// Follows a dotted path through nested maps. A missing key, or a step into something that is not a
// map, ends in an invalid QVariant instead of a crash, so a dropped right can be checked as
// "null".
QVariant yol(const QVariantMap &m, const QString &noktali)
{
    QVariant v = m;
    for (const QString &k : noktali.split(QLatin1Char('.')))
        v = v.toMap().value(k);
    return v;
}
} // namespace

class YetkiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the other slots and skips them all if it fails.
    void initTestCase() { QVERIFY(KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json")))); }
    // Runs after each test and each data row, even a failed one. The page list is static, so
    // without this the pages of one case would reach the next.
    void cleanup() { Yetki::sayfalar().clear(); }

    // Pins the shape of the default document. Adding or removing a default right has to be matched
    // by the counts here.
    void varsayilanBelge()
    {
        const QVariantMap v = Yetki::varsayilanOzellikler();
        // QVariantMap returns its keys sorted, so the expected names must stay in alphabetical
        // order.
        QCOMPARE(v.keys(), (QStringList{"KULLANICI_OZELLIK", "NUMARA_SABLONU", "NUMARA_SABLONU_STRING", "YETKI_ROOT"}));
        QCOMPARE(yol(v, "NUMARA_SABLONU_STRING").toMap().size(), 28);
        QCOMPARE(yol(v, "NUMARA_SABLONU").toMap().size(), 22);
        QCOMPARE(yol(v, "YETKI_ROOT").toMap().size(), 7);
        QCOMPARE(yol(v, "YETKI_ROOT.BELGE_YETKI").toMap().size(), 63);
        QCOMPARE(yol(v, "YETKI_ROOT.BELGE_YETKI.BELGE_FIYAT_GOR").toLongLong(), 1);
        QCOMPARE(yol(v, "YETKI_ROOT.BELGE_YETKI.SIPARIS_MAX_ISKONTO_ORAN").typeId(), QMetaType::Double);
        QCOMPARE(yol(v, "YETKI_ROOT.CARI_YETKI.KONUM_YARICAPI").toDouble(), 500.0);
        QCOMPARE(yol(v, "YETKI_ROOT.CARI_YETKI.ON_TANIMLI_CARI_ID").toLongLong(), -1);
        // The default is the text "[]", not an empty list; a list variant would give an empty
        // string here.
        QCOMPARE(yol(v, "YETKI_ROOT.ORVIA.TKK_ALAN_YETKI_LIST").toString(), QStringLiteral("[]"));
        QCOMPARE(yol(v, "YETKI_ROOT.MALZEME_YETKI").toMap().size(), 9);
        QCOMPARE(yol(v, "YETKI_ROOT.AMBAR_YETKI").toMap().size(), 7);
        QCOMPARE(yol(v, "KULLANICI_OZELLIK.HARITA_RENK").toString(), QStringLiteral("#cc0000"));
    }

    void kullaniciOzellikleri_data()
    {
        // The column is a QVariant so that a row can hold a null value as well as text.
        QTest::addColumn<QVariant>("ozellikJson");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QByteArray>("beklenen");
        QTest::newRow("empty takes defaults") << QVariant(QString()) << "YETKI_ROOT.BELGE_YETKI.SATIS_IADE" << QByteArray("0");
        QTest::newRow("null takes defaults") << QVariant() << "YETKI_ROOT.BELGE_YETKI.OP_TYPE" << QByteArray("1");
        QTest::newRow("broken text takes defaults") << QVariant(QStringLiteral("{bozuk")) << "YETKI_ROOT.BELGE_YETKI.OP_TYPE" << QByteArray("1");
        const QVariant iade(QStringLiteral(R"({"YETKI_ROOT":{"BELGE_YETKI":{"SATIS_IADE":1}}})"));
        QTest::newRow("one key changes") << iade << "YETKI_ROOT.BELGE_YETKI.SATIS_IADE" << QByteArray("1");
        QTest::newRow("its sibling stays") << iade << "YETKI_ROOT.BELGE_YETKI.SATIN_ALMA_IADE" << QByteArray("0");
        // PERAKENDE_MALIYET is not among the defaults, so the merge must not let it in; the lookup
        // then finds nothing and is written as null.
        QTest::newRow("unknown right dropped")
            << QVariant(QStringLiteral(R"({"YETKI_ROOT":{"BELGE_YETKI":{"PERAKENDE_MALIYET":1}}})"))
            << "YETKI_ROOT.BELGE_YETKI.PERAKENDE_MALIYET" << QByteArray("null");
        // ID 5 is taken over, but X inside AYAR_JSON is lost, and the three OZEL_ALAN keys come
        // from the defaults.
        QTest::newRow("AYAR_JSON content dropped")
            << QVariant(QStringLiteral(R"({"KULLANICI_OZELLIK":{"B2B_YETKILI_FIRMA":{"AYAR_JSON":{"X":1},"ID":5}}})"))
            << "KULLANICI_OZELLIK.B2B_YETKILI_FIRMA" << QByteArray(R"({"AYAR_JSON":{},"ID":5,"OZEL_ALAN1":"","OZEL_ALAN2":"","OZEL_ALAN3":""})");
    }

    void kullaniciOzellikleri()
    {
        QFETCH(QVariant, ozellikJson);
        QFETCH(QString, yol);
        QFETCH(QByteArray, beklenen);
        const QVariantMap belge = Yetki::kullaniciOzellikleri({{"OZELLIK_JSON", ozellikJson}});
        // The leading :: is needed because the fetched local variable yol hides the helper
        // function of the same name.
        QCOMPARE(KavJson::yaz(::yol(belge, yol)), beklenen);
    }

    // Of the five pages only ana and alt may be listed: the others have access false, another
    // culture, or no C_ACCESS at all. A missing access flag therefore denies, while a missing
    // C_ADD leaves the right allowed in the rows further down.
    void menuler()
    {
        TestOrtami ortam(false);
        kullaniciAyarla(3);
        QVariantMap ana = sayfa("StokListePage");
        ana.insert("IS_SEEN_MAIN_PAGE", true);
        ana.insert("PAGE_ID", qlonglong(10));
        QVariantMap alt = sayfa("StokDetayPage");
        alt.insert("PARENT_PAGE_ID", qlonglong(10));
        Yetki::sayfalar() = {ana, alt, sayfa("GizliPage", true, true, false), sayfa("IngilizcePage", true, true, true, "en-US"),
                             sayfa("BayraksizPage", true, true, QVariant())};
        Yetki y;
        QCOMPARE(y.butunMenulerCulture().size(), 2);
        QCOMPARE(y.anaMenuListesi().size(), 1);
        QCOMPARE(y.menuGetirPageComponent("StokDetayPage").toMap().value("PAGE_COMPONENT").toString(), QStringLiteral("StokDetayPage"));
        QVERIFY(y.menuGetirPageComponent("GizliPage").isNull());
        QVERIFY(y.menuGetirPageComponent("BayraksizPage").isNull());
        // The parent id is passed as a double while the page holds a qlonglong, so 10.0 must match
        // 10 by number and not by type.
        QCOMPARE(y.menuGetirParentID(10.0).size(), 1);
        QVERIFY(y.menuGetirParentID(qlonglong(11)).isEmpty());
        // y was created before the list is emptied, so the null result shows that it looks pages
        // up in the shared list and holds no copy.
        Yetki::sayfalar().clear();
        QVERIFY(y.menuGetirPageComponent("StokListePage").isNull());
    }

    // In the expected column 1 means allowed and 2 means denied. AUTH_ID 1 is the admin, who
    // passes over a false flag but still needs the page to be present and accessible.
    void ekleGuncelleYetkileri_data()
    {
        QTest::addColumn<int>("authId");
        QTest::addColumn<QVariantList>("sayfalar");
        QTest::addColumn<QString>("yetki");
        QTest::addColumn<qlonglong>("beklenen");
        const QVariantList bosAdd{sayfa("TahsilatlarPage", false)};
        QTest::newRow("no page denies admin") << 1 << QVariantList{} << "Tahsilat" << 2LL;
        QTest::newRow("no page denies user") << 3 << QVariantList{} << "Tahsilat" << 2LL;
        QTest::newRow("C_ADD false, admin keeps") << 1 << bosAdd << "Tahsilat" << 1LL;
        QTest::newRow("C_ADD false, user denied") << 3 << bosAdd << "Tahsilat" << 2LL;
        QTest::newRow("missing flag leaves allowed") << 3 << QVariantList{sayfa("TahsilatlarPage", QVariant())} << "Tahsilat" << 1LL;
        // This row and the next use the same page with C_ADD true and C_UPDATE false, so the
        // update right gives 2 and the add right gives 1. Reading the wrong flag would fail one of
        // them.
        QTest::newRow("update flag read for update") << 3 << QVariantList{sayfa("MusteriListePage", true, false)} << "MusteriGuncelle" << 2LL;
        QTest::newRow("add flag read for add") << 3 << QVariantList{sayfa("MusteriListePage", true, false)} << "MusteriEkle" << 1LL;
        QTest::newRow("reports by either page") << 3 << QVariantList{sayfa("AnaRaporlarPage")} << "MusteriRaporlar" << 1LL;
        QTest::newRow("inaccessible page counts as none") << 1 << QVariantList{sayfa("StokListePage", true, true, false)} << "MalzemeEkle" << 2LL;
    }

    void ekleGuncelleYetkileri()
    {
        QFETCH(int, authId);
        QFETCH(QVariantList, sayfalar);
        QFETCH(QString, yetki);
        QFETCH(qlonglong, beklenen);
        TestOrtami ortam(false);
        kullaniciAyarla(authId);
        Yetki::sayfalar() = sayfalar;
        // Reads the user and the page list and fills the static rights table, so both must be set
        // before this call.
        Yetki().sayfaEkleGuncelleYetkileriniAyarla();
        // An unknown right name would read as 0, which is neither 1 nor 2, so a misspelt row
        // fails.
        QCOMPARE(Yetki::ekleGuncelleYetkiAyarlari().value(yetki).toLongLong(), beklenen);
        QCOMPARE(Yetki::ekleGuncelleYetkiAyarlari().size(), 10);
    }

    // The rights table is shared by all Yetki objects. The second login must replace the first
    // user's 2 with 1 and not keep the old denial.
    void ikinciGirisSadeceIkinciKullanici()
    {
        TestOrtami ortam(false);
        Yetki::sayfalar() = {sayfa("FaturalarPage", false)};
        kullaniciAyarla(3);
        Yetki().sayfaEkleGuncelleYetkileriniAyarla();
        QCOMPARE(Yetki::ekleGuncelleYetkiAyarlari().value("Fatura").toLongLong(), 2);
        kullaniciAyarla(1);
        Yetki().sayfaEkleGuncelleYetkileriniAyarla();
        QCOMPARE(Yetki::ekleGuncelleYetkiAyarlari().value("Fatura").toLongLong(), 1);
    }

    void belgeYetkiAyarlari_data()
    {
        QTest::addColumn<int>("authId");
        QTest::addColumn<int>("tur");
        QTest::addColumn<QByteArray>("beklenen");
        QTest::newRow("admin") << 1 << 2
            << QByteArray(R"({"BIRIM_FIYAT_DEGISTIR":true,"ISKONTO1_DEGISTIR":true,"ISKONTO2_DEGISTIR":true,"ISKONTO3_DEGISTIR":true,"MAX_ISKONTO_ORAN":100.0,"MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN":1,"MAX_ISKONTO_SATIR":100.0})");
        // Kind 5 reads neither the invoice nor the order rights, so it gets the base values
        // although the store holds both groups.
        QTest::newRow("user, kind 5 base values") << 3 << 5
            << QByteArray(R"({"BIRIM_FIYAT_DEGISTIR":false,"ISKONTO1_DEGISTIR":false,"ISKONTO2_DEGISTIR":false,"ISKONTO3_DEGISTIR":false,"MAX_ISKONTO_ORAN":0.0,"MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN":1,"MAX_ISKONTO_SATIR":0.0})");
        // Traced from the stored difference: FATURA_FIYAT_DEGISTIR 1 opens the unit price,
        // FATURA_INDIRIM2 1 opens the second discount, and the limits 15.5 and 5.0 and the action
        // 2 are copied through.
        QTest::newRow("user, invoice") << 3 << 2
            << QByteArray(R"({"BIRIM_FIYAT_DEGISTIR":true,"ISKONTO1_DEGISTIR":false,"ISKONTO2_DEGISTIR":true,"ISKONTO3_DEGISTIR":false,"MAX_ISKONTO_ORAN":15.5,"MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN":2,"MAX_ISKONTO_SATIR":5.0})");
        QTest::newRow("user, quotation reads orders") << 3 << 4
            << QByteArray(R"({"BIRIM_FIYAT_DEGISTIR":false,"ISKONTO1_DEGISTIR":true,"ISKONTO2_DEGISTIR":false,"ISKONTO3_DEGISTIR":false,"MAX_ISKONTO_ORAN":0.0,"MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN":3,"MAX_ISKONTO_SATIR":0.0})");
        QTest::newRow("user, transfer pending lines read orders") << 3 << -99
            << QByteArray(R"({"BIRIM_FIYAT_DEGISTIR":false,"ISKONTO1_DEGISTIR":true,"ISKONTO2_DEGISTIR":false,"ISKONTO3_DEGISTIR":false,"MAX_ISKONTO_ORAN":0.0,"MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN":3,"MAX_ISKONTO_SATIR":0.0})");
    }

    void belgeYetkiAyarlari()
    {
        QFETCH(int, authId);
        QFETCH(int, tur);
        QFETCH(QByteArray, beklenen);
        TestOrtami ortam(false);
        // All rows share this difference. Invoice and order values differ on purpose, action 2
        // against 3 and discount 2 against 1, so reading the wrong group shows up in the result.
        kullaniciAyarla(authId, KavJson::parse(R"({"YETKI_ROOT":{"BELGE_YETKI":{
            "FATURA_FIYAT_DEGISTIR":1,"FATURA_INDIRIM2":1,"FATURA_MAX_ISKONTO_ORAN":15.5,"FATURA_MAX_ISKONTO_ORAN_SATIR":5.0,
            "FATURA_MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN":2,"SIPARIS_INDIRIM1":1,"SIPARIS_MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN":3}}})").toMap());
        QCOMPARE(KavJson::yaz(Yetki().belgeYetkiAyarlari(tur)), beklenen);
    }

    // Positive codes are collections and negative ones are payments. For "[-4,4,-1,1]" the results
    // are 1, 4 and -1, -4, so the order comes from Yetki's own list and not from the saved codes.
    void tahsilatOdemeYetkileri_data()
    {
        QTest::addColumn<QByteArray>("kodlar");
        QTest::addColumn<bool>("tahsilat");
        QTest::addColumn<bool>("odeme");
        QTest::addColumn<QList<int>>("tahsilatListe");
        QTest::addColumn<QList<int>>("odemeListe");
        QTest::newRow("default four collections") << QByteArray() << true << false << QList<int>{1, 2, 3, 4} << QList<int>{};
        QTest::newRow("mixed keeps list order") << QByteArray("[-4,4,-1,1]") << true << true << QList<int>{1, 4} << QList<int>{-1, -4};
        QTest::newRow("payments only") << QByteArray("[-1]") << false << true << QList<int>{} << QList<int>{-1};
        QTest::newRow("none") << QByteArray("[]") << false << false << QList<int>{} << QList<int>{};
    }

    void tahsilatOdemeYetkileri()
    {
        QFETCH(QByteArray, kodlar);
        QFETCH(bool, tahsilat);
        QFETCH(bool, odeme);
        QFETCH(QList<int>, tahsilatListe);
        QFETCH(QList<int>, odemeListe);
        TestOrtami ortam(false);
        QVariantMap fark;
        // An empty kodlar leaves the key out, so the default codes stand, while "[]" saves a list
        // with no codes and removes every right. The user is AUTH_ID 1, so this list binds the
        // admin too.
        if (!kodlar.isEmpty())
            fark = QVariantMap{{"YETKI_ROOT", QVariantMap{{"BELGE_YETKI", QVariantMap{{"TAHSILAT_ODEME_YETKILERI", KavJson::parse(kodlar)}}}}}};
        kullaniciAyarla(1, fark);
        const QVariantMap m = Yetki().tahsilatOdemeYetkiGetir();
        QCOMPARE(m.value("tahsilat").toBool(), tahsilat);
        QCOMPARE(m.value("odeme").toBool(), odeme);
        // Reduces each entry to its ID and keeps the order, since the comparison goes by position.
        auto idler = [](const QVariant &l) {
            QList<int> r;
            for (const QVariant &e : l.toList())
                r << e.toMap().value("ID").toInt();
            return r;
        };
        QCOMPARE(idler(m.value("tahsilatListe")), tahsilatListe);
        QCOMPARE(idler(m.value("odemeListe")), odemeListe);
    }

    // Rights are read from the store at each use, never cached.
    void belgeHerKullanimdaOkunur()
    {
        TestOrtami ortam(false);
        kullaniciAyarla(3);
        // The same object is used before and after the store changes; a fresh one would not reveal
        // a value kept from the first read.
        Yetki y;
        QCOMPARE(y.belgeYetkiAyarlari(1).value("ISKONTO1_DEGISTIR").toBool(), false);
        kullaniciAyarla(3, KavJson::parse(R"({"YETKI_ROOT":{"BELGE_YETKI":{"SIPARIS_INDIRIM1":1}}})").toMap());
        QCOMPARE(y.belgeYetkiAyarlari(1).value("ISKONTO1_DEGISTIR").toBool(), true);
    }
};

// The .moc include after this line is needed because a Q_OBJECT class is defined in a .cpp file;
// its meta-object code must be compiled here.
KAV_TEST(YetkiTest)
#include "tst_YetkiTest.moc"
