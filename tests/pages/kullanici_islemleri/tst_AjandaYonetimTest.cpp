/*
 * Exercises adding, editing and deleting an agenda entry against a fake HTTP service. init() gives
 * each test a fresh environment and service, stores the service's address and a user with id 7,
 * and sets success answers for save and delete. A test may then override an answer, and drives
 * either AjandaYonetimPageState directly or the whole page, inside a KwNavigator where closing
 * matters. Results are read back from the requests the service received, the visible snack bar,
 * the error log and the navigator's depth. An entry id of -1 means a new entry; 12 is the stored
 * one built by kayitSatiri().
 */
#include "AjandaYonetimPage.h"
#include "BaseRepository.h"
#include "BllCariKart.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwListTileSecim.h"
#include "KwNavigator.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <ctime>

namespace {

// The same paths are used to set the service's answers and to look up the requests it received, so
// they must match what the page calls, including the /api prefix.
const QString getirYolu = QStringLiteral("/api/DigerIslemler/AjandaKayitGetirIdyeGore");
const QString kaydetYolu = QStringLiteral("/api/DigerIslemler/AjandaKayitEkleGuncelle");
const QString silYolu = QStringLiteral("/api/DigerIslemler/AjandaKayitSil");

// The agenda's tap on 15 March: that day at midnight, in UTC.
const QDateTime onBesMart(QDate(2024, 3, 15), QTime(0, 0), Qt::UTC);

// Joins the texts of the visible snack bar with a bar sign, so title and message compare as one
// string, such as "Bilgi|İşlem Başarılı!". With no snack bar the result is empty, which silme()
// uses to check that nothing was said.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

// What the error log holds, all its files together.
QString gunluk()
{
    const QDir d(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
    QString t;
    for (const QString &ad : d.entryList({ "*.txt" }, QDir::Files)) {
        QFile f(d.filePath(ad));
        // A log file that cannot be opened adds nothing, so it shows up as a failed contains() in
        // the calling test.
        if (f.open(QIODevice::ReadOnly))
            t += QString::fromUtf8(f.readAll());
    }
    return t;
}

// The service's answer for entry 12. OZEL_ALAN1 is JSON kept as text inside the row, so title and
// description have to be parsed a second time. The time has no Z, unlike the one a new untouched
// entry sends. OZEL_ALAN2 holds "ek" so that a test can see whether a field it did not edit
// survives a save.
QVariantMap kayitSatiri(const QVariant &cariId)
{
    return { { "ID", 12 }, { "KULLANICI_ID", 7 }, { "SIPARIS_ID", -1 }, { "CARI_ID", cariId }, { "URUN_ID", -1 },
        { "BIRIM_DETAY_ID", -1 }, { "MIKTAR", -1 }, { "FIYAT", -1 }, { "LOG_TURU", 8 },
        { "ISLEM_TARIHI", "2024-03-15 14:30:00.000" },
        { "OZEL_ALAN1", R"({"BASLIK":"Toplantı","ACIKLAMA":"Fiyat listesi"})" }, { "OZEL_ALAN2", "ek" } };
}

} // namespace

class AjandaYonetimTest : public QObject
{
    Q_OBJECT
private:
    // The environment is declared before the service, so the service is also the first to go if
    // the members are destroyed without cleanup().
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // Reads back what the latest save sent: the form field "log" holds the record as JSON text. At
    // least one save request must have arrived, as last() may not be called on an empty list;
    // callers therefore wait for kaydet() first.
    QVariantMap gonderilen() const
    {
        return KavJson::parse(m_servis->isteklerYolu(kaydetYolu).last().form.value("log").toUtf8()).toMap();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Pins the local zone so that results do not depend on the machine. Midnight UTC on 15
        // March is 03:00 in Istanbul, yet the tests expect "00:00", so a stray conversion to local
        // time would show. tzset() makes the C library take up the new value.
        qputenv("TZ", "Europe/Istanbul");
        tzset();
        // The expected snack bar texts below are Turkish literals, so the Turkish texts have to be
        // loaded before any test runs.
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
    }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // Page and state are given no address by the tests; storing the fake service's address
        // here is what leads their requests to it.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        KavLocalStorage().storagePersonelEkle({ { "ID", 7 }, { "AUTH_ID", 3 } });
        // Save and delete succeed unless a test sets another answer for the same path, as
        // basarisizKayit() does.
        m_servis->sonucVer(kaydetYolu, 1);
        m_servis->sonucVer(silYolu, 1);
        // Customer 55 is the one held locally. Tests use 99 and 77 for customers that have no row
        // here.
        BaseRepository("M_CLCARD").insertOrUpdate({ { "LOGICALREF", 55 }, { "DEFINITION_", "Elli Beş Ltd" } });
    }
    void cleanup()
    {
        // A snack bar left open would be found by gorunen() in the next test, and
        // kayitSirasindaKapanma() expects none.
        if (KwSnackBar *s = KwSnackBar::gorunen())
            s->kapat();
        // cariSecimi() installs a chooser that refers to a local variable of that test, so it must
        // not outlive the test.
        BllCariKart::cariSecici() = {};
        m_servis.reset();
        m_ortam.reset();
    }

