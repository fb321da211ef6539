/*
 * Tests the Ajanda state and its page against a fake service: which entries belong to a day, how
 * their texts are read, what a failed read leaves behind, and how the editor and the calendar act
 * on the list. The first tests use AjandaPageState alone, with a fixed present moment, and the
 * later ones the page with its calendar widget. Days travel as midnight in UTC while entries are
 * shown in local time, so initTestCase fixes the time zone first. Each test starts from an empty
 * list and scripts its entries before the read that should find them.
 */
#include "AjandaPage.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextCharFormat>
#include <ctime>

namespace {

const QString listeYolu = QStringLiteral("/api/DigerIslemler/AjandaKayitlariGetir");

// The special field is added only when a valid value is given, so a test can have a row that lacks
// the key altogether, which is not the same as an empty text.
QVariantMap kayit(qint64 id, const QString &tarih, const QVariant &ozel = QVariant(), const QString &unvan = "On İki Ltd")
{
    QVariantMap m { { "ID", id }, { "TARIH", tarih }, { "CARI_UNVAN", unvan } };
    if (ozel.isValid())
        m.insert("OZEL_ALAN1", ozel);
    return m;
}

// Title and description travel as one JSON text inside the entry's OZEL_ALAN1 field; this builds
// that text.
QString icerik(const QString &baslik, const QString &aciklama)
{
    return QString::fromUtf8(KavJson::yaz(QVariantMap { { "BASLIK", baslik }, { "ACIKLAMA", aciklama } }));
}

// Keeps the order of the list, so comparing IDs also checks the order of the entries.
QList<qint64> idler(const QList<QVariantMap> &l)
{
    QList<qint64> s;
    for (const QVariantMap &m : l)
        s << m.value("ID").toLongLong();
    return s;
}

// The form in which a calendar day is handed to tarihSec and comes back as the editor's "tarih"
// argument. Local midnight would be another moment: in Istanbul it lies three hours earlier.
QDateTime gunUtc(const QDate &d)
{
    return QDateTime(d, QTime(0, 0), Qt::UTC);
}

// Joins title and message with a bar so that one comparison covers both; with no message on screen
// the result is empty.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

} // namespace

class AjandaTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // Sets the answer for later reads; a test calls it again when the next read should bring
    // something else.
    void liste(const QVariantList &l) { m_servis->sonucVer(listeYolu, 1, l); }

