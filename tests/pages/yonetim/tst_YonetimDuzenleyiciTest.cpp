/*
 * Drives the administration editors through a real navigator to check when going back asks a
 * question. A data row carries a factory for the editor, the name of the field to type in and,
 * where the record is read from the service, the text to wait for. The cases push an empty root
 * page and then the editor, so depth 2 means the editor is still open and 1 means it has closed.
 * Replies come from a fake service and dialog answers from a KwBetik, which also records what was
 * asked.
 */
#include "BllViewStokKarti.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwTestYardimcisi.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwSnackBar.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "bildirim_yonetimi/BildirimIslemleriPage.h"
#include "dinamik_sayfalar/DinamikSayfaEkleGuncellePage.h"
#include "dinamik_sayfalar/DinamikSayfaQueryEkleGuncellePage.h"
#include "kampanyalar/KampanyaDetayEkleGuncellePage.h"
#include "kampanyalar/KampanyaEkleGuncellePage.h"
#include "portal_icerik/B2bYetkiYonetimPage.h"
#include "portal_icerik/DuyuruEklePage.h"
#include "portal_icerik/KategoriEkleGuncellePage.h"
#include "sozlesmeler/SozlesmeDetayYonetimPage.h"
#include "sozlesmeler/SozlesmeYonetimPage.h"
#include "yazici_tasarimlari/YaziciTasarimiEkleGuncellePage.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

using Yapici = std::function<QWidget *()>;

} // namespace

// QTest keeps column values in QVariant, so the factory type must be known to the meta-type system
// before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Yapici)

