// Start-up: from process start to the login page drawn, to the home page drawn after a sign-in
// and to the first item search answered, over a database of many items and customers; against
// a floor of a process that only opens the database and reads the settings rows. Each start is
// a process of its own (this program again), so the figures include what the loader does.
#include "AnasayfaPage.h"
#include "BaseRepository.h"
#include "Baslangic.h"
#include "BenchOrtak.h"
#include "BllViewStokKarti.h"
#include "DosyaKonumlari.h"
#include "GirisBack.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavSqlOnbellek.h"
#include "KavSqlite.h"
#include "KurulumAyarlari.h"
#include "KwNavigator.h"
#include "KwTema.h"
#include "Ortak.h"
#include "OrtakNative.h"
#include "Static.h"
#include "StokKatalogu.h"
#include "SurecListesi.h"
#include "Sync.h"
#include "TestYollari.h"
#include "V806.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <time.h>

namespace {

constexpr int turSayisi = 5;
const QString kullaniciAdi = QStringLiteral("kasa");
const QString parola = QStringLiteral("Kasa806");
// Kept in lower case because uygulamaKosusu looks for it, case-sensitively, in item names it has
// lower-cased first; a capital here would match no row.
const QString aranan = QStringLiteral("çikolata");

// CLOCK_MONOTONIC runs on one time line for all processes of the machine, so kos can subtract its
// own reading from one a child printed. A clock that starts with the process would leave the
// loader's share out.
qint64 simdiNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Called by the parent before it builds the database and by each child that runs the program's
// start-up; the floor's child goes without, as it needs nothing but the file.
void kurulumYukle()
{
    KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json")));
}

// Writes n customers with one prepared statement in one transaction; a transaction per row would
// make SQLite settle the file n times. Nothing is kept unless commit is reached.
void carileriYap(int n)
{
    QSqlDatabase &db = veritabani();
    VeritabaniIslemi islem(db);
    QSqlQuery q = KavSql::hazirla(db,
        "insert into M_CLCARD (LOGICALREF, CODE, DEFINITION_, CITY, TOWN, ACTIVE, DEBIT, CREDIT, CARDTYPE) "
        "values (?,?,?,?,?,0,?,?,1)");
    const QStringList adlar { "YILDIZ GIDA", "Demir Ticaret", "ÖZTÜRK MARKET", "Kaya Büfe", "ŞAHİN TOPTAN", "Aydın Kuruyemiş" };
    for (int i = 1; i <= n; ++i) {
        q.bindValue(0, i);
        // The number is padded to six digits: customer 42 gets 120.000042.
        q.bindValue(1, QStringLiteral("120.%1").arg(i, 6, 10, QLatin1Char('0')));
        // The six names take turns and the number keeps each one distinct: 42 % 6 is 0 and gives
        // "YILDIZ GIDA 42", 43 gives "Demir Ticaret 43".
        q.bindValue(2, QString(adlar.at(i % adlar.size()) + QStringLiteral(" %1").arg(i)));
        q.bindValue(3, QStringLiteral("İSTANBUL"));
        q.bindValue(4, QStringLiteral("KADIKÖY"));
        // Debit and credit repeat with different periods, so balances vary without a random source
        // and are the same in each run: customer 1000 gets 23 * 10.5 = 241.5 here and 7 * 7.25 =
        // 50.75 as credit.
        q.bindValue(5, (i % 977) * 10.5);
        q.bindValue(6, (i % 331) * 7.25);
        KavSql::calistir(q);
    }
    islem.commit();
}

// The database a cashier's machine holds after its downloads: the catalogue, the customers,
// a user with his page rights, a service address, the two settings rows.
void veritabaniYap(int stok, int cari)
{
    KavSqlite().createAndOpenDatabase();
    Sync sync;
    QCoro::waitFor(sync.veritabaniHazirla(true));
    StokKatalogu::stokKataloguYap(stok);
    carileriYap(cari);
    // The password is stored through alanSifrele, while the starts type it in plain as a cashier
    // would. ID 5 is the user the page rights below are written for.
    BaseRepository("M_USER").insertOrUpdate({ { "ID", 5 }, { "SLSMAN_USERNAME", kullaniciAdi },
        { "SLSMAN_PASSWORD", OrtakNative::alanSifrele(parola) }, { "DEFINITION_", kullaniciAdi } });
    BaseRepository("M_SERVICE_INFO").insertOrUpdate(
        { { "Adres", QStringLiteral("http://127.0.0.1:1") }, { "ServisTanimi", QStringLiteral("merkez") } });
    QVariantList sayfalar;
    for (const char *ad : { "StokListePage", "MusteriListePage", "SiparislerPage", "FaturalarPage", "TahsilatlarPage",
             "PerakendeIslemleriPage", "SyncPage", "AyarlarPage" }) {
        // The size is read before the row is appended, so the IDs run from 1 to 8 in the order of
        // the names.
        sayfalar << QVariantMap { { "PAGE_ID", sayfalar.size() + 1 }, { "PAGE_COMPONENT", QString::fromLatin1(ad) },
            { "CULTURE", "tr-TR" }, { "C_ACCESS", true } };
    }
    BaseRepository("M_PAGE").insertOrUpdate(
        { { "PAGES_JSON", QString::fromUtf8(KavJson::yaz(sayfalar)) }, { "CREATED_USER", 5 } });
    // This row and the next must each hold a non-empty JSON_VALUE: tabanKosusu counts such rows
    // and fails unless it finds exactly two. The 100 is also the number of rows main expects from
    // the first search.
    BaseRepository("M_SETTINGS_SISTEM").insertOrUpdate({ { "JSON_VALUE", QStringLiteral("{\"LIST_AMOUNT\":100}") } });
    BaseRepository("M_SETTINGS").insertOrUpdate({ { "JSON_VALUE", QStringLiteral("{\"PRINTER_TYPE\":0}") } });
    // The parent lets go of the file here, before it starts any child, so each start opens a
    // database that no other process of this run holds open.
    KavSql::baglantiyiKapat(veritabani());
}

// The floor: open the file and read the settings rows, nothing else.
int tabanKosusu()
{
    // Uses bare Qt SQL with a connection of its own, so none of the program's database set-up gets
    // into the floor. The exit code is 1 when the two settings rows were not found, which makes
    // kos return an empty list.
    int satir = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("taban"));
        db.setDatabaseName(KavSqlite::veritabaniYolu());
        if (!db.open())
            return 1;
        for (const char *tablo : { "M_SETTINGS_SISTEM", "M_SETTINGS" }) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("select * from %1").arg(QLatin1String(tablo)));
            while (q.next())
                satir += q.value(QStringLiteral("JSON_VALUE")).toString().isEmpty() ? 0 : 1;
        }
        // The time is taken after the last row is read and before the close, so closing the
        // connection is not part of the floor.
        std::printf("OLCUM taban %lld %d\n", simdiNs(), satir);
        db.close();
    }
    // Must stay outside the block above: Qt wants every QSqlDatabase and QSqlQuery on a connection
    // gone before the connection is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("taban"));
    return satir == 2 ? 0 : 1;
}

