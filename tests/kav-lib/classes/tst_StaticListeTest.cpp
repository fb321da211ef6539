/*
 * Pins the fixed choice lists: how many there are, the order of their IDs, their special fields
 * and their texts in each language, plus the colour, icon, width and enum helpers.
 * StaticVarsayilanlar builds its lists from the language map that dilVerisi() holds at the time of
 * the call, while Static keeps lists that a successful dilDosyasiYukle renews. That map is shared
 * by the whole process, so tests that change it first take a DilKoruyucu. Texts are therefore
 * compared only after the map has been set, reset or loaded in the same test.
 */
#include "KavEnumlar.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "StaticVarsayilanlar.h"

#include <QRegularExpression>
#include <QTest>

namespace {
// An entry without an ID adds an invalid QVariant rather than being skipped, so positions still
// match the list.
QVariantList idler(const QVariantList &liste)
{
    QVariantList l;
    for (const QVariant &e : liste)
        l << e.toMap().value("ID");
    return l;
}

// Order counts when the results are compared: sayilar({1, 0}) differs from sayilar({0, 1}).
QVariantList sayilar(std::initializer_list<int> l)
{
    QVariantList v;
    for (int i : l)
        v << qlonglong(i);
    return v;
}

// Restores the language map a test changed.
struct DilKoruyucu {
    // Copied when the guard is declared, so declare it before touching the map. The optional keeps
    // "no map loaded" apart from an empty map. The destructor also runs when a failed QVERIFY or
    // QCOMPARE returns early; it puts back the map only, not the lists Static keeps.
    std::optional<QVariantMap> eski = dilVerisi();
    ~DilKoruyucu() { dilVerisi() = eski; }
};

// The lists of staticListe and the three member lists with texts, built from the map of the moment.
QMap<QString, QVariantList> tumListeler()
{
    // Adding the member lists under their own names lets the translation test fetch them by key
    // like the others.
    QMap<QString, QVariantList> m = StaticVarsayilanlar::staticListe();
    m.insert(QStringLiteral("tahsilatOdemeListesi"), StaticVarsayilanlar::tahsilatOdemeListesi());
    m.insert(QStringLiteral("digerMalzemeFisleriTrCodeListesi"), StaticVarsayilanlar::digerMalzemeFisleriTrCodeListesi());
    m.insert(QStringLiteral("konumModulListesi"), StaticVarsayilanlar::konumModulListesi());
    return m;
}

// The fields that may change with the language. Any other field must be identical in all of them,
// so a new translated field has to be added here.
const QStringList metinAlanlari { QStringLiteral("NAME"), QStringLiteral("ADI"), QStringLiteral("DURUM"),
    QStringLiteral("KISALTMA") };
} // namespace

class StaticListeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Both the freshly built lists and those Static keeps are counted, so adding a list means
    // raising both numbers.
    void listeSayisi()
    {
        QCOMPARE(StaticVarsayilanlar::staticListe().size(), 63);
        QCOMPARE(Static::staticListe().size(), 63);
    }

    // The IDs stand in list order, which is often not numeric: GONDERILME_TURLERI has 1 before 0.
    // Gaps are deliberate parts of the expectation too, such as the absent 9 in
    // BELGE_ISLEMI_PARAMETRE_TURLERI.
    void sira_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QVariantList>("beklenen");
        QTest::newRow("KDV_TURLERI") << "KDV_TURLERI" << sayilar({1, 0});
        QTest::newRow("GONDERILME_TURLERI") << "GONDERILME_TURLERI" << sayilar({-1, 1, 0, 2, 3});
        QTest::newRow("MUSTERI_STATU_TURLERI") << "MUSTERI_STATU_TURLERI" << sayilar({2, 0, 1});
        QTest::newRow("PERAKENDE_VARSAYILAN_ISLEM_TURLERI") << "PERAKENDE_VARSAYILAN_ISLEM_TURLERI" << sayilar({1, 2, 6, 3, 4});
        QTest::newRow("CARI_FIS_MODUL_LIST") << "CARI_FIS_MODUL_LIST" << sayilar({-1, 4, 5, 6, 10, -99});
        QTest::newRow("CARI_FIS_TRCODE_LIST") << "CARI_FIS_TRCODE_LIST" << sayilar({-1, 70, 38, 37, 31});
        QTest::newRow("URETIM_DETAY_TURLERI") << "URETIM_DETAY_TURLERI" << sayilar({0, 2, 3, 4});
        QTest::newRow("BELGE_ISLEMI_PARAMETRE_TURLERI") << "BELGE_ISLEMI_PARAMETRE_TURLERI"
            << sayilar({2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
        QTest::newRow("ORVIA_EKLENEMEYEN_TUP_BILGILERI") << "ORVIA_EKLENEMEYEN_TUP_BILGILERI"
            << sayilar({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 200});
        QTest::newRow("DOVIZ_GOSTERIM_TURLERI") << "DOVIZ_GOSTERIM_TURLERI" << sayilar({0, 2, 4});
        QTest::newRow("LOCAL_NUMARALANDIRMA_TURLERI") << "LOCAL_NUMARALANDIRMA_TURLERI"
            << sayilar({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
        QTest::newRow("CEK_SENET_DURUM_TURLERI") << "CEK_SENET_DURUM_TURLERI"
            << sayilar({-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    }

    void sira()
    {
        QFETCH(QString, liste);
        QFETCH(QVariantList, beklenen);
        // A list name that does not exist yields an empty list, which fails against these
        // non-empty expectations.
        QCOMPARE(idler(StaticVarsayilanlar::staticListe().value(liste)), beklenen);
    }

    void metinKimlikler()
    {
        const auto m = StaticVarsayilanlar::staticListe();
        const QVariantList modul = m.value("BELGE_MODUL_TURLERI");
        // The type is checked separately because a numeric -1 would also turn into the text "-1"
        // on the next line.
        QCOMPARE(modul.first().toMap().value("ID").typeId(), QMetaType::QString);
        QCOMPARE(modul.first().toMap().value("ID").toString(), QStringLiteral("-1"));
        QCOMPARE(m.value("ROTA_SIRALAMA_TURU").size(), 8);
        QCOMPARE(m.value("ROTA_SIRALAMA_TURU").at(1).toMap().value("ID").toString(), QStringLiteral("DEFINITION_"));
        QCOMPARE(m.value("DINAMIK_QUERY_TURLERI").last().toMap().value("ID").toString(), QStringLiteral("INSERT"));
    }

    // The IDs of this list are also what ceviriDosyalari passes to dilDosyasiYukle, so each needs
    // a language file.
    void kulturListesi()
    {
        const QVariantList k = StaticVarsayilanlar::staticListe().value("CULTURE_LIST");
        QCOMPARE(k.size(), 9);
        QCOMPARE(k.first().toMap().value("ID").toString(), QStringLiteral("tr"));
        const QVariantMap zh = k.at(7).toMap();
        QCOMPARE(zh.value("ID").toString(), QStringLiteral("zh"));
        // The language's own name, not "a Chinese person".
        QCOMPARE(zh.value("NAME").toString(), QStringLiteral("中文"));
    }

    // Covers fields that the order test does not see, picked by position; inserting an entry ahead
    // of a checked one shifts these indexes.
    void ozelAlanlar()
    {
        const auto m = StaticVarsayilanlar::staticListe();
        const QVariantMap esitlik0 = m.value("ESITLIK_TURLERI").first().toMap();
        QCOMPARE(esitlik0.value("OPERATOR").toString(), QStringLiteral(">"));
        QCOMPARE(m.value("ESITLIK_TURLERI").at(4).toMap().value("OPERATOR").toString(), QStringLiteral("<="));
        QCOMPARE(m.value("ZIYARET_DURUM_TURLERI").at(1).toMap().value("COLOR").value<QColor>(), QColor(0xD3, 0x2F, 0x2F));
        QCOMPARE(m.value("CARI_FIS_TRCODE_LIST").at(1).toMap().value("MODUL_NR").toLongLong(), 5);
        QCOMPARE(m.value("STOK_FIS_TURLERI").size(), 5);
        // These entries are told apart by TRCODE, so idler would give only invalid values for the
        // first of them.
        QVERIFY(!m.value("STOK_FIS_TURLERI").first().toMap().contains("ID"));
        QCOMPARE(m.value("STOK_FIS_TURLERI").last().toMap().value("TRCODE").toLongLong(), 51);
        QCOMPARE(m.value("LOCAL_NUMARALANDIRMA_TURLERI").at(14).toMap().value("TRCODE").toLongLong(), 70);
        const QVariantList arama = m.value("ORVIA_STOK_ARAMA_KRITERLERI");
        // This list holds a single entry whose five fields are search options, not a row of
        // choices.
        QCOMPARE(arama.size(), 1);
        QCOMPARE(arama.first().toMap().size(), 5);
        QCOMPARE(arama.first().toMap().value("TUP_STOK_ADI").toBool(), true);
        QCOMPARE(m.value("ORVIA_EKLENEMEYEN_TUP_BILGILERI").last().toMap().value("DURUM").toString(),
                 QStringLiteral("Test sonucu negatif tüp"));
    }

    void uyeListeler()
    {
        QCOMPARE(idler(Static::tahsilatOdemeListesi()), sayilar({1, -1, 2, 3, 4, -4}));
        // Index 3 is the entry with ID 3, as the order 1, -1, 2, 3 above shows.
        QCOMPARE(Static::tahsilatOdemeListesi().at(3).toMap().value("RENK").value<QColor>(), QColor(0x9C, 0x27, 0xB0));
        QCOMPARE(idler(Static::digerMalzemeFisleriTrCodeListesi()), sayilar({11, 12, 13, 14, 25, 50, 51}));
        QCOMPARE(idler(Static::konumModulListesi()), sayilar({4, 1, 2, 3, 5, 6}));
        // Each key looked at here holds a list of maps, and the numbers are read from its first
        // map.
        const QVariantMap asama = Static::varsayilanSonrakiAsamaJson();
        QCOMPARE(asama.size(), 4);
        const QVariantMap dlm = asama.value("DLM").toList().first().toMap();
        QCOMPARE(dlm.value("id").toLongLong(), 12);
        QCOMPARE(dlm.value("doluluk_durumu").toLongLong(), 1);
        QCOMPARE(asama.value("BKM").toList().first().toMap().value("giris_cikis").toLongLong(), 3);
    }

    // Lists are built from the language map of the moment; joined names have nothing between.
    void dilMetinleri()
    {
        DilKoruyucu k;
        // Only two keys are given. Index 13 (ID 16) joins "Açıklama" and "2" into "Açıklama2",
        // while "tumu" is not in the map and so comes out as the key itself.
        dilVerisi() = QVariantMap{{"aciklama", QStringLiteral("Açıklama")}, {"puan", QStringLiteral("Puan")}};
        const auto m = StaticVarsayilanlar::staticListe();
        QCOMPARE(m.value("BELGE_ISLEMI_PARAMETRE_TURLERI").at(13).toMap().value("NAME").toString(), QStringLiteral("Açıklama2"));
        QCOMPARE(m.value("KAMPANYA_TURLERI").at(4).toMap().value("NAME").toString(), QStringLiteral("Puan(-)"));
        QCOMPARE(m.value("GONDERILME_TURLERI").first().toMap().value("NAME").toString(), QStringLiteral("tumu"));

        // With no map at all the key still stands in for the text, and the fixed suffix is joined
        // to it: "grup_listesi" and "(W)".
        dilVerisi().reset();
        QCOMPARE(StaticVarsayilanlar::staticListe().value("DINAMIK_QUERY_TURLERI").at(2).toMap().value("NAME").toString(),
                 QStringLiteral("grup_listesi(W)"));
    }

    // Only the "found" row gets a translation; in the others the key comes back unchanged. The
    // yuklu column separates having no map from having one that lacks the key.
    void getLangData_data()
    {
        QTest::addColumn<bool>("yuklu");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("no map yet") << false << "tumu" << "tumu";
        QTest::newRow("found") << true << "tumu" << "Tümü";
        QTest::newRow("missing key") << true << "yok_boyle" << "yok_boyle";
        QTest::newRow("null value") << true << "bos_deger" << "bos_deger";
        QTest::newRow("case sensitive") << true << "TUMU" << "TUMU";
        QTest::newRow("empty key") << true << "" << "";
    }

    void getLangData()
    {
        QFETCH(bool, yuklu);
        QFETCH(QString, anahtar);
        QFETCH(QString, beklenen);
        DilKoruyucu k;
        // "bos_deger" is present but holds an invalid QVariant, so the presence of a key is not
        // enough: the caller must get the key, not an empty text.
        if (yuklu)
            dilVerisi() = QVariantMap{{"tumu", QStringLiteral("Tümü")}, {"bos_deger", QVariant()}};
        else
            dilVerisi().reset();
        QCOMPARE(Static::getLangData(anahtar), beklenen);
    }

    // Every culture has a file; tr and en give a text for every key the lists use.
    void ceviriDosyalari_data()
    {
        QTest::addColumn<QString>("kultur");
        // Rows come from the list itself, so a culture added there is tested without a change
        // here.
        for (const QVariant &e : StaticVarsayilanlar::staticListe().value("CULTURE_LIST")) {
            const QString id = e.toMap().value("ID").toString();
            QTest::newRow(qPrintable(id)) << id;
        }
    }

    void ceviriDosyalari()
    {
        QFETCH(QString, kultur);
        DilKoruyucu k;
        // Cleared first so that the map found afterwards can only come from this load.
        dilVerisi().reset();
        QVERIFY(Static::dilDosyasiYukle(kultur));
        QVERIFY(dilVerisi().has_value());
        QVERIFY(dilVerisi()->contains("tumu"));
        // The other cultures need just a file that loads and contains "tumu"; gaps in their texts
        // are accepted.
        if (kultur != QLatin1String("tr") && kultur != QLatin1String("en"))
            return;
        // Matches a text that still looks like a raw key: "yok_boyle" matches, but "Tümü" and
        // "Puan(-)" do not.
        static const QRegularExpression cipliakAnahtar(QStringLiteral("^[a-z][a-z0-9_]*[a-z0-9]$"));
        const auto listeler = StaticVarsayilanlar::staticListe();
        for (auto it = listeler.constBegin(); it != listeler.constEnd(); ++it)
            for (const QVariant &e : it.value())
                for (const char *alan : {"NAME", "ADI", "KISALTMA"}) {
                    // A field the entry lacks becomes an empty text, which does not match and so
                    // passes.
                    const QString metin = e.toMap().value(alan).toString();
                    QVERIFY2(!cipliakAnahtar.match(metin).hasMatch(), qPrintable(it.key() + ": " + metin));
                }
        // These keys are looked up directly in the map, because the loop above sees only texts
        // that appear in a list.
        for (const char *gun : {"pazartesi", "sali", "carsamba", "persembe", "cuma", "cumartesi", "pazar", "iptal"})
            QVERIFY2(dilVerisi()->contains(gun), gun);
    }

    // Every text a list shows reads in English in the English interface, except the names that
    // read the same in every language; nothing else of an entry (ids, codes, colours) moves
    // with the language, and a fixed text reads in Turkish exactly as it is written.
    void ingilizceMetinler_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QStringList>("adlar");
        // Texts allowed to be the same in English and Turkish, by list. A list not named here gets
        // an empty set, so each of its texts must differ between the two languages.
        const QMap<QString, QStringList> adlar {
            { QStringLiteral("CULTURE_LIST"),
                { "Türkçe", "English", "Deutsch", "Français", "Español", "عربي", "Português", "中文", "Shqiptare" } },
            { QStringLiteral("YAZICI_TURLERI"), { "Bluetooth" } },
            { QStringLiteral("PRINTER_TURLERI"), { "Data CS" } },
            { QStringLiteral("BLUETOOTH_TURLERI"), { "Serial", "Low Energy" } },
            { QStringLiteral("YAZDIRMA_SAYFA_TURLERI"), { "Default", "A4", "A3", "Letter" } },
            { QStringLiteral("YAZDIRMA_ORIENTATION_TURLERI"), { "Default", "Landscape", "Portrait" } },
        };
        DilKoruyucu k;
        // The rows use only the list names, so no language has to be loaded for them.
        dilVerisi().reset();
        for (const QString &ad : tumListeler().keys())
            QTest::newRow(qPrintable(ad)) << ad << adlar.value(ad);
    }

    void ingilizceMetinler()
    {
        QFETCH(QString, liste);
        QFETCH(QStringList, adlar);
        DilKoruyucu k;
        dilVerisi().reset();
        // The same list is built three times: without a map, where keys show through, then in
        // English and in Turkish. Each build must directly follow its own load, as the next load
        // replaces the map.
        const QVariantList yalin = tumListeler().value(liste);
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        const QVariantList en = tumListeler().value(liste);
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        const QVariantList tr = tumListeler().value(liste);
        QVERIFY(!yalin.isEmpty());
        // Equal sizes are settled first because the loop uses one index for all three lists.
        QCOMPARE(en.size(), yalin.size());
        QCOMPARE(tr.size(), yalin.size());
        for (qsizetype i = 0; i < yalin.size(); ++i) {
            const QVariantMap y = yalin.at(i).toMap(), e = en.at(i).toMap(), t = tr.at(i).toMap();
            // Equal key sets ensure that a field lost or gained in one language is reported, not
            // read as an empty value.
            QCOMPARE(e.keys(), y.keys());
            QCOMPARE(t.keys(), y.keys());
            for (auto it = y.constBegin(); it != y.constEnd(); ++it) {
                // Names the failing spot, for example YAZICI_TURLERI[0].NAME.
                const QString yer = QStringLiteral("%1[%2].%3").arg(liste).arg(i).arg(it.key());
                if (!metinAlanlari.contains(it.key())) {
                    // IDs, codes and colours must equal the build without a map in both languages.
                    QVERIFY2(e.value(it.key()) == it.value() && t.value(it.key()) == it.value(), qPrintable(yer));
                    continue;
                }
                const QString yalinMetin = it.value().toString();
                const QString ingilizce = e.value(it.key()).toString(), turkce = t.value(it.key()).toString();
                // Language keys are lower case; a text that starts otherwise is written in Turkish.
                if (!yalinMetin.isEmpty() && !yalinMetin.front().isLower())
                    QVERIFY2(turkce == yalinMetin, qPrintable(yer + ": " + turkce));
                // Even a text that is empty without a map must have English wording.
                QVERIFY2(!ingilizce.isEmpty(), qPrintable(yer));
                // Equal texts usually mean a missing translation, so they pass only when listed:
                // "Bluetooth" may stay the same in YAZICI_TURLERI.
                if (ingilizce == turkce)
                    QVERIFY2(adlar.contains(ingilizce), qPrintable(yer + " in English: " + ingilizce));
            }
        }
    }

    // The member lists follow a language load as staticListe does.
    void uyeListelerDilleYenilenir()
    {
        DilKoruyucu k;
        // Two loads in a row show that the lists are renewed every time: lists kept from "en"
        // would differ from the "tr" build. "tr" must stay last, since the check after the loop
        // expects Turkish.
        for (const char *kultur : { "en", "tr" }) {
            QVERIFY(Static::dilDosyasiYukle(QString::fromLatin1(kultur)));
            QCOMPARE(Static::tahsilatOdemeListesi(), StaticVarsayilanlar::tahsilatOdemeListesi());
            QCOMPARE(Static::digerMalzemeFisleriTrCodeListesi(), StaticVarsayilanlar::digerMalzemeFisleriTrCodeListesi());
            QCOMPARE(Static::konumModulListesi(), StaticVarsayilanlar::konumModulListesi());
        }
        QCOMPARE(Static::konumModulListesi().last().toMap().value("NAME").toString(), QStringLiteral("Ödeme"));
    }

    // A failed load returns false and must leave the current map untouched, so the marker text "X"
    // is still found.
    void dilDosyasiYoksa()
    {
        DilKoruyucu k;
        dilVerisi() = QVariantMap{{"tumu", QStringLiteral("X")}};
        QVERIFY(!Static::dilDosyasiYukle(QStringLiteral("xx")));
        QCOMPARE(Static::getLangData("tumu"), QStringLiteral("X"));
    }

    void dilYuklenincelisteYenilenirAramaSecenekleriKalir()
    {
        DilKoruyucu k;
        // A reference into the lists Static keeps, so the edit below changes the shared state and
        // not a copy.
        QVariantList &arama = Static::staticListe()["ORVIA_STOK_ARAMA_KRITERLERI"];
        QVariantMap secim = arama.first().toMap();
        secim.insert("EK_BARKOD", true);
        // toMap gave a copy, so the changed map has to be stored back to take effect.
        arama[0] = secim;
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        QCOMPARE(Static::staticListe().value("TAHSILAT_TURLERI").first().toMap().value("NAME").toString(), QStringLiteral("Tümü"));
        // Read afresh through staticListe, because the load has renewed the lists since the
        // reference was taken. The user's search choice must survive that renewal, while the
        // ordinary lists take the new texts.
        QCOMPARE(Static::staticListe().value("ORVIA_STOK_ARAMA_KRITERLERI").first().toMap().value("EK_BARKOD").toBool(), true);
    }

    // The values are ARGB. The plain colour is opaque (FF), the opacity form defaults to alpha 33,
    // and its argument is a hex text that replaces just the alpha byte: "CC" gives CC778899.
    void renkler()
    {
        QCOMPARE(Static::renkGetir().rgba(), 0xFF778899u);
        QCOMPARE(Static::renkGetirOpacity().rgba(), 0x33778899u);
        QCOMPARE(Static::renkGetirOpacity(QStringLiteral("CC")).rgba(), 0xCC778899u);
        QCOMPARE(Static::getMaterialColor(0x1FF112233LL).rgba(), 0xFF112233u); // low 32 bits only
    }

    // Different keys may lead to the same icon name, as the truck and train keys do. The total
    // counts keys, so it goes up with every alias.
    void ikonlar()
    {
        const auto &i = Static::myIcons();
        QCOMPARE(i.size(), 47);
        QCOMPARE(i.value("fa fa-truck"), i.value("fa fa-train"));
        QCOMPARE(i.value("pie"), i.value("fa fa-pie-chart"));
        QCOMPARE(i.value("cog"), QStringLiteral("security"));
        QVERIFY(!i.contains("yok"));
    }

    // Each limit belongs to the class it opens: 575.9 gives 0 and 576 gives 1. The pairs on either
    // side of a limit catch a comparison that is off at the edge.
    void genislikSinifi_data()
    {
        QTest::addColumn<double>("w");
        QTest::addColumn<int>("indeks");
        QTest::newRow("575.9") << 575.9 << 0;
        QTest::newRow("576") << 576.0 << 1;
        QTest::newRow("767.9") << 767.9 << 1;
        QTest::newRow("768") << 768.0 << 2;
        QTest::newRow("991.9") << 991.9 << 2;
        QTest::newRow("992") << 992.0 << 3;
        QTest::newRow("1199.9") << 1199.9 << 3;
        QTest::newRow("1200") << 1200.0 << 4;
        QTest::newRow("1399.9") << 1399.9 << 4;
        QTest::newRow("1400") << 1400.0 << 5;
        // NaN compares false with every limit, and it has to land in the lowest class.
        QTest::newRow("NaN") << std::nan("") << 0;
    }

    void genislikSinifi()
    {
        QFETCH(double, w);
        QFETCH(int, indeks);
        QCOMPARE(Static::mediaBreakPointsValue(w), indeks);
    }

    // The text is the enum's type name, a dot and the enumerator, spelled as in the code. Renaming
    // either one changes the text, so one value of each of five enums is pinned.
    void enumMetinleri()
    {
        QCOMPARE(enumMetni(EnmCellType::money), QStringLiteral("EnmCellType.money"));
        QCOMPARE(enumMetni(enmMediaBreakPoints::xxLarge), QStringLiteral("enmMediaBreakPoints.xxLarge"));
        QCOMPARE(enumMetni(EnmSayfaTip::cokluSecim), QStringLiteral("EnmSayfaTip.cokluSecim"));
        QCOMPARE(enumMetni(enmIslemMenu::bilgi), QStringLiteral("enmIslemMenu.bilgi"));
        QCOMPARE(enumMetni(TimerBaslatKapat::timerKapat), QStringLiteral("TimerBaslatKapat.timerKapat"));
    }
};

KAV_TEST(StaticListeTest)
#include "tst_StaticListeTest.moc"
