/*
 * Exercises the customer statement from the state object up to the page widget: running balances,
 * date and currency filters, columns, item arithmetic, reloads and PDF output. Rows made by
 * RaporOrtami::hareket go through BllCariKart::extreHesapla and MusteriExtreVerisi::mapten into a
 * MusteriExtrePageState or a MusteriExtrePage, while a fake service answers the requests by path
 * and records them for the assertions. Dialog answers are scripted with KwBetik before the call
 * that asks. Settings, language, page opener, dialog and print service are process-wide, so a test
 * that changes one has to consider the tests that run after it.
 */
#include "BaskiTestYardimcisi.h"
#include "KavBekle.h"
#include "KavDil.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavTestRegistry.h"
#include "KavVarlik.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "KwKavDiyalog.h"
#include "RaporTestVerisi.h"
#include "SayfaKayitlari.h"
#include "musteri_raporlar/MusteriRaporOrtak.h"
#include "musteri_raporlar/musteri_extre/MusteriExtrePage.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {
// The paths key both the prepared answers and the recorded requests, so they must match what the
// state sends exactly.
const QString extreYolu = QStringLiteral("/api/Musteri/CariExtre");
const QString detayliYolu = QStringLiteral("/api/Musteri/CariExtreDetayli");
const QString pdfYolu = QStringLiteral("/api/Belge/PdfOlustur");

// Turns one numeric field per row into text so that a whole column compares in a single QCOMPARE.
// QString::number keeps six significant digits, which hides floating-point noise but writes
// 1000000 as 1e+06, so keep test amounts small. A row lacking the field reads as "0", the same as
// a real zero; test for the key itself where that difference matters.
QStringList bakiyeler(const QList<QVariantMap> &satirlar, const char *alan = "BAKIYE")
{
    QStringList l;
    for (const QVariantMap &s : satirlar)
        l << QString::number(s.value(QLatin1String(alan)).toDouble());
    return l;
}

// Identifies rows by transaction code, in list order, so one comparison covers both which rows
// were kept and their sequence. Tests give their rows distinct codes for this reason.
QStringList kodlar(const QList<QVariantMap> &satirlar)
{
    QStringList l;
    for (const QVariantMap &s : satirlar)
        l << s.value(QStringLiteral("TRCODE")).toString();
    return l;
}

// Builds one item line as JSON text. The code and definition carry <, > and & on purpose, so that
// a missing escape shows up in the printed HTML. The type defaults to "0", which is kept; "2" is
// the type that kalemlerSuzulurVeHataVerir expects to be dropped.
QString kalem(double fiyat, double miktar, double kdv, const char *dahil, double net, const char *tip = "0",
    const char *indirimler = "[]")
{
    // Marker %7 has no quotes around it because the discount list is a JSON text nested inside a
    // JSON field: KavJson::yaz supplies the quotes and escapes the inner ones. Putting the raw
    // list there would make the field an array instead of a text. It is filled last, so a percent
    // sign in it is not taken for a later marker.
    return QStringLiteral("{\"ITEM_CODE\":\"K<1>\",\"IS_DEFINITION\":\"Ürün & Co\",\"UNIT_NAME\":\"Adet\",\"PRICE\":%1,"
                          "\"AMOUNT\":%2,\"VAT\":%3,\"VATINC\":\"%4\",\"LINENET\":%5,\"LINETYPE\":\"%6\","
                          "\"INDIRIM_SATIRLARI_JSON\":%7}")
        .arg(fiyat)
        .arg(miktar)
        .arg(kdv)
        .arg(QLatin1String(dahil))
        .arg(net)
        .arg(QLatin1String(tip))
        .arg(QString::fromUtf8(KavJson::yaz(QString::fromLatin1(indirimler))));
}

// DETAYLAR_JSON holds an array even for a single item, so the item is wrapped before it goes into
// a row.
QString liste(const QString &kalemJson)
{
    return QStringLiteral("[") + kalemJson + QStringLiteral("]");
}
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name without that ending. The row labels show up in the failure output, so they
// describe the case.
class MusteriExtreTest : public QObject
{
    Q_OBJECT
private:
    // Rebuilt in init and dropped in cleanup, so prepared answers and recorded requests do not
    // carry over from one test to the next.
    std::unique_ptr<RaporOrtami> m_o;
    // Filled together with m_argumanlar: the same index in both lists belongs to the same page
    // opening.
    QStringList m_acilanlar;
    QList<QVariantMap> m_argumanlar;

