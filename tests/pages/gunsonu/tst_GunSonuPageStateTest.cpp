/*
 * Checks the state object behind the GunSonu report without building its page: how service rows
 * are summed per kind and per customer, how a fetch is sent and its answer taken over, how the
 * print text is filled from a template, and what the drawer offers. Before each test, init builds
 * a fresh environment and a fake service, stores its address and a user, and scripts an empty
 * report. A test that needs other rows, rights or print answers scripts them itself, runs the
 * state's coroutines with bekle, and reads its public fields and the requests the service
 * recorded. Settings, page opener and print service are shared by the tests, so cleanup resets
 * them.
 */
#include "BaskiTestYardimcisi.h"
#include "FakeService.h"
#include "GunSonuPageState.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "OrtakNative.h"
#include "PdfYazdirmaServisi.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>

namespace {

const QString gunSonu = QStringLiteral("/api/Raporlar/GunSonu");

// Amount and currency are variants on purpose: a row can then hold a number, text with a decimal
// comma such as "12,50", or text that is no number at all. The kind code is 8 unless a test needs
// to see another one carried through.
QVariantMap satir(const QString &islem, const QString &cari, const QVariant &tutar, const QVariant &doviz,
    const QVariant &trcode = 8)
{
    return { { "ISLEM_ADI", islem }, { "CL_DEFINITION", cari }, { "AMOUNT", tutar }, { "TRCURR", doviz },
        { "TRCODE", trcode } };
}

// The grouping functions take a list of maps while the scripted answers are variant lists; this
// turns one into the other and keeps the order, on which the expected groups depend.
QList<QVariantMap> liste(const QVariantList &l)
{
    QList<QVariantMap> r;
    for (const QVariant &v : l)
        r << v.toMap();
    return r;
}

// The text up to the kalemler marker is the frame; after it come two line pieces, each between a
// pair of its own markers. The date stands twice in the frame, which shows that every occurrence
// is filled, and the salesman stands in the frame as well as in the customer line.
const QString sablon = QStringLiteral("<h1>#Tarih#</h1><p>#SatisElemani#</p><p>#Tarih#</p><table>#islemToplamlari#</table>"
                                      "<table>#cariislemkalemler#</table>*kalemler*"
                                      "*islemToplamlari*<tr><td>#Islem#</td><td>#Tutar#</td></tr>*islemToplamlari*"
                                      "*caribazliislemler*<tr><td>#Cari#</td><td>#Islem#</td><td>#Tutar#</td>"
                                      "<td>#SatisElemani#</td></tr>*caribazliislemler*");

} // namespace

class GunSonuPageStateTest : public QObject
{
    Q_OBJECT
private:
    // Both are rebuilt for every test, so stored users, tables and recorded requests don't leak
    // from one test into the next.
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // Stores the logged-in user. A test may call it again after init, as salesmanChoices does, and
    // then relies on the later entry being the one in force.
    void kullanici(const QVariantMap &ben)
    {
        KavLocalStorage().storagePersonelEkle(ben);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    // The service has to exist before its address can be stored, and the user is stored before any
    // test creates a state. The empty report at the end is the default answer for tests that
    // script none.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        kullanici({ { "ID", 7 }, { "AUTH_ID", 3 }, { "SLSMAN_REF", 70 }, { "CLIENT_SLSMAN_REF", 700 } });
        m_servis->sonucVer(gunSonu, 1, QVariantList());
    }
    // These resets stand here and not at the end of the tests because a failed check returns from
    // the test function at once, while cleanup still runs.
    void cleanup()
    {
        Static::ayarlarJsonSistem().remove("SIFRELEME_KULLAN");
        SayfaKayitlari::acici() = {};
        PdfYazdirmaServisi::ayarla(nullptr);
        m_servis.reset();
        m_ortam.reset();
    }

