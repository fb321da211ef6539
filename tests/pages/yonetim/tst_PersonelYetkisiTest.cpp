/*
 * Checks who may view, add, change and delete personnel, from the bare permission answers up to
 * the pages and their state objects. A test signs a user in by writing an AUTH_ID to local storage
 * and a list of page records to Yetki::sayfalar(), then drives a page or state and looks at two
 * traces: the questions a KwBetik script recorded and the requests that reached the FakeService. A
 * refusal therefore has to show as a warning and as no write request. Storage, page records and
 * the page opener are shared process-wide, so init() sets the scene before each run and cleanup()
 * undoes it before the next.
 */
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwSelectBox.h"
#include "KwSlidableListView.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "Yetki.h"
#include "personel_yetki/PersonelYetkiPage.h"
#include "personel_yonetimi/PersonelEkleGuncellePage.h"
#include "personel_yonetimi/PersonelYetkisi.h"
#include "personel_yonetimi/PersonellerPage.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The first two paths only read; the five after them change data and are the ones
// degistirenIstekler() counts.
const QString listeYolu = QStringLiteral("/api/Kullanici/PersonelListesi");
const QString getirYolu = QStringLiteral("/api/Kullanici/PersonelGetirByID");
const QString kaydetYolu = QStringLiteral("/api/Kullanici/PersonelEkleGuncelle");
const QString silYolu = QStringLiteral("/api/Kullanici/PersonelSil");
const QString bulutYolu = QStringLiteral("/api/Kullanici/KullanicilariBulutaGonder");
const QString sayfaKaydetYolu = QStringLiteral("/api/Kullanici/SayfaYetkiKaydet");
const QString kopyalaYolu = QStringLiteral("/api/Kullanici/YetkiKopyala");

// The personnel list's page record of the signed-in user.
QVariantMap kayit(bool erisim, bool ekle = false, bool guncelle = false, bool sil = false)
{
    // The flags default to false, so kayit(true) is a view-only user, and kayit(false, true, true,
    // true) holds rights without access to the page.
    return { { "PAGE_ID", 30 }, { "PAGE_COMPONENT", "PersonellerPage" }, { "CULTURE", "tr-TR" },
        { "C_ACCESS", erisim }, { "C_ADD", ekle }, { "C_UPDATE", guncelle }, { "C_DELETE", sil } };
}

// AUTH_ID 1 makes the record an administrator, 3 an ordinary user. The other fields are filled so
// that a save is not refused for an incomplete record.
QVariantMap personel(qint64 id, int auth)
{
    return { { "ID", id }, { "CLIENT_NAME", QString("P%1").arg(id) }, { "AUTH_ID", auth },
        { "SLS_USER_NAME", QString("u%1").arg(id) }, { "SLS_PASSWORD", "x" }, { "SLSMAN_USERNAME", "u" },
        { "SLSMAN_PASSWORD", "p" }, { "CS_REF", 4 }, { "DEPARTMENT_ID", 0 }, { "WAREHOUSE_REF", 0 },
        { "OZELLIK_JSON", "" } };
}

