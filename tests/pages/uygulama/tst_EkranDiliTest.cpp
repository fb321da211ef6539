/*
 * Opens the program's pages in English against a fake service and fails when a text on them still
 * looks Turkish. The pages come from two lists, the route table and the classes that the page
 * sources register, both narrowed by the folder of the class's header. Each case needs its
 * TestOrtami first, then the shared setup, then the page on a window of its own; once requests
 * stop, the visible windows are walked and suspicious texts gathered into one list. That list must
 * be empty, and it doubles as the failure message. The last cases run the same Turkish test on
 * single texts and on a label of known content.
 */
#include "BaseRepository.h"
#include "BllViewSiparisBaslik.h"
#include "BllViewSiparisDetay.h"
#include "BllViewStokKarti.h"
#include "BllViewTahsilat.h"
#include "EkranBaglantilari.h"
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KavVarlik.h"
#include "KwBetik.h"
#include "KwListTileSecim.h"
#include "KwNavigator.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "onaylama/TahsilatOnaylamaPageState.h"
#include "TestOrtami.h"
#include "TestYollari.h"
#include "V806.h"
#include "V806Rotalar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

// Every screen opened in English: every text a user reads there (labels, buttons, titles,
// tips, hints, tabs, column heads, menu entries and the dialogs the opening raises) is in
// English or is data. A literal that bypasses the language files shows here in Turkish.
namespace {
// A missing asset gives an empty map, so a lookup in it yields an empty string rather than an
// error.
QVariantMap dosya(const QString &culture)
{
    const auto metin = KavVarlik::oku("assets/i18n/" + culture + ".json");
    return metin ? KavJson::parse(*metin).toMap() : QVariantMap();
}

// Turkish texts of the files that English says otherwise: one of them on an English
// screen did not go through the lookup.
const QSet<QString> &turkceDegerler()
{
    // Built on the first call and kept, so both language files are read once per run.
    static const QSet<QString> s = [] {
        const QVariantMap tr = dosya(QStringLiteral("tr")), en = dosya(QStringLiteral("en"));
        static const QRegularExpression harfler(QStringLiteral("[A-Za-z]{2}"));
        QSet<QString> d;
        for (auto it = tr.constBegin(); it != tr.constEnd(); ++it) {
            const QString t = it.value().toString().trimmed();
            // Values without two plain letters in a row, such as numbers or signs, are left out. A
            // value that is the same in both files is left out too, as it is correct on an English
            // screen. A key that English lacks yields an empty string, which differs, so its
            // Turkish value is kept.
            if (t.contains(harfler) && en.value(it.key()).toString().trimmed() != t)
                d.insert(t);
        }
        return d;
    }();
    return s;
}

// Names, not texts: they read the same in every language.
const QSet<QString> &veriler()
{
    static const QSet<QString> s {
        QStringLiteral("Marlune Yazılım A.Ş."), // the maker's company name in the footer
        // the language box names each language in itself
        QStringLiteral("Türkçe"),
        QStringLiteral("Français"),
    };
    return s;
}

// The same row is stored in M_CLCARD and handed to pages as their argument, so a page that looks
// up LOGICALREF 7 finds the customer it was given.
QVariantMap musteri()
{
    return { { QStringLiteral("LOGICALREF"), 7 }, { QStringLiteral("CODE"), QStringLiteral("120.07") },
        { QStringLiteral("DEFINITION_"), QStringLiteral("Demo Ltd") }, { QStringLiteral("CARDTYPE"), 3 } };
}

bool turkce(const QString &metin)
{
    static const QRegularExpression harf(QStringLiteral("[çğıöşüÇĞİÖŞÜ]"));
    // Markup is cut out first because the table lookup needs the exact text: "<b>Teslim
    // Tarihi</b>" has to become "Teslim Tarihi" to match.
    static const QRegularExpression etiket(QStringLiteral("<[^>]*>"));
    QString t = metin;
    t.remove(etiket);
    t = t.trimmed();
    // The names must be let through before the letter test further down, since "Türkçe" and
    // "Français" contain letters it reacts to.
    if (t.isEmpty() || veriler().contains(t))
        return false;
    // The whole text is looked up before it is split, so a table value that itself spans several
    // lines is still recognised.
    if (turkceDegerler().contains(t))
        return true;
    // a line of several parts: each part on its own
    for (const QString &satir : t.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString s = satir.trimmed();
        if (veriler().contains(s))
            continue;
        // One Turkish letter anywhere in the line is enough, while a table value has to be the
        // entire trimmed line. In "Total\nTeslim Tarihi" the first line passes; the second has no
        // Turkish letter and is caught by the table alone.
        if (s.contains(harf) || turkceDegerler().contains(s))
            return true;
    }
    return false;
}

void ekle(QStringList &bulunan, const QWidget *w, const char *tur, const QString &metin)
{
    // Callers pass whatever the widget returns, empty or not; an empty text ends here because
    // turkce says no to it.
    if (!turkce(metin))
        return;
    const QString ad = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    // simplified() folds line breaks into spaces, so each finding stays on one line of the joined
    // failure message.
    const QString satir = QStringLiteral("%1 %2: %3").arg(ad, QLatin1String(tur), metin.simplified());
    // Also absorbs repeats: a dialog that is a child of the page's window is walked once with that
    // window and again as a top-level widget.
    if (!bulunan.contains(satir))
        bulunan << satir;
}

void eylemler(QStringList &bulunan, const QWidget *w)
{
    for (const QAction *a : w->actions()) {
        ekle(bulunan, w, "action", a->text());
        // Without a tip of its own an action falls back to its text for the tip; an equal tip is
        // passed as empty so that the same words are not listed twice.
        ekle(bulunan, w, "action tip", a->toolTip() == a->text() ? QString() : a->toolTip());
    }
}

void topla(QStringList &bulunan, QWidget *kok)
{
    QList<QWidget *> hepsi = kok->findChildren<QWidget *>();
    // findChildren leaves out the root itself, whose title, tip and actions count as well. It does
    // return hidden children, so texts on parts of a page not shown at the moment are checked too.
    hepsi.prepend(kok);
    for (QWidget *w : std::as_const(hepsi)) {
        // A title set on an embedded widget is drawn nowhere, so only real windows are asked for
        // theirs.
        if (w->isWindow())
            ekle(bulunan, w, "window title", w->windowTitle());
        ekle(bulunan, w, "tooltip", w->toolTip());
        eylemler(bulunan, w);
        if (auto *l = qobject_cast<QLabel *>(w))
            ekle(bulunan, w, "label", l->text());
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            ekle(bulunan, w, "button", b->text());
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            ekle(bulunan, w, "hint", e->placeholderText());
        else if (auto *e = qobject_cast<QTextEdit *>(w))
            ekle(bulunan, w, "hint", e->placeholderText());
        else if (auto *e = qobject_cast<QPlainTextEdit *>(w))
            ekle(bulunan, w, "hint", e->placeholderText());
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            ekle(bulunan, w, "group", g->title());
        else if (auto *t = qobject_cast<QTabBar *>(w)) {
            // The tabs of a QTabWidget are covered here as well, through the QTabBar it holds as a
            // child.
            for (int i = 0; i < t->count(); ++i) {
                ekle(bulunan, w, "tab", t->tabText(i));
                ekle(bulunan, w, "tab tip", t->tabToolTip(i));
            }
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < c->count(); ++i)
                ekle(bulunan, w, "choice", c->itemText(i));
            // lineEdit() is null unless the box is editable.
            if (c->lineEdit())
                ekle(bulunan, w, "hint", c->lineEdit()->placeholderText());
        } else if (auto *v = qobject_cast<QAbstractItemView *>(w)) {
            // Only the column heads are read; the cells hold records, which are data. A view may
            // have no model yet.
            if (const QAbstractItemModel *m = v->model())
                for (int i = 0; i < m->columnCount(); ++i)
                    ekle(bulunan, w, "column", m->headerData(i, Qt::Horizontal).toString());
        }
    }
}