    // One kind in two currencies: a kind total and a customer line per currency. By hand, the
    // sales in TL are 100 + 12.50 + 0.1 + 0.2 = 112.80 and in USD 50; one 162.80 would add
    // dollars to liras.
    void gruplama()
    {
        // The order of the rows is part of the case: totals are expected in the order in which a
        // kind and currency first appear. "abc" counts as 0 but still yields its line, and "12,50"
        // is read as 12.5.
        const auto rows = liste({ satir("Satış", "Ali", 100, 0), satir("Satış", "Ali", "12,50", 0),
            satir("Tahsilat", "Veli", "abc", 0, 1), satir("Satış", "Ali", 50, 1), satir("Satış", "Veli", 0.1, 0),
            satir("Satış", "Veli", 0.2, 0) });
        const auto turler = GunSonuPageState::turlereGore(rows);
        QStringList ozet;
        // Each total becomes one text of kind, currency and sum, so order and values are compared
        // in one go. The default number format keeps six significant digits, which hides the
        // rounding noise that 0.1 + 0.2 leaves in a double.
        for (const QVariantMap &t : turler)
            ozet << QString("%1/%2=%3").arg(t.value("NAME").toString(), t.value("TRCURR").toString()).arg(
                t.value("TOTAL").toDouble());
        QCOMPARE(ozet, (QStringList { "Satış/0=112.8", "Tahsilat/0=0", "Satış/1=50" }));

        // The outer list has one entry per customer, the inner one a line per kind and currency.
        // Ali gets 100 + 12.5 = 112.5 in currency 0 and 50 in currency 1; Veli gets the collection
        // first, as its row comes before his sales.
        const auto gruplar = GunSonuPageState::carilereGore(rows);
        QCOMPARE(gruplar.size(), 2);
        QCOMPARE(gruplar.at(0).size(), 2);
        QCOMPARE(gruplar.at(0).at(0).value("TOTAL").toDouble(), 112.5);
        QCOMPARE(gruplar.at(0).at(0).value("TRCURR").toInt(), 0);
        QCOMPARE(gruplar.at(0).at(1).value("TOTAL").toDouble(), 50.0);
        QCOMPARE(gruplar.at(0).at(1).value("TRCURR").toInt(), 1);
        QCOMPARE(gruplar.at(1).size(), 2);
        QCOMPARE(gruplar.at(1).at(0).value("NAME").toString(), QString("Tahsilat"));
        // Code 1 differs from the 8 of the other rows, so this shows that the code comes from the
        // line's own row.
        QCOMPARE(gruplar.at(1).at(0).value("TRCODE").toInt(), 1);
        // QCOMPARE compares doubles with a tolerance; 0.1 + 0.2 is not exactly 0.3 and would fail
        // a plain equality.
        QCOMPARE(gruplar.at(1).at(1).value("TOTAL").toDouble(), 0.3);
        QCOMPARE(gruplar.at(1).at(1).value("CL_DEFINITION").toString(), QString("Veli"));
    }

    // The first fetch sends the user's own salesman; the answer is grouped and headed.
    void ilkGetirme()
    {
        // The salesman reference equals the one init gave the user, which links this name to the
        // first choice. The angle brackets in the name show that the heading escapes it.
        BaseRepository("M_USER").bulkInsert({ { { "ID", 7 }, { "SLSMAN_REF", 70 }, { "CLIENT_NAME", "Ali <Usta>" } } });
        m_servis->sonucVer(gunSonu, 1, QVariantList { satir("Satış", "Ali", 100, 0) });
        GunSonuPageState s(nullptr);
        bekle(s.satisElemanlariGetir());
        bekle(s.gunSonuGetir());
        QCOMPARE(s.secilenler, QList<qint64> { 70 });
        const auto f = m_servis->isteklerYolu(gunSonu).first().form;
        // The choice goes out in two forms, as a single number and as a list in text form; both
        // have to name the same salesman.
        QCOMPARE(f.value("satisElemanID"), QString("70"));
        QCOMPARE(f.value("satisElemanIdList"), QString("[70]"));
        // An absent field and an empty one both read as an empty text, so presence is asked for
        // separately.
        QVERIFY(f.contains("aranan"));
        QVERIFY(!f.value("tarih").isEmpty());
        QVERIFY(!f.value("tarih2").isEmpty());
        QCOMPARE(s.turToplamlari.size(), 1);
        QCOMPARE(s.cariSatirlari.size(), 1);
        QCOMPARE(s.disaAktarimBasligi, QString("<p><b><center>Plasiyer</center></b></p><p>Ali &lt;Usta&gt;</p>"));
        // A second fetch must build the heading anew; if it appended to the old one, the word
        // would be counted twice.
        bekle(s.gunSonuGetir());
        QCOMPARE(s.disaAktarimBasligi.count("Plasiyer"), 1);

        // an answer without rows keeps the totals shown
        m_servis->sonucVer(gunSonu, 1, QVariantMap());
        bekle(s.gunSonuGetir());
        QCOMPARE(s.turToplamlari.size(), 1);
    }

