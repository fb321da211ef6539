/*
 * Tests the frame that list pages are built on, with its filter drawer, status lines, load error
 * bar and tabs, and the helper parts used around it. Each test builds its own page and reaches the
 * inner widgets mostly through object names, so renaming one of those breaks the tests. Callbacks
 * write into counters and lists owned by the test, which are then compared with the expected runs.
 * The loaded language is shared by all tests: initTestCase sets Turkish before the first one, and
 * a test that changes it has to set it back. Where a result may come through the event loop, the
 * check polls or waits.
 */
#include "DosyaKonumlari.h"
#include "KavTestRegistry.h"
#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwTestYardimcisi.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcoro/qcorotimer.h>

namespace {

// Records what the page's callbacks did. The lambdas in listeSayfasi keep a reference to it, so it
// has to be declared before the page and outlive it.
struct Sayac
{
    // One count for each drawer command. All three at zero means the drawer was opened or shut
    // without running a command.
    int tamam = 0;
    int filtre = 0;
    int temizle = 0;
    // Keeps each submitted text in order, so a search sent twice shows up as a second entry.
    QStringList arananlar;
};

// Builds a list page with a filter button, a search bar, one row and a drawer holding one field.
// The page has no parent, so the caller must take it: one test pushes it to the navigator, the
// other holds it in a QScopedPointer.
QWidget *listeSayfasi(Sayac &s)
{
    auto *sayfa = new QWidget;
    auto *c = new KwListeCercevesi(sayfa, QStringLiteral("Liste"));
    c->filtreButonu(KwIkon::filtre, Qt::black);
    KwSearchBar::Ayarlar a;
    a.onSubmit = [&s](const QString &t) { s.arananlar << t; };
    c->aramaEkle(a, QStringLiteral("aramaAlani"));
    QVBoxLayout *liste = c->listeEkle();
    liste->addWidget(new QLabel(QStringLiteral("satır")));
    KwListeCercevesi::Cekmece k;
    k.tamam = [&s] { ++s.tamam; };
    k.filtre = [&s] { ++s.filtre; };
    k.temizle = [&s] { ++s.temizle; };
    // cekmeceKur gives back the layout for the drawer's own fields; the line edit put there is
    // what cekmeceKomutlari looks for inside the drawer.
    c->cekmeceKur(k)->addWidget(new QLineEdit);
    return sayfa;
}

// A load whose answer `yanit` comes after `ms`: applied only while it is the newest.
QCoro::Task<void> yukle(KwListeParcalari::YuklemeSirasi *sira, QStringList *gosterilen, QString yanit, int ms)
{
    // The number is taken before the first wait, so the order in which loads start decides which
    // is newest, not the order of their answers. Both pointers must stay valid until the task has
    // ended, while yanit is held by value.
    const quint64 no = sira->basla();
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    if (sira->enYeni(no))
        *gosterilen << yanit;
}

} // namespace

// Slots ending in _data fill the rows for the test of the same name, which then runs once per row.
class KwListeCercevesiTest : public QObject
{
    Q_OBJECT

