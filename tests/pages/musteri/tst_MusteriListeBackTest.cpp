/*
 * Tests the customer list's back end: searching cards, the action buttons allowed by the user's
 * rights, the menu behind a tapped customer, and the checks in front of documents and payments.
 * Before each run init() writes three basic cards and installs recorders for opened pages and
 * alerts; a test then stores rights, queues dialog answers in KwBetik, runs the coroutine with
 * bekle() and reads the records. Search results are also compared with a plain SQL query that
 * serves as reference. Most hooks and settings are static, so cleanup() has to put them back or
 * they would leak into the next test.
 */
#include "BaseRepository.h"
#include "BllCariKart.h"
#include "BllTahsilatOdeme.h"
#include "EkranBaglantilari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSqlite.h"
#include "KavTestRegistry.h"
#include "KayitBaglantiAcici.h"
#include "KonumKaynagi.h"
#include "KwBetik.h"
#include "KwTestYardimcisi.h"
#include "M_CLCARD.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "Yetki.h"
#include "musteri_liste/MusteriListeBack.h"
#include "musteri_tahsilat_odeme/MusteriTahsilatOdemeBack.h"

#include <QDialog>
#include <QScopeGuard>
#include <QTest>
#include <memory>

namespace {

// The device stands where a test puts it.
struct SabitKonum : KonumKaynagi
{
    // A position source for KonumKaynagi::ayarla(). It returns the same point on each call, so the
    // measured distance depends on the card's location alone.
    double enlem;
    double boylam;
    SabitKonum(double e, double b)
        : enlem(e)
        , boylam(b)
    {
    }
    Konum simdiki() const override
    {
        Konum k;
        k.enlem = enlem;
        k.boylam = boylam;
        return k;
    }
};

void cariEkle(const QVariantMap &satir)
{
    BaseRepository(QStringLiteral("M_CLCARD")).insertOrUpdate(satir, true);
}

// Writes the whole rights text at once. A second call replaces what the first one stored, so all
// rights a test needs must go into the same call.
void yetkiYaz(const QVariantMap &belge, const QVariantMap &cariYetki = {})
{
    QVariantMap kok { { "BELGE_YETKI", belge }, { "CARI_YETKI", cariYetki } };
    KavLocalStorage().setLocalStorageString(
        QStringLiteral("yetki"), QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT", kok } })));
}

// Keeps the order of the list, because the order of the buttons is part of what is tested.
QStringList buttonIDleri(const QVariantList &l)
{
    QStringList s;
    for (const QVariant &v : l)
        s << v.toMap().value("buttonID").toString();
    return s;
}

// Sorted by character code, not by Turkish rules, and the expected lists must be written that way:
// "Tipsiz" comes before "İNŞAAT LTD.", since İ lies behind the ASCII letters, and "İNŞAAT" before
// "İnşaat", since N comes before n.
QStringList adlar(const QList<QVariantMap> &satirlar)
{
    QStringList s;
    for (const QVariantMap &r : satirlar)
        s << r.value("DEFINITION_").toString();
    s.sort();
    return s;
}

// Cards with dotted and dotless capitals, quotes, LIKE's wildcards, codes and no codes.
void karisikCarilerEkle()
{
    const QStringList basliklar { "İnşaat Malzemeleri", "İNŞAAT LTD.", "Kırtasiye", "KIRTASİYE", "Işık Petrol",
        "IŞIK", "ışıklı", "Özgür Gıda", "öz GIDA", "Ağrı Büfe", "A_B Ticaret", "AB Ticaret", "A%Ş Ltd", "O'NUN",
        "Çağçağ", "", "a\"b\" TİCARET", "ŞIKLIK Ltd" };
    // The remainders spread codes, cities, states and extra fields over the 18 titles, with keys
    // 100 to 117. Card 107, "Özgür Gıda", gets CODE "120.07" (7 % 3 is 1), CITY "İzmir" (odd),
    // ACTIVE 1 (7 % 4 is 3) and SPECODE2 "bölge_7" (7 % 5 is 2). Other tests refer to these keys,
    // so a title inserted in the middle would shift them.
    for (int i = 0; i < basliklar.size(); ++i) {
        QVariantMap c { { "LOGICALREF", 100 + i }, { "DEFINITION_", basliklar.at(i) },
            { "CODE", i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("120.0%1").arg(i)) },
            { "CITY", i % 2 ? QStringLiteral("İzmir") : QStringLiteral("IĞDIR") }, { "ACTIVE", i % 4 == 3 ? 1 : 0 } };
        if (i % 4 == 1)
            c.insert("DEFINITION2", QStringLiteral("Merkez Şube"));
        if (i % 5 == 2)
            c.insert("SPECODE2", QStringLiteral("bölge_7"));
        cariEkle(c);
    }
}

MusteriListeBack &back()
{
    // One object serves all comparisons, also across data rows, while init() replaces the database
    // environment around it.
    static MusteriListeBack b;
    return b;
}

// No condition beyond the defaults, status 0, and status 0 together with a city. "izmir" is typed
// in small letters and has to meet the stored "İzmir" through folding.
QList<MusteriAramaFiltresi> aramaFiltreleri()
{
    MusteriAramaFiltresi kullanilan;
    kullanilan.statu = 0;
    MusteriAramaFiltresi il = kullanilan;
    il.sehir = QStringLiteral("izmir");
    return { MusteriAramaFiltresi(), kullanilan, il };
}

// The keys the search gives, in order, and those of the same matching written out with
// nested replace() and LIKE and the same further conditions.
std::pair<QList<qint64>, QList<qint64>> aramaVeDuzSorgu(const QString &aranan, const MusteriAramaFiltresi &f)
{
    // Only the title is folded. The other three columns use LIKE as it is, which in SQLite ignores
    // case for ASCII letters only.
    QString sql = QStringLiteral("select LOGICALREF from M_CLCARD where (")
        + BllCariKart::turkceKatla(QStringLiteral("DEFINITION_"))
        + QStringLiteral(" LIKE ? OR CODE LIKE ? OR DEFINITION2 LIKE ? OR SPECODE2 LIKE ?)");
    const QString katli = QStringLiteral("%") + Ortak::trLowerCase(aranan) + QStringLiteral("%");
    const QString duz = QStringLiteral("%") + aranan + QStringLiteral("%");
    // One value per question mark, in the order of the columns above: the folded pattern for the
    // title, the text as typed for the other three.
    QVariantList p { katli, duz, duz, duz };
    // The further conditions come from the tested class itself, so this reference judges the text
    // matching and not the meaning of the filter. Their values are appended in the same step as
    // their SQL, because the question marks are filled by position.
    for (const CariAramaKosulu &c : MusteriListeBack::aramaKosullari(f)) {
        sql += QStringLiteral(" AND (") + c.kosul + QStringLiteral(")");
        p += c.degerler;
    }
    // The limit does not cut anything here: the 18 mixed cards and the three of init() stay far
    // below 100.
    const auto beklenen = BaseRepository(QStringLiteral("M_CLCARD")).execRawQuerySelect(sql + QStringLiteral(" LIMIT 100"), p);
    std::pair<QList<qint64>, QList<qint64>> r;
    for (const QVariantMap &s : back().musteriAra(aranan, f))
        r.first << s.value("LOGICALREF").toLongLong();
    for (const QVariantMap &s : beklenen.value_or(QList<QVariantMap>()))
        r.second << s.value("LOGICALREF").toLongLong();
    return r;
}

// 0.0045 degrees of latitude are about 500 m.
QString konumMetni(double metre)
{
    // The longitude stays 0, so from the point 0,0 the distance runs straight north: 600 m become
    // about 0.005396 degrees. Nine decimals keep the rounding far below a centimetre.
    return QStringLiteral("%1#0").arg(metre / 111194.93, 0, 'f', 9);
}

} // namespace

class MusteriListeBackTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    QStringList m_acilanlar;
    QList<QVariantMap> m_argumanlar;
    QStringList m_uyarilar;
    // CARDTYPE 2 marks a seller and 1 a buyer; the third card has no type. init() writes all three
    // to the table, so they also turn up in searches, as in the "status 2 keeps all" row.
    QVariantMap m_satici { { "LOGICALREF", 20 }, { "CODE", "S20" }, { "DEFINITION_", "Satıcı" }, { "CARDTYPE", 2 } };
    QVariantMap m_alici { { "LOGICALREF", 21 }, { "CODE", "A21" }, { "DEFINITION_", "Alıcı" }, { "CARDTYPE", 1 } };
    QVariantMap m_tipsiz { { "LOGICALREF", 22 }, { "CODE", "T22" }, { "DEFINITION_", "Tipsiz" } };

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        // Searches must read the table here. Only sifreliAramadaFiltreUygulanmaz() switches to the
        // list kept in memory.
        Static::ayarlarJsonSistem().remove("SIFRELEME_KULLAN");
        m_acilanlar.clear();
        m_argumanlar.clear();
        m_uyarilar.clear();
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilanlar << s;
            m_argumanlar << a;
            co_return QVariant();
        };
        // Stands in for the alert of the payment layer: it notes the text and says yes.
        // vadeKontroluTazeKartlaSorar() replaces it with one that says no. The parameters are
        // taken by value because this is a coroutine.
        BllTahsilatOdeme::uyarici() = [this](QString, QString metin, bool) -> QCoro::Task<bool> {
            m_uyarilar << metin;
            co_return true;
        };
        for (const QVariantMap &c : { m_satici, m_alici, m_tipsiz })
            cariEkle(c);
    }

    void cleanup()
    {
        // Two of these static hooks captured this object, and the position source may have been
        // set by a test. Clearing the rights brings back the defaults that
        // belgeEylemleriYetkiyle() expects in its first row.
        SayfaKayitlari::acici() = {};
        BllTahsilatOdeme::uyarici() = nullptr;
        BllCariKart::cariSecici() = nullptr;
        KonumKaynagi::ayarla(nullptr);
        Yetki::ekleGuncelleYetkiAyarlari().clear();
        Static::ayarlarJsonSistem().remove("SIFRELEME_KULLAN");
        m_servis.reset();
        m_ortam.reset();
    }

    void aramaMetniVeFiltreler_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QVariantMap>("filtre");
        QTest::addColumn<QStringList>("bulunanlar");
        const QVariantMap bos;
        QTest::newRow("dotted capitals fold both sides")
            << "İNŞAAT" << bos << QStringList { "İNŞAAT LTD.", "İnşaat Malzemeleri" };
        QTest::newRow("dotless I misses dotted i") << "KIRTASIYE" << bos << QStringList {};
        QTest::newRow("dotted İ finds it") << "KIRTASİYE" << bos << QStringList { "Kırtasiye" };
        QTest::newRow("code unfolded") << "K-07" << bos << QStringList { "Kırtasiye" };
        QTest::newRow("status 2 keeps all") << "" << QVariantMap { { "statu", 2 } }
                                            << QStringList { "Alıcı", "Eski Cari", "Kırtasiye", "Satıcı", "Tipsiz",
                                                   "İNŞAAT LTD.", "İnşaat Malzemeleri" };
        QTest::newRow("status 1 only not in use")
            << "" << QVariantMap { { "statu", 1 } } << QStringList { "Eski Cari" };
        // The balances are 2000 - 499 = 1501 and 1500.10 - 0 = 1500.10. Operator 2 with 1500.75
        // keeps only the first; a limit cut down to 1500 would let both through.
        QTest::newRow("balance kept as typed")
            << "" << QVariantMap { { "bakiye", 1500.75 }, { "op", 2 } } << QStringList { "İnşaat Malzemeleri" };
        QTest::newRow("operator 0 means no balance filter")
            << "İNŞAAT" << QVariantMap { { "bakiye", 1500.75 }, { "op", 0 } }
            << QStringList { "İNŞAAT LTD.", "İnşaat Malzemeleri" };
        QTest::newRow("balance 0 means no balance filter") << "İNŞAAT" << QVariantMap { { "bakiye", 0.0 }, { "op", 3 } }
                                                           << QStringList { "İNŞAAT LTD.", "İnşaat Malzemeleri" };
        QTest::newRow("city folded") << "" << QVariantMap { { "sehir", "İSTANBUL" } }
                                     << QStringList { "İNŞAAT LTD.", "İnşaat Malzemeleri" };
        QTest::newRow("town and special code")
            << "" << QVariantMap { { "ilce", "kadı" }, { "ozel", "B" } } << QStringList { "İnşaat Malzemeleri" };
        // Both texts would change the query if they were pasted into the SQL. As bound values they
        // are only searched for, and match no card.
        QTest::newRow("quote in a value is only a value")
            << "' OR 1=1 --" << QVariantMap { { "sehir", "x' OR '1'='1" } } << QStringList {};
    }

    void aramaMetniVeFiltreler()
    {
        QFETCH(QString, aranan);
        QFETCH(QVariantMap, filtre);
        QFETCH(QStringList, bulunanlar);
        cariEkle({ { "LOGICALREF", 1 }, { "CODE", "C1" }, { "DEFINITION_", "İnşaat Malzemeleri" }, { "ACTIVE", 0 },
            { "DEBIT", 2000.0 }, { "CREDIT", 499.0 }, { "CITY", "İstanbul" }, { "TOWN", "Kadıköy" },
            { "SPECODE", "B" } });
        cariEkle({ { "LOGICALREF", 2 }, { "CODE", "C2" }, { "DEFINITION_", "İNŞAAT LTD." }, { "ACTIVE", 0 },
            { "DEBIT", 1500.10 }, { "CREDIT", 0.0 }, { "CITY", "İSTANBUL" }, { "TOWN", "Kadıköy" },
            { "SPECODE", "A" } });
        cariEkle({ { "LOGICALREF", 3 }, { "CODE", "K-07" }, { "DEFINITION_", "Kırtasiye" }, { "ACTIVE", 0 },
            { "CITY", "Ankara" } });
        cariEkle({ { "LOGICALREF", 4 }, { "CODE", "E4" }, { "DEFINITION_", "Eski Cari" }, { "ACTIVE", 1 } });
        MusteriAramaFiltresi f;
        // Status and balance are set only when the row names them, so the other rows run with the
        // defaults of MusteriAramaFiltresi. A missing "op" reads as 0, which means no balance
        // filter.
        if (filtre.contains("statu"))
            f.statu = filtre.value("statu").toLongLong();
        if (filtre.contains("bakiye"))
            f.bakiye = filtre.value("bakiye").toDouble();
        f.operatorId = filtre.value("op").toLongLong();
        f.sehir = filtre.value("sehir").toString();
        f.ilce = filtre.value("ilce").toString();
        f.ozelKod = filtre.value("ozel").toString();
        MusteriListeBack back;
        QCOMPARE(adlar(back.musteriAra(aranan, f)), bulunanlar);
    }

    // The one-pass matching and the text index find exactly what the nested replace() with
    // LIKE finds, in the same order.
    void tekGecisliEslesmeAyniSatirlar_data()
    {
        QTest::addColumn<QString>("aranan");
        // Mixes the cases where a faster search could go its own way: the four Turkish i letters,
        // LIKE's wildcards % and _, both kinds of quotes, numbers, the empty text, and texts of
        // one or two letters next to longer ones.
        for (const char *a : { "İNŞAAT", "inşaat", "ınş", "KIR", "kır", "IŞIK", "ışık", "I", "i", "ğü", "ÖZ", "öz",
                 "şube", "ŞUBE", "120.0", "7", "", " ", "%", "_", "a_b", "A%Ş", "'", "çğç", "şık", "ŞIKL", "tİc",
                 "TICARET", "o'n", "\"x", "a\"b\"", "erkez Ş", "120.07", "BÖLGE", "bölge", "xyzzy", "ıı", "ltd" })
            QTest::newRow(a) << QString::fromUtf8(a);
    }

    void tekGecisliEslesmeAyniSatirlar()
    {
        QFETCH(QString, aranan);
        karisikCarilerEkle();
        // QCOMPARE on the lists checks the order as well as the hits.
        for (const MusteriAramaFiltresi &f : aramaFiltreleri()) {
            const auto [bulunan, beklenen] = aramaVeDuzSorgu(aranan, f);
            QCOMPARE(bulunan, beklenen);
        }

        const BaseRepository depo(QStringLiteral("M_CLCARD"));
        const QString katli = QStringLiteral("%") + Ortak::trLowerCase(aranan) + QStringLiteral("%");
        MusteriAramaFiltresi f;
        // The second half looks at the city condition alone. The search text is empty, and the
        // other filter fields keep their defaults, which must not drop any card, because the
        // reference query has no further condition.
        f.sehir = aranan;
        const auto ilBeklenen = depo.execRawQuerySelect(QStringLiteral("select LOGICALREF from M_CLCARD where ")
                + BllCariKart::turkceKatla(QStringLiteral("CITY")) + QStringLiteral(" LIKE ? LIMIT 100"),
            { katli });
        QList<qint64> c, d;
        for (const QVariantMap &r : BllCariKart().cariAra(QString(), MusteriListeBack::aramaKosullari(f)))
            c << r.value("LOGICALREF").toLongLong();
        for (const QVariantMap &r : *ilBeklenen)
            d << r.value("LOGICALREF").toLongLong();
        // An empty city adds no condition to the search, whereas the reference pattern "%%" would
        // still leave out cards whose CITY is NULL, so the two cannot be compared.
        if (!aranan.isEmpty())
            QCOMPARE(c, d);
    }

    // The index follows every write of a card after it was built, is built from the cards of
    // a database made before it, and is built again when a reset dropped the cards' table.
    void aramaIndeksiKartlarlaAdimda_data()
    {
        // The number selects the case in the switch of aramaIndeksiKartlarlaAdimda().
        QTest::addColumn<int>("degisim");
        QTest::newRow("title changed") << 0;
        QTest::newRow("code and second title changed") << 1;
        QTest::newRow("card added") << 2;
        QTest::newRow("card replaced under its key") << 3;
        QTest::newRow("card deleted") << 4;
        QTest::newRow("database made before the index") << 5;
        QTest::newRow("reset dropped the table") << 6;
        QTest::newRow("more hits than the index hands over") << 7;
    }

    void aramaIndeksiKartlarlaAdimda()
    {
        QFETCH(int, degisim);
        karisikCarilerEkle();
        BllCariKart kart;
        // the first search of three letters builds the index
        QVERIFY(back().musteriAra(QStringLiteral("yok"), {}).isEmpty());
        QVERIFY(kart.aramaIndeksiHazir());
        const BaseRepository depo(QStringLiteral("M_CLCARD"));
        // The limit is static. The guard restores it on each way out, also when a failed QCOMPARE
        // returns from the middle of the function.
        const auto sinirGeriAl
            = qScopeGuard([eski = BllCariKart::aramaIndeksiSiniri] { BllCariKart::aramaIndeksiSiniri = eski; });
        switch (degisim) {
        case 0:
            // Card 106 was "ışıklı". Afterwards "yeni", "IŞIL" and "ltd" have to find it and
            // "ışık" must not, so the old text has to leave the index as well.
            depo.execRawQuery(QStringLiteral("update M_CLCARD set DEFINITION_ = ? where LOGICALREF = 106"),
                { QStringLiteral("YENİ IŞILTI Ltd") });
            break;
        case 1:
            // Card 104 loses the code "120.04", so "120.0" must stop finding it, while "zq-9"
            // reaches the new code through the plain LIKE.
            depo.execRawQuery(QStringLiteral("update M_CLCARD set CODE = ?, DEFINITION2 = ? where LOGICALREF = 104"),
                { QStringLiteral("ZQ-9"), QStringLiteral("Yeni Şube") });
            break;
        case 2:
            cariEkle({ { "LOGICALREF", 300 }, { "CODE", "120.99" }, { "DEFINITION_", "Yeni Işık Gıda" } });
            break;
        case 3:
            // REPLACE deletes the old row and inserts a new one, and SQLite fires delete triggers
            // for that only when recursive triggers are switched on. The new row names no
            // DEFINITION2, so card 105 must not keep its old "Merkez Şube" in the index.
            depo.execRawQuery(QStringLiteral("replace into M_CLCARD (PK_ID, LOGICALREF, CODE, DEFINITION_) select "
                                             "PK_ID, LOGICALREF, ?, ? from M_CLCARD where LOGICALREF = 105"),
                { QStringLiteral("YN-1"), QStringLiteral("Yeni Ticaret") });
            break;
        case 4:
            // Both cards have "ışık" in their titles, so a leftover index entry would show up in
            // that search.
            depo.execRawQuery(QStringLiteral("delete from M_CLCARD where LOGICALREF in (104, 105)"));
            break;
        case 5:
            // Recreates a database that has never had the index. Card 301 is written while neither
            // triggers nor index table exist, so it can be found through the index only after that
            // has been built from the cards.
            for (const char *t : { "TR_M_CLCARD_ARAMA_EKLE", "TR_M_CLCARD_ARAMA_GUNCELLE", "TR_M_CLCARD_ARAMA_SIL" })
                depo.execRawQuery(QStringLiteral("drop trigger ") + QLatin1String(t));
            depo.execRawQuery(QStringLiteral("drop table M_CLCARD_ARAMA"));
            cariEkle({ { "LOGICALREF", 301 }, { "DEFINITION_", "Yeni Işık" } });
            break;
        case 6:
            // The reset is followed by the creation statements, as for a new database. Then two
            // cards are written, and searches such as "ticaret" must no longer return cards from
            // before the reset.
            KavSqlite().sifirlanacakTablolariSil();
            for (const QString &metin : KavSqlite::olusturmaMetinleri())
                depo.execRawQuery(metin);
            cariEkle({ { "LOGICALREF", 302 }, { "DEFINITION_", "Yeni Işık" } });
            cariEkle({ { "LOGICALREF", 303 }, { "CODE", "120.05" }, { "DEFINITION_", "Özgür" } });
            break;
        case 7:
            // With a limit of 2, "ticaret" has more hits than the index may hand over: cards 110,
            // 111 and 116. The search must still return all of them.
            BllCariKart::aramaIndeksiSiniri = 2;
            break;
        }
        // All of these have at least three letters, the length from which the index is used.
        for (const char *a : { "yeni", "YENİ", "ışık", "IŞIL", "şube", "120.0", "ticaret", "zq-9", "özgür", "gıda",
                 "İnşaat", "ltd" }) {
            const auto [bulunan, beklenen] = aramaVeDuzSorgu(QString::fromUtf8(a), {});
            QCOMPARE(bulunan, beklenen);
        }
        // Also holds for the cases that removed the index: the searches above must have brought it
        // back.
        QVERIFY(kart.aramaIndeksiHazir());
    }

    // With SIFRELEME_KULLAN set, the search runs over the list held in Static and looks only at
    // the text. The card lies in İzmir and is found although the filter asks for Ankara.
    void sifreliAramadaFiltreUygulanmaz()
    {
        Static::ayarlarJsonSistem().insert("SIFRELEME_KULLAN", true);
        Static::sifresiCozulmusMusteriListesi()
            = { QVariantMap { { "LOGICALREF", 5 }, { "DEFINITION_", "Ankara Dışı" }, { "CITY", "İzmir" } } };
        MusteriAramaFiltresi f;
        f.sehir = "Ankara";
        f.statu = 0;
        MusteriListeBack back;
        QCOMPARE(back.musteriAra("dış", f).size(), 1);
        // This static list is not touched by cleanup(), which only removes the switch.
        Static::sifresiCozulmusMusteriListesi().clear();
    }

    // The buttons are 4 quotation, 1 order, 3 delivery note and 2 invoice, in this order. Right 2
    // takes a button away. A quotation needs the order right too: with Siparis 2 it is gone even
    // though Teklif is 1.
    void belgeEylemleriYetkiyle_data()
    {
        QTest::addColumn<QVariantMap>("haklar");
        QTest::addColumn<QStringList>("dugmeler");
        QTest::newRow("all by default") << QVariantMap {} << QStringList { "4", "1", "3", "2" };
        QTest::newRow("no order: no quotation")
            << QVariantMap { { "Siparis", 2 }, { "Teklif", 1 } } << QStringList { "3", "2" };
        QTest::newRow("order without quotation") << QVariantMap { { "Siparis", 1 }, { "Teklif", 2 }, { "Irsaliye", 2 },
            { "Fatura", 2 } } << QStringList { "1" };
    }

    void belgeEylemleriYetkiyle()
    {
        QFETCH(QVariantMap, haklar);
        QFETCH(QStringList, dugmeler);
        for (auto it = haklar.cbegin(); it != haklar.cend(); ++it)
            Yetki::ekleGuncelleYetkiAyarlari().insert(it.key(), it.value());
        QCOMPARE(buttonIDleri(MusteriListeBack().endActionListAyarla()), dugmeler);
    }

    // Positive codes stand for collections and negative ones for payments; one code of a kind is
    // enough for its button. The report button appears in all three rows.
    void tahsilatOdemeEylemleri_data()
    {
        QTest::addColumn<QVariantList>("kodlar");
        QTest::addColumn<QStringList>("dugmeler");
        QTest::newRow("collections only") << QVariantList { 1, 2 } << QStringList { "btnRapor", "btnTahsilat" };
        QTest::newRow("both") << QVariantList { 1, -1 } << QStringList { "btnRapor", "btnTahsilat", "btnOdeme" };
        QTest::newRow("none") << QVariantList {} << QStringList { "btnRapor" };
    }

    void tahsilatOdemeEylemleri()
    {
        QFETCH(QVariantList, kodlar);
        QFETCH(QStringList, dugmeler);
        yetkiYaz({ { "TAHSILAT_ODEME_YETKILERI", kodlar } });
        QCOMPARE(buttonIDleri(MusteriListeBack().startActionListAyarla()), dugmeler);
    }

    void menuSonundaKonumCrmVeDinamikSayfalar()
    {
        yetkiYaz({ { "TAHSILAT_ODEME_YETKILERI", QVariantList {} } });
        // With order and delivery note denied, the quotation falls away as well, and only the
        // invoice is left in front of the fixed lines.
        Yetki::ekleGuncelleYetkiAyarlari()
            = { { "Siparis", 2 }, { "Irsaliye", 2 }, { "Fatura", 1 }, { "MusteriRaporlar", 2 } };
        const BaseRepository dyn(QStringLiteral("M_DYN_PAGE"));
        // Pages are taken by PARENT_ID 3145, so number 8 under parent 99 stays out. 7 comes before
        // 9, although "Anket" would come first by name.
        dyn.insertOrUpdate({ { "ID", 7 }, { "PARENT_ID", 3145 }, { "PAGE_NAME", "Sözleşmeler" } }, true);
        dyn.insertOrUpdate({ { "ID", 8 }, { "PARENT_ID", 99 }, { "PAGE_NAME", "Başka" } }, true);
        dyn.insertOrUpdate({ { "ID", 9 }, { "PARENT_ID", 3145 }, { "PAGE_NAME", "Anket" } }, true);
        QStringList metinler;
        QVariantList dyns;
        for (const QVariant &v : MusteriListeBack().menuGirdileri()) {
            metinler << v.toMap().value("text").toString();
            dyns << v.toMap().value("dynPageID");
        }
        QCOMPARE(metinler,
            (QStringList { Static::getLangData("fatura"), "Konuma git", "Crm Kayıtları", "Sözleşmeler", "Anket" }));
        // The first three lines are no dynamic pages, so the comparison starts behind them.
        QCOMPARE(dyns.mid(3), (QVariantList { 7, 9 }));
    }

    void dinamikSayfaMenuyuAcikTutar()
    {
        BaseRepository(QStringLiteral("M_DYN_PAGE"))
            .insertOrUpdate({ { "ID", 7 }, { "PARENT_ID", 3145 }, { "PAGE_NAME", "Sözleşmeler" } }, true);
        KwBetik betik;
        // The first answer picks the page, the empty second one dismisses the menu. Both are used
        // up within one cariClick().
        betik.siradaki("cariClick", "Sözleşmeler").siradaki("cariClick", "");
        MusteriListeBack back;
        const QVariant sonuc = bekle(back.cariClick(nullptr, m_tipsiz));
        QVERIFY(sonuc.isNull());
        QCOMPARE(m_acilanlar, QStringList { "DinamikSayfaPage" });
        // The page receives the card's LOGICALREF as text.
        QCOMPARE(m_argumanlar.first().value("parametre").toString(), QString("22"));
        QCOMPARE(m_argumanlar.first().value("sayfa").toMap().value("PAGE_NAME").toString(), QString("Sözleşmeler"));
        // the second tap reached the same, still open menu
        QCOMPARE(betik.sorulanlar, (QStringList { "cariClick: Tipsiz", "cariClick: Tipsiz" }));
    }

    // With 3 as last argument the menu chooses a document type instead of opening a document:
    // order hands back 1 and invoice 2. The location line has no effect and leaves the menu open,
    // so that row needs a second tap.
    void kopyaModundaMenu_data()
    {
        QTest::addColumn<QStringList>("dokunuslar");
        QTest::addColumn<QVariant>("sonuc");
        QTest::addColumn<QStringList>("acilanlar");
        const QString siparis = Static::getLangData("siparis");
        QTest::newRow("order line hands back 1") << QStringList { siparis } << QVariant(1) << QStringList {};
        QTest::newRow("location does nothing, then the invoice")
            << QStringList { "Konuma git", Static::getLangData("fatura") } << QVariant(2) << QStringList {};
        QTest::newRow("incele closes with nothing and opens the detail")
            << QStringList { "incele" } << QVariant() << QStringList { "MusteriDetayPage" };
        QTest::newRow("dismissed") << QStringList { "" } << QVariant() << QStringList {};
    }

    void kopyaModundaMenu()
    {
        QFETCH(QStringList, dokunuslar);
        QFETCH(QVariant, sonuc);
        QFETCH(QStringList, acilanlar);
        KayitBaglantiAcici harita;
        KwBetik betik;
        for (const QString &d : dokunuslar)
            betik.siradaki("cariClick", d);
        MusteriListeBack back;
        QCOMPARE(bekle(back.cariClick(nullptr, m_tipsiz, 3)), sonuc);
        QCOMPARE(m_acilanlar, acilanlar);
        QVERIFY(harita.acilanlar().isEmpty());
        // All queued taps were used, which shows that the menu really was asked again after the
        // location line.
        QCOMPARE(betik.bekleyen(), 0);
    }

    void menudenRaporVeZiyaretler()
    {
        KwBetik betik;
        betik.siradaki("cariClick", Static::getLangData("AnaRaporlarPage"));
        MusteriListeBack back;
        bekle(back.cariClick(nullptr, m_tipsiz));
        betik.siradaki("cariClick", "Crm Kayıtları");
        bekle(back.cariClick(nullptr, m_tipsiz));
        QCOMPARE(m_acilanlar, (QStringList { "MusteriAnaRaporlarPage", "MusteriDetayPage" }));
        QCOMPARE(m_argumanlar.at(0).value("cari").toMap().value("LOGICALREF").toInt(), 22);
        // Tab 1 of the detail page holds the visits.
        QCOMPARE(m_argumanlar.at(1).value("tab").toInt(), 1);
    }

    // OP_TYPE 1 is sale and 2 is purchase. A card is refused only when its type contradicts the
    // direction, that is a sale to CARDTYPE 2 or a purchase from CARDTYPE 1. A card without a type
    // passes both ways.
    void kartTipiKurali_data()
    {
        QTest::addColumn<int>("opType");
        QTest::addColumn<int>("cari"); // 0 seller, 1 buyer, 2 no CARDTYPE
        QTest::addColumn<bool>("reddedilir");
        QTest::newRow("sale to a seller") << 1 << 0 << true;
        QTest::newRow("purchase from a buyer") << 2 << 1 << true;
        QTest::newRow("sale to a buyer") << 1 << 1 << false;
        QTest::newRow("purchase from a seller") << 2 << 0 << false;
        QTest::newRow("no card type, sale") << 1 << 2 << false;
        QTest::newRow("no card type, purchase") << 2 << 2 << false;
    }

    void kartTipiKurali()
    {
        QFETCH(int, opType);
        QFETCH(int, cari);
        QFETCH(bool, reddedilir);
        yetkiYaz({ { "OP_TYPE", opType } });
        QVariantMap satir = QList<QVariantMap> { m_satici, m_alici, m_tipsiz }.at(cari);
        if (reddedilir) {
            // refused before any read: a card that is not in the table is refused the same way
            satir.insert("LOGICALREF", 999);
        }
        KwBetik betik;
        betik.onay(true);
        MusteriListeBack back;
        // The return value tells whether the document page was opened, so it is the opposite of
        // the refusal.
        QCOMPARE(bekle(back.faturaSiparisIrsaliyePage(nullptr, satir, 2)), !reddedilir);
        if (reddedilir) {
            QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
            QVERIFY(m_acilanlar.isEmpty());
        } else {
            QCOMPARE(m_acilanlar, QStringList { "FaturaFisIslemleriPage" });
            const QVariantMap a = m_argumanlar.first();
            QCOMPARE(a.value("belgeTipi").toInt(), 2);
            QCOMPARE(a.value("islemYonu").toInt(), opType);
            QCOMPARE(a.value("cariKarti").toMap().value("CODE"), satir.value("CODE"));
        }
    }

    // OP_TYPE 0 does not fix a direction, so the user is asked. Dismissing the question (-1) and
    // confirming it without a choice (0) both end the flow without a page.
    void yonSecimiBosKalirsaAkisBiter_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("dismissed") << -1 << false;
        QTest::newRow("confirmed without a choice") << 0 << false;
        QTest::newRow("purchase chosen") << 2 << true;
    }

    void yonSecimiBosKalirsaAkisBiter()
    {
        QFETCH(int, cevap);
        QFETCH(bool, acilir);
        yetkiYaz({ { "OP_TYPE", 0 } });
        KwBetik betik;
        betik.radyo(cevap);
        MusteriListeBack back;
        QCOMPARE(bekle(back.faturaSiparisIrsaliyePage(nullptr, m_satici, 1)), acilir);
        QCOMPARE(m_acilanlar.size(), acilir ? 1 : 0);
        if (acilir)
            QCOMPARE(m_argumanlar.first().value("islemYonu").toInt(), cevap);
    }

    void vadeKontroluTazeKartlaSorar()
    {
        Static::ayarlarJsonSistem().insert("VADE_KONTROL_DURUMU", true);
        QVariantMap borclu = m_alici;
        // the list's row is old: the table holds the overdue debt
        cariEkle({ { "LOGICALREF", 30 }, { "CODE", "B30" }, { "DEFINITION_", "Borçlu" }, { "CARDTYPE", 1 },
            { "PAYTOTAL", 5000.0 }, { "ENESKIBORC", "2020-01-01T00:00:00" }, { "DUEDATELIMIT", 100.0 },
            { "DUEDATECOUNT", 0 }, { "DUEDATECONTROL2", 1 }, { "DUEDATECONTROL3", 1 }, { "DUEDATETRACK", 1 } });
        borclu.insert("LOGICALREF", 30);
        // Answers no to the warning. That has to end the flow with false and without a page.
        BllTahsilatOdeme::uyarici() = [this](QString, QString metin, bool) -> QCoro::Task<bool> {
            m_uyarilar << metin;
            co_return false;
        };
        yetkiYaz({ { "OP_TYPE", 1 } });
        MusteriListeBack back;
        QVERIFY(!bekle(back.faturaSiparisIrsaliyePage(nullptr, borclu, 1)));
        QCOMPARE(m_uyarilar.size(), 1);
        QVERIFY(m_uyarilar.first().startsWith("Vadesi geçmiş "));
        QVERIFY(m_acilanlar.isEmpty());
        // Removed here because cleanup() does not know this switch.
        Static::ayarlarJsonSistem().remove("VADE_KONTROL_DURUMU");
    }

    // Modules are 1 order, 2 invoice and 5 collection, and only 1 is on the restricted list. An
    // invoice 600 m away therefore passes the 500 m radius. A card without a location is refused
    // even for modules that are not on the list.
    void konumKontrolu_data()
    {
        QTest::addColumn<int>("modul");
        QTest::addColumn<QString>("konum");
        QTest::addColumn<QString>("mesaj");
        const QString disarida = "Müşteri konumu dışından bu işlemin yapılması engellenmiştir.";
        const QString yok = "Müşteri konum bilgisi bulunamadığı için işleme devam edilemiyor.";
        QTest::newRow("order 600 m away") << 1 << konumMetni(600) << disarida;
        QTest::newRow("invoice 600 m away") << 2 << konumMetni(600) << "";
        QTest::newRow("order 400 m away") << 1 << konumMetni(400) << "";
        QTest::newRow("no location, invoice") << 2 << "" << yok;
        QTest::newRow("no location, collection") << 5 << "" << yok;
    }

    void konumKontrolu()
    {
        QFETCH(int, modul);
        QFETCH(QString, konum);
        QFETCH(QString, mesaj);
        yetkiYaz({},
            { { "KONUM_DISI_ISLEM", 0 }, { "KONUM_YARICAPI", 500 }, { "KONUM_DISI_ISLEM_MODUL", QVariantList { 1 } } });
        KonumKaynagi::ayarla(std::make_unique<SabitKonum>(0, 0));
        QVariantMap cari = m_tipsiz;
        cari.insert("CLCARD_LOCATION", konum);
        QCOMPARE(MusteriListeBack().cariKonumyetkiKontrol(modul, cari), mesaj);
    }

    void yaricapaTamEsitUzaklikGecer()
    {
        QVariantMap cari = m_tipsiz;
        cari.insert("CLCARD_LOCATION", konumMetni(600));
        const auto konum = M_CLCARD::konum(cari);
        QVERIFY(konum);
        // Measured from the location as it is read back from the text, not from the nominal 600,
        // since the text was rounded. The factor 1000 turns kilometres into the metres of the
        // radius. The limit itself still passes, and one centimetre less is refused.
        const double metre = Ortak::calculateDistance(0, 0, konum->enlem, konum->boylam) * 1000.0;
        yetkiYaz({},
            { { "KONUM_DISI_ISLEM", 0 }, { "KONUM_YARICAPI", metre },
                { "KONUM_DISI_ISLEM_MODUL", QVariantList { 1 } } });
        QCOMPARE(MusteriListeBack().cariKonumyetkiKontrol(1, cari), QString());
        yetkiYaz({},
            { { "KONUM_DISI_ISLEM", 0 }, { "KONUM_YARICAPI", metre - 0.01 },
                { "KONUM_DISI_ISLEM_MODUL", QVariantList { 1 } } });
        QVERIFY(!MusteriListeBack().cariKonumyetkiKontrol(1, cari).isEmpty());
    }

    // KONUM_DISI_ISLEM 1 allows work outside the area. The card has no location at all, so the
    // check must end before it looks for one.
    void konumKontroluKapaliysaSormaz()
    {
        yetkiYaz({}, { { "KONUM_DISI_ISLEM", 1 }, { "KONUM_DISI_ISLEM_MODUL", QVariantList { 1 } } });
        QCOMPARE(MusteriListeBack().cariKonumyetkiKontrol(1, m_tipsiz), QString());
    }

    // The buyer has no location and both modules, 1 and 5, are restricted. Each call shows its own
    // warning, hence the two queued approvals.
    void konumDisindaBelgeVeTahsilatAcilmaz()
    {
        yetkiYaz({ { "OP_TYPE", 1 } },
            { { "KONUM_DISI_ISLEM", 0 }, { "KONUM_YARICAPI", 500 },
                { "KONUM_DISI_ISLEM_MODUL", QVariantList { 1, 5 } } });
        KwBetik betik;
        betik.onay(true).onay(true);
        MusteriListeBack back;
        QVERIFY(!bekle(back.faturaSiparisIrsaliyePage(nullptr, m_alici, 1)));
        bekle(back.tahsilatOdemePage(nullptr, 1, m_alici));
        QCOMPARE(betik.sorulanlar, (QStringList { "showAlert: Uyarı", "showAlert: Uyarı" }));
        QVERIFY(m_acilanlar.isEmpty());
    }

    void tahsilatVeOdemeSayfasi_data()
    {
        QTest::addColumn<int>("yon");
        QTest::newRow("collection") << 1;
        QTest::newRow("payment") << 2;
    }

    void tahsilatVeOdemeSayfasi()
    {
        QFETCH(int, yon);
        MusteriListeBack back;
        bekle(back.tahsilatOdemePage(nullptr, yon, m_alici));
        QCOMPARE(m_acilanlar, QStringList { "MusteriTahsilatOdemePage" });
        // read as the entry screen reads its arguments
        const TahsilatOdemeArgumanlari a = TahsilatOdemeArgumanlari::argumanlardan(m_argumanlar.first());
        QCOMPARE(a.cpType, yon);
        QCOMPARE(a.tutar, 0.0);
        QCOMPARE(a.islemTuru, 0);
        QCOMPARE(a.duzenleme, 0);
        QCOMPARE(a.bordroKaydi, false);
        QVERIFY(a.islemTarihi && a.islemTarihi->isValid());
        QCOMPARE(a.cari.value("LOGICALREF").toInt(), 21);
    }

    // Outside the copy mode a document line opens the document and then closes the menu. Only one
    // tap is queued, and the call still ends with an empty result.
    void menudenBelgeAkisiBitinceKapanir()
    {
        yetkiYaz({ { "OP_TYPE", 1 } });
        KwBetik betik;
        betik.siradaki("cariClick", Static::getLangData("irsaliye"));
        MusteriListeBack back;
        QVERIFY(bekle(back.cariClick(nullptr, m_alici)).isNull());
        QCOMPARE(m_acilanlar, QStringList { "FaturaFisIslemleriPage" });
        QCOMPARE(m_argumanlar.first().value("belgeTipi").toInt(), 3);
        QCOMPARE(betik.bekleyen(), 0);
    }

    // The menu as the user sees it: the name, the question, the lines; "incele" closes it.
    void menuDiyalogu()
    {
        // No KwBetik is used here, so the real dialog appears.
        QWidget pencere;
        pencere.show();
        MusteriListeBack back;
        bool bitti = false;
        // The lambda takes all it needs as parameters. A coroutine keeps copies of its parameters,
        // but captures would live in the temporary lambda object, which is gone after this
        // statement while the menu is still waiting.
        auto gorev = [](MusteriListeBack *b, QWidget *w, QVariantMap cari, bool *son) -> QCoro::Task<void> {
            co_await b->cariClick(w, cari);
            *son = true;
        }(&back, &pencere, m_tipsiz, &bitti);
        QDialog *menu = KwTest::acikDiyalog();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QString("cariIslemMenusu"));
        const QStringList metinler = KwTest::metinler(menu);
        QVERIFY(metinler.contains("Tipsiz"));
        QVERIFY(metinler.contains(Static::getLangData("hangi_islemi_yapmak_istersiniz")));
        QVERIFY(metinler.contains("Konuma git"));
        QVERIFY(metinler.contains("Crm Kayıtları"));
        QVERIFY(KwTest::butonaBas(Static::getLangData("incele"), menu));
        // The coroutine continues from the event loop after the click, so the flag has to be
        // awaited.
        QTRY_VERIFY(bitti);
        QVERIFY(KwTest::diyalogKalmadi());
        QCOMPARE(m_acilanlar, QStringList { "MusteriDetayPage" });
        QCOMPARE(m_argumanlar.first().value("tab").toInt(), 0);
    }

    void menuDisinaTiklamakKapatir()
    {
        MusteriListeBack back;
        bool bitti = false;
        // Starts as 1, so the empty value at the end proves that the menu delivered its result.
        QVariant sonuc = 1;
        auto gorev = [](MusteriListeBack *b, QVariantMap cari, bool *son, QVariant *s) -> QCoro::Task<void> {
            *s = co_await b->cariClick(nullptr, cari, 3);
            *son = true;
        }(&back, m_tipsiz, &bitti, &sonuc);
        QDialog *menu = KwTest::acikDiyalog();
        QVERIFY(menu);
        // Rejecting the dialog stands for the click outside. In copy mode, too, this must give an
        // empty value and open nothing.
        menu->reject();
        QTRY_VERIFY(bitti);
        QVERIFY(sonuc.isNull());
        QVERIFY(m_acilanlar.isEmpty());
    }

    // The business layer's pickers are the customer list in a modal, once the program set up.
    void cariSecicileriKurulur()
    {
        EkranBaglantilari::kur();
        // Installed after kur(), so this opener is the one in force whatever the setup put in
        // place.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilanlar << s;
            m_argumanlar << a;
            // The two pickers expect different types: mode 5, the retail picker, unpacks an
            // M_CLCARD, while mode 1 reads a plain map.
            if (a.value("mod").toInt() == 5)
                co_return QVariant::fromValue(M_CLCARD::fromJson(m_alici));
            co_return m_satici;
        };
        const auto tek = bekle(BllCariKart().cariSecModal());
        QVERIFY(tek);
        QCOMPARE(tek->value("CODE").toString(), QString("S20"));
        const auto perakende = bekle(BllCariKart().cariSecModalPerakende());
        QVERIFY(perakende);
        QCOMPARE(perakende->toJson().value("CODE").toString(), QString("A21"));
        QCOMPARE(m_acilanlar, (QStringList { "MusteriListePage", "MusteriListePage" }));
        QCOMPARE(m_argumanlar.at(0).value("mod").toInt(), 1);
        QCOMPARE(m_argumanlar.at(1).value("mod").toInt(), 5);
        // A list closed without a choice returns an empty value. Both pickers must report that as
        // no card, not as an empty card.
        SayfaKayitlari::acici()
            = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> { co_return QVariant(); };
        QVERIFY(!bekle(BllCariKart().cariSecModal()));
        QVERIFY(!bekle(BllCariKart().cariSecModalPerakende()));
    }
};

KAV_TEST(MusteriListeBackTest)
#include "tst_MusteriListeBackTest.moc"