    // With the names enciphered in the table the choice, the export heading and the print
    // show the name a person reads.
    void okunurAd()
    {
        Static::ayarlarJsonSistem().insert("SIFRELEME_KULLAN", true);
        // The password is filled in so that the check below has something to catch: the salesman
        // list must not hand it on, whether by leaving the key out or by blanking it.
        BaseRepository("M_USER").bulkInsert({ { { "ID", 7 }, { "SLSMAN_REF", 70 },
            { "CLIENT_NAME", OrtakNative::alanSifrele("Ayşe Kaya") }, { "SLSMAN_PASSWORD", OrtakNative::alanSifrele("gizli") } } });
        m_servis->sonucVer(gunSonu, 1, QVariantList { satir("Satış", "Ali", 100, 0) });
        GunSonuPageState s(nullptr);
        bekle(s.satisElemanlariGetir());
        QCOMPARE(s.satisElemanlari.size(), 1);
        QCOMPARE(s.satisElemanlari.first().value("CLIENT_NAME").toString(), QString("Ayşe Kaya"));
        QVERIFY(s.satisElemanlari.first().value("SLSMAN_PASSWORD").toString().isEmpty());
        bekle(s.gunSonuGetir());
        QCOMPARE(s.disaAktarimBasligi, QString("<p><b><center>Plasiyer</center></b></p><p>Ayşe Kaya</p>"));
    }

    // A slow first answer arriving after a newer one is dropped.
    void sonIstekGosterilir()
    {
        GunSonuPageState s(nullptr);
        // The handler answers by the search text in the request, so each answer can be told apart
        // by its kind name whatever the order of arrival.
        m_servis->isleyici(gunSonu, [](const FakeService::Istek &i) {
            const bool eski = i.form.value("aranan") == "eski";
            const QVariantList rows { satir(eski ? "Salı" : "Çarşamba", "Ali", 1, 0) };
            FakeService::Cevap c = FakeService::json(
                KavJson::yaz(QVariantMap { { "Sonuc", 1 }, { "SonucJSON", rows }, { "Mesaj", "" } }));
            // Only the old request is held back, by 400 ms; the new one is answered at once and
            // overtakes it.
            c.gecikmeMs = eski ? 400 : 0;
            return c;
        });
        s.istek.insert("aranan", "eski");
        // The task is kept and not awaited, so the first fetch is still running when the second
        // starts.
        auto eski = s.gunSonuGetir();
        // Lets the first request leave with "eski" before the field is overwritten. 100 ms is well
        // under the 400 ms delay, so its answer is still outstanding when the new one is sent.
        QTest::qWait(100);
        s.istek.insert("aranan", "yeni");
        bekle(s.gunSonuGetir());
        // Without waiting for the old fetch too, the checks would run before its late answer had a
        // chance to overwrite the newer totals. A task can only be moved, hence the move.
        bekle(std::move(eski));
        QCOMPARE(s.turToplamlari.size(), 1);
        QCOMPARE(s.turToplamlari.first().value("NAME").toString(), QString("Çarşamba"));
    }