    static void geriGit(int yol, QWidget *sayfa)
    {
        // 0 clicks the arrow in the app bar, 1 sends Escape and any other value sends Alt+Left.
        // The keys go straight to the page, not to whichever field has the focus.
        if (yol == 0)
            sayfa->findChild<KwAppBar *>()->geriButonu()->click();
        else if (yol == 1)
            QTest::keyClick(sayfa, Qt::Key_Escape);
        else
            QTest::keyClick(sayfa, Qt::Key_Left, Qt::AltModifier);
    }

private Q_SLOTS:
    // Several tests compare with literal Turkish texts such as "Temizle". If the language file
    // does not load, this check fails and Qt Test runs none of the tests.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    void geriOnceCekmeceyiKapatir_data()
    {
        QTest::addColumn<int>("yol");
        QTest::newRow("arrow") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("Alt+Left") << 2;
    }
    // Goes back twice the same way. The first time only the drawer shuts and the depth stays 2;
    // the second time the page is left and the depth falls to 1.
    void geriOnceCekmeceyiKapatir()
    {
        QFETCH(int, yol);
        Sayac s;
        QStackedWidget pencere;
        KwNavigator nav(&pencere);
        pencere.resize(800, 500);
        pencere.show();
        pencere.activateWindow();
        // Focus and window shortcuts need an active window, so the key rows would depend on timing
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        // The task from push ends when its page is left. Both are kept so that the test can check
        // that ust has ended and wait for alt.
        auto alt = nav.push(new QLabel(QStringLiteral("alt")));
        auto ust = nav.push(listeSayfasi(s));
        QWidget *sayfa = nav.ustSayfa();
        auto *cerceve = sayfa->findChild<KwListeCercevesi *>();
        QVERIFY(!cerceve->cekmeceAcik());
        sayfa->findChild<QToolButton *>(QStringLiteral("filtreButonu"))->click();
        QVERIFY(cerceve->cekmeceAcik());
        sayfa->setFocus();
        geriGit(yol, sayfa);
        QVERIFY(!cerceve->cekmeceAcik());
        QCOMPARE(nav.derinlik(), 2);
        // With the drawer shut the same way leaves the page.
        geriGit(yol, sayfa);
        // Leaving may finish through the event loop, so the depth is polled here, whereas the shut
        // drawer above is checked at once.
        QTRY_COMPARE(nav.derinlik(), 1);
        QVERIFY(ust.isReady());
        // Leaves the bottom page too, so that its task ends while the navigator and the window
        // still exist.
        nav.pop();
        QCoro::waitFor(alt);
        // The counters only go up, so a sum of zero proves that none of the three commands ran:
        // going back is not the same as accepting the filter.
        QCOMPARE(s.tamam + s.filtre + s.temizle, 0);
    }

    // Presses the two buttons that leave the drawer open before the one that shuts it, so a single
    // opening serves all three.
    void cekmeceKomutlari()
    {
        Sayac s;
        QScopedPointer<QWidget> sayfa(listeSayfasi(s));
        sayfa->show();
        auto *cerceve = sayfa->findChild<KwListeCercevesi *>();
        QFrame *cekmece = cerceve->cekmece();
        QCOMPARE(cekmece->objectName(), QStringLiteral("filtreCekmecesi"));
        QVERIFY(cekmece->findChild<QLineEdit *>());
        cerceve->cekmeceyiAc(true);
        // "Filtre" under the fields runs and leaves the drawer open; so does "Temizle".
        cekmece->findChild<QPushButton *>(QStringLiteral("filtreUygula"))->click();
        cekmece->findChild<QPushButton *>(QStringLiteral("filtreTemizle"))->click();
        QVERIFY(cerceve->cekmeceAcik());
        QCOMPARE(s.filtre, 1);
        QCOMPARE(s.temizle, 1);
        QCOMPARE(cekmece->findChild<QPushButton *>(QStringLiteral("filtreTemizle"))->text(), QStringLiteral("Temizle"));
        // The check at the head shuts the drawer and then runs.
        cekmece->findChild<QToolButton *>(QStringLiteral("filtreTamam"))->click();
        QVERIFY(!cerceve->cekmeceAcik());
        QCOMPARE(s.tamam, 1);
        // The search bar hands its text over on Enter.
        auto *alan = sayfa->findChild<KwSearchBar *>(QStringLiteral("aramaAlani"))->alan();
        QTest::keyClicks(alan, QStringLiteral("elma"));
        QTest::keyClick(alan, Qt::Key_Return);
        // Four letters and Enter give one entry, so typing alone submits nothing.
        QCOMPARE(s.arananlar, QStringList { QStringLiteral("elma") });
    }

