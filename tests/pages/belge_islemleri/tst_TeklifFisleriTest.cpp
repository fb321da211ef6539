/*
 * Tests the quotation screens against a fake service and a local database: the stage and action
 * menus, the page's columns, and the conversion or revision of a quotation through document entry.
 * Most tests first give the fake service its answers, then run a coroutine of the page state or
 * the menu class, and finally compare the requests the service recorded, the local rows and the
 * open dialogs. The shared environment is rebuilt around each run, so answers and rows have to be
 * set before the call that reads them. Where a page or another dialog is to open, the tests put in
 * their own opener or scripted answers, which lets a whole conversion run without a user.
 */
#include "BekleyenSatirlar.h"
#include "BelgeGirisOrtami.h"
#include "BllViewSiparisBaslik.h"
#include "DosyaKonumlari.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwTestYardimcisi.h"
#include "M_ORDER_FICHE.h"
#include "SahteErp.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPage.h"
#include "teklif_fisleri/TeklifFisleriAnasayfaPage.h"
#include "teklif_fisleri/TeklifFisleriBack.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <qcoro/qcorotask.h>

namespace {

// Primary keys in row order. Comparing these lists before and after a step shows that the very
// same rows survived, which a comparison of amounts could not tell from rows deleted and written
// again.
QList<qint64> pkler(const QList<QVariantMap> &l)
{
    QList<qint64> p;
    for (const QVariantMap &m : l)
        p << m.value("PK_ID").toLongLong();
    return p;
}

// These paths key both the answers given to the fake service and the lookup of its recorded
// requests, so a test that overrides an answer has to use the same constant as the one set in
// init().
const QString listeYolu = QStringLiteral("/api/belge/teklifListesi");
const QString satirYolu = QStringLiteral("/api/belge/TeklifDetayListesiTeklifID");
const QString durumYolu = QStringLiteral("/api/Belge/TeklifDurumGuncelle");
const QString silYolu = QStringLiteral("/api/Belge/TeklifSil");

QVariantMap erpTeklif(qint64 ref, qint64 status, qint64 wf, qint64 trCode = 8)
{
    return { { "LOGICALREF", ref }, { "STATUS", status }, { "WFSTATUS", wf }, { "CLIENTREF", 42 },
        { "CLCARD_DEFINITION", QStringLiteral("Cari %1").arg(ref) }, { "NETTOTAL", 10.5 * ref },
        { "DATE_", "2024-05-17T00:00:00" }, { "TRCODE", trCode } };
}

// A quotation stored on this device. The sync value is a QVariant so that a test can store a null
// as well as a number; an mType other than 4 makes a document that the quotation list has to leave
// out.
void yerelTeklif(const QString &no, const QVariant &sync, qint64 mType = 4)
{
    BaseRepository(QStringLiteral("M_ORDER_FICHE"))
        .insertOrUpdate(
            { { "M_TYPE", mType }, { "IS_SYNC", sync }, { "FICHENO", no }, { "CLIENTREF", 42 }, { "NETTOTAL", 4.0 } },
            true);
}

// The texts come in child order, so comparing the list checks the order of a menu's entries as
// well as their presence.
QStringList dugmeMetinleri(QWidget *kok)
{
    QStringList l;
    for (auto *b : kok->findChildren<QPushButton *>())
        l << b->text();
    return l;
}

// References in list order. A row without the field yields 0 instead of being skipped, so the
// length of the result still equals the number of rows.
QList<qint64> referanslar(const QList<QVariantMap> &l, const char *alan = "LOGICALREF")
{
    QList<qint64> r;
    for (const QVariantMap &s : l)
        r << s.value(QLatin1String(alan)).toLongLong();
    return r;
}

// Last path segments of the quotation requests, in the order they were sent. The filter leaves out
// the first letter because the paths spell the word both as "teklif" and "Teklif"; requests for
// other things are dropped, so they cannot disturb a comparison of the order.
QStringList yollar(const FakeService &s)
{
    QStringList l;
    for (const auto &i : s.istekler)
        if (i.path.contains(QLatin1String("eklif")))
            l << i.path.section(QLatin1Char('/'), -1);
    return l;
}

// The dialog that holds the named menu content, waiting for it to show.
QDialog *menuDiyalogu(const char *icerik)
{
    // Stays null until a poll finds a match. The wait runs the event loop, which lets a dialog
    // opened by a coroutine appear; on a timeout the caller gets null and has to check it before
    // use.
    QDialog *bulunan = nullptr;
    const bool var = QTest::qWaitFor([&] {
        for (QDialog *d : KwTest::acikDiyaloglar())
            if (d->findChild<QWidget *>(QLatin1String(icerik)))
                bulunan = d;
        return bulunan != nullptr;
    });
    return var ? bulunan : nullptr;
}

// Looks once without waiting, unlike menuDiyalogu(), so it can state that a menu is closed at this
// moment without sitting through a timeout.
bool menuAcik(const char *icerik)
{
    for (QDialog *d : KwTest::acikDiyaloglar())
        if (d->findChild<QWidget *>(QLatin1String(icerik)))
            return true;
    return false;
}

} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the slot of the
// same name. init() and cleanup() run around every row, so no row may count on what an earlier one
// stored.
class TeklifFisleriTest : public QObject
{
    Q_OBJECT
private:
    // Holds the fake service and the local data of the current row. Created in init() and released
    // in cleanup(), so it is valid only inside a test body.
    std::unique_ptr<BelgeGirisOrtami> m_o;