    // With authorization 1 every user is offered; with 3 only the user himself and those whose
    // PARENT_ID is his ID. User 9 has parent 3, which equals the salesman's AUTH_ID but not his ID
    // 7, so mixing up the two would show.
    void salesmanChoices_data()
    {
        QTest::addColumn<int>("yetki");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("administrator") << 1 << QStringList { "7", "8", "9" };
        QTest::newRow("salesman") << 3 << QStringList { "7", "8" };
    }
    void salesmanChoices()
    {
        QFETCH(int, yetki);
        kullanici({ { "ID", 7 }, { "AUTH_ID", yetki }, { "SLSMAN_REF", 70 } });
        BaseRepository("M_USER").bulkInsert({ { { "ID", 7 }, { "PARENT_ID", 0 } }, { { "ID", 8 }, { "PARENT_ID", 7 } },
            { { "ID", 9 }, { "PARENT_ID", 3 } } });
        GunSonuPageState s(nullptr);
        bekle(s.satisElemanlariGetir());
        QStringList idler;
        for (const auto &k : s.satisElemanlari)
            idler << k.value("ID").toString();
        QTEST(idler, "beklenen");
    }

    // Line pieces, placeholders in the frame and in the lines, escaping and no rescans.
    void yazdirma()
    {
        // The second kind has no name and must print as "Tanımsız". Neither total has a currency,
        // so the amounts come out without a symbol: 162.5 as 162,50 and 3 as 3,00.
        const QList<QVariantMap> turler { { { "NAME", "Satış" }, { "TOTAL", 162.5 } }, { { "TOTAL", 3 } } };
        // The customer's name contains a placeholder of the template. It has to survive as text,
        // which fails if filled-in values are searched for placeholders again.
        const QList<QList<QVariantMap>> gruplar { { { { "NAME", "Satış" }, { "CL_DEFINITION", "A&B #Tarih#" },
            { "TOTAL", 112.5 } } } };
        const QDateTime zaman(QDate(2024, 3, 15), QTime(14, 5));
        const auto html = GunSonuPageState::yazdirmaHtml(sablon, turler, gruplar, "Ayşe <Ö>", zaman);
        QVERIFY(html);
        QCOMPARE(*html,
            QString("<h1>15.03.2024 14:05</h1><p>Ayşe &lt;Ö&gt;</p><p>15.03.2024 14:05</p><table>"
                    "<tr><td>Satış</td><td>162,50</td></tr><tr><td>Tanımsız</td><td>3,00</td></tr></table><table>"
                    "<tr><td>A&amp;B #Tarih#</td><td>Satış</td><td>112,50</td><td>Ayşe &lt;Ö&gt;</td></tr></table>"));

        // Having no rows is not a reason to refuse the print: the frame is still filled and both
        // tables stay empty.
        const auto bos = GunSonuPageState::yazdirmaHtml(sablon, {}, {}, "", zaman);
        QVERIFY(bos);
        QCOMPARE(*bos, QString("<h1>15.03.2024 14:05</h1><p></p><p>15.03.2024 14:05</p><table></table><table></table>"));
    }

