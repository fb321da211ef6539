/*
 * Exercises the administration screens for dynamic pages: the page list, the page editor, a page's
 * query list and the form for a new query. A test programs answers by path on a fake service,
 * builds a page or just its state object, clicks or calls it, then checks the requests the service
 * recorded and the texts on screen. Opening another page goes through a replaced opener hook,
 * which records the name and arguments and hands back the next queued result. The service address
 * has to be stored before a page is built, because building one starts its fetch. Hook, connection
 * state and snack bars are shared beyond one test, so init() and cleanup() set and clear them
 * around each run.
 */
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavDeger.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwNavigator.h"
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
#include "dinamik_sayfalar/DinamikSayfaQueryListesi.h"
#include "dinamik_sayfalar/DinamikSayfalarPage.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The same constant programs an answer and counts the requests that arrived, so the two sides of a
// test cannot drift apart on a path.
const QString liste = QStringLiteral("/api/DinamikSayfa/DinamikSayfalar");
const QString getir = QStringLiteral("/api/DinamikSayfa/DinamikSayfaGetirSayfaID");
const QString kaydet = QStringLiteral("/api/DinamikSayfa/DinamikSayfaEkleGuncelle");
const QString sil = QStringLiteral("/api/DinamikSayfa/DinamikSayfaSil");
const QString kullaniciSil = QStringLiteral("/api/DinamikSayfa/SayfaKullaniciSil");
const QString sorgular = QStringLiteral("/api/DinamikSayfa/SayfaSorguListesi");
const QString sorguKaydet = QStringLiteral("/api/DinamikSayfa/SayfaSorguEkleGuncelle");
const QString sorguSil = QStringLiteral("/api/DinamikSayfa/SayfaSorguSil");

// Joins the label texts of the visible bar with '|', so a heading and a message come out as
// "heading|message". Without a bar it gives an empty string, which lets QTRY_COMPARE poll while
// the bar is still on its way.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

// Repeats until no bar is reported, with events processed between rounds so that closing, or a
// following bar, gets its turn in the event loop.
void snackKapat()
{
    while (KwSnackBar *s = KwSnackBar::gorunen()) {
        s->kapat();
        QCoreApplication::processEvents();
    }
}

// One row as the list service returns it. PARENT_ID 1 is also what the editor writes when the
// automatic design is switched off, so such a page opens with that switch off.
QVariantMap sayfaSatiri(qint64 id, const QString &ad)
{
    return { { "ID", id }, { "PAGE_NAME", ad }, { "ICON", "pages" }, { "PARENT_ID", 1 }, { "HTML_DESIGN", "<b/>" } };
}

// Collects labels by object name at any depth, in child order, so one comparison checks both which
// rows are shown and their order. No matching label gives an empty list.
QStringList etiketler(QWidget *w, const QString &ad)
{
    QStringList l;
    for (auto *e : w->findChildren<QLabel *>(ad))
        l << e->text();
    return l;
}

// Some form fields carry a whole record as JSON text. Anything other than an object becomes an
// empty map, whose missing values read as 0 or "" and so fail the comparisons with -1 or a name.
QVariantMap formJson(const FakeService::Istek &i, const QString &alan)
{
    return KavJson::parse(i.form.value(alan).toUtf8()).toMap();
}

// Every query belongs to page 4 and has the SQL "select 1", so a test that types something else
// can tell its own text from a freshly fetched one.
QVariantMap sorgu(qint64 id, const QString &ad, const QString &tur)
{
    return { { "ID", id }, { "DYN_PAGE_ID", 4 }, { "QUERY_NAME", ad }, { "QUERY_TYPE", tur }, { "QUERY", "select 1" } };
}

} // namespace

// Qt Test runs init() and cleanup() around each data row as well as each plain slot, so the
// request counts in the tests start from zero every time.
class DinamikSayfaYonetimiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // Name and arguments of each page opened through the hook, in order. Its size tells a test
    // that a click has got as far as opening something.
    QList<QPair<QString, QVariantMap>> m_acilan;
    QList<QVariant> m_cevaplar; // what the opened pages hand back, in order

    void aciciKur()
    {
        // The body has no co_await, so it finishes within the call and the reference parameters
        // stay valid throughout. An empty queue answers with an invalid QVariant, which stands for
        // a page closed without a result; tests that queue nothing rely on this.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(s, a);
            co_return m_cevaplar.isEmpty() ? QVariant() : m_cevaplar.takeFirst();
        };
    }

