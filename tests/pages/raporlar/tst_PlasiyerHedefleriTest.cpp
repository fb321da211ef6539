/*
 * Checks the salesman-target pages and the service calls under them against a fake service, from
 * the six requests up to list, target editor and line editor. A test first programs the fake's
 * answer for a path, then calls the back object or builds a page, and last reads the recorded
 * requests, the scripted dialogs and the widgets. Opening a further page goes through a replaced
 * opener that records the page name with its arguments and returns a queued choice. That opener
 * and the snack bar outlive a single test, so init sets the stage again and cleanup takes it down.
 * Answers arrive through the event loop, so a test waits for a row or a request count before it
 * clicks or compares.
 */
#include "DosyaKonumlari.h"
#include "HedefAnalizBack.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwDialogs.h"
#include "KwListTileSecim.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "KwTiklanabilir.h"
#include "PlasiyerHedefDetayYonetimPage.h"
#include "PlasiyerHedefYonetimPage.h"
#include "PlasiyerHedefleriPage.h"
#include "RaporTestOrtami.h"
#include "SayfaKayitlari.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {

using Form = QMap<QString, QString>;

// The same constant programs the fake's answer and selects the recorded requests, so a call that
// goes to another path shows up as a count of zero.
const QString hedeflerYolu = QStringLiteral("/api/Raporlar/PlasiyerHedefleri");
const QString getirYolu = QStringLiteral("/api/Raporlar/PlasiyerHedefGetirID");
const QString kaydetYolu = QStringLiteral("/api/Raporlar/PlasiyerHedefEkleGuncelle");
const QString detaylarYolu = QStringLiteral("/api/Raporlar/PlasiyerHedefDetaylari");
const QString detayKaydetYolu = QStringLiteral("/api/Raporlar/PlasiyerHedefDetayEkleGuncelle");
const QString silYolu = QStringLiteral("/api/Raporlar/PlasiyerHedefDetaySil");

// Without ust, PARENT_ID is present but null, which is a target with no parent. The salesman text
// ends in a comma, as satisElemanlariYaz writes it. EK_ALAN stands for a key the editor has no
// field for; mevcutHedefKaydedilir checks that it survives a save.
QVariantMap hedef(qint64 id, const QString &ad, const QVariant &ust = QVariant())
{
    return { { "ID", id }, { "PARENT_ID", ust }, { "ADI", ad }, { "BASLANGIC_TARIHI", "2024-01-01T00:00:00" },
        { "BITIS_TARIHI", "2025-01-01T00:00:00" }, { "SATIS_ELEMANI_ID_ARRAY", "3,7," }, { "EK_ALAN", "kalır" } };
}

// Records travel as JSON text inside one form field, so they are parsed back and compared as maps;
// comparing the text itself would make key order and number format part of the test.
QVariantMap jsonAlani(const FakeService::Istek &i, const QString &alan)
{
    return KavJson::parse(i.form.value(alan).toUtf8()).toMap();
}

} // namespace

class PlasiyerHedefleriTest : public QObject
{
    Q_OBJECT
private:
    // Built anew before each test row and dropped after it, so recorded requests and programmed
    // answers do not carry over and the request counts below start at zero.
    std::unique_ptr<RaporTestOrtami> m_o;
    // Page name and arguments of each opening the pages asked for, in order; the last entry is the
    // most recent one.
    QList<QPair<QString, QVariantMap>> m_acilan;
    // Results the replaced opener hands out, first in, first out. When the list is empty the
    // opener returns an invalid QVariant, which is what a page closed without a choice gives.
    QList<QVariant> m_secimler;

