/*
 * Runs the online, serial/lot and variant searches of BllViewStokKarti against a FakeService and
 * checks both what comes back and which form fields went out. Before a test, init starts the
 * service, stores its address, inserts two items and puts its own functions in place of the
 * warning, lot picker and variant picker hooks. A test then queues an answer per path, starts a
 * search through bekle and reads the recorded requests. The member lists steer the replaced
 * pickers, and the warnings collect in m_uyarilar. The hooks are reached through static functions,
 * so cleanup has to put neutral ones back.
 */
#include "BllViewStokKarti.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {
void sql(const QString &metin, const QVariantList &d = {})
{
    KavSql::calistir(veritabani(), metin, d);
}

// Items 1 and 2, each with units on lines 1 and 2.
void ornekStoklar()
{
    sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'ADET','ADET',1), (2,'KOLI','KOLI',0)");
    sql("insert into M_ITEMS (LOGICALREF, CODE, NAME) values (1,'S1','Vida'), (2,'S2','Somun')");
    // The unit row ids are the item number followed by the unit line: 12 is item 1 in unit 2, and
    // 22 is item 2 in unit 2. The tests look at ITEMUNIT_LOGICALREF to see which of the four rows
    // a search picked.
    sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values "
        "(11,1,1,1,1), (12,1,2,1,10), (21,2,1,1,1), (22,2,2,1,10)");
}

// `uom` is the unit line, 1 or 2, and not the id of the M_ITEM_UNIT row. lot(50, 1, 2) must
// therefore lead to unit row 12. A `varyant` of 0 means that the lot belongs to no variant.
QVariantMap lot(qint64 ref, qint64 item, qint64 uom, qint64 varyant = 0)
{
    return {{"LOGICALREF", ref}, {"SERI_LOT_CODE", QString("L%1").arg(ref)}, {"ITEMREF", item}, {"UOMREF", uom},
            {"VARIANTREF", varyant}, {"AMOUNT", 5.0}, {"CIKAN_MIKTAR", 0.0}, {"STOCK_NAME", "Stok"},
            {"EXPDATE", ""}};
}

// The price goes in twice, as FIYAT_OBJ and as a one-element STOK_FIYAT_JSON, so that a test can
// tell by its text which row a grouped price came from.
QVariantMap onlineSatir(qint64 ref, qint64 birim, qint64 varyant, const QString &fiyat)
{
    return {{"STOK_KARTI", QVariantMap{{"LOGICALREF", ref}, {"NAME", QString("Ad%1").arg(ref)},
                                       {"CODE", QString("K%1").arg(ref)}, {"BIRIM", birim}, {"VARIANTREF", varyant}}},
            {"FIYAT_OBJ", QVariantMap{{"FIYAT", fiyat}}},
            {"STOK_FIYAT_JSON", QVariantList{fiyat}}};
}
} // namespace

class StokAramaServisTest : public QObject
{
    Q_OBJECT
private:
    // Both are built anew in init and dropped in cleanup, so queued answers and recorded requests
    // do not pass from one test to the next.
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    QStringList m_uyarilar;
    // Counts how often the lot picker was opened; a search over several lots should ask once for
    // the whole list.
    int m_seriLotSecimi = 0;
    // What the pickers hand back: the records at these places; nothing when empty.
    QList<int> m_seriLotSecilen;
    QList<int> m_varyantSecilen;

    // Queues the answer of the lot search; code 1 is success, and an empty list means that no lot
    // matched.
    void seriLotVer(const QVariantList &satirlar, int kod = 1)
    {
        m_servis->sonucVer("/api/malzeme/SeriLotAra", kod, satirlar);
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // The service must be running by now, since its address is what the searches will call.
        KavLocalStorage().storageServisBilgisiEkle({{"Adres", m_servis->adres()}});
        Static::baglantiDurumuNotifier().setValue(true);
        ornekStoklar();
        BllViewStokKarti().createStokKartiView(false);
        m_uyarilar.clear();
        m_seriLotSecimi = 0;
        m_seriLotSecilen.clear();
        m_varyantSecilen.clear();
        BllViewStokKarti::uyari() = [this](QString baslik, QString mesaj) { m_uyarilar << baslik + ":" + mesaj; };
        BllViewStokKarti::seriLotSecici() = [this](QObject *, QList<M_SERILOT_BELGE> kayitlar)
            -> QCoro::Task<std::optional<QList<M_SERILOT_BELGE>>> {
            ++m_seriLotSecimi;
            // No chosen places stands for a user who backs out: the picker answers nullopt, which
            // is not the same as an empty list.
            if (m_seriLotSecilen.isEmpty())
                co_return std::nullopt;
            QList<M_SERILOT_BELGE> l;
            // The places index the records in the order the service sent them; `at` needs every
            // place to be within the offered list.
            for (int i : m_seriLotSecilen)
                l << kayitlar.at(i);
            co_return l;
        };
        BllViewStokKarti::varyantSecici() = [this](QObject *, QVariantList satirlar)
            -> QCoro::Task<std::optional<QVariantMap>> {
            if (m_varyantSecilen.isEmpty())
                co_return std::nullopt;
            // Unlike the lot picker, this one hands the chosen rows back inside a map, under
            // VARYANT_LISTESI.
            QVariantList l;
            for (int i : m_varyantSecilen)
                l << satirlar.at(i);
            co_return QVariantMap{{"VARYANT_LISTESI", l}};
        };
    }

