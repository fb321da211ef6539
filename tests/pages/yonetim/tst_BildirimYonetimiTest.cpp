/*
 * Checks the template list, the template editor and the calls that store or delete a template,
 * against a fake HTTP service with scripted answers. The editor is tested in three forms: for an
 * ordinary template, for sending a message directly, and with kind 2 for the day-end report, where
 * it looks up its own template in the list. Some tests build whole pages and wait for requests or
 * snack bars; others use the state object and run its coroutines to the end with QCoro::waitFor.
 * init sets no answers, so a test scripts the ones it needs before it builds the page.
 */
#include "bildirim_yonetimi/BildirimIslemleriPage.h"
#include "bildirim_yonetimi/BildirimYonetimiPage.h"
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KavVarlik.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "V806Rotalar.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

const QString getir = QStringLiteral("/api/Bildirim/BildirimGetir");
const QString kaydetYolu = QStringLiteral("/api/Bildirim/BildirimEkleGuncelle");
const QString silYolu = QStringLiteral("/api/Bildirim/BildirimSil");
// Read again after a save or a delete; kayitVeSilmeYerelSablonlariYeniler counts these requests.
const QString yerel = QStringLiteral("/api/Bildirim/BildirimleriGetirKullaniciBazli");

// Title and message of the visible snack bar joined with '|', or an empty string when there is
// none.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

// Closes bars until none is visible. Events run after each close, because otherwise the loop could
// find the same bar again.
void snackKapat()
{
    while (KwSnackBar *s = KwSnackBar::gorunen()) {
        s->kapat();
        QCoreApplication::processEvents();
    }
}

// A template row in the shape the service sends: the module and recipient lists are JSON held as
// text, such as "[3]". The MODULLER key is left out unless a value is given, which is how a row
// without module names is made.
QVariantMap sablon(qint64 id, const QString &moduller, const QVariant &modulAdlari = QVariant())
{
    QVariantMap m { { "ID", id }, { "BASLIK", QString("Şablon %1").arg(id) }, { "ICERIK", "#CARI#" }, { "TUR", 1 },
        { "MODUL_JSON_ARRAY", moduller }, { "TBX_CLIENT_JSON_ARRAY", "[3]" }, { "BASLANGIC_TARIHI", "2024-03-05T14:07:09" },
        { "BITIS_TARIHI", "2024-04-05T14:07:09" }, { "KULLANICILAR", "Ali" } };
    if (modulAdlari.isValid())
        m.insert("MODULLER", modulAdlari);
    return m;
}

// Finds an open dialog by object name among all widgets, so the caller need not know its parent.
// The visibility check matters: a dialog that was closed but not yet deleted must not be found.
QDialog *acikDiyalog(const QString &ad)
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad && d->isVisible())
            return d;
    return nullptr;
}

} // namespace

class BildirimYonetimiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // Names of the pages asked for; filled only when a test installs an opener that writes to it.
    QStringList m_acilan;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // The signed-in person has ID 7, which yeniSablonVarsayilanlari expects to find in a new
        // template.
        KavLocalStorage().storagePersonelEkle({ { "ID", 7 }, { "AUTH_ID", 1 } });
        // The whole map is emptied, because the day and time tests check whether a key exists and
        // compare the map as a whole.
        Static::ayarlarJsonSistem() = {};
        m_acilan.clear();
    }
    void cleanup()
    {
        // The openers capture the test object or local variables of a finished test, so they must
        // not stay installed.
        SayfaKayitlari::acici() = {};
        snackKapat();
        m_servis.reset();
        m_ortam.reset();
    }

    // Hides a row when its module list is exactly "[11]". A list with another module beside 11
    // stays, and so does " [11]" with its leading space, which shows that the text is compared and
    // not the parsed list. Of the four rows, 2, 3 and 4 remain.
    void listeGunSonuSablonunuGizler()
    {
        m_servis->sonucVer(getir, 1,
            QVariantList { sablon(1, "[11]", "CRM"), sablon(2, "[11,3]", "CRM, Sipariş"), sablon(3, "[3,11]"),
                sablon(4, " [11]") });
        BildirimYonetimiPage sayfa;
        QTRY_COMPARE(sayfa.durum().satirlar.size(), 3);
        // The list asks with -1 in place of a template's ID.
        QCOMPARE(m_servis->isteklerYolu(getir).first().form.value("bildirimID"), QString("-1"));
        QStringList basliklar, moduller;
        for (auto *l : sayfa.findChildren<QLabel *>("BASLIK"))
            basliklar << l->text();
        for (auto *l : sayfa.findChildren<QLabel *>("MODULLER"))
            moduller << l->text();
        QCOMPARE(basliklar, (QStringList { "Şablon 2", "Şablon 3", "Şablon 4" }));
        // No MODULLER shows an empty line, not "null".
        QCOMPARE(moduller, (QStringList { "CRM, Sipariş", "", "" }));
    }

    // The service names the modules in Turkish; an English screen reads them in English,
    // a name the language files do not know as it came.
    void modulAdlariSecilenDilde()
    {
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        auto dil = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        // Names arrive joined in one string and are translated one by one: "Tahsilat, Ödeme"
        // becomes "Collection, Payment", while "Kargo" has no translation and stays.
        m_servis->sonucVer(getir, 1, QVariantList { sablon(2, "[4,12]", "Tahsilat, Ödeme"), sablon(5, "[99]", "Kargo") });
        BildirimYonetimiPage sayfa;
        QTRY_COMPARE(sayfa.durum().satirlar.size(), 2);
        QStringList moduller;
        for (auto *l : sayfa.findChildren<QLabel *>("MODULLER"))
            moduller << l->text();
        QCOMPARE(moduller, (QStringList { "Collection, Payment", "Kargo" }));
    }

    void basarisizListeSatirlariKorur()
    {
        m_servis->sonucVer(getir, 1, QVariantList { sablon(2, "[3]") });
        BildirimYonetimiPage sayfa;
        QTRY_COMPARE(sayfa.durum().satirlar.size(), 1);
        // The failing answer is set after the first load, so it meets the reload and not the
        // initial read.
        m_servis->sonucVer(getir, 99, QVariant(), "hata");
        // Returns at once, which to the list looks like an editor that was opened and closed
        // again.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &) -> QCoro::Task<QVariant> {
            m_acilan << s;
            co_return QVariant();
        };
        QTest::mouseClick(sayfa.findChild<KwTiklanabilir *>("sablonSatiri"), Qt::LeftButton);
        // The modal closed: the list is asked again, and its failure keeps the rows.
        QTRY_COMPARE(m_servis->isteklerYolu(getir).size(), 2);
        // The request count rises before the answer is handled; without this wait the row checks
        // could pass before the failure arrived.
        QTest::qWait(50);
        QCOMPARE(m_acilan, QStringList { "BildirimIslemleriPage" });
        QCOMPARE(sayfa.durum().satirlar.size(), 1);
        QCOMPARE(sayfa.findChildren<KwTiklanabilir *>("sablonSatiri").size(), 1);
    }

    void listeYuklenirkenKapanir()
    {
        m_servis->sonucVer(getir, 1, QVariantList { sablon(2, "[3]") });
        // The delay is set before the page is built, because the page asks for its list without
        // any further call.
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        m_servis->yavasGecikmeMs = 300;
        auto *sayfa = new BildirimYonetimiPage;
        QTRY_COMPARE(m_servis->isteklerYolu(getir).size(), 1);
        delete sayfa;
        // Waits past the 300 ms delay so that the answer comes in after the page is gone. There is
        // no check afterwards: the test passes if the late answer does no harm.
        QTest::qWait(500);
    }

    void satirDuzenleyiciyeGider()
    {
        m_servis->sonucVer(getir, 1, QVariantList { sablon(2, "[3]") });
        // Captured by reference in the opener, which cleanup removes before another test can call
        // it.
        QVariantMap gelen;
        SayfaKayitlari::acici() = [&gelen](const QString &, const QVariantMap &a) -> QCoro::Task<QVariant> {
            gelen = a;
            co_return QVariant();
        };
        BildirimYonetimiPage sayfa;
        QTRY_VERIFY(sayfa.findChild<KwTiklanabilir *>("sablonSatiri"));
        QTest::mouseClick(sayfa.findChild<KwTiklanabilir *>("sablonSatiri"), Qt::LeftButton);
        QTRY_VERIFY(!gelen.isEmpty());
        QCOMPARE(gelen.value("sablon").toMap().value("ID").toLongLong(), 2);
        QCOMPARE(gelen.value("gonderimModu"), QVariant(false));
        QCOMPARE(gelen.value("tur").toInt(), 1);
        // Builds the editor from the very arguments the list passed, so a name or type that the
        // two sides do not share shows up here.
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap("BildirimIslemleriPage", gelen));
        auto *editor = qobject_cast<BildirimIslemleriPage *>(w.get());
        QVERIFY(editor);
        QCOMPARE(editor->durum()->sablon().value("ID").toLongLong(), 2);
    }

    void kayitVeSilmeYerelSablonlariYeniler_data()
    {
        QTest::addColumn<bool>("silme");
        QTest::addColumn<int>("kod");
        QTest::newRow("save 1") << false << 1;
        QTest::newRow("save 2") << false << 2;
        QTest::newRow("delete 1") << true << 1;
        QTest::newRow("delete 2") << true << 2;
    }
    // Code 1 is the one result reported as success, but after code 2 the local templates are read
    // again as well, once in both cases.
    void kayitVeSilmeYerelSablonlariYeniler()
    {
        QFETCH(bool, silme);
        QFETCH(int, kod);
        const QString yol = silme ? silYolu : kaydetYolu;
        m_servis->sonucVer(yol, kod);
        m_servis->sonucVer(yerel, 1, QVariantList {});
        BildirimYonetimiBack back;
        // waitFor runs the event loop until the coroutine ends, so its result can be checked as a
        // plain bool.
        const bool sonuc = silme ? QCoro::waitFor(back.bildirimSablonSil(42))
                                 : QCoro::waitFor(back.bildirimSablonEkleGuncelle(sablon(-1, "[3,7]")));
        QCOMPARE(sonuc, kod == 1);
        const FakeService::Istek istek = m_servis->isteklerYolu(yol).first();
        if (silme) {
            QCOMPARE(istek.form.value("bildirimID"), QString("42"));
        } else {
            // The template travels as JSON text inside one form field and has to be parsed before
            // its values can be compared.
            const QVariantMap giden = KavJson::parse(istek.form.value("bildirimJson").toUtf8()).toMap();
            QCOMPARE(giden.value("ID").toLongLong(), -1);
            QCOMPARE(giden.value("MODUL_JSON_ARRAY").toString(), QString("[3,7]"));
            QCOMPARE(giden.value("KULLANICILAR").toString(), QString("Ali"));
        }
        // The refresh may still be on its way when the call returns, so it is waited for; the
        // second count after a pause catches a repeated one.
        QTRY_COMPARE(m_servis->isteklerYolu(yerel).size(), 1);
        QTest::qWait(50);
        QCOMPARE(m_servis->isteklerYolu(yerel).size(), 1);
        QCOMPARE(m_servis->isteklerYolu(yerel).first().method, QByteArray("GET"));
    }

    void yeniSablonVarsayilanlari()
    {
        // A fixed time is passed in, so the expected dates are exact. Both start and end take it,
        // written with a space between date and time and with milliseconds: 2024-03-05
        // 14:07:09.125.
        const QDateTime simdi(QDate(2024, 3, 5), QTime(14, 7, 9, 125));
        BildirimIslemleriPageState d(std::nullopt, false, 1, simdi);
        QCOMPARE(d.sablon().value("TUR").toInt(), 1);
        QCOMPARE(d.sablon().value("ID").toLongLong(), -1);
        QCOMPARE(d.sablon().value("BASLANGIC_TARIHI").toString(), QString("2024-03-05 14:07:09.125"));
        QCOMPARE(d.sablon().value("BITIS_TARIHI").toString(), QString("2024-03-05 14:07:09.125"));
        QCOMPARE(d.sablon().value("MODUL_JSON_ARRAY").toString(), QString("[]"));
        QCOMPARE(d.sablon().value("ISLEMI_YAPAN_TBX_CLIENT_ID").toLongLong(), 7);
        // A template with ID -1 is not stored yet and cannot be deleted;
        // duzenleyiciKopyaUzerindeCalisir shows the opposite for ID 5.
        QVERIFY(!d.silinebilir());
        // The ids come in as an int and a qint64, and both must be written as plain numbers.
        d.modullerSecildi({ 3, qint64(7) });
        QCOMPARE(d.sablon().value("MODUL_JSON_ARRAY").toString(), QString("[3,7]"));
        // Kind 0 is ignored and the earlier 1 stays, while 3 is taken over.
        d.turSecildi(0);
        QCOMPARE(d.sablon().value("TUR").toInt(), 1);
        d.turSecildi(3);
        QCOMPARE(d.sablon().value("TUR").toInt(), 3);
    }

    // The state edits its own copy, so the row held by the list keeps its title while changes are
    // unsaved.
    void duzenleyiciKopyaUzerindeCalisir()
    {
        const QVariantMap satir = sablon(5, "[3]");
        BildirimIslemleriPageState d(satir, false, 1);
        d.alanDegisti("BASLIK", "değişti");
        QCOMPARE(satir.value("BASLIK").toString(), QString("Şablon 5"));
        QVERIFY(d.silinebilir());
    }

    // In send mode the form has recipients, title and content but no dates or modules, and saving
    // calls the sender instead of storing a template.
    void gonderimModu()
    {
        BildirimIslemleriPage sayfa(std::nullopt, true, 1);
        QVERIFY(!sayfa.findChild<QWidget *>("BASLANGIC_TARIHI"));
        QVERIFY(!sayfa.findChild<QWidget *>("MODUL_JSON_ARRAY"));
        QVERIFY(sayfa.findChild<QWidget *>("TBX_CLIENT_JSON_ARRAY"));
        QVERIFY(sayfa.findChild<QWidget *>("BASLIK"));
        struct Cagri { int modul; QList<qint64> alicilar; QString baslik, icerik; int tur; };
        QList<Cagri> cagrilar;
        // Replaces the sender before kaydet is called, so the call is recorded here and no message
        // goes out.
        sayfa.durum()->gondericiKur([&cagrilar](int m, QList<qint64> a, QString b, QString i, int t) -> QCoro::Task<void> {
            cagrilar << Cagri { m, a, b, i, t };
            co_return;
        });
        sayfa.durum()->alanDegisti("BASLIK", "Duyuru");
        sayfa.durum()->alanDegisti("ICERIK", "Yarın tatil");
        sayfa.durum()->turSecildi(3);
        sayfa.durum()->kullanicilarSecildi({ 3, 7 });
        sayfa.kaydet();
        QTRY_COMPARE(cagrilar.size(), 1);
        // The form offers no module field in this mode, so the 10 comes from the page and not from
        // an input.
        QCOMPARE(cagrilar.first().modul, 10);
        QCOMPARE(cagrilar.first().alicilar, (QList<qint64> { 3, 7 }));
        QCOMPARE(cagrilar.first().tur, 3);
        QCOMPARE(cagrilar.first().baslik, QString("Duyuru"));
        QTRY_COMPARE(gorunenSnack(), QString("Bilgi|%1").arg(Static::getLangData("bildirim_gonerildi")));
        QCOMPARE(KwSnackBar::gorunen()->sureMs(), 1000);
        QVERIFY(m_servis->isteklerYolu(kaydetYolu).isEmpty());
    }

    void kontrol_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("icerik");
        QTest::addColumn<bool>("gecer");
        QTest::newRow("empty title") << "" << "x" << false;
        QTest::newRow("empty content") << "x" << "" << false;
        // The check is for empty text and does not trim, so a title of three spaces passes.
        QTest::newRow("blank title") << "   " << "x" << true;
    }
    void kontrol()
    {
        QFETCH(QString, baslik);
        QFETCH(QString, icerik);
        QFETCH(bool, gecer);
        // The service would accept the save, so a refusal in the first two rows can only come from
        // the check on the fields.
        m_servis->sonucVer(kaydetYolu, 1);
        BildirimIslemleriPageState d(std::nullopt, false, 1);
        d.alanDegisti("BASLIK", baslik);
        d.alanDegisti("ICERIK", icerik);
        // The result of kaydet says whether the editor may close; here it must match whether a
        // request was sent.
        const bool kapat = QCoro::waitFor(d.kaydet());
        QCOMPARE(kapat, gecer);
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), gecer ? 1 : 0);
        if (!gecer) {
            QCOMPARE(gorunenSnack(), QString("Uyarı|%1").arg(Static::getLangData("bos_birakilan_alanlari_doldurunuz")));
            QCOMPARE(KwSnackBar::gorunen()->sureMs(), 1000);
        }
    }

    // When the service answers 2, kaydet returns false, so the editor stays open with a warning
    // and the input is kept.
    void reddedilenKayitAcikKalir()
    {
        m_servis->sonucVer(kaydetYolu, 2);
        BildirimIslemleriPageState d(sablon(5, "[3]"), false, 1);
        const bool kapat = QCoro::waitFor(d.kaydet());
        QVERIFY(!kapat);
        QCOMPARE(gorunenSnack(), QString("Uyarı|İşlem sırasında hata oluştu."));
    }

    // Save pressed twice while the first request is held: one template is sent, and delete
    // takes no press meanwhile.
    // The editor in English: the title and the text keep their captions when filled, and the
    // service's Turkish kind and module names read in English, as the list shows them.
    void duzenleyiciSecilenDilde()
    {
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        auto dil = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        // The row with TYPE 5 gives the kind names and the one with TYPE 6 the module names, both
        // as JSON text. Kind 1 is "Bildirim" and reads "Notification"; modules [1,4] are "Sipariş"
        // and "Tahsilat" and read "Order" and "Collection".
        m_servis->sonucVer("/api/belge/sabitler", 1,
            QVariantList { QVariantMap { { "TYPE", 5 }, { "CODE", "5" },
                               { "JSON_OBJECT", R"([{"ID":1,"ADI":"Bildirim"},{"ID":2,"ADI":"Mail"}])" } },
                QVariantMap { { "TYPE", 6 }, { "CODE", "6" },
                    { "JSON_OBJECT", R"([{"ID":1,"ADI":"Sipariş"},{"ID":4,"ADI":"Tahsilat"}])" } } });
        BildirimIslemleriPage sayfa(sablon(5, "[1,4]"), false, 1);
        // The names come from the service after the page is built, so the first translated one is
        // waited for before the rest is checked.
        QTRY_VERIFY(KwTest::metinler(sayfa.findChild<QWidget *>("MODUL_JSON_ARRAY")).join('|').contains("Order"));
        const QString moduller = KwTest::metinler(sayfa.findChild<QWidget *>("MODUL_JSON_ARRAY")).join('|');
        QVERIFY2(moduller.contains("Collection") && !moduller.contains("Sipariş"), qPrintable(moduller));
        QVERIFY(KwTest::metinler(sayfa.findChild<QWidget *>("TUR")).join('|').contains("Notification"));
        for (const auto &[alan, baslik] : { std::pair { "BASLIK", "Title" }, std::pair { "ICERIK", "Content" } }) {
            const QStringList yazilar = KwTest::metinler(sayfa.findChild<QWidget *>(alan));
            QVERIFY2(yazilar.contains(baslik), qPrintable(yazilar.join('|')));
        }
    }

    // The editor opens in a window a third of the screen wide: 400 pixels of a 1200 one.
    void duzenleyiciPencereyeSigar()
    {
        BildirimIslemleriPage sayfa(sablon(5, "[1]"), false, 1);
        sayfa.resize(400, 600);
        sayfa.show();
        QTRY_VERIFY(sayfa.findChild<QWidget *>("BITIS_TARIHI"));
        auto *alan = sayfa.findChild<QScrollArea *>();
        QVERIFY(alan);
        QTest::qWait(50);
        // A maximum of 0 means there is nothing to scroll sideways, which is stricter than
        // checking that the bar is hidden.
        QCOMPARE(alan->horizontalScrollBar()->maximum(), 0);
        QVERIFY(alan->widget()->width() <= alan->viewport()->width());
    }

    void ikinciBasisTekKayit()
    {
        m_servis->sonucVer(kaydetYolu, 1);
        BildirimIslemleriPage sayfa(sablon(5, "[3]"), false, 1);
        // Lets the page's opening work finish before the delay is set up.
        QTest::qWait(20);
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaSecici = [](const FakeService::Istek &i) {
            return i.path == kaydetYolu ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        auto *kaydet = sayfa.findChild<QToolButton *>("kaydetButonu");
        // Both clicks come before any events run, so the second meets a save that is still open.
        kaydet->click();
        kaydet->click();
        QTRY_COMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        // Delete must be disabled as long as the save is held, or it could remove the template
        // that is being stored.
        QVERIFY(!sayfa.findChild<QToolButton *>("silButonu")->isEnabled());
        QTRY_COMPARE(gorunenSnack(), QString("Bilgi|%1").arg(Static::getLangData("islem_basarili")));
        // A second save would come late, so the count is taken again after the success message and
        // a short wait.
        QTest::qWait(50);
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        QVERIFY(m_servis->isteklerYolu(silYolu).isEmpty());
    }

    // With kind 2 the page looks for the day-end template, the one whose module list is "[11]".
    // The list holds just "[11,3]", which does not qualify, so the page prepares a new one with ID
    // -1, a fixed title and the bundled report design as its content.
    void gunSonuSablonuYoksaYenisi()
    {
        m_servis->sonucVer(getir, 1, QVariantList { sablon(2, "[11,3]") });
        m_servis->sonucVer(kaydetYolu, 1);
        BildirimIslemleriPage sayfa(std::nullopt, false, 2);
        QTRY_VERIFY(sayfa.durum()->yuklendi());
        QVERIFY(!sayfa.durum()->raporMetni().isEmpty());
        QTest::qWait(20);
        // The page is never shown, and a child of a hidden page is never visible; isHidden tells
        // whether the button itself was hidden.
        QVERIFY(sayfa.findChild<QToolButton *>("silButonu")->isHidden());
        QVERIFY(sayfa.findChild<QWidget *>("gunSec"));
        QVERIFY(!sayfa.findChild<QWidget *>("BASLIK"));
        sayfa.kaydet();
        QTRY_COMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        const QVariantMap giden
            = KavJson::parse(m_servis->isteklerYolu(kaydetYolu).first().form.value("bildirimJson").toUtf8()).toMap();
        QCOMPARE(giden.value("ID").toLongLong(), -1);
        QCOMPARE(giden.value("BASLIK").toString(), QString("CRM Gün Sonu"));
        QCOMPARE(giden.value("TUR"), QVariant("2"));
        QCOMPARE(giden.value("MODUL_JSON_ARRAY").toString(), QString("[11]"));
        // The content sent must equal the bundled HTML file, so the design goes out unchanged.
        QCOMPARE(giden.value("ICERIK").toString(),
            QString::fromUtf8(*KavVarlik::oku("assets/static/tasarim_ziyaret_rapor.html")));
    }

    // When the list holds a template with exactly "[11]", the page takes it over, here ID 8 and
    // not 2, and the delete button appears once it is loaded.
    void gunSonuSablonuVarsaSilinir()
    {
        m_servis->sonucVer(getir, 1, QVariantList { sablon(2, "[3]"), sablon(8, "[11]") });
        m_servis->sonucVer(silYolu, 1);
        // Holds the answer to the confirmation in advance, because the question that sil() asks
        // would otherwise wait for a user.
        KwBetik betik;
        betik.onay(true);
        BildirimIslemleriPage sayfa(std::nullopt, false, 2);
        QVERIFY(sayfa.findChild<QToolButton *>("silButonu")->isHidden());
        QTRY_VERIFY(sayfa.durum()->yuklendi());
        QCOMPARE(sayfa.durum()->sablon().value("ID").toLongLong(), 8);
        QTRY_VERIFY(!sayfa.findChild<QToolButton *>("silButonu")->isHidden());
        sayfa.sil();
        QTRY_COMPARE(m_servis->isteklerYolu(silYolu).size(), 1);
        QCOMPARE(m_servis->isteklerYolu(silYolu).first().form.value("bildirimID"), QString("8"));
    }

    // After a failed list read the page cannot tell whether a day-end template exists, and saving
    // with ID -1 could create a second one. The save is therefore refused with a warning and
    // nothing is sent.
    void gunSonuListesiAlinamazsaKaydetmez()
    {
        m_servis->sonucVer(getir, 99, QVariant(), "hata");
        m_servis->sonucVer(kaydetYolu, 1);
        BildirimIslemleriPage sayfa(std::nullopt, false, 2);
        // Loading counts as finished after a failure too, and the list is not asked a second time.
        QTRY_VERIFY(sayfa.durum()->yuklendi());
        QCOMPARE(m_servis->isteklerYolu(getir).size(), 1);
        sayfa.kaydet();
        QTRY_COMPARE(gorunenSnack(), QString("Uyarı|İşlem sırasında hata oluştu."));
        QTest::qWait(50);
        QVERIFY(m_servis->isteklerYolu(kaydetYolu).isEmpty());
    }

    void gunSecimi_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QVariant>("beklenen");
        // The days are stored in the order they were ticked, which the test does with Cuma first.
        QTest::newRow("ok") << "tamamButonu" << QVariant(QStringList { "Cuma", "Pazartesi" });
        QTest::newRow("cancel") << "iptalButonu" << QVariant();
    }
    void gunSecimi()
    {
        QFETCH(QString, dugme);
        QFETCH(QVariant, beklenen);
        m_servis->sonucVer(getir, 1, QVariantList {});
        BildirimIslemleriPage sayfa(std::nullopt, false, 2);
        sayfa.show();
        sayfa.showDaysSelectionDialog();
        QDialog *d = nullptr;
        // The assignment inside the condition keeps the dialog that the successful try found.
        QTRY_VERIFY((d = acikDiyalog("gunSecimi")));
        d->findChild<QCheckBox *>("Cuma")->click();
        d->findChild<QCheckBox *>("Pazartesi")->click();
        d->findChild<QPushButton *>(dugme)->click();
        QTRY_VERIFY(!acikDiyalog("gunSecimi"));
        // init emptied the settings, so the presence of the key tells whether the choice was
        // stored: with OK it is there, with cancel it is not.
        QCOMPARE(Static::ayarlarJsonSistem().value("CRM_GUN_SONU_MAIL_GUNLERI").isValid(), beklenen.isValid());
        if (beklenen.isValid())
            QCOMPARE(Static::ayarlarJsonSistem().value("CRM_GUN_SONU_MAIL_GUNLERI").toStringList(),
                beklenen.toStringList());
    }

    // A ticked day goes to the end of the list and not to its place in the week; unticking removes
    // it and leaves the order of the others.
    void gunIsaretle()
    {
        QStringList l = BildirimIslemleriPageState::gunIsaretle({ "Sali" }, "Cuma", true);
        l = BildirimIslemleriPageState::gunIsaretle(l, "Pazartesi", true);
        QCOMPARE(l, (QStringList { "Sali", "Cuma", "Pazartesi" }));
        QCOMPARE(BildirimIslemleriPageState::gunIsaretle(l, "Sali", false), (QStringList { "Cuma", "Pazartesi" }));
    }

    void saatSecimi_data()
    {
        QTest::addColumn<QVariantMap>("ayar");
        QTest::addColumn<QTime>("baslangic");
        // Without stored values the time is 23:10.
        QTest::newRow("missing") << QVariantMap {} << QTime(23, 10);
        // Minute 0 is a stored value and must not be taken for a missing one, so the result is
        // 6:00 and not 6:10.
        QTest::newRow("stored") << QVariantMap { { "CRM_GUN_SONU_MAIL_SAAT", 6 }, { "CRM_GUN_SONU_MAIL_DAKIKA", 0 } }
                                << QTime(6, 0);
    }
    void saatSecimi()
    {
        QFETCH(QVariantMap, ayar);
        QFETCH(QTime, baslangic);
        Static::ayarlarJsonSistem() = ayar;
        QCOMPARE(BildirimIslemleriPageState::mailSaati(), baslangic);
        BildirimIslemleriPageState d(std::nullopt, false, 2);
        KwBetik betik;
        // An invalid time stands for a cancelled picker; the settings must then be the same as
        // before.
        betik.saat(QTime());
        d.selectTime(nullptr);
        // No scripted answer is left once the picker has taken it, so the comparison below does
        // not run too early.
        QTRY_COMPARE(betik.bekleyen(), 0);
        QCOMPARE(Static::ayarlarJsonSistem(), ayar);
        // The chosen time is split into two settings, 7 for the hour and 45 for the minute.
        betik.saat(QTime(7, 45));
        d.selectTime(nullptr);
        QTRY_COMPARE(Static::ayarlarJsonSistem().value("CRM_GUN_SONU_MAIL_SAAT").toInt(), 7);
        QCOMPARE(Static::ayarlarJsonSistem().value("CRM_GUN_SONU_MAIL_DAKIKA").toInt(), 45);
    }

    // Deletes the day-end form as soon as its first request is out. The wait of 800 ms outlasts
    // the 300 ms delay, so held answers arrive after the page is gone and must do no harm.
    void yuklemeSirasindaKapanir()
    {
        m_servis->arizaEkle(FakeService::Ariza::Yavas, 5);
        m_servis->yavasGecikmeMs = 300;
        auto *sayfa = new BildirimIslemleriPage(std::nullopt, false, 2);
        QTRY_VERIFY(!m_servis->istekler.isEmpty());
        delete sayfa;
        QTest::qWait(800);
    }

    void rotaHazir()
    {
        std::unique_ptr<QWidget> w(V806Rotalar::sayfaYap("/BildirimYonetimiPage"));
        QVERIFY(qobject_cast<BildirimYonetimiPage *>(w.get()));
    }
};

KAV_TEST(BildirimYonetimiTest)
#include "tst_BildirimYonetimiTest.moc"
