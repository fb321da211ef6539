/*
 * Runs the operations of RaporlarBack against the fake service and checks both directions: the
 * method, path and form fields that go out, and what becomes of the payload that comes back.
 * cagrilar() maps a short name to a ready call, so data rows can refer to operations whose result
 * types differ; sar and widgetli bring those results to one QVariant type. init() gives the report
 * paths a one-row answer, which individual tests then replace before they call. The last tests
 * look at filtered rows and at the widgets two cash operations build.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "RaporTestOrtami.h"
#include "RaporlarBack.h"
#include "Static.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTest>

namespace {

using Alanlar = QMap<QString, QString>;
using Cagri = std::function<QCoro::Task<QVariant>(RaporlarBack &)>;

// Turns a task of any result type into a QVariant task, so that one Cagri signature fits the
// operations. The task is taken by value and lives in the coroutine's frame. An exception thrown
// by the operation passes through co_await, which listeOlmayanYuk relies on.
template <typename T>
QCoro::Task<QVariant> sar(QCoro::Task<T> t)
{
    co_return QVariant::fromValue(co_await std::move(t));
}

// For operations that hand back a widget: takes ownership, destroys the widget when the coroutine
// ends and reports only whether there was one. Returning the pointer in the QVariant would leave
// nobody to delete it.
QCoro::Task<QVariant> widgetli(QCoro::Task<QWidget *> t)
{
    std::unique_ptr<QWidget> w(co_await std::move(t));
    co_return QVariant(bool(w));
}

// The first moment has a time of day, so the expected fields show which operations send a date
// alone ("2024-03-01") and which send the full stamp ("2024-03-01 08:30:00.000").
const QDateTime t1(QDate(2024, 3, 1), QTime(8, 30));
const QDateTime t2(QDate(2024, 3, 31), QTime(0, 0));

// Every operation by name, called with the arguments its row of the table expects.
const QHash<QString, Cagri> &cagrilar()
{
    // Built once and shared. The entries hold no state: each gets the RaporlarBack to work on from
    // its caller.
    static const QHash<QString, Cagri> h {
        { "cariHareket",
            [](RaporlarBack &b) {
                // TARIH1 is left out on purpose, so its row can check that today is filled in,
                // while TARIH2 is a plain QDate and must come out as "2024-03-31".
                return sar(b.cariHareketRaporlariGetir({ { "ARANAN", "ABC" }, { "SPECODE1", "S1" },
                    { "SPECODE2", "S2" }, { "TARIH2", QDate(2024, 3, 31) }, { "MODUL", 4 }, { "IPTAL", -1 },
                    { "AKTIFLIK", 0 }, { "SATIS_PERSONELI", 5 }, { "SATIS_PERSONELI_LIST", QVariantList { 5, 8 } },
                    { "TRCODE", 38 }, { "HAREKET_KODU", "H" } }));
            } },
        { "cariBorcAlacak",
            [](RaporlarBack &b) {
                return sar(b.cariBorcAlacakRaporlariGetir({ { "aranan", "ABC" }, { "cariID", -1 }, { "cariTuru", -1 },
                    { "tur", 0 }, { "sehir", "" }, { "yetkiKodu", "Y1" }, { "ozelKod", "" } }));
            } },
        { "ciro",
            [](RaporlarBack &b) {
                return sar(b.ciroRaporlari({ { "aranan", "ABC" }, { "tarih1", "2024-01-01" }, { "tarih2", "2024-02-01" },
                    { "trCodeArray", QVariantList { 7, 8 } } }));
            } },
        { "malzemeGelirGider",
            [](RaporlarBack &b) {
                return sar(b.malzemeGelirGiderHareketleri(
                    { { "aranan", "ABC" }, { "trCodeArray", QVariantList { 1 } }, { "lineType", 0 } }));
            } },
        { "kasaHareket",
            [](RaporlarBack &b) {
                // Without TARIH2 and a direction, so the row also covers their defaults: today and
                // -1.
                return widgetli(b.kasaHareketleriGetir(
                    { { "KASA", 3 }, { "ARANAN", "ABC" }, { "TARIH1", t1 }, { "SATIS_PERSONELI", -1 } }));
            } },
        { "satilmayan",
            [](RaporlarBack &b) {
                // "x" is no date; it must reach the form untouched, which shows that the operation
                // does not parse these two values.
                return sar(b.satilmayanVeCokSAatilanUrunler({ { "tarih1", "2024-01-01" }, { "tarih2", "x" } }, 2));
            } },
        { "stok",
            [](RaporlarBack &b) {
                return sar(b.stokRaporlariGetir({ { "ARANAN", "ABC" }, { "SATIS_PERSONELI_LIST", QVariantList { 5, 8 } },
                    { "TARIH1", t1 }, { "TARIH2", t2 } }));
            } },
        { "stokListesiz", [](RaporlarBack &b) { return sar(b.stokRaporlariGetir({ { "STOK_ID", 12 } })); } },
        { "tahsilat",
            [](RaporlarBack &b) { return sar(b.getAyrintiliTahsilatOdeme("ABC", 3, { 3, 4 }, 1)); } },
        { "tahsilatTarihli",
            [](RaporlarBack &b) { return sar(b.getAyrintiliTahsilatOdeme("", -1, {}, 0, t1, t2)); } },
        { "alimSatim", [](RaporlarBack &b) { return sar(b.getAlimSatimRaporlari(5, { 5, 8 })); } },
        { "karlilik", [](RaporlarBack &b) { return sar(b.karlilikAnalizRaporuGetir("ABC", t1, t2)); } },
        { "genelDurum", [](RaporlarBack &b) { return sar(b.getGenelDurumRaporu()); } },
        { "kasaBakiye", [](RaporlarBack &b) { return widgetli(b.kasaBakiyeListesiGetir()); } },
        { "bankaDurum",
            [](RaporlarBack &b) {
                // The bank is passed as a whole row, of which only LOGICALREF is expected in the
                // request, as bankaID 12.
                return sar(b.bankaRaporuGetir("ABC", 1, QVariantMap { { "LOGICALREF", 12 } }, t1, t2));
            } },
        { "bankaHareket", [](RaporlarBack &b) { return sar(b.bankaRaporuGetir("ABC", 2, std::nullopt, t1, t2)); } },
        { "bankaSifir", [](RaporlarBack &b) { return sar(b.bankaRaporuGetir("", 0, std::nullopt, t1, t2)); } },
        { "cekSenet", [](RaporlarBack &b) { return sar(b.cekSenetHareketleriGetir("ABC", t1, t2, 2, 3)); } },
        { "cekSenetParcali",
            [](RaporlarBack &b) { return sar(b.cekSenetHareketleriGetirParcali("ABC", t1, t2, 2, 3, 44)); } },
        { "konum",
            [](RaporlarBack &b) { return sar(b.getKonumRaporlari("ABC", 7, { 5, 8 }, 44, { 1, 2 }, t1, t2)); } },
        { "seriLot", [](RaporlarBack &b) { return sar(b.getSeriLotHareketRaporlari()); } },
    };
    return h;
}

QString bugun()
{
    // Worked out at run time, because the operations fill a missing date with the current day. The
    // format has to match the date-only form fields.
    return QDate::currentDate().toString("yyyy-MM-dd");
}

} // namespace

class RaporlarBackTest : public QObject
{
    Q_OBJECT
private:
    // Made anew for each data row, so the requests recorded by one row are not counted in the
    // next.
    std::unique_ptr<RaporTestOrtami> m_o;

    // The service answers every report path with the payload.
    void herYolaCevap(const QVariant &yuk)
    {
        for (const char *y : { "/api/Raporlar/CariHareketRaporlari", "/api/Raporlar/CariBorcAlacakRaporlari",
                 "/api/Raporlar/CiroRaporlari", "/api/Raporlar/MalzemeHareketRaporlari",
                 "/api/Raporlar/SatilmayanVeCokSatilanUrunler", "/api/Raporlar/DetayliStokHareketleri",
                 "/api/Raporlar/AyrintiliTahsilatRaporu", "/api/Raporlar/AlimSatimRaporu",
                 "/api/Raporlar/KarlilikAnalizRaporu", "/api/Raporlar/GenelDurumRaporu", "/api/Tanimlamalar/KasaBakiye",
                 "/api/Raporlar/BankaDurumRaporu", "/api/Raporlar/BankaHareketRaporu",
                 "/api/Raporlar/CekSenetHareketleri", "/api/Raporlar/CekSenetHareketleriWithCsPay",
                 "/api/DigerIslemler/KonumRaporlariGetir", "/api/Raporlar/SeriLotHareketRaporu" })
            m_o->servis->sonucVer(QString::fromUtf8(y), 1, yuk);
        // Cash movements come wrapped: the rows sit under "RaporListe" inside a map, so this path
        // needs an answer of its own shape.
        m_o->servis->sonucVer("/api/Raporlar/KasaHareketleri", 1, QVariantMap { { "RaporListe", yuk } });
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        // One harmless row, enough for the operations to finish without an error when a test looks
        // only at the request.
        herYolaCevap(QVariantList { QVariantMap { { "A", 1 } } });
    }
    void cleanup() { m_o.reset(); }

    void istekAlanlari_data()
    {
        QTest::addColumn<QString>("cagri");
        QTest::addColumn<QByteArray>("yontem");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<Alanlar>("alanlar");
        const QString d1 = "2024-03-01 08:30:00.000";
        const QString d2 = "2024-03-31 00:00:00.000";
        // "ABC" goes out as "abc" here, for the balances and for the turnover; the other searches
        // in this table keep their case. Number lists travel as JSON text without spaces, such as
        // "[5,8]".
        QTest::newRow("account movements: lower-cased search, today, fixed customer")
            << "cariHareket" << QByteArray("POST") << "/api/Raporlar/CariHareketRaporlari"
            << Alanlar { { "aranan", "abc" }, { "specode", "S1" }, { "specode2", "S2" }, { "tarih1", bugun() },
                   { "tarih2", "2024-03-31" }, { "module_nr", "4" }, { "iptal", "-1" }, { "aktiflik", "0" },
                   { "ulke", "" }, { "sehir", "" }, { "cari_id", "-1" }, { "satis_personel_id", "5" },
                   { "satis_personel_id_list", "[5,8]" }, { "tr_code", "38" }, { "hareketOzelKodu", "H" } };
        QTest::newRow("balances: lower-cased search")
            << "cariBorcAlacak" << QByteArray("POST") << "/api/Raporlar/CariBorcAlacakRaporlari"
            << Alanlar { { "aranan", "abc" }, { "cariID", "-1" }, { "cariTuru", "-1" }, { "tur", "0" },
                   { "sehir", "" }, { "yetkiKodu", "Y1" }, { "ozelKod", "" } };
        QTest::newRow("turnover: lower-cased search, dates as they stand")
            << "ciro" << QByteArray("POST") << "/api/Raporlar/CiroRaporlari"
            << Alanlar { { "aranan", "abc" }, { "tarih1", "2024-01-01" }, { "tarih2", "2024-02-01" },
                   { "trCodeArray", "[7,8]" } };
        // Only three values are passed in. The remaining fields must still be sent, with 0 or
        // empty text, and missing dates stay empty here instead of turning into today.
        QTest::newRow("income and expense: search unchanged, defaults")
            << "malzemeGelirGider" << QByteArray("POST") << "/api/Raporlar/MalzemeHareketRaporlari"
            << Alanlar { { "aranan", "ABC" }, { "trCodeArray", "[1]" }, { "lineType", "0" }, { "depoNr", "0" },
                   { "itemSpecode", "" }, { "fisSpecode", "" }, { "tarih1", "" }, { "tarih2", "" },
                   { "sadeceSatisElemanlilar", "0" }, { "cancelled", "0" } };
        QTest::newRow("cash movements")
            << "kasaHareket" << QByteArray("POST") << "/api/Raporlar/KasaHareketleri"
            << Alanlar { { "kasa_id", "3" }, { "giris_cikis", "-1" }, { "aranan", "ABC" }, { "tarih1", "2024-03-01" },
                   { "tarih2", bugun() }, { "satis_personel_id", "-1" } };
        QTest::newRow("unsold products")
            << "satilmayan" << QByteArray("POST") << "/api/Raporlar/SatilmayanVeCokSatilanUrunler"
            << Alanlar { { "tarih1", "2024-01-01" }, { "tarih2", "x" }, { "tur", "2" } };
        // This operation writes its list as "[5, 8]", with a space, unlike the "[5,8]" of the
        // others. The exact text is compared, so sharing one list formatter between them would
        // break this row.
        QTest::newRow("stock: plain list, defaults")
            << "stok" << QByteArray("POST") << "/api/Raporlar/DetayliStokHareketleri"
            << Alanlar { { "aranan", "ABC" }, { "specode3", "" }, { "specode4", "" }, { "specode5", "" },
                   { "malzemeGrupKodu", "" }, { "tarih1", "2024-03-01" }, { "tarih2", "2024-03-31" },
                   { "tr_code", "-1" }, { "iptal", "0" }, { "aktiflik", "-1" }, { "depoNr", "0" }, { "cariId", "0" },
                   { "satis_personel_id", "0" }, { "satisElemanIdList", "[5, 8]" }, { "stok_id", "-1" } };
        // A missing list is sent as "0" and not as "[]". Only the fields that differ from the row
        // above are listed.
        QTest::newRow("stock without a list")
            << "stokListesiz" << QByteArray("POST") << "/api/Raporlar/DetayliStokHareketleri"
            << Alanlar { { "satisElemanIdList", "0" }, { "stok_id", "12" }, { "tarih1", bugun() } };
        // Missing dates become a range from 2000 to 2100, so the fields are never left out of the
        // request.
        QTest::newRow("collections without dates")
            << "tahsilat" << QByteArray("POST") << "/api/Raporlar/AyrintiliTahsilatRaporu"
            << Alanlar { { "satisElemanID", "3" }, { "cariID", "-1" }, { "aranan", "ABC" }, { "sign", "1" },
                   { "tarih1", "2000-01-01 00:00:00.000" }, { "tarih2", "2100-01-01 00:00:00.000" },
                   { "satisElemanIdList", "[3,4]" } };
        // Here an empty list does go out as "[]", in contrast to the stock report.
        QTest::newRow("collections with dates")
            << "tahsilatTarihli" << QByteArray("POST") << "/api/Raporlar/AyrintiliTahsilatRaporu"
            << Alanlar { { "satisElemanID", "-1" }, { "sign", "0" }, { "tarih1", d1 }, { "tarih2", d2 },
                   { "satisElemanIdList", "[]" } };
        QTest::newRow("purchase and sales")
            << "alimSatim" << QByteArray("POST") << "/api/Raporlar/AlimSatimRaporu"
            << Alanlar { { "satisElemanID", "5" }, { "satisElemanIdList", "[5,8]" } };
        QTest::newRow("profitability") << "karlilik" << QByteArray("POST") << "/api/Raporlar/KarlilikAnalizRaporu"
                                       << Alanlar { { "aranan", "ABC" }, { "tarih1", d1 }, { "tarih2", d2 } };
        QTest::newRow("general status") << "genelDurum" << QByteArray("GET") << "/api/Raporlar/GenelDurumRaporu"
                                        << Alanlar {};
        QTest::newRow("cash balances") << "kasaBakiye" << QByteArray("GET") << "/api/Tanimlamalar/KasaBakiye"
                                       << Alanlar {};
        QTest::newRow("bank status for kind 1")
            << "bankaDurum" << QByteArray("POST") << "/api/Raporlar/BankaDurumRaporu"
            << Alanlar { { "aranan", "ABC" }, { "tarih1", d1 }, { "tarih2", d2 }, { "bankaID", "12" } };
        QTest::newRow("bank movements, no bank") << "bankaHareket" << QByteArray("POST")
                                                 << "/api/Raporlar/BankaHareketRaporu"
                                                 << Alanlar { { "bankaID", "-1" } };
        QTest::newRow("bank kind 0 is movements") << "bankaSifir" << QByteArray("POST")
                                                  << "/api/Raporlar/BankaHareketRaporu"
                                                  << Alanlar { { "bankaID", "-1" } };
        QTest::newRow("cheques and bills")
            << "cekSenet" << QByteArray("POST") << "/api/Raporlar/CekSenetHareketleri"
            << Alanlar { { "aranan", "ABC" }, { "tarih1", d1 }, { "tarih2", d2 }, { "tur_id", "2" }, { "durum_id", "3" } };
        QTest::newRow("cheques with partial payments")
            << "cekSenetParcali" << QByteArray("POST") << "/api/Raporlar/CekSenetHareketleriWithCsPay"
            << Alanlar { { "tur_id", "2" }, { "durum_id", "3" }, { "cari_id", "44" } };
        QTest::newRow("locations")
            << "konum" << QByteArray("POST") << "/api/DigerIslemler/KonumRaporlariGetir"
            << Alanlar { { "tarih1", d1 }, { "tarih2", d2 }, { "clientID", "7" }, { "satisElemanIdList", "[5,8]" },
                   { "cariID", "44" }, { "aranan", "ABC" }, { "konumTurleri", "[1,2]" } };
        // A POST without expected fields makes istekAlanlari also check that the form is empty.
        QTest::newRow("serial and lot") << "seriLot" << QByteArray("POST") << "/api/Raporlar/SeriLotHareketRaporu"
                                        << Alanlar {};
    }
    void istekAlanlari()
    {
        QFETCH(QString, cagri);
        QFETCH(QByteArray, yontem);
        QFETCH(QString, yol);
        QFETCH(Alanlar, alanlar);
        RaporlarBack b;
        // A name that is not in the table would give an empty std::function, and calling that
        // throws, so each name in the data must exist in cagrilar(). The result is ignored; this
        // test looks only at the request.
        bekle(cagrilar().value(cagri)(b));
        const auto istekler = m_o->istekler(yol);
        // Exactly one request on the expected path: this catches a call sent elsewhere as well as
        // one sent twice.
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().method, yontem);
        for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it) {
            // Asked separately because value() of an absent key is an empty string and would pass
            // for fields expected to be empty, such as "ulke". Fields that a row does not list are
            // not checked.
            QVERIFY2(istekler.first().form.contains(it.key()), qPrintable(it.key()));
            QCOMPARE(istekler.first().form.value(it.key()), it.value());
        }
        // With no expected fields the loop above checks nothing, so a POST is required to have
        // sent none. GET rows skip this.
        if (alanlar.isEmpty() && yontem == "POST")
            QVERIFY(istekler.first().form.isEmpty());
        // Every call shows the overlay.
        QCOMPARE(SayanYukleme::acilan, 1);
    }

    // A failed call: the operations with rows fail the future; the two that hand the
    // payload on give it as it came; the unsold products give no rows.
    void listeOlmayanYuk_data()
    {
        QTest::addColumn<QString>("cagri");
        QTest::addColumn<QVariant>("yuk");
        QTest::addColumn<bool>("hata");
        // Two rows for each of these operations, one without a payload and one with a map where a
        // list is due. Both must end in RaporCevapHatasi.
        for (const char *c : { "cariBorcAlacak", "ciro", "malzemeGelirGider", "kasaHareket", "tahsilat", "alimSatim",
                 "karlilik", "genelDurum", "kasaBakiye", "bankaDurum", "cekSenet", "cekSenetParcali", "konum", "seriLot" }) {
            QTest::addRow("%s, no payload", c) << QString::fromUtf8(c) << QVariant() << true;
            QTest::addRow("%s, a map", c) << QString::fromUtf8(c) << QVariant(QVariantMap { { "X", 1 } }) << true;
        }
        QTest::newRow("account movements hand a map on") << "cariHareket" << QVariant(QVariantMap { { "X", 1 } }) << false;
        QTest::newRow("stock hands nothing on") << "stok" << QVariant() << false;
        // The unsold products tell the two cases apart: no payload counts as an empty result,
        // while a payload of the wrong type is an error, as the next row shows.
        QTest::newRow("unsold products without payload") << "satilmayan" << QVariant() << false;
        QTest::newRow("unsold products with a map") << "satilmayan" << QVariant(QVariantMap { { "X", 1 } }) << true;
    }
    void listeOlmayanYuk()
    {
        QFETCH(QString, cagri);
        QFETCH(QVariant, yuk);
        QFETCH(bool, hata);
        // Replaces the one-row answer that init() set for these paths.
        herYolaCevap(yuk);
        // herYolaCevap has wrapped the payload under "RaporListe"; this puts the bare payload in
        // its place, so that the wrapper itself is missing.
        if (cagri == "kasaHareket")
            m_o->servis->sonucVer("/api/Raporlar/KasaHareketleri", 1, yuk);
        RaporlarBack b;
        bool atti = false;
        QVariant sonuc;
        try {
            sonuc = bekle(cagrilar().value(cagri)(b));
        } catch (const RaporCevapHatasi &) {
            atti = true;
        }
        QCOMPARE(atti, hata);
        // The map must arrive with its content, not merely without an error.
        if (cagri == "cariHareket")
            QCOMPARE(sonuc.toMap().value("X"), QVariant(1));
        if (cagri == "satilmayan" && !hata)
            QVERIFY(sonuc.value<QList<QVariantMap>>().isEmpty());
    }

    void basarisizCagriHataVerir()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Hata500);
        RaporlarBack b;
        // The service fails the request itself here, unlike in listeOlmayanYuk where it answers
        // with an unusable payload. The caller must see the same exception type in both cases.
        QVERIFY_THROWS_EXCEPTION(RaporCevapHatasi, bekle(b.getGenelDurumRaporu()));
    }

    void tahsilattaKapananlarDuser()
    {
        // Of the six rows only the two whose KALAN is zero, as integer and as floating-point
        // number, are dropped. A missing or null KALAN is not taken for zero, and -0.01 stays, so
        // the filter neither rounds nor tests for "greater than zero".
        m_o->servis->sonucVer("/api/Raporlar/AyrintiliTahsilatRaporu", 1,
            QVariantList { QVariantMap { { "FISNO", "sifir" }, { "KALAN", 0 } },
                QVariantMap { { "FISNO", "ondalik sifir" }, { "KALAN", 0.0 } },
                QVariantMap { { "FISNO", "yok" } }, QVariantMap { { "FISNO", "bos" }, { "KALAN", QVariant() } },
                QVariantMap { { "FISNO", "acik" }, { "KALAN", 12.5 } },
                QVariantMap { { "FISNO", "eksi" }, { "KALAN", -0.01 } } });
        RaporlarBack b;
        QStringList kalan;
        for (const QVariantMap &s : bekle(b.getAyrintiliTahsilatOdeme("", -1, {}, 0)))
            kalan << s.value("FISNO").toString();
        QCOMPARE(kalan, (QStringList { "yok", "bos", "acik", "eksi" }));
    }

    // Checks that the rows under "RaporListe" reach the table in their order. The second one has
    // no AMOUNT and must still be there.
    void kasaHareketTablosu()
    {
        m_o->servis->sonucVer("/api/Raporlar/KasaHareketleri", 1,
            QVariantMap { { "RaporListe",
                QVariantList { QVariantMap { { "KS_CODE", "K1" }, { "AMOUNT", 10 } }, QVariantMap { { "KS_CODE", "K2" } } } } });
        RaporlarBack b;
        // Called with an empty map, so the defaults must be enough to build the page. The table
        // found below is a child of this widget and is deleted with it.
        std::unique_ptr<QWidget> w(bekle(b.kasaHareketleriGetir({})));
        QCOMPARE(w->height(), 800);
        auto *t = w->findChild<KwAdvancedTable *>();
        // The lines below use the pointer, so the test has to stop here when no table was built.
        QVERIFY(t);
        QCOMPARE(t->dataSource().size(), 2);
        QCOMPARE(t->dataSource().at(1).value("KS_CODE"), QVariant("K2"));
        QVERIFY(!t->keepHiddenColumns);
        QVERIFY(t->pdfHeader.isEmpty());
    }

    // The second balance is in the transaction currency ("İD", "TC"), in the chosen language.
    void kasaBakiyeKartlari_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QStringList>("beklenen");
        // Three texts for each card: first balance, currency label, second balance. 1500.5 gives
        // "1.500,50" and 20 gives "20,00"; the card without balances shows "0,00" twice. Only the
        // label changes with the language, the number format does not.
        QTest::newRow("tr") << "tr" << QStringList { "1.500,50", " - İD:", "20,00", "0,00", " - İD:", "0,00" };
        QTest::newRow("en") << "en" << QStringList { "1.500,50", " - TC:", "20,00", "0,00", " - TC:", "0,00" };
    }
    void kasaBakiyeKartlari()
    {
        QFETCH(QString, dil);
        QFETCH(QStringList, beklenen);
        // Loaded before the widget is built, as the expected label depends on the language in
        // force at that time.
        QVERIFY(Static::dilDosyasiYukle(dil));
        // Puts Turkish back even when a check returns early. initTestCase() loads it only once, so
        // the tests that follow would otherwise run in the language of the last row.
        const auto dilGeri = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        m_o->servis->sonucVer("/api/Tanimlamalar/KasaBakiye", 1,
            QVariantList { QVariantMap { { "KSCARD_NAME", "Merkez" }, { "Balance_Type1", 1500.5 }, { "Balance_Type2", 20 } },
                QVariantMap { { "KSCARD_NAME", "Şube" } } });
        RaporlarBack b;
        std::unique_ptr<QWidget> w(bekle(b.kasaBakiyeListesiGetir()));
        QStringList adlar;
        // The labels are found by object name, so "kasaAdi" and "bakiyeMetni" must stay as they
        // are in the widget. The card names are compared first, which shows that both rows became
        // cards.
        for (auto *l : w->findChildren<QLabel *>("kasaAdi"))
            adlar << l->text();
        QCOMPARE(adlar, (QStringList { "Merkez", "Şube" }));
        QStringList bakiyeler;
        for (auto *l : w->findChildren<QLabel *>("bakiyeMetni"))
            bakiyeler << l->text();
        QCOMPARE(bakiyeler, beklenen);
        // The operation also keeps the rows it fetched, one for each card.
        QCOMPARE(b.kasaBakiyeleri().size(), 2);

        // The rows are replaced by the next call, not merged.
        m_o->servis->sonucVer("/api/Tanimlamalar/KasaBakiye", 1, QVariantList { QVariantMap { { "KSCARD_NAME", "Tek" } } });
        // Uses the same RaporlarBack on purpose: two rows are stored from the first call, and with
        // merging the count would be 3 instead of 1.
        std::unique_ptr<QWidget> w2(bekle(b.kasaBakiyeListesiGetir()));
        QCOMPARE(b.kasaBakiyeleri().size(), 1);
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp; without it
// the generated meta-object code would not be compiled in and the test slots could not be found.
KAV_TEST(RaporlarBackTest)
#include "tst_RaporlarBackTest.moc"
