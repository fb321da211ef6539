/*
 * Drives the customer rights list and the rights editor against a fake HTTP service and checks
 * what they send, what they save and what the user sees. init builds a new environment and service
 * before a test runs and sets default answers; a test that needs another answer sets it before it
 * opens the page. ac() builds the editor and pushes it over a placeholder, so a navigator depth of
 * 2 means the editor is open and 1 that it closed. Pages load asynchronously, so the tests wait
 * for a request count, the read state or the depth before they check results.
 */
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavTestRegistry.h"
#include "KwCheckBoxFormField.h"
#include "KwDialogs.h"
#include "KwNavigator.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "V806Rotalar.h"
#include "portal_icerik/B2bYetkiYonetimPage.h"
#include "portal_icerik/B2bYetkileriPage.h"
#include "portal_icerik/DuyuruHaberYonetimPage.h"
#include "portal_icerik/KategorilerPage.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The same paths set the fake answers and look up the recorded requests, so a page that asks
// another address finds no answer and the counts stay at zero.
const QString getir = QStringLiteral("/api/V604Kullanici/CariYetkiGetirID");
const QString kaydetYolu = QStringLiteral("/api/V604Kullanici/CariYetkiKaydet");
const QString menu = QStringLiteral("/assets/static/menu.listesi.json");

// Joins the texts of the visible snack bar with '|', so title and message compare as one string
// such as "Uyarı|Kayıt okunamadı."; the result is empty when no bar is visible.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

// The keys of a flat JSON object text, in the order written.
QStringList anahtarlar(const QString &json)
{
    // The lookbehind skips a quote that follows a backslash, so keys of a document carried inside
    // as text do not count: {"YETKI_JSON":"{\"ID\":9}"} gives just YETKI_JSON.
    static const QRegularExpression k(QStringLiteral("(?<!\\\\)\"(\\w+)\":"));
    QStringList l;
    for (const auto &m : k.globalMatch(json))
        l << m.captured(1);
    return l;
}

// The entries cover the four states of anasayfadaGoster: absent (1), 0 (2), null (3) and 1 (5).
// Page 2 alone must be left out, which gives the three pages the tests expect.
const QByteArray menuDosyasi
    = R"([{"id":"1","adi":"Kampanyalar"},{"id":"2","adi":"Yeni Ürünler","anasayfadaGoster":0},)"
      R"({"id":"3","adi":"Sepet","anasayfadaGoster":null},{"id":"5","adi":"Bayi","anasayfadaGoster":1}])";

} // namespace

class B2bYetkileriTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // Page name and arguments of the pages that were asked for; filled by the opener that init
    // installs, which opens nothing.
    QList<QPair<QString, QVariantMap>> m_acilan;

    // An opened editor with the stack and navigator it lives in. The stack is declared before the
    // navigator, which takes its address, and so is also destroyed after it. sayfa is a plain
    // pointer: do not use it once the depth has dropped to 1, because the editor has been closed
    // by then.
    struct Acik
    {
        QStackedWidget yigin;
        KwNavigator nav { &yigin };
        B2bYetkiYonetimPage *sayfa = nullptr;
    };
    // Opens the editor for customer 42 through the page registry, with the row passed under "cari"
    // as the list passes it. Fake answers, language and stack size must be set before this call,
    // since the page is built, starts its reads and is shown from here.
    void ac(Acik &a)
    {
        // An empty page lies under the editor, so that closing the editor has somewhere to return
        // to and shows as a depth of 1.
        a.nav.push(new QWidget, QStringLiteral("/B2bYetkileriPage"));
        a.sayfa = qobject_cast<B2bYetkiYonetimPage *>(SayfaKayitlari::yap(QStringLiteral("B2bYetkiYonetimPage"),
            { { "cari", QVariantMap { { "LOGICALREF", 42 }, { "CODE", "C42" }, { "DEFINITION_", "Bayi AŞ" } } } }));
        QVERIFY(a.sayfa);
        a.nav.push(a.sayfa, QStringLiteral("B2bYetkiYonetimPage"));
        a.yigin.show();
    }
    // Finds a switch by object name, "sayfa_" plus the id for a portal page. A null result means
    // that the page is not offered, and tests rely on that.
    KwCheckBoxFormField *anahtar(QWidget *w, const QString &ad) { return w->findChild<KwCheckBoxFormField *>(ad); }
    // The body of the last save as raw text, or empty when none was sent. It stays unparsed
    // because a QVariantMap sorts its keys, and the tests compare the written order and the
    // escaping.
    QString kaydedilen() const
    {
        const auto l = m_servis->isteklerYolu(kaydetYolu);
        return l.isEmpty() ? QString() : l.last().form.value("yetkiJson");
    }