    // Takes the rows through the same two steps the page tests use, so a state never starts from
    // hand-made totals. An empty list gives a state whose rows come only from a later load.
    std::shared_ptr<MusteriExtrePageState> durum(const QVariantList &satirlar)
    {
        auto e = MusteriExtreVerisi::mapten(BllCariKart::extreHesapla(satirlar));
        return std::make_shared<MusteriExtrePageState>(e, RaporOrtami::cari());
    }

private Q_SLOTS:
    // Runs before the other slots, data slots included, so texts fetched with dil() while a table
    // is being filled are already Turkish.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    // Called before each data row as well as each plain test, so a table's rows cannot see one
    // another's requests or opened pages.
    void init()
    {
        m_o = std::make_unique<RaporOrtami>();
        m_acilanlar.clear();
        m_argumanlar.clear();
        // Replaces real navigation: the page name and arguments are noted and an empty QVariant
        // comes back, so no page is built and the caller goes on as if it had been closed without
        // a result.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilanlar << s;
            m_argumanlar << a;
            co_return QVariant();
        };
    }
    void cleanup()
    {
        // The opener captures this test object, so it is taken out of the process-wide slot before
        // anything else is torn down.
        SayfaKayitlari::acici() = nullptr;
        m_o.reset();
    }

    // Earlier and hidden movements count in the first shown balance; show-all moves none.
    void bakiyeTumKaynakUzerinden()
    {
        // The balance runs in source order, not date order: 100, 150, 160, 155, 125. Code 1 lies
        // before the default start date, and codes 0 and -1 are left out until show-all is on, so
        // the first view has only 160 and 125. The row dated exactly 2022-01-01T00:00:00 is shown,
        // so the start is inclusive.
        auto d = durum({ RaporOrtami::hareket(1, "2021-12-31T10:00:00", 100, 0),
            RaporOrtami::hareket(0, "2022-03-01T10:00:00", 50, 0),
            RaporOrtami::hareket(38, "2022-01-01T00:00:00", 10, 0),
            RaporOrtami::hareket(-1, "2022-05-01T09:00:00", 0, 5),
            RaporOrtami::hareket(20, "2022-06-01T09:00:00", 0, 30) });
        const QList<QVariantMap> gorunen = d->ekstreSatirlari();
        QCOMPARE(kodlar(gorunen), (QStringList { "38", "20" }));
        QCOMPARE(bakiyeler(gorunen), (QStringList { "160", "125" }));
        // Show-all brings back codes 0 and -1 but not the row of 2021-12-31: the date limit still
        // applies to it.
        d->tumunuGosterDegistir();
        const QList<QVariantMap> hepsi = d->ekstreSatirlari();
        QCOMPARE(kodlar(hepsi), (QStringList { "0", "38", "-1", "20" }));
        QCOMPARE(bakiyeler(hepsi), (QStringList { "150", "160", "155", "125" }));
        // The rows are the caller's: the home sees the balances written into them.
        QCOMPARE(d->extre->extreListesi.at(0).value("BAKIYE").toDouble(), 100.0);
    }

    // The start is inclusive and compared to the millisecond: 2024-03-04T23:59:59.999 is out,
    // 2024-03-05 at midnight is in. The varied spellings (blank instead of T, fraction, date only,
    // no seconds) must all be placed on the correct side of that limit.
    void tarihSiniri_data()
    {
        QTest::addColumn<QVariant>("tarih");
        QTest::addColumn<QDateTime>("baslangic");
        QTest::addColumn<bool>("gorunur");
        const QDateTime bas(QDate(2024, 3, 5), QTime(0, 0));
        QTest::newRow("same day, late") << QVariant("2024-03-05T23:59:00") << bas << true;
        QTest::newRow("day before") << QVariant("2024-03-04T23:59:59") << bas << false;
        // An undated row behaves as if it were dated at the present moment: shown for a start in
        // the past, hidden for the start two days ahead in the last row of the table.
        QTest::newRow("no date, past start") << QVariant() << bas << true;
        QTest::newRow("blank and fraction") << QVariant("2024-03-05 00:00:00.5") << bas << true;
        QTest::newRow("date only") << QVariant("2024-03-05") << bas << true;
        QTest::newRow("minutes only, before") << QVariant("2024-03-04T23:59") << bas << false;
        QTest::newRow("one ms before") << QVariant("2024-03-04T23:59:59.999") << bas << false;
        // The start's time of day counts too: a row at 10:00:00 is hidden by a start of 10:00:01
        // on the same day.
        QTest::newRow("start with a time")
            << QVariant("2024-03-05T10:00:00") << QDateTime(QDate(2024, 3, 5), QTime(10, 0, 1)) << false;
        QTest::newRow("no date, future start") << QVariant() << QDateTime::currentDateTime().addDays(2) << false;
    }
    void tarihSiniri()
    {
        QFETCH(QVariant, tarih);
        QFETCH(QDateTime, baslangic);
        QFETCH(bool, gorunur);
        QVariantMap s = RaporOrtami::hareket(1, "", 1, 0);
        // Overwrites the date given to hareket, because the table also needs a null QVariant,
        // which a text argument cannot express.
        s.insert("DATE_", tarih);
        auto d = durum({ s });
        d->baslangicTarihi = baslangic;
        QCOMPARE(d->ekstreSatirlari().size(), gorunur ? 1 : 0);
    }

    // A key is made directly from the text only for valid local times. A trailing Z or an offset
    // yields no key, since such a text does not state local time, and neither does month 13 or a
    // stray letter.
    void siraAnahtari_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("okunur");
        QTest::newRow("seconds") << "2024-03-05T14:07:09" << true;
        QTest::newRow("microseconds") << "2024-03-05T14:07:09.123456" << true;
        QTest::newRow("UTC") << "2024-03-05T14:07:09Z" << false;
        QTest::newRow("offset") << "2024-03-05T14:07:09+03:00" << false;
        QTest::newRow("month 13") << "2024-13-05" << false;
        QTest::newRow("letters") << "2024-03-0x" << false;
    }
    void siraAnahtari()
    {
        QFETCH(QString, metin);
        QFETCH(bool, okunur);
        const auto a = MusteriRaporOrtak::yerelSiraAnahtari(metin);
        QCOMPARE(a.has_value(), okunur);
        // A key from the text has to equal the key of the parsed date, or rows keyed in different
        // ways would sort against each other wrongly. The microsecond case checks this for digits
        // beyond the milliseconds a QDateTime holds. The condition also keeps an empty optional
        // from being dereferenced.
        if (okunur)
            QCOMPARE(*a, MusteriRaporOrtak::yerelSiraAnahtari(MusteriRaporOrtak::tarih(metin)));
    }

    // Two currencies: three totals; a choice narrows rows and cards, dismissing keeps all.
    void dovizSecimi_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::addColumn<QStringList>("kodlar");
        QTest::addColumn<int>("kartlar");
        QTest::addColumn<bool>("dovizSutunlari");
        QTest::newRow("USD") << 1 << QStringList { "20", "70" } << 1 << true;
        QTest::newRow("dismissed") << -1 << QStringList { "1", "20", "38", "70" } << 3 << false;
    }
    void dovizSecimi()
    {
        QFETCH(int, cevap);
        QFETCH(QStringList, kodlar);
        QFETCH(int, kartlar);
        QFETCH(bool, dovizSutunlari);
        // The last three arguments of hareket are currency, currency debit and currency credit.
        // Codes 20 and 70 are in currency 1; codes 1 and 38 leave the arguments out and count as
        // local, which shows up below as type 160.
        m_o->servis->sonucVer(extreYolu, 1,
            QVariantList { RaporOrtami::hareket(1, "2024-01-01T00:00:00", 100, 0),
                RaporOrtami::hareket(20, "2024-01-02T00:00:00", 50, 0, 1, 5, 0),
                RaporOrtami::hareket(38, "2024-01-03T00:00:00", 0, 20),
                RaporOrtami::hareket(70, "2024-01-04T00:00:00", 0, 10, 1, 0, 1) });
        KwBetik betik;
        // The scripted answer is the DovizTipi value of an option, not its position in the list;
        // -1 leaves the statement unfiltered.
        betik.radyo(cevap);
        auto d = durum({});
        bekle(d->extreListesiMetod());
        QTRY_COMPARE(betik.sorulanlar, QStringList { "showRadioAlert: Dövizler" });
        // tutulanToplamlar keeps the full set whatever was chosen, so the options can still be
        // offered after extre->toplamlar has been cut to one card.
        QCOMPARE(d->tutulanToplamlar.size(), 3);
        const QVariantList secenekler = d->dovizSecenekleri();
        QCOMPARE(secenekler.size(), 3);
        QCOMPARE(secenekler.at(0).toMap().value("DovizAdi").toString(), QStringLiteral("Tümü"));
        QCOMPARE(secenekler.at(0).toMap().value("DovizTipi").toInt(), -1);
        QCOMPARE(secenekler.at(1).toMap().value("DovizTipi").toInt(), 160);
        QCOMPARE(secenekler.at(2).toMap().value("DovizTipi").toInt(), 1);
        // The fetched variable kodlar hides the helper of the same name, so the helper needs the
        // leading ::.
        QCOMPARE(::kodlar(d->ekstreSatirlari()), kodlar);
        QCOMPARE(d->extre->toplamlar.size(), kartlar);
        QCOMPARE(d->dovizSutunlari, dovizSutunlari);
        // Balances start afresh over the chosen rows: 50 and then 50 - 10 = 40, in currency 5 and
        // then 5 - 1 = 4. Had code 1 still counted, the first would have been 150.
        if (cevap == 1) {
            QCOMPARE(d->extre->toplamlar.first().value("ID").toInt(), 1);
            QCOMPARE(bakiyeler(d->ekstreSatirlari(), "DOVIZLI_BAKIYE"), (QStringList { "5", "4" }));
            QCOMPARE(bakiyeler(d->ekstreSatirlari()), (QStringList { "50", "40" }));
        }
    }

    // After a change of period the dialog and the cards follow the new statement.
    void toplamlarHerYuklemedeYenilenir()
    {
        int istek = 0;
        // The first answer has one currency, the second adds currency 20. The counter is captured
        // by reference, so it has to outlive the loads that run the handler.
        m_o->servis->isleyici(extreYolu, [&istek](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            if (istek++ == 0)
                s.SonucJSON = QVariantList { RaporOrtami::hareket(1, "2024-01-01T00:00:00", 100, 0) };
            else
                s.SonucJSON = QVariantList { RaporOrtami::hareket(1, "2024-01-01T00:00:00", 100, 0),
                    RaporOrtami::hareket(20, "2024-01-02T00:00:00", 50, 0, 20, 7, 0) };
            return FakeService::sonuc(s);
        });
        KwBetik betik;
        betik.radyo(20);
        auto d = durum({});
        bekle(d->extreListesiMetod());
        QCOMPARE(d->tutulanToplamlar.size(), 1);
        bekle(d->extreListesiMetod());
        // Two loads but one question: a statement in a single currency offers no choice, so the
        // scripted answer 20 is still there for the second load.
        QTRY_COMPARE(betik.sorulanlar.size(), 1);
        QCOMPARE(d->tutulanToplamlar.size(), 3);
        QCOMPARE(d->extre->toplamlar.size(), 1);
        QCOMPARE(d->extre->toplamlar.first().value("ID").toInt(), 20);
    }

    // A new statement after a change of period shows its own rows: the chosen currency is
    // laid on it again, or dropped when it has no rows in that currency.
    void yeniDonemEskiSatirlariGostermez_data()
    {
        QTest::addColumn<bool>("dolarVar");
        QTest::addColumn<QStringList>("kodlar");
        QTest::newRow("dollars again") << true << QStringList { "71" };
        QTest::newRow("no dollars") << false << QStringList { "2", "39" };
    }
    void yeniDonemEskiSatirlariGostermez()
    {
        QFETCH(bool, dolarVar);
        QFETCH(QStringList, kodlar);
        int istek = 0;
        // The two answers share no transaction code, so a row left over from the first statement
        // would be recognised at once in the final comparison.
        m_o->servis->isleyici(extreYolu, [&istek, dolarVar](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            if (istek++ == 0)
                s.SonucJSON = QVariantList { RaporOrtami::hareket(1, "2024-01-01T00:00:00", 100, 0),
                    RaporOrtami::hareket(20, "2024-01-02T00:00:00", 50, 0, 1, 5, 0) };
            else if (dolarVar)
                s.SonucJSON = QVariantList { RaporOrtami::hareket(2, "2024-01-01T00:00:00", 100, 0),
                    RaporOrtami::hareket(71, "2024-01-02T00:00:00", 0, 30, 1, 0, 3) };
            else
                s.SonucJSON = QVariantList { RaporOrtami::hareket(2, "2024-01-01T00:00:00", 100, 0),
                    RaporOrtami::hareket(39, "2024-01-03T00:00:00", 0, 20) };
            return FakeService::sonuc(s);
        });
        KwBetik betik;
        // Two answers are prepared because a second statement with dollars asks again. In the case
        // without dollars the second answer stays unused, as the question count of 1 confirms.
        betik.radyo(1).radyo(1);
        auto d = durum({});
        bekle(d->extreListesiMetod());
        QTRY_COMPARE(betik.sorulanlar.size(), 1);
        QCOMPARE(::kodlar(d->ekstreSatirlari()), QStringList { "20" });
        bekle(d->extreListesiMetod());
        QTRY_COMPARE(betik.sorulanlar.size(), dolarVar ? 2 : 1);
        // With dollars the filter leaves 71 out of 2 and 71; without them the filter is dropped
        // and both 2 and 39 show, rather than an empty list.
        QCOMPARE(::kodlar(d->ekstreSatirlari()), kodlar);
    }

    // Overlapping loads: the newest request's answer stays, whichever arrives last.
    void sonIstekKazanir()
    {
        // The two requests are told apart by firma_donem, which is empty while no period is
        // chosen. The older one answers 400 ms late, so its row arrives after the newer one's.
        m_o->servis->isleyici(extreYolu, [](const FakeService::Istek &i) {
            const bool eski = i.form.value("firma_donem").isEmpty();
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = QVariantList { RaporOrtami::hareket(eski ? 1 : 2, "2024-01-01T00:00:00", eski ? 1 : 2, 0) };
            FakeService::Cevap c = FakeService::sonuc(s);
            c.gecikmeMs = eski ? 400 : 0;
            return c;
        });
        auto d = durum({});
        d->periyotListesi
            = { { { "LOGICALREF", 9 }, { "FIRMNR", 1 }, { "NR", 1 }, { "BEGDATE", "2023-01-01T00:00:00" } } };
        // Both tasks are held without waiting so that they are in flight together. The first has
        // to have built its request before the period is set on the next line; otherwise both
        // would carry the same period.
        auto eski = d->extreListesiMetod();
        d->seciliPeriyotRef = 9;
        auto yeni = d->extreListesiMetod();
        QCoro::waitFor(yeni);
        // The late answer must be awaited as well. Checking after the newer task alone would pass
        // even if the older answer overwrote the rows afterwards.
        QCoro::waitFor(eski);
        QCOMPARE(m_o->servis->isteklerYolu(extreYolu).size(), 2);
        // Company and period numbers are padded to three and two digits: FIRMNR 1 and NR 1 become
        // 001_01. The start date follows the BEGDATE of the chosen period.
        QCOMPARE(m_o->servis->isteklerYolu(extreYolu).at(1).form.value("firma_donem"), QStringLiteral("001_01"));
        QCOMPARE(kodlar(d->extre->extreListesi), QStringList { "2" });
        QCOMPARE(d->baslangicTarihi, QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
    }

    void basarisizYuklemeEskiyiKorur()
    {
        // A Sonuc of 99 is a refusal. The earlier row must survive it, no currency question may
        // appear, and yuklenemedi is what tells the page about the failure.
        m_o->servis->sonucVer(extreYolu, 99, QString("hata"));
        auto d = durum({ RaporOrtami::hareket(1, "2024-01-01T00:00:00", 5, 0) });
        KwBetik betik;
        bekle(d->extreListesiMetod());
        QCOMPARE(kodlar(d->extre->extreListesi), QStringList { "1" });
        QVERIFY(betik.sorulanlar.isEmpty());
        QVERIFY(d->yuklenemedi);
    }

    // The page keeps the statement it had, says the load failed and asks again on a click.
    void yuklenemeyenEkstreTekrarIstenir()
    {
        const QVariantList satirlar { RaporOrtami::hareket(1, "2024-01-01T00:00:00", 10, 0) };
        m_o->servis->sonucVer(extreYolu, 99, QVariant(), "Dönem kapalı");
        m_o->servis->sonucVer("/api/Firma/FirmalarDonemler", 1, QVariantList {});
        // The page starts with one row of its own and loads again when shown; that load is the one
        // refused.
        MusteriExtrePage sayfa(MusteriExtreVerisi::mapten(BllCariKart::extreHesapla(satirlar)), RaporOrtami::cari());
        sayfa.show();
        QTRY_VERIFY(sayfa.findChild<QPushButton *>("tekrarDene"));
        QCOMPARE(sayfa.tablo()->dataSource().size(), 1);
        // one bar, with the service's reason, saying the rows are the ones it had
        QCOMPARE(sayfa.findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        QCOMPARE(sayfa.findChild<QLabel *>("yuklemeHatasiNedeni")->text(), QString("Dönem kapalı"));
        QCOMPARE(sayfa.findChild<QLabel *>("yuklemeHatasiKalan")->text(),
            Static::getLangData("Gösterilen kayıtlar önceki yüklemeden."));
        // Replaces the refusal before the click. Two rows instead of one make the success of the
        // retry visible in the grid.
        m_o->servis->sonucVer(extreYolu, 1,
            QVariantList { satirlar.first(), RaporOrtami::hareket(1, "2024-01-02T00:00:00", 4, 0) });
        sayfa.findChild<QPushButton *>("tekrarDene")->click();
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 2);
        // One request from showing the page and one from the click: the page does not retry by
        // itself.
        QCOMPARE(m_o->servis->isteklerYolu(extreYolu).size(), 2);
        QVERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
    }

    void dovizSutunlariSecimsiz()
    {
        auto d = durum({ RaporOrtami::hareket(1, "2024-01-01T00:00:00", 100, 0),
            RaporOrtami::hareket(20, "2024-01-02T00:00:00", 50, 0, 1, 5, 0) });
        // The first total is the local currency's.
        d->dovizSutunlariDegistir();
        const QList<QVariantMap> l = d->ekstreSatirlari();
        QCOMPARE(l.size(), 2);
        QVERIFY(l.at(0).contains("DOVIZLI_BAKIYE"));
        QVERIFY(!l.at(1).contains("DOVIZLI_BAKIYE"));
        QCOMPARE(d->sutunlar().size(), 10);
    }

    // Settings 0, 1 and 2 add nothing to the six basic columns, while 7 and 9 together add VT and
    // two columns that both read LINEEXP. The currency columns always come last in the expected
    // order.
    void sutunlar_data()
    {
        QTest::addColumn<QVariantList>("ayar");
        QTest::addColumn<bool>("doviz");
        QTest::addColumn<QStringList>("alanlar");
        QTest::newRow("default") << QVariantList { 0, 1, 2 } << false
                                 << QStringList { "DATE_", "TRANNO", "ISLEM_ADI", "DEBIT", "CREDIT", "BAKIYE" };
        QTest::newRow("7, 9 and currency")
            << QVariantList { 7, 9 } << true
            << QStringList { "DATE_", "TRANNO", "ISLEM_ADI", "VT", "DEBIT", "CREDIT", "BAKIYE", "LINEEXP", "LINEEXP",
                   "DEBIT_CURSTR", "CREDIT_CURSTR", "DOVIZLI_BAKIYE" };
    }
    void sutunlar()
    {
        QFETCH(QVariantList, ayar);
        QFETCH(bool, doviz);
        QFETCH(QStringList, alanlar);
        Static::ayarlarJsonSistem().insert("EXTRE_GOSTERILECEK_SUTUNLAR", ayar);
        auto d = durum({});
        d->dovizSutunlari = doviz;
        QStringList l;
        for (const KwCellPtr &c : d->sutunlar())
            l << c->dataField;
        QCOMPARE(l, alanlar);
        // The due date is read out of a JSON text inside the row and printed as day.month.year.
        QVariantMap s { { "PAYTRANS_JSON", "[{\"DATE_\":\"2024-04-30T00:00:00\"}]" } };
        QCOMPARE(MusteriExtrePageState::vadeMetni(s), QStringLiteral("30.04.2024"));
    }

    // A row has a detail only if its source reference is nonzero and its code is one that opens:
    // 38, 61, -1 and 82 do, while 20, 65 and 70 do not, even with reference 5.
    void detayHedefi_data()
    {
        QTest::addColumn<qint64>("kod");
        QTest::addColumn<qint64>("kaynak");
        QTest::addColumn<bool>("acar");
        QTest::newRow("38 / 1234") << qint64(38) << qint64(1234) << true;
        QTest::newRow("38 / 0") << qint64(38) << qint64(0) << false;
        QTest::newRow("20") << qint64(20) << qint64(5) << false;
        QTest::newRow("70") << qint64(70) << qint64(5) << false;
        QTest::newRow("61") << qint64(61) << qint64(5) << true;
        QTest::newRow("65") << qint64(65) << qint64(5) << false;
        QTest::newRow("-1") << qint64(-1) << qint64(5) << true;
        QTest::newRow("82") << qint64(82) << qint64(5) << true;
    }
    void detayHedefi()
    {
        QFETCH(qint64, kod);
        QFETCH(qint64, kaynak);
        QFETCH(bool, acar);
        const auto h = MusteriExtrePageState::detayHedefi({ { "TRCODE", kod }, { "SOURCEFREF", kaynak } });
        QCOMPARE(h.has_value(), acar);
        // The pair holds the source reference first and the code second. Both are qint64, so
        // swapping them would still compile.
        if (acar)
            QCOMPARE(*h, std::make_pair(kaynak, kod));
    }

    // A tap on a grid row opens the detail in a modal with the customer and the period.
    void satirDokunusuDetayAcar()
    {
        m_o->servis->sonucVer(extreYolu, 1, QVariantList { RaporOrtami::hareket(38, "2024-01-01T00:00:00", 10, 0) });
        m_o->servis->sonucVer("/api/Firma/FirmalarDonemler", 1, QVariantList {});
        QVariantMap s = RaporOrtami::hareket(38, "2024-01-01T00:00:00", 10, 0);
        s.insert("SOURCEFREF", 1234);
        auto e = MusteriExtreVerisi::mapten(
            BllCariKart::extreHesapla({ s, RaporOrtami::hareket(20, "2024-01-02T00:00:00", 1, 0) }));
        MusteriExtrePage sayfa(e, RaporOrtami::cari());
        QVERIFY(sayfa.tablo());
        // The row with code 20 is tapped first and must open nothing, so the single entry in
        // m_acilanlar can only come from the second tap.
        sayfa.tablo()->onRowTap(sayfa.tablo()->dataSource().at(1));
        sayfa.tablo()->onRowTap(sayfa.tablo()->dataSource().at(0));
        QCOMPARE(m_acilanlar, QStringList { "MusteriExtreDetayPage" });
        QCOMPARE(m_argumanlar.at(0).value("kaynakRef").toLongLong(), 1234);
        QCOMPARE(m_argumanlar.at(0).value("trCode").toLongLong(), 38);
        QCOMPARE(m_argumanlar.at(0).value("cari").toMap().value("CODE").toString(), QStringLiteral("C42"));
        // No period was chosen, so the key is left out of the arguments altogether instead of
        // being passed empty.
        QVERIFY(!m_argumanlar.at(0).contains("periyot"));
    }

    // The toggles and the date field redraw the page they sit on.
    void sayfaDugmeleri()
    {
        const QVariantList satirlar { RaporOrtami::hareket(1, "2024-01-01T00:00:00", 10, 0),
            RaporOrtami::hareket(0, "2024-01-02T00:00:00", 5, 0),
            RaporOrtami::hareket(20, "2024-03-01T00:00:00", 0, 1) };
        // The service returns the same rows the page was built with, so the expected counts hold
        // both before and after the load's answer is applied.
        m_o->servis->sonucVer(extreYolu, 1, satirlar);
        m_o->servis->sonucVer("/api/Firma/FirmalarDonemler", 1, QVariantList {});
        MusteriExtrePage sayfa(MusteriExtreVerisi::mapten(BllCariKart::extreHesapla(satirlar)), RaporOrtami::cari());
        sayfa.show();
        QTRY_COMPARE(m_o->servis->isteklerYolu(extreYolu).size(), 1);
        QCOMPARE(sayfa.tablo()->dataSource().size(), 2);
        sayfa.findChild<QToolButton *>("tumunuGosterButonu")->click();
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 3);
        QVERIFY(sayfa.findChild<QToolButton *>("tumunuGosterButonu")->isChecked());
        // From 1 February on only the March row is left, although show-all is still on.
        sayfa.state().baslangicTarihiDegistir(QDate(2024, 2, 1));
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 1);
        // 31 February is not a date, so the text is ignored and the earlier start stays in force.
        sayfa.state().baslangicTarihiDegistir(QStringLiteral("31.02.2024"));
        QCOMPARE(sayfa.state().baslangicTarihi.date(), QDate(2024, 2, 1));
        // A start after the last row empties the grid: the empty text appears, yet the totals row
        // remains because totals do not depend on the visible rows.
        sayfa.state().baslangicTarihiDegistir(QDate(2025, 1, 1));
        QTRY_VERIFY(sayfa.findChild<QLabel *>("bosMetin"));
        QCOMPARE(sayfa.findChildren<QWidget *>("toplamSatiri").size(), 1);
    }

    // The discount comes from the amounts, not from the listed rates. Gross is 100 * 2 = 200 with
    // VAT included, net is 150 * 1.20 = 180, so the discount is 20 / 200 = 10 percent, while the
    // listed 10 and 5 are only joined as text. At price 0 the gross is 0 and the discount 0, but
    // the VAT-inclusive total is still 10 * 1.20 = 12. An empty rate list prints "0".
    void kalemHesabi_data()
    {
        QTest::addColumn<QString>("kalemJson");
        QTest::addColumn<double>("indirim");
        QTest::addColumn<double>("kdvDahil");
        QTest::addColumn<QString>("oranlar");
        QTest::newRow("VAT included") << kalem(
            100, 2, 20, "1", 150, "0", "[{\"INDIRIM_ORANI\":10},{\"INDIRIM_ORANI\":5}]")
                                      << 10.0 << 180.0 << "%10 + %5";
        QTest::newRow("price 0") << kalem(0, 2, 20, "0", 10) << 0.0 << 12.0 << "0";
        // A priced line of quantity 0 would divide by a gross of 0.
        QTest::newRow("quantity 0") << kalem(10, 0, 0, "0", 0) << 0.0 << 0.0 << "0";
    }
    void kalemHesabi()
    {
        QFETCH(QString, kalemJson);
        QFETCH(double, indirim);
        QFETCH(double, kdvDahil);
        QFETCH(QString, oranlar);
        const auto l
            = MusteriExtrePageState::indirimSatirlariAyarla(QVariantMap { { "DETAYLAR_JSON", liste(kalemJson) } });
        QCOMPARE(l.size(), 1);
        QVERIFY(qAbs(l.at(0).value("INDIRIM").toDouble() - indirim) < 1e-9);
        QVERIFY(qAbs(l.at(0).value("KDV_DAHIL_TOPLAM").toDouble() - kdvDahil) < 1e-9);
        QCOMPARE(l.at(0).value("INDIRIM_ORANLARI").toString(), oranlar);
        QVERIFY(std::isfinite(l.at(0).value("INDIRIM").toDouble()));
    }

    void kalemlerSuzulurVeHataVerir()
    {
        // Type "2" lines are dropped, and a row without item details gives an empty list. Broken
        // JSON is different: it throws KavHata, so a damaged row is not mistaken for one without
        // items.
        const QString iki = kalem(1, 1, 0, "0", 1, "2");
        QVERIFY(
            MusteriExtrePageState::indirimSatirlariAyarla(QVariantMap { { "DETAYLAR_JSON", liste(iki) } }).isEmpty());
        QVERIFY(MusteriExtrePageState::indirimSatirlariAyarla(QVariantMap()).isEmpty());
        QVERIFY_THROWS_EXCEPTION(
            KavHata, MusteriExtrePageState::indirimSatirlariAyarla(QVariantMap { { "DETAYLAR_JSON", "[{bozuk" } }));
    }

    // Placeholders in order and once each; the header setting stays HTML, values are escaped.
    void pdfSablonu()
    {
        Static::ayarlarJsonSistem().insert("EXTRE_UST_BILGI", "<b>#CARI_UNVAN#</b>");
        auto d = durum({ RaporOrtami::hareket(1, "2024-01-02T03:04:05", 10, 0) });
        // The extra fields go into the source list before ekstreSatirlari is called, because that
        // returns its own list and later changes to the source would not reach it.
        d->extre->extreListesi[0].insert("LINEEXP", "<script>");
        d->extre->extreListesi[0].insert("DETAYLAR_JSON", liste(kalem(100, 2, 20, "1", 150)));
        const auto satirlar = d->ekstreSatirlari();
        // The last argument asks for the plain statement, so the item details in the row must not
        // produce an item table. The doubled marks show that a placeholder is filled once: the
        // second #CARI_VN# and the second #KALEMLER# stay as they are.
        const QString h = d->pdfHtml(
            "#UST_BILGI#|#CARI_UNVAN#|#CARI_VN#|#CARI_VN#|#CARI_KODU#|#KALEMLER#|#KALEMLER#", satirlar, false);
        // the header names the customer's title and takes it; the template's later mark stays
        QVERIFY2(
            h.startsWith(
                "<b>Ayşe &amp; &lt;Oğul&gt; Ltd</b>|#CARI_UNVAN#|12345678901|#CARI_VN#|C42|<tr style='color:black'>"),
            qPrintable(h));
        QVERIFY(h.contains("<td>02/01/2024 : 03:04:05</td>"));
        QVERIFY(h.contains("<td>&lt;script&gt;</td>"));
        QVERIFY(!h.contains("Ürün K."));
        QVERIFY(h.contains("|#KALEMLER#<table class='table table-striped table-bordered table-hover'>"));
        QVERIFY(h.endsWith("<tr><td><b>TL</b></td><td><b>10,00</b></td><td><b>0,00</b></td><td><b>10,00</b></td></tr></"
                           "tbody></table>"));
    }

    // The printed statement's labels follow the chosen language: the template's, the lines'
    // headers and the totals'.
    void pdfDildeYazilir()
    {
        // Drops any header setting, so that the labels checked below can come only from the
        // template and the state.
        Static::ayarlarJsonSistem().remove("EXTRE_UST_BILGI");
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        auto d = durum({ RaporOrtami::hareket(1, "2024-01-02T03:04:05", 10, 0) });
        const auto sablon = KavVarlik::oku(QStringLiteral("assets/static/tasarim_detayli_extre.html"));
        QVERIFY(sablon);
        const QString h = d->pdfHtml(QString::fromUtf8(*sablon), d->ekstreSatirlari(), false);
        // Turkish is restored before the content checks, because a failing QVERIFY returns from
        // the test at once and would leave the later tests in English.
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        QVERIFY2(h.contains("<title>Customer Account Statement</title>"), qPrintable(h));
        QVERIFY(h.contains("<b>Tax Office</b>"));
        QVERIFY(h.contains("<th>Debit B.</th><th>Credit B.</th><th>Balance</th>"));
        QVERIFY(h.contains("<td>*</td><td>Debit</td><td>Credit</td><td>Balance</td>"));
        // Any capital-letter mark still in the output would mean that the shipped template names a
        // placeholder the state does not fill.
        QVERIFY(!h.contains(QRegularExpression(QStringLiteral("#[A-Z_]+#"))));
    }

    // A value that holds a placeholder prints as written: the customer's fields and the header's
    // mark of the lines are never filled in their turn.
    void degerlerTaranmaz_data()
    {
        QTest::addColumn<QString>("ustBilgi");
        QTest::addColumn<QString>("unvan");
        QTest::addColumn<QString>("sablon");
        QTest::addColumn<QString>("beklenen");
        // The tax number has to land in the template's own mark. A second search through the
        // finished text would find the title's #CARI_VN# first and fill that instead.
        QTest::newRow("title naming a field") << QString() << "A #CARI_VN#"
                                              << "#UST_BILGI#|#CARI_UNVAN#|#CARI_VN#"
                                              << "|A #CARI_VN#|12345678901";
        QTest::newRow("title naming the lines") << QString() << "#KALEMLER#" << "#CARI_UNVAN#|#KALEMLER#"
                                                << "#KALEMLER#|<tr style='color:black'>";
        // Substitution goes one level deep: the header's mark becomes the title, the title's text
        // #CARI_KODU# stays, and the template's own #CARI_KODU# becomes C42.
        QTest::newRow("header naming a field holding a field")
            << "[#CARI_UNVAN#]" << "#CARI_KODU#" << "#UST_BILGI#|#CARI_KODU#" << "[#CARI_KODU#]|C42";
        QTest::newRow("header after the lines") << "#KALEMLER#" << "T" << "#KALEMLER#|#UST_BILGI#"
                                                << "<tr style='color:black'>";
    }
    void degerlerTaranmaz()
    {
        QFETCH(QString, ustBilgi);
        QFETCH(QString, unvan);
        QFETCH(QString, sablon);
        QFETCH(QString, beklenen);
        Static::ayarlarJsonSistem().insert("EXTRE_UST_BILGI", ustBilgi);
        auto d = durum({ RaporOrtami::hareket(1, "2024-01-02T03:04:05", 10, 0) });
        d->cari.insert("DEFINITION_", unvan);
        const QString h = d->pdfHtml(sablon, d->ekstreSatirlari(), false);
        // Taken out before the assertion, since a failure returns early and the header would then
        // reach later tests.
        Static::ayarlarJsonSistem().remove("EXTRE_UST_BILGI");
        QVERIFY2(h.startsWith(beklenen), qPrintable(h));
    }

    // A title holding the lines' placeholder prints as written; a failed PDF request answers false.
    void pdfBasligiTaranmaz()
    {
        Static::ayarlarJsonSistem().insert("EXTRE_UST_BILGI", "Özet #KALEMLER#");
        auto d = durum({ RaporOrtami::hareket(1, "2024-01-02T03:04:05", 10, 0) });
        const QString h = d->pdfHtml("#UST_BILGI#|#KALEMLER#", d->ekstreSatirlari(), false);
        QVERIFY2(h.startsWith("Özet #KALEMLER#|<tr style='color:black'>"), qPrintable(h));
        // Counting the row makes sure the lines went into one place only, not into the header's
        // copy of the mark as well.
        QCOMPARE(h.count("<tr style='color:black'>"), 1);
        m_o->servis->sonucVer(pdfYolu, 99, QVariant(), QStringLiteral("kapalı"));
        QVERIFY(!bekle(d->pdfCikart(false)));
        Static::ayarlarJsonSistem().remove("EXTRE_UST_BILGI");
    }

    // Detailed statement: red with a block, green without; both balances run over the kept rows.
    void detayliPdfYazdirilir()
    {
        // Dated before the start, this row is dropped and its 500 does not count: the balances are
        // 180 and 180 - 80 = 100. This differs from the on-screen statement, where earlier rows do
        // count.
        QVariantMap eski = RaporOrtami::hareket(1, "2021-05-01T00:00:00", 500, 0);
        QVariantMap kalemli = RaporOrtami::hareket(38, "2024-01-01T00:00:00", 180, 0, 1, 18, 0);
        kalemli.insert("DETAYLAR_JSON", liste(kalem(100, 2, 20, "1", 150)));
        // A stale balance from the service; the running calculation has to replace it with 180.
        kalemli.insert("BAKIYE", 999);
        kalemli.insert("PAYTRANS_JSON", "[]");
        kalemli.insert("DOVIZ_SIMGE", " $ ");
        QVariantMap kalemsiz = RaporOrtami::hareket(20, "2024-02-01T00:00:00", 0, 80, 1, 0, 8);
        // Its only item is of type "2" and is filtered out, so the row counts as having no item
        // block and is printed in green.
        kalemsiz.insert("DETAYLAR_JSON", liste(kalem(1, 1, 0, "0", 1, "2")));
        m_o->servis->sonucVer(detayliYolu, 1, QVariantList { eski, kalemli, kalemsiz });
        // The service returns the PDF as Base64 text; the printer double must receive the decoded
        // bytes.
        m_o->servis->sonucVer(pdfYolu, 1, QString::fromLatin1(QByteArray("%PDF-1.4 ekstre").toBase64()));
        Static::ayarlarJsonSistem().insert("EXTRE_GOSTERILECEK_SUTUNLAR", QVariantList { 0, 6, 7 });
        auto *pdf = new SahtePdfYazdirma;
        // Ownership moves to the print service, and the raw pointer is kept only to read what was
        // printed. Read it before ayarla(nullptr) at the end, which gives the object up.
        PdfYazdirmaServisi::ayarla(std::unique_ptr<PdfYazdirmaServisi>(pdf));
        auto d = durum({});
        d->dovizSutunlari = true;
        QVERIFY(bekle(d->pdfCikart(true)));
        const auto istek = m_o->servis->isteklerYolu(detayliYolu);
        QCOMPARE(istek.size(), 1);
        QCOMPARE(istek.at(0).form.value("logo_cari_id"), QStringLiteral("42"));
        QCOMPARE(istek.at(0).form.value("firma_donem"), QString());
        QCOMPARE(kodlar(d->detayliSatirlar), (QStringList { "38", "20" }));
        QCOMPARE(bakiyeler(d->detayliSatirlar), (QStringList { "180", "100" }));
        QCOMPARE(bakiyeler(d->detayliSatirlar, "DOVIZLI_BAKIYE"), (QStringList { "18", "10" }));
        const auto pdfIstek = m_o->servis->isteklerYolu(pdfYolu);
        QCOMPARE(pdfIstek.size(), 1);
        const QString html = pdfIstek.at(0).form.value("html");
        QVERIFY(html.contains("<tr style='color:#cc0000'>"));
        QVERIFY(html.contains("<tr style='color:#28a745'>"));
        QVERIFY(html.contains("<th>Ürün K.</th><th>Toplam</th></tr>"));
        // The item total is the VAT-inclusive one: 150 * 1.20 = 180,00. The product code appears
        // in its escaped form.
        QVERIFY(html.contains("<td>K&lt;1&gt;</td><td>180,00</td>"));
        QVERIFY(!html.contains("Vade tarihi:"));
        // The currency symbol was given as " $ " and is trimmed before it follows the amount. The
        // empty payment list above is likewise why no due date text appears.
        QVERIFY(html.contains("180,00  <br> <sub>(18,00$)</sub>"));
        QCOMPARE(html.count("<th>Borç B.</th>"), 2);
        QCOMPARE(pdf->belgeler, QList<QByteArray> { "%PDF-1.4 ekstre" });
        PdfYazdirmaServisi::ayarla(nullptr);
    }

    // Covers a failure at either of the two steps: fetching the detailed rows, or turning the HTML
    // into a PDF.
    void pdfHatasindaBasilmaz_data()
    {
        QTest::addColumn<bool>("detayliBozuk");
        QTest::newRow("detail request fails") << true;
        QTest::newRow("no Base64 in the answer") << false;
    }
    void pdfHatasindaBasilmaz()
    {
        QFETCH(bool, detayliBozuk);
        if (detayliBozuk)
            m_o->servis->sonucVer(detayliYolu, 99, QString("hata"));
        else
            m_o->servis->sonucVer(detayliYolu, 1, QVariantList {});
        m_o->servis->sonucVer(pdfYolu, 99, QString("hata"));
        auto *pdf = new SahtePdfYazdirma;
        PdfYazdirmaServisi::ayarla(std::unique_ptr<PdfYazdirmaServisi>(pdf));
        // Each failure is told once, by the kit's dialogs.
        KavDiyalog::ayarla(std::make_unique<KwKavDiyalog>());
        KwBetik betik;
        betik.onay(true);
        QWidget sayfa;
        auto d = durum({});
        d->baglam = &sayfa;
        bekle(d->pdfCikart(true));
        QVERIFY(pdf->belgeler.isEmpty());
        // If the detailed rows fail, the PDF request must not be sent at all. In the other case it
        // is sent once and refused.
        QCOMPARE(m_o->servis->isteklerYolu(pdfYolu).size(), detayliBozuk ? 0 : 1);
        QCOMPARE(betik.sorulanlar, QStringList { QStringLiteral("showAlert: Uyarı") });
        // Polled rather than checked once, because the dialog may leave its parent only after
        // events have been processed.
        QTRY_VERIFY(!sayfa.findChild<QDialog *>());
        KavDiyalog::ayarla(nullptr);
        PdfYazdirmaServisi::ayarla(nullptr);
    }

    // A detailed statement that does not come says so once, with the service's reason.
    void detayliEkstreNedeniyleSoylenir_data()
    {
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("beklenen");
        const QString ne = dil("ekstre_alinamadi");
        // The reason goes on a second line below the general text. When there is none, the general
        // text stands alone with no trailing line break.
        QTest::newRow("refused") << "Dönem kapalı" << ne + "\nDönem kapalı";
        QTest::newRow("refused, no text") << "" << ne;
        // This word and "kes" below are switches read by the test, not messages from the service:
        // they select an unreachable service and a dropped connection.
        QTest::newRow("service unreachable") << "ulasilamaz" << ne + "\n" + dil("servise_baglanilamadi");
        QTest::newRow("connection dropped") << "kes" << ne;
    }
    void detayliEkstreNedeniyleSoylenir()
    {
        QFETCH(QString, mesaj);
        QFETCH(QString, beklenen);
        // The dropped connection is limited to the detailed path, so other requests are answered
        // as usual.
        if (mesaj == "kes")
            m_o->servis->arizaSecici = [](const FakeService::Istek &i) {
                return i.path == detayliYolu ? FakeService::Ariza::BaglantiKes : FakeService::Ariza::Yok;
            };
        else if (mesaj == "ulasilamaz")
            m_o->ulasilamaz();
        else
            m_o->servis->sonucVer(detayliYolu, 99, QVariant(), mesaj);
        KwBetik betik;
        betik.onay(true);
        QWidget sayfa;
        auto d = durum({});
        d->baglam = &sayfa;
        QVERIFY(!bekle(d->pdfCikart(true)));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: " + dil("Uyarı") });
        QCOMPARE(d->pdfHataMetni, beklenen);
        // No PDF may be requested once the detailed rows are missing; otherwise an empty statement
        // would be printed.
        QVERIFY(m_o->servis->isteklerYolu(pdfYolu).isEmpty());
        m_o->servis->arizaSecici = nullptr;
    }

    // A page closed while the detailed statement is asked for hears nothing of its failure.
    void kapanansayfayaHataSoylenmez()
    {
        m_o->servis->sonucVer(detayliYolu, 99, QString("hata"));
        m_o->servis->yavasGecikmeMs = 300;
        // One slowed answer of 300 ms leaves enough time to delete the page while the request is
        // still pending.
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas, 1);
        KavDiyalog::ayarla(std::make_unique<KwKavDiyalog>());
        KwBetik betik;
        betik.onay(true);
        auto *sayfa = new QWidget;
        auto d = durum({});
        d->baglam = sayfa;
        auto gorev = d->pdfCikart(true);
        // The request must have reached the service before the page goes; deleting it earlier
        // would test a call that never started.
        QTRY_COMPARE(m_o->servis->isteklerYolu(detayliYolu).size(), 1);
        delete sayfa;
        // The task is moved into bekle so that it runs to its end after the page is gone. It still
        // reports failure, but has nowhere left to show it.
        QVERIFY(!bekle(std::move(gorev)));
        QVERIFY(betik.sorulanlar.isEmpty());
        KavDiyalog::ayarla(nullptr);
    }

    // The grid's PDF action prints the rows shown, black, with the screen's balances.
    void basitPdfEkrandakiSatirlar()
    {
        m_o->servis->sonucVer(pdfYolu, 1, QString::fromLatin1(QByteArray("%PDF").toBase64()));
        auto d = durum({ RaporOrtami::hareket(1, "2021-01-01T00:00:00", 70, 0),
            RaporOrtami::hareket(38, "2024-01-01T00:00:00", 30, 0) });
        // The result is not needed; the call stands for the grid having been drawn before its PDF
        // action is used.
        d->ekstreSatirlari();
        QVERIFY(bekle(d->pdfCikart(false)));
        QVERIFY(m_o->servis->isteklerYolu(detayliYolu).isEmpty());
        const QString html = m_o->servis->isteklerYolu(pdfYolu).at(0).form.value("html");
        QCOMPARE(html.count("<tr style='color:black'>"), 1);
        // The printed balance is 70 + 30 = 100,00, although the 70 belongs to a row before the
        // start date that is not printed.
        QVERIFY(html.contains("<td style='text-align:right;'>100,00 </td></tr>"));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included here, after
// the class. Without it the meta-object through which Qt Test finds the slots would be undefined.
KAV_TEST(MusteriExtreTest)
#include "tst_MusteriExtreTest.moc"