// The administration editors: what was typed and not saved is not lost on back without a question.
class YonetimDuzenleyiciTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // The reply has to be in place before the page exists, since the page may ask for its record
    // as soon as it is built or shown.
    QWidget *kategori()
    {
        m_servis->sonucVer("/api/Malzeme/KategoriGetirID", 1,
            QVariantMap { { "ID", 2 }, { "PARENT_ID", QVariant() }, { "ADI", "Kış" }, { "CHARSET_REF", 0 } });
        return new KategoriEkleGuncellePage(QVariantMap { { "ID", 2 }, { "ADI", "Kış" } }, std::nullopt);
    }
    // YETKI_JSON is a string that itself contains JSON. The field under test shows a value from
    // inside it, so the expected text "a,b" appears only after that inner text has been parsed.
    QWidget *b2bYetkileri()
    {
        m_servis->sonucVer("/api/V604Kullanici/CariYetkiGetirID", 1,
            QVariantMap { { "ID", 9 },
                { "YETKI_JSON",
                    R"({"SADECE_YETKILI_MALZEMELER":true,"MALZEME_YETKI_KODLARI":"a,b","YETKILI_SAYFALAR":[]})" } });
        return new B2bYetkiYonetimPage(M_CLCARD::fromJson({ { "LOGICALREF", 3 }, { "DEFINITION_", "Alfa" } }));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    // The order matters: the environment comes first, then the service, and only then can the
    // service's address be written to local storage for the pages to find.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // the campaign line's item code looks items up in the item view
        BllViewStokKarti().createStokKartiView(false);
        // Replaces the global page opener with one that finishes at once with an empty result, so
        // an editor that asks for another page gets an answer and nothing is opened.
        SayfaKayitlari::acici() = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            co_return QVariant();
        };
    }
    // Undoes init in reverse: the global opener is emptied first, then the service goes, and the
    // environment last.
    void cleanup()
    {
        SayfaKayitlari::acici() = {};
        m_servis.reset();
        m_ortam.reset();
    }

    // QTest calls this once before init has run for any row, so m_servis is not usable here. Rows
    // therefore hold factories that capture this and touch the service only when the test body
    // calls them, which also gives each row its own widget.
    void degisiklikSorulur_data()
    {
        QTest::addColumn<Yapici>("yap");
        QTest::addColumn<QString>("alan");
        // the field's text once the record is read; none for a record that comes with the page
        QTest::addColumn<QString>("okunan");
        // Captured by value below, because this local is gone by the time the factory runs.
        const QVariantMap kart { { "LOGICALREF", 5 }, { "CODE", "K5" }, { "NAME", "Yaz" },
            { "BEGDATE", "2024-06-01 00:00:00.000" }, { "ENDDATE", "2024-08-31 23:59:00.000" } };
        QTest::newRow("campaign card") << Yapici([kart] { return new KampanyaEkleGuncellePage(kart); }) << "NAME"
                                       << QString();
        QTest::newRow("new campaign card") << Yapici([] { return new KampanyaEkleGuncellePage(std::nullopt); })
                                           << "CODE" << QString();
        QTest::newRow("campaign line") << Yapici([] { return new KampanyaDetayEkleGuncellePage(5, std::nullopt); })
                                       << "CONDITION" << QString();
        QTest::newRow("dynamic page") << Yapici([] { return new DinamikSayfaEkleGuncellePage(std::nullopt); })
                                      << "PAGE_NAME" << QString();
        QTest::newRow("print design") << Yapici([] {
            return new YaziciTasarimiEkleGuncellePage(
                QVariantMap { { "ID", 3 }, { "NAME", "Fatura" }, { "PAPER_WITH", 80 } });
        }) << "NAME" << QString();
        QTest::newRow("contract") << Yapici([] { return new SozlesmeYonetimPage(std::nullopt); })
                                  << "SOZLESME_BASLIK" << QString();
        QTest::newRow("new contract line")
            << Yapici([] { return new SozlesmeDetayYonetimPage(std::nullopt, QVariantMap { { "ID", 12 } }); })
            << "OZEL_ALAN1" << QString();
        // An existing line is opened by its id 5 and has to be fetched, so the row prepares a
        // reply and waits for "TUP*". The new line above has no id and needs neither.
        QTest::newRow("contract line") << Yapici([this] {
            m_servis->sonucVer("/api/Sozlesme/SozlesmeDetayGetirID", 1,
                QVariantMap { { "ID", 5 }, { "SOZLESME_ID", 12 }, { "MAX_MIKTAR", 2.5 }, { "OZEL_ALAN1", "TUP*" } });
            return new SozlesmeDetayYonetimPage(5, QVariantMap { { "ID", 12 } });
        }) << "OZEL_ALAN1" << "TUP*";
        QTest::newRow("notification") << Yapici([] { return new BildirimIslemleriPage(std::nullopt, false, 1); })
                                      << "BASLIK" << QString();
        QTest::newRow("new announcement") << Yapici([] { return new DuyuruEklePage(-1); }) << "BASLIK" << QString();
        // Id 8 is read from the service, whereas -1 in the row above opens an empty announcement
        // and so has no text to wait for.
        QTest::newRow("announcement") << Yapici([this] {
            m_servis->sonucVer("/api/V604Genel/DuyuruGetirIdyeGore", 1,
                QVariantMap { { "ID", 8 }, { "BASLIK", "Bayram" }, { "DETAY", "" }, { "GRUPKODU", "[]" } });
            return new DuyuruEklePage(8);
        }) << "BASLIK" << "Bayram";
        QTest::newRow("stored query") << Yapici([] { return new DinamikSayfaQueryEkleGuncellePage(4); })
                                      << "QUERY_NAME" << QString();
        QTest::newRow("new category") << Yapici([] { return new KategoriEkleGuncellePage(std::nullopt, std::nullopt); })
                                      << "ADI" << QString();
        QTest::newRow("category") << Yapici([this] { return kategori(); }) << "ADI" << "Kış";
        QTest::newRow("b2b rights") << Yapici([this] { return b2bYetkileri(); }) << "MALZEME_YETKI_KODLARI" << "a,b";
    }
    // Types one character, goes back and refuses, then goes back again and agrees. The first
    // attempt must keep the editor and its text, the second must close it.
    void degisiklikSorulur()
    {
        QFETCH(Yapici, yap);
        QFETCH(QString, alan);
        QFETCH(QString, okunan);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto ana = nav.push(new QWidget, "/");
        QWidget *editor = yap();
        auto gorev = nav.push(editor, "/duzenleyici");
        yigin.show();
        // Looks the field up anew at each call instead of keeping a pointer, so it also works
        // before the field exists and after the page has rebuilt it. The name belongs to an outer
        // widget; the line edit is searched for inside it.
        const auto satir = [&]() -> QLineEdit * {
            QWidget *w = editor->findChild<QWidget *>(alan);
            return w ? w->findChild<QLineEdit *>() : nullptr;
        };
        QTRY_VERIFY(satir());
        // A null QString means there is nothing to wait for. Typing before the record has arrived
        // would let the reply overwrite the "x".
        if (!okunan.isNull())
            QTRY_COMPARE(satir()->text(), okunan);
        // Lets the event loop run first, so that a loading overlay which opens a little late is
        // seen by the next check rather than missed.
        QTest::qWait(50);
        QTRY_VERIFY_WITH_TIMEOUT(!KwTest::yuklemeOrtusuAcik(&yigin), 10000);
        KwBetik betik;
        // The answer must be set before going back, because bekle does not return until the
        // navigation has finished, dialog included.
        betik.onay(false);
        satir()->setFocus();
        QTest::keyClicks(satir(), "x");
        bekle(nav.geri());
        // Comparing the whole list also catches a question that is asked twice.
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: " + Static::getLangData("Uyarı") });
        QCOMPARE(nav.derinlik(), 2);
        QTRY_VERIFY(satir());
        // Holds whether the key was appended, as in "a,bx", or replaced a selection and left just
        // "x".
        QVERIFY(satir()->text().endsWith("x"));
        betik.onay(true);
        bekle(nav.geri());
        QCOMPARE(nav.derinlik(), 1);
    }

    // Opened and left untouched: nothing to ask.
    void dokunulmadanSorulmaz_data() { degisiklikSorulur_data(); }
    // Uses the same rows as degisiklikSorulur through a forwarding function, since QTest finds the
    // data only by the _data name. An editor added there is covered here as well.
    void dokunulmadanSorulmaz()
    {
        QFETCH(Yapici, yap);
        QFETCH(QString, alan);
        QFETCH(QString, okunan);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto ana = nav.push(new QWidget, "/");
        QWidget *editor = yap();
        auto gorev = nav.push(editor, "/duzenleyici");
        yigin.show();
        QTRY_VERIFY(editor->findChild<QWidget *>(alan));
        if (!okunan.isNull())
            QTRY_COMPARE(editor->findChild<QWidget *>(alan)->findChild<QLineEdit *>()->text(), okunan);
        // Gives late filling of the fields time to happen. If an editor mistook its own loading
        // for a change by the user, the question would then appear below.
        QTest::qWait(100);
        KwBetik betik;
        bekle(nav.geri());
        // No answer was prepared, as none may be needed: the list of questions has to stay empty.
        QCOMPARE(betik.sorulanlar, QStringList());
        QCOMPARE(nav.derinlik(), 1);
    }

    // Changed, then stored: the editor closes and asks nothing.
    void kaydedilinceSorulmaz_data()
    {
        QTest::addColumn<Yapici>("yap");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("okunan");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QVariant>("cevap");
        QTest::newRow("stored query") << Yapici([] { return new DinamikSayfaQueryEkleGuncellePage(4); })
                                      << "QUERY_NAME" << QString() << "/api/DinamikSayfa/SayfaSorguEkleGuncelle"
                                      << QVariant();
        QTest::newRow("category") << Yapici([this] { return kategori(); }) << "ADI" << "Kış"
                                  << "/api/Malzeme/KategoriEkleGuncelle" << QVariant();
        QTest::newRow("b2b rights") << Yapici([this] { return b2bYetkileri(); }) << "MALZEME_YETKI_KODLARI"
                                    << "a,b" << "/api/V604Kullanici/CariYetkiKaydet" << QVariant(9);
        QTest::newRow("contract line")
            << Yapici([] { return new SozlesmeDetayYonetimPage(std::nullopt, QVariantMap { { "ID", 12 } }); })
            << "OZEL_ALAN1" << QString() << "/api/Sozlesme/SozlesmeDetayKaydet" << QVariant();
    }
    void kaydedilinceSorulmaz()
    {
        QFETCH(Yapici, yap);
        QFETCH(QString, alan);
        QFETCH(QString, okunan);
        QFETCH(QString, yol);
        QFETCH(QVariant, cevap);
        // Set before the editor is built, so the save finds its reply whenever it is sent.
        m_servis->sonucVer(yol, 1, cevap);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto ana = nav.push(new QWidget, "/");
        QWidget *editor = yap();
        auto gorev = nav.push(editor, "/duzenleyici");
        yigin.show();
        const auto satir = [&]() -> QLineEdit * {
            QWidget *w = editor->findChild<QWidget *>(alan);
            return w ? w->findChild<QLineEdit *>() : nullptr;
        };
        QTRY_VERIFY(satir());
        if (!okunan.isNull())
            QTRY_COMPARE(satir()->text(), okunan);
        QTest::qWait(50);
        // The overlay has to be gone before typing and clicking, otherwise the save could start
        // while the record is still loading.
        QTRY_VERIFY_WITH_TIMEOUT(!KwTest::yuklemeOrtusuAcik(&yigin), 10000);
        KwBetik betik;
        QTest::keyClicks(satir(), "x");
        editor->findChild<QToolButton *>("kaydetButonu")->click();
        // The editor closes only after the reply has come through the event loop, so the depth is
        // polled instead of read once.
        QTRY_COMPARE(nav.derinlik(), 1);
        // One click must send exactly one request; a second one would mean the record is stored
        // twice.
        QCOMPARE(m_servis->isteklerYolu(yol).size(), 1);
        QCOMPARE(betik.sorulanlar, QStringList());
    }
};

KAV_TEST(YonetimDuzenleyiciTest)
#include "tst_YonetimDuzenleyiciTest.moc"
