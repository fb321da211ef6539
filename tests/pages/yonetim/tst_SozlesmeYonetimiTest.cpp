/*
 * Covers the contract list, the contract's lines and the two editors, all of which load and save
 * through a fake service that records the requests. init() scripts a good answer for the list,
 * delete and save paths, and a test replaces one of them to bring about a failure. Opening another
 * page is intercepted: the request lands in m_acilan and its result comes from m_cevaplar, so each
 * page is tested alone. Dialogs are answered by a KwBetik that must be prepared before the call
 * that asks. The tests check mainly what was sent and what stayed in place after a bad answer.
 */
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "KwInputFieldV2.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "V806Rotalar.h"
#include "sozlesmeler/SozlesmeDetayYonetimPage.h"
#include "sozlesmeler/SozlesmeDetaylarPage.h"
#include "sozlesmeler/SozlesmeListesiPage.h"
#include "sozlesmeler/SozlesmeYonetimPage.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// These paths serve twice: to script the service's answers and to find the recorded requests.
const QString listeYolu = QStringLiteral("/api/Sozlesme/SozlesmeListesi");
const QString getir = QStringLiteral("/api/Sozlesme/SozlesmeGetirID");
const QString kaydet = QStringLiteral("/api/Sozlesme/SozlesmeKaydet");
const QString sil = QStringLiteral("/api/Sozlesme/SozlesmeSil");
const QString detaylar = QStringLiteral("/api/Sozlesme/SozlesmeDetayListesiSozlesmeID");
const QString detayGetir = QStringLiteral("/api/Sozlesme/SozlesmeDetayGetirID");
const QString detayKaydet = QStringLiteral("/api/Sozlesme/SozlesmeDetayKaydet");
const QString detaySil = QStringLiteral("/api/Sozlesme/SozlesmeDetaySil");

// The two dates are written in different forms on purpose, one with a 'T' and one with a space and
// milliseconds, so that the display has to cope with both. The title is a QVariant so that a null
// title can be built too.
QVariantMap sozlesme(qint64 id, const QVariant &baslik)
{
    return { { "ID", id }, { "SOZLESME_BASLIK", baslik }, { "SOZLESME_ICERIK", "metin" },
        { "BASLANGIC_TARIHI", "2025-01-01T00:00:00" }, { "BITIS_TARIHI", "2026-01-01 00:00:00.000" },
        { "OZEL_ALAN1", "C1*" }, { "OZEL_ALAN2", 3 } };
}

// Decodes the JSON record carried in one form field, so that a test can compare it as a map,
// independent of the order of its keys.
QVariantMap formJson(const FakeService::Istek &i, const QString &alan)
{
    return KavJson::parse(i.form.value(alan).toUtf8()).toMap();
}

// Title and body joined with '|', or an empty string when no message is showing, which is how a
// test checks that there was none.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

// The text of the error log file written after `once` was read.
QString sonGunluk(const QDir &gunluk, const QStringList &once)
{
    // A name missing from `once` marks a file written since then. The first such file that opens
    // is returned; with none, the result is empty and a search for the reason in it fails.
    for (const QString &ad : gunluk.entryList(QDir::Files))
        if (!once.contains(ad)) {
            QFile f(gunluk.filePath(ad));
            if (f.open(QIODevice::ReadOnly))
                return QString::fromUtf8(f.readAll());
        }
    return QString();
}

// Key presses must go to the line edit inside the field, not to the field around it. Gives null
// when the page has no field of that name.
QLineEdit *satirAlani(QWidget *sayfa, const QString &ad)
{
    auto *alan = sayfa->findChild<KwMetinAlani *>(ad);
    return alan ? alan->satir() : nullptr;
}

} // namespace