    void yeniKayit()
    {
        // The third argument is 10 March at 08:00, but the time expected below is still the tapped
        // day, 15 March at 00:00.
        AjandaYonetimPageState d(-1, onBesMart, QDateTime(QDate(2024, 3, 10), QTime(8, 0)));
        bekle(d.init());
        // With id -1 there is nothing to load, so init() must not call the service.
        QVERIFY(m_servis->isteklerYolu(getirYolu).isEmpty());
        QVERIFY(!d.mevcut());
        d.baslikDegisti("Toplantı");
        d.aciklamaDegisti("Fiyat listesi");
        QVERIFY(bekle(d.kaydet()));
        const QVariantMap g = gonderilen();
        QCOMPARE(g.value("ID").toInt(), -1);
        QCOMPARE(g.value("KULLANICI_ID").toInt(), 7);
        // Comparing as QVariant and not through toInt() demands a real number: the text "-1" would
        // fail here.
        for (const char *k : { "SIPARIS_ID", "CARI_ID", "URUN_ID", "BIRIM_DETAY_ID", "MIKTAR", "FIYAT", "OZEL_ALAN2" })
            QVERIFY2(g.value(k) == QVariant(qlonglong(-1)), k);
        QCOMPARE(g.value("LOG_TURU").toInt(), 8);
        // The untouched time is still the UTC value of the tap, so its text ends in Z. Once a time
        // or date is chosen it is sent as local time without the Z, as saatSecimi() shows.
        QCOMPARE(g.value("ISLEM_TARIHI").toString(), QString("2024-03-15 00:00:00.000Z"));
        // The content must travel as text that contains JSON, not as a nested object, so the type
        // is checked before the text is parsed.
        QCOMPARE(g.value("OZEL_ALAN1").typeId(), QMetaType::QString);
        QCOMPARE(KavJson::parse(g.value("OZEL_ALAN1").toString().toUtf8()),
            QVariant(QVariantMap { { "BASLIK", "Toplantı" }, { "ACIKLAMA", "Fiyat listesi" } }));
        QCOMPARE(gorunenSnack(), QString("Bilgi|İşlem Başarılı!"));
        QCOMPARE(KwSnackBar::gorunen()->sureMs(), 2000);
    }

    // No input rules: an entry without a title goes out as it is.
    void bosBaslikKaydedilir()
    {
        // init() is not called, so kaydet() has to work from the constructor's state alone. Both
        // content keys are still sent, with empty strings, rather than left out.
        AjandaYonetimPageState d(-1, onBesMart);
        QVERIFY(bekle(d.kaydet()));
        QCOMPARE(KavJson::parse(gonderilen().value("OZEL_ALAN1").toString().toUtf8()),
            QVariant(QVariantMap { { "BASLIK", "" }, { "ACIKLAMA", "" } }));
    }

