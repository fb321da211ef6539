/*
 * Drives the personnel list page and its record editor against a fake service and checks what they
 * show, which requests they send and what they write to the error log. A test first sets the
 * service's answers, then builds the page, which starts reading as soon as it exists, and waits
 * for state, widgets or counted requests to settle. Questions to the user are answered by a
 * scripted helper, by a stub dialog, or by closing the real dialog. The opening of other pages is
 * caught through a replaceable opener, so that its target and arguments can be compared. These
 * hooks are static and outlive a test, so they have to be put back before the next one.
 */
#include "BaseRepository.h"
#include "BllKullanici.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavDiyalog.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KurulumAyarlari.h"
#include "KwBetik.h"
#include "KwInputField.h"
#include "KwNavigator.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "TestYollari.h"
#include "V806Rotalar.h"
#include "personel_yonetimi/PersonelEkleGuncellePage.h"
#include "personel_yonetimi/PersonellerPage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The same constants serve for setting answers and for counting requests, so the two cannot drift
// apart. They live at namespace scope, which lets the fault selectors further down name them
// without capturing anything.
const QString listeYolu = QStringLiteral("/api/Kullanici/PersonelListesi");
const QString kasaYolu = QStringLiteral("/api/Tanimlamalar/Kasalar");
const QString kaydetYolu = QStringLiteral("/api/Kullanici/PersonelEkleGuncelle");
const QString getirYolu = QStringLiteral("/api/Kullanici/PersonelGetirByID");
const QString bulutYolu = QStringLiteral("/api/Kullanici/KullanicilariBulutaGonder");

// Builds a list row whose user name and password follow from the id: id 2 gives "u2" and "p2",
// values the cloud tests compare with later. The entries of ek are laid over the defaults, so a
// test names only what differs.
QVariantMap personel(qint64 id, const QString &ad, const QVariantMap &ek = {})
{
    QVariantMap m { { "ID", id }, { "CLIENT_NAME", ad }, { "SLSMAN_USERNAME", QString("u%1").arg(id) },
        { "SLSMAN_PASSWORD", QString("p%1").arg(id) }, { "AUTH_ID", 3 }, { "TELNUMBER", "5550001122" },
        { "OZELLIK_JSON", "" } };
    // insert replaces an existing key, so ek wins over the defaults. A value of QVariant() leaves
    // the key in the row with a null value; it does not remove it.
    for (auto i = ek.constBegin(); i != ek.constEnd(); ++i)
        m.insert(i.key(), i.value());
    return m;
}

// Joins the texts of the visible snack bar with '|', so title and message are compared in one go,
// as in "Bilgi|İşlem başarılı". With no bar showing the result is empty.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

// Finds the editor among all widgets of the application, because the list page opens it in a modal
// and hands out no pointer. Hidden editors are passed over, so a null result also serves as the
// sign that the editor has closed.
PersonelEkleGuncellePage *acikEditor()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *e = qobject_cast<PersonelEkleGuncellePage *>(w); e && e->isVisible())
            return e;
    return nullptr;
}

// The row's action dialog answering as the user picked.
class SatirDiyalogu : public KavDiyalog
{
public:
    // The answer is fixed when the stub is built and islemSec returns it at once, with no window
    // shown. An empty answer stands for a dialog the user dismissed.
    explicit SatirDiyalogu(QString cevap)
        : m_cevap(std::move(cevap))
    {
    }
    QCoro::Task<QString> islemSec(QString, QString, QString, QString, QVariantList) override { co_return m_cevap; }

private:
    QString m_cevap;
};

} // namespace

// Qt Test runs init() and cleanup() around each test function and, where there is a _data
// function, around each of its rows. Request counts therefore start from nothing in every row, and
// exact numbers such as 1 or 3 can be expected.
class PersonellerTest : public QObject
{
    Q_OBJECT
private:
    // Declared before the service so that it is destroyed after it, the same order cleanup()
    // follows by hand.
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // Sets a successful answer (code 1) for the user list. A later call replaces the rows for the
    // reads that follow, which is how tests make a reload differ from the first load.
    void listeVer(const QVariantList &satirlar) { m_servis->sonucVer(listeYolu, 1, satirlar); }

private Q_SLOTS:
    // The language and the setup file are loaded once for the whole run. The expected texts are
    // Turkish, so a test that switches language has to switch back. If a check fails here, Qt Test
    // runs none of the test functions.
    void initTestCase()
    {
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        QVERIFY(KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json"))));
    }
    // Gives each test a new environment and a new service. The service has to exist before its
    // address can be stored, and both must be in place before a test builds a page.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // The signed-in user has ID 7. silmeSorulur relies on it: deleting row 7 must not send a
        // request.
        KavLocalStorage().storagePersonelEkle({ { "ID", 7 }, { "AUTH_ID", 1 } });
        m_servis->sonucVer("/api/NoAuth/Personeller", 1, QVariantList {});
    }
    // Takes down what a test may have left behind, including one that returned early at a failed
    // check. Bars and dialogs go first, while the service and the environment that their resumed
    // coroutines may use still exist.
    void cleanup()
    {
        // Openers set by tests capture local variables by reference; those are gone once the test
        // function has returned, so the opener must not be called again.
        SayfaKayitlari::acici() = {};
        // The visible bar is asked for again after each close, and the events are processed in
        // between so that the close can take effect. The loop ends when no bar is showing.
        while (KwSnackBar *s = KwSnackBar::gorunen()) {
            s->kapat();
            QCoreApplication::processEvents();
        }
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->reject();
        // Lets the coroutines that waited on the rejected dialogs run to their end before the
        // service is destroyed.
        QCoreApplication::processEvents();
        m_servis.reset();
        m_ortam.reset();
    }

