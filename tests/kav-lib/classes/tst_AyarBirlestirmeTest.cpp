/*
 * Pins down how stored settings are merged over defaults by Ortak::propertyAta, and what those
 * defaults are. The default document decides which keys exist and which kind of value each may
 * take; the stored one can only replace values inside that frame. The merge tests work on local
 * maps, so they leave the shared settings alone. The installation file is loaded once beforehand,
 * since the system defaults copy values from it.
 */
#include "KavJson.h"
#include "KavTestRegistry.h"
#include "KurulumAyarlari.h"
#include "Ortak.h"
#include "Static.h"
#include "StaticVarsayilanlar.h"

#include <QTest>
#include "TestYollari.h"

namespace {
// Text that is not a JSON object ends as an empty map, because toMap() gives one for any other
// kind of value.
QVariantMap json(const char *metin) { return KavJson::parse(QByteArray(metin)).toMap(); }

// Follows a dotted path through nested maps. "TERAZI_AYAR.BARKOD_UZUNLUK" first yields the group's
// map and then 13. A missing step gives an invalid value instead of an error, and the steps after
// it stay invalid, because toMap() of such a value is empty.
QVariant yol(const QVariantMap &m, const QString &noktali)
{
    QVariant v = m;
    for (const QString &k : noktali.split(QLatin1Char('.')))
        v = v.toMap().value(k);
    return v;
}
} // namespace

class AyarBirlestirmeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json")))); }

    // The merge rule on a small default document.
    void propertyAta_data()
    {
        QTest::addColumn<QByteArray>("hedef");
        QTest::addColumn<QByteArray>("kaynak");
        QTest::addColumn<QByteArray>("beklenen");

        // Holds one value of each kind: bool, text, integer, real, list, nested map and null. Each
        // row then names just the keys it is about.
        const QByteArray v = R"({"b":true,"t":"x","i":2,"r":20.0,"l":[1,2],"m":{"a":1,"n":{"z":"q"}},"nul":null})";
        QTest::newRow("same kinds replace") << v << QByteArray(R"({"b":false,"t":"y","i":3,"r":1.5,"l":["a"]})")
            << QByteArray(R"({"b":false,"t":"y","i":3,"r":1.5,"l":["a"],"m":{"a":1,"n":{"z":"q"}},"nul":null})");
        // Integer and real count as one kind, and the stored value keeps its own form: 2 becomes
        // 3.0 and 20.0 becomes 40.
        QTest::newRow("integer over real and real over integer") << v << QByteArray(R"({"r":40,"i":3.0})")
            << QByteArray(R"({"b":true,"t":"x","i":3.0,"r":40,"l":[1,2],"m":{"a":1,"n":{"z":"q"}},"nul":null})");
        // Nothing is converted: the text "30" does not become 30, 1 does not become true, and a
        // map and a list do not replace each other.
        QTest::newRow("other kind keeps default") << v << QByteArray(R"({"i":"30","b":1,"t":5,"l":{"a":1},"m":[1]})") << v;
        QTest::newRow("null never replaces") << v << QByteArray(R"({"i":null,"m":null})") << v;
        // A default of null has no kind to match, so a key declared that way can never be changed
        // by a stored document.
        QTest::newRow("null default never replaced") << v << QByteArray(R"({"nul":5})") << v;
        // Unknown keys are dropped inside nested maps too, as "yok" under "m" shows.
        QTest::newRow("unknown key dropped") << v << QByteArray(R"({"yeni":1,"m":{"yok":2}})") << v;
        // Only "z" changes; "a", which sits beside "n", survives although the stored "m" does not
        // mention it.
        QTest::newRow("maps merge key by key, deep") << v << QByteArray(R"({"m":{"n":{"z":"w"}}})")
            << QByteArray(R"({"b":true,"t":"x","i":2,"r":20.0,"l":[1,2],"m":{"a":1,"n":{"z":"w"}},"nul":null})");
        QTest::newRow("list replaced whole, also by an empty one") << v << QByteArray(R"({"l":[]})")
            << QByteArray(R"({"b":true,"t":"x","i":2,"r":20.0,"l":[],"m":{"a":1,"n":{"z":"q"}},"nul":null})");
    }

    void propertyAta()
    {
        QFETCH(QByteArray, hedef);
        QFETCH(QByteArray, kaynak);
        QFETCH(QByteArray, beklenen);
        QVariantMap h = KavJson::parse(hedef).toMap();
        Ortak::propertyAta(h, KavJson::parse(kaynak).toMap());
        // Both sides are compared as written text, since QVariant would treat 3 and 3.0 as equal.
        // The expected text is parsed and written again so that its key order and number format
        // cannot cause a difference.
        QCOMPARE(KavJson::yaz(h), KavJson::yaz(KavJson::parse(beklenen)));
    }

    void cihazAyarlariVarsayilanlari()
    {
        const QVariantMap m = StaticVarsayilanlar::cihazAyarlari();
        // A new device setting changes this count and the one in cihazAyarlariYukleme().
        QCOMPARE(m.size(), 46);
        QCOMPARE(StaticVarsayilanlar::cihazAyarlariSirasi().first(), QStringLiteral("PDF_SAYFA_YONU"));
        QCOMPARE(StaticVarsayilanlar::cihazAyarlariSirasi().last(), QStringLiteral("OKUTMA_MIKTARI_GOSTER"));
        // The kind of a default matters as much as its value, because it decides which stored
        // values the merge accepts.
        QCOMPARE(m.value("SYNC_TIMER").typeId(), QMetaType::Double);
        QCOMPARE(m.value("SYNC_TIMER").toDouble(), 20.0);
        QVERIFY(KavJson::tamsayiMi(m.value("LIST_AMOUNT")));
        QCOMPARE(m.value("LIST_AMOUNT").toLongLong(), 100);
        QCOMPARE(m.value("PRINT_DESIGN_FT").toLongLong(), -1);
        QCOMPARE(m.value("ORVIA_BARKOD_AYRAC").toLongLong(), 13);
        QCOMPARE(m.value("YAZICI_SERVIS_ADRESI").toString(), QStringLiteral("127.0.0.1"));
        QCOMPARE(m.value("CULTURE_TYPE").toString(), QStringLiteral("tr"));
        QCOMPARE(m.value("OTO_SYNC").typeId(), QMetaType::Bool);
        // Empty texts are texts, so a stored text can replace them.
        QCOMPARE(m.value("FIRMA_NO").typeId(), QMetaType::QString);
        // This reads the shared map and not a new copy, so it holds only while LIST_AMOUNT there
        // still has its default.
        QCOMPARE(Static::ayarlarJson().value("LIST_AMOUNT").toLongLong(), 100);
    }

    void cihazAyarlariYukleme_data()
    {
        QTest::addColumn<QByteArray>("kayitli");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QVariant>("beklenen");
        QTest::newRow("text for a real is ignored") << QByteArray(R"({"SYNC_TIMER":"30"})") << "SYNC_TIMER" << QVariant(20.0);
        QTest::newRow("integer for a real replaces") << QByteArray(R"({"SYNC_TIMER":40})") << "SYNC_TIMER" << QVariant(qlonglong(40));
        QTest::newRow("null keeps the default") << QByteArray(R"({"OTO_SYNC":null})") << "OTO_SYNC" << QVariant(true);
        // The stored text touches a different key from the one looked up, so the 100 must come
        // from the defaults.
        QTest::newRow("missing key keeps the default") << QByteArray(R"({"OTO_SYNC":false})") << "LIST_AMOUNT" << QVariant(qlonglong(100));
        QTest::newRow("text replaces text") << QByteArray(R"({"FIRMA_NO":"001"})") << "FIRMA_NO" << QVariant(QStringLiteral("001"));
    }

    void cihazAyarlariYukleme()
    {
        QFETCH(QByteArray, kayitli);
        QFETCH(QString, anahtar);
        QFETCH(QVariant, beklenen);
        QVariantMap m = StaticVarsayilanlar::cihazAyarlari();
        Ortak::propertyAta(m, KavJson::parse(kayitli).toMap());
        QCOMPARE(m.value(anahtar), beklenen);
        // Merging neither adds nor removes keys, whatever the stored text holds.
        QCOMPARE(m.size(), 46);
    }

    // Two loads go into the same map. LIST_AMOUNT goes from 100 to 50 and stays there because the
    // second text does not name it, while OTO_SYNC goes from true to false and back to true.
    void ikinciYuklemeIlkininUzerine()
    {
        QVariantMap m = StaticVarsayilanlar::cihazAyarlari();
        Ortak::propertyAta(m, json(R"({"LIST_AMOUNT":50,"OTO_SYNC":false,"ESKI_ANAHTAR":1})"));
        Ortak::propertyAta(m, json(R"({"OTO_SYNC":true})"));
        QCOMPARE(m.value("LIST_AMOUNT").toLongLong(), 50); // the first load's value, not the default
        QCOMPARE(m.value("OTO_SYNC").toBool(), true);
        QVERIFY(!m.contains("ESKI_ANAHTAR"));
    }

    void sistemAyarlariVarsayilanlari()
    {
        const QVariantMap m = StaticVarsayilanlar::sistemAyarlari();
        QCOMPARE(m.size(), 101);
        // The order list must be as long as the map, so a key added to one has to be added to the
        // other.
        QCOMPARE(StaticVarsayilanlar::sistemAyarlariSirasi().size(), 101);
        QCOMPARE(StaticVarsayilanlar::sistemAyarlariSirasi().first(), QStringLiteral("BELGE_KAYDETMEDEN_YAZDIRMA"));
        QCOMPARE(StaticVarsayilanlar::sistemAyarlariSirasi().last(), QStringLiteral("CHANGED_DEFAULT_SETTINGS"));
        QCOMPARE(yol(m, "EXTRE_GOSTERILECEK_SUTUNLAR").toList().size(), 7);
        QCOMPARE(yol(m, "TAHSILAT_ODEME_GONDERIM_SEKLI").toMap().size(), 6);
        QCOMPARE(yol(m, "TERAZI_AYAR.BARKOD_UZUNLUK").toLongLong(), 13);
        const QVariantList barkod = yol(m, "TERAZI_AYAR.BARKOD_ISLEMLERI").toList();
        QCOMPARE(barkod.size(), 3);
        // The prefix is text while BOLUM is an integer; the merge would refuse a stored value of
        // the other kind.
        QCOMPARE(barkod.at(2).toMap().value("DEGER").toString(), QStringLiteral("29"));
        QCOMPARE(barkod.at(2).toMap().value("BOLUM").toLongLong(), 1);
        QCOMPARE(yol(m, "YAZARKASA_MESAJI").toString(), QStringLiteral("Teşekkürler"));
        QCOMPARE(yol(m, "ROTA_SIRALAMA_TURU").toString(), QStringLiteral("CODE"));
        QCOMPARE(yol(m, "REST_SERVIS_AYARLARI.KAMPANYA_UYGULAMA_TURU").toLongLong(), 2);
        QCOMPARE(yol(m, "CRM_GUN_SONU_MAIL_GUNLERI").toList().size(), 5);
        QCOMPARE(yol(m, "KONUM_AYARLARI.KONUM_TAKIBI_ZAMAN_ARALIGI").toLongLong(), 5);
        QCOMPARE(yol(m, "URETIM_AYAR").toMap().size(), 4);
        QCOMPARE(yol(m, "ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR").toMap().size(), 7);
        QCOMPARE(yol(m, "HARITA_AYARLARI").toMap().size(), 7);
        // The leading spaces and line breaks belong to the template, so the comparison is exact.
        QCOMPARE(yol(m, "FIRMA_BILGILERI.BORC_BAKIYE_BILDIRIM_SABLONU").toString(),
                 QStringLiteral("      Sayın #CariAdi#;\n      #Tutar# tutarında borcunuz bulunmaktadır.\n      "));
        QVERIFY(yol(m, "FIRMA_BILGILERI.CARI_HAREKET_BILDIRIM_SABLONU").toString().contains(QStringLiteral("#IslemTipi# -  #Tutar#")));
    }

    void sistemAyarlariKurulumdanGelir()
    {
        const QVariantMap m = StaticVarsayilanlar::sistemAyarlari();
        // The ERP REST account comes from the installation, not from the code.
        QVERIFY(!KurulumAyarlari::deger("REST_LOGO_SIFRE").isEmpty());
        QCOMPARE(yol(m, "REST_SERVIS_AYARLARI.LOGO_SIFRE").toString(), KurulumAyarlari::deger("REST_LOGO_SIFRE"));
        QCOMPARE(yol(m, "SMTP_ADRES").toString(), KurulumAyarlari::deger("SMTP_ADRES"));
        // It has to be a text even when the installation gives no address, or a stored address
        // could not replace it.
        QCOMPARE(yol(m, "EDEVLET_AYARLARI.SERVIS_ADRESI").typeId(), QMetaType::QString);
    }

    // The expected column is the JSON text of the value found at the path after merging, which
    // keeps 3 and 3.0 apart.
    void sistemAyarlariBirlestirme_data()
    {
        QTest::addColumn<QByteArray>("kayitli");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QByteArray>("beklenen");
        QTest::newRow("no orvia group keeps it") << QByteArray(R"({"LOGO_MODEL":2})")
            << "ORVIA_AYARLARI.KIRA_GONDERIM_SEKLI" << QByteArray("1");
        QTest::newRow("one nested orvia key") << QByteArray(R"({"ORVIA_AYARLARI":{"KIRA_GONDERIM_SEKLI":2}})")
            << "ORVIA_AYARLARI.KIRA_GONDERIM_SEKLI" << QByteArray("2");
        // The expected 2 is the sibling's own default, not the 2 in the stored text, which belongs
        // to KIRA_GONDERIM_SEKLI.
        QTest::newRow("sibling of a nested key stays") << QByteArray(R"({"ORVIA_AYARLARI":{"KIRA_GONDERIM_SEKLI":2}})")
            << "ORVIA_AYARLARI.MU_EMANET_TUP_EKLEME_DURUMU_DEGISIM" << QByteArray("2");
        QTest::newRow("statement columns replaced whole") << QByteArray(R"({"EXTRE_GOSTERILECEK_SUTUNLAR":[1,2]})")
            << "EXTRE_GOSTERILECEK_SUTUNLAR" << QByteArray("[1,2]");
        // The default is the integer 2, yet the real 3.0 is taken and stays a real.
        QTest::newRow("decimals 3.0 replaces") << QByteArray(R"({"ONDALIK_HANE_SAYISI":3.0})")
            << "ONDALIK_HANE_SAYISI" << QByteArray("3.0");
        QTest::newRow("decimals text ignored") << QByteArray(R"({"ONDALIK_HANE_SAYISI":"3"})")
            << "ONDALIK_HANE_SAYISI" << QByteArray("2");
        QTest::newRow("empty scale prefixes") << QByteArray(R"({"TERAZI_AYAR":{"BARKOD_ISLEMLERI":[]}})")
            << "TERAZI_AYAR.BARKOD_ISLEMLERI" << QByteArray("[]");
        // Same stored text as the row before, seen from the neighbouring key: emptying the list
        // must not reset or remove the length.
        QTest::newRow("scale length kept beside") << QByteArray(R"({"TERAZI_AYAR":{"BARKOD_ISLEMLERI":[]}})")
            << "TERAZI_AYAR.BARKOD_UZUNLUK" << QByteArray("13");
        QTest::newRow("other warehouse admission alone")
            << QByteArray(R"({"ORVIA_AYARLARI":{"MU_FARKLI_DEPO_EKLEME_DURUMU":3}})")
            << "ORVIA_AYARLARI.MU_FARKLI_DEPO_EKLEME_DURUMU" << QByteArray("3");
        QTest::newRow("transfer at customer admitted")
            << QByteArray(R"({"ORVIA_AYARLARI":{"DT_MUSTERIDEKI_TUP_EKLEME_DURUMU":2}})")
            << "ORVIA_AYARLARI.DT_MUSTERIDEKI_TUP_EKLEME_DURUMU" << QByteArray("2");
        // The single stored entry takes the place of the 20 default ones. Its keys are expected in
        // alphabetical order, since the map sorts them when it is written.
        QTest::newRow("tracking reasons replaced whole")
            << QByteArray(R"({"ORVIA_AYARLARI":{"TTS_LISTESI":[{"ID":1,"ADI":"x","AKTIF":false}]}})")
            << "ORVIA_AYARLARI.TTS_LISTESI" << QByteArray(R"([{"ADI":"x","AKTIF":false,"ID":1}])");
        // A dropped key leaves yol() with an invalid value, which is written as null.
        QTest::newRow("new service key not kept") << QByteArray(R"({"YENI_SERVIS_ANAHTARI":true})")
            << "YENI_SERVIS_ANAHTARI" << QByteArray("null");
    }

    void sistemAyarlariBirlestirme()
    {
        QFETCH(QByteArray, kayitli);
        QFETCH(QString, yol);
        QFETCH(QByteArray, beklenen);
        QVariantMap m = StaticVarsayilanlar::sistemAyarlari();
        Ortak::propertyAta(m, KavJson::parse(kayitli).toMap());
        // The fetched column named yol hides the helper function, so the call needs the leading
        // colons.
        QCOMPARE(KavJson::yaz(::yol(m, yol)), beklenen);
        QCOMPARE(m.size(), 101);
    }

    void orviaVarsayilanlari()
    {
        // This is the group on its own, so the paths below start inside it and not with
        // ORVIA_AYARLARI.
        const QVariantMap o = StaticVarsayilanlar::orviaAyarlari();
        QCOMPARE(o.size(), 32);
        const QVariantList tts = o.value("TTS_LISTESI").toList();
        // Twenty entries run from ID 100 to 200, so the IDs have gaps and cannot be worked out
        // from the position in the list.
        QCOMPARE(tts.size(), 20);
        QCOMPARE(tts.first().toMap().value("ID").toLongLong(), 100);
        QCOMPARE(tts.last().toMap().value("ID").toLongLong(), 200);
        QCOMPARE(tts.last().toMap().value("AKTIF").toBool(), true);
        QCOMPARE(yol(o, "ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR.BOS_ARAMA_YAPAMASIN").toBool(), true);
        QCOMPARE(yol(o, "GORUNTULEME_PARAMETRELERI").toMap().size(), 4);
        QCOMPARE(o.value("FIYATSIZ_GAZLAR_VARKEN_ISLEMI_TAMAMLAMA_DURUMU").toLongLong(), 0);
    }
};

KAV_TEST(AyarBirlestirmeTest)
#include "tst_AyarBirlestirmeTest.moc"
