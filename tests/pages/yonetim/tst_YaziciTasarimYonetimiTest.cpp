/*
 * Drives the print design list, the editor and the template gallery, both as widgets and through
 * their state classes, against two fake HTTP services that are rebuilt for each test and data row.
 * One fake stands at the address kept in local storage, the other at the central address from the
 * installation settings. Pages opened by the code under test go to a replaced opener, which
 * records name and arguments and replies from a queue, so no second page is built. Addresses,
 * settings and opener are global, so init() sets them before a page or state is made and cleanup()
 * puts them back.
 */
#include "BllYazici.h"
#include "BllYaziciTasarimi.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavDiyalog.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KayitBaglantiAcici.h"
#include "KurulumAyarlari.h"
#include "KwBetik.h"
#include "KwInputFieldV2.h"
#include "KwPdfOnizleme.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "TestYollari.h"
#include "V806Rotalar.h"
#include "yazici_tasarimlari/TasarimSablonSecPage.h"
#include "yazici_tasarimlari/YaziciTasarimiEkleGuncellePage.h"
#include "yazici_tasarimlari/YaziciTasarimlariPage.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

// The paths down to pdf are answered by m_servis, while dosyalar and dosya are answered by
// m_merkez. A request count must be asked of the fake that owns the path.
const QString listeYolu = QStringLiteral("/api/Kullanici/YaziciTasarimListesi");
const QString sil = QStringLiteral("/api/Kullanici/YaziciTasarimiSil");
const QString kaydet = QStringLiteral("/api/Kullanici/TasarimKaydet");
const QString firma = QStringLiteral("/api/Firma/YaziciTasarimlari");
const QString pdf = QStringLiteral("/api/Belge/PdfOlustur");
const QString dosyalar = QStringLiteral("/api/Tanimlamalar/TasarimDosyalari");
const QString dosya = QStringLiteral("/api/Tanimlamalar/TasarimDosyasiGetirID");

// PAPER_WITH is text while CONTENT_HEIGHT is a number and STATIC_CONTENT a bool. Tests compare
// whole maps made here with what was sent, so a changed key, type or default shows up there.
QVariantMap tasarim(qint64 id, const QString &ad, const QString &tur = "-1")
{
    return { { "ID", id }, { "NAME", ad }, { "PAPER_WITH", "80" }, { "STATIC_CONTENT", false },
        { "CONTENT_HEIGHT", 32 }, { "SPEC_FIELD1", tur }, { "CUSTOM_DESIGN", "#CARI#" } };
}

// For handlers that work out their answer from the request; a fixed answer goes through sonucVer()
// instead. Sonuc 1 is the code the tests use for success.
FakeService::Cevap tamam(const QVariant &sonucJson)
{
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucJSON = sonucJson;
    return FakeService::sonuc(s);
}

// Joins the texts of the visible bar with '|', so a title "Bilgi" and its message compare as
// "Bilgi|İşlem başarılı". With no bar showing the result is empty, which is how tests check that
// nothing was announced.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

void snackKapat()
{
    // Looks again after each close and lets pending events run in between, so the loop ends only
    // when no bar is visible any more.
    while (KwSnackBar *s = KwSnackBar::gorunen()) {
        s->kapat();
        QCoreApplication::processEvents();
    }
}

QByteArray birPdf()
{
    QByteArray b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter yazici(&tampon);
    QPainter p(&yazici);
    p.drawText(100, 100, "tasarim");
    // Ending the painter finishes the PDF in the buffer. Returned before that, the bytes could
    // lack the closing part of the document.
    p.end();
    return b;
}

// The radio list of the print dispatch, answered with the first design it offers.
class TasarimSecimi : public KavDiyalog
{
public:
    // Keeps the offered rows so that a test can compare them with what the service sent.
    QVariantList sunulan;
    QCoro::Task<int> showRadioAlert(QString, QVariantList satirlar, QString, QString, QVariant) override
    {
        sunulan = satirlar;
        // Takes the ID of the last row, or -1 for an empty list. Offered the IDs 1 and 9 it
        // answers 9, so a design just added at the end is the one chosen.
        co_return satirlar.isEmpty() ? -1 : satirlar.last().toMap().value("ID").toInt();
    }
};

} // namespace

