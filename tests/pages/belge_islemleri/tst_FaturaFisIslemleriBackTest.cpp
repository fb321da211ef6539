/*
 * Runs document entry's companion class against a fresh environment for each test and checks the
 * rows it leaves in the database. Pages that would ask the user something are answered from a
 * queue held per page name, and the openings and their arguments are recorded, so a test fills the
 * queue first, runs one coroutine to its end with bekle, then reads back the lines. The results of
 * detayEkle seen here are 1 for added, 2 for cancelled and 0 for nothing to add. Re-pricing and
 * header totals are checked the same way, on lines and headers stored beforehand.
 */
#include "BelgeGirisOrtami.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwTestYardimcisi.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"

#include <QTest>

namespace {
// Builds a price in memory only, without VAT and in currency 160, the local one in these tests. It
// is handed straight to detayEkle; a price that re-pricing must find by itself has to be stored
// with fiyatSatiri.
M_ITEM_PRICE_LIST fiyat(double p)
{
    M_ITEM_PRICE_LIST f;
    f.setDeger(L("PRICE"), p);
    f.setDeger(L("INCVAT"), qint64(0));
    f.setDeger(L("CURRENCY"), qint64(160));
    return f;
}

// The serial code follows from the reference, so lot(500) carries S500. The result is JSON because
// that is the form in which a picker page hands its choice back.
QVariantMap lot(qint64 slRef, double miktar = 1)
{
    M_SERILOT_BELGE k;
    k.setDeger(L("SLREF"), slRef);
    k.setDeger(L("SERI_LOT_CODE"), L("S%1").arg(slRef));
    k.setDeger(L("KULLANILACAK_MIKTAR"), miktar);
    return k.toJson();
}

// GIRILEN_MIKTAR is left out altogether when no quantity is given, which stands for a variant
// chosen without typing one. The carry-over of quantities depends on telling this apart from a
// typed value.
QVariantMap varyant(qint64 ref, QVariant girilen = QVariant())
{
    QVariantMap v { { L("LOGICALREF"), ref }, { L("CODE"), L("V%1").arg(ref) }, { L("NAME"), L("Renk %1").arg(ref) } };
    if (girilen.isValid())
        v.insert(L("GIRILEN_MIKTAR"), girilen);
    return v;
}
} // namespace

// The companion of document entry: the e-invoice form, adding lines through the pickers,
// re-pricing and the header totals of an edited document.
class FaturaFisIslemleriBackTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;
    // What each picker page hands back, in order, and what was opened with which arguments.
    QHash<QString, QVariantList> m_cevaplar;
    // Filled together with m_argumanlar, one entry in each per opening, so the same index in both
    // lists describes the same opening.
    QStringList m_acilan;
    QList<QVariantMap> m_argumanlar;

    // Replaces the page opener, so no real page is built. An answer is taken from the front of the
    // page's queue; an empty queue gives an invalid QVariant, which the code under test reads as a
    // dismissed page. The body never suspends, so the reference parameters stay valid until it has
    // finished.
    void secicileriKur()
    {
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            m_argumanlar << a;
            QVariantList &l = m_cevaplar[sinif];
            co_return l.isEmpty() ? QVariant() : l.takeFirst();
        };
    }

    // Stores a real price row, which fiyatGuncelleMethod then looks up on its own. The dates run
    // from 2000 to 2100 so that the price is in force on whatever day the tests run.
    static void fiyatSatiri(qint64 stok, double tutar, qint64 doviz, qint64 kdvDahil)
    {
        BaseRepository(L("M_ITEM_PRICE_LIST"))
            .insertOrUpdate({ { L("CARDREF"), stok }, { L("PTYPE"), 2 }, { L("ACTIVE"), 0 },
                                { L("BEGDATE"), L("2000-01-01T00:00:00.000") },
                                { L("ENDDATE"), L("2100-01-01T00:00:00.000") }, { L("PRIORITY"), 1 },
                                { L("UOMREF"), 1 }, { L("UNITCONVERT"), 0 }, { L("PAYPLANREF"), 0 },
                                { L("PRICE"), tutar }, { L("CURRENCY"), doviz }, { L("INCVAT"), kdvDahil } },
                true);
    }
    // Reads the stored lines afresh and turns them into the type fiyatGuncelleMethod takes, so
    // re-pricing starts from what the database holds and not from values a test still has in
    // memory.
    static QList<M_ORDER_LINE> kayitliSatirlar()
    {
        QList<M_ORDER_LINE> l;
        for (const QVariantMap &m : BelgeGirisOrtami::satirlar())
            l << M_ORDER_LINE::fromJson(m);
        return l;
    }

    // Adds one item at the fixed price of 10, by default as a sales invoice line (mType 2, trCode
    // 8) with quantity 1. The item and the options are taken by value, so they live in the
    // coroutine's frame; the companion is a reference and must outlive the task, which holds
    // because the callers wait for it at once.
    QCoro::Task<int> ekle(FaturaFisIslemleriBack &b, QVariantMap urun, qint64 mType = 2, qint64 trCode = 8,
        DetayEkleSecenekleri s = {}, double miktar = 1)
    {
        co_return co_await b.detayEkle(
            nullptr, urun, BelgeGirisOrtami::cari(), miktar, trCode, fiyat(10), mType, 0, 0, 0, s);
    }