// The first paint of a widget under the given kind of page; the time is taken once the
// event loop is back, when the frame is done.
class CizimBekcisi : public QObject
{
public:
    // Tells which objects' paints count. The caller swaps it between the login page and the home
    // page.
    std::function<bool(QObject *)> hedef;
    // 0 while waiting for a paint, -1 once one was seen and its frame is still being finished,
    // then the time in ns. Setting it back to 0 arms the filter again, and waiting code must test
    // for > 0, not for non-zero.
    qint64 cizildi = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (cizildi == 0 && e->type() == QEvent::Paint && hedef && hedef(o)) {
            // Marks the paint as seen, so the further paints of the same frame do not start more
            // timers. The zero timer runs only when control is back in the event loop, after this
            // paint was delivered.
            cizildi = -1;
            QTimer::singleShot(0, this, [this] { cizildi = simdiNs(); });
        }
        // The filter only watches; returning true would swallow the event and the widget would
        // never draw.
        return false;
    }
};

// True if the object is a Page or lies anywhere below one in the widget tree. An object that is no
// widget makes the first cast null and gives false.
template <typename Page>
bool altinda(QObject *o)
{
    for (auto *w = qobject_cast<QWidget *>(o); w; w = w->parentWidget())
        if (qobject_cast<Page *>(w))
            return true;
    return false;
}