private Q_SLOTS:
    // The expected times are written for Istanbul. The zone is set before any date is converted,
    // and tzset makes the C library take up the changed variable.
    void initTestCase()
    {
        qputenv("TZ", "Europe/Istanbul");
        tzset();
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
    }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        KavLocalStorage().storagePersonelEkle({ { "ID", 7 }, { "AUTH_ID", 3 } });
        liste({});
    }
    // A message still on screen is closed first, since it is found globally and the next test
    // would take it for its own.
    void cleanup()
    {
        if (KwSnackBar *s = KwSnackBar::gorunen())
            s->kapat();
        SayfaKayitlari::acici() = {};
        m_servis.reset();
        m_ortam.reset();
    }

    // One read for the user; the day's entries are those of that date, the year included.
    void gunlukKayitlar()
    {
        // Entries 2 and 4 share day and month with the chosen date but not the year. Entry 6 has
        // no readable date and must neither appear on a day nor mark one.
        liste({ kayit(1, "2024-03-15T14:30:00"), kayit(2, "2023-03-15T10:00:00"), kayit(3, "2024-03-16T09:00:00"),
            kayit(4, "2025-03-15T08:00:00"), kayit(5, "2024-03-15T08:00:00"), kayit(6, "tarih yok") });
        AjandaPageState d(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        bekle(d.ac());
        const auto istekler = m_servis->isteklerYolu(listeYolu);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().form.value("kullaniciID"), QString("7"));
        // Entry 1 at 14:30 stays ahead of entry 5 at 08:00: the list keeps the service's order and
        // is not sorted by time.
        QCOMPARE(idler(d.ajandaNotifier()), (QList<qint64> { 1, 5 }));
        d.tarihSec(gunUtc(QDate(2024, 3, 16)), gunUtc(QDate(2024, 3, 16)));
        QCOMPARE(idler(d.ajandaNotifier()), QList<qint64> { 3 });
        d.tarihSec(gunUtc(QDate(2024, 3, 17)), gunUtc(QDate(2024, 3, 17)));
        QVERIFY(d.ajandaNotifier().isEmpty());
        // Five readable dates give four marked days, as entries 1 and 5 fall on the same one. Days
        // outside the chosen month and year are marked too.
        QCOMPARE(d.isaretliGunler(),
            (QSet<QDate> { QDate(2024, 3, 15), QDate(2023, 3, 15), QDate(2024, 3, 16), QDate(2025, 3, 15) }));
    }

    // An entry stamped in UTC falls on its local day.
    void utcKaydiYerelGununde()
    {
        // 22:30 in UTC on the 14th is 01:30 on the 15th in Istanbul, three hours ahead; taking the
        // date straight from the text would put the entry on the wrong day.
        liste({ kayit(1, "2024-03-14T22:30:00Z") });
        AjandaPageState d(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        bekle(d.ac());
        QCOMPARE(idler(d.ajandaNotifier()), QList<qint64> { 1 });
        QCOMPARE(AjandaPageState::altSatir(d.ajandaNotifier().first()), QString("On İki Ltd - 15.03.2024 01:30"));
    }

    // A failed read keeps the entries shown and says so once, with the service's reason
    // when it sent one; the error log holds it.
    void hataliOkumaKayitlariKorur_data()
    {
        QTest::addColumn<QString>("neden");
        QTest::addColumn<QString>("snack");
        // The service's reason goes on a new line after the general message; without a reason
        // there must be no trailing line break.
        QTest::newRow("no reason") << QString() << QString("Uyarı|İşlem sırasında bir hata oluştu");
        QTest::newRow("the service's reason")
            << QString("Oturum kapandı") << QString("Uyarı|İşlem sırasında bir hata oluştu\nOturum kapandı");
    }
    void hataliOkumaKayitlariKorur()
    {
        QFETCH(QString, neden);
        QFETCH(QString, snack);
        liste({ kayit(1, "2024-03-15T14:30:00") });
        AjandaPageState d(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        bekle(d.ac());
        // The failure comes with an empty list, which must not be mistaken for the user having no
        // entries.
        m_servis->sonucVer(listeYolu, 0, QVariantList(), neden);
        bekle(d.verileriGetir());
        QCOMPARE(idler(d.kayitlar()), QList<qint64> { 1 });
        QCOMPARE(gorunenSnack(), snack);
        // The name of the log file is not assumed: all text files in the active log folder are
        // read together.
        const QDir g(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        QString gunluk;
        for (const QString &ad : g.entryList({ "*.txt" }, QDir::Files)) {
            QFile f(g.filePath(ad));
            if (f.open(QIODevice::ReadOnly))
                gunluk += QString::fromUtf8(f.readAll());
        }
        // Drops the title before the first bar and looks for the rest, reason included, as the log
        // need not hold the title.
        QVERIFY(gunluk.contains(snack.section('|', 1)));
    }

    // Only a JSON object gives texts. Plain text, a list, an absent field and an object without
    // the keys all have to end in empty texts instead of an error.
    void satirMetinleri_data()
    {
        QTest::addColumn<QVariant>("ozel");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("aciklama");
        QTest::newRow("object") << QVariant(icerik("Toplantı", "Fiyat görüşmesi")) << "Toplantı" << "Fiyat görüşmesi";
        QTest::newRow("no json") << QVariant("düz metin") << "" << "";
        QTest::newRow("a list") << QVariant("[1,2]") << "" << "";
        QTest::newRow("missing") << QVariant() << "" << "";
        QTest::newRow("keys missing") << QVariant("{}") << "" << "";
    }
    void satirMetinleri()
    {
        QFETCH(QVariant, ozel);
        const QVariantMap k = kayit(1, "2024-03-15T14:30:00", ozel);
        QTEST(AjandaPageState::baslik(k), "baslik");
        QTEST(AjandaPageState::aciklama(k), "aciklama");
        // The lower line is made of customer and date alone, so it is the same for every data row.
        QCOMPARE(AjandaPageState::altSatir(k), QString("On İki Ltd - 15.03.2024 14:30"));
    }

    // The editor gets the selected day; on its closing the entries are read again and the day
    // list shows the new entry without another tap.
    void editorKapanincaYenidenOkunur()
    {
        AjandaPageState d(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        bekle(d.ac());
        d.tarihSec(gunUtc(QDate(2024, 3, 15)), gunUtc(QDate(2024, 3, 15)));
        QVERIFY(d.ajandaNotifier().isEmpty());
        QStringList acilan;
        QVariantMap argumanlar;
        // Plays the editor: while it is open, a new entry appears at the service. The state can
        // only learn of it by reading again after the opener returns.
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << s;
            argumanlar = a;
            liste({ kayit(9, "2024-03-15T14:30:00", icerik("Yeni", "")) });
            co_return QVariant();
        };
        // An ID of -1 asks for a new entry, and the editor receives it unchanged.
        bekle(d.ajandaKayitEkleGuncelle(nullptr, -1));
        QCOMPARE(acilan, QStringList { "AjandaYonetimPage" });
        QCOMPARE(argumanlar.value("dataId").toLongLong(), -1);
        QCOMPARE(argumanlar.value("tarih").toDateTime(), gunUtc(QDate(2024, 3, 15)));
        // One read on opening and one after the editor closed.
        QCOMPARE(m_servis->isteklerYolu(listeYolu).size(), 2);
        QCOMPARE(idler(d.ajandaNotifier()), QList<qint64> { 9 });
    }

    // Turning the month selects its first day but leaves the list as it was.
    void ayDegisinceGunListesiKalir()
    {
        liste({ kayit(1, "2024-03-15T14:30:00") });
        AjandaPageState d(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        bekle(d.ac());
        d.ayDegisti(2024, 4);
        QCOMPARE(idler(d.ajandaNotifier()), QList<qint64> { 1 });
        QCOMPARE(d.seciliGun().date(), QDate(2024, 4, 1));
        d.ayDegisti(2024, 3);
        QCOMPARE(idler(d.ajandaNotifier()), QList<qint64> { 1 });
        // Turning the month there and back must work on the entries already loaded.
        QCOMPARE(m_servis->isteklerYolu(listeYolu).size(), 1);
    }

    // The page: the calendar's range, a tapped day's entries, a tapped entry opens the editor.
    void sayfa()
    {
        const QDate bugun = QDate::currentDate();
        // The entry lies on tomorrow so that the page, which starts on today, doesn't list it yet;
        // it appears only once the day is chosen.
        const QDate yarin = bugun.addDays(1);
        liste({ kayit(4, yarin.toString(Qt::ISODate) + "T10:15:00", icerik("Ziyaret", "Numune götür")) });
        QStringList acilan;
        QVariantMap argumanlar;
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << s;
            argumanlar = a;
            co_return QVariant();
        };
        AjandaPage sayfa;
        QCalendarWidget *takvim = sayfa.takvim();
        QCOMPARE(takvim->minimumDate(), bugun.addDays(-999));
        QCOMPARE(takvim->maximumDate(), bugun.addDays(999));
        QTRY_COMPARE(sayfa.durum()->kayitlar().size(), 1);
        QVERIFY(!sayfa.findChild<KwTiklanabilir *>("ajandaKaydi:4"));
        // Days with entries are set in bold in the calendar, even before they are chosen.
        QCOMPARE(takvim->dateTextFormat(yarin).fontWeight(), int(QFont::Bold));
        // Setting the date in code triggers the same signal as a tap. The row is looked up right
        // after it without polling, so the day's list has to be rebuilt within the signal.
        takvim->setSelectedDate(yarin);
        auto *satir = sayfa.findChild<KwTiklanabilir *>("ajandaKaydi:4");
        QVERIFY(satir);
        QCOMPARE(satir->findChild<QLabel *>("baslik")->text(), QString("Ziyaret"));
        QCOMPARE(satir->findChild<QLabel *>("aciklama")->text(), QString("Numune götür"));
        QCOMPARE(satir->findChild<QLabel *>("altSatir")->text(),
            "On İki Ltd - " + yarin.toString("dd.MM.yyyy") + " 10:15");
        QTest::mouseClick(satir, Qt::LeftButton);
        QTRY_COMPARE(acilan, QStringList { "AjandaYonetimPage" });
        QCOMPARE(argumanlar.value("dataId").toLongLong(), 4);
        QCOMPARE(argumanlar.value("tarih").toDateTime(), gunUtc(yarin));
        // The opener returns at once, which counts as the editor closing, so a second read
        // follows.
        QTRY_COMPARE(m_servis->isteklerYolu(listeYolu).size(), 2);
    }

    // The calendar's month and day names follow the chosen language.
    void takvimDili_data()
    {
        // With no culture chosen the calendar falls back to Turkish.
        QTest::addColumn<QString>("culture");
        QTest::addColumn<int>("dil");
        QTest::newRow("none chosen") << QString() << int(QLocale::Turkish);
        QTest::newRow("Turkish") << "tr-TR" << int(QLocale::Turkish);
        QTest::newRow("English") << "en-US" << int(QLocale::English);
    }
    void takvimDili()
    {
        QFETCH(QString, culture);
        QFETCH(int, dil);
        const QString onceki = Static::yukluCulture();
        // The page takes the language while it is being constructed, so the shared value is
        // changed just for that moment and put back before the check can leave the function.
        Static::yukluCulture() = culture;
        AjandaPage sayfa;
        Static::yukluCulture() = onceki;
        QCOMPARE(int(sayfa.takvim()->locale().language()), dil);
    }

    // A note's title, text and customer are the service's texts: markup is shown as typed.
    void kayitMetinleriDuzMetin()
    {
        const QDate bugun = QDate::currentDate();
        // The entry is on today, the day the page starts with, so it is listed without choosing a
        // date. All three texts carry markup, to cover each label of the row.
        liste({ kayit(4, bugun.toString(Qt::ISODate) + "T10:15:00", icerik("<b>Ziyaret</b>", "<a href='x'>Numune</a>"),
            "<h1>On İki</h1>") });
        AjandaPage sayfa;
        QTRY_VERIFY(sayfa.findChild<KwTiklanabilir *>("ajandaKaydi:4"));
        QCOMPARE(KwTest::zenginEtiketler(&sayfa), QStringList());
        QCOMPARE(sayfa.findChild<QLabel *>("baslik")->text(), QString("<b>Ziyaret</b>"));
    }

    // Deletes the page while its read is still running. Polling for the request makes sure the
    // read has begun, and the 500 ms wait outlasts the 300 ms delay. Apart from not crashing, the
    // closed page must not raise an error message.
    void okurkenKapanma()
    {
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        auto *sayfa = new AjandaPage;
        QTRY_COMPARE(m_servis->isteklerYolu(listeYolu).size(), 1);
        delete sayfa;
        QTest::qWait(500);
        QVERIFY(!KwSnackBar::gorunen());
    }
};

KAV_TEST(AjandaTest)
#include "tst_AjandaTest.moc"