    // The hooks set in init captured `this` and live outside the object, so they are replaced
    // before the service and the environment go away.
    void cleanup()
    {
        BllViewStokKarti::uyari() = [](QString, QString) {};
        BllViewStokKarti::seriLotSecici() = nullptr;
        BllViewStokKarti::varyantSecici() = nullptr;
        // The setting lives in a shared object; left in place, it would also change the searches
        // of later tests.
        Static::ayarlarJsonSistem().remove("SADECE_ANA_BIRIM_GELSIN");
        m_servis.reset();
        m_ortam.reset();
    }

    void onlineAramaIstegi_data()
    {
        QTest::addColumn<QString>("kategori");
        QTest::addColumn<bool>("plu");
        QTest::addColumn<bool>("anaBirim");
        QTest::addColumn<QString>("gidenKategori");
        // The category "Tümü" is the choice of no category and must go out as an empty text, while
        // a real group such as GIDA goes out as it is.
        QTest::newRow("tumu") << QString("Tümü") << false << false << QString();
        QTest::newRow("grup, plu, ana birim") << QString("GIDA") << true << true << QString("GIDA");
    }

    void onlineAramaIstegi()
    {
        QFETCH(QString, kategori);
        QFETCH(bool, plu);
        QFETCH(bool, anaBirim);
        QFETCH(QString, gidenKategori);
        Static::ayarlarJsonSistem().insert("SADECE_ANA_BIRIM_GELSIN", anaBirim);
        // The authority code and the warehouse are not arguments of the search; Y1 and 3 must be
        // taken from this stored record and turn up as yetki_kodu and depoNr.
        KavLocalStorage().setLocalStorageString("personel", R"({"ID":4,"CYPHCODE":"Y1","WAREHOUSE_REF":3})");
        const QVariantList satirlar{onlineSatir(1, 1, 0, "5")};
        m_servis->sonucVer("/api/Malzeme/OnlineStokAra", 1, satirlar);
        // The quote and the percent sign in the search text must reach the form unchanged.
        const QVariantList sonuc =
            bekle(BllViewStokKarti().onlineStokAra("vi'da%", "C1", "GRP", kategori, 9, plu, false, 77));
        QCOMPARE(sonuc, satirlar);
        const auto istekler = m_servis->isteklerYolu("/api/Malzeme/OnlineStokAra");
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().method, QByteArray("POST"));
        // The whole map is compared, so an extra field fails the test just as a missing or wrong
        // one does.
        const QMap<QString, QString> beklenen{
            {"p_type", "2"}, {"aranan", "vi'da%"}, {"skip", "0"}, {"take", "100"}, {"cari_kod", "C1"},
            {"cari_grup_kod", "GRP"}, {"yetki_kodu", "Y1"}, {"depoNr", "3"}, {"kategori", gidenKategori},
            {"tur", plu ? "PLU" : ""}, {"stok_id", "77"}, {"kategoriID", "9"}, {"anaBirim", anaBirim ? "1" : "0"}};
        QCOMPARE(istekler.first().form, beklenen);
    }

    void onlineBasarisizBosListe()
    {
        // Code 99 is a refusal; the caller gets an empty list and not the text of the answer.
        m_servis->sonucVer("/api/Malzeme/OnlineStokAra", 99, QString("hata"));
        QCOMPARE(bekle(BllViewStokKarti().onlineStokAra("x", "", "", "", -1)), QVariantList());
    }

    // Variants are left out of an item's units; each unit map keeps its own row's price.
    void onlineGruplama()
    {
        // Items are told apart by LOGICALREF. Item 1 has rows a, c and d, but c carries variant
        // 12, so its details are units 1 and 3 with prices a and d. The head of the group takes
        // its price from the first row, a.
        const auto g = BllViewStokKarti::onlineGroupItems(
            {onlineSatir(1, 1, 0, "a"), onlineSatir(2, 1, 0, "b"), onlineSatir(1, 2, 12, "c"),
             onlineSatir(1, 3, 0, "d")});
        QCOMPARE(g.size(), 2);
        QCOMPARE(g[0].value("LOGICALREF"), QVariant("1"));
        QCOMPARE(g[0].value("NAME"), QVariant("Ad1"));
        QCOMPARE(g[0].value("CODE"), QVariant("K1"));
        QCOMPARE(g[0].value("FIYAT_OBJ").toMap().value("FIYAT"), QVariant("a"));
        const QVariantList d = g[0].value("DETAYLAR").toList();
        QCOMPARE(d.size(), 2);
        QCOMPARE(d[0].toMap().value("BIRIM").toInt(), 1);
        QCOMPARE(d[1].toMap().value("BIRIM").toInt(), 3);
        QCOMPARE(d[1].toMap().value("FIYAT_OBJ").toMap().value("FIYAT"), QVariant("d"));
        QCOMPARE(d[1].toMap().value("STOK_FIYAT_JSON"), QVariant(QVariantList{"d"}));
        QCOMPARE(g[1].value("DETAYLAR").toList().size(), 1);
    }

    void tekLotBulunur()
    {
        KavLocalStorage().setLocalStorageString("personel", R"({"ID":4,"WAREHOUSE_REF":3})");
        seriLotVer({lot(50, 1, 2)});
        const auto s = bekle(BllViewStokKarti().seriVaryantStokArama("L50"));
        QVERIFY(s);
        QVERIFY(s->stok);
        QCOMPARE(s->stok->value("ITEMUNIT_LOGICALREF").toInt(), 12);
        QVERIFY(!s->varyant);
        QVERIFY(s->seriLot);
        // The quantity to use starts at 1, although the lot itself has an AMOUNT of 5.
        QCOMPARE(s->seriLot->ondalik("KULLANILACAK_MIKTAR").value_or(0), 1.0);
        const auto istekler = m_servis->isteklerYolu("/api/malzeme/SeriLotAra");
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().form, (QMap<QString, QString>{{"aranan", "L50"}, {"depoNr", "3"}}));
        // The lot has VARIANTREF 0, so there is nothing to ask the variant search.
        QVERIFY(m_servis->isteklerYolu("/api/malzeme/VaryantAra").isEmpty());
    }

    void lotunVaryantiSorulur()
    {
        // A lot with a variant needs a second request, which looks the variant up by its id 12
        // with an empty search text. Two rows come back and the first, V12, is taken.
        seriLotVer({lot(50, 1, 1, 12)});
        m_servis->sonucVer("/api/malzeme/VaryantAra", 1, QVariantList{QVariantMap{{"ITEMREF", 1}, {"KOD", "V12"}},
                                                                      QVariantMap{{"ITEMREF", 1}, {"KOD", "V13"}}});
        const auto s = bekle(BllViewStokKarti().seriVaryantStokArama("L50"));
        QVERIFY(s && s->varyant && s->seriLot && s->stok);
        QCOMPARE(s->varyant->value("KOD"), QVariant("V12"));
        const auto istekler = m_servis->isteklerYolu("/api/malzeme/VaryantAra");
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().form,
                 (QMap<QString, QString>{{"aranan", ""}, {"depoNr", "0"}, {"varyantID", "12"}}));
    }

    void lotYoksaVaryant()
    {
        // An empty lot list is a valid answer, and it is what sends the same text on to the
        // variant search.
        seriLotVer({});
        // The code here is 5 and not 1, yet the row must still be used.
        m_servis->sonucVer("/api/malzeme/VaryantAra", 5, QVariantList{QVariantMap{{"ITEMREF", 2}, {"KOD", "V"}}});
        const auto s = bekle(BllViewStokKarti().seriVaryantStokArama("V"));
        QVERIFY(s && s->stok && s->varyant);
        QVERIFY(!s->seriLot);
        QCOMPARE(s->stok->value("LOGICALREF").toInt(), 2);
        // No personnel record is stored in this test, so the warehouse goes out as 0; varyantID is
        // left out because the search is by text.
        QCOMPARE(m_servis->isteklerYolu("/api/malzeme/VaryantAra").first().form,
                 (QMap<QString, QString>{{"aranan", "V"}, {"depoNr", "0"}}));
    }

    void hicbirSeyBulunmaz()
    {
        seriLotVer({});
        m_servis->sonucVer("/api/malzeme/VaryantAra", 1, QVariantList{});
        const auto s = bekle(BllViewStokKarti().seriVaryantStokArama("X"));
        // Finding nothing still gives a result, with its three parts empty; a failed search gives
        // no result at all.
        QVERIFY(s);
        QVERIFY(!s->stok && !s->varyant && !s->seriLot);
        QVERIFY(m_uyarilar.isEmpty());
    }

    void basarisizAramaHicbirSeyDegil_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("yuk");
        // Three kinds of failure: a refusal with a usable lot in it, a success whose payload is no
        // list, and a list whose ITEMREF cannot be read as a number.
        QTest::newRow("kod 99") << 99 << QVariant(QVariantList{lot(50, 1, 1)});
        QTest::newRow("liste degil") << 1 << QVariant(QString("hata"));
        QTest::newRow("okunamayan satir") << 1 << QVariant(QVariantList{QVariantMap{{"ITEMREF", "bir"}}});
    }

    void basarisizAramaHicbirSeyDegil()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, yuk);
        m_servis->sonucVer("/api/malzeme/SeriLotAra", kod, yuk);
        QVERIFY(!bekle(BllViewStokKarti().seriVaryantStokArama("L")));
        // The warehouse search has no separate sign for failure; its caller sees an empty list.
        QVERIFY(bekle(BllViewStokKarti().serilotVaryantStokAra(nullptr, "L", 1)).isEmpty());
    }

    // Two chosen lots: the last found wins; a lot whose item is not held warns and is skipped.
    void secilenLotlar()
    {
        // Lots 50 and 60 lead to unit rows 11 and 22. Lot 70 points to item 9, which was never
        // inserted, so it raises the one warning and the result stays at lot 60 with unit row 22.
        seriLotVer({lot(50, 1, 1), lot(60, 2, 2), lot(70, 9, 1)});
        m_seriLotSecilen = {0, 1, 2};
        const auto s = bekle(BllViewStokKarti().seriVaryantStokArama("L"));
        QCOMPARE(m_seriLotSecimi, 1);
        QVERIFY(s && s->stok);
        QCOMPARE(s->stok->value("ITEMUNIT_LOGICALREF").toInt(), 22);
        QCOMPARE(s->seriLot->tamsayi("LOGICALREF").value_or(0), 60);
        QCOMPARE(m_uyarilar, QStringList{"uyari:seri_lot_bilgisine_ulasildi_urun_bilgisine_ulasilmadi"});
    }

    // Backing out of the picker is not the same as finding no lot: the search ends there, with no
    // warning and no move on to the variants.
    void secicidenVazgecilir()
    {
        seriLotVer({lot(50, 1, 1), lot(60, 2, 2)});
        const auto s = bekle(BllViewStokKarti().seriVaryantStokArama("L"));
        QVERIFY(s && !s->stok && !s->seriLot);
        QVERIFY(bekle(BllViewStokKarti().serilotVaryantStokAra(nullptr, "L", 1)).isEmpty());
        QVERIFY(m_uyarilar.isEmpty());
        QVERIFY(m_servis->isteklerYolu("/api/malzeme/VaryantAra").isEmpty());
    }

    // Where seriVaryantStokArama keeps one lot, this search returns a record for both, in the
    // order chosen, and sends the caller's warehouse 7.
    void depoAramasiIkiLot()
    {
        seriLotVer({lot(50, 1, 1), lot(60, 2, 2)});
        m_seriLotSecilen = {0, 1};
        const auto l = bekle(BllViewStokKarti().serilotVaryantStokAra(nullptr, "L", 7));
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].value("ITEMUNIT_LOGICALREF").toInt(), 11);
        QCOMPARE(l[1].value("ITEMUNIT_LOGICALREF").toInt(), 22);
        QCOMPARE(m_servis->isteklerYolu("/api/malzeme/SeriLotAra").first().form,
                 (QMap<QString, QString>{{"aranan", "L"}, {"depoNr", "7"}}));
    }

    void depoAramasiVaryantlar()
    {
        seriLotVer({});
        m_servis->sonucVer("/api/malzeme/VaryantAra", 1,
                           QVariantList{QVariantMap{{"ITEMREF", 2}}, QVariantMap{{"ITEMREF", 8}},
                                        QVariantMap{{"ITEMREF", 1}}});
        // The chosen rows point to items 2, 8 and 1. Item 8 is not held, so it warns and drops
        // out, and the others keep their order: 2, then 1.
        m_varyantSecilen = {0, 1, 2};
        const auto l = bekle(BllViewStokKarti().serilotVaryantStokAra(nullptr, "V", 7));
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].value("LOGICALREF").toInt(), 2);
        QCOMPARE(l[1].value("LOGICALREF").toInt(), 1);
        QCOMPARE(m_uyarilar, QStringList{"uyari:varyant_bilgisine_ulasildi_urun_bilgisine_ulasilmadi"});
    }
};

// The class has Q_OBJECT but lives in a .cpp file, so the moc output has to be included below it.
KAV_TEST(StokAramaServisTest)
#include "tst_StokAramaServisTest.moc"