private Q_SLOTS:
    // Expected messages are looked up through Static::getLangData, so the language has to be
    // loaded before any test compares a text.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    // The order matters: the service must exist before its address can be stored, and both must be
    // in place before a test body builds a page.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        // This notifier is static and outlives a single test, so the value is set each time and
        // not inherited from whatever ran before.
        Static::baglantiDurumuNotifier().setValue(true);
        m_acilan.clear();
        m_cevaplar.clear();
        aciciKur();
    }
    // The hook captures this and is reached through a static accessor, so it is emptied here;
    // otherwise a page opened after this object is gone would call into it. Closing the bars keeps
    // the next test from reading an old message.
    void cleanup()
    {
        SayfaKayitlari::acici() = {};
        snackKapat();
        m_servis.reset();
        m_ortam.reset();
    }

    // Follows the route table to a real widget: the route must be marked ready, and its class name
    // must be registered with a factory. The cast checks the type because the factory's result is
    // held as a plain QWidget.
    void rotaHazir()
    {
        const RotaTanimi *r = V806Rotalar::bul(QStringLiteral("/DinamikSayfalarPage"));
        QVERIFY(r);
        QVERIFY(r->hazir);
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap(r->sayfaSinifi, r->argumanlar));
        QVERIFY(qobject_cast<DinamikSayfalarPage *>(w.get()));
    }

    // Both sides are compared in lower case: "RAPOR" becomes "rapor", which is part of "satış
    // raporu". "IŞIK" becomes "işik" while the name "Işık" becomes "işık"; they differ in the
    // third letter, so nothing is shown.
    void aramaGenelKucukHarfle_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("gorunen");
        QTest::newRow("empty shows all in order") << "" << QStringList { "Satış raporu", "Işık", "Depo" };
        QTest::newRow("upper case finds lower") << "RAPOR" << QStringList { "Satış raporu" };
        // The general rules lower I to i, so the dotless ı of the name is not matched.
        QTest::newRow("no Turkish I") << "IŞIK" << QStringList {};
        QTest::newRow("nothing") << "yok" << QStringList {};
    }
    void aramaGenelKucukHarfle()
    {
        QFETCH(QString, aranan);
        QFETCH(QStringList, gorunen);
        m_servis->sonucVer(
            liste, 1, QVariantList { sayfaSatiri(1, "Satış raporu"), sayfaSatiri(2, "Işık"), sayfaSatiri(3, "Depo") });
        DinamikSayfalarPage sayfa;
        // The first fetch has to be finished before typing, so that the second request counted
        // below can only come from the Return key.
        QTRY_COMPARE(etiketler(&sayfa, "PAGE_NAME").size(), 3);
        auto *alan = sayfa.findChild<QLineEdit *>();
        QVERIFY(alan);
        alan->setText(aranan);
        QTest::keyClick(alan, Qt::Key_Return);
        // Each submit fetches the list anew.
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 2);
        // A request is counted before its answer is on screen. Where all three names stay, the old
        // rows would already satisfy the label check, so the state is waited for first.
        QTRY_COMPARE(sayfa.durum()->durum, DinamikSayfalarPageState::Durum::Hazir);
        QTRY_COMPARE(etiketler(&sayfa, "PAGE_NAME"), gorunen);
        QCOMPARE(m_servis->isteklerYolu(liste).first().method, QByteArray("GET"));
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
    void basarisizListeHataYazar()
    {
        // The reason doubles as the expected label text. Code 0 with an empty reason covers a
        // service that fails without saying why.
        QFETCH(int, kod);
        QFETCH(QString, neden);
        m_servis->sonucVer(liste, kod, QVariant(), neden);
        const auto gunlukler = [] {
            return QDir(DosyaKonumlari::aktif().hataGunlukleriKlasoru()).entryList(QDir::Files).size();
        };
        // Counted before the page is built, because building it starts the failing fetch. The
        // later check for one more file then shows that the failure was logged exactly once.
        const qsizetype once = gunlukler();
        DinamikSayfalarPage sayfa;
        QTRY_VERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi"));
        QWidget *bant = sayfa.findChild<QWidget *>("yuklemeHatasi");
        QLabel *gosterilen = bant->findChild<QLabel *>("yuklemeHatasiNedeni");
        // A missing reason label and an empty one both count as "", so the row without a text does
        // not prescribe which of the two the bar uses.
        QCOMPARE(gosterilen ? gosterilen->text() : QString(), neden);
        QVERIFY(etiketler(&sayfa, "listeDurumu").isEmpty());
        QVERIFY(!KwSnackBar::gorunen());
        QTRY_COMPARE(gunlukler(), once + 1);
        // The good answer replaces the failing one before the retry is clicked; in the other order
        // the retry could fetch the failure again and the bar would stay.
        m_servis->sonucVer(liste, 1, QVariantList());
        bant->findChild<QPushButton *>("tekrarDene")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 2);
        QTRY_VERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
    }

    // Walks through three ways out of one row and tells them apart by the fetch count: viewing the
    // page and opening its queries leave it at 1, editing raises it to 2.
    void satirEylemleri()
    {
        m_servis->sonucVer(liste, 1, QVariantList { sayfaSatiri(4, "Depo") });
        DinamikSayfalarPage sayfa;
        QTRY_VERIFY(sayfa.findChild<KwSlidableListView *>("sayfa_0"));
        QTest::mouseClick(sayfa.findChild<KwSlidableListView *>("sayfa_0")->icerik(), Qt::LeftButton);
        QTRY_COMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.at(0).first, QString("DinamikSayfaPage"));
        QCOMPARE(m_acilan.at(0).second.value("sayfa").toMap().value("ID").toLongLong(), 4);
        // The administrator's view: an empty text, never a customer.
        QCOMPARE(m_acilan.at(0).second.value("parametre"), QVariant(QString()));

        sayfa.findChild<KwSlidableListView *>("sayfa_0")->findChild<QToolButton *>("btnQuery")->click();
        QTRY_COMPARE(m_acilan.size(), 2);
        QCOMPARE(m_acilan.at(1).first, QString("DinamikSayfaQueryListesi"));
        QCOMPARE(m_acilan.at(1).second.value("sayfa").toMap().value("PAGE_NAME").toString(), QString("Depo"));
        // Gives an unwanted fetch time to arrive. Without the pause the count would be 1 even if
        // closing the query list did trigger a reload.
        QTest::qWait(50);
        QCOMPARE(m_servis->isteklerYolu(liste).size(), 1);

        // The editor closed in any way: the list is fetched again.
        sayfa.findChild<KwSlidableListView *>("sayfa_0")->findChild<QToolButton *>("btnDuzenle")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 2);
        QCOMPARE(m_acilan.at(2).first, QString("DinamikSayfaEkleGuncellePage"));
        QCOMPARE(m_acilan.at(2).second.value("sayfa").toMap().value("ID").toLongLong(), 4);
    }

    // A mouse does not slide: every action of a closed row stands on it, named as on the slide.
    void satirDugmeleri_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("acilan");
        QTest::newRow("queries") << "btnQuery" << "DinamikSayfaQueryListesi";
        QTest::newRow("edit") << "btnDuzenle" << "DinamikSayfaEkleGuncellePage";
        QTest::newRow("delete") << "btnSil" << "";
    }
    void satirDugmeleri()
    {
        QFETCH(QString, id);
        QFETCH(QString, acilan);
        m_servis->sonucVer(liste, 1, QVariantList { sayfaSatiri(4, "Depo") });
        m_servis->sonucVer(sil, 1);
        DinamikSayfalarPage sayfa;
        sayfa.resize(800, 600);
        // The window has to be shown, since isVisible() stays false for children of a hidden
        // top-level widget.
        sayfa.show();
        QTRY_VERIFY(sayfa.findChild<KwSlidableListView *>("sayfa_0"));
        auto *satir = sayfa.findChild<KwSlidableListView *>("sayfa_0");
        QCOMPARE(satir->acik(), KwSlidableListView::Kenar::kapali);
        // Searching inside icerik() and not the whole row leaves out a button that exists only on
        // the slide, which a mouse user could not reach while the row is closed.
        auto *dugme = satir->icerik()->findChild<QToolButton *>(id);
        QVERIFY(dugme);
        QTRY_VERIFY(dugme->isVisible());
        KwBetik betik;
        // The answer must be scripted before the click, because deleting asks a question. The
        // other two actions do not need it.
        betik.onay(true);
        dugme->click();
        if (acilan.isEmpty()) {
            QTRY_COMPARE(m_servis->isteklerYolu(sil).size(), 1);
            QCOMPARE(m_servis->isteklerYolu(sil).first().form.value("sayfa_id"), QString("4"));
        } else {
            QTRY_COMPARE(m_acilan.size(), 1);
            QCOMPARE(m_acilan.first().first, acilan);
        }
    }

    void silmeSorar_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // Yes leads to one delete request for ID 4 and a second list fetch; no leads to neither, so
    // the counts stay at 0 and 1.
    void silmeSorar()
    {
        QFETCH(bool, evet);
        m_servis->sonucVer(liste, 1, QVariantList { sayfaSatiri(4, "Depo") });
        m_servis->sonucVer(sil, 1);
        DinamikSayfalarPage sayfa;
        QTRY_VERIFY(sayfa.findChild<KwSlidableListView *>("sayfa_0"));
        KwBetik betik;
        betik.onay(evet);
        sayfa.findChild<KwSlidableListView *>("sayfa_0")->findChild<QToolButton *>("btnSil")->click();
        // Checked for both answers: the question has to appear even when the reply is no,
        // otherwise the "no" row would also pass with a button that does nothing.
        QTRY_COMPARE(betik.sorulanlar, QStringList { "showAlert: " + Static::getLangData("uyari") });
        if (evet) {
            QTRY_COMPARE(m_servis->isteklerYolu(sil).size(), 1);
            QCOMPARE(m_servis->isteklerYolu(sil).first().form.value("sayfa_id"), QString("4"));
            QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 2);
        } else {
            // A request that should not happen can only be ruled out after waiting a while.
            QTest::qWait(100);
            QCOMPARE(m_servis->isteklerYolu(sil).size(), 0);
            QCOMPARE(m_servis->isteklerYolu(liste).size(), 1);
        }
    }

    // The reload after the editor takes its filter from the field as it stands, not from the last
    // submitted search. "DEP" matches "Depo" but not "Satış raporu", so two rows shrink to one.
    void yenidenOkumaAlandakiMetinleSuzer()
    {
        m_servis->sonucVer(liste, 1, QVariantList { sayfaSatiri(1, "Satış raporu"), sayfaSatiri(4, "Depo") });
        DinamikSayfalarPage sayfa;
        QTRY_COMPARE(etiketler(&sayfa, "PAGE_NAME").size(), 2);
        // Typed but not submitted: the fetch after the editor closes filters by it.
        QTest::keyClicks(sayfa.findChild<QLineEdit *>(), "DEP");
        QTest::qWait(50);
        QCOMPARE(m_servis->isteklerYolu(liste).size(), 1);
        // No result is queued, so the opened editor closes at once with an invalid value; the list
        // has to be fetched again all the same.
        sayfa.findChild<QToolButton *>("yeniSayfa")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 2);
        QCOMPARE(m_acilan.first().first, QString("DinamikSayfaEkleGuncellePage"));
        // A new page is opened without a "sayfa" argument. This is what sets it apart from
        // editing, where the row itself is passed.
        QVERIFY(!m_acilan.first().second.value("sayfa").isValid());
        QTRY_COMPARE(etiketler(&sayfa, "PAGE_NAME"), QStringList { "Depo" });
    }

    // Deletes the page while its list request is still unanswered. There is no check at the end:
    // the test passes if the late answer finds nothing to crash on.
    void listeYuklenirkenKapanir()
    {
        m_servis->sonucVer(liste, 1, QVariantList { sayfaSatiri(4, "Depo") });
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        m_servis->yavasGecikmeMs = 300;
        auto *sayfa = new DinamikSayfalarPage;
        // The request must have reached the service before the delete, or the test would only
        // cover a page that had not asked yet.
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 1);
        delete sayfa;
        // Longer than the 300 ms delay, so the answer comes in while the test is still running the
        // event loop.
        QTest::qWait(500);
    }

    // Both section headers draw a glyph of the icon font, not the empty box of a name the
    // font does not know.
    void baslikIkonlari()
    {
        DinamikSayfaEkleGuncellePage sayfa(std::nullopt);
        // Character 0 serves as the sample of a glyph the font lacks. Colour and size must match
        // those of the headers, since images of different size or colour differ anyway and the
        // comparison would then prove nothing.
        const QImage bos = KwIkon::pixmap(char16_t(0), Qt::white, 22).toImage();
        const QList<QLabel *> ikonlar = sayfa.findChildren<QLabel *>("baslikIkonu");
        QCOMPARE(ikonlar.size(), 2);
        for (QLabel *l : ikonlar)
            QVERIFY(l->pixmap().toImage() != bos);
    }

    void yeniSayfaIkiKullaniciyla()
    {
        m_servis->sonucVer(kaydet, 1);
        DinamikSayfaEkleGuncellePage sayfa(std::nullopt);
        const QVariantMap ali { { "ID", 7 }, { "CLIENT_NAME", "Ali" }, { "CODE", "A" } };
        // The same user picked twice is linked twice; a closed picker adds nothing.
        m_cevaplar << ali << QVariant() << ali;
        // Each round waits for its own opening before the next click, so the queued answers go to
        // the clicks in order.
        for (int i = 0; i < 3; ++i) {
            sayfa.findChild<QToolButton *>("personelEkle")->click();
            QTRY_COMPARE(m_acilan.size(), i + 1);
        }
        QCOMPARE(m_acilan.first().first, QString("PersonellerPage"));
        QCOMPARE(m_acilan.first().second.value("mod").toInt(), 1);
        QTRY_COMPARE(etiketler(&sayfa, "CLIENT_NAME"), (QStringList { "Ali", "Ali" }));
        // Runs the event loop until the save coroutine ends and yields its result, so the request
        // can be read directly afterwards.
        QVERIFY(QCoro::waitFor(sayfa.durum()->dinamikSayfaEkleGuncelle()));
        const FakeService::Istek istek = m_servis->isteklerYolu(kaydet).first();
        // A page not yet stored is sent with ID -1. Its links carry -1 both as their own ID and as
        // DYN_PAGE_ID, because there is no page number to refer to yet.
        QCOMPARE(formJson(istek, "dyn_page_json").value("ID").toLongLong(), -1);
        // The switch for the automatic design was not touched, so the value is still empty, but
        // the key must be sent nevertheless.
        QVERIFY(formJson(istek, "dyn_page_json").contains("PARENT_ID"));
        const QVariantList linkler = KavJson::parse(istek.form.value("dyn_page_clients_json").toUtf8()).toList();
        QCOMPARE(linkler.size(), 2);
        for (const QVariant &l : linkler) {
            QCOMPARE(l.toMap().value("ID").toLongLong(), -1);
            QCOMPARE(l.toMap().value("DYN_PAGE_ID").toLongLong(), -1);
            // The picked person's ID 7 moves to CLIENT_ID; the link's own ID field holds -1
            // because the link is new.
            QCOMPARE(l.toMap().value("CLIENT_ID").toLongLong(), 7);
            QCOMPARE(l.toMap().value("CLIENT_NAME").toString(), QString("Ali"));
        }
    }

    void kullaniciKaldirma()
    {
        // ID 5 is the link's own number and CLIENT_ID 7 the person's. They differ so that the
        // delete request can show which of the two was sent.
        const QVariantMap kayitli { { "ID", 5 }, { "CLIENT_ID", 7 }, { "CLIENT_NAME", "Ali" }, { "DYN_PAGE_ID", 4 } };
        m_servis->sonucVer(getir, 1,
            QVariantMap { { "DYN_PAGE", sayfaSatiri(4, "Depo") }, { "DYN_PAGE_CLIENTS", QVariantList { kayitli } } });
        m_servis->sonucVer(kullaniciSil, 1);
        DinamikSayfaEkleGuncellePage sayfa(sayfaSatiri(4, "Depo"));
        QTRY_VERIFY(sayfa.durum()->yuklendi());
        QCOMPARE(m_servis->isteklerYolu(getir).first().form.value("sayfa_id"), QString("4"));
        m_cevaplar << QVariantMap { { "ID", 8 }, { "CLIENT_NAME", "Veli" } };
        sayfa.findChild<QToolButton *>("personelEkle")->click();
        QTRY_COMPARE(etiketler(&sayfa, "CLIENT_NAME"), (QStringList { "Ali", "Veli" }));
        // On a page that already exists a new link gets the real page number at once, here 4,
        // where a new page would give -1.
        QCOMPARE(sayfa.durum()->kullanicilar().at(1).value("DYN_PAGE_ID").toLongLong(), 4);

        // A link of this screen only leaves the list.
        sayfa.findChild<QToolButton *>("kullaniciSil_1")->click();
        QTRY_COMPARE(etiketler(&sayfa, "CLIENT_NAME"), QStringList { "Ali" });
        QTest::qWait(50);
        QCOMPARE(m_servis->isteklerYolu(kullaniciSil).size(), 0);

        // A stored one is removed on the service at once and the page read again, so the
        // unsaved name goes back to the service's.
        sayfa.durum()->alanDegisti("PAGE_NAME", "Yeni ad");
        // Programmed before the click because the removal triggers the second read; that read must
        // already return the page without users.
        m_servis->sonucVer(
            getir, 1, QVariantMap { { "DYN_PAGE", sayfaSatiri(4, "Depo") }, { "DYN_PAGE_CLIENTS", QVariantList {} } });
        sayfa.findChild<QToolButton *>("kullaniciSil_0")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(kullaniciSil).size(), 1);
        // The link's ID 5 is sent, not the person's 7, so only the connection to this page is
        // named.
        QCOMPARE(m_servis->isteklerYolu(kullaniciSil).first().form.value("id"), QString("5"));
        QTRY_COMPARE(m_servis->isteklerYolu(getir).size(), 2);
        QTRY_COMPARE(sayfa.durum()->sayfa().value("PAGE_NAME").toString(), QString("Depo"));
        QTRY_COMPARE(etiketler(&sayfa, "CLIENT_NAME"), QStringList {});
        // Removing a stored user goes through its own endpoint; the page itself, with its changed
        // name, is not saved on the way.
        QCOMPARE(m_servis->isteklerYolu(kaydet).size(), 0);
    }

    // The switch is kept in PARENT_ID, where -1 means on. The page starts with 3145 and shows off;
    // the first click writes -1, the second writes 1, so the original 3145 does not come back.
    void otomatikTasarimAnahtari()
    {
        QVariantMap s = sayfaSatiri(4, "Müşteri");
        s.insert("PARENT_ID", 3145);
        m_servis->sonucVer(getir, 1, QVariantMap { { "DYN_PAGE", s }, { "DYN_PAGE_CLIENTS", QVariantList {} } });
        DinamikSayfaEkleGuncellePage sayfa(s);
        QTRY_VERIFY(sayfa.durum()->yuklendi());
        QTRY_COMPARE(sayfa.findChild<QCheckBox *>("otomatikTasarim")->isChecked(), false);
        sayfa.findChild<QCheckBox *>("otomatikTasarim")->click();
        QCOMPARE(sayfa.durum()->sayfa().value("PARENT_ID").toLongLong(), -1);
        QTRY_COMPARE(sayfa.findChild<QCheckBox *>("otomatikTasarim")->isChecked(), true);
        sayfa.findChild<QCheckBox *>("otomatikTasarim")->click();
        QCOMPARE(sayfa.durum()->sayfa().value("PARENT_ID").toLongLong(), 1);
        // A new page has none until the switch is touched, and shows it off.
        DinamikSayfaEkleGuncellePageState yeni(std::nullopt);
        QVERIFY(KavDeger::bos(yeni.sayfa().value("PARENT_ID")));
        QVERIFY(!yeni.otomatikTasarim());
    }

    // Uses the state object without a widget. After a failed read the state holds only the row
    // passed in, so saving is refused even though a field was edited.
    void okunamayanSayfaKaydedilmez()
    {
        m_servis->sonucVer(getir, 99, QVariant(), "hata");
        m_servis->sonucVer(kaydet, 1);
        DinamikSayfaEkleGuncellePageState durum(sayfaSatiri(4, "Depo"));
        QVERIFY(!QCoro::waitFor(durum.dinamikSayfaGetirByID()));
        durum.alanDegisti("PAGE_NAME", "Depo 2");
        QVERIFY(!QCoro::waitFor(durum.dinamikSayfaEkleGuncelle()));
        // nothing went out: it says why and that nothing was kept
        QTRY_COMPARE(gorunenSnack(), Static::getLangData("uyari") + "|" + Static::getLangData("Kayıt okunamadı.") + "\n"
                + Static::getLangData("Hiçbir şey kaydedilmedi."));
        QTest::qWait(50);
        QCOMPARE(m_servis->isteklerYolu(kaydet).size(), 0);
    }

    // Counts the fetches through a whole visit: 1 on opening, 2 after a row is saved, 3 after one
    // is deleted.
    void sorguListesi()
    {
        m_servis->sonucVer(sorgular, 1, QVariantList { sorgu(11, "Stok", "L"), sorgu(12, "Grup", "GL") });
        m_servis->sonucVer(sorguKaydet, 1);
        m_servis->sonucVer(sorguSil, 1);
        DinamikSayfaQueryListesi sayfa(sayfaSatiri(4, "Depo"));
        QCOMPARE(sayfa.durum()->baslik(), QString("Query(Depo)"));
        QTRY_COMPARE(etiketler(&sayfa, "QUERY_NAME"), (QStringList { "Stok", "Grup" }));
        QCOMPARE(m_servis->isteklerYolu(sorgular).first().form.value("sayfa_id"), QString("4"));

        // A kind chosen in a row goes with that row's save; the SQL typed in another row is
        // replaced by the service's at the fetch after it.
        sayfa.durum()->sorguDegisti(1, "select 2");
        // Choosing a kind changes only the local row; the count on the next line shows that
        // nothing is sent or fetched until the row is saved.
        sayfa.durum()->turSec(0, "GLW");
        QCOMPARE(m_servis->isteklerYolu(sorgular).size(), 1);
        QCoro::waitFor(sayfa.durum()->dinamikSayfaQueryClick(0, "btnDuzenle"));
        const QVariantMap giden = formJson(m_servis->isteklerYolu(sorguKaydet).first(), "dyn_page_query_json");
        QCOMPARE(giden.value("QUERY_TYPE").toString(), QString("GLW"));
        QCOMPARE(giden.value("ID").toLongLong(), 11);
        QTRY_COMPARE(gorunenSnack(), Static::getLangData("bilgi") + "|" + Static::getLangData("islem_basarili"));
        QTRY_COMPARE(m_servis->isteklerYolu(sorgular).size(), 2);
        // The request is counted before its answer is applied, so the SQL of the second row is
        // polled until the typed "select 2" has given way.
        QTRY_COMPARE(sayfa.durum()->sorgular.at(1).value("QUERY").toString(), QString("select 1"));
        snackKapat();

        // Deleted at once, without a question.
        QTRY_VERIFY(sayfa.findChild<KwTiklanabilir *>("sorgu_1"));
        QTest::mouseClick(
            sayfa.findChild<KwTiklanabilir *>("sorgu_1")->findChild<KwTiklanabilir *>("sorguBasligi"), Qt::LeftButton);
        // The button is waited for after the click on the row's heading, and it is searched for in
        // the whole page. The ID 12 checked below confirms that it belongs to the second query.
        QTRY_VERIFY(sayfa.findChild<QPushButton *>("btnSil"));
        sayfa.findChild<QPushButton *>("btnSil")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(sorguSil).size(), 1);
        QCOMPARE(m_servis->isteklerYolu(sorguSil).first().form.value("sorgu_id"), QString("12"));
        QTRY_COMPARE(m_servis->isteklerYolu(sorgular).size(), 3);
    }

    // Back with a kind or SQL text changed in a row asks before it is lost; a row saved (and
    // so fetched again) or set back leaves at once.
    void sorguDegisikligiSorulur_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<int>("soru");
        QTest::newRow("nothing changed") << "" << 0;
        QTest::newRow("SQL typed") << "sql" << 1;
        QTest::newRow("kind chosen") << "kind" << 1;
        QTest::newRow("SQL typed and set back") << "back" << 0;
        QTest::newRow("kind chosen and saved") << "save" << 0;
    }
    void sorguDegisikligiSorulur()
    {
        QFETCH(QString, yol);
        QFETCH(int, soru);
        m_servis->sonucVer(sorgular, 1, QVariantList { sorgu(11, "Stok", "L") });
        m_servis->sonucVer(sorguKaydet, 1);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        // A page underneath gives the back step somewhere to return to.
        nav.push(new QWidget, "/DinamikSayfalarPage");
        auto *sayfa = new DinamikSayfaQueryListesi(sayfaSatiri(4, "Depo"));
        nav.push(sayfa, "DinamikSayfaQueryListesi");
        QTRY_COMPARE(sayfa->durum()->sorgular.size(), 1);
        // Setting the text back means writing exactly what was fetched; the page is then expected
        // to count as unchanged although it was edited twice.
        const QString eski = sayfa->durum()->sorgular.at(0).value("QUERY").toString();
        if (yol == "sql" || yol == "back")
            sayfa->durum()->sorguDegisti(0, "select 9");
        if (yol == "back")
            sayfa->durum()->sorguDegisti(0, eski);
        if (yol == "kind" || yol == "save")
            sayfa->durum()->turSec(0, "GL");
        if (yol == "save") {
            // The reload after the save has to return the new kind, as a real service would. With
            // the old answer the row would come back as "L".
            m_servis->sonucVer(sorgular, 1, QVariantList { sorgu(11, "Stok", "GL") });
            QCoro::waitFor(sayfa->durum()->dinamikSayfaQueryClick(0, "btnDuzenle"));
            QTRY_COMPARE(m_servis->isteklerYolu(sorgular).size(), 2);
        }
        KwBetik betik;
        // Declining keeps the page open, so the depth afterwards tells a question that was
        // respected from one that was merely shown.
        betik.onay(false);
        bekle(nav.geri());
        QCOMPARE(betik.sorulanlar.size(), soru);
        QTRY_COMPARE(nav.derinlik(), soru ? 2 : 1);
    }

    // The save is refused with the text "hayır", which is shown as the reason. The delete fails
    // without a text, so the general error message takes its place.
    void sorguReddedilinceYazilanKalir_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::newRow("save") << "btnDuzenle";
        QTest::newRow("delete") << "btnSil";
    }
    void sorguReddedilinceYazilanKalir()
    {
        QFETCH(QString, dugme);
        m_servis->sonucVer(sorgular, 1, QVariantList { sorgu(11, "Stok", "L") });
        m_servis->sonucVer(sorguKaydet, 2, QVariant(), "hayır");
        m_servis->sonucVer(sorguSil, 0);
        DinamikSayfaQueryListesi sayfa(sayfaSatiri(4, "Depo"));
        QTRY_COMPARE(sayfa.durum()->sorgular.size(), 1);
        sayfa.durum()->sorguDegisti(0, "select 9");
        QCoro::waitFor(sayfa.durum()->dinamikSayfaQueryClick(0, dugme));
        // the service's reason when it gave one, and that nothing was kept
        const QString neden
            = dugme == "btnDuzenle" ? QString("hayır") : Static::getLangData("İşlem sırasında bir hata oluştu!");
        QTRY_COMPARE(gorunenSnack(),
            Static::getLangData("uyari") + "|" + neden + "\n" + Static::getLangData("Hiçbir şey kaydedilmedi."));
        QTest::qWait(50);
        // No second fetch may follow a refusal, because it would overwrite the typed "select 9"
        // with the stored "select 1".
        QCOMPARE(m_servis->isteklerYolu(sorgular).size(), 1);
        QCOMPARE(sayfa.durum()->sorgular.at(0).value("QUERY").toString(), QString("select 9"));
    }

    // Saves twice from the same form: first with the preselected kind "L", then with "GLW" chosen.
    // The name is typed only once and must be in both requests, so a save does not clear the form.
    void sorguEkle()
    {
        m_servis->sonucVer(sorguKaydet, 1);
        DinamikSayfaQueryEkleGuncellePage sayfa(4);
        auto *ad = sayfa.findChild<KwInputField *>("QUERY_NAME");
        QVERIFY(ad);
        // The keys go to the inner line edit, so the name reaches the state the way it does for a
        // user, through the field's own change handling.
        QTest::keyClicks(ad->satir(), "Stok");
        auto *tur = sayfa.findChild<KwSelectBox *>("QUERY_TYPE");
        QCOMPARE(tur->altBaslikEtiketi()->text(), Static::getLangData("listele"));
        QCoro::waitFor(sayfa.durum()->queryEkle());
        QVariantMap giden = formJson(m_servis->isteklerYolu(sorguKaydet).first(), "dyn_page_query_json");
        QCOMPARE(giden.value("QUERY_TYPE").toString(), QString("L"));
        QCOMPARE(giden.value("DYN_PAGE_ID").toLongLong(), 4);
        QCOMPARE(giden.value("ID").toLongLong(), -1);
        QCOMPARE(giden.value("QUERY_NAME").toString(), QString("Stok"));

        // The third kind: stored as GLW, shown as the group-list text and "(W)".
        const QVariantMap ucuncu = Static::staticListe().value("DINAMIK_QUERY_TURLERI").at(2).toMap();
        QCOMPARE(ucuncu.value("ID").toString(), QString("GLW"));
        QCOMPARE(ucuncu.value("NAME").toString(), Static::getLangData("grup_listesi") + "(W)");
        // Selects by the stored ID taken from the static list, not by the displayed name; the
        // request must carry that same "GLW".
        sayfa.durum()->turSec(ucuncu.value("ID"));
        QCoro::waitFor(sayfa.durum()->queryEkle());
        giden = formJson(m_servis->isteklerYolu(sorguKaydet).at(1), "dyn_page_query_json");
        QCOMPARE(giden.value("QUERY_TYPE").toString(), QString("GLW"));
        QCOMPARE(giden.value("QUERY_NAME").toString(), QString("Stok"));
        QCOMPARE(ad->metin(), QString("Stok"));
    }

    // Deletes the editor while its save is waiting for a delayed answer. As the save is started
    // without being awaited, the test can go on; it passes if nothing touches the deleted page
    // when the reply arrives.
    void kayitYavaslarkenKapanir()
    {
        m_servis->sonucVer(kaydet, 1);
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        m_servis->yavasGecikmeMs = 300;
        auto *sayfa = new DinamikSayfaEkleGuncellePage(std::nullopt);
        sayfa->kaydet();
        // Ensures the save is really under way before the page is deleted; the wait that follows
        // outlasts the 300 ms delay.
        QTRY_COMPARE(m_servis->isteklerYolu(kaydet).size(), 1);
        delete sayfa;
        QTest::qWait(500);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included at the end for its
// meta-object and slots to be compiled in.
KAV_TEST(DinamikSayfaYonetimiTest)
#include "tst_DinamikSayfaYonetimiTest.moc"