// Runs the event loop in short turns until the condition holds or the time is up. The condition is
// asked once more at the end, so one met in the very last turn still counts as success.
bool bekle(const std::function<bool()> &kosul, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!kosul() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return kosul();
}

// The reason goes to stderr, which kos passes through to the terminal, since stdout is kept for
// the OLCUM line. The returned 1 becomes the exit code, by which kos knows the start gave no
// figures.
int durdu(const char *neden)
{
    std::fprintf(stderr, "start stopped: %s\n", neden);
    return 1;
}

// As the program's own main does, then a sign-in on the login page and the first item search.
int uygulamaKosusu(QApplication &app)
{
    KwTema::uygula(app);
    // Its cost is the program's; its answer is not, as the parent bears the same name.
    volatile bool kopya = SurecListesi::isAppAlreadyRunning();
    (void)kopya;
    // Installed on the application, it sees the events of all widgets, including those not made
    // yet; it has to be in place before the window is shown or the first paint would be missed.
    CizimBekcisi bekci;
    app.installEventFilter(&bekci);
    bekci.hedef = [](QObject *o) { return altinda<V806>(o); };
    bool hazir = false;
    bool hata = false;
    std::unique_ptr<V806> pencere;
    // The coroutine reaches its captures through this lambda object, so it has to be a named local
    // that outlives each suspension, not a temporary. An exception ends up in hata, so the wait
    // below stops at once instead of running into its time limit.
    auto baslat = [&]() -> QCoro::Task<void> {
        try {
            co_await Baslangic::init(Baslangic::pencereDili());
        } catch (const std::exception &e) {
            std::fprintf(stderr, "start-up failed: %s\n", e.what());
            hata = true;
            co_return;
        }
        pencere = std::make_unique<V806>();
        pencere->show();
        hazir = true;
    };
    // Queued, so that the start-up begins inside the event loop that bekle turns.
    QMetaObject::invokeMethod(&app, [&] { baslat(); }, Qt::QueuedConnection);
    if (!bekle([&] { return hata || (hazir && bekci.cizildi > 0); }) || hata)
        return durdu("the login page was not drawn");
    const qint64 giris = bekci.cizildi;
    const double girisBellek = Bench::bellekMiB();

    // The fields are found by object name; renaming one in the login page stops the benchmark
    // here.
    auto *ad = pencere->findChild<QLineEdit *>(QStringLiteral("kullaniciAdi"));
    auto *sifre = pencere->findChild<QLineEdit *>(QStringLiteral("sifre"));
    auto *dugme = pencere->findChild<QPushButton *>(QStringLiteral("girisButonu"));
    if (!ad || !sifre || !dugme)
        return durdu("the login page has no fields");
    ad->setText(kullaniciAdi);
    sifre->setText(parola);
    // The filter is armed for the home page before the click, as the click may do its work, and
    // even paint, before it returns. The press time is taken last, so this preparation is not
    // counted.
    bekci.cizildi = 0;
    bekci.hedef = [](QObject *o) { return altinda<AnasayfaPage>(o); };
    const qint64 basildi = simdiNs();
    dugme->click();
    if (!bekle([&] { return bekci.cizildi > 0; }))
        return durdu("the home page was not drawn");
    const qint64 anasayfa = bekci.cizildi;
    const double bellek = Bench::bellekMiB();
    // A painted home page could still lie under another page; the figure counts only if it is the
    // one on top.
    if (!qobject_cast<AnasayfaPage *>(pencere->navigator()->ustSayfa()))
        return durdu("the home page is not on top");

    BllViewStokKarti view;
    const QList<QVariantMap> bulunan = view.stokAra(aranan, QString(), {}, -1, KavLocalStorage().getAramaParametreleri());
    const qint64 arama = simdiNs();
    // Counts the found rows that really hold the searched word in either name, lower-casing the
    // Turkish way first. Main wants this equal to the number of rows found.
    int uyan = 0;
    for (const QVariantMap &s : bulunan)
        uyan += Ortak::trLowerCase(s.value(QStringLiteral("NAME")).toString() + ' ' + s.value(QStringLiteral("NAME2")).toString())
                    .toLower()
                    .contains(aranan) ? 1 : 0;
    // The order is a contract with kos and main, which read by position: 0 login drawn, 1 press, 2
    // home drawn, 3 search answered (these four in ns), 4 and 5 memory at login and at home in
    // MiB, 6 rows found, 7 rows that match.
    std::printf("OLCUM uygulama %lld %lld %lld %lld %.1f %.1f %d %d\n", giris, basildi, anasayfa, arama, girisBellek,
        bellek, int(bulunan.size()), uyan);
    // The window goes before the closing step. Main looks for the "-kapanis" file after each
    // start, so a start that returns early through durdu does not get this far.
    pencere.reset();
    Baslangic::kapanis();
    return 0;
}

