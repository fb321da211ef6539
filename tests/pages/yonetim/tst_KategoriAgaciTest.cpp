/*
 * Checks a category tree and the two pages built on it, a category list and a page linking
 * products to one category, against a fake service. The page tests set canned answers per path,
 * build a page, let the event loop run and then read widgets by object name or the requests the
 * service recorded. Page openings go through a global opener that init() replaces with a recorder
 * answering from a queue. Answers and queued replies must therefore be in place before the page or
 * click that uses them, and cleanup() takes the global hook away again.
 */
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "portal_icerik/KategorilerPage.h"
#include "portal_icerik/UrunKategoriPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The same constants set an answer and count the requests that reached it, so a page calling
// another path shows up as a request count that stays too low.
const QString liste = QStringLiteral("/api/Malzeme/KategoriListesi");
const QString baglantilar = QStringLiteral("/api/Malzeme/UrunKategoriGetirKategoriID");
const QString baglantiEkle = QStringLiteral("/api/Malzeme/UrunKategoriEkle");
const QString baglantiSil = QStringLiteral("/api/Malzeme/UrunKategoriSil");

// Builds one row as the service sends it. An invalid ust leaves PARENT_ID null, which marks a top
// category, and an empty ad is filled from the id, so id 4 is named "K4".
QVariantMap kategori(qint64 id, const QVariant &ust, const QString &ad = {}, const QVariant &urunler = {})
{
    QVariantMap k { { "ID", id }, { "PARENT_ID", ust }, { "ADI", ad.isEmpty() ? QString("K%1").arg(id) : ad } };
    // The key is left out when no product list is given, so a row without URUNLER can be tested
    // apart from one with an empty list.
    if (urunler.isValid())
        k.insert("URUNLER", urunler);
    return k;
}

// The tree as text: "1(2(4),3)".
QString yaz(const QList<KategoriDugumu> &l)
{
    // Recursion puts a node's children in brackets after its id and keeps the list order, so the
    // text also pins the order of siblings. An empty list gives an empty string, which ends the
    // recursion.
    QStringList parcalar;
    for (const KategoriDugumu &d : l) {
        QString p = d.satir.value("ID").toString();
        if (!d.cocuklar.isEmpty())
            p += "(" + yaz(d.cocuklar) + ")";
        parcalar << p;
    }
    return parcalar.join(',');
}

// Runs at once up to the push and goes on when the page hands back its result. The caller
// continues meanwhile, so both targets must live until bitti turns true.
QCoro::Task<void> bekle(KwNavigator *nav, QWidget *sayfa, QVariant *sonuc, bool *bitti)
{
    *sonuc = co_await nav->push(sayfa, QStringLiteral("KategorilerPage"));
    *bitti = true;
}

} // namespace

// Holds one fresh environment and fake service for each test function or data row, plus the log of
// page openings and the replies still to be given.
class KategoriAgaciTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // Page name and arguments of the openings, in the order they were asked for.
    QList<QPair<QString, QVariantMap>> m_acilan;
    // Replies used up one per opening. Once the queue is empty an opening returns an invalid
    // QVariant, which stands for a page closed without a choice.
    QList<QVariant> m_cevaplar;

    // Returns null while the row widget has not been built, and the tests use that to tell a
    // closed node from an opened one.
    QWidget *dugum(QWidget *w, qint64 id) { return w->findChild<QWidget *>(QString("kategori_%1").arg(id)); }