    // The time picker replaces hour and minute in local time; cancelling changes nothing.
    void saatSecimi()
    {
        AjandaYonetimPageState d(-1, onBesMart);
        QCOMPARE(d.saatMetni(), QString("00:00"));
        // KwBetik answers the dialogs with what the test scripts and notes each one in sorulanlar,
        // so no real picker has to be operated.
        KwBetik betik;
        betik.saat(QTime(14, 30));
        bekle(d.saatSec(nullptr));
        QCOMPARE(betik.sorulanlar, QStringList { "saatSec: Saat" });
        QCOMPARE(d.saatMetni(), QString("14:30"));
        // An invalid QTime plays the cancelled picker. It comes after a real choice, so falling
        // back to 00:00 would be noticed as well.
        betik.saat(QTime());
        bekle(d.saatSec(nullptr));
        QCOMPARE(d.saatMetni(), QString("14:30"));
        QVERIFY(bekle(d.kaydet()));
        QCOMPARE(gonderilen().value("ISLEM_TARIHI").toString(), QString("2024-03-15 14:30:00.000"));
    }

    void saatMetni_data()
    {
        QTest::addColumn<QTime>("saat");
        QTest::addColumn<QString>("metin");
        QTest::newRow("two digits each, as the list shows it") << QTime(9, 5) << "09:05";
        QTest::newRow("afternoon") << QTime(14, 30) << "14:30";
        QTest::newRow("ten past ten") << QTime(10, 10) << "10:10";
    }
    // Passes the time straight to saatSecildi(), so no dialog is involved. 09:05 checks the
    // leading zero in both parts, and 10:10 that a zero at the end is kept.
    void saatMetni()
    {
        QFETCH(QTime, saat);
        AjandaYonetimPageState d(-1, onBesMart);
        d.saatSecildi(saat);
        QTEST(d.saatMetni(), "metin");
    }

    // A chosen date keeps the hour and minute; a typed date that does not read changes nothing.
    void tarihSecimi()
    {
        AjandaYonetimPageState d(-1, onBesMart);
        d.saatSecildi(QTime(14, 30));
        d.tarihSecildi(QDate(2024, 3, 20));
        // February has no 31st, so this text is no date, and the empty value below is none either.
        // Both follow the valid choice, so the save must still carry 20 March at 14:30 and not
        // return to 15 March.
        d.tarihSecildi(QString("31.02.2024"));
        d.tarihSecildi(QVariant());
        QVERIFY(bekle(d.kaydet()));
        QCOMPARE(gonderilen().value("ISLEM_TARIHI").toString(), QString("2024-03-20 14:30:00.000"));
    }

    // An existing entry: the record as read, its content and time, its local customer; the
    // save sends the record with its own keys.
    void mevcutKayit()
    {
        // The answer has to be set before init(), which fetches entry 12 and takes content, time
        // and customer from it.
        m_servis->sonucVer(getirYolu, 1, kayitSatiri(55));
        AjandaYonetimPageState d(12, onBesMart);
        bekle(d.init());
        QCOMPARE(m_servis->isteklerYolu(getirYolu).first().form.value("kayitID"), QString("12"));
        QCOMPARE(d.icerik().value("BASLIK").toString(), QString("Toplantı"));
        QCOMPARE(d.icerik().value("ACIKLAMA").toString(), QString("Fiyat listesi"));
        QCOMPARE(d.saatMetni(), QString("14:30"));
        QVERIFY(d.secilenCari());
        QCOMPARE(d.secilenCari()->value("DEFINITION_").toString(), QString("Elli Beş Ltd"));
        // Only the title changes. The customer, the time and OZEL_ALAN2 must therefore go out as
        // they came in; "ek" turning into the -1 of a new entry would mean the record was built
        // anew.
        d.baslikDegisti("Toplantı 2");
        QVERIFY(bekle(d.kaydet()));
        const QVariantMap g = gonderilen();
        QCOMPARE(g.value("ID").toInt(), 12);
        QCOMPARE(g.value("CARI_ID").toInt(), 55);
        QCOMPARE(g.value("OZEL_ALAN2").toString(), QString("ek"));
        QCOMPARE(g.value("ISLEM_TARIHI").toString(), QString("2024-03-15 14:30:00.000"));
        QCOMPARE(KavJson::parse(g.value("OZEL_ALAN1").toString().toUtf8()).toMap().value("BASLIK").toString(),
            QString("Toplantı 2"));
    }