// Print designs: the list, the editor with its save and the refresh of the local copy, and
// the template gallery of the central service with its previews.
class YaziciTasarimYonetimiTest : public QObject
{
    Q_OBJECT
private:
    // Made first and released last, because the settings file of kurulum() lies under its root.
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    std::unique_ptr<FakeService> m_merkez;
    // One entry for each page asked for, in order: the page name and its arguments.
    QList<QPair<QString, QVariantMap>> m_acilan;
    // Replies for the opener, used up from the front. A test queues its reply before the call that
    // opens the page.
    QList<QVariant> m_cevaplar;

    // Replaces the whole settings file and loads it, so a caller must pass each key it needs;
    // yardimAdresi() repeats the central address for this reason. It writes into the test's own
    // root, and a failed check here leaves only this helper, not the calling test.
    void kurulum(const QVariantMap &degerler)
    {
        QFile f(m_ortam->kok() + "/kurulum.json");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(KavJson::yaz(degerler));
        // Closing flushes the buffered bytes before the file is read again by name.
        f.close();
        QVERIFY(KurulumAyarlari::dosyadanYukle(f.fileName()));
    }
    // Every template's HTML names it; a PDF comes for every HTML but "<p>bozuk</p>".
    void sablonlariKur(const QStringList &adlar)
    {
        // The list answer holds just these names; an empty list is enough for tests that need only
        // the PDF handler.
        m_merkez->sonucVer(dosyalar, 1, QVariantList(adlar.begin(), adlar.end()));
        m_merkez->isleyici(dosya,
            [](const FakeService::Istek &i) { return tamam(QVariant("<p>" + i.form.value("dosyaAdi") + "</p>")); });
        // Built once and captured by value, because the handler runs long after this method has
        // returned.
        const QString pdf64 = QString::fromLatin1(birPdf().toBase64());
        m_servis->isleyici(pdf, [pdf64](const FakeService::Istek &i) {
            // The template named "bozuk" gets the HTML "<p>bozuk</p>" from the handler above, so a
            // test picks the failing preview by name alone. The answer still carries the success
            // code; only its content differs.
            const bool bozuk = i.form.value("html") == "<p>bozuk</p>";
            return tamam(QVariant(bozuk ? QString("bm90IGEgcGRm") : pdf64));
        });
    }
    // A finished preview costs one HTML request at the centre and one PDF request at the service,
    // so the sum over both fakes is twice the number of previews.
    int onizlemeIstekleri() const
    {
        return int(m_merkez->isteklerYolu(dosya).size() + m_servis->isteklerYolu(pdf).size());
    }

private Q_SLOTS:
    // Runs once, before the first test. The expected labels and messages are Turkish and depend on
    // this language file.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        m_merkez = std::make_unique<FakeService>();
        // The fakes must exist by now, since their addresses are written to storage here and to
        // the settings on the next line.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        kurulum({ { "MERKEZ_SERVIS_ADRESI", m_merkez->adres() } });
        // Default answers for the ordinary service. A test that calls sonucVer() again for the
        // same path replaces the one given here.
        m_servis->sonucVer(listeYolu, 1, QVariantList { tasarim(1, "Fatura 80"), tasarim(2, "Tahsilat", "TMT") });
        m_servis->sonucVer(sil, 1);
        m_servis->sonucVer(kaydet, 1);
        m_servis->sonucVer(firma, 1, QVariantList { tasarim(1, "Fatura 80") });
        // These settings are global and pdfAlanlari() fills them. Removed here, they cannot leak
        // into the row that expects the fallback values.
        Static::ayarlarJson().remove("PDF_SAYFA_TIPI");
        Static::ayarlarJson().remove("PDF_SAYFA_YONU");
        m_acilan.clear();
        m_cevaplar.clear();
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(s, a);
            // An empty queue gives an invalid QVariant, the same reply as a page closed without a
            // result.
            co_return m_cevaplar.isEmpty() ? QVariant() : m_cevaplar.takeFirst();
        };
    }
    void cleanup()
    {
        // The opener captures this object and its lists, so it is taken out before anything else
        // is torn down.
        SayfaKayitlari::acici() = {};
        // A bar left open would be read by gorunenSnack() in the next test.
        snackKapat();
        // The settings loaded so far name the central fake, which is about to go; the sample file
        // replaces them.
        QVERIFY(KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json"))));
        m_merkez.reset();
        m_servis.reset();
        m_ortam.reset();
    }

    void rotaHazir()
    {
        // Follows the route as the program would: the path gives a page class name and arguments,
        // the registry builds the widget from them, and the cast shows that the name leads to the
        // right class.
        const RotaTanimi *r = V806Rotalar::bul(QStringLiteral("/YaziciTasarimlariPage"));
        QVERIFY(r);
        QVERIFY(r->hazir);
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap(r->sayfaSinifi, r->argumanlar));
        QVERIFY(qobject_cast<YaziciTasarimlariPage *>(w.get()));
    }

    void liste()
    {
        YaziciTasarimlariPage sayfa;
        // The page asks for its list by itself and the answer comes later, so the test waits for
        // the two rows given in init().
        QTRY_COMPARE(sayfa.findChildren<QLabel *>("altBaslik").size(), 2);
        QCOMPARE(m_servis->isteklerYolu(listeYolu).first().method, QByteArray("GET"));
        QCOMPARE(sayfa.findChildren<QLabel *>("altBaslik").first()->text(), QString("Kağıt Genişliği :80"));
        QCOMPARE(sayfa.findChildren<QLabel *>("NAME").first()->text(), QString("Fatura 80"));
    }

    // Without sliding: a tap on the row and its edit button open the editor with that design,
    // its delete button asks before deleting it.
    void satirEylemleri()
    {
        YaziciTasarimlariPage sayfa;
        sayfa.resize(480, 400);
        sayfa.show();
        QTRY_COMPARE(sayfa.findChildren<QLabel *>("altBaslik").size(), 2);
        // The number in the object name is the row index counted from zero, not the ID:
        // "tasarim_1" is the second row, whose design has ID 2.
        auto *satir = sayfa.findChild<QWidget *>("tasarim_1");
        QVERIFY(satir);
        QTest::mouseClick(satir->findChild<QLabel *>("NAME"), Qt::LeftButton);
        QTRY_COMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.last().first, QString("YaziciTasarimiEkleGuncellePage"));
        QCOMPARE(m_acilan.last().second.value("tasarim").toMap().value("ID").toInt(), 2);
        QWidget *icerik = satir->findChild<QWidget *>("satirIcerigi");
        auto *duzenle = icerik->findChild<QToolButton *>("btnDuzenle");
        QVERIFY(duzenle && duzenle->isVisible());
        duzenle->click();
        QTRY_COMPARE(m_acilan.size(), 2);
        QCOMPARE(m_acilan.last().second.value("tasarim").toMap().value("NAME").toString(), QString("Tahsilat"));
        // Scripts the answer to the question before the click that raises it.
        KwBetik betik;
        betik.onay(true);
        icerik->findChild<QToolButton *>("btnSil")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(sil).size(), 1);
        QCOMPARE(m_servis->isteklerYolu(sil).first().form.value("yaziciTasarimID"), QString("2"));
        // Still two openings, one from the tap and one from the edit button, so the delete click
        // did not also count as a tap on the row.
        QCOMPARE(m_acilan.size(), 2);
    }

    void listeHatasi_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("sonucJson");
        QTest::newRow("failed") << 99 << QVariant();
        QTest::newRow("refused with its message") << 2 << QVariant("Yetkiniz yok");
        // The code says success here, so the shape of the answer alone must make it count as a
        // failed load.
        QTest::newRow("a record, not a list") << 1 << QVariant(tasarim(3, "Tek"));
    }
    // Only a list changes the rows.
    void listeHatasi()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, sonucJson);
        YaziciTasarimlariPageState s;
        bekle(s.yaziciTasarimlariMetod());
        // The first load fills the two rows that the failed second load must leave in place.
        QCOMPARE(s.satirlar.size(), 2);
        m_servis->sonucVer(listeYolu, kod, sonucJson, "hata");
        bekle(s.yaziciTasarimlariMetod());
        QCOMPARE(s.satirlar.size(), 2);
        QVERIFY(s.yuklemeHatasi);
    }

    // A refused delete says so with the service's reason; the list is read again either way.
    void silme_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("snack");
        QTest::newRow("yes") << true << 1 << "" << "";
        QTest::newRow("cancelled sends nothing") << false << 1 << "" << "";
        // The reason from the service stands on its own line between the two fixed sentences; when
        // it is empty, as in the next row, that line is left out.
        QTest::newRow("refused with its reason") << true << 2 << "Tasarım kullanımda"
                                                 << "Uyarı|Tasarım silinemedi.\nTasarım kullanımda\nHiçbir şey kaydedilmedi.";
        QTest::newRow("refused without a text") << true << 99 << ""
                                                << "Uyarı|Tasarım silinemedi.\nHiçbir şey kaydedilmedi.";
    }
    void silme()
    {
        QFETCH(bool, evet);
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        QFETCH(QString, snack);
        m_servis->sonucVer(sil, kod, QVariant(), mesaj);
        // The bare state sends no list request on its own, so the one counted below is the reload
        // after the delete.
        YaziciTasarimlariPageState s;
        KwBetik betik;
        betik.onay(evet);
        bekle(s.yaziciTasarimlariClick(tasarim(2, "Tahsilat"), "btnSil"));
        // The question is asked in each case, the cancelled one included, and just once.
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QCOMPARE(m_servis->isteklerYolu(sil).size(), evet ? 1 : 0);
        QCOMPARE(m_servis->isteklerYolu(listeYolu).size(), evet ? 1 : 0);
        if (evet)
            QCOMPARE(m_servis->isteklerYolu(sil).first().form, (QMap<QString, QString> { { "yaziciTasarimID", "2" } }));
        QCOMPARE(gorunenSnack(), snack);
    }

    void duzenleyiciKapaninca_data()
    {
        QTest::addColumn<QVariant>("satir");
        QTest::addColumn<QVariant>("sonuc");
        QTest::addColumn<bool>("yenilenir");
        QTest::newRow("saved") << QVariant(tasarim(1, "Fatura 80")) << QVariant(true) << true;
        QTest::newRow("dismissed") << QVariant(tasarim(1, "Fatura 80")) << QVariant() << false;
        // An invalid row stands for "new": it becomes std::nullopt in the call, and the editor
        // receives an invalid "tasarim" argument.
        QTest::newRow("new, dismissed") << QVariant() << QVariant() << false;
    }
    void duzenleyiciKapaninca()
    {
        QFETCH(QVariant, satir);
        QFETCH(QVariant, sonuc);
        QFETCH(bool, yenilenir);
        YaziciTasarimlariPageState s;
        // The opener hands this out as the editor's result. Only true brings a reload and the
        // success message; an invalid value leaves the list alone and shows nothing.
        m_cevaplar << sonuc;
        bekle(s.yaziciTasarimlariClick(
            satir.isValid() ? std::optional<QVariantMap>(satir.toMap()) : std::nullopt, "btnDuzenle"));
        QCOMPARE(m_acilan.first().first, QString("YaziciTasarimiEkleGuncellePage"));
        QCOMPARE(m_acilan.first().second.value("tasarim"), satir);
        QCOMPARE(m_servis->isteklerYolu(listeYolu).size(), yenilenir ? 1 : 0);
        QCOMPARE(gorunenSnack(), yenilenir ? QString("Bilgi|İşlem başarılı") : QString());
    }

    void yardimAdresi_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("dugme");
        QTest::newRow("installed") << "https://ornek.com/alanlar.xlsx" << true;
        QTest::newRow("none") << "" << false;
        // An address that is set but does not lead to the web counts as none, so no button is
        // made.
        QTest::newRow("no web address") << "file:///etc/passwd" << false;
    }
    // The help button is there only when the installation names the spreadsheet.
    void yardimAdresi()
    {
        QFETCH(QString, adres);
        QFETCH(bool, dugme);
        // Must come before the page is built, because the button is looked up straight after
        // construction.
        kurulum({ { "MERKEZ_SERVIS_ADRESI", m_merkez->adres() }, { "YAZICI_TASARIM_YARDIM_ADRESI", adres } });
        // Collects the links that would be opened, so the click can be checked by its URL.
        KayitBaglantiAcici acici;
        YaziciTasarimlariPage sayfa;
        QToolButton *b = sayfa.findChild<QToolButton *>("yardimButonu");
        QCOMPARE(b != nullptr, dugme);
        if (b) {
            b->click();
            QCOMPARE(acici.acilanlar(), QList<QUrl> { QUrl(adres) });
        }
    }

    // Untouched, a new design goes with its defaults and no ID; the local copy is refreshed
    // once, and the print dispatch offers the new design.
    void yeniTasarimKaydi()
    {
        // What the service holds after the save: the new design has received ID 9 and is still
        // nameless, since nothing was typed.
        const QVariantList sonra { tasarim(1, "Fatura 80", "FT"), tasarim(9, "", "-1") };
        m_servis->sonucVer(firma, 1, sonra);
        YaziciTasarimiEkleGuncellePageState s(std::nullopt);
        QVERIFY(bekle(s.yaziciTasarimiEkleGuncelle()));
        const QVariantMap giden
            = KavJson::parse(m_servis->isteklerYolu(kaydet).first().form.value("tasarimJson").toUtf8()).toMap();
        QCOMPARE(giden,
            (QVariantMap { { "NAME", "" }, { "PAPER_WITH", "80" }, { "STATIC_CONTENT", false },
                { "CONTENT_HEIGHT", 32 }, { "SPEC_FIELD1", "-1" }, { "CUSTOM_DESIGN", "" } }));
        // Waits for the refreshed local copy, which the print dispatch below reads from.
        QTRY_COMPARE(BllYaziciTasarimi().getAll().size(), 1);
        QCOMPARE(m_servis->isteklerYolu(firma).size(), 1);
        QCOMPARE(m_servis->isteklerYolu(firma).first().method, QByteArray("GET"));
        auto secim = std::make_unique<TasarimSecimi>();
        // Ownership moves to KavDiyalog on the next line. This plain pointer is for reading what
        // was offered and must not be used once the dialog has been replaced.
        TasarimSecimi *kayit = secim.get();
        KavDiyalog::ayarla(std::move(secim));
        // 9 is the ID of the last row in sonra, so getting it back proves that the new design
        // reached the dispatch through the local copy.
        QCOMPARE(bekle(BllYazici::yaziciTasarimiSec(1, 2)), 9);
        QCOMPARE(kayit->sunulan, sonra);
        // The dialog is global; taking it out keeps later tests from being answered by this one.
        KavDiyalog::ayarla(nullptr);
    }

    // Save pressed twice while the first request is held: one design is sent.
    void ikinciBasisTekKayit()
    {
        m_servis->sonucVer(kaydet, 1);
        m_servis->sonucVer(firma, 1, QVariantList {});
        // The delay of 300 ms keeps the save open across both clicks. The selector below slows the
        // save path alone, so the refresh that follows is answered at once.
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaSecici = [](const FakeService::Istek &i) {
            return i.path == kaydet ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        YaziciTasarimiEkleGuncellePage sayfa(tasarim(4, "Eski"));
        auto *buton = sayfa.findChild<QToolButton *>("kaydetButonu");
        buton->click();
        buton->click();
        QTRY_COMPARE(m_servis->isteklerYolu(kaydet).size(), 1);
        // Checked while the answer is still held back: the button is disabled for as long as the
        // save is running.
        QVERIFY(!buton->isEnabled());
        QTRY_COMPARE(m_servis->isteklerYolu(firma).size(), 1);
        // The refresh shows that the first save is through; the short wait gives a second one time
        // to turn up before the count is repeated.
        QTest::qWait(50);
        QCOMPARE(m_servis->isteklerYolu(kaydet).size(), 1);
        m_servis->arizaSecici = {};
    }

    // A refused save keeps the editor open with its record; nothing is refreshed.
    void reddedilenKayit()
    {
        m_servis->sonucVer(kaydet, 2, QVariant(), "red");
        YaziciTasarimiEkleGuncellePageState s(tasarim(4, "Eski"));
        // An edit before the refused save, so that the check below can tell a kept record from one
        // set back to "Eski".
        s.alanDegisti("NAME", "Yeni ad");
        QVERIFY(!bekle(s.yaziciTasarimiEkleGuncelle()));
        QCOMPARE(gorunenSnack(), QString("Uyarı|İşlem sırasında hata oluştu."));
        QCOMPARE(s.kayit().value("NAME").toString(), QString("Yeni ad"));
        // A request that must not come cannot be waited for, so the test allows 100 ms before it
        // looks.
        QTest::qWait(100);
        QVERIFY(m_servis->isteklerYolu(firma).isEmpty());
    }

    void yukseklik_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<qint64>("saklanan");
        // A new design starts at 32. "40" replaces it, while text that is no number leaves 32
        // rather than storing 0.
        QTest::newRow("a number") << "40" << qint64(40);
        QTest::newRow("letters keep it") << "abc" << qint64(32);
        QTest::newRow("cleared keeps it") << "" << qint64(32);
    }
    void yukseklik()
    {
        QFETCH(QString, yazilan);
        YaziciTasarimiEkleGuncellePageState s(std::nullopt);
        s.yukseklikDegisti(yazilan);
        QTEST(s.kayit().value("CONTENT_HEIGHT").toLongLong(), "saklanan");
    }

    // The switch enables the height; off, the height cannot be typed into and keeps its number.
    void statikIcerikAnahtari()
    {
        YaziciTasarimiEkleGuncellePage sayfa(std::nullopt);
        // Finds the field anew at each call, so the test holds no pointer to it while the switch
        // changes the form.
        auto yukseklik = [&] { return sayfa.findChild<KwInputFieldV2 *>("CONTENT_HEIGHT")->satir(); };
        QVERIFY(!yukseklik()->isEnabled());
        sayfa.findChild<QWidget *>("STATIC_CONTENT")->findChild<QCheckBox *>()->click();
        QTRY_VERIFY(yukseklik()->isEnabled());
        // With the old number selected, typing "45" replaces it; otherwise the digits would be
        // added to the 32 already there.
        yukseklik()->selectAll();
        QTest::keyClicks(yukseklik(), "45");
        sayfa.findChild<QWidget *>("STATIC_CONTENT")->findChild<QCheckBox *>()->click();
        QTRY_VERIFY(!yukseklik()->isEnabled());
        QCOMPARE(yukseklik()->text(), QString("45"));
        QCOMPARE(sayfa.durum()->kayit().value("CONTENT_HEIGHT").toLongLong(), 45);
        QCOMPARE(sayfa.durum()->kayit().value("STATIC_CONTENT").toBool(), false);
    }

    // A long design goes whole, with every key the service sent.
    void uzunTasarim()
    {
        QVariantMap satir = tasarim(4, "Uzun");
        // A key that the other designs here lack. It has to come back in the saved record just as
        // it was received.
        satir.insert("EK_ALAN", 5);
        YaziciTasarimiEkleGuncellePage sayfa(satir);
        const QString uzun = QString("<td>#ALAN#</td>\n").repeated(1250);
        // 16 characters, the line break included, times 1250 gives 20000.
        QCOMPARE(uzun.size(), 20000);
        sayfa.findChild<KwInputFieldV2 *>("CUSTOM_DESIGN")->cokSatir()->setPlainText(uzun);
        QVERIFY(bekle(sayfa.durum()->yaziciTasarimiEkleGuncelle()));
        const QVariantMap giden
            = KavJson::parse(m_servis->isteklerYolu(kaydet).first().form.value("tasarimJson").toUtf8()).toMap();
        // The expected record is the received one with just the design text exchanged, so a
        // dropped or altered key fails the comparison.
        satir.insert("CUSTOM_DESIGN", uzun);
        QCOMPARE(giden, satir);
    }

    void sablonSecimi_data()
    {
        QTest::addColumn<QVariant>("sablon");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("icerik");
        // The file name becomes the design name without its ending: "tasarim3.html" gives
        // "tasarim3".
        QTest::newRow("chosen") << QVariant(
            QVariantMap { { "DOSYA_ADI", "tasarim3.html" }, { "HTML_DESIGN", "<p>3</p>" } })
                                << "tasarim3"
                                << "<p>3</p>";
        QTest::newRow("dismissed") << QVariant() << "Eski"
                                   << "#CARI#";
    }
    void sablonSecimi()
    {
        QFETCH(QVariant, sablon);
        YaziciTasarimiEkleGuncellePageState s(tasarim(4, "Eski", "FT"));
        m_cevaplar << sablon;
        bekle(s.tasarimSablonSec());
        QCOMPARE(m_acilan.first().first, QString("TasarimSablonSecPage"));
        QTEST(s.kayit().value("NAME").toString(), "ad");
        QTEST(s.kayit().value("CUSTOM_DESIGN").toString(), "icerik");
        // Choosing a template touches only name and content. Type, paper width and ID stay, so the
        // next save still goes to the same record.
        QCOMPARE(s.kayit().value("SPEC_FIELD1").toString(), QString("FT"));
        QCOMPARE(s.kayit().value("PAPER_WITH").toString(), QString("80"));
        QCOMPARE(s.kayit().value("ID").toInt(), 4);
    }

    void sablonListesi_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QStringList>("adlar");
        // The built-in names, expected whenever the answer cannot be used.
        const QStringList yedek { "tasarim1.html", "tasarim2.html", "tasarim3.html", "tasarim4.html", "tasarim5.html" };
        QTest::newRow("three names") << QByteArray(R"({"Sonuc":1,"SonucJSON":["a.html","b.html","c.html"]})")
                                     << QStringList { "a.html", "b.html", "c.html" };
        QTest::newRow("no JSON") << QByteArray("<html>bakım</html>") << yedek;
        QTest::newRow("no list") << QByteArray(R"({"Sonuc":1,"SonucJSON":{"a":1}})") << yedek;
        // One entry that is not text spoils the whole list: "a.html" is not kept, the five
        // built-in names come instead.
        QTest::newRow("a name that is no text") << QByteArray(R"({"Sonuc":1,"SonucJSON":["a.html",3]})") << yedek;
        // The empty body is a mark for the test itself, which then points the settings at an
        // address where nobody listens.
        QTest::newRow("unreachable") << QByteArray() << yedek;
    }
    // The central call carries no token and no client id; anything but a list of names
    // gives the five built-in ones.
    void sablonListesi()
    {
        QFETCH(QByteArray, govde);
        if (govde.isEmpty()) {
            // The temporary fake is gone at the end of this statement, so its address is well
            // formed but no longer answered.
            const QString kapali = FakeService().adres();
            kurulum({ { "MERKEZ_SERVIS_ADRESI", kapali } });
        } else {
            m_merkez->isleyici(dosyalar, [govde](const FakeService::Istek &) { return FakeService::json(govde); });
        }
        // A token has to be stored, or the missing Authorization header checked below would prove
        // nothing.
        KavLocalStorage().setLocalStorageString("token", "gizli-token");
        TasarimSablonSecPageState s;
        bekle(s.tasarimSablonlariMetod());
        QStringList adlar;
        for (const QVariantMap &e : s.girdiler)
            adlar << e.value("DOSYA_ADI").toString();
        QTEST(adlar, "adlar");
        if (!govde.isEmpty()) {
            const FakeService::Istek i = m_merkez->isteklerYolu(dosyalar).first();
            QCOMPARE(i.method, QByteArray("POST"));
            QVERIFY(i.header("Authorization").isEmpty());
            QVERIFY(!i.pathAndQuery.contains("client_id"));
            QVERIFY(i.body.isEmpty());
        }
    }

    void uceUcHucre()
    {
        // Three names must give three preview cells and three name labels, from the list request
        // through to the widgets.
        sablonlariKur({ "a.html", "b.html", "c.html" });
        TasarimSablonSecPage sayfa;
        QTRY_COMPARE(sayfa.onizlemeler().size(), 3);
        QCOMPARE(sayfa.findChildren<QLabel *>("DOSYA_ADI").size(), 3);
    }

    // Choosing fetches the HTML again and closes with the entry.
    void secim()
    {
        sablonlariKur({ "tasarim3.html" });
        // Called without a page: the method takes the entry from the list and returns it with the
        // fetched HTML added.
        const std::optional<QVariantMap> e
            = bekle(TasarimSablonSecPageState::islemiTamamla({ { "DOSYA_ADI", "tasarim3.html" } }));
        QVERIFY(e);
        QCOMPARE(*e, (QVariantMap { { "DOSYA_ADI", "tasarim3.html" }, { "HTML_DESIGN", "<p>tasarim3.html</p>" } }));
        const FakeService::Istek i = m_merkez->isteklerYolu(dosya).first();
        QCOMPARE(i.form, (QMap<QString, QString> { { "dosyaAdi", "tasarim3.html" } }));
        QVERIFY(i.header("Authorization").isEmpty());
        // A template whose HTML cannot be had is not chosen as an empty design.
        m_merkez->arizaEkle(FakeService::Ariza::Hata500);
        // The failure queued just before hits the HTML request, and the result is std::nullopt,
        // not an entry with empty HTML.
        QVERIFY(!bekle(TasarimSablonSecPageState::islemiTamamla({ { "DOSYA_ADI", "tasarim3.html" } })));
    }

    void pdfAlanlari_data()
    {
        QTest::addColumn<QVariant>("tip");
        QTest::addColumn<QString>("size");
        // With neither setting present, size and orientation both go out as "0"; the second row
        // sends the stored 2 and 1.
        QTest::newRow("device settings lack them") << QVariant() << "0";
        QTest::newRow("set") << QVariant(2) << "2";
    }
    void pdfAlanlari()
    {
        QFETCH(QVariant, tip);
        if (tip.isValid()) {
            Static::ayarlarJson().insert("PDF_SAYFA_TIPI", tip);
            Static::ayarlarJson().insert("PDF_SAYFA_YONU", 1);
        }
        // No template is needed here, only the PDF handler that this call installs as well.
        sablonlariKur({});
        const std::optional<QString> b64 = bekle(TasarimSablonSecPageState::pdfOlustur("<p>x</p>"));
        QVERIFY(b64);
        // The service answers in base64; the decoded bytes must begin with the PDF signature.
        QVERIFY(TasarimSablonSecPageState::pdfBaytlari(*b64).startsWith("%PDF"));
        const QMap<QString, QString> form = m_servis->isteklerYolu(pdf).first().form;
        QCOMPARE(form.value("html"), QString("<p>x</p>"));
        QTEST(form.value("size"), "size");
        QCOMPARE(form.value("orientation"), QString(tip.isValid() ? "1" : "0"));
    }

    // A PDF shows in its cell; a broken or failed one shows the error in that cell only.
    void onizlemeler()
    {
        sablonlariKur({ "iyi", "bozuk" });
        TasarimSablonSecPage sayfa;
        // Large enough for both cells to be in view, because a cell out of view does not start its
        // preview.
        sayfa.resize(500, 700);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        QTRY_COMPARE(sayfa.onizlemeler().size(), 2);
        // The cells keep the order of the names passed to sablonlariKur().
        SablonOnizleme *iyi = sayfa.onizlemeler().at(0);
        SablonOnizleme *bozuk = sayfa.onizlemeler().at(1);
        QTRY_COMPARE(iyi->durum(), SablonOnizleme::Durum::Hazir);
        QTRY_COMPARE(bozuk->durum(), SablonOnizleme::Durum::Hata);
        QVERIFY(iyi->findChild<KwPdfOnizleme *>());
        QVERIFY(!bozuk->findChild<KwPdfOnizleme *>());
        QCOMPARE(bozuk->findChild<QLabel *>("onizlemeDurumu")->text(), QString("Önizleme oluşturulamadı."));
        // From here each PDF request is refused, which is a different failure from the unusable
        // content of the "bozuk" cell. The new preview stands outside a page, so nothing starts it
        // but the direct baslat() call.
        m_servis->sonucVer(pdf, 99);
        SablonOnizleme hatali({ { "DOSYA_ADI", "iyi" } }, false);
        hatali.baslat();
        QTRY_COMPARE(hatali.durum(), SablonOnizleme::Durum::Hata);
    }

    // Only the cells in view ask, two requests each; scrolling asks for the next ones.
    void yalnizGorunenHucreler()
    {
        QStringList adlar;
        for (int i = 1; i <= 40; ++i)
            adlar << QString("t%1.html").arg(i);
        sablonlariKur(adlar);
        TasarimSablonSecPage sayfa;
        sayfa.resize(440, 640);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        QTRY_COMPARE(sayfa.onizlemeler().size(), 40);
        QTRY_VERIFY(sayfa.onizlemeler().first()->durum() != SablonOnizleme::Durum::Bekliyor);
        // Once the first cell has started, the wait gives cells outside the view time to start
        // wrongly, so the count below is not taken too early.
        QTest::qWait(200);
        int baslayan = 0;
        for (SablonOnizleme *o : sayfa.onizlemeler())
            baslayan += o->basladi() ? 1 : 0;
        // Six cells fit a window of 440 by 640; another window or cell size changes this number
        // and the 12 requests below, two for each cell.
        QCOMPARE(baslayan, 6);
        QTRY_COMPARE(onizlemeIstekleri(), 12);
        sayfa.alan()->verticalScrollBar()->setValue(sayfa.alan()->verticalScrollBar()->maximum());
        QTRY_VERIFY(sayfa.onizlemeler().last()->basladi());
        // The jump to the end passes over the middle: the cell at index 20 was never in view and
        // must not have asked.
        QVERIFY(!sayfa.onizlemeler().at(20)->basladi());
    }

    // Closed while the list and the previews are on the way.
    void galeriBeklerkenKapanir()
    {
        sablonlariKur({ "a.html", "b.html" });
        // Applies to the first central request, which is the template list. It is held for 300 ms,
        // long enough to delete the page in between.
        m_merkez->arizaEkle(FakeService::Ariza::Yavas);
        m_merkez->yavasGecikmeMs = 300;
        auto *sayfa = new TasarimSablonSecPage;
        sayfa->show();
        // The request must have arrived before the page goes, or the test would only cover a page
        // closed before it asked.
        QTRY_COMPARE(m_merkez->isteklerYolu(dosyalar).size(), 1);
        delete sayfa;
        // Longer than the 300 ms delay, so the late answer arrives while the test still runs. It
        // must not touch the deleted page or lead to requests for the templates.
        QTest::qWait(500);
        QVERIFY(m_merkez->isteklerYolu(dosya).isEmpty());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included below,
// after the class.
KAV_TEST(YaziciTasarimYonetimiTest)
#include "tst_YaziciTasarimYonetimiTest.moc"
