/*
 * Tests the route pages as widgets, from sorting and day steps in LogoRotaPage to the map markers
 * of V806RotaPage. A test typically fills a local table and the fake service, builds a page or a
 * LogoRotaPageState, then clicks child widgets found by object name or awaits rotaGetir(). Results
 * are read from lists, labels, recorded requests and m_harita, which notes what the map was told.
 * The recording map must be installed before a V806RotaPage is built, which init() does. Work
 * started by a click goes on after the click returns, so its effects are mostly awaited with QTRY
 * checks.
 */
#include "../crm/CrmTestOrtami.h"
#include "BllCariRota.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavTestRegistry.h"
#include "KayitHaritaGorunumu.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "Ortak.h"
#include "LogoRotaPage.h"
#include "LogoRotaPageState.h"
#include "RotaPage.h"
#include "V806RotaPage.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

namespace {

const QString logGetir = QStringLiteral("/api/belge/LogKayitGetir");
// Source of the rows for the map route; logGetir above belongs to the day list.
const QString rotaListesi = QStringLiteral("/api/Kullanici/KullaniciRotaCariListesi");

// ORDDAY 127 has all seven day bits set, so the customer is on the route whatever day the tests
// run. With CREDIT at 0 the balance equals borc, which stays a QVariant so that it can also be
// text such as "12,50".
QVariantMap cari(qint64 ref, const QString &ad, const QVariant &borc, const QVariant &ozelKod = QVariant())
{
    QVariantMap m { { "LOGICALREF", ref }, { "CODE", QString("K%1").arg(ref) }, { "DEFINITION_", ad }, { "DEBIT", borc },
        { "CREDIT", 0 }, { "ORDDAY", 127 }, { "ACTIVE", 0 } };
    if (ozelKod.isValid())
        m.insert("SPECODE", ozelKod);
    return m;
}

// Reduces a list to its names in order, so one comparison covers both the content and the sorting.
QStringList adlar(const QList<QVariantMap> &l)
{
    QStringList r;
    for (const auto &m : l)
        r << m.value("DEFINITION_").toString();
    return r;
}

} // namespace

class RotaSayfalariTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<CrmTestOrtami> m_o;
    // Record of the calls made to the map. The test holds its own share, so it can still be read
    // after the page is deleted, as in kapanirkenBekleme().
    std::shared_ptr<KayitHaritaGorunumu::Kayit> m_harita;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<CrmTestOrtami>();
        m_o->servis->sonucVer(logGetir, 1, QVariantList());
        // From here on a new map page gets the recording view, and each run starts with an empty
        // record.
        m_harita = KayitHaritaGorunumu::kur();
    }
    void cleanup()
    {
        // The installed map and the settings are global, so they are undone here for the tests
        // that follow, also after a failed check.
        KayitHaritaGorunumu::kaldir();
        Static::ayarlarJsonSistem().remove("GELISMIS_ROTA_KULLAN");
        Static::ayarlarJsonSistem().remove("ROTA_SIRALAMA_TURU");
        Static::ayarlarJson().remove("LIST_AMOUNT");
        m_o.reset();
    }

    // A missing setting has to behave like false.
    void sayfaSecimi_data()
    {
        QTest::addColumn<QVariant>("ayar");
        QTest::addColumn<QString>("sayfa");
        QTest::newRow("missing") << QVariant() << "logoRotaPage";
        QTest::newRow("false") << QVariant(false) << "logoRotaPage";
        QTest::newRow("true") << QVariant(true) << "v806RotaPage";
    }
    void sayfaSecimi()
    {
        QFETCH(QVariant, ayar);
        // The setting is put in place before RotaPage is built, and an invalid value leaves the
        // key out altogether.
        if (ayar.isValid())
            Static::ayarlarJsonSistem().insert("GELISMIS_ROTA_KULLAN", ayar);
        RotaPage p;
        QTEST(p.icerik()->objectName(), "sayfa");
    }

    void siralama_data()
    {
        QTest::addColumn<qint64>("tur");
        QTest::addColumn<QStringList>("beklenen");
        // The first row keeps the order of insertion. The kinds are written as qint64 because the
        // value's type must match the column's.
        QTest::newRow("default") << qint64(-1) << QStringList { "Zeki", "Çınar", "Ali" };
        // The balances are -5, 12.5 and 10. "12,50" must be read with its decimal comma: taken as
        // 0 it would put Çınar before Ali.
        QTest::newRow("balance ascending") << qint64(1) << QStringList { "Zeki", "Ali", "Çınar" };
        QTest::newRow("balance descending") << qint64(2) << QStringList { "Çınar", "Ali", "Zeki" };
        // A is U+0041, Z is U+005A and Ç is U+00C7, so Çınar comes last here, not near C as in a
        // Turkish dictionary order.
        QTest::newRow("name a-z, code points") << qint64(3) << QStringList { "Ali", "Zeki", "Çınar" };
        QTest::newRow("name z-a") << qint64(4) << QStringList { "Çınar", "Zeki", "Ali" };
        // The codes are K1, K2 and K3 in order of insertion, so descending order starts with Ali.
        QTest::newRow("code 9-0") << qint64(6) << QStringList { "Ali", "Çınar", "Zeki" };
    }
    // With the company's "CODE" choice the salesman's stored kind applies and a kind above
    // 0 is stored under "musteri".
    void siralama()
    {
        QFETCH(qint64, tur);
        BaseRepository("M_CLCARD").bulkInsert({ cari(1, "Zeki", -5), cari(2, "Çınar", "12,50"), cari(3, "Ali", 10) });
        // Stored before the state is built and loaded, since rotaGetir() sorts by the stored kind.
        KavLocalStorage().setSiralama("musteri", tur);
        QWidget baglam;
        LogoRotaPageState s(&baglam);
        bekle(s.rotaGetir());
        QTEST(adlar(s.rotaListesi), "beklenen");
        // Loading must leave the stored kind as it was, including the -1 of the default row.
        QCOMPARE(KavLocalStorage().getSiralama("musteri"), tur);
    }

    void sayfadaSiralamaSecimi()
    {
        BaseRepository("M_CLCARD").bulkInsert({ cari(1, "Zeki", -5), cari(2, "Çınar", 12.5), cari(3, "Ali", 10) });
        LogoRotaPage p;
        // Wait for the first list, so that the change of order below can come only from the chosen
        // kind.
        bekle(p.state()->rotaGetir());
        KwBetik betik;
        // The reply for the sort dialog: kind 2, balance descending, puts 12.5 before 10 before
        // -5.
        betik.radyo(2);
        p.findChild<QToolButton *>("siralamaButonu")->click();
        QTRY_COMPARE(adlar(p.state()->rotaListesi), (QStringList { "Çınar", "Ali", "Zeki" }));
        QCOMPARE(KavLocalStorage().getSiralama("musteri"), qint64(2));
        // the list shown follows
        QTRY_COMPARE(p.findChild<QListWidget *>("rotaCariListesi")->count(), 3);
        // The state's list was compared above; this reads the name from the widget in the first
        // row, which is what the user sees.
        auto *liste = p.findChild<QListWidget *>("rotaCariListesi");
        QCOMPARE(liste->itemWidget(liste->item(0))->findChild<QLabel *>("rotaCariAdi")->text(), QString("Çınar"));
        // A reply of -1 changes nothing, so the stored kind stays at 2.
        betik.radyo(-1);
        p.findChild<QToolButton *>("siralamaButonu")->click();
        // There is no change to wait for here, so the handler just gets a moment to run.
        QTest::qWait(20);
        QCOMPARE(KavLocalStorage().getSiralama("musteri"), qint64(2));
    }

    // The check mark asks before completing, a tap on the row opens the menu after the
    // visit check; the route is read again after each.
    void listeDokunuslari()
    {
        BaseRepository("M_CLCARD").bulkInsert({ cari(1, "Zeki", -5) });
        LogoRotaPage p;
        QTRY_COMPARE(p.findChild<QListWidget *>("rotaCariListesi")->count(), 1);
        // Each load of the route sends one log request, so this count is the baseline for noticing
        // the two reloads below.
        const int yuklemeler = m_o->istekler(logGetir).size();
        KwBetik betik;
        betik.onay(false);
        p.findChild<QListWidget *>("rotaCariListesi")->findChild<QToolButton *>("rotaTamamlaButonu")->click();
        // The route is loaded again even though the question was answered with no.
        QTRY_COMPARE(m_o->istekler(logGetir).size(), yuklemeler + 1);
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QCOMPARE(m_o->istekler("/api/belge/logKaydet").size(), 0);

        m_o->servis->sonucVer(CrmTestOrtami::getir, 1, QVariantList { ziyaretSatiri(9, 1, 1) });
        betik.siradaki("cariClick", "");
        // The reload may rebuild the rows, so the list must hold its row again before an item is
        // taken from it.
        QTRY_COMPARE(p.findChild<QListWidget *>("rotaCariListesi")->count(), 1);
        auto *liste = p.findChild<QListWidget *>("rotaCariListesi");
        // Emits the signal directly in place of a simulated mouse click, which would need the page
        // shown and laid out.
        Q_EMIT liste->itemClicked(liste->item(0));
        QTRY_COMPARE(m_o->istekler(logGetir).size(), yuklemeler + 2);
        QCOMPARE(betik.sorulanlar.last(), QString("cariClick: Zeki"));
    }

    // The company's SPECODE choice overrides the salesman's stored kind 2, which would have given
    // Dört, Üç, İki, Bir by balance.
    void ozelKodaGore()
    {
        Static::ayarlarJsonSistem().insert("ROTA_SIRALAMA_TURU", "SPECODE");
        KavLocalStorage().setSiralama("musteri", 2);
        BaseRepository("M_CLCARD").bulkInsert(
            { cari(1, "Bir", 1, "b"), cari(2, "İki", 2, "a"), cari(3, "Üç", 3), cari(4, "Dört", 4, "nz") });
        QWidget baglam;
        LogoRotaPageState s(&baglam);
        bekle(s.rotaGetir());
        // The customer without a code is expected between "b" and "nz", neither first nor last.
        QCOMPARE(adlar(s.rotaListesi), (QStringList { "İki", "Bir", "Üç", "Dört" }));
    }

    // A day without customers says so; a day with some shows them without that text.
    void bosGun()
    {
        LogoRotaPage p;
        // The label is looked up anew on each try and tested for null first, because it exists
        // only while there is a text to show.
        QTRY_VERIFY(p.findChild<QLabel *>("listeDurumu")
            && p.findChild<QLabel *>("listeDurumu")->text() == Static::getLangData("Kayıt bulunamadı"));
        // The page itself is never shown, so isVisible() would be false; isVisibleTo() asks
        // whether the label would appear along with the page.
        QVERIFY(p.findChild<QLabel *>("listeDurumu")->isVisibleTo(&p));
        BaseRepository("M_CLCARD").bulkInsert({ cari(1, "Zeki", -5) });
        // Stepping to the next day triggers the new load, and the customer inserted just before
        // fits any day.
        p.findChild<QToolButton *>("sonrakiGunButonu")->click();
        QTRY_COMPARE(p.findChild<QListWidget *>("rotaCariListesi")->count(), 1);
        QTRY_VERIFY(!p.findChild<QLabel *>("listeDurumu"));
        QVERIFY(p.findChild<QListWidget *>("rotaCariListesi")->isVisibleTo(&p));
    }

    void gunAdimlari()
    {
        LogoRotaPage p;
        p.state()->gorulen = QDateTime(QDate(2024, 3, 11), QTime(10, 0));
        p.findChild<QToolButton *>("oncekiGunButonu")->click();
        // The day changes at once and keeps its time, also from Monday back into the previous
        // week. The labels follow later, hence the QTRY check after it.
        QCOMPARE(p.state()->gorulen, QDateTime(QDate(2024, 3, 10), QTime(10, 0)));
        QTRY_COMPARE(p.findChild<QLabel *>("gunAdi")->text(), Ortak::dayGetStringName(QDate(2024, 3, 10)));
        QCOMPARE(p.findChild<QLabel *>("gunTarihi")->text(), QString("10.03.2024"));
    }

    // A slow answer for Tuesday that comes after Wednesday's is not shown.
    void sonYuklemeGosterilir()
    {
        QVariantMap saliCari = cari(1, "Salı", 1);
        saliCari.insert("ORDDAY", 2);
        QVariantMap carsamba = cari(2, "Çarşamba", 1);
        carsamba.insert("ORDDAY", 4);
        BaseRepository("M_CLCARD").bulkInsert({ saliCari, carsamba });
        // Replaces the fixed answer by one that depends on the request. tarih2 carries the viewed
        // day, so only Tuesday's answer is held back for 400 ms.
        m_o->servis->isleyici(logGetir, [](const FakeService::Istek &i) {
            FakeService::Cevap c = FakeService::json(R"({"Sonuc":1,"SonucJSON":[],"Mesaj":""})");
            c.gecikmeMs = i.form.value("tarih2").startsWith("2024-03-12") ? 400 : 0;
            return c;
        });
        QWidget baglam;
        LogoRotaPageState s(&baglam);
        s.gorulen = QDateTime(QDate(2024, 3, 12), QTime(10, 0));
        auto sali = s.rotaGetir();
        // Long enough for Tuesday's request to go out and short enough that its answer is still
        // pending when Wednesday is loaded.
        QTest::qWait(100);
        s.gorulen = QDateTime(QDate(2024, 3, 13), QTime(10, 0));
        bekle(s.rotaGetir());
        // The older load has to run to its end before the list is checked; until its late answer
        // is in, nothing could have overwritten Wednesday's list.
        bekle(std::move(sali));
        QCOMPARE(adlar(s.rotaListesi), QStringList { "Çarşamba" });
    }

    // Two pages are deleted while their loads wait for a slow answer. The first one loads by
    // itself after construction; the second is given an explicit rotaGetir(), whose task is
    // awaited after the page is gone.
    void kapanirkenBekleme()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        auto *p = new LogoRotaPage;
        QTest::qWait(50);
        delete p;
        // Longer than what remains of the 300 ms, so the late answer arrives while the test is
        // still running.
        QTest::qWait(400);

        m_o->servis->sonucVer(rotaListesi, 1, QVariantList());
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        auto *v = new V806RotaPage;
        auto t = v->rotaGetir();
        delete v;
        bekle(std::move(t));
        // The finished download may not send markers to a map whose page no longer exists.
        QVERIFY(m_harita->cagrilar.isEmpty());
    }

    // The map page is loaded from the asset; its markers go out on every finished load and
    // after a sync, as one quoted argument.
    void haritaIsaretleri()
    {
        V806RotaPage p;
        QCOMPARE(m_harita->kanallar, QStringList { "mapHazir" });
        QCOMPARE(m_harita->htmller.size(), 1);
        QVERIFY(m_harita->htmller.first().contains("addMarkerClickEvent"));
        QVERIFY(!m_harita->htmller.first().contains("://")); // no outside host
        // Plays the end of the page load. The markers go out then, and "[]" is right because no
        // route is stored yet.
        m_harita->son->yuklemeyiBitir();
        QTRY_COMPARE(m_harita->cagrilar.size(), 1);
        QCOMPARE(m_harita->cagrilar.first(), qMakePair(QString("addMarkerClickEvent"), QString("[]")));

        // The first row's data holds a quote and a closing bracket, which would end the script
        // call early if it were pasted in unescaped. The second row has no JsonData and gives no
        // marker, so two of three remain.
        m_o->servis->sonucVer(rotaListesi, 1,
            QVariantList { QVariantMap { { "ID", 1 }, { "CLCARD_ID", 5 }, { "DEFINITION_", "Bir" },
                               { "JsonData", "{\"x\":\"\\\"); x(); //\"}" } },
                QVariantMap { { "ID", 2 }, { "CLCARD_ID", 6 }, { "DEFINITION_", "İki" } },
                QVariantMap { { "ID", 3 }, { "CLCARD_ID", 7 }, { "DEFINITION_", "Üç" }, { "JsonData", "{}" } } });
        bekle(p.rotaGetir());
        // One call came from the finished load and one from the sync.
        QCOMPARE(m_harita->cagrilar.size(), 2);
        const QVariantList l = KavJson::parse(m_harita->cagrilar.last().second.toUtf8()).toList();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.first().toMap().value("x").toString(), QString("\"); x(); //"));
        // the script text carries it as one string literal
        const QString betik = m_harita->betikler.last();
        QVERIFY(betik.startsWith("addMarkerClickEvent(\""));
        QVERIFY(betik.endsWith("\");"));
        // Cuts off the function name with its bracket and the final ");", leaving the quoted
        // literal. Put in brackets it must parse as an array of one element equal to the argument
        // sent.
        const QString literal = betik.mid(QString("addMarkerClickEvent(").size()).chopped(2);
        QCOMPARE(KavJson::parse(("[" + literal + "]").toUtf8()).toList(), QVariantList { m_harita->cagrilar.last().second });

        // a damaged download keeps the rows and sends them again
        m_o->servis->sonucVer(rotaListesi, 1, QVariantMap { { "x", 1 } });
        bekle(p.rotaGetir());
        QCOMPARE(KavJson::parse(m_harita->cagrilar.last().second.toUtf8()).toList().size(), 2);
    }

    // A download that brings no rows says so in one message, with the service's text when it
    // sent one; the stored rows stay and their markers still go out.
    void indirmeHatasiSoylenir_data()
    {
        QTest::addColumn<QVariant>("kod");
        QTest::addColumn<QVariant>("govde");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("kes");
        QTest::addColumn<bool>("hata");
        // Wrapped in a QVariant because the column is one; a bare QVariantList would not match its
        // type.
        const QVariant bos = QVariant(QVariantList());
        QTest::newRow("rows") << QVariant(1) << bos << QString() << false << false;
        QTest::newRow("refused with a text") << QVariant(0) << QVariant() << "Rota tanımlı değil" << false << true;
        QTest::newRow("refused without a text") << QVariant(0) << QVariant() << QString() << false << true;
        QTest::newRow("rows without a code") << QVariant() << bos << "Tamam" << false << true;
        QTest::newRow("no row list") << QVariant(1) << QVariant(QVariantMap { { "x", 1 } }) << QString() << false << true;
        QTest::newRow("connection dropped") << QVariant(1) << bos << QString() << true << true;
    }
    void indirmeHatasiSoylenir()
    {
        QFETCH(QVariant, kod);
        QFETCH(QVariant, govde);
        QFETCH(QString, mesaj);
        QFETCH(bool, kes);
        QFETCH(bool, hata);
        // A message left by an earlier row would be taken for this row's own in the gorunen()
        // check below.
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        // A stored route from before the download, so that keeping it and replacing it can be told
        // apart.
        BllCariRota().bulkInsert({ { { "ID", 9 }, { "CLCARD_ID", 4 }, { "JsonData", "{}" } } });
        V806RotaPage p;
        // Filled by hand because a row may need an answer with no code at all, which is nullopt
        // and not 0.
        IslemSonucu cevap;
        cevap.Sonuc = kod.isNull() ? std::nullopt : std::optional<qint64>(kod.toLongLong());
        cevap.SonucMesaji = mesaj;
        cevap.SonucJSON = govde;
        m_o->servis->sonucVer(rotaListesi, cevap);
        if (kes)
            m_o->servis->arizaEkle(FakeService::Ariza::BaglantiKes, 5);
        bekle(p.rotaGetir());
        // The page load is never finished here, so the single call comes from the download,
        // whether it succeeded or not.
        QCOMPARE(m_harita->cagrilar.size(), 1);
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QCOMPARE(KwSnackBar::gorunen() != nullptr, hata);
        if (!hata) {
            // An empty list with code 1 is a valid answer: the old row is removed and nothing is
            // reported.
            QCOMPARE(BllCariRota().getAll().size(), 0);
            return;
        }
        // the stored route is what is drawn, and the one message says so
        QCOMPARE(KavJson::parse(m_harita->cagrilar.last().second.toUtf8()).toList().size(), 1);
        const QStringList metin = KwTest::metinler(KwSnackBar::gorunen());
        const QString ne = Static::getLangData("Rota indirilemedi; kayıtlı rota gösteriliyor.");
        QVERIFY2(metin.filter(ne).size() == 1, qPrintable(metin.join('|')));
        // The service's text has to appear once next to the fixed sentence. The row without a code
        // is left out of this check, as its text "Tamam" speaks of success.
        if (!mesaj.isEmpty() && !kod.isNull())
            QVERIFY2(metin.filter(mesaj).size() == 1, qPrintable(metin.join('|')));
    }

    // cagriMetni() returns a complete script line with the argument as one quoted string. For a
    // name that is not a plain identifier, such as "f();x", it returns an empty text.
    void scriptText_data()
    {
        QTest::addColumn<QString>("fonksiyon");
        QTest::addColumn<QString>("arguman");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("plain") << "f" << "[1]" << "f(\"[1]\");";
        QTest::newRow("quote and backslash") << "f" << "a\"b\\c" << "f(\"a\\\"b\\\\c\");";
        QTest::newRow("breakout") << "f" << "\"); x(); //" << "f(\"\\\"); x(); //\");";
        // U+2028 counted as a line end inside script strings before ES2019 and would break the
        // literal, so it is written as an escape.
        QTest::newRow("line separator") << "f" << QString(QChar(0x2028)) << "f(\"\\u2028\");";
        // An HTML parser ends a script block at this tag even inside a string; the escaped slash
        // prevents that and leaves the value unchanged.
        QTest::newRow("script end tag") << "f" << "</script>" << "f(\"<\\/script>\");";
        QTest::newRow("bad name") << "f();x" << "" << "";
    }
    void scriptText()
    {
        QFETCH(QString, fonksiyon);
        QFETCH(QString, arguman);
        QTEST(HaritaGorunumu::cagriMetni(fonksiyon, arguman), "beklenen");
    }

    // With the recording map removed the page has no map to show and must put a text in its place.
    // cleanup() calls kaldir() a second time after this test.
    void gercekHaritaYok()
    {
        KayitHaritaGorunumu::kaldir();
        V806RotaPage p;
        auto *metin = p.findChild<QLabel *>("haritaYokMetni");
        QVERIFY(metin);
        QCOMPARE(metin->text(), Static::getLangData("harita_bu_platformda_yok"));
    }

    // The click only starts the deletion, so the table is polled until it is empty.
    void temizleButonu()
    {
        BaseRepository("M_CLCARD_ROUTE_COMPLETE").bulkInsert({ { { "CLCARD_ID", 1 } } });
        V806RotaPage p;
        p.findChild<QToolButton *>("gecmisRotalariTemizleButonu")->click();
        QTRY_VERIFY(BaseRepository("M_CLCARD_ROUTE_COMPLETE").getAll().isEmpty());
    }
};

// As in the other test class, the moc file has to be included after a Q_OBJECT class defined in a
// .cpp file.
KAV_TEST(RotaSayfalariTest)
#include "tst_RotaSayfalariTest.moc"