// Contracts and their capped lines on the service: what the list, the header editor, the
// lines page and the line editor send, and what they keep when an answer is wrong.
class SozlesmeYonetimiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // Each page the code asked to open, with its arguments, in the order of the requests.
    QList<QPair<QString, QVariantMap>> m_acilan;
    // Results for the opened pages, used from the front. When the list is empty, the opened page
    // answers with an invalid value, the same as being closed without a choice.
    QList<QVariant> m_cevaplar;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        // The second contract has no title. Tests that count contracts rely on these two rows.
        m_servis->sonucVer(listeYolu, 1, QVariantList { sozlesme(1, "Ana"), sozlesme(2, QVariant()) });
        m_servis->sonucVer(sil, 1);
        m_servis->sonucVer(kaydet, 1);
        m_servis->sonucVer(detaylar, 1, QVariantList { QVariantMap { { "ID", 5 }, { "OZEL_ALAN1", "TUP*" } } });
        m_servis->sonucVer(detaySil, 1);
        m_servis->sonucVer(detayKaydet, 1);
        m_acilan.clear();
        m_cevaplar.clear();
        // Stands in for the real page opener: it notes the request and finishes at once with the
        // next prepared result, so the code waiting for the page goes on without a window.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(s, a);
            co_return m_cevaplar.isEmpty() ? QVariant() : m_cevaplar.takeFirst();
        };
    }
    void cleanup()
    {
        while (KwSnackBar *s = KwSnackBar::gorunen()) {
            s->kapat();
            QCoreApplication::processEvents();
        }
        // The opener refers to this object and its lists, so it is taken out before anything else
        // can call it.
        SayfaKayitlari::acici() = {};
        m_servis.reset();
        m_ortam.reset();
    }

    void rotaHazir()
    {
        const RotaTanimi *r = V806Rotalar::bul(QStringLiteral("/sozlesmeListesiPage"));
        QVERIFY(r);
        QVERIFY(r->hazir);
        // Builds the page from the class name and arguments held in the route, so a route that
        // names an unregistered or different page fails here.
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap(r->sayfaSinifi, r->argumanlar));
        QVERIFY(qobject_cast<SozlesmeListesiPage *>(w.get()));
    }

    // The list asks with no search text and no customer; a failed answer keeps the rows.
    void liste()
    {
        SozlesmeListesiPage sayfa;
        // The page loads by itself after construction and the answer comes through the event loop,
        // hence the polling.
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 2);
        const FakeService::Istek i = m_servis->isteklerYolu(listeYolu).first();
        QCOMPARE(i.form, (QMap<QString, QString> { { "aranan", "" }, { "cariId", "-1" } }));
        QVERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
        // The dates in the program's one form, whatever form the service wrote them in.
        QAbstractItemModel *m = sayfa.tablo()->tablo()->model();
        QCOMPARE(m->index(0, 1).data().toString(), QString("01.01.2025"));
        QCOMPARE(m->index(0, 2).data().toString(), QString("01.01.2026"));

        // Code 99 is a failed answer. It stays scripted for the path until another replaces it.
        m_servis->sonucVer(listeYolu, 99, QVariant(), "hata");
        bekle(sayfa.durum()->sozlesmeListesiMetod());
        QCOMPARE(sayfa.durum()->satirlar.size(), 2);
        QCOMPARE(sayfa.tablo()->dataSource().size(), 2);
        QVERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi"));
        // An answer that carries no list keeps them too.
        m_servis->sonucVer(listeYolu, 1, QString("metin"));
        bekle(sayfa.durum()->sozlesmeListesiMetod());
        QCOMPARE(sayfa.durum()->satirlar.size(), 2);
    }

    // Both grid pages: a failed load keeps the rows under one "Liste yüklenemedi." bar however
    // often it fails; "Tekrar Dene" asks again and a good answer takes the bar away.
    void yuklemeHatasiDongusu_data()
    {
        QTest::addColumn<bool>("detay");
        QTest::addColumn<QString>("yol");
        // Rows that the first good load gives: two contracts or one line, as scripted in init().
        QTest::addColumn<int>("satir");
        QTest::newRow("contracts") << false << listeYolu << 2;
        QTest::newRow("lines") << true << detaylar << 1;
    }
    void yuklemeHatasiDongusu()
    {
        QFETCH(bool, detay);
        QFETCH(QString, yol);
        QFETCH(int, satir);
        std::unique_ptr<QWidget> sayfa;
        if (detay)
            sayfa = std::make_unique<SozlesmeDetaylarPage>(sozlesme(12, "Ana"));
        else
            sayfa = std::make_unique<SozlesmeListesiPage>();
        auto *tablo = sayfa->findChild<KwAdvancedTable *>();
        QVERIFY(tablo);
        QTRY_COMPARE(tablo->dataSource().size(), satir);
        m_servis->sonucVer(yol, 99, QVariant(), "hata");
        // Fails twice to see whether a second bar is stacked on the first. The request count must
        // grow each time, otherwise a single bar could just mean that the second load never went
        // out.
        for (int i = 0; i < 2; ++i) {
            const int once = m_servis->isteklerYolu(yol).size();
            if (detay)
                bekle(static_cast<SozlesmeDetaylarPage *>(sayfa.get())->durum()->sozlesmeDetayListesiMetod());
            else
                bekle(static_cast<SozlesmeListesiPage *>(sayfa.get())->durum()->sozlesmeListesiMetod());
            QCOMPARE(m_servis->isteklerYolu(yol).size(), once + 1);
        }
        QCOMPARE(sayfa->findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        QCOMPARE(tablo->dataSource().size(), satir);

        // The new answer has another number of rows than the old one, two contracts becoming one
        // and one line becoming two, so the last check can tell a real reload from kept rows.
        if (detay)
            m_servis->sonucVer(yol, 1, QVariantList { QVariantMap { { "ID", 6 } }, QVariantMap { { "ID", 7 } } });
        else
            m_servis->sonucVer(yol, 1, QVariantList { sozlesme(3, "Yeni") });
        const int once = m_servis->isteklerYolu(yol).size();
        sayfa->findChild<QPushButton *>("tekrarDene")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(yol).size(), once + 1);
        QTRY_VERIFY(!sayfa->findChild<QWidget *>("yuklemeHatasi"));
        QCOMPARE(tablo->dataSource().size(), detay ? 2 : 1);
    }

    // A first load that fails says so once, with the service's reason (or that it could not be
    // reached), over a grid that does not claim there are no records; it goes into the log.
    void ilkYuklemeHatasi_data()
    {
        QTest::addColumn<bool>("detay");
        QTest::addColumn<bool>("servisYok");
        QTest::addColumn<QString>("neden");
        QTest::newRow("contracts, refused") << false << false << "Sözleşme tablosu kilitli";
        // Qt Test runs initTestCase() before the data functions, so the language file is loaded by
        // the time this text is looked up.
        QTest::newRow("contracts, no service") << false << true << Static::getLangData("servise_baglanilamadi");
        QTest::newRow("lines, refused") << true << false << "Satırlar okunamadı";
        QTest::newRow("lines, no service") << true << true << Static::getLangData("servise_baglanilamadi");
    }
    void ilkYuklemeHatasi()
    {
        QFETCH(bool, detay);
        QFETCH(bool, servisYok);
        QFETCH(QString, neden);
        // The stored address stays the same with nothing behind it any more, which makes the
        // page's first request fail to connect.
        if (servisYok)
            m_servis.reset();
        else
            m_servis->sonucVer(detay ? detaylar : listeYolu, 99, QVariant(), neden);
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // Counted before the page exists, because the page starts loading on its own and the
        // failure writes a log file.
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        std::unique_ptr<QWidget> sayfa;
        if (detay)
            sayfa = std::make_unique<SozlesmeDetaylarPage>(sozlesme(12, "Ana"));
        else
            sayfa = std::make_unique<SozlesmeListesiPage>();
        sayfa->resize(1000, 700);
        sayfa->show();
        QTRY_VERIFY(sayfa->findChild<QWidget *>("yuklemeHatasi"));
        // Gives a second bar or a dialog time to appear before they are counted.
        QTest::qWait(50);
        QCOMPARE(sayfa->findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        auto *nedenYazisi = sayfa->findChild<QWidget *>("yuklemeHatasi")->findChild<QLabel *>("yuklemeHatasiNedeni");
        QCOMPARE(nedenYazisi ? nedenYazisi->text() : QString(), neden);
        // The grid may lack the "no records" label or keep it hidden; either is fine as long as
        // the user can't see it.
        auto *bos = sayfa->findChild<KwAdvancedTable *>()->findChild<QLabel *>("bosMetin");
        QVERIFY(!bos || !bos->isVisible());
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + 1);
    }

    // One case gives no ID and a dismissed editor, the other an ID and a saved one, so the reload
    // is shown to depend on neither.
    void duzenleyiciKapaninca_data()
    {
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QVariant>("sonuc");
        QTest::newRow("new, dismissed") << QVariant() << QVariant();
        QTest::newRow("existing, saved") << QVariant(qint64(7)) << QVariant(true);
    }
    // However the editor closes, the list is fetched again.
    void duzenleyiciKapaninca()
    {
        QFETCH(QVariant, id);
        QFETCH(QVariant, sonuc);
        SozlesmeListesiPageState s;
        m_cevaplar << sonuc;
        bekle(s.sozlesmeYonetimModal(id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt));
        QCOMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first().first, QString("SozlesmeYonetimPage"));
        // A new contract passes an invalid ID to the editor, an existing one its number.
        QCOMPARE(m_acilan.first().second.value("sozlesmeId"), id);
        // A state without a page has loaded nothing before, so this one request is the reload
        // after the editor closed.
        QCOMPARE(m_servis->isteklerYolu(listeYolu).size(), 1);
        QCOMPARE(s.satirlar.size(), 2);
    }

    void silme_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("yes deletes and reloads") << true;
        QTest::newRow("no sends nothing") << false;
    }
    void silme()
    {
        QFETCH(bool, evet);
        // Works on the state alone, so no first load by a page mixes into the request counts:
        // "yes" gives one delete and one reload, "no" gives neither.
        SozlesmeListesiPageState s;
        KwBetik betik;
        betik.onay(evet);
        bekle(s.sil(sozlesme(9, "Ana")));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        // `::sil` is the path constant above, not the state's sil() method.
        QCOMPARE(m_servis->isteklerYolu(::sil).size(), evet ? 1 : 0);
        QCOMPARE(m_servis->isteklerYolu(listeYolu).size(), evet ? 1 : 0);
        if (evet)
            QCOMPARE(m_servis->isteklerYolu(::sil).first().form, (QMap<QString, QString> { { "sozlesmeID", "9" } }));
    }

    void silmeSorusu()
    {
        QCOMPARE(SozlesmeListesiPageState::silmeSorusu(sozlesme(1, "Ana")),
            QString("Ana başlıklı sözleşme, detayları ile silinecektir. Devam etmek istiyor musunuz?"));
        // A null title is shown as empty text, which leaves the sentence starting with a space.
        QCOMPARE(SozlesmeListesiPageState::silmeSorusu(sozlesme(1, QVariant())),
            QString(" başlıklı sözleşme, detayları ile silinecektir. Devam etmek istiyor musunuz?"));
        QCOMPARE(SozlesmeDetaylarPageState::silmeSorusu({ { "OZEL_ALAN1", "TUP*" } }),
            QString("TUP* koşuluna sahip detay silinecektir. Devam etmek istiyor musunuz?"));
    }

    // A row opens its lines; the edit and delete cells run their own actions instead.
    void tablodakiDokunuslar()
    {
        SozlesmeListesiPage sayfa;
        sayfa.resize(900, 600);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 2);
        // The tap is given as row and column, so the test doesn't depend on pixel positions.
        // Column 0 stands for the row itself, 5 is the edit cell and 6 the delete cell.
        sayfa.tablo()->hucreyeDokunuldu(0, 0);
        QTRY_COMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.at(0).first, QString("SozlesmeDetaylarPage"));
        QCOMPARE(m_acilan.at(0).second.value("sozlesme").toMap(), sozlesme(1, "Ana"));
        // Row 1 is the second contract, hence ID 2 below.
        sayfa.tablo()->hucreyeDokunuldu(1, 5);
        QTRY_COMPARE(m_acilan.size(), 2);
        QCOMPARE(m_acilan.at(1).first, QString("SozlesmeYonetimPage"));
        QCOMPARE(m_acilan.at(1).second.value("sozlesmeId").toLongLong(), 2);
        KwBetik betik;
        // Answering "no" keeps this test to the question; what follows a "yes" is checked in
        // silme().
        betik.onay(false);
        sayfa.tablo()->hucreyeDokunuldu(0, 6);
        QTRY_COMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
    }

    // A new contract starts now, milliseconds included, and ends at the start of the next year. 15
    // June 2025 gives 1 January 2026, and the first minute of 2026 gives 1 January 2027, not the
    // day it starts on.
    void yeniSozlesmeTarihleri_data()
    {
        QTest::addColumn<QDateTime>("simdi");
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<QString>("bitis");
        QTest::newRow("mid-year") << QDateTime(QDate(2025, 6, 15), QTime(10, 20, 30, 125)) << "2025-06-15 10:20:30.125"
                                  << "2026-01-01 00:00:00.000";
        QTest::newRow("new year's first minute")
            << QDateTime(QDate(2026, 1, 1), QTime(0, 0, 30)) << "2026-01-01 00:00:30.000"
            << "2027-01-01 00:00:00.000";
    }
    void yeniSozlesmeTarihleri()
    {
        QFETCH(QDateTime, simdi);
        // The current time is passed in, so the expected dates stay fixed whenever the test runs.
        SozlesmeYonetimPageState s(std::nullopt, simdi);
        QTEST(s.kayit().value("BASLANGIC_TARIHI").toString(), "baslangic");
        QTEST(s.kayit().value("BITIS_TARIHI").toString(), "bitis");
        QCOMPARE(s.kayit().value("ID").toInt(), -1);
        QCOMPARE(s.oncelik(), qint64(0));
        QCOMPARE(s.baslik(), QString("Yeni"));
        // With no ID there is nothing to fetch, so filling the fields must not send a request.
        bekle(s.alanlariDoldur());
        QVERIFY(m_servis->isteklerYolu(getir).isEmpty());
    }

    // Each missing field adds its own line, ended by \r\n, with the title before the condition.
    // Just an empty string counts as missing: a title of blanks and a null title are both let
    // through.
    void eksikler_data()
    {
        QTest::addColumn<QVariant>("baslik");
        QTest::addColumn<QVariant>("kosul");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("both empty, title first") << QVariant(
            "") << QVariant("") << "-Lütfen sözleşme başlığını giriniz.\r\n-Lütfen sözleşme koşulunu giriniz.\r\n";
        QTest::newRow("blanks pass") << QVariant("  ") << QVariant("") << "-Lütfen sözleşme koşulunu giriniz.\r\n";
        QTest::newRow("null passes") << QVariant() << QVariant("C*") << "";
    }
    void eksikler()
    {
        QFETCH(QVariant, baslik);
        QFETCH(QVariant, kosul);
        QTEST(SozlesmeYonetimPageState::eksikler({ { "SOZLESME_BASLIK", baslik }, { "OZEL_ALAN1", kosul } }), "mesaj");
    }

    // One alert and nothing sent.
    void eksikKayitGonderilmez()
    {
        SozlesmeYonetimPageState s(std::nullopt);
        KwBetik betik;
        betik.onay(true);
        QVERIFY(!bekle(s.sozlesmeKaydet()));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QVERIFY(m_servis->isteklerYolu(kaydet).isEmpty());
    }

    // The priority is a whole-number field: letters, a fraction or an emptied field are
    // refused and the last good number stays (never 999999 in its place).
    void oncelik_data()
    {
        // Keys arrive one at a time. For "7,5" the 7 is stored first, then "7," and "7,5" are not
        // whole numbers, so 7 stays. "abc" never becomes a number, so the starting 0 stays.
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<qint64>("saklanan");
        QTest::newRow("a number") << "7" << qint64(7);
        QTest::newRow("letters") << "abc" << qint64(0);
        QTest::newRow("junk after a number") << "7a" << qint64(7);
        QTest::newRow("a fraction") << "7,5" << qint64(7);
        QTest::newRow("cleared") << "" << qint64(0);
    }
    void oncelik()
    {
        QFETCH(QString, yazilan);
        SozlesmeYonetimPage sayfa(std::nullopt);
        QLineEdit *alan = satirAlani(&sayfa, "OZEL_ALAN2");
        QVERIFY(alan);
        QCOMPARE(alan->text(), QString("0"));
        // With the whole text selected, the first key replaces the "0", and a single Backspace
        // empties the field.
        alan->selectAll();
        if (yazilan.isEmpty())
            QTest::keyClick(alan, Qt::Key_Backspace);
        else
            QTest::keyClicks(alan, yazilan);
        QTEST(sayfa.durum()->kayit().value("OZEL_ALAN2").toLongLong(), "saklanan");
    }

    void kayitSonucu_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("stored") << 1 << "";
        QTest::newRow("refused") << 2 << "Koşul başka sözleşmede var";
        // This case comes without a reason, so the test counts its log file but doesn't look into
        // it.
        QTest::newRow("failed") << 99 << "";
    }
    // Code 1 says it saved and closes; anything else alerts with the service's reason (into
    // the error log too) and keeps what was typed. The whole record goes.
    void kayitSonucu()
    {
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        m_servis->sonucVer(kaydet, kod, QVariant(), mesaj);
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // The names before the save, from which sonGunluk() later finds the new log file.
        const QStringList once = gunluk.entryList(QDir::Files);
        SozlesmeYonetimPage sayfa(std::nullopt);
        // Typed through the fields, so the test also covers the way from the field into the
        // record.
        QTest::keyClicks(satirAlani(&sayfa, "SOZLESME_BASLIK"), "Tup sozlesmesi");
        QTest::keyClicks(satirAlani(&sayfa, "OZEL_ALAN1"), "C1*");
        // Enter in a field does not save.
        QTest::keyClick(satirAlani(&sayfa, "OZEL_ALAN1"), Qt::Key_Return);
        // Leaves time for a save that Enter might have started to reach the service.
        QTest::qWait(50);
        QVERIFY(m_servis->isteklerYolu(kaydet).isEmpty());
        KwBetik betik;
        betik.onay(true);
        QCOMPARE(bekle(sayfa.durum()->sozlesmeKaydet()), kod == 1);
        QCOMPARE(betik.sorulanlar, kod == 1 ? QStringList() : QStringList { "showAlert: Uyarı" });
        QCOMPARE(gorunenSnack(), kod == 1 ? QString("Bilgi|İşlem başarılı") : QString());
        // A refused save must write exactly one log file and a stored one none.
        QCOMPARE(gunluk.entryList(QDir::Files).size(), once.size() + (kod == 1 ? 0 : 1));
        if (!mesaj.isEmpty())
            QVERIFY(sonGunluk(gunluk, once).contains(mesaj));
        const QVariantMap giden = formJson(m_servis->isteklerYolu(kaydet).first(), "sozlesmeJson");
        QCOMPARE(giden.value("ID").toInt(), -1);
        QCOMPARE(giden.value("SOZLESME_BASLIK").toString(), QString("Tup sozlesmesi"));
        QCOMPARE(giden.value("OZEL_ALAN1").toString(), QString("C1*"));
        // A map's keys come out sorted, so this compares the full set of fields. The values are
        // not compared as a whole, since the start date depends on the moment the page was made.
        QCOMPARE(giden.keys(), SozlesmeYonetimPageState::yeniSozlesme(QDateTime::currentDateTime()).keys());
        QCOMPARE(sayfa.durum()->kayit().value("SOZLESME_BASLIK").toString(), QString("Tup sozlesmesi"));
    }

    // The service's record replaces the defaults and goes back whole.
    void mevcutSozlesme()
    {
        QVariantMap k = sozlesme(4, "Bayi");
        // A field the editor doesn't know. The comparison at the end fails if the save drops it.
        k.insert("EK_ALAN", "x");
        m_servis->sonucVer(getir, 1, k);
        SozlesmeYonetimPageState s(4);
        // Until the record has been fetched, the title is that of a new contract, even though an
        // ID was given.
        QCOMPARE(s.baslik(), QString("Yeni"));
        bekle(s.alanlariDoldur());
        QCOMPARE(m_servis->isteklerYolu(getir).first().form, (QMap<QString, QString> { { "sozlesmeID", "4" } }));
        QCOMPARE(s.baslik(), QString("Bayi"));
        QCOMPARE(s.tarih("BASLANGIC_TARIHI"), QDate(2025, 1, 1));
        QVERIFY(bekle(s.sozlesmeKaydet()));
        // QVariant compares numbers by value, so an ID that comes back from JSON as another number
        // type still matches.
        QCOMPARE(formJson(m_servis->isteklerYolu(kaydet).first(), "sozlesmeJson"), k);
    }

    // Three of the four cases answer with the success code but without a usable record, so
    // checking the code alone would not be enough.
    void getirmeHatasi_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("sonucJson");
        QTest::newRow("failed") << 99 << QVariant();
        QTest::newRow("no record") << 1 << QVariant();
        QTest::newRow("a list") << 1 << QVariant(QVariantList { sozlesme(4, "Bayi") });
        QTest::newRow("an empty record") << 1 << QVariant(QVariantMap());
    }
    // Without one record the defaults (ID -1) stay: a save would write a second contract.
    void getirmeHatasi()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, sonucJson);
        m_servis->sonucVer(getir, kod, sonucJson, "hata");
        SozlesmeYonetimPageState s(4);
        KwBetik betik;
        // Two answers are prepared because two alerts are expected: one for the failed load and
        // one for the refused save.
        betik.onay(true).onay(true);
        bekle(s.alanlariDoldur());
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QCOMPARE(s.baslik(), QString("Yeni"));
        QVERIFY(s.kayitBekleniyor());
        // Both required fields are filled in, so the save can't be refused for missing input; it
        // is the record still being awaited that stops it.
        s.alanDegisti("SOZLESME_BASLIK", "Yazılan");
        s.alanDegisti("OZEL_ALAN1", "C*");
        QVERIFY(!bekle(s.sozlesmeKaydet()));
        QVERIFY(m_servis->isteklerYolu(kaydet).isEmpty());
        QCOMPARE(betik.sorulanlar.size(), 2);
        // A record that comes later lets the save go.
        m_servis->sonucVer(getir, 1, sozlesme(4, "Bayi"));
        bekle(s.alanlariDoldur());
        QVERIFY(!s.kayitBekleniyor());
        QVERIFY(bekle(s.sozlesmeKaydet()));
        // The save now carries the fetched ID 4 and not the default -1, so it updates the existing
        // contract.
        QCOMPARE(formJson(m_servis->isteklerYolu(kaydet).first(), "sozlesmeJson").value("ID").toInt(), 4);
    }

    // The picked customer's CODE replaces the condition. Closing the list gives an invalid value,
    // and what was typed stays.
    void cariSecimi_data()
    {
        QTest::addColumn<QVariant>("secilen");
        QTest::addColumn<QString>("kosul");
        QTest::newRow("picked replaces the typed")
            << QVariant(QVariantMap { { "CODE", "120.01" }, { "LOGICALREF", 3 } }) << "120.01";
        QTest::newRow("closed without a choice") << QVariant() << "yazilan";
    }
    void cariSecimi()
    {
        QFETCH(QVariant, secilen);
        SozlesmeYonetimPageState s(std::nullopt);
        s.alanDegisti("OZEL_ALAN1", "yazilan");
        m_cevaplar << secilen;
        bekle(s.cariSecModal());
        QCOMPARE(m_acilan.first().first, QString("MusteriListePage"));
        QCOMPARE(m_acilan.first().second.value("mod").toInt(), 1);
        QTEST(s.kayit().value("OZEL_ALAN1").toString(), "kosul");
    }

    // Closed while its record is on the way: the late answer touches nothing.
    void duzenleyiciBeklerkenKapanir()
    {
        m_servis->sonucVer(getir, 1, sozlesme(4, "Bayi"));
        // Holds the answer for 300 ms, so the page can be deleted while its own first load is
        // under way. The wait of 500 ms is long enough for the answer to arrive after that.
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        m_servis->yavasGecikmeMs = 300;
        auto *sayfa = new SozlesmeYonetimPage(4);
        QTRY_COMPARE(m_servis->isteklerYolu(getir).size(), 1);
        delete sayfa;
        QTest::qWait(500);
        QVERIFY(m_servis->isteklerYolu(kaydet).isEmpty());
    }

    // Save pressed twice while the first request is held: one contract or line is sent.
    void ikinciBasisTekKayit_data()
    {
        QTest::addColumn<bool>("satir");
        QTest::newRow("contract") << false;
        QTest::newRow("line") << true;
    }
    void ikinciBasisTekKayit()
    {
        QFETCH(bool, satir);
        const QString yol = satir ? detayKaydet : kaydet;
        std::unique_ptr<QWidget> sayfa;
        // The required fields are filled through the state, since an incomplete record would be
        // stopped by an alert before any request.
        if (satir) {
            auto *p = new SozlesmeDetayYonetimPage(std::nullopt, sozlesme(12, "Ana"));
            p->durum()->kosulDegisti("TUP12");
            sayfa.reset(p);
        } else {
            auto *p = new SozlesmeYonetimPage(std::nullopt);
            p->durum()->alanDegisti("SOZLESME_BASLIK", "Bayi");
            p->durum()->alanDegisti("OZEL_ALAN1", "C1*");
            sayfa.reset(p);
        }
        m_servis->yavasGecikmeMs = 300;
        int kayitlar = 0;
        // Slows down the first save alone: the counter grows just for requests on that path, so a
        // second save would be answered at once and recorded.
        m_servis->arizaSecici = [&](const FakeService::Istek &i) {
            return i.path == yol && kayitlar++ == 0 ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        auto *buton = sayfa->findChild<QToolButton *>("kaydetButonu");
        QVERIFY(buton);
        buton->click();
        // Pressed while the first request is still open, as the event loop has not run between the
        // two clicks.
        buton->click();
        QTRY_VERIFY(buton->isEnabled());
        // a second request, had it gone, would be answered by now
        QTest::qWait(450);
        QCOMPARE(m_servis->isteklerYolu(yol).size(), 1);
        // The selector holds references to local variables of this test, so it must not stay in
        // the service after they are gone.
        m_servis->arizaSecici = {};
    }

    void detaySayfasi()
    {
        SozlesmeDetaylarPage sayfa(sozlesme(12, "Ana"));
        QCOMPARE(sayfa.durum()->baslik(), QString("Ana detayları"));
        // A null title leaves just the suffix with its leading space.
        QCOMPARE(SozlesmeDetaylarPageState(sozlesme(12, QVariant())).baslik(), QString(" detayları"));
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 1);
        QCOMPARE(m_servis->isteklerYolu(detaylar).first().form, (QMap<QString, QString> { { "sozlesmeID", "12" } }));
        // This failing answer also applies to the reload after the editor closes below; there the
        // request is counted, not its result.
        m_servis->sonucVer(detaylar, 99);
        bekle(sayfa.durum()->sozlesmeDetayListesiMetod());
        QCOMPARE(sayfa.tablo()->dataSource().size(), 1);

        m_cevaplar << QVariant();
        bekle(sayfa.durum()->sozlesmeDetayYonetimModal(5));
        QCOMPARE(m_acilan.first().first, QString("SozlesmeDetayYonetimPage"));
        QCOMPARE(m_acilan.first().second.value("sozlesmeDetayId").toLongLong(), 5);
        QCOMPARE(m_acilan.first().second.value("sozlesme").toMap().value("ID").toLongLong(), 12);
        // Three requests: the page's first load, the failed reload, and the reload after the line
        // editor closed.
        QCOMPARE(m_servis->isteklerYolu(detaylar).size(), 3);
    }

    // The grid shows a line's quantity as its editor does, with the decimal comma.
    void detayMiktariGosterimi_data()
    {
        // The decimals are written as far as they are needed: 12.5 becomes "12,5", while 40.0
        // becomes "40" without a comma.
        QTest::addColumn<QVariant>("miktar");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("fraction") << QVariant(12.5) << "12,5";
        QTest::newRow("whole") << QVariant(40.0) << "40";
        QTest::newRow("small") << QVariant(0.125) << "0,125";
    }
    void detayMiktariGosterimi()
    {
        QFETCH(QVariant, miktar);
        QFETCH(QString, gorunen);
        m_servis->sonucVer(detaylar, 1, QVariantList { QVariantMap { { "ID", 6 }, { "OZEL_ALAN1", "TUP*" }, { "MAX_MIKTAR", miktar } } });
        SozlesmeDetaylarPage sayfa(sozlesme(12, "Ana"));
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 1);
        auto *model = sayfa.tablo()->tablo()->model();
        // The heading ties the column number to the quantity, so moving the column fails here
        // first.
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("Max. Miktar"));
        QCOMPARE(model->data(model->index(0, 1)).toString(), gorunen);
    }

    void detaySilme_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // The same rule as for contracts: "yes" sends one delete with the line's ID and one reload,
    // and "no" sends nothing.
    void detaySilme()
    {
        QFETCH(bool, evet);
        SozlesmeDetaylarPageState s(sozlesme(12, "Ana"));
        KwBetik betik;
        betik.onay(evet);
        bekle(s.sil({ { "ID", 5 }, { "OZEL_ALAN1", "TUP*" } }));
        QCOMPARE(m_servis->isteklerYolu(detaySil).size(), evet ? 1 : 0);
        QCOMPARE(m_servis->isteklerYolu(detaylar).size(), evet ? 1 : 0);
        if (evet)
            QCOMPARE(
                m_servis->isteklerYolu(detaySil).first().form, (QMap<QString, QString> { { "sozlesmeDetayID", "5" } }));
    }

    // The cap is a number field: "12a", letters or an emptied field keep the last good
    // cap; a grouped "1.500,00" is 1500, not 1.5.
    void miktar_data()
    {
        // The starting cap is 2.5 and each key is judged in turn. For "12a" the field passes
        // through 1 and 12, and the "a" then makes no number, so 12 stays. A point is a decimal
        // mark in "4.5" but a group mark in "1.500,00".
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("saklanan");
        QTest::newRow("cleared") << "" << 2.5;
        QTest::newRow("point") << "4.5" << 4.5;
        QTest::newRow("Turkish comma") << "1,5" << 1.5;
        QTest::newRow("letters") << "abc" << 2.5;
        QTest::newRow("junk after a number") << "12a" << 12.0;
        QTest::newRow("grouped") << "1.500,00" << 1500.0;
        QTest::newRow("whole") << "40" << 40.0;
    }
    void miktar()
    {
        QFETCH(QString, yazilan);
        m_servis->sonucVer(detayGetir, 1, QVariantMap { { "ID", 5 }, { "MAX_MIKTAR", 2.5 }, { "OZEL_ALAN1", "TUP*" } });
        SozlesmeDetayYonetimPage sayfa(5, sozlesme(12, "Ana"));
        // Typing starts after the fetched cap is on screen, so the 2.5 kept by the refused inputs
        // is the service's value and not a default. Stored with a point, it is shown with a comma.
        QTRY_COMPARE(satirAlani(&sayfa, "MAX_MIKTAR")->text(), QString("2,5"));
        QLineEdit *alan = satirAlani(&sayfa, "MAX_MIKTAR");
        alan->selectAll();
        if (yazilan.isEmpty())
            QTest::keyClick(alan, Qt::Key_Backspace);
        else
            QTest::keyClicks(alan, yazilan);
        QTEST(sayfa.durum()->kayit().value("MAX_MIKTAR").toDouble(), "saklanan");
    }

    void yeniDetayMiktari()
    {
        SozlesmeDetayYonetimPage sayfa(std::nullopt, sozlesme(12, "Ana"));
        // Read without waiting: a new line has nothing to fetch and shows its default cap from the
        // start.
        QCOMPARE(satirAlani(&sayfa, "MAX_MIKTAR")->text(), QString("0"));
    }

    // A new line: ID -1, kind 1, the contract's ID; nothing without a condition.
    void yeniDetay()
    {
        SozlesmeDetayYonetimPageState s(std::nullopt, sozlesme(12, "Ana"));
        QCOMPARE(s.baslik(), QString("Yeni"));
        KwBetik betik;
        betik.onay(true);
        // Without a condition the save gives false after one alert, and no request leaves.
        QVERIFY(!bekle(s.sozlesmeDetayKaydet()));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QVERIFY(m_servis->isteklerYolu(detayKaydet).isEmpty());
        s.kosulDegisti("TUP12");
        QVERIFY(bekle(s.sozlesmeDetayKaydet()));
        // The whole record is compared, so an extra or missing field fails as well. The 12 comes
        // from the contract handed to the constructor.
        QCOMPARE(formJson(m_servis->isteklerYolu(detayKaydet).first(), "sozlesmeDetayJson"),
            (QVariantMap { { "ID", -1 }, { "SOZLESME_ID", 12 }, { "TUR_ID", 1 }, { "MAX_MIKTAR", 0 },
                { "OZEL_ALAN1", "TUP12" }, { "OZEL_ALAN2", 0 } }));
    }

    // The line editor's save says it saved, too.
    void detayKaydedildi()
    {
        SozlesmeDetayYonetimPageState s(std::nullopt, sozlesme(12, "Ana"));
        s.kosulDegisti("TUP12");
        // Uses the accepted answer scripted in init(); the message has to come from the save
        // itself, as there is no page around the state.
        QVERIFY(bekle(s.sozlesmeDetayKaydet()));
        QCOMPARE(gorunenSnack(), QString("Bilgi|İşlem başarılı"));
    }

    void mevcutDetay()
    {
        // KAYNAK_REF is not a field of a new line. It has to come back unchanged in the saved
        // record, and so must everything else.
        const QVariantMap d { { "ID", 5 }, { "SOZLESME_ID", 12 }, { "TUR_ID", 1 }, { "MAX_MIKTAR", 2.5 },
            { "OZEL_ALAN1", "TUP*" }, { "OZEL_ALAN2", 0 }, { "KAYNAK_REF", 77 } };
        m_servis->sonucVer(detayGetir, 1, d);
        // The save is refused with code 2, which shows that a refusal gives false and an alert,
        // and that the full record was sent all the same.
        m_servis->sonucVer(detayKaydet, 2);
        SozlesmeDetayYonetimPage sayfa(5, sozlesme(12, "Ana"));
        // The event loop has not run yet, so the answer can't have arrived and the title is still
        // that of a new line. Afterwards the line's condition becomes the title.
        QCOMPARE(sayfa.durum()->baslik(), QString("Yeni"));
        QTRY_COMPARE(sayfa.durum()->baslik(), QString("TUP*"));
        QCOMPARE(
            m_servis->isteklerYolu(detayGetir).first().form, (QMap<QString, QString> { { "sozlesmeDetayID", "5" } }));
        QTRY_COMPARE(satirAlani(&sayfa, "MAX_MIKTAR")->text(), QString("2,5"));
        KwBetik betik;
        betik.onay(true);
        QVERIFY(!bekle(sayfa.durum()->sozlesmeDetayKaydet()));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QCOMPARE(formJson(m_servis->isteklerYolu(detayKaydet).first(), "sozlesmeDetayJson"), d);
    }

    void detayGetirmeHatasi()
    {
        m_servis->sonucVer(detayGetir, 99, QVariant(), "hata");
        SozlesmeDetayYonetimPageState s(5, sozlesme(12, "Ana"));
        KwBetik betik;
        betik.onay(true).onay(true);
        bekle(s.alanlariDoldur());
        // The failed load leaves the default ID of a new line in place, so a save at this point
        // would send the line as a new one.
        QCOMPARE(s.kayit().value("ID").toInt(), -1);
        // The condition is filled in, so the refusal below comes from the record that was not
        // loaded. The second alert counted at the end belongs to this save.
        s.kosulDegisti("TUP*");
        QVERIFY(!bekle(s.sozlesmeDetayKaydet()));
        QVERIFY(m_servis->isteklerYolu(detayKaydet).isEmpty());
        QCOMPARE(betik.sorulanlar.size(), 2);
    }
};

KAV_TEST(SozlesmeYonetimiTest)
#include "tst_SozlesmeYonetimiTest.moc"