    // A customer not held here shows an empty name and keeps its key; clearing sends -1.
    void cariYereldeYokVeTemizleme_data()
    {
        QTest::addColumn<int>("cariId");
        QTest::addColumn<QString>("ad");
        QTest::newRow("held") << 55 << "Elli Beş Ltd";
        QTest::newRow("not held") << 99 << "";
    }
    void cariYereldeYokVeTemizleme()
    {
        QFETCH(int, cariId);
        m_servis->sonucVer(getirYolu, 1, kayitSatiri(cariId));
        AjandaYonetimPage sayfa(12, onBesMart);
        // The page loads its entry itself, without a call to init(), so the test waits for the
        // customer to appear.
        QTRY_VERIFY(sayfa.durum()->secilenCari());
        // For customer 99 secilenCari() still holds a value, only with an empty name. That differs
        // from no customer at all, which is what clearing leaves.
        QTEST(sayfa.durum()->secilenCari()->value("DEFINITION_").toString(), "ad");
        QVERIFY(bekle(sayfa.durum()->kaydet()));
        QCOMPARE(gonderilen().value("CARI_ID").toInt(), cariId);
        // The delete button may not be there until the tile shows the customer, so it is waited
        // for before the click.
        QTRY_VERIFY(sayfa.findChild<KwListTileSecim *>("cariSecimi")->silButonu());
        sayfa.findChild<KwListTileSecim *>("cariSecimi")->silButonu()->click();
        QVERIFY(!sayfa.durum()->secilenCari());
        // The label is searched again on each try, so the check also works if the tile is rebuilt
        // after clearing.
        QTRY_COMPARE(sayfa.findChild<QLabel *>("kwListTileDeger")->text(), QString("Cari seçmek için tıklayın."));
        QVERIFY(bekle(sayfa.durum()->kaydet()));
        QCOMPARE(gonderilen().value("CARI_ID").toInt(), -1);
    }

    void cariSecimi()
    {
        std::optional<QVariantMap> cevap;
        // The chooser refers to cevap, so one chooser gives both answers: first nothing, as when
        // closed, then customer 77 once cevap is filled.
        BllCariKart::cariSecici() = [&](int mod) -> QCoro::Task<QVariant> {
            Q_UNUSED(mod);
            co_return cevap ? QVariant(*cevap) : QVariant();
        };
        AjandaYonetimPageState d(-1, onBesMart);
        bekle(d.cariSec());
        QVERIFY(!d.secilenCari());
        cevap = QVariantMap { { "LOGICALREF", 77 }, { "DEFINITION_", "Yetmiş Yedi" } };
        bekle(d.cariSec());
        // Customer 77 is not in the local table, so this name can only have come from the
        // chooser's answer. Its LOGICALREF is what the save sends as CARI_ID.
        QCOMPARE(d.secilenCari()->value("DEFINITION_").toString(), QString("Yetmiş Yedi"));
        QVERIFY(bekle(d.kaydet()));
        QCOMPARE(gonderilen().value("CARI_ID").toInt(), 77);
    }

