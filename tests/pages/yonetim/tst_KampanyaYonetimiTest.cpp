/*
 * Tests the campaign screens from the outside: the card list, the card editor, the list of a
 * campaign's lines and the line editor, along with the saving and closing behaviour they share
 * with the dynamic page editors. A test first scripts answers in a fake service, then drives a
 * page or its bare state object, and finally checks the requests sent, the state kept and the
 * labels drawn. Pages that would be opened are recorded in m_acilan instead, and their results are
 * taken from m_cevaplar. Both are emptied before each test, together with a fresh environment,
 * service and local stock data. Answers arrive through the event loop, so checks poll with QTRY
 * macros, and a fixed wait is used where the point is that nothing happens.
 */
#include "BllViewStokKarti.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavDeger.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwInputField.h"
#include "Ortak.h"
#include "KwSelectBox.h"
#include "KwSlidableListView.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "V806Rotalar.h"
#include "dinamik_sayfalar/DinamikSayfaEkleGuncellePage.h"
#include "dinamik_sayfalar/DinamikSayfaQueryEkleGuncellePage.h"
#include "kampanyalar/KampanyaDetayEkleGuncellePage.h"
#include "kampanyalar/KampanyaDetaylarPage.h"
#include "kampanyalar/KampanyaEkleGuncellePage.h"
#include "kampanyalar/KampanyalarPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Service paths, used both to script an answer and to count the requests that reached it. A path
// that differs from the one the page calls makes the counting checks time out.
const QString liste = QStringLiteral("/api/Kampanya/KampanyaListesi");
const QString kaydet = QStringLiteral("/api/Kampanya/KampanyaEkleGuncelle");
const QString sil = QStringLiteral("/api/Kampanya/KampanyaSil");
const QString detaylar = QStringLiteral("/api/Kampanya/KampanyaDetaylari");
const QString detayKaydet = QStringLiteral("/api/Kampanya/KampanyaDetayEkleGuncelle");
const QString detaySil = QStringLiteral("/api/Kampanya/KampanyaDetaySil");
const QString stokAra = QStringLiteral("/api/Malzeme/OnlineStokAra");

// Joins the texts of the visible bar with '|', so a title and a body come back as "title|body".
// With no bar on screen the result is empty, which lets QTRY_COMPARE poll it safely before the bar
// appears.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

// Closes bars until none is visible. Events are processed after each close so that a bar waiting
// behind it can come up and be closed in the next turn, instead of leaking into the following
// test.
void snackKapat()
{
    while (KwSnackBar *s = KwSnackBar::gorunen()) {
        s->kapat();
        QCoreApplication::processEvents();
    }
}

// Builds a card as the service would send it. An invalid QVariant for the name or code leaves the
// key out altogether, which is different from an empty text. The two dates are written in
// different forms, one with a T and one with a blank and milliseconds, so each test using a card
// also meets both.
QVariantMap kart(qint64 ref, const QVariant &ad, const QVariant &kod)
{
    QVariantMap k { { "LOGICALREF", ref }, { "BEGDATE", "2024-06-01T00:00:00" },
        { "ENDDATE", "2024-08-31 23:59:00.000" } };
    if (ad.isValid())
        k.insert("NAME", ad);
    if (kod.isValid())
        k.insert("CODE", kod);
    return k;
}

// Collects the texts of all labels with this object name below the widget, in child order. Rows
// therefore compare as one list, and the size of the list tells how many rows are drawn.
QStringList etiketler(QWidget *w, const QString &ad)
{
    QStringList l;
    for (auto *e : w->findChildren<QLabel *>(ad))
        l << e->text();
    return l;
}

// The editors send the record as JSON text inside one form field. Text that is not a JSON object
// gives an empty map here, so the comparison that follows fails on its values.
QVariantMap formJson(const FakeService::Istek &i, const QString &alan)
{
    return KavJson::parse(i.form.value(alan).toUtf8()).toMap();
}

// A stock item as the online search or the stock list returns it. The unit values 21 and 31 differ
// from the local rows made in init(), so urunSecimi() can tell that UOMREF and USREF were taken
// from the picked item.
QVariantMap urun(qint64 ref, const QString &kod)
{
    return { { "LOGICALREF", ref }, { "CODE", kod }, { "NAME", QString("Urun " + kod) }, { "UNITLINEREF", 21 },
        { "UNITSETREF", 31 } };
}

} // namespace