// The start-up's steps one by one, in a start of their own, as Baslangic::init and the window
// take them.
int parcaKosusu(QApplication &app)
{
    QList<QPair<QString, double>> p;
    // Runs one step, times it and keeps the result in call order; the steps build on each other,
    // so they cannot be reordered freely.
    const auto olc = [&p](const char *ad, const std::function<void()> &f) { p << qMakePair(QString::fromLatin1(ad), Bench::sure(f)); };
    olc("theme", [&] { KwTema::uygula(app); });
    olc("process list", [] { volatile bool k = SurecListesi::isAppAlreadyRunning(); (void)k; });
    olc("language file", [] { Static::dilDosyasiYukle(KavLocalStorage().culture(Baslangic::pencereDili())); });
    olc("whole-file read", [] {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("denetim"));
        db.setDatabaseName(KavSqlite::veritabaniYolu());
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA quick_check"));
        q.next();
        q.finish();
        db.close();
    });
    // Outside the timed step, because the connection's objects are gone only once the lambda has
    // returned.
    QSqlDatabase::removeDatabase(QStringLiteral("denetim"));
    olc("open", [] { KavSqlite().createAndOpenDatabase(); });
    std::unique_ptr<Sync> sync;
    olc("sync object", [&] { sync = std::make_unique<Sync>(); });
    olc("item view", [] { BllViewStokKarti().createStokKartiView(false); });
    olc("prepare rest", [&] { QCoro::waitFor(sync->veritabaniHazirla(false)); });
    olc("first set-up check", [] { volatile bool k = Baslangic::ilkKurulumGerekli(); (void)k; });
    std::unique_ptr<V806> pencere;
    olc("window", [&] { pencere = std::make_unique<V806>(); });
    olc("drawn", [&] {
        pencere->show();
        // Several turns, since handling show and layout events can post further ones, paints among
        // them, that a single turn may leave waiting.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    });
    GirisBack giris;
    olc("sign-in checks", [&] {
        QCoro::waitFor(giris.girisIslemi(nullptr, kullaniciAdi, parola, false, GirisBack::adresSecimDiyalogu(nullptr)));
    });
    olc("sign-in rights", [&] { giris.anasayfaYonlendirme(); });
    AnasayfaPage *ana = nullptr;
    olc("home page", [&] { ana = new AnasayfaPage; });
    olc("home drawn", [&] {
        pencere->navigator()->pushAndRemoveUntil(ana, QStringLiteral("/anasayfa"), QString());
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    });
    for (const auto &[ad, ms] : p)
        std::printf("  %-20s %8.1f ms\n", qPrintable(ad), ms);
    return 0;
}

// One start of this program in the given mode; the times it prints are made relative to the
// moment just before the process was started.
QList<double> kos(const QString &kok, const QString &kip)
{
    // Returns an empty list when the child does not end in time, exits with an error or prints no
    // OLCUM line; callers check the size before they index.
    QProcess p;
    p.setProgram(QCoreApplication::applicationFilePath());
    p.setArguments({ QStringLiteral("--kosu"), kok, kip });
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 t0 = simdiNs();
    p.start();
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    for (const QByteArray &satir : p.readAllStandardOutput().split('\n')) {
        if (!satir.startsWith("OLCUM "))
            continue;
        // Fields 0 and 1 are the word OLCUM and the mode, so the figures start at 2.
        const QList<QByteArray> s = satir.split(' ');
        QList<double> d;
        for (int i = 2; i < s.size(); ++i)
            d << s.at(i).toDouble();
        // times in ns from the process start to ms; the rest as printed
        const int zamanlar = kip == QLatin1String("taban") ? 1 : 4;
        // Only the leading times are converted: with t0 at 5,000,000,000 a printed 5,420,000,000
        // becomes 420 ms. Memory and row counts after them stay as they are.
        for (int i = 0; i < zamanlar && i < d.size(); ++i)
            d[i] = (d[i] - t0) / 1e6;
        return d;
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    // The child's branch, taken before anything else so that a child never builds a database of
    // its own. The arguments are the mark, the root folder of the parent's database and the mode;
    // a mode other than "taban" or "parcalar" runs the whole program start.
    if (argc >= 4 && QByteArray(argv[1]) == "--kosu") {
        const QString kok = QString::fromLocal8Bit(argv[2]);
        const QByteArray kip = argv[3];
        DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(kok));
        if (kip == "taban") {
            // The floor gets by without QApplication, so it pays for no platform plug-in, fonts or
            // styles.
            QCoreApplication app(argc, argv);
            return tabanKosusu();
        }
        Bench::ekransizCiz();
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("V806"));
        kurulumYukle();
        return kip == "parcalar" ? parcaKosusu(app) : uygulamaKosusu(app);
    }

    // Line buffering, so that each start's line shows at once even when the output goes to a pipe
    // or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    const int stok = Bench::sayiArgumani(argc, argv, 1, 100000);
    const int cari = Bench::sayiArgumani(argc, argv, 2, 20000);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    kurulumYukle();
    const double yapim = Bench::sure([&] { veritabaniYap(stok, cari); });
    const double boyut = QFileInfo(KavSqlite::veritabaniYolu()).size() / 1048576.0;
    std::printf("%d items x 2 units, %d customers: database of %.1f MiB made in %.0f ms; %d starts of each kind\n",
        stok, cari, boyut, yapim, turSayisi);

    Bench::Sonuc sonuc;
    QList<double> taban, giris, anasayfa, girisSonrasi, arama, bellek;
    // one start of each kind first, not counted: the file and the libraries into the cache
    kos(dir.path(), QStringLiteral("taban"));
    kos(dir.path(), QStringLiteral("uygulama"));
    for (int i = 0; i < turSayisi; ++i) {
        const QList<double> t = kos(dir.path(), QStringLiteral("taban"));
        const QList<double> u = kos(dir.path(), QStringLiteral("uygulama"));
        sonuc.denetle(t.size() == 2 && t.at(1) == 2, QStringLiteral("the floor's start read the two settings rows"));
        sonuc.denetle(u.size() == 8, QStringLiteral("the program's start reached the home page and searched"));
        sonuc.denetle(QFileInfo::exists(KavSqlite::veritabaniYolu() + QStringLiteral("-kapanis")),
            QStringLiteral("the program's end recorded how it left the file"));
        // The figures below are read by index, so a failed start ends the run here instead of
        // reading past a short list.
        if (t.size() != 2 || u.size() != 8)
            return sonuc.cikis();
        sonuc.denetle(u.at(6) == 100 && u.at(7) == u.at(6),
            QStringLiteral("the first search answered 100 rows holding \"%1\" (%2, %3)").arg(aranan).arg(u.at(6)).arg(u.at(7)));
        taban << t.at(0);
        giris << u.at(0);
        girisSonrasi << u.at(2) - u.at(1);
        // Leaves out the gap between the login page's paint and the press, where a person would
        // type: login drawn at 400 ms, press at 430 and home at 600 give 400 + 170 = 570 ms. The
        // search below is reckoned likewise, so an answer at 650 gives 620.
        anasayfa << u.at(0) + (u.at(2) - u.at(1));
        arama << u.at(3) - u.at(1) + u.at(0);
        bellek << u.at(5);
        std::printf("start %d: floor %.1f ms; login page drawn %.1f ms (%.1f MiB), home drawn %.1f ms after the press "
                    "(%.1f MiB), first search answered %.1f ms after it\n",
            i + 1, t.at(0), u.at(0), u.at(4), u.at(2) - u.at(1), u.at(5), u.at(3) - u.at(2));
    }
    {
        // a start after a session that did not end cleanly reads the whole file first
        QFile::remove(KavSqlite::veritabaniYolu() + QStringLiteral("-kapanis"));
        // This start is printed but joins none of the lists, so the medians cover clean starts
        // only.
        const QList<double> u = kos(dir.path(), QStringLiteral("uygulama"));
        sonuc.denetle(u.size() == 8, QStringLiteral("the start after an unclean end reached the home page"));
        if (u.size() == 8)
            std::printf("after an unclean end (the whole file read): login page drawn %.1f ms, home %.1f ms without "
                        "the typing\n",
                u.at(0), u.at(0) + u.at(2) - u.at(1));
    }
    {
        // the steps of one more start, for where its time goes
        QProcess p;
        // Started directly and not through kos, since this mode prints a table and no OLCUM line;
        // the table is passed on as it comes.
        p.setProgram(QCoreApplication::applicationFilePath());
        p.setArguments({ QStringLiteral("--kosu"), dir.path(), QStringLiteral("parcalar") });
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start();
        p.waitForFinished(120000);
        std::printf("steps of a start:\n%s", p.readAllStandardOutput().constData());
    }
    const double tabanMed = Bench::medyan(taban);
    const double anaMed = Bench::medyan(anasayfa);
    std::printf("median of %d: floor %.1f ms; login page %.1f ms; sign-in to home %.1f ms; home without the typing "
                "%.1f ms (%.2fx floor); first search answered %.1f ms; resident memory at home %.1f MiB\n",
        turSayisi, tabanMed, Bench::medyan(giris), Bench::medyan(girisSonrasi), anaMed, anaMed / tabanMed,
        Bench::medyan(arama), Bench::medyan(bellek));
    // This limit moves with the speed of the machine, as the floor was measured in the same run;
    // the two after it are fixed figures.
    sonuc.hedef(anaMed <= 3 * tabanMed,
        QStringLiteral("home drawn %1 ms within 3x the floor's %2 ms (%3x)")
            .arg(anaMed, 0, 'f', 1)
            .arg(tabanMed, 0, 'f', 1)
            .arg(anaMed / tabanMed, 0, 'f', 2));
    sonuc.hedef(anaMed < 1500, QStringLiteral("home drawn %1 ms (< 1500 ms)").arg(anaMed, 0, 'f', 1));
    sonuc.hedef(Bench::medyan(bellek) < 150,
        QStringLiteral("resident memory at home %1 MiB (< 150 MiB)").arg(Bench::medyan(bellek), 0, 'f', 1));
    return sonuc.cikis();
}