    // A refused save warns and keeps the page and its input; it can be saved again.
    // A refusal says so once, with the service's reason when it sent one and that nothing
    // was kept, and goes into the error log.
    void basarisizKayit_data()
    {
        QTest::addColumn<QString>("neden");
        QTest::addColumn<QString>("snack");
        QTest::newRow("no reason") << QString()
                                   << QString("Uyarı|İşlem sırasında bir hata ile karşılaşıldı!\nHiçbir şey kaydedilmedi.");
        QTest::newRow("the service's reason")
            << QString("Kullanıcı kapalı")
            << QString("Uyarı|İşlem sırasında bir hata ile karşılaşıldı!\nKullanıcı kapalı\nHiçbir şey kaydedilmedi.");
    }
    void basarisizKayit()
    {
        QFETCH(QString, neden);
        QFETCH(QString, snack);
        // Result 0 is a refusal, and the last argument is the service's reason. An empty reason
        // must leave no blank line in the message.
        m_servis->sonucVer(kaydetYolu, 0, QVariant(), neden);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        // A page underneath gives the navigator a depth of 2, so closing the entry page can be
        // seen as a drop to 1.
        nav.push(new QWidget, "alt");
        auto *sayfa = new AjandaYonetimPage(-1, onBesMart);
        nav.push(sayfa, "AjandaYonetimPage");
        sayfa->durum()->baslikDegisti("Toplantı");
        bekle(sayfa->kaydet());
        QCOMPARE(gorunenSnack(), snack);
        // The log is searched for the service's reason when there is one, otherwise for the fixed
        // sentence that nothing was kept.
        QVERIFY(gunluk().contains(neden.isEmpty() ? QString("Hiçbir şey kaydedilmedi.") : neden));
        QCOMPARE(nav.ustSayfa(), sayfa);
        QCOMPARE(sayfa->durum()->icerik().value("BASLIK").toString(), QString("Toplantı"));
        m_servis->sonucVer(kaydetYolu, 1);
        bekle(sayfa->kaydet());
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 2);
        // A successful save closes the page, so sayfa must not be used from here on.
        QTRY_COMPARE(nav.derinlik(), 1);
    }

    // A second press while the save runs sends nothing.
    void ciftBasma()
    {
        // The 300 ms delay keeps the first save running while the second click arrives.
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        AjandaYonetimPage sayfa(-1, onBesMart);
        auto *kaydet = sayfa.findChild<QToolButton *>("kaydetButonu");
        kaydet->click();
        kaydet->click();
        QTRY_COMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        QTRY_VERIFY(sayfa.durum()->hazir());
        // hazir() tells that the first save has ended; the further 100 ms give a wrongly sent
        // second request time to arrive.
        QTest::qWait(100);
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
    }

    // Delete asks nothing and closes whatever the answer, a refusal saying so; a new entry
    // has no delete button.
    void silme_data()
    {
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("snack");
        QTest::newRow("deleted") << 1 << QString();
        QTest::newRow("refused") << 0
                                 << QString("Uyarı|İşlem sırasında bir hata ile karşılaşıldı!\nHiçbir şey kaydedilmedi.");
    }
    void silme()
    {
        QFETCH(int, sonuc);
        QFETCH(QString, snack);
        m_servis->sonucVer(getirYolu, 1, kayitSatiri(55));
        m_servis->sonucVer(silYolu, sonuc);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        nav.push(new QWidget, "alt");
        auto *yeni = new AjandaYonetimPage(-1, onBesMart);
        QVERIFY(!yeni->findChild<QToolButton *>("silButonu"));
        // This page was never pushed, so no navigator takes care of it and the test deletes it.
        delete yeni;
        auto *sayfa = new AjandaYonetimPage(12, onBesMart);
        nav.push(sayfa, "AjandaYonetimPage");
        // No answers are scripted, since none should be needed; an empty sorulanlar below shows
        // that no question was put.
        KwBetik betik;
        sayfa->findChild<QToolButton *>("silButonu")->click();
        QTRY_COMPARE(nav.derinlik(), 1);
        QCOMPARE(m_servis->isteklerYolu(silYolu).first().form.value("kayitID"), QString("12"));
        QVERIFY(betik.sorulanlar.isEmpty());
        QVERIFY(m_servis->isteklerYolu(kaydetYolu).isEmpty());
        QCOMPARE(gorunenSnack(), snack);
    }

    // A failed load leaves the form as for a new entry, and says so.
    void basarisizYukleme()
    {
        m_servis->sonucVer(getirYolu, 0);
        AjandaYonetimPageState d(12, onBesMart);
        bekle(d.init());
        QCOMPARE(d.icerik().value("BASLIK").toString(), QString());
        QVERIFY(!d.secilenCari());
        // The date stays the one given to the constructor. The message lacks the sentence that
        // nothing was kept, as this was a load and not a save.
        QCOMPARE(d.tarih(), onBesMart);
        QCOMPARE(gorunenSnack(), QString("Uyarı|İşlem sırasında bir hata ile karşılaşıldı!"));
        QVERIFY(gunluk().contains("İşlem sırasında bir hata ile karşılaşıldı!"));
    }

    // Leaving with an edit that was not saved asks; No stays with what was typed, Yes
    // leaves. Untouched, loaded or just saved, it leaves without a question.
    void kaydedilmemisSorulur_data()
    {
        QTest::addColumn<qint64>("dataId");
        QTest::addColumn<QString>("degisiklik");
        QTest::addColumn<bool>("sorulur");
        QTest::newRow("new, untouched") << qint64(-1) << QString() << false;
        QTest::newRow("loaded, untouched") << qint64(12) << QString() << false;
        QTest::newRow("title typed") << qint64(-1) << QString("baslik") << true;
        QTest::newRow("time chosen") << qint64(12) << QString("saat") << true;
        QTest::newRow("customer cleared") << qint64(12) << QString("cari") << true;
        QTest::newRow("typed, then saved") << qint64(-1) << QString("kaydedildi") << false;
    }
    void kaydedilmemisSorulur()
    {
        QFETCH(qint64, dataId);
        QFETCH(QString, degisiklik);
        QFETCH(bool, sorulur);
        m_servis->sonucVer(getirYolu, 1, kayitSatiri(55));
        // a failed save keeps the page open, so only the question decides
        m_servis->sonucVer(kaydetYolu, degisiklik == "kaydedildi" ? 1 : 0);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        nav.push(new QWidget, "alt");
        yigin.show();
        // The navigator closes the page during the test; a QPointer becomes null when its object
        // is deleted, where a plain pointer would dangle.
        QPointer<AjandaYonetimPage> sayfa = new AjandaYonetimPage(dataId, onBesMart);
        nav.push(sayfa, "AjandaYonetimPage");
        // An edit made before the entry arrived could be overwritten by it, so entry 12 has to be
        // loaded first.
        if (dataId > 0)
            QTRY_COMPARE(sayfa->durum()->icerik().value("BASLIK").toString(), QString("Toplantı"));
        if (degisiklik == "baslik" || degisiklik == "kaydedildi")
            sayfa->durum()->baslikDegisti("Toplantı");
        else if (degisiklik == "saat")
            sayfa->durum()->saatSecildi(QTime(9, 45));
        else if (degisiklik == "cari")
            sayfa->durum()->cariTemizle();
        if (degisiklik == "kaydedildi") {
            // Saved through the state, because the page's own kaydet() closes the page on success
            // and would leave nothing for geri() to test.
            QVERIFY(bekle(sayfa->durum()->kaydet()));
            QVERIFY(!sayfa->durum()->kaydedilmemisVar());
        }
        KwBetik betik;
        // The first attempt to leave is answered No: rows that ask stay at depth 2, the others
        // drop to 1 without using the answer.
        betik.onay(false);
        bekle(nav.geri());
        QCOMPARE(betik.sorulanlar.size(), sorulur ? 1 : 0);
        QCOMPARE(nav.derinlik(), sorulur ? 2 : 1);
        if (!sorulur)
            return;
        betik.onay(true);
        bekle(nav.geri());
        QCOMPARE(nav.derinlik(), 1);
        // Only rows that ask get this far, so the request of the saved row does not disturb this
        // check: answering Yes discards the edit and does not save it.
        QVERIFY(m_servis->isteklerYolu(kaydetYolu).isEmpty());
    }

    // Return in the title field must not act as a press of the save button. The typed text reaches
    // the state as it is entered; the wait afterwards gives an unwanted request time to arrive.
    void enterKaydetmez()
    {
        AjandaYonetimPage sayfa(-1, onBesMart);
        auto *baslik = sayfa.findChild<QWidget *>("BASLIK")->findChild<QLineEdit *>();
        QVERIFY(baslik);
        QTest::keyClicks(baslik, "Ziyaret");
        QCOMPARE(sayfa.durum()->icerik().value("BASLIK").toString(), QString("Ziyaret"));
        QTest::keyClick(baslik, Qt::Key_Return);
        QTest::qWait(100);
        QVERIFY(m_servis->isteklerYolu(kaydetYolu).isEmpty());
    }

    // Deletes the page while its save is still unanswered. The request is awaited first, so the
    // deletion falls inside the 300 ms delay, and the 500 ms wait outlasts it. When the answer
    // comes, the rest of the save must neither touch the deleted page nor show a snack bar.
    void kayitSirasindaKapanma()
    {
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        auto *sayfa = new AjandaYonetimPage(-1, onBesMart);
        sayfa->kaydet();
        QTRY_COMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        delete sayfa;
        QTest::qWait(500);
        QVERIFY(!KwSnackBar::gorunen());
    }
};

// The moc file is included below because the class with Q_OBJECT is defined in a source file and
// not in a header.
KAV_TEST(AjandaYonetimTest)
#include "tst_AjandaYonetimTest.moc"