    // Columns: the row's fields, the expected second line, the expected name of the right, and the
    // language. The references resolve against what the test stores: cash desk 4 is "Merkez" and
    // warehouse 0 is "Ana depo", so 0 is a real warehouse here and not a sign for none.
    void satirMetinleri_data()
    {
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("yetki");
        QTest::addColumn<QString>("dil");
        QTest::newRow("all match") << QVariantMap { { "CYPHCODE", "AB" }, { "CS_REF", 4 }, { "WAREHOUSE_REF", 0 },
            { "AUTH_ID", 1 } } << "Y : AB  |  K : Merkez  |  D : Ana depo"
                                   << "Yönetici" << "tr";
        // Only the labels and the name of the right change with the language; the names of the
        // cash desk and the warehouse are data and stay as stored.
        QTest::newRow("in English") << QVariantMap { { "CYPHCODE", "AB" }, { "CS_REF", 4 }, { "WAREHOUSE_REF", 0 },
            { "AUTH_ID", 1 } } << "Auth : AB  |  Cash : Merkez  |  Wh : Ana depo"
                                    << "Administrator" << "en";
        // a part with no value is left out: no bare "D : "
        QTest::newRow("no warehouse") << QVariantMap { { "CYPHCODE", "AB" }, { "CS_REF", 4 }, { "WAREHOUSE_REF", 9 },
            { "AUTH_ID", 3 } } << "Y : AB  |  K : Merkez"
                                      << "Kullanıcı Tanımlı" << "tr";
        // AUTH_ID 2 is shown with the same text as 3. The empty code drops its part together with
        // the separator, so the line begins with the cash desk.
        QTest::newRow("no code in English") << QVariantMap { { "CYPHCODE", "" }, { "CS_REF", 4 },
            { "WAREHOUSE_REF", 0 }, { "AUTH_ID", 2 } } << "Cash : Merkez  |  Wh : Ana depo"
                                                << "User-defined" << "en";
        // nothing to say: no line at all rather than "Auth :  |  Cash :  |"
        QTest::newRow("nothing") << QVariantMap {} << QString() << "Kullanıcı Tanımlı"
                                 << "tr";
        // A code of one blank counts as empty, and cash desk 9 does not exist. WAREHOUSE_REF is
        // absent, which must not be read as 0, or the line would name "Ana depo".
        QTest::newRow("nothing in English") << QVariantMap { { "CYPHCODE", " " }, { "CS_REF", 9 } } << QString()
                                            << "User-defined" << "en";
    }
    // Shows one row and compares its second line and its right. Language, cash desks, warehouse
    // and list are all set before the page is built, because the texts are put together from them
    // while it loads.
    void satirMetinleri()
    {
        QFETCH(QVariantMap, satir);
        QFETCH(QString, alt);
        QFETCH(QString, yetki);
        QFETCH(QString, dil);
        QVERIFY(Static::dilDosyasiYukle(dil));
        // A failed check returns from the function at once; the guard puts Turkish back on that
        // path too, so later tests still find the texts they expect.
        const auto geriAl = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        // Two cash desks are given, one of them with ACTIVE 1. The last check expects one in
        // aktifKasalar(), so the value 1 takes a cash desk out of the list.
        m_servis->sonucVer(kasaYolu, 1,
            QVariantList { QVariantMap { { "LOGICALREF", 4 }, { "NAME", "Merkez" } },
                QVariantMap { { "LOGICALREF", 5 }, { "NAME", "Şube" }, { "ACTIVE", 1 } } });
        BaseRepository("M_WAREHOUSE").insertOrUpdate({ { "NR", 0 }, { "NAME", "Ana depo" } });
        // QFETCH made a copy, so adding the ID does not alter the data table.
        satir.insert("ID", 2);
        listeVer({ satir });
        PersonellerPage sayfa;
        QTRY_COMPARE(sayfa.findChildren<QLabel *>("AUTH_ID").size(), 1);
        // With nothing to say the label must not exist at all; an empty label would still be
        // counted here.
        QCOMPARE(sayfa.findChildren<QLabel *>("altSatir").size(), alt.isEmpty() ? 0 : 1);
        if (!alt.isEmpty())
            QCOMPARE(sayfa.findChild<QLabel *>("altSatir")->text(), alt);
        QCOMPARE(sayfa.findChild<QLabel *>("AUTH_ID")->text(), yetki);
        QCOMPARE(sayfa.durum().aktifKasalar().size(), 1);
    }