// Gathers the action buttons of all rows into one list, so a name appears once per row that has
// it: two rows offering just btnRota give { btnRota, btnRota }. It tells which buttons exist, not
// whether they are visible.
QStringList eylemAdlari(PersonellerPage &sayfa)
{
    QStringList l;
    for (KwSlidableListView *s : sayfa.findChildren<KwSlidableListView *>("personelSatiri"))
        for (QToolButton *b : s->findChildren<QToolButton *>())
            if (b->objectName().startsWith("btn"))
                l << b->objectName();
    return l;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so no row sees
// the requests or rights of the one before.
class PersonelYetkisiTest : public QObject
{
    Q_OBJECT
private:
    // Declared before the service so that the environment outlives it, also when the members are
    // destroyed without cleanup().
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // The signed-in user has ID 21, different from the listed records 12 and 13, so no test acts
    // on the user's own record.
    void girisYapan(int auth, const QVariantList &kayitlar)
    {
        KavLocalStorage().storagePersonelEkle({ { "ID", 21 }, { "AUTH_ID", auth } });
        Yetki::sayfalar() = kayitlar;
    }
    // Requests that change a user or his rights.
    int degistirenIstekler() const
    {
        // Loading the list or a single record is left out of the sum, so a page may fetch its data
        // and the expected count is still 0.
        int n = 0;
        for (const QString &y : { kaydetYolu, silYolu, bulutYolu, sayfaKaydetYolu, kopyalaYolu })
            n += int(m_servis->isteklerYolu(y).size());
        return n;
    }

private Q_SLOTS:
    // Loaded once for the run, as later tests compare screen texts with Static::getLangData().
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // The address comes from the running service, so the service has to be created first.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        m_servis->sonucVer(listeYolu, 1, QVariantList { personel(12, 3), personel(13, 1) });
        // The write paths get an answer as well, so that an action which slips past the permission
        // check completes and is counted instead of failing for another reason.
        for (const QString &y : { kaydetYolu, silYolu, bulutYolu, sayfaKaydetYolu, kopyalaYolu })
            m_servis->sonucVer(y, 1);
        m_servis->sonucVer("/api/NoAuth/Personeller", 1, QVariantList {});
    }
    void cleanup()
    {
        Yetki::sayfalar().clear();
        // yalnizBakan() installs an opener that refers to its local list; left in place, it would
        // write to a dead variable in a later test.
        SayfaKayitlari::acici() = {};
        // A failed check returns from the test at once and can leave a dialog open, which would
        // then be found by the next test.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->reject();
        // Closing one bar may bring up another, so the loop goes on until none is visible,
        // handling events between rounds.
        while (KwSnackBar *s = KwSnackBar::gorunen()) {
            s->kapat();
            QCoreApplication::processEvents();
        }
        // Events left over from closing run while the service and the environment still exist.
        QCoreApplication::processEvents();
        m_servis.reset();
        m_ortam.reset();
    }

    // What each kind of user may do, as PersonelYetkisi answers it.
    void haklar_data()
    {
        QTest::addColumn<int>("auth");
        QTest::addColumn<QVariantList>("kayitlar");
        QTest::addColumn<QList<bool>>("beklenen"); // access, add, update, delete
        QTest::newRow("administrator, no record") << 1 << QVariantList {} << QList<bool> { true, true, true, true };
        QTest::newRow("salesman, no record") << 3 << QVariantList {} << QList<bool> { false, false, false, false };
        // Access comes first: without C_ACCESS the other three flags count for nothing.
        QTest::newRow("salesman, no access") << 3 << QVariantList { kayit(false, true, true, true) }
                                             << QList<bool> { false, false, false, false };
        QTest::newRow("salesman, view only") << 3 << QVariantList { kayit(true) }
                                             << QList<bool> { true, false, false, false };
        QTest::newRow("salesman, update") << 3 << QVariantList { kayit(true, false, true) }
                                          << QList<bool> { true, false, true, false };
        QTest::newRow("salesman, all") << 3 << QVariantList { kayit(true, true, true, true) }
                                       << QList<bool> { true, true, true, true };
    }
    void haklar()
    {
        QFETCH(int, auth);
        QFETCH(QVariantList, kayitlar);
        QFETCH(QList<bool>, beklenen);
        girisYapan(auth, kayitlar);
        using I = PersonelYetkisi::Islem;
        // The extra parentheses keep the preprocessor from splitting the braced list at its
        // commas.
        QCOMPARE((QList<bool> { PersonelYetkisi::var(I::Erisim), PersonelYetkisi::var(I::Ekle),
                     PersonelYetkisi::var(I::Guncelle), PersonelYetkisi::var(I::Sil) }),
            beklenen);
        // Only an administrator makes or changes an administrator.
        QCOMPARE(PersonelYetkisi::kayitDegistirilebilir(personel(13, 1)), auth == 1);
        QVERIFY(PersonelYetkisi::kayitDegistirilebilir(personel(12, 3)));
        // For AUTH_ID 3 the entry with ID 1 is dropped and one remains; an administrator keeps
        // both. The last entry is ID 3 either way, so the filter must also keep the order.
        const QVariantList turler = PersonelYetkisi::yetkiTurleri(
            { QVariantMap { { "ID", 1 }, { "NAME", "Yönetici" } }, QVariantMap { { "ID", 3 }, { "NAME", "K" } } });
        QCOMPARE(turler.size(), auth == 1 ? 2 : 1);
        QCOMPARE(turler.last().toMap().value("ID").toInt(), 3);
    }

    // Without the right each personnel screen says so, closes and sends nothing at all.
    void ekranlarAcilmaz_data()
    {
        QTest::addColumn<QString>("ekran");
        QTest::addColumn<QVariantList>("kayitlar");
        QTest::newRow("list, no record") << "liste" << QVariantList {};
        QTest::newRow("list, no access") << "liste" << QVariantList { kayit(false) };
        // Each editor row lacks exactly the right it needs: a new record is opened without C_ADD,
        // and the next row has C_ADD but not C_UPDATE for an existing one.
        QTest::newRow("editor, new") << "yeni" << QVariantList { kayit(true) };
        QTest::newRow("editor, existing") << "duzenle" << QVariantList { kayit(true, true) };
        QTest::newRow("rights, no record") << "yetki" << QVariantList {};
    }
    void ekranlarAcilmaz()
    {
        QFETCH(QString, ekran);
        QFETCH(QVariantList, kayitlar);
        girisYapan(3, kayitlar);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        // A page underneath gives the refused screen something to return to; the depth of 1
        // checked later means that only the refused screen was removed.
        nav.push(new QWidget, "/anasayfa");
        QWidget *sayfa = nullptr;
        if (ekran == "liste")
            sayfa = new PersonellerPage(0);
        else if (ekran == "yeni")
            sayfa = new PersonelEkleGuncellePage(std::nullopt);
        else if (ekran == "duzenle")
            sayfa = new PersonelEkleGuncellePage(personel(12, 3));
        else
            sayfa = new PersonelYetkiPage(12, {});
        // Turns null when the page is destroyed, which is how the test sees that the screen closed
        // itself.
        QPointer<QWidget> izle(sayfa);
        // The script must exist before the push, because the warning comes up as the page opens.
        KwBetik betik;
        betik.onay(true);
        nav.push(sayfa, "PersonelEkranı");
        QTRY_VERIFY(!izle);
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QCOMPARE(nav.derinlik(), 1);
        // A request sent late would be missed by an immediate check, so the event loop runs a
        // little longer. The check then covers reads too, not just writes.
        QTest::qWait(50);
        QVERIFY(m_servis->istekler.isEmpty());
    }

    // A user who may only look sees no add, cloud or row action, and the actions asked
    // for anyway are refused before any request.
    void yalnizBakan()
    {
        girisYapan(3, { kayit(true) });
        PersonellerPage sayfa(0);
        // The list arrives asynchronously, and the row buttons can be examined only once both
        // records are there.
        QTRY_COMPARE(sayfa.durum().personeller.size(), 2);
        // The page is never shown, so isVisible() would be false for every button; isVisibleTo()
        // tells whether the button would appear along with the page.
        QVERIFY(!sayfa.findChild<QToolButton *>("yeniPersonel")->isVisibleTo(&sayfa));
        QVERIFY(!sayfa.findChild<QToolButton *>("bulutaGonder")->isVisibleTo(&sayfa));
        QCOMPARE(eylemAdlari(sayfa), (QStringList { "btnRota", "btnRota" }));
        QStringList acilan;
        // Replaces the page opener with one that notes the requested page name, so the test can
        // prove that no other page was opened.
        SayfaKayitlari::acici() = [&acilan](const QString &s, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilan << s;
            co_return QVariant();
        };
        for (const char *buton : { "btnSil", "btnDuzenle", "btnYetki", "btnMusteriler" }) {
            // A new script per button keeps the recorded questions apart. The second approval is a
            // spare: a confirmation asked after the warning would be granted and the action would
            // show up in the counts below.
            KwBetik betik;
            betik.onay(true).onay(true);
            QCoro::waitFor(sayfa.personelClick(personel(12, 3), QString::fromLatin1(buton)));
            QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        }
        {
            KwBetik betik;
            betik.onay(true).onay(true);
            // Both calls share one script, so one question from each makes two.
            QCoro::waitFor(sayfa.personelClick(QVariantMap(), "btnDuzenle"));
            QCoro::waitFor(sayfa.kullanicilariBulutaGonder());
            QCOMPARE(betik.sorulanlar.size(), 2);
        }
        QCOMPARE(acilan, QStringList {});
        QCOMPARE(degistirenIstekler(), 0);
        // the state refuses on its own too
        PersonellerPageState durum;
        durum.personeller = { personel(12, 3) };
        QVERIFY(!QCoro::waitFor(durum.personelSil(personel(12, 3)))->basarili());
        QVERIFY(!QCoro::waitFor(durum.kullanicilariBulutaGonder()));
        QCOMPARE(degistirenIstekler(), 0);
    }

    // Full rights on the personnel page still never reach an administrator's record.
    void yoneticiKaydinaDokunulmaz()
    {
        girisYapan(3, { kayit(true, true, true, true) });
        PersonellerPage sayfa(0);
        QTRY_COMPARE(sayfa.durum().personeller.size(), 2);
        QVERIFY(sayfa.findChild<QToolButton *>("yeniPersonel")->isVisibleTo(&sayfa));
        QVERIFY(eylemAdlari(sayfa).contains("btnSil"));
        KwBetik betik;
        betik.onay(true).onay(true);
        QCoro::waitFor(sayfa.personelClick(personel(13, 1), "btnSil"));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QCOMPARE(m_servis->isteklerYolu(silYolu).size(), 0);
        // The same user may delete record 12, which shows that the refusal above came from the
        // record's AUTH_ID and not from a missing right or a broken setup.
        QCoro::waitFor(sayfa.personelClick(personel(12, 3), "btnSil"));
        QCOMPARE(m_servis->isteklerYolu(silYolu).size(), 1);

        // the editor opened on an administrator's record closes without a save
        m_servis->sonucVer(getirYolu, 1, personel(13, 1));
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        nav.push(new QWidget, "/PersonellerPage");
        // Here the record is refused although the user holds the update right; the pointer turns
        // null once the editor has closed.
        QPointer<PersonelEkleGuncellePage> editor = new PersonelEkleGuncellePage(personel(13, 1));
        KwBetik ikinci;
        ikinci.onay(true);
        nav.push(editor, "PersonelEkleGuncellePage");
        QTRY_VERIFY(!editor);
        QCOMPARE(ikinci.sorulanlar, QStringList { "showAlert: Uyarı" });

        // "Yönetici" is not offered, and a record made administrator anyway is not sent
        PersonelEkleGuncellePageState durum;
        QVERIFY(QCoro::waitFor(durum.init(std::nullopt)));
        QCOMPARE(durum.kayit.value("AUTH_ID").toInt(), 3);
        // This record can be saved as it stands, so changing AUTH_ID from 3 to 1 is the one
        // difference that makes kaydedilebilir() false.
        durum.kayit = personel(-1, 3);
        QVERIFY(durum.kaydedilebilir());
        durum.kayit.insert("AUTH_ID", 1);
        QVERIFY(!durum.kaydedilebilir());
        // The save is called in spite of the failed check, to show that it refuses by itself; the
        // count after it covers the editor above as well.
        QVERIFY(!QCoro::waitFor(durum.personelEkleGuncelle()).basarili());
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 0);
    }

    // Opens the editor for a new record as a user with the add right and reads the choices from
    // the selection dialog itself, not from the list behind it.
    void editorYoneticiSunmaz()
    {
        girisYapan(3, { kayit(true, true) });
        PersonelEkleGuncellePage editor(std::nullopt);
        editor.show();
        KwSelectBox *yetki = nullptr;
        // The box is looked up again on each try until the editor has built it. The inner
        // parentheses hold an assignment, not a comparison.
        QTRY_VERIFY((yetki = editor.findChild<KwSelectBox *>("AUTH_ID")));
        // a new record is user-defined; administrator is not among the choices
        QCOMPARE(yetki->altBaslikEtiketi()->text(), Static::getLangData("kullanici_tanimli"));
        KwBetik betik;
        // The task ends only when the dialog closes, so it is started without waiting; waiting
        // here would block before the choices could be read.
        auto secim = yetki->showSelectBoxWindows();
        QDialog *d = nullptr;
        // value(0) gives null while no dialog is open, so the check simply tries again.
        QTRY_VERIFY((d = KwTest::acikDiyaloglar().value(0)));
        const QStringList metinler = KwTest::metinler(d);
        QVERIFY(metinler.contains(Static::getLangData("kullanici_tanimli")));
        QVERIFY(!metinler.contains(Static::getLangData("yonetici")));
        d->reject();
        // The rejected dialog lets the task finish, and waiting for it here ends it while the
        // editor still exists.
        QCoro::waitFor(std::move(secim));
    }

    // The rights editor: a user without the update right, or on an administrator, sends
    // neither the page rights nor the properties, nor a copy.
    void yetkiKaydiReddedilir_data()
    {
        QTest::addColumn<QVariantList>("kayitlar");
        QTest::addColumn<int>("hedefAuth");
        QTest::addColumn<bool>("gider");
        QTest::newRow("view only") << QVariantList { kayit(true) } << 3 << false;
        QTest::newRow("update, administrator's rights") << QVariantList { kayit(true, false, true) } << 1 << false;
        // The one row that must send: the first row differs from it in the update right, the
        // second in the target's AUTH_ID, so each refusal has a single cause.
        QTest::newRow("update") << QVariantList { kayit(true, false, true) } << 3 << true;
    }
    void yetkiKaydiReddedilir()
    {
        QFETCH(QVariantList, kayitlar);
        QFETCH(int, hedefAuth);
        QFETCH(bool, gider);
        girisYapan(3, kayitlar);
        PersonelYetkiPageState d(12, {});
        QStringList uyarilar;
        // Collects warnings as "title|message" instead of showing them, since the state runs
        // without a page.
        d.uyari = [&uyarilar](QString baslik, QString mesaj) -> QCoro::Task<void> {
            uyarilar << baslik + "|" + mesaj;
            co_return;
        };
        // The target and its properties are set by hand, so the outcome depends on the row's
        // values and not on a load from the service.
        d.personel = personel(12, hedefAuth);
        d.belge = Yetki::varsayilanOzellikler();
        QCOMPARE(d.degistirebilir(), gider);
        QCoro::waitFor(d.personelYetkiGuncelle());
        QCOMPARE(m_servis->isteklerYolu(sayfaKaydetYolu).size(), gider ? 1 : 0);
        if (!gider) {
            // Compared before the copy is tried, so the list holds just the warning from the save.
            QCOMPARE(uyarilar,
                QStringList { "Uyarı|" + Static::getLangData("Yetkiniz Bulunmamaktadır. Yöneticiniz ile iletişime geçiniz.") });
            QCoro::waitFor(d.yetkiKopyala());
            QCOMPARE(degistirenIstekler(), 0);
        }
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the moc output has to be included at the end,
// after the class is defined.
KAV_TEST(PersonelYetkisiTest)
#include "tst_PersonelYetkisiTest.moc"
