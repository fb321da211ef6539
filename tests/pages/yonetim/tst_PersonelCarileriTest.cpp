/*
 * Drives the two screens that tie customers to a user: PersonelCarileriPage with its assigned and
 * not-assigned lists, and PlasiyerBazliMusterilerPage with the links of one salesman. The pages
 * start loading when constructed, so a test stages the answers first, builds the page and polls
 * until the first load is in. Many tests then call temizle() to drop the recorded requests, so
 * that later counts cover only the action under test. Questions and alerts are answered through
 * KwBetik or by finding the open dialog, and SayfaKayitlari::acici() stands in for opening the
 * customer picker.
 */
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "V806Rotalar.h"
#include "personel_yonetimi/PersonelCarileriPage.h"
#include "personel_yonetimi/PersonellerPage.h"
#include "personel_yonetimi/PlasiyerBazliMusterilerPage.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

namespace {

// The same constant is used to stage an answer and to look up its requests, so the two cannot
// drift apart.
const QString carilerYolu = QStringLiteral("/api/Kullanici/PersonelCarileri");
const QString ataYolu = QStringLiteral("/api/Kullanici/PersonelCariAta");
const QString silYolu = QStringLiteral("/api/Kullanici/CariAtamaSil");
const QString baglantiYolu = QStringLiteral("/api/Kullanici/PlasiyerCariHesapBaglantilari");
const QString ekleYolu = QStringLiteral("/api/Kullanici/PlasiyerCariHesapBaglantisiEkle");
const QString baglantiSilYolu = QStringLiteral("/api/Kullanici/PlasiyerCariHesapBaglantisiSil");

using Form = QMap<QString, QString>;

// The smallest row these tests need; ref is the number that later goes out as cariID.
QVariantMap cari(qint64 ref, const QString &ad)
{
    return { { "LOGICALREF", ref }, { "DEFINITION_", ad } };
}

// The kind and the two search texts of each customer load, in order.
QStringList yuklemeler(const QList<FakeService::Istek> &istekler)
{
    // A full reload reads as "1::" and "2::", while a search for "ab" among the assigned customers
    // reads as "2::ab".
    QStringList l;
    for (const FakeService::Istek &i : istekler)
        l << i.form.value("aramaTuru") + ":" + i.form.value("atanmayanCarilerAranan") + ":"
                + i.form.value("personelCarileriAranan");
    return l;
}

} // namespace

class PersonelCarileriTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // Kind 1 answers the not-assigned customers, kind 2 the user's.
    void carileriVer(const QVariantList &atanmayan, const QVariantList &atanan)
    {
        // The lists are captured by value because the handler runs later, when the arguments of
        // this method are gone.
        m_servis->isleyici(carilerYolu, [atanmayan, atanan](const FakeService::Istek &i) {
            IslemSonucu s;
            s.Sonuc = 1;
            // Anything other than kind "1" gets the assigned list, so a wrong kind is only noticed
            // by tests that also check yuklemeler().
            s.SonucJSON = i.form.value("aramaTuru") == "1" ? atanmayan : atanan;
            return FakeService::sonuc(s);
        });
    }

