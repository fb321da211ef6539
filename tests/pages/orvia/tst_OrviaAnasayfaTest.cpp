/*
 * Checks which tiles the cylinder home offers and which search options it leaves behind for other
 * screens. The tiles come from the page records, filtered by parent and icon, followed by fixed
 * tiles that depend on the user's id and rights. The search options are written while the page is
 * being constructed, so the stored choice and the company settings must be in place before a page
 * is made.
 */
#include "KavTestRegistry.h"
#include "OrviaAnasayfaPage.h"
#include "OrviaOrtami.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Keeps the order of the tiles, so comparing the result checks order as well as content.
QStringList bilesenler(const QList<QVariantMap> &l)
{
    QStringList s;
    for (const QVariantMap &m : l)
        s << m.value(QStringLiteral("PAGE_COMPONENT")).toString();
    return s;
}

// Parent 93 is the default because records under it become tiles. Culture and access are the same
// in all records, which leaves the icon and the parent to decide.
QVariantMap sayfa(const char *bilesen, const QVariant &ion, const QVariant &fa, qint64 ust = 93)
{
    return { { "PAGE_COMPONENT", QString::fromUtf8(bilesen) }, { "PAGE_ION_ICON", ion }, { "PAGE_FA_ICON", fa },
        { "PARENT_PAGE_ID", ust }, { "CULTURE", "tr-TR" }, { "C_ACCESS", true } };
}

} // namespace

// The tiles of the cylinder home and the search options it loads for the other screens.
class OrviaAnasayfaTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    void kutular_data()
    {
        QTest::addColumn<qint64>("authId");
        QTest::addColumn<QVariantMap>("orvia");
        QTest::addColumn<QStringList>("haklar");
        // These three tiles are there without any right.
        const QStringList hep { "TestTarihiYaklasanTupler", "OrviaSiparisler", "EntegrasyonFirmaEslestirme" };
        // User id 1 needs no right for two more tiles, one before the common three and one after
        // them.
        QTest::newRow("yonetici haksiz") << qint64(1) << QVariantMap()
                                         << (QStringList { "TupSayimPage" } + hep + QStringList { "OrviaKontrolRaporlari" });
        QTest::newRow("kullanici haksiz") << qint64(3) << QVariantMap() << hep;
        // A right counts only as the number 1; the number 2 and the text "1" add no tile.
        QTest::newRow("iki ve metin bir sayilmaz")
            << qint64(3) << QVariantMap { { "TUP_MUAYENE_YAPABILSIN", 2 }, { "TUP_SAHIBI_DEGISTIREBILSIN", "1" } } << hep;
        // Two rights open three tiles, and these stand before the common ones.
        QTest::newRow("iki hak") << qint64(3)
                                 << QVariantMap { { "TUP_MUAYENE_YAPABILSIN", 1 }, { "TUP_SAHIBI_DEGISTIREBILSIN", 1 } }
                                 << (QStringList { "TupMuayene", "TupTest", "TupDegisimPage" } + hep);
    }
    void kutular()
    {
        QFETCH(qint64, authId);
        QFETCH(QVariantMap, orvia);
        QFETCH(QStringList, haklar);
        OrviaOrtami o(authId, orvia);
        // one record without a known icon, one whose icon is only in PAGE_FA_ICON, one of another parent
        Yetki::sayfalar() = { sayfa("TupKimlikKartiListePage", "fa fa-tube-test", QVariant()),
            sayfa("Bilinmeyen", "yok-boyle", QVariant()), sayfa("MalTeslimFisleriPage", QVariant(), "fa fa-truck"),
            sayfa("BaskaAna", "fa fa-truck", QVariant(), 12) };
        const QList<QVariantMap> l = OrviaAnasayfaPageState::kutular();
        // Of the four records two remain: the unknown icon and the parent 12 are left out. Tiles
        // from records come before the fixed ones.
        QCOMPARE(bilesenler(l), QStringList({ "TupKimlikKartiListePage", "MalTeslimFisleriPage" }) + haklar);
        // The icon found in PAGE_FA_ICON is handed on under PAGE_ION_ICON, so a tile has one key
        // to read.
        QCOMPARE(l.at(1).value("PAGE_ION_ICON").toString(), QString("fa fa-truck"));
    }

    // The home writes the stored choice over the map every cylinder screen starts from;
    // the company's locked fields win over the user's own.
    void aramaParametreleri()
    {
        OrviaOrtami o;
        KavLocalStorage().setOrviaAramaParametreleri({ { "TUP_STOK_ADI", false }, { "SERI_NO_SANBAK", true },
            { "SERI_NO_ENT", false }, { "URETICI_SERI_NO", false }, { "EK_BARKOD", false } });
        // An entry from before, to show that the page replaces the map and does not merge into it.
        Static::staticListe()[QStringLiteral("ORVIA_STOK_ARAMA_KRITERLERI")] = { QVariantMap { { "eski", true } } };
        OrviaAnasayfaPage sayfa;
        QVariantMap ilk = Static::staticListe().value("ORVIA_STOK_ARAMA_KRITERLERI").value(0).toMap();
        QCOMPARE(ilk.value("SERI_NO_SANBAK"), QVariant(true));
        QVERIFY(!ilk.contains("eski"));
        // One widget named with the kutu_ prefix is drawn for each tile.
        QCOMPARE(sayfa.findChildren<QWidget *>(QRegularExpression("^kutu_")).size(), sayfa.kutular().size());

        Static::ayarlarJsonSistem().insert("ORVIA_AYARLARI",
            QVariantMap { { "ARAMA_PARAMETRELERINI_KISITLA", true },
                { "ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR",
                    QVariantMap { { "TUP_STOK_ADI", true }, { "SERI_NO_SANBAK", false }, { "SERI_NO_ENT", true },
                        { "URETICI_SERI_NO", false }, { "EK_BARKOD", true } } } });
        // A second page is needed because the options are written at construction. With the
        // restriction on, the user's SERI_NO_SANBAK true turns false and EK_BARKOD false turns
        // true.
        OrviaAnasayfaPage kilitli;
        ilk = Static::staticListe().value("ORVIA_STOK_ARAMA_KRITERLERI").value(0).toMap();
        QCOMPARE(ilk.value("SERI_NO_SANBAK"), QVariant(false));
        QCOMPARE(ilk.value("EK_BARKOD"), QVariant(true));
    }
};

KAV_TEST(OrviaAnasayfaTest)
#include "tst_OrviaAnasayfaTest.moc"