// Until the page has stopped asking the service: its first loads, their answers and what
// they raise are on the screen then.
void sakinles(const FakeService &servis)
{
    QElapsedTimer sure;
    sure.start();
    QElapsedTimer sessiz;
    sessiz.start();
    // No request count equals -1, so the first round always restarts the quiet timer, even for a
    // page that asks nothing.
    qsizetype son = -1;
    // Ends after 300 ms without a new request, or after 5 s for a page that never stops asking.
    // With the last request seen at 400 ms the wait is over at about 700 ms.
    while (sure.elapsed() < 5000 && sessiz.elapsed() < 300) {
        QTest::qWait(20);
        if (servis.istekler.size() != son) {
            son = servis.istekler.size();
            sessiz.restart();
        }
    }
}

QString baslikKlasoru(const QString &sinif)
{
    // Maps each class declared at the start of a line in a page header to that header's path below
    // src/pages. The headers are scanned once; an unknown class yields an empty string.
    static const QHash<QString, QString> klasorler = [] {
        QHash<QString, QString> h;
        static const QRegularExpression sinifKalibi(
            QStringLiteral("^class (\\w+)\\b"), QRegularExpression::MultilineOption);
        const QString kok = TestYollari::kaynak(QStringLiteral("/src/pages/"));
        QDirIterator it(kok, { "*.h" }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = it.next();
            QFile f(yol);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            // The root is cut off because kapsamda compares with prefixes that begin at the folder
            // name.
            const QString goreli = yol.mid(kok.size());
            for (auto m = sinifKalibi.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();)
                h.insert(m.next().captured(1), goreli);
        }
        return h;
    }();
    return klasorler.value(sinif);
}