    // A drawer that is no filter: its head names what it holds and closes with its own button.
    void adliCekmece()
    {
        QWidget sayfa;
        auto *cerceve = new KwListeCercevesi(&sayfa, QStringLiteral("Belge"));
        KwListeCercevesi::Cekmece c;
        c.ikon = false;
        c.baslik = QStringLiteral("ACME <b>GAZ</b>");
        c.kapatDugmesi = true;
        cerceve->cekmeceKur(c);
        sayfa.show();
        cerceve->cekmeceyiAc(true);
        QFrame *cekmece = cerceve->cekmece();
        auto *baslik = cekmece->findChild<QLabel *>(QStringLiteral("filtreBasligi"));
        QCOMPARE(baslik->text(), QStringLiteral("ACME <b>GAZ</b>"));
        // text() returns the tags in either format, so the check above would pass for rich text
        // too. Only the format shows that they are drawn as typed.
        QCOMPARE(baslik->textFormat(), Qt::PlainText);
        auto *kapat = cekmece->findChild<QToolButton *>(QStringLiteral("cekmeceKapat"));
        QVERIFY(kapat && !kapat->icon().isNull());
        kapat->click();
        QVERIFY(!cerceve->cekmeceAcik());
        // a filter drawer keeps its "Filtre" head and has no close button, whatever it names
        QWidget filtreli;
        auto *f = new KwListeCercevesi(&filtreli, QStringLiteral("Liste"));
        KwListeCercevesi::Cekmece fc;
        // Only baslik is set; ikon and kapatDugmesi keep their defaults, and with those the given
        // title does not replace the filter head.
        fc.baslik = QStringLiteral("ACME");
        f->cekmeceKur(fc);
        QCOMPARE(f->cekmece()->findChild<QLabel *>(QStringLiteral("filtreBasligi"))->text(),
            Static::getLangData(QStringLiteral("Filtre")));
        QVERIFY(!f->cekmece()->findChild<QToolButton *>(QStringLiteral("cekmeceKapat")));
    }

    void durumMetinleri_data()
    {
        // The state travels as an int and is cast back in the test, so the enum needs no metatype
        // of its own.
        QTest::addColumn<QString>("kultur");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("metin");
        QTest::newRow("tr empty") << "tr" << int(KwListeCercevesi::Durum::Bos) << "Kayıt bulunamadı";
        QTest::newRow("tr loading") << "tr" << int(KwListeCercevesi::Durum::Yukleniyor) << "Lütfen Bekleyin..";
        QTest::newRow("tr error") << "tr" << int(KwListeCercevesi::Durum::Hata) << "Bir Hata Oluştu";
        QTest::newRow("en empty") << "en" << int(KwListeCercevesi::Durum::Bos) << "No records found";
        QTest::newRow("en loading") << "en" << int(KwListeCercevesi::Durum::Yukleniyor) << "Please wait..";
        QTest::newRow("en error") << "en" << int(KwListeCercevesi::Durum::Hata) << "An error occurred";
    }
    // The label is made under the row's language and read after Turkish is back, so its text has
    // to be fixed when it is created.
    void durumMetinleri()
    {
        QFETCH(QString, kultur);
        QFETCH(int, durum);
        QFETCH(QString, metin);
        QVERIFY(Static::dilDosyasiYukle(kultur));
        QWidget liste;
        auto *l = new QVBoxLayout(&liste);
        auto *etiket = qobject_cast<QLabel *>(KwListeCercevesi::durumEkle(l, KwListeCercevesi::Durum(durum)));
        // Turkish is restored before the checks below. A failing check returns at once and would
        // otherwise leave English loaded for the tests that follow.
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        QVERIFY(etiket);
        QCOMPARE(etiket->text(), metin);
        QCOMPARE(etiket->objectName(), QStringLiteral("listeDurumu"));
    }

