/*
 * Tests the announcements page with a local fake service: the query it sends, which announcements
 * a user gets to see and in what order, and how one is opened. Rules without a network part are
 * checked through static functions of the page state, the rest on a real page that loads as it is
 * constructed. init() therefore stores the service address and the person with ID 7 beforehand and
 * gives the list address an empty answer, which slots replace as needed. Failures are followed in
 * three places: the error bar, the snack bar and the number of files in the error log folder.
 */
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KullaniciDuyurulariPage.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

const QString listeYolu = QStringLiteral("/api/V604Genel/DuyurulariGetir");
const QString detayYolu = QStringLiteral("/api/V604Genel/DuyuruGetirIdyeGore");

// Joins the visible bar's texts with '|', so title and message can be compared as one string. With
// no bar on screen it is empty, which the slots use to mean "no message".
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

QVariantMap duyuru(const QVariant &id, const QVariant &grup = QVariant(), const QString &baslik = "Duyuru")
{
    QVariantMap m { { "ID", id }, { "BASLIK", baslik }, { "ISLEM_TARIHI", "2024-03-15T10:00:00" } };
    // An invalid value leaves GRUPKODU out, while a null one still counts as valid and is stored.
    // That keeps the "missing" and "null" rows of grupKodu_data() apart.
    if (grup.isValid())
        m.insert("GRUPKODU", grup);
    return m;
}

} // namespace

class KullaniciDuyurulariTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        KavLocalStorage().storagePersonelEkle({ { "ID", 7 }, { "AUTH_ID", 3 } });
        m_servis->sonucVer(listeYolu, 1, QVariantList());
    }
    void cleanup()
    {
        // A bar can stay on screen after its slot, where the next call of gorunenSnack() would
        // pick it up.
        if (KwSnackBar *s = KwSnackBar::gorunen())
            s->kapat();
        m_servis.reset();
        m_ortam.reset();
    }

    // The query record: its values and its keys in the order the service reads them.
    void sorguKaydi()
    {
        const QString metin = KullaniciDuyurulariPageState::sorguMetni(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9, 250)));
        const QVariantMap m = KavJson::parse(metin.toUtf8()).toMap();
        const QStringList sira { "ID", "BASLIK", "BASLANGIC_TARIHI", "BITIS_TARIHI", "GRUPKODU", "CLSPECODE1",
            "CLSPECODE2", "CLSPECODE3", "CLSPECODE4", "CLSPECODE5", "CLCYPHCODE", "RESIM", "TUR", "AKTIF",
            "ISLEM_TARIHI", "SON_GUNCELLEME_TARIHI", "EKLEYEN_CLIENT_ID", "GUNCELLEYEN_CLIENT_ID" };
        // Equal sizes, together with the loop below finding each key, rule out extra keys.
        QCOMPARE(m.size(), sira.size());
        qsizetype onceki = -1;
        for (const QString &k : sira) {
            // The order is read from the raw text, because a QVariantMap sorts its keys. The
            // opening quote keeps "ID" from matching inside "EKLEYEN_CLIENT_ID". A key that is
            // absent gives -1, which is not greater than onceki even at the start.
            const qsizetype yer = metin.indexOf('"' + k + "\":");
            QVERIFY2(yer > onceki, qPrintable(k));
            onceki = yer;
        }
        QCOMPARE(m.value("ID").toInt(), -1);
        QCOMPARE(m.value("TUR").toInt(), 1);
        QCOMPARE(m.value("AKTIF").toInt(), 1);
        QCOMPARE(m.value("EKLEYEN_CLIENT_ID").toInt(), -1);
        QCOMPARE(m.value("GUNCELLEYEN_CLIENT_ID").toInt(), -1);
        for (const char *k : { "BASLANGIC_TARIHI", "BITIS_TARIHI", "SON_GUNCELLEME_TARIHI" })
            QVERIFY2(m.contains(k) && m.value(k).isNull(), k);
        for (const char *k : { "BASLIK", "GRUPKODU", "CLSPECODE1", "CLSPECODE5", "CLCYPHCODE", "RESIM" })
            QVERIFY2(m.value(k) == QVariant(QString()), k);
        // The parts are padded and milliseconds kept: 14, 5, 9 and 250 become "14:05:09.250".
        QCOMPARE(m.value("ISLEM_TARIHI").toString(), QString("2024-03-15 14:05:09.250"));
    }

    void grupKodu_data()
    {
        QTest::addColumn<QVariant>("grup");
        QTest::addColumn<qint64>("kullanici");
        QTest::addColumn<bool>("gosterilir");
        // An announcement that names no group is meant for everybody, so the first four rows are
        // shown to user 5, who is not mentioned in them.
        QTest::newRow("missing") << QVariant() << qint64(5) << true;
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::Nullptr)) << qint64(5) << true;
        QTest::newRow("empty") << QVariant("") << qint64(5) << true;
        QTest::newRow("empty list") << QVariant("[]") << qint64(5) << true;
        QTest::newRow("named") << QVariant("[3,7]") << qint64(7) << true;
        QTest::newRow("not named") << QVariant("[3,7]") << qint64(5) << false;
        // The ids inside the list may be texts as well as numbers.
        QTest::newRow("ids as texts") << QVariant(R"(["3","7"])") << qint64(7) << true;
        // A group code that cannot be read as a list hides the announcement rather than showing it
        // to everybody. The user is 7 in these last three rows, so a mere search for the digit
        // would wrongly show them.
        QTest::newRow("unreadable") << QVariant("[3,7") << qint64(7) << false;
        QTest::newRow("no list") << QVariant("7") << qint64(7) << false;
        QTest::newRow("an object") << QVariant(R"({"7":1})") << qint64(7) << false;
    }
    void grupKodu()
    {
        QFETCH(QVariant, grup);
        QFETCH(qint64, kullanici);
        QTEST(KullaniciDuyurulariPageState::kullaniciyaMi(duyuru(1, grup), kullanici), "gosterilir");
    }

    // The page's load: the query record under duyuruHaber, the user's rows, highest ID first.
    void yuklemeVeSiralama()
    {
        // For user 7, ID 20 is addressed to someone else and the group code of 30 is unreadable,
        // which leaves three. The ID "12" is a text on purpose: compared as text it would sort
        // below 9, compared as a number it comes first.
        m_servis->sonucVer(listeYolu, 1,
            QVariantList { duyuru(7, QVariant(), "Yedi"), duyuru("12", "[]", "On İki"), duyuru(9, "[7]", "Dokuz"),
                duyuru(20, "[5]", "Yirmi"), duyuru(30, "bozuk", "Otuz") });
        KullaniciDuyurulariPage sayfa;
        QTRY_COMPARE(sayfa.durum()->satirlar().size(), 3);
        const auto istekler = m_servis->isteklerYolu(listeYolu);
        QCOMPARE(istekler.size(), 1);
        // The form field carries the whole query as JSON text, so it is parsed before its values
        // are checked.
        const QVariantMap sorgu = KavJson::parse(istekler.first().form.value("duyuruHaber").toUtf8()).toMap();
        QCOMPARE(sorgu.value("TUR").toInt(), 1);
        QCOMPARE(sorgu.value("AKTIF").toInt(), 1);
        QStringList basliklar;
        for (QLabel *l : sayfa.findChildren<QLabel *>("duyuruBasligi"))
            basliklar << l->text();
        QCOMPARE(basliklar, (QStringList { "On İki", "Dokuz", "Yedi" }));
        QCOMPARE(sayfa.findChildren<QLabel *>("duyuruTarihi").first()->text(), QString("15.03.2024"));
    }

    // A title from the service is shown as it is typed, markup and all.
    void listeBasligiDuzMetin()
    {
        m_servis->sonucVer(listeYolu, 1, QVariantList { duyuru(7, QVariant(), "<b>Yedi</b><br>sekiz") });
        KullaniciDuyurulariPage sayfa;
        QTRY_COMPARE(sayfa.durum()->satirlar().size(), 1);
        // text() returns the same string whether or not a label interprets it, so the comparison
        // below could not notice rendered markup; this check can.
        QCOMPARE(KwTest::zenginEtiketler(&sayfa), QStringList());
        QCOMPARE(sayfa.findChild<QLabel *>("duyuruBasligi")->text(), QString("<b>Yedi</b><br>sekiz"));
    }

    void tarih_data()
    {
        QTest::addColumn<QVariant>("tarih");
        QTest::addColumn<QString>("metin");
        QTest::newRow("iso") << QVariant("2024-03-15T10:00:00") << "15.03.2024";
        // A date that is missing or cannot be read is shown as the first day of 1970 and not left
        // blank.
        QTest::newRow("missing") << QVariant() << "01.01.1970";
        QTest::newRow("unreadable") << QVariant("dün") << "01.01.1970";
    }
    void tarih()
    {
        QFETCH(QVariant, tarih);
        QVariantMap m = duyuru(1);
        // Overwrites the date set by duyuru(). In the "missing" case the key stays, with an
        // invalid value.
        m.insert("ISLEM_TARIHI", tarih);
        QTEST(KullaniciDuyurulariPageState::tarihMetni(m), "metin");
    }

    // A failed list or a payload that is no list: nothing kept, and the page's one message
    // says the load failed, with the service's text, and goes into the error log.
    void basarisizListe_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("yuk");
        QTest::addColumn<QString>("mesaj");
        // The refused answer holds a row on purpose, to show that it is dropped.
        QTest::newRow("refused") << 99 << QVariant(QVariantList { duyuru(1) }) << "Duyuru servisi kapalı";
        // The code reports success here, yet an object in place of a list must be treated as a
        // failed load.
        QTest::newRow("no list") << 1 << QVariant(QVariantMap { { "ID", 1 } }) << "";
    }
    void basarisizListe()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, yuk);
        QFETCH(QString, mesaj);
        m_servis->sonucVer(listeYolu, kod, yuk, mesaj);
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // Taken before the page is built, so that the one file this failure adds can be counted.
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        KullaniciDuyurulariPage sayfa;
        QTRY_VERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi"));
        QVERIFY(sayfa.durum()->satirlar().isEmpty());
        QWidget *bant = sayfa.findChild<QWidget *>("yuklemeHatasi");
        QLabel *neden = bant->findChild<QLabel *>("yuklemeHatasiNedeni");
        QCOMPARE(neden ? neden->text() : QString(), mesaj);
        QCOMPARE(bant->findChild<QLabel *>("yuklemeHatasiKalan")->text(), Static::getLangData("Hiçbir kayıt yüklenmedi."));
        // The bar is the only message wanted, so neither a warning in the snack bar nor a dialog
        // may come with it.
        QVERIFY(!gorunenSnack().contains("Uyarı"));
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + 1);
    }

    // A tap: the detail by duyuruID, shown in a modal page; a refused detail warns instead.
    void detay_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QStringList>("sorulan");
        QTest::addColumn<QString>("snack");
        QTest::newRow("shown") << 1 << QStringList { "showPageInModal: duyuruDetayi" } << "";
        // The snack bar's title and its message are joined by '|'; the service's own text follows
        // the general message on a new line.
        QTest::newRow("refused") << 0 << QStringList {} << "Uyarı|İşlem sırasında bir hata oluştu!\nDuyuru kaldırıldı";
    }
    void detay()
    {
        QFETCH(int, kod);
        m_servis->sonucVer(listeYolu, 1, QVariantList { duyuru(12) });
        m_servis->sonucVer(detayYolu, kod, QVariantMap { { "ID", 12 }, { "BASLIK", "Duyuru" }, { "DETAY", "Metin" } },
            kod == 1 ? QString() : QStringLiteral("Duyuru kaldırıldı"));
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        KullaniciDuyurulariPage sayfa;
        // A row's button carries the announcement's ID in its object name, so its presence also
        // shows that the list has loaded.
        QTRY_VERIFY(sayfa.findChild<QPushButton *>("duyuru:12"));
        // Has to be in place before the click: it answers the modal page with an empty result, so
        // no real dialog opens and the call is noted in sorulanlar.
        KwBetik betik;
        betik.sayfa(QVariant());
        sayfa.findChild<QPushButton *>("duyuru:12")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(detayYolu).size(), 1);
        QCOMPARE(m_servis->isteklerYolu(detayYolu).first().form.value("duyuruID"), QString("12"));
        // The service notes the request before the page has dealt with the answer. In each case
        // one of the two expected values is empty and would match too early, so a fixed wait is
        // used.
        QTest::qWait(100);
        QTEST(betik.sorulanlar, "sorulan");
        QTEST(gorunenSnack(), "snack");
        // The text comparison above has already shown that a bar is visible, so gorunen() can be
        // used directly.
        if (kod != 1)
            QCOMPARE(KwSnackBar::gorunen()->sureMs(), 4000);
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        // A refused detail adds one log file, a shown one adds none.
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + (kod == 1 ? 0 : 1));
    }

    void detaySayfasi()
    {
        // The page is created without a parent, so the test owns it and deletes it through the
        // unique_ptr.
        std::unique_ptr<QWidget> s(
            KullaniciDuyurulariPage::detaySayfasi({ { "BASLIK", "<i>Bayram</i>" }, { "DETAY", "<b>Kapalıyız</b>" } }));
        QCOMPARE(s->findChild<QLabel *>("detayBasligi")->text(), QString("<i>Bayram</i>"));
        QCOMPARE(KwTest::zenginEtiketler(s.get()), QStringList());
        auto *detay = s->findChild<QLabel *>("detayMetni");
        QCOMPARE(detay->text(), QString("<b>Kapalıyız</b>"));
        QCOMPARE(detay->textFormat(), Qt::PlainText);
        QVERIFY(s->findChild<QWidget *>("kapatButonu"));
        // An announcement without any fields must still give a page, with an empty text.
        std::unique_ptr<QWidget> bos(KullaniciDuyurulariPage::detaySayfasi({}));
        QCOMPARE(bos->findChild<QLabel *>("detayMetni")->text(), QString());
    }

    void yuklerkenKapanma()
    {
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        auto *sayfa = new KullaniciDuyurulariPage;
        QTRY_COMPARE(m_servis->isteklerYolu(listeYolu).size(), 1);
        // The request has arrived but its answer is held back for 300 ms, so the page goes away in
        // the middle of its load. The 500 ms wait then lets the answer come in with no page left.
        delete sayfa;
        QTest::qWait(500);
    }

    void kayitli()
    {
        // Other code opens pages by class name, so the name must yield this very class from the
        // registry.
        std::unique_ptr<QWidget> s(SayfaKayitlari::yap("KullaniciDuyurulariPage"));
        QVERIFY(qobject_cast<KullaniciDuyurulariPage *>(s.get()));
    }
};

KAV_TEST(KullaniciDuyurulariTest)
#include "tst_KullaniciDuyurulariTest.moc"