// Every page of the program; the counter, the dispatch, the demand slips and the other
// material slips have screens of their own elsewhere.
bool kapsamda(const QString &sinif)
{
    // A class found in no page header is out of scope, just like one from the folders below.
    const QString yol = baslikKlasoru(sinif);
    if (yol.isEmpty())
        return false;
    for (const char *disarida : { "belge_islemleri/perakende/", "belge_islemleri/sevk_islemleri/",
             "belge_islemleri/talep_fisleri/", "belge_islemleri/diger_malzeme_fisleri/" })
        if (yol.startsWith(QLatin1String(disarida)))
            return false;
    return true;
}

QStringList kayitliSiniflar()
{
    // The registrations are read from the source text, so a page is found only if its name is a
    // literal written directly as the first argument of kaydet.
    static const QRegularExpression kalip(
        QStringLiteral("SayfaKayitlari::kaydet\\(\\s*QStringLiteral\\(\"(\\w+)\"\\)"));
    QStringList siniflar;
    QDirIterator it(
        TestYollari::kaynak(QStringLiteral("/src/pages")), { "*.cpp" }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (auto m = kalip.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
            const QString s = m.next().captured(1);
            if (!siniflar.contains(s))
                siniflar << s;
        }
    }
    // Directory order is not fixed; sorting keeps the rows in the same order on every machine.
    siniflar.sort();
    return siniflar;
}
} // namespace

