/*
 * Tests the item card editor, from loading or creating a card to editing its fields, units,
 * barcodes and prices and saving it. A new card takes defaults and the lines of a unit set from
 * the local database; a stored one is fetched by id and takes its unit names from those lines.
 * Edits end up in one card map, which onayla sends as JSON. Loading is asynchronous, so edits must
 * wait for it: acik and kayitli do so, and page tests wait for yuklendi. The price page edits a
 * copy of one row and returns it when confirmed.
 */
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwDialogs.h"
#include "KwSayiAlani.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SahteBarkodTarayici.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "StokEkleGuncelleBack.h"
#include "StokEkleGuncelleFiyatPage.h"
#include "StokEkleGuncellePage.h"
#include "StokKatalogu.h"
#include "TestOrtami.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace StokKatalogu;

namespace {

// Gives an empty text when no snack bar is visible, so a contains check just fails until one
// appears and QTRY can repeat it.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

// Empties a number field, pastes the text into it as a user does and leaves it with Enter.
void sayiYaz(QWidget *kok, const QString &alan, const QString &metin)
{
    // The lookup is retried because the page rebuilds its fields after a redraw. If the field
    // never comes, QTRY_VERIFY leaves only this helper, and the calling test goes on to its own
    // checks.
    KwSayiAlani *a = nullptr;
    QTRY_VERIFY((a = kok->findChild<KwSayiAlani *>(alan)));
    QLineEdit *e = a->satir();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    // insert adds the text in one piece, so "12a" reaches the field as a single value and not as
    // three keys of which the last could be refused alone.
    e->insert(metin);
    QTest::keyClick(e, Qt::Key_Return);
}

// Unit set 5: ADET (51), KOLI (52); unit set 6: PAKET (61). Lines 71..73 for stored units.
void birimSetleri()
{
    // Codes and names differ in sets 5 and 6, so a test can tell which of the two was copied. Set
    // 7 belongs to the stored card and is not among the sets the service offers in init.
    sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME, UNITSETREF, MAINUNIT, CONVFACT1, CONVFACT2) values "
        "(51,'AD','ADET',5,1,1,1), (52,'KL','KOLI',5,0,1,12), (61,'PK','PAKET',6,1,1,1), "
        "(71,'A','A',7,1,1,1), (72,'B','B',7,0,1,2), (73,'C','C',7,0,1,3)");
}

// LOGICALREF is the id of the unit row itself and UNITLINEREF the unit line it stands on. The row
// has no name, as that must come from the local line, and OZEL plays a field the editor has no use
// for but must keep.
QVariantMap birim(qint64 ref, qint64 satir, double f2 = 1)
{
    return { { "LOGICALREF", ref }, { "UNITLINEREF", satir }, { "CONVFACT1", 1.0 }, { "CONVFACT2", f2 },
        { "OZEL", "kalsin" } };
}

// The barcode list, the price list and EK_BILGI are left out, so loading has to add them.
// ERP_ALANI and KAYNAK_REF are not edited anywhere and must come back unchanged in the save.
QVariantMap kayitliKart(QVariantList birimler)
{
    return { { "STOK_KARTI",
                 QVariantMap { { "LOGICALREF", 123 }, { "CODE", "K1" }, { "NAME", "Kalem" }, { "UNITSETREF", 7 },
                     { "VAT", 18 }, { "ERP_ALANI", "aynen" } } },
        { "STOK_KARTI_BIRIMLERI", birimler }, { "KAYNAK_REF", 9 } };
}

QStringList adlar(const QVariantList &birimler)
{
    QStringList l;
    for (const QVariant &v : birimler)
        l << v.toMap().value("MIKTAR_BIRIM_DETAY_ADI").toString();
    return l;
}

// A missing key reads as 0, so it cannot pass for -1, the value of rows that are not stored yet.
QList<qint64> sayilar(const QVariantList &l, const char *anahtar)
{
    QList<qint64> s;
    for (const QVariant &v : l)
        s << v.toMap().value(anahtar).toLongLong();
    return s;
}

// The keys of one JSON object in the order the text writes them.
QStringList anahtarSirasi(const QByteArray &nesne)
{
    // A parsed QVariantMap sorts its keys, so the written order can only be seen in the text.
    // derinlik counts the open braces and brackets, and a string is a key only if a colon follows
    // it at depth 1. From {"A":{"B":1},"C":[2]} the result is A and C, because the colon after B
    // stands at depth 2.
    QStringList l;
    int derinlik = 0;
    bool metinde = false;
    QByteArray son;
    for (int i = 0; i < nesne.size(); ++i) {
        const char c = nesne.at(i);
        if (metinde) {
            // An escape also skips the character after it, so an escaped quote does not end the
            // string. Neither of the two is added to son, so the scan fits keys that have no
            // escapes.
            if (c == '\\')
                ++i;
            else if (c == '"')
                metinde = false;
            else
                son += c;
            continue;
        }
        if (c == '"') {
            metinde = true;
            son.clear();
        } else if (c == '{' || c == '[') {
            ++derinlik;
        } else if (c == '}' || c == ']') {
            --derinlik;
        } else if (c == ':' && derinlik == 1) {
            // son holds the last string that ended. A string value lands there too, but a comma or
            // a closing bracket follows it and not a colon, so it is never added.
            l << QString::fromUtf8(son);
        }
    }
    return l;
}

} // namespace

class StokEkleGuncelleTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // Without an item the editor starts a new card; with one it fetches the card by the item's
    // LOGICALREF.
    std::unique_ptr<StokEkleGuncelleBack> acik(std::optional<QVariantMap> urun = std::nullopt)
    {
        auto b = std::make_unique<StokEkleGuncelleBack>(std::move(urun));
        bekle(b->initState());
        return b;
    }

    // The service answer is set before acik is called, because initState already asks for the
    // card.
    std::unique_ptr<StokEkleGuncelleBack> kayitli(QVariantList birimler)
    {
        m_servis->sonucVer("/api/Malzeme/StokGetirByID", 1, kayitliKart(std::move(birimler)));
        return acik(QVariantMap { { "LOGICALREF", "123" }, { "NAME", "Kalem" } });
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle("tr")); }

    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { "Adres", m_servis->adres() } });
        // Set 5 comes first in this answer and is the one a new card is expected to start with.
        m_servis->sonucVer("/api/Malzeme/BirimSetleri", 1,
            QVariantList { QVariantMap { { "LOGICALREF", 5 }, { "NAME", "S5" } },
                QVariantMap { { "LOGICALREF", 6 }, { "NAME", "S6" } } });
        birimSetleri();
    }

    void cleanup()
    {
        // The page opener is static and may hold references into a finished test, so it is
        // emptied. A snack bar still open is closed, because the next test could take its text for
        // its own message.
        SayfaKayitlari::acici() = {};
        if (KwSnackBar *s = KwSnackBar::gorunen())
            s->kapat();
        m_servis.reset();
        m_ortam.reset();
    }

    void yeniKart()
    {
        auto b = acik();
        QVERIFY(!b->mevcut());
        QCOMPARE(b->baslik(), Static::getLangData("stok_tanimlama"));
        QVERIFY(m_servis->isteklerYolu("/api/Malzeme/StokGetirByID").isEmpty());
        const QByteArray json = StokEkleGuncelleBack::kartJson(b->kart());
        QCOMPARE(anahtarSirasi(json), StokEkleGuncelleBack::kartAnahtarlari());
        // The first brace after the outer one opens the item card. That card holds no nested
        // object, so the next closing brace ends it, and the + 1 keeps this brace in the slice.
        const int bas = json.indexOf("{", 1);
        QCOMPARE(anahtarSirasi(json.mid(bas, json.indexOf('}', bas) - bas + 1)),
            QStringList({ "LOGICALREF", "NAME", "NAME2", "NAME3", "CODE", "STGRPCODE", "SPECODE", "SPECODE2",
                "SPECODE3", "SPECODE4", "SPECODE5", "VAT", "SELLVAT", "RETURNVAT", "SELLPRVAT", "RETURNPRVAT",
                "B2BCODE", "KEYWORD5", "UNITSETREF", "ACTIVE", "CYPHCODE" }));
        const QVariantMap s = b->stokKarti();
        QCOMPARE(s.value("LOGICALREF").toLongLong(), -1);
        // The VAT rate is held in five fields that must agree. A new card has 20 in each, and
        // later changes of the rate are checked against the same five.
        for (const char *k : { "VAT", "SELLVAT", "RETURNVAT", "SELLPRVAT", "RETURNPRVAT" })
            QCOMPARE(s.value(k).toLongLong(), 20);
        QCOMPARE(s.value("UNITSETREF").toLongLong(), 5);
        QCOMPARE(s.value("ACTIVE").toLongLong(), 0);
        QCOMPARE(s.value("B2BCODE").toLongLong(), 0);
        const QVariantList birimler = b->liste("STOK_KARTI_BIRIMLERI");
        QCOMPARE(adlar(birimler), QStringList({ "ADET", "KOLI" }));
        QCOMPARE(sayilar(birimler, "LOGICALREF"), QList<qint64>({ -1, -1 }));
        QCOMPARE(sayilar(birimler, "LINENR"), QList<qint64>({ -1, -1 }));
        QCOMPARE(sayilar(birimler, "UNITLINEREF"), QList<qint64>({ 51, 52 }));
        QCOMPARE(birimler.at(1).toMap().value("CODE").toString(), QString("KL")); // the whole line is copied
        // On a new card no factor can be edited, not even that of KOLI, as the factors belong to
        // the chosen set. On a stored card the units beside the main one can be edited.
        for (const QVariant &v : birimler)
            QVERIFY(!StokEkleGuncelleBack::donusumDuzenlenebilir(v.toMap()));
        QVERIFY(b->liste("STOK_KARTI_BARKOD_LISTESI").isEmpty());
        QVERIFY(b->liste("STOK_KARTI_FIYATLARI").isEmpty());
        QCOMPARE(b->birimSetleri().size(), 2);
    }

    // Every line of the set comes, however many the repository pages by.
    void birimSetiSayfaBoyundanBuyuk()
    {
        // No other insert uses set 8, so the count must be exactly the 130 lines added here. The
        // set can be switched because the card is new.
        for (int i = 0; i < 130; ++i)
            sql("insert into M_UNITSETL (LOGICALREF, NAME, UNITSETREF) values (?,?,8)",
                { 1000 + i, QString("U%1").arg(i) });
        auto b = acik();
        b->stokBirimDegistir(8);
        QCOMPARE(b->liste("STOK_KARTI_BIRIMLERI").size(), 130);
    }

    void kayitliKartOkunur()
    {
        auto b = kayitli({ birim(701, 71), birim(702, 72, 2), birim(703, 73, 3) });
        const auto istek = m_servis->isteklerYolu("/api/Malzeme/StokGetirByID");
        QCOMPARE(istek.size(), 1);
        QCOMPARE(istek.first().form.value("stok_id"), QString("123"));
        QVERIFY(b->mevcut());
        QCOMPARE(b->baslik(), QString("Kalem"));
        const QVariantList birimler = b->liste("STOK_KARTI_BIRIMLERI");
        QCOMPARE(adlar(birimler), QStringList({ "A", "B", "C" }));
        // Stored units are numbered 1, 2, 3 by their position although the service sent no LINENR,
        // whereas the units of a new card keep -1.
        QCOMPARE(sayilar(birimler, "LINENR"), QList<qint64>({ 1, 2, 3 }));
        QCOMPARE(sayilar(birimler, "LOGICALREF"), QList<qint64>({ 701, 702, 703 }));
        QCOMPARE(birimler.at(2).toMap().value("OZEL").toString(), QString("kalsin"));
        QVERIFY(!StokEkleGuncelleBack::donusumDuzenlenebilir(birimler.at(0).toMap()));
        QVERIFY(StokEkleGuncelleBack::donusumDuzenlenebilir(birimler.at(1).toMap()));
        QVERIFY(StokEkleGuncelleBack::donusumDuzenlenebilir(birimler.at(2).toMap()));
        // lists the answer lacked are there, empty
        QCOMPARE(b->kart().value("STOK_KARTI_BARKOD_LISTESI").typeId(), QMetaType::QVariantList);
        QCOMPARE(b->kart().value("STOK_KARTI_FIYATLARI").typeId(), QMetaType::QVariantList);
        // Comparing with a QVariant that holds an empty string tells a field that is present and
        // empty from one that is missing.
        QCOMPARE(b->kart().value("EK_BILGI").toMap().value("ITEM_DESCR"), QVariant(QString("")));
        // an existing card keeps its unit set
        b->stokBirimDegistir(5);
        // The same call replaces the units of a new card; on a stored card it must leave both the
        // set and the units alone.
        QCOMPARE(b->stokKarti().value("UNITSETREF").toLongLong(), 7);
        QCOMPARE(adlar(b->liste("STOK_KARTI_BIRIMLERI")), QStringList({ "A", "B", "C" }));
    }

    // A unit whose line is not held here stays on the card; dropping it would remove it on
    // the ERP at the next save.
    void yerelSatiriOlmayanBirimKalir()
    {
        // The line is deleted before the card is loaded, so no local name exists for the second
        // unit. It keeps its place and LINENR 2, and shows the number 72 where the name would be.
        sql("delete from M_UNITSETL where LOGICALREF = 72");
        auto b = kayitli({ birim(701, 71), birim(702, 72, 2), birim(703, 73, 3) });
        const QVariantList birimler = b->liste("STOK_KARTI_BIRIMLERI");
        QCOMPARE(sayilar(birimler, "LOGICALREF"), QList<qint64>({ 701, 702, 703 }));
        QCOMPARE(sayilar(birimler, "LINENR"), QList<qint64>({ 1, 2, 3 }));
        QVERIFY(adlar(birimler).at(1).contains("72"));
    }

    void okunamayanKartKaydedilmez_data()
    {
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QVariant>("govde");
        // The rows fail in different ways: a refusal whose body looks like a card, a list where a
        // map is expected, and a card whose STOK_KARTI is a text. Loading therefore has to check
        // the result code as well as the shape of the body.
        QTest::newRow("refused") << 0
                                 << QVariant(QVariantMap { { "STOK_KARTI", QVariantMap { { "LOGICALREF", 123 } } } });
        QTest::newRow("not a card") << 1 << QVariant(QVariantList { 1, 2 });
        QTest::newRow("card without its fields") << 1 << QVariant(QVariantMap { { "STOK_KARTI", "x" } });
    }

    void okunamayanKartKaydedilmez()
    {
        QFETCH(int, sonuc);
        QFETCH(QVariant, govde);
        m_servis->sonucVer("/api/Malzeme/StokGetirByID", sonuc, govde);
        auto b = acik(QVariantMap { { "LOGICALREF", 123 }, { "NAME", "Kalem" } });
        QVERIFY(b->okunamadi());
        QTRY_VERIFY(gorunenSnack().contains(Static::getLangData("islem_hata")));
        // The service would accept a save now, so the empty request list below shows that onayla
        // stopped by itself and was not merely refused.
        m_servis->sonucVer("/api/Malzeme/StokEkleGuncelle", 1);
        QSignalSpy kapat(b.get(), &StokEkleGuncelleBack::kapat);
        QVERIFY(!bekle(b->onayla()));
        QVERIFY(m_servis->isteklerYolu("/api/Malzeme/StokEkleGuncelle").isEmpty());
        QCOMPARE(kapat.size(), 0);
    }

    // What the user types, how the three ways of writing a number read alike, and what is
    // refused: the card keeps its last good value.
    void sayiAlanlari_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<double>("carpan");
        QTest::newRow("whole") << "18" << 18.0 << 18.0;
        QTest::newRow("comma decimal") << "8,5" << 8.5 << 8.5;
        // When both separators occur, the later one is the decimal sign, so "1.500,50" and
        // "1,500.50" both give 1500.5. As a VAT rate that lies above 100 and is refused, which
        // leaves 20; as a factor it is accepted.
        QTest::newRow("grouped, comma decimal") << "1.500,50" << 20.0 << 1500.5;
        QTest::newRow("comma decimal, long") << "1500,5" << 20.0 << 1500.5;
        QTest::newRow("grouped, point decimal") << "1,500.50" << 20.0 << 1500.5;
        QTest::newRow("emptied") << "" << 20.0 << 2.0;
        QTest::newRow("junk") << "12a" << 20.0 << 2.0;
        QTest::newRow("letters only") << "abc" << 20.0 << 2.0;
        QTest::newRow("negative") << "-5" << 20.0 << 2.0;
        // Zero is a valid VAT rate but not a valid factor, so the rate becomes 0 while the factor
        // keeps its stored 2.
        QTest::newRow("zero") << "0" << 0.0 << 2.0;
        QTest::newRow("VAT above 100") << "120" << 20.0 << 120.0;
    }

    void sayiAlanlari()
    {
        QFETCH(QString, metin);
        QFETCH(double, kdv);
        QFETCH(double, carpan);
        m_servis->sonucVer("/api/Malzeme/StokGetirByID", 1, kayitliKart({ birim(701, 71), birim(702, 72, 2) }));
        StokEkleGuncellePage sayfa(QVariantMap { { "LOGICALREF", "123" }, { "NAME", "Kalem" } });
        StokEkleGuncelleBack &b = sayfa.back();
        QTRY_VERIFY(b.yuklendi());
        // The card arrives with VAT 18, the very number the "whole" row types. Starting from 20
        // makes an accepted rate a visible change, and waiting for the field to show 20 makes sure
        // the redraw does not overwrite what is typed next.
        b.kdvYaz(20);
        Q_EMIT b.degisti();
        QTRY_COMPARE(sayfa.findChild<KwSayiAlani *>("alan_VAT")->deger(), 20.0);
        sayiYaz(&sayfa, "alan_VAT", metin);
        for (const char *k : { "VAT", "SELLVAT", "RETURNVAT", "SELLPRVAT", "RETURNPRVAT" })
            QCOMPARE(b.stokKarti().value(k).toDouble(), kdv);
        // This field is CONVFACT2 of the unit at index 1, which starts at 2. A refused text must
        // therefore leave 2 there.
        sayiYaz(&sayfa, "donusum2_1", metin);
        QCOMPARE(b.liste("STOK_KARTI_BIRIMLERI").at(1).toMap().value("CONVFACT2").toDouble(), carpan);
        // what goes to the service is what the card holds
        m_servis->sonucVer("/api/Malzeme/StokEkleGuncelle", 1);
        QTest::mouseClick(sayfa.findChild<QToolButton *>("kaydetButonu"), Qt::LeftButton);
        QTRY_COMPARE(m_servis->isteklerYolu("/api/Malzeme/StokEkleGuncelle").size(), 1);
        // The save is one form field, stokliste, whose JSON is a list with the card as its single
        // entry, hence the first() before the card's keys are read.
        const QVariantMap giden = KavJson::parse(
            m_servis->isteklerYolu("/api/Malzeme/StokEkleGuncelle").first().form.value("stokliste").toUtf8())
                                      .toList()
                                      .first()
                                      .toMap();
        QCOMPARE(giden.value("STOK_KARTI").toMap().value("SELLVAT").toDouble(), kdv);
        QCOMPARE(giden.value("STOK_KARTI_BIRIMLERI").toList().at(1).toMap().value("CONVFACT2").toDouble(), carpan);
    }

    void donusum()
    {
        auto b = kayitli({ birim(701, 71), birim(702, 72, 2) });
        // The arguments are the unit's index, which of the two factors to write, and the value.
        // The 0 that follows is refused and leaves 12.5 in place.
        b->donusumYaz(1, 2, 12.5);
        QCOMPARE(b->liste("STOK_KARTI_BIRIMLERI").at(1).toMap().value("CONVFACT2").toDouble(), 12.5);
        b->donusumYaz(1, 2, 0);
        QCOMPARE(b->liste("STOK_KARTI_BIRIMLERI").at(1).toMap().value("CONVFACT2").toDouble(), 12.5);
        b->donusumYaz(1, 1, 3);
        QCOMPARE(b->liste("STOK_KARTI_BIRIMLERI").at(1).toMap().value("CONVFACT1").toDouble(), 3.0);
    }

    void barkodEkleSil()
    {
        // Both units get the same barcode text, so only the unit can tell the two entries apart.
        auto b = kayitli({ birim(77, 71), birim(78, 72, 2) });
        const QVariantMap u77 = b->liste("STOK_KARTI_BIRIMLERI").at(0).toMap();
        const QVariantMap u78 = b->liste("STOK_KARTI_BIRIMLERI").at(1).toMap();
        bekle(b->stokBirimBarkodEkleGuncelle(u77, QString("869")));
        bekle(b->stokBirimBarkodEkleGuncelle(u77, QString("")));
        bekle(b->stokBirimBarkodEkleGuncelle(u78, QString("869")));
        {
            // The fake scanner gives its answers in turn: an empty text for a cancelled scan, then
            // one with spaces around it. Passing nullopt asks for a scan, while a given text is
            // used directly and the scanner is not called.
            SahteBarkodTarayici tarayici({ "", "  x " });
            bekle(b->stokBirimBarkodEkleGuncelle(u77, std::nullopt)); // cancelled: nothing
            bekle(b->stokBirimBarkodEkleGuncelle(u77, std::nullopt));
            QCOMPARE(tarayici.taramaSayisi(), 2);
        }
        const QVariantList l = b->liste("STOK_KARTI_BARKOD_LISTESI");
        // Five calls leave three entries: 869 for unit 77 at index 0, 869 for unit 78 at index 1
        // and the scanned text for unit 77 at index 2. The empty text and the cancelled scan add
        // none.
        QCOMPARE(l.size(), 3);
        const QVariantMap ilk = l.first().toMap();
        QCOMPARE(QStringList(ilk.keys()).size(), 14);
        QCOMPARE(ilk.value("ITMUNITAREF").toLongLong(), 77);
        QCOMPARE(ilk.value("UNITLINEREF").toLongLong(), 71);
        QCOMPARE(ilk.value("ITEMREF").toLongLong(), 123);
        QCOMPARE(ilk.value("LOGICALREF").toLongLong(), -1);
        QCOMPARE(ilk.value("LINENR").toLongLong(), -1);
        QCOMPARE(ilk.value("RECSTATUS").toLongLong(), 1);
        QCOMPARE(ilk.value("BARCODE").toString(), QString("869"));
        QCOMPARE(l.at(2).toMap().value("BARCODE").toString(), QString("  x ")); // taken as read
        // The numbers are positions in the barcode list of the whole card, the same that
        // stokBirimBarkodSil takes.
        QCOMPARE(b->stokBirimBarkodlari(u77), QList<int>({ 0, 2 }));
        QCOMPARE(b->stokBirimBarkodlari(u78), QList<int>({ 1 }));
        const QByteArray json
            = StokEkleGuncelleBack::kartJson(QVariantMap { { "STOK_KARTI_BARKOD_LISTESI", QVariantList { ilk } } });
        // The slice starts at the barcode object and runs to the end of the text. The brackets
        // that close after the object take the depth to 0 and below, so no more keys are gathered.
        QCOMPARE(anahtarSirasi(json.mid(json.indexOf('{', 1))), StokEkleGuncelleBack::barkodAnahtarlari());
        // the same text on another unit: the one deleted is the one asked for
        b->stokBirimBarkodSil(1);
        // Deleting index 1 moves the scanned barcode from 2 to 1, so positions read before a
        // delete are no longer valid after it.
        QCOMPARE(b->stokBirimBarkodlari(u77), QList<int>({ 0, 1 }));
        QVERIFY(b->stokBirimBarkodlari(u78).isEmpty());
        QCOMPARE(b->liste("STOK_KARTI_BARKOD_LISTESI").at(0).toMap().value("ITMUNITAREF").toLongLong(), 77);
    }

    // Units not stored yet list only the barcodes added for their own unit line.
    void kaydedilmemisBirimBarkodlari()
    {
        auto b = acik();
        const QVariantList birimler = b->liste("STOK_KARTI_BIRIMLERI");
        bekle(b->stokBirimBarkodEkleGuncelle(birimler.at(0).toMap(), QString("A1")));
        bekle(b->stokBirimBarkodEkleGuncelle(birimler.at(1).toMap(), QString("K1")));
        QCOMPARE(b->stokBirimBarkodlari(birimler.at(0).toMap()), QList<int>({ 0 }));
        QCOMPARE(b->stokBirimBarkodlari(birimler.at(1).toMap()), QList<int>({ 1 }));
        QCOMPARE(b->liste("STOK_KARTI_BARKOD_LISTESI").at(1).toMap().value("ITMUNITAREF").toLongLong(), -1);
    }

    // The barcodes and prices of units the set change removed go with them.
    void birimSetiDegisince()
    {
        auto b = acik();
        const QVariantMap adet = b->liste("STOK_KARTI_BIRIMLERI").at(0).toMap();
        bekle(b->stokBirimBarkodEkleGuncelle(adet, QString("A1")));
        b->kart().insert("STOK_KARTI_FIYATLARI",
            QVariantList {
                QVariantMap { { "UOMREF", 51 }, { "PRICE", 3 } }, QVariantMap { { "UOMREF", 999 }, { "PRICE", 4 } } });
        b->stokBirimDegistir(6);
        QCOMPARE(b->stokKarti().value("UNITSETREF").toLongLong(), 6);
        QCOMPARE(adlar(b->liste("STOK_KARTI_BIRIMLERI")), QStringList({ "PAKET" }));
        QCOMPARE(sayilar(b->liste("STOK_KARTI_BIRIMLERI"), "LINENR"), QList<qint64>({ -1 }));
        QVERIFY(b->liste("STOK_KARTI_BARKOD_LISTESI").isEmpty());
        QCOMPARE(sayilar(b->liste("STOK_KARTI_FIYATLARI"), "UOMREF"), QList<qint64>({ 999 }));
    }

    // A second press while the service still answers the first sends nothing; a refused save
    // lets the next one go.
    void ikinciBasisTekKayit()
    {
        m_servis->sonucVer("/api/Malzeme/StokGetirByID", 1, kayitliKart({ birim(701, 71) }));
        StokEkleGuncellePage sayfa(QVariantMap { { "LOGICALREF", "123" }, { "NAME", "Kalem" } });
        QTRY_VERIFY(sayfa.back().yuklendi());
        m_servis->sonucVer("/api/Malzeme/StokEkleGuncelle", 0);
        // The first answer is a refusal held back for 300 ms, so the presses that follow come
        // while that save is still travelling.
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        auto *buton = sayfa.findChild<QToolButton *>("kaydetButonu");
        buton->click();
        buton->click();
        // a change that redraws the page while the save travels leaves the button off
        sayfa.findChild<QCheckBox *>("perakendeAnahtari")->click();
        // 50 ms is enough for the redraw but well short of the 300 ms delay, so the button is
        // checked while the save is still unanswered.
        QTest::qWait(50);
        QVERIFY(!sayfa.findChild<QToolButton *>("kaydetButonu")->isEnabled());
        sayfa.findChild<QToolButton *>("kaydetButonu")->click();
        QTRY_VERIFY(gorunenSnack().contains(Static::getLangData("islem_hata")));
        QTRY_VERIFY(buton->isEnabled());
        // Requests caused by the extra presses would have arrived by the end of this wait, so a
        // count of one is final.
        QTest::qWait(400);
        QCOMPARE(m_servis->isteklerYolu("/api/Malzeme/StokEkleGuncelle").size(), 1);
        m_servis->sonucVer("/api/Malzeme/StokEkleGuncelle", 1);
        // The spy is attached only after the refusal, so the close it counts belongs to the second
        // save, the one the service accepts.
        QSignalSpy kapat(&sayfa.back(), &StokEkleGuncelleBack::kapat);
        buton->click();
        QTRY_COMPARE(kapat.size(), 1);
        QCOMPARE(m_servis->isteklerYolu("/api/Malzeme/StokEkleGuncelle").size(), 2);
    }

    void kaydet_data()
    {
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<bool>("kapandi");
        QTest::newRow("taken") << 1 << true;
        QTest::newRow("refused") << 0 << false;
    }

    void kaydet()
    {
        QFETCH(int, sonuc);
        QFETCH(bool, kapandi);
        auto b = kayitli({ birim(701, 71) });
        // An empty code does not block the save; it is sent as an empty text.
        b->alanYaz("CODE", "");
        m_servis->sonucVer("/api/Malzeme/StokEkleGuncelle", sonuc);
        QSignalSpy kapat(b.get(), &StokEkleGuncelleBack::kapat);
        QCOMPARE(bekle(b->onayla()), kapandi);
        QCOMPARE(kapat.size(), kapandi ? 1 : 0);
        const auto istek = m_servis->isteklerYolu("/api/Malzeme/StokEkleGuncelle");
        QCOMPARE(istek.size(), 1);
        QCOMPARE(istek.first().form.keys(), QStringList({ "stokliste" }));
        const QVariantList liste = KavJson::parse(istek.first().form.value("stokliste").toUtf8()).toList();
        QCOMPARE(liste.size(), 1);
        const QVariantMap giden = liste.first().toMap();
        QCOMPARE(giden.value("STOK_KARTI").toMap().value("ERP_ALANI").toString(), QString("aynen"));
        QCOMPARE(giden.value("STOK_KARTI").toMap().value("CODE").toString(), QString(""));
        QCOMPARE(giden.value("KAYNAK_REF").toLongLong(), 9);
        // The fetched card had no price list, yet it is sent as an empty list and not left out.
        QCOMPARE(giden.value("STOK_KARTI_FIYATLARI").typeId(), QMetaType::QVariantList);
        QTRY_VERIFY(
            gorunenSnack().contains(Static::getLangData(kapandi ? "islem_basariyla_tamamlandi" : "islem_hata")));
    }

    // The unit of a new price: the only one, or the one chosen when there are several.
    void fiyatBirimi_data()
    {
        QTest::addColumn<int>("birimSayisi");
        QTest::addColumn<QVariant>("secim"); // the radio answer, invalid when none is asked
        QTest::addColumn<qint64>("uomref"); // -2: the page is not opened
        QTest::newRow("one unit, no question") << 1 << QVariant() << qint64(71);
        QTest::newRow("three units, second chosen") << 3 << QVariant(72) << qint64(72);
        QTest::newRow("three units, dismissed") << 3 << QVariant(-1) << qint64(-2);
        QTest::newRow("no unit") << 0 << QVariant() << qint64(-2);
    }

    void fiyatBirimi()
    {
        QFETCH(int, birimSayisi);
        QFETCH(QVariant, secim);
        QFETCH(qint64, uomref);
        QVariantList birimler;
        for (int i = 0; i < birimSayisi; ++i)
            birimler << birim(701 + i, 71 + i);
        auto b = kayitli(birimler);
        // The units are also cleared on the loaded card, so this row has none whatever loading
        // makes of an empty list.
        if (birimSayisi == 0)
            b->kart().insert("STOK_KARTI_BIRIMLERI", QVariantList());
        KwBetik betik;
        if (secim.isValid())
            betik.radyo(secim.toInt());
        QList<QVariantMap> acilan;
        // Takes the place of the price page: it notes the class name and the arguments, then
        // returns a new row for the unit it was given, as confirming the page would. It refers to
        // the local acilan, so it must not be called after this test; cleanup empties it.
        SayfaKayitlari::acici() = [&acilan](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            QVariantMap k = a;
            k.insert("sinif", sinif);
            acilan << k;
            QVariantMap satir = StokEkleGuncelleFiyatPage::yeniSatir(QDateTime::currentDateTime());
            satir.insert("UOMREF", a.value("birim").toMap().value("UNITLINEREF"));
            co_return satir;
        };
        bekle(b->stokFiyatEkleGuncelle());
        QCOMPARE(betik.bekleyen(), 0);
        if (uomref == -2) {
            QVERIFY(acilan.isEmpty());
            QVERIFY(b->liste("STOK_KARTI_FIYATLARI").isEmpty());
            return;
        }
        QCOMPARE(acilan.size(), 1);
        QCOMPARE(acilan.first().value("sinif").toString(), QString("StokEkleGuncelleFiyatPage"));
        // A missing "fiyat" argument is what makes this a new price; fiyatDegistir expects the
        // argument to be there with the row to change.
        QVERIFY(!acilan.first().contains("fiyat"));
        QCOMPARE(sayilar(b->liste("STOK_KARTI_FIYATLARI"), "UOMREF"), QList<qint64>({ uomref }));
    }

    // A changed price takes its own place; a dismissed dialog leaves the row as it was.
    void fiyatDegistir()
    {
        auto b = kayitli({ birim(701, 71), birim(702, 72) });
        b->kart().insert("STOK_KARTI_FIYATLARI",
            QVariantList {
                QVariantMap { { "ID", "A" }, { "PRICE", 1 } }, QVariantMap { { "ID", "B" }, { "PRICE", 2 } } });
        QVariant cevap = QVariantMap { { "ID", "B" }, { "PRICE", 20 } };
        QVariantMap verilen;
        // cevap is captured by reference, so making it invalid later turns the same opener into a
        // dialog that was dismissed.
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &a) -> QCoro::Task<QVariant> {
            verilen = a;
            co_return cevap;
        };
        // The argument is the index in the price list. Index 1 is row B, whose price goes from 2
        // to 20 while A keeps 1; calling without an index adds a price instead.
        bekle(b->stokFiyatEkleGuncelle(1));
        QVERIFY(!verilen.contains("birim")); // several units: the row keeps its own
        QCOMPARE(verilen.value("fiyat").toMap().value("ID").toString(), QString("B"));
        QCOMPARE(sayilar(b->liste("STOK_KARTI_FIYATLARI"), "PRICE"), QList<qint64>({ 1, 20 }));
        cevap = QVariant();
        bekle(b->stokFiyatEkleGuncelle(0));
        QCOMPARE(sayilar(b->liste("STOK_KARTI_FIYATLARI"), "PRICE"), QList<qint64>({ 1, 20 }));
    }

    void yeniFiyatSatiri()
    {
        // The time is passed in, so the dates can be checked exactly: the price starts one day
        // earlier, on 2024-03-04, and ends two years later, on 2026-03-05, with the milliseconds
        // kept.
        const QDateTime an(QDate(2024, 3, 5), QTime(14, 7, 9, 120));
        const QVariantMap s = StokEkleGuncelleFiyatPage::yeniSatir(an);
        QCOMPARE(s.size(), 18);
        QCOMPARE(s.value("LOGICALREF").toLongLong(), -1);
        QCOMPARE(s.value("PTYPE").toLongLong(), 2);
        QCOMPARE(s.value("CURRENCY").toLongLong(), 160);
        QCOMPARE(s.value("INCVAT").toLongLong(), 0);
        QCOMPARE(s.value("ACTIVE").toLongLong(), 0);
        QCOMPARE(s.value("UOMREF").toLongLong(), -1);
        QVERIFY(!s.value("ID").toString().isEmpty());
        QCOMPARE(s.value("BEGDATE").toString(), QString("2024-03-04 14:07:09.120"));
        QCOMPARE(s.value("ENDDATE").toString(), QString("2026-03-05 14:07:09.120"));
    }

    void fiyatAlanlari_data()
    {
        QTest::addColumn<QString>("fiyat");
        QTest::addColumn<QString>("oncelik");
        QTest::addColumn<double>("beklenenFiyat");
        QTest::addColumn<qint64>("beklenenOncelik");
        // The row starts with price 4 and priority 7, so these numbers in the expected columns
        // mean the text was refused. A priority has to be a whole number: "1,5" is ignored and not
        // rounded, though "12,5" is a valid price.
        QTest::newRow("priority 3, price 15") << "15"
                                              << "3" << 15.0 << qint64(3);
        QTest::newRow("priority 1.5 ignored") << "12,5"
                                              << "1,5" << 12.5 << qint64(7);
        QTest::newRow("grouped price") << "1.500,50"
                                       << "" << 1500.5 << qint64(7);
        QTest::newRow("point decimal price") << "1,500.50"
                                             << "x" << 1500.5 << qint64(7);
        QTest::newRow("empty texts change nothing") << ""
                                                    << "" << 4.0 << qint64(7);
        QTest::newRow("not a number keeps the price") << "abc"
                                                      << "x" << 4.0 << qint64(7);
        QTest::newRow("junk after a number") << "12a"
                                             << "3b" << 4.0 << qint64(7);
        QTest::newRow("negative refused") << "-3"
                                          << "-1" << 4.0 << qint64(7);
    }

    void fiyatAlanlari()
    {
        QFETCH(QString, fiyat);
        QFETCH(QString, oncelik);
        QFETCH(double, beklenenFiyat);
        QFETCH(qint64, beklenenOncelik);
        StokEkleGuncelleFiyatPage sayfa(std::nullopt, QVariantMap { { "PRICE", 4.0 }, { "PRIORITY", 7 } });
        sayiYaz(&sayfa, "alan_PRICE", fiyat);
        sayiYaz(&sayfa, "alan_PRIORITY", oncelik);
        QCOMPARE(sayfa.satir().value("PRICE").toDouble(), beklenenFiyat);
        QCOMPARE(sayfa.satir().value("PRIORITY").toLongLong(), beklenenOncelik);
    }

    // The page edits its own copy: typing into a stored price changes the card only once
    // the check button hands the row back.
    void fiyatSayfasiKopyaUzerinde()
    {
        const QVariantMap kayitli { { "LOGICALREF", 5 }, { "PRICE", 4.0 }, { "UOMREF", 70 } };
        KwDialogs dialogs;
        auto *sayfa = new StokEkleGuncelleFiyatPage(QVariantMap { { "UNITLINEREF", 71 } }, kayitli);
        // The task is kept and not awaited yet, so the test can type while the dialog is open. It
        // is awaited after the check button has been pressed, and the page pointer is not used
        // from then on.
        auto gorev = dialogs.showPageInModal(nullptr, sayfa);
        // A unit passed in wins over the stored row: UOMREF changes from 70 to 71.
        QCOMPARE(sayfa->satir().value("UOMREF").toLongLong(), 71);
        auto *sayi = sayfa->findChild<KwSayiAlani *>("alan_PRICE");
        QVERIFY(sayi);
        QLineEdit *alan = sayi->satir();
        QCOMPARE(alan->text(), QString("4"));
        alan->selectAll();
        // The row follows the typing at once, without Enter, while the caller's map keeps 4.
        QTest::keyClicks(alan, "15");
        QCOMPARE(sayfa->satir().value("PRICE").toDouble(), 15.0);
        QCOMPARE(kayitli.value("PRICE").toDouble(), 4.0);
        // Enter in a field hands nothing back: only the check button does
        QTRY_VERIFY(alan->isVisible());
        QTest::keyClick(alan, Qt::Key_Return);
        // Gives a dialog that wrongly closes on Enter time to do so; the task stays unready as
        // long as the dialog is open.
        QTest::qWait(50);
        QVERIFY(!gorev.isReady());
        QTest::mouseClick(sayfa->findChild<QToolButton *>("kaydetButonu"), Qt::LeftButton);
        QCOMPARE(QCoro::waitFor(gorev).toMap().value("PRICE").toDouble(), 15.0);
        // With neither a unit nor a row the page starts from yeniSatir, whose UOMREF is -1.
        StokEkleGuncelleFiyatPage yeni(std::nullopt, std::nullopt);
        QCOMPARE(yeni.satir().value("UOMREF").toLongLong(), -1);
    }

    // The page writes what the fields and pickers give into the card; a picker closed
    // without a choice changes nothing.
    void sayfaAlanlari()
    {
        QMap<QString, QVariantMap> acilan;
        // Only the category picker returns a choice; the others give an invalid value, like a
        // picker closed without one. The arguments are kept by class name, so the test can wait
        // until the code picker has been asked for.
        SayfaKayitlari::acici() = [&acilan](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan.insert(sinif, a);
            co_return sinif == "StokKategorilerPage" ? QVariant("GIDA") : QVariant();
        };
        StokEkleGuncellePage sayfa;
        StokEkleGuncelleBack &b = sayfa.back();
        QTRY_VERIFY(b.yuklendi());
        QTRY_VERIFY(sayfa.findChild<KwSayiAlani *>("alan_VAT"));
        QCOMPARE(sayfa.findChild<KwSayiAlani *>("alan_VAT")->satir()->text(), QString("20"));
        sayfa.findChild<QToolButton *>("kategoriSec")->click();
        QTRY_COMPARE(b.stokKarti().value("STGRPCODE").toString(), QString("GIDA"));
        // A value is put in first, so a picker that wrongly wrote its empty answer would be
        // noticed.
        b.alanYaz("SPECODE", "ESKI");
        sayfa.findChild<QToolButton *>("ozelKodSec")->click();
        QTRY_VERIFY(acilan.contains("BelgeKodTanimlariPage"));
        const QVariantMap kod = acilan.value("BelgeKodTanimlariPage");
        QCOMPARE(kod.value("tur").toInt(), 5);
        QCOMPARE(kod.value("varyant").toInt(), 2);
        QCOMPARE(kod.value("bayrak1").toInt(), 1);
        QCOMPARE(kod.value("bayrak2").toInt(), -1);
        QCOMPARE(kod.value("kodTipi").toInt(), -1);
        QCOMPARE(b.stokKarti().value("SPECODE").toString(), QString("ESKI"));
        // fields are rebuilt after each redraw: find them again
        QTRY_COMPARE(sayfa.findChild<QLineEdit *>("alan_STGRPCODE")->text(), QString("GIDA"));
        sayiYaz(&sayfa, "alan_VAT", "18");
        QCOMPARE(b.stokKarti().value("RETURNPRVAT").toDouble(), 18.0);
        sayfa.findChild<QCheckBox *>("perakendeAnahtari")->click();
        QCOMPARE(b.stokKarti().value("B2BCODE").toLongLong(), 1);
        // The redraw has to show the new state before the next click; otherwise the click could
        // reach a box that is about to be replaced. The state is stored as the number 1 or 0 in
        // B2BCODE.
        QTRY_VERIFY(sayfa.findChild<QCheckBox *>("perakendeAnahtari")->isChecked());
        sayfa.findChild<QCheckBox *>("perakendeAnahtari")->click();
        QCOMPARE(b.stokKarti().value("B2BCODE").toLongLong(), 0);
        QTRY_VERIFY(sayfa.findChild<QLineEdit *>("barkodAlani_0"));
        sayfa.findChild<QLineEdit *>("barkodAlani_0")->setText("8690001");
        sayfa.findChild<QToolButton *>("barkodEkle_0")->click();
        QTRY_COMPARE(b.liste("STOK_KARTI_BARKOD_LISTESI").size(), 1);
        // The field must be empty again after the barcode is added, and the new entry gets a
        // delete button of its own.
        QTRY_COMPARE(sayfa.findChild<QLineEdit *>("barkodAlani_0")->text(), QString());
        QVERIFY(sayfa.findChild<QToolButton *>("barkodSil_0_0"));
    }
};

KAV_TEST(StokEkleGuncelleTest)
#include "tst_StokEkleGuncelleTest.moc"