    QList<FakeService::Istek> istekler(const QString &yol) const { return m_o->istekler(yol); }

private Q_SLOTS:
    // Runs once before the other tests. The expected texts below are Turkish, and Qt Test runs
    // none of the test functions if this check fails.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        // Both list reads succeed with an empty list by default, so a test that builds a page
        // without caring for its list meets no failure alert. A later sonucVer for the same path
        // replaces the answer, so a test sets its own before building the page.
        m_o->servis->sonucVer(hedeflerYolu, 1, QVariantList());
        m_o->servis->sonucVer(detaylarYolu, 1, QVariantList());
        m_acilan.clear();
        m_secimler.clear();
        // No further page is really shown: the opening is recorded and the next queued choice
        // returned. The body has no co_await, so it finishes within the call and the page that
        // asked goes on at once, for example to reload its list.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(s, a);
            co_return m_secimler.isEmpty() ? QVariant() : m_secimler.takeFirst();
        };
    }
    void cleanup()
    {
        // The opener holds a pointer to this test object, so it must not stay installed once the
        // test is over.
        SayfaKayitlari::acici() = {};
        // A message left over from a save would break basarisizCagrilar, which requires that no
        // snack bar is visible.
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_o.reset();
    }

    // The six calls: path, fields (records as JSON text) and the loading overlay of the read by id.
    void servisCagrilari_data()
    {
        // islem picks the switch case in the test. An empty form column means the fields are not
        // compared as text; the two save rows use it because their record is compared as parsed
        // JSON instead.
        QTest::addColumn<int>("islem");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<Form>("form");
        QTest::addColumn<QVariant>("yuk");
        QTest::addColumn<int>("yukleme");
        QTest::newRow("list") << 0 << hedeflerYolu << Form { { "aranan", "ana" } }
                              << QVariant(QVariantList { hedef(5, "A") }) << 0;
        QTest::newRow("read by id") << 1 << getirYolu << Form { { "plasiyerHedefID", "5" } }
                                    << QVariant(hedef(5, "A")) << 1;
        QTest::newRow("save target") << 2 << kaydetYolu << Form() << QVariant() << 0;
        QTest::newRow("lines") << 3 << detaylarYolu << Form { { "hedefID", "5" } }
                               << QVariant(QVariantList { QVariantMap { { "ID", 9 } } }) << 0;
        QTest::newRow("save line") << 4 << detayKaydetYolu << Form() << QVariant() << 0;
        QTest::newRow("delete line") << 5 << silYolu << Form { { "plasiyerHedefDetayID", "9" } } << QVariant() << 0;
    }
    void servisCagrilari()
    {
        QFETCH(int, islem);
        QFETCH(QString, yol);
        QFETCH(QVariant, yuk);
        m_o->servis->sonucVer(yol, 1, yuk);
        // Created before the call so that a dialog raised during it is noted; the empty list at
        // the end shows that a successful call asks and alerts nothing.
        KwBetik betik;
        HedefAnalizBack back;
        const QVariantMap kayit = hedef(5, "A", 2);
        const QVariantMap detay { { "ID", 9 }, { "HEDEF_ID", 5 }, { "MODUL", 2 }, { "HEDEFLENEN_TUTAR", 12.5 } };
        switch (islem) {
        case 0:
            QCOMPARE(bekle(back.plasiyerHedefleri("ana")).size(), 1);
            break;
        case 1:
            // An empty record stands in for a failed read, so the row fails on the name comparison
            // instead of reading an optional that holds nothing.
            QCOMPARE(bekle(back.plasiyerHedefGetirID(5)).value_or(QVariantMap()).value("ADI").toString(), QString("A"));
            break;
        case 2:
            QVERIFY(bekle(back.plasiyerHedefEkleGuncelle(kayit)));
            QCOMPARE(jsonAlani(istekler(yol).last(), "plasiyerHedef"), kayit);
            break;
        case 3:
            QCOMPARE(bekle(back.plasiyerHedefDetaylari(5)).size(), 1);
            break;
        case 4:
            QVERIFY(bekle(back.plasiyerHedefDetayEkleGuncelle(detay)));
            QCOMPARE(jsonAlani(istekler(yol).last(), "plasiyerHedefDetay"), detay);
            break;
        case 5:
            QVERIFY(bekle(back.plasiyerHedefDetaySil(9)));
            break;
        }
        // One call must make exactly one request, so a silent retry or a double send fails here.
        QCOMPARE(istekler(yol).size(), 1);
        QFETCH(Form, form);
        if (!form.isEmpty())
            QCOMPARE(Form(istekler(yol).last().form), form);
        // Compares the number of loading overlays opened with the row's yukleme column: 1 for the
        // read by id, 0 for the other five calls.
        QTEST(SayanYukleme::acilan, "yukleme");
        QCOMPARE(betik.sorulanlar, QStringList());
    }

    // A refused or malformed answer: the failure alert, once, and nothing taken; the alert
    // carries the service's reason and goes into the error log.
    void basarisizCagrilar_data()
    {
        // Two kinds of failure: six rows where the service refuses with code 99, and three where
        // it reports success, code 1, but the payload has the wrong shape, such as a map in place
        // of a list. The saves and the delete have no such shape row because they succeed without
        // a payload.
        QTest::addColumn<int>("islem");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("yuk");
        for (int i = 0; i < 6; ++i)
            QTest::addRow("call %d refused", i) << i << 99 << QVariant();
        QTest::newRow("list that is no list") << 0 << 1 << QVariant(QVariantMap { { "x", 1 } });
        QTest::newRow("record that is no record") << 1 << 1 << QVariant(QVariantList { 1 });
        QTest::newRow("lines that are no list") << 3 << 1 << QVariant(QString("x"));
    }
    void basarisizCagrilar()
    {
        QFETCH(int, islem);
        QFETCH(int, kod);
        QFETCH(QVariant, yuk);
        // The same answer goes to all six paths, so a row needs only the number of the call and
        // not its path.
        for (const QString &y : { hedeflerYolu, getirYolu, kaydetYolu, detaylarYolu, detayKaydetYolu, silYolu })
            m_o->servis->sonucVer(y, kod, yuk, "hata");
        KwBetik betik;
        betik.onay(true);
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // The log folder may already hold files, so its content is noted first and only names that
        // appear later count as written by this call.
        const QStringList once = gunluk.entryList(QDir::Files);
        HedefAnalizBack back;
        switch (islem) {
        case 0:
            // Each kind of call reports failure in its own way: the list reads return an empty
            // list, the read by id an empty optional, and the saves and the delete false.
            QVERIFY(bekle(back.plasiyerHedefleri("")).isEmpty());
            break;
        case 1:
            QVERIFY(!bekle(back.plasiyerHedefGetirID(5)));
            break;
        case 2:
            QVERIFY(!bekle(back.plasiyerHedefEkleGuncelle(hedef(5, "A"))));
            break;
        case 3:
            QVERIFY(bekle(back.plasiyerHedefDetaylari(5)).isEmpty());
            break;
        case 4:
            QVERIFY(!bekle(back.plasiyerHedefDetayEkleGuncelle({ { "ID", -1 } })));
            break;
        case 5:
            QVERIFY(!bekle(back.plasiyerHedefDetaySil(9)));
            break;
        }
        // Exactly one entry: an alert shown both by the shared request code and by the call itself
        // would give two.
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QVERIFY(!KwSnackBar::gorunen());
        QStringList yeni = gunluk.entryList(QDir::Files);
        // Takes out the names noted before the call; what remains must be the single file this
        // failure wrote.
        yeni.removeIf([&once](const QString &ad) { return once.contains(ad); });
        QCOMPARE(yeni.size(), 1);
        QFile f(gunluk.filePath(yeni.first()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString yazilan = QString::fromUtf8(f.readAll());
        // The service's reason is looked for only in the refused rows. For a malformed answer with
        // code 1 a single new log file is enough.
        if (kod != 1)
            QVERIFY2(yazilan.contains("hata"), qPrintable(yazilan));
    }

    // A save closes the modal editor it came from and says so; a delete closes nothing.
    void kayitModaliKapatirSilmeKapatmaz_data()
    {
        QTest::addColumn<int>("islem");
        QTest::addColumn<bool>("kapanir");
        QTest::newRow("save target") << 0 << true;
        QTest::newRow("save line") << 1 << true;
        QTest::newRow("delete line") << 2 << false;
    }
    void kayitModaliKapatirSilmeKapatmaz()
    {
        QFETCH(int, islem);
        QFETCH(bool, kapanir);
        // The three writing calls succeed with no payload; the result code alone decides.
        for (const QString &y : { kaydetYolu, detayKaydetYolu, silYolu })
            m_o->servis->sonucVer(y, 1);
        KwDialogs d;
        auto *editor = new QWidget;
        auto modal = d.showPageInModal(nullptr, editor);
        // The modal has to be on screen before the save runs, otherwise there would be nothing yet
        // for the save to close.
        QTRY_VERIFY(editor->isVisible());
        HedefAnalizBack back;
        // The editor passed as second argument is the page the save closes. The delete call gets
        // no page, which is why the modal must still be open after it.
        if (islem == 0)
            QVERIFY(bekle(back.plasiyerHedefEkleGuncelle(hedef(-1, "Yeni"), editor)));
        else if (islem == 1)
            QVERIFY(bekle(back.plasiyerHedefDetayEkleGuncelle({ { "ID", -1 } }, editor)));
        else
            QVERIFY(bekle(back.plasiyerHedefDetaySil(9)));
        QTRY_VERIFY(KwSnackBar::gorunen());
        QVERIFY(KwTest::metinler(KwSnackBar::gorunen()).contains("İşlem başarıyla gerçekleştirildi!"));
        if (kapanir) {
            QTRY_VERIFY(modal.isReady());
        } else {
            // A wrong close could come a moment later through the event loop, so the test lets it
            // run for 50 ms before stating that the modal is still open.
            QTest::qWait(50);
            QVERIFY(!modal.isReady());
            QVERIFY(editor->isVisible());
            // The delete row has to close the editor itself, or the waitFor below would never
            // return.
            kwSayfaKapat(editor);
        }
        QCoro::waitFor(modal);
    }

    // The current day is passed in, which keeps the expected texts fixed. A start or end that is
    // missing or unreadable is shown as that day: with 1 June 2024 an empty record gives
    // "01.06.2024 - 01.06.2024". A null name gives an empty title.
    void listeSatirlari()
    {
        const QDate bugun(2024, 6, 1);
        QCOMPARE(PlasiyerHedefleriPageState::donem(hedef(1, "A"), bugun), QString("01.01.2024 - 01.01.2025"));
        const QVariantMap bos { { "ID", 1 }, { "ADI", QVariant() } };
        QCOMPARE(PlasiyerHedefleriPageState::baslik(bos), QString());
        QCOMPARE(PlasiyerHedefleriPageState::donem(bos, bugun), QString("01.06.2024 - 01.06.2024"));
        QCOMPARE(PlasiyerHedefleriPageState::donem({ { "BASLANGIC_TARIHI", "yok" } }, bugun),
            QString("01.06.2024 - 01.06.2024"));
    }

    // Only the listed IDs are dropped and the order stays. Of 5, 6 and 7 with 5 excluded, 6 and 7
    // remain, although 6 is a child of 5: children of an excluded target can still be chosen.
    void haricTutulanlarDusulur()
    {
        m_o->servis->sonucVer(hedeflerYolu, 1, QVariantList { hedef(5, "Kendi"), hedef(6, "Alt", 5), hedef(7, "Başka") });
        PlasiyerHedefleriPageState s(EnmSayfaTip::tekliSecim, { 5 });
        KwBetik betik;
        QVERIFY(bekle(s.veriGetir()));
        QCOMPARE(s.hedefler.size(), 2);
        QCOMPARE(s.hedefler.at(0).value("ID").toInt(), 6);
        QCOMPARE(s.hedefler.at(1).value("ID").toInt(), 7);
        // An empty answer is an empty list, without an alert.
        m_o->servis->sonucVer(hedeflerYolu, 1, QVariantList());
        QVERIFY(bekle(s.veriGetir()));
        QVERIFY(s.hedefler.isEmpty());
        QCOMPARE(betik.sorulanlar, QStringList());
    }

    // In single-choice mode a tap hands the record back and the add button closes with nothing.
    void tekliSecim_data()
    {
        QTest::addColumn<bool>("ekle");
        QTest::newRow("row") << false;
        QTest::newRow("add button") << true;
    }
    void tekliSecim()
    {
        QFETCH(bool, ekle);
        m_o->servis->sonucVer(hedeflerYolu, 1, QVariantList { hedef(6, "Alt", 5) });
        // Pages shown in a modal are created with new and not deleted by the test, while pages
        // used without one live on the stack.
        auto *sayfa = new PlasiyerHedefleriPage(EnmSayfaTip::tekliSecim, { 5 });
        KwDialogs d;
        auto modal = d.showPageInModal(nullptr, sayfa);
        // The rows come with the service's answer, so the test waits for the row before it looks
        // for labels or clicks.
        QTRY_COMPARE(sayfa->findChildren<KwTiklanabilir *>("hedefSatiri").size(), 1);
        QCOMPARE(sayfa->findChild<QLabel *>("hedefAdi")->text(), QString("Alt"));
        if (ekle) {
            sayfa->findChild<QToolButton *>("ekleButonu")->click();
            QCOMPARE(QCoro::waitFor(modal), QVariant());
        } else {
            QTest::mouseClick(sayfa->findChild<KwTiklanabilir *>("hedefSatiri"), Qt::LeftButton);
            QCOMPARE(QCoro::waitFor(modal).toMap().value("ID").toInt(), 6);
        }
        // Neither the row nor the add button may open the editor while the page serves as a
        // picker.
        QVERIFY(m_acilan.isEmpty());
    }

    // In plain mode a row and the add button open the editor; the list reloads after it.
    void duzModEditorAcar()
    {
        m_o->servis->sonucVer(hedeflerYolu, 1, QVariantList { hedef(5, "Ana") });
        PlasiyerHedefleriPage sayfa(EnmSayfaTip::standart, {});
        QTRY_COMPARE(sayfa.findChildren<KwTiklanabilir *>("hedefSatiri").size(), 1);
        // Calls the tap handler directly with the loaded record. The request count then tells the
        // story: 1 for the first load, 2 after the row, 3 after the add button, 4 after the
        // search.
        sayfa.satiraDokunuldu(sayfa.state().hedefler.first());
        QTRY_COMPARE(istekler(hedeflerYolu).size(), 2);
        QCOMPARE(m_acilan.last().first, QString("PlasiyerHedefYonetimPage"));
        QCOMPARE(m_acilan.last().second.value("hedef").toMap().value("ID").toInt(), 5);
        sayfa.findChild<QToolButton *>("ekleButonu")->click();
        QTRY_COMPARE(istekler(hedeflerYolu).size(), 3);
        // For a new target the editor gets an empty argument map, without even a "hedef" key.
        QCOMPARE(m_acilan.last().second, QVariantMap());
        // The search bar's Enter reloads with the text.
        auto *alan = sayfa.findChild<KwSearchBar *>()->alan();
        alan->setText("kuzey");
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_COMPARE(istekler(hedeflerYolu).size(), 4);
        QCOMPARE(istekler(hedeflerYolu).last().form.value("aranan"), QString("kuzey"));
    }

    // The default period is the calendar year of the given day, with the first day of the next
    // year as its end: 1 June 2024 gives 2024-01-01 to 2025-01-01. ID -1 marks a record not stored
    // yet. The page then asks for no lines and offers no add button, since a line is sent with its
    // target's ID.
    void yeniHedef()
    {
        PlasiyerHedefYonetimPageState s(std::nullopt, QDate(2024, 6, 1));
        QCOMPARE(s.baslik, QString("Yeni"));
        QCOMPARE(s.kayit.value("ID").toInt(), -1);
        QVERIFY(s.kayit.value("PARENT_ID").isNull());
        QCOMPARE(s.kayit.value("BASLANGIC_TARIHI").toString(), QString("2024-01-01 00:00:00.000"));
        QCOMPARE(s.kayit.value("BITIS_TARIHI").toString(), QString("2025-01-01 00:00:00.000"));
        QVERIFY(s.secilenler.isEmpty());
        PlasiyerHedefYonetimPage sayfa(std::nullopt);
        // Gives an unwanted request for lines time to show up; checking at once would pass even if
        // one were on its way.
        QTest::qWait(100);
        QVERIFY(istekler(detaylarYolu).isEmpty());
        QVERIFY(sayfa.findChildren<KwTiklanabilir *>("detaySatiri").isEmpty());
        QVERIFY(!sayfa.findChild<QToolButton *>("ekleButonu"));
        QVERIFY(sayfa.findChild<QToolButton *>("kaydetButonu"));
    }

    // Salesmen are kept as one text of IDs separated by commas. Pieces that are no whole number
    // are skipped, so "3,x,2.5,7" reads as 3 and 7, and the empty piece after the closing comma
    // adds nothing.
    void satisElemanlari_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QVariantList>("secilenler");
        QTest::newRow("closing comma") << "3,7," << QVariantList { 3, 7 };
        QTest::newRow("empty") << "" << QVariantList();
        QTest::newRow("only the comma") << "," << QVariantList();
        QTest::newRow("no whole number skipped") << "3,x,2.5,7" << QVariantList { 3, 7 };
    }
    void satisElemanlari()
    {
        QFETCH(QString, metin);
        QFETCH(QVariantList, secilenler);
        const QVariantList l = PlasiyerHedefYonetimPageState::satisElemanlariOku(metin);
        // The size is compared first so that the loop's index is valid in both lists. The values
        // are compared as long long because the integer type inside the variants may differ.
        QCOMPARE(l.size(), secilenler.size());
        for (int i = 0; i < l.size(); ++i)
            QCOMPARE(l.at(i).toLongLong(), secilenler.at(i).toLongLong());
        // Writing ends with a comma: 3 and 7 give "3,7,". An empty choice gives a lone comma,
        // which reads back as an empty list, as the row "only the comma" shows.
        QCOMPARE(PlasiyerHedefYonetimPageState::satisElemanlariYaz({ 3, 7 }), QString("3,7,"));
        QCOMPARE(PlasiyerHedefYonetimPageState::satisElemanlariYaz({}), QString(","));
    }

    // An existing target: its salesmen chosen, its lines listed, its other keys sent back.
    void mevcutHedefKaydedilir()
    {
        // The second line has module 8 and no amount; its module label is expected to be empty,
        // while module 2 reads "Fatura". The amount 1500.5 is shown in Turkish form as "1.500,50".
        m_o->servis->sonucVer(detaylarYolu, 1,
            QVariantList { QVariantMap { { "ID", 9 }, { "MODUL", 2 }, { "HEDEFLENEN_TUTAR", 1500.5 } },
                QVariantMap { { "ID", 10 }, { "MODUL", 8 } } });
        m_o->servis->sonucVer(kaydetYolu, 1);
        auto *sayfa = new PlasiyerHedefYonetimPage(hedef(5, "Ana"));
        KwDialogs d;
        auto modal = d.showPageInModal(nullptr, sayfa);
        QTRY_COMPARE(sayfa->findChildren<KwTiklanabilir *>("detaySatiri").size(), 2);
        QCOMPARE(istekler(detaylarYolu).first().form.value("hedefID"), QString("5"));
        const auto moduller = sayfa->findChildren<QLabel *>("detayModulu");
        QCOMPARE(moduller.at(0)->text(), QString("Fatura"));
        QCOMPARE(moduller.at(1)->text(), QString());
        QCOMPARE(sayfa->findChildren<QLabel *>("detayTutari").at(0)->text(), QString("1.500,50"));
        QVERIFY(sayfa->findChild<QToolButton *>("ekleButonu"));
        // The two chosen salesmen come from the record's text "3,7,". The next line replaces them
        // with 7 alone, so the save must send "7,".
        QCOMPARE(sayfa->state().secilenler.size(), 2);
        sayfa->state().secilenler = { qint64(7) };
        sayfa->findChild<QToolButton *>("kaydetButonu")->click();
        QCOMPARE(QCoro::waitFor(modal), QVariant());
        const QVariantMap giden = jsonAlani(istekler(kaydetYolu).last(), "plasiyerHedef");
        QCOMPARE(giden.value("SATIS_ELEMANI_ID_ARRAY").toString(), QString("7,"));
        // The save starts from the whole record it was given and not just from the fields on the
        // page, so a key the editor does not know goes back to the service unchanged.
        QCOMPARE(giden.value("EK_ALAN").toString(), QString("kalır"));
        QCOMPARE(giden.value("ID").toInt(), 5);
    }

    // The parent picker leaves the target itself out; a choice sets PARENT_ID, the clear button
    // takes it away.
    void ustHedefSecimi()
    {
        PlasiyerHedefYonetimPage sayfa(hedef(5, "Ana"));
        QTRY_COMPARE(istekler(detaylarYolu).size(), 1);
        // The choice is queued before the click because the opener takes it at the moment the
        // picker is opened.
        m_secimler << QVariant(hedef(2, "Bölge"));
        QTest::mouseClick(sayfa.findChild<KwTiklanabilir *>("kwListTileSecim"), Qt::LeftButton);
        QTRY_COMPARE(sayfa.state().kayit.value("PARENT_ID").toInt(), 2);
        QCOMPARE(m_acilan.last().first, QString("PlasiyerHedefleriPage"));
        QCOMPARE(m_acilan.last().second.value("sayfaTipi").toString(), QString("tekliSecim"));
        // The target's own ID is handed over as excluded, so the picker cannot offer a target as
        // its own parent.
        QCOMPARE(m_acilan.last().second.value("haricler").toList(), QVariantList { 5 });
        QTRY_COMPARE(sayfa.findChild<QLabel *>("kwListTileDeger")->text(), QString("Bölge"));
        // Closed without a choice: the parent stays.
        QTest::mouseClick(sayfa.findChild<KwTiklanabilir *>("kwListTileSecim"), Qt::LeftButton);
        QTRY_COMPARE(m_acilan.size(), 2);
        // The opener returned an invalid value this time; the short wait lets the page handle it
        // before the parent is checked.
        QTest::qWait(20);
        QCOMPARE(sayfa.state().kayit.value("PARENT_ID").toInt(), 2);
        sayfa.findChild<KwListTileSecim *>("ustHedefSecimi")->silButonu()->click();
        QTRY_VERIFY(sayfa.state().kayit.value("PARENT_ID").isNull());
        QTRY_COMPARE(sayfa.findChild<QLabel *>("kwListTileDeger")->text(), QString("Seçmek için dokunun"));
    }

    // The record holds only the parent's ID, so the editor reads the parent by id to show its
    // name. In the refused row the answer still carries "Bölge", yet the prompt text stays and one
    // alert appears: the result code decides, not the payload.
    void ustHedefOkunur_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("read") << 1 << "Bölge";
        QTest::newRow("refused") << 99 << "Seçmek için dokunun";
    }
    void ustHedefOkunur()
    {
        QFETCH(int, kod);
        m_o->servis->sonucVer(getirYolu, kod, hedef(2, "Bölge"));
        KwBetik betik;
        betik.onay(true);
        PlasiyerHedefYonetimPage sayfa(hedef(5, "Ana", 2));
        QTRY_COMPARE(istekler(getirYolu).size(), 1);
        QCOMPARE(istekler(getirYolu).first().form.value("plasiyerHedefID"), QString("2"));
        QTRY_COMPARE(betik.sorulanlar.size(), kod == 1 ? 0 : 1);
        QFETCH(QString, gorunen);
        QTRY_COMPARE(sayfa.findChild<QLabel *>("kwListTileDeger")->text(), gorunen);
        // The target keeps its parent even when it could not be read.
        QCOMPARE(sayfa.state().kayit.value("PARENT_ID").toInt(), 2);
    }

    // A typed invalid date keeps the period; a picked one is written as the service's text.
    void tarihler()
    {
        PlasiyerHedefYonetimPageState s(std::nullopt, QDate(2024, 6, 1));
        s.tarihDegisti("BASLANGIC_TARIHI", QDate(2024, 3, 5));
        QCOMPARE(s.kayit.value("BASLANGIC_TARIHI").toString(), QString("2024-03-05 00:00:00.000"));
        // 31 February does not exist, so the text gives no date and the end stays at the default
        // 2025-01-01 that came from the constructor's day.
        s.tarihDegisti("BITIS_TARIHI", QString("31.02.2024"));
        QCOMPARE(s.kayit.value("BITIS_TARIHI").toString(), QString("2025-01-01 00:00:00.000"));
    }

    void satirSilme_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void satirSilme()
    {
        QFETCH(bool, evet);
        m_o->servis->sonucVer(detaylarYolu, 1, QVariantList { QVariantMap { { "ID", 9 }, { "MODUL", 1 } } });
        // The delete handler switches the lines' answer to an empty list before it replies. The
        // row can therefore vanish only if the page reads the lines again after the delete.
        m_o->servis->isleyici(silYolu, [this](const FakeService::Istek &) {
            m_o->servis->sonucVer(detaylarYolu, 1, QVariantList());
            IslemSonucu s;
            s.Sonuc = 1;
            return FakeService::sonuc(s);
        });
        auto *sayfa = new PlasiyerHedefYonetimPage(hedef(5, "Ana"));
        KwDialogs d;
        auto modal = d.showPageInModal(nullptr, sayfa);
        QTRY_COMPARE(sayfa->findChildren<KwTiklanabilir *>("detaySatiri").size(), 1);
        KwBetik betik;
        betik.onay(evet);
        sayfa->findChild<QToolButton *>("detaySilButonu")->click();
        QTRY_COMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        if (evet) {
            QTRY_COMPARE(istekler(silYolu).size(), 1);
            QCOMPARE(istekler(silYolu).first().form.value("plasiyerHedefDetayID"), QString("9"));
            // One read when the editor opened and one after the delete.
            QTRY_COMPARE(istekler(detaylarYolu).size(), 2);
            QTRY_VERIFY(sayfa->findChildren<KwTiklanabilir *>("detaySatiri").isEmpty());
        } else {
            // With the answer no, nothing may be sent; the wait leaves time for a wrong request to
            // appear.
            QTest::qWait(100);
            QVERIFY(istekler(silYolu).isEmpty());
            QCOMPARE(sayfa->findChildren<KwTiklanabilir *>("detaySatiri").size(), 1);
        }
        // The editor stays open either way.
        QVERIFY(!modal.isReady());
        // Neither answer closes the editor, so it is closed here to let the waitFor end.
        kwSayfaKapat(sayfa);
        QCoro::waitFor(modal);
    }

    // A row opens the line editor with the line; the add button with none; the lines reload after.
    void satirEditoruAcilir()
    {
        m_o->servis->sonucVer(detaylarYolu, 1, QVariantList { QVariantMap { { "ID", 9 }, { "MODUL", 1 } } });
        PlasiyerHedefYonetimPage sayfa(hedef(5, "Ana"));
        QTRY_COMPARE(sayfa.findChildren<KwTiklanabilir *>("detaySatiri").size(), 1);
        QTest::mouseClick(sayfa.findChild<KwTiklanabilir *>("detaySatiri"), Qt::LeftButton);
        QTRY_COMPARE(istekler(detaylarYolu).size(), 2);
        QCOMPARE(m_acilan.last().first, QString("PlasiyerHedefDetayYonetimPage"));
        QCOMPARE(m_acilan.last().second.value("detay").toMap().value("ID").toInt(), 9);
        QCOMPARE(m_acilan.last().second.value("hedef").toMap().value("ID").toInt(), 5);
        sayfa.findChild<QToolButton *>("ekleButonu")->click();
        QTRY_COMPARE(istekler(detaylarYolu).size(), 3);
        // For a new line the key is left out altogether; an entry with a null value would fail
        // this check.
        QVERIFY(!m_acilan.last().second.contains("detay"));
    }

    // Save pressed twice while the first request is held: one target or line reaches the
    // service, and the editor closes on its answer.
    void ikinciBasisTekKayit_data()
    {
        QTest::addColumn<bool>("satir");
        QTest::newRow("target") << false;
        QTest::newRow("line") << true;
    }
    void ikinciBasisTekKayit()
    {
        QFETCH(bool, satir);
        const QString yol = satir ? detayKaydetYolu : kaydetYolu;
        m_o->servis->sonucVer(yol, 1);
        m_o->servis->yavasGecikmeMs = 300;
        int kayitlar = 0;
        // The counter goes up only for requests to the save path, as && stops at a different path.
        // The first save is answered slowly and a second one would be answered at once, so it
        // would be recorded as another request.
        m_o->servis->arizaSecici = [&](const FakeService::Istek &i) {
            return i.path == yol && kayitlar++ == 0 ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        QWidget *sayfa = satir ? static_cast<QWidget *>(new PlasiyerHedefDetayYonetimPage(std::nullopt, hedef(5, "Ana")))
                               : new PlasiyerHedefYonetimPage(hedef(5, "Ana"));
        KwDialogs d;
        auto modal = d.showPageInModal(nullptr, sayfa);
        auto *buton = sayfa->findChild<QToolButton *>("kaydetButonu");
        QVERIFY(buton);
        // Both clicks run without a return to the event loop, so the second falls while the first
        // save is still unanswered.
        buton->click();
        buton->click();
        QCOMPARE(QCoro::waitFor(modal), QVariant());
        QCOMPARE(istekler(yol).size(), 1);
        // The selector refers to local variables of this test, so it is taken out before they go
        // away.
        m_o->servis->arizaSecici = {};
    }

    // A new line takes its target's ID as HEDEF_ID and the target's salesmen, here "3,7,". Its own
    // ID and its module start at -1 and the amount at 0, and it can be saved in that state.
    void yeniSatir()
    {
        m_o->servis->sonucVer(detayKaydetYolu, 1);
        auto *sayfa = new PlasiyerHedefDetayYonetimPage(std::nullopt, hedef(5, "Ana"));
        QCOMPARE(sayfa->state().baslik, QString("Yeni"));
        KwDialogs d;
        auto modal = d.showPageInModal(nullptr, sayfa);
        // Enter in the amount field saves nothing.
        auto *alan = sayfa->findChild<QLineEdit *>("metinAlani");
        QVERIFY(alan);
        QCOMPARE(alan->text(), QString("0"));
        QTest::keyClick(alan, Qt::Key_Return);
        QTest::qWait(50);
        QVERIFY(istekler(detayKaydetYolu).isEmpty());
        sayfa->findChild<QToolButton *>("kaydetButonu")->click();
        QCOMPARE(QCoro::waitFor(modal), QVariant());
        const QVariantMap giden = jsonAlani(istekler(detayKaydetYolu).last(), "plasiyerHedefDetay");
        QCOMPARE(giden.value("MODUL").toInt(), -1);
        QCOMPARE(giden.value("ID").toInt(), -1);
        QCOMPARE(giden.value("HEDEF_ID").toInt(), 5);
        // value() returns a null variant for a missing key too, so contains is needed to prove
        // that the key is sent with null.
        QVERIFY(giden.contains("HEDEF_DETAY_PERIYOT_ID") && giden.value("HEDEF_DETAY_PERIYOT_ID").isNull());
        QCOMPARE(giden.value("SATIS_ELEMANI_ID_ARRAY").toString(), QString("3,7,"));
        QCOMPARE(giden.value("HEDEFLENEN_TUTAR").toDouble(), 0.0);
    }

    // The amount reads a decimal comma as well as a point; a text that is no number, or a
    // minus, keeps it.
    void tutarGirdisi_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("tutar");
        QTest::newRow("comma") << "12,5" << 12.5;
        QTest::newRow("point") << "12.5" << 12.5;
        QTest::newRow("grouped") << "1.500,50" << 1500.5;
        // Typed key by key: the last text that read as a number stays.
        QTest::newRow("letter after digits") << "12a" << 12.0;
        QTest::newRow("no number") << "a" << 10.0;
        QTest::newRow("empty") << "" << 10.0;
        // The minus never reaches the amount, but the digit after it does, so the result is 5 and
        // neither -5 nor the old 10.
        QTest::newRow("negative") << "-5" << 5.0;
    }
    void tutarGirdisi()
    {
        QFETCH(QString, yazilan);
        PlasiyerHedefDetayYonetimPage sayfa(QVariantMap { { "ID", 9 }, { "MODUL", 3 }, { "HEDEFLENEN_TUTAR", 10.0 } },
            hedef(5, "Ana"));
        QCOMPARE(sayfa.state().baslik, QString("Ana"));
        auto *alan = sayfa.findChild<QLineEdit *>("metinAlani");
        QCOMPARE(alan->text(), QString("10"));
        // Clearing leaves an empty text, which does not change the amount: in the row "empty"
        // nothing is typed afterwards and 10 stays.
        alan->clear();
        QTest::keyClicks(alan, yazilan);
        QTEST(sayfa.state().kayit.value("HEDEFLENEN_TUTAR").toDouble(), "tutar");
        // The module arrives as text. One that is no number sets -1, the value a new line starts
        // with, instead of keeping the old module 3.
        sayfa.state().modulSecildi("x");
        QCOMPARE(sayfa.state().kayit.value("MODUL").toInt(), -1);
        sayfa.state().modulSecildi("4");
        QCOMPARE(sayfa.state().kayit.value("MODUL").toInt(), 4);
    }

    // Each page is deleted while its request is still out. There is no comparison at the end: the
    // test passes if the late answer does not reach into the deleted page and crash.
    void kapanincaDokunmaz()
    {
        for (const QString &y : { detaylarYolu, hedeflerYolu })
            m_o->servis->isleyici(y, [](const FakeService::Istek &) {
                IslemSonucu s;
                s.Sonuc = 1;
                s.SonucJSON = QVariantList { QVariantMap { { "ID", 1 } } };
                FakeService::Cevap c = FakeService::sonuc(s);
                // The delay keeps the answer away long enough for the page to be deleted first;
                // the final wait of 500 ms is longer than these 300 ms, so both answers arrive
                // while the test is still running.
                c.gecikmeMs = 300;
                return c;
            });
        auto *editor = new PlasiyerHedefYonetimPage(hedef(5, "Ana"));
        // Waiting until the request is recorded makes sure that the deletion falls between request
        // and answer, not before the request.
        QTRY_COMPARE(istekler(detaylarYolu).size(), 1);
        delete editor;
        auto *liste = new PlasiyerHedefleriPage(EnmSayfaTip::standart, {});
        QTRY_COMPARE(istekler(hedeflerYolu).size(), 1);
        delete liste;
        QTest::qWait(500);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a source file,
// so its meta-object code has to be compiled in here, after the class.
KAV_TEST(PlasiyerHedefleriTest)
#include "tst_PlasiyerHedefleriTest.moc"