private Q_SLOTS:
    // Loaded once before the data functions run, because one data row takes its expected text from
    // the language file.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        // The service has to exist before its address can be written to the local storage, and the
        // storage is used only after the test environment is set up.
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // Default answers with result code 1 and nothing in them, so a test only replaces the
        // paths it cares about. A refusal is played with code 99.
        m_servis->sonucVer(liste, 1, QVariantList {});
        m_servis->sonucVer(baglantilar, 1, QVariantList {});
        m_servis->sonucVer(baglantiEkle, 1);
        m_servis->sonucVer(baglantiSil, 1);
        m_acilan.clear();
        m_cevaplar.clear();
        // The lambda never suspends, so the references s and a are used while the caller still
        // holds them. It keeps this, which is why cleanup() has to remove it.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(s, a);
            co_return m_cevaplar.isEmpty() ? QVariant() : m_cevaplar.takeFirst();
        };
    }
    void cleanup()
    {
        SayfaKayitlari::acici() = {};
        // A check that fails returns from the test early and can leave a dialog open, which the
        // next test would take for its own.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->reject();
        // Looks again after every close until no bar is visible, and turns the event loop so that
        // work queued by the close is done first.
        while (KwSnackBar *s = KwSnackBar::gorunen()) {
            s->kapat();
            QCoreApplication::processEvents();
        }
        // The reverse of init(): the service goes while its environment still exists.
        m_servis.reset();
        m_ortam.reset();
    }

    void agac_data()
    {
        QTest::addColumn<QVariantList>("satirlar");
        QTest::addColumn<QString>("agac");
        // 3 stands before 2 because the rows keep the order of the answer and are not sorted by
        // id. 4 hangs below 2.
        QTest::newRow("children in answer order") << QVariantList { kategori(1, {}), kategori(3, 1), kategori(2, 1),
            kategori(4, 2), kategori(5, {}) } << "1(3,2(4)),5";
        // Only a null parent makes a top category. Parent 0 is looked up like any other id, is not
        // found, and row 6 is not drawn.
        QTest::newRow("parent 0 with no such row") << QVariantList { kategori(1, {}), kategori(6, 0) } << "1";
        // Row 2 points to 1, which is not in the answer, so 2 drops out and takes its child 4
        // along. Only 3 remains.
        QTest::newRow("parent left out by the search")
            << QVariantList { kategori(2, 1), kategori(4, 2), kategori(3, {}) } << "3";
        // 2 and 3 name each other as parent and neither has a null one, so a walk that starts at
        // the top never reaches them.
        QTest::newRow("a loop has no top") << QVariantList { kategori(1, {}), kategori(2, 3), kategori(3, 2) } << "1";
        // The second row is its own parent by id. It appears once below the first and gets no
        // children, otherwise the walk would go round without end.
        QTest::newRow("two rows of one id end") << QVariantList { kategori(1, {}), kategori(1, 1) } << "1(1)";
    }
    void agac()
    {
        QFETCH(QVariantList, satirlar);
        QList<QVariantMap> l;
        for (const QVariant &v : satirlar)
            l << v.toMap();
        KategoriAgaci s;
        s.satirlariAl(l);
        QTEST(yaz(s.agac()), "agac");
        // nullopt asks for the top level, which has to give the same tree as agac().
        QCOMPARE(yaz(s.toTreeNodes(std::nullopt)), yaz(s.agac()));
        // Rows that find no place in the tree, and rows without URUNLER, do not count as a format
        // error.
        QVERIFY(!s.bicimHatasi());
    }

    void altDugumler()
    {
        // Asking with an id gives the children of that node and not the node itself: 1 gives
        // "3,2(4)", and the leaf 4 gives nothing.
        KategoriAgaci s;
        s.satirlariAl({ kategori(1, {}), kategori(3, 1), kategori(2, 1), kategori(4, 2) });
        QCOMPARE(yaz(s.toTreeNodes(1)), QString("3,2(4)"));
        QCOMPARE(yaz(s.toTreeNodes(4)), QString());
    }

    void urunSayisi_data()
    {
        // The expected -1 stands for "no count at all", which must stay apart from a count of 0.
        QTest::addColumn<QVariant>("urunler");
        QTest::addColumn<int>("sayi");
        QTest::newRow("missing") << QVariant() << 0;
        QTest::newRow("empty") << QVariant("[]") << 0;
        QTest::newRow("three") << QVariant("[5,7,9]") << 3;
        QTest::newRow("a list already") << QVariant(QVariantList { 1, 2 }) << 2;
        // Text that is cut off, and valid JSON that is no array, both give no count instead of
        // passing as an empty list.
        QTest::newRow("unreadable") << QVariant("[5,") << -1;
        QTest::newRow("no array") << QVariant("{\"a\":1}") << -1;
    }
    void urunSayisi()
    {
        QFETCH(QVariant, urunler);
        QFETCH(int, sayi);
        QVariantMap satir = kategori(1, {});
        // The row starts without URUNLER, so the "missing" case really tests an absent key.
        if (urunler.isValid())
            satir.insert("URUNLER", urunler);
        QString hata;
        const auto n = KategoriAgaci::urunSayisi(satir, &hata);
        QCOMPARE(n ? int(*n) : -1, sayi);
        // The error text has to be filled exactly when there is no count, so 0 products must not
        // leave a message.
        QCOMPARE(hata.isEmpty(), sayi >= 0);
    }

    void okunamayanUrunListesiAgacYerineHata()
    {
        // Only the child's list is cut off, yet the whole tree gives way to the error text, since
        // one wrong count would go unnoticed in a drawn tree.
        m_servis->sonucVer(liste, 1, QVariantList { kategori(1, {}, "Ana", "[1]"), kategori(2, 1, "Alt", "[1,") });
        KategorilerPage sayfa(1);
        sayfa.show();
        QTRY_VERIFY(sayfa.durum()->bicimHatasi().has_value());
        QTRY_VERIFY(sayfa.findChild<QLabel *>("bicimHatasi")->isVisible());
        QVERIFY(!sayfa.agacGorunumu()->isVisible());
        QVERIFY(!sayfa.findChild<QLabel *>("bicimHatasi")->text().isEmpty());
        // A later answer that reads is drawn as a tree again.
        m_servis->sonucVer(liste, 1, QVariantList { kategori(1, {}, "Ana", "[1]") });
        sayfa.durum()->kategoriListesiMetod();
        QTRY_VERIFY(sayfa.agacGorunumu()->isVisible());
        QCOMPARE(sayfa.agacGorunumu()->topLevelItemCount(), 1);
    }

    void listesizCevapAgaciKorur()
    {
        m_servis->sonucVer(liste, 1, QVariantList { kategori(1, {}), kategori(2, {}) });
        KategorilerPage sayfa(1);
        QTRY_COMPARE(sayfa.agacGorunumu()->topLevelItemCount(), 2);
        // A refusal carrying a text where the list would be. It must not be taken for an empty
        // list, which would clear the two rows.
        m_servis->sonucVer(liste, 99, "hata");
        sayfa.durum()->kategoriListesiMetod();
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 2);
        // Nothing visible changes when the page behaves, so there is no condition to wait for. The
        // pause lets the answer arrive before the rows are counted.
        QTest::qWait(50);
        QCOMPARE(sayfa.durum()->satirlar().size(), 2);
        QCOMPARE(sayfa.agacGorunumu()->topLevelItemCount(), 2);
    }

    // A load that brings no list says so once, over the tree it keeps, with the reason; the
    // next good load takes the bar away.
    void yuklemeHatasiNedeniyle_data()
    {
        QTest::addColumn<bool>("servisYok");
        QTest::addColumn<QString>("neden");
        QTest::newRow("refused") << false << "Kategori tablosu kilitli";
        QTest::newRow("no service") << true << Static::getLangData("servise_baglanilamadi");
    }
    void yuklemeHatasiNedeniyle()
    {
        QFETCH(bool, servisYok);
        QFETCH(QString, neden);
        // The stored address stays but nothing listens there any more, so the load fails without
        // any answer.
        if (servisYok)
            m_servis.reset();
        else
            m_servis->sonucVer(liste, 99, QVariant(), neden);
        KategorilerPage sayfa(1);
        QTRY_VERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi"));
        QCOMPARE(sayfa.findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        QLabel *nedenYazisi = sayfa.findChild<QWidget *>("yuklemeHatasi")->findChild<QLabel *>("yuklemeHatasiNedeni");
        // A label that is not found compares as an empty text, so the test fails with a readable
        // message instead of a crash.
        QCOMPARE(nedenYazisi ? nedenYazisi->text() : QString(), neden);
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        // The retry below needs a service that answers.
        if (servisYok)
            return;
        m_servis->sonucVer(liste, 1, QVariantList { kategori(1, {}) });
        sayfa.findChild<QPushButton *>("tekrarDene")->click();
        QTRY_COMPARE(sayfa.agacGorunumu()->topLevelItemCount(), 1);
        QTRY_VERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
    }

    void aramaVeKapaliDugumler()
    {
        // A chain 1, 2, 3 of three levels, so that opening one level can be told from opening all.
        m_servis->sonucVer(liste, 1, QVariantList { kategori(1, {}), kategori(2, 1), kategori(3, 2) });
        KategorilerPage sayfa(1);
        QTRY_COMPARE(sayfa.agacGorunumu()->topLevelItemCount(), 1);
        // The first load sends all three filter fields, empty ones included.
        const FakeService::Istek ilk = m_servis->isteklerYolu(liste).first();
        QCOMPARE(
            ilk.form, (QMap<QString, QString> { { "aranan", "" }, { "cariOzelKodu", "" }, { "cariYetkiKodu", "" } }));
        // Closed at first: the children's rows exist once the node is opened.
        QTreeWidgetItem *ust = sayfa.agacGorunumu()->topLevelItem(0);
        QVERIFY(!ust->isExpanded());
        QVERIFY(!dugum(&sayfa, 2));
        ust->setExpanded(true);
        QCOMPARE(ust->childCount(), 1);
        QVERIFY(dugum(&sayfa, 2));
        // Opening 1 builds the row of 2 only. 3 waits until 2 is opened in turn.
        QVERIFY(!dugum(&sayfa, 3));
        auto *alan = sayfa.findChild<QLineEdit *>();
        alan->setText("Alt ürün");
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 2);
        QCOMPARE(m_servis->isteklerYolu(liste).last().form.value("aranan"), QString("Alt ürün"));
    }

    void yonetimDugumu()
    {
        // Kept in a variable because the pages opened below must receive the whole row, not just
        // its id.
        const QVariantMap ana = kategori(1, {}, "Ana", "[5,7,9]");
        m_servis->sonucVer(liste, 1, QVariantList { ana, kategori(2, {}, "Boş") });
        KategorilerPage sayfa(1);
        QTRY_VERIFY(dugum(&sayfa, 2));
        auto *urunler = dugum(&sayfa, 1)->findChild<QPushButton *>("urunlerButonu");
        // "[5,7,9]" gives 3, and the second row, which has no URUNLER, gives 0.
        QCOMPARE(urunler->property("urunSayisi").toLongLong(), 3);
        QCOMPARE(dugum(&sayfa, 2)->findChild<QPushButton *>("urunlerButonu")->property("urunSayisi").toLongLong(), 0);
        QVERIFY(!sayfa.findChild<QPushButton *>("secButonu"));
        // The products page: not waited for, no reload.
        urunler->click();
        QTRY_COMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.last().first, QString("UrunKategoriPage"));
        QCOMPARE(m_acilan.last().second.value("kategori").toMap(), ana);
        // Leaves time for an unwanted reload to be recorded, so the count of 1 means something.
        QTest::qWait(50);
        QCOMPARE(m_servis->isteklerYolu(liste).size(), 1);
        // A child of this row, then this row, then a new top category: each reloads.
        dugum(&sayfa, 1)->findChild<QToolButton *>("altKategoriEkle")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 2);
        QCOMPARE(m_acilan.last().first, QString("KategoriEkleGuncellePage"));
        // The editor tells its cases apart by two arguments: a new child has only ust, an edited
        // row only kategori, a new top category neither.
        QVERIFY(m_acilan.last().second.value("kategori").isNull());
        QCOMPARE(m_acilan.last().second.value("ust").toMap(), ana);
        // The row is looked up again after the reload, as the widget from before may have been
        // replaced.
        QTRY_VERIFY(dugum(&sayfa, 1));
        dugum(&sayfa, 1)->findChild<QToolButton *>("kategoriDuzenle")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 3);
        QCOMPARE(m_acilan.last().second.value("kategori").toMap(), ana);
        QVERIFY(m_acilan.last().second.value("ust").isNull());
        sayfa.findChild<QToolButton *>("yeniKategori")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 4);
        QVERIFY(m_acilan.last().second.value("kategori").isNull());
        QVERIFY(m_acilan.last().second.value("ust").isNull());
    }

    void seciciModu()
    {
        const QVariantMap alt = kategori(2, 1, "Alt", "[1]");
        m_servis->sonucVer(liste, 1, QVariantList { kategori(1, {}, "Ana"), alt });
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        // A page below the picker, so the picker has something to return to when it closes.
        nav.push(new QWidget, QStringLiteral("KategoriEkleGuncellePage"));
        // Built through the page registry with mod 2, the same argument the category editor
        // passes. The cast gives null if the name leads to another page type.
        auto *sayfa = qobject_cast<KategorilerPage *>(SayfaKayitlari::yap("KategorilerPage", { { "mod", 2 } }));
        QVERIFY(sayfa && !sayfa->durum()->yonetimModu());
        QVariant sonuc;
        bool bitti = false;
        // Dropping the returned task does not stop the coroutine. It fills sonuc and bitti once
        // the page closes.
        bekle(&nav, sayfa, &sonuc, &bitti);
        QTRY_VERIFY(dugum(sayfa, 1));
        QVERIFY(!sayfa->findChild<QPushButton *>("urunlerButonu"));
        // The "+" opens the editor in this mode too, and the tree reloads.
        sayfa->findChild<QToolButton *>("yeniKategori")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(liste).size(), 2);
        QCOMPARE(m_acilan.last().first, QString("KategoriEkleGuncellePage"));
        QTRY_VERIFY(dugum(sayfa, 1));
        // The button of row 2 exists only after its parent has been opened.
        sayfa->agacGorunumu()->topLevelItem(0)->setExpanded(true);
        dugum(sayfa, 2)->findChild<QPushButton *>("secButonu")->click();
        QTRY_VERIFY(bitti);
        QCOMPARE(sonuc.toMap(), alt);
    }

    void baglantilarVeEkleme()
    {
        m_servis->sonucVer(baglantilar, 1,
            QVariantList { QVariantMap { { "ID", 21 }, { "URUN_ID", 11 }, { "URUN_ADI", "Çay" } },
                QVariantMap { { "ID", 22 }, { "URUN_ID", 12 }, { "URUN_ADI", "Şeker" } } });
        // The product picker's reply: three chosen products, known by LOGICALREF.
        m_cevaplar << QVariant(QVariantList { QVariantMap { { "LOGICALREF", 30 } }, QVariantMap { { "LOGICALREF", 31 } },
            QVariantMap { { "LOGICALREF", 32 } } });
        UrunKategoriPage sayfa({ { "ID", 7 }, { "ADI", "İçecek" } });
        QTRY_COMPARE(sayfa.findChildren<QLabel *>("URUN_ADI").size(), 2);
        QCOMPARE(m_servis->isteklerYolu(baglantilar).first().form.value("kategoriID"), QString("7"));
        sayfa.findChild<QToolButton *>("urunEkle")->click();
        // The second request for the links comes after the adding, so waiting for it also waits
        // for the three additions.
        QTRY_COMPARE(m_servis->isteklerYolu(baglantilar).size(), 2);
        QCOMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first().first, QString("StokListePage"));
        const QVariantMap a = m_acilan.first().second;
        QCOMPARE(a.value("cokluUrunSecimi").toBool(), true);
        QCOMPARE(a.value("sayfaModu").toInt(), 1);
        QCOMPARE(a.value("belgeTipi").toInt(), 1);
        QVERIFY(a.value("bulunanUrunler").toList().isEmpty());
        // Products already linked are kept out of the picker by their URUN_ID, 11 and 12, not by
        // the link ids 21 and 22.
        QCOMPARE(a.value("haricUrunRefleri").toList(), (QVariantList { qint64(11), qint64(12) }));
        QCOMPARE(a.value("tumunuSecGoster").toBool(), true);
        QStringList gidenler;
        for (const FakeService::Istek &i : m_servis->isteklerYolu(baglantiEkle))
            gidenler << i.form.value("urunKategoriJson");
        // One request per chosen product, in the order of choice. The texts are compared exactly,
        // so the key order counts too.
        QCOMPARE(gidenler,
            (QStringList { R"({"URUN_ID":30,"KATEGORI_ID":7})", R"({"URUN_ID":31,"KATEGORI_ID":7})",
                R"({"URUN_ID":32,"KATEGORI_ID":7})" }));
        // The reload came after the last link.
        int sonEkleme = -1, sonListe = -1;
        // The service logs all paths in one list in order of arrival, so the last index of each
        // path shows which came later.
        for (int i = 0; i < m_servis->istekler.size(); ++i) {
            if (m_servis->istekler.at(i).path == baglantiEkle)
                sonEkleme = i;
            if (m_servis->istekler.at(i).path == baglantilar)
                sonListe = i;
        }
        QVERIFY(sonListe > sonEkleme);
    }

    void seciciKapatilirsaBirSeyGitmez()
    {
        // No reply is queued, so the opener returns an invalid value, as if the picker had been
        // closed.
        UrunKategoriPage sayfa({ { "ID", 7 } });
        QTRY_COMPARE(m_servis->isteklerYolu(baglantilar).size(), 1);
        QVERIFY(sayfa.findChildren<QLabel *>("URUN_ADI").isEmpty());
        sayfa.findChild<QToolButton *>("urunEkle")->click();
        QTRY_COMPARE(m_acilan.size(), 1);
        QTest::qWait(50);
        QVERIFY(m_servis->isteklerYolu(baglantiEkle).isEmpty());
        QCOMPARE(m_servis->isteklerYolu(baglantilar).size(), 1);
    }

    void baglantiSilme_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void baglantiSilme()
    {
        QFETCH(bool, evet);
        m_servis->sonucVer(
            baglantilar, 1, QVariantList { QVariantMap { { "ID", 21 }, { "URUN_ID", 11 }, { "URUN_ADI", "Çay" } } });
        UrunKategoriPage sayfa({ { "ID", 7 } });
        QTRY_VERIFY(sayfa.findChild<QToolButton *>("silButonu"));
        KwBetik betik;
        // The answer to the question has to be scripted before the click that raises it.
        betik.onay(evet);
        sayfa.findChild<QToolButton *>("silButonu")->click();
        QTRY_COMPARE(betik.bekleyen(), 0);
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        if (evet) {
            // The reload follows the deletion, so once it is seen the delete request is already
            // recorded. It carries the link id 21, not the product id 11.
            QTRY_COMPARE(m_servis->isteklerYolu(baglantilar).size(), 2);
            QCOMPARE(m_servis->isteklerYolu(baglantiSil).first().form.value("id"), QString("21"));
        } else {
            QTest::qWait(50);
            QVERIFY(m_servis->isteklerYolu(baglantiSil).isEmpty());
            QCOMPARE(m_servis->isteklerYolu(baglantilar).size(), 1);
        }
    }

    void yuklenirkenKapanir_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("tree") << liste;
        QTest::newRow("links") << baglantilar;
    }
    void yuklenirkenKapanir()
    {
        QFETCH(QString, yol);
        m_servis->sonucVer(liste, 1, QVariantList { kategori(1, {}) });
        m_servis->yavasGecikmeMs = 300;
        // yol is captured by value because the service keeps the selector until cleanup(), after
        // this function has returned.
        m_servis->arizaSecici = [yol](const FakeService::Istek &i) {
            return i.path == yol ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        // Created on the heap so the page can be deleted while its request is still open.
        QWidget *w
            = yol == liste ? static_cast<QWidget *>(new KategorilerPage(1)) : new UrunKategoriPage({ { "ID", 7 } });
        QTRY_COMPARE(m_servis->isteklerYolu(yol).size(), 1);
        delete w;
        // Longer than the 300 ms delay, so the late answer comes in after the page is gone. The
        // test passes if nothing touches the deleted page.
        QTest::qWait(500);
    }
};

KAV_TEST(KategoriAgaciTest)
#include "tst_KategoriAgaciTest.moc"