// The fake service lives for one data row: init makes it, kur stores its address for the pages,
// sayfaMetinleri watches its requests, and cleanup drops it.
class EkranDiliTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeService> m_servis;

    // The page on a window of its own in English; what it shows, and the dialogs its opening
    // raised, listed where Turkish.
    QStringList sayfaMetinleri(const std::function<QCoro::Task<QVariant>(KwNavigator &)> &ac)
    {
        QMainWindow pencere;
        auto *yigin = new QStackedWidget;
        pencere.setCentralWidget(yigin);
        KwNavigator nav(yigin);
        V806::rotalariEkle(nav);
        pencere.resize(1280, 800);
        // The task is held and not awaited, because the page must stay open while its texts are
        // read.
        auto gorev = ac(nav);
        pencere.show();
        if (!QTest::qWaitForWindowExposed(&pencere))
            return { QStringLiteral("window not shown") };
        sakinles(*m_servis);
        QStringList bulunan;
        // Dialogs are windows of their own and not always children of pencere, so all visible
        // top-level widgets are walked.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                topla(bulunan, w);
        // the dialogs the opening left open go with the window
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                d->reject();
        // Pages are closed while the navigator and window still exist. The loop also stops when
        // pop refuses, so a page that will not close cannot hang the test.
        while (nav.derinlik() > 0 && nav.pop()) { }
        // Lets the events posted by the closing be handled before the locals are destroyed.
        QTest::qWait(0);
        return bulunan;
    }

    // The program's bridges to the screen, a signed-in user in English and the service.
    void kur()
    {
        // Needs the caller's TestOrtami and the service made by init. cleanup empties these
        // bridges again, so no case passes them on to the next.
        EkranBaglantilari::kur();
        BllViewSiparisBaslik().createOrderFicheView(false);
        BllViewSiparisDetay().createOrderLineView();
        BllViewStokKarti().createStokKartiView(false);
        BllViewTahsilat().createTahsilatView(false);
        BaseRepository(QStringLiteral("M_CLCARD")).insertOrUpdate(musteri());
        KavLocalStorage ls;
        ls.setCulture(QStringLiteral("en"));
        ls.storageServisBilgisiEkle({ { "Adres", m_servis->adres() } });
        ls.setLocalStorageString("personel", R"({"ID":1,"SLSMAN_USERNAME":"u","SLSMAN_PASSWORD":"p"})");
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
    }