    // Covers the three kinds of layout item: a widget, a nested row with its own widget, and a
    // stretch that has neither.
    void temizleIcIceSatirlariSiler()
    {
        QWidget liste;
        auto *l = new QVBoxLayout(&liste);
        QPointer<QLabel> dis = new QLabel(QStringLiteral("bir"));
        l->addWidget(dis);
        auto *ic = new QHBoxLayout;
        QPointer<QLabel> icteki = new QLabel(QStringLiteral("iki"));
        ic->addWidget(icteki);
        l->addLayout(ic);
        l->addStretch();
        KwListeCercevesi::temizle(l);
        QCOMPARE(l->count(), 0);
        // A QPointer turns null when its object is destroyed. No event loop runs in between, so
        // the widgets must be deleted at once and not merely taken out of the layout.
        QVERIFY(!dis);
        QVERIFY(!icteki);
    }

    // The bar over a body that keeps its rows: one bar however often a failed load redraws,
    // above the rows, gone after a load that succeeds; its button runs the retry.
    void yuklemeHatasiGovdeninUstunde()
    {
        QWidget sayfa;
        auto *c = new KwListeCercevesi(&sayfa, QStringLiteral("Liste"));
        // The place for the bar is added before the body, which puts the bar above the rows.
        QWidget *yer = KwListeParcalari::hataYeriEkle(c);
        auto *govde = new QLabel(QStringLiteral("satırlar"));
        c->govdeEkle(govde);
        sayfa.show();
        int tekrar = 0;
        for (int i = 0; i < 2; ++i)
            KwListeParcalari::yuklemeHatasiGoster(yer, true, [&tekrar] { ++tekrar; });
        const QList<QWidget *> bantlar = sayfa.findChildren<QWidget *>(QStringLiteral("yuklemeHatasi"));
        QCOMPARE(bantlar.size(), 1);
        QVERIFY(bantlar.first()->isVisible());
        QVERIFY(govde->isVisible());
        // Positions are mapped to the page because y() alone is relative to each widget's own
        // parent.
        QVERIFY(bantlar.first()->mapTo(&sayfa, QPoint()).y() < govde->mapTo(&sayfa, QPoint()).y());
        bantlar.first()->findChild<QPushButton *>(QStringLiteral("tekrarDene"))->click();
        // One click gives one run, although two failures each handed over a retry.
        QTRY_COMPARE(tekrar, 1);
        // With false the bar is taken away, so no retry is needed. The next check does not poll:
        // the bar must be out of the page when the call returns.
        KwListeParcalari::yuklemeHatasiGoster(yer, false, {});
        QVERIFY(!sayfa.findChild<QWidget *>(QStringLiteral("yuklemeHatasi")));
        QVERIFY(govde->isVisible());
    }

    // A failed load says, in one bar, that the list was not loaded, the service's own text
    // when it sent one (shown as it came, never as markup), and whether the rows under the
    // bar are the ones kept from before.
    void yuklemeHatasiNedenVeKalan_data()
    {
        QTest::addColumn<QString>("neden");
        QTest::addColumn<bool>("eskiSatirlar");
        QTest::addColumn<QString>("kalan");
        QTest::newRow("service text, rows kept") << "Yetkiniz yok <b>x</b>" << true
                                                 << "Gösterilen kayıtlar önceki yüklemeden.";
        QTest::newRow("no text, nothing shown") << "" << false << "Hiçbir kayıt yüklenmedi.";
        // Two spaces trim to nothing, so this row expects no reason label, just like the empty
        // text, but still the line about the older rows.
        QTest::newRow("blank text") << "  " << true << "Gösterilen kayıtlar önceki yüklemeden.";
    }
    void yuklemeHatasiNedenVeKalan()
    {
        QFETCH(QString, neden);
        QFETCH(bool, eskiSatirlar);
        QFETCH(QString, kalan);
        QWidget sayfa;
        auto *c = new KwListeCercevesi(&sayfa, QStringLiteral("Liste"));
        QWidget *yer = KwListeParcalari::hataYeriEkle(c);
        sayfa.show();
        // The braces hold the reason first and then whether rows from an earlier load are still
        // shown.
        KwListeParcalari::yuklemeHatasiGoster(yer, true, {}, { neden, eskiSatirlar });
        auto *bant = sayfa.findChild<QWidget *>(QStringLiteral("yuklemeHatasi"));
        QVERIFY(bant);
        QCOMPARE(bant->findChild<QLabel *>(QStringLiteral("yuklemeHatasiMetni"))->text(),
            Static::getLangData(QStringLiteral("Liste yüklenemedi.")));
        auto *n = bant->findChild<QLabel *>(QStringLiteral("yuklemeHatasiNedeni"));
        // A blank reason must leave no label at all, not an empty one that would take up room in
        // the bar.
        if (neden.trimmed().isEmpty()) {
            QVERIFY(!n);
        } else {
            QVERIFY(n);
            QCOMPARE(n->text(), neden);
            QCOMPARE(n->textFormat(), Qt::PlainText);
        }
        QCOMPARE(bant->findChild<QLabel *>(QStringLiteral("yuklemeHatasiKalan"))->text(), Static::getLangData(kalan));
    }