private Q_SLOTS:
    // Several tests compare shown texts, so the Turkish strings must be loaded before a page is
    // built.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // Pages find the service through this stored address, so it has to be written before a
        // test constructs one.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        KavLocalStorage().storagePersonelEkle({ { "ID", 7 }, { "AUTH_ID", 1 } });
    }
    void cleanup()
    {
        // The opener is static, and some tests install a lambda that refers to their own local
        // variables; it must not survive them.
        SayfaKayitlari::acici() = {};
        // A test that failed half way can leave a dialog open with a coroutine waiting on it.
        // Rejecting it and processing events lets that coroutine finish while the service and the
        // environment still exist.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->reject();
        QCoreApplication::processEvents();
        m_servis.reset();
        m_ortam.reset();
    }

    void acilistaIkiListe()
    {
        carileriVer({ cari(1, "Bir"), cari(2, "İki") }, { cari(3, "Üç") });
        PersonelCarileriPage sayfa({ { "SPECODE", "S1" } });
        // The assigned customers are the second request, so the test waits for that list and then
        // reads the other one directly.
        QTRY_COMPARE(sayfa.durum().atananlar.size(), 1);
        QCOMPARE(sayfa.durum().atanmayanlar.size(), 2);
        const auto istekler = m_servis->isteklerYolu(carilerYolu);
        QCOMPARE(yuklemeler(istekler), (QStringList { "1::", "2::" }));
        QCOMPARE(istekler.first().form.value("personelSpecode"), QString("S1"));
    }

    void yerlesim_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("yanYana");
        // The limit itself still stacks: 800 puts the sections below each other, and one pixel
        // more puts them side by side.
        QTest::newRow("800 stacks") << 800 << false;
        QTest::newRow("801 side by side") << 801 << true;
    }
    void yerlesim()
    {
        QFETCH(int, genislik);
        QFETCH(bool, yanYana);
        carileriVer({}, {});
        PersonelCarileriPage sayfa({ { "SPECODE", "S1" } });
        sayfa.resize(genislik, 700);
        sayfa.show();
        // Both loads are awaited so that the layout is measured after the page has started up, not
        // in the middle of it.
        QTRY_COMPARE(m_servis->isteklerYolu(carilerYolu).size(), 2);
        QCoreApplication::processEvents();
        QWidget *atanan = sayfa.findChild<QWidget *>("atananBolum");
        QWidget *atanmayan = sayfa.findChild<QWidget *>("atanmayanBolum");
        QVERIFY(atanan && atanmayan);
        // Both corners are mapped to the page, because positions relative to different parents
        // could not be compared.
        const QPoint a = atanan->mapTo(&sayfa, QPoint()), b = atanmayan->mapTo(&sayfa, QPoint());
        if (yanYana) {
            QCOMPARE(a.y(), b.y());
            // Side by side, the not-assigned customers are on the left.
            QVERIFY(b.x() < a.x());
        } else {
            QCOMPARE(a.x(), b.x());
            // Stacked, the order turns round: the assigned customers come first.
            QVERIFY(a.y() < b.y());
        }
        // The two empty answers arrive after their requests.
        QTRY_COMPARE(sayfa.findChildren<QLabel *>("kayitYok").size(), 2);
    }

    // Answer 2: the customer belongs to another salesman; it moves only after a yes.
    void atama_data()
    {
        QTest::addColumn<int>("cevap");
        // Three states in one column: an invalid value means no question is expected, true and
        // false are the user's reply.
        QTest::addColumn<QVariant>("evet");
        QTest::addColumn<QStringList>("guncelle");
        QTest::newRow("free") << 1 << QVariant() << QStringList { "0" };
        QTest::newRow("taken, yes") << 2 << QVariant(true) << QStringList { "0", "1" };
        QTest::newRow("taken, no") << 2 << QVariant(false) << QStringList { "0" };
    }
    void atama()
    {
        QFETCH(int, cevap);
        QFETCH(QVariant, evet);
        QFETCH(QStringList, guncelle);
        carileriVer({ cari(1, "Bir") }, {});
        // Sonuc is 1 in each case; whether the customer is taken is told by the payload. A request
        // with guncelle "1" is answered with 1, so the repeated attempt after a yes goes through.
        m_servis->isleyici(ataYolu, [cevap](const FakeService::Istek &i) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = i.form.value("guncelle") == "1" ? 1 : cevap;
            return FakeService::sonuc(s);
        });
        PersonelCarileriPage sayfa({ { "SPECODE", "S1" } });
        QTRY_COMPARE(m_servis->isteklerYolu(carilerYolu).size(), 2);
        // A search text in force is not sent by the reload.
        sayfa.findChildren<QLineEdit *>().first()->setText("bi");
        // Return starts the search, which is the third load and puts "bi" in force before the
        // assignment.
        QTest::keyClick(sayfa.findChildren<QLineEdit *>().first(), Qt::Key_Return);
        QTRY_COMPARE(m_servis->isteklerYolu(carilerYolu).size(), 3);
        m_servis->temizle();
        KwBetik betik;
        // A reply is queued only when a question is expected; in the "free" row nothing should be
        // asked.
        if (evet.isValid())
            betik.onay(evet.toBool());
        // Waits for the whole action, including the question, a possible second attempt and the
        // reload, so the checks below need no polling.
        QCoro::waitFor(sayfa.cariAta(1));
        QStringList giden;
        for (const FakeService::Istek &i : m_servis->isteklerYolu(ataYolu)) {
            giden << i.form.value("guncelle");
            QCOMPARE(i.form.value("cariID"), QString("1"));
            QCOMPARE(i.form.value("specode"), QString("S1"));
        }
        // "0" followed by "1" shows that the first attempt never overrides and that only a yes
        // leads to the second.
        QCOMPARE(giden, guncelle);
        QCOMPARE(betik.sorulanlar, evet.isValid() ? QStringList { "showAlert: Uyarı" } : QStringList {});
        // Both lists are loaded again in all three rows, even after a no. The texts are empty
        // although "bi" was searched: the first entry is "1::" and not "1:bi:".
        QCOMPARE(yuklemeler(m_servis->isteklerYolu(carilerYolu)), (QStringList { "1::", "2::" }));
    }

    void atamaKaldirmaSormaz()
    {
        carileriVer({}, { cari(3, "Üç") });
        m_servis->sonucVer(silYolu, 1);
        PersonelCarileriPage sayfa({ { "SPECODE", "S1" } });
        QTRY_COMPARE(sayfa.durum().atananlar.size(), 1);
        m_servis->temizle();
        KwBetik betik;
        // The removal runs at once, without a question, and its task ends only after both lists
        // have been reloaded.
        QCoro::waitFor(sayfa.cariAtamaSil(3));
        QCOMPARE(m_servis->isteklerYolu(silYolu).size(), 1);
        // Only the customer is sent; the user's special code is not part of a removal.
        QCOMPARE(m_servis->isteklerYolu(silYolu).first().form, (Form { { "cariID", "3" } }));
        QVERIFY(betik.sorulanlar.isEmpty());
        QCOMPARE(yuklemeler(m_servis->isteklerYolu(carilerYolu)), (QStringList { "1::", "2::" }));
    }

    void aramaYalnizKendiListesi_data()
    {
        QTest::addColumn<int>("bolum");
        QTest::addColumn<QString>("yukleme");
        // Kind 1 carries the text in the second place and kind 2 in the third, so the expected
        // string also shows that the text went into the right field.
        QTest::newRow("not assigned") << 0 << "1:ab:";
        QTest::newRow("assigned") << 1 << "2::ab";
    }
    void aramaYalnizKendiListesi()
    {
        QFETCH(int, bolum);
        QFETCH(QString, yukleme);
        carileriVer({ cari(1, "Bir") }, { cari(3, "Üç") });
        PersonelCarileriPage sayfa({ { "SPECODE", "S1" } });
        QTRY_COMPARE(sayfa.durum().atananlar.size(), 1);
        m_servis->temizle();
        // From here the service answers with empty lists. The searched list must therefore fall
        // from 1 row to 0, while a list that was not asked for keeps its row.
        carileriVer({}, {});
        // The search field is looked up inside its section, because the page has one for each
        // list.
        QWidget *kok = sayfa.findChild<QWidget *>(bolum == 0 ? "atanmayanBolum" : "atananBolum");
        QLineEdit *alan = kok->findChild<QLineEdit *>();
        alan->setText("ab");
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_COMPARE(m_servis->isteklerYolu(carilerYolu).size(), 1);
        // Wait for the answer itself, not a fixed time: the suite runs under load.
        QTRY_COMPARE(bolum == 0 ? sayfa.durum().atanmayanlar.size() : sayfa.durum().atananlar.size(), 0);
        // Checked after the answer has arrived, so a load of the other list sent along with the
        // search would show here.
        QCOMPARE(yuklemeler(m_servis->isteklerYolu(carilerYolu)), QStringList { yukleme });
        // The other list stays as it was.
        QCOMPARE(sayfa.durum().atanmayanlar.size(), bolum == 0 ? 0 : 1);
        QCOMPARE(sayfa.durum().atananlar.size(), bolum == 0 ? 1 : 0);
    }

    void basarisizYuklemeSatirlariKorur()
    {
        carileriVer({ cari(1, "Bir") }, { cari(3, "Üç") });
        PersonelCarileriPage sayfa({ { "SPECODE", "S1" } });
        QTRY_COMPARE(sayfa.durum().atananlar.size(), 1);
        // Replaces the staged answer for the same path, so the first load succeeds and the next
        // one fails.
        m_servis->sonucVer(carilerYolu, 99, QVariant(), "hata");
        QCoro::waitFor(sayfa.carileriGetir());
        // An empty list here would look like "no customers", so a failed load has to leave the old
        // rows alone.
        QCOMPARE(sayfa.durum().atanmayanlar.size(), 1);
        QCOMPARE(sayfa.durum().atananlar.size(), 1);
    }

    // A failed read, assignment or removal says so once, with the service's reason or that it
    // could not be reached, keeps the lists as they were and goes into the error log.
    void hataNedeniyle_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<bool>("ulasilamaz");
        // Three operations, each once unreachable and once refused, give six rows.
        for (const char *islem : { "read", "assign", "remove" }) {
            QTest::addRow("%s, unreachable", islem) << QString(islem) << true;
            QTest::addRow("%s, refused", islem) << QString(islem) << false;
        }
    }
    void hataNedeniyle()
    {
        QFETCH(QString, islem);
        QFETCH(bool, ulasilamaz);
        carileriVer({ cari(1, "Bir") }, { cari(3, "Üç") });
        // Assignment and removal succeed unless the refused case below replaces the answer for the
        // path under test.
        m_servis->sonucVer(ataYolu, 1, 1);
        m_servis->sonucVer(silYolu, 1);
        PersonelCarileriPage sayfa({ { "SPECODE", "S1" } });
        sayfa.show();
        QTRY_COMPARE(sayfa.durum().atananlar.size(), 1);
        // Waits for the row widgets and not only for the state, because the end of the test counts
        // the widgets.
        QTRY_COMPARE(sayfa.findChildren<QWidget *>("cariSatiri").size(), 2);
        // Remembers the log files that exist before the failure, so that only new entries are
        // searched for the reason.
        const QStringList once = QDir(DosyaKonumlari::aktif().hataGunlukleriKlasoru()).entryList(QDir::Files);
        const QString yol = islem == "read" ? carilerYolu : islem == "assign" ? ataYolu : silYolu;
        // An unreachable service has no message of its own, so the page has to show the general
        // text; a refusal must show the service's own words.
        const QString neden = ulasilamaz ? Static::getLangData("servise_baglanilamadi") : QString("Cari kilitli");
        // a port nobody listens on: a new connection is refused (an open one would only drop)
        if (ulasilamaz)
            KavLocalStorage().storageServisBilgisiEkle(
                { { QStringLiteral("Adres"), QStringLiteral("http://127.0.0.1:1") } });
        else
            m_servis->sonucVer(yol, 0, QVariant(), neden);
        // an alert left open would resume its coroutine inside the page's destructor
        const auto diyaloglariKapat = qScopeGuard([] {
            // Also runs when a check fails and returns early. The guard is declared after the
            // page, so it is destroyed first and the page is still alive while the coroutine
            // resumes.
            for (QDialog *d : KwTest::acikDiyaloglar())
                d->reject();
            QCoreApplication::processEvents();
        });
        // The task is started but not awaited yet: assign and remove stop at an alert, and waiting
        // here would never reach the code that closes it.
        auto gorev = islem == "read" ? sayfa.carileriGetir()
            : islem == "assign"      ? sayfa.cariAta(1)
                                     : sayfa.cariAtamaSil(3);
        if (islem == "read") {
            QCoro::waitFor(std::move(gorev));
            // A failed read is reported by one bar inside the page, with the reason and a note
            // that the rows come from an earlier load.
            QCOMPARE(sayfa.findChildren<QWidget *>("yuklemeHatasi").size(), 1);
            auto *etiket = sayfa.findChild<QLabel *>("yuklemeHatasiNedeni");
            QCOMPARE(etiket ? etiket->text() : QString(), neden);
            QCOMPARE(sayfa.findChild<QLabel *>("yuklemeHatasiKalan")->text(),
                Static::getLangData("Gösterilen kayıtlar önceki yüklemeden."));
            // Gives an unwanted dialog 100 ms to appear; a read must not open one besides the bar.
            QVERIFY(!KwTest::acikDiyalog(100));
            QTRY_VERIFY(TestOrtami::yeniHataGunlukleri(once).contains(neden));
        } else {
            const QString ne = islem == "assign" ? "Cari personele atanamadı." : "Carinin ataması kaldırılamadı.";
            // The alert has three lines: what failed, why, and that nothing was saved.
            const QString gorunen = ne + "\n" + neden + "\nHiçbir şey kaydedilmedi.";
            QDialog *d = KwTest::acikDiyalog(5000);
            QVERIFY(d);
            QVERIFY2(KwTest::metinler(d).contains(gorunen), qPrintable(KwTest::metinler(d).join("|")));
            // A second alert for the same failure would be counted here.
            QCOMPARE(KwTest::acikDiyaloglar().size(), 1);
            QTRY_VERIFY(TestOrtami::yeniHataGunlukleri(once).contains(neden));
            // Closing the alert lets the waiting coroutine go on; only after that can its task be
            // awaited.
            d->accept();
            QCoro::waitFor(std::move(gorev));
            // nothing changed on the service: the lists stand without a bar
            QVERIFY(sayfa.findChildren<QWidget *>("yuklemeHatasi").isEmpty());
        }
        // One assigned and one not-assigned row are still shown, in the failed read as well as in
        // the failed changes.
        QCOMPARE(sayfa.findChildren<QWidget *>("cariSatiri").size(), 2);
        QVERIFY(!sayfa.findChild<QLabel *>("kayitYok"));
    }

    void ozelKodsuzKullanici()
    {
        carileriVer({ cari(1, "Bir") }, { cari(3, "Üç") });
        // The record has no SPECODE, the value by which customers are loaded and assigned.
        PersonelCarileriPage sayfa({ { "ID", 4 } });
        // There is no event to wait for when nothing should happen, so a short pause gives an
        // unwanted load time to show up.
        QTest::qWait(100);
        // Called directly, so the methods themselves have to refuse and not only the controls on
        // the page.
        QCoro::waitFor(sayfa.cariAta(1));
        QCoro::waitFor(sayfa.cariAtamaSil(3));
        QVERIFY(m_servis->istekler.isEmpty());
        QVERIFY(sayfa.durum().atananlar.isEmpty());
        QVERIFY(sayfa.durum().atanmayanlar.isEmpty());
    }

    // Two empty lists alone do not say why: a user without a special code is told so.
    void ozelKodYoksaSoylenir_data()
    {
        QTest::addColumn<QVariantMap>("personel");
        QTest::addColumn<bool>("soylenir");
        QTest::newRow("no code") << QVariantMap { { "ID", 4 } } << true;
        QTest::newRow("code") << QVariantMap { { "ID", 4 }, { "SPECODE", "S1" } } << false;
    }
    void ozelKodYoksaSoylenir()
    {
        QFETCH(QVariantMap, personel);
        QFETCH(bool, soylenir);
        carileriVer({}, {});
        PersonelCarileriPage sayfa(personel);
        // Read right after construction, without waiting: the hint depends on the record alone and
        // not on an answer.
        auto *ipucu = sayfa.findChild<QLabel *>("ozelKodYok");
        QCOMPARE(ipucu != nullptr, soylenir);
        if (ipucu)
            QCOMPARE(ipucu->text(), Static::getLangData("personel_ozel_kodu_yok"));
    }

    void kapatilanSayfaBeklemez()
    {
        carileriVer({ cari(1, "Bir") }, {});
        m_servis->yavasGecikmeMs = 300;
        // Delays two answers, enough for the two loads the page starts with.
        m_servis->arizaEkle(FakeService::Ariza::Yavas, 2);
        auto *sayfa = new PersonelCarileriPage({ { "SPECODE", "S1" } });
        // Deleting makes sense only once a request is under way; otherwise there would be no late
        // answer to test.
        QTRY_VERIFY(!m_servis->istekler.isEmpty());
        delete sayfa;
        // Two delays of 300 ms add up to 600, so 800 ms lets both answers arrive after the page is
        // gone. There is nothing to compare: the test passes if the late answers do not touch the
        // deleted page.
        QTest::qWait(800);
    }

    // Three picks: three adds one after the other, then one load.
    void plasiyerBaglantilariEklenir()
    {
        m_servis->sonucVer(
            baglantiYolu, 1, QVariantList { QVariantMap { { "LOGICALREF", 70 }, { "CARI_UNVAN", "A" } } });
        m_servis->sonucVer(ekleYolu, 1);
        QVariantMap acilan;
        // Stands in for the picker: it notes which page was asked for and with what arguments,
        // then returns three picks. Customer 11 is picked twice to show that duplicates are not
        // merged.
        SayfaKayitlari::acici() = [&acilan](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan = a;
            acilan.insert("sinif", s);
            co_return QVariantList { cari(11, "x"), cari(12, "y"), cari(11, "x") };
        };
        PlasiyerBazliMusterilerPage sayfa({ { "CLIENT_NAME", "Ali" }, { "CLIENT_SLSMAN_REF", 44 } });
        // The first load must be in before temizle(), or its request could be counted among those
        // of the action.
        QTRY_COMPARE(sayfa.durum().satirlar.size(), 1);
        m_servis->temizle();
        QCoro::waitFor(sayfa.tanimliMusteriSecModal());
        QCOMPARE(acilan.value("sinif").toString(), QString("MusteriListePage"));
        QCOMPARE(acilan.value("mod").toInt(), 4);
        QStringList sira;
        // Reduces a request to the last part of its path, the salesman and the customer. The load
        // sends no cariID, so its entry ends with a colon.
        for (const FakeService::Istek &i : m_servis->istekler)
            sira << i.path.section('/', -1) + ":" + i.form.value("salesmanRef") + ":" + i.form.value("cariID");
        // The list covers all requests in the order they arrived, so a reload between two adds
        // would fail as well.
        QCOMPARE(sira,
            (QStringList { "PlasiyerCariHesapBaglantisiEkle:44:11", "PlasiyerCariHesapBaglantisiEkle:44:12",
                "PlasiyerCariHesapBaglantisiEkle:44:11", "PlasiyerCariHesapBaglantilari:44:" }));
    }

    void plasiyerSecimYok_data()
    {
        QTest::addColumn<QVariant>("secim");
        // A closed picker returns an invalid value, while "empty" is a confirmed choice of
        // nothing; both must end the same way.
        QTest::newRow("closed") << QVariant();
        QTest::newRow("empty") << QVariant(QVariantList {});
    }
    void plasiyerSecimYok()
    {
        QFETCH(QVariant, secim);
        m_servis->sonucVer(baglantiYolu, 1, QVariantList {});
        SayfaKayitlari::acici()
            = [secim](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> { co_return secim; };
        PlasiyerBazliMusterilerPage sayfa({ { "CLIENT_SLSMAN_REF", 44 } });
        QTRY_COMPARE(m_servis->istekler.size(), 1);
        QCoro::waitFor(sayfa.tanimliMusteriSecModal());
        // Still only the first load: without a pick there is no add and no reload either.
        QCOMPARE(m_servis->istekler.size(), 1);
    }

    // A user linked to no ERP salesman can have no links added: the add is off and nothing goes.
    void plasiyersizEklenmez_data()
    {
        QTest::addColumn<QVariant>("ref");
        QTest::addColumn<bool>("ekler");
        QTest::newRow("salesman") << QVariant(44) << true;
        // -1, 0 and a missing reference are treated alike; only the real number 44 allows adding.
        QTest::newRow("-1") << QVariant(-1) << false;
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("0") << QVariant(0) << false;
    }
    void plasiyersizEklenmez()
    {
        QFETCH(QVariant, ref);
        QFETCH(bool, ekler);
        m_servis->sonucVer(baglantiYolu, 1, QVariantList {});
        m_servis->sonucVer(ekleYolu, 1);
        int acildi = 0;
        SayfaKayitlari::acici() = [&acildi](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            ++acildi;
            co_return QVariantList { cari(11, "x") };
        };
        QVariantMap personel { { "CLIENT_NAME", "Ali" } };
        // An invalid value leaves the key out of the record, which is the "missing" row.
        if (ref.isValid())
            personel.insert("CLIENT_SLSMAN_REF", ref);
        PlasiyerBazliMusterilerPage sayfa(personel);
        // The links are still loaded without a salesman; only adding is turned off.
        QTRY_COMPARE(m_servis->isteklerYolu(baglantiYolu).size(), 1);
        QCOMPARE(sayfa.findChild<QToolButton *>("musteriEkle")->isEnabled(), ekler);
        // Calls the method past the disabled button, so the picker must stay closed because of a
        // check of its own.
        QCoro::waitFor(sayfa.tanimliMusteriSecModal());
        QCOMPARE(acildi, ekler ? 1 : 0);
        QCOMPARE(m_servis->isteklerYolu(ekleYolu).size(), ekler ? 1 : 0);
        // The state object is tried without a page, to show that it refuses by itself. With a
        // salesman this is the second add, after the one made through the picker.
        PlasiyerBazliMusterilerPageState durum(personel);
        QCoro::waitFor(durum.musterileriEkle({ cari(12, "y") }));
        QCOMPARE(m_servis->isteklerYolu(ekleYolu).size(), ekler ? 2 : 0);
    }

    void plasiyerBaglantisiSilinir()
    {
        m_servis->sonucVer(
            baglantiYolu, 1, QVariantList { QVariantMap { { "LOGICALREF", 70 }, { "CARI_UNVAN", "A" } } });
        m_servis->sonucVer(baglantiSilYolu, 1);
        // -1 is used on purpose: it turns adding off, but existing links can still be listed and
        // removed.
        PlasiyerBazliMusterilerPage sayfa({ { "CLIENT_SLSMAN_REF", -1 } });
        QTRY_COMPARE(sayfa.durum().satirlar.size(), 1);
        // The -1 is sent as it is, not replaced by an empty value.
        QCOMPARE(m_servis->isteklerYolu(baglantiYolu).first().form, (Form { { "salesmanRef", "-1" } }));
        KwBetik betik;
        QTest::mouseClick(sayfa.findChild<QToolButton *>("silButonu"), Qt::LeftButton);
        // The click returns nothing to await, so the test polls for the second load. That load
        // follows the removal, which can therefore be counted directly afterwards.
        QTRY_COMPARE(m_servis->isteklerYolu(baglantiYolu).size(), 2);
        QCOMPARE(m_servis->isteklerYolu(baglantiSilYolu).size(), 1);
        // The link is removed by its own LOGICALREF, 70, and not by a customer number.
        QCOMPARE(m_servis->isteklerYolu(baglantiSilYolu).first().form, (Form { { "id", "70" } }));
        QVERIFY(betik.sorulanlar.isEmpty());
    }

    void plasiyerListesizYuklemeSatirlariKorur()
    {
        m_servis->sonucVer(
            baglantiYolu, 1, QVariantList { QVariantMap { { "LOGICALREF", 70 }, { "CARI_UNVAN", "A" } } });
        PlasiyerBazliMusterilerPage sayfa({ { "CLIENT_SLSMAN_REF", 44 } });
        QTRY_COMPARE(sayfa.durum().satirlar.size(), 1);
        m_servis->sonucVer(baglantiYolu, 99, QVariant(), "hata");
        QCoro::waitFor(sayfa.tanimliMusterilerMetod());
        QCOMPARE(sayfa.durum().satirlar.size(), 1);
        // Code 1 with a text in place of the list must count as a failed load too, or the rows
        // would be emptied.
        m_servis->sonucVer(baglantiYolu, 1, QVariant("x"));
        QCoro::waitFor(sayfa.tanimliMusterilerMetod());
        QCOMPARE(sayfa.durum().satirlar.size(), 1);
    }

    void rotaVeKayitlar()
    {
        // The route opens the real list, and the other screens are registered.
        for (const char *s :
            { "PersonellerPage", "PersonelEkleGuncellePage", "PersonelCarileriPage", "PlasiyerBazliMusterilerPage" })
            QVERIFY2(SayfaKayitlari::kayitli(s), s);
        const RotaTanimi *rota = V806Rotalar::bul("/PersonellerPage");
        QVERIFY(rota);
        QVERIFY(rota->hazir);
        // Made without a parent, so the unique_ptr has to delete the page.
        std::unique_ptr<QWidget> sayfa(V806Rotalar::sayfaYap("/PersonellerPage"));
        // The cast gives null for another widget type, so this also fails if the route builds a
        // placeholder.
        QVERIFY(qobject_cast<PersonellerPage *>(sayfa.get()));
    }
};

KAV_TEST(PersonelCarileriTest)
#include "tst_PersonelCarileriTest.moc"