private Q_SLOTS:
    // English from the tables on: their rows are made before each case starts.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en"))); }
    // The loaded language outlasts this class, so Turkish is put back for tests that run later in
    // the same process.
    void cleanupTestCase() { Static::dilDosyasiYukle(QStringLiteral("tr")); }
    void init()
    {
        m_servis = std::make_unique<FakeService>();
        m_servis->tokenVer();
    }
    void cleanup()
    {
        for (const auto &b : EkranBaglantilari::tablo())
            b.bosalt();
        m_servis.reset();
    }

    void rotaIngilizce_data()
    {
        QTest::addColumn<QString>("rota");
        // Counts the rows so that a filter that lets nothing through fails, instead of leaving a
        // test with no cases.
        int sayi = 0;
        for (const RotaTanimi &r : V806Rotalar::tablo())
            if (r.hazir && kapsamda(r.sayfaSinifi)) {
                QTest::newRow(qPrintable(r.ad)) << r.ad;
                ++sayi;
            }
        QVERIFY(sayi > 0);
    }
    void rotaIngilizce()
    {
        QFETCH(QString, rota);
        TestOrtami ortam;
        kur();
        const QStringList bulunan = sayfaMetinleri([&](KwNavigator &nav) { return nav.pushNamed(rota); });
        QVERIFY2(bulunan.isEmpty(), qPrintable(bulunan.join(QLatin1Char('\n'))));
    }

    void kayitliSayfaIngilizce_data()
    {
        QTest::addColumn<QString>("sinif");
        int sayi = 0;
        for (const QString &s : kayitliSiniflar())
            if (kapsamda(s)) {
                QTest::newRow(qPrintable(s)) << s;
                ++sayi;
            }
        QVERIFY(sayi > 0);
    }
    void kayitliSayfaIngilizce()
    {
        QFETCH(QString, sinif);
        TestOrtami ortam;
        kur();
        // pages opened for a customer get one; the others leave the argument alone
        const QVariantMap argumanlar { { QStringLiteral("cariKarti"), musteri() },
            { QStringLiteral("cari"), musteri() }, { QStringLiteral("cariKart"), musteri() } };
        // Unlike the route cases, the page is built directly from its registered class and given
        // arguments; the class name serves as the route name.
        const QStringList bulunan
            = sayfaMetinleri([&](KwNavigator &nav) { return nav.push(SayfaKayitlari::yap(sinif, argumanlar), sinif); });
        QVERIFY2(bulunan.isEmpty(), qPrintable(bulunan.join(QLatin1Char('\n'))));
    }

    // Texts that the layers below the screens hand up for showing.
    void altKatmanMetni_data()
    {
        QTest::addColumn<QString>("metin");
        for (int durum : { 0, 1, 2, 3 })
            QTest::addRow("send state %d", durum)
                << Ortak::syncDurumGetir(durum).value(QStringLiteral("title")).toString();
        KwListTileSecim karo(KwListTileSecim::Ayarlar {});
        // If the label is not found the row gets an empty text, which altKatmanMetni rejects, so a
        // renamed label cannot go unnoticed.
        const auto *ipucu = karo.findChild<QLabel *>(QStringLiteral("kwListTileDeger"));
        QTest::newRow("picker tile's hint") << (ipucu ? ipucu->text() : QString());
        for (const QVariant &v : Static::staticListe().value(QStringLiteral("DIGER_MALZEME_FISLERI_FIYAT_TURLERI")))
            QTest::addRow("other material slip price kind %lld", v.toMap().value(QStringLiteral("ID")).toLongLong())
                << v.toMap().value(QStringLiteral("ADI")).toString();
        // the approval state in the brackets of a collection's title
        static const QRegularExpression parantez(QStringLiteral("\\((.*)\\)$"));
        // Only the part in brackets is taken, since the customer name before it is data. A title
        // without brackets at its end gives an empty text and fails.
        for (int durum : { 0, 2 })
            QTest::addRow("collection approval state %d", durum)
                << parantez.match(TahsilatOnaylamaPageState::baslik({ { QStringLiteral("CARI_DEFINITION"), QStringLiteral("Demo Ltd") },
                                          { QStringLiteral("STATUS"), durum } }))
                       .captured(1);
    }
    void altKatmanMetni()
    {
        QFETCH(QString, metin);
        // turkce calls an empty text not Turkish, so without this line a text that was never found
        // would pass.
        QVERIFY(!metin.isEmpty());
        QVERIFY2(!turkce(metin), qPrintable(metin));
    }

    // The check itself: a Turkish text put on a widget is listed, an English one and a name
    // are not.
    void denetimTurkceyiGorur_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("listelenir");
        QTest::newRow("Turkish letter") << QStringLiteral("Belge Kopyala ş") << true;
        // "Fis No" is a key here, not the text: its Turkish value has to be caught through the
        // table, and its English value in the next row must pass.
        QTest::newRow("Turkish value without Turkish letters") << dosya("tr").value("Fis No").toString() << true;
        QTest::newRow("English") << dosya("en").value("Fis No").toString() << false;
        QTest::newRow("Turkish part of a line") << QStringLiteral("Total\nTeslim Tarihi") << true;
        // Contains Turkish letters and passes only because veriler lists it.
        QTest::newRow("maker's name") << QStringLiteral("Marlune Yazılım A.Ş.") << false;
        QTest::newRow("number") << QStringLiteral("1.250,00") << false;
    }
    void denetimTurkceyiGorur()
    {
        QFETCH(QString, metin);
        QFETCH(bool, listelenir);
        QWidget w;
        auto *l = new QLabel(metin, &w);
        l->setObjectName(QStringLiteral("etiket"));
        QStringList bulunan;
        topla(bulunan, &w);
        // The bare parent widget adds nothing, so the label alone decides the count. A text of two
        // lines still makes one entry, as it is tested line by line but listed whole.
        QCOMPARE(bulunan.size(), listelenir ? 1 : 0);
    }
};

KAV_TEST(EkranDiliTest)
#include "tst_EkranDiliTest.moc"