private Q_SLOTS:
    // The expected messages are Turkish, so this language is the base state; a test that loads
    // another one puts Turkish back through a scope guard.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        // The service must exist before its address can be stored, and the address must be stored
        // before a page is built, or the page's requests would not reach the fake.
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        Static::ayarlarJsonSistem().remove("SIFRELEME_KULLAN");
        m_servis->isleyici(menu, [](const FakeService::Istek &) { return FakeService::json(menuDosyasi); });
        // Code 1 with no record stands for a customer who has no stored rights yet; the save
        // answers 1 with a record id, which is the success case.
        m_servis->sonucVer(getir, 1, QVariant());
        m_servis->sonucVer(kaydetYolu, 1, 7);
        m_acilan.clear();
        // Records the request and finishes at once with an empty result, as if the opened page had
        // been closed without one. It captures this object, so cleanup takes it out again.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(s, a);
            co_return QVariant();
        };
    }
    void cleanup()
    {
        SayfaKayitlari::acici() = {};
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->reject();
        // Bars are closed until none is left, because gorunenSnack in the next test would read a
        // leftover one. Running the events lets a close take effect before the next look.
        while (KwSnackBar *s = KwSnackBar::gorunen()) {
            s->kapat();
            QCoreApplication::processEvents();
        }
        // Set by the customer list test; removing it here also covers a test that stopped at a
        // failed check.
        Static::ayarlarJson().remove("LIST_AMOUNT");
        // The service goes before the environment, the reverse of the order in init.
        m_servis.reset();
        m_ortam.reset();
    }

    void rotalarHazir_data()
    {
        QTest::addColumn<QString>("rota");
        QTest::addColumn<QString>("sinif");
        QTest::newRow("rights") << "/B2bYetkileriPage"
                                << "B2bYetkileriPage";
        QTest::newRow("announcements") << "/DuyuruHaberYonetimiPage"
                                       << "DuyuruHaberYonetimPage";
        QTest::newRow("categories") << "/KategoriYonetimiPage"
                                    << "KategorilerPage";
    }
    // Builds the page from the route's own class name and arguments, so a route that is marked
    // ready but names an unregistered class fails here.
    void rotalarHazir()
    {
        QFETCH(QString, rota);
        QFETCH(QString, sinif);
        const RotaTanimi *r = V806Rotalar::bul(rota);
        QVERIFY(r);
        QVERIFY(r->hazir);
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap(r->sayfaSinifi, r->argumanlar));
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), sinif);
        // The class name does not show whether the route's arguments took effect, so the
        // categories page is also asked for its management mode.
        if (auto *k = qobject_cast<KategorilerPage *>(w.get()))
            QVERIFY(k->durum()->yonetimModu());
    }

    void musteriListesiSayfaBoyuyla()
    {
        auto sql = [](const char *m) { KavSql::calistir(veritabani(), QString::fromUtf8(m), {}); };
        // Four customers against a page size of 3, one of them with a NULL title. "B" fits the
        // codes B2 and B3 and nothing in the other two rows.
        sql("insert into M_CLCARD (LOGICALREF, CODE, DEFINITION_) values (1,'A1','Alfa Ltd'), (2,'B2','Beta AŞ'), "
            "(3,'B3',NULL), (4,'G4','Gama')");
        // The page size has to be in the settings before the page is built, because the first rows
        // are checked right after construction.
        Static::ayarlarJson().insert("LIST_AMOUNT", 3);
        B2bYetkileriPage sayfa;
        QCOMPARE(sayfa.durum()->satirlar.size(), 3);
        auto *alan = sayfa.findChild<QLineEdit *>();
        alan->setText("B");
        QTest::keyClick(alan, Qt::Key_Return);
        QStringList kodlar;
        for (const QVariantMap &s : sayfa.durum()->satirlar)
            kodlar << s.value("CODE").toString();
        QCOMPARE(kodlar, (QStringList { "B2", "B3" }));
        // A missing title shows empty, not "null".
        QStringList adlar;
        for (auto *l : sayfa.findChildren<QLabel *>("DEFINITION_"))
            adlar << l->text();
        QCOMPARE(adlar, (QStringList { "Beta AŞ", "" }));
        auto *satir = sayfa.findChild<KwTiklanabilir *>("musteri_0");
        QVERIFY(satir);
        // The signal is emitted directly, so the page needs neither to be shown nor to have a
        // clickable position.
        Q_EMIT satir->tiklandi();
        QTRY_COMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first().first, QString("B2bYetkiYonetimPage"));
        // Row 0 must be customer 2, the first of the filtered rows; customer 1 here would mean
        // that the row still pointed into the unfiltered list.
        QCOMPARE(m_acilan.first().second.value("cari").toMap().value("LOGICALREF").toLongLong(), 2);
    }

    // A customer without a record starts from the defaults: all switches off, no codes and ID -1
    // both in the record and in the document inside it.
    void yetkisiOlmayanMusteriVarsayilanlarlaKaydedilir()
    {
        Acik a;
        ac(a);
        // The menu file and the rights are separate reads that may finish in either order, so both
        // are waited for.
        QTRY_COMPARE(a.sayfa->durum()->sayfalar.size(), 3);
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Tamam);
        QCOMPARE(m_servis->isteklerYolu(getir).first().form.value("cariID"), QString("42"));
        // Missing, null and 1 are offered, 0 is not, in file order.
        QTRY_VERIFY(anahtar(a.sayfa, "sayfa_5"));
        QVERIFY(anahtar(a.sayfa, "sayfa_1"));
        QVERIFY(anahtar(a.sayfa, "sayfa_3"));
        QVERIFY(!anahtar(a.sayfa, "sayfa_2"));
        for (auto *s : a.sayfa->findChildren<KwCheckBoxFormField *>())
            QVERIFY2(!s->value(), qPrintable(s->objectName()));
        QCOMPARE(a.sayfa->findChild<QLineEdit *>()->text(), QString());
        // The menu file is a plain read: no token, no client id.
        const FakeService::Istek dosya = m_servis->isteklerYolu(menu).first();
        QVERIFY(dosya.header("Authorization").isEmpty());
        QVERIFY(!dosya.pathAndQuery.contains("client_id"));

        a.sayfa->findChild<QToolButton *>("kaydetButonu")->click();
        // The navigator depth drops when the save has been answered and the editor has closed;
        // only then are the sent text and the message compared.
        QTRY_COMPARE(a.nav.derinlik(), 1);
        // The document goes inside as text, its own quotes escaped.
        const QString beklenen = QString::fromUtf8("{\"ID\":-1,\"CARI_ID\":42,\"YETKI_JSON\":\"{\\\"ID\\\":-1,\\\"SADECE_YETKILI_MALZEMELER\\\":false,\\"
            "\"MALZEME_YETKI_KODLARI\\\":\\\"\\\",\\\"YETKILI_SAYFALAR\\\":[]}\",\"SPEC_FIELD1\":\"\",\"SPEC_FIELD2\":\"\",\"SPEC_FIELD3\":\"\"}");
        QCOMPARE(kaydedilen(), beklenen);
        QCOMPARE(gorunenSnack(), QString("Bilgi|Yetki başarıyla kaydedildi!"));
    }

    // Loads a stored document, changes two fields and checks that the rest goes back as it came:
    // the keys keep their order, the list keeps the types of its values, and the inner ID follows
    // the record.
    void kayitliYetkilerSirasiylaGeriGider()
    {
        // The inner ID of 0 differs from the record's 9 on purpose: the saved document must carry
        // 9, still in last place. The page list mixes the text "2" with the number 5.
        m_servis->sonucVer(getir, 1,
            QVariantMap { { "ID", 9 },
                { "YETKI_JSON",
                    R"({"YETKILI_SAYFALAR":["2",5],"MALZEME_YETKI_KODLARI":"x","SADECE_YETKILI_MALZEMELER":true,"ID":0})" } });
        Acik a;
        ac(a);
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Tamam);
        QTRY_VERIFY(anahtar(a.sayfa, "sayfa_1"));
        QTRY_VERIFY(anahtar(a.sayfa, "SADECE_YETKILI_MALZEMELER")->value());
        // The stored 5 is the text "5" of the file; "2" is not offered but stays.
        QVERIFY(anahtar(a.sayfa, "sayfa_5")->value());
        QVERIFY(!anahtar(a.sayfa, "sayfa_1")->value());
        anahtar(a.sayfa, "sayfa_1")->anahtar()->click();
        QTRY_VERIFY(anahtar(a.sayfa, "sayfa_1")->value());
        auto *kodlar = a.sayfa->findChild<QLineEdit *>();
        // Selecting the stored "x" first makes the typed text replace it. The leading space of "
        // a, b" must survive, since the codes are saved as typed.
        kodlar->selectAll();
        QTest::keyClicks(kodlar, " a, b");
        a.sayfa->findChild<QToolButton *>("kaydetButonu")->click();
        QTRY_COMPARE(a.nav.derinlik(), 1);
        const QVariantMap kayit = KavJson::parse(kaydedilen().toUtf8()).toMap();
        QCOMPARE(kayit.value("ID").toLongLong(), 9);
        // Page 1 is appended as text after the old values, so ["2",5] becomes ["2",5,"1"], with 5
        // still a number.
        QCOMPARE(kayit.value("YETKI_JSON").toString(),
            QString(
                R"({"YETKILI_SAYFALAR":["2",5,"1"],"MALZEME_YETKI_KODLARI":" a, b","SADECE_YETKILI_MALZEMELER":true,)"
                R"("ID":9})"));
        // The parsed map above has lost the order of the outer keys, so they are read from the raw
        // text.
        QCOMPARE(anahtarlar(kaydedilen()),
            (QStringList { "ID", "CARI_ID", "YETKI_JSON", "SPEC_FIELD1", "SPEC_FIELD2", "SPEC_FIELD3" }));
    }

    // The menu file names its pages in Turkish; the switch shows a known name in the chosen
    // language, as the other rights are shown, and any other name as the file gives it.
    void sayfaAdiDilde_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("English, known") << "en"
                                        << "Kampanyalar"
                                        << "Campaigns";
        QTest::newRow("English, unknown") << "en"
                                          << "Bayi Köşesi"
                                          << "Bayi Köşesi";
        QTest::newRow("Turkish") << "tr"
                                 << "Kampanyalar"
                                 << "Kampanyalar";
    }
    void sayfaAdiDilde()
    {
        QFETCH(QString, dil);
        QFETCH(QString, adi);
        QFETCH(QString, gorunen);
        // Armed before the load, so Turkish comes back even when a check below leaves the test
        // early.
        const auto geriAl = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        QVERIFY(Static::dilDosyasiYukle(dil));
        const QByteArray dosya = KavJson::yaz(QVariantList { QVariantMap { { "id", "1" }, { "adi", adi } } });
        // Replaces the menu answer set in init. The bytes are captured by value because the
        // handler runs later, when the page asks.
        m_servis->isleyici(menu, [dosya](const FakeService::Istek &) { return FakeService::json(dosya); });
        Acik a;
        ac(a);
        QTRY_VERIFY(anahtar(a.sayfa, "sayfa_1"));
        QCOMPARE(anahtar(a.sayfa, "sayfa_1")->baslik()->text(), gorunen);
    }

    // In the modal of a 1280 x 900 window the form fits its width: a long caption (here a
    // portal page's name) wraps, in either language, and no sideways scroll bar is shown.
    void modaldaYanKaydirmaYok_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("English") << "en";
        QTest::newRow("Turkish") << "tr";
    }
    void modaldaYanKaydirmaYok()
    {
        QFETCH(QString, dil);
        const auto geriAl = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        QVERIFY(Static::dilDosyasiYukle(dil));
        const QByteArray dosya = KavJson::yaz(QVariantList { QVariantMap { { "id", "1" },
            { "adi", "Bayi siparişlerinin, açık hesap ekstrelerinin ve iade belgelerinin aylık listesi" } } });
        m_servis->isleyici(menu, [dosya](const FakeService::Istek &) { return FakeService::json(dosya); });
        Acik a;
        // The stack takes the size of the modal area before ac() shows it, so the page is laid out
        // at that width from the start.
        a.yigin.resize(KwDialogs::modalSayfaAlani(QSize(1280, 900), false).size());
        ac(a);
        QTRY_VERIFY(anahtar(a.sayfa, "sayfa_1"));
        // Gives the layout time to settle after the switches were added; a wrapped caption changes
        // the heights and may need another pass.
        QTest::qWait(50);
        const QList<QScrollArea *> alanlar = a.sayfa->findChildren<QScrollArea *>();
        QVERIFY(!alanlar.isEmpty());
        // A failure prints the width the form needs and the width it has, in the form "needed >
        // available".
        for (QScrollArea *alan : alanlar)
            QVERIFY2(!alan->horizontalScrollBar()->isVisible(),
                qPrintable(QStringLiteral("%1 > %2")
                               .arg(alan->widget()->minimumSizeHint().width())
                               .arg(alan->viewport()->width())));
    }

    // Works on the state alone, without a page. The text "7" and the number 7 are the same page
    // id: switching on twice leaves one entry, in the form it was first added, and switching off
    // removes it.
    void sayfaKapatilincaListedenCikar()
    {
        B2bYetkiYonetimPageState s(M_CLCARD::fromJson({ { "LOGICALREF", 3 } }));
        s.sayfaDegisti(QString("7"), true);
        s.sayfaDegisti(7, true);
        QCOMPARE(s.yetki().value("YETKILI_SAYFALAR").toList(), (QVariantList { "7" }));
        QVERIFY(s.sayfaAcik(7));
        s.sayfaDegisti(QString("7"), false);
        QVERIFY(s.yetki().value("YETKILI_SAYFALAR").toList().isEmpty());
        QVERIFY(!s.sayfaAcik("7"));
    }

    void kayitSonucu_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("sonuc");
        QTest::addColumn<bool>("kapanir");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("gorunen");
        const QString hata = QStringLiteral("İşlem sırasında bir hata oluştu!\n");
        QTest::newRow("1 with a record") << 1 << QVariant(7) << true << "" << "";
        // Code 1 without a record does not count as success: the page stays open and says that it
        // is unknown whether the save took place.
        QTest::newRow("1 with null") << 1 << QVariant() << false << ""
                                     << hata + "Cevap alınamadı: kaydedilip kaydedilmediği belli değil.";
        // A refusal shows the service's reason and states that nothing was saved.
        QTest::newRow("99") << 99 << QVariant(7) << false << "Cari bulunamadı"
                            << hata + "Cari bulunamadı\nHiçbir şey kaydedilmedi.";
    }
    // A failed save is one alert with the service's reason and what was kept, and is logged.
    void kayitSonucu()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, sonuc);
        QFETCH(bool, kapanir);
        QFETCH(QString, mesaj);
        QFETCH(QString, gorunen);
        m_servis->sonucVer(kaydetYolu, kod, sonuc, mesaj);
        Acik a;
        ac(a);
        // The rights must have been read before the button is pressed; okunamayanYetkiKaydedilmez
        // shows that a save is refused after a failed read.
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Tamam);
        a.sayfa->findChild<QToolButton *>("kaydetButonu")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        // On success the closing of the page is the whole result to check; the alert checks below
        // are for the rows that stay open.
        if (kapanir) {
            QTRY_COMPARE(a.nav.derinlik(), 1);
            return;
        }
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QVERIFY2(KwTest::metinler(d).contains(gorunen), qPrintable(KwTest::metinler(d).join('|')));
        QCOMPARE(KwTest::acikDiyaloglar().size(), 1);
        d->reject();
        // Dismissing the alert leaves the editor on the stack, so what was entered is not lost and
        // the save can be tried again.
        QCOMPARE(a.nav.derinlik(), 2);
    }

    // Save pressed twice while the first request is held: one request goes and the page
    // closes on its answer.
    void ikinciBasisTekKayit()
    {
        m_servis->sonucVer(kaydetYolu, 1, QVariant(7));
        Acik a;
        ac(a);
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Tamam);
        // The delay is set after the rights were read and is limited to the save path, so it holds
        // the save and nothing else.
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaSecici = [](const FakeService::Istek &i) {
            return i.path == kaydetYolu ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        auto *buton = a.sayfa->findChild<QToolButton *>("kaydetButonu");
        // No events run between the two clicks, so the second one arrives while the first request
        // cannot have been answered.
        buton->click();
        buton->click();
        QTRY_COMPARE(a.nav.derinlik(), 1);
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
    }

    // A failed or damaged read must not let the defaults ("sees everything", ID -1) go out.
    void okunamayanYetkiKaydedilmez_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("sonuc");
        QTest::newRow("99") << 99 << QVariant();
        // The record has an id but its document does not parse, so the answer is a failed read
        // although its code is 1.
        QTest::newRow("damaged document") << 1 << QVariant(QVariantMap { { "ID", 9 }, { "YETKI_JSON", "{bozuk" } });
        // The document is valid but the record has no ID; saving it as -1 would present an
        // existing record as a new one.
        QTest::newRow("no record id") << 1 << QVariant(QVariantMap { { "YETKI_JSON", "{}" } });
    }
    void okunamayanYetkiKaydedilmez()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, sonuc);
        m_servis->sonucVer(getir, kod, sonuc, kod == 1 ? QString() : QStringLiteral("Sunucu hatası"));
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // The folder may already hold files, so the test counts them first and later expects
        // exactly one more for the failed read.
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        Acik a;
        ac(a);
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Hata);
        // the bar on the form is the one message, with the service's text when it sent one
        QTRY_VERIFY(a.sayfa->findChild<QWidget *>("okumaHatasi"));
        QVERIFY(!KwTest::acikDiyalog(300));
        QLabel *neden = a.sayfa->findChild<QWidget *>("okumaHatasi")->findChild<QLabel *>("okumaHatasiNedeni");
        // The reason label is absent when the service sent no text, and that counts as empty. The
        // two rows with code 1 are such cases, because the page itself found the fault in the
        // data.
        QCOMPARE(neden ? neden->text() : QString(), kod == 1 ? QString() : QStringLiteral("Sunucu hatası"));
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + 1);
        // Saving after the failed read must give a warning and send nothing, otherwise the
        // defaults would overwrite the stored rights.
        a.sayfa->findChild<QToolButton *>("kaydetButonu")->click();
        QTRY_COMPARE(gorunenSnack(), QString("Uyarı|Kayıt okunamadı."));
        QVERIFY(m_servis->isteklerYolu(kaydetYolu).isEmpty());
        // A read that succeeds afterwards lets it save.
        m_servis->sonucVer(getir, 1,
            QVariantMap {
                { "ID", 9 }, { "YETKI_JSON", R"({"SADECE_YETKILI_MALZEMELER":true,"YETKILI_SAYFALAR":[]})" } });
        a.sayfa->findChild<QPushButton *>("tekrarDene")->click();
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Tamam);
        a.sayfa->findChild<QToolButton *>("kaydetButonu")->click();
        QTRY_COMPARE(a.nav.derinlik(), 1);
        // ID 9 at the start shows that the save uses the record from the second read and not the
        // -1 of the defaults.
        QVERIFY(kaydedilen().startsWith(R"({"ID":9,"CARI_ID":42,)"));
    }

    void menuDosyasiOkunamazsaSayfaYok_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::newRow("missing") << 404 << QByteArray("{}");
        QTest::newRow("not a list") << 200 << QByteArray(R"({"id":"1"})");
        QTest::newRow("broken") << 200 << QByteArray("[{");
    }
    // The menu file is optional for the editor: whether it is missing, of the wrong shape or
    // broken, the rights read still ends well, no pages are offered and no alert opens.
    void menuDosyasiOkunamazsaSayfaYok()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        m_servis->isleyici(menu, [=](const FakeService::Istek &) { return FakeService::json(govde, durum); });
        Acik a;
        ac(a);
        QTRY_COMPARE(m_servis->isteklerYolu(menu).size(), 1);
        QTRY_COMPARE(a.sayfa->durum()->okuma, PortalIcerik::Okuma::Tamam);
        // The request is recorded before its answer is handled, so a short wait is needed before
        // an empty list proves anything.
        QTest::qWait(50);
        QVERIFY(a.sayfa->durum()->sayfalar.isEmpty());
        QVERIFY(!KwTest::acikDiyalog(100));
    }

    void yuklenirkenKapanir_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("rights") << getir;
        QTest::newRow("save") << kaydetYolu;
    }
    // Deletes the page while a read or a save is still waiting for its answer. The late answer
    // must neither touch the deleted page nor bring up an alert or a snack bar.
    void yuklenirkenKapanir()
    {
        QFETCH(QString, yol);
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaSecici = [yol](const FakeService::Istek &i) {
            return i.path == yol ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        // Built without a navigator or parent, so the test owns the page and can delete it at the
        // chosen moment.
        auto *sayfa = qobject_cast<B2bYetkiYonetimPage *>(SayfaKayitlari::yap(
            QStringLiteral("B2bYetkiYonetimPage"), { { "cari", QVariantMap { { "LOGICALREF", 42 } } } }));
        if (yol == kaydetYolu) {
            QTRY_COMPARE(sayfa->durum()->okuma, PortalIcerik::Okuma::Tamam);
            sayfa->kaydet();
        }
        QTRY_COMPARE(m_servis->isteklerYolu(yol).size(), 1);
        delete sayfa;
        // Longer than the 300 ms delay, so the held answer arrives while the test is still
        // running.
        QTest::qWait(500);
        QVERIFY(!KwTest::acikDiyalog(50));
        QVERIFY(gorunenSnack().isEmpty());
    }
};

KAV_TEST(B2bYetkileriTest)
#include "tst_B2bYetkileriTest.moc"
