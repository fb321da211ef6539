/*
 * Tests the announcement list page and the announcement editor against a fake service that records
 * requests and returns prepared answers. The list tests replace the process-wide page opener with
 * a recorder, so they see which page would open, and with which ID, without building an editor;
 * the editor tests put a real editor on a navigator through ac(). Both pages start loading by
 * themselves, so a test prepares its answers before it creates the page. Outcomes are read from
 * the recorded form fields, the snack bar, the error bars inside the pages, the number of log
 * files and the navigation depth, where 2 means the editor is open and 1 that it has closed.
 */
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "KwAppBar.h"
#include "KwMultipleSelectBox.h"
#include "KwNavigator.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "portal_icerik/DuyuruEklePage.h"
#include "portal_icerik/DuyuruHaberYonetimPage.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

const QString liste = QStringLiteral("/api/V604Genel/DuyurulariGetir");
const QString getir = QStringLiteral("/api/V604Genel/DuyuruGetirIdyeGore");
const QString kaydetYolu = QStringLiteral("/api/V604Genel/DuyuruEkleGuncelle");
const QString sil = QStringLiteral("/api/V604Genel/DuyuruSil");

// Title and message are joined with '|'; a message of several lines keeps its line breaks. An
// empty string stands for no visible bar, which some tests expect.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

// The entries of the error log.
qsizetype gunlukler()
{
    // Files are counted, not read, so the tests take the number beforehand and expect it to grow
    // by one.
    return QDir(DosyaKonumlari::aktif().hataGunlukleriKlasoru()).entryList(QDir::Files).size();
}

// Lists the keys in the order they stand in the text, which a parsed QVariantMap would lose
// because it sorts by key. {"ID":-1,"BASLIK":""} gives ID, BASLIK. The lookbehind skips a quote
// that is escaped, so JSON nested inside a string value adds no keys.
QStringList anahtarlar(const QString &json)
{
    static const QRegularExpression k(QStringLiteral("(?<!\\\\)\"(\\w+)\":"));
    QStringList l;
    for (const auto &m : k.globalMatch(json))
        l << m.captured(1);
    return l;
}

QVariantMap duyuru(qint64 id, const QString &baslik, const QString &tarih)
{
    return { { "ID", id }, { "BASLIK", baslik }, { "ISLEM_TARIHI", tarih } };
}

} // namespace

class DuyuruHaberYonetimTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // One entry for each page the code under test asked to open: its name and its arguments.
    QList<QPair<QString, QVariantMap>> m_acilan;

    // nav points to yigin, so yigin is declared first and destroyed last. sayfa is a borrowed
    // pointer: once the editor has closed itself, the tests look at nav and the recorded requests
    // and no longer at the page.
    struct Acik
    {
        QStackedWidget yigin;
        KwNavigator nav { &yigin };
        DuyuruEklePage *sayfa = nullptr;
    };
    // A plain widget goes in first to stand for the list page, so the editor sits at depth 2 and
    // has something to return to. An id of -1 opens a new announcement, any other used here a
    // stored one.
    void ac(Acik &a, qint64 id)
    {
        a.nav.push(new QWidget, QStringLiteral("/DuyuruHaberYonetimiPage"));
        a.sayfa = new DuyuruEklePage(id);
        a.nav.push(a.sayfa, QStringLiteral("DuyuruEklePage"));
        a.yigin.show();
    }
    // The raw JSON text of the latest save, or an empty string if nothing was sent.
    QString kaydedilen() const
    {
        const auto l = m_servis->isteklerYolu(kaydetYolu);
        return l.isEmpty() ? QString() : l.last().form.value("duyuru");
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // List, save and delete succeed unless a test says otherwise. Reading a single
        // announcement has no default, so a test that opens a stored one prepares that answer
        // itself.
        m_servis->sonucVer(liste, 1, QVariantList {});
        m_servis->sonucVer(kaydetYolu, 1);
        m_servis->sonucVer(sil, 1);
        m_acilan.clear();
        // Records the call and finishes at once with an empty result, as if the opened page had
        // been closed straight away. The list page then goes on to whatever it does after an
        // editor returns.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(s, a);
            co_return QVariant();
        };
    }
    void cleanup()
    {
        // The opener is process-wide and captures this object, so it is emptied before another
        // test class can call it.
        SayfaKayitlari::acici() = {};
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->reject();
        while (KwSnackBar *s = KwSnackBar::gorunen()) {
            s->kapat();
            QCoreApplication::processEvents();
        }
        m_servis.reset();
        m_ortam.reset();
    }

    void listeSabitFiltreyleIstenir()
    {
        // Lower bound for the time the page writes into the filter. With the millisecond taken off
        // again in the last check, the stamp may lie up to 2 ms before the start of the test.
        const QDateTime once = QDateTime::currentDateTime().addMSecs(-1);
        DuyuruHaberYonetimPage sayfa;
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 1);
        const QString filtre = m_servis->isteklerYolu(liste).first().form.value("duyuruHaber");
        // Compared as a sequence, so a key that is added, missing or moved fails the test.
        QCOMPARE(anahtarlar(filtre),
            (QStringList { "ID", "BASLIK", "BASLANGIC_TARIHI", "BITIS_TARIHI", "GRUPKODU", "CLSPECODE1", "CLSPECODE2",
                "CLSPECODE3", "CLSPECODE4", "CLSPECODE5", "CLCYPHCODE", "RESIM", "TUR", "AKTIF", "ISLEM_TARIHI",
                "SON_GUNCELLEME_TARIHI", "EKLEYEN_CLIENT_ID", "GUNCELLEYEN_CLIENT_ID" }));
        // The raw text is checked because null, "" and -1 are distinct here: the dates are null,
        // the title is empty and the ID is -1.
        QVERIFY2(
            filtre.startsWith(R"({"ID":-1,"BASLIK":"","BASLANGIC_TARIHI":null,"BITIS_TARIHI":null,"GRUPKODU":"",)"),
            qPrintable(filtre));
        QVERIFY(filtre.contains(R"("RESIM":"","TUR":1,"AKTIF":1,"ISLEM_TARIHI":")"));
        QVERIFY(
            filtre.endsWith(R"(","SON_GUNCELLEME_TARIHI":null,"EKLEYEN_CLIENT_ID":-1,"GUNCELLEYEN_CLIENT_ID":-1})"));
        const QString zaman = KavJson::parse(filtre.toUtf8()).toMap().value("ISLEM_TARIHI").toString();
        // Accepts a space between date and time and three or six fraction digits: 2024-03-05
        // 14:07:09.125 passes, the same stamp with a T does not.
        static const QRegularExpression bicim(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}(\d{3})?$)");
        QVERIFY2(bicim.match(zaman).hasMatch(),
            qPrintable(zaman));
        QVERIFY(KavTarih::oku(zaman)->zaman >= once.addMSecs(-1));
    }

    void bosListeKutusuYeniDuyuruAcar()
    {
        DuyuruHaberYonetimPage sayfa;
        QTRY_VERIFY(sayfa.findChild<QWidget *>("bosDuyuruKutusu"));
        QVERIFY(KwTest::metinler(&sayfa).contains("Henüz duyuru eklenmemiş"));
        sayfa.findChild<QPushButton *>("ilkDuyuru")->click();
        // The second request is the reload after the opener has returned. The recorder returns at
        // once, so the reload follows directly, and the other button below brings a third in the
        // same way.
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 2);
        QCOMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first().first, QString("DuyuruEklePage"));
        // -1 is the ID of an announcement that does not exist yet.
        QCOMPARE(m_acilan.first().second.value("duyuruId").toLongLong(), -1);
        sayfa.findChild<QPushButton *>("yeniDuyuru")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 3);
    }

    void satirlarCevapSirasiyla()
    {
        // IDs run 4, 2 and the newer date comes last, so sorting by ID or newest first would swap
        // the rows. The two dates use different forms, one with a T and one with a space and
        // milliseconds, and both must show as day.month.year.
        m_servis->sonucVer(liste, 1,
            QVariantList {
                duyuru(4, "Kampanya", "2024-03-05T14:07:09"), duyuru(2, "Tatil", "2024-12-31 08:00:00.000") });
        DuyuruHaberYonetimPage sayfa;
        QTRY_COMPARE(sayfa.findChildren<QLabel *>("BASLIK").size(), 2);
        QStringList basliklar, tarihler;
        for (auto *l : sayfa.findChildren<QLabel *>("BASLIK"))
            basliklar << l->text();
        for (auto *l : sayfa.findChildren<QLabel *>("ISLEM_TARIHI"))
            tarihler << l->text();
        QCOMPARE(basliklar, (QStringList { "Kampanya", "Tatil" }));
        QCOMPARE(tarihler, (QStringList { "05.03.2024", "31.12.2024" }));
        QVERIFY(!sayfa.findChild<QWidget *>("bosDuyuruKutusu"));
        // Row names count from 0, so duyuru_1 is the second row, the one with ID 2. The signal is
        // emitted directly, so the page need not be shown.
        Q_EMIT sayfa.findChild<KwTiklanabilir *>("duyuru_1")->tiklandi();
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 2);
        QCOMPARE(m_acilan.first().second.value("duyuruId").toLongLong(), 2);
    }

    void listesizCevapSatirlariKorur()
    {
        m_servis->sonucVer(liste, 1, QVariantList { duyuru(4, "Kampanya", "2024-03-05T14:07:09") });
        DuyuruHaberYonetimPage sayfa;
        QTRY_COMPARE(sayfa.durum()->satirlar.size(), 1);
        // The answer is switched to a failure after the first load has delivered its row;
        // otherwise there would be nothing to keep.
        m_servis->sonucVer(liste, 99, QVariant(), "zaman aşımı");
        const qsizetype once = gunlukler();
        sayfa.durum()->duyurulariGetirMetod();
        QTRY_COMPARE(sayfa.durum()->durum, DuyuruHaberYonetimPageState::Durum::Hata);
        // the page redraws on a queued signal: wait for the bar, not just the state
        QTRY_VERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi"));
        // The old row stays and the box for an empty list does not appear: a failed load is not an
        // empty one.
        QCOMPARE(sayfa.findChildren<QLabel *>("BASLIK").size(), 1);
        QVERIFY(!sayfa.findChild<QWidget *>("bosDuyuruKutusu"));
        // the bar is the one message: the service's text over the rows kept, logged once
        QWidget *bant = sayfa.findChild<QWidget *>("yuklemeHatasi");
        QLabel *neden = bant->findChild<QLabel *>("yuklemeHatasiNedeni");
        QCOMPARE(neden ? neden->text() : QString(), QString("zaman aşımı"));
        QCOMPARE(bant->findChild<QLabel *>("yuklemeHatasiKalan")->text(),
            Static::getLangData("Gösterilen kayıtlar önceki yüklemeden."));
        QVERIFY(!KwSnackBar::gorunen());
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QTRY_COMPARE(gunlukler(), once + 1);
    }

    // Without the service the bar says it could not be reached, not only that the list failed.
    void servisYokkenNedeniyle()
    {
        // The stored address stays as it was, but nothing listens there when the page makes its
        // first request.
        m_servis.reset();
        DuyuruHaberYonetimPage sayfa;
        QTRY_VERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi"));
        QLabel *neden = sayfa.findChild<QWidget *>("yuklemeHatasi")->findChild<QLabel *>("yuklemeHatasiNedeni");
        QCOMPARE(neden ? neden->text() : QString(), Static::getLangData("servise_baglanilamadi"));
        QCOMPARE(sayfa.findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        QVERIFY(!sayfa.findChild<QWidget *>("bosDuyuruKutusu"));
    }

    void silmeSormadanGider_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<int>("listeIstegi");
        // The last column counts list requests: the first load plus one reload after a successful
        // delete, and the first load alone after a refusal.
        QTest::newRow("deleted") << 1 << "Bilgi|İşlem başarıyla tamamlandı" << 2;
        QTest::newRow("refused") << 99 << "Uyarı|İşlem sırasında bir hata oluştu\nDuyuru yayında\nHiçbir şey kaydedilmedi."
                                 << 1;
    }
    void silmeSormadanGider()
    {
        QFETCH(int, kod);
        m_servis->sonucVer(sil, kod, QVariant(), kod == 1 ? QString() : QString("Duyuru yayında"));
        m_servis->sonucVer(liste, 1, QVariantList { duyuru(4, "Kampanya", "2024-03-05T14:07:09") });
        DuyuruHaberYonetimPage sayfa;
        QTRY_VERIFY(sayfa.findChild<QToolButton *>("silButonu"));
        sayfa.findChild<QToolButton *>("silButonu")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(sil).size(), 1);
        // The row's ID travels as text in the form field duyuruId.
        QCOMPARE(m_servis->isteklerYolu(sil).first().form.value("duyuruId"), QString("4"));
        QFETCH(QString, snack);
        QTRY_COMPARE(gorunenSnack(), snack);
        QFETCH(int, listeIstegi);
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), listeIstegi);
        // The polling check passes as soon as the number fits. Waiting and counting again catches
        // a reload that comes one time too many.
        QTest::qWait(50);
        QCOMPARE(m_servis->isteklerYolu(liste).size(), listeIstegi);
        // No question is put before deleting; one click on the button is enough to send the
        // request.
        QVERIFY(!KwTest::acikDiyalog(50));
    }

    void yeniDuyuruVarsayilanlari()
    {
        // The clock is handed in, so the whole record can be compared as fixed text. The end date
        // is the start plus ten days at the same time of day: 5 March becomes 15 March.
        const QDateTime simdi(QDate(2024, 3, 5), QTime(14, 7, 9, 125));
        DuyuruEklePageState s(-1, simdi);
        // A new announcement has nothing to read, so its state is complete as soon as it is built.
        QCOMPARE(s.okuma, PortalIcerik::Okuma::Tamam);
        QCOMPARE(s.baslik(), QString("Yeni İçerik"));
        // GRUPKODU is a string that contains a list, "[]", and not a JSON array. The comparison
        // covers the order of the keys as well as their values.
        const QString json = QString::fromUtf8(s.kayitJson());
        QCOMPARE(json,
            QString(
                R"({"ID":-1,"BASLIK":"","DETAY":"","BASLANGIC_TARIHI":"2024-03-05 14:07:09.125",)"
                R"("BITIS_TARIHI":"2024-03-15 14:07:09.125","GRUPKODU":"[]","CLSPECODE1":"*","CLSPECODE2":"*",)"
                R"("CLSPECODE3":"*","CLSPECODE4":"*","CLSPECODE5":"*","CLCYPHCODE":"*","RESIM":"","TUR":1,"AKTIF":1,)"
                R"("ISLEM_TARIHI":"","SON_GUNCELLEME_TARIHI":"","EKLEYEN_CLIENT_ID":-1,"GUNCELLEYEN_CLIENT_ID":-1,)"
                R"("SPEC_FIELD1":"","SPEC_FIELD2":"","SPEC_FIELD3":""})"));
    }

    void kullaniciSecimi()
    {
        // The users offered for selection come from this local table, so the rows must be there
        // before the editor opens.
        KavSql::calistir(veritabani(),
            QStringLiteral("insert into M_USER (ID, CLIENT_NAME) values (3,'Ali'),(5,'Can'),(7,'Veli')"), {});
        Acik a;
        ac(a, -1);
        QTRY_COMPARE(a.sayfa->durum()->kullanicilar.size(), 3);
        // The chosen IDs become the text "[3,7]" in the record, while the box shows the matching
        // names and leaves out user 5. Clearing the choice below gives "[]", not an empty string.
        a.sayfa->durum()->kullanicilarSecildi({ 3, 7 });
        QCOMPARE(a.sayfa->durum()->kayit().value("GRUPKODU").toString(), QString("[3,7]"));
        QTRY_COMPARE(
            a.sayfa->findChild<KwMultipleSelectBox *>("GRUPKODU")->altBaslikEtiketi()->text(), QString("Ali, Veli"));
        a.sayfa->durum()->kullanicilarSecildi({});
        QCOMPARE(a.sayfa->durum()->kayit().value("GRUPKODU").toString(), QString("[]"));
    }

    void yerelKullaniciYoksaSecimBos()
    {
        Acik a;
        ac(a, -1);
        QTRY_VERIFY(a.sayfa->findChild<KwMultipleSelectBox *>("GRUPKODU"));
        // The user list is empty before and after it is read, so there is no change to poll for; a
        // short wait gives the read time to finish.
        QTest::qWait(20);
        QVERIFY(a.sayfa->durum()->kullanicilar.isEmpty());
        QCOMPARE(a.sayfa->findChild<KwMultipleSelectBox *>("GRUPKODU")->altBaslikEtiketi()->text(),
            Static::getLangData("parametre_secilmedi"));
    }

    void tarihSecimi_data()
    {
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QString>("kalan");
        QTest::newRow("a date, at midnight") << QVariant(QDate(2025, 1, 2)) << "2025-01-02 00:00:00.000";
        // 31 February does not exist, so the text yields no date and the former end stays: 5 March
        // 2024 plus the default ten days. A valid date replaces the time of day too, with
        // midnight.
        QTest::newRow("text of no date keeps the old") << QVariant(QString("31.02.2025")) << "2024-03-15 14:07:09.125";
        QTest::newRow("an invalid date keeps the old") << QVariant(QDate()) << "2024-03-15 14:07:09.125";
    }
    void tarihSecimi()
    {
        QFETCH(QVariant, deger);
        DuyuruEklePageState s(-1, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 125)));
        s.tarihDegisti("BITIS_TARIHI", deger);
        // QTEST compares with the data column named here, which is why kalan is not fetched above.
        QTEST(s.kayit().value("BITIS_TARIHI").toString(), "kalan");
    }

    void kayitliDuyuruGrupKodunuKorur_data()
    {
        QTest::addColumn<QVariant>("grup");
        QTest::addColumn<QVariantList>("secili");
        // A code that is not a list selects nobody, and neither does null; "[3]" selects user 3.
        // In all three cases the stored value must come back unchanged when saved.
        QTest::newRow("plain code") << QVariant("BAYI") << QVariantList {};
        QTest::newRow("list") << QVariant("[3]") << QVariantList { 3 };
        QTest::newRow("null") << QVariant() << QVariantList {};
    }
    void kayitliDuyuruGrupKodunuKorur()
    {
        QFETCH(QVariant, grup);
        QFETCH(QVariantList, secili);
        // AKTIF 0 differs from the 1 of a new record, and EK_ALAN is not among a new record's
        // fields. Both have to survive the save, so the editor must send back what it read and not
        // a freshly built record.
        m_servis->sonucVer(getir, 1,
            QVariantMap {
                { "ID", 5 }, { "BASLIK", "Tatil" }, { "GRUPKODU", grup }, { "AKTIF", 0 }, { "EK_ALAN", "x" } });
        Acik a;
        ac(a, 5);
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Tamam);
        // The read request spells its field duyuruID, while the delete request uses duyuruId.
        QCOMPARE(m_servis->isteklerYolu(getir).first().form.value("duyuruID"), QString("5"));
        QCOMPARE(a.sayfa->durum()->seciliKullanicilar, secili);
        QTRY_COMPARE(a.sayfa->findChild<KwAppBar *>()->baslikEtiketi()->text(), QString("Tatil"));
        a.sayfa->findChild<QToolButton *>("kaydetButonu")->click();
        // An accepted save closes the editor, which brings the depth from 2 to 1.
        QTRY_COMPARE(a.nav.derinlik(), 1);
        QCOMPARE(gorunenSnack(), QString("Bilgi|Kayıt Başarılı Bir Şekilde Eklendi/Güncellendi"));
        const QVariantMap giden = KavJson::parse(kaydedilen().toUtf8()).toMap();
        // A plain code stays as stored: "[]" would address everybody.
        QCOMPARE(giden.value("GRUPKODU"), grup);
        QCOMPARE(giden.value("ID").toLongLong(), 5);
        QCOMPARE(giden.value("EK_ALAN").toString(), QString("x"));
        QCOMPARE(giden.value("AKTIF").toLongLong(), 0);
    }

    // Save pressed twice while the first request is held: one announcement is sent and the
    // editor closes on its answer.
    void ikinciBasisTekKayit()
    {
        m_servis->sonucVer(getir, 1, QVariantMap { { "ID", 5 }, { "BASLIK", "Tatil" } });
        Acik a;
        ac(a, 5);
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Tamam);
        m_servis->yavasGecikmeMs = 300;
        int kayitlar = 0;
        // Holds the first save for 300 ms and nothing else. A second save would be answered at
        // once and would show in the count below.
        m_servis->arizaSecici = [&](const FakeService::Istek &i) {
            return i.path == kaydetYolu && kayitlar++ == 0 ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        auto *buton = a.sayfa->findChild<QToolButton *>("kaydetButonu");
        buton->click();
        buton->click();
        QTRY_COMPARE(a.nav.derinlik(), 1);
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        // The selector refers to kayitlar by reference, so it is taken out before that variable
        // goes away.
        m_servis->arizaSecici = {};
    }

    void okunamayanDuyuruKaydedilmez()
    {
        m_servis->sonucVer(getir, 99, QVariant(), "Duyuru bulunamadı");
        // Taken before the editor opens, because the failed read writes its log entry without
        // further action from the test.
        const qsizetype once = gunlukler();
        Acik a;
        ac(a, 5);
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Hata);
        // the bar on the form is the one message, with the service's text
        QTRY_VERIFY(a.sayfa->findChild<QWidget *>("okumaHatasi"));
        QLabel *neden = a.sayfa->findChild<QWidget *>("okumaHatasi")->findChild<QLabel *>("okumaHatasiNedeni");
        QCOMPARE(neden ? neden->text() : QString(), QString("Duyuru bulunamadı"));
        QCOMPARE(gorunenSnack(), QString());
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QTRY_COMPARE(gunlukler(), once + 1);
        // Nothing was read, so there is no record to send: the button brings up a warning, no
        // request leaves and the editor stays open.
        a.sayfa->findChild<QToolButton *>("kaydetButonu")->click();
        QTRY_COMPARE(gorunenSnack(), QString("Uyarı|Kayıt okunamadı."));
        QTest::qWait(50);
        QVERIFY(m_servis->isteklerYolu(kaydetYolu).isEmpty());
        QCOMPARE(a.nav.derinlik(), 2);
    }

    void reddedilenKayitAcikKalir()
    {
        m_servis->sonucVer(kaydetYolu, 99, QVariant(), "Başlık çok uzun");
        Acik a;
        ac(a, -1);
        a.sayfa->findChild<QToolButton *>("kaydetButonu")->click();
        // The bar holds the general message, then the service's own reason, then the line that
        // nothing was saved.
        QTRY_COMPARE(gorunenSnack(),
            QString("Uyarı|İşlem Sırasında Bir Hata Oluştu!\nBaşlık çok uzun\nHiçbir şey kaydedilmedi."));
        QCOMPARE(a.nav.derinlik(), 2);
        // The request did go out, with the ID of a new record, so the refusal came from the
        // service and not from a check in the editor.
        QCOMPARE(KavJson::parse(kaydedilen().toUtf8()).toMap().value("ID").toLongLong(), -1);
    }

    void yuklenirkenKapanir_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("list") << liste;
        QTest::newRow("editor") << getir;
    }
    void yuklenirkenKapanir()
    {
        QFETCH(QString, yol);
        // Needed by the editor case; the list case uses the empty list from init.
        m_servis->sonucVer(getir, 1, duyuru(5, "x", "2024-03-05"));
        m_servis->yavasGecikmeMs = 300;
        // Only the path under test is slowed. yol is captured by value, so the selector does not
        // depend on this function's variables.
        m_servis->arizaSecici = [yol](const FakeService::Istek &i) {
            return i.path == yol ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        // The cast gives both branches a common type, as the conditional operator does not find
        // the shared base class by itself.
        QWidget *w = yol == liste ? static_cast<QWidget *>(new DuyuruHaberYonetimPage) : new DuyuruEklePage(5);
        QTRY_COMPARE(m_servis->isteklerYolu(yol).size(), 1);
        delete w;
        // 500 ms is longer than the 300 ms delay, so the answer falls due while the page is
        // already gone. It must neither reach the deleted page nor bring up a message.
        QTest::qWait(500);
        QVERIFY(gorunenSnack().isEmpty());
    }
};

KAV_TEST(DuyuruHaberYonetimTest)
#include "tst_DuyuruHaberYonetimTest.moc"
