/*
 * Holds the report menu against a fixed table of 43 entries, then checks its tabs, texts, font
 * size, taps and the pages behind it. The entries are read from state().girdiler and the visible
 * tiles from sekmeler(), so data and widgets are checked against each other. A tap goes through
 * the page opener, which init() swaps for one that only records. The language has to be loaded
 * before a menu is built, because the menu takes its texts then.
 */
#include "AnaRaporlarPage.h"
#include "KavTestRegistry.h"
#include "KwIkon.h"
#include "KwTiklanabilir.h"
#include "RaporTestOrtami.h"
#include "SayfaKayitlari.h"

#include <QApplication>
#include <QLabel>
#include <QRawFont>
#include <QTabWidget>
#include <QTest>

namespace {

using Girdi = std::tuple<QString, QString, QString, QVariantMap>;

QVariantMap tur(int t)
{
    return { { "tur", t } };
}

// The same arguments as tur() with SMS switched off, as the customer balance entries expect.
QVariantMap turSmssiz(int t)
{
    return { { "tur", t }, { "sms", false } };
}

} // namespace

class AnaRaporlarTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;
    // Class name and arguments of each page the menu asked to open, in order of asking.
    QList<QPair<QString, QVariantMap>> m_acilan;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        m_acilan.clear();
        // No page is built here: the tap test needs only the request, and the empty result lets
        // the caller carry on.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(sinif, a);
            co_return QVariant();
        };
    }
    void cleanup()
    {
        // The recorder captures this object, so it is removed before it can outlive the test.
        SayfaKayitlari::acici() = {};
        // eksikCeviriAnahtariGosterir switches to English and removes keys; loading Turkish again
        // keeps that from the tests that follow.
        Static::dilDosyasiYukle(QStringLiteral("tr"));
        m_o.reset();
    }

    // Every entry in the order of the list: its tab, its text, the page it opens and how.
    void girdiler_data()
    {
        QTest::addColumn<int>("sira");
        QTest::addColumn<QString>("sekme");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<QVariantMap>("argumanlar");
        // Qt Test calls this function after initTestCase() but before init(), so the language is
        // loaded while m_o is still empty. Translated names are looked up here; the others are
        // compared letter for letter, including the trailing blank in "Alım Ciroları ".
        const auto d = [](const char *k) { return Static::getLangData(QString::fromUtf8(k)); };
        const QVariantMap tumu { { "satisElemani", -1 } };
        const QList<Girdi> l {
            { "Cari", d("cari_hareket"), "CariRaporlariPage", { { "satisElemani", -1 }, { "sms", false } } },
            { "Cari", d("alacakli_cariler"), "CariBorcAlacakRaporlariPage", turSmssiz(1) },
            { "Cari", d("borclu_cariler"), "CariBorcAlacakRaporlariPage", turSmssiz(0) },
            { "Cari", d("borc_alacak"), "CariBorcAlacakRaporlariPage", turSmssiz(2) },
            { "Denetim", "Plasiyer Zaman R.", "RaporPlasiyerZamanRaporuV2Page", tumu },
            { "Denetim", "Plasiyer Hakediş R.", "RaporPlasiyerHakedisPage", {} },
            { "Malzeme", d("stok_hareket"), "StokRaporlariPage", { { "aranan", "" } } },
            { "Malzeme", "Envanter Raporu", "RaporMalzemeEnvanterPage", {} },
            { "Yönetim", d("kasa"), "KasaRaporlariPage", {} },
            { "Cari", d("vade_raporlari"), "VadeRaporlariPage", { { "sms", false } } },
            { "Yönetim", d("alim_satim"), "AlimSatimRaporlariPage", tumu },
            { "Cari", d("ayrintili_tahsilat"), "AyrintiliTahsilatPage",
                { { "satisElemani", -1 }, { "tur", 0 }, { "sms", false } } },
            { "Cari", d("ayrintili_odeme"), "AyrintiliTahsilatPage",
                { { "satisElemani", -1 }, { "tur", 1 }, { "sms", false } } },
            { "Yönetim", d("cek_senet"), "CekSenetRaporlariPage", {} },
            { "Yönetim", "Çek-Senet (Parçalı)", "CekSenetRaporlariParcaliPage", { { "cariRef", -1 } } },
            { "Malzeme", d("satilmayan_urunler"), "MalzemeRaporlariPage", tur(0) },
            { "Malzeme", d("cok_satilan_urunler"), "MalzemeRaporlariPage", tur(1) },
            { "Malzeme", "Malzeme Ekstresi", "RaporMalzemeEkstresiPage", {} },
            { "Malzeme", "Malzeme Durumları", "RaporMalzemeDurumPage", {} },
            { "Malzeme", "Bekleyen Siparişler", "RaporPlasiyerBazliBekleyenSiparislerPage", {} },
            { "Malzeme", "Seri Lot Hareketleri Dökümü", "SeriLotHareketRaporPage", { { "id", -1 } } },
            { "Denetim", "Plasiyer Aylık Tahsilat R.", "RaporPlasiyerTahsilatAyBazliPage", {} },
            { "Denetim", "Plasiyer Karlılık", "KarlilikAnaliziRaporlariPage", tur(4) },
            { "Denetim", "Konum Raporları", "KonumRaporlariPage", { { "kullanici", -1 } } },
            { "Denetim", "Banka Durum", "BankaRaporlari", tur(1) },
            { "Denetim", "Banka Hareket", "BankaRaporlari", tur(2) },
            { "Yönetim", "Aylara Göre Giderler", "RaporHizmetGelirGiderV2Page", tur(0) },
            { "Yönetim", "Aylara Göre Gelirler", "RaporHizmetGelirGiderV2Page", tur(1) },
            { "Yönetim", "Çalışan Masrafları", "RaporHizmetGelirGiderV2Page", tur(3) },
            { "Cari", "Aylık Satışlar", "RaporHizmetGelirGiderV2Page", tur(4) },
            { "Cari", "Aylık Alımlar", "RaporHizmetGelirGiderV2Page", tur(5) },
            { "Yönetim", "Gider Toplamları", "HizmetGelirGiderPage", {} },
            { "Cari", "Satış Ciroları", "CariAlimSatimRaporPage", tur(1) },
            { "Cari", "Alım Ciroları ", "CariAlimSatimRaporPage", tur(0) },
            { "Malzeme", "Malzeme Karlılık", "KarlilikAnaliziRaporlariPage", tur(1) },
            { "Cari", "Müşteri Karlılık", "KarlilikAnaliziRaporlariPage", tur(2) },
            { "Cari", "Aylık Cari Satışı", "AylikCariSatisRaporPage", {} },
            { "Yönetim", "Fatura Karlılık", "KarlilikAnaliziRaporlariPage", tur(3) },
            { "Yönetim", "Genel Durum", "GenelDurumRaporu", {} },
            { "Yönetim", "Satış Analizi", "RaporSatisAnalizPage", {} },
            { "Denetim", "V806 Log kayıtları", "RaporV806LogPage", {} },
            { "Denetim", "Sistem Log kayıtları", "RaporSistemLogPage", {} },
            { "Denetim", "Değiştirilen Fiş Kayıtları", "RaporDegistirilenFislerPage", {} },
        };
        // Pins the table itself, so a row dropped from it by mistake is noticed.
        QCOMPARE(l.size(), 43);
        for (int i = 0; i < l.size(); ++i) {
            const auto &[sekme, metin, sayfa, arg] = l.at(i);
            // The tag counts from 1 while sira counts from 0: index 10 is tagged "11
            // AlimSatimRaporlariPage". The number keeps tags apart where entries share a page, as
            // KarlilikAnaliziRaporlariPage does four times.
            QTest::addRow("%d %s", i + 1, qPrintable(sayfa)) << i << sekme << metin << sayfa << arg;
        }
    }
    void girdiler()
    {
        QFETCH(int, sira);
        QFETCH(QString, sekme);
        QFETCH(QVariantMap, argumanlar);
        AnaRaporlarPage menu;
        // value() gives an empty map past the end, so a list that is too short fails at the size
        // check instead of reading out of bounds.
        const QVariantMap g = menu.state().girdiler.value(sira);
        QCOMPARE(menu.state().girdiler.size(), 43);
        // PARENT_INDEX is the tab's position once the menu has started.
        QCOMPARE(menu.sekmeler()->tabText(g.value("PARENT_INDEX").toInt()), sekme);
        // QTEST compares with the named column of the current data row, which is why metin and
        // sayfa are not fetched above.
        QTEST(g.value("NAME").toString(), "metin");
        QTEST(g.value("PAGE").toString(), "sayfa");
        QCOMPARE(g.value("ARGUMANLAR").toMap(), argumanlar);
        // The tile's icon is a glyph of the icon font.
        const char16_t glif = KwIkon::glifKodu(g.value("ICON").toString());
        QVERIFY2(glif != 0, qPrintable(g.value("ICON").toString()));
        // Static, so the font file is loaded once and not again for each of the 43 rows.
        static const QRawFont font(KwIkon::fontYolu(), 24);
        QVERIFY(font.isValid());
        // A code for the name is not enough: the font must also contain that character, or the
        // tile would show no proper icon.
        QVERIFY2(font.supportsCharacter(QChar(glif)), qPrintable(g.value("ICON").toString()));
    }

    // The tabs, in order, hold the tiles in the order of the list; "Cari" shows first.
    void sekmeler()
    {
        AnaRaporlarPage menu;
        QTabWidget *s = menu.sekmeler();
        QCOMPARE(s->count(), 4);
        QStringList adlar;
        for (int i = 0; i < 4; ++i)
            adlar << s->tabText(i);
        // This is not the order in which the tabs turn up in the list, where Denetim (entry 5)
        // comes before Malzeme (entry 7). PARENT_INDEX has to follow the order given here.
        QCOMPARE(adlar, (QStringList { "Cari", "Malzeme", "Denetim", "Yönetim" }));
        QCOMPARE(s->currentIndex(), 0);
        // Tiles per tab; 13 + 9 + 10 + 11 = 43, so no entry is left out or shown twice.
        const QList<int> beklenen { 13, 9, 10, 11 };
        // Entry numbers counted from 1, as in the row tags of girdiler_data(), hence the n - 1
        // below. Within a tab they only rise: Cari goes from 4 straight to 10 because 5 to 9
        // belong to other tabs. A new entry in the middle of the list shifts the numbers after it.
        const QList<QList<int>> siralar { { 1, 2, 3, 4, 10, 12, 13, 30, 31, 33, 34, 36, 37 },
            { 7, 8, 16, 17, 18, 19, 20, 21, 35 }, { 5, 6, 22, 23, 24, 25, 26, 41, 42, 43 },
            { 9, 11, 14, 15, 27, 28, 29, 32, 38, 39, 40 } };
        for (int i = 0; i < 4; ++i) {
            QStringList yazilar, listede;
            for (auto *y : s->widget(i)->findChildren<QLabel *>("raporKartiYazisi"))
                yazilar << y->text();
            for (int n : siralar.at(i))
                listede << menu.state().girdiler.at(n - 1).value("NAME").toString();
            QCOMPARE(yazilar.size(), beklenen.at(i));
            QCOMPARE(yazilar, listede);
        }
    }

    void eksikCeviriAnahtariGosterir()
    {
        // English has no language of its own to fall back to.
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        QVERIFY(dilVerisi());
        // Both keys go before the menu is built. With no translation left, the key itself must
        // appear, in the entry's data as well as on the tile and the tab.
        dilVerisi()->remove("cari_hareket");
        dilVerisi()->remove("Denetim");
        AnaRaporlarPage menu;
        QCOMPARE(menu.state().girdiler.first().value("NAME").toString(), QString("cari_hareket"));
        QCOMPARE(menu.sekmeler()->tabText(2), QString("Denetim"));
        QCOMPARE(menu.sekmeler()->widget(0)->findChild<QLabel *>("raporKartiYazisi")->text(), QString("cari_hareket"));
    }

    void yaziBoyutu_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("boyut"); // 0: the standard size
        // The limit lies between 770 and 771: up to 770 the size is 13, and from 771 no size is
        // given and the application's own applies.
        QTest::newRow("narrow") << 600 << 13;
        QTest::newRow("770") << 770 << 13;
        QTest::newRow("771") << 771 << 0;
        QTest::newRow("wide") << 1400 << 0;
    }
    void yaziBoyutu()
    {
        QFETCH(int, genislik);
        QFETCH(int, boyut);
        // An empty optional is mapped to 0, the table's mark for the standard size.
        QCOMPARE(AnaRaporlarPageState::yaziBoyutu(genislik).value_or(0), boyut);
        AnaRaporlarPage menu;
        menu.resize(genislik, 700);
        menu.show();
        // The window may take its new size late, so the label's font is read only after the width
        // has settled.
        QTRY_COMPARE(menu.width(), genislik);
        const QFont f = menu.findChild<QLabel *>("raporKartiYazisi")->font();
        // For the 0 rows the label must match the application font; the weight checked next is the
        // same at every width.
        QCOMPARE(f.pointSize(), boyut ? boyut : QApplication::font().pointSize());
        QCOMPARE(f.weight(), QFont::DemiBold);
    }

    void kartDokununcaSayfaAcilir()
    {
        AnaRaporlarPage menu;
        menu.show();
        const QList<KwTiklanabilir *> kartlar = menu.sekmeler()->widget(3)->findChildren<KwTiklanabilir *>("raporKarti");
        QCOMPARE(kartlar.size(), 11);
        // Yönetim's fourth tile: the partial payments of every customer.
        menu.sekmeler()->setCurrentIndex(3);
        // The tab is brought to the front first, since tiles on the other tabs are hidden. Index 3
        // among Yönetim's entries 9, 11, 14, 15 is entry 15, whose arguments are expected below.
        QTest::mouseClick(kartlar.at(3), Qt::LeftButton);
        // The recorder runs as a coroutine, so the test waits for the entry instead of expecting
        // it right after the click.
        QTRY_COMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first().first, QString("CekSenetRaporlariParcaliPage"));
        QCOMPARE(m_acilan.first().second, (QVariantMap { { "cariRef", -1 } }));
    }

    // The reports of this area open as themselves; those of the neighbouring area show the
    // not-ready page until it is built.
    void kayitliSayfalar()
    {
        AnaRaporlarPage menu;
        for (const QVariantMap &g : menu.state().girdiler) {
            const QString sinif = g.value("PAGE").toString();
            // The unique_ptr owns the page and deletes it at the end of each turn, before the next
            // one is built.
            std::unique_ptr<QWidget> w(SayfaKayitlari::yap(sinif, g.value("ARGUMANLAR").toMap()));
            QVERIFY(w);
            // The placeholder is known by its object name. It must appear exactly when the class
            // is not registered, and a registered name must build a widget of that very class.
            const bool hazirDegil = w->objectName().startsWith("hazirDegil:");
            QCOMPARE(hazirDegil, !SayfaKayitlari::kayitli(sinif));
            if (!hazirDegil)
                QCOMPARE(QString(w->metaObject()->className()), sinif);
        }
        // The pages built ask for their rows; let the answers come before the service goes.
        QTest::qWait(300);
        // The loop above would also pass with an empty registry, as every entry would then be a
        // placeholder. These names are therefore required to be registered outright.
        for (const char *s : { "KasaRaporlariPage", "BankaRaporlari", "CekSenetRaporlariPage",
                 "CekSenetRaporlariParcaliPage", "AnaRaporlarPage", "CariRaporlariPage", "GenelDurumRaporu" })
            QVERIFY2(SayfaKayitlari::kayitli(s), s);
    }
};

KAV_TEST(AnaRaporlarTest)
#include "tst_AnaRaporlarTest.moc"