    // Makes the given record the signed-in user by writing it as JSON under the local storage key
    // "personel". It has to run before the lists are loaded, since the salesman filter of the
    // request depends on it.
    void personel(const QVariantMap &p)
    {
        KavLocalStorage().setLocalStorageString(QStringLiteral("personel"), QString::fromUtf8(KavJson::yaz(p)));
    }

private Q_SLOTS:
    // The tests compare button texts and messages with Turkish literals, so the language file has
    // to be loaded before the first of them runs.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        // Default answers follow: code 1 stands for success, and the list is empty. A test that
        // needs something else calls sonucVer() again for the same path, with 99 where it wants a
        // refusal.
        BllViewSiparisBaslik().createOrderFicheView(true);
        m_o->servis->sonucVer(listeYolu, 1, QVariantList());
        m_o->servis->sonucVer(durumYolu, 1);
        m_o->servis->sonucVer(silYolu, 1);
    }
    void cleanup()
    {
        // Some tests leave a dialog open on purpose, such as the delete warning in silmeHatasi().
        // They are closed while the environment still exists, and so that the next row does not
        // find them among the open dialogs.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->reject();
        // The page size sits in the static settings, not in m_o, so it is removed by hand;
        // otherwise the small values two of the tests set could reach the next one.
        Static::ayarlarJson().remove(QStringLiteral("LIST_AMOUNT"));
        m_o.reset();
    }

    void asamaMenusuUcAsamaSunar()
    {
        TeklifFisleriBack back;
        QVariantMap secilen;
        // The task runs up to the point where the menu waits for a choice and then hands back
        // control, which is what allows the test to press a button before it waits for the task.
        auto gorev = back.teklifAsamaIslemleriModal([&](QVariantMap a) { secilen = a; });
        QDialog *d = menuDiyalogu("asamaIslemleri");
        QVERIFY(d);
        QCOMPARE(dugmeMetinleri(d->findChild<QWidget *>("asamaIslemleri")),
            (QStringList { "Revize edilenler", "Onaylananlar", "Reddedilenler" }));
        QVERIFY(KwTest::butonaBas(QStringLiteral("Reddedilenler"), d));
        QCoro::waitFor(std::move(gorev));
        // The chosen stage carries two values: its id, which names the column, and the status sent
        // to the service. They differ here, 3 against 2, so mixing them up would show.
        QCOMPARE(secilen.value("status").toInt(), 2);
        QCOMPARE(secilen.value("id").toInt(), 3);
        QVERIFY(!menuAcik("asamaIslemleri"));
    }

    // Only a refusal changes STATUS, to 2; a revised and an approved quotation both keep 1 and are
    // told apart by WFSTATUS alone. The values are strings because they are compared with form
    // fields.
    void asamaGuncellemesi_data()
    {
        QTest::addColumn<QString>("asama");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("wfStatus");
        QTest::newRow("revised") << "Revize edilenler"
                                 << "1"
                                 << "1";
        QTest::newRow("approved") << "Onaylananlar"
                                  << "1"
                                  << "2";
        QTest::newRow("refused") << "Reddedilenler"
                                 << "2"
                                 << "3";
    }
    void asamaGuncellemesi()
    {
        QFETCH(QString, asama);
        TeklifFisleriBack back;
        bool donustu = false;
        // The callback is meant for conversions. Changing the stage must finish inside the menu
        // class without calling it, which the flag checks at the end.
        auto gorev = back.teklifFisleriIslemlerModal(erpTeklif(77, 1, -1), [&](int) { donustu = true; });
        QDialog *menu = menuDiyalogu("teklifIslemleri");
        QVERIFY(menu);
        QVERIFY(KwTest::butonaBas(QStringLiteral("Aşama güncelle"), menu));
        // The stage menu opens on top of the quotation menu, so two dialogs are open now and each
        // is found by the name of its content. The button is then searched in the right one only.
        QDialog *asamalar = menuDiyalogu("asamaIslemleri");
        QVERIFY(asamalar);
        QVERIFY(KwTest::butonaBas(asama, asamalar));
        // the quotation menu closes once the answer is in, and the menu's task ends with it
        QCoro::waitFor(std::move(gorev));
        const auto istekler = m_o->servis->isteklerYolu(durumYolu);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().form.value("teklifID"), QStringLiteral("77"));
        QTEST(istekler.first().form.value("status"), "status");
        QTEST(istekler.first().form.value("wfStatus"), "wfStatus");
        QVERIFY(!donustu);
        QVERIFY(!menuAcik("teklifIslemleri"));
    }

    // The document kinds do not follow the menu order: the dispatch note is listed second but has
    // kind 3, and the invoice is third with kind 2. Deriving the kind from the position of the
    // button would fail here.
    void donusumTurleri_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<int>("tur");
        QTest::newRow("order") << "Siparişe dönüştür" << 1;
        QTest::newRow("dispatch note") << "İrsaliyeye dönüştür" << 3;
        QTest::newRow("invoice") << "Faturaya dönüştür" << 2;
    }
    void donusumTurleri()
    {
        QFETCH(QString, girdi);
        TeklifFisleriBack back;
        QList<int> turler;
        auto gorev = back.teklifFisleriIslemlerModal(erpTeklif(77, 1, -1), [&](int t) { turler << t; });
        QDialog *menu = menuDiyalogu("teklifIslemleri");
        QVERIFY(menu);
        QCOMPARE(dugmeMetinleri(menu->findChild<QWidget *>("teklifIslemleri")),
            (QStringList { "Aşama güncelle", "Siparişe dönüştür", "İrsaliyeye dönüştür", "Faturaya dönüştür", "Sil" }));
        QVERIFY(KwTest::butonaBas(girdi, menu));
        QCoro::waitFor(std::move(gorev));
        // Choosing a conversion only reports the kind to the caller, exactly once. The menu sends
        // no status itself; the mark belongs to teklifDuzenle(), which sends it after the entry
        // has been saved.
        QCOMPARE(turler.size(), 1);
        QTEST(turler.first(), "tur");
        QVERIFY(m_o->servis->isteklerYolu(durumYolu).isEmpty());
    }

    void silmeSorusu()
    {
        TeklifFisleriBack back;
        auto gorev = back.teklifFisleriIslemlerModal(erpTeklif(77, 1, -1), [](int) {});
        QDialog *menu = menuDiyalogu("teklifIslemleri");
        QVERIFY(menu);
        KwBetik betik;
        // The script answers the confirmation in place of a user and records its title in
        // sorulanlar. The menu was opened before the script existed and is therefore a real dialog
        // that has to be pressed.
        betik.onay(false);
        QVERIFY(KwTest::butonaBas(QStringLiteral("Sil"), menu));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        // Lets the event loop run for a moment, so that a request sent wrongly after the "no"
        // would have been recorded before the next check looks for it.
        QTest::qWait(50);
        // no: nothing is sent and the menu stays
        QVERIFY(m_o->servis->isteklerYolu(silYolu).isEmpty());
        QVERIFY(menuAcik("teklifIslemleri"));

        // The second press goes to the same menu, which proves that a "no" leaves it usable. With
        // a "yes" the delete is sent and the menu's task comes to its end.
        betik.onay(true);
        QVERIFY(KwTest::butonaBas(QStringLiteral("Sil"), menu));
        QCoro::waitFor(std::move(gorev));
        const auto istekler = m_o->servis->isteklerYolu(silYolu);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().form.value("teklifID"), QStringLiteral("77"));
        QVERIFY(!menuAcik("teklifIslemleri"));
    }

    // The message has three parts: an opening that depends on the case, the service's own text
    // "yok", and the closing sentence. After a revision the new quotation already exists, so the
    // opening asks the user to remove the old one by hand.
    void silmeHatasi_data()
    {
        QTest::addColumn<bool>("revizyon");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("after a revision") << true
                                          << "Teklif düzenlendi. Fakat düzenlenen teklifi silerken bir hata oluştu. "
                                             "Lütfen eski teklifi manuel olarak sistemden kaldırınız.\nyok\nHiçbir şey kaydedilmedi.";
        QTest::newRow("plain delete") << false << "İşlem sırasında hata oluştu.\nyok\nHiçbir şey kaydedilmedi.";
    }
    void silmeHatasi()
    {
        QFETCH(bool, revizyon);
        m_o->servis->sonucVer(silYolu, 99, QVariant(), QStringLiteral("yok"));
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // Counted beforehand because the folder may already hold logs. The later check wants
        // exactly one more file, so a failure logged twice would be noticed too.
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        TeklifFisleriBack back;
        // the warning is not waited for
        QVERIFY(!QCoro::waitFor(back.teklifSil(77, revizyon)));
        // teklifSil() has already returned false while its warning is still on screen. No script
        // is active in this test, so this is the real dialog and its labels can be read.
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QCOMPARE(KwTest::acikDiyaloglar().size(), 1);
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + 1);
        QCOMPARE(d->findChild<QLabel *>("kwDiyalogBaslik")->text(), QStringLiteral("Uyarı"));
        QTEST(d->findChild<QLabel *>("kwDiyalogMesaj")->text(), "mesaj");
    }

    // The given, revised and approved columns need both values to match, while the refused one
    // looks at STATUS alone. So (2,7) counts as refused, but (1,3) does not, although its WFSTATUS
    // is that of a refusal.
    void kolonlar_data()
    {
        QTest::addColumn<int>("asama");
        QTest::addColumn<QList<qint64>>("refler");
        // (STATUS, WFSTATUS) of ref: 1 (1,-1), 2 (1,1), 3 (1,2), 4 (2,3), 5 (2,7), 6 (1,3), 7 (4,-101)
        QTest::newRow("given") << -1 << QList<qint64> { 1 };
        QTest::newRow("revised") << 1 << QList<qint64> { 2 };
        QTest::newRow("approved") << 2 << QList<qint64> { 3 };
        QTest::newRow("refused, any state") << 3 << QList<qint64> { 4, 5 };
    }
    void kolonlar()
    {
        QFETCH(int, asama);
        // The last entry is a plain string and no record; it must be skipped without spoiling the
        // rest of the list.
        m_o->servis->sonucVer(listeYolu, 1,
            QVariantList { erpTeklif(1, 1, -1), erpTeklif(2, 1, 1), erpTeklif(3, 1, 2), erpTeklif(4, 2, 3),
                erpTeklif(5, 2, 7), erpTeklif(6, 1, 3), erpTeklif(7, 4, -101), QStringLiteral("satır değil") });
        TeklifFisleriAnasayfaPageState st;
        QCoro::waitFor(st.listeleriOlustur());
        QVariantMap a;
        for (const QVariantMap &x : std::as_const(st.back().asamalar))
            if (x.value("id").toInt() == asama)
                a = x;
        QTEST(referanslar(st.kolonSatirlari(a)), "refler");
        // (1,3) and the converted one are in no column
        int toplam = 0;
        for (const QVariantMap &x : std::as_const(st.back().asamalar))
            toplam += int(st.kolonSatirlari(x).size());
        // One given, one revised, one approved and two refused make 5; the column of unsent
        // quotations adds nothing because no local row was written. A quotation shown in two
        // columns would raise the sum.
        QCOMPARE(toplam, 5);
        // The request asks for statuses 1 and 2 only, so a converted quotation, status 4, is not
        // requested. The answer above contains one anyway, to show that the columns filter for
        // themselves.
        QCOMPARE(m_o->servis->isteklerYolu(listeYolu).last().form.value("statusList"), QStringLiteral("[1,2]"));
    }

    void bekleyenTeklifler()
    {
        // a page of sent quotations comes first in the table
        for (int i = 0; i < 3; ++i)
            yerelTeklif(QStringLiteral("G%1").arg(i), 1);
        // Anything other than 1 in IS_SYNC counts as unsent: 0, null and 3 alike. S0 is unsent as
        // well but has M_TYPE 1, so it is no quotation and must not appear.
        yerelTeklif(QStringLiteral("B0"), 0);
        yerelTeklif(QStringLiteral("B1"), QVariant());
        yerelTeklif(QStringLiteral("B2"), 3);
        yerelTeklif(QStringLiteral("B3"), 0);
        yerelTeklif(QStringLiteral("S0"), 0, 1);
        // fewer than the unsent ones: none is left out
        Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), 3);
        TeklifFisleriAnasayfaPageState st;
        QCoro::waitFor(st.listeleriOlustur());
        QStringList no;
        // The first stage is the column of unsent quotations, filled from the local table and not
        // from the service.
        for (const QVariantMap &s : st.kolonSatirlari(st.back().asamalar.first()))
            no << s.value("FICHENO").toString();
        QCOMPARE(no, (QStringList { "B0", "B1", "B2", "B3" }));
    }

    // Sends one local quotation through the page's own button. The GUID is what the fake ERP files
    // the document under, so it has to be set for the check at the end.
    void gonderim()
    {
        SahteErp erp(*m_o->servis);
        M_ORDER_FICHE b;
        b.setDeger(QStringLiteral("FICHENO"), QStringLiteral("T1"));
        b.setDeger(QStringLiteral("M_TYPE"), qint64(4));
        b.setDeger(QStringLiteral("TRCODE"), qint64(8));
        b.setDeger(QStringLiteral("CLIENTREF"), qint64(42));
        b.setDeger(QStringLiteral("GUID"), QStringLiteral("TEKLIF-1"));
        QVariantMap satir = b.toJson();
        satir.insert(QStringLiteral("IS_SYNC"), 0);
        BaseRepository(QStringLiteral("M_ORDER_FICHE")).insertOrUpdate(satir, true);
        TeklifFisleriAnasayfaPage s;
        // Column widgets are named after the stage id: -2 for the unsent, -1 for the given and 3
        // for the refused quotations.
        QWidget *bekleyen = s.findChild<QWidget *>("kolon_-2");
        QTRY_COMPARE(bekleyen->findChildren<QWidget *>("teklifKarti").size(), 1);
        s.findChild<QToolButton *>("gonderButonu")->click();
        // the service took it: it leaves the column of unsent quotations
        QTRY_COMPARE(bekleyen->findChild<QLabel *>("kolonAdedi")->text(), QStringLiteral("0 Adet"));
        QVERIFY(erp.belgeler.contains(QStringLiteral("TEKLIF-1")));
        // One list request came from opening the page and the second follows the sending, so the
        // page also refreshes the service's columns.
        QTRY_COMPARE(m_o->servis->isteklerYolu(listeYolu).size(), 2);
    }

    // The five columns fit a window of 1200 and only scroll on a narrower one.
    void kolonlarPencereyeSigar()
    {
        TeklifFisleriAnasayfaPage s;
        auto *alan = s.findChild<QScrollArea *>("kolonAlani");
        s.resize(1200, 700);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // A maximum of 0 means there is nothing to scroll. It is polled because the layout settles
        // only after the window has been shown.
        QTRY_COMPARE(alan->horizontalScrollBar()->maximum(), 0);
        QWidget *son = s.findChild<QWidget *>("kolon_3");
        QVERIFY(son);
        // Checks the right edge of the last column in viewport coordinates. The scroll bar alone
        // would not reveal a column that is cut off without any scroll range.
        QVERIFY(son->mapTo(alan->viewport(), QPoint(son->width(), 0)).x() <= alan->viewport()->width());
        s.resize(700, 700);
        QTRY_VERIFY(alan->horizontalScrollBar()->maximum() > 0);
    }

    // A salesman gets his own reference first and then those of the users whose PARENT_ID is his
    // ID; user 8, under 1, is added only for the administrator. A missing reference stays in the
    // list as null instead of being dropped or turned into 0.
    void satisElemanlari_data()
    {
        QTest::addColumn<int>("yetki");
        QTest::addColumn<QVariant>("ikinciRef");
        QTest::addColumn<QString>("metin");
        // users in table order: 5 (own, ref 3), 6 (under 5), 7 (under 5, ref 9), 8 (under 1, ref 4)
        QTest::newRow("salesman") << 2 << QVariant(5) << "[3, 5, 9]";
        QTest::newRow("subordinate without a reference") << 2 << QVariant() << "[3, null, 9]";
        QTest::newRow("administrator") << 1 << QVariant(5) << "[3, 5, 9, 4]";
    }
    void satisElemanlari()
    {
        QFETCH(int, yetki);
        QFETCH(QVariant, ikinciRef);
        const BaseRepository kullanicilar(QStringLiteral("M_USER"));
        kullanicilar.insertOrUpdate({ { "ID", 5 }, { "PARENT_ID", 1 }, { "CLIENT_SLSMAN_REF", 3 } });
        kullanicilar.insertOrUpdate({ { "ID", 6 }, { "PARENT_ID", 5 }, { "CLIENT_SLSMAN_REF", ikinciRef } });
        kullanicilar.insertOrUpdate({ { "ID", 7 }, { "PARENT_ID", 5 }, { "CLIENT_SLSMAN_REF", 9 } });
        kullanicilar.insertOrUpdate({ { "ID", 8 }, { "PARENT_ID", 1 }, { "CLIENT_SLSMAN_REF", 4 } });
        personel({ { "ID", 5 }, { "AUTH_ID", yetki } });
        // a page of one user would leave the subordinates out
        Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), 1);
        TeklifFisleriAnasayfaPageState st;
        QCoro::waitFor(st.listeleriOlustur());
        QTEST(m_o->servis->isteklerYolu(listeYolu).last().form.value("satisElemaniIdsList"), "metin");
    }

    // Loads the same state four times: well, with a broken connection, with a refusal and with an
    // answer of the wrong shape. Each step relies on what the one before left in the columns, so
    // their order matters.
    void listeHatalari()
    {
        m_o->servis->sonucVer(listeYolu, 1, QVariantList { erpTeklif(1, 1, -1), erpTeklif(4, 2, 3) });
        yerelTeklif(QStringLiteral("B0"), 0);
        TeklifFisleriAnasayfaPageState st;
        QCoro::waitFor(st.listeleriOlustur());
        QCOMPARE(referanslar(st.acikTeklifler), QList<qint64> { 1 });

        // a failed call keeps every column as it was
        yerelTeklif(QStringLiteral("B1"), 0);
        // Breaks the connection for the list path only. B1 was stored just before, yet the unsent
        // column still has one row afterwards: a failed load leaves the local column alone too,
        // instead of refreshing half the page.
        m_o->servis->arizaSecici = [](const FakeService::Istek &i) {
            return i.path == listeYolu ? FakeService::Ariza::BaglantiKes : FakeService::Ariza::Yok;
        };
        QCoro::waitFor(st.listeleriOlustur());
        QCOMPARE(referanslar(st.acikTeklifler), QList<qint64> { 1 });
        QCOMPARE(referanslar(st.reddedilenTeklifler), QList<qint64> { 4 });
        QCOMPARE(st.bekleyenTeklifler.size(), 1);
        QVERIFY(st.yuklenemedi);

        // a refusal keeps them too; its text is what the bar shows, and it is logged once
        m_o->servis->arizaSecici = nullptr;
        m_o->servis->sonucVer(listeYolu, 99, QVariant(), QStringLiteral("Teklif servisi kapalı"));
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        QCoro::waitFor(st.listeleriOlustur());
        QCOMPARE(referanslar(st.acikTeklifler), QList<qint64> { 1 });
        QVERIFY(st.yuklenemedi);
        QCOMPARE(st.hataNedeni, QStringLiteral("Teklif servisi kapalı"));
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + 1);

        // an answer without a list empties the ERP columns only
        m_o->servis->sonucVer(listeYolu, 1, QVariantMap { { "a", 1 } });
        // The call itself succeeds, so the failure flag is cleared and the local column catches
        // up: B0 and B1 make 2.
        QCoro::waitFor(st.listeleriOlustur());
        QVERIFY(st.acikTeklifler.isEmpty());
        QVERIFY(st.reddedilenTeklifler.isEmpty());
        QCOMPARE(st.bekleyenTeklifler.size(), 2);
        QVERIFY(!st.yuklenemedi);
    }

    // The quotation's TRCODE gives the direction, 8 for sales (1) and 1 for purchase (2). The line
    // code depends on target and direction: an order takes 1 for sales and 2 for purchase. The
    // mark is -100 minus the kind, so an order, kind 1, becomes -101. Kind 4 is a revision, which
    // deletes the old quotation instead of marking it.
    void donusum_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<qint64>("teklifKodu");
        QTest::addColumn<qint64>("satirKodu");
        QTest::addColumn<qint64>("yon");
        QTest::addColumn<QString>("sonCagri");
        QTest::addColumn<QString>("wfStatus");
        QTest::newRow("purchase into invoice") << 2 << qint64(1) << qint64(1) << qint64(2) << "TeklifDurumGuncelle"
                                               << "-102";
        QTest::newRow("sales into order") << 1 << qint64(8) << qint64(1) << qint64(1) << "TeklifDurumGuncelle"
                                          << "-101";
        QTest::newRow("purchase into order") << 1 << qint64(1) << qint64(2) << qint64(2) << "TeklifDurumGuncelle"
                                             << "-101";
        QTest::newRow("sales into dispatch note") << 3 << qint64(8) << qint64(8) << qint64(1) << "TeklifDurumGuncelle"
                                                  << "-103";
        QTest::newRow("revision keeps the line code") << 4 << qint64(8) << qint64(9) << qint64(1) << "TeklifSil"
                                                      << "";
    }
    void donusum()
    {
        QFETCH(int, tur);
        QFETCH(qint64, teklifKodu);
        QFETCH(QString, sonCagri);
        // a line of another customer that has the key the service's line carries
        BelgeGirisOrtami::cariKaydet(BelgeGirisOrtami::cari(43));
        // The service's first line below carries this row's key. Written with that key it would
        // replace the other customer's line, so each line must get a new local key, which the
        // checks on PK_ID and on AMOUNT 5.0 confirm.
        const qint64 baskasi = BelgeGirisOrtami::satirYaz({ { "CLIENTREF", 43 }, { "AMOUNT", 5.0 } });
        m_o->servis->sonucVer(satirYolu, 1,
            QVariantList { QVariantMap { { "PK_ID", baskasi }, { "STOCKREF", 7 }, { "UOMREF", 1 }, { "AMOUNT", 2.0 },
                               { "PRICE", 30.0 }, { "TRCODE", 9 }, { "ORDFICHEREF", 500 }, { "CLIENTREF", 42 },
                               { "YOK_BOYLE_KOLON", 1 } },
                QVariantMap { { "STOCKREF", 8 }, { "UOMREF", 1 }, { "AMOUNT", 1.0 }, { "TRCODE", 9 } } });
        QList<QVariantMap> acilan;
        QList<QVariantMap> girisSatirlari;
        // Stands in for opening the entry page. The pending lines are read here because they exist
        // only while the entry is open; "islem" 1 reports that the document was saved.
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << QVariantMap { { "sinif", s }, { "a", a } };
            girisSatirlari = BelgeGirisOrtami::satirlar(QStringLiteral("CLIENTREF = 42"));
            co_return QVariantMap { { "islem", 1 } };
        };
        TeklifFisleriAnasayfaPageState st;
        QCoro::waitFor(st.listeleriOlustur());
        // Forgets the first list request, so that the recorded order starts with the request for
        // the quotation's lines.
        m_o->servis->temizle();
        QCoro::waitFor(st.teklifDuzenle(erpTeklif(77, 1, -1, teklifKodu), tur));

        QCOMPARE(acilan.size(), 1);
        QCOMPARE(acilan.first().value("sinif").toString(), QStringLiteral("FaturaFisIslemleriPage"));
        {
            // read as the entry screen reads them: a new document of the kind for customer 42
            std::unique_ptr<QWidget> w(FaturaFisIslemleriPage::argumanlardan(acilan.first().value("a").toMap()));
            // The cast relies on the class name checked just above; the opener was handed only a
            // name and arguments, and the page is built from them here.
            auto &giris = static_cast<FaturaFisIslemleriPage *>(w.get())->state();
            QCOMPARE(giris.belgeTipi, qint64(tur));
            QTEST(giris.islemYonu.value_or(-1), "yon");
            QCOMPARE(giris.erpReferansi, std::optional<qint64>(77));
            QVERIFY(!giris.fisID);
            QCOMPARE(giris.cariKarti.tamsayi(QStringLiteral("LOGICALREF")).value_or(0), 42);
        }
        // while the entry was open the quotation's lines were the customer's pending lines
        QCOMPARE(girisSatirlari.size(), 2);
        // The lines arrive with ORDFICHEREF 500 and TRCODE 9. To count as pending lines of
        // document entry they must lose their tie to the old document, hence the -1 values, and
        // take the code of the target; only a revision keeps 9.
        for (const QVariantMap &s : std::as_const(girisSatirlari)) {
            QCOMPARE(s.value("ORDFICHEREF").toInt(), -1);
            QCOMPARE(s.value("ARA_SATIS_ID").toInt(), -1);
            QCOMPARE(s.value("TUP_SAYIM_DURUM").toInt(), 1);
            QCOMPARE(s.value("TUP_SAYIM_YENI_CARI").toInt(), -1);
            QTEST(s.value("TRCODE").toLongLong(), "satirKodu");
            QVERIFY(s.value("PK_ID").toLongLong() != baskasi);
        }
        QCOMPARE(girisSatirlari.first().value("PRICE").toDouble(), 30.0);
        // the other customer's line is untouched, and no pending line is left
        QCOMPARE(BelgeGirisOrtami::satirlar(QStringLiteral("CLIENTREF = 43")).value(0).value("AMOUNT").toDouble(), 5.0);
        QVERIFY(BelgeGirisOrtami::satirlar(QStringLiteral("CLIENTREF = 42")).isEmpty());

        // lines, then the mark or the delete, then the reload
        const QStringList sira = yollar(*m_o->servis);
        QCOMPARE(sira.first(), QStringLiteral("TeklifDetayListesiTeklifID"));
        QCOMPARE(sira.value(1), sonCagri);
        QCOMPARE(sira.last(), QStringLiteral("teklifListesi"));
        QCOMPARE(m_o->servis->isteklerYolu(satirYolu).first().form.value("teklifID"), QStringLiteral("77"));
        // Mark and delete exclude each other: a revision replaces the quotation and removes the
        // old one, while a conversion keeps it and sets STATUS 4, which takes it out of the
        // columns.
        if (tur == 4) {
            QCOMPARE(m_o->servis->isteklerYolu(silYolu).first().form.value("teklifID"), QStringLiteral("77"));
            QVERIFY(m_o->servis->isteklerYolu(durumYolu).isEmpty());
        } else {
            const auto f = m_o->servis->isteklerYolu(durumYolu).first().form;
            QCOMPARE(f.value("status"), QStringLiteral("4"));
            QTEST(f.value("wfStatus"), "wfStatus");
            QVERIFY(m_o->servis->isteklerYolu(silYolu).isEmpty());
        }
    }

    // An entry can end without a document in two ways: with no result when the page is closed, or
    // with "islem" 0. Both have to be treated alike.
    void girisKaydetmeden_data()
    {
        QTest::addColumn<QVariant>("sonuc");
        QTest::newRow("closed") << QVariant();
        QTest::newRow("not saved") << QVariant(QVariantMap { { "islem", 0 } });
    }
    void girisKaydetmeden()
    {
        QFETCH(QVariant, sonuc);
        m_o->servis->sonucVer(satirYolu, 1, QVariantList { QVariantMap { { "STOCKREF", 7 }, { "AMOUNT", 2.0 } } });
        int acildi = 0;
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            ++acildi;
            co_return sonuc;
        };
        TeklifFisleriAnasayfaPageState st;
        // Runs a revision and a conversion in turn, since they differ in what they send after a
        // save. Neither may send it here: deleting or marking a quotation without a new document
        // would lose it from the lists.
        for (int tur : { 4, 2 })
            QCoro::waitFor(st.teklifDuzenle(erpTeklif(77, 1, -1), tur));
        QCOMPARE(acildi, 2);
        QVERIFY(m_o->servis->isteklerYolu(silYolu).isEmpty());
        QVERIFY(m_o->servis->isteklerYolu(durumYolu).isEmpty());
        QVERIFY(BelgeGirisOrtami::satirlar().isEmpty());
        // the lists are reloaded all the same
        QCOMPARE(m_o->servis->isteklerYolu(listeYolu).size(), 2);
    }

    // Opening a quotation needs the customer's pending lines for itself, so lines already waiting
    // are dropped only after a "yes". With a "no" the entry stays closed and the line with amount
    // 6.0 remains.
    void bekleyenSatirSorusu()
    {
        BelgeGirisOrtami::satirYaz({ { "AMOUNT", 6.0 } });
        m_o->servis->sonucVer(satirYolu, 1, QVariantList { QVariantMap { { "STOCKREF", 8 }, { "AMOUNT", 2.0 } } });
        int acildi = 0;
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            ++acildi;
            co_return QVariant();
        };
        TeklifFisleriAnasayfaPageState st;
        KwBetik betik;
        betik.onay(false);
        QCoro::waitFor(st.teklifDuzenle(erpTeklif(77, 1, -1), 1));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QCOMPARE(acildi, 0);
        const auto kalan = BelgeGirisOrtami::satirlar();
        QCOMPARE(kalan.size(), 1);
        QCOMPARE(kalan.first().value("AMOUNT").toDouble(), 6.0);

        betik.onay(true);
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            ++acildi;
            const auto l = BelgeGirisOrtami::satirlar();
            // only the quotation's line is pending now
            co_return l.size() == 1 && l.first().value("STOCKREF").toInt() == 8 ? QVariant() : QVariant(0);
        };
        QCoro::waitFor(st.teklifDuzenle(erpTeklif(77, 1, -1), 1));
        QCOMPARE(acildi, 1);
        QVERIFY(BelgeGirisOrtami::satirlar().isEmpty());
    }

    // Lines that cannot be written locally: one message, the entry is not opened and the
    // pending lines the user agreed to drop are still there.
    void yazilamayanSatirlar()
    {
        BelgeGirisOrtami::satirYaz({ { "AMOUNT", 6.0 } });
        const auto once = BelgeGirisOrtami::satirlar();
        // The trigger fails the insert for stock 8 only, so the line written earlier is unaffected
        // and the failure comes while the quotation's line is being stored.
        BelgeGirisOrtami::sql("create trigger yazilamaz before insert on M_ORDER_LINE when new.STOCKREF = 8 "
                              "begin select raise(abort, 'disk dolu'); end");
        m_o->servis->sonucVer(satirYolu, 1, QVariantList { QVariantMap { { "STOCKREF", 8 }, { "AMOUNT", 2.0 } } });
        int acildi = 0;
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            ++acildi;
            co_return QVariant();
        };
        TeklifFisleriAnasayfaPageState st;
        KwBetik betik;
        // The first answer agrees to drop the pending lines, the second closes the error message.
        // Only these two may be asked.
        betik.onay(true).onay(true);
        QCoro::waitFor(st.teklifDuzenle(erpTeklif(77, 1, -1), 1));
        QTRY_COMPARE(betik.sorulanlar, QStringList({ "showAlert: Uyarı", "showAlert: " + Static::getLangData("uyari") }));
        QCOMPARE(acildi, 0);
        // Compares whole rows, not just their number: the removal of the old lines has to be
        // undone together with the failed insert.
        QCOMPARE(BelgeGirisOrtami::satirlar(), once);
    }

    // The customer's cylinder document and parked retail sale are not document entry's: no
    // question for them, and they stay when the quotation is opened in entry.
    void baskaEkranlarinSatirlari()
    {
        // A cylinder document marks its lines with its own key in ORDFICHEREF, and a parked sale
        // with a positive ARA_SATIS_ID. Lines of document entry have -1 in both, which is how they
        // are told apart.
        const qint64 tup = BekleyenSatirlar::kimlik(BekleyenSahip::tup(BekleyenTur::TupMusteri, 42));
        BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", tup }, { "SPECODE", "TUP" } });
        BelgeGirisOrtami::satirYaz({ { "ARA_SATIS_ID", 3 }, { "TRCODE", 7 } });
        const QList<qint64> once = pkler(BelgeGirisOrtami::satirlar());
        m_o->servis->sonucVer(satirYolu, 1, QVariantList { QVariantMap { { "STOCKREF", 8 }, { "AMOUNT", 2.0 } } });
        SayfaKayitlari::acici() = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            co_return QVariant();
        };
        TeklifFisleriAnasayfaPageState st;
        KwBetik betik;
        QCoro::waitFor(st.teklifDuzenle(erpTeklif(77, 1, -1), 1));
        QVERIFY(betik.sorulanlar.isEmpty());
        // Selects the two foreign lines by their marks and compares keys, so lines deleted and
        // written again would not pass.
        QCOMPARE(pkler(BelgeGirisOrtami::satirlar(QStringLiteral("ORDFICHEREF = %1 or ARA_SATIS_ID = 3").arg(tup))), once);
    }

    // Three ways the data can be unusable: the customer is unknown locally, the answer is a single
    // record instead of a list, or one entry is a number. In the last case the good line beside it
    // does not save the conversion, as a document with lines missing would be wrong.
    void eksikVeri_data()
    {
        QTest::addColumn<QVariant>("satirlar");
        QTest::addColumn<qint64>("cari");
        const QVariantList satir { QVariantMap { { "STOCKREF", 7 }, { "AMOUNT", 2.0 } } };
        QTest::newRow("customer not stored here") << QVariant(satir) << qint64(99);
        QTest::newRow("no list of lines") << QVariant(QVariantMap { { "STOCKREF", 7 } }) << qint64(42);
        QTest::newRow("a line that is no record") << QVariant(satir + QVariantList { 5 }) << qint64(42);
    }
    void eksikVeri()
    {
        QFETCH(QVariant, satirlar);
        QFETCH(qint64, cari);
        // This pending line would normally bring up the question about dropping it. That nothing
        // is asked shows the data is checked before the user is bothered.
        BelgeGirisOrtami::satirYaz({ { "AMOUNT", 6.0 } });
        m_o->servis->sonucVer(satirYolu, 1, satirlar);
        int acildi = 0;
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            ++acildi;
            co_return QVariant();
        };
        KwBetik betik;
        TeklifFisleriAnasayfaPageState st;
        QVariantMap teklif = erpTeklif(77, 1, -1);
        teklif.insert("CLIENTREF", cari);
        QCoro::waitFor(st.teklifDuzenle(teklif, 2));
        // silent: nothing asked, opened, sent or changed
        QVERIFY(betik.sorulanlar.isEmpty());
        QCOMPARE(acildi, 0);
        QCOMPARE(BelgeGirisOrtami::satirlar().size(), 1);
        // The request for the lines is the only one. Unlike an entry that was opened and closed,
        // this early stop does not reload the lists.
        QCOMPARE(yollar(*m_o->servis), QStringList { "TeklifDetayListesiTeklifID" });
    }

    // A sales conversion for a seller-type card stops with the customer menu's refusal.
    void donusumKartTipiniDenetler()
    {
        // The quotation keeps its default TRCODE 8 and is therefore a sale, which a card of type 2
        // does not allow. The refusal comes as one message, before the entry opens and with no
        // line left behind.
        BelgeGirisOrtami::sql("update M_CLCARD set CARDTYPE = 2 where LOGICALREF = 42");
        m_o->servis->sonucVer(satirYolu, 1, QVariantList { QVariantMap { { "STOCKREF", 7 }, { "AMOUNT", 2.0 } } });
        int acildi = 0;
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            ++acildi;
            co_return QVariant();
        };
        KwBetik betik;
        betik.onay(true);
        TeklifFisleriAnasayfaPageState st;
        QCoro::waitFor(st.teklifDuzenle(erpTeklif(77, 1, -1), 2));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: " + Static::getLangData("Uyarı") });
        QCOMPARE(acildi, 0);
        QVERIFY(BelgeGirisOrtami::satirlar().isEmpty());
    }

    // The entry was saved, but the service refuses the mark. The user gets one warning and the
    // request is not repeated, so the quotation stays unmarked on the service.
    void donusumIsaretiBasarisiz()
    {
        m_o->servis->sonucVer(satirYolu, 1, QVariantList { QVariantMap { { "STOCKREF", 7 }, { "AMOUNT", 2.0 } } });
        m_o->servis->sonucVer(durumYolu, 99, QVariant(), QStringLiteral("kapalı"));
        SayfaKayitlari::acici() = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            co_return QVariantMap { { "islem", 1 } };
        };
        KwBetik betik;
        betik.onay(true);
        TeklifFisleriAnasayfaPageState st;
        QCoro::waitFor(st.teklifDuzenle(erpTeklif(77, 1, -1), 2));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: " + Static::getLangData("uyari") });
        QCOMPARE(m_o->servis->isteklerYolu(durumYolu).size(), 1);
    }

    // Follows the page from an empty list to a revision. The list requests are counted from the
    // start and not reset: 1 for the first page, 2 for the second, 3 after the menu closes and 4
    // after the revision.
    void sayfa()
    {
        QVERIFY(SayfaKayitlari::kayitli(QStringLiteral("TeklifFisleriAnasayfaPage")));
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap(QStringLiteral("TeklifFisleriAnasayfaPage")));
        auto *bos = qobject_cast<TeklifFisleriAnasayfaPage *>(w.get());
        QVERIFY(bos);
        QTRY_COMPARE(m_o->servis->isteklerYolu(listeYolu).size(), 1);
        // no quotations anywhere: five heads of none
        const auto adetler = bos->findChildren<QLabel *>("kolonAdedi");
        QCOMPARE(adetler.size(), 5);
        for (QLabel *l : adetler)
            QCOMPARE(l->text(), QStringLiteral("0 Adet"));
        for (QLabel *l : bos->findChildren<QLabel *>("kolonToplami"))
            QCOMPARE(l->text(), QStringLiteral("₺ 0,00"));
        // The first page is destroyed before the answers change, so that it cannot add requests to
        // the counts checked later.
        w.reset();

        m_o->servis->sonucVer(listeYolu, 1, QVariantList { erpTeklif(1, 1, -1), erpTeklif(2, 1, -1) });
        yerelTeklif(QStringLiteral("B0"), 0);
        TeklifFisleriAnasayfaPage s;
        QWidget *verilen = s.findChild<QWidget *>("kolon_-1");
        QTRY_COMPARE(verilen->findChildren<QWidget *>("teklifKarti").size(), 2);
        QCOMPARE(verilen->findChild<QLabel *>("kolonAdedi")->text(), QStringLiteral("2 Adet"));
        // 10.5 for ref 1 and 21.0 for ref 2 give 31.5, shown with a decimal comma and two places.
        QCOMPARE(verilen->findChild<QLabel *>("kolonToplami")->text(), QStringLiteral("₺ 31,50"));
        QCOMPARE(verilen->findChild<QLabel *>("kartTarihi")->text(), QStringLiteral("17.05.2024"));
        QCOMPARE(verilen->findChildren<QPushButton *>("islemlerButonu").size(), 2);
        // the unsent ones have no buttons
        QWidget *bekleyen = s.findChild<QWidget *>("kolon_-2");
        QCOMPARE(bekleyen->findChildren<QWidget *>("teklifKarti").size(), 1);
        QVERIFY(bekleyen->findChildren<QPushButton *>().isEmpty());
        // The local row was written without a date, and the card then shows the start of the epoch
        // instead of an empty text.
        QCOMPARE(bekleyen->findChild<QLabel *>("kartTarihi")->text(), QStringLiteral("01.01.1970"));

        // the menu closed (here by the script): the lists are loaded again
        KwBetik betik;
        betik.onay(true);
        verilen->findChildren<QPushButton *>("islemlerButonu").first()->click();
        QTRY_COMPARE(m_o->servis->isteklerYolu(listeYolu).size(), 3);
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: İşlemler" });

        // "Düzenle" revises the card's quotation
        m_o->servis->sonucVer(satirYolu, 1, QVariantList { QVariantMap { { "STOCKREF", 7 }, { "AMOUNT", 1.0 } } });
        QList<QVariantMap> acilan;
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << a;
            co_return QVariant();
        };
        // The buttons are looked up again after the reload instead of reusing pointers from before
        // it. The last one belongs to ref 2, which the entry's erpReferansi confirms.
        QTRY_COMPARE(verilen->findChildren<QPushButton *>("duzenleButonu").size(), 2);
        verilen->findChildren<QPushButton *>("duzenleButonu").last()->click();
        QTRY_COMPARE(acilan.size(), 1);
        QCOMPARE(acilan.first().value("belgeTipi").toInt(), 4);
        QCOMPARE(acilan.first().value("erpReferansi").toInt(), 2);
        QTRY_COMPARE(m_o->servis->isteklerYolu(listeYolu).size(), 4);
    }
};

// Registers the class with the test runner. The .moc include below it is needed because a class
// with Q_OBJECT is defined in this source file and not in a header.
KAV_TEST(TeklifFisleriTest)
#include "tst_TeklifFisleriTest.moc"