    // Each total shows its currency's symbol: on screen, in the print of kinds and of customers.
    void dovizSimgeleri()
    {
        // The list is shared and returned by reference, so a copy is kept. It is put back before
        // the first check, because a failed check would leave the function and skip the restoring.
        const QVariantList eski = Static::dovizListesi();
        // DovizTipi is matched with the TRCURR of the rows: 0 gives the lira sign, 1 the dollar
        // sign.
        Static::dovizListesi() = { QVariantMap { { "DovizTipi", 0 }, { "DovizSimge", "₺" } },
            QVariantMap { { "DovizTipi", 1 }, { "DovizSimge", "$" } } };
        const auto rows = liste({ satir("Satış", "Ali", 100, 0), satir("Satış", "Ali", 10, 1) });
        const auto turler = GunSonuPageState::turlereGore(rows);
        const auto gruplar = GunSonuPageState::carilereGore(rows);
        const auto html = GunSonuPageState::yazdirmaHtml(sablon, turler, gruplar, "", QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        Static::dovizListesi() = eski;
        QCOMPARE(GunSonuPageState::simgeliTutar(turler.at(0)), QString("₺ 100,00"));
        QCOMPARE(GunSonuPageState::simgeliTutar(turler.at(1)), QString("$ 10,00"));
        QVERIFY(html);
        QVERIFY(html->contains("<tr><td>Satış</td><td>₺ 100,00</td></tr><tr><td>Satış</td><td>$ 10,00</td></tr>"));
        QVERIFY(html->contains("<td>Ali</td><td>Satış</td><td>$ 10,00</td>"));
    }

    // Either line marker absent means no print at all, while an absent kalemler marker only makes
    // the whole text the frame.
    void yazdirmaIsaretleri_data()
    {
        QTest::addColumn<QString>("sablon");
        QTest::addColumn<QString>("beklenen"); // "" for no print
        QTest::newRow("no kind marker") << "x*kalemler**caribazliislemler*#Cari#" << "";
        QTest::newRow("no customer marker") << "x*kalemler**islemToplamlari*#Islem#" << "";
        // Traced: the line piece is what follows the kind marker, "k*caribazliislemler*c", as no
        // second kind marker ends it. The single kind puts it once in the place of the placeholder
        // after "F", and the rest of the text follows unchanged because it all counts as frame.
        QTest::newRow("no kalemler, whole text") << "F#islemToplamlari#*islemToplamlari*k*caribazliislemler*c"
                                                 << "Fk*caribazliislemler*c*islemToplamlari*k*caribazliislemler*c";
    }
    void yazdirmaIsaretleri()
    {
        // The fetched value hides the file's constant of the same name, so the call below uses the
        // data row's template.
        QFETCH(QString, sablon);
        QFETCH(QString, beklenen);
        const QList<QVariantMap> turler { { { "NAME", "S" }, { "TOTAL", 1 } } };
        const auto html = GunSonuPageState::yazdirmaHtml(sablon, turler, {}, "", QDateTime::currentDateTime());
        // The empty expectation has to leave here, since there is no text to dereference when
        // nothing is printed.
        if (beklenen.isEmpty()) {
            QVERIFY(!html);
            return;
        }
        QVERIFY(html);
        QCOMPARE(*html, beklenen);
    }

    // The shipped template prints through the service, for the first chosen salesman only.
    void yazdir()
    {
        // Ownership passes to the print service on the next line; the plain pointer is kept only
        // to read the recorded jobs at the end.
        auto *yazici = new SahtePdfYazdirma;
        PdfYazdirmaServisi::ayarla(std::unique_ptr<PdfYazdirmaServisi>(yazici));
        // The service sends the document as base64 text, so the scripted answer is encoded the
        // same way.
        m_servis->sonucVer("/api/Belge/PdfOlustur", 1, QString::fromLatin1(QByteArray("%PDF-1.4 gun").toBase64()));
        GunSonuPageState s(nullptr);
        // The state takes the time from this replaceable function; with it fixed, the printed date
        // can be compared exactly.
        s.saat = [] { return QDateTime(QDate(2024, 3, 15), QTime(14, 5)); };
        s.satisElemanlari = { { { "SLSMAN_REF", 5 }, { "CLIENT_NAME", "Birinci" } },
            { { "SLSMAN_REF", 6 }, { "CLIENT_NAME", "İkinci" } } };
        s.secilenler = { 5, 6 };
        // Totals, salesmen and choice are set by hand, so no report has to be fetched before
        // printing.
        s.turToplamlari = { { { "NAME", "Satış" }, { "TOTAL", 10 } } };
        bekle(s.gunSonuYazdir());
        const auto l = m_servis->isteklerYolu("/api/Belge/PdfOlustur");
        QCOMPARE(l.size(), 1);
        const QString html = l.first().form.value("html");
        QVERIFY(html.contains("Birinci"));
        QVERIFY(!html.contains("İkinci"));
        QVERIFY(html.contains("15.03.2024 14:05"));
        QVERIFY(html.contains("Satış"));
        // The marker must not reach the service: only the filled frame is sent, not the line
        // pieces behind it.
        QVERIFY(!html.contains("*kalemler*"));
        QCOMPARE(yazici->isler.size(), 1);
    }

    // Nine entries need no right; each of the two rights adds one more, hence 11.
    void cekmece_data()
    {
        QTest::addColumn<QVariantMap>("haklar");
        QTest::addColumn<int>("adet");
        QTest::newRow("no rights") << QVariantMap() << 9;
        QTest::newRow("both rights") << QVariantMap { { "PLASIYER_ZAMAN_RAPORU_GOREBILSIN", 1 },
            { "PLASIYER_KONUM_RAPORU_GOREBILSIN", 1 } } << 11;
    }
    void cekmece()
    {
        QFETCH(QVariantMap, haklar);
        QFETCH(int, adet);
        // Rights are read from stored JSON, nested as YETKI_ROOT and then BELGE_YETKI, so the test
        // writes them in that shape before it asks for the entries.
        KavLocalStorage().setLocalStorageString("yetki",
            QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT", QVariantMap { { "BELGE_YETKI", haklar } } } })));
        GunSonuPageState s(nullptr);
        s.secilenler = { 99 }; // no salesman choice has it
        s.satisElemanlari = { { { "ID", 3 }, { "SLSMAN_REF", 5 }, { "CLIENT_SLSMAN_REF", 50 } } };
        const auto l = s.cekmeceGirdileri();
        QCOMPARE(l.size(), adet);
        // Looking entries up by page class makes the argument checks independent of their
        // position. A class occurring twice would keep only the later arguments.
        QHash<QString, QVariantMap> h;
        for (const auto &g : l)
            h.insert(g.sinif, g.argumanlar);
        // Each entry's text is a key of the language files, Turkish letters and all.
        QCOMPARE(l.first().metin, QString::fromUtf8("Siparişlerim"));
        // English is loaded because there a known key yields a different text, whereas a key
        // without a translation comes back as it is.
        QVERIFY(Static::dilDosyasiYukle("en"));
        for (const auto &g : l)
            QVERIFY2(Static::getLangData(g.metin) != g.metin, qPrintable(g.metin));
        QVERIFY(Static::dilDosyasiYukle("tr"));
        // Entries treat the unknown choice 99 differently: this one looks it up among the salesmen
        // and passes null, the next passes the number itself.
        QVERIFY(h.value("RaporPlasiyerBazliBekleyenSiparislerPage").value("satisElemani").isNull());
        QCOMPARE(h.value("AyrintiliTahsilatPage").value("satisElemani").toLongLong(), 99);
        QVERIFY(!h.value("CariBorcAlacakRaporlariPage").value("satisElemani").isValid()
            || h.value("CariBorcAlacakRaporlariPage").value("satisElemani").isNull());
        QCOMPARE(h.value("BelgeListesiPage").value("baslangicSekmesi").toInt(), 1);
        if (adet == 11)
            QCOMPARE(h.value("KonumRaporlariPage").value("kullanici").toInt(), -1);

        QString acilan;
        // Replaces the real page opening with a note of the class asked for and finishes at once.
        // It refers to a local variable, so it must not outlive this test; cleanup empties it.
        SayfaKayitlari::acici() = [&acilan](const QString &sinif, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilan = sinif;
            co_return QVariant();
        };
        // The position counts here: the fourth entry has to be the one for AlimSatimRaporlariPage.
        bekle(s.girdiAc(l.at(3)));
        QCOMPARE(acilan, QString("AlimSatimRaporlariPage"));
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is declared in a source
// file and not in a header.
KAV_TEST(GunSonuPageStateTest)
#include "tst_GunSonuPageStateTest.moc"