private Q_SLOTS:
    // The opener is installed again before each test because it is static and one test sets it to
    // nullptr.
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_cevaplar.clear();
        m_acilan.clear();
        m_argumanlar.clear();
        secicileriKur();
    }
    // Dialogs still open after a failed test are rejected first, so that none of them is left
    // standing when the environment is destroyed.
    void cleanup()
    {
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        m_o.reset();
    }

    // The document's own setting decides first: E_FATURA_TURU for an invoice (mType 2),
    // E_IRSALIYE_TURU for a dispatch note (mType 3). With it on, ACCEPTEINV 1 gives the e-invoice
    // and 0 the e-archive form; with it off, or with ACCEPTEINV unset, the result is paper. Asking
    // for paper overrides the taxpayer state, and forbidding paper turns a paper result into
    // e-archive, even when paper was asked for.
    void faturaTuru_data()
    {
        QTest::addColumn<QVariant>("accepteInv");
        QTest::addColumn<qint64>("mType");
        QTest::addColumn<int>("eFatura");
        QTest::addColumn<int>("eIrsaliye");
        QTest::addColumn<bool>("kagit");
        QTest::addColumn<bool>("kagitYasak");
        QTest::addColumn<QString>("beklenen");
        const QVariant bir(1), sifir(0);
        QTest::newRow("e-invoice taxpayer") << bir << qint64(2) << 1 << 0 << false << false << L("E-Fatura");
        QTest::newRow("not a taxpayer") << sifir << qint64(2) << 1 << 0 << false << false << L("E-Arşiv");
        QTest::newRow("paper asked") << bir << qint64(2) << 1 << 0 << true << false << L("Kağıt fatura");
        QTest::newRow("company without e-invoice") << bir << qint64(2) << 0 << 0 << false << false << L("Kağıt fatura");
        QTest::newRow("paper not allowed") << bir << qint64(2) << 0 << 0 << false << true << L("E-Arşiv");
        QTest::newRow("no ACCEPTEINV") << QVariant() << qint64(2) << 1 << 0 << false << false << L("Kağıt fatura");
        QTest::newRow("dispatch note follows its own setting")
            << sifir << qint64(3) << 0 << 1 << false << false << L("E-Arşiv");
        QTest::newRow("dispatch note on paper") << sifir << qint64(3) << 0 << 1 << true << false << L("Kağıt fatura");
        QTest::newRow("dispatch note, paper not allowed")
            << sifir << qint64(3) << 0 << 1 << true << true << L("E-Arşiv");
        QTest::newRow("invoice ignores the dispatch setting")
            << bir << qint64(2) << 0 << 1 << false << false << L("Kağıt fatura");
    }
    void faturaTuru()
    {
        QFETCH(QVariant, accepteInv);
        QFETCH(qint64, mType);
        QFETCH(int, eFatura);
        QFETCH(int, eIrsaliye);
        QFETCH(bool, kagit);
        QFETCH(bool, kagitYasak);
        QFETCH(QString, beklenen);
        Static::ayarlarJsonSistem().insert(L("E_FATURA_TURU"), eFatura);
        Static::ayarlarJsonSistem().insert(L("E_IRSALIYE_TURU"), eIrsaliye);
        Static::ayarlarJsonSistem().insert(L("KAGIT_FATURAYA_IZIN_VERME"), kagitYasak);
        M_CLCARD c = BelgeGirisOrtami::cari();
        if (accepteInv.isValid())
            c.setDeger(L("ACCEPTEINV"), accepteInv.toLongLong());
        const QVariantMap tur = FaturaFisIslemleriBack::getFaturaTuru(c, mType, kagit);
        QCOMPARE(tur.value(L("TEXT")).toString(), beklenen);
        // Looking the form up again by its ID must give the identical map, so the ID and the text
        // cannot drift apart.
        QCOMPARE(tur, FaturaFisIslemleriBack::faturaTuru(tur.value(L("ID")).toInt()));
    }

    // Orders never ask for serials, whatever the item's tracking.
    void siparisSeriSormaz()
    {
        // The same TRACKTYPE 2 does open the serial page on a sales invoice. On an order the line
        // is also stored with TRACK_TYPE 0, so later steps do not take it for a tracked one.
        FaturaFisIslemleriBack b;
        QCOMPARE(bekle(ekle(b, BelgeGirisOrtami::urun(7, { { L("TRACKTYPE"), 2 } }), 1, 1)), 1);
        QVERIFY(m_acilan.isEmpty());
        const auto l = BelgeGirisOrtami::satirlar();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value(L("TRACK_TYPE")).toLongLong(), 0);
    }

    // The second variant's serial choice cancelled: no line for either, the warning once.
    void ikinciSeriIptalHicbirSatirYazmaz()
    {
        KwBetik betik;
        betik.onay(true);
        m_cevaplar[L("UrunEklemeOnayPage")] = { QVariantList { varyant(1), varyant(2) } };
        // The first variant gets serial 500 and the second an invalid answer, meaning cancelled.
        // That no line at all is stored shows that the choices for all variants are collected
        // before anything is written; writing variant by variant would leave the first one behind.
        m_cevaplar[L("SeriLotListePage")] = { QVariantList { lot(500) }, QVariant() };
        FaturaFisIslemleriBack b;
        const QVariantMap u = BelgeGirisOrtami::urun(7, { { L("TRACKTYPE"), 1 }, { L("CANCONFIGURE"), 1 } });
        QCOMPARE(bekle(ekle(b, u)), 2);
        QCOMPARE(m_acilan, (QStringList { L("UrunEklemeOnayPage"), L("SeriLotListePage"), L("SeriLotListePage") }));
        // the variant picker reads the product from this key
        QCOMPARE(m_argumanlar.at(0).value(L("stokKarti")).toMap().value(L("LOGICALREF")).toLongLong(), 7);
        QCOMPARE(m_argumanlar.at(1).value(L("varyantIDList")).toList(), QVariantList { qint64(1) });
        QCOMPARE(m_argumanlar.at(2).value(L("varyantIDList")).toList(), QVariantList { qint64(2) });
        QCOMPARE(m_argumanlar.at(2).value(L("mod")).toInt(), 1);
        QVERIFY(BelgeGirisOrtami::satirlar().isEmpty());
        QCOMPARE(betik.sorulanlar, QStringList { L("showAlert: ") + Static::getLangData(L("uyari")) });
    }

    // A purchase line asks the definitions page; a refused service version asks nothing.
    void seriSecimiSayfalari()
    {
        // The transaction code picks the page: 1, a purchase invoice, goes to the definitions page
        // with mod 3 and girenSeriLotlar set, while 8, a sales invoice, goes to the list page. One
        // answer is queued, so the second purchase call below finds the queue empty and counts as
        // dismissed.
        FaturaFisIslemleriBack b;
        const QVariantMap u = BelgeGirisOrtami::urun(7, { { L("TRACKTYPE"), 2 } });
        m_cevaplar[L("SeriLotTanimlamalariPage")] = { QVariantList { lot(600) } };
        const auto alis = bekle(b.seriLotListesiSecModal(nullptr, 1, u));
        QVERIFY(alis);
        QCOMPARE(alis->value(0).tamsayi(L("SLREF")), std::optional<qint64>(600));
        QCOMPARE(m_acilan, QStringList { L("SeriLotTanimlamalariPage") });
        QCOMPARE(m_argumanlar.first().value(L("mod")).toInt(), 3);
        QVERIFY(m_argumanlar.first().value(L("girenSeriLotlar")).toBool());
        // dismissed: nothing for a purchase, an empty choice for a sale
        QVERIFY(!bekle(b.seriLotListesiSecModal(nullptr, 1, u)));
        // The fallback list holds one element on purpose. A missing result would therefore give
        // size 1, and only a result that is present but empty gives 0.
        QCOMPARE(bekle(b.seriLotListesiSecModal(nullptr, 8, u)).value_or(QList<M_SERILOT_BELGE> { {} }).size(), 0);

        KwBetik betik;
        betik.onay(true);
        // Without a service version the call must end with the error message before it opens a
        // page. The list of openings is cleared next so that the earlier calls do not count.
        servisVersiyonu().clear();
        m_acilan.clear();
        QVERIFY(!bekle(b.seriLotListesiSecModal(nullptr, 8, u)));
        QVERIFY(m_acilan.isEmpty());
        QCOMPARE(betik.sorulanlar, QStringList { L("showAlert: Hata") });
    }

    // The new line takes the place of a pending line with the same serial; a saved
    // document's line with it stays.
    void ayniSeriBekleyenSatiriDegistirir()
    {
        // Three lines differ in what protects them: the first is pending with serial 900, the
        // second has the same serial but belongs to document 5, the third is pending with serial
        // 901. Adding item 7 with serial 900 removes the first alone, although it is for another
        // item, so three lines remain: two old ones and the new one.
        const qint64 bekleyen = BelgeGirisOrtami::satirYaz({ { L("STOCKREF"), 8 }, { L("SERI_LOT_ID"), 900 } });
        const qint64 kayitli = BelgeGirisOrtami::satirYaz({ { L("ORDFICHEREF"), 5 }, { L("SERI_LOT_ID"), 900 } });
        const qint64 baskaSeri = BelgeGirisOrtami::satirYaz({ { L("STOCKREF"), 8 }, { L("SERI_LOT_ID"), 901 } });
        m_cevaplar[L("SeriLotListePage")] = { QVariantList { lot(900) } };
        FaturaFisIslemleriBack b;
        QCOMPARE(bekle(ekle(b, BelgeGirisOrtami::urun(7, { { L("TRACKTYPE"), 2 } }))), 1);
        QList<qint64> kalan;
        for (const QVariantMap &s : BelgeGirisOrtami::satirlar())
            kalan << s.value(L("PK_ID")).toLongLong();
        QVERIFY(!kalan.contains(bekleyen));
        QVERIFY(kalan.contains(kayitli));
        QVERIFY(kalan.contains(baskaSeri));
        QCOMPARE(kalan.size(), 3);
        QCOMPARE(BaseRepository(L("M_LOG")).getAll().size(), 1);
    }

    // A quantity typed for the first variant carries on to the next ones.
    void varyantMiktariSonrakilereGecer()
    {
        // Only variant 1 brings a quantity, 3. Variants 2 and 3 have none and must take over that
        // 3, not the quantity of 1 passed to detayEkle.
        m_cevaplar[L("UrunEklemeOnayPage")] = { QVariantList { varyant(1, 3.0), varyant(2), varyant(3) } };
        FaturaFisIslemleriBack b;
        QCOMPARE(bekle(ekle(b, BelgeGirisOrtami::urun(7, { { L("CANCONFIGURE"), 1 } }))), 1);
        const auto l = BelgeGirisOrtami::satirlar();
        QCOMPARE(l.size(), 3);
        for (const QVariantMap &s : l)
            QCOMPARE(s.value(L("AMOUNT")).toDouble(), 3.0);
        QCOMPARE(l.at(2).value(L("VARIANTREF")).toLongLong(), 3);
    }

    // An unregistered variant picker chooses nothing: the add ends as cancelled.
    void kayitsizVaryantSecicisiIptaldir()
    {
        // With no opener installed the call takes the ordinary dialog route, which the script
        // answers with an invalid page result. Nothing scripted may be left over at the end, which
        // shows that the route was really taken.
        SayfaKayitlari::acici() = nullptr;
        KwBetik betik;
        betik.sayfa(QVariant()).onay(true);
        FaturaFisIslemleriBack b;
        QCOMPARE(bekle(ekle(b, BelgeGirisOrtami::urun(7, { { L("CANCONFIGURE"), 1 } }))), 2);
        QVERIFY(BelgeGirisOrtami::satirlar().isEmpty());
        QCOMPARE(betik.bekleyen(), 0);
    }

    // Card type 3 turns into line type 5 and other or missing card types into 0. A type given in
    // the options skips this mapping: card type 3 with a given 1 is stored as 1.
    void satirTuru_data()
    {
        QTest::addColumn<QVariant>("kartTuru");
        QTest::addColumn<QVariant>("verilen");
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("deposit item") << QVariant(3) << QVariant() << qint64(5);
        QTest::newRow("ordinary item") << QVariant(1) << QVariant() << qint64(0);
        QTest::newRow("no card type") << QVariant() << QVariant() << qint64(0);
        QTest::newRow("given type wins") << QVariant(3) << QVariant(1) << qint64(1);
    }
    void satirTuru()
    {
        QFETCH(QVariant, kartTuru);
        QFETCH(QVariant, verilen);
        QFETCH(qint64, beklenen);
        QVariantMap u = BelgeGirisOrtami::urun();
        u.insert(L("CARDTYPE"), kartTuru);
        DetayEkleSecenekleri s;
        if (verilen.isValid())
            s.lineType = verilen.toLongLong();
        FaturaFisIslemleriBack b;
        QCOMPARE(bekle(ekle(b, u, 2, 8, s)), 1);
        QCOMPARE(BelgeGirisOrtami::satirlar().value(0).value(L("LINETYPE")).toLongLong(), beklenen);
    }

    // The item may come inside STOK_KARTI, with a quantity already chosen on the screen.
    void stokKartiVeEklenenMiktar()
    {
        // EKLENEN_MIKTAR travels inside the item and beats the quantity argument, so 4 is stored
        // although the call passes 1.
        QVariantMap u = BelgeGirisOrtami::urun();
        u.insert(L("EKLENEN_MIKTAR"), 4.0);
        FaturaFisIslemleriBack b;
        QCOMPARE(bekle(ekle(b, { { L("STOK_KARTI"), u } })), 1);
        QCOMPARE(BelgeGirisOrtami::satirlar().value(0).value(L("AMOUNT")).toDouble(), 4.0);
        // tracked item with a variant but no choice at all: nothing to add
        QCOMPARE(bekle(ekle(b, BelgeGirisOrtami::urun(7, { { L("TRACKTYPE"), 1 }, { L("CANCONFIGURE"), 2 } }))), 0);
    }

    // Document entry lists and clears its own pending lines, never a parked retail sale's of
    // the same customer; a parked sale lists and clears its own.
    void listeVeSilme()
    {
        // Six lines are stored: parked sales 1 and 2, two of the document's own, one of customer
        // 43 and one of saved document 5. The deletions below take d1, then parked sale 1, then
        // d2. What remains is parked sale 2, customer 43's line and document 5's line, hence the
        // final count of 3.
        BelgeGirisOrtami::satirYaz({ { L("ARA_SATIS_ID"), 1 } });
        BelgeGirisOrtami::satirYaz({ { L("ARA_SATIS_ID"), 2 } });
        const qint64 d1 = BelgeGirisOrtami::satirYaz({});
        const qint64 d2 = BelgeGirisOrtami::satirYaz({});
        BelgeGirisOrtami::satirYaz({ { L("CLIENTREF"), 43 } });
        BelgeGirisOrtami::satirYaz({ { L("ORDFICHEREF"), 5 } });
        FaturaFisIslemleriBack b;
        const M_CLCARD c = BelgeGirisOrtami::cari();
        const LINE_DETAILS hepsi = bekle(b.detayListele(c, 8));
        QCOMPARE(hepsi.DETAYLAR.size(), 2);
        // The newest line is listed first, so d2 comes before d1.
        QCOMPARE(hepsi.DETAYLAR.first().tamsayi(L("PK_ID")), std::optional<qint64>(d2));
        QCOMPARE(bekle(b.detayListele(c, 8, qint64(1))).DETAYLAR.size(), 1);
        QCOMPARE(bekle(b.detayListele(c, 8, std::nullopt, qint64(5))).DETAYLAR.size(), 1);
        // a line of another document is not deleted by its id alone
        bekle(b.detaySil(d1, qint64(5)));
        QCOMPARE(bekle(b.detayListele(c, 8)).DETAYLAR.size(), 2);
        bekle(b.detaySil(d1));
        QCOMPARE(bekle(b.detayListele(c, 8)).DETAYLAR.size(), 1);
        bekle(b.detaylariSil(-1, 42, qint64(1)));
        QCOMPARE(bekle(b.detayListele(c, 8, qint64(1))).DETAYLAR.size(), 0);
        QCOMPARE(bekle(b.detayListele(c, 8)).DETAYLAR.size(), 1);
        bekle(b.detaylariSil(-1, 42));
        QCOMPARE(bekle(b.detayListele(c, 8)).DETAYLAR.size(), 0);
        QCOMPARE(bekle(b.detayListele(c, 8, qint64(2))).DETAYLAR.size(), 1);
        QCOMPARE(BelgeGirisOrtami::satirlar().size(), 3);
    }

    void kdvSifirlama_data()
    {
        QTest::addColumn<qint64>("mType");
        QTest::addColumn<bool>("sifirla");
        QTest::addColumn<double>("kdv");
        QTest::newRow("other slip") << qint64(-1) << true << 0.0;
        QTest::newRow("other slip, VAT kept") << qint64(-1) << false << 20.0;
        QTest::newRow("invoice") << qint64(2) << true << 20.0;
    }
    void kdvSifirlama()
    {
        QFETCH(qint64, mType);
        QFETCH(bool, sifirla);
        FaturaFisIslemleriBack b;
        QCOMPARE(bekle(ekle(b, BelgeGirisOrtami::urun(7, { { L("VAT"), 20.0 } }), mType, mType < 1 ? 25 : 8)), 1);
        QVariantMap s = BelgeGirisOrtami::satirlar().value(0);
        // VAT is put back to 20 in the map before the update, so the expected value depends on
        // detayGuncelle alone and not on what the add stored.
        s.insert(L("VAT"), 20.0);
        bekle(b.detayGuncelle(s, mType, false, mType < 1 ? 25 : 8, 0, sifirla));
        QTEST(BelgeGirisOrtami::satirlar().value(0).value(L("VAT")).toDouble(), "kdv");
    }

    void fiyatGuncelle_data()
    {
        QTest::addColumn<bool>("yuzde");
        QTest::addColumn<qint64>("mType");
        QTest::addColumn<double>("eskiFiyat");
        QTest::addColumn<qint64>("doviz");
        QTest::addColumn<qint64>("kdvDahil");
        QTest::addColumn<double>("yeniFiyat");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("iskonto1");
        const qint64 tl = 160;
        // Each line starts with a first discount of 5, which shows whether it was replaced. Going
        // from 100 to 90 gives (100 - 90) / 100 = 10 %, stored in place of the 5 while the price
        // stays 100. A rise to 110 is written as the price and clears the discount, as a negative
        // one would otherwise result.
        QTest::newRow("change carried once as a discount")
            << true << qint64(1) << 100.0 << tl << qint64(0) << 90.0 << 100.0 << 10.0;
        QTest::newRow("dearer price as the price, not a negative discount")
            << true << qint64(1) << 100.0 << tl << qint64(0) << 110.0 << 110.0 << 0.0;
        QTest::newRow("new price, discounts kept")
            << false << qint64(1) << 100.0 << tl << qint64(0) << 90.0 << 90.0 << 5.0;
        // A new price of 0 means that no price row is stored at all. The line then has to keep its
        // price and its discount in both modes.
        QTest::newRow("no price found") << true << qint64(1) << 100.0 << tl << qint64(0) << 0.0 << 100.0 << 5.0;
        QTest::newRow("no price found, plain") << false << qint64(1) << 100.0 << tl << qint64(0) << 0.0 << 100.0 << 5.0;
        // From an old price of 0 no percentage can be worked out, so the new price is written
        // plainly even in percentage mode and the discount of 5 stays.
        QTest::newRow("no old price to discount from")
            << true << qint64(1) << 0.0 << tl << qint64(0) << 90.0 << 90.0 << 5.0;
        // 10 and then 9 in currency 1 at rate 40: 400 stays, 360 is 10 % less
        QTest::newRow("foreign price as a discount")
            << true << qint64(2) << 10.0 << qint64(1) << qint64(0) << 9.0 << 400.0 << 10.0;
        QTest::newRow("foreign price, new price")
            << false << qint64(2) << 10.0 << qint64(1) << qint64(0) << 9.0 << 360.0 << 5.0;
        // an invoice holds 120 with 20 % VAT as 100; 108 with VAT is 90
        QTest::newRow("VAT-inclusive list as a discount")
            << true << qint64(2) << 120.0 << tl << qint64(1) << 108.0 << 100.0 << 10.0;
        QTest::newRow("VAT-inclusive list, new price")
            << false << qint64(2) << 120.0 << tl << qint64(1) << 108.0 << 90.0 << 5.0;
    }
    void fiyatGuncelle()
    {
        QFETCH(bool, yuzde);
        QFETCH(qint64, mType);
        QFETCH(double, eskiFiyat);
        QFETCH(qint64, doviz);
        QFETCH(qint64, kdvDahil);
        QFETCH(double, yeniFiyat);
        Static::ayarlarJsonSistem().insert(L("FIYAT_INDIRIMI_YUZDE_OLARAK_YANSIT"), yuzde);
        FaturaFisIslemleriBack b;
        const M_CLCARD c = BelgeGirisOrtami::cari();
        const qint64 trCode = mType == 1 ? 1 : 8;
        DetayEkleSecenekleri s;
        s.iskonto1 = 5;
        M_ITEM_PRICE_LIST eski = fiyat(eskiFiyat);
        eski.setDeger(L("CURRENCY"), doviz);
        eski.setDeger(L("INCVAT"), kdvDahil);
        // The line is stored through detayEkle and not written directly, so it carries the same
        // currency and VAT conversion as a line entered on the screen.
        QCOMPARE(bekle(b.detayEkle(nullptr, BelgeGirisOrtami::urun(7, { { L("VAT"), 20.0 } }), c, 2, trCode, eski,
                     mType, 0, 0, 0, s)),
            1);
        if (yeniFiyat > 0)
            fiyatSatiri(7, yeniFiyat, doviz, kdvDahil);
        bekle(b.fiyatGuncelleMethod(nullptr, trCode, kayitliSatirlar(), c, -1, c, mType));
        const auto l = BelgeGirisOrtami::satirlar();
        QCOMPARE(l.size(), 1);
        QTEST(l.first().value(L("PRICE")).toDouble(), "fiyat");
        QTEST(l.first().value(L("DISCOUNT1")).toDouble(), "iskonto1");
        QCOMPARE(l.first().value(L("AMOUNT")).toDouble(), 2.0);
    }

    // Re-pricing leaves free lines as they are and every line on its own key: a paid 3 and a
    // free 1 of one item stay two lines, a free line without a paid one stays free, a line
    // with its own special code and serial is priced where it is.
    void fiyatGuncelleSerbestSatirlar()
    {
        // Three of the four lines share item 7 and are told apart by being free, by special code
        // and by serial. Merging or matching by item alone would mix them up. The free lines must
        // keep price 0 although the list now has 12 for item 7 and 30 for item 8.
        const qint64 odenen = BelgeGirisOrtami::satirYaz({ { L("AMOUNT"), 3.0 }, { L("TPRICE"), 10.0 } });
        const qint64 bedava = BelgeGirisOrtami::satirYaz({ { L("AMOUNT"), 1.0 }, { L("PRICE"), 0.0 },
            { L("SITEID"), 1 }, { L("DISCOUNT1"), 100.0 }, { L("PARENTLNREF"), 7 } });
        const qint64 yalniz = BelgeGirisOrtami::satirYaz({ { L("STOCKREF"), 8 }, { L("AMOUNT"), 2.0 },
            { L("PRICE"), 0.0 }, { L("SITEID"), 1 }, { L("DISCOUNT1"), 100.0 }, { L("LINETYPE"), 1 } });
        const qint64 seri = BelgeGirisOrtami::satirYaz(
            { { L("AMOUNT"), 1.0 }, { L("TPRICE"), 10.0 }, { L("SPECODE"), L("X") }, { L("SERI_LOT_ID"), 900 } });
        fiyatSatiri(7, 12.0, 160, 0);
        fiyatSatiri(8, 30.0, 160, 0);
        FaturaFisIslemleriBack b;
        const M_CLCARD c = BelgeGirisOrtami::cari();
        bekle(b.fiyatGuncelleMethod(nullptr, 1, kayitliSatirlar(), c, -1, c, 1));
        const auto l = BelgeGirisOrtami::satirlar();
        QCOMPARE(l.size(), 4);
        // Finds a line by its key, so the checks do not depend on the order after re-pricing and
        // also prove that the rows were updated in place.
        auto satir = [&l](qint64 pk) {
            for (const QVariantMap &m : l)
                if (m.value(L("PK_ID")).toLongLong() == pk)
                    return m;
            return QVariantMap();
        };
        QCOMPARE(satir(odenen).value(L("AMOUNT")).toDouble(), 3.0);
        QCOMPARE(satir(odenen).value(L("PRICE")).toDouble(), 12.0);
        QCOMPARE(satir(odenen).value(L("DISCOUNT1")).toDouble(), 0.0);
        QCOMPARE(satir(bedava).value(L("AMOUNT")).toDouble(), 1.0);
        QCOMPARE(satir(bedava).value(L("PRICE")).toDouble(), 0.0);
        QCOMPARE(satir(bedava).value(L("SITEID")).toLongLong(), qint64(1));
        QCOMPARE(satir(yalniz).value(L("AMOUNT")).toDouble(), 2.0);
        QCOMPARE(satir(yalniz).value(L("PRICE")).toDouble(), 0.0);
        QCOMPARE(satir(seri).value(L("PRICE")).toDouble(), 12.0);
        QCOMPARE(satir(seri).value(L("SPECODE")).toString(), L("X"));
        QCOMPARE(satir(seri).value(L("SERI_LOT_ID")).toLongLong(), qint64(900));
        const LINE_DETAILS t = bekle(b.detayListele(c, 1));
        QCOMPARE(t.DETAYLAR.size(), 4);
        QVERIFY(t.GENEL_TOPLAM > 0);
    }

    // The edited document's totals, converted with its own rates; an invoice's balance
    // moves by the change only.
    void baslikToplamlari()
    {
        const qint64 pk
            = BaseRepository(L("M_ORDER_FICHE"))
                  .insertOrUpdate(
                      { { L("M_TYPE"), 2 }, { L("TRCODE"), 8 }, { L("CLIENTREF"), 42 }, { L("NETTOTAL"), 400.0 },
                          { L("TRNET"), 400.0 }, { L("LINEEXCTYP"), 2 }, { L("TRRATE"), 40.0 },
                          { L("REPORTRATE"), 40.0 }, { L("REPORTNET"), 10.0 }, { L("IS_SYNC"), 1 } },
                      true)
                  .value();
        // The three totals do not add up on purpose, so a value landing in the wrong column shows.
        // 480 at the stored rate of 40 gives 12 for both TRNET and REPORTNET, and GROSSTOTAL takes
        // TOPLAM. The old net total was 400, so DEBIT may grow by 80 only, not by the full 480.
        LINE_DETAILS t;
        t.GENEL_TOPLAM = 480;
        t.TOPLAM = 420;
        t.TOPLAM_KDV = 80;
        FaturaFisIslemleriBack b;
        bekle(b.siparisGuncelle(t, pk));
        const QVariantMap h = BaseRepository(L("M_ORDER_FICHE")).getAll({ { L("PK_ID"), pk } }).value(0);
        QCOMPARE(h.value(L("NETTOTAL")).toDouble(), 480.0);
        QCOMPARE(h.value(L("TRNET")).toDouble(), 12.0);
        QCOMPARE(h.value(L("REPORTNET")).toDouble(), 12.0);
        QCOMPARE(h.value(L("GROSSTOTAL")).toDouble(), 420.0);
        QCOMPARE(h.value(L("IS_SYNC")).toLongLong(), 1);
        const QVariantMap c = BelgeGirisOrtami::kayitliCari();
        QCOMPARE(c.value(L("DEBIT")).toDouble(), 180.0);
        QCOMPARE(c.value(L("DOVIZLI_BAKIYE")).toDouble(), 4.0);
        // A header that does not exist must raise an error instead of passing as an update of
        // nothing.
        QVERIFY_THROWS_EXCEPTION(KavHata, bekle(b.siparisGuncelle(t, pk + 100)));
    }
};

KAV_TEST(FaturaFisIslemleriBackTest)
#include "tst_FaturaFisIslemleriBackTest.moc"