    // Each failed load is written into the error log with what failed and why.
    void yuklemeHatasiGunlugeYazilir()
    {
        // Its own log folder: other tests running alongside write theirs too.
        TestOrtami ortam(false);
        const QDir klasor(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        const QStringList once = klasor.entryList(QDir::Files);
        KwListeCercevesi::yuklemeHatasiniKaydet(QStringLiteral("Genel Durum Raporu"), QStringLiteral("Servis kapalı"));
        QStringList yeni;
        // The entry may be written a little later, so the folder is read again on each try. The
        // assignment inside the condition leaves the last listing in yeni.
        QTRY_VERIFY((yeni = klasor.entryList(QDir::Files)).size() > once.size());
        // Taking out the names seen before leaves the new ones. Exactly one may remain, so a
        // single failure writes a single file.
        for (const QString &o : once)
            yeni.removeAll(o);
        QCOMPARE(yeni.size(), 1);
        QFile f(klasor.filePath(yeni.first()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString icerik = QString::fromUtf8(f.readAll());
        QVERIFY2(icerik.contains(QStringLiteral("Genel Durum Raporu")), qPrintable(icerik));
        QVERIFY2(icerik.contains(Static::getLangData(QStringLiteral("Liste yüklenemedi."))), qPrintable(icerik));
        QVERIFY2(icerik.contains(QStringLiteral("Servis kapalı")), qPrintable(icerik));
    }

    // A scan page's body: the named panel at its fixed width on the left, the work area
    // taking the rest, both edge to edge; hiding the panel gives its room to the work area.
    void panelliGovde()
    {
        QWidget sayfa;
        sayfa.resize(900, 600);
        auto *c = new KwListeCercevesi(&sayfa, QStringLiteral("Tarama"));
        const KwListeParcalari::PanelliGovde g
            = KwListeParcalari::panelliGovdeEkle(c, QStringLiteral("fisPaneli"), 280);
        QHBoxLayout *serit = KwListeParcalari::seritEkle(g.panelKolonu);
        serit->addWidget(new QLabel(QStringLiteral("Fiş detayları")));
        auto *is = new QLabel(QStringLiteral("taranan"));
        g.isKolonu->addWidget(is, 1);
        sayfa.show();
        QCOMPARE(sayfa.findChild<QWidget *>(QStringLiteral("fisPaneli")), g.panel);
        // The layout gives the panel its width after show, hence the polling.
        QTRY_COMPARE(g.panel->width(), 280);
        QCOMPARE(g.panelKolonu->contentsMargins(), QMargins());
        QCOMPARE(g.isKolonu->contentsMargins(), QMargins());
        // The strip's layout sits on a widget of its own, and that widget has to be the first item
        // in the panel's column.
        QCOMPARE(g.panelKolonu->itemAt(0)->widget(), serit->parentWidget());
        // Measured from the panel's left edge: with the panel at x = 0 the work area starts at 280
        // or further right, so the two never overlap.
        QVERIFY(is->mapTo(&sayfa, QPoint()).x() >= g.panel->mapTo(&sayfa, QPoint()).x() + 280);
        // The label fills the width of the work column and so stands for it. The width is read
        // before the panel is hidden, and the check asks only for growth, not for an exact number
        // of pixels.
        const int genis = is->width();
        g.panel->setVisible(false);
        QTRY_VERIFY(is->width() > genis);
    }

    // Names are shown as they are: text in angle brackets is never read as markup.
    void etiket_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QColor>("renk");
        QTest::addColumn<int>("boy");
        QTest::addColumn<bool>("kalin");
        // An invalid colour and a size of 0 mean that the label keeps its defaults. The ampersand
        // in the name must come through unchanged as well.
        QTest::newRow("plain") << "<b>Ali & Veli</b>" << QColor() << 0 << false;
        QTest::newRow("coloured bold") << "Fiş <1>" << QColor(Qt::red) << 0 << true;
        QTest::newRow("sized") << "Toplam" << QColor() << 14 << false;
    }
    void etiket()
    {
        QFETCH(QString, metin);
        QFETCH(QColor, renk);
        QFETCH(int, boy);
        QFETCH(bool, kalin);
        // The label is made without a parent, so the test has to delete it.
        QScopedPointer<QLabel> l(KwListeParcalari::etiket(metin, renk, boy, kalin));
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QCOMPARE(l->text(), metin);
        QCOMPARE(l->font().bold(), kalin);
        // The default size and colour depend on the platform, so they are compared only in rows
        // that set them.
        if (boy > 0)
            QCOMPARE(l->font().pointSize(), boy);
        if (renk.isValid())
            QCOMPARE(l->palette().color(QPalette::WindowText), renk);
    }

    // A drawer's date range: each field writes its own end, the first field the first end;
    // a typed day keeps the time of day held, or starts at midnight when asked.
    void tarihAraligi_data()
    {
        QTest::addColumn<bool>("geceYarisi");
        QTest::addColumn<QTime>("saat");
        QTest::newRow("keeps the time") << false << QTime(14, 30);
        QTest::newRow("midnight") << true << QTime(0, 0);
    }
    void tarihAraligi()
    {
        QFETCH(bool, geceYarisi);
        QWidget cekmece;
        auto *l = new QVBoxLayout(&cekmece);
        QDateTime ilk(QDate(2025, 1, 1), QTime(14, 30));
        QDateTime son(QDate(2025, 1, 31), QTime(14, 30));
        KwListeParcalari::tarihAraligiEkle(l, &ilk, &son, geceYarisi);
        // Index 0 is taken to be the first end of the range; the Tarih1 and Tarih2 labels checked
        // below confirm that order.
        const QList<KwDateTime *> alanlar = cekmece.findChildren<KwDateTime *>();
        QCOMPARE(alanlar.size(), 2);
        QVERIFY(KwTest::metinler(alanlar.at(0)).contains(QStringLiteral("Tarih1")));
        QVERIFY(KwTest::metinler(alanlar.at(1)).contains(QStringLiteral("Tarih2")));
        // The second field is written first, to show that it leaves the first end alone. The text
        // is day first: 05.03.2025 becomes 5 March, at 14:30 in the first row and at 00:00 in the
        // midnight row.
        alanlar.at(1)->setValue(QStringLiteral("05.03.2025"));
        QFETCH(QTime, saat);
        QCOMPARE(son, QDateTime(QDate(2025, 3, 5), saat));
        // Still 14:30 in the midnight row too: the time is reset only when a field is written, not
        // when the range is set up.
        QCOMPARE(ilk, QDateTime(QDate(2025, 1, 1), QTime(14, 30)));
        alanlar.at(0)->setValue(QStringLiteral("02.03.2025"));
        QCOMPARE(ilk, QDateTime(QDate(2025, 3, 2), saat));
    }

    // A choice made while the previous one still loads: the older answer comes last and is
    // dropped, so the list holds what the newest choice asked for.
    void enYeniYanitKazanir_data()
    {
        QTest::addColumn<int>("ilkMs");
        QTest::addColumn<int>("sonMs");
        // Şube answers after 10 ms and is shown; Merkez answers after 300 ms, is no longer the
        // newest and is dropped.
        QTest::newRow("older answer slower") << 300 << 10;
        // Here Merkez answers first, after 10 ms, but Şube has already started, so Merkez is
        // dropped all the same and the list never shows it.
        QTest::newRow("answers in order") << 10 << 150;
    }
    void enYeniYanitKazanir()
    {
        QFETCH(int, ilkMs);
        QFETCH(int, sonMs);
        KwListeParcalari::YuklemeSirasi sira;
        QStringList gosterilen;
        // A QCoro task runs up to its first wait as soon as it is called. Both loads therefore
        // have their numbers before either answer can arrive.
        QCoro::Task<void> ilk = yukle(&sira, &gosterilen, QStringLiteral("Merkez"), ilkMs);
        QCoro::Task<void> son = yukle(&sira, &gosterilen, QStringLiteral("Şube"), sonMs);
        // Both are waited for, so that the dropped answer has had its chance to write before the
        // list is compared.
        QCoro::waitFor(std::move(ilk));
        QCoro::waitFor(std::move(son));
        QCOMPARE(gosterilen, QStringList { QStringLiteral("Şube") });
        // a load after both is the newest again
        QCoro::waitFor(yukle(&sira, &gosterilen, QStringLiteral("Dış"), 0));
        QCOMPARE(gosterilen, (QStringList { QStringLiteral("Şube"), QStringLiteral("Dış") }));
    }

    // The first-show work runs when the page is shown, with its size, and only that once.
    void ilkGosterimdeBirKez()
    {
        QWidget sayfa;
        sayfa.resize(900, 600);
        new KwListeCercevesi(&sayfa, QStringLiteral("Tarama"));
        QList<int> genislikler;
        KwListeParcalari::ilkGosterimde(&sayfa, [&] { genislikler << sayfa.window()->width(); });
        QVERIFY(genislikler.isEmpty());
        sayfa.show();
        // Compared directly after show() without polling, so the work must run within that call,
        // when the window already has its width of 900.
        QCOMPARE(genislikler, QList<int> { 900 });
        sayfa.hide();
        sayfa.show();
        // A second entry here would mean that the work ran again on the second show.
        QCOMPARE(genislikler, QList<int> { 900 });
    }

    // Each tab gets a list layout of its own and, if one is passed, a search bar. With nullptr the
    // tab has none, while the page title stays that of the frame.
    void sekmelerAramaVeListeTasir()
    {
        QWidget sayfa;
        auto *c = new KwListeCercevesi(&sayfa, QStringLiteral("Belgeler"));
        QVBoxLayout *yerel = c->sekmeEkle(QStringLiteral("Local"), new KwSearchBar({}));
        QVBoxLayout *erp = c->sekmeEkle(QStringLiteral("ERP"), nullptr);
        QVERIFY(yerel && erp && yerel != erp);
        QTabWidget *sekmeler = sayfa.findChild<QTabWidget *>(QStringLiteral("sekmeler"));
        QCOMPARE(sekmeler, c->sekmeler());
        QCOMPARE(sekmeler->count(), 2);
        // Looked up inside each tab's own page, because a search through the whole page would find
        // the first tab's bar for both.
        QVERIFY(sekmeler->widget(0)->findChild<KwSearchBar *>());
        QVERIFY(!sekmeler->widget(1)->findChild<KwSearchBar *>());
        QCOMPARE(c->baslikCubugu()->baslikEtiketi()->text(), QStringLiteral("Belgeler"));
    }
};

// The class carries Q_OBJECT in a source file, so the moc output has to be included after it for
// its slots to be found and linked.
KAV_TEST(KwListeCercevesiTest)
#include "tst_KwListeCercevesiTest.moc"