class KampanyaYonetimiTest : public QObject
{
    Q_OBJECT
private:
    // Created before the service and destroyed after it, so the environment is there for as long
    // as the service runs.
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // Class name and arguments of each page asked for, in the order of asking.
    QList<QPair<QString, QVariantMap>> m_acilan;
    // Results handed to the opened pages' callers, first in, first out. When it is empty the
    // caller gets an invalid QVariant, which stands for a page closed without a choice.
    QList<QVariant> m_cevaplar;

private Q_SLOTS:
    // Loaded once for the whole run, because many expectations are Turkish texts, either written
    // out or fetched with getLangData().
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    // Rebuilds everything a page reads: settings, connection state, local stock and the page
    // opener. Tests can then run alone or in any order.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // Pages take the service address from local storage, so it has to be written before a test
        // builds its first page.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        auto sql = [](const char *m) { KavSql::calistir(veritabani(), QString::fromUtf8(m), {}); };
        // One local item, number 7 with the name "Çay", and its unit. The promotion tests rely on
        // 7 being held locally and on 99 being absent.
        sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'AD','ADET',1)");
        sql("insert into M_ITEMS (LOGICALREF, CODE, NAME) values (7,'C1','Çay')");
        sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values (71,7,1,1,1)");
        // Built after the rows above are in place, since item names are looked up through the
        // stock card data.
        BllViewStokKarti().createStokKartiView(false);
        m_acilan.clear();
        m_cevaplar.clear();
        // Stands in for real navigation. The request is recorded and answered at once, so to the
        // calling page it looks as if the opened page had closed immediately; whatever the caller
        // does after closing, such as fetching again, runs without further help.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(s, a);
            co_return m_cevaplar.isEmpty() ? QVariant() : m_cevaplar.takeFirst();
        };
    }
    // Takes things down in the reverse order of init(). The opener goes first because it captures
    // this, and the bars are closed while the environment still exists.
    void cleanup()
    {
        SayfaKayitlari::acici() = {};
        snackKapat();
        m_servis.reset();
        m_ortam.reset();
    }

    // Follows the route table to the end: the entry must exist, be marked ready, and name a class
    // and arguments from which the registry really builds the card list.
    void rotaHazir()
    {
        const RotaTanimi *r = V806Rotalar::bul(QStringLiteral("/KampanyaListesiPage"));
        QVERIFY(r);
        QVERIFY(r->hazir);
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap(r->sayfaSinifi, r->argumanlar));
        QVERIFY(qobject_cast<KampanyalarPage *>(w.get()));
    }

    // Each row gives the text typed, the text left in the field after Return, and the card numbers
    // that remain. The field is expected to turn to lower case, so the middle column differs from
    // the first for capitals.
    void arama_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("alanda");
        QTest::addColumn<QList<int>>("kalan");
        QTest::newRow("empty shows all") << ""
                                         << "" << QList<int> { 1, 2, 3, 4 };
        // Card 1 matches by its name "Yaz indirimi", card 2 by its code "YAZ-2" and card 3 by its
        // code "yaz3" although it has no name. Card 4, "Kış" without a code, drops out.
        QTest::newRow("upper case, name or code") << "YAZ"
                                                  << "yaz" << QList<int> { 1, 2, 3 };
        // Lowered without the Turkish rules: the I becomes i, so "Kış" is not found.
        QTest::newRow("no match is an empty list") << "KIŞ"
                                                   << "kiş" << QList<int> {};
    }
    void arama()
    {
        QFETCH(QString, yazilan);
        // The same four cards are returned for both requests, so a shorter list can only come from
        // filtering on the page's side. Cards 3 and 4 each lack one of the two searched keys.
        m_servis->sonucVer(liste, 1,
            QVariantList { kart(1, "Yaz indirimi", "K1"), kart(2, "Bahar", "YAZ-2"), kart(3, QVariant(), "yaz3"),
                kart(4, "Kış", QVariant()) });
        KampanyalarPage sayfa;
        QTRY_COMPARE(etiketler(&sayfa, "NAME").size(), 4);
        auto *alan = sayfa.findChild<QLineEdit *>();
        alan->setText(yazilan);
        // Return starts a new fetch as well as the filter, which is why two requests are awaited
        // below: one from opening the page and one from here.
        QTest::keyClick(alan, Qt::Key_Return);
        QTEST(alan->text(), "alanda");
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 2);
        // The second request having arrived does not mean its answer was applied. Reading the
        // cards before the state is ready again could still see the old list.
        QTRY_COMPARE(sayfa.durum()->durum, KampanyalarPageState::Durum::Hazir);
        QList<int> refler;
        for (const QVariantMap &k : sayfa.durum()->kartlar)
            refler << int(k.value("LOGICALREF").toLongLong());
        QTEST(refler, "kalan");
        // The redraw is queued after the state changes, and while loading there are no rows
        // either: wait for the rows and the loading text's end together.
        QTRY_VERIFY(etiketler(&sayfa, "NAME").size() == refler.size() && etiketler(&sayfa, "listeDurumu").isEmpty());
    }

    // The text is typed but Return is not pressed, so at first no filter is applied. Closing the
    // editor fetches the list again, and that fetch must filter by what stands in the field: "yaz"
    // keeps "Yaz indirimi" and drops "Kış".
    void yeniKartSonrasiAlandakiMetinleSuzer()
    {
        m_servis->sonucVer(liste, 1, QVariantList { kart(1, "Yaz indirimi", "K1"), kart(4, "Kış", "K4") });
        KampanyalarPage sayfa;
        QTRY_COMPARE(etiketler(&sayfa, "NAME").size(), 2);
        auto *alan = sayfa.findChild<QLineEdit *>();
        QTest::keyClicks(alan, "YAZ");
        // The queue of results is empty, so the editor counts as closed without a result; the list
        // is fetched again all the same.
        sayfa.findChild<QToolButton *>("yeniKampanya")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 2);
        QCOMPARE(m_acilan.first().first, QString("KampanyaEkleGuncellePage"));
        QCOMPARE(alan->text(), QString("yaz"));
        QTRY_COMPARE(etiketler(&sayfa, "NAME"), QStringList { "Yaz indirimi" });
    }

    void altBaslik_data()
    {
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<QString>("bitis");
        QTest::addColumn<QString>("metin");
        // Both separators are accepted between day and time, and the time is dropped: 23:59 on 31
        // August still shows as 31.08.2024 and does not roll over to the next day.
        QTest::newRow("T and blank") << "2024-06-01T00:00:00"
                                     << "2024-08-31 23:59:00.000"
                                     << "01.06.2024 - 31.08.2024";
        // Six digits of fraction are more than the milliseconds a QTime holds, yet the date must
        // still be read.
        QTest::newRow("microseconds") << "2024-03-05 14:07:09.125250"
                                      << "2025-01-02T03:04:05"
                                      << "05.03.2024 - 02.01.2025";
    }
    void altBaslik()
    {
        QFETCH(QString, baslangic);
        QFETCH(QString, bitis);
        QTEST(KampanyalarPageState::altBaslik({ { "BEGDATE", baslangic }, { "ENDDATE", bitis } }), "metin");
    }

    // One message for a failed list: the failure bar with the service's reason, written into
    // the error log; its retry fetches again.
    void basarisizListeHataYazar_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("neden");
        QTest::newRow("with the service's text") << 99 << "zaman aşımı";
        QTest::newRow("without a text") << 0 << "";
    }
    // Any code other than 1 is treated as a failure here, with or without a text; 99 and 0 stand
    // for the two cases.
    void basarisizListeHataYazar()
    {
        QFETCH(int, kod);
        QFETCH(QString, neden);
        m_servis->sonucVer(liste, kod, QVariant(), neden);
        // Counts the files in the error log folder. The count is taken before the page is built
        // and compared as a difference, so files already there do not matter.
        const auto gunlukler = [] {
            return QDir(DosyaKonumlari::aktif().hataGunlukleriKlasoru()).entryList(QDir::Files).size();
        };
        const qsizetype once = gunlukler();
        KampanyalarPage sayfa;
        QTRY_VERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi"));
        QWidget *bant = sayfa.findChild<QWidget *>("yuklemeHatasi");
        QLabel *gosterilen = bant->findChild<QLabel *>("yuklemeHatasiNedeni");
        // Without a reason the label may be missing altogether. That is read as an empty text, so
        // one comparison serves both data rows.
        QCOMPARE(gosterilen ? gosterilen->text() : QString(), neden);
        // The failure bar replaces the loading or empty text of the list and is not accompanied by
        // a snack bar, so the user gets a single message.
        QVERIFY(etiketler(&sayfa, "listeDurumu").isEmpty());
        QVERIFY(!KwSnackBar::gorunen());
        QTRY_COMPARE(gunlukler(), once + 1);
        // The answer is changed to a success before the retry. The failed request counts too, so
        // the retry makes it two, and the bar must then disappear.
        m_servis->sonucVer(liste, 1, QVariantList());
        bant->findChild<QPushButton *>("tekrarDene")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 2);
        QTRY_VERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
    }

    void satirEylemleri()
    {
        m_servis->sonucVer(liste, 1, QVariantList { kart(5, "Yaz", "K5") });
        // Code 2 is a refusal. The list is still expected to be fetched again after it, so the
        // screen shows what the service really holds.
        m_servis->sonucVer(sil, 2);
        KwBetik betik;
        KampanyalarPage sayfa;
        QTRY_VERIFY(sayfa.findChild<KwSlidableListView *>("kampanya_0"));
        // Deleted without a question, then fetched again whatever the answer.
        sayfa.findChild<KwSlidableListView *>("kampanya_0")->findChild<QToolButton *>("btnSil")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(sil).size(), 1);
        QCOMPARE(m_servis->isteklerYolu(sil).first().form.value("kampanya_id"), QString("5"));
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 2);
        QVERIFY(betik.sorulanlar.isEmpty());

        // The lines page: no fetch of the cards when it closes.
        QTRY_VERIFY(sayfa.findChild<KwSlidableListView *>("kampanya_0"));
        sayfa.findChild<KwSlidableListView *>("kampanya_0")->findChild<QToolButton *>("btnDetaylar")->click();
        QTRY_COMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.at(0).first, QString("KampanyaDetaylarPage"));
        QCOMPARE(m_acilan.at(0).second.value("kampanyaId").toLongLong(), 5);
        // Gives an unwanted fetch time to reach the service before the count is checked. It must
        // still be 2: one from opening the page and one from the delete.
        QTest::qWait(100);
        QCOMPARE(m_servis->isteklerYolu(liste).size(), 2);

        // A tap opens the editor; closed in any way, the list is fetched again.
        QTest::mouseClick(sayfa.findChild<KwSlidableListView *>("kampanya_0")->icerik(), Qt::LeftButton);
        QTRY_COMPARE(m_acilan.size(), 2);
        QCOMPARE(m_acilan.at(1).first, QString("KampanyaEkleGuncellePage"));
        QCOMPARE(m_acilan.at(1).second.value("kampanya").toMap().value("NAME").toString(), QString("Yaz"));
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 3);
    }

    // A mouse does not slide: every action of a closed row stands on it, named as on the slide.
    void satirDugmeleri_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("acilan");
        QTest::newRow("lines") << "btnDetaylar" << "KampanyaDetaylarPage";
        QTest::newRow("edit") << "btnDuzenle" << "KampanyaEkleGuncellePage";
        QTest::newRow("delete") << "btnSil" << "";
    }
    // Looks for the button below icerik(), the part seen while the row is closed. A button that
    // existed just in the slide area would not be found there.
    void satirDugmeleri()
    {
        QFETCH(QString, id);
        QFETCH(QString, acilan);
        m_servis->sonucVer(liste, 1, QVariantList { kart(5, "Yaz", "K5") });
        m_servis->sonucVer(sil, 1);
        KampanyalarPage sayfa;
        // isVisible() is true only when the whole chain of parents is shown, so this test has to
        // size and show the page, unlike those that merely click by name.
        sayfa.resize(800, 600);
        sayfa.show();
        QTRY_VERIFY(sayfa.findChild<KwSlidableListView *>("kampanya_0"));
        auto *satir = sayfa.findChild<KwSlidableListView *>("kampanya_0");
        QCOMPARE(satir->acik(), KwSlidableListView::Kenar::kapali);
        auto *dugme = satir->icerik()->findChild<QToolButton *>(id);
        QVERIFY(dugme);
        QTRY_VERIFY(dugme->isVisible());
        dugme->click();
        // An empty class name in the data means the button opens no page but sends the delete
        // request straight away.
        if (acilan.isEmpty()) {
            QTRY_COMPARE(m_servis->isteklerYolu(sil).size(), 1);
            QCOMPARE(m_servis->isteklerYolu(sil).first().form.value("kampanya_id"), QString("5"));
        } else {
            QTRY_COMPARE(m_acilan.size(), 1);
            QCOMPARE(m_acilan.first().first, acilan);
        }
    }

    // Two fetches overlap and the older answer arrives last. The state must keep the answer to the
    // newest request and ignore the late one, or a slow reply would put old cards back on screen.
    void gecGelenEskiCevapYerineYenisiKalir()
    {
        int sira = 0;
        m_servis->isleyici(liste, [&sira](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            // The first request gets "Eski" after 400 ms, the second "Yeni" at once.
            const bool ilk = sira++ == 0;
            s.SonucJSON = QVariantList { kart(ilk ? 1 : 2, ilk ? "Eski" : "Yeni", "K") };
            FakeService::Cevap c = FakeService::sonuc(s);
            c.gecikmeMs = ilk ? 400 : 0;
            return c;
        });
        KampanyalarPageState durum;
        durum.kampanyaListesiGetir();
        // The first request must have arrived before the second is started; otherwise the handler
        // could number them the other way round.
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 1);
        durum.kampanyaListesiGetir();
        QTRY_COMPARE(durum.durum, KampanyalarPageState::Durum::Hazir);
        // Longer than the 400 ms delay, so the old answer has come in by the time the cards are
        // checked.
        QTest::qWait(600);
        QCOMPARE(durum.kartlar.size(), 1);
        QCOMPARE(durum.kartlar.first().value("NAME").toString(), QString("Yeni"));
    }

    // Saves a new card without touching a field, to pin down the defaults sent to the service. The
    // opening time is passed in, so both dates can be checked to the millisecond instead of
    // against the clock.
    void yeniKartDokunulmadan()
    {
        const QDateTime acilis(QDate(2024, 3, 5), QTime(14, 7, 9, 125));
        m_servis->sonucVer(kaydet, 1);
        KampanyaEkleGuncellePageState durum(std::nullopt, acilis);
        QVERIFY(QCoro::waitFor(durum.kampanyaEkleGuncelle()));
        const QVariantMap giden = formJson(m_servis->isteklerYolu(kaydet).first(), "kampanya_json");
        // A card the service does not know yet carries -1 as its number.
        QCOMPARE(giden.value("LOGICALREF").toLongLong(), -1);
        // Compared as a QVariant and not with toString(), because a missing key would also turn
        // into an empty text; this way the key has to be present.
        QCOMPARE(giden.value("CODE"), QVariant(QString()));
        QCOMPARE(giden.value("NAME"), QVariant(QString()));
        QCOMPARE(giden.value("CARDTYPE").toLongLong(), 2);
        QCOMPARE(giden.value("BEGDATE").toString(), QString("2024-03-05 14:07:09.125"));
        QCOMPARE(giden.value("ENDDATE").toString(), QString("2024-03-05 14:07:09.125"));
        // The exact count catches a "*" added to or lost from a field that is not named below.
        // Five are checked by name, and two neighbours are checked to be empty instead.
        int yildiz = 0;
        for (auto it = giden.cbegin(); it != giden.cend(); ++it)
            if (it.value().toString() == "*")
                ++yildiz;
        QCOMPARE(yildiz, 12);
        for (const char *k : { "CLIENTCODE", "CLSPECODE", "CLSPECODE5", "TRADINGGRP", "CITYCODE" })
            QCOMPARE(giden.value(k).toString(), QString("*"));
        QCOMPARE(giden.value("COUNTRYCODE"), QVariant(QString()));
        QCOMPARE(giden.value("VARIABLEDEFS5"), QVariant(QString()));
    }

    // An existing card must go back whole, including keys the editor has no field for, such as
    // GIZLI_KOLON. The complete maps are compared, so a dropped, added or altered key fails the
    // test; just NAME may differ.
    void gelenAnahtarlarGeriGider()
    {
        m_servis->sonucVer(kaydet, 1);
        QVariantMap k = kart(9, "Yaz", "K9");
        k.insert("GIZLI_KOLON", "x");
        k.insert("PRIORITY", 3);
        KampanyaEkleGuncellePageState durum(k);
        durum.alanDegisti("NAME", "Yaz 2");
        QCoro::waitFor(durum.kampanyaEkleGuncelle());
        QVariantMap beklenen = k;
        beklenen.insert("NAME", "Yaz 2");
        QCOMPARE(formJson(m_servis->isteklerYolu(kaydet).first(), "kampanya_json"), beklenen);
    }

    // The priority and the count of applications are whole numbers; the count is never
    // below 0. A refused key leaves the number as it stood.
    void oncelikSayisi_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<qint64>("beklenen");
        // Both numbers start at 3, so an expected 3 in the rows below means that the input was
        // refused and the old value kept.
        QTest::newRow("number") << "PRIORITY" << "12" << qint64(12);
        // Typed key by key: "1" and "12" are stored, "12a" keeps 12.
        QTest::newRow("letter after") << "PRIORITY" << "12a" << qint64(12);
        QTest::newRow("letter only") << "PRIORITY" << "a" << qint64(3);
        QTest::newRow("cleared") << "PRIORITY" << "" << qint64(3);
        // After "-" alone there is no number yet, so 3 still stands; the 4 completes it to -4. The
        // count refuses the sign itself and stays at 3.
        QTest::newRow("negative") << "PRIORITY" << "-4" << qint64(-4);
        QTest::newRow("count") << "CLAPPLYCOUNT" << "2" << qint64(2);
        QTest::newRow("count negative") << "CLAPPLYCOUNT" << "-" << qint64(3);
        // The 1 is stored first; what follows the comma would make a fraction, so it is not taken
        // and 1 remains.
        QTest::newRow("count fraction") << "CLAPPLYCOUNT" << "1,5" << qint64(1);
    }
    void oncelikSayisi()
    {
        QFETCH(QString, alan);
        QFETCH(QString, yazilan);
        QVariantMap k = kart(9, "Yaz", "K9");
        k.insert("PRIORITY", 3);
        k.insert("CLAPPLYCOUNT", 3);
        KampanyaEkleGuncellePage sayfa(k);
        QWidget *w = sayfa.findChild<QWidget *>(alan);
        QVERIFY(w);
        QLineEdit *e = w->findChild<QLineEdit *>();
        QVERIFY(e);
        QCOMPARE(e->text(), QString("3"));
        // Clears the 3 first. Without this, typing 12 would extend the existing text and give a
        // different number.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, yazilan);
        QTEST(KavDeger::tamsayi(sayfa.durum()->kart().value(alan)), "beklenen");
        QTest::keyClick(e, Qt::Key_Return);
        // After Return the field must show the stored number again, for instance 12 after "12a".
        // An unreadable text becomes -99, a value no data row expects, and so fails.
        QTEST(qint64(Ortak::sayiGirdisi(e->text()).value_or(-99)), "beklenen");
    }

    void tarihVeCariSecimi()
    {
        KampanyaEkleGuncellePage sayfa(kart(9, "Yaz", "K9"));
        KwBetik betik;
        // The dialog's answer is queued before the tap. A picked day is stored at midnight in the
        // service's form with milliseconds, and shown as day, month and year.
        betik.tarih(QDate(2024, 7, 1));
        QTest::mouseClick(sayfa.findChild<KwTiklanabilir *>("ENDDATE"), Qt::LeftButton);
        QTRY_COMPARE(sayfa.durum()->kart().value("ENDDATE").toString(), QString("2024-07-01 00:00:00.000"));
        QTRY_COMPARE(
            sayfa.findChild<KwTiklanabilir *>("ENDDATE")->findChild<QLabel *>("tarih")->text(), QString("01.07.2024"));
        // A cancelled picker keeps the date.
        betik.tarih(QVariant());
        QTest::mouseClick(sayfa.findChild<KwTiklanabilir *>("ENDDATE"), Qt::LeftButton);
        // Zero answers left to give proves that the picker did open and took the cancel; otherwise
        // an unchanged date would prove nothing. The short wait then lets the page act on it.
        QTRY_COMPARE(betik.bekleyen(), 0);
        QTest::qWait(50);
        QCOMPARE(sayfa.durum()->kart().value("ENDDATE").toString(), QString("2024-07-01 00:00:00.000"));

        QTest::keyClicks(sayfa.findChild<KwInputField *>("CLIENTCODE")->satir(), "120*");
        // An invalid result means that the customer list was closed without a choice. The
        // hand-typed pattern "120*" must survive that.
        m_cevaplar << QVariant();
        sayfa.findChild<QToolButton *>("cariSec")->click();
        QTRY_COMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.at(0).first, QString("MusteriListePage"));
        QCOMPARE(m_acilan.at(0).second.value("mod").toInt(), 1);
        QTest::qWait(50);
        QCOMPARE(sayfa.durum()->kart().value("CLIENTCODE").toString(), QString("120*"));
        // The customer's CODE goes into the card, not its LOGICALREF, and replaces the typed
        // pattern both in the state and in the field.
        m_cevaplar << QVariantMap { { "LOGICALREF", 3 }, { "CODE", "120.01" } };
        sayfa.findChild<QToolButton *>("cariSec")->click();
        QTRY_COMPARE(sayfa.durum()->kart().value("CLIENTCODE").toString(), QString("120.01"));
        QTRY_COMPARE(sayfa.findChild<KwInputField *>("CLIENTCODE")->metin(), QString("120.01"));
    }

    // Four editors times two answers gives eight rows: the dynamic page, its query, the campaign
    // card and the campaign line, each stored with code 1 and refused with code 2.
    void kayitCevabaBakar_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("kod");
        for (const char *e : { "sayfa", "sorgu", "kart", "satir" }) {
            QTest::addRow("%s stored", e) << QString(e) << 1;
            QTest::addRow("%s refused", e) << QString(e) << 2;
        }
    }
    // The save methods return whether the editor may close. That must follow the service's answer
    // and not merely the fact that a request went out.
    void kayitCevabaBakar()
    {
        QFETCH(QString, editor);
        QFETCH(int, kod);
        for (const char *y : { "/api/DinamikSayfa/DinamikSayfaEkleGuncelle", "/api/DinamikSayfa/SayfaSorguEkleGuncelle",
                 "/api/Kampanya/KampanyaEkleGuncelle", "/api/Kampanya/KampanyaDetayEkleGuncelle" })
            m_servis->sonucVer(y, kod, QVariant(), kod == 1 ? "" : "hata");
        bool kapat = false;
        QVariantMap yazilan;
        if (editor == "sayfa") {
            DinamikSayfaEkleGuncellePageState d(std::nullopt);
            d.alanDegisti("PAGE_NAME", "Depo");
            kapat = QCoro::waitFor(d.dinamikSayfaEkleGuncelle());
            yazilan = d.sayfa();
        } else if (editor == "sorgu") {
            DinamikSayfaQueryEkleGuncellePageState d(4);
            d.alanDegisti("QUERY_NAME", "Depo");
            kapat = QCoro::waitFor(d.queryEkle());
            yazilan = d.sorgu();
        } else if (editor == "kart") {
            KampanyaEkleGuncellePageState d(std::nullopt);
            d.alanDegisti("NAME", "Depo");
            kapat = QCoro::waitFor(d.kampanyaEkleGuncelle());
            yazilan = d.kart();
        } else {
            KampanyaDetayEkleGuncellePageState d(5, std::nullopt);
            d.alanDegisti("CONDITION", "Depo");
            kapat = QCoro::waitFor(d.kampanyaDetayEkleGuncelle());
            yazilan = d.satir();
        }
        QCOMPARE(kapat, kod == 1);
        // Counts the requests on all paths together, so a save must not bring a second call of any
        // kind with it.
        QCOMPARE(m_servis->istekler.size(), 1);
        // The text entered must still be in the state after a refusal, so that the user can
        // correct it and try again.
        QVERIFY(yazilan.values().contains(QVariant(QString("Depo"))));
        // a refusal gives the service's reason and says nothing was kept
        const QString beklenen = kod == 1
            ? QString(Static::getLangData("bilgi") + "|" + Static::getLangData("islem_basarili"))
            : QString(Static::getLangData("uyari") + "|hata\n" + Static::getLangData("Hiçbir şey kaydedilmedi."));
        QTRY_COMPARE(gorunenSnack(), beklenen);
    }

    // Save pressed twice while the first request is held: one request, and the button is
    // back once the answer came. A doubled campaign line would be applied twice in sales.
    void ikinciBasisTekKayit_data()
    {
        QTest::addColumn<QString>("editor");
        for (const char *e : { "satir", "kart", "sayfa", "sorgu" })
            QTest::newRow(e) << QString(e);
    }
    void ikinciBasisTekKayit()
    {
        QFETCH(QString, editor);
        // All four paths refuse, because a stored record would let the editor close and the button
        // could no longer be watched.
        for (const char *y : { "/api/DinamikSayfa/DinamikSayfaEkleGuncelle", "/api/DinamikSayfa/SayfaSorguEkleGuncelle",
                 "/api/Kampanya/KampanyaEkleGuncelle", "/api/Kampanya/KampanyaDetayEkleGuncelle" })
            m_servis->sonucVer(y, 0, QVariant(), "hata");
        std::unique_ptr<QWidget> sayfa;
        if (editor == "sayfa") {
            auto *p = new DinamikSayfaEkleGuncellePage(std::nullopt);
            p->durum()->alanDegisti("PAGE_NAME", "Depo");
            sayfa.reset(p);
        } else if (editor == "sorgu") {
            auto *p = new DinamikSayfaQueryEkleGuncellePage(4);
            p->durum()->alanDegisti("QUERY_NAME", "Depo");
            sayfa.reset(p);
        } else if (editor == "kart") {
            sayfa.reset(new KampanyaEkleGuncellePage(kart(9, "Yaz", "K9")));
        } else {
            auto *p = new KampanyaDetayEkleGuncellePage(5, std::nullopt);
            p->durum()->alanDegisti("CONDITION", "P1 > 0");
            sayfa.reset(p);
        }
        const QString yol = editor == "sayfa" ? "/api/DinamikSayfa/DinamikSayfaEkleGuncelle"
            : editor == "sorgu"               ? "/api/DinamikSayfa/SayfaSorguEkleGuncelle"
            : editor == "kart"                ? "/api/Kampanya/KampanyaEkleGuncelle"
                                              : "/api/Kampanya/KampanyaDetayEkleGuncelle";
        // only the first save is held
        m_servis->yavasGecikmeMs = 300;
        int kayitlar = 0;
        // The counter rises just for the path under test, since && stops before it on other paths.
        // So an extra request, such as one loading the page's data, does not use up the slow
        // answer.
        m_servis->arizaSecici = [&](const FakeService::Istek &i) {
            return i.path == yol && kayitlar++ == 0 ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        auto *buton = sayfa->findChild<QToolButton *>("kaydetButonu");
        QVERIFY(buton);
        // No events run between the two clicks. The guard against a second save must therefore be
        // set within the first click, not when the answer arrives.
        buton->click();
        buton->click();
        // refused, so the editor stays open and the action comes back for a second try
        QTRY_COMPARE(gorunenSnack(),
            Static::getLangData("uyari") + "|hata\n" + Static::getLangData("Hiçbir şey kaydedilmedi."));
        QTRY_VERIFY(buton->isEnabled());
        // a second request, had it gone, would be answered by now
        QTest::qWait(450);
        QCOMPARE(m_servis->isteklerYolu(yol).size(), 1);
        // The selector refers to local variables of this test, so it is removed before they go out
        // of scope.
        m_servis->arizaSecici = {};
    }

    // Goes through the registry, so the card also has to arrive by way of the "kampanya" argument.
    // " sonu" is typed after "Yaz", and after the refusal both the field and the state must read
    // "Yaz sonu".
    void reddedilenKartDuzenleyicideKalir()
    {
        m_servis->sonucVer(kaydet, 0);
        std::unique_ptr<QWidget> w(
            SayfaKayitlari::yap("KampanyaEkleGuncellePage", { { "kampanya", kart(9, "Yaz", "K9") } }));
        auto *sayfa = qobject_cast<KampanyaEkleGuncellePage *>(w.get());
        QVERIFY(sayfa);
        QTest::keyClicks(sayfa->findChild<KwInputField *>("NAME")->satir(), " sonu");
        QCoro::waitFor(sayfa->kaydet());
        QCOMPARE(sayfa->findChild<KwInputField *>("NAME")->metin(), QString("Yaz sonu"));
        QCOMPARE(sayfa->durum()->kart().value("NAME").toString(), QString("Yaz sonu"));
    }

    void detaySatirlari()
    {
        // The second line has no CONDITEMCODE. Its label must still exist with an empty text, or
        // the columns of the two rows would no longer match up.
        m_servis->sonucVer(detaylar, 1,
            QVariantList { QVariantMap { { "LOGICALREF", 41 }, { "CONDITEMCODE", "C*" }, { "CONDITION", "P4 > 0" } },
                QVariantMap { { "LOGICALREF", 42 }, { "CONDITION", "P1 > 0" } } });
        m_servis->sonucVer(detaySil, 1);
        KwBetik betik;
        KampanyaDetaylarPage sayfa(5);
        QTRY_COMPARE(etiketler(&sayfa, "CONDITEMCODE"), (QStringList { "C*", "" }));
        QCOMPARE(etiketler(&sayfa, "CONDITION"), (QStringList { "P4 > 0", "P1 > 0" }));
        QCOMPARE(m_servis->isteklerYolu(detaylar).first().form.value("kampanya_id"), QString("5"));
        // No start-side actions on a line; a mouse does not slide, so edit and delete stand on it.
        QWidget *satir = sayfa.findChild<KwSlidableListView *>("satir_1")->icerik();
        QVERIFY(!sayfa.findChild<KwSlidableListView *>("satir_1")->findChild<QToolButton *>("btnDetaylar"));
        QVERIFY(satir->findChild<QToolButton *>("btnDuzenle"));
        satir->findChild<QToolButton *>("btnSil")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(detaySil).size(), 1);
        // satir_1 is the second row, so the number sent is that of the line, 42, and not the row
        // index or the campaign's number.
        QCOMPARE(m_servis->isteklerYolu(detaySil).first().form.value("kampanya_detay_id"), QString("42"));
        QTRY_COMPARE(m_servis->isteklerYolu(detaylar).size(), 2);
        QVERIFY(betik.sorulanlar.isEmpty());
        QTRY_VERIFY(sayfa.findChild<KwSlidableListView *>("satir_0"));
        QTest::mouseClick(sayfa.findChild<KwSlidableListView *>("satir_0")->icerik(), Qt::LeftButton);
        QTRY_COMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.at(0).first, QString("KampanyaDetayEkleGuncellePage"));
        QCOMPARE(m_acilan.at(0).second.value("kampanyaId").toLongLong(), 5);
        QCOMPARE(m_acilan.at(0).second.value("satir").toMap().value("LOGICALREF").toLongLong(), 41);
        QTRY_COMPARE(m_servis->isteklerYolu(detaylar).size(), 3);
    }

    // Saves an untouched new line of campaign 5. The whole map is compared, so the keys sent are
    // fixed as well as their values; the campaign's number goes into CAMPCARDREF.
    void yeniSatirVarsayilanlari()
    {
        m_servis->sonucVer(detayKaydet, 1);
        KampanyaDetayEkleGuncellePageState durum(5, std::nullopt);
        QCoro::waitFor(durum.kampanyaDetayEkleGuncelle());
        const QVariantMap giden = formJson(m_servis->isteklerYolu(detayKaydet).first(), "kampanya_detay_json");
        const QVariantMap beklenen { { "LOGICALREF", -1 }, { "CAMPCARDREF", 5 }, { "APPLYTYPE", 0 },
            { "CONDITEMCODE", "*" }, { "CONDITION", "" }, { "FORMULA", "" }, { "LINETYPE", 1 }, { "ITEMREF", 0 } };
        QCOMPARE(giden, beklenen);
    }

    void yardimOrnegi()
    {
        const QList<QVariantMap> ornekler = KampanyaDetayEkleGuncellePageState::yardimOrnekleri();
        QCOMPARE(ornekler.size(), 4);
        // Each OZELLIK text must end in exactly one blank: a missing one and a doubled one both
        // fail, and the text is printed to show which example it was.
        for (const QVariantMap &o : ornekler) {
            const QString ozellik = o.value("OZELLIK").toString();
            QVERIFY2(ozellik.endsWith(' ') && !ozellik.endsWith("  "), qPrintable(ozellik));
        }
        // Starts with APPLYTYPE 0 and LINETYPE 3, both different from the example's values, so the
        // checks below can see that they were overwritten.
        QVariantMap satir { { "LOGICALREF", 44 }, { "APPLYTYPE", 0 }, { "LINETYPE", 3 }, { "ITEMREF", 7 },
            { "UOMREF", 1 }, { "CONDITEMCODE", "C1" } };
        KampanyaDetayEkleGuncellePage sayfa(5, satir);
        KwBetik betik;
        // Lets the help close with its second example. This sets CONDITION, FORMULA, APPLYTYPE (0
        // to 1) and LINETYPE (3 to 1), while the item 7 and its unit, which the example does not
        // concern, stay.
        betik.sayfa(ornekler.at(1));
        sayfa.findChild<QToolButton *>("kosulYardimi")->click();
        QTRY_COMPARE(sayfa.durum()->satir().value("CONDITION").toString(), QString("P20 > 0"));
        QCOMPARE(sayfa.durum()->satir().value("FORMULA").toString(), QString("P20 * 0.10"));
        QCOMPARE(KavDeger::tamsayi(sayfa.durum()->satir().value("APPLYTYPE")), 1);
        QCOMPARE(KavDeger::tamsayi(sayfa.durum()->satir().value("LINETYPE")), 1);
        QCOMPARE(KavDeger::tamsayi(sayfa.durum()->satir().value("ITEMREF")), 7);
        QCOMPARE(KavDeger::tamsayi(sayfa.durum()->satir().value("UOMREF")), 1);
        // The select boxes and the text field must follow the state; otherwise the user would save
        // values other than those shown.
        QTRY_COMPARE(
            sayfa.findChild<KwSelectBox *>("APPLYTYPE")->altBaslikEtiketi()->text(), Static::getLangData("genele"));
        QCOMPARE(
            sayfa.findChild<KwSelectBox *>("LINETYPE")->altBaslikEtiketi()->text(), Static::getLangData("indirim"));
        QCOMPARE(sayfa.findChild<KwInputField *>("CONDITION")->metin(), QString("P20 > 0"));
        // Closed without a choice: nothing changes.
        betik.sayfa(QVariant());
        sayfa.findChild<QToolButton *>("formulYardimi")->click();
        // As with the date picker, the used-up answer shows that the help really opened before
        // being closed without a choice.
        QTRY_COMPARE(betik.bekleyen(), 0);
        QTest::qWait(50);
        QCOMPARE(sayfa.durum()->satir().value("FORMULA").toString(), QString("P20 * 0.10"));
    }

    // The rows fix the order of preference: the name held locally, then the name that came with
    // the line, then the bare item number. An item number of 0 and a missing one both give the
    // invitation to add a promotion.
    void promosyonMetni_data()
    {
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<QString>("metin");
        QTest::newRow("held locally") << QVariantMap { { "ITEMREF", 7 } } << "Ürün : Çay";
        QTest::newRow("not held, no name") << QVariantMap { { "ITEMREF", 99 } } << "Ürün : 99";
        QTest::newRow("not held, a name")
            << QVariantMap { { "ITEMREF", 99 }, { "PROMOSYON_URUN", "Şeker" } } << "Ürün : Şeker";
        QTest::newRow("none") << QVariantMap { { "ITEMREF", 0 } } << Static::getLangData("promosyon_ekle");
        QTest::newRow("missing") << QVariantMap {} << Static::getLangData("promosyon_ekle");
    }
    void promosyonMetni()
    {
        QFETCH(QVariantMap, satir);
        KampanyaDetayEkleGuncellePage sayfa(5, satir);
        QTEST(sayfa.durum()->promosyonMetni(), "metin");
        // The label has to show the same text as the state, so the two cannot drift apart.
        QTRY_COMPARE(sayfa.findChild<QLabel *>("promosyonMetni")->text(), sayfa.durum()->promosyonMetni());
    }

    // A promotion item picked that is not held locally shows by its number, never by the
    // name of the item picked before it.
    void promosyonUrunuDegisir()
    {
        KampanyaDetayEkleGuncellePage sayfa(5, QVariantMap { { "ITEMREF", 7 } });
        QCOMPARE(sayfa.durum()->promosyonMetni(), QString("Ürün : Çay"));
        // The picked item does carry the name "Urun C9", yet the text shows 99: the name in the
        // picked record is not used, and PROMOSYON_URUN is removed so that "Çay" cannot linger.
        sayfa.durum()->urunSecildi(1, urun(99, "C9"));
        QCOMPARE(KavDeger::tamsayi(sayfa.durum()->satir().value("ITEMREF")), 99);
        QVERIFY(!sayfa.durum()->satir().contains("PROMOSYON_URUN"));
        QCOMPARE(sayfa.durum()->promosyonMetni(), QString("Ürün : 99"));
        QTRY_COMPARE(sayfa.findChild<QLabel *>("promosyonMetni")->text(), QString("Ürün : 99"));
        // Going back to item 7 brings the local name back, so the removal above leaves nothing
        // behind that blocks it.
        sayfa.durum()->urunSecildi(1, urun(7, "C1"));
        QCOMPARE(sayfa.durum()->promosyonMetni(), QString("Ürün : Çay"));
    }

    // Mode 1 picks the promotion item and mode 2 the item for the condition. The number found is
    // varied because even a single hit must go through the list page and not be chosen by itself.
    void urunSecimi_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<int>("bulunan");
        QTest::newRow("promotion, one found") << 1 << 1;
        QTest::newRow("promotion, two found") << 1 << 2;
        QTest::newRow("condition item") << 2 << 2;
        QTest::newRow("none found") << 1 << 0;
    }
    void urunSecimi()
    {
        QFETCH(int, mod);
        QFETCH(int, bulunan);
        QVariantList urunler;
        for (int i = 0; i < bulunan; ++i)
            urunler << urun(7 + i, QString("C%1").arg(i + 1));
        m_servis->sonucVer(stokAra, 1, urunler);
        KampanyaDetayEkleGuncellePage sayfa(5, std::nullopt);
        // The choice made on the stock list, queued before the tap that leads there. When nothing
        // is found it stays unused, and init() clears it before the next test.
        m_cevaplar << urun(7, "C1");
        if (mod == 1)
            QTest::mouseClick(sayfa.findChild<KwTiklanabilir *>("promosyon"), Qt::LeftButton);
        else
            sayfa.findChild<QToolButton *>("kodSec")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(stokAra).size(), 1);
        QCOMPARE(m_servis->isteklerYolu(stokAra).first().form.value("aranan"), QString());
        QCOMPARE(m_servis->isteklerYolu(stokAra).first().form.value("kategoriID"), QString("-1"));
        // The polling below needs satir() to give a reference to the live map; a copy taken here
        // would never show the choice being applied.
        const QVariantMap &s = sayfa.durum()->satir();
        // With no items the list page must not open at all and the line stays without a promotion
        // item. The wait gives a wrong opening time to happen.
        if (bulunan == 0) {
            QTest::qWait(100);
            QVERIFY(m_acilan.isEmpty());
            QCOMPARE(KavDeger::tamsayi(s.value("ITEMREF")), 0);
            return;
        }
        QTRY_COMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.at(0).first, QString("StokListePage"));
        const QVariantMap a = m_acilan.at(0).second;
        QCOMPARE(a.value("sayfaModu").toInt(), 1);
        // A line holds one item, so the list is opened for a single choice, and the items already
        // found are passed along with it.
        QCOMPARE(a.value("cokluUrunSecimi").toBool(), false);
        QCOMPARE(a.value("onlineArama").toBool(), true);
        QCOMPARE(a.value("belgeTipi").toInt(), 1);
        QCOMPARE(a.value("bulunanUrunler").toList().size(), bulunan);
        // The promotion takes the item and its units: UNITLINEREF 21 becomes UOMREF and UNITSETREF
        // 31 becomes USREF. The name kept is the local "Çay", not "Urun C1" from the answer, and
        // the condition code stays at its default "*".
        if (mod == 1) {
            QTRY_COMPARE(KavDeger::tamsayi(s.value("ITEMREF")), 7);
            QCOMPARE(KavDeger::tamsayi(s.value("UOMREF")), 21);
            QCOMPARE(KavDeger::tamsayi(s.value("USREF")), 31);
            QCOMPARE(s.value("CONDITEMCODE").toString(), QString("*"));
            QCOMPARE(s.value("PROMOSYON_URUN").toString(), QString("Çay"));
            QTRY_COMPARE(sayfa.findChild<QLabel *>("promosyonMetni")->text(), QString("Ürün : Çay"));
        } else {
            // For the condition just the code is taken. The promotion item and its unit keys must
            // remain untouched, or the line would gain a gift nobody chose.
            QTRY_COMPARE(s.value("CONDITEMCODE").toString(), QString("C1"));
            QCOMPARE(KavDeger::tamsayi(s.value("ITEMREF")), 0);
            QVERIFY(!s.contains("UOMREF"));
            QVERIFY(!s.contains("USREF"));
        }
    }

    // Deletes the editor while its save is still waiting. The answer comes after 300 ms and the
    // test stays 500 ms, so the code that resumes meets a page that is gone; the test passes by
    // getting through this without a crash.
    void satirKaydiYavaslarkenKapanir()
    {
        m_servis->sonucVer(detayKaydet, 1);
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        m_servis->yavasGecikmeMs = 300;
        auto *sayfa = new KampanyaDetayEkleGuncellePage(5, std::nullopt);
        sayfa->kaydet();
        QTRY_COMPARE(m_servis->isteklerYolu(detayKaydet).size(), 1);
        delete sayfa;
        QTest::qWait(500);
    }

    // The same for the item search, with one more condition: a search that ends after its page was
    // deleted must not open the stock list.
    void urunAramasiSurerkenKapanir()
    {
        m_servis->sonucVer(stokAra, 1, QVariantList { urun(7, "C1") });
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        m_servis->yavasGecikmeMs = 300;
        auto *sayfa = new KampanyaDetayEkleGuncellePage(5, std::nullopt);
        sayfa->urunSec(1);
        QTRY_COMPARE(m_servis->isteklerYolu(stokAra).size(), 1);
        delete sayfa;
        QTest::qWait(500);
        QVERIFY(m_acilan.isEmpty());
    }

    // Four pages that fetch as soon as they are built, each with the arguments it needs and the
    // path it calls first.
    void yuklenirkenKapanir_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QVariantMap>("argumanlar");
        QTest::addColumn<QString>("yol");
        QTest::newRow("cards") << "KampanyalarPage" << QVariantMap {} << liste;
        QTest::newRow("lines") << "KampanyaDetaylarPage" << QVariantMap { { "kampanyaId", 5 } } << detaylar;
        QTest::newRow("queries") << "DinamikSayfaQueryListesi"
                                 << QVariantMap { { "sayfa", QVariantMap { { "ID", 4 }, { "PAGE_NAME", "Depo" } } } }
                                 << "/api/DinamikSayfa/SayfaSorguListesi";
        QTest::newRow("page editor") << "DinamikSayfaEkleGuncellePage"
                                     << QVariantMap { { "sayfa", QVariantMap { { "ID", 4 } } } }
                                     << "/api/DinamikSayfa/DinamikSayfaGetirSayfaID";
    }
    void yuklenirkenKapanir()
    {
        QFETCH(QString, sinif);
        QFETCH(QVariantMap, argumanlar);
        QFETCH(QString, yol);
        m_servis->sonucVer(yol, 1, QVariantList {});
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        m_servis->yavasGecikmeMs = 300;
        QWidget *w = SayfaKayitlari::yap(sinif, argumanlar);
        // Makes sure that the registry built the class asked for and not some substitute page.
        QVERIFY(w->metaObject()->className() == sinif);
        // The request must be on its way before the page is deleted; deleting sooner would not
        // test an answer that finds its page gone.
        QTRY_COMPARE(m_servis->isteklerYolu(yol).size(), 1);
        delete w;
        QTest::qWait(500);
    }
};

// Registers the class with the common test runner. The moc file is included below it because a
// Q_OBJECT class declared in a .cpp file needs its generated code in the same file.
KAV_TEST(KampanyaYonetimiTest)
#include "tst_KampanyaYonetimiTest.moc"