    void aramaTurkceKatlanir_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("bulunan");
        QTest::newRow("dotless") << "ışık" << QStringList { "IŞIK Ltd" };
        QTest::newRow("dotted capital") << "inci" << QStringList { "İnci" };
        QTest::newRow("capital typed") << "IŞ" << QStringList { "IŞIK Ltd" };
        // An empty search gives back the whole list in the service's order. The last, empty name
        // belongs to the record that has no CLIENT_NAME.
        QTest::newRow("empty") << "" << QStringList { "IŞIK Ltd", "İnci", "Ilgın", "" };
        QTest::newRow("none") << "zz" << QStringList {};
    }
    // Waits for the four records, types the search and confirms it with Return. The fourth record
    // has no name, so the search must cope with a missing field.
    void aramaTurkceKatlanir()
    {
        QFETCH(QString, aranan);
        QFETCH(QStringList, bulunan);
        listeVer({ personel(1, "IŞIK Ltd"), personel(2, "İnci"), personel(3, "Ilgın"), QVariantMap { { "ID", 4 } } });
        PersonellerPage sayfa;
        QTRY_COMPARE(sayfa.durum().gosterilenler.size(), 4);
        QLineEdit *alan = sayfa.findChild<QLineEdit *>();
        QVERIFY(alan);
        alan->setText(aranan);
        QTest::keyClick(alan, Qt::Key_Return);
        QStringList adlar;
        for (const QVariantMap &p : sayfa.durum().gosterilenler)
            adlar << p.value("CLIENT_NAME").toString();
        QCOMPARE(adlar, bulunan);
        // The state and the widgets are compared separately, since a right list in the state does
        // not prove that the rows on screen were rebuilt.
        QCOMPARE(sayfa.findChildren<QLabel *>("CLIENT_NAME").size(), bulunan.size());
    }

    // silme counts delete requests and yukleme list requests, the first load included. "no"
    // therefore ends at 0 and 1. A confirmed delete ends with 2 list reads even when the service
    // refuses it, and for user 7 the list is read again although no delete was sent.
    void silmeSorulur_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<int>("silme");
        QTest::addColumn<int>("yukleme");
        QTest::addColumn<int>("cevap"); // the delete's answer
        QTest::newRow("yes") << qint64(12) << true << 1 << 2 << 1;
        QTest::newRow("no") << qint64(12) << false << 0 << 1 << 1;
        QTest::newRow("signed-in user") << qint64(7) << true << 0 << 2 << 1;
        QTest::newRow("refused") << qint64(12) << true << 1 << 2 << 0;
    }
    // Presses delete on a row and answers the question from the script. Afterwards it compares the
    // questions asked, the delete requests, the list reads and the warnings raised by
    // BllKullanici.
    void silmeSorulur()
    {
        QFETCH(qint64, id);
        QFETCH(bool, evet);
        QFETCH(int, silme);
        QFETCH(int, yukleme);
        QFETCH(int, cevap);
        QStringList uyarilar;
        BllKullanici::uyari() = [&uyarilar](QString b, QString m) { uyarilar << b + "|" + m; };
        m_servis->sonucVer("/api/Kullanici/PersonelSil", cevap);
        listeVer({ personel(id, "Ali") });
        PersonellerPage sayfa;
        QTRY_COMPARE(m_servis->isteklerYolu(listeYolu).size(), 1);
        KwBetik betik;
        // The first answer is for the question before the delete, the second for the alert that
        // follows a refusal. In the other rows the second answer stays unused.
        betik.onay(evet).onay(true);
        // Runs the event loop until the whole action has ended, the reload included, so the counts
        // below can be compared without waiting.
        QCoro::waitFor(sayfa.personelClick(personel(id, "Ali"), "btnSil"));
        // a refused delete is said, never passed over
        QCOMPARE(betik.sorulanlar.size(), cevap == 1 ? 1 : 2);
        QCOMPARE(betik.sorulanlar.first(), QString("showAlert: Uyarı"));
        QCOMPARE(m_servis->isteklerYolu("/api/Kullanici/PersonelSil").size(), silme);
        if (silme)
            QCOMPARE(
                m_servis->isteklerYolu("/api/Kullanici/PersonelSil").first().form.value("clientID"), QString("12"));
        QCOMPARE(m_servis->isteklerYolu(listeYolu).size(), yukleme);
        QCOMPARE(uyarilar.size(), id == 7 ? 1 : 0);
        // The hook refers to the local uyarilar, so it is swapped for one that does nothing before
        // that list goes away.
        BllKullanici::uyari() = [](QString, QString) {};
    }

    // A read of the users that gives no list keeps the rows shown and says so once, with the
    // service's reason, instead of an empty list; its retry reads again.
    void listeOkunamaz_data()
    {
        // oncedenVar tells whether rows were on screen before the failing read, and kalan is the
        // sentence that follows from it: no records loaded, or the shown ones come from an earlier
        // load.
        QTest::addColumn<bool>("oncedenVar");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("kes");
        QTest::addColumn<QString>("kalan");
        const QString yok = QStringLiteral("Hiçbir kayıt yüklenmedi.");
        const QString eski = QStringLiteral("Gösterilen kayıtlar önceki yüklemeden.");
        // In the two refused rows code 0 makes the read fail. In "reload lost" the connection is
        // cut, so its code 1 plays no part, and the expected reason is empty because no message
        // can arrive.
        QTest::newRow("first read refused with a reason") << false << 0 << "Servis bakımda" << false << yok;
        QTest::newRow("first read refused without one") << false << 0 << "" << false << yok;
        QTest::newRow("reload lost") << true << 1 << "" << true << eski;
    }
    // Makes a read fail with or without rows on screen, then retries it with a good answer.
    // Without oncedenVar the test does not wait for the first load; it replaces the good answer
    // straight after showing the page, and so expects no row.
    void listeOkunamaz()
    {
        QFETCH(bool, oncedenVar);
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        QFETCH(bool, kes);
        QFETCH(QString, kalan);
        listeVer({ personel(1, "Ali") });
        PersonellerPage sayfa;
        sayfa.show();
        if (oncedenVar)
            QTRY_COMPARE(sayfa.findChildren<QWidget *>("personelSatiri").size(), 1);
        // The log files that exist before the failure. yeniHataGunlukleri gets this list so that
        // an older log cannot satisfy the check.
        const QStringList once = QDir(DosyaKonumlari::aktif().hataGunlukleriKlasoru()).entryList(QDir::Files);
        // Only the list path is cut; the other requests of the page are answered as usual, so the
        // bar can come from nothing but the list.
        if (kes)
            m_servis->arizaSecici = [](const FakeService::Istek &i) {
                return i.path == listeYolu ? FakeService::Ariza::BaglantiKes : FakeService::Ariza::Yok;
            };
        else
            m_servis->sonucVer(listeYolu, kod, QVariant(), mesaj);
        QCoro::waitFor(sayfa.yukle());
        QTRY_COMPARE(sayfa.findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        // Gives an empty text when the label is missing, so a failure without a reason passes
        // whether the label is left out or blank.
        const auto metni = [&sayfa](const char *ad) {
            auto *l = sayfa.findChild<QLabel *>(QLatin1String(ad));
            return l ? l->text() : QString();
        };
        QCOMPARE(metni("yuklemeHatasiMetni"), QString("Liste yüklenemedi."));
        QCOMPARE(metni("yuklemeHatasiNedeni"), mesaj);
        QCOMPARE(metni("yuklemeHatasiKalan"), kalan);
        QCOMPARE(sayfa.findChildren<QWidget *>("personelSatiri").size(), oncedenVar ? 1 : 0);
        // one message: no "no records" under the bar
        QVERIFY(!sayfa.findChild<QLabel *>("listeDurumu"));
        QTRY_VERIFY(TestOrtami::yeniHataGunlukleri(once).contains("Liste yüklenemedi."));
        // The fault and the failing answer are both replaced before the button is pressed, because
        // the retry reads at once. Two rows instead of one show that the new answer was used and
        // not the kept rows.
        m_servis->arizaSecici = {};
        listeVer({ personel(1, "Ali"), personel(2, "Veli") });
        sayfa.findChild<QPushButton *>("tekrarDene")->click();
        QTRY_COMPARE(sayfa.findChildren<QWidget *>("personelSatiri").size(), 2);
        QVERIFY(sayfa.findChildren<QWidget *>("yuklemeHatasi").isEmpty());
    }

    // The counterpart of listeOkunamaz: an empty list with code 1 is a good answer. It shows the
    // "no records" label and no error bar, whereas a failed read shows the bar and not the label.
    void bosListeSoylenir()
    {
        listeVer({});
        PersonellerPage sayfa;
        sayfa.show();
        QTRY_VERIFY(sayfa.findChild<QLabel *>("listeDurumu"));
        QCOMPARE(sayfa.findChild<QLabel *>("listeDurumu")->text(), QString("Kayıt bulunamadı"));
        QVERIFY(sayfa.findChildren<QWidget *>("yuklemeHatasi").isEmpty());
    }

    // A refused or lost delete says so once, with the service's reason and whether the user is
    // gone; the same goes into the error log.
    void silmeHatasiNedeniyle_data()
    {
        // The expected text is built of up to three lines: that the action failed, the service's
        // reason if it sent one, and what became of the record. Without a reason its line is left
        // out, not shown blank.
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("kes");
        QTest::addColumn<QString>("gorunen");
        const QString ne = QStringLiteral("İşlem sırasında hata oluştu.\n");
        QTest::newRow("refused with a reason") << 0 << "Kullanıcının belgeleri var" << false
                                               << ne + "Kullanıcının belgeleri var\nHiçbir şey kaydedilmedi.";
        QTest::newRow("refused without a reason") << 0 << "" << false << ne + "Hiçbir şey kaydedilmedi.";
        // The service handles the delete and then cuts the connection, so its code 1 never reaches
        // the page. The page can claim neither success nor failure and has to say that the outcome
        // is unknown.
        QTest::newRow("lost answer") << 1 << "" << true
                                     << ne + "Cevap alınamadı: kaydedilip kaydedilmediği belli değil.";
    }
    // Confirms a delete that fails and reads the real alert on screen, then looks for the same
    // text in the error log.
    void silmeHatasiNedeniyle()
    {
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        QFETCH(bool, kes);
        QFETCH(QString, gorunen);
        m_servis->sonucVer("/api/Kullanici/PersonelSil", kod, QVariant(), mesaj);
        if (kes)
            m_servis->arizaSecici = [](const FakeService::Istek &i) {
                return i.path == QLatin1String("/api/Kullanici/PersonelSil") ? FakeService::Ariza::IsleyipKes
                                                                             : FakeService::Ariza::Yok;
            };
        listeVer({ personel(12, "Ali") });
        PersonellerPage sayfa;
        sayfa.show();
        QTRY_COMPARE(m_servis->isteklerYolu(listeYolu).size(), 1);
        const QStringList once = QDir(DosyaKonumlari::aktif().hataGunlukleriKlasoru()).entryList(QDir::Files);
        KwBetik betik;
        // Only the question before the delete is answered by the script. The failure alert finds
        // no answer there and opens as a real dialog, whose texts can be read.
        betik.onay(true);
        // The task is kept and not waited for, since it stays suspended until the alert is closed.
        // The guard below is declared after the page and the task, so it runs before either is
        // destroyed.
        auto sil = sayfa.personelClick(personel(12, "Ali"), "btnSil");
        // an alert left open would resume its coroutine inside the page's destructor
        const auto diyaloglariKapat = qScopeGuard([] {
            for (QDialog *d : KwTest::acikDiyaloglar())
                d->reject();
            QCoreApplication::processEvents();
        });
        QDialog *d = KwTest::acikDiyalog(5000);
        QVERIFY(d);
        // The texts found are printed when the check fails, which shows at once how the message
        // differs.
        QVERIFY2(KwTest::metinler(d).contains(gorunen), qPrintable(KwTest::metinler(d).join("|")));
        QCOMPARE(KwTest::acikDiyaloglar().size(), 1);
        // Drops the first line and looks for the rest: from "İşlem sırasında hata oluştu.\nHiçbir
        // şey kaydedilmedi." only "Hiçbir şey kaydedilmedi." is searched in the log.
        QTRY_VERIFY(TestOrtami::yeniHataGunlukleri(once).contains(gorunen.section('\n', 1)));
        // Closing the alert lets the suspended task go on, so this has to come before the wait for
        // its end. The task can only be moved, not copied.
        d->accept();
        QCoro::waitFor(std::move(sil));
        m_servis->arizaSecici = {};
    }

    // An empty sinif means that the button opens no page. btnDetay opens none when it comes
    // through personelClick, but the same answer from the row's dialog opens the editor, as
    // satirDiyalogu shows.
    void eylemlerSayfaAcar_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::addColumn<QString>("sinif");
        QTest::newRow("customers") << "btnMusteriler"
                                   << "PersonelCarileriPage";
        QTest::newRow("rights") << "btnYetki"
                                << "PersonelYetkiPage";
        QTest::newRow("salesman") << "btnPlasiyerBazliMusteriler"
                                  << "PlasiyerBazliMusterilerPage";
        QTest::newRow("route") << "btnRota"
                               << "";
        QTest::newRow("header") << "btnDetay"
                                << "";
    }
    // Presses a button of the row and compares the page asked for and its arguments.
    void eylemlerSayfaAcar()
    {
        QFETCH(QString, buton);
        QFETCH(QString, sinif);
        m_servis->sonucVer(kasaYolu, 1,
            QVariantList { QVariantMap { { "LOGICALREF", 4 }, { "NAME", "A" } },
                QVariantMap { { "LOGICALREF", 5 }, { "NAME", "B" }, { "ACTIVE", 1 } },
                QVariantMap { { "LOGICALREF", 6 }, { "NAME", "C" }, { "ACTIVE", 0 } } });
        listeVer({ personel(12, "Ali") });
        QStringList acilan;
        QVariantMap argumanlar;
        // Stands in for the opening of pages: it records the name and the arguments and returns an
        // empty result at once, so no target page is built and the action can run to its end.
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << s;
            argumanlar = a;
            co_return QVariant();
        };
        PersonellerPage sayfa;
        QTRY_COMPARE(sayfa.durum().personeller.size(), 1);
        QCoro::waitFor(sayfa.personelClick(personel(12, "Ali"), buton));
        QCOMPARE(acilan, sinif.isEmpty() ? QStringList {} : QStringList { sinif });
        // The rights page gets the user's ID and the cash desks, the other pages the whole row.
        // "B" has ACTIVE 1 and is left out; "A" without the field and "C" with 0 are passed on.
        if (buton == "btnYetki") {
            QCOMPARE(argumanlar.value("personelID").toLongLong(), 12);
            QStringList adlar;
            for (const QVariant &k : argumanlar.value("kasalar").toList())
                adlar << k.toMap().value("NAME").toString();
            QCOMPARE(adlar, (QStringList { "A", "C" }));
        } else if (!sinif.isEmpty()) {
            QCOMPARE(argumanlar.value("personel").toMap().value("ID").toLongLong(), 12);
        }
        // Pushed pages do not reload the list.
        QCOMPARE(m_servis->isteklerYolu(listeYolu).size(), 1);
    }

    // A tap on a row asks what to do; the header and its "Edit" button edit the row.
    void satirDiyalogu_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<QString>("sinif");
        QTest::newRow("header edit") << "btnDetay"
                                     << "PersonelEkleGuncellePage";
        QTest::newRow("edit entry") << "btnDuzenle"
                                    << "PersonelEkleGuncellePage";
        QTest::newRow("customers") << "btnMusteriler"
                                   << "PersonelCarileriPage";
        // A dismissed dialog gives a null text, which must open nothing.
        QTest::newRow("dismissed") << QString() << QString();
    }
    // Taps a row while the stub dialog gives the answer, then checks which page was asked for and
    // that the tapped record went with it.
    void satirDiyalogu()
    {
        QFETCH(QString, cevap);
        QFETCH(QString, sinif);
        KavDiyalog::ayarla(std::make_unique<SatirDiyalogu>(cevap));
        // Takes the stub out again even when a check fails, so later tests do not get its answer.
        const auto geriAl = qScopeGuard([] { KavDiyalog::ayarla(nullptr); });
        listeVer({ personel(12, "Ali") });
        QStringList acilan;
        QVariantMap argumanlar;
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << s;
            argumanlar = a;
            co_return QVariant();
        };
        PersonellerPage sayfa;
        QTRY_COMPARE(sayfa.durum().personeller.size(), 1);
        QCoro::waitFor(sayfa.satiraDokunuldu(personel(12, "Ali")));
        QCOMPARE(acilan, sinif.isEmpty() ? QStringList {} : QStringList { sinif });
        if (!sinif.isEmpty())
            QCOMPARE(argumanlar.value("personel").toMap().value("ID").toLongLong(), 12);
    }

    // Checks how list rows become the rows for the cloud. User name and password are encrypted,
    // and a telephone in the properties replaces TELNUMBER, so row 1 goes out with 5321112233
    // instead of 5550001122. Row 3 keeps its empty OZELLIK_JSON, which counts as having no
    // properties and is not an error.
    void bulutSatirlari()
    {
        Ortak ortak;
        const QList<QVariantMap> satirlar {
            personel(1, "A", { { "OZELLIK_JSON", R"({"KULLANICI_OZELLIK":{"TELEFON":"5321112233"}})" } }),
            personel(2, "B", { { "OZELLIK_JSON", R"({"KULLANICI_OZELLIK":{"TELEFON":""}})" } }),
            personel(3, "C", { { "SLSMAN_PASSWORD", "" } })
        };
        // The result is either the full list or nothing. The input rows stay as they were, which
        // the last check proves by finding the plain "p1" there.
        const std::optional<QVariantList> giden = PersonellerPageState::bulutSatirlari(satirlar);
        QVERIFY(giden);
        QCOMPARE(giden->size(), 3);
        const QVariantMap a = giden->at(0).toMap(), b = giden->at(1).toMap(), c = giden->at(2).toMap();
        QCOMPARE(a.value("SLSMAN_USERNAME").toString(), ortak.sifrele("u1"));
        QCOMPARE(a.value("SLSMAN_PASSWORD").toString(), ortak.sifrele("p1"));
        QVERIFY(a.value("SLSMAN_PASSWORD").toString() != QString("p1"));
        QCOMPARE(ortak.sifrecoz(a.value("SLSMAN_PASSWORD").toString()), QString("p1"));
        QCOMPARE(a.value("TELNUMBER").toString(), QString("5321112233"));
        // An empty telephone in the properties keeps the record's number.
        QCOMPARE(b.value("TELNUMBER").toString(), QString("5550001122"));
        QCOMPARE(c.value("TELNUMBER").toString(), QString("5550001122"));
        // An empty password is encrypted like any other value and not passed on as an empty text.
        QCOMPARE(c.value("SLSMAN_PASSWORD").toString(), ortak.sifrele(""));
        QCOMPARE(satirlar.first().value("SLSMAN_PASSWORD").toString(), QString("p1"));
    }

    // Each row spoils one field. "[1,2]" is valid JSON but not an object, "{x" is not JSON at all,
    // 1234 is a number where a text is needed, and QVariant() leaves the user name in place with a
    // null value.
    void bulutSatiriYapilamaz_data()
    {
        QTest::addColumn<QVariantMap>("ek");
        QTest::newRow("properties a list") << QVariantMap { { "OZELLIK_JSON", "[1,2]" } };
        QTest::newRow("properties broken") << QVariantMap { { "OZELLIK_JSON", "{x" } };
        QTest::newRow("password a number") << QVariantMap { { "SLSMAN_PASSWORD", 1234 } };
        QTest::newRow("name missing") << QVariantMap { { "SLSMAN_USERNAME", QVariant() } };
    }
    // The first user is fine and the second is not. The whole result must be empty, so that a part
    // of the users is never sent as if it were all of them.
    void bulutSatiriYapilamaz()
    {
        QFETCH(QVariantMap, ek);
        QVERIFY(!PersonellerPageState::bulutSatirlari({ personel(1, "A"), personel(2, "B", ek) }));
    }

    // The order of the rules: a message from the service comes first and is shown as a warning
    // even with code 1, then code 1 alone means success, and anything else is a failure.
    void bulutSonucu_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("gitti");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("metin");
        QTest::newRow("message wins") << 1 << "Kota doldu" << true << "Uyarı"
                                      << "Kota doldu";
        QTest::newRow("done") << 1 << "" << true << "Bilgi"
                              << "İşlem başarıyla gerçekleşti!";
        QTest::newRow("refused") << 5 << "" << true << "Uyarı"
                                 << "İşlem sırasında bir hata oluştu!";
        // gitti false leaves the answer unset, so code 0 is never looked at; a request that was
        // not sent reads the same as a refused one.
        QTest::newRow("not sent") << 0 << "" << false << "Uyarı"
                                  << "İşlem sırasında bir hata oluştu!";
    }
    // bulutSonucu turns the answer into a title and a text without a page or a service, so the
    // rules can be checked on their own.
    void bulutSonucu()
    {
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        QFETCH(bool, gitti);
        QFETCH(QString, baslik);
        QFETCH(QString, metin);
        std::optional<IslemSonucu> cevap;
        if (gitti) {
            cevap = IslemSonucu();
            cevap->Sonuc = kod;
            cevap->SonucMesaji = mesaj;
        }
        const QPair<QString, QString> s = PersonellerPageState::bulutSonucu(cevap);
        QCOMPARE(s.first, baslik);
        QCOMPARE(s.second, metin);
    }

    // Every user goes, not only the shown ones; the page keeps its own values.
    void bulutaGonderilir()
    {
        // This address record has to come back in servisAdresleri at the end of the test.
        BaseRepository("M_SERVICE_INFO").insertOrUpdate({ { "Adres", "http://a" }, { "ServisTanimi", "Merkez" } });
        listeVer({ personel(1, "Ali"), personel(2, "Veli") });
        m_servis->sonucVer(bulutYolu, 1);
        PersonellerPage sayfa;
        QTRY_COMPARE(sayfa.durum().personeller.size(), 2);
        // Narrows the shown list to "Veli" while both users stay loaded. If the page sent the
        // shown rows, one user would arrive instead of two.
        sayfa.findChild<QLineEdit *>()->setText("veli");
        QTest::keyClick(sayfa.findChild<QLineEdit *>(), Qt::Key_Return);
        QCOMPARE(sayfa.durum().gosterilenler.size(), 1);
        KwBetik betik;
        // The first answer confirms the sending, the second closes the message about the result.
        betik.onay(true).onay(true);
        QCoro::waitFor(sayfa.kullanicilariBulutaGonder());
        QCOMPARE(betik.sorulanlar, (QStringList { "showAlert: Bilgi", "showAlert: Bilgi" }));
        const auto istekler = m_servis->isteklerYolu(bulutYolu);
        QCOMPARE(istekler.size(), 1);
        // The users travel as readable JSON with single fields encrypted, so the text is parsed
        // directly. The addresses are encrypted as one text and have to be decrypted before they
        // can be parsed.
        const QVariantList kullanicilar
            = KavJson::parse(istekler.first().form.value("eklenecekKullanicilar").toUtf8()).toList();
        QCOMPARE(kullanicilar.size(), 2);
        QCOMPARE(kullanicilar.at(1).toMap().value("SLSMAN_PASSWORD").toString(), Ortak().sifrele("p2"));
        const QVariantList adresler
            = KavJson::parse(Ortak().sifrecoz(istekler.first().form.value("servisAdresleri")).toUtf8()).toList();
        QCOMPARE(adresler.size(), 1);
        QCOMPARE(adresler.first().toMap().value("Adres").toString(), QString("http://a"));
        // The page's own record must still hold the plain "p2". Encrypting it in place would
        // encrypt it once more at the next sending.
        QCOMPARE(sayfa.durum().personeller.at(1).value("SLSMAN_PASSWORD").toString(), QString("p2"));
    }

    // A list in the properties makes bulutSatirlari give nothing. After the confirmation a warning
    // follows, and no request may leave.
    void bulutHatasiHicbirSeyGondermez()
    {
        listeVer({ personel(1, "Ali", { { "OZELLIK_JSON", "[]" } }) });
        PersonellerPage sayfa;
        QTRY_COMPARE(sayfa.durum().personeller.size(), 1);
        KwBetik betik;
        betik.onay(true).onay(true);
        QCoro::waitFor(sayfa.kullanicilariBulutaGonder());
        QCOMPARE(betik.sorulanlar, (QStringList { "showAlert: Bilgi", "showAlert: Uyarı" }));
        QVERIFY(m_servis->isteklerYolu(bulutYolu).isEmpty());
    }

    // Answering no must send nothing. That alone would also hold if the page had never asked, so
    // the last check makes sure that the scripted answer was used up.
    void bulutSorusuHayir()
    {
        listeVer({ personel(1, "Ali") });
        PersonellerPage sayfa;
        QTRY_COMPARE(sayfa.durum().personeller.size(), 1);
        KwBetik betik;
        betik.onay(false);
        QCoro::waitFor(sayfa.kullanicilariBulutaGonder());
        QVERIFY(m_servis->isteklerYolu(bulutYolu).isEmpty());
        QCOMPARE(betik.bekleyen(), 0);
    }

    // Opened with mod 1 the page serves as a picker: a tap on a row closes it and gives that row
    // back to the caller. The opener is left empty here so that modalAc builds the real page.
    void secimModuSatiriDondurur()
    {
        listeVer({ personel(3, "Ali") });
        SayfaKayitlari::acici() = {};
        QVariant sonuc;
        bool bitti = false;
        // The coroutine reaches sonuc and bitti through the captures of this lambda, which live in
        // the lambda object. It is therefore kept in a variable that outlasts the suspended
        // coroutine; a temporary would be gone after the first suspension.
        auto ac = [&]() -> QCoro::Task<void> {
            const QString ad = QStringLiteral("PersonellerPage");
            const QVariantMap argumanlar { { QStringLiteral("mod"), 1 } };
            sonuc = co_await SayfaKayitlari::modalAc(nullptr, ad, argumanlar);
            bitti = true;
        };
        // Not waited for, since it ends only when the page closes, and the page has to be tapped
        // first. bitti reports the end.
        ac();
        PersonellerPage *sayfa = nullptr;
        // QTRY_VERIFY evaluates its expression again until it is true, so the search repeats until
        // the page is visible and sayfa then holds it.
        QTRY_VERIFY((sayfa = [] {
            for (QWidget *w : QApplication::allWidgets())
                if (auto *p = qobject_cast<PersonellerPage *>(w); p && p->isVisible())
                    return p;
            // The cast gives both returns the same type; a bare nullptr would leave the lambda's
            // return type ambiguous.
            return static_cast<PersonellerPage *>(nullptr);
        }()));
        QTRY_COMPARE(sayfa->durum().personeller.size(), 1);
        QCoro::waitFor(sayfa->satiraDokunuldu(personel(3, "Ali")));
        QTRY_VERIFY(bitti);
        QCOMPARE(sonuc.toMap().value("ID").toLongLong(), 3);
    }

    // Deletes the page after 50 ms while its answers are held for 300 ms, so they arrive when the
    // page is gone. There is nothing to compare after the wait; the test passes when the late
    // answers do no harm.
    void kapatilanSayfaBeklemez()
    {
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaEkle(FakeService::Ariza::Yavas, 3);
        listeVer({ personel(1, "Ali") });
        auto *sayfa = new PersonellerPage;
        QTest::qWait(50);
        delete sayfa;
        QTRY_VERIFY(m_servis->istekler.size() >= 1);
        QTest::qWait(800); // the slow answers reach the freed page
    }

    // The whole road: the list, the editor in its modal, a save, the list read again.
    void duzenleKaydetYeniden()
    {
        // The single record read by the editor uses other keys than the list row, SLS_USER_NAME
        // and SLS_PASSWORD. They are added to the row so that one map can serve as the service's
        // answer.
        QVariantMap kayit = personel(12, "Ali");
        kayit.insert("SLS_USER_NAME", "ali");
        kayit.insert("SLS_PASSWORD", "gizli");
        kayit.insert("CS_REF", 4);
        kayit.insert("DEPARTMENT_ID", 0);
        kayit.insert("WAREHOUSE_REF", 0);
        m_servis->sonucVer(getirYolu, 1, kayit);
        m_servis->sonucVer(kaydetYolu, 1);
        listeVer({ personel(12, "Ali") });
        PersonellerPage sayfa;
        sayfa.show();
        QTRY_COMPARE(sayfa.durum().personeller.size(), 1);
        // The task lasts as long as the editor is open, so it is kept and waited for only after
        // the save has closed it.
        auto duzenle = sayfa.personelClick(personel(12, "Ali"), "btnDuzenle");
        PersonelEkleGuncellePage *editor = nullptr;
        QTRY_VERIFY((editor = acikEditor()));
        // The form may be used only once the record has arrived; typing earlier could be
        // overwritten by it.
        QTRY_COMPARE(editor->durum().kayit.value("SLS_USER_NAME").toString(), QString("ali"));
        QCOMPARE(m_servis->isteklerYolu(getirYolu).first().form.value("kullanici_id"), QString("12"));
        // Changed while the editor is open, so the new name can reach the page only through a
        // reload after the save.
        listeVer({ personel(12, "Ali Can") });
        KwInputField *ad = editor->findChild<KwInputField *>("CLIENT_NAME");
        QVERIFY(ad);
        ad->satir()->selectAll();
        QTest::keyClicks(ad->satir(), "Ali Can");
        // Enter in a field does not save.
        QTest::keyClick(ad->satir(), Qt::Key_Return);
        // Gives a request set off by mistake the time to arrive; without the pause the check would
        // pass too early.
        QTest::qWait(50);
        QVERIFY(m_servis->isteklerYolu(kaydetYolu).isEmpty());
        QTest::mouseClick(editor->findChild<QToolButton *>("kaydetButonu"), Qt::LeftButton);
        QTRY_COMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        const QVariantMap giden
            = KavJson::parse(m_servis->isteklerYolu(kaydetYolu).first().form.value("kullanici").toUtf8()).toMap();
        QCOMPARE(giden.value("CLIENT_NAME").toString(), QString("Ali Can"));
        // The password was not touched in the form and must go back unchanged, which shows that
        // the whole record is sent and not just the edited field.
        QCOMPARE(giden.value("SLS_PASSWORD").toString(), QString("gizli"));
        QTRY_VERIFY(!acikEditor());
        QCoro::waitFor(std::move(duzenle));
        // the first load, the local user table's refresh after the save, the page's reload
        QTRY_COMPARE(m_servis->isteklerYolu(listeYolu).size(), 3);
        QCOMPARE(sayfa.durum().personeller.first().value("CLIENT_NAME").toString(), QString("Ali Can"));
        QCOMPARE(gorunenSnack(), QString("Bilgi|İşlem başarılı"));
    }

    // A refusal shows the service's message, or the failure text when it gave none.
    void reddedilenKayitEditoruAcikTutar_data()
    {
        // gorunen holds the title and the text as gorunenSnack joins them. The failure text comes
        // from the language file, which is already loaded, since data functions run after
        // initTestCase.
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("service's message") << "Kullanıcı adı kullanımda!" << "Uyarı|Kullanıcı adı kullanımda!";
        QTest::newRow("no message") << "" << QString("Uyarı|") + Static::getLangData("islem_hata");
    }
    // Changes a field and saves against a service that answers with code 2. The editor has to stay
    // open with the typed value both in its state and in the field, so the user can correct it and
    // try again.
    void reddedilenKayitEditoruAcikTutar()
    {
        QFETCH(QString, mesaj);
        m_servis->sonucVer(getirYolu, 1,
            QVariantMap { { "ID", 12 }, { "SLS_USER_NAME", "ali" }, { "SLS_PASSWORD", "x" }, { "CS_REF", 4 },
                { "DEPARTMENT_ID", 0 }, { "WAREHOUSE_REF", 0 } });
        m_servis->sonucVer(kaydetYolu, 2, QVariant(), mesaj);
        PersonelEkleGuncellePage editor(QVariantMap { { "ID", 12 } });
        editor.show();
        QTRY_COMPARE(editor.durum().kayit.value("SLS_USER_NAME").toString(), QString("ali"));
        // The state is filled first and the fields are waited for separately, because a record
        // that has been read does not mean that its input exists already.
        QTRY_VERIFY(editor.findChild<KwInputField *>("SLS_USER_NAME"));
        QLineEdit *ad = editor.findChild<KwInputField *>("SLS_USER_NAME")->satir();
        ad->selectAll();
        QTest::keyClicks(ad, "veli");
        QCoro::waitFor(editor.personelEkleGuncelle());
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        // QTEST compares with the data column of that name, so gorunen needs no QFETCH.
        QTEST(gorunenSnack(), "gorunen");
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.durum().kayit.value("SLS_USER_NAME").toString(), QString("veli"));
        QCOMPARE(ad->text(), QString("veli"));
    }

    // Save pressed twice while the first request is held: one record is sent.
    void ikinciBasisTekKayit()
    {
        // The save is refused on purpose: the editor then stays open, and its button can be
        // watched until it is enabled again.
        m_servis->sonucVer(getirYolu, 1,
            QVariantMap { { "ID", 12 }, { "SLS_USER_NAME", "ali" }, { "SLS_PASSWORD", "x" }, { "CS_REF", 4 },
                { "DEPARTMENT_ID", 0 }, { "WAREHOUSE_REF", 0 } });
        m_servis->sonucVer(kaydetYolu, 2, QVariant(), "red");
        PersonelEkleGuncellePage editor(QVariantMap { { "ID", 12 } });
        editor.show();
        QTRY_VERIFY(editor.findChild<KwInputField *>("SLS_USER_NAME"));
        // Only the save is held back for 300 ms, so the second press falls into the time when the
        // first request is still open.
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaSecici = [](const FakeService::Istek &i) {
            return i.path == kaydetYolu ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        auto *buton = editor.findChild<QToolButton *>("kaydetButonu");
        buton->click();
        buton->click();
        // This wait ends with the first request and cannot notice a second one. That is left to
        // the check after the button is enabled again and a further 50 ms have passed.
        QTRY_COMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        QTRY_VERIFY(buton->isEnabled());
        QTest::qWait(50);
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        m_servis->arizaSecici = {};
    }

    // Back from the editor with a changed field asks before the change is lost; unchanged,
    // it leaves at once.
    void kaydedilmemisDegisiklikSorulur()
    {
        // Works with a real navigator, since the question is asked on the way back. Depth 2 means
        // that the editor lies on top of the root page, and depth 1 that it has gone.
        m_servis->sonucVer(getirYolu, 1,
            QVariantMap { { "ID", 12 }, { "SLS_USER_NAME", "ali" }, { "SLS_PASSWORD", "x" }, { "CS_REF", 4 },
                { "DEPARTMENT_ID", 0 }, { "WAREHOUSE_REF", 0 } });
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto ana = nav.push(new QWidget, "/");
        auto *editor = new PersonelEkleGuncellePage(QVariantMap { { "ID", 12 } });
        auto gorev = nav.push(editor, "/PersonelEkleGuncellePage");
        yigin.show();
        QTRY_VERIFY(editor->findChild<KwInputField *>("SLS_USER_NAME"));
        QTest::qWait(20);
        {
            KwBetik betik;
            QLineEdit *ad = editor->findChild<KwInputField *>("SLS_USER_NAME")->satir();
            ad->selectAll();
            QTest::keyClicks(ad, "veli");
            // One "no" is scripted: the first attempt to go back must ask, stay on the editor and
            // keep the typed text.
            betik.onay(false);
            bekle(nav.geri());
            QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
            QCOMPARE(nav.derinlik(), 2);
            QCOMPARE(ad->text(), QString("veli"));
            // Typing the loaded value again makes the record equal to what was read. Going back
            // must then ask nothing, so the comparison is by value and not by whether a field was
            // ever touched.
            ad->selectAll();
            QTest::keyClicks(ad, "ali");
            bekle(nav.geri());
            QCOMPARE(betik.sorulanlar.size(), 1);
            QCOMPARE(nav.derinlik(), 1);
        }
    }

    // The input holds 15 digits among a letter, a dash and a blank. The others are dropped and the
    // first ten digits kept: 05321 from the first part and 11223 from the second give 0532111223.
    void telefonYalnizRakam()
    {
        PersonelEkleGuncellePage editor(std::nullopt);
        editor.show();
        QTRY_VERIFY(editor.findChild<KwInputField *>("TELNUMBER"));
        QLineEdit *tel = editor.findChild<KwInputField *>("TELNUMBER")->satir();
        QTest::keyClicks(tel, "05a32-1 1122334455");
        QCOMPARE(tel->text(), QString("0532111223"));
        QCOMPARE(editor.durum().kayit.value("TELNUMBER").toString(), QString("0532111223"));
    }

    // tam is a record that passes; each row spoils a copy of it. Department 0 and warehouse 0 are
    // valid choices and only -1 means not chosen, whereas cash desk 0 counts as not chosen.
    void dogrulama_data()
    {
        QTest::addColumn<QVariantMap>("ek");
        QTest::addColumn<QString>("satirlar");
        const QVariantMap tam { { "SLS_USER_NAME", "a" }, { "SLS_PASSWORD", "b" }, { "CS_REF", 4 },
            { "DEPARTMENT_ID", 0 }, { "WAREHOUSE_REF", 0 } };
        QTest::newRow("complete") << tam << "";
        QVariantMap bos = tam;
        bos.insert("SLS_USER_NAME", "");
        bos.insert("SLS_PASSWORD", "");
        QTest::newRow("name and password") << bos << "- Lütfen kullanıcı adı giriniz \n\r- Lütfen şifre giriniz \n\r";
        QVariantMap kasa = tam;
        kasa.insert("CS_REF", 0);
        QTest::newRow("cash desk 0") << kasa << "- Lütfen kasa seçiniz \n\r";
        QVariantMap eksi = tam;
        eksi.insert("DEPARTMENT_ID", -1);
        eksi.insert("WAREHOUSE_REF", -1);
        QTest::newRow("department and warehouse -1") << eksi << "- Lütfen bölüm seçiniz \n\r- Lütfen depo seçiniz \n\r";
        // Nothing is laid over the new record here, so all five lines appear, in a fixed order and
        // each with its own line end.
        QTest::newRow("new record")
            << QVariantMap {}
            << "- Lütfen kullanıcı adı giriniz \n\r- Lütfen şifre giriniz \n\r"
               "- Lütfen kasa seçiniz \n\r- Lütfen bölüm seçiniz \n\r- Lütfen depo seçiniz \n\r";
    }
    // Starts from an empty new record and lays the row's fields over it, so the defaults of
    // yeniKayit are tested along with the rules.
    void dogrulama()
    {
        QFETCH(QVariantMap, ek);
        QFETCH(QString, satirlar);
        QVariantMap kayit = PersonelEkleGuncellePageState::yeniKayit();
        for (auto i = ek.constBegin(); i != ek.constEnd(); ++i)
            kayit.insert(i.key(), i.value());
        QCOMPARE(PersonelEkleGuncellePageState::boslukKontrol(kayit), satirlar);
    }

    // Saving an untouched new record must raise the warning, send nothing and leave the editor
    // open. The single scripted answer closes that warning.
    void eksikKayitGonderilmez()
    {
        PersonelEkleGuncellePage editor(std::nullopt);
        editor.show();
        QTRY_VERIFY(editor.findChild<KwInputField *>("SLS_USER_NAME"));
        // A new user is not an administrator unless chosen so.
        QCOMPARE(editor.durum().kayit.value("AUTH_ID").toInt(), 3);
        KwBetik betik;
        betik.onay(true);
        QCoro::waitFor(editor.personelEkleGuncelle());
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QVERIFY(m_servis->isteklerYolu(kaydetYolu).isEmpty());
        QVERIFY(editor.isVisible());
    }

    // The choices begin with -1, the "Seçiniz" entry. A saved record is left out of its own
    // choices: user 5 gets -1 and 9, so nobody can be set as their own parent.
    void bagliPersonel_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QList<qint64>>("secenekler");
        QTest::newRow("new record") << qint64(-1) << QList<qint64> { -1, 5, 9 };
        QTest::newRow("saved record") << qint64(5) << QList<qint64> { -1, 9 };
    }
    // Uses the editor's state without its window: it loads the record, compares the choices and
    // then sets and clears the parent.
    void bagliPersonel()
    {
        QFETCH(qint64, id);
        QFETCH(QList<qint64>, secenekler);
        listeVer({ personel(5, "Ali"), personel(9, "Veli") });
        m_servis->sonucVer(getirYolu, 1, QVariantMap { { "ID", 5 }, { "PARENT_ID", 9 } });
        PersonelEkleGuncellePageState durum;
        // An id of -1 marks the new record and is turned into an empty optional, the same way the
        // page is told to start a new one.
        const bool okundu = QCoro::waitFor(
            durum.init(id == -1 ? std::nullopt : std::optional<QVariantMap>(QVariantMap { { "ID", id } })));
        QVERIFY(okundu);
        QList<qint64> ids;
        for (const QVariant &p : durum.bagliPersonelSecenekleri())
            ids << p.toMap().value("ID").toLongLong();
        QCOMPARE(ids, secenekler);
        QCOMPARE(durum.bagliPersonelSecenekleri().first().toMap().value("CLIENT_NAME").toString(), QString("Seçiniz"));
        durum.parentAta(9);
        QCOMPARE(durum.kayit.value("PARENT_ID").toLongLong(), 9);
        durum.parentAta(-1);
        // Written out and parsed again to see what would be sent. Clearing the parent must leave
        // the key in the JSON with a null value and not drop it.
        const QVariantMap json = KavJson::parse(KavJson::yaz(durum.kayit)).toMap();
        QVERIFY(json.contains("PARENT_ID"));
        QVERIFY(json.value("PARENT_ID").isNull());
    }

    // Deletes the editor as soon as a first request has arrived, while the answers are held for
    // 200 ms. The record must have been asked for exactly once, and the last wait outlasts the
    // delay so that late answers meet the deleted editor.
    void editorKapatilincaBeklemez()
    {
        m_servis->sonucVer(getirYolu, 1, QVariantMap { { "ID", 5 } });
        m_servis->yavasGecikmeMs = 200;
        m_servis->arizaEkle(FakeService::Ariza::Yavas, 6);
        auto *editor = new PersonelEkleGuncellePage(QVariantMap { { "ID", 5 } });
        QTRY_VERIFY(!m_servis->istekler.isEmpty());
        delete editor;
        QTRY_COMPARE_WITH_TIMEOUT(m_servis->isteklerYolu(getirYolu).size(), 1, 5000);
        QTest::qWait(300);
    }

    // A record the service did not give: one message, what failed and the service's reason
    // when it sent one, the same in the error log; the editor closes with nothing sent.
    void okunamayanKayitNedeniyle_data()
    {
        // sonucJson is the record in the answer. The expected text has a second line only when the
        // service gave a reason.
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("sonucJson");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("kes");
        QTest::addColumn<QString>("gorunen");
        const QString ne = QStringLiteral("Personelin kaydı okunamadı; hiçbir şey değiştirilmedi.");
        QTest::newRow("refused with a reason")
            << 0 << QVariant() << "Kullanıcı bulunamadı" << false << ne + "\nKullanıcı bulunamadı";
        QTest::newRow("refused without a reason") << 0 << QVariant() << "" << false << ne;
        // Code 1 without a record counts as a failed read, since an editor opened on it would show
        // an empty form for an existing user.
        QTest::newRow("yes without a record") << 1 << QVariant() << "" << false << ne;
        // The record is in the prepared answer, but the connection is cut before it arrives, so it
        // must not show up in the form.
        QTest::newRow("lost answer") << 1 << QVariant(QVariantMap { { "ID", 12 } }) << "" << true << ne;
    }
    // Opens the editor on a record that cannot be read, finds the single alert and its log entry,
    // and checks that closing the alert takes the editor off the stack without a save.
    void okunamayanKayitNedeniyle()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, sonucJson);
        QFETCH(QString, mesaj);
        QFETCH(bool, kes);
        QFETCH(QString, gorunen);
        m_servis->sonucVer(getirYolu, kod, sonucJson, mesaj);
        if (kes)
            m_servis->arizaSecici = [](const FakeService::Istek &i) {
                return i.path == getirYolu ? FakeService::Ariza::BaglantiKes : FakeService::Ariza::Yok;
            };
        const QStringList once = QDir(DosyaKonumlari::aktif().hataGunlukleriKlasoru()).entryList(QDir::Files);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto ana = nav.push(new QWidget, "/");
        // The editor closes during the test, and a QPointer turns null when its object is deleted,
        // where a plain pointer would dangle.
        QPointer<PersonelEkleGuncellePage> editor = new PersonelEkleGuncellePage(QVariantMap { { "ID", 12 } });
        auto gorev = nav.push(editor, "/PersonelEkleGuncellePage");
        yigin.show();
        // an alert left open would resume its coroutine inside the page's destructor
        const auto diyaloglariKapat = qScopeGuard([] {
            for (QDialog *d : KwTest::acikDiyaloglar())
                d->reject();
            QCoreApplication::processEvents();
        });
        QDialog *d = KwTest::acikDiyalog(5000);
        QVERIFY(d);
        QVERIFY2(KwTest::metinler(d).contains(gorunen), qPrintable(KwTest::metinler(d).join("|")));
        QCOMPARE(KwTest::acikDiyaloglar().size(), 1);
        // The failure is told once, in the alert; a snack bar beside it would repeat it.
        QVERIFY(!KwSnackBar::gorunen());
        QTRY_VERIFY(TestOrtami::yeniHataGunlukleri(once).contains(gorunen));
        d->accept();
        // Depth 1 is reached without any step back by the test, so the editor leaves by itself
        // once the alert is closed.
        QTRY_COMPARE(nav.derinlik(), 1);
        QVERIFY(KwTest::diyalogKalmadi(200));
        QVERIFY(m_servis->isteklerYolu(kaydetYolu).isEmpty());
        m_servis->arizaSecici = {};
    }

    // Checks the same rule in the state alone: with code 99 init() gives false, the sign on which
    // a caller must not go on to edit.
    void okunamayanKayitDuzenlenmez()
    {
        m_servis->sonucVer(getirYolu, 99, QVariant(), "yok");
        PersonelEkleGuncellePageState durum;
        QVERIFY(!QCoro::waitFor(durum.init(QVariantMap { { "ID", 5 } })));
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the moc output has to be included after its
// definition, as the last line does.
KAV_TEST(PersonellerTest)
#include "tst_PersonellerTest.moc"
